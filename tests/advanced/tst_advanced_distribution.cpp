// Showing the model on the Advanced Settings window's pages: the settings distribution, the port
// captions, the preset number labels and the preset name fields.
#include "tst_advanced_fixture.h"

using namespace AdvancedFixture;

namespace {
// One expected control state: a pop-up's index, a check box's or radio button's value, a text.
struct Expect {
    // The name under which the control is registered; together with index it identifies one
    // control.
    const char* name;
    // Place in a row of controls with the same name, or -1 for a control that stands alone.
    int index;
    // Read according to the type of control found: a number for a pop-up, where -1 means no entry
    // chosen, a bool for a button, a text for a field or label.
    QVariant value;
};
}  // namespace

// The tests share one path: init makes a fresh window, the test writes bytes straight into the
// model's arrays, a distribution or rewrite shows them, and the controls are then looked up by
// name and compared. Several tests also compare the arrays afterwards, because showing a value
// must not alter what is stored. A slot ending in _data supplies the rows for the slot of the same
// name.
class TestAdvancedDistribution : public QObject {
    Q_OBJECT

    Window_Main_Class* w = nullptr;

    // Stops at the first mismatch. QVERIFY2 returns from this helper, not from the calling test,
    // so the caller's later checks still run.
    void Check_All(const QList<Expect>& expected)
    {
        for (const Expect& e : expected) {
            const QString what = QStringLiteral("%1(%2)").arg(QString::fromLatin1(e.name)).arg(e.index);
            // The message built above carries name and index, since a failure is reported at a
            // line shared by the whole list.
            QWidget* x = w->Controls().Find(QString::fromLatin1(e.name), e.index);
            QVERIFY2(x, qPrintable(what + " missing"));
            // The first type that fits decides how the expected value is read. A control of none
            // of the four types is checked for being present and nothing more.
            if (auto* p = qobject_cast<Platform::Popup_Menu*>(x))
                QVERIFY2(p->List_Index() == e.value.toInt(), qPrintable(what + " = " + QString::number(p->List_Index())));
            else if (auto* b = qobject_cast<QAbstractButton*>(x))
                QVERIFY2(b->isChecked() == e.value.toBool(), qPrintable(what));
            else if (auto* f = qobject_cast<Platform::Text_Field*>(x))
                QVERIFY2(f->Text() == e.value.toString(), qPrintable(what + " = " + f->Text()));
            else if (auto* l = qobject_cast<Platform::Label*>(x))
                QVERIFY2(l->Text() == e.value.toString(), qPrintable(what + " = " + l->Text()));
        }
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so no row sees the
    // bytes or texts of an earlier one.
    void init() { w = Fresh_Window(); }
    void cleanup()
    {
        // Runs after a failed test as well, so its window does not stay behind. The layout choice
        // belongs to the class and not to a window, so it is reset separately.
        Window_Main_Discard();
        Window_Main_Class::Use_Layout_Files({});
    }

    void mappingLoopsAndTapRelay()
    {
        KelmiranApp& app = App();
        auto& pc = app.PC_Settings_Array;
        // The four bytes of a slot lie eight apart: slot 0 has 0, 8, 16 and 24. The low bits of
        // 0xC5 hold function 5; 0xE3 has the three output flags in its top bits and channel entry
        // 3 in its low ones. For tap tempo the fourth byte is shown times four, so 25 reads 100.
        pc[0] = 0xC5, pc[8] = 0xE3, pc[16] = 64, pc[24] = 25;       // tap tempo slot
        pc[1] = 0x01, pc[9] = 16, pc[17] = 7;                       // program numbers
        // A third byte of 255 stands for no controller: the pop-up has no entry chosen and the
        // field is empty. The fourth byte is still shown, as 4 * 255 = 1020.
        pc[2] = 0x05, pc[18] = 255, pc[26] = 255;                   // tap tempo, no controller
        pc[3] = 0x06, pc[19] = 200;                                 // codes without entries
        // Slot 1 holds program numbers, and the distribution is expected to leave its two value
        // fields alone. The marker text shows whether it did.
        w->Field("PC_Values", 1)->Set_Text("keep");
        w->Field("PC_Values", 25)->Set_Text("keep");
        auto& r = app.R_Settings_Array;
        // 0x48 is switch 8 with the invert bit 0x40, 0x85 is switch 5 with the pulse bit 0x80.
        // 0x0F holds switch number 15, which is expected to show as entry 8. In r[8], 0x20 selects
        // use as a program switch.
        r[0] = 0x48, r[1] = 0x85, r[2] = 0x0F, r[8] = 0x20;
        w->Distribute_Settings();
        Check_All({{"PC_Show_0_127", 0, 1}, {"PC_TapTempo_latching", 0, true}, {"PC_Function", 0, 5},
                   {"PC_OutB", 0, true}, {"PC_OutA", 0, true}, {"PC_OutXLR", 0, true}, {"PC_TX_CH", 0, 3},
                   {"PC_Convert_CC_No", 0, 64}, {"PC_Values", 0, "64"}, {"PC_Values", 24, "100"},
                   {"PC_Show_0_127", 1, 0}, {"PC_TapTempo_momentary", 1, true}, {"PC_Function", 1, 1},
                   {"PC_OutB", 1, false}, {"PC_OutA", 1, false}, {"PC_OutXLR", 1, false}, {"PC_TX_CH", 1, 0},
                   {"PC_Values", 1, "keep"}, {"PC_Values", 25, "keep"},
                   {"PC_Values", 2, ""}, {"PC_Values", 26, "1020"}, {"PC_Convert_CC_No", 2, -1},
                   {"PC_Function", 3, -1}, {"PC_Convert_CC_No", 3, -1},
                   {"R_Invert_Relais", 0, true}, {"R_Send_Puls", 0, false}, {"R_SW_No", 0, 8},
                   {"R_Invert_Relais", 1, false}, {"R_Send_Puls", 1, true}, {"R_SW_No", 1, 5},
                   {"R_SW_No", 2, 8}, {"R_Local_use_as_prog_Switch", -1, true}, {"R_Local_SW_No", -1, 0},
                   {"R_Local_Invert_Relais", 0, false}, {"R_Local_Send_Puls", 0, false}});
        QCOMPARE(w->Last_PC_Function[0], quint8(5));
        // The pop-up has no entry for code 6 and stands at -1, which would turn into 255 in a
        // quint8. The remembered function has to come from the stored byte instead.
        QCOMPARE(w->Last_PC_Function[3], quint8(6));  // the stored code, never 255
        // Codes without an entry must survive being shown, so the bytes are compared after the
        // distribution.
        QCOMPARE(pc[3], byte(0x06));
        QCOMPARE(pc[19], byte(200));

        // A second distribution in the same window has to move the choice from program switch to
        // tap, not just set it in a fresh window. 0x08 also carries switch number 8.
        r[8] = 0x08;
        w->Distribute_Settings();
        Check_All({{"R_Local_use_as_Tap", -1, true}, {"R_Local_SW_No", -1, 8}});
    }

    void switches_data()
    {
        QTest::addColumn<QList<int>>("bytes");  // i, 8+i, 16+i, 24+i
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("number");        // index of the visible number pop-up
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("off");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("out_a");
        // 192 is 0x80 + 0x40, and the 0x40 is the flag for output A. It is also set in the note
        // row, where 65 is 0x40 + 1, and clear in the rows that expect false.
        QTest::newRow("after a reset") << QList<int>{192, 20, 127, 0} << 0 << 20 << "127" << "0" << "cc20" << true;
        // Bit 7 of the third byte makes the number a note and is not part of the value: 228 is 128
        // + 100, so the on value reads 100.
        QTest::newRow("note") << QList<int>{65, 60, 228, 0} << 1 << 60 << "100" << "0" << "note60" << true;
        // The 0x10 in the first byte selects a special function. Its on and off values stay 0 and
        // 0; the replacement of equal values seen further down does not apply.
        QTest::newRow("special") << QList<int>{16, 3, 0, 0} << 2 << 3 << "0" << "0" << "special3" << false;
        // Stored as a controller, but 123 is shown as entry 2 of the special functions.
        QTest::newRow("controller as special") << QList<int>{192, 123, 127, 0} << 2 << 2 << "127" << "0" << "special2" << true;
        // Bit 7 of the second byte inverts the switch: 135 is 128 + 7, so the controller is 7.
        // Equal stored values are shown as the full range, here turned round to 0 and 127.
        QTest::newRow("equal values inverted") << QList<int>{0, 135, 0, 0} << 0 << 7 << "0" << "127" << "cc7" << false;
        QTest::newRow("equal values") << QList<int>{0, 7, 0, 0} << 0 << 7 << "127" << "0" << "cc7" << false;
        // Both value bytes are 128; without the note bit they are 0 and 0, so they count as equal
        // and show as 127 and 0.
        QTest::newRow("equal note values") << QList<int>{0, 7, 128, 128} << 1 << 7 << "127" << "0" << "note7" << false;
        // Number 14 has no entry among the special functions and falls back to entry 0.
        QTest::newRow("special beyond the list") << QList<int>{16, 14, 0, 0} << 2 << 0 << "0" << "0" << "special0" << false;
    }
    void switches()
    {
        QFETCH(QList<int>, bytes);
        QFETCH(int, function);
        QFETCH(int, number);
        QFETCH(QString, on);
        QFETCH(QString, off);
        QFETCH(QString, label);
        QFETCH(bool, out_a);
        KelmiranApp& app = App();
        // Each list gets names made of its own stem and the number, so a label such as "cc20"
        // tells both which list was used and which entry.
        auto name = [](QStringList& list, const char* stem) {
            list = QStringList();
            for (int n = 0; n < 128; ++n)
                list << QString::fromLatin1(stem) + QString::number(n);
        };
        name(app.CC_Default_Function_Names_List, "cc");
        name(app.Note_Name_List, "note");
        name(app.CC_Special_Function_Names_List, "special");
        // A slot other than 0 lets a wrong offset show up: its bytes are 2, 10, 18 and 26.
        const int i = 2;
        for (int k = 0; k < 4; ++k)
            app.SW_Settings_Array[i + 8 * k] = byte(bytes[k]);
        // A copy of the whole array, taken before showing it, for the comparison at the end.
        const QByteArray before(reinterpret_cast<const char*>(app.SW_Settings_Array.data()), 128);
        w->Distribute_Settings();
        // In the order of the function codes, so that function indexes the pop-up expected to be
        // visible.
        const char* pops[3] = {"SW_Send_CC_No", "SW_Send_Note_No", "SW_Special_Function_No"};
        Check_All({{"SW_Function", i, function}, {pops[function], i, number}, {"SW_On_Value", i, on},
                   {"SW_Off_Value", i, off}, {"SW_DnamicText_CC_Function", i, label}, {"SW_OutA", i, out_a}});
        // The three number pop-ups take turns: the one of the current function is visible and the
        // other two are hidden.
        for (int f = 0; f < 3; ++f)
            QCOMPARE(Platform::Own_Visible(w->Popup(pops[f], i)), f == function);
        // Replacements such as 127 and 0 for equal values, or entry 0 for special 14, concern the
        // display alone; the stored bytes stay as they were.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(app.SW_Settings_Array.data()), 128), before);
    }

    void basicBytes()
    {
        KelmiranApp& app = App();
        auto& b = app.Basic_Settings_Array;
        // The last of these, 96, is 0x60 with bits 0 to 4 clear, so byte 7 gives option 0 for both
        // groups and no link. Byte 5 is the tap controller sent, 14.
        const QList<int> first = {208, 16, 16, 144, 0, 14, 0, 96};
        for (int k = 0; k < 8; ++k)
            b[k] = byte(first[k]);
        // Bytes 13 and 57 hold 255 and 133, which have no entry in their controller lists, so both
        // lists are expected on entry 120.
        b[8] = 56, b[9] = 51, b[10] = 229, b[11] = 15, b[12] = 31, b[13] = 255, b[14] = 131, b[15] = 12;
        b[56] = 0, b[57] = 133, b[58] = 7, b[59] = 0;
        w->Distribute_Settings();
        Check_All({{"PC_Table_Enable_RadioButton", 0, true}, {"PC_Show_0_127_Main", -1, 1}, {"PC_RXCH_Main", -1, 0},
                   {"R_RXCH_Main", -1, 0}, {"R_Local_RXCH_Main", -1, 0}, {"SW_RX_CH", -1, 0},
                   {"SW_Send_CC_when_Dornaline_Button_received", -1, true}, {"B_Tap_CC_TX_CH", -1, 0},
                   {"B_Tap_TX_CC_No", -1, 14}, {"B_Send_Tap_CC_To_Out", 0, false}, {"B_Send_Tap_CC_To_Out", 1, false},
                   {"B_Tap_CC_mode", 0, true}, {"R_Local_Tap_Relais_mode", 0, true}, {"B_Enable_Declick_A", -1, true},
                   {"B_Enable_Declick_B", -1, true}, {"B_Relais_Option_A", -1, 0}, {"B_Relais_Option_B", -1, 0},
                   {"B_Link_Radio_Buttons", -1, false},
                   {"B_Forward_MIDI_In_to", 0, true}, {"B_Forward_MIDI_In_to", 1, false}, {"B_Forward_MIDI_In_to", 2, false},
                   {"B_Forward_Dornaline_to", 0, true}, {"B_Forward_Dornaline_to", 1, true},
                   {"SW_Use_CC_to_switch_Relays", -1, false}, {"SU_Process_Data_from_MIDI_In", 0, false},
                   {"B_Forward_to_MIDI_OutA", 0, true}, {"B_Forward_to_MIDI_OutA", 1, true},
                   {"B_Forward_to_MIDI_OutA", 2, false}, {"B_Forward_to_MIDI_OutB", 0, true},
                   {"B_Forward_to_MIDI_OutB", 3, false}, {"R_RXCH_SW_Main", -1, 6}, {"R_Local_RXCH_SW_Main", -1, 16},
                   {"B_Tap_CC_RX_CH", -1, 0}, {"B_Tap_RX_CC_No", -1, 120}, {"B_LED_Show_FC_Detected", -1, false},
                   {"B_LED_Show_Data_Received", -1, false}, {"SU_No_Legacy_detection", -1, false},
                   {"SW_Send_CC_at_Manual_Operation", -1, false}, {"B_Relais_Option_A_Allow_off", -1, true},
                   {"B_Relais_Option_B_Allow_off", -1, true}, {"B_Song_Select_RX_CH", -1, 1},
                   {"B_Song_Select_CC_No", -1, 120}, {"SU_Tuner_activate_CC_No", -1, "7"},
                   {"Wah_Effects_Model_Selector", -1, 0}});

        // The group page is disabled with the table; groups, link and soft cross-fade from byte 7.
        b[0] = 0x40, b[7] = 31, b[6] = 3;
        // 31 is 16 + 4 * 3 + 3: the link bit, option 3 for group B in bits 2 and 3, and option 3
        // for group A in bits 0 and 1.
        w->Distribute_Settings();
        Check_All({{"PC_Table_Enable_RadioButton", 1, true}, {"B_Relais_Option_A", -1, 3}, {"B_Relais_Option_B", -1, 3},
                   {"B_Link_Radio_Buttons", -1, true}, {"B_Enable_Declick_A", -1, false},
                   {"B_Tap_CC_mode", 1, true}, {"R_Local_Tap_Relais_mode", 1, true}});
        // The remembered options have to follow the model as well; a stale one would make the next
        // change event look like a new choice.
        QCOMPARE(w->Last_B_Relais_Option_A, quint8(3));
        QVERIFY(w->Last_B_Link_Radio_Buttons);
        // 6 is 4 * 1 + 2, so group A shows 2 and group B shows 1. Unequal options reveal groups
        // that were swapped, which the 3 and 3 above could not.
        b[7] = 6;
        w->Distribute_Settings();
        Check_All({{"B_Relais_Option_A", -1, 2}, {"B_Relais_Option_B", -1, 1}});
    }

    void bytesWithoutAnEntryStayAsLoaded_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("shown");
        // No entry: the receive list keeps what it showed ("Disabled"), the send list shows its first.
        QTest::newRow("tap controller 200") << 13 << 200 << "B_Tap_RX_CC_No" << 120;
        // The highest controller number in these rows that shows as itself; 200 above falls to
        // entry 120.
        QTest::newRow("tap controller 119") << 13 << 119 << "B_Tap_RX_CC_No" << 119;
        // 125 and the next row's 124 mark the end of the send list: 124 still has an entry, 125
        // falls back to entry 0.
        QTest::newRow("tap output 125") << 5 << 125 << "B_Tap_TX_CC_No" << 0;
        QTest::newRow("tap output Start - Stop") << 5 << 124 << "B_Tap_TX_CC_No" << 124;
        QTest::newRow("song controller 120") << 57 << 120 << "B_Song_Select_CC_No" << 120;
        // A model number without an entry shows entry 1 here, not the first one.
        QTest::newRow("pedal model 5") << 59 << 5 << "Wah_Effects_Model_Selector" << 1;
        // 47 is 32 + 15 and shows entry 15, so the 32 is not part of the channel. 16 is an entry
        // of its own, as the next test uses it.
        QTest::newRow("tap channel 47") << 4 << 47 << "B_Tap_CC_TX_CH" << 15;
    }
    void bytesWithoutAnEntryStayAsLoaded()
    {
        QFETCH(int, byte);
        QFETCH(int, value);
        QFETCH(QString, control);
        QFETCH(int, shown);
        // QFETCH declares a local int called byte that hides the type, so the cast needs the
        // leading colons.
        App().Basic_Settings_Array[byte] = ::byte(value);
        w->Distribute_Settings();
        QCOMPARE(w->Popup(qPrintable(control))->List_Index(), shown);
        // The control shows a substitute, but the model must keep the byte as it was loaded.
        QCOMPARE(int(App().Basic_Settings_Array[byte]), value);
    }

