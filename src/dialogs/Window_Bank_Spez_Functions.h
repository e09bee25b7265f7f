// "Special Functions": the eight special-function bits of one unit slot (byte 48 + slot of the basic
// settings table). Every box writes its bit at once; OK only closes. One shared instance, opened
// through Dialogs::Open_Slot_Special_Functions.
#pragma once

#include "common_windows/Dialog_Window.h"

class Window_Bank_Spez_Functions : public Dialog_Window {
    Q_OBJECT
public:
    explicit Window_Bank_Spez_Functions(QWidget* parent = nullptr);

    // The slot whose byte the boxes edit; the opener sets it (the MIDI mapping page's last slot).
    quint8 Slot_No = 0;

    Platform::Check_Box* Spez_Function(int index) const;
    Platform::Bevel_Button* Btn_OK() const;
    Platform::Label* Label1() const;

    void Spez_Function_Action(Platform::Check_Box* box);
    void Btn_OK_Action();

    // Heading and boxes from the slot's byte.
    void Fill(quint8 slot);

    static QString Layout_File() { return QStringLiteral(":/layouts/dialog_slot_special_functions.json"); }

private:
    void Layout();
    void CreateControls();
    bool m_filling = false;
};
