/*
 * Runs the line-peer program as a child process and talks to it over its standard streams, one
 * text line for a command and one for its answer. Start takes the device path that the peer prints
 * first and hands it to m_ports; the commands of a test then go through Command, which reads on
 * until the peer's verdict. The waits have deadlines, so a silent peer ends in false with a text
 * in m_error. Stop also serves a restart, a failed start and the destructor.
 */
#include "Line_Peer.h"

#include <QDeadlineTimer>

Line_Peer::Line_Peer()
{
    m_quiet_timer.setSingleShot(true);
    QObject::connect(&m_quiet_timer, &QTimer::timeout, [this] {
        // Set before the command goes out, so it tells that the timer fired, whatever the peer
        // answers.
        m_quieted = true;
        Quiet();
    });
}

Line_Peer::~Line_Peer()
{
    Stop();
}

bool Line_Peer::Start(const QString& unit_device, int junk_every_ms, const QString& line)
{
    Stop();
    m_error.clear();
    m_quieted = false;
    m_proc.setProgram(QStringLiteral(LINE_PEER_PATH));
    QStringList arguments{unit_device, QStringLiteral("--junk-every"), QString::number(junk_every_ms)};
    if (!line.isEmpty())
        arguments << QStringLiteral("--junk-line") << line;
    m_proc.setArguments(arguments);
    m_proc.setReadChannel(QProcess::StandardOutput);
    m_proc.start();
    QDeadlineTimer deadline(5000);
    // Waits up to 5 s for a whole line, not just for some bytes; a peer that exits early ends the
    // loop at once.
    while (!m_proc.canReadLine() && !deadline.hasExpired() && m_proc.state() != QProcess::NotRunning)
        m_proc.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    const QByteArray first = m_proc.readLine().trimmed();
    if (!first.startsWith("/dev/")) {
        m_error = QStringLiteral("line-peer gave no device path: %1 %2")
                      .arg(QString::fromLocal8Bit(first), QString::fromLocal8Bit(m_proc.readAllStandardError()));
        Stop();
        return false;
    }
    m_ports.Set(first);
    return true;
}

void Line_Peer::Stop()
{
    m_quiet_timer.stop();
    if (m_proc.state() != QProcess::NotRunning) {
        // The end of its input is the peer's cue to finish; one still running 3 s later is killed.
        m_proc.closeWriteChannel();
        if (!m_proc.waitForFinished(3000)) {
            m_proc.kill();
            m_proc.waitForFinished(3000);
        }
    }
    m_ports.Restore();
}

bool Line_Peer::Command(const QByteArray& command)
{
    if (m_proc.state() != QProcess::Running) {
        m_error = QStringLiteral("line-peer is not running");
        return false;
    }
    m_proc.write(command + '\n');
    m_proc.waitForBytesWritten(2000);
    // The answer comes after any "JUNK" the peer printed before it.
    QDeadlineTimer deadline(5000);
    for (;;) {
        while (!m_proc.canReadLine()) {
            if (deadline.hasExpired() || !m_proc.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
                m_error = QStringLiteral("line-peer did not answer \"%1\"").arg(QString::fromLatin1(command));
                return false;
            }
        }
        const QByteArray line = m_proc.readLine().trimmed();
        if (line == "OK")
            return true;
        if (line != "JUNK") {
            m_error = QStringLiteral("line-peer answered \"%1\"").arg(QString::fromLocal8Bit(line));
            return false;
        }
    }
}

bool Line_Peer::Junk_From(int n)
{
    return Command("junk " + QByteArray::number(n));
}

bool Line_Peer::Quiet()
{
    return Command("quiet");
}

void Line_Peer::Quiet_After(int milliseconds)
{
    m_quiet_timer.start(milliseconds);
}
