#include "advanced/Basic_Settings_Page.h"

Basic_Settings_Page::Basic_Settings_Page(const Platform::Control_Registry& controls, bool& loading)
    : Window_Page(controls, loading)
{
}

QStringList Basic_Settings_Page::Layout_Files() { return {QStringLiteral(":/layouts/advanced_basic_settings.json")}; }

Platform::Handler_Table Basic_Settings_Page::Handlers()
{
    return {
        PLATFORM_HANDLER(Basic_Settings_Page, B_Btn_Update_Zubrak_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Main_Foot_Controller_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_LED_Show_FC_Detected_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_LED_Show_Data_Received_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Forward_Dornaline_to_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Forward_MIDI_In_to_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Forward_to_MIDI_OutA_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Forward_to_MIDI_OutB_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Tap_RX_CC_No_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Tap_CC_RX_CH_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Tap_TX_CC_No_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Tap_CC_mode_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Send_Tap_CC_To_Out_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Tap_CC_TX_CH_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Tap_CC_TX_CH_MouseDown),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Relais_Option_A_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Relais_Option_A_Allow_off_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Relais_Option_B_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Link_Radio_Buttons_GotFocus),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Link_Radio_Buttons_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Relais_Option_B_Allow_off_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Enable_Declick_A_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Enable_Declick_B_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Btn_Zubrak_FwUpgrade_Action),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Song_Select_RX_CH_Change),
        PLATFORM_HANDLER(Basic_Settings_Page, B_Song_Select_CC_No_Change),
    };
}

// The page's storing and follow-up work comes with its own change; until then every handler leaves
// the tables, the menus and the other controls as they are.
void Basic_Settings_Page::B_Btn_Update_Zubrak_Action(Platform::Bevel_Button*) {}
void Basic_Settings_Page::B_Main_Foot_Controller_Change(Platform::Popup_Menu*) {}
void Basic_Settings_Page::B_LED_Show_FC_Detected_Action(Platform::Check_Box*) {}
void Basic_Settings_Page::B_LED_Show_Data_Received_Action(Platform::Check_Box*) {}
void Basic_Settings_Page::B_Forward_Dornaline_to_Action(Platform::Check_Box*) {}
void Basic_Settings_Page::B_Forward_MIDI_In_to_Action(Platform::Check_Box*) {}
void Basic_Settings_Page::B_Forward_to_MIDI_OutA_Action(Platform::Check_Box*) {}
void Basic_Settings_Page::B_Forward_to_MIDI_OutB_Action(Platform::Check_Box*) {}
void Basic_Settings_Page::B_Tap_RX_CC_No_Change(Platform::Popup_Menu*) {}
void Basic_Settings_Page::B_Tap_CC_RX_CH_Change(Platform::Popup_Menu*) {}
void Basic_Settings_Page::B_Tap_TX_CC_No_Change(Platform::Popup_Menu*) {}
void Basic_Settings_Page::B_Tap_CC_mode_Action(Platform::Radio_Button*) {}
void Basic_Settings_Page::B_Send_Tap_CC_To_Out_Action(Platform::Check_Box*) {}
void Basic_Settings_Page::B_Tap_CC_TX_CH_Change(Platform::Popup_Menu*) {}
bool Basic_Settings_Page::B_Tap_CC_TX_CH_MouseDown(Platform::Popup_Menu*, int, int) { return false; }
void Basic_Settings_Page::B_Relais_Option_A_Change(Platform::Popup_Menu*) {}
void Basic_Settings_Page::B_Relais_Option_A_Allow_off_Action(Platform::Check_Box*) {}
void Basic_Settings_Page::B_Relais_Option_B_Change(Platform::Popup_Menu*) {}
void Basic_Settings_Page::B_Link_Radio_Buttons_GotFocus(Platform::Check_Box*) {}
void Basic_Settings_Page::B_Link_Radio_Buttons_Action(Platform::Check_Box*) {}
void Basic_Settings_Page::B_Relais_Option_B_Allow_off_Action(Platform::Check_Box*) {}
void Basic_Settings_Page::B_Enable_Declick_A_Action(Platform::Check_Box*) {}
void Basic_Settings_Page::B_Enable_Declick_B_Action(Platform::Check_Box*) {}
void Basic_Settings_Page::B_Btn_Zubrak_FwUpgrade_Action(Platform::Bevel_Button*) {}
void Basic_Settings_Page::B_Song_Select_RX_CH_Change(Platform::Popup_Menu*) {}
void Basic_Settings_Page::B_Song_Select_CC_No_Change(Platform::Popup_Menu*) {}

void Basic_Settings_Page::B_Recalculate_Radio_Buttons_Link_Enable() {}
