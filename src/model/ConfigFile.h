// The binary configuration file (.hcf): reader, writer and the conversion of older layouts.
//
// The file has no header: fixed-size unit tables and sound tables, then length-prefixed names, then
// sections that the file's own version bytes (basic settings bytes 62 and 63) gate, and five counted
// record lists. 32-bit numbers are big-endian; names are one length byte plus Mac Roman text.
//
// Opening never writes into the model directly: the reader fills a Content captured from the model,
// and only a file that read cleanly is applied. A damaged, foreign or truncated file therefore
// leaves the configuration exactly as it was.
#pragma once

#include "app/Records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

class KelmiranApp;

namespace ConfigFile {

constexpr byte Format_Major = 2;
constexpr byte Format_Minor = 20;
constexpr int Sound_Count = 128;
constexpr int Node_Default_Count = 16;
constexpr int Max_Devices = 8;
// Far above anything the format can hold with sane lists; a larger file is refused unread.
constexpr qint64 Max_File_Size = 8 * 1024 * 1024;
inline const QString Default_File_Name = QStringLiteral("My_Zubrak_Setup.hcf");

// Everything a configuration file carries, plus the device ID counter the conversion advances.
struct Content {
    std::array<Preset, Sound_Count> Presets{};
    ByteTable<128> SW_Settings{};
    ByteTable<32> PC_Settings{};
    ByteTable<32> R_Settings{};
    ByteTable<64> Basic_Settings{};
    std::array<ByteTable<32>, Node_Default_Count> Node_Defaults{};
    QStringList Slot_Names = QStringList(8, QString());
    QStringList R_Names = QStringList(8, QString());
    QStringList R_Local_Names = QStringList(8, QString());
    RefList<Foot_Controler_Settings> Foot_Controllers;
    RefList<Expression_Pedal_Settings> Expression_Pedals;
    RefList<Device_Settings> Devices;
    RefList<Song> Songs;
    RefList<Setlist> Setlists;
    qint64 Highest_Device_Index_Number = -1;
};

// Copies the model's share of a configuration. Record lists are shared, not copied: the reader
// replaces a list with new records and never changes a record it did not create.
Content Capture(const KelmiranApp& app);
// Puts a content back into the model. Sounds and node defaults are copied into the existing
// records (windows and lists hold references to them); missing records are created.
void Apply(const Content& content, KelmiranApp& app);

// The whole file as it is written.
QByteArray Write(const Content& content);

// What the reader checks a device against: the catalogue of manufacturers and their models.
using Catalogue = RefList<Manufacturer>;

// Reads a file's bytes over `content`. The sections and record lists that an older layout or a file
// ending early lacks take a new configuration's values (KelmiranApp::New_Sound and the new records),
// so nothing of the configuration read over stays with them, and so do the record lists a file holds
// with count 0; only what no file carries (special functions of slots 0-3, switch table entries
// 64-127) keeps its values. A device takes the bank select its record lacks from its catalogue
// model. Returns false with a one-sentence reason when the bytes are no configuration file the
// program can take; `content` is then partly overwritten and must be dropped.
bool Read(const QByteArray& bytes, Content& content, const Catalogue& catalogue, QString* problem);

// Adapts a file of major version 0 or 1: scale and tempo values out of the unit fields, used flags
// from the names, slot function codes renumbered, and one generic device per program-number slot.
void Convert_Older(Content& content);

// A name as stored: composed, mapped to Mac Roman ('?' for a character without a Mac Roman form)
// and limited to the 255 bytes a length byte can count.
QByteArray Encode_Name(const QString& name);

// The configuration's name for a file's display name: the first ".hcf" (any letter case) removed.
QString Name_From_Display(const QString& display_name);

}  // namespace ConfigFile
