// The application timers and the restore of list sort columns.
#include "app/App.h"
#include "app/Menus.h"
#include "app/SortColumns.h"
#include "app/Timers.h"

#include <QtTest>

namespace {

// Stands in for the three clock text fields; the log of writes lets a test check both the order of
// the writes and that none happened.
struct Clock_Fields {
    QString hh, mm, ss;
    QStringList writes;  // field names in write order
};

// The lambdas keep a reference to f, so f must outlive each timer run that uses the hook. The
// tests hold f as a local, cancel the timer at their end, and cleanup() empties the hook.
void hookUp(Clock_Fields& f)
{
    Watch_Clock_Fields& h = Watch_Clock_Hook();
    // Reads back what Set_Seconds stored, so after a write the timer compares the clock with its
    // own last output.
    h.Seconds_Text = [&f] { return f.ss; };
    h.Set_Hours = [&f](const QString& s) { f.hh = s; f.writes << "HH"; };
    h.Set_Minutes = [&f](const QString& s) { f.mm = s; f.writes << "MM"; };
    h.Set_Seconds = [&f](const QString& s) { f.ss = s; f.writes << "SS"; };
}

} // namespace

class TestTimers : public QObject {
    Q_OBJECT
    QObject* m_owner = nullptr;
    // What the registered page functions return, indexed by window number. They read it when the
    // sort runs, so a test may set the page after registerAll().
    int m_page[2] = {0, 0};
    // One entry per press of a list header, as "list:column", in the order of the presses.
    QStringList m_presses;

    void registerAll()
    {
        Sort_Columns_Register_Page(0, m_owner, [this] { return m_page[0]; });
        Sort_Columns_Register_Page(1, m_owner, [this] { return m_page[1]; });
        const QList<QPair<Sort_List, QString>> lists{
            {Sort_List::Presets_Listbox_Presets, "sounds"},
            {Sort_List::Songs_Listbox_SongList, "songs"},
            {Sort_List::Setlist_Listbox_All_Songs, "all songs"},
            {Sort_List::Setlists_Listbox_Setlist, "setlists"},
            {Sort_List::Wah_Listbox_Presets, "wah"},
        };
        // The init capture copies name because C++17 does not let a lambda capture a structured
        // binding directly.
        for (const auto& [list, name] : lists)
            Sort_Columns_Register_List(list, m_owner, [this, name = name](int column) {
                m_presses << name + ":" + QString::number(column);
            });
    }

private slots:
    // Qt Test runs this before each test function and each data row, so flags, timer periods and
    // settings bytes start from a new App instance every time.
    void init()
    {
        App_Discard_Instance();
        App();
        Watch_Clock_Hook() = {};
        Sort_Columns_Clear();
        m_owner = new QObject(this);
        m_presses.clear();
        m_page[0] = m_page[1] = 0;
    }
    void cleanup()
    {
        // The hook's lambdas still refer to locals of the test that has just returned, so they are
        // dropped here and not left for the next init().
        Watch_Clock_Hook() = {};
        Sort_Columns_Clear();
        delete m_owner;
    }
    // cleanup() leaves the App instance of the last test alive, so it is discarded here.
    void cleanupTestCase() { App_Discard_Instance(); }

    void watchCopiesTheClockOncePerSecond()
    {
        Clock_Fields f;
        hookUp(f);
        App().Flag_use_Computer_Time = true;
        Watch_Timer& t = *App().Watch_Timer;

        f.ss = "06";
        // Calling the action with a fixed time needs neither the event loop nor the real clock.
        // The field shows 06 and the time says 7, so all three fields are written, padded to two
        // digits.
        t.Event_Action(QTime(9, 5, 7));
        QCOMPARE(f.hh + ":" + f.mm + ":" + f.ss, QStringLiteral("09:05:07"));
        QCOMPARE(f.writes, (QStringList{"HH", "MM", "SS"}));
        QCOMPARE(t.interval(), 1000);
        QVERIFY(t.isActive());

        // Same second still shown: nothing written, look again in 1 ms.
        f.writes.clear();
        t.Event_Action(QTime(9, 5, 7));
        QVERIFY(f.writes.isEmpty());
        QCOMPARE(t.interval(), 1);

        // The second changes: all three rewritten once.
        t.Event_Action(QTime(9, 5, 8));
        QCOMPARE(f.writes, (QStringList{"HH", "MM", "SS"}));
        QCOMPARE(f.ss, QStringLiteral("08"));
        t.Cancel();
        QVERIFY(!t.isActive());
    }

