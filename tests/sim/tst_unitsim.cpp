// The simulated unit, driven over its pseudo-terminal through a real serial port.
#include "UnitSim.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QSerialPort>
#include <QtTest>

#include <sys/ioctl.h>

namespace {

// A minimal line client: what the program's link does, without its rules.
class Line_Client {
public:
    bool Open(const QString& path)
    {
        m_port.setPortName(path);
        if (!m_port.open(QIODevice::ReadWrite))
            return false;
        m_port.setBaudRate(QSerialPort::Baud115200);
        return true;
    }
    void Send(const QByteArray& line, const QByteArray& end = "\r\n") { Write(line + end); }
    void Write(const QByteArray& bytes)
    {
        m_port.write(bytes);
        m_port.waitForBytesWritten(1000);
    }
    // Waits until the unit's next bytes have come in, without taking them in: the next write then
    // finds them waiting. False when nothing came within the time.
    bool Wait_For_Input(int timeout_ms = 2000)
    {
        QDeadlineTimer deadline(timeout_ms);
        for (;;) {
            int waiting = 0;
            if (::ioctl(int(m_port.handle()), FIONREAD, &waiting) == 0 && waiting > 0)
                return true;
            if (deadline.hasExpired())
                return false;
            QTest::qSleep(1);
        }
    }
    // The next line without CR LF; a null array when none came within the time.
    QByteArray Line(int timeout_ms = 2000)
    {
        QDeadlineTimer deadline(timeout_ms);
        for (;;) {
            // A write that waited may have taken in answers already: waiting for more would not
            // see them.
            if (m_port.bytesAvailable() > 0) {
                ++m_reads;
                m_buf += m_port.readAll();
            }
            const int end = m_buf.indexOf("\r\n");
            if (end >= 0) {
                const QByteArray line = m_buf.left(end);
                m_buf.remove(0, end + 2);
                return line;
            }
            if (deadline.hasExpired())
                return {};
            m_port.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        }
    }
    QByteArray Ask(const QByteArray& line)
    {
        Send(line);
        return Line();
    }
    // A get_ exchange: echoes every data line, returns the values up to "OK" (or the failing word).
    QByteArray Get(const QByteArray& command, QByteArray* final_word = nullptr, int* lines = nullptr)
    {
        QByteArray values;
        int n = 0;
        QByteArray l = Ask(command);
        while (!l.isNull() && l != "OK" && l != "ERR") {
            ++n;
            values += QByteArray::fromHex(l);
            l = Ask(l);
        }
        if (final_word)
            *final_word = l;
        if (lines)
            *lines = n;
        return values;
    }
    // A set_ exchange with 64 values per line: true when every line was echoed and both ENDs met.
    bool Set(const QByteArray& command, const QByteArray& values)
    {
        if (Ask(command) != "OK")
            return false;
        for (int i = 0; i < values.size(); i += 64) {
            const QByteArray line = values.mid(i, 64).toHex(' ').toUpper();
            if (Ask(line) != line)
                return false;
        }
        return Ask("END") == "END";
    }
    int Reads() const { return m_reads; }

private:
    QSerialPort m_port;
    QByteArray m_buf;
    int m_reads = 0;
};

QByteArray Pattern(int size, int seed)
{
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed) & 0xFF);
    return b;
}

struct Layout_Case {
    const char* layout;
    QList<QPair<QByteArray, int>> tables;  // read sequence with sizes
};

}  // namespace

class Tst_UnitSim : public QObject {
    Q_OBJECT
private slots:
    void handshake_data();
    void handshake();
    void tables_round_trip_data();
    void tables_round_trip();
    void unknown_tables_refused();
    void state_file_and_super_user();
    void bus_nodes();
    void midi_pass_through_and_unsolicited_lines();
    void pedals_fall_silent_on_command();
    void firmware_download();
    void fault_switches();
    void answers_keep_the_order_of_their_lines_data();
    void answers_keep_the_order_of_their_lines();
    void paced_line_delivers_the_same_exchange();
};

