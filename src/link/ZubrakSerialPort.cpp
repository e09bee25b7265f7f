// Link object, line dispatcher, time-out and the connection search.
#include "link/ZubrakSerialPort.h"

#include "app/App.h"
#include "app/Flag_Guard.h"
#include "link/LinkWindows.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"

#include <QScopeGuard>
#include <QSerialPort>

#include <algorithm>
#include <utility>

namespace {
const QString Msg_Timeout = QStringLiteral("Error: Timeout while communicating with PNR | JWF | Zubrak");
}  // namespace

// ---------------------------------------------------------------------------------------------
// SerialTimeout

SerialTimeout::SerialTimeout(ZubrakSerialPort* link) : QTimer(link), m_link(link)
{
    setSingleShot(true);
    connect(this, &QTimer::timeout, this, &SerialTimeout::Event_Action);
}

void SerialTimeout::Set(int milliseconds)
{
    setSingleShot(true);
    start(milliseconds);
}

void SerialTimeout::Cancel() { stop(); }

void SerialTimeout::Restart_If_Running()
{
    if (isActive())
        start();
}

void SerialTimeout::Event_Action()
{
    if (m_link)
        m_link->Timeout();
}

// ---------------------------------------------------------------------------------------------
// Object

ZubrakSerialPort::ZubrakSerialPort()
{
    m_SerialTimeout = new SerialTimeout(this);
    for (int i = 0; i < 16; ++i) {
        m_i_node_info.append(std::make_shared<NodeInfo>());
        m_midi_cmd.append(std::make_shared<MidiCommand>());
    }
    // Queued: the port does not signal new data while a slot of its own notification still runs,
    // so a receiver that starts another exchange from inside a line handler would never see its
    // replies.
    connect(this, &Platform::Serial_Port::Data_Available, this, &ZubrakSerialPort::Event_DataAvailable,
            Qt::QueuedConnection);
    // Closing drops the port's pending input; the rest of an overlong run goes with it, or the next
    // connection's identity line would be taken for that run's tail.
    if (auto* port = findChild<QSerialPort*>())
        connect(port, &QIODevice::aboutToClose, this, [this] { m_b_dropping_line = false; });
}

ZubrakSerialPort::~ZubrakSerialPort() = default;

void ZubrakSerialPort::Constructor()
{
    Flag_Firmware_Update_performed = false;
    m_b_is_connected = false;
    m_i_mode = 0;
    m_SerialTimeout->Cancel();
    for (int i = 0; i < 16; ++i) {
        *m_i_node_info[i] = NodeInfo();
        m_i_node_info[i]->Constructor();
        m_i_node_info[i]->m_b_is_default_setting = false;
        *m_midi_cmd[i] = MidiCommand();
    }
    ClearNodeInfo();
}

void ZubrakSerialPort::Set_Window_Factory(std::shared_ptr<Link_Window_Factory> factory)
{
    m_windows = std::move(factory);
}

Link_Window_Factory& ZubrakSerialPort::Windows()
{
    if (!m_windows)
        m_windows = Link_Default_Windows();
    return *m_windows;
}

qint64 ZubrakSerialPort::Write(const QString& text)
{
    m_b_end_sent = text == QLatin1String("END\r\n");
    const qint64 n = Serial_Port::Write(text.toLatin1());
    if (n > 0) {
        m_i_bytes_out += n;
        // The unit's silence counts from the request it has to answer: one the program sent late
        // (held up between a line and its answer by a stalled display, say) gets its whole period.
        // Not what goes back for a line that answered nothing new (a relay write's "OK" again).
        if (!m_b_repeat_in_hand)
            m_SerialTimeout->Restart_If_Running();
    }
    return n;
}

QString ZubrakSerialPort::ToHexStr(qint64 value) const
{
    QString s = QString::number(static_cast<quint64>(value), 16).toUpper();
    if (s.size() == 1)
        s.prepend(QLatin1Char('0'));
    return s;
}

