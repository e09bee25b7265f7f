// Factory defaults of the unit tables, sounds and default node records; the loop link rule.
#include "app/App.h"
#include "app/MenuBar.h"

#include <QtTest>

namespace {

// Widens a slice of a table to integers, so that QCOMPARE can compare a whole group at once. There
// is no bounds check here: from + count must not exceed N.
template <std::size_t N> QList<int> bytes(const ByteTable<N>& t, int from, int count)
{
    QList<int> out;
    for (int i = from; i < from + count; ++i)
        out.append(t[i]);
    return out;
}

QList<int> repeat(int value, int count) { return QList<int>(count, value); }
QList<int> range(int from, int count)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out.append(from + i);
    return out;
}

// Puts junk into everything a reset writes, so a value the reset forgets shows up.
void scramble(KelmiranApp& a)
{
    // 0xA5 is binary 10100101, so bytes that are only partly reset have both set and clear bits to
    // show what was kept.
    a.Basic_Settings_Array.fill(0xA5);
    a.SW_Settings_Array.fill(0xA5);
    a.PC_Settings_Array.fill(0xA5);
    a.R_Settings_Array.fill(0xA5);
    a.Song_Select_CC_Array.fill(0xA5);
    // 0x5A (90) differs from every factory value that the tests expect in these fields, except the
    // program number of sound 90, which is 90 anyway.
    for (auto& p : a.Presets_Array) {
        p->PC_Numbers_Array.fill(0x5A);
        p->CC_Numbers_Array.fill(0x5A);
        p->CC_Values_Array.fill(0x5A);
        p->PC_Special_Function_Array.fill(0x5A);
        p->BPM_Numbers_Array.fill(0x5A);
        p->CC_Scale_Lowest_Val_Array.fill(0x5A);
        p->CC_Scale_Percent_Array.fill(0x5A);
        // The elements are 32 bits wide and fill sets each to the number 0x5A, not to four bytes
        // of 0x5A; the lane test relies on this.
        p->Exp_Pedal_Device_ID.fill(0x5A);
        p->R_Values = 0x5A;
        p->R_Local_Values = 0x5A;
        p->Name = QStringLiteral("junk");
        p->Used = true;
        p->Preset_No_before_Resort = 77;
    }
    for (int s = 0; s < 8; ++s) {
        a.Slot_Names_Array[s] = QStringLiteral("slot");
        a.R_Names_Array[s] = QStringLiteral("loop");
        a.R_Local_Names_Array[s] = QStringLiteral("tap");
    }
    a.Songs_Array.append(std::make_shared<Song>());
    a.Setlists_Array.append(std::make_shared<Setlist>());
    a.Flag_Preset_from_HD_is_loaded = true;
    a.File = QStringLiteral("/tmp/gig.hcf");
    a.File_Name = QStringLiteral("gig.hcf");
}

} // namespace

