// Firmware update of the switching unit and of the one foot controller behind it: the loader images
// from the resources folder and the hooks through which the update reaches the Advanced Settings
// window (built later, above the link).
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace Firmware {

// Names of the loader images in the resources folder.
inline const QString Zubrak_Loader_Name = QStringLiteral("ZubrakLoader.img");
inline const QString Foot_Controller_Loader_Name = QStringLiteral("FootControllerLoader.img");
inline const QString Foot_Controller_Loader_SU_Name = QStringLiteral("FootControllerLoaderSU.img");
inline const QString Zubrak_X_Ftctrlr_Loader_Name = QStringLiteral("ZubrakXFtctrlrLoader.img");

// What the code arrays and the firmware array hold.
constexpr qint64 Code_Array_Size = 4097;
constexpr qint64 Firmware_Array_Size = 32777;
constexpr qint64 Sector_Size = 4096;
constexpr qint64 Bytes_Per_Line = 32;

// Each accessor reads its image once per run, on first use; a missing or unreadable file gives an
// empty image, and stays empty for the rest of the run.
QByteArray ZubrakLoader();
QByteArray FootControllerLoader();
QByteArray FootControllerLoaderSU();
QByteArray ZubrakXFtctrlrLoader();

// The image for one of the four names; false in *known for any other name.
QByteArray Loader_By_Name(const QString& name, bool* known);
// Where an image is looked for.
QString Loader_Path(const QString& name);
// Drops the kept images so the next use reads the files again (tests).
void Forget_Loader_Images();

// One data line: the bytes as two upper-case hex digits each, single blanks, no trailing blank.
QString Data_Line(const quint8* bytes, qint64 count);

// What the update needs of the Advanced Settings window. The window sets these when it is built;
// until then the defaults below stand in (tests replace them too).
struct Window_Hooks {
    // Reads the bus nodes into the link's node table (the foot controller page's refresh). Default:
    // connects when needed and reads the nodes; no unit leaves zero nodes.
    std::function<void()> FC_Get_Foot_Controller_Info;
    // Rebuilds the foot controller page's device list from the node table. Default: nothing.
    std::function<void()> FC_Update_Footcontroller_Info;
    // Sets the foot controller page's last selected row (-1: store the page into no node).
    std::function<void(qint64 row)> Set_Last_Selected_Ftctrlr_Entry;
    // Shows the unit's hardware, super-user settings and firmware version. Default: nothing.
    std::function<void()> Distribute_SuperUser_and_HwSettings;
    // The modal reboot wait. Default: the wait window.
    std::function<void(qint64 seconds, const QString& text)> Wait;
};
Window_Hooks& Hooks();
// Puts the defaults back.
void Reset_Hooks();

}  // namespace Firmware
