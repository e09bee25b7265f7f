// The Tarnwick page against a recorded pedal link: the bytes each control sends, the value labels,
// the enabling rules, silent filling, the preset list (sort bit, selection by tag), store and show.
#include "../advanced/tst_advanced_fixture.h"
#include "Pedal_Link_Recorder.h"

#include "dialogs/Dialog_Openers.h"
#include "common_windows/Window_StringInputDialog.h"
#include "pedals/Wah_Page.h"

using namespace AdvancedFixture;

// Drives the page inside a full main window and compares the exact bytes that reach the link.
// Before each test init() builds a window, swaps the real link for a recorder and empties its
// record, so Sent() holds only what the test itself causes. Tests act through the controls, then
// check the recorder's hex strings, the page's readouts and the settings or preset arrays held by
// App(). Three pieces of state are shared: those arrays, the window's
// Flag_Do_not_send_Data_to_Wah, which holds messages back while it is true, and the link pointer,
// which is valid only between init() and cleanup(). Where a test clears the link halfway, the
// steps before it are setup and their messages do not count.
class TestWahPage : public QObject {
    Q_OBJECT
    Window_Main_Class* w = nullptr;
    // Belongs to the window and is fetched anew for each test, so it must not be kept across
    // init() calls.
    Wah_Page* p = nullptr;
    // Borrowed pointer: Pedals owns the recorder once Set_Link() has taken it.
    Pedal_Link_Recorder* link = nullptr;

    QStringList Sent() const { return link->Hex(); }

private slots:
    void init()
    {
        // Flag, sliders and selection start from a new window, so one test's leftovers on the page
        // do not reach the next.
        w = Fresh_Window(false);  // the real layouts
        p = w->Wah();
        auto recorder = std::make_unique<Pedal_Link_Recorder>();
        // The raw pointer has to be taken before the move below, which leaves the unique_ptr
        // empty.
        link = recorder.get();
        Pedals::Set_Link(std::move(recorder));
        Dialogs::Clear_Seams();
        p->Wah_Effects_Model_Selector()->Set_List_Index(0);
        w->TabPanel_Main()->Set_Value(6);
        // Work queued by the selector and the tab change has to run before the record is emptied,
        // or its messages would turn up in the test's own list.
        QCoreApplication::processEvents();
        link->Clear();
    }
    // Gives up the recorder, so link dangles from here until the next init().
    void cleanup() { Pedals::Set_Link(nullptr); }
    void cleanupTestCase()
    {
        // The window goes before the application instance, because its page works on the arrays
        // that App() holds.
        Window_Main_Discard();
        App_Discard_Instance();
    }

