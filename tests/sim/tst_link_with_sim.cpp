// The program's serial link against the simulated unit: what the link reads lands in the model,
// what it writes lands in the unit, in each table layout, paced and unpaced.
#include "UnitSim.h"

#include "app/App.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"

#include <QJsonArray>
#include <QThread>
#include <QtTest>

#include <functional>

namespace {

// The link's user messages are compared with these two strings as whole lists, so a changed
// wording in the link fails the failure tests until it is changed here too.
const QString Comm_Error = QStringLiteral("Error communicating with PNR | JWF | Zubrak");
const QString Timeout_Error = QStringLiteral("Error: Timeout while communicating with PNR | JWF | Zubrak");

// Keeps only the request lines of what the unit received, in their order of arrival. Table data
// lines drop out, so a test can compare the whole list and catch a missing, repeated or reordered
// request.
QStringList Commands(const QJsonObject& dump)
{
    QStringList out;
    for (const QString& l : UnitSim::Received(dump))
        if (l.startsWith("get_") || l.startsWith("set_") || l == "commit" || l == "SYNC")
            out << l;
    return out;
}

// The link's headless windows, whose progress bar calls a hook on every move: the moment a slow
// display holds the program while the bar repaints.
class Hooked_Progress : public Link_Modal_Window {
public:
    // Holds a reference, not a copy: the wrapped window must outlive this object.
    explicit Hooked_Progress(Link_Modal_Window& inner) : m_inner(inner) {}
    std::function<void(qint64 value)> on_value;
    void Show_Modal() override { m_inner.Show_Modal(); }
    void Close() override { m_inner.Close(); }
    bool Is_Visible() const override { return m_inner.Is_Visible(); }
    void Set_Label(const QString& text) override { m_inner.Set_Label(text); }
    void Set_Value(qint64 value) override
    {
        // The real bar moves first, then the hook runs inside the link's own call, so a hook that
        // sleeps holds up the link itself. The hook may be unset, and calling an empty
        // std::function would throw.
        m_inner.Set_Value(value);
        if (on_value)
            on_value(value);
    }
    void Set_Maximum(qint64 maximum) override { m_inner.Set_Maximum(maximum); }

private:
    Link_Modal_Window& m_inner;
};

class Hooked_Windows : public Link_Window_Factory {
public:
    // Must stay declared before progress, whose initialiser dereferences it. Members are destroyed
    // in reverse order, so the wrapped window's factory is also still held when progress goes.
    std::shared_ptr<Link_Window_Factory> inner = Link_Headless_Windows();
    Hooked_Progress progress{inner->Progress_Dialog()};
    // The same object is returned on every call, so a hook set before the link asks for the dialog
    // is the one that runs.
    Link_Modal_Window& Progress_Dialog() override { return progress; }
    Link_Modal_Window& Progress_Wheel() override { return inner->Progress_Wheel(); }
    std::unique_ptr<Link_Modal_Window> New_Progress_Wheel() override { return inner->New_Progress_Wheel(); }
};

}  // namespace

// Qt Test runs init() and cleanup() around each test and each data row. The tests share the global
// App() model, which is why init() rebuilds it.
class Tst_Link_With_Sim : public QObject {
    Q_OBJECT

    std::unique_ptr<ZubrakSerialPort> link;
    UnitSim sim;

    // Brings up the unit, then a new link, and does the opening reads. Those requests reach the
    // unit too, so they head the command list that tables_round_trip() expects. A failed
    // connection skips the reads.
    bool Start(const QStringList& options)
    {
        if (!sim.Start(options)) {
            qWarning() << sim.Error();
            return false;
        }
        link = std::make_unique<ZubrakSerialPort>();
        link->Set_Window_Factory(Link_Headless_Windows());
        link->Constructor();
        return link->ConnectToZubrak() && link->ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings();
    }

private slots:
    void init()
    {
        App_Discard_Instance();
        App();
        App().m_i_last_selected_window = 0;
        // The tests index presets up to 127, so the model is filled up to 128 entries, whatever
        // number it starts with.
        while (App().Presets_Array.size() < 128)
            App().Presets_Array.append(std::make_shared<Preset>());
        Platform::Seam::Enable(true);
        // Messages are compared as whole lists, so those left by an earlier row must go.
        Platform::Seam::Clear();
    }
    void cleanup()
    {
        // The link goes before the unit it talks to. Left to member destruction the order would be
        // the reverse, since sim is declared after link.
        link.reset();
        sim.Stop();
    }

