// Model steps of the unit read and write: packing sound values into unit fields and back, names and
// used flags, the firmware-1 adjustment, songs and the setlist from a set-list image, the main foot
// controller, the sound snapshot and node names.
#include "app/App.h"
#include "model/SyncModel.h"

#include <QtTest>

namespace {

KelmiranApp& Fresh_App()
{
    KelmiranApp& app = App_Create_Unconstructed();
    for (int p = 0; p < 128; ++p) {
        app.Presets_Array.append(std::make_shared<Preset>());
        app.Presets_Array_Copy.append(std::make_shared<Preset>());
    }
    return app;
}

}  // namespace

class TestSyncModel : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { App_Discard_Instance(); }

    void mergeAndUnpackCarryValuesBothWays()
    {
        KelmiranApp& app = Fresh_App();
        app.PC_Settings_Array[0] = 0xC4;  // convert CC, with tap latching and numbering bits
        app.PC_Settings_Array[1] = 5;     // tap tempo
        app.PC_Settings_Array[2] = 3;     // control changes: left alone
        for (int p = 0; p < 128; ++p) {
            Preset& s = *app.Presets_Array[p];
            s.CC_Scale_Percent_Array[0] = byte(p);
            s.CC_Scale_Lowest_Val_Array[0] = byte(128 + p % 100);
            s.BPM_Numbers_Array[1] = byte(200 - p);
            s.PC_Numbers_Array[2] = 7;
            s.CC_Values_Array[2] = 8;
            s.PC_Special_Function_Array[4] = p % 2 ? 0x05 : 0x85;
            s.PC_Special_Function_Array[3] = 0x80;
            s.Used = p % 3 == 0;
        }
        app.Merge_Arrays();
        app.Merge_Arrays();  // a second merge changes nothing
        for (int p = 0; p < 128; ++p) {
            const Preset& s = *app.Presets_Array[p];
            QCOMPARE(s.PC_Numbers_Array[0], byte(p));
            QCOMPARE(s.CC_Values_Array[0], byte(128 + p % 100));
            QCOMPARE(s.CC_Values_Array[1], byte(200 - p));
            QCOMPARE(s.PC_Numbers_Array[2], byte(7));
            QCOMPARE(s.CC_Values_Array[2], byte(8));
            QCOMPARE(s.PC_Special_Function_Array[4], byte((p % 3 == 0 ? 0x80 : 0) | 0x05));
            QCOMPARE(s.PC_Special_Function_Array[3], byte(0x80));
            QCOMPARE(s.BPM_Numbers_Array[1], byte(200 - p));  // model-only fields untouched
        }

        // Wipe the model-only fields, then read them back from the unit fields.
        for (const Ref<Preset>& s : app.Presets_Array) {
            s->CC_Scale_Percent_Array.fill(0);
            s->CC_Scale_Lowest_Val_Array.fill(9);
            s->BPM_Numbers_Array[1] = 0;
            s->BPM_Numbers_Array[2] = 33;
            s->Used = false;
        }
        Sync::Rebuild_Sounds_From_Unit_Tables(app);
        for (int p = 0; p < 128; ++p) {
            const Preset& s = *app.Presets_Array[p];
            QCOMPARE(s.CC_Scale_Percent_Array[0], byte(p));
            QCOMPARE(s.CC_Scale_Lowest_Val_Array[0], byte(128 + p % 100));
            QCOMPARE(s.BPM_Numbers_Array[1], byte(200 - p));
            QCOMPARE(s.BPM_Numbers_Array[2], byte(33));  // not a tap slot: keeps its tempo
            QCOMPARE(s.CC_Scale_Percent_Array[1], byte(100));
            QCOMPARE(s.CC_Scale_Lowest_Val_Array[5], byte(0));
            QCOMPARE(s.Used, p % 3 == 0);
        }
    }

    void defaultNamesFollowNumbering()
    {
        KelmiranApp& app = Fresh_App();
        app.Presets_Array[0]->PC_Special_Function_Array[4] = 0x80;
        app.Presets_Array[127]->PC_Special_Function_Array[4] = 0xFF;
        app.Presets_Array[5]->Name = QStringLiteral("Lead");
        app.Presets_Array[5]->Used = true;
        Sync::Rebuild_Sounds_From_Unit_Tables(app);
        QCOMPARE(app.Presets_Array[0]->Name, QStringLiteral("Preset 0"));
        QCOMPARE(app.Presets_Array[127]->Name, QStringLiteral("Preset 127"));
        QCOMPARE(app.Presets_Array[5]->Name, QString());
        QCOMPARE(app.Presets_Array[5]->Used, false);
        QVERIFY(app.Flag_Settings_received_from_Zubrak);  // empty rig: rebuild the device list

        app.Basic_Settings_Array[0] = 64;
        app.Flag_Settings_received_from_Zubrak = false;
        app.Device_Settings_Array.append(std::make_shared<Device_Settings>());
        Sync::Rebuild_Sounds_From_Unit_Tables(app);
        QCOMPARE(app.Presets_Array[0]->Name, QStringLiteral("Preset 1"));
        QCOMPARE(app.Presets_Array[127]->Name, QStringLiteral("Preset 128"));
        QVERIFY(!app.Flag_Settings_received_from_Zubrak);
    }

    void fileLoadedKeepsSoundsButFirmwareOneStillAdapts()
    {
        KelmiranApp& app = Fresh_App();
        app.Flag_Preset_from_HD_is_loaded = true;
        app.HW_Configuration_Array[0] = 1;
        const ByteTable<8> before{0x00, 0x01, 0x81, 0x02, 0x03, 0x84, 0x07, 0x04};
        for (int s = 0; s < 8; ++s)
            app.PC_Settings_Array[s] = before[s];
        for (int i = 32; i < 48; ++i)
            app.Basic_Settings_Array[i] = byte(i);
        app.Presets_Array[1]->Name = QStringLiteral("Kept");
        app.Presets_Array[1]->CC_Scale_Percent_Array[7] = 42;
        Sync::Rebuild_Sounds_From_Unit_Tables(app);
        const ByteTable<8> after{0x00, 0x01, 0x81, 0x03, 0x04, 0x85, 0x08, 0x05};
        for (int s = 0; s < 8; ++s)
            QCOMPARE(app.PC_Settings_Array[s], after[s]);
        for (int i = 32; i < 48; ++i)
            QCOMPARE(app.Basic_Settings_Array[i], byte(255));
        QCOMPARE(app.Presets_Array[1]->Name, QStringLiteral("Kept"));
        QCOMPARE(app.Presets_Array[1]->CC_Scale_Percent_Array[7], byte(42));
        QVERIFY(!app.Flag_Settings_received_from_Zubrak);
    }

    void firmwareOneTestsCodesBeforeShifting()
    {
        KelmiranApp& app = Fresh_App();
        app.HW_Configuration_Array[0] = 1;
        app.PC_Settings_Array[0] = 4;
        app.PC_Settings_Array[1] = 3;
        app.Presets_Array[9]->PC_Numbers_Array[0] = 50;
        app.Presets_Array[9]->CC_Values_Array[0] = 130;
        app.Presets_Array[9]->PC_Numbers_Array[1] = 60;
        Sync::Rebuild_Sounds_From_Unit_Tables(app);
        QCOMPARE(app.Presets_Array[9]->CC_Scale_Percent_Array[0], byte(50));
        QCOMPARE(app.Presets_Array[9]->CC_Scale_Lowest_Val_Array[0], byte(130));
        QCOMPARE(app.Presets_Array[9]->CC_Scale_Percent_Array[1], byte(100));
        QCOMPARE(app.PC_Settings_Array[0], byte(5));
        QCOMPARE(app.PC_Settings_Array[1], byte(4));

        // Other firmware versions leave the slot bytes and the device bytes as read.
        for (byte version : {byte(0), byte(2), byte(3)}) {
            app.HW_Configuration_Array[0] = version;
            app.PC_Settings_Array[3] = 2;
            app.Basic_Settings_Array[40] = 7;
            Sync::Rebuild_Sounds_From_Unit_Tables(app);
            QCOMPARE(app.PC_Settings_Array[3], byte(2));
            QCOMPARE(app.Basic_Settings_Array[40], byte(7));
        }
    }

    void mainFootController_data()
    {
        QTest::addColumn<QList<quint32>>("codes");
        QTest::addColumn<int>("main");
        const quint32 v62 = Product_Code_V62, v64 = Product_Code_V64, v66 = Product_Code_V66,
                      v68 = Product_Code_V68, disp = Product_Code_Display;
        QTest::newRow("none") << QList<quint32>{} << -1;
        QTest::newRow("display only") << QList<quint32>{disp, 0x12345678u} << -1;
        QTest::newRow("V62 then V66") << QList<quint32>{v62, v66} << 1;
        QTest::newRow("V66 then V64") << QList<quint32>{v66, v64} << 1;
        QTest::newRow("V64 then V66") << QList<quint32>{v64, v66} << 0;
        QTest::newRow("two V64: the last") << QList<quint32>{v64, disp, v64} << 2;
        QTest::newRow("V68 first wins") << QList<quint32>{v68, v64, v66, v62} << 0;
        QTest::newRow("V68 last wins") << QList<quint32>{v62, v64, v68, disp} << 2;
    }
    void mainFootController()
    {
        QFETCH(QList<quint32>, codes);
        QFETCH(int, main);
        QCOMPARE(Sync::Main_Foot_Controller_Index(codes), main);
    }

    void songsFromSetlistImage()
    {
        KelmiranApp& app = Fresh_App();
        app.FC_Setlist_Array[1023] = 150;  // more than a set list holds: 99 songs
        for (int i = 10; i < 1000; ++i)
            app.FC_Setlist_Array[i] = byte(i % 251);
        for (int p = 0; p < 100; ++p)
            app.Song_Select_CC_Array[p] = byte(p + 1);
        app.Songs_Array.append(std::make_shared<Song>());
        Sync::Bus_Result bus;
        bus.setlist_condition = true;
        bus.have_song_names = true;
        bus.song_names = QStringList(100, QString());
        bus.song_names[1] = QStringLiteral("Intro ");
        bus.song_names[99] = QStringLiteral("Encore");
        bus.have_preset_names = true;
        bus.preset_names = QStringList(128, QString());
        bus.preset_names[3] = QStringLiteral("Crunch");
        app.Presets_Array[4]->Name = QStringLiteral("Preset 4");
        app.Presets_Array[4]->Used = true;

        Sync::Rebuild_Songs_And_Sound_Names(app, bus);
        QCOMPARE(app.Songs_Array.size(), 99);
        const Song& first = *app.Songs_Array[0];
        QCOMPARE(first.ID, 0u);
        QCOMPARE(first.Name, QStringLiteral("Intro "));
        QCOMPARE(first.Presets[0], byte(10));
        QCOMPARE(first.Song_Select_CC_No, byte(2));
        QCOMPARE(app.Songs_Array[1]->Name, QStringLiteral("(Song 1)"));
        const Song& last = *app.Songs_Array[98];
        QCOMPARE(last.ID, 98u);
        QCOMPARE(last.Name, QStringLiteral("Encore"));
        QCOMPARE(last.Presets[9], byte(999 % 251));
        QCOMPARE(last.Song_Select_CC_No, byte(100));
        QCOMPARE(app.Presets_Array[3]->Name, QStringLiteral("Crunch"));
        QVERIFY(app.Presets_Array[3]->Used);
        QCOMPARE(app.Presets_Array[4]->Name, QStringLiteral("Preset 4"));  // empty display name: kept
        QVERIFY(!app.Presets_Array[4]->Used);

        Sync::Rebuild_Setlist_From_Songs(app);
        QCOMPARE(app.Setlists_Array.size(), 1);
        const Setlist& list = *app.Setlists_Array[0];
        QCOMPARE(list.Name, QStringLiteral("Stored in Foot Controller"));
        QCOMPARE(list.ID, 1u);  // one above the counter of the fresh object (0)
        QCOMPARE(list.Song_ID[0], byte(0));
        QCOMPARE(list.Song_ID[98], byte(98));
        QCOMPARE(list.Song_ID[99], byte(255));
    }

    void songsWithoutSetlistController()
    {
        KelmiranApp& app = Fresh_App();
        app.FC_Setlist_Array[1023] = 2;
        app.FC_Setlist_Array[10] = 5;
        app.Presets_Array[0]->Name = QStringLiteral("Clean");
        Sync::Bus_Result bus;  // no V64/V68, no display
        Sync::Rebuild_Songs_And_Sound_Names(app, bus);
        QCOMPARE(app.Songs_Array.size(), 2);
        QCOMPARE(app.Songs_Array[0]->Presets[0], byte(255));
        QCOMPARE(app.Songs_Array[0]->Name, QStringLiteral("(Song 0)"));
        QCOMPARE(app.Presets_Array[0]->Name, QStringLiteral("Clean"));

        app.FC_Setlist_Array[1023] = 0;
        app.Highest_Setlist_Index_Number = -1;
        app.Setlists_Array.append(std::make_shared<Setlist>());
        app.Setlists_Array.append(std::make_shared<Setlist>());
        Sync::Rebuild_Songs_And_Sound_Names(app, bus);
        Sync::Rebuild_Setlist_From_Songs(app);
        QVERIFY(app.Songs_Array.isEmpty());
        QCOMPARE(app.Setlists_Array.size(), 1);
        QCOMPARE(app.Setlists_Array[0]->ID, 0u);
        for (byte id : app.Setlists_Array[0]->Song_ID)
            QCOMPARE(id, byte(255));
    }

    void snapshotRestoresIntoSameRecords()
    {
        KelmiranApp& app = Fresh_App();
        Preset* record = app.Presets_Array[7].get();
        record->Name = QStringLiteral("Solo");
        record->PC_Numbers_Array[2] = 11;
        app.Basic_Settings_Array[5] = 3;
        app.Song_Select_CC_Array[1] = 9;
        auto song = std::make_shared<Song>();
        song->Name = QStringLiteral("Mine");
        app.Songs_Array.append(song);
        app.Highest_Setlist_Index_Number = 4;
        app.Flag_SongNames_received_from_Disp = true;
        const Sync::Read_Snapshot snapshot(app);

        record->PC_Numbers_Array[2] = 99;
        record->Name = QStringLiteral("Preset 7");
        app.Basic_Settings_Array[5] = 0;
        app.Song_Select_CC_Array[1] = 0;
        song->Name = QStringLiteral("(Song 0)");
        app.Songs_Array.append(std::make_shared<Song>());
        app.Highest_Setlist_Index_Number = 5;
        app.Flag_SongNames_received_from_Disp = false;
        snapshot.Restore(app);

        QCOMPARE(app.Presets_Array[7].get(), record);
        QCOMPARE(record->PC_Numbers_Array[2], byte(11));
        QCOMPARE(record->Name, QStringLiteral("Solo"));
        QCOMPARE(app.Basic_Settings_Array[5], byte(3));
        QCOMPARE(app.Song_Select_CC_Array[1], byte(9));
        QCOMPARE(app.Songs_Array.size(), 1);
        QCOMPARE(app.Songs_Array[0].get(), song.get());
        QCOMPARE(song->Name, QStringLiteral("Mine"));
        QCOMPARE(app.Highest_Setlist_Index_Number, 4);
        QVERIFY(app.Flag_SongNames_received_from_Disp);
    }

    void copyIsIndependentSnapshot()
    {
        KelmiranApp& app = Fresh_App();
        Preset& s = *app.Presets_Array[127];
        s.Name = QStringLiteral("Last");
        s.Used = true;
        s.PC_Numbers_Array[7] = 1;
        s.BPM_Numbers_Array[0] = 2;
        s.Exp_Pedal_Device_ID = {3, No_Device_ID};
        s.R_Values = 0xAA;
        s.R_Local_Values = 1;
        s.Preset_No_before_Resort = 44;
        app.Presets_Array_Copy[127]->Preset_No_before_Resort = 9;
        app.Copy_Presets_Array();
        s.Name = QStringLiteral("Changed");
        s.Used = false;
        s.PC_Numbers_Array[7] = 5;
        const Preset& c = *app.Presets_Array_Copy[127];
        QCOMPARE(c.Name, QStringLiteral("Last"));
        QVERIFY(c.Used);
        QCOMPARE(c.PC_Numbers_Array[7], byte(1));
        QCOMPARE(c.BPM_Numbers_Array[0], byte(2));
        QCOMPARE(c.Exp_Pedal_Device_ID[1], No_Device_ID);
        QCOMPARE(c.R_Values, byte(0xAA));
        QCOMPARE(c.R_Local_Values, byte(1));
        QCOMPARE(c.Preset_No_before_Resort, byte(9));  // sort fields are the copy's own
    }

    void deviceName_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("full 16") << QByteArray("ABCDEFGHIJKLMNOP") << QStringLiteral("ABCDEFGHIJKLMNOP");
        QTest::newRow("ends at 0") << QByteArray("Stage\0Left", 10) << QStringLiteral("Stage");
        QTest::newRow("empty") << QByteArray("\0XYZ", 4) << QString();
    }
    void deviceName()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        KelmiranApp& app = Fresh_App();
        NodeInfo node;
        node.FC_Settings_Array.fill(0x41);  // bytes 0-15 are not part of the name
        for (int i = 16; i < 32; ++i)
            node.FC_Settings_Array[i] = i - 16 < bytes.size() ? byte(bytes[i - 16]) : byte(0x5A);
        QCOMPARE(app.FC_GetDeviceStr(node), name);
    }
};

QTEST_MAIN(TestSyncModel)
#include "tst_sync_model.moc"
