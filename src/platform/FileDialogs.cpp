/*
 * Asks the user for a path to open or save, or takes the answer from a test queue while the seam
 * is on. Both entry points try the seam first, then give up with an empty string when there is no
 * QApplication, and only then build a QFileDialog, which one shared helper runs and deletes. An
 * empty string means no file was chosen; other results are absolute paths.
 */
#include "platform/FileDialogs.h"

#include "platform/Dialog_Parent.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace Platform {

namespace {
struct File_Seam_State {
    bool enabled = false;
    QList<QString> queue;  // a null string stands for a cancel
    QList<Seam::Asked_File_Dialog> asked;
};

File_Seam_State& Seam_State()
{
    static File_Seam_State state;
    return state;
}

// The extension is given without its dot: display name "Text" and extension "txt" give "Text
// (*.txt)".
QString Filter_For(const Document_Type& type)
{
    return QStringLiteral("%1 (*.%2)").arg(type.display_name, type.extension);
}

// Empty must stay empty, since callers read it as a cancel; a relative path is resolved against
// the current directory.
QString Absolute(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

bool Has_Gui() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// Answers a dialog from the seam; returns false when the seam is off.
bool Seam_Answer(bool save, const QList<Document_Type>& types, const QString& proposed, const QString& title,
                 QString* answer)
{
    File_Seam_State& seam = Seam_State();
    if (!seam.enabled)
        return false;
    // Recorded before the queue is looked at, so a dialog that finds it empty, and so counts as
    // cancelled, is on record too.
    seam.asked.append({save, types, proposed, title});
    *answer = seam.queue.isEmpty() ? QString() : seam.queue.takeFirst();
    return true;
}

// Runs a file dialog made for the window that dialogs belong to now; the first file chosen, or an
// empty string. On the heap: should its parent go all the same, the dialog goes with it (a cancel).
QString Run_File_Dialog(QFileDialog* made)
{
    QPointer<QFileDialog> dialog = made;
    dialog->setWindowModality(Qt::ApplicationModal);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return QString();
    // The selection is read before the dialog is deleted, as it lives in the dialog.
    const QStringList chosen = accepted ? dialog->selectedFiles() : QStringList();
    delete dialog;
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}
}  // namespace

QString With_Extension(const QString& path, const QString& extension)
{
    if (path.isEmpty() || extension.isEmpty())
        return path;
    // The dot is part of the comparison, and case is ignored: with "txt", "plan.TXT" is kept,
    // while "plantxt" becomes "plantxt.txt".
    const QString suffix = QLatin1Char('.') + extension;
    if (path.endsWith(suffix, Qt::CaseInsensitive))
        return path;
    return path + suffix;
}

QString Open_File_Dialog(const QList<Document_Type>& types, const QString& title)
{
    QString answer;
    if (Seam_Answer(false, types, QString(), title, &answer))
        return Absolute(answer);
    if (!Has_Gui())
        return QString();

    QStringList filters;
    QStringList all_patterns;
    for (const Document_Type& t : types) {
        filters << Filter_For(t);
        all_patterns << QStringLiteral("*.") + t.extension;
    }
    // With types "a" and "b" the list starts with "All Documents (*.a *.b)", the filter first in
    // force; a single type needs no such entry.
    if (types.size() > 1)
        filters.prepend(QStringLiteral("All Documents (%1)").arg(all_patterns.join(QLatin1Char(' '))));
    auto* dialog = new QFileDialog(Dialog_Parent(), title, QString(), filters.join(QStringLiteral(";;")));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return Absolute(Run_File_Dialog(dialog));
}

QString Save_File_Dialog(const Document_Type& type, const QString& proposed_name, const QString& title)
{
    QString answer;
    if (Seam_Answer(true, {type}, proposed_name, title, &answer))
        return Absolute(With_Extension(answer, type.extension));
    if (!Has_Gui())
        return QString();

    auto* dialog = new QFileDialog(Dialog_Parent(), title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(Filter_For(type));
    dialog->setDefaultSuffix(type.extension);
    dialog->selectFile(proposed_name);
    const QString chosen = Run_File_Dialog(dialog);
    // The default suffix is added only to a name that has none; "plan.v2" gets its ".txt" here.
    return chosen.isEmpty() ? QString() : Absolute(With_Extension(chosen, type.extension));
}

QString Display_Name(const QString& path)
{
    return QFileInfo(path).fileName();
}

namespace Seam {
void Enable_Files(bool on) { Seam_State().enabled = on; }
void Queue_Path(const QString& path) { Seam_State().queue.append(path); }
void Queue_Cancel() { Seam_State().queue.append(QString()); }
QList<Asked_File_Dialog> Asked_Files() { return Seam_State().asked; }

// Leaves the seam on or off as it was.
void Clear_Files()
{
    Seam_State().queue.clear();
    Seam_State().asked.clear();
}
}  // namespace Seam

}  // namespace Platform
