// The patch list: each cell's printed form, and the printout itself read back from a PDF.
#include "Pdf_Info.h"
#include "Printout_Area.h"
#include "Text_Fonts.h"
#include "advanced/Patch_List.h"
#include "advanced/Window_Main.h"
#include "app/Records.h"
#include "easysetup/Window_Easy_Setup.h"
#include "platform/Printing.h"
#include "tst_advanced_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace AdvancedFixture;

namespace {

QStringList Pdf_Pages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The first row of the list (the words on the line of a preset number, left to right) that a reader
// of the file does not read as `words`, each value a word of its own; empty when every row does.
QString Row_Read_Otherwise(const QString& pdf, const QStringList& words)
{
    const QList<QList<Pdf_Word>> pages = Pdf_Words(pdf);
    int rows = 0;
    for (const QList<Pdf_Word>& page : pages)
        for (const Pdf_Word& number : page) {
            if (!QRegularExpression(QStringLiteral("^<\\d{3}>$")).match(number.text).hasMatch())
                continue;
            QList<Pdf_Word> line;
            for (const Pdf_Word& w : page)
                if (qAbs(w.box.center().y() - number.box.center().y()) < number.box.height() / 2)
                    line << w;
            std::sort(line.begin(), line.end(), [](const Pdf_Word& a, const Pdf_Word& b) { return a.box.left() < b.box.left(); });
            QStringList read;
            for (const Pdf_Word& w : std::as_const(line))
                read << w.text;
            QStringList expected = words;
            expected.replaceInStrings(QStringLiteral("<n>"), number.text);
            if (read != expected)
                return QStringLiteral("read \"%1\"").arg(read.join(QLatin1Char(' ')));
            ++rows;
        }
    return rows == 128 ? QString() : QStringLiteral("%1 rows read").arg(rows);
}

}  // namespace

class TestPatchList : public QObject {
    Q_OBJECT

    Window_Main_Class* w = nullptr;
    QTemporaryDir dir;

    // A page setup already made, on paper large enough for the default margins.
    void Use_Page_Setup()
    {
        auto* setup = new Platform::Page_Setup(&App());
        setup->Set_Layout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        App().Printer_PageSetup = setup;
    }

    QStringList Print()
    {
        const QString pdf = dir.filePath(QStringLiteral("patch%1.pdf").arg(++m_prints));
        Platform::Seam::Queue_Print(pdf);
        w->Print_Patch_List();
        m_last_pdf = pdf;
        return QFile::exists(pdf) ? Pdf_Pages(pdf) : QStringList();
    }
    int m_prints = 0;
    QString m_last_pdf;

