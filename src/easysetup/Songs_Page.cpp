#include "easysetup/Songs_Page.h"

#include "easysetup/Window_Easy_Setup.h"

Songs_Page::Songs_Page(class Window_Easy_Setup& window)
    : Window_Page(window.Controls(), window.Flag_Preset_Loading), m_window(window)
{
}

QStringList Songs_Page::Layout_Files() { return {}; }

Platform::Handler_Table Songs_Page::Handlers() { return {}; }

void Songs_Page::Songs_Rebuild_Listbox_SongList() {}
void Songs_Page::Songs_Rebuild_Preset_Pulldowns() {}
void Songs_Page::Songs_Distribute_Presets(qint64) {}
