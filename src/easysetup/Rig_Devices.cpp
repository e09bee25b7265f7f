#include "easysetup/Rig_Devices.h"

#include "app/App.h"

#include <algorithm>

namespace Rig_Devices {

Ref<Device_Settings> Find(quint32 id)
{
    for (const auto& d : std::as_const(App().Device_Settings_Array))
        if (d && d->ID == id)
            return d;
    return nullptr;
}

int Index_Of(quint32 id)
{
    const auto& list = App().Device_Settings_Array;
    for (int i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->ID == id)
            return i;
    return -1;
}

void Note_IDs_Present()
{
    quint32 highest = App().Highest_Device_ID_Issued;
    for (const auto& d : std::as_const(App().Device_Settings_Array))
        if (d && d->ID != No_Device_ID)
            highest = std::max(highest, d->ID);
    App().Highest_Device_ID_Issued = highest;
}

quint32 Take_New_ID()
{
    Note_IDs_Present();
    const qint64 recorded = std::clamp<qint64>(App().Highest_Device_Index_Number, 0, 0xFFFFFFFE);
    quint32 id = std::max<quint32>(App().Highest_Device_ID_Issued, quint32(recorded)) + 1;
    if (id == No_Device_ID)  // never hand out the "no device" value
        id = 1;
    App().Highest_Device_ID_Issued = id;
    App().Highest_Device_Index_Number = id;
    return id;
}

byte Lowest_Free_Midi_Channel()
{
    for (byte c = 0; c < 16; ++c) {
        bool used = false;
        for (const auto& d : std::as_const(App().Device_Settings_Array))
            if (d && d->Midi_Channel == c)
                used = true;
        if (!used)
            return c;
    }
    return 0;
}

Ref<Device_Settings> Append_New(const QString& name)
{
    auto& list = App().Device_Settings_Array;
    if (list.size() >= Max_Devices)
        return nullptr;
    const byte channel = Lowest_Free_Midi_Channel();
    auto d = std::make_shared<Device_Settings>();
    d->ID = Take_New_ID();
    d->Name = name;
    d->Manufacturer_ID = 0;
    d->Model_ID = 0;
    d->Midi_Channel = channel;
    d->Lowest_Preset_No = 1;
    list.append(d);
    d->Order_Stored_in_Zubrak = quint32(list.size() - 1);
    return d;
}

bool Delete(quint32 id)
{
    const int index = Index_Of(id);
    if (index < 0)
        return false;
    for (const auto& pedal : std::as_const(App().Expression_Pedal_Settings_Array)) {
        if (pedal && pedal->Rel_Device_ID == id
            && (pedal->Operation_Mode_ID == 1 || pedal->Operation_Mode_ID == 2)) {
            pedal->CC_No = 255;
            pedal->Operation_Mode_ID = 0;
            pedal->Rel_Device_ID = No_Device_ID;
        }
    }
    App().Device_Settings_Array.removeAt(index);
    return true;
}

void Move(int from, int to)
{
    auto& list = App().Device_Settings_Array;
    if (from < 0 || from >= list.size() || to < 0 || to >= list.size() || from == to)
        return;
    auto d = list.takeAt(from);
    list.insert(to, d);
}

int Slots_Used(int device_rows, int pedal1_mode, int pedal2_mode)
{
    return device_rows + (pedal1_mode > 1 ? 1 : 0) + (pedal2_mode > 1 ? 1 : 0);
}

QList<Pedal_Link> Rebuild_From_Slot_Tables(byte exp_pedal_slot_6, byte exp_pedal_slot_7)
{
    QList<Pedal_Link> links;
    KelmiranApp& app = App();
    if (!app.Device_Settings_Array.isEmpty())
        return links;
    app.Highest_Device_Index_Number = 0;

    for (int s = 0; s < Unit_Slots; ++s) {
        const byte manufacturer = app.Basic_Settings_Array[32 + s];
        if (manufacturer < 255) {
            // Each slot holding a device uses up an ID, also one whose numbers are not in the
            // catalogue.
            const quint32 id = Take_New_ID();
            const byte model = app.Basic_Settings_Array[40 + s];
            if (manufacturer >= app.Manufacturers_Array.size() || !app.Manufacturers_Array[manufacturer])
                continue;
            const auto& models = app.Manufacturers_Array[manufacturer]->Model;
            if (model >= models.size() || !models[model])
                continue;
            auto d = std::make_shared<Device_Settings>();
            d->Order_Stored_in_Zubrak = quint32(s);
            d->ID = id;
            d->Manufacturer_ID = manufacturer;
            d->Model_ID = model;
            d->Name = models[model]->Name;
            const byte special = app.Basic_Settings_Array[48 + s];
            d->Special_Function = special & 127;
            d->Uses_CC_32_as_Bank_Select = (special & 128) == 128;
            d->Midi_Channel = app.PC_Settings_Array[8 + s] & 15;
            d->Lowest_Preset_No = (app.PC_Settings_Array[s] >> 7) & 1;
            app.Device_Settings_Array.append(d);
            continue;
        }
        byte pedal = 255;
        if (s == 6 && exp_pedal_slot_6 != 255 && (app.PC_Settings_Array[6] & 7) == 4)
            pedal = exp_pedal_slot_6;
        if (s == 7 && exp_pedal_slot_7 != 255 && (app.PC_Settings_Array[7] & 7) == 4)
            pedal = exp_pedal_slot_7;
        if (pedal == 255 || pedal >= app.Expression_Pedal_Settings_Array.size())
            continue;
        const byte channel = app.PC_Settings_Array[8 + s] & 15;
        for (const auto& d : std::as_const(app.Device_Settings_Array)) {
            if (d->Midi_Channel == channel) {
                if (auto& rec = app.Expression_Pedal_Settings_Array[pedal])
                    rec->Rel_Device_ID = d->ID;
                links.append({pedal, d});
                break;
            }
        }
    }
    return links;
}

}  // namespace Rig_Devices
