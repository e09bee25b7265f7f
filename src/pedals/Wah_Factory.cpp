/*
 * Overwrites the presets of an existing list, either with a pedal's factory set or with one
 * template row repeated under numbered names. The values sit in constant rows; the Fill functions
 * choose a row and a name for each index, and the Assign overload for that pedal copies both into
 * the preset. The list is never resized: as many presets are written as it already holds, so an
 * empty list stays empty. Each entry is dereferenced, so it must refer to a live preset.
 */
#include "pedals/Wah_Factory.h"

namespace Wah_Factory {
namespace {

// Tarnwick rows, columns in the record's declared order (xxxPreset_ID is never assigned).
struct Tarnwick_Row {
    const char* Name;  // nullptr: "Preset " and a number
    // The rows are initialised by position, so these members and the table columns must change
    // together. A 2 in a bool column or a 300 in a byte column does not compile, but two swapped
    // byte columns do, and would silently exchange their settings.
    bool Do_not_Change, Bypass, Curve_Select, Wah_or_VCA;
    // Numbers stay within 0-127 because the packed form keeps 7 bits; 128 would pack as 0.
    byte VCA_Low_Value, Contour_Frequency, Wah_Coli_Rating, Output_Gain, VCA_init_Position, Wah_Gain, Wah_Q;
    bool Enable_Wah;
    byte Wah_Frequency;
    bool Enable_Contour, Auto_Enable;
    // Shares packed byte 1 with VCA_Low_Value, so only one of the two survives packing. The rows
    // keep the unused one at 0, the same value Unpack gives it: "Volume Boost" has 95 and mode 0,
    // "Auto Wah sine" has 0 and mode 1.
    byte Auto_Wah_Mode;
};

// clang-format off
//                      Name                DnC Byp Crv VCA  Low  Con  Coil Out  Pos  Gain Q   Wah  Freq Cont AuEn AutoWah
constexpr Tarnwick_Row Tarnwick_Factory[] = {
    /*  0 */ {"Bypass",              0,  0,  0,  0,   0,  64,  95,   0, 127, 100, 58,  1, 113,  0,   0,   0},
    /*  1 */ {"Cry DidIro",          0,  1,  0,  0,   0,  64,  95,  11, 127, 100, 58,  1, 113,  0,   0,   0},
    /*  2 */ {"Low DidIro",          0,  1,  0,  0,   0,  64,  95,  13, 127, 100, 58,  1,  82,  0,   1,   0},
    /*  3 */ {"Contour Wah",         0,  1,  0,  0,   0,  96,  95,  16, 127, 100, 58,  1, 113,  1,   0,   0},
    /*  4 */ {"Auto Wah sine",       0,  1,  0,  0,   0,  64,  95,  11, 127, 100, 58,  1, 113,  0,   0,   1},
    /*  5 */ {"Auto ConWah peak",    0,  1,  0,  0,   0,  97,  95,  11, 127, 100, 58,  1, 113,  1,   0,   2},
    /*  6 */ {"Treble Boost",        0,  1,  0,  0,   0,  64,  95,  40, 127, 100, 58,  0, 113,  0,   0,   0},
    /*  7 */ {"Volume Boost",        0,  1,  0,  1,  95,  64,  95,  38,   0, 100, 58,  0, 113,  0,   0,   0},
    /*  8 */ {"Volume Reduction",    0,  1,  0,  1,  91,  64,  95,   0, 127, 100, 58,  0, 113,  0,   0,   0},
    /*  9 */ {"Volume",              1,  1,  1,  1,   0,  64,  95,   0, 127, 100, 58,  0, 113,  0,   0,   0},
    /* 10 */ {"Mute",                0,  1,  1,  1,   0,  64,  95,   0,   0, 100, 58,  0, 113,  0,   0,   0},
    /* 11 */ {"Buffered Bypass",     0,  1,  1,  1, 127,  64,  95,   0, 127, 100, 58,  0, 113,  0,   0,   0},
};
// Presets 12-127 of the factory set, and the all-wah template: a plain wah.
constexpr Tarnwick_Row Tarnwick_Plain_Wah =
             {nullptr,               1,  1,  1,  0,   0,  64,  95,   0,   0, 100, 58,  1, 113,  0,   0,   0};
// The all-volume template: the factory preset "Volume" under numbered names.
constexpr Tarnwick_Row Tarnwick_Plain_Volume =
             {nullptr,               1,  1,  1,  1,   0,  64,  95,   0, 127, 100, 58,  0, 113,  0,   0,   0};
// clang-format on

// Sorvendix rows, columns in the record's declared order.
struct Sorvendix_Row {
    // An empty string is not the same as nullptr here: it gives a preset with an empty name, while
    // the nullptr rows are used only by the template, which makes up numbered names.
    const char* Name;  // nullptr: "Preset " and a number
    bool PresetChange_Updates_Position;
    // Packed into 4 bits, next to AutoWah_Mode in byte 8, so neither may exceed 15. The rows use
    // 0-8 here.
    byte Operation_Mode;
    bool Curve_Select, AutoWah_DecayInvert;
    // Range packs into byte 1, the place VCA_Low_Value has on the Tarnwick. "Volume Reduction" and
    // "Volume Boost" carry the same 91 and 95 there on both pedals.
    byte Range, Contour_Frequency, Wah_Coli_Rating, Output_Gain, VCA_init_Position, Wah_InputGain, AutoWah_Decay;
    bool AutoWah_SenseInvert;
    byte Wah_Frequency, AutoWah_Threshold;
    bool Auto_Enable;
    // The MSB column comes before the LSB column, while the packed form has them the other way
    // round, LSB in byte 9 and MSB in byte 10.
    byte AutoWah_Sense, AutoWah_Mode, Wah_QFactor, AutoWah_TimeMSB, AutoWah_TimeLSB;
};

// clang-format off
//                       Name               Upd Mode Crv DInv Rng  Con Coil Out  Pos  InG  Dec SInv Freq Thr AuEn Sen AWM  Q  MSB LSB
constexpr Sorvendix_Row Sorvendix_Factory[] = {
    /*  0 */ {"Cry DidIro",          0,  0,  0,  0,  37, 64, 109,  0, 127,  91, 127,  0,  79,  0,  0,  0,  0, 30,  5,  0},
    /*  1 */ {"Extended DidIro",     0,  0,  0,  0,   0, 64, 109,  0, 127,  91, 127,  0,  79,  0,  0,  0,  0, 30,  5,  0},
    /*  2 */ {"Low DidIro",          0,  0,  0,  0,  10, 64, 109, 21, 127,  91, 127,  0,  20,  0,  0,  0,  0, 30,  5,  0},
    /*  3 */ {"Hi DidIro",           0,  0,  0,  0,  16, 64, 109,  0, 127,  91, 127,  0, 112,  0,  1,  0,  0, 30,  5,  0},
    /*  4 */ {"Touch Wah",           0,  0,  0,  0,  28, 64, 109,  0, 127,  91, 127,  0,  79, 30,  0,  0,  7, 30,  5,  0},
    /*  5 */ {"Auto Wah sine",       0,  0,  0,  0,  37, 64, 109,  0, 127,  91, 127,  0,  79,  0,  0,  0,  1, 30,  3,  0},
    /*  6 */ {"Auto ConWah peak",    0,  1,  0,  0,  37, 80, 109,  0, 127,  91, 127,  0,  79,  0,  0,  0,  2, 30,  5,  0},
    /*  7 */ {"Contour Wah",         0,  1,  0,  0,  16, 64, 109,  0, 127,  91, 127,  0,  79,  0,  0,  0,  0, 30,  5,  0},
    /*  8 */ {"Contour Boost",       0,  2,  0,  0,  37, 77, 109, 51, 127,  91, 127,  0,  79,  0,  0,  0,  0, 30,  5,  0},
    /*  9 */ {"Treble Boost",        0,  3,  0,  0, 127, 64, 109, 50, 127,  91, 127,  0,  79,  0,  0,  0,  0, 30,  5,  0},
    /* 10 */ {"Tremolo sine",        0,  4,  0,  0,  50, 64, 109,  0, 127,  91, 127,  0,  79,  0,  0,  0,  1, 30,  3,  0},
    /* 11 */ {"Tremolo sawtooth",    0,  4,  0,  0,  70, 64, 109,  0, 127,  91, 127,  0,  79,  0,  0,  0,  3, 30,  5,  0},
    /* 12 */ {"Volume",              1,  5,  1,  0,   0, 64, 109,  0, 127,  91, 127,  0,  79,  0,  0,  0,  0, 30,  5,  0},
    /* 13 */ {"Volume Reduction",    1,  5,  0,  0,  91, 64, 109,  0, 127,  91, 127,  0,  79,  0,  0,  0,  0, 30,  5,  0},
    /* 14 */ {"Volume Boost",        1,  5,  0,  0,  95, 64, 109, 48,   0,  91, 127,  0,  79,  0,  0,  0,  0, 30,  5,  0},
    /* 15 */ {"True Bypass",         1,  6,  0,  0, 127, 64, 109,  0, 127,  91, 127,  0,  79,  0,  0,  0,  0, 30,  5,  0},
    /* 16 */ {"Buffered Bypass",     1,  7,  0,  0, 127, 64, 109,  0, 127,  91, 127,  0,  79,  0,  0,  0,  0, 30,  5,  0},
    /* 17 */ {"Mute",                1,  5,  1,  0,   0, 64, 109,  0,   0,  91, 127,  0,  79,  0,  0,  0,  0, 30,  5,  0},
    /* 18 */ {"Tuner",               1,  8,  1,  0, 127, 64, 109,  0,   0,  91, 127,  0,  79,  0,  0,  0,  0, 30,  5,  0},
};
// Presets 19-126: "Cry DidIro" without a name, so they have no row in the page's list.
constexpr Sorvendix_Row Sorvendix_Unnamed =
             {"",                    0,  0,  0,  0,  37, 64, 109,  0, 127,  91, 127,  0,  79,  0,  0,  0,  0, 30,  5,  0};
// Preset 127: "Buffered Bypass" with the log response.
constexpr Sorvendix_Row Sorvendix_Last =
             {"Buffered Bypass",     1,  7,  1,  0, 127, 64, 109,  0, 127,  91, 127,  0,  79,  0,  0,  0,  0, 30,  5,  0};
// The templates carry the Tarnwick's wah values (input gain 100, Q 58, coil 95, frequency 113).
constexpr Sorvendix_Row Sorvendix_Plain_Volume =
             {nullptr,               1,  5,  1,  0,   0, 64,  95,  0, 127, 100, 127,  0, 113,  0,  0,  0,  0, 58,  5,  0};
// Differs from the volume template in two columns only: operation mode 0 instead of 5, and Range
// 40 instead of 0.
constexpr Sorvendix_Row Sorvendix_Plain_Wah =
             {nullptr,               1,  0,  1,  0,  40, 64,  95,  0, 127, 100, 127,  0, 113,  0,  0,  0,  0, 58,  5,  0};
// clang-format on

static_assert(std::size(Tarnwick_Factory) == 12);
// A row's index is its preset number, and the row count decides where the filler presets begin (12
// and 19). A row added or dropped by accident would move both, so it stops the build; a changed
// order is not noticed.
static_assert(std::size(Sorvendix_Factory) == 19);

QString Numbered(int number) { return QStringLiteral("Preset ") + QString::number(number); }

// The name is passed in and r.Name is not read, because one row can serve many presets with
// different names. A setting added to the record and the row also needs a line here, otherwise the
// preset keeps its previous value.
void Assign(Wah_Preset& p, const Tarnwick_Row& r, const QString& name)
{
    p.Do_not_Change = r.Do_not_Change;
    p.Name = name;
    p.Bypass = r.Bypass;
    p.Curve_Select = r.Curve_Select;
    p.Wah_or_VCA = r.Wah_or_VCA;
    p.VCA_Low_Value = r.VCA_Low_Value;
    p.Contour_Frequency = r.Contour_Frequency;
    p.Wah_Coli_Rating = r.Wah_Coli_Rating;
    p.Output_Gain = r.Output_Gain;
    p.VCA_init_Position = r.VCA_init_Position;
    p.Wah_Gain = r.Wah_Gain;
    p.Wah_Q = r.Wah_Q;
    p.Enable_Wah = r.Enable_Wah;
    p.Wah_Frequency = r.Wah_Frequency;
    p.Enable_Contour = r.Enable_Contour;
    p.Auto_Enable = r.Auto_Enable;
    p.Auto_Wah_Mode = r.Auto_Wah_Mode;
}

// Chosen over the Tarnwick version by the argument types. It takes its name from the caller in the
// same way and replaces each setting the row has.
void Assign(Sorvendix_Preset& p, const Sorvendix_Row& r, const QString& name)
{
    p.PresetChange_Updates_Position = r.PresetChange_Updates_Position;
    p.Name = name;
    p.Operation_Mode = r.Operation_Mode;
    p.Curve_Select = r.Curve_Select;
    p.AutoWah_DecayInvert = r.AutoWah_DecayInvert;
    p.Range = r.Range;
    p.Contour_Frequency = r.Contour_Frequency;
    p.Wah_Coli_Rating = r.Wah_Coli_Rating;
    p.Output_Gain = r.Output_Gain;
    p.VCA_init_Position = r.VCA_init_Position;
    p.Wah_InputGain = r.Wah_InputGain;
    p.AutoWah_Decay = r.AutoWah_Decay;
    p.AutoWah_SenseInvert = r.AutoWah_SenseInvert;
    p.Wah_Frequency = r.Wah_Frequency;
    p.AutoWah_Threshold = r.AutoWah_Threshold;
    p.Auto_Enable = r.Auto_Enable;
    p.AutoWah_Sense = r.AutoWah_Sense;
    p.AutoWah_Mode = r.AutoWah_Mode;
    p.Wah_QFactor = r.Wah_QFactor;
    p.AutoWah_TimeMSB = r.AutoWah_TimeMSB;
    p.AutoWah_TimeLSB = r.AutoWah_TimeLSB;
}

}  // namespace

void Fill_Tarnwick_Factory(RefList<Wah_Preset>& bank)
{
    for (int k = 0; k < bank.size(); ++k) {
        // The cast keeps the comparison between signed numbers. Index 11 is still "Buffered
        // Bypass"; index 12 is the first plain wah and is named "Preset 12", so the factory names
        // count from 0.
        if (k < int(std::size(Tarnwick_Factory)))
            Assign(*bank[k], Tarnwick_Factory[k], QString::fromUtf8(Tarnwick_Factory[k].Name));
        else
            Assign(*bank[k], Tarnwick_Plain_Wah, Numbered(k));
    }
}

void Fill_Tarnwick_Template(RefList<Wah_Preset>& bank, Template kind)
{
    // Any kind other than Volume gets the wah row. The reference binds to the constant itself, so
    // no row is copied.
    const Tarnwick_Row& row = kind == Template::Volume ? Tarnwick_Plain_Volume : Tarnwick_Plain_Wah;
    // Template names count from 1, unlike the factory names: index 0 becomes "Preset 1" and index
    // 127 "Preset 128".
    for (int k = 0; k < bank.size(); ++k)
        Assign(*bank[k], row, Numbered(k + 1));
}

void Fill_Sorvendix_Factory(RefList<Sorvendix_Preset>& bank)
{
    // -1 for an empty list, so the loop does not run.
    const int last = int(bank.size()) - 1;
    for (int k = 0; k <= last; ++k) {
        // The order of the tests matters only at the ends: indexes 0-18 take their own row, 127
        // takes the closing row and the rest the unnamed one. The test is for the number 127, not
        // for `last`, so a list of 100 presets would end with an unnamed one.
        const Sorvendix_Row& row = k < int(std::size(Sorvendix_Factory)) ? Sorvendix_Factory[k]
                                   : k == 127                            ? Sorvendix_Last
                                                                         : Sorvendix_Unnamed;
        // The rows that reach this line have a text or an empty string as their name, never
        // nullptr, so no numbered name is needed.
        Assign(*bank[k], row, QString::fromUtf8(row.Name));
    }
}

void Fill_Sorvendix_Template(RefList<Sorvendix_Preset>& bank, Template kind)
{
    // As with the Tarnwick templates, the operation mode comes from the chosen row: 5 for Volume,
    // 0 for anything else.
    const Sorvendix_Row& row = kind == Template::Volume ? Sorvendix_Plain_Volume : Sorvendix_Plain_Wah;
    // Numbered from 1 as well, so both pedals' templates give the same names at the same index.
    for (int k = 0; k < bank.size(); ++k)
        Assign(*bank[k], row, Numbered(k + 1));
}

}  // namespace Wah_Factory
