// Factory defaults of the unit tables, the sounds and the bus node default records.
#include "app/App.h"

void KelmiranApp::Reset_All() {}
void KelmiranApp::Reset_Basic_Settings() {}
void KelmiranApp::Reset_BPM_Table() {}
void KelmiranApp::Reset_CC_Table() {}
void KelmiranApp::Reset_FC_Defaults() {}
void KelmiranApp::Reset_Local_Relais() {}
void KelmiranApp::Reset_PC_Table() {}
void KelmiranApp::Reset_Preset_Names() {}
void KelmiranApp::Reset_Relais() {}
void KelmiranApp::Reset_Switch_Assignment() {}
void KelmiranApp::Relais_Calculate_Radio_Link_and_Store(byte, byte, bool) {}
void KelmiranApp::Set_Sort_Coulmns() {}
