// The super-user page against the simulated unit and its pedals: the table write and its
// read-back, Update + SU with a failing table write, Connect and Disconnect with locked and legacy
// units, and the pedal tools' bytes and replies.
#include "../advanced/tst_advanced_fixture.h"
#include "UnitSim.h"

#include "advanced/Super_User_Page.h"
#include "dialogs/Dialog_Openers.h"
#include "link/LinkWindows.h"
#include "platform/Keyboard.h"
#include "pedals/Pedal_Link.h"
#include "pedals/Pedal_Transfers.h"
#include "pedals/Sorvendix_Page.h"
#include "pedals/Wah_Hooks.h"
#include "pedals/Wah_Page.h"

#include <QJsonArray>

namespace {
// Keeps just the log entries recorded as send_sysex, in the order the unit received them. Spaced
// upper-case hex lets a test compare a whole message as one string, and the list's size marks a
// point in the traffic that a later mid() can start from.
QStringList Sysex(const QJsonObject& dump)
{
    QStringList out;
    for (const QJsonValue& m : dump["midi"].toArray())
        if (m.toObject()["command"].toString() == QStringLiteral("send_sysex"))
            out << QString::fromLatin1(UnitSim::Bytes(m.toObject()["bytes"]).toHex(' ').toUpper());
    return out;
}
QString Hex(const QByteArray& b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }
}  // namespace

// Each test begins with Start, which sets w and p and runs the unit with that test's options;
// before the first Start both pointers are null. A test drives the page with mouse clicks, then
// checks three places: the page's controls, the arrays in App(), and the unit's own dump.
class Tst_Super_User_Sim : public QObject {
    Q_OBJECT
    UnitSim sim;
    Window_Main_Class* w = nullptr;
    Super_User_Page* p = nullptr;

    // Returns false, with the simulator's error logged, when the unit does not come up, so callers
    // wrap it in QVERIFY. It may be called twice in one test; w and p then point to the new window
    // and page, and a page pointer kept from before must not be used.
    bool Start(const QStringList& options)
    {
        w = AdvancedFixture::Fresh_Window(false);
        p = w->Super_User();
        w->Distribute_Settings();  // as at start-up: the window shows the model and is no longer filling
        Pedals::Set_Link(nullptr);
        if (!sim.Start(QStringList{"--unpaced"} + options)) {
            qWarning() << sim.Error();
            return false;
        }
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        // Messages are cleared last, so value(0) in a test is the first message its own actions
        // caused. Answers must therefore be queued after Start.
        Platform::Seam::Clear();
        return true;
    }
    // The last argument asks for the committed copy of the table, which a set_ exchange alone
    // leaves as it was. A match therefore proves that the commit reached the unit as well as the
    // data.
    QString Stored_Super_User() { return Hex(UnitSim::Table(sim.Dump(), QStringLiteral("super_user_sett"), true)); }
    QString Version() const { return w->Text("B_Text_Firmware_Version")->Text(); }

private slots:
    void cleanup()
    {
        // The link is closed while the unit still runs, then the unit is stopped. The wah hooks
        // are shared by the whole program, so they go back to empty here or one test's hooks would
        // reach the next.
        App().Zubrak_Close_Communication();
        sim.Stop();
        Pedals::Wah_Hooks() = Pedals::Wah_Hook_Set();
    }
    void cleanupTestCase() { Window_Main_Discard(); }

