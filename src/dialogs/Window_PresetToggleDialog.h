// "Preset Number": asks for the preset to exchange with the selected one. A new instance for each
// use, shown modally through Dialogs::Ask_Preset_Toggle; input_text holds the answer afterwards
// (the field's text, or "Cancel").
#pragma once

#include "common_windows/Dialog_Window.h"

class Window_PresetToggleDialog : public Dialog_Window {
    Q_OBJECT
public:
    explicit Window_PresetToggleDialog(QWidget* parent = nullptr);

    QString input_text;
    qint64 Last_Value = 0;
    // Presets numbered 1-128 instead of 0-127 (the MIDI mapping page's numbering).
    bool From_One = false;

    Platform::Label* Str_Input_Text1() const;
    Platform::Text_Field* Str_Input_Name() const;
    Platform::Push_Button* Str_Input_BtnOk() const;
    Platform::Push_Button* Str_Input_BtnCancel() const;
    Platform::Label* Str_Input_Text_old_Number() const;
    Platform::Label* Str_Text() const;

    void Str_Input_Name_TextChange();
    void Str_Input_Name_GotFocus();
    void Str_Input_BtnOk_Action();
    void Str_Input_BtnCancel_Action();
    void Event_Activate();

    static QString Layout_File() { return QStringLiteral(":/layouts/dialog_preset_toggle.json"); }

protected:
    void Event_Open() override { Event_Activate(); }
    void Cancel_Request() override { Str_Input_BtnCancel_Action(); }
    bool Asks_User() const override { return true; }

private:
    void Layout();
    void CreateControls();
};
