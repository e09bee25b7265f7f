// The built-in contents of the two pedal banks: each pedal's factory set and its all-volume and
// all-wah templates. These only fill the records; the page refresh is the caller's (App_Wah.cpp).
#pragma once

#include "app/Records.h"

namespace Wah_Factory {

enum class Template { Volume, Wah };

// Every record of the bank gets all its fields but xxxPreset_ID, which keeps its value.
// Factory names: presets 12-127 are "Preset " and their own number.
void Fill_Tarnwick_Factory(RefList<Wah_Preset>& bank);
// Template names count from 1: "Preset 1" .. "Preset 128".
void Fill_Tarnwick_Template(RefList<Wah_Preset>& bank, Template kind);

// Every record gets all 21 fields. Factory presets 19-126 have the empty name (no row in the list).
void Fill_Sorvendix_Factory(RefList<Sorvendix_Preset>& bank);
void Fill_Sorvendix_Template(RefList<Sorvendix_Preset>& bank, Template kind);

}  // namespace Wah_Factory
