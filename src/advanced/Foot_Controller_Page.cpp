/*
 * Shows one foot controller or display record at a time and carries the user's edits back into it.
 * Choosing a list row first stores the page in the record shown so far, then fills the controls
 * from the new record, arranges them for its model and operating mode, and reads the page once as
 * a baseline. Storing reads the page again and merges the fields that differ from that baseline,
 * so values the page cannot show survive. Edits stay in memory until FC_Store_Settings sends the
 * record through the serial port. A baseline taken before the arranging would turn the page's own
 * adjustments into edits.
 */
#include "advanced/Foot_Controller_Page.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/Flag_Guard.h"
#include "app/Timers.h"
#include "dialogs/Dialog_Openers.h"
#include "common_windows/Status_Windows.h"
#include "common_windows/Window_StringInputDialog.h"
#include "link/Firmware.h"
#include "link/ZubrakSerialPort.h"
#include "model/SyncHooks.h"
#include "platform/Dialogs.h"
#include "platform/Keyboard.h"
#include "platform/ListBox.h"
#include "platform/Window_Place.h"

#include <QPainter>
#include <QPointer>

using FC_Record::Unit_Type;

namespace {

// Label colours standing for usable and not usable. Color() changes the text colour alone and
// leaves the label's enabled state as it is.
const QColor Grey(102, 102, 102);
const QColor Black(0, 0, 0);

// Rows of the pedal menus that are separators, and the first of the switch functions.
constexpr int Separator_Row_1 = 120;
// This row gets the fine error suppression list of 1 to 8 in Pedal_Change, and it is the last row
// that leaves that list enabled. The other rows get the coarse list 2, 4, 6, 8.
constexpr int High_Resolution_Row = 122;
constexpr int Separator_Row_2 = 123;

// An empty or non-numeric text gives 0, as does a missing field, so a caller that has to tell
// "empty" from "0" must look at the text itself.
int Number(const Platform::Text_Field* field) { return field ? field->Text().toInt() : 0; }

// The small helpers from here on accept a null control and then do nothing, so the result of a
// control lookup can be passed in directly, also in long loops over numbered controls.
void Show(QWidget* w, bool on)
{
    if (w)
        w->setVisible(on);
}
void Enable(QWidget* w, bool on)
{
    if (w)
        w->setEnabled(on);
}
void Color(Platform::Label* label, bool black)
{
    if (label)
        label->Set_Text_Color(black ? Black : Grey);
}
// A missing box or radio button reads as off. Read_Page depends on this: the baseline and the
// later reading get the same value, so a control that does not exist cannot produce an edit.
bool Checked(const Platform::Check_Box* box) { return box && box->Value(); }
bool Selected(const Platform::Radio_Button* radio) { return radio && radio->Value(); }
void Select(Platform::Radio_Button* radio, bool on)
{
    if (radio)
        radio->Set_Value(on);
}
void Tick(Platform::Check_Box* box, bool on)
{
    if (box)
        box->Set_Value(on);
}
void Set_Text(Platform::Text_Field* field, const QString& text)
{
    if (field)
        field->Set_Text(text);
}
void Caption(Platform::Bevel_Button* button, const QString& text)
{
    if (button)
        button->Set_Caption(text);
}

// Titles for FC_Text_9 on the V66 page: modes 0 and 2 use the first, the other modes the second.
const QString Programs_Text = QStringLiteral("Highest Switch that Sends \"Programs\":");
const QString On_Off_Text = QStringLiteral("Highest Switch that Sends \"On/Off\":");

// The fields of a record, for the field-wise merge of a store (byte 13 merges as a whole, below).
#define FC_RECORD_FIELDS(X)                                                                          \
    X(MIDI_Channel) X(Receive_Omni) X(Operating_Mode) X(Tap_Switch) X(Tallowen_Switch) X(Clock_Mode)   \
    X(Blink_Off_Time) X(Display_Delay) X(Reset_At_Power_Up) X(Scroll_Enabled) X(Tuner_Enabled)          \
    X(Song_Select_Recalls_Sound) X(Leading_Zero) X(Numbering_From_1) X(Tap_Enabled) X(Tallowen_Enabled) \
    X(Highest_Number) X(First_Bank_Number) X(Bank_Select_CC32) X(Brightness) X(Vertical)                \
    X(Default_Program) X(Default_Program_Enabled) X(Pedal_1_Function) X(Pedal_2_Function)               \
    X(Pedal_1_Error_Suppression) X(Pedal_2_Error_Suppression) X(Clock_Hours) X(Clock_Minutes)           \
    X(Clock_Seconds) X(Pedal_1_Channel) X(Pedal_2_Channel) X(Tuner_Switch) X(Show_Switch_8)

// A field the user changed since the record was shown takes the page's value; every other field
// keeps the record's.
FC_Record::Fields Merge(const FC_Record::Fields& record, const FC_Record::Fields& baseline,
                        const FC_Record::Fields& page)
{
    // Starts from the record, so what the page cannot show is kept. For instance an hour byte of
    // 30 is shown as an empty field, which reads as 0 in the baseline and again in the page; the
    // two agree and the record's hour stays.
    FC_Record::Fields out = record;
// Runs once for each name in FC_RECORD_FIELDS. A field added to the record has to be added to that
// list too, or edits of it on the page are dropped here without notice.
#define FC_MERGE_FIELD(f) if (page.f != baseline.f) out.f = page.f;
    FC_RECORD_FIELDS(FC_MERGE_FIELD)
#undef FC_MERGE_FIELD
    // "Use CC No:" and its controller are one byte: once either changed, the byte takes both as
    // shown, so ticking the box never switches on a controller the pop-up has no row for (the 127
    // of a record's 255).
    if (page.Remote_Switch_CC != baseline.Remote_Switch_CC || page.Remote_Switches_Off != baseline.Remote_Switches_Off) {
        out.Remote_Switch_CC = page.Remote_Switch_CC;
        out.Remote_Switches_Off = page.Remote_Switches_Off;
    }
    return out;
}

} // namespace

Foot_Controller_Page::Foot_Controller_Page(Window_Main_Class& window)
    : Window_Page(window.Controls(), window.Flag_Preset_Loading), m_window(window)
{
}

QStringList Foot_Controller_Page::Layout_Files()
{
    return {QStringLiteral(":/layouts/advanced_foot_controller.json"), QStringLiteral(":/layouts/advanced_fc_clock.json")};
}

// The list's change, row comparison and background handlers are in this table as well.
// FC_Update_Footcontroller_Info sorts the list and selects a row through the list control and
// leaves the ordering and the showing to these handlers.
Platform::Handler_Table Foot_Controller_Page::Handlers()
{
    return {
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Btn_Update_Footctrlr_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Btn_WriteToDisplay_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Tallowen_Enable_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_ListBox_Footctrlr_Available_Devices_Change),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_ListBox_Footctrlr_Available_Devices_CompareRows),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_ListBox_Footctrlr_Available_Devices_CellBackgroundPaint),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Btn_Get_Footctrlr_Info_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Btn_Rename_Footctrlr_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Btn_Use_Default_Settings_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Operating_Mode_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Tap_Enable_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_HW_Settings_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_HW_Settings_MouseDown),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_AD_1_CC_No_Change),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_AD_1_CC_No_GotFocus),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_AD_2_CC_No_Change),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_AD_2_CC_No_GotFocus),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Default_Prog_No_GotFocus),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Default_Prog_No_LostFocus),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Default_Prog_No_TextChange),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Enable_Default_Prog_Feature_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Max_Prog_No_GotFocus),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Max_Prog_No_TextChange),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Max_Prog_No_LostFocus),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_First_Bank_No_GotFocus),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_First_Bank_No_TextChange),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_First_Bank_No_LostFocus),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Bank_Select_CC_No_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Show_0_127_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Btn_Footctrlr_FwUpgrade_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Tuner_Enable_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Remote_Switches_CC_No_Change),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Remote_Switches_CC_No_GotFocus),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Enable_Song_Sel_Preset_Change_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Enable_Use_CC_Switch_Buttons_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Show_leading_0_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Display_Delay_ValueChanged),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Display_Brightnes_ValueChanged),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Timer_HH_GotFocus),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Timer_HH_TextChange),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Timer_MM_GotFocus),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Timer_MM_TextChange),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Timer_SS_GotFocus),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Timer_SS_TextChange),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Timer_Mode_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Btn_Set_Timer_Action),
        PLATFORM_HANDLER(Foot_Controller_Page, FC_Btn_StartStop_Timer_Action),
    };
}

// Installs the callbacks through which the clock, the display text dialog, the firmware code and
// the synchronisation reach this page. They go into shared hook objects that outlast this call, so
// each callback has to cope with a window that is gone.
void Foot_Controller_Page::Register_Hooks()
{
    // The layout records carry no tick marks; the two display sliders show them.
    for (Platform::Slider* slider : {FC_Display_Delay(), FC_Display_Brightnes()})
        if (slider)
            slider->setTickPosition(QSlider::TicksBelow);
    // The lambdas capture this guarded pointer and a plain page pointer. The guarded one turns
    // null when the window is destroyed, and the plain one is used only after that test, so the
    // page must live as long as its window.
    QPointer<Window_Main_Class> self(&m_window);
    Foot_Controller_Page* page = this;
    auto& clock = Watch_Clock_Hook();
    clock.Seconds_Text = [self, page] { return self && page->FC_Timer_SS() ? page->FC_Timer_SS()->Text() : QString(); };
    clock.Set_Hours = [self, page](const QString& t) { if (self) page->Show_Computer_Time(0, t); };
    clock.Set_Minutes = [self, page](const QString& t) { if (self) page->Show_Computer_Time(1, t); };
    clock.Set_Seconds = [self, page](const QString& t) { if (self) page->Show_Computer_Time(2, t); };

    // The address comes from the record of the row selected at the moment of the call, not from a
    // value kept earlier. Without a window or without a record behind the row there is no target.
    Dialogs::Display_Target_Hook() = [self, page]() -> std::optional<quint8> {
        if (!self)
            return std::nullopt;
        auto* list = page->FC_ListBox_Footctrlr_Available_Devices();
        const Ref<NodeInfo> node = page->FC_GetNodeInfoFromListIndex(list ? list->List_Index() : -1);
        if (!node)
            return std::nullopt;
        return FC_Record::Display_Address(node->FC_Settings_Array);
    };

    auto& fw = Firmware::Hooks();
    fw.FC_Get_Foot_Controller_Info = [self, page] { if (self) page->FC_Get_Foot_Controller_Info(); };
    fw.FC_Update_Footcontroller_Info = [self, page] { if (self) page->FC_Update_Footcontroller_Info(); };
    // Changes the remembered row without touching the list's selection. Setting it to -1 means
    // that no record counts as shown, so the next store step finds no record and leaves the page's
    // values alone.
    fw.Set_Last_Selected_Ftctrlr_Entry = [self](qint64 row) { if (self) self->m_i_last_selected_ftctrlr_listbox_entry = row; };

    auto& sync = Sync::Hooks().Advanced;
    // With the window gone the answer is -1, the same value that stands for "no row" elsewhere on
    // this page.
    sync.FC_Listbox_Entry = [self]() -> qint64 { return self ? self->m_i_last_selected_ftctrlr_listbox_entry : -1; };
    sync.Set_FC_Listbox_Entry = [self](qint64 row) { if (self) self->m_i_last_selected_ftctrlr_listbox_entry = row; };
    sync.FC_Update_Footcontroller_Info = [self, page] { if (self) page->FC_Update_Footcontroller_Info(); };
    sync.FC_Listbox_Change = [self, page] { if (self) page->FC_Listbox_Change(); };
}

