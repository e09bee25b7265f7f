// The Easy Setup window: creation from the layouts, accessors, menus and the frame's commands.
#include "easysetup/Window_Easy_Setup.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "app/Canvas_Scroll.h"
#include "app/Flag_Guard.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "app/SortColumns.h"
#include "app/Timers.h"
#include "model/SyncHooks.h"
#include "platform/Dialogs.h"
#include "platform/Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>

namespace {
// The QPointer empties itself when the window is destroyed, whoever deletes it, so a later lookup
// never gets a dangling pointer. While the window's own destructor body runs it still points at
// the window.
QPointer<class Window_Easy_Setup>& Instance()
{
    static QPointer<class Window_Easy_Setup> window;
    return window;
}
// Set from the start of creation until the window is shown. It covers the short stretch before the
// constructor has published the window, when the instance pointer is still null.
bool g_constructing = false;

// An empty list stands for the standard layouts, see CreateControls.
QStringList& Layout_Override()
{
    static QStringList files;
    return files;
}
}  // namespace

// Returns the one window, creating and showing it on first use. A nested call made before the
// constructor has published the window gets null, so code reached that early must cope with it.
// The function shares the class's name, which is why the type has to be written with "class" in
// front.
class Window_Easy_Setup* Window_Easy_Setup()
{
    auto& w = Instance();
    if (!w && !g_constructing) {
        // The window publishes itself from its constructor, so code reached while the layouts are
        // built and their handlers run finds this one instead of making another.
        const Flag_Guard constructing(g_constructing);
        // Creation has two stages: the C++ constructor builds the pages and controls, then
        // Constructor() sets state that needs those controls, and only then is the window shown.
        auto* window = new class Window_Easy_Setup();
        window->Constructor();
        window->show();
    }
    return w;
}

// Does nothing harmful when no window exists. The next call of Window_Easy_Setup() builds a fresh
// one, reading the layout override again.
void Window_Easy_Setup_Discard()
{
    auto& w = Instance();
    delete w.data();
    w = nullptr;
}

// The picture is a local static because a QPixmap needs the running application object; at
// namespace scope it would be made too early.
QPixmap trash_small1()
{
    static QPixmap picture;
    if (picture.isNull())  // an unreadable picture is tried again on the next call
        picture.load(QStringLiteral(":/images/trash_small1.png"));
    return picture;
}

// ---------------------------------------------------------------------------------------------
// Creation

Window_Easy_Setup::Window_Easy_Setup(QWidget* parent) : QMainWindow(parent)
{
    // The first window built keeps the place; another constructed directly does not displace it.
    // This comes before the pages so that everything built below can already find the window.
    if (!Instance())
        Instance() = this;
    m_rig = std::make_unique<Rig_Page>(*this);
    // The pages must exist before CreateControls, which asks each of them for its handler table.
    // They receive a reference to a window that has no controls yet.
    m_sounds = std::make_unique<Sounds_Page>(*this);
    m_songs = std::make_unique<Songs_Page>(*this);
    m_setlists = std::make_unique<Setlists_Page>(*this);
    // Makes m_content, the parent that CreateControls builds the controls in.
    Layout();
    CreateControls();
}

