// No menu command runs while a transfer with the simulated unit is under way, between its steps too:
// there the event loop runs with no status window blocking the window, so a menu key or a menu
// click would reach its command and hold the transfer until the command ended. At every pass of the
// event loop during the transfer a menu key is pressed (through the window system, where a status
// window's modality applies) and, where no status window blocks the window, the menu bar is clicked
// (no menu opens), a menu item is chosen by code and a close requested: nothing runs, the close is
// refused with a beep, and the transfer ends as it does without them. Afterwards the same key and
// item run.
//
// No input reaches the windows there either: a click on a control of the page shown and a key
// (a letter typed into a field, Down in a pop-up menu), fired once in every gap between the steps
// and queued while the bus pause holds the program, change nothing, open nothing and start no
// exchange; the transfer ends as the same transfer without them did. Afterwards the same click and
// key work, the click as any edit.
#include "Fresh_Application.h"
#include "UnitSim.h"

#include "advanced/Foot_Controller_Page.h"
#include "advanced/Loops_Page.h"
#include "easysetup/Rig_Page.h"
#include "pedals/Wah_Page.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "model/ConfigFile.h"
#include "platform/Dialog_Parent.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

namespace {
enum class Transfer { Read, Update, Node_List, Pedal_Read, Start_Up };

// Starts the transfer as the user does, through the menu item or the page's button; the start-up
// read as the program's start runs it.
void Begin(Transfer transfer, MenuBar* bar)
{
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
    case Transfer::Start_Up:
        App().Zubrak_Close_Communication();
        App().Event_Open();
        break;
    }
}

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

// What the click does once no transfer runs.
enum class Click { Edit, Exchange, Opens };

// The program's own status windows, with a moment while the bus settles after the node list, in
// which the test queues input as a user's clicks wait while the program is busy.
class Pause_Hook_Windows : public Link_Window_Factory {
public:
    Link_Modal_Window& Progress_Dialog() override { return m_base->Progress_Dialog(); }
    Link_Modal_Window& Progress_Wheel() override { return m_base->Progress_Wheel(); }
    std::unique_ptr<Link_Modal_Window> New_Progress_Wheel() override { return m_base->New_Progress_Wheel(); }
    void Wait_Window(qint64 seconds, const QString& text) override { m_base->Wait_Window(seconds, text); }
    void Bus_Pause(Link_Modal_Window& progress) override
    {
        if (during_pause)
            during_pause();
        m_base->Bus_Pause(progress);
    }
    std::function<void()> during_pause;

private:
    std::shared_ptr<Link_Window_Factory> m_base = Link_Default_Windows();
};

// The configuration as Save writes it, but for the setlists' numbers, which count on with every
// read; and the Save and Update marks of both windows.
struct Program_State {
    QByteArray config;
    QList<bool> marks;
};
Program_State State_Now()
{
    ConfigFile::Content content = ConfigFile::Capture(App());
    for (Ref<Setlist>& setlist : content.Setlists) {
        setlist = std::make_shared<Setlist>(*setlist);
        setlist->ID = 0;
    }
    Program_State state{ConfigFile::Write(content), {}};
    for (int window : {0, 1})
        for (const char* item : {"FileSave", "FileUpdateZubrak"})
            state.marks << App().Item_Flag(window, QString::fromLatin1(item));
    return state;
}

// Windows other than status windows and pop-ups that show, while it lives.
class Shown_Windows : public QObject {
public:
    Shown_Windows() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && w && w->isWindow() && !Platform::Is_Status_Window(w) &&
            w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            titles << w->windowTitle();
        return false;
    }
    QStringList titles;
};

