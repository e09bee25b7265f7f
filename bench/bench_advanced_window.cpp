// Time to build the Advanced Settings window and refresh it once from the model, with the layouts of
// the pages built so far (and, for comparison, with every page control the frame reaches by name);
// and the time a key with Ctrl or Alt that no menu owns takes in one of its name fields (every such
// key passes the menu key check).
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

#include "advanced/Loops_Page.h"
#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "model/SyncHooks.h"
#include "platform/Dialogs.h"

namespace {

struct Figures {
    qint64 build_best = -1;
    qint64 refresh_best = -1;
    int controls = 0;
};

Figures Measure(const QStringList& layouts, int runs)
{
    Figures f;
    for (int run = 0; run < runs; ++run) {
        Window_Main_Discard();
        Window_Main_Class::Use_Layout_Files(layouts);
        QElapsedTimer clock;
        clock.start();
        Window_Main_Class* w = Window_Main();
        const qint64 build = clock.nsecsElapsed() / 1000;
        App().m_i_last_selected_window = 0;
        clock.restart();
        App().Distribute_Settings();
        const qint64 refresh = clock.nsecsElapsed() / 1000;
        f.controls = w->Controls().Count();
        if (!w->Layout_Errors().isEmpty())
            std::fprintf(stderr, "layout errors: %s\n", qPrintable(w->Layout_Errors().join("; ")));
        if (f.build_best < 0 || build < f.build_best)
            f.build_best = build;
        if (f.refresh_best < 0 || refresh < f.refresh_best)
            f.refresh_best = refresh;
    }
    Window_Main_Discard();
    return f;
}

// Apart, so that a profiler can count this loop alone (callgrind --toggle-collect='*Press_Keys*').
Q_NEVER_INLINE void Press_Keys(QWidget* field, int presses)
{
    // Editing keys of the toolkit that no menu uses, and one that nothing takes.
    const QList<QKeyCombination> keys{Qt::CTRL | Qt::Key_E, Qt::CTRL | Qt::Key_K, Qt::ALT | Qt::Key_J, Qt::CTRL | Qt::Key_Right};
    for (int i = 0; i < presses; ++i) {
        const QKeyCombination k = keys[i % keys.size()];
        QTest::keyClick(field, k.key(), k.keyboardModifiers());
    }
}

void Measure_Key_Presses(int runs)
{
    Window_Main_Class* w = Window_Main();
    QWidget* field = w->Loops()->R_Text_Preset_Name(0);
    w->show();
    field->setFocus();
    const int presses = 2000;
    qint64 best = -1;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        Press_Keys(field, presses);
        const qint64 took = clock.nsecsElapsed();
        if (best < 0 || took < best)
            best = took;
    }
    std::printf("Ctrl or Alt keys no menu owns, in a name field: %d presses, best of %d %8.2f us a press\n", presses, runs,
                double(best) / 1000.0 / presses);
    w->hide();
    Window_Main_Discard();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    Platform::Seam::Enable();
    Connect_Windows();
    Start_Application();

    const int runs = 5;
    const Figures real = Measure({}, runs);
    std::printf("Advanced Settings window, layouts built so far: %d controls\n", real.controls);
    std::printf("  build: best of %d %8lld us\n", runs, static_cast<long long>(real.build_best));
    std::printf("  App.Distribute_Settings: %8lld us\n", static_cast<long long>(real.refresh_best));

#ifdef TEST_DATA_DIR
    const QStringList fixture{QStringLiteral(":/layouts/advanced_frame.json"),
                              QStringLiteral(TEST_DATA_DIR "/layouts/advanced_pages_fixture.json"),
                              QStringLiteral(":/layouts/advanced_scrollbars.json")};
    const Figures pages = Measure(fixture, runs);
    std::printf("With every control the frame fills (test fixture): %d controls\n", pages.controls);
    std::printf("  build: best of %d %8lld us\n", runs, static_cast<long long>(pages.build_best));
    std::printf("  App.Distribute_Settings: %8lld us\n", static_cast<long long>(pages.refresh_best));
#endif
    Window_Main_Class::Use_Layout_Files({});
    Measure_Key_Presses(runs);
    return 0;
}