void Tst_UnitSim::handshake_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("identity");
    QTest::newRow("unit") << QStringList{} << QByteArray("ZUBRAK");
    QTest::newRow("as loader") << QStringList{"--identity", "ZUBRAKLOADER"} << QByteArray("ZUBRAKLOADER");
    QTest::newRow("silent") << QStringList{"--no-identity"} << QByteArray();
}

void Tst_UnitSim::handshake()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, identity);
    UnitSim sim;
    QVERIFY2(sim.Start(options << "--unpaced"), qPrintable(sim.Error()));
    QCOMPARE(qgetenv("ZUBRAK_PORTS"), sim.Device_Path().toLocal8Bit());
    Line_Client c;
    QVERIFY(c.Open(sim.Device_Path()));
    // The handshake's leading CR LF makes an empty line, which the unit ignores.
    c.Send("\r\nSYNC");
    QCOMPARE(c.Line(identity.isEmpty() ? 300 : 2000), identity);
    sim.Stop();
    QVERIFY(qgetenv("ZUBRAK_PORTS").isEmpty());
}

void Tst_UnitSim::tables_round_trip_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<QList<int>>("sizes");
    const QByteArrayList old_names = {"pc_tbl", "cc_tbl", "con_tbl", "r_tbl", "sf_array", "sw_sett", "pc_sett", "r_sett", "basic_sett"};
    QByteArrayList spare_names = old_names;
    spare_names[4] = "spare_array";
    const QByteArrayList new_names = {"pc_tbl", "cc_tbl", "con_tbl", "r_tbl", "sf_array", "sw_sett",
                                      "loc_r", "pc_sett", "r_sett", "basic_sett", "song_select_tbl"};
    QTest::newRow("old 1.69") << "old" << old_names << QList<int>{1024, 1024, 1024, 128, 512, 128, 32, 32, 64};
    QTest::newRow("old 1.39 spare") << "spare" << spare_names << QList<int>{1024, 1024, 1024, 128, 384, 128, 32, 32, 64};
    QTest::newRow("new 2.05") << "song" << new_names << QList<int>{1024, 1024, 1024, 128, 512, 64, 64, 32, 32, 64, 100};
}

void Tst_UnitSim::tables_round_trip()
{
    QFETCH(QString, layout);
    QFETCH(QByteArrayList, names);
    QFETCH(QList<int>, sizes);
    UnitSim sim;
    QVERIFY2(sim.Start({"--unpaced", "--layout", layout}), qPrintable(sim.Error()));
    Line_Client c;
    QVERIFY(c.Open(sim.Device_Path()));
    QCOMPARE(c.Ask("\r\nSYNC"), QByteArray("ZUBRAK"));
    const QByteArray hw = c.Get("get_hw_setup");
    QCOMPARE(hw.size(), 8);
    QCOMPARE(hw.at(0) < 2 && quint8(hw.at(1)) < 70, layout != "song");

    const QJsonObject before = sim.Dump();
    for (int t = 0; t < names.size(); ++t) {
        QByteArray word;
        int lines = 0;
        const QByteArray got = c.Get("get_" + names[t], &word, &lines);
        QCOMPARE(word, QByteArray("OK"));
        QCOMPARE(got.size(), sizes[t]);
        QCOMPARE(lines, (sizes[t] + 63) / 64);
        QCOMPARE(got, UnitSim::Table(before, names[t]).left(sizes[t]));
    }
    for (int t = 0; t < names.size(); ++t)
        QVERIFY2(c.Set("set_" + names[t], Pattern(sizes[t], t)), names[t].constData());
    const QJsonObject written = sim.Dump();
    QCOMPARE(written["commits"].toInt(), 0);
    QCOMPARE(c.Ask("commit"), QByteArray("OK"));
    const QJsonObject after = sim.Dump();
    QCOMPARE(after["commits"].toInt(), 1);
    for (int t = 0; t < names.size(); ++t) {
        QCOMPARE(UnitSim::Table(after, names[t]).left(sizes[t]), Pattern(sizes[t], t));
        QCOMPARE(UnitSim::Table(after, names[t], true).left(sizes[t]), Pattern(sizes[t], t));
        QCOMPARE(UnitSim::Table(written, names[t], true), UnitSim::Table(before, names[t], true));
    }
    // A short table only replaces what was sent; the old layout's larger sw_sett stays whole.
    QCOMPARE(UnitSim::Table(after, "sw_sett").size(), 128);
    QVERIFY(UnitSim::Received(after).contains("commit"));
}

