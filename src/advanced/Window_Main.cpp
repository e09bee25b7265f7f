// The Advanced Settings window: creation from the layouts, construction, accessors, menu binding, the
// store-and-write steps, the switch to the Easy Setup window and the pedal model choice.
#include "advanced/Window_Main.h"

#include "advanced/Basic_Settings_Page.h"
#include "advanced/Foot_Controller_Page.h"
#include "advanced/Super_User_Page.h"
#include "advanced/Loops_Page.h"
#include "advanced/Midi_Mapping_Page.h"
#include "advanced/Midi_Switches_Page.h"
#include "advanced/Tap_Relay_Page.h"
#include "advanced/Window_Main_Helpers.h"
#include "app/App.h"
#include "app/Flag_Guard.h"
#include "app/AppHooks.h"
#include "app/Canvas_Scroll.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "app/SortColumns.h"
#include "app/Timers.h"
#include "dialogs/Dialog_Openers.h"
#include "easysetup/Window_Easy_Setup.h"
#include "link/ZubrakSerialPort.h"
#include "link/Firmware.h"
#include "model/SyncHooks.h"
#include "pedals/Pedal_Connection_Panel.h"
#include "pedals/Pedal_Replies.h"
#include "pedals/Pedal_Transfers.h"
#include "pedals/Sorvendix_Page.h"
#include "pedals/Wah_Hooks.h"
#include "pedals/Wah_Page.h"
#include "platform/Keyboard.h"
#include "platform/Window_Layouts.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPointer>

using namespace Window_Main_Detail;

namespace {
// The pointer becomes null by itself when the window is destroyed, by whatever route, and the next
// call of Window_Main() then builds a new one.
QPointer<Window_Main_Class> g_window;
// Stops a call of Window_Main() that comes from inside the construction from starting a second
// window.
bool g_constructing = false;

// Empty means the standard list of Layout_Files(). As a static inside the function, the list
// exists from the first call on, whatever the order in which other globals are set up.
QStringList& Layout_Override()
{
    static QStringList files;
    return files;
}

// The controller choices of the foot controller page: rows 0-119 "n name" tagged n, then, for the
// pedal inputs only, the special rows with the pedal codes the page stores.
struct Special_Row {
    const char* text;
    int tag;
};
// The order here is the order in the pop-up, and the tag is what identifies a row. The two
// separator lines share tag 255, so that tag does not name a single row; the other tags occur once
// each.
const Special_Row Pedal_Special_Rows[] = {
    {"---------------------", 255}, {"7 Volume | Value 0 = Tuner", 120}, {"Kelmiran High Resolution", 128},
    {"---------------------", 255}, {"Tap (monentary)", 121},           {"Tuner (monentary)", 122},
    {"Tuner (latching)", 123},      {"Switch 7 (monentary)", 124},      {"Switch 8 (monentary)", 125},
    {"Switch 7 (latching)", 126},   {"Switch 8 (latching)", 127},
};
}  // namespace

namespace {
// What the Loops page uses of the window.
class Loops_Host : public Loops_Page_Host {
public:
    // The window owns this object and hands it to the page, so the reference stays valid as long
    // as the page can use it.
    explicit Loops_Host(Window_Main_Class& w) : m_w(w) {}
    QWidget* Window() override { return &m_w; }
    bool& Flag_Preset_Loading() override { return m_w.Flag_Preset_Loading; }
    // Returned by reference, as are the other Last_ values: a page writes straight into the
    // window's field. The hosts of the other pages return the same field, and that is how they
    // share one preset page.
    quint8& Last_Show_Page() override { return m_w.Last_Show_Page; }
    quint8& Last_Selected_Preset_Name_Field() override { return m_w.Last_Selected_Preset_Name_Field; }
    quint8& Last_Selected_Preset_No() override { return m_w.Last_Selected_Preset_No; }
    void Rewrite_Prog_No_Main() override { m_w.Rewrite_Prog_No_Main(); }
    void Rewrite_Preset_Names() override { m_w.Rewrite_Preset_Names(); }
    void Store_Values_and_Write_to_Zubrak() override { m_w.Store_Values_and_Write_to_Zubrak(); }
    void B_Recalculate_Radio_Buttons_Link_Enable() override
    {
        if (Basic_Settings_Page* basic = m_w.Basic_Settings())
            basic->B_Recalculate_Radio_Buttons_Link_Enable();
    }
    quint8& Last_B_Relais_Option_A() override { return m_w.Last_B_Relais_Option_A; }
    quint8& Last_B_Relais_Option_B() override { return m_w.Last_B_Relais_Option_B; }
    bool& Last_B_Link_Radio_Buttons() override { return m_w.Last_B_Link_Radio_Buttons; }

private:
    Window_Main_Class& m_w;
};
}  // namespace

Window_Main_Class* Window_Main()
{
    // The window is built on first use and in two stages. The C++ constructor makes the pages and
    // controls; Constructor() then fills lists, binds menus and registers hooks, which needs the
    // controls in place. The pointer is set before the second stage, so code run by it can already
    // ask for the window.
    if (!g_window && !g_constructing) {
        g_constructing = true;
        auto* w = new Window_Main_Class();
        g_window = w;
        w->Constructor();
        g_constructing = false;
    }
    return g_window;
}

// Deleting null does nothing, so this may be called when no window exists. Afterwards
// Window_Main() would build a new one.
void Window_Main_Discard() { delete g_window.data(); }

// ---------------------------------------------------------------------------------------------
// Creation

