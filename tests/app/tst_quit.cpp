/*
 * Runs the Quit command and the closing of the window with prepared answers in place of dialogs,
 * and checks which questions come, whether the program ends and which marks survive. A test sets
 * the Update and Save marks of windows 0 (Advanced) and 1 (Easy Setup) and the connection, queues
 * its answers and only then starts the Quit, which takes them in the order of its questions:
 * unsent settings, unsaved file, changed wah bank. The fixture counts exits instead of ending the
 * process, so the state can be examined afterwards.
 */
#include "tst_core_fixture.h"

#include "../support/Quit_Questions.h"

#include "link/ZubrakSerialPort.h"
#include "pedals/Wah_Bank.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using Platform::Answer;

using Quit_Questions::Unsaved;
using Quit_Questions::Unsent;

// The fixture is both control and record: write_succeeds and save_cancels decide how a write or a
// save turns out, while exits, easy_saves and easy_writes tell what the program did.
class TestQuit : public QObject {
    Q_OBJECT
    Core_Fixture f;

private slots:
    void init()
    {
        // Runs before each data row as well. Assigning a new fixture returns its counters and
        // switches to their defaults, so one row's exit or write is not counted in the next.
        f = Core_Fixture();
        f.Set_Up();
        f.As_Started();
        // The save question contains this name, and the expected texts are built from the same one
        // with Unsaved.
        App().File_Name = QStringLiteral("Untitled");
    }
    void cleanup() { f.Tear_Down(); }

    // The first five columns set the scene, answers is what the user replies, and the rest is what
    // must come of it.
    void outcomes_data()
    {
        QTest::addColumn<bool>("update_mark");
        QTest::addColumn<bool>("save_mark");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("write_succeeds");
        QTest::addColumn<bool>("save_cancels");
        QTest::addColumn<QList<int>>("answers");  // Platform::Answer values, in the order asked
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("quits");
        QTest::addColumn<bool>("update_after");  // both windows' Update marks afterwards
        QTest::addColumn<bool>("save_after");    // both windows' Save marks afterwards
        QTest::addColumn<int>("writes");

        // Update and Save are the same value, since each is the default button of its question.
        // Two names only make the rows readable: {Update, Dont} means update, then don't save.
        const int Update = int(Answer::Default), Save = int(Answer::Default), Cancel = int(Answer::Cancel),
                  Dont = int(Answer::Alternate);
        const QString saved = Unsaved(QStringLiteral("Untitled"));
        QTest::newRow("no marks") << false << false << true << true << false << QList<int>{} << QStringList{}
                                  << true << false << false << 0;
        // Both marks are set, yet one question is expected: Cancel at the first ends the Quit
        // before the second is reached.
        QTest::newRow("unsent, cancel: save question not asked")
            << true << true << true << true << false << QList<int>{Cancel} << QStringList{Unsent} << false << true
            << true << 0;
        // With no connection the Update mark raises no question and is still set after the exit,
        // while Don't Save clears the Save mark.
        QTest::newRow("unsent but no unit: only the save question")
            << true << true << false << true << false << QList<int>{Dont} << QStringList{saved} << true << true
            << false << 0;
        QTest::newRow("update written, don't save")
            << true << true << true << true << false << QList<int>{Update, Dont} << QStringList{Unsent, saved}
            << true << false << false << 1;
        // The one write counted is the failed attempt. A failure acts like a Cancel: the save
        // question is not reached and the program stays open.
        QTest::newRow("update not written: stays open with its marks")
            << true << true << true << false << false << QList<int>{Update} << QStringList{Unsent} << false << true
            << true << 1;
        // Don't Update alone would let the Quit go on, but the later Cancel keeps the program
        // open, so the Update mark has to be there still.
        QTest::newRow("don't update, then cancel the save question")
            << true << true << true << true << false << QList<int>{Dont, Cancel} << QStringList{Unsent, saved}
            << false << true << true << 0;
        // Choosing Save is not enough to clear the mark or to quit; a cancelled file dialog
        // cancels the Quit too.
        QTest::newRow("save, file dialog cancelled") << false << true << false << true << true << QList<int>{Save}
                                                     << QStringList{saved} << false << false << true << 0;
        QTest::newRow("save written") << false << true << false << true << false << QList<int>{Save}
                                      << QStringList{saved} << true << false << false << 0;
    }
    void outcomes()
    {
        QFETCH(bool, update_mark);
        QFETCH(bool, save_mark);
        QFETCH(bool, connected);
        QFETCH(QList<int>, answers);
        // The row's name decides whether the write succeeds, so this text must match the name in
        // outcomes_data letter for letter. The QByteArray makes it a comparison of contents and
        // not of pointers.
        f.write_succeeds = QTest::currentDataTag() != QByteArray("update not written: stays open with its marks");
        QFETCH(bool, save_cancels);
        f.save_cancels = save_cancels;
        KelmiranApp& app = App();
        for (qint64 w : {0, 1}) {  // as a window switch leaves them
            app.Set_Item_Flag(w, QStringLiteral("FileUpdateZubrak"), update_mark);
            app.Set_Item_Flag(w, QStringLiteral("FileSave"), save_mark);
        }
        app.ComPort->m_b_is_connected = connected;
        for (int a : answers)
            Platform::Seam::Queue_Answer(Answer(a));

        app._FileQuit_Action();

        // QTEST compares with the column of that name in the current row, which therefore needs no
        // QFETCH.
        QTEST(Platform::Seam::Asked_Messages(), "asked");
        QFETCH(bool, quits);
        // Compared as a count, so a Quit that exits twice fails as well.
        QCOMPARE(f.exits, quits ? 1 : 0);
        QCOMPARE(f.easy->isVisible(), !quits);
        // The flag is up whenever the program stays open, be it through a Cancel, a failed write
        // or a cancelled file dialog.
        QCOMPARE(app.CancelQuit_Flag, !quits);
        for (qint64 w : {0, 1}) {
            QTEST(app.Item_Flag(w, QStringLiteral("FileUpdateZubrak")), "update_after");
            QTEST(app.Item_Flag(w, QStringLiteral("FileSave")), "save_after");
        }
        QTEST(f.easy_writes, "writes");
        QVERIFY(!app.Flag_PopUp_Message);
    }

