// MIDI and system-exclusive messages through the unit (link mode 12) and the unit's unsolicited
// "$M" / "$S" lines.
#include "link/ZubrakSerialPort.h"

#include "app/App.h"
#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>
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

void ZubrakSerialPort::Send_Dornaline_Sysex_Together(const QList<QByteArray>& messages, Sends_Ended ended)
{
    QList<Queued_Send> sends;
    for (const QByteArray& m : messages) {
        // A message that does not fit the send buffer is refused whole, and so is its group.
        if (m.size() > 108) {
            if (ended)
                ended(QList<bool>(messages.size(), false));
            return;
        }
        sends.append({QByteArrayLiteral("dlq"), m, 0, nullptr});
    }
    Send_Midi_Together(sends, std::move(ended));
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
    return Send_Midi_Together({send}).value(0, false);
}

namespace {
using Outcomes = QList<std::shared_ptr<std::optional<bool>>>;

bool All_Ended(const Outcomes& outcomes)
{
    for (const auto& o : outcomes)
        if (!o->has_value())
            return false;
    return true;
}

// Each send's result; one that never ended did not reach the unit.
QList<bool> Taken(const Outcomes& outcomes)
{
    QList<bool> taken;
    for (const auto& o : outcomes)
        taken << o->value_or(false);
    return taken;
}
}  // namespace

// Every send joins the one queue, so the messages reach the unit in the order they were handed
// over, and the messages of one call stay together. A send called from inside the wait of another
// MIDI send (the user pressed a button meanwhile) waits for its own turn and takes it itself: the
// frame below cannot go on before this one returns, so whoever waits sends what is due next, and
// each call returns what became of its own messages.
QList<bool> ZubrakSerialPort::Send_Midi_Together(QList<Queued_Send> sends, Sends_Ended ended)
{
    QList<bool> results(sends.size(), false);
    if (!m_b_is_connected || sends.isEmpty()) {
        if (ended)
            ended(results);
        return results;
    }
    QList<std::shared_ptr<std::optional<bool>>> outcomes;
    for (Queued_Send& send : sends) {
        send.number = ++m_u_midi_sends;
        send.outcome = std::make_shared<std::optional<bool>>();
        outcomes.append(send.outcome);
        m_midi_queue.append(send);
    }
    // Another operation owns the link (a handler called us from inside its wait): never mix our
    // lines into its exchange, nor wait for it below its own wait. The messages go out, in order,
    // as soon as the link is free. Each waiting send holds a level of the stack, so sends that
    // come faster than a slow or silent bus takes them (a slider dragged) stop waiting past a few
    // levels: they still go out in their turn, only their result is not waited for. A caller that
    // wants it gets it once it is known.
    constexpr int max_waiting_sends = 8;
    if (Link_Busy() && (!Midi_Send_On_Line() || m_i_midi_sends_waiting >= max_waiting_sends)) {
        if (ended)
            m_untold_sends.append({outcomes, std::move(ended)});
        results.fill(true);
        return results;
    }
    ++m_i_midi_sends_waiting;
    const auto waited = qScopeGuard([this] { --m_i_midi_sends_waiting; });
    while (!All_Ended(outcomes)) {
        if (!m_b_is_connected) {
            Drop_Midi_Queue();
            Tell_Ended_Sends();
            break;
        }
        if (!Link_Busy()) {
            if (m_midi_queue.isEmpty())
                break;  // ours went out with a frame above: nothing left to wait for
            Run_Midi_Send(m_midi_queue.takeFirst());
            continue;
        }
        // The reply lines and the time-out both arrive as events, so waiting for events never spins.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    results = Taken(outcomes);
    if (ended)
        ended(results);
    return results;
}

void ZubrakSerialPort::Run_Midi_Send(const Queued_Send& send)
{
    if (!m_b_is_connected) {
        *send.outcome = false;
        m_u_midi_sends_ended = qMax(m_u_midi_sends_ended, send.number);
        return;
    }
    Platform::Set_Wait_Cursor(true);
    const qint64 size = qMin<qint64>(send.bytes.size(), qint64(MidiCmd.size()));
    for (qint64 i = 0; i < size; ++i)
        MidiCmd[i] = byte(send.bytes[i]);
    m_u_midi_send_running = send.number;
    m_midi_send_outcome = send.outcome;
    m_i_mode = 12;
    m_iArrayIndex = 0;
    m_i_current_array_size = size;
    // The send is the exchange the queue lets go first: it is marked busy itself.
    m_b_operation_running = true;
    m_SerialTimeout->Set(2000);
    Write(QString::fromLatin1(send.command) + QStringLiteral("\r\n"));
    // Waits for this send's own end: a frame above may already have started the next one.
    while (!send.outcome->has_value())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_u_midi_sends_ended = qMax(m_u_midi_sends_ended, send.number);
    Platform::Set_Wait_Cursor(false);
    Tell_Ended_Sends();
}

void ZubrakSerialPort::End_Midi_Send(bool taken)
{
    if (m_midi_send_outcome && !m_midi_send_outcome->has_value())
        *m_midi_send_outcome = taken;
    m_midi_send_outcome.reset();
}

void ZubrakSerialPort::Drop_Midi_Queue()
{
    // The link is closed: what still waits cannot go out, and each of them has failed.
    for (const Queued_Send& send : std::exchange(m_midi_queue, {}))
        if (send.outcome)
            *send.outcome = false;
    m_u_midi_sends_ended = m_u_midi_sends;
}

// Gives the results of the calls that did not wait, in the order they were made, each once all
// its messages have ended. Their sends end in queue order, so the first untold call is the first
// to be due.
void ZubrakSerialPort::Tell_Ended_Sends()
{
    while (!m_untold_sends.isEmpty() && All_Ended(m_untold_sends.first().outcomes)) {
        // Taken off first: telling may run the event loop, and a call made meanwhile is told once.
        const Untold_Sends u = m_untold_sends.takeFirst();
        u.ended(Taken(u.outcomes));
    }
}

// The windows stay usable while a MIDI send waits for the unit: an exchange started meanwhile (a
// button of the page) goes after the sends handed over before it, instead of into their lines.
void ZubrakSerialPort::Let_Midi_Sends_Go_First()
{
    while (m_b_is_connected && (Midi_Send_On_Line() || (!Link_Busy() && !m_midi_queue.isEmpty()))) {
        if (Link_Busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        else
            Run_Midi_Send(m_midi_queue.takeFirst());
    }
}

void ZubrakSerialPort::Drain_Midi_Queue()
{
    if (m_b_midi_draining)
        return;
    m_b_midi_draining = true;
    while (!m_midi_queue.isEmpty() && m_b_is_connected && !Link_Busy())
        Run_Midi_Send(m_midi_queue.takeFirst());
    if (!m_b_is_connected) {
        Drop_Midi_Queue();
        Tell_Ended_Sends();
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
        End_Midi_Send(!m_b_error);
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
