// The "Sounds" page. The sounds editor is built with its own subsystem; until then each service
// and handler does nothing, while the window and the layout already reach them by these names.
#include "easysetup/Sounds_Page.h"

#include "easysetup/Window_Easy_Setup.h"

#include <QPixmap>

Sounds_Page::Sounds_Page(class Window_Easy_Setup& window)
    : Window_Page(window.Controls(), window.Flag_Preset_Loading), m_window(window)
{
}

QStringList Sounds_Page::Layout_Files() { return {QStringLiteral(":/layouts/easysetup_sounds.json")}; }

Platform::Handler_Table Sounds_Page::Handlers()
{
    using P = Sounds_Page;
    return {
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_SortColumn),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_CompareRows),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_Change),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_CellTextChange),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_CellGotFocus),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_CellBackgroundPaint),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_CellAction),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_DropObject),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_KeyDown),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_CellKeyDown),
        PLATFORM_HANDLER(P, Presets_PushButton_New_Action),
        PLATFORM_HANDLER(P, Presets_PushButton_Delete_Action),
        PLATFORM_HANDLER(P, Presets_PushButton_Rename_Action),
        PLATFORM_HANDLER(P, Presets_Preset_No_LostFocus),
        PLATFORM_HANDLER(P, Presets_Preset_No_GotFocus),
        PLATFORM_HANDLER(P, Presets_Preset_No_TextChange),
        PLATFORM_HANDLER(P, Presets_CC_No_LostFocus),
        PLATFORM_HANDLER(P, Presets_CC_No_GotFocus),
        PLATFORM_HANDLER(P, Presets_CC_No_TextChange),
        PLATFORM_HANDLER(P, Presets_CC_Scale_MouseDown),
        PLATFORM_HANDLER(P, Presets_Textfield_Relais_TextChange),
        PLATFORM_HANDLER(P, Presets_CheckBox_Relais_Action),
        PLATFORM_HANDLER(P, Presets_Radio_Button_Relais_Action),
        PLATFORM_HANDLER(P, Presets_Textfield_Relais_Tap_TextChange),
        PLATFORM_HANDLER(P, Presets_CheckBox_Relais_Tap_Action),
        PLATFORM_HANDLER(P, Presets_Expression_Pedal_Device_Change),
        PLATFORM_HANDLER(P, Presets_Expression_Pedal_CC_No_Change),
        PLATFORM_HANDLER(P, Presets_Btn_Expression_Delete_MouseDown),
        PLATFORM_HANDLER(P, Presets_Btn_Update_Presets_Action),
    };
}

void Sounds_Page::Constructor()
{
    for (int i = 0; i < 2; ++i)
        if (auto* well = Presets_Btn_Expression_Delete(i))
            well->Set_Image(trash_small1());
    Presets_Relais_A_Radio_or_Checkbox();
    Presets_Relais_B_Radio_or_Checkbox();
    // Sorted by its first column from the start.
    Presets_Listbox_Presets()->Press_Header(0);
}

void Sounds_Page::Presets_Distribute_Preset(qint64) {}
void Sounds_Page::Presets_Relais_A_Radio_or_Checkbox() {}
void Sounds_Page::Presets_Relais_B_Radio_or_Checkbox() {}
void Sounds_Page::Presets_Rebuild_Listbox_Presets() {}
bool Sounds_Page::Presets_Listbox_Presets_SortColumn(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Sounds_Page::Presets_Listbox_Presets_CompareRows(Platform::List_Box*, Platform::Event_Args&) { return false; }
void Sounds_Page::Presets_Listbox_Presets_Change(Platform::List_Box*) {}
void Sounds_Page::Presets_Listbox_Presets_CellTextChange(Platform::List_Box*, Platform::Event_Args&) {}
void Sounds_Page::Presets_Listbox_Presets_CellGotFocus(Platform::List_Box*, Platform::Event_Args&) {}
bool Sounds_Page::Presets_Listbox_Presets_CellBackgroundPaint(Platform::List_Box*, Platform::Event_Args&) { return false; }
void Sounds_Page::Presets_Listbox_Presets_CellAction(Platform::List_Box*, Platform::Event_Args&) {}
void Sounds_Page::Presets_Listbox_Presets_DropObject(Platform::List_Box*, Platform::Event_Args&) {}
bool Sounds_Page::Presets_Listbox_Presets_KeyDown(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Sounds_Page::Presets_Listbox_Presets_CellKeyDown(Platform::List_Box*, Platform::Event_Args&) { return false; }
void Sounds_Page::Presets_PushButton_New_Action(Platform::Push_Button*) {}
void Sounds_Page::Presets_PushButton_Delete_Action(Platform::Push_Button*) {}
void Sounds_Page::Presets_PushButton_Rename_Action(Platform::Push_Button*) {}
void Sounds_Page::Presets_Preset_No_LostFocus(Platform::Text_Field*) {}
void Sounds_Page::Presets_Preset_No_GotFocus(Platform::Text_Field*) {}
void Sounds_Page::Presets_Preset_No_TextChange(Platform::Text_Field*) {}
void Sounds_Page::Presets_CC_No_LostFocus(Platform::Text_Field*) {}
void Sounds_Page::Presets_CC_No_GotFocus(Platform::Text_Field*) {}
void Sounds_Page::Presets_CC_No_TextChange(Platform::Text_Field*) {}
bool Sounds_Page::Presets_CC_Scale_MouseDown(Platform::Check_Box*, int, int) { return false; }
void Sounds_Page::Presets_Textfield_Relais_TextChange(Platform::Text_Field*) {}
void Sounds_Page::Presets_CheckBox_Relais_Action(Platform::Check_Box*) {}
void Sounds_Page::Presets_Radio_Button_Relais_Action(Platform::Radio_Button*) {}
void Sounds_Page::Presets_Textfield_Relais_Tap_TextChange(Platform::Text_Field*) {}
void Sounds_Page::Presets_CheckBox_Relais_Tap_Action(Platform::Check_Box*) {}
void Sounds_Page::Presets_Expression_Pedal_Device_Change(Platform::Popup_Menu*) {}
void Sounds_Page::Presets_Expression_Pedal_CC_No_Change(Platform::Popup_Menu*) {}
bool Sounds_Page::Presets_Btn_Expression_Delete_MouseDown(Platform::Image_Well*, int, int) { return false; }
void Sounds_Page::Presets_Btn_Update_Presets_Action(Platform::Push_Button*) {}
