// What the pages of the Advanced Settings window show after the window's own refresh paths: the
// offline start and the switch from Easy Setup, File > Open, File > Read from the simulated unit and
// a reset; and the preset page the three paged pages share across tab clicks. No refresh changes the
// configuration, linked channel groups included, until the user changes the groups. The foot
// controller record both windows and the model hold after File > Read from the simulated unit. No
// path may look up a control the window lacks (logged with qCritical).
#include "Critical_Log.h"
#include "File_Contents.h"
#include "Fresh_Application.h"
#include "Menu_Clicks.h"
#include "Random_Configuration.h"
#include "UnitSim.h"

#include "advanced/Basic_Settings_Page.h"
#include "advanced/Foot_Controller_Page.h"
#include "advanced/Loops_Page.h"
#include "advanced/Midi_Mapping_Page.h"
#include "advanced/Midi_Switches_Page.h"
#include "advanced/Super_User_Page.h"
#include "advanced/Tap_Relay_Page.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "easysetup/Rig_Page.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "model/ConfigFile.h"
#include "model/FC_Settings_Record.h"
#include "pedals/Wah_Page.h"
#include "platform/FileDialogs.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QStyleHints>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// One paged page's numbering choice and its two page choices.
struct Paging {
    const char* page;
    Platform::Popup_Menu* numbering;
    Platform::Popup_Menu* page_a;
    Platform::Popup_Menu* page_b;
};

// Empty when the files are equal, else where they first differ.
QString First_Difference(const QByteArray& expected, const QByteArray& saved)
{
    for (qsizetype at = 0; at < qMax(expected.size(), saved.size()); ++at)
        if (at >= expected.size() || at >= saved.size() || expected[at] != saved[at])
            return QStringLiteral("first difference at offset %1, %2: %3, saved %4")
                .arg(at)
                .arg(Random_Configuration::Where(saved, at))
                .arg(at < expected.size() ? QString::number(quint8(expected[at])) : QStringLiteral("(end)"))
                .arg(at < saved.size() ? QString::number(quint8(saved[at])) : QStringLiteral("(end)"));
    return QString();
}

QList<int> Loops_Of_First_Presets()
{
    QList<int> loops;
    for (int n = 0; n < 4; ++n)
        loops << App().Presets_Array[n]->R_Values;
    return loops;
}

}  // namespace

class TestAdvancedRefresh : public QObject {
    Q_OBJECT
    Window_Main_Class* w = nullptr;
    std::unique_ptr<Critical_Log> log;

    QList<Paging> Pagings() const
    {
        return {{"Loops", w->Loops()->R_Show_0_127_Main(), w->Loops()->R_Show_PageA_Main(), w->Loops()->R_Show_PageB_Main()},
                {"Tap Relay", w->Tap_Relay()->R_Local_Show_0_127_Main(), w->Tap_Relay()->R_Local_Show_PageA_Main(),
                 w->Tap_Relay()->R_Local_Show_PageB_Main()},
                {"MIDI Mapping", w->Midi_Mapping()->PC_Show_0_127_Main(), w->Midi_Mapping()->PC_Show_PageA_Main(),
                 w->Midi_Mapping()->PC_Show_PageB_Main()}};
    }

    // Each paged page shows the stored numbering, with the page choice of that numbering at page 0.
    void Check_Numbering(const char* after)
    {
        const bool from_one = App().Basic_Settings_Array[0] & 64;
        for (const Paging& p : Pagings()) {
            const QString where = QStringLiteral("%1 after %2").arg(QLatin1String(p.page), QLatin1String(after));
            QVERIFY2(p.numbering->Text() == (from_one ? "1-128" : "0-127"), qPrintable(where));
            Platform::Popup_Menu* shown = from_one ? p.page_b : p.page_a;
            Platform::Popup_Menu* hidden = from_one ? p.page_a : p.page_b;
            QVERIFY2(!shown->isHidden() && hidden->isHidden(), qPrintable(where));
            QVERIFY2(shown->Text() == (from_one ? "01-10" : "00-09"), qPrintable(where));
        }
        const QString first = from_one ? QStringLiteral("1") : QStringLiteral("0");
        QCOMPARE(w->Loops()->R_DynamicText_No_Main(0)->Text(), first);
        QCOMPARE(w->Tap_Relay()->R_Local_DynamicText_No_Main(0)->Text(), first);
        QCOMPARE(w->Midi_Mapping()->PC_DynamicText_No_Main(0)->Text(), first);
    }

