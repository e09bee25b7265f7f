// Built-in name lists and pedal tables. Texts are kept exactly as the devices and the pages show them:
// trailing blanks, double blanks and odd spellings are part of the captions and must not be tidied.
#include "app/NameLists.h"

#include <array>

namespace {

template <std::size_t N> QStringList toList(const std::array<const char*, N>& texts)
{
    QStringList list;
    list.reserve(int(N));
    for (const char* t : texts)
        list.append(QString::fromUtf8(t));
    return list;
}

// clang-format off
// One row per switch position 0-7, one column per group: Other, V68, V66, V64, V62.
constexpr std::array<std::array<const char*, 5>, 8> kSwitchNamesByPosition{{
    {"Switch 1", "Switch 5", "Switch 1", "Switch 0/5", "Switch A"},
    {"Switch 2", "Switch 6", "Switch 2", "Switch 1/6", "Switch B"},
    {"Switch 3", "Switch 7", "Switch 3", "Switch 2/7", "Switch C"},
    {"Switch 4", "Switch 8", "Switch 4", "Switch 3/8", "Switch D"},
    {"Switch 5", "Switch 9", "Switch 5", "Switch 4/9", ""},
    {"Switch 6", "",         "Switch 6", "",           ""},
    {"Switch 7", "",         "Switch 7", "",           ""},
    {"Switch 8", "",         "",         "",           ""},
}};

constexpr std::array<const char*, 5> kModesV68{
    "Songs | Setlist",
    "Foot Controller Mode",
    "Keyboard Style Mode",
    "5 Programs + 5 Instant Access ",
    "24 Banks with 5+5 Presets",
};
constexpr std::array<const char*, 4> kModesV66{
    "7 Program Changes",
    "7 Instant Access ",
    "Programs + Instant Access ",
    "Instant Access  + Programs",
};
constexpr std::array<const char*, 3> kModesV64{
    "Songs | Setlist",
    "Foot Controller Mode",
    "Keyboard Style Mode",
};
constexpr std::array<const char*, 2> kModesV62{
    "Use A and D for Instant Access ",
    "Use A and D for Bank up/down",
};
constexpr std::array<const char*, 5> kModesDisplay{
    "Setlist",
    "Kemper Performance | Slot Names",
    "Kemper Performance | Rig Names",
    "Arrangement | Metronom",
    "Watch | Timer",
};

constexpr std::array<const char*, 12> kPitchClasses{
    "C", "C# / Db", "D", "D# / Eb", "E", "F", "F# / Gb", "G", "G# / Ab", "A", "A# / Bb", "B",
};

constexpr std::array<const char*, 14> kSpecialFunctions{
    "System Realtime Start",
    "System Realtime Continue",
    "System Realtime Stop",
    "Start-Stop-Continue (toggle)",
    "Song Position Pointer 00:00",
    " ",
    "Diezel Channel 1",
    "Diezel Channel 2",
    "Diezel Channel 3",
    "Diezel Channel 4",
    "Diezel Mute",
    "Diezel Master 2",
    "Diezel Mid Cut",
    "Diezel FX Loop",
};

constexpr std::array<const char*, 128> kDefaultFunctionNames{
    /*   0 */ "Bank Select", "Modulation Wheel", "Breath Controller", "Undefined",
    /*   4 */ "Foot Pedal", "Portamento Time", "Data Entry", "Volume / Tarnwick",
    /*   8 */ "Balance", "Undefined", "Pan", "Expression Controller",
    /*  12 */ "Effect Control 1", "Effect Control 2", "Tap (latching)", "Tap (momentary)",
    /*  16 */ "General Purpos eController 1", "General Purpose Controller 2", "General Purpose Controller 3", "General Purpose Controller 4",
    /*  20 */ "Undefined", "Undefined", "Undefined", "Undefined",
    /*  24 */ "Undefined", "Undefined", "Undefined", "Undefined",
    /*  28 */ "Undefined", "Undefined", "Undefined", "Undefined",
    /*  32 */ "LSB for CC 00", "LSB for CC 01", "LSB for CC 02", "LSB for CC 03",
    /*  36 */ "LSB for CC 04", "LSB for CC 05", "LSB for CC 06", "LSB for CC 07",
    /*  40 */ "LSB for CC 08", "LSB for CC 09", "LSB for CC 10", "LSB for CC 11",
    /*  44 */ "LSB for CC 12", "LSB for CC 13", "LSB for CC 14", "LSB for CC 15",
    /*  48 */ "LSB for CC 16", "LSB for CC 17", "LSB for CC 18", "LSB for CC 19",
    /*  52 */ "LSB for CC 20", "LSB for CC 21", "LSB for CC 22", "LSB for CC 23",
    /*  56 */ "LSB for CC 24", "LSB for CC 25", "LSB for CC 26", "LSB for CC 27",
    /*  60 */ "LSB for CC 28", "LSB for CC 29", "LSB for CC 30", "LSB for CC 31",
    /*  64 */ "Hold Pedal 1", "Portamento On/Off", "Sostenuto", "Soft Pedal",
    /*  68 */ "Legato Foot Pedal", "Hold Pedal 2", "Sound Variation", "Sound Timbre",
    /*  72 */ "Wah: Do Not Change", "Wah: Curve Select", "Wah: Bypass", "Wah: VCA / DidIro Mode",
    /*  76 */ "Wah: Enable DidIro", "Undefined", "Wah: Enable Contour Boost", "Wah: Enable Auto Wah",
    /*  80 */ "General Purpose Controller 5", "General Purpose Controller 6", "General Purpose Controller 7", "General Purpose Controlle 8",
    /*  84 */ "Portamento Control", "Undefined", "Undefined", "Undefined",
    /*  88 */ "Undefined", "Wah: Lowest VCA Value", "Wah: Input Gain", "Wah: Q Factor",
    /*  92 */ "Wah: Coil Rating", "Wah: Frequency", "Wah: Contour Boost Freq.", "Wah: Output Gain",
    /*  96 */ "Data Increment", "Data Decrement", "No Reg. Parameter Number LSB", "No Reg. Parameter Number MSB",
    /* 100 */ "Reg. Parameter Number LSB", "Reg. Parameter Number MSB", "Undefined", "Undefined",
    /* 104 */ "Undefined", "Undefined", "Undefined", "Undefined",
    /* 108 */ "Undefined", "Undefined", "Undefined", "Undefined",
    /* 112 */ "Undefined", "Undefined", "Undefined", "Undefined",
    /* 116 */ "Undefined", "Undefined", "Undefined", "Undefined",
    /* 120 */ "", "", "", "",
    /* 124 */ "", "", "", "",
};

constexpr std::array<const char*, 128> kStandardCCNames{
    /*   0 */ "Bank Select", "Modulation Wheel", "Breath Controller", "Undefined",
    /*   4 */ "Foot Pedal", "Portamento Time", "Data Entry MSB", "Volume",
    /*   8 */ "Balance", "Undefined", "Pan", "Expression Controller",
    /*  12 */ "Effect Control 1", "Effect Control 2", "Tap (latching)", "Tap (momentary)",
    /*  16 */ "General Purpose Controller 1", "General Purpose Controller 2", "General Purpose Controller 3", "General Purpose Controller 4",
    /*  20 */ "Undefined", "Undefined", "Undefined", "Undefined",
    /*  24 */ "Undefined", "Undefined", "Undefined", "Undefined",
    /*  28 */ "Undefined", "Undefined", "Undefined", "Undefined",
    /*  32 */ "LSB for CC 00", "LSB for CC 01", "LSB for CC 02", "LSB for CC 03",
    /*  36 */ "LSB for CC 04", "LSB for CC 05", "LSB for CC 06", "LSB for CC 07",
    /*  40 */ "LSB for CC 08", "LSB for CC 09", "LSB for CC 10", "LSB for CC 11",
    /*  44 */ "LSB for CC 12", "LSB for CC 13", "LSB for CC 14", "LSB for CC 15",
    /*  48 */ "LSB for CC 16", "LSB for CC 17", "LSB for CC 18", "LSB for CC 19",
    /*  52 */ "LSB for CC 20", "LSB for CC 21", "LSB for CC 22", "LSB for CC 23",
    /*  56 */ "LSB for CC 24", "LSB for CC 25", "LSB for CC 26", "LSB for CC 27",
    /*  60 */ "LSB for CC 28", "LSB for CC 29", "LSB for CC 30", "LSB for CC 31",
    /*  64 */ "Damper Pedal 1", "Portamento On/Off", "Sostenuto", "Soft Pedal",
    /*  68 */ "Legato Foot Pedal", "Hold Pedal 2", "Sound Variation", "Sound Timbre",
    /*  72 */ "Release Time", "Attack Time", "Brightness", "Decay Time",
    /*  76 */ "Vibrato Rate", "Vibrato Depth", "Vibrato Delay", "Sound Controller 10 ",
    /*  80 */ "General Purpose Controller 5", "General Purpose Controller 6", "General Purpose Controller 7", "General Purpose Controlle 8",
    /*  84 */ "Portamento Control", "Undefined", "Undefined", "Undefined",
    /*  88 */ "High Resolution Velocity Prefix", "Undefined", "Undefined", "Effects 1 Depth",
    /*  92 */ "Effects 2 Depth", "Effects 3 Depth", "Effects 4 Depth", "Effects 5 Depth",
    /*  96 */ "Data Increment", "Data Decrement", "No Reg. Parameter Number LSB", "No Reg. Parameter Number MSB",
    /* 100 */ "Reg. Parameter Number LSB", "Reg. Parameter Number MSB", "Undefined", "Undefined",
    /* 104 */ "Undefined", "Undefined", "Undefined", "Undefined",
    /* 108 */ "Undefined", "Undefined", "Undefined", "Undefined",
    /* 112 */ "Undefined", "Undefined", "Undefined", "Undefined",
    /* 116 */ "Undefined", "Undefined", "Undefined", "Undefined",
    /* 120 */ "All Sound Off", "Reset All Controllers ", "Local Control On/Off", "All Notes Off",
    /* 124 */ "Omni Mode Off", "Omni Mode On", "Mono Mode On", "Poly Mode On",
};

// Switch and channel-mode controllers take no continuous range; 126 is the odd one out and does.
constexpr std::array<int, 13> kStandardNotContinuous{64, 65, 66, 67, 68, 69, 120, 121, 122, 123, 124, 125, 127};

constexpr std::array<qint64, 128> kSorvendixFreq{
    /*   0 */ 490, 495, 500, 508, 516, 524, 532, 540,
    /*   8 */ 552, 560, 568, 576, 584, 592, 600, 608,
    /*  16 */ 616, 625, 636, 670, 680, 690, 700, 710,
    /*  24 */ 720, 730, 741, 752, 763, 774, 785, 796,
    /*  32 */ 807, 818, 829, 841, 854, 918, 930, 943,
    /*  40 */ 957, 972, 990, 1010, 1030, 1076, 1100, 1126,
    /*  48 */ 1154, 1182, 1210, 1238, 1266, 1294, 1322, 1468,
    /*  56 */ 1500, 1532, 1564, 1596, 1628, 1660, 1716, 1740,
    /*  64 */ 1770, 1800, 1830, 1880, 1904, 1940, 1976, 2012,
    /*  72 */ 2160, 2190, 2230, 2270, 2310, 2350, 2390, 2460,
    /*  80 */ 2490, 2530, 2580, 2630, 2680, 2740, 2790, 2960,
    /*  88 */ 3000, 3040, 3090, 3140, 3190, 3270, 3330, 3390,
    /*  96 */ 3440, 3490, 3540, 3590, 3650, 3820, 3910, 4000,
    /* 104 */ 4020, 4120, 4180, 4240, 4300, 4380, 4460, 4580,
    /* 112 */ 4640, 4720, 4800, 4860, 4920, 4980, 5040, 5100,
    /* 120 */ 5160, 5220, 5280, 5340, 5390, 5440, 5490, 5540,
};

// Pedal basic-settings bytes that have defaults, and their values, in write order.
constexpr std::array<int, 7> kPedalDefaultBytes{0, 2, 5, 6, 7, 14, 15};
constexpr std::array<byte, 7> kWahDefaults{16, 16, 14, 10, 0, 0, 19};
// Byte 7 holds the coarse tuner calibration as position + 30; 40 is the page's own "440".
constexpr std::array<byte, 7> kSorvendixDefaults{16, 16, 14, 50, 40, 0, 19};
// clang-format on

} // namespace