// Writes one part of the running time to the page: 0 is hours, 1 minutes, 2 seconds. The part
// indexes both arrays without a check, so it has to lie within 0 to 2.
void Foot_Controller_Page::Show_Computer_Time(int part, const QString& text)
{
    Platform::Text_Field* fields[3] = {FC_Timer_HH(), FC_Timer_MM(), FC_Timer_SS()};
    Set_Text(fields[part], text);
    // The computer's clock is no edit of the shown record: browsing away keeps its start time.
    const byte v = byte(Number(fields[part]));
    // Moves the baseline along with the field. When the hour goes from 10 to 11, page and baseline
    // both hold 11, and Merge sees no edit. FC_Store_Settings undoes this on purpose when the
    // shown time is to be sent.
    byte* held[3] = {&m_baseline.Clock_Hours, &m_baseline.Clock_Minutes, &m_baseline.Clock_Seconds};
    *held[part] = v;
}

// The type of the record last put on the page, written by Distribute_FootControllerSettings. It
// does not follow the list selection by itself, so handlers running before a new record is
// distributed still see the previous type.
Unit_Type Foot_Controller_Page::Unit() const { return static_cast<Unit_Type>(m_window.FC_selected_unit_type); }

int Foot_Controller_Page::Selected_Mode() const
{
    // Mode 0 is the answer when no button is selected. The loop runs to the end, so the highest
    // selected index would win if more than one were on.
    int m = 0;
    for (int i = 0; i < 8; ++i)
        if (Selected(FC_Operating_Mode(i)))
            m = i;
    return m;
}

bool Foot_Controller_Page::Mode(int index) const { return Selected(FC_Operating_Mode(index)); }

int Foot_Controller_Page::Selected_Row() const
{
    auto* list = FC_ListBox_Footctrlr_Available_Devices();
    // -1 stands both for no selection and for a missing list; callers test for a negative row.
    return list ? list->List_Index() : -1;
}

// =====================================================================================================
// Device list

QString Foot_Controller_Page::FC_MakeFtctrlrListBoxStr(const NodeInfo& node) const
{
    return App().FC_GetDeviceStr(node) + QStringLiteral(" (") + FC_Record::Model_Word(node.m_i_product_code)
           + QStringLiteral(") ");
}

// Translates a list row into its record through the tag in the row's first cell. Sorting moves
// rows about, so a row number says nothing about the slot in the node table; the tag does. Null
// comes back for a bad row, an unreadable tag or a slot that does not exist.
Ref<NodeInfo> Foot_Controller_Page::FC_GetNodeInfoFromListIndex(qint64 index) const
{
    auto* list = FC_ListBox_Footctrlr_Available_Devices();
    if (!list || index < 0 || index >= list->List_Count())
        return nullptr;
    bool ok = false;
    const qint64 tag = list->Cell_Tag(int(index), 0).toLongLong(&ok);
    if (!ok)
        return nullptr;
    KelmiranApp& app = App();
    if (tag >= 0) {
        // The node table can have become shorter since the rows were built, so the tag is checked
        // against its present size before it is used as an index.
        if (!app.ComPort || tag >= app.ComPort->m_i_node_info.size())
            return nullptr;
        return app.ComPort->m_i_node_info[int(tag)];
    }
    // Negative tags name the default records: -1 is entry 0 and -5 is entry 4. The offset of one
    // is needed because tag 0 already belongs to the first bus slot.
    if (tag >= -5 && -tag - 1 < app.FC_default_settings_Array.size())
        return app.FC_default_settings_Array[int(-tag - 1)];
    return nullptr;
}

// Rebuilds the list from the five default rows and the foot controllers and displays found on the
// bus. The steps depend on their order: store the page while the old rows still lead to records,
// note the selection, forget the shown row, then empty, fill, sort and select.
void Foot_Controller_Page::FC_Update_Footcontroller_Info()
{
    auto* list = FC_ListBox_Footctrlr_Available_Devices();
    if (!list)
        return;
    if (const Ref<NodeInfo> shown = FC_GetNodeInfoFromListIndex(m_window.m_i_last_selected_ftctrlr_listbox_entry))
        Collect_FootControllerSettings(shown);
    // No selection becomes 255, which lies past the end of a list of ordinary length and so leads
    // to the fallback row chosen at the end.
    const int remembered = list->List_Index() < 0 ? 255 : (list->List_Index() & 0xFF);
    m_window.m_i_last_selected_ftctrlr_listbox_entry = -1;
    // No row is shown now, so the list's change while it empties stores and shows nothing.
    list->Delete_All_Rows();
    static const char* const Default_Rows[5] = {"Default Settings V62", "Default Settings V64", "Default Settings V66",
                                                "Default Settings V68", "Default Settings Display"};
    for (int i = 0; i < 5; ++i) {
        list->Add_Row(QString::fromLatin1(Default_Rows[i]));
        // Tags run from -1 to -5 in the order of the names above, which therefore has to match the
        // order of FC_default_settings_Array.
        list->Set_Cell_Tag(list->List_Count() - 1, 0, qint64(-1 - i));
    }
    if (ZubrakSerialPort* port = App().ComPort) {
        // The smaller of the two counts is the limit: the reported number of nodes may be 0 after
        // a failed query while the table still has entries, and the table may hold fewer entries
        // than reported.
        const qint64 n = std::min<qint64>(port->m_i_total_num_nodes, port->m_i_node_info.size());
        for (int s = 0; s < n; ++s) {
            const Ref<NodeInfo>& node = port->m_i_node_info[s];
            if (node && node->m_b_is_footcontroller) {
                list->Add_Row(FC_MakeFtctrlrListBoxStr(*node));
                // The tag is the slot in the node table, not the row just added, because the sort
                // below moves the row.
                list->Set_Cell_Tag(list->List_Count() - 1, 0, qint64(s));
            }
        }
    }
    list->Set_Column_Sort_Direction(0, 1);
    list->Set_Sorted_Column(0);
    list->Sort();
    const int rows = list->List_Count();
    // The old row number is selected again if it still exists. Otherwise a list with defaults
    // alone gets row 3, and a longer one row 5, the first device, since the five default rows sort
    // to the top. The selection also triggers the change handler that shows the record.
    list->Set_List_Index(remembered < rows ? remembered : rows == 5 ? 3 : 5);
}

// Puts default records before devices, orders both groups by product code, and separates devices
// of one model by their unique id, so that two units of the same kind keep a fixed order between
// refreshes.
bool Foot_Controller_Page::FC_ListBox_Footctrlr_Available_Devices_CompareRows(Platform::List_Box*,
                                                                             Platform::Event_Args& args)
{
    const Ref<NodeInfo> a = FC_GetNodeInfoFromListIndex(args.row);
    const Ref<NodeInfo> b = FC_GetNodeInfoFromListIndex(args.row2);
    args.result = 0;
    // Rows without a record count as equal to everything; the result was set to 0 beforehand for
    // this case.
    if (!a || !b)
        return true;
    // Compares instead of subtracting, because the values are unsigned: 2 - 5 would wrap to a huge
    // positive number and sort the wrong way round.
    auto order = [](quint32 x, quint32 y) { return x < y ? -1 : x > y ? 1 : 0; };
    if (a->m_b_is_default_setting != b->m_b_is_default_setting)
        args.result = a->m_b_is_default_setting ? -1 : 1;
    else if (a->m_b_is_default_setting)
        args.result = order(a->m_i_product_code, b->m_i_product_code);
    else {
        args.result = order(a->m_i_product_code, b->m_i_product_code);
        if (args.result == 0)
            args.result = order(a->m_i_unique_id, b->m_i_unique_id);
    }
    return true;
}

bool Foot_Controller_Page::FC_ListBox_Footctrlr_Available_Devices_CellBackgroundPaint(Platform::List_Box*,
                                                                                     Platform::Event_Args& args)
{
    // Shades every second row, beginning with row 0. The test for a negative row is needed since
    // -2 % 2 is 0 as well.
    if (args.painter && args.row >= 0 && args.row % 2 == 0)
        args.painter->fillRect(args.area, QColor(0xF0, 0xF0, 0xF0));
    return false;
}

void Foot_Controller_Page::FC_ListBox_Footctrlr_Available_Devices_Change(Platform::List_Box*)
{
    // A field being edited runs its lost-focus check before the page is stored.
    Platform::Clear_Focus(&m_window);
    // The store-and-show step is a method of its own so that the synchronisation hook and the
    // switch 8 box can run it without taking the focus away.
    FC_Listbox_Change();
}

// Moves the page from one record to the next. It can also run with the selection unchanged; then
// the page is stored in its record and the same record is shown afresh.
void Foot_Controller_Page::FC_Listbox_Change()
{
    auto* list = FC_ListBox_Footctrlr_Available_Devices();
    if (!list)
        return;
    // The remembered row still points at the old record here. This has to come before the row is
    // updated below, or the page would be offered to the newly selected record.
    if (const Ref<NodeInfo> shown = FC_GetNodeInfoFromListIndex(m_window.m_i_last_selected_ftctrlr_listbox_entry))
        Collect_FootControllerSettings(shown);
    if (list->List_Index() >= 0) {
        m_window.m_i_last_selected_ftctrlr_listbox_entry = list->List_Index();
    } else {
        // The list lost its selection. If the remembered row still exists it is selected again,
        // and the page stays with the record it shows.
        const qint64 back = m_window.m_i_last_selected_ftctrlr_listbox_entry;
        if (back >= 0 && back < list->List_Count()) {
            // The selection's own change handler shows the row.
            list->Set_List_Index(int(back));
            return;
        }
    }
    const Ref<NodeInfo> node = FC_GetNodeInfoFromListIndex(m_window.m_i_last_selected_ftctrlr_listbox_entry);
    if (!node)
        return;
    // Filling comes first and the mode view second, because the view decides what to enable and
    // show by reading the radio buttons and boxes just filled.
    Distribute_FootControllerSettings(node);
    Show_Mode_View_Of_Shown_Record();
}

// Asks the bus for its nodes and fills the port's node table. The list is not touched; the caller
// has to run FC_Update_Footcontroller_Info afterwards to see the result.
void Foot_Controller_Page::FC_Get_Foot_Controller_Info()
{
    KelmiranApp& app = App();
    ZubrakSerialPort* port = app.ComPort;
    if (!port)
        return;
    // One transfer: a unit lost while the nodes are asked is told once, without a port search.
    const ZubrakSerialPort::Transfer transfer(port);
    // An open connection is used as it is, and opening is tried only without one. If that fails
    // the node count is set to 0 below, so the next list rebuild shows the default rows alone
    // instead of devices from an earlier query.
    const bool ready = port->IsConnected() || app.Zubrak_Open_Communication();
    if (ready)
        port->GetFootcontrollerInfo();
    else
        port->m_i_total_num_nodes = 0;
    // The unit counts itself among the nodes: below 2 no controller or display answered. After a
    // failure the list says nothing about the bus.
    if (ready && !transfer.Failed() && !m_window.Flag_FC_Refresh_List_Auto && port->m_i_total_num_nodes < 2)
        Platform::MsgBox(QStringLiteral("No Foot Controller found"));
}

void Foot_Controller_Page::FC_Btn_Get_Footctrlr_Info_Action(Platform::Bevel_Button*)
{
    // While this flag is raised, Collect_FootControllerSettings refuses to store and the "No Foot
    // Controller found" message is held back. Edits on the page that were not stored before the
    // refresh are therefore given up in favour of what the devices report.
    const Flag_Guard refresh(m_window.Flag_FC_Refresh_List_Auto);
    FC_Get_Foot_Controller_Info();
    // The query has refilled the node slots, so the old row may lead to a different device. With
    // -1 the rebuild has no record to store the page in.
    m_window.m_i_last_selected_ftctrlr_listbox_entry = -1;
    FC_Update_Footcontroller_Info();
}

