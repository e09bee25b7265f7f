// Restoring the sort columns of the sortable lists (App.Set_Sort_Coulmns).
//
// Byte 61 of App.Basic_Settings_Array holds one bit per sortable list: set = sorted by column 1
// ("Name"), clear = column 0 ("No"). The lists live in windows that app/ cannot see, so each window
// registers what the restore needs when it builds itself:
//
//   - its current tab page:   Sort_Columns_Register_Page(1, easySetup, [=]{ return tabs->currentIndex(); });
//   - each sortable list:     Sort_Columns_Register_List(Sort_List::Songs_Listbox_SongList, easySetup,
//                                 [=](int column) { /* press the header of `column` */ });
//
// "Pressing" must act as the user's click on that header: the list's own header-click handling runs
// (it writes the same bit back) and the list ends up sorted by that column (for a QTreeWidget /
// QTableView: emit the header's sectionClicked, or sortByColumn plus the handler). The restore is no
// edit: the Save and Update marks of both windows stay as it found them, whatever that handling sets. Entries are dropped
// automatically when their owner object is destroyed; registering again replaces the entry.
// App.Distribute_Settings and App.TabPanel_Changed_Timer (1 ms after a page change) call the restore.
// Which list sits on which page and which bit it reads is fixed here, not by the windows.
#pragma once

#include <QObject>
#include <functional>

enum class Sort_List {
    Presets_Listbox_Presets,    // Easy Setup, page 1 "Sounds",   bit 0
    Songs_Listbox_SongList,     // Easy Setup, page 2 "Songs",    bit 1
    Setlist_Listbox_All_Songs,  // Easy Setup, page 3 "Setlists", bit 1 (shared with the song list)
    Setlists_Listbox_Setlist,   // Easy Setup, page 3 "Setlists", bit 2
    Wah_Listbox_Presets,        // Advanced Settings, page 6 "Effects Devices", bit 7
};

// window: 0 the Advanced Settings window, 1 the Easy Setup window.
void Sort_Columns_Register_Page(qint64 window, QObject* owner, std::function<int()> current_page);
void Sort_Columns_Register_List(Sort_List list, QObject* owner, std::function<void(int column)> press_header);
// Drops every registration (tests).
void Sort_Columns_Clear();
// Whether a living owner has registered the window's page or the list (the wiring check).
bool Sort_Columns_Page_Registered(qint64 window);
bool Sort_Columns_List_Registered(Sort_List list);
