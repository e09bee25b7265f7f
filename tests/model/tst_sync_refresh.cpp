// Refreshing the active window from the model through the window hooks: which window, in what
// order, which received-data flags are consumed, and the menu items left behind.
#include "app/App.h"
#include "app/MenuBar.h"
#include "model/SyncHooks.h"

#include <QtTest>

namespace {

KelmiranApp& Fresh_App()
{
    KelmiranApp& app = App_Create_Unconstructed();
    app.Menu_Bar_Main = new MenuBar(&app);
    app.Menu_Bar_Easy_Setup = new MenuBar(&app);
    return app;
}

// Installs every hook of both windows; each records its name (and the loading flag it ran under).
struct Recorder {
    QStringList calls;
    bool advanced_loading = false;
    bool easy_loading = false;
    qint64 fc_entry = 7;
    int sounds_rows = 0;
    NodeInfo* fc_node = nullptr;

    void Install()
    {
        auto& a = Sync::Hooks().Advanced;
        auto rec = [this](const char* name, const bool* loading) {
            return [this, name, loading] {
                calls << QString::fromLatin1(name) + (loading && *loading ? QStringLiteral("+L") : QString());
            };
        };
        a.Set_Preset_Loading = [this](bool on) { advanced_loading = on; };
        a.Distribute_SuperUser_and_HwSettings = rec("SU", &advanced_loading);
        a.Set_Title = [this](const QString& t) { calls << QStringLiteral("title:") + t; };
        a.R_Relais_A_Radio_or_Checkbox = rec("RA", nullptr);
        a.R_Relais_B_Radio_or_Checkbox = rec("RB", nullptr);
        a.Distribute_Settings = rec("Dist", &advanced_loading);
        a.FC_Listbox_Entry = [this] { return fc_entry; };
        a.Set_FC_Listbox_Entry = [this](qint64 v) { fc_entry = v; calls << QStringLiteral("entry:%1").arg(v); };
        a.FC_Update_Footcontroller_Info = rec("FCInfo", &advanced_loading);
        a.Show_First_Preset_Page = rec("Page0", nullptr);
        a.PC_Rewrite_Values = rec("PC", &advanced_loading);
        a.R_Local_Rewrite_Values = rec("RLocal", &advanced_loading);
        a.R_Rewrite_Values = rec("R", &advanced_loading);
        a.Rewrite_Preset_Names = rec("Names", &advanced_loading);
        a.Rewrite_Prog_No_Main = rec("ProgNo", &advanced_loading);
        a.FC_Listbox_Change = [this] { calls << QStringLiteral("FCChange@%1").arg(fc_entry); };
        a.Set_PC_Text_Unit = [this](int i, const QString& t) { calls << QStringLiteral("pc%1:%2").arg(i).arg(t); };
        a.Set_R_Text_Unit = [this](int i, const QString& t) { calls << QStringLiteral("r%1:%2").arg(i).arg(t); };
        a.Set_R_Local_Text_Unit = [this](const QString& t) { calls << QStringLiteral("tap:") + t; };

        auto& e = Sync::Hooks().Easy_Setup;
        e.Set_Preset_Loading = [this](bool on) { easy_loading = on; };
        e.Distribute_Device_Settings_received_from_Zubrak = rec("Devices", &easy_loading);
        e.Distribute_Settings_received_from_FC = [this](NodeInfo& n) { fc_node = &n; calls << QStringLiteral("FC"); };
        e.Presets_Listbox_Row_Count = [this] { return sounds_rows; };
        e.Presets_Rebuild_Listbox_Presets = rec("Sounds", &easy_loading);
        e.Songs_Rebuild_Listbox_SongList = rec("Songs", &easy_loading);
        e.Set_Title = [this](const QString& t) { calls << QStringLiteral("title:") + t; };
        e.Presets_Relais_A_Radio_or_Checkbox = rec("PA", &easy_loading);
        e.Presets_Relais_B_Radio_or_Checkbox = rec("PB", &easy_loading);
        e.Rig_Distribute_Primary_FootController_Settings = rec("Rig", &easy_loading);
        e.Distribute_Settings = rec("EDist", &easy_loading);
        e.Set_Presets_Textfield_Relais = [this](int i, const QString& t) { calls << QStringLiteral("loop%1:%2").arg(i).arg(t); };
        e.Set_Presets_Textfield_Relais_Tap = [this](const QString& t) { calls << QStringLiteral("etap:") + t; };
        e.Rig_Rebuild_Enable_Disable_Songs_Setlists = rec("Enable", &easy_loading);
    }
};

}  // namespace

