// Configuration files: open and save.
#include "app/App.h"
#include "app/FileTypes.h"
#include "app/Flag_Guard.h"
#include "app/Hardware_Rules.h"
#include "model/ConfigFile.h"
#include "model/SyncHooks.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/FileDialogs.h"
#include "platform/SafeSave.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

namespace {

// Flag_PopUp_Message stays up while the box is open, and Distribute_Settings refreshes neither
// window as long as it is set.
void Show_Error(const QString& message, const QString& explanation)
{
    Platform::Message_Dialog_Spec request;
    request.icon = Platform::Icon::Stop;
    request.message = message;
    request.explanation = explanation;
    With_Flag(App().Flag_PopUp_Message, [&] { return Platform::Message_Dialog(request); });
}

void Set_Window_Title(qint64 window, const QString& title)
{
    Sync::Window_Hooks& hooks = Sync::Hooks();
    const std::function<void(const QString&)>* set =
        window == 0 ? &hooks.Advanced.Set_Title : window == 1 ? &hooks.Easy_Setup.Set_Title : nullptr;
    if (set && *set)
        (*set)(title);
}

// A field being edited stores its value when it loses the focus.
void Take_Keyboard_Focus()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
}

// Reads a chosen file whole; false with the message already shown when it cannot be a configuration.
bool Read_Configuration(const QString& path, ConfigFile::Content& content)
{
    const QString shown = Platform::Display_Name(path);
    const QString unchanged = QStringLiteral("The configuration was not changed.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Show_Error(QStringLiteral("The file \"%1\" could not be opened.").arg(shown),
                   file.errorString() + QStringLiteral(". ") + unchanged);
        return false;
    }
    // Told apart here because the parser would report zero bytes as a file that ends inside the
    // program numbers.
    if (file.size() == 0) {
        Show_Error(QStringLiteral("The file \"%1\" is empty.").arg(shown), unchanged);
        return false;
    }
    if (file.size() > ConfigFile::Max_File_Size) {
        Show_Error(QStringLiteral("The file \"%1\" is too large to be a Zubrak configuration.").arg(shown),
                   unchanged);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll gives back whatever it got and reports no failure itself, so the error state is what
    // tells a partial read from a whole file.
    if (file.error() != QFileDevice::NoError) {
        Show_Error(QStringLiteral("The file \"%1\" could not be read.").arg(shown),
                   file.errorString() + QStringLiteral(". ") + unchanged);
        return false;
    }
    QString problem;
    if (!ConfigFile::Read(bytes, content, App().Manufacturers_Array, &problem)) {
        Show_Error(QStringLiteral("The file \"%1\" is not a Zubrak configuration or it is damaged.").arg(shown),
                   problem + QLatin1Char(' ') + unchanged);
        return false;
    }
    return true;
}

}  // namespace

