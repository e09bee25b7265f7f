#include "advanced/Super_User_Page.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/Flag_Guard.h"
#include "dialogs/Dialog_Openers.h"
#include "easysetup/Rig_Page.h"
#include "easysetup/Window_Easy_Setup.h"
#include "link/ZubrakSerialPort.h"
#include "pedals/Pedal_Link.h"
#include "pedals/Pedal_Transfers.h"
#include "pedals/Sorvendix_Page.h"
#include "pedals/Wah_Page.h"
#include "platform/Dialogs.h"
#include "platform/Keyboard.h"

#include <QRegularExpression>

#include <cmath>

namespace {

bool Bit(quint8 value, int bit) { return (value >> bit) & 1; }

bool Checked(const Platform::Check_Box* box) { return box && box->Value(); }

void Caution(const QString& message, const QString& button)
{
    Platform::Message_Dialog_Spec box;
    box.message = message;
    box.icon = Platform::Icon::Caution;
    box.default_button = button;
    Platform::Message_Dialog(box);
}

}  // namespace

Super_User_Page::Super_User_Page(Window_Main_Class& window)
    : Window_Page(window.Controls(), window.Flag_Preset_Loading), m_window(window)
{
}

QStringList Super_User_Page::Layout_Files() { return {QStringLiteral(":/layouts/advanced_super_user.json")}; }
Platform::Handler_Table Super_User_Page::Handlers()
{
    return {
        PLATFORM_HANDLER(Super_User_Page, SU_Limitations_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_PortNames_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_HW_Settings_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Show_FC_HW_Settings_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Update_Super_User_settings_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Update_Zubrak_and_Super_User_settings_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Connect_Zubrak_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Disconnect_Zubrak_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_FootController_Update_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Process_Data_from_MIDI_In_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_No_Legacy_detection_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Tuner_activate_CC_No_LostFocus),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Adjust_VCA127neg_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Adjust_VCA127pos_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_VCA_Adjust_pos_neg_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Adjust_VCA_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Slider_VCA_Adjust_ValueChanged),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Read_Wah_Basic_Settings_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Load_Curve_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Wah_Fade_Time_Change),
        PLATFORM_HANDLER(Super_User_Page, SU_Wah_Mute_pre_time_Change),
        PLATFORM_HANDLER(Super_User_Page, SU_Wah_Mute_post_time_Change),
        PLATFORM_HANDLER(Super_User_Page, SU_Print_Presets_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Wah_latch_tolerance_Change),
        PLATFORM_HANDLER(Super_User_Page, SU_Show_Wah_Midi_Value_Display_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Pairing_Code_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Map_MIDI_In_backwards_using_Slot_1_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Map_MIDI_In_backwards_mute_original_Action),
    };
}

void Super_User_Page::Constructor()
{
    // The pairing code field shows a whole number once the user leaves it.
    if (Platform::Text_Field* field = SU_TextField_Pairing_Code()) {
        field->Bind(QStringLiteral("LostFocus"), [this](QWidget*, Platform::Event_Args&) {
            Show_Pairing_Code_As_Number();
            return false;
        });
    }
}

void Super_User_Page::Show_Pairing_Code_As_Number()
{
    Platform::Text_Field* field = SU_TextField_Pairing_Code();
    if (!field)
        return;
    const QString shown = Whole_Number_Text(field->Text());
    if (shown != field->Text())
        field->Set_Text(shown);
}

// ---------------------------------------------------------------------------------------------
// Service tables

void Super_User_Page::Collect_SuperUserSettings()
{
    auto& su = App().Super_User_Settings_Array;
    quint8 locks = 0;
    quint8 ports = 0;
    for (int i = 0; i < 8; ++i) {
        if (Checked(SU_Limitations(i)))
            locks |= quint8(1 << i);
        if (Port_Selected(i))
            ports |= quint8(1 << i);
    }
    su[0] = locks;
    su[1] = ports;
}

void Super_User_Page::SU_Check_enable_disable_Update_Btn()
{
    const auto& su = App().Super_User_Settings_Array;
    bool differs = false;
    for (int i = 0; i < 8; ++i) {
        if (Bit(su[0], i) != Checked(SU_Limitations(i)))
            differs = true;
        if (Bit(su[1], i) != Port_Selected(i))
            differs = true;
    }
    if (auto* write = SU_Btn_Update_Super_User_settings())
        write->setEnabled(differs);
    if (auto* both = SU_Btn_Update_Zubrak_and_Super_User_settings())
        both->setEnabled(differs && App().Item_Flag(0, QStringLiteral("FileUpdateZubrak")));
}