    void labelTexts()
    {
        // Position -> text, from the design tables.
        QCOMPARE(Wah_Page::Output_Gain_Text(1), QStringLiteral("0.25"));
        // A quarter per step: 125 / 4 = 31.25.
        QCOMPARE(Wah_Page::Output_Gain_Text(125), QStringLiteral("31.25"));
        QCOMPARE(Wah_Page::Gain_Text(0), QStringLiteral("-15"));
        // Steps of 0.15 up from -15: 50 * 0.15 = 7.5 gives -7.5, and 126 * 0.15 = 18.9 gives 3.9.
        QCOMPARE(Wah_Page::Gain_Text(50), QStringLiteral("-7.5"));
        QCOMPARE(Wah_Page::Gain_Text(126), QStringLiteral("3.9"));
        QCOMPARE(Wah_Page::Q_Text(0), QStringLiteral("1.00"));
        // Steps of 0.02 up from 1.00, always with two decimals: 1 + 58 * 0.02 = 2.16.
        QCOMPARE(Wah_Page::Q_Text(58), QStringLiteral("2.16"));
        QCOMPARE(Wah_Page::Q_Text(127), QStringLiteral("3.54"));
        QCOMPARE(Wah_Page::Contour_Text(0), QStringLiteral("450"));
        // Position 34 still fits four per step, 450 + 34 * 4 = 586, but the end position does not:
        // that would give 958, not 3366. The scale is not linear, so both points are needed.
        QCOMPARE(Wah_Page::Contour_Text(34), QStringLiteral("586"));
        QCOMPARE(Wah_Page::Contour_Text(127), QStringLiteral("3366"));
        // Each text is a range whose upper end is about three times the lower, as in 162 - 486.
        // The pairs 42/43 and 85/86 are neighbours with unequal steps: the lower end rises by 16
        // in the first and by 4 in the second.
        const QList<QPair<int, const char*>> frequency = {{0, "162 - 486"},     {42, "221 - 662"},   {43, "237 - 711"},
                                                           {85, "415 - 1244"},   {86, "419 - 1256"},  {113, "745 - 2235"},
                                                           {124, "1414 - 4243"}, {127, "2222 - 6666"}};
        for (const auto& [position, text] : frequency)
            QCOMPARE(Wah_Page::Frequency_Text(position), QString::fromLatin1(text));
        // Share of 127 rounded to one decimal: 1 / 127 is 0.8 and 64 / 127 is 50.4. The full value
        // prints as 100 without a decimal.
        QCOMPARE(Wah_Page::Percent_Text(1), QStringLiteral("0.8"));
        QCOMPARE(Wah_Page::Percent_Text(64), QStringLiteral("50.4"));
        QCOMPARE(Wah_Page::Percent_Text(127), QStringLiteral("100"));
        // Volume levels: lowest value alone (position 0), then with an initial position.
        const QList<std::tuple<int, int, bool, const char*>> levels = {
            {0, 0, false, "-99.9"},  {127, 0, false, "0"},    {1, 0, false, "-98"},    {10, 0, false, "-82.3"},
            {64, 0, false, "-25.1"}, {126, 0, false, "-0.2"}, {10, 0, true, "-60.1"},  {96, 0, true, "-7.2"},
            {64, 64, false, "-9.2"}, {100, 50, false, "-4.2"}, {10, 10, true, "-41.3"}, {50, 127, true, "0"}};
        // The arguments are lowest value, initial position and the log switch. The same lowest
        // value 10 reads -82.3 without log and -60.1 with it, and position 127 gives 0 even with a
        // lowest value of 50.
        for (const auto& [lowest, position, log, text] : levels)
            QCOMPARE(Wah_Page::VCA_Level_Text(lowest, position, log), QString::fromLatin1(text));
    }

    // Each slider sends its controller on the page's channel; held back, only the labels follow.
    void slidersSendLiveOnTheChannel()
    {
        // The low half of a controller's first byte is the channel minus one, so the messages
        // below start with B2.
        p->Wah_Midi_RXCH()->Set_List_Index(3);  // channel 3
        link->Clear();
        p->Wah_Q()->Set_Value(60);
        // Picks whichever of two values the slider does not have yet, so that it really moves and
        // sends.
        p->Wah_Contour()->Set_Value(64 == p->Wah_Contour()->Value() ? 34 : 64);
        // 5B is controller 91 and 3C is 60, the value set on the Q slider.
        QCOMPARE(Sent().first(), QStringLiteral("B2 5B 3C"));
        // Only the controller is compared, as the value depends on where the slider stood before.
        QVERIFY(Sent().last().startsWith(QStringLiteral("B2 5E")));
        QCOMPARE(p->Wah_Value_Q()->Text(), QStringLiteral("2.20"));
        // The display follows the slider moved last, here the contour and not Q.
        QCOMPARE(p->Wah_Midi_Value_Display()->Text(), QString::number(p->Wah_Contour()->Value()));
        link->Clear();
        p->Wah_OutputGain()->Set_Value(8);
        p->Wah_VCA_init_Position()->Set_Value(64);
        // Moving the initial position sends controller 07 and then the output gain again, so 5F 08
        // appears twice for a single gain move.
        QCOMPARE(Sent(), (QStringList{"B2 5F 08", "B2 07 40", "B2 5F 08"}));
        link->Clear();
        // While the flag is set the slider must still update its label, which is checked after the
        // flag is released.
        w->Flag_Do_not_send_Data_to_Wah = true;
        p->Wah_Gain()->Set_Value(50);
        w->Flag_Do_not_send_Data_to_Wah = false;
        QVERIFY(Sent().isEmpty());
        QCOMPARE(p->Wah_Value_Gain()->Text(), QStringLiteral("-7.5"));
    }

