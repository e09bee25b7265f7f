// No menu command runs while a transfer with the simulated unit is under way, between its steps too:
// there the event loop runs with no status window blocking the window, so a menu key or a menu
// click would reach its command and hold the transfer until the command ended. At every pass of the
// event loop during the transfer a menu key is pressed (through the window system, where a status
// window's modality applies) and, where no status window blocks the window, a menu item is chosen
// and a close requested: nothing runs, the close is refused with a beep, and the transfer ends as it
// does without them. Afterwards the same key and item run.
#include "Fresh_Application.h"
#include "UnitSim.h"

#include "advanced/Foot_Controller_Page.h"
#include "pedals/Wah_Page.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "link/ZubrakSerialPort.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

namespace {
enum class Transfer { Read, Update, Node_List, Pedal_Read };

// A control of the window that takes the keyboard: a field to type in where the page shows one.
QWidget* Shown_Control(QWidget* window)
{
    for (QLineEdit* field : window->findChildren<QLineEdit*>())
        if (field->isVisible() && field->isEnabled() && !field->isReadOnly())
            return field;
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus) &&
            !qobject_cast<QMenuBar*>(control))
            return control;
    return nullptr;
}
}  // namespace
Q_DECLARE_METATYPE(Transfer)

class Tst_Commands_During_Transfers : public QObject {
    Q_OBJECT
    int exits = 0;

private slots:
    // A quit that went through is counted, not carried out: the later rows still run.
    void initTestCase() { App_Hooks::Exit() = [this](int) { ++exits; }; }
    void cleanupTestCase() { App_Hooks::Exit() = [](int code) { QCoreApplication::exit(code); }; }
    void init() { exits = 0; }
    void cleanup()
    {
        App().Zubrak_Close_Communication();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    void noCommandBetweenTheSteps_data()
    {
        QTest::addColumn<Transfer>("transfer");
        QTest::addColumn<bool>("advanced");
        QTest::newRow("File > Read, Advanced Settings") << Transfer::Read << true;
        QTest::newRow("File > Read, Easy Setup") << Transfer::Read << false;
        QTest::newRow("File > Update, Advanced Settings") << Transfer::Update << true;
        QTest::newRow("foot controller list, Advanced Settings") << Transfer::Node_List << true;
        QTest::newRow("pedal Read All, Advanced Settings") << Transfer::Pedal_Read << true;
    }
    void noCommandBetweenTheSteps()
    {
        QFETCH(Transfer, transfer);
        QFETCH(bool, advanced);
        UnitSim sim;
        const QStringList pedal{QStringLiteral("--pedal"), QStringLiteral("tarnwick:A")};
        QVERIFY2(sim.Start(QStringList{QStringLiteral("--unpaced")} + (transfer == Transfer::Pedal_Read ? pedal : QStringList())),
                 qPrintable(sim.Error()));
        Fresh_Application();
        App().Event_Open();
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        QMainWindow* w = Window_Easy_Setup();
        if (advanced)
            QVERIFY((w = Choose_Advanced_Settings()));
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        const int window = advanced ? 0 : 1;
        App().Set_Item_Flag(window, QStringLiteral("FileSave"), false);
        App().Set_Item_Flag(window, QStringLiteral("FileUpdateZubrak"), transfer == Transfer::Update);
        MenuBar* bar = advanced ? MenuBar_Main() : MenuBar_Easy_Setup();
        if (transfer == Transfer::Pedal_Read) {
            Window_Main()->Wah()->Wah_Effects_Model_Selector()->Set_List_Index(0);
            Window_Main()->Wah()->Wah_Midi_Out_or_Thru(0)->click();
        }
        Platform::Seam::Clear();

        // File > Save As, by its key or from its menu, recorded instead of run.
        QStringList ran;
        bar->Set_Handler(QStringLiteral("FileSaveAs"), [&ran] {
            ran << QStringLiteral("Save As");
            return true;
        });
        auto press = [w] { QTest::keyClick(w->windowHandle(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); };
        auto* menus = qobject_cast<QMenuBar*>(w->menuWidget());
        QVERIFY(menus);
        QMenu* file_menu = bar->Item(QStringLiteral("FileMenu"))->menu();
        QAction* save_as = bar->Item(QStringLiteral("FileSaveAs"));
        auto open_menu = [&] {
            QTest::mouseClick(menus, Qt::LeftButton, {}, menus->actionGeometry(file_menu->menuAction()).center());
            return file_menu->isVisible();
        };
        auto choose = [&] { QTest::mouseClick(file_menu, Qt::LeftButton, {}, file_menu->actionGeometry(save_as).center()); };

        QPointer<QWidget> field = Shown_Control(w);
        QVERIFY(field);

        ZubrakSerialPort& link = *App().ComPort;
        int passes = 0, open_passes = 0, closes_asked = 0;
        bool close_beeped = false, greyed = false;
        QStringList edits_ended;
        QTimer probe;
        probe.setInterval(0);
        connect(&probe, &QTimer::timeout, [&] {
            if (!link.Transfer_Running())
                return;
            ++passes;
            press();
            if (QApplication::activeModalWidget())
                return;
            // Between the steps: the window in front again, as the window manager makes it once a
            // status window has gone, with the keyboard on one of its controls.
            ++open_passes;
            if (QApplication::activeWindow() != w)
                QApplication::setActiveWindow(w);
            if (!field || !field->isVisible())
                return;
            greyed = greyed || !save_as->isEnabled();
            // The key, the menu opened and the close request leave the control being edited as it
            // is: nothing is stored, refused or told in the middle of the transfer.
            auto ended_by = [&](const char* what) {
                if (w->focusWidget() != field)
                    edits_ended << QString::fromLatin1(what);
                field->setFocus();
            };
            field->setFocus();
            press();
            ended_by("menu key");
            if (!open_menu())
                return;
            ended_by("menu opened");
            choose();
            // One close request, and none after a command ran: where it goes through, the quit has
            // closed the link, which would bury the failure.
            if (!ran.isEmpty() || closes_asked++ > 0)
                return;
            const int beeps = Platform::Seam::Beep_Count();
            if (w->close())
                w->show();
            close_beeped = Platform::Seam::Beep_Count() > beeps;
            ended_by("close request");
        });
        probe.start();
        switch (transfer) {
        case Transfer::Read:
            bar->Item(QStringLiteral("FileReadZubrak"))->activate(QAction::Trigger);
            break;
        case Transfer::Update:
            bar->Item(QStringLiteral("FileUpdateZubrak"))->activate(QAction::Trigger);
            break;
        case Transfer::Node_List:
            Window_Main()->Foot_Controller()->FC_Btn_Get_Footctrlr_Info_Action(nullptr);
            break;
        case Transfer::Pedal_Read:
            Window_Main()->Wah()->Wah_Btn_Read_DidIro_Action(nullptr);
            break;
        }
        probe.stop();
        // The probe reached the passes between the steps.
        QVERIFY2(open_passes > 0, qPrintable(QStringLiteral("%1 passes, none between status windows").arg(passes)));
        QVERIFY2(ran.isEmpty(), qPrintable(ran.join(QLatin1String(", "))));
        QVERIFY2(edits_ended.isEmpty(), qPrintable(QStringLiteral("editing ended by: ") + edits_ended.join(QLatin1String(", "))));
        QVERIFY2(close_beeped, "the close request between the steps was not refused with a beep");
        QVERIFY2(!greyed, "the menu items looked disabled between the steps");
        QCOMPARE(exits, 0);
        QVERIFY(w->isVisible());

        // The transfer went as it goes alone.
        // Read All asks first, before the transfer.
        const int asked = transfer == Transfer::Pedal_Read ? 1 : 0;
        QVERIFY2(Platform::Seam::Asked_Messages().size() == asked, qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        QVERIFY(link.m_b_is_connected);
        QVERIFY(!App().Item_Flag(window, QStringLiteral("FileUpdateZubrak")));
        if (transfer == Transfer::Read)
            QVERIFY(App().Item_Flag(window, QStringLiteral("FileSave")));
        if (transfer == Transfer::Node_List)
            QVERIFY(link.m_i_total_num_nodes >= 2);
        if (transfer == Transfer::Pedal_Read) {
            // The last preset's request went out.
            QStringList sent;
            for (const QJsonValue& m : sim.Dump()["midi"].toArray())
                sent << QString::fromLatin1(UnitSim::Bytes(m.toObject()["bytes"]).toHex(' ').toUpper());
            QVERIFY2(sent.contains(QStringLiteral("01 F0 00 6B 3D 00 7E 7F F7")), qPrintable(sent.join('\n')));
        }
        QVERIFY(!Transfer_In_Progress());

        // The menus' windows' last activation, which the offscreen platform delivers late, first.
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        press();
        QVERIFY(open_menu());
        choose();
        QCOMPARE(ran, (QStringList{QStringLiteral("Save As"), QStringLiteral("Save As")}));
    }
};

QTEST_MAIN(Tst_Commands_During_Transfers)
#include "tst_commands_during_transfers.moc"