// Changes the name in the record held in memory and in the list text. The device learns of it when
// the record is next sent. Default rows have negative tags and cannot be renamed.
void Foot_Controller_Page::FC_Btn_Rename_Footctrlr_Action(Platform::Bevel_Button*)
{
    auto* list = FC_ListBox_Footctrlr_Available_Devices();
    const int row = Selected_Row();
    if (!list || row < 0)
        return;
    const qint64 tag = list->Cell_Tag(row, 0).toLongLong();
    ZubrakSerialPort* port = App().ComPort;
    if (tag < 0 || !port || tag >= port->m_i_node_info.size())
        return;
    const Ref<NodeInfo> node = port->m_i_node_info[int(tag)];
    if (!node)
        return;
    Window_StringInputDialog dialog;
    dialog.input_text = App().FC_GetDeviceStr(*node);
    // Lets the user type characters above code 127; the check after the dialog then accepts codes
    // up to 255, which fit one byte.
    dialog.Limit_to_ASC_7bit = false;
    dialog.ShowModal();
    if (!dialog.result)
        return;
    // The device keeps one byte per character: a character beyond that would come back as another.
    if (!FC_Record::Set_Device_Name(node->FC_Settings_Array, dialog.input_text)) {
        Platform::MsgBox(QStringLiteral("The name cannot be stored in the device: use at most 16 characters, "
                                        "each with a code up to 255."));
        return;
    }
    // Replacing the text is enough and no new sort is needed: rows are ordered by product code and
    // unique id, not by name.
    list->Set_Cell(row, 0, FC_MakeFtctrlrListBoxStr(*node));
}

// Overwrites the settings of the selected device's record with the defaults of its model and shows
// the result. Edits pending on the page are not collected first, so they are lost, and nothing is
// sent until the user updates the device.
void Foot_Controller_Page::FC_Btn_Use_Default_Settings_Action(Platform::Bevel_Button*)
{
    auto* list = FC_ListBox_Footctrlr_Available_Devices();
    const int row = Selected_Row();
    if (!list || row < 0)
        return;
    const qint64 tag = list->Cell_Tag(row, 0).toLongLong();
    KelmiranApp& app = App();
    if (tag < 0 || !app.ComPort || tag >= app.ComPort->m_i_node_info.size())
        return;
    const Ref<NodeInfo> node = app.ComPort->m_i_node_info[int(tag)];
    if (!node)
        return;
    // The distance of the product code from V62 is the index of the matching default record: the
    // V62 code gives 0, a code one higher gives 1. A code with no default record behind it leaves
    // the device's settings alone.
    const qint64 k = qint64(node->m_i_product_code) - qint64(Product_Code_V62);
    if (k < 0 || k > 15 || k >= app.FC_default_settings_Array.size() || !app.FC_default_settings_Array[int(k)])
        return;
    const auto& defaults = app.FC_default_settings_Array[int(k)]->FC_Settings_Array;
    // Copies bytes 0 to 14. The bytes from 15 on stay those of the device.
    std::copy(defaults.begin(), defaults.begin() + 15, node->FC_Settings_Array.begin());
    // Showing the record also takes a new baseline. Without it the old page values would still
    // count as edits, and the next store would merge them over the defaults just copied.
    Distribute_FootControllerSettings(node);
    Show_Mode_View_Of_Shown_Record();
}

void Foot_Controller_Page::FC_Btn_Update_Footctrlr_Action(Platform::Bevel_Button*) { FC_Store_Settings(); }

void Foot_Controller_Page::FC_Btn_WriteToDisplay_Action(Platform::Bevel_Button*)
{
    const QPoint origin = Platform::Content_Rect(&m_window).topLeft();
    Dialogs::Open_Display_Text_Dialog(origin + QPoint(265, 140), FC_Btn_WriteToDisplay());
}

void Foot_Controller_Page::FC_Btn_Footctrlr_FwUpgrade_Action(Platform::Bevel_Button*)
{
    Platform::Answer answer;
    {
        // The block ends the guard before the firmware update starts, so the flag covers the
        // question alone and not the transfer that may follow.
        const Flag_Guard popup(App().Flag_PopUp_Message);
        Platform::Message_Dialog_Spec question;
        question.icon = Platform::Icon::Caution;
        question.message = QStringLiteral("IMPORTANT:\nPlease read the instructions in the manual before you proceed!");
        question.default_button = QStringLiteral("OK");
        question.cancel_button = QStringLiteral("Cancel");
        answer = Platform::Message_Dialog(question);
    }
    // Nothing but the OK button starts the update; cancelling or closing the question ends here.
    if (answer == Platform::Answer::Default && App().ComPort)
        App().ComPort->FwUpgradeFootctrlr();
}

// Notes which box the mouse was pressed on. FC_HW_Settings_Action needs this to tell a click by
// the user from a tick set by code while a record is being shown.
bool Foot_Controller_Page::FC_HW_Settings_MouseDown(Platform::Check_Box* control, int, int)
{
    if (control)
        m_window.Last_Selected_Control = control->Name();
    return false;
}

void Foot_Controller_Page::FC_HW_Settings_Action(Platform::Check_Box* control)
{
    // Distribute_FootControllerSettings sets this box too. Without the name test, showing a record
    // could start another store and show from within itself.
    if (!control || m_window.Last_Selected_Control != control->Name())
        return;
    // Stores the new tick in the record and shows the record again, which lets FC_Model_Changed
    // bring up or hide the optional switch for the new state.
    FC_Listbox_Change();
    // One press allows one reaction; the next change needs a press of its own.
    m_window.Last_Selected_Control.clear();
}

// =====================================================================================================
// Showing and storing a record

void Foot_Controller_Page::Distribute_FootControllerSettings(const Ref<NodeInfo>& node_ref)
{
    // Fills the whole page from one record, whatever its type. Bytes that mean one thing for a
    // display and another for a foot controller go to both sets of controls, and FC_Model_Changed
    // then hides the set that does not apply.
    if (!node_ref)
        return;
    const NodeInfo& node = *node_ref;
    const auto fill = Fill();
    const quint32 code = node.m_i_product_code;
    const Unit_Type type = FC_Record::Unit_Type_Of(code);
    const bool display = type == Unit_Type::Display;
    // Has to be set before the controls are filled: setting a value can run its change handler,
    // and those handlers ask Unit() for ranges, texts and captions.
    m_window.FC_selected_unit_type = qint64(type);
    Caption(FC_Btn_Update_Footctrlr(), display ? QStringLiteral("Update Display") : QStringLiteral("Update Foot Controller"));
    Caption(FC_Btn_Footctrlr_FwUpgrade(),
            display ? QStringLiteral("Update Display Firmware") : QStringLiteral("Update Foot Controller Firmware"));
    Caption(FC_Btn_Rename_Footctrlr(), display ? QStringLiteral("Rename Display") : QStringLiteral("Rename Foot Controller"));
    if (auto* l = FC_Text_11())
        l->Set_Text(display ? QStringLiteral("Display Basic Settings") : QStringLiteral("Foot Controller Basic Settings"));
    if (auto* l = FC_Text_20())
        l->Set_Text(display ? QStringLiteral("Display Firmware") : QStringLiteral("Foot Controller Firmware"));

    const auto& b = node.FC_Settings_Array;
    // Decoded fields are used where the meaning is settled by the type, and the raw bytes where
    // one byte feeds two controls.
    const FC_Record::Fields f = FC_Record::Decode(b, code);
    if (auto* p = FC_MIDI_CH())
        p->Set_List_Index(b[0] & 15);
    Tick(FC_MIDI_RX_Omni(), f.Receive_Omni);
    Select(FC_Operating_Mode(f.Operating_Mode), true);

    if (display) {
        // Byte 1 is the clock mode of a display. For foot controllers the tap and other switch
        // choices are shown from the decoded fields instead.
        if (b[1] <= 3) {
            Select(FC_Timer_Mode(b[1]), true);
        } else {
            // No clock mode of the display's: show none rather than the previous device's.
            for (int i = 0; i < 4; ++i)
                Select(FC_Timer_Mode(i), false);
        }
    } else {
        // Switches are set on and off one by one, so a stored value that fits none of them leaves
        // the whole group unselected. Read_Page then gives the same substitute for baseline and
        // page, and the stored value is kept.
        for (int i = 0; i <= 9; ++i)
            Select(FC_Tap_SW(i), f.Tap_Switch == i);
        Select(FC_Tap_SW(10), f.Tap_Switch == FC_Record::Switch_Last);
        for (int i = 0; i <= 9; ++i)
            Select(FC_Tallowen_SW(i), f.Tallowen_Switch == i);
    }
    // A display shows the lower seven bits as they are. On a foot controller a stored 0 sits at
    // the slider's far end, 127, which the text shows as "Never"; Read_Page turns 127 back into 0.
    if (auto* s = FC_Display_Delay())
        s->Set_Value(display ? (b[2] & 127) : (b[2] == 0 ? 127 : (b[2] & 127)));

    Tick(Controls().Get<Platform::Check_Box>(QStringLiteral("SU_Fc_PowerUp_SendReset"), -1), f.Reset_At_Power_Up);
    Tick(FC_Enable_Scrolling(), f.Scroll_Enabled);
    Tick(FC_Tuner_Enable(), f.Tuner_Enabled);
    Tick(FC_Enable_Song_Sel_Preset_Change(), f.Song_Select_Recalls_Sound);
    Tick(FC_Show_leading_0(), f.Leading_Zero);
    // The numbering has to be chosen before the number fields are filled, because both their texts
    // and their range checks depend on it.
    Select(FC_Show_0_127(f.Numbering_From_1 ? 1 : 0), true);
    // Remembers the numbering in force, so that FC_Show_0_127_Action shifts the numbers by one
    // only after a real change from it.
    m_window.Last_FC_Lowest_No_Value = f.Numbering_From_1 ? 1 : 0;
    Tick(FC_Tap_Enable(), f.Tap_Enabled);
    Tick(FC_Tallowen_Enable(), f.Tallowen_Enabled);

    // The highest number in the page's numbering: banks in the V68 bank mode.
    FC_Record::Fields shown_numbering = f;
    // Read back from the button rather than taken from the record, so the number follows what the
    // page really shows, also when that button does not exist.
    shown_numbering.Numbering_From_1 = Selected(FC_Show_0_127(1));
    const QString highest = QString::number(FC_Record::Shown_Highest_Number(shown_numbering, type));
    if (FC_Max_Prog_No() && FC_Max_Prog_No()->Text() == highest) {
        // The same text raises no change, yet its check must remember this record's number for
        // the row and mode, or the mode view would show the number of another record.
        FC_Max_Prog_No_TextChange(FC_Max_Prog_No());
    } else {
        Set_Text(FC_Max_Prog_No(), highest);
    }

    // Byte 6 carries the first bank number on a foot controller and the brightness on a display,
    // both in the lower seven bits; the top bit picks the bank select controller or the
    // orientation. A byte of 133 gives 5 for the number and a set top bit.
    Set_Text(FC_First_Bank_No(), QString::number(b[6] & 127));
    if (auto* s = FC_Display_Brightnes())
        s->Set_Value(b[6] & 127);
    const bool bit7 = (b[6] & 128) != 0;
    Select(FC_Bank_Select_CC_No(bit7 ? 1 : 0), true);
    Select(FC_Orientation(bit7 ? 1 : 0), true);

    Tick(FC_Enable_Default_Prog_Feature(), f.Default_Program_Enabled);
    // Stored programs count from 0: a stored 0 is shown as 1 when the page counts from 1.
    Set_Text(FC_Default_Prog_No(), QString::number(f.Default_Program + (Selected(FC_Show_0_127(1)) ? 1 : 0)));

    // Clock fields: a value the display cannot hold shows as empty instead of the last device's.
    Set_Text(FC_Timer_HH(), b[8] < 24 ? QString::number(b[8]) : QString());
    // Bytes 8 and 9 are hours and minutes on a display and the two pedal functions on a foot
    // controller. Byte 10 is the seconds or the first pedal's error suppression, and byte 11 the
    // second pedal's.
    Platform::Popup_Menu* pedals[2] = {FC_AD_1_CC_No(), FC_AD_2_CC_No()};
    Platform::Popup_Menu* suppressions[2] = {FC_AD_1_Error_Supression(), FC_AD_2_Error_Supression()};
    for (int p = 0; p < 2; ++p) {
        if (p == 1)
            Set_Text(FC_Timer_MM(), b[9] < 60 ? QString::number(b[9]) : QString());
        Platform::Popup_Menu* menu = pedals[p];
        if (!menu)
            continue;
        // The last row carrying the stored function; separators are never kept, and a value no row
        // carries shows no row rather than the previous device's.
        int found = -1;
        for (int r = 0; r < menu->List_Count(); ++r)
            if (r != Separator_Row_1 && r != Separator_Row_2 && (menu->Row_Tag(r).toInt() & 0xFF) == b[8 + p])
                found = r;
        // Changing the row runs Pedal_Change, which rebuilds that pedal's suppression list with
        // four or eight rows. This is why the suppression values are set in a separate loop
        // afterwards.
        menu->Set_List_Index(found);
    }
    Set_Text(FC_Timer_SS(), b[10] < 60 ? QString::number(b[10]) : QString());
    for (int p = 0; p < 2; ++p) {
        Platform::Popup_Menu* menu = suppressions[p];
        if (!menu || !pedals[p])
            continue;
        const byte stored = b[10 + p];
        // The stored number is turned into a row according to the list in use: pedal rows below
        // 120 have the coarse list in steps of two. A result past the end of the list shows no
        // row.
        const int index = FC_Record::Error_Suppression_Index(stored, pedals[p]->List_Index() < 120);
        menu->Set_List_Index(index < menu->List_Count() ? index : -1);
    }
    // One byte holds both pedal channels, the first in the low half and the second in the high
    // half. With 0x3A the menus go to rows 10 and 3.
    if (auto* p = FC_MIDI_CH_Exp1())
        p->Set_List_Index(b[12] & 15);
    if (auto* p = FC_MIDI_CH_Exp2())
        p->Set_List_Index(b[12] >> 4);
    // The top bit means "off", so the box is ticked when the bit is clear.
    Tick(FC_Enable_Use_CC_Switch_Buttons(), (b[13] & 128) == 0);
    if (auto* p = FC_Remote_Switches_CC_No()) {
        // A controller number without a row falls back to row 0. The baseline reads that same row,
        // so the record keeps its own number until the user changes the menu or the box.
        const int c = b[13] & 127;
        p->Set_List_Index(c < p->List_Count() ? c : 0);
    }
    for (int i = 0; i <= 9; ++i)
        Select(FC_Tuner_SW(i), f.Tuner_Switch == i);
    Select(FC_Tuner_SW(10), f.Tuner_Switch == FC_Record::Switch_Last);
    // Must be set before FC_Model_Changed runs, which reads this box to decide whether the
    // optional switch is visible.
    Tick(FC_HW_Settings(0), f.Show_Switch_8);

    // The value texts follow the unit type even when a slider kept its value.
    FC_Display_Delay_ValueChanged(FC_Display_Delay());
    FC_Remote_Switches_CC_No_Change(FC_Remote_Switches_CC_No());

    FC_Model_Changed(node);
    // The page changes owner only now that it is complete. Until this line
    // Collect_FootControllerSettings still refuses a newly chosen record, so a half-filled page
    // cannot be written into it.
    m_shown = node_ref;
    Take_Baseline();
}