void Tst_UnitSim::unknown_tables_refused()
{
    UnitSim sim;
    QVERIFY2(sim.Start({"--unpaced", "--layout", "old"}), qPrintable(sim.Error()));
    Line_Client c;
    QVERIFY(c.Open(sim.Device_Path()));
    for (const QByteArray cmd : {"get_loc_r", "set_song_select_tbl", "get_spare_array", "get_tables", "hello"})
        QCOMPARE(c.Ask(cmd), QByteArray("ERR"));
    // Malformed data and overlong tables are refused; nothing is stored.
    const QJsonObject before = sim.Dump();
    QCOMPARE(c.Ask("set_pc_sett"), QByteArray("OK"));
    QCOMPARE(c.Ask("0a 0B"), QByteArray("ERR"));
    QCOMPARE(c.Ask("set_pc_sett"), QByteArray("OK"));
    QCOMPARE(c.Ask("01  02"), QByteArray("ERR"));
    QVERIFY(!c.Set("set_pc_sett", QByteArray(33, 1)));
    QCOMPARE(UnitSim::Table(sim.Dump(), "pc_sett"), UnitSim::Table(before, "pc_sett"));
    // A flood without line end is cut and refused; the unit goes on answering.
    c.Send(QByteArray(3000, 'x'));
    c.Send("\r\nSYNC");
    QByteArrayList answers;
    QByteArray l = c.Line();
    for (; !l.isNull() && l != "ZUBRAK"; l = c.Line())
        answers << l;
    QCOMPARE(l, QByteArray("ZUBRAK"));
    QVERIFY(!answers.isEmpty());
    QCOMPARE(answers.count("ERR"), answers.size());
    // A wrong echo in a read ends the table with ERR.
    QVERIFY(!c.Ask("get_r_sett").isEmpty());
    QCOMPARE(c.Ask("00 00"), QByteArray("ERR"));
}

void Tst_UnitSim::state_file_and_super_user()
{
    UnitSim sim;
    QJsonObject tables{{"basic_sett", "0A 1B FF"}};
    const QString state = sim.Write_State(QJsonObject{{"hw_setup", "01 45 03"},
                                                      {"super_user_sett", "00 25 00 00 00 00 00 07"},
                                                      {"tables", tables},
                                                      {"nodes", QJsonArray{}}});
    QVERIFY2(sim.Start({"--unpaced", "--state", state}), qPrintable(sim.Error()));
    Line_Client c;
    QVERIFY(c.Open(sim.Device_Path()));
    QCOMPARE(c.Get("get_hw_setup"), QByteArray::fromHex("0145030000000000"));
    QCOMPARE(c.Get("get_super_user_sett"), QByteArray::fromHex("0025000000000007"));
    QCOMPARE(c.Get("get_basic_sett").left(4), QByteArray::fromHex("0A1BFF") + char(3 * 3 + 10 * 29 + 5));
    QCOMPARE(c.Ask("get_node_info"), QByteArray("1 0 10000001-00000000"));

    QVERIFY(c.Set("set_super_user_sett", QByteArray::fromHex("0125000000000000")));
    QCOMPARE(c.Ask("commit"), QByteArray("OK"));
    const QJsonObject d = sim.Dump();
    QCOMPARE(UnitSim::Bytes(d["super_user_sett"]), QByteArray::fromHex("0125000000000000"));
    QCOMPARE(UnitSim::Table(d, "super_user_sett", true), QByteArray::fromHex("0125000000000000"));

    // A state that fails half-way is refused whole, while running too.
    const QString half = sim.Write_State(QJsonObject{{"hw_setup", "02 00"}, {"nodes", QJsonArray{QJsonObject{{"type", "V99"}}}}});
    QVERIFY(!sim.Load_State(half));
    QVERIFY(sim.Error().contains("V99"));
    QCOMPARE(UnitSim::Bytes(sim.Dump()["hw_setup"]), QByteArray::fromHex("0145030000000000"));
    QVERIFY(sim.Load_State(sim.Write_State(QJsonObject{{"hw_setup", "02 00"}})));
    QCOMPARE(c.Get("get_hw_setup").left(2), QByteArray::fromHex("0200"));

    // A state file that is not JSON is refused with a message, not half loaded.
    QFile bad(sim.Write_State({}));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("{ \"hw_setup\": ");
    bad.close();
    UnitSim other;
    QVERIFY(!other.Start({"--state", bad.fileName()}, false));
}

