// The pedals' packed preset forms through the application's pack buffers, and the bank file layout
// read and written as bytes.
#include "app/App.h"
#include "pedals/Wah_Bank.h"

#include <QtTest>

namespace {

QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

// Takes the length N from the table's type and copies the bytes out, so a result stays as it was
// when the same buffer is packed into again.
template <std::size_t N> QByteArray Bytes(const ByteTable<N>& table)
{
    return QByteArray(reinterpret_cast<const char*>(table.data()), qsizetype(N));
}

// A size other than N is reported as a failure and leaves the table untouched. QCOMPARE returns
// from the function it stands in, so this helper has to be void, and its caller carries on after
// such a failure.
template <std::size_t N> void Put(ByteTable<N>& table, const QByteArray& bytes)
{
    QCOMPARE(bytes.size(), qsizetype(N));
    std::copy(bytes.begin(), bytes.end(), table.begin());
}

// Every field of a record as text, so a comparison names the field that differs.
QString Fields(const Wah_Preset& p)
{
    // arg() fills the lowest-numbered marker left, so the order of the calls below must match the
    // numbers. Flags print as 0 or 1. Name and id come last, which puts a space after each of the
    // packed fields; tarnwickUnpackRules relies on that space.
    return QStringLiteral("pos %1 dnc %2 low %3 aw %4 crv %5 gain %6 byp %7 q %8 vca %9 coil %10 wah %11 "
                          "freq %12 con %13 econ %14 out %15 auto %16 name %17 id %18")
        .arg(p.VCA_init_Position).arg(p.Do_not_Change).arg(p.VCA_Low_Value).arg(p.Auto_Wah_Mode)
        .arg(p.Curve_Select).arg(p.Wah_Gain).arg(p.Bypass).arg(p.Wah_Q).arg(p.Wah_or_VCA)
        .arg(p.Wah_Coli_Rating).arg(p.Enable_Wah).arg(p.Wah_Frequency).arg(p.Contour_Frequency)
        .arg(p.Enable_Contour).arg(p.Output_Gain).arg(p.Auto_Enable).arg(p.Name).arg(p.xxxPreset_ID);
}

QString Fields(const Sorvendix_Preset& p)
{
    return QStringLiteral("pos %1 upd %2 rng %3 crv %4 ing %5 q %6 coil %7 freq %8 con %9 out %10 auto %11 "
                          "op %12 awm %13 lsb %14 msb %15 thr %16 sen %17 sinv %18 dec %19 dinv %20 name %21")
        .arg(p.VCA_init_Position).arg(p.PresetChange_Updates_Position).arg(p.Range).arg(p.Curve_Select)
        .arg(p.Wah_InputGain).arg(p.Wah_QFactor).arg(p.Wah_Coli_Rating).arg(p.Wah_Frequency)
        .arg(p.Contour_Frequency).arg(p.Output_Gain).arg(p.Auto_Enable).arg(p.Operation_Mode)
        .arg(p.AutoWah_Mode).arg(p.AutoWah_TimeLSB).arg(p.AutoWah_TimeMSB).arg(p.AutoWah_Threshold)
        .arg(p.AutoWah_Sense).arg(p.AutoWah_SenseInvert).arg(p.AutoWah_Decay).arg(p.AutoWah_DecayInvert)
        .arg(p.Name);
}

// Packs to 7f 01 e4 3a df 71 40 00. Flags sit in bit 7 above a 7-bit number: Wah_Gain 100 (64)
// with Bypass gives e4, Wah_Coli_Rating 95 (5f) with Enable_Wah gives df. Wah_or_VCA is left
// false, so byte 1 carries Auto_Wah_Mode and the 30 in VCA_Low_Value is not stored.
Wah_Preset Wah_Mode_Example()
{
    Wah_Preset p;
    p.VCA_init_Position = 127, p.Auto_Wah_Mode = 1, p.VCA_Low_Value = 30, p.Wah_Gain = 100, p.Bypass = true;
    p.Wah_Q = 58, p.Wah_Coli_Rating = 95, p.Enable_Wah = true, p.Wah_Frequency = 113, p.Contour_Frequency = 64;
    return p;
}

// Packs to ff 94 e4 ba 5f 71 40 8a. Wah_or_VCA is bit 7 of byte 3 (58 is 3a, with the flag ba) and
// turns byte 1 into VCA_Low_Value: 20 is 14, with Curve_Select 94. Auto_Wah_Mode 2 therefore has
// no place in the packed form.
Wah_Preset Volume_Mode_Example()
{
    Wah_Preset p;
    p.VCA_init_Position = 127, p.Do_not_Change = true, p.VCA_Low_Value = 20, p.Auto_Wah_Mode = 2;
    p.Curve_Select = true, p.Wah_Gain = 100, p.Bypass = true, p.Wah_Q = 58, p.Wah_or_VCA = true;
    p.Wah_Coli_Rating = 95, p.Wah_Frequency = 113, p.Contour_Frequency = 64, p.Output_Gain = 10;
    p.Auto_Enable = true;
    return p;
}

// Byte 8 holds two values: AutoWah_Mode 2 in the high half and Operation_Mode 1 in the low half
// give 21. AutoWah_Sense 10 with its invert flag gives 8a, while AutoWah_Decay 127 without its
// flag stays 7f.
Sorvendix_Preset Sorvendix_Example()
{
    Sorvendix_Preset p;
    p.VCA_init_Position = 127, p.PresetChange_Updates_Position = true, p.Range = 37, p.Curve_Select = true;
    p.Wah_InputGain = 91, p.Wah_QFactor = 30, p.Wah_Coli_Rating = 109, p.Wah_Frequency = 79;
    p.Contour_Frequency = 64, p.Output_Gain = 21, p.Auto_Enable = true, p.Operation_Mode = 1;
    p.AutoWah_Mode = 2, p.AutoWah_TimeLSB = 40, p.AutoWah_TimeMSB = 5, p.AutoWah_Threshold = 30;
    p.AutoWah_Sense = 10, p.AutoWah_SenseInvert = true, p.AutoWah_Decay = 127;
    return p;
}

// A bank file of the model with every name empty, or with the given names.
QByteArray Plain_Bank(Wah_Bank::Model model, const QList<QByteArray>& names = {})
{
    QByteArray b;
    if (model == Wah_Bank::Model::Sorvendix)
        b.append(char(1));
    b.append(QByteArray(128 * (model == Wah_Bank::Model::Tarnwick ? 8 : 16), char(0x11)));
    for (int p = 0; p < 128; ++p) {
        const QByteArray name = p < names.size() ? names[p] : QByteArray();
        b.append(char(name.size()));
        b.append(name);
    }
    b.append(Hex("0102030405060708"));
    return b;
}

}  // namespace

