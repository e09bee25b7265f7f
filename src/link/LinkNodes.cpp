// Bus node access through the unit: node list, settings records, set lists, display names, commit
// (link modes 7, 8, 9, 13 to 19).
#include "link/ZubrakSerialPort.h"

#include "app/App.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"

#include <optional>

namespace {
const QString Msg_Busy = QStringLiteral("PNR | JWF | Zubrak busy");
const QString Msg_Relay_Timeout = ZubrakSerialPort::Msg_Comm_Error() + QStringLiteral(" (Timeout)");
const QString Msg_FC_Timeout = QStringLiteral("Error: Timeout while retrieving Foot Controller settings");
const QString Msg_Not_Connected = QStringLiteral("PNR | JWF | Zubrak not connected to Computer");
const QString Msg_No_FC = QStringLiteral("Can't find specified Foot Controller");
constexpr quint32 Cleared_ID = 0xFFFFFFFFu;
constexpr quint32 First_Node_Code = 0x10000002u;  // V62
constexpr quint32 Last_Node_Code = 0x10000006u;   // display

bool All_Hex(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
}

QString Field(const QStringList& fields, qsizetype i) { return i < fields.size() ? fields[i] : QString(); }

// The 16 bytes of a display name: a "." after a character travels as bit 7 of that character.
QList<byte> Name_Bytes(const QString& name)
{
    QList<byte> out;
    qsizetype pos = 0;
    while (out.size() < 16) {
        if (pos >= name.size()) {
            out << 0;
            continue;
        }
        const char16_t code = name[pos].unicode();
        // Only 7-bit characters can carry the dot; anything outside a byte goes out as "?".
        byte b = code <= 255 ? byte(code) : byte('?');
        if (code < 128 && pos + 1 < name.size() && name[pos + 1] == QLatin1Char('.')) {
            b = byte(b + 128);
            pos += 2;
        } else {
            pos += 1;
        }
        out << b;
    }
    return out;
}

// The reverse of Name_Bytes: bit 7 is the dot after the character, so a name comes back as it was
// written and a write after a read gives the display the same bytes.
QString Name_From_Bytes(const QList<byte>& values)
{
    QString name;
    for (byte v : values) {
        if (v == 0)
            continue;
        if (const byte code = byte(v & 0x7F); code != 0)
            name += QChar(char16_t(code));
        if (v & 0x80)
            name += QLatin1Char('.');
    }
    return name;
}
}  // namespace

void ZubrakSerialPort::ClearNodeInfo()
{
    for (const Ref<NodeInfo>& node : m_i_node_info) {
        node->m_b_is_footcontroller = false;
        node->m_i_product_code = Cleared_ID;
        node->m_i_unique_id = Cleared_ID;
        node->m_i_fw_verision_major = 0;
        node->m_i_fw_verision_minor = 0;
        node->FC_Settings_Array.fill(0);
    }
    m_i_total_num_nodes = 0;
}

void ZubrakSerialPort::Relay_Fail_Clear(const QString& message)
{
    ClearNodeInfo();
    ErrorCleanup(message);
}

NodeInfo* ZubrakSerialPort::Addressed_Node() const
{
    if (m_i_array_number < 0 || m_i_array_number >= m_i_node_info.size())
        return nullptr;
    return m_i_node_info[m_i_array_number].get();
}

// Connects when needed and finds the node's slot. Only the slots of the last node list are
// searched, and a cleared slot is never a match: a record emptied by an error must not address a
// node that is not there.
bool ZubrakSerialPort::Relay_Prepare(const NodeInfo& node, bool first_match, const QString& not_found)
{
    if (!m_b_is_connected)
        App().Zubrak_Open_Communication();
    m_i_array_number = -1;
    // Begun before the node is looked up: the sends let go first run the event loop.
    if (!Begin_Operation()) {
        Report_Failure(Msg_Not_Connected);
        return false;
    }
    Platform::Set_Wait_Cursor(true);
    const qint64 count = qBound<qint64>(0, m_i_total_num_nodes, m_i_node_info.size());
    for (qint64 i = 0; i < count; ++i) {
        const quint32 id = m_i_node_info[i]->m_i_unique_id;
        if (id == Cleared_ID || id != node.m_i_unique_id)
            continue;
        m_i_array_number = i;
        if (first_match)
            break;
    }
    if (m_i_array_number < 0) {
        End_Operation();
        Platform::Set_Wait_Cursor(false);
        Report_Failure(not_found);
        return false;
    }
    return true;
}

