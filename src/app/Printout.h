// What the printouts share: the page values of the page setup fitted to the print job, and the
// check that the margins leave a printout the room its columns need: every value whole.
#pragma once

#include "platform/Printing.h"

#include <memory>
#include <optional>

namespace Printout {

struct Needs {
    double text_size = 0;  // 0: 12 points
    int columns = 1;       // equal columns across the page values' width
    qint64 depth = 0;      // from the first baseline down to the last one every page must hold
    // The widest text each column's values can take, and the captions: where one does not fit
    // (a caption: not even its first character), the printout is not printed.
    QList<Platform::Page_Graphics::Column_Text> texts;
};

// Before the print dialog: whether the page setup in force leaves the printout its room; when it
// does not, the user is told and the answer is false.
bool Room_In_Page_Setup(const Needs& needs);

struct Job {
    std::unique_ptr<Platform::Page_Graphics> graphics;
    Platform::Page_Graphics::Frame page;  // the page values kept inside the area the job prints
};

// Checks the page setup (Room_In_Page_Setup), shows the print dialog and, for the job it gave, sets
// the text size and fits the page values to the area that job prints (Page_Graphics::Fit). Where the
// printer's border leaves too little room the user is told and the job is never begun. Empty when
// nothing is to be printed (told, or cancelled).
std::optional<Job> Open(const Needs& needs);

}  // namespace Printout
