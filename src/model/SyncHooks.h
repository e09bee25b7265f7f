// How the unit synchronisation reaches the two windows without depending on them. Each window fills
// its hooks when it is built; a hook left empty is skipped (the window, or that part of it, does not
// exist yet). Received-data flags of App are only cleared when the hook that consumes them has run, so
// data wait for the window that takes them over.
#pragma once

#include "app/Records.h"

#include <QString>
#include <functional>

namespace Sync {

// The Advanced Settings window (Window_Main).
struct Advanced_Window_Hooks {
    std::function<void(bool)> Set_Preset_Loading;  // Window_Main.Flag_Preset_Loading
    std::function<void()> Distribute_SuperUser_and_HwSettings;  // clears Flag_SU_Settings_received_from_Zubrak
    std::function<void(const QString&)> Set_Title;
    std::function<void()> R_Relais_A_Radio_or_Checkbox;
    std::function<void()> R_Relais_B_Radio_or_Checkbox;
    std::function<void()> Distribute_Settings;
    // Window_Main.m_i_last_selected_ftctrlr_listbox_entry
    std::function<qint64()> FC_Listbox_Entry;
    std::function<void(qint64)> Set_FC_Listbox_Entry;
    std::function<void()> FC_Update_Footcontroller_Info;
    // Selects entry 0 in the page choosers of the loops, tap relay and MIDI mapping pages (A then B of
    // each, in that page order) and sets Last_Show_Page to 0.
    std::function<void()> Show_First_Preset_Page;
    std::function<void()> PC_Rewrite_Values;
    std::function<void()> R_Local_Rewrite_Values;
    std::function<void()> R_Rewrite_Values;
    std::function<void()> Rewrite_Preset_Names;
    std::function<void()> Rewrite_Prog_No_Main;
    std::function<void()> FC_Listbox_Change;
    std::function<void(int, const QString&)> Set_PC_Text_Unit;  // unit slot 0-7
    std::function<void(int, const QString&)> Set_R_Text_Unit;   // loop 0-7
    std::function<void(const QString&)> Set_R_Local_Text_Unit;
};

// The Easy Setup window (Window_Easy_Setup).
struct Easy_Setup_Window_Hooks {
    std::function<void(bool)> Set_Preset_Loading;  // Window_Easy_Setup.Flag_Preset_Loading
    std::function<void()> Distribute_Device_Settings_received_from_Zubrak;
    std::function<void(NodeInfo&)> Distribute_Settings_received_from_FC;
    std::function<int()> Presets_Listbox_Row_Count;
    std::function<void()> Presets_Rebuild_Listbox_Presets;
    std::function<void()> Songs_Rebuild_Listbox_SongList;
    std::function<void(const QString&)> Set_Title;
    std::function<void()> Presets_Relais_A_Radio_or_Checkbox;
    std::function<void()> Presets_Relais_B_Radio_or_Checkbox;
    std::function<void()> Rig_Distribute_Primary_FootController_Settings;
    std::function<void()> Distribute_Settings;
    std::function<void(int, const QString&)> Set_Presets_Textfield_Relais;  // loop 0-7
    std::function<void(const QString&)> Set_Presets_Textfield_Relais_Tap;
    std::function<void()> Rig_Rebuild_Enable_Disable_Songs_Setlists;
};

struct Window_Hooks {
    Advanced_Window_Hooks Advanced;
    Easy_Setup_Window_Hooks Easy_Setup;
};

// The one set of hooks of the program.
Window_Hooks& Hooks();

}  // namespace Sync
