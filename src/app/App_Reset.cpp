// Factory defaults of the unit tables, the sounds and the bus node default records, and the loop
// link rule. Resets write the model only: callers refresh the windows.
#include "app/App.h"

#include <array>

namespace {

// Factory values of basic settings bytes 0-61; bytes 8 and 14 also keep some old bits (below).
// clang-format off
constexpr std::array<byte, 62> kBasicDefaults{
    /*  0 */ 208, 16, 16, 144, 0, 14, 0, 96,
    /*  8 */ 56, 51, 16, 16, 16, 255, 0, 0,
    /* 16 */ 0, 1, 2, 3, 4, 5, 6, 7,               // multiple tap command i: channel i+1
    /* 24 */ 14, 14, 14, 14, 14, 14, 14, 14,       // multiple tap commands: controller 14
    /* 32 */ 255, 255, 255, 255, 255, 255, 255, 255, // slot device: manufacturer none
    /* 40 */ 255, 255, 255, 255, 255, 255, 255, 255, // slot device: model none
    /* 48 */ 0, 0, 0, 0, 0, 0, 0, 0,               // slot device: no special functions
    /* 56 */ 16, 255, 255, 1, 0, 0,
};
// clang-format on

// Bits that survive the reset: byte 8 bits 0-1 and byte 14 bit 7 are service options of the unit.
constexpr byte kKeepMask8 = 0x03;
constexpr byte kKeepMask14 = 0x80;

// Channel loops of a group by its option 0-3 (bits relative to the group's first loop).
constexpr std::array<byte, 4> kChannelMaskByOption{0x0, 0x3, 0x7, 0xF};

} // namespace

void KelmiranApp::Reset_All()
{
    File_Name = QStringLiteral("Untitled");
    // Forget the file as well: a plain Save after a reset must ask for a name rather than
    // overwrite the configuration that was open before with factory values.
    File.clear();
    Reset_Basic_Settings();
    Reset_PC_Table();
    Reset_CC_Table();
    Reset_BPM_Table();
    Reset_Local_Relais();
    Reset_Relais();
    Reset_Switch_Assignment();
    Reset_Preset_Names();
    for (int s = 0; s < 8; ++s) {
        PC_Settings_Array[s] = 0;
        PC_Settings_Array[8 + s] = byte(192 + s);
        PC_Settings_Array[16 + s] = 7;
        PC_Settings_Array[24 + s] = 0;
    }
    PC_Settings_Array[0] = 1;
    for (int j = 0; j < 8; ++j) {
        R_Settings_Array[j] = byte(j);
        R_Settings_Array[8 + j] = 8;
    }
    Songs_Array.clear();
    Setlists_Array.clear();
    Song_Select_CC_Array.fill(255);
    Flag_Preset_from_HD_is_loaded = false;
    Set_Item_Flag(m_i_last_selected_window, QStringLiteral("FileSave"), false);
}

void KelmiranApp::Reset_Basic_Settings()
{
    const byte old8 = Basic_Settings_Array[8];
    const byte old14 = Basic_Settings_Array[14];
    for (std::size_t i = 0; i < kBasicDefaults.size(); ++i)
        Basic_Settings_Array[i] = kBasicDefaults[i];
    Basic_Settings_Array[8] = byte((old8 & kKeepMask8) | kBasicDefaults[8]);
    Basic_Settings_Array[14] = byte((old14 & kKeepMask14) | kBasicDefaults[14]);
}

void KelmiranApp::Reset_Switch_Assignment()
{
    Basic_Settings_Array[3] = 144;
    Basic_Settings_Array[8] = byte(Basic_Settings_Array[8] | 4);
    Basic_Settings_Array[15] = byte(Basic_Settings_Array[15] | 3);
    for (int j = 0; j < 8; ++j) {
        SW_Settings_Array[j] = 192;
        SW_Settings_Array[8 + j] = byte(20 + j);
        SW_Settings_Array[16 + j] = 127;
        SW_Settings_Array[24 + j] = 0;
    }
}

