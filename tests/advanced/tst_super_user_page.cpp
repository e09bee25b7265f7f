// The super-user page on the real layouts: the hardware refresh of every page, the lock and
// port-name rules, collecting and comparing the service table, the unit options in the basic
// settings table, and the exact pedal messages (through a recording pedal link).
#include "Menu_Clicks.h"
#include "tst_advanced_fixture.h"
#include "../pedals/Pedal_Link_Recorder.h"

#include "advanced/Super_User_Page.h"
#include "app/Flag_Guard.h"
#include "common_windows/Window_StringInputDialog.h"
#include "dialogs/Dialog_Openers.h"
#include "easysetup/Rig_Page.h"
#include "easysetup/Window_Easy_Setup.h"
#include "link/Firmware.h"
#include "pedals/Pedal_Transfers.h"
#include "pedals/Wah_Page.h"

#include <QStyleHints>

using namespace AdvancedFixture;

namespace {

// A recorder that also answers the pairing write as told.
struct Pairing_Recorder : Pedal_Link_Recorder {
    // The outcome the next pairing write reports. It starts as Confirmed, so a test sets it just
    // to see how the page takes another end.
    Pedals::Pairing_End pairing = Pedals::Pairing_End::Confirmed;
    // Keeps the message in the same list as the other recorded traffic, so that Hex() shows it,
    // then returns the preset outcome without waiting for a device.
    Pedals::Pairing_End Write_Pairing_Code(const QByteArray& m) override
    {
        sent << m;
        return pairing;
    }
};

}  // namespace

// Each test gets a fresh window and a fresh recorder from init(). Tests then put a service table
// into the page through Distribute(), act on the controls, and compare the tables in App(), the
// marks and the recorded messages. Ports() and Captions() turn the state of the port entries into
// one short string, so that a whole rule can be compared at once.
class TestSuperUserPage : public QObject {
    Q_OBJECT
    Window_Main_Class* w = nullptr;
    Super_User_Page* p = nullptr;
    // Points into the recorder that init() hands over to Pedals::Set_Link(); the page object does
    // not own it, and it is not to be used once cleanup() has run.
    Pairing_Recorder* link = nullptr;

    bool Enabled(const char* name, int index = -1) const
    {
        QWidget* x = w->Get<QWidget>(QString::fromLatin1(name), index);
        return x && x->isEnabled();
    }
    bool On(const char* name, int index = -1) const
    {
        auto* b = w->Get<QAbstractButton>(QString::fromLatin1(name), index);
        return b && b->isChecked();
    }
    // Plays the arrival of a hardware byte, a lock byte and a port byte: stores them, raises the
    // "received" flag and runs the refresh. The refresh must take that flag down and leave the
    // loading flag as `loading` set it. A failed check ends this helper but not the calling test,
    // although the test is still counted as failed.
    void Distribute(quint8 hardware, quint8 locks, quint8 ports, bool loading)
    {
        App().HW_Configuration_Array[2] = hardware;
        App().Super_User_Settings_Array[0] = locks;
        App().Super_User_Settings_Array[1] = ports;
        App().Flag_SU_Settings_received_from_Zubrak = true;
        w->Flag_Preset_Loading = loading;
        w->Distribute_SuperUser_and_HwSettings();
        QCOMPARE(w->Flag_Preset_Loading, loading);  // as the caller set it
        // Lowered again whatever the caller asked for, so that clicks that follow in the test are
        // stored like a user's.
        w->Flag_Preset_Loading = false;
        QVERIFY(!App().Flag_SU_Settings_received_from_Zubrak);
    }
    // The captions of Out A's three entries (2 to 4) and then Out B's (5 to 7). Entries 0 and 1,
    // MIDI In and its internal entry, are left out.
    QString Captions() const
    {
        QStringList out;
        for (int i = 2; i <= 7; ++i)
            out << p->SU_PortNames(i)->text();
        return out.join('|');
    }
    // One character for each port entry 0 to 7: "-" disabled, "X" chosen, "o" selectable but not
    // chosen. Disabled is asked first, so a disabled entry reads "-" whatever value it holds. In
    // "X-Xo-Xo-", MIDI In, MIDI Out A and MIDI Out B are chosen and both Thrus can be selected.
    QString Ports() const
    {
        QString s;
        for (int i = 0; i < 8; ++i)
            s += !p->SU_PortNames(i)->isEnabled() ? QLatin1Char('-') : p->SU_PortNames(i)->Value() ? QLatin1Char('X') : QLatin1Char('o');
        return s;
    }

private slots:
    void initTestCase()
    {
        // A click on a pop-up's item right after the list opened counts as a choice.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
    }
    // The order matters: the recorder has to be in place before the first distribution, and both
    // records are emptied last, so that a test counts just what it causes itself.
    void init()
    {
        w = Fresh_Window(false);
        p = w->Super_User();
        auto recorder = std::make_unique<Pairing_Recorder>();
        // Taken before the move below, after which the unique_ptr is empty.
        link = recorder.get();
        Pedals::Set_Link(std::move(recorder));
        Dialogs::Clear_Seams();
        // The common starting point: hardware bits 0 and 1, no locks, and port byte 37 = 1 + 4 +
        // 32, which chooses entries 0, 2 and 5. The loading flag is up, so that filling the page
        // does not store anything.
        Distribute(3, 0, 37, true);
        Platform::Seam::Clear();
        link->Clear();
    }
    void cleanup() { Pedals::Set_Link(nullptr); }
    // The window goes before the application object, since its pages work on the tables that App()
    // holds.
    void cleanupTestCase()
    {
        Window_Main_Discard();
        App_Discard_Instance();
    }

    // ---- Hardware refresh ----