void ZubrakSerialPort::Relay_Start(qint64 mode, const QString& command)
{
    m_b_error = false;
    m_iArrayIndex = 0;
    m_i_mode = mode;
    m_b_relay_write_opened = false;
    m_SerialTimeout->Set(2000);
    Write(command);
    m_i_progress = 0;
}

void ZubrakSerialPort::Relay_Wait_Dialog(const QString& caption)
{
    Link_Modal_Window& dialog = Windows().Progress_Dialog();
    dialog.Set_Label(caption);
    dialog.Set_Maximum(65);
    dialog.Set_Value(0);
    Wait_In(dialog);
}

QString ZubrakSerialPort::Identity_Line(const NodeInfo& node) const
{
    const quint32 id = node.m_i_unique_id;
    return ToHexStr(id & 0xFF) + QLatin1Char(' ') + ToHexStr((id >> 8) & 0xFF) + QLatin1Char(' ') +
           ToHexStr((id >> 16) & 0xFF) + QLatin1Char(' ') + ToHexStr((id >> 24) & 0xFF);
}

void ZubrakSerialPort::Relay_Send_Data(const QString& line)
{
    Write(line + QStringLiteral("\r\n"));
    m_str_last_sent_data = line;
}

// ---------------------------------------------------------------------------------------------
// Node list

bool ZubrakSerialPort::GetFootcontrollerInfo()
{
    if (!Begin_Operation())
        return false;
    Platform::Set_Wait_Cursor(true);
    ClearNodeInfo();
    m_i_array_number = -1;
    Relay_Start(7, QStringLiteral("get_node_info\r\n"));
    Relay_Wait_Dialog(App().m_i_last_selected_window == 0 ? QStringLiteral("Read Data from Foot Controller and Display")
                                                          : QStringLiteral("Connecting to Foot Controller"));
    bool failed = m_b_error;
    for (qint64 i = 0; i < m_i_total_num_nodes && i < m_i_node_info.size(); ++i) {
        const NodeInfo& node = *m_i_node_info[i];
        if (node.m_i_product_code < First_Node_Code || node.m_i_product_code > Last_Node_Code)
            continue;
        // A read that has to connect again first means an earlier one failed: the list is not whole.
        if (!m_b_is_connected)
            failed = true;
        GetFootcontrollerSettings(node);
        failed = failed || m_b_error;
    }
    if (failed)
        m_b_error = true;
    return !failed;
}

void ZubrakSerialPort::DavGetFCInfo()
{
    if (ReceivedLine == QLatin1String("ERR")) {
        Relay_Fail_Clear(Msg_Comm_Error());
        return;
    }
    if (ReceivedLine == QLatin1String("TIMEOUT")) {
        Relay_Fail_Clear(Msg_FC_Timeout);
        return;
    }
    // Anything that is not a node list ("BUSY", noise) must not become a table of phantom nodes.
    const QStringList fields = ReceivedLine.split(QLatin1Char(' '));
    bool well_formed = fields.size() >= 2 && All_Hex(fields[0]) && All_Hex(fields[1]);
    const qint64 count = well_formed ? qint64(qMin<quint64>(Hex_Value(fields[0]), 16)) : 0;
    const qint64 first = well_formed ? qint64(qMin<quint64>(Hex_Value(fields[1]), 16)) : 0;
    for (qint64 i = first; well_formed && i < count; ++i) {
        const QString entry = Field(fields, i + 2);
        if (entry.isEmpty())
            continue;
        const QStringList parts = entry.split(QLatin1Char('-'));
        if (parts.size() < 2 || !All_Hex(parts[0]) || !All_Hex(parts[1]))
            well_formed = false;
    }
    if (!well_formed) {
        Relay_Fail_Clear(Msg_Comm_Error());
        return;
    }

    m_i_total_num_nodes = count;
    for (qint64 i = first; i < count; ++i) {
        const QStringList parts = Field(fields, i + 2).split(QLatin1Char('-'));
        m_i_node_info[i]->m_i_product_code = Val32(Field(parts, 0));
        m_i_node_info[i]->m_i_unique_id = Val32(Field(parts, 1));
    }
    // The bus needs a moment after the list before the nodes are asked one by one.
    Windows().Bus_Pause(Windows().Progress_Dialog());
    Finished();
}

