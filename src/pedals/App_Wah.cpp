// Pedal preset banks: packing through the pack buffers, the bank files, the factory sets and
// templates, and the refresh of the pedal pages after each of them.
#include "app/App.h"
#include "app/FileTypes.h"
#include "app/Flag_Guard.h"
#include "common_windows/Status_Windows.h"
#include "pedals/Wah_Bank.h"
#include "pedals/Wah_Factory.h"
#include "pedals/Wah_Hooks.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/SafeSave.h"

#include <QFile>

namespace Pedals {
Wah_Hook_Set& Wah_Hooks()
{
    static Wah_Hook_Set hooks;
    return hooks;
}
}  // namespace Pedals

namespace {

using Pedal_Model = Wah_Bank::Model;

// Calls a hook unless it is empty (its page is not built).
template <class F, class... Args> void Call(const std::function<F>& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

void Set_Do_not_send(bool on) { Call(Pedals::Wah_Hooks().Window.Set_Do_not_send_Data_to_Wah, on); }

// Without the pedal page the model selector shows its start choice, the Sorvendix.
Pedal_Model Selected_Model()
{
    const auto& hook = Pedals::Wah_Hooks().Window.Selected_Model;
    return hook && hook() == 0 ? Pedal_Model::Tarnwick : Pedal_Model::Sorvendix;
}

int Index(Pedal_Model model) { return int(model); }

Pedal_Model Other(Pedal_Model model)
{
    return model == Pedal_Model::Tarnwick ? Pedal_Model::Sorvendix : Pedal_Model::Tarnwick;
}

const QString Item_Save_Wah = QStringLiteral("FileSaveWah");

const Platform::Document_Type& Bank_Type(Pedal_Model model)
{
    return model == Pedal_Model::Tarnwick ? FileTypes::DidIroPreset() : FileTypes::EffectsPreset();
}

QString Default_File_Name(Pedal_Model model)
{
    return model == Pedal_Model::Tarnwick ? QStringLiteral("My_Wah_Presets.hwf") : QStringLiteral("My_Effects_Presets.hef");
}

void Set_Title(Pedal_Model model, const QString& text)
{
    Pedals::Wah_Hook_Set& hooks = Pedals::Wah_Hooks();
    Call(model == Pedal_Model::Tarnwick ? hooks.Tarnwick.Set_Title : hooks.Sorvendix.Set_Title, text);
}

QString Bank_Title(const QString& bank_name) { return QStringLiteral("Preset: (") + bank_name + QLatin1Char(')'); }

const QString Plain_Title = QStringLiteral("Preset:");

void Show_Error(const QString& message, const QString& explanation)
{
    Platform::Message_Dialog_Spec request;
    request.icon = Platform::Icon::Stop;
    request.message = message;
    request.explanation = explanation;
    App().Flag_PopUp_Message = true;
    Platform::Message_Dialog(request);
    App().Flag_PopUp_Message = false;
}

// The Tarnwick list's names go to the row tagged with each preset, so a list sorted by name never
// shows one preset's name on another's row.
void Write_Tarnwick_List_Names(const KelmiranApp& app)
{
    const auto& set_name = Pedals::Wah_Hooks().Tarnwick.Set_List_Name;
    if (!set_name)
        return;
    for (int p = 0; p < app.Wah_Presets_Array.size(); ++p)
        set_name(p, app.Wah_Presets_Array[p]->Name);
}

// Reads a chosen bank file into a scratch bank; false with the message shown when it is no bank.
bool Read_Bank_File(const QString& path, Pedal_Model model, Wah_Bank::Bank& bank)
{
    const QString shown = Platform::Display_Name(path);
    const QString unchanged = QStringLiteral("The presets were not changed.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Show_Error(QStringLiteral("The file \"%1\" could not be opened.").arg(shown),
                   file.errorString() + QStringLiteral(". ") + unchanged);
        return false;
    }
    // Bytes after the longest possible bank are never looked at.
    const QByteArray bytes = file.read(Wah_Bank::Maximum_Read_Size(model));
    if (file.error() != QFileDevice::NoError) {
        Show_Error(QStringLiteral("The file \"%1\" could not be read.").arg(shown),
                   file.errorString() + QStringLiteral(". ") + unchanged);
        return false;
    }
    if (!Wah_Bank::Read(bytes, model, bank)) {
        Platform::MsgBox(QStringLiteral("Invalid File"));
        return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Packed forms (through the shared pack buffers; a preset number past the bank is ignored)

void KelmiranApp::Wah_Preset_Compres_to_8Byte(byte preset)
{
    if (preset < Wah_Presets_Array.size())
        Temp_Wah_Preset = Wah_Bank::Pack(*Wah_Presets_Array[preset]);
}

void KelmiranApp::Wah_Preset_Expand_from_8Byte(byte preset)
{
    if (preset < Wah_Presets_Array.size())
        Wah_Bank::Unpack(Temp_Wah_Preset, *Wah_Presets_Array[preset]);
}

void KelmiranApp::Sorvendix_Preset_Compres_to_8Byte(byte preset)
{
    if (preset < Sorvendix_Presets_Array.size())
        Temp_Sorvendix_Preset = Wah_Bank::Pack(*Sorvendix_Presets_Array[preset]);
}

void KelmiranApp::Sorvendix_Preset_Expand_from_8Byte(byte preset)
{
    if (preset < Sorvendix_Presets_Array.size())
        Wah_Bank::Unpack(Temp_Sorvendix_Preset, *Sorvendix_Presets_Array[preset]);
}

// ---------------------------------------------------------------------------------------------------
// Bank files

bool KelmiranApp::Wah_Bank_Changed(Pedal_Model model) const
{
    return model == Selected_Model() ? Item_Flag(0, Item_Save_Wah) : Wah_Other_Bank_Changed;
}

void KelmiranApp::Set_Wah_Bank_Changed(Pedal_Model model, bool on)
{
    if (model == Selected_Model())
        Set_Item_Flag(0, Item_Save_Wah, on);
    else
        Wah_Other_Bank_Changed = on;
}

void KelmiranApp::Swap_Wah_Bank_Marks()
{
    const bool left = Item_Flag(0, Item_Save_Wah);
    Set_Item_Flag(0, Item_Save_Wah, Wah_Other_Bank_Changed);
    Wah_Other_Bank_Changed = left;
}

// The question about a changed bank (Save, Don't Save, Cancel): true when the caller may go on, that
// is "Don't Save" or a save that wrote the bank.
bool KelmiranApp::Settle_Changed_Wah_Bank(const QString& message, Pedal_Model model)
{
    Platform::Message_Dialog_Spec request;
    request.icon = Platform::Icon::Caution;
    request.message = message;
    request.explanation = QStringLiteral("If you don't save, your changes will be lost");
    request.default_button = QStringLiteral("Save");
    // Escape and closing the dialog must keep the changes: they answer "Cancel", never "Don't Save".
    request.cancel_button = QStringLiteral("Cancel");
    request.alternate_button = QStringLiteral("Don't Save");
    const Platform::Answer answer = With_Flag(Flag_PopUp_Message, [&] { return Platform::Message_Dialog(request); });
    if (answer == Platform::Answer::Cancel)
        return false;
    // Unsaved changes are never dropped: a save that did not happen ends the caller's work.
    return answer != Platform::Answer::Default || File_Save_Wah(model);
}

bool KelmiranApp::Wah_Bank_Settled_Before_Closing()
{
    // The bank the pedal page shows first, then the other one.
    const Pedal_Model shown = Selected_Model();
    for (const Pedal_Model model : {shown, Other(shown)}) {
        if (!Wah_Bank_Changed(model))
            continue;
        const QString bank = (model == Pedal_Model::Tarnwick ? QStringLiteral("Tarnwick") : QStringLiteral("Sorvendix"))
                             + QStringLiteral(" Presets");
        const QString& name = File_Name_Wah[Index(model)];
        // Named as the File menu names it, so it is not taken for the configuration's question.
        const QString what = name.isEmpty() ? QStringLiteral("the ") + bank
                                            : QStringLiteral("the ") + bank + QStringLiteral(" \"") + name + QLatin1Char('"');
        // A bank left unsaved at "Don't Save" keeps its mark while the program goes on.
        if (!Settle_Changed_Wah_Bank(QStringLiteral("Do you want to save changes to ") + what
                                         + QStringLiteral(" before closing?"),
                                     model))
            return false;
    }
    // Answered: the second window's close asks no more.
    for (const Pedal_Model model : {shown, Other(shown)})
        Set_Wah_Bank_Changed(model, false);
    return true;
}

void KelmiranApp::File_Open_Wah()
{
    const Pedal_Model model = Selected_Model();
    const int m = Index(model);
    if (Wah_Bank_Changed(model)
        && !Settle_Changed_Wah_Bank(
            QStringLiteral("This operation will overwrite the current DidIro presets in the Razavu Vizuzad window.")
                + QLatin1Char('\n') + QStringLiteral("Do you want to save changes to \"") + File_Name_Wah[m]
                + QStringLiteral("\" first?"),
            model))
        return;

    Flag_PopUp_Message = true;
    const QString path = Platform::Open_File_Dialog({Bank_Type(model)});
    Flag_PopUp_Message = false;
    if (path.isEmpty())
        return;

    // The whole file is read and checked before anything of the bank changes.
    Wah_Bank::Bank bank;
    if (!Read_Bank_File(path, model, bank))
        return;

    File_Wah[m] = path;
    File_Name_Wah[m] = Wah_Bank::Name_From_Display(Platform::Display_Name(path), model);
    Set_Title(model, Bank_Title(File_Name_Wah[m]));

    Apply_Wah_Bank(bank);

    if (m_i_last_selected_window == 0) {
        Pedals::Wah_Hook_Set& hooks = Pedals::Wah_Hooks();
        Set_Do_not_send(true);
        if (model == Pedal_Model::Tarnwick) {
            Call(hooks.Tarnwick.Distribute_Basic_Settings);
            Write_Tarnwick_List_Names(*this);
            Call(hooks.Tarnwick.Select_Preset, 0);
            // The list's change handling clears the flag; showing the opened preset sends nothing either.
            Set_Do_not_send(true);
            Call(hooks.Tarnwick.Rewrite_Preset, 0);
        } else {
            Call(hooks.Sorvendix.Distribute_Basic_Settings);
            Call(hooks.Sorvendix.Rebuild_Presets_Listbox, 0);
            Set_Do_not_send(true);
            Call(hooks.Sorvendix.Rewrite_Preset, 0);
        }
        Set_Do_not_send(false);
    }

    Flag_SaveWahAs = false;
    Set_Wah_Bank_Changed(model, false);
}

bool KelmiranApp::File_Save_Wah() { return File_Save_Wah(Selected_Model()); }

bool KelmiranApp::File_Save_Wah(Pedal_Model model)
{
    const int m = Index(model);
    QString path = File_Wah[m];
    if (Flag_SaveWahAs || path.isEmpty()) {
        Flag_PopUp_Message = true;
        path = Platform::Save_File_Dialog(Bank_Type(model), Default_File_Name(model));
        Flag_PopUp_Message = false;
        if (path.isEmpty())
            return false;
    }

    // The file holds what the model's page shows, also edits the page has not stored yet: a page left
    // for the other model keeps them, and shows them again when its model is chosen.
    Pedals::Wah_Hook_Set& hooks = Pedals::Wah_Hooks();
    const qint64 shown = hooks.Window.Last_Selected_Preset ? hooks.Window.Last_Selected_Preset(m) : -1;
    if (shown >= 0 && shown < Wah_Bank::Preset_Count)
        Call(model == Pedal_Model::Tarnwick ? hooks.Tarnwick.Store_Preset : hooks.Sorvendix.Store_Preset, int(shown));

    QString reason;
    bool earlier_file = false;
    if (!Platform::Save_File_Safely(path, Wah_Bank::Write(Capture_Wah_Bank(model)), &reason, &earlier_file)) {
        Show_Error(QStringLiteral("The presets could not be saved as \"%1\".").arg(Platform::Display_Name(path)),
                   Platform::Failed_Save_Explanation(reason, earlier_file));
        return false;
    }

    Flag_SaveWahAs = false;
    File_Wah[m] = path;
    File_Name_Wah[m] = Wah_Bank::Name_From_Display(Platform::Display_Name(path), model);
    Set_Title(model, Bank_Title(File_Name_Wah[m]));
    Set_Wah_Bank_Changed(model, false);
    return true;
}

void KelmiranApp::Apply_Wah_Bank(const Wah_Bank::Bank& bank)
{
    for (int p = 0; p < Wah_Bank::Preset_Count; ++p) {
        if (bank.model == Pedal_Model::Tarnwick) {
            std::copy_n(bank.packed[p].begin(), Temp_Wah_Preset.size(), Temp_Wah_Preset.begin());
            Wah_Preset_Expand_from_8Byte(byte(p));
            Wah_Presets_Array[p]->Name = Wah_Bank::Decode_Name(bank.names[p]);
        } else {
            Temp_Sorvendix_Preset = bank.packed[p];
            Sorvendix_Preset_Expand_from_8Byte(byte(p));
            Sorvendix_Presets_Array[p]->Name = Wah_Bank::Decode_Name(bank.names[p]);
        }
    }
    ByteTable<16>& settings =
        bank.model == Pedal_Model::Tarnwick ? Wah_Basic_Settings_Array : Sorvendix_Basic_Settings_Array;
    std::copy(bank.settings.begin(), bank.settings.end(), settings.begin());
}

Wah_Bank::Bank KelmiranApp::Capture_Wah_Bank(Wah_Bank::Model model)
{
    Wah_Bank::Bank bank;
    bank.model = model;
    for (int p = 0; p < Wah_Bank::Preset_Count; ++p) {
        if (model == Pedal_Model::Tarnwick) {
            Wah_Preset_Compres_to_8Byte(byte(p));
            std::copy(Temp_Wah_Preset.begin(), Temp_Wah_Preset.end(), bank.packed[p].begin());
            bank.names[p] = Wah_Bank::Encode_Name(Wah_Presets_Array[p]->Name);
        } else {
            Sorvendix_Preset_Compres_to_8Byte(byte(p));
            bank.packed[p] = Temp_Sorvendix_Preset;
            bank.names[p] = Wah_Bank::Encode_Name(Sorvendix_Presets_Array[p]->Name);
        }
    }
    const ByteTable<16>& settings =
        model == Pedal_Model::Tarnwick ? Wah_Basic_Settings_Array : Sorvendix_Basic_Settings_Array;
    std::copy_n(settings.begin(), Wah_Bank::Settings_Size, bank.settings.begin());
    return bank;
}

// ---------------------------------------------------------------------------------------------------
// Factory sets and templates. The menu command that runs one marks the bank changed when it is.

void KelmiranApp::Reset_Wah_Factory_Presets()
{
    const Pedals::Tarnwick_Page_Hooks& page = Pedals::Wah_Hooks().Tarnwick;
    Set_Do_not_send(true);
    Wah_Factory::Fill_Tarnwick_Factory(Wah_Presets_Array);
    Write_Tarnwick_List_Names(*this);
    Call(page.Select_Preset, 0);
    Call(page.Rewrite_Preset, 0);
    Set_Do_not_send(false);
    Call(page.Set_Title, Plain_Title);
}

// Shows the new preset 0 with the flag as the caller left it: a user's template reset sends it live.
void KelmiranApp::Reset_Wah_All_Volume()
{
    const Pedals::Tarnwick_Page_Hooks& page = Pedals::Wah_Hooks().Tarnwick;
    Wah_Factory::Fill_Tarnwick_Template(Wah_Presets_Array, Wah_Factory::Template::Volume);
    Write_Tarnwick_List_Names(*this);
    Call(page.Select_Preset, 0);
    Call(page.Rewrite_Preset, 0);
}

void KelmiranApp::Reset_Wah_All_Wah()
{
    const Pedals::Wah_Hook_Set& hooks = Pedals::Wah_Hooks();
    Window_ProgressWheel::Shared();
    Set_Do_not_send(true);
    Wah_Factory::Fill_Tarnwick_Template(Wah_Presets_Array, Wah_Factory::Template::Wah);
    Write_Tarnwick_List_Names(*this);
    Window_ProgressWheel::Close_Shared();
    Set_Do_not_send(false);
    Call(hooks.Tarnwick.Select_Preset, 0);
    Call(hooks.Tarnwick.Rewrite_Preset, 0);
    Call(hooks.Tarnwick.Set_Title, Plain_Title);
    Call(hooks.Sorvendix.Set_Title, Plain_Title);
}

namespace {
// The Sorvendix page after a factory set or template: nothing is sent while the list is rebuilt
// and preset 0 is shown (the list's change handling clears the flag, so it is raised again).
void Refresh_Sorvendix_Page()
{
    const Pedals::Sorvendix_Page_Hooks& page = Pedals::Wah_Hooks().Sorvendix;
    Set_Do_not_send(true);
    Call(page.Set_Title, Plain_Title);
    Call(page.Rebuild_Presets_Listbox, 0);
    Set_Do_not_send(true);
    Call(page.Rewrite_Preset, 0);
    Set_Do_not_send(false);
}
}  // namespace

void KelmiranApp::Reset_Sorvendix_Factory_Presets()
{
    Wah_Factory::Fill_Sorvendix_Factory(Sorvendix_Presets_Array);
    Refresh_Sorvendix_Page();
}

void KelmiranApp::Reset_Sorvendix_All_Volume()
{
    Wah_Factory::Fill_Sorvendix_Template(Sorvendix_Presets_Array, Wah_Factory::Template::Volume);
    Refresh_Sorvendix_Page();
}

void KelmiranApp::Reset_Sorvendix_All_Wah()
{
    Wah_Factory::Fill_Sorvendix_Template(Sorvendix_Presets_Array, Wah_Factory::Template::Wah);
    Refresh_Sorvendix_Page();
}
