// "Name" (Expression Pedal Setup): the unit and controller an expression pedal of the primary foot
// controller drives. One shared instance, opened through Dialogs::Open_Expression_Pedal_Config;
// OK writes the pedal's record and is the only way out.
#pragma once

#include "dialogs/Dialog_Openers.h"
#include "common_windows/Dialog_Window.h"

class Window_Expression_Pedal_Config : public Dialog_Window {
    Q_OBJECT
public:
    explicit Window_Expression_Pedal_Config(QWidget* parent = nullptr);

    // The pedal being edited (0 or 1), set by the opener.
    quint8 Pedal = 0;
    // Runs after OK has stored the record: the Guitar Rig page writes the unit's name label.
    std::function<void()> On_OK;

    Platform::Label* Text_Rig_Expression_Pedal_Setup() const;
    Platform::Push_Button* Num_Input_BtnOk() const;
    Platform::Popup_Menu* PopUp_CC() const;
    Platform::Popup_Menu* PopUp_Device() const;
    Platform::Label* Text_Rig_Expression_Pedal_Setup1() const;
    Platform::Label* Text_Rig_Expression_Pedal_Setup2() const;

    void Num_Input_BtnOk_Action();
    void PopUp_Device_Change();
    void Expression_Pedal_Setup_CC_Names();

    // Opener steps: the unit rows with the pedal's target selected, and the parameter rows shown
    // unless the pedal serves different functions of one unit.
    void Fill(const QList<Dialogs::Unit_Row>& units);

    static QString Layout_File() { return QStringLiteral(":/layouts/dialog_expression_pedal.json"); }

private:
    void Layout();
    void CreateControls();
};