    void storedMultipleTapChannel()
    {
        // 16 selects the entry after the sixteen channels numbered 0 to 15, which stands for
        // several channels at once.
        App().Basic_Settings_Array[4] = 16;
        int dialogs = 0;
        // Counts the cases in which entry 16 arrives as a user's choice would, with the loading
        // flag off. The event may well fire during the distribution, but the flag must be on by
        // then.
        w->Popup("B_Tap_CC_TX_CH")->Bind("Change", [this, &dialogs](QWidget* c, Platform::Event_Args&) {
            if (static_cast<Platform::Popup_Menu*>(c)->List_Index() == 16 && !w->Flag_Preset_Loading)
                ++dialogs;
            return false;
        });
        w->Distribute_Settings();
        QCOMPARE(w->Popup("B_Tap_CC_TX_CH")->List_Index(), 16);
        QCOMPARE(dialogs, 0);
        // With several channels the single controller and output choices do not apply, so they are
        // disabled. Storing channel 2 below must enable them again, which shows that a refill
        // works in both directions.
        QVERIFY(!Platform::Own_Enabled(w->Popup("B_Tap_TX_CC_No")));
        QVERIFY(!Platform::Own_Enabled(w->Check("B_Send_Tap_CC_To_Out", 1)));
        QVERIFY(!Platform::Own_Enabled(w->Radio("B_Tap_CC_mode", 0)));
        App().Basic_Settings_Array[4] = 2;
        w->Distribute_Settings();
        QCOMPARE(w->Popup("B_Tap_CC_TX_CH")->List_Index(), 2);
        QVERIFY(Platform::Own_Enabled(w->Popup("B_Tap_TX_CC_No")));
    }

