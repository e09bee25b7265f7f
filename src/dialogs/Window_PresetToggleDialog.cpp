#include "dialogs/Window_PresetToggleDialog.h"

#include "dialogs/Dialog_Support.h"
#include "platform/Dialogs.h"

Window_PresetToggleDialog::Window_PresetToggleDialog(QWidget* parent) : Dialog_Window(parent)
{
    Layout();
    CreateControls();
    Centre_On_Active_Window();
}

void Window_PresetToggleDialog::Layout() { Layout_Window(QStringLiteral("Preset Number"), 180, 111); }

void Window_PresetToggleDialog::CreateControls()
{
    using W = Window_PresetToggleDialog;
    Build_Controls(Layout_File(), {
        PLATFORM_HANDLER(W, Str_Input_Name_TextChange),
        PLATFORM_HANDLER(W, Str_Input_Name_GotFocus),
        PLATFORM_HANDLER(W, Str_Input_BtnOk_Action),
        PLATFORM_HANDLER(W, Str_Input_BtnCancel_Action),
    });
}

#define PT_ACCESSOR(Kind, Name) \
    Platform::Kind* Window_PresetToggleDialog::Name() const { return Get<Platform::Kind>(QStringLiteral(#Name)); }
PT_ACCESSOR(Label, Str_Input_Text1)
PT_ACCESSOR(Text_Field, Str_Input_Name)
PT_ACCESSOR(Push_Button, Str_Input_BtnOk)
PT_ACCESSOR(Push_Button, Str_Input_BtnCancel)
PT_ACCESSOR(Label, Str_Input_Text_old_Number)
PT_ACCESSOR(Label, Str_Text)
#undef PT_ACCESSOR

void Window_PresetToggleDialog::Event_Activate()
{
    Str_Input_Name()->Set_Text(input_text);
    Str_Input_Name()->setFocus();
    Str_Input_Name()->selectAll();
}

void Window_PresetToggleDialog::Str_Input_Name_GotFocus()
{
    Last_Value = Dialog_Support::Leading_Integer(Str_Input_Name()->Text());
}

void Window_PresetToggleDialog::Str_Input_Name_TextChange()
{
    Platform::Text_Field* field = Str_Input_Name();
    const qint64 low = From_One ? 1 : 0;
    if (field->Text().isEmpty()) {
        Last_Value = 0;
        return;
    }
    const qint64 n = Dialog_Support::Leading_Integer(field->Text());
    if (n < low || n > low + 127) {
        Platform::Beep();
        field->setFocus();
        // Putting the last number back is itself a change, checked the same way; a text the field
        // already holds changes nothing, so this ends.
        field->Set_Text(QString::number(Last_Value));
        return;
    }
    Last_Value = n;
}

void Window_PresetToggleDialog::Str_Input_BtnOk_Action()
{
    // An empty field names no preset: exchanging with the first one would be a guess.
    if (Str_Input_Name()->Text().isEmpty()) {
        Platform::Beep();
        Str_Input_Name()->setFocus();
        return;
    }
    input_text = Str_Input_Name()->Text();
    Close();
}

void Window_PresetToggleDialog::Str_Input_BtnCancel_Action()
{
    input_text = QStringLiteral("Cancel");
    Close();
}
