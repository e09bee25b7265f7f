#include "advanced/Midi_Switches_Page.h"

#include "advanced/Midi_Mapping_Support.h"
#include "app/App.h"
#include "platform/Dialogs.h"

namespace {

using Midi_Mapping::kAdvancedWindow;
using Midi_Mapping::kSave;
using Midi_Mapping::kUpdate;
using Midi_Mapping::Marks_Kept;

// Table groups of a row: byte group + row.
constexpr int kOutputs = 0;
constexpr int kNumber = 8;
constexpr int kOnValue = 16;
constexpr int kOffValue = 24;

constexpr quint8 kSpecialFlag = 0x10;
constexpr quint8 kNoteFlag = 0x80;
constexpr int kLastSpecial = 13;

quint8& Switch_Byte(int group, int row) { return App().SW_Settings_Array[group + row]; }

void Set_On(QWidget* w, bool on)
{
    if (w)
        w->setEnabled(on);
}

int Selected(const Platform::Popup_Menu* menu) { return menu ? menu->List_Index() : -1; }

// A value field's text as a number: empty reads 0; -1 for anything but up to three digits.
int Field_Number(const QString& text)
{
    if (text.isEmpty())
        return 0;
    if (text.size() > 3)
        return -1;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    return text.toInt();
}

}  // namespace

Midi_Switches_Page::Midi_Switches_Page(Midi_Switches_Host& window)
    : Window_Page(window.Controls(), window.Flag_Preset_Loading()), m_window(window)
{
    // The special-function pop-ups' design items, until the first change of each.
    static constexpr std::array<int, 8> design = {6, 7, 8, 9, 10, 1, 12, 13};
    m_special_shown = design;
}

QStringList Midi_Switches_Page::Layout_Files() { return {QStringLiteral(":/layouts/advanced_midi_switches.json")}; }

Platform::Handler_Table Midi_Switches_Page::Handlers()
{
    using P = Midi_Switches_Page;
    return {
        PLATFORM_HANDLER(P, SW_Btn_Update_Zubrak_Action),
        PLATFORM_HANDLER(P, SW_Function_Change),
        PLATFORM_HANDLER(P, SW_Send_CC_No_GotFocus),
        PLATFORM_HANDLER(P, SW_Send_CC_No_Change),
        PLATFORM_HANDLER(P, SW_Send_Note_No_Change),
        PLATFORM_HANDLER(P, SW_Special_Function_No_Change),
        PLATFORM_HANDLER(P, SW_Special_Function_No_GotFocus),
        PLATFORM_HANDLER(P, SW_On_Value_TextChange),
        PLATFORM_HANDLER(P, SW_On_Value_GotFocus),
        PLATFORM_HANDLER(P, SW_On_Value_LostFocus),
        PLATFORM_HANDLER(P, SW_Off_Value_GotFocus),
        PLATFORM_HANDLER(P, SW_Off_Value_TextChange),
        PLATFORM_HANDLER(P, SW_Off_Value_LostFocus),
        PLATFORM_HANDLER(P, SW_TX_CH_Change),
        PLATFORM_HANDLER(P, SW_OutA_Action),
        PLATFORM_HANDLER(P, SW_OutB_Action),
        PLATFORM_HANDLER(P, SW_Out_use_Program_Mapping_Action),
        PLATFORM_HANDLER(P, SW_Send_CC_when_Dornaline_Button_received_Action),
        PLATFORM_HANDLER(P, SW_Send_CC_at_Manual_Operation_Action),
        PLATFORM_HANDLER(P, SW_Send_CC_at_Preset_Recall_Action),
        PLATFORM_HANDLER(P, SW_RX_CH_Change),
        PLATFORM_HANDLER(P, SW_Use_CC_to_switch_Relays_Action),
    };
}

// ---------------------------------------------------------------------------------------------
// Helpers

bool Midi_Switches_Page::Row_Ok(const Platform::Control* control)
{
    return control && control->Index() >= 0 && control->Index() < 8;
}

void Midi_Switches_Page::Mark_Save_and_Update()
{
    App().Set_Item_Flag(kAdvancedWindow, kSave, true);
    App().Set_Item_Flag(kAdvancedWindow, kUpdate, true);
}

