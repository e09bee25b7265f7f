// The serial link to the switching unit: the one ZubrakSerialPort object, App().ComPort.
//
// One operation at a time, driven by m_i_mode: a starter sets the mode, arms the one-shot time-out and
// sends its first command; Event_DataAvailable cuts the received bytes into CR LF lines and hands each
// line to the handler of the current mode; the handler ends the operation with Finished (success) or
// ErrorCleanup (failure: port closed, message shown). Everything runs on the GUI event loop; starters
// wait in a modal window (or by pumping events) while the handlers run nested inside that wait.
#pragma once

#include "app/Hardware_Rules.h"
#include "app/Records.h"
#include "platform/Input_Hold.h"
#include "platform/SerialPort.h"

#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class ZubrakSerialPort;

// The link's one-shot reply time-out.
class SerialTimeout : public QTimer {
    Q_OBJECT
public:
    explicit SerialTimeout(ZubrakSerialPort* link);
    // Arms the timer single-shot with the period; a running count starts anew.
    void Set(int milliseconds);
    void Cancel();
    // Restarts a running count from its full period; a stopped timer stays stopped.
    void Restart_If_Running();
    // Calls Timeout of the link that owns the timer.
    void Event_Action();

private:
    ZubrakSerialPort* m_link;
};

// A modal window the link waits in (progress dialog or busy wheel). Show_Modal returns when Close is
// called, also when Close came from a handler running inside the modal loop.
class Link_Modal_Window {
public:
    virtual ~Link_Modal_Window() = default;
    virtual void Show_Modal() = 0;
    virtual void Close() = 0;
    virtual bool Is_Visible() const = 0;
    // Progress dialog only: label text, bar value and maximum. The busy wheel ignores them.
    virtual void Set_Label(const QString&) {}
    virtual void Set_Value(qint64) {}
    virtual void Set_Maximum(qint64) {}
};

// Where the link gets its windows: the shared progress dialog, the shared busy wheel and a fresh wheel
// for each search pass of the connection. The default factory uses the common windows of
// src/common_windows; tests may install their own.
class Link_Window_Factory {
public:
    virtual ~Link_Window_Factory() = default;
    virtual Link_Modal_Window& Progress_Dialog() = 0;
    virtual Link_Modal_Window& Progress_Wheel() = 0;
    virtual std::unique_ptr<Link_Modal_Window> New_Progress_Wheel() = 0;
    // A window that gives a device time: it closes itself after the seconds (default: Window_Wait).
    virtual void Wait_Window(qint64 seconds, const QString& text);
    // The moment the bus is given after the node list, before its nodes are asked (default: four
    // steps of 200 ms that hold the event loop and move the progress bar to 20, 40, 60 and 80).
    virtual void Bus_Pause(Link_Modal_Window& progress);
};

class ZubrakSerialPort : public Platform::Serial_Port {
    Q_OBJECT
public:
    ZubrakSerialPort();
    ~ZubrakSerialPort() override;

    // ---- Properties (the state every transfer shares) ----
    QString ReceivedLine;
    qint64 m_i_mode = 0;
    qint64 m_iArrayIndex = 0;
    qint64 m_i_array_number = 0;
    bool m_b_is_connected = false;
    qint64 m_i_current_array_size = 0;
    QString m_str_last_sent_data;
    qint64 m_i_progress = 0;
    SerialTimeout* m_SerialTimeout = nullptr;
    ByteTable<4097> CodeArray1{};
    ByteTable<32777> FirmwareArray{};
    QString ConnectString;
    qint64 total_fw_size = 0;
    qint64 FwUpgradeMode = 0;
    qint64 m_i_total_num_nodes = 0;
    RefList<NodeInfo> m_i_node_info;   // 16 slots, created by Constructor, never replaced
    bool m_b_error = false;
    ByteTable<4097> CodeArray2{};
    qint64 m_i_current_array_size2 = 0;
    ByteTable<108> MidiCmd{};
    qint64 sysex_index = 0;
    ByteTable<256> sysex_data_buf{};
    RefList<MidiCommand> m_midi_cmd;   // 16 entries, at most 15 waiting
    qint64 m_num_midi_cmd = 0;
    qint64 m_i_Preset_No = 0;
    qint64 m_i_Bank_No = 0;
    std::unique_ptr<Link_Modal_Window> m_progress_wheel_connect;  // only while a search runs
    bool Flag_Firmware_Update_performed = false;

