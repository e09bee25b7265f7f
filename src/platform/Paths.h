#pragma once

#include <QString>

namespace Platform {

// Folder of the running executable.
QString Executable_Folder();
// The application's resources folder (loader images and the like): $KELMIRAN_RESOURCES if set,
// otherwise "Resources" beside the executable.
QString Resources_Folder();

}  // namespace Platform