void Tst_UnitSim::bus_nodes()
{
    UnitSim sim;
    QVERIFY2(sim.Start({"--unpaced", "--node", "V64:0A0B0C0D:2.1", "--node", "display:0000FF02", "--node",
                        "20000001:00000009"}),
             qPrintable(sim.Error()));
    Line_Client c;
    QVERIFY(c.Open(sim.Device_Path()));
    QCOMPARE(c.Ask("get_node_info"), QByteArray("4 0 10000003-0A0B0C0D 10000006-0000FF02 20000001-00000009 10000001-00000000"));
    // The settings read ends with LF alone.
    c.Send("get_remote_sett 00", "\n");
    const QByteArray sett = c.Line();
    QVERIFY(sett.startsWith("02 01 00 00"));
    QCOMPARE(QByteArray::fromHex(sett).mid(18, 3), QByteArray("V64"));
    c.Send("get_remote_sett 02", "\n");
    QCOMPARE(c.Line(), QByteArray("ERR"));

    // Settings write: identity and record in one line, echo, END, DONE.
    QCOMPARE(c.Ask("set_remote_sett"), QByteArray("OK"));
    const QByteArray record = "0D 0C 0B 0A " + Pattern(32, 1).toHex(' ').toUpper();
    QCOMPARE(c.Ask(record), record);
    QCOMPARE(c.Ask("END"), QByteArray("DONE"));

    // Set list write to the V64, read back line by line.
    const QByteArray image = Pattern(1024, 5);
    QCOMPARE(c.Ask("set_remote_stls"), QByteArray("OK"));
    QCOMPARE(c.Ask("0D 0C 0B 0A"), QByteArray("0D 0C 0B 0A"));
    for (int k = 0; k < 32; ++k) {
        const QByteArray line = image.mid(k * 32, 32).toHex(' ').toUpper();
        QCOMPARE(c.Ask(line), line);
    }
    QCOMPARE(c.Ask("END"), QByteArray("DONE"));
    QCOMPARE(c.Ask("get_remote_stls 00 1F"), image.mid(31 * 32).toHex(' ').toUpper());
    // Set lists live in foot controllers, names in displays.
    QCOMPARE(c.Ask("get_remote_stls 01 00"), QByteArray("ERR"));
    QCOMPARE(c.Ask("get_remote_prna 00 00"), QByteArray("ERR"));

    // Names to the display: an incomplete write is refused at END.
    QCOMPARE(c.Ask("set_remote_sona"), QByteArray("OK"));
    QCOMPARE(c.Ask("02 FF 00 00"), QByteArray("02 FF 00 00"));
    const QByteArray names = QByteArray("Clean").leftJustified(16, '\0') + QByteArray("Lea\xE4").leftJustified(16, '\0');
    QCOMPARE(c.Ask(names.toHex(' ').toUpper()), names.toHex(' ').toUpper());
    QCOMPARE(c.Ask("END"), QByteArray("ERR"));
    QCOMPARE(c.Ask("set_remote_sona"), QByteArray("OK"));
    QCOMPARE(c.Ask("02 FF 00 00"), QByteArray("02 FF 00 00"));
    for (int k = 0; k < 50; ++k)
        QCOMPARE(c.Ask(names.toHex(' ').toUpper()), names.toHex(' ').toUpper());
    QCOMPARE(c.Ask("END"), QByteArray("DONE"));
    QCOMPARE(c.Ask("get_remote_sona 01 31"), names.toHex(' ').toUpper());
    QCOMPARE(c.Ask("cmt_remote_stls"), QByteArray("OK"));

    const QJsonObject d = sim.Dump();
    QCOMPARE(d["node_commits"].toInt(), 1);
    const QJsonObject fc = UnitSim::Node(d, 0);
    QCOMPARE(fc["type"].toString(), QString("V64"));
    QCOMPARE(UnitSim::Bytes(fc["settings"]), Pattern(32, 1));
    QCOMPARE(UnitSim::Bytes(fc["set_list"]), image);
    const QJsonObject disp = UnitSim::Node(d, 1);
    QCOMPARE(UnitSim::Name(disp["song_names"].toArray()[98]), QByteArray("Clean"));
    QCOMPARE(UnitSim::Name(disp["song_names"].toArray()[99]), QByteArray("Lea\xE4"));
}