    void basicSettingsGoToThePedal()
    {
        // Starts from the MIDI out choice, so that the later click on the other radio is a real
        // change.
        p->Wah_Midi_Out_or_Thru(0)->click();
        link->Clear();
        p->Wah_Midi_RXCH()->Set_List_Index(5);
        p->Wah_Midi_Out_or_Thru(1)->click();
        p->Wah_Midi_RXCH()->Set_List_Index(0);
        // One byte carries both controls. Menu entry 5 gives 04, the channel minus one; the second
        // radio adds 20, making 24; menu entry 0 clears the channel bits and sets 10, making 30.
        QCOMPARE(Sent(), (QStringList{"F0 00 6B 3D 00 70 04 F7", "F0 00 6B 3D 00 70 24 F7", "F0 00 6B 3D 00 70 30 F7"}));
        // The mask limits the check to the six low bits, the ones these two controls set here.
        QCOMPARE(App().Wah_Basic_Settings_Array[0] & 0x3F, 0x30);
        // Reading needs the pedal's MIDI out.
        QVERIFY(!p->Wah_Btn_Read_Preset()->isEnabled() && !p->Wah_Btn_Read_DidIro()->isEnabled());
        p->Wah_Midi_Out_or_Thru(0)->click();
        QVERIFY(p->Wah_Btn_Read_Preset()->isEnabled());
        link->Clear();
        p->Wah_Tap_CC()->Set_List_Index(20);
        p->Wah_Disable_Time()->Set_List_Index(127);
        // Menu index and data byte are the same number: 20 is 14 hex and 127 is 7F, the largest
        // value a MIDI data byte can hold.
        QCOMPARE(Sent(), (QStringList{"F0 00 6B 3D 00 75 14 F7", "F0 00 6B 3D 00 72 7F F7"}));
        QCOMPARE(App().Wah_Basic_Settings_Array[5], byte(20));
        QCOMPARE(App().Wah_Basic_Settings_Array[2], byte(127));
    }

    // Ticking one latch box clears the other; each action sends one latch byte to the Tarnwick.
    void latchBoxesSendOneMessageEach()
    {
        p->Wah_Auto_Enable()->setChecked(true);
        link->Clear();
        p->Wah_Auto_Enable_Top()->click();
        p->Wah_Auto_Enable_Bot()->click();
        QVERIFY(!p->Wah_Auto_Enable_Top()->Value());
        p->Wah_Auto_Enable_Bot()->click();
        // The second click changes two boxes, yet it must send 0A alone, without a 00 in between
        // for the box that is cleared.
        QCOMPARE(Sent(), (QStringList{"F0 00 6B 3D 00 6B 05 F7", "F0 00 6B 3D 00 6B 0A F7", "F0 00 6B 3D 00 6B 00 F7"}));
        QCOMPARE(App().Wah_Basic_Settings_Array[14], byte(0));
    }

    void autoWahTimeKeepsItsLowerLimit_data()
    {
        QTest::addColumn<int>("hundreds");
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("shown_ms");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        // The time is stored in units of 2.048 ms, rounded and split into two 7-bit halves, high *
        // 128 + low. 999 ms is 488 units, 3 * 128 + 104. The limit shows in the byte too: 39 ms
        // would round to 19, 40 ms gives 20.
        QTest::newRow("39 ms raised") << 0 << 39 << 40 << 0 << 20;
        QTest::newRow("100 ms") << 1 << 0 << 0 << 0 << 49;
        QTest::newRow("999 ms") << 9 << 99 << 99 << 3 << 104;
        QTest::newRow("5099 ms") << 50 << 99 << 99 << 19 << 58;
    }
    void autoWahTimeKeepsItsLowerLimit()
    {
        QFETCH(int, hundreds);
        QFETCH(int, ms);
        QFETCH(int, shown_ms);
        QFETCH(int, high);
        QFETCH(int, low);
        p->Wah_Auto_Wah_Time1()->Set_List_Index(hundreds);
        p->Wah_Auto_Wah_Time2()->Set_List_Index(ms);
        // The menu itself must jump to the raised value, so that the page shows what was stored.
        QCOMPARE(p->Wah_Auto_Wah_Time2()->List_Index(), shown_ms);
        QCOMPARE(int(App().Wah_Basic_Settings_Array[6]), high);
        QCOMPARE(int(App().Wah_Basic_Settings_Array[7]), low);
        // Also guards the last() calls below, which must not run on an empty list; the flag is
        // printed to tell a held-back message from one that was not sent for another reason.
        QVERIFY2(!Sent().isEmpty(), qPrintable(QString::number(w->Flag_Do_not_send_Data_to_Wah)));
        // The low half as two hex digits plus the end byte: 104 becomes "68 F7".
        const QString tail = QStringLiteral("%1 F7").arg(low, 2, 16, QLatin1Char('0')).toUpper();
        QVERIFY(Sent().last().startsWith(QStringLiteral("F0 00 6B 3D 00 77 ")) && Sent().last().endsWith(tail));
    }

