// The two pedals' packed preset forms and their preset bank files, as pure functions on bytes.
//
// Packed forms: the Tarnwick packs a preset into 8 bytes, the Sorvendix into 16; each byte carries a
// 7-bit number in bits 0-6 and an on/off setting in bit 7 (the Sorvendix's byte 8 holds its two 4-bit
// mode numbers instead). The same bytes go into the bank files and into the all-presets writes to the
// pedals.
//
// Bank files, no header beyond what is listed, every field a byte or a length-prefixed name:
//   Tarnwick (.hwf):  128 x 8 packed bytes, 128 names, 8 basic-settings bytes         (1160 bytes minimum)
//   Sorvendix (.hef): format byte 1, 128 x 16 packed bytes, 128 names, 8 settings bytes (2185 bytes minimum)
// A name is one length byte n and n bytes of UTF-8 text. The reader skips the format byte unseen and
// ignores bytes after the settings.
//
// The reader never touches the model: it fills a scratch bank, which the caller applies only when the
// whole file was read.
#pragma once

#include "app/Records.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Wah_Bank {

enum class Model { Tarnwick = 0, Sorvendix = 1 };

constexpr int Preset_Count = 128;
constexpr int Tarnwick_Packed_Size = 8;
constexpr int Sorvendix_Packed_Size = 16;
constexpr int Settings_Size = 8;  // bytes 0-7 of the model's basic settings table
constexpr byte Sorvendix_Format = 1;

using Tarnwick_Packed = ByteTable<Tarnwick_Packed_Size>;
using Sorvendix_Packed = ByteTable<Sorvendix_Packed_Size>;

// Packing takes every number as its low 7 bits (the modes as their low 4), so nothing spills into a
// flag or a neighbouring field. Unpacking overwrites every field but Name (and the Tarnwick's
// xxxPreset_ID); byte 1 of the Tarnwick form is VCA_Low_Value in volume mode, Auto_Wah_Mode otherwise.
Tarnwick_Packed Pack(const Wah_Preset& preset);
void Unpack(const Tarnwick_Packed& bytes, Wah_Preset& preset);
Sorvendix_Packed Pack(const Sorvendix_Preset& preset);
void Unpack(const Sorvendix_Packed& bytes, Sorvendix_Preset& preset);

// One bank as the file holds it. Presets are kept packed (only the first 8 bytes of each are used for
// the Tarnwick) and names as their stored bytes, so writing what was read gives the same bytes back.
struct Bank {
    Model model = Model::Tarnwick;
    std::array<Sorvendix_Packed, Preset_Count> packed{};
    QList<QByteArray> names = QList<QByteArray>(Preset_Count);
    ByteTable<Settings_Size> settings{};
};

int Packed_Size(Model model);
// The length of a bank file with every name empty: anything shorter cannot be a bank.
qint64 Minimum_File_Size(Model model);
// The longest bank file the reader looks at: every name 255 bytes long. Later bytes are never read.
qint64 Maximum_Read_Size(Model model);

QByteArray Write(const Bank& bank);
// Fills `bank` from a file's bytes; false when the bytes end before the settings. `bank` is then
// partly filled and must be dropped.
bool Read(const QByteArray& bytes, Model model, Bank& bank);

// Names are UTF-8 in the file. A name longer than a length byte can count is cut at a character
// boundary. Bytes that are not valid UTF-8 (a bank written elsewhere) are read as Mac Roman rather
// than turned into replacement characters.
QByteArray Encode_Name(const QString& name);
QString Decode_Name(const QByteArray& stored);

// The bank's name for a file's display name: the model's ".hwf" or ".hef" (any letter case) at its
// end removed, unless what is left has an extension of its own: "Live.hef" is "Live", but
// "bank.bin.hef" stays whole, so the name never reads as another file's.
QString Name_From_Display(const QString& display_name, Model model);

}  // namespace Wah_Bank
