// "Calibration": walks the user through calibrating the Sorvendix pedal's expression pedal, one
// step message per OK. A new instance for each use, shown modally through
// Dialogs::Run_Pedal_Calibration.
#pragma once

#include "common_windows/Dialog_Window.h"

#include <QByteArray>

class Window_Wah_Expression_Pedal_Calibration : public Dialog_Window {
    Q_OBJECT
public:
    explicit Window_Wah_Expression_Pedal_Calibration(QWidget* parent = nullptr);

    // The last step the unit took (0 when the first one failed), 0-5.
    quint8 Step_Counter = 0;

    Platform::Label* Exp_Calib_Text_Preset_No() const;
    Platform::Text_Area* Exp_Calib_TextArea() const;
    Platform::Push_Button* Exp_Calib_Input_BtnOk() const;
    Platform::Push_Button* Exp_Calib_Input_BtnCancel() const;

    void Exp_Calib_Input_BtnOk_Action();
    void Exp_Calib_Input_BtnCancel_Action();

    static QByteArray Step_Message(quint8 step);

    static QString Layout_File() { return QStringLiteral(":/layouts/dialog_pedal_calibration.json"); }

protected:
    void Event_Open() override;
    void Cancel_Request() override { Exp_Calib_Input_BtnCancel_Action(); }
    bool Asks_User() const override { return true; }

private:
    void Layout();
    void CreateControls();
    static bool Send_Step(quint8 step);
    // Sends step and, when the unit took it, shows text and counts the step.
    void Advance(quint8 step, const QString& text);
};
