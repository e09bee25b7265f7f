// The primary foot controller as a model: the settings record it packs and reads back, the switch
// picture, the pedals' unit slots and when the Songs and Setlists pages are usable.
#include "app/App.h"
#include "easysetup/Rig_Foot_Controller.h"

#include <QtTest>

namespace FC = Rig_Foot_Controller;

namespace {
// Device number for a pedal that has no target. It is kept apart from the small IDs the tests give
// their devices, so it cannot match one of them by accident.
constexpr quint32 None = 0xFFFFFFFFu;

// Brings the application back to a known state. The old instance goes before App() is called
// again, so references obtained earlier must not be used afterwards. The defaults are loaded
// first, and then the parts the tests fill in themselves are emptied: the device list, the
// controller record and the two pedals.
KelmiranApp& Fresh_App()
{
    App_Discard_Instance();
    KelmiranApp& app = App();
    app.Reset_FC_Defaults();
    app.Device_Settings_Array.clear();
    *app.Foot_Controler_Settings_Array[0] = Foot_Controler_Settings{};
    // Assigning the same blank record to both pedals cannot give them different IDs, so the index
    // is written afterwards, together with None as the explicit "no device" target.
    for (int p = 0; p < 2; ++p) {
        auto& pedal = *app.Expression_Pedal_Settings_Array[p];
        pedal = Expression_Pedal_Settings{};
        pedal.ID = byte(p);
        pedal.Rel_Device_ID = None;
    }
    return app;
}

// These three accessors look the application up on every call instead of keeping a reference, so
// they stay usable after a test has called Fresh_App() in the middle of its run.
Foot_Controler_Settings& FC_Record() { return *App().Foot_Controler_Settings_Array[0]; }
Expression_Pedal_Settings& Pedal(int p) { return *App().Expression_Pedal_Settings_Array[p]; }
ByteTable<32>& Record(int i) { return App().FC_default_settings_Array[i]->FC_Settings_Array; }

// Appends a device, and the order of the calls matters: where several devices qualify, the tests
// expect the first one added to decide. Channels are zero-based, so 9 means MIDI channel 10.
Ref<Device_Settings> Device(quint32 id, byte channel, byte maker = 0, byte model = 0, byte special = 0, byte lowest = 0)
{
    auto d = std::make_shared<Device_Settings>();
    d->ID = id;
    d->Name = QStringLiteral("Dev %1").arg(id);
    d->Midi_Channel = channel;
    d->Manufacturer_ID = maker;
    d->Model_ID = model;
    d->Special_Function = special;
    d->Lowest_Preset_No = lowest;
    App().Device_Settings_Array.append(d);
    return d;
}

// The panel as the window passes it: the model row's tag, and by default no device row selected.
FC::Panel_State Panel(quint32 model, byte channel = 15)
{
    FC::Panel_State s;
    s.model = model;
    s.channel = channel;
    return s;
}

// Sets the controller record and packs it for that model.
byte Store(byte model, byte mode, byte tap, byte tuner, byte channel = 15, byte instant_access = 0)
{
    Foot_Controler_Settings& fc = FC_Record();
    fc.Model_ID = model;
    fc.Operation_Mode_ID = mode;
    fc.Default_Tap_SW_No = tap;
    fc.Default_Tuner_SW_No = tuner;
    fc.Spez_Function = instant_access;
    return FC::Store_Settings(App(), Panel(model, channel));
}

// Index of the default record that belongs to a model. The four controllers take 0 to 3; any other
// value, Model_MIDI_IN included, falls through to record 14.
int Record_Of(byte model)
{
    switch (model) {
    case FC::Model_V62: return 0;
    case FC::Model_V64: return 1;
    case FC::Model_V66: return 2;
    case FC::Model_V68: return 3;
    default: return 14;
    }
}

// Label texts as they stand before a picture is composed. Compose_Picture leaves a text alone when
// the model and mode do not rename it, so these show up again in the expected captions, as in the
// last five places of a V66.
std::array<QString, 12> Design_Texts()
{
    return {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "DN", "UP"};
}
}  // namespace

// Each slot with a _data partner runs once per row, and Qt Test calls init() before every such
// run, so no row sees devices or record bytes left by another. A slot that loops over cases itself
// gets no such reset between them.
class TestRigFootController : public QObject {
    Q_OBJECT
private slots:
    void init() { Fresh_App(); }
    void cleanupTestCase() { App_Discard_Instance(); }

    // ---- Packing ----