    // ---- Hooks to the windows (set by the Advanced Settings window when it is built) ----
    // One received short MIDI message: interface, status, data 1, data 2.
    std::function<void(byte intf, byte cmd, byte data1, byte data2)> MidiReceived;
    // One complete system-exclusive message (F0 .. F7); the receiver copies the bytes.
    std::function<void(byte intf, const byte* data, qint64 count)> OnSysExAvail;
    // Replaces the windows the link waits in (tests); nullptr restores the default windows.
    void Set_Window_Factory(std::shared_ptr<Link_Window_Factory> factory);
    Link_Window_Factory& Windows();

    // ---- Link object and dispatcher ----
    void Constructor();
    qint64 Write(const QString& text);
    QString ToHexStr(qint64 value) const;
    quint32 Val32(const QString& text) const;
    bool IsConnected() const { return m_b_is_connected; }
    void Disconnect();
    void Finished();
    void ErrorCleanup(const QString& message);
    void Timeout();
    void Event_DataAvailable();

    // Line handler of a mode. Subsystems that add their own modes (the firmware update) register
    // their handlers here; the dispatcher looks the current mode up afresh for every line.
    using Line_Handler = std::function<void()>;
    void Set_Line_Handler(qint64 mode, Line_Handler handler);

    // ---- Connecting ----
    bool ConnectToZubrak();
    // Searches the ports while the link is closed, asking again when no unit answers. The one place
    // that refuses to connect: after the unit was lost inside the running transfer it searches and
    // asks nothing, so the transfer ends with its own failure.
    void Connect();
    // True when the last Connect ended without a unit because the user chose to work offline; false
    // after a connection and after a refusal (nobody chose anything then).
    bool Offline_Chosen() const { return m_b_offline_chosen; }
    // One pass of the handshake over every port, last first, looking for ConnectString; asks
    // nothing. True when connected.
    bool Search_Ports_Once();

    // ---- Settings tables ----
    bool ReadArrays();
    bool WriteArrays();
    bool WriteSong_Select_CC();
    void DavReadArray();
    void DavWriteArray();

    // ---- Hardware and super-user tables ----
    bool ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings();
    void DavReadHwAndSuSettings();
    void WriteSuperUserSettings();
    void DavWriteSuSettings();

    // ---- MIDI through the unit ----
    bool SendMidi(const byte* data, qint64 count, byte intf);
    bool SendMidiSysex(const byte* data, qint64 count, byte intf);
    bool SendDornalineSysex(const byte* data, qint64 count);
    // Messages onto the bus ("dlq") that belong together (the lines of one text): they go out one
    // right after the other, no other sender's message between them. `ended` gets each one's
    // result, in order, once all of them have been taken or have failed: before the call returns
    // when it waits like SendDornalineSysex, or later when it cannot wait (another operation owns
    // the link, or eight sends already wait) and returns at once.
    using Sends_Ended = std::function<void(const QList<bool>& taken)>;
    void Send_Dornaline_Sysex_Together(const QList<QByteArray>& messages, Sends_Ended ended);
    void DavSendMidi();

    // ---- Bus nodes (foot controllers and display) ----
    void ClearNodeInfo();
    bool GetFootcontrollerInfo();
    void DavGetFCInfo();
    void GetFootcontrollerSettings(const NodeInfo& node);
    void DavGetFcSettings();
    bool SetFootcontrollerSettings(const NodeInfo& node);
    void DavSetFcSettings();
    void SetFootcontrollerSetList(const NodeInfo& node);
    void DavSetFcSetList();
    void GetFootcontrollerSetList(const NodeInfo& node);
    void DavGetFcSetList();
    void CommitFootcontrollerChanges(bool wait);
    void DavCommit();
    void SetDisplayPresetNames(const NodeInfo& node);
    void DavSetDispPresetNames();
    void GetDisplayPresetNames(const NodeInfo& node);
    void DavGetDispPresetNames();
    void SetDisplaySongNames(const NodeInfo& node);
    void DavSetDispSongNames();
    void GetDisplaySongNames(const NodeInfo& node);
    void DavGetDispSongNames();

