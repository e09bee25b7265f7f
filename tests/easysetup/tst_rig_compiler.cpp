// The rig compiler's stages on the model alone: sound values following moved devices, device and
// empty slots, pedal slots with the scaling decision, and the unit-wide settings.
#include "app/App.h"
#include "easysetup/Rig_Compiler.h"
#include "easysetup/Rig_Foot_Controller.h"

#include <QtTest>

namespace RC = Rig_Compiler;

namespace {
// All-ones marker for a pedal that aims at no device. Device ids in these tests start at 1, so it
// matches none of them.
constexpr quint32 None = 0xFFFFFFFFu;

// Catalogue: maker 0 with a plain model, a bank-select model with a momentary tap on 14 and a
// tuner on 20, and a model with a latching tap on 14.
void Use_Fixture_Catalogue()
{
    // Each Model_ID is the list size before the append, so a model's id equals its position: 0, 1,
    // 2. In the two controller fields 255 stands for no such controller, which is why the tap rows
    // expect the tap bytes of model 0 to stay as they were.
    auto maker = std::make_shared<Manufacturer>();
    auto add = [&maker](bool banks, byte tap, bool latching, byte tuner) {
        auto m = std::make_shared<Model>();
        m->Model_ID = byte(maker->Model.size());
        m->Name = QStringLiteral("Model %1").arg(m->Model_ID);
        m->Uses_Bank_Select = banks;
        m->CC_used_for_Tap = tap;
        m->Tap_is_latching = latching;
        m->CC_used_for_Tuner = tuner;
        maker->Model.append(m);
    };
    add(false, 255, false, 255);
    add(true, 14, false, 20);
    add(false, 14, true, 255);
    App().Manufacturers_Array = {maker};
}

// The old instance has to go before App() is asked for again, or the reference returned here would
// point into a destroyed object. Everything else goes through App(), so references taken from an
// earlier test must not be reused.
KelmiranApp& Fresh_App()
{
    App_Discard_Instance();
    KelmiranApp& app = App();
    Use_Fixture_Catalogue();
    // Device() appends, and the tests count on the first device landing in slot 0, so the list
    // must start empty.
    app.Device_Settings_Array.clear();
    // Second member is the id of the target device, fourth is the operation mode. Both pedals
    // start with no target and mode 0, which claims no slot.
    for (int p = 0; p < 2; ++p)
        *app.Expression_Pedal_Settings_Array[p] = {byte(p), None, 0, 0};
    return app;
}

// The position in the list, not the id, decides the slot a device gets. The returned pointer
// shares the object in the list, so fields set on it afterwards are seen by the compiler calls.
Ref<Device_Settings> Device(quint32 id, byte channel = 0, byte model = 0, quint32 stored = 0)
{
    auto d = std::make_shared<Device_Settings>();
    d->ID = id;
    d->Name = QStringLiteral("Dev %1").arg(id);
    d->Midi_Channel = channel;
    d->Model_ID = model;
    d->Order_Stored_in_Zubrak = stored;
    App().Device_Settings_Array.append(d);
    return d;
}

Expression_Pedal_Settings& Pedal(int p) { return *App().Expression_Pedal_Settings_Array[p]; }
Preset& Sound(int i) { return *App().Presets_Array[i]; }

// Sound i's values of slot s: 10 * s + 1 in every per-slot field, and i in the scale percentage,
// so a move shows which slot a value came from.
void Mark_Sound_Values()
{
    // The marks run from 1 in slot 0 to 71 in slot 7, so they fit a byte. All 128 sounds get them,
    // which lets a test pick any sound to inspect.
    for (int i = 0; i < 128; ++i)
        for (int s = 0; s < 8; ++s) {
            Preset& p = Sound(i);
            for (auto* f : {&p.BPM_Numbers_Array, &p.CC_Numbers_Array, &p.CC_Scale_Lowest_Val_Array,
                            &p.CC_Values_Array, &p.PC_Numbers_Array, &p.PC_Special_Function_Array})
                (*f)[s] = byte(10 * s + 1);
            // Origins compares this field with PC_Numbers_Array like the others, so it holds the
            // same mark, 21 in slot 2 for example.
            p.CC_Scale_Percent_Array[s] = byte(10 * s + 1);
        }
}

// Which old slot every slot's values now come from, for sound i: "0 1 2 ..." when nothing moved.
QString Origins(int i)
{
    // Undoes the mark: 21 gives (21 - 1) / 10 = 2. The seven arrays must agree in each slot; if a
    // move left one of them behind, the text returned names the slot and cannot equal an expected
    // row.
    QStringList out;
    const Preset& p = Sound(i);
    for (int s = 0; s < 8; ++s) {
        const int origin = (p.PC_Numbers_Array[s] - 1) / 10;
        for (const auto* f : {&p.BPM_Numbers_Array, &p.CC_Numbers_Array, &p.CC_Scale_Lowest_Val_Array,
                              &p.CC_Scale_Percent_Array, &p.CC_Values_Array, &p.PC_Special_Function_Array})
            if ((*f)[s] != p.PC_Numbers_Array[s])
                return QStringLiteral("fields disagree at slot %1").arg(s);
        out << QString::number(origin);
    }
    return out.join(QLatin1Char(' '));
}
}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot of the same name
// ending in _data. Expected values are read by column name through QTEST, so a column and its use
// must be renamed together.
class TestRigCompiler : public QObject {
    Q_OBJECT
private slots:
    // Runs before every data row, not just once per function, so no row sees bytes or devices left
    // by the one before.
    void init() { Fresh_App(); }
    void cleanupTestCase() { App_Discard_Instance(); }

