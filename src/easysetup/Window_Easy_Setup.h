// The Easy Setup window: the program's default window with the pages "Guitar Rig", "Sounds", "Songs"
// and "Setlists" on a tab panel that lies on a scrolled canvas. Its controls are built from the
// layout records in resources/layouts/easysetup_*.json; every control has an accessor named like
// it (control arrays take the member's index), and every event goes to the method named after the
// control and the event.
//
// Window_Easy_Setup() returns the one window, creating it on first use.
#pragma once

#include "app/Records.h"
#include "platform/LayoutBuilder.h"

#include <QMainWindow>
#include <QPixmap>

class QAction;

// Controls reached by name: (accessor/control name, wrapper class).
#define EASY_SETUP_SINGLE_CONTROLS(X)                                                                  \
    X(Canvas_Easy_Setup, Canvas)                                                                      \
    X(TabPanel_EasySetup, Tab_Panel)                                                                  \
    X(ScrollBar_vertical, Scroll_Bar)                                                                 \
    X(ScrollBar_horizontal, Scroll_Bar)                                                               \
    X(Rig_GroupBox, Group_Box)                                                                        \
    X(Rig_Placard_6, Placard)                                                                         \
    X(Rig_Text_FC1_Operation_Mode, Label)                                                             \
    X(Rig_Text_FC1_Tap_Switch, Label)                                                                 \
    X(Rig_FC1_Operation_Mode, Popup_Menu)                                                             \
    X(Rig_FC1_Exp_Pedal1_Operation_Mode, Popup_Menu)                                                  \
    X(Rig_FC1_Exp_Pedal2_Operation_Mode, Popup_Menu)                                                  \
    X(Rig_Text_FC1_Exp_Pedal2, Label)                                                                 \
    X(Rig_Text_FC1_Model, Label)                                                                      \
    X(Rig_FC1_Model, Popup_Menu)                                                                      \
    X(Rig_FC1_Tap_Switch, Popup_Menu)                                                                 \
    X(Rig_Text_FC1_Exp_Pedal1, Label)                                                                 \
    X(Rig_FC1_Tuner_Switch, Popup_Menu)                                                               \
    X(Rig_Text_FC1_Tuner_Switch, Label)                                                               \
    X(Rig_Placard_2, Placard)                                                                         \
    X(Rig_Listbox_Devices, List_Box)                                                                  \
    X(Rig_PushButton_New, Push_Button)                                                                \
    X(Rig_PushButton_Delete, Push_Button)                                                             \
    X(Rig_Placard_3, Placard)                                                                         \
    X(Rig_Text_2, Label)                                                                              \
    X(Rig_Text_Slots_used, Label)                                                                     \
    X(Rig_Placard_5, Placard)                                                                         \
    X(Rig_Text_FC2, Label)                                                                            \
    X(Rig_Placard_1, Placard)                                                                         \
    X(Rig_Text_1, Label)                                                                              \
    X(Rig_Placard_4, Placard)                                                                         \
    X(Rig_Device_MIDI_Ch, Popup_Menu)                                                                 \
    X(Rig_Text_Device_MIDI_Ch, Label)                                                                 \
    X(Rig_Device_Manufacturer, Popup_Menu)                                                            \
    X(Rig_Text_Manufacturer, Label)                                                                   \
    X(Rig_Device_Model, Popup_Menu)                                                                   \
    X(Rig_Text_Model, Label)                                                                          \
    X(Rig_Text_Device_MIDI_Ch1, Label)                                                                \
    X(Rig_Text_Lowest_Preset_No, Label)                                                               \
    X(Rig_Device_Lowest_Preset_No, Popup_Menu)                                                        \
    X(Rig_Text_Bank_Select_CC_No, Label)                                                              \
    X(Rig_Device_Lowest_Bank_No, Popup_Menu)                                                          \
    X(Rig_Text_Lowest_Bank_No, Label)                                                                 \
    X(Rig_PushButton_Rename, Push_Button)                                                             \
    X(Rig_Btn_Update_Rig, Bevel_Button)                                                               \
    X(Presets_GroupBox, Group_Box)                                                                    \
    X(Presets_Placard_1, Placard)                                                                     \
    X(Presets_Text_1, Label)                                                                          \
    X(Presets_Placard_2, Placard)                                                                     \
    X(Presets_Listbox_Presets, List_Box)                                                              \
    X(Presets_PushButton_New, Push_Button)                                                            \
    X(Presets_PushButton_Delete, Push_Button)                                                         \
    X(Presets_PushButton_Rename, Push_Button)                                                         \
    X(Presets_Placard_3, Placard)                                                                     \
    X(Presets_Text_2, Label)                                                                          \
    X(Presets_Placard_4, Placard)                                                                     \
    X(Presets_Text_3, Label)                                                                          \
    X(Presets_Canvas_Relais_0_3, Canvas)                                                              \
    X(Presets_Text_4, Label)                                                                          \
    X(Presets_Textfield_Relais_Tap, Text_Field)                                                       \
    X(Presets_CheckBox_Relais_Tap, Check_Box)                                                         \
    X(Presets_Canvas_Relais_4_7, Canvas)                                                              \
    X(Presets_Btn_Update_Presets, Bevel_Button)

