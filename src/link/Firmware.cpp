// Firmware update: loader images, the checks before anything is sent, the start of the download and
// what each entry point does once the device restarts.
#include "link/Firmware.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/Flag_Guard.h"
#include "common_windows/Status_Windows.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/FileDialogs.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>

#include <algorithm>

namespace Firmware {

namespace {

struct Kept_Image {
    bool loaded = false;
    QByteArray bytes;
};

Kept_Image g_zubrak, g_fc, g_fc_su, g_zubrak_x_fc;

QByteArray Load(Kept_Image& kept, const QString& name)
{
    if (kept.loaded)
        return kept.bytes;
    // Marked before the file is touched: a failed read is not tried again during this run.
    kept.loaded = true;
    if (Platform::Resources_Folder().isEmpty())
        return kept.bytes;
    QFile file(Loader_Path(name));
    if (!file.open(QIODevice::ReadOnly))
        return kept.bytes;
    // One byte more than a code array holds is enough to tell an image that does not fit, and keeps
    // a stray huge file out of memory.
    QByteArray bytes = file.read(Code_Array_Size + 1);
    if (file.error() != QFileDevice::NoError)
        return kept.bytes;
    kept.bytes = bytes;
    return kept.bytes;
}

Window_Hooks Default_Hooks()
{
    Window_Hooks h;
    h.FC_Get_Foot_Controller_Info = [] {
        ZubrakSerialPort& link = *App().ComPort;
        if (!link.m_b_is_connected)
            App().Zubrak_Open_Communication();
        if (!link.m_b_is_connected) {
            link.m_i_total_num_nodes = 0;
            return;
        }
        link.GetFootcontrollerInfo();
        if (link.m_i_total_num_nodes < 2) {
            With_Flag(App().Flag_PopUp_Message, [] { Platform::MsgBox(QStringLiteral("No Foot Controller found")); });
        }
    };
    h.FC_Update_Footcontroller_Info = [] {};
    h.Set_Last_Selected_Ftctrlr_Entry = [](qint64) {};
    h.Distribute_SuperUser_and_HwSettings = [] {};
    h.Wait = [](qint64 seconds, const QString& text) { Window_Wait::Run(seconds, text); };
    return h;
}

}  // namespace

QString Loader_Path(const QString& name)
{
    const QString folder = Platform::Resources_Folder();
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

QByteArray ZubrakLoader() { return Load(g_zubrak, Zubrak_Loader_Name); }
QByteArray FootControllerLoader() { return Load(g_fc, Foot_Controller_Loader_Name); }
QByteArray FootControllerLoaderSU() { return Load(g_fc_su, Foot_Controller_Loader_SU_Name); }
QByteArray ZubrakXFtctrlrLoader() { return Load(g_zubrak_x_fc, Zubrak_X_Ftctrlr_Loader_Name); }

QByteArray Loader_By_Name(const QString& name, bool* known)
{
    *known = true;
    if (name == Foot_Controller_Loader_SU_Name)
        return FootControllerLoaderSU();
    if (name == Foot_Controller_Loader_Name)
        return FootControllerLoader();
    if (name == Zubrak_Loader_Name)
        return ZubrakLoader();
    if (name == Zubrak_X_Ftctrlr_Loader_Name)
        return ZubrakXFtctrlrLoader();
    *known = false;
    return {};
}

void Forget_Loader_Images()
{
    g_zubrak = {};
    g_fc = {};
    g_fc_su = {};
    g_zubrak_x_fc = {};
}

QString Data_Line(const quint8* bytes, qint64 count)
{
    static const char digits[] = "0123456789ABCDEF";
    QString line;
    line.reserve(int(count * 3));
    for (qint64 i = 0; i < count; ++i) {
        if (i)
            line += QLatin1Char(' ');
        line += QLatin1Char(digits[bytes[i] >> 4]);
        line += QLatin1Char(digits[bytes[i] & 15]);
    }
    return line;
}

Window_Hooks& Hooks()
{
    static Window_Hooks hooks = Default_Hooks();
    return hooks;
}

void Reset_Hooks() { Hooks() = Default_Hooks(); }

}  // namespace Firmware

namespace {

const QString Msg_Not_Connected = QStringLiteral("PNR | JWF | Zubrak not connected to Computer");
const QString Msg_More_Than_One_FC =
    QStringLiteral("Cannot upgrade Firmware if more than 1 Footcontroller is attached to PNR | JWF | Zubrak");
const QString Msg_Cannot_Open_Loader = QStringLiteral("Cannot open file loader file: ");
const QString Msg_Loader_Too_Large = QStringLiteral("Loader file is too large: ");
const QString Msg_Cannot_Open_Firmware = QStringLiteral("Cannot open firmware file: ");
const QString Msg_Invalid_Firmware = QStringLiteral("Invalid firmware file!");
const QString Msg_Rebooting_FC = QStringLiteral("Rebooting Foot Controller");
const QString Msg_Blinking_Device = QStringLiteral("If upgraded device is blinking, press first button 3x. Then click OK");
const QString Msg_Blinking_FC =
    QStringLiteral("If upgraded Foot Controller is blinking, press first button 3x. Then click OK");
const QString Msg_Manual = QStringLiteral("See users manual for more information");

void Show_Message(const QString& text)
{
    With_Flag(App().Flag_PopUp_Message, [&] { Platform::MsgBox(text); });
}

Platform::Answer Ask(const Platform::Message_Dialog_Spec& request)
{
    return With_Flag(App().Flag_PopUp_Message, [&] { return Platform::Message_Dialog(request); });
}

// After an update the device may need the user's hand before it answers; true = search again.
bool Ask_Search_Again(const QString& message)
{
    Platform::Message_Dialog_Spec request;
    request.icon = Platform::Icon::Caution;
    request.message = message;
    request.explanation = Msg_Manual;
    request.default_button = QStringLiteral("OK");
    request.cancel_button = QStringLiteral("Cancel");
    return Ask(request) == Platform::Answer::Default;
}

// Copies a loader image into a code array. False (after telling the user) when the name is not one
// of the images, or the image is missing or does not fit: nothing may be sent then.
template <std::size_t N>
bool Take_Loader(const QString& name, ByteTable<N>& array, qint64& size)
{
    bool known = false;
    const QByteArray image = Firmware::Loader_By_Name(name, &known);
    if (!known) {
        Show_Message(Msg_Cannot_Open_Loader + name);
        return false;
    }
    if (image.isEmpty()) {
        Show_Message(Msg_Cannot_Open_Loader + QDir::toNativeSeparators(Firmware::Loader_Path(name)));
        return false;
    }
    if (image.size() > qsizetype(N)) {
        Show_Message(Msg_Loader_Too_Large + QDir::toNativeSeparators(Firmware::Loader_Path(name)));
        return false;
    }
    std::copy(image.cbegin(), image.cend(), array.begin());
    size = image.size();
    return true;
}

// Finds the restarted device again. The device may need the user's help (a button pressed on it);
// "OK" searches again, "Cancel" or closing the question stops so the user is never held here.
bool Reconnect_After_Update(ZubrakSerialPort& link, const QString& identity)
{
    link.ConnectString = identity;
    while (!link.m_b_is_connected) {
        link.Search_Ports_Once();
        if (link.m_b_is_connected)
            break;
        if (!Ask_Search_Again(Msg_Blinking_Device))
            break;
    }
    return link.m_b_is_connected;
}

}  // namespace

bool ZubrakSerialPort::FirmwareUpdate(const QString& loader1, const QString& loader2, qint64 mode)
{
    Firmware::Window_Hooks& hooks = Firmware::Hooks();

    if (!m_b_is_connected)
        App().Zubrak_Open_Communication();
    if (!m_b_is_connected) {
        Show_Message(Msg_Not_Connected);
        return false;
    }

    if (mode == 1) {
        hooks.FC_Get_Foot_Controller_Info();
        if (m_i_total_num_nodes < 2) {
            hooks.Set_Last_Selected_Ftctrlr_Entry(-1);
            hooks.FC_Update_Footcontroller_Info();
            return false;
        }
        if (m_i_total_num_nodes > 2) {
            Show_Message(Msg_More_Than_One_FC);
            return false;
        }
        // The node read may have lost the unit.
        if (!m_b_is_connected) {
            Show_Message(Msg_Not_Connected);
            return false;
        }
    }

    if (!Take_Loader(loader1, CodeArray1, m_i_current_array_size))
        return false;
    if (mode == 1 && !Take_Loader(loader2, CodeArray2, m_i_current_array_size2))
        return false;

    const QString path = Platform::Open_File_Dialog({FileTypes::KelmiranFirmware()});
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Show_Message(Msg_Cannot_Open_Firmware + QDir::toNativeSeparators(path));
        return false;
    }
    // One byte past the array is enough to know the file does not fit.
    const QByteArray firmware = file.read(Firmware::Firmware_Array_Size + 1);
    const bool read_failed = file.error() != QFileDevice::NoError;
    file.close();
    if (read_failed) {
        Show_Message(Msg_Cannot_Open_Firmware + QDir::toNativeSeparators(path));
        return false;
    }
    // An empty file would end the download at once, with the device left in its loader.
    if (firmware.isEmpty() || firmware.size() > Firmware::Firmware_Array_Size) {
        Show_Message(Msg_Invalid_Firmware);
        return false;
    }
    std::copy(firmware.cbegin(), firmware.cend(), FirmwareArray.begin());
    total_fw_size = firmware.size();

