// The two pedals as peers behind the unit's MIDI outputs: each hears only the system-exclusive
// messages the unit sends on its output with its device byte, applies and records them, and
// answers the requests with "$S" lines back through the unit's MIDI input.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVector>

namespace Sim {

class Output;

struct Pedal {
    bool present = false;
    int port = 1;  // unit MIDI output: 1 Out A, 2 Out B
    QByteArray settings = QByteArray(16, 0);
    // Each preset as the store message's data bytes (16 Tarnwick, 32 Sorvendix): the dump returns them.
    QVector<QByteArray> presets;
    QVector<QByteArray> names = QVector<QByteArray>(128);  // Sorvendix preset names
    QByteArray device_name;                                 // Sorvendix
    quint32 pairing_code = 0;                               // Sorvendix
    int settings_dump_length = 39;                          // 27, 37 or 39
    int last_preset = 0;                                    // answered by the short preset request
    int requests = 0;                                       // messages heard

    int Device() const;  // 0 Tarnwick, 1 Sorvendix (set by Pedal_Set)
    int device = 0;
    int Data_Size() const { return device == 0 ? 16 : 32; }
    void Reset(int device_byte);
};

// A fault of the pedals: applies to the Nth message a pedal hears (from: every one from the Nth on).
struct Pedal_Fault {
    enum Kind { Silent, Late, Ack_Error, Wrong_Reply, Truncated, Foreign_Id, Split, Held, Other_Device } kind = Silent;
    int at = 1;
    bool from = true;
};

struct Pedal_Set {
    Pedal tarnwick;
    Pedal sorvendix;
    QVector<Pedal_Fault> faults;
    bool silent = false;  // neither pedal answers (the control command), whatever the faults
    int late_ms = 400;
    int error_code = 5;

    Pedal_Set();
    // A "send_sysex" message as the unit got it (output byte first). Answers through out.
    void Heard(const QByteArray& message, Output& out, bool paced, int bus_delay_ms);
    // The unit starts taking the next system-exclusive message: answers held back go out now,
    // before the unit's own answer to it.
    void Release_Held(Output& out);
    QVector<QByteArray> held;  // "$S" lines of held answers, oldest first
    QJsonObject To_Json() const;
    bool From_Json(const QJsonObject& o, QString* error);
    bool Any() const { return tarnwick.present || sorvendix.present; }
};

}  // namespace Sim
