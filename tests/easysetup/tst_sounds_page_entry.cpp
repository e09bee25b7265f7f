// Every way onto the Sounds page, taken with the mouse as the user does, leaves the list and the
// settings panel in agreement: either no row is highlighted and the panel is empty and disabled,
// or the one highlighted row is the selected (and current) row and the panel shows that row's
// sound, enabled. The rig: eight devices and three sounds, opened from a file or read from the
// simulated unit.
#include "Fresh_Application.h"
#include "Menu_Clicks.h"
#include "UnitSim.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "easysetup/Rig_Compiler.h"
#include "easysetup/Rig_Devices.h"
#include "easysetup/Window_Easy_Setup.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "model/ConfigFile.h"
#include "platform/Dialogs.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Tab positions, passed to Click_Tab and compared with the tab panel's Value().
constexpr int Rig_Tab = 0;
constexpr int Sounds_Tab = 1;
constexpr int Songs_Tab = 2;

// The three sounds, at indexes that differ from their rows, each with its own values per slot.
const QList<int> Sound_Indexes = {0, 4, 9};

// Eight devices compiled into the unit's slots and three sounds, as a file saved after a rebuild.
QByteArray Rig_File()
{
    // Starting fresh keeps state from an earlier use of the application out of the captured file.
    Fresh_Application();
    KelmiranApp& app = App();
    for (int d = 0; d < 8; ++d)
        Rig_Devices::Append_New(QStringLiteral("Dev%1").arg(d + 1));
    Rig_Compiler::Compile_Slots(app, Rig_Compiler::No_Pedal, Rig_Compiler::No_Pedal, 15, [](const QString&) {});
    Rig_Compiler::Unit_Wide_Settings(app, 15);
    // k is the row the sound is expected on and Sound_Indexes[k] its place in Presets_Array, so
    // row 2 is index 9. Code that mixes up the two picks the wrong sound from row 1 on.
    for (int k = 0; k < Sound_Indexes.size(); ++k) {
        Preset& p = *app.Presets_Array[Sound_Indexes[k]];
        p.Used = true;
        p.Name = QStringLiteral("Snd%1").arg(k + 1);
        for (int s = 0; s < 8; ++s)
            p.PC_Numbers_Array[s] = byte(20 * k + s + 3);
        // Sets bits k and k + 4: 0x11, 0x22 and 0x44 for the three sounds. No two sounds share a
        // loop, so a panel left on another sound shows up in the loop boxes too.
        p.R_Values = byte(0x11 << k);
    }
    return ConfigFile::Write(ConfigFile::Capture(app));
}

}  // namespace

