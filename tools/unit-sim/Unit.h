// The unit's side of the line protocol: takes one received line at a time and answers through an
// Output. Knows nothing about the pseudo-terminal, pacing or fault switches.
#pragma once

#include "SimState.h"

#include <QByteArray>
#include <QString>

namespace Sim {

class Output {
public:
    virtual ~Output() = default;
    // Sends one line (CR LF is added by the transport), after delay_ms when it is above 0.
    virtual void Send(const QByteArray& line, int delay_ms = 0) = 0;
    // Sends the echo of a data line the unit received.
    virtual void Echo(const QByteArray& line, int delay_ms = 0) { Send(line, delay_ms); }
    // A line from a device behind the unit (a pedal's or display's answer), after delay_ms: it
    // follows the unit's answers so far, but the unit's later answers do not wait for it.
    virtual void Device_Line(const QByteArray& line, int delay_ms = 0) { Send(line, delay_ms); }
    // The unit restarts: it hears nothing for a while.
    virtual void Restart() {}
};

class Unit {
public:
    Unit(State& state, Output& out);

    void Handle(QByteArray line);  // a received line without its line end
    void Abort();                  // drops the running exchange, keeps the mode

    // Handshake overrides: answer with another identity, or not at all.
    QString identity_override;
    bool no_identity = false;
    int values_per_line = 64;  // values the unit puts in each table data line it sends
    int bus_delay_ms = 0;      // time a relayed request spends on the bus
    bool paced = false;        // pedals answer at MIDI speed
    int program_delay_ms = 0;  // time the boot loader takes to program a sector
    int dlq_delay_ms = 0;      // time each answer of a display message ("dlq") takes: a slow bus
    // Lines sent after a MIDI message whose bytes ("01 B0 ...") begin with the key: a device's
    // answer coming back through the unit.
    QVector<QPair<QByteArray, QByteArray>> midi_answers;

private:
    enum class Op {
        Idle,
        Get,          // sending data lines, each waits for its echo
        Set_Table,    // receiving a table, a super-user table or a MIDI message
        Remote_Sett,  // relayed settings record write
        Remote_Block, // relayed set list or names write (identity line, then blocks of 32 values)
        Loader,       // loader code
        Sector,       // firmware sector data
    };

    void Command(const QByteArray& line);
    void Loader_Command(const QByteArray& line);
    void Start_Get(const QByteArray& bytes);
    void Next_Get_Line();
    void Start_Set(const QString& name, int size);
    int Set_Delay() const;  // the delay of the answers of the running set exchange
    void Data_Line(const QByteArray& line);
    void End_Line();
    void Fail();
    Node* Node_At(const QByteArray& arg, bool* ok);
    Node* Node_By_Id(const QByteArray& identity);
    void Relay_Reply(const QByteArray& line);
    QByteArray Identity() const;

    State& s;
    Output& out;

    Op op = Op::Idle;
    // Get
    QByteArray get_bytes;
    int get_pos = 0;
    QByteArray pending_echo;
    // Set_Table / Remote_*
    QString set_name;  // table name, "super_user_sett", "send_midi", "send_sysex", "dlq", relay command
    int set_size = 0;
    QByteArray set_buf;
    int set_index = 0;
    Node* remote_node = nullptr;
    int remote_lines = 0;   // data lines the relay write expects
    int remote_done = 0;
    // Firmware
    bool fc_first_stage_done = false;
    int sector = -1;
    int sector_index = 0;
};

// Strict data line: two upper-case hexadecimal digits per value, one blank between values.
bool Parse_Data_Line(const QByteArray& line, QByteArray* values);

}  // namespace Sim