quint64 ZubrakSerialPort::Hex_Value(QStringView field)
{
    quint64 v = 0;
    for (QChar c : field) {
        int d;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d = c.unicode() - '0';
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            d = c.unicode() - 'a' + 10;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            d = c.unicode() - 'A' + 10;
        else
            break;
        // Saturate rather than wrap: a flood of digits must not fold back into a small value.
        if (v > (~quint64(0) >> 4))
            return ~quint64(0);
        v = v * 16 + quint64(d);
    }
    return v;
}

quint32 ZubrakSerialPort::Val32(const QString& text) const
{
    const QString high = text.left(4);
    const QString low = text.right(4);
    const quint64 v = (Hex_Value(low) & 0xFFFFFFFFu) + 65536u * (Hex_Value(high) & 0xFFFFFFFFu);
    return static_cast<quint32>(v);
}

QStringList ZubrakSerialPort::Data_Fields(const QString& line)
{
    QStringList fields;
    const QStringList parts = line.split(QLatin1Char(' '));
    for (const QString& f : parts) {
        if (f.isEmpty() && !fields.isEmpty())
            break;
        fields << f;
        if (f.isEmpty())
            break;  // the first field is always taken, even an empty one
    }
    return fields;
}

bool ZubrakSerialPort::Is_Data_Line(const QString& line)
{
    return Data_Line_Values(line).has_value();
}

std::optional<QList<quint64>> ZubrakSerialPort::Data_Line_Values(QStringView line)
{
    // A read takes every line of a table through here: the fields are read where they are, with
    // no string made for any of them.
    QList<quint64> values;
    values.reserve(line.size() / 3 + 1);
    qsizetype hex_fields = 0;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype start = pos;
        while (pos < line.size() && line[pos] != QLatin1Char(' '))
            ++pos;
        const QStringView field = line.sliced(start, pos - start);
        if (field.isEmpty() && !values.isEmpty())
            break;  // a double space, or the line's end, ends the fields
        values << Hex_Value(field);
        bool digits = !field.isEmpty();
        for (QChar c : field)
            digits = digits && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                                (c >= QLatin1Char('A') && c <= QLatin1Char('F')));
        hex_fields += digits ? 1 : 0;
        if (field.isEmpty() || pos >= line.size())
            break;  // the first field is always taken, even an empty one
        ++pos;
    }
    if (!line.isEmpty() && 2 * hex_fields <= values.size())
        return std::nullopt;
    return values;
}