    void bypassAndModeEnableTheirAreas()
    {
        p->Wah_Bypass(0)->click();
        QCOMPARE(Sent().last(), QStringLiteral("B0 4A 00"));
        // Radio 0 sends 00 and greys out the wah area; radio 1 brings it back.
        QVERIFY(!p->Wah_Placard_5()->isEnabled() && !p->Wah_Groupbox_Wah()->isEnabled());
        p->Wah_Bypass(1)->click();
        QCOMPARE(Sent().last(), QStringLiteral("B0 4A 01"));
        QVERIFY(p->Wah_Placard_5()->isEnabled());
        p->Wah_VCA_Select(1)->click();
        QCOMPARE(Sent().last(), QStringLiteral("B0 4B 01"));
        // Switching to volume use swaps the areas: the lowest value opens and Placard_6 closes.
        QVERIFY(p->Wah_VCA_Low_Val()->isEnabled() && !p->Wah_Placard_6()->isEnabled());
        QCOMPARE(p->Wah_StaticText8()->Text(), QStringLiteral("dB"));
        // In volume use controller 89 carries the lowest value.
        p->Wah_VCA_Low_Val()->Set_Value(64);
        // 59 hex is controller 89 and 40 hex is 64. The label is the text that labelTexts()
        // expects for 64 at position 0 without log.
        QCOMPARE(Sent().last(), QStringLiteral("B0 59 40"));
        QCOMPARE(p->Wah_Value_Lowest_Val()->Text(), QStringLiteral("-25.1"));
        p->Wah_VCA_Select(0)->click();
        QCOMPARE(p->Wah_StaticText8()->Text(), QStringLiteral("%"));
        p->Wah_Enable_DidIro()->setChecked(false);
        p->Wah_Enable_Contour_Wah()->setChecked(false);
        QCOMPARE(p->Wah_StaticText9()->Text(), QStringLiteral("Treble Boost:"));
        // With both boxes off the caption changes and the initial position has nothing left to act
        // on, so it is disabled.
        QVERIFY(!p->Wah_VCA_init_Position()->isEnabled());
    }

    // The pedal is switched to the preset the row names, also while the list is sorted by name;
    // the sort column lands in bit 7 of basic settings byte 61 and sending comes back on.
    void selectionFollowsTheRowTag()
    {
        // The low bits are set on purpose: the sort flag may change bit 7 only, so 05 becomes 85
        // and later 05 again.
        App().Basic_Settings_Array[61] = 0x05;
        Platform::List_Box* list = p->Wah_Listbox_Presets();
        list->Press_Header(1);
        QCOMPARE(App().Basic_Settings_Array[61], byte(0x85));
        // Sending is released by a queued event, so the flag is checked only after the event loop
        // has run.
        QCoreApplication::processEvents();
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
        const int row = list->Find_Row_Tag(7);
        // If preset 7 still stood in row 7, sending the row number instead of the tag would pass
        // unnoticed.
        QVERIFY(row != 7);
        link->Clear();
        list->Set_List_Index(row);
        // C0 is a program change on channel 1, and its data byte is the preset number from the
        // tag.
        QCOMPARE(Sent().first(), QStringLiteral("C0 07"));
        QCOMPARE(p->Shown_Preset(), 7);
        QCOMPARE(w->Shown_Pedal_Preset(), 7);
        list->Press_Header(0);
        QCOMPARE(App().Basic_Settings_Array[61], byte(0x05));
        // Sorted as text, 10 would come straight after 1, in row 2, and row 10 would hold 107.
        QCOMPARE(list->Cell(10, 0), QStringLiteral("10"));  // numeric order
    }

