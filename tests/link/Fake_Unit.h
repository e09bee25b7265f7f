// A scripted peer on a pseudo-terminal for the link tests: records every line the program writes
// and answers through a callback, so a test can play any reply, garbage or silence exactly.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>

class Fake_Unit : public QObject {
public:
    Fake_Unit()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return;
        m_path = QString::fromLatin1(ptsname(m_master));
        // Keeping one slave descriptor open keeps the master readable while the program has the
        // port closed, and raw mode means nothing is echoed back by the terminal itself.
        m_slave = ::open(m_path.toLatin1().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios t{};
        tcgetattr(m_slave, &t);
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
        m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { Read_Input(); });
    }
    ~Fake_Unit() override
    {
        delete m_notifier;
        if (m_slave >= 0)
            ::close(m_slave);
        if (m_master >= 0)
            ::close(m_master);
    }

    bool Ok() const { return m_master >= 0 && m_slave >= 0; }
    QString Path() const { return m_path; }

    void Send(const QByteArray& bytes)
    {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0)
                done += n;
            else if (errno != EAGAIN)
                return;
        }
    }
    // Sends a large amount while letting the program read: the terminal's buffer is small, and the
    // program runs on this same thread. False when the program stopped reading for two seconds.
    bool Send_Flowing(const QByteArray& bytes, qsizetype chunk = 1024)
    {
        QElapsedTimer stalled;
        stalled.start();
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(qMin(chunk, bytes.size() - done)));
            if (n > 0) {
                done += n;
                stalled.restart();
            } else if (errno != EAGAIN || stalled.elapsed() > 2000) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    // Writes what fits now and drops the rest, as a flooding peer does whether anyone reads or not.
    void Send_If_Room(const QByteArray& bytes) { [[maybe_unused]] ssize_t n = ::write(m_master, bytes.constData(), size_t(bytes.size())); }
    void Line(const QByteArray& line) { Send(line + "\r\n"); }
    // Sends the lines, each with CR LF, in one write.
    void Lines(const QList<QByteArray>& lines)
    {
        QByteArray all;
        for (const QByteArray& l : lines)
            all += l + "\r\n";
        Send(all);
    }

    // Every line received from the program, without CR LF (the handshake's leading CR LF gives an
    // empty line before "SYNC").
    QList<QByteArray> received;
    // Called for each received line.
    std::function<void(const QByteArray&)> on_line;

    // The received lines that are not empty.
    QList<QByteArray> Commands() const
    {
        QList<QByteArray> out;
        for (const QByteArray& l : received)
            if (!l.isEmpty())
                out << l;
        return out;
    }

private:
    void Read_Input()
    {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0)
                break;
            m_in.append(buf, n);
        }
        qsizetype p;
        while ((p = m_in.indexOf('\n')) >= 0) {
            QByteArray line = m_in.left(p);
            m_in.remove(0, p + 1);
            if (line.endsWith('\r'))
                line.chop(1);
            received << line;
            if (on_line)
                on_line(line);
        }
    }

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    QSocketNotifier* m_notifier = nullptr;
    QByteArray m_in;
};