    void channelGoesIntoEveryRecord()
    {
        // The worked example: a V68 in mode row 3 on channel 9.
        QCOMPARE(Store(FC::Model_V68, 3, 0, 0, 9), byte(9));
        // The mode sits in the top three bits and the channel below them: 3 << 5 is 0x60, and with
        // channel 9 that makes 0x69.
        QCOMPARE(Record(3)[0], byte(0x69));
        // Only the selected model's record receives the mode, so the other fifteen must hold the
        // bare channel with the top bits at zero.
        for (int i = 0; i < 16; ++i)
            if (i != 3)  // channel in, Omni (set in every default record) out
                QCOMPARE(Record(i)[0], byte(0x09));
        QCOMPARE(Record(4)[3] & 0x20, 0);
    }

    void channelMovesOffUsedChannels_data()
    {
        // The used channels and the start are zero-based. The search steps down from the start,
        // goes from 0 round to 15, and takes the first channel that no device has.
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        QTest::newRow("no devices") << QList<int>{} << 15 << 15;
        // From 15 the search passes 15 and 14, both in use, and stops at 13.
        QTest::newRow("16 and 15 taken") << QList<int>{15, 14} << 15 << 13;
        QTest::newRow("0 taken wraps") << QList<int>{0, 14} << 0 << 15;
        QTest::newRow("0 and 15 taken") << QList<int>{0, 15} << 0 << 14;
        QTest::newRow("free already") << QList<int>{1, 2} << 5 << 5;
        QTest::newRow("above 15 limited") << QList<int>{} << 200 << 15;
        QList<int> all;
        for (int c = 0; c < 16; ++c)
            all << c;
        // With all sixteen channels in use the search finds nothing and must end with the starting
        // channel, not run on for ever.
        QTest::newRow("all taken: stays") << all << 7 << 7;
    }
    void channelMovesOffUsedChannels()
    {
        QFETCH(QList<int>, used);
        QFETCH(int, start);
        QFETCH(int, expected);
        for (int i = 0; i < used.size(); ++i)
            Device(quint32(i + 1), byte(used[i]));
        QCOMPARE(int(Store(FC::Model_V68, 1, 0, 0, byte(start))), expected);
        // The mask takes in bit 0x10 as well as the four channel bits. As the expected value is at
        // most 15, this also checks that the bit has been cleared. Record 9 is compared too
        // because the moved channel has to reach records of other models.
        QCOMPARE(Record(3)[0] & 0x1F, expected);
        QCOMPARE(Record(9)[0] & 0x1F, expected);
    }

    void switchesAndModes_data()
    {
        // Byte 1 holds the tap switch and byte 14 the tuner switch, each in the low nibble and
        // counted from 0, while the settings count from 1 and use 0 for none. Whether a number is
        // in force is told by two bits of byte 3, so a number can remain in its byte while its
        // function is off.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tap");
        QTest::addColumn<int>("tuner");
        QTest::addColumn<int>("instant_access");
        QTest::addColumn<int>("byte1");   // before -> after
        QTest::addColumn<int>("byte14");  // before -> after
        QTest::addColumn<int>("byte1_after");
        QTest::addColumn<int>("byte14_after");
        QTest::addColumn<bool>("tap_on");
        QTest::addColumn<bool>("tuner_on");
        QTest::newRow("tap none keeps the number") << 5 << 1 << 0 << 0 << 0 << 0x07 << 0x5A << 0x07 << 0x5A << false << false;
        // Choice 11 is not a switch but "last used", and is packed as 0x0F instead of 11 - 1 = 10.
        QTest::newRow("V68 last used") << 5 << 1 << 11 << 0 << 0 << 0x00 << 0x5A << 0x0F << 0x5A << true << false;
        QTest::newRow("first switch") << 5 << 1 << 1 << 0 << 0 << 0x37 << 0x00 << 0x30 << 0x00 << true << false;
        QTest::newRow("tenth switch") << 5 << 1 << 10 << 0 << 0 << 0x00 << 0x00 << 0x09 << 0x00 << true << false;
        // In mode 0 the V68 and V64 still get their numbers, 4 - 1 = 3 and 6 - 1 = 5, but both
        // enable bits go off. The V62 row below shows that its tap stays on in the same mode.
        QTest::newRow("V68 songs mode") << 5 << 0 << 4 << 6 << 0 << 0x00 << 0x00 << 0x03 << 0x05 << false << false;
        QTest::newRow("V64 songs mode") << 3 << 0 << 4 << 6 << 0 << 0x00 << 0x00 << 0x03 << 0x05 << false << false;
        // Only the low nibble is replaced: 0xFF with tuner 4 becomes 0xF3.
        QTest::newRow("tuner 4 over FF") << 5 << 1 << 0 << 4 << 0 << 0x00 << 0xFF << 0x00 << 0xF3 << false << true;
        // On the V66 the high nibble of byte 1 carries the instant access count, so 3 over 0x05
        // gives 0x35. The next row passes the same count for a V62, where 0xA0 must keep its A.
        QTest::newRow("V66 three instant access") << 4 << 2 << 0 << 0 << 3 << 0x05 << 0x00 << 0x35 << 0x00 << false << false;
        QTest::newRow("V62 keeps the high nibble") << 2 << 0 << 2 << 0 << 3 << 0xA0 << 0x00 << 0xA1 << 0x00 << true << false;
    }
    void switchesAndModes()
    {
        QFETCH(int, model);
        QFETCH(int, mode);
        QFETCH(int, tap);
        QFETCH(int, tuner);
        QFETCH(int, instant_access);
        QFETCH(int, byte1);
        QFETCH(int, byte14);
        const int r = Record_Of(byte(model));
        Record(r)[1] = byte(byte1);
        Record(r)[14] = byte(byte14);
        // Starting with both bits set makes the "off" rows prove that packing clears them; from
        // zero they would pass even if nothing were written.
        Record(r)[3] = 0x44;  // both switch bits on before
        Store(byte(model), byte(mode), byte(tap), byte(tuner), 15, byte(instant_access));
        QTEST(int(Record(r)[1]), "byte1_after");
        QTEST(int(Record(r)[14]), "byte14_after");
        QTEST(bool(Record(r)[3] & 0x40), "tap_on");
        QTEST(bool(Record(r)[3] & 0x04), "tuner_on");
        QCOMPARE(Record(r)[0] >> 5, mode);
    }