// Notes what the record holds and what the page reads at this moment. The two can differ where the
// page has no way to show a value, and Merge needs both to tell such a gap from an edit.
void Foot_Controller_Page::Take_Baseline()
{
    if (!m_shown)
        return;
    // Product code and unique id are kept beside the pointer because a node slot may later be
    // filled with another device while the pointer stays the same.
    m_shown_code = m_shown->m_i_product_code;
    m_shown_uid = m_shown->m_i_unique_id;
    m_shown_fields = FC_Record::Decode(m_shown->FC_Settings_Array, m_shown->m_i_product_code);
    m_baseline = Read_Page(m_shown->m_i_product_code);
}

// Reads the controls into a set of fields without changing anything. The branch not taken for the
// unit type leaves its fields at their initial values; since baseline and page are read with the
// same code, those fields compare equal and are not merged.
FC_Record::Fields Foot_Controller_Page::Read_Page(quint32 code) const
{
    FC_Record::Fields f;
    const Unit_Type type = FC_Record::Unit_Type_Of(code);
    auto index = [](const Platform::Popup_Menu* p) { return p ? p->List_Index() : -1; };
    // Gives the index of the first selected button, or -1 if none is on. Callers decide themselves
    // what -1 turns into.
    auto lowest = [](auto radio, int count) {
        for (int i = 0; i < count; ++i)
            if (Selected(radio(i)))
                return i;
        return -1;
    };
    f.Operating_Mode = byte(Selected_Mode());
    // A menu without a selection gives -1, which is raised to 0 so that the mask does not turn it
    // into 15.
    f.MIDI_Channel = byte(std::max(0, index(FC_MIDI_CH())) & 15);
    f.Receive_Omni = Checked(FC_MIDI_RX_Omni());
    if (type == Unit_Type::Display) {
        // No selected clock mode becomes a value of its own, so choosing mode 0 later still
        // differs from the baseline and is recognised as an edit.
        const int m = lowest([this](int i) { return FC_Timer_Mode(i); }, 4);
        f.Clock_Mode = byte(m < 0 ? FC_Record::Clock_Mode_None : m);
        f.Display_Delay = byte(FC_Display_Delay() ? FC_Display_Delay()->Value() : 0);
        f.Brightness = byte((FC_Display_Brightnes() ? FC_Display_Brightnes()->Value() : 0) & 127);
        f.Vertical = Selected(FC_Orientation(1));
        f.Clock_Hours = byte(Number(FC_Timer_HH()));
        f.Clock_Minutes = byte(Number(FC_Timer_MM()));
        f.Clock_Seconds = byte(Number(FC_Timer_SS()));
    } else {
        const int tap = lowest([this](int i) { return FC_Tap_SW(i); }, 10);
        // The separate button 10 wins over the numbered ones. With nothing selected the value is
        // 0, in the baseline as well as here.
        f.Tap_Switch = Selected(FC_Tap_SW(10)) ? FC_Record::Switch_Last : byte(std::max(tap, 0));
        f.Tallowen_Switch = byte(std::max(lowest([this](int i) { return FC_Tallowen_SW(i); }, 10), 0));
        const int delay = FC_Display_Delay() ? FC_Display_Delay()->Value() : 0;
        // Reverses the showing step: 127 on the slider, "Never", is stored as 0.
        f.Blink_Off_Time = byte(delay == 127 ? 0 : delay);
        f.First_Bank_Number = byte(Number(FC_First_Bank_No()) & 127);
        f.Bank_Select_CC32 = Selected(FC_Bank_Select_CC_No(1));
        const Platform::Popup_Menu* pedals[2] = {FC_AD_1_CC_No(), FC_AD_2_CC_No()};
        const Platform::Popup_Menu* suppressions[2] = {FC_AD_1_Error_Supression(), FC_AD_2_Error_Supression()};
        byte functions[2];
        byte errors[2];
        for (int p = 0; p < 2; ++p) {
            const int row = index(pedals[p]);
            // The stored function is the low byte of the row's tag, not the row number. An
            // unselected menu has no tag to read and gives the "no function" value.
            functions[p] = row < 0 ? FC_Record::Pedal_No_Function : byte(pedals[p]->Row_Tag(row).toInt() & 0xFF);
            const int k = index(suppressions[p]) + 1;
            // Turns the suppression row back into its number: the second row gives 4 in the coarse
            // list and 2 in the fine one. No row at all gives 0.
            errors[p] = byte(row < 120 ? 2 * k : k);
        }
        f.Pedal_1_Function = functions[0];
        f.Pedal_2_Function = functions[1];
        f.Pedal_1_Error_Suppression = errors[0];
        f.Pedal_2_Error_Suppression = errors[1];
    }
    f.Reset_At_Power_Up = Checked(Controls().Get<Platform::Check_Box>(QStringLiteral("SU_Fc_PowerUp_SendReset"), -1));
    f.Scroll_Enabled = Checked(FC_Enable_Scrolling());
    f.Tuner_Enabled = Checked(FC_Tuner_Enable());
    f.Song_Select_Recalls_Sound = Checked(FC_Enable_Song_Sel_Preset_Change());
    f.Leading_Zero = Checked(FC_Show_leading_0());
    f.Numbering_From_1 = Selected(FC_Show_0_127(1));
    f.Tap_Enabled = Checked(FC_Tap_Enable());
    f.Tallowen_Enabled = Checked(FC_Tallowen_Enable());
    // The conversion receives the fields filled so far, so the operating mode and the numbering
    // have to be read before this line; the same holds for the default program below.
    f.Highest_Number = FC_Record::Stored_Highest_Number(Number(FC_Max_Prog_No()), f, type);
    f.Default_Program = FC_Record::Stored_Default_Program(Number(FC_Default_Prog_No()), f);
    f.Default_Program_Enabled = Checked(FC_Enable_Default_Prog_Feature());
    f.Pedal_1_Channel = byte(std::max(0, index(FC_MIDI_CH_Exp1())) & 15);
    f.Pedal_2_Channel = byte(std::max(0, index(FC_MIDI_CH_Exp2())) & 15);
    f.Remote_Switch_CC = byte(std::max(0, index(FC_Remote_Switches_CC_No())) & 127);
    // The box says "use", the field says "off", hence the negation.
    f.Remote_Switches_Off = !Checked(FC_Enable_Use_CC_Switch_Buttons());
    const int tuner = lowest([this](int i) { return FC_Tuner_SW(i); }, 10);
    f.Tuner_Switch = Selected(FC_Tuner_SW(10)) ? FC_Record::Switch_Last : byte(std::max(tuner, 0));
    f.Show_Switch_8 = Checked(FC_HW_Settings(0));
    return f;
}

// Writes the page's edits into the record in memory. It is called before every change of the shown
// row and before sending, and does nothing when the given record is not the one on the page.
void Foot_Controller_Page::Collect_FootControllerSettings(const Ref<NodeInfo>& node)
{
    if (m_window.Flag_FC_Refresh_List_Auto || !node)
        return;
    // Only the record on the page takes the page: another record, or a slot that the bus has
    // since filled with another device, would get this one's values.
    if (node != m_shown || node->m_i_product_code != m_shown_code || node->m_i_unique_id != m_shown_uid)
        return;
    const quint32 code = node->m_i_product_code;
    const FC_Record::Fields page = Read_Page(code);
    // Three-way comparison: what the record held, what the page showed at first and what it shows
    // now. If the user changed only the brightness, only that field is taken from the page.
    const FC_Record::Fields merged = Merge(m_shown_fields, m_baseline, page);
    // Without an edit the bytes are not encoded again, so merely browsing through the list leaves
    // each record exactly as it was.
    if (merged != m_shown_fields) {
        // Encoding can end in the same bytes although a field differed, so the comparison with
        // this copy decides whether there is unsaved work.
        const FC_Record::Bytes before = node->FC_Settings_Array;
        FC_Record::Encode(merged, code, node->FC_Settings_Array);
        // The file keeps the default records, so an edit of one is unsaved work.
        if (node->m_b_is_default_setting && node->FC_Settings_Array != before)
            App().Set_Item_Flag(0, QStringLiteral("FileSave"), true);
    }
    // The stored state becomes the new starting point. Decoding the bytes again, instead of
    // keeping the merged fields, picks up what the encoding really stored.
    m_shown_fields = FC_Record::Decode(node->FC_Settings_Array, code);
    m_baseline = page;
}

