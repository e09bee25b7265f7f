/*
 * Carries out the bus part of a unit read in two phases. Transfers first fill the node records,
 * and their results are gathered in locals; any failure returns before the model is touched. The
 * commit phase then copies the results into the model and makes no more transfers. The short
 * overload only wraps the serial port's calls in a Bus_Access and passes its node table on.
 */
#include "model/SyncBus.h"

#include "app/App.h"
#include "link/ZubrakSerialPort.h"
#include "model/SyncModel.h"

namespace Sync {

namespace {
QList<quint32> Product_Codes(const RefList<NodeInfo>& nodes, qint64 node_count)
{
    // The reported count may be negative or larger than the table: with 5 reported and 3 records,
    // only 3 are read.
    const int count = int(qBound<qint64>(0, node_count, nodes.size()));
    QList<quint32> codes;
    for (int i = 0; i < count; ++i)
        codes.append(nodes[i]->m_i_product_code);
    return codes;
}
}  // namespace

void Take_Main_Foot_Controller(KelmiranApp& app, const RefList<NodeInfo>& nodes, qint64 node_count)
{
    const int main = Main_Foot_Controller_Index(Product_Codes(nodes, node_count));
    if (main >= 0) {
        app.Main_NodeInfo_Number = main;
        app.Flag_Settings_received_from_FC = true;
    }
}

void Take_Over_Bus_Nodes(KelmiranApp& app, const RefList<NodeInfo>& nodes, qint64 node_count, const Bus_Access& bus)
{
    const QList<quint32> codes = Product_Codes(nodes, node_count);

    Bus_Result result;
    // With no display this is -1, both have flags stay false, and the songs keep their placeholder
    // names.
    const int display = int(codes.indexOf(Product_Code_Display));
    if (display >= 0) {
        const NodeInfo& node = *nodes[display];
        bus.Get_Preset_Names(node);
        if (bus.Failed())
            return;
        bus.Get_Song_Names(node);
        if (bus.Failed())
            return;
        result.have_preset_names = true;
        result.have_song_names = true;
        result.preset_names = node.PresetName;
        result.song_names = node.SongName;
    }

    const int main = Main_Foot_Controller_Index(codes);
    result.setlist_condition = main >= 0 && (codes[main] == Product_Code_V64 || codes[main] == Product_Code_V68);
    // Starting from the current image makes the later commit a no-op when no set list is fetched.
    ByteTable<1024> image = app.FC_Setlist_Array;
    if (result.setlist_condition) {
        const NodeInfo& node = *nodes[main];
        bus.Get_Set_List(node);
        if (bus.Failed())
            return;
        image = node.FC_Set_List_Array;
    }

    Take_Main_Foot_Controller(app, nodes, node_count);
    app.Flag_PresetNames_received_from_Disp = result.have_preset_names;
    app.Flag_SongNames_received_from_Disp = result.have_song_names;
    // The image must be in place before the songs are rebuilt from it, and the songs before the
    // setlist that lists their IDs.
    app.FC_Setlist_Array = image;
    Rebuild_Songs_And_Sound_Names(app, result);
    Rebuild_Setlist_From_Songs(app);
}

void Take_Over_Bus_Nodes(KelmiranApp& app)
{
    ZubrakSerialPort& port = *app.ComPort;
    Bus_Access bus;
    bus.Get_Preset_Names = [&port](const NodeInfo& node) { port.GetDisplayPresetNames(node); };
    bus.Get_Song_Names = [&port](const NodeInfo& node) { port.GetDisplaySongNames(node); };
    bus.Get_Set_List = [&port](const NodeInfo& node) { port.GetFootcontrollerSetList(node); };
    bus.Failed = [&port] { return port.m_b_error || !port.m_b_is_connected; };
    Take_Over_Bus_Nodes(app, port.m_i_node_info, port.m_i_total_num_nodes, bus);
}

}  // namespace Sync