    // Only a click on the update button goes on: Escape or closing the question must never start
    // an update that cannot be stopped halfway.
    Platform::Message_Dialog_Spec confirm;
    confirm.icon = Platform::Icon::Caution;
    confirm.message = QStringLiteral("You are now ready to upgrade firmware");
    confirm.explanation = QStringLiteral("- Do NOT disconnect during progress !!!");
    confirm.default_button = QStringLiteral("Cancel");
    confirm.alternate_button = QStringLiteral("Update Firmware");
    if (Ask(confirm) != Platform::Answer::Alternate)
        return false;
    if (!Begin_Operation()) {
        Show_Message(Msg_Not_Connected);
        return false;
    }

    Set_Line_Handler(5, [this] { DavDownloadExe(); });
    Set_Line_Handler(6, [this] { DavDownloadFw(); });

    Platform::Set_Wait_Cursor(true);
    m_iArrayIndex = 0;
    m_str_last_sent_data.clear();
    m_b_error = false;
    m_i_mode = 5;
    m_SerialTimeout->Set(2000);
    FwUpgradeMode = mode;
    Link_Modal_Window& dialog = Windows().Progress_Dialog();
    if (mode == 0) {
        Write(QStringLiteral("exe_download\r\n"));
        dialog.Set_Label(QStringLiteral("Downloading loader code (1/1)"));
    } else {
        Write(QStringLiteral("remote_exe_dl\r\n"));
        dialog.Set_Label(QStringLiteral("Downloading loader code (1/2)"));
    }
    m_i_progress = 0;
    dialog.Set_Value(0);
    dialog.Set_Maximum(m_i_current_array_size / Firmware::Bytes_Per_Line);