// Stores the page in its record and sends that record to the device. True means the settings were
// sent; no record, a default row, a missing port or a failed transfer gives false, and
// FC_Btn_Set_Timer_Action relies on that answer.
bool Foot_Controller_Page::FC_Store_Settings()
{
    // A greyed-out numbering choice is stored as counting from 0. This comes before the page is
    // read so that the stored numbers are converted with it.
    if (FC_Show_0_127(0) && !FC_Show_0_127(0)->isEnabled())
        Select(FC_Show_0_127(0), true);
    const Ref<NodeInfo> node = FC_GetNodeInfoFromListIndex(m_window.m_i_last_selected_ftctrlr_listbox_entry);
    if (!node)
        return false;
    // Default records belong to no device, so there is nothing to send them to; a beep tells the
    // user.
    if (node->m_b_is_default_setting) {
        Platform::Beep();
        return false;
    }
    if (App().Flag_use_Computer_Time && node == m_shown) {
        // "Watch" sends the time the page shows now, not the start time the record held.
        const FC_Record::Fields page = Read_Page(node->m_i_product_code);
        // The complement of a byte differs from the byte in every bit: an hour of 10 becomes 245
        // in the baseline. Merge then sees an edit in all three time fields and takes the shown
        // time, although Show_Computer_Time had kept the baseline in step.
        m_baseline.Clock_Hours = byte(~page.Clock_Hours);
        m_baseline.Clock_Minutes = byte(~page.Clock_Minutes);
        m_baseline.Clock_Seconds = byte(~page.Clock_Seconds);
    }
    // Has to run after the baseline was altered and before the record is sent, since the port gets
    // the record's bytes and not the page.
    Collect_FootControllerSettings(node);
    ZubrakSerialPort* port = App().ComPort;
    // The settings, their commit and the display's time to take them are one transfer.
    const ZubrakSerialPort::Steps steps(port);
    if (!port || !port->SetFootcontrollerSettings(*node))
        return false;
    const quint32 code = node->m_i_product_code;
    // The argument is true for the product codes from V62 to V68 and false for others, the display
    // among them.
    port->CommitFootcontrollerChanges(code >= Product_Code_V62 && code <= Product_Code_V68);
    if (code == Product_Code_Display)
        Window_Wait::Run(1, QStringLiteral("Updating Display"));
    return true;
}

// =====================================================================================================
// Model view

void Foot_Controller_Page::Set_Main_Foot_Controller(int index)
{
    // Index 0 is the display and 1 to 4 are V68, V66, V64 and V62, as FC_Model_Changed assigns
    // them.
    auto* popup = m_window.Popup("B_Main_Foot_Controller");
    if (!popup)
        return;
    // Showing a record is no edit: the menu flags stay as they were whatever the page reacts.
    KelmiranApp& app = App();
    const bool save = app.Item_Flag(0, QStringLiteral("FileSave"));
    const bool update = app.Item_Flag(0, QStringLiteral("FileUpdateZubrak"));
    popup->Set_List_Index(index);
    app.Set_Item_Flag(0, QStringLiteral("FileSave"), save);
    app.Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), update);
}

// Arranges the page for the model of a record: which switches exist, where they sit, what they are
// called and which groups are visible. It ends with the operating-mode view, which refines these
// settings and would be overwritten if it ran earlier.
void Foot_Controller_Page::FC_Model_Changed(const NodeInfo& node)
{
    const quint32 code = node.m_i_product_code;
    const Unit_Type model = FC_Record::Unit_Type_Of(code);
    const bool show8 = Checked(FC_HW_Settings(0));
    using Radio_Array = Platform::Radio_Button* (Foot_Controller_Page::*)(qint64) const;
    // Pointers to the accessors let the same loops serve the tuner, tap and Tallowen switch
    // groups, which are laid out alike at different heights.
    const Radio_Array groups[3] = {&Foot_Controller_Page::FC_Tuner_SW, &Foot_Controller_Page::FC_Tap_SW,
                                   &Foot_Controller_Page::FC_Tallowen_SW};
    // Top positions of the lower switch row in the three groups, in the order of the accessors
    // above. The upper row lies 21 higher, so the first group's upper row is at 314.
    const int lower_tops[3] = {335, 413, 491};

    // Step 1: which switches exist.
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i <= 9; ++i)
            Show((this->*groups[g])(i), model != Unit_Type::Display && (i <= 7 || model == Unit_Type::V68));
    Show(FC_Tap_SW(10), model != Unit_Type::Display);

    // Step 2: where they sit. {left, upper row, state: 0 enabled, 1 disabled, 2 optional}
    struct Place { int left; bool upper; int state; };
    // The index is the switch's number in the page's controls, and the entry says where that
    // switch goes for this model. The V68 has ten places, five in each row.
    static const Place V68[10] = {{235, false, 0}, {275, false, 0}, {315, false, 0}, {355, false, 0}, {395, false, 0},
                                  {255, true, 0},  {295, true, 0},  {335, true, 0},  {375, true, 0},  {415, true, 0}};
    // Three switches below and five above; the last, in the optional state, is shown or hidden by
    // the switch 8 box.
    static const Place V66[8] = {{275, false, 0}, {315, false, 0}, {355, false, 0}, {255, true, 0},
                                 {295, true, 0},  {335, true, 0},  {375, true, 0},  {425, true, 2}};
    // Five usable places, one optional and two disabled, which stay visible but cannot be chosen.
    static const Place V64[8] = {{315, false, 0}, {355, false, 0}, {295, true, 0},  {335, true, 0},
                                 {375, true, 0},  {425, true, 2},  {255, true, 1},  {275, false, 1}};
    // The first four switches sit in the upper row, the fifth is optional and the last three are
    // disabled.
    static const Place V62[8] = {{255, true, 0},  {295, true, 0},  {335, true, 0},  {375, true, 0},
                                 {425, true, 2},  {275, false, 1}, {355, false, 1}, {315, false, 1}};
    // Stays null for a display or an unknown type, and then no switch is moved, enabled or
    // disabled here.
    const Place* table = nullptr;
    int count = 8;
    switch (model) {
    case Unit_Type::V68: table = V68; count = 10; break;
    case Unit_Type::V66: table = V66; break;
    case Unit_Type::V64: table = V64; break;
    case Unit_Type::V62: table = V62; break;
    default: break;
    }
    if (table) {
        for (int g = 0; g < 3; ++g)
            for (int i = 0; i < count; ++i) {
                Platform::Radio_Button* r = (this->*groups[g])(i);
                if (!r)
                    continue;
                const Place& p = table[i];
                Platform::Set_Window_Position(r, p.left, lower_tops[g] - (p.upper ? 21 : 0));
                // Sets the state that belongs to the model. The operating-mode view runs later and
                // may take further switches away.
                r->setEnabled(p.state != 1);
                // Overrides the visibility given in step 1, which showed the first eight switches
                // on any foot controller.
                if (p.state == 2)
                    r->setVisible(show8);
            }
    }
    // Step 3: captions come from the model below.
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i <= 9; ++i)
            if (Platform::Radio_Button* r = (this->*groups[g])(i))
                r->Set_Caption(QString());

    // Stage 4a (and for default rows the names and captions alone).
    KelmiranApp& app = App();
    const QStringList* names = nullptr;
    int main_item = -1;
    int captioned = 0;
    // Left empty for a display and an unknown type. It is not called there because the caption
    // count stays 0; a new model with a count above 0 has to supply a function.
    std::function<QString(int)> switch_caption;
    switch (model) {
    // Captions follow the model: A to D here, 0 to 4 on the V64, 1 to 8 on the V66 and 0 to 9 on
    // the V68. Switches beyond the caption count keep the empty caption set in step 3.
    case Unit_Type::V62:
        names = &app.FC_Operating_Mode_Names_List_V62; main_item = 4; captioned = 4;
        switch_caption = [](int i) { return QString(QChar('A' + i)); };
        break;
    case Unit_Type::V64:
        names = &app.FC_Operating_Mode_Names_List_V64; main_item = 3; captioned = 5;
        switch_caption = [](int i) { return QString::number(i); };
        break;
    case Unit_Type::V66:
        names = &app.FC_Operating_Mode_Names_List_V66; main_item = 2; captioned = 8;
        switch_caption = [](int i) { return QString::number(i + 1); };
        break;
    case Unit_Type::V68:
        names = &app.FC_Operating_Mode_Names_List_V68; main_item = 1; captioned = 10;
        switch_caption = [](int i) { return QString::number(i); };
        break;
    case Unit_Type::Display:
        names = &app.FC_Operating_Mode_Names_List_DISP; main_item = 0;
        break;
    case Unit_Type::Other:
        break;
    }
    if (names) {
        // The first empty name ends the list. With five names, buttons 0 to 4 get a caption and
        // are shown, and buttons 5 to 7 are cleared and hidden.
        int n = 0;
        while (n < names->size() && !names->at(n).isEmpty())
            ++n;
        for (int i = 0; i < 8; ++i)
            if (Platform::Radio_Button* r = FC_Operating_Mode(i)) {
                r->Set_Caption(i < n ? names->at(i) : QString());
                r->setVisible(i < n);
            }
        for (int g = 0; g < 3; ++g)
            for (int i = 0; i < captioned; ++i)
                if (Platform::Radio_Button* r = (this->*groups[g])(i))
                    r->Set_Caption(switch_caption(i));
        // A default row is no device of the rig: the main foot controller stays the user's choice.
        if (!node.m_b_is_default_setting || model == Unit_Type::Display)
            Set_Main_Foot_Controller(main_item);
    }

    // Stage 4b.
    const bool display = model == Unit_Type::Display;
    // Some controls serve both kinds of unit under different captions, so the texts have to be set
    // in both branches or the previous unit's wording would remain.
    if (display) {
        if (auto* c = FC_Show_leading_0())
            c->Set_Caption(QStringLiteral("Show Program #"));
        if (auto* l = FC_Text_15_1())
            l->Set_Text(QStringLiteral("Scroll Start Delay:"));
    } else {
        if (auto* c = FC_Show_leading_0())
            c->Set_Caption(QStringLiteral("Show Leading 0"));
        if (auto* l = FC_Text_13_5())
            l->Set_Text(QStringLiteral("Highest Number:"));
        if (auto* l = FC_Text_15_1())
            l->Set_Text(QStringLiteral("Blink Off Time (s):"));
    }

    // Stage 4c.
    const bool v66 = model == Unit_Type::V66;
    // The V66 has its delay labels greyed and the panel around them disabled; other types get them
    // back here.
    Color(FC_Text_14(), !v66);
    Color(FC_Text_15_1(), !v66);
    Color(FC_Text_15_2(), !v66);
    Color(FC_Display_Delay_Text(), !v66);
    Enable(FC_Placard_16(), !v66);

    // Stage 4d.
    Show(FC_Tuner_Enable(), !display);
    Show(FC_Text_Watch_Timer(), display);
    Show(FC_Placard_Timer(), display);
    Show(FC_Tap_Enable(), !display);
    // The list includes the default program field, which the mode view may hide again for V64 and
    // V68, so this has to run before that view.
    QWidget* foot_controller_only[] = {
        FC_Text_12_2(), FC_Text_12_3(), FC_Text_12_4(), FC_Text_12_5(), FC_Text_18_1(), FC_Text_18_2(),
        FC_MIDI_CH_Exp1(), FC_MIDI_CH_Exp2(), FC_Text_13_2(), FC_Text_13_3(), FC_Text_Lowest_No(), FC_Text_13_5(),
        FC_Canvas_lowest_No(), FC_Bank_Select_CC_No(0), FC_Bank_Select_CC_No(1), FC_AD_1_CC_No(), FC_AD_2_CC_No(),
        FC_Text_13_1(), FC_AD_1_Error_Supression(), FC_AD_2_Error_Supression(), FC_Enable_Song_Sel_Preset_Change(),
        FC_Remote_Switches_CC_No(), FC_Enable_Use_CC_Switch_Buttons(), FC_Text_CC_No_to(), FC_Default_Prog_No(),
        FC_First_Bank_No(), FC_Max_Prog_No(), FC_Text_Bank_Select_CC_No(), FC_Text_First_Bank_No()};
    for (QWidget* w : foot_controller_only)
        Show(w, !display);
    QWidget* display_only[] = {FC_Text_15_3(), FC_Text_15_4(), FC_Orientation(0), FC_Orientation(1),
                               FC_Display_Brightnes(), FC_Display_Brightnes_Text(), FC_Btn_WriteToDisplay()};
    for (QWidget* w : display_only)
        Show(w, display);
    // The default program's label goes with its field; the mode view may hide both again.
    Show(FC_Text_13_6(), !display);
    if (display) {
        Color(FC_Text_13_5(), true);
        Enable(FC_Text_12_5(), true);
    }
    for (Platform::Placard* p : {FC_Placard_15(), FC_Placard_16()})
        if (p)
            p->resize(p->width(), display ? 110 : 58);

    // Stage 4e.
    Show(FC_Tallowen_Enable(), !v66);
    // On the V66 this text takes the place of the enable box hidden just above, and the mode view
    // words it to fit the mode.
    Show(FC_Text_9(), v66);

    // Stage 4f.
    const bool bus = !node.m_b_is_default_setting;
    // These buttons act on a device on the bus, so they are disabled for a default row, which has
    // none behind it.
    for (QWidget* w : std::initializer_list<QWidget*>{FC_Btn_Rename_Footctrlr(), FC_Btn_Use_Default_Settings(),
                                                      FC_Btn_Footctrlr_FwUpgrade(), FC_Btn_Update_Footctrlr(),
                                                      FC_Btn_Set_Timer()})
        Enable(w, bus);
    if (auto* l = FC_Text_Firmware_Version()) {
        if (!bus) {
            l->Set_Text(QStringLiteral("not available"));
        } else {
            const int minor = node.m_i_fw_verision_minor;
            // Fills the minor version up to two digits: 5 becomes "05", 0 becomes "00" and 12
            // stays as it is.
            const QString minor_text = minor == 0 ? QStringLiteral("00")
                                       : minor < 10 ? QStringLiteral("0") + QString::number(minor)
                                                    : QString::number(minor);
            l->Set_Text(QString::number(node.m_i_fw_verision_major) + QLatin1Char('.') + minor_text);
        }
    }

    // Stage 4g.
    FC_Operating_Mode_Changed();
}

