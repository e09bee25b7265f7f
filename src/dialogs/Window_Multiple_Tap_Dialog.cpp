/*
 * Edits eight tap commands, each packed into two bytes of the basic settings table: byte 16 + row
 * for channel, mode and outputs, byte 24 + row for the controller. Fill_Rows unpacks them into the
 * controls and OK packs them again; until then the table is untouched. Fill_Rows has to run before
 * OK, because it also records the controller bytes that the pop-ups cannot show.
 */
#include "dialogs/Window_Multiple_Tap_Dialog.h"

#include "app/App.h"

Window_Multiple_Tap_Dialog::Window_Multiple_Tap_Dialog(QWidget* parent) : Dialog_Window(parent)
{
    Layout();
    CreateControls();
}

void Window_Multiple_Tap_Dialog::Layout() { Layout_Window(QStringLiteral("Multiple Tap"), 516, 316); }

void Window_Multiple_Tap_Dialog::CreateControls()
{
    using W = Window_Multiple_Tap_Dialog;
    Build_Controls(Layout_File(), {
        PLATFORM_HANDLER(W, Multiple_Tap_Btn_OK_Action),
        PLATFORM_HANDLER(W, Multiple_Tap_Btn_Cancel_Action),
    });
}

#define MT_ROW(Kind, Name) \
    Platform::Kind* Window_Multiple_Tap_Dialog::Name(int row) const { return Get<Platform::Kind>(QStringLiteral(#Name), row); }
MT_ROW(Popup_Menu, Multiple_Tap_CC_No)
MT_ROW(Popup_Menu, Multiple_Tap_Midi_CH)
MT_ROW(Check_Box, Multiple_Tap_OutA)
MT_ROW(Check_Box, Multiple_Tap_OutB)
MT_ROW(Radio_Button, Multiple_Tap_Momentary)
MT_ROW(Radio_Button, Multiple_Tap_Latching)
#undef MT_ROW
Platform::Bevel_Button* Window_Multiple_Tap_Dialog::Multiple_Tap_Btn_Cancel() const
{
    return Get<Platform::Bevel_Button>(QStringLiteral("Multiple_Tap_Btn_Cancel"));
}
Platform::Bevel_Button* Window_Multiple_Tap_Dialog::Multiple_Tap_Btn_OK() const
{
    return Get<Platform::Bevel_Button>(QStringLiteral("Multiple_Tap_Btn_OK"));
}

void Window_Multiple_Tap_Dialog::Fill_Rows()
{
    const auto& table = App().Basic_Settings_Array;
    for (int i = 0; i < 8; ++i) {
        // The low four bits are the channel row, 32 is latching, 64 output A and 128 output B. A
        // byte of 99 (64 + 32 + 3) selects channel row 3, latching and output A.
        const quint8 b = table[16 + i];
        Multiple_Tap_Midi_CH(i)->Set_List_Index(b & 15);
        const bool latching = b & 32;
        Multiple_Tap_Latching(i)->Set_Value(latching);
        Multiple_Tap_Momentary(i)->Set_Value(!latching);
        Multiple_Tap_OutA(i)->Set_Value(b & 64);
        Multiple_Tap_OutB(i)->Set_Value(b & 128);
        const quint8 cc = table[24 + i];
        // A controller above 119 has no entry: the pop-up shows none and OK keeps the byte.
        Multiple_Tap_CC_No(i)->Set_List_Index(cc <= 119 ? cc : -1);
        // Set for every row at each fill, so a byte kept from an earlier opening cannot be written
        // back later.
        m_unshown_cc[i] = cc <= 119 ? -1 : cc;
    }
}

void Window_Multiple_Tap_Dialog::Multiple_Tap_Btn_OK_Action()
{
    auto& table = App().Basic_Settings_Array;
    // A copy by value, taken before the first write, to tell afterwards whether any byte changed.
    const auto before = table;
    for (int i = 0; i < 8; ++i) {
        // No selection is -1, and -1 & 15 would give 15; qMax turns it into channel row 0 first.
        quint8 b = quint8(qMax(0, Multiple_Tap_Midi_CH(i)->List_Index()) & 15);
        if (Multiple_Tap_Latching(i)->Value())
            b += 32;
        if (Multiple_Tap_OutA(i)->Value())
            b += 64;
        if (Multiple_Tap_OutB(i)->Value())
            b += 128;
        table[16 + i] = b;
        // A stored 125 shows as -1 here and is written back from m_unshown_cc; choosing a row
        // replaces it.
        const int cc = Multiple_Tap_CC_No(i)->List_Index();
        if (cc >= 0)
            table[24 + i] = quint8(cc);
        else if (m_unshown_cc[i] >= 0)
            table[24 + i] = quint8(m_unshown_cc[i]);
    }
    // Opened again while "multiple" was shown, no change of the page's pop-up marked the edit.
    if (table != before) {
        App().Set_Item_Flag(0, QStringLiteral("FileSave"), true);
        App().Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), true);
    }
    Close();
}

void Window_Multiple_Tap_Dialog::Multiple_Tap_Btn_Cancel_Action()
{
    // Closed first, so the page's pop-up change runs with the dialog out of the way.
    const std::function<void()> on_cancel = On_Cancel;
    // The callback was copied beforehand, so calling it after Close does not read a member of this
    // window.
    Close();
    if (on_cancel)
        on_cancel();
}
