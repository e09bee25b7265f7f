// The program's own work in whole reads of every settings table, against the simulated unit
// unpaced (so the time is the program's and the unit's, not the wire's). Prints the time of each
// read. The figure to compare between versions is the instruction count, which the time hides:
//
//   valgrind --tool=callgrind --toggle-collect='ZubrakSerialPort::ReadArrays()'
//       --callgrind-out-file=/tmp/read.out build/bench_link_read 5     (one command)
//   callgrind_annotate /tmp/read.out | head     # "PROGRAM TOTALS": the reads' instructions
//
// (the unit runs in its own process, which callgrind does not follow). `--headless` leaves out the
// progress window, for the link's own share. The goal is no more instructions per read than the
// version before.
#include "UnitSim.h"

#include "app/App.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    Platform::Seam::Enable(true);
    int reads = 20;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0)
            headless = true;
        else
            reads = std::max(1, std::atoi(argv[i]));
    }

    UnitSim sim;
    if (!sim.Start({"--unpaced", "--layout", "song"})) {
        std::fprintf(stderr, "unit-sim: %s\n", qPrintable(sim.Error()));
        return 1;
    }
    ZubrakSerialPort& link = *App().ComPort;
    if (headless)
        link.Set_Window_Factory(Link_Headless_Windows());
    if (!link.ConnectToZubrak() || !link.ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings()) {
        std::fprintf(stderr, "no unit\n");
        return 1;
    }
    qint64 total = 0;
    for (int i = 0; i < reads; ++i) {
        const qint64 bytes = link.Bytes_Received();
        QElapsedTimer t;
        t.start();
        if (!link.ReadArrays()) {
            std::fprintf(stderr, "read failed: %s\n", qPrintable(Platform::Seam::Asked_Messages().join("; ")));
            return 1;
        }
        const qint64 ms = t.elapsed();
        total += ms;
        std::printf("read %2d  %5lld ms  (%lld bytes in)\n", i + 1, static_cast<long long>(ms),
                    static_cast<long long>(link.Bytes_Received() - bytes));
    }
    std::printf("mean     %7.1f ms a read\n", double(total) / reads);
    link.Disconnect();
    return 0;
}
