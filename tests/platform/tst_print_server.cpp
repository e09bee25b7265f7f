// Printing on a real print server of the test's own (see Print_Server): the toolkit's dialogs and
// its printer driver, with queues that write their jobs into files.
#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include "Print_Dialogs.h"
#include "Print_Server.h"
#include "app/App.h"
#include "app/Printout.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"

using namespace Platform;
using Queue = Print_Server::Queue;

namespace {
const QPageSize US_Letter(QSizeF(612, 792), QPageSize::Point, QStringLiteral("US Letter"));

// The paper of a job as the queue wrote it: the PostScript's bounding box.
QSizeF Job_Paper(const QString& output)
{
    QFile f(output);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression box(QStringLiteral("%%HiResBoundingBox: 0 0 ([\\d.]+) ([\\d.]+)"));
    const auto m = box.match(QString::fromLatin1(f.read(4096)));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The ink of a job's first sheet as the queue wrote it: the margins it leaves on the upright sheet's
// left, top, right and bottom edges (points); null when it cannot be read (no Ghostscript).
QMarginsF Ink_Margins(const QString& output, const QSizeF& sheet)
{
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty())
        return {};
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(gs, {QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dSAFER"),
                 QStringLiteral("-sDEVICE=bbox"), QStringLiteral("-dLastPage=1"), output});
    if (!p.waitForFinished(30000))
        return {};
    // Ink at the sheet's very edge can come out a hair beyond it (-0.009).
    static const QRegularExpression box(QStringLiteral("%%HiResBoundingBox: (-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+)"));
    const auto m = box.match(QString::fromLatin1(p.readAll()));
    if (!m.hasMatch())
        return {};
    // From the sheet's lower left corner.
    return QMarginsF(m.captured(1).toDouble(), sheet.height() - m.captured(4).toDouble(),
                     sheet.width() - m.captured(3).toDouble(), m.captured(2).toDouble());
}

QString Text(const QMarginsF& m)
{
    return QStringLiteral("%1, %2, %3, %4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
}

bool Near(const QMarginsF& a, const QMarginsF& b, double by)
{
    return qAbs(a.left() - b.left()) <= by && qAbs(a.top() - b.top()) <= by && qAbs(a.right() - b.right()) <= by &&
           qAbs(a.bottom() - b.bottom()) <= by;
}

QPageLayout Layout(const QPageSize& paper, QPageLayout::Orientation o, const QMarginsF& margins)
{
    QPageLayout layout(paper, o, QMarginsF(), QPageLayout::Point);
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(margins);
    return layout;
}

// Runs a command of the print server's own client programs (cups-client) on the test's server.
bool Client(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")}), arguments);
    return p.waitForFinished(15000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Chooses the queue in the print dialog on the screen and prints.
void Print_On(QPrintDialog* dialog, const QString& queue)
{
    auto* printers = dialog->findChild<QComboBox*>("printers");
    QVERIFY(printers);
    const int at = printers->findText(queue);
    QVERIFY2(at >= 0, qPrintable(queue));
    printers->setCurrentIndex(at);
    Click_Ok(dialog);
}

// Requests from the server's access log, told by what they ask and joined by "; ":
// "Get-Printer-Attributes /printers/Edge" (the operation and the resource posted to), "GET
// /printers/Edge.ppd 200" (a file, and whether it came: 200, or 304 for a copy still current).
QString Told(const QStringList& logged)
{
    static const QRegularExpression request(QStringLiteral("^\"(\\w+) (\\S+) [^\"]*\" (\\d+) \\S+ (\\S+)"));
    QStringList told;
    for (const QString& line : logged) {
        const auto m = request.match(line);
        if (!m.hasMatch())
            told << line;
        else if (m.captured(1) == QLatin1String("POST"))
            told << m.captured(4) + QLatin1Char(' ') + m.captured(2);
        else
            told << m.captured(1) + QLatin1Char(' ') + m.captured(2) + QLatin1Char(' ') + m.captured(3);
    }
    return told.join(QStringLiteral("; "));
}

// The server tells the times of changes to the second: a queue changed in the second the program
// asks about it may change again within that second, so the program asks again next time. Waits
// for the next second, after which a queue changed before counts as settled.
void Wait_For_Next_Second()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    while (QDateTime::currentSecsSinceEpoch() <= now)
        QThread::msleep(20);
}
}  // namespace

class Tst_Print_Server : public QObject {
    Q_OBJECT
    std::unique_ptr<Print_Server> server;

    std::unique_ptr<Page_Graphics> Open_On(const QString& queue, const Page_Setup& setup)
    {
        Answer_Dialog<QPrintDialog> answer([&](QPrintDialog* dialog) { Print_On(dialog, queue); });
        std::unique_ptr<Page_Graphics> g = Page_Graphics::Open_Printer(&setup);
        if (!answer.answered)
            qWarning("the print dialog did not show");
        return g;
    }

    // What the program asks the server from the print dialog's OK until the job would begin (the
    // job is then dropped), and the margins it would print with.
    QString Print_Requests(const QString& queue, const Page_Setup& setup, QMarginsF* margins = nullptr)
    {
        qsizetype from = -1;
        QString asked;
        Answer_Dialog<QPrintDialog> answer([&](QPrintDialog* dialog) {
            Print_On(dialog, queue);
            from = server->Requests_Logged().size();
        });
        Page_Graphics::Open_Printer(&setup, [&](Page_Graphics& job) {
            asked = Told(server->Requests_Logged().mid(from));
            if (margins)
                *margins = job.Page_Layout().margins(QPageLayout::Point);
            return false;
        });
        if (!answer.answered || from < 0)
            qWarning("the print dialog did not show");
        return asked;
    }

    // What the program asks the server from the page setup form's OK on.
    QString Page_Setup_Requests(Page_Setup& setup)
    {
        qsizetype from = -1;
        Answer_Dialog<QPageSetupDialog> answer([&](QPageSetupDialog* form) {
            Click_Ok(form);
            from = server->Requests_Logged().size();
        });
        if (!Page_Setup_Dialog(&setup) || from < 0)
            qWarning("the page setup form did not show, or was cancelled");
        return Told(server->Requests_Logged().mid(from));
    }

private slots:
    void initTestCase()
    {
        // Before anything asks for printers: the print system keeps the first server it finds.
        server = std::make_unique<Print_Server>();
        if (!server->Running())
            QSKIP(qPrintable(QStringLiteral("no print server of the test's own: ") + server->Why_Not()));
        // Border: Letter and A4 only, a border of 25 pt. Edge: to the paper's edges, custom sizes too.
        // Small: Letter and A4 only, a border of 12 pt. Closed: rejects every job.
        QVERIFY(server->Add_Queue({QStringLiteral("Border"), {US_Letter, QPageSize(QPageSize::A4)}, 25, false}));
        QVERIFY(server->Add_Queue({QStringLiteral("Edge"), {US_Letter, QPageSize(QPageSize::A4)}, 0, true}));
        QVERIFY(server->Add_Queue({QStringLiteral("Small"), {US_Letter, QPageSize(QPageSize::A4)}, 12, false}));
        QVERIFY(server->Add_Queue({QStringLiteral("Closed"), {US_Letter, QPageSize(QPageSize::A4)}, 0, false, false}));
        // Paper: Letter (its own paper) with a border of 10 pt, A4 with one of 30 pt. Left: a border
        // of 60 pt on the sheet's left edge only. Uneven: 18, 6, 30 and 40 pt. None takes custom sizes.
        const QList<QPageSize> two = {US_Letter, QPageSize(QPageSize::A4)};
        QVERIFY(server->Add_Queue({QStringLiteral("Paper"), two, 0, false, true, {{10, 10, 10, 10}, {30, 30, 30, 30}}}));
        QVERIFY(server->Add_Queue({QStringLiteral("Left"), two, 0, false, true, {{60, 0, 0, 0}, {60, 0, 0, 0}}}));
        QVERIFY(server->Add_Queue({QStringLiteral("Uneven"), two, 0, false, true, {{18, 6, 30, 40}, {18, 6, 30, 40}}}));
        // Minus: a printer that turns landscape pages the other way, on Letter Uneven's border, on A4
        // Left's. Unsaid: as Left, its description silent on which way.
        QVERIFY(server->Add_Queue({QStringLiteral("Minus"), two, 0, false, true, {{18, 6, 30, 40}, {60, 0, 0, 0}}, {},
                                   QStringLiteral("Minus90")}));
        QVERIFY(server->Add_Queue({QStringLiteral("Unsaid"), two, 0, false, true, {{60, 0, 0, 0}, {60, 0, 0, 0}}, {},
                                   QString()}));
        server->Set_Default(QStringLiteral("Edge"));
    }
    void cleanupTestCase()
    {
        server.reset();
        App_Discard_Instance();
    }
    void init()
    {
        Seam::Enable(true);
        Seam::Clear();
        Seam::Enable_Printing(false);
    }

    // A printer with a border prints the page setup's paper, its margins raised to the border.
    void border_printer_prints_the_page_setup_paper_data()
    {
        QTest::addColumn<QPageLayout>("paper");
        QTest::addColumn<QMarginsF>("margins");
        QTest::newRow("Letter") << Layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, {18, 18, 18, 40})
                                << QMarginsF(25, 25, 25, 40);
        QTest::newRow("A4 landscape") << Layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, {30, 10, 30, 10})
                                      << QMarginsF(30, 25, 30, 25);
    }
    void border_printer_prints_the_page_setup_paper()
    {
        QFETCH(QPageLayout, paper);
        QFETCH(QMarginsF, margins);
        QFile::remove(server->Output("Border"));
        Page_Setup setup;
        setup.Set_Layout(paper);
        setup.Set_Printer_Name(QStringLiteral("Edge"));  // Page Setup was confirmed on another printer
        std::unique_ptr<Page_Graphics> g = Open_On(QStringLiteral("Border"), setup);
        QVERIFY(g);
        QVERIFY(Seam::Asked_Messages().isEmpty());
        QCOMPARE(g->Page_Layout().margins(QPageLayout::Point), margins);
        g->Draw_String(QStringLiteral("Border"), g->Area().left(), g->Area().top() + 20);
        QVERIFY(g->Finish());
        QVERIFY2(server->Wait_Idle(QStringLiteral("Border")), qPrintable(server->Trouble()));
        // The sheet as it goes through the printer: a landscape page is turned on it.
        QCOMPARE(Job_Paper(server->Output("Border")), paper.pageSize().size(QPageSize::Point));
    }

