// Saving a file so that a failure never costs the user the file they had.
#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

// Writes bytes to a temporary file beside path and renames it over path only when every byte is on
// the disk. On any failure (no permission, disk full, I/O error) the file at path stays byte for byte
// as it was, no temporary file is left behind, and error_text (when given) gets the reason for the
// user's message, without a closing period. earlier_file (when given) tells whether a file stood at
// path before the save, which a failure therefore left as it was.
bool Save_File_Safely(const QString& path, const QByteArray& bytes, QString* error_text,
                      bool* earlier_file = nullptr);

// The explanation of a failed save for the user: the reason, and that the earlier file is still
// there only when there was one.
QString Failed_Save_Explanation(const QString& reason, bool earlier_file);

}  // namespace Platform
