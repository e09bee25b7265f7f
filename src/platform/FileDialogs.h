// Document types and the open and save dialogs filtered by them, with a test seam that answers the
// dialogs with a path or a cancel.
#pragma once

#include <QList>
#include <QString>

namespace Platform {

struct Document_Type {
    QString display_name;
    QString extension;     // without the dot, e.g. "hcf"
    QString type_code;     // four-character type code, kept for completeness
    QString creator_code;
};

// Returns the chosen file's absolute path, or an empty string when the user cancelled.
QString Open_File_Dialog(const QList<Document_Type>& types, const QString& title = QString());
QString Save_File_Dialog(const Document_Type& type, const QString& proposed_name,
                         const QString& title = QString());

// The path with ".extension" appended unless it already ends so (in any letter case).
QString With_Extension(const QString& path, const QString& extension);
// The name of a file as shown to the user (its last path component).
QString Display_Name(const QString& path);

// While the seam is on, a save answer gets the type's extension appended just as the real dialog
// would, and an empty queue answers with a cancel.
namespace Seam {
struct Asked_File_Dialog {
    bool save = false;
    QList<Document_Type> types;
    QString proposed_name;
    QString title;
};
void Enable_Files(bool on = true);
void Queue_Path(const QString& path);  // answers the next dialog with this path
void Queue_Cancel();                   // answers the next dialog with a cancel
QList<Asked_File_Dialog> Asked_Files();
void Clear_Files();
}  // namespace Seam

}  // namespace Platform
