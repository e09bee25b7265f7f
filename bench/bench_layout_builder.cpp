// Time to build a window-sized layout (about 1000 controls) from layout records.
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "platform/LayoutBuilder.h"

using namespace Platform;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // A tab panel with eight pages, each with a placard of rows of cells, labels and pop-ups.
    QJsonArray controls;
    controls.append(QJsonObject{{"Kind", "tab_panel"}, {"Name", "Tabs"}, {"Left", 19}, {"Top", 14},
                                {"Width", 964}, {"Height", 515},
                                {"Tabs", QJsonArray{"1", "2", "3", "4", "5", "6", "7", "8"}}});
    int cells = 0;
    for (int page = 1; page <= 8; ++page) {
        controls.append(QJsonObject{{"Kind", "placard"}, {"Name", "Block"}, {"Index", page}, {"Parent", "Tabs"},
                                    {"Page", page}, {"Left", 30}, {"Top", 60}, {"Width", 900}, {"Height", 400}});
        const QString parent = QStringLiteral("Block$%1").arg(page);
        for (int i = 0; i < 40; ++i) {
            const int row = i / 8, col = i % 8;
            controls.append(QJsonObject{{"Kind", "text_field"}, {"Name", "Cell"}, {"Index", cells}, {"Parent", parent},
                                        {"Left", 40 + col * 100}, {"Top", 70 + row * 30}, {"Width", 40},
                                        {"Height", 22}, {"Mask", "###"}, {"Events", QJsonArray{"TextChange"}}});
            controls.append(QJsonObject{{"Kind", "label"}, {"Name", "Caption"}, {"Index", cells}, {"Parent", parent},
                                        {"Left", 82 + col * 100}, {"Top", 70 + row * 30}, {"Width", 50},
                                        {"Height", 20}, {"Text", "Value"}});
            controls.append(QJsonObject{{"Kind", "popup_menu"}, {"Name", "Choice"}, {"Index", cells},
                                        {"Parent", parent}, {"Left", 40 + col * 100}, {"Top", 230 + row * 30},
                                        {"Width", 90}, {"Height", 20},
                                        {"Items", QJsonArray{"Omni", "1", "2", "3", "4", "5", "6", "7", "8"}},
                                        {"Events", QJsonArray{"Change"}}});
            ++cells;
        }
    }
    const QByteArray json = QJsonDocument(QJsonObject{{"controls", controls}}).toJson(QJsonDocument::Compact);
    const Handler nothing = [](QWidget*, Event_Args&) { return false; };
    const Handler_Table table{{"Cell_TextChange", nothing}, {"Choice_Change", nothing}};

    const int runs = 5;
    qint64 best = -1;
    int count = 0;
    for (int run = 0; run < runs; ++run) {
        QWidget window;
        Control_Registry registry;
        QElapsedTimer clock;
        clock.start();
        Layout_Builder builder(&window, &registry, Resolve_From(table));
        if (!builder.Build_From_Json(json)) {
            std::fprintf(stderr, "layout errors: %s\n", qPrintable(builder.Errors().join("; ")));
            return 1;
        }
        const qint64 ms = clock.elapsed();
        best = best < 0 ? ms : qMin(best, ms);
        count = registry.Count();
    }
    std::printf("layout builder: %d controls in %lld ms (best of %d)\n", count, static_cast<long long>(best), runs);
    return 0;
}
