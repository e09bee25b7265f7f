// Every exchange with the two pedals, through the unit's MIDI output A or B, and the Tarnwick
// preset printout. The pedal pages, the super-user page and the connection panel call these.
//
// A request: clear the mailbox flag, send the system-exclusive frame to the pedal's output, pump
// events 10 times 20 ms at most while no reply has come, decode the reply. Every request, reads and
// writes alike, takes only the pedal's own answer: the maker, a command that answers it, where the
// answer has one the preset asked for and, for a preset dump (filed by its device byte), the device
// byte the request carries; every other answer counts whatever its device byte. Anything else
// (another maker's device on the same MIDI input, an answer to something else) is ignored and the
// wait goes on, so a read that gets no answer of its own reports the missing reply. An answer that
// comes in before the unit took the request is a late one to an earlier request and never counts.
// A pedal operation started while another waits is refused with a beep.
//
// Each read and write is a link transfer (ZubrakSerialPort::Transfer): its messages are kept and
// the first one is shown once when the outermost transfer ends, after its windows closed.
#pragma once

#include "app/Records.h"
#include "pedals/Pedal_Link.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Pedals {

// Messages the user sees.
extern const QString Msg_No_Contact_Tarnwick;
extern const QString Msg_No_Contact_Sorvendix;
extern const QString Msg_No_Contact_Device;

// Window_Main.Get_Wah_MIDI_Port: 1 (Out A) or 2 (Out B), from bit 6 of byte 0 of the selected
// model's basic settings.
quint8 Get_Wah_MIDI_Port();

// Decodes the window's mailbox as it stands (Window_Main.Wah_Sysex_Data_Received).
bool Wah_Sysex_Data_Received();

// True while a pedal request waits for its reply.
bool Pedal_Request_Waiting();

// ---- Reads ----
bool Wah_Read_Basic_Settings();
// True when the preset arrived; a read that does not complete puts the bank back as it was.
bool Wah_Read_1_Preset(quint8 preset, bool short_request);
// True only when all 128 presets were read.
bool Wah_Read_all_Presets();

// ---- Writes ----
void Wah_Write_Basic_Settings();
void Wah_Write_All_Presets();
void Sorvendix_Write_All_Presets();
// The update button: asks, connects, stores the shown preset, then settings and all presets.
void Wah_Btn_Update_Device();

// ---- Sorvendix names and pairing code ----
bool Sorvendix_Read_Device_Name();
bool Sorvendix_Send_Device_Name();
// True when the pedal acknowledged the name.
bool Sorvendix_Send_Preset_Name(quint8 preset);
void Sorvendix_Read_Pairing_Code();
// Sends a pairing-code message (built by the super-user page) and waits for the answer.
Pairing_End Sorvendix_Write_Pairing_Code(const QByteArray& frame);

// The bank of one pedal model (0 Tarnwick, 1 Sorvendix) as it stands: its presets with their names,
// its basic settings and, for the Sorvendix, the device name. A read from the pedal that does not
// complete puts it back, so the bank is never half the pedal's and half the program's.
class Bank_Snapshot {
public:
    explicit Bank_Snapshot(int model);
    void Restore() const;

private:
    int m_model;
    QList<Wah_Preset> m_tarnwick;
    QList<Sorvendix_Preset> m_sorvendix;
    ByteTable<16> m_settings{};
    QString m_device_name;
};

// ---- Frames (exact bytes sent) ----
QByteArray Store_Preset_Frame(int model, quint8 preset);  // 24 or 40 bytes
QByteArray Name_Frame(quint8 command, int preset, const QString& name);  // preset < 0: device name
// Sorvendix names travel as 7-bit bytes: at most 16 characters, others than 7-bit ones as "?".
QByteArray Name_Bytes(const QString& name);

// ---- Tarnwick preset printout ----
QStringList Wah_Print_Header();
// The nine pieces of preset `index`'s row, column 0 to 8.
QStringList Wah_Print_Row(const Wah_Preset& preset, int index);
// Window_Main.Print_Wah_Presets.
void Print_Wah_Presets();

}  // namespace Pedals