namespace NameLists {

QStringList Switch_Names()
{
    QStringList list;
    list.reserve(40);
    for (int group = 0; group < 5; ++group)
        for (int position = 0; position < 8; ++position)
            list.append(QString::fromUtf8(kSwitchNamesByPosition[position][group]));
    return list;
}

QStringList Operating_Modes_V68() { return toList(kModesV68); }
QStringList Operating_Modes_V66() { return toList(kModesV66); }
QStringList Operating_Modes_V64() { return toList(kModesV64); }
QStringList Operating_Modes_V62() { return toList(kModesV62); }
QStringList Operating_Modes_Display() { return toList(kModesDisplay); }

QStringList Note_Names()
{
    QStringList list;
    list.reserve(128);
    for (int note = 0; note < 128; ++note) {
        const int octave = note / 12 - 2;
        const QString pitch = QString::fromUtf8(kPitchClasses[note % 12]);
        const bool natural = pitch.size() == 1;
        // A natural note runs straight into a negative octave ("C-2"); everything else takes a blank.
        const QString sep = (natural && octave < 0) ? QString() : QStringLiteral(" ");
        list.append(pitch + sep + QString::number(octave));
    }
    return list;
}

QStringList CC_Special_Function_Names() { return toList(kSpecialFunctions); }
QStringList CC_Default_Function_Names() { return toList(kDefaultFunctionNames); }

Ref<Default_CC_Names> Standard_CC_Names()
{
    auto rec = std::make_shared<Default_CC_Names>();
    QStringList& names = *rec->CC_Name_List;
    QList<bool>& continuous = *rec->CC_is_Continuos_List;
    for (int cc = 0; cc < 128; ++cc) {
        names[cc] = QString::fromUtf8(kStandardCCNames[cc]);
        continuous[cc] = true;
    }
    for (int cc : kStandardNotContinuous)
        continuous[cc] = false;
    return rec;
}

QList<qint64> Sorvendix_Freq_Table() { return QList<qint64>(kSorvendixFreq.begin(), kSorvendixFreq.end()); }

void Set_Wah_Basic_Defaults(ByteTable<16>& table)
{
    for (std::size_t i = 0; i < kPedalDefaultBytes.size(); ++i)
        table[kPedalDefaultBytes[i]] = kWahDefaults[i];
}

void Set_Sorvendix_Basic_Defaults(ByteTable<16>& table)
{
    for (std::size_t i = 0; i < kPedalDefaultBytes.size(); ++i)
        table[kPedalDefaultBytes[i]] = kSorvendixDefaults[i];
}

} // namespace NameLists