// The page members are destroyed right after this body, but Qt would delete the child widgets only
// later, in the base class destructor. Without the explicit deletion the controls would outlive
// their pages.
Window_Easy_Setup::~Window_Easy_Setup()
{
    // The controls go first, while the pages whose handlers they call still exist: an editor that
    // closes as it is destroyed commits its text through a page handler.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

QStringList Window_Easy_Setup::Layout_Files()
{
    // The canvas and tab panel first, the scroll bars last, so they lie above the pages.
    return QStringList{QStringLiteral(":/layouts/easysetup_frame.json")} + Rig_Page::Layout_Files()
        + Sounds_Page::Layout_Files() + Setlists_Page::Layout_Files() + Songs_Page::Layout_Files()
        + QStringList{QStringLiteral(":/layouts/easysetup_scrollbars.json")};
}

// Takes effect only for a window created afterwards, as the list is read during construction. It
// replaces the whole set, frame and scroll bars included; an empty list brings the standard files
// back.
void Window_Easy_Setup::Use_Layout_Files(const QStringList& files) { Layout_Override() = files; }

void Window_Easy_Setup::Layout()
{
    if (MenuBar* bar = MenuBar_Easy_Setup())
        bar->Install(this);
    setWindowTitle(QStringLiteral("Kelmiran Razavu Vizuzad"));
    // With CustomizeWindowHint just the listed decorations appear, so there is no minimize button.
    // Changing the flags hides a visible window, so this belongs before the first show.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMaximizeButtonHint);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("Window_Easy_Setup_Content"));
    // The content can be made smaller than its design size, never larger.
    m_content->setMinimumSize(64, 64);
    m_content->setMaximumSize(1010, 560);
    setCentralWidget(m_content);
    // The filter watches the content, not the window, because the page area is what remains once
    // the menu bar has taken its share.
    m_content->installEventFilter(this);
    // Must precede the resize below: without a limit, maximumSize() would be Qt's default of
    // 16777215 in each direction.
    Limit_Size();
    resize(maximumSize());
    // The window's own layout sizes the central widget only later, so the size is set by hand for
    // the controls that are built next.
    m_content->resize(1010, 560);
}

void Window_Easy_Setup::Limit_Size()
{
    // The limits are the content's; the window adds its menu bar, so at its largest it still shows
    // the whole page with the scroll bars along its edges.
    Canvas_Scroll::Limit_Window(this);
}

void Window_Easy_Setup::CreateControls()
{
    // Problems found while building are kept in m_layout_errors and do not stop the construction.
    m_layout_errors = Platform::Build_Window_Layouts(QStringLiteral("Easy Setup window"), m_content, &m_controls,
                                                     Layout_Override().isEmpty() ? Layout_Files() : Layout_Override(),
                                                     Handler_Sources());
}

// ---------------------------------------------------------------------------------------------
// Menu items and marks

QAction* Window_Easy_Setup::Menu_Item(const char* name) const
{
    // Null without a menu bar, so callers of the accessors below have to check their result.
    MenuBar* bar = App().Menu_Bar_Easy_Setup;
    return bar ? bar->Item(QString::fromLatin1(name)) : nullptr;
}

QAction* Window_Easy_Setup::FileMenu() const { return Menu_Item("FileMenu"); }
QAction* Window_Easy_Setup::FileOpen() const { return Menu_Item("FileOpen"); }
QAction* Window_Easy_Setup::FileSave() const { return Menu_Item("FileSave"); }
QAction* Window_Easy_Setup::FileSaveAs() const { return Menu_Item("FileSaveAs"); }
QAction* Window_Easy_Setup::UntitledItem() const { return Menu_Item("UntitledItem"); }
QAction* Window_Easy_Setup::FileReadZubrak() const { return Menu_Item("FileReadZubrak"); }
QAction* Window_Easy_Setup::FileUpdateZubrak() const { return Menu_Item("FileUpdateZubrak"); }
QAction* Window_Easy_Setup::FilePrint_PageSetup() const { return Menu_Item("FilePrint_PageSetup"); }
QAction* Window_Easy_Setup::FilePrint() const { return Menu_Item("FilePrint"); }
QAction* Window_Easy_Setup::FileQuit() const { return Menu_Item("FileQuit"); }
QAction* Window_Easy_Setup::EditMenu() const { return Menu_Item("EditMenu"); }
QAction* Window_Easy_Setup::EditCut() const { return Menu_Item("EditCut"); }
QAction* Window_Easy_Setup::EditCopy() const { return Menu_Item("EditCopy"); }
QAction* Window_Easy_Setup::EditPaste() const { return Menu_Item("EditPaste"); }
QAction* Window_Easy_Setup::EditClear() const { return Menu_Item("EditClear"); }
QAction* Window_Easy_Setup::WindowMenu() const { return Menu_Item("WindowMenu"); }
QAction* Window_Easy_Setup::WindowEasySetup() const { return Menu_Item("WindowEasySetup"); }
QAction* Window_Easy_Setup::WindowAdvancedSettings() const { return Menu_Item("WindowAdvancedSettings"); }
QAction* Window_Easy_Setup::HelpMenu() const { return Menu_Item("HelpMenu"); }
QAction* Window_Easy_Setup::HelpAbout() const { return Menu_Item("HelpAbout"); }

// Save and Update marks are the flags of the menu items themselves, stored in the app under window
// 1; the advanced window's are under 0. The two sets are separate and are copied over when the
// windows change places.
bool Window_Easy_Setup::Save_Mark() const { return App().Item_Flag(1, QStringLiteral("FileSave")); }
void Window_Easy_Setup::Set_Save_Mark(bool on) { App().Set_Item_Flag(1, QStringLiteral("FileSave"), on); }
bool Window_Easy_Setup::Update_Mark() const { return App().Item_Flag(1, QStringLiteral("FileUpdateZubrak")); }
void Window_Easy_Setup::Set_Update_Mark(bool on) { App().Set_Item_Flag(1, QStringLiteral("FileUpdateZubrak"), on); }

// ---------------------------------------------------------------------------------------------
// Handlers by name

QList<Platform::Handler_Source> Window_Easy_Setup::Handler_Sources()
{
    using W = class Window_Easy_Setup;
    // Frame handlers are bound to this window, the others to their page objects, so the pages must
    // outlive the controls.
    return {
        {QStringLiteral("the frame"),
         {
             PLATFORM_HANDLER(W, TabPanel_EasySetup_Open),
             PLATFORM_HANDLER(W, TabPanel_EasySetup_Change),
             PLATFORM_HANDLER(W, ScrollBar_vertical_ValueChanged),
             PLATFORM_HANDLER(W, ScrollBar_horizontal_ValueChanged),
         }},
        {QStringLiteral("the Rig page"), m_rig->Handlers()},
        {QStringLiteral("the Sounds page"), m_sounds->Handlers()},
        {QStringLiteral("the Songs page"), m_songs->Handlers()},
        {QStringLiteral("the Setlists page"), m_setlists->Handlers()},
    };
}

// ---------------------------------------------------------------------------------------------
// Constructor and frame

void Window_Easy_Setup::Constructor()
{
    Rig()->Constructor();
    Last_Selected_EasySetup_TabPanel = 0;
    Highest_Presets_Index_Number = -1;
    Highest_Songs_Index_Number = -1;
    Invalid_Row_Num = -1;
    FC_1_Midi_Channel = 15;
    // Starts from the tab the panel really shows, so the first tab change reports the right
    // previous page.
    Last_Selected_EasySetup_TabPanel = quint8(TabPanel_EasySetup()->Value());
    Sounds()->Constructor();
    Songs()->Constructor();
    Setlists()->Constructor();
    // Comes after the pages' Constructor calls, so a mark raised while they set themselves up does
    // not count as an edit.
    Set_Update_Mark(false);
    // Sorted by its first column from the start.
    Rig()->Rig_Listbox_Devices()->Press_Header(0);

    // FileSave and FileUpdateZubrak are absent on purpose: their flags carry the edit marks and
    // must not be switched on here.
    for (const char* item : {"FileOpen", "FileSaveAs", "FileReadZubrak", "FilePrint_PageSetup", "FileQuit",
                             "WindowAdvancedSettings"})
        App().Set_Item_Flag(1, QString::fromLatin1(item), true);

    AddMenuHandlers();

    // The sort restore after a page change and after a refresh needs the page shown.
    QPointer<Platform::Tab_Panel> tabs = TabPanel_EasySetup();
    Sort_Columns_Register_Page(1, this, [tabs] { return tabs ? tabs->Value() : 0; });

    auto& hooks = App_Hooks::Easy_Setup();
    // The leading :: picks the function; inside the class the bare name means the class. Calling
    // this hook creates the window if there is none.
    hooks.Window = [] { return static_cast<QWidget*>(::Window_Easy_Setup()); };
    hooks.Store_Values_and_Write_to_File = [this] { Store_Values_and_Write_to_File(); };
    hooks.Store_Values_and_Write_to_Zubrak = [this] { Store_Values_and_Write_to_Zubrak(); };
    Install_Close_Confirmation(this);

    // The unit synchronisation refreshes the window through these; services of pages not built yet
    // stay unset, so their received data wait for them.
    QPointer<class Window_Easy_Setup> self(this);
    // The hook table lives outside the window, so these callbacks hold a QPointer and do nothing
    // once the window is gone. A window created later overwrites them with its own.
    auto& sync = Sync::Hooks().Easy_Setup;
    // Sets the flag directly, without a guard, so the caller has to switch it off again itself.
    sync.Set_Preset_Loading = [self](bool on) { if (self) self->Flag_Preset_Loading = on; };
    sync.Distribute_Device_Settings_received_from_Zubrak = [self] {
        if (self)
            self->Rig()->Distribute_Device_Settings_received_from_Zubrak();
    };
    sync.Distribute_Settings_received_from_FC = [self](NodeInfo& node) {
        if (self)
            self->Rig()->Distribute_Settings_received_from_FC(node);
    };
    sync.Rig_Distribute_Primary_FootController_Settings = [self] {
        if (self)
            self->Rig()->Rig_Distribute_Primary_FootController_Settings();
    };
    sync.Rig_Rebuild_Enable_Disable_Songs_Setlists = [self] {
        if (self)
            self->Rig()->Rig_Rebuild_Enable_Disable_Songs_Setlists();
    };
    sync.Set_Title = [self](const QString& title) { if (self) self->setWindowTitle(title); };
    sync.Distribute_Settings = [self] { if (self) self->Distribute_Settings(); };
    sync.Songs_Rebuild_Listbox_SongList = [self] {
        if (self)
            self->Songs()->Songs_Rebuild_Listbox_SongList();
    };
    // A loop without a control in the loaded layout is skipped.
    sync.Set_Presets_Textfield_Relais = [self](int loop, const QString& text) {
        if (self && self->Sounds()->Presets_Textfield_Relais(loop))
            self->Sounds()->Presets_Textfield_Relais(loop)->Set_Text(text);
    };
    sync.Set_Presets_Textfield_Relais_Tap = [self](const QString& text) {
        if (auto* name = self ? self->Sounds()->Presets_Textfield_Relais_Tap() : nullptr)
            name->Set_Text(text);
    };
    // Last on purpose: until now eventFilter ignores size changes, so the resize code never runs
    // on a half-prepared window.
    m_constructed = true;
}

// The menu bar belongs to the app and can outlive the window, hence the QPointer in each handler.
void Window_Easy_Setup::AddMenuHandlers()
{
    if (MenuBar* bar = App().Menu_Bar_Easy_Setup) {
        QPointer<class Window_Easy_Setup> self(this);
        bar->Set_Handler(QStringLiteral("WindowAdvancedSettings"),
                         [self] { return self ? self->_WindowAdvancedSettings_Action() : false; });
        bar->Set_Handler(QStringLiteral("FilePrint"), [self] { return self ? self->_FilePrint_Action() : false; });
    }
}

// Taking the focus away makes an edited field run its lost-focus handling, which stores the text.
// Needed before anything refills the fields.
void Window_Easy_Setup::Clear_Focus()
{
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
}

bool Window_Easy_Setup::_WindowAdvancedSettings_Action()
{
    Clear_Focus();
    KelmiranApp& app = App();
    // Held until the method returns, so it also covers the refresh of the advanced window.
    const Flag_Guard opening(app.Flag_Opening_File);
    auto* main = Window_Main();
    // Before show(), so the other window appears in its final place; this one hides only
    // afterwards, leaving no moment without a visible window.
    Canvas_Scroll::Take_Place_Of(main, this);
    main->show();
    hide();
    app.m_i_last_selected_window = 0;
    app.Distribute_Settings();
    // Follows the refresh, so marks it may have set on window 0 are replaced by this window's: an
    // unsaved edit made here stays marked there.
    app.Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), Update_Mark());
    app.Set_Item_Flag(0, QStringLiteral("FileSave"), Save_Mark());
    return false;
}

