#include "advanced/Basic_Settings_Page.h"

#include "app/App.h"
#include "app/Hardware_Rules.h"
#include "app/Flag_Guard.h"
#include "dialogs/Dialog_Openers.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"
#include "platform/Window_Place.h"

#include <QWidget>

namespace {

const QString kSave = QStringLiteral("FileSave");
const QString kUpdate = QStringLiteral("FileUpdateZubrak");
constexpr int kAdvancedWindow = 0;

quint8& Basic(int index) { return App().Basic_Settings_Array[index]; }

void Set_On(QWidget* w, bool on)
{
    if (w)
        w->setEnabled(on);
}

void Set_Bit(quint8& b, quint8 mask, bool on) { b = on ? quint8(b | mask) : quint8(b & ~mask); }

int Selected(const Platform::Popup_Menu* menu) { return menu ? menu->List_Index() : -1; }

// Bits 0-4 of a receive channel byte from an "Omni", "1" .. "16" pop-up; bits 5-7 kept.
void Store_Receive_Channel(quint8& b, int entry)
{
    b = quint8(b & 0xE0);
    b = entry == 0 ? quint8(b | 0x10) : quint8(b | ((entry - 1) & 0x0F));
}

}  // namespace

Basic_Settings_Page::Basic_Settings_Page(const Platform::Control_Registry& controls, bool& loading,
                                         Basic_Settings_Host* host)
    : Window_Page(controls, loading), m_host(host ? *host : m_no_host)
{
}

void Basic_Settings_Page::Constructor()
{
    Platform::Popup_Menu* channel = B_Tap_CC_TX_CH();
    if (!channel)
        return;
    // A change of entry is handled by the change handler; choosing "multiple" while it is shown is
    // no change, yet the user asks for the eight commands again.
    QObject::connect(channel, &QComboBox::activated, channel, [this](int entry) {
        const bool changed = m_tx_changed;
        m_tx_changed = false;
        if (!changed && entry == Multiple_Entry && !Loading())
            Open_Multiple_Tap(Multiple_Entry);
    });
}

QStringList Basic_Settings_Page::Layout_Files() { return {QStringLiteral(":/layouts/advanced_basic_settings.json")}; }

Platform::Handler_Table Basic_Settings_Page::Handlers()
{
    return {
        PLATFORM_HANDLER(Basic_Settings_Page, B_Btn_Update_Zubrak_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Main_Foot_Controller_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_LED_Show_FC_Detected_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_LED_Show_Data_Received_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Forward_Dornaline_to_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Forward_MIDI_In_to_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Forward_to_MIDI_OutA_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Forward_to_MIDI_OutB_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Tap_RX_CC_No_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Tap_CC_RX_CH_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Tap_TX_CC_No_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Tap_CC_mode_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Send_Tap_CC_To_Out_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Tap_CC_TX_CH_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Tap_CC_TX_CH_MouseDown),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Relais_Option_A_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Relais_Option_A_Allow_off_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Relais_Option_B_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Link_Radio_Buttons_GotFocus),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Link_Radio_Buttons_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Relais_Option_B_Allow_off_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Enable_Declick_A_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Enable_Declick_B_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Btn_Zubrak_FwUpgrade_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Song_Select_RX_CH_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Song_Select_CC_No_Change),
    };
}

// ---------------------------------------------------------------------------------------------
// Helpers

// Marks the configuration changed unless the page is being filled; false while it is.
bool Basic_Settings_Page::Mark()
{
    if (Loading())
        return false;
    App().Set_Item_Flag(kAdvancedWindow, kSave, true);
    App().Set_Item_Flag(kAdvancedWindow, kUpdate, true);
    return true;
}

void Basic_Settings_Page::Store_Group(int byte_index, Platform::Check_Box* (Basic_Settings_Page::*member)(qint64) const,
                                      int count, int first_bit)
{
    if (!Mark())
        return;
    // Every member from its box, whichever raised the event.
    quint8& b = Basic(byte_index);
    for (int k = 0; k < count; ++k)
        if (const Platform::Check_Box* box = (this->*member)(k))
            Set_Bit(b, quint8(1 << (first_bit + k)), box->Value());
}

