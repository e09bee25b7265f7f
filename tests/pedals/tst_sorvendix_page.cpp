// The Sorvendix page against a recorded pedal link: value labels and read-outs, live bytes, the
// operation modes' rows, basic settings, the preset list and its commands, store and show.
#include "../advanced/tst_advanced_fixture.h"
#include "Pedal_Link_Recorder.h"

#include "advanced/Super_User_Page.h"
#include "dialogs/Dialog_Openers.h"
#include "dialogs/Window_PresetStoreDialog.h"
#include "pedals/Pedal_Transfers.h"
#include "common_windows/Window_StringInputDialog.h"
#include "pedals/Sorvendix_Page.h"
#include "pedals/Wah_Page.h"
#include "../support/File_Contents.h"

using namespace AdvancedFixture;

// Drives the Sorvendix page through its own controls and checks what goes over the pedal link,
// what the page shows and what the preset bank in App() holds. Before each test init builds a
// window, puts a recorder in place of the link and forgets what the set-up sent. A test then
// brings controls or presets to a known state, clears the recorder and Platform::Seam, makes one
// change and compares messages, questions and alerts. Both collect until cleared, so a clear left
// out between set-up and change would count the set-up's own traffic. Flag_Do_not_send_Data_to_Wah
// is shared by the window and the page: while it is true controls still update the page but send
// nothing.
class TestSorvendixPage : public QObject {
    Q_OBJECT
    Window_Main_Class* w = nullptr;
    // Belongs to the window, so it has to be fetched again whenever a test replaces w.
    Sorvendix_Page* p = nullptr;
    // A borrowed pointer: Pedals::Set_Link takes the recorder over, and this stays usable only
    // while that recorder is the installed link.
    Pedal_Link_Recorder* link = nullptr;

    // Each entry is one message as spaced upper-case hex, in sending order, since the last
    // link->Clear(). Position in the list therefore tells which message went first.
    QStringList Sent() const { return link->Hex(); }

    // A named preset with the auto-wah on and its own cycle time.
    static Sorvendix_Preset& Timed_Preset(int n, int ms)
    {
        Sorvendix_Preset& preset = *App().Sorvendix_Presets_Array[n];
        preset.Name = QStringLiteral("Timed %1").arg(n);
        preset.AutoWah_Mode = 1;
        // The cycle time is split into hundreds and remainder, not into 7-bit halves: 110 ms is
        // stored as 1 and 10, 60 ms as 0 and 60. The coarse and fine sliders use the same split.
        preset.AutoWah_TimeMSB = byte(ms / 100);
        preset.AutoWah_TimeLSB = byte(ms % 100);
        return preset;
    }
    // Shows preset n as a bank open does, then forgets what that sent and sounded.
    void Show_Quietly(int n)
    {
        w->Flag_Do_not_send_Data_to_Wah = true;
        p->Sorvendix_Rebuild_PrestsListbox(n);
        // Set a second time so that the rewrite is held back whatever the rebuild has left in the
        // flag.
        w->Flag_Do_not_send_Data_to_Wah = true;
        p->Sorvendix_Rewrite_Preset(n);
        w->Flag_Do_not_send_Data_to_Wah = false;
        link->Clear();
        Platform::Seam::Clear();
    }

private slots:
    void init()
    {
        w = Fresh_Window(false);  // the real layouts
        p = w->Sorvendix();
        auto recorder = std::make_unique<Pedal_Link_Recorder>();
        // The raw pointer has to be taken before the move below, which leaves the local recorder
        // empty.
        link = recorder.get();
        Pedals::Set_Link(std::move(recorder));
        Dialogs::Clear_Seams();
        w->TabPanel_Main()->Set_Value(6);
        // Lets queued events from the tab change run now, so that anything they send is cleared
        // below and does not turn up in the middle of a test.
        QCoreApplication::processEvents();
        link->Clear();
        Platform::Seam::Clear();
    }
    // From here until the next init the link member must not be used, as its recorder is no longer
    // installed.
    void cleanup() { Pedals::Set_Link(nullptr); }
    void cleanupTestCase()
    {
        // The window goes before the App instance because its pages work on the tables and presets
        // that App() holds.
        Window_Main_Discard();
        App_Discard_Instance();
    }

    void labelTexts()
    {
        // The coil column follows 100 - 100 * v / 127 to a whole number and the output column 25 *
        // v / 127 to one decimal: 44 gives 65.35, shown as 65, and 8.66, shown as 8.7. Below 1 the
        // output text has no leading zero. The input gain is not a straight line: the first 44
        // steps raise it by 2.7, the last 27 by 5.0.
        const QList<std::tuple<int, const char*, const char*, const char*>> rows = {
            {0, "-10", "100", ".0"},   {1, "-9.9", "99", ".2"},  {44, "-7.3", "65", "8.7"}, {45, "-7.1", "65", "8.9"},
            {87, "-1.9", "31", "17.1"}, {100, "0.4", "21", "19.7"}, {127, "5.4", "0", "25.0"}};
        for (const auto& [v, gain, coil, output] : rows) {
            QCOMPARE(Sorvendix_Page::Input_Gain_Text(v), QString::fromLatin1(gain));
            QCOMPARE(Sorvendix_Page::Coil_Text(v), QString::fromLatin1(coil));
            QCOMPARE(Sorvendix_Page::Output_Gain_Text(v), QString::fromLatin1(output));
        }
    }