    // ---- Firmware update (defined in Firmware*.cpp) ----
    bool FirmwareUpdate(const QString& loader1, const QString& loader2, qint64 mode);
    void DownloadFirmware();
    void ConnectToZubrakLoader();
    void ConnectToFCLoader();
    void FwUpgradeZubrak();
    void FwUpgradeFootctrlr();
    void FwUpgradeFootctrlrSU();
    void ErrorFwUpgade_Retry();
    void DavDownloadExe();
    void DavDownloadFw();

    // The text every layer tells when the unit refused or broke off an exchange.
    static QString Msg_Comm_Error() { return QStringLiteral("Error communicating with PNR | JWF | Zubrak"); }

    // ---- Transfers the user started (a read, a write of everything, a send) ----
    // While one runs, a failure closes its progress windows at once and is kept instead of shown:
    // the transfer shows one message when it ends, over no open transfer window. After the link was
    // lost inside a transfer no connection search starts: the transfer stops instead. Transfers
    // nest; only the outermost one reports. What a connect inside it holds to the unit's rules shows
    // once it has ended (Hardware_Rules::Refresh_Hold).
    class Transfer {
    public:
        explicit Transfer(ZubrakSerialPort* port);
        ~Transfer();  // shows a kept failure that Report did not show
        Transfer(const Transfer&) = delete;
        Transfer& operator=(const Transfer&) = delete;
        // True when something failed since the outermost transfer began.
        bool Failed() const;
        // The first failure kept (empty when none).
        QString Error() const;
        // Keeps a failure of the transfer's own (a device that does not answer); the first one kept
        // is the one shown.
        void Fail(const QString& message);
        // Shows the kept failure once, with the explanation under it (outermost transfer only). An
        // inner transfer's explanation is kept for the outermost one's report when it gives none.
        void Report(const QString& explanation = {});

    private:
        // No input of the user reaches the windows from the transfer's start to its end, between
        // its steps too, as while its status windows show; held until the refresh has run.
        Platform::Input_Hold m_input;
        // Ends after the destructor's report: the refresh follows the transfer's message.
        Hardware_Rules::Refresh_Hold m_hold;
        ZubrakSerialPort* m_port;
        bool m_b_outermost = false;
        bool m_b_reported = false;
    };
    // True while a transfer runs.
    bool Transfer_Running() const { return m_i_transfer_depth > 0; }
    // Steps with the unit that make one transfer for the user and keep their own messages (the
    // start-up's read, a connect with its hardware read, a firmware update, the super-user page's
    // writes, a foot controller's settings, a pedal transfer that connects first): they count as
    // under way, and what a connect among them holds to the unit's rules shows once they end,
    // nothing more. They nest.
    class Steps {
    public:
        explicit Steps(ZubrakSerialPort* port);
        ~Steps();
        Steps(const Steps&) = delete;
        Steps& operator=(const Steps&) = delete;

    private:
        // As a Transfer's: no input reaches the windows until the steps and their refresh end.
        Platform::Input_Hold m_input;
        // Ends after the steps count down: the refresh runs with the transfer over.
        Hardware_Rules::Refresh_Hold m_hold;
        ZubrakSerialPort* m_port;
    };
    // True from a transfer's start to its end, between its steps too: a Transfer or Steps, an
    // exchange (other than a MIDI send of its own, which leaves the windows usable) or the
    // connection search. No menu command runs then. Within a Transfer or Steps no input of the user
    // reaches the windows either (Platform::Input_Hold); an exchange or search alone waits in a
    // modal window, which holds it.
    bool Transfer_Under_Way() const
    {
        return m_i_transfer_depth > 0 || m_i_steps_depth > 0 || m_b_searching ||
               (m_b_operation_running && !Midi_Send_On_Line());
    }
    // A failure message: kept for the running transfer's one report, or shown at once when none runs.
    void Report_Failure(const QString& message);
    // A message that is no failure (what a device gave): kept while a transfer runs and shown, in
    // order, once the outermost transfer has ended without a failure and its windows are closed;
    // a failed transfer tells only its failure. Shown at once when no transfer runs.
    void Report_Note(const QString& message);