void Super_User_Page::Distribute_Relay_Box()
{
    if (auto* relays = SU_Process_Data_from_MIDI_In(1))
        relays->setEnabled((App().HW_Configuration_Array[2] & 0x03) != 0);
}

void Super_User_Page::Distribute_Tables()
{
    const KelmiranApp& app = App();
    const quint8 locks = app.Super_User_Settings_Array[0];
    const quint8 hardware = app.HW_Configuration_Array[2];
    const quint8 ports = app.Super_User_Settings_Array[1];
    const quint16 shown_before = Shown_Locks_And_Ports();
    // The handlers of these boxes run as each one changes (lock rule, read-back, the write
    // button's check); a table that changes nothing on the page leaves the write button as it was.
    for (int i = 0; i < 8; ++i) {
        if (auto* lock = SU_Limitations(i))
            lock->Set_Value(Bit(locks, i));
        if (auto* hw = SU_HW_Settings(i))
            hw->Set_Value(Bit(hardware, i));
    }
    for (int i = 0; i < 8; ++i)
        if (auto* port = SU_PortNames(i))
            port->Set_Value(Bit(ports, i));
    // A lock box that did not change ran no rule: its port's entries follow the lock all the same.
    Enable_Port(1, Bit(locks, 4));
    Enable_Port(0, !Bit(locks, 4));
    Enable_Port(4, Bit(locks, 5));
    Enable_Port(2, !Bit(locks, 5));
    Enable_Port(7, Bit(locks, 6));
    Enable_Port(5, !Bit(locks, 6));
    // One output's MIDI Thru stays off while the other output passes Thru.
    Enable_Port(3, !Bit(locks, 5) && !Port_Selected(6));
    Enable_Port(6, !Bit(locks, 6) && !Port_Selected(3));
    Port_Name_Rule(-1);
    // The checks the changes ran saw the page half filled: the last one sees it whole.
    if (Shown_Locks_And_Ports() != shown_before)
        SU_Check_enable_disable_Update_Btn();
}

quint16 Super_User_Page::Shown_Locks_And_Ports()
{
    quint16 shown = 0;
    for (int i = 0; i < 8; ++i) {
        if (Checked(SU_Limitations(i)))
            shown |= quint16(1 << i);
        if (Port_Selected(i))
            shown |= quint16(1 << (8 + i));
    }
    return shown;
}

// ---------------------------------------------------------------------------------------------
// Locks, port names and hardware boxes

bool Super_User_Page::Port_Selected(int index)
{
    const auto* port = SU_PortNames(index);
    return port && port->Value();
}

void Super_User_Page::Select_Port(int index)
{
    if (auto* port = SU_PortNames(index))
        port->Set_Value(true);
}

void Super_User_Page::Enable_Port(int index, bool on)
{
    if (auto* port = SU_PortNames(index))
        port->setEnabled(on);
}

void Super_User_Page::SU_Limitations_Action(Platform::Check_Box* control)
{
    if (!control)
        return;
    const bool on = control->Value();
    switch (control->Index()) {
    case 4:
        Select_Port(on ? 1 : 0);
        Enable_Port(on ? 1 : 0, true);
        Enable_Port(on ? 0 : 1, false);
        break;
    case 5:
        Select_Port(on ? 4 : 2);
        Enable_Port(on ? 4 : 2, true);
        if (on) {
            Enable_Port(2, false);
            Enable_Port(3, false);
        } else {
            Enable_Port(3, true);
            Enable_Port(4, false);
        }
        break;
    case 6:
        Select_Port(on ? 7 : 5);
        Enable_Port(on ? 7 : 5, true);
        if (on) {
            Enable_Port(5, false);
            Enable_Port(6, false);
        } else {
            Enable_Port(6, true);
            Enable_Port(7, false);
        }
        break;
    default:
        break;
    }
    SU_Check_enable_disable_Update_Btn();
}

