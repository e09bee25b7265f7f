// Reading and writing the unit's settings tables (link modes 1, 2 and the commit wait 4).
#include "link/ZubrakSerialPort.h"

#include "app/App.h"
#include "platform/EventPump.h"

namespace {
constexpr qint64 Song_Select_Table = 10;
}  // namespace

// Old firmware keeps fewer tables and no packed tap-relay table. The two version bytes are tested
// apart: 1.75 is new, 1.69 is old.
bool ZubrakSerialPort::Old_Layout() const
{
    const auto& hw = App().HW_Configuration_Array;
    return hw[0] < 2 && hw[1] < 70;
}

// The table's name in "get_"/"set_" commands; empty when the layout has no table with that number.
QString ZubrakSerialPort::Table_Name(qint64 table) const
{
    const bool old_layout = Old_Layout();
    switch (table) {
    case 0: return QStringLiteral("pc_tbl");
    case 1: return QStringLiteral("cc_tbl");
    case 2: return QStringLiteral("con_tbl");
    case 3: return QStringLiteral("r_tbl");
    case 4:
        return old_layout && App().HW_Configuration_Array[1] < 40 ? QStringLiteral("spare_array")
                                                                   : QStringLiteral("sf_array");
    case 5: return QStringLiteral("sw_sett");
    case 6: return old_layout ? QStringLiteral("pc_sett") : QStringLiteral("loc_r");
    case 7: return old_layout ? QStringLiteral("r_sett") : QStringLiteral("pc_sett");
    case 8: return old_layout ? QStringLiteral("basic_sett") : QStringLiteral("r_sett");
    case 9: return old_layout ? QString() : QStringLiteral("basic_sett");
    case 10: return QStringLiteral("song_select_tbl");
    default: return QString();
    }
}

qint64 ZubrakSerialPort::Table_Size(qint64 table) const
{
    const QString name = Table_Name(table);
    if (name == QLatin1String("pc_tbl") || name == QLatin1String("cc_tbl") || name == QLatin1String("con_tbl"))
        return 1024;
    if (name == QLatin1String("r_tbl"))
        return 128;
    if (name == QLatin1String("spare_array"))
        return 384;
    if (name == QLatin1String("sf_array"))
        return 512;
    if (name == QLatin1String("sw_sett"))
        return Old_Layout() ? 128 : 64;
    if (name == QLatin1String("loc_r") || name == QLatin1String("basic_sett"))
        return 64;
    if (name == QLatin1String("pc_sett") || name == QLatin1String("r_sett"))
        return 32;
    if (name == QLatin1String("song_select_tbl"))
        return 100;
    return 0;
}

// How many values a read takes for the table: as many as its place in the model holds, which is
// what a write sends but for two tables. Past it the unit can send nothing but "OK".
qint64 ZubrakSerialPort::Read_Limit(qint64 table) const
{
    const QString name = Table_Name(table);
    if (name == QLatin1String("spare_array"))
        return 128 * 4;  // it stores into special bytes 4 to 7 of each preset, as sf_array does
    if (name == QLatin1String("sw_sett"))
        return qint64(App().SW_Settings_Array.size());  // the new layout writes only its first half
    return Table_Size(table);
}

void ZubrakSerialPort::Step_Table_Counters()
{
    ++m_iArrayIndex;
    if (m_i_array_number == 3 || m_i_array_number == 6) {
        m_i_Preset_No = m_iArrayIndex;
    } else if (m_i_array_number == 4) {
        m_i_Preset_No = m_iArrayIndex / 4;
        m_i_Bank_No = m_iArrayIndex % 4;
    } else {
        m_i_Preset_No = m_iArrayIndex / 8;
        m_i_Bank_No = m_iArrayIndex % 8;
    }
}

