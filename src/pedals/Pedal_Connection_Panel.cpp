/*
 * Lets the user choose the unit output that reaches the pedal and start the pedal's update. The
 * choice of the port radio buttons is written into the settings of both models in App, while the
 * two show methods go the other way and put given values into the controls. The update itself runs
 * in the pedal transfers.
 */
#include "pedals/Pedal_Connection_Panel.h"

#include "app/App.h"
#include "pedals/Pedal_Transfers.h"

Pedal_Connection_Panel::Pedal_Connection_Panel(const Platform::Control_Registry& controls, bool& loading)
    : Window_Page(controls, loading)
{
}

QStringList Pedal_Connection_Panel::Layout_Files()
{
    return {QStringLiteral(":/layouts/advanced_pedal_connection.json")};
}

Platform::Handler_Table Pedal_Connection_Panel::Handlers()
{
    return {
        PLATFORM_HANDLER(Pedal_Connection_Panel, Wah_Zubrak_Midi_Port_Action),
        PLATFORM_HANDLER(Pedal_Connection_Panel, Wah_Btn_Update_Device_Action),
    };
}

void Pedal_Connection_Panel::Wah_Zubrak_Midi_Port_Action(Platform::Radio_Button*)
{
    const Platform::Radio_Button* b = Wah_Zubrak_Midi_Port(1);
    // A button that was not built counts as not chosen, which stores Out A. The other bits
    // survive: 0x05 becomes 0x45 for Out B and goes back to 0x05 for Out A.
    const bool out_b = b && b->Value();
    KelmiranApp& app = App();
    for (byte* settings : {&app.Wah_Basic_Settings_Array[0], &app.Sorvendix_Basic_Settings_Array[0]})
        *settings = out_b ? byte(*settings | 0x40) : byte(*settings & 0xBF);
}

void Pedal_Connection_Panel::Wah_Btn_Update_Device_Action(Platform::Bevel_Button*)
{
    Pedals::Wah_Btn_Update_Device();
}

void Pedal_Connection_Panel::Show_Model(int model)
{
    if (Platform::Label* label = Wah_StaticText_Midi_Out())
        label->Set_Text(model == 0 ? QStringLiteral("DidIro is connected to MIDI Out:")
                                   : QStringLiteral("Sorvendix is connected to MIDI Out:"));
    if (Platform::Bevel_Button* button = Wah_Btn_Update_Device())
        button->Set_Caption(model == 0 ? QStringLiteral("Update Tarnwick") : QStringLiteral("Update Sorvendix"));
}

void Pedal_Connection_Panel::Show_Output(byte settings_byte0)
{
    if (Platform::Radio_Button* radio = Wah_Zubrak_Midi_Port((settings_byte0 & 0x40) ? 1 : 0))
        radio->Set_Value(true);
}
