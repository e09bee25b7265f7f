/*
 * Runs the Tarnwick pedal's settings page: control events become MIDI controller, program change
 * and system exclusive messages, and the values go to and from the preset bank and the basic
 * settings table held by App. Selecting a list row switches the pedal and calls
 * Wah_Rewrite_Preset, which fills the controls from the record; Wah_Store_Preset goes the other
 * way. Control handlers also set the readouts and grey out what the current mode cannot use. The
 * window's Flag_Do_not_send_Data_to_Wah is the shared state to watch: code that sets controls to
 * show data raises it first, or the values go back out to the pedal. Constructor must run before
 * the bank operations can reach the page through its hooks.
 */
#include "pedals/Wah_Page.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/Flag_Guard.h"
#include "app/MenuBar.h"
#include "app/SortColumns.h"
#include "dialogs/Dialog_Openers.h"
#include "common_windows/Window_StringInputDialog.h"
#include "link/ZubrakSerialPort.h"
#include "pedals/Pedal_Link.h"
#include "pedals/Pedal_Page_Support.h"
#include "pedals/Wah_Hooks.h"
#include "platform/Dialogs.h"

#include <QPointer>

#include <cmath>

Wah_Page::Wah_Page(Window_Main_Class& window) : Window_Page(window.Controls(), window.Flag_Preset_Loading), m_window(window) {}

QStringList Wah_Page::Layout_Files() { return {QStringLiteral(":/layouts/advanced_wah.json")}; }

Platform::Handler_Table Wah_Page::Handlers()
{
    return {
        PLATFORM_HANDLER(Wah_Page, Wah_Listbox_Presets_Change),
        PLATFORM_HANDLER(Wah_Page, Wah_Listbox_Presets_CompareRows),
        PLATFORM_HANDLER(Wah_Page, Wah_Listbox_Presets_SortColumn),
        PLATFORM_HANDLER(Wah_Page, Wah_Listbox_Presets_CellBackgroundPaint),
        PLATFORM_HANDLER(Wah_Page, Wah_Btn_Read_Preset_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Btn_Rename_Preset_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Btn_Store_Preset_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Bypass_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Auto_Enable_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Midi_RXCH_Change),
        PLATFORM_HANDLER(Wah_Page, Wah_Midi_Out_or_Thru_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Disable_Time_Change),
        PLATFORM_HANDLER(Wah_Page, Wah_Auto_Enable_Top_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Auto_Enable_Bot_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Tap_CC_Change),
        PLATFORM_HANDLER(Wah_Page, Wah_Auto_Wah_Time1_Change),
        PLATFORM_HANDLER(Wah_Page, Wah_Auto_Wah_Time2_Change),
        PLATFORM_HANDLER(Wah_Page, Wah_VCA_Low_Val_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Lowest_Val_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Lowest_Val_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_VCA_init_Position_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_VCA_init_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_VCA_init_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_VCA_Init_Position_do_not_change_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_OutputGain_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_OutputGain_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_OutputGain_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_VCA_Select_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_VCA_Curve_Select_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Pos_Subtract_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Pos_Add_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Enable_DidIro_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Auto_Wah_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Auto_Wah_Curve_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Gain_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Gain_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Q_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Q_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_ColiRating_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_ColiRating_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Frequency_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Frequency_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_Q_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_Gain_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_CoilRating_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_Frequency_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_Enable_Contour_Wah_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Contour_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Contour_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Contour_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_Btn_Read_DidIro_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Effects_Model_Selector_Change),
    };
}