    void refreshNeverRecalculatesLoadedLoops()
    {
        // The loops page recalculates every preset's loop bits when an option differs from the one it
        // last worked out; filling the options from the model must not count as such a change.
        int recalculations = 0;
        // The remembered option is read through the pointer when the event fires, not when the
        // watch is set up. The distribution therefore has to update it before it moves the pop-up;
        // in the other order the two differ for a moment and the change is counted.
        auto watch_option = [this, &recalculations](const char* name, const quint8* last) {
            w->Popup(name)->Bind("Change", [&recalculations, last](QWidget* c, Platform::Event_Args&) {
                if (static_cast<Platform::Popup_Menu*>(c)->List_Index() != *last)
                    ++recalculations;
                return false;
            });
        };
        watch_option("B_Relais_Option_A", &w->Last_B_Relais_Option_A);
        watch_option("B_Relais_Option_B", &w->Last_B_Relais_Option_B);
        // The same watch for the link check box, whose event is Action and whose remembered value
        // is a bool.
        w->Check("B_Link_Radio_Buttons")->Bind("Action", [this, &recalculations](QWidget* c, Platform::Event_Args&) {
            if (static_cast<Platform::Check_Box*>(c)->Value() != w->Last_B_Link_Radio_Buttons)
                ++recalculations;
            return false;
        });
        // 27 in all: link on, option 2 for group B and option 3 for group A, so each of the three
        // watched controls is given a value other than zero.
        App().Basic_Settings_Array[7] = 16 | 8 | 3;
        w->Distribute_Settings();
        QCOMPARE(recalculations, 0);
        // Without this the count of zero would also be reached by a distribution that leaves the
        // pop-ups alone.
        QCOMPARE(w->Popup("B_Relais_Option_B")->List_Index(), 2);
    }

