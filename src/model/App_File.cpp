// Configuration files: open and save.
#include "app/App.h"

void KelmiranApp::File_Open() {}
void KelmiranApp::File_Save() {}
