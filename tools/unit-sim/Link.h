// The simulated unit's end of the serial line: a pseudo-terminal, 115200-baud pacing in both
// directions, the fault switches, and the control channel on stdin.
#pragma once

#include "SimState.h"
#include "Unit.h"

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QTimer>

#include <deque>
#include <map>

class QSocketNotifier;

namespace Sim {

struct Options {
    bool paced = true;
    QString dump_path;
    bool log = false;
    bool read_stdin = true;
    // Faults
    int silent_after = 0;               // stop answering after this many received lines (0: never)
    int silent_at_sysex = 0;            // stop answering at this send_sysex command (from 1; 0: never)
    int exit_after = 0;                 // end the unit (line closed, process gone) after this many lines
    struct Reply_Rule { QByteArray prefix; QByteArray text; int remaining; };  // remaining < 0: always
    QVector<Reply_Rule> replies;
    QMap<int, QByteArray> reply_at;     // received line number (from 1) -> answer
    QVector<int> bad_echo;              // echo numbers (from 1) that go out with one value changed
    QVector<int> garbage_at;            // received line numbers whose answer a garbage line precedes
    int split = 0;                      // bytes per write (0: whole lines)
    int split_gap_ms = 2;
    int inject_every = 0;               // an unsolicited line before every N-th answer
    int restart_ms = 0;                 // deaf time after a firmware download's reset
    QVector<QByteArray> inject_lines;
};

class Link : public QObject, public Output {
    Q_OBJECT
public:
    Link(const Options& options, State& state, Unit& unit);
    ~Link() override;

    bool Open(QString* error);
    QString Slave_Path() const { return m_slave_path; }

    void Send(const QByteArray& line, int delay_ms = 0) override;
    void Echo(const QByteArray& line, int delay_ms = 0) override;
    void Device_Line(const QByteArray& line, int delay_ms = 0) override;
    void Restart() override;

    bool Dump(const QString& path, QString* error);

    static void Install_Signal_Handlers();

signals:
    void Quit_Requested();

private:
    struct Segment {
        QByteArray data;
        int gap_after_ms;
    };
    // A line made while a received line was handled, waiting for its time to go out.
    struct Pending {
        QByteArray line;
        bool counts;  // counts for --inject-every (a garbage line does not)
    };

    double Now() const { return m_clock.nsecsElapsed() / 1e6; }
    void On_Readable();
    void Process_Due();
    void Deliver(const QByteArray& line);
    void Schedule(const QByteArray& line, int delay_ms, bool unit_answer, bool counts = true);
    void Release_Due();
    void Transmit(const Pending& p);
    void Enqueue(const QByteArray& bytes, bool as_line);
    void Pump_Tx();
    void Begin_End();
    void End_When_Sent();
    void On_Stdin();
    void Control(const QByteArray& command);
    void On_Signal();
    void Log(const char* dir, const QByteArray& line) const;
    void End_Unit();

    Options m_opt;
    State& m_state;
    Unit& m_unit;

    int m_master = -1;
    int m_slave = -1;
    QString m_slave_path;
    QSocketNotifier* m_read_notifier = nullptr;
    QSocketNotifier* m_stdin_notifier = nullptr;
    QSocketNotifier* m_signal_notifier = nullptr;
    QByteArray m_stdin_buf;
    QElapsedTimer m_clock;

    // Receive side: bytes become lines, each acted on when its last byte would have arrived.
    QByteArray m_rx_partial;
    double m_rx_clock = 0;
    std::deque<std::pair<double, QByteArray>> m_rx_due;
    QTimer m_rx_timer;
    int m_lines_received = 0;
    int m_sysex_received = 0;
    bool m_silent = false;  // the control channel's "silent on"
    double m_deaf_until = 0;

    // What the received lines make goes out in their order: an answer that takes time (a relayed
    // request, a sector being programmed) holds back the answers to later lines, so lines that
    // arrive together are answered as if they had come one by one. A device's line follows the
    // answers made before it, without holding back later ones. Each line made belongs to the
    // received line being handled: the faults that end or silence the unit at a line spare what
    // belongs to the lines before it.
    std::multimap<double, Pending> m_pending;  // by the time each goes out; equal times keep their order
    QTimer m_pending_timer;
    double m_answers_due = 0;  // when the unit's answers made so far have all gone out
    int m_origin = 0;          // the received line being handled (counted from 1)
    int m_silent_from = 0;     // what this received line and later ones make is not sent (0: none)
    bool m_ending = false;     // --exit-after reached: deaf, and ending once the earlier answers are read
    QTimer m_drain_timer;      // looks again whether the program has read them
    QTimer m_end_timer;        // ends the unit anyway: the program may have stopped reading

    // Send side.
    std::deque<Segment> m_tx;
    int m_tx_offset = 0;
    double m_tx_epoch = 0;
    qint64 m_tx_sent = 0;
    double m_tx_hold_until = 0;
    double m_tx_last_write = -1000;
    QTimer m_tx_timer;
    int m_answers = 0;
    int m_echoes = 0;
    int m_inject_next = 0;
};

}  // namespace Sim