    // ---- Shared helpers for transfers (also used by the firmware update) ----
    // True while a starter's operation has not yet ended through Finished or ErrorCleanup.
    bool Operation_Running() const { return m_b_operation_running; }
    // The one beginning of every exchange, before its state is set and its first command goes out:
    // MIDI sends handed over before it (on their way over a slow bus) go out first, then the link
    // is marked busy so that no send comes between. False, nothing begun, when the link is not, or
    // no longer, connected.
    bool Begin_Operation();
    // Waits modally in the window unless the operation has already ended.
    void Wait_In(Link_Modal_Window& window);
    // Shows a modal message box in the middle of an operation without letting the time-out run
    // behind it.
    void Message_During_Operation(const QString& text);
    // The hexadecimal value of a field's leading hex digits (0 when there are none).
    static quint64 Hex_Value(QStringView field);
    // Fields separated by single spaces, up to the first empty field (a double space ends the list).
    static QStringList Data_Fields(const QString& line);
    // True when the line can be one of the unit's data lines: most of its fields are hexadecimal
    // numbers (a stray field among them reads as 0), or it is empty (one value 0). Anything else
    // (a wrong device on the port, a line fault) answers no read.
    static bool Is_Data_Line(const QString& line);
    // The values of a data line, the fields of Data_Fields each read as Hex_Value, in one pass over
    // the line; nothing when it is no data line (Is_Data_Line).
    static std::optional<QList<quint64>> Data_Line_Values(QStringView line);
    // Next data line from value_at(m_iArrayIndex ...): two upper-case hex digits per value, single
    // spaces, closed at m_i_current_array_size or 64 values; advances m_iArrayIndex.
    QString Build_Data_Line(const std::function<byte(qint64 index)>& value_at);

    // Bytes that went over the line in each direction since the object was made (diagnostics and
    // the link benchmark).
    qint64 Bytes_Sent() const { return m_i_bytes_out; }
    qint64 Bytes_Received() const { return m_i_bytes_in; }

    // The unit's longest line is far shorter (a whole 1024-value table in one line still fits):
    // a longer run without CR LF is noise, dropped as one bad line, so pending input stays bounded.
    static constexpr qint64 Max_Line_Length = 4096;
    // Overlong runs dropped since the object was made.
    qint64 Dropped_Lines() const { return m_i_dropped_lines; }

    // True while a link operation or the connection search runs; MIDI sends then wait in a queue.
    bool Link_Busy() const { return m_b_operation_running || m_b_searching; }
    // True while one of the MIDI sends is on the line (link mode 12).
    bool Midi_Send_On_Line() const { return m_b_operation_running && m_i_mode == 12; }
    // True while a MIDI send waits in the queue behind another operation (not yet on the line).
    bool Midi_Send_Pending() const { return !m_midi_queue.isEmpty() || m_b_midi_draining; }
    // MIDI sends counted in the order they go out: the number the next send handed to the link gets,
    // and the last one the unit has taken (or that ended with the link's failure). A device's answer
    // that comes in before a send was taken cannot be the answer to that send.
    quint64 Next_Midi_Send() const { return m_u_midi_sends + 1; }
    quint64 Midi_Sends_Ended() const { return m_u_midi_sends_ended; }

private:
    // The progress window, the busy wheel and the wait cursor, closed before a transfer's message.
    void Close_Transfer_Windows();
    struct Queued_Send {
        QByteArray command;
        QByteArray bytes;
        quint64 number = 0;
        // Set once the send has ended: taken by the unit, or failed (also when dropped unsent).
        std::shared_ptr<std::optional<bool>> outcome;
    };
    void Dispatch_Line();
    bool Answers_Nothing() const;
    void Handle_Midi_Line();
    void Handle_SysEx_Line();
    void Deliver_Midi();
    void Handshake_Line();
    void Discard_Input();
    void Commit_Wait_Line();
    void End_Operation();
    bool Send_Midi_Buffer(const QByteArray& command, const byte* prefix, qint64 prefix_count,
                          const byte* data, qint64 count, qint64 capacity);
    QList<bool> Send_Midi_Together(QList<Queued_Send> sends, Sends_Ended ended = {});
    void Run_Midi_Send(const Queued_Send& send);
    void Tell_Ended_Sends();
    void End_Midi_Send(bool taken);
    void Drop_Midi_Queue();
    void Let_Midi_Sends_Go_First();
    void Drain_Midi_Queue();
    void Schedule_Midi_Drain();
    void Midi_Send_Line();
    // Settings tables
    bool Old_Layout() const;
    QString Table_Name(qint64 table) const;
    qint64 Table_Size(qint64 table) const;
    qint64 Read_Limit(qint64 table) const;
    static bool Relay_Write_Mode(qint64 mode);
    void Step_Table_Counters();
    void Store_Table_Value(byte value);
    byte Table_Value() const;
    bool Start_Table_Write(qint64 first_table, qint64 first_size, const QString& first_command);
    void Send_Table_Command(bool read);