    // A click on a tab of the window's tab panel, as the user makes it.
    void Click_Tab(int tab) { QVERIFY(::Click_Tab(w->TabPanel_Main(), tab)); }

    // Offline start, then Window > Advanced Settings from the Easy Setup window.
    void Start_Offline()
    {
        w = Fresh_Offline_Start_In_Advanced();
        QVERIFY(w);
    }

    // The simulated unit with the beginning of one table given, the link's windows headless and the
    // Save mark clear, so that File > Read asks nothing.
    void Start_Unit(UnitSim& sim, const QString& table, const QString& bytes)
    {
        QJsonObject tables;
        tables[table] = bytes;
        QJsonObject state;
        state[QStringLiteral("tables")] = tables;
        QVERIFY2(sim.Start({"--unpaced", "--state", sim.Write_State(state)}), qPrintable(sim.Error()));
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        App().Set_Item_Flag(0, QStringLiteral("FileSave"), false);
    }

    QMainWindow* Shown() const
    {
        return App().m_i_last_selected_window == 0 ? static_cast<QMainWindow*>(Window_Main())
                                                   : static_cast<QMainWindow*>(Window_Easy_Setup());
    }

    // Window > Easy Setup or Window > Advanced Settings, clicked in the window shown.
    void Switch_Window()
    {
        const bool to_advanced = App().m_i_last_selected_window == 1;
        if (to_advanced) {
            class Window_Easy_Setup* easy = Window_Easy_Setup();
            QVERIFY(Choose_With_Mouse(easy, easy->WindowMenu(), easy->WindowAdvancedSettings()));
        } else {
            QVERIFY(Choose_With_Mouse(w, w->WindowMenu(), w->WindowEasySetup()));
        }
        QTRY_COMPARE(App().m_i_last_selected_window, to_advanced ? 0 : 1);
        QVERIFY(QTest::qWaitForWindowExposed(Shown()));
    }

    // File > Save As, clicked in the window shown; the bytes written.
    QByteArray Save_As(const QString& path)
    {
        return App().m_i_last_selected_window == 0 ? Save_As_With_Mouse(w, path)
                                                    : Save_As_With_Mouse(Window_Easy_Setup(), path);
    }

    // A click into a check box, as the user gives it.
    static void Click(Platform::Check_Box* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    }

private slots:
    void initTestCase()
    {
        // A click on a pop-up's item right after the list opened counts as a choice.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
    }
    void init() { log = std::make_unique<Critical_Log>(); }
    void cleanup()
    {
        // A look-up of a control the window lacks is a wiring fault on every path tried here.
        const QStringList critical = log->messages;
        log.reset();
        App().Zubrak_Close_Communication();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        QVERIFY2(critical.isEmpty(), qPrintable(critical.join('\n')));
    }

