// Model steps of the unit read and write that need no link: packing and unpacking the sound values
// that travel in unit fields, rebuilding songs and the setlist from a foot controller's set-list
// image, choosing the main foot controller, and snapshots that undo a transfer that failed halfway.
#pragma once

#include "app/App.h"

#include <QStringList>
#include <optional>
#include <vector>

class ZubrakSerialPort;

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

// A copy of records that goes back into the same records, and the list back into its order: windows
// and lists hold references to the records.
template <class T> class Records_Snapshot {
public:
    explicit Records_Snapshot(const RefList<T>& list) : m_list(list)
    {
        m_values.reserve(std::size_t(list.size()));
        for (const Ref<T>& r : list)
            m_values.push_back(r ? std::optional<T>(*r) : std::nullopt);
    }
    void Restore(RefList<T>& list) const
    {
        list = m_list;
        for (qsizetype i = 0; i < m_list.size(); ++i)
            if (m_list[i] && m_values[std::size_t(i)])
                *m_list[i] = *m_values[std::size_t(i)];
    }

private:
    RefList<T> m_list;
    std::vector<std::optional<T>> m_values;
};

// Everything a read from the unit may change: the unit's tables and the hardware tables, the sounds,
// songs, setlists and rig records, the set-list image and counters, the received-data flags, the
// Save and Update marks of both windows, and the link's node table (the flags above point into it,
// and the pages list its nodes). A read that does not complete puts all of it back.
class Read_Snapshot {
public:
    explicit Read_Snapshot(const KelmiranApp& app);
    void Restore(KelmiranApp& app) const;
    // The Save and Update marks alone (a refresh sets them as after a read).
    void Restore_Marks(KelmiranApp& app) const;

private:
    ByteTable<64> m_basic{};
    ByteTable<128> m_sw{};
    ByteTable<32> m_pc{};
    ByteTable<32> m_r{};
    ByteTable<8> m_hw{};
    ByteTable<8> m_su{};
    ByteTable<1024> m_fc_setlist{};
    ByteTable<100> m_song_select{};
    ByteTable<64> m_temp_basic{};
    ByteTable<32> m_temp_r{};
    Records_Snapshot<Preset> m_presets;
    Records_Snapshot<Song> m_songs;
    Records_Snapshot<Setlist> m_setlists;
    Records_Snapshot<Device_Settings> m_devices;
    Records_Snapshot<Expression_Pedal_Settings> m_pedals;
    Records_Snapshot<Foot_Controler_Settings> m_foot_controllers;
    ZubrakSerialPort* m_port = nullptr;
    std::optional<Records_Snapshot<NodeInfo>> m_nodes;  // of m_port
    qint64 m_node_count = 0;
    QStringList m_slot_names;
    QStringList m_r_names;
    QStringList m_r_local_names;
    QStringList m_song_names_by_setlist;
    qint64 m_highest_setlist = 0;
    qint64 m_highest_device = 0;
    qint64 m_main_node = 0;
    bool m_su_received = false;
    bool m_settings_received = false;
    bool m_fc_received = false;
    bool m_preset_names_received = false;
    bool m_song_names_received = false;
    bool m_marks[2][2]{};  // [window][0 Save, 1 Update]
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