void Super_User_Page::Port_Name_Rule(int fired)
{
    const bool both_out = Port_Selected(2) && Port_Selected(5);
    if (auto* a = SU_PortNames(2))
        a->Set_Caption(both_out ? QStringLiteral("MIDI Out A") : QStringLiteral("MIDI Out"));
    if (auto* b = SU_PortNames(5))
        b->Set_Caption(both_out ? QStringLiteral("MIDI Out B") : QStringLiteral("MIDI Out"));
    const bool both_internal = Port_Selected(4) && Port_Selected(7);
    if (auto* a = SU_PortNames(4))
        a->Set_Caption(both_internal ? QStringLiteral("Internal A") : QStringLiteral("Internal"));
    if (auto* b = SU_PortNames(7))
        b->Set_Caption(both_internal ? QStringLiteral("Internal B") : QStringLiteral("Internal"));
    // Only one output may pass MIDI Thru.
    if (fired == 3 && !Port_Selected(7)) {
        Select_Port(5);
        Enable_Port(6, false);
    }
    if (fired == 6 && !Port_Selected(4)) {
        Select_Port(2);
        Enable_Port(3, false);
    }
    if (!Port_Selected(3) && !Port_Selected(6)) {
        if (!Port_Selected(4))
            Enable_Port(3, true);
        if (!Port_Selected(7))
            Enable_Port(6, true);
    }
}

void Super_User_Page::SU_PortNames_Action(Platform::Radio_Button* control)
{
    if (!control)
        return;
    Port_Name_Rule(control->Index());
    SU_Check_enable_disable_Update_Btn();
}

void Super_User_Page::SU_HW_Settings_Action(Platform::Check_Box* control)
{
    // Read only: the box always shows its bit of the unit's hardware table.
    if (control && control->Index() >= 0 && control->Index() < 8)
        control->Set_Value(Bit(App().HW_Configuration_Array[2], control->Index()));
}

void Super_User_Page::SU_Show_FC_HW_Settings_Action(Platform::Check_Box* control)
{
    const bool on = Checked(control);
    if (QWidget* switch8 = m_window.Get<QWidget>(QStringLiteral("FC_HW_Settings"), 0))
        switch8->setVisible(on);
    if (Rig_Page* rig = Window_Easy_Setup()->Rig())
        rig->Rig_Show_Hidden_Device_Fields(on);
}

// ---------------------------------------------------------------------------------------------
// Unit commands

void Super_User_Page::Write_Super_User_Table()
{
    KelmiranApp& app = App();
    Collect_SuperUserSettings();
    app.ComPort->WriteSuperUserSettings();
    // The tables read back reach the pages at the next distribution.
    app.Zubrak_Open_Communication();
}

void Super_User_Page::SU_Btn_Update_Super_User_settings_Action(Platform::Bevel_Button*)
{
    ZubrakSerialPort* port = App().ComPort;
    const ZubrakSerialPort::Steps steps(port);
    if (!port || !port->ConnectToZubrak())
        return;
    Write_Super_User_Table();
}

void Super_User_Page::SU_Btn_Update_Zubrak_and_Super_User_settings_Action(Platform::Bevel_Button*)
{
    // The field being typed stores its entry before the unit counts as up to date.
    Platform::Clear_Focus(&m_window);
    KelmiranApp& app = App();
    ZubrakSerialPort* port = app.ComPort;
    const ZubrakSerialPort::Steps steps(port);
    if (!port || !port->ConnectToZubrak())
        return;
    app.Constructor_Set_Version();
    app.Merge_Arrays();
    if (port->WriteArrays())
        app.Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), false);
    Write_Super_User_Table();
}

void Super_User_Page::SU_Btn_Connect_Zubrak_Action(Platform::Bevel_Button*)
{
    App().Zubrak_Open_Communication();
    // Not a fill: the other pages store what a lock newly shows.
    m_window.Distribute_SuperUser_and_HwSettings();
}

void Super_User_Page::SU_Btn_Disconnect_Zubrak_Action(Platform::Bevel_Button*)
{
    KelmiranApp& app = App();
    app.Zubrak_Close_Communication();
    app.HW_Configuration_Array[2] = 3;
    app.Super_User_Settings_Array[0] = 0;
    app.Super_User_Settings_Array[1] = 37;
    // A fill: the pages store nothing of the offline values; the window is no longer filling after.
    m_window.Flag_Preset_Loading = true;
    m_window.Distribute_SuperUser_and_HwSettings();
    m_window.Flag_Preset_Loading = false;
    Platform::MsgBox(QStringLiteral("PNR | JWF | Zubrak Disconnected"));
}

