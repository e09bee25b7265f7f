// Services of the Easy Setup pages that are built with their own subsystems: the rig compiler, the
// foot controller panel, the sounds list and editor, the Sounds page rebuild, songs and setlists.
// Each does nothing yet; the window and its layouts already call them by these names.
#include "easysetup/Window_Easy_Setup.h"

// Foot controller panel
void Window_Easy_Setup::Rig_FC1_Operation_Mode_Change(Platform::Popup_Menu*) {}
void Window_Easy_Setup::Rig_FC1_Model_Change(Platform::Popup_Menu*) {}
void Window_Easy_Setup::Rig_FC1_Tap_Switch_Change(Platform::Popup_Menu*) {}
void Window_Easy_Setup::Rig_FC1_Tuner_Switch_Change(Platform::Popup_Menu*) {}
void Window_Easy_Setup::Rig_Expression_Pedal_Setup() {}

// Rig compiler
void Window_Easy_Setup::Rig_Btn_Update_Rig_Action(Platform::Push_Button*) {}

// Sounds page rebuild and distribution
void Window_Easy_Setup::Rig_Rebuild_Presets_Page() {}
void Window_Easy_Setup::Presets_Distribute_Preset(qint64) {}
void Window_Easy_Setup::Presets_Relais_A_Radio_or_Checkbox() {}
void Window_Easy_Setup::Presets_Relais_B_Radio_or_Checkbox() {}

// Songs and setlists
void Window_Easy_Setup::Songs_Rebuild_Listbox_SongList() {}
void Window_Easy_Setup::Songs_Rebuild_Preset_Pulldowns() {}
void Window_Easy_Setup::Songs_Distribute_Presets(qint64) {}
void Window_Easy_Setup::Setlist_Rebuild_Listbox_All_Songs() {}
void Window_Easy_Setup::Setlists_Rebuild_Listbox_Setlist() {}
void Window_Easy_Setup::Setlist_Distribute_Songs_used_in_selected_Setlist(qint64) {}
void Window_Easy_Setup::Print_Set_List() {}

// Sounds list and editor
void Window_Easy_Setup::Presets_Rebuild_Listbox_Presets() {}
bool Window_Easy_Setup::Presets_Listbox_Presets_SortColumn(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Window_Easy_Setup::Presets_Listbox_Presets_CompareRows(Platform::List_Box*, Platform::Event_Args&) { return false; }
void Window_Easy_Setup::Presets_Listbox_Presets_Change(Platform::List_Box*) {}
void Window_Easy_Setup::Presets_Listbox_Presets_CellTextChange(Platform::List_Box*, Platform::Event_Args&) {}
void Window_Easy_Setup::Presets_Listbox_Presets_CellGotFocus(Platform::List_Box*, Platform::Event_Args&) {}
bool Window_Easy_Setup::Presets_Listbox_Presets_CellBackgroundPaint(Platform::List_Box*, Platform::Event_Args&) { return false; }
void Window_Easy_Setup::Presets_Listbox_Presets_CellAction(Platform::List_Box*, Platform::Event_Args&) {}
void Window_Easy_Setup::Presets_Listbox_Presets_DropObject(Platform::List_Box*, Platform::Event_Args&) {}
bool Window_Easy_Setup::Presets_Listbox_Presets_KeyDown(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Window_Easy_Setup::Presets_Listbox_Presets_CellKeyDown(Platform::List_Box*, Platform::Event_Args&) { return false; }
void Window_Easy_Setup::Presets_PushButton_New_Action(Platform::Push_Button*) {}
void Window_Easy_Setup::Presets_PushButton_Delete_Action(Platform::Push_Button*) {}
void Window_Easy_Setup::Presets_PushButton_Rename_Action(Platform::Push_Button*) {}
void Window_Easy_Setup::Presets_Preset_No_LostFocus(Platform::Text_Field*) {}
void Window_Easy_Setup::Presets_Preset_No_GotFocus(Platform::Text_Field*) {}
void Window_Easy_Setup::Presets_Preset_No_TextChange(Platform::Text_Field*) {}
void Window_Easy_Setup::Presets_CC_No_LostFocus(Platform::Text_Field*) {}
void Window_Easy_Setup::Presets_CC_No_GotFocus(Platform::Text_Field*) {}
void Window_Easy_Setup::Presets_CC_No_TextChange(Platform::Text_Field*) {}
bool Window_Easy_Setup::Presets_CC_Scale_MouseDown(Platform::Check_Box*, int, int) { return false; }
void Window_Easy_Setup::Presets_Textfield_Relais_TextChange(Platform::Text_Field*) {}
void Window_Easy_Setup::Presets_CheckBox_Relais_Action(Platform::Check_Box*) {}
void Window_Easy_Setup::Presets_Radio_Button_Relais_Action(Platform::Radio_Button*) {}
void Window_Easy_Setup::Presets_Textfield_Relais_Tap_TextChange(Platform::Text_Field*) {}
void Window_Easy_Setup::Presets_CheckBox_Relais_Tap_Action(Platform::Check_Box*) {}
void Window_Easy_Setup::Presets_Expression_Pedal_Device_Change(Platform::Popup_Menu*) {}
void Window_Easy_Setup::Presets_Expression_Pedal_CC_No_Change(Platform::Popup_Menu*) {}
bool Window_Easy_Setup::Presets_Btn_Expression_Delete_MouseDown(Platform::Image_Well*, int, int) { return false; }
void Window_Easy_Setup::Presets_Btn_Update_Presets_Action(Platform::Push_Button*) {}