    // After a write the next run is due at the next change of the second, on a timer that does not
    // move it: a whole second after the write falls later each time and never gives the poll a turn.
    void watchWakesAtTheNextSecond_data()
    {
        QTest::addColumn<int>("msec");
        QTest::addColumn<int>("period");
        // The period is 1000 minus the milliseconds already gone: at 820 ms the next second is 180
        // ms away.
        QTest::newRow("on the second") << 0 << 1000;
        QTest::newRow("a millisecond late") << 1 << 999;
        QTest::newRow("late in the second") << 820 << 180;
        QTest::newRow("at its last millisecond") << 999 << 1;
    }
    void watchWakesAtTheNextSecond()
    {
        QFETCH(int, msec);
        Clock_Fields f;
        // Must differ from second 7, or the run would take the branch that writes nothing and
        // polls again after 1 ms.
        f.ss = "06";
        hookUp(f);
        App().Flag_use_Computer_Time = true;
        Watch_Timer& t = *App().Watch_Timer;
        t.Event_Action(QTime(9, 5, 7, msec));
        QCOMPARE(f.ss, QStringLiteral("07"));
        QTEST(t.interval(), "period");
        // Qt's coarse timers may be off by up to 5 percent, about 50 ms in a second, which would
        // shift the wake-up away from the change of the second.
        QCOMPARE(t.timerType(), Qt::PreciseTimer);
        t.Cancel();
    }