void Super_User_Page::SU_Btn_FootController_Update_Action(Platform::Bevel_Button*)
{
    if (ZubrakSerialPort* port = App().ComPort)
        port->FwUpgradeFootctrlrSU();
}

// ---------------------------------------------------------------------------------------------
// Unit options in the basic settings table

void Super_User_Page::Option_Bit(Platform::Check_Box* box, int byte_index, quint8 mask, bool set_when_checked)
{
    if (Loading() || !box)
        return;
    KelmiranApp& app = App();
    app.Set_Item_Flag(0, QStringLiteral("FileSave"), true);
    app.Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), true);
    quint8& b = app.Basic_Settings_Array[byte_index];
    b = box->Value() == set_when_checked ? quint8(b | mask) : quint8(b & ~mask);
}

void Super_User_Page::SU_Process_Data_from_MIDI_In_Action(Platform::Check_Box* control)
{
    if (Loading() || !control)
        return;
    // Both bits follow their boxes, whichever was clicked.
    if (auto* mapping = SU_Process_Data_from_MIDI_In(0))
        Option_Bit(mapping, 8, 0x01, true);
    if (auto* relays = SU_Process_Data_from_MIDI_In(1))
        Option_Bit(relays, 8, 0x02, true);
}

void Super_User_Page::SU_Map_MIDI_In_backwards_using_Slot_1_Action(Platform::Check_Box* control)
{
    Option_Bit(control, 12, 0x40, true);
}

void Super_User_Page::SU_Map_MIDI_In_backwards_mute_original_Action(Platform::Check_Box* control)
{
    Option_Bit(control, 12, 0x80, true);
}

void Super_User_Page::SU_No_Legacy_detection_Action(Platform::Check_Box* control)
{
    // A set bit means the unit looks for legacy devices.
    Option_Bit(control, 14, 0x80, false);
}

void Super_User_Page::SU_Tuner_activate_CC_No_LostFocus(Platform::Text_Field* control)
{
    if (Loading() || !control)
        return;
    KelmiranApp& app = App();
    quint8& stored = app.Basic_Settings_Array[58];
    const QString text = control->Text().trimmed();
    bool ok = true;
    const int value = text.isEmpty() ? 0 : text.toInt(&ok);
    // A controller number, or 255 for none; anything else would not come back as typed.
    if (!ok || value < 0 || (value > 127 && value != 255)) {
        Platform::Beep();
        const auto fill = Fill();
        control->Set_Text(QString::number(stored));
        return;
    }
    if (value != stored) {
        stored = quint8(value);
        app.Set_Item_Flag(0, QStringLiteral("FileSave"), true);
        app.Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), true);
    }
    if (control->Text() != QString::number(value)) {
        const auto fill = Fill();
        control->Set_Text(QString::number(value));
    }
}

// ---------------------------------------------------------------------------------------------
// Pedal tools

QByteArray Super_User_Page::Pedal_Frame(quint8 command, std::initializer_list<quint8> data) const
{
    QByteArray f;
    f.append(char(0xF0)).append(char(0x00)).append(char(0x6B)).append(char(0x3D));
    f.append(char(m_window.Wah_Model_Row() == 0 ? 0x00 : 0x01)).append(char(command));
    for (quint8 b : data)
        f.append(char(b & 0x7F));
    f.append(char(0xF7));
    return f;
}

void Super_User_Page::Send(const QByteArray& frame)
{
    Pedals::Link().Send_Sysex(frame);
}

void Super_User_Page::Send_Offset()
{
    const bool negative = SU_VCA_Adjust_pos_neg(0) && SU_VCA_Adjust_pos_neg(0)->Value();
    const int magnitude = SU_Slider_VCA_Adjust() ? SU_Slider_VCA_Adjust()->Value() : 0;
    Send(Pedal_Frame(negative ? 0x79 : 0x78, {quint8(magnitude)}));
}

