// Servers a suite starts for itself (an X server, a print server) end with it.
#pragma once

#include <QProcess>

#include <csignal>

#include <sys/prctl.h>

// The child gets SIGTERM when the suite's process ends, however it ends (a failed check, a sanitizer
// report), destructors or not. Call before starting it.
inline void End_With_Parent(QProcess& p)
{
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Ends a running child: asked first, killed when it does not go.
inline void Stop(QProcess& p, int grace_ms)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(grace_ms))
        p.kill();
    p.waitForFinished(1000);
}
