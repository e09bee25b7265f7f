// The patch list: the MIDI mapping of all 128 presets as a printed, paged text list.
#pragma once

#include <QString>
#include <QStringList>

class Preset;

namespace Patch_List {

// A whole number with at least three digits: 7 gives "007", 128 gives "128".
QString Three_Digits(int v);
// The second column head of a slot: its function in one word.
QString Function_Word(quint8 settings_byte);
// What a preset sends on a slot, as printed; empty for nothing. settings_byte is the slot's byte of
// the MIDI output settings (function and numbering bit).
QString Cell(const Preset& preset, int slot, quint8 settings_byte);
// The preset number column: "<000>" .. "<128>".
QString Number(int preset, int offset);
// Every form the cells of a slot with this byte of the MIDI output settings can print ("000-000",
// "Tuner", ...), one of each; empty for a slot that prints nothing.
QStringList Cell_Forms(quint8 settings_byte);

constexpr int Line_Height = 16;
// A preset name of up to 16 characters that is wider than its two columns at the list's text size
// is drawn smaller, down to this size, rather than shortened or over the number beside it.
constexpr double Least_Name_Size = 6;

}  // namespace Patch_List
