// The Loops page built alone into a bare window: a tab panel named like the Advanced Settings
// window's, stand-ins for the controls of the neighbouring pages that the page reads, and a host
// that does what the window does for the page.
#pragma once

#include "advanced/Loops_Page.h"
#include "app/App.h"
#include "app/MenuBar.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace Loops_Fixture {

// The order of Tabs carries meaning: the neighbour controls below name their tab by its position
// counted from 1, so Page 2 is Tap Relay, 3 is MIDI Mapping and 5 is Basic Settings. Inserting or
// moving a tab shifts those controls to another page.
inline const QByteArray kFrameJson = R"({"controls": [
  {"Kind": "tab_panel", "Name": "TabPanel_Main", "Left": 19, "Top": 14, "Width": 964, "Height": 515,
   "Tabs": ["Loops | Switching Outputs", "Tap Relay", "MIDI Mapping", "MIDI Switches", "Basic Settings",
            "Foot Controller", "Effects Devices", ""]}
]})";

// Controls of the Tap Relay, MIDI Mapping and Basic Settings pages that the Loops page reads or sets.
inline const QByteArray kNeighboursJson = R"({"controls": [
  {"Kind": "popup_menu", "Name": "R_Local_Show_0_127_Main", "Parent": "TabPanel_Main", "Page": 2,
   "Left": 81, "Top": 260, "Width": 80, "Height": 20, "Items": ["0-127", "1-128"]},
  {"Kind": "popup_menu", "Name": "R_Local_Show_PageA_Main", "Parent": "TabPanel_Main", "Page": 2,
   "Left": 81, "Top": 237, "Width": 80, "Height": 20,
   "Items": ["00-09","10-19","20-29","30-39","40-49","50-59","60-69","70-79","80-89","90-99","100-109","110-119","120-127"]},
  {"Kind": "popup_menu", "Name": "R_Local_Show_PageB_Main", "Parent": "TabPanel_Main", "Page": 2,
   "Left": 80, "Top": 237, "Width": 81, "Height": 20, "Visible": false,
   "Items": ["01-10","11-20","21-30","31-40","41-50","51-60","61-70","71-80","81-90","91-100","101-110","111-120","121-128"]},
  {"Kind": "popup_menu", "Name": "PC_Show_0_127_Main", "Parent": "TabPanel_Main", "Page": 3,
   "Left": 81, "Top": 260, "Width": 80, "Height": 20, "Items": ["0-127", "1-128"]},
  {"Kind": "popup_menu", "Name": "PC_Show_PageA_Main", "Parent": "TabPanel_Main", "Page": 3,
   "Left": 81, "Top": 237, "Width": 80, "Height": 20,
   "Items": ["00-09","10-19","20-29","30-39","40-49","50-59","60-69","70-79","80-89","90-99","100-109","110-119","120-127"]},
  {"Kind": "popup_menu", "Name": "PC_Show_PageB_Main", "Parent": "TabPanel_Main", "Page": 3,
   "Left": 80, "Top": 237, "Width": 81, "Height": 20, "Visible": false,
   "Items": ["01-10","11-20","21-30","31-40","41-50","51-60","61-70","71-80","81-90","91-100","101-110","111-120","121-128"]},
  {"Kind": "popup_menu", "Name": "B_Main_Foot_Controller", "Parent": "TabPanel_Main", "Page": 5,
   "Left": 40, "Top": 100, "Width": 120, "Height": 20, "Items": ["Other", "V68", "V66", "V64", "V62"],
   "Events": {"Change": "B_Main_Foot_Controller_Change"}},
  {"Kind": "popup_menu", "Name": "B_Relais_Option_A", "Parent": "TabPanel_Main", "Page": 5,
   "Left": 40, "Top": 140, "Width": 260, "Height": 20,
   "Items": ["4 Independend Switches", "2 Channels + 2 Independend Switches", "3 Channels + 1 Independend Switch", "4 Channels"],
   "Events": {"Change": "B_Relais_Option_A_Change"}},
  {"Kind": "popup_menu", "Name": "B_Relais_Option_B", "Parent": "TabPanel_Main", "Page": 5,
   "Left": 40, "Top": 170, "Width": 260, "Height": 20,
   "Items": ["4 Independend Switches", "2 Channels + 2 Independend Switches", "3 Channels + 1 Independend Switch", "4 Channels "],
   "Events": {"Change": "B_Relais_Option_B_Change"}},
  {"Kind": "check_box", "Name": "B_Link_Radio_Buttons", "Parent": "TabPanel_Main", "Page": 5,
   "Left": 40, "Top": 200, "Width": 260, "Height": 20, "Caption": "Link Channels of Group A and Group B"}
]})";

