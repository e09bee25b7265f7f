// Plain record classes of the configuration model. Records have public fields only and are shared by
// reference (std::shared_ptr): a list in App, a list row's tag, a dialog and a transfer hold one object.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>

using byte = quint8;

template <class T> using Ref = std::shared_ptr<T>;
template <class T> using RefList = QList<Ref<T>>;
template <std::size_t N> using ByteTable = std::array<quint8, N>;

// Device ID meaning "no device" in expression pedal targets.
constexpr quint32 No_Device_ID = 0xFFFFFFFFu;

// One sound.
class Preset {
public:
    byte Preset_No_before_Resort = 0;
    QString Name;
    byte R_Local_Values = 0;
    byte R_Values = 0;
    ByteTable<8> CC_Numbers_Array{};
    ByteTable<8> PC_Numbers_Array{};
    ByteTable<8> CC_Values_Array{};
    ByteTable<8> PC_Special_Function_Array{};
    ByteTable<8> BPM_Numbers_Array{};
    ByteTable<8> CC_Scale_Lowest_Val_Array{};
    ByteTable<8> CC_Scale_Percent_Array{};
    bool Used = false;
    std::array<quint32, 2> Exp_Pedal_Device_ID{};
};

// One song of the primary foot controller.
class Song {
public:
    quint32 ID = 0;
    quint32 xxxsort_order = 0;
    QString Name;
    ByteTable<10> Presets{};
    byte Song_Select_CC_No = 0;
};

// An ordered list of songs; Song_ID ends at the first 255.
class Setlist {
public:
    quint32 ID = 0;
    QString Name;
    ByteTable<100> Song_ID{};
    quint32 xxxsort_order = 0;
};

// One controlled MIDI device of the rig; its list position is its unit slot.
class Device_Settings {
public:
    quint32 ID = 0;
    QString Name;
    byte Manufacturer_ID = 0;
    byte Model_ID = 0;
    byte Midi_Channel = 0;
    quint32 Order_Stored_in_Zubrak = 0;
    byte Special_Function = 0;
    byte Lowest_Preset_No = 0;
    byte Lowest_Bank_Select_No = 0;
    bool Uses_CC_32_as_Bank_Select = false;
};

class Expression_Pedal_Settings {
public:
    byte ID = 0;
    quint32 Rel_Device_ID = 0;
    byte CC_No = 0;
    byte Operation_Mode_ID = 0;
};

class Foot_Controler_Settings {
public:
    byte ID = 0;
    byte Default_Tuner_SW_No = 0;
    byte Default_Tap_SW_No = 0;
    byte Operation_Mode_ID = 0;
    byte Model_ID = 0;
    byte Spez_Function = 0;
    byte Lowest_No = 0;
};

// Decoded form of one slot of the MIDI output table.
class PC_Settings {
public:
    byte Midi_Channel = 0;
    bool momentary_latching = false;
    byte Function_ID = 0;
    byte CC_No = 0;
    bool Send_to_OutA = false;
    bool Send_to_OutB = false;
    bool Send_to_XLR = false;
    byte Lowest_No = 0;
    byte Pre_Delay = 0;
};

// One short MIDI message forwarded by the unit ("$M" line).
class MidiCommand {
public:
    byte intf = 0;
    byte cmd = 0;
    byte data1 = 0;
    byte data2 = 0;
};

class Model {
public:
    byte Model_ID = 0;
    QString Name;
    // Shared with the standard controller names for the generic models.
    std::shared_ptr<QStringList> CC_Name_List = std::make_shared<QStringList>(QStringList(128, QString()));
    bool Uses_Bank_Select = false;
    std::shared_ptr<QList<bool>> CC_is_Continuos_List = std::make_shared<QList<bool>>(QList<bool>(128, false));
    byte CC_used_for_Tuner = 0;
    byte CC_used_for_Tap = 0;
    QStringList Special_Function_Name = QStringList(8, QString());
    byte Lowest_Preset_No = 0;
    byte Lowest_Bank_Select_No = 0;
    bool Uses_CC_32_as_Bank_Select = false;
    bool Tap_is_latching = false;
};

class Manufacturer {
public:
    byte Manufacturer_ID = 0;
    QList<std::shared_ptr<::Model>> Model;  // field named as the class: qualify the type
    QString Name;
};

class Default_CC_Names {
public:
    std::shared_ptr<QStringList> CC_Name_List = std::make_shared<QStringList>(QStringList(128, QString()));
    std::shared_ptr<QList<bool>> CC_is_Continuos_List = std::make_shared<QList<bool>>(QList<bool>(128, false));
};

// One preset of the Tarnwick pedal (packed form: 8 bytes).
class Wah_Preset {
public:
    bool Do_not_Change = false;
    QString Name;
    bool Bypass = false;
    bool Curve_Select = false;
    bool Wah_or_VCA = false;
    byte VCA_Low_Value = 0;
    byte Contour_Frequency = 0;
    byte Wah_Coli_Rating = 0;
    byte Output_Gain = 0;
    byte VCA_init_Position = 0;
    byte Wah_Gain = 0;
    byte Wah_Q = 0;
    bool Enable_Wah = false;
    byte Wah_Frequency = 0;
    bool Enable_Contour = false;
    bool Auto_Enable = false;
    byte xxxPreset_ID = 0;
    byte Auto_Wah_Mode = 0;
};

// One preset of the Sorvendix pedal (packed form: 16 bytes).
class Sorvendix_Preset {
public:
    bool PresetChange_Updates_Position = false;
    QString Name;
    byte Operation_Mode = 0;
    bool Curve_Select = false;
    bool AutoWah_DecayInvert = false;
    byte Range = 0;
    byte Contour_Frequency = 0;
    byte Wah_Coli_Rating = 0;
    byte Output_Gain = 0;
    byte VCA_init_Position = 0;
    byte Wah_InputGain = 0;
    byte AutoWah_Decay = 0;
    bool AutoWah_SenseInvert = false;
    byte Wah_Frequency = 0;
    byte AutoWah_Threshold = 0;
    bool Auto_Enable = false;
    byte AutoWah_Sense = 0;
    byte AutoWah_Mode = 0;
    byte Wah_QFactor = 0;
    byte AutoWah_TimeMSB = 0;
    byte AutoWah_TimeLSB = 0;
};

// One node on the Dornaline bus, or a default-settings record of a node model.
class NodeInfo {
public:
    bool m_b_is_footcontroller = false;
    quint32 m_i_product_code = 0;
    ByteTable<32> FC_Settings_Array{};
    quint32 m_i_unique_id = 0;
    qint8 m_i_fw_verision_minor = 0;
    qint8 m_i_fw_verision_major = 0;
    bool m_b_is_default_setting = false;
    ByteTable<1024> FC_Set_List_Array{};
    QStringList SongName = QStringList(100, QString());
    QStringList PresetName = QStringList(128, QString());

    // Sets the settings record to the node defaults; identity and lists are left as they are.
    void Constructor();
};

// Bus node product codes.
constexpr quint32 Product_Code_V62 = 0x10000002u;
constexpr quint32 Product_Code_V64 = 0x10000003u;
constexpr quint32 Product_Code_V66 = 0x10000004u;
constexpr quint32 Product_Code_V68 = 0x10000005u;
constexpr quint32 Product_Code_Display = 0x10000006u;