    // ---- Sound values follow moved devices ----

    void valuesFollowMovedDevices_data()
    {
        QTest::addColumn<QList<int>>("stored");  // each device's stored slot, in list order
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("origins");
        QTest::newRow("no devices") << QList<int>{} << false << "0 1 2 3 4 5 6 7";
        QTest::newRow("all in place") << QList<int>{0, 1, 2} << false << "0 1 2 3 4 5 6 7";
        // Slot 1 now takes the values of old slot 2. Slot 2 has no device any more and keeps its
        // own values, so origin 2 appears twice.
        QTest::newRow("second deleted") << QList<int>{0, 2} << true << "0 2 2 3 4 5 6 7";
        // Needs a snapshot as the source: copying in place would fill slot 0 from slot 1 and then
        // slot 1 from the already changed slot 0, giving "1 1".
        QTest::newRow("exchange") << QList<int>{1, 0} << true << "1 0 2 3 4 5 6 7";
        QTest::newRow("third to the top") << QList<int>{2, 0, 1} << true << "2 0 1 3 4 5 6 7";
        QTest::newRow("new one to the top") << QList<int>{3, 0, 1, 2} << true << "3 0 1 2 4 5 6 7";
        QTest::newRow("first and fourth") << QList<int>{3, 1, 2, 0} << true << "3 1 2 0 4 5 6 7";
        // 200 is no slot to read from, so slot 1 keeps its own values. The result is still true,
        // because the stored number differs from the position and has to be renumbered.
        QTest::newRow("stored beyond the slots") << QList<int>{0, 200} << true << "0 1 2 3 4 5 6 7";
    }
    void valuesFollowMovedDevices()
    {
        QFETCH(QList<int>, stored);
        for (int a = 0; a < stored.size(); ++a)
            Device(quint32(a + 1), byte(a), 0, quint32(stored[a]));
        Mark_Sound_Values();
        Sound(5).Used = false;
        Sound(5).Name = QStringLiteral("Keep");
        Sound(5).Exp_Pedal_Device_ID = {2, 1};
        App().Presets_Array_Copy[0]->PC_Numbers_Array[0] = 99;  // shows whether a snapshot was taken

        // QTEST compares with the column of the current row. The call comes first, since the
        // origins below are read from the sounds it changed.
        QTEST(RC::Move_Sound_Values(App()), "moved");
        QTEST(Origins(0), "origins");
        QTEST(Origins(127), "origins");
        QTEST(Origins(5), "origins");  // a sound not in use moves as well
        QFETCH(bool, moved);
        // No mark equals 99, so it survives only if the copy was not written. The snapshot is
        // expected exactly when something moved.
        QCOMPARE(App().Presets_Array_Copy[0]->PC_Numbers_Array[0] != 99, moved);
        QCOMPARE(Sound(5).Name, QStringLiteral("Keep"));
        QCOMPARE(Sound(5).Exp_Pedal_Device_ID[0], 2u);
        // After the call every stored number equals the list position, the state that the "all in
        // place" row reports as not moved. This includes the 200, which becomes 1.
        for (int a = 0; a < stored.size(); ++a)
            QCOMPARE(App().Device_Settings_Array[a]->Order_Stored_in_Zubrak, quint32(a));
    }

    // ---- Device and empty slots ----

