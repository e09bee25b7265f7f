// The device catalogue as data tables, in catalogue order. Controller names are kept exactly as the
// devices label them (trailing blanks and spellings included): users match them against the device.
#include "app/Catalogue.h"

#include <array>
#include <initializer_list>

namespace {

// One named controller. makeModel uses cc directly as an index into the model's name and flag
// lists, with no range check, so a number must lie within those lists.
struct CC_Entry {
    int cc;
    const char* name;
    bool continuous;
};

// The tables below fill this struct by position, so a member added, removed or moved here shifts
// the meaning of each table's values. The members with defaults stand last so that tables can
// leave them out. Controllers are named either one by one in `controllers` or as a block through
// the run members; makeModel applies both.
struct Model_Entry {
    const char* name;
    bool uses_bank_select;
    byte lowest_preset_no;
    bool uses_cc32_as_bank_select;
    // Number of the model's tap controller, 14 for kTarnwick. The tables that list no tap
    // controller, kDravel and kGsp1101, hold 0 here.
    byte cc_used_for_tap;
    bool tap_is_latching;
    // Number of the model's tuner controller, 77 for kSorvendix. The tables without a tuner
    // controller hold 255, the value makeGeneric also sets.
    byte cc_used_for_tuner;
    // The position in this list is the option number: makeModel stores the first caption at index
    // 0, the second at index 1.
    std::initializer_list<const char*> special_function_names;  // captions of options 0, 1, ...
    // The entries may come in any order and leave gaps, since each carries its own number. If a
    // number appeared twice, the later entry would win.
    std::initializer_list<CC_Entry> controllers;
    // Names given as one run from `run_first` upward (used where a device names a long block).
    int run_first = 0;
    // Names take consecutive numbers from run_first, so a name inserted or dropped in the middle
    // renumbers all that follow it. An unused number inside a block needs an empty string to hold
    // its place.
    std::initializer_list<const char*> run_names = {};
    // Controller numbers, not offsets into run_names. With run_first 10, the first name of the run
    // is marked by 10 and not by 0.
    std::initializer_list<int> run_continuous = {};
};

// These two set how Pedal_CC_Rows shows a controller: a continuous one as plain text, any other in
// parentheses.
constexpr bool C = true;   // continuous
constexpr bool S = false;  // switch / step

// clang-format off

// ---- 1 "Kelmiran": the maker's own pedals ----
const Model_Entry kTarnwick{"Tarnwick", false, 0, false, 14, false, 255, {}, {
    {7,  "DidIro Effect | Volume", C},
    {14, "Tap (Auto Wah Tempo)", S},
    {72, "Do not change", S},
    {73, "Linear / Logarhythmic", S},
    {74, "Bypass", S},
    {75, "DidIro / Volume Operating Mode", S},
    {76, "Enable / Disable DidIro", S},
    {78, "Enable / DisableContour Boost", S},
    {79, "Auto Enable On/Off", S},
    {89, "Enable / Disable Auto Wah Wah", S},
    {90, "Input Gain", C},
    {91, "Q Factor", C},
    {92, "Coil Rating", C},
    {93, "DidIro Frequency", C},
    {94, "Contour Boost Frequency", C},
    {95, "Output Gain", C},
}};

// Shares several numbers with its neighbours but not always their meaning: 89 is a continuous
// "Range" here and a switch for the auto wah in kTarnwick. Compare the flag as well as the name
// when copying entries between these tables.
const Model_Entry kDravel{"Dravel", false, 0, false, 0, false, 255, {}, {
    {7,  "Volume", C},
    {72, "Do not change", S},
    {73, "Linear / Logarhythmic", S},
    {74, "Bypass", S},
    {79, "Auto Enable On/Off", S},
    {89, "Range", C},
    {95, "Output Gain", C},
}};

// Third in its manufacturer's list below, which gives it Model_ID 2.
const Model_Entry kSorvendix{"Sorvendix", false, 1, false, 14, false, 77, {}, {
    {7,  "DidIro Effect | Volume", C},
    {14, "Tap (Auto Wah Tempo)", S},
    {68, "Dynamic Wah invert Sense", S},
    {69, "Dynamic Wah invert Decay", S},
    {72, "Preset Recall updates Position", S},
    {73, "Linear / Logarhythmic", S},
    {74, "True Bypass", S},
    {75, "DidIro / Volume Operating Mode", S},
    {76, "Enable / Disable DidIro", S},
    {77, "Tuner On/Off", S},
    {78, "Enable / Disable Contour Boost", S},
    {79, "Auto Enable On/Off", S},
    {80, "Operaion Mode", S},
    {83, "Dynamic Wah Threshold", C},
    {84, "Dynamic Wah Sense", C},
    {85, "Dynamic Wah Decay", C},
    {88, "Auto Wah Mode", S},
    {89, "Range", C},
    {90, "Input Gain", C},
    {91, "Q Factor", C},
    {92, "Coil Rating", C},
    {93, "DidIro Frequency", C},
    {94, "Contour Boost Frequency", C},
    {95, "Output Gain", C},
}};

// ---- 2 "Kemper" ----
const Model_Entry kProfiler{"Profiler", true, 1, true, 30, false, 31,
    {"Use Song Select to recall Performance",
     "CC 50 to 54 on Midi In = Footswitch 1-5 (Slot recall)"}, {
    {1,  "Wah-Pedal", C},
    {4,  "Pitch-Pedal ", C},
    {7,  "Volumen-Pedal", C},
    {11, "Morph-Pedal ", C},
    {16, "Toggle all Stomps", S},
    {17, "Stomp A On/Off ", S},
    {18, "Stomp B On/Off ", S},
    {19, "Stomp C On/Off ", S},
    {20, "Stomp D On/Off ", S},
    {22, "Effect X On/Off", S},
    {24, "Effect Mod On/Off", S},
    {26, "Delay On/Off", S},
    {27, "Delay (with tail) On/Off", S},
    {28, "Reverb On/Off", S},
    {29, "Reverb (with tail) On/Off", S},
    {30, "Tap Tempo", S},
    {31, "Tuner On/Off", S},
    {33, "Rotary Speaker slow/fast", S},
    {34, "Delay Infinity", S},
    {35, "Delay Hold", S},
    {47, "Preselected performance index", S},
    {48, "Select next performance", S},
    {49, "Select previous performance", S},
    {50, "Select Slot 1 of current performance", S},
    {51, "Select Slot 2 of current performance", S},
    {52, "Select Slot 3 of current performance", S},
    {53, "Select Slot 4 of current performance", S},
    {54, "Select Slot 5 of current performance", S},
    {68, "Delay Mix", C},
    {69, "Delay Feedback", C},
    {70, "Reverb Mix", C},
    {71, "Reverb Time", C},
    {72, "Amplifier Gain", C},
    {73, "Monitor Volume", S},
}};

// ---- 3 "Fractal Audio": controllers 10-98 shared by both models, 99-124 on the second only ----
#define AXE_FX_BLOCK_10_98 \
    "Input Volume", "Out 1 Volume", "Out 2 Volume", "Bypass", "Tap Tempo", "Tuner On/Off", \
    "External Control 1", "External Control 2", "External Control 3", "External Control 4", "External Control 5", "External Control 6", \
    "External Control 7", "External Control 8", "External Control 9", "External Control 10", "External Control 11", "External Control 12", \
    "Looper Record", "Looper Play", "Looper Once", "Looper Dub", "Looper Rev", "Looper Bypass", \
    "Scene Select", "Volume Increment", "Volume Decrement", "Amp 1 Bypass", "Amp 2 Bypass", "Cab 1 Bypass", \
    "Cab 2 Bypass", "Chorus 1 Bypass", "Chorus 2 Bypass", "Compressor 1 Bypass", "Compressor 2 Bypass", "Crossover 1 Bypass", \
    "Crossover 2 Bypass", "Delay 1 Bypass", "Delay 2 Bypass", "Drive 1 Bypass", "Drive 2 Bypass", "Enhancer Bypass", \
    "Filter 1 Bypass", "Filter 2 Bypass", "Filter 3 Bypass", "Filter 4 Bypass", "Flanger 1 Bypass", "Flanger 2 Bypass", \
    "Formant 1 Bypass", "FX Loop Bypass", "Gate/Expander 1 Bypass", "Gate/Expander 2 Bypass", "Graphic EQ 1 Bypass", "Graphic EQ 2 Bypass", \
    "Graphic EQ 3 Bypass", "Graphic EQ 4 Bypass", "Megatap Delay Bypass", "Multiband Comp 1 Bypass", "Multiband Comp 2 Bypass", \
    "Multi-Delay 1 Bypass", \
    "Multi-Delay 2 Bypass", "Parametric EQ 1 Bypass", "Parametric EQ 2 Bypass", "Parametric EQ 3 Bypass", "Parametric EQ 4 Bypass", "Phaser 1 Bypass", \
    "Phaser 2 Bypass", "Pitch Shifter 1 Bypass", "Pitch Shifter 2 Bypass", "Quad Chorus 1 Bypass", "Quad Chorus 2 Bypass", "Resonator 1 Bypass", \
    "Resonator 2 Bypass", "Reverb 1 Bypass", "Reverb 2 Bypass", "Ring Modulator Bypass", "Rotary 1 Bypass", "Rotary 2 Bypass", \
    "Synth 1 Bypass", "Synth 2 Bypass", "Tremolo 1 Bypass", "Tremolo 2 Bypass", "Vocoder Bypass", "Volume/Pan 1 Bypass", \
    "Volume/Pan 2 Bypass", "Volume/Pan 3 Bypass", "Volume/Pan 4 Bypass", "Didiro 1 Bypass", "Didiro 2 Bypass"

// Matches the block above by position: counting from 10, the three volumes fall on 10-12 and the
// twelve external controls on 16-27. Bypass, tap and tuner at 13-15 are switches and are left out.
// A change to the order of the names must be repeated here, and in the tap and tuner numbers 14
// and 15 of both models.
#define AXE_FX_CONTINUOUS 10, 11, 12, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27

// The two empty braces are the special function captions and the single controllers; the names
// come wholly from the run that starts at 10.
const Model_Entry kAxeFxStandard{"Axe FX Standard/Ultra", true, 0, false, 14, true, 15, {}, {},
    10, {AXE_FX_BLOCK_10_98}, {AXE_FX_CONTINUOUS}};

// The shared block holds 89 names and ends at 98, so "Tone Matching" lands on 99 and the last of
// the 26 extra names, "Scene Decrement", on 124. Adding a name to the shared block would push all
// of these up.
const Model_Entry kAxeFxII{"Axe FX II", true, 0, false, 14, true, 15, {}, {},
    10, {AXE_FX_BLOCK_10_98,
         "Tone Matching", "Amp 1 X/Y", "Amp 2 X/Y", "Cab 1 X/Y", "Cab 2 X/Y", "Chorus 1 X/Y",
         "Chorus 2 X/Y", "Delay 1 X/Y", "Delay 2 X/Y", "Drive 1 X/Y", "Drive 2 X/Y", "Flanger 1 X/Y",
         "Flanger 2 X/Y", "Phaser 1 X/Y", "Phaser 2 X/Y", "Pitch 1 X/Y", "Pitch 2 X/Y", "Reverb 1 X/Y",
         "Reverb 2 X/Y", "Didiro 1 X/Y", "Didiro 2 X/Y", "Looper Half", "Looper Undo", "Metronome",
         "Scene Increment", "Scene Decrement"},
    {AXE_FX_CONTINUOUS}};

#undef AXE_FX_BLOCK_10_98
#undef AXE_FX_CONTINUOUS

// ---- 4 "Avid" ----
const Model_Entry kElevenRack{"Eleven Rack", true, 0, false, 64, false, 69, {}, {
    {3,   "Amp - Parameter 1", S},
    {4,   "WAH Wah", S},
    {7,   "VOLUME PEDAL", S},
    {10,  "Amp - Parameter 2", S},
    {11,  "MULTI FX CONTROL", S},
    {13,  "Amp - Parameter 3", S},
    {14,  "Amp - Parameter 4", S},
    {15,  "Amp - Parameter 5", S},
    {16,  "Amp - Parameter 6", S},
    {17,  "Rig Level", S},
    {18,  "FX-Loop MIX", S},
    {19,  "FX-Loop Send", S},
    {20,  "FX1 - Parameter 2", S},
    {21,  "Amp - Parameter 7", S},
    {22,  "Amp - Parameter 8", S},
    {23,  "Amp - Parameter 9", S},
    {24,  "Amp - Parameter 10", S},
    {25,  "DIST BYPASS", S},
    {27,  "DISTORTION Drive", S},
    {28,  "DELAY BYPASS", S},
    {33,  "DELAY SYNC", S},
    {34,  "DELAY MOD", S},
    {35,  "DELAY FEEDBACK", S},
    {36,  "REVERB BYPASS", S},
    {38,  "Reverb DECAY", S},
    {39,  "Reverb PRE-DELAY", S},
    {40,  "Reverb TONE", S},
    {42,  "FX1 - Parameter 3", S},
    {43,  "WAH BYPASS", S},
    {45,  "Amp - Parameter 11", S},
    {48,  "DELAY DEPTH", S},
    {49,  "DELAY EXPANDED DELAY", S},
    {50,  "MOD BYPASS", S},
    {52,  "Modulation - Parameter 2", S},
    {53,  "Modulation - Parameter 3", S},
    {54,  "Modulation - Parameter 4", S},
    {55,  "DELAY NOISE", S},
    {57,  "Modulation - Parameter 5", S},
    {60,  "FX1 - Parameter 4", S},
    {61,  "Modulation - Parameter 1", S},
    {62,  "DELAY Time", S},
    {63,  "FX1 BYPASS", S},
    {64,  "TAP TEMPO", S},
    {69,  "Tuner", S},
    {71,  "CAB/MIC BYPASS", S},
    {75,  "Volume Pedal Bypass", S},
    {76,  "Reverb TYPE", S},
    {77,  "FX1 - Parameter 5", S},
    {78,  "DISTORTION CUT / TONE", S},
    {79,  "DISTORTION VOLUME", S},
    {84,  "Amp - Parameter 12", S},
    {85,  "DELAY MIX", S},
    {86,  "FX2 BYPASS", S},
    {87,  "DELAY INPUT LEVEL", S},
    {92,  "AMP OUTPUT", S},
    {96,  "FX2 - Parameter 5", S},
    {97,  "FX2 - Parameter 6", S},
    {107, "FX LOOP BYPASS", S},
    {108, "FX-Loop Return", S},
    {111, "AMP BYPASS", S},
    {112, "Amp - Parameter 13", S},
    {113, "FX2 - Parameter 2", S},
    {114, "FX2 - Parameter 3", S},
    {115, "FX2 - Parameter 4", S},
    {116, "FX1 - Parameter 6", S},
}};

// ---- 5 "Line 6" ----
const Model_Entry kPodHdPro{"Pod HD pro", true, 0, false, 64, false, 69, {}, {
    {0,  "Bank Select", C},
    {1,  "EXP 1 Pedal", C},
    {2,  "EXP 2 Pedal", C},
    {51, "FS1 Assignment On/Off", C},
    {52, "FS2 Assignment On/Off", C},
    {53, "FS3 Assignment On/Off", C},
    {54, "FS4 Assignment On/Off", C},
    {55, "FS5 Assignment On/Off", C},
    {56, "FS6 Assignment On/Off", C},
    {57, "FS7 Assignment On/Off", C},
    {58, "FS8 Assignment On/Off", C},
    {59, "", C},  // flagged continuous but unnamed, so never offered
    {60, "Looper Record/Overdub (FS5)", S},
    {61, "Looper Play/Stop (FS5)", S},
    {62, "Looper Play Once (FS2)", S},
    {63, "Looper Undo (FS1)", S},
    {64, "Tap Tempo", S},
    {65, "Looper Forward/Reverse (FS8)", S},
    {67, "Looper Pre/Post (FS3)", S},
    {68, "Looper Full/Half Speed (FS7)", S},
    {69, "Tuner", S},
    {99, "Looper Mode On/Off", S},
}};

// The looper and tap numbers largely follow kPodHdPro, but the tuner is 68 here and 69 there,
// where 68 is a looper function. The tuner number in the first row of values has to agree with the
// controller entry.
const Model_Entry kHelix{"Helix", true, 0, false, 64, false, 68, {}, {
    {0,  "Bank Select", C},
    {1,  "EXP 1 Pedal", C},
    {2,  "EXP 2 Pedal", C},
    {3,  "EXP 3 Pedal", C},
    {32, "Setlist Select", C},
    {49, "FS1 (Stomp footswitch mode only)", C},
    {50, "FS2 (Stomp footswitch mode only)", C},
    {51, "FS3 (Stomp footswitch mode only)", C},
    {52, "FS4 (Stomp footswitch mode only)", C},
    {53, "FS5 (Stomp footswitch mode only)", C},
    {54, "FS7 (Stomp footswitch mode only)", C},
    {55, "FS8 (Stomp footswitch mode only)", C},
    {56, "FS9 (Stomp footswitch mode only)", C},
    {57, "FS10 (Stomp footswitch mode only)", C},
    {58, "FS11 (Stomp footswitch mode only)", C},
    {59, "EXP Toe switch", C},
    {60, "Looper Record/Overdub switch (FS8)", S},
    {61, "Looper Play/Stop switch (FS9)", S},
    {62, "Looper Play Once switch (FS3)", S},
    {63, "Looper Undo switch (FS2)", S},
    {64, "Tap Tempo", S},
    {65, "Looper Forward/Reverse switch (FS11)", S},
    {66, "Looper Full/Half Speed (FS10)", S},
    {67, "Looper block on/off", S},
    {68, "Tuner", S},
}};

// ---- 6 "Digitech" ----
const Model_Entry kGsp1101{"GSP1101", true, 0, false, 0, false, 255, {}, {},
    1, {"Global Controller 1", "Global Controller 2", "Global Controller 3", "Global Controller 4",
        "Global Controller 5", "Global Controller 6", "Global Controller 7", "Global Controller 8",
        "Global Controller 9", "Global Controller 10", "Global Controller 11", "Global Controller 12",
        "Global Controller 13", "Global Controller 14", "Global Controller 15", "Global Controller 16"},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};

// Order matters in both directions: an entry's place in kManufacturers gives its Manufacturer_ID
// and a model's place in `models` gives its Model_ID. Inserting or sorting entries would make
// stored IDs select another device, so new ones belong at the end. The pointers refer to the
// constant tables above, which live as long as the program.
struct Manufacturer_Entry {
    const char* name;
    std::initializer_list<const Model_Entry*> models;
};

// Manufacturer 0 ("Generic") is built apart: its models share the standard controller names.
const std::array<Manufacturer_Entry, 6> kManufacturers{{
    {"Kelmiran", {&kTarnwick, &kDravel, &kSorvendix}},
    {"Kemper", {&kProfiler}},
    {"Fractal Audio", {&kAxeFxStandard, &kAxeFxII}},
    {"Avid", {&kElevenRack}},
    {"Line 6", {&kPodHdPro, &kHelix}},
    {"Digitech", {&kGsp1101}},
}};
// clang-format on

Ref<::Model> makeGeneric(byte id, const char* name, bool uses_bank_select, const Default_CC_Names& standard)
{
    // Fields not set here, such as the tap controller and the special function captions, keep the
    // defaults of a new Model.
    auto m = std::make_shared<::Model>();
    m->Model_ID = id;
    m->Name = QString::fromUtf8(name);
    m->Uses_Bank_Select = uses_bank_select;
    m->Lowest_Preset_No = 255;
    // Both generic models are given the lists of the same `standard` object, whereas makeModel
    // writes into the lists a new model brings with it. Writing names through a generic model
    // would therefore not stay within that model.
    m->CC_Name_List = standard.CC_Name_List;
    m->CC_is_Continuos_List = standard.CC_is_Continuos_List;
    m->CC_used_for_Tuner = 255;
    return m;
}

// Turns one table into a catalogue model. The order of the steps counts: single controllers go in
// first and the run after them, so a run name replaces a single entry with the same number.
Ref<::Model> makeModel(byte id, const Model_Entry& e)
{
    auto m = std::make_shared<::Model>();
    m->Model_ID = id;
    m->Name = QString::fromUtf8(e.name);
    m->Uses_Bank_Select = e.uses_bank_select;
    m->Lowest_Preset_No = e.lowest_preset_no;
    m->Uses_CC_32_as_Bank_Select = e.uses_cc32_as_bank_select;
    // References to the new model's own lists, filled in place. They must already exist and be
    // long enough for the highest number in the table, 124 in kAxeFxII, because the loops assign
    // by index and never append.
    QStringList& names = *m->CC_Name_List;
    QList<bool>& continuous = *m->CC_is_Continuos_List;
    for (const CC_Entry& c : e.controllers) {
        names[c.cc] = QString::fromUtf8(c.name);
        continuous[c.cc] = c.continuous;
    }
    // Counts upward from run_first: for kGsp1101 it starts at 1 and the sixteen names fill 1-16.
    // With no run names the loop does nothing and the 0 in run_first has no effect.
    int cc = e.run_first;
    for (const char* name : e.run_names)
        names[cc++] = QString::fromUtf8(name);
    // Only sets flags, so a run controller missing from run_continuous keeps the flag the new
    // model started with.
    for (int c : e.run_continuous)
        continuous[c] = true;
    m->CC_used_for_Tap = e.cc_used_for_tap;
    m->CC_used_for_Tuner = e.cc_used_for_tuner;
    m->Tap_is_latching = e.tap_is_latching;
    // The caption index is the option number. The captions must fit the model's
    // Special_Function_Name storage, as nothing here limits k.
    int k = 0;
    for (const char* caption : e.special_function_names)
        m->Special_Function_Name[k++] = QString::fromUtf8(caption);
    return m;
}

} // namespace

