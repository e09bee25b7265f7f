/*
 * Plays the unit on the master end of a pseudo-terminal. Bytes read there become lines, each held
 * until its simulated arrival time and then passed to Deliver, which answers from the options or
 * hands the line to the unit. Answers return through Send, Echo or Device_Line, wait in m_pending
 * by due time, and pass through Transmit and Enqueue to Pump_Tx, which writes them. Times are
 * milliseconds on one clock, and single-shot timers resume a stage that had to wait.
 * Install_Signal_Handlers has to run before Open, which watches the signal pipe only if it exists.
 */
#include "Link.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace Sim {

namespace {

// 115200 baud, 8N1: ten bit times per byte.
constexpr double Bytes_Per_Ms = 11.52;
constexpr int Max_Line = 1024;  // a longer run without a line end is cut and answered like a bad line

int g_signal_pipe[2] = {-1, -1};

// Only write() is used because it is async-signal-safe, unlike Qt calls or stdio. The signal
// number travels as one byte and On_Signal acts on it from the event loop.
void Signal_Handler(int sig)
{
    const char c = char(sig);
    [[maybe_unused]] ssize_t r = ::write(g_signal_pipe[1], &c, 1);
}

void Print(const QByteArray& text)
{
    std::fputs(text.constData(), stdout);
    std::fputc('\n', stdout);
    // Piped stdout is block-buffered, so without the flush a program waiting for a reply would not
    // see it.
    std::fflush(stdout);
}

QByteArray Trim_Right(QByteArray line)
{
    while (!line.isEmpty() && (line.endsWith('\r') || line.endsWith(' ') || line.endsWith('\t')))
        line.chop(1);
    return line;
}

// Bytes that can never form a reply word or a data line.
const QByteArray Garbage_Line = QByteArray::fromHex("A55AFF3F7E01EEC3") + "#!";

}  // namespace

Link::Link(const Options& options, State& state, Unit& unit) : m_opt(options), m_state(state), m_unit(unit)
{
    m_clock.start();
    m_rx_timer.setSingleShot(true);
    m_rx_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_rx_timer, &QTimer::timeout, this, &Link::Process_Due);
    m_tx_timer.setSingleShot(true);
    m_tx_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_tx_timer, &QTimer::timeout, this, &Link::Pump_Tx);
    m_pending_timer.setSingleShot(true);
    m_pending_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_pending_timer, &QTimer::timeout, this, &Link::Release_Due);
    m_end_timer.setSingleShot(true);
    connect(&m_end_timer, &QTimer::timeout, this, &Link::End_Unit);
    m_drain_timer.setSingleShot(true);
    connect(&m_drain_timer, &QTimer::timeout, this, &Link::End_When_Sent);
    if (m_opt.silent_after > 0)
        m_silent_from = m_opt.silent_after + 1;
}

Link::~Link()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

void Link::Install_Signal_Handlers()
{
    // Without a pipe no handler is installed and the signals keep the action they had.
    if (::pipe(g_signal_pipe) != 0)
        return;
    ::fcntl(g_signal_pipe[1], F_SETFL, O_NONBLOCK);
    struct sigaction sa = {};
    sa.sa_handler = Signal_Handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

// On failure *error is filled and descriptors opened so far stay in the members, where the
// destructor closes them.
bool Link::Open(QString* error)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        *error = QStringLiteral("cannot create a pseudo-terminal: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    char name[128] = {};
    if (::ptsname_r(m_master, name, sizeof name) != 0) {
        *error = "cannot name the pseudo-terminal";
        return false;
    }
    m_slave_path = QString::fromLocal8Bit(name);
    // Holding the slave end open keeps the master readable while the program has the port closed.
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0) {
        *error = QStringLiteral("cannot open %1").arg(m_slave_path);
        return false;
    }
    // Raw mode turns off echo and newline translation. With echo on, the unit would read its own
    // answers back as received lines.
    struct termios t;
    if (::tcgetattr(m_slave, &t) == 0) {
        ::cfmakeraw(&t);
        ::cfsetspeed(&t, B115200);
        ::tcsetattr(m_slave, TCSANOW, &t);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);

    m_read_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_read_notifier, &QSocketNotifier::activated, this, &Link::On_Readable);
    if (m_opt.read_stdin) {
        m_stdin_notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(m_stdin_notifier, &QSocketNotifier::activated, this, &Link::On_Stdin);
    }
    if (g_signal_pipe[0] >= 0) {
        m_signal_notifier = new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, this);
        connect(m_signal_notifier, &QSocketNotifier::activated, this, &Link::On_Signal);
    }
    return true;
}