    void pedalBytes_data()
    {
        // Bytes 8 and 9 are the controller numbers of pedal 1 and pedal 2. Byte 12 holds both
        // channels, pedal 1 in the low nibble and pedal 2 in the high one. Only mode 1 sends the
        // pedal's own number; the other modes give the fixed 7 for pedal 1 and 10 for pedal 2.
        QTest::addColumn<int>("mode1");
        QTest::addColumn<quint32>("target1");
        QTest::addColumn<int>("mode2");
        QTest::addColumn<quint32>("target2");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("byte8");
        QTest::addColumn<int>("byte9");
        QTest::addColumn<int>("byte12");
        // Devices: 1 on channel 9 (MIDI 10), 2 on channel 15 (MIDI 16).
        QTest::newRow("mode 1 sends its controller") << 1 << 1u << 0 << None << 0 << 11 << 10 << 0x09;
        QTest::newRow("mode 2 sends 7") << 2 << 1u << 0 << None << 0 << 7 << 10 << 0x09;
        QTest::newRow("both none on 3") << 0 << None << 0 << None << 3 << 7 << 10 << 0x33;
        QTest::newRow("mode 3 takes own channel") << 1 << 1u << 3 << 2u << 0 << 11 << 10 << 0x09;
        // Pedal 2 follows device 2 to channel 15, the high F, while pedal 1 has no target and
        // takes the controller's own channel 0, the low nibble.
        QTest::newRow("mode 2 on channel 16") << 0 << None << 2 << 2u << 0 << 7 << 10 << 0xF0;
        QTest::newRow("mode 1 without target") << 1 << None << 0 << None << 4 << 11 << 10 << 0x44;
        // IDs 99 and 77 belong to no device, so both pedals fall back to the controller's channel
        // 5 and byte 12 becomes 0x55. The controller numbers still follow the modes: 7 for mode 2
        // and the stored 11 for mode 1.
        QTest::newRow("target left the rig") << 2 << 99u << 1 << 77u << 5 << 7 << 11 << 0x55;
    }
    void pedalBytes()
    {
        QFETCH(int, mode1);
        QFETCH(quint32, target1);
        QFETCH(int, mode2);
        QFETCH(quint32, target2);
        QFETCH(int, channel);
        Device(1, 9);
        Device(2, 15);
        // Both pedals store 11, which is neither fixed number, so a 7 or 10 in the record can only
        // have come from the packing.
        Pedal(0) = {0, target1, 11, byte(mode1)};
        Pedal(1) = {1, target2, 11, byte(mode2)};
        // The rows avoid channels 9 and 15, which the two devices occupy. Otherwise the controller
        // would be moved and the expected nibbles would no longer fit.
        QCOMPARE(int(Store(FC::Model_V68, 1, 0, 0, byte(channel))), channel);
        QTEST(int(Record(3)[8]), "byte8");
        QTEST(int(Record(3)[9]), "byte9");
        QTEST(int(Record(3)[12]), "byte12");
    }