void Tst_UnitSim::midi_pass_through_and_unsolicited_lines()
{
    UnitSim sim;
    // A pedal request gets its answer back as "$S" lines after the unit's END.
    QVERIFY2(sim.Start({"--unpaced", "--on-midi", "02 F0 7D=$S02F07D0102\\n$S02F7"}), qPrintable(sim.Error()));
    Line_Client c;
    QVERIFY(c.Open(sim.Device_Path()));
    QCOMPARE(c.Ask("send_sysex"), QByteArray("OK"));
    QCOMPARE(c.Ask("02 F0 7D 01 F7"), QByteArray("02 F0 7D 01 F7"));
    QCOMPARE(c.Ask("END"), QByteArray("END"));
    QCOMPARE(c.Line(), QByteArray("$S02F07D0102"));
    QCOMPARE(c.Line(), QByteArray("$S02F7"));
    QCOMPARE(c.Ask("send_midi"), QByteArray("OK"));
    QCOMPARE(c.Ask("01 B0 59 40"), QByteArray("01 B0 59 40"));
    QCOMPARE(c.Ask("END"), QByteArray("END"));
    QCOMPARE(c.Ask("dlq"), QByteArray("OK"));
    QCOMPARE(c.Ask("END"), QByteArray("END"));
    QVERIFY(sim.Send_Line("$M01C00500"));
    QCOMPARE(c.Line(), QByteArray("$M01C00500"));
    const QJsonArray midi = sim.Dump()["midi"].toArray();
    QCOMPARE(midi.size(), 3);
    QCOMPARE(midi[1].toObject()["command"].toString(), QString("send_midi"));
    QCOMPARE(midi[1].toObject()["bytes"].toString(), QString("01 B0 59 40"));
    QCOMPARE(midi[2].toObject()["command"].toString(), QString("dlq"));
    QCOMPARE(midi[2].toObject()["bytes"].toString(), QString());
}

// "pedals silent on" leaves the unit answering and the pedal hearing, and no "$S" answer comes
// until "pedals silent off".
void Tst_UnitSim::pedals_fall_silent_on_command()
{
    UnitSim sim;
    QVERIFY2(sim.Start({"--unpaced", "--pedal", "tarnwick"}), qPrintable(sim.Error()));
    Line_Client c;
    QVERIFY(c.Open(sim.Device_Path()));
    const auto ask_settings = [&c] {
        return c.Ask("send_sysex") == "OK" && c.Ask("01 F0 00 6B 3D 00 6E F7") == "01 F0 00 6B 3D 00 6E F7" && c.Ask("END") == "END";
    };
    QVERIFY(ask_settings());
    QVERIFY(c.Line().startsWith("$S01F0006B3D006D"));
    QVERIFY(sim.Set_Pedals_Silent(true));
    QVERIFY(ask_settings());
    QVERIFY(c.Line(300).isNull());
    QVERIFY(sim.Set_Pedals_Silent(false));
    QVERIFY(ask_settings());
    QVERIFY(c.Line().startsWith("$S01F0006B3D006D"));
    QCOMPARE(sim.Dump()["pedals"].toObject()["tarnwick"].toObject()["requests"].toInt(), 3);
}

