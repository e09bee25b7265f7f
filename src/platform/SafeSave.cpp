#include "platform/SafeSave.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace Platform {

namespace {

// Qt leaves "Unknown error" when a step failed without telling why; the user then gets the step.
QString Reason(const QSaveFile& file, const QString& fallback)
{
    QString text = file.error() == QFileDevice::NoError ? QString() : file.errorString().trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1String("Unknown error"), Qt::CaseInsensitive))
        return fallback;
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

bool Fail(QSaveFile& file, QString* error_text, const QString& reason)
{
    if (error_text)
        *error_text = reason;
    // Cancelling keeps a later commit() from renaming the short file over the old one; the temporary
    // file itself goes with the QSaveFile.
    file.cancelWriting();
    return false;
}

}  // namespace

bool Save_File_Safely(const QString& path, const QByteArray& bytes, QString* error_text, bool* earlier_file)
{
    if (earlier_file)
        *earlier_file = !path.isEmpty() && QFileInfo(path).isFile();
    if (path.isEmpty()) {
        if (error_text)
            *error_text = QStringLiteral("No file name was given");
        return false;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(file, error_text, Reason(file, QStringLiteral("The file could not be created")));

    const QString disk_full = QStringLiteral("Not all of the data could be written; the disk may be full");
    if (file.write(bytes) != bytes.size())
        return Fail(file, error_text, Reason(file, disk_full));

    // This Qt's commit() renames the temporary file even when its own last flush failed, so every byte
    // must be out of Qt's buffer, and the file as long as the data, before the rename is allowed.
    if (!file.flush())
        return Fail(file, error_text, Reason(file, disk_full));
    if (file.size() != bytes.size())
        return Fail(file, error_text, disk_full);

#ifdef Q_OS_UNIX
    // Filesystems that reserve space late (network shares, quotas) tell of it only here.
    if (file.handle() >= 0 && ::fsync(file.handle()) != 0) {
        const int error_number = errno;
        return Fail(file, error_text, qt_error_string(error_number));
    }
#endif

    if (!file.commit()) {
        if (error_text)
            *error_text = Reason(file, QStringLiteral("The new file could not take the place of the old one"));
        return false;
    }
    return true;
}

QString Failed_Save_Explanation(const QString& reason, bool earlier_file)
{
    return reason + (earlier_file ? QStringLiteral(". An earlier file of that name was left as it was.")
                                  : QStringLiteral("."));
}

}  // namespace Platform
