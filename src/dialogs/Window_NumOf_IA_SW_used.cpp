/*
 * Asks for a count through a pop-up whose row index is the count minus one. Event_Activate
 * preselects the count stored for the first foot controller, and OK leaves the answer in value,
 * without writing to the controller's record.
 */
#include "dialogs/Window_NumOf_IA_SW_used.h"

#include "app/App.h"

Window_NumOf_IA_SW_used::Window_NumOf_IA_SW_used(QWidget* parent) : Dialog_Window(parent)
{
    Layout();
    CreateControls();
    Centre_On_Active_Window();
}

void Window_NumOf_IA_SW_used::Layout() { Layout_Window(QStringLiteral("Name"), 189, 132); }

void Window_NumOf_IA_SW_used::CreateControls()
{
    Build_Controls(Layout_File(), {PLATFORM_HANDLER(Window_NumOf_IA_SW_used, Num_Input_BtnOk_Action)});
    Num_Input_BtnOk()->setFocus();
}

Platform::Label* Window_NumOf_IA_SW_used::Num_Input_Text() const { return Get<Platform::Label>(QStringLiteral("Num_Input_Text")); }
Platform::Push_Button* Window_NumOf_IA_SW_used::Num_Input_BtnOk() const
{
    return Get<Platform::Push_Button>(QStringLiteral("Num_Input_BtnOk"));
}
Platform::Popup_Menu* Window_NumOf_IA_SW_used::Num_Input_Value() const
{
    return Get<Platform::Popup_Menu>(QStringLiteral("Num_Input_Value"));
}

void Window_NumOf_IA_SW_used::Event_Activate()
{
    const auto& fcs = App().Foot_Controler_Settings_Array;
    // A missing controller counts as 0, as does a stored 0; neither branch below then touches the
    // pop-up's selection.
    const quint8 s = fcs.isEmpty() || !fcs[0] ? 0 : fcs[0]->Spez_Function;
    // A stored count above 6 has no entry: nothing is selected, and OK keeps the stored count
    // unless the user picks one.
    if (s >= 1 && s <= 6)
        Num_Input_Value()->Set_List_Index(s - 1);
    else if (s > 6)
        Num_Input_Value()->Set_List_Index(-1);
}

void Window_NumOf_IA_SW_used::Num_Input_BtnOk_Action()
{
    const int index = Num_Input_Value()->List_Index();
    if (index >= 0) {
        // Row 0 means 1 switch, row 5 means 6.
        value = quint8(index + 1);
    } else {
        const auto& fcs = App().Foot_Controler_Settings_Array;
        // With no row selected, a stored 9 is returned as 9; without a first controller the answer
        // is 1.
        value = fcs.isEmpty() || !fcs[0] ? 1 : fcs[0]->Spez_Function;
    }
    Close();
    App().Flag_PopUp_Message = false;
}