void Tst_UnitSim::firmware_download()
{
    UnitSim sim;
    QVERIFY2(sim.Start({"--unpaced", "--node", "V68:00000011", "--node", "display:00000012", "--restart-time", "1000"}),
             qPrintable(sim.Error()));
    Line_Client c;
    QVERIFY(c.Open(sim.Device_Path()));
    const QByteArray firmware = Pattern(4097, 3);

    auto send_loader = [&](const QByteArray& command, const QByteArray& code) {
        QCOMPARE(c.Ask(command), QByteArray("OK"));
        for (int i = 0; i < code.size(); i += 32) {
            const QByteArray line = code.mid(i, 32).toHex(' ').toUpper();
            QCOMPARE(c.Ask(line), line);
        }
        QCOMPARE(c.Ask("END"), QByteArray("DONE"));
    };
    auto send_firmware = [&] {
        for (int k = 0; k * 4096 < firmware.size(); ++k) {
            QCOMPARE(c.Ask("s" + QByteArray::number(k)), QByteArray("OK"));
            const QByteArray sector = firmware.mid(k * 4096, 4096);
            for (int i = 0; i < sector.size(); i += 32) {
                const QByteArray line = sector.mid(i, 32).toHex(' ').toUpper();
                QCOMPARE(c.Ask(line), line);
            }
            QCOMPARE(c.Ask("END"), QByteArray("PF"));
            QCOMPARE(c.Line(), QByteArray("SD"));
        }
        QCOMPARE(c.Ask("reset"), QByteArray("OK"));
    };

    // The unit itself: after its loader it answers the handshake as the boot loader.
    send_loader("exe_download", Pattern(33, 9));
    QCOMPARE(c.Ask("\r\nSYNC"), QByteArray("ZUBRAKLOADER"));
    QCOMPARE(c.Ask("get_pc_tbl"), QByteArray("ERR"));
    send_firmware();
    // Restarting, the unit does not hear the handshake; afterwards it runs its application again.
    c.Send("\r\nSYNC");
    QVERIFY(c.Line(100).isNull());
    QTest::qWait(1050);
    QCOMPARE(c.Ask("\r\nSYNC"), QByteArray("ZUBRAK"));

    // The foot controller behind it: two loader stages, then its own boot loader.
    send_loader("remote_exe_dl", Pattern(40, 1));
    send_loader("exe_download", Pattern(64, 2));
    QCOMPARE(c.Ask("\r\nSYNC"), QByteArray("FCLDR"));
    send_firmware();

    const QJsonObject d = sim.Dump();
    const QJsonArray downloads = d["downloads"].toArray();
    QCOMPARE(downloads.size(), 2);
    const QJsonObject unit = downloads[0].toObject();
    QCOMPARE(unit["target"].toString(), QString("unit"));
    QCOMPARE(UnitSim::Bytes(unit["loaders"].toArray()[0]), Pattern(33, 9));
    QCOMPARE(UnitSim::Bytes(unit["image"]), firmware);
    QCOMPARE(unit["sectors"].toArray(), (QJsonArray{0, 1}));
    QVERIFY(unit["reset"].toBool());
    const QJsonObject fc = downloads[1].toObject();
    QCOMPARE(fc["target"].toString(), QString("node 00000011"));
    QCOMPARE(fc["loaders"].toArray().size(), 2);
    QCOMPARE(UnitSim::Bytes(UnitSim::Node(d, 0)["firmware"]), firmware);
    QCOMPARE(d["mode"].toString(), QString("app"));
}