namespace {

// Each reset's share of one sound; New_Sound takes them all.
void Factory_Program_Numbers(Preset& p, int number) { p.PC_Numbers_Array.fill(byte(number)); }

void Factory_Controllers(Preset& p)
{
    p.CC_Numbers_Array.fill(255);
    p.CC_Values_Array.fill(0);
    p.CC_Scale_Percent_Array.fill(100);
    p.CC_Scale_Lowest_Val_Array.fill(0);
    p.PC_Special_Function_Array.fill(16);
    p.Exp_Pedal_Device_ID.fill(No_Device_ID);
}

void Factory_Tempos(Preset& p) { p.BPM_Numbers_Array.fill(255); }

void Factory_Loops(Preset& p, int number) { p.R_Values = number < 8 ? byte(1u << number) : byte(0); }

void Factory_Tap_Relay(Preset& p) { p.R_Local_Values = 0; }

void Factory_Name(Preset& p)
{
    p.Name.clear();
    p.Used = false;
}

} // namespace

Preset KelmiranApp::New_Sound(int number)
{
    Preset p;
    Factory_Program_Numbers(p, number);
    Factory_Controllers(p);
    Factory_Tempos(p);
    Factory_Loops(p, number);
    Factory_Tap_Relay(p);
    Factory_Name(p);
    return p;
}

Ref<Foot_Controler_Settings> KelmiranApp::New_Foot_Controller()
{
    auto fc = std::make_shared<Foot_Controler_Settings>();
    fc->ID = 0;
    // The Guitar Rig page starts on its first model, a V68 in its first operating mode, and a file
    // without a controller record must open showing the same.
    fc->Model_ID = byte(Product_Code_V68 & 0x0F);
    fc->Operation_Mode_ID = 0;
    fc->Lowest_No = 1;  // songs and switches numbered from 1
    return fc;
}

RefList<Expression_Pedal_Settings> KelmiranApp::New_Expression_Pedals()
{
    RefList<Expression_Pedal_Settings> pedals;
    for (int i = 0; i <= 1; ++i) {
        auto pedal = std::make_shared<Expression_Pedal_Settings>();
        pedal->ID = byte(i);
        pedal->Rel_Device_ID = No_Device_ID;
        pedals.append(pedal);
    }
    return pedals;
}

// The sound resets visit a fixed 128 presets; a shorter list (never expected) is reset as far as it goes.
void KelmiranApp::Reset_PC_Table()
{
    for (int p = 0; p < 128 && p < Presets_Array.size(); ++p)
        Factory_Program_Numbers(*Presets_Array[p], p);
}

void KelmiranApp::Reset_CC_Table()
{
    for (int p = 0; p < 128 && p < Presets_Array.size(); ++p)
        Factory_Controllers(*Presets_Array[p]);
}

void KelmiranApp::Reset_BPM_Table()
{
    for (int p = 0; p < 128 && p < Presets_Array.size(); ++p)
        Factory_Tempos(*Presets_Array[p]);
}

void KelmiranApp::Reset_Relais()
{
    for (int p = 0; p < 128 && p < Presets_Array.size(); ++p)
        Factory_Loops(*Presets_Array[p], p);
}

void KelmiranApp::Reset_Local_Relais()
{
    for (int p = 0; p < 128 && p < Presets_Array.size(); ++p)
        Factory_Tap_Relay(*Presets_Array[p]);
}

void KelmiranApp::Reset_Preset_Names()
{
    for (int p = 0; p < 128 && p < Presets_Array.size(); ++p)
        Factory_Name(*Presets_Array[p]);
    for (int s = 0; s < 8; ++s) {
        Slot_Names_Array[s].clear();
        R_Names_Array[s].clear();
    }
    R_Local_Names_Array[0].clear();
}