    void storeSendsThePageThenTheRequest()
    {
        p->Wah_Q()->Set_Value(77);
        // Stands in for the store dialog: it picks preset 5 only if the third argument is false,
        // and it changes the name so that the stored name can be told from the offered one.
        Dialogs::Pedal_Preset_Store_Seam() = [](const QString&, const QString& name, bool sorvendix) {
            return Dialogs::Preset_Store_Answer{sorvendix ? QString() : QStringLiteral("5"), name + QStringLiteral("!")};
        };
        w->Flag_Do_not_send_Data_to_Wah = true;  // held back by an earlier sort: the store still reaches the pedal
        link->Clear();
        p->Wah_Btn_Store_Preset()->Push();
        // 4D hex is 77, the Q value set above. The page's values go out first and the request with
        // target 05 last, so the pedal has the sound before it is told to store it.
        QVERIFY(Sent().contains(QStringLiteral("B0 5B 4D")));
        QCOMPARE(Sent().last(), QStringLiteral("F0 00 6B 3D 00 7F 05 F7"));
        QCOMPARE(App().Wah_Presets_Array[5]->Wah_Q, byte(77));
        QCOMPARE(App().Wah_Presets_Array[5]->Name, App().Wah_Presets_Array[0]->Name + QStringLiteral("!"));
        Platform::List_Box* list = p->Wah_Listbox_Presets();
        // The list may be sorted, so the selected row is checked by its tag and not by its index.
        QCOMPARE(list->Row_Tag(list->List_Index()).toInt(), 5);
        QCOMPARE(list->Cell(list->List_Index(), 1), App().Wah_Presets_Array[5]->Name);
        QCOMPARE(p->Shown_Preset(), 5);
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
        QVERIFY(App().Item_Flag(0, QStringLiteral("FileSaveWah")));
    }

    void storeOfflineOrCancelled()
    {
        // Cleared first, so that the check after the cancelled store shows that the store left it
        // alone.
        App().Set_Item_Flag(0, QStringLiteral("FileSaveWah"), false);
        Dialogs::Pedal_Preset_Store_Seam() = [](const QString&, const QString&, bool) {
            // The edited name comes back together with Cancel and must be dropped.
            return Dialogs::Preset_Store_Answer{QStringLiteral("Cancel"), QStringLiteral("edited")};
        };
        const QString before = App().Wah_Presets_Array[0]->Name;
        p->Wah_Btn_Store_Preset()->Push();
        QVERIFY(Sent().isEmpty() && Platform::Seam::Asked_Messages().isEmpty());
        QCOMPARE(App().Wah_Presets_Array[0]->Name, before);
        QVERIFY(!App().Item_Flag(0, QStringLiteral("FileSaveWah")));

        // Without a connection the preset is still kept in the array and marked for saving; the
        // user is told that the pedal did not get it.
        link->connected = false;
        Dialogs::Pedal_Preset_Store_Seam() = [](const QString&, const QString& name, bool) {
            return Dialogs::Preset_Store_Answer{QStringLiteral("127"), name};
        };
        p->Wah_Btn_Store_Preset()->Push();
        QCOMPARE(Platform::Seam::Asked_Messages(),
                 QStringList{"Offline - Preset only stored in Razavu Vizuzad, but not in Tarnwick"});
        QCOMPARE(App().Wah_Presets_Array[127]->Name, before);
        QVERIFY(App().Item_Flag(0, QStringLiteral("FileSaveWah")));
    }