class TestWahPacking : public QObject {
    Q_OBJECT

    KelmiranApp& A() { return App(); }

    // Overwrites preset slot n with the record, packs that slot and returns a copy of the shared
    // buffer. The slot keeps the record afterwards, so a test can check that packing did not alter
    // it.
    QByteArray Pack_Tarnwick(const Wah_Preset& record, int n = 5)
    {
        *A().Wah_Presets_Array[n] = record;
        A().Temp_Wah_Preset.fill(0xFF);  // packing must rewrite every byte
        A().Wah_Preset_Compres_to_8Byte(byte(n));
        return Bytes(A().Temp_Wah_Preset);
    }

    // Fills slot n with known values before unpacking into it. Name and id are not part of the 8
    // bytes, so "Keep" and 42 must survive. The slot also stays unpacked for a test that wants to
    // pack it again.
    Wah_Preset Unpack_Tarnwick(const QByteArray& bytes, int n = 5)
    {
        Wah_Preset& target = *A().Wah_Presets_Array[n];
        target = Wah_Preset{};
        target.Name = QStringLiteral("Keep");
        target.xxxPreset_ID = 42;
        target.VCA_Low_Value = 99, target.Auto_Wah_Mode = 1;  // both are always overwritten
        Put(A().Temp_Wah_Preset, bytes);
        A().Wah_Preset_Expand_from_8Byte(byte(n));
        return target;
    }