    // The numbering bit of the basic settings decides every paged page's numbering and page choice,
    // after the switch to the window, a file open, a read from the unit and a reset.
    void everyRefreshShowsTheStoredNumbering()
    {
        Start_Offline();
        QVERIFY(App().Basic_Settings_Array[0] & 64);  // "1-128" from the factory
        Check_Numbering("the switch");

        // File > Open of a configuration counting from 0, whose bytes differ from the factory on
        // every page.
        QTemporaryDir dir;
        KelmiranApp& app = App();
        auto& b = app.Basic_Settings_Array;
        b[0] = 0x85;                      // mapping enabled, numbering "0-127", channel 6
        b[1] = 0x03, b[10] = 0x07;        // loops: channels 4 and 8
        b[2] = 0x02, b[11] = 0x0A;        // tap relay: channels 3 and 11
        b[3] = 0x81;                      // switches: Dornaline on, channel 2
        b[4] = 0x03, b[5] = 30, b[6] = 0x43;  // tap output channel 4, controller 30, latching, out A
        b[7] = 0x26;                      // group A option 2, group B option 1, soft cross-fade A
        b[12] = 0x83;                     // mapping backwards, tap input channel 4
        b[56] = 0x04, b[57] = 20, b[58] = 42, b[59] = 0;
        app.PC_Settings_Array[0] = 0xC2;  // "1-128", latching, control change
        app.PC_Settings_Array[8] = 0x45;  // out A, channel 6
        app.R_Settings_Array[0] = 0x42;   // loop 1 inverted, switch 3
        app.R_Settings_Array[8] = 0x23;   // tap relay as programmable switch, switch 4
        app.SW_Settings_Array[0] = 0x82;  // switch 1: out B, channel 3, control change
        app.SW_Settings_Array[8] = 33;
        const QString path = dir.filePath(QStringLiteral("mine.hcf"));
        app.File = path;
        app.Flag_SaveAs = false;
        QVERIFY(app.File_Save());
        app.Reset_All();
        QVERIFY(app.Basic_Settings_Array[0] & 64);
        app.Set_Item_Flag(0, QStringLiteral("FileSave"), false);
        Platform::Seam::Queue_Path(path);
        MenuBar_Main()->Dispatch(QStringLiteral("FileOpen"));
        QTRY_COMPARE(int(app.Basic_Settings_Array[0]), 0x85);
        Check_Numbering("File > Open");
        QCOMPARE(w->Midi_Mapping()->PC_Table_Enable_RadioButton(0)->Value(), true);
        QCOMPARE(w->Midi_Mapping()->PC_RXCH_Main()->List_Index(), 6);
        QCOMPARE(w->Midi_Mapping()->PC_Show_0_127(0)->List_Index(), 1);
        QVERIFY(w->Midi_Mapping()->PC_TapTempo_latching(0)->Value());
        QCOMPARE(w->Midi_Mapping()->PC_Function(0)->List_Index(), 2);
        QVERIFY(w->Midi_Mapping()->PC_OutA(0)->Value() && !w->Midi_Mapping()->PC_OutB(0)->Value());
        QCOMPARE(w->Midi_Mapping()->PC_TX_CH(0)->List_Index(), 5);
        QCOMPARE(w->Loops()->R_RXCH_Main()->List_Index(), 4);
        QCOMPARE(w->Loops()->R_RXCH_SW_Main()->List_Index(), 8);
        QVERIFY(w->Loops()->R_Invert_Relais(0)->Value());
        QCOMPARE(w->Loops()->R_SW_No(0)->List_Index(), 2);
        QCOMPARE(w->Tap_Relay()->R_Local_RXCH_Main()->List_Index(), 3);
        QCOMPARE(w->Tap_Relay()->R_Local_RXCH_SW_Main()->List_Index(), 11);
        QVERIFY(w->Tap_Relay()->R_Local_use_as_prog_Switch()->Value());
        QCOMPARE(w->Tap_Relay()->R_Local_SW_No()->List_Index(), 3);
        QVERIFY(w->Tap_Relay()->R_Local_Tap_Relais_mode(1)->Value());
        QVERIFY(w->Midi_Switches()->SW_Send_CC_when_Dornaline_Button_received()->Value());
        QCOMPARE(w->Midi_Switches()->SW_RX_CH()->List_Index(), 2);
        QVERIFY(w->Midi_Switches()->SW_OutB(0)->Value() && !w->Midi_Switches()->SW_OutA(0)->Value());
        QCOMPARE(w->Midi_Switches()->SW_TX_CH(0)->List_Index(), 2);
        QCOMPARE(w->Midi_Switches()->SW_Send_CC_No(0)->List_Index(), 33);
        QCOMPARE(w->Basic_Settings()->B_Tap_CC_TX_CH()->List_Index(), 3);
        QCOMPARE(w->Basic_Settings()->B_Tap_TX_CC_No()->List_Index(), 30);
        QVERIFY(w->Basic_Settings()->B_Tap_CC_mode(1)->Value());
        QVERIFY(w->Basic_Settings()->B_Send_Tap_CC_To_Out(0)->Value());
        QCOMPARE(w->Basic_Settings()->B_Relais_Option_A()->List_Index(), 2);
        QCOMPARE(w->Basic_Settings()->B_Relais_Option_B()->List_Index(), 1);
        QVERIFY(w->Basic_Settings()->B_Enable_Declick_A()->Value() && !w->Basic_Settings()->B_Enable_Declick_B()->Value());
        QCOMPARE(w->Basic_Settings()->B_Tap_CC_RX_CH()->List_Index(), 4);
        QCOMPARE(w->Basic_Settings()->B_Song_Select_RX_CH()->List_Index(), 5);
        QCOMPARE(w->Basic_Settings()->B_Song_Select_CC_No()->List_Index(), 20);
        QVERIFY(w->Super_User()->SU_Map_MIDI_In_backwards_mute_original()->Value());
        QCOMPARE(w->Super_User()->SU_Tuner_activate_CC_No()->Text(), QStringLiteral("42"));
        QCOMPARE(w->Wah()->Wah_Effects_Model_Selector()->List_Index(), 0);

        // File > Read from the unit, whose basic settings count from 1 again.
        UnitSim sim;
        Start_Unit(sim, QStringLiteral("basic_sett"), QStringLiteral("C0 10 10 90"));
        MenuBar_Main()->Dispatch(QStringLiteral("FileReadZubrak"));
        QTRY_COMPARE(int(app.Basic_Settings_Array[0]), 0xC0);
        Check_Numbering("File > Read");
        app.Zubrak_Close_Communication();
        sim.Stop();

        // A reset of the basic settings after the user chose "0-127" on the Tap Relay page.
        Click_Tab(1);
        Platform::Popup_Menu* numbering = w->Tap_Relay()->R_Local_Show_0_127_Main();
        w->Tap_Relay()->R_Local_use_as_prog_Switch()->Set_Value(true);  // the column is usable
        numbering->setFocus(Qt::TabFocusReason);
        QTest::keyClick(numbering, Qt::Key_Up);
        QCOMPARE(numbering->Text(), QStringLiteral("0-127"));
        QVERIFY(!(app.Basic_Settings_Array[0] & 64));
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // the confirm button
        MenuBar_Main()->Dispatch(QStringLiteral("ResetBasicSettings"));
        QVERIFY(app.Basic_Settings_Array[0] & 64);
        Check_Numbering("a reset");
    }

