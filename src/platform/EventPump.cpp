#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

namespace Platform {

void Pump_Events(int milliseconds)
{
    if (!QCoreApplication::instance()) {
        if (milliseconds > 0)
            QThread::msleep(static_cast<unsigned long>(milliseconds));
        return;
    }
    if (milliseconds <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    // processEvents(flags, ms) returns as soon as the queue is idle; a timed loop really waits.
    // A coarse timer may fire up to 5% early; callers rely on waiting at least the time asked.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool Pump_Until(const std::function<bool()>& done, int max_milliseconds)
{
    if (done())
        return true;
    if (!QCoreApplication::instance()) {
        QDeadlineTimer deadline(max_milliseconds);
        while (!done() && !deadline.hasExpired())
            QThread::msleep(1);
        return done();
    }
    if (max_milliseconds <= 0) {
        QCoreApplication::processEvents();
        return done();
    }

    QEventLoop loop;
    bool finished = false;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            finished = true;
            loop.quit();
        }
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start();
    deadline.start(max_milliseconds);
    loop.exec();
    return finished || done();
}

void Set_Wait_Cursor(bool wait)
{
    // Kept idempotent: callers switch the pointer on and off without pairing the calls.
    static bool waiting = false;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || wait == waiting)
        return;
    waiting = wait;
    if (wait)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace Platform
