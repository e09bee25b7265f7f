// How the pedal bank operations of App (open, save, factory sets and templates) reach the Advanced
// Settings window's pedal pages. The window and each pedal page fill their hooks when they are built;
// an empty hook is skipped, so the banks work before (and without) the pages.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace Pedals {

// The window's share: the pedal model choice and the flags both pedal pages share.
struct Pedal_Window_Hooks {
    // List index of Window_Main.Wah_Effects_Model_Selector: 0 Tarnwick, 1 Sorvendix.
    std::function<int()> Selected_Model;
    // Window_Main.Flag_Do_not_send_Data_to_Wah: while set, the pedal pages send nothing to the pedal.
    std::function<void(bool)> Set_Do_not_send_Data_to_Wah;
    // The preset the page of a model (0 Tarnwick, 1 Sorvendix) shows, whether that model is chosen or
    // not (negative: none).
    std::function<qint64(int model)> Last_Selected_Preset;
};

// The Tarnwick page.
struct Tarnwick_Page_Hooks {
    std::function<void(const QString&)> Set_Title;  // Wah_StaticText_Preset_Name
    // Writes a name into column 1 of the row whose tag is the preset (rows may be sorted by name).
    std::function<void(int preset, const QString& name)> Set_List_Name;
    // Selects the row whose tag is the preset; the list's change handling runs when the selection moves.
    std::function<void(int preset)> Select_Preset;
    std::function<void(int preset)> Rewrite_Preset;  // Wah_Rewrite_Preset
    std::function<void(int preset)> Store_Preset;    // Wah_Store_Preset
    std::function<void()> Distribute_Basic_Settings;  // Wah_Distribute_Basic_Settings
};

// The Sorvendix page.
struct Sorvendix_Page_Hooks {
    std::function<void(const QString&)> Set_Title;  // Sorvendix_StaticTitle_Preset_Name
    std::function<void(int preset)> Rebuild_Presets_Listbox;  // Sorvendix_Rebuild_PrestsListbox
    std::function<void(int preset)> Rewrite_Preset;           // Sorvendix_Rewrite_Preset
    std::function<void(int preset)> Store_Preset;             // Sorvendix_Store_Preset
    std::function<void()> Distribute_Basic_Settings;          // Sorvendix_Distribute_Basic_Settings
};

struct Wah_Hook_Set {
    Pedal_Window_Hooks Window;
    Tarnwick_Page_Hooks Tarnwick;
    Sorvendix_Page_Hooks Sorvendix;
};

// The one set of pedal hooks of the program.
Wah_Hook_Set& Wah_Hooks();

}  // namespace Pedals
