// How closely the simulated unit's paced line follows 115200 baud: a full read and write of the
// new-layout tables (stop-and-wait, as the program does it), timed against the wire time of the
// bytes that crossed the line; and the same exchange unpaced.
#include "UnitSim.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSerialPort>

#include <cstdio>

namespace {

struct Client {
    QSerialPort port;
    QByteArray buf;
    qint64 bytes = 0;  // both directions

    void Send(const QByteArray& line)
    {
        port.write(line + "\r\n");
        bytes += line.size() + 2;
        port.waitForBytesWritten(1000);
    }
    QByteArray Line()
    {
        QDeadlineTimer deadline(5000);
        // Answers a write took in while it waited are in the port already; waiting would miss them.
        buf += port.readAll();
        while (buf.indexOf("\r\n") < 0 && !deadline.hasExpired())
            if (port.waitForReadyRead(100))
                buf += port.readAll();
        const int end = buf.indexOf("\r\n");
        if (end < 0)
            return {};
        const QByteArray line = buf.left(end);
        buf.remove(0, end + 2);
        bytes += end + 2;
        return line;
    }
    QByteArray Ask(const QByteArray& line)
    {
        Send(line);
        return Line();
    }
};

const char* const Tables[] = {"pc_tbl", "cc_tbl", "con_tbl", "r_tbl", "sf_array", "sw_sett",
                              "loc_r", "pc_sett", "r_sett", "basic_sett", "song_select_tbl"};

bool Run(bool paced)
{
    UnitSim sim;
    QStringList options{"--layout", "song"};
    if (!paced)
        options << "--unpaced";
    if (!sim.Start(options, false)) {
        std::fprintf(stderr, "%s\n", qPrintable(sim.Error()));
        return false;
    }
    Client c;
    c.port.setPortName(sim.Device_Path());
    if (!c.port.open(QIODevice::ReadWrite))
        return false;
    if (c.Ask("\r\nSYNC") != "ZUBRAK")
        return false;
    c.bytes = 0;
    QElapsedTimer t;
    t.start();
    QList<QByteArray> values;
    for (const char* name : Tables) {
        QByteArray v;
        for (QByteArray l = c.Ask(QByteArray("get_") + name); !l.isNull() && l != "OK"; l = c.Ask(l))
            v += l;
        values << v;
    }
    const qint64 read_ms = t.restart();
    const qint64 read_bytes = c.bytes;
    for (int k = 0; k < values.size(); ++k) {
        c.Ask(QByteArray("set_") + Tables[k]);
        const QByteArray hex = QByteArray::fromHex(values[k]);
        for (int i = 0; i < hex.size(); i += 64)
            c.Ask(hex.mid(i, 64).toHex(' ').toUpper());
        c.Ask("END");
    }
    c.Ask("commit");
    const qint64 write_ms = t.elapsed();
    const qint64 write_bytes = c.bytes - read_bytes;
    std::printf("%-8s read : %6lld bytes, %6lld ms (wire %6.0f ms)\n", paced ? "paced" : "unpaced",
                read_bytes, read_ms, read_bytes / 11.52);
    std::printf("%-8s write: %6lld bytes, %6lld ms (wire %6.0f ms)\n", paced ? "paced" : "unpaced",
                write_bytes, write_ms, write_bytes / 11.52);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool ok = Run(true) && Run(false);
    return ok ? 0 : 1;
}