// Plays the window's part with plain fields. The accessors hand out references, so what the page
// writes can be read by a test, and what a test writes is seen by the page at its next read. The
// pointers are not owned; Page_Window fills them.
class Host : public Loops_Page_Host {
public:
    QWidget* Window() override { return window; }
    bool& Flag_Preset_Loading() override { return loading; }
    quint8& Last_Show_Page() override { return show_page; }
    quint8& Last_Selected_Preset_Name_Field() override { return name_field; }
    quint8& Last_Selected_Preset_No() override { return preset_no; }
    void Rewrite_Prog_No_Main() override
    {
        // List entry 1 is "1-128" and shifts the numbers up by one; entry 0 or a missing pop-up
        // leaves them counting from 0. Page 3, row 4 therefore reads 34 or 35.
        auto* numbering = controls->Get<Platform::Popup_Menu>(QStringLiteral("PC_Show_0_127_Main"));
        const int first = numbering && numbering->List_Index() == 1 ? 1 : 0;
        for (int row = 0; row < 10; ++row)
            if (Platform::Label* label = page->R_DynamicText_No_Main(row))
                label->Set_Text(QString::number(10 * show_page + row + first));
    }
    void Rewrite_Preset_Names() override
    {
        // As the window's rewrite: the name fields' text handlers mark Save, the rewrite gives it back.
        const bool save = App().Item_Flag(0, QStringLiteral("FileSave"));
        // The destructor puts the mark back after the last Set_Text, on whatever way the function
        // is left. The Update mark is not kept here.
        const struct Kept {
            bool save;
            ~Kept() { App().Set_Item_Flag(0, QStringLiteral("FileSave"), save); }
        } kept{save};
        // Page 12 starts at preset 120, and its eight rows end at 127. Ten rows would index up to
        // 129, beyond the 128 presets; rows 8 and 9 keep the text they had.
        const int rows = show_page == 12 ? 8 : 10;
        for (int row = 0; row < rows; ++row)
            if (Platform::Text_Field* field = page->R_Text_Preset_Name(row))
                field->Set_Text(App().Presets_Array[10 * show_page + row]->Name);
    }
    void Store_Values_and_Write_to_Zubrak() override
    {
        // The focus is taken away first, so that whatever a field does on losing it has happened
        // before the arrays are merged and written. A focused widget outside this window is left
        // alone.
        if (QWidget* focus = QApplication::focusWidget(); focus && window->isAncestorOf(focus))
            focus->clearFocus();
        App().Constructor_Set_Version();
        App().Merge_Arrays();
        App().Zubrak_Write();
    }
    void B_Recalculate_Radio_Buttons_Link_Enable() override {}
    // The option values last worked with are kept apart from the pop-ups, so a real change can be
    // told from a pop-up being refilled with the same choice.
    quint8& Last_B_Relais_Option_A() override { return option_a; }
    quint8& Last_B_Relais_Option_B() override { return option_b; }
    bool& Last_B_Link_Radio_Buttons() override { return link; }

    // These stay null until the constructor body of Page_Window has run; the rewrite methods use
    // controls and page without a check.
    QWidget* window = nullptr;
    Platform::Control_Registry* controls = nullptr;
    Loops_Page* page = nullptr;
    bool loading = false;
    // Tens page from 0 to 12: a row shows preset 10 * show_page + row.
    quint8 show_page = 0;
    quint8 name_field = 0;
    quint8 preset_no = 0;
    quint8 option_a = 0;
    quint8 option_b = 0;
    bool link = false;
};

