// The Sounds page with 128 named sounds, eight slots in use and both expression pedals: the list
// rebuild, the page shaped after the rig, and showing one sound.
#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "easysetup/Window_Easy_Setup.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Calls step rounds + 1 times and divides the time of the timed calls by rounds, so the figure is
// a mean, not a best: 200 runs in 50 ms print 250.0 us. The loop runs no event loop of its own, so
// repaints a step merely queues stay out of the time.
template <class F>
void Measure(const char* what, int rounds, F step)
{
    step();  // warm-up
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        step();
    std::printf("%-34s %9.1f us per run (%d runs)\n", what, double(t.nsecsElapsed()) / 1000.0 / rounds, rounds);
}

void Fill()
{
    KelmiranApp& a = App();
    for (int s = 0; s < a.Presets_Array.size(); ++s) {
        Preset& p = *a.Presets_Array[s];
        p.Name = QStringLiteral("Sound %1").arg(s);
        p.Used = true;
        p.R_Values = byte(s);
        // Both pedals get an ID from 0 to 5, matching the six devices created below.
        p.Exp_Pedal_Device_ID = {quint32(s % 6), quint32(s % 6)};
        for (int k = 0; k < 8; ++k)
            p.PC_Numbers_Array[k] = byte(s);
    }
    a.Device_Settings_Array.clear();
    for (int d = 0; d < 6; ++d) {
        auto dev = std::make_shared<Device_Settings>();
        dev->ID = quint32(d);
        dev->Name = QStringLiteral("Device %1").arg(d);
        a.Device_Settings_Array.append(dev);
    }
    // Gives 1 2 3 4 5 1 2 3; the two lines after it turn the last two into 4, so no slot is left
    // at 0.
    for (int s = 0; s < 8; ++s)
        a.PC_Settings_Array[s] = byte(1 + s % 5);
    a.PC_Settings_Array[6] = 4;
    a.PC_Settings_Array[7] = 4;
    a.Expression_Pedal_Settings_Array[0]->Operation_Mode_ID = 3;
    a.Expression_Pedal_Settings_Array[1]->Operation_Mode_ID = 2;
    a.Basic_Settings_Array[7] = 0x0D;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    Platform::Seam::Enable(true);
    Connect_Windows();
    Start_Application();
    Fill();
    auto* w = Window_Easy_Setup();
    Sounds_Page* page = w->Sounds();
    w->Rig()->Rig_Recalculate_Exp_Pedal_Slots();
    w->TabPanel_EasySetup()->Set_Value(1);
    w->show();

    const int rounds = 200;
    Measure("list rebuild (128 sounds)", rounds, [&] { page->Presets_Rebuild_Listbox_Presets(); });
    Measure("page rebuild after the rig", rounds, [&] { page->Rig_Rebuild_Presets_Page(); });
    // Kept outside the lambda so that it carries over between calls: the warm-up shows sound 0,
    // the timed runs go from 1 to 127, then 0 to 72.
    int row = 0;
    Measure("showing a sound", rounds, [&] {
        page->Presets_Distribute_Preset(row);
        row = (row + 1) % 128;
    });
    // Discarded while qapp still exists, since widgets need it; w and page are not used after
    // this.
    Window_Easy_Setup_Discard();
    Window_Main_Discard();
    return 0;
}
