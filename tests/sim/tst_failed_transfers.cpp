// The unit ended in the middle of a transfer the user started from a window (File > Read, File >
// Update, the setlist and sound sends), through the real menus, buttons and progress windows against
// the simulated unit: one message that names the lost unit, shown over no progress window, no port
// search, and after a read nothing of the configuration or the marks changed.
#include "../easysetup/setlists_fixture.h"
#include "File_Contents.h"
#include "Line_Peer.h"

#include "Menu_Clicks.h"
#include "Random_Configuration.h"
#include "advanced/Foot_Controller_Page.h"
#include "UnitSim.h"
#include "Transfer_Messages.h"
#include "app/MenuBar.h"
#include "link/ZubrakSerialPort.h"
#include "model/ConfigFile.h"

#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

using namespace SetlistsFixture;

namespace {

const QString Timeout_Text = QStringLiteral("Error: Timeout while communicating with PNR | JWF | Zubrak");
const QString Nothing_Changed = QStringLiteral("Nothing was changed.");
const QString Not_Found = QStringLiteral("Cannot find PNR | JWF | Zubrak");
const QString Msg_Comm_Error = QStringLiteral("Error communicating with PNR | JWF | Zubrak");

// A unit whose tables, hardware and super-user bytes all differ from the program's factory and
// offline values, with a V68 (holding a set list) and a display (holding names) on its bus. Its lock
// byte sets only the bit no rule reads, so connecting holds the configuration to nothing.
const QStringList Unit_Options{"--unpaced", "--hw", "2,5,1", "--super-user", "8,26", "--node", "V68:0012A0B1",
                               "--node", "display:0000FF02"};
// The simulator's own unit: both relay options fitted (loop group B), a V68 and a display.
const QStringList Default_Unit{"--unpaced"};

// The unit's own hardware and super-user tables as Unit_Options give them; "Work offline" would put
// 3 into hardware byte 2 and 0, 37 into the super-user bytes 0 and 1.
const QByteArray Unit_Hardware = QByteArray::fromHex("0205010000000000");
const QByteArray Unit_Super_User = QByteArray::fromHex("081a000000000000");

QByteArray Bytes_Of(const ByteTable<8>& table)
{
    return QByteArray(reinterpret_cast<const char*>(table.data()), qsizetype(table.size()));
}

enum class Action { Read_Easy, Read_Advanced, Update_Easy, Update_Advanced, Send_Setlist, Send_Sounds, Rebuild_Rig,
                    Node_List };

const QString Rebuild_Question = QStringLiteral("Are you sure to Rebuild the Guitar Rig ?");

// The messages shown so far, without the question that starts a rig rebuild.
QList<Platform::Seam::Asked_Dialog> Told()
{
    QList<Platform::Seam::Asked_Dialog> told = Platform::Seam::Asked();
    if (!told.isEmpty() && told.first().request.message == Rebuild_Question)
        told.removeFirst();
    return told;
}

QStringList Told_Messages()
{
    QStringList texts;
    for (const Platform::Seam::Asked_Dialog& d : Told())
        texts << d.request.message;
    return texts;
}

QByteArray File_Bytes() { return ConfigFile::Write(ConfigFile::Capture(App())); }

// Names the first table and offset where the bytes after differ from those before; empty when
// they are equal.
QString First_Change(const QByteArray& before, const QByteArray& after)
{
    return Random_Configuration::First_Difference(before, QStringLiteral("before"), after, QStringLiteral("after"));
}

// What the user keeps of a configuration: its file and the set-list image, which no file carries,
// and the unit's tables of the connection unless told not to.
struct Model_State {
    QByteArray file;
    QList<std::pair<QString, QByteArray>> tables;
    bool hardware_tables = true;
};

Model_State Model_Now(bool hardware_tables = true)
{
    const KelmiranApp& app = App();
    Model_State state{File_Bytes(), {}, hardware_tables};
    auto add = [&state](const char* name, const auto& table) {
        state.tables.append({QString::fromLatin1(name),
                             QByteArray(reinterpret_cast<const char*>(table.data()), qsizetype(table.size()))});
    };
    add("FC_Setlist_Array", app.FC_Setlist_Array);
    if (!hardware_tables)
        return state;
    add("HW_Configuration_Array", app.HW_Configuration_Array);
    add("Super_User_Settings_Array", app.Super_User_Settings_Array);
    add("Temp_Basic_Settings_Array", app.Temp_Basic_Settings_Array);
    add("Temp_R_Settings_Array", app.Temp_R_Settings_Array);
    return state;
}

// The first table and offset where the model differs from the one before; empty when it does not.
QString Model_Change(const Model_State& before)
{
    const Model_State now = Model_Now(before.hardware_tables);
    if (const QString change = First_Change(before.file, now.file); !change.isEmpty())
        return change;
    for (qsizetype t = 0; t < now.tables.size(); ++t) {
        const QByteArray& was = before.tables[t].second;
        const QByteArray& is = now.tables[t].second;
        for (qsizetype at = 0; at < is.size(); ++at)
            if (was[at] != is[at])
                return QStringLiteral("%1, byte %2: before %3, after %4")
                    .arg(now.tables[t].first)
                    .arg(at)
                    .arg(byte(was[at]))
                    .arg(byte(is[at]));
    }
    return QString();
}

QList<bool> Marks()
{
    QList<bool> marks;
    for (int w : {0, 1})
        for (const char* item : {"FileSave", "FileUpdateZubrak"})
            marks << App().Item_Flag(w, QString::fromLatin1(item));
    return marks;
}

}  // namespace