void Post_Click(QWidget* target)
{
    const QPointF at = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(at);
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

void Post_Key(QWidget* target, Qt::Key key, const QString& text)
{
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// A click as the window system delivers it, through the control's window.
void Click_Through_Window(QWidget* target)
{
    QWidget* window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, target->mapTo(window, target->rect().center()));
}
}  // namespace
Q_DECLARE_METATYPE(Transfer)
Q_DECLARE_METATYPE(Click)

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
        bool close_beeped = false, greyed = false, menu_opened = false;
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
            // A click on the menu bar is input, held there as all input is: no menu opens. An item
            // chosen all the same (by code) runs nothing either.
            if (open_menu()) {
                menu_opened = true;
                file_menu->hide();
            }
            ended_by("menu click");
            save_as->activate(QAction::Trigger);
            ended_by("item chosen");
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
        Begin(transfer, bar);
        probe.stop();
        // The probe reached the passes between the steps.
        QVERIFY2(open_passes > 0, qPrintable(QStringLiteral("%1 passes, none between status windows").arg(passes)));
        QVERIFY2(ran.isEmpty(), qPrintable(ran.join(QLatin1String(", "))));
        QVERIFY2(edits_ended.isEmpty(), qPrintable(QStringLiteral("editing ended by: ") + edits_ended.join(QLatin1String(", "))));
        QVERIFY2(close_beeped, "the close request between the steps was not refused with a beep");
        QVERIFY2(!greyed, "the menu items looked disabled between the steps");
        QVERIFY2(!menu_opened, "a click on the menu bar opened a menu between the steps");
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

    void noInputBetweenTheSteps_data()
    {
        QTest::addColumn<Transfer>("transfer");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QString>("target");
        QTest::addColumn<Click>("click");
        QTest::addColumn<bool>("paced");
        const QString relay = QStringLiteral("relay box"), info = QStringLiteral("Get Foot Controller Info"),
                      add = QStringLiteral("New");
        QTest::newRow("File > Read at the unit's pace, a relay box")
            << Transfer::Read << true << relay << Click::Edit << true;
        QTest::newRow("File > Read, Get Foot Controller Info")
            << Transfer::Read << true << info << Click::Exchange << false;
        QTest::newRow("File > Read, Easy Setup's New") << Transfer::Read << false << add << Click::Opens << false;
        QTest::newRow("File > Update, a relay box") << Transfer::Update << true << relay << Click::Edit << false;
        QTest::newRow("File > Update, Easy Setup's New") << Transfer::Update << false << add << Click::Opens << false;
        QTest::newRow("foot controller list, its own button")
            << Transfer::Node_List << true << info << Click::Exchange << false;
        QTest::newRow("start-up read, Easy Setup's New") << Transfer::Start_Up << false << add << Click::Opens << false;
    }
    void noInputBetweenTheSteps()
    {
        QFETCH(Transfer, transfer);
        QFETCH(bool, advanced);
        QFETCH(QString, target);
        QFETCH(Click, click);
        QFETCH(bool, paced);
        UnitSim sim;
        // At the unit's own pace the program waits for every answer with the event loop running;
        // the gaps between the steps are the same without it, only shorter.
        QVERIFY2(sim.Start(paced ? QStringList() : QStringList{QStringLiteral("--unpaced")}), qPrintable(sim.Error()));
        Fresh_Application();
        // A file dialog that a fault would open answers through its seam.
        Platform::Seam::Enable_Files();
        Platform::Seam::Clear_Files();
        auto windows = std::make_shared<Pause_Hook_Windows>();
        App().ComPort->Set_Window_Factory(windows);
        App().Event_Open();
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        QMainWindow* w = Window_Easy_Setup();
        if (advanced) {
            QVERIFY((w = Choose_Advanced_Settings()));
            QVERIFY(Click_Tab(Window_Main()->TabPanel_Main(), target == QLatin1String("relay box") ? 0 : 5));
        }
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        const int window = advanced ? 0 : 1;
        MenuBar* bar = advanced ? MenuBar_Main() : MenuBar_Easy_Setup();

        // The controls clicked: a fresh relay box each time, so that two clicks never undo each other.
        QList<QWidget*> targets;
        if (target == QLatin1String("relay box")) {
            for (int box = 0; box < 80; ++box)
                if (QWidget* b = Window_Main()->Loops()->R_OnOff(box); b && b->isVisible() && b->isEnabled())
                    targets << b;
        } else if (target == QLatin1String("New")) {
            targets << Window_Easy_Setup()->Rig()->Rig_PushButton_New();
        } else {
            targets << Window_Main()->Foot_Controller()->FC_Btn_Get_Footctrlr_Info();
        }
        QVERIFY(!targets.isEmpty() && targets[0]->isVisible() && targets[0]->isEnabled());
        // The key: a letter typed into a field of the page, or Down in a pop-up menu where it has none.
        QPointer<QWidget> field = Shown_Control(w);
        if (!qobject_cast<QLineEdit*>(field))
            for (QComboBox* menu : w->findChildren<QComboBox*>())
                if (menu->isVisible() && menu->isEnabled() && menu->currentIndex() + 1 < menu->count()) {
                    field = menu;
                    break;
                }
        QVERIFY(qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field));
        const Qt::Key key = qobject_cast<QLineEdit*>(field) ? Qt::Key_Q : Qt::Key_Down;
        auto value = [&field] {
            auto* text = qobject_cast<QLineEdit*>(field);
            return text ? text->text() : QString::number(qobject_cast<QComboBox*>(field)->currentIndex());
        };
        const QString field_value = value();

        ZubrakSerialPort& link = *App().ComPort;
        auto run = [&] {
            App().Set_Item_Flag(window, QStringLiteral("FileSave"), false);
            App().Set_Item_Flag(window, QStringLiteral("FileUpdateZubrak"), transfer == Transfer::Update);
            Platform::Seam::Clear();
            Begin(transfer, bar);
        };
        // The transfer alone, as the one with the input has to end.
        qsizetype lines = UnitSim::Received(sim.Dump()).size();
        run();
        QStringList received = UnitSim::Received(sim.Dump());
        const QStringList plain_exchanges = received.mid(lines);
        lines = received.size();
        const Program_State plain = State_Now();
        const int plain_beeps = Platform::Seam::Beep_Count();
        QVERIFY(link.m_b_is_connected);

        int gaps = 0, pauses = 0;
        bool in_gap = false;
        QTimer probe;
        probe.setInterval(0);
        connect(&probe, &QTimer::timeout, [&] {
            // Between two steps, once each time: no status window shows.
            if (!link.Transfer_Under_Way() || QApplication::activeModalWidget()) {
                in_gap = false;
                return;
            }
            if (in_gap)
                return;
            in_gap = true;
            if (QWidget* t = targets.value(gaps % targets.size()); t && t->isVisible())
                Click_Through_Window(t);
            if (field)
                QTest::keyClick(field, key);
            ++gaps;
        });
        windows->during_pause = [&] {
            ++pauses;
            Post_Click(targets.value(targets.size() - 1 - pauses % targets.size()));
            Post_Key(field, key, key == Qt::Key_Q ? QStringLiteral("q") : QString());
        };
        Shown_Windows shown;
        probe.start();
        run();
        probe.stop();
        windows->during_pause = nullptr;
        // Whatever was left in the queue goes now, after the transfer.
        QCoreApplication::processEvents();
        QVERIFY2(gaps > 0, "no gap between the steps");
        QVERIFY(pauses > 0 || transfer == Transfer::Update);

        // Nothing opened, nothing was asked or refused (no beep more), and the unit heard what it
        // heard before.
        QVERIFY2(shown.titles.isEmpty(), qPrintable(QStringLiteral("opened: ") + shown.titles.join(QLatin1String(", "))));
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        QCOMPARE(Platform::Seam::Beep_Count(), plain_beeps);
        received = UnitSim::Received(sim.Dump());
        QCOMPARE(received.mid(lines), plain_exchanges);
        lines = received.size();
        // The configuration and the marks are the transfer's.
        const Program_State after = State_Now();
        QVERIFY2(after.config == plain.config, "the configuration changed");
        QCOMPARE(after.marks, plain.marks);
        QVERIFY(field);
        QCOMPARE(value(), field_value);
        QVERIFY(link.m_b_is_connected);
        QVERIFY(!Transfer_In_Progress());

        // The same click and key work now, the click as any edit.
        QCoreApplication::processEvents();
        App().Set_Item_Flag(window, QStringLiteral("FileSave"), false);
        App().Set_Item_Flag(window, QStringLiteral("FileUpdateZubrak"), false);
        Click_Through_Window(targets[0]);
        switch (click) {
        case Click::Edit:
            QVERIFY(State_Now().config != plain.config);
            QVERIFY(App().Item_Flag(window, QStringLiteral("FileSave")));
            QVERIFY(App().Item_Flag(window, QStringLiteral("FileUpdateZubrak")));
            break;
        case Click::Exchange:
            QVERIFY(UnitSim::Received(sim.Dump()).mid(lines).contains(QStringLiteral("get_node_info")));
            break;
        case Click::Opens:
            QCOMPARE(shown.titles.size(), 1);
            break;
        }
        QTest::keyClick(field, key);
        QVERIFY(value() != field_value);
    }
};

QTEST_MAIN(Tst_Commands_During_Transfers)
#include "tst_commands_during_transfers.moc"
