#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "Text_Fonts.h"
#include "platform/Printing.h"

using namespace Platform;

namespace {
QString Pdf_Text(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

class Tst_Printing : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Seam::Clear_Printing();
        Seam::Enable_Printing();
    }

    void setup_string_round_trip_and_defaults()
    {
        Page_Setup setup;
        // Letter with the usual printable area: the values the printouts start from.
        QCOMPARE(setup.Left(), -18.0);
        QCOMPARE(setup.Top(), -18.0);
        QCOMPARE(setup.Width(), 576.0);
        QCOMPARE(setup.Height(), 734.0);

        QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(20, 30, 20, 30), QPageLayout::Point);
        setup.Set_Layout(a4);
        setup.Set_Printer_Name("Office");
        const QString saved = setup.Setup_String();

        Page_Setup restored;
        QVERIFY(restored.Set_Setup_String(saved));
        QCOMPARE(restored.Layout().orientation(), QPageLayout::Landscape);
        QCOMPARE(restored.Left(), -20.0);
        QCOMPARE(restored.Top(), -30.0);
        QCOMPARE(restored.Width(), setup.Width());
        QCOMPARE(restored.Printer_Name(), QString("Office"));

        // Anything else leaves the setup as it was.
        for (const QString& bad : {QString(), QString("garbage"), QString("kelmiran-page-setup;size=0x0"),
                                   QString("kelmiran-page-setup;size=612x792;orientation=0;margins=-1,0,0,0"),
                                   QString("kelmiran-page-setup;size=612x792;orientation=5;margins=1,1,1,1")})
            QVERIFY2(!restored.Set_Setup_String(bad), qPrintable(bad));
        QCOMPARE(restored.Left(), -20.0);
    }

    void page_setup_dialog_seam()
    {
        Page_Setup setup;
        Seam::Queue_Page_Setup(false);
        QVERIFY(!Page_Setup_Dialog(&setup));
        QCOMPARE(setup.Width(), 576.0);
        Seam::Queue_Page_Setup(true, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                 QMarginsF(10, 10, 10, 10), QPageLayout::Point));
        QVERIFY(Page_Setup_Dialog(&setup));
        QCOMPARE(setup.Left(), -10.0);
        QCOMPARE(Seam::Page_Setup_Dialogs_Shown(), 2);
    }

    void prints_pages_into_pdf()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("out.pdf");
        Page_Setup setup;

        Seam::Queue_Print_Cancel();
        QVERIFY(!Page_Graphics::Open_Printer(&setup));

        Seam::Queue_Print(pdf);
        std::unique_ptr<Page_Graphics> g = Page_Graphics::Open_Printer(&setup);
        QVERIFY(g);
        QCOMPARE(Seam::Print_Dialogs_Shown(), 2);
        QCOMPARE(g->Width(), 576);
        QCOMPARE(g->Height(), 734);

        g->Set_Text_Size(12);
        g->Set_Bold(true);
        g->Draw_String("Patch List", 22, 30);
        g->Set_Bold(false);
        g->Set_Text_Size(9);
        const double w = g->String_Width("Preset 000");
        QVERIFY(w > 30 && w < 70);  // about 9-point text measured in points
        QVERIFY(g->String_Width("WWWW") > g->String_Width("iiii"));
        g->Draw_String("Preset 000", 22, 60);
        g->Draw_String("Condensed text that is far too long for its column", 22, 80, 60, true);
        g->Draw_String("wrapped words go onto several lines", 22, 100, 80);
        // Page values are points: the right edge of a 549-point line lies inside the page.
        g->Draw_String("RightEdge", 549 - g->String_Width("RightEdge"), 783 - 60);
        g->Next_Page();
        QCOMPARE(g->Page_Number(), 2);
        g->Draw_String("Second page", 22, 30);
        g->Finish();

        REQUIRE_PDF_FONT(pdf, Text_Fonts::Print_Family());
        const QString text = Pdf_Text(pdf);
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].contains("Patch List"));
        QVERIFY(pages[0].contains("Preset 000"));
        QVERIFY(pages[0].contains("RightEdge"));
        QVERIFY(!pages[0].contains("far too long"));  // condensed to the width
        QVERIFY(pages[0].contains("wrapped"));
        QVERIFY(!pages[0].contains("wrapped words go onto several lines"));  // broken into lines
        QVERIFY(pages[1].contains("Second page"));
    }

    void empty_queue_cancels_print()
    {
        Page_Setup setup;
        QVERIFY(!Page_Graphics::Open_Printer(&setup));
        QVERIFY(!Page_Graphics::Open_Pdf("/nonexistent-dir/x.pdf", &setup));
    }
};

QTEST_MAIN(Tst_Printing)
#include "tst_printing.moc"