void Link::Log(const char* dir, const QByteArray& line) const
{
    if (m_opt.log)
        std::fprintf(stderr, "%10.1f %s %s\n", Now(), dir, line.constData());
}

// ---- receive side ----

void Link::On_Readable()
{
    char buf[4096];
    const ssize_t n = ::read(m_master, buf, sizeof buf);
    // While ending, bytes are still read, so the notifier does not keep firing, but they are
    // thrown away.
    if (n <= 0 || m_ending)
        return;
    const double now = Now();
    // A paced burst starts when the previous one is through: 1152 bytes read at 1000 ms last until
    // 1100, so bytes read at 1040 start at 1100.
    const double start = m_opt.paced ? qMax(now, m_rx_clock) : now;
    for (ssize_t i = 0; i < n; ++i) {
        const double arrival = m_opt.paced ? start + double(i + 1) / Bytes_Per_Ms : now;
        // A cut line holds 1024 bytes and the byte that forced the cut starts the next line. If
        // that byte is the line end it is simply consumed, so no empty line follows.
        if (buf[i] == '\n' || m_rx_partial.size() >= Max_Line) {
            m_rx_due.emplace_back(arrival, m_rx_partial);
            m_rx_partial.clear();
            if (buf[i] == '\n')
                continue;
        }
        m_rx_partial += buf[i];
    }
    if (m_opt.paced)
        m_rx_clock = start + double(n) / Bytes_Per_Ms;
    Process_Due();
}

void Link::Process_Due()
{
    while (!m_rx_due.empty() && !m_ending) {
        const double now = Now();
        // Arrival times never decrease, so checking the front is enough. A wait is rounded up to
        // whole milliseconds, 2.3 becoming 3, and a line due within 0.05 ms is taken now rather
        // than costing another timer round.
        if (m_rx_due.front().first > now + 0.05) {
            m_rx_timer.start(qMax(1, int(std::ceil(m_rx_due.front().first - now))));
            return;
        }
        const QByteArray line = m_rx_due.front().second;
        m_rx_due.pop_front();
        Deliver(line);
    }
}

void Link::Deliver(const QByteArray& raw)
{
    const QByteArray line = Trim_Right(raw);
    if (line.isEmpty())
        return;
    // Blank lines and lines heard in the deaf time are not counted, so the line numbers in the
    // options skip them.
    if (Now() < m_deaf_until) {
        Log("<- (restarting)", line);
        return;
    }
    const int n = ++m_lines_received;
    // Schedule compares m_origin with m_silent_from, so it has to be set before anything is made
    // for this line.
    m_origin = n;
    Log("<-", line);
    if (m_opt.exit_after > 0 && n > m_opt.exit_after) {
        Begin_End();
        return;
    }
    // Set before the answer is made, so this command's own answer is already dropped. The last
    // test keeps a silence that starts earlier, and 0 never matches because the count is at least
    // 1 here.
    if (line == "send_sysex" && ++m_sysex_received == m_opt.silent_at_sysex && (m_silent_from == 0 || n < m_silent_from))
        m_silent_from = n;
    // Scheduled before the line is handled, so it goes out ahead of the answer: equal due times
    // keep their order.
    if (m_opt.garbage_at.contains(n))
        Schedule(Garbage_Line, 0, true, false);

    const QByteArray* answer = nullptr;
    if (m_opt.reply_at.contains(n)) {
        answer = &m_opt.reply_at[n];
    } else {
        // The first matching rule with uses left wins. With remaining 2 it answers two lines and
        // is then skipped at 0, letting a later rule match; a negative count is never lowered.
        for (auto& rule : m_opt.replies)
            if (rule.remaining != 0 && line.startsWith(rule.prefix)) {
                if (rule.remaining > 0)
                    --rule.remaining;
                answer = &rule.text;
                break;
            }
    }
    // Null means no forced answer. An empty text is a forced answer too: the unit does not handle
    // the line and nothing is sent.
    if (!answer) {
        m_unit.Handle(line);
        return;
    }
    // A forced answer replaces whatever the unit would have done with this line.
    if (m_state.received.size() < 100000)
        m_state.received << QString::fromLatin1(line);
    m_unit.Abort();
    if (!answer->isEmpty())
        for (const QByteArray& l : answer->split('\n'))
            Send(l);
}