    void hardwareRefresh_data()
    {
        // The hardware byte, tested bit by bit: 3 has bits 0 and 1 set, so SU_HW_Settings[0] is
        // checked and [7] is not, while 128 is bit 7 alone.
        QTest::addColumn<int>("hardware");
        QTest::addColumn<int>("locks");
        QTest::addColumn<QString>("expect");  // name[index]=e|d (enabled) or c|u (checked)
        QTest::newRow("offline") << 3 << 0
                                 << "PC_OutXLR[0]=e B_Forward_MIDI_In_to[0]=e R_Group_Box_Main=e SU_Process_Data_from_MIDI_In[1]=e "
                                    "SW_Use_CC_to_switch_Relays=e B_Placard_24=e B_Relais_Option_A=e B_Enable_Declick_B=e "
                                    "R_Invert_Relais[5]=e B_Forward_MIDI_In_to[1]=e B_Forward_MIDI_In_to[2]=e "
                                    "SU_HW_Settings[0]=c SU_HW_Settings[7]=u B_Btn_Zubrak_FwUpgrade=d";
        // Without relay hardware all the relay controls listed here are greyed, but the XLR
        // outputs stay enabled: those depend on bit 7, as the legacy row shows.
        QTest::newRow("no loops") << 0 << 0
                                  << "R_Group_Box_Main=d R_Group_Box_1=d R_Group_Box_2=d SU_Process_Data_from_MIDI_In[1]=d "
                                     "SW_Use_CC_to_switch_Relays=d B_Placard_24=d B_Placard_25=d B_Relais_Option_A=d "
                                     "B_Relais_Option_B_Allow_off=d B_Enable_Declick_A=d B_Text_20_2=d PC_OutXLR[3]=e";
        // A legacy unit has its XLR boxes and first forwarding box cleared as well as disabled.
        // The test ticks them beforehand, so "u" can come from the refresh alone.
        QTest::newRow("legacy, no loops") << 128 << 0
                                          << "PC_OutXLR[0]=d PC_OutXLR[7]=u B_Forward_MIDI_In_to[0]=d "
                                             "B_Forward_MIDI_In_to[0]=u R_Group_Box_Main=d SU_HW_Settings[7]=c";
        // Lock bit 0 greys group A and leaves group B free. The checked states expected here come
        // from the Temp tables that the test fills, which shows that a locked group displays those
        // values.
        QTest::newRow("group A locked") << 3 << 1
                                        << "B_Relais_Option_A=d B_Relais_Option_A_Allow_off=d B_Relais_Option_A_Allow_off=c "
                                           "R_Invert_Relais[0]=d R_Send_Puls[3]=d R_Invert_Relais[1]=c R_Send_Puls[2]=c "
                                           "B_Relais_Option_B=e R_Invert_Relais[4]=e SU_Limitations[0]=c";
        // 0x30 is lock bits 4 and 5. Forwarding to Out A, ticked beforehand, must end up cleared
        // and disabled, while forwarding to Out B stays enabled.
        QTest::newRow("MIDI In and Out A internal") << 3 << 0x30
                                                    << "B_Forward_MIDI_In_to[1]=d B_Forward_MIDI_In_to[1]=u "
                                                       "B_Forward_MIDI_In_to[2]=e";
    }
    // Prepares values a locked group must take over and boxes a refresh must clear, runs one
    // refresh under the loading flag, and then checks the controls listed in `expect`.
    void hardwareRefresh()
    {
        QFETCH(int, hardware);
        QFETCH(int, locks);
        QFETCH(QString, expect);
        KelmiranApp& app = App();
        app.Temp_Basic_Settings_Array[7] = 6;   // group A: third entry
        app.Temp_Basic_Settings_Array[15] = 4;  // group A allow-off
        app.Temp_R_Settings_Array[1] = 0x40;
        app.Temp_R_Settings_Array[2] = 0x80;
        // Ticked on all eight slots, so that an unchecked box afterwards proves that the refresh
        // cleared it.
        for (int s = 0; s < 8; ++s)
            w->Check("PC_OutXLR", s)->Set_Value(true);
        w->Check("B_Forward_MIDI_In_to", 0)->Set_Value(true);
        w->Check("B_Forward_MIDI_In_to", 1)->Set_Value(true);
        Distribute(quint8(hardware), quint8(locks), 37, true);
        // Splits each item into name, index and state: "R_Invert_Relais[5]=e" gives
        // R_Invert_Relais, 5 and e, while "B_Placard_24=e" has no bracket and gives index -1 for a
        // control that stands alone.
        for (const QString& item : expect.split(' ', Qt::SkipEmptyParts)) {
            const QString name = item.section('=', 0, 0).section('[', 0, 0);
            const int index = item.contains('[') ? item.section('[', 1).section(']', 0, 0).toInt() : -1;
            const QChar state = item.section('=', 1)[0];
            QWidget* x = w->Get<QWidget>(name, index);
            QVERIFY2(x, qPrintable(item));
            // "e" and "d" suit any widget; "c" and "u" suit buttons alone, because the other
            // branch casts to QAbstractButton and uses the result at once.
            if (state == 'e' || state == 'd')
                QVERIFY2(x->isEnabled() == (state == 'e'), qPrintable(item));
            else
                QVERIFY2(qobject_cast<QAbstractButton*>(x)->isChecked() == (state == 'c'), qPrintable(item));
        }
        // With group A locked, the pop-up shows the third entry (index 2), taken from the 6 put
        // into Temp_Basic_Settings_Array[7].
        if (locks & 1)
            QCOMPARE(w->Popup("B_Relais_Option_A")->List_Index(), 2);
    }

    // After Connect (flag clear) what the refresh clears reaches the model; after a read it does not.
    void refreshStoresOnlyWithoutTheLoadingFlag()
    {
        KelmiranApp& app = App();
        // The second block of eight bytes holds one byte per slot, so 8 + 2 is the third slot; bit
        // 32 is its XLR output.
        app.PC_Settings_Array[8 + 2] = 32;  // slot 3 to the XLR output
        w->Check("PC_OutXLR", 2)->Set_Value(true);
        // Reset after the box is ticked, so that a mark found later can come from the refresh
        // alone.
        Set_Marks(false, false);
        Distribute(128, 0, 37, true);
        // The box was cleared on the page, but under the loading flag the stored bit and the save
        // mark stay untouched.
        QCOMPARE(int(app.PC_Settings_Array[8 + 2] & 32), 32);
        QVERIFY(!Save_Mark());

        // The first legacy refresh cleared the box, so it is ticked again. The unit then goes back
        // to hardware 3 before 128 comes a second time, now without the flag, and this time the
        // cleared bit reaches the table and sets both marks.
        w->Check("PC_OutXLR", 2)->Set_Value(true);
        Distribute(3, 0, 37, false);
        Distribute(128, 0, 37, false);
        QCOMPARE(int(app.PC_Settings_Array[8 + 2] & 32), 0);
        QVERIFY(Save_Mark() && Update_Mark());
    }

