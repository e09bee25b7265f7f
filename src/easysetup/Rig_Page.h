// The "Guitar Rig" page of the Easy Setup window: the controlled devices, the selected device's
// settings, the foot controller panel and the expression pedals' slot limit.
#pragma once

#include "app/Records.h"
#include "app/Window_Page.h"

#include <memory>

class Window_Easy_Setup;

#define RIG_PAGE_CONTROLS(X)                                                                           \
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
    X(Rig_Btn_Update_Rig, Bevel_Button)

#define RIG_PAGE_ARRAY_CONTROLS(X)                                                                     \
    X(Rig_FC1_Buttons, Radio_Button)                                                                  \
    X(Rig_FC1_Buttons_Label, Label)                                                                   \
    X(Rig_Text_FC1_Exp_Pedal_Device_Name, Label)                                                      \
    X(Rig_Device_Special_Function, Check_Box)                                                         \
    X(Rig_Device_Bank_Select_CC_No, Radio_Button)

class Rig_Page : public Window_Page {
public:
    explicit Rig_Page(class Window_Easy_Setup& window);

    static QStringList Layout_Files();
    Platform::Handler_Table Handlers() override;

    // ---- The page's share of the window's refresh and tab change ----
    int Tab() const override { return 0; }
    // Pedal slots, the Sounds page's columns and the device list from the model.
    void Distribute_Settings() override;
    // The selected device.
    void Distribute_Selection() override;
    void Tab_Changed(const Tab_Change&) override {}
    // Fills the choosers once the layouts are built.
    void Constructor();

    RIG_PAGE_CONTROLS(PAGE_CONTROL)
    RIG_PAGE_ARRAY_CONTROLS(PAGE_ARRAY_CONTROL)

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
    // Hidden, "Starts counting with Preset No:" stays hidden for the model chosen at that moment,
    // even one that has no fixed lowest preset number, until the device panel shows another model.
    void Rig_Show_Hidden_Device_Fields(bool on);
    bool Show_Hidden_Fields() const { return m_show_hidden_fields; }

    // ---- Devices rebuilt from the unit's slot tables ----
    void Distribute_Device_Settings_received_from_Zubrak();

    // ---- Foot controller panel ----
    void Rig_FC1_Model_Change(Platform::Popup_Menu* menu);
    void Rig_FC1_Operation_Mode_Change(Platform::Popup_Menu* menu);
    void Rig_FC1_Tap_Switch_Change(Platform::Popup_Menu* menu);
    void Rig_FC1_Tuner_Switch_Change(Platform::Popup_Menu* menu);
    // Shows, places and captions the controller's switch picture for the stored model and the
    // panel's mode, tap and tuner rows.
    void Rig_Rename_Switches();
    // Packs the panel and the pedals into the chosen model's default settings record (run by the
    // rig rebuild before it compiles the rig).
    void Rig_Store_FootController_Settings();
    // After a unit read: the primary bus controller's record back into the panel.
    void Distribute_Settings_received_from_FC(NodeInfo& node);
    // The panel's pop-ups and picture from the stored controller and pedals.
    void Rig_Distribute_Primary_FootController_Settings();
    // The Songs and Setlists pages are usable with a V68 or V64 in its songs mode only.
    void Rig_Rebuild_Enable_Disable_Songs_Setlists();

    // ---- Expression pedals ----
    void Rig_FC1_Exp_Pedal1_Operation_Mode_Change(Platform::Popup_Menu* menu);
    void Rig_FC1_Exp_Pedal2_Operation_Mode_Change(Platform::Popup_Menu* menu);
    bool Rig_FC1_Exp_Pedal1_Operation_Mode_MouseDown(Platform::Popup_Menu* menu, int x, int y);
    bool Rig_FC1_Exp_Pedal2_Operation_Mode_MouseDown(Platform::Popup_Menu* menu, int x, int y);
    void Rig_Recalculate_Exp_Pedal_Slots();
    void Rig_Expression_Pedal_Write_Device_Name();
    // Opens the target dialog of pedal Last_Selected_Expression_Pedal (device, and in mode 1 the
    // parameter); its OK stores the answer and shows the device's name.
    void Rig_Expression_Pedal_Setup();


    // ---- Rig rebuild ----
    // Asks first; only an explicit "Rebuild" packs the panel and rebuilds.
    void Rig_Btn_Update_Rig_Action(Platform::Push_Button* button);
    // Compiles the rig into the unit's tables, sends it to the unit and its foot controllers, and
    // ends on the rebuilt Sounds page.
    void Rig_Rebuild_Guitar_Rig();
    // Rebuilds the Sounds page's columns after the rig changed.
    void Rig_Rebuild_Presets_Page();

private:
    void Pedal_Mode_Change(int pedal, Platform::Popup_Menu* menu);
    void Set_Switch_Captions();
    // Selects a row from code; a value with no row leaves the selection alone.
    static void Select_Row(Platform::Popup_Menu* menu, int row);

    class Window_Easy_Setup& m_window;
    bool m_show_hidden_fields = false;
    std::weak_ptr<Model> m_numbering_hidden_for;  // the model whose numbering the box hid
    int m_pedal_mode_accepted[2] = {0, 0};  // the pedal mode rows last accepted
    bool m_restoring_pedal_mode = false;   // set while a refused pedal mode is put back
    bool m_rebuilding_list = false;  // set while the device list is refilled
};
