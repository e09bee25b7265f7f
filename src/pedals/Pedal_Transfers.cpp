// Pedal requests and transfers (see Pedal_Transfers.h) and the Tarnwick preset printout.
#include "pedals/Pedal_Transfers.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/Flag_Guard.h"
#include "app/Printout.h"
#include "common_windows/Status_Windows.h"
#include "link/ZubrakSerialPort.h"
#include "pedals/Pedal_Replies.h"
#include "pedals/Wah_Bank.h"
#include "pedals/Wah_Hooks.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/Printing.h"

#include <QLabel>

#include <initializer_list>
#include <optional>

namespace Pedals {

const QString Msg_No_Contact_Tarnwick = QStringLiteral(
    "Cannot comunicate with Tarnwick. Make sure the MIDI Connection from DidIro MIDI Out to PNR | JWF | Zubrak MIDI "
    "In is OK.");
const QString Msg_No_Contact_Sorvendix = QStringLiteral(
    "Cannot comunicate with the Sorvendix. Make sure the MIDI Connection from DidIro MIDI Out to PNR | JWF | Zubrak "
    "MIDI In is OK.");
const QString Msg_No_Contact_Device = QStringLiteral(
    "Cannot comunicate with the device. Make sure the MIDI Connection from SORVENDIX MIDI Out to PNR | JWF | Zubrak "
    "MIDI In is OK.");

namespace {
const QString Msg_Comm_Error = ZubrakSerialPort::Msg_Comm_Error();
constexpr int Wait_Passes = 10;
constexpr int Pass_Milliseconds = 20;
// A send queued behind another link operation waits for it; the link's own time-outs end that.
constexpr int Queue_Wait_Milliseconds = 30000;

enum Command : quint8 {
    Cmd_Read_Pairing_Code = 0x60,
    Cmd_Read_Device_Name = 0x62,
    Cmd_Device_Name = 0x63,
    Cmd_Read_Preset_Name = 0x64,
    Cmd_Preset_Name = 0x65,
    Cmd_Read_Settings = 0x6E,
    Cmd_Store_Preset = 0x7D,
    Cmd_Read_Preset = 0x7E,
};

bool g_waiting = false;

int Model() { return Window_Main()->Wah_Model_Row() == 0 ? 0 : 1; }
quint8 Device_Byte() { return Model() == 0 ? 0x00 : 0x01; }

QByteArray Frame(quint8 device, quint8 command, std::initializer_list<quint8> data = {})
{
    QByteArray f;
    f.append(char(0xF0)).append(char(0x00)).append(char(0x6B)).append(char(0x3D));
    f.append(char(device)).append(char(command));
    for (quint8 b : data)
        f.append(char(b & 0x7F));
    f.append(char(0xF7));
    return f;
}

// Refuses an operation started from an event while another request waits.
bool Another_Waits()
{
    if (!g_waiting)
        return false;
    Platform::Beep();
    return true;
}

// A request and what answers it: only the pedal's own message (its maker) with one of these
// commands and, for a dump or a name, the preset asked for. The device byte counts only where the
// decoder files by it: a preset dump goes to the bank its device byte names, so one of the other
// model never answers a read of the chosen one. Names, acknowledges, the pairing code and the
// settings dump are the pedal's whatever device byte they carry. Anything else (another maker's
// device on the same MIDI input, an answer to something else) is ignored, and the wait goes on.
struct Request {
    Request(QByteArray frame_, QList<quint8> answers_, int preset_ = -1, QString no_reply_ = {})
        : frame(std::move(frame_)), answers(std::move(answers_)), preset(preset_), no_reply(std::move(no_reply_))
    {
    }
    QByteArray frame;
    QList<quint8> answers;
    int preset;
    QString no_reply;  // told when no answer came in time; empty: nothing is told
};

bool Answers(const Request& r, const quint8* d, qint64 length)
{
    if (!Is_Maker_Message(d, length) || length < 7 || r.frame.size() < 5 || !r.answers.contains(d[5]))
        return false;
    if (d[5] == Reply_Preset_Dump && d[4] != quint8(r.frame[4]))
        return false;
    if (r.preset >= 0 && (d[5] == Reply_Preset_Dump || d[5] == Reply_Preset_Name))
        return d[6] == r.preset;
    return true;
}

enum class Wait { Not_Sent, No_Reply, Reply };

// One request: the mailbox flag cleared, the frame sent to the pedal's output, the bounded wait for
// its answer. What comes in before the unit has taken the request answers an earlier one (a late
// reply) and never counts.
Wait Exchange(const Request& r)
{
    Window_Main_Class* w = Window_Main();
    w->m_sysExAvailable = false;
    Awaited_Reply& awaited = Awaited();
    awaited.active = true;
    awaited.arrived = false;
    awaited.length = 0;
    awaited.accepts = [&r](const quint8* d, qint64 length) { return Answers(r, d, length); };
    const Flag_Guard waiting(g_waiting);
    ZubrakSerialPort* link = App().ComPort;
    const quint64 number = link ? link->Next_Midi_Send() : 0;
    awaited.sent = [number] {
        const ZubrakSerialPort* l = App().ComPort;
        return !l || l->Midi_Sends_Ended() >= number;
    };
    const bool sent = link && link->SendMidiSysex(reinterpret_cast<const byte*>(r.frame.constData()),
                                                  r.frame.size(), Get_Wah_MIDI_Port());
    if (sent && link->Midi_Send_Pending())
        Platform::Pump_Until([link] { return !link->Midi_Send_Pending() || !link->IsConnected(); },
                             Queue_Wait_Milliseconds);
    if (sent)
        // A pass ends as soon as the reply is in: the bound stays 10 passes of 20 ms.
        for (int pass = 0; !awaited.arrived && pass < Wait_Passes; ++pass)
            Platform::Pump_Until([&awaited] { return awaited.arrived; }, Pass_Milliseconds);
    awaited.active = false;
    awaited.accepts = nullptr;
    awaited.sent = nullptr;
    if (!sent)
        return Wait::Not_Sent;
    return awaited.arrived ? Wait::Reply : Wait::No_Reply;
}

bool Decode_Awaited() { return Decode_Reply(Awaited().data, Awaited().length, Model()); }
quint8 Awaited_Command() { return Awaited().length > 5 ? Awaited().data[5] : 0; }

enum class End { Not_Sent, No_Reply, Refused, Accepted };

// A request whose answer goes to the decoder: the request's message when none came, the decoder's
// own when it refuses the answer.
End Ask(const Request& r)
{
    switch (Exchange(r)) {
    case Wait::Not_Sent:
        return End::Not_Sent;
    case Wait::No_Reply:
        if (!r.no_reply.isEmpty())
            Tell(r.no_reply);
        return End::No_Reply;
    case Wait::Reply:
        break;
    }
    return Decode_Awaited() ? End::Accepted : End::Refused;
}

// The Sorvendix's name of a preset, asked before the preset's data.
Request Preset_Name_Request(quint8 preset)
{
    return {Frame(0x01, Cmd_Read_Preset_Name, {preset}), {Reply_Preset_Name}, preset,
            QStringLiteral("Error reading Preset Name.")};
}

// Shown busy wheel for a scope; closed with the pointer set back on every way out.
class Busy_Wheel {
public:
    Busy_Wheel() { Window_ProgressWheel::Shared(); }
    ~Busy_Wheel()
    {
        Window_ProgressWheel::Close_Shared();
        Platform::Set_Wait_Cursor(false);
    }
    Busy_Wheel(const Busy_Wheel&) = delete;
    Busy_Wheel& operator=(const Busy_Wheel&) = delete;
};

// A pedal operation: refused with a beep while another request waits; otherwise one transfer of
// the link (its first message shown once at the end, after its windows closed), under the busy
// wheel unless the operation shows a window of its own.
class Operation {
public:
    enum Shows { Wheel, No_Wheel };
    explicit Operation(Shows shows = Wheel) : m_refused(Another_Waits())
    {
        if (m_refused)
            return;
        m_transfer.emplace(App().ComPort);
        if (shows == Wheel)
            m_wheel.emplace();
    }
    bool Refused() const { return m_refused; }

private:
    bool m_refused;
    std::optional<ZubrakSerialPort::Transfer> m_transfer;
    std::optional<Busy_Wheel> m_wheel;  // closed before the transfer tells
};

class Progress {
public:
    explicit Progress(const QString& label) : m_label(label) { Open(); }
    ~Progress()
    {
        Window_ProgressDialog::Close_Shared();
        Platform::Set_Wait_Cursor(false);
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    // A message of the transfer closed the window: it comes back while the transfer goes on. The
    // link closes it after a failure of its own: nothing to move then.
    void Set(int value)
    {
        class Window_ProgressDialog* d = Window_ProgressDialog::Shared_If_Open();
        if (!d && (Told_Count() != m_told || m_hidden))
            d = Open();
        if (d)
            d->ProgressBar()->Set_Value(value);
    }
    // Closed for a question of the transfer; the next step opens it again.
    void Hide()
    {
        Window_ProgressDialog::Close_Shared();
        Platform::Set_Wait_Cursor(false);
        m_hidden = true;
    }

private:
    class Window_ProgressDialog* Open()
    {
        m_told = Told_Count();
        m_hidden = false;
        class Window_ProgressDialog* d = Window_ProgressDialog::Shared();
        d->Label()->setText(m_label);
        d->ProgressBar()->Set_Maximum(127);
        return d;
    }
    QString m_label;
    int m_told = 0;
    bool m_hidden = false;
};

QString Ranges(const QList<int>& numbers)
{
    QStringList parts;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        parts << (j == i ? QString::number(numbers[i]) : QStringLiteral("%1-%2").arg(numbers[i]).arg(numbers[j]));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

// The pedal answers a name with an acknowledge or with the name itself.
End Send_Preset_Name(quint8 preset)
{
    preset &= 0x7F;
    return Ask({Name_Frame(Cmd_Preset_Name, preset, App().Sorvendix_Presets_Array[preset]->Name),
                {Reply_Acknowledge, Reply_Preset_Name},
                preset});
}

QString Not_Stored(const QList<int>& presets)
{
    return QStringLiteral("Preset No. %1 not stored correctly").arg(Ranges(presets));
}

// One transfer: its one message at the end names the cause (the link's failure, the pedal's
// refusal, its missing acknowledgements) and every preset the pedal has not stored, a preset
// whose name it did not take included.
void Write_All(int model)
{
    KelmiranApp& app = App();
    ZubrakSerialPort::Transfer transfer(app.ComPort);
    const Flag_Guard popup(app.Flag_PopUp_Message, true);
    Platform::Message_Dialog_Spec error;
    error.icon = Platform::Icon::Caution;
    error.message = QStringLiteral("Preset Data Dump Error");
    error.default_button = QStringLiteral("Cancel");
    error.cancel_button = QStringLiteral("Continue");
    error.escape_means_default = true;  // Escape stops the write: it never goes on by mistake
    QList<int> not_stored;
    bool broken = false;
    // The presets from n on stay as the pedal has them.
    auto from = [&not_stored](int n) {
        for (int k = n; k < 128; ++k)
            if (!not_stored.contains(k))
                not_stored << k;
    };
    {
        Progress progress(model == 0 ? QStringLiteral("Update Tarnwick...") : QStringLiteral("Update Sorvendix..."));
        for (int n = 0; n < 128; ++n) {
            progress.Set(n);
            const Wait wait = Exchange({Store_Preset_Frame(model, quint8(n)), {Reply_Acknowledge}});
            if (wait == Wait::Not_Sent) {
                broken = true;
                from(n);
                break;
            }
            if (wait == Wait::No_Reply) {
                not_stored << n;
            } else if (const int code = Awaited().data[6]; code != 0) {
                error.explanation = model == 0
                                        ? QStringLiteral("Preset No. %1 not stored correctly").arg(n)
                                        : QStringLiteral("Preset No. %1 not stored correctly  %2").arg(n).arg(code);
                progress.Hide();
                if (Platform::Message_Dialog(error) != Platform::Answer::Cancel) {
                    from(n);  // "Cancel" (or Escape) stops the write here
                    break;
                }
                not_stored << n;
            }
            if (model == 0)
                continue;
            const End name = Send_Preset_Name(quint8(n));
            if (name == End::Not_Sent) {
                broken = true;
                from(n);
                break;
            }
            // Not acknowledged, or refused (the decoder's message is the transfer's then).
            if (name != End::Accepted && !not_stored.contains(n))
                not_stored << n;
        }
    }
    if (not_stored.isEmpty())
        return;
    // A closed link says nothing of its own; a lost unit has been named by the link already.
    transfer.Fail(broken ? Msg_Comm_Error : QStringLiteral("Preset Data Dump Error"));
    transfer.Report(Not_Stored(not_stored));
}
}  // namespace

quint8 Get_Wah_MIDI_Port()
{
    const KelmiranApp& app = App();
    const byte b = Model() == 0 ? app.Wah_Basic_Settings_Array[0] : app.Sorvendix_Basic_Settings_Array[0];
    return (b & 0x40) ? 2 : 1;
}

bool Wah_Sysex_Data_Received()
{
    Window_Main_Class* w = Window_Main();
    return Decode_Reply(w->m_sysex_data, w->m_sysex_data_len, Model());
}

bool Pedal_Request_Waiting() { return g_waiting; }

// ---------------------------------------------------------------------------------------------
// Reads

bool Wah_Read_Basic_Settings()
{
    Operation op;
    if (op.Refused())
        return false;
    const quint8 device = Device_Byte();
    return Ask({Frame(device, Cmd_Read_Settings), {Reply_Settings_Dump, Reply_Acknowledge}, -1, Msg_No_Contact_Tarnwick})
           == End::Accepted;
}

bool Wah_Read_1_Preset(quint8 preset, bool short_request)
{
    Operation op;
    if (op.Refused())
        return false;
    preset &= 0x7F;
    const quint8 device = Device_Byte();
    // A name without its preset data is half a read: the bank goes back as it was.
    const Bank_Snapshot before(Model());
    auto failed = [&before] {
        before.Restore();
        return false;
    };
    if (device == 0x01 && Ask(Preset_Name_Request(preset)) != End::Accepted)
        return failed();
    const Request data{short_request ? Frame(device, Cmd_Read_Preset) : Frame(device, Cmd_Read_Preset, {preset}),
                       {Reply_Preset_Dump, Reply_Acknowledge},
                       short_request ? -1 : preset};
    switch (Exchange(data)) {
    case Wait::Not_Sent:
        return failed();
    case Wait::No_Reply:
        Tell(Msg_No_Contact_Tarnwick);
        return failed();
    case Wait::Reply:
        break;
    }
    if (Awaited_Command() == Reply_Acknowledge) {
        Tell(QStringLiteral("Sysex Data Error:\n%1").arg(Awaited().data[6]));
        return failed();
    }
    return Decode_Awaited() || failed();
}

bool Wah_Read_all_Presets()
{
    Operation op(Operation::No_Wheel);
    if (op.Refused())
        return false;
    const quint8 device = Device_Byte();
    Progress progress(device == 0x00 ? QStringLiteral("Read Tarnwick...") : QStringLiteral("Read Sorvendix..."));
    // The read stops at its first failure: its one message names it, and the caller puts back what
    // came before.
    for (int i = 0; i < 128; ++i) {
        progress.Set(i);
        const quint8 n = quint8(i);
        if (device == 0x01 && Ask(Preset_Name_Request(n)) != End::Accepted)
            return false;
        if (Ask({Frame(device, Cmd_Read_Preset, {n}), {Reply_Preset_Dump}, n, Msg_No_Contact_Tarnwick}) != End::Accepted)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Writes

void Wah_Write_Basic_Settings()
{
    if (Another_Waits())
        return;
    const int model = Model();
    const ByteTable<16>& source = model == 0 ? App().Wah_Basic_Settings_Array : App().Sorvendix_Basic_Settings_Array;
    static constexpr struct {
        quint8 command;
        int index;
    } Settings[] = {{0x70, 0}, {0x72, 2}, {0x75, 5}, {0x76, 6}, {0x77, 7}, {0x6B, 14}, {0x6C, 15}};
    for (const auto& s : Settings) {
        const QByteArray frame = Frame(model == 0 ? 0x00 : 0x01, s.command, {quint8(source[s.index] & 0x7F)});
        if (ZubrakSerialPort* link = App().ComPort)
            link->SendMidiSysex(reinterpret_cast<const byte*>(frame.constData()), frame.size(), Get_Wah_MIDI_Port());
    }
}

void Wah_Write_All_Presets()
{
    if (!Another_Waits())
        Write_All(0);
}

void Sorvendix_Write_All_Presets()
{
    if (!Another_Waits())
        Write_All(1);
}

void Wah_Btn_Update_Device()
{
    if (Another_Waits())
        return;
    KelmiranApp& app = App();
    Platform::Message_Dialog_Spec ask;
    ask.icon = Platform::Icon::Caution;
    ask.message = QStringLiteral(
        "This operation will overwrite all presets inside the DidIro with the current settings in the Razavu Vizuzad "
        "window.\nAre you sure?");
    ask.default_button = QStringLiteral("OK");
    ask.cancel_button = QStringLiteral("Cancel");
    Platform::Answer answer;
    {
        const Flag_Guard popup(app.Flag_PopUp_Message, true);
        answer = Platform::Message_Dialog(ask);
    }
    app.Flag_PopUp_Message = false;
    if (answer != Platform::Answer::Default)
        return;
    // What a connect here holds to the unit's rules shows once the write has ended.
    const ZubrakSerialPort::Steps steps(App().ComPort);
    if (!(app.ComPort && app.ComPort->IsConnected()) && !app.Zubrak_Open_Communication())
        return;
    // Settings and presets are one transfer: a unit lost in the settings is told once, with the
    // presets it leaves unwritten.
    ZubrakSerialPort::Transfer transfer(app.ComPort);
    const int model = Model();
    Window_Main_Class* w = Window_Main();
    // The shown preset is the selected row's tag; with no row selected there is nothing to store.
    if (auto* list = w->Get<Platform::List_Box>(
            model == 0 ? QStringLiteral("Wah_Listbox_Presets") : QStringLiteral("Sorvendix_Listbox_Presets"))) {
        const int row = list->List_Index();
        bool ok = false;
        const int tag = row >= 0 ? list->Row_Tag(row).toInt(&ok) : -1;
        if (ok && tag >= 0 && tag <= 127) {
            auto& store = model == 0 ? Wah_Hooks().Tarnwick.Store_Preset : Wah_Hooks().Sorvendix.Store_Preset;
            if (store)
                store(tag);
        }
    }
    Wah_Write_Basic_Settings();
    Write_All(model);
    app.Flag_PopUp_Message = false;
}

Bank_Snapshot::Bank_Snapshot(int model) : m_model(model == 0 ? 0 : 1)
{
    const KelmiranApp& app = App();
    if (m_model == 0) {
        for (const auto& p : app.Wah_Presets_Array)
            m_tarnwick << (p ? *p : Wah_Preset());
        m_settings = app.Wah_Basic_Settings_Array;
    } else {
        for (const auto& p : app.Sorvendix_Presets_Array)
            m_sorvendix << (p ? *p : Sorvendix_Preset());
        m_settings = app.Sorvendix_Basic_Settings_Array;
        m_device_name = app.Sorvendix_Device_Name;
    }
}

void Bank_Snapshot::Restore() const
{
    KelmiranApp& app = App();
    // Into the records themselves: pages and hooks keep pointing at them.
    if (m_model == 0) {
        for (qsizetype i = 0; i < m_tarnwick.size() && i < app.Wah_Presets_Array.size(); ++i)
            if (app.Wah_Presets_Array[i])
                *app.Wah_Presets_Array[i] = m_tarnwick[i];
        app.Wah_Basic_Settings_Array = m_settings;
    } else {
        for (qsizetype i = 0; i < m_sorvendix.size() && i < app.Sorvendix_Presets_Array.size(); ++i)
            if (app.Sorvendix_Presets_Array[i])
                *app.Sorvendix_Presets_Array[i] = m_sorvendix[i];
        app.Sorvendix_Basic_Settings_Array = m_settings;
        app.Sorvendix_Device_Name = m_device_name;
    }
}

// ---------------------------------------------------------------------------------------------
// Sorvendix names and pairing code

QByteArray Name_Bytes(const QString& name)
{
    QByteArray bytes;
    for (QChar c : name.left(16))
        bytes.append(c.unicode() < 128 ? char(c.unicode()) : '?');
    return bytes;
}

QByteArray Name_Frame(quint8 command, int preset, const QString& name)
{
    QByteArray f = Frame(0x01, command);
    f.chop(1);
    if (preset >= 0)
        f.append(char(preset & 0x7F));
    f.append(Name_Bytes(name));
    f.append(char(0xF7));
    return f;
}

bool Sorvendix_Read_Device_Name()
{
    if (Model() != 1)
        return false;
    Operation op;
    if (op.Refused())
        return false;
    switch (
        Ask({Frame(0x01, Cmd_Read_Device_Name), {Reply_Device_Name, Reply_Acknowledge}, -1, Msg_No_Contact_Sorvendix})) {
    case End::Accepted:
        return true;
    case End::Refused:
        Tell(Msg_No_Contact_Sorvendix);
        return false;
    default:
        return false;
    }
}

bool Sorvendix_Send_Device_Name()
{
    Operation op;
    if (op.Refused())
        return false;
    // The pedal answers with an acknowledge or with the name itself.
    return Ask({Name_Frame(Cmd_Device_Name, -1, App().Sorvendix_Device_Name), {Reply_Acknowledge, Reply_Device_Name}, -1,
                Msg_No_Contact_Device})
           == End::Accepted;
}

bool Sorvendix_Send_Preset_Name(quint8 preset)
{
    Operation op(Operation::No_Wheel);
    return !op.Refused() && Send_Preset_Name(preset) == End::Accepted;
}

void Sorvendix_Read_Pairing_Code()
{
    Operation op;
    if (!op.Refused())
        Ask({Frame(0x01, Cmd_Read_Pairing_Code), {Reply_Pairing_Code, Reply_Acknowledge}, -1, Msg_No_Contact_Device});
}

Pairing_End Sorvendix_Write_Pairing_Code(const QByteArray& frame)
{
    Operation op(Operation::No_Wheel);
    if (op.Refused())
        return Pairing_End::Not_Sent;
    switch (Exchange({frame, {Reply_Acknowledge, Reply_Pairing_Code}})) {
    case Wait::Not_Sent:
        return Pairing_End::Not_Sent;
    case Wait::No_Reply:
        return Pairing_End::No_Reply;
    case Wait::Reply:
        break;
    }
    // An acknowledge with an error code is shown by the decoder but is no confirmation.
    const bool error_code = Awaited_Command() == Reply_Acknowledge && Awaited().length > 7 && Awaited().data[6] != 0;
    if (!Decode_Awaited() || error_code)
        return Pairing_End::Refused;
    return Pairing_End::Confirmed;
}

QByteArray Store_Preset_Frame(int model, quint8 preset)
{
    QByteArray f = Frame(model == 0 ? 0x00 : 0x01, Cmd_Store_Preset, {quint8(preset & 0x7F)});
    f.chop(1);
    auto seven_bit = [&f](quint8 b) { f.append(char(b & 0x7F)).append(char(b >> 7)); };
    if (model == 0) {
        const Wah_Bank::Tarnwick_Packed packed = Wah_Bank::Pack(*App().Wah_Presets_Array[preset & 0x7F]);
        for (quint8 b : packed)
            seven_bit(b);
    } else {
        const Wah_Bank::Sorvendix_Packed packed = Wah_Bank::Pack(*App().Sorvendix_Presets_Array[preset & 0x7F]);
        for (int k = 0; k < 16; ++k) {
            if (k == 8)  // the two mode nibbles
                f.append(char(packed[k] & 0x0F)).append(char((packed[k] >> 4) & 0x0F));
            else
                seven_bit(packed[k]);
        }
    }
    f.append(char(0xF7));
    return f;
}

// ---------------------------------------------------------------------------------------------
// Printout

namespace {
QString Number(int v)
{
    const QString digits = QString::number(v);
    return (v < 10 ? QStringLiteral("    ") : v < 100 ? QStringLiteral("  ") : QString()) + digits;
}
QString On_Off(bool on) { return on ? QStringLiteral(" | On, ") : QStringLiteral(" | Off,"); }
}  // namespace

QStringList Wah_Print_Header()
{
    return {QStringLiteral("VCA  | DNC ,"),  QStringLiteral("VCAL | CURVE,"), QStringLiteral("WHA_G | BYP ,"),
            QStringLiteral("WHA_Q | EN_VCA,"), QStringLiteral("COIL | EN_WHA,"), QStringLiteral("FREQ | resv,"),
            QStringLiteral("CONT| EN CON,"), QStringLiteral("GAIN | AUTO_EN")};
}

QStringList Wah_Print_Row(const Wah_Preset& p, int index)
{
    return {
        QStringLiteral("{") + Number(p.VCA_init_Position) + On_Off(p.Do_not_Change),
        Number(p.VCA_Low_Value) + On_Off(p.Curve_Select),
        Number(p.Wah_Gain) + On_Off(p.Bypass),
        Number(p.Wah_Q) + (p.Wah_or_VCA ? QStringLiteral(" | VCA,") : QStringLiteral(" | WAH,")),
        Number(p.Wah_Coli_Rating) + On_Off(p.Enable_Wah),
        Number(p.Wah_Frequency) + QStringLiteral(" | Off,"),
        Number(p.Contour_Frequency) + On_Off(p.Enable_Contour),
        Number(p.Output_Gain) + (p.Auto_Enable ? QStringLiteral(" | On },") : QStringLiteral(" | Off},")),
        QStringLiteral("// ") + QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0')),
    };
}

void Print_Wah_Presets()
{
    KelmiranApp& app = App();
    if (!app.Printer_PageSetup) {
        app.Print_PageSetup_Dialog();
        if (app.CancelPrint_Falg)
            return;
    }
    constexpr qint64 Line = 18;
    const QString title = QStringLiteral("Tarnwick Presets");
    const QStringList header = Wah_Print_Header();
    // Nine columns; every page holds a row 72 below the title. The captions may be shortened (the
    // last may use the captionless column after it); every value and flag a row can print, set or
    // clear, with one to three digits, must show whole; each keeps its gap to the next column's
    // text but the last caption and the index, which end their lines.
    Printout::Needs needs{8, 9, 4 * Line, {}};
    using Text = Platform::Page_Graphics::Column_Text;
    needs.texts << Text{title, 0, 0, true};
    for (int k = 0; k < header.size(); ++k) {
        const bool last = k + 1 == header.size();
        needs.texts << Text{header[k], last ? 9 - k : 1, 0, true, 0, last};
    }
    for (const int value : {0, 10, 100, 255})
        for (const bool on : {false, true}) {
            Wah_Preset p;
            p.VCA_init_Position = p.VCA_Low_Value = p.Wah_Gain = p.Wah_Q = byte(value);
            p.Wah_Coli_Rating = p.Wah_Frequency = p.Contour_Frequency = p.Output_Gain = byte(value);
            p.Do_not_Change = p.Curve_Select = p.Bypass = p.Wah_or_VCA = on;
            p.Enable_Wah = p.Enable_Contour = p.Auto_Enable = on;
            const QStringList row = Wah_Print_Row(p, value < 128 ? value : 127);
            for (int k = 0; k < row.size(); ++k)
                needs.texts << Text{row[k], 1, 0, false, 0, k + 1 == row.size()};
        }
    std::optional<Printout::Job> job = Printout::Open(needs);
    if (!job)
        return;
    const std::unique_ptr<Platform::Page_Graphics> g = std::move(job->graphics);
    const Platform::Page_Graphics::Frame page = job->page;
    const qint64 left = page.left;
    const qint64 top = page.top;
    const qint64 column = page.width / 9;
    const qint64 height = page.height;
    // Every text is kept to the columns it may use less the gap to the next column's text, so that
    // none runs into its neighbour or past the right margin: the captions are shortened where they
    // are wider, the values always fit whole.
    const double clear = g->Clear_Width(double(column));
    g->Draw_String(title, left, top, page.width, true);
    for (int k = 0; k < header.size(); ++k) {
        // The last caption may use the captionless column after it.
        const bool last = k + 1 == header.size();
        g->Draw_String(header[k], left + k * column, top + Line * 5 / 2, last ? double((9 - k) * column) : clear, true);
    }
    qint64 y = top + 4 * Line;
    for (int i = 0; i < 128; ++i) {
        const QStringList row = Wah_Print_Row(*app.Wah_Presets_Array[i], i);
        for (int k = 0; k < row.size(); ++k)
            g->Draw_String(row[k], left + k * column, y, k + 1 < row.size() ? clear : double(column), true);
        y += Line;
        // A new page only when a row follows: the last row never leaves an empty page behind.
        if (y > height && i < 127) {
            y = top + 4 * Line;
            g->Next_Page();
        }
    }
    g->Finish();
}

}  // namespace Pedals