void Super_User_Page::Show_Offset()
{
    const bool negative = SU_VCA_Adjust_pos_neg(0) && SU_VCA_Adjust_pos_neg(0)->Value();
    const int magnitude = SU_Slider_VCA_Adjust() ? SU_Slider_VCA_Adjust()->Value() : 0;
    if (auto* label = SU_Value_VCA_Adjust())
        label->Set_Text(QString::number(negative ? -magnitude : magnitude));
}

void Super_User_Page::SU_Btn_Adjust_VCA127pos_Action(Platform::Bevel_Button*)
{
    Send(Pedal_Frame(0x78, {0x7F}));
    Send(Pedal_Frame(0x7A));
}

void Super_User_Page::SU_Btn_Adjust_VCA127neg_Action(Platform::Bevel_Button*)
{
    Send(Pedal_Frame(0x79, {0x7F}));
    Send(Pedal_Frame(0x7A));
}

void Super_User_Page::SU_VCA_Adjust_pos_neg_Action(Platform::Radio_Button*)
{
    Send_Offset();
    Show_Offset();
}

void Super_User_Page::SU_Slider_VCA_Adjust_ValueChanged(Platform::Slider*)
{
    if (!Loading())
        Send_Offset();
    Show_Offset();
}

void Super_User_Page::SU_Btn_Adjust_VCA_Action(Platform::Bevel_Button*) { Send(Pedal_Frame(0x7A)); }

void Super_User_Page::SU_Btn_Read_Wah_Basic_Settings_Action(Platform::Bevel_Button*)
{
    Pedals::Pedal_Link& link = Pedals::Link();
    // What a connect here holds to the unit's rules shows once the read has ended.
    const ZubrakSerialPort::Steps steps(App().ComPort);
    if (!link.Is_Connected() && !link.Open_Communication())
        return;
    const int model = m_window.Wah_Model_Row() == 0 ? 0 : 1;
    // What the read shows is the pedal's own: nothing goes back to it.
    const Flag_Guard quiet(m_window.Flag_Do_not_send_Data_to_Wah, true);
    // One transfer, one message: a pedal that does not answer the settings is not asked its name.
    ZubrakSerialPort::Transfer transfer(App().ComPort);
    if (!link.Read_Basic_Settings(model))
        return;
    if (model != 0)
        link.Read_Device_Name();  // the settings are shown whether the name arrives or not
    if (model == 0) {
        if (Wah_Page* wah = m_window.Wah())
            wah->Wah_Distribute_Basic_Settings();
    } else if (Sorvendix_Page* sorvendix = m_window.Sorvendix()) {
        sorvendix->Sorvendix_Distribute_Basic_Settings();
    }
}

Super_User_Page::Curve_Result Super_User_Page::Parse_Curve(const QString& text, std::array<quint8, 99>& bytes,
                                                           int& count)
{
    QString joined = text;
    joined.replace(QStringLiteral("\r\n"), QStringLiteral(","));
    joined.replace(QLatin1Char('\r'), QLatin1Char(','));
    joined.replace(QLatin1Char('\n'), QLatin1Char(','));
    const QStringList items = joined.split(QLatin1Char(','));
    count = text.isEmpty() ? 0 : int(items.size());
    if (count != 33 && count != 99)
        return Curve_Result::Count_Error;
    bool valid = true;
    bytes.fill(0);
    for (int i = 0; i < count; ++i) {
        const qint64 v = Leading_Number(items[i]);
        if (count == 99) {
            if (v < 0 || v > 127)
                valid = false;
            else
                bytes[size_t(i)] = quint8(v);
        } else {
            // A point is 21 bits, low group first; wider values would arrive as another point.
            if (v < 0 || v > (1 << 21) - 1)
                valid = false;
            else {
                bytes[size_t(3 * i)] = quint8(v & 127);
                bytes[size_t(3 * i + 1)] = quint8((v >> 7) & 127);
                bytes[size_t(3 * i + 2)] = quint8((v >> 14) & 127);
            }
        }
    }
    bool flat = true;
    for (size_t i = 3; i < bytes.size(); ++i)
        if (bytes[i] != 0)
            flat = false;
    return valid && !flat ? Curve_Result::Ok : Curve_Result::Invalid;
}

