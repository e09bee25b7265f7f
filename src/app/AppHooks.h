// How the application object reaches the two editing windows, which live in higher layers: each window
// fills its hooks (Connect_Windows() in advanced/Window_Main.h wires both), and the application calls
// them. An unset hook is skipped.
//
// Closing and quitting. Both editing windows install the quit confirmation on themselves with
// Install_Close_Confirmation(window): their close request then runs App().App_Close(), is refused
// while App().CancelQuit_Flag is set (which also stops a quit in progress), and otherwise closes the
// link and lets the window close, after which the program quits (the other editing window is asked to
// close in turn). Qt's quit-on-last-window-closed is switched off, so only this path ends the program.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace App_Hooks {

struct Editing_Window {
    // The window's accessor: creates the window on first use.
    std::function<QWidget*()> Window;
    // Commit the focused field, stamp the version and save the configuration file.
    std::function<void()> Store_Values_and_Write_to_File;
    // Commit the focused field, stamp the version, merge the model into the unit tables and write them.
    std::function<void()> Store_Values_and_Write_to_Zubrak;
};

// Window number 0 of App().m_i_last_selected_window.
struct Advanced_Window : Editing_Window {
    // Applies the hardware and super-user tables to the window's controls (while its loading flag is
    // set, so no change handler counts it as an edit).
    std::function<void()> Distribute_SuperUser_and_HwSettings;
    // Selects a row of the pedal page's model selector (0 Tarnwick, 1 Sorvendix), as a user's choice.
    std::function<void(int)> Select_Wah_Model;
};

Advanced_Window& Advanced_Settings();
Editing_Window& Easy_Setup();  // window number 1

// The hook of a window number (0 or 1); nullptr for any other value.
Editing_Window* For_Window(long long window);

// Ends the program's event loop; tests replace it to observe the end of a quit.
std::function<void(int exit_code)>& Exit();

}  // namespace App_Hooks

// Makes the window's close request run the quit confirmation (see above).
void Install_Close_Confirmation(QWidget* window);
// Asks every editing window to close, the visible ones first; when all have closed, the program ends
// with the exit code. A window that refuses stops the quit.
void Quit_Application(int exit_code = 0);

// Start-up before the event loop: the document types, the application object, the application's menu
// bar and its menu handlers.
void Start_Application();

// The text of the About box.
QString About_Box_Text();