void Tst_UnitSim::fault_switches()
{
    // Each switch bends one exchange: get_r_tbl read twice after a handshake, then a short write.
    struct Case {
        const char* name;
        QStringList options;
        QByteArrayList expect;  // what the client sees, in order, for the script below
    };
    const QByteArray r_sett = QByteArray(32, 0).toHex(' ').toUpper();
    const QList<Case> cases = {
        {"answer ERR", {"--reply", "set_r_sett=ERR"}, {"ZUBRAK", "ERR"}},
        {"answer BUSY once", {"--reply-once", "SYNC=BUSY"}, {"BUSY", "OK"}},
        {"answer TIMEOUT at line", {"--reply-at", "3=TIMEOUT"}, {"ZUBRAK", "OK", "TIMEOUT"}},
        {"silent after", {"--silent-after", "2"}, {"ZUBRAK", "OK", QByteArray()}},
        {"bad echo", {"--bad-echo", "1"}, {"ZUBRAK", "OK", r_sett.left(r_sett.size() - 1) + "1"}},
        {"garbage line", {"--garbage-at", "1"}, {QByteArray::fromHex("A55AFF3F7E01EEC3") + "#!", "ZUBRAK"}},
        {"injected lines", {"--inject-every", "1", "--inject-line", "$M01C00500", "--inject-line", "% note"},
         {"$M01C00500", "ZUBRAK", "% note", "OK"}},
        {"loader identity", {"--identity", "FCLDR"}, {"FCLDR", "OK"}},
    };
    // The script reaches the unit a line a write, each once the unit's answer to the line before
    // has come in (so the client's next write finds it waiting); in one write; or in pieces that
    // cut across the line ends.
    const QByteArrayList script = {"\r\nSYNC\r\n", "set_r_sett\r\n", r_sett + "\r\n"};
    for (const char* delivery : {"apart", "together", "pieces"}) {
        for (const Case& k : cases) {
            UnitSim sim;
            QVERIFY2(sim.Start(QStringList{"--unpaced"} + k.options), qPrintable(sim.Error()));
            Line_Client c;
            QVERIFY(c.Open(sim.Device_Path()));
            const QByteArray all = script.join();
            if (delivery == QByteArrayView("apart")) {
                for (int i = 0; i < script.size(); ++i) {
                    c.Write(script[i]);
                    if (i + 1 < script.size())
                        QVERIFY2(c.Wait_For_Input(), k.name);
                }
            } else if (delivery == QByteArrayView("together")) {
                c.Write(all);
            } else {
                for (int i = 0; i < all.size(); i += 7) {
                    c.Write(all.mid(i, 7));
                    QTest::qSleep(2);
                }
            }
            QByteArrayList seen;
            for (int i = 0; i < k.expect.size(); ++i)
                seen << c.Line(k.expect[i].isNull() ? 300 : 2000);
            QVERIFY2(seen == k.expect, qPrintable(QStringLiteral("%1, %2: got [%3]")
                                                      .arg(QLatin1String(k.name), QLatin1String(delivery),
                                                           QString::fromLatin1(seen.join("|")))));
        }
    }

    // Lines split over several writes still arrive whole, each in more than one read.
    UnitSim sim;
    QVERIFY2(sim.Start({"--unpaced", "--split", "4", "--split-gap", "150"}), qPrintable(sim.Error()));
    Line_Client c;
    QVERIFY(c.Open(sim.Device_Path()));
    QCOMPARE(c.Ask("\r\nSYNC"), QByteArray("ZUBRAK"));
    QVERIFY(c.Reads() >= 2);
}