bool Window_Easy_Setup::_FilePrint_Action()
{
    Setlists()->Print_Set_List();
    return false;
}

// Returning true keeps the window open. The connection to the unit is closed only once the quit is
// certain; after a cancel it stays usable.
bool Window_Easy_Setup::Event_CancelClose(bool)
{
    App().App_Close();
    if (App().CancelQuit_Flag)
        return true;
    App().Zubrak_Close_Communication();
    return false;
}

void Window_Easy_Setup::Event_Close() {}

void Window_Easy_Setup::closeEvent(QCloseEvent* event)
{
    // The quit confirmation installed on the window decides; this only passes the event on.
    QMainWindow::closeEvent(event);
}

void Window_Easy_Setup::keyPressEvent(QKeyEvent* event)
{
    // "New" on the Songs page is the window's default button: Return that the focused control left
    // alone presses it.
    if (Platform::Press_Default_Button(this, event))
        return;
    QMainWindow::keyPressEvent(event);
}

void Window_Easy_Setup::Event_Resized() { Window_Easy_Setup_Resize(); }

bool Window_Easy_Setup::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed; it still goes on to the content.
    if (watched == m_content && event->type() == QEvent::Resize && m_constructed)
        Event_Resized();
    return QMainWindow::eventFilter(watched, event);
}

