// Random valid configurations for the window round trip: every byte that a control shows gets a
// value that control can show, so opening, showing and saving must give the same bytes back. Also
// the older file layouts of such a configuration and a name for a file offset (its table and index).
#pragma once

#include "model/ConfigFile.h"

#include <QByteArray>
#include <QString>

namespace Random_Configuration {

// Whether the device, song and setlist lists hold records.
enum class Lists { Random, Filled, Empty };

struct Choice {
    quint32 seed = 0;
    bool numbering_from_one = false;  // the "1-128" numbering of the preset tables
    Lists lists = Lists::Random;      // Random: each list is empty now and then
    // Bits 0-4 of basic settings byte 7 (both channel-group options and their link), the presets'
    // loops made to fit them; -1: the dice choose.
    int loop_groups = -1;
};

// `factory` is the configuration after a reset of everything; the result starts from it.
ConfigFile::Content Make(const ConfigFile::Content& factory, const Choice& choice);

// The file layouts a configuration can be written in: the current one, another minor of major 2,
// the older ones the open converts, and current files that end early (after the loops of each sound,
// after the tap relay names), as an older writer of major 2 left them.
enum class Layout {
    Current, Major_2_Other_Minor, V1_40, V1_40_No_Tap_Names, V1_39, V0_9,
    Current_Ending_After_Loops, Current_Ending_After_Tap_Names,
};
QString Layout_Name(Layout layout);
bool Is_Older(Layout layout);

// The file bytes of a configuration in a layout. Older layouts hold what an older writer could:
// slot function codes in their old numbering (no "Program Numbers (> 128)").
QByteArray File_Bytes(const ConfigFile::Content& content, Layout layout);
// Takes back to the older numbering what an older writer could not hold. Apply before File_Bytes.
void Make_Older(ConfigFile::Content& content);

// The sections of a configuration file of the current layout, in file order.
enum class Table {
    Programs, Controllers, Values, Specials,  // per sound and slot (Specials: slots 4-7)
    Switches, Tap_States, Slots, Loops, Basic, FC_Records,
    Sound_Names, Slot_Names, Loop_Names,      // names: a length byte, then the name's bytes
    Sound_Loops, Tap_Names,
    Tempos, Lowest, Percent, Pedal_Targets,   // per sound and slot
    Used,
};
// Where a section starts in `file` (the sections behind the names move with them).
qsizetype Table_Start(const QByteArray& file, Table table);

// "the basic settings, byte 12" for an offset of a file in the current layout.
QString Where(const QByteArray& file, qsizetype offset);

// "offset 3783, the basic settings, byte 7: before 60, after 44": the two files' bytes at an offset
// ("(end)" past a file's end), the offset named in the layout of the second file.
QString Difference_At(qsizetype offset, const QByteArray& first, const QString& first_name, const QByteArray& second,
                      const QString& second_name);

// "first difference at " and the above for the first offset where the files differ; empty when
// they are equal.
QString First_Difference(const QByteArray& first, const QString& first_name, const QByteArray& second,
                         const QString& second_name);

}  // namespace Random_Configuration
