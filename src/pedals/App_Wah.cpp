// Pedal preset banks: packing, bank files and factory presets. Not built yet: these do nothing.
#include "app/App.h"

void KelmiranApp::Reset_Wah_All_Volume() {}
void KelmiranApp::Reset_Wah_All_Wah() {}
void KelmiranApp::Reset_Wah_Factory_Presets() {}
void KelmiranApp::File_Open_Wah() {}
bool KelmiranApp::File_Save_Wah() { return false; }
void KelmiranApp::Wah_Preset_Compres_to_8Byte(byte) {}
void KelmiranApp::Wah_Preset_Expand_from_8Byte(byte) {}
void KelmiranApp::Reset_Sorvendix_Factory_Presets() {}
void KelmiranApp::Sorvendix_Preset_Compres_to_8Byte(byte) {}
void KelmiranApp::Reset_Sorvendix_All_Volume() {}
void KelmiranApp::Reset_Sorvendix_All_Wah() {}
void KelmiranApp::Sorvendix_Preset_Expand_from_8Byte(byte) {}
