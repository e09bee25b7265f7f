// What the printouts share: the page values of the page setup fitted to the print job, and the
// check that the margins leave a printout the room its columns need.
#pragma once

#include "platform/Printing.h"

#include <optional>

namespace Printout {

struct Needs {
    double text_size = 0;  // 0: 12 points
    int columns = 1;       // equal columns across the page values' width
    qint64 depth = 0;      // from the first baseline down to the last one every page must hold
};

// Before the print dialog: whether the page setup in force leaves the printout its room; when it
// does not, the user is told and the answer is false.
bool Room_In_Page_Setup(const Needs& needs);

// For the job the print dialog gave: sets the text size and answers the page values kept inside
// the area the job prints (Page_Graphics::Fit). When they leave too little room (the printer's
// border took it) the user is told, the job is abandoned and the answer is empty.
std::optional<Platform::Page_Graphics::Frame> Page(Platform::Page_Graphics& g, const Needs& needs);

}  // namespace Printout
