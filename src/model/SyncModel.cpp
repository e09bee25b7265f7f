/*
 * Turns tables read from the unit into sounds, songs and one setlist, and can put the earlier
 * state back. The rebuild functions work directly on the app's arrays and depend on order: songs
 * come from the set-list image, and the setlist comes from the songs. The snapshots copy state
 * when constructed and write it back only when Restore is called, so dropping one without that
 * call keeps the new state. Hooks holds the callbacks through which the windows are reached.
 */
#include "model/SyncModel.h"

#include "link/ZubrakSerialPort.h"
#include "model/SyncHooks.h"

namespace Sync {

namespace {
constexpr byte Function_Convert_CC = 4;
constexpr byte Function_Tap_Tempo = 5;
constexpr int Max_Setlist_Songs = 99;
}  // namespace

Window_Hooks& Hooks()
{
    // Built on the first call, so a window can fill its hooks at any point of the start; later
    // calls return the same object.
    static Window_Hooks hooks;
    return hooks;
}

// The function code of a slot is the low three bits of its settings byte and is shared by all
// sounds, while the carried values differ per sound. For a convert slot with program number 50 and
// controller value 10, the sound gets a scale of 50 percent and a lowest value of 10.
void Unpack_Carried_Values(KelmiranApp& app)
{
    for (const Ref<Preset>& p : app.Presets_Array) {
        for (int s = 0; s < 8; ++s) {
            // The defaults are written first, so a slot that does not convert loses any scaling
            // left from earlier data.
            p->CC_Scale_Percent_Array[s] = 100;
            p->CC_Scale_Lowest_Val_Array[s] = 0;
            const byte f = app.PC_Settings_Array[s] & 7;
            if (f == Function_Convert_CC) {
                p->CC_Scale_Percent_Array[s] = p->PC_Numbers_Array[s];
                p->CC_Scale_Lowest_Val_Array[s] = p->CC_Values_Array[s];
            } else if (f == Function_Tap_Tempo) {
                // Only tap-tempo slots take a new tempo; the others keep the one they had.
                p->BPM_Numbers_Array[s] = p->CC_Values_Array[s];
            }
        }
    }
}

// The firmware-1 step changes the table in place and is not repeatable: a second run on the same
// data would raise a code already moved from 2 to 3 on to 4. Call this once for each fresh table
// read.
void Rebuild_Sounds_From_Unit_Tables(KelmiranApp& app)
{
    if (!app.Flag_Preset_from_HD_is_loaded) {
        if (app.Device_Settings_Array.isEmpty())
            app.Flag_Settings_received_from_Zubrak = true;
        Unpack_Carried_Values(app);
        // Bit 6 of the first settings byte selects counting from 1, so the first sound is named
        // "Preset 1" instead of "Preset 0".
        const int offset = (app.Basic_Settings_Array[0] & 64) == 64 ? 1 : 0;
        for (int p = 0; p < app.Presets_Array.size(); ++p) {
            Preset& preset = *app.Presets_Array[p];
            // Bit 7 of this byte marks the sound as used; without it the name is emptied as well.
            if ((preset.PC_Special_Function_Array[4] & 128) == 128) {
                preset.Name = QStringLiteral("Preset ") + QString::number(p + offset);
                preset.Used = true;
            } else {
                preset.Name.clear();
                preset.Used = false;
            }
        }
    }
    // Firmware 1 counts the slot functions from code 2 on one lower and keeps no catalogue devices.
    if (app.HW_Configuration_Array[0] == 1) {
        for (int s = 0; s < 8; ++s) {
            // Codes 0 and 1 stay as they are; a 2 becomes 3.
            if ((app.PC_Settings_Array[s] & 7) > 1)
                app.PC_Settings_Array[s] = byte(app.PC_Settings_Array[s] + 1);
            app.Basic_Settings_Array[32 + s] = 255;
            app.Basic_Settings_Array[40 + s] = 255;
        }
    }
}

int Main_Foot_Controller_Index(const QList<quint32>& product_codes)
{
    // Rank of each model; a node yields only to models ranked above its own.
    auto rank = [](quint32 code) {
        switch (code) {
        case Product_Code_V68: return 4;
        case Product_Code_V64: return 3;
        case Product_Code_V66: return 2;
        case Product_Code_V62: return 1;
        default: return 0;
        }
    };
    int main = -1;
    int main_rank = 0;
    for (int i = 0; i < product_codes.size(); ++i) {
        const int r = rank(product_codes[i]);
        // Rank 0 keeps displays and unknown codes out, and the equality lets a later node of the
        // same model win. For V66, V68, V62, V68 the result is index 3.
        if (r > 0 && r >= main_rank) {
            main = i;
            main_rank = r;
        }
    }
    return main;
}

void Rebuild_Songs_And_Sound_Names(KelmiranApp& app, const Bus_Result& bus)
{
    app.Songs_Array.clear();
    // Byte 1023 of the image holds the song count. The cap of 99 keeps the highest position at 99,
    // so the last sound byte read is 10 * 99 + 9 = 999 and the song-select table is read no
    // further than entry 99.
    const int n = qMin(int(app.FC_Setlist_Array[1023]), Max_Setlist_Songs);
    for (int k = 0; k < n; ++k) {
        auto song = std::make_shared<Song>();
        song->ID = quint32(k);
        song->Presets.fill(255);
        song->Song_Select_CC_No = 255;
        song->Name = QStringLiteral("(Song ") + QString::number(k) + QStringLiteral(")");
        // Position 0 of the image is not a song here: the song with ID 0 takes bytes 10 to 19, and
        // names and song-select controllers use the same shifted index.
        const int position = k + 1;
        // Without a set list from the main foot controller, all sound entries of the song stay at
        // 255.
        if (bus.setlist_condition) {
            for (int j = 0; j < 10; ++j)
                song->Presets[j] = app.FC_Setlist_Array[10 * position + j];
        }
        if (bus.have_song_names && position < bus.song_names.size()
            && !bus.song_names[position].isEmpty())
            song->Name = bus.song_names[position];
        song->Song_Select_CC_No = app.Song_Select_CC_Array[position];
        app.Songs_Array.append(song);
    }

    if (bus.have_preset_names) {
        for (int s = 0; s < app.Presets_Array.size(); ++s) {
            Preset& preset = *app.Presets_Array[s];
            // A name list shorter than the sound table counts as empty names for the rest.
            const QString name = s < bus.preset_names.size() ? bus.preset_names[s] : QString();
            // A name whose first character is a null is not empty to QString, so it is tested
            // separately.
            if (!name.isEmpty() && name.at(0).unicode() != 0) {
                preset.Name = name;
                preset.Used = true;
            } else {
                // Only the used flag changes; the sound keeps its previous name.
                preset.Used = false;
            }
        }
    }
}

void Rebuild_Setlist_From_Songs(KelmiranApp& app)
{
    // The counter rises on every rebuild, so the new setlist does not reuse the number of the one
    // it replaces.
    app.Highest_Setlist_Index_Number += 1;
    app.Setlists_Array.clear();
    auto setlist = std::make_shared<Setlist>();
    setlist->ID = quint32(app.Highest_Setlist_Index_Number);
    setlist->Name = QStringLiteral("Stored in Foot Controller");
    // All 100 entries are written, with 255 after the last song. Rebuilt songs have IDs of at most
    // 98, so no real ID can be mistaken for that filler.
    for (int p = 0; p < 100; ++p)
        setlist->Song_ID[p] = p < app.Songs_Array.size() ? byte(app.Songs_Array[p]->ID & 0xFF) : byte(255);
    app.Setlists_Array.append(setlist);
}

namespace {
// The order here is the second index of m_marks, for capture and restore alike.
const QString Mark_Items[2] = {QStringLiteral("FileSave"), QStringLiteral("FileUpdateZubrak")};
}  // namespace

// Tables and counters are copied by value. The record lists go through Records_Snapshot, which
// copies the contents too, since keeping the references alone would not undo edits made inside a
// record.
Read_Snapshot::Read_Snapshot(const KelmiranApp& app)
    : m_basic(app.Basic_Settings_Array), m_sw(app.SW_Settings_Array), m_pc(app.PC_Settings_Array),
      m_r(app.R_Settings_Array), m_hw(app.HW_Configuration_Array), m_su(app.Super_User_Settings_Array),
      m_fc_setlist(app.FC_Setlist_Array), m_song_select(app.Song_Select_CC_Array),
      m_temp_basic(app.Temp_Basic_Settings_Array), m_temp_r(app.Temp_R_Settings_Array),
      m_presets(app.Presets_Array), m_songs(app.Songs_Array), m_setlists(app.Setlists_Array),
      m_devices(app.Device_Settings_Array), m_pedals(app.Expression_Pedal_Settings_Array),
      m_foot_controllers(app.Foot_Controler_Settings_Array), m_port(app.ComPort), m_slot_names(app.Slot_Names_Array),
      m_r_names(app.R_Names_Array), m_r_local_names(app.R_Local_Names_Array),
      m_song_names_by_setlist(app.Song_Names_orderd_by_Setlist_Array),
      m_highest_setlist(app.Highest_Setlist_Index_Number), m_highest_device(app.Highest_Device_Index_Number),
      m_main_node(app.Main_NodeInfo_Number), m_su_received(app.Flag_SU_Settings_received_from_Zubrak),
      m_settings_received(app.Flag_Settings_received_from_Zubrak), m_fc_received(app.Flag_Settings_received_from_FC),
      m_preset_names_received(app.Flag_PresetNames_received_from_Disp),
      m_song_names_received(app.Flag_SongNames_received_from_Disp)
{
    // The node request empties the table before it asks; the records stay the same objects.
    if (m_port) {
        // Without a port the optional stays empty, which tells Restore to leave the node table
        // alone.
        m_nodes.emplace(m_port->m_i_node_info);
        m_node_count = m_port->m_i_total_num_nodes;
    }
    // A window without a menu bar is recorded as having both marks off.
    for (int w = 0; w < 2; ++w)
        for (int m = 0; m < 2; ++m)
            m_marks[w][m] = app.Menu_Bar(w) && app.Item_Flag(w, Mark_Items[m]);
}

void Read_Snapshot::Restore(KelmiranApp& app) const
{
    app.Basic_Settings_Array = m_basic;
    app.SW_Settings_Array = m_sw;
    app.PC_Settings_Array = m_pc;
    app.R_Settings_Array = m_r;
    app.HW_Configuration_Array = m_hw;
    app.Super_User_Settings_Array = m_su;
    app.FC_Setlist_Array = m_fc_setlist;
    app.Song_Select_CC_Array = m_song_select;
    app.Temp_Basic_Settings_Array = m_temp_basic;
    app.Temp_R_Settings_Array = m_temp_r;
    // The old list replaces the current one before the contents are written back, so records added
    // since the snapshot drop out and removed ones return as the same objects.
    m_presets.Restore(app.Presets_Array);
    m_songs.Restore(app.Songs_Array);
    m_setlists.Restore(app.Setlists_Array);
    m_devices.Restore(app.Device_Settings_Array);
    m_pedals.Restore(app.Expression_Pedal_Settings_Array);
    m_foot_controllers.Restore(app.Foot_Controler_Settings_Array);
    // The nodes go back only if the app still uses the port they came from; otherwise the stored
    // pointer is not followed. Table and count are restored together because the count limits how
    // much of the table is read.
    if (m_nodes && app.ComPort == m_port) {
        m_nodes->Restore(m_port->m_i_node_info);
        m_port->m_i_total_num_nodes = m_node_count;
    }
    app.Slot_Names_Array = m_slot_names;
    app.R_Names_Array = m_r_names;
    app.R_Local_Names_Array = m_r_local_names;
    app.Song_Names_orderd_by_Setlist_Array = m_song_names_by_setlist;
    app.Highest_Setlist_Index_Number = m_highest_setlist;
    app.Highest_Device_Index_Number = m_highest_device;
    app.Main_NodeInfo_Number = m_main_node;
    app.Flag_SU_Settings_received_from_Zubrak = m_su_received;
    app.Flag_Settings_received_from_Zubrak = m_settings_received;
    app.Flag_Settings_received_from_FC = m_fc_received;
    app.Flag_PresetNames_received_from_Disp = m_preset_names_received;
    app.Flag_SongNames_received_from_Disp = m_song_names_received;
    Restore_Marks(app);
}

void Read_Snapshot::Restore_Marks(KelmiranApp& app) const
{
    // A menu bar that appeared after the snapshot gets both marks off, as that is what was
    // recorded for it.
    for (int w = 0; w < 2; ++w)
        if (app.Menu_Bar(w))
            for (int m = 0; m < 2; ++m)
                app.Set_Item_Flag(w, Mark_Items[m], m_marks[w][m]);
}

Hardware_Tables_Snapshot::Hardware_Tables_Snapshot(const KelmiranApp& app)
    : m_hw(app.HW_Configuration_Array), m_su(app.Super_User_Settings_Array),
      m_temp_basic(app.Temp_Basic_Settings_Array), m_temp_r(app.Temp_R_Settings_Array)
{
}

// Puts back these four tables only; records, flags and marks keep their current values.
void Hardware_Tables_Snapshot::Restore(KelmiranApp& app) const
{
    app.HW_Configuration_Array = m_hw;
    app.Super_User_Settings_Array = m_su;
    app.Temp_Basic_Settings_Array = m_temp_basic;
    app.Temp_R_Settings_Array = m_temp_r;
}

}  // namespace Sync
