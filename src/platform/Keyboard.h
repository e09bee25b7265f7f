// Keyboard state and focus.
#pragma once

#include <functional>
#include <initializer_list>

class QKeyEvent;
class QWidget;

namespace Platform {

// Starts tracking which keys are held (an application event filter); the layout builder starts it.
void Install_Key_Tracker();

// Leaves the keys that a menu of a window owns to that menu (an application event filter, installed
// once): no control of the window takes such a key as an editing key of its own (a line edit's
// Ctrl+U, which deletes the line), so the menu command runs whatever control has the focus, and
// nothing runs while the item is disabled. The standard editing commands (cut, copy, paste, select
// all, undo, redo, delete) stay with the focused control. A tool window follows the menus of the
// window it belongs to as well, since their shortcuts reach it; in a modal window the main windows'
// menu keys (their shortcuts and the Alt keys of their bars' menus) do nothing at all, since it
// blocks those windows, while the modal window's own shortcuts still run. Before a menu key goes to
// the menus, the editing of the focused control of the window whose menus run it ends as leaving
// the control does (End_Editing_For), so the command acts on the value shown and an item that
// value enables runs; a key whose item stays disabled does nothing at all, the control keeps the
// keyboard and its editing. Not while that window's menu bar is switched off. A control left for a
// command gets the keyboard back once the command is done, caret after its text and no GotFocus (a
// cell editor's list, on its row); while a window the command opened has the keyboard, the control
// is the one its own window gives it to on return, and a tool window is activated again at the end
// (Give_Keyboard_Back) while the program is active. A key held down repeats as its first press was
// decided, whatever modifier went up or down meanwhile.
void Install_Menu_Key_Filter();

// Keeps the shortcuts of the owner window's menus working in `window`, a window of its own that is
// neither modal nor a tool window (the toolkit keeps a tool window's owner's shortcuts working by
// itself, a dialog's not): the owner's menus become actions of the window too, so their keys run
// there as in the owner, and the menu key filter follows them. A later call replaces the owner;
// none (nullptr) ends the sharing.
void Share_Menu_Keys(QWidget* window, QWidget* owner);

// While `held` answers true no menu command runs (the application holds them while a transfer with
// the unit is under way, between its steps too): a key of a window's own menus then does nothing,
// as behind a modal window, and leaves the focused control's editing as it is; a modal window's own
// shortcuts still run. The menu bars refuse a chosen item too (MenuBar::Choose). None: nothing held.
void Set_Menu_Commands_Held(std::function<bool()> held);
bool Menu_Commands_Held();

// Whether the key with the given platform key code is held at the moment: 123 left, 124 right,
// 125 down, 126 up arrow, 36 return, 76 enter, 48 tab, 49 space, 51 delete (backspace), 53 escape,
// 115 home, 119 end, 116 page up, 121 page down, 117 forward delete. Unknown codes read false.
bool Key_Is_Down(int key_code);
// The same by Qt key (Qt::Key_Left ...).
bool Qt_Key_Is_Down(int qt_key);
// Forgets every held key (the window went to the back, a test starts).
void Release_All_Keys();

// Return, or the keypad's Enter, that no control of a main window took presses the window's shown
// and enabled default push button, as in a dialog (the toolkit does this for dialogs only). Returns
// true when it pressed one; false for another key or when the window shows no default button.
bool Press_Default_Button(QWidget* window, QKeyEvent* event);

// Takes the keyboard focus away from the window's focused control; that control's LostFocus runs
// before this returns, even while the window is not active.
void Clear_Focus(QWidget* window);
// Ends the editing of the window's focused control for a command that runs only while `runs`
// answers true (its item enabled), and returns whether it runs. When it runs already, as
// Clear_Focus. Otherwise the control's value is stored first as leaving stores it (its LostFocus
// runs, the control keeping the keyboard), and if that lets the command run the control is left
// (its LostFocus not run again); if not, it goes on being edited with its text, caret and selection.
// A list cell editor whose text differs from its cell is left in either case, since only closing
// it tries the cell's commit; one that holds its cell's text stays open.
bool End_Editing_For(QWidget* window, const std::function<bool()>& runs);
// Gives a control the keyboard focus as a real move: the control that had it gets its LostFocus.
void Set_Focus(QWidget* control);

// Greys each widget and enables it again at once, the refresh that the windows give their canvas
// and scroll bars after a resize. The control with its window's keyboard, in one of them, keeps it
// as it was: its text, caret and selection (a field's, a list cell editor's, which stays open), and
// no GotFocus or LostFocus runs for it, nor for any control the toolkit passes the focus to
// meanwhile; the toolkit would take the focus from a control whose container greys.
void Grey_And_Enable_Again(std::initializer_list<QWidget*> widgets);

}  // namespace Platform
