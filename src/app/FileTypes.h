// The four document types the open and save dialogs filter by. Created once at start-up, before the
// application object, and never changed; each accessor returns the one shared object of its kind.
#pragma once

#include "platform/FileDialogs.h"

namespace FileTypes {

// Creates the four types in their fixed order. Start-up calls it first; the accessors call it on
// first use too, so a dialog opened from any code path already has its filter.
void Initialise();

const Platform::Document_Type& ZubrakConfiguration();  // configuration file (.hcf)
const Platform::Document_Type& KelmiranFirmware();     // firmware image (.img)
const Platform::Document_Type& DidIroPreset();         // Tarnwick preset bank (.hwf)
const Platform::Document_Type& EffectsPreset();        // Sorvendix preset bank (.hef)

}  // namespace FileTypes
