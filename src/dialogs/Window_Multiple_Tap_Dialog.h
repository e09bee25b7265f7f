// "Multiple Tap": the eight tap commands of bytes 16-31 of the basic settings table (channel, mode,
// outputs, controller). One shared instance, opened through Dialogs::Open_Multiple_Tap_Dialog; OK
// writes all eight rows, Cancel writes nothing and lets the page turn its pop-up back. Neither
// button is the cancel button: Escape leaves the dialog as it is.
#pragma once

#include "common_windows/Dialog_Window.h"

class Window_Multiple_Tap_Dialog : public Dialog_Window {
    Q_OBJECT
public:
    explicit Window_Multiple_Tap_Dialog(QWidget* parent = nullptr);

    // Runs on Cancel: the basic settings page puts its tap channel pop-up back.
    std::function<void()> On_Cancel;

    Platform::Popup_Menu* Multiple_Tap_CC_No(int row) const;
    Platform::Popup_Menu* Multiple_Tap_Midi_CH(int row) const;
    Platform::Check_Box* Multiple_Tap_OutA(int row) const;
    Platform::Check_Box* Multiple_Tap_OutB(int row) const;
    Platform::Radio_Button* Multiple_Tap_Momentary(int row) const;
    Platform::Radio_Button* Multiple_Tap_Latching(int row) const;
    Platform::Bevel_Button* Multiple_Tap_Btn_Cancel() const;
    Platform::Bevel_Button* Multiple_Tap_Btn_OK() const;

    void Multiple_Tap_Btn_OK_Action();
    void Multiple_Tap_Btn_Cancel_Action();

    // The rows from bytes 16-31.
    void Fill_Rows();

    static QString Layout_File() { return QStringLiteral(":/layouts/dialog_multiple_tap.json"); }

private:
    void Layout();
    void CreateControls();
    // Controller bytes the pop-up cannot show (above 119), by row; OK keeps them unless a controller
    // was chosen.
    int m_unshown_cc[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};
