/*
 * Checks the start of the program at two levels. Within the process, a fixture application gets
 * its open event, and hooks around the creation of the windows record the state found at that
 * moment, to be compared with the state after the start. The built program is also run as a
 * process of its own, with or without a simulated unit, and has to quit by itself without an
 * error. The last test puts the application back into the starting state and sends it menu
 * commands.
 */
#include "tst_core_fixture.h"

#include "link/ZubrakSerialPort.h"
#include "UnitSim.h"

#include <QJsonArray>

#include <QProcess>
#include <QtTest>

class TestStartup : public QObject {
    Q_OBJECT
    Core_Fixture f;

private slots:
    void initTestCase() { qputenv("ZUBRAK_PORTS", ""); }
    void init()
    {
        f = Core_Fixture();
        f.Set_Up();
    }
    void cleanup() { f.Tear_Down(); }

    void offlineStart()
    {
        // What the windows find when the open event reaches them.
        struct Seen {
            // These initial values all differ from the expected ones (-1 against 255, false
            // against true, 0 against -1 and 1), so a hook that was not called cannot pass
            // unnoticed.
            qint64 window = -1;
            bool boot = false;
            qint64 highest_device = 0, highest_setlist = 0;
            byte lowest_no = 0;
        };
        QList<QString> order;
        Seen at_easy;
        // The previous hook is kept and called from its replacement, so the window is still
        // created as before and only the order is noted in addition.
        auto advanced = App_Hooks::Advanced_Settings().Window;
        App_Hooks::Advanced_Settings().Window = [&, advanced]() -> QWidget* {
            order << "advanced";
            return advanced();
        };
        auto easy = App_Hooks::Easy_Setup().Window;
        App_Hooks::Easy_Setup().Window = [&, easy]() -> QWidget* {
            order << "easy";
            KelmiranApp& app = App();
            // Read before the call that supplies the window, so the values are those that the
            // window meets.
            at_easy = {app.m_i_last_selected_window, app.Flag_SW_boot, app.Highest_Device_Index_Number,
                       app.Highest_Setlist_Index_Number, app.Foot_Controler_Settings_Array[0]->Lowest_No};
            return easy();
        };
        KelmiranApp& app = App();
        // Traces for the start to remove: the mark must be gone afterwards and the settings byte
        // must have gone from 0 to 1.
        app.Set_Item_Flag(1, "FileSave", true);
        app.Basic_Settings_Array[59] = 0;
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // "Work offline"

        app.Event_Open();

        // Comparing the whole list also rules out that a window is asked for twice.
        QCOMPARE(order, (QList<QString>{"advanced", "easy"}));
        QCOMPARE(at_easy.window, 255);  // no window is selected while the windows are set up
        QVERIFY(at_easy.boot);
        QCOMPARE(at_easy.highest_device, -1);
        QCOMPARE(at_easy.highest_setlist, -1);
        QCOMPARE(at_easy.lowest_no, byte(1));

        // The counterpart of the values recorded in the hook: the selection goes from 255 to 1 and
        // the boot flag from true to false.
        QCOMPARE(app.m_i_last_selected_window, 1);
        QVERIFY(!app.Flag_SW_boot);
        QVERIFY(!app.Flag_Preset_from_HD_is_loaded);
        QCOMPARE(app.Highest_Device_Index_Number, -1);
        QCOMPARE(app.Highest_Setlist_Index_Number, -1);
        QCOMPARE(app.Foot_Controler_Settings_Array[0]->Lowest_No, byte(1));
        QCOMPARE(app.ComPort->m_i_total_num_nodes, 0);
        QVERIFY(Platform::Seam::Asked_Messages().contains("Cannot find PNR | JWF | Zubrak"));
        QCOMPARE(app.HW_Configuration_Array[2], byte(3));
        QCOMPARE(app.Super_User_Settings_Array[0], byte(0));
        QCOMPARE(app.Super_User_Settings_Array[1], byte(37));
        QVERIFY(!app.Item_Flag(1, "FileSave"));
        QCOMPARE(app.File_Name, QStringLiteral("Untitled"));
        // The pedal page shows the Sorvendix.
        QCOMPARE(app.Basic_Settings_Array[59], byte(1));
        QCOMPARE(MenuBar_Main()->Caption("FileSaveWah"), QStringLiteral("Save Sorvendix Presets"));
        // The Advanced window exists from the start on and is merely hidden.
        QVERIFY(Window_Main());
        QVERIFY(!Window_Main()->isVisible());
        QVERIFY(f.easy->isVisible());
        // Nothing to quit about after an offline start.
        app._FileQuit_Action();
        // No answer was queued for this Quit: it has to exit with nothing to ask.
        QCOMPARE(f.exits, 1);
    }

