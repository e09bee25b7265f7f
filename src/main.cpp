#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "app/MenuBar.h"
#include "app/Menus.h"

#if __has_include("easysetup/Window_Easy_Setup.h")
#include "easysetup/Window_Easy_Setup.h"
#define KELMIRAN_HAS_EASY_SETUP 1
#endif

#include <QApplication>
#include <QDialog>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmiran Razavu Vizuzad"));
    Connect_Windows();
    Start_Application();
    // The default window; the open event reaches it through the same accessor.
#ifdef KELMIRAN_HAS_EASY_SETUP
    Window_Easy_Setup();
#endif
    if (App_Hooks::Easy_Setup().Window)
        App_Hooks::Easy_Setup().Window();
    QTimer::singleShot(0, [] { App().Event_Open(); });
    // For unattended runs: choose Quit after the given number of milliseconds.
    bool timed = false;
    const int quit_after = qEnvironmentVariableIntValue("KELMIRAN_QUIT_AFTER_MS", &timed);
    if (timed && quit_after >= 0)
        // Quitting is refused while a modal window is up (the start-up's "cannot find" question):
        // answer it as Escape would, then quit.
        QTimer::singleShot(quit_after, [] {
            auto* retry = new QTimer(qApp);
            QObject::connect(retry, &QTimer::timeout, [] {
                if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    modal->reject();
                    return;
                }
                App()._FileQuit_Action();
            });
            retry->start(50);
            App()._FileQuit_Action();
        });
    const int code = qapp.exec();
    // The windows and the application object go before the toolkit does. The windows hold font
    // engines, and an engine keeps fontconfig's matches of the fallback fonts it tried (for a
    // character in no font: control characters in names read from a display) until it is deleted;
    // left to the end, they read as leaked to the sanitizer, as fontconfig points into a match by
    // offsets.
    Window_Main_Discard();
#ifdef KELMIRAN_HAS_EASY_SETUP
    Window_Easy_Setup_Discard();
#endif
    App_Discard_Instance();
    return code;
}