    void tables_round_trip_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("tables");
        // The order matters: it is the order of requests expected on the wire, and index 4 is
        // taken below as the special function table, whichever name the layout gives it.
        const QStringList old_tables = {"pc_tbl", "cc_tbl", "con_tbl", "r_tbl", "sf_array", "sw_sett", "pc_sett", "r_sett", "basic_sett"};
        QStringList spare = old_tables;
        spare[4] = "spare_array";
        const QStringList new_tables = {"pc_tbl", "cc_tbl", "con_tbl", "r_tbl", "sf_array", "sw_sett", "loc_r",
                                        "pc_sett", "r_sett", "basic_sett"};
        QTest::newRow("old 1.69") << QStringList{"--unpaced", "--layout", "old"} << old_tables;
        QTest::newRow("old 1.39") << QStringList{"--unpaced", "--layout", "spare", "--values-per-line", "7"} << spare;
        QTest::newRow("new 1.70") << QStringList{"--unpaced", "--layout", "new"} << new_tables;
        QTest::newRow("new 2.05 paced") << QStringList{"--layout", "song"} << (new_tables + QStringList{"song_select_tbl"});
    }
    void tables_round_trip()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, tables);
        QVERIFY(Start(options));
        const QJsonObject unit = sim.Dump();
        // These two arrays were already filled by Start(), so they are checked before ReadArrays()
        // can touch them.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(App().HW_Configuration_Array.data()), 8),
                 UnitSim::Bytes(unit["hw_setup"]));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(App().Temp_R_Settings_Array.data()), 32),
                 UnitSim::Table(unit, "r_sett"));

        QVERIFY(link->ReadArrays());
        const bool new_layout = tables.contains("loc_r");
        const QByteArray pc = UnitSim::Table(unit, "pc_tbl"), r = UnitSim::Table(unit, "r_tbl");
        const QByteArray sf = UnitSim::Table(unit, tables[4]), basic = UnitSim::Table(unit, "basic_sett");
        // Both ends of the range, and presets on either side of 64, where the packing of loc_r
        // changes.
        for (int p : {0, 5, 95, 127}) {
            const Preset& preset = *App().Presets_Array[p];
            for (int slot = 0; slot < 8; ++slot)
                QCOMPARE(preset.PC_Numbers_Array[slot], quint8(pc[p * 8 + slot]));
            QCOMPARE(preset.R_Values, quint8(r[p]));
            // This table has four bytes a preset and may cover fewer than 128 presets; those
            // beyond its end are skipped. Preset 5 reads byte 21.
            if (p < sf.size() / 4)
                QCOMPARE(preset.PC_Special_Function_Array[5], quint8(sf[p * 4 + 1]));
            // loc_r packs two presets in a byte: 0 to 63 in the low four bits, 64 to 127 in the
            // high four. Preset 95 is the high half of byte 31. The cast to quint8 comes before
            // the shift because char may be signed.
            if (new_layout)
                QCOMPARE(preset.R_Local_Values,
                         quint8(p < 64 ? UnitSim::Table(unit, "loc_r")[p] & 15 : quint8(UnitSim::Table(unit, "loc_r")[p - 64]) >> 4));
        }
        QCOMPARE(App().Basic_Settings_Array[61], quint8(basic[61]));
        QCOMPARE(App().R_Settings_Array[31], quint8(UnitSim::Table(unit, "r_sett")[31]));
        if (tables.contains("song_select_tbl"))
            QCOMPARE(App().Song_Select_CC_Array[99], quint8(UnitSim::Table(unit, "song_select_tbl")[99]));

        // Edit the model and write it back: the unit holds and commits exactly that.
        App().Presets_Array[7]->PC_Numbers_Array[2] = 99;
        App().Presets_Array[127]->R_Values = 0xA5;
        App().R_Settings_Array[8] = 0x48;
        App().Basic_Settings_Array[0] = 0x11;
        QVERIFY(link->WriteArrays());
        const QJsonObject written = sim.Dump();
        QCOMPARE(written["commits"].toInt(), 1);
        QCOMPARE(quint8(UnitSim::Table(written, "pc_tbl", true)[7 * 8 + 2]), quint8(99));
        QCOMPARE(quint8(UnitSim::Table(written, "r_tbl", true)[127]), quint8(0xA5));
        QCOMPARE(quint8(UnitSim::Table(written, "r_sett", true)[8]), quint8(0x48));
        const QByteArray basic_written = UnitSim::Table(written, "basic_sett", true);
        QCOMPARE(quint8(basic_written[0]), quint8(0x11));
        // A table that was not edited must survive the write unchanged.
        QCOMPARE(UnitSim::Table(written, "cc_tbl"), UnitSim::Table(unit, "cc_tbl"));

        // Start() sends these five; get_basic_sett and get_r_sett then come again among the
        // tables. The old layout gives 5 + 9 reads + 9 writes + 1 commit = 24 commands.
        QStringList expected = {"SYNC", "get_hw_setup", "get_super_user_sett", "get_basic_sett", "get_r_sett"};
        for (const QString& t : tables)
            expected << "get_" + t;
        // The song table is read but not written back, so the "song" layout has 11 reads and 10
        // writes.
        for (const QString& t : tables)
            if (t != "song_select_tbl")
                expected << "set_" + t;
        expected << "commit";
        QCOMPARE(Commands(written), expected);
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
    }

    void super_user_write()
    {
        QVERIFY(Start({"--unpaced", "--super-user", "0,37"}));
        QCOMPARE(App().Super_User_Settings_Array[1], quint8(37));
        App().Super_User_Settings_Array[0] = 0x81;
        link->WriteSuperUserSettings();
        const QJsonObject d = sim.Dump();
        // 0x81 is the edited byte; 0x25 is the 37 given to the unit at start, sent back as it was
        // read.
        QCOMPARE(UnitSim::Table(d, "super_user_sett", true), QByteArray::fromHex("8125000000000000"));
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
    }

    void midi_with_unsolicited_lines_between()
    {
        QVERIFY(Start({"--unpaced", "--inject-every", "1"}));
        QList<QByteArray> sysex;
        link->OnSysExAvail = [&](byte, const byte* data, qint64 count) {
            sysex << QByteArray(reinterpret_cast<const char*>(data), int(count));
        };
        const byte cc[] = {0xB0, 0x59, 0x40};
        QVERIFY(link->SendMidi(cc, 3, 1));
        QByteArray long_sysex(107, 0x11);
        long_sysex[0] = char(0xF0);
        long_sysex[106] = char(0xF7);
        QVERIFY(link->SendMidiSysex(reinterpret_cast<const byte*>(long_sysex.constData()), 107, 2));
        const QJsonArray midi = sim.Dump()["midi"].toArray();
        QCOMPARE(midi.size(), 2);
        QCOMPARE(midi[0].toObject()["bytes"].toString(), QString("01 B0 59 40"));
        // QByteArray(1, 2) is one byte of value 2, the last argument of SendMidiSysex(), which the
        // unit records ahead of the message.
        QCOMPARE(UnitSim::Bytes(midi[1].toObject()["bytes"]), QByteArray(1, 2) + long_sysex);
        QVERIFY(!sysex.isEmpty());
        QCOMPARE(sysex[0], QByteArray::fromHex("F07D010203F7"));
    }

    void unit_failures_reach_the_user_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("ERR to a table") << QStringList{"--reply", "get_cc_tbl=ERR"} << Comm_Error;
        QTest::newRow("wrong echo") << QStringList{"--bad-echo", "1"} << Comm_Error;
        QTest::newRow("falls silent") << QStringList{"--silent-after", "12"} << Timeout_Error;
        QTest::newRow("garbage line") << QStringList{"--garbage-at", "12"} << Comm_Error;
    }
    void unit_failures_reach_the_user()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        QVERIFY(Start(QStringList{"--unpaced"} + options));
        // The wrong echo is provoked by a write, the other failures by a read.
        const bool ok = options.contains("--bad-echo") ? link->WriteArrays() : link->ReadArrays();
        QVERIFY(!ok);
        QVERIFY(!link->IsConnected());
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{message});
    }

    // The program held up once during a read at the unit's pace, for longer than the link's
    // time-out (a display that stalls while the progress bar repaints), after a data line came and
    // before its echo went out: the unit answers everything, so the read completes. A unit that
    // falls silent meanwhile still times out.
    void program_held_up_during_a_read_data()
    {
        QTest::addColumn<bool>("unit_silent");
        QTest::newRow("unit answers") << false;
        QTest::newRow("unit falls silent") << true;
    }
    void program_held_up_during_a_read()
    {
        QFETCH(bool, unit_silent);
        QVERIFY(Start({"--layout", "song"}));
        auto windows = std::make_shared<Hooked_Windows>();
        int stalls = 0;
        windows->progress.on_value = [&](qint64 value) {
            // The count rises only when the bar is at 3, and only the first such move stalls. The
            // later check for 1 proves that the stall happened and that the bar was at 3 once.
            if (value != 3 || stalls++ > 0)
                return;
            // Silenced before the sleep, so nothing more comes from the unit during it. A failing
            // QVERIFY here leaves only the lambda, not the test.
            if (unit_silent)
                QVERIFY(sim.Set_Silent(true));
            // msleep() runs no event loop, so the link can handle neither its timer nor new data
            // until it returns. The length follows the link's own interval and stays 300 ms beyond
            // it.
            QThread::msleep(link->m_SerialTimeout->interval() + 300);
        };
        // Replaces the plain windows only after Start(), so the opening reads cannot set off the
        // stall.
        link->Set_Window_Factory(windows);

        const bool ok = link->ReadArrays();
        QCOMPARE(stalls, 1);
        if (unit_silent) {
            QVERIFY(!ok);
            QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{Timeout_Error});
            return;
        }
        QVERIFY(ok);
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
        const QJsonObject unit = sim.Dump();
        // Byte 1023 is 127 * 8 + 7, the last slot of the last preset, so the data after the stall
        // arrived in its right place.
        QCOMPARE(App().Presets_Array[127]->PC_Numbers_Array[7], quint8(UnitSim::Table(unit, "pc_tbl")[1023]));
        QCOMPARE(App().Song_Select_CC_Array[99], quint8(UnitSim::Table(unit, "song_select_tbl")[99]));
    }
};

QTEST_MAIN(Tst_Link_With_Sim)
#include "tst_link_with_sim.moc"
