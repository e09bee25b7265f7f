/*
 * Runs the Rig_Devices operations directly on the application's model and compares the arrays
 * behind App() afterwards. Fresh_App replaces the App instance before a test and fills in two
 * unattached pedals, slot tables that read as empty and a small catalogue. A test then places
 * devices by hand with Add, or lets Append_New or the rebuild from the slot tables create them.
 * Since the state sits in one shared App instance, a test must not rely on anything an earlier one
 * left behind.
 */
#include "app/App.h"
#include "easysetup/Rig_Devices.h"

#include <QtTest>

namespace {
// A small catalogue: manufacturer 0 with two models, manufacturer 1 with one.
void Use_Fixture_Catalogue()
{
    auto& app = App();
    app.Manufacturers_Array.clear();
    // The first text is the maker's name and the rest are its models, so the IDs follow the
    // positions: "Box" is maker 1, model 0. The rebuild test depends on this order.
    const QList<QStringList> makers = {{"Generic", "max. 128 Presets", "more than 128 Presets"},
                                       {"Maker B", "Box"}};
    for (int m = 0; m < makers.size(); ++m) {
        auto man = std::make_shared<Manufacturer>();
        man->Manufacturer_ID = byte(m);
        man->Name = makers[m][0];
        for (int k = 1; k < makers[m].size(); ++k) {
            auto model = std::make_shared<Model>();
            // k starts at 1 because entry 0 is the maker's name, so model IDs begin at 0.
            model->Model_ID = byte(k - 1);
            model->Name = makers[m][k];
            man->Model.append(model);
        }
        app.Manufacturers_Array.append(man);
    }
}

void Fresh_App()
{
    // Devices, presets and the ID counter of the previous test go with the old instance.
    App_Discard_Instance();
    auto& app = App_Create_Unconstructed();
    app.Expression_Pedal_Settings_Array.clear();
    for (int p = 0; p < 2; ++p) {
        auto pedal = std::make_shared<Expression_Pedal_Settings>();
        pedal->ID = byte(p);
        pedal->Rel_Device_ID = No_Device_ID;
        // The same value that Delete leaves behind when it detaches a pedal.
        pedal->CC_No = 255;
        app.Expression_Pedal_Settings_Array.append(pedal);
    }
    app.Basic_Settings_Array.fill(0);
    // Entries 32 to 39 hold the maker of slots 0 to 7. They need 255 to read as empty, because 0
    // is the ID of the generic maker and would make a device.
    for (int s = 0; s < 8; ++s)
        app.Basic_Settings_Array[32 + s] = 255;
    app.PC_Settings_Array.fill(0);
    Use_Fixture_Catalogue();
}

// Bypasses Rig_Devices: neither the limit of eight nor Highest_Device_Index_Number is looked after
// here, so a test that needs the counter sets it itself.
Ref<Device_Settings> Add(quint32 id, byte channel, quint32 stored = 0, const QString& name = {})
{
    auto d = std::make_shared<Device_Settings>();
    d->ID = id;
    d->Midi_Channel = channel;
    d->Order_Stored_in_Zubrak = stored;
    d->Name = name.isEmpty() ? QStringLiteral("Dev %1").arg(id) : name;
    App().Device_Settings_Array.append(d);
    return d;
}
}  // namespace

class TestRigDevices : public QObject {
    Q_OBJECT
private slots:
    void init() { Fresh_App(); }
    void cleanupTestCase() { App_Discard_Instance(); }

    void newDeviceTakesLowestFreeChannelAndNextID()
    {
        // Channels 0, 1 and 3 are taken, which leaves 2 as the lowest gap.
        Add(1, 0);
        Add(2, 1);
        Add(3, 3);
        App().Highest_Device_Index_Number = 3;
        auto d = Rig_Devices::Append_New(QStringLiteral("Amp"));
        QVERIFY(d);
        QCOMPARE(d->ID, 4u);
        QCOMPARE(d->Midi_Channel, byte(2));
        // The stored order comes from the number of devices already present, three, and not from
        // their own stored orders, which are all 0 here.
        QCOMPARE(d->Order_Stored_in_Zubrak, 3u);
        QCOMPARE(d->Lowest_Preset_No, byte(1));
        QCOMPARE(d->Manufacturer_ID, byte(0));
        QCOMPARE(d->Special_Function, byte(0));
        QCOMPARE(App().Highest_Device_Index_Number, 4);

        Fresh_App();
        QCOMPARE(Rig_Devices::Append_New(QStringLiteral("First"))->Midi_Channel, byte(0));
    }