void KelmiranApp::Reset_FC_Defaults()
{
    if (FC_default_settings_Array.size() < 16)
        FC_default_settings_Array.resize(16);
    for (int k = 0; k < 16; ++k) {
        auto node = std::make_shared<NodeInfo>();
        node->Constructor();
        node->m_b_is_footcontroller = true;
        node->m_i_fw_verision_major = -1;
        node->m_i_fw_verision_minor = -1;
        node->m_i_product_code = Product_Code_V62 + quint32(k);
        node->m_b_is_default_setting = true;
        if (node->m_i_product_code == Product_Code_V66)
            node->FC_Settings_Array[4] = 6;
        if (node->m_i_product_code == Product_Code_Display) {
            node->FC_Settings_Array[6] = 63;
            node->FC_Settings_Array[2] = 40;
            for (int b = 8; b <= 11; ++b)
                node->FC_Settings_Array[b] = 0;
        }
        FC_default_settings_Array[k] = node;
    }
}

byte KelmiranApp::Normalised_Loops(byte loops, int option_a, int option_b, bool linked)
{
    auto channels = [](int option) { return kChannelMaskByOption[option >= 0 && option <= 3 ? option : 0]; };
    const byte channels_a = channels(option_a);
    const byte channels_b = channels(option_b);
    byte out = loops;
    bool any_a = false;
    bool any_b = false;
    // One channel loop on per group (per linked pair), the first one kept; a group without one
    // gets its first.
    if (channels_a) {
        for (int k = 0; k < 4; ++k)
            if ((channels_a & (1 << k)) && (loops & (1 << k))) {
                if (any_a)
                    out = BitClear(out, byte(1 << k));
                any_a = true;
            }
        if (!any_a && !linked)
            out |= 0x01;
    }
    if (channels_b) {
        for (int k = 0; k < 4; ++k)
            if ((channels_b & (1 << k)) && (loops & (1 << (4 + k)))) {
                if (any_b || (linked && any_a))
                    out = BitClear(out, byte(1 << (4 + k)));
                any_b = true;
            }
        if (!any_b && !linked)
            out |= 0x10;
        if (!any_b && !any_a && linked)
            out |= 0x01;
    }
    return out;
}

void KelmiranApp::Relais_Calculate_Radio_Link_and_Store(byte sound, byte loop, bool on)
{
    // Callers pass 0-127 and 0-7 only; anything else would index outside the tables.
    if (sound >= Presets_Array.size() || loop > 7 || !Presets_Array[sound])
        return;
    Preset& preset = *Presets_Array[sound];
    const byte stored = preset.R_Values;
    byte v = stored;

    const byte options = Basic_Settings_Array[7];
    const bool linkedGroups = (options & 0x10) != 0;
    const byte channelsA = kChannelMaskByOption[options & 0x3];
    const byte channelsB = byte(kChannelMaskByOption[(options >> 2) & 0x3] << 4);
    const byte channels = byte(channelsA | channelsB);
    const byte loopBit = byte(1u << loop);
    const bool groupB = loop >= 4;
    const bool isChannel = (channels & loopBit) != 0;

    bool effective = on;
    const bool allowOff = (Basic_Settings_Array[15] & (groupB ? 0x08 : 0x04)) != 0;
    if (isChannel && allowOff && (stored & loopBit))
        effective = false;

    v = effective ? byte(v | loopBit) : BitClear(v, loopBit);

    const byte sw = R_Settings_Array[loop];
    if ((sw & 0x08) == 0) {
        for (int k = 0; k < 8; ++k) {
            const byte other = R_Settings_Array[k];
            if ((other & 0x08) == 0 && (other & 0x07) == (sw & 0x07)) {
                const byte bit = byte(1u << k);
                v = effective ? byte(v | bit) : BitClear(v, bit);
            }
        }
    }

    if (isChannel) {
        const byte range = linkedGroups ? byte(0xFF) : (groupB ? byte(0xF0) : byte(0x0F));
        for (int k = 0; k < 8; ++k) {
            const byte bit = byte(1u << k);
            if (k != loop && (range & bit) && (channels & bit))
                v = BitClear(v, bit);
        }
    }

    preset.R_Values = v;
}
