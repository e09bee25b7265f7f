// The Super-user page of the Advanced Settings window: the unit's service locks, MIDI port names,
// MIDI-in processing, the installed hardware options, the link buttons and the pedal service tools.
//
// The controls come from resources/layouts/advanced_super_user.json and live in the window's
// registry. The lock and port-name handlers run for changes made by code too (the distribution
// relies on it), so they never test the loading flag.
#pragma once

#include "app/Window_Page.h"

#include <QByteArray>
#include <array>

class Window_Main_Class;

#define SUPER_USER_SINGLE_CONTROLS(X)                                                               \
    X(SU_GroupBox, Group_Box)                                                                       \
    X(SU_Placard_1, Placard)                                                                        \
    X(SU_Placard_2, Placard)                                                                        \
    X(SU_Canvas_11, Canvas)                                                                         \
    X(SU_Canvas_12, Canvas)                                                                         \
    X(SU_Canvas_2, Canvas)                                                                          \
    X(SU_Placard_4, Placard)                                                                        \
    X(SU_Placard_7, Placard)                                                                        \
    X(SU_Placard_6, Placard)                                                                        \
    X(SU_Placard_3, Placard)                                                                        \
    X(SU_Text_1, Label)                                                                             \
    X(SU_Text_3, Label)                                                                             \
    X(SU_Text_4, Label)                                                                             \
    X(SU_Text_5, Label)                                                                             \
    X(SU_Text_2, Label)                                                                             \
    X(SU_Text_8, Label)                                                                             \
    X(SU_Show_FC_HW_Settings, Check_Box)                                                            \
    X(SU_Btn_Update_Super_User_settings, Bevel_Button)                                              \
    X(SU_Btn_Update_Zubrak_and_Super_User_settings, Bevel_Button)                                   \
    X(SU_Btn_Connect_Zubrak, Bevel_Button)                                                          \
    X(SU_Btn_Disconnect_Zubrak, Bevel_Button)                                                       \
    X(SU_Btn_FootController_Update, Bevel_Button)                                                   \
    X(SU_Text_7, Label)                                                                             \
    X(SU_Text_71, Label)                                                                            \
    X(SU_No_Legacy_detection, Check_Box)                                                            \
    X(SU_Text_15, Label)                                                                            \
    X(SU_Tuner_activate_CC_No, Text_Field)                                                          \
    X(SU_Fc_PowerUp_SendReset, Check_Box)                                                           \
    X(SU_Placard_5, Placard)                                                                        \
    X(SU_Text_9, Label)                                                                             \
    X(SU_Btn_Adjust_VCA127neg, Bevel_Button)                                                        \
    X(SU_Btn_Adjust_VCA127pos, Bevel_Button)                                                        \
    X(SU_Value_VCA_Adjust, Label)                                                                   \
    X(SU_Btn_Adjust_VCA, Bevel_Button)                                                              \
    X(SU_Slider_VCA_Adjust, Slider)                                                                 \
    X(SU_Btn_Read_Wah_Basic_Settings, Bevel_Button)                                                 \
    X(SU_Load_Curve, Bevel_Button)                                                                  \
    X(SU_Text_13, Label)                                                                            \
    X(SU_Wah_Fade_Time, Popup_Menu)                                                                 \
    X(SU_Text_10, Label)                                                                            \
    X(SU_Wah_Mute_pre_time, Popup_Menu)                                                             \
    X(SU_Text_11, Label)                                                                            \
    X(SU_Wah_Mute_post_time, Popup_Menu)                                                            \
    X(SU_Text_12, Label)                                                                            \
    X(SU_Print_Presets, Bevel_Button)                                                               \
    X(SU_Text_14, Label)                                                                            \
    X(SU_Wah_latch_tolerance, Popup_Menu)                                                           \
    X(SU_Show_Wah_Midi_Value_Display, Check_Box)                                                    \
    X(SU_TextField_Pairing_Code, Text_Field)                                                        \
    X(SU_Text_141, Label)                                                                           \
    X(SU_Pairing_Code, Bevel_Button)                                                                \
    X(SU_Map_MIDI_In_backwards_using_Slot_1, Check_Box)                                             \
    X(SU_Map_MIDI_In_backwards_mute_original, Check_Box)

#define SUPER_USER_ARRAY_CONTROLS(X)                                                                \
    X(SU_Limitations, Check_Box)                                                                    \
    X(SU_PortNames, Radio_Button)                                                                   \
    X(SU_HW_Settings, Check_Box)                                                                    \
    X(SU_Process_Data_from_MIDI_In, Check_Box)                                                      \
    X(SU_VCA_Adjust_pos_neg, Radio_Button)

class Super_User_Page : public Window_Page {
public:
    explicit Super_User_Page(Window_Main_Class& window);
    // One-time wiring after the layouts are built (the pairing field's display form).
    void Constructor();

    static QStringList Layout_Files();
    Platform::Handler_Table Handlers() override;

    SUPER_USER_SINGLE_CONTROLS(PAGE_CONTROL)
    SUPER_USER_ARRAY_CONTROLS(PAGE_ARRAY_CONTROL)

