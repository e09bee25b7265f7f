/*
 * Opens the name entry, progress, wheel and wait windows and checks what they return, when they
 * close and what they leave behind. A modal show blocks the test, so whatever should happen during
 * it is arranged first: a queued driver works the name entry from inside ShowModal(), and timers
 * move or close the status windows. A Watchdog guards most of these shows, and its flag tells a
 * proper close from a forced one. Queued drivers and the beep count are shared between tests, so
 * init() resets them before each one.
 */
#include "common_windows/Status_Windows.h"
#include "common_windows/Window_StringInputDialog.h"
#include "platform/Dialogs.h"

#include "Transfer_Messages.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Ends a modal show that a fault would leave waiting, so a broken window fails the test, not hangs it.
struct Watchdog {
    // Create it just before ShowModal(): the time runs from here, and the timeout is delivered by
    // the event loop of the modal show. It must stay in scope until the show returns, as its
    // destruction stops the timer.
    explicit Watchdog(Dialog_Window* w, int ms = 5000)
    {
        // Turns null if the window is destroyed first, so a late timeout does not call Close() on
        // a dead object.
        QPointer<Dialog_Window> p(w);
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this, p] {
            fired = true;
            if (p)
                p->Close();
        });
        timer.start(ms);
    }
    QTimer timer;
    // Needs checking after the show, because a dialog closed by the watchdog can otherwise look
    // like one that was cancelled.
    bool fired = false;
};
// Types text key by key, as a keyboard with those characters would.
void Type(QWidget* w, const QString& text)
{
    // Key codes for Latin letters equal their capitals, so 'm' is sent as Qt::Key_M with the text
    // "m". The field inserts the text, which already has the right case, so no Shift is sent.
    // Click means a press and a release.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}
}  // namespace

