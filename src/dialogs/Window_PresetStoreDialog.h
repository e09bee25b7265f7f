// "Preset Number" (store): the number and name under which a pedal preset is stored. A new instance
// for each use, shown modally through Dialogs::Ask_Pedal_Preset_Store; input_text holds the number
// text or "Cancel" afterwards, Temp_Name the name field's last text.
#pragma once

#include "common_windows/Dialog_Window.h"

class Window_PresetStoreDialog : public Dialog_Window {
    Q_OBJECT
public:
    explicit Window_PresetStoreDialog(QWidget* parent = nullptr);

    QString input_text;
    qint64 Last_Value = 0;
    // Numbers 1-128 (Sorvendix) instead of 0-127 (Tarnwick).
    bool Sorvendix = false;
    // Follows every change of the name field.
    QString Temp_Name;

    Platform::Label* Str_Input_Text1() const;
    Platform::Text_Field* Str_Input_Preset_No() const;
    Platform::Push_Button* Str_Input_BtnOk() const;
    Platform::Push_Button* Str_Input_BtnCancel() const;
    Platform::Text_Field* Str_Input_Preset_Name() const;
    Platform::Label* Str_Input_Text11() const;

    void Str_Input_Preset_No_TextChange();
    void Str_Input_Preset_No_GotFocus();
    void Str_Input_BtnOk_Action();
    void Str_Input_BtnCancel_Action();
    void Str_Input_Preset_Name_TextChange();
    void Str_Input_Preset_Name_GotFocus();
    void Event_Activate();

    static QString Layout_File() { return QStringLiteral(":/layouts/dialog_preset_store.json"); }

protected:
    void Event_Open() override { Event_Activate(); }
    void Cancel_Request() override { Str_Input_BtnCancel_Action(); }
    bool Asks_User() const override { return true; }

private:
    void Layout();
    void CreateControls();

    // The name field's last text that passed the Sorvendix's 7-bit limit.
    QString m_accepted_name;
};