#define EASY_SETUP_ARRAY_CONTROLS(X)                                                                   \
    X(Rig_FC1_Buttons, Radio_Button)                                                                  \
    X(Rig_FC1_Buttons_Label, Label)                                                                   \
    X(Rig_Text_FC1_Exp_Pedal_Device_Name, Label)                                                      \
    X(Rig_Device_Special_Function, Check_Box)                                                         \
    X(Rig_Device_Bank_Select_CC_No, Radio_Button)                                                     \
    X(Presets_Placard_Unit, Placard)                                                                  \
    X(Presets_Text_Device, Label)                                                                     \
    X(Presets_Text_Preset_No, Label)                                                                  \
    X(Presets_Text_Bank_No, Label)                                                                    \
    X(Presets_Text_Model, Label)                                                                      \
    X(Presets_Preset_No, Text_Field)                                                                  \
    X(Presets_CC_No, Text_Field)                                                                      \
    X(Presets_CC_Scale, Check_Box)                                                                    \
    X(Presets_Textfield_Relais, Text_Field)                                                           \
    X(Presets_CheckBox_Relais, Check_Box)                                                             \
    X(Presets_Radio_Button_Relais, Radio_Button)                                                      \
    X(Presets_Expression_Pedal_Device, Popup_Menu)                                                    \
    X(Presets_Expression_Pedal_CC_No, Popup_Menu)                                                     \
    X(Presets_Btn_Expression_Delete, Image_Well)

class Window_Easy_Setup : public QMainWindow {
    Q_OBJECT
public:
    explicit Window_Easy_Setup(QWidget* parent = nullptr);
    ~Window_Easy_Setup() override;

    // The layout files, in creation order.
    static QStringList Layout_Files();
    // Every handler the window offers to its layouts, by name.
    Platform::Handler_Table Handlers();
    const Platform::Control_Registry& Controls() const { return m_controls; }
    // What the layout builder reported (empty when every control was made and bound).
    QStringList Layout_Errors() const { return m_layout_errors; }

