/*
 * Runs the Sorvendix pedal's page: it shows one preset of the bank held in App(), sends edits to
 * the pedal as they are made, and keeps the pedal's basic settings in a byte table. A value
 * travels from a control to its handler, which sends a MIDI message and redraws the reading;
 * showing a preset sets the same controls, so it runs the same handlers. Two window flags steer
 * this and are independent: Flag_Do_not_send_Data_to_Wah stops the sending, while
 * Flag_Preset_Loading marks changes that are no user edits. A selection change clears the first
 * flag and a list rebuild or a shown preset clears the second, so code that needs them must set
 * them again afterwards. Slider edits reach the bank only when Sorvendix_Store_Preset runs,
 * whereas the basic-settings handlers write their table at once.
 */
#include "pedals/Sorvendix_Page.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/Flag_Guard.h"
#include "app/MenuBar.h"
#include "dialogs/Dialog_Openers.h"
#include "common_windows/Window_StringInputDialog.h"
#include "link/ZubrakSerialPort.h"
#include "pedals/Pedal_Link.h"
#include "pedals/Pedal_Page_Support.h"
#include "pedals/Wah_Hooks.h"
#include "platform/Dialogs.h"

#include <QPointer>

#include <cmath>

// The page holds the window by reference and reads its flags live, so it must not be used after
// the window is gone.
Sorvendix_Page::Sorvendix_Page(Window_Main_Class& window) : Window_Page(window.Controls(), window.Flag_Preset_Loading), m_window(window) {}

QStringList Sorvendix_Page::Layout_Files() { return {QStringLiteral(":/layouts/advanced_sorvendix.json")}; }

Platform::Handler_Table Sorvendix_Page::Handlers()
{
    return {
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Listbox_Presets_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Listbox_Presets_CompareRows),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Listbox_Presets_SortColumn),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Listbox_Presets_CellBackgroundPaint),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Btn_Preset_Read_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Btn_Preset_Rename_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Btn_Preset_Store_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Btn_Preset_ReadAll_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Btn_Preset_Delete_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_OperationMode_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_Midi_RXCH_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_Tap_CC_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_SendOnMidiOut_Tuner_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_SendOnMidiOut_PC_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_OutputGain_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_OutputGain_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_OutputGain_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_ContourFrequency_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_Contour_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_Contour_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_VCA_Curve_Select_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Auto_Enable_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_Range_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_Range_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Range_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, PushButton3_Action),
        PLATFORM_HANDLER(Sorvendix_Page, PushButton4_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_VCA_Init_Position_updated_on_PresetChange_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Pos_Subtract_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Pos_Add_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_InputGain_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_InputGain_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_InputGain_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_QFactor_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_QFactor_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_QFactor_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_ColiRating_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_ColiRating_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_CoilRating_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Auto_Wah_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Frequency_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_Frequency_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_Frequency_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Btn_AutoWah_ShowHide_Action),
        PLATFORM_HANDLER(Sorvendix_Page, PushButton1_Action),
        PLATFORM_HANDLER(Sorvendix_Page, PushButton2_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_VCA_init_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_VCA_init_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_VCA_init_Position_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_StaticTitle_BasicSetings_MouseDown),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_TunerPitch_corse_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_Sensivity_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_TunerPitch_fine_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_Disable_Time_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_Auto_Enable_Bot_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_Auto_Enable_Top_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_LatchTolerance_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_Btn_ExpPedal_Calibrate_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_Mode_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_CycleTime_Fine_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_CycleTime_Corse_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_PresetbasedCycleTime_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_CycleTime_Corse_btn_neg_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_CycleTime_Corse_btn_pos_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_CycleTime_Fine_btn_neg_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_CycleTime_Fine_btn_pos_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_Sense_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_SenseInvert_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_Decay_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_DecayInvert_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_Threshold_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Rectangle1_MouseDown),
    };
}


