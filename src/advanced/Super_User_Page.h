// The Super-user page of the Advanced Settings window: the unit's service locks, MIDI port names,
// MIDI-in processing, the installed hardware options, the link buttons and the pedal service tools.
//
// The controls come from resources/layouts/advanced_super_user.json and live in the window's
// registry. The handlers are in place under their names and do not act yet.
#pragma once

#include "app/Window_Page.h"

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
    Super_User_Page(const Platform::Control_Registry& controls, bool& loading);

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
};
