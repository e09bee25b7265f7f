/*
 * Runs the simulator as a child process and talks to it in lines: a command goes to its stdin, one
 * answer comes back on its stdout. Start must come first, since Command refuses to write without a
 * running process. The control calls all pass through Command, which compares the start of the
 * answer with the expected word. Whole states travel as JSON files in the temporary folder, and
 * only their paths go through the pipe.
 */
#include "UnitSim.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

UnitSim::~UnitSim()
{
    Stop();
}

bool UnitSim::Start(const QStringList& options, bool set_ports)
{
    // A second Start on the same object ends the earlier process first.
    Stop();
    m_error.clear();
    m_device.clear();
    m_proc.setProgram(QStringLiteral(UNIT_SIM_PATH));
    m_proc.setArguments(options);
    m_proc.setProcessChannelMode(QProcess::SeparateChannels);
    m_proc.setReadChannel(QProcess::StandardOutput);
    m_proc.start();
    if (!m_proc.waitForStarted(5000)) {
        m_error = QStringLiteral("unit-sim did not start: %1").arg(m_proc.errorString());
        return false;
    }
    const QByteArray first = Read_Line(5000).trimmed();
    if (!first.startsWith("/dev/")) {
        // Gives a failing process up to a second to end, so that its stderr text is there for the
        // message.
        m_proc.waitForFinished(1000);
        m_error = QStringLiteral("unit-sim gave no device path: %1 %2")
                      .arg(QString::fromLocal8Bit(first), QString::fromLocal8Bit(m_proc.readAllStandardError()));
        Stop();
        return false;
    }
    m_device = QString::fromLocal8Bit(first);
    if (set_ports)
        m_ports.Set(first);
    return true;
}

void UnitSim::Stop()
{
    if (m_proc.state() != QProcess::NotRunning) {
        m_proc.write("quit\n");
        m_proc.closeWriteChannel();
        if (!m_proc.waitForFinished(3000)) {
            m_proc.kill();
            m_proc.waitForFinished(3000);
        }
    }
    // Outside the state check, so the ports are restored also when the process ended by itself.
    m_ports.Restore();
}

bool UnitSim::Is_Running() const
{
    return m_proc.state() == QProcess::Running;
}

QByteArray UnitSim::Read_Line(int timeout_ms)
{
    QDeadlineTimer deadline(timeout_ms);
    // A complete line already buffered is returned even if the process has ended; at the deadline
    // or the process's end, whatever partial text there is comes back, perhaps none.
    while (!m_proc.canReadLine()) {
        if (deadline.hasExpired() || m_proc.state() == QProcess::NotRunning)
            return m_proc.readAll();
        m_proc.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return m_proc.readLine();
}

bool UnitSim::Command(const QByteArray& command, const QByteArray& expect_prefix, QByteArray* answer)
{
    if (!Is_Running()) {
        m_error = QStringLiteral("unit-sim is not running");
        return false;
    }
    m_proc.write(command + '\n');
    m_proc.waitForBytesWritten(2000);
    const QByteArray line = Read_Line(5000).trimmed();
    // Handed over before the check, so the caller sees an unexpected answer too.
    if (answer)
        *answer = line;
    if (!line.startsWith(expect_prefix)) {
        m_error = QStringLiteral("unit-sim answered \"%1\" to \"%2\"")
                      .arg(QString::fromLocal8Bit(line), QString::fromLocal8Bit(command));
        return false;
    }
    return true;
}

QString UnitSim::Write_State(const QJsonObject& state)
{
    // The counter is shared with Dump, so names never repeat: state-1.json, then dump-2.json.
    const QString path = m_dir.filePath(QStringLiteral("state-%1.json").arg(++m_dumps));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(QJsonDocument(state).toJson());
    return path;
}

QJsonObject UnitSim::Dump()
{
    const QString path = m_dir.filePath(QStringLiteral("dump-%1.json").arg(++m_dumps));
    if (!Command("dump " + path.toLocal8Bit(), "DUMPED"))
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    // Text that is not valid JSON also gives an empty object, but leaves m_error as it was.
    return QJsonDocument::fromJson(f.readAll()).object();
}

bool UnitSim::Send_Line(const QByteArray& line)
{
    return Command("send " + line, "SENT");
}

bool UnitSim::Send_Raw(const QByteArray& bytes)
{
    // Hex keeps a newline or zero byte from breaking the command line: bytes 0A 00 go as "raw
    // 0a00".
    return Command("raw " + bytes.toHex(), "SENT");
}

bool UnitSim::Load_State(const QString& path)
{
    return Command("load " + path.toLocal8Bit(), "LOADED");
}

bool UnitSim::Set_Silent(bool silent)
{
    return Command(silent ? "silent on" : "silent off", "OK");
}

bool UnitSim::Set_Pedals_Silent(bool silent)
{
    return Command(silent ? "pedals silent on" : "pedals silent off", "OK");
}

QByteArray UnitSim::Bytes(const QJsonValue& hex)
{
    QByteArray digits = hex.toString().toLatin1();
    digits.replace(' ', QByteArray());
    return QByteArray::fromHex(digits);
}

QByteArray UnitSim::Table(const QJsonObject& dump, const QString& name, bool stored)
{
    return Bytes(dump.value(stored ? "stored" : "tables").toObject().value(name));
}

QJsonObject UnitSim::Node(const QJsonObject& dump, int slot)
{
    // A slot outside the array gives an empty object.
    return dump.value("nodes").toArray().at(slot).toObject();
}

QStringList UnitSim::Received(const QJsonObject& dump)
{
    QStringList out;
    for (const QJsonValue& v : dump.value("received").toArray())
        out << v.toString();
    return out;
}

QByteArray UnitSim::Name(const QJsonValue& hex)
{
    QByteArray b = Bytes(hex);
    const int z = b.indexOf('\0');
    // "41 42 00 43" gives "AB"; without a zero all bytes are kept.
    return z < 0 ? b : b.left(z);
}
