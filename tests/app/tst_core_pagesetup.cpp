/*
 * Drives the page setup with queued dialog answers and checks the page area, the stored settings
 * and the save mark that result. Each test starts from a fresh application, chooses the last
 * selected window, queues one answer and only then opens the dialog, which consumes it.
 */
#include "tst_core_fixture.h"

#include "platform/Printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QtTest>

namespace {
// Letter paper with 18-point margins except 40 at the bottom: printable 576 x 734 at (-18, -18).
QPageLayout Letter_Layout()
{
    QPageLayout layout(QPageSize(QSizeF(612, 792), QPageSize::Point), QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Point);
    // With a minimum of zero, setMargins accepts the 18 and 40 point values; in standard mode it
    // refuses margins below the minimum.
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF(18, 18, 18, 40));
    return layout;
}
}  // namespace

class TestPageSetup : public QObject {
    Q_OBJECT
    Core_Fixture f;

private slots:
    void init()
    {
        // The assignment also empties the window pointer, so cleanup must already have deleted the
        // window.
        f = Core_Fixture();
        f.Set_Up();
        Platform::Seam::Enable_Printing();
        Platform::Seam::Clear_Printing();
    }
    void cleanup()
    {
        Platform::Seam::Clear_Printing();
        f.Tear_Down();
    }

    void confirmedSetupGivesThePageArea()
    {
        KelmiranApp& app = App();
        app.m_i_last_selected_window = 1;
        app.Set_Item_Flag(0, "FileSave", false);
        Platform::Seam::Queue_Page_Setup(true, Letter_Layout());
        MenuBar_Easy_Setup()->Choose("FilePrint_PageSetup");
        // Left is 22 more than the 18-point margin, top is 18 more, width is 10 less than the
        // printable 576, and height is the printable 734.
        QCOMPARE(app.Printer_Page_Left, 40);
        QCOMPARE(app.Printer_Page_Top, 36);
        QCOMPARE(app.Printer_Page_Width, 566);
        QCOMPARE(app.Printer_Page_Height, 734);
        QVERIFY(!app.CancelPrint_Falg);
        QVERIFY(!app.Printer_Settings.isEmpty());
        QVERIFY(app.Item_Flag(1, "FileSave"));
        QVERIFY(!app.Item_Flag(0, "FileSave"));

        // The next dialog opens with these choices: confirming it unchanged keeps the area.
        const QString settings = app.Printer_Settings;
        // No layout is passed, so the dialog confirms what it was opened with.
        Platform::Seam::Queue_Page_Setup(true);
        app.Print_PageSetup_Dialog();
        QCOMPARE(app.Printer_Settings, settings);
        QCOMPARE(app.Printer_Page_Width, 566);
    }

    void cancelledSetupKeepsTheValues()
    {
        KelmiranApp& app = App();
        app.m_i_last_selected_window = 1;
        Platform::Seam::Queue_Page_Setup(false, Letter_Layout());
        app.Print_PageSetup_Dialog();
        QVERIFY(app.CancelPrint_Falg);
        QVERIFY(app.Printer_PageSetup);  // a setup exists now: the next printout does not ask again
        QVERIFY(app.Printer_Settings.isEmpty());
        QCOMPARE(app.Printer_Page_Left, 22);
        QCOMPARE(app.Printer_Page_Top, 18);
        QCOMPARE(app.Printer_Page_Width, 549);
        QCOMPARE(app.Printer_Page_Height, 783);
        QVERIFY(!app.Item_Flag(1, "FileSave"));
    }

    void confirmedWhileStartingBeeps()
    {
        KelmiranApp& app = App();
        // 255 is neither window 0 nor 1: the area is still taken over, with one beep.
        app.m_i_last_selected_window = 255;
        const int beeps = Platform::Seam::Beep_Count();
        Platform::Seam::Queue_Page_Setup(true, Letter_Layout());
        app.Print_PageSetup_Dialog();
        QCOMPARE(app.Printer_Page_Left, 40);
        QCOMPARE(Platform::Seam::Beep_Count(), beeps + 1);
    }
};

QTEST_MAIN(TestPageSetup)
#include "tst_core_pagesetup.moc"