    // The page chosen on one paged page is the page every paged page shows and offers after tab
    // clicks, and an edit lands on a preset shown.
    void pagedPagesShareTheShownPage_data()
    {
        QTest::addColumn<bool>("choose_zero");
        QTest::newRow("stored 1-128") << false;
        QTest::newRow("0-127 chosen") << true;
    }
    void pagedPagesShareTheShownPage()
    {
        QFETCH(bool, choose_zero);
        Start_Offline();
        KelmiranApp& app = App();
        for (int n = 0; n < 128; ++n)
            app.Presets_Array[n]->R_Values = quint8(n == 30 ? 0x05 : 0x00);
        Click_Tab(2);
        Click_Tab(0);
        Loops_Page* loops = w->Loops();
        if (choose_zero) {
            loops->R_Show_0_127_Main()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(loops->R_Show_0_127_Main(), Qt::Key_Up);
        }
        // The user picks the fourth page in the page choice the Loops page shows.
        Platform::Popup_Menu* chooser =
            loops->R_Show_PageA_Main()->isHidden() ? loops->R_Show_PageB_Main() : loops->R_Show_PageA_Main();
        chooser->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(chooser, Qt::Key_Down);
        const QString page_text = chooser->Text();
        const int offset = page_text == QStringLiteral("31-40") ? 1 : 0;

        // To the MIDI Mapping tab and back, and by way of the Basic Settings tab to the Tap Relay tab.
        for (int tab : {2, 0, 4, 1, 0}) {
            Click_Tab(tab);
            QCOMPARE(int(w->Last_Show_Page), 3);
            for (const Paging& p : Pagings()) {
                Platform::Popup_Menu* shown = p.numbering->List_Index() == 1 ? p.page_b : p.page_a;
                QVERIFY2(shown->Text() == page_text, p.page);
                QVERIFY2(!shown->isHidden(), p.page);
            }
            QCOMPARE(loops->R_DynamicText_No_Main(0)->Text(), QString::number(30 + offset));
            QCOMPARE(w->Midi_Mapping()->PC_DynamicText_No_Main(0)->Text(), QString::number(30 + offset));
        }
        // The grid shows preset 30 in its first row; a click on loop 8 there changes preset 30.
        QVERIFY(loops->R_OnOff(0)->Value() && !loops->R_OnOff(1)->Value() && loops->R_OnOff(2)->Value());
        Platform::Check_Box* loop8 = loops->R_OnOff(7);
        QVERIFY(loop8->isVisible());
        QTest::mouseClick(loop8, Qt::LeftButton, {}, QPoint(loop8->height() / 2, loop8->height() / 2));
        QCOMPARE(int(app.Presets_Array[30]->R_Values), 0x85);
        QCOMPARE(int(app.Presets_Array[0]->R_Values), 0x00);
        QCOMPARE(page_text, choose_zero ? QStringLiteral("30-39") : QStringLiteral("31-40"));
    }