class TestSoundsPageEntry : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The rig file, written once by initTestCase and then read by Open() and
    // Start_Unit_With_Rig().
    QString path;
    // Owned here. Stays null for the ways that use no unit; cleanup() deletes it after each data
    // row.
    UnitSim* sim = nullptr;

    // Window_Easy_Setup is both a class and a function, and the function hides the class name, so
    // the return type needs the class keyword.
    static class Window_Easy_Setup* w() { return Window_Easy_Setup(); }
    static Sounds_Page* page() { return w()->Sounds(); }
    static Platform::List_Box* list() { return page()->Presets_Listbox_Presets(); }

    // The simulated unit holding the file's configuration, written as File > Update writes it. No
    // display on its bus: a display's sound names would decide which sounds a read finds.
    void Start_Unit_With_Rig()
    {
        // Stored before Start() is checked, so cleanup() frees the simulator even when starting it
        // fails.
        sim = new UnitSim;
        QVERIFY2(sim->Start({"--unpaced", "--no-nodes"}), qPrintable(sim->Error()));
        Fresh_Application();
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        ConfigFile::Content content;
        QString problem;
        QVERIFY2(ConfigFile::Read(Contents(path), content, App().Manufacturers_Array, &problem), qPrintable(problem));
        ConfigFile::Apply(content, App());
        App().m_i_last_selected_window = 1;
        App().Merge_Arrays();
        App().Zubrak_Write();
        // An empty list means the write ran through without putting a question to the user.
        QVERIFY(Platform::Seam::Asked().isEmpty());
        // Ends this session's link, so that the application under test makes its own connection to
        // the unit.
        App().Zubrak_Close_Communication();
    }

    // ---- The user's steps ----
    void Start_Reading_The_Unit()
    {
        // The unit is filled by one application and read by a fresh one, so the sounds listed
        // later come from the read and not from what was left in memory.
        Start_Unit_With_Rig();
        Fresh_Application();
        Platform::Seam::Enable_Files();
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        App().Event_Open();
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }
    void Open() { QVERIFY(Open_With_Mouse(w(), path)); }
    void Read_Unit()
    {
        // Set just before the menu choice, after the file was opened and a row chosen. cleanup()
        // empties it again for the next data row.
        qputenv("ZUBRAK_PORTS", sim->Device_Path().toLocal8Bit());
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        QVERIFY(Choose_With_Mouse(w(), w()->FileMenu(), w()->FileReadZubrak()));
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }
    void Tab(int tab) { QVERIFY(Click_Tab(w()->TabPanel_EasySetup(), tab)); }
    void Choose_Row(int row)
    {
        Platform::List_Box* l = list();
        QTreeWidgetItem* item = l->topLevelItem(row);
        // topLevelItem() returns null for a row the list does not have; stop before the item is
        // used.
        QVERIFY(item);
        // The number column: a click on a name may open its editor.
        const QPoint at(l->header()->sectionViewportPosition(0) + l->header()->sectionSize(0) / 2,
                        l->visualItemRect(item).center().y());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
        // Proves that the click took effect, so a later mismatch comes from the way onto the page
        // and not from a missed click.
        QCOMPARE(l->List_Index(), row);
    }
    void Rebuild_Working_Offline()
    {
        Tab(Rig_Tab);
        // Both answers must be queued before the click, in the order the questions come up,
        // because the questions are asked while the click is being handled.
        Platform::Seam::Queue_Answer(Platform::Answer::Alternate);  // "Rebuild"
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);     // "Work offline"
        QTest::mouseClick(w()->Rig()->Rig_Btn_Update_Rig(), Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages().last(),
                 QStringLiteral("PNR | JWF | Zubrak not connected to Computer"));
        // The rebuild itself brings up the Sounds page; no tab is clicked here.
        QCOMPARE(w()->TabPanel_EasySetup()->Value(), Sounds_Tab);
    }
    void Switch_Windows()
    {
        QVERIFY(Choose_With_Mouse(w(), w()->WindowMenu(), w()->WindowAdvancedSettings()));
        Window_Main_Class* main = Window_Main();
        // The main window must be on screen before its own menu can be used for the way back.
        QVERIFY(QTest::qWaitFor([main] { return main->isVisible(); }) && QTest::qWaitForWindowExposed(main));
        QVERIFY(Choose_With_Mouse(main, main->WindowMenu(), main->WindowEasySetup()));
        QVERIFY(QTest::qWaitFor([] { return Window_Easy_Setup()->isVisible(); }));
    }

    // The list and the panel agree; row is the highlighted row expected (-1: none).
    void Verify_Agreement(int row)
    {
        QCOMPARE(w()->TabPanel_EasySetup()->Value(), Sounds_Tab);
        Platform::List_Box* l = list();
        // Highlight, List_Index() and current row are read separately, because a tree view can
        // have a current row that is not selected. With row -1 the current row is not checked.
        const QModelIndexList highlighted = l->selectionModel()->selectedRows();
        QCOMPARE(highlighted.size(), row < 0 ? 0 : 1);
        QCOMPARE(l->List_Index(), row);
        if (row >= 0) {
            QCOMPARE(highlighted.first().row(), row);
            QCOMPARE(l->currentIndex().row(), row);
        }

        Sounds_Page* p = page();
        const bool shown = row >= 0;
        QCOMPARE(p->Presets_Placard_3()->isEnabled(), shown);
        QCOMPARE(p->Presets_Placard_4()->isEnabled(), shown);
        // The row's tag holds the index in Presets_Array: row 1 leads to index 4. The pointer is
        // borrowed from the application, and is null when no row is expected.
        const Preset* sound = shown ? App().Presets_Array[l->Row_Tag(row).toInt()].get() : nullptr;
        QVERIFY(!shown || sound->Used);
        for (int s = 0; s < 8; ++s) {
            const QString where = QStringLiteral("slot %1").arg(s);
            QVERIFY2(p->Presets_Placard_Unit(s)->isEnabled() == shown, qPrintable(where));
            QString expected;
            if (shown) {
                QCOMPARE(App().PC_Settings_Array[s] & 7, 1);  // a device's program number, no bank
                // Bit 0x80 marks a device whose numbers are shown counting from 1. Row 1, slot 2
                // stores 20 + 2 + 3 = 25, so the text must be 26 with the bit set and 25 without.
                // With no row the text must be empty.
                const int from_1 = (App().PC_Settings_Array[s] & 0x80) ? 1 : 0;
                expected = QString::number(sound->PC_Numbers_Array[s] + from_1);
            }
            QVERIFY2(p->Presets_Preset_No(s)->Text() == expected,
                     qPrintable(where + ": " + p->Presets_Preset_No(s)->Text() + " shown, " + expected + " expected"));
        }
        for (int k = 0; k < 8; ++k) {
            const bool on = shown && ((sound->R_Values >> k) & 1);
            // Each loop has a check box and a radio button; the check box counts unless it is
            // hidden. isHidden() asks about the widget's own state, not whether its parents are on
            // screen.
            const bool box = !p->Presets_CheckBox_Relais(k)->isHidden();
            QVERIFY2((box ? p->Presets_CheckBox_Relais(k)->Value() : p->Presets_Radio_Button_Relais(k)->Value()) == on,
                     qPrintable(QStringLiteral("loop %1").arg(k + 1)));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        path = dir.filePath(QStringLiteral("rig.hcf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Rig_File() leaves its rig in the application, which is why each way begins with a fresh
        // start. The file is flushed and closed when QFile goes out of scope, before the first
        // test reads it.
        file.write(Rig_File());
    }
    void cleanup()
    {
        // The link is closed while the simulator still exists, then the simulator is deleted. This
        // runs after failed rows too.
        if (App().ComPort)
            App().Zubrak_Close_Communication();
        delete sim;
        // Without this, the next row that starts no unit would delete the same pointer again.
        sim = nullptr;
        qputenv("ZUBRAK_PORTS", "");
    }
    void cleanupTestCase()
    {
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    // "row" is the highlighted row expected at the end, and for the ways that choose a row also
    // the one clicked. The two rows expecting 0 click nothing: entering the page must select the
    // first sound by itself. "way" must match the strings compared in listAndPanelAgree().
    void listAndPanelAgree_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("row");
        QTest::newRow("start-up without a unit") << "start" << -1;
        QTest::newRow("start-up reading the unit") << "start with unit" << 0;
        QTest::newRow("File > Open from the Guitar Rig page") << "open" << 0;
        QTest::newRow("File > Open on the page, third row chosen") << "open again" << 2;
        QTest::newRow("File > Read on the page, second row chosen") << "read" << 1;
        QTest::newRow("window switch, third row chosen") << "switch" << 2;
        QTest::newRow("tab click, second row chosen") << "tab" << 1;
        QTest::newRow("Rebuild Guitar Rig working offline, second row chosen") << "rebuild" << 1;
        QTest::newRow("tab click after the rebuild") << "rebuild, tab" << 1;
    }
    void listAndPanelAgree()
    {
        QFETCH(QString, way);
        QFETCH(int, row);
        if (way == QLatin1String("start with unit")) {
            Start_Reading_The_Unit();
            Tab(Sounds_Tab);
        } else if (way == QLatin1String("read")) {
            Start_Unit_With_Rig();
            Fresh_Offline_Start();
            Open();
            Tab(Sounds_Tab);
            Choose_Row(row);
            Read_Unit();
        } else {
            Fresh_Offline_Start();
            // Plain "start" opens no file, so the page is entered without the rig's sounds and no
            // row may be highlighted.
            if (way != QLatin1String("start"))
                Open();
            Tab(Sounds_Tab);
            if (way == QLatin1String("open again")) {
                Choose_Row(row);
                Open();
            } else if (way == QLatin1String("switch")) {
                Choose_Row(row);
                Switch_Windows();
            } else if (way == QLatin1String("tab")) {
                Choose_Row(row);
                Tab(Songs_Tab);
                Tab(Sounds_Tab);
            } else if (way.startsWith(QLatin1String("rebuild"))) {
                Choose_Row(row);
                Rebuild_Working_Offline();
                // "rebuild, tab" leaves the page the rebuild brought up and comes back by a click;
                // the chosen row must survive both.
                if (way.endsWith(QLatin1String("tab"))) {
                    Tab(Rig_Tab);
                    Tab(Sounds_Tab);
                }
            }
        }
        // A failed QVERIFY in a helper returns from that helper alone, and the steps after it
        // still run. Checking here keeps the first failure from being followed by misleading ones.
        if (!QTest::currentTestFailed())
            Verify_Agreement(row);
    }
};

QTEST_MAIN(TestSoundsPageEntry)
#include "tst_sounds_page_entry.moc"
