#include "dialogs/Window_Wah_Expression_Pedal_Calibration.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "dialogs/Dialog_Openers.h"
#include "link/ZubrakSerialPort.h"

namespace {
// The unit output of the selected pedal model, from the pedal basic settings: bit 6 of byte 0 set
// means Out B.
quint8 Wah_MIDI_Port()
{
    if (const auto& hook = Dialogs::Wah_MIDI_Port_Hook())
        return hook();
    const auto* selector = Window_Main()->Get<Platform::Popup_Menu>(QStringLiteral("Wah_Effects_Model_Selector"));
    const bool tarnwick = selector && selector->List_Index() == 0;
    const auto& settings = tarnwick ? App().Wah_Basic_Settings_Array : App().Sorvendix_Basic_Settings_Array;
    return (settings[0] & 0x40) ? 2 : 1;
}
}  // namespace

Window_Wah_Expression_Pedal_Calibration::Window_Wah_Expression_Pedal_Calibration(QWidget* parent)
    : Dialog_Window(parent)
{
    Layout();
    CreateControls();
    Centre_On_Active_Window();
}

void Window_Wah_Expression_Pedal_Calibration::Layout() { Layout_Window(QStringLiteral("Calibration"), 320, 200); }

void Window_Wah_Expression_Pedal_Calibration::CreateControls()
{
    using W = Window_Wah_Expression_Pedal_Calibration;
    Build_Controls(Layout_File(), {
        PLATFORM_HANDLER(W, Exp_Calib_Input_BtnOk_Action),
        PLATFORM_HANDLER(W, Exp_Calib_Input_BtnCancel_Action),
    });
    // The instructions are the dialog's own text; nothing typed there is used.
    Exp_Calib_TextArea()->Set_Mac_Roman_Only(false);
    Exp_Calib_Input_BtnOk()->setFocus();
}

#define CAL_ACCESSOR(Kind, Name)                                               \
    Platform::Kind* Window_Wah_Expression_Pedal_Calibration::Name() const     \
    {                                                                         \
        return Get<Platform::Kind>(QStringLiteral(#Name));                    \
    }
CAL_ACCESSOR(Label, Exp_Calib_Text_Preset_No)
CAL_ACCESSOR(Text_Area, Exp_Calib_TextArea)
CAL_ACCESSOR(Push_Button, Exp_Calib_Input_BtnOk)
CAL_ACCESSOR(Push_Button, Exp_Calib_Input_BtnCancel)
#undef CAL_ACCESSOR

QByteArray Window_Wah_Expression_Pedal_Calibration::Step_Message(quint8 step)
{
    const char m[] = {'\xF0', '\x00', '\x6B', '\x3D', '\x01', '\x66', char(step), '\xF7'};
    return QByteArray(m, sizeof m);
}

bool Window_Wah_Expression_Pedal_Calibration::Send_Step(quint8 step)
{
    ZubrakSerialPort* port = App().ComPort;
    if (!port)
        return false;
    const QByteArray m = Step_Message(step);
    return port->SendMidiSysex(reinterpret_cast<const quint8*>(m.constData()), m.size(), Wah_MIDI_Port());
}

void Window_Wah_Expression_Pedal_Calibration::Advance(quint8 step, const QString& text)
{
    if (!Send_Step(step)) {
        Exp_Calib_TextArea()->Set_Text(QStringLiteral("Error: Not connected"));
        return;
    }
    Exp_Calib_TextArea()->Set_Text(text);
    Step_Counter = step;
}

void Window_Wah_Expression_Pedal_Calibration::Event_Open()
{
    Step_Counter = 0;
    Advance(1, QStringLiteral("Please move the Expression Pedal to it's lowest position (heel down) and then press OK"));
}

void Window_Wah_Expression_Pedal_Calibration::Exp_Calib_Input_BtnOk_Action()
{
    switch (Step_Counter) {
    case 1:
        Advance(2, QStringLiteral("Please move the Expression Pedal to it's highest position (toe down) and then press OK"));
        break;
    case 2:
        Advance(3, QStringLiteral("Please move the Expression Pedal to it's center position and then press OK"));
        break;
    case 3:
        Advance(4, QStringLiteral("Expression Pedal sucessfully calibrated"));
        break;
    case 4:
        Advance(5, QStringLiteral("Done"));
        if (Step_Counter == 5)
            Close();
        break;
    default:
        break;  // the first step failed, or the calibration is over
    }
}

void Window_Wah_Expression_Pedal_Calibration::Exp_Calib_Input_BtnCancel_Action()
{
    Send_Step(0);
    Close();
}