    void numberingFollowsTheFirstDeviceRow()
    {
        Device(1, 0, 0, 0, 0, 1);  // numbers from 1
        Device(2, 1);
        auto panel = Panel(FC::Model_V68);
        panel.first_device_row = 1;
        // Bit 0x20 of byte 3 means numbering from 1. It is set in both records beforehand so that
        // the first call has something to clear.
        Record(3)[3] = 0x20;
        Record(4)[3] = 0x20;

        panel.device_row_selected = false;  // rows but none selected: cleared
        FC::Store_Settings(App(), panel);
        QCOMPARE(Record(3)[3] & 0x20, 0);

        panel.device_row_selected = true;  // any row selected: the first row's device decides
        FC::Store_Settings(App(), panel);
        QCOMPARE(Record(3)[3] & 0x20, 0x20);
        QCOMPARE(Record(4)[3] & 0x20, 0);  // the display numbers from 0 regardless

        // Device 2 has 0 as its lowest preset, so pointing the first row at it must clear the bit
        // that the previous call set.
        panel.first_device_row = 2;
        FC::Store_Settings(App(), panel);
        QCOMPARE(Record(3)[3] & 0x20, 0);
    }

    void profilerSpecialFunctions_data()
    {
        // The device that counts is the first with maker 2 and model 0. Bit 0 of its special
        // function sets 0x08 in byte 3, and bit 1 makes byte 13 50 instead of 255. Special
        // function 3 therefore gives both.
        QTest::addColumn<QList<QList<int>>>("devices");  // maker, model, special
        QTest::addColumn<int>("bit3");
        QTest::addColumn<int>("byte13");
        QTest::newRow("both") << QList<QList<int>>{{2, 0, 3}} << 8 << 50;
        QTest::newRow("neither") << QList<QList<int>>{{2, 0, 0}} << 0 << 255;
        QTest::newRow("second only") << QList<QList<int>>{{2, 0, 2}} << 0 << 50;
        // The two devices are not combined: the first has only bit 0, so byte 13 stays at 255
        // although the second one has bit 1.
        QTest::newRow("first profiler counts") << QList<QList<int>>{{2, 0, 1}, {2, 0, 2}} << 8 << 255;
        QTest::newRow("other model passed over") << QList<QList<int>>{{2, 1, 3}, {2, 0, 0}} << 0 << 255;
        QTest::newRow("no profiler: unchanged") << QList<QList<int>>{{1, 0, 3}} << 8 << 77;
    }
    void profilerSpecialFunctions()
    {
        QFETCH(QList<QList<int>>, devices);
        for (int i = 0; i < devices.size(); ++i)
            Device(quint32(i + 1), byte(i), byte(devices[i][0]), byte(devices[i][1]), byte(devices[i][2]));
        for (byte model : {FC::Model_V66, FC::Model_MIDI_IN}) {  // also without a controller of ours
            const int r = Record_Of(model);
            // Bit 0x08 and 77 are put in first because the last row expects them back untouched.
            // Since 77 is neither 50 nor 255, any write to byte 13 would show.
            Record(r)[3] = 0x08;
            Record(r)[13] = 77;
            Store(model, 0, 0, 0);
            QTEST(int(Record(r)[3] & 0x08), "bit3");
            QTEST(int(Record(r)[13]), "byte13");
        }
    }

    void midiInWritesOnlyTheChannel()
    {
        FC_Record().Default_Tap_SW_No = 3;
        Pedal(0) = {0, None, 20, 1};
        // A copy by value, taken before packing, since the record itself is about to be written.
        const ByteTable<32> v68 = Record(3);
        Store(FC::Model_MIDI_IN, 0, 3, 3, 6);
        for (int b = 1; b < 32; ++b)
            QCOMPARE(Record(3)[b], v68[b]);
        // The mode in the top three bits survives and only the channel below it changes, even
        // though Store was given mode 0.
        QCOMPARE(Record(3)[0], byte((v68[0] & 0xE0) | 6));
        QCOMPARE(Record(14)[0] & 0x1F, 6);
    }

    void missingModelRowTakesTheStoredModel()
    {
        FC_Record().Model_ID = FC::Model_V64;
        FC_Record().Operation_Mode_ID = 2;
        // The panel is left without a model, so the V64 in the controller record has to choose
        // record 1 as the destination.
        FC::Panel_State panel;
        FC::Store_Settings(App(), panel);
        QCOMPARE(Record(1)[0] >> 5, 2);
    }

    // ---- Reading back ----

