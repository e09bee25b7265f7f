// Pedal transfers against the simulated unit and pedals, paced (115200 baud to the unit, MIDI speed
// to the pedal): read-all and write-all of both models. Prints the time taken, the time the serial
// bytes need on the wire, and their ratio. The pedal's own MIDI time and the unit's per-message
// turnaround come on top of the wire time, so the ratio shows what each message costs beyond it.
#include "UnitSim.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "pedals/Pedal_Transfers.h"
#include "platform/Dialogs.h"
#include "platform/LayoutBuilder.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {
constexpr double Bytes_Per_Ms = 115200.0 / 10.0 / 1000.0;  // 8N1: ten bits a byte

void Print(const char* name, qint64 ms, qint64 bytes, bool ok)
{
    const double wire = double(bytes) / Bytes_Per_Ms;
    std::printf("%-26s %7lld ms  wire %8.1f ms  (%lld bytes)  ratio %.3f%s\n", name, static_cast<long long>(ms), wire,
                static_cast<long long>(bytes), wire > 0 ? double(ms) / wire : 0.0, ok ? "" : "  FAILED");
}
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    Platform::Seam::Enable(true);

    for (int model : {0, 1}) {
        UnitSim sim;
        if (!sim.Start({"--pedal", model == 0 ? "tarnwick" : "sorvendix"})) {
            std::fprintf(stderr, "unit-sim: %s\n", qPrintable(sim.Error()));
            return 1;
        }
        Window_Main_Discard();
        App_Discard_Instance();
        Start_Application();
        Connect_Windows();
        Window_Main_Class* w = Window_Main();
        w->Wah_Effects_Model_Selector_Change(model);
        ZubrakSerialPort& link = *App().ComPort;
        link.Set_Window_Factory(Link_Headless_Windows());
        if (!link.ConnectToZubrak()) {
            std::fprintf(stderr, "no unit\n");
            return 1;
        }
        auto measure = [&](const char* name, auto op) {
            Platform::Seam::Clear();
            const qint64 before = link.Bytes_Sent() + link.Bytes_Received();
            QElapsedTimer t;
            t.start();
            const bool ok = op();
            Print(name, t.elapsed(), link.Bytes_Sent() + link.Bytes_Received() - before,
                  ok && Platform::Seam::Asked_Messages().isEmpty());
        };
        std::printf("%s\n", model == 0 ? "Tarnwick" : "Sorvendix");
        measure("write all presets", [&] {
            model == 0 ? Pedals::Wah_Write_All_Presets() : Pedals::Sorvendix_Write_All_Presets();
            return true;
        });
        measure("read all presets", [] { return Pedals::Wah_Read_all_Presets(); });
        sim.Stop();
    }
    Window_Main_Discard();
    return 0;
}