// =====================================================================================================
// Operating-mode view

void Foot_Controller_Page::FC_Operating_Mode_Changed()
{
    // While the window is loading, handlers set off by filled controls do not rearrange the page.
    // A record shown in that time gets its view through Show_Mode_View_Of_Shown_Record, which
    // skips this test.
    if (Loading())
        return;
    Operating_Mode_View();
}

// A record just shown gets the view of its mode also when the whole window is being refreshed
// (a read from the unit, a file open): the loading flag set for that refresh would otherwise leave
// the model view's labels and fields of another mode on the page. The view arranges controls only;
// the handlers it sets off keep testing the flag as they find it.
void Foot_Controller_Page::Show_Mode_View_Of_Shown_Record()
{
    Operating_Mode_View();
    // What the mode view adjusted is part of what was shown, not an edit.
    Take_Baseline();
}

// Enables, hides and captions controls according to the unit type and the selected mode. The
// blocks build on each other: titles are enabled or disabled first, and the panels near the end
// are switched according to the state of those titles. It also puts back the highest number
// remembered for the row and mode.
void Foot_Controller_Page::Operating_Mode_View()
{
    const Unit_Type type = Unit();
    Platform::Check_Box* prog_feature = FC_Enable_Default_Prog_Feature();
    auto set_feature_caption = [prog_feature](const char* text) {
        if (prog_feature)
            prog_feature->Set_Caption(QString::fromLatin1(text));
    };

    if (type == Unit_Type::V62 || type == Unit_Type::Other) {
        // Nothing of these models takes the switch boxes away, so their titles are usable.
        Enable(FC_Placard_Tuner_Title(), true);
        Enable(FC_Placard_Tap_Title(), true);
        Enable(FC_Placard_Tallowen_Title(), true);
    }
    if (type == Unit_Type::V62) {
        set_feature_caption("Jiffy Bank Change");
        Enable(prog_feature, false);
        // Switches A and D cannot be the tap or tuner switch in the bank mode: they are taken away
        // and left unselected, and no other switch is chosen for the user.
        const bool free_a_d = Mode(0);
        for (Platform::Radio_Button* r : {FC_Tap_SW(0), FC_Tap_SW(3), FC_Tuner_SW(0), FC_Tuner_SW(3)}) {
            if (!r)
                continue;
            r->setEnabled(free_a_d);
            if (!free_a_d)
                r->Set_Value(false);
        }
    }
    const bool v64_v68 = type == Unit_Type::V64 || type == Unit_Type::V68;
    if (v64_v68) {
        Enable(FC_Tap_SW(10), true);
        // On V64 and V68 the feature box is not available in mode 2.
        Enable(prog_feature, !Mode(2));
    }
    if (type == Unit_Type::V66) {
        Enable(FC_Enable_Song_Sel_Preset_Change(), false);
        Enable(FC_Placard_Tuner_Title(), true);
        Enable(FC_Placard_Tap_Title(), true);
        Enable(FC_Show_leading_0(), true);
        set_feature_caption("Allow Program Off >");
        Show(FC_Text_13_6(), true);
        Show(FC_Default_Prog_No(), true);
        // The extra tap button needs the tap function on, a mode other than 1 and the program-off
        // feature unticked. The same mode and feature conditions are applied again where the tap
        // panel is enabled below.
        Enable(FC_Tap_SW(10), Checked(FC_Tap_Enable()) && !Mode(1) && !Checked(prog_feature));
        if (Mode(1)) {
            Enable(FC_Show_0_127(0), false);
            Enable(FC_Show_0_127(1), false);
            Enable(FC_Default_Prog_No(), false);
            Enable(prog_feature, false);
            Color(FC_Text_13_6(), false);
        } else {
            Enable(FC_Show_0_127(0), true);
            Enable(FC_Show_0_127(1), true);
            Enable(prog_feature, true);
            // The default program can be edited only while its feature is ticked, and its label is
            // coloured to match.
            Enable(FC_Default_Prog_No(), Checked(prog_feature));
            Color(FC_Text_13_6(), Checked(prog_feature));
        }
        if (auto* l = FC_Text_9())
            l->Set_Text(Mode(0) || Mode(2) ? Programs_Text : On_Off_Text);
        if (Mode(2) || Mode(3)) {
            Enable(FC_Placard_Tallowen_Title(), true);
            // In modes 2 and 3 switches 0 to 5 can be chosen; the remaining four are disabled.
            for (int i = 0; i <= 9; ++i)
                Enable(FC_Tallowen_SW(i), i <= 5);
        } else {
            Enable(FC_Placard_Tallowen_Title(), false);
        }
    }
    if (v64_v68) {
        Show(FC_Text_13_6(), false);
        Show(FC_Default_Prog_No(), false);
        Enable(FC_Show_0_127(0), true);
        Enable(FC_Show_0_127(1), true);
        set_feature_caption("Jiffy Bank Change");
        // Mode 0 is the songs mode on V64 and V68. It makes the song select option available and
        // takes away the tuner, tap and leading zero choices, and below also the highest number
        // and the numbering.
        const bool songs = Mode(0);
        Enable(FC_Enable_Song_Sel_Preset_Change(), songs);
        Enable(FC_Placard_Tuner_Title(), !songs);
        Enable(FC_Placard_Tap_Title(), !songs);
        Enable(FC_Show_leading_0(), !songs);
        Enable(FC_Placard_Tallowen_Title(), !Mode(2));
        Enable(FC_Enable_Scrolling(), !Mode(2));
    }
    if (Checked(FC_Tallowen_Enable()) && type == Unit_Type::V68) {
        // In mode 3 of the V68 the choice is limited to switches 0 to 4; in the other modes all
        // ten are offered.
        for (int i = 0; i <= 9; ++i)
            Enable(FC_Tallowen_SW(i), !Mode(3) || i <= 4);
    }
    if (v64_v68) {
        const bool songs = Mode(0);
        Color(FC_Text_13_5(), !songs);
        Enable(FC_Max_Prog_No(), !songs);
        if (auto* l = FC_Text_13_5()) {
            if (songs) {
                l->Set_Text(QStringLiteral("Number of Songs:"));
                // A changed text runs FC_Max_Prog_No_TextChange, which files 99 under this row and
                // mode, so the restore a few lines below reads the same number back.
                Set_Text(FC_Max_Prog_No(), QStringLiteral("99"));
            } else {
                l->Set_Text(Mode(4) ? QStringLiteral("Number of Banks:") : QStringLiteral("Highest Number:"));
            }
        }
        Enable(FC_Show_0_127(0), !songs);
        Enable(FC_Show_0_127(1), !songs);
        const int row = Selected_Row();
        // Each list row has eight slots, one per mode: row 6 in mode 2 uses slot 50. The limit of
        // 32 rows keeps the index at 255 or below; for later rows the field simply keeps its
        // number.
        if (row >= 0 && row < 32) {
            Set_Text(FC_Max_Prog_No(),
                     QString::number(m_window.Last_FC_Highest_Values_Array[size_t(row * 8 + Selected_Mode())]));
            m_window.Last_FC_Highest_Value = quint16(Number(FC_Max_Prog_No()));
        }
    }
    if (!v64_v68) {
        // Only the V64 and V68 songs mode takes the highest number away; nothing else gives it back.
        Enable(FC_Max_Prog_No(), true);
        Color(FC_Text_13_5(), true);
    }
    if (type == Unit_Type::Display) {
        Enable(prog_feature, true);
        set_feature_caption("All Text Uppercase");
        const bool quiet = Mode(3) || Mode(4);
        Enable(FC_Display_Delay(), !quiet);
        Color(FC_Display_Delay_Text(), !quiet);
        Enable(FC_Show_leading_0(), !quiet);
        // Scrolling depends on the box captioned "Show Program #" for displays, which is why a
        // click on that box runs this view again.
        Enable(FC_Enable_Scrolling(), !quiet && Checked(FC_Show_leading_0()));
        // The display's clock controls are usable in mode 4 and greyed in its other modes.
        if (Mode(4)) {
            Color(FC_Text_Watch_Timer(), true);
            Enable(FC_Placard_Timer(), true);
            Enable(FC_Placard_Tap(), true);
        } else {
            Color(FC_Label_Watch_1(), false);
            Color(FC_Text_Watch_Timer(), false);
            Enable(FC_Placard_Timer(), false);
            Enable(FC_Placard_Tap(), false);
        }
        Enable(FC_Placard_Tallowen(), true);
    } else {
        // A title's enabled state, set in the blocks above, says whether the mode permits the
        // function, and the tick says whether the user wants it. A panel needs both.
        auto enabled = [](QWidget* w) { return w && w->isEnabled(); };
        Enable(FC_Placard_Tuner(), Checked(FC_Tuner_Enable()) && enabled(FC_Placard_Tuner_Title()));
        if (Checked(FC_Tap_Enable()) && enabled(FC_Placard_Tap_Title())) {
            Enable(FC_Placard_Tap(), true);
            Enable(FC_Tap_SW(10), type != Unit_Type::V66 || (!Mode(1) && !Checked(prog_feature)));
        } else {
            Enable(FC_Placard_Tap(), false);
        }
        // The V66 page has no visible enable box for this group, so the mode alone decides.
        if (type == Unit_Type::V66)
            Enable(FC_Placard_Tallowen(), Mode(2) || Mode(3));
        else
            Enable(FC_Placard_Tallowen(), Checked(FC_Tallowen_Enable()) && enabled(FC_Placard_Tallowen_Title()));
    }
    // Comes last because it reads the highest number, which may have been restored just above.
    FC_Rewrite_Tap_Special_Function_Name();
}