class TestFailedTransfers : public QObject {
    Q_OBJECT
    std::unique_ptr<UnitSim> sim;
    std::map<Action, QStringList> probed;  // every line the unit received in a whole run of an action

    // The program started offline, holding the user's own configuration: a named sound, a song and a
    // setlist; the window of the action shown, Save clear and Update set in it, the other way round in
    // the other window (the read then asks nothing).
    void Start_With_Users_Configuration(Action action)
    {
        Fresh_Offline_Start();
        KelmiranApp& app = App();
        app.Songs_Array.clear();
        app.Setlists_Array.clear();
        app.Presets_Array[0]->Name = QStringLiteral("My clean");
        app.Presets_Array[0]->Used = true;
        app.Presets_Array[0]->R_Values = 0x0F;
        app.Basic_Settings_Array[4] = 7;
        Add_Song(1, "Opener", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 7);
        Add_Setlist(4, "Friday", {1});
        const bool advanced =
            action == Action::Read_Advanced || action == Action::Update_Advanced || action == Action::Node_List;
        class Window_Easy_Setup* easy = Window_Easy_Setup();
        app.Distribute_Settings();
        if (advanced) {
            QVERIFY(Choose_With_Mouse(easy, easy->WindowMenu(), easy->WindowAdvancedSettings()));
            QTRY_VERIFY(Window_Main()->isVisible());
            QVERIFY(QTest::qWaitForWindowExposed(Window_Main()));
        } else {
            QVERIFY(QTest::qWaitForWindowExposed(easy));
        }
        const int active = advanced ? 0 : 1;
        app.Set_Item_Flag(active, QStringLiteral("FileSave"), false);
        app.Set_Item_Flag(active, QStringLiteral("FileUpdateZubrak"), true);
        app.Set_Item_Flag(1 - active, QStringLiteral("FileSave"), true);
        app.Set_Item_Flag(1 - active, QStringLiteral("FileUpdateZubrak"), false);
        Platform::Seam::Clear();
    }

