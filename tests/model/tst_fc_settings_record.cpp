// The bus node settings record: bit layout of both variants, the name, error suppression and the
// program number conversions.
#include "model/FC_Settings_Record.h"

#include <QtTest>

using namespace FC_Record;

namespace {

// Takes the bytes a NodeInfo holds right after Constructor(), so tests that start from this record
// check the defaults set there and not a copy kept in the test.
Bytes New_Record()
{
    NodeInfo n;
    n.Constructor();
    return n.FC_Settings_Array;
}

// Puts the values into the leading bytes and leaves the rest 0, because r is value-initialised.
// The list may not be longer than the record, as the index is not checked against its size.
Bytes From_List(std::initializer_list<int> values)
{
    Bytes r{};
    int i = 0;
    for (int v : values)
        r[i++] = byte(v);
    return r;
}

} // namespace

class TestFcSettingsRecord : public QObject {
    Q_OBJECT
private slots:
    void newRecordDecodesToTheFactorySettings()
    {
        // The default program is 127 but not enabled, so number and enable flag must decode
        // independently. The same holds for remote switch CC 127 with the switches off.
        const Fields f = Decode(New_Record(), Product_Code_V64);
        QCOMPARE(f.MIDI_Channel, byte(0));
        QVERIFY(f.Receive_Omni);
        QCOMPARE(f.Operating_Mode, byte(0));
        QCOMPARE(f.Tap_Switch, byte(0));
        QCOMPARE(f.Highest_Number, quint16(127));
        QCOMPARE(f.Default_Program, byte(127));
        QVERIFY(!f.Default_Program_Enabled);
        QCOMPARE(f.Pedal_1_Function, byte(7));
        QCOMPARE(f.Pedal_2_Function, byte(10));
        QCOMPARE(Error_Suppression_Index(f.Pedal_1_Error_Suppression, true), 0);
        QCOMPARE(f.Remote_Switch_CC, byte(127));
        QVERIFY(f.Remote_Switches_Off);
        QCOMPARE(f.Tuner_Switch, byte(0));
        QCOMPARE(Device_Name(New_Record()), QString());
    }

    // Every bit the variant defines survives a decode and encode; the name bytes are not touched.
    void roundTripKeepsEveryDefinedBit_data()
    {
        // The rows may hold only bits their variant defines, since Encode writes the others as 0
        // and the comparison would fail. That is why byte 14 stays within 0x0F and byte 15 within
        // 0x01, and why byte 11 is 0 in the display row.
        QTest::addColumn<quint32>("code");
        QTest::addColumn<Bytes>("record");
        QTest::newRow("V62") << Product_Code_V62
                             << From_List({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                           0xFF, 0xFF, 0x0F, 0x01});
        QTest::newRow("V68 mixed") << Product_Code_V68
                                   << From_List({0x8A, 0x3F, 0x00, 0xA5, 0xE7, 0x03, 0x85, 0x7F, 128, 123, 6, 3,
                                                 0x4B, 0x05, 0x0F, 0x00});
        QTest::newRow("unknown code as foot controller")
            << quint32(0x10000009) << From_List({0x31, 0x95, 12, 0x5A, 1, 0, 127, 0x80, 255, 0, 16, 1, 0xF0, 0x77, 9, 1});
        QTest::newRow("display") << Product_Code_Display
                                 << From_List({0x83, 2, 40, 0x42, 0x0F, 0x01, 0xBF, 0x05, 23, 59, 58, 0, 0x21, 0x80,
                                               15, 1});
    }
    void roundTripKeepsEveryDefinedBit()
    {
        QFETCH(quint32, code);
        QFETCH(Bytes, record);
        // Gives each name byte a different value, so a name byte that was moved or overwritten
        // shows up in the final comparison.
        for (int i = 16; i < 32; ++i)
            record[i] = byte('a' + i);
        // Bytes 0-15 start as 0x99, so one that Encode skipped would differ from the record. The
        // name bytes are copied back by hand because Encode leaves them as it finds them; without
        // the copy they would still be 0x99.
        Bytes out = record;
        out.fill(0x99);
        std::copy(record.begin() + 16, record.end(), out.begin() + 16);
        Encode(Decode(record, code), code, out);
        QCOMPARE(out, record);
    }

    // Encode writes bytes 0-15 whole: bits the variant does not define come back 0.
    void encodeClearsUndefinedBits()
    {
        // With all bits set, whatever is 0 after the round trip was cleared by Encode. Byte 14
        // keeps its low four bits and byte 15 its lowest, while byte 31 belongs to the name and
        // stays 0xFF.
        Bytes r;
        r.fill(0xFF);
        Bytes fc = r;
        Encode(Decode(r, Product_Code_V66), Product_Code_V66, fc);
        QCOMPARE(int(fc[14]), 0x0F);
        QCOMPARE(int(fc[15]), 0x01);
        Bytes disp = r;
        Encode(Decode(r, Product_Code_Display), Product_Code_Display, disp);
        QCOMPARE(int(disp[11]), 0);
        QCOMPARE(int(disp[1]), 0xFF);  // the clock mode byte is the display's as it stands
        QCOMPARE(int(disp[31]), 0xFF);
    }