    // The texts of the page header, which may be shortened to their columns.
    static QStringList Heads()
    {
        const KelmiranApp& app = App();
        QStringList heads = {QStringLiteral("Patch List \"") + app.File_Name + QLatin1Char('"'),
                             QStringLiteral("Preset Name:")};
        for (int s = 0; s < 8; ++s)
            heads << app.Slot_Names_Array.value(s) << Patch_List::Function_Word(app.PC_Settings_Array[s]);
        return heads;
    }

private slots:
    void init()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        w = Fresh_Window(false);
        Platform::Seam::Enable_Printing();
        Platform::Seam::Clear_Printing();
        KelmiranApp& app = App();
        app.File_Name = QStringLiteral("Untitled");
        for (int s = 0; s < 8; ++s)
            app.Slot_Names_Array[s] = QStringLiteral("Unit %1").arg(s + 1);
        app.PC_Settings_Array = {};
        app.PC_Settings_Array[0] = 1;
        app.PC_Settings_Array[1] = 0x82;
        app.PC_Settings_Array[2] = 3;
        app.PC_Settings_Array[3] = 4;
        app.PC_Settings_Array[4] = 5;
        app.PC_Settings_Array[5] = 6;
        for (int p = 0; p < 128; ++p) {
            Preset& x = *app.Presets_Array[p];
            x.Name = p == 5 ? QStringLiteral("Crunch") : QString();
            x.PC_Numbers_Array.fill(255);
            x.CC_Numbers_Array.fill(255);
            x.BPM_Numbers_Array.fill(255);
        }
    }
    void cleanup()
    {
        Platform::Seam::Enable_Printing(false);
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        Window_Main_Class::Use_Layout_Files({});
    }

    void cellForms_data()
    {
        QTest::addColumn<int>("settings");
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("controller");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("bpm");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<QString>("printed");
        QTest::newRow("program 0") << 1 << 0 << 255 << 0 << 255 << 100 << 0 << "000";
        QTest::newRow("program 0 from 1") << 0x81 << 0 << 255 << 0 << 255 << 100 << 0 << "001";
        QTest::newRow("program 127 from 1") << 0x81 << 127 << 255 << 0 << 255 << 100 << 0 << "128";
        QTest::newRow("program 99 from 1") << 0x81 << 99 << 255 << 0 << 255 << 100 << 0 << "100";
        QTest::newRow("bank beside") << 0x82 << 12 << 255 << 0 << 255 << 100 << 0 << "013-000";
        QTest::newRow("tuner") << 0x82 << 254 << 255 << 5 << 255 << 100 << 0 << "Tuner";
        QTest::newRow("no program, bank stored") << 2 << 255 << 255 << 5 << 255 << 100 << 0 << "";
        QTest::newRow("control change") << 3 << 255 << 7 << 100 << 255 << 100 << 0 << "007-100";
        QTest::newRow("controller 119") << 3 << 255 << 119 << 127 << 255 << 100 << 0 << "119-127";
        QTest::newRow("controller 200") << 3 << 255 << 200 << 1 << 255 << 100 << 0 << "";
        QTest::newRow("no controller") << 3 << 255 << 255 << 1 << 255 << 100 << 0 << "";
        QTest::newRow("convert unscaled") << 4 << 255 << 7 << 0 << 255 << 100 << 0 << "007";
        QTest::newRow("convert 99%") << 4 << 255 << 7 << 0 << 255 << 99 << 0 << "007 x";
        QTest::newRow("convert inverted") << 4 << 255 << 7 << 0 << 255 << 100 << 128 << "007 x";
        QTest::newRow("convert 200%") << 4 << 255 << 127 << 0 << 255 << 200 << 0 << "127";
        QTest::newRow("convert 128") << 4 << 255 << 128 << 0 << 255 << 50 << 0 << "";
        QTest::newRow("tempo 20") << 5 << 255 << 255 << 0 << 0 << 100 << 0 << "020";
        QTest::newRow("tempo 99") << 5 << 255 << 255 << 0 << 79 << 100 << 0 << "099";
        QTest::newRow("tempo 274") << 5 << 255 << 255 << 0 << 254 << 100 << 0 << "274";
        QTest::newRow("no tempo") << 5 << 255 << 255 << 0 << 255 << 100 << 0 << "";
        QTest::newRow("disabled") << 0 << 5 << 5 << 5 << 5 << 100 << 0 << "";
        QTest::newRow("code 7") << 7 << 5 << 5 << 5 << 5 << 100 << 0 << "";
    }
    void cellForms()
    {
        QFETCH(int, settings);
        QFETCH(int, program);
        QFETCH(int, controller);
        QFETCH(int, value);
        QFETCH(int, bpm);
        QFETCH(int, percent);
        QFETCH(int, lowest);
        QFETCH(QString, printed);
        Preset p;
        const int s = 6;
        p.PC_Numbers_Array[s] = quint8(program);
        p.CC_Numbers_Array[s] = quint8(controller);
        p.CC_Values_Array[s] = quint8(value);
        p.BPM_Numbers_Array[s] = quint8(bpm);
        p.CC_Scale_Percent_Array[s] = quint8(percent);
        p.CC_Scale_Lowest_Val_Array[s] = quint8(lowest);
        QCOMPARE(Patch_List::Cell(p, s, quint8(settings)), printed);
    }

    void headsAndRowsAtDefaultMargins()
    {
        Use_Page_Setup();
        KelmiranApp& app = App();
        app.Presets_Array[5]->PC_Numbers_Array[0] = 41;
        app.Presets_Array[5]->PC_Numbers_Array[1] = 2;
        app.Presets_Array[5]->CC_Values_Array[1] = 3;
        app.Presets_Array[5]->CC_Numbers_Array[2] = 7;
        app.Presets_Array[5]->CC_Values_Array[2] = 100;
        app.Presets_Array[5]->BPM_Numbers_Array[4] = 100;
        const QStringList pages = Print();
        QCOMPARE(Platform::Seam::Page_Setup_Dialogs_Shown(), 0);
        // The heads fill their columns in the printouts' font; in a wider one they would be cut.
        REQUIRE_PDF_FONT(m_last_pdf, Text_Fonts::Print_Family());
        QCOMPARE(pages.size(), 3);  // 44 + 44 + 40 rows, nothing after the last
        for (const QString& page : pages) {
            QVERIFY(page.contains(QStringLiteral("Patch List \"Untitled\"")));
            QVERIFY(page.contains(QStringLiteral("Preset Name:")));
            QVERIFY(page.contains(QStringLiteral("Unit 8")));
            for (const char* word : {"Program", "Control", "Convert", "Tempo", "Disabled"})
                QVERIFY2(page.contains(QLatin1String(word)), word);
        }
        const int rows[3][2] = {{0, 43}, {44, 87}, {88, 127}};
        for (int k = 0; k < 3; ++k) {
            QVERIFY(pages[k].contains(Patch_List::Number(rows[k][0], 0)));
            QVERIFY(pages[k].contains(Patch_List::Number(rows[k][1], 0)));
            if (k < 2)
                QVERIFY(!pages[k].contains(Patch_List::Number(rows[k][1] + 1, 0)));
        }
        // One row holds the name, the number and each slot's form, in column order.
        QString row;
        for (const QString& line : pages[0].split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("<005>")))
                row = line.simplified();
        QCOMPARE(row, QStringLiteral("Crunch <005> 041 003-003 007-100 120"));
    }

    void otherMarginsAndNumberingFromOne()
    {
        Use_Page_Setup();
        KelmiranApp& app = App();
        app.Printer_Page_Height = 590;  // 32 rows a page: the last row fills the fourth page
        app.Basic_Settings_Array[0] |= 64;
        const QStringList pages = Print();
        QCOMPARE(pages.size(), 4);
        QVERIFY(pages[0].contains(QStringLiteral("<001>")));
        QVERIFY(!pages[0].contains(QStringLiteral("<000>")));
        QVERIFY(pages[0].contains(QStringLiteral("<032>")));
        QVERIFY(pages[1].contains(QStringLiteral("<033>")));
        QVERIFY(pages[3].contains(QStringLiteral("<128>")));
        QVERIFY(pages[3].contains(QStringLiteral("Preset Name:")));

        // A page too short for one row still holds one.
        app.Printer_Page_Height = 60;
        app.Basic_Settings_Array[0] &= ~64;
        const QStringList tiny = Print();
        QCOMPARE(tiny.size(), 128);
        QVERIFY(tiny[127].contains(QStringLiteral("<127>")));
    }

    void cancelledDialogsPrintNothing()
    {
        // No page setup yet: its dialog comes first, and cancelling it ends the print.
        App().Printer_PageSetup = nullptr;
        Platform::Seam::Queue_Page_Setup(false);
        const QString pdf = dir.filePath(QStringLiteral("none.pdf"));
        Platform::Seam::Queue_Print(pdf);
        w->Print_Patch_List();
        QCOMPARE(Platform::Seam::Page_Setup_Dialogs_Shown(), 1);
        QCOMPARE(Platform::Seam::Print_Dialogs_Shown(), 0);
        QVERIFY(!QFile::exists(pdf));
        // The setup now exists: the next print goes straight to the print dialog, which is cancelled.
        Platform::Seam::Clear_Printing();
        Platform::Seam::Queue_Print_Cancel();
        w->Print_Patch_List();
        QCOMPARE(Platform::Seam::Page_Setup_Dialogs_Shown(), 0);
        QCOMPARE(Platform::Seam::Print_Dialogs_Shown(), 1);
    }

    // The start values place the page as a confirmed page setup of the same margins does: both
    // count from the printable area's corner, the title's baseline at the top value.
    void startValuesPlaceTheTitleAsAConfirmedPageSetup()
    {
        const QString wrong = Printout_Area::Title_Unlike_Confirmed(
            [&] {
                Print();
                return m_last_pdf;
            },
            QStringLiteral("Patch"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Every sheet is the paper that Page Setup chose, turned as it chose.
    void printsOnThePaperOfPageSetup_data()
    {
        QTest::addColumn<QPageLayout>("paper");
        QTest::newRow("A4 landscape") << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                                     QMarginsF(18, 18, 18, 18), QPageLayout::Point);
        QTest::newRow("custom 612 x 590") << QPageLayout(QPageSize(QSizeF(612, 590), QPageSize::Point),
                                                         QPageLayout::Portrait, QMarginsF(18, 18, 18, 40),
                                                         QPageLayout::Point);
    }
    void printsOnThePaperOfPageSetup()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        QFETCH(QPageLayout, paper);
        Platform::Seam::Queue_Page_Setup(true, paper);
        App().Print_PageSetup_Dialog();
        QCOMPARE(App().Printer_Page_Height, qint64(paper.paintRect(QPageLayout::Point).height()));
        const QStringList pages = Print();
        QVERIFY(pages.size() > 1);
        const QList<QSizeF> sheets = Pdf_Page_Sizes(m_last_pdf);
        QCOMPARE(sheets.size(), pages.size());
        for (const QSizeF& sheet : sheets)
            QCOMPARE(sheet, paper.fullRect(QPageLayout::Point).size());
    }


    // Whatever the paper, margins and printer border, the printout stays inside the margins in force,
    // every text keeps a space clear of the next column's and only heads are shortened, so that a
    // reader of the file reads each value as a word of its own, or it is refused for too little
    // room; every value is as wide as it can be (every cell a program with its value), the names as
    // wide as the narrowest columns that print hold.
    void staysInsideTheMargins_data()
    {
        Printout_Area::Rows(Printout_Area::Refused_By_Page_Setup);
        Printout_Area::Threshold_Rows(Printout_Area::Width({QStringLiteral("128-128")}, 10) + Printout_Area::Gap(10), 11);
    }
    void staysInsideTheMargins()
    {
        QFETCH(QPageLayout, paper);
        QFETCH(QMarginsF, border);
        QFETCH(int, outcome);
        KelmiranApp& app = App();
        app.File_Name = QString(40, QLatin1Char('W'));
        app.Basic_Settings_Array[0] |= 64;
        for (int s = 0; s < 8; ++s) {
            app.Slot_Names_Array[s] = QString(16, QLatin1Char('W'));
            app.PC_Settings_Array[s] = 0x82;  // program and value, numbered from 1
        }
        for (int p = 0; p < 128; ++p) {
            Preset& x = *app.Presets_Array[p];
            x.Name = QString(7, QLatin1Char('W'));
            x.PC_Numbers_Array.fill(127);
            x.CC_Values_Array.fill(127);
        }
        Printout_Area::Confirm(paper, border);
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("inside.pdf"));
        Platform::Seam::Queue_Print(pdf);
        w->Print_Patch_List();
        QString wrong = Printout_Area::Wrong(outcome, pdf, paper, border, Heads(), 10);
        if (wrong.isEmpty() && outcome == Printout_Area::Prints)
            wrong = Row_Read_Otherwise(pdf, QStringList{QString(7, QLatin1Char('W')), QStringLiteral("<n>")} +
                                                QStringList(8, QStringLiteral("128-127")));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // A name wider than its two columns at the list's size is drawn smaller, whole and a space clear
    // of the number; only where not even the least size fits is the printout refused. The start
    // values hold the widest name: sixteen W's, as the name entry takes them. Everything after such a
    // name prints at the list's size again: the numbers, the other names and the heads of the
    // pages after.
    void longNamesPrintWholeAtASmallerSize_data()
    {
        Printout_Area::Columns();
        QTest::newRow("no page setup yet") << QPageLayout() << QMarginsF() << int(Printout_Area::Prints);
        Printout_Area::Threshold_Rows((Printout_Area::Width({QString(16, QLatin1Char('W'))},
                                                            int(Patch_List::Least_Name_Size)) +
                                       Printout_Area::Gap(10)) / 2,
                                      11);
    }
    void longNamesPrintWholeAtASmallerSize()
    {
        QFETCH(QPageLayout, paper);
        QFETCH(QMarginsF, border);
        QFETCH(int, outcome);
        KelmiranApp& app = App();
        app.PC_Settings_Array = {};  // no cell needs the room first
        const QString widest(16, QLatin1Char('W'));
        for (int p = 0; p < 128; ++p)
            app.Presets_Array[p]->Name = p == 3 ? QStringLiteral("Crunch") : widest;
        Printout_Area::Confirm(paper, border);
        const QString pdf = dir.filePath(QStringLiteral("names %1.pdf").arg(QString::fromLatin1(QTest::currentDataTag())));
        Platform::Seam::Queue_Print(pdf);
        w->Print_Patch_List();
        const QString wrong = Printout_Area::Wrong(outcome, pdf, paper, border, Heads(), 10);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (outcome != Printout_Area::Prints)
            return;
        REQUIRE_PDF_FONT(pdf, Text_Fonts::Print_Family());
        QCOMPARE(Pdf_Pages(pdf).join(QString()).count(widest), 127);
        QVERIFY(Pdf_Pages(pdf).first().contains(QStringLiteral("Crunch")));
        // A word's box is as high as its font's line at its size; the title is drawn before any name.
        const QList<QList<Pdf_Word>> pages = Pdf_Words(pdf);
        QVERIFY(pages.size() > 1 && !pages[0].isEmpty());
        const double height = pages[0][0].box.height();
        for (int p = 0; p < pages.size(); ++p)
            for (const Pdf_Word& word : pages[p])
                if (word.text != widest)
                    QVERIFY2(qAbs(word.box.height() - height) < 0.01,
                             qPrintable(QStringLiteral("page %1: \"%2\" is %3 high, the title %4")
                                            .arg(p + 1).arg(word.text).arg(word.box.height()).arg(height)));
    }

    // A name drawn smaller keeps a space of the list's size clear of the number beside it, at the
    // size it is drawn in as in the check before the job: on Letter without margins a name's two
    // columns are 106 points, and this one is wider at 9 points than they are less that space, but
    // not wider than they are. It prints at 8, and a reader of the file finds it and the number
    // apart.
    void aNameDrawnSmallerKeepsItsGapToTheNumber()
    {
        const QString name = QStringLiteral("W\u00c4HRUNGSR\u00dcCKGANG");
        const double columns = 2 * ((612 - 22) / 11);
        const double at_9 = Printout_Area::Width({name}, 9);
        QVERIFY2(at_9 > columns - Printout_Area::Gap(10) && at_9 <= columns, qPrintable(QString::number(at_9)));
        App().PC_Settings_Array = {};
        App().Presets_Array[42]->Name = name;
        const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
        Printout_Area::Confirm(letter, QMarginsF());
        Print();
        REQUIRE_PDF_FONT(m_last_pdf, Text_Fonts::Print_Family());
        const QString wrong = Printout_Area::Wrong(Printout_Area::Prints, m_last_pdf, letter, QMarginsF(), Heads(), 10);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        Pdf_Word named, number;
        for (const Pdf_Word& w : Pdf_Words(m_last_pdf).value(0)) {
            if (w.text == name)
                named = w;
            if (w.text == QLatin1String("<042>"))
                number = w;
        }
        QVERIFY2(!named.box.isNull() && !number.box.isNull(), "the name or the number is not read as a word of its own");
        QVERIFY2(number.box.left() - named.box.right() >= Printout_Area::Gap(10) - 0.01,
                 qPrintable(QStringLiteral("the name ends at %1, the number begins at %2")
                                .arg(named.box.right()).arg(number.box.left())));
    }

    // A head is shortened to its column but keeps its first letter: where not even that fits, the
    // printout is refused (every slot disabled, so that no cell needs the room first).
    void headsKeepTheirFirstLetter_data()
    {
        Printout_Area::Columns();
        Printout_Area::Threshold_Rows(Printout_Area::Width({QStringLiteral("W\u2026")}, 10) + 10, 11);
    }
    void headsKeepTheirFirstLetter()
    {
        QFETCH(QPageLayout, paper);
        QFETCH(QMarginsF, border);
        QFETCH(int, outcome);
        KelmiranApp& app = App();
        app.PC_Settings_Array = {};
        for (int s = 0; s < 8; ++s)
            app.Slot_Names_Array[s] = QString(16, QLatin1Char('W'));
        Printout_Area::Confirm(paper, border);
        const QString pdf = dir.filePath(QStringLiteral("heads %1.pdf").arg(QString::fromLatin1(QTest::currentDataTag())));
        Platform::Seam::Queue_Print(pdf);
        w->Print_Patch_List();
        const QString wrong = Printout_Area::Wrong(outcome, pdf, paper, border, Heads(), 10);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (outcome == Printout_Area::Prints)
            QVERIFY(Platform::Seam::Shortened_Texts().contains({app.Slot_Names_Array[0], QStringLiteral("W\u2026")}));
    }

    // Rows fill every page down to its bottom margin, whatever the top margin (or the printer's
    // border) leaves above them, and each preset prints once.
    void pagesFillDownToTheBottomMargin_data()
    {
        // Rows a page: 41, 17, 23 and 20.
        Printout_Area::Top_Margin_Rows({4, 8, 6, 7});
    }
    void pagesFillDownToTheBottomMargin()
    {
        QFETCH(QPageLayout, paper);
        QFETCH(QMarginsF, border);
        QFETCH(int, pages);
        Printout_Area::Confirm(paper, border);
        const QStringList printed = Print();
        REQUIRE_PDF_FONT(m_last_pdf, Text_Fonts::Print_Family());  // the rows a page holds follow its descent
        QCOMPARE(printed.size(), pages);
        for (int p = 0; p < 128; ++p)
            QCOMPARE(printed.join(QString()).count(Patch_List::Number(p, 0)), 1);
        QString wrong = Printout_Area::Wrong(Printout_Area::Prints, m_last_pdf, paper, border, Heads(), 10);
        if (wrong.isEmpty())
            wrong = Printout_Area::Unfilled_Page(Platform::Seam::Drawn_Boxes(), Printout_Area::Allowed(paper, border),
                                                 Patch_List::Line_Height, Printout_Area::Descent(10));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    // A job the printer rejects is told once, as the print command ends it.
    void aRejectedJobIsToldOnce()
    {
        Use_Page_Setup();
        Platform::Seam::Fail_Print_Jobs();
        Platform::Seam::Queue_Print(dir.filePath(QStringLiteral("rejected.pdf")));
        w->Print_Patch_List();
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{QStringLiteral("The printout could not be printed.")});
    }
    void fileMenuPrintsIt()
    {
        Use_Page_Setup();
        const QString pdf = dir.filePath(QStringLiteral("menu.pdf"));
        Platform::Seam::Queue_Print(pdf);
        w->FilePrint()->trigger();
        QCOMPARE(Pdf_Pages(pdf).size(), 3);
    }

    // The first page as an image in the folder KELMIRAN_SCREENSHOTS names (needs pdftoppm).
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        if (folder.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set or pdftoppm missing");
        Use_Page_Setup();
        KelmiranApp& app = App();
        app.File_Name = QStringLiteral("My_Zubrak_Setup");
        for (int p = 0; p < 128; ++p) {
            Preset& x = *app.Presets_Array[p];
            x.Name = QStringLiteral("Sound %1").arg(p + 1);
            x.PC_Numbers_Array = {quint8(p), quint8(p % 100), 255, 255, 255, 255, 255, 255};
            x.PC_Numbers_Array[0] = p % 10 == 9 ? 254 : quint8(p);
            x.CC_Values_Array = {0, quint8(p / 10), 100, 0, 0, 0, 0, 0};
            x.CC_Numbers_Array = {255, 255, quint8(p % 120), quint8(p % 3 ? 7 : 255), 255, 255, 255, 255};
            x.BPM_Numbers_Array = {255, 255, 255, 255, quint8(p), 255, 255, 255};
            x.CC_Scale_Percent_Array[3] = p % 2 ? 50 : 100;
        }
        const QString pdf = dir.filePath(QStringLiteral("shot.pdf"));
        Platform::Seam::Queue_Print(pdf);
        w->Print_Patch_List();
        QProcess p;
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                             QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                                             folder + QStringLiteral("/patch_list")});
        QVERIFY(p.waitForFinished(20000));
        QVERIFY(QFile::exists(folder + QStringLiteral("/patch_list.png")));
    }
};

QTEST_MAIN(TestPatchList)
#include "tst_patch_list.moc"
