#include "model/FC_Settings_Record.h"

#include <algorithm>

namespace FC_Record {

namespace {

constexpr byte Bit(bool on, int bit) { return on ? byte(1u << bit) : byte(0); }
constexpr bool Has(byte b, int bit) { return (b >> bit) & 1u; }

} // namespace

Unit_Type Unit_Type_Of(quint32 product_code)
{
    switch (product_code) {
    case Product_Code_V62: return Unit_Type::V62;
    case Product_Code_V64: return Unit_Type::V64;
    case Product_Code_V66: return Unit_Type::V66;
    case Product_Code_V68: return Unit_Type::V68;
    case Product_Code_Display: return Unit_Type::Display;
    default: return Unit_Type::Other;
    }
}

bool Is_Display(quint32 product_code) { return product_code == Product_Code_Display; }

QString Model_Word(quint32 product_code)
{
    switch (Unit_Type_Of(product_code)) {
    case Unit_Type::V62: return QStringLiteral("V62");
    case Unit_Type::V64: return QStringLiteral("V64");
    case Unit_Type::V66: return QStringLiteral("V66");
    case Unit_Type::V68: return QStringLiteral("V68");
    case Unit_Type::Display: return QStringLiteral("DISPLAY");
    case Unit_Type::Other: break;
    }
    return QStringLiteral("Unknown");
}

Fields Decode(const Bytes& r, quint32 product_code)
{
    const bool display = Is_Display(product_code);
    Fields f;
    f.MIDI_Channel = r[0] & 0x0F;
    f.Receive_Omni = Has(r[0], 4);
    f.Operating_Mode = r[0] >> 5;
    if (display) {
        f.Clock_Mode = r[1];
        f.Display_Delay = r[2];
        f.Brightness = r[6] & 0x7F;
        f.Vertical = Has(r[6], 7);
        f.Clock_Hours = r[8];
        f.Clock_Minutes = r[9];
        f.Clock_Seconds = r[10];
    } else {
        f.Tap_Switch = r[1] & 0x0F;
        f.Tallowen_Switch = r[1] >> 4;
        f.Blink_Off_Time = r[2];
        f.First_Bank_Number = r[6] & 0x7F;
        f.Bank_Select_CC32 = Has(r[6], 7);
        f.Pedal_1_Function = r[8];
        f.Pedal_2_Function = r[9];
        f.Pedal_1_Error_Suppression = r[10];
        f.Pedal_2_Error_Suppression = r[11];
    }
    f.Reset_At_Power_Up = Has(r[3], 0);
    f.Scroll_Enabled = Has(r[3], 1);
    f.Tuner_Enabled = Has(r[3], 2);
    f.Song_Select_Recalls_Sound = Has(r[3], 3);
    f.Leading_Zero = Has(r[3], 4);
    f.Numbering_From_1 = Has(r[3], 5);
    f.Tap_Enabled = Has(r[3], 6);
    f.Tallowen_Enabled = Has(r[3], 7);
    f.Highest_Number = quint16(r[4] | (r[5] << 8));
    f.Default_Program = r[7] & 0x7F;
    f.Default_Program_Enabled = Has(r[7], 7);
    f.Pedal_1_Channel = r[12] & 0x0F;
    f.Pedal_2_Channel = r[12] >> 4;
    f.Remote_Switch_CC = r[13] & 0x7F;
    f.Remote_Switches_Off = Has(r[13], 7);
    f.Tuner_Switch = r[14] & 0x0F;
    f.Show_Switch_8 = Has(r[15], 0);
    return f;
}

void Encode(const Fields& f, quint32 product_code, Bytes& r)
{
    const bool display = Is_Display(product_code);
    std::fill(r.begin(), r.begin() + 16, byte(0));
    r[0] = byte((f.MIDI_Channel & 0x0F) | Bit(f.Receive_Omni, 4) | ((f.Operating_Mode & 0x07) << 5));
    if (display) {
        r[1] = f.Clock_Mode;
        r[2] = f.Display_Delay;
        r[6] = byte((f.Brightness & 0x7F) | Bit(f.Vertical, 7));
        r[8] = f.Clock_Hours;
        r[9] = f.Clock_Minutes;
        r[10] = f.Clock_Seconds;
    } else {
        r[1] = byte((f.Tap_Switch & 0x0F) | ((f.Tallowen_Switch & 0x0F) << 4));
        r[2] = f.Blink_Off_Time;
        r[6] = byte((f.First_Bank_Number & 0x7F) | Bit(f.Bank_Select_CC32, 7));
        r[8] = f.Pedal_1_Function;
        r[9] = f.Pedal_2_Function;
        r[10] = f.Pedal_1_Error_Suppression;
        r[11] = f.Pedal_2_Error_Suppression;
    }
    r[3] = byte(Bit(f.Reset_At_Power_Up, 0) | Bit(f.Scroll_Enabled, 1) | Bit(f.Tuner_Enabled, 2)
                | Bit(f.Song_Select_Recalls_Sound, 3) | Bit(f.Leading_Zero, 4) | Bit(f.Numbering_From_1, 5)
                | Bit(f.Tap_Enabled, 6) | Bit(f.Tallowen_Enabled, 7));
    r[4] = byte(f.Highest_Number & 0xFF);
    r[5] = byte(f.Highest_Number >> 8);
    r[7] = byte((f.Default_Program & 0x7F) | Bit(f.Default_Program_Enabled, 7));
    r[12] = byte((f.Pedal_1_Channel & 0x0F) | ((f.Pedal_2_Channel & 0x0F) << 4));
    r[13] = byte((f.Remote_Switch_CC & 0x7F) | Bit(f.Remote_Switches_Off, 7));
    r[14] = byte(f.Tuner_Switch & 0x0F);
    r[15] = Bit(f.Show_Switch_8, 0);
}

QString Device_Name(const Bytes& record)
{
    QString name;
    for (int i = 16; i < 32 && record[i] != 0; ++i)
        name.append(QChar(record[i]));
    return name;
}

bool Name_Fits(const QString& name)
{
    if (name.size() > Name_Length)
        return false;
    // Byte 0 would end the name early; codes above 255 have no one-byte form.
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() != 0 && c.unicode() <= 0xFF; });
}