// Stores one received value at the model place of the current table and position. A value past the
// end of its destination is dropped: the unit decides how much it sends, we never write past a table.
void ZubrakSerialPort::Store_Table_Value(byte value)
{
    KelmiranApp& app = App();
    const QString name = Table_Name(m_i_array_number);
    const qint64 i = m_iArrayIndex;
    const qint64 preset = m_i_Preset_No;
    const qint64 slot = m_i_Bank_No;
    auto preset_at = [&](qint64 p) -> Preset* {
        return p >= 0 && p < app.Presets_Array.size() && p < 128 ? app.Presets_Array[p].get() : nullptr;
    };

    if (name == QLatin1String("pc_tbl") || name == QLatin1String("cc_tbl") || name == QLatin1String("con_tbl")) {
        Preset* p = preset_at(preset);
        if (!p || slot < 0 || slot > 7)
            return;
        if (name == QLatin1String("pc_tbl"))
            p->PC_Numbers_Array[slot] = value;
        else if (name == QLatin1String("cc_tbl"))
            p->CC_Numbers_Array[slot] = value;
        else
            p->CC_Values_Array[slot] = value;
    } else if (name == QLatin1String("r_tbl")) {
        if (Preset* p = preset_at(preset))
            p->R_Values = value;
    } else if (name == QLatin1String("sf_array") || name == QLatin1String("spare_array")) {
        Preset* p = preset_at(preset);
        if (p && slot >= 0 && slot < 4)
            p->PC_Special_Function_Array[4 + slot] = value;
    } else if (name == QLatin1String("sw_sett")) {
        if (i < qint64(app.SW_Settings_Array.size()))
            app.SW_Settings_Array[i] = value;
    } else if (name == QLatin1String("loc_r")) {
        if (i < 64) {
            Preset* low = preset_at(i);
            Preset* high = preset_at(i + 64);
            if (low)
                low->R_Local_Values = value & 15;
            if (high)
                high->R_Local_Values = (value >> 4) & 15;
        }
    } else if (name == QLatin1String("pc_sett")) {
        if (i < qint64(app.PC_Settings_Array.size()))
            app.PC_Settings_Array[i] = value;
    } else if (name == QLatin1String("r_sett")) {
        if (i < qint64(app.R_Settings_Array.size()))
            app.R_Settings_Array[i] = value;
    } else if (name == QLatin1String("basic_sett")) {
        // Bytes 62 and 63 are the program's format stamp, not the unit's.
        if (i < 62)
            app.Basic_Settings_Array[i] = value;
    } else if (name == QLatin1String("song_select_tbl")) {
        if (!Old_Layout() && i < qint64(app.Song_Select_CC_Array.size()))
            app.Song_Select_CC_Array[i] = value;
    }
}