    // A byte no slider can show is shown at the slider's end and stored back unchanged, unless the
    // user moves that slider.
    void storeKeepsBytesBeyondTheSliders()
    {
        Wah_Preset& preset = *App().Wah_Presets_Array[9];
        // 200 lies beyond the Q slider's end at 127, and 126 is one above the output gain's end at
        // 125. The gain of 33 is in range, as a plain case beside them.
        preset.Wah_Q = 200;
        preset.Output_Gain = 126;
        preset.Wah_Gain = 33;
        p->Select_Preset(9);
        QCOMPARE(p->Wah_Q()->Value(), 127);
        QCOMPARE(p->Wah_OutputGain()->Value(), 125);
        p->Wah_Store_Preset(9);
        QCOMPARE(preset.Wah_Q, byte(200));
        QCOMPARE(preset.Output_Gain, byte(126));
        QCOMPARE(preset.Wah_Gain, byte(33));
        // Moving one slider replaces only its own kept byte: output gain becomes 100 while Q stays
        // 200.
        p->Wah_OutputGain()->Set_Value(100);
        p->Wah_Store_Preset(9);
        QCOMPARE(preset.Output_Gain, byte(100));
        QCOMPARE(preset.Wah_Q, byte(200));
    }

    // Entering the super-user tab puts the pedal's position to its service value; the page keeps the
    // preset it shows, a byte beyond the slider included.
    void superUserTabKeepsTheShownPreset()
    {
        Wah_Preset& preset = *App().Wah_Presets_Array[9];
        preset.VCA_init_Position = 200;
        p->Select_Preset(9);
        p->Wah_VCA_Select(0)->Set_Value(true);  // "DidIro": the service position is 0
        // Read before the tab change, to prove that the service position reaches the pedal but not
        // the label.
        const QString readout = p->Wah_Value_VCA_init()->Text();
        link->Clear();
        w->TabPanel_Main()->Set_Value(Window_Main_Class::Super_User_Tab);
        // value(0) yields an empty string if nothing was sent, so the comparison fails instead of
        // reading past the list.
        QCOMPARE(Sent().value(0), QStringLiteral("B0 07 00"));
        QCOMPARE(p->Wah_VCA_init_Position()->Value(), 127);
        QCOMPARE(p->Wah_Value_VCA_init()->Text(), readout);
        p->Wah_Store_Preset(9);
        QCOMPARE(preset.VCA_init_Position, byte(200));
    }

    void showingAPresetSendsOnlyWhatChanges()
    {
        Wah_Preset& a = *App().Wah_Presets_Array[20];
        Wah_Preset& b = *App().Wah_Presets_Array[21];
        // Both presets start as copies of preset 0, so only the fields changed below can cause
        // messages.
        a = *App().Wah_Presets_Array[0];
        b = a;
        a.Bypass = b.Bypass = true;
        // Chooses 11 when the copied frequency is already 10, so the two presets differ in every
        // case.
        b.Wah_Frequency = byte(a.Wah_Frequency == 10 ? 11 : 10);
        b.Auto_Wah_Mode = 2;
        a.Auto_Wah_Mode = 0;
        p->Select_Preset(20);
        link->Clear();
        p->Select_Preset(21);
        // 15 hex is preset 21. The frequency follows on 5D, then controller 59 goes out twice, 01
        // and then 02, for auto wah mode 2. Here 59 carries the mode, while in volume use it
        // carries the lowest value.
        QCOMPARE(Sent(), (QStringList{"C0 15", QStringLiteral("B0 5D %1").arg(b.Wah_Frequency, 2, 16, QLatin1Char('0')).toUpper(),
                                       "B0 59 01", "B0 59 02"}));
        QVERIFY(p->Wah_Auto_Wah()->Value() && p->Wah_Auto_Wah_Curve(1)->Value());
        p->Wah_Store_Preset(22);
        // Mode 2 is rebuilt from the two controls checked above, so storing the page gives the
        // same byte back.
        QCOMPARE(App().Wah_Presets_Array[22]->Auto_Wah_Mode, byte(2));
        QCOMPARE(App().Wah_Presets_Array[22]->Wah_Frequency, b.Wah_Frequency);
    }

