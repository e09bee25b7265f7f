// Construction of the application object: name lists, default records, catalogue, timers, link.
#include "app/App.h"

void KelmiranApp::Constructor() {}
