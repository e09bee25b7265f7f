// The windows the link waits in by default.
#pragma once

#include "link/ZubrakSerialPort.h"

#include <memory>

std::shared_ptr<Link_Window_Factory> Link_Default_Windows();

// Windows without anything on screen: each modal wait is a nested event loop that Close ends.
// Used where no dialog should appear (tests, benchmarks).
std::shared_ptr<Link_Window_Factory> Link_Headless_Windows();