namespace {
// The leading number of a text: 1 the whole number, 2 its sign, 3 the digits before the point, 4
// those after it, 5 the digits of a number that starts with the point, 6 the exponent.
QRegularExpressionMatch Match_Leading_Number(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*(([+-]?)(?:(\\d+)\\.?(\\d*)|\\.(\\d+))(?:[eE]([+-]?\\d+))?)"));
    return number.match(text);
}
}  // namespace

qint64 Super_User_Page::Leading_Number(const QString& text)
{
    const QRegularExpressionMatch m = Match_Leading_Number(text);
    if (!m.hasMatch())
        return 0;
    const double v = m.captured(1).toDouble();
    if (std::isnan(v))
        return 0;
    // Far outside any range that is checked (a power of ten too large for a double included): keep
    // it out of range without overflowing.
    if (v >= 9.0e18)
        return std::numeric_limits<qint64>::max();
    if (v <= -9.0e18)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(v));
}

QString Super_User_Page::Whole_Number_Text(const QString& text)
{
    // The same number Leading_Number reads, taken apart so that its digits stay exact.
    const QRegularExpressionMatch m = Match_Leading_Number(text);
    if (!m.hasMatch())
        return QString();
    const QString whole = m.captured(3);
    const QString fraction = m.hasCaptured(5) ? m.captured(5) : m.captured(4);
    bool ok = true;
    const qint64 exponent = m.hasCaptured(6) ? m.captured(6).toLongLong(&ok) : 0;
    // A power of ten beyond any code: no plain form worth writing, and the send refuses it anyway.
    if (!ok || exponent > 1000 || exponent < -1000)
        return text;
    const QString digits = whole + fraction;
    const qint64 point = whole.size() + exponent;
    QString integer = point <= 0 ? QString() : digits.left(int(point));
    if (point > digits.size())
        integer += QString(int(point - digits.size()), QLatin1Char('0'));
    while (integer.size() > 1 && integer.front() == QLatin1Char('0'))
        integer.remove(0, 1);
    if (integer.isEmpty() || integer == QLatin1String("0"))
        return QStringLiteral("0");
    return m.captured(2) == QLatin1String("-") ? QLatin1Char('-') + integer : integer;
}

void Super_User_Page::SU_Load_Curve_Action(Platform::Bevel_Button*)
{
    KelmiranApp& app = App();
    Dialogs::Curve_Answer answer;
    {
        const Flag_Guard popup(app.Flag_PopUp_Message, true);
        answer = Dialogs::Ask_Pedal_Curve(&m_window);
    }
    if (answer.script_cancel)
        return;
    std::array<quint8, 99> bytes{};
    int count = 0;
    switch (Parse_Curve(answer.input_text, bytes, count)) {
    case Curve_Result::Count_Error:
        Caution(QStringLiteral("Incorrect number of values\n99 values required, %1 received").arg(count),
                QStringLiteral("Cancel"));
        return;
    case Curve_Result::Invalid:
        Caution(QStringLiteral("Invalid values received"), QStringLiteral("Cancel"));
        return;
    case Curve_Result::Ok:
        break;
    }
    QByteArray frame = Pedal_Frame(0x7C, {quint8(answer.curve_no)});
    frame.chop(1);
    for (quint8 b : bytes)
        frame.append(char(b));
    frame.append(char(0xF7));
    if (Pedals::Link().Send_Sysex(frame))
        Caution(QStringLiteral("Curve data sent"), QStringLiteral("OK"));
    else
        Caution(QStringLiteral("Error sending data"), QStringLiteral("Cancel"));
}

void Super_User_Page::SU_Wah_Fade_Time_Change(Platform::Popup_Menu* control)
{
    // The menu is disabled, so a change comes from showing one pedal's table: storing it would
    // overwrite the other pedal's fade time. Only a choice the user could make is stored, in the
    // chosen pedal's table.
    if (!control || !control->isEnabled() || Loading() || m_window.Flag_Do_not_send_Data_to_Wah
        || control->List_Index() < 0)
        return;
    KelmiranApp& app = App();
    auto& table = m_window.Wah_Model_Row() == 0 ? app.Wah_Basic_Settings_Array : app.Sorvendix_Basic_Settings_Array;
    table[1] = quint8(control->List_Index());
}

