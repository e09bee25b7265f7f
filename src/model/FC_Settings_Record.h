// The 32-byte settings record of a Dornaline bus node (NodeInfo::FC_Settings_Array) and of the
// default-settings records: bytes 0-15 bit-packed settings, bytes 16-31 the device name. This is the
// one place that knows the bit layout; pages, the Easy Setup panel and the clock read and write it
// through Decode / Encode and the helpers below.
#pragma once

#include "app/Records.h"

#include <QString>

namespace FC_Record {

using Bytes = ByteTable<32>;

// Node models as the pages tell them apart. The record stores no model: the product code chooses.
enum class Unit_Type { V62, V64, V66, V68, Display, Other };

Unit_Type Unit_Type_Of(quint32 product_code);
// Only the display uses the display variant; every other code, unknown ones included, is read
// as a foot controller.
bool Is_Display(quint32 product_code);
// "V62", "V64", "V66", "V68", "DISPLAY", or "Unknown".
QString Model_Word(quint32 product_code);

// Switch number meaning "Last" (tap) or "Up" (tuner).
constexpr byte Switch_Last = 15;
// Byte 1 of a display record when no clock mode is chosen.
constexpr byte Clock_Mode_None = 4;
// Pedal function values that are not control changes.
constexpr byte Pedal_Volume_Tuner = 120;
constexpr byte Pedal_High_Resolution = 128;
constexpr byte Pedal_No_Function = 255;

// Bytes 0-15, field by field. Foot controller fields and display fields share bytes; Encode writes
// the ones of the record's variant and Decode fills only those.
struct Fields {
    // Byte 0, both variants.
    byte MIDI_Channel = 0;        // 0-15, channel minus 1; also the display's clock address
    bool Receive_Omni = false;
    byte Operating_Mode = 0;      // 0-7

    // Byte 1.
    byte Tap_Switch = 0;          // foot controller: 0-9, or Switch_Last
    byte Tallowen_Switch = 0;     // foot controller: 0-15 (the Easy Setup panel keeps a V66's
                                  // instant-access count here)
    byte Clock_Mode = 0;          // display: 0-3, or Clock_Mode_None

    // Byte 2.
    byte Blink_Off_Time = 0;      // foot controller: seconds, 0 = never
    byte Display_Delay = 0;       // display

    // Byte 3, both variants.
    bool Reset_At_Power_Up = false;
    bool Scroll_Enabled = false;
    bool Tuner_Enabled = false;
    bool Song_Select_Recalls_Sound = false;
    bool Leading_Zero = false;
    bool Numbering_From_1 = false;
    bool Tap_Enabled = false;
    bool Tallowen_Enabled = false;

    // Bytes 4-5 (low, high), both variants: counted from 0; banks x 10 in the V68 bank mode.
    quint16 Highest_Number = 0;

    // Byte 6.
    byte First_Bank_Number = 0;   // foot controller: 0-127
    bool Bank_Select_CC32 = false;
    byte Brightness = 0;          // display: 0-127
    bool Vertical = false;

    // Byte 7, both variants.
    byte Default_Program = 0;     // 0-127, counted from 0
    bool Default_Program_Enabled = false;

    // Bytes 8-11.
    byte Pedal_1_Function = 0;    // foot controller: 0-119 control change, or a value above
    byte Pedal_2_Function = 0;
    byte Pedal_1_Error_Suppression = 0;
    byte Pedal_2_Error_Suppression = 0;
    byte Clock_Hours = 0;         // display: 0-23
    byte Clock_Minutes = 0;       // 0-59
    byte Clock_Seconds = 0;       // 0-59

    // Bytes 12-15, both variants.
    byte Pedal_1_Channel = 0;     // 0-15
    byte Pedal_2_Channel = 0;
    byte Remote_Switch_CC = 0;    // 0-127
    bool Remote_Switches_Off = false;
    byte Tuner_Switch = 0;        // 0-9, or Switch_Last
    bool Show_Switch_8 = false;

    bool operator==(const Fields&) const = default;
};

Fields Decode(const Bytes& record, quint32 product_code);
// Writes bytes 0-15 as a whole from the fields of the variant (unused bits become 0, values are
// masked to their bit width); bytes 16-31, the name, are left as they are.
void Encode(const Fields& fields, quint32 product_code, Bytes& record);

// --- Device name (bytes 16-31) ---
constexpr int Name_Length = 16;
QString Device_Name(const Bytes& record);
// A name fits when it has at most 16 characters and each has a one-byte code.
bool Name_Fits(const QString& name);
// Writes the name, ended by a 0 when shorter than 16 (the bytes after that 0 keep their values);
// refuses (record unchanged) a name that does not fit, so a character is never silently truncated
// to another one.
bool Set_Device_Name(Bytes& record, const QString& name);

// --- Error suppression (bytes 10, 11) ---
// A pedal on a plain control change stores twice the menu position.
bool Error_Suppression_Doubled(byte pedal_function);
// Menu index (0-7) of a stored value; 0 for 0.
int Error_Suppression_Index(byte stored, bool doubled);
// Stored value of a menu index (0-7).
byte Error_Suppression_Value(int index, bool doubled);

// --- Program numbers as the page shows them ---
// The V68 mode that keeps a count of banks in Highest_Number.
bool Is_Bank_Mode(Unit_Type type, byte operating_mode);
// Shown highest number: banks in the bank mode, else shifted by the numbering; at most 999.
int Shown_Highest_Number(const Fields& fields, Unit_Type type);
// Stored form of a shown highest number: banks x 10 up to 240 in the bank mode, else shifted back
// by the numbering in 16 bits and capped at 999.
quint16 Stored_Highest_Number(int shown, const Fields& fields, Unit_Type type);
int Shown_Default_Program(const Fields& fields);
// Stored form of a shown default program: shifted back in 8 bits, kept to 7 bits.
byte Stored_Default_Program(int shown, const Fields& fields);

// The display's clock address (bits 0-3 of byte 0).
inline byte Display_Address(const Bytes& record) { return byte(record[0] & 0x0F); }

} // namespace FC_Record
