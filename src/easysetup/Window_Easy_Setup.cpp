// The Easy Setup window: creation from the layouts, accessors, menus and the frame's commands.
#include "easysetup/Window_Easy_Setup.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "app/SortColumns.h"
#include "model/SyncHooks.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>

namespace {
QPointer<class Window_Easy_Setup>& Instance()
{
    static QPointer<class Window_Easy_Setup> window;
    return window;
}
}  // namespace

class Window_Easy_Setup* Window_Easy_Setup()
{
    auto& w = Instance();
    if (!w) {
        // The accessor hands out the window while its constructor runs, so code reached from the
        // constructor finds this one instead of making another.
        w = new class Window_Easy_Setup();
        w->Constructor();
        w->show();
    }
    return w;
}

void Window_Easy_Setup_Discard()
{
    auto& w = Instance();
    delete w.data();
    w = nullptr;
}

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
    Layout();
    CreateControls();
}

Window_Easy_Setup::~Window_Easy_Setup() = default;

QStringList Window_Easy_Setup::Layout_Files()
{
    return {QStringLiteral(":/layouts/easysetup_frame.json"), QStringLiteral(":/layouts/easysetup_rig.json"),
            QStringLiteral(":/layouts/easysetup_sounds.json"), QStringLiteral(":/layouts/easysetup_buttons.json"),
            QStringLiteral(":/layouts/easysetup_scrollbars.json")};
}

void Window_Easy_Setup::Layout()
{
    if (MenuBar* bar = MenuBar_Easy_Setup())
        bar->Install(this);
    setWindowTitle(QStringLiteral("Kelmiran Razavu Vizuzad"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMaximizeButtonHint);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("Window_Easy_Setup_Content"));
    // The content can be made smaller than its design size, never larger.
    m_content->setMinimumSize(64, 64);
    m_content->setMaximumSize(1010, 560);
    setCentralWidget(m_content);
    m_content->installEventFilter(this);
    const int bar_height = menuWidget() && menuWidget()->isVisibleTo(this) ? menuWidget()->sizeHint().height() : 0;
    resize(1010, 560 + bar_height);
    m_content->resize(1010, 560);
}

void Window_Easy_Setup::CreateControls()
{
    Platform::Layout_Builder builder(m_content, &m_controls, Platform::Resolve_From(Handlers()));
    for (const QString& file : Layout_Files())
        builder.Build_From_Resource(file);
    m_layout_errors = builder.Errors();
    for (const QString& name : builder.Unresolved_Handlers())
        m_layout_errors << QStringLiteral("unresolved handler ") + name;
    if (auto* well0 = Presets_Btn_Expression_Delete(0))
        well0->Set_Image(trash_small1());
    if (auto* well1 = Presets_Btn_Expression_Delete(1))
        well1->Set_Image(trash_small1());
}

// ---------------------------------------------------------------------------------------------
// Accessors