namespace {
constexpr quint8 Sorvendix_Device = 0x01;

using Pedals::Checked;
using Pedals::Enable;
using Pedals::Plain;
using Pedals::Set_Check;
using Pedals::Set_Index;

// Binds the Sorvendix device byte, so that the page's settings messages carry the same one and
// callers give only command and data.
QByteArray Setting_Message(quint8 command, int data) { return Pedals::Setting_Message(Sorvendix_Device, command, data); }

// Nearest whole number, halves away from zero.
qint64 Round(double v) { return std::llround(v); }

void Show(QWidget* w, bool on)
{
    // A control the layout did not create arrives as null and is skipped.
    if (w)
        w->setVisible(on);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Label texts

QString Sorvendix_Page::Input_Gain_Text(int v)
{
    // The slider is stretched in three slopes (1, 2 and 3 per step) before it is scaled to tenths.
    // For v = 44, l is 44, (44 - 160) / 1.6 is -72.5, which rounds away from zero to -73 and reads
    // -7.3. For v = 0 the reading is -10, for v = 127 it is 5.4.
    const int l = v <= 44 ? v : v <= 87 ? 2 * v - 44 : 3 * v - 134;
    return Plain(double(Round((l - 160) / 1.6)) / 10.0);
}

// Turns the scale round into a percentage: slider 0 reads 100, 64 reads 50 (63 / 1.27 = 49.6) and
// 127 reads 0.
QString Sorvendix_Page::Coil_Text(int v) { return QString::number(Round((127 - v) / 1.27)); }

// Works in whole tenths to stay clear of floating-point noise: 500 ms gives 1200 tenths and reads
// "120 BPM - 500 ms", while 700 ms gives 857.14, rounded up to 858, and reads "85.8 BPM - 700 ms".
QString Sorvendix_Page::Auto_Wah_Time_Text(int ms)
{
    // No cycle of its own has no tempo either.
    if (ms <= 0)
        return QStringLiteral("0 ms");
    // Tenths of a beat per minute, rounded up; whole numbers without a decimal point.
    const int tenths = (600000 + ms - 1) / ms;
    const QString bpm = tenths % 10 == 0 ? QString::number(tenths / 10)
                                         : QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    return QStringLiteral("%1 BPM - %2 ms").arg(bpm).arg(ms);
}

QString Sorvendix_Page::Firmware_Version_Text(int major, int minor)
{
    // A pedal that has not told its version holds 0 in the major byte, whatever the minor one holds.
    if (major == 0)
        return QStringLiteral("Firmware Version: not available");
    // The minor number is padded to two digits, so major 1 with minor 5 reads 1.05 and is not
    // taken for 1.5.
    return QStringLiteral("Firmware Version: %1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

QString Sorvendix_Page::Output_Gain_Text(int v)
{
    // "#.0": one decimal, no leading zero below 1.
    QString text = QString::number(v / 5.08, 'f', 1);
    // Slider 3 gives 0.59, first "0.6", then ".6"; slider 0 reads ".0". Larger values such as 127,
    // which reads "25.0", pass unchanged.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return text;
}

// Works out the three texts that depend on each other, from plain numbers and without touching a
// control. Modes 0 and 1 give a position in percent, a range figure and a frequency span; modes 2
// and up give two levels in dB and leave the frequency empty, which tells the caller to keep the
// text on screen.
Sorvendix_Page::Readouts Sorvendix_Page::Readouts_For(int mode, bool log, int range, int position, int frequency)
{
    // Level in dB for a position x from 0 to 127. Dividing by 3.96875 maps that span to 0 to 32,
    // and both curves run from about -100 dB at 0 to about 0 dB at 127; they differ only in the
    // shape between.
    auto level = [log](double x) {
        const double u = x / 3.96875;
        return log ? -70.727 * std::exp(-0.3 * u) - 29.223 + u / 1.094855 : -113.196 * std::exp(-0.0670387 * u) + 13.246;
    };
    // Takes hundredths of a dB and rounds them to one decimal: -1234 becomes -123.4, then -123,
    // and is shown as -12.3.
    auto shown = [](qint32 h) { return double(Round(h / 10.0)) / 10.0; };
    // The lower end of the travel: mode 8 ignores the range slider for both readings, and modes 0
    // and 1 ignore it for the position only.
    const int c = mode == 8 ? 0 : range;
    const int b = (mode == 0 || mode == 1 || mode == 8) ? 0 : range;
    const qint32 hr = qint32(100 * level(c));
    // Squeezes the position into the part of the travel above b, so the top stays at 127 whatever
    // the range. With b = 40, position 0 lands on 40, position 64 on about 83.8 and position 127
    // on 127.
    const double y = double(position * (127 - b)) / 127.0 + b;
    const qint32 hp = qint32(100 * level(y));
    Readouts out;
    if (mode >= 2) {
        // Only the very bottom, with no range set and the position at 0, counts as silence; with a
        // range of 40, position 0 still shows the level at 40.
        out.position = c == 0 && position == 0 ? QStringLiteral("Mute") : Plain(shown(hp));
        out.range = Plain(shown(hr));
        return out;
    }
    // Adding 100 turns the level, which ends at about 0, into a percentage: position 127 reads 100
    // on either curve.
    out.position = Plain(shown(hp) + 100);
    // Same three-slope stretch as the input gain but with other corners: range 42 gives 42, 84
    // gives 126 and 127 gives 254, the full divisor used for the lower frequency below.
    const int d = range <= 42 ? range : range <= 84 ? 2 * range - 42 : 3 * range - 127;
    const int s = range <= 40 ? 3 * (127 - range) - 132 : range <= 80 ? 2 * (127 - range) - 46 : 127 - range;
    // The figure falls as the range slider rises: range 0 gives s = 249 and reads 180, range 127
    // reads 0. Settings up to 18 carry the (!) mark, so 18 itself reads "(!) 141".
    out.range = (range <= 18 ? QStringLiteral("(!) ") : QString()) + QString::number(Round(s / 1.38));
    const QList<qint64>& table = App().Sorvendix_Freq_Table;
    // A slider value beyond the table counts as 0 instead of reading past its end; the span then
    // reads "0 - 0".
    const qint64 w = frequency >= 0 && frequency < table.size() ? table[frequency] : 0;
    const qint64 t = qint64(w - w / 8.0);
    // The sweep reaches down to an eighth of the upper frequency at range 0 and shrinks to nothing
    // at range 127. With w = 800, t is 700; range 42 takes off 700 * 212 / 254 = 584.3, so the
    // text is "215 - 800", fractions being cut off.
    const qint64 lower = qint64(w - t * (254 - d) / 254.0);
    out.frequency = QStringLiteral("%1 - %2").arg(lower).arg(w);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Sending

bool Sorvendix_Page::Quiet() const { return m_window.Flag_Do_not_send_Data_to_Wah; }

// Sends one control change unless the no-send flag is set. Loading a preset does not stop it,
// which is how a shown preset can be written to the pedal.
void Sorvendix_Page::Send_CC(quint8 controller, int value)
{
    if (Quiet())
        return;
    QByteArray m;
    // Before a receive channel has been set the status byte is 0, which is no MIDI status; 0xB0,
    // control change on channel 1, stands in for it.
    const quint8 status = m_window.Wah_CC_Statusbyte ? m_window.Wah_CC_Statusbyte : quint8(0xB0);
    // The mask keeps the data byte within MIDI's seven bits, as a set top bit would read as a new
    // status: 130 would go out as 2.
    m.append(char(status)).append(char(controller)).append(char(value & 0x7F));
    Pedals::Link().Send_Midi(m);
}

void Sorvendix_Page::Send_Setting(quint8 command, int data)
{
    if (!Quiet())
        Pedals::Link().Send_Sysex(Setting_Message(command, data));
}

// Sends the whole page as control changes, even when sending is held back, for the store button.
// The controller numbers are the ones the single handlers use, so a number changed there must
// change here as well.
void Sorvendix_Page::Send_Page_Values()
{
    const Flag_Guard sending(m_window.Flag_Do_not_send_Data_to_Wah, false);
    Send_CC(80, qMax(0, Sorvendix_OperationMode()->List_Index()));
    Send_CC(67, Sorvendix_VCA_init_Position()->Value());
    Send_CC(72, Checked(Sorvendix_VCA_Init_Position_updated_on_PresetChange()));
    Send_CC(89, Sorvendix_Range()->Value());
    Send_CC(73, Checked(Sorvendix_VCA_Curve_Select(1)));
    Send_CC(90, Sorvendix_InputGain()->Value());
    Send_CC(91, Sorvendix_QFactor()->Value());
    Send_CC(92, Sorvendix_CoilRating()->Value());
    Send_CC(93, Sorvendix_Frequency()->Value());
    Send_CC(94, Sorvendix_ContourFrequency()->Value());
    Send_CC(95, Sorvendix_OutputGain()->Value());
    Send_CC(79, Checked(Sorvendix_Auto_Enable()));
    // Controller 88 folds the switch and the mode into one number: 0 is off, and the third mode
    // (index 2) goes out as 3.
    Send_CC(88, Checked(Sorvendix_Auto_Wah()) ? qMax(0, Sorvendix_AutoWah_Mode()->List_Index()) + 1 : 0);
    // Without a cycle time of its own the preset sends 0 for both parts, just as
    // Sorvendix_Store_Preset saves it, whatever the greyed sliders show.
    const bool cycle = Checked(Sorvendix_AutoWah_PresetbasedCycleTime());
    Send_CC(81, cycle ? Sorvendix_AutoWah_CycleTime_Fine()->Value() : 0);
    Send_CC(82, cycle ? Sorvendix_AutoWah_CycleTime_Corse()->Value() : 0);
    Send_CC(83, Sorvendix_AutoWah_Threshold()->Value());
    Send_CC(84, Sorvendix_AutoWah_Sense()->Value());
    Send_CC(68, Checked(Sorvendix_AutoWah_SenseInvert()));
    Send_CC(85, Sorvendix_AutoWah_Decay()->Value());
    Send_CC(69, Checked(Sorvendix_AutoWah_DecayInvert()));
}

// ---------------------------------------------------------------------------------------------
// Construction

void Sorvendix_Page::Constructor()
{
    // Installs the hooks, then fills the page from the bank in a fixed order: basic settings,
    // list, selected preset, read-outs. The preset must come after the list, because it is the
    // list's selection that says which one to show.
    if (!Sorvendix_GroupBox())
        return;  // the page's layout is not built (a test window of the frame alone)
    // The hooks are kept outside the page and may be called after the window has closed. The
    // QPointer turns null when the window is destroyed, so each hook looks the page up again and
    // does nothing when there is none.
    QPointer<Window_Main_Class> window(&m_window);
    auto page = [window]() -> Sorvendix_Page* { return window ? window->Sorvendix() : nullptr; };
    Pedals::Sorvendix_Page_Hooks& hooks = Pedals::Wah_Hooks().Sorvendix;
    hooks.Set_Title = [page](const QString& title) {
        if (Sorvendix_Page* p = page())
            p->Sorvendix_StaticTitle_Preset_Name()->Set_Text(title);
    };
    hooks.Rebuild_Presets_Listbox = [page](int preset) {
        if (Sorvendix_Page* p = page())
            p->Sorvendix_Rebuild_PrestsListbox(preset);
    };
    hooks.Rewrite_Preset = [page](int preset) {
        if (Sorvendix_Page* p = page())
            p->Sorvendix_Rewrite_Preset(preset);
    };
    hooks.Store_Preset = [page](int preset) {
        if (Sorvendix_Page* p = page())
            p->Sorvendix_Store_Preset(preset);
    };
    hooks.Distribute_Basic_Settings = [page] {
        if (Sorvendix_Page* p = page())
            p->Sorvendix_Distribute_Basic_Settings();
    };
    // Filling the controls runs their handlers; without this guard, opening the window would write
    // the program's values to the pedal.
    const Flag_Guard quiet(m_window.Flag_Do_not_send_Data_to_Wah, true);
    // The window's construction leaves its loading flag as it found it; its first refresh clears it.
    const Flag_Guard loading(m_window.Flag_Preset_Loading, m_window.Flag_Preset_Loading);
    Sorvendix_Distribute_Basic_Settings();
    Sorvendix_Rebuild_PrestsListbox(0);
    // The rebuild's selection cleared the no-send flag.
    m_window.Flag_Do_not_send_Data_to_Wah = true;
    // With an empty list nothing is selected and preset 0 is shown, so the controls still get
    // defined values.
    Sorvendix_Rewrite_Preset(Selected_Preset() < 0 ? 0 : Selected_Preset());
    // The two auto-wah canvases share a place: show the one the mode asks for from the start.
    Show_Auto_Wah_Mode_View(qMax(0, Sorvendix_AutoWah_Mode()->List_Index()));
    // A control that already stood at its value ran no handler, so the derived texts are worked
    // out once here in any case.
    Sorvendix_Calculate_Values_for_VCA();
}

// ---------------------------------------------------------------------------------------------
// Preset list

int Sorvendix_Page::Selected_Preset() const
{
    // The preset number is the row's tag, not the row itself: unnamed presets have no row and
    // sorting moves the rows. The result is 0-based, or -1 when nothing is selected.
    Platform::List_Box* list = Sorvendix_Listbox_Presets();
    const int row = list ? list->List_Index() : -1;
    return row < 0 ? -1 : list->Row_Tag(row).toInt();
}

// Rebuilds the list from the bank and selects the given preset, or the first row added if that
// preset is not listed. A preset without a name counts as deleted and gets no row. The controls
// are not touched, so a caller that wants the selected preset shown must call
// Sorvendix_Rewrite_Preset itself.
void Sorvendix_Page::Sorvendix_Rebuild_PrestsListbox(int preset)
{
    Platform::List_Box* list = Sorvendix_Listbox_Presets();
    int chosen = 0;
    {
        // Clearing and selecting rows raises selection changes; with this flag set Recall returns
        // at once, so no program change is sent and no question is asked.
        m_window.Flag_Preset_Loading = true;
        list->Delete_All_Rows();
        const auto& bank = App().Sorvendix_Presets_Array;
        for (int i = 0; i < 128 && i < bank.size(); ++i) {
            if (!bank[i] || bank[i]->Name.isEmpty())
                continue;
            // Taken before the row is added, the row count is the new row's index. With presets 0,
            // 2 and 5 named and preset 5 wanted, two rows exist by then and chosen becomes 2.
            if (i == preset)
                chosen = list->List_Count();
            list->Add_Row(QString::number(i + 1));
            const int row = list->Last_Index();
            // The tag carries the 0-based preset number, while the first column shows it counted
            // from 1.
            list->Set_Row_Tag(row, i);
            list->Set_Cell(row, 1, bank[i]->Name);
        }
        list->Set_Column_Alignment(1, Qt::AlignLeft);
        list->Set_List_Index(chosen);
        if (list->Sorted_Column() >= 0)
            list->Sort();
        // Cleared, not restored: the window's refresh holds the flag and relies on the rebuild to
        // let the next choice of preset be shown.
        m_window.Flag_Preset_Loading = false;
    }
    // Read back through the tag, as the sort above may have changed which row belongs to which
    // preset.
    if (list->List_Count() > 0)
        m_window.m_i_last_selected_wah_listbox_preset_number = list->Row_Tag(list->List_Index()).toInt();
    // The last named preset cannot be deleted, so the list keeps at least one row.
    Enable(Sorvendix_Btn_Preset_Delete(), list->List_Count() >= 2);
}

// Acts on a newly selected preset: sends the program change, settles whether the page's values may
// follow, then shows the preset. If the no-send flag is already set, both the message and the
// question are left out and the preset is only shown. The caller clears the no-send flag
// afterwards.
void Sorvendix_Page::Recall(Platform::List_Box* list)
{
    if (Loading())
        return;
    const int row = list->List_Index();
    if (row < 0)
        return;
    const int preset = list->Row_Tag(row).toInt();
    m_window.m_i_last_selected_wah_listbox_preset_number = preset;
    if (preset < 0)
        return;
    if (!Quiet()) {
        const int k = qMax(0, Sorvendix_Setting_Midi_RXCH()->List_Index());
        QByteArray pc;
        // Menu entries 0 and 1 both send on channel 1, the later ones on their own number: entry 5
        // gives 0xC4, a program change on channel 5. This matches the status byte set in
        // Sorvendix_Setting_Midi_RXCH_Change.
        pc.append(char(k < 2 ? 0xC0 : 0xBF + k)).append(char(preset & 0x7F));
        Pedals::Link().Send_Midi(pc);
        // A choice made by the user may overwrite the pedal's preset with the page: ask first.
        if (m_window.Flag_Wah_Never_send_data_on_listbox_change) {
            m_window.Flag_Do_not_send_Data_to_Wah = true;
        } else {
            Platform::Message_Dialog_Spec ask;
            ask.icon = Platform::Icon::Caution;
            ask.message = QStringLiteral("Do you like to overwrite the current preset in the Sorvendix with the onscreen settings?");
            ask.default_button = QStringLiteral("Don't send");
            // The cancel button is the one that says "Send", so Answer::Cancel below means yes.
            // That keeps sending off the default button.
            ask.cancel_button = QStringLiteral("Send");
            ask.alternate_button = QStringLiteral("Never send");
            ask.escape_means_default = true;  // Escape sends nothing
            Platform::Answer answer;
            {
                const Flag_Guard popup(App().Flag_PopUp_Message, true);
                answer = Platform::Message_Dialog(ask);
            }
            // "Never send" is remembered in the window: later selections skip the question and act
            // as if "Don't send" had been chosen.
            if (answer == Platform::Answer::Alternate)
                m_window.Flag_Wah_Never_send_data_on_listbox_change = true;
            // Anything but an explicit "Send" holds the values back. The flag must be set before
            // the preset is shown, because the control handlers do the sending.
            m_window.Flag_Do_not_send_Data_to_Wah = answer != Platform::Answer::Cancel;
        }
    }
    Sorvendix_Rewrite_Preset(preset & 0xFF);
}

// Clears the no-send flag even when Recall returned early, so a quiet selection lasts for one
// change only. Code that selects a row itself and wants silence must set the flag again after the
// selection.
void Sorvendix_Page::Sorvendix_Listbox_Presets_Change(Platform::List_Box* list)
{
    Recall(list);
    m_window.Flag_Do_not_send_Data_to_Wah = false;
}

bool Sorvendix_Page::Sorvendix_Listbox_Presets_CompareRows(Platform::List_Box* list, Platform::Event_Args& args)
{
    return Pedals::Compare_Preset_Rows(list, args);
}

bool Sorvendix_Page::Sorvendix_Listbox_Presets_SortColumn(Platform::List_Box* list, Platform::Event_Args& args)
{
    return Pedals::Sort_Preset_Column(list, args, m_window.Flag_Do_not_send_Data_to_Wah);
}

bool Sorvendix_Page::Sorvendix_Listbox_Presets_CellBackgroundPaint(Platform::List_Box*, Platform::Event_Args& args)
{
    return Pedals::Paint_Preset_Stripe(args);
}

// Fetches the selected preset from the pedal and shows it. The connection comes first, and a
// failed one leaves the page as it was.
void Sorvendix_Page::Sorvendix_Btn_Preset_Read_Action(Platform::Bevel_Button*)
{
    Pedals::Pedal_Link& link = Pedals::Link();
    // After the unit was lost the link is closed: connect first. What that connect holds to the
    // unit's rules shows once the read has ended.
    const ZubrakSerialPort::Steps steps(App().ComPort);
    if (!link.Is_Connected() && !link.Open_Communication())
        return;
    const int preset = Selected_Preset();
    if (preset < 0)
        return;
    {
        // The values just read would otherwise go straight back to the pedal through the control
        // handlers.
        const Flag_Guard quiet(m_window.Flag_Do_not_send_Data_to_Wah, true);
        link.Read_Preset(1, preset);
        // The result of the read is not looked at: the page is redrawn from the bank either way,
        // which also drops unsaved slider edits.
        Sorvendix_Rewrite_Preset(preset);
    }
}

// Changes the name in the bank, in the row and on the pedal. The bank comes before the send, which
// is given only the preset's number and not the text.
void Sorvendix_Page::Sorvendix_Btn_Preset_Rename_Action(Platform::Bevel_Button*)
{
    Platform::List_Box* list = Sorvendix_Listbox_Presets();
    const int row = list->List_Index();
    const int preset = Selected_Preset();
    // Checked before the dialog opens, so the user is never asked for a name that has no place to
    // go.
    if (row < 0 || preset < 0 || preset >= App().Sorvendix_Presets_Array.size())
        return;
    Window_StringInputDialog dialog(&m_window);
    dialog.input_text = list->Cell(row, 1);
    dialog.Limit_to_ASC_7bit = true;
    dialog.ShowModal();
    if (!dialog.result)
        return;
    App().Sorvendix_Presets_Array[preset]->Name = dialog.input_text;
    list->Set_Cell(row, 1, dialog.input_text);
    Pedals::Link().Send_Preset_Name(preset);
    m_window.Menu()->SetAutoEnable(QStringLiteral("FileSaveWah"), true);
}

// Stores the page under a number the user picks: first into the bank, then, when connected, into
// the pedal. The target may be an unnamed preset, which is why the list is rebuilt afterwards.
void Sorvendix_Page::Sorvendix_Btn_Preset_Store_Action(Platform::Bevel_Button*)
{
    Platform::List_Box* list = Sorvendix_Listbox_Presets();
    const int row = list->List_Index();
    const int current = qMax(0, Selected_Preset());
    const QString name = row >= 0 ? list->Cell(row, 1) : QString();
    m_window.Temp_Name = name;
    const Dialogs::Preset_Store_Answer answer =
        Dialogs::Ask_Pedal_Preset_Store(QString::number(current + 1), name, true, &m_window);
    // The dialog reports a cancel as the text "Cancel" in the number field, not as a separate
    // flag.
    if (answer.input_text == QLatin1String("Cancel"))
        return;
    bool ok = false;
    const int n = answer.input_text.toInt(&ok);
    // Users count from 1 to 128, the bank from 0 to 127: an entry of 1 stores preset 0. Text that
    // is no number and numbers outside the range end the action with nothing stored.
    if (!ok || n < 1 || n > 128)
        return;
    const int target = n - 1;
    m_window.Temp_Name = answer.name;
    // Writes the controls only; the name is set on its own in the next step.
    Sorvendix_Store_Preset(target);
    App().Sorvendix_Presets_Array[target]->Name = m_window.Temp_Name;
    if (Pedals::Link().Is_Connected()) {
        // The pedal stores what it plays: give it the page first, even when sending was held back.
        Send_Page_Values();
        // The guard inside Send_Page_Values has ended by now, so sending is opened once more for
        // the store command. The command must follow the page values, or the pedal would store its
        // previous sound.
        const Flag_Guard sending(m_window.Flag_Do_not_send_Data_to_Wah, false);
        Send_Setting(0x7F, target);
        Pedals::Link().Send_Preset_Name(target);
    } else {
        Platform::MsgBox(QStringLiteral("Offline - Preset only stored in Razavu Vizuzad, but not in SORVENDIX"));
    }
    Sorvendix_Rebuild_PrestsListbox(target);
    // The rebuild selects the target's row without showing the preset. That is enough, as the page
    // already holds exactly what was stored.
    m_shown_preset = target;
    m_window.m_i_last_selected_wah_listbox_preset_number = target;
    m_window.Flag_Do_not_send_Data_to_Wah = false;
    m_window.Menu()->SetAutoEnable(QStringLiteral("FileSaveWah"), true);
}

// Replaces the whole bank with the pedal's presets after a confirmation. On a read that fails or
// stops, the list and the shown preset are left alone.
void Sorvendix_Page::Sorvendix_Btn_Preset_ReadAll_Action(Platform::Bevel_Button*)
{
    Platform::Message_Dialog_Spec ask;
    ask.icon = Platform::Icon::Caution;
    ask.message = QStringLiteral("This operation will overwrite all current Sorvendix presets in the Razavu Vizuzad window.\nAre you sure?");
    ask.default_button = QStringLiteral("OK");
    ask.cancel_button = QStringLiteral("Cancel");
    Platform::Answer answer;
    {
        const Flag_Guard popup(App().Flag_PopUp_Message, true);
        answer = Platform::Message_Dialog(ask);
    }
    if (answer != Platform::Answer::Default)
        return;
    Pedals::Pedal_Link& link = Pedals::Link();
    // After the unit was unplugged and plugged back in the link is closed: connect first. What that
    // connect holds to the unit's rules shows once the read has ended.
    const ZubrakSerialPort::Steps steps(App().ComPort);
    if (!link.Is_Connected() && !link.Open_Communication())
        return;
    // Held over the whole read, because the callback puts the pedal's settings into the controls
    // and their handlers would send them back.
    const Flag_Guard quiet(m_window.Flag_Do_not_send_Data_to_Wah, true);
    if (!Pedals::Read_Whole_Bank(1, [this] { Sorvendix_Distribute_Basic_Settings(); }))
        return;
    // All arrived: the list is rebuilt from the bank and its first row shown. Every selection
    // change clears the no-send flag, the rebuild's and this one's too: it is set again before the
    // row is shown, so nothing read goes back to the pedal.
    Sorvendix_Rebuild_PrestsListbox(0);
    Platform::List_Box* list = Sorvendix_Listbox_Presets();
    if (list->List_Count() > 0) {
        // Keeps Recall out while the first row is selected. A sorted list may have another preset
        // than number 0 on top, so the number is taken from that row's tag.
        const Flag_Guard filling(m_window.Flag_Preset_Loading, true);
        list->Set_List_Index(0);
        m_window.Flag_Do_not_send_Data_to_Wah = true;
        Sorvendix_Rewrite_Preset(list->Row_Tag(0).toInt());
    }
}

// Deleting only empties the name. The parameters stay in the bank, but the preset disappears from
// the list, since the rebuild skips unnamed ones.
void Sorvendix_Page::Sorvendix_Btn_Preset_Delete_Action(Platform::Bevel_Button*)
{
    Platform::List_Box* list = Sorvendix_Listbox_Presets();
    // Repeats the limit that also disables the button, so the last preset is kept whichever way
    // the action is reached.
    if (list->List_Count() <= 1) {
        Platform::Beep();
        return;
    }
    const int row = list->List_Index();
    const int preset = Selected_Preset();
    if (row < 0 || preset < 0)
        return;
    Platform::Message_Dialog_Spec ask;
    ask.icon = Platform::Icon::Caution;
    ask.message = QStringLiteral("Are you sure you want to delete the Preset:\n'%1'").arg(list->Cell(row, 1));
    ask.explanation = QStringLiteral("This cannot be undone");
    ask.default_button = QStringLiteral("Cancel");
    ask.cancel_button = QStringLiteral("Delete");
    ask.escape_means_default = true;  // Escape keeps the preset
    Platform::Answer answer;
    {
        const Flag_Guard popup(App().Flag_PopUp_Message, true);
        answer = Platform::Message_Dialog(ask);
    }
    // Here the cancel button is labelled "Delete"; every other answer, Escape included, keeps the
    // preset.
    if (answer != Platform::Answer::Cancel)
        return;
    m_window.Menu()->SetAutoEnable(QStringLiteral("FileSaveWah"), true);
    App().Sorvendix_Presets_Array[preset]->Name.clear();
    Pedals::Link().Send_Preset_Name(preset);
    // Selects preset 0 if it is still named, otherwise the first row. The quiet guard must come
    // after this, because the selection clears the no-send flag.
    Sorvendix_Rebuild_PrestsListbox(0);
    // The page shows the preset now selected, so a later save stores that one.
    const Flag_Guard quiet(m_window.Flag_Do_not_send_Data_to_Wah, true);
    const int shown = Selected_Preset();
    if (shown >= 0)
        Sorvendix_Rewrite_Preset(shown);
}

// ---------------------------------------------------------------------------------------------
// Operation mode and read-outs

void Sorvendix_Page::Sorvendix_OperationMode_Change(Platform::Popup_Menu* menu)
{
    // Arranges the page for the chosen mode and sends it. Sorvendix_Rewrite_Preset also calls this
    // directly when the mode is unchanged, so running it twice must leave the same layout.
    const int mode = menu->List_Index();
    if (mode < 0 || mode > 8)
        return;
    // Showing a preset is no edit of the bank.
    if (!Loading())
        m_window.Menu()->SetAutoEnable(QStringLiteral("FileSaveWah"), true);
    Send_CC(80, mode);
    // Read before mode 4 switches the box on further down; the visibility tests name mode 4 on
    // their own and do not depend on it.
    const bool auto_wah = Checked(Sorvendix_Auto_Wah());
    struct Rows {
        bool a, b, c, d, contour, gain, pedal;
    };
    // One row of flags per mode, in the order of the fields above. In mode 6 all seven groups are
    // hidden; mode 8 keeps only row B and the expression pedal. A new mode needs a row here and a
    // higher limit in the range check at the top.
    static constexpr Rows rows[9] = {
        {1, 1, 1, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1, 1},
        {1, 1, 1, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 0}, {0, 1, 0, 0, 0, 0, 1},
    };
    const Rows& r = rows[mode];
    Show(Sorvendix_Canvas_WahA(), r.a);
    Show(Sorvendix_Canvas_WahB(), r.b);
    Show(Sorvendix_Canvas_WahC(), r.c);
    Show(Sorvendix_Canvas_WahD(), r.d);
    Show(Sorvendix_Canvas_ContourBoost(), r.contour);
    Show(Sorvendix_Canvas_OutputGain(), r.gain);
    Show(Sorvendix_Canvas_ExpressionPedal(), r.pedal);
    Show(Sorvendix_Placard_Auto_DidIro(), mode == 4 || (mode <= 1 && auto_wah));
    Show(Sorvendix_Auto_Enable(), mode <= 1 && !auto_wah);
    // The auto-wah group moves up over the wah rows for the tremolo.
    QWidget* group = Sorvendix_Placard_Auto_DidIro();
    const int top = mode == 4 ? 258 : 360;
    // Moves by the difference to the last top and so keeps any offset the layout gave the group:
    // going from 360 to 258 shifts it up by 102, and a second call in mode 4 shifts it by 0. It
    // depends on m_auto_wah_top being updated with each move.
    group->move(group->x(), group->y() + top - m_auto_wah_top);
    m_auto_wah_top = top;
    const bool volume = mode == 4 || mode == 5 || mode == 8;
    Sorvendix_StaticTitle_DidIro()->Set_Text(volume ? QStringLiteral("Volume") : QStringLiteral("DidIro"));
    Sorvendix_StaticText_EffectPosition()->Set_Text(volume ? QStringLiteral("Volume") : QStringLiteral("Effect Position"));
    // Must agree with Readouts_For, which gives percentages in modes 0 and 1 and levels in dB
    // otherwise.
    const QString unit = mode <= 1 ? QStringLiteral("%") : QStringLiteral("dB");
    Sorvendix_StaticText_Value_InitPosition()->Set_Text(unit);
    Sorvendix_StaticText_Value_Range()->Set_Text(unit);
    Sorvendix_StaticTitle_AutoDidIro()->Set_Text(mode == 4 ? QStringLiteral("Tremolo") : QStringLiteral("Auto DidIro"));
    Sorvendix_StaticTitle_OutPutGain()->Set_Text(mode == 3 ? QStringLiteral("Trebble Boost") : QStringLiteral("Output Gain"));
    // The tremolo runs on the auto-wah, so the box is switched on; if that changes it, its own
    // handler sends the state. Leaving mode 4 does not switch it off again.
    if (mode == 4)
        Set_Check(Sorvendix_Auto_Wah(), true);
    Sorvendix_Calculate_Values_for_VCA();
}

// Refreshes the readings that depend on mode, curve, range, position and frequency together. The
// handler of each of these must call it, or one of the texts goes stale.
void Sorvendix_Page::Sorvendix_Calculate_Values_for_VCA()
{
    const Readouts r = Readouts_For(qMax(0, Sorvendix_OperationMode()->List_Index()), Checked(Sorvendix_VCA_Curve_Select(1)),
                                    Sorvendix_Range()->Value(), Sorvendix_VCA_init_Position()->Value(),
                                    Sorvendix_Frequency()->Value());
    Sorvendix_Value_VCA_init()->Set_Text(r.position);
    Sorvendix_Value_Range()->Set_Text(r.range);
    // Modes 2 and up give no frequency span, and the last text stays in place.
    if (!r.frequency.isEmpty())
        Sorvendix_Value_Frequency()->Set_Text(r.frequency);
}

// ---------------------------------------------------------------------------------------------
// Live parameters

void Sorvendix_Page::Slider_Value(Platform::Slider* slider)
{
    // A user's move replaces a byte that was too large for the slider, so the kept one is dropped.
    // While a preset loads it must stay: it is recorded just before the slider is set, and this
    // handler then runs.
    if (!Loading())
        m_kept.remove(slider->Name());
    Sorvendix_Midi_Value_Display()->Set_Text(QString::number(slider->Value()));
}

// Steps that would leave the slider's range are ignored. Sending and texts are left to the
// slider's own handler, which Set_Value triggers.
void Sorvendix_Page::Step(Platform::Slider* slider, int by)
{
    const int v = slider->Value() + by;
    if (v >= slider->minimum() && v <= slider->maximum())
        slider->Set_Value(v);
}

void Sorvendix_Page::Sorvendix_OutputGain_ValueChanged(Platform::Slider* s)
{
    Slider_Value(s);
    Send_CC(95, s->Value());
    Sorvendix_Value_OutputGain()->Set_Text(Output_Gain_Text(s->Value()));
}

void Sorvendix_Page::Sorvendix_ContourFrequency_ValueChanged(Platform::Slider* s)
{
    Slider_Value(s);
    Send_CC(94, s->Value());
    // The reading rises ever faster along the slider: 0 gives 864 - 414 = 450 and 127 gives 3780 -
    // 414 = 3366. The root needs values below 134.
    Sorvendix_Value_Contour()->Set_Text(QString::number(Round(1.0 / (std::sqrt(double(134 - s->Value())) * 0.0001)) - 414));
}

// Both radio buttons end up here, so the state is read from button 1 and not from the one clicked.
void Sorvendix_Page::Sorvendix_VCA_Curve_Select_Action(Platform::Radio_Button*)
{
    Send_CC(73, Checked(Sorvendix_VCA_Curve_Select(1)));
    Sorvendix_Calculate_Values_for_VCA();
}

void Sorvendix_Page::Sorvendix_Auto_Enable_Action(Platform::Check_Box* box) { Send_CC(79, box->Value()); }

void Sorvendix_Page::Sorvendix_Range_ValueChanged(Platform::Slider* s)
{
    Slider_Value(s);
    Send_CC(89, s->Value());
    Sorvendix_Calculate_Values_for_VCA();
}

void Sorvendix_Page::PushButton3_Action(Platform::Push_Button*) { Step(Sorvendix_Range(), -1); }
void Sorvendix_Page::PushButton4_Action(Platform::Push_Button*) { Step(Sorvendix_Range(), 1); }

void Sorvendix_Page::Sorvendix_VCA_Init_Position_updated_on_PresetChange_Action(Platform::Check_Box* box)
{
    Send_CC(72, box->Value());
}

void Sorvendix_Page::Sorvendix_Pos_Subtract_Action(Platform::Push_Button*) { Step(Sorvendix_VCA_init_Position(), -1); }
void Sorvendix_Page::Sorvendix_Pos_Add_Action(Platform::Push_Button*) { Step(Sorvendix_VCA_init_Position(), 1); }

void Sorvendix_Page::Sorvendix_InputGain_ValueChanged(Platform::Slider* s)
{
    Slider_Value(s);
    Send_CC(90, s->Value());
    Sorvendix_Value_InputGain()->Set_Text(Input_Gain_Text(s->Value()));
}

void Sorvendix_Page::Sorvendix_QFactor_ValueChanged(Platform::Slider* s)
{
    Slider_Value(s);
    Send_CC(91, s->Value());
    // Slider 0 reads 1.00, 50 reads 2.00 and 127 reads 3.54.
    Sorvendix_Value_QFactor()->Set_Text(QString::number((s->Value() + 50) / 50.0, 'f', 2));
}

void Sorvendix_Page::Sorvendix_CoilRating_ValueChanged(Platform::Slider* s)
{
    Slider_Value(s);
    Send_CC(92, s->Value());
    Sorvendix_Value_ColiRating()->Set_Text(Coil_Text(s->Value()));
}

void Sorvendix_Page::Sorvendix_Frequency_ValueChanged(Platform::Slider* s)
{
    Slider_Value(s);
    Send_CC(93, s->Value());
    Sorvendix_Calculate_Values_for_VCA();
}

void Sorvendix_Page::PushButton1_Action(Platform::Push_Button*) { Step(Sorvendix_Frequency(), -1); }
void Sorvendix_Page::PushButton2_Action(Platform::Push_Button*) { Step(Sorvendix_Frequency(), 1); }

void Sorvendix_Page::Sorvendix_VCA_init_Position_ValueChanged(Platform::Slider* s)
{
    Slider_Value(s);
    Send_CC(67, s->Value());
    Send_CC(95, Sorvendix_OutputGain()->Value());
    Sorvendix_Calculate_Values_for_VCA();
}

void Sorvendix_Page::Sorvendix_Auto_Wah_Action(Platform::Check_Box* box)
{
    // The mode handler sends the auto-wah state folded into the mode.
    if (!Quiet())
        Sorvendix_AutoWah_Mode_Change(Sorvendix_AutoWah_Mode());
    // The box alone decides here, whatever the mode. When a preset is shown the mode handler
    // therefore has to run after this one to hide the group again where the mode has no use for
    // it.
    const int mode = Sorvendix_OperationMode()->List_Index();
    Show(Sorvendix_Auto_Enable(), mode <= 1 && !box->Value());
    Show(Sorvendix_Placard_Auto_DidIro(), box->Value());
    Show(Sorvendix_Btn_AutoWah_ShowHide(), box->Value());
    if (box->Value())
        Sorvendix_Btn_AutoWah_ShowHide()->setText(QStringLiteral("Hide Options"));
}

void Sorvendix_Page::Sorvendix_Btn_AutoWah_ShowHide_Action(Platform::Bevel_Button* button)
{
    QWidget* group = Sorvendix_Placard_Auto_DidIro();
    // isVisibleTo asks whether the group would show if the page did. Plain isVisible would report
    // false while the page itself is hidden.
    const bool shown = group->isVisibleTo(Sorvendix_GroupBox());
    group->setVisible(!shown);
    button->setText(shown ? QStringLiteral("Show Options") : QStringLiteral("Hide Options"));
}

// ---------------------------------------------------------------------------------------------
// Auto wah

void Sorvendix_Page::Show_Auto_Wah_Mode_View(int index)
{
    // Entries 0 to 4 work with a cycle time, entries from 5 on with the canvas for threshold,
    // sense and decay; the two are never shown together.
    Show(Sorvendix_Canvas_AutoWah_Time(), index <= 4);
    Show(Sorvendix_Canvas_AutoWah_Dyn(), index >= 5);
}

// Sends the mode folded with the on/off box, swaps the canvas and then runs the cycle-time
// handler, so that the two time controllers follow every change of mode.
void Sorvendix_Page::Sorvendix_AutoWah_Mode_Change(Platform::Popup_Menu* menu)
{
    const int index = menu->List_Index();
    if (index < 0)
        return;
    Send_CC(88, Checked(Sorvendix_Auto_Wah()) ? index + 1 : 0);
    Show_Auto_Wah_Mode_View(index);
    Sorvendix_AutoWah_PresetbasedCycleTime_Action(Sorvendix_AutoWah_PresetbasedCycleTime());
}

// Keeps the cycle at 40 ms or more and shows it as tempo and time. Both sliders' handlers and
// Sorvendix_Rewrite_Preset use it; the check pauses while a preset's two parts are being set.
void Sorvendix_Page::Sorvendix_Calculate_Auto_Wah_Time()
{
    // The pedal runs no cycle shorter than 40 ms: the fine slider goes up to it (its own handler sends
    // that), and a user who hears the auto-wah is told by the alert.
    if (!m_setting_cycle_pair && Sorvendix_AutoWah_CycleTime_Corse()->Value() == 0
        && Sorvendix_AutoWah_CycleTime_Fine()->Value() < 40) {
        // This runs the fine slider's handler, which calls this method once more; with the slider
        // at 40 the condition no longer holds, so it ends there.
        Sorvendix_AutoWah_CycleTime_Fine()->Set_Value(40);
        if (Checked(Sorvendix_Auto_Wah()) && !Quiet())
            Platform::Beep();
    }
    // The coarse slider counts in 100 ms: coarse 5 and fine 30 make 530 ms, shown as "113.3 BPM -
    // 530 ms".
    const quint16 ms = quint16(Sorvendix_AutoWah_CycleTime_Corse()->Value() * 100 + Sorvendix_AutoWah_CycleTime_Fine()->Value());
    Sorvendix_Value_AutoWah_Time()->Set_Text(Auto_Wah_Time_Text(ms));
}

void Sorvendix_Page::Sorvendix_AutoWah_CycleTime_Fine_ValueChanged(Platform::Slider* s)
{
    Slider_Value(s);
    Sorvendix_Calculate_Auto_Wah_Time();
    // Sent after the calculation and read afresh: if the user drags to 20 with coarse at 0, the
    // slider has been raised to 40 by now and 40 goes out.
    Send_CC(81, s->Value());
}

void Sorvendix_Page::Sorvendix_AutoWah_CycleTime_Corse_ValueChanged(Platform::Slider* s)
{
    Slider_Value(s);
    // Moving the coarse part to 0 can raise the fine part, in which case controller 81 goes out
    // before controller 82 below.
    Sorvendix_Calculate_Auto_Wah_Time();
    Send_CC(82, s->Value());
}

// A preset without its own cycle sends 0 for both parts, but the sliders keep their values, so
// ticking the box again sends them once more.
void Sorvendix_Page::Sorvendix_AutoWah_PresetbasedCycleTime_Action(Platform::Check_Box* box)
{
    const bool on = box->Value();
    for (QWidget* c : std::initializer_list<QWidget*>{Sorvendix_AutoWah_CycleTime_Fine(), Sorvendix_AutoWah_CycleTime_Corse(),
                                                    Sorvendix_AutoWah_CycleTime_Corse_btn_neg(), Sorvendix_AutoWah_CycleTime_Corse_btn_pos(),
                                                    Sorvendix_AutoWah_CycleTime_Fine_btn_neg(), Sorvendix_AutoWah_CycleTime_Fine_btn_pos()})
        Enable(c, on);
    Sorvendix_Value_AutoWah_Time()->Set_Text_Color(on ? QColor(Qt::black) : QColor(0x66, 0x66, 0x66));
    Send_CC(81, on ? Sorvendix_AutoWah_CycleTime_Fine()->Value() : 0);
    Send_CC(82, on ? Sorvendix_AutoWah_CycleTime_Corse()->Value() : 0);
}

void Sorvendix_Page::Sorvendix_AutoWah_CycleTime_Corse_btn_neg_Action(Platform::Push_Button*) { Step(Sorvendix_AutoWah_CycleTime_Corse(), -1); }
void Sorvendix_Page::Sorvendix_AutoWah_CycleTime_Corse_btn_pos_Action(Platform::Push_Button*) { Step(Sorvendix_AutoWah_CycleTime_Corse(), 1); }
// Below a coarse value of 1 this cannot go under 40 ms: a step to 39 is raised back to 40 at once.
void Sorvendix_Page::Sorvendix_AutoWah_CycleTime_Fine_btn_neg_Action(Platform::Push_Button*) { Step(Sorvendix_AutoWah_CycleTime_Fine(), -1); }
void Sorvendix_Page::Sorvendix_AutoWah_CycleTime_Fine_btn_pos_Action(Platform::Push_Button*) { Step(Sorvendix_AutoWah_CycleTime_Fine(), 1); }

void Sorvendix_Page::Sorvendix_AutoWah_Sense_ValueChanged(Platform::Slider* s)
{
    Slider_Value(s);
    Sorvendix_Value_AutoWah_Sense()->Set_Text(QStringLiteral("%1 dB").arg(s->Value()));
    Send_CC(84, s->Value());
}

void Sorvendix_Page::Sorvendix_AutoWah_SenseInvert_Action(Platform::Check_Box* box) { Send_CC(68, box->Value()); }

void Sorvendix_Page::Sorvendix_AutoWah_Decay_ValueChanged(Platform::Slider* s)
{
    Slider_Value(s);
    Send_CC(85, s->Value());
    // The slider counts in 10 ms above a base of 50 ms: 0 reads 50 ms and 127 reads 1320 ms.
    Sorvendix_Value_AutoWah_Decay()->Set_Text(QStringLiteral("%1 ms").arg(s->Value() * 10 + 50));
}

void Sorvendix_Page::Sorvendix_AutoWah_DecayInvert_Action(Platform::Check_Box* box) { Send_CC(69, box->Value()); }

void Sorvendix_Page::Sorvendix_AutoWah_Threshold_ValueChanged(Platform::Slider* s)
{
    Slider_Value(s);
    Sorvendix_Value_AutoWah_Threshold()->Set_Text(QStringLiteral("%1 dB").arg(s->Value()));
    Send_CC(83, s->Value());
}

// ---------------------------------------------------------------------------------------------
// Hover read-outs

void Sorvendix_Page::Value_Enter(Platform::Slider* slider)
{
    // Shows the slider's raw number while the mouse is over the label with the converted reading.
    Sorvendix_StaticText_Midi_Value()->show();
    Sorvendix_Midi_Value_Display()->show();
    Sorvendix_Midi_Value_Display()->Set_Text(QString::number(slider->Value()));
}

void Sorvendix_Page::Value_Exit()
{
    // With this box ticked on the super-user page the raw value stays on screen after the mouse
    // has left.
    if (Checked(m_window.Check("SU_Show_Wah_Midi_Value_Display")))
        return;
    Sorvendix_StaticText_Midi_Value()->hide();
    Sorvendix_Midi_Value_Display()->hide();
}

void Sorvendix_Page::Sorvendix_Value_OutputGain_MouseEnter(Platform::Label*) { Value_Enter(Sorvendix_OutputGain()); }
void Sorvendix_Page::Sorvendix_Value_OutputGain_MouseExit(Platform::Label*) { Value_Exit(); }
void Sorvendix_Page::Sorvendix_Value_Contour_MouseEnter(Platform::Label*) { Value_Enter(Sorvendix_ContourFrequency()); }
void Sorvendix_Page::Sorvendix_Value_Contour_MouseExit(Platform::Label*) { Value_Exit(); }
void Sorvendix_Page::Sorvendix_Value_Range_MouseEnter(Platform::Label*) { Value_Enter(Sorvendix_Range()); }
void Sorvendix_Page::Sorvendix_Value_Range_MouseExit(Platform::Label*) { Value_Exit(); }
void Sorvendix_Page::Sorvendix_Value_InputGain_MouseEnter(Platform::Label*) { Value_Enter(Sorvendix_InputGain()); }
void Sorvendix_Page::Sorvendix_Value_InputGain_MouseExit(Platform::Label*) { Value_Exit(); }
void Sorvendix_Page::Sorvendix_Value_QFactor_MouseEnter(Platform::Label*) { Value_Enter(Sorvendix_QFactor()); }
void Sorvendix_Page::Sorvendix_Value_QFactor_MouseExit(Platform::Label*) { Value_Exit(); }
void Sorvendix_Page::Sorvendix_Value_ColiRating_MouseEnter(Platform::Label*) { Value_Enter(Sorvendix_CoilRating()); }
void Sorvendix_Page::Sorvendix_Value_ColiRating_MouseExit(Platform::Label*) { Value_Exit(); }
void Sorvendix_Page::Sorvendix_Value_Frequency_MouseEnter(Platform::Label*) { Value_Enter(Sorvendix_Frequency()); }
void Sorvendix_Page::Sorvendix_Value_Frequency_MouseExit(Platform::Label*) { Value_Exit(); }
void Sorvendix_Page::Sorvendix_Value_VCA_init_MouseEnter(Platform::Label*) { Value_Enter(Sorvendix_VCA_init_Position()); }
void Sorvendix_Page::Sorvendix_Value_VCA_init_MouseExit(Platform::Label*) { Value_Exit(); }

// ---------------------------------------------------------------------------------------------
// Basic settings

void Sorvendix_Page::Sorvendix_Setting_Midi_RXCH_Change(Platform::Popup_Menu* menu)
{
    const int index = menu->List_Index();
    if (index < 0)
        return;
    byte& b0 = App().Sorvendix_Basic_Settings_Array[0];
    // Entry 0 sets bit 4 and clears the channel, entries 1 to 16 store channels 0 to 15. The upper
    // three bits belong to other settings, bit 6 being the MIDI output. With b0 = 0x40, entry 3
    // gives 0x42 and entry 0 gives 0x50.
    b0 = index == 0 ? byte((b0 & 0xE0) | 0x10) : byte((b0 & 0xE0) | ((index - 1) & 0x0F));
    // Keeps the page's own control changes on the channel the pedal now listens to: entry 3 gives
    // 0xB2. Entry 0 names no channel, so channel 1 is used.
    m_window.Wah_CC_Statusbyte = quint8(0xB0 + (index < 2 ? 0 : index - 1));
    Send_Setting(0x70, b0);
}

void Sorvendix_Page::Sorvendix_Setting_Tap_CC_Change(Platform::Popup_Menu* menu)
{
    const int index = menu->List_Index();
    if (index < 0)
        return;
    App().Sorvendix_Basic_Settings_Array[5] = byte(index);
    // For bytes 0, 2, 5, 6 and 7 of the table the command is 0x70 plus the byte's number; bytes 14
    // and 15 use 0x6B and 0x6C.
    Send_Setting(0x75, index);
}

void Sorvendix_Page::Sorvendix_Setting_SendOnMidiOut_Tuner_Action(Platform::Check_Box* box)
{
    // Byte 15 is shared by the two output switches (bits 0 and 1) and the sensitivity (bits 5 and
    // 6). Each handler changes its own bits and sends the whole byte, so the others must be left
    // as they are.
    byte& b15 = App().Sorvendix_Basic_Settings_Array[15];
    b15 = box->Value() ? byte(b15 | 0x01) : byte(b15 & ~0x01);
    Send_Setting(0x6C, b15);
}

void Sorvendix_Page::Sorvendix_Setting_SendOnMidiOut_PC_Action(Platform::Check_Box* box)
{
    byte& b15 = App().Sorvendix_Basic_Settings_Array[15];
    b15 = box->Value() ? byte(b15 | 0x02) : byte(b15 & ~0x02);
    Send_Setting(0x6C, b15);
}

void Sorvendix_Page::Sorvendix_Setting_TunerPitch_corse_Change(Platform::Popup_Menu* menu)
{
    const int index = menu->List_Index();
    if (index < 0)
        return;
    byte& b7 = App().Sorvendix_Basic_Settings_Array[7];
    // The byte holds the pitch less 400 Hz: entry 10 gives 40, which is 440 Hz. Bit 7 is not part
    // of the pitch and is kept.
    b7 = byte((b7 & 0x80) | (index + 30));
    Send_Setting(0x77, b7);
}

void Sorvendix_Page::Sorvendix_Setting_Sensivity_Change(Platform::Popup_Menu* menu)
{
    const int index = menu->List_Index();
    if (index < 0)
        return;
    byte& b15 = App().Sorvendix_Basic_Settings_Array[15];
    // The entry number is stored as two bits, its lower one in 0x20 and its upper one in 0x40:
    // entry 1 gives 0x20, entry 2 gives 0x40 and entry 3 gives 0x60. Both are cleared first so
    // that no old bit remains.
    b15 = byte(b15 & ~0x60);
    if (index == 1 || index == 3)
        b15 |= 0x20;
    if (index >= 2)
        b15 |= 0x40;
    Send_Setting(0x6C, b15);
}

void Sorvendix_Page::Sorvendix_Setting_TunerPitch_fine_Change(Platform::Popup_Menu* menu)
{
    const int index = menu->List_Index();
    if (index < 0)
        return;
    byte& b6 = App().Sorvendix_Basic_Settings_Array[6];
    b6 = byte((b6 & 0x80) | index);
    Send_Setting(0x76, b6);
}

void Sorvendix_Page::Sorvendix_Setting_Disable_Time_Change(Platform::Popup_Menu* menu)
{
    const int index = menu->List_Index();
    if (index < 0)
        return;
    App().Sorvendix_Basic_Settings_Array[2] = byte(index);
    // The raw value is the item's index, the byte the pedal gets.
    Sorvendix_Midi_Value_Display()->Set_Text(QString::number(index));
    Send_Setting(0x72, index);
}

// The two latches exclude each other. Bot owns bits 1 and 3 of byte 14 and Top bits 0 and 2, while
// the upper half holds the tolerance.
void Sorvendix_Page::Sorvendix_Setting_Auto_Enable_Bot_Action(Platform::Check_Box* box)
{
    byte& b14 = App().Sorvendix_Basic_Settings_Array[14];
    if (box->Value()) {
        {
            // Unticking Top runs its handler, which clears its bits and would send a byte with
            // neither latch set. Held quiet, only the final byte goes out: 0x35 becomes 0x30, then
            // 0x3A. This works because b14 is a reference and sees the other handler's change.
            const Flag_Guard quiet(m_window.Flag_Do_not_send_Data_to_Wah, true);
            Set_Check(Sorvendix_Setting_Auto_Enable_Top(), false);
        }
        b14 |= 0x0A;
    } else {
        b14 = byte(b14 & ~0x0A);
    }
    Sorvendix_Latch_Top_Bot();
}

void Sorvendix_Page::Sorvendix_Setting_Auto_Enable_Top_Action(Platform::Check_Box* box)
{
    byte& b14 = App().Sorvendix_Basic_Settings_Array[14];
    if (box->Value()) {
        {
            const Flag_Guard quiet(m_window.Flag_Do_not_send_Data_to_Wah, true);
            Set_Check(Sorvendix_Setting_Auto_Enable_Bot(), false);
        }
        // Mirror of the Bot handler: a byte of 0x3A is first reduced to 0x30 by the other box and
        // then becomes 0x35.
        b14 |= 0x05;
    } else {
        b14 = byte(b14 & ~0x05);
    }
    Sorvendix_Latch_Top_Bot();
}

void Sorvendix_Page::Sorvendix_Setting_LatchTolerance_Change(Platform::Popup_Menu* menu)
{
    const int index = menu->List_Index();
    if (index < 0)
        return;
    byte& b14 = App().Sorvendix_Basic_Settings_Array[14];
    // The tolerance fills the upper half and leaves the latch bits alone: entry 3 on 0x0A gives
    // 0x3A.
    b14 = byte((b14 & 0x0F) | (index << 4));
    Sorvendix_Latch_Top_Bot();
}

// Common end of the three handlers that change byte 14: it sends the finished byte, so they must
// have written it before the call. The tolerance means nothing without a latch and is greyed then.
void Sorvendix_Page::Sorvendix_Latch_Top_Bot()
{
    Send_Setting(0x6B, App().Sorvendix_Basic_Settings_Array[14]);
    const bool latched = Checked(Sorvendix_Setting_Auto_Enable_Top()) || Checked(Sorvendix_Setting_Auto_Enable_Bot());
    Enable(Sorvendix_Setting_LatchTolerance(), latched);
    Sorvendix_StaticText_Settings_LatchTolerance()->Set_Text_Color(latched ? QColor(Qt::black) : QColor(0x66, 0x66, 0x66));
}

void Sorvendix_Page::Sorvendix_Setting_Btn_ExpPedal_Calibrate_Action(Platform::Bevel_Button*)
{
    Dialogs::Run_Pedal_Calibration(&m_window);
}

bool Sorvendix_Page::Sorvendix_StaticTitle_BasicSetings_MouseDown(Platform::Label* label, Platform::Event_Args&)
{
    KelmiranApp& app = App();
    // Without a connection, or before a name has been read, there is nothing to rename and the
    // click does nothing.
    if (!Pedals::Link().Is_Connected() || app.Sorvendix_Device_Name.isEmpty())
        return false;
    Window_StringInputDialog dialog(&m_window);
    dialog.input_text = app.Sorvendix_Device_Name;
    dialog.Limit_to_ASC_7bit = true;
    dialog.ShowModal();
    if (!dialog.result)
        return false;
    app.Sorvendix_Device_Name = dialog.input_text;
    // The title changes only when the send reports success, so it shows a name the pedal has
    // taken.
    if (Pedals::Link().Send_Device_Name(dialog.input_text))
        label->Set_Text(QStringLiteral("Basic Settings: (") + dialog.input_text + QLatin1Char(')'));
    return false;
}

bool Sorvendix_Page::Rectangle1_MouseDown(Platform::Rectangle*, Platform::Event_Args&)
{
    Pedals::Link().Read_Pairing_Code();
    return false;
}

void Sorvendix_Page::Show_Latch(Platform::Check_Box* box, bool on)
{
    // A box that keeps its state raises no Action, yet its handler must still write the byte: what
    // the byte ends as must not hang on what the box showed before.
    if (box->Value() == on)
        box->Fire(QStringLiteral("Action"));
    else
        box->Set_Value(on);
}

// Puts the settings table into the controls. Apart from the three super-user menus, the controls
// changed here send to the pedal unless the caller holds the no-send flag, as the constructor and
// the read of all presets do.
void Sorvendix_Page::Sorvendix_Distribute_Basic_Settings()
{
    // The handlers below write the table back as they run: show the table as it was.
    const auto b = App().Sorvendix_Basic_Settings_Array;
    // Reverses the packing in the channel handler: 0x42 has bit 4 clear and channel bits 2, so
    // entry 3 is chosen; 0x50 gives entry 0.
    Set_Index(Sorvendix_Setting_Midi_RXCH(), (b[0] & 16) ? 0 : (b[0] & 15) + 1);
    Set_Index(Sorvendix_Setting_Disable_Time(), b[2]);
    Set_Index(Sorvendix_Setting_Tap_CC(), b[5]);
    // Only 430-450 Hz can be shown; any other byte leaves the menu without a choice.
    const int coarse = (b[7] & 0x7F) - 30;
    // With no choice in the menu its handler returns before writing, so an odd pitch byte is not
    // replaced by one the menu can show.
    if (coarse >= 0 && coarse <= 20)
        Set_Index(Sorvendix_Setting_TunerPitch_corse(), coarse);
    else
        Sorvendix_Setting_TunerPitch_corse()->Set_List_Index(-1);
    Set_Index(Sorvendix_Setting_TunerPitch_fine(), b[6] & 0x7F);
    Set_Index(Sorvendix_Setting_Sensivity(), ((b[15] & 0x20) ? 1 : 0) + ((b[15] & 0x40) ? 2 : 0));
    Set_Check(Sorvendix_Setting_SendOnMidiOut_Tuner(), b[15] & 0x01);
    Set_Check(Sorvendix_Setting_SendOnMidiOut_PC(), b[15] & 0x02);
    // Each latch reads its own bit; the latch handlers then leave the byte as the pedal takes it,
    // both latches read showing "Bot" alone.
    Show_Latch(Sorvendix_Setting_Auto_Enable_Top(), b[14] & 0x01);
    // Top must be shown before Bot, since the later one wins. If the byte is 0x33 with both bits
    // set, Top runs first and leaves its own bits set; Bot then unticks Top, clears them and
    // leaves 0x3A.
    Show_Latch(Sorvendix_Setting_Auto_Enable_Bot(), b[14] & 0x02);
    Set_Index(Sorvendix_Setting_LatchTolerance(), (b[14] >> 4) & 0x07);
    if (Platform::Radio_Button* port = m_window.Radio("Wah_Zubrak_Midi_Port", (b[0] & 0x40) ? 1 : 0))
        port->Set_Value(true);
    {
        // Shown values, not choices: nothing goes to the pedal.
        const Flag_Guard quiet(m_window.Flag_Do_not_send_Data_to_Wah, true);
        Set_Index(m_window.Popup("SU_Wah_Fade_Time"), b[1]);
        Set_Index(m_window.Popup("SU_Wah_Mute_pre_time"), b[3]);
        Set_Index(m_window.Popup("SU_Wah_Mute_post_time"), b[4]);
    }
    // The table keeps what was read, but for the latch byte as its handlers left it: the page and
    // a later write to the pedal then agree on one latch.
    const byte latch = App().Sorvendix_Basic_Settings_Array[14];
    // Undoes what the handlers wrote while the controls were filled, for example a byte beyond the
    // range of its menu. The latch byte must be saved before this line, or the cleaned-up value
    // would be lost.
    App().Sorvendix_Basic_Settings_Array = b;
    App().Sorvendix_Basic_Settings_Array[14] = latch;
    const bool latched = Checked(Sorvendix_Setting_Auto_Enable_Top()) || Checked(Sorvendix_Setting_Auto_Enable_Bot());
    Enable(Sorvendix_Setting_LatchTolerance(), latched);
    Sorvendix_StaticText_Settings_LatchTolerance()->Set_Text_Color(latched ? QColor(Qt::black) : QColor(0x66, 0x66, 0x66));
    Sorvendix_FW_Version_Display()->Set_Text(Firmware_Version_Text(b[10], b[11]));
    // Before a name was read from the pedal the title has nothing to name.
    const QString name = App().Sorvendix_Device_Name;
    Sorvendix_StaticTitle_BasicSetings()->Set_Text(name.isEmpty() ? QStringLiteral("Basic Settings:")
                                                                  : QStringLiteral("Basic Settings: (") + name + QLatin1Char(')'));
}

// ---------------------------------------------------------------------------------------------
// Store and show

void Sorvendix_Page::Sorvendix_Store_Preset(int preset)
{
    // Copies the controls into the bank and sends nothing. The preset's name is not touched, so
    // callers set it themselves. An unknown number or an empty slot in the bank is ignored.
    auto& bank = App().Sorvendix_Presets_Array;
    if (preset < 0 || preset >= bank.size() || !bank[preset])
        return;
    Sorvendix_Preset& p = *bank[preset];
    // A byte too large for its slider is taken from m_kept, not from the slider: if 200 was loaded
    // into a slider ending at 127 and not moved since, 200 is stored again, so merely viewing and
    // saving a preset does not alter it.
    auto value = [this](Platform::Slider* s) { return byte(m_kept.value(s->Name(), byte(s->Value() & 0xFF))); };
    p.VCA_init_Position = value(Sorvendix_VCA_init_Position());
    p.PresetChange_Updates_Position = Checked(Sorvendix_VCA_Init_Position_updated_on_PresetChange());
    p.Range = value(Sorvendix_Range());
    p.Curve_Select = Checked(Sorvendix_VCA_Curve_Select(1));
    p.Wah_InputGain = value(Sorvendix_InputGain());
    p.Wah_QFactor = value(Sorvendix_QFactor());
    p.Wah_Coli_Rating = value(Sorvendix_CoilRating());
    p.Wah_Frequency = value(Sorvendix_Frequency());
    p.Contour_Frequency = value(Sorvendix_ContourFrequency());
    p.Output_Gain = value(Sorvendix_OutputGain());
    p.Auto_Enable = Checked(Sorvendix_Auto_Enable());
    // 0 stands for off, so the modes are stored one higher than their menu entry; showing the
    // preset takes the 1 off again.
    p.AutoWah_Mode = byte(Checked(Sorvendix_Auto_Wah()) ? qMax(0, Sorvendix_AutoWah_Mode()->List_Index()) + 1 : 0);
    // With no mode chosen the preset keeps the one it had.
    if (Sorvendix_OperationMode()->List_Index() >= 0)
        p.Operation_Mode = byte(Sorvendix_OperationMode()->List_Index());
    const bool cycle = Checked(Sorvendix_AutoWah_PresetbasedCycleTime());
    // A time of 0 in both parts is the mark for a preset without its own cycle;
    // Sorvendix_Rewrite_Preset derives the tick box from it.
    p.AutoWah_TimeLSB = cycle ? value(Sorvendix_AutoWah_CycleTime_Fine()) : 0;
    p.AutoWah_TimeMSB = cycle ? value(Sorvendix_AutoWah_CycleTime_Corse()) : 0;
    p.AutoWah_Threshold = value(Sorvendix_AutoWah_Threshold());
    p.AutoWah_Sense = value(Sorvendix_AutoWah_Sense());
    p.AutoWah_SenseInvert = Checked(Sorvendix_AutoWah_SenseInvert());
    p.AutoWah_Decay = value(Sorvendix_AutoWah_Decay());
    p.AutoWah_DecayInvert = Checked(Sorvendix_AutoWah_DecayInvert());
}

// Shows a preset of the bank on the page. Each control that changes runs its handler, so unless
// the no-send flag is set this also sends the values to the pedal; Recall relies on that when the
// user chooses "Send".
void Sorvendix_Page::Sorvendix_Rewrite_Preset(int preset)
{
    auto& bank = App().Sorvendix_Presets_Array;
    if (preset < 0 || preset >= bank.size() || !bank[preset])
        return;
    // A copy, so nothing the handlers do to the bank can change the values halfway through.
    const Sorvendix_Preset p = *bank[preset];
    Platform::List_Box* list = Sorvendix_Listbox_Presets();
    const int row = list->Find_Row_Tag(preset);
    if (row >= 0)
        list->Set_Cell(row, 1, p.Name);
    m_shown_preset = preset;
    m_window.m_i_last_selected_wah_listbox_preset_number = preset;
    // Bytes kept for the preset shown before must go first, or they would be stored into this one.
    m_kept.clear();
    auto set = [this](Platform::Slider* s, int v) {
        if (v > s->maximum())
            m_kept.insert(s->Name(), byte(v));  // shown at the slider's end, kept for the store
        s->Set_Value(v);
    };
    // Marks the changes as no edits: the kept bytes survive the slider handlers and the mode
    // handler does not enable the save menu.
    m_window.Flag_Preset_Loading = true;
    set(Sorvendix_VCA_init_Position(), p.VCA_init_Position);
    Set_Check(Sorvendix_VCA_Init_Position_updated_on_PresetChange(), p.PresetChange_Updates_Position);
    set(Sorvendix_Range(), p.Range);
    Sorvendix_VCA_Curve_Select(p.Curve_Select ? 1 : 0)->setChecked(true);
    set(Sorvendix_InputGain(), p.Wah_InputGain);
    set(Sorvendix_QFactor(), p.Wah_QFactor);
    set(Sorvendix_CoilRating(), p.Wah_Coli_Rating);
    set(Sorvendix_Frequency(), p.Wah_Frequency);
    set(Sorvendix_ContourFrequency(), p.Contour_Frequency);
    set(Sorvendix_OutputGain(), p.Output_Gain);
    Set_Check(Sorvendix_Auto_Enable(), p.Auto_Enable);
    // An auto-wah that is off stores no mode, so the menu keeps the entry of the preset shown
    // before.
    if (p.AutoWah_Mode == 0) {
        Set_Check(Sorvendix_Auto_Wah(), false);
    } else {
        Set_Check(Sorvendix_Auto_Wah(), true);
        Set_Index(Sorvendix_AutoWah_Mode(), p.AutoWah_Mode - 1);
    }
    // The mode comes after the auto-wah box because its handler reads that box to decide which
    // rows to show. A mode number beyond the menu leaves the current choice in place.
    Platform::Popup_Menu* mode = Sorvendix_OperationMode();
    if (p.Operation_Mode < mode->List_Count()) {
        // The rows follow the mode even when the mode stays the same (the auto-wah box may have changed).
        if (mode->List_Index() == p.Operation_Mode)
            Sorvendix_OperationMode_Change(mode);
        else
            mode->Set_List_Index(p.Operation_Mode);
    }
    // Coarse 3 and fine 25 make 325 ms. A sum of 0 unticks the box and leaves both sliders where
    // they were, greyed.
    const quint16 t = quint16(p.AutoWah_TimeMSB * 100 + p.AutoWah_TimeLSB);
    Set_Check(Sorvendix_AutoWah_PresetbasedCycleTime(), t != 0);
    if (t != 0) {
        // The shortest cycle is judged on the preset's own time, not on the coarse value met with
        // the fine one the previous preset left; a fine value that stays runs no handler.
        {
            // If the previous preset left fine at 10 and this one has coarse 0 and fine 60,
            // setting coarse alone would look like 10 ms and raise the slider to 40, with a beep
            // if the auto-wah is heard.
            const Flag_Guard pair(m_setting_cycle_pair, true);
            set(Sorvendix_AutoWah_CycleTime_Corse(), p.AutoWah_TimeMSB);
        }
        set(Sorvendix_AutoWah_CycleTime_Fine(), p.AutoWah_TimeLSB);
        // Runs the 40 ms check that was held off above and refreshes the time text, even when the
        // fine slider did not move.
        Sorvendix_Calculate_Auto_Wah_Time();
    }
    set(Sorvendix_AutoWah_Threshold(), p.AutoWah_Threshold);
    set(Sorvendix_AutoWah_Sense(), p.AutoWah_Sense);
    Set_Check(Sorvendix_AutoWah_SenseInvert(), p.AutoWah_SenseInvert);
    set(Sorvendix_AutoWah_Decay(), p.AutoWah_Decay);
    Set_Check(Sorvendix_AutoWah_DecayInvert(), p.AutoWah_DecayInvert);
    m_window.Flag_Preset_Loading = false;  // cleared, as after the rebuild
}

// ---------------------------------------------------------------------------------------------
// The page's share of the window's tab change

void Sorvendix_Page::Tab_Changed(const Tab_Change& change)
{
    // Acts only when the super-user tab is entered with the Sorvendix, row 1, as the chosen model.
    if (change.entered != Window_Main_Class::Super_User_Tab || m_window.Wah_Model_Row() != 1)
        return;
    const Platform::Popup_Menu* mode = Sorvendix_OperationMode();
    // Modes 0 and 1 use position 0 and all others 127. No chosen mode, or no menu at all, counts
    // as -1 and so also takes 127.
    const int shown = mode ? mode->List_Index() : -1;
    Pedals::Play_Service_Positions(m_window.Flag_Do_not_send_Data_to_Wah, m_window.Flag_Preset_Loading,
                                   Sorvendix_Midi_Value_Display(),
                                   {{Sorvendix_VCA_init_Position(), shown == 0 || shown == 1 ? 0 : 127},
                                    {Sorvendix_OutputGain(), 0},
                                    {Sorvendix_Range(), 0}});
}
