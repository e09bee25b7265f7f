#include "X_Session.h"

#include "Child_Process.h"

#include <QStandardPaths>
#include <QThread>

#include <cstdio>

namespace {

bool Fail(const QString& text)
{
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(text));
    return false;
}

bool Manager_Running()
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    return p.waitForFinished(5000) && p.readAllStandardOutput().contains("window id");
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
        needed << QStringLiteral("openbox") << QStringLiteral("xprop");
    needed << options.tools;
    for (const QString& tool : std::as_const(needed))
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return Fail(tool + QStringLiteral(" is missing (scripts/deps.sh installs it)"));

    End_With_Parent(m_xvfb);
    End_With_Parent(m_wm);
    m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd writes the number of a free display, so suites running at once never collide.
    const QString screen = QStringLiteral("%1x%2x24").arg(options.screen.width()).arg(options.screen.height());
    m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    for (int i = 0; i < 100 && !number.contains('\n'); ++i) {
        m_xvfb.waitForReadyRead(100);
        number += m_xvfb.readAllStandardOutput();
    }
    number = number.trimmed();
    if (number.isEmpty())
        return Fail(QStringLiteral("Xvfb did not start"));
    qputenv("DISPLAY", ":" + number);
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (!options.window_manager)
        return true;
    m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    for (int i = 0; i < 100; ++i) {
        if (Manager_Running())
            return true;
        QThread::msleep(50);
    }
    return Fail(QStringLiteral("openbox did not start"));
}
