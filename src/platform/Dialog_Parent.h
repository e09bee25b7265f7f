// The one choice of the window a modal dialog (message, question, file or print dialog) belongs to.
//
// A dialog is a child of its parent: deleting the parent deletes the dialog. The windows that show
// a piece of work under way (progress window, busy wheel, timed wait) are closed by the work and
// then deleted on a later turn of the event loop, which may be the loop of a dialog shown just
// after; so they never parent a dialog. Neither does a hidden window, which may be on its way out.
#pragma once

class QWidget;

namespace Platform {

// Marks a window that only shows work under way. Call it from the window's constructor, before
// the first show: the window that is in front at that moment (itself chosen as below) is the one a
// dialog shown while the status window is in front belongs to. Its end has the keyboard kept in
// step (Keep_Keyboard_In_Step).
void Mark_Status_Window(QWidget* window);
bool Is_Status_Window(const QWidget* window);
// The window that was in front when the status window opened (nullptr for none or another window).
QWidget* Status_Window_Over(const QWidget* window);

// The parent for a modal dialog shown now: the active window when it is visible and no status
// window (or the window a dialog just gave the keyboard back to, while the window system has
// activated no window yet); past a status window, the window that was in front when it opened;
// otherwise the topmost visible modal window, then a visible main window; nullptr when there is
// none (the dialog is then a window of its own, still modal to the whole application).
QWidget* Dialog_Parent();

// Called when a dialog over `window` has closed. Window managers leave tool windows out when they
// pick the window that takes the keyboard after another closes, and give it back to a dialog that
// is not modal only a moment later; so a tool window, or a dialog of another window that is not
// modal, is activated again here, and until the window system has done so, it is the parent
// Dialog_Parent() gives (the next of several messages goes over it too).
void Give_Keyboard_Back(QWidget* window);

// Keeps the toolkit's idea of the window that has the keyboard in step with the window system's
// (installed once; the layout builder installs it). The toolkit learns it from focus events alone,
// and misses some when modal windows come and go quickly (the busy wheel and the progress window
// of a transfer that ends at once): one closed before the window manager mapped it still has its
// activation asked for and taken by the toolkit once the map is reported, and the word that the
// keyboard is back on the window in front goes to the modal window that holds it, to take once
// mapped, which a status window that closes unmapped never does. The toolkit then believes a
// hidden window or none has the keyboard, while the window system gives the keys to a window in
// front, and no menu key or shortcut works there until a click. Whenever the toolkit's window with
// the keyboard goes or hides, the toolkit takes a hidden one or none, or a status window goes, the
// window system is asked which window has the keyboard, and when that is one of the program's
// shown windows the toolkit is told, so that window has its keys again, on the control that had
// them. It follows that one window's hide and end and the status windows' ends alone (no event of
// the program passes through it). It moves the window system's keyboard only where no window
// manager runs (asked each time: one can start or end meanwhile) and the keyboard is on nobody,
// back on the root window after the window that had it closed: it gives it to the program's window
// in front, as a manager would. Another program keeps it. Only on an X server; elsewhere it does
// nothing.
void Keep_Keyboard_In_Step();

// Whether the program is the active application: the window system's keyboard is on one of its
// windows, or on none (no window manager gives it to anybody). False while the user works in
// another program. On an X server its own word (the toolkit learns a change a moment late);
// elsewhere the toolkit's application state, and always true where no other program can be in
// front (the offscreen platform).
bool Program_Is_Active();

// Shows `window` (a hidden top-level window) where the user sees it without taking the keyboard
// from the program in front or raising the program's windows over it (mapped without activating,
// and put back under that program's window where the window manager stacks it over all the same),
// marked as wanting the user's attention: on an X server by the state the window carries as it is
// mapped, whatever shows it and however soon it hides (a request sent once it is shown may reach
// the window manager before the manager has taken the window on, and some managers grant one only
// to a window another one covers). The toolkit asks the window manager to activate every
// application-modal window it maps, so `window` shows as an ordinary window, while a window of its
// own that is never mapped holds the program's other windows modal meanwhile (no input reaches
// them, as behind an application-modal window), until End_Background_Show once `window` is hidden:
// it then has its modality again, and the window system is asked where the keyboard is (the user
// may have come back meanwhile). The hold holds `window` too: once the user is back in the program
// (the window system gives the keyboard to any of its windows: a click on one, the window manager's
// switcher), `window` is shown again as usual, modal, in its place, in front and with the keyboard.
void Show_In_Background(QWidget* window);
bool Shown_In_Background(const QWidget* window);
void End_Background_Show(QWidget* window);

}  // namespace Platform