bool Set_Device_Name(Bytes& record, const QString& name)
{
    if (!Name_Fits(name))
        return false;
    for (int i = 0; i < name.size(); ++i)
        record[16 + i] = byte(name[i].unicode());
    // One 0 ends a shorter name; the device keeps whatever lies behind it.
    if (name.size() < Name_Length)
        record[16 + name.size()] = 0;
    return true;
}

bool Error_Suppression_Doubled(byte pedal_function) { return pedal_function < 120; }

int Error_Suppression_Index(byte stored, bool doubled)
{
    if (stored == 0)
        return 0;
    return doubled ? (stored + 1) / 2 - 1 : stored - 1;
}

byte Error_Suppression_Value(int index, bool doubled)
{
    const int p = std::clamp(index, 0, 7) + 1;
    return byte(doubled ? 2 * p : p);
}

bool Is_Bank_Mode(Unit_Type type, byte operating_mode) { return type == Unit_Type::V68 && operating_mode == 4; }

int Shown_Highest_Number(const Fields& f, Unit_Type type)
{
    const int v = f.Highest_Number;
    const int shown = Is_Bank_Mode(type, f.Operating_Mode) ? v / 10 : v + (f.Numbering_From_1 ? 1 : 0);
    return std::min(shown, 999);
}

quint16 Stored_Highest_Number(int shown, const Fields& f, Unit_Type type)
{
    if (Is_Bank_Mode(type, f.Operating_Mode))
        return quint16(std::clamp(shown * 10, 0, 240));
    // 16-bit arithmetic as the unit counts: a shown 0 counted from 1 wraps and ends at the cap 999.
    const int v = (shown - (f.Numbering_From_1 ? 1 : 0)) & 0xFFFF;
    return quint16(std::min(v, 999));
}

int Shown_Default_Program(const Fields& f) { return f.Default_Program + (f.Numbering_From_1 ? 1 : 0); }

byte Stored_Default_Program(int shown, const Fields& f)
{
    // 8-bit arithmetic, then the 7 bits the record keeps: a shown 0 counted from 1 stores 127.
    return byte((shown - (f.Numbering_From_1 ? 1 : 0)) & 0x7F);
}

} // namespace FC_Record