void Midi_Switches_Page::Show_Number(int row, int function)
{
    Platform::Popup_Menu* cc = SW_Send_CC_No(row);
    Platform::Popup_Menu* note = SW_Send_Note_No(row);
    Platform::Popup_Menu* special = SW_Special_Function_No(row);
    if (cc)
        cc->setVisible(function == Control_Change);
    if (note)
        note->setVisible(function == Note);
    if (special)
        special->setVisible(function == Special);
    const KelmiranApp& app = App();
    QString name;
    if (function == Control_Change)
        name = app.CC_Default_Function_Names_List.value(Selected(cc));
    else if (function == Note)
        name = app.Note_Name_List.value(Selected(note));
    else
        name = app.CC_Special_Function_Names_List.value(Selected(special));
    if (Platform::Label* label = SW_DnamicText_CC_Function(row))
        label->Set_Text(name);
}

// ---------------------------------------------------------------------------------------------
// Update button

void Midi_Switches_Page::SW_Btn_Update_Zubrak_Action(Platform::Bevel_Button*)
{
    m_window.Store_Values_and_Write_to_Zubrak();
}

// ---------------------------------------------------------------------------------------------
// Function

void Midi_Switches_Page::SW_Function_Change(Platform::Popup_Menu* menu)
{
    if (!Row_Ok(menu))
        return;
    const int j = menu->Index();
    const int f = menu->List_Index();
    if (f < 0)
        return;
    if (!Loading()) {
        Mark_Save_and_Update();
        quint8& on = Switch_Byte(kOnValue, j);
        on = f == Note ? quint8(on | kNoteFlag) : quint8(on & ~kNoteFlag);
        quint8& outputs = Switch_Byte(kOutputs, j);
        outputs = f == Special ? quint8(outputs | kSpecialFlag) : quint8(outputs & ~kSpecialFlag);
        Set_On(SW_TX_CH(j), f != Special);
        // The table takes the number the row now shows, so what is stored is what the user sees.
        Platform::Popup_Menu* shown = f == Control_Change ? SW_Send_CC_No(j) : f == Note ? SW_Send_Note_No(j)
                                                                                         : SW_Special_Function_No(j);
        int number = Selected(shown);
        if (f == Special && number == Separator_Item) {
            // A stored separator code shows as such; a switch the user makes special gets a function.
            shown->Set_List_Index(0);
            number = Selected(shown);
        }
        if (number >= 0) {
            quint8& n = Switch_Byte(kNumber, j);
            n = quint8((n & 0x80) | (number & 0x7F));
        }
        SW_Enable_Disable_MIDI_Outs(quint32(j));
    }
    Set_On(SW_On_Value(j), f != Special);
    Set_On(SW_Off_Value(j), f != Special);
    Show_Number(j, f);
}

// ---------------------------------------------------------------------------------------------
// Numbers

void Midi_Switches_Page::SW_Send_CC_No_GotFocus(Platform::Popup_Menu* menu)
{
    if (menu)
        m_window.Last_Listindex() = quint8(menu->List_Index());
}

void Midi_Switches_Page::SW_Special_Function_No_GotFocus(Platform::Popup_Menu* menu)
{
    if (menu)
        m_window.Last_Listindex() = quint8(menu->List_Index());
}

void Midi_Switches_Page::Number_Change(Platform::Popup_Menu* menu, int function, const QStringList& names)
{
    if (!Row_Ok(menu) || menu->List_Index() < 0)
        return;
    const int j = menu->Index();
    const bool shown = Selected(SW_Function(j)) == function;
    if (!Loading()) {
        Mark_Save_and_Update();
        if (shown) {
            quint8& n = Switch_Byte(kNumber, j);
            n = quint8((n & 0x80) | (menu->List_Index() & 0x7F));
        }
    }
    if (shown)
        if (Platform::Label* label = SW_DnamicText_CC_Function(j))
            label->Set_Text(names.value(menu->List_Index()));
}

void Midi_Switches_Page::SW_Send_CC_No_Change(Platform::Popup_Menu* menu)
{
    Number_Change(menu, Control_Change, App().CC_Default_Function_Names_List);
}

void Midi_Switches_Page::SW_Send_Note_No_Change(Platform::Popup_Menu* menu)
{
    Number_Change(menu, Note, App().Note_Name_List);
}

