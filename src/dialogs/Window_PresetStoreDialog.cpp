/*
 * Asks for a preset number and name, checking both while they are typed and falling back to the
 * last accepted entry. The opener sets Sorvendix and input_text first, since Event_Activate puts
 * input_text into the number field and Sorvendix decides the range. The answer comes back in
 * input_text, with the name in Temp_Name.
 */
#include "dialogs/Window_PresetStoreDialog.h"

#include "common_windows/Window_StringInputDialog.h"
#include "dialogs/Dialog_Support.h"
#include "platform/Dialogs.h"

Window_PresetStoreDialog::Window_PresetStoreDialog(QWidget* parent) : Dialog_Window(parent)
{
    Layout();
    CreateControls();
    Centre_On_Active_Window();
}

void Window_PresetStoreDialog::Layout() { Layout_Window(QStringLiteral("Preset Number"), 180, 180); }

void Window_PresetStoreDialog::CreateControls()
{
    using W = Window_PresetStoreDialog;
    Build_Controls(Layout_File(), {
        PLATFORM_HANDLER(W, Str_Input_Preset_No_TextChange),
        PLATFORM_HANDLER(W, Str_Input_Preset_No_GotFocus),
        PLATFORM_HANDLER(W, Str_Input_BtnOk_Action),
        PLATFORM_HANDLER(W, Str_Input_BtnCancel_Action),
        PLATFORM_HANDLER(W, Str_Input_Preset_Name_TextChange),
        PLATFORM_HANDLER(W, Str_Input_Preset_Name_GotFocus),
    });
}

#define PS_ACCESSOR(Kind, Name) \
    Platform::Kind* Window_PresetStoreDialog::Name() const { return Get<Platform::Kind>(QStringLiteral(#Name)); }
PS_ACCESSOR(Label, Str_Input_Text1)
PS_ACCESSOR(Text_Field, Str_Input_Preset_No)
PS_ACCESSOR(Push_Button, Str_Input_BtnOk)
PS_ACCESSOR(Push_Button, Str_Input_BtnCancel)
PS_ACCESSOR(Text_Field, Str_Input_Preset_Name)
PS_ACCESSOR(Label, Str_Input_Text11)
#undef PS_ACCESSOR

void Window_PresetStoreDialog::Event_Activate()
{
    Str_Input_Preset_No()->Set_Text(input_text);
    Str_Input_Preset_No()->setFocus();
    Str_Input_Preset_No()->selectAll();
}

void Window_PresetStoreDialog::Str_Input_Preset_No_GotFocus()
{
    // Gives the range check a value to return to before the first edit.
    Last_Value = Dialog_Support::Leading_Integer(Str_Input_Preset_No()->Text());
}

void Window_PresetStoreDialog::Str_Input_Preset_No_TextChange()
{
    Platform::Text_Field* field = Str_Input_Preset_No();
    if (field->Text().isEmpty()) {
        // An empty field is let through so that the user can clear it and type a new number; OK
        // refuses it if it stays empty.
        Last_Value = 0;
        return;
    }
    const qint64 low = Sorvendix ? 1 : 0;
    const qint64 n = Dialog_Support::Leading_Integer(field->Text());
    // With Sorvendix set the range is 1 to 128: typing 12 stores 12, and a further 9 makes 129,
    // which beeps and puts 12 back.
    if (n < low || n > low + 127) {
        Platform::Beep();
        field->setFocus();
        field->Set_Text(QString::number(Last_Value));  // checked again; the same text ends it
        return;
    }
    Last_Value = n;
}

void Window_PresetStoreDialog::Str_Input_Preset_Name_TextChange()
{
    // The Sorvendix holds 7-bit names only: a name it cannot store is refused as its page's name
    // entry refuses it, so the preset list shows what the pedal holds.
    if (Sorvendix && Window_StringInputDialog::Refuse_Beyond_7bit(Str_Input_Preset_Name(), m_accepted_name))
        return;
    // A refused name returns before this point, so Temp_Name does not take it over. Without
    // Sorvendix every text is accepted.
    m_accepted_name = Str_Input_Preset_Name()->Text();
    Temp_Name = m_accepted_name;
}

void Window_PresetStoreDialog::Str_Input_Preset_Name_GotFocus() {}

void Window_PresetStoreDialog::Str_Input_BtnOk_Action()
{
    // An empty number names no preset: storing over the first one would be a guess.
    if (Str_Input_Preset_No()->Text().isEmpty()) {
        // Returning without Close keeps the dialog open for another try.
        Platform::Beep();
        Str_Input_Preset_No()->setFocus();
        return;
    }
    input_text = Str_Input_Preset_No()->Text();
    Close();
}

void Window_PresetStoreDialog::Str_Input_BtnCancel_Action()
{
    // Temp_Name keeps whatever was typed, so the caller must look at input_text before using the
    // name.
    input_text = QStringLiteral("Cancel");
    Close();
}