void Window_Easy_Setup::Store_Values_and_Write_to_File() { App().File_Save(); }

void Window_Easy_Setup::Store_Values_and_Write_to_Zubrak()
{
    // The merge has to come first, as the write that follows sends the model's data.
    App().Merge_Arrays();
    App().Zubrak_Write();
}

QList<Window_Page*> Window_Easy_Setup::Pages() const
{
    return {m_rig.get(), m_sounds.get(), m_songs.get(), m_setlists.get()};
}

void Window_Easy_Setup::Distribute_Settings()
{
    // Every list is rebuilt before any page shows its selected row.
    for (Window_Page* page : Pages())
        page->Distribute_Settings();
    // With a single loop, the Sounds page would show its selection while the Songs and Setlists
    // lists still held their old rows.
    for (Window_Page* page : Pages())
        page->Distribute_Selection();
}

// ---------------------------------------------------------------------------------------------
// Tab panel

void Window_Easy_Setup::TabPanel_EasySetup_Open(Platform::Tab_Panel*) {}

// Going from Sounds (tab 1) to tab 0 hands the pages a change with 1 as the previous page and 0 as
// the new one. A null panel is allowed; the window's own is read then.
void Window_Easy_Setup::TabPanel_EasySetup_Change(Platform::Tab_Panel* panel)
{
    // A field being edited stores its value first, before the pages fill their controls.
    Clear_Focus();
    const int page = panel ? panel->Value() : TabPanel_EasySetup()->Value();
    const Tab_Change change{Last_Selected_EasySetup_TabPanel, page, 0};
    {
        // Marks the filling of controls as loading, not editing. The block ends the guard before
        // the timer is set.
        const Flag_Guard loading(Flag_Preset_Loading);
        // Hidden pages are told too, so the page being left can react as well as the one entered.
        for (Window_Page* shown : Pages())
            shown->Tab_Changed(change);
    }
    // Updated only after the pages have run, since until then it still names the page being left.
    Last_Selected_EasySetup_TabPanel = quint8(page);
    if (auto* timer = qobject_cast<::TabPanel_Changed_Timer*>(App().TabPanel_Changed_Timer))
        timer->Set(1);
}