    // Sets single fields and checks the raw bytes, which a round trip can't do: if Decode and
    // Encode shared the same wrong position, the round trip would still pass.
    void fieldsLandOnTheirBits()
    {
        Fields f;
        f.MIDI_Channel = 5;
        f.Operating_Mode = 3;
        f.Tap_Switch = Switch_Last;
        f.Tallowen_Switch = 9;
        f.Numbering_From_1 = true;
        f.Highest_Number = 999;
        f.Bank_Select_CC32 = true;
        f.First_Bank_Number = 2;
        f.Remote_Switches_Off = false;
        f.Remote_Switch_CC = 64;
        f.Pedal_2_Channel = 15;
        Bytes r{};
        Encode(f, Product_Code_V68, r);
        // Channel 5 sits in the low four bits and mode 3 is shifted left by 5: 0x60 + 0x05 = 0x65.
        QCOMPARE(int(r[0]), 0x65);
        // Two switch numbers share the byte: 9 in the high half, Switch_Last in the low half as
        // 0xF.
        QCOMPARE(int(r[1]), 0x9F);
        QCOMPARE(int(r[3]), 0x20);
        // The highest number is stored low byte first: 999 is 0x3E7, so byte 4 holds 0xE7 and byte
        // 5 holds 3.
        QCOMPARE(int(r[4]), 999 & 0xFF);
        QCOMPARE(int(r[5]), 3);
        QCOMPARE(int(r[6]), 0x82);
        // The pedal 2 channel takes the high half: 15 << 4 = 0xF0.
        QCOMPARE(int(r[12]), 0xF0);
        QCOMPARE(int(r[13]), 64);

        Fields d;
        d.Clock_Mode = 1;
        d.Display_Delay = 40;
        d.Brightness = 127;
        d.Vertical = true;
        d.Clock_Hours = 12;
        d.Clock_Minutes = 34;
        d.Clock_Seconds = 56;
        d.Pedal_1_Error_Suppression = 9;  // no such field on a display: byte 11 stays 0
        d.Pedal_2_Error_Suppression = 9;
        // Reuses r with the foot controller's bytes still in it, so the display variant has to
        // replace them: byte 1 goes from 0x9F to 1 and byte 6 from 0x82 to 0xFF.
        Encode(d, Product_Code_Display, r);
        QCOMPARE(int(r[1]), 1);
        QCOMPARE(int(r[2]), 40);
        // Brightness 127 fills the low seven bits and Vertical adds the top one: 0x7F + 0x80 =
        // 0xFF.
        QCOMPARE(int(r[6]), 0xFF);
        QCOMPARE(int(r[8]), 12);
        QCOMPARE(int(r[9]), 34);
        QCOMPARE(int(r[10]), 56);
        QCOMPARE(int(r[11]), 0);
    }

    // Codes outside the known models, 0xFFFFFFFF among them, must give Other and "Unknown" and
    // must not count as a display.
    void modelsByProductCode()
    {
        const struct {
            quint32 code;
            Unit_Type type;
            const char* word;
        } cases[] = {
            {Product_Code_V62, Unit_Type::V62, "V62"},     {Product_Code_V64, Unit_Type::V64, "V64"},
            {Product_Code_V66, Unit_Type::V66, "V66"},     {Product_Code_V68, Unit_Type::V68, "V68"},
            {Product_Code_Display, Unit_Type::Display, "DISPLAY"}, {0x10000007, Unit_Type::Other, "Unknown"},
            {0xFFFFFFFF, Unit_Type::Other, "Unknown"},
        };
        for (const auto& c : cases) {
            QCOMPARE(Unit_Type_Of(c.code), c.type);
            QCOMPARE(Model_Word(c.code), QString::fromLatin1(c.word));
            QCOMPARE(Is_Display(c.code), c.type == Unit_Type::Display);
        }
    }