    // ---- The window's own properties ----
    bool Flag_Preset_Loading = false;
    quint8 Last_Selected_EasySetup_TabPanel = 0;
    qint64 Highest_Presets_Index_Number = 0;
    qint64 Highest_Songs_Index_Number = 0;
    qint64 Invalid_Row_Num = 0;
    quint8 FC_1_Midi_Channel = 0;
    qint64 Last_ScrollValue_horizontal = 0;
    qint64 Last_ScrollValue_vertical = 0;
    QString Last_Selected_Field_Value;
    bool Flag_Device_Name_Changed = false;
    bool Flag_Setlist_Name_Changed = false;
    bool Flag_Setlist_Songs_Drag_Reorder = false;
    quint8 Rig_Slots_used = 0;
    qint64 Remember_ListIndex = 0;
    quint8 Last_Selected_Expression_Pedal = 0;
    quint8 Exp_Pedal_Slot_6 = 255;
    quint8 Exp_Pedal_Slot_7 = 255;
    qint64 Last_Selected_Device_No = 0;
    quint8 Last_Selected_Song_No = 0;
    quint8 Last_Selected_Setlist_No = 0;
    quint8 Last_Selected_MIDI_CH = 0;
    quint8 Last_Edited_Listbox_Column = 0;

    // ---- Control accessors ----
#define EASY_SETUP_DECLARE_SINGLE(name, kind) Platform::kind* name() const;
#define EASY_SETUP_DECLARE_ARRAY(name, kind) Platform::kind* name(qint64 index) const;
    EASY_SETUP_SINGLE_CONTROLS(EASY_SETUP_DECLARE_SINGLE)
    EASY_SETUP_ARRAY_CONTROLS(EASY_SETUP_DECLARE_ARRAY)
#undef EASY_SETUP_DECLARE_SINGLE
#undef EASY_SETUP_DECLARE_ARRAY

    // ---- Menu items (looked up by name in the window's menu bar; nullptr while it has none) ----
    QAction* FileMenu() const;
    QAction* FileOpen() const;
    QAction* FileSave() const;
    QAction* FileSaveAs() const;
    QAction* UntitledItem() const;
    QAction* FileReadZubrak() const;
    QAction* FileUpdateZubrak() const;
    QAction* FilePrint_PageSetup() const;
    QAction* FilePrint() const;
    QAction* FileQuit() const;
    QAction* EditMenu() const;
    QAction* EditCut() const;
    QAction* EditCopy() const;
    QAction* EditPaste() const;
    QAction* EditClear() const;
    QAction* WindowMenu() const;
    QAction* WindowEasySetup() const;
    QAction* WindowAdvancedSettings() const;
    QAction* HelpMenu() const;
    QAction* HelpAbout() const;
    // The edit marks: Save ("changed since saved") and Update ("unit not up to date").
    bool Save_Mark() const;
    void Set_Save_Mark(bool on);
    bool Update_Mark() const;
    void Set_Update_Mark(bool on);

    // ---- Frame ----
    void Constructor();
    void AddMenuHandlers();
    bool _WindowAdvancedSettings_Action();
    bool _FilePrint_Action();
    bool Event_CancelClose(bool app_quitting);
    void Event_Close();
    void Event_Resized();
    void Event_Deactivate() {}
    void Store_Values_and_Write_to_File();
    void Store_Values_and_Write_to_Zubrak();
    void Distribute_Settings();
    // Takes the keyboard focus off the control that has it, so a field being edited commits first.
    void Clear_Focus();

    // ---- Scrolling and resizing ----
    void Window_Easy_Setup_Resize();
    void ScrollBar_horizontal_ValueChanged(Platform::Scroll_Bar* bar);
    void ScrollBar_vertical_ValueChanged(Platform::Scroll_Bar* bar);

    // ---- Tab panel ----
    void TabPanel_EasySetup_Open(Platform::Tab_Panel* panel);
    void TabPanel_EasySetup_Change(Platform::Tab_Panel* panel);

