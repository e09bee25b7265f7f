// The Basic Settings page in the real Advanced Settings window: what each control stores (and keeps),
// filling without edits, the tap channel and its multiple-tap dialog, the loop channel groups and
// their chains, the hardware and lock refresh, the main foot controller, the firmware version and
// update, and the update button against the simulated unit.
#include "tst_advanced_fixture.h"

#include "advanced/Basic_Settings_Page.h"
#include "advanced/Loops_Page.h"
#include "advanced/Midi_Switches_Page.h"
#include "advanced/Tap_Relay_Page.h"
#include "dialogs/Dialog_Openers.h"
#include "UnitSim.h"

#include <QDir>

using namespace AdvancedFixture;

class TestBasicSettingsPage : public QObject {
    Q_OBJECT

    Window_Main_Class* w = nullptr;
    Basic_Settings_Page* p = nullptr;
    QList<QPoint> m_dialogs;  // where the multiple-tap dialog was opened
    bool m_dialog_ok = false;

    static quint8& B(int index) { return App().Basic_Settings_Array[index]; }

    // Sets a control as a user's choice does: pop-ups take an entry, boxes a tick, radios a selection.
    void Set(const QString& name, int index, int value)
    {
        QWidget* c = w->Controls().Find(name, index);
        QVERIFY2(c, qPrintable(name));
        if (auto* menu = qobject_cast<Platform::Popup_Menu*>(c))
            menu->Set_List_Index(value);
        else if (auto* box = qobject_cast<Platform::Check_Box*>(c))
            box->Set_Value(value != 0);
        else if (auto* radio = qobject_cast<Platform::Radio_Button*>(c))
            radio->Set_Value(value != 0);
    }

private slots:
    void init()
    {
        w = Fresh_Window(false);
        p = w->Basic_Settings();
        QVERIFY(p);
        QVERIFY2(w->Layout_Errors().isEmpty(), qPrintable(w->Layout_Errors().join('\n')));
        App().Reset_All();
        App().HW_Configuration_Array[2] = 3;  // both loop groups, as the offline start leaves it
        w->Distribute_Settings();
        Set_Marks(false, false);
        m_dialogs.clear();
        m_dialog_ok = false;
        Dialogs::Multiple_Tap_Dialog_Seam() = [this](QPoint where) {
            m_dialogs << where;
            return m_dialog_ok;
        };
    }
    void cleanup()
    {
        Dialogs::Multiple_Tap_Dialog_Seam() = nullptr;
        App().Zubrak_Close_Communication();
        Window_Main_Discard();
        Window_Main_Class::Use_Layout_Files({});
    }
    void cleanupTestCase() { App_Discard_Instance(); }

    // ---- What each control stores ----