    void writeSuperUserSettings()
    {
        // The options are decimal: 37 is 0x25, so the port byte starts with bits 0, 2 and 5 set.
        QVERIFY(Start({"--hw", "2,5,3", "--super-user", "0,37,9,8,7,6,5,4"}));
        QTest::mouseClick(p->SU_Btn_Connect_Zubrak(), Qt::LeftButton);
        QCOMPARE(Version(), QStringLiteral("2.05"));
        // The unit's table is the one the page shows already: no lock or port changed, so the
        // button stays as it was built.
        QVERIFY(p->SU_Btn_Update_Super_User_settings()->isEnabled());
        QTest::mouseClick(p->SU_Limitations(6), Qt::LeftButton);
        // One click on port 3 changes four bits: 0x25 (bits 0, 2, 5) becomes 0x89 (bits 0, 3, 7).
        // Bits 2 and 5 go off as 3 and 7 come on, and limitation 6 makes byte 0 0x40.
        QTest::mouseClick(p->SU_PortNames(3), Qt::LeftButton);
        QVERIFY(p->SU_Btn_Update_Super_User_settings()->isEnabled());
        QTest::mouseClick(p->SU_Btn_Update_Super_User_settings(), Qt::LeftButton);
        // Bytes 2-7 go back as the unit gave them; the table is read back.
        QCOMPARE(Stored_Super_User(), QStringLiteral("40 89 09 08 07 06 05 04"));
        QCOMPARE(int(App().Super_User_Settings_Array[1]), 0x89);
        QVERIFY(App().Flag_SU_Settings_received_from_Zubrak);
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
    }

    void refusedWriteReReadsTheUnit()
    {
        // The refusal applies to the super-user write alone, so the connect before it and the read
        // after it still succeed.
        QVERIFY(Start({"--super-user", "0,37,1,2", "--reply", "set_super_user_sett=ERR"}));
        QTest::mouseClick(p->SU_Btn_Connect_Zubrak(), Qt::LeftButton);
        QTest::mouseClick(p->SU_Limitations(0), Qt::LeftButton);
        QTest::mouseClick(p->SU_Btn_Update_Super_User_settings(), Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages().value(0), QStringLiteral("Error communicating with PNR | JWF | Zubrak"));
        // Eleven characters are four bytes in spaced hex, the four given at the start. Limitation
        // 0 would have made the first one 01.
        QCOMPARE(Stored_Super_User().left(11), QStringLiteral("00 25 01 02"));
        QCOMPARE(int(App().Super_User_Settings_Array[0]), 0);  // what the unit says, not the page
    }

