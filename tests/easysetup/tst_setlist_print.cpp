// "Print Set List ...": the selected setlist printed to PDF through the printing seam and read back.
#include "setlists_fixture.h"

#include "platform/Printing.h"
#include "Printout_Area.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace SetlistsFixture;

namespace {
// The printout's text lines, without empty lines; pages are separated by a form feed line.
QStringList Printed_Lines(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return {};
    QStringList lines;
    for (QString line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('\f'))) {
            lines << QStringLiteral("<page>");
            line.remove(0, 1);
        }
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    if (!lines.isEmpty() && lines.last() == QLatin1String("<page>"))
        lines.removeLast();
    return lines;
}
}  // namespace

class TestSetlistPrint : public QObject {
    Q_OBJECT
    class Window_Easy_Setup* w = nullptr;
    QTemporaryDir dir;

    // A song name of the longest kind, numbered.
    static QString Song_Name(int i)
    {
        return QString(14, QLatin1Char('W')) + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    }

    QString Print(const QString& name)
    {
        const QString pdf = dir.filePath(name);
        Platform::Seam::Queue_Print(pdf);
        w->_FilePrint_Action();
        return pdf;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }
    void init()
    {
        w = Fresh_Window();
        Platform::Seam::Enable_Printing(true);
        Platform::Seam::Clear_Printing();
    }
    void cleanupTestCase()
    {
        Platform::Seam::Enable_Printing(false);
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    void titleAndSongsInPlayOrder()
    {
        Add_Song(7, "Seven");
        Add_Song(3, "Three");
        Add_Song(5, "Five");
        Add_Setlist(1, "Other", {5});
        Add_Setlist(2, "Friday Night", {7, 255, 3, 99, 5});  // a gap and a deleted song
        App().Basic_Settings_Array[61] = 4;  // sorted by name: the row is not the array index
        Show(w, 0);
        w->TabPanel_EasySetup()->Set_Value(1);  // printing does not depend on the page shown
        QCOMPARE(w->Setlists()->Setlists_Listbox_Setlist()->Cell(0, 1), QStringLiteral("Friday Night"));

        Platform::Seam::Queue_Page_Setup(false);
        w->_FilePrint_Action();  // the first print asks for the page setup: cancelled, nothing printed
        QCOMPARE(Platform::Seam::Page_Setup_Dialogs_Shown(), 1);
        QCOMPARE(Platform::Seam::Print_Dialogs_Shown(), 0);

        const QString pdf = Print("first.pdf");
        QCOMPARE(Platform::Seam::Page_Setup_Dialogs_Shown(), 1);  // not asked again
        QCOMPARE(Printed_Lines(pdf), QStringList({"Setlist Friday Night:", "Seven", "Three", "Five"}));

        Platform::Seam::Queue_Print_Cancel();
        w->_FilePrint_Action();
        QCOMPARE(Platform::Seam::Print_Dialogs_Shown(), 2);
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }

    void aLongSetlistGoesOnToTheNextPage()
    {
        QList<int> ids;
        for (int i = 0; i < 99; ++i) {
            Add_Song(quint32(i), QStringLiteral("Song %1").arg(i, 2, 10, QLatin1Char('0')));
            ids << i;
        }
        Add_Setlist(1, "Long", ids);
        Show(w);
        Platform::Seam::Queue_Page_Setup(true);
        const QStringList lines = Printed_Lines(Print("long.pdf"));
        QCOMPARE(lines.count(QStringLiteral("<page>")), 2);
        QStringList songs = lines.mid(1);
        songs.removeAll(QStringLiteral("<page>"));
        QCOMPARE(songs.size(), 99);
        QCOMPARE(songs.first(), QStringLiteral("Song 00"));
        QCOMPARE(songs.last(), QStringLiteral("Song 98"));
    }

    // The start values place the page as a confirmed page setup of the same margins does: both
    // count from the printable area's corner, the title's baseline at the top value.
    void startValuesPlaceTheTitleAsAConfirmedPageSetup()
    {
        Add_Song(1, "One");
        Add_Setlist(1, "Set", {1});
        Show(w);
        int prints = 0;
        const QString wrong = Printout_Area::Title_Unlike_Confirmed(
            [&] { return Print(QStringLiteral("anchor%1.pdf").arg(++prints)); }, QStringLiteral("Setlist"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // A printer that does not take the page setup's paper prints nothing, and the user is told once.
    void aRefusedPaperPrintsNothing()
    {
        Add_Song(1, "One");
        Add_Setlist(1, "Set", {1});
        Show(w);
        Platform::Seam::Printer_Border(QMarginsF(), {QPageSize(QPageSize::A4)});  // the page setup's is Letter
        const QString pdf = Print("refused.pdf");
        QCOMPARE(Platform::Seam::Asked_Messages(),
                 QStringList{"The printer cannot print on the paper chosen in Page Setup."});
        QVERIFY(!QFile::exists(pdf));
    }

    // A job the printer rejects is told once, as the print command ends it.
    void aRejectedJobIsToldOnce()
    {
        Add_Song(1, "One");
        Add_Setlist(1, "Set", {1});
        Show(w);
        Platform::Seam::Queue_Page_Setup(true);
        Platform::Seam::Fail_Print_Jobs();
        Print("rejected.pdf");
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{"The printout could not be printed."});
    }

    // Whatever the paper, margins and printer border, the printout stays inside the margins in force
    // with every song name whole, the title shortened where it is wider, or it is refused for too
    // little room; the setlist's name and its songs' are as wide as they can be. Where the widest
    // song just fits the title does not, so that it must be shortened.
    void staysInsideTheMargins_data()
    {
        Printout_Area::Rows(Printout_Area::Prints);
        Printout_Area::Threshold_Rows(Printout_Area::Width({Song_Name(0)}, 12), 1);
    }
    void staysInsideTheMargins()
    {
        QFETCH(QPageLayout, paper);
        QFETCH(QMarginsF, border);
        QFETCH(int, outcome);
        QList<int> ids;
        for (int i = 0; i < 60; ++i) {
            Add_Song(quint32(i), Song_Name(i));
            ids << i;
        }
        const QString name(16, QLatin1Char('W'));
        Add_Setlist(1, name, ids);
        Show(w);
        Printout_Area::Confirm(paper, border);
        const QString pdf = Print(QStringLiteral("inside %1.pdf").arg(QString::fromLatin1(QTest::currentDataTag())));
        const QString wrong =
            Printout_Area::Wrong(outcome, pdf, paper, border, {QStringLiteral("Setlist ") + name + QLatin1Char(':')}, 12);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (outcome == Printout_Area::Prints) {
            int lines = 0;
            for (const auto& page : Platform::Seam::Drawn_Boxes())
                lines += page.size();
            QCOMPARE(lines, 61);  // the title and every song
        }
    }

    void nothingToPrint_data()
    {
        QTest::addColumn<bool>("noRow");
        QTest::addColumn<QString>("message");
        QTest::newRow("no setlist selected") << true << "No Setlist selected";
        QTest::newRow("row names no setlist") << false << "Error selecting Setlist";
    }
    void nothingToPrint()
    {
        QFETCH(bool, noRow);
        QFETCH(QString, message);
        Add_Setlist(1, "Set");
        Show(w);
        auto* list = w->Setlists()->Setlists_Listbox_Setlist();
        if (noRow)
            list->Set_List_Index(-1);
        else
            list->Set_Row_Tag(0, 42u);
        Print("none.pdf");
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{message});
        QCOMPARE(Platform::Seam::Print_Dialogs_Shown() + Platform::Seam::Page_Setup_Dialogs_Shown(), 0);
    }
};

QTEST_MAIN(TestSetlistPrint)
#include "tst_setlist_print.moc"
