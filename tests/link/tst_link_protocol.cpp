// The serial link against a scripted peer: line cutting, connection search, table transfers,
// hardware and super-user tables, MIDI in both directions, failures.
#include "Fake_Unit.h"

#include "app/App.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <QThread>

#include <optional>

namespace {

const QString Comm_Error = QStringLiteral("Error communicating with PNR | JWF | Zubrak");
const QString Timeout_Error = QStringLiteral("Error: Timeout while communicating with PNR | JWF | Zubrak");

QByteArray Hex_Line(const QByteArray& bytes)
{
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i)
            out += ' ';
        out += QByteArray::number(quint8(bytes[i]), 16).rightJustified(2, '0').toUpper();
    }
    return out;
}

QByteArray Pattern(int size, int seed)
{
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed) & 0xFF);
    return b;
}

// A well-behaved unit: the tables it serves and what it was sent, with the echo protocol.
struct Protocol_Unit {
    Fake_Unit& port;
    QMap<QByteArray, QByteArray> tables;  // "pc_tbl" -> values served on get_
    QMap<QByteArray, QByteArray> written; // "pc_tbl" -> values received on set_
    QByteArray identity = "ZUBRAK";
    int values_per_line = 64;
    bool echo_writes = true;
    QByteArray current_set;
    QList<QByteArray> pending;  // data lines still to send for a get_
    QByteArray last_sent;
    QList<QByteArray> midi_messages;  // data bytes received by send_midi / send_sysex / dlq

    explicit Protocol_Unit(Fake_Unit& p) : port(p)
    {
        port.on_line = [this](const QByteArray& l) { React(l); };
    }

    void Serve_Next()
    {
        if (pending.isEmpty()) {
            port.Line("OK");
            return;
        }
        last_sent = pending.takeFirst();
        port.Line(last_sent);
    }

    void React(const QByteArray& line)
    {
        if (line.isEmpty())
            return;
        if (line == "SYNC") {
            port.Line(identity);
        } else if (line.startsWith("get_")) {
            const QByteArray values = tables.value(line.mid(4));
            pending.clear();
            for (qsizetype i = 0; i < values.size(); i += values_per_line)
                pending << Hex_Line(values.mid(i, values_per_line));
            Serve_Next();
        } else if (!pending.isEmpty() || (!last_sent.isEmpty() && line == last_sent)) {
            last_sent.clear();
            Serve_Next();
        } else if (line.startsWith("set_") || line == "send_midi" || line == "send_sysex" || line == "dlq") {
            current_set = line.startsWith("set_") ? line.mid(4) : line;
            written[current_set].clear();
            port.Line("OK");
        } else if (line == "END") {
            if (current_set == "send_midi" || current_set == "send_sysex" || current_set == "dlq")
                midi_messages << written[current_set];
            port.Line("END");
        } else if (line == "commit") {
            port.Line("OK");
        } else if (!current_set.isEmpty()) {
            for (const QByteArray& f : line.split(' '))
                written[current_set] += char(f.toUInt(nullptr, 16));
            port.Line(echo_writes ? line : QByteArray("OK"));
        }
    }
};

}  // namespace

class Tst_Link_Protocol : public QObject {
    Q_OBJECT

private:
    ZubrakSerialPort* link = nullptr;
    std::unique_ptr<Fake_Unit> unit;

    // Connects the link to a fresh fake unit that answers the handshake.
    void Connect_To_Unit(Protocol_Unit& pu)
    {
        Q_UNUSED(pu);
        QVERIFY(link->ConnectToZubrak());
        unit->received.clear();
    }

private slots:
    void init()
    {
        App_Discard_Instance();
        App();
        App().m_i_last_selected_window = 0;
        while (App().Presets_Array.size() < 128)
            App().Presets_Array.append(std::make_shared<Preset>());
        Platform::Seam::Enable(true);
        Platform::Seam::Clear();
        unit = std::make_unique<Fake_Unit>();
        QVERIFY(unit->Ok());
        qputenv("ZUBRAK_PORTS", unit->Path().toLatin1());
        link = App().ComPort;
        link->Set_Window_Factory(Link_Headless_Windows());
    }

    void cleanup()
    {
        if (link)
            link->Disconnect();
        link = nullptr;
        unit.reset();
        qunsetenv("ZUBRAK_PORTS");
    }

