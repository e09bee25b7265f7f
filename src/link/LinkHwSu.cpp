// Hardware configuration and super-user tables (link modes 11 and 10).
#include "link/ZubrakSerialPort.h"

#include "app/App.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"

#include <utility>

// Reads four settings tables from the unit in one exchange and writes the super-user table back,
// one text line at a time. Each starter sends a first command and then waits in a window, while
// its Dav handler answers every received line with the next step. Both directions share m_i_mode
// and m_iArrayIndex, so they have to be set before the first command goes out. The read walks the
// tables with m_i_array_number, and the write ends with a commit.
bool ZubrakSerialPort::ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings()
{
    if (!Begin_Operation())
        return false;
    Platform::Set_Wait_Cursor(true);
    m_b_error = false;
    m_iArrayIndex = 0;
    m_i_mode = 11;
    m_i_array_number = 0;
    m_SerialTimeout->Set(2000);
    Write(QStringLiteral("get_hw_setup\r\n"));
    Wait_In(Windows().Progress_Wheel());
    // The flag was cleared before the command, so true means that no error was recorded while
    // waiting.
    return !m_b_error;
}

void ZubrakSerialPort::DavReadHwAndSuSettings()
{
    if (ReceivedLine == QLatin1String("ERR")) {
        ErrorCleanup(Msg_Comm_Error());
        return;
    }
    if (ReceivedLine == QLatin1String("OK")) {
        // n is the table just completed. The counter moves on before the next request, so its data
        // lands in the next array: the first "OK" gives n = 0, selects table 1 and asks for the
        // super-user settings. The fourth gives n = 3 and finishes.
        const qint64 n = m_i_array_number;
        ++m_i_array_number;
        m_iArrayIndex = 0;
        switch (n) {
        case 0: Write(QStringLiteral("get_super_user_sett\r\n")); break;
        case 1: Write(QStringLiteral("get_basic_sett\r\n")); break;
        case 2: Write(QStringLiteral("get_r_sett\r\n")); break;
        default: Finished(); break;
        }
        return;
    }

    KelmiranApp& app = App();
    const QString line = ReceivedLine;  // a message box below may let other code touch ReceivedLine
    const qint64 table = m_i_array_number;
    // Junk, or a data line once the table is whole (only "OK" can come then), is no answer: the
    // read fails rather than echo it and wait on.
    static constexpr qint64 sizes[] = {8, 8, 64, 32};
    const std::optional<QList<quint64>> values = Data_Line_Values(line);
    if (!values || table < 0 || table >= 4 || m_iArrayIndex >= sizes[table]) {
        ErrorCleanup(Msg_Comm_Error());
        return;
    }
    // Each fault is told once per line: a line of thousands of bad values must not open a box for
    // every one of them.
    bool invalid_told = false;
    bool surplus_told = false;
    for (const quint64 value : *values) {
        if (m_i_mode != 11)
            return;  // the operation ended while a message was shown
        if (value > 255 && !std::exchange(invalid_told, true))
            Message_During_Operation(QStringLiteral("Error: Invalid Data received") + QLatin1Char('\n') +
                                     QString::number(value) + QStringLiteral(" ; ") + QString::number(table) +
                                     QStringLiteral(" ; ") + QString::number(m_iArrayIndex));
        // An oversized value is reported but still stored by its low byte: 300 becomes 44.
        const byte b = byte(value & 0xFF);
        const qint64 i = m_iArrayIndex;
        bool stored = true;
        switch (table) {
        case 0:
            if (i >= 0 && i < 8) app.HW_Configuration_Array[i] = b; else stored = false;
            break;
        case 1:
            if (i >= 0 && i < 8) app.Super_User_Settings_Array[i] = b; else stored = false;
            break;
        case 2:
            if (i >= 0 && i < 64) app.Temp_Basic_Settings_Array[i] = b; else stored = false;
            break;
        case 3:
            if (i >= 0 && i < 32) app.Temp_R_Settings_Array[i] = b; else stored = false;
            break;
        default:
            stored = false;
            break;
        }
        if (!stored && !std::exchange(surplus_told, true)) {
            static const char* const titles[] = {"Error Reading Hardware Configuration",
                                                 "Error Reading Super User Settings",
                                                 "Error Reading Basic Settings", "Error Reading Relais Settings"};
            if (table >= 0 && table < 4)
                Message_During_Operation(QString::fromLatin1(titles[table]) + QLatin1Char('\n') +
                                         QString::number(value));
        }
        // Counts surplus values too: ten values starting at index 56 of table 2 fill 56 to 63,
        // drop two and leave the index at 66, so a further data line fails the size check above.
        ++m_iArrayIndex;
    }
    // The echo answers the line. The mode is tested again because a message for the last value may
    // have outlasted the operation.
    if (m_i_mode == 11)
        Write(line + QStringLiteral("\r\n"));
}

void ZubrakSerialPort::WriteSuperUserSettings()
{
    if (!m_b_is_connected) {
        // Connecting reads the unit's own super-user table back; the user's edited bytes are what
        // this write is for, so keep them across the reconnection.
        const auto edited = App().Super_User_Settings_Array;
        App().Zubrak_Open_Communication();
        App().Super_User_Settings_Array = edited;
    }
    if (!Begin_Operation()) {
        Platform::MsgBox(QStringLiteral("PNR | JWF | Zubrak not connected to Computer"));
        return;
    }
    Platform::Set_Wait_Cursor(true);
    m_iArrayIndex = 0;
    m_i_mode = 10;
    m_i_current_array_size = 8;
    m_SerialTimeout->Set(2000);
    Write(QStringLiteral("set_super_user_sett\r\n"));
    m_i_progress = 0;
    Link_Modal_Window& dialog = Windows().Progress_Dialog();
    dialog.Set_Label(QStringLiteral("Writing Super User Settings to PNR | JWF | Zubrak ..."));
    dialog.Set_Maximum(65);
    dialog.Set_Value(0);
    Wait_In(dialog);
}

// "OK" opens the write and each echo of the last data line asks for more. Once all bytes are sent,
// "END" goes out, and the unit's own "END" leads to the commit.
void ZubrakSerialPort::DavWriteSuSettings()
{
    if (ReceivedLine == QLatin1String("ERR")) {
        ErrorCleanup(Msg_Comm_Error());
        return;
    }
    if (ReceivedLine == QLatin1String("END")) {
        // Changed before the commit is sent, so that its reply no longer counts as part of the
        // mode 10 exchange.
        m_i_mode = 4;
        Write(QStringLiteral("commit\r\n"));
        return;
    }
    if (ReceivedLine == QLatin1String("OK") || ReceivedLine == m_str_last_sent_data.trimmed()) {
        if (m_iArrayIndex < m_i_current_array_size) {
            ++m_i_progress;
            Windows().Progress_Dialog().Set_Value(m_i_progress);
            const auto& su = App().Super_User_Settings_Array;
            // The index is not advanced in this handler, so it relies on Build_Data_Line to do it;
            // otherwise "END" would never be reached. Indexes past the eight bytes read as zero.
            const QString line = Build_Data_Line([&su](qint64 i) { return i < 8 ? su[i] : byte(0); });
            Write(line + QStringLiteral("\r\n"));
            // Kept without the line ending, because it is compared with the received echo.
            m_str_last_sent_data = line;
        } else {
            Write(QStringLiteral("END\r\n"));
        }
        return;
    }
    // Any other reply ends the write before a commit is sent.
    ErrorCleanup(Msg_Comm_Error());
}