    void readBackSwitches_data()
    {
        // The reverse of the packing: a number counts only if its bit in byte 3 is set, 0x40 for
        // tap and 0x04 for tuner, and is then raised by one. A cleared bit gives 0 whatever the
        // nibble holds.
        QTest::addColumn<int>("byte1");
        QTest::addColumn<int>("byte3");
        QTest::addColumn<int>("byte14");
        QTest::addColumn<int>("tap");
        QTest::addColumn<int>("tuner");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("instant_access");
        QTest::newRow("first switch") << 0x00 << 0x40 << 0x00 << 1 << 0 << 0 << 0;
        QTest::newRow("last used") << 0x0F << 0x40 << 0x00 << 11 << 0 << 0 << 0;
        QTest::newRow("tap off") << 0x05 << 0x00 << 0x00 << 0 << 0 << 0 << 0;
        QTest::newRow("tuner 4") << 0x00 << 0x04 << 0x34 << 0 << 5 << 0 << 0;
        QTest::newRow("tuner off") << 0x00 << 0x00 << 0x04 << 0 << 0 << 0 << 0;
        // Byte 1 is split for the V66: the high nibble 3 is the instant access count, and the low
        // nibble 5 becomes tap switch 6.
        QTest::newRow("V66 count and tap") << 0x35 << 0x40 << 0x00 << 6 << 0 << 0 << 3;
        QTest::newRow("numbering from 1") << 0x00 << 0x20 << 0x00 << 0 << 0 << 1 << 0;
        // Switch numbers the panel has no row for leave the choice as it was (2 and 3 before).
        QTest::newRow("tap 12 unshowable") << 0x0C << 0x44 << 0x0A << 2 << 3 << 0 << 0;
        // Only the tuner is kept here. The tap is really read, 1 + 1 = 2, and merely equals the
        // earlier choice. 0x0F means "last used" for the tap but has no counterpart for the tuner.
        QTest::newRow("tuner up unshowable") << 0x01 << 0x44 << 0x0F << 2 << 3 << 0 << 0;
    }
    void readBackSwitches()
    {
        QFETCH(int, byte1);
        QFETCH(int, byte3);
        QFETCH(int, byte14);
        FC_Record().Default_Tap_SW_No = 2;
        FC_Record().Default_Tuner_SW_No = 3;
        // The record's model is recognised by the node's product code, not by the settings bytes.
        // Constructor() runs before the fields are filled, so nothing it sets can replace them.
        NodeInfo node;
        node.Constructor();
        node.m_i_product_code = Product_Code_V66;
        node.FC_Settings_Array[1] = byte(byte1);
        node.FC_Settings_Array[3] = byte(byte3);
        node.FC_Settings_Array[14] = byte(byte14);
        FC::Read_Back_Record(App(), node);
        const auto& fc = FC_Record();
        QTEST(int(fc.Default_Tap_SW_No), "tap");
        QTEST(int(fc.Default_Tuner_SW_No), "tuner");
        QTEST(int(fc.Lowest_No), "lowest");
        QTEST(int(fc.Spez_Function), "instant_access");
        QCOMPARE(fc.Model_ID, FC::Model_V66);
    }

    void readBackPedals()
    {
        // The pedal modes are in the basic settings, two bits each from the bottom: 0xFE ends in
        // 1110, which gives 10 = 2 for pedal 1 and 11 = 3 for pedal 2.
        App().Basic_Settings_Array[60] = 0xFE;  // upper bits do not matter
        FC::Read_Back_Pedal_Modes(App());
        QCOMPARE(Pedal(0).Operation_Mode_ID, byte(2));
        QCOMPARE(Pedal(1).Operation_Mode_ID, byte(3));

        NodeInfo node;
        node.Constructor();
        node.m_i_product_code = Product_Code_V68;
        node.FC_Settings_Array[0] = 0x69;
        node.FC_Settings_Array[8] = 33;
        node.FC_Settings_Array[9] = 44;
        node.FC_Settings_Array[12] = 0x9A;  // pedal 1 on channel 10, pedal 2 on 9

        // A pedal's target is not stored as a device ID. It is found by looking for a device on
        // the pedal's channel, so with an empty list there is nothing to assign.
        FC::Read_Back_Record(App(), node);  // no devices: targets stay
        QCOMPARE(Pedal(0).Rel_Device_ID, None);
        QCOMPARE(Pedal(1).Rel_Device_ID, None);
        QCOMPARE(Pedal(0).CC_No, byte(33));  // copied whatever the mode
        QCOMPARE(Pedal(1).CC_No, byte(44));
        QCOMPARE(FC_Record().Model_ID, FC::Model_V68);
        QCOMPARE(FC_Record().Operation_Mode_ID, byte(3));

        Device(5, 3);
        Device(6, 10);
        Device(7, 10);
        Device(8, 9);
        FC::Read_Back_Record(App(), node);
        QCOMPARE(Pedal(0).Rel_Device_ID, 6u);  // the lower index of two on the channel
        QCOMPARE(Pedal(1).Rel_Device_ID, 8u);
    }