// The order protects the user's work: unsaved changes are settled first, the file is then read
// into a separate Content, and the sounds, tables and lists of the model are replaced only once
// the whole file has been accepted.
void KelmiranApp::File_Open()
{
    // Comes before the FileSave mark is tested, so a value still being typed is stored before a
    // save from here writes the model.
    Take_Keyboard_Focus();

    const qint64 window = m_i_last_selected_window;
    if (window != 0 && window != 1) {
        Platform::Beep();
        return;
    }

    if (Item_Flag(window, QStringLiteral("FileSave"))) {
        Platform::Message_Dialog_Spec request;
        request.icon = Platform::Icon::Caution;
        request.message = QStringLiteral("This operation will overwrite the Zubrak-related settings in the Razavu Vizuzad.")
            + QLatin1Char('\n') + QStringLiteral("Do you want to save changes to \"") + File_Name
            + QStringLiteral("\" first?");
        request.explanation = QStringLiteral("If you don't save, your changes will be lost");
        request.default_button = QStringLiteral("Save");
        // Escape and closing the dialog must keep the changes: they answer "Cancel", never "Don't Save".
        request.cancel_button = QStringLiteral("Cancel");
        request.alternate_button = QStringLiteral("Don't Save");
        const Platform::Answer answer =
            With_Flag(Flag_PopUp_Message, [&] { return Platform::Message_Dialog(request); });
        if (answer == Platform::Answer::Cancel) {
            Platform::Set_Wait_Cursor(false);
            return;
        }
        if (answer == Platform::Answer::Default) {
            // Unsaved changes are never dropped: a save that did not happen ends the open.
            if (!File_Save()) {
                Platform::Set_Wait_Cursor(false);
                return;
            }
            // File_Save does not clear this mark. Without this line, cancelling the file dialog
            // below would leave the window marked with changes that are already on disk.
            Set_Item_Flag(window, QStringLiteral("FileSave"), false);
        }
    }

    Platform::Set_Wait_Cursor(true);
    const Flag_Guard opening(Flag_Opening_File);

    const QString previous_file = File;
    File = With_Flag(Flag_PopUp_Message, [] { return Platform::Open_File_Dialog({FileTypes::ZubrakConfiguration()}); });
    if (File.isEmpty()) {
        Platform::Set_Wait_Cursor(false);
        return;
    }

    // What the file does not carry keeps its captured value, such as the special functions of
    // slots 0 to 3. A read that fails halfway has then spoilt this copy, not the model's sounds
    // and tables.
    ConfigFile::Content content = ConfigFile::Capture(*this);
    Platform::Set_Wait_Cursor(false);  // the refusal message must not show a busy pointer
    if (!Read_Configuration(File, content)) {
        // File_Save writes to File without asking when Flag_SaveAs is down, so a refused file left
        // here could be overwritten by the next save.
        File = previous_file;
        return;
    }
    Platform::Set_Wait_Cursor(true);

    File_Name = ConfigFile::Name_From_Display(Platform::Display_Name(File));
    // Byte 62 is the major version of the layout. The conversion must run before Apply and once
    // only, as a second run would move the function codes again.
    if (content.Basic_Settings[62] < 2)
        ConfigFile::Convert_Older(content);
    ConfigFile::Apply(content, *this);
    // The connected unit's rules hold over the file's values; a value they change is an edit.
    const bool held = Hardware_Rules::Apply(*this);

    Distribute_Settings();

    Flag_SaveAs = false;
    Flag_Preset_from_HD_is_loaded = true;
    // Distribute_Settings sets both marks for the window it refreshes, so these two lines must
    // follow it. The unit is now behind the file, and the file needs saving only if the hardware
    // rules changed one of its values.
    Set_Item_Flag(m_i_last_selected_window, QStringLiteral("FileUpdateZubrak"), true);
    Set_Item_Flag(m_i_last_selected_window, QStringLiteral("FileSave"), held);
    Platform::Set_Wait_Cursor(false);
}

// Returns true only when the file was written. A cancelled name dialog or a failed write raises
// CancelQuit_Flag, which Zubrak_Read lowers before it saves and tests afterwards. Clearing the
// FileSave mark is left to the caller.
bool KelmiranApp::File_Save()
{
    const QString previous_file = File;
    const QString previous_name = File_Name;
    const bool previous_save_as = Flag_SaveAs;

    if (Flag_SaveAs || File.isEmpty()) {
        File = With_Flag(Flag_PopUp_Message, [] {
            return Platform::Save_File_Dialog(FileTypes::ZubrakConfiguration(), ConfigFile::Default_File_Name);
        });
    }
    if (File.isEmpty()) {
        CancelQuit_Flag = true;
        return false;
    }

    Platform::Set_Wait_Cursor(true);
    Flag_SaveAs = false;
    File_Name = ConfigFile::Name_From_Display(Platform::Display_Name(File));
    Constructor_Set_Version();

    const QByteArray bytes = ConfigFile::Write(ConfigFile::Capture(*this));
    QString reason;
    bool earlier_file = false;
    if (!Platform::Save_File_Safely(File, bytes, &reason, &earlier_file)) {
        const QString shown = Platform::Display_Name(File);
        File = previous_file;
        File_Name = previous_name;
        Flag_SaveAs = previous_save_as;
        CancelQuit_Flag = true;
        Platform::Set_Wait_Cursor(false);
        Show_Error(QStringLiteral("The configuration could not be saved as \"%1\".").arg(shown),
                   Platform::Failed_Save_Explanation(reason, earlier_file));
        return false;
    }

    // A file called just ".hcf" gives an empty name, and the window then keeps its title.
    if (!File_Name.isEmpty())
        Set_Window_Title(m_i_last_selected_window, File_Name);
    Flag_Preset_from_HD_is_loaded = true;
    Platform::Set_Wait_Cursor(false);
    return true;
}
