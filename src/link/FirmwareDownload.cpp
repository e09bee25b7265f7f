// Firmware download line handlers: the loader code (mode 5), then the firmware sectors to the boot
// loader (mode 6) with the retry of a failed sector.
#include "link/Firmware.h"

#include "app/App.h"
#include "app/Flag_Guard.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"

#include <QSerialPort>

#include <algorithm>

namespace {

const QString Msg_More_Than_One_FC =
    QStringLiteral("Cannot upgrade Firmware if more than 1 Footcontroller is attached to PNR | JWF | Zubrak");
const QString Msg_Not_Compatible = QStringLiteral("The selected firmware is not compatible with the Hardware");
const QString Label_Firmware = QStringLiteral("Downloading firmware...");
const QString Label_Programming = QStringLiteral("Programming sector...");

// Set while the retry question is up: lines that arrive meanwhile are stale, the sector restarts.
bool g_retry_question_open = false;

QString Sector_Command(qint64 sector) { return QStringLiteral("s") + QChar(char16_t(48 + sector)); }

// "OK", or the echo of the data line that is outstanding (never an empty line passing for the echo
// of nothing sent yet).
bool Reply_Accepted(const QString& line, const QString& last_sent)
{
    if (line == QLatin1String("OK"))
        return true;
    if (last_sent.isEmpty())
        return false;
    QString sent = last_sent;
    while (!sent.isEmpty() && sent.back().isSpace())
        sent.chop(1);
    return line == sent;
}

}  // namespace

void ZubrakSerialPort::DavDownloadExe()
{
    const QString& line = ReceivedLine;
    // A stray line end on the wire is noise, not a reply; the time-out still watches the unit.
    if (line.isEmpty())
        return;
    if (line == QLatin1String("ERR")) {
        ErrorCleanup(Msg_Comm_Error());
        return;
    }
    if (line == QLatin1String("NEED_ONE_FOOTCTRLR")) {
        ErrorCleanup(Msg_More_Than_One_FC);
        return;
    }
    Link_Modal_Window& dialog = Windows().Progress_Dialog();
    if (line == QLatin1String("DONE")) {
        m_SerialTimeout->Cancel();
        Platform::Set_Wait_Cursor(false);
        if (FwUpgradeMode == 1) {
            m_SerialTimeout->Set(2000);
            Write(QStringLiteral("exe_download\r\n"));
            FwUpgradeMode = 2;
            m_iArrayIndex = 0;
            m_i_progress = 0;
            m_str_last_sent_data.clear();
            m_i_current_array_size = m_i_current_array_size2;
            dialog.Set_Label(QStringLiteral("Downloading loader code (2/2)..."));
            dialog.Set_Value(0);
            dialog.Set_Maximum(m_i_current_array_size / Firmware::Bytes_Per_Line);
        } else {
            DownloadFirmware();
        }
        return;
    }
    if (!Reply_Accepted(line, m_str_last_sent_data)) {
        ErrorCleanup(Msg_Comm_Error());
        return;
    }
    const auto& code = FwUpgradeMode < 2 ? CodeArray1 : CodeArray2;
    const qint64 size = std::min<qint64>(m_i_current_array_size, qint64(code.size()));
    if (m_iArrayIndex < size) {
        ++m_i_progress;
        dialog.Set_Value(m_i_progress);
        const qint64 count = std::min(Firmware::Bytes_Per_Line, size - m_iArrayIndex);
        const QString data = Firmware::Data_Line(code.data() + m_iArrayIndex, count);
        m_iArrayIndex += count;
        Write(data + QStringLiteral("\r\n"));
        m_str_last_sent_data = data;
    } else {
        Write(QStringLiteral("END\r\n"));
    }
}

void ZubrakSerialPort::ConnectToZubrakLoader()
{
    ConnectString = QStringLiteral("ZUBRAKLOADER");
    Connect();
}

void ZubrakSerialPort::ConnectToFCLoader()
{
    ConnectString = QStringLiteral("FCLDR");
    Connect();
}