QString Basic_Settings_Page::Firmware_Version_Text(quint8 major, quint8 minor)
{
    return QString::number(major) + QLatin1Char('.') + QStringLiteral("%1").arg(minor, 2, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------------------------------------
// General settings, song select, firmware

void Basic_Settings_Page::B_Btn_Update_Zubrak_Action(Platform::Bevel_Button*) { m_host.Store_Values_and_Write_to_Zubrak(); }

void Basic_Settings_Page::B_Main_Foot_Controller_Change(Platform::Popup_Menu*)
{
    // The model is in no table: the file changes (its switch names do not), the unit does not.
    App().Set_Item_Flag(kAdvancedWindow, kSave, true);
    m_host.R_Rename_Switches();
    m_host.SW_Enable_Switches();
    m_host.R_Local_Rename_Switches();
}

void Basic_Settings_Page::B_LED_Show_FC_Detected_Action(Platform::Check_Box* box)
{
    if (box && Mark())
        Set_Bit(Basic(14), 0x01, !box->Value());  // a set bit turns the indication off
}

void Basic_Settings_Page::B_LED_Show_Data_Received_Action(Platform::Check_Box* box)
{
    if (box && Mark())
        Set_Bit(Basic(14), 0x02, !box->Value());
}

void Basic_Settings_Page::B_Song_Select_RX_CH_Change(Platform::Popup_Menu* menu)
{
    if (Selected(menu) >= 0 && Mark())
        Store_Receive_Channel(Basic(56), menu->List_Index());
}

void Basic_Settings_Page::B_Song_Select_CC_No_Change(Platform::Popup_Menu* menu)
{
    const int entry = Selected(menu);
    if (entry >= 0 && Mark())
        Basic(57) = entry < 120 ? quint8(entry) : quint8(255);
}

void Basic_Settings_Page::B_Btn_Zubrak_FwUpgrade_Action(Platform::Bevel_Button*)
{
    KelmiranApp& app = App();
    Platform::Message_Dialog_Spec warning;
    warning.icon = Platform::Icon::Caution;
    warning.message = QStringLiteral("IMPORTANT:\nPlease read the instructions in the manual before you proceed!");
    warning.default_button = QStringLiteral("OK");
    warning.cancel_button = QStringLiteral("Cancel");
    Platform::Answer answer;
    {
        const Flag_Guard popup(app.Flag_PopUp_Message);
        answer = Platform::Message_Dialog(warning);
    }
    if (answer == Platform::Answer::Default && app.ComPort)
        app.ComPort->FwUpgradeZubrak();
}

// ---------------------------------------------------------------------------------------------
// MIDI thru

void Basic_Settings_Page::B_Forward_Dornaline_to_Action(Platform::Check_Box*)
{
    Store_Group(8, &Basic_Settings_Page::B_Forward_Dornaline_to, 2, 3);
}
void Basic_Settings_Page::B_Forward_MIDI_In_to_Action(Platform::Check_Box*)
{
    Store_Group(8, &Basic_Settings_Page::B_Forward_MIDI_In_to, 3, 5);
}
void Basic_Settings_Page::B_Forward_to_MIDI_OutA_Action(Platform::Check_Box*)
{
    Store_Group(9, &Basic_Settings_Page::B_Forward_to_MIDI_OutA, 4, 0);
}
void Basic_Settings_Page::B_Forward_to_MIDI_OutB_Action(Platform::Check_Box*)
{
    Store_Group(9, &Basic_Settings_Page::B_Forward_to_MIDI_OutB, 4, 4);
}

// ---------------------------------------------------------------------------------------------
// Tap tempo messages

void Basic_Settings_Page::B_Tap_RX_CC_No_Change(Platform::Popup_Menu* menu)
{
    const int entry = Selected(menu);
    if (entry >= 0 && Mark())
        Basic(13) = entry < 120 ? quint8(entry) : quint8(255);
}

void Basic_Settings_Page::B_Tap_CC_RX_CH_Change(Platform::Popup_Menu* menu)
{
    if (Selected(menu) >= 0 && Mark())
        Store_Receive_Channel(Basic(12), menu->List_Index());
}

void Basic_Settings_Page::B_Tap_TX_CC_No_Change(Platform::Popup_Menu* menu)
{
    const int entry = Selected(menu);
    if (entry >= 0 && Mark())
        Basic(5) = quint8((Basic(5) & 0x80) | (entry & 0x7F));
}

void Basic_Settings_Page::B_Tap_CC_mode_Action(Platform::Radio_Button*)
{
    if (!Mark())
        return;
    // The latching radio decides, whichever of the two raised the event.
    const Platform::Radio_Button* latching = B_Tap_CC_mode(1);
    Set_Bit(Basic(6), 0x02, latching && latching->Value());
}

void Basic_Settings_Page::B_Send_Tap_CC_To_Out_Action(Platform::Check_Box*)
{
    if (!Mark())
        return;
    const Platform::Check_Box* a = B_Send_Tap_CC_To_Out(0);
    const Platform::Check_Box* b = B_Send_Tap_CC_To_Out(1);
    Set_Bit(Basic(6), 0x40, a && a->Value());
    Set_Bit(Basic(6), 0x80, b && b->Value());
}

bool Basic_Settings_Page::B_Tap_CC_TX_CH_MouseDown(Platform::Popup_Menu* menu, int, int)
{
    m_tx_changed = false;  // what the menu about to open reports is the user's choice
    if (menu && menu->List_Index() >= 0)
        m_host.B_Tap_Midi_Ch_remember() = quint8(menu->List_Index());
    return false;
}

void Basic_Settings_Page::B_Tap_CC_TX_CH_Change(Platform::Popup_Menu* menu)
{
    const int entry = Selected(menu);
    if (entry < 0)
        return;
    m_tx_changed = true;
    // The entry this change leaves, whether chosen with the mouse or the keyboard, is what Cancel
    // in the multiple-tap dialog returns to.
    const int before = m_host.B_Tap_Midi_Ch_remember();
    if (Mark())
        Basic(4) = quint8((Basic(4) & 0xE0) | (entry & 0x1F));
    const bool multiple = entry == Multiple_Entry;
    QWidget* single[] = {B_Text_18_1(), B_Tap_TX_CC_No(), B_Tap_CC_mode(0), B_Tap_CC_mode(1),
                         B_Send_Tap_CC_To_Out(0), B_Send_Tap_CC_To_Out(1)};
    for (QWidget* w : single)
        Set_On(w, !multiple);
    m_host.B_Tap_Midi_Ch_remember() = quint8(entry);
    // Last: a dialog answered at once (Cancel) turns this pop-up back through this handler.
    if (multiple && !Loading())
        Open_Multiple_Tap(before);
}

void Basic_Settings_Page::Open_Multiple_Tap(int back_to)
{
    QWidget* window = m_host.Window();
    const QPoint where = window ? Platform::Content_Rect(window).topLeft() + QPoint(355, 170) : QPoint(355, 170);
    Dialogs::Open_Multiple_Tap_Dialog(where, [this, back_to] {
        if (Platform::Popup_Menu* channel = B_Tap_CC_TX_CH())
            channel->Set_List_Index(back_to);  // its change handler stores it; no change for "multiple"
        m_host.B_Tap_Midi_Ch_remember() = quint8(back_to);
    });
}

// ---------------------------------------------------------------------------------------------
// Loop channel groups

void Basic_Settings_Page::Option_Change(int group, Platform::Popup_Menu* menu)
{
    const int entry = Selected(menu);
    if (entry < 0)
        return;
    const bool edit = Mark();
    if (edit) {
        quint8& b = Basic(7);
        b = group == 0 ? quint8((b & 0xFC) | (entry & 3)) : quint8((b & 0xF3) | ((entry & 3) << 2));
    }
    // Also while loading: the Loops page takes its shape and the link its enabling.
    {
        const Flag_Guard editing(m_option_edit, edit);
        if (group == 0)
            m_host.R_Relais_A_Radio_or_Checkbox();
        else
            m_host.R_Relais_B_Radio_or_Checkbox();
    }
    // A group the unit lacks keeps its Allow "Off" greyed, whatever option a fill or a lock shows.
    const bool fitted = App().HW_Configuration_Array[2] & (1 << group);
    const bool locked = App().Super_User_Settings_Array[0] & (1 << group);
    Set_On(group == 0 ? B_Relais_Option_A_Allow_off() : B_Relais_Option_B_Allow_off(), fitted && entry > 0 && !locked);
}

void Basic_Settings_Page::B_Relais_Option_A_Change(Platform::Popup_Menu* menu) { Option_Change(0, menu); }
void Basic_Settings_Page::B_Relais_Option_B_Change(Platform::Popup_Menu* menu) { Option_Change(1, menu); }

void Basic_Settings_Page::Allow_Off_Action(int group, Platform::Check_Box* box)
{
    if (!box)
        return;
    if (Mark())
        Set_Bit(Basic(15), group == 0 ? 0x04 : 0x08, box->Value());
    if (!box->Value())
        m_host.R_Recalculate_Radio_Buttons_Value();  // no preset may be left without a channel loop
    if (Basic(7) & 0x10) {
        // Linked groups share one rule; the other box's handler finds this one already equal.
        if (Platform::Check_Box* other = group == 0 ? B_Relais_Option_B_Allow_off() : B_Relais_Option_A_Allow_off())
            other->Set_Value(box->Value());
    }
}

void Basic_Settings_Page::B_Relais_Option_A_Allow_off_Action(Platform::Check_Box* box) { Allow_Off_Action(0, box); }
void Basic_Settings_Page::B_Relais_Option_B_Allow_off_Action(Platform::Check_Box* box) { Allow_Off_Action(1, box); }

void Basic_Settings_Page::B_Link_Radio_Buttons_GotFocus(Platform::Check_Box* box)
{
    if (box)
        m_host.Last_B_Link_Radio_Buttons() = box->Value();
}

void Basic_Settings_Page::B_Link_Radio_Buttons_Action(Platform::Check_Box* box)
{
    if (!box)
        return;
    if (Mark())
        Set_Bit(Basic(7), 0x10, box->Value());
    const Platform::Check_Box* a = B_Relais_Option_A_Allow_off();
    if (Platform::Check_Box* b = B_Relais_Option_B_Allow_off(); a && b)
        b->Set_Value(a->Value());
    if (box->Value() != m_host.Last_B_Link_Radio_Buttons())
        m_host.R_Recalculate_Radio_Buttons_Value();
}

void Basic_Settings_Page::B_Enable_Declick_A_Action(Platform::Check_Box* box)
{
    if (box && Mark())
        Set_Bit(Basic(7), 0x20, box->Value());
}

void Basic_Settings_Page::B_Enable_Declick_B_Action(Platform::Check_Box* box)
{
    if (box && Mark())
        Set_Bit(Basic(7), 0x40, box->Value());
}

void Basic_Settings_Page::B_Recalculate_Radio_Buttons_Link_Enable()
{
    Platform::Check_Box* link = B_Link_Radio_Buttons();
    if (!link)
        return;
    const Platform::Popup_Menu* a = B_Relais_Option_A();
    const Platform::Popup_Menu* b = B_Relais_Option_B();
    if (App().Super_User_Settings_Array[0] & 0x07) {
        link->setEnabled(false);
        return;
    }
    if (Selected(a) > 0 && Selected(b) > 0) {
        link->setEnabled(a->isEnabled() && b->isEnabled());
        return;
    }
    link->setEnabled(false);
    // Unticked, its handler clears the link bit and brings the presets into line: only when the
    // user's option change left a group without channel loops. A refresh shows the configuration as
    // it is, a link over such a group (a unit may hold one) included.
    if (m_option_edit)
        link->Set_Value(false);
}

// ---------------------------------------------------------------------------------------------
// Hardware and super-user refresh

void Basic_Settings_Page::Keep_Forward_MIDI_In_Off(int k)
{
    Platform::Check_Box* box = B_Forward_MIDI_In_to(k);
    if (!box)
        return;
    const bool off = Hardware_Rules::Forward_MIDI_In_Kept_Off(App(), k);
    box->setEnabled(!off);
    // Unticked with the loading flag clear (Connect, a firmware update), its handler clears the bit.
    if (off)
        box->Set_Value(false);
}

void Basic_Settings_Page::Distribute_SuperUser_and_HwSettings()
{
    KelmiranApp& app = App();
    const quint8 fitted = app.HW_Configuration_Array[2];
    const quint8 locks = app.Super_User_Settings_Array[0];

    // Legacy mode: no forwarding from MIDI In to the bus.
    Keep_Forward_MIDI_In_Off(0);
    // Song select needs a loop group.
    Set_On(B_Placard_24(), fitted & 0x03);
    Set_On(B_Placard_25(), fitted & 0x03);

    for (int group = 0; group < 2; ++group) {
        Platform::Popup_Menu* option = group == 0 ? B_Relais_Option_A() : B_Relais_Option_B();
        Platform::Check_Box* allow_off = group == 0 ? B_Relais_Option_A_Allow_off() : B_Relais_Option_B_Allow_off();
        QWidget* declick = group == 0 ? static_cast<QWidget*>(B_Enable_Declick_A()) : B_Enable_Declick_B();
        QWidget* label = group == 0 ? static_cast<QWidget*>(B_Text_20_1()) : B_Text_20_2();
        QWidget* all[] = {option, allow_off, declick, label};
        if (!(fitted & (1 << group))) {
            for (QWidget* w : all)
                Set_On(w, false);
            continue;
        }
        if (locks & (1 << group)) {
            // A locked group shows the unit's own settings.
            const quint8 unit7 = app.Temp_Basic_Settings_Array[7];
            if (option)
                option->Set_List_Index(group == 0 ? unit7 & 3 : (unit7 & 12) / 4);
            for (QWidget* w : all)
                Set_On(w, false);
            if (allow_off)
                allow_off->Set_Value(app.Temp_Basic_Settings_Array[15] & (group == 0 ? 0x04 : 0x08));
        } else {
            Set_On(option, true);
            Set_On(declick, true);
            Set_On(label, true);
            Set_On(allow_off, Selected(option) > 0);
        }
    }
    B_Recalculate_Radio_Buttons_Link_Enable();
    if (locks & 0x04)
        if (Platform::Check_Box* link = B_Link_Radio_Buttons())
            link->Set_Value(app.Temp_Basic_Settings_Array[7] & 0x10);

    // Internal ports: no forwarding from an internal MIDI In to an internal output.
    Keep_Forward_MIDI_In_Off(1);
    Keep_Forward_MIDI_In_Off(2);

    const bool connected = app.ComPort && app.ComPort->IsConnected();
    Set_On(B_Btn_Zubrak_FwUpgrade(), connected);
    if (Platform::Label* version = B_Text_Firmware_Version())
        version->Set_Text(connected ? Firmware_Version_Text(app.HW_Configuration_Array[0], app.HW_Configuration_Array[1])
                                    : QStringLiteral("not available"));
}

// ---------------------------------------------------------------------------------------------
// The page's share of the window's refresh

void Basic_Settings_Page::Distribute_Settings()
{
    const auto fill = Fill();
    auto has = [](quint8 value, int mask) { return (value & mask) == mask; };
    // The receive channel byte form: bit 4 "Omni" (entry 0), else channel bits 0-3 + 1.
    auto channel = [](quint8 value) { return (value & 16) ? 0 : (value & 15) + 1; };
    const auto& b = App().Basic_Settings_Array;

    // Bit 4 is "multiple" whatever the channel bits hold (a unit may keep its last channel there);
    // the single-tap controls are off with it, and the multiple-tap dialog is the user's to open.
    const bool multiple = has(b[4], 16);
    Show_Entry(B_Tap_CC_TX_CH(), multiple ? Multiple_Entry : b[4] & 15);
    for (QWidget* w : {static_cast<QWidget*>(B_Text_18_1()), static_cast<QWidget*>(B_Tap_TX_CC_No()),
                       static_cast<QWidget*>(B_Tap_CC_mode(0)), static_cast<QWidget*>(B_Tap_CC_mode(1)),
                       static_cast<QWidget*>(B_Send_Tap_CC_To_Out(0)), static_cast<QWidget*>(B_Send_Tap_CC_To_Out(1))})
        if (w)
            w->setEnabled(!multiple);
    // 125 and above have no entry: the first shows, and the byte stays until the user chooses.
    Show_Entry(B_Tap_TX_CC_No(), b[5] < 125 ? b[5] : 0);
    Show_Check(B_Send_Tap_CC_To_Out(1), has(b[6], 128));
    Show_Check(B_Send_Tap_CC_To_Out(0), has(b[6], 64));
    Show_Radio(B_Tap_CC_mode(has(b[6], 2) ? 1 : 0));
    Show_Check(B_Enable_Declick_B(), has(b[7], 64));
    Show_Check(B_Enable_Declick_A(), has(b[7], 32));
    // The loaded options count as worked out before their controls change, so filling them never
    // recalculates (and so rewrites) the presets' loop bits.
    m_host.Last_B_Relais_Option_A() = quint8(b[7] & 3);
    m_host.Last_B_Relais_Option_B() = quint8((b[7] & 12) / 4);
    m_host.Last_B_Link_Radio_Buttons() = has(b[7], 16);
    Show_Entry(B_Relais_Option_B(), (b[7] & 12) / 4);
    Show_Entry(B_Relais_Option_A(), b[7] & 3);
    Show_Check(B_Link_Radio_Buttons(), has(b[7], 16));

    for (int k = 2; k >= 0; --k)
        Show_Check(B_Forward_MIDI_In_to(k), has(b[8], 32 << k));
    Show_Check(B_Forward_Dornaline_to(1), has(b[8], 16));
    Show_Check(B_Forward_Dornaline_to(0), has(b[8], 8));
    for (int bit = 3; bit >= 0; --bit)
        Show_Check(B_Forward_to_MIDI_OutB(bit), has(b[9], 16 << bit));
    for (int bit = 3; bit >= 0; --bit)
        Show_Check(B_Forward_to_MIDI_OutA(bit), has(b[9], 1 << bit));
    Show_Entry(B_Tap_CC_RX_CH(), channel(b[12]));
    // 120-254 have no entry: they show "Disabled", as song select does, rather than whatever an
    // earlier configuration left there; the byte stays until the user chooses.
    Show_Entry(B_Tap_RX_CC_No(), b[13] < 120 ? b[13] : 120);
    Show_Check(B_LED_Show_FC_Detected(), (b[14] & 1) == 0);
    Show_Check(B_LED_Show_Data_Received(), (b[14] & 2) == 0);
    Show_Check(B_Relais_Option_A_Allow_off(), has(b[15], 4));
    Show_Check(B_Relais_Option_B_Allow_off(), has(b[15], 8));
    Show_Entry(B_Song_Select_RX_CH(), channel(b[56]));
    Show_Entry(B_Song_Select_CC_No(), b[57] < 120 ? b[57] : 120);

    // What the options and the link now show is what the presets are in line with.
    if (const Platform::Popup_Menu* a = B_Relais_Option_A(); a && a->List_Index() >= 0)
        m_host.Last_B_Relais_Option_A() = quint8(a->List_Index());
    if (const Platform::Popup_Menu* o = B_Relais_Option_B(); o && o->List_Index() >= 0)
        m_host.Last_B_Relais_Option_B() = quint8(o->List_Index());
    if (const Platform::Check_Box* link = B_Link_Radio_Buttons())
        m_host.Last_B_Link_Radio_Buttons() = link->Value();
}
