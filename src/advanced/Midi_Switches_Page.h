// The "MIDI Switches" page of the Advanced Settings window: the eight on/off switches of the main foot
// controller (function, controller / note / special-function number, on and off values, transmit
// channel and outputs) and the page-wide options (when control changes are sent, the foot
// controller's channel, loop switching by received control changes).
//
// The switches live in App.SW_Settings_Array, per row j: byte j channel and outputs (bit 4 the
// special flag), 8 + j the number (bit 7 the default pair order), 16 + j the on value (bit 7 the note
// flag), 24 + j the off value. The page-wide options are bits of App.Basic_Settings_Array.
//
// The controls come from resources/layouts/advanced_midi_switches.json; the window's settings
// distribution shows the tables on them. What the page needs of its window is Midi_Switches_Host.
#pragma once

#include "app/Window_Page.h"

#include <array>

#define MIDI_SWITCHES_SINGLE_CONTROLS(X)                                                           \
    X(SW_Btn_Update_Zubrak, Bevel_Button)                                                          \
    X(SW_Table_GroupBox, Group_Box)                                                                \
    X(SW_Placard_Title, Placard)                                                                   \
    X(SW_Text_Title, Label)                                                                        \
    X(SW_Text_Title_2, Label)                                                                      \
    X(SW_Placard_Top_Switch_Name, Placard)                                                         \
    X(SW_Text_Switch_Name, Label)                                                                  \
    X(SW_Placard_Middle_Switch_Name, Placard)                                                      \
    X(SW_Placard_Top_CC_No, Placard)                                                               \
    X(SW_Text_CC_No1, Label)                                                                       \
    X(SW_Text_CC_No, Label)                                                                        \
    X(SW_Placard_Middle_CC_No, Placard)                                                            \
    X(SW_Placard_Top_invert, Placard)                                                              \
    X(SW_Text_invert, Label)                                                                       \
    X(SW_Text_invert1, Label)                                                                      \
    X(SW_Placard_Middle_invert, Placard)                                                           \
    X(SW_Placard_Top_MIDI_CH, Placard)                                                             \
    X(SW_Text_MIDI_Channel, Label)                                                                 \
    X(SW_Placard_Middle_MIDI_CH, Placard)                                                          \
    X(SW_Placard_Top_Outputs, Placard)                                                             \
    X(SW_Text_Outputs, Label)                                                                      \
    X(SW_Placard_Middle_Outputs, Placard)                                                          \
    X(SW_Placard_CC_Send_right, Placard)                                                           \
    X(SW_Send_CC_when_Dornaline_Button_received, Check_Box)                                        \
    X(SW_Send_CC_at_Manual_Operation, Check_Box)                                                   \
    X(SW_Send_CC_at_Preset_Recall, Check_Box)                                                      \
    X(SW_RX_CH, Popup_Menu)                                                                        \
    X(SW_Text_RX_Ch, Label)                                                                        \
    X(SW_Placard_CC_Send_left, Placard)                                                            \
    X(SW_Text_CC_Send, Label)                                                                      \
    X(SW_Placard_CC_Recived_right, Placard)                                                        \
    X(SW_Use_CC_to_switch_Relays, Check_Box)

#define MIDI_SWITCHES_ARRAY_CONTROLS(X)                                                            \
    X(SW_DynamicText_Switch, Label)                                                                \
    X(SW_Function, Popup_Menu)                                                                     \
    X(SW_Send_CC_No, Popup_Menu)                                                                   \
    X(SW_Send_Note_No, Popup_Menu)                                                                 \
    X(SW_Special_Function_No, Popup_Menu)                                                          \
    X(SW_DnamicText_CC_Function, Label)                                                            \
    X(SW_On_Value, Text_Field)                                                                     \
    X(SW_Off_Value, Text_Field)                                                                    \
    X(SW_TX_CH, Popup_Menu)                                                                        \
    X(SW_OutA, Check_Box)                                                                          \
    X(SW_OutB, Check_Box)                                                                          \
    X(SW_Out_use_Program_Mapping, Check_Box)

// What the page uses of the Advanced Settings window.
class Midi_Switches_Host {
public:
    virtual ~Midi_Switches_Host() = default;
    virtual const Platform::Control_Registry& Controls() const = 0;
    virtual bool& Flag_Preset_Loading() = 0;
    // The item a window-wide pop-up remembered when it took the focus.
    virtual quint8& Last_Listindex() = 0;
    // The value field that took the focus last: its row and its last accepted value.
    virtual quint8& Last_Edited_SW_Value() = 0;
    virtual quint8& Last_Edited_SW_EditField() = 0;
    virtual void Store_Values_and_Write_to_Zubrak() = 0;
};

