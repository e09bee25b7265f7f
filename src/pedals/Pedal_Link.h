// What the pedal pages ask of the link to the pedals: live messages through the switching unit's
// MIDI output that reaches the pedals, and the read transfers. One interface, so the pages do not
// depend on how the transfers are built and tests can record what a page would send.
#pragma once

#include <QByteArray>

#include <memory>

namespace Pedals {

// How a pairing-code write ended: not sent (link closed or busy), no answer within the wait, a
// reply the decoder refused or an acknowledge carrying an error (both told to the user by the
// decoder), or confirmed.
enum class Pairing_End { Not_Sent, No_Reply, Refused, Confirmed };

class Pedal_Link {
public:
    virtual ~Pedal_Link() = default;
    virtual bool Is_Connected() = 0;
    // One short MIDI message (Control or Program Change) to the pedals' unit output.
    virtual bool Send_Midi(const QByteArray& message) = 0;
    // One complete system-exclusive message (F0 .. F7) to the pedals' unit output.
    virtual bool Send_Sysex(const QByteArray& message) = 0;
    // Reads (model 0 Tarnwick, 1 Sorvendix) one preset into the model's bank; true when it arrived,
    // the bank as it was otherwise.
    virtual bool Read_Preset(int model, int preset) = 0;
    // Reads the pedal's basic settings into the model's table; true when they arrived.
    virtual bool Read_Basic_Settings(int model) = 0;
    // Sorvendix only: reads the device name into App; true when it arrived.
    virtual bool Read_Device_Name() = 0;
    // Reads every preset into the model's bank; true when all arrived.
    virtual bool Read_All_Presets(int model) = 0;
    // Opens the link to the unit when it is closed; true when connected afterwards.
    virtual bool Open_Communication() = 0;
    // Sorvendix only: a preset's name from the bank, the device name (both true when the pedal
    // took them), the pairing code (shown to the user by the transfer itself).
    virtual bool Send_Preset_Name(int preset) = 0;
    virtual bool Send_Device_Name(const QString& name) = 0;
    virtual void Read_Pairing_Code() = 0;
    // Sends a complete pairing-code message and waits for the pedal's answer.
    virtual Pairing_End Write_Pairing_Code(const QByteArray& message);
};

// The link the pedal pages use; the serial link to the unit unless a test put another in place.
Pedal_Link& Link();
// Tests: puts a link in place (nullptr: the serial link again).
void Set_Link(std::unique_ptr<Pedal_Link> link);

// The unit output (1 Out A, 2 Out B) that reaches the pedal of a model, by bit 6 of its settings byte 0.
int Pedal_Output(int model);

}  // namespace Pedals