    void updateAllThenSuperUserWithAFailingTableWrite()
    {
        // Only the first set_basic_sett is refused. The super-user table has to be written all the
        // same: limitation 2 is bit 2, hence the 04 in the committed table, while the update item
        // stays enabled for another try.
        QVERIFY(Start({"--reply-once", "set_basic_sett=ERR"}));
        QTest::mouseClick(p->SU_Btn_Connect_Zubrak(), Qt::LeftButton);
        App().Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), true);
        QTest::mouseClick(p->SU_Limitations(2), Qt::LeftButton);
        QVERIFY(p->SU_Btn_Update_Zubrak_and_Super_User_settings()->isEnabled());
        QTest::mouseClick(p->SU_Btn_Update_Zubrak_and_Super_User_settings(), Qt::LeftButton);
        QVERIFY(App().Item_Flag(0, QStringLiteral("FileUpdateZubrak")));  // the tables did not all arrive
        QCOMPARE(Stored_Super_User().left(5), QStringLiteral("04 25"));
    }

    // The tuner number still being typed is stored before the unit is written.
    void updateAllTakesTheFocusFirst()
    {
        QVERIFY(Start({}));
        QTest::mouseClick(p->SU_Btn_Connect_Zubrak(), Qt::LeftButton);
        w->TabPanel_Main()->Set_Value(7);
        // The window has to be shown and active, as a line edit in a hidden window cannot hold the
        // keyboard focus that this test depends on.
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        App().Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), true);
        QTest::mouseClick(p->SU_Limitations(7), Qt::LeftButton);
        QVERIFY(p->SU_Btn_Update_Zubrak_and_Super_User_settings()->isEnabled());
        Platform::Set_Focus(p->SU_Tuner_activate_CC_No());
        p->SU_Tuner_activate_CC_No()->selectAll();
        // No Enter or Tab follows the digits, so the number can reach byte 58 only through what
        // the button click sets off. The byte is checked in the model and in the unit's committed
        // table.
        QTest::keyClicks(p->SU_Tuner_activate_CC_No(), "77");
        QTest::mouseClick(p->SU_Btn_Update_Zubrak_and_Super_User_settings(), Qt::LeftButton);
        w->hide();
        QCOMPARE(int(App().Basic_Settings_Array[58]), 77);
        QCOMPARE(int(quint8(UnitSim::Table(sim.Dump(), QStringLiteral("basic_sett"), true)[58])), 77);
        QVERIFY(!App().Item_Flag(0, QStringLiteral("FileUpdateZubrak")));
        QCOMPARE(Stored_Super_User().left(2), QStringLiteral("80"));
    }

    void connectLockedLegacyUnitAndDisconnect()
    {
        // Legacy mode, group A fitted and locked, MIDI In and Out A internal.
        QVERIFY(Start({"--hw", "1,72,129", "--super-user", "0x31,0x32"}));
        KelmiranApp& app = App();
        app.Basic_Settings_Array[0] |= 0x80;  // the MIDI mapping table in use: its boxes can be enabled
        w->Distribute_Settings();
        // Bit 5 (32) of byte 8 belongs to the first PC_OutXLR box. Model and box both start
        // switched on and the marks start cleared, so the cleared bit and the save mark checked
        // later can only come from the connect.
        app.PC_Settings_Array[8] = 32;
        w->Check("PC_OutXLR", 0)->Set_Value(true);
        AdvancedFixture::Set_Marks(false, false);
        QTest::mouseClick(p->SU_Btn_Connect_Zubrak(), Qt::LeftButton);
        QCOMPARE(Version(), QStringLiteral("1.72"));
        QVERIFY(!w->Check("PC_OutXLR", 0)->isEnabled());
        QCOMPARE(int(app.PC_Settings_Array[8] & 32), 0);  // reached the model: not a fill
        QVERIFY(AdvancedFixture::Save_Mark());
        QVERIFY(!w->Popup("B_Relais_Option_A")->isEnabled());
        QVERIFY(!w->Get<QWidget>("R_Group_Box_2")->isEnabled());
        QVERIFY(p->SU_PortNames(1)->Value() && p->SU_PortNames(4)->Value() && p->SU_PortNames(5)->Value());
        QVERIFY(!p->SU_PortNames(2)->isEnabled() && !p->SU_PortNames(7)->isEnabled());

        QTest::mouseClick(p->SU_Btn_Disconnect_Zubrak(), Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{"PNR | JWF | Zubrak Disconnected"});
        QCOMPARE(Version(), QStringLiteral("not available"));
        QCOMPARE(int(app.HW_Configuration_Array[0]), 1);  // the version bytes stay
        // The port byte is 37 again, not the 0x32 read from the unit, so the unit's locks do not
        // outlive the connection.
        QCOMPARE(int(app.Super_User_Settings_Array[1]), 37);
        QVERIFY(w->Check("PC_OutXLR", 0)->isEnabled());
        QVERIFY(!w->Flag_Preset_Loading);
    }

    // The minor number is padded to two digits but never cut: 0 shows as 00, 5 as 05, and 100
    // keeps all three digits.
    void versionLabel_data()
    {
        QTest::addColumn<QString>("hw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2.100") << "2,100,3" << "2.100";
        QTest::newRow("2.00") << "2,0,3" << "2.00";
    }
    void versionLabel()
    {
        QFETCH(QString, hw);
        QFETCH(QString, shown);
        QVERIFY(Start({"--hw", hw}));
        QTest::mouseClick(p->SU_Btn_Connect_Zubrak(), Qt::LeftButton);
        QCOMPARE(Version(), shown);
    }

    void connectWithoutUnitWorksOffline()
    {
        QVERIFY(Start({}));
        // Start is still needed for the window and the link set-up; stopping the unit afterwards
        // leaves the connect with nobody to answer. Byte 2 is zeroed so that the 3 expected below,
        // bits 0 and 1 for the two hardware boxes, must come from going offline.
        sim.Stop();
        App().HW_Configuration_Array[2] = 0;
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // "Work offline"
        QTest::mouseClick(p->SU_Btn_Connect_Zubrak(), Qt::LeftButton);
        QCOMPARE(int(App().HW_Configuration_Array[2]), 3);
        QVERIFY(p->SU_HW_Settings(0)->Value() && p->SU_HW_Settings(1)->Value());
        QCOMPARE(Version(), QStringLiteral("not available"));
        // A write button with no unit does nothing more.
        QTest::mouseClick(p->SU_Limitations(0), Qt::LeftButton);
        // The write button tries to reach the unit again, so it needs an answer of its own. Byte 0
        // stays 0 although limitation 0 was clicked.
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        QTest::mouseClick(p->SU_Btn_Update_Super_User_settings(), Qt::LeftButton);
        QCOMPARE(int(App().Super_User_Settings_Array[0]), 0);
    }

    void screenshots()
    {
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set");
        QDir().mkpath(folder);
        // Capturing by reference reaches w through the test object, so the second call grabs the
        // window made by the second Start, not the first one.
        auto shoot = [&](const QString& name) {
            w->TabPanel_Main()->Set_Value(7);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QTest::qWait(50);
            QVERIFY(w->grab().save(folder + QLatin1Char('/') + name));
            w->hide();
        };
        QVERIFY(Start({}));
        sim.Stop();
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // "Work offline"
        QTest::mouseClick(p->SU_Btn_Connect_Zubrak(), Qt::LeftButton);
        shoot(QStringLiteral("advanced_super_user_offline.png"));
        QVERIFY(Start({"--hw", "1,72,129", "--super-user", "0x77,0x92"}));
        QTest::mouseClick(p->SU_Btn_Connect_Zubrak(), Qt::LeftButton);
        shoot(QStringLiteral("advanced_super_user_locked_legacy.png"));
    }

    // ---- Pedal tools ----

    void pedalBytes()
    {
        QVERIFY(Start({"--pedal", "tarnwick:A", "--pedal", "sorvendix:B"}));
        QVERIFY(App().ComPort->ConnectToZubrak());
        // This bit decides the output byte that leads each message: the Sorvendix messages below
        // start with 02, the others with 01.
        App().Sorvendix_Basic_Settings_Array[0] |= 0x40;  // the Sorvendix on Out B
        w->Wah()->Wah_Effects_Model_Selector()->Set_List_Index(0);
        QTest::mouseClick(p->SU_Btn_Adjust_VCA127pos(), Qt::LeftButton);
        p->SU_Wah_Mute_pre_time()->Set_List_Index(12);
        w->Wah()->Wah_Effects_Model_Selector()->Set_List_Index(1);
        // Counted after the model is switched, so anything sent by the switch itself falls before
        // the mark and the Sorvendix messages can be checked by position.
        const int before = Sysex(sim.Dump()).size();
        p->SU_Wah_Mute_post_time()->Set_List_Index(3);
        QTest::mouseClick(p->SU_VCA_Adjust_pos_neg(0), Qt::LeftButton);
        QString curve;
        // Builds 33 values, 1000 to 33000. Each travels as three 7-bit groups, lowest first: 1000
        // = 7 * 128 + 104 gives 68 07 00, and 2000 = 15 * 128 + 80 gives 50 0F 00.
        for (int i = 0; i < 33; ++i)
            curve += (i ? "," : "") + QString::number(1000 * (i + 1));
        Dialogs::Pedal_Curve_Seam() = [curve] {
            Dialogs::Curve_Answer a;
            a.input_text = curve;
            a.curve_no = 2;
            return a;
        };
        QTest::mouseClick(p->SU_Load_Curve(), Qt::LeftButton);
        // The seam outlives this test, so it is emptied before the checks, which may return early.
        Dialogs::Pedal_Curve_Seam() = nullptr;
        QCOMPARE(Platform::Seam::Asked_Messages().value(0), QStringLiteral("Curve data sent"));
        const QStringList sent = Sysex(sim.Dump());
        QVERIFY2(sent.contains("01 F0 00 6B 3D 00 78 7F F7") && sent.contains("01 F0 00 6B 3D 00 7A F7")
                     && sent.contains("01 F0 00 6B 3D 00 73 0C F7"),
                 qPrintable(sent.join('\n')));
        const QStringList sorvendix = sent.mid(before);
        QCOMPARE(sorvendix.value(0), QStringLiteral("02 F0 00 6B 3D 01 74 03 F7"));
        QCOMPARE(sorvendix.value(1), QStringLiteral("02 F0 00 6B 3D 01 79 00 F7"));
        QVERIFY2(sorvendix.value(2).startsWith("02 F0 00 6B 3D 01 7C 02 68 07 00 50 0F 00"), qPrintable(sorvendix.value(2)));
        // Spaces plus one is the byte count: 8 bytes up to the curve number, 33 * 3 = 99 for the
        // values and the closing F7 make 108.
        QCOMPARE(sorvendix.value(2).count(' ') + 1, 108);
    }

    void pairing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("stored") << "" << "Pairing Code stored successfully";
        QTest::newRow("silent") << "silent" << Pedals::Msg_No_Contact_Device;
        QTest::newRow("refused") << "ack-error" << "Something weht wrong => Error Code: 5";
    }
    void pairing()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QStringList options{"--pedal", "sorvendix:A"};
        // An empty fault means a pedal that behaves normally; only then is the code looked up in
        // the pedal.
        if (!fault.isEmpty())
            options << "--pedal-fault" << fault;
        QVERIFY(Start(options));
        QVERIFY(App().ComPort->ConnectToZubrak());
        w->Wah()->Wah_Effects_Model_Selector()->Set_List_Index(1);
        // The leading zero is deliberate: the field must come back as the plain number 654321,
        // whatever the pedal answers.
        p->SU_TextField_Pairing_Code()->Set_Text("0654321");
        QTest::mouseClick(p->SU_Pairing_Code(), Qt::LeftButton);
        QCOMPARE(p->SU_TextField_Pairing_Code()->Text(), QStringLiteral("654321"));
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{message});
        if (fault.isEmpty())
            QCOMPARE(sim.Dump()["pedals"].toObject()["sorvendix"].toObject()["pairing_code"].toInt(), 654321);
    }

    void readBasicSettingsFillsThePedalPages()
    {
        QVERIFY(Start({"--pedal", "tarnwick:A"}));
        QVERIFY(App().ComPort->ConnectToZubrak());
        w->Wah()->Wah_Effects_Model_Selector()->Set_List_Index(0);
        // With the array zeroed, its contents afterwards come from the pedal's reply.
        App().Wah_Basic_Settings_Array.fill(0);
        const int before = Sysex(sim.Dump()).size();
        QTest::mouseClick(p->SU_Btn_Read_Wah_Basic_Settings(), Qt::LeftButton);
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
        // Were this flag still set after the read, the user's next changes would not go out to the
        // pedal.
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
        // Only the request went out: the filled controls sent nothing back.
        QCOMPARE(Sysex(sim.Dump()).mid(before), QStringList{"01 F0 00 6B 3D 00 6E F7"});
        QCOMPARE(p->SU_Wah_Mute_pre_time()->List_Index(), int(App().Wah_Basic_Settings_Array[3]));
    }
};

QTEST_MAIN(Tst_Super_User_Sim)
#include "tst_super_user_sim.moc"
