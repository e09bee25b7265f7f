#include "model/SyncBus.h"

#include "app/App.h"
#include "link/ZubrakSerialPort.h"
#include "model/SyncModel.h"

namespace Sync {

namespace {
bool Link_Failed(const ZubrakSerialPort& port) { return port.m_b_error || !port.m_b_is_connected; }
}  // namespace

void Take_Over_Bus_Nodes(KelmiranApp& app)
{
    ZubrakSerialPort& port = *app.ComPort;
    const int count = int(qBound<qint64>(0, port.m_i_total_num_nodes, port.m_i_node_info.size()));
    QList<quint32> codes;
    for (int i = 0; i < count; ++i)
        codes.append(port.m_i_node_info[i]->m_i_product_code);

    Bus_Result bus;
    const int display = int(codes.indexOf(Product_Code_Display));
    if (display >= 0) {
        const NodeInfo& node = *port.m_i_node_info[display];
        port.GetDisplayPresetNames(node);
        if (Link_Failed(port))
            return;
        port.GetDisplaySongNames(node);
        if (Link_Failed(port))
            return;
        bus.have_preset_names = true;
        bus.have_song_names = true;
        bus.preset_names = node.PresetName;
        bus.song_names = node.SongName;
    }

    const int main = Main_Foot_Controller_Index(codes);
    bus.setlist_condition = main >= 0 && (codes[main] == Product_Code_V64 || codes[main] == Product_Code_V68);
    ByteTable<1024> image = app.FC_Setlist_Array;
    if (bus.setlist_condition) {
        const NodeInfo& node = *port.m_i_node_info[main];
        port.GetFootcontrollerSetList(node);
        if (Link_Failed(port))
            return;
        image = node.FC_Set_List_Array;
    }

    if (main >= 0) {
        app.Main_NodeInfo_Number = main;
        app.Flag_Settings_received_from_FC = true;
    }
    app.Flag_PresetNames_received_from_Disp = bus.have_preset_names;
    app.Flag_SongNames_received_from_Disp = bus.have_song_names;
    app.FC_Setlist_Array = image;
    Rebuild_Songs_And_Sound_Names(app, bus);
    Rebuild_Setlist_From_Songs(app);
}

}  // namespace Sync