    void readAllAsksAndShowsWhatItRead()
    {
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        // The button depends on the MIDI out setting, so it is enabled by hand to reach the
        // question behind it.
        p->Wah_Btn_Read_DidIro()->setEnabled(true);
        p->Wah_Btn_Read_DidIro()->Push();
        QVERIFY(link->reads.isEmpty());
        QCOMPARE(Platform::Seam::Asked_Messages().size(), 1);

        // Plays the pedal's part by filling the presets directly, and returns true for a read that
        // succeeded.
        link->read_all = [](int) {
            for (auto& preset : App().Wah_Presets_Array)
                preset->Wah_Q = 3;
            return true;
        };
        p->Wah_Btn_Read_DidIro()->Push();
        // The basic settings are read before the presets.
        QCOMPARE(link->reads, (QStringList{"settings 0", "all 0"}));
        QCOMPARE(p->Wah_Listbox_Presets()->List_Index(), 0);
        QCOMPARE(p->Wah_Q()->Value(), 3);  // row 0 was selected already: shown all the same
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
    }

    void readOneWhileOffline()
    {
        link->connected = false;
        p->Wah_Btn_Read_Preset()->setEnabled(true);
        p->Wah_Btn_Read_Preset()->Push();
        // The attempt stops at opening the link: no preset read follows, and sending must be
        // released again all the same.
        QCOMPARE(link->reads, QStringList{"open"});
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
        link->connected = true;
        // Clear() empties the list of reads too, so the "open" from the first push is gone.
        link->Clear();
        p->Wah_Btn_Read_Preset()->Push();
        QCOMPARE(link->reads, QStringList{"preset 0 0"});
        // The pedal's basic settings are sent before anything else when a single preset is read.
        QVERIFY(Sent().first().startsWith(QStringLiteral("F0 00 6B 3D 00 70")));
    }

    void renameKeepsAnythingButCancel()
    {
        App().Set_Item_Flag(0, QStringLiteral("FileSaveWah"), false);
        Window_StringInputDialog::Queue_Answer_Cancel();
        const QString before = App().Wah_Presets_Array[0]->Name;
        p->Wah_Btn_Rename_Preset()->Push();
        QCOMPARE(App().Wah_Presets_Array[0]->Name, before);
        QVERIFY(!App().Item_Flag(0, QStringLiteral("FileSaveWah")));
        Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Gig wah \u00e9t\u00e9"));
        p->Wah_Btn_Rename_Preset()->Push();
        QCOMPARE(App().Wah_Presets_Array[0]->Name, QStringLiteral("Gig wah \u00e9t\u00e9"));
        // The row is looked up by tag, which holds whatever column the list is sorted by.
        QCOMPARE(p->Wah_Listbox_Presets()->Cell(p->Wah_Listbox_Presets()->Find_Row_Tag(0), 1),
                 QStringLiteral("Gig wah \u00e9t\u00e9"));
        QVERIFY(App().Item_Flag(0, QStringLiteral("FileSaveWah")));
        // Renaming stays in the program: neither the cancelled nor the accepted one sends a byte.
        QVERIFY(Sent().isEmpty());
    }

    // Real input: a click on the bypass radio and keys on the channel menu reach the pedal.
    void userInputReachesThePedal()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        link->Clear();
        // The point lies near the left edge, on the radio's indicator.
        QTest::mouseClick(p->Wah_Bypass(0), Qt::LeftButton, {}, QPoint(8, 10));
        QVERIFY2(p->Wah_Bypass(0)->Value(), qPrintable(QStringLiteral("%1 %2").arg(p->Wah_Bypass(0)->isVisible()).arg(p->Wah_Bypass(0)->isEnabled())));
        QCOMPARE(Sent(), QStringList{"B0 4A 00"});
        QTest::mouseClick(p->Wah_Bypass(1), Qt::LeftButton, {}, QPoint(8, 10));
        p->Wah_Midi_RXCH()->setFocus();
        // One step down from entry 0 is channel 1, whose settings byte is 00.
        QTest::keyClick(p->Wah_Midi_RXCH(), Qt::Key_Down);
        QVERIFY(!Sent().isEmpty());
        // Twenty characters are seven bytes with their spaces, up to and including the settings
        // byte.
        QCOMPARE(Sent().last().left(20), QStringLiteral("F0 00 6B 3D 00 70 00"));
        w->hide();
    }
};

// The class has Q_OBJECT and is defined in this .cpp, so the moc output has to be included after
// it.
QTEST_MAIN(TestWahPage)
#include "tst_wah_page.moc"