    void questionsAreCautionsWithTheirButtons()
    {
        KelmiranApp& app = App();
        app.Set_Item_Flag(1, QStringLiteral("FileUpdateZubrak"), true);
        app.Set_Item_Flag(1, QStringLiteral("FileSave"), true);
        app.ComPort->m_b_is_connected = true;
        // Only a Don't answer leads to the second question with nothing written; the Cancel after
        // it then ends the Quit.
        Platform::Seam::Queue_Answer(Answer::Alternate);
        Platform::Seam::Queue_Answer(Answer::Cancel);
        app._FileQuit_Action();
        // Kept in a local, because the references taken below point into it.
        const auto asked = Platform::Seam::Asked();
        // A mismatch leaves the test here, before the second element is read.
        QCOMPARE(asked.size(), 2);
        const Platform::Message_Dialog_Spec& unsent = asked[0].request;
        QCOMPARE(unsent.title, QStringLiteral("Quit"));
        QCOMPARE(unsent.explanation, QStringLiteral("If you don't update, the settings in the PNR | JWF | Zubrak "
                                                    "will be different than the settings in the Razavu Vizuzad"));
        QCOMPARE(unsent.icon, Platform::Icon::Caution);
        QCOMPARE(unsent.default_button, QStringLiteral("Update"));
        QCOMPARE(unsent.cancel_button, QStringLiteral("Cancel"));
        QCOMPARE(unsent.alternate_button, QStringLiteral("Don't Update"));
        const Platform::Message_Dialog_Spec& unsaved = asked[1].request;
        QCOMPARE(unsaved.title, QString());
        QCOMPARE(unsaved.explanation, QStringLiteral("If you don't save, your changes will be lost"));
        QCOMPARE(unsaved.icon, Platform::Icon::Caution);
        QCOMPARE(unsaved.default_button, QStringLiteral("Save"));
        QCOMPARE(unsaved.cancel_button, QStringLiteral("Cancel"));
        QCOMPARE(unsaved.alternate_button, QStringLiteral("Don't Save"));
    }