    void deviceSlot_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("special");
        QTest::addColumn<bool>("cc32");
        QTest::addColumn<int>("pc_before");
        QTest::addColumn<int>("ch_before");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("pc_after");
        QTest::addColumn<int>("ch_after");
        QTest::addColumn<int>("basic48");
        // Function byte: 0x45 keeps bit 6, gains bit 7 for numbering from 1, and its low three
        // bits become 1, giving 0xC1. Channel byte: with neither out bit set, both are switched
        // on, so 0x00 becomes 0xC0.
        QTest::newRow("numbering from 1 keeps tap bit") << 0 << 1 << 0 << false << 0x45 << 0x00 << 0 << 0xC1 << 0xC0 << 0;
        QTest::newRow("numbering from 0 clears bit 7") << 0 << 0 << 0 << false << 0x81 << 0x40 << 3 << 0x01 << 0x43 << 0;
        // The low three bits are 2 for a bank-select model and 1 otherwise. An out bit that is
        // already set is left alone: 0x80 stays and channel 2 is added, 0x82.
        QTest::newRow("bank select model") << 1 << 0 << 0 << false << 0x00 << 0x80 << 2 << 0x02 << 0x82 << 0;
        // Bit 5 alone does not count as an out, so 0xC0 is added to it: 0x20 + 0xC0 + channel 15 =
        // 0xEF.
        QTest::newRow("XLR only gets both outs") << 0 << 0 << 0 << false << 0x00 << 0x20 << 15 << 0x01 << 0xEF << 0;
        // The CC 32 choice travels in bit 7 of the special function byte: 128 + 5 = 133.
        QTest::newRow("special 5 with CC 32") << 0 << 0 << 5 << true << 0x00 << 0x40 << 0 << 0x01 << 0x40 << 133;
        QTest::newRow("special 5") << 0 << 0 << 5 << false << 0x00 << 0x40 << 0 << 0x01 << 0x40 << 5;
        // An unknown model is treated as one without bank select, so the old 2 in the low bits
        // becomes 1. Its id is still written to the settings.
        QTest::newRow("model not in the catalogue") << 77 << 0 << 0 << false << 0x02 << 0x40 << 0 << 0x01 << 0x40 << 0;
    }
    void deviceSlot()
    {
        QFETCH(int, model);
        QFETCH(int, lowest);
        QFETCH(int, special);
        QFETCH(bool, cc32);
        QFETCH(int, pc_before);
        QFETCH(int, ch_before);
        QFETCH(int, channel);
        auto d = Device(1, byte(channel), byte(model));
        d->Lowest_Preset_No = byte(lowest);
        d->Special_Function = byte(special);
        d->Uses_CC_32_as_Bank_Select = cc32;
        // Slot s owns byte s for its function and byte 8 + s for its channel, here 3 and 11. In
        // the basic settings it owns 32 + s, 40 + s and 48 + s, here 35, 43 and 51.
        auto& pc = App().PC_Settings_Array;
        pc[3] = byte(pc_before);
        pc[11] = byte(ch_before);
        RC::Compile_Device_Slot(App(), 3, *d);
        QTEST(int(pc[3]), "pc_after");
        QTEST(int(pc[11]), "ch_after");
        QCOMPARE(App().Basic_Settings_Array[35], byte(0));
        QCOMPARE(App().Basic_Settings_Array[43], byte(model));
        QTEST(int(App().Basic_Settings_Array[51]), "basic48");
        QCOMPARE(App().Slot_Names_Array[3], QStringLiteral("Dev 1"));
    }

    void emptyRigClearsEverySlot()
    {
        auto& pc = App().PC_Settings_Array;
        // A different value in every byte, with bits 6 and 7 set, shows both which bits are
        // cleared and whether a byte was taken from another slot.
        for (int i = 0; i < 32; ++i)
            pc[i] = byte(0xC0 + i);
        App().Slot_Names_Array.fill(QStringLiteral("old"));
        const auto before = pc;
        RC::Compile_Slots(App(), RC::No_Pedal, RC::No_Pedal, 3, {});
        for (int s = 0; s < 8; ++s) {
            QCOMPARE(App().Slot_Names_Array[s], QString());
            // 0xF8 drops only the low three bits, so slot 5 goes from 0xC5 to 0xC0. 0x78 drops bit
            // 7 as well, so slot 6 goes from 0xC6 to 0x40.
            const byte kept = s >= 6 ? 0x78 : 0xF8;  // the pedal slots lose their numbering too
            QCOMPARE(pc[s], byte(before[s] & kept));
            QCOMPARE(App().Basic_Settings_Array[32 + s], byte(255));
            QCOMPARE(App().Basic_Settings_Array[40 + s], byte(255));
            QCOMPARE(App().Basic_Settings_Array[48 + s], byte(0));
        }
        // Channel and controller bytes of an empty slot stay as they were.
        for (int i = 8; i < 32; ++i)
            QCOMPARE(pc[i], before[i]);
    }

    // ---- Pedal slots ----

    void pedalSlots_data()
    {
        QTest::addColumn<int>("devices");
        QTest::addColumn<int>("mode1");
        QTest::addColumn<int>("mode2");
        QTest::addColumn<QString>("slot6");   // function, channel byte, controller byte, name
        QTest::addColumn<QString>("slot7");
        QTest::addColumn<QString>("message");
        // Before: function bytes 0xC5, channel bytes 0xC9, controller bytes 0x33; FC channel 5.
        QTest::newRow("both map controllers") << 2 << 3 << 3 << "C4 C5 07 CC Mapping" << "C4 C5 0A CC Mapping" << "";
        // A single pedal goes to slot 7, whichever pedal it is; pedal 1 brings its controller 07
        // along. Slot 6 is then emptied, so 0xC5 becomes 0x40 while its channel and controller
        // bytes stay.
        QTest::newRow("pedal 1 alone") << 2 << 3 << 0 << "40 C9 33 " << "C4 C5 07 CC Mapping" << "";
        // Mode 1 claims no slot. Pedal 2 in mode 2 takes channel 4 and the name from the device it
        // aims at, not the foot controller's channel 5.
        QTest::newRow("pedal 2 alone") << 2 << 1 << 2 << "40 C9 33 " << "C4 C4 0A Dev 2" << "";
        QTest::newRow("no pedal") << 2 << 1 << 0 << "40 C9 33 " << "40 C9 33 " << "";
        // Without the target there is no channel or name to take, so the channel byte stays 0xC9
        // and the name is empty. The message counts slots from 1, so index 7 is reported as slot
        // 8.
        QTest::newRow("target gone") << 2 << 2 << 0 << "40 C9 33 " << "C4 C9 07 "
                                     << "Debug: Device for slot 8 not Found";
        // A device wins over a pedal: the seventh takes slot 6 on its own channel 6 and leaves the
        // controller byte alone. Pedal 2 still gets slot 7.
        QTest::newRow("seven devices") << 7 << 3 << 3 << "C1 C6 33 Dev 7" << "C4 C5 0A CC Mapping" << "";
        QTest::newRow("eight devices") << 8 << 3 << 3 << "C1 C6 33 Dev 7" << "C1 C7 33 Dev 8" << "";
    }
    void pedalSlots()
    {
        QFETCH(int, devices);
        QFETCH(int, mode1);
        QFETCH(int, mode2);
        for (int i = 0; i < devices; ++i)
            Device(quint32(i + 1), byte(i == 1 ? 4 : i), 0, quint32(i))->Lowest_Preset_No = 1;
        Pedal(0) = {0, mode1 == 2 ? 99u : None, 0, byte(mode1)};  // pedal 1 in mode 2 aims at no device
        Pedal(1) = {1, 2, 0, byte(mode2)};
        auto& pc = App().PC_Settings_Array;
        for (int s : {6, 7}) {
            pc[s] = 0xC5;
            pc[8 + s] = 0xC9;
            pc[16 + s] = 0x33;
        }
        QStringList messages;
        // The real slot assignment is used rather than fixed numbers, so the rows cover it
        // together with the compiler.
        const auto slots_taken = Rig_Foot_Controller::Exp_Pedal_Slots(mode1, mode2);
        RC::Compile_Slots(App(), slots_taken.slot_6, slots_taken.slot_7, 5,
                          [&messages](const QString& text) { messages << text; });
        auto slot = [&pc](int s) {
            // toUpper applies to the hex part only; the name is appended afterwards with its case
            // intact. An empty name leaves a trailing space, which the expected strings contain.
            return QStringLiteral("%1 %2 %3 ").arg(int(pc[s]), 2, 16, QLatin1Char('0')).arg(int(pc[8 + s]), 2, 16, QLatin1Char('0'))
                       .arg(int(pc[16 + s]), 2, 16, QLatin1Char('0')).toUpper()
                + App().Slot_Names_Array[s];
        };
        QTEST(slot(6), "slot6");
        QTEST(slot(7), "slot7");
        QTEST(messages.join(QLatin1Char('|')), "message");
    }

    void modeTwoSoundsUseTheSlotChannel()
    {
        Device(1, 4);
        Pedal(1) = {1, 1, 0, 2};
        // 0xA3 becomes 0xB0: the low four bits are cleared, bit 4 is set and the upper bits stay.
        // 0x10 already has that form and does not change. Sound 2 carries its value in slot 6 and
        // must be untouched by compiling slot 7.
        Sound(0).PC_Special_Function_Array[7] = 0xA3;
        Sound(1).PC_Special_Function_Array[7] = 0x10;
        Sound(2).PC_Special_Function_Array[6] = 0xA3;
        App().PC_Settings_Array[15] = 0xC9;
        RC::Compile_Pedal_Slot(App(), 7, 1, 9, {});
        QCOMPARE(App().PC_Settings_Array[15], byte(0xC4));
        QCOMPARE(Sound(0).PC_Special_Function_Array[7], byte(0xB0));
        QCOMPARE(Sound(1).PC_Special_Function_Array[7], byte(0x10));
        QCOMPARE(Sound(2).PC_Special_Function_Array[6], byte(0xA3));
        // Mode 3 leaves the sounds' own channels alone.
        Pedal(1).Operation_Mode_ID = 3;
        // The first call rewrote this byte, so it has to be set again before mode 3 can be shown
        // to leave it. The slot's channel now comes from the argument 9.
        Sound(0).PC_Special_Function_Array[7] = 0xA3;
        RC::Compile_Pedal_Slot(App(), 7, 1, 9, {});
        QCOMPARE(Sound(0).PC_Special_Function_Array[7], byte(0xA3));
        QCOMPARE(App().PC_Settings_Array[15], byte(0xC9));
    }

    void scaleKeptOrReset_data()
    {
        QTest::addColumn<int>("used");
        QTest::addColumn<int>("in_step");
        QTest::addColumn<bool>("reset");
        // These two rows fix the border: 2 of 4 is half and keeps the scaling, 2 of 5 is less than
        // half and resets it.
        QTest::newRow("4 used, 2 in step") << 4 << 2 << false;
        QTest::newRow("5 used, 2 in step") << 5 << 2 << true;
        QTest::newRow("1 used, none in step") << 1 << 0 << true;
        QTest::newRow("all in step") << 10 << 10 << false;
        // Zero in step is not less than half of zero, so an unused set of sounds keeps its
        // scaling.
        QTest::newRow("none used") << 0 << 0 << false;
    }
    void scaleKeptOrReset()
    {
        QFETCH(int, used);
        QFETCH(int, in_step);
        for (int i = 0; i < 128; ++i) {
            Preset& p = Sound(i);
            p.Used = i < used;
            p.CC_Scale_Percent_Array[6] = 50;
            p.CC_Scale_Lowest_Val_Array[6] = 0x85;
            // In step means that the number equals the scale percentage, here 50. If unused sounds
            // counted, the 124 holding 7 would turn the first row into a reset.
            p.PC_Numbers_Array[6] = i < in_step ? 50 : 7;  // unused sounds never count
            p.CC_Scale_Percent_Array[7] = 60;
        }
        Pedal(0).Operation_Mode_ID = 3;
        RC::Compile_Pedal_Slot(App(), 6, 0, 0, {});
        QFETCH(bool, reset);
        // Sound 127 is unused in every row, so it shows that a reset reaches all sounds. A reset
        // writes 100 percent and lowest value 0, and leaves the numbers and slot 7 alone.
        for (int i : {0, 3, 127}) {
            QCOMPARE(Sound(i).CC_Scale_Percent_Array[6], byte(reset ? 100 : 50));
            QCOMPARE(Sound(i).CC_Scale_Lowest_Val_Array[6], byte(reset ? 0 : 0x85));
            QCOMPARE(Sound(i).PC_Numbers_Array[6], byte(i < in_step ? 50 : 7));
            QCOMPARE(Sound(i).CC_Scale_Percent_Array[7], byte(60));
        }
    }

    // ---- Unit-wide settings ----

    void tapAndTuner_data()
    {
        QTest::addColumn<int>("model");  // -1: no device
        QTest::addColumn<int>("pc8");
        QTest::addColumn<QString>("expected");  // Basic 4, 5, 6, 58
        // Before: Basic(4) = 16 (multiple), Basic(5) = 3, Basic(6) = 0x23, Basic(58) = 7.
        QTest::newRow("no device") << -1 << 0xC9 << "16 3 23 255";
        QTest::newRow("no tap controller") << 0 << 0xC9 << "16 3 23 255";
        // Byte 6 is built anew from the out bits of slot 0's channel byte plus 1 for momentary or
        // 3 for latching: 0xC9 gives 0xC1 or 0xC3, and nothing of the old 0x23 remains.
        QTest::newRow("momentary tap") << 1 << 0xC9 << "9 14 C1 20";
        QTest::newRow("latching tap") << 2 << 0xC9 << "9 14 C3 255";
        QTest::newRow("Out B only") << 1 << 0x89 << "9 14 81 20";
        QTest::newRow("model not in the catalogue") << 50 << 0xC9 << "16 3 23 255";
    }
    void tapAndTuner()
    {
        QFETCH(int, model);
        QFETCH(int, pc8);
        if (model >= 0)
            Device(1, 9, byte(model));
        auto& basic = App().Basic_Settings_Array;
        basic[4] = 16;
        basic[5] = 3;
        basic[6] = 0x23;
        basic[58] = 7;
        // Each byte holds its own index, so any write to 16 to 31 would show up in the loop at the
        // end.
        for (int i = 16; i < 32; ++i)
            basic[i] = byte(i);
        // Channel byte of slot 0, set by hand because no slot is compiled here. The tap byte
        // depends on it, so in a full run the slots must be compiled before the unit-wide
        // settings.
        App().PC_Settings_Array[8] = byte(pc8);
        RC::Unit_Wide_Settings(App(), 0);
        QTEST(QStringLiteral("%1 %2 %3 %4").arg(int(basic[4])).arg(int(basic[5])).arg(int(basic[6]), 2, 16, QLatin1Char('0')).arg(int(basic[58])).toUpper(),
              "expected");
        for (int i = 16; i < 32; ++i)
            QCOMPARE(basic[i], byte(i));
    }

    void channelsRoutingNumberingAndPedalModes_data()
    {
        QTest::addColumn<int>("basic0");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("mode1");
        QTest::addColumn<int>("mode2");
        QTest::addColumn<int>("basic0_after");
        QTest::addColumn<int>("basic60");
        // In byte 0, bit 7 is set, bit 6 tells numbering from 1, bit 5 is kept, bit 4 is cleared
        // and the low four bits take the channel: 0xF5 becomes 0xE9. Byte 60 is mode 1 plus four
        // times mode 2: 3 + 4 * 2 = 11.
        QTest::newRow("F5 on 9 from 1") << 0xF5 << 9 << 1 << 3 << 2 << 0xE9 << 11;
        QTest::newRow("F5 on 9 from 0") << 0xF5 << 9 << 0 << 0 << 3 << 0xA9 << 12;
        QTest::newRow("50 on 0 from 0") << 0x50 << 0 << 0 << 1 << 0 << 0x80 << 1;
        QTest::newRow("50 on 0 from 1") << 0x50 << 0 << 1 << 0 << 0 << 0xC0 << 0;
        // Only a lowest number of exactly 1 sets bit 6.
        QTest::newRow("lowest 2 counts as 0") << 0x50 << 0 << 2 << 0 << 0 << 0x80 << 0;
    }
    void channelsRoutingNumberingAndPedalModes()
    {
        QFETCH(int, basic0);
        QFETCH(int, channel);
        QFETCH(int, lowest);
        QFETCH(int, mode1);
        QFETCH(int, mode2);
        auto& basic = App().Basic_Settings_Array;
        basic[0] = byte(basic0);
        for (int b : {1, 2, 3, 10, 11})
            basic[b] = 0x30;  // Omni and bit 5
        basic[8] = 0xC0;
        // Old high bits that must not survive: the expected values are the two modes alone.
        basic[60] = 0xF0;
        App().Foot_Controler_Settings_Array[0]->Lowest_No = byte(lowest);
        Pedal(0).Operation_Mode_ID = byte(mode1);
        Pedal(1).Operation_Mode_ID = byte(mode2);
        RC::Unit_Wide_Settings(App(), byte(channel));
        QTEST(int(basic[0]), "basic0_after");
        // Bit 4 is cleared, bit 5 is kept and the channel fills the low bits, so 0x30 on channel 9
        // becomes 0x29.
        for (int b : {1, 2, 3, 10, 11})
            QCOMPARE(basic[b], byte(0x20 | channel));
        QCOMPARE(basic[8], byte(63));
        QTEST(int(basic[60]), "basic60");
    }
};

// Supplies main and runs the class. The moc include after it is needed because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestRigCompiler)
#include "tst_rig_compiler.moc"