// ---------------------------------------------------------------------------------------------
// Settings record

void ZubrakSerialPort::GetFootcontrollerSettings(const NodeInfo& node)
{
    if (!Relay_Prepare(node, true, Msg_No_FC))
        return;
    Relay_Start(8, QStringLiteral("get_remote_sett ") + ToHexStr(m_i_array_number) + QLatin1Char('\n'));
    Wait_In(Windows().Progress_Wheel());
}

void ZubrakSerialPort::DavGetFcSettings()
{
    if (ReceivedLine == QLatin1String("ERR")) {
        Relay_Fail_Clear(Msg_Comm_Error());
        return;
    }
    if (ReceivedLine == QLatin1String("TIMEOUT")) {
        Relay_Fail_Clear(Msg_FC_Timeout);
        return;
    }
    // Junk must not pass for a record of zeros, nor a short line ("#Z! 1 2", "0 0 0 0") for a
    // record: the firmware version and all 32 bytes come in one line.
    const std::optional<QList<quint64>> values = Data_Line_Values(ReceivedLine);
    constexpr qsizetype record_bytes = std::tuple_size_v<decltype(NodeInfo::FC_Settings_Array)>;
    if (!values || values->size() < 2 + record_bytes) {
        ErrorCleanup(Msg_Comm_Error());
        return;
    }
    if (NodeInfo* node = Addressed_Node()) {
        node->m_b_is_footcontroller = true;
        node->m_i_fw_verision_major = qint8(byte((*values)[0] & 0xFF));
        node->m_i_fw_verision_minor = qint8(byte((*values)[1] & 0xFF));
        for (qsizetype k = 0; k < record_bytes; ++k)
            node->FC_Settings_Array[k] = byte((*values)[k + 2] & 0xFF);
    }
    Finished();
}

bool ZubrakSerialPort::SetFootcontrollerSettings(const NodeInfo& node)
{
    if (!Relay_Prepare(node, false, Msg_No_FC))
        return false;
    Relay_Start(9, QStringLiteral("set_remote_sett\r\n"));
    Relay_Wait_Dialog(QStringLiteral("Writing Settings to Foot Controller"));
    // A write the unit refused or never finished must not be followed by a commit.
    return !m_b_error;
}

void ZubrakSerialPort::DavSetFcSettings()
{
    // The whole record goes in the line after the identity, so its echo ends the write.
    Relay_Write_Line(0, [this](const NodeInfo& node) -> std::optional<QString> {
        if (m_iArrayIndex > 0)
            return std::nullopt;
        m_iArrayIndex = 1;
        QString line = Identity_Line(node);
        for (byte b : node.FC_Settings_Array)
            line += QLatin1Char(' ') + ToHexStr(b);
        return line;
    });
}

// One relay write to the addressed node: "OK" opens it and gets the first data line, each echo of
// the line last sent gets the next one (END once there is none), "DONE" closes it. Anything else,
// or a node that is gone, fails the write.
void ZubrakSerialPort::Relay_Write_Line(qint64 progress_step,
                                        const std::function<std::optional<QString>(const NodeInfo&)>& next)
{
    const NodeInfo* node = Addressed_Node();
    if (ReceivedLine == QLatin1String("ERR")) {
        Relay_Fail_Clear(Msg_Comm_Error());
    } else if (ReceivedLine == QLatin1String("BUSY")) {
        Relay_Fail_Clear(Msg_Busy);
    } else if ((ReceivedLine == QLatin1String("OK") || ReceivedLine == m_str_last_sent_data.trimmed()) && node) {
        if (ReceivedLine != QLatin1String("OK") && progress_step > 0) {
            m_i_progress += progress_step;
            Windows().Progress_Dialog().Set_Value(m_i_progress);
        }
        if (const std::optional<QString> line = next(*node))
            Relay_Send_Data(*line);
        else
            Write(QStringLiteral("END\r\n"));
    } else if (ReceivedLine == QLatin1String("DONE")) {
        m_SerialTimeout->Cancel();
        Finished();
    } else {
        ErrorCleanup(Msg_Comm_Error());
    }
}

// ---------------------------------------------------------------------------------------------
// Set list

