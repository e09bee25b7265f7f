// The "Setlists" page. The setlist editor is built with its own subsystem; until then its services
// and handlers do nothing (the handlers with a result leave the lists their own behaviour).
#include "easysetup/Setlists_Page.h"

#include "easysetup/Window_Easy_Setup.h"

Setlists_Page::Setlists_Page(class Window_Easy_Setup& window)
    : Window_Page(window.Controls(), window.Flag_Preset_Loading), m_window(window)
{
}

QStringList Setlists_Page::Layout_Files()
{
    return {QStringLiteral(":/layouts/easysetup_setlists.json"), QStringLiteral(":/layouts/easysetup_buttons.json")};
}

Platform::Handler_Table Setlists_Page::Handlers()
{
    using P = Setlists_Page;
    return {
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_Open),
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_DragRow),
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_DropObject),
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_KeyDown),
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_CellBackgroundPaint),
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_CompareRows),
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_SortColumn),
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_HeaderPressed),
        PLATFORM_HANDLER(P, Setlist_PushButton_Remove_Song_Action),
        PLATFORM_HANDLER(P, Setlist_Listbox_All_Songs_DragRow),
        PLATFORM_HANDLER(P, Setlist_Listbox_All_Songs_CompareRows),
        PLATFORM_HANDLER(P, Setlist_Listbox_All_Songs_CellBackgroundPaint),
        PLATFORM_HANDLER(P, Setlist_Listbox_All_Songs_SortColumn),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_Open),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_DropObject),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_Change),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_CellBackgroundPaint),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_SortColumn),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_CompareRows),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_CellGotFocus),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_CellTextChange),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_CellAction),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_CellClick),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_CellKeyDown),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_KeyDown),
        PLATFORM_HANDLER(P, Setlist_PushButton_New_Action),
        PLATFORM_HANDLER(P, Setlist_PushButton_Delete_Action),
        PLATFORM_HANDLER(P, Setlist_PushButton_Rename_Action),
        PLATFORM_HANDLER(P, Songs_Btn_Update_Setlist_Action),
        PLATFORM_HANDLER(P, Setlist_Btn_Update_Setlist_Action),
    };
}

void Setlists_Page::Constructor()
{
    Setlist_Listbox_Used_Songs()->Set_Accept_Text_Drops(true);
    for (Platform::List_Box* list : {Setlist_Listbox_Used_Songs(), Setlist_Listbox_All_Songs(), Setlists_Listbox_Setlist()})
        list->Set_Sorted_Column(0);  // no heading click: nothing counts as changed
}

void Setlists_Page::Setlist_Rebuild_Listbox_All_Songs() {}
void Setlists_Page::Setlists_Rebuild_Listbox_Setlist() {}
void Setlists_Page::Setlist_Distribute_Songs_used_in_selected_Setlist(qint64) {}
void Setlists_Page::Print_Set_List() {}

void Setlists_Page::Setlist_Listbox_Used_Songs_Open(Platform::List_Box*) {}
bool Setlists_Page::Setlist_Listbox_Used_Songs_DragRow(Platform::List_Box*, Platform::Event_Args&) { return false; }
void Setlists_Page::Setlist_Listbox_Used_Songs_DropObject(Platform::List_Box*, Platform::Event_Args&) {}
bool Setlists_Page::Setlist_Listbox_Used_Songs_KeyDown(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Setlists_Page::Setlist_Listbox_Used_Songs_CellBackgroundPaint(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Setlists_Page::Setlist_Listbox_Used_Songs_CompareRows(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Setlists_Page::Setlist_Listbox_Used_Songs_SortColumn(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Setlists_Page::Setlist_Listbox_Used_Songs_HeaderPressed(Platform::List_Box*, Platform::Event_Args&) { return false; }
void Setlists_Page::Setlist_PushButton_Remove_Song_Action(Platform::Push_Button*) {}
bool Setlists_Page::Setlist_Listbox_All_Songs_DragRow(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Setlists_Page::Setlist_Listbox_All_Songs_CompareRows(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Setlists_Page::Setlist_Listbox_All_Songs_CellBackgroundPaint(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Setlists_Page::Setlist_Listbox_All_Songs_SortColumn(Platform::List_Box*, Platform::Event_Args&) { return false; }
void Setlists_Page::Setlists_Listbox_Setlist_Open(Platform::List_Box*) {}
void Setlists_Page::Setlists_Listbox_Setlist_DropObject(Platform::List_Box*, Platform::Event_Args&) {}
void Setlists_Page::Setlists_Listbox_Setlist_Change(Platform::List_Box*) {}
bool Setlists_Page::Setlists_Listbox_Setlist_CellBackgroundPaint(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Setlists_Page::Setlists_Listbox_Setlist_SortColumn(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Setlists_Page::Setlists_Listbox_Setlist_CompareRows(Platform::List_Box*, Platform::Event_Args&) { return false; }
void Setlists_Page::Setlists_Listbox_Setlist_CellGotFocus(Platform::List_Box*, Platform::Event_Args&) {}
void Setlists_Page::Setlists_Listbox_Setlist_CellTextChange(Platform::List_Box*, Platform::Event_Args&) {}
void Setlists_Page::Setlists_Listbox_Setlist_CellAction(Platform::List_Box*, Platform::Event_Args&) {}
bool Setlists_Page::Setlists_Listbox_Setlist_CellClick(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Setlists_Page::Setlists_Listbox_Setlist_CellKeyDown(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Setlists_Page::Setlists_Listbox_Setlist_KeyDown(Platform::List_Box*, Platform::Event_Args&) { return false; }
void Setlists_Page::Setlist_PushButton_New_Action(Platform::Push_Button*) {}
void Setlists_Page::Setlist_PushButton_Delete_Action(Platform::Push_Button*) {}
void Setlists_Page::Setlist_PushButton_Rename_Action(Platform::Push_Button*) {}
void Setlists_Page::Songs_Btn_Update_Setlist_Action(Platform::Bevel_Button*) {}
void Setlists_Page::Setlist_Btn_Update_Setlist_Action(Platform::Bevel_Button*) {}
void Setlists_Page::FC_Send_Sounds() {}