// Three lines in one write, the second a relayed request whose answer takes the bus's time: the
// answers still come in the lines' order, and a fault switched on at a line spares every answer to
// the lines before it, the one still on the bus included.
void Tst_UnitSim::answers_keep_the_order_of_their_lines_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArrayList>("expect");  // a null entry: nothing more comes
    QTest::addColumn<bool>("ends");              // the line closes and the simulator leaves
    const QByteArray nodes = "3 0 10000005-0012A0B1 10000006-0000FF02 10000001-00000000";
    const QByteArray garbage = QByteArray::fromHex("A55AFF3F7E01EEC3") + "#!";
    const QStringList slow_bus{"--unpaced", "--bus-delay", "50"};
    QTest::newRow("paced") << QStringList{} << QByteArrayList{"ZUBRAK", nodes, "OK"} << false;
    QTest::newRow("slow bus") << slow_bus << QByteArrayList{"ZUBRAK", nodes, "OK"} << false;
    QTest::newRow("written in pieces") << slow_bus + QStringList{"--split", "4"} << QByteArrayList{"ZUBRAK", nodes, "OK"}
                                       << false;
    QTest::newRow("silent after 2") << QStringList{"--silent-after", "2"} << QByteArrayList{"ZUBRAK", nodes, {}} << false;
    QTest::newRow("silent at sysex") << slow_bus + QStringList{"--silent-at-sysex", "1"}
                                     << QByteArrayList{"ZUBRAK", nodes, {}} << false;
    QTest::newRow("exit after 2") << QStringList{"--exit-after", "2"} << QByteArrayList{"ZUBRAK", nodes, {}} << true;
    QTest::newRow("exit after 2, slow bus") << slow_bus + QStringList{"--exit-after", "2"}
                                            << QByteArrayList{"ZUBRAK", nodes, {}} << true;
    QTest::newRow("answer at line 3") << slow_bus + QStringList{"--reply-at", "3=BUSY"}
                                      << QByteArrayList{"ZUBRAK", nodes, "BUSY"} << false;
    QTest::newRow("garbage at line 3") << slow_bus + QStringList{"--garbage-at", "3"}
                                       << QByteArrayList{"ZUBRAK", nodes, garbage, "OK"} << false;
    QTest::newRow("injected lines") << slow_bus + QStringList{"--inject-every", "2", "--inject-line", "% note"}
                                    << QByteArrayList{"ZUBRAK", "% note", nodes, "OK"} << false;
}

void Tst_UnitSim::answers_keep_the_order_of_their_lines()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArrayList, expect);
    QFETCH(bool, ends);
    UnitSim sim;
    QVERIFY2(sim.Start(options), qPrintable(sim.Error()));
    Line_Client c;
    QVERIFY(c.Open(sim.Device_Path()));
    c.Write("\r\nSYNC\r\nget_node_info\r\nsend_sysex\r\n");
    QByteArrayList seen;
    for (const QByteArray& e : expect)
        seen << c.Line(e.isNull() ? 300 : 2000);
    QVERIFY2(seen == expect, qPrintable("got [" + QString::fromLatin1(seen.join("|")) + "]"));
    if (ends)
        QTRY_VERIFY_WITH_TIMEOUT(!sim.Is_Running(), 3000);
    else
        QVERIFY(sim.Is_Running());
}

void Tst_UnitSim::paced_line_delivers_the_same_exchange()
{
    // Paced, the unit answers exactly as unpaced; only later.
    UnitSim sim;
    QVERIFY2(sim.Start({"--layout", "song"}), qPrintable(sim.Error()));
    Line_Client c;
    QVERIFY(c.Open(sim.Device_Path()));
    QCOMPARE(c.Ask("\r\nSYNC"), QByteArray("ZUBRAK"));
    int lines = 0;
    QByteArray word;
    QCOMPARE(c.Get("get_song_select_tbl", &word, &lines).size(), 100);
    QCOMPARE(word, QByteArray("OK"));
    QCOMPARE(lines, 2);
    QVERIFY(c.Set("set_basic_sett", Pattern(64, 1)));
    QCOMPARE(UnitSim::Table(sim.Dump(), "basic_sett"), Pattern(64, 1));
}

QTEST_GUILESS_MAIN(Tst_UnitSim)
#include "tst_unitsim.moc"