class Midi_Switches_Page : public Window_Page {
public:
    explicit Midi_Switches_Page(Midi_Switches_Host& window);

    static QStringList Layout_Files();
    Platform::Handler_Table Handlers() override;

    MIDI_SWITCHES_SINGLE_CONTROLS(PAGE_CONTROL)
    MIDI_SWITCHES_ARRAY_CONTROLS(PAGE_ARRAY_CONTROL)

    // Switch functions, the items of SW_Function.
    enum Function { Control_Change = 0, Note = 1, Special = 2 };
    // The special function number whose item only separates the list.
    static constexpr int Separator_Item = 5;

    // ---- Handlers ----
    void SW_Btn_Update_Zubrak_Action(Platform::Bevel_Button* button);
    void SW_Function_Change(Platform::Popup_Menu* menu);
    void SW_Send_CC_No_GotFocus(Platform::Popup_Menu* menu);
    void SW_Send_CC_No_Change(Platform::Popup_Menu* menu);
    void SW_Send_Note_No_Change(Platform::Popup_Menu* menu);
    void SW_Special_Function_No_Change(Platform::Popup_Menu* menu);
    void SW_Special_Function_No_GotFocus(Platform::Popup_Menu* menu);
    void SW_On_Value_TextChange(Platform::Text_Field* field);
    void SW_On_Value_GotFocus(Platform::Text_Field* field);
    void SW_On_Value_LostFocus(Platform::Text_Field* field);
    void SW_Off_Value_GotFocus(Platform::Text_Field* field);
    void SW_Off_Value_TextChange(Platform::Text_Field* field);
    void SW_Off_Value_LostFocus(Platform::Text_Field* field);
    void SW_TX_CH_Change(Platform::Popup_Menu* menu);
    void SW_OutA_Action(Platform::Check_Box* box);
    void SW_OutB_Action(Platform::Check_Box* box);
    void SW_Out_use_Program_Mapping_Action(Platform::Check_Box* box);
    void SW_Send_CC_when_Dornaline_Button_received_Action(Platform::Check_Box* box);
    void SW_Send_CC_at_Manual_Operation_Action(Platform::Check_Box* box);
    void SW_Send_CC_at_Preset_Recall_Action(Platform::Check_Box* box);
    void SW_RX_CH_Change(Platform::Popup_Menu* menu);
    void SW_Use_CC_to_switch_Relays_Action(Platform::Check_Box* box);

    // ---- Row state ----
    // Names the rows after the main foot controller's switches and enables what each row may edit.
    // Leaves the Save and Update marks as it found them.
    void SW_Enable_Switches();
    // Captions the row's third output box and enables its three output boxes by its function.
    void SW_Enable_Disable_MIDI_Outs(quint32 row);
    // The page's share of the hardware refresh: the use-CC box needs a fitted loop group.
    void Distribute_SuperUser_and_HwSettings();

    // ---- The page's share of the window's refresh and tab change ----
    int Tab() const override { return 3; }
    // The eight switches, their row states, and the page's basic settings from the tables.
    void Distribute_Settings() override;
    void Tab_Changed(const Tab_Change&) override {}

private:
    void Mark_Save_and_Update();
    // Shows the number pop-up of the row's function and names its item in the row's label.
    void Show_Number(int row, int function);
    // A CC or note number chosen: stored when the row plays that function, and named in its label.
    void Number_Change(Platform::Popup_Menu* menu, int function, const QStringList& names);
    void Value_GotFocus(Platform::Text_Field* field);
    void Value_TextChange(Platform::Text_Field* field);
    void Value_LostFocus(Platform::Text_Field* field, int group);
    void Basic_Bit(Platform::Check_Box* box, int byte_index, quint8 mask);
    // Stores a box's output bit of its row; false while loading or for a box outside the rows.
    bool Output_Bit(Platform::Check_Box* box, quint8 mask);
    static bool Row_Ok(const Platform::Control* control);

    Midi_Switches_Host& m_window;
    // The item each row's special-function pop-up showed before its latest change: choosing the
    // separator puts it back.
    std::array<int, 8> m_special_shown{};
    // Whether the value field that has the focus was typed into since it took it.
    bool m_value_edited = false;
};