namespace Catalogue {

// Builds the list so that a manufacturer's index equals its Manufacturer_ID and a model's index
// equals its Model_ID. Find_Model relies on this, as it looks up by index and never compares the
// stored IDs.
RefList<Manufacturer> Build(const Default_CC_Names& standard)
{
    RefList<Manufacturer> catalogue;

    auto generic = std::make_shared<Manufacturer>();
    generic->Manufacturer_ID = 0;
    generic->Name = QStringLiteral("Generic");
    catalogue.append(generic);
    // Model 0 of manufacturer 0 is also the fallback of Pedal_CC_Rows, so it has to stay first.
    generic->Model.append(makeGeneric(0, "max. 128 Presets", false, standard));
    generic->Model.append(makeGeneric(1, "more than 128 Presets", true, standard));

    // Starts at 1 because the generic manufacturer has taken index 0; "Kelmiran" becomes 1 and
    // "Digitech" 6.
    byte id = 1;
    for (const Manufacturer_Entry& entry : kManufacturers) {
        auto man = std::make_shared<Manufacturer>();
        man->Manufacturer_ID = id++;
        man->Name = QString::fromUtf8(entry.name);
        catalogue.append(man);
        // Restarts for each manufacturer, so a Model_ID identifies a device only together with its
        // Manufacturer_ID. Manufacturer 5 with model 1 is "Helix", while 3 with 1 is "Axe FX II".
        byte model_id = 0;
        for (const Model_Entry* model : entry.models)
            man->Model.append(makeModel(model_id++, *model));
    }
    return catalogue;
}

// Returns null for any pair outside the catalogue, so callers can pass stored bytes unchecked but
// must test the result. A slot at its factory values, 255 for manufacturer and model, gives null
// in this way.
Ref<::Model> Find_Model(const RefList<Manufacturer>& catalogue, int manufacturer_id, int model_id)
{
    // The bounds are tested before the entry is read; the last test covers an empty reference
    // inside the list.
    if (manufacturer_id < 0 || manufacturer_id >= catalogue.size() || !catalogue[manufacturer_id])
        return nullptr;
    const auto& models = catalogue[manufacturer_id]->Model;
    if (model_id < 0 || model_id >= models.size())
        return nullptr;
    return models[model_id];
}

// A stored number of Bank_Numbers or above is no usable bank and counts as bank 0; smaller values
// are returned unchanged.
byte Lowest_Bank_Of(const ::Model& model)
{
    return model.Lowest_Bank_Select_No < Bank_Numbers ? model.Lowest_Bank_Select_No : byte(0);
}

// Lists the named controllers in ascending order. Unnamed ones are skipped, so a row's index is
// not its controller number: the first row of kDravel is controller 7 and the second 72. Use the
// number held in the row to get from a selection back to the controller.
QList<Pedal_CC_Row> Pedal_CC_Rows(const RefList<Manufacturer>& catalogue, const Ref<::Model>& model)
{
    // Without a model the first generic one supplies the standard names. If the catalogue is empty
    // too, m stays null and the result is an empty list.
    Ref<::Model> m = model ? model : Find_Model(catalogue, 0, 0);
    QList<Pedal_CC_Row> rows;
    if (!m || !m->CC_Name_List || !m->CC_is_Continuos_List)
        return rows;
    const QStringList& names = *m->CC_Name_List;
    const QList<bool>& continuous = *m->CC_is_Continuos_List;
    // Limited by the shorter of the two lists as well as by 128, so one index is valid for both
    // names and flags.
    const int n = int(std::min<qsizetype>({qsizetype(128), names.size(), continuous.size()}));
    for (int cc = 0; cc < n; ++cc) {
        // The name alone decides whether a controller is offered; number 59 of kPodHdPro is
        // dropped here although it is flagged continuous.
        if (names[cc].isEmpty())
            continue;
        const QString text = QString::number(cc) + QStringLiteral(" - ") + names[cc];
        // For kDravel this gives "7 - Volume" for the continuous controller 7 and "(74 - Bypass)"
        // for the switch 74.
        rows.append({continuous[cc] ? text : QStringLiteral("(") + text + QStringLiteral(")"), cc});
    }
    return rows;
}

} // namespace Catalogue
