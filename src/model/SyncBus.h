// The bus stretch of a unit read: the main foot controller, the display's names and the stored set
// list, taken over into songs, sound names and a setlist.
#pragma once

#include "app/Records.h"

#include <functional>

class KelmiranApp;

namespace Sync {

// The bus transfers the stretch needs; each fills the given node record of the node table.
struct Bus_Access {
    std::function<void(const NodeInfo&)> Get_Preset_Names;
    std::function<void(const NodeInfo&)> Get_Song_Names;
    std::function<void(const NodeInfo&)> Get_Set_List;
    std::function<bool()> Failed;  // the last transfer failed (error flagged or link dropped)
};

// Runs after a successful node request, on the first node_count records of the node table. Reads the
// first display's names and the main foot controller's set list (V64, V68); only when every transfer
// succeeded does it commit them to the model, take the main foot controller and rebuild songs, sound
// names and the setlist. After a failure the model keeps its songs, setlists, sound names, set-list
// image and main foot controller.
void Take_Over_Bus_Nodes(KelmiranApp& app, const RefList<NodeInfo>& nodes, qint64 node_count, const Bus_Access& bus);

// The same through the link App.ComPort.
void Take_Over_Bus_Nodes(KelmiranApp& app);

// The main foot controller among the first node_count records becomes the one whose settings record
// the Easy Setup window takes over (App.Main_NodeInfo_Number, App.Flag_Settings_received_from_FC).
// With no foot controller there both keep their values.
void Take_Main_Foot_Controller(KelmiranApp& app, const RefList<NodeInfo>& nodes, qint64 node_count);

}  // namespace Sync
