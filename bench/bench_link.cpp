// Link throughput against the simulated unit paced at 115200 baud: a full read and a full write of
// every settings table (after the hardware read that picks the layout). Prints the time taken, the
// time the same bytes need on the wire, and their ratio; the goal is a ratio of at most 1.10.
#include "UnitSim.h"

#include "app/App.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {
constexpr double Bytes_Per_Ms = 115200.0 / 10.0 / 1000.0;  // 8N1: ten bits a byte

struct Run {
    const char* name;
    qint64 ms;
    qint64 bytes;
};

void Print(const Run& r)
{
    const double wire = double(r.bytes) / Bytes_Per_Ms;
    std::printf("%-28s %7lld ms  wire %8.1f ms  (%lld bytes)  ratio %.3f\n", r.name, static_cast<long long>(r.ms),
                wire, static_cast<long long>(r.bytes), wire > 0 ? double(r.ms) / wire : 0.0);
}
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    Platform::Seam::Enable(true);

    for (const char* layout : {"song", "old"}) {
        UnitSim sim;
        if (!sim.Start({"--layout", layout})) {
            std::fprintf(stderr, "unit-sim: %s\n", qPrintable(sim.Error()));
            return 1;
        }
        App_Discard_Instance();
        ZubrakSerialPort& link = *App().ComPort;
        if (!link.ConnectToZubrak() || !link.ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings()) {
            std::fprintf(stderr, "no unit\n");
            return 1;
        }
        std::printf("layout %s\n", layout);
        QList<Run> runs;
        auto measure = [&](const char* name, auto op) {
            const qint64 before = link.Bytes_Sent() + link.Bytes_Received();
            QElapsedTimer t;
            t.start();
            const bool ok = op();
            runs.append({name, t.elapsed(), link.Bytes_Sent() + link.Bytes_Received() - before});
            if (!ok)
                std::fprintf(stderr, "%s failed: %s\n", name, qPrintable(Platform::Seam::Asked_Messages().join("; ")));
            Print(runs.last());
        };
        measure("read all tables", [&] { return link.ReadArrays(); });
        measure("write all tables", [&] { return link.WriteArrays(); });
        Run total{"read + write", 0, 0};
        for (const Run& r : runs) {
            total.ms += r.ms;
            total.bytes += r.bytes;
        }
        Print(total);
        link.Disconnect();
    }
    return 0;
}
