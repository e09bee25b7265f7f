// Noise on the serial line: megabytes without a line end, then lines in floods, as fast as a
// pseudo-terminal carries them. Prints how fast the link takes the input in and how much of it ever
// waits unread; the goals are at least 4 MB/s, a cost per arrival that does not grow with the size of
// the flood, and never more pending than the longest line.
#include "app/App.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct Peer {
    int master = -1;
    int slave = -1;
    QByteArray path;
    Peer()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return;
        path = ptsname(master);
        slave = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios t{};
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
    }
    ~Peer()
    {
        if (slave >= 0)
            ::close(slave);
        if (master >= 0)
            ::close(master);
    }
};

// Whole repetitions of pattern, at least total bytes, as fast as the pseudo-terminal takes them; the
// time runs until the link has taken in every byte. A link rightly holds back a CR at the end of
// its input while it waits for the LF of a line end, so a flood that ends in CR gets that LF (sent
// and counted with the rest): without it the last byte would never arrive and the row would time out.
void Flood(const char* name, ZubrakSerialPort& link, Peer& peer, const QByteArray& pattern, qint64 total)
{
    const qint64 received_before = link.Bytes_Received();
    const qint64 dropped_before = link.Dropped_Lines();
    qint64 sent = 0;
    qint64 max_pending = 0;
    QElapsedTimer t;
    t.start();
    // Writes all of bytes, continuing where a short write stopped.
    auto put = [&](const QByteArray& bytes) {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(peer.master, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0) {
                done += n;
                sent += n;
            } else if (n < 0 && errno != EAGAIN) {
                std::printf("%-26s write failed: %s\n", name, std::strerror(errno));
                return false;
            }
            QCoreApplication::processEvents();
            max_pending = qMax(max_pending, link.Bytes_Available());
        }
        return true;
    };
    while (sent < total)
        if (!put(pattern))
            return;
    if (pattern.endsWith('\r') && !put(QByteArrayLiteral("\n")))
        return;
    while (link.Bytes_Received() - received_before < sent && t.elapsed() < 60000) {
        QCoreApplication::processEvents();
        max_pending = qMax(max_pending, link.Bytes_Available());
    }
    const qint64 received = link.Bytes_Received() - received_before;
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    if (received < sent) {
        std::printf("%-26s %6.1f MB  timed out after %.0f s: %lld bytes never taken in\n", name, double(sent) / 1e6,
                    seconds, static_cast<long long>(sent - received));
        return;
    }
    std::printf("%-26s %6.1f MB  %7.1f ms  %7.1f MB/s  max pending %6lld bytes  dropped runs %lld\n", name,
                double(sent) / 1e6, seconds * 1000, double(sent) / 1e6 / seconds,
                static_cast<long long>(max_pending), static_cast<long long>(link.Dropped_Lines() - dropped_before));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    Platform::Seam::Enable(true);
    Peer peer;
    ZubrakSerialPort& link = *App().ComPort;
    if (peer.slave < 0 || !link.Open(QString::fromLatin1(peer.path))) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    link.m_i_mode = 0;
    std::printf("longest line kept: %lld bytes\n", static_cast<long long>(ZubrakSerialPort::Max_Line_Length));

    QByteArray noise(4096, 'Z');
    for (qsizetype i = 0; i < noise.size(); i += 7)
        noise[i] = '\r';  // a CR without its LF
    for (const qint64 megabytes : {4, 16, 40}) {
        const QByteArray name = "no line end, " + QByteArray::number(megabytes) + " MB";
        Flood(name.constData(), link, peer, noise, megabytes * 1000 * 1000);
    }
    QByteArray lines;
    while (lines.size() < 4000)
        lines += "% status line of the unit\r\n";
    Flood("short lines, 16 MB", link, peer, lines, 16 * 1000 * 1000);
    link.Close();
    return 0;
}
