// Bus node access through the simulated unit: node lists of different buses, settings records, set
// lists, display names and the commit in both directions, nodes that stop answering, bad node lists.
#include "UnitSim.h"

#include "app/App.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"

#include <QJsonArray>
#include <QTest>

namespace {
const QString Comm_Error = QStringLiteral("Error communicating with PNR | JWF | Zubrak");
const QString Busy = QStringLiteral("PNR | JWF | Zubrak busy");
}  // namespace

// Qt Test runs init and cleanup around each test function and each data row, so every row starts
// from a fresh App and its own link. The UnitSim is a local of the test body and is already
// destroyed when cleanup disconnects. The link pointer is borrowed from App and must be fetched
// again after the instance is discarded.
class Tst_Link_Nodes : public QObject {
    Q_OBJECT

    ZubrakSerialPort* link = nullptr;
    std::shared_ptr<Link_Window_Factory> windows;

    // The simulator has to be up before the link opens, so a failed start returns false without
    // touching the link. Tests wrap the call in QVERIFY, which leaves the test body on false. The
    // order of the --node options is the order of the slots.
    bool Start(UnitSim& sim, const QStringList& options)
    {
        if (!sim.Start(QStringList{"--unpaced"} + options))
            return false;
        return App().Zubrak_Open_Communication();
    }
    // Returns the link's own record, not a copy: what a test writes here is what the link sends,
    // and what the link reads or clears shows up here. The index is not checked; the tests stay
    // within 0 to 15.
    NodeInfo& Slot(int i) { return *link->m_i_node_info[i]; }

private slots:
    void init()
    {
        // Must come before ComPort is read below, or link would point into the instance being
        // thrown away.
        App_Discard_Instance();
        App().m_i_last_selected_window = 0;
        link = App().ComPort;
        windows = Link_Headless_Windows();
        link->Set_Window_Factory(windows);
        Platform::Seam::Enable(true);
        // Messages recorded by an earlier test would otherwise count in the checks that compare
        // the whole list of messages asked.
        Platform::Seam::Clear();
    }
    void cleanup()
    {
        if (link)
            link->Disconnect();
    }

    void discovery_data()
    {
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<QList<quint32>>("codes");
        QTest::newRow("none") << QStringList{"--no-nodes"} << QList<quint32>{};
        QTest::newRow("one V64") << QStringList{"--node", "V64:00000007:1.3"} << QList<quint32>{0x10000003u};
        // The node given by number, 20000001, keeps that number as its product code. With four bus
        // nodes the total is 5 and the unit's own entry lands in slot 4.
        QTest::newRow("several and a display")
            << QStringList{"--node", "V62:00000011", "--node", "V68:0012A0B1:1.5", "--node", "20000001:00000099",
                           "--node", "display:0000FF02:1.2"}
            << QList<quint32>{0x10000002u, 0x10000005u, 0x20000001u, 0x10000006u};
        // A version byte of FF is kept as -1, the value that marks an unknown version.
        QTest::newRow("version FF") << QStringList{"--node", "V66:00000021:255.255"} << QList<quint32>{0x10000004u};
    }
    void discovery()
    {
        QFETCH(QStringList, nodes);
        QFETCH(QList<quint32>, codes);
        UnitSim sim;
        QVERIFY(Start(sim, nodes));
        QVERIFY(link->GetFootcontrollerInfo());
        QCOMPARE(link->m_i_total_num_nodes, codes.size() + 1);  // the unit counts itself
        const QJsonObject st = sim.Dump();
        for (int i = 0; i < codes.size(); ++i) {
            QCOMPARE(Slot(i).m_i_product_code, codes[i]);
            // 0x20000001 falls outside this range, so for that node only the product code and the
            // cleared flag are checked. The display's 0x10000006 falls inside: the link sets
            // m_b_is_footcontroller for displays too.
            const bool known = codes[i] >= 0x10000002u && codes[i] <= 0x10000006u;
            QCOMPARE(Slot(i).m_b_is_footcontroller, known);
            if (known) {
                const QJsonObject n = UnitSim::Node(st, i);
                // The simulator reports the version as 0 to 255 while the link keeps it signed,
                // hence the cast: 3 stays 3, but 255 becomes -1.
                QCOMPARE(Slot(i).m_i_fw_verision_major, qint8(n["fw_major"].toInt()));
                if (n["fw_major"].toInt() == 255)
                    QCOMPARE(int(Slot(i).m_i_fw_verision_major), -1);
                QCOMPARE(QByteArray(reinterpret_cast<const char*>(Slot(i).FC_Settings_Array.data()), 32),
                         UnitSim::Bytes(n["settings"]));
            }
        }
        // The unit's own entry follows the bus nodes; no settings are read for it.
        QCOMPARE(Slot(codes.size()).m_i_product_code, 0x10000001u);
        QVERIFY(!Slot(codes.size()).m_b_is_footcontroller);
        // Slots past the unit's entry must hold the empty ID 0xFFFFFFFF. With no bus nodes that
        // means slots 1 to 15.
        for (int i = codes.size() + 1; i < 16; ++i)
            QCOMPARE(Slot(i).m_i_unique_id, 0xFFFFFFFFu);
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }

    void settings_set_list_names_both_ways()
    {
        UnitSim sim;
        QVERIFY(Start(sim, {"--node", "V68:0012A0B1:1.5", "--node", "display:0000FF02:1.2"}));
        QVERIFY(link->GetFootcontrollerInfo());
        NodeInfo& fc = Slot(0);
        NodeInfo& disp = Slot(1);

        // Settings record out and back.
        for (int i = 0; i < 32; ++i)
            fc.FC_Settings_Array[i] = byte(i * 5 + 1);
        QVERIFY(link->SetFootcontrollerSettings(fc));
        link->CommitFootcontrollerChanges(true);
        QCOMPARE(sim.Dump()["node_commits"].toInt(), 1);
        // Wiping the local copy proves that the value checked next came back from the node. Byte
        // 31 was sent as 31 * 5 + 1 = 156, so a leftover zero cannot pass.
        fc.FC_Settings_Array.fill(0);
        link->GetFootcontrollerSettings(fc);
        QCOMPARE(fc.FC_Settings_Array[31], byte(31 * 5 + 1));

        // Set list out and back.
        for (int i = 0; i < 1024; ++i)
            fc.FC_Set_List_Array[i] = byte(i * 13);
        link->SetFootcontrollerSetList(fc);
        QCOMPARE(UnitSim::Bytes(UnitSim::Node(sim.Dump(), 0)["set_list"]),
                 QByteArray(reinterpret_cast<const char*>(fc.FC_Set_List_Array.data()), 1024));
        // A real copy, because the next line clears the array inside the record itself.
        const auto sent_list = fc.FC_Set_List_Array;
        fc.FC_Set_List_Array.fill(0);
        link->GetFootcontrollerSetList(fc);
        QCOMPARE(fc.FC_Set_List_Array, sent_list);
        QCOMPARE(link->m_i_progress, 160);

        // Display names out and back, dots riding on bit 7.
        for (int i = 0; i < 128; ++i)
            disp.PresetName[i] = QStringLiteral("Sound %1.").arg(i);
        disp.PresetName[1] = QStringLiteral("Lead.");
        // Every third name is empty, so both kinds make the trip: 0 is a multiple of 3 and stays
        // empty, while 98 leaves remainder 2 and becomes "Song98".
        for (int i = 0; i < 100; ++i)
            disp.SongName[i] = i % 3 ? QStringLiteral("Song%1").arg(i) : QString();
        link->SetDisplayPresetNames(disp);
        link->SetDisplaySongNames(disp);
        const QJsonObject st = sim.Dump();
        const QJsonArray presets = UnitSim::Node(st, 1)["preset_names"].toArray();
        // "Lead." takes four bytes, not five: 4C 65 61 for "Lea", then "d" (64) with bit 7 set for
        // the dot, giving E4. Zeros fill the field up to 16 bytes.
        QCOMPARE(UnitSim::Bytes(presets[1]), QByteArray::fromHex("4C6561E4000000000000000000000000"));
        disp.PresetName.fill(QString());
        // Filled with "x" rather than blanks, because some expected names are empty: SongName[0]
        // can only pass if the read really stores an empty string.
        disp.SongName.fill(QStringLiteral("x"));
        link->GetDisplayPresetNames(disp);
        link->GetDisplaySongNames(disp);
        QCOMPARE(disp.PresetName[1], QStringLiteral("Lead."));  // the dot comes back where it was
        QCOMPARE(disp.PresetName[7], QStringLiteral("Sound 7."));
        QCOMPARE(disp.SongName[0], QString());
        QCOMPARE(disp.SongName[98], QStringLiteral("Song98"));
        QVERIFY(Platform::Seam::Asked().isEmpty());
        QVERIFY(link->IsConnected());
    }