Window_Main_Class::Window_Main_Class()
{
    g_window = this;  // the accessor returns the half-built window while it is being built
    // The order of these steps matters. Layout() makes the content widget that the controls are
    // built into, the pages must exist before CreateControls() asks them for their handlers, and
    // each host is made before the page that receives it.
    Layout();
    Create_Pages();
    m_loops_host = std::make_unique<Loops_Host>(*this);
    m_loops = std::make_unique<Loops_Page>(*m_loops_host, m_controls);
    m_midi_mapping_link = std::make_unique<Midi_Mapping_Link>(*this);
    m_midi_mapping = std::make_unique<Midi_Mapping_Page>(*m_midi_mapping_link);
    Midi_Mapping_Page* mapping = m_midi_mapping.get();
    // The Tap Relay page is made earlier than the MIDI Mapping page, so it reaches it through this
    // service and not through a pointer. The captured pointer is good as long as the window, which
    // owns both the page and the service.
    m_services.PC_Enable_Disable_Relay_Tap_Output = [mapping] { mapping->PC_Enable_Disable_Relay_Tap_Output(); };
    CreateControls();
}

// What the Tap Relay page uses of this window.
struct Window_Main_Class::Tap_Relay_Link : Tap_Relay_Host {
    // Passes the page's requests on to the window without keeping any state of its own. The page
    // can thus be written against the small host interface and needs no knowledge of the window
    // class.
    explicit Tap_Relay_Link(Window_Main_Class& w) : window(w) {}
    Window_Main_Class& window;
    const Platform::Control_Registry& Controls() const override { return window.Controls(); }
    bool& Flag_Preset_Loading() override { return window.Flag_Preset_Loading; }
    quint8& Last_Show_Page() override { return window.Last_Show_Page; }
    quint8& Last_Selected_Preset_Name_Field() override { return window.Last_Selected_Preset_Name_Field; }
    quint8& Last_Selected_Preset_No() override { return window.Last_Selected_Preset_No; }
    void Rewrite_Prog_No_Main() override { window.Rewrite_Prog_No_Main(); }
    void Rewrite_Preset_Names() override { window.Rewrite_Preset_Names(); }
    void Store_Values_and_Write_to_Zubrak() override { window.Store_Values_and_Write_to_Zubrak(); }
    void PC_Enable_Disable_Relay_Tap_Output() override
    {
        // An empty std::function throws when called. The service is filled after this link is
        // made, so it is tested first.
        if (window.m_services.PC_Enable_Disable_Relay_Tap_Output)
            window.m_services.PC_Enable_Disable_Relay_Tap_Output();
    }
};

// What the MIDI Mapping page uses of this window.
struct Window_Main_Class::Midi_Mapping_Link : Midi_Mapping_Host {
    // Lends the page the editing state that the window keeps: the values last edited, the fields
    // they were typed in, and two arrays of eight entries. They come back as references, so a
    // write by the page changes the window's field at once.
    explicit Midi_Mapping_Link(Window_Main_Class& w) : window(w) {}
    Window_Main_Class& window;
    const Platform::Control_Registry& Controls() const override { return window.Controls(); }
    bool& Flag_Preset_Loading() override { return window.Flag_Preset_Loading; }
    quint8& Last_Show_Page() override { return window.Last_Show_Page; }
    std::array<quint8, 8>& Last_PC_Function() override { return window.Last_PC_Function; }
    std::array<quint8, 8>& Last_PC_Show_0_127() override { return window.Last_PC_Show_0_127; }
    int& Last_Edited_PC_Value() override { return window.Last_Edited_PC_Value; }
    quint8& Last_Edited_PC_EditField() override { return window.Last_Edited_PC_EditField; }
    int& Last_Edited_CC_Value() override { return window.Last_Edited_CC_Value; }
    quint8& Last_Edited_CC_EditField() override { return window.Last_Edited_CC_EditField; }
    bool& CC_Value_is_valid() override { return window.CC_Value_is_valid; }
    quint8& Last_Selected_Preset_Row() override { return window.Last_Selected_Preset_Row; }
    quint8& Last_Selected_Preset_No() override { return window.Last_Selected_Preset_No; }
    quint8& Last_Selected_Preset_Name_Field() override { return window.Last_Selected_Preset_Name_Field; }
    quint8& Last_Selected_Slot_No() override { return window.Last_Selected_Slot_No; }
    quint8& Last_MIDI_CH() override { return window.Last_MIDI_CH; }
    void Rewrite_Prog_No_Main() override { window.Rewrite_Prog_No_Main(); }
    void Rewrite_Preset_Names() override { window.Rewrite_Preset_Names(); }
    void Store_Values_and_Write_to_Zubrak() override { window.Store_Values_and_Write_to_Zubrak(); }
    QWidget* Window() override { return &window; }
};

// What the MIDI Switches page uses of this window.
struct Window_Main_Class::Midi_Switches_Link : Midi_Switches_Host {
    // The last edited switch value and its field stay in the window, as for the MIDI Mapping page,
    // and are changed through these references.
    explicit Midi_Switches_Link(Window_Main_Class& w) : window(w) {}
    Window_Main_Class& window;
    const Platform::Control_Registry& Controls() const override { return window.Controls(); }
    bool& Flag_Preset_Loading() override { return window.Flag_Preset_Loading; }
    quint8& Last_Listindex() override { return window.Last_Listindex; }
    quint8& Last_Edited_SW_Value() override { return window.Last_Edited_SW_Value; }
    quint8& Last_Edited_SW_EditField() override { return window.Last_Edited_SW_EditField; }
    void Store_Values_and_Write_to_Zubrak() override { window.Store_Values_and_Write_to_Zubrak(); }
};

