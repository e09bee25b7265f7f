#include "advanced/Super_User_Page.h"

Super_User_Page::Super_User_Page(const Platform::Control_Registry& controls, bool& loading)
    : Window_Page(controls, loading)
{
}

QStringList Super_User_Page::Layout_Files() { return {QStringLiteral(":/layouts/advanced_super_user.json")}; }

Platform::Handler_Table Super_User_Page::Handlers()
{
    return {
        PLATFORM_HANDLER(Super_User_Page, SU_Limitations_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_PortNames_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_HW_Settings_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Show_FC_HW_Settings_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Update_Super_User_settings_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Update_Zubrak_and_Super_User_settings_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Connect_Zubrak_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Disconnect_Zubrak_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_FootController_Update_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Process_Data_from_MIDI_In_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_No_Legacy_detection_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Tuner_activate_CC_No_LostFocus),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Adjust_VCA127neg_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Adjust_VCA127pos_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_VCA_Adjust_pos_neg_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Adjust_VCA_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Slider_VCA_Adjust_ValueChanged),
        PLATFORM_HANDLER(Super_User_Page, SU_Btn_Read_Wah_Basic_Settings_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Load_Curve_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Wah_Fade_Time_Change),
        PLATFORM_HANDLER(Super_User_Page, SU_Wah_Mute_pre_time_Change),
        PLATFORM_HANDLER(Super_User_Page, SU_Wah_Mute_post_time_Change),
        PLATFORM_HANDLER(Super_User_Page, SU_Print_Presets_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Wah_latch_tolerance_Change),
        PLATFORM_HANDLER(Super_User_Page, SU_Show_Wah_Midi_Value_Display_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Pairing_Code_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Map_MIDI_In_backwards_using_Slot_1_Action),
        PLATFORM_HANDLER(Super_User_Page, SU_Map_MIDI_In_backwards_mute_original_Action),
    };
}

// The page's service behaviour comes with its own change; until then every handler leaves the
// tables, the menus and the other controls as they are.
void Super_User_Page::SU_Limitations_Action(Platform::Check_Box*) {}
void Super_User_Page::SU_PortNames_Action(Platform::Radio_Button*) {}
void Super_User_Page::SU_HW_Settings_Action(Platform::Check_Box*) {}
void Super_User_Page::SU_Show_FC_HW_Settings_Action(Platform::Check_Box*) {}
void Super_User_Page::SU_Btn_Update_Super_User_settings_Action(Platform::Bevel_Button*) {}
void Super_User_Page::SU_Btn_Update_Zubrak_and_Super_User_settings_Action(Platform::Bevel_Button*) {}
void Super_User_Page::SU_Btn_Connect_Zubrak_Action(Platform::Bevel_Button*) {}
void Super_User_Page::SU_Btn_Disconnect_Zubrak_Action(Platform::Bevel_Button*) {}
void Super_User_Page::SU_Btn_FootController_Update_Action(Platform::Bevel_Button*) {}
void Super_User_Page::SU_Process_Data_from_MIDI_In_Action(Platform::Check_Box*) {}
void Super_User_Page::SU_No_Legacy_detection_Action(Platform::Check_Box*) {}
void Super_User_Page::SU_Tuner_activate_CC_No_LostFocus(Platform::Text_Field*) {}
void Super_User_Page::SU_Btn_Adjust_VCA127neg_Action(Platform::Bevel_Button*) {}
void Super_User_Page::SU_Btn_Adjust_VCA127pos_Action(Platform::Bevel_Button*) {}
void Super_User_Page::SU_VCA_Adjust_pos_neg_Action(Platform::Radio_Button*) {}
void Super_User_Page::SU_Btn_Adjust_VCA_Action(Platform::Bevel_Button*) {}
void Super_User_Page::SU_Slider_VCA_Adjust_ValueChanged(Platform::Slider*) {}
void Super_User_Page::SU_Btn_Read_Wah_Basic_Settings_Action(Platform::Bevel_Button*) {}
void Super_User_Page::SU_Load_Curve_Action(Platform::Bevel_Button*) {}
void Super_User_Page::SU_Wah_Fade_Time_Change(Platform::Popup_Menu*) {}
void Super_User_Page::SU_Wah_Mute_pre_time_Change(Platform::Popup_Menu*) {}
void Super_User_Page::SU_Wah_Mute_post_time_Change(Platform::Popup_Menu*) {}
void Super_User_Page::SU_Print_Presets_Action(Platform::Bevel_Button*) {}
void Super_User_Page::SU_Wah_latch_tolerance_Change(Platform::Popup_Menu*) {}
void Super_User_Page::SU_Show_Wah_Midi_Value_Display_Action(Platform::Check_Box*) {}
void Super_User_Page::SU_Pairing_Code_Action(Platform::Bevel_Button*) {}
void Super_User_Page::SU_Map_MIDI_In_backwards_using_Slot_1_Action(Platform::Check_Box*) {}
void Super_User_Page::SU_Map_MIDI_In_backwards_mute_original_Action(Platform::Check_Box*) {}