    // The same refresh is reached by different routes, and the route decides whether cleared boxes
    // are stored. Called through App_Hooks the bit 32 survives; called through the firmware hook
    // it is removed.
    void firmwareUpdateRefreshRunsUnflagged()
    {
        // The firmware update's hook and the sync hook reach the same refresh; File > Disconnect
        // raises the flag around it.
        QVERIFY(Sync::Hooks().Advanced.Distribute_SuperUser_and_HwSettings);
        App().HW_Configuration_Array[2] = 128;
        w->Check("PC_OutXLR", 0)->Set_Value(true);
        App().PC_Settings_Array[8] = 32;
        App_Hooks::Advanced_Settings().Distribute_SuperUser_and_HwSettings();
        // The flag raised around the refresh has to be down again afterwards, or later changes by
        // the user would be taken for a fill and not stored.
        QVERIFY(!w->Flag_Preset_Loading);
        QCOMPARE(int(App().PC_Settings_Array[8] & 32), 32);
        App().HW_Configuration_Array[2] = 3;
        // Ticked anew because the first refresh cleared the box, so that the second one has
        // something to clear.
        w->Check("PC_OutXLR", 0)->Set_Value(true);
        App().HW_Configuration_Array[2] = 128;
        Firmware::Hooks().Distribute_SuperUser_and_HwSettings();
        QCOMPARE(int(App().PC_Settings_Array[8] & 32), 0);
    }

    // ---- Locks and port names ----

    void portRules()
    {
        // Start: MIDI In, MIDI Out A, MIDI Out B; after a distribution the internal entries are off.
        QCOMPARE(Ports(), QStringLiteral("X-Xo-Xo-"));
        // The letters A and B appear while both connectors play the same part. With both on MIDI
        // Out the captions say "MIDI Out A" and "MIDI Out B"; with both internal, further down, it
        // is "Internal A" and "Internal B".
        QCOMPARE(Captions(), QStringLiteral("MIDI Out A|MIDI Thru|Internal|MIDI Out B|MIDI Thru|Internal"));

        // Thru on Out A: Out B stays MIDI Out and its Thru is disabled; Out A's MIDI Out again frees it.
        QTest::mouseClick(p->SU_PortNames(3), Qt::LeftButton);
        // Entry 3 is now chosen in place of 2, and entry 6, Out B's Thru, has gone from "o" to
        // "-": the two Thrus exclude each other.
        QCOMPARE(Ports(), QStringLiteral("X-oX-X--"));
        QCOMPARE(Captions(), QStringLiteral("MIDI Out|MIDI Thru|Internal|MIDI Out|MIDI Thru|Internal"));
        // The page now differs from the table last distributed, which enables the button; choosing
        // MIDI Out again makes them equal and disables it.
        QVERIFY(p->SU_Btn_Update_Super_User_settings()->isEnabled());
        QTest::mouseClick(p->SU_PortNames(2), Qt::LeftButton);
        QCOMPARE(Ports(), QStringLiteral("X-Xo-Xo-"));
        QVERIFY(!p->SU_Btn_Update_Super_User_settings()->isEnabled());

        // Out A internal while on Thru: Internal only; Out B's Thru selectable again.
        QTest::mouseClick(p->SU_PortNames(3), Qt::LeftButton);
        // Locks 4, 5 and 6 make MIDI In, Out A and Out B internal. Locking Out A takes away its
        // Thru, and with it the reason for Out B's Thru to be disabled.
        QTest::mouseClick(p->SU_Limitations(5), Qt::LeftButton);
        QCOMPARE(Ports(), QStringLiteral("X---XXo-"));
        QCOMPARE(Captions(), QStringLiteral("MIDI Out|MIDI Thru|Internal|MIDI Out|MIDI Thru|Internal"));
        // Both internal, and MIDI In internal.
        QTest::mouseClick(p->SU_Limitations(6), Qt::LeftButton);
        QTest::mouseClick(p->SU_Limitations(4), Qt::LeftButton);
        QCOMPARE(Ports(), QStringLiteral("-X--X--X"));
        QCOMPARE(Captions(), QStringLiteral("MIDI Out|MIDI Thru|Internal A|MIDI Out|MIDI Thru|Internal B"));
        p->Collect_SuperUserSettings();
        // 0x70 is lock bits 4, 5 and 6. The port byte 146 is 2 + 16 + 128, the chosen entries 1, 4
        // and 7, in agreement with "-X--X--X" above.
        QCOMPARE(int(App().Super_User_Settings_Array[0]), 0x70);
        QCOMPARE(int(App().Super_User_Settings_Array[1]), 146);

        // Unchecking Out B's lock: back to MIDI Out.
        QTest::mouseClick(p->SU_Limitations(6), Qt::LeftButton);
        QCOMPARE(Ports(), QStringLiteral("-X--XXo-"));

        // A table with Out B on Thru shows Out A's Thru disabled.
        Distribute(3, 0, 1 | 4 | 64, true);
        // 1 | 4 | 64 chooses entries 0, 2 and 6. The rule that greys the other Thru thus holds for
        // a table shown as well as for a click.
        QCOMPARE(Ports(), QStringLiteral("X-X--oX-"));
    }

