/*
 * Plays the unit's end of a line protocol in which data lines are acknowledged by echoing them.
 * Handle() receives each line and passes it on according to the running exchange (op) or, when
 * none is running, the mode: Command() for the application, Loader_Command() for the boot loaders.
 * A get sends one line and waits for its echo, while a set or download collects lines in
 * Data_Line() until "END" reaches End_Line(). Abort() ends an exchange but keeps the mode and
 * set_name. Results land in the shared State, and answers leave through Output.
 */
#include "Unit.h"

namespace Sim {

namespace {

constexpr int Max_Midi_Bytes = 256;
constexpr int Max_Loader_Bytes = 8192;
constexpr int Sector_Size = 4096;
// Sectors are numbered 0 to 8, so an image can grow to 9 * 4096 = 36864 bytes.
constexpr int Max_Sectors = 9;

// Lower-case digits give -1 like any other character, which makes Parse_Data_Line() refuse "0a".
int Hex_Digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QByteArray Data_Text(const QByteArray& bytes)
{
    return bytes.toHex(' ').toUpper();
}

// Arguments are hexadecimal: "10" means 16. Empty, malformed and negative text is refused.
bool Parse_Arg(const QByteArray& text, int* value)
{
    bool ok = false;
    *value = text.toInt(&ok, 16);
    return ok && !text.isEmpty() && *value >= 0;
}

}  // namespace

bool Parse_Data_Line(const QByteArray& line, QByteArray* values)
{
    // n values take 3 * n - 1 characters, as the last one has no blank after it: "01 B0 7F" has 8
    // characters and 3 values.
    if (line.isEmpty() || (line.size() + 1) % 3 != 0)
        return false;
    QByteArray v;
    for (int i = 0; i < line.size(); i += 3) {
        const int hi = Hex_Digit(line[i]), lo = Hex_Digit(line[i + 1]);
        if (hi < 0 || lo < 0 || (i + 2 < line.size() && line[i + 2] != ' '))
            return false;
        v += char(hi * 16 + lo);
    }
    *values = v;
    return true;
}

Unit::Unit(State& state, Output& output) : s(state), out(output) {}

QByteArray Unit::Identity() const
{
    if (!identity_override.isEmpty())
        return identity_override.toLatin1();
    switch (s.mode) {
    case Unit_Mode::Unit_Loader: return "ZUBRAKLOADER";
    case Unit_Mode::Fc_Loader: return "FCLDR";
    default: return "ZUBRAK";
    }
}

// set_name and the buffers survive, and End_Line() relies on that when it looks at set_name after
// the call. remote_node points into the node list and is dropped with its exchange.
void Unit::Abort()
{
    op = Op::Idle;
    pending_echo.clear();
    remote_node = nullptr;
}

void Unit::Fail()
{
    Abort();
    out.Send("ERR");
}

void Unit::Handle(QByteArray line)
{
    while (!line.isEmpty() && (line.endsWith('\r') || line.endsWith(' ') || line.endsWith('\t')))
        line.chop(1);
    if (line.isEmpty())
        return;
    // Recording stops at the limit and keeps the oldest lines, but the line is still handled.
    if (s.received.size() < 100000)
        s.received << QString::fromLatin1(line);

    // Works in every mode and in the middle of an exchange. Clearing fc_first_stage_done means a
    // following exe_download is for the unit itself again.
    if (line == "SYNC") {
        Abort();
        fc_first_stage_done = false;
        if (!no_identity)
            out.Send(Identity());
        return;
    }

    switch (op) {
    case Op::Idle:
        break;
    case Op::Get:
        if (line == pending_echo) {
            Next_Get_Line();
            return;
        }
        // A data line that differs from the expected echo ends the get with ERR. Other text, such
        // as a new command, ends it silently and is then handled below.
        Abort();
        {
            QByteArray v;
            if (Parse_Data_Line(line, &v)) {  // a wrong echo
                out.Send("ERR");
                return;
            }
        }
        break;
    case Op::Set_Table:
    case Op::Remote_Sett:
    case Op::Remote_Block:
    case Op::Loader:
    case Op::Sector: {
        if (line == "END") {
            End_Line();
            return;
        }
        // Commands cannot pass for data: "s3" has the length of one value, but 's' is no hex
        // digit.
        QByteArray v;
        if (Parse_Data_Line(line, &v)) {
            Data_Line(line);
            return;
        }
        Abort();  // anything else starts a new command
        break;
    }
    }
    // No exchange is running at this point, so the mode alone decides which commands are known.
    if (s.mode == Unit_Mode::App)
        Command(line);
    else
        Loader_Command(line);
}

void Unit::Start_Get(const QByteArray& bytes)
{
    op = Op::Get;
    get_bytes = bytes;
    get_pos = 0;
    Next_Get_Line();
}

// Called once by Start_Get() and again for each correct echo. With 64 values per line, a table of
// 128 goes out as two lines, and OK follows the echo of the second. Empty data gives OK at once.
void Unit::Next_Get_Line()
{
    if (get_pos >= get_bytes.size()) {
        Abort();
        out.Send("OK");
        return;
    }
    // At least one value per line is needed: with 0, get_pos would not advance and the get could
    // not finish.
    const int n = qMin(qMax(1, values_per_line), int(get_bytes.size()) - get_pos);
    pending_echo = Data_Text(get_bytes.mid(get_pos, n));
    get_pos += n;
    out.Send(pending_echo);
}

// size is an upper limit, not a required length. set_name has to be set before Set_Delay() is
// called, since the delay depends on it.
void Unit::Start_Set(const QString& name, int size)
{
    op = Op::Set_Table;
    set_name = name;
    set_size = size;
    set_buf.clear();
    set_index = 0;
    out.Send("OK", Set_Delay());
}

int Unit::Set_Delay() const { return set_name == "dlq" ? dlq_delay_ms : 0; }

// The slot is a hex index into the node list. The unit's own entry at the end of the get_node_info
// reply has no node here, so its slot is refused.
Node* Unit::Node_At(const QByteArray& arg, bool* ok)
{
    int slot = -1;
    *ok = Parse_Arg(arg, &slot) && slot < s.nodes.size();
    return *ok ? &s.nodes[slot] : nullptr;
}

Node* Unit::Node_By_Id(const QByteArray& identity)
{
    if (identity.size() != 4)
        return nullptr;
    // The identity arrives lowest byte first: B1 A0 12 00 stands for 0x0012A0B1. The casts to
    // quint8 keep bytes from 80 up from being sign-extended. If two nodes share an id, the first
    // one is found.
    const quint32 id = quint8(identity[0]) | quint32(quint8(identity[1])) << 8 | quint32(quint8(identity[2])) << 16
                       | quint32(quint8(identity[3])) << 24;
    for (Node& n : s.nodes)
        if (n.unique_id == id)
            return &n;
    return nullptr;
}

void Unit::Relay_Reply(const QByteArray& line)
{
    out.Send(line, bus_delay_ms);
}

void Unit::Command(const QByteArray& line)
{
    const QList<QByteArray> words = line.split(' ');
    const QByteArray cmd = words.value(0);

    if (line == "get_hw_setup")
        return Start_Get(s.hw_setup);
    if (line == "get_super_user_sett")
        return Start_Get(s.super_user);
    if (line == "set_super_user_sett")
        return Start_Set("super_user_sett", 8);
    if (line == "commit") {
        s.Commit();
        return out.Send("OK");
    }
    // Unknown tables fall through to the ERR at the end, and known tables that have no size in
    // this layout get ERR here.
    if (line.startsWith("get_") && words.size() == 1 && s.Table(QString::fromLatin1(line.mid(4)))) {
        const QString name = QString::fromLatin1(line.mid(4));
        const int size = s.Table_Size(name);
        if (size == 0)
            return Fail();
        // Storage has full capacity, so it is cut to the exposed size: sw_sett sends 64 of its 128
        // bytes in the new layout.
        return Start_Get(s.Table(name)->left(size));
    }
    if (line.startsWith("set_") && words.size() == 1 && s.Table(QString::fromLatin1(line.mid(4)))) {
        const QString name = QString::fromLatin1(line.mid(4));
        const int size = s.Table_Size(name);
        if (size == 0)
            return Fail();
        return Start_Set(name, size);
    }
    if (line == "send_sysex")
        s.pedals.Release_Held(out);
    if (line == "send_midi" || line == "send_sysex" || line == "dlq")
        return Start_Set(QString::fromLatin1(line), Max_Midi_Bytes);

    // Relay commands to the nodes on the bus.
    if (line == "get_node_info") {
        // The unit lists itself after the bus devices, so the count is one more than they are.
        QByteArray reply = QByteArray::number(s.nodes.size() + 1, 16).toUpper() + " 0";
        for (const Node& n : s.nodes)
            reply += ' ' + QByteArray::number(n.product_code, 16).toUpper().rightJustified(8, '0') + '-'
                     + QByteArray::number(n.unique_id, 16).toUpper().rightJustified(8, '0');
        reply += " 10000001-00000000";
        return Relay_Reply(reply);
    }
    if (cmd == "get_remote_sett" && words.size() == 2) {
        bool ok = false;
        Node* n = Node_At(words[1], &ok);
        if (!n || !n->Is_Bus_Device())
            return Fail();
        // The reply has 34 values: two for the firmware version, then the 32 settings.
        QByteArray v;
        v += char(n->fw_major);
        v += char(n->fw_minor);
        v += n->settings;
        return Relay_Reply(Data_Text(v));
    }
    if (cmd == "get_remote_stls" || cmd == "get_remote_prna" || cmd == "get_remote_sona") {
        bool ok = false;
        int ln = -1;
        // The word count is checked first, because words[1] and words[2] exist only with three
        // words.
        Node* n = words.size() == 3 ? Node_At(words[1], &ok) : nullptr;
        if (!n || !Parse_Arg(words[2], &ln))
            return Fail();
        if (cmd == "get_remote_stls") {
            if (!n->Is_Foot_Controller() || ln >= 32)
                return Fail();
            return Relay_Reply(Data_Text(n->set_list.mid(ln * 32, 32)));
        }
        const QVector<QByteArray>& names = cmd == "get_remote_prna" ? n->preset_names : n->song_names;
        if (!n->Is_Display() || ln * 2 + 1 >= names.size())
            return Fail();
        return Relay_Reply(Data_Text(names[ln * 2] + names[ln * 2 + 1]));
    }
    if (line == "set_remote_sett") {
        op = Op::Remote_Sett;
        set_name = QString::fromLatin1(line);
        remote_node = nullptr;
        return Relay_Reply("OK");
    }
    if (line == "set_remote_stls" || line == "set_remote_prna" || line == "set_remote_sona") {
        op = Op::Remote_Block;
        set_name = QString::fromLatin1(line);
        remote_node = nullptr;
        // The lines cover the whole block: 32 * 32 set list values, 64 * 2 preset names or 50 * 2
        // song names.
        remote_lines = line == "set_remote_stls" ? 32 : line == "set_remote_prna" ? 64 : 50;
        remote_done = 0;
        return Relay_Reply("OK");
    }
    if (line == "cmt_remote_stls") {
        ++s.node_commits;
        return Relay_Reply("OK");
    }

    // Firmware: loader code for the unit itself, or for the foot controller behind it.
    if (line == "exe_download" || line == "remote_exe_dl") {
        if (line == "remote_exe_dl") {
            int fcs = 0;
            Node* fc = nullptr;
            for (Node& n : s.nodes)
                if (n.Is_Foot_Controller()) {
                    ++fcs;
                    fc = &n;
                }
            if (fcs > 1)
                return out.Send("NEED_ONE_FOOTCTRLR");
            if (fcs == 0)
                return Fail();
            Download d;
            // "reset" later finds the node by comparing this text, so both places must use the
            // same format.
            d.target = QString::asprintf("node %08X", fc->unique_id);
            s.downloads << d;
            fc_first_stage_done = false;
        } else if (!fc_first_stage_done) {
            Download d;
            d.target = "unit";
            s.downloads << d;
        }
        s.downloads.last().loaders << QByteArray();
        op = Op::Loader;
        set_name = QString::fromLatin1(line);
        return out.Send("OK");
    }
    Fail();
}

void Unit::Loader_Command(const QByteArray& line)
{
    if (line.size() == 2 && line[0] == 's' && line[1] >= '0' && line[1] < '0' + Max_Sectors) {
        // A state file can start the unit in a loader mode with no download recorded. The bare
        // target "node" matches no node id, so "reset" then stores no firmware in a node.
        if (s.downloads.isEmpty()) {
            Download d;
            d.target = s.mode == Unit_Mode::Unit_Loader ? QString("unit") : QString("node");
            s.downloads << d;
        }
        // Starting a sector again begins at its first byte and overwrites what was there.
        op = Op::Sector;
        sector = line[1] - '0';
        sector_index = 0;
        return out.Send("OK");
    }
    if (line == "reset") {
        out.Send("OK");
        if (!s.downloads.isEmpty()) {
            Download& d = s.downloads.last();
            d.reset = true;
            // Only a foot controller image is copied to a node; an image for the unit stays in its
            // download record.
            if (s.mode == Unit_Mode::Fc_Loader) {
                for (Node& n : s.nodes)
                    if (d.target == QString::asprintf("node %08X", n.unique_id))
                        n.firmware = d.image;
            }
        }
        s.mode = Unit_Mode::App;
        out.Restart();
        return;
    }
    Fail();
}

void Unit::Data_Line(const QByteArray& line)
{
    QByteArray v;
    // Handle() has already parsed this line successfully, so the result is not checked again.
    Parse_Data_Line(line, &v);
    switch (op) {
    case Op::Set_Table: {
        // A line may hold 64 values, and the total may not pass set_size. Failing loses only the
        // buffer, as the table itself is not written before "END".
        if (v.size() > 64 || set_index + v.size() > set_size)
            return Fail();
        set_buf += v;
        set_index += v.size();
        return out.Echo(line, Set_Delay());
    }
    case Op::Remote_Sett: {
        // 4 identity bytes and 32 settings. The record is stored right away, and remote_node tells
        // End_Line() that one arrived.
        if (v.size() != 36)
            return Fail();
        Node* n = Node_By_Id(v.left(4));
        if (!n || !n->Is_Bus_Device())
            return Fail();
        n->settings = v.mid(4);
        remote_node = n;
        return out.Echo(line, bus_delay_ms);
    }
    case Op::Remote_Block: {
        // The first line names the node, and its type must suit the block: a foot controller for
        // the set list, a display for names. Later lines carry 32 values each.
        if (!remote_node) {
            Node* n = Node_By_Id(v);
            const bool fits = n && (set_name == "set_remote_stls" ? n->Is_Foot_Controller() : n->Is_Display());
            if (!fits)
                return Fail();
            remote_node = n;
            return out.Echo(line, bus_delay_ms);
        }
        if (v.size() != 32 || remote_done >= remote_lines)
            return Fail();
        // Blocks go straight into the node, so an exchange that breaks off leaves the lines
        // received so far in place.
        if (set_name == "set_remote_stls") {
            remote_node->set_list.replace(remote_done * 32, 32, v);
        } else {
            QVector<QByteArray>& names = set_name == "set_remote_prna" ? remote_node->preset_names : remote_node->song_names;
            names[remote_done * 2] = v.left(16);
            names[remote_done * 2 + 1] = v.mid(16);
        }
        ++remote_done;
        return out.Echo(line, bus_delay_ms);
    }
    case Op::Loader: {
        QByteArray& code = s.downloads.last().loaders.last();
        if (v.size() > 32 || code.size() + v.size() > Max_Loader_Bytes)
            return Fail();
        code += v;
        return out.Echo(line);
    }
    case Op::Sector: {
        if (v.size() > 32 || sector_index + v.size() > Sector_Size)
            return Fail();
        QByteArray& image = s.downloads.last().image;
        // Sector 2 at index 32 starts at 2 * 4096 + 32 = 8224. Sectors may come in any order; gaps
        // before them are filled with zeros.
        const int at = sector * Sector_Size + sector_index;
        if (image.size() < at + v.size())
            image.resize(at + v.size(), '\0');
        image.replace(at, v.size(), v);
        sector_index += v.size();
        return out.Echo(line);
    }
    default:
        return Fail();
    }
}

void Unit::End_Line()
{
    switch (op) {
    case Op::Set_Table: {
        if (set_name == "super_user_sett") {
            // Replaces as many bytes as were received, so a short set keeps the tail and the
            // length stays the same.
            s.super_user.replace(0, set_buf.size(), set_buf);
        } else if (set_name == "send_midi" || set_name == "send_sysex" || set_name == "dlq") {
            s.midi.append({set_name, set_buf});
            // Unlike the received lines, this list drops its oldest entry when full.
            if (s.midi.size() > 100000)
                s.midi.removeFirst();
            const QByteArray text = Data_Text(set_buf);
            const QByteArray heard = set_buf;
            const bool sysex = set_name == "send_sysex";
            const int delay = Set_Delay();
            Abort();
            // END is sent before the pedals hear the message and before the configured device
            // answers are passed on.
            out.Send("END", delay);
            if (sysex)
                s.pedals.Heard(heard, out, paced, bus_delay_ms);
            // The first key that begins the hex text wins, so a longer key must stand before a
            // shorter one it starts with. An answer may hold several lines.
            for (const auto& [key, answer] : midi_answers)
                if (text.startsWith(key)) {
                    for (const QByteArray& l : answer.split('\n'))
                        out.Device_Line(l, bus_delay_ms);
                    break;
                }
            return;
        } else {
            // Command() accepted the name only after Table() had found it, so the pointer is not
            // null here.
            s.Table(set_name)->replace(0, set_buf.size(), set_buf);
        }
        Abort();
        return out.Send("END");
    }
    case Op::Remote_Sett: {
        // Must be read before Abort(), which clears remote_node.
        const bool sent = remote_node != nullptr;
        Abort();
        return sent ? Relay_Reply("DONE") : Fail();
    }
    case Op::Remote_Block: {
        // Missing lines give ERR, though the blocks already written stay in the node.
        const bool complete = remote_node && remote_done == remote_lines;
        Abort();
        return complete ? Relay_Reply("DONE") : Fail();
    }
    case Op::Loader: {
        Abort();
        out.Send("DONE");
        // After the first foot controller stage the unit stays in its present mode, ready for
        // exe_download. The end of exe_download is what enters a boot loader, and the flag selects
        // which one.
        if (set_name == "remote_exe_dl") {
            fc_first_stage_done = true;
        } else {
            s.mode = fc_first_stage_done ? Unit_Mode::Fc_Loader : Unit_Mode::Unit_Loader;
            fc_first_stage_done = false;
        }
        return;
    }
    case Op::Sector: {
        Abort();
        // A sector is listed only once its "END" arrives; one broken off earlier leaves its bytes
        // in the image but no entry here.
        s.downloads.last().sectors << sector;
        out.Send("PF");
        out.Send("SD", program_delay_ms);
        return;
    }
    default:
        return Fail();
    }
}

}  // namespace Sim