    // What the user does: menu items chosen and buttons clicked with the mouse.
    void Run(Action action)
    {
        class Window_Easy_Setup* easy = Window_Easy_Setup();
        Window_Main_Class* advanced = Window_Main();
        switch (action) {
        case Action::Read_Easy: QVERIFY(Choose_With_Mouse(easy, easy->FileMenu(), easy->FileReadZubrak())); break;
        case Action::Read_Advanced:
            QVERIFY(Choose_With_Mouse(advanced, advanced->FileMenu(), advanced->FileReadZubrak()));
            break;
        case Action::Update_Easy:
            QVERIFY(Choose_With_Mouse(easy, easy->FileMenu(), easy->FileUpdateZubrak()));
            break;
        case Action::Update_Advanced:
            QVERIFY(Choose_With_Mouse(advanced, advanced->FileMenu(), advanced->FileUpdateZubrak()));
            break;
        case Action::Send_Setlist:
            Show(easy);
            QTest::mouseClick(easy->Setlists()->Setlist_Btn_Update_Setlist(), Qt::LeftButton);
            break;
        case Action::Send_Sounds:
            easy->TabPanel_EasySetup()->Set_Value(1);
            easy->Sounds()->Presets_Btn_Update_Presets()->setEnabled(true);
            QTest::mouseClick(easy->Sounds()->Presets_Btn_Update_Presets(), Qt::LeftButton);
            break;
        case Action::Rebuild_Rig:
            easy->TabPanel_EasySetup()->Set_Value(0);
            Platform::Seam::Queue_Answer(Platform::Answer::Alternate);  // "Rebuild"
            easy->Rig()->Rig_Btn_Update_Rig()->setEnabled(true);  // as after an edit of the rig
            QTest::mouseClick(easy->Rig()->Rig_Btn_Update_Rig(), Qt::LeftButton);
            break;
        case Action::Node_List: {
            QTabBar* tabs = advanced->TabPanel_Main()->Tab_Bar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(advanced->Foot_Controller()->Tab()).center());
            QTest::mouseClick(advanced->Foot_Controller()->FC_Btn_Get_Footctrlr_Info(), Qt::LeftButton);
            break;
        }
        }
    }

    // The lines the unit receives in a whole run of the action, from the same start.
    QStringList Probe(Action action)
    {
        if (probed.count(action))
            return probed[action];
        Start_With_Users_Configuration(action);
        UnitSim whole;
        if (!whole.Start(Unit_Options))
            return {};
        Run(action);
        const QStringList received = UnitSim::Received(whole.Dump());
        App().Zubrak_Close_Communication();
        whole.Stop();
        if (Told().isEmpty())  // a run that failed by itself proves nothing
            probed[action] = received;
        else
            qWarning() << "the whole run told" << Told_Messages();
        return probed[action];
    }

    // The number of lines the unit answers before it ends: up to the n-th line after the first line
    // that starts with the command (0: the command itself ends it), counted from the last of those
    // when last is set.
    int Lines_Before_End(Action action, const QString& command, int n, bool last)
    {
        const QStringList received = Probe(action);
        qsizetype at = -1;
        for (qsizetype i = 0; i < received.size(); ++i)
            if (received[i].startsWith(command) && (at < 0 || last))
                at = i;
        return at < 0 ? -1 : int(at + n);
    }

    void Start_Unit_Ending_After(int lines)
    {
        sim = std::make_unique<UnitSim>();
        QVERIFY2(sim->Start(Unit_Options + QStringList{"--exit-after", QString::number(lines)}), qPrintable(sim->Error()));
    }

    void Check_One_Message_Naming_The_Unit(const QString& explanation)
    {
        const QList<Platform::Seam::Asked_Dialog> asked = Told();
        QCOMPARE(Told_Messages(), QStringList{Timeout_Text});
        QCOMPARE(asked.first().request.explanation, explanation);
        QVERIFY2(Told_Over_A_Transfer_Window().isEmpty(), qPrintable(asked.first().shown_windows.join(", ")));
        QVERIFY(!App().ComPort->IsConnected());
    }


    void Switch_Window(bool advanced)
    {
        class Window_Easy_Setup* easy = Window_Easy_Setup();
        Window_Main_Class* main = Window_Main();
        if (advanced)
            QVERIFY(Choose_With_Mouse(easy, easy->WindowMenu(), easy->WindowAdvancedSettings()));
        else
            QVERIFY(Choose_With_Mouse(main, main->WindowMenu(), main->WindowEasySetup()));
        QTRY_VERIFY(advanced ? main->isVisible() : easy->isVisible());
        QCOMPARE(App().m_i_last_selected_window, advanced ? 0 : 1);
    }

    // File > Save As in the window shown; the bytes saved.
    QByteArray Save_As(const QString& path)
    {
        return App().m_i_last_selected_window == 0 ? Save_As_With_Mouse(Window_Main(), path)
                                                    : Save_As_With_Mouse(Window_Easy_Setup(), path);
    }

    // File > Read in the Advanced window, "Don't Save" answered when it asks; the messages shown
    // after the question.
    QStringList Read_In_Advanced()
    {
        Platform::Seam::Clear();
        const bool asks = App().Item_Flag(0, QStringLiteral("FileSave"));
        if (asks)
            Platform::Seam::Queue_Answer(Platform::Answer::Alternate);
        Run(Action::Read_Advanced);
        QStringList told = Platform::Seam::Asked_Messages();
        if (asks && !told.isEmpty())
            told.removeFirst();
        return told;
    }

    // The program started against the unit, its start-up read complete; Window > Advanced Settings
    // and back, File > Save As there when a path is given (the bytes saved are returned), the
    // Advanced window again, and there `reads` reads that complete.
    QByteArray Start_Up_Read_Then_Advanced(int reads, const QString& save_path)
    {
        Fresh_Application();
        Platform::Seam::Enable_Files();
        Platform::Seam::Clear_Files();
        App().Event_Open();
        if (!Told().isEmpty())
            QTest::qFail(qPrintable(Told_Messages().join('\n')), __FILE__, __LINE__);
        Switch_Window(true);
        Switch_Window(false);
        const QByteArray saved = save_path.isEmpty() ? QByteArray() : Save_As(save_path);
        Switch_Window(true);
        for (int i = 0; i < reads; ++i) {
            const QStringList told = Read_In_Advanced();
            if (!told.isEmpty())
                QTest::qFail(qPrintable(told.join('\n')), __FILE__, __LINE__);
        }
        Platform::Seam::Clear();
        return saved;
    }

    // The number of the line (counted from 1) that first starts with the command in the read that
    // follows Start_Up_Read_Then_Advanced(reads, save_path) against the unit.
    int Line_In_Next_Read(const QStringList& unit, int reads, const QString& save_path, const QString& command)
    {
        UnitSim whole;
        if (!whole.Start(unit))
            return -1;
        Start_Up_Read_Then_Advanced(reads, save_path);
        const qsizetype start = UnitSim::Received(whole.Dump()).size();
        Read_In_Advanced();
        const QStringList received = UnitSim::Received(whole.Dump());
        App().Zubrak_Close_Communication();
        for (qsizetype i = start; i < received.size(); ++i)
            if (received[i].startsWith(command))
                return int(i + 1);
        return -1;
    }

    static QStringList Foot_Controller_List()
    {
        return Column(Window_Main()->Foot_Controller()->FC_ListBox_Footctrlr_Available_Devices(), 0);
    }

