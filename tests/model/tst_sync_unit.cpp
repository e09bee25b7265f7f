// Reading and writing the unit's tables end to end against the simulated unit: the merged tables
// written back, the unsaved-changes question, working offline, and table transfers that break off
// (an "ERR" reply, a unit falling silent) leaving the user's configuration as it was.
#include "tst_sync_fixture.h"

using namespace SyncFixture;

// Runs whole reads and writes against the simulated unit and checks both ends: the tables and
// commands in the simulator's dump, and the model, flags and dialogs in the app. Tests that talk
// to the unit start the simulator with their own options, prepare the model, then call Zubrak_Read
// or Zubrak_Write. Dialog answers are queued before the call that asks. Where the configuration
// must survive, Fingerprint is taken after the last edit and compared once the call has returned.
// Qt runs init and cleanup around each test and each data row.
class TestSyncUnit : public QObject, public Sim_Test {
    Q_OBJECT
private slots:
    void init() { Init_Test(); }
    void cleanup() { Cleanup_Test(); }

    void writeMergesAndSendsEveryTable()
    {
        Start_Sim({QStringLiteral("--fill"), QStringLiteral("zero")});
        KelmiranApp& app = App();
        app.m_i_last_selected_window = 0;
        app.Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), true);
        app.Set_Item_Flag(1, QStringLiteral("FileUpdateZubrak"), true);
        app.PC_Settings_Array[0] = 0x44;  // convert incoming CC
        app.PC_Settings_Array[1] = 5;     // tap tempo
        // Preset 3 gets a different value for each table, so a wrong stride or offset shows up:
        // its data starts at byte 24 in tables of eight bytes per preset, at byte 12 in the one of
        // four, and at byte 3 in r_tbl.
        Preset& s = *app.Presets_Array[3];
        s.CC_Scale_Percent_Array[0] = 77;
        s.CC_Scale_Lowest_Val_Array[0] = 0x85;
        s.BPM_Numbers_Array[1] = 99;
        s.Used = true;
        s.R_Values = 0x5A;

        // Merging comes first, so that the tables the write sends carry the edits made above.
        app.Merge_Arrays();
        app.Zubrak_Write();

        const QJsonObject dump = m_sim->Dump();
        const QByteArray pc = UnitSim::Table(dump, QStringLiteral("pc_tbl"), true);
        const QByteArray con = UnitSim::Table(dump, QStringLiteral("con_tbl"), true);
        const QByteArray sf = UnitSim::Table(dump, QStringLiteral("sf_array"), true);
        QCOMPARE(byte(pc[3 * 8]), byte(77));
        // Two model arrays share the preset's eight bytes in con_tbl: the lowest CC value lands in
        // byte 24 and BPM entry 1 in byte 25.
        QCOMPARE(byte(con[3 * 8]), byte(0x85));
        QCOMPARE(byte(con[3 * 8 + 1]), byte(99));
        // Used travels as the top bit of the first byte of a four-byte record: set in byte 12 for
        // preset 3, clear in byte 16 for preset 4, which the test leaves alone.
        QCOMPARE(byte(sf[3 * 4]) & 0x80, 0x80);
        QCOMPARE(byte(sf[4 * 4]) & 0x80, 0);
        QCOMPARE(byte(UnitSim::Table(dump, QStringLiteral("r_tbl"), true)[3]), byte(0x5A));
        QCOMPARE(byte(UnitSim::Table(dump, QStringLiteral("pc_sett"), true)[0]), byte(0x44));
        QCOMPARE(dump.value(QStringLiteral("commits")).toInt(), 1);
        const QStringList received = UnitSim::Received(dump);
        // Only the presence of each command is checked, not its order or count; on failure the
        // message is the name of the command that is absent.
        for (const char* command : {"set_pc_tbl", "set_cc_tbl", "set_con_tbl", "set_r_tbl", "set_sf_array",
                                    "set_sw_sett", "set_loc_r", "set_pc_sett", "set_r_sett", "set_basic_sett",
                                    "commit"})
            QVERIFY2(received.contains(QString::fromLatin1(command)), command);

        QVERIFY(Platform::Seam::Asked().isEmpty());
        QVERIFY(!app.Item_Flag(0, QStringLiteral("FileUpdateZubrak")));
        QVERIFY(app.Item_Flag(1, QStringLiteral("FileUpdateZubrak")));  // only the active window's item

        // A second write finds the link open: no search, no question, another commit.
        app.Zubrak_Write();
        // The log of questions is not cleared between the writes, so an empty list here speaks for
        // both of them.
        QVERIFY(Platform::Seam::Asked().isEmpty());
        QCOMPARE(m_sim->Dump().value(QStringLiteral("commits")).toInt(), 2);
    }

    // The rows stop the write at different depths: at one table, at the closing commit, and by a
    // unit that stops answering. An ERR reply and silence lead to different messages, hence the
    // second column.
    void failedWriteKeepsUpdatePending_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("message");
        QTest::newRow("ERR to a table")
            << QStringList{QStringLiteral("--reply-once"), QStringLiteral("set_con_tbl=ERR")} << Err_Text;
        QTest::newRow("ERR to the commit")
            << QStringList{QStringLiteral("--reply-once"), QStringLiteral("commit=ERR")} << Err_Text;
        QTest::newRow("silent midway")
            << QStringList{QStringLiteral("--silent-after"), QStringLiteral("30")} << Timeout_Text;
    }
    void failedWriteKeepsUpdatePending()
    {
        QFETCH(QStringList, faults);
        QFETCH(QString, message);
        Start_Sim(faults);
        KelmiranApp& app = App();
        // A finished write clears this flag for the active window, so finding it still set
        // afterwards shows that the write was not counted as done.
        app.Set_Item_Flag(1, QStringLiteral("FileUpdateZubrak"), true);
        Edit_Model();
        const QString before = Fingerprint();

        app.Zubrak_Write();

        QVERIFY(Asked(message));
        QVERIFY(app.Item_Flag(1, QStringLiteral("FileUpdateZubrak")));
        QCOMPARE(Fingerprint(), before);
        // The simulator counts no commit here, not even in the row where the commit command did
        // arrive and was answered with ERR.
        QCOMPARE(m_sim->Dump().value(QStringLiteral("commits")).toInt(), 0);
        // The link is closed after a failure, whereas after a good write it stays open for the
        // next one.
        QVERIFY(!app.ComPort->IsConnected());
    }

    void failedTransferKeepsConfiguration_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("unit_tables");  // the read's connect had read the unit's tables
        QTest::newRow("ERR in the third table")
            << QStringList{QStringLiteral("--reply-once"), QStringLiteral("get_con_tbl=ERR")} << Err_Text << true;
        QTest::newRow("silent inside the first table")
            << QStringList{QStringLiteral("--silent-after"), QStringLiteral("13")} << Timeout_Text << true;
        QTest::newRow("ERR in the hardware read")
            << QStringList{QStringLiteral("--reply-once"), QStringLiteral("get_basic_sett=ERR")} << Err_Text << false;
    }

    void failedTransferKeepsConfiguration()
    {
        QFETCH(QStringList, faults);
        QFETCH(QString, message);
        QFETCH(bool, unit_tables);
        Start_Sim(faults);
        Edit_Model();
        KelmiranApp& app = App();
        // Differs from the unit's own hardware table only in the second byte, 20 against 5, which
        // is enough to tell at the end whose table the app holds.
        app.HW_Configuration_Array = {2, 20, 3, 0, 0, 0, 0, 0};
        app.Set_Item_Flag(1, QStringLiteral("FileUpdateZubrak"), true);
        const QString before = Fingerprint();
        // Kept apart from the fingerprint, because a failed read may replace the hardware table
        // while the fingerprint has to stay the same.
        const ByteTable<8> hw_before = app.HW_Configuration_Array;

        app.Zubrak_Read();

        // The whole list is compared, so a second message about the same failure would fail the
        // test too.
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{message});
        QCOMPARE(Platform::Seam::Asked().first().request.explanation, QStringLiteral("Nothing was changed."));
        QCOMPARE(Fingerprint(), before);
        // The hardware tables are those the read's connect read, as after any connect, and wait for
        // the Advanced Settings window to show them; a connect that broke off in them kept those of
        // the unit connected before.
        const ByteTable<8> unit_hw = {2, 5, 3, 0, 0, 0, 0, 0};
        QVERIFY(app.HW_Configuration_Array == (unit_tables ? unit_hw : hw_before));
        QCOMPARE(app.Flag_SU_Settings_received_from_Zubrak, unit_tables);
        // A read that stops partway must not leave this flag set, nor mark the configuration as
        // unsaved; the update that was pending before stays pending.
        QVERIFY(!app.Flag_Opening_File);
        QVERIFY(!app.Item_Flag(1, QStringLiteral("FileSave")));
        QVERIFY(app.Item_Flag(1, QStringLiteral("FileUpdateZubrak")));
        QVERIFY(!app.ComPort->IsConnected());
    }

    void unsavedChangesQuestion()
    {
        Start_Sim({QStringLiteral("--fill"), QStringLiteral("zero")});
        Edit_Model();
        KelmiranApp& app = App();
        app.File_Name = QStringLiteral("Gig");
        app.Set_Item_Flag(1, QStringLiteral("FileSave"), true);
        // Stays false for the rest of the test: the last part makes window 0 active and needs it
        // to have nothing unsaved.
        app.Set_Item_Flag(0, QStringLiteral("FileSave"), false);
        const QString before = Fingerprint();

        // Queued beforehand, since the question is asked and answered inside Zubrak_Read.
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        app.Zubrak_Read();
        QCOMPARE(Platform::Seam::Asked().size(), 1);
        const Platform::Message_Dialog_Spec q = Platform::Seam::Asked().first().request;
        QCOMPARE(q.message, QStringLiteral("This operation will overwrite the PNR | JWF | Zubrak - related settings in "
                                           "the Razavu Vizuzad.\nDo you want to save changes to \"Gig\" first?"));
        QCOMPARE(q.explanation, QStringLiteral("If you don't save, your changes will be lost"));
        QCOMPARE(q.default_button, QStringLiteral("Save"));
        QCOMPARE(q.cancel_button, QStringLiteral("Cancel"));  // Escape keeps the changes
        QCOMPARE(q.alternate_button, QStringLiteral("Don't Save"));
        QVERIFY(!app.Flag_PopUp_Message);
        QCOMPARE(Fingerprint(), before);
        // Cancel has to take effect before the first table is requested, so this command must be
        // missing from what the unit received.
        QVERIFY(!UnitSim::Received(m_sim->Dump()).contains(QStringLiteral("get_pc_tbl")));

        Platform::Seam::Queue_Answer(Platform::Answer::Alternate);
        app.Zubrak_Read();
        QCOMPARE(app.Presets_Array[0]->Name, QString());  // replaced by the unit's configuration

        // The inactive window's unsaved changes ask nothing; an undefined window only beeps.
        Platform::Seam::Clear();
        app.m_i_last_selected_window = 0;
        app.Set_Item_Flag(1, QStringLiteral("FileSave"), true);
        app.Zubrak_Read();
        QVERIFY(Platform::Seam::Asked().isEmpty());
        app.m_i_last_selected_window = 255;
        app.Zubrak_Read();
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
    }

    void saveAnswerSavesFirst()
    {
        Start_Sim({QStringLiteral("--fill"), QStringLiteral("zero")}, Rich_Unit());
        Edit_Model();
        KelmiranApp& app = App();
        app.Set_Item_Flag(1, QStringLiteral("FileSave"), true);
        app.Presets_Array[0]->CC_Scale_Percent_Array[0] = 66;
        Platform::Seam::Enable_Files();
        Platform::Seam::Clear_Files();
        const QString before = Fingerprint();

        // No file chosen: nothing is read.
        Platform::Seam::Queue_Answer(Platform::Answer::Default);
        // Two answers are used up here: Default picks Save, then the file dialog is cancelled.
        // Giving up the save must stop the read just as Cancel does.
        Platform::Seam::Queue_Cancel();
        app.Zubrak_Read();
        QCOMPARE(Platform::Seam::Asked_Files().size(), 1);
        QCOMPARE(Fingerprint(), before);
        QVERIFY(!UnitSim::Received(m_sim->Dump()).contains(QStringLiteral("get_pc_tbl")));

        // Saved: the read then keeps the sounds' names from the saved configuration.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Gig.hcf"));
        // The question comes a second time because the cancelled save left the window's changes
        // unsaved.
        Platform::Seam::Queue_Answer(Platform::Answer::Default);
        Platform::Seam::Queue_Path(path);
        app.Zubrak_Read();
        QVERIFY(QFile::exists(path));
        QCOMPARE(app.Presets_Array[0]->Name, QStringLiteral("Mine 0"));
        QCOMPARE(app.Songs_Array[0]->Name, QStringLiteral("My song"));
        QCOMPARE(app.Presets_Array[0]->CC_Scale_Percent_Array[0], byte(66));  // kept from the model
        QCOMPARE(app.Presets_Array[0]->PC_Numbers_Array[0], byte(50));         // the unit's
        Platform::Seam::Enable_Files(false);
    }

    void offlineWritesDefaultsOnly()
    {
        qputenv("ZUBRAK_PORTS", "");
        KelmiranApp& app = App();
        // Only the third entry is 0, and only that one is filled in, with 3; the other seven must
        // come back as they were.
        app.HW_Configuration_Array = {1, 2, 0, 4, 5, 6, 7, 8};
        // Filled with 9 throughout, so the result shows which entries get a default: the first two
        // become 0 and 37, the other six keep 9.
        app.Super_User_Settings_Array = {9, 9, 9, 9, 9, 9, 9, 9};
        Edit_Model();
        const QString before = Fingerprint();
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // "Work offline"
        app.Zubrak_Read();
        QVERIFY(Asked(QStringLiteral("Cannot find PNR | JWF | Zubrak")));
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        QVERIFY((app.HW_Configuration_Array == ByteTable<8>{1, 2, 3, 4, 5, 6, 7, 8}));
        QVERIFY((app.Super_User_Settings_Array == ByteTable<8>{0, 37, 9, 9, 9, 9, 9, 9}));
        QVERIFY(app.Flag_SU_Settings_received_from_Zubrak);
        QCOMPARE(Fingerprint(), before);
    }
};

QTEST_MAIN(TestSyncUnit)
#include "tst_sync_unit.moc"
