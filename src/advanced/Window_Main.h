// The Advanced Settings window: created on first use, hidden at start, kept until the program ends.
//
// The window is a frame: its menu bar (the application's main bar, MenuBar_Main), the scrolled canvas
// with the eight-tab panel, the scroll bars, the state the pages share (Flag_Preset_Loading,
// Last_Show_Page, ...), the store-and-write steps, the menu commands and the order in which
// Distribute_Settings shows the model on the pages. All layouts are built in one builder run into one
// registry (Controls()), the frame's first and its scroll bars last.
//
// Every page exists with the window. The refresh (Distribute_Settings) and the tab change run each
// page's share through its Window_Page interface, in the order of Pages(); the frame reaches a
// page's controls through that page's accessors. The by-name look-ups (Get(), Popup(), Check(), ...)
// remain for code outside the pages; a name the window lacks is logged with qCritical.
#pragma once

#include "platform/LayoutBuilder.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class Loops_Page;
class Midi_Mapping_Page;
class Loops_Page_Host;
class MenuBar;
class QAction;
class Tap_Relay_Page;
class Basic_Settings_Page;
class Foot_Controller_Page;
class Super_User_Page;
class Wah_Page;
class Sorvendix_Page;
class Pedal_Connection_Panel;
class Midi_Switches_Page;
class Window_Page;

// Every menu item name of MenuBar_Main that the window offers an accessor for.
#define WINDOW_MAIN_MENU_ITEMS(X)                                                                        \
    X(FileMenu) X(FileOpen) X(FileSave) X(FileSaveAs) X(UntitledItem) X(FileReadZubrak)                \
    X(FileUpdateZubrak) X(FileDisconnect) X(FileReset) X(ResetRelaisTable) X(ResetLocalRelaySettings)   \
    X(ResetProgramChangeTable) X(ResetControlChangeTable) X(ResetBPMTable) X(ResetSwitchAssignment)     \
    X(ResetBasicSettings) X(ResetPresetNames) X(Separator1) X(ResetAll) X(Separator2)                   \
    X(ResetFootControllerDefaults) X(ResetDidIroPresets) X(ResetWahFactoryPresets) X(ResetWahAllWah)    \
    X(ResetWahAllVolume) X(FileOpenWah) X(FileSaveWah) X(FileSaveWahAs) X(UntitledSeparator)           \
    X(FilePrint_PageSetup) X(FilePrint) X(FileQuit) X(EditMenu) X(EditCut) X(EditCopy) X(EditPaste)    \
    X(EditClear) X(UntitledSeparator0) X(EditTogglePreset) X(WindowMenu) X(WindowEasySetup)             \
    X(WindowAdvancedSettings) X(HelpMenu) X(HelpAbout)

// Page operations the frame calls (see the header comment).
struct Window_Main_Page_Services {
    std::function<void()> SW_Enable_Switches;
    std::function<void()> FC_Listbox_Change;
    std::function<void()> Wah_Distribute_Basic_Settings;
    std::function<void()> Sorvendix_Distribute_Basic_Settings;
    // The MIDI Mapping page's relay output choice of tap-tempo slots follows the relay's use.
    std::function<void()> PC_Enable_Disable_Relay_Tap_Output;
};

class Window_Main_Class : public QMainWindow {
    Q_OBJECT
public:
    Window_Main_Class();
    ~Window_Main_Class() override;

    // The layout files, in creation order: the frame first, the scroll bars last; the pages' files go
    // between, in their creation order.
    static QStringList Layout_Files();
    // Tests: build from these files instead (empty: Layout_Files()).
    static void Use_Layout_Files(const QStringList& files);

    const Platform::Control_Registry& Controls() const { return m_controls; }
    // The tab of the super-user page.
    static constexpr int Super_User_Tab = 7;
    // Every page, in the order of the refresh and the tab change.
    QList<Window_Page*> Pages() const;
    // ---- Pages ----
    Loops_Page* Loops() const { return m_loops.get(); }
    QStringList Layout_Errors() const { return m_layout_errors; }
    Window_Main_Page_Services& Services() { return m_services; }

    // ---- Pages ----
    Tap_Relay_Page* Tap_Relay() const { return m_tap_relay.get(); }
    Midi_Mapping_Page* Midi_Mapping() const { return m_midi_mapping.get(); }
    Basic_Settings_Page* Basic_Settings() const { return m_basic_settings.get(); }
    Foot_Controller_Page* Foot_Controller() const { return m_foot_controller.get(); }
    Super_User_Page* Super_User() const { return m_super_user.get(); }
    Wah_Page* Wah() const { return m_wah.get(); }
    Sorvendix_Page* Sorvendix() const { return m_sorvendix.get(); }
    // The pedal tab's connection panel (output choice and update button).
    Pedal_Connection_Panel* Pedal_Connection() const { return m_pedal_connection.get(); }
    Midi_Switches_Page* Midi_Switches() const { return m_midi_switches.get(); }