void Midi_Switches_Page::SW_Special_Function_No_Change(Platform::Popup_Menu* menu)
{
    if (!Row_Ok(menu) || menu->List_Index() < 0)
        return;
    const int j = menu->Index();
    const int k = menu->List_Index();
    const bool shown = Selected(SW_Function(j)) == Special;
    if (!Loading()) {
        if (k == Separator_Item) {
            // Not a function: the item this pop-up showed before comes back and is stored as chosen.
            int back = m_special_shown[j];
            if (back < 0 || back > kLastSpecial || back == Separator_Item)
                back = 0;
            menu->Set_List_Index(back);
            return;
        }
        m_window.Last_Listindex() = quint8(k);
        Mark_Save_and_Update();
        if (shown) {
            quint8& n = Switch_Byte(kNumber, j);
            n = quint8((n & 0x80) | k);
            // A controller number of 121 and above shows as a special function; choosing one here
            // makes the row a real one.
            Switch_Byte(kOutputs, j) |= kSpecialFlag;
            Switch_Byte(kOnValue, j) &= quint8(~kNoteFlag);
        }
    }
    m_special_shown[j] = k;
    if (shown)
        if (Platform::Label* label = SW_DnamicText_CC_Function(j))
            label->Set_Text(App().CC_Special_Function_Names_List.value(k));
    SW_Enable_Disable_MIDI_Outs(quint32(j));
}

// ---------------------------------------------------------------------------------------------
// On and off values

void Midi_Switches_Page::Value_GotFocus(Platform::Text_Field* field)
{
    if (!Row_Ok(field))
        return;
    m_window.Last_Edited_SW_EditField() = quint8(field->Index());
    const int value = Field_Number(field->Text());
    m_window.Last_Edited_SW_Value() = quint8(value < 0 ? 0 : value);
    m_value_edited = false;
    field->Select_All();
}

void Midi_Switches_Page::Value_TextChange(Platform::Text_Field* field)
{
    if (!Row_Ok(field))
        return;
    if (!Loading() && field->hasFocus())
        m_value_edited = true;
    const int value = Field_Number(field->Text());
    if (value >= 0 && value <= 127) {
        m_window.Last_Edited_SW_Value() = quint8(value);
        return;
    }
    Platform::Beep();
    // The restore raises this handler again, which accepts the value it puts back.
    field->Set_Text(QString::number(m_window.Last_Edited_SW_Value()));
    field->Set_Selection(0, 3);
}

void Midi_Switches_Page::Value_LostFocus(Platform::Text_Field* field, int group)
{
    if (Loading() || !Row_Ok(field))
        return;
    // A field only passed through keeps the table as it is: equal values shown as their default
    // pair would otherwise be overwritten by that pair.
    if (!m_value_edited)
        return;
    m_value_edited = false;
    Mark_Save_and_Update();
    const int j = field->Index();
    const int function = Selected(SW_Function(j));
    if (function != Control_Change && function != Note)
        return;
    const int value = Field_Number(field->Text());
    if (value < 0 || value > 127)
        return;
    quint8& b = Switch_Byte(group, j);
    b = quint8((b & 0x80) | value);
}

void Midi_Switches_Page::SW_On_Value_GotFocus(Platform::Text_Field* field) { Value_GotFocus(field); }
void Midi_Switches_Page::SW_Off_Value_GotFocus(Platform::Text_Field* field) { Value_GotFocus(field); }
void Midi_Switches_Page::SW_On_Value_TextChange(Platform::Text_Field* field) { Value_TextChange(field); }
void Midi_Switches_Page::SW_Off_Value_TextChange(Platform::Text_Field* field) { Value_TextChange(field); }
void Midi_Switches_Page::SW_On_Value_LostFocus(Platform::Text_Field* field) { Value_LostFocus(field, kOnValue); }
void Midi_Switches_Page::SW_Off_Value_LostFocus(Platform::Text_Field* field) { Value_LostFocus(field, kOffValue); }

// ---------------------------------------------------------------------------------------------
// Channel and outputs

void Midi_Switches_Page::SW_TX_CH_Change(Platform::Popup_Menu* menu)
{
    if (Loading() || !Row_Ok(menu) || menu->List_Index() < 0)
        return;
    Mark_Save_and_Update();
    quint8& b = Switch_Byte(kOutputs, menu->Index());
    b = quint8((b & 0xF0) | (menu->List_Index() & 0x0F));
}

bool Midi_Switches_Page::Output_Bit(Platform::Check_Box* box, quint8 mask)
{
    if (Loading() || !Row_Ok(box))
        return false;
    Mark_Save_and_Update();
    quint8& b = Switch_Byte(kOutputs, box->Index());
    b = box->Value() ? quint8(b | mask) : quint8(b & ~mask);
    return true;
}