void ZubrakSerialPort::SetFootcontrollerSetList(const NodeInfo& node)
{
    if (!Relay_Prepare(node, false, Msg_No_FC))
        return;
    const QString name = App().FC_GetDeviceStr(*Addressed_Node());
    Relay_Start(13, QStringLiteral("set_remote_stls\r\n"));
    Relay_Wait_Dialog(QStringLiteral("Writing Setlist to Foot Controller: \"") + name + QLatin1Char('"'));
}

void ZubrakSerialPort::DavSetFcSetList()
{
    // The identity first, then the set list 32 values a line.
    const bool opening = ReceivedLine == QLatin1String("OK");
    Relay_Write_Line(4, [this, opening](const NodeInfo& node) -> std::optional<QString> {
        if (opening)
            return Identity_Line(node);
        if (m_iArrayIndex >= 1024)
            return std::nullopt;
        QStringList values;
        for (qint64 i = m_iArrayIndex; i < m_iArrayIndex + 32; ++i)
            values << ToHexStr(node.FC_Set_List_Array[i]);
        m_iArrayIndex += 32;
        return values.join(QLatin1Char(' '));
    });
}

void ZubrakSerialPort::GetFootcontrollerSetList(const NodeInfo& node)
{
    if (!Relay_Prepare(node, false, Msg_No_FC))
        return;
    Relay_Start(14, QStringLiteral("get_remote_stls ") + ToHexStr(m_i_array_number) + QStringLiteral(" 00\r\n"));
    Relay_Wait_Dialog(QStringLiteral("Reading Setlist from Foot Controller"));
}

void ZubrakSerialPort::DavGetFcSetList()
{
    if (Relay_Read_Reply_Word() || Relay_Read_Junk())
        return;
    NodeInfo* node = Addressed_Node();
    m_i_progress += 5;
    Windows().Progress_Dialog().Set_Value(m_i_progress);
    const QStringList fields = ReceivedLine.split(QLatin1Char(' '));
    if (node && m_iArrayIndex >= 0 && m_iArrayIndex < 32)
        for (int i = 0; i < 32; ++i)
            node->FC_Set_List_Array[32 * m_iArrayIndex + i] = byte(Hex_Value(Field(fields, i)) & 0xFF);
    if (m_iArrayIndex >= 31) {
        Finished();
        return;
    }
    ++m_iArrayIndex;
    Write(QStringLiteral("get_remote_stls ") + ToHexStr(m_i_array_number) + QLatin1Char(' ') +
          ToHexStr(m_iArrayIndex) + QStringLiteral("\r\n"));
}

// "ERR", "BUSY" and "TIMEOUT" end a relay read with the node table cleared; true when handled.
bool ZubrakSerialPort::Relay_Read_Reply_Word()
{
    if (ReceivedLine == QLatin1String("ERR"))
        Relay_Fail_Clear(Msg_Comm_Error());
    else if (ReceivedLine == QLatin1String("BUSY"))
        Relay_Fail_Clear(Msg_Busy);
    else if (ReceivedLine == QLatin1String("TIMEOUT"))
        Relay_Fail_Clear(Msg_Relay_Timeout);
    else
        return false;
    return true;
}

