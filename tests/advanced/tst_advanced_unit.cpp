// The Advanced Settings window's commands against the simulated unit: what a reset, the version
// stamp and a preset swap put on the wire when the user updates the unit.
#include "tst_advanced_fixture.h"

#include "../model/tst_sync_fixture.h"
#include "dialogs/Dialog_Openers.h"
#include "platform/Keyboard.h"

using namespace AdvancedFixture;

class TestAdvancedUnit : public QObject, public Sim_Test {
    Q_OBJECT

    Window_Main_Class* w = nullptr;

    // Asks the simulated unit for a new dump at each call, so a table fetched before an update
    // doesn't show what the update wrote.
    QByteArray Table(const char* name) { return UnitSim::Table(m_sim->Dump(), QString::fromLatin1(name), true); }

private slots:
    void init()
    {
        w = Fresh_Window();
        m_sim = new UnitSim;
        // The unit starts with its memory zeroed, so any other value read back later must have
        // come over the link.
        Start_Sim({QStringLiteral("--fill"), QStringLiteral("zero")});
    }
    void cleanup()
    {
        // The link is closed while the simulated unit at its other end still exists; the unit is
        // deleted only after that.
        App().Zubrak_Close_Communication();
        delete m_sim;
        m_sim = nullptr;
        Dialogs::Preset_Toggle_Dialog_Seam() = nullptr;
        Window_Main_Discard();
        Window_Main_Class::Use_Layout_Files({});
    }

    void resetThenUpdateSendsTheResetTableAndTheVersion()
    {
        KelmiranApp& app = App();
        app.SW_Settings_Array.fill(4);
        // Neither byte holds the stamped value, so the 2 and 20 read back below must have been put
        // in on the way to the unit.
        app.Basic_Settings_Array[62] = 1;
        app.Basic_Settings_Array[63] = 1;
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // "Reset"
        MenuBar_Main()->Dispatch("ResetSwitchAssignment");

        // A program number still being typed goes out with the write.
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Eight cells belong to each preset, so cell 17 is slot 1 of preset 2. The unit's pc_tbl
        // is laid out the same way.
        Platform::Text_Field* cell = w->Field("PC_Values", 8 * 2 + 1);
        cell->Bind("LostFocus", [](QWidget* c, Platform::Event_Args&) {
            App().Presets_Array[2]->PC_Numbers_Array[1] = byte(static_cast<Platform::Text_Field*>(c)->Text().toInt());
            return false;
        });
        Platform::Set_Focus(cell);
        QTest::keyClicks(cell, "99");
        QVERIFY(MenuBar_Main()->Choose("FileUpdateZubrak"));
        QCOMPARE(byte(Table("pc_tbl")[2 * 8 + 1]), byte(99));
        const QByteArray sw = Table("sw_sett");
        // The table is four runs of eight bytes. For i = 3, bytes 3, 11, 19 and 27 must read 192,
        // 23, 127 and 0; none of the 4s from before the reset may remain.
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(byte(sw[i]), byte(192));
            QCOMPARE(byte(sw[8 + i]), byte(20 + i));
            QCOMPARE(byte(sw[16 + i]), byte(127));
            QCOMPARE(byte(sw[24 + i]), byte(0));
        }
        const QByteArray basic = Table("basic_sett");
        QCOMPARE(byte(basic[62]), byte(2));
        QCOMPARE(byte(basic[63]), byte(20));
        QVERIFY(!Update_Mark());
    }

    void swapThenUpdateExchangesTwoPresets()
    {
        KelmiranApp& app = App();
        for (int p = 0; p < 128; ++p) {
            // Each preset carries its own number, so any byte read back tells which preset it came
            // from.
            app.Presets_Array[p]->PC_Numbers_Array.fill(byte(p));
            app.Presets_Array[p]->R_Values = byte(p);
        }
        w->Last_Selected_Tab = 0;
        w->Last_Selected_Preset_No = 5;
        Dialogs::Preset_Toggle_Dialog_Seam() = [](int, bool) { return QStringLiteral("37"); };
        MenuBar_Main()->Dispatch("EditTogglePreset");
        QVERIFY(Update_Mark());
        QVERIFY(MenuBar_Main()->Choose("FileUpdateZubrak"));
        const QByteArray pc = Table("pc_tbl");
        const QByteArray loops = Table("r_tbl");
        // Byte 40 is the first slot of preset 5 and byte 303 the last of preset 37, so both ends
        // of a row are covered. Preset 6 shows that a neighbour stayed in place.
        QCOMPARE(byte(pc[5 * 8]), byte(37));
        QCOMPARE(byte(pc[37 * 8 + 7]), byte(5));
        QCOMPARE(byte(pc[6 * 8]), byte(6));
        QCOMPARE(byte(loops[5]), byte(37));
        QCOMPARE(byte(loops[37]), byte(5));
    }
};

QTEST_MAIN(TestAdvancedUnit)
#include "tst_advanced_unit.moc"
