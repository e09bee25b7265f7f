#include "link/ZubrakSerialPort.h"

SerialTimeout::SerialTimeout(QObject* parent) : QTimer(parent)
{
    setSingleShot(true);
    connect(this, &QTimer::timeout, this, &SerialTimeout::Event_Action);
}
void SerialTimeout::Set(int milliseconds) { start(milliseconds); }
void SerialTimeout::Cancel() { stop(); }
void SerialTimeout::Restart_If_Running() { if (isActive()) start(); }
void SerialTimeout::Event_Action() {}

ZubrakSerialPort::ZubrakSerialPort() = default;
ZubrakSerialPort::~ZubrakSerialPort() = default;

void ZubrakSerialPort::Set_Window_Factory(std::shared_ptr<Link_Window_Factory> factory) { m_windows = std::move(factory); }
Link_Window_Factory& ZubrakSerialPort::Windows() { return *m_windows; }
void ZubrakSerialPort::Constructor() {}
qint64 ZubrakSerialPort::Write(const QString& text) { return Serial_Port::Write(text.toLatin1()); }
QString ZubrakSerialPort::ToHexStr(qint64) const { return {}; }
quint32 ZubrakSerialPort::Val32(const QString&) const { return 0; }
void ZubrakSerialPort::Disconnect() { m_b_is_connected = false; }
void ZubrakSerialPort::Finished() {}
void ZubrakSerialPort::ErrorCleanup(const QString&) {}
void ZubrakSerialPort::Timeout() {}
void ZubrakSerialPort::Event_DataAvailable() {}
void ZubrakSerialPort::Set_Line_Handler(qint64 mode, Line_Handler handler) { m_line_handlers[mode] = std::move(handler); }
bool ZubrakSerialPort::ConnectToZubrak() { return false; }
void ZubrakSerialPort::Connect() {}
bool ZubrakSerialPort::ReadArrays() { return false; }
bool ZubrakSerialPort::WriteArrays() { return false; }
bool ZubrakSerialPort::WriteSong_Select_CC() { return false; }
void ZubrakSerialPort::DavReadArray() {}
void ZubrakSerialPort::DavWriteArray() {}
bool ZubrakSerialPort::ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings() { return false; }
void ZubrakSerialPort::DavReadHwAndSuSettings() {}
void ZubrakSerialPort::WriteSuperUserSettings() {}
void ZubrakSerialPort::DavWriteSuSettings() {}
bool ZubrakSerialPort::SendMidi(const byte*, qint64, byte) { return false; }
bool ZubrakSerialPort::SendMidiSysex(const byte*, qint64, byte) { return false; }
bool ZubrakSerialPort::SendDornalineSysex(const byte*, qint64) { return false; }
void ZubrakSerialPort::DavSendMidi() {}
void ZubrakSerialPort::ClearNodeInfo() {}
bool ZubrakSerialPort::GetFootcontrollerInfo() { return false; }
void ZubrakSerialPort::DavGetFCInfo() {}
void ZubrakSerialPort::GetFootcontrollerSettings(const NodeInfo&) {}
void ZubrakSerialPort::DavGetFcSettings() {}
bool ZubrakSerialPort::SetFootcontrollerSettings(const NodeInfo&) { return false; }
void ZubrakSerialPort::DavSetFcSettings() {}
void ZubrakSerialPort::SetFootcontrollerSetList(const NodeInfo&) {}
void ZubrakSerialPort::DavSetFcSetList() {}
void ZubrakSerialPort::GetFootcontrollerSetList(const NodeInfo&) {}
void ZubrakSerialPort::DavGetFcSetList() {}
void ZubrakSerialPort::CommitFootcontrollerChanges(bool) {}
void ZubrakSerialPort::DavCommit() {}
void ZubrakSerialPort::SetDisplayPresetNames(const NodeInfo&) {}
void ZubrakSerialPort::DavSetDispPresetNames() {}
void ZubrakSerialPort::GetDisplayPresetNames(const NodeInfo&) {}
void ZubrakSerialPort::DavGetDispPresetNames() {}
void ZubrakSerialPort::SetDisplaySongNames(const NodeInfo&) {}
void ZubrakSerialPort::DavSetDispSongNames() {}
void ZubrakSerialPort::GetDisplaySongNames(const NodeInfo&) {}
void ZubrakSerialPort::DavGetDispSongNames() {}
void ZubrakSerialPort::Begin_Operation() { m_b_operation_running = true; }
void ZubrakSerialPort::Wait_In(Link_Modal_Window&) {}
void ZubrakSerialPort::Message_During_Operation(const QString&) {}
quint64 ZubrakSerialPort::Hex_Value(const QString&) { return 0; }
QStringList ZubrakSerialPort::Data_Fields(const QString&) { return {}; }
QString ZubrakSerialPort::Build_Data_Line(const std::function<byte(qint64)>&) { return {}; }
