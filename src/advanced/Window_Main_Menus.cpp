// The window's menu commands: the confirmed resets, the pedal bank files, printing and the preset swap.
#include "advanced/Window_Main.h"

#include "advanced/Loops_Page.h"
#include "advanced/Midi_Mapping_Page.h"
#include "advanced/Tap_Relay_Page.h"

#include "advanced/Window_Main_Helpers.h"
#include "app/App.h"
#include "app/Hardware_Rules.h"
#include "dialogs/Dialog_Openers.h"
#include "model/ConfigFile.h"
#include "pedals/Wah_Bank.h"
#include "platform/Dialogs.h"
#include "platform/Keyboard.h"

#include <optional>

using namespace Window_Main_Detail;

namespace {
const QString Reset = QStringLiteral("Reset");
const QString Clear = QStringLiteral("Clear");
const QString Relays_Disabled = QStringLiteral("- All relays will we disabled");
const QString Item_Save_Wah = QStringLiteral("FileSaveWah");

// Everything of the configuration that a save or an update would carry: the file's bytes and the
// unit's bytes that no file holds (special functions of slots 0-3, switch entries 64-127).
QByteArray Configuration_Bytes(const KelmiranApp& app)
{
    QByteArray bytes = ConfigFile::Write(ConfigFile::Capture(app));
    for (const Ref<Preset>& p : app.Presets_Array)
        if (p)
            for (int k = 0; k < 4; ++k)
                bytes += char(p->PC_Special_Function_Array[k]);
    for (std::size_t i = 64; i < app.SW_Settings_Array.size(); ++i)
        bytes += char(app.SW_Settings_Array[i]);
    return bytes;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Confirmed resets

Window_Main_Class::Reset_Choice Window_Main_Class::Ask_Reset(const QString& message, const QString& explanation,
                                                             const QString& confirm, bool offer_save)
{
    KelmiranApp& app = App();
    Platform::Message_Dialog_Spec question;
    question.icon = Platform::Icon::Caution;
    if (offer_save)
        question.alternate_button = QStringLiteral("Save before Reset");
    question.cancel_button = confirm;
    question.default_button = QStringLiteral("Cancel");
    // The confirm button stands in the cancel role: Escape and the close box must still mean "Cancel".
    question.escape_means_default = true;
    question.message = message;
    question.explanation = explanation;
    // While the question is up, a refresh leaves this window alone.
    const Platform::Answer answer = With_Flag(app.Flag_PopUp_Message, [&] { return Platform::Message_Dialog(question); });
    switch (answer) {
    case Platform::Answer::Cancel: return Reset_Choice::Reset;
    case Platform::Answer::Alternate: return offer_save ? Reset_Choice::Save_First : Reset_Choice::Cancel;
    case Platform::Answer::Default: break;
    }
    return Reset_Choice::Cancel;
}

bool Window_Main_Class::Confirmed_Reset(const QString& message, const QString& explanation, const QString& confirm,
                                        const std::function<void()>& reset, bool distribute)
{
    if (Ask_Reset(message, explanation, confirm, false) != Reset_Choice::Reset)
        return false;
    KelmiranApp& app = App();
    const bool save = app.Item_Flag(0, Item_Save);
    const bool update = app.Item_Flag(0, Item_Update);
    const QByteArray before = Configuration_Bytes(app);
    reset();
    Hardware_Rules::Apply(app);
    if (distribute)
        app.Distribute_Settings();
    // The refresh shows the configuration as a file's, but a reset that changed it is an edit: it
    // differs from every file now, so Quit, Open and Read must ask. One that changed nothing leaves
    // the marks as the user's edits before it left them.
    if (Configuration_Bytes(app) != before) {
        app.Set_Item_Flag(0, Item_Save, true);
        if (distribute)
            app.Set_Item_Flag(0, Item_Update, true);
    } else {
        app.Set_Item_Flag(0, Item_Save, save);
        app.Set_Item_Flag(0, Item_Update, update);
    }
    return false;
}

bool Window_Main_Class::_ResetAll_Action()
{
    KelmiranApp& app = App();
    const bool unsaved = app.Item_Flag(0, Item_Save);
    const Reset_Choice choice = Ask_Reset(
        QStringLiteral("This operation will reset all PNR | JWF | Zubrak - related settings."),
        QStringLiteral("- All settings will be lost"), Reset, unsaved);
    if (choice == Reset_Choice::Cancel)
        return false;
    // The reset waits for the file: a cancelled or failed save leaves the configuration as it was.
    if (choice == Reset_Choice::Save_First && !Store_Values_and_Write_to_File())
        return false;
    app.Reset_All();
    Hardware_Rules::Apply(app);
    app.Distribute_Settings();
    return false;
}

bool Window_Main_Class::_ResetBasicSettings_Action()
{
    return Confirmed_Reset(QStringLiteral("This operation will reset all settings in the Basic Settings tab"), QString(),
                           Reset, [] { App().Reset_Basic_Settings(); }, true);
}

bool Window_Main_Class::_ResetControlChangeTable_Action()
{
    return Confirmed_Reset(
        QStringLiteral("This operation will clear the following settings within the Program Mapping tab:"),
        QStringLiteral("- All Control Change values"), Reset, [] { App().Reset_CC_Table(); }, true);
}

bool Window_Main_Class::_ResetSwitchAssignment_Action()
{
    return Confirmed_Reset(QStringLiteral("This operation will reset all the settings within the Switch Assignment tab"),
                           QString(), Reset, [] { App().Reset_Switch_Assignment(); }, true);
}

bool Window_Main_Class::_ResetPresetNames_Action()
{
    return Confirmed_Reset(
        QStringLiteral("This operation will clear the following settings within the Program Mapping and Relays tab:"),
        QStringLiteral("- Preset Names \n- Controlled Unit description"), Clear,
        [this] {
            KelmiranApp& app = App();
            app.Reset_Preset_Names();
            Rewrite_Preset_Names();
            // The unit, loop and tap relay names were emptied too: show that at once.
            Menu_Marks_Kept marks;
            for (int i = 0; i < 8; ++i) {
                m_midi_mapping->Set_PC_Text_Unit(i, app.Slot_Names_Array.value(i));
                m_loops->Set_R_Text_Unit(i, app.R_Names_Array.value(i));
            }
            m_tap_relay->Set_R_Local_Text_Unit(app.R_Local_Names_Array.value(0));
        },
        false);
}

bool Window_Main_Class::_ResetProgramChangeTable_Action()
{
    return Confirmed_Reset(
        QStringLiteral("This operation will reset the following settings within the Program Mapping tab:"),
        QStringLiteral("- All Program Change values"), Reset, [] { App().Reset_PC_Table(); }, true);
}

bool Window_Main_Class::_ResetRelaisTable_Action()
{
    return Confirmed_Reset(
        QStringLiteral("This operation will clear the following settings within the Relays tab:"),
        Relays_Disabled + QStringLiteral("\n- The Foot Controller Switch and Send Pulse settings will be reset"), Clear,
        [] { App().Reset_Relais(); }, true);
}

bool Window_Main_Class::_ResetFootControllerDefaults_Action()
{
    return Confirmed_Reset(QStringLiteral("This operation will restore the default Foot Controller settings"),
                           QStringLiteral("- This applies to all Foot Controller models"), Reset,
                           [] { App().Reset_FC_Defaults(); }, true);
}

bool Window_Main_Class::_ResetBPMTable_Action()
{
    return Confirmed_Reset(
        QStringLiteral("This operation will clear the following settings within the Program Mapping tab:"),
        QStringLiteral("- All BPM (Tap Tempo) values"), Reset, [] { App().Reset_BPM_Table(); }, true);
}

bool Window_Main_Class::_ResetLocalRelaySettings_Action()
{
    return Confirmed_Reset(
        QStringLiteral("This operation will clear the following settings within the Tap Relays tab:"),
        Relays_Disabled
            + QStringLiteral("\n- The Foot Controller switch and Send Pulse settings will be reset"
                             "\n- The Tap relay will be set as momentary switch"),
        Clear, [] { App().Reset_Local_Relais(); }, true);
}

bool Window_Main_Class::Wah_Reset(const QString& message, const std::function<void()>& tarnwick,
                                  const std::function<void()>& sorvendix)
{
    if (Ask_Reset(message, QString(), Reset, false) != Reset_Choice::Reset)
        return false;
    // Only the bank of the model the pedal page shows; the pedal operations refresh their page.
    const int model = Wah_Model_Row();
    if (model != 0 && model != 1)
        return false;
    KelmiranApp& app = App();
    const auto bank_model = model == 0 ? Wah_Bank::Model::Tarnwick : Wah_Bank::Model::Sorvendix;
    const QByteArray before = Wah_Bank::Write(app.Capture_Wah_Bank(bank_model));
    if (model == 0)
        tarnwick();
    else
        sorvendix();
    // A bank that now differs from its file is a changed bank, as after storing a preset.
    if (Wah_Bank::Write(app.Capture_Wah_Bank(bank_model)) != before)
        app.Set_Wah_Bank_Changed(bank_model, true);
    return false;
}

bool Window_Main_Class::_ResetWahFactoryPresets_Action()
{
    return Wah_Reset(QStringLiteral("This operation will restore the factory settings for all Wah Wah presets"),
                     [] { App().Reset_Wah_Factory_Presets(); }, [] { App().Reset_Sorvendix_Factory_Presets(); });
}

bool Window_Main_Class::_ResetWahAllVolume_Action()
{
    return Wah_Reset(QStringLiteral("This operation will set all DidIro | VCA presets to a standard Volume pedal"),
                     [] { App().Reset_Wah_All_Volume(); }, [] { App().Reset_Sorvendix_All_Volume(); });
}

bool Window_Main_Class::_ResetWahAllWah_Action()
{
    return Wah_Reset(QStringLiteral("This operation will set all DidIro presets to a standard DidIro"),
                     [] { App().Reset_Wah_All_Wah(); }, [] { App().Reset_Sorvendix_All_Wah(); });
}

// ---------------------------------------------------------------------------------------------
// Pedal bank files, printing

bool Window_Main_Class::_FileOpenWah_Action()
{
    App().File_Open_Wah();
    return false;
}

bool Window_Main_Class::Save_Wah(bool save_as)
{
    App().Flag_SaveWahAs = save_as;
    // The bank counts as saved only when it was written.
    if (App().File_Save_Wah())
        App().Set_Item_Flag(0, Item_Save_Wah, false);
    return false;
}

bool Window_Main_Class::_FileSaveWah_Action() { return Save_Wah(false); }
bool Window_Main_Class::_FileSaveWahAs_Action() { return Save_Wah(true); }

bool Window_Main_Class::_FilePrint_Action()
{
    Print_Patch_List();
    return false;
}

// ---------------------------------------------------------------------------------------------
// Preset swap

bool Window_Main_Class::_EditTogglePreset_Action()
{
    Toggle_Preset();
    return false;
}

void Window_Main_Class::Toggle_Preset()
{
    KelmiranApp& app = App();
    const int offset = Numbering_Offset();
    const int a = Last_Selected_Preset_No;
    const QString input = Dialogs::Ask_Preset_Toggle(a + offset, offset == 1, this);
    if (input == QLatin1String("Cancel"))
        return;
    int n = 0;
    if (!input.isEmpty()) {
        bool ok = false;
        n = input.toInt(&ok);
        if (!ok)
            return;
    }
    const int d = n - offset;
    if (d == a) {
        Platform::Beep();
        return;
    }
    if (d < 0 || d > 127 || a > 127 || app.Presets_Array.size() < 128)
        return;

    // What is being typed belongs to the record before it moves.
    Platform::Clear_Focus(this);
    app.Presets_Array.swapItemsAt(a, d);

    std::optional<Flag_Guard> filling(std::in_place, Flag_Preset_Loading);
    const quint8 page = quint8(d / 10);
    const std::function<void(quint8)> page_changed[3] = {
        [this](quint8 p) { m_loops->R_Page_Changed(p); },
        [this](quint8 p) { m_tap_relay->R_Local_Page_Changed(p); },
        [this](quint8 p) { m_midi_mapping->PC_Page_Changed(p); },
    };
    const std::function<void()> rewrites[3] = {
        [this] { m_loops->R_Rewrite_Values(); },
        [this] { m_tap_relay->R_Local_Rewrite_Values(); },
        [this] { m_midi_mapping->PC_Rewrite_Values(); },
    };
    Window_Page* paged[3] = {m_loops.get(), m_tap_relay.get(), m_midi_mapping.get()};
    const int tab = Last_Selected_Tab;
    if (tab <= 2) {
        paged[tab]->Choose_Preset_Page(page);
        Last_Show_Page = page;
        page_changed[tab](page);
    }
    for (int other : {2, 1, 0})
        if (other != tab)
            rewrites[other]();
    Rewrite_Prog_No_Main();
    Rewrite_Preset_Names();
    filling.reset();

    // The two records changed places: the file and the unit are no longer up to date.
    app.Set_Item_Flag(0, Item_Save, true);
    app.Set_Item_Flag(0, Item_Update, true);

    if (tab <= 2) {
        Last_Selected_Preset_No = quint8(d);
        Platform::Text_Field* fields[3] = {m_loops->R_Text_Preset_Name(d % 10),
                                           m_tap_relay->R_Local_Text_Preset_Name(d % 10),
                                           m_midi_mapping->PC_Text_Preset_Name(d % 10)};
        if (fields[tab])
            Platform::Set_Focus(fields[tab]);
    }
}
