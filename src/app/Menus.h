// The program's four menu bars, each built on its first request from its item table and kept until
// the program ends. The main bar is both the Advanced Settings window's bar and the application's
// default bar; the dialog bars are shared by every dialog that installs them.
#pragma once

class MenuBar;

MenuBar* MenuBar_Main();        // Advanced Settings window; App().Menu_Bar_Main
MenuBar* MenuBar_Easy_Setup();  // Easy Setup window; App().Menu_Bar_Easy_Setup
MenuBar* MenuBar_Empty();       // most dialogs: the four menu titles, no items; App().Menu_Bar_Dialog
MenuBar* MenuBarCopyPaste();    // the curve input dialog: File, and Edit with the editing commands