    void noMoreThanEightDevices()
    {
        for (int i = 0; i < 8; ++i)
            QVERIFY(Rig_Devices::Append_New(QStringLiteral("D%1").arg(i)));
        // A refusal shows as a null result and leaves the list as it was.
        QVERIFY(!Rig_Devices::Append_New(QStringLiteral("Ninth")));
        QCOMPARE(App().Device_Settings_Array.size(), 8);
        for (int i = 0; i < 8; ++i)  // each on a channel of its own
            QCOMPARE(App().Device_Settings_Array[i]->Midi_Channel, byte(i));
    }

    void deletedIDsAreNeverHandedOutAgain()
    {
        for (int i = 0; i < 3; ++i)
            Rig_Devices::Append_New(QStringLiteral("D%1").arg(i));
        // A sound's pedal target still names device 3 after it was deleted.
        App().Presets_Array.append(std::make_shared<Preset>());
        // Leaves a reference to ID 3 outside the device list, which Delete does not clear.
        App().Presets_Array[0]->Exp_Pedal_Device_ID[0] = 3;
        QVERIFY(Rig_Devices::Delete(3));
        App().Highest_Device_Index_Number = 2;  // what the list rebuild leaves after the delete
        // The counter alone would lead to ID 3, and the sound's pedal would then silently address
        // the new device. The expected 4 keeps the old reference dangling.
        auto d = Rig_Devices::Append_New(QStringLiteral("New"));
        QCOMPARE(d->ID, 4u);
        QVERIFY(!Rig_Devices::Find(App().Presets_Array[0]->Exp_Pedal_Device_ID[0]));
    }