    QByteArray Pack_Sorvendix(const Sorvendix_Preset& record, int n = 9)
    {
        *A().Sorvendix_Presets_Array[n] = record;
        // Makes the zeros expected in bytes 14 and 15 count: they appear only if packing writes
        // them.
        A().Temp_Sorvendix_Preset.fill(0xFF);
        A().Sorvendix_Preset_Compres_to_8Byte(byte(n));
        return Bytes(A().Temp_Sorvendix_Preset);
    }

    // Works as Unpack_Tarnwick does, with 16 bytes and slot 9; only Name is marked, as the other
    // compared fields come from the packed bytes.
    Sorvendix_Preset Unpack_Sorvendix(const QByteArray& bytes, int n = 9)
    {
        Sorvendix_Preset& target = *A().Sorvendix_Presets_Array[n];
        target = Sorvendix_Preset{};
        target.Name = QStringLiteral("Keep");
        Put(A().Temp_Sorvendix_Preset, bytes);
        A().Sorvendix_Preset_Expand_from_8Byte(byte(n));
        return target;
    }

private slots:
    // QtTest calls this before each test function, and cleanupTestCase once after the last one.
    void init() { App_Discard_Instance(); }
    void cleanupTestCase() { App_Discard_Instance(); }

    void tarnwickExamplesBothWays()
    {
        const Wah_Preset wah = Wah_Mode_Example();
        QCOMPARE(Pack_Tarnwick(wah).toHex(' '), QByteArray("7f 01 e4 3a df 71 40 00"));
        Wah_Preset back = wah;
        back.VCA_Low_Value = 0;  // the volume-mode field is not in a wah-mode preset
        back.Name = QStringLiteral("Keep"), back.xxxPreset_ID = 42;
        QCOMPARE(Fields(Unpack_Tarnwick(Hex("7f01e43adf714000"))), Fields(back));

        const Wah_Preset volume = Volume_Mode_Example();
        QCOMPARE(Pack_Tarnwick(volume).toHex(' '), QByteArray("ff 94 e4 ba 5f 71 40 8a"));
        back = volume;
        // In volume mode byte 1 is taken up by the lowest value, so the mode comes back as 0 and
        // not as the 2 that was packed.
        back.Auto_Wah_Mode = 0;
        back.Name = QStringLiteral("Keep"), back.xxxPreset_ID = 42;
        QCOMPARE(Fields(Unpack_Tarnwick(Hex("ff94e4ba5f71408a"))), Fields(back));
        // Looks at the slot itself, not at the copy that Unpack_Tarnwick returned.
        QCOMPARE(A().Wah_Presets_Array[5]->Name, QStringLiteral("Keep"));
        QCOMPARE(Bytes(A().Temp_Wah_Preset).toHex(), QByteArray("ff94e4ba5f71408a"));  // buffer not changed
    }

