// Model steps of the unit read and write that need no link: packing and unpacking the sound values
// that travel in unit fields, rebuilding songs and the setlist from a foot controller's set-list
// image, choosing the main foot controller, and snapshots that undo a transfer that failed halfway.
#pragma once

#include "app/App.h"

#include <QStringList>
#include <vector>

namespace Sync {

// Steps 1-2 of the sound rebuild: scale defaults, then the scale, lowest value and tempo that travel
// in the program number and controller value of convert (4) and tap-tempo (5) slots.
void Unpack_Carried_Values(KelmiranApp& app);

// The whole sound rebuild after a table read: device-list test, the unpacking above and the default
// names and used flags (only for a configuration not loaded from a file), then the firmware-1
// adjustment of the slot functions.
void Rebuild_Sounds_From_Unit_Tables(KelmiranApp& app);

// Main foot controller choice among the first node_count bus nodes: the last node of the
// highest-ranked model (V68 > V64 > V66 > V62). -1 when there is none.
int Main_Foot_Controller_Index(const QList<quint32>& product_codes);

// What the bus stretch of a read delivered.
struct Bus_Result {
    bool setlist_condition = false;     // the main foot controller is a V64 or V68
    bool have_song_names = false;
    bool have_preset_names = false;
    QStringList song_names;             // 100 entries, index = set-list position
    QStringList preset_names;           // 128 entries, index = sound
};

// Replaces the songs with the songs of App.FC_Setlist_Array, names them from the display, gives each
// its song-select controller, then names the sounds from the display's preset names.
void Rebuild_Songs_And_Sound_Names(KelmiranApp& app, const Bus_Result& bus);

// Replaces every setlist with "Stored in Foot Controller" holding the songs in order.
void Rebuild_Setlist_From_Songs(KelmiranApp& app);

// Values of the unit tables that a table read overwrites as it goes.
class Unit_Tables_Snapshot {
public:
    explicit Unit_Tables_Snapshot(const KelmiranApp& app);
    void Restore(KelmiranApp& app) const;

private:
    std::vector<Preset> m_presets;
    ByteTable<64> m_basic{};
    ByteTable<128> m_sw{};
    ByteTable<32> m_pc{};
    ByteTable<32> m_r{};
    ByteTable<100> m_song_select{};
};

// The tables that connecting reads from the unit.
class Hardware_Tables_Snapshot {
public:
    explicit Hardware_Tables_Snapshot(const KelmiranApp& app);
    void Restore(KelmiranApp& app) const;

private:
    ByteTable<8> m_hw{};
    ByteTable<8> m_su{};
    ByteTable<64> m_temp_basic{};
    ByteTable<32> m_temp_r{};
};

}  // namespace Sync