// The unit is switched off or unplugged at a received line: it hears nothing more, and once what
// the lines before it made has gone out, its end of the line closes and the simulator leaves.
void Link::Begin_End()
{
    m_ending = true;
    m_rx_due.clear();
    m_rx_partial.clear();
    m_rx_timer.stop();
    // A program that stopped reading must not keep the simulator alive.
    m_end_timer.start(2000);
    // Nothing may be waiting any more, and then no later write would trigger this check.
    End_When_Sent();
}

void Link::End_When_Sent()
{
    if (!m_ending || !m_pending.empty() || !m_tx.empty())
        return;
    // Closing drops what the program has not read yet, which on a serial line would have arrived.
    // Bytes just written may not show as unread yet: the terminal hands them on a moment later.
    int unread = 0;
    // Looked at again every 2 ms until nothing is unread and 50 ms have passed since the last
    // write; m_end_timer cuts the wait short.
    if ((m_slave >= 0 && ::ioctl(m_slave, FIONREAD, &unread) == 0 && unread > 0) || Now() < m_tx_last_write + 50) {
        m_drain_timer.start(2);
        return;
    }
    End_Unit();
}

void Link::End_Unit()
{
    // m_master doubles as the ended flag, so a second call does nothing and does not ask to quit
    // again.
    if (m_master < 0)
        return;
    Log("(ended)", QByteArray());
    m_tx.clear();
    m_pending.clear();
    m_rx_due.clear();
    m_rx_timer.stop();
    m_tx_timer.stop();
    m_pending_timer.stop();
    m_end_timer.stop();
    m_drain_timer.stop();
    // The notifier goes before its descriptor is closed, or Qt would still be watching a number
    // that may be reused.
    delete m_read_notifier;
    m_read_notifier = nullptr;
    ::close(m_master);
    m_master = -1;
    if (m_slave >= 0)
        ::close(m_slave);
    m_slave = -1;
    emit Quit_Requested();
}

// ---- send side ----

void Link::Send(const QByteArray& line, int delay_ms)
{
    Schedule(line, delay_ms, true);
}

void Link::Device_Line(const QByteArray& line, int delay_ms)
{
    Schedule(line, delay_ms, false);
}

void Link::Schedule(const QByteArray& line, int delay_ms, bool unit_answer, bool counts)
{
    // Decided by the line being handled when the answer is made, not when it is due, so delayed
    // answers to earlier lines still go out.
    if (m_master < 0 || (m_silent_from > 0 && m_origin >= m_silent_from)) {
        Log("(silent)", line);
        return;
    }
    // An answer made at 0 with delay 100 is due at 100, and one made at 10 without delay is then
    // due at 100 too, behind it. A device line made at 10 with delay 300 goes out at 310 and
    // leaves m_answers_due at 100.
    const double due = qMax(Now() + qMax(0, delay_ms), m_answers_due);
    if (unit_answer)
        m_answers_due = due;
    m_pending.emplace(due, Pending{line, counts});
    Release_Due();
}

void Link::Release_Due()
{
    while (!m_pending.empty()) {
        const double now = Now();
        const auto first = m_pending.begin();
        if (first->first > now + 0.05) {
            m_pending_timer.start(qMax(1, int(std::ceil(first->first - now))));
            return;
        }
        // Copied and erased before sending: Transmit can reach End_When_Sent, which ends the unit
        // only when m_pending is empty.
        const Pending p = first->second;
        m_pending.erase(first);
        Transmit(p);
    }
    End_When_Sent();
}

