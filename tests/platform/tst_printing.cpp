#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "Pdf_Info.h"
#include "Print_Dialogs.h"
#include "Text_Fonts.h"
#include "platform/Dialogs.h"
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

// A paper with the margins of the default setup.
QPageLayout Paper(const QPageSize& size, QPageLayout::Orientation orientation)
{
    QPageLayout layout(size, orientation, QMarginsF(), QPageLayout::Point);
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF(18, 18, 18, 40));
    return layout;
}

void Paper_Rows()
{
    QTest::addColumn<QPageLayout>("paper");
    QTest::newRow("A4") << Paper(QPageSize(QPageSize::A4), QPageLayout::Portrait);
    // Letter as a printer may name it: the same sheet under another name.
    QTest::newRow("US Letter") << Paper(QPageSize(QSizeF(612, 792), QPageSize::Point, "US Letter"), QPageLayout::Portrait);
    QTest::newRow("A4 landscape") << Paper(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    QTest::newRow("custom 612 x 590") << Paper(QPageSize(QSizeF(612, 590), QPageSize::Point), QPageLayout::Portrait);
    QTest::newRow("custom 400 x 700 landscape")
        << Paper(QPageSize(QSizeF(400, 700), QPageSize::Point), QPageLayout::Landscape);
}

// Chooses "Print to File (PDF)" in the print dialog, writing to pdf.
void Choose_Pdf_File(QPrintDialog* dialog, const QString& pdf)
{
    auto* printers = dialog->findChild<QComboBox*>("printers");
    auto* file = dialog->findChild<QLineEdit*>("filename");
    QVERIFY(printers && file);
    const int to_file = printers->findText(QPrintDialog::tr("Print to File (PDF)"));
    QVERIFY(to_file >= 0);
    printers->setCurrentIndex(to_file);
    file->setText(pdf);
}

void Compare_Paper(const QPageLayout& got, const QPageLayout& chosen)
{
    QCOMPARE(got.pageSize().size(QPageSize::Point), chosen.pageSize().size(QPageSize::Point));
    QCOMPARE(got.orientation(), chosen.orientation());
    QCOMPARE(got.margins(QPageLayout::Point), chosen.margins(QPageLayout::Point));
}

// The paper a page setup form's list shows, told by its size: a printer names its papers its own way
// ("US Letter"). "Custom" for the entry without a paper of its own.
QString Shown_Paper(QDialog* form)
{
    auto* sizes = form->findChild<QComboBox*>("pageSizeCombo");
    const QVariant data = sizes->currentData();
    if (!data.canConvert<QPageSize>() || !data.value<QPageSize>().isValid())
        return QStringLiteral("Custom");
    const QSizeF s = data.value<QPageSize>().size(QPageSize::Point);
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

QString Paper_Name(const QPageSize& paper)
{
    if (paper.id() == QPageSize::Custom)
        return QStringLiteral("Custom");
    const QSizeF s = paper.size(QPageSize::Point);
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

const QString Told_Paper = QStringLiteral("The printer cannot print on the paper chosen in Page Setup.");
}  // namespace

class Tst_Printing : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Seam::Clear_Printing();
        Seam::Enable_Printing();
        Platform::Seam::Enable(true);
        Platform::Seam::Clear();
    }
    void cleanup()
    {
        Seam::Enable_Printing();
        Platform::Seam::Clear();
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

    // A shortened text keeps to its width in the size and style it is drawn in, also where the same
    // text was drawn before in another one (whole where it was shortened, or the other way round).
    void shortened_text_keeps_to_the_font_drawn_in()
    {
        QTemporaryDir dir;
        Page_Setup setup;
        Seam::Queue_Print(dir.filePath("sizes.pdf"));
        std::unique_ptr<Page_Graphics> g = Page_Graphics::Open_Printer(&setup);
        QVERIFY(g);
        const QString text = QStringLiteral("trust 000");
        g->Set_Text_Size(8);
        const double width = g->String_Width(text) + 0.5;  // whole in 8 points, plain
        g->Set_Bold(true);
        if (g->String_Width(text) <= width)
            QSKIP("the bold face of the printouts' font is no wider");
        struct Step {
            double size;
            bool bold;
            bool whole;
        };
        const Step steps[] = {{8, false, true}, {14, false, false}, {8, false, true}, {8, true, false}, {8, false, true}};
        g->Set_Bold(false);
        for (const Step& step : steps) {
            // Each step changes one of them only.
            if (step.size != g->Text_Size())
                g->Set_Text_Size(step.size);
            else
                g->Set_Bold(step.bold);
            g->Draw_String(text, 40, 40 + 30 * (&step - steps), width, true);
        }
        QVERIFY(g->Finish());
        const QList<QRectF> boxes = Seam::Drawn_Boxes().value(0);
        QCOMPARE(boxes.size(), 5);
        for (int i = 0; i < 5; ++i) {
            // The recorded ink lies on whole points.
            QVERIFY2(boxes[i].right() <= 40 + width + 1, qPrintable(QString::number(i)));
            QVERIFY2((qAbs(boxes[i].width() - boxes[0].width()) < 0.01) == steps[i].whole, qPrintable(QString::number(i)));
        }
    }

    // The print dialog hands the printer back with a paper of its own list; the job still prints on
    // the page setup's paper, and so does the PDF it writes.
    void print_dialog_keeps_the_page_setup_paper_data() { Paper_Rows(); }
    void print_dialog_keeps_the_page_setup_paper()
    {
        QFETCH(QPageLayout, paper);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("paper.pdf");
        Page_Setup setup;
        setup.Set_Layout(paper);
        Seam::Queue_Print(pdf);
        std::unique_ptr<Page_Graphics> g = Page_Graphics::Open_Printer(&setup);
        QVERIFY(g);
        Compare_Paper(g->Page_Layout(), paper);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(g->Width(), qRound(setup.Width()));
        QCOMPARE(g->Height(), qRound(setup.Height()));
        g->Draw_String("Paper", 22, 30);
        g->Next_Page();
        g->Draw_String("Second sheet", 22, 30);
        g->Finish();
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        const QSizeF sheet = paper.fullRect(QPageLayout::Point).size();
        QCOMPARE(Pdf_Page_Sizes(pdf), QList<QSizeF>({sheet, sheet}));
    }

    // The same through the dialog on the screen, printed to a file with its own button.
    void print_dialog_on_screen_keeps_the_page_setup_paper_data() { Paper_Rows(); }
    void print_dialog_on_screen_keeps_the_page_setup_paper()
    {
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        QFETCH(QPageLayout, paper);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("screen.pdf");
        Page_Setup setup;
        setup.Set_Layout(paper);
        Seam::Enable_Printing(false);
        Answer_Dialog<QPrintDialog> answer([&](QPrintDialog* dialog) {
            Choose_Pdf_File(dialog, pdf);
            Click_Ok(dialog);
        });
        std::unique_ptr<Page_Graphics> g = Page_Graphics::Open_Printer(&setup);
        Seam::Enable_Printing();
        QVERIFY(answer.answered);
        QVERIFY(g);
        Compare_Paper(g->Page_Layout(), paper);
        if (QTest::currentTestFailed())
            return;
        g->Draw_String("Paper", 22, 30);
        g->Finish();
        QCOMPARE(Pdf_Page_Sizes(pdf), QList<QSizeF>({paper.fullRect(QPageLayout::Point).size()}));
    }

    // The print dialog's Properties window shows the page setup's paper, and confirming it leaves
    // that paper to the job.
    void print_dialog_properties_show_the_page_setup_paper_data() { Paper_Rows(); }
    void print_dialog_properties_show_the_page_setup_paper()
    {
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        QFETCH(QPageLayout, paper);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("properties.pdf");
        Page_Setup setup;
        setup.Set_Layout(paper);
        QString shown_paper;
        QSizeF shown_size;
        bool shown_landscape = false;
        QPageLayout::Unit unit = QPageLayout::Point;
        Seam::Enable_Printing(false);
        Answer_Dialog<QPrintDialog> answer([&](QPrintDialog* dialog) {
            Answer_Dialog<QDialog> properties(
                [&](QDialog* form) {
                    shown_paper = Shown_Paper(form);
                    unit = form->findChild<QComboBox*>("unitCombo")->currentData().value<QPageLayout::Unit>();
                    shown_size = QSizeF(form->findChild<QDoubleSpinBox*>("pageWidth")->value(),
                                        form->findChild<QDoubleSpinBox*>("pageHeight")->value());
                    shown_landscape = form->findChild<QRadioButton*>("landscape")->isChecked();
                    Click_Ok(form);
                },
                [](QDialog* form) { return form->findChild<QComboBox*>("pageSizeCombo") != nullptr; });
            QTest::mouseClick(dialog->findChild<QPushButton*>("properties"), Qt::LeftButton);
            QVERIFY(properties.answered);
            Choose_Pdf_File(dialog, pdf);
            Click_Ok(dialog);
        });
        std::unique_ptr<Page_Graphics> g = Page_Graphics::Open_Printer(&setup);
        Seam::Enable_Printing();
        QVERIFY(answer.answered);
        QVERIFY(g);
        g->Finish();
        const QSizeF sheet = paper.fullRect(unit).size();
        QCOMPARE(shown_paper, Paper_Name(paper.pageSize()));
        QVERIFY2(qAbs(shown_size.width() - sheet.width()) < 0.01 && qAbs(shown_size.height() - sheet.height()) < 0.01,
                 qPrintable(QString("%1 x %2").arg(shown_size.width()).arg(shown_size.height())));
        QCOMPARE(shown_landscape, paper.orientation() == QPageLayout::Landscape);
        QCOMPARE(Pdf_Page_Sizes(pdf), QList<QSizeF>({paper.fullRect(QPageLayout::Point).size()}));
    }

    // The page setup dialog opens on the paper confirmed last, also one its list lacks, so
    // confirming it unchanged keeps that paper; the setup string carries it from one dialog to
    // the next, as the page setup command does.
    void page_setup_dialog_reopens_on_the_confirmed_paper_data() { Paper_Rows(); }
    void page_setup_dialog_reopens_on_the_confirmed_paper()
    {
        QFETCH(QPageLayout, paper);
        Page_Setup first;
        first.Set_Layout(paper);
        Page_Setup setup;
        QVERIFY(setup.Set_Setup_String(first.Setup_String()));
        Compare_Paper(setup.Layout(), paper);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(setup.Layout().pageSize().id(), paper.pageSize().id());

        Seam::Enable_Printing(false);
        Answer_Dialog<QPageSetupDialog> answer([](QPageSetupDialog* dialog) { Click_Ok(dialog); });
        const bool confirmed = Page_Setup_Dialog(&setup);
        Seam::Enable_Printing();
        QVERIFY(answer.answered);
        QVERIFY(confirmed);
        Compare_Paper(setup.Layout(), paper);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(setup.Left(), first.Left());
        QCOMPARE(setup.Width(), first.Width());
        QCOMPARE(setup.Height(), first.Height());
    }

    // The page setup form finds the paper in its list by its size, also under another name, so
    // confirming it unchanged keeps the paper.
    void page_setup_form_finds_the_paper_by_its_size()
    {
        const QPageLayout paper = Paper(QPageSize(QSizeF(612, 792), QPageSize::Point, "US Letter"), QPageLayout::Portrait);
        Page_Setup setup;
        setup.Set_Layout(paper);
        QString shown;
        Seam::Enable_Printing(false);
        Answer_Dialog<QPageSetupDialog> answer([&](QPageSetupDialog* dialog) {
            shown = Shown_Paper(dialog);
            Click_Ok(dialog);
        });
        const bool confirmed = Page_Setup_Dialog(&setup);
        Seam::Enable_Printing();
        QVERIFY(answer.answered);
        QVERIFY(confirmed);
        QCOMPARE(shown, QStringLiteral("612 x 792"));
        Compare_Paper(setup.Layout(), paper);
    }

    // A printer with a border of its own takes the page setup's paper and raises the margins inside
    // its border to it; the printout's page coordinates start at the paper's corner. A paper or
    // orientation it lacks would come out on a paper of its own: the user is told, nothing prints.
    void printer_border_data()
    {
        QTest::addColumn<QPageLayout>("paper");
        QTest::addColumn<QMarginsF>("border");
        QTest::addColumn<QList<QPageSize>>("papers");  // empty: custom sizes
        QTest::addColumn<QList<QMarginsF>>("borders");  // per paper in place of border; empty: border on each
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QMarginsF>("margins");  // in force on the job
        const QList<QPageSize> two = {QPageSize(QSizeF(612, 792), QPageSize::Point, "US Letter"),
                                      QPageSize(QPageSize::A4)};
        const QList<QMarginsF> each;
        const QPageLayout letter = Paper(QPageSize(QPageSize::Letter), QPageLayout::Portrait);
        const QPageLayout a4_landscape = Paper(QPageSize(QPageSize::A4), QPageLayout::Landscape);
        QTest::newRow("no border") << letter << QMarginsF() << QList<QPageSize>() << each << true
                                   << QMarginsF(18, 18, 18, 40);
        QTest::newRow("25 pt border, custom sizes")
            << letter << QMarginsF(25, 25, 25, 25) << QList<QPageSize>() << each << true << QMarginsF(25, 25, 25, 40);
        QTest::newRow("12 pt border, Letter and A4 only, no margins")
            << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point)
            << QMarginsF(12, 12, 12, 12) << two << each << true << QMarginsF(12, 12, 12, 12);
        // A printer describes its border for the upright sheet; a landscape page lies on it turned,
        // its top on the sheet's left edge, its right on the sheet's top edge.
        QTest::newRow("A4 landscape inside a border on the sheet's top edge")
            << a4_landscape << QMarginsF(12, 30, 12, 12) << two << each << true << QMarginsF(18, 18, 30, 40);
        QTest::newRow("A4 landscape, no margins, border on the sheet's left edge")
            << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(), QPageLayout::Point) << QMarginsF(60, 0, 0, 0)
            << two << each << true << QMarginsF(0, 60, 0, 0);
        QTest::newRow("Letter landscape on an uneven border, custom sizes")
            << Paper(QPageSize(QPageSize::Letter), QPageLayout::Landscape) << QMarginsF(18, 6, 30, 40)
            << QList<QPageSize>() << each << true << QMarginsF(40, 18, 18, 40);
        // A border per paper: the one of the paper asked counts, not the one of the paper it holds.
        QTest::newRow("A4 on a printer holding Letter, another border")
            << Paper(QPageSize(QPageSize::A4), QPageLayout::Portrait) << QMarginsF() << two
            << QList<QMarginsF>{{10, 10, 10, 10}, {30, 30, 30, 30}} << true << QMarginsF(30, 30, 30, 40);
        QTest::newRow("custom size on a printer without custom sizes")
            << Paper(QPageSize(QSizeF(400, 700), QPageSize::Point), QPageLayout::Portrait) << QMarginsF(12, 12, 12, 12)
            << two << each << false << QMarginsF();
        QTest::newRow("A4 on a Letter printer") << Paper(QPageSize(QPageSize::A4), QPageLayout::Portrait) << QMarginsF()
                                                << two.mid(0, 1) << each << false << QMarginsF();
    }
    void printer_border()
    {
        QFETCH(QPageLayout, paper);
        QFETCH(QMarginsF, border);
        QFETCH(QList<QPageSize>, papers);
        QFETCH(QList<QMarginsF>, borders);
        QFETCH(bool, taken);
        QFETCH(QMarginsF, margins);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("border.pdf");
        Page_Setup setup;
        setup.Set_Layout(paper);
        if (borders.isEmpty()) {
            Seam::Printer_Border(border, papers);
        } else {
            QList<QPair<QPageSize, QMarginsF>> bordered;
            for (int i = 0; i < papers.size(); ++i)
                bordered.append({papers[i], borders.value(i)});
            Seam::Printer_Borders(bordered);
        }
        Seam::Queue_Print(pdf);
        std::unique_ptr<Page_Graphics> g = Page_Graphics::Open_Printer(&setup);
        if (!taken) {
            QVERIFY(!g);
            QCOMPARE(Platform::Seam::Asked_Messages(), QStringList({Told_Paper}));
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        QVERIFY(g);
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
        QVERIFY(g->Page_Layout().pageSize().isEquivalentTo(paper.pageSize()));
        QCOMPARE(g->Page_Layout().orientation(), paper.orientation());
        QCOMPARE(g->Page_Layout().margins(QPageLayout::Point), margins);
        const QRectF sheet = paper.fullRect(QPageLayout::Point);
        const QRectF area = sheet.marginsRemoved(margins);
        QCOMPARE(g->Area(), area);
        // Marks in two corners of the area come out there on the sheet.
        g->Fill_Rect(area.left(), area.top(), 20, 10);
        g->Fill_Rect(area.right() - 10, area.bottom() - 20, 10, 20);
        QCOMPARE(Seam::Drawn_Boxes().value(0).value(0), QRectF(area.left(), area.top(), 20, 10));
        g->Finish();
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        QCOMPARE(Pdf_Page_Sizes(pdf), QList<QSizeF>({sheet.size()}));
        const QRect ink = Pdf_Ink_Boxes(pdf).value(0);
        const QRectF want = area;
        QVERIFY2(qAbs(ink.left() - want.left()) <= 1 && qAbs(ink.top() - want.top()) <= 1 &&
                     qAbs(ink.right() + 1 - want.right()) <= 1 && qAbs(ink.bottom() + 1 - want.bottom()) <= 1,
                 qPrintable(QString("ink %1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    }

    // The page values move in and narrow by what a border takes beyond the page setup's margins, and
    // no column reaches past the right edge of the area. The page limit counts from the top margin
    // and comes back as a y on the paper: the last baseline whose descent stays above the bottom
    // margin (at 752, the 10-point descent below 3 points).
    void fit_keeps_the_page_values_inside_data()
    {
        QTest::addColumn<QMarginsF>("border");
        QTest::addColumn<QList<qint64>>("asked");
        QTest::addColumn<QList<qint64>>("fitted");
        // Letter with margins 18, 18, 18 and 40: the values a confirmed page setup gives.
        QTest::newRow("no border") << QMarginsF() << QList<qint64>{40, 36, 566, 734} << QList<qint64>{40, 36, 554, 749};
        QTest::newRow("25 pt border") << QMarginsF(25, 25, 25, 25) << QList<qint64>{40, 36, 566, 734}
                                      << QList<qint64>{47, 43, 540, 749};
        QTest::newRow("50 pt border") << QMarginsF(50, 50, 50, 50) << QList<qint64>{40, 36, 566, 734}
                                      << QList<qint64>{72, 68, 490, 739};
        QTest::newRow("narrow enough") << QMarginsF() << QList<qint64>{40, 36, 500, 600}
                                       << QList<qint64>{40, 36, 500, 618};
    }
    void fit_keeps_the_page_values_inside()
    {
        QFETCH(QMarginsF, border);
        QFETCH(QList<qint64>, asked);
        QFETCH(QList<qint64>, fitted);
        QTemporaryDir dir;
        Page_Setup setup;
        Seam::Printer_Border(border);
        Seam::Queue_Print(dir.filePath("fit.pdf"));
        std::unique_ptr<Page_Graphics> g = Page_Graphics::Open_Printer(&setup);
        QVERIFY(g);
        g->Set_Text_Size(10);
        const Page_Graphics::Frame f = g->Fit({asked[0], asked[1], asked[2], asked[3]});
        QCOMPARE(QList<qint64>({f.left, f.top, f.width, f.height}), fitted);
        // The page values a printout starts with before any page setup lie partly outside the
        // margins (a baseline at 18, rows down to 783): the first line comes down below the top
        // margin by its ascent, the last ends above the bottom margin.
        const Page_Graphics::Frame start = g->Fit({22, 18, 549, 783});
        QCOMPARE(start.left, qint64(22 + std::ceil(qMax(0.0, border.left() - 18))));
        QVERIFY(start.top - g->Text_Ascent() >= g->Area().top());
        QVERIFY(start.top - g->Text_Ascent() < g->Area().top() + 1);
        QVERIFY(start.height <= g->Area().bottom() && start.height > g->Area().bottom() - g->Text_Height());
        QVERIFY(start.left + start.width <= g->Area().right());
    }

    // Margins confirmed in millimetres come back as they were confirmed, in the form opened again
    // from the setup string (as the page setup command keeps it), and the printout uses them. The
    // toolkit keeps lengths in points only to the whole point (10 mm would come back 9.88 mm).
    void page_setup_form_gives_back_what_was_confirmed()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // the form opens in millimetres
        auto fields = [](QDialog* form) {
            QList<QDoubleSpinBox*> f;
            for (const char* name : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"})
                f << form->findChild<QDoubleSpinBox*>(name);
            return f;
        };
        Page_Setup first;
        QString unit;
        Seam::Enable_Printing(false);
        Answer_Dialog<QPageSetupDialog> confirm([&](QPageSetupDialog* form) {
            unit = fields(form)[0]->suffix();
            const QList<QDoubleSpinBox*> f = fields(form);
            f[0]->setValue(10);
            f[1]->setValue(10);
            f[2]->setValue(20);
            f[3]->setValue(20);
            Click_Ok(form);
        });
        const bool confirmed = Page_Setup_Dialog(&first);
        Page_Setup second;
        const bool restored = second.Set_Setup_String(first.Setup_String());
        QMarginsF shown;
        Answer_Dialog<QPageSetupDialog> reopen([&](QPageSetupDialog* form) {
            const QList<QDoubleSpinBox*> f = fields(form);
            shown = QMarginsF(f[0]->value(), f[1]->value(), f[2]->value(), f[3]->value());
            Click_Ok(form);
        });
        const bool again = Page_Setup_Dialog(&second);
        Seam::Enable_Printing();
        QLocale::setDefault(before);
        QVERIFY(confirm.answered && reopen.answered);
        QVERIFY(confirmed && restored && again);
        QCOMPARE(unit, QStringLiteral("mm"));
        QCOMPARE(shown, QMarginsF(10, 10, 20, 20));
        const double mm = 72 / 25.4;
        const QMarginsF kept = second.Layout().margins(QPageLayout::Point);
        QVERIFY2(qAbs(kept.left() - 10 * mm) < 1e-9 && qAbs(kept.top() - 10 * mm) < 1e-9 &&
                     qAbs(kept.right() - 20 * mm) < 1e-9 && qAbs(kept.bottom() - 20 * mm) < 1e-9,
                 qPrintable(QString("%1 %2 %3 %4").arg(kept.left()).arg(kept.top()).arg(kept.right()).arg(kept.bottom())));
        QCOMPARE(second.Left(), -10 * mm);

        // The printout's area starts 10 mm from the paper's corner, and so does a mark drawn there.
        QTemporaryDir dir;
        Seam::Queue_Print(dir.filePath("mm.pdf"));
        std::unique_ptr<Page_Graphics> g = Page_Graphics::Open_Printer(&second);
        QVERIFY(g);
        QVERIFY(qAbs(g->Area().left() - 10 * mm) < 1e-9 && qAbs(g->Area().top() - 10 * mm) < 1e-9);
        QVERIFY(qAbs(g->Area().right() - (g->Page_Layout().fullRect(QPageLayout::Point).width() - 20 * mm)) < 1e-9);
        g->Fill_Rect(g->Area().left(), g->Area().top(), 10, 10);
        const QRectF mark = Seam::Drawn_Boxes().value(0).value(0);
        QVERIFY2(qAbs(mark.left() - 10 * mm) < 1e-3 && qAbs(mark.top() - 10 * mm) < 1e-3,
                 qPrintable(QString("%1 %2").arg(mark.left()).arg(mark.top())));
        QVERIFY(g->Finish());
    }

    // A job the printer rejects is told once, by Finish, which the print command calls when it
    // ends the job; a job still open when its page graphics go ends without a word.
    void rejected_job_is_told_by_finish_only()
    {
        QTemporaryDir dir;
        Page_Setup setup;
        Seam::Fail_Print_Jobs();
        Seam::Queue_Print(dir.filePath("left.pdf"));
        std::unique_ptr<Page_Graphics> g = Page_Graphics::Open_Printer(&setup);
        QVERIFY(g);
        g->Draw_String("Left open", 40, 40);
        g.reset();
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());

        Seam::Queue_Print(dir.filePath("finished.pdf"));
        g = Page_Graphics::Open_Printer(&setup);
        QVERIFY(g);
        g->Draw_String("Finished", 40, 40);
        QVERIFY(!g->Finish());
        QVERIFY(g->Finish());  // ended already
        g.reset();
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList({"The printout could not be printed."}));
    }

    // A job the printer cannot begin (here a file that cannot be made) is told once and prints nothing.
    void failed_job_is_told()
    {
        Page_Setup setup;
        QVERIFY(!Page_Graphics::Open_Pdf("/nonexistent-dir/x.pdf", &setup));
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList({"The printout could not be printed."}));
    }

    void empty_queue_cancels_print()
    {
        Page_Setup setup;
        QVERIFY(!Page_Graphics::Open_Printer(&setup));
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
    }
};

// The toolkit's dialogs are driven here as on a machine without a print server: a machine's own
// printers (their papers, their borders) would change what the dialogs offer. Printing on a print
// server is tst_print_server's, on a server of its own.
int main(int argc, char** argv)
{
    QTemporaryDir none;
    qputenv("CUPS_SERVER", QFile::encodeName(none.filePath(QStringLiteral("no-print-server.sock"))));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    Tst_Printing test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_printing.moc"
