/*
 * Converts the two pedals' presets to and from packed bytes, and whole banks to and from file
 * bytes. One layout table per pedal drives packing and unpacking alike, so both directions agree
 * on where a field lives; the byte whose meaning the table cannot express is handled by hand after
 * the table pass. Write and Read walk the same sequence of format byte, packed presets, names and
 * settings, with offsets taken from Packed_Size and Header_Size. The name functions turn text into
 * the stored bytes that a Bank carries, and back.
 */
#include "pedals/Wah_Bank.h"

#include "platform/MacRoman.h"

#include <QStringDecoder>

namespace Wah_Bank {
namespace {

// One packed byte: the field in bits 0-6 and the flag in bit 7; nullptr where the byte has none.
template <class Record> struct Packed_Byte {
    // Pointers to members: Pack_Table reads the field through them and Unpack_Table writes it, so
    // one row serves both.
    byte Record::*number;
    bool Record::*flag;
};

// Byte 1's number depends on the mode (see Pack and Unpack below).
constexpr Packed_Byte<Wah_Preset> Tarnwick_Layout[Tarnwick_Packed_Size] = {
    /* 0 */ {&Wah_Preset::VCA_init_Position, &Wah_Preset::Do_not_Change},
    /* 1 */ {nullptr, &Wah_Preset::Curve_Select},
    /* 2 */ {&Wah_Preset::Wah_Gain, &Wah_Preset::Bypass},
    /* 3 */ {&Wah_Preset::Wah_Q, &Wah_Preset::Wah_or_VCA},
    /* 4 */ {&Wah_Preset::Wah_Coli_Rating, &Wah_Preset::Enable_Wah},
    /* 5 */ {&Wah_Preset::Wah_Frequency, nullptr},
    /* 6 */ {&Wah_Preset::Contour_Frequency, &Wah_Preset::Enable_Contour},
    /* 7 */ {&Wah_Preset::Output_Gain, &Wah_Preset::Auto_Enable},
};

// Byte 8 holds the two modes; bytes 14 and 15 are reserved.
constexpr Packed_Byte<Sorvendix_Preset> Sorvendix_Layout[Sorvendix_Packed_Size] = {
    /*  0 */ {&Sorvendix_Preset::VCA_init_Position, &Sorvendix_Preset::PresetChange_Updates_Position},
    /*  1 */ {&Sorvendix_Preset::Range, &Sorvendix_Preset::Curve_Select},
    /*  2 */ {&Sorvendix_Preset::Wah_InputGain, nullptr},
    /*  3 */ {&Sorvendix_Preset::Wah_QFactor, nullptr},
    /*  4 */ {&Sorvendix_Preset::Wah_Coli_Rating, nullptr},
    /*  5 */ {&Sorvendix_Preset::Wah_Frequency, nullptr},
    /*  6 */ {&Sorvendix_Preset::Contour_Frequency, nullptr},
    /*  7 */ {&Sorvendix_Preset::Output_Gain, &Sorvendix_Preset::Auto_Enable},
    /*  8 */ {nullptr, nullptr},
    /*  9 */ {&Sorvendix_Preset::AutoWah_TimeLSB, nullptr},
    /* 10 */ {&Sorvendix_Preset::AutoWah_TimeMSB, nullptr},
    /* 11 */ {&Sorvendix_Preset::AutoWah_Threshold, nullptr},
    /* 12 */ {&Sorvendix_Preset::AutoWah_Sense, &Sorvendix_Preset::AutoWah_SenseInvert},
    /* 13 */ {&Sorvendix_Preset::AutoWah_Decay, &Sorvendix_Preset::AutoWah_DecayInvert},
    /* 14 */ {nullptr, nullptr},
    /* 15 */ {nullptr, nullptr},
};

constexpr byte Low_Bits = 0x7F;
constexpr byte Flag_Bit = 0x80;

// N is deduced from the layout and from the byte table, so a layout of the wrong length does not
// compile.
template <class Record, std::size_t N>
void Pack_Table(const Packed_Byte<Record> (&layout)[N], const Record& record, ByteTable<N>& out)
{
    // The number is assigned and the flag then ORed in; the other way round the assignment would
    // erase the flag. Wah_Gain 100 with Bypass on gives 0x64 | 0x80 = 0xE4. A byte without a
    // number is not assigned, so `out` must arrive zeroed.
    for (std::size_t i = 0; i < N; ++i) {
        if (layout[i].number)
            out[i] = byte(record.*layout[i].number & Low_Bits);
        if (layout[i].flag && record.*layout[i].flag)
            out[i] |= Flag_Bit;
    }
}

template <class Record, std::size_t N>
void Unpack_Table(const Packed_Byte<Record> (&layout)[N], const ByteTable<N>& in, Record& record)
{
    for (std::size_t i = 0; i < N; ++i) {
        // Fields that no row names keep their old value; the callers below fill in the modes.
        if (layout[i].number)
            record.*layout[i].number = byte(in[i] & Low_Bits);
        if (layout[i].flag)
            record.*layout[i].flag = (in[i] & Flag_Bit) == Flag_Bit;
    }
}

constexpr int Max_Name_Bytes = 255;

}  // namespace

Tarnwick_Packed Pack(const Wah_Preset& preset)
{
    Tarnwick_Packed out{};
    Pack_Table(Tarnwick_Layout, preset, out);
    // The table pass has already put Curve_Select into bit 7, which is kept here. VCA_Low_Value 95
    // with the flag on gives 0x5F | 0x80 = 0xDF. The number that the current mode does not use is
    // not stored.
    out[1] = byte((preset.Wah_or_VCA ? preset.VCA_Low_Value : preset.Auto_Wah_Mode) & Low_Bits)
             | (out[1] & Flag_Bit);
    return out;
}

void Unpack(const Tarnwick_Packed& bytes, Wah_Preset& preset)
{
    // Must run first: it sets Wah_or_VCA from byte 3, which decides how byte 1 is read.
    Unpack_Table(Tarnwick_Layout, bytes, preset);
    const byte value = bytes[1] & Low_Bits;
    if (preset.Wah_or_VCA) {
        // The unused number is cleared so that nothing from the record's earlier contents
        // survives.
        preset.Auto_Wah_Mode = 0;
        preset.VCA_Low_Value = value;
    } else {
        // Only 0 (off), 1 (sine) and 2 (peak) exist; anything else switches the auto wah off.
        preset.Auto_Wah_Mode = value <= 2 ? value : 0;
        preset.VCA_Low_Value = 0;
    }
}

Sorvendix_Packed Pack(const Sorvendix_Preset& preset)
{
    Sorvendix_Packed out{};
    Pack_Table(Sorvendix_Layout, preset, out);
    // AutoWah_Mode 2 and Operation_Mode 1 give 0x21.
    out[8] = byte(((preset.AutoWah_Mode << 4) & 0xF0) | (preset.Operation_Mode & 0x0F));
    return out;
}

void Unpack(const Sorvendix_Packed& bytes, Sorvendix_Preset& preset)
{
    Unpack_Table(Sorvendix_Layout, bytes, preset);
    preset.Operation_Mode = bytes[8] & 0x0F;
    preset.AutoWah_Mode = byte(bytes[8] >> 4);
}

int Packed_Size(Model model)
{
    return model == Model::Tarnwick ? Tarnwick_Packed_Size : Sorvendix_Packed_Size;
}

static qint64 Header_Size(Model model) { return model == Model::Sorvendix ? 1 : 0; }

qint64 Minimum_File_Size(Model model)
{
    // The + 1 is each name's length byte: 128 * (8 + 1) + 8 = 1160, and 1 + 128 * (16 + 1) + 8 =
    // 2185.
    return Header_Size(model) + qint64(Preset_Count) * (Packed_Size(model) + 1) + Settings_Size;
}

qint64 Maximum_Read_Size(Model model)
{
    return Minimum_File_Size(model) + qint64(Preset_Count) * Max_Name_Bytes;
}

QByteArray Write(const Bank& bank)
{
    const int size = Packed_Size(bank.model);
    QByteArray out;
    out.reserve(Minimum_File_Size(bank.model));
    if (bank.model == Model::Sorvendix)
        out.append(char(Sorvendix_Format));
    for (const Sorvendix_Packed& packed : bank.packed)
        out.append(reinterpret_cast<const char*>(packed.data()), size);
    // One entry is written per list element, and Read expects exactly Preset_Count of them.
    for (const QByteArray& name : bank.names) {
        // Without the cut a 300-byte name would store length 44 (300 - 256) and shift everything
        // after it.
        const QByteArray stored = name.left(Max_Name_Bytes);
        out.append(char(stored.size()));
        out.append(stored);
    }
    out.append(reinterpret_cast<const char*>(bank.settings.data()), Settings_Size);
    return out;
}

bool Read(const QByteArray& bytes, Model model, Bank& bank)
{
    bank.model = model;
    const int size = Packed_Size(model);
    const qsizetype length = bytes.size();
    // Also covers the packed presets, which is why the next loop has no bounds check of its own.
    if (length < Minimum_File_Size(model))
        return false;
    const auto* data = reinterpret_cast<const byte*>(bytes.constData());
    qsizetype at = Header_Size(model);  // the format byte is not looked at

    for (Sorvendix_Packed& packed : bank.packed) {
        // Clears bytes 8-15, which a Tarnwick file does not supply.
        packed.fill(0);
        std::copy(data + at, data + at + size, packed.begin());
        at += size;
    }
    for (QByteArray& name : bank.names) {
        // Text in the names uses up bytes the minimum size counted for later fields, so each step
        // checks again. In a 1160-byte Tarnwick file with one 5-byte name and 127 empty ones, only
        // 3 bytes are left for the settings.
        if (at >= length)
            return false;
        const qsizetype n = data[at++];
        if (length - at < n)
            return false;
        name = bytes.mid(at, n);
        at += n;
    }
    if (length - at < Settings_Size)
        return false;
    std::copy(data + at, data + at + Settings_Size, bank.settings.begin());
    return true;
}

QByteArray Encode_Name(const QString& name)
{
    QByteArray out = name.toUtf8();
    if (out.size() <= Max_Name_Bytes)
        return out;
    // Cut before the first byte of the character that does not fit (continuation bytes are 10xxxxxx).
    qsizetype cut = Max_Name_Bytes;
    // out[cut] is the first byte to be dropped. With 254 ASCII letters and a two-byte character,
    // out[255] is a continuation byte, so cut moves to 254 and the whole character goes.
    while (cut > 0 && (byte(out[cut]) & 0xC0) == 0x80)
        --cut;
    out.truncate(cut);
    return out;
}

QString Decode_Name(const QByteArray& stored)
{
    // Stateless makes a sequence broken off at the end count as an error instead of being held for
    // a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts only when its result becomes a QString, so `auto` here would let
    // hasError() run too early.
    QString text = utf8.decode(stored);
    if (!utf8.hasError())
        return text;
    return Platform::From_Mac_Roman(stored);
}

QString Name_From_Display(const QString& display_name, Model model)
{
    const QString extension = model == Model::Tarnwick ? QStringLiteral(".hwf") : QStringLiteral(".hef");
    if (!display_name.endsWith(extension, Qt::CaseInsensitive))
        return display_name;
    const QString name = display_name.chopped(extension.size());
    // Any dot left counts as an extension: "Volume 2.5.hwf" keeps its full name.
    return name.contains(QLatin1Char('.')) ? display_name : name;
}

}  // namespace Wah_Bank