    void packThenReadBack()
    {
        struct Case {
            byte model, mode, tap, tuner, instant_access;
        };
        // No V68 or V64 case uses mode 0, because packing switches tap and tuner off there and a
        // chosen switch would read back as 0.
        const QList<Case> cases = {{5, 1, 11, 4, 0}, {5, 4, 10, 1, 0}, {4, 3, 7, 2, 5}, {4, 1, 0, 7, 0},
                                   {3, 2, 5, 5, 0}, {2, 1, 4, 1, 0}, {2, 0, 0, 0, 0}};
        for (const Case& c : cases) {
            // init() runs once for the whole slot, so each case needs its own reset; otherwise
            // devices would pile up and bytes from the previous case would remain.
            Fresh_App();
            Device(1, 2, 0, 0, 0, 1);
            Pedal(0) = {0, 1, 21, 1};
            Pedal(1) = {1, None, 0, 0};
            auto panel = Panel(c.model);
            panel.device_row_selected = true;
            panel.first_device_row = 1;
            // The record takes the tuner before the tap, the other way round from Case, so the
            // values cannot be passed on in the same order.
            FC_Record() = {0, c.tuner, c.tap, c.mode, c.model, c.instant_access, 0};
            FC::Store_Settings(App(), panel);
            const NodeInfo packed = *App().FC_default_settings_Array[Record_Of(c.model)];

            // The settings are wiped so that a match can only come from the packed bytes. Pedal 1
            // gets its mode 1 back by hand, since the controller record does not contain pedal
            // modes.
            FC_Record() = Foot_Controler_Settings{};
            Pedal(0) = {0, None, 0, 1};
            FC::Read_Back_Record(App(), packed);
            const auto& fc = FC_Record();
            const QString what = QStringLiteral("model %1 mode %2").arg(c.model).arg(c.mode);
            QVERIFY2(fc.Model_ID == c.model && fc.Operation_Mode_ID == c.mode, qPrintable(what));
            QVERIFY2(fc.Default_Tap_SW_No == c.tap && fc.Default_Tuner_SW_No == c.tuner, qPrintable(what));
            QVERIFY2(fc.Lowest_No == 1, qPrintable(what));
            // Only the V66 stores the instant access count, so the other models have nothing to
            // compare.
            if (c.model == FC::Model_V66)
                QVERIFY2(fc.Spez_Function == c.instant_access, qPrintable(what));
            QVERIFY2(Pedal(0).Rel_Device_ID == 1 && Pedal(0).CC_No == 21, qPrintable(what));
            // Pedal 2 had no target and was packed on the controller's channel 15. No device is
            // there, so None stays, while its controller number comes back as the fixed 10, not
            // the 0 it was given.
            QVERIFY2(Pedal(1).Rel_Device_ID == None && Pedal(1).CC_No == 10, qPrintable(what));
        }
    }

    // ---- Switch picture ----

    void placesFollowTheTable()
    {
        struct Sample {
            int model, sw;
            QPoint button, label;
        };
        const QList<Sample> samples = {
            {5, 0, {653, 368}, {646, 386}}, {5, 9, {815, 343}, {808, 326}}, {5, 10, {617, 368}, {610, 386}},
            {5, 11, {599, 343}, {592, 326}}, {4, 3, {635, 343}, {628, 326}}, {4, 6, {743, 343}, {736, 326}},
            {3, 0, {689, 368}, {682, 386}}, {3, 2, {671, 343}, {664, 326}}, {3, 11, {635, 343}, {628, 326}},
            {2, 0, {635, 343}, {628, 326}}, {2, 9, {689, 368}, {682, 386}}, {2, 11, {725, 368}, {718, 386}}};
        for (const Sample& s : samples) {
            const auto place = FC::Place(s.model, s.sw);
            // A failed QVERIFY leaves the test function, so the empty result is never dereferenced
            // below.
            QVERIFY(place);
            QCOMPARE(place->button, s.button);
            QCOMPARE(place->label, s.label);
        }
        // Every label sits 7 to the left of its button, above the upper row and below the lower.
        for (int model : {2, 3, 4, 5}) {
            for (int sw = 0; sw < 12; ++sw) {
                const auto place = FC::Place(model, sw);
                if (!place)
                    continue;
                QCOMPARE(place->label.x(), place->button.x() - 7);
                QCOMPARE(place->label.y(), place->button.y() == 343 ? 326 : 386);
            }
        }
        // The first switch each of these models lacks: the V66 has 0 to 6, the V64 0 to 4 with 10
        // and 11, the V62 0 to 3 with 9 to 11. Model 0 has no places at all, and 12 lies past the
        // last switch.
        QVERIFY(!FC::Place(4, 7));
        QVERIFY(!FC::Place(3, 5));
        QVERIFY(!FC::Place(2, 4));
        QVERIFY(!FC::Place(0, 0));
        QVERIFY(!FC::Place(5, 12));
    }

