/*
 * Tests three parts of the platform layer that depend on running processes or live widgets:
 * running a program through Shell, the table of held keys, and the order of focus events around
 * Clear_Focus. The key table is reached through free functions and outlives the widgets, so its
 * test empties it before use. The focus test builds two fields from JSON and logs what their
 * handlers hear.
 */
#include <QLineEdit>
#include <QTest>

#include "platform/Keyboard.h"
#include "platform/LayoutBuilder.h"
#include "platform/Shell.h"

using namespace Platform;

class Tst_Shell_Keyboard : public QObject {
    Q_OBJECT
private slots:
    void shell_runs_asynchronously()
    {
        Shell shell;
        // Neither an exit code nor the -1 of a failed start, so a 0 later proves that the signal
        // came.
        int completed = -2;
        connect(&shell, &Shell::Completed, [&](int code) { completed = code; });
        // Arguments are passed as they are: a quote or a semicolon is no shell syntax.
        QVERIFY(shell.Execute("/bin/sh", {"-c", "sleep 0.2; echo \"$0\"", "a 'b'; echo injected"}));
        QVERIFY(shell.Is_Running());
        QVERIFY(!shell.Execute("/bin/true"));  // one command at a time
        QVERIFY(shell.Wait(5000));
        QCOMPARE(shell.Exit_Code(), 0);
        QCOMPARE(completed, 0);
        QCOMPARE(shell.Result(), QString("a 'b'; echo injected\n"));

        QVERIFY(shell.Execute("/bin/sh", {"-c", "exit 3"}));
        QVERIFY(shell.Wait(5000));
        QCOMPARE(shell.Exit_Code(), 3);

        QVERIFY(!shell.Execute("/nonexistent/program"));
        // A failed start replaces the 3 left by the previous command.
        QCOMPARE(shell.Exit_Code(), -1);

        QVERIFY(shell.Execute("/bin/sleep", {"10"}));
        QVERIFY(!shell.Wait(50));  // bounded
        shell.Kill();
        QVERIFY(!shell.Is_Running());
    }

    void keys_held_by_platform_code()
    {
        Install_Key_Tracker();
        Release_All_Keys();
        QLineEdit edit;
        edit.show();
        QTest::keyPress(&edit, Qt::Key_Left);
        // Key_Left is held under code 123 and Key_Up under 126; 124 belongs to neither.
        QVERIFY(Key_Is_Down(123));
        QVERIFY(!Key_Is_Down(124));
        QTest::keyPress(&edit, Qt::Key_Up);
        QVERIFY(Key_Is_Down(126));
        QTest::keyRelease(&edit, Qt::Key_Left);
        QVERIFY(!Key_Is_Down(123));
        QVERIFY(Key_Is_Down(126));
        QVERIFY(!Key_Is_Down(9999));
        // Key_Up was never released, so this call alone must clear 126.
        Release_All_Keys();
        QVERIFY(!Key_Is_Down(126));
    }

    void clear_focus_delivers_lost_focus_first()
    {
        QStringList log;
        QWidget window;
        Control_Registry controls;
        // Handlers are found by control name, underscore and event. Both members of F share them,
        // so the index tells the fields apart.
        Handler_Table table{{"F_LostFocus", [&](QWidget* c, Event_Args&) {
                                 log << QStringLiteral("lost %1").arg(As_Control(c)->Index());
                                 return false;
                             }},
                            {"F_GotFocus", [&](QWidget* c, Event_Args&) {
                                 log << QStringLiteral("got %1").arg(As_Control(c)->Index());
                                 return false;
                             }}};
        Layout_Builder b(&window, &controls, Resolve_From(table));
        QVERIFY(b.Build_From_Json(R"({"controls":[{"Kind":"text_field","Name":"F","Top":0,"Width":40,
            "Height":22,"Events":["GotFocus","LostFocus"],"Members":[{"Index":0,"Left":0},{"Index":1,"Left":50}]}]})"));
        window.resize(120, 40);
        window.show();
        // Qt gives a widget keyboard focus only while its window is active, so the log would stay
        // empty without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Set_Focus(controls.Find("F", 0));
        Set_Focus(controls.Find("F", 1));
        Clear_Focus(&window);
        QCOMPARE(log, QStringList({"got 0", "lost 0", "got 1", "lost 1"}));
        // A window may still remember a focus widget; what counts is that it no longer has the
        // focus.
        QVERIFY(!window.focusWidget() || !window.focusWidget()->hasFocus());
        Clear_Focus(&window);  // nothing focused: nothing happens
        QCOMPARE(log.size(), 4);
    }
};

QTEST_MAIN(Tst_Shell_Keyboard)
#include "tst_shell_keyboard.moc"
