// A list's columns are as wide as its layout says in whatever font the machine gives the windows:
// the header's own floor follows the font, and in a font with wide glyphs it is wider than the
// design's 34-pixel number columns.
#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QHeaderView>
#include <QTest>

#include "Text_Fonts.h"
#include "platform/LayoutBuilder.h"

using namespace Platform;

namespace {
// The lists' layouts give "34, 220" (devices, sounds, set lists) and "34, 180, 40" (songs).
const char* const kLists = R"({"controls":[
    {"Kind":"list_box","Name":"Two","Left":0,"Top":0,"Width":260,"Height":100,"TextSize":%1,
     "ColumnCount":2,"ColumnWidths":"34, 220","Headings":["No","Name"]},
    {"Kind":"list_box","Name":"Three","Left":0,"Top":110,"Width":260,"Height":100,"TextSize":%1,
     "ColumnCount":3,"ColumnWidths":"34, 180, 40","Headings":["No","Name","CC"]}]})";

// Noto Sans (a desktop's sans-serif) from the machine's font folder; the suites run with fontconfig
// limited to a fresh machine's fonts, which have no Noto, so it is added to this program alone.
bool Add_Noto_Sans()
{
    QDirIterator it(QStringLiteral("/usr/share/fonts"), {QStringLiteral("NotoSans-Regular.*tf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (QFontDatabase::addApplicationFont(it.next()) >= 0)
            return true;
    return false;
}
}  // namespace

class Tst_List_Column_Widths : public QObject {
    Q_OBJECT
private slots:
    void first_column_keeps_its_width_in_wide_fonts_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        // DejaVu Sans is on every machine; at 20 pixels its widest glyph widens the header's floor
        // past 34 as Noto Sans does at the lists' own size.
        QTest::newRow("DejaVu Sans, 20 px") << Text_Fonts::Ui_Family() << 20;
        QTest::newRow("Noto Sans, the lists' size") << QStringLiteral("Noto Sans") << 12;
    }

    void first_column_keeps_its_width_in_wide_fonts()
    {
        QFETCH(QString, family);
        QFETCH(int, size);
        if (family == QStringLiteral("Noto Sans") && !Add_Noto_Sans())
            QSKIP("Noto Sans is not installed (a fresh machine has none): fonts-noto-core brings it");
        const QFont before = QApplication::font();
        QApplication::setFont(QFont(family));
        struct Restore {
            QFont font;
            ~Restore() { QApplication::setFont(font); }
        } restore{before};

        QWidget window;
        Control_Registry controls;
        QVERIFY(Layout_Builder(&window, &controls, Resolve_From({}))
                    .Build_From_Json(QString::fromLatin1(kLists).arg(size).toUtf8()));
        auto* two = controls.Get<List_Box>("Two");
        auto* three = controls.Get<List_Box>("Three");
        REQUIRE_FONT(two->header()->font(), family);
        // The row shows the fault only where the header's own floor is wider than the column.
        QHeaderView plain(Qt::Horizontal);
        plain.setFont(two->header()->font());
        QVERIFY2(plain.minimumSectionSize() > 34, qPrintable(QString::number(plain.minimumSectionSize())));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(QList<int>({two->columnWidth(0), two->columnWidth(1)}), QList<int>({34, 220}));
        QCOMPARE(QList<int>({three->columnWidth(0), three->columnWidth(1), three->columnWidth(2)}),
                 QList<int>({34, 180, 40}));
    }
};

QTEST_MAIN(Tst_List_Column_Widths)
#include "tst_list_column_widths.moc"
