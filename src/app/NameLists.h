// Built-in name lists and pedal tables that the application object fills once at start.
// Each function returns a fresh list of its fixed size; nothing here is ever written afterwards.
#pragma once

#include "app/Records.h"

#include <QList>
#include <QStringList>

namespace NameLists {

// Switch captions per main foot controller group: index = 8 * group + position
// (group 0 "Other", 1 V68, 2 V66, 3 V64, 4 V62). 40 entries; an empty entry means no switch there.
QStringList Switch_Names();

// Operating-mode captions; index = the model's operating-mode number.
QStringList Operating_Modes_V68();
QStringList Operating_Modes_V66();
QStringList Operating_Modes_V64();
QStringList Operating_Modes_V62();
QStringList Operating_Modes_Display();

// Full MIDI note names, 0-127 ("C-2" .. "G 8").
QStringList Note_Names();
// Long texts of the 14 special functions of a MIDI switch; entry 5 is a separator (one blank).
QStringList CC_Special_Function_Names();
// Function text of each controller number as the MIDI switches page shows it; 120-127 empty.
QStringList CC_Default_Function_Names();

// Standard controller names with their continuous flags (element 0 of App.Default_CC_Names_Array).
Ref<Default_CC_Names> Standard_CC_Names();

// Hz of the 128 positions of the Sorvendix frequency control.
QList<qint64> Sorvendix_Freq_Table();

// Writes the seven bytes that both pedals' basic settings hold until the pedal answers.
void Set_Wah_Basic_Defaults(ByteTable<16>& table);
void Set_Sorvendix_Basic_Defaults(ByteTable<16>& table);

} // namespace NameLists
