// Time to enter the Songs page with a full configuration: 255 songs and all 128 sounds in use, so
// the song list is rebuilt and sorted and the ten sound pop-ups are refilled with 128 entries each
// before the selected song is shown. Prints the best of several runs (goal: under 100 ms).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "easysetup/Window_Easy_Setup.h"
#include "platform/Dialogs.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Platform::Seam::Enable(true);
    Connect_Windows();
    Start_Application();
    auto& a = App();
    a.Songs_Array.clear();
    for (quint32 id = 0; id < 255; ++id) {
        auto song = std::make_shared<Song>();
        song->ID = id;
        song->Name = QStringLiteral("Song %1").arg(254 - id);  // name order differs from number order
        song->Song_Select_CC_No = byte(id < 120 ? id : 255);
        for (int k = 0; k < 10; ++k)
            song->Presets[k] = byte((id + k * 13) % 256);
        a.Songs_Array.append(song);
    }
    for (int n = 0; n < a.Presets_Array.size(); ++n) {
        a.Presets_Array[n]->Used = true;
        a.Presets_Array[n]->Name = QStringLiteral("Sound %1").arg(n);
    }
    auto* window = Window_Easy_Setup();
    auto* tabs = window->TabPanel_EasySetup();
    const int runs = 10;
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        tabs->Set_Value(0);
        QCoreApplication::processEvents();
        window->Songs()->Songs_Listbox_SongList()->Set_List_Index(run * 20);
        a.Basic_Settings_Array[61] = (run % 2) ? 2 : 0;  // by name every other run
        QElapsedTimer timer;
        timer.start();
        tabs->Set_Value(2);
        const double ms = timer.nsecsElapsed() / 1e6;
        best = qMin(best, ms);
        QCoreApplication::processEvents();
    }
    std::printf("entering the Songs page: 255 songs, 128 sounds in 10 pop-ups: %.1f ms (goal < 100 ms), best of %d\n",
                best, runs);
    std::fflush(stdout);
    // The windows and the application object go before the QApplication they live in.
    Window_Easy_Setup_Discard();
    Window_Main_Discard();
    App_Discard_Instance();
    return 0;
}
