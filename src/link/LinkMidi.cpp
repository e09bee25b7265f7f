// MIDI and system-exclusive messages through the unit (link mode 12) and the unit's unsolicited
// "$M" / "$S" lines.
#include "link/ZubrakSerialPort.h"

#include "app/App.h"
#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

bool ZubrakSerialPort::SendMidi(const byte* data, qint64 count, byte intf)
{
    return Send_Midi_Buffer(QByteArrayLiteral("send_midi"), &intf, 1, data, count, 107);
}

bool ZubrakSerialPort::SendMidiSysex(const byte* data, qint64 count, byte intf)
{
    return Send_Midi_Buffer(QByteArrayLiteral("send_sysex"), &intf, 1, data, count, 107);
}

bool ZubrakSerialPort::SendDornalineSysex(const byte* data, qint64 count)
{
    return Send_Midi_Buffer(QByteArrayLiteral("dlq"), nullptr, 0, data, count, 108);
}

bool ZubrakSerialPort::Send_Midi_Buffer(const QByteArray& command, const byte* prefix, qint64 prefix_count,
                                        const byte* data, qint64 count, qint64 capacity)
{
    if (!m_b_is_connected)
        return false;
    // A message that does not fit the send buffer is refused whole rather than cut short.
    if (count < 0 || count > capacity || (count > 0 && !data))
        return false;
    Queued_Send send;
    send.command = command;
    send.bytes.append(reinterpret_cast<const char*>(prefix), prefix_count);
    send.bytes.append(reinterpret_cast<const char*>(data), count);
    send.number = ++m_u_midi_sends;

    // Another operation owns the link (a handler called us from inside its wait): never mix our
    // lines into its exchange. The message goes out, in order, as soon as the link is free.
    if (Link_Busy() || m_b_midi_draining) {
        m_midi_queue.append(send);
        return true;
    }
    if (!m_midi_queue.isEmpty()) {
        m_midi_queue.append(send);
        Drain_Midi_Queue();
        return !m_b_error && m_b_is_connected;
    }
    return Run_Midi_Send(send);
}

bool ZubrakSerialPort::Run_Midi_Send(const Queued_Send& send)
{
    Platform::Set_Wait_Cursor(true);
    const qint64 size = qMin<qint64>(send.bytes.size(), qint64(MidiCmd.size()));
    for (qint64 i = 0; i < size; ++i)
        MidiCmd[i] = byte(send.bytes[i]);
    m_u_midi_send_running = send.number;
    m_i_mode = 12;
    m_iArrayIndex = 0;
    m_i_current_array_size = size;
    Begin_Operation();
    m_SerialTimeout->Set(2000);
    Write(QString::fromLatin1(send.command) + QStringLiteral("\r\n"));
    // The reply lines and the time-out both arrive as events, so waiting for events never spins.
    while (m_b_operation_running)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_u_midi_sends_ended = qMax(m_u_midi_sends_ended, send.number);
    Platform::Set_Wait_Cursor(false);
    return !m_b_error;
}

void ZubrakSerialPort::Drain_Midi_Queue()
{
    if (m_b_midi_draining)
        return;
    m_b_midi_draining = true;
    while (!m_midi_queue.isEmpty() && m_b_is_connected && !Link_Busy())
        Run_Midi_Send(m_midi_queue.takeFirst());
    if (!m_b_is_connected) {
        m_midi_queue.clear();
        m_u_midi_sends_ended = m_u_midi_sends;
    }
    m_b_midi_draining = false;
}

void ZubrakSerialPort::Schedule_Midi_Drain()
{
    if (m_midi_queue.isEmpty() || m_b_midi_drain_scheduled || m_b_midi_draining)
        return;
    m_b_midi_drain_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_b_midi_drain_scheduled = false;
        if (!Link_Busy())
            Drain_Midi_Queue();
    });
}

void ZubrakSerialPort::DavSendMidi()
{
    if (ReceivedLine == QLatin1String("ERR")) {
        ErrorCleanup(Msg_Comm_Error());
        return;
    }
    if (ReceivedLine == QLatin1String("END")) {
        // Taken now: what the unit forwards from here on may answer this message.
        m_u_midi_sends_ended = qMax(m_u_midi_sends_ended, m_u_midi_send_running);
        m_i_mode = 0;
        m_SerialTimeout->Cancel();
        End_Operation();
        return;
    }
    if (ReceivedLine == QLatin1String("OK") || ReceivedLine == m_str_last_sent_data.trimmed()) {
        if (m_iArrayIndex < m_i_current_array_size) {
            const QString line = Build_Data_Line([this](qint64 i) { return MidiCmd[i]; });
            Write(line + QStringLiteral("\r\n"));
            m_str_last_sent_data = line;
        } else {
            Write(QStringLiteral("END\r\n"));
        }
        return;
    }
    ErrorCleanup(Msg_Comm_Error());
}

// ---------------------------------------------------------------------------------------------
// Received MIDI

void ZubrakSerialPort::Handle_Midi_Line()
{
    if (m_num_midi_cmd >= 15)
        return;
    const QString& l = ReceivedLine;
    MidiCommand& m = *m_midi_cmd[m_num_midi_cmd];
    m.intf = byte(Hex_Value(l.mid(2, 2)));
    m.cmd = byte(Hex_Value(l.mid(4, 2)));
    m.data1 = byte(Hex_Value(l.mid(6, 2)));
    m.data2 = byte(Hex_Value(l.mid(8, 2)));
    ++m_num_midi_cmd;
}

void ZubrakSerialPort::Handle_SysEx_Line()
{
    const QString line = ReceivedLine;
    const byte intf = byte(Hex_Value(line.mid(2, 2)));
    for (qsizetype pos = 4; pos < line.size(); pos += 2) {
        const byte v = byte(Hex_Value(line.mid(pos, 2)));
        if (v == 0xF0) {
            sysex_index = 0;
            m_b_sysex_overflow = false;
        }
        if (sysex_index >= 0 && sysex_index < qint64(sysex_data_buf.size()))
            sysex_data_buf[sysex_index++] = v;
        else
            m_b_sysex_overflow = true;  // too long for the buffer: the message is dropped
        if (v == 0xF7) {
            if (!m_b_sysex_overflow && OnSysExAvail)
                OnSysExAvail(intf, sysex_data_buf.data(), sysex_index);
            sysex_index = 0;
            m_b_sysex_overflow = false;
        }
    }
}

void ZubrakSerialPort::Deliver_Midi()
{
    if (m_i_mode != 0 || App().m_i_last_selected_window != 0)
        return;
    while (m_num_midi_cmd > 0) {
        --m_num_midi_cmd;
        const MidiCommand m = *m_midi_cmd[m_num_midi_cmd];
        if (MidiReceived)
            MidiReceived(m.intf, m.cmd, m.data1, m.data2);
    }
}