#define EASY_SETUP_DEFINE_SINGLE(name, kind)                                                           \
    Platform::kind* Window_Easy_Setup::name() const { return m_controls.Get<Platform::kind>(QStringLiteral(#name)); }
#define EASY_SETUP_DEFINE_ARRAY(name, kind)                                                            \
    Platform::kind* Window_Easy_Setup::name(qint64 index) const                                       \
    {                                                                                                  \
        return index < 0 || index > 0xFFFF ? nullptr                                                   \
                                           : m_controls.Get<Platform::kind>(QStringLiteral(#name), int(index)); \
    }
EASY_SETUP_SINGLE_CONTROLS(EASY_SETUP_DEFINE_SINGLE)
EASY_SETUP_ARRAY_CONTROLS(EASY_SETUP_DEFINE_ARRAY)
#undef EASY_SETUP_DEFINE_SINGLE
#undef EASY_SETUP_DEFINE_ARRAY

QAction* Window_Easy_Setup::Menu_Item(const char* name) const
{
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

bool Window_Easy_Setup::Save_Mark() const { return App().Item_Flag(1, QStringLiteral("FileSave")); }
void Window_Easy_Setup::Set_Save_Mark(bool on) { App().Set_Item_Flag(1, QStringLiteral("FileSave"), on); }
bool Window_Easy_Setup::Update_Mark() const { return App().Item_Flag(1, QStringLiteral("FileUpdateZubrak")); }
void Window_Easy_Setup::Set_Update_Mark(bool on) { App().Set_Item_Flag(1, QStringLiteral("FileUpdateZubrak"), on); }

// ---------------------------------------------------------------------------------------------
// Handlers by name

Platform::Handler_Table Window_Easy_Setup::Handlers()
{
    using W = class Window_Easy_Setup;
    return {
        PLATFORM_HANDLER(W, TabPanel_EasySetup_Open),
        PLATFORM_HANDLER(W, TabPanel_EasySetup_Change),
        PLATFORM_HANDLER(W, ScrollBar_vertical_ValueChanged),
        PLATFORM_HANDLER(W, ScrollBar_horizontal_ValueChanged),
        PLATFORM_HANDLER(W, Rig_Listbox_Devices_SortColumn),
        PLATFORM_HANDLER(W, Rig_Listbox_Devices_CompareRows),
        PLATFORM_HANDLER(W, Rig_Listbox_Devices_Change),
        PLATFORM_HANDLER(W, Rig_Listbox_Devices_CellTextChange),
        PLATFORM_HANDLER(W, Rig_Listbox_Devices_CellGotFocus),
        PLATFORM_HANDLER(W, Rig_Listbox_Devices_CellAction),
        PLATFORM_HANDLER(W, Rig_Listbox_Devices_CellBackgroundPaint),
        PLATFORM_HANDLER(W, Rig_Listbox_Devices_CellClick),
        PLATFORM_HANDLER(W, Rig_Listbox_Devices_DropObject),
        PLATFORM_HANDLER(W, Rig_Listbox_Devices_HeaderPressed),
        PLATFORM_HANDLER(W, Rig_PushButton_New_Action),
        PLATFORM_HANDLER(W, Rig_PushButton_Delete_Action),
        PLATFORM_HANDLER(W, Rig_PushButton_Rename_Action),
        PLATFORM_HANDLER(W, Rig_Device_MIDI_Ch_Change),
        PLATFORM_HANDLER(W, Rig_Device_MIDI_Ch_GotFocus),
        PLATFORM_HANDLER(W, Rig_Device_Manufacturer_Change),
        PLATFORM_HANDLER(W, Rig_Device_Model_Change),
        PLATFORM_HANDLER(W, Rig_Device_Special_Function_Action),
        PLATFORM_HANDLER(W, Rig_Device_Lowest_Preset_No_Change),
        PLATFORM_HANDLER(W, Rig_Device_Bank_Select_CC_No_Action),
        PLATFORM_HANDLER(W, Rig_Device_Lowest_Bank_No_Change),
        PLATFORM_HANDLER(W, Rig_FC1_Exp_Pedal1_Operation_Mode_Change),
        PLATFORM_HANDLER(W, Rig_FC1_Exp_Pedal2_Operation_Mode_Change),
        PLATFORM_HANDLER(W, Rig_FC1_Exp_Pedal1_Operation_Mode_MouseDown),
        PLATFORM_HANDLER(W, Rig_FC1_Exp_Pedal2_Operation_Mode_MouseDown),
        PLATFORM_HANDLER(W, Rig_FC1_Operation_Mode_Change),
        PLATFORM_HANDLER(W, Rig_FC1_Model_Change),
        PLATFORM_HANDLER(W, Rig_FC1_Tap_Switch_Change),
        PLATFORM_HANDLER(W, Rig_FC1_Tuner_Switch_Change),
        PLATFORM_HANDLER(W, Rig_Btn_Update_Rig_Action),
        PLATFORM_HANDLER(W, Presets_Listbox_Presets_SortColumn),
        PLATFORM_HANDLER(W, Presets_Listbox_Presets_CompareRows),
        PLATFORM_HANDLER(W, Presets_Listbox_Presets_Change),
        PLATFORM_HANDLER(W, Presets_Listbox_Presets_CellTextChange),
        PLATFORM_HANDLER(W, Presets_Listbox_Presets_CellGotFocus),
        PLATFORM_HANDLER(W, Presets_Listbox_Presets_CellBackgroundPaint),
        PLATFORM_HANDLER(W, Presets_Listbox_Presets_CellAction),
        PLATFORM_HANDLER(W, Presets_Listbox_Presets_DropObject),
        PLATFORM_HANDLER(W, Presets_Listbox_Presets_KeyDown),
        PLATFORM_HANDLER(W, Presets_Listbox_Presets_CellKeyDown),
        PLATFORM_HANDLER(W, Presets_PushButton_New_Action),
        PLATFORM_HANDLER(W, Presets_PushButton_Delete_Action),
        PLATFORM_HANDLER(W, Presets_PushButton_Rename_Action),
        PLATFORM_HANDLER(W, Presets_Preset_No_LostFocus),
        PLATFORM_HANDLER(W, Presets_Preset_No_GotFocus),
        PLATFORM_HANDLER(W, Presets_Preset_No_TextChange),
        PLATFORM_HANDLER(W, Presets_CC_No_LostFocus),
        PLATFORM_HANDLER(W, Presets_CC_No_GotFocus),
        PLATFORM_HANDLER(W, Presets_CC_No_TextChange),
        PLATFORM_HANDLER(W, Presets_CC_Scale_MouseDown),
        PLATFORM_HANDLER(W, Presets_Textfield_Relais_TextChange),
        PLATFORM_HANDLER(W, Presets_CheckBox_Relais_Action),
        PLATFORM_HANDLER(W, Presets_Radio_Button_Relais_Action),
        PLATFORM_HANDLER(W, Presets_Textfield_Relais_Tap_TextChange),
        PLATFORM_HANDLER(W, Presets_CheckBox_Relais_Tap_Action),
        PLATFORM_HANDLER(W, Presets_Expression_Pedal_Device_Change),
        PLATFORM_HANDLER(W, Presets_Expression_Pedal_CC_No_Change),
        PLATFORM_HANDLER(W, Presets_Btn_Expression_Delete_MouseDown),
        PLATFORM_HANDLER(W, Presets_Btn_Update_Presets_Action),
    };
}

// ---------------------------------------------------------------------------------------------
// Constructor and frame

void Window_Easy_Setup::Constructor()
{
    Flag_Preset_Loading = true;
    Platform::Popup_Menu* makers = Rig_Device_Manufacturer();
    makers->Delete_All_Rows();
    for (const auto& m : std::as_const(App().Manufacturers_Array))
        makers->Add_Row(m ? m->Name : QString());
    makers->Set_List_Index(0);
    Rig_Device_Model_Rewrite();

    Platform::Popup_Menu* models = Rig_FC1_Model();
    models->Delete_All_Rows();
    const QList<QPair<QString, int>> fc_models = {
        {QStringLiteral("V68"), 5}, {QStringLiteral("V66"), 4}, {QStringLiteral("V64"), 3},
        {QStringLiteral("V62"), 2}, {QStringLiteral("MIDI IN"), 0}};
    for (const auto& [text, tag] : fc_models)
        models->Add_Row(text, tag);
    models->Set_List_Index(0);

    Flag_Preset_Loading = false;
    Last_Selected_EasySetup_TabPanel = 0;
    Highest_Presets_Index_Number = -1;
    Highest_Songs_Index_Number = -1;
    Invalid_Row_Num = -1;
    FC_1_Midi_Channel = 15;
    Last_Selected_EasySetup_TabPanel = quint8(TabPanel_EasySetup()->Value());
    Presets_Relais_A_Radio_or_Checkbox();
    Presets_Relais_B_Radio_or_Checkbox();
    Set_Update_Mark(false);

    // Sorted by their first column from the start.
    Rig_Listbox_Devices()->Press_Header(0);
    Presets_Listbox_Presets()->Press_Header(0);

    for (const char* item : {"FileOpen", "FileSaveAs", "FileReadZubrak", "FilePrint_PageSetup", "FileQuit",
                             "WindowAdvancedSettings"})
        App().Set_Item_Flag(1, QString::fromLatin1(item), true);

    AddMenuHandlers();

    // The sort restore after a page change and after a refresh needs the page shown.
    QPointer<Platform::Tab_Panel> tabs = TabPanel_EasySetup();
    Sort_Columns_Register_Page(1, this, [tabs] { return tabs ? tabs->Value() : 0; });

    auto& hooks = App_Hooks::Easy_Setup();
    hooks.Window = [] { return static_cast<QWidget*>(::Window_Easy_Setup()); };
    hooks.Store_Values_and_Write_to_File = [this] { Store_Values_and_Write_to_File(); };
    hooks.Store_Values_and_Write_to_Zubrak = [this] { Store_Values_and_Write_to_Zubrak(); };
    Install_Close_Confirmation(this);

    // The unit synchronisation refreshes the window through these; services of pages not built yet
    // stay unset, so their received data wait for them.
    QPointer<class Window_Easy_Setup> self(this);
    auto& sync = Sync::Hooks().Easy_Setup;
    sync.Set_Preset_Loading = [self](bool on) { if (self) self->Flag_Preset_Loading = on; };
    sync.Distribute_Device_Settings_received_from_Zubrak = [self] {
        if (self)
            self->Distribute_Device_Settings_received_from_Zubrak();
    };
    sync.Set_Title = [self](const QString& title) { if (self) self->setWindowTitle(title); };
    sync.Distribute_Settings = [self] { if (self) self->Distribute_Settings(); };
    sync.Set_Presets_Textfield_Relais = [self](int loop, const QString& text) {
        if (self && self->Presets_Textfield_Relais(loop))
            self->Presets_Textfield_Relais(loop)->Set_Text(text);
    };
    sync.Set_Presets_Textfield_Relais_Tap = [self](const QString& text) {
        if (self)
            self->Presets_Textfield_Relais_Tap()->Set_Text(text);
    };
    m_constructed = true;
}

void Window_Easy_Setup::AddMenuHandlers()
{
    if (MenuBar* bar = App().Menu_Bar_Easy_Setup) {
        QPointer<class Window_Easy_Setup> self(this);
        bar->Set_Handler(QStringLiteral("WindowAdvancedSettings"),
                         [self] { return self ? self->_WindowAdvancedSettings_Action() : false; });
        bar->Set_Handler(QStringLiteral("FilePrint"), [self] { return self ? self->_FilePrint_Action() : false; });
    }
}

void Window_Easy_Setup::Clear_Focus()
{
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
}

bool Window_Easy_Setup::_WindowAdvancedSettings_Action()
{
    Clear_Focus();
    KelmiranApp& app = App();
    app.Flag_Opening_File = true;
    auto* main = Window_Main();
    main->setGeometry(geometry());
    main->show();
    hide();
    app.m_i_last_selected_window = 0;
    app.Distribute_Settings();
    app.Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), Update_Mark());
    app.Set_Item_Flag(0, QStringLiteral("FileSave"), Save_Mark());
    app.Flag_Opening_File = false;
    return false;
}

bool Window_Easy_Setup::_FilePrint_Action()
{
    Print_Set_List();
    return false;
}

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

void Window_Easy_Setup::Event_Resized() { Window_Easy_Setup_Resize(); }

bool Window_Easy_Setup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize && m_constructed)
        Event_Resized();
    return QMainWindow::eventFilter(watched, event);
}

void Window_Easy_Setup::Store_Values_and_Write_to_File() { App().File_Save(); }

void Window_Easy_Setup::Store_Values_and_Write_to_Zubrak()
{
    App().Merge_Arrays();
    App().Zubrak_Write();
}

void Window_Easy_Setup::Distribute_Settings()
{
    Rig_Recalculate_Exp_Pedal_Slots();
    Rig_Rebuild_Presets_Page();
    Rig_Rebuild_Listbox_Devices();
    Presets_Rebuild_Listbox_Presets();
    Songs_Rebuild_Listbox_SongList();
    Setlist_Rebuild_Listbox_All_Songs();
    Setlists_Rebuild_Listbox_Setlist();
    const int device_row = Rig_Listbox_Devices()->List_Index();
    const int sound_row = Presets_Listbox_Presets()->List_Index();
    Rig_Distribute_Device(device_row);
    Presets_Distribute_Preset(sound_row);
    Songs_Distribute_Presets(-1);
    Setlist_Distribute_Songs_used_in_selected_Setlist(-1);
}
