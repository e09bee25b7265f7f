// The questions Quit asks about work not yet sent or saved, as the user reads them.
#pragma once

#include <QString>

namespace Quit_Questions {

inline const QString Unsent = QStringLiteral(
    "The PNR | JWF | Zubrak is not up-to-date. Do you want to send the current setting to the PNR | JWF | "
    "Zubrak before closing?");

inline QString Unsaved(const QString& name)
{
    return QStringLiteral("Do you want to save changes to \"%1\" before closing?").arg(name);
}

}  // namespace Quit_Questions
