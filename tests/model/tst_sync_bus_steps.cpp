// The bus stretch of a read over a scripted bus: which nodes are asked, what is taken over, and that a
// transfer failing halfway leaves songs, setlists, sound names and the set-list image alone.
#include "app/App.h"
#include "model/SyncBus.h"

#include <QtTest>

namespace {

// Gives a test its own application with 128 separate default presets, so that presets can be
// indexed straight away. cleanup() discards the instance again after each test function and data
// row.
KelmiranApp& Fresh_App()
{
    KelmiranApp& app = App_Create_Unconstructed();
    for (int p = 0; p < 128; ++p)
        app.Presets_Array.append(std::make_shared<Preset>());
    return app;
}

// A node table and transfers that fill it; one transfer may fail after storing part of its data.
struct Scripted_Bus {
    // Slots without a given code get 0xFFFFFFFF, so the table has 16 entries however few nodes a
    // test names.
    RefList<NodeInfo> nodes;
    QStringList calls;
    QString fail_at;
    bool failed = false;

    explicit Scripted_Bus(const QList<quint32>& codes)
    {
        for (int i = 0; i < 16; ++i) {
            auto node = std::make_shared<NodeInfo>();
            node->m_i_product_code = i < codes.size() ? codes[i] : 0xFFFFFFFFu;
            nodes.append(node);
        }
    }
    // The transfers receive a const node but have to store what they fetch in it. Casting the
    // const away is valid because the constructor creates the nodes as non-const objects.
    NodeInfo& Record(const NodeInfo& node) { return const_cast<NodeInfo&>(node); }
    // The lambdas capture this, so the bus must outlive the returned access object. Each transfer
    // logs its name and slot, such as "prna@1", which lets a test check both the order of the
    // calls and the node asked.
    Sync::Bus_Access Access()
    {
        Sync::Bus_Access a;
        a.Get_Preset_Names = [this](const NodeInfo& node) {
            NodeInfo& n = Record(node);
            n.PresetName[0] = QStringLiteral("Half");  // what arrives before a failure
            calls << QStringLiteral("prna@%1").arg(Index(node));
            if (fail_at == QLatin1String("prna")) {
                failed = true;
                return;
            }
            n.PresetName[1] = QStringLiteral("Lead");
        };
        a.Get_Song_Names = [this](const NodeInfo& node) {
            // Song names count from 1 here: entry 1 becomes the name of Songs_Array[0]. Preset
            // names use the same index on both sides.
            Record(node).SongName[1] = QStringLiteral("Opener");
            calls << QStringLiteral("sona@%1").arg(Index(node));
            failed = fail_at == QLatin1String("sona");
        };
        a.Get_Set_List = [this](const NodeInfo& node) {
            NodeInfo& n = Record(node);
            // Byte 1023 holds the number of songs, so 2 makes the rebuild create two. It is stored
            // before the possible failure, leaving a node with a new count but without its preset
            // data.
            n.FC_Set_List_Array[1023] = 2;
            calls << QStringLiteral("stls@%1").arg(Index(node));
            if (fail_at == QLatin1String("stls")) {
                failed = true;
                return;
            }
            // The first song's presets start at byte 10, so this 4 turns up as
            // Songs_Array[0]->Presets[0].
            n.FC_Set_List_Array[10] = 4;
        };
        a.Failed = [this] { return failed; };
        return a;
    }
    // Compares addresses, not contents, since several slots can hold the same product code. A copy
    // of a node would give -1 and show in the log as "@-1".
    int Index(const NodeInfo& node) const
    {
        for (int i = 0; i < nodes.size(); ++i)
            if (nodes[i].get() == &node)
                return i;
        return -1;
    }
};

// Fills the application with values the scripted nodes don't supply, such as 7 throughout the
// set-list image and main node 9, so a later check can tell kept data from data taken over. Needs
// the presets from Fresh_App().
void Give_User_Songs(KelmiranApp& app)
{
    auto song = std::make_shared<Song>();
    song->Name = QStringLiteral("Mine");
    app.Songs_Array.append(song);
    auto list = std::make_shared<Setlist>();
    list->Name = QStringLiteral("Friday");
    app.Setlists_Array.append(list);
    app.FC_Setlist_Array.fill(7);
    app.Presets_Array[0]->Name = QStringLiteral("Preset 0");
    app.Presets_Array[0]->Used = true;
    app.Main_NodeInfo_Number = 9;
}

}  // namespace