void Link::Transmit(const Pending& p)
{
    // Tested at sending time, so "silent on" also swallows lines already waiting, and they do not
    // count as answers.
    if (m_silent || m_master < 0) {
        Log("(silent)", p.line);
        return;
    }
    // With inject_every 3 an extra line precedes answers 3, 6 and 9. The inject lines are used in
    // turn, starting over after the last; lines from devices count as answers too.
    if (p.counts) {
        ++m_answers;
        if (m_opt.inject_every > 0 && !m_opt.inject_lines.isEmpty() && m_answers % m_opt.inject_every == 0)
            Enqueue(m_opt.inject_lines[m_inject_next++ % m_opt.inject_lines.size()], true);
    }
    Enqueue(p.line, true);
}

void Link::Echo(const QByteArray& line, int delay_ms)
{
    ++m_echoes;
    if (!m_opt.bad_echo.contains(m_echoes))
        return Send(line, delay_ms);
    // Change the last value so the echo no longer matches what the program sent.
    QByteArray wrong = line;
    // Only the last character changes: a line ending in 40 goes out ending in 41, one ending in 17
    // ends in 10.
    const int i = wrong.size() - 1;
    wrong[i] = wrong[i] == '0' ? '1' : '0';
    Send(wrong, delay_ms);
}

void Link::Restart()
{
    // Until then Deliver drops what arrives, while answers already scheduled still go out.
    m_deaf_until = Now() + m_opt.restart_ms;
}

// The control commands "send" and "raw" call this directly, so they bypass the silence switches,
// the answer order and the inject count.
void Link::Enqueue(const QByteArray& bytes, bool as_line)
{
    if (as_line)
        Log("->", bytes);
    const QByteArray data = as_line ? bytes + "\r\n" : bytes;
    const double now = Now();
    // The pacing budget counts from m_tx_epoch; without this restart, idle time would add up and
    // let a whole burst out at once. During a split gap the epoch is already set to the gap's end
    // and stays.
    if (m_tx.empty() && now >= m_tx_hold_until) {
        m_tx_epoch = now;
        m_tx_sent = 0;
    }
    // With split 4 a 10-byte line becomes 4, 4 and 2 bytes. The gap follows the last piece too, so
    // it also separates this line from the next.
    if (m_opt.split > 0) {
        for (int i = 0; i < data.size(); i += m_opt.split)
            m_tx.push_back({data.mid(i, m_opt.split), m_opt.split_gap_ms});
    } else {
        m_tx.push_back({data, 0});
    }
    Pump_Tx();
}

void Link::Pump_Tx()
{
    while (!m_tx.empty()) {
        const double now = Now();
        if (now < m_tx_hold_until) {
            m_tx_timer.start(qMax(1, int(std::ceil(m_tx_hold_until - now))));
            return;
        }
        const Segment& seg = m_tx.front();
        qint64 n = seg.data.size() - m_tx_offset;
        if (m_opt.paced) {
            // One byte more than the elapsed time covers, so the first goes at once. At 5 ms with
            // 40 bytes sent: 57 + 1 - 40 = 18 may go.
            const qint64 budget = qint64((now - m_tx_epoch) * Bytes_Per_Ms) + 1 - m_tx_sent;
            if (budget <= 0) {
                m_tx_timer.start(1);
                return;
            }
            n = qMin(n, budget);
        }
        const ssize_t w = ::write(m_master, seg.data.constData() + m_tx_offset, size_t(n));
        if (w < 0) {
            // Full buffer (the program is not reading): try again shortly.
            m_tx_timer.start(errno == EAGAIN || errno == EINTR ? 2 : 20);
            return;
        }
        m_tx_offset += int(w);
        m_tx_sent += w;
        m_tx_last_write = now;
        if (m_tx_offset >= seg.data.size()) {
            // Read before pop_front, which destroys the segment seg refers to.
            const int gap = seg.gap_after_ms;
            m_tx.pop_front();
            m_tx_offset = 0;
            if (gap > 0) {
                m_tx_hold_until = now + gap;
                m_tx_epoch = m_tx_hold_until;
                m_tx_sent = 0;
            }
        } else if (w < n) {
            // The terminal took less than offered, so it gets time to empty. A segment cut short
            // by pacing instead goes round the loop and waits at the budget test.
            m_tx_timer.start(2);
            return;
        }
    }
    End_When_Sent();
}