// A fresh application object and the page in a window of the Advanced Settings window's size.
class Page_Window {
public:
    Page_Window()
    {
        App_Discard_Instance();
        KelmiranApp& app = App();
        // The Save and Update marks are flags of menu items, so a menu bar has to exist before a
        // handler marks anything.
        if (!app.Menu_Bar_Main)
            app.Menu_Bar_Main = new MenuBar(&app);
        app.m_i_last_selected_window = 0;
        window.resize(1010, 560);
        // The host is completed before the layouts are built, so a handler that runs during the
        // build finds its pointers set.
        host.window = &window;
        host.controls = &controls;
        host.page = &page;

        // The table is filled up before the builder gets its resolver, because the layouts name
        // their events as text: "B_Relais_Option_A_Change" in the neighbours' layout is found
        // through the entry added below.
        Platform::Handler_Table handlers = page.Handlers();
        // The Basic Settings handlers as far as the Loops page depends on them.
        handlers.insert(QStringLiteral("B_Relais_Option_A_Change"), [this](QWidget* c, Platform::Event_Args&) {
            Option_Change(static_cast<Platform::Popup_Menu*>(c), 0);
            return false;
        });
        handlers.insert(QStringLiteral("B_Relais_Option_B_Change"), [this](QWidget* c, Platform::Event_Args&) {
            Option_Change(static_cast<Platform::Popup_Menu*>(c), 1);
            return false;
        });
        handlers.insert(QStringLiteral("B_Main_Foot_Controller_Change"), [this](QWidget*, Platform::Event_Args&) {
            page.R_Rename_Switches();
            return false;
        });
        Platform::Layout_Builder builder(&window, &controls, Platform::Resolve_From(handlers));
        // The frame comes first, since the neighbours name its TabPanel_Main as their Parent.
        builder.Build_From_Json(kFrameJson, QStringLiteral("frame"));
        for (const QString& file : Loops_Page::Layout_Files())
            builder.Build_From_Resource(file);
        builder.Build_From_Json(kNeighboursJson, QStringLiteral("neighbours"));
        // Event names without a handler are collected with the build errors, so a test can check
        // one list for being empty.
        errors = builder.Errors() + builder.Unresolved_Handlers();
        // As the window leaves it after its first refresh.
        app.Set_Item_Flag(0, QStringLiteral("FileSave"), false);
        app.Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), false);
    }
    ~Page_Window() { App_Discard_Instance(); }

    void Option_Change(Platform::Popup_Menu* menu, int group)
    {
        // While loading, the pop-ups are being filled from the model, so nothing is written back.
        // The group's controls are still redrawn below, because they depend on the option shown.
        if (!host.loading) {
            quint8& b7 = App().Basic_Settings_Array[7];
            // Group A has bits 0 and 1, group B bits 2 and 3, and the other bits are kept. With
            // 0x10 stored, entry 2 for group B gives 0x18, and entry 3 for group A then gives
            // 0x1B. The index must be 0 to 3 to stay inside its two bits.
            b7 = quint8(group == 0 ? (b7 & 0xFC) | menu->List_Index() : (b7 & 0xF3) | (menu->List_Index() << 2));
        }
        group == 0 ? page.R_Relais_A_Radio_or_Checkbox() : page.R_Relais_B_Radio_or_Checkbox();
    }

    bool Show()
    {
        window.show();
        window.activateWindow();
        // Clicks need this to have succeeded: windowHandle() is null until the native window
        // exists. False means that a wait timed out.
        return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window);
    }

    // A real click at window coordinates: the toolkit picks the control that lies on top there.
    void Click_At(QPoint at) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at); }
    // The click goes to the window at the control's centre, so another control covering that point
    // receives it instead.
    void Click_Centre(QWidget* w) { Click_At(w->mapTo(&window, w->rect().center())); }

    Platform::Popup_Menu* Popup(const char* name) const
    {
        return controls.Get<Platform::Popup_Menu>(QString::fromLatin1(name));
    }
    bool Save_Mark() const { return App().Item_Flag(0, QStringLiteral("FileSave")); }
    bool Update_Mark() const { return App().Item_Flag(0, QStringLiteral("FileUpdateZubrak")); }
    // Call this after the preparations of a test, so that a mark seen later comes from the action
    // under test.
    void Clear_Marks()
    {
        App().Set_Item_Flag(0, QStringLiteral("FileSave"), false);
        App().Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), false);
    }

    QWidget window;
    Platform::Control_Registry controls;
    Host host;
    // Members are initialised in declaration order, so host and controls must stay above the page
    // that is built from them. The host's pointers are still null at this moment. Destruction runs
    // in reverse and removes the page first.
    Loops_Page page{host, controls};
    QStringList errors;
};

}  // namespace Loops_Fixture