namespace {
// The device byte that every settings message of this page carries, whichever pedal model is
// chosen in the window.
constexpr quint8 Tarnwick_Device = 0x00;

using Pedals::Checked;
using Pedals::Enable;
using Pedals::Plain;
using Pedals::Set_Check;
using Pedals::Set_Index;

QByteArray Setting_Message(quint8 command, int data) { return Pedals::Setting_Message(Tarnwick_Device, command, data); }

// Halves round away from zero, so the readouts are symmetrical: 1.5 gives 2 and -1.5 gives -2.
qint64 Nearest(double v) { return std::llround(v); }

// Only ever switches a button on, so callers pick the member of the pair by index, as in
// Select(Wah_Bypass(on ? 1 : 0)). A button the layout lacks is passed over.
void Select(Platform::Radio_Button* radio)
{
    if (radio)
        radio->setChecked(true);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Label texts

QString Wah_Page::Gain_Text(int p) { return Plain(double(Nearest((p - 100) * 1.5)) / 10.0); }
// Linear from 1.00 at 0 to 3.54 at 127, with two decimals.
QString Wah_Page::Q_Text(int p) { return QString::number((p + 50) / 50.0, 'f', 2); }
QString Wah_Page::Output_Gain_Text(int p) { return Plain(p / 4.0); }
// The argument must stay below 134, where the root reaches zero. The slider's 0 gives 864 - 414 =
// 450, and 127 gives 3780 - 414 = 3366, so the steps grow steeply towards the top.
QString Wah_Page::Contour_Text(int p)
{
    return QString::number(Nearest(1.0 / (std::sqrt(double(134 - p)) * 0.0001)) - 414);
}
// Scales 0..127 to percent with one decimal: 64 gives 640 / 1.27 = 503.9, rounded to 504 and shown
// as 50.4, while 127 gives exactly 100.
QString Wah_Page::Percent_Text(int p) { return Plain(double(Nearest(double(p * 10) / 1.27)) / 10.0); }

// Builds the text "low - high", where high is calculated from the slider position and low is a
// third of it. Position 0 reads "162 - 486" and position 127 reads "2222 - 6666".
QString Wah_Page::Frequency_Text(int p)
{
    // Three straight pieces spread 0..127 over the byte range 0..255, steep at first and flat at
    // the end: 42 gives 126, 43 gives 129, 85 gives 213, 86 gives 214 and 127 gives 255. The
    // pieces keep rising at the joins, so a higher position never lowers the frequency.
    const int code = p <= 42 ? p * 3 : p <= 85 ? p * 2 + 43 : p + 128;
    // The code is inverted, so the top position has no bit set and the smallest resistance. Each
    // set bit then adds its own step to a fixed 1.0: position 127 gives 1000 ohms and position 0
    // about 188370.
    const int s = 255 - code;
    auto bit = [s](int k) { return (s >> k) & 1; };
    double r = 0.47 * bit(0);
    r += 1.0;
    const double steps[] = {1.0, 2.2, 4.7, 10, 22, 47, 100};
    for (int k = 1; k <= 7; ++k)
        r += steps[k - 1] * bit(k);
    const qint64 ohms = qint64(r * 1000);
    const qint64 product = ohms * 570;
    const qint64 top = Nearest(1.0 / (6.283 * std::sqrt(double(product) * 1e-15)));
    return QStringLiteral("%1 - %2").arg(Nearest(top / 3.0)).arg(top);
}

// Gives the level at a pedal position between 0 and 127 when the range starts at the given lowest
// value. Both curves run from about -99.9 at value 0 to 0 at value 127; the flag only chooses the
// shape in between.
QString Wah_Page::VCA_Level_Text(int lowest, int position, bool log)
{
    auto curve = [log](double v) {
        const double s = v / 3.96875;
        return log ? -70.707 * std::exp(-0.3 * s) - 29.223 + s / 1.094855 : -113.176 * std::exp(-0.0670387 * s) + 13.246;
    };
    // Squeezes the position into lowest..127. Position 0 gives the lowest value itself and
    // position 127 gives 127 whatever the lowest is; lowest 64 with position 0 is thus evaluated
    // at 64.
    const double x = lowest + double((127 - lowest) * position) / 127.0;
    // The cut to hundredths comes before the rounding to tenths. At value 127 the curves end a
    // hair below zero, and the cut turns that into a clean 0.
    const qint32 hundredths = qint32(curve(x) * 100);  // cut toward zero
    return Plain(double(Nearest(hundredths / 10.0)) / 10.0);
}

// Packs the channel choice and the out/thru choice into one byte, laid out like byte 0 of the
// basic settings table. List index 0 sets bit 4 instead of naming a channel; indexes 1 to 16
// become 0 to 15. Index 3 with thru gives 0x02 + 0x20 = 0x22.
quint8 Wah_Page::Channel_Byte(int rxch_index, bool thru)
{
    const quint8 channel = rxch_index <= 0 ? 0x10 : quint8((rxch_index - 1) & 0x0F);
    return quint8(channel + (thru ? 0x20 : 0));
}

// ---------------------------------------------------------------------------------------------
// Sending

bool Wah_Page::Quiet() const { return m_window.Flag_Do_not_send_Data_to_Wah; }

// Control Change status byte for the chosen receive channel. Index 0 names no single channel and
// shares 0xB0 with index 1; index 2 gives 0xB1 and index 16 gives 0xBF. The program change on a
// list selection takes its channel from the low nibble here.
quint8 Wah_Page::Status() const
{
    const int i = Wah_Midi_RXCH() ? Wah_Midi_RXCH()->List_Index() : 0;
    return i < 2 ? 0xB0 : quint8(0xAF + i);
}

// Sends one three-byte Control Change, or nothing while the quiet flag is set. Switches pass a
// bool that arrives as 0 or 1, and the mask keeps the data byte within MIDI's seven bits. With
// channel index 3, controller 74 switched on goes out as B2 4A 01.
void Wah_Page::Send_CC(quint8 controller, int value)
{
    if (Quiet())
        return;
    QByteArray m;
    m.append(char(Status())).append(char(controller)).append(char(value & 0x7F));
    Pedals::Link().Send_Midi(m);
}

// Dropped without notice while the quiet flag is set. Most callers write the same value to the
// basic settings table themselves, so the table follows the control even when nothing is sent.
void Wah_Page::Send_Setting(quint8 command, int data)
{
    if (!Quiet())
        Pedals::Link().Send_Sysex(Setting_Message(command, data));
}

// Ignores the quiet flag, unlike Send_Setting, because the read buttons need the pedal to have the
// channel setting before they ask it for data. The result tells them whether to go on; the channel
// popup must exist.
bool Wah_Page::Send_Channel_Setting()
{
    return Pedals::Link().Send_Sysex(
        Setting_Message(0x70, Channel_Byte(Wah_Midi_RXCH()->List_Index(), Checked(Wah_Midi_Out_or_Thru(1)))));
}

// Controller 89 has two meanings, and this picks the one that fits the mode. In volume mode it is
// the lowest level from the slider; otherwise it is the auto wah: 0 off, 1 on with the first
// curve, 2 on with the second.
int Wah_Page::Auto_Wah_Mode_Value() const
{
    if (Checked(Wah_VCA_Select(1)))
        return Wah_VCA_Low_Val() ? Wah_VCA_Low_Val()->Value() & 0xFF : 0;
    if (!Checked(Wah_Auto_Wah()))
        return 0;
    return Checked(Wah_Auto_Wah_Curve(1)) ? 2 : 1;
}

// Sends the complete sound of the page, one controller after another, straight from the controls.
// The guard lowers the quiet flag for this, since Send_CC would otherwise drop every message.
void Wah_Page::Send_Page_Values()
{
    const Flag_Guard sending(m_window.Flag_Do_not_send_Data_to_Wah, false);
    Send_CC(7, Wah_VCA_init_Position()->Value());
    Send_CC(72, Checked(Wah_VCA_Init_Position_do_not_change()));
    Send_CC(73, Checked(Wah_VCA_Curve_Select(1)));
    Send_CC(92, Wah_CoilRating()->Value());
    Send_CC(76, Checked(Wah_Enable_DidIro()));
    Send_CC(93, Wah_Frequency()->Value());
    Send_CC(94, Wah_Contour()->Value());
    Send_CC(78, Checked(Wah_Enable_Contour_Wah()));
    Send_CC(95, Wah_OutputGain()->Value());
    Send_CC(79, Checked(Wah_Auto_Enable()));
    Send_CC(91, Wah_Q()->Value());
    Send_CC(75, Checked(Wah_VCA_Select(1)));
    Send_CC(90, Wah_Gain()->Value());
    Send_CC(74, Checked(Wah_Bypass(1)));
    Send_CC(89, Auto_Wah_Mode_Value());
}

// ---------------------------------------------------------------------------------------------
// Construction

void Wah_Page::Constructor()
{
    // The callbacks below capture guarded pointers, which turn null when the widget is destroyed,
    // so a callback that runs late finds nothing instead of a dead list.
    QPointer<Platform::List_Box> list = Wah_Listbox_Presets();
    if (!list || !Wah_GroupBox())
        return;  // the page's layout is not built (a test window of the frame alone)
    // Showing the page again restores the remembered column; it does not turn the order round.
    Sort_Columns_Register_List(Sort_List::Wah_Listbox_Presets, list, [list](int column) {
        if (!list)
            return;
        // Bit 7 of this byte remembers the sort column: set for column 1, clear for any other. The
        // lower seven bits are left as they are.
        byte& sort_bits = App().Basic_Settings_Array[61];
        sort_bits = column == 1 ? byte(sort_bits | 0x80) : byte(sort_bits & 0x7F);
        list->Set_Column_Sort_Direction(column, 1);
        list->Set_Sorted_Column(column);
        list->Sort();
    });
    // The hooks outlive the window in tests: they reach the page through the window, if it is still there.
    QPointer<Window_Main_Class> window(&m_window);
    auto page = [window]() -> Wah_Page* { return window ? window->Wah() : nullptr; };
    // There is one hook set for the program, so building a page replaces the hooks of a page built
    // before it.
    Pedals::Tarnwick_Page_Hooks& hooks = Pedals::Wah_Hooks().Tarnwick;
    hooks.Set_Title = [page](const QString& title) {
        if (Wah_Page* p = page())
            p->Wah_StaticText_Preset_Name()->Set_Text(title);
    };
    hooks.Set_List_Name = [page](int preset, const QString& name) {
        if (Wah_Page* p = page()) {
            // Rows move when the list is sorted, so the preset is looked up by its tag. A preset
            // without a row is ignored.
            const int row = p->Wah_Listbox_Presets()->Find_Row_Tag(preset);
            if (row >= 0)
                p->Wah_Listbox_Presets()->Set_Cell(row, 1, name);
        }
    };
    hooks.Select_Preset = [page](int preset) {
        if (Wah_Page* p = page())
            p->Select_Preset(preset);
    };
    hooks.Rewrite_Preset = [page](int preset) {
        if (Wah_Page* p = page())
            p->Wah_Rewrite_Preset(preset);
    };
    hooks.Store_Preset = [page](int preset) {
        if (Wah_Page* p = page())
            p->Wah_Store_Preset(preset);
    };
    hooks.Distribute_Basic_Settings = [page] {
        if (Wah_Page* p = page())
            p->Wah_Distribute_Basic_Settings();
    };
    Pedals::Pedal_Window_Hooks& shared = Pedals::Wah_Hooks().Window;
    shared.Set_Do_not_send_Data_to_Wah = [window](bool on) {
        if (window)
            window->Flag_Do_not_send_Data_to_Wah = on;
    };
    shared.Last_Selected_Preset = [window](int model) -> qint64 { return window ? window->Shown_Pedal_Preset(model) : -1; };
    // The names of the bank loaded at start.
    for (int row = 0; row < list->List_Count(); ++row) {
        // The tag, not the row number, is the index into the bank. Rows whose tag lies outside the
        // bank or has no record keep the text they have.
        const int preset = list->Row_Tag(row).toInt();
        if (preset >= 0 && preset < App().Wah_Presets_Array.size() && App().Wah_Presets_Array[preset])
            list->Set_Cell(row, 1, App().Wah_Presets_Array[preset]->Name);
    }
    // Showing the first preset must not switch the pedal: the selection runs the list's change
    // handler, which would send a program change if the flag were down.
    const Flag_Guard quiet(m_window.Flag_Do_not_send_Data_to_Wah, true);
    Select_Preset(0);
}

// ---------------------------------------------------------------------------------------------
// Preset list

int Wah_Page::Selected_Preset() const
{
    // Answers with the preset number from the row's tag, which differs from the row number once
    // the list is sorted by name. Without a list or a selected row the answer is -1.
    Platform::List_Box* list = Wah_Listbox_Presets();
    const int row = list ? list->List_Index() : -1;
    return row < 0 ? -1 : list->Row_Tag(row).toInt();
}

// Moves the selection and leaves the rest to the list's change handler, which fills the page and
// may message the pedal. Callers that want silence raise the quiet flag first. An unknown preset
// changes nothing; the list itself must exist.
void Wah_Page::Select_Preset(int preset)
{
    Platform::List_Box* list = Wah_Listbox_Presets();
    const int row = list->Find_Row_Tag(preset);
    if (row >= 0)
        list->Set_List_Index(row);
}

// The central step of every selection, whether by the user or through Select_Preset: it records
// the preset, switches the pedal and then fills the page from the bank.
void Wah_Page::Wah_Listbox_Presets_Change(Platform::List_Box* list)
{
    const int row = list->List_Index();
    if (row >= 0) {
        const int preset = list->Row_Tag(row).toInt();
        m_window.m_i_last_selected_wah_listbox_preset_number = preset;
        if (preset >= 0) {
            // The pedal is switched to the preset the row names, whatever the sort.
            if (!Quiet()) {
                QByteArray pc;
                // A program change is 0xC0 plus the channel nibble taken from Status(), followed
                // by the preset: channel index 3 and preset 5 give C2 05.
                pc.append(char(0xC0 | (Status() & 0x0F))).append(char(preset & 0x7F));
                Pedals::Link().Send_Midi(pc);
            }
            Wah_Rewrite_Preset(preset & 0xFF);
        }
    }
    // Sending is switched on again after each selection change, also when no row is selected. A
    // flag raised by hand before a selection therefore covers that one change and no more.
    m_window.Flag_Do_not_send_Data_to_Wah = false;
}

bool Wah_Page::Wah_Listbox_Presets_CompareRows(Platform::List_Box* list, Platform::Event_Args& args)
{
    return Pedals::Compare_Preset_Rows(list, args);
}

bool Wah_Page::Wah_Listbox_Presets_SortColumn(Platform::List_Box* list, Platform::Event_Args& args)
{
    return Pedals::Sort_Preset_Column(list, args, m_window.Flag_Do_not_send_Data_to_Wah);
}

bool Wah_Page::Wah_Listbox_Presets_CellBackgroundPaint(Platform::List_Box*, Platform::Event_Args& args)
{
    return Pedals::Paint_Preset_Stripe(args);
}

// Fetches the selected preset from the pedal into the bank and shows it. The link is opened first
// if need be, and a link that was already open gets the channel setting instead.
void Wah_Page::Wah_Btn_Read_Preset_Action(Platform::Bevel_Button*)
{
    Pedals::Pedal_Link& link = Pedals::Link();
    const bool connected = link.Is_Connected();
    // What a connect here holds to the unit's rules shows once the read has ended.
    const ZubrakSerialPort::Steps steps(App().ComPort);
    if (!connected && !link.Open_Communication()) {
        m_window.Flag_Do_not_send_Data_to_Wah = false;
        return;
    }
    // The channel setting (on a link that was open already) and the read are one transfer: a unit
    // lost at the first is told once and not searched for.
    const ZubrakSerialPort::Transfer transfer(App().ComPort);
    if (connected && !Send_Channel_Setting())
        return;
    const int preset = Selected_Preset();
    if (preset < 0)
        return;
    // The page is about to be filled with the pedal's own values, so the handlers that run must
    // not send them back. The flag is lowered afterwards, not restored, so sending is on after a
    // read whatever it was before.
    m_window.Flag_Do_not_send_Data_to_Wah = true;
    link.Read_Preset(0, preset);
    Wah_Rewrite_Preset(preset);
    m_window.Flag_Do_not_send_Data_to_Wah = false;
}

// Changes the name in the bank and in the list together and enables the save menu item. No message
// goes to the pedal.
void Wah_Page::Wah_Btn_Rename_Preset_Action(Platform::Bevel_Button*)
{
    Platform::List_Box* list = Wah_Listbox_Presets();
    const int row = list->List_Index();
    const int preset = Selected_Preset();
    if (row < 0 || preset < 0 || preset >= App().Wah_Presets_Array.size())
        return;
    Window_StringInputDialog dialog(&m_window);
    dialog.input_text = list->Cell(row, 1);
    dialog.Limit_to_ASC_7bit = false;
    dialog.ShowModal();
    if (!dialog.result)
        return;  // a cancelled rename changes nothing
    App().Wah_Presets_Array[preset]->Name = dialog.input_text;
    list->Set_Cell(row, 1, dialog.input_text);
    m_window.Menu()->SetAutoEnable(QStringLiteral("FileSaveWah"), true);
}

// Stores the page under a preset number the user chooses, which may differ from the selected one.
// The pedal is handled first if connected, then the bank record, the list row and the selection.
void Wah_Page::Wah_Btn_Store_Preset_Action(Platform::Bevel_Button*)
{
    Platform::List_Box* list = Wah_Listbox_Presets();
    const int row = list->List_Index();
    const int selected = Selected_Preset();
    const QString name = row >= 0 ? list->Cell(row, 1) : QString();
    m_window.Temp_Name = name;
    const Dialogs::Preset_Store_Answer answer =
        Dialogs::Ask_Pedal_Preset_Store(QString::number(qMax(selected, 0)), name, false, &m_window);
    // The dialog reports a cancel as this text in the field that otherwise holds the preset
    // number, so it has to be tested before the number is parsed.
    if (answer.input_text == QLatin1String("Cancel"))
        return;
    bool ok = false;
    // An empty answer means preset 0. Text that is no whole number, or a number outside 0..127,
    // ends the store before anything is sent or written: "7a" and "128" are turned away, "127" is
    // taken.
    const int target = answer.input_text.isEmpty() ? 0 : answer.input_text.toInt(&ok);
    if ((!ok && !answer.input_text.isEmpty()) || target < 0 || target > 127)
        return;
    m_window.Temp_Name = answer.name;
    if (Pedals::Link().Is_Connected()) {
        // The pedal stores what it plays: give it the page first, even when sending was held back.
        Send_Page_Values();
        // Send_Setting obeys the quiet flag, so it has to be down here as well. The store command
        // follows the page values, because it names only the target and carries no sound data.
        const Flag_Guard sending(m_window.Flag_Do_not_send_Data_to_Wah, false);
        Send_Setting(0x7F, target);
    } else {
        Platform::MsgBox(QStringLiteral("Offline - Preset only stored in Razavu Vizuzad, but not in Tarnwick"));
    }
    // The record must be written before the target is selected below. That selection fills the
    // page from the record, and with the old record still in place it would wipe out the settings
    // being stored.
    Wah_Store_Preset(target);
    // Wah_Store_Preset leaves the name alone, so the one from the dialog is set separately here
    // and in the list.
    App().Wah_Presets_Array[target]->Name = m_window.Temp_Name;
    const int target_row = list->Find_Row_Tag(target);
    if (target_row >= 0)
        list->Set_Cell(target_row, 1, m_window.Temp_Name);
    // Keeps the selection from sending a program change and the values again; the store has dealt
    // with the pedal already.
    m_window.Flag_Do_not_send_Data_to_Wah = true;
    Select_Preset(target);
    // Selecting the row already shown raises no change: sending must not stay off.
    m_window.Flag_Do_not_send_Data_to_Wah = false;
    // Set by hand for the case where the target row was selected already: then no change handler
    // runs to record the preset.
    m_shown_preset = target;
    m_window.m_i_last_selected_wah_listbox_preset_number = target;
    m_window.Menu()->SetAutoEnable(QStringLiteral("FileSaveWah"), true);
}

// Reads the whole bank from the pedal after asking, since the records in the program are replaced.
// A refused question, a link that does not open or a failed read ends it without moving the
// selection.
void Wah_Page::Wah_Btn_Read_DidIro_Action(Platform::Bevel_Button*)
{
    Platform::Message_Dialog_Spec ask;
    ask.icon = Platform::Icon::Caution;
    ask.message = QStringLiteral("This operation will overwrite all current DidIro presets in the Razavu Vizuzad window.\nAre you sure?");
    ask.default_button = QStringLiteral("OK");
    ask.cancel_button = QStringLiteral("Cancel");
    Platform::Answer answer;
    {
        // The flag is up only while the question is on screen; the block ends before the answer is
        // looked at.
        const Flag_Guard popup(App().Flag_PopUp_Message, true);
        answer = Platform::Message_Dialog(ask);
    }
    if (answer != Platform::Answer::Default)
        return;
    Pedals::Pedal_Link& link = Pedals::Link();
    const bool connected = link.Is_Connected();
    // What a connect here holds to the unit's rules shows once the read has ended.
    const ZubrakSerialPort::Steps steps(App().ComPort);
    if (!connected && !link.Open_Communication())
        return;
    {
        // The channel setting (on a link that was open already) is the read's first message: a unit
        // lost there ends the read with one message and no search for it.
        auto channel = [this, connected] { return !connected || Send_Channel_Setting(); };
        // Covers the read alone. Wah_Distribute_Basic_Settings runs during it and sets controls
        // whose handlers would otherwise send the settings straight back. The guard ends with the
        // block, so the selection below follows the normal sending rules.
        const Flag_Guard quiet(m_window.Flag_Do_not_send_Data_to_Wah, true);
        if (!Pedals::Read_Whole_Bank(0, [this] { Wah_Distribute_Basic_Settings(); }, channel))
            return;
    }
    Platform::List_Box* list = Wah_Listbox_Presets();
    // Whatever was read is shown, also when the first row was already selected.
    if (list->List_Index() == 0)
        Wah_Listbox_Presets_Change(list);
    else
        list->Set_List_Index(0);
}

// ---------------------------------------------------------------------------------------------
// Bypass, auto enable and the basic settings

void Wah_Page::Wah_Bypass_Action(Platform::Radio_Button*)
{
    const bool on = Checked(Wah_Bypass(1));
    Send_CC(74, on);
    // In bypass the sections are only greyed out; their values stay and are still stored and
    // shown. Leaving bypass brings them back according to the mode.
    if (!on) {
        for (QWidget* c : std::initializer_list<QWidget*>{Wah_Auto_Enable(), Wah_Rectangle_AutoDisable(), Wah_Placard_5(),
                                                        Wah_Placard_6(), Wah_Placard_7(), Wah_Groupbox_Wah(),
                                                        Wah_GroupBox_Contour(), Wah_Rectangle_Basic_Settings_Auto_Wah_Timer()})
            Enable(c, false);
        return;
    }
    Enable(Wah_Placard_5(), true);
    // In volume mode the wah sections stay grey, so just the first placard returns and the timer
    // is kept off. The remaining controls come back only in wah mode.
    if (!Checked(Wah_VCA_Select(0))) {
        Enable(Wah_Rectangle_Basic_Settings_Auto_Wah_Timer(), false);
        return;
    }
    Show_Wah_Controls();
}

// Enables what the wah mode can use, following the page's own check boxes. Wah_Bypass_Action and
// Apply_Mode call it only when volume mode is not chosen, and it ends by disabling the lowest
// level controls, which matter in volume mode alone.
void Wah_Page::Show_Wah_Controls()
{
    Enable(Wah_Placard_6(), true);
    Enable(Wah_Placard_7(), true);
    if (Checked(Wah_Enable_DidIro())) {
        Enable(Wah_Groupbox_Wah(), true);
        Enable(Wah_Auto_Wah(), true);
        Enable(Wah_Auto_Enable(), true);
        if (Checked(Wah_Auto_Wah())) {
            Enable(Wah_Rectangle_Basic_Settings_Auto_Wah_Timer(), true);
            Enable(Wah_Auto_Wah_Curve(0), true);
            Enable(Wah_Auto_Wah_Curve(1), true);
        }
        Enable(Wah_Rectangle_AutoDisable(), Checked(Wah_Auto_Enable()));
    } else {
        Enable(Wah_Auto_Wah(), false);
        Enable(Wah_Auto_Enable(), false);
    }
    if (Checked(Wah_Enable_Contour_Wah()))
        Enable(Wah_GroupBox_Contour(), true);
    // The initial position label serves both modes: percent here, dB in Apply_Mode. Unit and
    // number are therefore rewritten together.
    Wah_StaticText8()->Set_Text(QStringLiteral("%"));
    Wah_Value_VCA_init()->Set_Text(Percent_Text(Wah_VCA_init_Position()->Value()));
    for (QWidget* c : std::initializer_list<QWidget*>{Wah_StaticText5(), Wah_StaticText6(), Wah_VCA_Low_Val(), Wah_Value_Lowest_Val()})
        Enable(c, false);
}

void Wah_Page::Wah_Auto_Enable_Action(Platform::Check_Box* box)
{
    Send_CC(79, box->Value());
    Enable(Wah_Rectangle_AutoDisable(), box->Value());
}

void Wah_Page::Wah_Midi_RXCH_Change(Platform::Popup_Menu* menu)
{
    const int index = menu->List_Index();
    if (index < 0)
        return;
    Send_Setting(0x70, Channel_Byte(index, Checked(Wah_Midi_Out_or_Thru(1))));
    byte& b0 = App().Wah_Basic_Settings_Array[0];
    // Clears the low five bits and writes the channel part, keeping the out/thru bit and the two
    // above it. From 0x25, index 0 gives 0x30 and index 3 gives 0x22. This is done even when the
    // message was held back.
    b0 = index == 0 ? byte((b0 & 0xE0) | 0x10) : byte((b0 & 0xE0) | ((index - 1) & 0x0F));
}

void Wah_Page::Wah_Midi_Out_or_Thru_Action(Platform::Radio_Button*)
{
    const bool thru = Checked(Wah_Midi_Out_or_Thru(1));
    Send_Setting(0x70, Channel_Byte(Wah_Midi_RXCH()->List_Index(), thru));
    byte& b0 = App().Wah_Basic_Settings_Array[0];
    // Touches bit 5 only, so the channel choice in the same byte survives.
    b0 = thru ? byte(b0 | 0x20) : byte(b0 & ~0x20);
    // Reading from the pedal needs its MIDI out.
    Enable(Wah_Btn_Read_DidIro(), !thru);
    Enable(Wah_Btn_Read_Preset(), !thru);
}

void Wah_Page::Wah_Disable_Time_Change(Platform::Popup_Menu* menu)
{
    const int index = menu->List_Index();
    if (index < 0)
        return;
    Wah_Midi_Value_Display()->Set_Text(QString::number(index));
    Send_Setting(0x72, index);
    App().Wah_Basic_Settings_Array[2] = byte(index);
}

// Packs the two latch boxes and the tolerance into one byte. The low nibble is 5 for top, 10 for
// bottom or 0 for neither, and the tolerance 0..7 sits in bits 4 to 6: bottom with tolerance 3
// gives 10 + 48 = 58. While the quiet flag is set, neither the pedal nor the table is touched.
void Wah_Page::Wah_Latch_Top_Bot()
{
    if (Quiet())
        return;
    int value = 0;
    if (Checked(Wah_Auto_Enable_Top()))
        value = 5;
    if (Checked(Wah_Auto_Enable_Bot()))
        value = 10;
    Platform::Popup_Menu* tolerance = m_window.Popup("SU_Wah_latch_tolerance");
    // A missing popup counts as tolerance 0, and so does one with nothing selected, whose negative
    // index is raised to 0.
    value += 16 * (tolerance ? qBound(0, tolerance->List_Index(), 7) : 0);
    // The latch byte belongs to the Tarnwick, whichever page asks, so it carries the Tarnwick's
    // device byte even while the Sorvendix is chosen.
    Send_Setting(0x6B, value);
    App().Wah_Basic_Settings_Array[14] = byte(value);
}

void Wah_Page::Wah_Auto_Enable_Top_Action(Platform::Check_Box* box)
{
    if (box->Value()) {
        // Top and bottom exclude each other. The other box is cleared quietly, so its handler
        // returns at once from Wah_Latch_Top_Bot and the call below sends the final state in one
        // message.
        const Flag_Guard quiet(m_window.Flag_Do_not_send_Data_to_Wah, true);
        Set_Check(Wah_Auto_Enable_Bot(), false);
    }
    Wah_Latch_Top_Bot();
}

// Mirror of the top box: checking this one clears the other quietly, then the combined byte goes
// out once. Unchecking leaves the other box as it is.
void Wah_Page::Wah_Auto_Enable_Bot_Action(Platform::Check_Box* box)
{
    if (box->Value()) {
        const Flag_Guard quiet(m_window.Flag_Do_not_send_Data_to_Wah, true);
        Set_Check(Wah_Auto_Enable_Top(), false);
    }
    Wah_Latch_Top_Bot();
}

void Wah_Page::Wah_Tap_CC_Change(Platform::Popup_Menu* menu)
{
    const int index = menu->List_Index();
    if (index < 0)
        return;
    Send_Setting(0x75, index);
    App().Wah_Basic_Settings_Array[5] = byte(index);
}

void Wah_Page::Wah_Calculate_Auto_Wah_Time()
{
    const quint16 t = quint16(100 * qMax(0, Wah_Auto_Wah_Time1()->List_Index()) + qMax(0, Wah_Auto_Wah_Time2()->List_Index()));
    quint16 n = quint16(Nearest(t / 2.048));
    // A count below 20 needs a total under 40, so the hundreds popup is at 0 here. Index 40 in the
    // other popup then matches the minimum, as 40 / 2.048 rounds to 20. A nested change handler
    // therefore finds 20 and does not correct again. The beep sounds only while auto wah is in
    // use.
    if (n < 20) {
        Wah_Auto_Wah_Time2()->Set_List_Index(40);
        n = 20;
        if (Checked(Wah_Auto_Wah()))
            Platform::Beep();
    }
    App().Wah_Basic_Settings_Array[6] = byte(n / 128);
    App().Wah_Basic_Settings_Array[7] = byte(n % 128);
}

void Wah_Page::Wah_Auto_Wah_Time1_Change(Platform::Popup_Menu* menu)
{
    if (menu->List_Index() < 0)
        return;
    // The count depends on both popups, so a change of either recalculates it and sends both
    // digits. The calculation comes first because the two messages are read from the table.
    Wah_Calculate_Auto_Wah_Time();
    Send_Setting(0x76, App().Wah_Basic_Settings_Array[6]);
    Send_Setting(0x77, App().Wah_Basic_Settings_Array[7]);
}

// Both popups share one handler; it uses its argument only to see that something is selected.
void Wah_Page::Wah_Auto_Wah_Time2_Change(Platform::Popup_Menu* menu) { Wah_Auto_Wah_Time1_Change(menu); }

// Shows the basic settings table in the controls, undoing the packing of the handlers above. Run
// it with the quiet flag set when the values came from the pedal, as the bank read does.
void Wah_Page::Wah_Distribute_Basic_Settings()
{
    // The handlers below write the table back as they run: show the table as it was.
    const auto b = App().Wah_Basic_Settings_Array;
    // Reverse of Channel_Byte: bit 4 means list index 0, otherwise the low nibble plus one. A byte
    // of 0x22 selects index 3 here and the thru button below.
    Set_Index(Wah_Midi_RXCH(), (b[0] & 16) ? 0 : (b[0] & 15) + 1);
    Select(Wah_Midi_Out_or_Thru((b[0] & 32) ? 1 : 0));
    Select(m_window.Radio("Wah_Zubrak_Midi_Port", (b[0] & 64) ? 1 : 0));
    Set_Index(m_window.Popup("SU_Wah_Fade_Time"), b[1]);
    Set_Index(Wah_Disable_Time(), b[2]);
    Set_Index(m_window.Popup("SU_Wah_Mute_pre_time"), b[3]);
    Set_Index(m_window.Popup("SU_Wah_Mute_post_time"), b[4]);
    Set_Index(Wah_Tap_CC(), b[5]);
    const quint16 count = quint16(b[6] * 128 + b[7]);
    // Turns the count back into the time: 1 and 116 give 244, then 499.7, rounded to 500 and shown
    // as 5 and 0.
    const quint16 ms = quint16(Nearest(count * 2.048));
    // A time of 5100 or more does not fit the popups, so they keep what they show.
    if (ms / 100 <= 50) {
        Set_Index(Wah_Auto_Wah_Time1(), ms / 100);
        Set_Index(Wah_Auto_Wah_Time2(), ms % 100);
    }
    QString minor = QString::number(b[11]);
    // The minor number is padded to two digits: bytes 1 and 5 read "1.05", bytes 1 and 12 read
    // "1.12".
    minor = b[11] == 0 ? QStringLiteral("00") : b[11] < 10 ? QStringLiteral("0") + minor : minor;
    // Shown as the bytes stand, 0.00 before anything was read from the pedal.
    Wah_FW_Version_Display()->Set_Text(QStringLiteral("Firmware Version: %1.%2").arg(b[10]).arg(minor));
    // Bits 0 and 1 are enough to tell the latch values apart: 5 has bit 0 but not bit 1, and 10
    // has bit 1 but not bit 0.
    Set_Check(Wah_Auto_Enable_Top(), b[14] & 1);
    Set_Check(Wah_Auto_Enable_Bot(), b[14] & 2);
    Set_Index(m_window.Popup("SU_Wah_latch_tolerance"), (b[14] & 112) / 16);
}

// ---------------------------------------------------------------------------------------------
// Mode, curve and switches

void Wah_Page::Apply_Init_Position_Enabling(bool usable)
{
    // The "do not change" box wins over the mode: while it is checked, the initial position stays
    // grey even where the mode could use it.
    const bool position = usable && !Checked(Wah_VCA_Init_Position_do_not_change());
    Enable(Wah_VCA_init_Position(), position);
    Enable(Wah_Value_VCA_init(), position);
    Enable(Wah_StaticText8(), position);
}

// Brings the greying, the unit label and the readouts in line with the mode buttons and the wah
// box. It sends nothing itself and takes its state from the controls, so they must be set before
// it is called.
void Wah_Page::Apply_Mode()
{
    const bool volume = Checked(Wah_VCA_Select(1));
    const bool wah = Checked(Wah_Enable_DidIro());
    if (volume) {
        for (QWidget* c : std::initializer_list<QWidget*>{Wah_StaticText7(), Wah_StaticText4(), Wah_Canvas2(), Wah_VCA_Init_Position_do_not_change()})
            Enable(c, true);
        Apply_Init_Position_Enabling(true);
        for (QWidget* c : std::initializer_list<QWidget*>{Wah_Auto_Enable(), Wah_Rectangle_AutoDisable(), Wah_Auto_Wah(), Wah_Placard_6(),
                                                        Wah_Placard_7(), Wah_Groupbox_Wah(), Wah_GroupBox_Contour()})
            Enable(c, false);
        Wah_StaticText8()->Set_Text(QStringLiteral("dB"));
        Wah_Recalculate_Values_for_VCA();
        for (QWidget* c : std::initializer_list<QWidget*>{Wah_StaticText5(), Wah_StaticText6(), Wah_VCA_Low_Val(), Wah_Value_Lowest_Val()})
            Enable(c, true);
        Enable(Wah_Rectangle_Basic_Settings_Auto_Wah_Timer(), false);
        Enable(Wah_Auto_Wah_Curve(0), false);
        Enable(Wah_Auto_Wah_Curve(1), false);
    } else {
        // Outside volume mode the initial position is of use only while the wah is enabled, so
        // these controls follow that box.
        for (QWidget* c : std::initializer_list<QWidget*>{Wah_StaticText7(), Wah_StaticText4(), Wah_Canvas2(), Wah_VCA_Init_Position_do_not_change()})
            Enable(c, wah);
        Apply_Init_Position_Enabling(wah);
        Show_Wah_Controls();
    }
    Wah_Rewrite_Gain_Text();
}

void Wah_Page::Wah_VCA_Select_Action(Platform::Radio_Button*)
{
    Send_CC(75, Checked(Wah_VCA_Select(1)));
    Apply_Mode();
}

// The curve changes the dB readouts, which exist in volume mode only; in wah mode the label holds
// a percentage and must not be overwritten.
void Wah_Page::Wah_VCA_Curve_Select_Action(Platform::Radio_Button*)
{
    Send_CC(73, Checked(Wah_VCA_Curve_Select(1)));
    if (Checked(Wah_VCA_Select(1)))
        Wah_Recalculate_Values_for_VCA();
}

void Wah_Page::Wah_VCA_Init_Position_do_not_change_Action(Platform::Check_Box* box)
{
    Send_CC(72, box->Value());
    Enable(Wah_VCA_init_Position(), !box->Value());
    Enable(Wah_Value_VCA_init(), !box->Value());
    Enable(Wah_StaticText8(), !box->Value());
}

// Does no sending of its own: moving the slider runs Wah_VCA_init_Position_ValueChanged, which
// sends the value and updates the readout. At 0 the button does nothing.
void Wah_Page::Wah_Pos_Subtract_Action(Platform::Push_Button*)
{
    Platform::Slider* s = Wah_VCA_init_Position();
    if (s->Value() > 0)
        s->Set_Value(s->Value() - 1);
}

void Wah_Page::Wah_Pos_Add_Action(Platform::Push_Button*)
{
    Platform::Slider* s = Wah_VCA_init_Position();
    if (s->Value() < 127)
        s->Set_Value(s->Value() + 1);
}

void Wah_Page::Wah_Enable_DidIro_Action(Platform::Check_Box* box)
{
    const bool on = box->Value();
    Send_CC(76, on);
    Enable(Wah_Groupbox_Wah(), on);
    Enable(Wah_Auto_Wah(), on);
    Enable(Wah_Auto_Enable(), on);
    // Switching off greys the curve buttons in any case; switching on wakes them only if auto wah
    // is checked. The auto-disable section below follows its own box in the same way.
    if (!on || Checked(Wah_Auto_Wah())) {
        Enable(Wah_Auto_Wah_Curve(0), on);
        Enable(Wah_Auto_Wah_Curve(1), on);
    }
    if (!on || Checked(Wah_Auto_Enable()))
        Enable(Wah_Rectangle_AutoDisable(), on);
    // Volume mode needs the initial position as well, so turning the wah off there must not grey
    // it.
    const bool position = on || Checked(Wah_VCA_Select(1));
    for (QWidget* c : std::initializer_list<QWidget*>{Wah_StaticText7(), Wah_StaticText4(), Wah_Canvas2(), Wah_VCA_Init_Position_do_not_change()})
        Enable(c, position);
    Apply_Init_Position_Enabling(position);
    Wah_Rewrite_Gain_Text();
}

void Wah_Page::Wah_Auto_Wah_Action(Platform::Check_Box* box)
{
    Send_CC(89, Auto_Wah_Mode_Value());
    Enable(Wah_Rectangle_Basic_Settings_Auto_Wah_Timer(), box->Value());
    Enable(Wah_Auto_Wah_Curve(0), box->Value());
    Enable(Wah_Auto_Wah_Curve(1), box->Value());
}

void Wah_Page::Wah_Auto_Wah_Curve_Action(Platform::Radio_Button*) { Send_CC(89, Auto_Wah_Mode_Value()); }

void Wah_Page::Wah_Enable_Contour_Wah_Action(Platform::Check_Box* box)
{
    Send_CC(78, box->Value());
    Enable(Wah_GroupBox_Contour(), box->Value());
    Wah_Rewrite_Gain_Text();
}

void Wah_Page::Wah_Rewrite_Gain_Text()
{
    // The same slider is labelled as a treble boost only in wah mode with both the wah and the
    // contour off; every other state calls it output gain.
    const bool treble = Checked(Wah_VCA_Select(0)) && !Checked(Wah_Enable_DidIro()) && !Checked(Wah_Enable_Contour_Wah());
    Wah_StaticText9()->Set_Text(treble ? QStringLiteral("Treble Boost:") : QStringLiteral("Output Gain:"));
}

// Meant for volume mode: it writes dB values, also into the label that shows percent in wah mode.
// The first readout is the level at position 0, the second the level at the initial position
// slider, both with the chosen curve.
void Wah_Page::Wah_Recalculate_Values_for_VCA()
{
    const bool log = Checked(Wah_VCA_Curve_Select(1));
    const int lowest = Wah_VCA_Low_Val()->Value();
    Wah_Value_Lowest_Val()->Set_Text(VCA_Level_Text(lowest, 0, log));
    Wah_Value_VCA_init()->Set_Text(VCA_Level_Text(lowest, Wah_VCA_init_Position()->Value(), log));
}

// ---------------------------------------------------------------------------------------------
// Sliders

void Wah_Page::Slider_Changed(Platform::Slider* slider)
{
    // A user's move replaces a byte the slider could not show.
    if (!Loading())
        m_kept.remove(slider->Name());
    // The display shows the raw slider value, while each slider's own readout shows the converted
    // one.
    const int p = slider->Value();
    Wah_Midi_Value_Display()->Set_Text(QString::number(p));
}

void Wah_Page::Wah_VCA_Low_Val_ValueChanged(Platform::Slider* s)
{
    Slider_Changed(s);
    // Auto_Wah_Mode_Value decides what goes out: the slider's value in volume mode, the auto wah
    // state otherwise. A move of this slider in wah mode cannot overwrite the auto wah with a
    // level.
    Send_CC(89, Auto_Wah_Mode_Value());
    if (Checked(Wah_VCA_Select(1)))
        Wah_Recalculate_Values_for_VCA();
}

void Wah_Page::Wah_VCA_init_Position_ValueChanged(Platform::Slider* s)
{
    Slider_Changed(s);
    Send_CC(7, s->Value());
    Send_CC(95, Wah_OutputGain()->Value());
    // One label, two units: percent of the travel in wah mode, dB recalculated from curve and
    // lowest level in volume mode.
    if (Checked(Wah_VCA_Select(0)))
        Wah_Value_VCA_init()->Set_Text(Percent_Text(s->Value()));
    else
        Wah_Recalculate_Values_for_VCA();
}

// Common path of the plain sound sliders. The caller supplies the converted text, and the readout
// is set even when the quiet flag holds the message back, so a preset being loaded updates its
// labels.
void Wah_Page::Sound_Slider_Changed(Platform::Slider* slider, quint8 controller, Platform::Label* readout, const QString& text)
{
    Slider_Changed(slider);
    Send_CC(controller, slider->Value());
    readout->Set_Text(text);
}

void Wah_Page::Wah_OutputGain_ValueChanged(Platform::Slider* s)
{
    Sound_Slider_Changed(s, 95, Wah_Value_OutputGain(), Output_Gain_Text(s->Value()));
}

void Wah_Page::Wah_Gain_ValueChanged(Platform::Slider* s)
{
    Sound_Slider_Changed(s, 90, Wah_Value_Gain(), Gain_Text(s->Value()));
}

void Wah_Page::Wah_Q_ValueChanged(Platform::Slider* s)
{
    Sound_Slider_Changed(s, 91, Wah_Value_Q(), Q_Text(s->Value()));
}

void Wah_Page::Wah_CoilRating_ValueChanged(Platform::Slider* s)
{
    Sound_Slider_Changed(s, 92, Wah_Value_ColiRating(), QString::number(s->Value()));
}

void Wah_Page::Wah_Frequency_ValueChanged(Platform::Slider* s)
{
    Sound_Slider_Changed(s, 93, Wah_Value_Frequency(), Frequency_Text(s->Value()));
}

void Wah_Page::Wah_Contour_ValueChanged(Platform::Slider* s)
{
    Sound_Slider_Changed(s, 94, Wah_Value_Contour(), Contour_Text(s->Value()));
}

// ---------------------------------------------------------------------------------------------
// MIDI value display

void Wah_Page::Value_Enter(Platform::Slider* slider)
{
    Wah_StaticText_Midi_Value()->show();
    Wah_Midi_Value_Display()->show();
    Wah_Midi_Value_Display()->Set_Text(QString::number(slider->Value()));
}

void Wah_Page::Value_Exit()
{
    // With this setting checked, the raw value display stays visible after the mouse leaves the
    // label.
    if (Checked(m_window.Check("SU_Show_Wah_Midi_Value_Display")))
        return;
    Wah_StaticText_Midi_Value()->hide();
    Wah_Midi_Value_Display()->hide();
}

void Wah_Page::Wah_Value_Lowest_Val_MouseEnter(Platform::Label*) { Value_Enter(Wah_VCA_Low_Val()); }
void Wah_Page::Wah_Value_Lowest_Val_MouseExit(Platform::Label*) { Value_Exit(); }
void Wah_Page::Wah_Value_VCA_init_MouseEnter(Platform::Label*) { Value_Enter(Wah_VCA_init_Position()); }
void Wah_Page::Wah_Value_VCA_init_MouseExit(Platform::Label*) { Value_Exit(); }
void Wah_Page::Wah_Value_OutputGain_MouseEnter(Platform::Label*) { Value_Enter(Wah_OutputGain()); }
void Wah_Page::Wah_Value_OutputGain_MouseExit(Platform::Label*) { Value_Exit(); }
void Wah_Page::Wah_Value_Gain_MouseEnter(Platform::Label*) { Value_Enter(Wah_Gain()); }
void Wah_Page::Wah_Value_Gain_MouseExit(Platform::Label*) { Value_Exit(); }
void Wah_Page::Wah_Value_Q_MouseEnter(Platform::Label*) { Value_Enter(Wah_Q()); }
void Wah_Page::Wah_Value_Q_MouseExit(Platform::Label*) { Value_Exit(); }
void Wah_Page::Wah_Value_ColiRating_MouseEnter(Platform::Label*) { Value_Enter(Wah_CoilRating()); }
void Wah_Page::Wah_Value_ColiRating_MouseExit(Platform::Label*) { Value_Exit(); }
void Wah_Page::Wah_Value_Frequency_MouseEnter(Platform::Label*) { Value_Enter(Wah_Frequency()); }
void Wah_Page::Wah_Value_Frequency_MouseExit(Platform::Label*) { Value_Exit(); }
void Wah_Page::Wah_Value_Contour_MouseEnter(Platform::Label*) { Value_Enter(Wah_Contour()); }
void Wah_Page::Wah_Value_Contour_MouseExit(Platform::Label*) { Value_Exit(); }

// ---------------------------------------------------------------------------------------------
// Store and show

void Wah_Page::Wah_Store_Preset(int preset)
{
    // A preset outside the bank or without a record is ignored, so callers get no sign that
    // nothing was stored.
    if (preset < 0 || preset >= App().Wah_Presets_Array.size() || !App().Wah_Presets_Array[preset])
        return;
    Wah_Preset& p = *App().Wah_Presets_Array[preset];
    // A byte that the slider could not show takes precedence over the slider's position. If a
    // record held 200 and the slider ends at 127, storing writes 200 again unless the user moved
    // that slider in the meantime.
    auto value = [this](Platform::Slider* s) { return byte(m_kept.value(s->Name(), byte(s->Value() & 0xFF))); };
    p.VCA_init_Position = value(Wah_VCA_init_Position());
    p.Do_not_Change = Checked(Wah_VCA_Init_Position_do_not_change());
    p.VCA_Low_Value = value(Wah_VCA_Low_Val());
    // The mode is stored as 0, 1 or 2, always from the auto wah controls. The lowest level has a
    // field of its own, although both share controller 89 when sent.
    p.Auto_Wah_Mode = byte(Checked(Wah_Auto_Wah()) ? (Checked(Wah_Auto_Wah_Curve(1)) ? 2 : 1) : 0);
    p.Curve_Select = Checked(Wah_VCA_Curve_Select(1));
    p.Wah_Gain = value(Wah_Gain());
    p.Bypass = Checked(Wah_Bypass(1));
    p.Wah_Q = value(Wah_Q());
    p.Wah_or_VCA = Checked(Wah_VCA_Select(1));
    p.Wah_Coli_Rating = value(Wah_CoilRating());
    p.Enable_Wah = Checked(Wah_Enable_DidIro());
    p.Wah_Frequency = value(Wah_Frequency());
    p.Contour_Frequency = value(Wah_Contour());
    p.Enable_Contour = Checked(Wah_Enable_Contour_Wah());
    p.Output_Gain = value(Wah_OutputGain());
    p.Auto_Enable = Checked(Wah_Auto_Enable());
}

// Fills the page from the bank record. Setting a control can run its handler, and Send_CC asks
// only the quiet flag, not whether a preset is being loaded, so the caller decides whether these
// values also reach the pedal.
void Wah_Page::Wah_Rewrite_Preset(int preset)
{
    if (preset < 0 || preset >= App().Wah_Presets_Array.size() || !App().Wah_Presets_Array[preset])
        return;
    // The fill works from a copy, so nothing that runs while the controls change can alter the
    // values halfway through.
    const Wah_Preset p = *App().Wah_Presets_Array[preset];
    m_shown_preset = preset;
    // Bytes kept for the previous preset must go first, or the next store would write them into
    // this one.
    m_kept.clear();
    auto set = [this](Platform::Slider* s, int v) {
        if (v > s->maximum())
            m_kept.insert(s->Name(), byte(v));  // shown at the slider's end, kept for the store
        s->Set_Value(v);
    };
    // Has to live until the end of the fill: Slider_Changed forgets the kept byte of a slider
    // unless the page is loading, and would drop the one that set() has just noted.
    const auto fill = Fill();
    set(Wah_VCA_init_Position(), p.VCA_init_Position);
    Set_Check(Wah_VCA_Init_Position_do_not_change(), p.Do_not_Change);
    Select(Wah_VCA_Curve_Select(p.Curve_Select ? 1 : 0));
    set(Wah_CoilRating(), p.Wah_Coli_Rating);
    // The wah and contour boxes are set before the mode button further down, since Apply_Mode
    // reads them to decide what is enabled.
    Set_Check(Wah_Enable_DidIro(), p.Enable_Wah);
    set(Wah_Frequency(), p.Wah_Frequency);
    set(Wah_Contour(), p.Contour_Frequency);
    Set_Check(Wah_Enable_Contour_Wah(), p.Enable_Contour);
    set(Wah_OutputGain(), p.Output_Gain);
    Set_Check(Wah_Auto_Enable(), p.Auto_Enable);
    set(Wah_Q(), p.Wah_Q);
    Select(Wah_VCA_Select(p.Wah_or_VCA ? 1 : 0));
    set(Wah_Gain(), p.Wah_Gain);
    // Comes after the boxes and the mode button, because leaving bypass enables the sections
    // according to their state.
    Select(Wah_Bypass(p.Bypass ? 1 : 0));
    // A record uses either the lowest level or the auto wah, depending on its mode. In wah mode
    // the level slider is shown at 0 whatever the record holds.
    if (p.Wah_or_VCA) {
        set(Wah_VCA_Low_Val(), p.VCA_Low_Value);
    } else {
        set(Wah_VCA_Low_Val(), 0);
        m_kept.remove(Wah_VCA_Low_Val()->Name());
        Set_Check(Wah_Auto_Wah(), p.Auto_Wah_Mode > 0);
        // Mode 2 picks the second curve; modes 0 and 1 show the first.
        Select(Wah_Auto_Wah_Curve(p.Auto_Wah_Mode == 2 ? 1 : 0));
    }
}

// ---------------------------------------------------------------------------------------------
// Model selector (above both pedal pages)

void Wah_Page::Wah_Effects_Model_Selector_Change(Platform::Popup_Menu* control)
{
    const int row = control->List_Index();
    // Anything but the two models is ignored, including -1 for no selection, so the window is
    // never asked to switch to a model that does not exist.
    if (row == 0 || row == 1)
        m_window.Wah_Effects_Model_Selector_Change(row);
}

// ---------------------------------------------------------------------------------------------
// The page's share of the window's refresh and tab change

void Wah_Page::Distribute_Settings()
{
    // Any model code but 0 is the Sorvendix; the selector's handling keeps the stored code.
    // The pedal strip follows the stored model also when the selector already shows it.
    m_window.Wah_Effects_Model_Selector_Change(App().Basic_Settings_Array[59] == 0 ? 0 : 1);
}

void Wah_Page::Tab_Changed(const Tab_Change& change)
{
    // Acts only on entering the Super User tab with row 0, the Tarnwick, chosen in the model
    // selector.
    if (change.entered != Window_Main_Class::Super_User_Tab || m_window.Wah_Model_Row() != 0)
        return;
    // The position slider is given 0 in wah mode and 127 in volume mode. If the button is missing,
    // the volume value is used.
    const Platform::Radio_Button* wah = Wah_VCA_Select(0);
    Pedals::Play_Service_Positions(m_window.Flag_Do_not_send_Data_to_Wah, m_window.Flag_Preset_Loading,
                                   Wah_Midi_Value_Display(),
                                   {{Wah_VCA_init_Position(), wah && wah->Value() ? 0 : 127}});
}
