// The "Setlists" page of the Easy Setup window: the setlists (sorted by number or name, reordered by
// dragging in number order, renamed in place), the songs of the selected setlist (dragged in from the
// available songs, reordered, removed, stored into the setlist at once), the available songs, and
// the two "Send Setlist to Foot Controller" buttons (this page's and the Songs page's), which send
// the selected setlist to the foot controllers and displays on the bus. Also the set list printout
// and the sending of the sound names to the displays.
#pragma once

#include "app/Window_Page.h"

class Setlist;
class Window_Easy_Setup;

#define SETLISTS_PAGE_CONTROLS(X)                                                                      \
    X(Setlist_GroupBox, Group_Box)                                                                    \
    X(Setlist_Placard_1, Placard)                                                                     \
    X(Setlist_Text_1, Label)                                                                          \
    X(Setlist_Placard_3, Placard)                                                                     \
    X(Setlist_Text_2, Label)                                                                          \
    X(Setlist_Placard_5, Placard)                                                                     \
    X(Setlist_Text_3, Label)                                                                          \
    X(Setlist_Placard_4, Placard)                                                                     \
    X(Setlist_Listbox_Used_Songs, List_Box)                                                           \
    X(Setlist_PushButton_Remove_Song, Push_Button)                                                    \
    X(Setlist_Placard_6, Placard)                                                                     \
    X(Setlist_Listbox_All_Songs, List_Box)                                                            \
    X(Setlist_Placard_2, Placard)                                                                     \
    X(Setlists_Listbox_Setlist, List_Box)                                                             \
    X(Setlist_PushButton_New, Push_Button)                                                            \
    X(Setlist_PushButton_Delete, Push_Button)                                                         \
    X(Setlist_PushButton_Rename, Push_Button)                                                         \
    X(Setlist_Btn_Update_Setlist, Bevel_Button)

class Setlists_Page : public Window_Page {
public:
    explicit Setlists_Page(class Window_Easy_Setup& window);

    static QStringList Layout_Files();
    Platform::Handler_Table Handlers() override;

    // ---- The page's share of the window's refresh and tab change ----
    int Tab() const override { return 3; }
    // The song list to choose from and the setlist list from the model.
    void Distribute_Settings() override;
    // The selected setlist's songs.
    void Distribute_Selection() override;
    // Entering the page rebuilds the songs to choose from, which the Songs page may have changed.
    void Tab_Changed(const Tab_Change& change) override;
    // Sorts the three lists by "No" and lets the used-songs list take songs dropped on it.
    void Constructor();

    SETLISTS_PAGE_CONTROLS(PAGE_CONTROL)

    void Setlist_Rebuild_Listbox_All_Songs();
    void Setlists_Rebuild_Listbox_Setlist();
    // Fills the used-songs list from the selected setlist; a negative row only empties it.
    void Setlist_Distribute_Songs_used_in_selected_Setlist(qint64 row);
    // Position numbers 1, 2, 3 ... of the used-songs list in row order.
    void Setlists_Songs_Rebuild_SortOrder();
    // Writes the used-songs list's order into the selected setlist's 100 song-ID bytes.
    void Setlists_Songs_Store();
    // Both send buttons are enabled while a setlist with at least one song is selected.
    void Setlist_Enable_Disable_Send_to_FC_Button();
    // Prints the selected setlist (the window's File > Print).
    void Print_Set_List();
    // Builds the set-list image, song-select table and ordered names of the selected setlist and
    // sends them through the unit to every V64, V68 and display, then commits.
    void FC_Send_Setlist();
    // Writes the configuration to the unit and the sound names to the bus displays.
    void FC_Send_Sounds();

    // The setlist of the selected row of the setlist list (found by its ID), or nullptr.
    Setlist* Selected_Setlist() const;
    // The setlist list's own pending in-place refusal (-1: none).
    qint64 Pending_Row() const { return m_pending_row; }

