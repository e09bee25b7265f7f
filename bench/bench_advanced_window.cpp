// Time to build the Advanced Settings window and refresh it once from the model, with the layouts of
// the pages built so far (and, for comparison, with every page control the frame reaches by name);
// and the time a key with Ctrl or Alt that no menu owns takes in one of its name fields and in a
// modal dialog's field (every such key passes the menu key check), and Ctrl+A in the name field.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

#include "advanced/Loops_Page.h"
#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "model/SyncHooks.h"
#include "common_windows/Dialog_Window.h"
#include "dialogs/Dialog_Openers.h"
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

// Apart, so that a profiler can count the presses alone, each field's on its own: with the argument
// `keys`, valgrind --tool=callgrind --toggle-collect='*Press_Keys_In_*', then
// callgrind_annotate --inclusive=yes (400 presses each).
void Press_Keys(QWidget* field, int presses, const QList<QKeyCombination>& keys)
{
    for (int i = 0; i < presses; ++i) {
        const QKeyCombination k = keys[i % keys.size()];
        QTest::keyClick(field, k.key(), k.keyboardModifiers());
    }
}

// Editing keys of the toolkit that no menu uses, and one that nothing takes.
const QList<QKeyCombination> Unowned_Keys{Qt::CTRL | Qt::Key_E, Qt::CTRL | Qt::Key_K, Qt::ALT | Qt::Key_J, Qt::CTRL | Qt::Key_Right};

Q_NEVER_INLINE void Press_Keys_In_Main_Window_Field(QWidget* field, int presses) { Press_Keys(field, presses, Unowned_Keys); }
Q_NEVER_INLINE void Press_Keys_In_Modal_Dialog_Field(QWidget* field, int presses) { Press_Keys(field, presses, Unowned_Keys); }
// Ctrl+A, an editing command of the field's that the check asks the toolkit about.
Q_NEVER_INLINE void Press_Keys_In_Main_Window_Field_Select_All(QWidget* field, int presses)
{
    Press_Keys(field, presses, {Qt::CTRL | Qt::Key_A});
}

// The best of the runs, in microseconds a press.
double Time_Presses(void (*press)(QWidget*, int), QWidget* field, int presses, int runs)
{
    field->setFocus();
    qint64 best = -1;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        press(field, presses);
        const qint64 took = clock.nsecsElapsed();
        if (best < 0 || took < best)
            best = took;
    }
    return double(best) / 1000.0 / presses;
}

// A main window's field (every key passes the menu key check against the window's menus) and a
// modal dialog's field over it (where the check reads the main windows' menus as well).
void Measure_Key_Presses(int presses, int runs)
{
    Window_Main_Class* w = Window_Main();
    w->show();
    QWidget* field = w->Loops()->R_Text_Preset_Name(0);
    const double main_field = Time_Presses(Press_Keys_In_Main_Window_Field, field, presses, runs);
    const double select_all = Time_Presses(Press_Keys_In_Main_Window_Field_Select_All, field, presses, runs);
    double dialog_field = -1;
    Dialog_Window::Queue_Driver([&](Dialog_Window* d) {
        if (auto* name = d->findChild<QWidget*>(QStringLiteral("Str_Input_Preset_Name")))
            dialog_field = Time_Presses(Press_Keys_In_Modal_Dialog_Field, name, presses, runs);
        d->Close();
    });
    (void)Dialogs::Ask_Pedal_Preset_Store(QStringLiteral("3"), QStringLiteral("Lead"), true, w);
    Dialog_Window::Clear_Drivers();
    std::printf("Ctrl or Alt keys no menu owns, %d presses, best of %d:\n", presses, runs);
    std::printf("  in a name field of the window: %8.2f us a press\n", main_field);
    std::printf("  Ctrl+A there: %8.2f us a press\n", select_all);
    if (dialog_field < 0)
        std::printf("  in the pedal preset store dialog's name field: the dialog did not open\n");
    else
        std::printf("  in the pedal preset store dialog's name field (modal): %8.2f us a press\n", dialog_field);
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

    // "keys": the key presses alone (for a profiler), fewer of them.
    const bool keys_only = argc > 1 && qstrcmp(argv[1], "keys") == 0;
    const int runs = keys_only ? 1 : 5;
    if (keys_only) {
        Measure_Key_Presses(400, runs);
        return 0;
    }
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
    Measure_Key_Presses(2000, runs);
    return 0;
}