    void bad_node_lists_are_errors_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("BUSY") << "BUSY" << Comm_Error;
        QTest::newRow("noise") << "hello world" << Comm_Error;
        QTest::newRow("bad entry") << "2 0 10000005-0012A0B1 nonsense" << Comm_Error;
        QTest::newRow("ERR") << "ERR" << Comm_Error;
        // The word TIMEOUT is itself a reply here, and it has a message of its own, different from
        // the one shown when a node falls silent.
        QTest::newRow("TIMEOUT") << "TIMEOUT" << QStringLiteral("Error: Timeout while retrieving Foot Controller settings");
    }
    void bad_node_lists_are_errors()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        UnitSim sim;
        QVERIFY(Start(sim, {"--reply", "get_node_info=" + reply}));
        QVERIFY(!link->GetFootcontrollerInfo());
        // The list is taken whole or not at all. In the "bad entry" row the first node is well
        // formed, yet the count stays 0 and slot 0 keeps the empty ID.
        QCOMPARE(link->m_i_total_num_nodes, 0);
        QCOMPARE(Slot(0).m_i_unique_id, 0xFFFFFFFFu);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{message});
    }

    void oversized_node_count_is_clamped()
    {
        UnitSim sim;
        // The count is hexadecimal: 14 means 20, which matches the 20 entries appended below.
        QString list = "14 0";
        for (int i = 0; i < 20; ++i)
            list += QStringLiteral(" 20000001-%1").arg(i + 1, 8, 16, QLatin1Char('0'));
        QVERIFY(Start(sim, {"--reply", "get_node_info=" + list}));
        QVERIFY(link->GetFootcontrollerInfo());
        QCOMPARE(link->m_i_total_num_nodes, 16);
        // IDs are numbered from 1, so the last slot holds the sixteenth entry, sent as 00000010.
        // The four entries after it are dropped.
        QCOMPARE(Slot(15).m_i_unique_id, 16u);
    }

    void node_stops_answering_midway()
    {
        UnitSim sim;
        // Discovery and the set-list command get through; the bus goes quiet during the data lines.
        QVERIFY(Start(sim, {"--node", "V68:0012A0B1", "--node", "V64:00000007"}));
        QVERIFY(link->GetFootcontrollerInfo());
        // The unit goes silent only after discovery, since the write below needs a filled table to
        // find its node.
        QVERIFY(sim.Set_Silent(true));
        link->SetFootcontrollerSetList(Slot(1));
        QCOMPARE(Platform::Seam::Asked_Messages(),
                 QStringList{"Error: Timeout while communicating with PNR | JWF | Zubrak"});
        QVERIFY(!link->IsConnected());
        QVERIFY(link->m_b_error);
        QCOMPARE(link->m_i_total_num_nodes, 3);  // a time-out keeps the table (two nodes and the unit)
    }

    void discovery_that_reconnects_is_not_a_success()
    {
        UnitSim sim;
        // The empty reply stands for silence and is used once, for the settings of slot 00 only.
        // Later requests get the simulator's normal answers.
        QVERIFY(Start(sim, {"--node", "V68:0012A0B1", "--node", "V64:00000007", "--reply-once",
                            "get_remote_sett 00="}));
        // The result covers the whole run: one node left unread makes it false, even though the
        // link recovered and went on to the next node.
        QVERIFY(!link->GetFootcontrollerInfo());
        QVERIFY(link->m_b_error);
        QVERIFY(Slot(1).m_b_is_footcontroller);  // the second node was still read after reconnecting
        QVERIFY(!Slot(0).m_b_is_footcontroller);
    }

    // A record comes whole: the firmware version and 32 bytes in one line. A shorter line (junk that
    // looks like numbers, a line cut short) is no record and fails the read, node left unread.
    void settings_record_line_must_be_whole_data()
    {
        // A whole record has 34 fields, two for the version and 32 for the settings; "01 05 11"
        // plus the 31 repeated bytes gives exactly that. The row with extra blanks holds the same
        // 34 values and still fails, so the spacing counts as well as the number of values.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("record");
        const QString bytes_31 = QStringLiteral(" 10").repeated(31);
        QTest::newRow("junk with numbers") << "#Z! 1 2" << false;
        QTest::newRow("four zeros") << "0 0 0 0" << false;
        QTest::newRow("the version alone") << "01 05" << false;
        QTest::newRow("one byte short") << "01 05" + bytes_31 << false;
        QTest::newRow("a double space inside") << "01 05 11  " + bytes_31 << false;
        QTest::newRow("whole") << "01 05 11" + bytes_31 << true;
        QTest::newRow("fields past the record") << "01 05 11" + bytes_31 + " 20 20 20" << true;
    }
    void settings_record_line_must_be_whole()
    {
        QFETCH(QString, reply);
        QFETCH(bool, record);
        UnitSim sim;
        QVERIFY(Start(sim, {"--node", "V68:0012A0B1", "--reply", "get_remote_sett=" + reply}));
        QCOMPARE(link->GetFootcontrollerInfo(), record);
        QCOMPARE(Slot(0).m_b_is_footcontroller, record);
        QCOMPARE(Platform::Seam::Asked_Messages(), record ? QStringList{} : QStringList{Comm_Error});
        if (record) {
            QCOMPARE(int(Slot(0).m_i_fw_verision_minor), 5);
            QCOMPARE(Slot(0).FC_Settings_Array[0], byte(0x11));
            // In the row with surplus fields this must still be 10 and not 20: values past the
            // 32nd byte are ignored.
            QCOMPARE(Slot(0).FC_Settings_Array[31], byte(0x10));
        }
    }

    // Once the program's END has gone out only the node's DONE goes on: an "OK" then draws nothing.
    void relay_write_ok_after_end_is_no_answer_data()
    {
        QTest::addColumn<QString>("write");
        QTest::newRow("settings record") << "settings";
        QTest::newRow("set list") << "set list";
        QTest::newRow("preset names") << "names";
    }
    void relay_write_ok_after_end_is_no_answer()
    {
        QFETCH(QString, write);
        UnitSim sim;
        // The simulator answers END with three lines, two stray OKs and then the DONE that really
        // finishes the write.
        QVERIFY(Start(sim, {"--node", "V68:0012A0B1", "--node", "display:0000FF02", "--reply", "END=OK\nOK\nDONE"}));
        QVERIFY(link->GetFootcontrollerInfo());
        // Only the settings write has its result checked here; the other two are judged by the
        // absence of messages and by the link staying open.
        if (write == "settings")
            QVERIFY(link->SetFootcontrollerSettings(Slot(0)));
        else if (write == "set list")
            link->SetFootcontrollerSetList(Slot(0));
        else
            link->SetDisplayPresetNames(Slot(1));
        QVERIFY(Platform::Seam::Asked().isEmpty());
        QVERIFY(link->IsConnected());
        const QStringList received = UnitSim::Received(sim.Dump());
        // A link that took a stray OK as its cue to go on would send END again, raising the count
        // or leaving another line last.
        QCOMPARE(received.count(QStringLiteral("END")), 1);
        QCOMPARE(received.last(), QStringLiteral("END"));
    }

    void failed_settings_write_is_not_committed_data()
    {
        // An empty reply means the unit stays silent, which ends in the time-out message. BUSY has
        // its own text, distinct from the general communication error.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("ERR") << "ERR" << Comm_Error;
        QTest::newRow("BUSY") << "BUSY" << Busy;
        QTest::newRow("silence") << "" << QStringLiteral("Error: Timeout while communicating with PNR | JWF | Zubrak");
    }
    void failed_settings_write_is_not_committed()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        UnitSim sim;
        QVERIFY(Start(sim, {"--node", "V68:0012A0B1", "--reply", "set_remote_sett=" + reply}));
        QVERIFY(link->GetFootcontrollerInfo());
        QVERIFY(!link->SetFootcontrollerSettings(Slot(0)));
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{message});
    }

    void cleared_table_addresses_nothing()
    {
        UnitSim sim;
        QVERIFY(Start(sim, {"--node", "V68:0012A0B1", "--reply", "get_remote_stls=BUSY"}));
        QVERIFY(link->GetFootcontrollerInfo());
        link->GetFootcontrollerSetList(Slot(0));
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{Busy});
        // A BUSY reply empties the node table, whereas a time-out during a set list write leaves
        // it as it was.
        QCOMPARE(link->m_i_total_num_nodes, 0);
        // The record now carries the cleared ID: no slot is addressed and nothing is sent.
        Platform::Seam::Clear();
        // Discovery and the failed read have already sent get_remote lines, so only lines received
        // from here on may be judged.
        const int before = UnitSim::Received(sim.Dump()).size();
        link->SetFootcontrollerSetList(Slot(0));
        link->SetDisplayPresetNames(Slot(0));
        link->GetDisplaySongNames(Slot(0));
        // Messages must come in the order of the three calls, and the comparison is case
        // sensitive: "Display" for the write, "display" for the read. The extra parentheses stop
        // the macro from splitting the braced list at its commas.
        QCOMPARE(Platform::Seam::Asked_Messages(),
                 (QStringList{"Can't find specified Foot Controller", "Can't find specified Display",
                              "Can't find specified display"}));
        const QStringList received = UnitSim::Received(sim.Dump());
        for (int i = before; i < received.size(); ++i)
            QVERIFY2(!received[i].startsWith("set_remote") && !received[i].startsWith("get_remote"),
                     qPrintable(received[i]));
    }

    void commit_replies()
    {
        UnitSim sim;
        QVERIFY(Start(sim, {"--reply-once", "cmt_remote_stls=DONE"}));
        link->CommitFootcontrollerChanges(false);
        QVERIFY(Platform::Seam::Asked().isEmpty());
        QVERIFY(link->IsConnected());
        link->Disconnect();
        // The answer has to be queued before the commit, because the search for a unit that cannot
        // be found asks whether to try again. Cancel chooses to work offline and ends the search.
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        // Points the port search at a device that does not exist, so the commit cannot simply
        // reconnect to the simulator, which is still running. The variable belongs to the process
        // and outlasts this test.
        qputenv("ZUBRAK_PORTS", "/nonexistent/tty-link-test");
        link->CommitFootcontrollerChanges(true);
        // Looks for the one message instead of comparing the whole list, since the failed search
        // can put up a question of its own.
        QVERIFY(Platform::Seam::Asked_Messages().contains("PNR | JWF | Zubrak not connected to Computer"));
    }
};

QTEST_MAIN(Tst_Link_Nodes)
#include "tst_link_nodes.moc"
