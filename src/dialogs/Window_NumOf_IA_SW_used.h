// "Name" (Number of used Instant Access Switches): a count of 1 to 6 for the primary V66 foot
// controller. A new instance for each use, shown modally through Dialogs::Ask_Instant_Access_Count;
// value holds the count afterwards. OK (or Return) is the only way out.
#pragma once

#include "common_windows/Dialog_Window.h"

class Window_NumOf_IA_SW_used : public Dialog_Window {
    Q_OBJECT
public:
    explicit Window_NumOf_IA_SW_used(QWidget* parent = nullptr);

    quint8 value = 0;

    Platform::Label* Num_Input_Text() const;
    Platform::Push_Button* Num_Input_BtnOk() const;
    Platform::Popup_Menu* Num_Input_Value() const;

    void Num_Input_BtnOk_Action();
    void Event_Activate();

    static QString Layout_File() { return QStringLiteral(":/layouts/dialog_instant_access.json"); }

protected:
    void Event_Open() override { Event_Activate(); }
    bool Asks_User() const override { return true; }
    void Unattended_Answer() override { Num_Input_BtnOk_Action(); }

private:
    void Layout();
    void CreateControls();
};