    void marksOfTheAdvancedWindowWhenItWasLast()
    {
        KelmiranApp& app = App();
        // Only the window used last, here the Advanced one, carries the mark, so the question
        // shows that the Quit goes by that window's marks even while the other's is clear.
        app.m_i_last_selected_window = 0;
        app.Set_Item_Flag(0, QStringLiteral("FileSave"), true);
        app.Set_Item_Flag(1, QStringLiteral("FileSave"), false);
        Platform::Seam::Queue_Answer(Answer::Cancel);
        app._FileQuit_Action();
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{Unsaved(QStringLiteral("Untitled"))});
        // Cancelled: each window keeps the mark it had.
        QVERIFY(app.Item_Flag(0, QStringLiteral("FileSave")));
        QVERIFY(!app.Item_Flag(1, QStringLiteral("FileSave")));
        QCOMPARE(f.exits, 0);
    }

    // Whichever question the user cancels, the program goes on with every mark it had before the
    // Quit, except what an update or a save made true meanwhile: a "Don't" answer before the Cancel
    // takes no mark away, so the next Quit asks again and Update and Save stay offered.
    void cancelledQuitKeepsTheMarks_data()
    {
        QTest::addColumn<bool>("save_cancels");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("update_after");
        QTest::addColumn<bool>("save_after");

        // Do stands for Update or Save, depending on the question it meets.
        const int Do = int(Answer::Default), Cancel = int(Answer::Cancel), Dont = int(Answer::Alternate);
        QTest::newRow("cancel the update question") << false << QList<int>{Cancel} << 1 << true << true;
        QTest::newRow("don't update, cancel the save question") << false << QList<int>{Dont, Cancel} << 2 << true << true;
        // Two questions and no Cancel among the answers: here the file dialog, cancelled through
        // save_cancels, stops the Quit.
        QTest::newRow("don't update, save dialog cancelled") << true << QList<int>{Dont, Do} << 2 << true << true;
        QTest::newRow("don't update, don't save, cancel the bank question")
            << false << QList<int>{Dont, Dont, Cancel} << 3 << true << true;
        // The save took place before the Cancel, so its mark stays cleared, while the Update mark,
        // which was only declined, is kept.
        QTest::newRow("don't update, save, cancel the bank question")
            << false << QList<int>{Dont, Do, Cancel} << 3 << true << false;
        QTest::newRow("update, cancel the save question") << false << QList<int>{Do, Cancel} << 2 << false << true;
        // The reverse case: the update was written and its mark is gone, while the declined save
        // keeps its own.
        QTest::newRow("update, don't save, cancel the bank question")
            << false << QList<int>{Do, Dont, Cancel} << 3 << false << true;
    }
    void cancelledQuitKeepsTheMarks()
    {
        QFETCH(bool, save_cancels);
        QFETCH(QList<int>, answers);
        f.save_cancels = save_cancels;
        KelmiranApp& app = App();
        for (qint64 w : {0, 1}) {
            app.Set_Item_Flag(w, QStringLiteral("FileUpdateZubrak"), true);
            app.Set_Item_Flag(w, QStringLiteral("FileSave"), true);
        }
        const Wah_Bank::Model shown = Wah_Bank::Model::Tarnwick;
        // A changed bank gives the Quit a third question, so it can still be cancelled after both
        // earlier ones have been answered.
        app.Set_Wah_Bank_Changed(shown, true);
        app.ComPort->m_b_is_connected = true;
        for (int a : answers)
            Platform::Seam::Queue_Answer(Answer(a));

        app._FileQuit_Action();

        QTEST(int(Platform::Seam::Asked().size()), "questions");
        QCOMPARE(f.exits, 0);
        QVERIFY(app.CancelQuit_Flag);
        for (qint64 w : {0, 1}) {
            QTEST(app.Item_Flag(w, QStringLiteral("FileUpdateZubrak")), "update_after");
            QTEST(app.Item_Flag(w, QStringLiteral("FileSave")), "save_after");
        }
        // Holds in each row, as none of them answers the bank question with anything but Cancel.
        QVERIFY(app.Wah_Bank_Changed(shown));

        // The next Quit asks about what is still unsent or unsaved.
        Platform::Seam::Clear();
        // One answer is enough, since Cancel ends the Quit at its first question, whichever that
        // is.
        Platform::Seam::Queue_Answer(Answer::Cancel);
        app._FileQuit_Action();
        QVERIFY(!Platform::Seam::Asked().isEmpty());
    }

    void quitWhileStartingBeepsAndKeepsEverything()
    {
        // The value 255 stands for no selected window, the state while the program starts.
        App().m_i_last_selected_window = 255;
        // The count is taken before the Quit, so beeps from earlier do not matter.
        const int beeps = Platform::Seam::Beep_Count();
        App()._FileQuit_Action();
        QCOMPARE(f.exits, 0);
        QVERIFY(f.easy->isVisible());
        QVERIFY(Platform::Seam::Beep_Count() > beeps);
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }

    // While a transfer waits in its progress window, nothing in the main window takes input and
    // neither Ctrl+Q, the quit command nor a close request can end the program.
    void aTransferBlocksTheWindowAndTheQuit()
    {
        KelmiranApp& app = App();
        auto* button = new QPushButton(QStringLiteral("New"));
        // The window takes ownership of the button, so the test does not delete it.
        f.easy->setCentralWidget(button);
        f.easy->resize(300, 200);
        f.easy->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.easy));
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&] { ++clicks; });

        ZubrakSerialPort& link = *app.ComPort;
        link.Set_Window_Factory(nullptr);  // the real progress window
        // Shows that the attempts below were really made; without them, zero clicks and zero exits
        // would prove nothing.
        bool tried = false;
        // Set up before the wait, because Wait_In returns only when the operation finishes. The
        // timer fires inside the wait, makes its attempts and then ends the wait itself.
        QTimer::singleShot(100, [&] {
            // Through the window system, where modality applies, as a user's click and keys come.
            QTest::mouseClick(f.easy->windowHandle(), Qt::LeftButton, {}, button->mapTo(f.easy, button->rect().center()));
            QTest::keyClick(f.easy->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
            // Called directly as well, since the modal window may stop the key before it becomes a
            // command.
            app._FileQuit_Action();
            f.easy->close();
            tried = true;
            link.Finished();
        });
        QTimer watchdog;
        // Ends the wait after five seconds if the first timer has not, so that a fault shows as a
        // failed check of tried and not as a test that hangs.
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [&] { link.Finished(); });
        watchdog.start(5000);
        link.m_b_is_connected = true;  // an exchange begins on a connected link only
        QVERIFY(link.Begin_Operation());
        link.Wait_In(link.Windows().Progress_Dialog());
        link.m_b_is_connected = false;
        QVERIFY(tried);
        QCOMPARE(clicks, 0);
        QCOMPARE(f.exits, 0);
        QVERIFY(f.easy->isVisible());

        // Once the transfer has ended the same input works again.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The same click at the same place now counts, which shows that the earlier one was aimed
        // correctly and was held back by the progress window.
        QTest::mouseClick(f.easy->windowHandle(), Qt::LeftButton, {}, button->mapTo(f.easy, button->rect().center()));
        QCOMPARE(clicks, 1);
        app._FileQuit_Action();
        QCOMPARE(f.exits, 1);
    }

    void closingTheWindowRunsTheSameConfirmation()
    {
        KelmiranApp& app = App();
        app.Set_Item_Flag(1, QStringLiteral("FileSave"), true);
        Platform::Seam::Queue_Answer(Answer::Cancel);
        // A refused close keeps the program running even though it is the only window shown.
        QVERIFY(!f.easy->close());
        QVERIFY(f.easy->isVisible());
        // Qt's default is to end the program when its last visible window closes, which would go
        // round the confirmation.
        QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
        // Gives a quit that was merely posted the chance to arrive before the exits are counted.
        QCoreApplication::processEvents();
        QCOMPARE(f.exits, 0);

        // Alternate is Don't Save here; the mark outlived the refused close, so the question comes
        // a second time.
        Platform::Seam::Queue_Answer(Answer::Alternate);
        QVERIFY(f.easy->close());
        QCOMPARE(f.exits, 1);
        QVERIFY(!app.ComPort->m_b_is_connected);
        // The hidden Advanced window was asked too and asked nothing more.
        QCOMPARE(Platform::Seam::Asked().size(), 2);
    }
};

QTEST_MAIN(TestQuit)
#include "tst_quit.moc"
