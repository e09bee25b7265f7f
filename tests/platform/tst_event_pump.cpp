/*
 * Checks that waiting in the pump still runs timers, that the wait cursor does not stack, and that
 * the resources folder follows an environment variable when one is set. The tests share no
 * members, only the process-wide override cursor and environment, which they clear at their end.
 */
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "platform/EventPump.h"
#include "platform/Paths.h"

using namespace Platform;

class Tst_Event_Pump : public QObject {
    Q_OBJECT
private slots:
    void pump_events_runs_timers_and_waits()
    {
        bool fired = false;
        QTimer::singleShot(5, [&] { fired = true; });
        QElapsedTimer clock;
        clock.start();
        Pump_Events(40);
        QVERIFY(fired);
        QVERIFY(clock.elapsed() >= 40);  // really waits the whole time, not just until idle
    }

    void pump_until_stops_on_done_or_deadline()
    {
        int count = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++count; });
        ticker.start(2);
        // Three 2 ms ticks end this long before 2000 ms, which is only the ceiling.
        QVERIFY(Pump_Until([&] { return count >= 3; }, 2000));

        QElapsedTimer clock;
        clock.start();
        QVERIFY(!Pump_Until([] { return false; }, 30));
        QVERIFY(clock.elapsed() >= 30);
        QVERIFY(clock.elapsed() < 1500);

        // Already true: returns at once without pumping.
        QVERIFY(Pump_Until([] { return true; }, 0));
    }

    void wait_cursor_is_idempotent()
    {
        Set_Wait_Cursor(true);
        // Qt stacks override cursors: had this call pushed a second one, the single reset below
        // would leave one showing.
        Set_Wait_Cursor(true);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        Set_Wait_Cursor(false);
        QVERIFY(!QGuiApplication::overrideCursor());
        Set_Wait_Cursor(false);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void paths()
    {
        QCOMPARE(Executable_Folder(), QCoreApplication::applicationDirPath());
        // An inherited value would otherwise decide the default checked next.
        qunsetenv("KELMIRAN_RESOURCES");
        QCOMPARE(Resources_Folder(), QCoreApplication::applicationDirPath() + "/Resources");
        qputenv("KELMIRAN_RESOURCES", "/opt/res/");
        // The trailing slash is dropped.
        QCOMPARE(Resources_Folder(), QString("/opt/res"));
        qunsetenv("KELMIRAN_RESOURCES");
    }
};

QTEST_MAIN(Tst_Event_Pump)
#include "tst_event_pump.moc"