    // Bus node relay commands
    NodeInfo* Addressed_Node() const;
    bool Relay_Prepare(const NodeInfo& node, bool first_match, const QString& not_found);
    void Relay_Start(qint64 mode, const QString& command);
    void Relay_Wait_Dialog(const QString& caption);
    QString Identity_Line(const NodeInfo& node) const;
    void Relay_Send_Data(const QString& line);
    bool Relay_Read_Reply_Word();
    bool Relay_Read_Junk();
    void Relay_Write_Line(qint64 progress_step,
                          const std::function<std::optional<QString>(const NodeInfo&)>& next);
    void Relay_Fail_Clear(const QString& message);
    void Start_Name_Write(const NodeInfo& node, qint64 mode, const QString& command, const QString& caption);
    void Start_Name_Read(const NodeInfo& node, qint64 mode, const QString& command, const QString& caption);
    void Name_Write_Line(bool songs);
    void Name_Read_Line(bool songs);

    std::map<qint64, Line_Handler> m_line_handlers;
    std::shared_ptr<Link_Window_Factory> m_windows;
    bool m_b_operation_running = false;
    bool m_b_searching = false;
    int m_i_transfer_depth = 0;
    int m_i_steps_depth = 0;
    QString m_str_transfer_error;     // the running transfer's first failure
    QString m_str_transfer_explanation;  // an inner transfer's explanation of it
    QStringList m_transfer_notes;          // messages of a transfer that are no failure
    bool m_b_transfer_lost_link = false;  // the link failed inside the running transfer
    bool m_b_offline_chosen = false;      // the last Connect ended with "Work offline"
    int m_i_hold_lines = 0;          // >0 while a message box is shown inside a line handler
    QList<Queued_Send> m_midi_queue;
    quint64 m_u_midi_sends = 0;        // MIDI sends handed to the link
    quint64 m_u_midi_sends_ended = 0;  // of those, the last taken by the unit or failed
    quint64 m_u_midi_send_running = 0;
    std::shared_ptr<std::optional<bool>> m_midi_send_outcome;  // of the send on the line
    bool m_b_midi_drain_scheduled = false;
    bool m_b_midi_draining = false;
    int m_i_midi_sends_waiting = 0;  // calls of Send_Midi_Together waiting for their messages
    // Calls that returned without waiting and whose results are still to be given, in hand-over order.
    struct Untold_Sends {
        QList<std::shared_ptr<std::optional<bool>>> outcomes;
        Sends_Ended ended;
    };
    QList<Untold_Sends> m_untold_sends;
    bool m_b_sysex_overflow = false;  // the message outgrew sysex_data_buf: dropped at its F7
    qint64 m_i_relay_lines = 0;   // data lines of the running relay write or read
    qint64 m_i_bytes_out = 0;
    qint64 m_i_bytes_in = 0;
    qint64 m_i_answers_in = 0;    // lines handed to an exchange as its answer since the object was made
    bool m_b_end_sent = false;    // the last line written was "END": only the unit's answer to it goes on
    bool m_b_relay_write_opened = false;  // the relay write under way has had its "OK"
    bool m_b_repeat_in_hand = false;      // the line being handled is such an "OK" again: no answer
    bool m_b_dropping_line = false;  // inside an overlong run: input is dropped up to its CR LF
    qint64 m_i_dropped_lines = 0;
};