class TestCommonWindows : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and before each data row, so expected beep counts start at zero and a
    // driver left over from a failed test cannot answer the next dialog.
    void init()
    {
        Platform::Seam::Enable(true);
        Platform::Seam::Clear();
        Dialog_Window::Clear_Drivers();
    }

    // --- Name entry ---

    void nameEntryOutcomes_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<bool>("ascii_only");
        QTest::addColumn<QString>("typed");   // typed after the window opened; "\x1b" presses Escape
        QTest::addColumn<bool>("press_ok");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("input_text");
        QTest::addColumn<int>("beeps");

        QTest::newRow("new, ok") << "" << false << "Amp" << true << true << "Amp" << 0;
        QTest::newRow("rename, ok keeps blanks") << "Old" << false << " Lead  " << true << true << " Lead  " << 0;
        QTest::newRow("rename, cancel keeps name") << "Old" << false << "New" << false << false << "Old" << 0;
        QTest::newRow("new, cancel stays empty") << "" << false << "New" << false << false << "" << 0;
        // Twenty letters are typed and the first sixteen stay. The surplus is dropped by the
        // length limit without a beep, unlike a refused character.
        QTest::newRow("limit 16 on typing") << "" << false << "ABCDEFGHIJKLMNOPQRST" << true << true
                                            << "ABCDEFGHIJKLMNOP" << 0;
        QTest::newRow("accented allowed by default") << "" << false << "Caf\u00e9" << true << true << "Caf\u00e9" << 0;
        // U+00E9 is code 233, above 127, so it is refused with one beep and the three letters
        // before it stay. The next row shows that 127 itself is still allowed.
        QTest::newRow("7-bit refuses accented") << "" << true << "Caf\u00e9" << true << true << "Caf" << 1;
        QTest::newRow("7-bit accepts code 127") << "" << true << "A\x7f" << true << true << "A\x7f" << 0;
        QTest::newRow("escape is cancel") << "Old" << false << "\x1b" << false << false << "Old" << 0;
    }
    void nameEntryOutcomes()
    {
        QFETCH(QString, preset);
        QFETCH(bool, ascii_only);
        QFETCH(QString, typed);
        QFETCH(bool, press_ok);

        Window_StringInputDialog d;
        d.input_text = preset;
        d.Limit_to_ASC_7bit = ascii_only;
        // Runs while ShowModal() is waiting, so capturing locals by reference is fine. A failing
        // QCOMPARE in here returns from the lambda only, leaving the dialog unanswered.
        Dialog_Window::Queue_Driver([&](Dialog_Window*) {
            QLineEdit* field = d.Str_Input_Name();
            QCOMPARE(field->text(), preset.left(16));
            // The old name opens fully selected, so that the first key typed replaces it.
            QCOMPARE(field->selectedText(), preset.left(16));
            // This row stands for a key press, not for text, so it leaves before the field is
            // cleared.
            if (typed == QStringLiteral("\x1b")) {
                QTest::keyClick(&d, Qt::Key_Escape);
                return;
            }
            field->clear();
            for (QChar c : typed)  // one change per character, as typing gives
                field->insert(QString(c));
            if (press_ok)
                d.Str_Input_BtnOk()->click();
            else
                d.Str_Input_BtnCancel()->click();
        });
        Watchdog dog(&d);
        d.ShowModal();
        QVERIFY(!dog.fired);
        QVERIFY(!d.Is_Open());
        // QTEST compares with the data column of that name in the current row, so these three
        // columns are not fetched above.
        QTEST(d.result, "result");
        QTEST(d.input_text, "input_text");
        QTEST(Platform::Seam::Beep_Count(), "beeps");
    }

    void nameEntryRefusedPasteUndoesWholeChange()
    {
        Window_StringInputDialog d;
        d.Limit_to_ASC_7bit = true;
        d.input_text = QStringLiteral("Clean");
        d.Show();
        // The text is the same, but setText() also drops the selection and puts the cursor at the
        // end. Without that the insert could replace "Clean" instead of adding to it.
        d.Str_Input_Name()->setText(QStringLiteral("Clean"));
        d.Str_Input_Name()->insert(QStringLiteral("x\u00fcy"));  // a paste with one bad character
        QCOMPARE(d.Str_Input_Name()->text(), QStringLiteral("Clean"));
        // The last accepted text must not take on any part of the refused paste, neither the x nor
        // the y.
        QCOMPARE(d.Last_Text, QStringLiteral("Clean"));
        // One refused change gives one beep, however many characters it carried.
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        d.Close();
    }

    // Return activates the focused button (the field's Return is OK); Escape is Cancel.
    void nameEntryKeys_data()
    {
        // Holds an object name, which findChild() uses below to pick the widget that gets the key.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("result");
        QTest::newRow("Return in the field") << "Str_Input_Name" << int(Qt::Key_Return) << true;
        QTest::newRow("Return on OK") << "Str_Input_BtnOk" << int(Qt::Key_Return) << true;
        QTest::newRow("Return on Cancel") << "Str_Input_BtnCancel" << int(Qt::Key_Return) << false;
        QTest::newRow("Enter on Cancel") << "Str_Input_BtnCancel" << int(Qt::Key_Enter) << false;
        QTest::newRow("Escape in the field") << "Str_Input_Name" << int(Qt::Key_Escape) << false;
        QTest::newRow("Escape on OK") << "Str_Input_BtnOk" << int(Qt::Key_Escape) << false;
    }
    void nameEntryKeys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, result);
        Window_StringInputDialog d;
        d.input_text = QStringLiteral("Old");
        Dialog_Window::Queue_Driver([&](Dialog_Window*) {
            // Changes the text before the key is sent, so that OK and Cancel leave different names
            // behind.
            d.Str_Input_Name()->setText(QStringLiteral("Amp"));
            auto* target = d.findChild<QWidget*>(focus);
            // Return acts on the button that has the focus, so the focus must be moved before the
            // key is sent.
            target->setFocus();
            QTest::keyClick(target, Qt::Key(key));
        });
        Watchdog dog(&d);
        d.ShowModal();
        QVERIFY(!dog.fired);
        QCOMPARE(d.result, result);
        // Cancel throws away the typed "Amp" and leaves input_text as it was before the show.
        QCOMPARE(d.input_text, result ? QStringLiteral("Amp") : QStringLiteral("Old"));
    }

    // What the file cannot hold is refused as it is typed or pasted: a beep, the text unchanged.
    void nameEntryRefusesCharactersOutsideMacRoman()
    {
        Window_StringInputDialog d;
        d.input_text = QString();
        d.Show();
        QLineEdit* field = d.Str_Input_Name();
        field->setFocus();
        // Four keys are sent and the third is refused, so "Am" stays, one beep sounds and the p
        // that follows is still taken.
        Type(field, QStringLiteral("Am\u0416p"));  // a Cyrillic letter in the middle
        QCOMPARE(field->text(), QStringLiteral("Amp"));
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        Type(field, QStringLiteral("\u00e9\u03c0"));  // both have a Mac Roman form
        QCOMPARE(field->text(), QStringLiteral("Amp\u00e9\u03c0"));
        // U+4E2D has no Mac Roman form, so the insertion is undone as a whole, including the x and
        // k that would be accepted alone.
        field->insert(QStringLiteral("x\u20ack\u4e2d"));  // a paste with one bad character
        QCOMPARE(field->text(), QStringLiteral("Amp\u00e9\u03c0"));
        d.Close();
    }

    // An empty name is not accepted: OK beeps and the dialog goes on waiting. The driver then has
    // to cancel, or the modal show would not end.
    void nameEntryEmptyOkStaysOpen()
    {
        Window_StringInputDialog d;
        d.input_text = QStringLiteral("Old");
        // Noted inside the driver and verified after the show, so that a wrong value does not stop
        // the driver before it cancels.
        bool open_after_empty_ok = false;
        Dialog_Window::Queue_Driver([&](Dialog_Window*) {
            d.Str_Input_Name()->clear();
            QTest::keyClick(d.Str_Input_Name(), Qt::Key_Return);  // Return is the OK button
            open_after_empty_ok = d.Is_Open();
            d.Str_Input_BtnCancel()->click();
        });
        Watchdog dog(&d);
        d.ShowModal();
        QVERIFY(open_after_empty_ok);
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(d.result, false);
        QCOMPARE(d.input_text, QStringLiteral("Old"));
    }

    void nameEntryFrameAndControls()
    {
        Window_StringInputDialog d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Name"));
        QCOMPARE(d.size(), QSize(198, 111));
        // Without a close button in the title bar, the dialog is left through its buttons or their
        // keys.
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(d.Str_Input_Text1()->text(), QStringLiteral("Name"));
        QCOMPARE(d.Str_Input_Name()->geometry(), QRect(20, 39, 158, 24));
        QCOMPARE(d.Str_Input_BtnOk()->text(), QStringLiteral("OK"));
        QVERIFY(d.Str_Input_BtnOk()->isDefault());
        // The right edges line up: 118 + 60 and 20 + 158 both give 178, which leaves a margin of
        // 20 in a window 198 wide.
        QCOMPARE(d.Str_Input_BtnCancel()->geometry(), QRect(118, 74, 60, 20));
        QVERIFY(d.FileMenu() && d.FileMenu()->actions().isEmpty());
    }

    // No driver is queued here. With the seam on, such a show ends by itself as a cancel, so a
    // test that forgets its driver does not hang.
    void unansweredNameEntryCancelsUnderTheSeam()
    {
        Window_StringInputDialog d;
        d.input_text = QStringLiteral("Keep");
        Watchdog dog(&d);
        d.ShowModal();
        QVERIFY(!dog.fired);
        QCOMPARE(d.result, false);
        QCOMPARE(d.input_text, QStringLiteral("Keep"));
    }

    // --- Progress and wheel windows ---

    void progressClosedFromTimerWhileModal()
    {
        // Shared_If_Open() only looks, while Window_ProgressDialog() opens the window if there is
        // none. The difference matters throughout this test.
        QVERIFY(!Window_ProgressDialog::Shared_If_Open());
        auto* w = Window_ProgressDialog();
        QVERIFY(w->isVisible());  // opens on first reference
        QCOMPARE(w->windowTitle(), QStringLiteral("Progress Bar"));
        QCOMPARE(w->size(), QSize(414, 64));
        // Changes the label so that the later check on the fresh window can tell whether it was
        // reset.
        w->Label()->setText(QStringLiteral("Read data from PNR | JWF | Zubrak ..."));
        int ticks = 0;
        QTimer feeder;
        // Fires from the event loop of the modal show. It sets the bar to 10, 20 and 30, and the
        // third tick closes the window. Asking Shared_If_Open() first keeps a late tick from
        // opening a new window by accident.
        connect(&feeder, &QTimer::timeout, [&] {
            // what a line handler does: move the bar, then the completion closes the window
            ++ticks;
            if (auto* p = Window_ProgressDialog::Shared_If_Open())
                p->ProgressBar()->Set_Value(ticks * 10);
            if (ticks == 3 && Window_ProgressDialog::Shared_If_Open())
                Window_ProgressDialog()->Close();
        });
        feeder.start(20);
        Watchdog dog(w);
        w->ShowModal();
        // Stopped before the next window opens, so that no further tick can move the fresh bar.
        feeder.stop();
        QVERIFY(!dog.fired);
        // Exactly three shows that the modal show returned on the close, without waiting for
        // another tick.
        QCOMPARE(ticks, 3);
        QVERIFY(!Window_ProgressDialog::Shared_If_Open());

        // The next use starts again from the design contents.
        auto* fresh = Window_ProgressDialog();
        QCOMPARE(fresh->Label()->text(), QString());
        QCOMPARE(fresh->ProgressBar()->Maximum(), 65);
        QCOMPARE(fresh->ProgressBar()->Value(), 0);
        Window_ProgressDialog::Close_Shared();
        QVERIFY(!Window_ProgressDialog::Shared_If_Open());
    }

    void closedBeforeModalShowDoesNotWait()
    {
        // The word class is needed because a function of the same name hides the type.
        QPointer<class Window_ProgressDialog> w = Window_ProgressDialog();
        w->Close();
        QElapsedTimer t;
        t.start();
        // Neither waits nor opens the window again, so a job that finishes early cannot leave its
        // caller stuck. The limit of one second is generous; an immediate return is what counts.
        w->ShowModal();  // the answer came before the wait began
        QVERIFY(t.elapsed() < 1000);
        // Closing again, or closing the shared windows when none is open, is harmless.
        w->Close();
        Window_ProgressDialog::Close_Shared();
        Window_ProgressWheel::Close_Shared();
        QVERIFY(!Window_ProgressDialog::Shared_If_Open());
        QVERIFY(!Window_ProgressWheel::Shared_If_Open());
    }

    // Status windows belong to the job that runs behind them, so only the program's own Close() or
    // Close_Shared() ends them.
    void noKeyClosesStatusWindows()
    {
        auto* w = Window_ProgressWheel();
        QCOMPARE(w->size(), QSize(32, 32));
        QTest::keyClick(w, Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_Return);
        // Qt's close() in lower case is the request a window manager makes; Close() with a capital
        // is the program's own call and does close.
        w->close();  // a close request from the window system
        QVERIFY(Window_ProgressWheel::Shared_If_Open() == w);
        Window_ProgressWheel::Close_Shared();
    }

    void privateWheelWaitsAgainAfterReopen()
    {
        auto wheel = Window_ProgressWheel::New();
        // The second pass is the point: Show() must forget that the window was closed before.
        // Otherwise ShowModal() would return at once, as in closedBeforeModalShowDoesNotWait(),
        // and the elapsed time would fall short.
        for (int attempt = 0; attempt < 2; ++attempt) {
            wheel->Show();  // each handshake try reopens the same window
            // Uses the wheel as context object, so the timer's call is dropped if the wheel is
            // destroyed first.
            QTimer::singleShot(30, wheel.get(), [&] { wheel->Close(); });
            Watchdog dog(wheel.get());
            QElapsedTimer t;
            t.start();
            wheel->ShowModal();
            QVERIFY(!dog.fired);
            // The close is due after 30 ms; 5 ms are left for timer tolerance.
            QVERIFY(t.elapsed() >= 25);
        }
        QVERIFY(!Window_ProgressWheel::Shared_If_Open());  // a private wheel is not the shared one
    }

    // Tests tell a message shown over a status window by the window's mark: a renamed busy wheel,
    // progress or wait window still counts, a plain window that carries one's title does not.
    void messagesOverStatusWindowsAreToldByTheMark()
    {
        // The counter-example: it has the title of a progress window but not the mark, so its
        // message must be missing from the list at the end.
        QWidget plain;
        plain.setWindowTitle(QStringLiteral("Progress Bar"));
        plain.show();
        Platform::MsgBox(QStringLiteral("over a plain window"));
        plain.hide();

        Window_Wait wait(10, QStringLiteral("Updating"));
        const auto wheel = Window_ProgressWheel::New();
        const QList<std::pair<QString, Dialog_Window*>> windows{
            {QStringLiteral("wheel"), wheel.get()}, {QStringLiteral("progress"), Window_ProgressDialog()},
            {QStringLiteral("wait"), &wait}};
        // All three are open once created. Closing them first means that each message below
        // appears over one status window only.
        for (const auto& [kind, window] : windows)
            window->Close();
        QStringList expected;
        for (const auto& [kind, window] : windows) {
            window->Show();
            // Renamed after it is shown, so the original title cannot be what identifies it.
            window->setWindowTitle(QStringLiteral("Working"));
            QVERIFY(window->isVisible());
            Platform::MsgBox(QStringLiteral("over the ") + kind);
            expected << QStringLiteral("over the ") + kind;
            window->Close();
        }
        // Compares the whole list in order, which also proves that "over a plain window" was not
        // counted.
        QCOMPARE(Told_Over_A_Transfer_Window(), expected);
    }

    void progressBarOddValues()
    {
        Status_Bar bar;
        // A maximum of zero or below is checked only by getting through these calls without
        // trouble.
        bar.Set_Maximum(0);
        bar.Set_Value(5);
        bar.Set_Maximum(-3);
        // 2^40 and 2^41 do not fit the int that a QProgressBar holds. The value must still end up
        // at the maximum rather than wrap to some other number.
        bar.Set_Maximum(qint64(1) << 40);
        bar.Set_Value(qint64(1) << 41);
        QCOMPARE(bar.value(), bar.maximum());
        bar.Set_Maximum(10);
        // A value past the maximum is cut to it, so 11 of 10 shows as 10. A plain QProgressBar
        // would ignore the call.
        bar.Set_Value(11);
        QCOMPARE(bar.value(), 10);
    }

    // --- Wait window ---

    void waitClosesItselfAfterItsSeconds_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("min_ms");
        // One second is five ticks of 200 ms, about 1000 ms in all. The zero and negative rows
        // have totals of 0 and -20 ticks, already reached at the first tick, so they close after
        // about 200 ms.
        QTest::newRow("1 s") << qint64(1) << 5 << 950;
        QTest::newRow("0 s: first tick") << qint64(0) << 1 << 190;
        QTest::newRow("negative: first tick") << qint64(-4) << 1 << 190;
    }
    void waitClosesItselfAfterItsSeconds()
    {
        QFETCH(qint64, seconds);
        QFETCH(int, ticks);
        QFETCH(int, min_ms);
        class Window_Wait w(seconds, QStringLiteral("Updating Display"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowTitle(), QStringLiteral("Wait"));
        QCOMPARE(w.Label1()->text(), QStringLiteral("Updating Display"));
        // The total is kept in ticks, not in seconds, and a negative input is stored as it comes.
        QCOMPARE(w.m_timeTotal, seconds * 5);
        // The timer exists from construction until the close, and is null again afterwards.
        QVERIFY(w.WindowTimer);
        Watchdog dog(&w);
        QElapsedTimer t;
        // Starts a little after the window's own timer, which is one reason why the minimum times
        // lie below the nominal ones.
        t.start();
        w.ShowModal();
        const qint64 ms = t.elapsed();
        QVERIFY(!dog.fired);
        QVERIFY2(ms >= min_ms, qPrintable(QString::number(ms)));
        QCOMPARE(w.m_timeElapsed, qint64(ticks));
        QVERIFY(!w.WindowTimer);
        // Without a positive number of seconds the bar has no real range, so fullness is checked
        // only for the first row.
        if (seconds > 0)
            QCOMPARE(w.ProgressBar1()->value(), w.ProgressBar1()->maximum());  // full as it closes
    }

    void waitLabelStaysOnOneLine()
    {
        // Eighty wide letters need far more than the 298 pixels of the label, so wrapping would
        // show here if it were on.
        class Window_Wait w(1, QString(80, QLatin1Char('W')));
        QVERIFY(!w.Label1()->wordWrap());
        QCOMPARE(w.Label1()->geometry(), QRect(20, 14, 298, 20));
        // One second gives a maximum of 5, one step for each tick.
        QCOMPARE(w.ProgressBar1()->Maximum(), 5);
        w.Close();
    }
};

QTEST_MAIN(TestCommonWindows)
#include "tst_common_windows.moc"