    // ---- Frame controls ----
    Platform::Canvas* Canvas_Main() const;
    Platform::Tab_Panel* TabPanel_Main() const;
    Platform::Scroll_Bar* ScrollBar_horizontal() const;
    Platform::Scroll_Bar* ScrollBar_vertical() const;
    // Any control by name (and index for an array element); nullptr, logged with qCritical, when
    // absent or of another kind.
    template <class T>
    T* Get(const QString& name, int index = -1) const
    {
        T* control = m_controls.Get<T>(name, index);
        if (!control)
            Report_Missing(name, index, T::staticMetaObject.className());
        return control;
    }
    Platform::Popup_Menu* Popup(const char* name, int index = -1) const;
    Platform::Check_Box* Check(const char* name, int index = -1) const;
    Platform::Radio_Button* Radio(const char* name, int index = -1) const;
    Platform::Text_Field* Field(const char* name, int index = -1) const;
    Platform::Label* Text(const char* name, int index = -1) const;

    // ---- Menu items (nullptr when the bar has no such item) ----
    MenuBar* Menu() const;
    QAction* Item(const QString& name) const;
#define WINDOW_MAIN_DECLARE_ITEM(name) QAction* name() const { return Item(QStringLiteral(#name)); }
    WINDOW_MAIN_MENU_ITEMS(WINDOW_MAIN_DECLARE_ITEM)
#undef WINDOW_MAIN_DECLARE_ITEM

    // ---- Window state ----
    qint64 Last_ScrollValue_horizontal = 0;
    qint64 Last_ScrollValue_vertical = 0;
    quint8 Last_Selected_Tab = 0;
    quint8 Last_Show_Page = 0;
    // Set while code fills the window's controls: change handlers then store nothing.
    bool Flag_Preset_Loading = false;
    std::array<quint8, 8> Last_PC_Show_0_127{};
    std::array<quint8, 8> Last_PC_Function{};
    // Wide enough for every number a cell shows: pre-delays up to 999, tempos up to 274.
    int Last_Edited_PC_Value = 0;
    quint8 Last_Edited_PC_EditField = 0;
    quint8 Last_Edited_CC_EditField = 0;
    int Last_Edited_CC_Value = 0;
    bool CC_Value_is_valid = true;
    quint8 Last_Selected_Preset_Row = 0;
    quint8 Last_Selected_Preset_No = 0;
    quint8 Last_Selected_Preset_Name_Field = 0;
    quint8 Last_Selected_Slot_No = 0;
    quint8 Last_MIDI_CH = 16;
    quint8 Last_B_Relais_Option_A = 0;
    quint8 Last_B_Relais_Option_B = 0;
    bool Last_B_Link_Radio_Buttons = false;
    quint8 B_Tap_Midi_Ch_remember = 0;
    std::array<bool, 80> Last_Radio_Button_Values{};
    quint8 Last_Edited_SW_Value = 0;
    quint8 Last_Edited_SW_EditField = 0;
    quint8 Last_Listindex = 0;
    quint8 Last_Temp_Editfield_Value = 0;
    qint64 m_i_last_selected_ftctrlr_listbox_entry = 0;
    qint64 FC_selected_unit_type = 0;
    quint8 Last_FC_Lowest_No_Value = 0;
    std::array<quint16, 256> Last_FC_Highest_Values_Array{};
    quint16 Last_FC_Highest_Value = 0;
    QString Last_Selected_Control;
    bool Flag_FC_Refresh_List_Auto = false;
    bool Flag_Timer_Reset = false;
    qint64 m_i_last_selected_wah_listbox_preset_number = 0;
    bool Flag_Do_not_send_Data_to_Wah = false;
    bool Flag_Wah_Never_send_data_on_listbox_change = false;
    quint8 Wah_CC_Statusbyte = 0;
    quint8 Wah_Version_No_Mayor = 0;
    quint8 Wah_Version_No_Minor = 0;
    bool m_sysExAvailable = false;
    qint64 m_sysex_data_len = 0;
    std::array<quint8, 256> m_sysex_data{};
    QString Temp_Name;

    // ---- Frame ----
    void Constructor();
    void AddMenuHandlers();
    void Resize_Window_Main();
    // The window's own size limits: the content's plus the menu bar.
    void Limit_Size();
    void ScrollBar_horizontal_ValueChanged(Platform::Scroll_Bar* bar);
    void ScrollBar_vertical_ValueChanged(Platform::Scroll_Bar* bar);
    void Event_Resized() { Resize_Window_Main(); }
    void Event_Open() {}
    void TabPanel_Main_Change(Platform::Tab_Panel* panel);