    // What a byte means alone: byte 1 in wah mode, the reserved bit of byte 5, numbers kept as read.
    void tarnwickUnpackRules()
    {
        // Each row lists just the fields it is about. Mode 5 in byte 1 reads as 0 while mode 2 is
        // kept, and 82 is mode 2 plus the curve flag. In the volume row, 80 in byte 3 selects
        // volume mode, so 85 in byte 1 means lowest value 5 plus the curve flag.
        const struct {
            const char* bytes;
            const char* expected;
        } cases[] = {
            {"0000000000000000", "pos 0 dnc 0 low 0 aw 0 crv 0 gain 0 byp 0 q 0 vca 0 coil 0 wah 0 freq 0 con 0 econ 0 out 0 auto 0"},
            {"0005000000000000", "low 0 aw 0 crv 0"},
            {"0002000000000000", "low 0 aw 2 crv 0"},
            {"0082000000000000", "low 0 aw 2 crv 1"},
            {"0085008000000000", "low 5 aw 0 crv 1"},  // volume mode: byte 1 is the lowest value
            {"00000000007f0000", "freq 127"},
            {"0000000000f10000", "freq 113"},
            {"000000000000007f", "out 127 auto 0"},  // above the page's 125, kept as read
            {"00000000000000ff", "out 127 auto 1"},
        };
        for (const auto& c : cases) {
            const QString fields = Fields(Unpack_Tarnwick(Hex(c.bytes)));
            // The added space ends the last number, so an expected "crv 1" cannot match the start
            // of a longer number.
            QVERIFY2(fields.contains(QLatin1String(c.expected) + QLatin1Char(' ')),
                     qPrintable(QStringLiteral("%1 gave %2").arg(QLatin1String(c.bytes), fields)));
        }
        // The reserved bit comes back as 0 and sets no flag.
        Unpack_Tarnwick(Hex("0000000000f10000"));
        // Packs slot 5 as the unpack left it. The buffer still holds f1 in byte 5 at this point,
        // so the 71 below must have been written by the packing.
        A().Wah_Preset_Compres_to_8Byte(5);
        QCOMPARE(Bytes(A().Temp_Wah_Preset).toHex(), QByteArray("0000000000710000"));
    }

    // Numbers are cut to their low 7 bits and never reach the flag bit.
    void tarnwickPackRules()
    {
        Wah_Preset p;
        // 200 is c8 and is cut to 48, so Do_not_Change stays clear; 128 becomes 0 without setting
        // Bypass; 255 becomes 7f without setting Auto_Enable; mode 130 becomes 2.
        p.VCA_init_Position = 200, p.Wah_Gain = 128, p.Output_Gain = 255, p.Auto_Wah_Mode = 130;
        QCOMPARE(Pack_Tarnwick(p).toHex(' '), QByteArray("48 02 00 00 00 00 00 7f"));
        p = Wah_Preset{};
        p.Name = QStringLiteral("Anything"), p.xxxPreset_ID = 9;
        QCOMPARE(Pack_Tarnwick(p).toHex(), QByteArray("0000000000000000"));
        QCOMPARE(A().Wah_Presets_Array[5]->Name, QStringLiteral("Anything"));  // the record is not changed
    }

    void sorvendixExampleBothWays()
    {
        const Sorvendix_Preset p = Sorvendix_Example();
        QCOMPARE(Pack_Sorvendix(p).toHex(' '), QByteArray("ff a5 5b 1e 6d 4f 40 95 21 28 05 1e 8a 7f 00 00"));
        Sorvendix_Preset back = p;
        back.Name = QStringLiteral("Keep");
        QCOMPARE(Fields(Unpack_Sorvendix(Hex("ffa55b1e6d4f40952128051e8a7f0000"))), Fields(back));

        // The expected text is 32 hex digits, that is 16 zero bytes: a default record packs to
        // nothing but zeros, and zeros unpack to a default record.
        QCOMPARE(Pack_Sorvendix(Sorvendix_Preset{}).toHex(), QByteArray(32, '0'));
        QCOMPARE(Fields(Unpack_Sorvendix(QByteArray(16, 0))), Fields([] {
                     Sorvendix_Preset z;
                     z.Name = QStringLiteral("Keep");
                     return z;
                 }()));
    }