private slots:
    void cleanup()
    {
        if (App().ComPort)
            App().Zubrak_Close_Communication();
        sim.reset();
        Dialog_Window::Clear_Drivers();
    }
    void cleanupTestCase()
    {
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    void readThatBreaksOffChangesNothing_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("lines");  // answered after the command
        QTest::addColumn<bool>("last");  // counted from its last occurrence
        QTest::addColumn<bool>("unit_tables");  // the read's connect had read the unit's tables
        QTest::newRow("hardware read") << Action::Read_Easy << "get_basic_sett" << 0 << false << false;
        QTest::newRow("loop table, half of it") << Action::Read_Easy << "get_r_tbl" << 1 << false << true;
        QTest::newRow("basic settings table") << Action::Read_Advanced << "get_basic_sett" << 1 << true << true;
        QTest::newRow("node list") << Action::Read_Easy << "get_node_info" << 0 << false << true;
        QTest::newRow("foot controller record") << Action::Read_Advanced << "get_remote_sett" << 0 << false << true;
        QTest::newRow("display names") << Action::Read_Advanced << "get_remote_prna" << 3 << false << true;
        QTest::newRow("set list") << Action::Read_Easy << "get_remote_stls" << 2 << false << true;
    }
    void readThatBreaksOffChangesNothing()
    {
        QFETCH(Action, action);
        QFETCH(QString, command);
        QFETCH(int, lines);
        QFETCH(bool, last);
        QFETCH(bool, unit_tables);
        const int answered = Lines_Before_End(action, command, lines, last);
        QVERIFY2(answered > 0, "the whole read did not get so far");

        Start_With_Users_Configuration(action);
        // The unit's tables that its connect read stay, as after any connect; the unit's rules
        // change nothing of this configuration.
        const Model_State before = Model_Now(!unit_tables);
        const QList<bool> marks = Marks();
        Start_Unit_Ending_After(answered);
        Run(action);

        Check_One_Message_Naming_The_Unit(Nothing_Changed);
        QVERIFY(!Platform::Seam::Asked_Messages().contains(Not_Found));
        const QString change = Model_Change(before);
        QVERIFY2(change.isEmpty(), qPrintable(change));
        if (unit_tables) {
            QCOMPARE(Bytes_Of(App().HW_Configuration_Array).toHex(), Unit_Hardware.toHex());
            QCOMPARE(Bytes_Of(App().Super_User_Settings_Array).toHex(), Unit_Super_User.toHex());
        }
        QCOMPARE(Marks(), marks);
        QVERIFY(!App().Flag_Opening_File);
        // The window shows the configuration it had.
        QCOMPARE(App().Presets_Array[0]->Name, QStringLiteral("My clean"));
        if (action == Action::Read_Easy)
            QVERIFY(Column(Window_Easy_Setup()->Sounds()->Presets_Listbox_Presets(), 1).contains(QStringLiteral("My clean")));
    }

    // A read in the Advanced window that fails on the bus, after reads that completed: the node
    // table goes back with the rest, so the pages, a window switch either way and the file saved
    // show the configuration from before.
    void busFailureAfterCompletedReadsChangesNothing_data()
    {
        QTest::addColumn<QStringList>("unit");
        QTest::addColumn<int>("reads");       // completed reads in the Advanced window before it
        QTest::addColumn<QString>("command");  // answered ERR in the read that fails
        QTest::addColumn<bool>("saved");      // Save As in Easy Setup before: the file compared with
        QTest::newRow("node list of the second read") << Default_Unit << 0 << "get_node_info" << true;
        // A save would keep the foot controller's record from the unit's: the bytes a save would
        // write are compared instead.
        QTest::newRow("node list, record waiting for Easy Setup") << Default_Unit << 1 << "get_node_info" << false;
        QTest::newRow("foot controller record, record waiting for Easy Setup")
            << Default_Unit << 1 << "get_remote_sett" << false;
        QTest::newRow("foot controller record, record waiting, one loop group")
            << Unit_Options << 1 << "get_remote_sett" << false;
    }
    void busFailureAfterCompletedReadsChangesNothing()
    {
        QFETCH(QStringList, unit);
        QFETCH(int, reads);
        QFETCH(QString, command);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        const QString before_path = saved ? dir.filePath(QStringLiteral("before.hcf")) : QString();
        const int line = Line_In_Next_Read(unit, reads, before_path, command);
        QVERIFY2(line > 0, "the whole read did not get so far");

        sim = std::make_unique<UnitSim>();
        QVERIFY2(sim->Start(unit + QStringList{"--reply-at", QString::number(line) + "=ERR"}),
                 qPrintable(sim->Error()));
        QByteArray before = Start_Up_Read_Then_Advanced(reads, before_path);
        if (QTest::currentTestFailed())
            return;
        if (!saved)
            before = File_Bytes();
        QVERIFY(!before.isEmpty());
        const QStringList nodes = Foot_Controller_List();
        QVERIFY2(nodes.contains(QStringLiteral("V68 (V68) ")), qPrintable(nodes.join(", ")));
        const QList<bool> marks = Marks();

        QCOMPARE(Read_In_Advanced(), QStringList{Msg_Comm_Error});
        QCOMPARE(Platform::Seam::Asked().last().request.explanation, Nothing_Changed);
        QCOMPARE(Marks(), marks);
        QCOMPARE(Foot_Controller_List(), nodes);

        Switch_Window(false);
        QCOMPARE(int(App().Foot_Controler_Settings_Array[0]->Model_ID), 5);  // the V68's
        const QString difference = First_Change(before, Save_As(dir.filePath(QStringLiteral("easy.hcf"))));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        Switch_Window(true);
        QCOMPARE(Foot_Controller_List(), nodes);
        const QString again = First_Change(before, Save_As(dir.filePath(QStringLiteral("advanced.hcf"))));
        QVERIFY2(again.isEmpty(), qPrintable(again));
    }

    // "Save" answered to the question before the read: the file then holds the configuration, so
    // after a read that fails the Save item stays off, as the save left it.
    void savedBeforeAReadThatFailsLeavesNothingToSave_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("fault");
        QTest::newRow("Easy Setup, loop table") << Action::Read_Easy << "get_r_tbl=ERR";
        QTest::newRow("Advanced Settings, node list") << Action::Read_Advanced << "get_node_info=ERR";
    }
    void savedBeforeAReadThatFailsLeavesNothingToSave()
    {
        QFETCH(Action, action);
        QFETCH(QString, fault);
        Start_With_Users_Configuration(action);
        const int window = action == Action::Read_Easy ? 1 : 0;
        App().Set_Item_Flag(window, QStringLiteral("FileSave"), true);  // as after an edit
        QList<bool> marks = Marks();
        marks[2 * window] = false;  // as the save leaves it; the other marks as they were
        sim = std::make_unique<UnitSim>();
        QVERIFY2(sim->Start(Unit_Options + QStringList{"--reply-once", fault}), qPrintable(sim->Error()));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.hcf"));
        Platform::Seam::Queue_Answer(Platform::Answer::Default);  // "Save"
        Platform::Seam::Queue_Path(path);
        Run(action);

        const QStringList told = Platform::Seam::Asked_Messages();
        QCOMPARE(told.size(), 2);
        QVERIFY(told[0].startsWith(QStringLiteral("This operation will overwrite")));
        QCOMPARE(told[1], Msg_Comm_Error);
        QCOMPARE(Platform::Seam::Asked().last().request.explanation, Nothing_Changed);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString difference = First_Change(file.readAll(), File_Bytes());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QAction* save = window == 0 ? Window_Main()->FileSave() : Window_Easy_Setup()->FileSave();
        QVERIFY(!save->isEnabled());
        QCOMPARE(Marks(), marks);
    }

    // The start-up read keeps its rule: a unit that answered but could not be read changes nothing,
    // so the program holds the factory configuration, as after an offline start.
    void startUpReadThatBreaksOffKeepsTheFactoryConfiguration()
    {
        Fresh_Offline_Start();
        const QByteArray factory = File_Bytes();
        QStringList received;
        {
            Fresh_Application();
            UnitSim whole;
            QVERIFY2(whole.Start(Unit_Options), qPrintable(whole.Error()));
            App().Event_Open();
            QVERIFY(Platform::Seam::Asked().isEmpty());
            QVERIFY(File_Bytes() != factory);
            received = UnitSim::Received(whole.Dump());
            App().Zubrak_Close_Communication();
        }
        const qsizetype loops = received.indexOf(QStringLiteral("get_r_tbl"));
        QVERIFY(loops > 0);

        Fresh_Application();
        Start_Unit_Ending_After(int(loops + 1));
        App().Event_Open();

        Check_One_Message_Naming_The_Unit(Nothing_Changed);
        const QString change = First_Change(factory, File_Bytes());
        QVERIFY2(change.isEmpty(), qPrintable(change));
        QVERIFY(!App().Item_Flag(1, QStringLiteral("FileSave")));
        QVERIFY(Window_Easy_Setup()->isVisible());
    }

    void sendThatBreaksOffTellsOnce_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("written");  // the unit's tables were written before the unit ended
        QTest::newRow("setlist: song-select table") << Action::Send_Setlist << "set_song_select_tbl" << 1 << false;
        QTest::newRow("setlist: node records") << Action::Send_Setlist << "get_remote_sett" << 0 << false;
        QTest::newRow("setlist: set list lines") << Action::Send_Setlist << "set_remote_stls" << 3 << false;
        QTest::newRow("setlist: commit") << Action::Send_Setlist << "cmt_remote_stls" << 0 << false;
        QTest::newRow("sounds: unit tables") << Action::Send_Sounds << "set_cc_tbl" << 2 << false;
        QTest::newRow("sounds: display names") << Action::Send_Sounds << "set_remote_prna" << 3 << true;
        QTest::newRow("rig: node records") << Action::Rebuild_Rig << "get_remote_sett" << 0 << true;
        QTest::newRow("rig: node write") << Action::Rebuild_Rig << "set_remote_sett" << 1 << true;
        QTest::newRow("foot controller page: node records") << Action::Node_List << "get_remote_sett" << 0 << false;
        QTest::newRow("File > Update, Easy Setup") << Action::Update_Easy << "set_r_tbl" << 1 << false;
        QTest::newRow("File > Update, Advanced Settings") << Action::Update_Advanced << "set_pc_sett" << 0 << false;
    }
    void sendThatBreaksOffTellsOnce()
    {
        QFETCH(Action, action);
        QFETCH(QString, command);
        QFETCH(int, lines);
        QFETCH(bool, written);
        const int answered = Lines_Before_End(action, command, lines, false);
        QVERIFY2(answered > 0, "the whole send did not get so far");

        Start_With_Users_Configuration(action);
        Start_Unit_Ending_After(answered);
        Run(action);

        Check_One_Message_Naming_The_Unit(QString());
        QVERIFY(!Platform::Seam::Asked_Messages().contains(Not_Found));
        // Nobody chose to work offline: the unit's hardware and super-user values stay.
        QCOMPARE(Bytes_Of(App().HW_Configuration_Array).toHex(), Unit_Hardware.toHex());
        QCOMPARE(Bytes_Of(App().Super_User_Settings_Array).toHex(), Unit_Super_User.toHex());
        // Only a write of the tables that the unit took marks it up to date.
        if (action != Action::Send_Setlist && action != Action::Node_List)
            QCOMPARE(App().Item_Flag(action == Action::Update_Advanced ? 0 : 1, QStringLiteral("FileUpdateZubrak")),
                     !written);
    }

    // A port with the wrong device on it, or a line fault: from a line of the action on, junk lines
    // come every 100 ms or every second in place of the unit's answers. The transfer fails within
    // seconds, as for a unit that broke off: one message, over no transfer window, nothing of the
    // configuration or the marks changed, the unit's tables of the connect kept. Junk where a read
    // waits fails it at once; where the commit waits, which ignores other lines, it counts as silence.
    // So do lines that answer nothing (the unit's notes and forwarded MIDI, a late identity line)
    // wherever they come, and an "OK" once a table's END has gone out.
    void junkInPlaceOfAnswersEndsTheTransfer_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("command");  // the line that gets junk for an answer, counted from it
        QTest::addColumn<int>("nth");          // 1: that line itself; without a command, the action's nth
        QTest::addColumn<int>("interval");     // milliseconds between junk lines
        QTest::addColumn<QString>("line");     // the same line every time; empty: numbered junk
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("explanation");
        for (int interval : {100, 1000}) {
            const QByteArray every = interval == 100 ? ", every 100 ms" : ", every second";
            QTest::newRow("File > Read, loop table" + every)
                << Action::Read_Easy << QString() << 10 << interval << QString() << Msg_Comm_Error << Nothing_Changed;
            QTest::newRow("File > Read, set list" + every) << Action::Read_Easy << "get_remote_stls" << 1 << interval
                                                           << QString() << Msg_Comm_Error << Nothing_Changed;
            QTest::newRow("File > Read, display names" + every) << Action::Read_Easy << "get_remote_prna" << 1
                                                                << interval << QString() << Msg_Comm_Error
                                                                << Nothing_Changed;
            QTest::newRow("File > Update, tables" + every)
                << Action::Update_Advanced << QString() << 10 << interval << QString() << Msg_Comm_Error << QString();
            QTest::newRow("File > Update, commit" + every)
                << Action::Update_Advanced << "commit" << 1 << interval << QString() << Timeout_Text << QString();
            QTest::newRow("foot controller record" + every) << Action::Node_List << "get_remote_sett" << 1 << interval
                                                            << QString() << Msg_Comm_Error << QString();
        }
        const std::pair<const char*, QString> silent_lines[] = {
            {"a note", "% note"}, {"forwarded MIDI", "$M01C00500"}, {"a system-exclusive line", "$S01F07D01F7"},
            {"a late identity line", "ZUBRAK"}};
        for (const auto& [name, line] : silent_lines) {
            QTest::newRow(QByteArray("File > Read, loop table, ") + name + " every 100 ms")
                << Action::Read_Easy << QString() << 10 << 100 << line << Timeout_Text << Nothing_Changed;
        }
        // Each "OK" takes the table's next line, then the first one after its END is no answer.
        QTest::newRow("File > Update, OK every 20 ms")
            << Action::Update_Advanced << QString() << 12 << 20 << "OK" << Timeout_Text << QString();
        // A relay write's "OK" again gets its first line again, but answers nothing.
        QTest::newRow("set list send, OK every 20 ms from its command")
            << Action::Send_Setlist << "set_remote_stls" << 1 << 20 << "OK" << Timeout_Text << QString();
        QTest::newRow("sound names send, OK every 20 ms from its command")
            << Action::Send_Sounds << "set_remote_prna" << 1 << 20 << "OK" << Timeout_Text << QString();
    }
    void junkInPlaceOfAnswersEndsTheTransfer()
    {
        QFETCH(Action, action);
        QFETCH(QString, command);
        QFETCH(int, nth);
        QFETCH(int, interval);
        QFETCH(QString, line);
        QFETCH(QString, message);
        QFETCH(QString, explanation);
        const int from = command.isEmpty() ? nth : Lines_Before_End(action, command, nth, false);
        QVERIFY2(from > 0, "the whole action did not get so far");

        Start_With_Users_Configuration(action);
        const Model_State before = Model_Now(false);
        const QList<bool> marks = Marks();
        sim = std::make_unique<UnitSim>();
        QVERIFY2(sim->Start(Unit_Options, false), qPrintable(sim->Error()));
        Line_Peer peer;
        QVERIFY2(peer.Start(sim->Device_Path(), interval, line), qPrintable(peer.Error()));
        QVERIFY2(peer.Junk_From(from), qPrintable(peer.Error()));
        // The unit answers fast: the junk begins well within the first second.
        peer.Quiet_After(5000);
        Run(action);

        QVERIFY2(!peer.Quieted(), "the transfer still ran 5 s after it began");
        QCOMPARE(Told_Messages(), QStringList{message});
        QCOMPARE(Told().first().request.explanation, explanation);
        QVERIFY(Told_Over_A_Transfer_Window().isEmpty());
        QVERIFY(!App().ComPort->IsConnected());
        // A read puts the configuration back; an update or a send prepares it for the unit as it
        // always does (a whole one changes it the same way), and the unit keeps what it had stored.
        // A send marks Update as it begins, whatever comes of it, and commits the unit's tables
        // before its foot controller or display part, where these rows cut it off.
        const bool send = action == Action::Send_Setlist || action == Action::Send_Sounds;
        if (action != Action::Update_Advanced && !send) {
            const QString change = Model_Change(before);
            QVERIFY2(change.isEmpty(), qPrintable(change));
        }
        QCOMPARE(Bytes_Of(App().HW_Configuration_Array).toHex(), Unit_Hardware.toHex());
        QCOMPARE(Bytes_Of(App().Super_User_Settings_Array).toHex(), Unit_Super_User.toHex());
        if (!send) {
            QCOMPARE(Marks(), marks);
            QCOMPARE(sim->Dump()["commits"].toInt(), 0);
        }
    }

    // The node list reads each node's record and connects first when it finds the link closed. With
    // the unit lost at the first of two nodes, the read of the second asks to connect inside the
    // transfer that lost it. That connect is refused: no port search, and the unit's hardware and
    // super-user values stay in place of the offline ones; the configuration saved after a switch to
    // the other window and back is the one saved before.
    void refusedConnectKeepsTheUnitsValues()
    {
        const int answered = Lines_Before_End(Action::Node_List, "get_remote_sett", 0, false);
        QVERIFY2(answered > 0, "the whole node list did not get so far");
        // The whole node list asks for a record after the one the unit ends at.
        QVERIFY(Probe(Action::Node_List).filter(QStringLiteral("get_remote_sett")).size() >= 2);

        Start_With_Users_Configuration(Action::Node_List);
        Window_Main_Class* advanced = Window_Main();
        class Window_Easy_Setup* easy = Window_Easy_Setup();
        QTemporaryDir dir;
        const QByteArray before = Save_As_With_Mouse(advanced, dir.filePath("before.hcf"));
        QVERIFY(!before.isEmpty());
        Platform::Seam::Clear();

        Start_Unit_Ending_After(answered);
        Run(Action::Node_List);

        Check_One_Message_Naming_The_Unit(QString());
        QVERIFY(!Platform::Seam::Asked_Messages().contains(Not_Found));
        QCOMPARE(Bytes_Of(App().HW_Configuration_Array).toHex(), Unit_Hardware.toHex());
        QCOMPARE(Bytes_Of(App().Super_User_Settings_Array).toHex(), Unit_Super_User.toHex());

        QVERIFY(Choose_With_Mouse(advanced, advanced->WindowMenu(), advanced->WindowEasySetup()));
        QTRY_VERIFY(easy->isVisible());
        QVERIFY(Choose_With_Mouse(easy, easy->WindowMenu(), easy->WindowAdvancedSettings()));
        QTRY_VERIFY(advanced->isVisible());
        QVERIFY(Save_As_With_Mouse(advanced, dir.filePath("after.hcf")) == before);
        QCOMPARE(Told_Messages().size(), 1);
    }
};

QTEST_MAIN(TestFailedTransfers)
#include "tst_failed_transfers.moc"
