/*
 * Runs one process at a time and keeps its exit code, output and error text until the next Execute
 * clears them. The handlers connected in the constructor fill these in as events arrive, which is
 * why Wait pumps the event loop rather than blocking.
 */
#include "platform/Shell.h"

#include "platform/EventPump.h"

namespace Platform {

namespace {
constexpr qsizetype kMaxOutput = 1024 * 1024;  // a chatty command must not fill the memory
}

Shell::Shell(QObject* parent) : QObject(parent), m_process(new QProcess(this))
{
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    connect(m_process, &QProcess::readyRead, this, [this] {
        // Taken out of the process's buffer even at the limit, where it is dropped. With room for
        // 10 characters, a chunk of 25 adds its first 10.
        const QByteArray data = m_process->readAll();
        if (m_output.size() < kMaxOutput)
            m_output += QString::fromLocal8Bit(data).left(kMaxOutput - m_output.size());
    });
    connect(m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        m_exit_code = status == QProcess::NormalExit ? code : -1;
        if (status != QProcess::NormalExit)
            m_error = m_process->errorString();
        emit Completed(m_exit_code);
    });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A process that never started emits no finished signal, so Completed must come from here.
        // A crash raises both signals, and answering it here too would announce the end twice.
        if (error == QProcess::FailedToStart) {
            m_error = m_process->errorString();
            emit Completed(-1);
        }
    });
}

Shell::~Shell()
{
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

bool Shell::Execute(const QString& program, const QStringList& arguments)
{
    if (Is_Running() || program.isEmpty())
        return false;
    m_exit_code = -1;
    m_output.clear();
    m_error.clear();
    m_process->start(program, arguments);
    return m_process->waitForStarted(5000);
}

bool Shell::Is_Running() const { return m_process->state() != QProcess::NotRunning; }

bool Shell::Wait(int max_milliseconds)
{
    return Pump_Until([this] { return !Is_Running(); }, max_milliseconds);
}

void Shell::Kill()
{
    if (Is_Running()) {
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

}  // namespace Platform
