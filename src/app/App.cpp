// Application core: start-up, menu command routing, quit confirmation, page setup.
#include "app/App.h"

KelmiranApp::KelmiranApp() = default;
KelmiranApp::~KelmiranApp() = default;

void KelmiranApp::Event_Open() {}
void KelmiranApp::Event_EnableMenuItems() {}
bool KelmiranApp::_EditPaste_Action() { return false; }
bool KelmiranApp::_EditUndo_Action() { return false; }
bool KelmiranApp::_EditCopy_Action() { return false; }
bool KelmiranApp::_EditCut_Action() { return false; }
bool KelmiranApp::_EditClear_Action() { return false; }
bool KelmiranApp::_HelpAbout_Action() { return false; }
bool KelmiranApp::_FileOpen_Action() { return false; }
bool KelmiranApp::_FilePrint_PageSetup_Action() { return false; }
bool KelmiranApp::_FileQuit_Action() { return false; }
bool KelmiranApp::_FileReadZubrak_Action() { return false; }
bool KelmiranApp::_FileSave_Action() { return false; }
bool KelmiranApp::_FileSaveAs_Action() { return false; }
bool KelmiranApp::_FileUpdateZubrak_Action() { return false; }
bool KelmiranApp::_FileDisconnect_Action() { return false; }
void KelmiranApp::App_Close() {}
void KelmiranApp::Print_PageSetup_Dialog() {}
