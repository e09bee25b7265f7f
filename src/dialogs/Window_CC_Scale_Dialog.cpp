/*
 * Translates between the entry fields and three packed bytes of a preset record. Opening the
 * window loads the bytes into the controls, the text handlers then refuse numbers out of range
 * while the user types, and OK alone writes the bytes back. Selected_Preset_No and
 * Selected_Slot_No have to be set before the window opens, because loading, storing and the final
 * check box state all find the record through them. Last_Edited_Value is shared by the three text
 * fields and holds the number that replaces a refused entry.
 */
#include "dialogs/Window_CC_Scale_Dialog.h"

#include "app/App.h"
#include "dialogs/Dialog_Openers.h"
#include "dialogs/Dialog_Support.h"
#include "platform/Dialogs.h"

using Dialog_Support::Leading_Integer;
using Dialog_Support::Leading_Number;

namespace {
// Gives null when the number lies beyond the table or the entry holds no record, so each caller
// tests the result. The table keeps ownership.
Preset* Record(quint8 preset)
{
    auto& presets = App().Presets_Array;
    return preset < presets.size() ? presets[preset].get() : nullptr;
}
}  // namespace

Window_CC_Scale_Dialog::Window_CC_Scale_Dialog(QWidget* parent) : Dialog_Window(parent)
{
    Layout();
    CreateControls();
}

void Window_CC_Scale_Dialog::Layout() { Layout_Window(QStringLiteral("Scale"), 173, 200); }

void Window_CC_Scale_Dialog::CreateControls()
{
    using W = Window_CC_Scale_Dialog;
    Build_Controls(Layout_File(), {
        PLATFORM_HANDLER(W, CC_Scale_Percent_GotFocus),
        PLATFORM_HANDLER(W, CC_Scale_Percent_TextChange),
        PLATFORM_HANDLER(W, CC_Scale_loweset_Val_TextChange),
        PLATFORM_HANDLER(W, CC_Scale_loweset_Val_GotFocus),
        PLATFORM_HANDLER(W, CC_Scale_Midi_TX_Channel_TextChange),
        PLATFORM_HANDLER(W, CC_Scale_Midi_TX_Channel_GotFocus),
        PLATFORM_HANDLER(W, CC_Scale_Btn_Reset_Action),
        PLATFORM_HANDLER(W, CC_Scale_Btn_Cancel_Action),
        PLATFORM_HANDLER(W, CC_Scale_Btn_OK_Action),
    });
}