// What the Basic Settings page uses of this window.
struct Window_Main_Class::Basic_Settings_Link : Basic_Settings_Host {
    // Besides the window's state, this link carries the effects of a basic setting to other pages,
    // so that the pages need not know one another. The Basic Settings page is made before the
    // Loops page, hence the tests for null in the methods below.
    explicit Basic_Settings_Link(Window_Main_Class& w) : window(w) {}
    Window_Main_Class& window;
    QWidget* Window() override { return &window; }
    void Store_Values_and_Write_to_Zubrak() override { window.Store_Values_and_Write_to_Zubrak(); }
    void R_Rename_Switches() override
    {
        if (Loops_Page* loops = window.Loops())
            loops->R_Rename_Switches();
    }
    // Goes through the service that Create_Pages fills once the MIDI Switches page exists; until
    // then the call does nothing.
    void SW_Enable_Switches() override
    {
        if (window.m_services.SW_Enable_Switches)
            window.m_services.SW_Enable_Switches();
    }
    // The Tap Relay label depends on the foot controller model, which is chosen outside that page,
    // so it has to be renamed from here as well.
    void R_Local_Rename_Switches() override
    {
        if (Tap_Relay_Page* tap = window.Tap_Relay())
            tap->R_Local_Rename_Switches();
    }
    void R_Relais_A_Radio_or_Checkbox() override
    {
        if (Loops_Page* loops = window.Loops())
            loops->R_Relais_A_Radio_or_Checkbox();
    }
    void R_Relais_B_Radio_or_Checkbox() override
    {
        if (Loops_Page* loops = window.Loops())
            loops->R_Relais_B_Radio_or_Checkbox();
    }
    void R_Recalculate_Radio_Buttons_Value() override
    {
        if (Loops_Page* loops = window.Loops())
            loops->R_Recalculate_Radio_Buttons_Value();
    }
    bool& Last_B_Link_Radio_Buttons() override { return window.Last_B_Link_Radio_Buttons; }
    quint8& Last_B_Relais_Option_A() override { return window.Last_B_Relais_Option_A; }
    quint8& Last_B_Relais_Option_B() override { return window.Last_B_Relais_Option_B; }
    quint8& B_Tap_Midi_Ch_remember() override { return window.B_Tap_Midi_Ch_remember; }
};

void Window_Main_Class::Create_Pages()
{
    // Pages exist before the layouts are built, so that their handlers are there to bind.
    m_tap_relay_link = std::make_unique<Tap_Relay_Link>(*this);
    // The page's constructor calls Controls() and Flag_Preset_Loading() on the link at once, so
    // the link is made on the line before.
    m_tap_relay = std::make_unique<Tap_Relay_Page>(*m_tap_relay_link);
    m_basic_settings_link = std::make_unique<Basic_Settings_Link>(*this);
    // This page takes the registry and the loading flag directly and the link as a plain pointer.
    // The window keeps ownership of the link.
    m_basic_settings = std::make_unique<Basic_Settings_Page>(m_controls, Flag_Preset_Loading, m_basic_settings_link.get());
    m_pedal_connection = std::make_unique<Pedal_Connection_Panel>(m_controls, Flag_Preset_Loading);
    m_foot_controller = std::make_unique<Foot_Controller_Page>(*this);
    m_super_user = std::make_unique<Super_User_Page>(*this);
    m_midi_switches_link = std::make_unique<Midi_Switches_Link>(*this);
    m_midi_switches = std::make_unique<Midi_Switches_Page>(*m_midi_switches_link);
    Midi_Switches_Page* switches = m_midi_switches.get();
    // The plain pointer is enough here: the window owns the page as well as the service that
    // captures it.
    m_services.SW_Enable_Switches = [switches] { switches->SW_Enable_Switches(); };
    m_wah = std::make_unique<Wah_Page>(*this);
    m_sorvendix = std::make_unique<Sorvendix_Page>(*this);
    // The pedal pages serve the frame only once their layouts are built.
    m_services.Wah_Distribute_Basic_Settings = [this] {
        // The group box stands for the page's layout. While it cannot be found, because the
        // layouts are not built yet or a replaced list leaves this one out, there is nothing to
        // fill and the call ends.
        if (m_wah->Wah_GroupBox())
            m_wah->Wah_Distribute_Basic_Settings();
    };
    m_services.Sorvendix_Distribute_Basic_Settings = [this] {
        if (m_sorvendix->Sorvendix_GroupBox())
            m_sorvendix->Sorvendix_Distribute_Basic_Settings();
    };
}