    void helpers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hex 10") << "hex" << "10" << "0A";
        QTest::newRow("hex 4095") << "hex" << "4095" << "FFF";
        QTest::newRow("hex 0") << "hex" << "0" << "00";
        QTest::newRow("hex 256") << "hex" << "256" << "100";
        QTest::newRow("val32 8 digits") << "val32" << "0001E240" << "123456";
        QTest::newRow("val32 4 digits") << "val32" << "1234" << QString::number(0x12341234u);
        QTest::newRow("val32 lower case") << "val32" << "0012a0b1" << QString::number(0x0012A0B1u);
        QTest::newRow("val32 empty") << "val32" << "" << "0";
        QTest::newRow("fields double blank") << "fields" << "01  02" << "01";
        QTest::newRow("fields empty line") << "fields" << "" << "";
        QTest::newRow("fields plain") << "fields" << "0A 1B FF" << "0A|1B|FF";
        QTest::newRow("value junk") << "value" << "G1" << "0";
        QTest::newRow("value leading digits") << "value" << "1Fx" << "31";
        QTest::newRow("value huge saturates") << "value" << QString(40, QLatin1Char('F'))
                                              << QString::number(~quint64(0));
    }
    void helpers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        if (kind == "hex")
            QCOMPARE(link->ToHexStr(input.toLongLong()), expected);
        else if (kind == "val32")
            QCOMPARE(QString::number(link->Val32(input)), expected);
        else if (kind == "fields")
            QCOMPARE(ZubrakSerialPort::Data_Fields(input).join(QLatin1Char('|')), expected);
        else
            QCOMPARE(QString::number(ZubrakSerialPort::Hex_Value(input)), expected);
    }

    // ---- connection search ----

    void connect_finds_unit_on_first_try()
    {
        Protocol_Unit pu(*unit);
        QVERIFY(link->ConnectToZubrak());
        QVERIFY(link->IsConnected());
        QCOMPARE(unit->Commands(), QList<QByteArray>{"SYNC"});
        QVERIFY(Platform::Seam::Asked().isEmpty());
        QVERIFY(App().Item_Flag(0, "FileDisconnect") || !App().Menu_Bar(0));

        // Already connected: nothing is sent.
        unit->received.clear();
        QVERIFY(link->ConnectToZubrak());
        QVERIFY(unit->received.isEmpty());
    }

    void connect_pending_bytes_are_not_the_identity()
    {
        Protocol_Unit pu(*unit);
        pu.identity = "SOMETHING";
        unit->Line("ZUBRAK");  // stale, before the port is even opened
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        QVERIFY(!link->ConnectToZubrak());
    }

    void connect_wrong_identity_or_silence_then_offline_data()
    {
        QTest::addColumn<QByteArray>("identity");
        QTest::newRow("loader") << QByteArray("ZUBRAKLOADER");
        QTest::newRow("silent") << QByteArray();
    }
    void connect_wrong_identity_or_silence_then_offline()
    {
        QFETCH(QByteArray, identity);
        Protocol_Unit pu(*unit);
        pu.identity = identity;
        if (identity.isEmpty())
            unit->on_line = nullptr;
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // "Work offline"
        QVERIFY(!link->ConnectToZubrak());
        QVERIFY(!link->IsConnected());
        QVERIFY(!link->Is_Open());
        QCOMPARE(unit->Commands().count("SYNC"), 3);
        const auto asked = Platform::Seam::Asked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].request.message, QStringLiteral("Cannot find PNR | JWF | Zubrak"));
        QCOMPARE(asked[0].request.default_button, QStringLiteral("Try again"));
        QCOMPARE(asked[0].request.cancel_button, QStringLiteral("Work offline"));
        QVERIFY(!App().Flag_PopUp_Message);
    }

    void connect_try_again_finds_unit()
    {
        Protocol_Unit pu(*unit);
        pu.identity = "FCLDR";
        Platform::Seam::Queue_Answer(Platform::Answer::Default);  // "Try again"
        // The unit comes up while the question is asked.
        int asked_at = -1;
        unit->on_line = [&](const QByteArray& l) {
            if (Platform::Seam::Asked().size() == 1 && asked_at < 0)
                asked_at = unit->received.size();
            if (l == "SYNC")
                unit->Line(asked_at >= 0 ? "ZUBRAK" : "FCLDR");
        };
        QVERIFY(link->ConnectToZubrak());
        QCOMPARE(Platform::Seam::Asked().size(), 1);
        QCOMPARE(unit->Commands().count("SYNC"), 4);
    }

    // The computer is busy elsewhere (a loaded machine) from the moment the unit has answered a try
    // until after the try's time-out came due: the answer came in time and connects.
    void connect_answer_handled_after_the_time_out_counts()
    {
        Protocol_Unit pu(*unit);
        bool stalled = false;
        unit->on_line = [&](const QByteArray& l) {
            pu.React(l);
            if (l == "SYNC" && !stalled) {
                stalled = true;
                QThread::msleep(300);  // the identity line waits past the try's 200 ms
            }
        };
        QVERIFY(link->ConnectToZubrak());
        QCOMPARE(unit->Commands().count("SYNC"), 1);
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }

    // A unit slower than a try answers each line 300 ms late: its first identity line connects in
    // a later try, whose own identity line then comes in the middle of the hardware read, and is
    // no data of it.
    void connect_late_identity_lines_are_ignored()
    {
        Protocol_Unit pu(*unit);
        pu.tables["hw_setup"] = QByteArray::fromHex("0205010000000000");
        unit->on_line = [&](const QByteArray& l) {
            QTimer::singleShot(300, Qt::PreciseTimer, unit.get(), [&pu, l] { pu.React(l); });
        };
        QVERIFY(App().Zubrak_Open_Communication());
        QVERIFY(unit->Commands().count("SYNC") >= 2);
        QVERIFY(Platform::Seam::Asked().isEmpty());
        QCOMPARE(int(App().HW_Configuration_Array[2]), 1);
    }

    void connect_without_any_usable_port()
    {
        qputenv("ZUBRAK_PORTS", "/nonexistent/tty-link-test");
        unit.reset();
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        QVERIFY(!link->ConnectToZubrak());
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{"Cannot find PNR | JWF | Zubrak"});
        unit = std::make_unique<Fake_Unit>();
    }

    // ---- dispatcher ----

    void dispatcher_cuts_lines()
    {
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        QList<std::array<byte, 4>> got;
        link->MidiReceived = [&](byte a, byte b, byte c, byte d) { got.append({a, b, c, d}); };
        link->m_i_mode = 0;

        // A line without CR LF waits; garbage and "%" lines are ignored; a reply in mode 0 is
        // ignored; binary bytes do not upset anything.
        unit->Send("$M01C0");
        QTest::qWait(50);
        QVERIFY(got.isEmpty());
        unit->Send(QByteArray("0500\r\n%debug\r\nOK\r\n") + QByteArray("\x01\xFF\xFE\x00 garbage\r\n", 13) +
                   QByteArray("$X\r\n\r\n$M02B0"));
        QTest::qWait(50);
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0], (std::array<byte, 4>{1, 0xC0, 5, 0}));
        unit->Send("074F\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 2, 1000);
        QCOMPARE(got[1], (std::array<byte, 4>{2, 0xB0, 7, 0x4F}));
        QVERIFY(link->IsConnected());
    }

    // Noise without a line end is dropped as one bad line once it outgrows the longest line: the
    // pending input stays bounded, and the line after it is handled as usual.
    void dispatcher_drops_overlong_runs()
    {
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        QList<byte> got;
        link->MidiReceived = [&](byte, byte cmd, byte, byte) { got << cmd; };
        link->m_i_mode = 0;
        link->m_SerialTimeout->Cancel();  // idle: no reply is awaited
        const qint64 max = ZubrakSerialPort::Max_Line_Length;
        const qint64 dropped = link->Dropped_Lines();

        // Longest line kept (trailing blanks count until the line is complete), one byte more dropped.
        unit->Send("$M01A00000" + QByteArray(max - 10, ' ') + "\r\n");
        unit->Send("$M01B00000" + QByteArray(max - 9, ' ') + "\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 1, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(link->Dropped_Lines(), dropped + 1, 1000);

        // A megabyte of noise, the CR of its line end in one arrival and the LF in the next.
        QByteArray noise(1 << 20, Qt::Uninitialized);
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = "$M01C0 7F\r"[i % 10];
        QVERIFY(unit->Send_Flowing("$M01D00000" + noise));
        QTest::qWait(20);
        QVERIFY(link->Bytes_Available() <= max + 1);
        unit->Send("\r");
        QTest::qWait(20);
        unit->Send("\n$M01E00000\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 2, 1000);
        QCOMPARE(got, (QList<byte>{0xA0, 0xE0}));
        QCOMPARE(link->Dropped_Lines(), dropped + 2);
        QVERIFY(link->IsConnected());
    }

    // Noise is not a reply: it never keeps an operation alive past its time-out.
    void noise_without_line_end_times_out()
    {
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        bool flooding = false;
        unit->on_line = [&](const QByteArray& l) {
            if (l == "get_hw_setup")
                flooding = true;
        };
        QTimer flood;
        connect(&flood, &QTimer::timeout, [&] {
            if (flooding)
                unit->Send_If_Room(QByteArray(2048, 'Z'));
        });
        flood.start(20);
        QVERIFY(!link->ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings());
        flood.stop();
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{Timeout_Error});
        QVERIFY(!link->IsConnected());
    }

    // ---- table read ----

    void read_tables_data()
    {
        QTest::addColumn<int>("hw0");
        QTest::addColumn<int>("hw1");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::newRow("new with song select")
            << 2 << 0
            << QList<QByteArray>{"get_pc_tbl", "get_cc_tbl", "get_con_tbl", "get_r_tbl", "get_sf_array",
                                 "get_sw_sett", "get_loc_r", "get_pc_sett", "get_r_sett", "get_basic_sett",
                                 "get_song_select_tbl"};
        QTest::newRow("new 1.70") << 1 << 70
                                  << QList<QByteArray>{"get_pc_tbl", "get_cc_tbl", "get_con_tbl", "get_r_tbl",
                                                       "get_sf_array", "get_sw_sett", "get_loc_r",
                                                       "get_pc_sett", "get_r_sett", "get_basic_sett"};
        QTest::newRow("old 1.69") << 1 << 69
                                  << QList<QByteArray>{"get_pc_tbl", "get_cc_tbl", "get_con_tbl", "get_r_tbl",
                                                       "get_sf_array", "get_sw_sett", "get_pc_sett",
                                                       "get_r_sett", "get_basic_sett"};
        QTest::newRow("old spare") << 0 << 39
                                   << QList<QByteArray>{"get_pc_tbl", "get_cc_tbl", "get_con_tbl", "get_r_tbl",
                                                        "get_spare_array", "get_sw_sett", "get_pc_sett",
                                                        "get_r_sett", "get_basic_sett"};
    }
    void read_tables()
    {
        QFETCH(int, hw0);
        QFETCH(int, hw1);
        QFETCH(QList<QByteArray>, commands);
        KelmiranApp& app = App();
        app.HW_Configuration_Array[0] = byte(hw0);
        app.HW_Configuration_Array[1] = byte(hw1);
        app.Basic_Settings_Array[62] = 2;
        app.Basic_Settings_Array[63] = 20;
        for (int p = 96; p < 128; ++p)
            app.Presets_Array[p]->PC_Special_Function_Array[4] = 0x77;
        const bool old_layout = hw0 < 2 && hw1 < 70;

        Protocol_Unit pu(*unit);
        pu.values_per_line = 50;  // the unit's own line length is its choice
        pu.tables["pc_tbl"] = Pattern(1024, 1);
        pu.tables["cc_tbl"] = Pattern(1024, 2);
        pu.tables["con_tbl"] = Pattern(1024, 3);
        pu.tables["r_tbl"] = Pattern(128, 4);
        pu.tables["sf_array"] = Pattern(512, 5);
        pu.tables["spare_array"] = Pattern(384, 6);
        pu.tables["sw_sett"] = Pattern(old_layout ? 128 : 64, 7);
        pu.tables["loc_r"] = QByteArray(64, char(0xA5));
        pu.tables["pc_sett"] = Pattern(32, 8);
        pu.tables["r_sett"] = Pattern(32, 9);
        pu.tables["basic_sett"] = Pattern(64, 10);
        pu.tables["song_select_tbl"] = Pattern(100, 11);
        app.Song_Select_CC_Array.fill(255);
        Connect_To_Unit(pu);

        QVERIFY(link->ReadArrays());
        QCOMPARE(link->m_i_mode, 0);
        QList<QByteArray> sent;
        for (const QByteArray& l : unit->Commands())
            if (l.startsWith("get_"))
                sent << l;
        QCOMPARE(sent, commands);

        const Preset& p5 = *app.Presets_Array[5];
        QCOMPARE(p5.PC_Numbers_Array[3], byte(pu.tables["pc_tbl"][5 * 8 + 3]));
        QCOMPARE(p5.CC_Numbers_Array[7], byte(pu.tables["cc_tbl"][5 * 8 + 7]));
        QCOMPARE(p5.CC_Values_Array[0], byte(pu.tables["con_tbl"][5 * 8]));
        QCOMPARE(app.Presets_Array[127]->R_Values, byte(pu.tables["r_tbl"][127]));
        const QByteArray sf = old_layout && hw1 < 40 ? pu.tables["spare_array"] : pu.tables["sf_array"];
        QCOMPARE(p5.PC_Special_Function_Array[6], byte(sf[5 * 4 + 2]));
        // The spare array covers presets 0..95 only.
        QCOMPARE(app.Presets_Array[100]->PC_Special_Function_Array[4],
                 byte(old_layout && hw1 < 40 ? 0x77 : pu.tables["sf_array"][400]));
        QCOMPARE(app.SW_Settings_Array[20], byte(pu.tables["sw_sett"][20]));
        if (!old_layout) {
            QCOMPARE(app.Presets_Array[3]->R_Local_Values, byte(0x05));
            QCOMPARE(app.Presets_Array[67]->R_Local_Values, byte(0x0A));
        }
        QCOMPARE(app.PC_Settings_Array[31], byte(pu.tables["pc_sett"][31]));
        QCOMPARE(app.R_Settings_Array[8], byte(pu.tables["r_sett"][8]));
        QCOMPARE(app.Basic_Settings_Array[61], byte(pu.tables["basic_sett"][61]));
        QCOMPARE(app.Basic_Settings_Array[62], byte(2));
        QCOMPARE(app.Basic_Settings_Array[63], byte(20));
        QCOMPARE(app.Song_Select_CC_Array[99], byte(hw0 >= 2 ? pu.tables["song_select_tbl"][99] : char(255)));
    }

    // Values past a table's end in the line that ends it are dropped; the read goes on.
    void read_surplus_values_are_dropped()
    {
        KelmiranApp& app = App();
        app.HW_Configuration_Array[0] = 2;
        app.HW_Configuration_Array[1] = 0;
        Protocol_Unit pu(*unit);
        pu.values_per_line = 1100;  // each table in one line
        pu.tables["pc_tbl"] = Pattern(1100, 1);  // 76 values too many
        pu.tables["r_tbl"] = Pattern(300, 2);
        pu.tables["loc_r"] = Pattern(200, 3);
        pu.tables["pc_sett"] = Pattern(100, 4);
        pu.tables["song_select_tbl"] = Pattern(300, 5);
        Connect_To_Unit(pu);
        QVERIFY(link->ReadArrays());
        QCOMPARE(app.Presets_Array[127]->PC_Numbers_Array[7], byte(pu.tables["pc_tbl"][1023]));
        QCOMPARE(app.Presets_Array.size(), 128);
    }

    // A read takes as many values as the table's place in the model holds, also where that is more
    // than a write sends (sw_sett of the new layout); a line that starts past it fails the read.
    void read_limit_is_the_destinations_data()
    {
        QTest::addColumn<int>("hw0");
        QTest::addColumn<int>("hw1");
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<int>("limit");
        const std::pair<const char*, int> new_layout[] = {
            {"pc_tbl", 1024}, {"cc_tbl", 1024}, {"con_tbl", 1024}, {"r_tbl", 128}, {"sf_array", 512},
            {"sw_sett", 128}, {"loc_r", 64}, {"pc_sett", 32}, {"r_sett", 32}, {"basic_sett", 64},
            {"song_select_tbl", 100}};
        for (const auto& [table, limit] : new_layout)
            QTest::newRow(table) << 2 << 0 << QByteArray(table) << limit;
        QTest::newRow("sw_sett, old layout") << 1 << 69 << QByteArray("sw_sett") << 128;
        QTest::newRow("spare_array") << 1 << 39 << QByteArray("spare_array") << 512;
    }
    void read_limit_is_the_destinations()
    {
        QFETCH(int, hw0);
        QFETCH(int, hw1);
        QFETCH(QByteArray, table);
        QFETCH(int, limit);
        KelmiranApp& app = App();
        app.HW_Configuration_Array[0] = byte(hw0);
        app.HW_Configuration_Array[1] = byte(hw1);
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        // The last value alone in a line of its own: it starts at the limit's last place, then past it.
        for (bool past : {false, true}) {
            pu.values_per_line = past ? limit : limit - 1;
            pu.tables[table] = Pattern(past ? limit + 1 : limit, 1);
            Platform::Seam::Clear();
            QVERIFY(link->IsConnected() || link->ConnectToZubrak());
            QCOMPARE(link->ReadArrays(), !past);
            QCOMPARE(Platform::Seam::Asked_Messages(), past ? QStringList{Comm_Error} : QStringList{});
        }
        if (table == "sw_sett")
            QCOMPARE(app.SW_Settings_Array[127], byte(pu.tables[table][127]));
    }

    void read_data_line_echo_and_fields()
    {
        App().HW_Configuration_Array[0] = 2;
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        // Script by hand: one odd line for pc_tbl, then an empty table, then ERR.
        unit->on_line = [&](const QByteArray& l) {
            if (l == "get_pc_tbl")
                unit->Line("0A 1B FF  44 \t");
            else if (l == "0A 1B FF  44")
                unit->Line("OK");
            else if (l == "get_cc_tbl")
                unit->Line("OK");
            else if (l == "get_con_tbl")
                unit->Line("ERR");
        };
        QVERIFY(!link->ReadArrays());
        const Preset& p0 = *App().Presets_Array[0];
        QCOMPARE(p0.PC_Numbers_Array[0], byte(10));
        QCOMPARE(p0.PC_Numbers_Array[1], byte(27));
        QCOMPARE(p0.PC_Numbers_Array[2], byte(255));
        QVERIFY(unit->Commands().contains("0A 1B FF  44"));
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{Comm_Error});
        QVERIFY(!link->IsConnected());
        QVERIFY(!link->Is_Open());
        QCOMPARE(link->m_i_mode, 0);
        // Not connected now: false at once, nothing sent.
        unit->received.clear();
        QVERIFY(!link->ReadArrays());
        QVERIFY(unit->received.isEmpty());
    }

    // Only a data line can be a table's next values: junk (a wrong device on the port, a line
    // fault), a reply word that answers no read, or a data line once the table is whole (only "OK"
    // can come then) fails the read at once, unechoed, as any failure of the link does. A stray
    // field in a data line still reads as 0.
    void read_takes_only_data_lines_data()
    {
        QTest::addColumn<bool>("hardware");    // the hardware read, else the table read
        QTest::addColumn<bool>("whole_first");  // the line comes after the whole table, in place of "OK"
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("fails");
        for (bool hardware : {false, true}) {
            const QByteArray read = hardware ? "hardware read, " : "table read, ";
            QTest::newRow(read + "junk") << hardware << false << QByteArray("#Z! garbage 12") << true;
            QTest::newRow(read + "a word") << hardware << false << QByteArray("BUSY") << true;
            QTest::newRow(read + "a data line once the table is whole") << hardware << true << QByteArray("01 02") << true;
            QTest::newRow(read + "a stray field") << hardware << false << QByteArray("01 ZZ 03") << false;
        }
    }
    void read_takes_only_data_lines()
    {
        QFETCH(bool, hardware);
        QFETCH(bool, whole_first);
        QFETCH(QByteArray, line);
        QFETCH(bool, fails);
        KelmiranApp& app = App();
        app.HW_Configuration_Array[0] = 2;
        Protocol_Unit pu(*unit);
        const QByteArray table = hardware ? "hw_setup" : "pc_tbl";
        pu.tables[table] = Pattern(hardware ? 8 : 1024, 1);
        Connect_To_Unit(pu);
        bool sent = false;
        unit->on_line = [&](const QByteArray& l) {
            const bool first = l == "get_" + table && !whole_first;
            const bool after_whole = whole_first && !pu.last_sent.isEmpty() && l == pu.last_sent && pu.pending.isEmpty();
            if (!sent && (first || after_whole)) {
                sent = true;
                pu.last_sent = line;  // its echo gets "OK"
                unit->Line(line);
                return;
            }
            pu.React(l);
        };
        const bool read = hardware ? link->ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings() : link->ReadArrays();
        QVERIFY(sent);
        if (fails) {
            QVERIFY(!read);
            QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{Comm_Error});
            QVERIFY(!link->IsConnected());
            QVERIFY(!unit->Commands().contains(line));
            return;
        }
        QVERIFY(read);
        QVERIFY(Platform::Seam::Asked().isEmpty());
        const byte* values = hardware ? app.HW_Configuration_Array.data() : app.Presets_Array[0]->PC_Numbers_Array.data();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(values), 3), QByteArray::fromHex("010003"));
    }

    void timeout_closes_the_link()
    {
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        unit->on_line = [&](const QByteArray& l) {
            if (l == "get_pc_tbl")
                unit->Line("%still here");  // answers nothing, then silence
        };
        QElapsedTimer t;
        t.start();
        QVERIFY(!link->ReadArrays());
        QVERIFY(t.elapsed() >= 1900);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{Timeout_Error});
        QVERIFY(!link->IsConnected());
        QVERIFY(link->m_b_error);
    }

    // The same for an exchange's 2 s: an answer that came in time counts when the computer gets to
    // it only after the time-out came due, and the count starts again from it. The unit's own
    // lines (a note, forwarded MIDI) answer nothing: the time-out comes when due.
    void exchange_line_handled_after_the_time_out_counts_data()
    {
        QTest::addColumn<QByteArray>("answer");  // sent to "get_pc_tbl" before the stall; empty: the table
        QTest::addColumn<bool>("counts");
        QTest::newRow("the table's first line") << QByteArray() << true;
        QTest::newRow("a data line, then silence") << QByteArray("01 02 03") << true;
        QTest::newRow("a % line, then silence") << QByteArray("%still here") << false;
        QTest::newRow("a MIDI line, then silence") << QByteArray("$M01C00500") << false;
    }
    void exchange_line_handled_after_the_time_out_counts()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, counts);
        App().HW_Configuration_Array[0] = 2;
        Protocol_Unit pu(*unit);
        pu.tables["pc_tbl"] = Pattern(1024, 1);
        Connect_To_Unit(pu);
        unit->on_line = [&](const QByteArray& l) {
            if (l == "get_pc_tbl" && !answer.isEmpty())
                unit->Line(answer);
            else
                pu.React(l);
            if (l == "get_pc_tbl")
                QThread::msleep(2100);  // past the exchange's 2 s
        };
        // Without the count started again from the handled line nothing ends the exchange: stop
        // the test at once rather than at the runner's time-out.
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, [] {
            qFatal("the table read still waits 15 s after the unit fell silent: the exchange's time-out did not "
                   "start again from the line it handled");
        });
        stuck.start(15000);
        QElapsedTimer t;
        t.start();
        const bool read = link->ReadArrays();
        stuck.stop();
        if (answer.isEmpty()) {
            QVERIFY(read);
            QVERIFY(Platform::Seam::Asked().isEmpty());
            QCOMPARE(App().Presets_Array[127]->PC_Numbers_Array[7], byte(pu.tables["pc_tbl"][1023]));
            return;
        }
        QVERIFY(!read);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{Timeout_Error});
        if (counts)
            QVERIFY2(t.elapsed() >= 3900, "the time-out did not start again from the waiting line");
        else
            QVERIFY2(t.elapsed() < 3900, "a line that answers nothing started the time-out again");
    }

    // The idle link: no exchange waits, the time-out is stopped and stays so whatever comes (a
    // pedal's MIDI, a note, a stray reply) or goes out. Started again, it would close the link and
    // tell of a time-out a period later.
    void idle_link_time_out_stays_stopped_data()
    {
        QTest::addColumn<QByteArray>("line");  // from the unit; empty: a write of the program's own
        QTest::newRow("unsolicited MIDI") << QByteArray("$M01B00740");
        QTest::newRow("system-exclusive line") << QByteArray("$S01F07D01F7");
        QTest::newRow("note line") << QByteArray("% unit");
        QTest::newRow("stray reply") << QByteArray("OK");
        QTest::newRow("a write") << QByteArray();
    }
    void idle_link_time_out_stays_stopped()
    {
        QFETCH(QByteArray, line);
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        const byte cc[] = {0xB0, 0x07, 0x40};
        QVERIFY(link->SendMidi(cc, 3, 1));  // an exchange that ended: mode 0, time-out stopped
        QCOMPARE(link->m_i_mode, 0);
        QVERIFY(!link->m_SerialTimeout->isActive());
        // A short period, so that a count started again comes due within the test.
        link->m_SerialTimeout->Set(300);
        link->m_SerialTimeout->Cancel();
        if (line.isEmpty())
            link->Write(QStringLiteral("\r\n"));
        else
            unit->Line(line);
        QTest::qWait(100);
        QVERIFY(!link->m_SerialTimeout->isActive());
        QTest::qWait(400);
        QVERIFY(link->IsConnected());
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }

    // The time-out comes due in the turn the unit's answer arrives, before the port has read it
    // (the program was held up while the answer came): the answer waits in the system and counts.
    void exchange_answer_unread_by_the_port_at_the_time_out_counts()
    {
        App().HW_Configuration_Array[0] = 2;
        Protocol_Unit pu(*unit);
        pu.tables["pc_tbl"] = Pattern(1024, 1);
        Connect_To_Unit(pu);
        bool due = false;
        unit->on_line = [&](const QByteArray& l) {
            pu.React(l);
            if (l == "get_pc_tbl" && !due) {
                due = true;
                QThread::msleep(50);  // the answer reaches the program's end of the line
                link->Timeout();
            }
        };
        QVERIFY(link->ReadArrays());
        QVERIFY(due);
        QVERIFY(Platform::Seam::Asked().isEmpty());
        QCOMPARE(App().Presets_Array[127]->PC_Numbers_Array[7], byte(pu.tables["pc_tbl"][1023]));
    }

    // ---- table write ----

    void write_tables_data()
    {
        QTest::addColumn<int>("hw0");
        QTest::addColumn<int>("hw1");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<int>("lines");
        QTest::newRow("new") << 2 << 0
                             << QList<QByteArray>{"set_pc_tbl", "set_cc_tbl", "set_con_tbl", "set_r_tbl",
                                                  "set_sf_array", "set_sw_sett", "set_loc_r", "set_pc_sett",
                                                  "set_r_sett", "set_basic_sett"}
                             << 63;
        QTest::newRow("old sf") << 1 << 69
                                << QList<QByteArray>{"set_pc_tbl", "set_cc_tbl", "set_con_tbl", "set_r_tbl",
                                                     "set_sf_array", "set_sw_sett", "set_pc_sett", "set_r_sett",
                                                     "set_basic_sett"}
                                << 63;
        QTest::newRow("old spare") << 1 << 39
                                   << QList<QByteArray>{"set_pc_tbl", "set_cc_tbl", "set_con_tbl", "set_r_tbl",
                                                        "set_spare_array", "set_sw_sett", "set_pc_sett",
                                                        "set_r_sett", "set_basic_sett"}
                                   << 61;
    }
    void write_tables()
    {
        QFETCH(int, hw0);
        QFETCH(int, hw1);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(int, lines);
        KelmiranApp& app = App();
        app.HW_Configuration_Array[0] = byte(hw0);
        app.HW_Configuration_Array[1] = byte(hw1);
        for (int p = 0; p < 128; ++p) {
            Preset& pr = *app.Presets_Array[p];
            for (int s = 0; s < 8; ++s) {
                pr.PC_Numbers_Array[s] = byte(p + s);
                pr.CC_Values_Array[s] = byte(p * 3 + s);
                pr.PC_Special_Function_Array[s] = byte(p ^ s);
            }
            pr.R_Values = byte(255 - p);
            pr.R_Local_Values = byte(p % 16);
        }
        for (int i = 0; i < 64; ++i)
            app.Basic_Settings_Array[i] = byte(i + 100);
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        QVERIFY(link->WriteArrays());
        QCOMPARE(link->m_i_mode, 0);
        QVERIFY(link->IsConnected());

        QList<QByteArray> sent;
        for (const QByteArray& l : unit->Commands())
            if (l.startsWith("set_"))
                sent << l;
        QCOMPARE(sent, commands);
        QCOMPARE(unit->Commands().last(), QByteArray("commit"));
        QCOMPARE(link->m_i_progress, lines);
        for (const QByteArray& l : unit->Commands())
            QVERIFY(l.size() <= 191);

        QCOMPARE(pu.written["pc_tbl"].size(), 1024);
        QCOMPARE(byte(pu.written["pc_tbl"][9 * 8 + 2]), byte(11));
        QCOMPARE(byte(pu.written["con_tbl"][9 * 8 + 2]), byte(29));
        QCOMPARE(byte(pu.written["r_tbl"][10]), byte(245));
        const QByteArray special = hw1 < 40 && hw0 < 2 ? pu.written["spare_array"] : pu.written["sf_array"];
        QCOMPARE(special.size(), hw1 < 40 && hw0 < 2 ? 384 : 512);
        QCOMPARE(byte(special[7 * 4 + 1]), byte(7 ^ 5));
        QCOMPARE(pu.written["sw_sett"].size(), hw0 < 2 && hw1 < 70 ? 128 : 64);
        if (hw0 >= 2)
            QCOMPARE(byte(pu.written["loc_r"][3]), byte(3 | (67 % 16) << 4));
        QCOMPARE(pu.written["basic_sett"].size(), 64);
        QCOMPARE(byte(pu.written["basic_sett"][63]), byte(163));
    }

    void write_song_select_and_ok_instead_of_echo()
    {
        App().HW_Configuration_Array[0] = 2;
        for (int i = 0; i < 100; ++i)
            App().Song_Select_CC_Array[i] = byte(i);
        Protocol_Unit pu(*unit);
        pu.echo_writes = false;
        Connect_To_Unit(pu);
        QVERIFY(link->WriteSong_Select_CC());
        const auto cmds = unit->Commands();
        QCOMPARE(cmds.size(), 5);
        QCOMPARE(cmds[0], QByteArray("set_song_select_tbl"));
        QCOMPARE(cmds[3], QByteArray("END"));
        QCOMPARE(cmds[4], QByteArray("commit"));
        QCOMPARE(pu.written["song_select_tbl"].size(), 100);
        QCOMPARE(unit->Commands()[1].count(' '), 63);
        QCOMPARE(unit->Commands()[2].count(' '), 35);

        // Old firmware has no such table: nothing is sent.
        App().HW_Configuration_Array[0] = 1;
        App().HW_Configuration_Array[1] = 50;
        unit->received.clear();
        QVERIFY(link->WriteSong_Select_CC());
        QVERIFY(unit->received.isEmpty());
    }

    void write_failures_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("changed echo") << QByteArray("changed") << Comm_Error;
        QTest::newRow("ERR") << QByteArray("ERR") << Comm_Error;
        QTest::newRow("ERR after commit") << QByteArray("commit-ERR") << Comm_Error;
        QTest::newRow("silence after commit") << QByteArray("commit-BUSY") << Timeout_Error;
    }
    void write_failures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        App().HW_Configuration_Array[0] = 2;
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        unit->on_line = [&](const QByteArray& l) {
            if (reply.startsWith("commit-") && l == "commit") {
                unit->Line(reply.mid(7));
                return;
            }
            if (!reply.startsWith("commit-") && l.startsWith("00") && l.size() > 20) {
                QByteArray changed = l;
                changed[1] = '1';
                unit->Line(reply == "changed" ? changed : reply);
                return;
            }
            pu.React(l);
        };
        QVERIFY(!link->WriteSong_Select_CC());
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{message});
        QVERIFY(!link->IsConnected());

        // The next write starts from the beginning and succeeds.
        unit->on_line = [&](const QByteArray& l) { pu.React(l); };
        Platform::Seam::Clear();
        QVERIFY(link->ConnectToZubrak());
        QVERIFY(link->WriteSong_Select_CC());
        QCOMPARE(pu.written["song_select_tbl"].size(), 100);
    }

    // Once the program's END has gone out only the unit's answer to it goes on: an "OK" or the last
    // line's echo again draws no second END, and the write goes on at the unit's END.
    void write_ok_after_end_is_no_answer_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QByteArray>("repeat");  // empty: the last data line's echo
        for (const char* write : {"table", "super-user", "MIDI"}) {
            QTest::newRow(QByteArray(write) + ", OK") << QString::fromLatin1(write) << QByteArray("OK");
            QTest::newRow(QByteArray(write) + ", echo") << QString::fromLatin1(write) << QByteArray();
        }
    }
    void write_ok_after_end_is_no_answer()
    {
        QFETCH(QString, write);
        QFETCH(QByteArray, repeat);
        App().HW_Configuration_Array[0] = 2;
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        QByteArray last_data;
        unit->on_line = [&](const QByteArray& l) {
            if (l == "END") {
                const QByteArray again = repeat.isEmpty() ? last_data : repeat;
                unit->Lines({again, again, again, "END"});
                return;
            }
            if (ZubrakSerialPort::Is_Data_Line(QString::fromLatin1(l)))
                last_data = l;
            pu.React(l);
        };
        const QByteArray message = Pattern(10, 1);
        bool written = true;
        if (write == "table")
            written = link->WriteSong_Select_CC();
        else if (write == "super-user")
            link->WriteSuperUserSettings();
        else
            written = link->SendMidiSysex(reinterpret_cast<const byte*>(message.constData()), 10, 1);
        QVERIFY(written);
        QVERIFY(Platform::Seam::Asked().isEmpty());
        QTest::qWait(200);  // what the link wrote last reaches the unit
        QCOMPARE(unit->Commands().count("END"), 1);
        QCOMPARE(unit->Commands().last(), QByteArray(write == "MIDI" ? "END" : "commit"));
        QVERIFY(link->IsConnected());
    }

    // ---- hardware and super-user tables ----

    void read_hardware_and_super_user()
    {
        KelmiranApp& app = App();
        Protocol_Unit pu(*unit);
        pu.values_per_line = 16;
        pu.tables["hw_setup"] = QByteArray::fromHex("0146030000000000");
        pu.tables["super_user_sett"] = QByteArray::fromHex("0025000000000000");
        pu.tables["basic_sett"] = Pattern(64, 1);
        pu.tables["r_sett"] = Pattern(32, 2);
        Connect_To_Unit(pu);
        QVERIFY(link->ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings());
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(app.HW_Configuration_Array.data()), 8),
                 pu.tables["hw_setup"]);
        QCOMPARE(app.Super_User_Settings_Array[1], byte(0x25));
        QCOMPARE(app.Temp_Basic_Settings_Array[63], byte(pu.tables["basic_sett"][63]));
        QCOMPARE(app.Temp_R_Settings_Array[31], byte(pu.tables["r_sett"][31]));
        QCOMPARE(link->m_i_array_number, 4);
        QVERIFY(unit->Commands().contains("01 46 03 00 00 00 00 00"));
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }

    void read_hardware_bad_values_keep_running()
    {
        KelmiranApp& app = App();
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        unit->on_line = [&](const QByteArray& l) {
            if (l == "get_hw_setup")
                unit->Line("01 1FF 03 00 00 00 00 00 09");
            else if (l.startsWith("01 1FF"))
                unit->Line("OK");
            else if (l == "get_super_user_sett")
                unit->Line("");
            else if (l.isEmpty())
                unit->Line("OK");
            else if (l == "get_basic_sett" || l == "get_r_sett")
                unit->Line("OK");
        };
        app.Super_User_Settings_Array[0] = 0x55;
        QVERIFY(link->ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings());
        QCOMPARE(app.HW_Configuration_Array[1], byte(255));
        QCOMPARE(app.HW_Configuration_Array[7], byte(0));
        QCOMPARE(app.Super_User_Settings_Array[0], byte(0));  // the empty line is one value 0
        QCOMPARE(Platform::Seam::Asked_Messages(),
                 (QStringList{"Error: Invalid Data received\n511 ; 0 ; 1",
                              "Error Reading Hardware Configuration\n9"}));
    }

    // A line with far more values than the table reports each of its faults once; the surplus is
    // dropped and the run goes on.
    void read_hardware_overlong_line_reports_once_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("surplus") << QByteArray("07")
                                 << QStringList{"Error Reading Hardware Configuration\n7"};
        QTest::newRow("surplus and invalid") << QByteArray("1FF")
                                             << QStringList{"Error: Invalid Data received\n511 ; 0 ; 0",
                                                            "Error Reading Hardware Configuration\n511"};
    }

    void read_hardware_overlong_line_reports_once()
    {
        QFETCH(QByteArray, field);
        QFETCH(QStringList, messages);
        KelmiranApp& app = App();
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        QByteArrayList fields(1000, field);
        const QByteArray line = fields.join(' ');
        QVERIFY(line.size() <= ZubrakSerialPort::Max_Line_Length);
        unit->on_line = [&](const QByteArray& l) {
            if (l == "get_hw_setup")
                unit->Line(line);
            else if (l == line || l.startsWith("get_"))
                unit->Line("OK");
        };
        QVERIFY(link->ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings());
        QCOMPARE(Platform::Seam::Asked_Messages(), messages);
        QCOMPARE(app.HW_Configuration_Array[7], byte(field.toUInt(nullptr, 16) & 0xFF));
        QVERIFY(unit->Commands().contains(line));
        QVERIFY(link->IsConnected());
    }

    void message_during_read_does_not_time_out()
    {
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        Platform::Seam::Enable(false);
        // A message box that stays open longer than the time-out.
        QTimer::singleShot(2600, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w))
                    box->accept();
        });
        unit->on_line = [&](const QByteArray& l) {
            if (l == "get_hw_setup")
                unit->Line("01 46 03 00 00 00 00 00 09");
            else if (l.startsWith("01 46"))
                unit->Line("OK");
            else if (l.startsWith("get_"))
                unit->Line("OK");
        };
        const bool ok = link->ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings();
        Platform::Seam::Enable(true);
        QVERIFY(ok);
        QVERIFY(link->IsConnected());
    }

    void write_super_user()
    {
        KelmiranApp& app = App();
        app.Super_User_Settings_Array = {0, 37, 10, 255, 0, 0, 0, 0};
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        link->WriteSuperUserSettings();
        QCOMPARE(unit->Commands(),
                 (QList<QByteArray>{"set_super_user_sett", "00 25 0A FF 00 00 00 00", "END", "commit"}));
        QCOMPARE(link->m_i_mode, 0);
        QVERIFY(link->IsConnected());
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }

    void write_super_user_without_unit_keeps_edits()
    {
        KelmiranApp& app = App();
        app.Super_User_Settings_Array = {7, 37, 0, 0, 0, 0, 0, 1};
        const auto edited = app.Super_User_Settings_Array;
        unit.reset();
        qputenv("ZUBRAK_PORTS", "/nonexistent/tty-link-test");
        // Whatever link the reconnection uses finds nothing; the user chooses to work offline.
        for (int i = 0; i < 4; ++i)
            Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        link->WriteSuperUserSettings();
        QVERIFY(Platform::Seam::Asked_Messages().contains("PNR | JWF | Zubrak not connected to Computer"));
        QCOMPARE(app.Super_User_Settings_Array, edited);
        unit = std::make_unique<Fake_Unit>();
    }

    // ---- MIDI out ----

    void send_midi_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("intf");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("real-time byte") << "midi" << 1 << 0 << QList<QByteArray>{"send_midi", "00 FC", "END"};
        QTest::newRow("dornaline 8") << "dlq" << 8 << 0
                                     << QList<QByteArray>{"dlq", "FC 0A 0A 0A 0A 0A 0A 0A", "END"};
        QTest::newRow("dornaline empty") << "dlq" << 0 << 0 << QList<QByteArray>{"dlq", "END"};
    }
    void send_midi()
    {
        QFETCH(QString, kind);
        QFETCH(int, count);
        QFETCH(int, intf);
        QFETCH(QList<QByteArray>, lines);
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        QByteArray data(count, char(0x0A));
        if (count)
            data[0] = char(0xFC);
        const byte* d = reinterpret_cast<const byte*>(data.constData());
        QVERIFY(kind == "midi" ? link->SendMidi(d, count, byte(intf)) : link->SendDornalineSysex(d, count));
        QCOMPARE(unit->Commands(), lines);
        QCOMPARE(link->m_i_mode, 0);
        QVERIFY(!link->m_SerialTimeout->isActive());
    }

    void send_long_sysex_in_two_lines()
    {
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        const QByteArray msg = Pattern(107, 3);
        QVERIFY(link->SendMidiSysex(reinterpret_cast<const byte*>(msg.constData()), 107, 2));
        const auto cmds = unit->Commands();
        QCOMPARE(cmds.size(), 4);
        QCOMPARE(cmds[1].count(' ') + 1, 64);
        QCOMPARE(cmds[2].count(' ') + 1, 44);
        QCOMPARE(pu.midi_messages.value(0), QByteArray(1, 2) + msg);

        // Too long for the buffer: refused whole, nothing sent.
        unit->received.clear();
        const QByteArray big(108, 1);
        QVERIFY(!link->SendMidiSysex(reinterpret_cast<const byte*>(big.constData()), 108, 1));
        QVERIFY(unit->received.isEmpty());
    }

    void send_ends_early_on_end_and_survives_midi_lines()
    {
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        unit->on_line = [&](const QByteArray& l) {
            if (l == "send_sysex") {
                unit->Lines({"$M01C00300", "OK"});
            } else if (l.startsWith("01 ")) {
                unit->Lines({"$S01F07D", "END"});
            }
        };
        const QByteArray msg = Pattern(100, 1);
        QVERIFY(link->SendMidiSysex(reinterpret_cast<const byte*>(msg.constData()), 100, 1));
        QCOMPARE(unit->Commands().size(), 2);  // the rest of the message is not sent
        QCOMPARE(link->m_num_midi_cmd, 0);     // delivered once the link was idle
    }

    void send_while_busy_is_queued_not_mixed()
    {
        App().HW_Configuration_Array[0] = 2;
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        // A handler running inside the table write sends MIDI.
        bool sent_inside = false;
        unit->on_line = [&](const QByteArray& l) {
            if (l == "set_cc_tbl" && !sent_inside) {
                sent_inside = true;
                QTimer::singleShot(0, [&] {
                    const byte cc[3] = {0xB0, 7, 100};
                    QVERIFY(link->SendMidi(cc, 3, 1));
                });
            }
            pu.React(l);
        };
        QVERIFY(link->WriteArrays());
        QTRY_COMPARE_WITH_TIMEOUT(pu.midi_messages.size(), 1, 3000);
        QCOMPARE(pu.midi_messages[0], QByteArray::fromHex("01B00764"));
        const auto cmds = unit->Commands();
        QVERIFY(cmds.indexOf("send_midi") > cmds.indexOf("commit"));
        QCOMPARE(pu.written["cc_tbl"].size(), 1024);
    }

    // The other way round: a send handed over during a read waits for the link, and the exchange
    // begun right after the read lets it go out before its own first line.
    void exchange_begun_after_a_read_lets_its_queued_send_go_first_data()
    {
        QTest::addColumn<QByteArray>("command");  // the exchange's first line
        QTest::newRow("table write") << QByteArray("set_pc_tbl");
        QTest::newRow("foot controller commit") << QByteArray("cmt_remote_stls");
    }
    void exchange_begun_after_a_read_lets_its_queued_send_go_first()
    {
        QFETCH(QByteArray, command);
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        unit->on_line = [&](const QByteArray& l) {
            if (l == "cmt_remote_stls")
                unit->Line("OK");
            else
                pu.React(l);
        };
        QTimer::singleShot(0, link, [&] {
            const byte cc[3] = {0xB0, 7, 100};
            QVERIFY(link->SendMidi(cc, 3, 1));
        });
        QVERIFY(link->ReadArrays());
        if (command == "set_pc_tbl")
            QVERIFY(link->WriteArrays());
        else
            link->CommitFootcontrollerChanges(false);
        QList<QByteArray> cmds;  // without the data lines
        for (const QByteArray& l : unit->Commands())
            if (l.front() >= 'a' && l.front() <= 'z')
                cmds << l;
        const qsizetype sent = cmds.indexOf("send_midi");
        QVERIFY2(sent > cmds.indexOf("get_pc_tbl") && sent < cmds.indexOf(command), cmds.join(' ').constData());
        QCOMPARE(pu.midi_messages, QList<QByteArray>{QByteArray::fromHex("01B00764")});
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }

    // Values sent faster than a silent unit takes them (a slider dragged) must not stack one wait
    // per value: eight sends wait for their own result (the time-out's failure), the rest only
    // join the queue and return at once. A caller of those that wants the result gets it once,
    // after the link's own message.
    void sends_during_a_silent_send_wait_a_bounded_depth()
    {
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        unit->on_line = [](const QByteArray&) {};  // no answer: the first send waits for its time-out
        int depth = 0, deepest = 0, made = 0;
        QList<int> waited, at_once;  // the sends (by number) that returned after / before the time-out
        QList<QList<bool>> told;     // what the call past the bound was told, and when
        bool told_after_the_link = false;
        const byte cc[3] = {0xB0, 7, 100};
        for (int i = 1; i < 40; ++i)
            QTimer::singleShot(5 * i, link, [&, i] {
                ++made;
                deepest = qMax(deepest, ++depth);
                if (i == 20) {
                    link->Send_Dornaline_Sysex_Together({"\xF0\x01\xF7", "\xF0\x02\xF7"}, [&](const QList<bool>& taken) {
                        told << taken;
                        told_after_the_link = Platform::Seam::Asked_Messages() == QStringList{Timeout_Error};
                    });
                    QVERIFY(told.isEmpty());
                } else {
                    const bool taken = link->SendMidi(cc, 3, 1);
                    (link->IsConnected() && taken ? at_once : waited) << i;
                }
                --depth;
            });
        QVERIFY(!link->SendMidi(cc, 3, 1));
        QTRY_COMPARE(made, 39);
        QCOMPARE(depth, 0);
        QVERIFY2(deepest <= 9, qPrintable(QString::number(deepest)));
        QCOMPARE(waited, (QList<int>{7, 6, 5, 4, 3, 2, 1}));  // with the first one: eight
        QCOMPARE(at_once.size(), 39 - 1 - 7);
        QCOMPARE(at_once.first(), 8);
        QCOMPARE(told, (QList<QList<bool>>{{false, false}}));
        QVERIFY(told_after_the_link);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{Timeout_Error});
    }

    // On a slow unit the calls past the bound are told too, once their messages went out, each
    // once and in the order of the calls; the messages reach the unit in that order.
    void sends_past_the_bound_are_told_when_taken()
    {
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        unit->on_line = [&pu](const QByteArray& l) { QTimer::singleShot(15, &pu.port, [&pu, l] { pu.React(l); }); };
        QList<int> told;
        QList<QByteArray> made;
        const auto send = [&](int i) {
            made << QByteArray("\xF0") + char(i) + "\xF7";
            link->Send_Dornaline_Sysex_Together({made.last()}, [&, i](const QList<bool>& taken) {
                QCOMPARE(taken, QList<bool>{true});
                told << i;
            });
        };
        for (int i = 1; i < 12; ++i)
            QTimer::singleShot(2 * i, link, [&, i] { send(i); });
        send(0);
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 12, 5000);
        QCOMPARE(pu.midi_messages, made);
        // The first eight return in the order their waits unwind; the rest are told in their own order.
        QCOMPARE(told.mid(8), (QList<int>{8, 9, 10, 11}));
        QVERIFY(Platform::Seam::Asked().isEmpty());
        QVERIFY(link->IsConnected());
    }

    // A display text handed over while a read, a node list refresh or a table write holds the link
    // does not wait: it returns at once. When that exchange then fails, the link is closed and the
    // text can never go out; its caller is told so, once, after the link's own message (inside a
    // transfer, after the message the transfer holds to its end), and without another send having
    // to come first.
    void sends_queued_behind_a_failed_exchange_are_told_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QByteArray>("at");     // the unit's line at which the text is handed over
        QTest::addColumn<QByteArray>("reply");  // the unit's answer to that line; empty: silence
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("in_transfer");  // inside a transfer (File > Read), which holds its message to its end
        QTest::newRow("read, error") << "read" << QByteArray("get_cc_tbl") << QByteArray("ERR") << Comm_Error << false;
        QTest::newRow("read, time-out") << "read" << QByteArray("get_cc_tbl") << QByteArray() << Timeout_Error << false;
        QTest::newRow("node list refresh, error") << "refresh" << QByteArray("get_node_info") << QByteArray("ERR") << Comm_Error << false;
        QTest::newRow("table write, error") << "write" << QByteArray("set_cc_tbl") << QByteArray("ERR") << Comm_Error << false;
        QTest::newRow("read in a transfer, error") << "read" << QByteArray("get_cc_tbl") << QByteArray("ERR") << Comm_Error << true;
        QTest::newRow("node list refresh in a transfer, time-out")
            << "refresh" << QByteArray("get_node_info") << QByteArray() << Timeout_Error << true;
    }
    void sends_queued_behind_a_failed_exchange_are_told()
    {
        QFETCH(QString, holder);
        QFETCH(QByteArray, at);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        QFETCH(bool, in_transfer);
        App().HW_Configuration_Array[0] = 2;
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        QList<QList<bool>> told;
        QStringList asked_when_told;
        bool handed_over = false;
        unit->on_line = [&](const QByteArray& l) {
            if (l != at || handed_over) {
                pu.React(l);
                return;
            }
            handed_over = true;
            link->Send_Dornaline_Sysex_Together({"\xF0\x01\xF7", "\xF0\x02\xF7"}, [&](const QList<bool>& taken) {
                told << taken;
                asked_when_told = Platform::Seam::Asked_Messages();
            });
            QVERIFY(told.isEmpty());
            if (!reply.isEmpty())
                unit->Line(reply);
        };
        bool done = false;
        {
            std::optional<ZubrakSerialPort::Transfer> transfer;
            if (in_transfer)
                transfer.emplace(link);
            done = holder == "read"      ? link->ReadArrays()
                   : holder == "refresh" ? link->GetFootcontrollerInfo()
                                         : link->WriteArrays();
        }
        QVERIFY(handed_over);
        QVERIFY(!done);
        QVERIFY(!link->IsConnected());
        QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 1000);
        QCOMPARE(told, (QList<QList<bool>>{{false, false}}));
        QCOMPARE(asked_when_told, QStringList{message});
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{message});
        QVERIFY(!unit->Commands().contains("dlq"));
    }

    void receiver_may_answer_from_inside_the_handler()
    {
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        link->m_i_mode = 0;
        bool answered = false;
        link->OnSysExAvail = [&](byte, const byte*, qint64) {
            const byte ack[3] = {0xF0, 0x01, 0xF7};
            answered = link->SendMidiSysex(ack, 3, 1);
        };
        unit->Line("$S01F07DF7");
        QTRY_VERIFY_WITH_TIMEOUT(answered, 1500);
        QCOMPARE(pu.midi_messages.value(0), QByteArray::fromHex("01F001F7"));
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }

    void send_not_connected()
    {
        const byte b = 0xFC;
        QVERIFY(!link->SendMidi(&b, 1, 0));
        QVERIFY(unit->received.isEmpty());
    }

    // ---- MIDI in ----

    void received_midi_waits_and_is_delivered_newest_first()
    {
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        link->m_i_mode = 0;
        QList<byte> got;
        link->MidiReceived = [&](byte, byte cmd, byte, byte) { got << cmd; };
        App().m_i_last_selected_window = 1;
        QList<QByteArray> lines;
        for (int i = 0; i < 16; ++i)
            lines << "$M01" + QByteArray::number(0xA0 + i, 16).toUpper() + "0000";
        unit->Lines(lines);
        QTest::qWait(100);
        QVERIFY(got.isEmpty());
        QCOMPARE(link->m_num_midi_cmd, 15);  // the sixteenth is dropped
        App().m_i_last_selected_window = 0;
        unit->Line("%tick");
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 15, 1000);
        QCOMPARE(got.first(), byte(0xAE));
        QCOMPARE(got.last(), byte(0xA0));
    }

    void received_sysex_spans_lines_and_overflow_is_dropped()
    {
        Protocol_Unit pu(*unit);
        Connect_To_Unit(pu);
        QList<QByteArray> got;
        QList<byte> intfs;
        link->OnSysExAvail = [&](byte intf, const byte* data, qint64 count) {
            intfs << intf;
            got << QByteArray(reinterpret_cast<const char*>(data), count);
        };
        link->m_i_mode = 1;  // delivered at F7 even while an operation runs
        QByteArray huge = "$S01F0";
        for (int i = 0; i < 300; ++i)
            huge += "11";
        unit->Lines({"$S02F07D01", "$S0102F0", "$S010203F7AA", "$S01F07DF7", huge, "$S01F7", "$S01F00BF7"});
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 3, 1000);
        QCOMPARE(got[0], QByteArray::fromHex("F00203F7"));  // F0 mid-message restarts the buffer
        QCOMPARE(intfs[0], byte(1));
        QCOMPARE(got[1], QByteArray::fromHex("F07DF7"));
        QCOMPARE(got[2], QByteArray::fromHex("F00BF7"));
    }
};

QTEST_MAIN(Tst_Link_Protocol)
#include "tst_link_protocol.moc"
