// A fresh application as the program starts it: no window or dialog left from an earlier test, the
// seams on and empty, both windows' hooks wired and the application object with its menu bars.
#pragma once

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "common_windows/Dialog_Window.h"
#include "easysetup/Window_Easy_Setup.h"
#include "platform/Dialogs.h"

inline void Fresh_Application()
{
    Platform::Seam::Enable(true);
    Platform::Seam::Clear();
    Dialog_Window::Clear_Drivers();
    Window_Main_Discard();
    Window_Easy_Setup_Discard();
    App_Discard_Instance();
    Connect_Windows();
    Start_Application();
}