    // ---- Device list ----
    bool Rig_Listbox_Devices_SortColumn(Platform::List_Box* list, Platform::Event_Args& args);
    bool Rig_Listbox_Devices_CompareRows(Platform::List_Box* list, Platform::Event_Args& args);
    void Rig_Listbox_Devices_Change(Platform::List_Box* list);
    void Rig_Listbox_Devices_CellTextChange(Platform::List_Box* list, Platform::Event_Args& args);
    void Rig_Listbox_Devices_CellGotFocus(Platform::List_Box* list, Platform::Event_Args& args);
    void Rig_Listbox_Devices_CellAction(Platform::List_Box* list, Platform::Event_Args& args);
    bool Rig_Listbox_Devices_CellBackgroundPaint(Platform::List_Box* list, Platform::Event_Args& args);
    bool Rig_Listbox_Devices_CellClick(Platform::List_Box* list, Platform::Event_Args& args);
    void Rig_Listbox_Devices_DropObject(Platform::List_Box* list, Platform::Event_Args& args);
    bool Rig_Listbox_Devices_HeaderPressed(Platform::List_Box* list, Platform::Event_Args& args);
    void Rig_PushButton_New_Action(Platform::Push_Button* button);
    void Rig_PushButton_Delete_Action(Platform::Push_Button* button);
    void Rig_PushButton_Rename_Action(Platform::Push_Button* button);
    void Rig_Rebuild_Listbox_Devices();
    void Rig_Recalculate_Slots_Used();
    // The device of the selected row (found by the row tag), or nullptr.
    Ref<Device_Settings> Rig_Selected_Device() const;

    // ---- Selected-device panel ----
    void Rig_Distribute_Device(qint64 row);
    void Rig_Device_Model_Rewrite();
    void Rig_Device_Store();
    void Rig_Device_MIDI_Ch_Change(Platform::Popup_Menu* menu);
    void Rig_Device_MIDI_Ch_GotFocus(Platform::Popup_Menu* menu);
    void Rig_Device_Manufacturer_Change(Platform::Popup_Menu* menu);
    void Rig_Device_Model_Change(Platform::Popup_Menu* menu);
    void Rig_Device_Special_Function_Action(Platform::Check_Box* box);
    void Rig_Device_Lowest_Preset_No_Change(Platform::Popup_Menu* menu);
    void Rig_Device_Bank_Select_CC_No_Action(Platform::Radio_Button* button);
    void Rig_Device_Lowest_Bank_No_Change(Platform::Popup_Menu* menu);
    // Shows or hides the numbering fields of the panel ("Show Hidden Fields" of the super-user page).
    void Rig_Show_Hidden_Device_Fields(bool on);
    bool Show_Hidden_Fields() const { return m_show_hidden_fields; }

    // ---- Devices rebuilt from the unit's slot tables ----
    void Distribute_Device_Settings_received_from_Zubrak();

    // ---- Foot controller panel: expression pedal modes (slot limit) ----
    void Rig_FC1_Exp_Pedal1_Operation_Mode_Change(Platform::Popup_Menu* menu);
    void Rig_FC1_Exp_Pedal2_Operation_Mode_Change(Platform::Popup_Menu* menu);
    bool Rig_FC1_Exp_Pedal1_Operation_Mode_MouseDown(Platform::Popup_Menu* menu, int x, int y);
    bool Rig_FC1_Exp_Pedal2_Operation_Mode_MouseDown(Platform::Popup_Menu* menu, int x, int y);
    void Rig_Recalculate_Exp_Pedal_Slots();
    void Rig_Expression_Pedal_Write_Device_Name();