    // The margins are raised to the border of the paper and orientation asked, not of the paper the
    // printer holds; on the sheet the ink keeps to the printer's border, a landscape page turned on
    // it as the server turns it (its top on the sheet's left edge, or on its right edge where the
    // printer's description says Minus90 or names no way).
    void border_of_the_paper_asked_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QPageLayout>("paper");
        QTest::addColumn<QMarginsF>("margins");  // in force on the page
        QTest::addColumn<QMarginsF>("ink");      // left on the upright sheet's edges
        const QPageSize a4(QPageSize::A4);
        const auto portrait = QPageLayout::Portrait, landscape = QPageLayout::Landscape;
        QTest::newRow("A4 on a printer holding Letter, another border")
            << "Paper" << Layout(a4, portrait, {18, 18, 18, 40}) << QMarginsF(30, 30, 30, 40) << QMarginsF(30, 30, 30, 40);
        QTest::newRow("A4 landscape, no margins, border on the left edge")
            << "Left" << Layout(a4, landscape, {0, 0, 0, 0}) << QMarginsF(0, 60, 0, 0) << QMarginsF(60, 0, 0, 0);
        QTest::newRow("A4 landscape on a printer turning it the other way")
            << "Minus" << Layout(a4, landscape, {0, 0, 0, 0}) << QMarginsF(0, 0, 0, 60) << QMarginsF(60, 0, 0, 0);
        QTest::newRow("Letter landscape turned the other way, uneven border")
            << "Minus" << Layout(QPageSize(QPageSize::Letter), landscape, {18, 18, 18, 40}) << QMarginsF(18, 30, 40, 40)
            << QMarginsF(40, 18, 30, 40);
        QTest::newRow("A4 landscape on a printer silent on the way")
            << "Unsaid" << Layout(a4, landscape, {0, 0, 0, 0}) << QMarginsF(0, 0, 0, 60) << QMarginsF(60, 0, 0, 0);
        QTest::newRow("Letter landscape on an uneven border")
            << "Uneven" << Layout(QPageSize(QPageSize::Letter), landscape, {18, 18, 18, 40}) << QMarginsF(40, 18, 18, 40)
            << QMarginsF(18, 18, 40, 40);
        QTest::newRow("Letter portrait on an uneven border")
            << "Uneven" << Layout(QPageSize(QPageSize::Letter), portrait, {18, 18, 18, 40}) << QMarginsF(18, 18, 30, 40)
            << QMarginsF(18, 18, 30, 40);
    }
    void border_of_the_paper_asked()
    {
        QFETCH(QString, queue);
        QFETCH(QPageLayout, paper);
        QFETCH(QMarginsF, margins);
        QFETCH(QMarginsF, ink);
        QFile::remove(server->Output(queue));
        Page_Setup setup;
        setup.Set_Layout(paper);
        std::unique_ptr<Page_Graphics> g = Open_On(queue, setup);
        QVERIFY2(g, qPrintable(Seam::Asked_Messages().join("; ")));
        QVERIFY(Seam::Asked_Messages().isEmpty());
        QVERIFY2(Near(g->Page_Layout().margins(QPageLayout::Point), margins, 0.01),
                 qPrintable(Text(g->Page_Layout().margins(QPageLayout::Point))));
        const QRectF area = g->Area();
        g->Fill_Rect(area.x(), area.y(), area.width(), area.height());
        QVERIFY(g->Finish());
        QVERIFY2(server->Wait_Idle(queue), qPrintable(server->Trouble()));
        const QSizeF sheet = paper.pageSize().size(QPageSize::Point);
        QCOMPARE(Job_Paper(server->Output(queue)), sheet);
        const QMarginsF printed = Ink_Margins(server->Output(queue), sheet);
        if (printed.isNull())
            QSKIP("no Ghostscript to read the ink of the job");
        QVERIFY2(Near(printed, ink, 1), qPrintable(Text(printed)));
    }

    // A job that the server gives up (here a filter that fails) ends the wait for it at once, with
    // the server's reason and its log, where a test would otherwise wait out its time.
    void given_up_job_ends_the_wait_with_the_reason()
    {
        Queue failing{QStringLiteral("Failing"), {US_Letter}};
        failing.last_filter = QStringLiteral("/bin/false");
        QVERIFY(server->Add_Queue(failing));
        Page_Setup setup;
        std::unique_ptr<Page_Graphics> g = Open_On(QStringLiteral("Failing"), setup);
        QVERIFY(g);
        g->Draw_String(QStringLiteral("Failing"), 100, 100);
        QVERIFY(g->Finish());
        QVERIFY(!server->Wait_Idle(QStringLiteral("Failing")));
        QVERIFY2(server->Trouble().contains(QStringLiteral("Filter failed")) &&
                     server->Trouble().contains(QStringLiteral("the server's error log says:\n")),
                 qPrintable(server->Trouble()));
    }

    // A wait finds a queue the server stopped, or a job it ended, on its first look and names it:
    // both are there before the wait begins, so a wait that ran out its short limit fails.
    void wait_ends_at_a_stopped_queue_or_an_ended_job_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("told");
        QTest::newRow("stopped queue") << "Halted" << "Halted is stopped";
        QTest::newRow("cancelled job") << "Cancelling" << " on Cancelling is canceled";
    }
    void wait_ends_at_a_stopped_queue_or_an_ended_job()
    {
        QFETCH(QString, queue);
        QFETCH(QString, told);
        QVERIFY(server->Add_Queue({queue, {US_Letter}}));
        // Stopped first, so that the job waits on it.
        QVERIFY(Client(QStringLiteral("cupsdisable"), {queue}));
        Page_Setup setup;
        std::unique_ptr<Page_Graphics> g = Open_On(queue, setup);
        QVERIFY(g);
        g->Draw_String(queue, 100, 100);
        QVERIFY(g->Finish());
        if (queue == QLatin1String("Cancelling")) {
            QVERIFY(Client(QStringLiteral("cancel"), {QStringLiteral("-a"), queue}));
            QVERIFY(Client(QStringLiteral("cupsenable"), {queue}));
        }
        QVERIFY(!server->Wait_Idle(queue, 1000));
        QVERIFY2(server->Trouble().contains(told), qPrintable(server->Trouble()));
    }

    // A paper the printer lacks is refused with one message, and nothing reaches the queue.
    void lacking_paper_is_refused()
    {
        QFile::remove(server->Output("Border"));
        Page_Setup setup;
        setup.Set_Layout(Layout(QPageSize(QSizeF(400, 700), QPageSize::Point), QPageLayout::Portrait, {18, 18, 18, 18}));
        QVERIFY(!Open_On(QStringLiteral("Border"), setup));
        QCOMPARE(Seam::Asked_Messages(), QStringList({"The printer cannot print on the paper chosen in Page Setup."}));
        QVERIFY2(server->Wait_Idle(QStringLiteral("Border")), qPrintable(server->Trouble()));
        QVERIFY(!QFile::exists(server->Output("Border")));
    }

    // A job refused by its check before it begins (too little room left by the border) never
    // reaches the queue; the check sees the job's area, the margins raised to the border.
    void job_refused_before_it_begins_prints_nothing()
    {
        QFile::remove(server->Output("Left"));
        Page_Setup setup;
        setup.Set_Layout(Layout(US_Letter, QPageLayout::Portrait, {18, 18, 400, 40}));
        QRectF seen;
        Answer_Dialog<QPrintDialog> answer([&](QPrintDialog* dialog) { Print_On(dialog, QStringLiteral("Left")); });
        const std::unique_ptr<Page_Graphics> g = Page_Graphics::Open_Printer(&setup, [&](Page_Graphics& job) {
            seen = job.Area();
            return false;
        });
        QVERIFY(answer.answered);
        QVERIFY(!g);
        QCOMPARE(seen.left(), 60.0);
        QCOMPARE(seen.right(), 612.0 - 400);
        QVERIFY2(server->Wait_Idle(QStringLiteral("Left")), qPrintable(server->Trouble()));
        QVERIFY(!QFile::exists(server->Output("Left")));
    }

    // On a printer without custom sizes the page setup form shows the margins in force, and what
    // the user confirms is kept, raised to the printer's border where it lies inside it.
    void page_setup_form_keeps_the_margins_confirmed()
    {
        Page_Setup setup;
        setup.Set_Printer_Name(QStringLiteral("Small"));
        QMarginsF shown;
        Answer_Dialog<QPageSetupDialog> answer([&](QPageSetupDialog* form) {
            const auto unit = form->findChild<QComboBox*>("unitCombo")->currentData().value<QPageLayout::Unit>();
            auto field = [&](const char* name) { return form->findChild<QDoubleSpinBox*>(name); };
            // The form's unit in points.
            const double point = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(72, 0, 0, 0),
                                             QPageLayout::Point).margins(unit).left() / 72;
            shown = QMarginsF(field("leftMargin")->value(), field("topMargin")->value(), field("rightMargin")->value(),
                              field("bottomMargin")->value()) / point;
            field("leftMargin")->setValue(56.7 * point);  // 20 mm
            field("topMargin")->setValue(56.7 * point);
            field("rightMargin")->setValue(0);  // inside the border
            Click_Ok(form);
        });
        QVERIFY(Page_Setup_Dialog(&setup));
        QVERIFY(answer.answered);
        const QMarginsF in_force(18, 18, 18, 40);
        QVERIFY2(qAbs((shown - in_force).left()) < 0.1 && qAbs((shown - in_force).top()) < 0.1 &&
                     qAbs((shown - in_force).right()) < 0.1 && qAbs((shown - in_force).bottom()) < 0.1,
                 qPrintable(QString("%1 %2 %3 %4").arg(shown.left()).arg(shown.top()).arg(shown.right()).arg(shown.bottom())));
        // 20 mm as the toolkit keeps it, to the point.
        const QMarginsF kept = setup.Layout().margins(QPageLayout::Point);
        QVERIFY2(qAbs(kept.left() - 56.7) <= 0.5 && qAbs(kept.top() - 56.7) <= 0.5 && kept.right() == 12 &&
                     qAbs(kept.bottom() - 40) < 0.1,
                 qPrintable(QString("%1 %2 %3 %4").arg(kept.left()).arg(kept.top()).arg(kept.right()).arg(kept.bottom())));
        QVERIFY(setup.Layout().pageSize().isEquivalentTo(QPageSize(QPageSize::Letter)));
    }
    // On a printer whose border differs from paper to paper the margins confirmed are raised to the
    // border of the paper chosen in the form, not of the paper the printer holds.
    void page_setup_form_raises_to_the_border_of_the_paper_chosen()
    {
        Page_Setup setup;
        setup.Set_Printer_Name(QStringLiteral("Paper"));
        QMarginsF typed;
        Answer_Dialog<QPageSetupDialog> answer([&](QPageSetupDialog* form) {
            auto* sizes = form->findChild<QComboBox*>("pageSizeCombo");
            for (int i = 0; i < sizes->count(); ++i)
                if (sizes->itemData(i).value<QPageSize>().isEquivalentTo(QPageSize(QPageSize::A4)))
                    sizes->setCurrentIndex(i);
            auto* units = form->findChild<QComboBox*>("unitCombo");
            units->setCurrentIndex(units->findData(QVariant::fromValue(QPageLayout::Point)));
            emit units->activated(units->currentIndex());
            auto field = [&](const char* name) { return form->findChild<QDoubleSpinBox*>(name); };
            for (const char* name : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"})
                field(name)->setValue(20);
            typed = QMarginsF(field("leftMargin")->value(), field("topMargin")->value(), field("rightMargin")->value(),
                              field("bottomMargin")->value());
            Click_Ok(form);
        });
        QVERIFY(Page_Setup_Dialog(&setup));
        QVERIFY(answer.answered);
        QCOMPARE(typed, QMarginsF(20, 20, 20, 20));  // the form itself takes them
        QVERIFY(setup.Layout().pageSize().isEquivalentTo(QPageSize(QPageSize::A4)));
        QVERIFY2(Near(setup.Layout().margins(QPageLayout::Point), QMarginsF(30, 30, 30, 30), 0.01),
                 qPrintable(Text(setup.Layout().margins(QPageLayout::Point))));
    }

    // A queue gone from the server by the time the job begins prints nothing, and nothing comes out
    // on another printer: the user is told once, as of a rejected job. Gone once chosen in the print
    // dialog, or gone before it was chosen (the dialog still lists it, and the toolkit then keeps the
    // printer it held).
    void gone_queue_is_told_data()
    {
        QTest::addColumn<bool>("chosen_first");
        QTest::newRow("chosen, then gone") << true;
        QTest::newRow("gone, then chosen") << false;
    }
    void gone_queue_is_told()
    {
        QFETCH(bool, chosen_first);
        QVERIFY(server->Add_Queue({QStringLiteral("Gone"), {US_Letter}, 0, true}));
        QFile::remove(server->Output("Edge"));
        Page_Setup setup;  // on the default printer, Edge
        Answer_Dialog<QPrintDialog> answer([&](QPrintDialog* dialog) {
            auto* printers = dialog->findChild<QComboBox*>("printers");
            QVERIFY(printers && printers->findText(QStringLiteral("Gone")) >= 0);
            if (chosen_first)
                printers->setCurrentIndex(printers->findText(QStringLiteral("Gone")));
            QVERIFY(server->Remove(QStringLiteral("Gone")));
            printers->setCurrentIndex(printers->findText(QStringLiteral("Gone")));
            Click_Ok(dialog);
        });
        QVERIFY(!Page_Graphics::Open_Printer(&setup));
        QVERIFY(answer.answered);
        QCOMPARE(Seam::Asked_Messages(), QStringList({"The printout could not be printed."}));
        QVERIFY2(server->Wait_Idle(QStringLiteral("Edge")), qPrintable(server->Trouble()));
        QVERIFY(!QFile::exists(server->Output("Edge")));
    }

    // A queue that rejects jobs prints nothing, and the user is told once.
    void rejecting_queue_is_told()
    {
        Page_Setup setup;
        QVERIFY(!Open_On(QStringLiteral("Closed"), setup));
        QCOMPARE(Seam::Asked_Messages(), QStringList({"The printout could not be printed."}));
        QVERIFY(!QFile::exists(server->Output("Closed")));

        // One that stops taking jobs while the printout is drawn: the job it rejects is told too.
        QVERIFY(server->Add_Queue({QStringLiteral("Closing"), {US_Letter}, 0, true}));
        std::unique_ptr<Page_Graphics> g = Open_On(QStringLiteral("Closing"), setup);
        QVERIFY(g);
        QVERIFY(server->Reject(QStringLiteral("Closing")));
        g->Draw_String(QStringLiteral("Rejected"), 100, 100);
        QVERIFY(!g->Finish());
        QCOMPARE(Seam::Asked_Messages(), QStringList({"The printout could not be printed.", "The printout could not be printed."}));
        QVERIFY(!QFile::exists(server->Output("Closing")));
    }

    // A queue removed and added again under the same name while the print dialog is open: the
    // printer the dialog holds read the old description when it was made. The job keeps inside the
    // border the queue has as the job begins (turned as its description now turns landscape pages);
    // where that leaves the printout too little room, or the queue lacks the paper now, the user is
    // told once and nothing is printed.
    void border_of_the_queue_as_the_job_begins_data()
    {
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::addColumn<QPageSize>("paper");      // the queue's one paper, added again
        QTest::addColumn<QMarginsF>("border");     // its new border, on the upright sheet's edges
        QTest::addColumn<QString>("landscape");    // the new description's way
        QTest::addColumn<QString>("told");         // empty: printed
        QTest::addColumn<QMarginsF>("margins");    // in force on the page
        QTest::addColumn<QMarginsF>("ink");        // left on the upright sheet's edges
        const auto portrait = QPageLayout::Portrait;
        QTest::newRow("wider all round") << portrait << US_Letter << QMarginsF(40, 40, 40, 40) << "Plus90" << ""
                                         << QMarginsF(40, 40, 40, 40) << QMarginsF(40, 40, 40, 40);
        QTest::newRow("landscape, wider on one edge, turned the other way")
            << QPageLayout::Landscape << US_Letter << QMarginsF(60, 0, 0, 0) << "Minus90" << ""
            << QMarginsF(18, 18, 18, 60) << QMarginsF(60, 18, 18, 18);
        QTest::newRow("too wide for a value")
            << portrait << US_Letter << QMarginsF(250, 10, 250, 10) << "Plus90"
            << "The margins chosen in Page Setup leave too little room for this printout." << QMarginsF() << QMarginsF();
        QTest::newRow("paper gone") << portrait << QPageSize(QPageSize::A4) << QMarginsF(10, 10, 10, 10) << "Plus90"
                                    << "The printer cannot print on the paper chosen in Page Setup." << QMarginsF()
                                    << QMarginsF();
    }
    void border_of_the_queue_as_the_job_begins()
    {
        QFETCH(QPageLayout::Orientation, orientation);
        QFETCH(QPageSize, paper);
        QFETCH(QMarginsF, border);
        QFETCH(QString, landscape);
        QFETCH(QString, told);
        QFETCH(QMarginsF, margins);
        QFETCH(QMarginsF, ink);
        const QString queue = QStringLiteral("Widened");
        server->Remove(queue);
        QVERIFY(server->Add_Queue({queue, {US_Letter}, 10, false}));
        QFile::remove(server->Output(queue));
        Page_Setup setup;  // confirmed on that queue, so the print dialog opens on it
        setup.Set_Layout(Layout(US_Letter, orientation, {18, 18, 18, 18}));
        setup.Set_Printer_Name(queue);
        App_Create_Unconstructed().Printer_PageSetup = &setup;
        // A value as wide as sixteen W's at the printout's size must print whole.
        const Printout::Needs needs{0, 1, 0, {{QString(16, QLatin1Char('W'))}}};
        Answer_Dialog<QPrintDialog> answer([&](QPrintDialog* dialog) {
            QVERIFY(server->Remove(queue));
            Queue again{queue, {paper}, 0, false, true, {border}};
            again.landscape = landscape;
            QVERIFY(server->Add_Queue(again));
            Print_On(dialog, queue);
        });
        std::optional<Printout::Job> job = Printout::Open(needs);
        App().Printer_PageSetup = nullptr;
        QVERIFY(answer.answered);
        if (!told.isEmpty()) {
            QVERIFY(!job);
            QCOMPARE(Seam::Asked_Messages(), QStringList({told}));
            QVERIFY2(server->Wait_Idle(queue), qPrintable(server->Trouble()));
            QVERIFY(!QFile::exists(server->Output(queue)));
            return;
        }
        QVERIFY2(job, qPrintable(Seam::Asked_Messages().join("; ")));
        QVERIFY(Seam::Asked_Messages().isEmpty());
        Page_Graphics& g = *job->graphics;
        QVERIFY2(Near(g.Page_Layout().margins(QPageLayout::Point), margins, 0.01),
                 qPrintable(Text(g.Page_Layout().margins(QPageLayout::Point))));
        const QRectF area = g.Area();
        g.Fill_Rect(area.x(), area.y(), area.width(), area.height());
        QVERIFY(g.Finish());
        QVERIFY2(server->Wait_Idle(queue), qPrintable(server->Trouble()));
        const QMarginsF printed = Ink_Margins(server->Output(queue), US_Letter.size(QPageSize::Point));
        if (printed.isNull())
            QSKIP("no Ghostscript to read the ink of the job");
        QVERIFY2(Near(printed, ink, 1), qPrintable(Text(printed)));
    }

    // What the program asks the server itself: of the chosen queue alone whether it takes jobs
    // (never the list of every queue), and its description only when the queue changed since the
    // description was downloaded last, for a print and for a page setup alike.
    void server_is_asked_of_the_chosen_queue_alone()
    {
        const QString queue = QStringLiteral("Asked");
        QVERIFY(server->Add_Queue({queue, {US_Letter}, 10, false}));
        Wait_For_Next_Second();
        Page_Setup setup;
        setup.Set_Layout(Layout(US_Letter, QPageLayout::Landscape, {18, 18, 18, 18}));
        setup.Set_Printer_Name(queue);
        const QString state = QStringLiteral("Get-Printer-Attributes /printers/Asked");
        const QString downloaded = state + "; " + state + "; GET /printers/Asked.ppd 200";
        QCOMPARE(Print_Requests(queue, setup), downloaded);
        QCOMPARE(Print_Requests(queue, setup), state);
        QCOMPARE(Page_Setup_Requests(setup), state);
        setup.Set_Layout(Layout(US_Letter, QPageLayout::Portrait, {18, 18, 18, 18}));
        QCOMPARE(Print_Requests(queue, setup), state);
        // Its description changed: downloaded again, once.
        QVERIFY(server->Add_Queue({queue, {US_Letter}, 20, false}));
        QCOMPARE(Print_Requests(queue, setup), downloaded);
    }

    // A queue changed in the second its description was downloaded, and changed again within that
    // second, tells the same time of its last change both times: its description counts as one
    // still to come, and the job keeps to the border the queue has now. The three steps must fall
    // in one second of the server's clock (the machine's own), or they show nothing of it.
    void queue_changed_again_within_the_second_of_a_download()
    {
        const QString queue = QStringLiteral("Resecond");
        const QString state = QStringLiteral("Get-Printer-Attributes /printers/Resecond");
        const QString downloaded = state + "; " + state + "; GET /printers/Resecond.ppd 200";
        Page_Setup setup;
        setup.Set_Layout(Layout(US_Letter, QPageLayout::Portrait, {0, 0, 0, 0}));
        setup.Set_Printer_Name(queue);
        for (int attempt = 0; attempt < 5; ++attempt) {
            Wait_For_Next_Second();
            const qint64 second = QDateTime::currentSecsSinceEpoch();
            QVERIFY(server->Add_Queue({queue, {US_Letter}, 10, false}));
            QMarginsF margins;
            QCOMPARE(Print_Requests(queue, setup, &margins), downloaded);
            QCOMPARE(margins, QMarginsF(10, 10, 10, 10));
            QVERIFY(server->Add_Queue({queue, {US_Letter}, 20, false}));
            if (QDateTime::currentSecsSinceEpoch() != second)
                continue;
            QCOMPARE(Print_Requests(queue, setup, &margins), downloaded);
            QCOMPARE(margins, QMarginsF(20, 20, 20, 20));
            return;
        }
        QSKIP("a change of the queue, a print and another change never fell in one second here");
    }
};

QTEST_MAIN(Tst_Print_Server)
#include "tst_print_server.moc"