    void twiceAlikeWithMarksAndFlagRestored_data()
    {
        QTest::addColumn<bool>("marks");
        QTest::newRow("marks off") << false;
        QTest::newRow("marks on") << true;
    }
    void twiceAlikeWithMarksAndFlagRestored()
    {
        QFETCH(bool, marks);
        KelmiranApp& app = App();
        // With such handlers the loading flag alone cannot protect the marks; the distribution has
        // to put them back itself.
        for (int s = 0; s < 8; ++s)
            Mark_On(w->Popup("PC_Show_0_127", s), "Change");  // its handler marks even while loading
        app.PC_Settings_Array[4] = 0x83;
        app.Basic_Settings_Array[7] = 0x5A;
        app.SW_Settings_Array[5] = 0x30;
        // Set after the preparations, so nothing done above can alter the marks that the
        // distribution finds.
        Set_Marks(marks, marks);
        QVERIFY(w->Flag_Preset_Loading);  // as construction left it
        w->Distribute_Settings();
        // The distribution ends with the flag off even if it was on at the start, so the first
        // refresh is what makes the window ready for edits.
        QVERIFY(!w->Flag_Preset_Loading);
        QCOMPARE(Save_Mark(), marks);
        QCOMPARE(Update_Mark(), marks);
        // The second pass starts from controls that already show the model, so it would reveal a
        // result that depends on what was shown before, or a handler that changed a stored byte.
        const QString first = Snapshot(w);
        const QByteArray basic(reinterpret_cast<const char*>(app.Basic_Settings_Array.data()), 64);
        w->Distribute_Settings();
        QCOMPARE(Snapshot(w), first);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(app.Basic_Settings_Array.data()), 64), basic);
    }

    void outputCaptionsFollowThePorts_data()
    {
        // The bits as the rows use them: 1 is MIDI In; 4, 8 and 16 are Out, Thru and internal for
        // side A; 32, 64 and 128 are the same for side B.
        QTest::addColumn<int>("ports");
        QTest::addColumn<QStringList>("a");  // box, forward, tap, filter
        QTest::addColumn<QStringList>("b");
        QTest::addColumn<bool>("frame");
        // The port button expected to be on: 0 where A is a single Out, 1 in the other rows with
        // the frame disabled.
        QTest::addColumn<int>("radio");  // -1: left as it was
        QTest::addColumn<bool>("midi_in");
        const QStringList out_a{"Out A", "MIDI Out A", "Out A", "MIDI Thru Filter Out A:"};
        const QStringList out_b{"Out B", "MIDI Out B", "Out B", "MIDI Thru Filter Out B:"};
        const QStringList internal{"Int.", "Internal", "Internal", "Internal:"};
        const QStringList single_a{"OUT", "MIDI Out", "OUT", "MIDI Thru Filter:"};
        const QStringList thru{"Thru", "MIDI Thru", "Thru", "MIDI Thru:"};
        // 37 is 32 + 4 + 1: an Out on both sides and MIDI In. With two outputs the captions need
        // their letters, and the user may still choose the port, so the frame stays enabled.
        QTest::newRow("no unit (37)") << 37 << out_a << out_b << true << -1 << true;
        // A side without a bit counts as internal, and neither caption carries a letter.
        QTest::newRow("0") << 0 << internal << internal << false << 1 << false;
        QTest::newRow("out A, thru B") << (4 | 64 | 1) << single_a << thru << false << 0 << true;
        // The caption of a single Out differs by side: "OUT" for A, but "Out" for B. The
        // comparison is exact, so the case matters.
        QTest::newRow("thru A, out B") << (8 | 32) << thru << QStringList{"Out", "MIDI Out", "Out", "MIDI Thru Filter:"}
                                       << false << 1 << false;
        // The letters come back when both sides are marked internal by their own bits, unlike the
        // row with 0.
        QTest::newRow("both internal") << (16 | 128) << QStringList{"Int. A", "Internal A", "Internal A", "Internal A:"}
                                       << QStringList{"Int. B", "Internal B", "Internal B", "Internal B:"} << false << 1
                                       << false;
        QTest::newRow("out A, internal B") << (4 | 128) << single_a << internal << false << 0 << false;
        // With both bits set on side A, Out takes precedence over Thru.
        QTest::newRow("out and thru A") << (4 | 8) << single_a << internal << false << 0 << false;
    }
    void outputCaptionsFollowThePorts()
    {
        QFETCH(int, ports);
        QFETCH(QStringList, a);
        QFETCH(QStringList, b);
        QFETCH(bool, frame);
        QFETCH(int, radio);
        QFETCH(bool, midi_in);
        App().Super_User_Settings_Array[1] = byte(ports);
        // Afterwards port 0 is on, whatever was chosen before. A row with -1 expects to find it
        // still on after the renaming.
        w->Radio("Wah_Zubrak_Midi_Port", 1)->Set_Value(true);
        w->Radio("Wah_Zubrak_Midi_Port", 0)->Set_Value(true);
        // Set after the port buttons were moved, since that may mark as well. The two marks
        // differ, so clearing both, setting both or swapping them would be noticed.
        Set_Marks(false, true);
        w->Rename_MIDI_Outputs();
        // The first and the last of the eight slots stand for the whole row.
        for (int s : {0, 7}) {
            QCOMPARE(w->Check("PC_OutA", s)->Caption(), a[0]);
            QCOMPARE(w->Check("SW_OutA", s)->Caption(), a[0]);
            QCOMPARE(w->Check("PC_OutB", s)->Caption(), b[0]);
            QCOMPARE(w->Check("SW_OutB", s)->Caption(), b[0]);
        }
        QCOMPARE(w->Check("B_Forward_MIDI_In_to", 1)->Caption(), a[1]);
        QCOMPARE(w->Check("B_Forward_MIDI_In_to", 2)->Caption(), b[1]);
        // The first box of this row is no MIDI output, so its caption must not change with the
        // ports.
        QCOMPARE(w->Check("B_Forward_MIDI_In_to", 0)->Caption(), QStringLiteral("Dornaline"));
        QCOMPARE(w->Check("B_Send_Tap_CC_To_Out", 0)->Caption(), a[2]);
        QCOMPARE(w->Check("B_Send_Tap_CC_To_Out", 1)->Caption(), b[2]);
        QCOMPARE(w->Text("B_Text_Midi_Out_A")->Text(), a[3]);
        QCOMPARE(w->Text("B_Text_Midi_Out_B")->Text(), b[3]);
        QCOMPARE(Platform::Own_Enabled(w->Get<QWidget>("Wah_Canvas_Midi_Out")), frame);
        QCOMPARE(w->Radio("Wah_Zubrak_Midi_Port", radio < 0 ? 0 : radio)->Value(), true);
        // This text and the next depend on the MIDI In bit alone and not on what the two outputs
        // are.
        QCOMPARE(w->Text("B_Text_4")->Text(), midi_in ? QStringLiteral("MIDI Thru (Data NOT processed by the MIDI Mapping)")
                                                      : QStringLiteral("Internal MIDI"));
        QCOMPARE(w->Text("B_Text_7")->Text(), midi_in ? QStringLiteral("Send Data from MIDI In to:") : QStringLiteral("Send to:"));
        QVERIFY(!Save_Mark());
        QVERIFY(Update_Mark());
    }

    void presetNumberLabels_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("numbering");
        QTest::addColumn<QStringList>("labels");  // rows 0, 8, 9
        QTest::newRow("page 0") << 0 << 0 << QStringList{"0", "8", "9"};
        QTest::newRow("page 0 from 1") << 0 << 1 << QStringList{"1", "9", "10"};
        QTest::newRow("page 11 from 1") << 11 << 1 << QStringList{"111", "119", "120"};
        // The labels are calculated for all ten rows, 10 * 12 + 9 = 129, although the presets end
        // at 127.
        QTest::newRow("page 12") << 12 << 0 << QStringList{"120", "128", "129"};
        QTest::newRow("page 12 from 1") << 12 << 1 << QStringList{"121", "129", "130"};
    }
    void presetNumberLabels()
    {
        QFETCH(int, page);
        QFETCH(int, numbering);
        QFETCH(QStringList, labels);
        // The numbering is taken from the MIDI Mapping page's chooser and applies to the labels of
        // all three pages.
        w->Popup("PC_Show_0_127_Main")->Set_List_Index(numbering);
        w->Last_Show_Page = quint8(page);
        w->Rewrite_Prog_No_Main();
        const int rows[3] = {0, 8, 9};
        // Rows 0, 8 and 9 cover the start of the page and the two rows beyond the last preset on
        // page 12.
        for (int k = 0; k < 3; ++k)
            for (const char* name : {"PC_DynamicText_No_Main", "R_Local_DynamicText_No_Main", "R_DynamicText_No_Main"})
                QCOMPARE(w->Text(name, rows[k])->Text(), labels[k]);
    }

    void presetNameFieldsKeepTheMarks_data()
    {
        QTest::addColumn<bool>("marks");
        QTest::newRow("marks off") << false;
        QTest::newRow("marks on") << true;
    }
    void presetNameFieldsKeepTheMarks()
    {
        QFETCH(bool, marks);
        KelmiranApp& app = App();
        // Each name tells its preset, so a wrong offset is visible. Preset 121 has no name: its
        // field must be emptied, not skipped.
        for (int p = 0; p < 128; ++p)
            app.Presets_Array[p]->Name = p == 121 ? QString() : QStringLiteral("P%1").arg(p);
        for (int row = 0; row < 10; ++row)
            for (const char* name : {"R_Text_Preset_Name", "R_Local_Text_Preset_Name", "PC_Text_Preset_Name"}) {
                // The old text makes a field that was not rewritten recognisable. The marking
                // handler is bound afterwards, so this line does not trigger it.
                w->Field(name, row)->Set_Text("old");
                Mark_On(w->Field(name, row), "TextChange");
            }
        Set_Marks(marks, marks);
        // Page 12 is the short one: rows 0 to 7 are presets 120 to 127.
        w->Last_Show_Page = 12;
        w->Rewrite_Preset_Names();
        for (const char* name : {"R_Text_Preset_Name", "R_Local_Text_Preset_Name", "PC_Text_Preset_Name"}) {
            QCOMPARE(w->Field(name, 0)->Text(), QStringLiteral("P120"));
            QCOMPARE(w->Field(name, 1)->Text(), QString());
            QCOMPARE(w->Field(name, 7)->Text(), QStringLiteral("P127"));
            // Row 8 would be preset 128, which does not exist, so the field keeps its text and the
            // array is not read beyond its end.
            QCOMPARE(w->Field(name, 8)->Text(), QStringLiteral("old"));
        }
        // The rewritten fields carry handlers that mark, so equal marks here mean that the rewrite
        // restored them.
        QCOMPARE(Save_Mark(), marks);
        QCOMPARE(Update_Mark(), marks);
    }
};

// Supplies main() with the application object that widgets need. The class with Q_OBJECT is
// defined in this source file, so its generated moc code has to be included below, after the
// definition.
QTEST_MAIN(TestAdvancedDistribution)
#include "tst_advanced_distribution.moc"
