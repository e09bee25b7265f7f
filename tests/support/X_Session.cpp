#include "X_Session.h"

#include "Child_Process.h"

#include <QDeadlineTimer>
#include <QWidget>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdio>

namespace {

// Long enough for a loaded 2-core machine, where a limit of some 8 s was once too short; a server or
// manager that ends before it is told at once.
constexpr int Start_Limit_ms = 60000;

bool Fail(const QString& text)
{
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(text));
    return false;
}

// What a program that ended has printed, for the failure line.
QString Said(QProcess& p)
{
    QByteArray said = p.readAllStandardOutput();
    if (p.processChannelMode() != QProcess::MergedChannels)
        said += p.readAllStandardError();
    const QString text = QString::fromLocal8Bit(said).trimmed();
    return text.isEmpty() ? QString() : QStringLiteral(": ") + text.right(600);
}

// The window that a property of the window `of` names, or an empty string.
QString Window_Named(const QString& of, QDeadlineTimer deadline)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), of == QLatin1String("root")
                                         ? QStringList{QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}
                                         : QStringList{QStringLiteral("-id"), of, QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    if (!p.waitForFinished(int(qMax<qint64>(deadline.remainingTime(), 1000)))) {
        Stop(p, 1000);
        return {};
    }
    static const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-fA-F]+)"));
    return id.match(QString::fromLatin1(p.readAllStandardOutput())).captured(1);
}

// A window manager has taken the screen once the root window names its check window and that window
// names itself: the root's property alone could be left behind by one that has gone.
bool Manager_Running(QDeadlineTimer deadline)
{
    const QString check = Window_Named(QStringLiteral("root"), deadline);
    return !check.isEmpty() && Window_Named(check, deadline) == check;
}

}  // namespace

X_Session::~X_Session()
{
    Stop(m_wm, 2000);
    Stop(m_xvfb, 2000);
}

bool X_Session::Start(const Options& options)
{
    QStringList needed{QStringLiteral("Xvfb")};
    if (options.window_manager)
        needed << options.manager << QStringLiteral("xprop");
    needed << options.tools;
    for (const QString& tool : std::as_const(needed))
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return Fail(tool + QStringLiteral(" is missing (scripts/deps.sh installs it)"));

    End_With_Parent(m_xvfb);
    End_With_Parent(m_wm);
    m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd writes the number of a free display once the server takes connections, so suites
    // running at once never collide.
    const QString screen = QStringLiteral("%1x%2x24").arg(options.screen.width()).arg(options.screen.height());
    const QDeadlineTimer xvfb_deadline(Start_Limit_ms);
    m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_xvfb.waitForStarted(int(xvfb_deadline.remainingTime())))
        return Fail(QStringLiteral("Xvfb did not start: ") + m_xvfb.errorString());
    QByteArray number;
    while (!number.contains('\n') && m_xvfb.state() == QProcess::Running && !xvfb_deadline.hasExpired()) {
        m_xvfb.waitForReadyRead(int(qMin<qint64>(xvfb_deadline.remainingTime(), 200)));
        number += m_xvfb.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        if (m_xvfb.state() != QProcess::Running)
            return Fail(QStringLiteral("Xvfb ended before it gave a display") + Said(m_xvfb));
        return Fail(QStringLiteral("Xvfb gave no display within %1 s").arg(Start_Limit_ms / 1000));
    }
    qputenv("DISPLAY", ":" + number.trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (!options.window_manager)
        return true;
    m_wm.setProcessChannelMode(QProcess::MergedChannels);
    const QDeadlineTimer wm_deadline(Start_Limit_ms);
    const QString& manager = options.manager;
    m_wm.start(manager, {QStringLiteral("--sm-disable")});
    if (!m_wm.waitForStarted(int(wm_deadline.remainingTime())))
        return Fail(manager + QStringLiteral(" did not start: ") + m_wm.errorString());
    while (!wm_deadline.hasExpired()) {
        // The pause between two looks is a wait for its end: only a wait lets QProcess see that.
        if (m_wm.state() == QProcess::NotRunning || m_wm.waitForFinished(200))
            return Fail(manager + QStringLiteral(" ended before it took the screen") + Said(m_wm));
        if (Manager_Running(wm_deadline))
            return true;
    }
    return Fail(manager + QStringLiteral(" did not take the screen within %1 s").arg(Start_Limit_ms / 1000) + Said(m_wm));
}

void X_Session::Kill_Server()
{
    m_xvfb.kill();
    m_xvfb.waitForFinished(5000);
}

QByteArray X_Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(5000))
        return {};
    return p.readAllStandardOutput();
}

void X_Do(const QStringList& args) { X_Run(QStringLiteral("xdotool"), args); }

void X_Click_At(QPoint global)
{
    X_Do({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void X_Click(const QWidget* control) { X_Click_At(control->mapToGlobal(control->rect().center())); }

WId X_Focus()
{
    return WId(QString::fromLatin1(X_Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")})).trimmed().toULongLong());
}
