#include "easysetup/Setlists_Page.h"

#include "easysetup/Window_Easy_Setup.h"

Setlists_Page::Setlists_Page(class Window_Easy_Setup& window)
    : Window_Page(window.Controls(), window.Flag_Preset_Loading), m_window(window)
{
}

QStringList Setlists_Page::Layout_Files() { return {}; }

Platform::Handler_Table Setlists_Page::Handlers() { return {}; }

void Setlists_Page::Setlist_Rebuild_Listbox_All_Songs() {}
void Setlists_Page::Setlists_Rebuild_Listbox_Setlist() {}
void Setlists_Page::Setlist_Distribute_Songs_used_in_selected_Setlist(qint64) {}
void Setlists_Page::Print_Set_List() {}
void Setlists_Page::FC_Send_Sounds() {}