QString ZubrakSerialPort::Build_Data_Line(const std::function<byte(qint64)>& value_at)
{
    QString line;
    while (m_iArrayIndex < m_i_current_array_size && line.size() < 192) {
        line += ToHexStr(value_at(m_iArrayIndex)) + QLatin1Char(' ');
        ++m_iArrayIndex;
    }
    if (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

void ZubrakSerialPort::Disconnect()
{
    m_b_is_connected = false;
    Close();
}

// Drops pending input, also what the system holds that the port object has not fetched yet: stale
// bytes must never pass for the identity line.
void ZubrakSerialPort::Discard_Input()
{
    if (auto* port = findChild<QSerialPort*>())
        port->clear(QSerialPort::Input);
    Discard();
    m_b_dropping_line = false;
}

bool ZubrakSerialPort::Begin_Operation()
{
    Let_Midi_Sends_Go_First();
    if (!m_b_is_connected)
        return false;
    m_b_operation_running = true;
    return true;
}

void ZubrakSerialPort::End_Operation()
{
    m_b_operation_running = false;
    Schedule_Midi_Drain();
}

void ZubrakSerialPort::Wait_In(Link_Modal_Window& window)
{
    // The operation may already have ended (an immediate error); showing the window then would
    // wait for a close that never comes.
    if (!m_b_operation_running)
        return;
    window.Show_Modal();
}

void ZubrakSerialPort::Message_During_Operation(const QString& text)
{
    // The unit waits for our echo while the box is open: hold the time-out and further lines.
    const bool was_running = m_SerialTimeout->isActive();
    const int period = m_SerialTimeout->interval();
    m_SerialTimeout->Cancel();
    ++m_i_hold_lines;
    Platform::MsgBox(text);
    --m_i_hold_lines;
    if (was_running && m_i_mode != 0)
        m_SerialTimeout->Set(period);
}

void ZubrakSerialPort::Finished()
{
    m_i_mode = 0;
    m_SerialTimeout->Cancel();
    Platform::Set_Wait_Cursor(false);
    End_Operation();
    Link_Modal_Window& dialog = Windows().Progress_Dialog();
    if (dialog.Is_Visible())
        dialog.Close();
    Link_Modal_Window& wheel = Windows().Progress_Wheel();
    if (wheel.Is_Visible())
        wheel.Close();
}

void ZubrakSerialPort::ErrorCleanup(const QString& message)
{
    m_b_error = true;
    m_i_mode = 0;
    m_b_is_connected = false;
    Close();
    m_SerialTimeout->Cancel();
    Platform::Set_Wait_Cursor(false);
    m_b_operation_running = false;
    // The link is closed: the send on the line and every queued one have failed.
    End_Midi_Send(false);
    Drop_Midi_Queue();
    // The windows go first: a message over a closing progress window would outlive its parent.
    Windows().Progress_Dialog().Close();
    Windows().Progress_Wheel().Close();
    if (m_i_transfer_depth > 0)
        m_b_transfer_lost_link = true;
    Report_Failure(message);
    // Sends that did not wait for their result learn it after the link's own message: now, or
    // where a transfer holds that message, once the transfer has shown it.
    if (m_i_transfer_depth == 0)
        Tell_Ended_Sends();
}

void ZubrakSerialPort::Report_Failure(const QString& message)
{
    if (m_i_transfer_depth > 0) {
        if (m_str_transfer_error.isEmpty())
            m_str_transfer_error = message;
        return;
    }
    Platform::MsgBox(message);
}

void ZubrakSerialPort::Close_Transfer_Windows()
{
    Windows().Progress_Dialog().Close();
    Windows().Progress_Wheel().Close();
    Platform::Set_Wait_Cursor(false);
}

void ZubrakSerialPort::Report_Note(const QString& message)
{
    if (m_i_transfer_depth > 0) {
        m_transfer_notes << message;
        return;
    }
    Platform::MsgBox(message);
}

ZubrakSerialPort::Transfer::Transfer(ZubrakSerialPort* port) : m_port(port)
{
    if (!m_port)
        return;
    m_b_outermost = m_port->m_i_transfer_depth == 0;
    if (m_b_outermost) {
        m_port->m_str_transfer_error.clear();
        m_port->m_str_transfer_explanation.clear();
        m_port->m_transfer_notes.clear();
        m_port->m_b_transfer_lost_link = false;
    }
    ++m_port->m_i_transfer_depth;
}

ZubrakSerialPort::Transfer::~Transfer()
{
    if (!m_port)
        return;
    Report();
    --m_port->m_i_transfer_depth;
    if (!m_b_outermost)
        return;
    const bool failed = !m_port->m_str_transfer_error.isEmpty();
    const QStringList notes = std::exchange(m_port->m_transfer_notes, {});
    m_port->m_str_transfer_error.clear();
    m_port->m_str_transfer_explanation.clear();
    m_port->m_b_transfer_lost_link = false;
    if (!failed && !notes.isEmpty()) {
        m_port->Close_Transfer_Windows();
        for (const QString& note : notes)
            Platform::MsgBox(note);
    }
    // The sends a failure ended inside the transfer, told after its message.
    m_port->Tell_Ended_Sends();
}

ZubrakSerialPort::Steps::Steps(ZubrakSerialPort* port) : m_port(port)
{
    if (m_port)
        ++m_port->m_i_steps_depth;
}

ZubrakSerialPort::Steps::~Steps()
{
    if (m_port)
        --m_port->m_i_steps_depth;
}

bool ZubrakSerialPort::Transfer::Failed() const
{
    return m_port && !m_port->m_str_transfer_error.isEmpty();
}

QString ZubrakSerialPort::Transfer::Error() const
{
    return m_port ? m_port->m_str_transfer_error : QString();
}

void ZubrakSerialPort::Transfer::Fail(const QString& message)
{
    if (m_port && m_port->m_str_transfer_error.isEmpty())
        m_port->m_str_transfer_error = message;
}

void ZubrakSerialPort::Transfer::Report(const QString& given)
{
    if (!m_port || m_b_reported || m_port->m_str_transfer_error.isEmpty())
        return;
    if (!m_b_outermost) {
        if (m_port->m_str_transfer_explanation.isEmpty())
            m_port->m_str_transfer_explanation = given;
        return;
    }
    m_b_reported = true;
    const QString explanation = given.isEmpty() ? m_port->m_str_transfer_explanation : given;
    // Nothing of the transfer may stay open behind its one message.
    m_port->Close_Transfer_Windows();
    if (explanation.isEmpty()) {
        Platform::MsgBox(m_port->m_str_transfer_error);
        return;
    }
    Platform::Message_Dialog_Spec request;
    request.icon = Platform::Icon::Caution;
    request.message = m_port->m_str_transfer_error;
    request.explanation = explanation;
    request.default_button = QStringLiteral("OK");
    Platform::Message_Dialog(request);
}

void ZubrakSerialPort::Timeout()
{
    // The time-out counts only the unit's silence. It can come due in the turn of the event loop
    // that read the unit's answer, before the answer's own (queued) handling, or after the program
    // itself was held up (a busy computer, a stalled display) while the answer came, which then
    // still waits in the system, unread by the port. An answer that came in time would be lost, and
    // a connection search would fail try after try: what waits is read, and its lines go first.
    const qint64 answers = m_i_answers_in;
    Fetch_Waiting();
    Event_DataAvailable();
    if (m_i_mode == 3) {
        // A handshake try ends either way: its answer has been seen, or its time is up.
        if (m_progress_wheel_connect)
            m_progress_wheel_connect->Close();
        return;
    }
    if (m_i_answers_in != answers) {
        // An answer came: the count runs again from it while the exchange goes on.
        if (m_i_mode != 0 && !m_SerialTimeout->isActive())
            m_SerialTimeout->Set(m_SerialTimeout->interval());
        return;
    }
    ErrorCleanup(Msg_Timeout);
}

void ZubrakSerialPort::Set_Line_Handler(qint64 mode, Line_Handler handler)
{
    m_line_handlers[mode] = std::move(handler);
}

// ---------------------------------------------------------------------------------------------
// Dispatcher

void ZubrakSerialPort::Event_DataAvailable()
{
    while (m_i_hold_lines == 0 && Is_Open()) {
        // Only as much as the longest line is looked at, so the cost of an arrival does not grow
        // with the input waiting behind it.
        const QByteArray head = Peek(qMin(Bytes_Available(), Max_Line_Length + 2));
        const qsizetype p = head.indexOf("\r\n");
        if (p < 0) {
            // A CR at the end may be the first half of the line end: it stays for the next arrival.
            const qint64 text = head.size() - (head.endsWith('\r') ? 1 : 0);
            if (!m_b_dropping_line && text <= Max_Line_Length)
                break;  // incomplete input waits for a later event
            if (!m_b_dropping_line) {
                m_b_dropping_line = true;
                ++m_i_dropped_lines;
            }
            if (text == 0)
                break;
            m_i_bytes_in += Read(text).size();
            continue;
        }
        if (m_b_dropping_line) {
            // The end of the overlong run: it never reaches a handler, nor restarts the time-out.
            m_i_bytes_in += Read(p + 2).size();
            m_b_dropping_line = false;
            continue;
        }
        QByteArray line = Read(p + 2);
        m_i_bytes_in += line.size();
        while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ' ||
                                   line.back() == '\t' || line.back() == '\0'))
            line.chop(1);
        ReceivedLine = QString::fromLatin1(line);
        Dispatch_Line();
    }
    if (m_i_hold_lines == 0)
        Deliver_Midi();
}