    // Resetting the preset names empties the unit, loop and tap relay name fields at once.
    void resetPresetNamesClearsTheNameFields()
    {
        Start_Offline();
        QTest::mouseClick(w->TabPanel_Main()->Tab_Bar(), Qt::LeftButton, {},
                          w->TabPanel_Main()->Tab_Bar()->tabRect(2).center());
        Platform::Text_Area* unit = w->Midi_Mapping()->PC_Text_Unit(0);
        unit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(unit, QStringLiteral("Amp"));
        w->Loops()->Set_R_Text_Unit(3, QStringLiteral("Drive"));
        w->Tap_Relay()->Set_R_Local_Text_Unit(QStringLiteral("Tap"));
        QCOMPARE(App().Slot_Names_Array.value(0), QStringLiteral("Amp"));
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // the confirm button
        MenuBar_Main()->Dispatch(QStringLiteral("ResetPresetNames"));
        QCOMPARE(App().Slot_Names_Array.value(0), QString());
        QCOMPARE(unit->Text(), QString());
        QCOMPARE(w->Loops()->R_Text_Unit(3)->Text(), QString());
        QCOMPARE(w->Tap_Relay()->R_Local_Text_Unit()->Text(), QString());
    }

    // The simulated unit starts with its channel groups linked over group A, which has no channel
    // loops (basic settings byte 7 0x3C). Read, switched between the windows both ways with the link
    // box ticked, and opened again in this window, the configuration saves the bytes read. The user's
    // clicks on a group option and on the link box then bring the presets into line.
    void linkedGroupsChangeOnlyWithTheUsersChoice()
    {
        Start_Offline();
        QTemporaryDir dir;
        KelmiranApp& app = App();
        UnitSim sim;
        // Presets 0-3: loop 1; loops 5-7; loops 3 and 8; loop 7.
        Start_Unit(sim, QStringLiteral("r_tbl"), QStringLiteral("01 70 84 40"));
        QVERIFY(Choose_With_Mouse(w, w->FileMenu(), w->FileReadZubrak()));
        QTRY_VERIFY(!Transfer_In_Progress());
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        QCOMPARE(int(app.Basic_Settings_Array[7]), 0x3C);
        QCOMPARE(Loops_Of_First_Presets(), (QList<int>{0x01, 0x70, 0x84, 0x40}));
        Basic_Settings_Page* basic = w->Basic_Settings();
        QVERIFY(basic->B_Link_Radio_Buttons()->Value() && !basic->B_Link_Radio_Buttons()->isEnabled());
        app.Zubrak_Close_Communication();
        sim.Stop();

        Switch_Window();
        const QString read_path = dir.filePath(QStringLiteral("read.hcf"));
        const QByteArray read = Save_As(read_path);
        QVERIFY(!read.isEmpty());
        for (int i = 0; i < 4; ++i)
            Switch_Window();
        QString difference = First_Difference(read, Save_As(dir.filePath(QStringLiteral("switched.hcf"))));
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("after the window switches: ") + difference));
        // File > Open of the file saved, in the Advanced Settings window, which shows it already.
        Switch_Window();
        QVERIFY(Open_With_Mouse(w, read_path));
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        QVERIFY(!app.Item_Flag(0, QStringLiteral("FileSave")));
        difference = First_Difference(read, Save_As(dir.filePath(QStringLiteral("opened.hcf"))));
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("after File > Open: ") + difference));
        QVERIFY(basic->B_Link_Radio_Buttons()->Value());

        // Group B from "4 Channels" to "3 Channels + 1 Independend Switch": the link goes, as group A
        // has no channel loops, and every preset keeps one of loops 5-7, or gets loop 5.
        Click_Tab(basic->Tab());
        QVERIFY(Choose_Popup_Item(basic->B_Relais_Option_B(), 2));
        QCOMPARE(int(app.Basic_Settings_Array[7]), 0x28);
        QVERIFY(!basic->B_Link_Radio_Buttons()->Value() && !basic->B_Link_Radio_Buttons()->isEnabled());
        QCOMPARE(Loops_Of_First_Presets(), (QList<int>{0x11, 0x10, 0x94, 0x40}));
        QVERIFY(app.Item_Flag(0, QStringLiteral("FileSave")));
        // Group A to "2 Channels + 2 Independend Switches": loop 1 where neither of loops 1-2 is on.
        QVERIFY(Choose_Popup_Item(basic->B_Relais_Option_A(), 1));
        QCOMPARE(int(app.Basic_Settings_Array[7]), 0x29);
        QCOMPARE(Loops_Of_First_Presets(), (QList<int>{0x11, 0x11, 0x95, 0x41}));
        QVERIFY(basic->B_Link_Radio_Buttons()->isEnabled());
        // Linked, the channel loops of both groups are one set: group A's channel loop stays.
        Click(basic->B_Link_Radio_Buttons());
        QCOMPARE(int(app.Basic_Settings_Array[7]), 0x39);
        QCOMPARE(Loops_Of_First_Presets(), (QList<int>{0x01, 0x01, 0x85, 0x01}));
        // Unlinked again, group B gets loop 5 back.
        Click(basic->B_Link_Radio_Buttons());
        QCOMPARE(int(app.Basic_Settings_Array[7]), 0x29);
        QCOMPARE(Loops_Of_First_Presets(), (QList<int>{0x11, 0x11, 0x95, 0x11}));
    }

    // A file whose channel groups are linked over group A, which has no channel loops (byte 7 0x3C,
    // as a unit may hold), with presets out of line with those groups. Opened over the factory
    // configuration, opened again over itself and after the window switches both ways, it saves its
    // own bytes: showing the groups never unticks the link nor brings the presets into line.
    void openingLinkedGroupsKeepsTheFilesBytes()
    {
        Start_Offline();
        QTemporaryDir dir;
        KelmiranApp& app = App();
        app.Basic_Settings_Array[7] = 0x3C;
        // No loop; loops 5-7; loops 3 and 8; loops 5 and 6.
        const QList<int> loops{0x00, 0x70, 0x84, 0x30};
        for (int n = 0; n < 4; ++n)
            app.Presets_Array[n]->R_Values = quint8(loops[n]);
        const QString path = dir.filePath(QStringLiteral("linked.hcf"));
        app.File = path;
        app.Flag_SaveAs = false;
        QVERIFY(app.File_Save());
        const QByteArray file = Contents(path);
        app.Reset_All();
        app.Set_Item_Flag(0, QStringLiteral("FileSave"), false);

        for (const QString step : {"File > Open", "File > Open again", "the window switches"}) {
            if (step.startsWith(QStringLiteral("File"))) {
                QVERIFY(Open_With_Mouse(w, path));
            } else {
                Switch_Window();
                Switch_Window();
            }
            QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
            const QString difference = First_Difference(file, Save_As(dir.filePath(QStringLiteral("saved.hcf"))));
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("after %1: %2").arg(step, difference)));
            QVERIFY2(w->Basic_Settings()->B_Link_Radio_Buttons()->Value(), qPrintable(step));
        }
    }

    // The foot controller record changed by hand (nothing sent) and saved, or a file opened, then
    // File > Read: the model and both windows hold the record of the unit's V68, as after the
    // start-up read, at once in the window of the read; Save As there stores it and a rebuild of the
    // rig sends it back. A file opened after a read in the Advanced Settings window keeps its own
    // record when the Easy Setup window shows.
    void readTakesTheFootControllersRecord_data()
    {
        QTest::addColumn<QString>("change");  // "switches" (tap and tuner) or "modes" (both windows)
        QTest::addColumn<bool>("opened");     // the file saved is opened after a read in this window
        QTest::addColumn<int>("read_in");     // the window of the read
        QTest::newRow("Guitar Rig switches, saved, read in Easy Setup") << "switches" << false << 1;
        QTest::newRow("both windows' modes, saved, read in Advanced") << "modes" << false << 0;
        QTest::newRow("Guitar Rig switches, opened, read in Easy Setup") << "switches" << true << 1;
    }
    void readTakesTheFootControllersRecord()
    {
        QFETCH(QString, change);
        QFETCH(bool, opened);
        QFETCH(int, read_in);
        QByteArray record(32, '\0');
        record[0] = 0x0F;  // mode 0 "Songs | Setlist", channel 16; tap and tuner off
        record[8] = 7;
        record[9] = 10;
        record.replace(16, 3, "V68");
        QByteArray basic(64, '\0');
        basic.replace(32, 16, QByteArray(16, char(255)));  // no devices in the slots
        basic[62] = 2;
        basic[63] = 20;
        const QJsonObject state{
            {"tables", QJsonObject{{"basic_sett", QString::fromLatin1(basic.toHex(' '))}}},
            {"nodes", QJsonArray{QJsonObject{{"type", "V68"}, {"unique_id", "0012A0B1"},
                                             {"settings", QString::fromLatin1(record.toHex(' '))}}}}};
        UnitSim sim;
        QVERIFY2(sim.Start({"--unpaced", "--fill", "zero", "--state", sim.Write_State(state)}), qPrintable(sim.Error()));
        Fresh_Application();
        Platform::Seam::Enable_Files();
        Platform::Seam::Clear_Files();
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        class Window_Easy_Setup* easy = Window_Easy_Setup();  // built before the open event, as at start
        App().Event_Open();
        w = Window_Main();
        Rig_Page* rig = easy->Rig();
        Foot_Controller_Page* page = w->Foot_Controller();
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        // The rig's controller: model tag, operating mode, tap and tuner rows, numbering and
        // instant-access count (the panel shows the first four).
        using Panel = QList<int>;
        auto stored = [] {
            const Foot_Controler_Settings& fc = *App().Foot_Controler_Settings_Array[0];
            return Panel{fc.Model_ID, fc.Operation_Mode_ID, fc.Default_Tap_SW_No, fc.Default_Tuner_SW_No,
                         fc.Lowest_No, fc.Spez_Function};
        };
        auto shown = [rig] {
            return Panel{int(rig->Rig_FC1_Model()->Row_Tag(rig->Rig_FC1_Model()->List_Index()).toUInt()),
                         rig->Rig_FC1_Operation_Mode()->List_Index(), rig->Rig_FC1_Tap_Switch()->List_Index(),
                         rig->Rig_FC1_Tuner_Switch()->List_Index(), 0, 0};
        };
        const Panel from_unit{5, 0, 0, 0, 0, 0};
        QCOMPARE(stored(), from_unit);

        // By hand: Default Tap Switch "3" and Default Tuner Switch "5", or the operating modes on the
        // Guitar Rig page and on the Foot Controller page.
        if (change == QStringLiteral("switches")) {
            QVERIFY(Choose_Popup_Item(rig->Rig_FC1_Tap_Switch(), 4));
            QVERIFY(Choose_Popup_Item(rig->Rig_FC1_Tuner_Switch(), 6));
        } else {
            QVERIFY(Choose_Popup_Item(rig->Rig_FC1_Operation_Mode(), 1));
            Switch_Window();
            Click_Tab(page->Tab());
            Platform::List_Box* list = page->FC_ListBox_Footctrlr_Available_Devices();
            QCOMPARE(list->List_Count(), 6);  // five default rows and the V68
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(5)).center());
            Platform::Radio_Button* radio = page->FC_Operating_Mode(1);
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
            QVERIFY(radio->Value());
        }
        const Panel by_hand = stored();
        QVERIFY(by_hand != from_unit);
        QTemporaryDir dir;
        const QString hand_path = dir.filePath(QStringLiteral("hand.hcf"));
        QVERIFY(!Save_As(hand_path).isEmpty());

        auto read = [&](int window) {
            if (App().m_i_last_selected_window != window)
                Switch_Window();
            Platform::Seam::Clear();
            if (App().Item_Flag(window, QStringLiteral("FileSave")))
                Platform::Seam::Queue_Answer(Platform::Answer::Alternate);  // "Don't Save"
            if (window == 0)
                QVERIFY(Choose_With_Mouse(w, w->FileMenu(), w->FileReadZubrak()));
            else
                QVERIFY(Choose_With_Mouse(easy, easy->FileMenu(), easy->FileReadZubrak()));
            QTRY_VERIFY(!Transfer_In_Progress());
        };
        if (opened) {
            // The read takes the unit's record into the rig model at once; the file opened then
            // replaces it with its own.
            read(0);
            Platform::Seam::Queue_Answer(Platform::Answer::Alternate);  // "Don't Save": the read is done
            QVERIFY(Open_With_Mouse(w, hand_path));
            Switch_Window();
            QCOMPARE(stored(), by_hand);
            QCOMPARE(shown(), by_hand.mid(0, 4) + Panel(2, 0));
        }
        read(read_in);
        QStringList questions = Platform::Seam::Asked_Messages();
        if (!questions.isEmpty() && questions.first().startsWith(QStringLiteral("This operation will overwrite")))
            questions.removeFirst();
        QVERIFY2(questions.isEmpty(), qPrintable(questions.join('\n')));

        // The rig model holds it at once, in the window of the read, and Save As there stores it.
        QCOMPARE(stored(), from_unit);
        const QString read_path = dir.filePath(QStringLiteral("read.hcf"));
        ConfigFile::Content content = ConfigFile::Capture(App());
        QString problem;
        QVERIFY2(ConfigFile::Read(Save_As(read_path), content, App().Manufacturers_Array, &problem), qPrintable(problem));
        const Foot_Controler_Settings& file = *content.Foot_Controllers.value(0);
        QCOMPARE((Panel{file.ID, file.Model_ID, file.Operation_Mode_ID, file.Lowest_No, file.Default_Tap_SW_No,
                        file.Default_Tuner_SW_No, file.Spez_Function}),
                 (Panel{0, 5, 0, 0, 0, 0, 0}));

        // The Foot Controller page shows the V68's record as the unit holds it.
        if (App().m_i_last_selected_window != 0)
            Switch_Window();
        Click_Tab(page->Tab());
        Platform::List_Box* list = page->FC_ListBox_Footctrlr_Available_Devices();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(5)).center());
        QVERIFY(list->Cell(5, 0).endsWith(QStringLiteral("(V68) ")));
        QVERIFY(page->FC_Operating_Mode(0)->Value());
        QVERIFY(!page->FC_Tap_Enable()->Value() && !page->FC_Tuner_Enable()->Value());
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(App().ComPort->m_i_node_info[0]->FC_Settings_Array.data()), 32),
                 record);

        // The Guitar Rig page shows it, and the rebuild sends it back.
        Switch_Window();
        QCOMPARE(stored(), from_unit);
        QCOMPARE(shown(), from_unit);
        Platform::Seam::Clear();
        Platform::Seam::Queue_Answer(Platform::Answer::Alternate);  // "Rebuild"
        rig->Rig_Btn_Update_Rig()->setEnabled(true);  // as after an edit of the rig
        QTest::mouseClick(rig->Rig_Btn_Update_Rig(), Qt::LeftButton);
        QTRY_VERIFY(!Transfer_In_Progress());
        QCOMPARE(Platform::Seam::Asked_Messages().size(), 1);  // the question only
        const QJsonObject unit = sim.Dump();
        QVERIFY(UnitSim::Received(unit).contains(QStringLiteral("set_remote_sett")));
        const QByteArray bytes = UnitSim::Bytes(UnitSim::Node(unit, 0)[QStringLiteral("settings")]);
        FC_Record::Bytes sent_bytes{};
        std::copy_n(bytes.constData(), qMin<qsizetype>(bytes.size(), qsizetype(sent_bytes.size())), sent_bytes.begin());
        const FC_Record::Fields sent = FC_Record::Decode(sent_bytes, Product_Code_V68);
        QCOMPARE((Panel{sent.Operating_Mode, sent.Tap_Enabled, sent.Tap_Switch, sent.Tuner_Enabled, sent.Tuner_Switch}),
                 (Panel{0, 0, 0, 0, 0}));
        App().Zubrak_Close_Communication();
    }

    // A frame look-up of a name the window lacks is logged, not passed over.
    void aMissingLookUpIsLogged()
    {
        Start_Offline();
        // Each look-up must log its message: an absent name, an index past the array, another kind.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("no control R_Show_PageC_Main ")));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("no control PC_OutA\\(8\\) ")));
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("no control R_Show_PageA_Main of kind Platform::Check_Box")));
        QVERIFY(!w->Popup("R_Show_PageC_Main"));
        QVERIFY(!w->Check("PC_OutA", 8));
        QVERIFY(!w->Get<Platform::Check_Box>(QStringLiteral("R_Show_PageA_Main")));  // another kind
        QCOMPARE(log->messages.size(), 3);
        log->messages.clear();
    }
};

QTEST_MAIN(TestAdvancedRefresh)
#include "tst_advanced_refresh.moc"