    void deleteDetachesPedalsOfModesOneAndTwo_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("detached");
        QTest::newRow("mode 0") << 0 << false;
        QTest::newRow("mode 1") << 1 << true;
        QTest::newRow("mode 2") << 2 << true;
        QTest::newRow("mode 3") << 3 << false;
    }
    void deleteDetachesPedalsOfModesOneAndTwo()
    {
        QFETCH(int, mode);
        QFETCH(bool, detached);
        Add(1, 0);
        Add(2, 1);
        auto pedal = App().Expression_Pedal_Settings_Array[1];
        pedal->Rel_Device_ID = 2;
        pedal->Operation_Mode_ID = byte(mode);
        pedal->CC_No = 7;
        auto other = App().Expression_Pedal_Settings_Array[0];
        other->Rel_Device_ID = 1;
        // Mode 2 would be detached too if Delete went by the mode without comparing the device ID.
        other->Operation_Mode_ID = 2;
        QVERIFY(Rig_Devices::Delete(2));
        QCOMPARE(App().Device_Settings_Array.size(), 1);
        // In mode 2 the pedal ends with no device, mode 0 and controller 255. In mode 3 it keeps
        // device 2, mode 3 and controller 7 although the device is gone.
        QCOMPARE(pedal->Rel_Device_ID, detached ? No_Device_ID : 2u);
        QCOMPARE(pedal->Operation_Mode_ID, byte(detached ? 0 : mode));
        QCOMPARE(pedal->CC_No, byte(detached ? 255 : 7));
        QCOMPARE(other->Rel_Device_ID, 1u);  // a pedal of another device is left alone
        // The ID is no longer in the list, so a second delete reports false.
        QVERIFY(!Rig_Devices::Delete(2));
    }

    void moveKeepsStoredSlots()
    {
        const auto a = Add(1, 0, 0), b = Add(2, 1, 1), c = Add(3, 2, 2), d = Add(4, 3, 3);
        Rig_Devices::Move(2, 0);
        // A reference, so it also shows the outcome of the second Move.
        const auto& list = App().Device_Settings_Array;
        QCOMPARE(list, (RefList<Device_Settings>{c, a, b, d}));
        // The third device is now first in the list but still carries stored slot 2.
        QCOMPARE(c->Order_Stored_in_Zubrak, 2u);
        Rig_Devices::Move(0, 9);  // outside: nothing
        QCOMPARE(list.first(), c);
    }

    void slotCount()
    {
        // Pedal modes 2 and 3 take a slot each, giving 6 + 2 = 8, while modes 0 and 1 take none.
        QCOMPARE(Rig_Devices::Slots_Used(6, 2, 3), 8);
        QCOMPARE(Rig_Devices::Slots_Used(6, 1, 0), 6);
        QCOMPARE(Rig_Devices::Slots_Used(0, 0, 0), 0);
    }

    void rebuildFromSlotTables()
    {
        auto& app = App();
        // Slot 0: maker 1 model 0, special byte 133, channel 0xC3 -> 3, numbering from 1.
        app.Basic_Settings_Array[32] = 1;
        app.Basic_Settings_Array[40] = 0;
        // 133 is 128 + 5, and only the 5 may arrive in Special_Function.
        app.Basic_Settings_Array[48] = 133;
        app.PC_Settings_Array[0] = 0x81;
        app.PC_Settings_Array[8] = 0xC3;
        // Slot 1 empty; slot 2: generic model 1; slot 3: a maker outside the catalogue; slot 4 generic.
        app.Basic_Settings_Array[34] = 0;
        app.Basic_Settings_Array[42] = 1;
        app.PC_Settings_Array[10] = 2;
        app.Basic_Settings_Array[35] = 9;
        app.Basic_Settings_Array[36] = 0;
        app.Basic_Settings_Array[44] = 0;
        // Slots 2 and 4 share channel 2, so the pedal link has two candidates.
        app.PC_Settings_Array[12] = 2;
        // Slot 6 empty, taken by pedal 1 through channel 2; slot 7 function 4 but no pedal there.
        app.PC_Settings_Array[6] = 4;
        app.PC_Settings_Array[14] = 2;
        app.PC_Settings_Array[7] = 4;
        app.PC_Settings_Array[15] = 3;

        // The arguments name the pedals occupying slots 6 and 7. With 255 for slot 7 there is no
        // pedal, so its function 4 yields no link.
        const auto links = Rig_Devices::Rebuild_From_Slot_Tables(0, 255);
        const auto& list = app.Device_Settings_Array;
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0]->ID, 1u);
        QCOMPARE(list[0]->Name, QStringLiteral("Box"));
        QCOMPARE(list[0]->Special_Function, byte(5));
        QVERIFY(list[0]->Uses_CC_32_as_Bank_Select);
        QCOMPARE(list[0]->Midi_Channel, byte(3));
        QCOMPARE(list[0]->Lowest_Preset_No, byte(1));
        // Empty slot 1 used no ID: slot 2 gets ID 2, one more than the last, while its stored
        // order is the slot number.
        QCOMPARE(list[1]->ID, 2u);
        QCOMPARE(list[1]->Order_Stored_in_Zubrak, 2u);
        QCOMPARE(list[1]->Name, QStringLiteral("more than 128 Presets"));
        QCOMPARE(list[2]->ID, 4u);  // slot 3 used up ID 3 without making a device
        QCOMPARE(list[2]->Order_Stored_in_Zubrak, 4u);
        // Pedal 1 goes to the first device on channel 2.
        QCOMPARE(links.size(), 1);
        QCOMPARE(links[0].pedal, 0);
        QCOMPARE(links[0].device, list[1]);
        QCOMPARE(app.Expression_Pedal_Settings_Array[0]->Rel_Device_ID, 2u);
        QCOMPARE(app.Expression_Pedal_Settings_Array[1]->Rel_Device_ID, No_Device_ID);

        // Existing devices are never replaced.
        app.Basic_Settings_Array[37] = 0;
        // Slot 5 now names the generic maker and would give a fourth device, but the rebuild only
        // works on an empty list.
        QVERIFY(Rig_Devices::Rebuild_From_Slot_Tables(0, 255).isEmpty());
        QCOMPARE(list.size(), 3);
    }

    void rebuildWithNoDevicesInSlots()
    {
        // An outdated counter has to return to 0 even when the tables yield no device.
        App().Highest_Device_Index_Number = 12;
        QVERIFY(Rig_Devices::Rebuild_From_Slot_Tables(0, 1).isEmpty());
        QVERIFY(App().Device_Settings_Array.isEmpty());
        QCOMPARE(App().Highest_Device_Index_Number, 0);
    }
};

QTEST_MAIN(TestRigDevices)
#include "tst_rig_devices.moc"