void ZubrakSerialPort::Dispatch_Line()
{
    if (ReceivedLine.startsWith(QLatin1Char('%')))
        return;
    if (ReceivedLine.startsWith(QLatin1Char('$'))) {
        if (ReceivedLine.size() >= 2 && ReceivedLine[1] == QLatin1Char('M'))
            Handle_Midi_Line();
        else if (ReceivedLine.size() >= 2 && ReceivedLine[1] == QLatin1Char('S'))
            Handle_SysEx_Line();
        return;
    }
    // A unit slower than a handshake try answers that try's "SYNC" after the link has moved on to
    // the next try or the next exchange: an identity line answers nothing else.
    if (m_i_mode != 3 && !ConnectString.isEmpty() && ReceivedLine == ConnectString)
        return;
    // Only an answer restarts the time-out: a peer that keeps sending what answers nothing (the
    // lines above, lines the exchange ignores) must not hold the exchange. A line that reaches the
    // handler and cannot be its answer fails the exchange there.
    if (Answers_Nothing())
        return;
    // A relay write's "OK" again, once one has opened the write, still gets the line the unit asks
    // for, but it is no answer: neither it nor the line sent back restarts the time-out, so a peer
    // that answers "OK" to everything ends the write by the time-out instead of holding it.
    const bool opening_ok = Relay_Write_Mode(m_i_mode) && ReceivedLine == QLatin1String("OK");
    const bool repeat = opening_ok && m_b_relay_write_opened;
    m_b_relay_write_opened = m_b_relay_write_opened || opening_ok;
    if (!repeat) {
        ++m_i_answers_in;
        m_SerialTimeout->Restart_If_Running();
    }
    m_b_repeat_in_hand = repeat;
    const auto answered = qScopeGuard([this] { m_b_repeat_in_hand = false; });
    switch (m_i_mode) {
    case 3: Handshake_Line(); return;
    case 4: Commit_Wait_Line(); return;
    case 1: DavReadArray(); return;
    case 2: DavWriteArray(); return;
    case 7: DavGetFCInfo(); return;
    case 8: DavGetFcSettings(); return;
    case 9: DavSetFcSettings(); return;
    case 10: DavWriteSuSettings(); return;
    case 11: DavReadHwAndSuSettings(); return;
    case 12: DavSendMidi(); return;
    case 13: DavSetFcSetList(); return;
    case 14: DavGetFcSetList(); return;
    case 15: DavCommit(); return;
    case 16: DavSetDispPresetNames(); return;
    case 17: DavGetDispPresetNames(); return;
    case 18: DavSetDispSongNames(); return;
    case 19: DavGetDispSongNames(); return;
    default: {
        auto it = m_line_handlers.find(m_i_mode);
        if (it != m_line_handlers.end() && it->second)
            it->second();
        return;
    }
    }
}