// A line of a relay read that is no data line (junk) fails the read: each one taken would store
// zeros and ask for the next line. True when handled.
bool ZubrakSerialPort::Relay_Read_Junk()
{
    if (Is_Data_Line(ReceivedLine))
        return false;
    ErrorCleanup(Msg_Comm_Error());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Commit

void ZubrakSerialPort::CommitFootcontrollerChanges(bool wait)
{
    if (!m_b_is_connected)
        App().Zubrak_Open_Communication();
    if (!Begin_Operation()) {
        Report_Failure(Msg_Not_Connected);
        return;
    }
    Platform::Set_Wait_Cursor(true);
    m_b_error = false;
    m_i_mode = 15;
    m_SerialTimeout->Set(2000);
    Write(QStringLiteral("cmt_remote_stls\r\n"));
    Wait_In(Windows().Progress_Wheel());
    // The foot controller only updates after a commit the unit took.
    if (wait && !m_b_error && m_b_is_connected)
        Windows().Wait_Window(2, QStringLiteral("Updating Foot Controller"));
}

void ZubrakSerialPort::DavCommit()
{
    if (!Relay_Read_Reply_Word())
        Finished();
}

// ---------------------------------------------------------------------------------------------
// Display names

void ZubrakSerialPort::Start_Name_Write(const NodeInfo& node, qint64 mode, const QString& command,
                                        const QString& caption)
{
    if (!Relay_Prepare(node, false, QStringLiteral("Can't find specified Display")))
        return;
    const QString name = App().FC_GetDeviceStr(*Addressed_Node());
    Relay_Start(mode, command + QStringLiteral("\r\n"));
    Relay_Wait_Dialog(caption + QLatin1Char('"') + name + QLatin1Char('"'));
}

void ZubrakSerialPort::Start_Name_Read(const NodeInfo& node, qint64 mode, const QString& command,
                                       const QString& caption)
{
    if (!Relay_Prepare(node, false, QStringLiteral("Can't find specified display")))
        return;
    Relay_Start(mode, command + QLatin1Char(' ') + ToHexStr(m_i_array_number) + QStringLiteral(" 00\r\n"));
    Relay_Wait_Dialog(caption);
}

void ZubrakSerialPort::SetDisplayPresetNames(const NodeInfo& node)
{
    Start_Name_Write(node, 16, QStringLiteral("set_remote_prna"), QStringLiteral("Writing Preset Names to Display: "));
}

void ZubrakSerialPort::SetDisplaySongNames(const NodeInfo& node)
{
    Start_Name_Write(node, 18, QStringLiteral("set_remote_sona"), QStringLiteral("Writing Song Names to Display: "));
}

void ZubrakSerialPort::GetDisplayPresetNames(const NodeInfo& node)
{
    Start_Name_Read(node, 17, QStringLiteral("get_remote_prna"), QStringLiteral("Reading Preset Names from Display"));
}

void ZubrakSerialPort::GetDisplaySongNames(const NodeInfo& node)
{
    Start_Name_Read(node, 19, QStringLiteral("get_remote_sona"), QStringLiteral("Reading Song Names from Display"));
}

void ZubrakSerialPort::Name_Write_Line(bool songs)
{
    // The identity first, then two 16-byte names a line.
    const bool opening = ReceivedLine == QLatin1String("OK");
    Relay_Write_Line(4, [this, opening, songs](const NodeInfo& node) -> std::optional<QString> {
        if (opening)
            return Identity_Line(node);
        const QStringList& names = songs ? node.SongName : node.PresetName;
        if (m_iArrayIndex >= (songs ? 99 : 127))
            return std::nullopt;
        QStringList values;
        for (qint64 n = m_iArrayIndex; n < m_iArrayIndex + 2; ++n)
            for (byte b : Name_Bytes(n < names.size() ? names[n] : QString()))
                values << ToHexStr(b);
        m_iArrayIndex += 2;
        return values.join(QLatin1Char(' '));
    });
}

void ZubrakSerialPort::Name_Read_Line(bool songs)
{
    if (Relay_Read_Reply_Word() || Relay_Read_Junk())
        return;
    NodeInfo* node = Addressed_Node();
    m_i_progress += 5;
    Windows().Progress_Dialog().Set_Value(m_i_progress);
    const QStringList fields = ReceivedLine.split(QLatin1Char(' '));
    QList<byte> values;
    for (int i = 0; i < 32; ++i)
        values << byte(Hex_Value(Field(fields, i)) & 0xFF);
    if (node) {
        QStringList& names = songs ? node->SongName : node->PresetName;
        const qint64 at = 2 * m_iArrayIndex;
        if (at >= 0 && at < names.size())
            names[at] = Name_From_Bytes(values.mid(0, 16));
        if (at + 1 >= 0 && at + 1 < names.size())
            names[at + 1] = Name_From_Bytes(values.mid(16, 16));
    }
    if (m_iArrayIndex >= (songs ? 0x31 : 0x3F)) {
        Finished();
        return;
    }
    ++m_iArrayIndex;
    Write((songs ? QStringLiteral("get_remote_sona ") : QStringLiteral("get_remote_prna ")) +
          ToHexStr(m_i_array_number) + QLatin1Char(' ') + ToHexStr(m_iArrayIndex) + QStringLiteral("\r\n"));
}

void ZubrakSerialPort::DavSetDispPresetNames() { Name_Write_Line(false); }
void ZubrakSerialPort::DavSetDispSongNames() { Name_Write_Line(true); }
void ZubrakSerialPort::DavGetDispPresetNames() { Name_Read_Line(false); }
void ZubrakSerialPort::DavGetDispSongNames() { Name_Read_Line(true); }