    void collectAndCompare()
    {
        // The numbers from 9 down to 4 are marks in bytes 2 to 7: collecting rewrites bytes 0 and
        // 1 from the page and must leave the rest as they were received.
        App().Super_User_Settings_Array = {0, 37, 9, 8, 7, 6, 5, 4};
        p->Collect_SuperUserSettings();
        QCOMPARE(App().Super_User_Settings_Array, (std::array<quint8, 8>{0, 37, 9, 8, 7, 6, 5, 4}));
        for (int i = 0; i < 8; ++i)
            p->SU_Limitations(i)->Set_Value(true);
        p->Collect_SuperUserSettings();
        // All eight locks are set, so the lock byte is 255, and byte 2 still holds its mark.
        QCOMPARE(int(App().Super_User_Settings_Array[0]), 255);
        QCOMPARE(int(App().Super_User_Settings_Array[2]), 9);

        // Lock 0 alone: the page differs; "Update Zubrak + SU" only while the unit is behind too.
        Distribute(3, 0, 37, true);
        // With both marks down the unit counts as up to date, so a changed lock offers the update
        // of the super-user settings alone.
        Set_Marks(false, false);
        QTest::mouseClick(p->SU_Limitations(0), Qt::LeftButton);
        QVERIFY(p->SU_Btn_Update_Super_User_settings()->isEnabled());
        QVERIFY(!p->SU_Btn_Update_Zubrak_and_Super_User_settings()->isEnabled());
        QCOMPARE(Ports(), QStringLiteral("X-Xo-Xo-"));  // locks 0-3 and 7 leave the page alone
        // Setting the mark does not run the buttons' check; the click on lock 7 does, and the
        // second button then comes on.
        Set_Marks(false, true);
        QTest::mouseClick(p->SU_Limitations(7), Qt::LeftButton);
        QVERIFY(p->SU_Btn_Update_Zubrak_and_Super_User_settings()->isEnabled());
        // Taking both locks back makes the page equal to the table again. Both buttons go off
        // although the update mark is still set, because the second one needs a difference on the
        // page too.
        QTest::mouseClick(p->SU_Limitations(7), Qt::LeftButton);
        QTest::mouseClick(p->SU_Limitations(0), Qt::LeftButton);
        QVERIFY(!p->SU_Btn_Update_Super_User_settings()->isEnabled());
        QVERIFY(!p->SU_Btn_Update_Zubrak_and_Super_User_settings()->isEnabled());
    }

    // The write buttons are built enabled; only a lock or port change runs their check, so a table
    // the page already shows leaves them as they are, and one that changes the page runs it once
    // more when the whole table is shown.
    void writeButtonsAreBuiltEnabled()
    {
        // Two digits, 1 for enabled: first the super-user update button, then the one that updates
        // the unit as well.
        const auto buttons = [this] {
            return QString::number(p->SU_Btn_Update_Super_User_settings()->isEnabled())
                   + QString::number(p->SU_Btn_Update_Zubrak_and_Super_User_settings()->isEnabled());
        };
        // init() has already distributed one table by now, but it matched what the page showed, so
        // the buttons are still as built.
        QCOMPARE(buttons(), QStringLiteral("11"));
        Distribute(3, 0, 37, true);  // the offline defaults: what the page shows as built
        QCOMPARE(buttons(), QStringLiteral("11"));

        // With the update mark up, the second button would come on for any difference, so "00"
        // below means that the check found none.
        Set_Marks(false, true);
        // Lock 5 goes with port byte 1 + 16 + 32, entries 0, 4 and 5. While locks and ports are
        // being set one after the other the page briefly matches neither table, so the check has
        // to run once more at the end for "00" to come out.
        Distribute(3, 0x20, 1 | 16 | 32, true);  // Out A internal
        QCOMPARE(Ports(), QStringLiteral("X---XXo-"));
        QCOMPARE(buttons(), QStringLiteral("00"));
        QTest::mouseClick(p->SU_Limitations(5), Qt::LeftButton);
        QCOMPARE(buttons(), QStringLiteral("11"));
        QTest::mouseClick(p->SU_Limitations(5), Qt::LeftButton);  // and back: the page shows the table
        QCOMPARE(Ports(), QStringLiteral("X---XXo-"));
        QCOMPARE(buttons(), QStringLiteral("00"));
        // The same table a second time changes no control, so the buttons keep the state they had.
        Distribute(3, 0x20, 1 | 16 | 32, true);
        QCOMPARE(buttons(), QStringLiteral("00"));
    }

    // A click toggles a check box by itself, so the page has to put it back. It is tried in both
    // directions, on a set box (0) and a clear one (7), and the hardware byte must stay 1.
    void hardwareBoxesAreReadOnly()
    {
        Distribute(1, 0, 37, true);
        QTest::mouseClick(p->SU_HW_Settings(0), Qt::LeftButton);
        QVERIFY(p->SU_HW_Settings(0)->Value());
        QTest::mouseClick(p->SU_HW_Settings(7), Qt::LeftButton);
        QVERIFY(!p->SU_HW_Settings(7)->Value());
        QCOMPARE(int(App().HW_Configuration_Array[2]), 1);
    }

    // ---- Unit options ----

    void optionBits()
    {
        KelmiranApp& app = App();
        auto& b = app.Basic_Settings_Array;
        // Bit 1 is the second MIDI In option. The upper four bits stand for other settings in the
        // same byte, which a click must carry over: 0xF2 becomes 0xF3.
        b[8] = 2 | 0xF0;
        b[12] = 16;
        // Bit 7 is stored the other way round: set in 129, it shows "No Legacy detection"
        // unticked. Ticking the box gives 1, unticking it gives 129 again, and bit 0 is kept
        // throughout.
        b[14] = 129;
        w->Distribute_Settings();
        QVERIFY(!p->SU_Process_Data_from_MIDI_In(0)->Value() && p->SU_Process_Data_from_MIDI_In(1)->Value());
        QVERIFY(!p->SU_No_Legacy_detection()->Value());
        Set_Marks(false, false);
        QTest::mouseClick(p->SU_Process_Data_from_MIDI_In(0), Qt::LeftButton);
        QCOMPARE(int(b[8]), 0xF3);
        QVERIFY(Save_Mark() && Update_Mark());
        QTest::mouseClick(p->SU_Map_MIDI_In_backwards_mute_original(), Qt::LeftButton);
        QCOMPARE(int(b[12]), 16 | (p->SU_Map_MIDI_In_backwards_mute_original()->Value() ? 128 : 0));
        p->SU_Map_MIDI_In_backwards_mute_original()->Set_Value(true);
        p->SU_Map_MIDI_In_backwards_using_Slot_1()->Set_Value(true);
        // 16 + 64 + 128: the bit that was there before and one for each of the two mapping
        // options.
        QCOMPARE(int(b[12]), 208);
        QTest::mouseClick(p->SU_No_Legacy_detection(), Qt::LeftButton);
        QCOMPARE(int(b[14]), 1);
        QTest::mouseClick(p->SU_No_Legacy_detection(), Qt::LeftButton);
        QCOMPARE(int(b[14]), 129);

        // A fill changes nothing.
        Set_Marks(false, false);
        // Under the loading flag the box changes on the page, but neither the table nor the save
        // mark follows.
        w->Flag_Preset_Loading = true;
        p->SU_Process_Data_from_MIDI_In(1)->Set_Value(false);
        w->Flag_Preset_Loading = false;
        QCOMPARE(int(b[8]), 0xF3);
        QVERIFY(!Save_Mark());
    }

