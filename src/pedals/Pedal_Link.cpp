#include "pedals/Pedal_Link.h"

#include "app/App.h"
#include "link/ZubrakSerialPort.h"

namespace Pedals {
namespace {

// The serial link to the unit. The pedal read transfers are not wired in yet: they report failure
// and change nothing.
class Serial_Pedal_Link : public Pedal_Link {
public:
    bool Is_Connected() override { return App().ComPort && App().ComPort->IsConnected(); }
    bool Send_Midi(const QByteArray& m) override { return Send(m, false); }
    bool Send_Sysex(const QByteArray& m) override { return Send(m, true); }
    bool Read_Preset(int, int) override { return false; }
    bool Read_Basic_Settings(int) override { return false; }
    bool Read_All_Presets(int) override { return false; }
    bool Open_Communication() override { return Is_Connected(); }
    bool Send_Preset_Name(int) override { return false; }
    bool Send_Device_Name(const QString&) override { return false; }
    void Read_Pairing_Code() override {}

private:
    static bool Send(const QByteArray& m, bool sysex)
    {
        ZubrakSerialPort* port = App().ComPort;
        if (!port || m.isEmpty())
            return false;
        const auto* data = reinterpret_cast<const byte*>(m.constData());
        const int model = App().Basic_Settings_Array[59] == 0 ? 0 : 1;
        const byte output = byte(Pedal_Output(model));
        return sysex ? port->SendMidiSysex(data, m.size(), output) : port->SendMidi(data, m.size(), output);
    }
};

std::unique_ptr<Pedal_Link>& Slot()
{
    static std::unique_ptr<Pedal_Link> link;
    return link;
}

}  // namespace

Pedal_Link& Link()
{
    if (!Slot())
        Slot() = std::make_unique<Serial_Pedal_Link>();
    return *Slot();
}

void Set_Link(std::unique_ptr<Pedal_Link> link) { Slot() = std::move(link); }

int Pedal_Output(int model)
{
    const byte settings = model == 0 ? App().Wah_Basic_Settings_Array[0] : App().Sorvendix_Basic_Settings_Array[0];
    return (settings & 0x40) ? 2 : 1;
}

}  // namespace Pedals
