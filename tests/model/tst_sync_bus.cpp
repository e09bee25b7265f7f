// The bus part of a read against the simulated unit: sounds, songs and the setlist rebuilt from the
// main foot controller and the display, and bus transfers that fail leaving the configuration alone.
#include "tst_sync_fixture.h"

using namespace SyncFixture;

class TestSyncBus : public QObject, public Sim_Test {
    Q_OBJECT
private slots:
    void init() { Init_Test(); }
    void cleanup() { Cleanup_Test(); }

    void startupReadRebuildsSoundsSongsAndSetlist()
    {
        Start_Sim({QStringLiteral("--fill"), QStringLiteral("zero")}, Rich_Unit());
        Edit_Model();
        KelmiranApp& app = App();

        // As at start-up: the Easy Setup window active with nothing unsaved, no setlist ID handed out.
        QVERIFY(app.Zubrak_Open_Communication());
        app.Zubrak_Read();

        QVERIFY(Platform::Seam::Asked().isEmpty());
        const Preset& first = *app.Presets_Array[0];
        QCOMPARE(first.Name, QStringLiteral("Clean"));  // the display's name over the default one
        QVERIFY(first.Used);
        QCOMPARE(first.CC_Scale_Percent_Array[0], byte(50));
        QCOMPARE(first.CC_Scale_Lowest_Val_Array[0], byte(130));
        QCOMPARE(first.BPM_Numbers_Array[1], byte(120));
        QCOMPARE(app.Presets_Array[5]->Name, QStringLiteral("Preset 5"));  // no display name: not used
        QVERIFY(!app.Presets_Array[5]->Used);
        QCOMPARE(app.Presets_Array[2]->Name, QString());

        QCOMPARE(app.Songs_Array.size(), 3);
        QCOMPARE(app.Songs_Array[0]->Name, QStringLiteral("Opener"));
        QCOMPARE(app.Songs_Array[1]->Name, QStringLiteral("(Song 1)"));
        QCOMPARE(app.Songs_Array[0]->Presets[0], byte(10));
        QCOMPARE(app.Songs_Array[2]->Presets[9], byte(39));
        QCOMPARE(app.Songs_Array[0]->Song_Select_CC_No, byte(7));
        QCOMPARE(app.Songs_Array[2]->Song_Select_CC_No, byte(255));
        QCOMPARE(app.Setlists_Array.size(), 1);
        QCOMPARE(app.Setlists_Array[0]->Name, QStringLiteral("Stored in Foot Controller"));
        QCOMPARE(app.Setlists_Array[0]->ID, 0u);
        QCOMPARE(app.Setlists_Array[0]->Song_ID[2], byte(2));
        QCOMPARE(app.Setlists_Array[0]->Song_ID[3], byte(255));
        QCOMPARE(app.FC_Setlist_Array[1023], byte(3));
        QCOMPARE(app.Main_NodeInfo_Number, 1);
        QVERIFY(app.Flag_Settings_received_from_FC);
        QVERIFY(app.Flag_PresetNames_received_from_Disp);

        QVERIFY(!app.Flag_Opening_File);
        QVERIFY(app.Item_Flag(1, QStringLiteral("FileSave")));
        QVERIFY(!app.Item_Flag(1, QStringLiteral("FileUpdateZubrak")));
        QVERIFY(app.ComPort->IsConnected());  // a read leaves the link open
    }

