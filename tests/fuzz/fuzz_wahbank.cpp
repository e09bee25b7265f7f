// libFuzzer target for the pedal bank reader: every input is read as a bank of each model as the open
// reads it; one that is accepted is applied, saved, read again and saved again, and both saves must
// agree.
#include "ConfigFileRoundTrip.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_wahbank";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    Round_Trip::Prepare_Application();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString what;
    if (!Round_Trip::Check_Wah_Bank(input, &what)) {
        std::fprintf(stderr, "round trip broken: %s\n", qPrintable(what));
        std::abort();
    }
    return 0;
}