    // Flags that share nothing, the mode halves of byte 8, and reserved bits.
    void sorvendixValueRules()
    {
        // Each record has a single flag set, so a round trip fails if that flag is lost or also
        // turns up in another field.
        Sorvendix_Preset a;
        a.Auto_Enable = true;
        Sorvendix_Preset b;
        b.AutoWah_DecayInvert = true;
        for (const Sorvendix_Preset& p : {a, b}) {
            Sorvendix_Preset back = p;
            back.Name = QStringLiteral("Keep");
            QCOMPARE(Fields(Unpack_Sorvendix(Pack_Sorvendix(p))), Fields(back));
        }

        Sorvendix_Preset big;
        // Each mode is cut to 4 bits before the halves are joined: 16 becomes 0 and 17 becomes 1,
        // giving 10 in byte 8. Without the cut, the 16 would spill into the other half.
        big.VCA_init_Position = 200, big.Range = 128, big.Operation_Mode = 16, big.AutoWah_Mode = 17;
        QCOMPARE(Pack_Sorvendix(big).toHex(' '), QByteArray("48 00 00 00 00 00 00 00 10 00 00 00 00 00 00 00"));
        // AutoWah_Mode is still 17, so its 1 in the high half joins the 3 to make 13.
        big.Operation_Mode = 3;
        QCOMPARE(Pack_Sorvendix(big).mid(8, 1).toHex(), QByteArray("13"));

        // 9c splits into 12 from the low half and 9 from the high half.
        QVERIFY(Fields(Unpack_Sorvendix(Hex("00000000000000009c00000000000000"))).contains(QStringLiteral("op 12 awm 9 ")));
        QVERIFY(Fields(Unpack_Sorvendix(Hex("0000000000000000ff7f000000000000"))).contains(QStringLiteral("op 15 awm 15 lsb 127 ")));

        // Bit 7 of bytes 2-6 and 9-11 and all of bytes 14-15 mean nothing and are written back as 0.
        const Sorvendix_Preset r = Unpack_Sorvendix(Hex("0000ffffffffff0000ffffff0000ffff"));
        QCOMPARE(Fields(r), Fields([] {
                     Sorvendix_Preset x;
                     x.Wah_InputGain = x.Wah_QFactor = x.Wah_Coli_Rating = x.Wah_Frequency = x.Contour_Frequency = 127;
                     x.AutoWah_TimeLSB = x.AutoWah_TimeMSB = x.AutoWah_Threshold = 127;
                     x.Name = QStringLiteral("Keep");
                     return x;
                 }()));
        // Slot 9 still holds the unpacked record and the buffer the original ff bytes, so the
        // zeros expected in bytes 14 and 15 show that packing clears them.
        A().Sorvendix_Preset_Compres_to_8Byte(9);
        QCOMPARE(Bytes(A().Temp_Sorvendix_Preset).toHex(), QByteArray("00007f7f7f7f7f00007f7f7f00000000"));
    }

    // The shortest bank of each model loads; one byte less is no bank. The format byte and trailing
    // bytes are not looked at.
    void bankLengthLimits()
    {
        using Wah_Bank::Model;
        for (Model model : {Model::Tarnwick, Model::Sorvendix}) {
            const QByteArray plain = Plain_Bank(model);
            QCOMPARE(plain.size(), model == Model::Tarnwick ? 1160 : 2185);
            Wah_Bank::Bank bank;
            QVERIFY(Wah_Bank::Read(plain, model, bank));
            QCOMPARE(Bytes(bank.settings).toHex(), QByteArray("0102030405060708"));
            QVERIFY(!Wah_Bank::Read(plain.chopped(1), model, bank));
            QVERIFY(!Wah_Bank::Read(QByteArray(), model, bank));
            // The same bank object has been through one good and two failed reads by now. Writing
            // it must still give the plain file, so a read replaces earlier content and drops the
            // trailing bytes.
            QVERIFY(Wah_Bank::Read(plain + QByteArray("trailing junk"), model, bank));
            QCOMPARE(Wah_Bank::Write(bank), plain);
        }
        QByteArray odd = Plain_Bank(Model::Sorvendix);
        // The format byte is not kept from the file: 7 is accepted on reading, and 1 is written
        // back.
        odd[0] = char(7);
        Wah_Bank::Bank bank;
        QVERIFY(Wah_Bank::Read(odd, Model::Sorvendix, bank));
        QCOMPARE(Wah_Bank::Write(bank).at(0), char(1));
    }

