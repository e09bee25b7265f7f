// One tab page of an editing window (see docs/conventions.md, "Page classes").
//
// The window builds the layouts of all its pages with one builder run into one shared control
// registry; a page reaches its own controls through accessors declared from X-macro lists:
//
//     #define RIG_PAGE_CONTROLS(X)        X(Rig_Listbox_Devices, List_Box) ...
//     #define RIG_PAGE_ARRAY_CONTROLS(X)  X(Rig_FC1_Buttons, Radio_Button) ...
//     RIG_PAGE_CONTROLS(PAGE_CONTROL) RIG_PAGE_ARRAY_CONTROLS(PAGE_ARRAY_CONTROL)
//
// The window's loading flag (Flag_Preset_Loading) is shared by all its pages: change handlers
// return early while Loading(), and code that writes controls holds a Fill() guard.
#pragma once

#include "app/Flag_Guard.h"
#include "platform/Controls.h"
#include "platform/LayoutBuilder.h"

#include <QString>
#include <QStringList>

// Control accessors of a page or window: `Platform::Kind* Name() const` and, for control arrays,
// `Platform::Kind* Name(qint64 index) const` (nullptr for an index the layout does not hold).
// They need a `Controls()` member returning the registry.
#define PAGE_CONTROL(name, kind) \
    Platform::kind* name() const { return Page_Control<Platform::kind>(Controls(), #name, -1); }
#define PAGE_ARRAY_CONTROL(name, kind) \
    Platform::kind* name(qint64 index) const { return Page_Control<Platform::kind>(Controls(), #name, index); }

template <class T>
T* Page_Control(const Platform::Control_Registry& controls, const char* name, qint64 index)
{
    if (index < -1 || index > 0xFFFF)
        return nullptr;
    return controls.Get<T>(QString::fromLatin1(name), int(index));
}

// A change of the window's tab panel, as every page is told of it.
struct Tab_Change {
    int left = 0;         // the tab shown before the change
    int entered = 0;      // the tab shown now
    int preset_page = 0;  // the preset page (0-12) the paged pages share from now on
};

class Window_Page {
public:
    virtual ~Window_Page() = default;
    Window_Page(const Window_Page&) = delete;
    Window_Page& operator=(const Window_Page&) = delete;

    // The page's handlers by the names its layouts give them.
    virtual Platform::Handler_Table Handlers() = 0;
    // The tab of its window's tab panel that shows the page.
    virtual int Tab() const = 0;

    // ---- The page's share of its window's refresh and tab change ----
    // The window runs each step on every page, in the window's page order, while its loading flag
    // is set; a page without a share of a step says so with an empty body. A page has no refresh
    // step of its own that its window does not run.
    // Shows the model on the page's controls (the window's Distribute_Settings).
    virtual void Distribute_Settings() = 0;
    // Shows the selected row of each list the refresh rebuilt, once every page has shown the model.
    virtual void Distribute_Selection() {}
    // The page's part of a tab change: after the page shared by the paged pages is known.
    virtual void Tab_Changed(const Tab_Change& change) = 0;
    // Preset paging: the page (0-12) the page choice of the numbering shown offers, -1 for a page
    // without paging; and both page choices set to a page, with the rows that page has.
    virtual int Preset_Page_Chosen() const { return -1; }
    virtual void Choose_Preset_Page(int /*page*/) {}

    const Platform::Control_Registry& Controls() const { return m_controls; }
    // Set while code fills the window's controls: change handlers then do not count as edits.
    bool Loading() const { return m_loading; }

protected:
    Window_Page(const Platform::Control_Registry& controls, bool& loading_flag)
        : m_controls(controls), m_loading(loading_flag)
    {
    }
    // Holds the loading flag for the guard's scope and restores what it found.
    [[nodiscard]] Flag_Guard Fill() { return Flag_Guard(m_loading); }

    // Null-safe setters for the refresh: a control the layout lacks is skipped.
    static void Show_Check(Platform::Check_Box* box, bool on)
    {
        if (box)
            box->Set_Value(on);
    }
    static void Show_Entry(Platform::Popup_Menu* menu, int entry)
    {
        if (menu)
            menu->Set_List_Index(entry);  // an entry the menu lacks leaves it unselected
    }
    static void Show_Radio(Platform::Radio_Button* button)
    {
        if (button)
            button->Set_Value(true);
    }

private:
    const Platform::Control_Registry& m_controls;
    bool& m_loading;
};