void Midi_Switches_Page::SW_OutA_Action(Platform::Check_Box* box) { Output_Bit(box, 0x40); }

void Midi_Switches_Page::SW_OutB_Action(Platform::Check_Box* box) { Output_Bit(box, 0x80); }

void Midi_Switches_Page::SW_Out_use_Program_Mapping_Action(Platform::Check_Box* box)
{
    if (Output_Bit(box, 0x20))
        SW_Enable_Disable_MIDI_Outs(quint32(box->Index()));
}

void Midi_Switches_Page::SW_Enable_Disable_MIDI_Outs(quint32 row)
{
    if (row > 7)
        return;
    const int j = int(row);
    Platform::Check_Box* third = SW_Out_use_Program_Mapping(j);
    Platform::Check_Box* a = SW_OutA(j);
    Platform::Check_Box* b = SW_OutB(j);
    const Platform::Label* name = SW_DynamicText_Switch(j);
    if (!name || name->Text().isEmpty()) {
        Set_On(third, false);
        Set_On(a, false);
        Set_On(b, false);
        return;
    }
    const int function = Selected(SW_Function(j));
    if (function == Control_Change) {
        if (third)
            third->Set_Caption(QStringLiteral("Use MIDI Mapping"));
        Set_On(third, true);
        const bool mapped = third && third->Value();
        Set_On(a, !mapped);
        Set_On(b, !mapped);
    } else if (function == Note) {
        if (third)
            third->Set_Caption(QStringLiteral("XLR"));
        Set_On(third, true);
        Set_On(a, true);
        Set_On(b, true);
    } else {
        if (third)
            third->Set_Caption(QStringLiteral("XLR"));
        Set_On(a, true);
        Set_On(b, true);
        const int code = Selected(SW_Special_Function_No(j));
        Set_On(third, code >= 0 && code <= 4);
    }
}

// ---------------------------------------------------------------------------------------------
// Rows by foot controller model

void Midi_Switches_Page::SW_Enable_Switches()
{
    Marks_Kept marks;
    const auto* model = Controls().Get<Platform::Popup_Menu>(QStringLiteral("B_Main_Foot_Controller"));
    const int g = qMax(0, Selected(model));
    const QStringList& names = App().Switch_Names_List;
    int present = 0;
    for (int j = 0; j < 8; ++j) {
        const QString name = names.value(8 * g + j);
        if (Platform::Label* label = SW_DynamicText_Switch(j))
            label->Set_Text(name);
        QWidget* numbers[] = {SW_Send_CC_No(j), SW_Send_Note_No(j), SW_Special_Function_No(j), SW_Function(j),
                              SW_DnamicText_CC_Function(j)};
        QWidget* values[] = {SW_On_Value(j), SW_Off_Value(j), SW_TX_CH(j)};
        if (name.isEmpty()) {
            for (QWidget* w : numbers)
                Set_On(w, false);
            for (QWidget* w : values)
                Set_On(w, false);
            Set_On(SW_OutA(j), false);
            Set_On(SW_OutB(j), false);
        } else {
            const int function = Selected(SW_Function(j));
            for (QWidget* w : values)
                Set_On(w, function != Special);
            for (QWidget* w : numbers)
                Set_On(w, true);
            const Platform::Check_Box* third = SW_Out_use_Program_Mapping(j);
            const bool mapped = function == Control_Change && third && third->Value();
            Set_On(SW_OutA(j), !mapped);
            Set_On(SW_OutB(j), !mapped);
            ++present;
        }
        SW_Enable_Disable_MIDI_Outs(quint32(j));
    }
    Set_On(SW_Text_RX_Ch(), present > 0);
    Set_On(SW_RX_CH(), present > 0);
}

void Midi_Switches_Page::Distribute_SuperUser_and_HwSettings()
{
    Set_On(SW_Use_CC_to_switch_Relays(), (App().HW_Configuration_Array[2] & 0x03) != 0);
}

// ---------------------------------------------------------------------------------------------
// Page-wide options

void Midi_Switches_Page::Basic_Bit(Platform::Check_Box* box, int byte_index, quint8 mask)
{
    if (Loading() || !box)
        return;
    Mark_Save_and_Update();
    quint8& b = App().Basic_Settings_Array[byte_index];
    b = box->Value() ? quint8(b | mask) : quint8(b & ~mask);
}

void Midi_Switches_Page::SW_Send_CC_when_Dornaline_Button_received_Action(Platform::Check_Box* box)
{
    Basic_Bit(box, 3, 0x80);
}

