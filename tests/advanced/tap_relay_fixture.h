// A bare stand-in for the Advanced Settings window: the frame's canvas and tab panel, the numbering
// and page choosers of the Loops and MIDI Mapping pages, and the Tap Relay and Basic Settings pages
// built from their real layouts into one registry, with the page's window services played here.
#pragma once

#include "advanced/Basic_Settings_Page.h"
#include "advanced/Tap_Relay_Page.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "platform/Window_Layouts.h"

#include <QApplication>
#include <QtTest>

#include <memory>

namespace TapRelayFixture {

// The canvas has to precede the tab panel that names it as Parent. "Value": 0 puts the first tab
// in front, whereas the "Page" numbers of the controls below count the same tabs from 1.
inline const char* Frame_Json = R"({"controls": [
 {"Kind": "canvas", "Name": "Canvas_Main", "Left": 0, "Top": -1, "Width": 996, "Height": 547},
 {"Kind": "tab_panel", "Name": "TabPanel_Main", "Parent": "Canvas_Main", "Left": 19, "Top": 14, "Width": 964,
  "Height": 515, "Tabs": ["Loops | Switching Outputs", "Tap Relay", "MIDI Mapping", "MIDI Switches",
  "Basic Settings", "Foot Controller", "Effects Devices", ""], "Value": 0}
]})";

// The other preset pages' choosers, as the numbering change reaches them.
inline const char* Neighbours_Json = R"({"controls": [
 {"Kind": "popup_menu", "Name": "R_Show_0_127_Main", "Parent": "TabPanel_Main", "Page": 1, "Left": 81, "Top": 260, "Width": 80, "Height": 20, "Items": ["0-127", "1-128"]},
 {"Kind": "popup_menu", "Name": "R_Show_PageA_Main", "Parent": "TabPanel_Main", "Page": 1, "Left": 81, "Top": 237, "Width": 80, "Height": 20, "Items": ["00-09","10-19","20-29","30-39","40-49","50-59","60-69","70-79","80-89","90-99","100-109","110-119","120-127"]},
 {"Kind": "popup_menu", "Name": "R_Show_PageB_Main", "Parent": "TabPanel_Main", "Page": 1, "Left": 80, "Top": 237, "Width": 81, "Height": 20, "Visible": false, "Items": ["01-10","11-20","21-30","31-40","41-50","51-60","61-70","71-80","81-90","91-100","101-110","111-120","121-128"]},
 {"Kind": "popup_menu", "Name": "PC_Show_0_127_Main", "Parent": "TabPanel_Main", "Page": 3, "Left": 81, "Top": 260, "Width": 80, "Height": 20, "Items": ["0-127", "1-128"]},
 {"Kind": "popup_menu", "Name": "PC_Show_PageA_Main", "Parent": "TabPanel_Main", "Page": 3, "Left": 81, "Top": 237, "Width": 80, "Height": 20, "Items": ["00-09","10-19","20-29","30-39","40-49","50-59","60-69","70-79","80-89","90-99","100-109","110-119","120-127"]},
 {"Kind": "popup_menu", "Name": "PC_Show_PageB_Main", "Parent": "TabPanel_Main", "Page": 3, "Left": 80, "Top": 237, "Width": 81, "Height": 20, "Visible": false, "Items": ["01-10","11-20","21-30","31-40","41-50","51-60","61-70","71-80","81-90","91-100","101-110","111-120","121-128"]}
]})";

// Acts as host for the Tap Relay page and owns both pages under test. They share one registry and
// one loading flag: the Tap Relay page reaches them through the accessors, the Basic Settings page
// is given them when it is created.
class Window : public Tap_Relay_Host {
public:
    QWidget content;
    Platform::Control_Registry registry;
    // Both pages are created in the constructor body, when registry and loading are already
    // initialised, although loading is declared further down.
    std::unique_ptr<Tap_Relay_Page> page;
    std::unique_ptr<Basic_Settings_Page> basic;
    QStringList errors;
    bool loading = false;
    quint8 show_page = 0;
    quint8 name_field = 0;
    quint8 preset_no = 0;
    // The two counters record that the page asked for a service which is not carried out here, so
    // a test can check the request itself.
    int prog_no_rewrites = 0;
    int relay_output_checks = 0;