class TestSyncBusSteps : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { App_Discard_Instance(); }

    void takesOverDisplayAndMainController()
    {
        KelmiranApp& app = Fresh_App();
        Give_User_Songs(app);
        // The V62 in slot 0 must be passed over as set-list source in favour of the V64 in slot 2,
        // and the second display checks that the scan stops asking after the first.
        Scripted_Bus bus({Product_Code_V62, Product_Code_Display, Product_Code_V64, Product_Code_Display});

        Sync::Take_Over_Bus_Nodes(app, bus.nodes, 4, bus.Access());

        // Only the first display is asked; the set list comes from the V64 after the scan.
        QCOMPARE(bus.calls, (QStringList{QStringLiteral("prna@1"), QStringLiteral("sona@1"), QStringLiteral("stls@2")}));
        QCOMPARE(app.Main_NodeInfo_Number, 2);
        QVERIFY(app.Flag_Settings_received_from_FC);
        QVERIFY(app.Flag_PresetNames_received_from_Disp);
        QVERIFY(app.Flag_SongNames_received_from_Disp);
        QCOMPARE(app.FC_Setlist_Array[1023], byte(2));
        // The user's song is replaced, not added to: the two songs are those counted by byte 1023.
        QCOMPARE(app.Songs_Array.size(), 2);
        QCOMPARE(app.Songs_Array[0]->Name, QStringLiteral("Opener"));
        QCOMPARE(app.Songs_Array[0]->Presets[0], byte(4));
        QCOMPARE(app.Presets_Array[1]->Name, QStringLiteral("Lead"));
        QCOMPARE(app.Setlists_Array.size(), 1);
        QCOMPARE(app.Setlists_Array[0]->Name, QStringLiteral("Stored in Foot Controller"));
    }

    void failedTransferChangesNothing_data()
    {
        QTest::addColumn<QString>("fail_at");
        QTest::newRow("preset names") << QStringLiteral("prna");
        QTest::newRow("song names") << QStringLiteral("sona");
        QTest::newRow("set list") << QStringLiteral("stls");
    }
    void failedTransferChangesNothing()
    {
        QFETCH(QString, fail_at);
        KelmiranApp& app = Fresh_App();
        Give_User_Songs(app);
        // Both a display and a set-list controller are present, so each of the three transfers is
        // reached unless an earlier one fails.
        Scripted_Bus bus({Product_Code_Display, Product_Code_V68});
        bus.fail_at = fail_at;

        Sync::Take_Over_Bus_Nodes(app, bus.nodes, 2, bus.Access());

        QVERIFY(bus.calls.last().startsWith(fail_at));  // nothing asked after the failure
        QCOMPARE(app.Songs_Array.size(), 1);
        QCOMPARE(app.Songs_Array[0]->Name, QStringLiteral("Mine"));
        QCOMPARE(app.Setlists_Array[0]->Name, QStringLiteral("Friday"));
        // By the time the set list fails, the node already holds 2 in this byte and "Half" as its
        // first preset name. The application still has 7 and "Preset 0", so nothing may be copied
        // from a node until the last transfer has succeeded.
        QCOMPARE(app.FC_Setlist_Array[1023], byte(7));
        QCOMPARE(app.Presets_Array[0]->Name, QStringLiteral("Preset 0"));
        QVERIFY(app.Presets_Array[0]->Used);
        QCOMPARE(app.Main_NodeInfo_Number, 9);
        QVERIFY(!app.Flag_Settings_received_from_FC);
        QVERIFY(!app.Flag_PresetNames_received_from_Disp);
    }

    void noSetListControllerKeepsImage()
    {
        KelmiranApp& app = Fresh_App();
        Give_User_Songs(app);
        // Replaces the fill value 7 as the song count, so the rebuild from the kept image yields
        // one song.
        app.FC_Setlist_Array[1023] = 1;
        // A count beyond the table is taken as the table's 16 slots.
        Scripted_Bus bus({Product_Code_V66, Product_Code_V62});

        Sync::Take_Over_Bus_Nodes(app, bus.nodes, 40, bus.Access());

        QVERIFY(bus.calls.isEmpty());
        // The main node number is still updated, from 9 to 0, although neither node supplies a set
        // list.
        QCOMPARE(app.Main_NodeInfo_Number, 0);
        QCOMPARE(app.FC_Setlist_Array[10], byte(7));
        QCOMPARE(app.Songs_Array.size(), 1);
        // Songs are rebuilt even without a transfer, so the user's "Mine" gives way to a
        // placeholder name. Its first preset is 255, not the 7 that byte 10 of the image still
        // holds.
        QCOMPARE(app.Songs_Array[0]->Name, QStringLiteral("(Song 0)"));
        QCOMPARE(app.Songs_Array[0]->Presets[0], byte(255));
        QCOMPARE(app.Presets_Array[0]->Name, QStringLiteral("Preset 0"));  // no display: names untouched
    }
};

QTEST_MAIN(TestSyncBusSteps)
#include "tst_sync_bus_steps.moc"
