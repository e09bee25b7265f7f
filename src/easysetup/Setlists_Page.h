// The "Setlists" page of the Easy Setup window. Its controls come with the setlist editor; until
// then it has no layout and its services do nothing, while the window already calls them by these
// names.
#pragma once

#include "app/Window_Page.h"

class Window_Easy_Setup;

class Setlists_Page : public Window_Page {
public:
    explicit Setlists_Page(class Window_Easy_Setup& window);

    static QStringList Layout_Files();
    Platform::Handler_Table Handlers() override;

    void Setlist_Rebuild_Listbox_All_Songs();
    void Setlists_Rebuild_Listbox_Setlist();
    void Setlist_Distribute_Songs_used_in_selected_Setlist(qint64 row);
    // Prints the selected setlist (the window's File > Print).
    void Print_Set_List();
    // Writes the configuration to the unit and the sound names to the bus displays.
    void FC_Send_Sounds();

private:
    class Window_Easy_Setup& m_window;
};