// The value that goes out at the current table and position.
byte ZubrakSerialPort::Table_Value() const
{
    KelmiranApp& app = App();
    const QString name = Table_Name(m_i_array_number);
    const qint64 i = m_iArrayIndex;
    const qint64 preset = m_i_Preset_No;
    const qint64 slot = m_i_Bank_No;
    auto preset_at = [&](qint64 p) -> const Preset* {
        return p >= 0 && p < app.Presets_Array.size() && p < 128 ? app.Presets_Array[p].get() : nullptr;
    };

    if (name == QLatin1String("pc_tbl") || name == QLatin1String("cc_tbl") || name == QLatin1String("con_tbl")) {
        const Preset* p = preset_at(preset);
        if (!p || slot < 0 || slot > 7)
            return 0;
        if (name == QLatin1String("pc_tbl"))
            return p->PC_Numbers_Array[slot];
        if (name == QLatin1String("cc_tbl"))
            return p->CC_Numbers_Array[slot];
        return p->CC_Values_Array[slot];
    }
    if (name == QLatin1String("r_tbl")) {
        const Preset* p = preset_at(preset);
        return p ? p->R_Values : 0;
    }
    if (name == QLatin1String("sf_array") || name == QLatin1String("spare_array")) {
        const Preset* p = preset_at(preset);
        return p && slot >= 0 && slot < 4 ? p->PC_Special_Function_Array[4 + slot] : 0;
    }
    if (name == QLatin1String("sw_sett"))
        return i < qint64(app.SW_Settings_Array.size()) ? app.SW_Settings_Array[i] : 0;
    if (name == QLatin1String("loc_r")) {
        const Preset* low = preset_at(i);
        const Preset* high = preset_at(i + 64);
        return byte(((low ? low->R_Local_Values : 0) & 15) | (((high ? high->R_Local_Values : 0) << 4) & 240));
    }
    if (name == QLatin1String("pc_sett"))
        return i < qint64(app.PC_Settings_Array.size()) ? app.PC_Settings_Array[i] : 0;
    if (name == QLatin1String("r_sett"))
        return i < qint64(app.R_Settings_Array.size()) ? app.R_Settings_Array[i] : 0;
    if (name == QLatin1String("basic_sett"))
        return i < qint64(app.Basic_Settings_Array.size()) ? app.Basic_Settings_Array[i] : 0;
    if (name == QLatin1String("song_select_tbl"))
        return !Old_Layout() && i < qint64(app.Song_Select_CC_Array.size()) ? app.Song_Select_CC_Array[i] : 0;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Read

bool ZubrakSerialPort::ReadArrays()
{
    if (!Begin_Operation())
        return false;
    Platform::Set_Wait_Cursor(true);
    m_b_error = false;
    m_iArrayIndex = 0;
    m_i_array_number = 0;
    m_i_Preset_No = 0;
    m_i_Bank_No = 0;
    m_i_mode = 1;
    m_SerialTimeout->Set(2000);
    Write(QStringLiteral("get_pc_tbl\r\n"));
    m_i_progress = 0;
    Link_Modal_Window& dialog = Windows().Progress_Dialog();
    dialog.Set_Label(QStringLiteral("Read data from PNR | JWF | Zubrak ..."));
    dialog.Set_Maximum(65);
    dialog.Set_Value(0);
    Wait_In(dialog);
    return !m_b_error;
}

void ZubrakSerialPort::DavReadArray()
{
    if (ReceivedLine == QLatin1String("ERR")) {
        ErrorCleanup(Msg_Comm_Error());
        return;
    }
    if (ReceivedLine == QLatin1String("OK")) {
        ++m_i_array_number;
        m_iArrayIndex = 0;
        m_i_Preset_No = 0;
        m_i_Bank_No = 0;
        const qint64 n = m_i_array_number;
        const bool last_reached = Old_Layout() ? n >= 9
                                               : (n >= 11 || (n == 10 && App().HW_Configuration_Array[0] < 2));
        if (last_reached) {
            Finished();
            return;
        }
        Write(QStringLiteral("get_") + Table_Name(n) + QStringLiteral("\r\n"));
        return;
    }

    // A line that cannot be the table's next values (junk, a data line once the table is whole,
    // where only "OK" can come) fails the read at once: taken and echoed, it would restart the
    // time-out and hold the read for as long as such lines come.
    const std::optional<QList<quint64>> values = Data_Line_Values(ReceivedLine);
    if (!values || m_iArrayIndex >= Read_Limit(m_i_array_number)) {
        ErrorCleanup(Msg_Comm_Error());
        return;
    }
    ++m_i_progress;
    Windows().Progress_Dialog().Set_Value(m_i_progress);
    for (const quint64 value : *values) {
        Store_Table_Value(byte(value & 0xFF));
        Step_Table_Counters();
    }
    Write(ReceivedLine + QStringLiteral("\r\n"));
}

// ---------------------------------------------------------------------------------------------
// Write

bool ZubrakSerialPort::Start_Table_Write(qint64 first_table, qint64 first_size, const QString& first_command)
{
    if (!Begin_Operation())
        return false;
    Platform::Set_Wait_Cursor(true);
    m_b_error = false;
    m_iArrayIndex = 0;
    m_i_Preset_No = 0;
    m_i_Bank_No = 0;
    m_i_mode = 2;
    m_i_array_number = first_table;
    m_i_current_array_size = first_size;
    m_SerialTimeout->Set(2000);
    Write(first_command + QStringLiteral("\r\n"));
    m_i_progress = 0;
    Link_Modal_Window& dialog = Windows().Progress_Dialog();
    dialog.Set_Label(QStringLiteral("Writing data to PNR | JWF | Zubrak ..."));
    dialog.Set_Maximum(65);
    dialog.Set_Value(0);
    Wait_In(dialog);
    return !m_b_error;
}

bool ZubrakSerialPort::WriteArrays()
{
    return Start_Table_Write(0, 1024, QStringLiteral("set_pc_tbl"));
}

bool ZubrakSerialPort::WriteSong_Select_CC()
{
    // Old firmware has no song-select table: sending one would only draw an error that closes the
    // link in the middle of sending a setlist. There is nothing to write there.
    if (m_b_is_connected && Old_Layout())
        return true;
    return Start_Table_Write(Song_Select_Table, 100, QStringLiteral("set_song_select_tbl"));
}

void ZubrakSerialPort::DavWriteArray()
{
    if (ReceivedLine == QLatin1String("ERR")) {
        ErrorCleanup(Msg_Comm_Error());
        return;
    }
    if (ReceivedLine == QLatin1String("END")) {
        ++m_i_array_number;
        m_iArrayIndex = 0;
        m_i_Bank_No = 0;
        m_i_Preset_No = 0;
        const qint64 last = Old_Layout() ? 8 : 9;
        if (m_i_array_number <= last) {
            m_i_current_array_size = Table_Size(m_i_array_number);
            Write(QStringLiteral("set_") + Table_Name(m_i_array_number) + QStringLiteral("\r\n"));
        } else {
            m_i_mode = 4;
            Write(QStringLiteral("commit\r\n"));
        }
        return;
    }
    if (ReceivedLine == QLatin1String("OK") || ReceivedLine == m_str_last_sent_data.trimmed()) {
        if (m_iArrayIndex >= m_i_current_array_size) {
            Write(QStringLiteral("END\r\n"));
            return;
        }
        ++m_i_progress;
        Windows().Progress_Dialog().Set_Value(m_i_progress);
        QString line;
        while (m_iArrayIndex < m_i_current_array_size && line.size() < 192) {
            line += ToHexStr(Table_Value()) + QLatin1Char(' ');
            Step_Table_Counters();
        }
        line.chop(1);
        Write(line + QStringLiteral("\r\n"));
        m_str_last_sent_data = line;
        return;
    }
    ErrorCleanup(Msg_Comm_Error());
}