void Super_User_Page::Mute_Time(Platform::Popup_Menu* menu, quint8 command, int byte_index)
{
    if (!menu || menu->List_Index() < 0)
        return;
    const quint8 n = quint8(menu->List_Index());
    // While the pedal settings are being shown the value comes from a table: the window shows both
    // pedals' tables in turn, so storing it in the chosen pedal's table could overwrite that
    // pedal's own mute time with the other's.
    if (m_window.Flag_Do_not_send_Data_to_Wah)
        return;
    Send(Pedal_Frame(command, {n}));
    KelmiranApp& app = App();
    auto& table = m_window.Wah_Model_Row() == 0 ? app.Wah_Basic_Settings_Array : app.Sorvendix_Basic_Settings_Array;
    table[size_t(byte_index)] = n;
}

void Super_User_Page::SU_Wah_Mute_pre_time_Change(Platform::Popup_Menu* control) { Mute_Time(control, 0x73, 3); }
void Super_User_Page::SU_Wah_Mute_post_time_Change(Platform::Popup_Menu* control) { Mute_Time(control, 0x74, 4); }

void Super_User_Page::SU_Print_Presets_Action(Platform::Bevel_Button*) { Pedals::Print_Wah_Presets(); }

void Super_User_Page::SU_Wah_latch_tolerance_Change(Platform::Popup_Menu*)
{
    if (Wah_Page* wah = m_window.Wah())
        wah->Wah_Latch_Top_Bot();
}

void Super_User_Page::SU_Show_Wah_Midi_Value_Display_Action(Platform::Check_Box* control)
{
    const bool on = Checked(control);
    for (const char* name : {"Wah_Midi_Value_Display", "Wah_StaticText_Midi_Value", "Sorvendix_Midi_Value_Display",
                             "Sorvendix_StaticText_Midi_Value", "Sorvendix_Pos_Add", "Sorvendix_Pos_Subtract",
                             "PushButton1", "PushButton2", "PushButton3", "PushButton4"})
        if (QWidget* w = m_window.Get<QWidget>(QString::fromLatin1(name)))
            w->setVisible(on);
}

QByteArray Super_User_Page::Pairing_Frame(qint64 code)
{
    QByteArray f;
    f.append(char(0xF0)).append(char(0x00)).append(char(0x6B)).append(char(0x3D));
    f.append(char(0x01)).append(char(0x61));
    for (int shift : {21, 14, 7, 0})
        f.append(char((code >> shift) & 0x7F));
    f.append(char(0xF7));
    return f;
}

void Super_User_Page::SU_Pairing_Code_Action(Platform::Bevel_Button*)
{
    // The button takes no focus, so the field may still hold the text as typed: it shows its
    // number first, and that number is what goes out.
    Show_Pairing_Code_As_Number();
    const Platform::Text_Field* field = SU_TextField_Pairing_Code();
    const qint64 code = Leading_Number(field ? field->Text() : QString());
    if (code < 100000 || code > 999999) {
        Platform::Beep();
        return;
    }
    switch (Pedals::Link().Write_Pairing_Code(Pairing_Frame(code))) {
    case Pedals::Pairing_End::Not_Sent:
    case Pedals::Pairing_End::Refused:  // the reply decoder has told the user
        return;
    case Pedals::Pairing_End::No_Reply:
        Platform::MsgBox(Pedals::Msg_No_Contact_Device);
        return;
    case Pedals::Pairing_End::Confirmed:
        Platform::MsgBox(QStringLiteral("Pairing Code stored successfully"));
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// The page's share of the window's refresh and tab change

void Super_User_Page::Distribute_Settings()
{
    const auto fill = Fill();
    const auto& b = App().Basic_Settings_Array;
    Show_Check(SU_Process_Data_from_MIDI_In(1), b[8] & 2);
    Show_Check(SU_Process_Data_from_MIDI_In(0), b[8] & 1);
    Show_Check(SU_Map_MIDI_In_backwards_mute_original(), b[12] & 128);
    Show_Check(SU_Map_MIDI_In_backwards_using_Slot_1(), b[12] & 64);
    Show_Check(SU_No_Legacy_detection(), (b[14] & 128) == 0);
    if (Platform::Text_Field* tuner = SU_Tuner_activate_CC_No())
        tuner->Set_Text(QString::number(b[58]));
}

void Super_User_Page::Tab_Changed(const Tab_Change&)
{
    if (Platform::Slider* slider = SU_Slider_VCA_Adjust())
        slider->Set_Value(0);
}
