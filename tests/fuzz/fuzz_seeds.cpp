// Writes a fuzz target's seed files into the folder given, all written by the program's own writer:
// for configfile (the default) configuration files of every layout the reader knows, for wahbank
// pedal banks of both models.
#include "ConfigFileRoundTrip.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QByteArray reader = argc == 3 ? QByteArray(argv[2]) : QByteArrayLiteral("configfile");
    if (argc < 2 || argc > 3 || (reader != "configfile" && reader != "wahbank")) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER [configfile|wahbank]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    Round_Trip::Prepare_Application();
    const auto seeds = reader == "wahbank" ? Round_Trip::Wah_Bank_Seed_Files() : Round_Trip::Seed_Files();
    for (const auto& [name, bytes] : seeds) {
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
