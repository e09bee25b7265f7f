/*
 * Shows the bits of one slot's settings byte as check boxes and writes each change straight back
 * to that byte. Fill has to run first: it stores the slot that the box handler later uses to find
 * the byte. There is no separate copy of the bits, so closing the window has nothing left to save
 * or undo.
 */
#include "dialogs/Window_Bank_Spez_Functions.h"

#include "app/App.h"

Window_Bank_Spez_Functions::Window_Bank_Spez_Functions(QWidget* parent) : Dialog_Window(parent)
{
    Layout();
    CreateControls();
}

void Window_Bank_Spez_Functions::Layout() { Layout_Window(QStringLiteral("Special Functions"), 200, 250); }

void Window_Bank_Spez_Functions::CreateControls()
{
    using W = Window_Bank_Spez_Functions;
    Build_Controls(Layout_File(), {
        PLATFORM_HANDLER(W, Spez_Function_Action),
        PLATFORM_HANDLER(W, Btn_OK_Action),
    });
}

Platform::Check_Box* Window_Bank_Spez_Functions::Spez_Function(int index) const
{
    return Get<Platform::Check_Box>(QStringLiteral("Spez_Function"), index);
}
Platform::Bevel_Button* Window_Bank_Spez_Functions::Btn_OK() const { return Get<Platform::Bevel_Button>(QStringLiteral("Btn_OK")); }
Platform::Label* Window_Bank_Spez_Functions::Label1() const { return Get<Platform::Label>(QStringLiteral("Label1")); }

void Window_Bank_Spez_Functions::Fill(quint8 slot)
{
    Slot_No = slot;
    Label1()->Set_Text(QStringLiteral("Special Functions (Slot ") + QString::number(slot + 1) + QStringLiteral(")"));
    // The mask keeps the index within 48-55. Slot 2 reads byte 50 and is headed "Slot 3".
    const quint8 b = App().Basic_Settings_Array[48 + (slot & 7)];
    // While this is set the box handler returns at once, so filling can neither write bits nor
    // raise the save flags.
    m_filling = true;
    for (int k = 7; k >= 0; --k)
        Spez_Function(k)->Set_Value(b & (1 << k));
    m_filling = false;
}

void Window_Bank_Spez_Functions::Spez_Function_Action(Platform::Check_Box* box)
{
    // The box index is the bit number: box 3 sets or clears 0x08 and leaves the other seven bits
    // alone.
    const int k = box->Index();
    if (m_filling || k < 0 || k > 7)
        return;
    KelmiranApp& app = App();
    quint8& b = app.Basic_Settings_Array[48 + (Slot_No & 7)];
    const quint8 before = b;
    if (box->Value())
        b = quint8(b | (1 << k));
    else
        b = quint8(b & ~(1 << k));
    // The change must reach the file and the unit: quitting has to ask before it is lost.
    if (b != before) {
        app.Set_Item_Flag(0, QStringLiteral("FileSave"), true);
        app.Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), true);
    }
}

void Window_Bank_Spez_Functions::Btn_OK_Action() { Close(); }