void Foot_Controller_Page::FC_Rewrite_Tap_Special_Function_Name()
{
    // Decides whether the extra buttons at index 10 of the tap and tuner groups are shown and what
    // the tap one is called. It starts from a hidden tuner button and a tap button hidden in mode
    // 0, and the branches below change that where needed.
    Platform::Radio_Button* tap = FC_Tap_SW(10);
    Platform::Radio_Button* tuner = FC_Tuner_SW(10);
    Show(tuner, false);
    Show(tap, !Mode(0));
    // Taken from the text on the page, so the number field has to be up to date before this method
    // runs.
    const double highest = Number(FC_Max_Prog_No());
    auto caption = [tap](const char* text) {
        if (tap)
            tap->Set_Caption(QString::fromLatin1(text));
    };
    // Compares the highest number with a limit. With a limit of 4, a highest number of 5 gives
    // "Last" and hides the tuner button, while 4 gives "Down" and shows it.
    auto by_threshold = [&](double threshold) {
        if (highest > threshold) {
            caption("Last");
            Show(tuner, false);
        } else {
            caption("Down");
            Show(tuner, true);
        }
    };
    switch (Unit()) {
    case Unit_Type::V64:
        // Mode 0 needs nothing more: both buttons were hidden at the start.
        if (Mode(0)) {
        } else if (Mode(1)) {
            by_threshold(4);
        } else if (Mode(2)) {
            caption("Enter");
        }
        break;
    case Unit_Type::V68:
        if (Mode(0)) {
        } else if (Mode(1)) {
            by_threshold(9);
        } else if (Mode(2)) {
            caption("Enter");
        } else if (Mode(3)) {
            Show(tap, true);
            by_threshold(4);
        } else if (Mode(4)) {
            caption("Last");
        }
        break;
    case Unit_Type::V66:
        // On the V66 mode 1 is the one without the extra tap button, whereas mode 0, hidden by the
        // general rule above, gets it back here.
        if (Mode(1)) {
            Show(tap, false);
        } else {
            caption("Last");
            Show(tap, true);
        }
        Show(tuner, false);
        break;
    default:
        // V62, displays and unknown types have neither extra button.
        Show(tap, false);
        Show(tuner, false);
        break;
    }
}

void Foot_Controller_Page::FC_Operating_Mode_Action(Platform::Radio_Button*)
{
    // Ends an edit in progress first, so that the field's lost-focus check still runs under the
    // page as the user left it.
    Platform::Clear_Focus(&m_window);
    FC_Operating_Mode_Changed();
}
// The three enable boxes change what can be operated on the page. Their ticks reach the record
// later, when the page is collected.
void Foot_Controller_Page::FC_Tap_Enable_Action(Platform::Check_Box*) { FC_Operating_Mode_Changed(); }
void Foot_Controller_Page::FC_Tuner_Enable_Action(Platform::Check_Box*) { FC_Operating_Mode_Changed(); }
void Foot_Controller_Page::FC_Tallowen_Enable_Action(Platform::Check_Box*) { FC_Operating_Mode_Changed(); }

// =====================================================================================================
// Remote switches and display options

void Foot_Controller_Page::FC_Remote_Switches_CC_No_Change(Platform::Popup_Menu* control)
{
    // Shows the last controller of the consecutive range that starts at the chosen one. The menu
    // row serves as the controller number.
    auto* label = FC_Text_CC_No_to();
    if (!label || !control)
        return;
    const int n = control->List_Index();
    int k = 0;
    // k is how many controllers follow the first one. Row 20 gives "to 24" on a V64 and "to 29" on
    // a V68; other types get an empty text.
    switch (Unit()) {
    case Unit_Type::V64: k = 4; break;
    case Unit_Type::V66: k = 7; break;
    case Unit_Type::V68: k = 9; break;
    default: break;
    }
    if (k == 0 || n < 0)
        label->Set_Text(QString());
    else
        label->Set_Text(n + k > 127 ? QStringLiteral("to 127") : QStringLiteral("to ") + QString::number(n + k));
}

void Foot_Controller_Page::FC_Remote_Switches_CC_No_GotFocus(Platform::Popup_Menu* control)
{
    if (control)
        m_window.Last_Listindex = quint8(control->List_Index());
}

// Nothing on the page depends on this tick; Read_Page picks it up when the page is collected.
void Foot_Controller_Page::FC_Enable_Song_Sel_Preset_Change_Action(Platform::Check_Box*) {}

void Foot_Controller_Page::FC_Enable_Use_CC_Switch_Buttons_Action(Platform::Check_Box* control)
{
    // The controller menu and its range text are usable only while the box is ticked.
    const bool on = Checked(control);
    Enable(FC_Remote_Switches_CC_No(), on);
    Color(FC_Text_CC_No_to(), on);
}

void Foot_Controller_Page::FC_Show_leading_0_Action(Platform::Check_Box*) { FC_Operating_Mode_Changed(); }

void Foot_Controller_Page::FC_Display_Delay_ValueChanged(Platform::Slider* control)
{
    auto* label = FC_Display_Delay_Text();
    if (!label || !control)
        return;
    const int v = control->Value();
    if (Unit() == Unit_Type::Display) {
        // Steps of 1/25.5 second, one decimal, no leading zero below one second.
        const int tenths = (v * 200 + 255) / 510;
        const QString whole = tenths >= 10 ? QString::number(tenths / 10) : QString();
        label->Set_Text(whole + QLatin1Char('.') + QString::number(tenths % 10) + QStringLiteral(" Sec"));
    } else {
        // On foot controllers the slider value is whole seconds, with the top position reserved
        // for "Never".
        label->Set_Text(v == 127 ? QStringLiteral("Never") : QString::number(v) + QStringLiteral(" Sec"));
    }
}

void Foot_Controller_Page::FC_Display_Brightnes_ValueChanged(Platform::Slider* control)
{
    auto* label = FC_Display_Brightnes_Text();
    if (!label || !control)
        return;
    // v / 1.28 + 1, halves rounded up, in whole numbers.
    const int p = (control->Value() * 200 + 384) / 256;
    label->Set_Text(QString::number(p) + QStringLiteral(" %"));
}

// =====================================================================================================
// Expression pedals

void Foot_Controller_Page::Pedal_GotFocus(int pedal, Platform::Popup_Menu* menu)
{
    // Remembers the row chosen before the user opens the menu, one memory per pedal, so that
    // Pedal_Change can go back to it when a separator is picked.
    if (!menu)
        return;
    m_window.Last_Listindex = quint8(menu->List_Index());
    const int row = menu->List_Index();
    if (row != Separator_Row_1 && row != Separator_Row_2)
        m_pedal_last_row[pedal] = row;
}

void Foot_Controller_Page::FC_AD_1_CC_No_GotFocus(Platform::Popup_Menu* control) { Pedal_GotFocus(0, control); }
void Foot_Controller_Page::FC_AD_2_CC_No_GotFocus(Platform::Popup_Menu* control) { Pedal_GotFocus(1, control); }

void Foot_Controller_Page::FC_AD_1_CC_No_Change(Platform::Popup_Menu* control) { Pedal_Change(0, control); }
void Foot_Controller_Page::FC_AD_2_CC_No_Change(Platform::Popup_Menu* control) { Pedal_Change(1, control); }

void Foot_Controller_Page::Pedal_Change(int pedal, Platform::Popup_Menu* menu)
{
    if (!menu)
        return;
    // Keeps the error suppression list in step with the pedal function. The function row decides
    // whether the list is enabled and whether it has four or eight steps, and the present choice
    // is carried over to the new scale.
    int row = menu->List_Index();
    if (row == Separator_Row_1 || row == Separator_Row_2) {
        // A separator is no choice: back to this menu's own last row (the nested change does the rest).
        menu->Set_List_Index(m_pedal_last_row[pedal]);
        return;
    }
    m_pedal_last_row[pedal] = row;
    m_window.Last_Listindex = quint8(row);
    Platform::Popup_Menu* suppression = pedal == 0 ? FC_AD_1_Error_Supression() : FC_AD_2_Error_Supression();
    if (!suppression)
        return;
    suppression->setEnabled(row <= High_Resolution_Row);
    // The choice as a number counted from 1; no selection gives 0 and remains "no selection"
    // through both conversions below.
    int v = suppression->List_Index() + 1;
    // The length of the old list tells which scale the choice belongs to, so it has to be read
    // before the rows are deleted.
    const int rows = suppression->List_Count();
    suppression->Delete_All_Rows();
    // From coarse to fine the number doubles: the second row, "4", becomes the fourth, again "4".
    // If the list already had eight rows the choice stays where it is.
    if (row == High_Resolution_Row) {
        if (rows == 4)
            v *= 2;
        suppression->Add_Rows({"1", "2", "3", "4", "5", "6", "7", "8"});
    } else {
        if (rows == 8)
            v = (v + 1) / 2;
        suppression->Add_Rows({"2", "4", "6", "8"});
    }
    suppression->Set_List_Index(v - 1);
}

// =====================================================================================================
// Program numbers, bank select and numbering

void Foot_Controller_Page::Number_Field_Focus(Platform::Text_Field* field, bool highest)
{
    // Remembers the number before the user edits it, as the value to return to when an entry is
    // out of range. The highest number has its own memory; the default program and first bank
    // fields share the other one.
    if (!field)
        return;
    if (highest)
        m_window.Last_FC_Highest_Value = quint16(Number(field));
    else
        m_window.Last_Temp_Editfield_Value = quint8(Number(field));
    field->Select_All();
}

void Foot_Controller_Page::FC_Default_Prog_No_GotFocus(Platform::Text_Field* control) { Number_Field_Focus(control, false); }
void Foot_Controller_Page::FC_First_Bank_No_GotFocus(Platform::Text_Field* control) { Number_Field_Focus(control, false); }
void Foot_Controller_Page::FC_Max_Prog_No_GotFocus(Platform::Text_Field* control) { Number_Field_Focus(control, true); }

void Foot_Controller_Page::FC_Default_Prog_No_TextChange(Platform::Text_Field* control)
{
    // The range check is skipped while the window loads, so filling the field then causes neither
    // a beep nor a change of focus.
    if (Loading() || !control)
        return;
    if (control->Text().isEmpty()) {
        // Setting the text runs this handler again for "0", with the usual range check for the
        // numbering in force.
        control->Set_Text(QStringLiteral("0"));
        return;  // the check ran on "0"
    }
    const int n = Number(control);
    const bool from1 = Selected(FC_Show_0_127(1));
    // The range follows the numbering: 1 to 128 or 0 to 127. Both ends fit the one byte in which
    // the last good value is kept.
    if (from1 ? (n >= 1 && n <= 128) : (n >= 0 && n <= 127)) {
        m_window.Last_Temp_Editfield_Value = quint8(n);
        return;
    }
    Platform::Beep();
    control->setFocus();
    // Puts the last good number back and selects it, so that the next key typed replaces it.
    control->Set_Text(QString::number(m_window.Last_Temp_Editfield_Value));
    control->Set_Selection(0, 3);
}

void Foot_Controller_Page::FC_First_Bank_No_TextChange(Platform::Text_Field* control)
{
    if (!control)
        return;
    if (control->Text().isEmpty()) {
        // An empty field is allowed here and counts as 0, which is also what Read_Page makes of
        // it.
        m_window.Last_Temp_Editfield_Value = 0;
        return;
    }
    const int n = Number(control);
    if (n >= 0 && n <= 127) {
        m_window.Last_Temp_Editfield_Value = quint8(n);
        return;
    }
    Platform::Beep();
    control->setFocus();
    control->Set_Text(QString::number(m_window.Last_Temp_Editfield_Value));
    control->Set_Selection(0, 3);
}