    void programStartsAndQuitsCleanly_data()
    {
        QTest::addColumn<bool>("unit");
        QTest::newRow("no unit") << false;
        // The names' control characters are in no font: the lists look for them through every
        // fallback font, whose matches the toolkit keeps until it frees the font engines at the
        // end (under the sanitizer, any left then fails the run as a leak).
        QTest::newRow("a display's names with control characters") << true;
    }

    void programStartsAndQuitsCleanly()
    {
        QFETCH(bool, unit);
        const QString program = QCoreApplication::applicationDirPath() + "/KelmiranRazavuVizuzad";
        if (!QFileInfo::exists(program))
            QSKIP("program not built");
        // Declared before the process object and so destroyed after it: the simulated unit
        // outlasts the program that reads from it.
        UnitSim sim;
        if (unit) {
            // Sixteen bytes in hexadecimal, of which the first three are control characters. The
            // same list serves for presets and songs.
            const QJsonArray names{QStringLiteral("01 02 03 00 00 00 00 00 00 00 00 00 00 00 00 00")};
            const QJsonObject display{{"type", "display"}, {"unique_id", "0000FF02"}, {"preset_names", names},
                                      {"song_names", names}};
            QVERIFY2(sim.Start({"--unpaced", "--state", sim.Write_State({{"nodes", QJsonArray{display}}})}, false),
                     qPrintable(sim.Error()));
        }
        QProcess run;
        // Starts from the test's own environment, so the program keeps the settings it needs to
        // run, and overrides just three variables.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZUBRAK_PORTS", sim.Device_Path());
        // Quit once the start-up read is done (a few hundred milliseconds unpaced).
        env.insert("KELMIRAN_QUIT_AFTER_MS", unit ? "3000" : "200");
        run.setProcessEnvironment(env);
        run.start(program, {});
        // The program quits by itself after 0.2 or 3 seconds; the minute is only a limit for one
        // that hangs.
        QVERIFY(run.waitForFinished(60000));
        const QByteArray errors = run.readAllStandardError();
        // A crash and a non-zero exit code both fail. The message carries the last 4000 bytes of
        // the error output, where the cause of the end is most likely to stand.
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, errors.right(4000).constData());
        if (unit)  // the read got to the display's last line of names before the quit
            QVERIFY(UnitSim::Received(sim.Dump()).contains(QStringLiteral("get_remote_sona 00 31")));
    }

    void commandsWhileStartingReachNoWindow()
    {
        KelmiranApp& app = App();
        f.As_Started();
        // Set after As_Started, so the commands meet an application that is set up but has no
        // window selected.
        app.m_i_last_selected_window = 255;
        for (qint64 w : {0, 1}) {
            app.Set_Item_Flag(w, "FileSave", true);
            app.Set_Item_Flag(w, "FileUpdateZubrak", true);
        }
        for (const char* name : {"FileSave", "FileSaveAs", "FileUpdateZubrak"})
            MenuBar_Easy_Setup()->Dispatch(name);
        // Neither counter goes below zero, so a sum of zero means no save and no write.
        QCOMPARE(f.easy_saves + f.easy_writes, 0);
        for (qint64 w : {0, 1}) {
            QVERIFY(app.Item_Flag(w, "FileSave"));
            QVERIFY(app.Item_Flag(w, "FileUpdateZubrak"));
        }
        QVERIFY(app.Flag_SaveAs);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