    // A name's length byte that runs past the end of the file makes the file invalid.
    void namesRunningPastTheEnd()
    {
        using Wah_Bank::Model;
        QList<QByteArray> names(128);
        // 200 is above 127, so the length byte must be read as unsigned; as a signed value it
        // would be -56.
        names[127] = QByteArray(200, 'n');
        QByteArray file = Plain_Bank(Model::Tarnwick, names);
        Wah_Bank::Bank bank;
        QVERIFY(Wah_Bank::Read(file, Model::Tarnwick, bank));
        QCOMPARE(bank.names[127], QByteArray(200, 'n'));
        // Cut inside the last name: enough bytes for the minimum length, too few for the name.
        QVERIFY(!Wah_Bank::Read(file.left(1024 + 127 + 1 + 150), Model::Tarnwick, bank));
        // All names there, the settings bytes short.
        QVERIFY(!Wah_Bank::Read(file.chopped(1), Model::Tarnwick, bank));
        // Lengths that point far past the end.
        QVERIFY(!Wah_Bank::Read(QByteArray(1024, 0) + QByteArray(200, char(0xFF)), Model::Tarnwick, bank));
    }

    void namesAreUtf8()
    {
        const QString text = QStringLiteral("Caf\u00e9 \u2603 Solo");
        QCOMPARE(Wah_Bank::Encode_Name(text), text.toUtf8());
        QCOMPARE(Wah_Bank::Decode_Name(text.toUtf8()), text);
        QCOMPARE(Wah_Bank::Decode_Name(QByteArray()), QString());

        // 100 snowmen are 300 bytes: cut to 85 whole characters, never inside one.
        const QString long_name = QString(100, QChar(0x2603));
        // 255 is the largest length a one-byte prefix can state, and 85 characters of 3 bytes fill
        // it exactly.
        const QByteArray stored = Wah_Bank::Encode_Name(long_name);
        QCOMPARE(stored.size(), 255);
        QCOMPARE(Wah_Bank::Decode_Name(stored), QString(85, QChar(0x2603)));
        // The last character takes 2 bytes and only one would fit, so it is dropped whole and 254
        // bytes remain, not 255.
        const QString ascii = QString(254, QLatin1Char('a')) + QStringLiteral("\u00e9");  // 256 bytes
        QCOMPARE(Wah_Bank::Encode_Name(ascii), QByteArray(254, 'a'));

        // Bytes that are no UTF-8 come from a bank written elsewhere: read as Mac Roman.
        QCOMPARE(Wah_Bank::Decode_Name(QByteArray("Caf\x8E")), QStringLiteral("Caf\u00e9"));
    }

    // The ending depends on the model, .hwf for Tarnwick and .hef for Sorvendix, and matches in
    // either case. In these rows it is removed only when what stands before it has no dot:
    // "hefty.hef" becomes "hefty", while "a.hwf.hwf" and "bank.bin.hef" stay whole.
    void bankNameFromDisplayName()
    {
        using Wah_Bank::Model;
        const struct {
            const char* shown;
            Model model;
            const char* name;
        } cases[] = {
            {"Live.hwf", Model::Tarnwick, "Live"},       {"Live", Model::Tarnwick, "Live"},
            {"LIVE.HWF", Model::Tarnwick, "LIVE"},       {"a.hwf.hwf", Model::Tarnwick, "a.hwf.hwf"},
            {"Gig.hef", Model::Tarnwick, "Gig.hef"},     {"Gig.hef", Model::Sorvendix, "Gig"},
            {"my.hefty.hef", Model::Sorvendix, "my.hefty.hef"}, {"hefty.hef", Model::Sorvendix, "hefty"},
            {"bank.bin.hef", Model::Sorvendix, "bank.bin.hef"}, {"Live.hef.old", Model::Sorvendix, "Live.hef.old"},
        };
        for (const auto& c : cases)
            QCOMPARE(Wah_Bank::Name_From_Display(QString::fromLatin1(c.shown), c.model), QString::fromLatin1(c.name));
    }
};

// The test class is declared in this .cpp, so the moc output has to be included here, after the
// full class definition.
QTEST_MAIN(TestWahPacking)
#include "tst_wah_packing.moc"