void Foot_Controller_Page::FC_Max_Prog_No_TextChange(Platform::Text_Field* control)
{
    // An empty field is accepted while the user types; FC_Max_Prog_No_LostFocus fills it again
    // when the focus leaves.
    if (!control || control->Text().isEmpty())
        return;
    const int mode = Selected_Mode();
    const int n = Number(control);
    // In mode 4 of the V68 the field counts banks, up to 24. Otherwise it is a program number up
    // to 231.
    const int top = Unit() == Unit_Type::V68 && Mode(4) ? 24 : 231;
    if (n >= 1 && n <= top) {
        m_window.Last_FC_Highest_Value = quint16(n);
    } else {
        control->Set_Text(QString::number(m_window.Last_FC_Highest_Value));
        Platform::Beep();
        control->Set_Selection(0, 3);
        control->setFocus();
    }
    // Read again from the field, because an entry out of range has just been replaced by the last
    // good number.
    const int held = Number(control);
    const int row = Selected_Row();
    if (row >= 0 && row < 32)
        m_window.Last_FC_Highest_Values_Array[size_t(row * 8 + mode)] = quint16(held);
    FC_Rewrite_Tap_Special_Function_Name();
    // Turns the highest number into a count. Counting from 0, a highest number of 127 means 128
    // programs; counting from 1, 128 means the same.
    const int count = held + (Selected(FC_Show_0_127(0)) ? 1 : 0);
    // A MIDI program change covers 128 programs, so the bank number and bank select choices become
    // usable only beyond that count.
    const bool bank = count > 128;
    Enable(FC_First_Bank_No(), bank);
    Enable(FC_Text_12_5(), bank);
    Enable(FC_Bank_Select_CC_No(0), bank);
    Enable(FC_Bank_Select_CC_No(1), bank);
    Color(FC_Text_Bank_Select_CC_No(), bank);
    Color(FC_Text_First_Bank_No(), bank);
}

void Foot_Controller_Page::FC_Default_Prog_No_LostFocus(Platform::Text_Field* control)
{
    // Rewrites the number in its plain form, so "007" becomes "7"; an empty field is left empty.
    if (control && !control->Text().isEmpty())
        control->Set_Text(QString::number(Number(control)));
}

void Foot_Controller_Page::FC_First_Bank_No_LostFocus(Platform::Text_Field* control)
{
    if (control && !control->Text().isEmpty())
        control->Set_Text(QString::number(Number(control)));
}

void Foot_Controller_Page::FC_Max_Prog_No_LostFocus(Platform::Text_Field* control)
{
    // Brings back the last good number if the field was left empty.
    if (control && control->Text().isEmpty())
        control->Set_Text(QString::number(m_window.Last_FC_Highest_Value));
}

void Foot_Controller_Page::FC_Show_0_127_Action(Platform::Radio_Button* control)
{
    // The numbers are shifted in modes 0 to 2 of the units other than the V66. In other cases the
    // remembered numbering stays unchanged as well.
    if (!control || Unit() == Unit_Type::V66 || !(Mode(0) || Mode(1) || Mode(2)))
        return;
    const int now = control->Index();
    // Selecting the button that is already in force must not shift the numbers a second time.
    if (now != m_window.Last_FC_Lowest_No_Value) {
        Platform::Text_Field* prog = FC_Default_Prog_No();
        Platform::Text_Field* highest = FC_Max_Prog_No();
        const int p = Number(prog);
        const int h = Number(highest);
        if (now == 1) {
            // The same programs get their new names: default program 0 and highest number 127
            // become 1 and 128. Going back subtracts one, with the default program stopping at 0
            // and the highest number at 1.
            Set_Text(prog, QString::number(p + 1));
            if (h < 999)
                Set_Text(highest, QString::number(h + 1));
        } else {
            if (p > 0)
                Set_Text(prog, QString::number(p - 1));
            if (h > 1)
                Set_Text(highest, QString::number(h - 1));
        }
    }
    m_window.Last_FC_Lowest_No_Value = quint8(now);
    FC_Rewrite_Tap_Special_Function_Name();
}

void Foot_Controller_Page::FC_Bank_Select_CC_No_Action(Platform::Radio_Button*) {}

void Foot_Controller_Page::FC_Enable_Default_Prog_Feature_Action(Platform::Check_Box*) { FC_Operating_Mode_Changed(); }

// =====================================================================================================
// Display clock

void Foot_Controller_Page::FC_Timer_Mode_Action(Platform::Radio_Button* control)
{
    if (!control)
        return;
    const int mode = control->Index();
    // Modes 0 and 1 work with a time of day in the three fields; in the other modes the fields and
    // their labels are disabled.
    const bool with_time = mode <= 1;
    for (Platform::Label* l : {FC_Label_Watch_1(), FC_Label_Watch_2(), FC_Label_Watch_3()})
        Color(l, with_time);
    for (Platform::Text_Field* f : {FC_Timer_HH(), FC_Timer_MM(), FC_Timer_SS()})
        Enable(f, with_time);
    FC_Timer_Rename_Switches();
    // Mode 0 takes the computer's time. FC_Store_Settings tests this flag to send the time shown
    // at that moment.
    App().Flag_use_Computer_Time = mode == 0;
}

void Foot_Controller_Page::Clock_Field_Focus(Platform::Text_Field* field)
{
    // Entering a time field ends the use of the computer's time, so what the user types counts as
    // an ordinary edit of the record.
    App().Flag_use_Computer_Time = false;
    if (!field)
        return;
    m_window.Last_Edited_PC_Value = quint8(Number(field));
    field->Select_All();
}

void Foot_Controller_Page::Clock_Field_Change(Platform::Text_Field* field, int limit)
{
    if (!field)
        return;
    const int v = Number(field);
    // The limit is the highest value allowed: with 23, an entry of 24 beeps and the last good
    // number comes back. An empty field reads as 0 and passes.
    if (v > limit) {
        Platform::Beep();
        field->setFocus();
        field->Set_Text(QString::number(m_window.Last_Edited_PC_Value));
        return;
    }
    m_window.Last_Edited_PC_Value = quint8(v);
    // After a change of the time, the next press of the set button has to store it instead of
    // sending a reset.
    m_window.Flag_Timer_Reset = false;
}

void Foot_Controller_Page::FC_Timer_HH_GotFocus(Platform::Text_Field* control) { Clock_Field_Focus(control); }
void Foot_Controller_Page::FC_Timer_MM_GotFocus(Platform::Text_Field* control) { Clock_Field_Focus(control); }
void Foot_Controller_Page::FC_Timer_SS_GotFocus(Platform::Text_Field* control) { Clock_Field_Focus(control); }
void Foot_Controller_Page::FC_Timer_HH_TextChange(Platform::Text_Field* control) { Clock_Field_Change(control, 23); }
void Foot_Controller_Page::FC_Timer_MM_TextChange(Platform::Text_Field* control) { Clock_Field_Change(control, 59); }
void Foot_Controller_Page::FC_Timer_SS_TextChange(Platform::Text_Field* control) { Clock_Field_Change(control, 59); }

void Foot_Controller_Page::FC_Timer_Rename_Switches()
{
    // Brings the two clock buttons in line with the chosen mode and with what the display's record
    // already holds.
    const Ref<NodeInfo> node = FC_GetNodeInfoFromListIndex(m_window.m_i_last_selected_ftctrlr_listbox_entry);
    // 4 stands for no selected mode. Counting down leaves the lowest selected one in m.
    int m = 4;
    for (int i = 3; i >= 0; --i)
        if (Selected(FC_Timer_Mode(i)))
            m = i;
    const bool same = node && node->FC_Settings_Array[1] == m;
    const bool watch = Selected(FC_Timer_Mode(0));
    // Start and stop need a display that already has the chosen mode and a mode other than 0.
    // Otherwise the mode has to be set first.
    if (same && !watch) {
        Enable(FC_Btn_StartStop_Timer(), true);
    } else {
        Enable(FC_Btn_StartStop_Timer(), false);
        // A default row can set nothing on a display.
        Enable(FC_Btn_Set_Timer(), node && !node->m_b_is_default_setting);
    }
    Caption(FC_Btn_Set_Timer(), !watch && same && m_window.Flag_Timer_Reset ? QStringLiteral("Reset Time")
                                                                             : QStringLiteral("Set Time"));
}

// Sends a clock command to one display or to all, depending on the synchronise box. A realtime
// value of 0 means the command has no realtime form. False covers a missing port, a row without a
// record and a failed send.
bool Foot_Controller_Page::Send_Clock_Command(byte command, byte realtime)
{
    ZubrakSerialPort* port = App().ComPort;
    auto* list = FC_ListBox_Footctrlr_Available_Devices();
    const Ref<NodeInfo> node = FC_GetNodeInfoFromListIndex(list ? list->List_Index() : -1);
    if (!port || !node)
        return false;
    // MIDI realtime messages are a single byte without an address, so one of them reaches all
    // displays at once.
    if (realtime && Checked(FC_Timer_Sync_all_Displays()))
        return port->SendMidi(&realtime, 1, 0);
    const byte address = Checked(FC_Timer_Sync_all_Displays()) ? byte(0x10) : FC_Record::Display_Address(node->FC_Settings_Array);
    // F0 and F7 open and close the system exclusive message; the address and the command are the
    // two bytes that vary.
    const byte message[8] = {0xF0, 0x00, 0x6B, 0x3D, 0x10, address, command, 0xF7};
    return port->SendDornalineSysex(message, 8);
}

void Foot_Controller_Page::FC_Btn_Set_Timer_Action(Platform::Bevel_Button*)
{
    // One button with two jobs: it sends a reset if the display already has this mode and a reset
    // is pending, and otherwise stores and sends the settings.
    const Ref<NodeInfo> node = FC_GetNodeInfoFromListIndex(m_window.m_i_last_selected_ftctrlr_listbox_entry);
    int m = 4;
    for (int i = 3; i >= 0; --i)
        if (Selected(FC_Timer_Mode(i)))
            m = i;
    if (node && node->FC_Settings_Array[1] == m && m_window.Flag_Timer_Reset) {
        // The reset is addressed to every display or to this one; never a realtime byte.
        if (Send_Clock_Command(0x7D, 0)) {
            App().Display_Time_is_Running = false;
            Caption(FC_Btn_StartStop_Timer(), QStringLiteral("Start"));
        } else {
            Platform::MsgBox(QStringLiteral("Not connected to Zubrak"));
        }
    } else if (FC_Store_Settings()) {
        App().Display_Time_is_Running = false;
        // After the settings were sent in a mode other than 0, the next press becomes a reset,
        // until a time field is changed.
        if (!Selected(FC_Timer_Mode(0)))
            m_window.Flag_Timer_Reset = true;
        Caption(FC_Btn_StartStop_Timer(), QStringLiteral("Start"));
        Enable(FC_Btn_StartStop_Timer(), true);
    }
    // Runs after either job because the caption depends on the record and the flag that may just
    // have changed.
    FC_Timer_Rename_Switches();
}

void Foot_Controller_Page::FC_Btn_StartStop_Timer_Action(Platform::Bevel_Button* control)
{
    // The direction comes from the remembered running state, not from the button's caption, and
    // that state changes only after the command was sent.
    const bool start = !App().Display_Time_is_Running;
    // The second value is the standard MIDI realtime byte for continue or stop, used when all
    // displays are synchronised. Continue resumes from where the clock stood, matching the caption
    // shown after a stop.
    if (!Send_Clock_Command(start ? 0x7B : 0x7C, start ? 0xFB : 0xFC)) {
        Platform::MsgBox(QStringLiteral("Not connected to Zubrak"));
        return;
    }
    App().Display_Time_is_Running = start;
    // The time cannot be set or reset while the clock is running; stopping makes the button usable
    // again.
    Enable(FC_Btn_Set_Timer(), !start);
    if (start) {
        if (!Selected(FC_Timer_Mode(0)))
            Caption(control, QStringLiteral(" Stop"));
    } else {
        Caption(control, QStringLiteral("Continue"));
    }
}
