// A fresh application as the program starts it: no window or dialog left from an earlier test, the
// seams on and empty, both windows' hooks wired and the application object with its menu bars.
#pragma once

#include "Menu_Clicks.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "common_windows/Dialog_Window.h"
#include "easysetup/Window_Easy_Setup.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"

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

// The program as a user starts it with no unit: no port to search, "Work offline" answered, the
// Easy Setup window shown; the file dialogs answer through their seams.
inline void Fresh_Offline_Start()
{
    qputenv("ZUBRAK_PORTS", "");
    Fresh_Application();
    Platform::Seam::Enable_Files();
    Platform::Seam::Clear_Files();
    Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // "Work offline"
    App().Event_Open();
    Platform::Seam::Clear();
}

// Window > Advanced Settings chosen with the mouse in the Easy Setup window: the Advanced Settings
// window shown, or nullptr when it did not show.
inline Window_Main_Class* Choose_Advanced_Settings()
{
    class Window_Easy_Setup* easy = Window_Easy_Setup();
    if (!Choose_With_Mouse(easy, easy->WindowMenu(), easy->WindowAdvancedSettings()))
        return nullptr;
    Window_Main_Class* w = Window_Main();
    return QTest::qWaitFor([w] { return w->isVisible(); }) && QTest::qWaitForWindowExposed(w) ? w : nullptr;
}

// The offline start, then Window > Advanced Settings chosen with the mouse.
inline Window_Main_Class* Fresh_Offline_Start_In_Advanced()
{
    Fresh_Offline_Start();
    return Choose_Advanced_Settings();
}
