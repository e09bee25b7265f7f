// The serial link end to end against the simulated unit: every table in the old and new layouts in
// both directions, the hardware and super-user tables, MIDI out and in, loader identity, silence.
#include "UnitSim.h"

#include "app/App.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"

#include <QJsonArray>
#include <QTest>

namespace {
// Copies the first count bytes of the table's storage into a new QByteArray, so the result stays
// valid when the model changes later. The table must hold its elements contiguously, one byte
// each, and have at least count of them. A count below the table's size compares just the front
// part, as with the 62 bytes taken from Basic_Settings_Array.
QByteArray Bytes_Of(const auto& table, int count)
{
    return QByteArray(reinterpret_cast<const char*>(table.data()), count);
}
}  // namespace

// Every test drives the application's own serial link against a UnitSim and then compares the
// model with the simulator's dump. Dialogs go through Platform::Seam, so a test can check which
// messages appeared and queue an answer beforehand. The link pointer is borrowed from the
// application instance and becomes stale when that instance is discarded.
class Tst_Link_Unit : public QObject {
    Q_OBJECT

    ZubrakSerialPort* link = nullptr;

    // Throws away the application instance and fetches link again from the new one, because the
    // former pointer belonged to the discarded instance. A failing QVERIFY returns from this
    // helper only, which can leave link null.
    void Fresh_App()
    {
        App_Discard_Instance();
        App().m_i_last_selected_window = 0;
        link = App().ComPort;
        QVERIFY(link);
        Platform::Seam::Enable(true);
        Platform::Seam::Clear();
    }

private slots:
    void init() { Fresh_App(); }
    void cleanup()
    {
        // The pointer is null if the setup failed, and cleanup still runs then.
        if (link)
            link->Disconnect();
    }

