// Time to build the Advanced Settings window's MIDI Mapping page (about 460 controls) from its layout
// records onto a bare tab panel, with its handlers bound. Goal: well under 150 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "advanced/Midi_Mapping_Page.h"
#include "platform/LayoutBuilder.h"

using namespace Platform;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Supplies only the tab panel, with the third tab as the page's place, so nearly all the
    // controls counted are the page's own.
    const QByteArray frame = R"({"controls": [{"Kind": "tab_panel", "Name": "TabPanel_Main", "Left": 19, "Top": 14,
        "Width": 964, "Height": 515, "Tabs": ["1", "2", "MIDI Mapping", "4", "5", "6", "7", ""]}]})";

    const int runs = 7;
    // best and load_best use -1 for "no run yet", while worst can start at 0 because it only
    // grows.
    qint64 best = -1, worst = 0, load_best = -1;
    int count = 0;
    for (int run = 0; run < runs; ++run) {
        QWidget window;
        Control_Registry registry;
        bool loading = false;
        // The page is given the registry and the loading flag, so both are declared before it and
        // outlive it in each run.
        Midi_Mapping_Page page(registry, loading);
        QElapsedTimer clock;
        clock.start();
        // Reading the records alone, to tell parsing from widget creation.
        for (const QString& file : Midi_Mapping_Page::Layout_Files()) {
            // The records are thrown away after each file; this pass serves only the timing.
            QList<QJsonObject> records;
            QStringList errors;
            Load_Layout(file, &records, &errors);
        }
        // restart() returns the time so far and sets the clock back to zero, so the build figure
        // leaves this pass out. The builder then reads the same files itself, so the build figure
        // still contains one reading of its own. Both are whole milliseconds: a 0.8 ms load shows
        // as 0.
        const qint64 load = clock.restart();
        Layout_Builder builder(&window, &registry, Resolve_From(page.Handlers()));
        builder.Build_From_Json(frame, QStringLiteral("frame"));
        for (const QString& file : Midi_Mapping_Page::Layout_Files())
            builder.Build_From_Resource(file);
        const qint64 ms = clock.elapsed();
        // Checked after the time is taken. An incomplete page would build faster and give a false
        // best, so any error ends the program.
        if (!builder.Errors().isEmpty()) {
            std::fprintf(stderr, "layout errors: %s\n", qPrintable(builder.Errors().join("; ")));
            return 1;
        }
        best = best < 0 ? ms : qMin(best, ms);
        load_best = load_best < 0 ? load : qMin(load_best, load);
        worst = qMax(worst, ms);
        count = registry.Count();
    }
    std::printf("MIDI Mapping page: %d controls built in %lld ms (best of %d, worst %lld ms); "
                "reading its records alone %lld ms\n",
                count, static_cast<long long>(best), runs, static_cast<long long>(worst),
                static_cast<long long>(load_best));
    return 0;
}