    void editsStoreTheirBits_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("detection off keeps bit 7") << "B_LED_Show_FC_Detected" << -1 << 0 << 14 << 128 << 129;
        QTest::newRow("detection on") << "B_LED_Show_FC_Detected" << -1 << 1 << 14 << 129 << 128;
        QTest::newRow("data receive off") << "B_LED_Show_Data_Received" << -1 << 0 << 14 << 0 << 2;
        QTest::newRow("song channel Omni") << "B_Song_Select_RX_CH" << -1 << 0 << 56 << 0xE5 << 0xF0;
        QTest::newRow("song channel 16") << "B_Song_Select_RX_CH" << -1 << 16 << 56 << 0xF0 << 0xEF;
        QTest::newRow("song controller 5") << "B_Song_Select_CC_No" << -1 << 5 << 57 << 255 << 5;
        QTest::newRow("song select disabled") << "B_Song_Select_CC_No" << -1 << 120 << 57 << 5 << 255;
        QTest::newRow("Dornaline to Out A off") << "B_Forward_Dornaline_to" << 0 << 0 << 8 << 0xFF << 0xF7;
        QTest::newRow("MIDI In to Out B off") << "B_Forward_MIDI_In_to" << 2 << 0 << 8 << 0xFF << 0x7F;
        QTest::newRow("Out A SysEx on") << "B_Forward_to_MIDI_OutA" << 3 << 1 << 9 << 0x33 << 0x3B;
        QTest::newRow("Out B control change off") << "B_Forward_to_MIDI_OutB" << 1 << 0 << 9 << 0x33 << 0x13;
        QTest::newRow("tap receive disabled") << "B_Tap_RX_CC_No" << -1 << 120 << 13 << 0 << 255;
        QTest::newRow("tap receive 119") << "B_Tap_RX_CC_No" << -1 << 119 << 13 << 255 << 119;
        QTest::newRow("tap receive channel 10") << "B_Tap_CC_RX_CH" << -1 << 10 << 12 << 208 << 201;
        QTest::newRow("tap receive Omni") << "B_Tap_CC_RX_CH" << -1 << 0 << 12 << 201 << 208;
        QTest::newRow("tap sends Start - Stop") << "B_Tap_TX_CC_No" << -1 << 124 << 5 << 14 << 124;
        QTest::newRow("tap sends Start, bit 7 kept") << "B_Tap_TX_CC_No" << -1 << 121 << 5 << 142 << 249;
        QTest::newRow("tap sends 5, bit 7 kept") << "B_Tap_TX_CC_No" << -1 << 5 << 5 << 142 << 133;
        QTest::newRow("latching keeps the relay's bit") << "B_Tap_CC_mode" << 1 << 1 << 6 << 193 << 195;
        QTest::newRow("momentary") << "B_Tap_CC_mode" << 0 << 1 << 6 << 195 << 193;
        QTest::newRow("tap to Out B") << "B_Send_Tap_CC_To_Out" << 1 << 1 << 6 << 3 << 131;
        QTest::newRow("tap channel 16") << "B_Tap_CC_TX_CH" << -1 << 15 << 4 << 163 << 175;
        QTest::newRow("soft cross-fade A off") << "B_Enable_Declick_A" << -1 << 0 << 7 << 0xE0 << 0xC0;
        QTest::newRow("soft cross-fade B on") << "B_Enable_Declick_B" << -1 << 1 << 7 << 0x80 << 0xC0;
        QTest::newRow("allow off A") << "B_Relais_Option_A_Allow_off" << -1 << 1 << 15 << 0xF3 << 0xF7;
    }
    void editsStoreTheirBits()
    {
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(int, value);
        QFETCH(int, byte);
        QFETCH(int, before);
        QFETCH(int, after);
        B(byte) = quint8(before);
        w->Distribute_Settings();
        QCOMPARE(int(B(byte)), before);  // filling writes nothing
        QVERIFY(!Save_Mark() && !Update_Mark());
        Set(control, index, value);
        QCOMPARE(int(B(byte)), after);
        QVERIFY(Save_Mark() && Update_Mark());
    }

    // A user's mouse and keys reach the page's handlers on the shown tab.
    void realInputReachesTheHandlers()
    {
        w->TabPanel_Main()->Set_Value(4);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::mouseClick(p->B_LED_Show_FC_Detected(), Qt::LeftButton, {}, QPoint(8, 10));
        QCOMPARE(int(B(14) & 1), 1);
        Platform::Popup_Menu* channel = p->B_Tap_CC_RX_CH();
        channel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(channel, Qt::Key_Down);
        QCOMPARE(channel->List_Index(), 1);
        QCOMPARE(int(B(12)), 0);  // channel 1, Omni cleared
        QVERIFY(Save_Mark() && Update_Mark());
    }

    // The send outputs store both bits from their boxes, whichever box changed.
    void tapOutputsFollowBothBoxes()
    {
        B(6) = 3;
        w->Distribute_Settings();
        Set("B_Send_Tap_CC_To_Out", 1, 1);
        QCOMPARE(int(B(6)), 131);
        Set("B_Send_Tap_CC_To_Out", 0, 1);
        QCOMPARE(int(B(6)), 195);
        Set("B_Send_Tap_CC_To_Out", 1, 0);
        QCOMPARE(int(B(6)), 67);
    }

    // Filling shows bytes no entry stands for as the page's rules say, writes nothing, marks nothing
    // and opens no dialog; the single-tap controls follow "multiple".
    void fillingWritesNothing()
    {
        B(4) = 0xB0;  // multiple, with bits 5 and 7 set
        B(5) = 200;
        B(13) = 150;
        B(57) = 133;
        B(14) = 0xFF;
        const auto table = App().Basic_Settings_Array;
        Set_Marks(false, true);
        w->Distribute_Settings();
        QVERIFY(App().Basic_Settings_Array == table);
        QVERIFY(!Save_Mark() && Update_Mark());
        QVERIFY(m_dialogs.isEmpty());
        QCOMPARE(p->B_Tap_CC_TX_CH()->List_Index(), Basic_Settings_Page::Multiple_Entry);
        QCOMPARE(p->B_Tap_TX_CC_No()->List_Index(), 0);
        QCOMPARE(p->B_Tap_RX_CC_No()->List_Index(), 120);  // as it was
        QCOMPARE(p->B_Song_Select_CC_No()->Text(), QStringLiteral("Disabled"));
        QVERIFY(!p->B_LED_Show_FC_Detected()->Value() && !p->B_LED_Show_Data_Received()->Value());
        QWidget* single[] = {p->B_Text_18_1(), p->B_Tap_TX_CC_No(), p->B_Tap_CC_mode(0), p->B_Tap_CC_mode(1),
                             p->B_Send_Tap_CC_To_Out(0), p->B_Send_Tap_CC_To_Out(1)};
        for (QWidget* c : single)
            QVERIFY(!c->isEnabled());
        B(4) = 3;
        w->Distribute_Settings();
        for (QWidget* c : single)
            QVERIFY(c->isEnabled());
        QVERIFY(p->B_Tap_CC_TX_CH()->isEnabled());
    }

    // ---- Tap channel and multiple tap ----

    void multipleOpensTheDialogAndCancelGoesBack()
    {
        w->move(40, 30);
        B(4) = 0xA4;  // channel 5, bits 5 and 7 set
        w->Distribute_Settings();
        const auto commands = App().Basic_Settings_Array;
        // Chosen from the keyboard: no mouse press recorded the entry shown before.
        Set("B_Tap_CC_TX_CH", -1, Basic_Settings_Page::Multiple_Entry);
        QCOMPARE(m_dialogs.size(), 1);
        QCOMPARE(m_dialogs.first(), w->geometry().topLeft() + QPoint(355, 170));
        // Cancelled: channel 5 again, the eight commands untouched, the single controls back on.
        QCOMPARE(p->B_Tap_CC_TX_CH()->List_Index(), 4);
        QCOMPARE(int(B(4)), 0xA4);
        for (int i = 16; i < 32; ++i)
            QCOMPARE(B(i), commands[i]);
        QVERIFY(p->B_Tap_TX_CC_No()->isEnabled());
        QVERIFY(Save_Mark() && Update_Mark());

        // OK: "multiple" stays, and choosing it again while shown opens the dialog again.
        m_dialog_ok = true;
        Set("B_Tap_CC_TX_CH", -1, Basic_Settings_Page::Multiple_Entry);
        QCOMPARE(int(B(4)), 0xB0);
        QVERIFY(!p->B_Tap_TX_CC_No()->isEnabled());
        m_dialog_ok = false;
        p->B_Tap_CC_TX_CH_MouseDown(p->B_Tap_CC_TX_CH(), 5, 5);
        emit p->B_Tap_CC_TX_CH()->activated(Basic_Settings_Page::Multiple_Entry);
        QCOMPARE(m_dialogs.size(), 3);
        // Cancel there changes nothing.
        QCOMPARE(int(B(4)), 0xB0);
        QCOMPARE(p->B_Tap_CC_TX_CH()->List_Index(), Basic_Settings_Page::Multiple_Entry);
    }

    // ---- Loop channel groups ----

    void optionBringsPresetsIntoLineAndReshapesTheLoops()
    {
        KelmiranApp& app = App();
        app.Presets_Array[0]->R_Values = 0x03;  // loops 1 and 2
        app.Presets_Array[1]->R_Values = 0x02;  // loop 2
        app.Presets_Array[2]->R_Values = 0x0C;  // loops 3 and 4
        w->Distribute_Settings();
        Set("B_Relais_Option_A", -1, 1);
        QCOMPARE(int(B(7) & 3), 1);
        QCOMPARE(int(app.Presets_Array[0]->R_Values), 0x01);
        QCOMPARE(int(app.Presets_Array[1]->R_Values), 0x02);
        QCOMPARE(int(app.Presets_Array[2]->R_Values), 0x0D);
        Loops_Page* loops = w->Loops();
        QVERIFY(!loops->R_OnOff_Radio(0)->isHidden() && !loops->R_OnOff_Radio(1)->isHidden());
        QVERIFY(loops->R_OnOff_Radio(2)->isHidden() && !loops->R_OnOff(2)->isHidden());
        QVERIFY(p->B_Relais_Option_A_Allow_off()->isEnabled());
        QVERIFY(!p->B_Link_Radio_Buttons()->isEnabled());  // group B has no channels
    }

    void linkChains()
    {
        KelmiranApp& app = App();
        Set("B_Relais_Option_A", -1, 1);
        Set("B_Relais_Option_B", -1, 1);
        QVERIFY(p->B_Link_Radio_Buttons()->isEnabled());
        app.Presets_Array[5]->R_Values = 0x12;  // loops 2 and 5
        app.Presets_Array[6]->R_Values = 0x30;  // loops 5 and 6
        app.Presets_Array[7]->R_Values = 0x00;
        Set("B_Relais_Option_A_Allow_off", -1, 1);
        Set("B_Link_Radio_Buttons", -1, 1);
        QCOMPARE(int(B(7) & 0x10), 0x10);
        QCOMPARE(int(app.Presets_Array[5]->R_Values), 0x02);
        QCOMPARE(int(app.Presets_Array[6]->R_Values), 0x10);
        QCOMPARE(int(app.Presets_Array[7]->R_Values), 0x01);
        // Group B's Allow "Off" took group A's, and while linked they move together.
        QVERIFY(p->B_Relais_Option_B_Allow_off()->Value());
        QCOMPARE(int(B(15) & 0x0C), 0x0C);
        Set("B_Relais_Option_B_Allow_off", -1, 0);
        QVERIFY(!p->B_Relais_Option_A_Allow_off()->Value());
        QCOMPARE(int(B(15) & 0x0C), 0);
        // A group back to independent switches unticks and disables the link.
        Set("B_Relais_Option_B", -1, 0);
        QVERIFY(!p->B_Link_Radio_Buttons()->Value() && !p->B_Link_Radio_Buttons()->isEnabled());
        QCOMPARE(int(B(7) & 0x10), 0);
        QCOMPARE(w->Last_B_Relais_Option_B, quint8(0));
    }

    // Outside a user's option change (a refresh, the hardware refresh) the link box keeps its tick,
    // so a link a unit holds over a group without channel loops stays as it is, presets included;
    // linkChains has the user's change that unticks it.
    void linkEnabling_data()
    {
        QTest::addColumn<int>("locks");
        QTest::addColumn<int>("option_a");
        QTest::addColumn<int>("option_b");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("both grouped") << 0 << 1 << 2 << true;
        QTest::newRow("group lock") << 1 << 1 << 2 << false;
        QTest::newRow("link lock") << 4 << 3 << 3 << false;
        QTest::newRow("one independent") << 0 << 0 << 2 << false;
        QTest::newRow("locked, one independent") << 2 << 0 << 2 << false;
    }
    void linkEnabling()
    {
        QFETCH(int, locks);
        QFETCH(int, option_a);
        QFETCH(int, option_b);
        QFETCH(bool, enabled);
        const quint8 groups = quint8(0x10 | option_a | (option_b << 2));
        B(7) = groups;
        App().Presets_Array[0]->R_Values = 0x01;  // no channel loop of group B on
        w->Distribute_Settings();
        QVERIFY(p->B_Link_Radio_Buttons()->Value());
        App().Super_User_Settings_Array[0] = quint8(locks);
        App().Temp_Basic_Settings_Array[7] = B(7);
        p->B_Recalculate_Radio_Buttons_Link_Enable();
        QCOMPARE(p->B_Link_Radio_Buttons()->isEnabled(), enabled);
        QVERIFY(p->B_Link_Radio_Buttons()->Value());
        QCOMPARE(B(7), groups);
        QCOMPARE(int(App().Presets_Array[0]->R_Values), 0x01);
    }

    // ---- Hardware and locks ----

    void hardwareRefresh()
    {
        KelmiranApp& app = App();
        app.HW_Configuration_Array[2] = 0x81;  // legacy, group A only
        app.Super_User_Settings_Array[0] = 0x31;  // group A locked; MIDI In and Out A internal
        app.Temp_Basic_Settings_Array[7] = 6;
        app.Temp_Basic_Settings_Array[15] = 4;
        {
            const Flag_Guard loading(w->Flag_Preset_Loading);
            w->Distribute_SuperUser_and_HwSettings();
        }
        QVERIFY(!p->B_Forward_MIDI_In_to(0)->isEnabled() && !p->B_Forward_MIDI_In_to(0)->Value());
        QVERIFY(!p->B_Forward_MIDI_In_to(1)->isEnabled() && !p->B_Forward_MIDI_In_to(1)->Value());
        QVERIFY(p->B_Forward_MIDI_In_to(2)->isEnabled());
        QCOMPARE(p->B_Relais_Option_A()->List_Index(), 2);
        QVERIFY(!p->B_Relais_Option_A()->isEnabled());
        QVERIFY(p->B_Relais_Option_A_Allow_off()->Value() && !p->B_Relais_Option_A_Allow_off()->isEnabled());
        QVERIFY(!p->B_Relais_Option_B()->isEnabled() && !p->B_Text_20_2()->isEnabled());
        QVERIFY(p->B_Placard_24()->isEnabled());
        QVERIFY(!p->B_Btn_Zubrak_FwUpgrade()->isEnabled());
        QCOMPARE(p->B_Text_Firmware_Version()->Text(), QStringLiteral("not available"));

        app.HW_Configuration_Array[2] = 0;
        app.Super_User_Settings_Array[0] = 0;
        w->Distribute_SuperUser_and_HwSettings();
        QVERIFY(!p->B_Placard_24()->isEnabled() && !p->B_Placard_25()->isEnabled());
        QVERIFY(p->B_Placard_27()->isEnabled());
        QVERIFY(!p->B_Enable_Declick_A()->isEnabled());
    }

    // The unit's own hardware and locks, read at connection, shape the page.
    void hardwareAndLocksFromTheUnit()
    {
        UnitSim sim;
        QVERIFY2(sim.Start({QStringLiteral("--unpaced"), QStringLiteral("--hw"), QStringLiteral("2,5,0x82"),
                            QStringLiteral("--super-user"), QStringLiteral("0x52,0x25,0,0,0,0,0,0")}),
                 qPrintable(sim.Error()));
        KelmiranApp& app = App();
        QVERIFY(app.Zubrak_Open_Communication());
        {
            const Flag_Guard loading(w->Flag_Preset_Loading);
            w->Distribute_SuperUser_and_HwSettings();
        }
        // Legacy mode, group A not fitted, group B locked to the unit's option, Out B internal.
        QVERIFY(!p->B_Forward_MIDI_In_to(0)->isEnabled());
        QVERIFY(!p->B_Relais_Option_A()->isEnabled() && !p->B_Text_20_1()->isEnabled());
        QVERIFY(!p->B_Relais_Option_B()->isEnabled());
        QCOMPARE(p->B_Relais_Option_B()->List_Index(), int((app.Temp_Basic_Settings_Array[7] & 12) / 4));
        QVERIFY(p->B_Forward_MIDI_In_to(1)->isEnabled());
        QVERIFY(!p->B_Forward_MIDI_In_to(2)->isEnabled() && !p->B_Forward_MIDI_In_to(2)->Value());
        QVERIFY(!p->B_Link_Radio_Buttons()->isEnabled());
        QCOMPARE(p->B_Text_Firmware_Version()->Text(), QStringLiteral("2.05"));
    }

    // The table as every start leaves it; byte 8 keeps the two bits construction sets.
    void startValues()
    {
        App_Discard_Instance();
        Start_Application();
        App().Reset_All();
        const QList<int> expected{208, 16, 16, 144, 0, 14, 0, 96, 63, 51, 16, 16, 16, 255, 0, 3,
                                  0, 1, 2, 3, 4, 5, 6, 7, 14, 14, 14, 14, 14, 14, 14, 14,
                                  255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                  0, 0, 0, 0, 0, 0, 0, 0, 16, 255, 255, 1, 0, 0, 2, 20};
        for (int i = 0; i < 64; ++i)
            QVERIFY2(App().Basic_Settings_Array[i] == expected[i], qPrintable(QString::number(i)));
    }

    // ---- Main foot controller ----

    void modelRenamesThreePagesAndMarksSaveOnly()
    {
        App().R_Settings_Array[8] = 1;  // the tap relay on switch 2
        w->Distribute_Settings();
        Set_Marks(false, false);
        Set("B_Main_Foot_Controller", -1, 3);  // V64
        QCOMPARE(w->Midi_Switches()->SW_DynamicText_Switch(0)->Text(), QStringLiteral("Switch 0/5"));
        QCOMPARE(w->Midi_Switches()->SW_DynamicText_Switch(6)->Text(), QString());
        QCOMPARE(w->Loops()->R_DynamicText_Switch(0)->Text(), QStringLiteral("Switch 0/5"));
        QCOMPARE(w->Tap_Relay()->R_Local_DynamicText_Switch()->Text(), QStringLiteral("Switch 1/6"));
        QVERIFY(Save_Mark() && !Update_Mark());
    }

    // ---- Firmware ----

    void firmwareVersionText_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.05") << 2 << 5 << "2.05";
        QTest::newRow("3.00") << 3 << 0 << "3.00";
        QTest::newRow("1.09") << 1 << 9 << "1.09";
        QTest::newRow("2.100") << 2 << 100 << "2.100";
        QTest::newRow("1.72") << 1 << 72 << "1.72";
    }
    void firmwareVersionText()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, text);
        QCOMPARE(Basic_Settings_Page::Firmware_Version_Text(quint8(major), quint8(minor)), text);
    }

    void firmwareWarningAndUnit()
    {
        UnitSim sim;
        QVERIFY2(sim.Start({QStringLiteral("--unpaced")}), qPrintable(sim.Error()));
        KelmiranApp& app = App();
        QVERIFY(app.Zubrak_Open_Communication());
        w->Distribute_SuperUser_and_HwSettings();
        QCOMPARE(p->B_Text_Firmware_Version()->Text(), QStringLiteral("2.05"));
        QVERIFY(p->B_Btn_Zubrak_FwUpgrade()->isEnabled());
        QCOMPARE(p->B_Btn_Zubrak_FwUpgrade()->Caption(), QStringLiteral("Update Zubrak | PNR | JWF Firmware "));

        // Cancel, or Escape, puts nothing on the wire.
        const int before = UnitSim::Received(sim.Dump()).size();
        for (bool escape : {false, true}) {
            Platform::Seam::Clear();
            escape ? Platform::Seam::Queue_Escape() : Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
            QTest::mouseClick(p->B_Btn_Zubrak_FwUpgrade(), Qt::LeftButton);
            QCOMPARE(Platform::Seam::Asked_Messages(),
                     QStringList{"IMPORTANT:\nPlease read the instructions in the manual before you proceed!"});
            QVERIFY(!app.Flag_PopUp_Message);
        }
        QCOMPARE(UnitSim::Received(sim.Dump()).size(), before);

        // The update button sends the page's edits.
        Set("B_Song_Select_CC_No", -1, 7);
        Set("B_LED_Show_Data_Received", -1, 0);
        p->B_Btn_Update_Zubrak_Action(p->B_Btn_Update_Zubrak());
        const QJsonObject dump = sim.Dump();
        QVERIFY(UnitSim::Received(dump).contains(QStringLiteral("set_basic_sett")));
        const QByteArray unit = UnitSim::Table(dump, QStringLiteral("basic_sett"), true);
        QCOMPARE(int(quint8(unit.at(57))), 7);
        QCOMPARE(int(quint8(unit.at(14)) & 2), 2);
        app.Zubrak_Close_Communication();

        // Offline: no version, no button; an update asked for anyway finds no unit.
        w->Distribute_SuperUser_and_HwSettings();
        QCOMPARE(p->B_Text_Firmware_Version()->Text(), QStringLiteral("not available"));
        QVERIFY(!p->B_Btn_Zubrak_FwUpgrade()->isEnabled());
    }

    void firmwareUpdateWithoutUnit()
    {
        qputenv("ZUBRAK_PORTS", "/nonexistent/tty");
        Platform::Seam::Clear();
        for (int i = 0; i < 4; ++i)
            Platform::Seam::Queue_Answer(i == 0 ? Platform::Answer::Default : Platform::Answer::Cancel);
        p->B_Btn_Zubrak_FwUpgrade_Action(p->B_Btn_Zubrak_FwUpgrade());
        QVERIFY(Platform::Seam::Asked_Messages().contains(QStringLiteral("PNR | JWF | Zubrak not connected to Computer")));
        qunsetenv("ZUBRAK_PORTS");
    }

    // Renders the page connected, with "multiple", to the folder KELMIRAN_SCREENSHOTS names.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set");
        UnitSim sim;
        QVERIFY2(sim.Start({QStringLiteral("--unpaced")}), qPrintable(sim.Error()));
        QVERIFY(App().Zubrak_Open_Communication());
        B(4) = 16;
        B(7) = 0x65;
        w->Distribute_Settings();
        w->Distribute_SuperUser_and_HwSettings();
        w->TabPanel_Main()->Set_Value(4);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QDir().mkpath(folder);
        QVERIFY(w->grab().save(folder + QStringLiteral("/advanced_basic_settings.png")));
        App().Zubrak_Close_Communication();
    }
};

QTEST_MAIN(TestBasicSettingsPage)
#include "tst_basic_settings_page.moc"
