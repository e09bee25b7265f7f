// "Scale": the controller scaling of one preset and slot (percent, lowest value, inverted direction
// and, for slots 4-7, a send channel of the preset's own). One shared instance, opened through
// Dialogs::Open_CC_Scale_Dialog; OK writes three bytes of the preset record, Cancel none, and both
// set the opening page's check box from the record. No button is the cancel button: Escape leaves
// the dialog as it is.
#pragma once

#include "common_windows/Dialog_Window.h"

class Window_CC_Scale_Dialog : public Dialog_Window {
    Q_OBJECT
public:
    explicit Window_CC_Scale_Dialog(QWidget* parent = nullptr);

    quint8 Selected_Preset_No = 0;
    quint8 Selected_Slot_No = 0;
    qint64 Last_Edited_Value = 0;
    // The opening page's check box: gets whether the slot's scaling differs from the default.
    std::function<void(bool checked)> Set_Box;

    Platform::Label* CC_Scale_Text_Preset_No() const;
    Platform::Label* CC_Scale_Preset_No() const;
    Platform::Label* CC_Scale_Text_Scale() const;
    Platform::Text_Field* CC_Scale_Percent() const;
    Platform::Label* CC_Scale_Text_Scale1() const;
    Platform::Text_Field* CC_Scale_loweset_Val() const;
    Platform::Label* CC_Scale_Text_invert() const;
    Platform::Check_Box* CC_Scale_invert() const;
    Platform::Label* CC_Scale_Text_Midi_CH() const;
    Platform::Text_Field* CC_Scale_Midi_TX_Channel() const;
    Platform::Bevel_Button* CC_Scale_Btn_Reset() const;
    Platform::Bevel_Button* CC_Scale_Btn_Cancel() const;
    Platform::Bevel_Button* CC_Scale_Btn_OK() const;

    void CC_Scale_Percent_GotFocus();
    void CC_Scale_Percent_TextChange();
    void CC_Scale_loweset_Val_TextChange();
    void CC_Scale_loweset_Val_GotFocus();
    void CC_Scale_Midi_TX_Channel_TextChange();
    void CC_Scale_Midi_TX_Channel_GotFocus();
    void CC_Scale_Btn_Reset_Action();
    void CC_Scale_Btn_Cancel_Action();
    void CC_Scale_Btn_OK_Action();
    void Event_Activate();
    // Sets the opening page's box from the record; returns whether the scaling is not the default.
    bool Calculate_Checkbox_State();

    static QString Layout_File() { return QStringLiteral(":/layouts/dialog_cc_scale.json"); }

protected:
    void Event_Open() override { Event_Activate(); }

private:
    void Layout();
    void CreateControls();
    void Got_Focus(Platform::Text_Field* field);
    void Check_Entry(Platform::Text_Field* field, qint64 low, qint64 high, int selected, bool empty_when_outside);
    bool m_putting_back = false;
};