    void watchWritesNothing_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("hooked");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("period");
        // The period tells which branch ran: 1000 when the copy is off or has no fields, 1 when
        // the second shown equals the clock's. Here 12 and 30 differ, so only the flag holds back
        // the write.
        QTest::newRow("watch mode off") << false << true << "12" << 30 << 1000;
        QTest::newRow("fields not built yet") << true << false << "12" << 30 << 1000;
        // Text that is not a number counts as 0, which equals the second given here, so the field
        // is left as it is.
        QTest::newRow("empty field reads 0") << true << true << "" << 0 << 1;
        QTest::newRow("text field reads 0") << true << true << "ab" << 0 << 1;
    }
    void watchWritesNothing()
    {
        QFETCH(bool, flag);
        QFETCH(bool, hooked);
        QFETCH(QString, seconds);
        QFETCH(int, second);
        Clock_Fields f;
        f.ss = seconds;
        if (hooked)
            hookUp(f);
        App().Flag_use_Computer_Time = flag;
        App().Watch_Timer->Event_Action(QTime(10, 0, second));
        QVERIFY(f.writes.isEmpty());
        QTEST(App().Watch_Timer->interval(), "period");
        App().Watch_Timer->Cancel();
    }

    void watchSetAlwaysGivesOneSecond()
    {
        // The argument of Set() has no influence on the period: 0 and 5 both give 1000.
        Watch_Timer& t = *App().Watch_Timer;
        t.Set(0);
        QCOMPARE(t.interval(), 1000);
        t.Set(5);
        QCOMPARE(t.interval(), 1000);
        QVERIFY(t.isActive());
        t.Cancel();
    }

    void watchRunsFromTheEventLoopOnceSet()
    {
        Clock_Fields f;
        f.ss = "xx";
        hookUp(f);
        App().Flag_use_Computer_Time = true;
        App().Watch_Timer->Set(0);
        // The first run comes a second after Set(). "xx" reads as 0, so a run during second 0
        // writes nothing and the 1 ms poll catches second 1, still within the limit.
        QTRY_VERIFY_WITH_TIMEOUT(f.writes.size() >= 3, 3000);
        QCOMPARE(f.ss.size(), 2);
        App().Watch_Timer->Cancel();
    }

    void pageChangeSortsOnceAfterOneMillisecond()
    {
        registerAll();
        App().m_i_last_selected_window = 1;
        m_page[1] = 1;
        App().TabPanel_Changed_Timer->Set(1);
        QCOMPARE(App().TabPanel_Changed_Timer->interval(), 1);
        QVERIFY(m_presses.isEmpty());  // not before the event loop runs again
        QTRY_COMPARE_WITH_TIMEOUT(m_presses.size(), 1, 2000);
        // Leaves time for many more 1 ms periods, so a timer that kept repeating would show up as
        // extra presses.
        QTest::qWait(20);
        QCOMPARE(m_presses, QStringList{"sounds:0"});
    }

    void sortColumns_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QStringList>("presses");
        QTest::newRow("starting") << 255 << 1 << 0xFF << QStringList{};
        QTest::newRow("advanced, other page") << 0 << 2 << 0xFF << QStringList{};
        // A set bit of byte 61 presses column 1, a clear one column 0. Bit 0 serves the sounds,
        // bit 1 both song lists, bit 2 the setlists and bit 7 the wah list, so 0x02 on page 3
        // gives "all songs:1" and "setlists:0".
        QTest::newRow("advanced, pedal page by name") << 0 << 6 << 0x80 << QStringList{"wah:1"};
        QTest::newRow("advanced, pedal page by number") << 0 << 6 << 0x7F << QStringList{"wah:0"};
        QTest::newRow("rig page") << 1 << 0 << 0xFF << QStringList{};
        QTest::newRow("sounds by name") << 1 << 1 << 0x01 << QStringList{"sounds:1"};
        QTest::newRow("songs by name") << 1 << 2 << 0x02 << QStringList{"songs:1"};
        QTest::newRow("setlists both by name") << 1 << 3 << 0x06 << QStringList{"all songs:1", "setlists:1"};
        QTest::newRow("setlists mixed") << 1 << 3 << 0x02 << QStringList{"all songs:1", "setlists:0"};
        QTest::newRow("bits 3-6 have no effect") << 1 << 3 << 0x78 << QStringList{"all songs:0", "setlists:0"};
        QTest::newRow("unknown page") << 1 << 4 << 0xFF << QStringList{};
    }
    void sortColumns()
    {
        QFETCH(int, window);
        QFETCH(int, page);
        QFETCH(int, bits);
        registerAll();
        // Both windows report the same page, so the window number alone decides which set of lists
        // applies.
        m_page[0] = m_page[1] = page;
        App().m_i_last_selected_window = window;
        App().Basic_Settings_Array[61] = byte(bits);
        App().Set_Sort_Coulmns();
        QTEST(m_presses, "presses");
    }

    // A restore is no edit: whatever the lists' header handling does to the Save and Update marks
    // (the song and setlist lists mark Save), both windows' marks stay as the restore found them.
    void sortRestoreLeavesTheMarks()
    {
        MenuBar_Main();
        MenuBar_Easy_Setup();
        registerAll();
        const QStringList items{"FileSave", "FileUpdateZubrak"};
        for (Sort_List list : {Sort_List::Songs_Listbox_SongList, Sort_List::Setlist_Listbox_All_Songs,
                               Sort_List::Setlists_Listbox_Setlist, Sort_List::Wah_Listbox_Presets})
            Sort_Columns_Register_List(list, m_owner, [this, items](int column) {
                // Flipping a mark, unlike setting it, changes it whatever state it was in.
                m_presses << QString::number(column);
                for (qint64 w : {0, 1})
                    for (const QString& item : items)
                        App().Set_Item_Flag(w, item, !App().Item_Flag(w, item));
            });
        for (const auto& [window, page] : {std::pair{1, 2}, std::pair{1, 3}, std::pair{0, 6}})
            for (bool on : {false, true}) {
                // Window 0's FileSave gets the opposite of the other three marks, so a restore
                // that set or cleared all of them alike would be noticed.
                for (qint64 w : {0, 1})
                    for (const QString& item : items)
                        App().Set_Item_Flag(w, item, on != (w == 0 && item == items[0]));
                m_presses.clear();
                m_page[0] = m_page[1] = page;
                App().m_i_last_selected_window = window;
                App().Set_Sort_Coulmns();
                // Without a press the marks would trivially stay the same and the check below
                // would prove nothing.
                QVERIFY(!m_presses.isEmpty());
                for (qint64 w : {0, 1})
                    for (const QString& item : items)
                        QVERIFY2(App().Item_Flag(w, item) == (on != (w == 0 && item == items[0])),
                                 qPrintable(QStringLiteral("window %1 page %2: %3 of window %4").arg(window).arg(page).arg(item).arg(w)));
            }
    }

    void sortColumnsSkipListsThatAreGone()
    {
        registerAll();
        App().m_i_last_selected_window = 1;
        m_page[1] = 3;
        // A list owned by a window that has been destroyed is not pressed.
        auto* gone = new QObject;
        // Registering a list again replaces its earlier entry, so once this owner is deleted the
        // list has no handler left and page 3 presses only the setlists.
        Sort_Columns_Register_List(Sort_List::Setlist_Listbox_All_Songs, gone, [this](int) { m_presses << "stale"; });
        delete gone;
        App().Set_Sort_Coulmns();
        QCOMPARE(m_presses, QStringList{"setlists:0"});

        // With no window registered at all nothing happens.
        Sort_Columns_Clear();
        m_presses.clear();
        App().Set_Sort_Coulmns();
        QVERIFY(m_presses.isEmpty());
    }
};

// The moc output has to be included after this because the Q_OBJECT class is defined in a source
// file, not a header.
QTEST_MAIN(TestTimers)
#include "tst_timers.moc"