    static constexpr int Max_Songs_In_Setlist = 99;
    // List rows are counted in one byte: the page serves 255 setlists.
    static constexpr int Max_Setlists = 255;

    // ---- Handlers ----
    void Setlist_Listbox_Used_Songs_Open(Platform::List_Box* list);
    bool Setlist_Listbox_Used_Songs_DragRow(Platform::List_Box* list, Platform::Event_Args& args);
    void Setlist_Listbox_Used_Songs_DropObject(Platform::List_Box* list, Platform::Event_Args& args);
    bool Setlist_Listbox_Used_Songs_KeyDown(Platform::List_Box* list, Platform::Event_Args& args);
    bool Setlist_Listbox_Used_Songs_CellBackgroundPaint(Platform::List_Box* list, Platform::Event_Args& args);
    bool Setlist_Listbox_Used_Songs_CompareRows(Platform::List_Box* list, Platform::Event_Args& args);
    bool Setlist_Listbox_Used_Songs_SortColumn(Platform::List_Box* list, Platform::Event_Args& args);
    bool Setlist_Listbox_Used_Songs_HeaderPressed(Platform::List_Box* list, Platform::Event_Args& args);
    void Setlist_PushButton_Remove_Song_Action(Platform::Push_Button* button);
    bool Setlist_Listbox_All_Songs_DragRow(Platform::List_Box* list, Platform::Event_Args& args);
    bool Setlist_Listbox_All_Songs_CompareRows(Platform::List_Box* list, Platform::Event_Args& args);
    bool Setlist_Listbox_All_Songs_CellBackgroundPaint(Platform::List_Box* list, Platform::Event_Args& args);
    bool Setlist_Listbox_All_Songs_SortColumn(Platform::List_Box* list, Platform::Event_Args& args);
    void Setlists_Listbox_Setlist_Open(Platform::List_Box* list);
    void Setlists_Listbox_Setlist_DropObject(Platform::List_Box* list, Platform::Event_Args& args);
    void Setlists_Listbox_Setlist_Change(Platform::List_Box* list);
    bool Setlists_Listbox_Setlist_CellBackgroundPaint(Platform::List_Box* list, Platform::Event_Args& args);
    bool Setlists_Listbox_Setlist_SortColumn(Platform::List_Box* list, Platform::Event_Args& args);
    bool Setlists_Listbox_Setlist_CompareRows(Platform::List_Box* list, Platform::Event_Args& args);
    void Setlists_Listbox_Setlist_CellGotFocus(Platform::List_Box* list, Platform::Event_Args& args);
    void Setlists_Listbox_Setlist_CellTextChange(Platform::List_Box* list, Platform::Event_Args& args);
    void Setlists_Listbox_Setlist_CellAction(Platform::List_Box* list, Platform::Event_Args& args);
    bool Setlists_Listbox_Setlist_CellClick(Platform::List_Box* list, Platform::Event_Args& args);
    bool Setlists_Listbox_Setlist_CellKeyDown(Platform::List_Box* list, Platform::Event_Args& args);
    bool Setlists_Listbox_Setlist_KeyDown(Platform::List_Box* list, Platform::Event_Args& args);
    void Setlist_PushButton_New_Action(Platform::Push_Button* button);
    void Setlist_PushButton_Delete_Action(Platform::Push_Button* button);
    void Setlist_PushButton_Rename_Action(Platform::Push_Button* button);
    void Songs_Btn_Update_Setlist_Action(Platform::Bevel_Button* button);
    void Setlist_Btn_Update_Setlist_Action(Platform::Bevel_Button* button);

private:
    void Restore_Sort(Platform::List_Box* list, int column);
    void Mark_Changed();
    bool Parse_Song_Drag_Text(const QString& text, quint32* id, QString* name, QString* id_text) const;

    class Window_Easy_Setup& m_window;
    qint64 m_pending_row = -1;
    // The text of the drag started last in the available songs: only that text is a song to insert.
    QString m_available_drag_text;
};