// The relay writes: "OK" opens them and gets the first line, each echo the next one.
bool ZubrakSerialPort::Relay_Write_Mode(qint64 mode) { return mode == 9 || mode == 13 || mode == 16 || mode == 18; }

// Lines the exchange of the mode ignores: none in mode 0, anything but OK and ERR while a commit
// waits, a stray line end during a firmware download, and in a write once its END has gone out an
// "OK" or the last line's echo again.
bool ZubrakSerialPort::Answers_Nothing() const
{
    switch (m_i_mode) {
    case 0: return true;
    case 4: return ReceivedLine != QLatin1String("OK") && ReceivedLine != QLatin1String("ERR");
    case 5:
    case 6: return ReceivedLine.isEmpty();
    case 2:
    case 9:
    case 10:
    case 12:
    case 13:
    case 16:
    case 18:
        // Only the unit's answer to END goes on from there: taken, each of these would draw END
        // again, and a peer that keeps sending them would hold the write for as long as they come.
        return m_b_end_sent &&
               (ReceivedLine == QLatin1String("OK") || ReceivedLine == m_str_last_sent_data.trimmed());
    default: return false;
    }
}

void ZubrakSerialPort::Handshake_Line()
{
    if (ReceivedLine == ConnectString)
        m_b_is_connected = true;
    if (m_progress_wheel_connect)
        m_progress_wheel_connect->Close();
}

