// The pedals' system-exclusive replies as the unit forwards them: the one-message mailbox of the
// Advanced Settings window, the decoder that files a reply into App, and the following of Program
// Changes the unit reports.
//
// Frame of every pedal message, bytes counted from the F0:
//   0 F0, 1-3 maker ID 00 6B 3D, 4 device (00 Tarnwick, 01 Sorvendix), 5 command, 6.. data, last F7.
#pragma once

#include "app/Records.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

class Window_Main_Class;

namespace Pedals {

constexpr int Mailbox_Size = 256;
using Message_Buffer = std::array<quint8, Mailbox_Size>;

// Reply commands.
enum : quint8 {
    Reply_Pairing_Code = 0x61,
    Reply_Device_Name = 0x63,
    Reply_Preset_Name = 0x65,
    Reply_Settings_Dump = 0x6D,
    Reply_Acknowledge = 0x7B,
    Reply_Preset_Dump = 0x7D,
};

bool Is_Maker_Message(const quint8* data, qint64 length);

// Every message of a pedal exchange goes through here: the busy wheel and the progress window are
// closed first, so neither turns on behind a message after its transfer has ended. While a transfer
// of the link runs, the message is kept for its one report instead (the first one kept wins).
void Tell(const QString& text);
// How many messages Tell has shown; a transfer that goes on after one opens its window again.
int Told_Count();
// A message that reports what the pedal gave, not a failure: while a transfer of the link runs it is
// kept and shown once the outermost transfer has ended without a failure, after its windows closed.
void Note(const QString& text);

// Decodes one stored reply into App; shows its own message boxes. `selected_model` is the pedal
// model selector's row (0 Tarnwick, other Sorvendix): a settings dump goes to that model's table
// whatever its device byte; a preset dump goes to the bank its device byte names. False when the
// reply was refused: a foreign maker ID, a dump of the wrong length, a preset number above 127, an
// acknowledge with an error code, a faulty pairing code. A valid pairing code is shown with Note.
bool Decode_Reply(const Message_Buffer& data, qint64 length, int selected_model);

// The reply a pedal request waits for. While `active`, the first stored message that `accepts`
// takes is copied here: a later message (another pedal's chatter, a late reply to an earlier
// request) can then neither replace it nor end the wait. A message that comes in before `sent`
// tells that the unit has taken the request answers an earlier request and is not taken either.
struct Awaited_Reply {
    bool active = false;
    std::function<bool(const quint8* data, qint64 length)> accepts;
    std::function<bool()> sent;
    bool arrived = false;
    Message_Buffer data{};
    qint64 length = 0;
};
Awaited_Reply& Awaited();

// Window_Main.OnSysExAvail: stores a complete message in the window's mailbox and sets its flag;
// a request that waits for a reply takes a copy when the message is one it accepts.
void Store_Reply(Window_Main_Class& window, byte intf, const byte* data, qint64 count);

// Window_Main.MidiReceived: follows Program Changes on the pedal lists and the preset pages.
void Midi_Received(Window_Main_Class& window, byte intf, byte status, byte data1, byte data2);

// What the link hands over, newest first within one burst, is queued here and followed oldest
// first on the next turn of the event loop, so the pages end on the newest program.
void Queue_Midi_Received(byte intf, byte status, byte data1, byte data2);

}  // namespace Pedals