class TestSyncRefresh : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        Sync::Hooks() = Sync::Window_Hooks();
        App_Discard_Instance();
    }

    void advancedWindowInOrder()
    {
        KelmiranApp& app = Fresh_App();
        Recorder r;
        r.Install();
        app.m_i_last_selected_window = 0;
        app.File_Name = QStringLiteral("Gig");
        app.Slot_Names_Array[0] = QStringLiteral("Delay");
        app.R_Names_Array[7] = QStringLiteral("Fuzz");
        app.R_Local_Names_Array[0] = QStringLiteral("Amp");
        app.Flag_SU_Settings_received_from_Zubrak = true;
        app.Flag_Settings_received_from_FC = true;  // taken at once (here: no link, so no record to take)
        app.Set_Item_Flag(0, QStringLiteral("FileSave"), true);
        app.Set_Item_Flag(1, QStringLiteral("FileSave"), true);
        r.fc_entry = 3;

        app.Distribute_Settings();

        const QStringList head{QStringLiteral("SU+L"), QStringLiteral("title:Gig"), QStringLiteral("RA"),
                               QStringLiteral("RB"), QStringLiteral("Dist+L"), QStringLiteral("entry:-1"),
                               QStringLiteral("FCInfo+L"), QStringLiteral("Page0"), QStringLiteral("PC+L"),
                               QStringLiteral("RLocal+L"), QStringLiteral("R+L"), QStringLiteral("Names+L"),
                               QStringLiteral("ProgNo+L"), QStringLiteral("entry:-1"), QStringLiteral("FCChange@-1"),
                               QStringLiteral("pc0:Delay"), QStringLiteral("r0:")};
        QCOMPARE(r.calls.mid(0, head.size()), head);
        QVERIFY(r.calls.contains(QStringLiteral("r7:Fuzz")));
        QCOMPARE(r.calls.last(), QStringLiteral("tap:Amp"));
        QVERIFY(!app.Flag_SU_Settings_received_from_Zubrak);
        QVERIFY(!app.Flag_Settings_received_from_FC);
        QVERIFY(!r.advanced_loading);
        QVERIFY(!app.Item_Flag(0, QStringLiteral("FileSave")));
        QVERIFY(app.Item_Flag(0, QStringLiteral("FileUpdateZubrak")));
        QVERIFY(!app.Item_Flag(0, QStringLiteral("FileDisconnect")));  // no link open
        QVERIFY(app.Item_Flag(1, QStringLiteral("FileSave")));          // the other window is left alone
    }

    void remembersFootControllerRowFromFourOn()
    {
        KelmiranApp& app = Fresh_App();
        Recorder r;
        r.Install();
        app.m_i_last_selected_window = 0;
        // The device list rebuild chooses row 5; that row survives the refresh.
        Sync::Hooks().Advanced.FC_Update_Footcontroller_Info = [&r] { r.fc_entry = 5; };
        app.Distribute_Settings();
        QVERIFY(r.calls.contains(QStringLiteral("FCChange@5")));
    }

    void easySetupConsumesItsFlags()
    {
        KelmiranApp& app = Fresh_App();
        Recorder r;
        r.Install();
        app.m_i_last_selected_window = 1;
        app.Flag_Settings_received_from_Zubrak = true;
        app.Flag_PresetNames_received_from_Disp = true;
        app.Flag_SongNames_received_from_Disp = true;
        app.Flag_SU_Settings_received_from_Zubrak = true;  // the Advanced window's: must wait
        app.R_Names_Array[1] = QStringLiteral("Chorus");
        r.sounds_rows = 3;  // a filled Sounds list keeps the preset-names flag

        app.Distribute_Settings();

        const QStringList expected{QStringLiteral("Devices+L"), QStringLiteral("Songs+L"), QStringLiteral("PA+L"),
                                   QStringLiteral("PB+L"), QStringLiteral("Rig+L"), QStringLiteral("EDist+L"),
                                   QStringLiteral("loop0:"), QStringLiteral("loop1:Chorus")};
        QCOMPARE(r.calls.mid(0, expected.size()), expected);
        QCOMPARE(r.calls.last(), QStringLiteral("Enable+L"));
        QVERIFY(!app.Flag_Settings_received_from_Zubrak);
        QVERIFY(!app.Flag_SongNames_received_from_Disp);
        QVERIFY(app.Flag_PresetNames_received_from_Disp);
        QVERIFY(app.Flag_SU_Settings_received_from_Zubrak);
        QVERIFY(!r.easy_loading);
        QVERIFY(!app.Item_Flag(1, QStringLiteral("FileSave")));
        QVERIFY(app.Item_Flag(1, QStringLiteral("FileUpdateZubrak")));

        r.calls.clear();
        r.sounds_rows = 0;
        app.Distribute_Settings();
        QCOMPARE(r.calls.first(), QStringLiteral("Sounds+L"));
        QVERIFY(!app.Flag_PresetNames_received_from_Disp);
    }

    void noWindowWhileStartingOrAsking()
    {
        KelmiranApp& app = Fresh_App();
        Recorder r;
        r.Install();
        app.Flag_SU_Settings_received_from_Zubrak = true;
        app.Flag_SongNames_received_from_Disp = true;
        app.m_i_last_selected_window = 255;
        app.Distribute_Settings();
        app.m_i_last_selected_window = 1;
        app.Flag_PopUp_Message = true;
        app.Distribute_Settings();
        app.m_i_last_selected_window = 0;
        app.Distribute_Settings();
        QVERIFY(r.calls.isEmpty());
        QVERIFY(app.Flag_SU_Settings_received_from_Zubrak);
        QVERIFY(app.Flag_SongNames_received_from_Disp);
    }

    void missingWindowKeepsItsData()
    {
        KelmiranApp& app = Fresh_App();  // no hooks installed: no window built yet
        app.m_i_last_selected_window = 1;
        app.Flag_Settings_received_from_Zubrak = true;
        app.Flag_Settings_received_from_FC = true;
        app.Distribute_Settings();
        QVERIFY(app.Flag_Settings_received_from_Zubrak);
        QVERIFY(app.Flag_Settings_received_from_FC);
        QVERIFY(app.Item_Flag(1, QStringLiteral("FileUpdateZubrak")));
    }
};

QTEST_MAIN(TestSyncRefresh)
#include "tst_sync_refresh.moc"