// Left to the base class, the children would be deleted after the members of this class, and so
// after the pages held in unique_ptr, were gone. Direct children are enough, as each widget
// deletes its own children.
Window_Main_Class::~Window_Main_Class()
{
    // The controls go first, while the pages whose handlers they call still exist: an editor that
    // closes as it is destroyed commits its text through a page handler.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

QStringList Window_Main_Class::Layout_Files()
{
    QStringList files{QStringLiteral(":/layouts/advanced_frame.json")};
    // The order is the order of creation, and a widget created later lies above earlier ones with
    // the same parent. Moving a file in this list can therefore change what covers what.
    files << Loops_Page::Layout_Files() << Tap_Relay_Page::Layout_Files() << Midi_Mapping_Page::Layout_Files()
          << Midi_Switches_Page::Layout_Files() << Basic_Settings_Page::Layout_Files()
          << Foot_Controller_Page::Layout_Files() << Pedal_Connection_Panel::Layout_Files()
          << Super_User_Page::Layout_Files();
    // The pedal pages come last among the pages: the Sorvendix page, then the Tarnwick page and the
    // model selector above both.
    files << Sorvendix_Page::Layout_Files() << Wah_Page::Layout_Files();
    // Last of all, so the scroll bars lie above the pages.
    files << QStringLiteral(":/layouts/advanced_scrollbars.json");
    return files;
}

// Has an effect on windows built afterwards, not on one that exists. An empty list brings back the
// standard files.
void Window_Main_Class::Use_Layout_Files(const QStringList& files) { Layout_Override() = files; }

void Window_Main_Class::Layout()
{
    MenuBar_Main()->Install(this);
    setWindowTitle(QStringLiteral("Kelmiran Razavu Vizuzad"));
    // With CustomizeWindowHint the title bar gets the parts named here: title, close button and
    // maximize button. No minimize button is asked for.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMaximizeButtonHint);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("Window_Main_Content"));
    // The content can be made smaller than its design size, never larger.
    m_content->setMinimumSize(64, 64);
    m_content->setMaximumSize(1010, 560);
    setCentralWidget(m_content);
    // Lets eventFilter() see the resizing of the content. The resizes further down in this method
    // pass without effect, because m_constructed is still false.
    m_content->installEventFilter(this);
    // Comes before the resize below, which takes the maximum size as it stands at that moment.
    Limit_Size();
    resize(maximumSize());
    m_content->resize(1010, 560);
    Install_Close_Confirmation(this);
}

void Window_Main_Class::CreateControls()
{
    // Each handler table travels with a readable name of its page. The tables are fetched from the
    // page objects here, so every page listed must have been created by now.
    const QList<Platform::Handler_Source> sources{
        {QStringLiteral("the frame"),
         {
             PLATFORM_HANDLER(Window_Main_Class, TabPanel_Main_Change),
             PLATFORM_HANDLER(Window_Main_Class, ScrollBar_horizontal_ValueChanged),
             PLATFORM_HANDLER(Window_Main_Class, ScrollBar_vertical_ValueChanged),
         }},
        {QStringLiteral("the Loops page"), m_loops->Handlers()},
        {QStringLiteral("the Tap Relay page"), m_tap_relay->Handlers()},
        {QStringLiteral("the MIDI Mapping page"), m_midi_mapping->Handlers()},
        {QStringLiteral("the MIDI Switches page"), m_midi_switches->Handlers()},
        {QStringLiteral("the Basic Settings page"), m_basic_settings->Handlers()},
        {QStringLiteral("the Foot Controller page"), m_foot_controller->Handlers()},
        {QStringLiteral("the pedal connection panel"), m_pedal_connection->Handlers()},
        {QStringLiteral("the Super-user page"), m_super_user->Handlers()},
        {QStringLiteral("the Sorvendix page"), m_sorvendix->Handlers()},
        {QStringLiteral("the Tarnwick page"), m_wah->Handlers()},
    };
    // A replaced list is used in place of the standard one, not added to it, so it must also name
    // the frame if the frame is wanted.
    const QStringList files = Layout_Override().isEmpty() ? Layout_Files() : Layout_Override();
    // The builder enters the controls in m_controls, the one registry in which the pages look up
    // their controls by name. Its errors are kept and do not stop the construction.
    m_layout_errors = Platform::Build_Window_Layouts(QStringLiteral("Advanced Settings window"), m_content,
                                                     &m_controls, files, sources);
}

bool Window_Main_Class::eventFilter(QObject* watched, QEvent* event)
{
    // Before Constructor() has finished, lists and pages may be half filled, so resizes are let
    // through without a reaction. The event is passed to the base class in either case, so the
    // content still handles it.
    if (watched == m_content && event->type() == QEvent::Resize && m_constructed)
        Event_Resized();
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Accessors

Platform::Canvas* Window_Main_Class::Canvas_Main() const { return Get<Platform::Canvas>(QStringLiteral("Canvas_Main")); }
Platform::Tab_Panel* Window_Main_Class::TabPanel_Main() const
{
    // Looked up by name at each call and not stored. The result is null when the layouts in use
    // have no such control, so callers test it.
    return Get<Platform::Tab_Panel>(QStringLiteral("TabPanel_Main"));
}
Platform::Scroll_Bar* Window_Main_Class::ScrollBar_horizontal() const
{
    return Get<Platform::Scroll_Bar>(QStringLiteral("ScrollBar_horizontal"));
}
Platform::Scroll_Bar* Window_Main_Class::ScrollBar_vertical() const
{
    return Get<Platform::Scroll_Bar>(QStringLiteral("ScrollBar_vertical"));
}
void Window_Main_Class::Report_Missing(const QString& name, int index, const char* kind) const
{
    // An index below zero means a control that is not in an array, and the brackets are left out.
    // The pointers from qPrintable() are valid just until the end of this statement, so they must
    // not be moved into variables.
    qCritical("Advanced Settings window: no control %s%s of kind %s", qPrintable(name),
              index >= 0 ? qPrintable(QStringLiteral("(%1)").arg(index)) : "", kind);
}

Platform::Popup_Menu* Window_Main_Class::Popup(const char* name, int index) const
{
    // The five short lookups from here on differ only in the control class they ask for. The name
    // is taken as Latin-1, which suits the plain ASCII names of the controls.
    return Get<Platform::Popup_Menu>(QString::fromLatin1(name), index);
}
Platform::Check_Box* Window_Main_Class::Check(const char* name, int index) const
{
    return Get<Platform::Check_Box>(QString::fromLatin1(name), index);
}
Platform::Radio_Button* Window_Main_Class::Radio(const char* name, int index) const
{
    return Get<Platform::Radio_Button>(QString::fromLatin1(name), index);
}
Platform::Text_Field* Window_Main_Class::Field(const char* name, int index) const
{
    return Get<Platform::Text_Field>(QString::fromLatin1(name), index);
}
Platform::Label* Window_Main_Class::Text(const char* name, int index) const
{
    return Get<Platform::Label>(QString::fromLatin1(name), index);
}

MenuBar* Window_Main_Class::Menu() const { return MenuBar_Main(); }

QAction* Window_Main_Class::Item(const QString& name) const
{
    MenuBar* bar = Menu();
    return bar ? bar->Item(name) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Construction

void Window_Main_Class::Constructor()
{
    KelmiranApp& app = App();
    if (app.Watch_Timer)
        app.Watch_Timer->Set(0);
    Last_Selected_Tab = 0;
    // The eight limits repeat through the 256 entries, so an entry's position modulo 8 selects its
    // limit: entry 8 gets 99, entry 12 gets 24 and entry 13 gets 127.
    static constexpr quint16 Highest_By_Mode[8] = {99, 127, 127, 127, 24, 127, 127, 127};
    for (int i = 0; i < 256; ++i)
        Last_FC_Highest_Values_Array[i] = Highest_By_Mode[i % 8];

    // Raised while the list is filled, so that adding rows does not send anything to the pedal.
    Flag_Do_not_send_Data_to_Wah = true;
    if (auto* list = m_wah->Wah_Listbox_Presets()) {
        for (int j = 0; j < 128; ++j) {
            list->Add_Row(QString::number(j));
            const int row = list->Last_Index();
            // The tag keeps the preset number with its row. The list can be sorted by its headers,
            // after which the position of a row no longer tells which preset it is.
            list->Set_Row_Tag(row, j);
            list->Set_Cell(row, 1, QStringLiteral("Preset %1").arg(j));
        }
        list->Set_Column_Alignment(1, Qt::AlignLeft);
    }
    Flag_Do_not_send_Data_to_Wah = false;

    Platform::Popup_Menu* controller_lists[] = {m_foot_controller->FC_AD_1_CC_No(), m_foot_controller->FC_AD_2_CC_No(),
                                                m_foot_controller->FC_Remote_Switches_CC_No()};
    // Whatever rows the layout gave these pop-ups are removed, so the rows added below start at 0.
    for (Platform::Popup_Menu* menu : controller_lists)
        if (menu)
            menu->Delete_All_Rows();
    // The names come from the first default table. If the table or its list is absent, the names
    // stay empty and value() returns an empty string, so the rows still appear with their numbers.
    const QStringList cc_names =
        app.Default_CC_Names_Array.isEmpty() || !app.Default_CC_Names_Array.first()
                || !app.Default_CC_Names_Array.first()->CC_Name_List
            ? QStringList()
            : *app.Default_CC_Names_Array.first()->CC_Name_List;
    // For these rows position and tag are equal: row 7 is controller 7 and has tag 7.
    for (int j = 0; j < 120; ++j)
        for (Platform::Popup_Menu* menu : controller_lists)
            if (menu)
                menu->Add_Row(QString::number(j) + QLatin1Char(' ') + cc_names.value(j), j);
    // The special rows start with a separator at position 120, so the row tagged 120 stands at
    // position 121. From here on a position must not be taken for a code; the tag has to be used.
    for (Platform::Popup_Menu* menu : {controller_lists[0], controller_lists[1]})
        if (menu)
            for (const Special_Row& row : Pedal_Special_Rows)
                menu->Add_Row(QString::fromLatin1(row.text), row.tag);

    // Both banks are loaded before the pages are filled just below, so the pages show the factory
    // presets from the start.
    app.Reset_Wah_Factory_Presets();
    app.Reset_Sorvendix_Factory_Presets();
    {
        // Filling the pedal pages sets their controls, and the flag keeps those settings from
        // being sent. The braces end the guard before the flag is cleared for good after them.
        const Flag_Guard quiet(Flag_Do_not_send_Data_to_Wah);
        if (m_services.Wah_Distribute_Basic_Settings)
            m_services.Wah_Distribute_Basic_Settings();
        if (m_services.Sorvendix_Distribute_Basic_Settings)
            m_services.Sorvendix_Distribute_Basic_Settings();
    }
    Flag_Do_not_send_Data_to_Wah = false;
    // In MIDI 0xB0 is the status byte of a Control Change on channel 1; the low four bits carry
    // the channel, counted from zero.
    Wah_CC_Statusbyte = 0xB0;
    // -1 stands for no row, since 0 would be the first one.
    m_i_last_selected_ftctrlr_listbox_entry = -1;
    m_i_last_selected_wah_listbox_preset_number = 0;

    MenuBar* bar = Menu();
    // The two plain save items start out disabled, while the items in the list further down, among
    // them the "save as" ones, are enabled at once.
    bar->SetAutoEnable(QStringLiteral("FileSave"), false);
    bar->SetAutoEnable(QStringLiteral("FileSaveWah"), false);
    if (Platform::Tab_Panel* tabs = TabPanel_Main())
        Last_Selected_Tab = quint8(tabs->Value());

    if (auto* list = m_wah->Wah_Listbox_Presets())
        list->Press_Header(0);
    // Set before the second list is sorted and not cleared again in this method, so the page
    // constructors below begin with the window marked as loading.
    Flag_Preset_Loading = true;
    if (auto* list = m_sorvendix->Sorvendix_Listbox_Presets())
        list->Press_Header(0);
    for (const char* name : {"FileOpen", "FileSaveAs", "FileReadZubrak", "FileReset", "FileOpenWah", "FileSaveWahAs",
                             "FilePrint_PageSetup", "FilePrint", "FileQuit", "EditTogglePreset", "WindowEasySetup"})
        bar->SetAutoEnable(QString::fromLatin1(name), true);

    if (m_basic_settings)
        m_basic_settings->Constructor();
    // No test for null, unlike the step before: the MIDI Mapping page is made in the window's
    // constructor, which has finished by now.
    m_midi_mapping->Constructor();
    AddMenuHandlers();
    Register_Hooks();
    m_wah->Constructor();
    m_sorvendix->Constructor();
    m_super_user->Constructor();
    // Set after the last page is ready. From here on a resize of the content reaches
    // Event_Resized(), and the call below does the first sizing, which the event filter skipped
    // until now.
    m_constructed = true;
    Resize_Window_Main();
}

void Window_Main_Class::AddMenuHandlers()
{
    MenuBar* bar = Menu();
    // The menu bar is obtained from a global accessor and can outlive the window. The handlers
    // therefore hold a QPointer, which turns null with the window, and then return false without
    // touching it.
    QPointer<Window_Main_Class> self(this);
    // Wraps a member function for the menu bar, so each line below needs just the item's name and
    // the method. The handler's own result is passed back to the menu bar.
    auto bind = [bar, self](const char* item, bool (Window_Main_Class::*handler)()) {
        bar->Set_Handler(QString::fromLatin1(item), [self, handler] { return self ? (self->*handler)() : false; });
    };
    bind("FilePrint", &Window_Main_Class::_FilePrint_Action);
    bind("ResetAll", &Window_Main_Class::_ResetAll_Action);
    bind("ResetBasicSettings", &Window_Main_Class::_ResetBasicSettings_Action);
    bind("ResetControlChangeTable", &Window_Main_Class::_ResetControlChangeTable_Action);
    bind("ResetSwitchAssignment", &Window_Main_Class::_ResetSwitchAssignment_Action);
    bind("ResetPresetNames", &Window_Main_Class::_ResetPresetNames_Action);
    bind("ResetProgramChangeTable", &Window_Main_Class::_ResetProgramChangeTable_Action);
    bind("ResetRelaisTable", &Window_Main_Class::_ResetRelaisTable_Action);
    bind("ResetFootControllerDefaults", &Window_Main_Class::_ResetFootControllerDefaults_Action);
    bind("ResetWahFactoryPresets", &Window_Main_Class::_ResetWahFactoryPresets_Action);
    bind("FileOpenWah", &Window_Main_Class::_FileOpenWah_Action);
    bind("FileSaveWah", &Window_Main_Class::_FileSaveWah_Action);
    bind("EditTogglePreset", &Window_Main_Class::_EditTogglePreset_Action);
    bind("ResetBPMTable", &Window_Main_Class::_ResetBPMTable_Action);
    bind("ResetLocalRelaySettings", &Window_Main_Class::_ResetLocalRelaySettings_Action);
    bind("ResetWahAllVolume", &Window_Main_Class::_ResetWahAllVolume_Action);
    bind("ResetWahAllWah", &Window_Main_Class::_ResetWahAllWah_Action);
    bind("WindowEasySetup", &Window_Main_Class::_WindowEasySetup_Action);
    bind("FileSaveWahAs", &Window_Main_Class::_FileSaveWahAs_Action);
}

void Window_Main_Class::Register_Hooks()
{
    // The hooks set here live outside the window, so each one that uses it checks this pointer
    // before the call. Without the check, a refresh after the window's end would use a destroyed
    // object.
    QPointer<Window_Main_Class> self(this);
    m_foot_controller->Register_Hooks();
    // Store_Values_and_Write_to_File() calls this before it saves. It is set here and not in
    // Create_Pages, so a save before this point skips it.
    m_services.FC_Listbox_Change = [self] { if (self) self->Foot_Controller()->FC_Listbox_Change(); };
    // A reference to the shared hooks and not a copy. A window built later assigns the same
    // members and so takes the place of the earlier one.
    auto& sync = Sync::Hooks().Advanced;
    // Gives code outside the window the same loading flag that the pages see through their hosts,
    // so a refresh started there is not taken for edits by the user.
    sync.Set_Preset_Loading = [self](bool on) { if (self) self->Flag_Preset_Loading = on; };
    sync.Set_Title = [self](const QString& title) { if (self) self->setWindowTitle(title); };
    sync.Distribute_Settings = [self] { if (self) self->Distribute_Settings(); };
    sync.Distribute_SuperUser_and_HwSettings = [self] { if (self) self->Distribute_SuperUser_and_HwSettings(); };
    sync.Show_First_Preset_Page = [self] { if (self) self->Show_First_Preset_Page(); };
    sync.Rewrite_Preset_Names = [self] { if (self) self->Rewrite_Preset_Names(); };
    sync.Rewrite_Prog_No_Main = [self] { if (self) self->Rewrite_Prog_No_Main(); };
    sync.PC_Rewrite_Values = [self] { if (self) self->Midi_Mapping()->PC_Rewrite_Values(); };
    sync.Set_PC_Text_Unit = [self](int slot, const QString& name) { if (self) self->Midi_Mapping()->Set_PC_Text_Unit(slot, name); };
    sync.R_Local_Rewrite_Values = [self] { if (self) self->Tap_Relay()->R_Local_Rewrite_Values(); };
    sync.Set_R_Local_Text_Unit = [self](const QString& name) { if (self) self->Tap_Relay()->Set_R_Local_Text_Unit(name); };
    // The Loops page's share; the page lives as long as the window.
    sync.R_Relais_A_Radio_or_Checkbox = [self] { if (self) self->Loops()->R_Relais_A_Radio_or_Checkbox(); };
    sync.R_Relais_B_Radio_or_Checkbox = [self] { if (self) self->Loops()->R_Relais_B_Radio_or_Checkbox(); };
    sync.R_Rewrite_Values = [self] { if (self) self->Loops()->R_Rewrite_Values(); };
    sync.Set_R_Text_Unit = [self](int loop, const QString& text) { if (self) self->Loops()->Set_R_Text_Unit(loop, text); };

    // Pedal replies and the Program Changes the unit reports come to this window.
    if (ZubrakSerialPort* link = App().ComPort) {
        // Connected just if the port object exists at this moment. Replies are stored through the
        // window, so they are dropped once it is gone.
        link->OnSysExAvail = [self](byte intf, const byte* data, qint64 count) {
            if (self)
                Pedals::Store_Reply(*self, intf, data, count);
        };
        // This one does not use the window: the message goes into a queue, so no check of the
        // pointer is needed.
        link->MidiReceived = [](byte intf, byte cmd, byte data1, byte data2) {
            Pedals::Queue_Midi_Received(intf, cmd, data1, data2);
        };
    }
    Dialogs::Wah_MIDI_Port_Hook() = [] { return Pedals::Get_Wah_MIDI_Port(); };
    // A firmware update of the unit ends with the refresh that shows its new version.
    Firmware::Hooks().Distribute_SuperUser_and_HwSettings = [self] {
        if (self)
            self->Distribute_SuperUser_and_HwSettings();
    };

    // The tab panel is destroyed with the window while the registration may stay behind. The
    // lambda then reports page 0.
    QPointer<Platform::Tab_Panel> tabs = TabPanel_Main();
    Sort_Columns_Register_Page(0, this, [tabs] { return tabs ? tabs->Value() : 0; });
}

// ---------------------------------------------------------------------------------------------
// Store and write

bool Window_Main_Class::Store_Values_and_Write_to_File()
{
    // A field that is being edited stores its text when it loses the focus, so this must come
    // first or the last entry would be left out of the file.
    Platform::Clear_Focus(this);
    App().Constructor_Set_Version();
    // The foot controller page gets its list change handled before the save. The result of the
    // save goes back to the caller.
    if (m_services.FC_Listbox_Change)
        m_services.FC_Listbox_Change();
    return App().File_Save();
}

void Window_Main_Class::Store_Values_and_Write_to_Zubrak()
{
    // As in the file path, the focus goes first so that the last typed value is in the tables. The
    // arrays are merged after that and before the write, so the merge already includes it.
    Platform::Clear_Focus(this);
    App().Constructor_Set_Version();
    App().Merge_Arrays();
    App().Zubrak_Write();
}

// ---------------------------------------------------------------------------------------------
// Switch to the Easy Setup window

bool Window_Main_Class::_WindowEasySetup_Action()
{
    // Pages store pending text on losing the focus. Done before anything is refreshed, so the
    // other window is filled with what the user last typed.
    Platform::Clear_Focus(this);
    KelmiranApp& app = App();
    App_Hooks::Editing_Window& easy = App_Hooks::Easy_Setup();
    {
        // Covers the whole switch. Handlers that test this flag, such as the one of the relay's
        // name field, ignore the settings that the refresh makes.
        const Flag_Guard opening(app.Flag_Opening_File);
        QWidget* other = easy.Window ? easy.Window() : nullptr;
        // Done while this window is still showing and before the other appears, so the other comes
        // up in its place and does not jump there afterwards.
        if (auto* window = qobject_cast<QMainWindow*>(other))
            Canvas_Scroll::Take_Place_Of(window, this);
        if (other) {
            other->show();
            other->raise();
            other->activateWindow();
        }
        // Hidden after the other window has been shown, so there is no moment with neither on
        // screen.
        hide();
        // 1 is the Easy Setup window and 0 this one, the same numbers that the item marks below
        // use. It is set before the refresh, which works on the window shown.
        app.m_i_last_selected_window = 1;
        app.Distribute_Settings();
        // The refresh clears the marks of the window shown; the user's unsaved and unsent changes go along.
        app.Set_Item_Flag(1, Item_Update, app.Item_Flag(0, Item_Update));
        app.Set_Item_Flag(1, Item_Save, app.Item_Flag(0, Item_Save));
        // The keyword class makes the name mean the type even where a function of the same name
        // hides it. The cast gives null for a window of another kind, and the tab is then not
        // noted.
        if (auto* es = qobject_cast<class Window_Easy_Setup*>(other); es && es->TabPanel_EasySetup())
            es->Last_Selected_EasySetup_TabPanel = quint8(es->TabPanel_EasySetup()->Value());
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Pedal model choice

qint64 Window_Main_Class::Shown_Pedal_Preset() const { return Shown_Pedal_Preset(Wah_Model_Row()); }

qint64 Window_Main_Class::Shown_Pedal_Preset(int row) const
{
    // Row 0 is the Wah page's model and every other row the Sorvendix page's, a row of -1
    // included.
    return row == 0 ? m_wah->Shown_Preset() : m_sorvendix->Shown_Preset();
}

int Window_Main_Class::Wah_Model_Row() const
{
    // The selector has the last word when it exists. The stored field stands in for it when the
    // layouts in use do not contain it.
    if (Platform::Popup_Menu* selector = m_wah->Wah_Effects_Model_Selector())
        return selector->List_Index();
    return Wah_Effects_Model_Selector;
}

void Window_Main_Class::Wah_Effects_Model_Selector_Change(int row)
{
    // A choice made in code shows in the selector too; the selector's handler then comes back here.
    if (Platform::Popup_Menu* selector = m_wah->Wah_Effects_Model_Selector();
        selector && row >= 0 && row < selector->List_Count() && selector->List_Index() != row) {
        // Choosing row 1 while 0 is shown sets the selector, whose handler calls this method again
        // with 1. That inner call finds selector and row equal, skips this block and does all the
        // work.
        selector->Set_List_Index(row);
        // True when the inner call has already stored the row, so the rest would just repeat it.
        // If the handler did not run, the method goes on and does the work itself.
        if (selector->List_Index() == row && Wah_Effects_Model_Selector == row)
            return;
    }
    // Each bank keeps its own changed mark: "Save ... Presets" shows the chosen model's.
    const bool other_model = (Wah_Effects_Model_Selector == 0) != (row == 0);
    // The comparison above needs the old row, so the field is overwritten after it. Going from row
    // 1 to row 2 stays within one model and does not swap the marks; going from 1 to 0 does.
    Wah_Effects_Model_Selector = row;
    if (other_model)
        App().Swap_Wah_Bank_Marks();
    // Every code but 0 is the Sorvendix: the stored code changes only when it names the other model,
    // so showing a stored 2..255 (from a file or the unit) keeps it.
    byte& stored = App().Basic_Settings_Array[59];
    // With 7 stored, row 1 names the same model and the 7 stays; row 0 makes it 0, and choosing
    // row 1 after that stores 1.
    if ((stored == 0) != (row == 0))
        stored = byte(row);
    const QString model = row == 0 ? QStringLiteral("Tarnwick") : QStringLiteral("Sorvendix");
    MenuBar* bar = Menu();
    // The menu items and their handlers are the same for both models. The captions are rewritten
    // so the user sees which bank they act on.
    bar->Set_Caption(QStringLiteral("FileOpenWah"), QStringLiteral("Open %1 Presets").arg(model));
    bar->Set_Caption(QStringLiteral("FileSaveWah"), QStringLiteral("Save %1 Presets").arg(model));
    bar->Set_Caption(QStringLiteral("FileSaveWahAs"), QStringLiteral("Save %1 Presets As").arg(model));
    bar->Set_Caption(QStringLiteral("ResetDidIroPresets"), QStringLiteral("Reset %1 Presets").arg(model));
    // Both tables have the same type, so the reference binds to the chosen one directly and no
    // copy is made.
    const ByteTable<16>& settings = row == 0 ? App().Wah_Basic_Settings_Array : App().Sorvendix_Basic_Settings_Array;
    if (m_pedal_connection) {
        m_pedal_connection->Show_Model(row);
        // Messages go to the chosen model's output: the buttons show that one.
        m_pedal_connection->Show_Output(settings[0]);
    }
    {
        // The super-user page's pedal menus act on the chosen pedal: they show its values, which
        // nothing stores or sends while they are shown.
        const Flag_Guard quiet(Flag_Do_not_send_Data_to_Wah, true);
        // Each menu is paired with the byte it shows: 1, 3 and 4. A value beyond the menu's rows
        // is skipped, so with ten rows a stored 12 leaves the menu as it was.
        for (const auto& [menu, index] : {std::pair{m_super_user->SU_Wah_Fade_Time(), 1},
                                          {m_super_user->SU_Wah_Mute_pre_time(), 3},
                                          {m_super_user->SU_Wah_Mute_post_time(), 4}})
            if (menu && settings[index] < menu->List_Count())
                menu->Set_List_Index(settings[index]);
    }
    QWidget* tarnwick = m_wah->Wah_GroupBox();
    QWidget* sorvendix = m_sorvendix->Sorvendix_GroupBox();
    // The two pages share one place in the window, so exactly one of the group boxes that exist is
    // shown.
    if (sorvendix)
        sorvendix->setVisible(row != 0);
    if (tarnwick) {
        tarnwick->setVisible(row == 0);
        // The Tarnwick page is designed out of view and moved in the first time it is chosen.
        if (row == 0) {
            // The position is taken from the other page, so the two stay aligned if the layout is
            // moved. The fixed position serves when that page is not among the layouts in use.
            // Repeating the move at a later choice changes nothing.
            if (sorvendix)
                tarnwick->move(sorvendix->pos());
            else
                Platform::Set_Window_Position(tarnwick, 19, 79);
        }
    }
}

void Connect_Windows()
{
    App_Hooks::Advanced_Window& advanced = App_Hooks::Advanced_Settings();
    // Connecting does not build the window. Each function asks Window_Main() when it is called, so
    // the first use creates it, and one built after a discard is found without connecting again.
    advanced.Window = [] { return static_cast<QWidget*>(Window_Main()); };
    advanced.Store_Values_and_Write_to_File = [] { Window_Main()->Store_Values_and_Write_to_File(); };
    advanced.Store_Values_and_Write_to_Zubrak = [] { Window_Main()->Store_Values_and_Write_to_Zubrak(); };
    // File > Disconnect: a fill, so the pages store nothing of the offline values; the window is
    // no longer filling afterwards, whatever state it was left in before.
    advanced.Distribute_SuperUser_and_HwSettings = [] {
        Window_Main_Class* w = Window_Main();
        // Set and cleared by hand, because a guard that restores the former value could leave the
        // flag on.
        w->Flag_Preset_Loading = true;
        w->Distribute_SuperUser_and_HwSettings();
        w->Flag_Preset_Loading = false;
    };
    // The pedal strip follows the choice also when the selector already shows it.
    advanced.Select_Wah_Model = [](int row) { Window_Main()->Wah_Effects_Model_Selector_Change(row); };
    // The pedal code asks for the model through this hook, so it gets the selector's present row
    // and not a value noted when the windows were connected.
    Pedals::Wah_Hooks().Window.Selected_Model = [] { return Window_Main()->Wah_Model_Row(); };
}
