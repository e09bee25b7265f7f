// A set list sent to a bus without a V64 / V68 or a display, through the simulated unit, with the
// link's own busy and progress windows and the real message box, answered from a timer: the
// message comes up over the Easy Setup window, never as a child of a transfer window, however the
// closed transfer windows' deletion falls.
#include "../easysetup/setlists_fixture.h"
#include "UnitSim.h"

#include "easysetup/Setlists_Page.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialog_Parent.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

using namespace SetlistsFixture;

class Tst_Status_Windows_Sim : public QObject {
    Q_OBJECT
    UnitSim sim;

private slots:
    void cleanup()
    {
        Platform::Seam::Enable(true);
        App().Zubrak_Close_Communication();
        sim.Stop();
    }
    void cleanupTestCase()
    {
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    void noNodeMessageOverTheRealTransferWindows()
    {
        class Window_Easy_Setup* w = Fresh_Window();
        Add_Song(1, QStringLiteral("Opener"));
        Add_Song(2, QStringLiteral("Ballad"));
        Add_Setlist(3, QStringLiteral("Friday"), {1, 2});
        QVERIFY2(sim.Start({"--unpaced", "--node", "V62:00000011", "--node", "V66:00000012"}), qPrintable(sim.Error()));
        App().ComPort->Set_Window_Factory(Link_Default_Windows());
        Show(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QApplication::setActiveWindow(w);
        Platform::Seam::Enable(false);

        struct Box_Seen {
            QString text;
            QPointer<QWidget> parent;
            bool visible = false;
        };
        QList<Box_Seen> boxes;
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            boxes.append({box->text(), box->parentWidget(), box->isVisible()});
            box->button(QMessageBox::Ok)->click();
        });
        answerer.start(10);

        // Each send opens and closes the windows again; their deletion falls differently each time.
        for (int send = 0; send < 4; ++send) {
            boxes.clear();
            QTest::mouseClick(w->Setlists()->Setlist_Btn_Update_Setlist(), Qt::LeftButton);
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].text, QStringLiteral("No V64 / V68 Foot Controller or Display found"));
            QVERIFY(boxes[0].visible);
            QCOMPARE(boxes[0].parent.data(), static_cast<QWidget*>(w));
        }
        answerer.stop();
        QVERIFY(w->isVisible());
    }
};

QTEST_MAIN(Tst_Status_Windows_Sim)
#include "tst_status_windows_sim.moc"