    // ---- Store and write ----
    // Both commit the focused field and stamp the format version first. The file command returns
    // whether the file was written.
    bool Store_Values_and_Write_to_File();
    void Store_Values_and_Write_to_Zubrak();

    // ---- Refresh paths ----
    void Distribute_Settings();
    void Distribute_SuperUser_and_HwSettings();
    void Rename_MIDI_Outputs();
    void Rewrite_Prog_No_Main();
    void Rewrite_Preset_Names();
    // Puts the page choosers of the three preset pages back to the first page.
    void Show_First_Preset_Page();
    // 1 when the preset pages count presets from 1 ("1-128"), else 0.
    int Numbering_Offset() const;

    // ---- Menu commands (each returns false: the application binds nothing to these items) ----
    bool _FilePrint_Action();
    bool _ResetAll_Action();
    bool _ResetBasicSettings_Action();
    bool _ResetControlChangeTable_Action();
    bool _ResetSwitchAssignment_Action();
    bool _ResetPresetNames_Action();
    bool _ResetProgramChangeTable_Action();
    bool _ResetRelaisTable_Action();
    bool _ResetFootControllerDefaults_Action();
    bool _ResetWahFactoryPresets_Action();
    bool _FileOpenWah_Action();
    bool _FileSaveWah_Action();
    bool _EditTogglePreset_Action();
    bool _ResetBPMTable_Action();
    bool _ResetLocalRelaySettings_Action();
    bool _ResetWahAllVolume_Action();
    bool _ResetWahAllWah_Action();
    bool _WindowEasySetup_Action();
    bool _FileSaveWahAs_Action();

    // Prints the MIDI mapping of all 128 presets.
    void Print_Patch_List();
    void Toggle_Preset();

    // ---- Pedal model choice (0 Tarnwick, 1 Sorvendix) ----
    // The row the pedal page shows; the remembered choice while that page is not built.
    int Wah_Model_Row() const;
    int Wah_Effects_Model_Selector = 1;
    // The preset the chosen model's page shows (-1: none yet); saves and updates store this one.
    qint64 Shown_Pedal_Preset() const;
    // The preset a model's page shows, whether the model is chosen or not.
    qint64 Shown_Pedal_Preset(int row) const;
    void Wah_Effects_Model_Selector_Change(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Report_Missing(const QString& name, int index, const char* kind) const;
    void Layout();
    void CreateControls();
    void Register_Hooks();
    // The thirteen confirmed resets share one question; returns the button chosen.
    enum class Reset_Choice { Cancel, Reset, Save_First };
    Reset_Choice Ask_Reset(const QString& message, const QString& explanation, const QString& confirm,
                           bool offer_save);
    bool Confirmed_Reset(const QString& message, const QString& explanation, const QString& confirm,
                         const std::function<void()>& reset, bool distribute);
    bool Wah_Reset(const QString& message, const std::function<void()>& tarnwick,
                   const std::function<void()>& sorvendix);
    bool Save_Wah(bool save_as);

    QWidget* m_content = nullptr;
    Platform::Control_Registry m_controls;
    std::unique_ptr<Loops_Page_Host> m_loops_host;
    std::unique_ptr<Loops_Page> m_loops;
    Window_Main_Page_Services m_services;
    struct Tap_Relay_Link;
    std::unique_ptr<Tap_Relay_Link> m_tap_relay_link;
    std::unique_ptr<Tap_Relay_Page> m_tap_relay;
    struct Basic_Settings_Link;
    std::unique_ptr<Basic_Settings_Link> m_basic_settings_link;
    std::unique_ptr<Basic_Settings_Page> m_basic_settings;
    struct Midi_Mapping_Link;
    std::unique_ptr<Midi_Mapping_Link> m_midi_mapping_link;
    struct Midi_Switches_Link;
    std::unique_ptr<Midi_Switches_Link> m_midi_switches_link;
    std::unique_ptr<Midi_Switches_Page> m_midi_switches;
    std::unique_ptr<Midi_Mapping_Page> m_midi_mapping;
    std::unique_ptr<Foot_Controller_Page> m_foot_controller;
    std::unique_ptr<Super_User_Page> m_super_user;
    std::unique_ptr<Wah_Page> m_wah;
    std::unique_ptr<Sorvendix_Page> m_sorvendix;
    std::unique_ptr<Pedal_Connection_Panel> m_pedal_connection;
    void Create_Pages();
    QStringList m_layout_errors;
    bool m_constructed = false;
};

// The one Advanced Settings window; creates it on first use. While it is being built the accessor
// returns the half-built window.
Window_Main_Class* Window_Main();
// Tests only: deletes the window so the next Window_Main() creates a fresh one.
void Window_Main_Discard();

// Connects the application's window hooks (app/AppHooks.h) to the editing windows.
void Connect_Windows();