// The method name doubles as the control's name in the lookup, so renaming one means renaming the
// other.
#define CC_ACCESSOR(Kind, Name) \
    Platform::Kind* Window_CC_Scale_Dialog::Name() const { return Get<Platform::Kind>(QStringLiteral(#Name)); }
CC_ACCESSOR(Label, CC_Scale_Text_Preset_No)
CC_ACCESSOR(Label, CC_Scale_Preset_No)
CC_ACCESSOR(Label, CC_Scale_Text_Scale)
CC_ACCESSOR(Text_Field, CC_Scale_Percent)
CC_ACCESSOR(Label, CC_Scale_Text_Scale1)
CC_ACCESSOR(Text_Field, CC_Scale_loweset_Val)
CC_ACCESSOR(Label, CC_Scale_Text_invert)
CC_ACCESSOR(Check_Box, CC_Scale_invert)
CC_ACCESSOR(Label, CC_Scale_Text_Midi_CH)
CC_ACCESSOR(Text_Field, CC_Scale_Midi_TX_Channel)
CC_ACCESSOR(Bevel_Button, CC_Scale_Btn_Reset)
CC_ACCESSOR(Bevel_Button, CC_Scale_Btn_Cancel)
CC_ACCESSOR(Bevel_Button, CC_Scale_Btn_OK)
#undef CC_ACCESSOR

void Window_CC_Scale_Dialog::Event_Activate()
{
    const Preset* p = Record(Selected_Preset_No);
    const int s = Selected_Slot_No;
    if (!p || s > 7)
        return;
    // Bit 6 of the first settings byte makes numbering start at one. Only the shown number
    // changes; the record index still counts from 0.
    const bool from_one = App().Basic_Settings_Array[0] & 0x40;
    CC_Scale_Preset_No()->Set_Text(QString::number(Selected_Preset_No + (from_one ? 1 : 0)));
    const quint8 e = p->CC_Scale_Percent_Array[s];
    // A stored percent above 100 appears as an empty field, which OK turns into 100.
    CC_Scale_Percent()->Set_Text(e > 100 ? QString() : QString::number(e));
    const quint8 c = p->CC_Scale_Lowest_Val_Array[s];
    // The low seven bits are the value and bit 7 is the inverted direction: 188 shows as 60 with
    // the box ticked.
    CC_Scale_loweset_Val()->Set_Text(QString::number(c & 0x7F));
    CC_Scale_invert()->Set_Value(c > 127);
    const bool own_channel = s >= 4;
    CC_Scale_Text_Midi_CH()->setVisible(own_channel);
    CC_Scale_Midi_TX_Channel()->setVisible(own_channel);
    if (own_channel) {
        // Bit 4 means no channel of its own; otherwise bits 0-3 hold the channel less one. A 9
        // shows as 10, a 16 as an empty field.
        const quint8 w = p->PC_Special_Function_Array[s] & 31;
        CC_Scale_Midi_TX_Channel()->Set_Text(w & 16 ? QString() : QString::number(w + 1));
    }
}

// Remembers the field's number before editing starts, so that a refused entry can be undone. An
// empty field is remembered as 0.
void Window_CC_Scale_Dialog::Got_Focus(Platform::Text_Field* field)
{
    Last_Edited_Value = Leading_Integer(field->Text());
    field->Select_All();
}

void Window_CC_Scale_Dialog::CC_Scale_Percent_GotFocus() { Got_Focus(CC_Scale_Percent()); }
void Window_CC_Scale_Dialog::CC_Scale_loweset_Val_GotFocus() { Got_Focus(CC_Scale_loweset_Val()); }
void Window_CC_Scale_Dialog::CC_Scale_Midi_TX_Channel_GotFocus() { Got_Focus(CC_Scale_Midi_TX_Channel()); }

// Runs on each text change. Typing 500 as a percent accepts 5, then 50, then beeps at 500 and puts
// 50 back. An empty field passes, so the user can clear it and type anew; OK deals with one left
// empty.
void Window_CC_Scale_Dialog::Check_Entry(Platform::Text_Field* field, qint64 low, qint64 high, int selected,
                                         bool empty_when_outside)
{
    if (m_putting_back || field->Text().isEmpty())
        return;
    const qint64 v = Leading_Integer(field->Text());
    if (v >= low && v <= high) {
        Last_Edited_Value = v;
        return;
    }
    Platform::Beep();
    field->setFocus();
    // The number put back is the last one accepted in any field; it is not checked again.
    m_putting_back = true;
    // The remembered number may itself be out of range. Typing 0 into an empty channel field finds
    // 0 remembered, and since 0 is no channel the field goes back to empty.
    const bool outside = Last_Edited_Value < low || Last_Edited_Value > high;
    field->Set_Text(empty_when_outside && outside ? QString() : QString::number(Last_Edited_Value));
    m_putting_back = false;
    field->Set_Selection(0, selected);
}

void Window_CC_Scale_Dialog::CC_Scale_Percent_TextChange() { Check_Entry(CC_Scale_Percent(), 1, 100, 3, false); }
void Window_CC_Scale_Dialog::CC_Scale_loweset_Val_TextChange() { Check_Entry(CC_Scale_loweset_Val(), 0, 127, 3, false); }
void Window_CC_Scale_Dialog::CC_Scale_Midi_TX_Channel_TextChange()
{
    Check_Entry(CC_Scale_Midi_TX_Channel(), 1, 16, 2, true);
}

// Changes the controls only; the record keeps its bytes until OK. The values are those
// Calculate_Checkbox_State takes as the default.
void Window_CC_Scale_Dialog::CC_Scale_Btn_Reset_Action()
{
    CC_Scale_Percent()->Set_Text(QStringLiteral("100"));
    CC_Scale_loweset_Val()->Set_Text(QStringLiteral("0"));
    CC_Scale_invert()->Set_Value(false);
    CC_Scale_Midi_TX_Channel()->Set_Text(QString());
}

void Window_CC_Scale_Dialog::CC_Scale_Btn_OK_Action()
{
    KelmiranApp& app = App();
    // Only windows 0 and 1 have their menu items enabled; any other number skips this.
    const qint64 window = app.m_i_last_selected_window;
    if (window == 0 || window == 1) {
        app.Set_Item_Flag(window, QStringLiteral("FileSave"), true);
        app.Set_Item_Flag(window, QStringLiteral("FileUpdateZubrak"), true);
    }

    Platform::Text_Field* percent = CC_Scale_Percent();
    Platform::Text_Field* lowest = CC_Scale_loweset_Val();
    Platform::Text_Field* channel = CC_Scale_Midi_TX_Channel();
    // The fields are checked again because typing may leave them empty. The corrections come
    // before the conversion to bytes below, which relies on numbers that fit.
    if (percent->Text().isEmpty() || Leading_Number(percent->Text()) <= 0 || Leading_Number(percent->Text()) > 100)
        percent->Set_Text(QStringLiteral("100"));
    if (lowest->Text().isEmpty() || Leading_Number(lowest->Text()) < 0 || Leading_Number(lowest->Text()) > 127)
        lowest->Set_Text(QStringLiteral("0"));
    if (channel->Text() == QLatin1String("0")
        || (!channel->Text().isEmpty()
            && (Leading_Number(channel->Text()) < 1 || Leading_Number(channel->Text()) > 16)))
        channel->Set_Text(QString());

    Preset* p = Record(Selected_Preset_No);
    const int s = Selected_Slot_No;
    if (p && s <= 7) {
        p->CC_Scale_Percent_Array[s] = quint8(Leading_Integer(percent->Text()));
        // The value is at most 127 here, so adding 128 just sets the direction bit: 60 inverted is
        // stored as 188.
        quint8 low = quint8(Leading_Integer(lowest->Text()));
        if (CC_Scale_invert()->Value())
            low += 128;
        p->CC_Scale_Lowest_Val_Array[s] = low;
        quint8& x = p->PC_Special_Function_Array[s];
        // The mask 224 keeps bits 5-7, which this dialog does not edit, and the low five bits are
        // replaced. With 67 stored, channel 10 gives 64 + 9 = 73, and an empty field gives 64 + 16
        // = 80. Slots 0-3 get the 16 whatever the hidden field holds.
        if (s >= 4 && !channel->Text().isEmpty())
            x = quint8((x & 224) | ((Leading_Integer(channel->Text()) - 1) & 15));
        else
            x = quint8((x & 224) | 16);
    }
    // Has to follow the writes, since the state is worked out from the record and not from the
    // fields.
    Calculate_Checkbox_State();
    Close();
}

void Window_CC_Scale_Dialog::CC_Scale_Btn_Cancel_Action()
{
    Calculate_Checkbox_State();
    Close();
}

// A missing record or a slot above 7 counts as default, so the page's box is cleared. Set_Box may
// be empty; the result is still returned.
bool Window_CC_Scale_Dialog::Calculate_Checkbox_State()
{
    const Preset* p = Record(Selected_Preset_No);
    const int s = Selected_Slot_No;
    bool differs = false;
    if (p && s <= 7) {
        // Comparing the whole lowest-value byte with 0 covers the direction too: inverted with
        // value 0 is stored as 128 and so differs from the default.
        const bool neutral = p->CC_Scale_Percent_Array[s] >= 100 && p->CC_Scale_Lowest_Val_Array[s] == 0
                             && (p->PC_Special_Function_Array[s] & 16);
        differs = !neutral;
    }
    if (Set_Box)
        Set_Box(differs);
    return differs;
}