    // ---- Services of the pages not built yet: each does nothing until its subsystem lands ----
    void Rig_FC1_Operation_Mode_Change(Platform::Popup_Menu* menu);
    void Rig_FC1_Model_Change(Platform::Popup_Menu* menu);
    void Rig_FC1_Tap_Switch_Change(Platform::Popup_Menu* menu);
    void Rig_FC1_Tuner_Switch_Change(Platform::Popup_Menu* menu);
    void Rig_Expression_Pedal_Setup();
    void Rig_Btn_Update_Rig_Action(Platform::Push_Button* button);
    void Rig_Rebuild_Presets_Page();
    void Presets_Rebuild_Listbox_Presets();
    void Presets_Distribute_Preset(qint64 row);
    void Presets_Relais_A_Radio_or_Checkbox();
    void Presets_Relais_B_Radio_or_Checkbox();
    void Songs_Rebuild_Listbox_SongList();
    void Songs_Rebuild_Preset_Pulldowns();
    void Songs_Distribute_Presets(qint64 row);
    void Setlist_Rebuild_Listbox_All_Songs();
    void Setlists_Rebuild_Listbox_Setlist();
    void Setlist_Distribute_Songs_used_in_selected_Setlist(qint64 row);
    void Print_Set_List();
    bool Presets_Listbox_Presets_SortColumn(Platform::List_Box* list, Platform::Event_Args& args);
    bool Presets_Listbox_Presets_CompareRows(Platform::List_Box* list, Platform::Event_Args& args);
    void Presets_Listbox_Presets_Change(Platform::List_Box* list);
    void Presets_Listbox_Presets_CellTextChange(Platform::List_Box* list, Platform::Event_Args& args);
    void Presets_Listbox_Presets_CellGotFocus(Platform::List_Box* list, Platform::Event_Args& args);
    bool Presets_Listbox_Presets_CellBackgroundPaint(Platform::List_Box* list, Platform::Event_Args& args);
    void Presets_Listbox_Presets_CellAction(Platform::List_Box* list, Platform::Event_Args& args);
    void Presets_Listbox_Presets_DropObject(Platform::List_Box* list, Platform::Event_Args& args);
    bool Presets_Listbox_Presets_KeyDown(Platform::List_Box* list, Platform::Event_Args& args);
    bool Presets_Listbox_Presets_CellKeyDown(Platform::List_Box* list, Platform::Event_Args& args);
    void Presets_PushButton_New_Action(Platform::Push_Button* button);
    void Presets_PushButton_Delete_Action(Platform::Push_Button* button);
    void Presets_PushButton_Rename_Action(Platform::Push_Button* button);
    void Presets_Preset_No_LostFocus(Platform::Text_Field* field);
    void Presets_Preset_No_GotFocus(Platform::Text_Field* field);
    void Presets_Preset_No_TextChange(Platform::Text_Field* field);
    void Presets_CC_No_LostFocus(Platform::Text_Field* field);
    void Presets_CC_No_GotFocus(Platform::Text_Field* field);
    void Presets_CC_No_TextChange(Platform::Text_Field* field);
    bool Presets_CC_Scale_MouseDown(Platform::Check_Box* box, int x, int y);
    void Presets_Textfield_Relais_TextChange(Platform::Text_Field* field);
    void Presets_CheckBox_Relais_Action(Platform::Check_Box* box);
    void Presets_Radio_Button_Relais_Action(Platform::Radio_Button* button);
    void Presets_Textfield_Relais_Tap_TextChange(Platform::Text_Field* field);
    void Presets_CheckBox_Relais_Tap_Action(Platform::Check_Box* box);
    void Presets_Expression_Pedal_Device_Change(Platform::Popup_Menu* menu);
    void Presets_Expression_Pedal_CC_No_Change(Platform::Popup_Menu* menu);
    bool Presets_Btn_Expression_Delete_MouseDown(Platform::Image_Well* well, int x, int y);
    void Presets_Btn_Update_Presets_Action(Platform::Push_Button* button);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    QAction* Menu_Item(const char* name) const;
    void Pedal_Mode_Change(int pedal, Platform::Popup_Menu* menu);

    QWidget* m_content = nullptr;
    Platform::Control_Registry m_controls;
    QStringList m_layout_errors;
    bool m_show_hidden_fields = false;
    int m_pedal_mode_accepted[2] = {0, 0};  // the pedal mode rows last accepted
    bool m_constructed = false;
};

// The one Easy Setup window, created on first use. (The class name is hidden behind this accessor
// outside the class: write `class Window_Easy_Setup` where the type itself is meant.)
Window_Easy_Setup* Window_Easy_Setup();
// Drops the window (tests); the next Window_Easy_Setup() creates a fresh one.
void Window_Easy_Setup_Discard();

// The delete picture of the Sounds page's pedal rows.
QPixmap trash_small1();
