// Opening and saving a full configuration (128 named sounds, 8 devices, 100 songs, 6 setlists):
// the reader and writer alone, and the open and save commands with the file on disk.
#include "app/App.h"
#include "app/MenuBar.h"
#include "model/ConfigFile.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Grows or replaces the arrays of the shared App() object in place, so the figures don't depend on
// what it held at the start. It must run before the first Capture, which takes its content from
// that same object.
void Fill_Full_Configuration()
{
    KelmiranApp& a = App();
    // Tops the array up and keeps entries that already exist. The naming loop below indexes 0 to
    // 127 unchecked, so it relies on at least 128 entries.
    while (a.Presets_Array.size() < 128)
        a.Presets_Array.append(std::make_shared<Preset>());
    while (a.FC_default_settings_Array.size() < 16)
        a.FC_default_settings_Array.append(std::make_shared<NodeInfo>());
    // The read step hands this array to ConfigFile::Read, so it gets one manufacturer with one
    // model when the application has none.
    if (a.Manufacturers_Array.isEmpty()) {
        auto maker = std::make_shared<Manufacturer>();
        maker->Model.append(std::make_shared<::Model>());
        a.Manufacturers_Array.append(maker);
    }
    if (!a.Menu_Bar_Main)
        a.Menu_Bar_Main = new MenuBar(&a);
    a.m_i_last_selected_window = 0;
    for (int s = 0; s < 128; ++s) {
        Preset& p = *a.Presets_Array[s];
        // The accented letter puts a non-ASCII character in each of the 128 names, so text
        // conversion is part of the measured work.
        p.Name = QStringLiteral("Sound %1 Caf\u00e9").arg(s);
        p.Used = true;
        // The largest value is 127 + 7 = 134, so the cast to a byte loses nothing.
        for (int k = 0; k < 8; ++k)
            p.PC_Numbers_Array[k] = byte(s + k);
    }
    a.Foot_Controler_Settings_Array = {std::make_shared<Foot_Controler_Settings>()};
    a.Expression_Pedal_Settings_Array = {std::make_shared<Expression_Pedal_Settings>(),
                                         std::make_shared<Expression_Pedal_Settings>()};
    a.Device_Settings_Array.clear();
    for (int d = 0; d < 8; ++d) {
        auto dev = std::make_shared<Device_Settings>();
        dev->ID = quint32(d);
        dev->Name = QStringLiteral("Device %1").arg(d);
        dev->Order_Stored_in_Zubrak = quint32(d);
        a.Device_Settings_Array.append(dev);
    }
    a.Songs_Array.clear();
    for (int s = 0; s < 100; ++s) {
        auto song = std::make_shared<Song>();
        // IDs start at 1 while names count from 0: "Song number 0" has ID 1 and "Song number 99"
        // has ID 100.
        song->ID = quint32(s + 1);
        song->Name = QStringLiteral("Song number %1").arg(s);
        a.Songs_Array.append(song);
    }
    a.Setlists_Array.clear();
    for (int l = 0; l < 6; ++l) {
        auto list = std::make_shared<Setlist>();
        list->ID = quint32(l + 1);
        list->Name = QStringLiteral("Setlist %1").arg(l);
        // Entries 0 to 98 refer to songs 1 to 99, and the last entry is set apart as 255. Song 100
        // is thus in no setlist.
        for (int i = 0; i < 99; ++i)
            list->Song_ID[i] = byte(i + 1);
        list->Song_ID[99] = 255;
        a.Setlists_Array.append(list);
    }
}

// Prints the mean over all rounds, not the best one, so a single slow round raises the figure. The
// division needs rounds above zero.
template <class F>
void Measure(const char* what, int rounds, F step)
{
    step();  // warm up
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        step();
    std::printf("%-34s %9.1f us per run (%d runs)\n", what, double(t.nsecsElapsed()) / 1000.0 / rounds, rounds);
}

}  // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed. A value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Platform::Seam::Enable();
    Platform::Seam::Enable_Files();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Full.hcf"));

    Fill_Full_Configuration();
    const QByteArray bytes = ConfigFile::Write(ConfigFile::Capture(App()));
    std::printf("full configuration file: %lld bytes\n", static_cast<long long>(bytes.size()));

    const int rounds = 500;
    Measure("write (in memory)", rounds, [] { (void)ConfigFile::Write(ConfigFile::Capture(App())); });
    Measure("read (in memory)", rounds, [&] {
        // Read fills an existing Content, so each round captures a new one. The "read" figure
        // therefore includes the cost of one Capture.
        ConfigFile::Content c = ConfigFile::Capture(App());
        if (!ConfigFile::Read(bytes, c, App().Manufacturers_Array, nullptr))
            qFatal("the written file does not read back");
    });
    // Runs before the File_Open measurement because it leaves the file at path that the next step
    // opens.
    Measure("File_Save (to disk)", rounds, [&] {
        App().File = path;
        App().Flag_SaveAs = false;
        if (!App().File_Save())
            qFatal("save failed");
    });
    Measure("File_Open (from disk)", rounds, [&] {
        App().Set_Item_Flag(0, QStringLiteral("FileSave"), false);
        // One path is queued for each open, in place of a choice in a file dialog. Anything
        // recorded by Asked() afterwards counts as a refusal and ends the program.
        Platform::Seam::Queue_Path(path);
        App().File_Open();
        if (!Platform::Seam::Asked().isEmpty())
            qFatal("open refused the file");
    });
    return 0;
}
