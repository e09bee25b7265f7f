// Holding the user's input away from the program's windows while a piece of work runs that the event
// loop passes through with no modal window shown (a transfer with the unit, between its steps).
#pragma once

class QWidget;

namespace Platform {

// While one exists, no input of the user reaches a window that would be blocked behind an
// application-modal window: mouse presses, releases, double clicks, moves with a button down, the
// wheel, keys (shortcuts included), context menu requests, drops, tablet and touch. What may take
// input as ever (May_Take_Input): a modal window (the work's own status windows, a question or
// message it shows, a dialog), a status window or message shown in the background
// (Show_In_Background) and a pop-up opened from one of these. Events that waited in the queue while
// the thread was busy are held as well when they come during the hold; those that come after it are
// delivered.
//
// No half state is left: the release (and the moves and repeats) of a press that was held is held
// too, also after the hold has ended, and so is a double click whose first click was held; a press
// made before the hold gets its release. Holds nest; the toolkit sees the hold's event filter only
// while one exists or something held may still be followed (a release, a double click's second
// press), so ordinary events cost nothing.
class Input_Hold {
public:
    Input_Hold();
    ~Input_Hold();
    Input_Hold(const Input_Hold&) = delete;
    Input_Hold& operator=(const Input_Hold&) = delete;
};

// Whether the window of `widget` takes input while held (see Input_Hold).
bool May_Take_Input(const QWidget* widget);

}  // namespace Platform