    // Accepted are 0 to 127 and 255, and an empty field counts as 0. Anything else beeps and
    // leaves the old 42. Cut to a byte, 300 would be 44, so the 42 shows that it is refused and
    // not truncated.
    void tunerField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("beep");
        QTest::newRow("7") << "7" << 7 << false;
        QTest::newRow("127") << "127" << 127 << false;
        QTest::newRow("255") << "255" << 255 << false;
        QTest::newRow("empty") << "" << 0 << false;
        QTest::newRow("128") << "128" << 42 << true;
        QTest::newRow("300") << "300" << 42 << true;
    }
    void tunerField()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(bool, beep);
        App().Basic_Settings_Array[58] = 42;
        w->Distribute_Settings();
        QCOMPARE(p->SU_Tuner_activate_CC_No()->Text(), QStringLiteral("42"));
        Set_Marks(false, false);
        p->SU_Tuner_activate_CC_No()->Set_Text(typed);
        // Calls the handler directly, which spares the test a visible window and a real change of
        // focus.
        p->SU_Tuner_activate_CC_No_LostFocus(p->SU_Tuner_activate_CC_No());
        QCOMPARE(int(App().Basic_Settings_Array[58]), stored);
        QCOMPARE(Platform::Seam::Beep_Count(), beep ? 1 : 0);
        // The field is rewritten from the stored byte: an empty field becomes "0" and a refused
        // "300" becomes "42" again.
        QCOMPARE(p->SU_Tuner_activate_CC_No()->Text(), QString::number(stored));
        // A refused entry leaves the value at 42 and must not mark the file as changed.
        QCOMPARE(Save_Mark(), stored != 42);
    }

    // ---- Pedal messages ----

    void offsetMessages()
    {
        w->Wah()->Wah_Effects_Model_Selector()->Set_List_Index(0);
        // Choosing a model may send messages of its own, so the record is emptied before the part
        // under test.
        link->Clear();
        QTest::mouseClick(p->SU_Btn_Adjust_VCA127pos(), Qt::LeftButton);
        QTest::mouseClick(p->SU_Btn_Adjust_VCA127neg(), Qt::LeftButton);
        QTest::mouseClick(p->SU_VCA_Adjust_pos_neg(0), Qt::LeftButton);  // "neg." at 0
        QCOMPARE(p->SU_Value_VCA_Adjust()->Text(), QStringLiteral("0"));
        p->SU_Slider_VCA_Adjust()->Set_Value(35);
        QCOMPARE(p->SU_Value_VCA_Adjust()->Text(), QStringLiteral("-35"));
        // Byte 5 is the device, 00 for the first model. 78 carries a positive offset, 79 a
        // negative one, and the two 127 buttons each follow theirs with 7A. Choosing "neg." sends
        // the slider's 0 as 79 00, and moving the slider to 35 sends 79 23, the sign being in the
        // message byte and not in the value.
        QCOMPARE(link->Hex(), (QStringList{"F0 00 6B 3D 00 78 7F F7", "F0 00 6B 3D 00 7A F7", "F0 00 6B 3D 00 79 7F F7",
                                           "F0 00 6B 3D 00 7A F7", "F0 00 6B 3D 00 79 00 F7", "F0 00 6B 3D 00 79 23 F7"}));
        w->Wah()->Wah_Effects_Model_Selector()->Set_List_Index(1);
        link->Clear();
        // Changing the sign sends the slider's present value again, 35 as 78 23, now with device
        // byte 01 for the second model.
        QTest::mouseClick(p->SU_VCA_Adjust_pos_neg(1), Qt::LeftButton);
        QTest::mouseClick(p->SU_Btn_Adjust_VCA(), Qt::LeftButton);
        QCOMPARE(link->Hex(), (QStringList{"F0 00 6B 3D 01 78 23 F7", "F0 00 6B 3D 01 7A F7"}));
        QCOMPARE(p->SU_Value_VCA_Adjust()->Text(), QStringLiteral("35"));
        // A page change puts the slider back to 0 without sending.
        link->Clear();
        // With the loading flag up the label follows the slider and no message goes out.
        w->Flag_Preset_Loading = true;
        p->SU_Slider_VCA_Adjust()->Set_Value(0);
        w->Flag_Preset_Loading = false;
        QCOMPARE(p->SU_Value_VCA_Adjust()->Text(), QStringLiteral("0"));
        QVERIFY(link->sent.isEmpty());

        // The keyboard reaches the buttons too.
        link->Clear();
        // The button has to be on the page in front and its window active, or it gets neither
        // focus nor the key.
        w->TabPanel_Main()->Set_Value(7);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        p->SU_Btn_Adjust_VCA()->setFocus();
        QTest::keyClick(p->SU_Btn_Adjust_VCA(), Qt::Key_Space);
        w->hide();
        // (Showing the window lets the pedal pages send their live values: only ours count here.)
        QCOMPARE(link->Hex().filter(QRegularExpression("^F0")), QStringList{"F0 00 6B 3D 01 7A F7"});

        // Closed link: nothing goes out, only the label follows.
        link->connected = false;
        link->Clear();
        p->SU_Slider_VCA_Adjust()->Set_Value(3);
        QVERIFY(link->sent.isEmpty());
        QCOMPARE(p->SU_Value_VCA_Adjust()->Text(), QStringLiteral("3"));
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
    }

    void muteFadeAndLatch()
    {
        KelmiranApp& app = App();
        w->Wah()->Wah_Effects_Model_Selector()->Set_List_Index(1);
        // Different values in the two tables, so that a mix-up between the models would show in
        // the checks at the end.
        app.Wah_Basic_Settings_Array[1] = 11;
        app.Sorvendix_Basic_Settings_Array[1] = 22;
        // A copy of the first model's whole table, to prove that changes made while the second is
        // chosen do not touch it.
        const auto tarnwick = app.Wah_Basic_Settings_Array;
        link->Clear();
        p->SU_Wah_Mute_pre_time()->Set_List_Index(9);
        p->SU_Wah_Mute_post_time()->Set_List_Index(127);
        QCOMPARE(link->Hex(), (QStringList{"F0 00 6B 3D 01 73 09 F7", "F0 00 6B 3D 01 74 7F F7"}));
        // The mute times go to bytes 3 and 4 of the chosen model's table, with the list index as
        // the value.
        QCOMPARE(int(app.Sorvendix_Basic_Settings_Array[3]), 9);
        QCOMPARE(int(app.Sorvendix_Basic_Settings_Array[4]), 127);
        QCOMPARE(app.Wah_Basic_Settings_Array, tarnwick);

        // Quiet (a fill from a table): neither sent nor stored; the latch neither.
        link->Clear();
        // This flag holds back storing as well as sending: the chosen index 4 leaves byte 3 at 9.
        w->Flag_Do_not_send_Data_to_Wah = true;
        p->SU_Wah_Mute_pre_time()->Set_List_Index(4);
        p->SU_Wah_latch_tolerance()->Set_List_Index(3);
        w->Flag_Do_not_send_Data_to_Wah = false;
        QVERIFY(link->sent.isEmpty());
        QCOMPARE(int(app.Sorvendix_Basic_Settings_Array[3]), 9);

        // Latch: the Tarnwick's byte and device byte, even while the Sorvendix is chosen.
        app.Wah_Basic_Settings_Array[14] = 0;
        p->SU_Wah_latch_tolerance()->Set_List_Index(2);
        // Seventeen characters are the first six bytes in hex. value(0) gives an empty string when
        // nothing was sent, so the comparison fails instead of the list access.
        QCOMPARE(link->Hex().value(0).left(17), QStringLiteral("F0 00 6B 3D 00 6B"));
        // The latch sits in bits 4 to 6 of the byte: index 2 is 2 * 16 = 32.
        QCOMPARE(int(app.Wah_Basic_Settings_Array[14]) & 0x70, 32);

        // Showing the Tarnwick's settings (as the window does when built) leaves the Sorvendix's
        // fade and mute times alone.
        app.Wah_Basic_Settings_Array[3] = 50;
        {
            const Flag_Guard quiet(w->Flag_Do_not_send_Data_to_Wah, true);
            w->Wah()->Wah_Distribute_Basic_Settings();
        }
        // The controls now show the Tarnwick's 50 and 11, while the Sorvendix's table still has
        // its own 9 and 22.
        QCOMPARE(p->SU_Wah_Mute_pre_time()->List_Index(), 50);
        QCOMPARE(int(app.Sorvendix_Basic_Settings_Array[3]), 9);
        QCOMPARE(int(app.Sorvendix_Basic_Settings_Array[1]), 22);
        QCOMPARE(p->SU_Wah_Fade_Time()->List_Index(), 11);
    }

    // A curve is either 99 single bytes or 33 points, each sent as three 7-bit bytes with the
    // lowest first. The point 16383 goes out as 7F 7F 00, and the last one, 16415 = 16384 + 31, as
    // 1F 00 01.
    void curveUpload_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("data");  // the first and last data bytes sent, or empty
        // Both texts mix their separators on purpose: comma with and without a blank in one, comma
        // and line end in the other.
        QString ramp99, ramp33;
        for (int i = 0; i < 99; ++i)
            ramp99 += (i ? (i % 2 ? ", " : ",") : "") + QString::number(i);
        for (int i = 0; i < 33; ++i)
            ramp33 += (i ? (i % 2 ? "\n" : ",") : "") + QString::number(16383 + i);
        QTest::newRow("99 items") << ramp99 << "Curve data sent" << "00 01 02|60 61 62";
        QTest::newRow("33 points") << ramp33 << "Curve data sent" << "7F 7F 00|1F 00 01";
        // A line end separates values, so one at the very end adds an empty hundredth item and the
        // count is refused.
        QTest::newRow("99 and a line end") << ramp99 + "\n" << "Incorrect number of values\n99 values required, 100 received" << "";
        QTest::newRow("empty") << "" << "Incorrect number of values\n99 values required, 0 received" << "";
        QTest::newRow("12 items") << "1,2,3,4,5,6,7,8,9,10,11,12" << "Incorrect number of values\n99 values required, 12 received" << "";
        QString high = ramp99;
        // 128 is one above what a 7-bit byte holds. The blank in the search text matters: odd
        // numbers follow ", " in the ramp and even ones a bare comma, so another spelling would
        // replace nothing.
        high.replace(", 97,", ", 128,");
        QTest::newRow("128") << high << "Invalid values received" << "";
        QString negative = ramp99;
        negative.replace(",10,", ",-1,");
        QTest::newRow("-1") << negative << "Invalid values received" << "";
        // 2097151 is the largest number that three 7-bit bytes hold, so every point fits by
        // itself, and the curve is refused all the same.
        QString flat = "2097151" + QString(",0").repeated(32);
        QTest::newRow("flat") << flat << "Invalid values received" << "";
        QString wide = ramp33;
        // 2097152 is 2 to the power of 21, the first number too large for three 7-bit bytes.
        wide.replace("16384", "2097152");
        QTest::newRow("point of 22 bits") << wide << "Invalid values received" << "";
        QString blanks = ramp99;
        // Neither a blank before the comma nor a fraction makes a value invalid.
        blanks.replace("2, 3,", "2 , 3.9 ,");
        QTest::newRow("blanks and a fraction") << blanks << "Curve data sent" << "00 01 02|60 61 62";
    }
    void curveUpload()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, data);
        w->Wah()->Wah_Effects_Model_Selector()->Set_List_Index(0);
        link->Clear();
        // Stands in for the dialog: the click on "Load Curve" gets this text and curve number 5 as
        // the user's answer.
        Dialogs::Pedal_Curve_Seam() = [text] {
            Dialogs::Curve_Answer a;
            a.input_text = text;
            a.curve_no = 5;
            return a;
        };
        QTest::mouseClick(p->SU_Load_Curve(), Qt::LeftButton);
        // Taken away before the first check, because a failed check leaves the function at once.
        Dialogs::Pedal_Curve_Seam() = nullptr;
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{message});
        QVERIFY(!App().Flag_PopUp_Message);
        // A refused text must not send anything, not even the valid values before the wrong one.
        if (data.isEmpty()) {
            QVERIFY(link->sent.isEmpty());
            return;
        }
        QCOMPARE(link->sent.size(), 1);
        const QString sent = link->Hex().first();
        // Seven bytes up to the curve number, 99 data bytes and the closing F7 make 107.
        QCOMPARE(link->sent.first().size(), 107);
        QVERIFY2(sent.startsWith("F0 00 6B 3D 00 7C 05 " + data.section('|', 0, 0)), qPrintable(sent));
        QVERIFY2(sent.endsWith(data.section('|', 1) + " F7"), qPrintable(sent));
    }

    // Cancelling the dialog is silent. A valid curve over a closed link passes the checks on its
    // values and then ends in the one message about sending.
    void curveCancelledOrNotSent()
    {
        Dialogs::Pedal_Curve_Seam() = [] {
            Dialogs::Curve_Answer a;
            a.script_cancel = true;
            return a;
        };
        QTest::mouseClick(p->SU_Load_Curve(), Qt::LeftButton);
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
        QString ramp;
        for (int i = 0; i < 99; ++i)
            ramp += (i ? "," : "") + QString::number(i % 128);
        Dialogs::Pedal_Curve_Seam() = [ramp] {
            Dialogs::Curve_Answer a;
            a.input_text = ramp;
            return a;
        };
        link->connected = false;
        QTest::mouseClick(p->SU_Load_Curve(), Qt::LeftButton);
        Dialogs::Pedal_Curve_Seam() = nullptr;
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{"Error sending data"});
    }

    // Typed into the pairing field: once the user leaves it (Tab), or clicks "Set Pairing Code",
    // which takes no focus, the field shows the number it holds in plain digits, and that number
    // is what goes out, when it is a code of six digits.
    void pairingCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("tab");    // the field left before the click
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");  // empty: refused with a beep
        // After 61 and a 00 the code follows in three 7-bit groups, the highest first: 6 * 16384 +
        // 13 * 128 + 32 = 100000. The curve data has the opposite order.
        QTest::newRow("smallest") << "100000" << true << "100000" << "F0 00 6B 3D 01 61 00 06 0D 20 F7";
        QTest::newRow("largest") << "999999" << true << "999999" << "F0 00 6B 3D 01 61 00 3D 04 3F F7";
        QTest::newRow("fraction") << "123456.7" << true << "123456" << "F0 00 6B 3D 01 61 00 07 44 40 F7";
        // The fraction is cut off, not rounded: rounded up, 999999.9 would be 1000000, a code of
        // seven digits, and be refused.
        QTest::newRow("fraction, clicked in the field") << "999999.9" << false << "999999" << "F0 00 6B 3D 01 61 00 3D 04 3F F7";
        QTest::newRow("leading zero") << "0654321" << true << "654321" << "F0 00 6B 3D 01 61 00 27 77 71 F7";
        QTest::newRow("trailing text") << "123456abc" << true << "123456" << "F0 00 6B 3D 01 61 00 07 44 40 F7";
        QTest::newRow("power of ten") << "1e5" << true << "100000" << "F0 00 6B 3D 01 61 00 06 0D 20 F7";
        // Reading stops at the first character that cannot belong to a number, so the digits after
        // the letters do not count.
        QTest::newRow("letters inside") << "12ab34567890" << true << "12" << "";
        QTest::newRow("short") << "007" << true << "7" << "";
        QTest::newRow("five digits") << "99999" << true << "99999" << "";
        QTest::newRow("seven digits") << "1000000" << true << "1000000" << "";
        // Beyond the range of a signed 64-bit integer, and still every digit must be shown as
        // typed before the number is refused.
        QTest::newRow("twenty digits, clicked in the field") << "12345678901234567890" << false << "12345678901234567890" << "";
        QTest::newRow("negative") << "-123456" << true << "-123456" << "";
        QTest::newRow("zero") << "000" << true << "0" << "";
        // Text without a number empties the field, while "000" above is a number and shows as "0".
        QTest::newRow("no digits") << "code" << true << "" << "";
        QTest::newRow("empty") << "" << true << "" << "";
    }
    void pairingCode()
    {
        QFETCH(QString, typed);
        QFETCH(bool, tab);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        w->Wah()->Wah_Effects_Model_Selector()->Set_List_Index(0);  // the device byte stays 01
        w->TabPanel_Main()->Set_Value(7);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        link->Clear();  // what showing the pages sent
        Platform::Text_Field* field = p->SU_TextField_Pairing_Code();
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        QVERIFY(field->hasFocus());
        QTest::keyClicks(field, typed);
        // As long as the cursor is in the field the typed text stays untouched; it is put in order
        // on leaving or on the button's click.
        QCOMPARE(field->Text(), typed);
        // Checked here as well as after the click, so that these rows prove that leaving the field
        // is enough by itself.
        if (tab) {
            QTest::keyClick(field, Qt::Key_Tab);
            QVERIFY(!field->hasFocus());
            QCOMPARE(field->Text(), shown);
        }
        QTest::mouseClick(p->SU_Pairing_Code(), Qt::LeftButton);
        QCOMPARE(field->Text(), shown);
        QCOMPARE(link->Hex(), sent.isEmpty() ? QStringList() : QStringList{sent});
        // A refused code gives one beep and no message; an accepted one gives the message and no
        // beep.
        QCOMPARE(Platform::Seam::Beep_Count(), sent.isEmpty() ? 1 : 0);
        QCOMPARE(Platform::Seam::Asked_Messages(),
                 sent.isEmpty() ? QStringList() : QStringList{"Pairing Code stored successfully"});
        w->hide();
    }

    void pairingWithoutConfirmation()
    {
        p->SU_TextField_Pairing_Code()->Set_Text("654321");
        // No reply is reported by the page with the no-contact message. For the two other ends,
        // Refused and Not_Sent, the page itself must stay silent.
        link->pairing = Pedals::Pairing_End::No_Reply;
        QTest::mouseClick(p->SU_Pairing_Code(), Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{Pedals::Msg_No_Contact_Device});
        Platform::Seam::Clear();
        for (auto end : {Pedals::Pairing_End::Refused, Pedals::Pairing_End::Not_Sent}) {
            link->pairing = end;
            QTest::mouseClick(p->SU_Pairing_Code(), Qt::LeftButton);
        }
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
    }

    void showHiddenFields()
    {
        // isHidden() is asked instead of isVisible() because the windows are not shown here, and a
        // child of a window that is not shown is never visible.
        QWidget* switch8 = w->Get<QWidget>(QStringLiteral("FC_HW_Settings"), 0);
        QVERIFY(switch8 && switch8->isHidden());
        // The check box reaches beyond its own window: fields on the Easy Setup window's rig page
        // follow it too.
        Rig_Page* rig = Window_Easy_Setup()->Rig();
        QTest::mouseClick(p->SU_Show_FC_HW_Settings(), Qt::LeftButton);
        QVERIFY(!switch8->isHidden());
        QVERIFY(!rig->Rig_Text_Lowest_Preset_No()->isHidden() && !rig->Rig_Device_Bank_Select_CC_No(1)->isHidden());
        QTest::mouseClick(p->SU_Show_FC_HW_Settings(), Qt::LeftButton);
        QVERIFY(switch8->isHidden() && rig->Rig_Device_Lowest_Bank_No()->isHidden());
    }

    // Cleared, "Show Hidden Fields" hides all it showed, "Starts counting with Preset No:" and its
    // pop-up too, also for a model without a fixed lowest preset number; the next change to such a
    // model shows the pair again. A new device in the Easy Setup window, the box ticked and cleared
    // on the super-user page, and back, through the Window menu.
    void showHiddenFieldsClearedHidesThePresetNumbering_data()
    {
        QTest::addColumn<int>("maker");  // of the new device's model, its first
        QTest::addColumn<bool>("free_numbering");
        QTest::newRow("model without fixed numbering") << 0 << true;
        QTest::newRow("model with fixed numbering") << 1 << false;
    }
    void showHiddenFieldsClearedHidesThePresetNumbering()
    {
        QFETCH(int, maker);
        QFETCH(bool, free_numbering);
        // Guards the premise of the row: 255 means that the model has no fixed lowest preset
        // number. If the device list changes, the test fails here and not somewhere further down.
        QCOMPARE(App().Manufacturers_Array[maker]->Model[0]->Lowest_Preset_No == 255, free_numbering);
        Window_Easy_Setup_Discard();  // built anew for this application
        // The word `class` is needed because a function of the same name hides the type.
        class Window_Easy_Setup* easy = Window_Easy_Setup();
        Rig_Page* rig = easy->Rig();
        const QList<QWidget*> pair{rig->Rig_Text_Lowest_Preset_No(), rig->Rig_Device_Lowest_Preset_No()};
        // The pair comes first in the list, so "1100000" below reads as the numbering pair shown
        // and the five bank fields hidden.
        const QList<QWidget*> all = pair + QList<QWidget*>{rig->Rig_Text_Bank_Select_CC_No(), rig->Rig_Device_Bank_Select_CC_No(0),
                                                           rig->Rig_Device_Bank_Select_CC_No(1), rig->Rig_Device_Lowest_Bank_No(),
                                                           rig->Rig_Text_Lowest_Bank_No()};
        auto shown = [](const QList<QWidget*>& controls) {
            QString s;
            for (QWidget* c : controls)
                s += Platform::Own_Visible(c) ? QLatin1Char('1') : QLatin1Char('0');
            return s;
        };
        App().m_i_last_selected_window = 1;
        easy->show();
        QVERIFY(QTest::qWaitForWindowExposed(easy));
        // Queued before the click, since the click opens the dialog that asks for the name.
        Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Amp"));
        QTest::mouseClick(rig->Rig_PushButton_New(), Qt::LeftButton);
        if (maker != 0)
            QVERIFY(Choose_Popup_Item(rig->Rig_Device_Manufacturer(), maker));
        // Before the box is touched, the model alone decides whether the numbering pair is shown.
        QCOMPARE(shown(pair), free_numbering ? QStringLiteral("11") : QStringLiteral("00"));

        QVERIFY(Choose_With_Mouse(easy, easy->WindowMenu(), easy->WindowAdvancedSettings()));
        QTRY_VERIFY(w->isVisible());
        w->TabPanel_Main()->Set_Value(7);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Platform::Check_Box* box = p->SU_Show_FC_HW_Settings();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCOMPARE(shown(all), QStringLiteral("1111111"));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QVERIFY(!box->Value());
        QVERIFY(Choose_With_Mouse(w, w->WindowMenu(), w->WindowEasySetup()));
        QTRY_VERIFY(easy->isVisible());
        // Clearing the box also hides the pair for the model without fixed numbering, which had it
        // on show before the box was ticked.
        QCOMPARE(shown(all), QStringLiteral("0000000"));

        // A change to a model without fixed numbering offers the numbering again.
        if (maker != 0)
            QVERIFY(Choose_Popup_Item(rig->Rig_Device_Manufacturer(), 0));
        // Picks the second model so that a change really takes place; in the first row the maker's
        // first model is already chosen.
        QVERIFY(Choose_Popup_Item(rig->Rig_Device_Model(), 1));
        QCOMPARE(shown(all), QStringLiteral("1100000"));
        Window_Easy_Setup_Discard();
    }

    // One box switches four controls on other pages. They are looked up by name and asked with
    // isHidden(), which gives their own state even while their page is not in front.
    void debugDisplay()
    {
        const char* names[] = {"Wah_Midi_Value_Display", "Sorvendix_StaticText_Midi_Value", "Sorvendix_Pos_Add", "PushButton4"};
        w->show();
        QTest::mouseClick(p->SU_Show_Wah_Midi_Value_Display(), Qt::LeftButton);
        for (const char* n : names)
            QVERIFY2(!w->Get<QWidget>(QString::fromLatin1(n))->isHidden(), n);
        QTest::mouseClick(p->SU_Show_Wah_Midi_Value_Display(), Qt::LeftButton);
        for (const char* n : names)
            QVERIFY2(w->Get<QWidget>(QString::fromLatin1(n))->isHidden(), n);
        w->hide();
    }
};

QTEST_MAIN(TestSuperUserPage)
#include "tst_super_user_page.moc"
