/*
 * Runs Serial_Port against the slave side of a pseudo-terminal while the test plays the attached
 * unit on the master side, so no hardware is needed. The environment variable ZUBRAK_PORTS carries
 * the slave's path into the port list. One test goes through a session in order: list, failed
 * open, open, receive, send, discard and close, each step building on the state the port was left
 * in.
 */
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include "platform/EventPump.h"
#include "platform/SerialPort.h"

using namespace Platform;

namespace {
// The far end of the line: the master side of a pseudo-terminal.
struct Pty {
    Pty()
    {
        char name[256] = {};
        // On failure path stays empty and both descriptors stay -1, which the test checks before
        // it goes on.
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0) {
            path = QString::fromLocal8Bit(name);
            // Raw: no echo, no line editing, bytes as they are.
            termios t{};
            tcgetattr(master, &t);
            cfmakeraw(&t);
            tcsetattr(master, TCSANOW, &t);
        }
    }
    ~Pty()
    {
        if (master >= 0)
            close(master);
        if (slave >= 0)
            close(slave);
    }
    QByteArray Read(int expected, int max_ms)
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (got.size() < expected && clock.elapsed() < max_ms) {
            // Waits in slices of 20 ms, so the time limit is checked even when nothing arrives. At
            // the limit the caller gets what came so far, possibly less than expected.
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) {
                char buf[256];
                const ssize_t n = read(master, buf, sizeof buf);
                if (n > 0)
                    got.append(buf, static_cast<int>(n));
            }
        }
        return got;
    }
    int master = -1;
    // Held open as long as the Pty lives: on Linux, reading the master fails with EIO once no
    // slave descriptor is left.
    int slave = -1;
    QString path;
};
}  // namespace

class Tst_Serial_Port : public QObject {
    Q_OBJECT
private slots:
    void round_trip_over_a_pseudo_terminal()
    {
        Pty pty;
        QVERIFY(!pty.path.isEmpty());
        qputenv("ZUBRAK_PORTS", QByteArray("/dev/nonexistent-port:") + pty.path.toLocal8Bit());
        const QStringList names = Serial_Port::Port_Names();
        QVERIFY(names.contains(pty.path));
        QCOMPARE(Serial_Port::Port_Count(), names.size());
        QCOMPARE(Serial_Port::Port_At(Serial_Port::Port_Count() - 1), pty.path);
        QCOMPARE(Serial_Port::Port_At(-1), QString());
        QCOMPARE(Serial_Port::Port_At(names.size()), QString());

        Serial_Port port;
        QVERIFY(!port.Open("/dev/nonexistent-port"));
        QVERIFY(!port.Is_Open());
        QCOMPARE(port.Write("x"), qint64(-1));
        QVERIFY(port.Open(pty.path));
        int signals_seen = 0;
        connect(&port, &Serial_Port::Data_Available, [&] { ++signals_seen; });

        // Unit to program: every byte value, delivered through the event loop.
        QByteArray all;
        // Includes bytes a cooked line would alter or swallow, such as 0x0D, 0x11 and 0x13.
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        QCOMPARE(write(pty.master, all.constData(), all.size()), ssize_t(all.size()));
        QByteArray received;
        QVERIFY(Pump_Until([&] {
            received += port.Read_All();
            return received.size() >= all.size();
        }, 3000));
        QCOMPARE(received, all);
        // The 256 bytes may arrive in one piece or several, so the exact count is not fixed.
        QVERIFY(signals_seen > 0);

        // Program to unit.
        const QByteArray line("\r\nSYNC\r\n");
        QCOMPARE(port.Write(line), qint64(line.size()));
        QVERIFY(port.Flush(3000));
        QCOMPARE(port.Bytes_To_Write(), qint64(0));
        QCOMPARE(pty.Read(line.size(), 3000), line);

        // Pending input can be dropped; silence reads as nothing.
        QCOMPARE(write(pty.master, "OK\r\n", 4), ssize_t(4));
        QVERIFY(Pump_Until([&] { return port.Bytes_Available() >= 4; }, 3000));
        QCOMPARE(port.Peek(2), QByteArray("OK"));
        port.Discard();
        QCOMPARE(port.Bytes_Available(), qint64(0));
        // Gives late input a chance to turn up before the port is expected to be empty.
        Pump_Events(20);
        QCOMPARE(port.Read_All(), QByteArray());

        port.Close();
        QVERIFY(!port.Is_Open());
        QCOMPARE(port.Read_All(), QByteArray());
        qunsetenv("ZUBRAK_PORTS");
    }
};

QTEST_MAIN(Tst_Serial_Port)
#include "tst_serial_port.moc"
