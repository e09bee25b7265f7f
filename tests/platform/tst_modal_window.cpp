#include <QTest>
#include <QTimer>

#include "platform/ModalWindow.h"

using namespace Platform;

namespace {
// Closes the window after a while so a broken wait fails the test instead of hanging it.
struct Safety_Close {
    explicit Safety_Close(Modal_Window* w)
    {
        QObject::connect(&timer, &QTimer::timeout, w, [this, w] {
            fired = true;
            w->Close_Window();
        });
        timer.setSingleShot(true);
        timer.start(3000);
    }
    QTimer timer;
    bool fired = false;
};

class Closing_On_Show : public Modal_Window {
protected:
    void showEvent(QShowEvent* e) override
    {
        Modal_Window::showEvent(e);
        Close_Window();
    }
};
}  // namespace

class Tst_Modal_Window : public QObject {
    Q_OBJECT
private slots:
    void wait_runs_events_until_code_closes()
    {
        Modal_Window w;
        Safety_Close safety(&w);
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, &w, [&] {
            QVERIFY(w.Is_Showing_Modal());
            if (++ticks == 5)
                w.Close_Window();
        });
        ticker.start(2);
        int closed = 0;
        connect(&w, &Modal_Window::Closed, [&] { ++closed; });
        w.Show_Modal();
        QVERIFY(!safety.fired);
        QCOMPARE(ticks, 5);
        QCOMPARE(closed, 1);
        QVERIFY(!w.isVisible());
        QVERIFY(!w.Is_Showing_Modal());
    }

    void close_before_wait()
    {
        // Armed: the operation ended before the wait began, so the wait returns at once, once.
        Modal_Window w;
        Safety_Close safety(&w);
        w.Arm();
        w.Close_Window();
        QVERIFY(w.Close_Pending());
        w.Show_Modal();
        QVERIFY(!safety.fired);
        QVERIFY(!w.Close_Pending());

        // A stray close outside an armed use does not cut the next wait short.
        w.Close_Window();
        QVERIFY(!w.Close_Pending());
        bool closed_by_timer = false;
        QTimer::singleShot(20, &w, [&] { closed_by_timer = true; w.Close_Window(); });
        w.Show_Modal();
        QVERIFY(closed_by_timer);
        QVERIFY(!safety.fired);
    }

    void close_while_showing_does_not_hang()
    {
        Closing_On_Show w;
        Safety_Close safety(&w);
        w.Show_Modal();
        QVERIFY(!safety.fired);
    }

    void nested_waits_and_hide()
    {
        Modal_Window outer, inner;
        Safety_Close s1(&outer), s2(&inner);
        QTimer::singleShot(5, &outer, [&] {
            QTimer::singleShot(5, &inner, [&] {
                // Close the outer first: it may only return after the inner one has.
                outer.Close_Window();
                inner.hide();
            });
            inner.Show_Modal();
        });
        outer.Show_Modal();
        QVERIFY(!s1.fired && !s2.fired);
    }

    void escape_closes_only_when_allowed()
    {
        Modal_Window w;
        Safety_Close safety(&w);
        bool still_up_after_escape = false;
        QTimer::singleShot(10, &w, [&] {
            QTest::keyClick(&w, Qt::Key_Escape);
            still_up_after_escape = w.Is_Showing_Modal();
            w.Set_User_Can_Close(true);
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        w.Show_Modal();
        QVERIFY(still_up_after_escape);
        QVERIFY(!safety.fired);
    }
};

QTEST_MAIN(Tst_Modal_Window)
#include "tst_modal_window.moc"