    void read_and_write_every_table_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("tables");
        // Tables compared by name after the round trip. The rows differ at the end: "spare" has
        // spare_array where the others have sf_array, and only "new" and "song" add loc_r.
        const QStringList common = {"pc_tbl", "cc_tbl", "con_tbl", "r_tbl", "pc_sett", "r_sett"};
        QTest::newRow("old") << "old" << (common + QStringList{"sf_array", "sw_sett"});
        QTest::newRow("spare") << "spare" << (common + QStringList{"spare_array", "sw_sett"});
        QTest::newRow("new") << "new" << (common + QStringList{"sf_array", "sw_sett", "loc_r"});
        QTest::newRow("song") << "song" << (common + QStringList{"sf_array", "sw_sett", "loc_r"});
    }
    void read_and_write_every_table()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, tables);
        UnitSim sim;
        QVERIFY2(sim.Start({"--unpaced", "--layout", layout}), qPrintable(sim.Error()));
        KelmiranApp& app = App();

        QVERIFY(link->ConnectToZubrak());
        QVERIFY(link->ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings());
        QVERIFY(link->ReadArrays());
        QVERIFY(Platform::Seam::Asked().isEmpty());
        const QJsonObject before = sim.Dump();
        QCOMPARE(Bytes_Of(app.HW_Configuration_Array, 8), UnitSim::Bytes(before["hw_setup"]));
        QCOMPARE(Bytes_Of(app.Super_User_Settings_Array, 8), UnitSim::Bytes(before["super_user_sett"]));
        QCOMPARE(Bytes_Of(app.Temp_R_Settings_Array, 32), UnitSim::Table(before, "r_sett"));
        // Bytes 62 and 63 are left out here, in the edit below and in the final comparison. The
        // configuration file tests use that pair as the format version.
        QCOMPARE(Bytes_Of(app.Basic_Settings_Array, 62), UnitSim::Table(before, "basic_sett").left(62));
        const QByteArray pc = UnitSim::Table(before, "pc_tbl");
        // Preset 127, slot 7 is byte 127 * 8 + 7 = 1023, the last of the table, so this also fixes
        // the layout as eight consecutive bytes per preset.
        QCOMPARE(app.Presets_Array[127]->PC_Numbers_Array[7], byte(pc[1023]));
        if (layout == "song") {
            QCOMPARE(Bytes_Of(app.Song_Select_CC_Array, 100), UnitSim::Table(before, "song_select_tbl"));
        }

        // Change every table in the model and write it back: the unit must hold the new values.
        for (const Ref<Preset>& p : app.Presets_Array) {
            // XOR with a nonzero constant changes a byte whatever it held, for example 0x00 to
            // 0x5A, so no value can match the former one by chance.
            for (int s = 0; s < 8; ++s) {
                p->PC_Numbers_Array[s] ^= 0x5A;
                p->CC_Numbers_Array[s] ^= 0x11;
                p->CC_Values_Array[s] ^= 0x22;
                p->PC_Special_Function_Array[s] ^= 0x33;
            }
            p->R_Values ^= 0x44;
            // The mask keeps the value within four bits: 0x0F ^ 0x5 gives 0x0A.
            p->R_Local_Values = (p->R_Local_Values ^ 0x5) & 15;
        }
        for (auto& b : app.SW_Settings_Array)
            b ^= 0x66;
        for (auto& b : app.PC_Settings_Array)
            b ^= 0x77;
        for (auto& b : app.R_Settings_Array)
            b ^= 0x18;
        for (int i = 0; i < 62; ++i)
            app.Basic_Settings_Array[i] ^= 0x29;
        QVERIFY(link->WriteArrays());
        QVERIFY(link->IsConnected());

        // Read the changed tables back into a fresh model: a round trip that loses nothing.
        const QJsonObject after = sim.Dump();
        // A whole WriteArrays call must raise the unit's commit count by exactly one, however many
        // tables it sends.
        QCOMPARE(after["commits"].toInt(), before["commits"].toInt() + 1);
        const auto written_pc = UnitSim::Table(after, "pc_tbl");
        // Both sides are cast to byte because QByteArray yields char, which may be signed, and ^
        // promotes to int. A stored 0xF0 must come out as 0xAA, not as a negative number.
        QCOMPARE(byte(written_pc[1023]), byte(byte(pc[1023]) ^ 0x5A));
        const QByteArray saved_presets_pc = written_pc;
        // Disconnect comes first, as Fresh_App replaces the link. From here on the code calls
        // App() again, since app was bound to the discarded instance.
        link->Disconnect();
        Fresh_App();
        QVERIFY(link->ConnectToZubrak());
        QVERIFY(link->ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings());
        QVERIFY(link->ReadArrays());
        const QJsonObject again = sim.Dump();
        // Compares two dumps of the unit, so it shows that connecting and reading left its tables
        // alone. The model's own values are checked after the loop.
        for (const QString& t : tables)
            QVERIFY2(UnitSim::Table(again, t) == UnitSim::Table(after, t), qPrintable(t));
        QCOMPARE(App().Presets_Array[64]->PC_Numbers_Array[3], byte(saved_presets_pc[64 * 8 + 3]));
        QCOMPARE(Bytes_Of(App().Basic_Settings_Array, 62), UnitSim::Table(after, "basic_sett").left(62));
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }

    void super_user_write_and_song_select()
    {
        UnitSim sim;
        QVERIFY(sim.Start({"--unpaced", "--layout", "song"}));
        KelmiranApp& app = App();
        QVERIFY(app.Zubrak_Open_Communication());
        app.Super_User_Settings_Array = {0x81, 0x4A, 0, 0, 0, 0, 0, 9};
        link->WriteSuperUserSettings();
        // Entry 0 holds 1, entry 6 holds 7, entry 7 holds 255 and entry 99 holds 100. All values
        // differ, so a shifted or swapped entry would show.
        for (int i = 0; i < 100; ++i)
            app.Song_Select_CC_Array[i] = byte(i == 7 ? 255 : i + 1);
        QVERIFY(link->WriteSong_Select_CC());
        const QJsonObject st = sim.Dump();
        // WriteSuperUserSettings is called without checking a result, so the proof that the bytes
        // arrived is the unit's "stored" copy.
        QCOMPARE(UnitSim::Bytes(st["stored"].toObject()["super_user_sett"]), QByteArray::fromHex("814A000000000009"));
        QCOMPARE(UnitSim::Table(st, "song_select_tbl", true), Bytes_Of(app.Song_Select_CC_Array, 100));
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }

    void midi_out_and_in()
    {
        UnitSim sim;
        QVERIFY(sim.Start({"--unpaced"}));
        QVERIFY(link->ConnectToZubrak());
        QVERIFY(link->ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings());
        const byte cc[3] = {0xB0, 0x59, 0x40};
        QVERIFY(link->SendMidi(cc, 3, 1));
        // A complete system exclusive message: start byte 0xF0 at index 0, end byte 0xF7 at index
        // 106, filler between.
        QByteArray sysex(107, 0x11);
        sysex[0] = char(0xF0);
        sysex[106] = char(0xF7);
        QVERIFY(link->SendMidiSysex(reinterpret_cast<const byte*>(sysex.constData()), 107, 2));
        const byte text[8] = {0xF0, 1, 2, 3, 4, 5, 6, 0xF7};
        QVERIFY(link->SendDornalineSysex(text, 8));
        const QJsonArray midi = sim.Dump()["midi"].toArray();
        QCOMPARE(midi.size(), 3);
        QCOMPARE(midi[0].toObject()["command"].toString(), QStringLiteral("send_midi"));
        // The last argument of SendMidi comes first in the recorded bytes: 1, then B0 59 40. The
        // same holds for the long message below, where QByteArray(1, 2) is one byte of value 2.
        QCOMPARE(UnitSim::Bytes(midi[0].toObject()["bytes"]), QByteArray::fromHex("01B05940"));
        QCOMPARE(UnitSim::Bytes(midi[1].toObject()["bytes"]), QByteArray(1, 2) + sysex);
        QCOMPARE(midi[2].toObject()["command"].toString(), QStringLiteral("dlq"));

        QList<QByteArray> sysex_in;
        QList<byte> programs;
        // Both handlers capture locals by reference, so they must not run after this function has
        // returned.
        link->OnSysExAvail = [&](byte, const byte* d, qint64 n) {
            sysex_in << QByteArray(reinterpret_cast<const char*>(d), n);
        };
        // Masking with 0xF0 drops the channel, so a program change on any channel is collected by
        // its first data byte.
        link->MidiReceived = [&](byte, byte cmd, byte d1, byte) {
            if ((cmd & 0xF0) == 0xC0)
                programs << d1;
        };
        // One message split over two $S lines, with an unrelated line between. Each $S line starts
        // with 01, which is not part of the data: F0 7D 00 01 and 02 03 F7 must arrive as one
        // seven-byte message.
        QVERIFY(sim.Send_Line("$S01F07D0001"));
        QVERIFY(sim.Send_Line("%noise"));
        QVERIFY(sim.Send_Line("$S010203F7"));
        // After the leading 01 come command C0 and data 05 and 00, so programs receives 5.
        QVERIFY(sim.Send_Line("$M01C00500"));
        // Input arrives through the event loop, so the check is retried for up to two seconds.
        QTRY_COMPARE_WITH_TIMEOUT(sysex_in.size(), 1, 2000);
        QCOMPARE(sysex_in[0], QByteArray::fromHex("F07D00010203F7"));
        QTRY_COMPARE_WITH_TIMEOUT(programs, QList<byte>{5}, 2000);
    }

    void unit_stops_answering()
    {
        UnitSim sim;
        // The limit lets the connection and the settings read succeed, so the silence falls inside
        // ReadArrays. That must give one message, not one per table, and leave the link closed.
        QVERIFY(sim.Start({"--unpaced", "--silent-after", "10"}));
        QVERIFY(link->ConnectToZubrak());
        QVERIFY(link->ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings());
        QVERIFY(!link->ReadArrays());
        QCOMPARE(Platform::Seam::Asked_Messages(),
                 QStringList{"Error: Timeout while communicating with PNR | JWF | Zubrak"});
        QVERIFY(!link->IsConnected());
        QCOMPARE(link->m_i_mode, 0);
        const byte b = 0xF8;
        QVERIFY(!link->SendMidi(&b, 1, 1));
    }

    void error_reply_closes_the_link()
    {
        UnitSim sim;
        // The unit answers set_r_tbl with ERR while WriteArrays is under way. The write must stop
        // with the link closed and nothing committed.
        QVERIFY(sim.Start({"--unpaced", "--reply-once", "set_r_tbl=ERR"}));
        QVERIFY(link->ConnectToZubrak());
        QVERIFY(link->ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings());
        QVERIFY(!link->WriteArrays());
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{"Error communicating with PNR | JWF | Zubrak"});
        QVERIFY(!link->Is_Open());
        QCOMPARE(sim.Dump()["commits"].toInt(), 0);
    }

    void loader_identity_is_not_the_unit()
    {
        QJsonObject state;
        state["mode"] = "unit_loader";
        UnitSim loader;
        QVERIFY(loader.Start({"--unpaced", "--state", loader.Write_State(state)}));
        // The answer is queued first because ConnectToZubrak asks its question before it returns.
        // By then the loader has seen SYNC three times.
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        QVERIFY(!link->ConnectToZubrak());
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{"Cannot find PNR | JWF | Zubrak"});
        QCOMPARE(UnitSim::Received(loader.Dump()).count("SYNC"), 3);
    }
};

QTEST_MAIN(Tst_Link_Unit)
#include "tst_link_unit.moc"
