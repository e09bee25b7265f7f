// The rig compiler's stages (see Rig_Compiler.h).
#include "easysetup/Rig_Compiler.h"

#include "app/App.h"
#include "link/ZubrakSerialPort.h"

namespace Rig_Compiler {

namespace {
// Channel byte of a slot: bits 0-3 the channel, bit 5 XLR, bit 6 Out A, bit 7 Out B.
constexpr byte Out_A = 0x40;
constexpr byte Out_B = 0x80;
constexpr byte Function_Mask = 0x07;
constexpr byte Numbering_From_1 = 0x80;
constexpr byte Function_Program_128 = 1;
constexpr byte Function_Program_Banks = 2;
constexpr byte Function_Convert_CC = 4;
constexpr byte Sound_Uses_Slot_Channel = 0x10;
constexpr byte Unscaled_Percent = 100;

const Model* Catalogue_Model(const KelmiranApp& app, byte maker, byte model)
{
    const auto& makers = app.Manufacturers_Array;
    if (maker >= makers.size() || !makers[maker])
        return nullptr;
    const auto& models = makers[maker]->Model;
    if (model >= models.size() || !models[model])
        return nullptr;
    return models[model].get();
}

// The seven per-slot fields of a sound, in the order they are moved.
template <class F>
void For_Each_Slot_Field(Preset& to, const Preset& from, F&& f)
{
    f(to.BPM_Numbers_Array, from.BPM_Numbers_Array);
    f(to.CC_Numbers_Array, from.CC_Numbers_Array);
    f(to.CC_Scale_Lowest_Val_Array, from.CC_Scale_Lowest_Val_Array);
    f(to.CC_Scale_Percent_Array, from.CC_Scale_Percent_Array);
    f(to.CC_Values_Array, from.CC_Values_Array);
    f(to.PC_Numbers_Array, from.PC_Numbers_Array);
    f(to.PC_Special_Function_Array, from.PC_Special_Function_Array);
}

bool Link_Failed(const ZubrakSerialPort& port) { return port.m_b_error || !port.IsConnected(); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Sound values follow moved devices

bool Move_Sound_Values(KelmiranApp& app)
{
    const auto& devices = app.Device_Settings_Array;
    bool moved = false;
    for (int a = 0; a < devices.size() && !moved; ++a)
        moved = devices[a] && devices[a]->Order_Stored_in_Zubrak != quint32(a);
    if (!moved)
        return false;

    app.Copy_Presets_Array();
    const int sounds = qMin(app.Presets_Array.size(), app.Presets_Array_Copy.size());
    for (int a = 0; a < devices.size(); ++a) {
        if (!devices[a])
            continue;
        const quint32 c = devices[a]->Order_Stored_in_Zubrak;
        // Only the eight slots hold values; a device beyond them keeps what stands.
        if (c != quint32(a) && c < quint32(Slot_Count) && a < Slot_Count) {
            for (int i = 0; i < sounds; ++i) {
                if (!app.Presets_Array[i] || !app.Presets_Array_Copy[i])
                    continue;
                For_Each_Slot_Field(*app.Presets_Array[i], *app.Presets_Array_Copy[i],
                                    [a, c](ByteTable<8>& live, const ByteTable<8>& snapshot) { live[a] = snapshot[c]; });
            }
        }
        devices[a]->Order_Stored_in_Zubrak = quint32(a);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Slots

void Compile_Device_Slot(KelmiranApp& app, int s, const Device_Settings& d)
{
    if (s < 0 || s >= Slot_Count)
        return;
    auto& pc = app.PC_Settings_Array;
    auto& basic = app.Basic_Settings_Array;
    if (app.Slot_Names_Array.size() > s)
        app.Slot_Names_Array[s] = d.Name;
    const Model* model = Catalogue_Model(app, d.Manufacturer_ID, d.Model_ID);
    byte function = model && model->Uses_Bank_Select ? Function_Program_Banks : Function_Program_128;
    if (d.Lowest_Preset_No == 1)
        function |= Numbering_From_1;
    pc[s] = byte((pc[s] & 0x78) | (function & 0x87));
    pc[8 + s] = byte((pc[8 + s] & 0xF0) | (d.Midi_Channel & 0x0F));
    if (!(pc[8 + s] & Out_A) && !(pc[8 + s] & Out_B))
        pc[8 + s] |= Out_A | Out_B;  // a slot sending nowhere sends on both outputs
    basic[32 + s] = d.Manufacturer_ID;
    basic[40 + s] = d.Model_ID;
    basic[48 + s] = byte((d.Special_Function & 0x7F) | (d.Uses_CC_32_as_Bank_Select ? 0x80 : 0));
}

void Compile_Empty_Slot(KelmiranApp& app, int s)
{
    if (s < 0 || s >= Slot_Count)
        return;
    if (app.Slot_Names_Array.size() > s)
        app.Slot_Names_Array[s].clear();
    app.PC_Settings_Array[s] &= byte(~Function_Mask);
    app.Basic_Settings_Array[32 + s] = 255;
    app.Basic_Settings_Array[40 + s] = 255;
    app.Basic_Settings_Array[48 + s] = 0;
}

bool Scale_Keep_Or_Reset(KelmiranApp& app, int s)
{
    if (s < 0 || s >= Slot_Count)
        return false;
    int used = 0;
    int in_step = 0;
    for (const auto& p : app.Presets_Array) {
        if (!p || !p->Used)
            continue;
        ++used;
        if (p->CC_Scale_Percent_Array[s] == p->PC_Numbers_Array[s])
            ++in_step;
    }
    if (2 * in_step >= used)
        return false;
    for (const auto& p : app.Presets_Array) {
        if (!p)
            continue;
        p->CC_Scale_Percent_Array[s] = Unscaled_Percent;
        p->CC_Scale_Lowest_Val_Array[s] = 0;
    }
    return true;
}

void Compile_Pedal_Slot(KelmiranApp& app, int s, byte pedal, byte fc_channel,
                        const std::function<void(const QString&)>& message)
{
    if (s != 6 && s != 7)
        return;
    auto& pc = app.PC_Settings_Array;
    const auto& pedals = app.Expression_Pedal_Settings_Array;
    if (pedal > 1 || pedal >= pedals.size() || !pedals[pedal]) {
        pc[s] &= 0x78;  // no pedal: switched off, numbering cleared
        return;
    }
    pc[16 + s] = Pedal_CC(pedal);
    Scale_Keep_Or_Reset(app, s);
    pc[s] = byte((pc[s] & 0xF8) | Function_Convert_CC);

    const Expression_Pedal_Settings& p = *pedals[pedal];
    const byte mode = p.Operation_Mode_ID;
    if (mode == 1 || mode == 2) {
        Ref<Device_Settings> device;
        for (const auto& d : app.Device_Settings_Array) {
            if (d && d->ID == p.Rel_Device_ID) {
                device = d;
                break;
            }
        }
        if (!device) {
            if (message)
                message(QStringLiteral("Debug: Device for slot %1 not Found").arg(s + 1));
        } else {
            pc[8 + s] = byte((pc[8 + s] & 0xF0) | (device->Midi_Channel & 0x0F));
            if (app.Slot_Names_Array.size() > s)
                app.Slot_Names_Array[s] = device->Name;
        }
        if (mode == 2) {
            // Every sound sends on the slot's channel, the one of the pedal's device.
            for (const auto& sound : app.Presets_Array)
                if (sound)
                    sound->PC_Special_Function_Array[s] =
                        byte((sound->PC_Special_Function_Array[s] & 0xE0) | Sound_Uses_Slot_Channel);
        }
    } else {
        if (app.Slot_Names_Array.size() > s)
            app.Slot_Names_Array[s] = QStringLiteral("CC Mapping");
        pc[8 + s] = byte((pc[8 + s] & 0xF0) | (fc_channel & 0x0F));
    }
}

void Compile_Slots(KelmiranApp& app, byte pedal_slot_6, byte pedal_slot_7, byte fc_channel,
                   const std::function<void(const QString&)>& message)
{
    while (app.Slot_Names_Array.size() < Slot_Count)
        app.Slot_Names_Array.append(QString());
    const auto& devices = app.Device_Settings_Array;
    for (int s = 0; s < Slot_Count; ++s) {
        if (s < devices.size() && devices[s]) {
            Compile_Device_Slot(app, s, *devices[s]);
            continue;
        }
        Compile_Empty_Slot(app, s);
        if (s == 6)
            Compile_Pedal_Slot(app, 6, pedal_slot_6, fc_channel, message);
        else if (s == 7)
            Compile_Pedal_Slot(app, 7, pedal_slot_7, fc_channel, message);
    }
}

// ---------------------------------------------------------------------------------------------
// Unit-wide settings

void Unit_Wide_Settings(KelmiranApp& app, byte fc_channel)
{
    auto& basic = app.Basic_Settings_Array;
    const byte c = byte(fc_channel & 0x1F);
    const Device_Settings* first = app.Device_Settings_Array.isEmpty() ? nullptr : app.Device_Settings_Array[0].get();
    // A device outside the catalogue counts as a model without tap or tuner controller.
    const Model* model = first ? Catalogue_Model(app, first->Manufacturer_ID, first->Model_ID) : nullptr;

    if (first && model && model->CC_used_for_Tap <= 127) {
        basic[4] = byte(first->Midi_Channel & 0x0F);
        basic[5] = model->CC_used_for_Tap;
        basic[6] = byte((basic[6] & 0x1F) | (app.PC_Settings_Array[8] & 0xC0));
        basic[6] = model->Tap_is_latching ? byte(basic[6] | 0x02) : byte(basic[6] & 0xFD);
    }
    basic[58] = first && model ? model->CC_used_for_Tuner : byte(255);

    const auto& pedals = app.Expression_Pedal_Settings_Array;
    const byte m1 = pedals.size() > 0 && pedals[0] ? pedals[0]->Operation_Mode_ID : 0;
    const byte m2 = pedals.size() > 1 && pedals[1] ? pedals[1]->Operation_Mode_ID : 0;
    basic[60] = byte((m1 & 3) | ((m2 & 3) << 2));

    for (int b : {0, 1, 2, 3})
        basic[b] = byte((basic[b] & 0xE0) | c);
    basic[8] = 0x3F;
    for (int b : {10, 11})
        basic[b] = byte((basic[b] & 0xE0) | c);
    const bool from_one = !app.Foot_Controler_Settings_Array.isEmpty() && app.Foot_Controler_Settings_Array[0]
        && app.Foot_Controler_Settings_Array[0]->Lowest_No == 1;
    basic[0] = byte((basic[0] & 0x3F) | (from_one ? 0xC0 : 0x80));
}

// ---------------------------------------------------------------------------------------------
// Sending

QString Model_Name(byte model_id)
{
    switch (model_id) {
    case 2: return QStringLiteral("V62");
    case 3: return QStringLiteral("V64");
    case 4: return QStringLiteral("V66");
    case 5: return QStringLiteral("V68");
    default: return QStringLiteral("??");
    }
}

QString Not_Found_Message(byte model_id)
{
    return QStringLiteral("No ") + Model_Name(model_id) + QStringLiteral(" Foot Controller found");
}

Send_Result Send_To_Unit(KelmiranApp& app)
{
    Send_Result result;
    ZubrakSerialPort* port = app.ComPort;
    if (!port)
        return result;
    result.connected = port->IsConnected() || app.Zubrak_Open_Communication();
    if (!result.connected)
        return result;

    // The windows' values (scaling, tempo, the used flags) go into the unit tables first, as every
    // write to the unit does.
    app.Merge_Arrays();
    app.Zubrak_Write();
    if (Link_Failed(*port))
        return result;
    if (!port->GetFootcontrollerInfo() || Link_Failed(*port))
        return result;

    const byte model = app.Foot_Controler_Settings_Array.isEmpty() || !app.Foot_Controler_Settings_Array[0]
        ? byte(0)
        : app.Foot_Controler_Settings_Array[0]->Model_ID;
    const auto& defaults = app.FC_default_settings_Array;
    int k = 0;
    for (qint64 i = 0; i < port->m_i_total_num_nodes && i < port->m_i_node_info.size(); ++i) {
        NodeInfo* node = port->m_i_node_info[i].get();
        if (!node || !node->m_b_is_footcontroller)
            continue;
        auto& bytes = node->FC_Settings_Array;
        const NodeInfo* record = k < defaults.size() ? defaults[k].get() : nullptr;
        if (record)
            bytes[0] = byte((bytes[0] & 0xE0) | (record->FC_Settings_Array[0] & 0x1F));
        const bool of_model = model >= 2 && (node->m_i_product_code & 15) == model;
        if (of_model) {
            const qint64 index = qint64(node->m_i_product_code) - qint64(Product_Code_V62);
            if (index >= 0 && index < defaults.size() && defaults[index]) {
                k = int(index);
                for (int b : {0, 1, 3, 8, 9, 12, 13, 14})
                    bytes[b] = defaults[k]->FC_Settings_Array[b];
            }
            result.found = true;
        }
        // A failed node write must not be followed by a commit.
        if (!port->SetFootcontrollerSettings(*node) || Link_Failed(*port))
            return result;
    }
    port->CommitFootcontrollerChanges(true);
    result.completed = true;
    return result;
}

}  // namespace Rig_Compiler
