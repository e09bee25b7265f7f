// Advanced Settings window figures: building the Loops page from its layouts, one change of the
// shown page of ten presets, and one normalisation of all 128 presets with its grid rewrite.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

#include "advanced/Loops_Page.h"
#include "app/App.h"
#include "app/MenuBar.h"
#include "platform/Controls.h"

using namespace Platform;

namespace {

// The least the page needs around it: the tab panel, and the two pop-ups that main later fetches
// by name. Each pop-up has four items, so list indexes 0 to 3 are valid.
const QByteArray kFrame = R"({"controls": [
  {"Kind": "tab_panel", "Name": "TabPanel_Main", "Left": 19, "Top": 14, "Width": 964, "Height": 515,
   "Tabs": ["Loops | Switching Outputs", "Tap Relay", "MIDI Mapping", "MIDI Switches", "Basic Settings",
            "Foot Controller", "Effects Devices", ""]},
  {"Kind": "popup_menu", "Name": "B_Relais_Option_A", "Parent": "TabPanel_Main", "Page": 5,
   "Left": 40, "Top": 140, "Width": 260, "Height": 20, "Items": ["0", "1", "2", "3"]},
  {"Kind": "popup_menu", "Name": "B_Relais_Option_B", "Parent": "TabPanel_Main", "Page": 5,
   "Left": 40, "Top": 170, "Width": 260, "Height": 20, "Items": ["0", "1", "2", "3"]}
]})";

// Stands in for the real window. Most accessors return references to the plain fields below, so
// the page reads and writes its state right here, and main can set loading directly. The empty
// overrides keep work outside the page, such as storing to the unit, out of the figures.
class Host : public Loops_Page_Host {
public:
    QWidget* Window() override { return window; }
    bool& Flag_Preset_Loading() override { return loading; }
    quint8& Last_Show_Page() override { return page; }
    quint8& Last_Selected_Preset_Name_Field() override { return field; }
    quint8& Last_Selected_Preset_No() override { return preset; }
    void Rewrite_Prog_No_Main() override {}
    void Rewrite_Preset_Names() override
    {
        // Pages hold ten presets, but page 12 starts at 120 and only 8 of the 128 are left. A
        // ninth row would read index 128, past the end of the array.
        for (int row = 0; row < (page == 12 ? 8 : 10); ++row)
            if (Text_Field* field = loops->R_Text_Preset_Name(row))
                field->Set_Text(App().Presets_Array[10 * page + row]->Name);
    }
    void Store_Values_and_Write_to_Zubrak() override {}
    void B_Recalculate_Radio_Buttons_Link_Enable() override {}
    quint8& Last_B_Relais_Option_A() override { return option_a; }
    quint8& Last_B_Relais_Option_B() override { return option_b; }
    bool& Last_B_Link_Radio_Buttons() override { return link; }

    QWidget* window = nullptr;
    Loops_Page* loops = nullptr;
    bool loading = false;
    quint8 page = 0, field = 0, preset = 0, option_a = 0, option_b = 0;
    bool link = false;
};

// Member order matters: page is constructed from host and controls, so both must be declared
// before it. Destruction runs in reverse, so page goes first and window last.
struct Page_Window {
    QWidget window;
    Control_Registry controls;
    Host host;
    Loops_Page page{host, controls};
    bool ok = false;

    Page_Window()
    {
        window.resize(1010, 560);
        host.window = &window;
        host.loops = &page;
        // The handlers come from page, which is already constructed here. The frame is built first
        // so that its tab panel is in the registry when the page's own layout files follow.
        Layout_Builder builder(&window, &controls, Resolve_From(page.Handlers()));
        ok = builder.Build_From_Json(kFrame, QStringLiteral("frame"));
        // The build call stands left of && so that every file is still built after an earlier
        // failure, and the message below lists all the errors.
        for (const QString& file : Loops_Page::Layout_Files())
            ok = builder.Build_From_Resource(file) && ok;
        if (!ok)
            std::fprintf(stderr, "layout errors: %s\n", qPrintable(builder.Errors().join(QStringLiteral("; "))));
    }
};

// Best of several runs, in microseconds.
qint64 Best(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    // -1 means no run yet. Only work is inside the clock; prepare can reset state at no cost to
    // the figure.
    qint64 best = -1;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QElapsedTimer clock;
        clock.start();
        work();
        const qint64 us = clock.nsecsElapsed() / 1000;
        best = best < 0 ? us : qMin(best, us);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    KelmiranApp& app = App();
    if (!app.Menu_Bar_Main)
        app.Menu_Bar_Main = new MenuBar(&app);
    app.m_i_last_selected_window = 0;
    for (int n = 0; n < app.Presets_Array.size(); ++n) {
        app.Presets_Array[n]->Name = QStringLiteral("Preset %1").arg(n);
        // The cast keeps the low eight bits: preset 1 gets 37, and preset 7 gets 259 - 256 = 3. As
        // 37 is odd, all 128 presets get different bit patterns.
        app.Presets_Array[n]->R_Values = quint8(n * 37);
    }
    const int runs = 7;

    int count = 0;
    // The window is local to the lambda, so its destruction falls inside the timed step too.
    const qint64 build = Best(runs, [] {}, [&count] {
        Page_Window w;
        count = w.controls.Count();
        if (!w.ok)
            std::exit(1);
    });
    std::printf("Loops page: %d controls built in %.2f ms (best of %d)\n", count, build / 1000.0, runs);

    Page_Window w;
    w.window.show();
    int target = 0;
    // The target alternates 5, 6, 5 and so on, so each run selects a different index from the run
    // before and there is a change to handle. Both are full pages of ten presets.
    const qint64 page_change = Best(runs, [&] { target = target == 5 ? 6 : 5; }, [&] {
        w.page.R_Show_PageA_Main()->Set_List_Index(target);
    });
    std::printf("Loops page: one page change in %.2f ms (best of %d)\n", page_change / 1000.0, runs);

    auto* option_a = w.controls.Get<Popup_Menu>(QStringLiteral("B_Relais_Option_A"));
    auto* option_b = w.controls.Get<Popup_Menu>(QStringLiteral("B_Relais_Option_B"));
    // Set once, ahead of the clock, so the cost of changing the options is not part of the
    // normalisation figure.
    option_a->Set_List_Index(3);
    option_b->Set_List_Index(2);
    // Normalising alters R_Values, so the starting values are restored before each run. Otherwise
    // later runs would find little left to change, and the best of them would be too low.
    const qint64 normalise = Best(runs, [&] {
        for (int n = 0; n < app.Presets_Array.size(); ++n)
            app.Presets_Array[n]->R_Values = quint8(n * 37);
        // The grid shows the presets as they were, so the rewrite really changes cells.
        w.host.loading = true;
        // The page sees this flag through Flag_Preset_Loading, so the refill happens in the
        // loading state. It is lowered again before the timed call.
        w.page.R_Rewrite_Values();
        w.host.loading = false;
    }, [&] { w.page.R_Recalculate_Radio_Buttons_Value(); });
    std::printf("Loops page: normalising 128 presets with the grid rewrite in %.2f ms (best of %d)\n",
                normalise / 1000.0, runs);
    // What the last run did, so the figure is known to include real work.
    int on = 0;
    // Ten shown rows of eight loops, one for each bit of R_Values, make 80 cells.
    for (int i = 0; i < 80; ++i)
        on += w.page.R_OnOff(i)->Value() ? 1 : 0;
    std::printf("  (preset 1 now %02X, %d loops on in the shown rows)\n", app.Presets_Array[1]->R_Values, on);
    return 0;
}
