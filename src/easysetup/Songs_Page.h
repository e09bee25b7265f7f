// The "Songs" page of the Easy Setup window. Its controls come with the songs editor; until then it
// has no layout and its services do nothing, while the window already calls them by these names.
#pragma once

#include "app/Window_Page.h"

class Window_Easy_Setup;

class Songs_Page : public Window_Page {
public:
    explicit Songs_Page(class Window_Easy_Setup& window);

    static QStringList Layout_Files();
    Platform::Handler_Table Handlers() override;

    void Songs_Rebuild_Listbox_SongList();
    void Songs_Rebuild_Preset_Pulldowns();
    void Songs_Distribute_Presets(qint64 row);

private:
    class Window_Easy_Setup& m_window;
};