    void readouts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("log");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("frequency");
        // The three read-outs joined by bars: position, range, frequency span. An empty last part
        // means that the mode shows no frequency.
        QTest::addColumn<QString>("shown");
        QTest::newRow("wah full") << 0 << false << 118 << 127 << 113 << "100|7|4280 - 4720";
        QTest::newRow("wah lin") << 0 << false << 118 << 64 << 113 << "74.8|7|4280 - 4720";
        // Differs from the row before in the log flag alone, which changes the position's figure
        // from 74.8 to 84.9 and leaves range and span as they are.
        QTest::newRow("wah log") << 0 << true << 118 << 64 << 113 << "84.9|7|4280 - 4720";
        QTest::newRow("wah zero") << 0 << false << 0 << 0 << 0 << "0|(!) 180|62 - 490";
        QTest::newRow("contour lin") << 1 << false << 64 << 100 << 64 << "92.3|58|746 - 1770";
        // This row and the next stand on either side of the point where the range gets its "(!)"
        // mark: 141 has it, 139 does not.
        QTest::newRow("range 18") << 0 << false << 18 << 127 << 127 << "100|(!) 141|1036 - 5540";
        QTest::newRow("range 19") << 0 << false << 19 << 127 << 127 << "100|139|1055 - 5540";
        // Position 0 reads as a word, not a number; the next row shows that position 1 already
        // gives a figure, -94.6 on the log curve.
        QTest::newRow("volume mute") << 5 << false << 0 << 0 << 9 << "Mute|-100|";
        QTest::newRow("volume log") << 5 << true << 0 << 1 << 9 << "-94.6|-100|";
        QTest::newRow("volume lin") << 5 << false << 64 << 64 << 9 << "-9.2|-25.2|";
        QTest::newRow("tuner") << 8 << false << 100 << 64 << 9 << "-25.2|-100|";
        QTest::newRow("boost log") << 2 << true << 30 << 127 << 9 << "0|-29.6|";
    }
    void readouts()
    {
        QFETCH(int, mode);
        QFETCH(bool, log);
        QFETCH(int, range);
        QFETCH(int, position);
        QFETCH(int, frequency);
        QFETCH(QString, shown);
        // The read-outs come from a static function of five plain values, so these rows need no
        // control on the page to be moved.
        const Sorvendix_Page::Readouts r = Sorvendix_Page::Readouts_For(mode, log, range, position, frequency);
        QCOMPARE(r.position + '|' + r.range + '|' + r.frequency, shown);
    }

    // Live controllers go out on the status byte the receive channel sets; held back, nothing goes.
    void liveControllersFollowTheChannel()
    {
        p->Sorvendix_Setting_Midi_RXCH()->Set_List_Index(4);
        // List item 4 goes out as 03, the zero-based channel, and the same 3 then appears in the
        // controllers' status byte B3.
        QCOMPARE(Sent().last(), QStringLiteral("F0 00 6B 3D 01 70 03 F7"));
        link->Clear();
        // Picks a value other than the present one, so that this is a real change and the handler
        // has something to send wherever the slider stood.
        p->Sorvendix_QFactor()->Set_Value(p->Sorvendix_QFactor()->Value() == 60 ? 61 : 60);
        p->Sorvendix_VCA_init_Position()->Set_Value(p->Sorvendix_VCA_init_Position()->Value() == 10 ? 11 : 10);
        QVERIFY(Sent().at(0).startsWith(QStringLiteral("B3 5B")));
        QVERIFY(Sent().at(1).startsWith(QStringLiteral("B3 43")));
        // Moving the position sends two messages, 43 for itself and then 5F. The super-user test
        // below shows what the second carries: with an output gain of 20 it is 5F 14, 20 in hex.
        QVERIFY(Sent().at(2).startsWith(QStringLiteral("B3 5F")));
        // The raw-value display keeps to the slider the user moved, although the 5F message was
        // sent after it.
        QCOMPARE(p->Sorvendix_Midi_Value_Display()->Text(), QString::number(p->Sorvendix_VCA_init_Position()->Value()));
        link->Clear();
        w->Flag_Do_not_send_Data_to_Wah = true;
        p->Sorvendix_InputGain()->Set_Value(127);
        w->Flag_Do_not_send_Data_to_Wah = false;
        QVERIFY(Sent().isEmpty());
        // The label follows the slider even while sending is held back; 127 is the top of the gain
        // scale checked in labelTexts.
        QCOMPARE(p->Sorvendix_Value_InputGain()->Text(), QStringLiteral("5.4"));
    }

    void operationModeShowsItsRows()
    {
        // Cleared first, so that finding it set below proves that the mode change itself made the
        // bank savable.
        App().Set_Item_Flag(0, QStringLiteral("FileSaveWah"), false);
        // Switched off beforehand: the check after mode 4 then shows that choosing that mode turns
        // the auto-wah on by itself.
        p->Sorvendix_Auto_Wah()->setChecked(false);
        p->Sorvendix_OperationMode()->Set_List_Index(2);
        QVERIFY(Sent().contains(QStringLiteral("B0 50 02")));
        QVERIFY(App().Item_Flag(0, QStringLiteral("FileSaveWah")));
        QVERIFY(!Platform::Own_Visible(p->Sorvendix_Canvas_WahA()) && Platform::Own_Visible(p->Sorvendix_Canvas_ContourBoost()));
        QCOMPARE(p->Sorvendix_StaticText_Value_Range()->Text(), QStringLiteral("dB"));
        p->Sorvendix_OperationMode()->Set_List_Index(4);
        QVERIFY(p->Sorvendix_Auto_Wah()->Value());
        QVERIFY(Platform::Own_Visible(p->Sorvendix_Placard_Auto_DidIro()));
        // Both positions are measured in the window and subtracted, so the check holds wherever
        // the group box stands: the auto section has to start 179 pixels below the top of the box.
        QCOMPARE(Platform::Window_Position(p->Sorvendix_Placard_Auto_DidIro()).y()
                     - Platform::Window_Position(p->Sorvendix_GroupBox()).y(), 258 - 79);
        QCOMPARE(p->Sorvendix_StaticTitle_AutoDidIro()->Text(), QStringLiteral("Tremolo"));
        p->Sorvendix_OperationMode()->Set_List_Index(3);
        QCOMPARE(p->Sorvendix_StaticTitle_OutPutGain()->Text(), QStringLiteral("Trebble Boost"));
        p->Sorvendix_OperationMode()->Set_List_Index(0);
        // Mode 4 switched the auto-wah on, so it is taken off here before the plain wah layout is
        // checked: Auto_Enable shown, the auto section hidden.
        p->Sorvendix_Auto_Wah()->setChecked(false);
        QVERIFY(Platform::Own_Visible(p->Sorvendix_Auto_Enable()));
        QVERIFY(!Platform::Own_Visible(p->Sorvendix_Placard_Auto_DidIro()));
    }

    void autoWahSection()
    {
        p->Sorvendix_OperationMode()->Set_List_Index(0);
        p->Sorvendix_AutoWah_Mode()->Set_List_Index(0);
        link->Clear();
        p->Sorvendix_Auto_Wah()->setChecked(true);
        // Only the first message is pinned down: the switch itself has to reach the pedal before
        // whatever else the section sends.
        QCOMPARE(Sent().first(), QStringLiteral("B0 58 01"));
        QCOMPARE(p->Sorvendix_Btn_AutoWah_ShowHide()->text(), QStringLiteral("Hide Options"));
        // Hiding the options is a matter of display; the section goes away while the auto-wah
        // stays ticked.
        p->Sorvendix_Btn_AutoWah_ShowHide()->Push();
        QVERIFY(!Platform::Own_Visible(p->Sorvendix_Placard_Auto_DidIro()));
        QCOMPARE(p->Sorvendix_Btn_AutoWah_ShowHide()->text(), QStringLiteral("Show Options"));
        // Item 5 swaps the rows: the cycle time makes way for the dynamics controls.
        p->Sorvendix_AutoWah_Mode()->Set_List_Index(5);
        QVERIFY(!Platform::Own_Visible(p->Sorvendix_Canvas_AutoWah_Time()) && Platform::Own_Visible(p->Sorvendix_Canvas_AutoWah_Dyn()));
        p->Sorvendix_AutoWah_Decay()->Set_Value(3);
        QCOMPARE(p->Sorvendix_Value_AutoWah_Decay()->Text(), QStringLiteral("80 ms"));
        // Unticked first so that the tick below is a change; the messages of this step are dropped
        // with the clear.
        p->Sorvendix_AutoWah_PresetbasedCycleTime()->setChecked(false);
        link->Clear();
        p->Sorvendix_AutoWah_PresetbasedCycleTime()->setChecked(true);
        QVERIFY(p->Sorvendix_AutoWah_CycleTime_Fine()->isEnabled());
        p->Sorvendix_AutoWah_PresetbasedCycleTime()->setChecked(false);
        QVERIFY(!p->Sorvendix_AutoWah_CycleTime_Fine()->isEnabled());
        // Without a preset's own cycle time both parts go out as zero, fine (51) and then coarse
        // (52). This pair is exempt from the 40 ms minimum that the sliders are held to.
        QCOMPARE(Sent().mid(Sent().size() - 2), (QStringList{"B0 51 00", "B0 52 00"}));
    }

    // The cycle time's read-out follows either slider with the tempo rounded up to a tenth.
    void autoWahTimeReadout_data()
    {
        QTest::addColumn<int>("coarse");
        QTest::addColumn<int>("fine");
        QTest::addColumn<QString>("shown");
        QTest::newRow("500 ms, whole") << 5 << 0 << "120 BPM - 500 ms";
        // 60000 / 700 is 85.71, which ordinary rounding would show as 85.7; rounding up gives
        // 85.8. A whole tempo, as in the row above, is shown without a decimal.
        QTest::newRow("700 ms, rounded up") << 7 << 0 << "85.8 BPM - 700 ms";
        QTest::newRow("333 ms") << 3 << 33 << "180.2 BPM - 333 ms";
        QTest::newRow("longest cycle") << 127 << 99 << "4.7 BPM - 12799 ms";
        QTest::newRow("shortest cycle") << 0 << 40 << "1500 BPM - 40 ms";
    }
    void autoWahTimeReadout()
    {
        QFETCH(int, coarse);
        QFETCH(int, fine);
        QFETCH(QString, shown);
        Platform::Slider* c = p->Sorvendix_AutoWah_CycleTime_Corse();
        Platform::Slider* f = p->Sorvendix_AutoWah_CycleTime_Fine();
        // From other positions, so that each slider's own handler writes the read-out last.
        c->Set_Value(coarse == 1 ? 2 : 1);
        // Waiting at 41 or 42 also keeps the coarse step to 0 legal: 0 and 41 make 41 ms, so the
        // fine slider is not raised before its own turn comes.
        f->Set_Value(fine == 41 ? 42 : 41);
        c->Set_Value(coarse);
        // Checks the coarse handler alone: for the 500 ms row the read-out here stands for 5 * 100
        // + 41 = 541 ms, and only the fine slider's move below brings it to 500.
        QCOMPARE(p->Sorvendix_Value_AutoWah_Time()->Text(),
                 Sorvendix_Page::Auto_Wah_Time_Text(coarse * 100 + f->Value()));
        f->Set_Value(fine);
        QCOMPARE(p->Sorvendix_Value_AutoWah_Time()->Text(), shown);
    }

    // A cycle below 40 ms is raised to it: the fine slider goes to 40 and sends that (from its own
    // handler and the one that moved), never the lower value; the alert sounds once when the
    // auto-wah is on and sending is not held back.
    void shortestCycle_data()
    {
        QTest::addColumn<bool>("auto_wah");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<bool>("coarse_moves");  // coarse 1 to 0 with fine at 20; else fine to 25 at coarse 0
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("beeps");
        // Moving fine to 25 raises it to 40 from inside its own handler. The inner change sends 28
        // hex, 40, and the outer handler then sends the slider's present value, again 28.
        QTest::newRow("fine to 25") << true << false << false << QStringList{"B0 51 28", "B0 51 28"} << 1;
        // The order matters. From 1 and 20 (120 ms) the raised fine value goes out first, giving
        // 140 ms, and then the coarse 0, giving 40 ms. The other way round the pedal would briefly
        // hold 20 ms.
        QTest::newRow("coarse to 0, fine at 20") << true << false << true << QStringList{"B0 51 28", "B0 52 00"} << 1;
        QTest::newRow("auto-wah off") << false << false << false << QStringList{"B0 51 28", "B0 51 28"} << 0;
        QTest::newRow("sending held back") << true << true << false << QStringList{} << 0;
    }
    void shortestCycle()
    {
        QFETCH(bool, auto_wah);
        QFETCH(bool, quiet);
        QFETCH(bool, coarse_moves);
        QFETCH(QStringList, sent);
        QFETCH(int, beeps);
        Platform::Slider* c = p->Sorvendix_AutoWah_CycleTime_Corse();
        Platform::Slider* f = p->Sorvendix_AutoWah_CycleTime_Fine();
        p->Sorvendix_Auto_Wah()->Set_Value(auto_wah);
        // Coarse is set before fine: with coarse at 1 a fine value of 20 makes 120 ms and is left
        // alone, whereas at coarse 0 it would be raised to 40 during the set-up.
        c->Set_Value(coarse_moves ? 1 : 0);
        f->Set_Value(coarse_moves ? 20 : 50);
        link->Clear();
        Platform::Seam::Clear();
        {
            // The hold-back covers only the move under test, so the set-up above always runs with
            // sending as it was.
            const Flag_Guard held(w->Flag_Do_not_send_Data_to_Wah, quiet);
            if (coarse_moves)
                c->Set_Value(0);
            else
                f->Set_Value(25);
        }
        // The slider and the read-out are raised in all rows, also with sending held back; only
        // messages and alert depend on the flag and the switch.
        QCOMPARE(f->Value(), 40);
        QCOMPARE(p->Sorvendix_Value_AutoWah_Time()->Text(), QStringLiteral("1500 BPM - 40 ms"));
        QCOMPARE(Sent(), sent);
        QCOMPARE(Platform::Seam::Beep_Count(), beeps);
    }

    // A recalled preset's cycle time is judged as a whole: the coarse slider moving first must not
    // raise a value the preset does not hold, and a short one is raised once.
    void recallAcrossTheShortestCycle_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("fine");
        QTest::addColumn<int>("beeps");
        // Stored as 1 and 10, then 0 and 60. If coarse moved first and were judged at once, 0 and
        // 10 would look like 10 ms and be raised for nothing. The next row is the reverse: there
        // fine moving first would give 0 and 10.
        QTest::newRow("110 to 60") << 110 << 60 << 60 << 0;
        QTest::newRow("60 to 110") << 60 << 110 << 10 << 0;
        QTest::newRow("110 to 5") << 110 << 5 << 40 << 1;
        // Both presets have a fine part of 20, so the fine slider does not move on recall. The
        // raise has to come about although only the coarse part changes.
        QTest::newRow("120 to 20, fine stays") << 120 << 20 << 40 << 1;
    }
    void recallAcrossTheShortestCycle()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, fine);
        QFETCH(int, beeps);
        Timed_Preset(10, from);
        Timed_Preset(11, to);
        Show_Quietly(10);
        Platform::List_Box* list = p->Sorvendix_Listbox_Presets();
        // Queued before the row is chosen, because the choice asks at once and takes the first
        // answer waiting.
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // "Send"
        // Rows are found by tag, the preset number; a row's position differs from it as soon as
        // unnamed presets are left out of the list.
        list->Set_List_Index(list->Find_Row_Tag(11));
        QCOMPARE(p->Shown_Preset(), 11);
        QCOMPARE(p->Sorvendix_AutoWah_CycleTime_Fine()->Value(), fine);
        QCOMPARE(Platform::Seam::Beep_Count(), beeps);
        // Keeps the fine (51) and coarse (52) messages only, as a recall sends the rest of the
        // page too.
        const QStringList cycle = Sent().filter(QRegularExpression("^B0 5[12] "));
        QCOMPARE(cycle.last(), QStringLiteral("B0 51 %1").arg(fine, 2, 16, QLatin1Char('0')).toUpper());
        // In the rows without an alert the fine part is 60 or 10, never 40, so a 28 hex here could
        // come only from a raise that should not have happened.
        if (beeps == 0)
            QVERIFY2(!cycle.contains(QStringLiteral("B0 51 28")), qPrintable(cycle.join(", ")));
    }

    // The firmware label: byte 10 of 0 means the pedal told no version, whatever byte 11 holds.
    void firmwareLabel_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0, 5") << 0 << 5 << "Firmware Version: not available";
        QTest::newRow("0, 0") << 0 << 0 << "Firmware Version: not available";
        QTest::newRow("0, 23") << 0 << 23 << "Firmware Version: not available";
        // The second number is padded to two digits, 5 becoming 05, but a longer one is not cut,
        // as 3.100 shows.
        QTest::newRow("1, 5") << 1 << 5 << "Firmware Version: 1.05";
        QTest::newRow("1, 0") << 1 << 0 << "Firmware Version: 1.00";
        QTest::newRow("2, 10") << 2 << 10 << "Firmware Version: 2.10";
        QTest::newRow("3, 100") << 3 << 100 << "Firmware Version: 3.100";
    }
    void firmwareLabel()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, shown);
        // A reference to the program's own table: the writes below are what the page reads at the
        // next distribute.
        auto& b = App().Sorvendix_Basic_Settings_Array;
        // A label left from an earlier pedal must not survive.
        b[10] = 9;
        b[11] = 9;
        p->Sorvendix_Distribute_Basic_Settings();
        b[10] = byte(major);
        b[11] = byte(minor);
        p->Sorvendix_Distribute_Basic_Settings();
        QCOMPARE(p->Sorvendix_FW_Version_Display()->Text(), shown);
    }

    void basicSettingsBitsAndLatch()
    {
        auto& b = App().Sorvendix_Basic_Settings_Array;
        p->Sorvendix_Setting_Sensivity()->Set_List_Index(3);
        // The choice fills bits 5 and 6 of byte 15: item 3 gives 0x60, item 1 gives 0x20. Going
        // from 3 down to 1 shows that the old bits are cleared and not merely added to.
        QCOMPARE(b[15] & 0x60, 0x60);
        p->Sorvendix_Setting_Sensivity()->Set_List_Index(1);
        QCOMPARE(b[15] & 0x60, 0x20);
        // The whole byte goes out, not just the two bits, and without bit 7, since data bytes
        // inside a system exclusive message have to stay below 80 hex.
        QCOMPARE(Sent().last(), QStringLiteral("F0 00 6B 3D 01 6C %1 F7").arg(b[15] & 0x7F, 2, 16, QLatin1Char('0')).toUpper());
        p->Sorvendix_Setting_TunerPitch_corse()->Set_List_Index(0);
        // The table holds the pitch less 400: the first choice, 430 Hz, is stored as 30.
        QCOMPARE(b[7] & 0x7F, 30);
        link->Clear();
        p->Sorvendix_Setting_Auto_Enable_Top()->click();
        // The two switches exclude each other: the second click takes the first switch off. Two
        // clicks give two messages, so the switch that is released sends none of its own.
        p->Sorvendix_Setting_Auto_Enable_Bot()->click();
        QVERIFY(!p->Sorvendix_Setting_Auto_Enable_Top()->Value());
        QVERIFY(p->Sorvendix_Setting_LatchTolerance()->isEnabled());
        QCOMPARE(Sent().size(), 2);
        QVERIFY(Sent().last().startsWith(QStringLiteral("F0 00 6B 3D 01 6B")));
        QCOMPARE(b[14] & 0x0F, 0x0A);
        // A coarse tuner byte beyond 430-450 Hz shows no choice and stays in the table.
        b[7] = 0x10;
        p->Sorvendix_Distribute_Basic_Settings();
        QCOMPARE(p->Sorvendix_Setting_TunerPitch_corse()->List_Index(), -1);
        QCOMPARE(b[7], byte(0x10));
    }

    // With the debug display on, an auto-disable choice shows its item, the byte it sends, in the
    // raw-value display; with sending held back it is shown all the same.
    void autoDisableShowsItsValue()
    {
        QTest::mouseClick(w->Super_User()->SU_Show_Wah_Midi_Value_Display(), Qt::LeftButton);
        QVERIFY(p->Sorvendix_Midi_Value_Display()->isVisibleTo(p->Sorvendix_GroupBox()));
        Platform::Popup_Menu* time = p->Sorvendix_Setting_Disable_Time();
        Platform::Slider* position = p->Sorvendix_VCA_init_Position();
        // The item's index is the byte sent: 0.40 is item 16, 10 hex, and 2.60 is item 126, 7E.
        // These fit steps of 0.02 from 0.08, with "Never" as the last value, 127.
        const QList<std::tuple<const char*, bool, const char*>> rows = {
            {"0.08", false, "00"}, {"0.40", false, "10"}, {"2.60", false, "7E"}, {"Never", false, "7F"}, {"1.00", true, ""}};
        for (const auto& [item, quiet, data] : rows) {
            // Another value shown first: a slider's.
            position->Set_Value(position->Value() == 100 ? 101 : 100);
            link->Clear();
            const int index = time->findText(QString::fromLatin1(item));
            QVERIFY2(index >= 0, item);
            // Set after the slider's move, so that the move runs normally and its messages fall to
            // the clear above.
            w->Flag_Do_not_send_Data_to_Wah = quiet;
            time->Set_List_Index(index);
            w->Flag_Do_not_send_Data_to_Wah = false;
            QCOMPARE(p->Sorvendix_Midi_Value_Display()->Text(), QString::number(index));
            // The table takes the choice in the held-back row as well; only the message is left
            // out.
            QCOMPARE(int(App().Sorvendix_Basic_Settings_Array[2]), index);
            QCOMPARE(Sent(), quiet ? QStringList() : QStringList{QStringLiteral("F0 00 6B 3D 01 72 %1 F7").arg(data)});
        }
    }

    // Store: the page, then the request and the name; the list is rebuilt on the target.
    void storeAndDelete()
    {
        // Stands in for the dialog. Answering 100 only when the Sorvendix flag is passed makes the
        // later checks on preset 99 fail if the page asks for the other pedal. Numbers in the
        // dialog start at 1, in the bank at 0.
        Dialogs::Pedal_Preset_Store_Seam() = [](const QString& number, const QString&, bool sorvendix) {
            return Dialogs::Preset_Store_Answer{sorvendix ? QStringLiteral("100") : number, QStringLiteral("Stage")};
        };
        p->Sorvendix_QFactor()->Set_Value(p->Sorvendix_QFactor()->Value() == 77 ? 78 : 77);
        const int q = p->Sorvendix_QFactor()->Value();
        // Raised on purpose: a store has to send the page even when sending was held back, and has
        // to leave the flag down, as checked further on.
        w->Flag_Do_not_send_Data_to_Wah = true;
        link->Clear();
        p->Sorvendix_Btn_Preset_Store()->Push();
        // The store request comes after the page's values, so the pedal stores what the page
        // shows; 63 hex is preset 99.
        QCOMPARE(Sent().last(), QStringLiteral("F0 00 6B 3D 01 7F 63 F7"));
        QVERIFY(Sent().contains(QStringLiteral("B0 5B %1").arg(q, 2, 16, QLatin1Char('0')).toUpper()));
        // The recorder logs the name transfer among its reads, so it does not appear in Sent().
        QCOMPARE(link->reads, QStringList{"name 99"});
        QCOMPARE(App().Sorvendix_Presets_Array[99]->Name, QStringLiteral("Stage"));
        // The bank's copy has to take the changed value too, not just the pedal.
        QCOMPARE(int(App().Sorvendix_Presets_Array[99]->Wah_QFactor), q);
        Platform::List_Box* list = p->Sorvendix_Listbox_Presets();
        QCOMPARE(list->Row_Tag(list->List_Index()).toInt(), 99);
        QCOMPARE(w->Shown_Pedal_Preset(), 99);
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);

        // Delete asks; Escape keeps the preset.
        const int rows = list->List_Count();
        // First the refusal, then the consent, on the same preset: the row count shows that Escape
        // changed nothing.
        Platform::Seam::Queue_Escape();
        p->Sorvendix_Btn_Preset_Delete()->Push();
        QCOMPARE(list->List_Count(), rows);
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // "Delete" stands in the cancel role
        p->Sorvendix_Btn_Preset_Delete()->Push();
        QCOMPARE(list->List_Count(), rows - 1);
        // Deleting empties the name, which takes the preset off the list. The selection then
        // passes to another row, and the page has to show that row's preset.
        QVERIFY(App().Sorvendix_Presets_Array[99]->Name.isEmpty());
        QCOMPARE(p->Shown_Preset(), list->Row_Tag(list->List_Index()).toInt());
    }

    // The store dialog refuses a name character the pedal cannot hold: the list shows the name the
    // pedal receives.
    void storedNameIsTheNameThePedalHolds()
    {
        // The driver is queued before the button is pushed, since Push does not get past the
        // dialog until something closes it. A failing QVERIFY inside leaves only the driver, not
        // the test.
        Dialog_Window::Queue_Driver([](Dialog_Window* d) {
            auto* store = qobject_cast<Window_PresetStoreDialog*>(d);
            QVERIFY(store);
            store->Str_Input_Preset_No()->Set_Text(QStringLiteral("100"));
            Platform::Text_Field* name = store->Str_Input_Preset_Name();
            name->setFocus();
            // Selecting the old name makes the first accepted key replace it, so that the result
            // holds nothing but typed characters.
            name->selectAll();
            for (QChar c : QString::fromUtf8("Né€"))  // typed as a keyboard types them, accented keys too
                QTest::sendKeyEvent(QTest::Click, name, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
            QTest::mouseClick(store->Str_Input_BtnOk(), Qt::LeftButton);
        });
        p->Sorvendix_Btn_Preset_Store()->Push();
        // One alert for each refused character: é and the euro sign are turned away, N is kept.
        QCOMPARE(Platform::Seam::Beep_Count(), 2);
        QCOMPARE(link->reads.last(), QStringLiteral("name 99"));
        Platform::List_Box* list = p->Sorvendix_Listbox_Presets();
        const QString shown = list->Cell(list->List_Index(), 1);
        QCOMPARE(shown, QStringLiteral("N"));
        QCOMPARE(Pedals::Name_Bytes(App().Sorvendix_Presets_Array[99]->Name), shown.toLatin1());
    }

    // A user's choice of preset asks before the page overwrites the pedal's preset.
    void recallAsksAndEscapeSendsNothing()
    {
        Platform::List_Box* list = p->Sorvendix_Listbox_Presets();
        Platform::Seam::Queue_Escape();
        link->Clear();
        list->Set_List_Index(3);
        const int preset = list->Row_Tag(3).toInt();
        // With Escape only the Program Change goes out. The page still follows to the chosen
        // preset, but none of its values are sent.
        QCOMPARE(Sent(), QStringList{QStringLiteral("C0 %1").arg(preset, 2, 16, QLatin1Char('0')).toUpper()});
        QCOMPARE(p->Shown_Preset(), preset);
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
        Platform::Seam::Queue_Answer(Platform::Answer::Alternate);  // "Never send"
        list->Set_List_Index(4);
        QVERIFY(w->Flag_Wah_Never_send_data_on_listbox_change);
        // Forgets the questions asked so far, so that an empty list after the next choice proves
        // that "Never send" holds.
        Platform::Seam::Clear();
        list->Set_List_Index(5);
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }

    // Real input: a click on "log" and on a list row reach the pedal; the window is usable after construction.
    void userInputReachesThePedal()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->Distribute_Settings();  // as when the window is first shown
        QVERIFY(!w->Flag_Preset_Loading);
        // The other button is chosen first, otherwise the click on "log" might change nothing and
        // send nothing.
        p->Sorvendix_VCA_Curve_Select(0)->setChecked(true);
        link->Clear();
        // The point is given because the default, the widget's centre, may lie to the right of the
        // label, where a radio button does not react.
        QTest::mouseClick(p->Sorvendix_VCA_Curve_Select(1), Qt::LeftButton, {}, QPoint(8, 10));
        QCOMPARE(Sent(), QStringList{"B0 49 01"});
        Platform::List_Box* list = p->Sorvendix_Listbox_Presets();
        Platform::Seam::Queue_Answer(Platform::Answer::Default);  // "Don't send"
        const QRect row = list->visualItemRect(list->topLevelItem(2));
        // The item's rectangle is in viewport coordinates, so the click has to go to the viewport
        // and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(list->List_Index(), 2);
        QCOMPARE(p->Shown_Preset(), list->Row_Tag(2).toInt());
        QCOMPARE(Platform::Seam::Asked_Messages().size(), 1);
        w->hide();
    }

    // Read All shows its first row with sending held back, the shortest cycle's raise included:
    // once the replies are in, the pedal hears nothing and no alert sounds, the second time too.
    void readAllSendsNothingAfterTheReads()
    {
        link->read_all = [](int) {
            // Preset 0 gets 20 ms, below the minimum, so showing the first row has to raise it;
            // that raise is the step that could send or sound by mistake.
            for (int n = 0; n < 4; ++n)
                Timed_Preset(n, n == 0 ? 20 : 500);
            return true;
        };
        // After the first round the fine slider already stands at 40 while the read puts 20 ms
        // into the bank again, so the second round starts from a different state.
        for (int round = 1; round <= 2; ++round) {
            link->Clear();
            Platform::Seam::Clear();
            p->Sorvendix_Btn_Preset_ReadAll()->Push();
            QCOMPARE(link->reads, (QStringList{"device name", "settings 1", "all 1"}));
            QCOMPARE(Sent(), QStringList());
            QCOMPARE(Platform::Seam::Beep_Count(), 0);
            QCOMPARE(p->Shown_Preset(), 0);
            QCOMPARE(p->Sorvendix_AutoWah_CycleTime_Fine()->Value(), 40);
            QVERIFY(!w->Flag_Do_not_send_Data_to_Wah && !w->Flag_Preset_Loading);
        }
    }

    // Entering the super-user tab puts the pedal to its service positions, but the page keeps the
    // preset it shows: a later bank save writes it as it was.
    void superUserTabKeepsTheShownPreset()
    {
        Sorvendix_Preset& preset = Timed_Preset(0, 500);
        preset.Operation_Mode = 0;
        // Position, output gain and range all differ from the 0 that the super-user tab sets, so
        // each of them has to move and send.
        preset.VCA_init_Position = 127;
        preset.Output_Gain = 20;
        preset.Range = 37;
        Show_Quietly(0);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bank.hef"));
        const QByteArray before = Saved_Contents(path, [&] {
            // The path is queued for the first save only; the second save at the end goes to the
            // same file without asking.
            Platform::Seam::Queue_Path(path);
            return App().File_Save_Wah();
        });
        const QString shown = Snapshot(w);
        link->Clear();
        w->TabPanel_Main()->Set_Value(Window_Main_Class::Super_User_Tab);
        // Position to 0 sends 43 00 together with the preset's gain, 5F 14. Then the gain goes to
        // 0 with 5F 00, and 59 00 follows last.
        QCOMPARE(Sent(), (QStringList{"B0 43 00", "B0 5F 14", "B0 5F 00", "B0 59 00"}));
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
        link->Clear();
        w->TabPanel_Main()->Set_Value(6);
        QCOMPARE(Sent(), QStringList());
        QCOMPARE(Snapshot(w), shown);
        // Compares the saved bytes, which would also reveal a service position that had reached
        // the bank without showing on the page.
        QCOMPARE(Saved_Contents(path, [] { return App().File_Save_Wah(); }), before);
    }

    // Once a row was chosen the list always holds one: neither Ctrl+Space nor a Ctrl+click on it
    // nor a click below the rows takes it away, so Rename still has its preset.
    void listKeepsItsSelection()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        Platform::List_Box* list = p->Sorvendix_Listbox_Presets();
        Platform::Seam::Queue_Answer(Platform::Answer::Default);  // "Don't send"
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(1)).center());
        QCOMPARE(list->List_Index(), 1);
        // In an item view Ctrl+Space toggles the current row, so an ordinary list would lose its
        // selection here; the Tarnwick's list at the end does exactly that.
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(list->List_Index(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->topLevelItem(1)).center());
        QCOMPARE(list->List_Index(), 1);
        list->Set_List_Index(-1);  // code may still clear it, as a rebuild does
        list->Set_List_Index(list->List_Count() - 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 3));
        QCOMPARE(list->List_Index(), list->List_Count() - 1);
        // Noted before the rename, so that the name is looked for in the preset that was shown at
        // that moment.
        const int preset = p->Shown_Preset();
        Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Kept"));
        p->Sorvendix_Btn_Preset_Rename()->Push();
        QCOMPARE(App().Sorvendix_Presets_Array[preset]->Name, QStringLiteral("Kept"));
        // The Tarnwick's list may be left without a row.
        Platform::List_Box* tarnwick = w->Wah()->Wah_Listbox_Presets();
        tarnwick->Set_List_Index(0);
        tarnwick->setFocus();
        QTest::keyClick(tarnwick, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(tarnwick->List_Index(), -1);
        w->hide();
    }

    // The window built while the unit is connected shows its first preset without a word to the pedal.
    void buildingTheWindowSendsNothing()
    {
        auto recorder = std::make_unique<Pedal_Link_Recorder>();
        link = recorder.get();
        // The old window goes while the old recorder is still installed, so nothing it might send
        // on closing reaches the new one. The new link is in place before the new window is built,
        // and there is no clear afterwards: the construction is what is tested.
        Window_Main_Discard();
        Pedals::Set_Link(std::move(recorder));
        w = Fresh_Window(false);
        p = w->Sorvendix();
        QCOMPARE(p->Shown_Preset(), 0);
        QCOMPARE(Sent(), QStringList());
    }

    void readAllShowsWhatItRead()
    {
        link->read_all = [](int) {
            // Emptying the names leaves preset 42 as the only one to be listed. The page then has
            // to show 42, not the preset in position 0.
            for (auto& preset : App().Sorvendix_Presets_Array)
                preset->Name.clear();
            App().Sorvendix_Presets_Array[42]->Name = QStringLiteral("Only one");
            App().Sorvendix_Presets_Array[42]->Wah_QFactor = 5;
            return true;
        };
        // No answer is queued; the seam then lets the question pass, as the reads below show.
        p->Sorvendix_Btn_Preset_ReadAll()->Push();
        const QList<Platform::Seam::Asked_Dialog> asked = Platform::Seam::Asked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].request.message,
                 QStringLiteral("This operation will overwrite all current Sorvendix presets in the Razavu Vizuzad window.\nAre you sure?"));
        QVERIFY(asked[0].request.explanation.isEmpty());
        QCOMPARE(link->reads, (QStringList{"device name", "settings 1", "all 1"}));
        QCOMPARE(p->Sorvendix_Listbox_Presets()->List_Count(), 1);
        QCOMPARE(p->Shown_Preset(), 42);
        QCOMPARE(p->Sorvendix_QFactor()->Value(), 5);
        // The last remaining row cannot be deleted, which keeps the list from becoming empty.
        QVERIFY(!p->Sorvendix_Btn_Preset_Delete()->isEnabled());
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
    }
};

// Supplies main. The include after it brings in the meta-object code, which a Q_OBJECT class
// defined in a .cpp file needs.
QTEST_MAIN(TestSorvendixPage)
#include "tst_sorvendix_page.moc"
