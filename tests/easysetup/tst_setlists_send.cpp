// Sending a setlist and the sound names through the simulated unit: what each bus gets, in which
// order, the tables the send builds, sends that stop at the first failing link operation, and display
// names that come back from the unit as they were sent.
#include "setlists_fixture.h"

#include "UnitSim.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "platform/FileDialogs.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace SetlistsFixture;

namespace {
// The tests compare these texts exactly with the messages and wait texts they record, so a change
// of wording has to be made here as well.
const QString No_Node = QStringLiteral("No V64 / V68 Foot Controller or Display found");
const QString Comm_Error = QStringLiteral("Error communicating with PNR | JWF | Zubrak");
const QString Wait_Text = QStringLiteral("Updating Foot Controller");

// The link's headless windows, noting every timed wait window asked for.
class Recording_Windows : public Link_Window_Factory {
public:
    // Dialogs and progress wheels are passed on to the headless factory, so the link behaves as it
    // does without this recorder.
    std::shared_ptr<Link_Window_Factory> inner = Link_Headless_Windows();
    QStringList waits;
    Link_Modal_Window& Progress_Dialog() override { return inner->Progress_Dialog(); }
    Link_Modal_Window& Progress_Wheel() override { return inner->Progress_Wheel(); }
    std::unique_ptr<Link_Modal_Window> New_Progress_Wheel() override { return inner->New_Progress_Wheel(); }
    // The duration is ignored and the call isn't passed on, so a test can check that a wait was
    // requested without sitting through it.
    void Wait_Window(qint64, const QString& text) override { waits << text; }
};

// The commands the unit received from the song-select write (or the unit write) on, in order.
QStringList Commands_From(const QJsonObject& dump, const QString& first)
{
    // Takes the leading lowercase word of a line as the command and leaves out its arguments.
    // Lines that start with something else are skipped.
    static const QRegularExpression command(QStringLiteral("^[a-z][a-z_]*"));
    QStringList out;
    for (const QString& line : UnitSim::Received(dump)) {
        const auto m = command.match(line);
        if (m.hasMatch())
            out << m.captured(0);
    }
    // Starts at the first occurrence, so a result holding just that command proves nothing came
    // after it. If the command was never received the list is empty, and the comparison fails.
    const qsizetype at = out.indexOf(first);
    return at < 0 ? QStringList() : out.mid(at);
}

QByteArray Image_Bytes(const ByteTable<1024>& image)
{
    // The length is given explicitly because the table may contain zero bytes, which would end the
    // data early if it were read as a C string. The bytes are copied.
    return QByteArray(reinterpret_cast<const char*>(image.data()), 1024);
}

QByteArray Name_At(const QJsonObject& node, const char* list, int index)
{
    return UnitSim::Name(node[QLatin1String(list)].toArray().at(index));
}
}  // namespace

// Each test starts the simulated unit with its own options, loads a setlist, sends it, and then
// reads the unit's dump. The dump shows the lines received and the contents of each node, which
// are compared with the tables kept in App().
class TestSetlistsSend : public QObject {
    Q_OBJECT
    class Window_Easy_Setup* w = nullptr;
    Setlists_Page* p = nullptr;
    // Shared with the port, which uses it as its window factory, while the tests read the recorded
    // waits from it.
    std::shared_ptr<Recording_Windows> windows;
    // Owned by the test object: created in init and deleted in cleanup.
    UnitSim* sim = nullptr;

