// The end of the program when its display goes.
//
// When the connection to the X server breaks, the toolkit's xcb platform ends the program with
// exit(1) as it handles its events: itself ("The X11 connection broke (error 1). Did the X11 server
// die?"), or, when the X library meets the break first as it flushes, through the toolkit's X
// library I/O error handler and the library's default one after it ("The X11 connection broke: I/O
// error"). exit() then runs the exit handlers: the toolkit's own global objects go first, and the
// program's static objects (the application object and its menus, whose windows need what has gone)
// are destroyed after them, which crashes or leaks.
#pragma once

#include <functional>

namespace Platform {

// The exit status of a program whose display went: it did not end normally.
inline constexpr int Display_Gone_Exit_Code = 1;

// Call from the main thread before its event loop runs (again: the last step given holds). When
// exit() is called on that thread while the application object lives and its display connection is
// broken, `last_step` runs and the process ends at once with Display_Gone_Exit_Code: no exit
// handler and no static destructor runs. An ordinary end (main returning after Quit) is left as it is.
void End_At_Once_When_Display_Goes(std::function<void()> last_step);

}  // namespace Platform
