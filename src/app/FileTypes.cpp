/*
 * Builds the four document types in one function-local static and hands out references into it.
 * The accessors and Initialise all go through All(), so whichever call comes first constructs the
 * set and later calls only read it.
 */
#include "app/FileTypes.h"

namespace FileTypes {
namespace {

// All() fills these fields by position: reordering them without reordering its initialiser would
// swap types with no compile error.
struct Types {
    Platform::Document_Type configuration;
    Platform::Document_Type firmware;
    Platform::Document_Type didiro;
    Platform::Document_Type effects;
};

// The arguments are read as Latin-1, one byte per character, so a UTF-8 literal with accented
// letters would come out garbled.
Platform::Document_Type Make(const char* name, const char* extension, const char* type_code,
                             const char* creator_code)
{
    Platform::Document_Type t;
    t.display_name = QString::fromLatin1(name);
    t.extension = QString::fromLatin1(extension);
    t.type_code = QString::fromLatin1(type_code);
    t.creator_code = QString::fromLatin1(creator_code);
    return t;
}

const Types& All()
{
    // The firmware type really uses three-character codes; the others share the creator "hmrn".
    static const Types types{
        Make("Zubrak Configuration", "hcf", "hmcf", "hmrn"),
        Make("Firmware image", "img", "img", "img"),
        Make("DidIro Preset", "hwf", "hmwf", "hmrn"),
        Make("Effects Preset", "hef", "hmef", "hmrn"),
    };
    return types;
}

}  // namespace

void Initialise() { (void)All(); }

const Platform::Document_Type& ZubrakConfiguration() { return All().configuration; }
const Platform::Document_Type& KelmiranFirmware() { return All().firmware; }
const Platform::Document_Type& DidIroPreset() { return All().didiro; }
const Platform::Document_Type& EffectsPreset() { return All().effects; }

}  // namespace FileTypes
