#include "tst_core_fixture.h"

#include "link/ZubrakSerialPort.h"

#include <QtTest>

class TestCore : public QObject {
    Q_OBJECT
    Core_Fixture f;

private slots:
    void init()
    {
        f = Core_Fixture();
        f.Set_Up();
    }
    void cleanup() { f.Tear_Down(); }

    void freshObject()
    {
        KelmiranApp& app = App_Create_Unconstructed();
        for (const QStringList* list : {&app.Switch_Names_List, &app.CC_Special_Function_Names_List,
                                        &app.CC_Default_Function_Names_List, &app.Note_Name_List}) {
            QCOMPARE(list->size(), 128);
            QVERIFY(list->at(0).isEmpty());
        }
        for (const QStringList* list : {&app.FC_Operating_Mode_Names_List_V68, &app.FC_Operating_Mode_Names_List_V66,
                                        &app.FC_Operating_Mode_Names_List_V64, &app.FC_Operating_Mode_Names_List_V62,
                                        &app.FC_Operating_Mode_Names_List_DISP})
            QCOMPARE(list->size(), 8);
        QCOMPARE(app.Sorvendix_Freq_Table.size(), 128);
        QCOMPARE(app.Slot_Names_Array.size(), 8);
        QCOMPARE(app.Song_Names_orderd_by_Setlist_Array.size(), 100);
        QCOMPARE(app.m_i_last_selected_window, 0);
        QCOMPARE(app.Highest_Device_Index_Number, 0);
        QCOMPARE(app.Highest_Setlist_Index_Number, 0);
        QCOMPARE(app.Printer_Page_Width, 549);
        QCOMPARE(app.Printer_Page_Height, 783);
        QCOMPARE(app.Printer_Page_Left, 22);
        QCOMPARE(app.Printer_Page_Top, 18);
        QVERIFY(app.Presets_Array.isEmpty());
        QVERIFY(!app.ComPort);
        QVERIFY(app.File_Name.isEmpty());
    }

    void routedSave_data()
    {
        QTest::addColumn<qint64>("window");
        QTest::addColumn<bool>("save_as");
        QTest::addColumn<bool>("dialog_cancelled");
        QTest::addColumn<bool>("easy_save_after");
        QTest::addColumn<int>("easy_saves");
        QTest::newRow("save as, easy setup") << qint64(1) << true << false << false << 1;
        QTest::newRow("save, easy setup") << qint64(1) << false << false << false << 1;
        QTest::newRow("save cancelled keeps the mark") << qint64(1) << true << true << true << 1;
        QTest::newRow("while starting: no window") << qint64(255) << true << false << true << 0;
    }
    void routedSave()
    {
        QFETCH(qint64, window);
        QFETCH(bool, save_as);
        QFETCH(bool, dialog_cancelled);
        f.save_cancels = dialog_cancelled;
        KelmiranApp& app = App();
        app.m_i_last_selected_window = window;
        for (qint64 w : {0, 1})
            app.Set_Item_Flag(w, "FileSave", true);
        MenuBar_Easy_Setup()->Dispatch(save_as ? "FileSaveAs" : "FileSave");
        QCOMPARE(app.Flag_SaveAs, save_as);
        QTEST(app.Item_Flag(1, "FileSave"), "easy_save_after");
        QVERIFY(app.Item_Flag(0, "FileSave"));  // the other window keeps its mark
        QTEST(f.easy_saves, "easy_saves");
    }

    void routedUpdate()
    {
        KelmiranApp& app = App();
        app.Set_Item_Flag(1, "FileUpdateZubrak", true);
        app.m_i_last_selected_window = 255;
        MenuBar_Easy_Setup()->Dispatch("FileUpdateZubrak");
        QCOMPARE(f.easy_writes, 0);
        QVERIFY(app.Item_Flag(1, "FileUpdateZubrak"));
        app.m_i_last_selected_window = 1;
        MenuBar_Easy_Setup()->Dispatch("FileUpdateZubrak");
        QCOMPARE(f.easy_writes, 1);
    }

    void disconnect_data()
    {
        QTest::addColumn<qint64>("window");
        QTest::newRow("advanced window") << qint64(0);
        QTest::newRow("easy setup") << qint64(1);
        QTest::newRow("starting") << qint64(255);
    }
    void disconnect()
    {
        QFETCH(qint64, window);
        KelmiranApp& app = App();
        Window_Main();
        app.m_i_last_selected_window = window;
        app.ComPort->m_b_is_connected = true;
        app.HW_Configuration_Array[2] = 7;
        app.Super_User_Settings_Array[0] = 5;
        app.Super_User_Settings_Array[1] = 9;
        app.Flag_SU_Settings_received_from_Zubrak = false;
        app.Set_Item_Flag(0, "FileDisconnect", true);
        app.Set_Item_Flag(0, "FileSave", true);
        MenuBar_Main()->Dispatch("FileDisconnect");
        QVERIFY(!app.ComPort->m_b_is_connected);
        QCOMPARE(app.HW_Configuration_Array[2], byte(3));
        QCOMPARE(app.Super_User_Settings_Array[0], byte(0));
        QCOMPARE(app.Super_User_Settings_Array[1], byte(37));
        // The Advanced window applies the offline values at once; otherwise its next refresh does.
        QCOMPARE(app.Item_Flag(0, "FileDisconnect"), window != 0);
        QCOMPARE(app.Flag_SU_Settings_received_from_Zubrak, window != 0);
        // The refresh is a fill of its own; otherwise the flag stays as construction left it.
        QCOMPARE(Window_Main()->Flag_Preset_Loading, window != 0);
        QVERIFY(app.Item_Flag(0, "FileSave"));
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{"PNR | JWF | Zubrak Disconnected"});
    }

    void aboutBox()
    {
        MenuBar_Main()->Dispatch("HelpAbout");
        const QString text = Platform::Seam::Asked_Messages().value(0);
        QVERIFY(text.startsWith("Kelmiran Razavu Vizuzad\n\n\nVersion 2.23\n9. Aug. 2020 \n\n"));
        QVERIFY(text.size() > QString("Kelmiran Razavu Vizuzad\n\n\nVersion 2.23\n9. Aug. 2020 \n\n").size());
    }

    void switchingWindowsCarriesTheMarks()
    {
        f.As_Started();
        KelmiranApp& app = App();
        app.m_i_last_selected_window = 0;
        Window_Main()->show();
        f.easy->hide();
        app.Set_Item_Flag(0, "FileSave", true);
        app.Set_Item_Flag(0, "FileUpdateZubrak", false);
        app.Set_Item_Flag(1, "FileUpdateZubrak", true);
        QVERIFY(MenuBar_Main()->Choose("WindowEasySetup"));
        QCOMPARE(app.m_i_last_selected_window, 1);
        QVERIFY(f.easy->isVisible());
        QVERIFY(!Window_Main()->isVisible());
        QVERIFY(!app.Flag_Opening_File);
        QVERIFY(app.Item_Flag(1, "FileSave"));
        QVERIFY(!app.Item_Flag(1, "FileUpdateZubrak"));
    }
};

QTEST_MAIN(TestCore)
#include "tst_core.moc"