void Midi_Switches_Page::SW_Send_CC_at_Manual_Operation_Action(Platform::Check_Box* box) { Basic_Bit(box, 15, 0x01); }
void Midi_Switches_Page::SW_Send_CC_at_Preset_Recall_Action(Platform::Check_Box* box) { Basic_Bit(box, 15, 0x02); }
void Midi_Switches_Page::SW_Use_CC_to_switch_Relays_Action(Platform::Check_Box* box) { Basic_Bit(box, 8, 0x04); }

void Midi_Switches_Page::SW_RX_CH_Change(Platform::Popup_Menu* menu)
{
    if (Loading() || !menu || menu->List_Index() < 0)
        return;
    Mark_Save_and_Update();
    quint8& b = App().Basic_Settings_Array[3];
    const int i = menu->List_Index();
    b = quint8(b & 0xE0);
    b = i == 0 ? quint8(b | 0x10) : quint8(b | ((i - 1) & 0x0F));
}

// ---------------------------------------------------------------------------------------------
// The page's share of the window's refresh

void Midi_Switches_Page::Distribute_Settings()
{
    const auto fill = Fill();
    KelmiranApp& app = App();
    auto selected = [](const Platform::Popup_Menu* menu, int absent) { return menu ? menu->List_Index() : absent; };
    auto has = [](quint8 value, int mask) { return (value & mask) == mask; };
    const auto& sw = app.SW_Settings_Array;
    for (int i = 0; i < 8; ++i) {
        const quint8 b0 = sw[i];
        Show_Check(SW_OutB(i), has(b0, 128));
        Show_Check(SW_OutA(i), has(b0, 64));
        Show_Check(SW_Out_use_Program_Mapping(i), has(b0, 32));
        Platform::Popup_Menu* function = SW_Function(i);
        Show_Entry(function, has(b0, 16) ? 2 : has(sw[16 + i], 128) ? 1 : 0);
        Show_Entry(SW_TX_CH(i), b0 & 15);
        const int n = sw[8 + i] & 127;
        Platform::Popup_Menu* cc = SW_Send_CC_No(i);
        Platform::Popup_Menu* note = SW_Send_Note_No(i);
        Platform::Popup_Menu* special = SW_Special_Function_No(i);
        if (n <= 119)
            Show_Entry(cc, n);
        Show_Entry(note, n);
        if (n <= 13)
            Show_Entry(special, n);
        if (n >= 121 && selected(function, -1) == 0) {
            Show_Entry(special, n - 121);
            Show_Entry(function, 2);
        }
        Platform::Text_Field* on = SW_On_Value(i);
        Platform::Text_Field* off = SW_Off_Value(i);
        if (on)
            on->Set_Text(QString::number(sw[16 + i] & 127));
        if (off)
            off->Set_Text(QString::number(sw[24 + i] & 127));
        if (on && off && on->Text() == off->Text() && !has(b0, 16)) {
            const bool inverted = has(sw[8 + i], 128);
            on->Set_Text(inverted ? QStringLiteral("0") : QStringLiteral("127"));
            off->Set_Text(inverted ? QStringLiteral("127") : QStringLiteral("0"));
        }
        const int f = selected(function, 0);
        for (auto [menu, shown] : {std::pair{cc, f == 0}, std::pair{note, f == 1}, std::pair{special, f != 0 && f != 1}})
            if (menu)
                menu->setVisible(shown);
        const QString name = f == 0   ? app.CC_Default_Function_Names_List.value(selected(cc, -1))
                             : f == 1 ? app.Note_Name_List.value(selected(note, -1))
                                      : app.CC_Special_Function_Names_List.value(selected(special, -1));
        if (Platform::Label* label = SW_DnamicText_CC_Function(i))
            label->Set_Text(name);
    }
    SW_Enable_Switches();

    const auto& b = app.Basic_Settings_Array;
    Show_Check(SW_Send_CC_when_Dornaline_Button_received(), has(b[3], 128));
    Show_Entry(SW_RX_CH(), (b[3] & 16) ? 0 : (b[3] & 15) + 1);
    Show_Check(SW_Use_CC_to_switch_Relays(), has(b[8], 4));
    Show_Check(SW_Send_CC_at_Manual_Operation(), has(b[15], 1));
    Show_Check(SW_Send_CC_at_Preset_Recall(), has(b[15], 2));
}