    void failedBusTransferChangesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("node list") << QStringLiteral("get_node_info=ERR");
        QTest::newRow("preset names") << QStringLiteral("get_remote_prna=BUSY");
        QTest::newRow("song names") << QStringLiteral("get_remote_sona=TIMEOUT");
        QTest::newRow("set list") << QStringLiteral("get_remote_stls=ERR");
    }

    // The tables had arrived, but a read that does not complete leaves the configuration as it was:
    // never the unit's sounds with the user's songs and setlists.
    void failedBusTransferChangesNothing()
    {
        QFETCH(QString, fault);
        Start_Sim({QStringLiteral("--fill"), QStringLiteral("zero"), QStringLiteral("--reply-once"), fault},
                  Rich_Unit());
        Edit_Model();
        KelmiranApp& app = App();
        app.Set_Item_Flag(1, QStringLiteral("FileUpdateZubrak"), true);
        const QString before = Fingerprint();

        app.Zubrak_Read();

        QCOMPARE(Platform::Seam::Asked().size(), 1);  // the link's failure, once
        QCOMPARE(Platform::Seam::Asked().first().request.explanation, QStringLiteral("Nothing was changed."));
        QCOMPARE(Fingerprint(), before);
        QCOMPARE(app.Presets_Array[0]->Name, QStringLiteral("Mine 0"));
        QVERIFY(!app.Flag_Settings_received_from_FC);
        QVERIFY(!app.Flag_PresetNames_received_from_Disp);
        QVERIFY(!app.Flag_SongNames_received_from_Disp);
        QVERIFY(!app.Flag_Opening_File);
        QVERIFY(!app.Item_Flag(1, QStringLiteral("FileSave")));
        QVERIFY(app.Item_Flag(1, QStringLiteral("FileUpdateZubrak")));
    }

    void firmwareOneOrFileKeepsSongs_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("from_file");
        QTest::newRow("firmware 1") << QStringList{QStringLiteral("--layout"), QStringLiteral("old")} << false;
        QTest::newRow("opened file") << QStringList{} << true;
    }

    void firmwareOneOrFileKeepsSongs()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, from_file);
        Start_Sim(QStringList{QStringLiteral("--fill"), QStringLiteral("zero")} + options, Rich_Unit());
        Edit_Model();
        KelmiranApp& app = App();
        app.Flag_Preset_from_HD_is_loaded = from_file;

        app.Zubrak_Read();

        QVERIFY(Platform::Seam::Asked().isEmpty());
        const QStringList received = UnitSim::Received(m_sim->Dump());
        QVERIFY(received.contains(QStringLiteral("get_node_info")));
        for (const QString& line : received)
            QVERIFY2(!line.startsWith(QStringLiteral("get_remote_prna")) && !line.startsWith(QStringLiteral("get_remote_stls")),
                     qPrintable(line));
        QCOMPARE(app.Songs_Array[0]->Name, QStringLiteral("My song"));
        QCOMPARE(app.Setlists_Array[0]->Name, QStringLiteral("Friday"));
        QCOMPARE(app.Presets_Array[0]->Name, from_file ? QStringLiteral("Mine 0") : QStringLiteral("Preset 0"));
        // Over a configuration from a file the main foot controller's record is still the unit's.
        QCOMPARE(app.Flag_Settings_received_from_FC, from_file);
        QCOMPARE(app.Main_NodeInfo_Number, from_file ? 1 : 0);
        if (!from_file) {
            QCOMPARE(app.PC_Settings_Array[0], byte(0xC5));  // firmware 1: function codes from 2 on shifted
            QCOMPARE(app.Basic_Settings_Array[32], byte(255));
        }
        QVERIFY(app.Item_Flag(1, QStringLiteral("FileSave")));
    }

    void staleDisplayNamesAreNotTakenAgain()
    {
        // First read with the Advanced window active: the display's names wait for the Easy Setup window.
        QJsonObject state = Rich_Unit();
        QJsonArray nodes = state["nodes"].toArray();
        state["nodes"] = QJsonArray{nodes[2], nodes[1]};  // the display in slot 0
        Start_Sim({QStringLiteral("--fill"), QStringLiteral("zero")}, state);
        KelmiranApp& app = App();
        app.m_i_last_selected_window = 0;
        app.Zubrak_Read();
        QCOMPARE(app.Presets_Array[0]->Name, QStringLiteral("Clean"));
        app.Zubrak_Close_Communication();
        m_sim->Stop();

        // Second read, from a unit with only a V62 in slot 0: slot 0 still carries the old names.
        state["nodes"] = QJsonArray{QJsonObject{{"type", "V62"}, {"unique_id", "00000009"}}};
        Start_Sim({QStringLiteral("--fill"), QStringLiteral("zero")}, state);
        app.Set_Item_Flag(0, QStringLiteral("FileSave"), false);
        app.Zubrak_Read();
        QCOMPARE(app.Presets_Array[0]->Name, QStringLiteral("Preset 0"));
        QVERIFY(app.Presets_Array[0]->Used);
        QVERIFY(!app.Flag_PresetNames_received_from_Disp);
    }
};

QTEST_MAIN(TestSyncBus)
#include "tst_sync_bus.moc"