void ZubrakSerialPort::Commit_Wait_Line()
{
    if (ReceivedLine == QLatin1String("OK"))
        Finished();
    else if (ReceivedLine == QLatin1String("ERR"))
        ErrorCleanup(Msg_Comm_Error());
}

// ---------------------------------------------------------------------------------------------
// Connecting

bool ZubrakSerialPort::ConnectToZubrak()
{
    Platform::Set_Wait_Cursor(true);
    ConnectString = QStringLiteral("ZUBRAK");
    Connect();
    Platform::Set_Wait_Cursor(false);
    return m_b_is_connected;
}

bool ZubrakSerialPort::Search_Ports_Once()
{
    const bool was_searching = m_b_searching;
    m_b_searching = true;
    m_progress_wheel_connect = Windows().New_Progress_Wheel();
    m_i_mode = 3;
    // The system's ports are listed once a search: listing them costs far more than a try, and a
    // port that went away since simply fails to open.
    const QStringList names = Port_Names();
    for (qsizetype index = names.size() - 1; index >= 0 && !m_b_is_connected; --index) {
        if (!Open(names[index])) {
            Close();
            continue;
        }
        for (int attempt = 0; attempt < 3 && !m_b_is_connected; ++attempt) {
            // Stale bytes (from before a restart) must never pass for the identity line.
            Discard_Input();
            ReceivedLine.clear();
            Write(QStringLiteral("\r\nSYNC\r\n"));
            m_SerialTimeout->Set(200);
            m_progress_wheel_connect->Show_Modal();
        }
        if (m_b_is_connected)
            Discard_Input();
        else
            Close();
    }
    m_SerialTimeout->Cancel();
    m_i_mode = 0;
    m_progress_wheel_connect.reset();
    m_b_searching = was_searching;
    return m_b_is_connected;
}

void ZubrakSerialPort::Connect()
{
    m_b_offline_chosen = false;
    // A unit lost in the middle of a transfer ends the transfer; asking to search for it there would
    // bury the failure under questions.
    if (!m_b_is_connected && m_b_transfer_lost_link)
        return;
    if (!m_b_is_connected) {
        m_b_searching = true;
        for (;;) {
            Search_Ports_Once();
            if (m_b_is_connected)
                break;

            Platform::Message_Dialog_Spec request;
            if (Flag_Firmware_Update_performed) {
                request.icon = Platform::Icon::Caution;
                request.message = QStringLiteral("If upgraded device is blinking, press first button 3x. Then click OK");
                request.explanation = QStringLiteral("See users manual for more information");
                request.default_button = QStringLiteral("OK");
            } else {
                request.icon = Platform::Icon::Caution;
                request.message = QStringLiteral("Cannot find PNR | JWF | Zubrak");
                request.default_button = QStringLiteral("Try again");
                request.cancel_button = QStringLiteral("Work offline");
            }
            const Platform::Answer answer =
                With_Flag(App().Flag_PopUp_Message, [&] { return Platform::Message_Dialog(request); });
            if (answer != Platform::Answer::Default) {
                m_b_offline_chosen = true;
                break;
            }
        }
        m_b_searching = false;
    }
    m_progress_wheel_connect.reset();
    if (App().m_i_last_selected_window == 0)
        App().Set_Item_Flag(0, QStringLiteral("FileDisconnect"), m_b_is_connected);
    Schedule_Midi_Drain();
}
