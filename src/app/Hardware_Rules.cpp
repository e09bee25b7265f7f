#include "app/Hardware_Rules.h"

#include "app/App.h"

#include <utility>

namespace Hardware_Rules {

namespace {

constexpr byte Legacy = 0x80;
constexpr byte Forward_MIDI_In_To_Bus = 0x20;  // basic byte 8; Out A 0x40, Out B 0x80
constexpr byte XLR_Output = 0x20;              // MIDI output settings row 1
constexpr byte Link_Locked = 0x04;             // super-user byte 0
constexpr byte Group_Options = 0x1F;           // basic byte 7: both groups' options and their link

bool Has(byte value, byte mask) { return (value & mask) == mask; }

int holds = 0;
bool owed = false;
bool owed_update = false;

}  // namespace

Refresh_Hold::Refresh_Hold() { ++holds; }

Refresh_Hold::~Refresh_Hold()
{
    if (--holds > 0 || !owed)
        return;
    const bool update = std::exchange(owed_update, false);
    owed = false;
    App().Show_Hardware_Rules_Change(update);
}

bool Refresh_Held() { return holds > 0; }

void Owe_Refresh()
{
    owed = true;
    owed_update = true;
}

void Unit_Holds_Changes() { owed_update = false; }

void Drop_Owed_Refresh()
{
    owed = false;
    owed_update = false;
}

bool Legacy_Mode(const KelmiranApp& app) { return Has(app.HW_Configuration_Array[2], Legacy); }

bool Forward_MIDI_In_Kept_Off(const KelmiranApp& app, int k)
{
    const byte locks = app.Super_User_Settings_Array[0];
    switch (k) {
    case 0: return Legacy_Mode(app);
    case 1: return Has(locks, 0x30);  // MIDI In and Out A internal
    case 2: return Has(locks, 0x50);  // MIDI In and Out B internal
    default: return false;
    }
}

bool Group_Locked(const KelmiranApp& app, int group)
{
    const byte bit = byte(1 << group);
    return (group == 0 || group == 1) && Has(app.HW_Configuration_Array[2], bit)
        && Has(app.Super_User_Settings_Array[0], bit);
}

bool Apply(KelmiranApp& app)
{
    bool changed = false;
    auto take = [&changed](byte& value, byte mask, byte from) {
        const byte held = byte((value & ~mask) | (from & mask));
        changed |= held != value;
        value = held;
    };
    auto& basic = app.Basic_Settings_Array;
    const auto& unit_basic = app.Temp_Basic_Settings_Array;

    if (Legacy_Mode(app))
        for (int s = 0; s < 8; ++s)
            take(app.PC_Settings_Array[8 + s], XLR_Output, 0);
    for (int k = 0; k < 3; ++k)
        if (Forward_MIDI_In_Kept_Off(app, k))
            take(basic[8], byte(Forward_MIDI_In_To_Bus << k), 0);

    const byte options_before = basic[7] & Group_Options;
    const byte allow_off_before = basic[15];
    for (int group = 0; group < 2; ++group) {
        if (!Group_Locked(app, group))
            continue;
        take(basic[7], group == 0 ? 0x03 : 0x0C, unit_basic[7]);
        take(basic[15], byte(0x04 << group), unit_basic[15]);
        for (int loop = 4 * group; loop < 4 * group + 4; ++loop)
            take(app.R_Settings_Array[loop], 0xC0, app.Temp_R_Settings_Array[loop]);  // invert, pulse
    }
    if (Has(app.Super_User_Settings_Array[0], Link_Locked))
        take(basic[7], 0x10, unit_basic[7]);

    // Sounds follow the channel groups the unit imposes, as an option change of the user's does; a
    // group that loses its Allow "Off" leaves no sound without a channel loop.
    const bool allow_off_lost = (allow_off_before & ~basic[15] & 0x0C) != 0;
    if ((basic[7] & Group_Options) != options_before || allow_off_lost) {
        const int option_a = basic[7] & 0x03;
        const int option_b = (basic[7] & 0x0C) >> 2;
        const bool linked = basic[7] & 0x10;
        for (const Ref<Preset>& preset : app.Presets_Array)
            if (preset)
                take(preset->R_Values, 0xFF, KelmiranApp::Normalised_Loops(preset->R_Values, option_a, option_b, linked));
    }
    return changed;
}

}  // namespace Hardware_Rules
