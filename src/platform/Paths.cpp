/*
 * Locates folders from the running program's own path, which works even before the application
 * object exists.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Platform {

QString Executable_Folder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Linux's link to the running program; dropping the last part turns /opt/app/run into
    // /opt/app.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString Resources_Folder()
{
    const QString overridden = qEnvironmentVariable("KELMIRAN_RESOURCES");
    // A variable set but empty counts as unset.
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    return QDir(Executable_Folder()).filePath(QStringLiteral("Resources"));
}

}  // namespace Platform