    // ---- Handlers ----
    void SU_Limitations_Action(Platform::Check_Box* control);
    void SU_PortNames_Action(Platform::Radio_Button* control);
    void SU_HW_Settings_Action(Platform::Check_Box* control);
    void SU_Show_FC_HW_Settings_Action(Platform::Check_Box* control);
    void SU_Btn_Update_Super_User_settings_Action(Platform::Bevel_Button* control);
    void SU_Btn_Update_Zubrak_and_Super_User_settings_Action(Platform::Bevel_Button* control);
    void SU_Btn_Connect_Zubrak_Action(Platform::Bevel_Button* control);
    void SU_Btn_Disconnect_Zubrak_Action(Platform::Bevel_Button* control);
    void SU_Btn_FootController_Update_Action(Platform::Bevel_Button* control);
    void SU_Process_Data_from_MIDI_In_Action(Platform::Check_Box* control);
    void SU_No_Legacy_detection_Action(Platform::Check_Box* control);
    void SU_Tuner_activate_CC_No_LostFocus(Platform::Text_Field* control);
    void SU_Btn_Adjust_VCA127neg_Action(Platform::Bevel_Button* control);
    void SU_Btn_Adjust_VCA127pos_Action(Platform::Bevel_Button* control);
    void SU_VCA_Adjust_pos_neg_Action(Platform::Radio_Button* control);
    void SU_Btn_Adjust_VCA_Action(Platform::Bevel_Button* control);
    void SU_Slider_VCA_Adjust_ValueChanged(Platform::Slider* control);
    void SU_Btn_Read_Wah_Basic_Settings_Action(Platform::Bevel_Button* control);
    void SU_Load_Curve_Action(Platform::Bevel_Button* control);
    void SU_Wah_Fade_Time_Change(Platform::Popup_Menu* control);
    void SU_Wah_Mute_pre_time_Change(Platform::Popup_Menu* control);
    void SU_Wah_Mute_post_time_Change(Platform::Popup_Menu* control);
    void SU_Print_Presets_Action(Platform::Bevel_Button* control);
    void SU_Wah_latch_tolerance_Change(Platform::Popup_Menu* control);
    void SU_Show_Wah_Midi_Value_Display_Action(Platform::Check_Box* control);
    void SU_Pairing_Code_Action(Platform::Bevel_Button* control);
    void SU_Map_MIDI_In_backwards_using_Slot_1_Action(Platform::Check_Box* control);
    void SU_Map_MIDI_In_backwards_mute_original_Action(Platform::Check_Box* control);

    // ---- Service tables ----
    // Locks and port names of the page into bytes 0 and 1 of the super-user table.
    void Collect_SuperUserSettings();
    // Enables the write buttons while the page differs from the table. Only a change of a lock or a
    // port name runs it: the buttons are built enabled and stay so until the first change.
    void SU_Check_enable_disable_Update_Btn();
    // The page's share of the window's hardware refresh: the relay switching box, then the locks,
    // hardware boxes and port names from the tables.
    void Distribute_Relay_Box();
    void Distribute_Tables();

    // ---- The page's share of the window's refresh and tab change ----
    int Tab() const override { return 7; }
    // MIDI In processing, mapping backwards, legacy detection and the tuner controller from the
    // basic settings table.
    void Distribute_Settings() override;
    // Every tab change puts the VCA adjust slider back to 0 (nothing is sent: the window is filling).
    void Tab_Changed(const Tab_Change& change) override;

    // ---- Pure pieces ----
    // The curve text parsed into the 99 data bytes. Count_Error: the item count (n) is neither 33
    // nor 99; Invalid: a value out of range or a flat curve.
    enum class Curve_Result { Ok, Count_Error, Invalid };
    static Curve_Result Parse_Curve(const QString& text, std::array<quint8, 99>& bytes, int& count);
    // The leading number of a text, truncated toward zero (0 for no number).
    static qint64 Leading_Number(const QString& text);
    // How the pairing code field shows a text once it loses the focus: its leading number (as
    // Leading_Number reads it), fraction dropped, in plain digits without leading zeros; empty for
    // a text that holds no number. The digits are those typed, however many.
    static QString Whole_Number_Text(const QString& text);
    static QByteArray Pairing_Frame(qint64 code);

private:
    void Show_Pairing_Code_As_Number();
    void Send(const QByteArray& frame);
    QByteArray Pedal_Frame(quint8 command, std::initializer_list<quint8> data = {}) const;
    void Send_Offset();
    void Show_Offset();
    void Mute_Time(Platform::Popup_Menu* menu, quint8 command, int byte_index);
    void Option_Bit(Platform::Check_Box* box, int byte_index, quint8 mask, bool set_when_checked);
    void Write_Super_User_Table();
    void Select_Port(int index);
    void Enable_Port(int index, bool on);
    bool Port_Selected(int index);
    // Captions and the Thru rule after a port change (fired: the port clicked, -1 for none).
    void Port_Name_Rule(int fired);
    // The ticks of the locks (bits 0-7) and the selected ports (bits 8-15) as the page shows them.
    quint16 Shown_Locks_And_Ports();

    Window_Main_Class& m_window;
};