    void captions_data()
    {
        // Tap and tuner are counted from 1 and places from 0, so tap 10 changes the tenth caption,
        // the one that read 9. Hidden places are compared as well, because their texts are still
        // returned.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("ia");
        QTest::addColumn<int>("tap");
        QTest::addColumn<int>("tuner");
        QTest::addColumn<QString>("shown");     // one character per switch
        QTest::addColumn<QString>("captions");  // the twelve label texts
        const QString all = QStringLiteral("111111111111");
        QTest::newRow("V68 songs") << 5 << 0 << 0 << 0 << 0 << all << "0 1 2 3 4 5 6 7 8 9 DN UP";
        QTest::newRow("V68 keyboard") << 5 << 2 << 0 << 0 << 0 << all << "0 1 2 3 4 5 6 7 8 9 ENT CLR";
        QTest::newRow("V68 instant access") << 5 << 3 << 0 << 0 << 0 << all << "0 1 2 3 4 A B C D E DN UP";
        QTest::newRow("V68 banks") << 5 << 4 << 0 << 0 << 0 << all << "0 1 2 3 4 0/5 1/6 2/7 3/8 4/9 DN UP";
        QTest::newRow("V68 tap 10") << 5 << 1 << 0 << 10 << 0 << all << "0 1 2 3 4 5 6 7 8 TAP DN UP";
        QTest::newRow("V68 last used") << 5 << 1 << 0 << 11 << 0 << all << "0 1 2 3 4 5 6 7 8 9 DN UP";
        QTest::newRow("tuner wins") << 5 << 1 << 0 << 4 << 4 << all << "0 1 2 TUNE 4 5 6 7 8 9 DN UP";
        const QString v66 = QStringLiteral("111111100000");
        QTest::newRow("V66 numbers") << 4 << 0 << 0 << 0 << 0 << v66 << "1 2 3 4 5 6 7 7 8 9 DN UP";
        QTest::newRow("V66 letters tap 3") << 4 << 1 << 0 << 3 << 0 << v66 << "A B TAP D E F G 7 8 9 DN UP";
        // In mode 2 the last N of the seven switches become letters: N 2 leaves 1 to 5 and ends
        // with A B. Mode 3 puts the letters at the front, so N 2 there begins with A B and goes on
        // with 3.
        QTest::newRow("V66 mode 2 N 2") << 4 << 2 << 2 << 0 << 0 << v66 << "1 2 3 4 5 A B 7 8 9 DN UP";
        QTest::newRow("V66 mode 2 N 6") << 4 << 2 << 6 << 0 << 0 << v66 << "1 A B C D E F 7 8 9 DN UP";
        QTest::newRow("V66 mode 2 N 0") << 4 << 2 << 0 << 0 << 0 << v66 << "1 2 3 4 5 6 7 7 8 9 DN UP";
        QTest::newRow("V66 mode 2 N 9") << 4 << 2 << 9 << 0 << 0 << v66 << "C D E 4 5 6 7 7 8 9 DN UP";
        QTest::newRow("V66 mode 3 N 2") << 4 << 3 << 2 << 0 << 0 << v66 << "A B 3 4 5 6 7 7 8 9 DN UP";
        QTest::newRow("V66 mode 3 N 6") << 4 << 3 << 6 << 0 << 0 << v66 << "A B C D E F 7 7 8 9 DN UP";
        QTest::newRow("V66 mode 3 N 0") << 4 << 3 << 0 << 0 << 0 << v66 << "A 2 3 4 5 6 7 7 8 9 DN UP";
        QTest::newRow("V64") << 3 << 2 << 0 << 0 << 0 << "111110000011" << "0/5 1/6 2/7 3/8 4/9 5 6 7 8 9 DN UP";
        QTest::newRow("V62 tuner 1") << 2 << 1 << 0 << 0 << 1 << "111100000111" << "TUNE B C D 4 5 6 7 8 ENT DN UP";
        QTest::newRow("MIDI IN marks hidden") << 0 << 0 << 0 << 2 << 0 << "000000000000" << "0 TAP 2 3 4 5 6 7 8 9 DN UP";
        QTest::newRow("unknown model") << 255 << 0 << 0 << 0 << 0 << "000000000000" << "0 1 2 3 4 5 6 7 8 9 DN UP";
    }
    void captions()
    {
        QFETCH(int, model);
        QFETCH(int, mode);
        QFETCH(int, ia);
        QFETCH(int, tap);
        QFETCH(int, tuner);
        QFETCH(QString, shown);
        QFETCH(QString, captions);
        const auto pic = FC::Compose_Picture(model, mode, ia, tap, tuner, Design_Texts());
        QString seen_shown;
        QStringList seen;
        for (int i = 0; i < 12; ++i) {
            seen_shown += pic.shown[i] ? QLatin1Char('1') : QLatin1Char('0');
            seen << pic.caption[i];
        }
        QCOMPARE(seen_shown, shown);
        QCOMPARE(seen.join(QLatin1Char(' ')), captions);
    }