    void namesFitOrAreRefused()
    {
        Bytes r = New_Record();
        QVERIFY(Set_Device_Name(r, QStringLiteral("ABCDEFGHIJKLMNOP")));
        for (int i = 0; i < 16; ++i)
            QCOMPARE(int(r[16 + i]), 'A' + i);  // 16 characters: no terminating 0
        QCOMPARE(Device_Name(r), QStringLiteral("ABCDEFGHIJKLMNOP"));

        // Each character takes one byte, the accented one too, so five characters fill bytes 16-20
        // and the terminating 0 lands on byte 21.
        QVERIFY(Set_Device_Name(r, QStringLiteral("Rig \u00E9")));
        QCOMPARE(Device_Name(r), QStringLiteral("Rig \u00E9"));
        QCOMPARE(int(r[21]), 0);
        for (int i = 22; i < 32; ++i)
            QCOMPARE(int(r[i]), 'A' + i - 16);  // behind the 0 the old name stays

        const Bytes before = r;
        // One name is a character too long. Two contain characters above 0xFF, which would turn
        // into others if cut to a byte: U+012C would become 0x2C, a comma. The last begins with a
        // 0, which would read back as an empty name.
        const QString refused[] = {QStringLiteral("ABCDEFGHIJKLMNOPQ"), QStringLiteral("Stage \u012C"),
                                   QStringLiteral("\u20AC"), QString(QChar(0)) + QStringLiteral("x")};
        for (const QString& name : refused) {
            QVERIFY2(!Set_Device_Name(r, name), qPrintable(name));
            // A refusal must come before the first write, otherwise part of the new name would be
            // left in the record.
            QCOMPARE(r, before);
        }
        // An empty name is accepted and stored as a 0 in the first name byte.
        QVERIFY(Set_Device_Name(r, QString()));
        QCOMPARE(int(r[16]), 0);
        QCOMPARE(Device_Name(r), QString());
    }

    // For control changes the menu runs in steps of two, so stored 2, 4, 6 are items 0, 1, 2. From
    // function 120 on it runs in steps of one, so 6 is item 5. The rows for 119 and 120 pin the
    // boundary.
    void errorSuppressionMenuPositions_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("control change 11, 6 is the third item") << 11 << 6 << 2;
        QTest::newRow("high resolution, 6 is the sixth item") << 128 << 6 << 5;
        QTest::newRow("volume | tuner, 2 is the second item") << 120 << 2 << 1;
        QTest::newRow("control change, 0 is the first item") << 7 << 0 << 0;
        QTest::newRow("control change 119, odd value") << 119 << 5 << 2;
    }
    void errorSuppressionMenuPositions()
    {
        QFETCH(int, function);
        QFETCH(int, stored);
        QFETCH(int, index);
        const bool doubled = Error_Suppression_Doubled(byte(function));
        QCOMPARE(Error_Suppression_Index(byte(stored), doubled), index);
        // Only even values other than 0 are checked on the way back. Several stored values can
        // share an item, as 5 and 6 do at item 2 of a control change, and an item converts back to
        // just one of them.
        if (stored != 0 && stored % 2 == 0)
            QCOMPARE(int(Error_Suppression_Value(index, doubled)), stored);
    }

    void programNumbersAsShown()
    {
        Fields f;
        f.Highest_Number = 240;
        f.Operating_Mode = 4;
        // In mode 4 a V68 shows banks of ten, so 240 appears as 24 with either numbering. Entering
        // 30 is capped at 24 banks and stored as 240.
        for (bool from1 : {false, true}) {
            f.Numbering_From_1 = from1;
            QCOMPARE(Shown_Highest_Number(f, Unit_Type::V68), 24);
            QCOMPARE(Stored_Highest_Number(24, f, Unit_Type::V68), quint16(240));
            QCOMPARE(Stored_Highest_Number(30, f, Unit_Type::V68), quint16(240));
        }
        // Mode 4 of another model is no bank mode.
        QCOMPARE(Shown_Highest_Number(f, Unit_Type::V64), 241);
        QCOMPARE(Stored_Highest_Number(128, f, Unit_Type::V64), quint16(127));
        QCOMPARE(Stored_Highest_Number(0, f, Unit_Type::V64), quint16(999));  // wraps, then capped
        f.Highest_Number = 1200;
        // The cap applies to the shown value too: 1200 would be 1201 counted from 1, but 999 is
        // shown.
        QCOMPARE(Shown_Highest_Number(f, Unit_Type::V64), 999);

        f.Default_Program = 127;
        QCOMPARE(Shown_Default_Program(f), 128);
        QCOMPARE(int(Stored_Default_Program(128, f)), 127);
        // Entering 0 when counting from 1 gives -1, whose low seven bits are 127.
        QCOMPARE(int(Stored_Default_Program(0, f)), 127);
        f.Numbering_From_1 = false;
        QCOMPARE(Shown_Default_Program(f), 127);
        QCOMPARE(int(Stored_Default_Program(127, f)), 127);
        QCOMPARE(int(Stored_Default_Program(128, f)), 0);  // 7 bits; the page refuses 128 counted from 0
    }
};

QTEST_GUILESS_MAIN(TestFcSettingsRecord)
#include "tst_fc_settings_record.moc"
