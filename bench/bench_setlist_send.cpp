// "Send Setlist to Foot Controller" against the simulated unit paced at 115200 baud, with a V68 and a
// display on its bus: song-select table, node list, set list, 128 sound names, 100 song names and the
// commit. Prints the time taken against the time the same bytes need on the wire, and against the
// wire time plus the fixed waits: the 800 ms the node list leaves the bus before the nodes are asked
// and the simulated bus's 3 ms per relayed line (goal: at most 1.15 against that). The two-second
// "Updating Foot Controller" window is left out.
#include "UnitSim.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "easysetup/Window_Easy_Setup.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {
constexpr double Bytes_Per_Ms = 115200.0 / 10.0 / 1000.0;  // 8N1: ten bits a byte
constexpr double Node_List_Pause_Ms = 800.0;
constexpr double Bus_Delay_Ms = 3.0;  // unit-sim's default --bus-delay

class No_Wait_Windows : public Link_Window_Factory {
public:
    std::shared_ptr<Link_Window_Factory> inner = Link_Headless_Windows();
    Link_Modal_Window& Progress_Dialog() override { return inner->Progress_Dialog(); }
    Link_Modal_Window& Progress_Wheel() override { return inner->Progress_Wheel(); }
    std::unique_ptr<Link_Modal_Window> New_Progress_Wheel() override { return inner->New_Progress_Wheel(); }
    void Wait_Window(qint64, const QString&) override {}
};
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    Platform::Seam::Enable(true);

    UnitSim sim;
    if (!sim.Start({"--node", "V68:0012A0B1:1.5", "--node", "display:0000FF02:1.2"})) {
        std::fprintf(stderr, "unit-sim: %s\n", qPrintable(sim.Error()));
        return 1;
    }
    Connect_Windows();
    Start_Application();
    KelmiranApp& app = App();
    app.m_i_last_selected_window = 1;
    app.ComPort->Set_Window_Factory(std::make_shared<No_Wait_Windows>());
    app.Songs_Array.clear();
    app.Setlists_Array.clear();
    auto setlist = std::make_shared<Setlist>();
    setlist->ID = 1;
    setlist->Name = QStringLiteral("Full");
    setlist->Song_ID.fill(255);
    for (quint32 id = 0; id < 99; ++id) {
        auto song = std::make_shared<Song>();
        song->ID = id;
        song->Name = QStringLiteral("Song number %1").arg(id);
        song->Song_Select_CC_No = byte(id);
        for (int k = 0; k < 10; ++k)
            song->Presets[k] = byte((id + k) % 128);
        app.Songs_Array.append(song);
        setlist->Song_ID[id] = byte(id);
    }
    app.Setlists_Array.append(setlist);
    for (int n = 0; n < app.Presets_Array.size(); ++n)
        app.Presets_Array[n]->Name = QStringLiteral("Sound %1").arg(n);

    auto* window = Window_Easy_Setup();
    window->Distribute_Settings();
    window->TabPanel_EasySetup()->Set_Value(3);
    window->Setlists()->Setlists_Listbox_Setlist()->Set_List_Index(0);

    if (!app.Zubrak_Open_Communication()) {
        std::fprintf(stderr, "no unit\n");
        return 1;
    }
    ZubrakSerialPort& link = *app.ComPort;
    const qint64 before = link.Bytes_Sent() + link.Bytes_Received();
    QElapsedTimer t;
    t.start();
    window->Setlists()->FC_Send_Setlist();
    const qint64 ms = t.elapsed();
    const qint64 bytes = link.Bytes_Sent() + link.Bytes_Received() - before;
    if (!Platform::Seam::Asked_Messages().isEmpty())
        std::fprintf(stderr, "send reported: %s\n", qPrintable(Platform::Seam::Asked_Messages().join("; ")));
    const double wire = double(bytes) / Bytes_Per_Ms;
    const QStringList received = UnitSim::Received(sim.Dump());
    const qsizetype relayed = received.size() - qMax<qsizetype>(0, received.indexOf(QStringLiteral("get_node_info")));
    const double fixed = Node_List_Pause_Ms + Bus_Delay_Ms * double(relayed);
    std::printf("send setlist (V68 + display) %6lld ms  wire %8.1f ms  (%lld bytes)  ratio %.3f\n",
                static_cast<long long>(ms), wire, static_cast<long long>(bytes), double(ms) / wire);
    std::printf("  fixed waits %.0f ms (node-list pause, %lld relayed lines)  ratio to wire + waits %.3f\n", fixed,
                static_cast<long long>(relayed), double(ms) / (wire + fixed));
    link.Disconnect();
    Window_Main_Discard();
    Window_Easy_Setup_Discard();
    return 0;
}
