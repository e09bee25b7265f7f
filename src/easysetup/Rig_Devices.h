// The rig's controlled MIDI devices as a model: the operations of the Guitar Rig page that work on
// App().Device_Settings_Array and the pedal records, kept apart from the window so they can be
// used and tested without it.
#pragma once

#include "app/Records.h"

#include <QList>
#include <QString>

namespace Rig_Devices {

constexpr int Max_Devices = 8;
constexpr int Unit_Slots = 8;

// The device with this ID, or nullptr.
Ref<Device_Settings> Find(quint32 id);
// Array position of the device with this ID, or -1.
int Index_Of(quint32 id);

// A device ID never handed out before in this session. Deleted devices' IDs stay used up, so a new
// device never inherits what still refers to a deleted one (a sound's pedal target, a pedal's
// device). Also raises App().Highest_Device_Index_Number to the new ID.
quint32 Take_New_ID();
// Makes the session's ID counter aware of the IDs present (after a file was opened, for example).
void Note_IDs_Present();

// The lowest MIDI channel (0-15) that no device uses; 0 when all are used.
byte Lowest_Free_Midi_Channel();

// Appends a new device named name: manufacturer 0, model 0, the lowest free channel, program
// numbers counted from 1, stored in its own position. Returns nullptr (adding nothing) when the
// rig already holds eight devices.
Ref<Device_Settings> Append_New(const QString& name);

// Removes the device with this ID; the expression pedals that control it in mode 1 or 2 are set to
// no device. Returns false when no device has this ID.
bool Delete(quint32 id);

// Moves the device at from to position to; the devices between shift by one. Positions outside the
// array do nothing.
void Move(int from, int to);

// Unit slots taken by the rig: one per device row plus one per pedal whose mode needs a slot.
int Slots_Used(int device_rows, int pedal1_mode, int pedal2_mode);

// A pedal linked to a rebuilt device through its slot's transmit channel.
struct Pedal_Link {
    int pedal = 0;
    Ref<Device_Settings> device;
};

// Rebuilds the devices from the unit's per-slot bytes when the rig holds no devices; returns the
// pedal links made for the pedal slots 6 and 7 (exp_pedal_slot_6/7: the pedal in that slot, 255 for
// none). Slots naming a manufacturer or model outside the catalogue yield no device. Does nothing
// when devices exist.
QList<Pedal_Link> Rebuild_From_Slot_Tables(byte exp_pedal_slot_6, byte exp_pedal_slot_7);

}  // namespace Rig_Devices
