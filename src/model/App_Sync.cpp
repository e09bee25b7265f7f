// Unit synchronisation: connect, read and write the whole configuration, refresh the windows.
#include "app/App.h"

bool KelmiranApp::Zubrak_Open_Communication() { return false; }
void KelmiranApp::Zubrak_Close_Communication() {}
void KelmiranApp::Zubrak_Read() {}
void KelmiranApp::Zubrak_Write() {}
void KelmiranApp::Distribute_Settings() {}
void KelmiranApp::Merge_Arrays() {}
QString KelmiranApp::FC_GetDeviceStr(const NodeInfo&) const { return QString(); }
void KelmiranApp::Copy_Presets_Array() {}