    void Start_Sim(const QStringList& options)
    {
        // A failing QVERIFY2 returns from this helper only, so the calling test carries on and its
        // later checks fail as well.
        QVERIFY2(sim->Start(QStringList{"--unpaced"} + options), qPrintable(sim->Error()));
    }
    // Three songs with distinct switch bytes and controllers, a setlist of them, sound names.
    void Three_Song_Setlist()
    {
        // The numbers and bytes differ from song to song, so data that ended up in the wrong
        // position would be noticed.
        Add_Song(1, "Opener", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 7);
        Add_Song(2, "Ballad", {128, 129, 245, 246, 253, 254, 255, 0, 1, 2});
        Add_Song(3, "Encore", {}, 119);
        // The play order 3, 1, 2 differs from the ID order, so a send that went by ID would give
        // different tables.
        Add_Setlist(4, "Friday", {3, 1, 2});
        // Every third sound, starting with 0, has an empty name: 0, 3 and 6 are blank, while 1 is
        // "Sound 1".
        for (int j = 0; j < 128; ++j)
            App().Presets_Array[j]->Name = j % 3 ? QStringLiteral("Sound %1").arg(j) : QString();
        Show(w);
    }

private slots:
    void init()
    {
        w = Fresh_Window();
        p = w->Setlists();
        // A new recorder for each test starts with no waits noted.
        windows = std::make_shared<Recording_Windows>();
        App().ComPort->Set_Window_Factory(windows);
        // Created but not started, because the tests choose their own options and one of them runs
        // without a unit.
        sim = new UnitSim;
    }
    void cleanup()
    {
        // The link is closed before the simulator at its other end is deleted. Qt Test also calls
        // cleanup after a failed test.
        App().Zubrak_Close_Communication();
        delete sim;
        sim = nullptr;
    }
    void cleanupTestCase()
    {
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    void whatEachBusGets_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("commands");  // from the song-select write on
        QTest::addColumn<QList<int>>("imageNodes");  // slots that get the set list
        QTest::addColumn<QList<int>>("displays");
        QTest::addColumn<bool>("waited");
        // The part common to the four cases: the song-select table, its commit, and the request
        // for the node list. One get_remote_sett per node follows.
        const QStringList head{"set_song_select_tbl", "commit", "get_node_info"};
        // Without options the simulator has a V68 in slot 0 and a display in slot 1. The set list
        // goes to the first, the sound and song names to the second.
        QTest::newRow("V68 and display")
            << QStringList{} << head + QStringList{"get_remote_sett", "get_remote_sett", "set_remote_stls", "set_remote_prna",
                                                    "set_remote_sona", "cmt_remote_stls"}
            << QList<int>{0} << QList<int>{1} << true;
        // Each V64 gets its own copy of the set list, but a single commit at the end covers both.
        QTest::newRow("two V64")
            << QStringList{"--node", "V64:00000011", "--node", "V64:00000012"}
            << head + QStringList{"get_remote_sett", "get_remote_sett", "set_remote_stls", "set_remote_stls", "cmt_remote_stls"}
            << QList<int>{0, 1} << QList<int>{} << true;
        // A display alone gets both name tables and the commit. The wait window is expected only
        // where a foot controller received the set list.
        QTest::newRow("display alone")
            << QStringList{"--node", "display:0000FF02"}
            << head + QStringList{"get_remote_sett", "set_remote_prna", "set_remote_sona", "cmt_remote_stls"} << QList<int>{}
            << QList<int>{0} << false;
        // Both nodes are asked for their settings, yet neither is a type that takes the set list
        // or the names. The send ends without a node commit, and the message says that no usable
        // node was found.
        QTest::newRow("V62 and V66 only")
            << QStringList{"--node", "V62:00000001", "--node", "V66:00000002"}
            << head + QStringList{"get_remote_sett", "get_remote_sett"} << QList<int>{} << QList<int>{} << false;
    }
    void whatEachBusGets()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, commands);
        QFETCH(QList<int>, imageNodes);
        QFETCH(QList<int>, displays);
        QFETCH(bool, waited);
        Start_Sim(options);
        Three_Song_Setlist();
        QVERIFY(p->Setlist_Btn_Update_Setlist()->isEnabled());
        QTest::mouseClick(p->Setlist_Btn_Update_Setlist(), Qt::LeftButton);

        const QJsonObject dump = sim->Dump();
        QCOMPARE(Commands_From(dump, "set_song_select_tbl"), commands);
        // One node that takes data is enough. It decides between a node commit with no message and
        // a message with no commit.
        const bool served = !imageNodes.isEmpty() || !displays.isEmpty();
        QCOMPARE(Platform::Seam::Asked_Messages(), served ? QStringList() : QStringList{No_Node});
        QCOMPARE(dump["node_commits"].toInt(), served ? 1 : 0);
        QCOMPARE(windows->waits, waited ? QStringList{Wait_Text} : QStringList());
        // The node has to hold exactly the 1024 bytes that the send built in App().
        for (int slot : imageNodes)
            QCOMPARE(UnitSim::Bytes(UnitSim::Node(dump, slot)["set_list"]), Image_Bytes(App().FC_Setlist_Array));
        for (int slot : displays) {
            const QJsonObject node = UnitSim::Node(dump, slot);
            // Samples an empty name, two ordinary ones and the last of the 128.
            for (int j : {0, 1, 2, 127})
                QCOMPARE(Name_At(node, "preset_names", j), App().Presets_Array[j]->Name.toLatin1());
            // Song names are indexed by play position, counting from 1. Entry 0 stays empty, 1 is
            // the first song of the setlist, and 4 is already past its end.
            QCOMPARE(Name_At(node, "song_names", 0), QByteArray());
            QCOMPARE(Name_At(node, "song_names", 1), QByteArray("Encore"));
            QCOMPARE(Name_At(node, "song_names", 3), QByteArray("Ballad"));
            QCOMPARE(Name_At(node, "song_names", 4), QByteArray());
        }
        // Position 0 is unused, giving FF. Song 3 has 119, which is 77 in hex, song 1 has 7, and
        // song 2 was added without a number, so it is FF like the unused position after it.
        QCOMPARE(UnitSim::Table(dump, "song_select_tbl").left(5), QByteArray::fromHex("FF7707FFFF"));
    }

    void imageAndTables_data()
    {
        QTest::addColumn<QList<int>>("songIds");  // the setlist's table
        QTest::addColumn<int>("count");
        QTest::newRow("three songs") << QList<int>{3, 1, 2} << 3;
        QTest::newRow("99 songs") << QList<int>(99, 2) << 99;
        // Neither the empty slot nor ID 50, which has no song, is counted, so the count is 3. The
        // songs keep their positions all the same: song 3 stays at 3 and song 2 at 5.
        QTest::newRow("a gap and a deleted song") << QList<int>{1, 255, 3, 50, 2} << 3;
    }
    void imageAndTables()
    {
        QFETCH(QList<int>, songIds);
        QFETCH(int, count);
        Start_Sim({"--node", "V68:0012A0B1"});
        Add_Song(1, "Opener", {}, 7);
        Add_Song(2, "Ballad", {}, 255);
        Add_Song(3, "Encore", {}, 119);
        Add_Setlist(4, "Friday", songIds);
        // A recognisable pattern in place of zeros shows which bytes the send leaves alone.
        for (int i = 0; i < 1024; ++i)
            App().FC_Setlist_Array[i] = byte(i * 7);
        const ByteTable<1024> before = App().FC_Setlist_Array;
        Show(w);
        // Called directly, without the button, because this test is about the tables and not the
        // page.
        p->FC_Send_Setlist();

        const ByteTable<1024>& image = App().FC_Setlist_Array;
        // The positions fill bytes 10 to 999, ten bytes each. The samples are the edges of what
        // lies outside them, up to the count in the last byte: these bytes must keep the pattern.
        for (int i : {0, 9, 1000, 1022})
            QCOMPARE(image[i], before[i]);
        QCOMPARE(int(image[1023]), count);
        QCOMPARE(App().Song_Select_CC_Array[0], byte(255));
        QCOMPARE(App().Song_Names_orderd_by_Setlist_Array[0], QString());
        // Works out the expected content again from the setlist and the songs, for all 99
        // positions including those past the end of the setlist.
        for (int pos = 1; pos <= 99; ++pos) {
            // Table entries count from 0 and positions from 1. A position past the end of the
            // setlist is treated as an empty slot.
            const int id = pos <= songIds.size() ? songIds[pos - 1] : 255;
            const Song* song = nullptr;
            for (const auto& s : App().Songs_Array)
                if (int(s->ID) == id)
                    song = s.get();
            // Position 5, for example, fills bytes 50 to 59. Without a song its ten bytes are 255,
            // so nothing of the earlier pattern may remain there.
            for (int k = 0; k < 10; ++k)
                QCOMPARE(image[10 * pos + k], song ? song->Presets[k] : byte(255));
            QCOMPARE(App().Song_Select_CC_Array[pos], song ? song->Song_Select_CC_No : byte(255));
            QCOMPARE(App().Song_Names_orderd_by_Setlist_Array[pos], song ? song->Name : QString());
        }
        QCOMPARE(UnitSim::Bytes(UnitSim::Node(sim->Dump(), 0)["set_list"]), Image_Bytes(image));
    }

    void oldLayoutSendsNoSongSelectTable()
    {
        Start_Sim({"--layout", "old"});
        Three_Song_Setlist();
        p->FC_Send_Setlist();
        const QJsonObject dump = sim->Dump();
        // With this layout the unit must not be sent the song-select table, but the rest of the
        // send still has to run through to the node commit.
        QVERIFY(!UnitSim::Received(dump).contains("set_song_select_tbl"));
        QCOMPARE(Commands_From(dump, "get_node_info").last(), QStringLiteral("cmt_remote_stls"));
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }

    void noUnitKeepsTheMessage()
    {
        qputenv("ZUBRAK_PORTS", "");
        Three_Song_Setlist();
        // No simulator is started here, so the question about the missing unit has to have its
        // answer queued before the send.
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // "Work offline"
        p->FC_Send_Setlist();
        // Working offline doesn't end the send. It goes on with no nodes and then reports that
        // too, so two messages appear, in this order.
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList({"Cannot find PNR | JWF | Zubrak", No_Node}));
        QCOMPARE(App().ComPort->m_i_total_num_nodes, 0);
        QCOMPARE(App().FC_Setlist_Array[1023], byte(3));  // the tables are built all the same
    }

    void aFailingOperationStopsTheSend_data()
    {
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<QString>("lastCommand");
        QTest::addColumn<QString>("message");
        // The option replaces the unit's reply to one command. The cases follow the order of the
        // send, from its first write to the names for the display, and the expected text changes
        // with the kind of failure.
        QTest::newRow("song-select write") << QStringList{"--reply-once", "set_song_select_tbl=ERR"}
                                           << "set_song_select_tbl" << Comm_Error;
        QTest::newRow("node list") << QStringList{"--reply-once", "get_node_info=ERR"} << "get_node_info" << Comm_Error;
        QTest::newRow("set list") << QStringList{"--reply-once", "set_remote_stls=BUSY"} << "set_remote_stls"
                                  << QStringLiteral("PNR | JWF | Zubrak busy");
        QTest::newRow("display falls silent") << QStringList{"--reply-once", "set_remote_prna="} << "set_remote_prna"
                                              << QStringLiteral("Error: Timeout while communicating with PNR | JWF | Zubrak");
    }
    void aFailingOperationStopsTheSend()
    {
        QFETCH(QStringList, fault);
        QFETCH(QString, lastCommand);
        QFETCH(QString, message);
        Start_Sim(fault);
        Three_Song_Setlist();
        p->FC_Send_Setlist();
        const QJsonObject dump = sim->Dump();
        // The failing command has to be the last one received: nothing is repeated and no later
        // step is tried.
        QCOMPARE(Commands_From(dump, lastCommand), QStringList{lastCommand});
        // Without the commit, a node that already received data before the failure isn't told to
        // store it.
        QCOMPARE(dump["node_commits"].toInt(), 0);
        // One failure gives one message. In particular, the message about missing nodes must not
        // follow a failed node list.
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{message});
        QVERIFY(windows->waits.isEmpty());
    }

    void aWriteBreakingOffMidway()
    {
        // The unit stops answering in the middle of the set list's data lines.
        Start_Sim({});
        Three_Song_Setlist();
        // This first send runs to completion and serves to find the line at which the set list
        // starts.
        p->FC_Send_Setlist();
        const QStringList all = UnitSim::Received(sim->Dump());
        const qsizetype stls = all.indexOf("set_remote_stls");
        // Other commands come before this one, so the index must be above 0. The same check
        // catches -1, when the command wasn't received.
        QVERIFY(stls > 0);
        // The second run starts from a new simulator and a closed link, with no messages or waits
        // left over, so the checks at the end see that run alone.
        sim->Stop();
        App().Zubrak_Close_Communication();
        Platform::Seam::Clear();
        windows->waits.clear();

        // The index counts from 0, so this number covers the command itself and the five lines
        // after it. It relies on both runs sending the same lines up to there.
        Start_Sim({"--silent-after", QString::number(stls + 6)});
        p->FC_Send_Setlist();
        const QJsonObject dump = sim->Dump();
        // Data lines aren't counted as commands, so this shows that neither a second attempt nor a
        // commit came after the broken write.
        QCOMPARE(Commands_From(dump, "set_remote_stls"), QStringList{"set_remote_stls"});
        QCOMPARE(dump["node_commits"].toInt(), 0);
        QCOMPARE(Platform::Seam::Asked_Messages().size(), 1);
        QVERIFY(windows->waits.isEmpty());
    }

    void updateSoundSettings_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("commands");  // from the node list on
        QTest::addColumn<int>("commits");
        QTest::newRow("V68 and display") << QStringList{}
                                         << QStringList{"get_node_info", "get_remote_sett", "get_remote_sett",
                                                        "set_remote_prna", "cmt_remote_stls"}
                                         << 1;
        // Each display gets the sound names, and one commit serves both.
        QTest::newRow("two displays")
            << QStringList{"--node", "display:00000001", "--node", "display:00000002"}
            << QStringList{"get_node_info", "get_remote_sett", "get_remote_sett", "set_remote_prna", "set_remote_prna",
                           "cmt_remote_stls"}
            << 1;
        // The nodes are still asked for, but without a display there is nothing to write to them
        // or to commit.
        QTest::newRow("no display") << QStringList{"--node", "V68:00000003"}
                                    << QStringList{"get_node_info", "get_remote_sett"} << 0;
    }
    void updateSoundSettings()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, commands);
        QFETCH(int, commits);
        Start_Sim(options);
        Three_Song_Setlist();
        // Slot 0 sends tap tempo: its rate is merged into the value the unit gets.
        App().PC_Settings_Array[0] = 5;
        App().Presets_Array[0]->BPM_Numbers_Array[0] = 120;
        // Set beforehand so that finding it cleared at the end shows the effect of a successful
        // send.
        w->Set_Update_Mark(true);
        w->TabPanel_EasySetup()->Set_Value(1);
        // Enabled by hand because a disabled button ignores the mouse click below.
        w->Sounds()->Presets_Btn_Update_Presets()->setEnabled(true);
        QTest::mouseClick(w->Sounds()->Presets_Btn_Update_Presets(), Qt::LeftButton);

        const QJsonObject dump = sim->Dump();
        // The 120 beats per minute have to end up in the value byte of slot 0 before the tables
        // are written.
        QCOMPARE(App().Presets_Array[0]->CC_Values_Array[0], byte(120));
        QCOMPARE(Commands_From(dump, "set_pc_tbl").first(), QStringLiteral("set_pc_tbl"));  // the unit write first
        QCOMPARE(Commands_From(dump, "get_node_info"), commands);
        // The unit's own commit and the commit for the nodes are counted separately. The first is
        // expected once in all three cases, even without a display.
        QCOMPARE(dump["commits"].toInt(), 1);
        QCOMPARE(dump["node_commits"].toInt(), commits);
        QVERIFY(!w->Update_Mark());
        QVERIFY(windows->waits.isEmpty());
        QVERIFY(Platform::Seam::Asked().isEmpty());
        // The display is in slot 1 of the default set-up and in slot 0 when two displays are
        // given. Sound 1 is checked because sound 0 has no name.
        if (commits)
            QCOMPARE(Name_At(UnitSim::Node(dump, options.isEmpty() ? 1 : 0), "preset_names", 1), QByteArray("Sound 1"));
    }

    // Names with dots go to the display with the dot in bit 7, come back as written through File >
    // Read, and a save after the read keeps them.
    void dottedNamesComeBackAsWritten()
    {
        Start_Sim({});
        Three_Song_Setlist();
        KelmiranApp& app = App();
        // Covers a dot at the end, in the middle and after every letter, and also the two cases
        // without a plain character before the dot: at the start and after another dot.
        const QStringList names{"Lead.", "Vol 2.5", "A.B.C.", ".Dot", "1..2"};
        for (int i = 0; i < names.size(); ++i)
            app.Presets_Array[i]->Name = names[i];
        w->TabPanel_EasySetup()->Set_Value(1);
        w->Sounds()->Presets_Btn_Update_Presets()->setEnabled(true);
        QTest::mouseClick(w->Sounds()->Presets_Btn_Update_Presets(), Qt::LeftButton);
        const QJsonObject display = UnitSim::Node(sim->Dump(), 1);
        // The dot is merged into the letter before it: "d" is 64 in hex and becomes E4, so five
        // characters take four bytes.
        QCOMPARE(Name_At(display, "preset_names", 0), QByteArray("Lea\xE4"));
        // "2" is 32 in hex and becomes B2. The literal is split in two because the 5 would
        // otherwise be read as part of the hex escape.
        QCOMPARE(Name_At(display, "preset_names", 1), QByteArray("Vol \xB2" "5"));

        // Overwrites the names in memory, so the right ones can come back only from the unit.
        for (int i = 0; i < names.size(); ++i)
            app.Presets_Array[i]->Name = QStringLiteral("Mine");
        // Cleared before the read, which is expected to finish without asking anything.
        w->Set_Save_Mark(false);
        QVERIFY(MenuBar_Easy_Setup()->Choose(QStringLiteral("FileReadZubrak")));
        QVERIFY(Platform::Seam::Asked().isEmpty());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(app.Presets_Array[i]->Name, names[i]);

        // The directory and the saved file are removed when this object goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Read.hcf"));
        // The path has to be queued before the menu command, which asks for it while it runs.
        Platform::Seam::Enable_Files();
        Platform::Seam::Queue_Path(path);
        QVERIFY(MenuBar_Easy_Setup()->Choose(QStringLiteral("FileSaveAs")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The sound names follow the 4352 bytes of tables, each after its length byte.
        const QByteArray bytes = file.readAll();
        // "Lead." has its length 5 at 4352 and its text at 4353 to 4357, so the next length byte
        // is at 4358.
        qsizetype at = 4352;
        for (int i = 0; i < names.size(); ++i) {
            QVERIFY(at < bytes.size());
            // Read as unsigned, so a length byte of 128 or more wouldn't turn negative.
            const int length = quint8(bytes[at]);
            // In the file the dots are ordinary characters again. The form with bit 7 set is used
            // for the display only.
            QCOMPARE(bytes.mid(at + 1, length), names[i].toLatin1());
            at += 1 + length;
        }
    }

    void updateSoundSettingsStopsWhenTheWriteFails()
    {
        Start_Sim({"--reply-once", "set_pc_tbl=ERR"});
        Three_Song_Setlist();
        // The tables for the unit are written first. When that fails, the send ends with one
        // message and doesn't ask for the node list.
        p->FC_Send_Sounds();
        const QJsonObject dump = sim->Dump();
        QVERIFY(!UnitSim::Received(dump).contains("get_node_info"));
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{Comm_Error});
    }
};

QTEST_MAIN(TestSetlistsSend)
#include "tst_setlists_send.moc"