    Wait_In(dialog);

    // The device restarts or stays in its loader: the next operation must connect again.
    m_b_is_connected = false;
    return true;
}

void ZubrakSerialPort::FwUpgradeZubrak()
{
    // The checks, the download, the restart and the connect after it are one transfer.
    const Steps steps(this);
    if (!FirmwareUpdate(Firmware::Zubrak_Loader_Name, QString(), 0))
        return;
    Flag_Firmware_Update_performed = true;
    if (Reconnect_After_Update(*this, QStringLiteral("ZUBRAK")))
        App().Zubrak_Open_Communication();
    Flag_Firmware_Update_performed = false;
    if (App().Flag_SU_Settings_received_from_Zubrak)
        Firmware::Hooks().Distribute_SuperUser_and_HwSettings();
}

void ZubrakSerialPort::FwUpgradeFootctrlr()
{
    const Steps steps(this);
    if (!FirmwareUpdate(Firmware::Foot_Controller_Loader_Name, Firmware::Zubrak_X_Ftctrlr_Loader_Name, 1))
        return;
    Firmware::Window_Hooks& hooks = Firmware::Hooks();
    hooks.Wait(3, Msg_Rebooting_FC);
    App().Zubrak_Open_Communication();
    for (;;) {
        GetFootcontrollerInfo();
        if (m_i_total_num_nodes >= 2)
            break;
        if (!Ask_Search_Again(Msg_Blinking_FC))
            break;
    }
    hooks.FC_Update_Footcontroller_Info();
}

void ZubrakSerialPort::FwUpgradeFootctrlrSU()
{
    const Steps steps(this);
    if (!FirmwareUpdate(Firmware::Foot_Controller_Loader_SU_Name, Firmware::Zubrak_X_Ftctrlr_Loader_Name, 1))
        return;
    Firmware::Window_Hooks& hooks = Firmware::Hooks();
    hooks.Wait(3, Msg_Rebooting_FC);
    // The node read goes through the unit's own firmware, so it is the unit that must answer.
    Flag_Firmware_Update_performed = true;
    const bool connected = Reconnect_After_Update(*this, QStringLiteral("ZUBRAK"));
    Flag_Firmware_Update_performed = false;
    // After the user gave up the search, a node read would only start another search.
    if (connected)
        GetFootcontrollerInfo();
    else
        ClearNodeInfo();
    hooks.FC_Update_Footcontroller_Info();
}