// ---- control ----

bool Link::Dump(const QString& path, QString* error)
{
    return m_state.Save(path, error);
}

void Link::On_Stdin()
{
    char buf[4096];
    const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    // At end of file stdin stays readable, so a notifier left enabled would fire again and again.
    if (n <= 0) {
        // The test that started us has gone: leave rather than linger.
        m_stdin_notifier->setEnabled(false);
        emit Quit_Requested();
        return;
    }
    m_stdin_buf.append(buf, int(n));
    int nl;
    // One read may bring several commands or part of one; the unfinished tail stays in m_stdin_buf
    // until its line end comes.
    while ((nl = m_stdin_buf.indexOf('\n')) >= 0) {
        const QByteArray cmd = Trim_Right(m_stdin_buf.left(nl));
        m_stdin_buf.remove(0, nl + 1);
        if (!cmd.isEmpty())
            Control(cmd);
    }
}

void Link::Control(const QByteArray& command)
{
    // Only the first blank separates, so a path may contain blanks.
    const int sp = command.indexOf(' ');
    const QByteArray verb = sp < 0 ? command : command.left(sp);
    const QByteArray arg = sp < 0 ? QByteArray() : command.mid(sp + 1);
    if (verb == "dump") {
        const QString path = arg.isEmpty() ? m_opt.dump_path : QString::fromLocal8Bit(arg);
        QString error;
        if (path.isEmpty())
            Print("ERROR no dump path");
        else if (!Dump(path, &error))
            Print("ERROR " + error.toLocal8Bit());
        else
            Print("DUMPED " + path.toLocal8Bit());
    } else if (verb == "send") {
        Enqueue(arg, true);
        Print("SENT");
    } else if (verb == "raw") {
        Enqueue(QByteArray::fromHex(arg), false);
        Print("SENT");
    } else if (verb == "silent") {
        // Anything but "off" turns the silence on, a missing argument included.
        m_silent = arg != "off";
        // The unit is back, also after --silent-at-sysex; --silent-after holds for good.
        if (!m_silent)
            m_silent_from = m_opt.silent_after > 0 ? m_opt.silent_after + 1 : 0;
        Print("OK");
    } else if (verb == "pedals") {
        // "pedals silent on|off": the pedals still hear and apply, and answer nothing.
        if (!arg.startsWith("silent")) {
            Print("ERROR unknown command pedals " + arg);
            return;
        }
        m_state.pedals.silent = arg != "silent off";
        Print("OK");
    } else if (verb == "load") {
        m_unit.Abort();
        QString error;
        if (m_state.Load(QString::fromLocal8Bit(arg), &error))
            Print("LOADED");
        else
            Print("ERROR " + error.toLocal8Bit());
    } else if (verb == "quit") {
        emit Quit_Requested();
    } else {
        Print("ERROR unknown command " + verb);
    }
}

// Runs in the event loop, so it may write files. SIGUSR1 dumps if a default path is set; the other
// handled signals ask to quit. One byte is taken per call, and the notifier fires again while more
// wait.
void Link::On_Signal()
{
    char c = 0;
    if (::read(g_signal_pipe[0], &c, 1) != 1)
        return;
    if (c == SIGUSR1) {
        QString error;
        if (!m_opt.dump_path.isEmpty() && Dump(m_opt.dump_path, &error))
            Print("DUMPED " + m_opt.dump_path.toLocal8Bit());
        else if (!m_opt.dump_path.isEmpty())
            Print("ERROR " + error.toLocal8Bit());
        return;
    }
    emit Quit_Requested();
}

}  // namespace Sim
