// The "Sounds" page of the Easy Setup window: the list of up to 128 sounds (create, rename, delete,
// reorder with the songs' references renumbered) and the selected sound's settings per unit slot,
// loops, tap relay and expression pedal targets. The page is shaped after the compiled rig by
// Rig_Rebuild_Presets_Page and shows one sound with Presets_Distribute_Preset.
//
// Every handler finds the edited sound through the row tag of the list's selected row (the sound's
// index in App().Presets_Array), never through the row's position or the number shown.
#pragma once

#include "app/Records.h"
#include "app/Window_Page.h"

#include <QPoint>

#include <functional>

class Window_Easy_Setup;

#define SOUNDS_PAGE_CONTROLS(X)                                                                        \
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

#define SOUNDS_PAGE_ARRAY_CONTROLS(X)                                                                  \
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

class Sounds_Page : public Window_Page {
public:
    explicit Sounds_Page(class Window_Easy_Setup& window);

    static QStringList Layout_Files();
    Platform::Handler_Table Handlers() override;

    // ---- The page's share of the window's refresh and tab change ----
    int Tab() const override { return 1; }
    // The sound list from the model.
    void Distribute_Settings() override;
    // The selected sound.
    void Distribute_Selection() override;
    // Entering the page shows the selected sound (or none), whatever showed before: the highlighted
    // row and the settings panel agree on every way onto the page.
    void Tab_Changed(const Tab_Change& change) override;
    // Sets the pictures and the list's sort once the layouts are built.
    void Constructor();

    SOUNDS_PAGE_CONTROLS(PAGE_CONTROL)
    SOUNDS_PAGE_ARRAY_CONTROLS(PAGE_ARRAY_CONTROL)

    // ---- Shaping the page after the rig, and distribution ----
    // Shapes the eight slot columns after the rig's devices, the unit's slot functions and the
    // expression pedals, sets the tap relay column, empties the sound fields and marks Save.
    void Rig_Rebuild_Presets_Page();
    // Fills the controller pop-up of pedal row 0 or 1 with the controllers of the device's model.
    void Presets_Rebuild_Expression_Pedal_CC_List(byte row, quint32 device_id);
    // Refills the list from the used sounds; ends with the loading flag clear and a row selected.
    void Presets_Rebuild_Listbox_Presets();
    // Shows the sound of a list row in every field of the page; a negative row empties the page.
    void Presets_Distribute_Preset(qint64 row);
    // Loops 1-4 (A) and 5-8 (B): radio buttons for the channel loops, check boxes for the others.
    void Presets_Relais_A_Radio_or_Checkbox();
    void Presets_Relais_B_Radio_or_Checkbox();
    // Shows a sound's loops and tap relay on the visible loop controls; ends with the flag clear.
    void Presets_Distribute_Relais(byte sound);

    // Whether a slot's scaling of a sound differs from the neutral one (the scale box's tick).
    static bool CC_Scale_Ticked(const Preset& sound, int slot);

    // ---- Handlers ----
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

private:
    // Loop boxes and link radios of the selected sound store alike.
    template <class Loop_Control> void Relais_Action(Loop_Control* control);
    // The sound of the selected row (nullptr when none); number receives its index.
    Preset* Selected_Sound(byte* number = nullptr) const;
    void Empty_Page();
    void Show_Slot(const Preset& sound, int slot);
    void Show_Pedal_Row(const Preset& sound, int slot, byte pedal);
    void Device_Column(int slot, const Device_Settings& device);
    void Slot_Function_Column(int slot);
    void Pedal_Column(int slot, byte pedal);
    void Show_Relais_Group(int first, int option);
    void Hide_Pedal_Row(int row);
    void Pedal_Device_None(int row);
    void Pedal_CC_None(int row);
    void Mark_Edited(bool unit_too);

    // The name the model holds for a row of the list.
    static QString Stored_Name(const Platform::List_Box* list, int row);

    class Window_Easy_Setup& m_window;
};