    // Without neighbours the other pages' choosers are not in the registry, and a lookup by their
    // names finds nothing.
    explicit Window(bool with_neighbours = true)
    {
        content.resize(1010, 560);
        page = std::make_unique<Tap_Relay_Page>(*this);
        basic = std::make_unique<Basic_Settings_Page>(registry, loading);
        // One merged table serves the layouts of both pages, because the builder takes a single
        // resolver. What the merge reports goes into errors.
        const Platform::Handler_Table handlers = Platform::Merge_Handlers(
            {{QStringLiteral("the Tap Relay page"), page->Handlers()}, {QStringLiteral("the Basic Settings page"), basic->Handlers()}},
            &errors);
        Platform::Layout_Builder builder(&content, &registry, Platform::Resolve_From(handlers));
        builder.Build_From_Json(Frame_Json, QStringLiteral("frame"));
        // Frame before neighbours: each neighbour names TabPanel_Main as its Parent.
        if (with_neighbours)
            builder.Build_From_Json(Neighbours_Json, QStringLiteral("neighbours"));
        for (const QString& file : Tap_Relay_Page::Layout_Files() + Basic_Settings_Page::Layout_Files())
            builder.Build_From_Resource(file);
        // Appended rather than assigned, so that messages from the merge above are not lost.
        errors << builder.Errors();
        for (const QString& name : builder.Unresolved_Handlers())
            errors << QStringLiteral("unresolved handler ") + name;
    }

    const Platform::Control_Registry& Controls() const override { return registry; }
    bool& Flag_Preset_Loading() override { return loading; }
    quint8& Last_Show_Page() override { return show_page; }
    quint8& Last_Selected_Preset_Name_Field() override { return name_field; }
    quint8& Last_Selected_Preset_No() override { return preset_no; }
    void Rewrite_Prog_No_Main() override { ++prog_no_rewrites; }
    void Rewrite_Preset_Names() override
    {
        // Setting the texts can set the Save mark through the fields' handlers, so the mark is
        // noted here and put back after the loop.
        const bool save = App().Item_Flag(0, QStringLiteral("FileSave"));
        for (int r = 0; r < 10; ++r) {
            // On page 12 rows 8 and 9 give 128 and 129, which are no presets; their fields keep
            // the old text.
            const int p = 10 * show_page + r;
            if (p < 128)
                page->R_Local_Text_Preset_Name(r)->Set_Text(App().Presets_Array[p]->Name);
        }
        App().Set_Item_Flag(0, QStringLiteral("FileSave"), save);
    }
    void Store_Values_and_Write_to_Zubrak() override
    {
        // Dropping the focus first lets a field react to losing it before the arrays are merged,
        // so an edit it finishes at that moment is part of what is written.
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        App().Constructor_Set_Version();
        App().Merge_Arrays();
        App().Zubrak_Write();
    }
    void PC_Enable_Disable_Relay_Tap_Output() override { ++relay_output_checks; }

    Platform::Tab_Panel* Tabs() const { return registry.Get<Platform::Tab_Panel>(QStringLiteral("TabPanel_Main")); }
    Platform::Popup_Menu* Popup(const char* name) const
    {
        return registry.Get<Platform::Popup_Menu>(QString::fromLatin1(name));
    }
    // Shows the window on the Tap Relay tab, active, so that focus and clicks behave as for a user.
    void Show_Tap_Relay()
    {
        // The panel's value counts tabs from 0, so 1 is Tap Relay, the tab that the layouts call
        // Page 2.
        Tabs()->Set_Value(1);
        content.show();
        content.activateWindow();
        // On failure QVERIFY leaves this function alone; the calling test continues unless it
        // checks for the failure itself.
        QVERIFY(QTest::qWaitForWindowActive(&content));
    }
    // Fills the page as the settings distribution does.
    void Distribute()
    {
        // The earlier state is put back instead of false, so a caller that is already loading
        // remains so. With the flag on, handlers can tell this filling from a user's edits.
        const bool was = loading;
        loading = true;
        page->Distribute_Settings();
        page->R_Local_Rewrite_Values();
        loading = was;
    }
};

inline bool Save_Mark() { return App().Item_Flag(0, QStringLiteral("FileSave")); }
inline bool Update_Mark() { return App().Item_Flag(0, QStringLiteral("FileUpdateZubrak")); }
// The marks live in the menu bars, so the application object must have been started before this is
// called.
inline void Clear_Marks()
{
    App().Set_Item_Flag(0, QStringLiteral("FileSave"), false);
    App().Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), false);
}

// A fresh application object with menu bars, so the edit marks exist.
inline void Fresh_App()
{
    // The order matters: discarding first makes the start build a new object without the last
    // test's model, and clearing comes last, so marks set during the start do not reach the test.
    App_Discard_Instance();
    Start_Application();
    Clear_Marks();
}

}  // namespace TapRelayFixture