    void downAndUpAfterAKeyboardPicture()
    {
        // A V68 picture in keyboard mode leaves "ENT" and "CLR"; the V64 and V62 name them again.
        auto texts = FC::Compose_Picture(5, 2, 0, 0, 0, Design_Texts()).caption;
        // Both models start from the same V68 texts and not from each other's result, so each has
        // to restore the two captions itself.
        for (int model : {3, 2}) {
            const auto pic = FC::Compose_Picture(model, 0, 0, 0, 0, texts);
            QCOMPARE(pic.caption[10], QStringLiteral("DN"));
            QCOMPARE(pic.caption[11], QStringLiteral("UP"));
        }
    }

    // ---- Pedal slots and pages ----

    void pedalSlots_data()
    {
        // A slot holds the index of the pedal that uses it, or 255 when it is free. Only modes 2
        // and 3 need one. A single pedal goes into slot 7, whichever it is; with two, pedal 1
        // moves to slot 6 and pedal 2 takes slot 7.
        QTest::addColumn<int>("mode1");
        QTest::addColumn<int>("mode2");
        QTest::addColumn<int>("slot6");
        QTest::addColumn<int>("slot7");
        QTest::newRow("none") << 0 << 1 << 255 << 255;
        QTest::newRow("pedal 1") << 2 << 1 << 255 << 0;
        QTest::newRow("pedal 2") << 0 << 3 << 255 << 1;
        QTest::newRow("both") << 3 << 2 << 0 << 1;
    }
    void pedalSlots()
    {
        // A variable called plain "slots" would not compile here, because Qt defines that word as
        // a macro.
        QFETCH(int, mode1);
        QFETCH(int, mode2);
        const auto slots_taken = FC::Exp_Pedal_Slots(mode1, mode2);
        QTEST(int(slots_taken.slot_6), "slot6");
        QTEST(int(slots_taken.slot_7), "slot7");
    }

    void songsAvailability_data()
    {
        QTest::addColumn<int>("model");  // -1: no row selected
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");  // songs, setlists, switches 5-9: 1 on, 0 off, - kept
        QTest::newRow("none selected") << -1 << 0 << "---";
        QTest::newRow("V68 songs") << 5 << 0 << "111";
        // The V64 offers both pages in mode 0 but has no switches 5 to 9, so that part is turned
        // off explicitly. In the rows below it is left as it was, since the pages themselves are
        // off.
        QTest::newRow("V64 songs") << 3 << 0 << "110";
        QTest::newRow("V68 other mode") << 5 << 2 << "00-";
        QTest::newRow("V64 other mode") << 3 << 1 << "00-";
        QTest::newRow("V66") << 4 << 0 << "00-";
        QTest::newRow("V62") << 2 << 0 << "00-";
        QTest::newRow("MIDI IN") << 0 << -1 << "00-";
    }
    void songsAvailability()
    {
        QFETCH(int, model);
        QFETCH(int, mode);
        const auto a = FC::Songs_Setlists_Availability(model < 0 ? std::nullopt : std::optional<int>(model), mode);
        // Each answer has three states: an empty optional means the page keeps its present state,
        // which must not be confused with off.
        auto c = [](const std::optional<bool>& v) { return !v ? QLatin1Char('-') : *v ? QLatin1Char('1') : QLatin1Char('0'); };
        QTEST(QString() + c(a.songs) + c(a.setlists) + c(a.songs_5_to_9), "expected");
    }
};

// Generates main(). The moc output is included after it because a class with Q_OBJECT that is
// defined in a .cpp file needs its meta-object code in the same translation unit.
QTEST_MAIN(TestRigFootController)
#include "tst_rig_foot_controller.moc"
