// A fresh application as the start-up leaves it before the open event: the document types, the
// application object, the main bar and the application's handlers, the Advanced Settings window shell
// and a stand-in for the Easy Setup window (a main window with its bar and the quit confirmation).
// Dialogs and file dialogs are answered through the platform seams; the end of a quit is recorded.
#pragma once

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"

#include <QMainWindow>
#include <QPointer>

struct Core_Fixture {
    QPointer<QMainWindow> easy;
    int exits = 0;
    int easy_saves = 0;
    int easy_writes = 0;
    // What the stand-in's save and write steps do to the outcome flags.
    bool save_cancels = false;
    bool write_succeeds = true;

    void Set_Up()
    {
        Platform::Seam::Enable();
        Platform::Seam::Clear();
        Platform::Seam::Enable_Files();
        Platform::Seam::Clear_Files();
        Window_Main_Discard();
        delete easy.data();
        App_Discard_Instance();
        Connect_Windows();
        Start_Application();
        App_Hooks::Exit() = [this](int) { ++exits; };
        App_Hooks::Easy_Setup().Window = [this]() -> QWidget* {
            if (!easy) {
                easy = new QMainWindow;
                MenuBar_Easy_Setup()->Install(easy.data());
                Install_Close_Confirmation(easy);
            }
            return easy;
        };
        App_Hooks::Easy_Setup().Store_Values_and_Write_to_File = [this] {
            ++easy_saves;
            App().CancelQuit_Flag = save_cancels;
        };
        App_Hooks::Easy_Setup().Store_Values_and_Write_to_Zubrak = [this] {
            ++easy_writes;
            if (write_succeeds)
                App().Set_Item_Flag(App().m_i_last_selected_window, QStringLiteral("FileUpdateZubrak"), false);
        };
    }

    void Tear_Down()
    {
        Window_Main_Discard();
        delete easy.data();
        App_Hooks::Easy_Setup() = App_Hooks::Editing_Window();
    }

    // Both windows exist, the Easy Setup window is shown and selected last, as after the start-up.
    void As_Started()
    {
        Window_Main();
        App_Hooks::Easy_Setup().Window()->show();
        App().m_i_last_selected_window = 1;
    }
};