void ZubrakSerialPort::DownloadFirmware()
{
    m_i_current_array_size = std::min(total_fw_size, Firmware::Sector_Size);
    Platform::Set_Wait_Cursor(true);
    if (FwUpgradeMode == 0)
        ConnectToZubrakLoader();
    else
        ConnectToFCLoader();
    if (!m_b_is_connected) {
        // No boot loader answered: nothing is sent, the update ends here.
        Finished();
        return;
    }
    m_i_array_number = 0;
    m_iArrayIndex = 0;
    m_str_last_sent_data.clear();
    m_i_mode = 6;
    m_SerialTimeout->Set(2000);
    Write(Sector_Command(0) + QStringLiteral("\r\n"));
    m_i_progress = 0;
    Link_Modal_Window& dialog = Windows().Progress_Dialog();
    dialog.Set_Label(Label_Firmware);
    dialog.Set_Value(0);
    dialog.Set_Maximum(total_fw_size);
}

void ZubrakSerialPort::DavDownloadFw()
{
    const QString& line = ReceivedLine;
    if (line.isEmpty() || g_retry_question_open)
        return;
    Link_Modal_Window& dialog = Windows().Progress_Dialog();
    if (line == QLatin1String("ERR")) {
        ErrorFwUpgade_Retry();
        return;
    }
    if (line == QLatin1String("WM")) {
        // The boot loader must leave its programming state before the update is given up.
        Write(QStringLiteral("reset\r\n"));
        // Closing the port drops what is still buffered.
        if (auto* port = findChild<QSerialPort*>())
            port->flush();
        ErrorCleanup(Msg_Not_Compatible);
        return;
    }
    if (line == QLatin1String("PF")) {
        dialog.Set_Label(Label_Programming);
        return;
    }
    if (line == QLatin1String("SD")) {
        ++m_i_array_number;
        m_iArrayIndex = 0;
        m_str_last_sent_data.clear();
        total_fw_size -= m_i_current_array_size;
        if (total_fw_size > 0) {
            m_i_current_array_size = std::min(total_fw_size, Firmware::Sector_Size);
            Write(Sector_Command(m_i_array_number) + QStringLiteral("\r\n"));
            dialog.Set_Label(Label_Firmware);
        } else {
            Write(QStringLiteral("reset\r\n"));
        }
        return;
    }
    if (!Reply_Accepted(line, m_str_last_sent_data)) {
        ErrorFwUpgade_Retry();
        return;
    }
    if (total_fw_size <= 0) {
        // The boot loader took "reset": the device runs its new firmware.
        Finished();
        return;
    }
    const qint64 start = m_i_array_number * Firmware::Sector_Size;
    const qint64 size = std::min(m_i_current_array_size, qint64(FirmwareArray.size()) - start);
    if (m_iArrayIndex < size) {
        ++m_i_progress;
        dialog.Set_Value(start + m_iArrayIndex);
        const qint64 count = std::min(Firmware::Bytes_Per_Line, size - m_iArrayIndex);
        const QString data = Firmware::Data_Line(FirmwareArray.data() + start + m_iArrayIndex, count);
        m_iArrayIndex += count;
        Write(data + QStringLiteral("\r\n"));
        m_str_last_sent_data = data;
    } else {
        Write(QStringLiteral("END\r\n"));
    }
}

void ZubrakSerialPort::ErrorFwUpgade_Retry()
{
    m_SerialTimeout->Cancel();
    Platform::Set_Wait_Cursor(false);

    Platform::Message_Dialog_Spec request;
    request.icon = Platform::Icon::Caution;
    request.message = QStringLiteral("ERROR:\nError upgrading Firmware\nUnit will loose Software if you abort now!");
    request.default_button = QStringLiteral("Retry");
    const Platform::Answer answer = With_Flag(App().Flag_PopUp_Message, [&] {
        const Flag_Guard open(g_retry_question_open);
        return Platform::Message_Dialog(request);
    });

    if (answer == Platform::Answer::Default) {
        m_SerialTimeout->Set(2000);
        m_iArrayIndex = 0;
        m_str_last_sent_data.clear();
        Write(Sector_Command(m_i_array_number) + QStringLiteral("\r\n"));
        return;
    }
    // Given up: the device stays in its boot loader, the link must connect anew.
    Finished();
    m_b_error = true;
    m_b_is_connected = false;
    Close();
}
