// The rig compiler: turns the ordered device list, the expression pedals and the primary foot
// controller into the unit's slot tables, device identity bytes and unit-wide settings, moves the
// sounds' per-slot values with moved devices, and sends the result to the unit and the foot
// controllers on its bus. Each stage works on the application object and the values it is given,
// so it can be used and tested without the window; the window's rebuild runs them in order.
#pragma once

#include "app/Records.h"

#include <QString>

#include <functional>

class KelmiranApp;

namespace Rig_Compiler {

constexpr int Slot_Count = 8;
constexpr byte No_Pedal = 255;

// Controller numbers the foot controller sends for its pedals (unless one sends its own in mode 1).
constexpr byte Pedal_CC(int pedal) { return pedal == 0 ? 7 : 10; }

// Moves every sound's per-slot values with each device whose stored slot is not its list position,
// then gives every device its position as stored slot. Values are read from a snapshot, so devices
// that exchanged or rotated places exchange or rotate their values. A position or stored slot
// beyond the eight slots moves nothing (only the stored slot is set). Returns whether any moved.
bool Move_Sound_Values(KelmiranApp& app);

// Slot s for the device d: name, function and numbering, channel, outputs, identity bytes. A device
// whose identity names no catalogue model compiles as a model without bank select.
void Compile_Device_Slot(KelmiranApp& app, int s, const Device_Settings& d);
// Slot s without a device: no name, function 0, identity bytes of an empty slot.
void Compile_Empty_Slot(KelmiranApp& app, int s);

// Keeps slot s's controller scaling when at least half the used sounds carry scaling in step with
// the unit (percentage equal to the program-number byte); otherwise sets every sound's scaling of
// the slot back to 100 percent, lowest value 0. Returns whether it reset.
bool Scale_Keep_Or_Reset(KelmiranApp& app, int s);

// Slot 6 or 7 without a device: the pedal (0, 1) that occupies it, or No_Pedal. A pedal aiming at
// one device (mode 1 or 2) whose device is missing is told through message, then compiled all the
// same without that device's channel and name.
void Compile_Pedal_Slot(KelmiranApp& app, int s, byte pedal, byte fc_channel,
                        const std::function<void(const QString&)>& message);

// Slots 0-7 in order: devices, empty slots, and the pedal slots 6 and 7 where no device stands.
void Compile_Slots(KelmiranApp& app, byte pedal_slot_6, byte pedal_slot_7, byte fc_channel,
                   const std::function<void(const QString&)>& message);

// Tap tempo and tuner from the first device's model, the pedal modes, the receive channels on the
// foot controller's channel, routing, the mapping table on and the numbering.
void Unit_Wide_Settings(KelmiranApp& app, byte fc_channel);

// ---- Sending ----

// The model name the not-found message uses.
QString Model_Name(byte model_id);
// "No V68 Foot Controller found" and its explanation.
QString Not_Found_Message(byte model_id);
inline const QString Not_Found_Explanation =
    QStringLiteral("You must rebuild the Rig again when your Foot Controller is connected");

struct Send_Result {
    bool connected = false;  // the unit could be reached
    bool completed = false;  // the tables, every node and the commit went through
    bool found = false;      // a node of the rig's model was met on the bus
};
// Writes the compiled tables to the unit, gives every foot controller and the display the rig's
// channel and nodes of the rig's model the panel's bytes from their default record, writes each
// node and commits. Stops at the first link step that fails (the link has then told the user).
Send_Result Send_To_Unit(KelmiranApp& app);

}  // namespace Rig_Compiler
