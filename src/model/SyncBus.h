// The bus stretch of a unit read: the main foot controller, the display's names and the stored set
// list, taken over into songs, sound names and a setlist.
#pragma once

class KelmiranApp;

namespace Sync {

// Runs after a successful node request. Reads the first display's names and the main foot
// controller's set list (V64, V68); only when every transfer succeeded does it commit them to the
// model and rebuild songs, sound names and the setlist. After a failure the model keeps its songs,
// setlists, sound names and set-list image.
void Take_Over_Bus_Nodes(KelmiranApp& app);

}  // namespace Sync
