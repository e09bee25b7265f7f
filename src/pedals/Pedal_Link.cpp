/*
 * Carries the pedal pages' requests to the unit over the serial port and holds the one link object
 * they share. Live messages go straight to App's port with the current pedal output, while reads,
 * names and pairing codes go to the transfer functions. The serial link is created on first use,
 * unless another was put in place before.
 */
#include "pedals/Pedal_Link.h"

#include "app/App.h"
#include "link/ZubrakSerialPort.h"
#include "pedals/Pedal_Transfers.h"

namespace Pedals {
namespace {

// The serial link to the unit, through the pedal transfers.
class Serial_Pedal_Link : public Pedal_Link {
public:
    bool Is_Connected() override { return App().ComPort && App().ComPort->IsConnected(); }
    bool Send_Midi(const QByteArray& m) override { return Send(m, false); }
    bool Send_Sysex(const QByteArray& m) override { return Send(m, true); }
    bool Read_Preset(int, int preset) override
    {
        // Checked before the cast to quint8, which would turn 256 into preset 0. The model is not
        // passed on; the transfer gets only the preset number.
        if (preset < 0 || preset > 127)
            return false;
        return Wah_Read_1_Preset(quint8(preset), false);
    }
    bool Read_Basic_Settings(int) override { return Wah_Read_Basic_Settings(); }
    bool Read_Device_Name() override { return Sorvendix_Read_Device_Name(); }
    bool Read_All_Presets(int) override { return Wah_Read_all_Presets(); }
    bool Open_Communication() override { return Is_Connected() || App().Zubrak_Open_Communication(); }
    bool Send_Preset_Name(int preset) override
    {
        if (preset < 0 || preset > 127 || !Is_Connected())
            return false;
        return Sorvendix_Send_Preset_Name(quint8(preset));
    }
    bool Send_Device_Name(const QString&) override { return Sorvendix_Send_Device_Name(); }
    void Read_Pairing_Code() override { Sorvendix_Read_Pairing_Code(); }

private:
    static bool Send(const QByteArray& m, bool sysex)
    {
        ZubrakSerialPort* port = App().ComPort;
        if (!port || m.isEmpty())
            return false;
        const auto* data = reinterpret_cast<const byte*>(m.constData());
        // Asked for at each send, so a changed output applies from the next message.
        const byte output = Get_Wah_MIDI_Port();
        return sysex ? port->SendMidiSysex(data, m.size(), output) : port->SendMidi(data, m.size(), output);
    }
};

}  // namespace

namespace {
std::unique_ptr<Pedal_Link>& Slot()
{
    static std::unique_ptr<Pedal_Link> link;
    return link;
}

}  // namespace

// Has a body in the base class, so a link that does not override it writes through the serial
// transfer.
Pairing_End Pedal_Link::Write_Pairing_Code(const QByteArray& message) { return Sorvendix_Write_Pairing_Code(message); }

Pedal_Link& Link()
{
    if (!Slot())
        Slot() = std::make_unique<Serial_Pedal_Link>();
    return *Slot();
}

// Destroys the link held before, so a reference taken from Link() earlier must not be used after
// this.
void Set_Link(std::unique_ptr<Pedal_Link> link) { Slot() = std::move(link); }

int Pedal_Output(int model)
{
    const byte settings = model == 0 ? App().Wah_Basic_Settings_Array[0] : App().Sorvendix_Basic_Settings_Array[0];
    return (settings & 0x40) ? 2 : 1;
}

}  // namespace Pedals
