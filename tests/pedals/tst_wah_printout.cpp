// The Tarnwick preset printout: the text of its rows, its pages, and the dialogs before it.
#include "app/App.h"
#include "app/AppHooks.h"
#include "pedals/Pedal_Transfers.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "Printout_Area.h"
#include "Text_Fonts.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString Pdf_Text(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    return p.waitForFinished(20000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}
}  // namespace

class Tst_Wah_Printout : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Platform::Seam::Enable();
        Platform::Seam::Clear();
        Platform::Seam::Enable_Printing();
        Platform::Seam::Clear_Printing();
        App_Discard_Instance();
        Start_Application();
    }

    void rows_read_like_table_entries_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("all clear") << 0
                                   << QStringList{"{    0 | Off,", "    0 | Off,", "    0 | Off,", "    0 | WAH,",
                                                  "    0 | Off,", "    0 | Off,", "    0 | Off,", "    0 | Off},",
                                                  "// 000"};
        QTest::newRow("preset 42") << 42
                                   << QStringList{"{127 | On, ", "    5 | Off,", "  64 | On, ", "  12 | VCA,",
                                                  "    3 | Off,", "100 | Off,", "  30 | On, ", "  99 | On },",
                                                  "// 042"};
    }
    void rows_read_like_table_entries()
    {
        QFETCH(int, index);
        QFETCH(QStringList, pieces);
        Wah_Preset p;
        if (index == 42) {
            p.VCA_init_Position = 127;
            p.Do_not_Change = true;
            p.VCA_Low_Value = 5;
            p.Wah_Gain = 64;
            p.Bypass = true;
            p.Wah_Q = 12;
            p.Wah_or_VCA = true;
            p.Wah_Coli_Rating = 3;
            p.Wah_Frequency = 100;
            p.Contour_Frequency = 30;
            p.Enable_Contour = true;
            p.Output_Gain = 99;
            p.Auto_Enable = true;
            p.Auto_Wah_Mode = 2;  // never printed
        }
        QCOMPARE(Pedals::Wah_Print_Row(p, index), pieces);
    }

    void numbers_are_padded_by_size()
    {
        Wah_Preset p;
        const QList<QPair<int, QString>> cases = {{9, "    9"}, {10, "  10"}, {99, "  99"}, {100, "100"}, {255, "255"}};
        for (const auto& [value, text] : cases) {
            p.Wah_Gain = byte(value);
            QCOMPARE(Pedals::Wah_Print_Row(p, 7)[2], text + " | Off,");
        }
        QCOMPARE(Pedals::Wah_Print_Row(p, 7)[8], QString("// 007"));
        QCOMPARE(Pedals::Wah_Print_Row(p, 127)[8], QString("// 127"));
    }

    void prints_four_pages_of_rows()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("wah.pdf");
        // No page setup yet: its dialog comes first, and a Cancel there prints nothing.
        Platform::Seam::Queue_Page_Setup(false);
        Pedals::Print_Wah_Presets();
        QCOMPARE(Platform::Seam::Page_Setup_Dialogs_Shown(), 1);
        QCOMPARE(Platform::Seam::Print_Dialogs_Shown(), 0);
        // A setup exists now: straight to the print dialog, with the page values unchanged. On a
        // paper they fit in (A4 without margins) a page holds 39 rows.
        qobject_cast<Platform::Page_Setup*>(App().Printer_PageSetup)
            ->Set_Layout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
        Platform::Seam::Queue_Print(pdf);
        Pedals::Print_Wah_Presets();
        QCOMPARE(Platform::Seam::Page_Setup_Dialogs_Shown(), 1);
        QCOMPARE(Platform::Seam::Print_Dialogs_Shown(), 1);

        const QStringList pages = Pdf_Text(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 4);
        QVERIFY(pages[0].contains("Tarnwick Presets"));
        QVERIFY(pages[0].contains("GAIN | AUTO_EN"));
        QVERIFY(!pages[1].contains("Tarnwick Presets"));
        auto rows = [](const QString& page) { return page.count(QStringLiteral("// ")); };
        QCOMPARE(rows(pages[0]), 39);
        QCOMPARE(rows(pages[1]), 39);
        QCOMPARE(rows(pages[2]), 39);
        QCOMPARE(rows(pages[3]), 11);
        QVERIFY(pages[1].contains("// 039"));
        QVERIFY(pages[3].contains("// 117") && pages[3].contains("// 127"));

        // Cancelling the print dialog prints nothing more.
        Pedals::Print_Wah_Presets();
        QCOMPARE(Platform::Seam::Print_Dialogs_Shown(), 2);
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
    }

    // The start values place the page as a confirmed page setup of the same margins does: both
    // count from the printable area's corner, the title's baseline at the top value.
    void start_values_place_the_title_as_a_confirmed_page_setup()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        int prints = 0;
        const QString wrong = Printout_Area::Title_Unlike_Confirmed(
            [&] {
                const QString pdf = dir.filePath(QStringLiteral("anchor%1.pdf").arg(++prints));
                Platform::Seam::Queue_Print(pdf);
                Pedals::Print_Wah_Presets();
                return pdf;
            },
            QStringLiteral("Tarnwick"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // A job the printer rejects is told once, as the print command ends it.
    void a_rejected_job_is_told_once()
    {
        QTemporaryDir dir;
        Platform::Seam::Queue_Page_Setup(true);
        Platform::Seam::Fail_Print_Jobs();
        Platform::Seam::Queue_Print(dir.filePath(QStringLiteral("rejected.pdf")));
        Pedals::Print_Wah_Presets();
        QCOMPARE(Platform::Seam::Print_Dialogs_Shown(), 1);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{"The printout could not be printed."});
    }

    // Whatever the paper, margins and printer border, the printout stays inside the margins in force,
    // no text runs into the next column and only captions are shortened, or it is refused for too
    // little room; every value has three digits, and the flags are all set or all clear by turns.
    void staysInsideTheMargins_data()
    {
        Printout_Area::Rows(Printout_Area::Refused_By_Page_Setup);
        Printout_Area::Threshold_Rows(Printout_Area::Width(Pedals::Wah_Print_Row(Widest(0), 0) +
                                                               Pedals::Wah_Print_Row(Widest(1), 1),
                                                           8) +
                                          Printout_Area::Gap(8),
                                      9);
    }
    void staysInsideTheMargins()
    {
        QFETCH(QPageLayout, paper);
        QFETCH(QMarginsF, border);
        QFETCH(int, outcome);
        for (int i = 0; i < 128; ++i)
            *App().Wah_Presets_Array[i] = Widest(i);
        Printout_Area::Confirm(paper, border);
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("inside.pdf"));
        Platform::Seam::Queue_Print(pdf);
        Pedals::Print_Wah_Presets();
        const QString wrong = Printout_Area::Wrong(outcome, pdf, paper, border, Captions(), 8);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Rows fill every page down to its bottom margin, whatever the top margin (or the printer's
    // border) leaves above them, and each preset prints once.
    void pages_fill_down_to_the_bottom_margin_data()
    {
        // Rows a page: 36, 15, 20 and 18.
        Printout_Area::Top_Margin_Rows({4, 9, 7, 8});
    }
    void pages_fill_down_to_the_bottom_margin()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(QPageLayout, paper);
        QFETCH(QMarginsF, border);
        QFETCH(int, pages);
        Printout_Area::Confirm(paper, border);
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("pages.pdf"));
        Platform::Seam::Queue_Print(pdf);
        Pedals::Print_Wah_Presets();
        const QString text = Pdf_Text(pdf);
        REQUIRE_PDF_FONT(pdf, Text_Fonts::Print_Family());  // the rows a page holds follow its descent
        QCOMPARE(text.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), pages);
        for (int i = 0; i < 128; ++i)
            QCOMPARE(text.count(QStringLiteral("// %1").arg(i, 3, 10, QLatin1Char('0'))), 1);
        QString wrong = Printout_Area::Wrong(Printout_Area::Prints, pdf, paper, border, Captions(), 8);
        if (wrong.isEmpty())
            wrong = Printout_Area::Unfilled_Page(Platform::Seam::Drawn_Boxes(), Printout_Area::Allowed(paper, border),
                                                 18, Printout_Area::Descent(8));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

private:
    // A preset whose values all have three digits, its flags all set (odd index) or all clear.
    static Wah_Preset Widest(int index)
    {
        Wah_Preset p;
        p.VCA_init_Position = p.VCA_Low_Value = p.Wah_Gain = p.Wah_Q = 255;
        p.Wah_Coli_Rating = p.Wah_Frequency = p.Contour_Frequency = p.Output_Gain = 255;
        const bool on = index % 2;
        p.Do_not_Change = p.Curve_Select = p.Bypass = p.Wah_or_VCA = on;
        p.Enable_Wah = p.Enable_Contour = p.Auto_Enable = on;
        return p;
    }
    static QStringList Captions() { return QStringList{QStringLiteral("Tarnwick Presets")} + Pedals::Wah_Print_Header(); }
};

QTEST_MAIN(Tst_Wah_Printout)
#include "tst_wah_printout.moc"