// Most tests spoil the state first, run one reset and then check both what it wrote and what it
// had to leave alone. The application object is shared global state, so init replaces it before
// each test and no junk carries over.
class TestDefaults : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        App_Discard_Instance();
        App();
    }
    void cleanupTestCase() { App_Discard_Instance(); }

    void resetAllTables()
    {
        KelmiranApp& a = App();
        scramble(a);
        a.Reset_All();

        // Byte 8 keeps its two lowest bits: 0xA5 & 3 is 1, and 1 | 60 gives 61. Byte 14 keeps only
        // its top bit, here 128. The other bytes are plain constants.
        const QList<int> basic{208, 16, 16, 144, 0, 14, 0, 96, (0xA5 & 3) | 60, 51, 16, 16, 16, 255, 0xA5 & 128, 3};
        QCOMPARE(bytes(a.Basic_Settings_Array, 0, 16), basic);
        QCOMPARE(bytes(a.Basic_Settings_Array, 16, 8), range(0, 8));
        QCOMPARE(bytes(a.Basic_Settings_Array, 24, 8), repeat(14, 8));
        QCOMPARE(bytes(a.Basic_Settings_Array, 32, 16), repeat(255, 16));
        QCOMPARE(bytes(a.Basic_Settings_Array, 48, 8), repeat(0, 8));
        QCOMPARE(bytes(a.Basic_Settings_Array, 56, 6), (QList<int>{16, 255, 255, 1, 0, 0}));
        // The format stamp is not the reset's business.
        QCOMPARE(bytes(a.Basic_Settings_Array, 62, 2), (QList<int>{0xA5, 0xA5}));

        QCOMPARE(bytes(a.PC_Settings_Array, 0, 8), (QList<int>{1, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(bytes(a.PC_Settings_Array, 8, 8), range(192, 8));
        QCOMPARE(bytes(a.PC_Settings_Array, 16, 8), repeat(7, 8));
        QCOMPARE(bytes(a.PC_Settings_Array, 24, 8), repeat(0, 8));

        // Each loop is assigned the foot switch with its own number, the default that the loop
        // link rule starts from. Bytes 16 to 31 are outside this reset and keep their junk.
        QCOMPARE(bytes(a.R_Settings_Array, 0, 8), range(0, 8));
        QCOMPARE(bytes(a.R_Settings_Array, 8, 8), repeat(8, 8));
        QCOMPARE(bytes(a.R_Settings_Array, 16, 16), repeat(0xA5, 16));

        QCOMPARE(bytes(a.SW_Settings_Array, 0, 8), repeat(192, 8));
        QCOMPARE(bytes(a.SW_Settings_Array, 8, 8), range(20, 8));
        QCOMPARE(bytes(a.SW_Settings_Array, 16, 8), repeat(127, 8));
        QCOMPARE(bytes(a.SW_Settings_Array, 24, 8), repeat(0, 8));
        // Only the first 32 bytes belong to the reset; the remaining 96 must come through
        // unchanged.
        QCOMPARE(bytes(a.SW_Settings_Array, 32, 96), repeat(0xA5, 96));

        QVERIFY(a.Songs_Array.isEmpty());
        QVERIFY(a.Setlists_Array.isEmpty());
        QCOMPARE(bytes(a.Song_Select_CC_Array, 0, 100), repeat(255, 100));
        QCOMPARE(a.File_Name, QStringLiteral("Untitled"));
        QCOMPARE(a.Flag_Preset_from_HD_is_loaded, false);
        // The opened file is forgotten too, so the next Save asks for a name instead of
        // overwriting that file with factory settings.
        QVERIFY(a.File.isEmpty());

        // Sounds: every group of fields at its factory value.
        for (int p = 0; p < 128; ++p) {
            const Preset& pr = *a.Presets_Array[p];
            for (int s = 0; s < 8; ++s) {
                // Every slot of a sound sends the sound's own index, so sound 5 holds 5 in all
                // eight slots.
                QCOMPARE(int(pr.PC_Numbers_Array[s]), p);
                QCOMPARE(pr.CC_Numbers_Array[s], byte(255));
                QCOMPARE(pr.CC_Values_Array[s], byte(0));
                QCOMPARE(pr.CC_Scale_Percent_Array[s], byte(100));
                QCOMPARE(pr.CC_Scale_Lowest_Val_Array[s], byte(0));
                QCOMPARE(pr.PC_Special_Function_Array[s], byte(16));
                QCOMPARE(pr.BPM_Numbers_Array[s], byte(255));
            }
            QCOMPARE(pr.Exp_Pedal_Device_ID[0], 0xFFFFFFFFu);
            QCOMPARE(pr.Exp_Pedal_Device_ID[1], 0xFFFFFFFFu);
            // The first eight sounds each switch on one loop: sound 0 gives 1, sound 3 gives 8 and
            // sound 7 gives 128. From sound 8 on, no loop is on.
            QCOMPARE(int(pr.R_Values), p < 8 ? 1 << p : 0);
            QCOMPARE(pr.R_Local_Values, byte(0));
            QVERIFY(pr.Name.isEmpty());
            QCOMPARE(pr.Used, false);
            // The number from before a resort is not a factory setting, so the junk value 77
            // survives.
            QCOMPARE(pr.Preset_No_before_Resort, byte(77));
        }
        for (int s = 0; s < 8; ++s) {
            QVERIFY(a.Slot_Names_Array[s].isEmpty());
            QVERIFY(a.R_Names_Array[s].isEmpty());
            // Only the first local name is cleared; the names at 1 to 7 keep their text.
            QCOMPARE(a.R_Local_Names_Array[s].isEmpty(), s == 0);
        }
    }

    void resetAllIsIdempotent()
    {
        KelmiranApp& a = App();
        scramble(a);
        a.Reset_All();
        // These are copies, so the second reset cannot change them. Bytes 8 and 14 are computed
        // from their old contents, which makes repetition worth checking: byte 8 goes from 61 to
        // (61 & 3) | 60, again 61.
        const auto basic = a.Basic_Settings_Array;
        const auto sw = a.SW_Settings_Array;
        const auto r = a.R_Settings_Array;
        a.Reset_All();
        QCOMPARE(a.Basic_Settings_Array, basic);
        QCOMPARE(a.SW_Settings_Array, sw);
        QCOMPARE(a.R_Settings_Array, r);
    }

    // Byte 8 and 14 keep their service bits; byte 8 bit 2 and byte 15 depend on which reset ran.
    void keptBits_data()
    {
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("old");
        QTest::addColumn<int>("byte8");
        QTest::addColumn<int>("byte14");
        QTest::addColumn<int>("byte15");
        // A basic reset alone gives byte 8 as (old & 3) | 56, so 255 becomes 59. Byte 14 becomes
        // old & 128, and byte 15 is cleared.
        QTest::newRow("basic alone, ones") << false << 255 << 59 << 128 << 0;
        QTest::newRow("basic alone, zeros") << false << 0 << 56 << 0 << 0;
        // Bit 2 is not among the kept bits: an old value of 4 leaves 56, not 60.
        QTest::newRow("basic alone, bit 2 only") << false << 4 << 56 << 0 << 0;
        QTest::newRow("basic alone, 127") << false << 127 << 59 << 0 << 0;
        // The whole reset also includes the switch assignment, which adds bit 2 to byte 8 (59 | 4
        // = 63) and leaves 3 in byte 15. Those additions must outlast the clearing done by the
        // basic reset.
        QTest::newRow("whole, ones") << true << 255 << 63 << 128 << 3;
        QTest::newRow("whole, zeros") << true << 0 << 60 << 0 << 3;
    }
    void keptBits()
    {
        QFETCH(bool, whole);
        QFETCH(int, old);
        KelmiranApp& a = App();
        a.Basic_Settings_Array.fill(byte(old));
        if (whole)
            a.Reset_All();
        else
            a.Reset_Basic_Settings();
        QTEST(int(a.Basic_Settings_Array[8]), "byte8");
        QTEST(int(a.Basic_Settings_Array[14]), "byte14");
        QTEST(int(a.Basic_Settings_Array[15]), "byte15");
        QCOMPARE(int(a.Basic_Settings_Array[12]), 16);
        // Byte 62 lies outside both resets, so it still holds the fill value.
        QCOMPARE(int(a.Basic_Settings_Array[62]), old);
    }

    void switchAssignmentAlone_data()
    {
        QTest::addColumn<int>("old8");
        QTest::addColumn<int>("old15");
        QTest::addColumn<int>("new8");
        QTest::addColumn<int>("new15");
        QTest::newRow("zeros") << 0 << 0 << 4 << 3;
        // 251 has every bit set except bit 2, so adding 4 gives 255; 12 | 3 gives 15. A plain
        // assignment of 4 and 3 would fail this row.
        QTest::newRow("others kept") << 251 << 12 << 255 << 15;
    }
    void switchAssignmentAlone()
    {
        QFETCH(int, old8);
        QFETCH(int, old15);
        KelmiranApp& a = App();
        a.SW_Settings_Array.fill(0xEE);
        // Byte 3 is overwritten as a whole, unlike bytes 8 and 15, where only bits are added.
        a.Basic_Settings_Array[3] = 255;
        a.Basic_Settings_Array[8] = byte(old8);
        a.Basic_Settings_Array[15] = byte(old15);
        a.Reset_Switch_Assignment();
        QCOMPARE(int(a.Basic_Settings_Array[3]), 144);
        QTEST(int(a.Basic_Settings_Array[8]), "new8");
        QTEST(int(a.Basic_Settings_Array[15]), "new15");
        QCOMPARE(bytes(a.SW_Settings_Array, 8, 8), range(20, 8));
        QCOMPARE(bytes(a.SW_Settings_Array, 32, 96), repeat(0xEE, 96));
    }

    // Each sound reset touches its own group of fields and nothing else.
    void singleSoundResetsStayInTheirLane_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("PC") << 0;
        QTest::newRow("CC") << 1;
        QTest::newRow("BPM") << 2;
        QTest::newRow("loops") << 3;
        QTest::newRow("tap relay") << 4;
        QTest::newRow("names") << 5;
    }
    void singleSoundResetsStayInTheirLane()
    {
        QFETCH(int, which);
        KelmiranApp& a = App();
        scramble(a);
        // Holding this reference keeps the old record alive, so a replacement could not reuse its
        // address and pass the pointer comparison by chance.
        const Ref<Preset> first = a.Presets_Array[0];
        switch (which) {
        case 0: a.Reset_PC_Table(); break;
        case 1: a.Reset_CC_Table(); break;
        case 2: a.Reset_BPM_Table(); break;
        case 3: a.Reset_Relais(); break;
        case 4: a.Reset_Local_Relais(); break;
        case 5: a.Reset_Preset_Names(); break;
        }
        QCOMPARE(a.Presets_Array[0].get(), first.get());  // changed in place
        // The last sound shows that a reset runs to the end of the table. Its expected program
        // number, 127, also differs from the junk value 90.
        const Preset& p = *a.Presets_Array[127];
        QCOMPARE(p.PC_Numbers_Array[3], byte(which == 0 ? 127 : 0x5A));
        QCOMPARE(p.CC_Numbers_Array[3], byte(which == 1 ? 255 : 0x5A));
        // The expression pedal identifiers belong to the CC reset; the other five must leave them
        // alone.
        QCOMPARE(p.Exp_Pedal_Device_ID[1], which == 1 ? 0xFFFFFFFFu : 0x5Au);
        QCOMPARE(p.BPM_Numbers_Array[3], byte(which == 2 ? 255 : 0x5A));
        QCOMPARE(p.R_Values, byte(which == 3 ? 0 : 0x5A));
        // Sound 127 has no loop on by default, so sound 7 is checked as well, for a factory value
        // that is not zero: 1 << 7 is 128.
        QCOMPARE(a.Presets_Array[7]->R_Values, byte(which == 3 ? 128 : 0x5A));
        QCOMPARE(p.R_Local_Values, byte(which == 4 ? 0 : 0x5A));
        QCOMPARE(p.Name.isEmpty(), which == 5);
        // The names reset also clears the used mark and, as the next check shows, the loop names.
        // The local name at 1 stays.
        QCOMPARE(p.Used, which != 5);
        QCOMPARE(a.R_Names_Array[3].isEmpty(), which == 5);
        QCOMPARE(a.R_Local_Names_Array[1], QStringLiteral("tap"));
        // The junk name was written to the working sounds only, so an empty name here shows that
        // the copy holds a record of its own.
        QCOMPARE(a.Presets_Array_Copy[0]->Name, QString());
        QCOMPARE(a.Basic_Settings_Array[0], byte(0xA5));
    }

    void saveMarkOfTheLastWindowOnly_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("starting") << 255;
        QTest::newRow("advanced") << 0;
        QTest::newRow("easy setup") << 1;
    }
    void saveMarkOfTheLastWindowOnly()
    {
        QFETCH(int, window);
        KelmiranApp& a = App();
        // Local menu bars give both windows a place for their item flags: index 0 is the main bar
        // and index 1 the Easy Setup bar.
        MenuBar main, easy;
        a.Menu_Bar_Main = &main;
        a.Menu_Bar_Easy_Setup = &easy;
        for (int w = 0; w < 2; ++w) {
            a.Set_Item_Flag(w, QStringLiteral("FileSave"), true);
            a.Set_Item_Flag(w, QStringLiteral("FileUpdateZubrak"), true);
        }
        a.m_i_last_selected_window = window;
        a.Reset_All();
        for (int w = 0; w < 2; ++w) {
            // Only the last selected window loses its save mark. With 255 neither index matches,
            // so both marks stay set; the update mark stays in both windows in every case.
            QCOMPARE(a.Item_Flag(w, QStringLiteral("FileSave")), w != window);
            QCOMPARE(a.Item_Flag(w, QStringLiteral("FileUpdateZubrak")), true);
        }
        // The bars are local to this test, so the application must let go of them before they are
        // destroyed.
        a.Menu_Bar_Main = nullptr;
        a.Menu_Bar_Easy_Setup = nullptr;
    }

    void footControllerDefaults()
    {
        KelmiranApp& a = App();
        const Ref<NodeInfo> before = a.FC_default_settings_Array[2];
        // The change is made through the old reference, to tell a replaced record from one edited
        // in place.
        before->FC_Settings_Array[4] = 99;
        a.Reset_FC_Defaults();
        QCOMPARE(a.FC_default_settings_Array.size(), 16);
        // Records are replaced, not edited: a holder of the old one keeps its change.
        QVERIFY(a.FC_default_settings_Array[2].get() != before.get());
        QCOMPARE(before->FC_Settings_Array[4], byte(99));

        const ByteTable<16> common{16, 0, 0, 0, 127, 0, 0, 127, 7, 10, 2, 2, 0, 255, 0, 0};
        for (int k = 0; k < 16; ++k) {
            const NodeInfo& n = *a.FC_default_settings_Array[k];
            // Product codes run on from the first record without gaps, from 0x10000002 to
            // 0x10000011.
            QCOMPARE(n.m_i_product_code, 0x10000002u + quint32(k));
            QCOMPARE(n.m_b_is_footcontroller, true);
            QCOMPARE(n.m_b_is_default_setting, true);
            QCOMPARE(int(n.m_i_fw_verision_major), -1);
            QCOMPARE(int(n.m_i_fw_verision_minor), -1);
            QCOMPARE(n.m_i_unique_id, 0u);
            ByteTable<16> expected = common;
            // Two records depart from the common values: record 2 in byte 4 only, and record 4 in
            // bytes 2, 6 and 8 to 11. A new exception in the defaults needs its own branch here.
            if (k == 2)
                expected[4] = 6;
            if (k == 4) {
                expected[2] = 40;
                expected[6] = 63;
                expected[8] = expected[9] = expected[10] = expected[11] = 0;
            }
            for (int b = 0; b < 16; ++b)
                QCOMPARE(n.FC_Settings_Array[b], expected[b]);
            for (int b = 16; b < 32; ++b)
                QCOMPARE(n.FC_Settings_Array[b], byte(0));
        }
    }

    void bitFunctions()
    {
        const KelmiranApp& a = App();
        // The second argument is a mask, not a bit number: clearing 5 removes bits 0 and 2 (255 -
        // 5 = 250), and setting 129 sets bits 7 and 0 together. An empty mask changes nothing.
        QCOMPARE(a.BitClear(255, 5), byte(250));
        QCOMPARE(a.BitSet(0, 129), byte(129));
        QCOMPARE(a.BitClear(77, 0), byte(77));
    }

    // Loop link rule. Loops are written 1-8 as bits; "switches" lists each loop's foot switch
    // (0-7, 8 none) when it differs from the default loop n -> switch n.
    void loopLinkRule_data()
    {
        QTest::addColumn<int>("option");      // basic byte 7
        QTest::addColumn<int>("allowOff");    // basic byte 15
        QTest::addColumn<QList<int>>("switches");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("loop");        // 1-8
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("after");
        const QList<int> def{0, 1, 2, 3, 4, 5, 6, 7};
        // Turns loop numbers into the stored bits, with loop 1 as bit 0: L({1, 5}) is 1 + 16 = 17.
        auto L = [](std::initializer_list<int> loops) {
            int v = 0;
            for (int l : loops)
                v |= 1 << (l - 1);
            return v;
        };
        // With option 0x03, loops 1 to 4 exclude one another. Switching on loop 3 turns 17 into
        // 20: loop 1 goes off, while loop 5 is outside the group and stays.
        QTest::newRow("A 4 channels: loop 3 on clears 1,2,4") << 0x03 << 0 << def << L({1, 5}) << 3 << true << L({3, 5});
        QTest::newRow("A channel clicked again stays on") << 0x03 << 0 << def << L({3}) << 3 << true << L({3});
        QTest::newRow("channel off without allow-off") << 0x03 << 0 << def << L({3}) << 3 << false << 0;
        // "On" here means a click on the loop. With 0x04 set, clicking the channel that is already
        // on switches it off instead of keeping it.
        QTest::newRow("allow-off: second click switches off") << 0x03 << 0x04 << def << L({3}) << 3 << true << 0;
        // The same 0x04 has no effect on loop 6, so its second click leaves it on: permission to
        // switch off is held separately for each group.
        QTest::newRow("allow-off of group B only, B channel stays") << 0x1F << 0x04 << def << L({6}) << 6 << true << L({6});
        QTest::newRow("2+2 both groups") << 0x05 << 0 << def << L({1, 5}) << 2 << true << L({2, 5});
        // 0x15 is 0x05 plus 0x10, and that added bit joins the two groups: loop 2 now clears loop
        // 5 as well as loop 1. The row above keeps loop 5.
        QTest::newRow("2+2 linked groups") << 0x15 << 0 << def << L({1, 5}) << 2 << true << L({2});
        // Loop 5 is cleared as a channel of the other group, but loops 3 and 8 are not channels
        // under this option and keep their state.
        QTest::newRow("linked: independents keep state") << 0x15 << 0 << def << L({3, 5, 8}) << 1 << true << L({1, 3, 8});
        // Loops 2 and 7 both have switch 1, so switching one switches the other, in either
        // direction.
        QTest::newRow("shared switch: on") << 0 << 0 << QList<int>{0, 1, 2, 3, 4, 5, 1, 7} << 0 << 2 << true << L({2, 7});
        QTest::newRow("shared switch: off") << 0 << 0 << QList<int>{0, 1, 2, 3, 4, 5, 1, 7} << L({2, 7, 8}) << 2 << false << L({8});
        // Loop 3 shares switch 0 with loop 1 and would follow it on, but both are channels of one
        // group, so exclusion wins and only loop 1 stays on.
        QTest::newRow("linked channel is cleared as a channel") << 0x03 << 0 << QList<int>{0, 1, 0, 3, 4, 5, 6, 7} << L({2}) << 1 << true << L({1});
        // Loop 5 takes loop 2 along through their shared switch, yet loop 1 stays on: a channel
        // that comes on by following does not clear its group.
        QTest::newRow("independent drives a channel on") << 0x03 << 0 << QList<int>{0, 1, 2, 3, 1, 5, 6, 7} << L({1}) << 5 << true << L({1, 2, 5});
        QTest::newRow("independent off clears linked channel") << 0x03 << 0 << QList<int>{0, 1, 2, 3, 1, 5, 6, 7} << L({2, 5}) << 5 << false << 0;
        QTest::newRow("switch none neither drives") << 0 << 0 << QList<int>{0, 1, 2, 3, 4, 8, 6, 7} << 0 << 6 << true << L({6});
        QTest::newRow("switch none does not follow") << 0 << 0 << QList<int>{0, 1, 2, 3, 4, 8, 6, 7} << 0 << 1 << true << L({1});
        // Loops 1 and 8 both hold 9, but equal values from 8 upwards do not link them. Nor is 9
        // reduced to its low bits, which would give 1 and link loop 1 to loop 2.
        QTest::newRow("bit 3 set counts as none") << 0 << 0 << QList<int>{9, 1, 2, 3, 4, 5, 6, 9} << 0 << 1 << true << L({1});
        QTest::newRow("option 0: free loops") << 0 << 0 << def << L({1, 2}) << 3 << true << L({1, 2, 3});
    }
    void loopLinkRule()
    {
        QFETCH(int, option);
        QFETCH(int, allowOff);
        QFETCH(QList<int>, switches);
        QFETCH(int, before);
        QFETCH(int, loop);
        QFETCH(bool, on);
        KelmiranApp& a = App();
        a.Basic_Settings_Array[7] = byte(option);
        a.Basic_Settings_Array[15] = byte(allowOff);
        for (int k = 0; k < 8; ++k)
            a.R_Settings_Array[k] = byte(switches[k]);
        a.Presets_Array[42]->R_Values = byte(before);
        // The neighbouring sound gets a pattern of its own, to show that the rule stores into the
        // given sound only.
        a.Presets_Array[43]->R_Values = 0x99;
        // The table counts loops from 1, the call from 0.
        a.Relais_Calculate_Radio_Link_and_Store(42, byte(loop - 1), on);
        QTEST(int(a.Presets_Array[42]->R_Values), "after");
        QCOMPARE(a.Presets_Array[43]->R_Values, byte(0x99));
    }

    void loopLinkRuleIgnoresArgumentsOutsideTheTables()
    {
        KelmiranApp& a = App();
        a.Presets_Array[0]->R_Values = 0x11;
        // There are 128 sounds and 8 loops, so sound 200 and loop index 8 are each just one bad
        // argument beside a good one. Either call must return without storing anything.
        a.Relais_Calculate_Radio_Link_and_Store(200, 0, true);
        a.Relais_Calculate_Radio_Link_and_Store(0, 8, true);
        QCOMPARE(a.Presets_Array[0]->R_Values, byte(0x11));
    }
};

QTEST_MAIN(TestDefaults)
#include "tst_defaults.moc"
