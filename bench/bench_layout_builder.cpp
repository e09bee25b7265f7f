// Time to build a window-sized layout from layout records (the JSON parse included), against making
// the same widgets directly with Qt in the same run. Prints both, the ratio (goal: at most 2) and the
// time for a layout the size of the Advanced Settings window (about 1,700 controls; goal: under 150 ms).
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QIntValidator>
#include <QTabWidget>
#include <cstdio>

#include "platform/LayoutBuilder.h"

using namespace Platform;

namespace {

constexpr int Pages = 8;

// A tab panel with eight pages, each with a placard of rows of cells, labels and pop-ups.
QByteArray Layout_Json(int cells_per_page)
{
    QJsonArray controls;
    controls.append(QJsonObject{{"Kind", "tab_panel"}, {"Name", "Tabs"}, {"Left", 19}, {"Top", 14},
                                {"Width", 964}, {"Height", 515},
                                {"Tabs", QJsonArray{"1", "2", "3", "4", "5", "6", "7", "8"}}});
    int cells = 0;
    for (int page = 1; page <= Pages; ++page) {
        controls.append(QJsonObject{{"Kind", "placard"}, {"Name", "Block"}, {"Index", page}, {"Parent", "Tabs"},
                                    {"Page", page}, {"Left", 30}, {"Top", 60}, {"Width", 900}, {"Height", 400}});
        const QString parent = QStringLiteral("Block$%1").arg(page);
        for (int i = 0; i < cells_per_page; ++i) {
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
    return QJsonDocument(QJsonObject{{"controls", controls}}).toJson(QJsonDocument::Compact);
}

// Milliseconds (best of runs) to build the layout; count gets the controls made.
double Builder_Ms(const QByteArray& json, int runs, int* count)
{
    const Handler nothing = [](QWidget*, Event_Args&) { return false; };
    const Handler_Table table{{"Cell_TextChange", nothing}, {"Choice_Change", nothing}};
    double best = -1;
    for (int run = 0; run < runs; ++run) {
        QWidget window;
        Control_Registry registry;
        QElapsedTimer clock;
        clock.start();
        Layout_Builder builder(&window, &registry, Resolve_From(table));
        if (!builder.Build_From_Json(json)) {
            std::fprintf(stderr, "layout errors: %s\n", qPrintable(builder.Errors().join("; ")));
            std::exit(1);
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        best = best < 0 ? ms : qMin(best, ms);
        *count = registry.Count();
        QCoreApplication::sendPostedEvents();  // start every run with an empty event queue
    }
    return best;
}

// The same widgets as a Qt developer would write them by hand: the layout's font set once on the
// window and inherited, an integer validator per cell, items added in one call, a connection each.
double Direct_Ms(int cells_per_page, int runs)
{
    double best = -1;
    for (int run = 0; run < runs; ++run) {
        QWidget window;
        QList<QLineEdit*> cells;
        QList<QLabel*> captions;
        QList<QComboBox*> choices;
        QElapsedTimer clock;
        clock.start();
        QFont font = window.font();
        font.setPixelSize(12);
        window.setFont(font);
        const QStringList items{"Omni", "1", "2", "3", "4", "5", "6", "7", "8"};
        cells.reserve(Pages * cells_per_page);
        captions.reserve(Pages * cells_per_page);
        choices.reserve(Pages * cells_per_page);
        auto* tabs = new QTabWidget(&window);
        tabs->setGeometry(19, 14, 964, 515);
        for (int page = 1; page <= Pages; ++page) {
            auto* page_widget = new QWidget;
            tabs->addTab(page_widget, QString::number(page));
            auto* block = new QFrame(page_widget);
            block->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
            block->setGeometry(11, 46, 900, 400);
            for (int i = 0; i < cells_per_page; ++i) {
                const int row = i / 8, col = i % 8;
                auto* cell = new QLineEdit(block);
                cell->setGeometry(10 + col * 100, 10 + row * 30, 40, 22);
                cell->setValidator(new QIntValidator(0, 999, cell));
                QObject::connect(cell, &QLineEdit::textChanged, cell, [] {});
                cells << cell;
                auto* label = new QLabel(QStringLiteral("Value"), block);
                label->setGeometry(52 + col * 100, 10 + row * 30, 50, 20);
                captions << label;
                auto* choice = new QComboBox(block);
                choice->setGeometry(10 + col * 100, 170 + row * 30, 90, 20);
                choice->addItems(items);
                QObject::connect(choice, &QComboBox::currentIndexChanged, choice, [] {});
                choices << choice;
            }
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        best = best < 0 ? ms : qMin(best, ms);
        QCoreApplication::sendPostedEvents();
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = 5;

    int count = 0;
    const QByteArray json = Layout_Json(40);  // 8 x (1 + 3 x 40) + 1 = 969 controls
    // Both once untimed, so neither pays for the style, fonts and first widgets of its kind alone.
    Builder_Ms(json, 1, &count);
    Direct_Ms(40, 1);
    // Turn about, so a busy moment of the machine falls on both alike; the best of each counts.
    double built = -1, direct = -1;
    for (int run = 0; run < 2 * runs; ++run) {
        const double b = Builder_Ms(json, 1, &count);
        const double d = Direct_Ms(40, 1);
        built = built < 0 ? b : qMin(built, b);
        direct = direct < 0 ? d : qMin(direct, d);
    }
    std::printf("layout builder: %d controls in %.1f ms, plain Qt %.1f ms, ratio %.2f (goal <= 2.00), best of %d\n",
                count, built, direct, built / direct, 2 * runs);

    int large_count = 0;
    const double large = Builder_Ms(Layout_Json(70), runs, &large_count);  // 1,689 controls
    std::printf("layout builder: %d controls in %.1f ms (goal < 150 ms), best of %d\n", large_count, large, runs);
    return 0;
}
