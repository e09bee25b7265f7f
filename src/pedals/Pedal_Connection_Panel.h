// The pedal tab's connection panel: to which unit output (Out A or B) the pedal is connected, and
// the button that updates the pedal. Its controls come from advanced_pedal_connection.json and live
// in the Advanced Settings window's registry; the pedal page hosts it.
#pragma once

#include "app/Records.h"
#include "app/Window_Page.h"

#define PEDAL_CONNECTION_CONTROLS(X)          \
    X(Wah_Canvas_Midi_Out, Canvas)            \
    X(Wah_StaticText_Midi_Out, Label)         \
    X(Wah_Btn_Update_Device, Bevel_Button)

#define PEDAL_CONNECTION_ARRAY_CONTROLS(X) X(Wah_Zubrak_Midi_Port, Radio_Button)

class Pedal_Connection_Panel : public Window_Page {
public:
    Pedal_Connection_Panel(const Platform::Control_Registry& controls, bool& loading);

    static QStringList Layout_Files();
    Platform::Handler_Table Handlers() override;
    // Shown with the pedal pages; the hardware refresh, not the settings refresh, fills it.
    int Tab() const override { return 6; }
    void Distribute_Settings() override {}
    void Tab_Changed(const Tab_Change&) override {}

    PEDAL_CONNECTION_CONTROLS(PAGE_CONTROL)
    PEDAL_CONNECTION_ARRAY_CONTROLS(PAGE_ARRAY_CONTROL)

    // Copies the shown choice into bit 6 of byte 0 of both pedals' basic settings (set: Out B).
    // Sends nothing and marks nothing: the output is one more pedal setting. Acts while the
    // window fills its controls as well, so the stored choice always follows the shown one.
    void Wah_Zubrak_Midi_Port_Action(Platform::Radio_Button* radio);
    void Wah_Btn_Update_Device_Action(Platform::Bevel_Button* button);

    // The label and the button name the model the tab shows (0 Tarnwick, other Sorvendix).
    void Show_Model(int model);
    // Shows a model's stored choice (its byte 0 of the basic settings).
    void Show_Output(byte settings_byte0);
};
