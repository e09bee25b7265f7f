#include "advanced/Midi_Mapping_Page.h"

Midi_Mapping_Page::Midi_Mapping_Page(const Platform::Control_Registry& controls, bool& loading_flag)
    : Window_Page(controls, loading_flag)
{
}

QStringList Midi_Mapping_Page::Layout_Files()
{
    // Units 5-8 before units 1-4: unit 1's outputs and the column lines of units 1-4 close the page.
    return {QStringLiteral(":/layouts/advanced_midi_mapping_panel.json"),
            QStringLiteral(":/layouts/advanced_midi_mapping_units_5_8.json"),
            QStringLiteral(":/layouts/advanced_midi_mapping_units_1_4.json")};
}

// ---------------------------------------------------------------------------------------------
// Handlers by name

Platform::Handler_Table Midi_Mapping_Page::Handlers()
{
    using P = Midi_Mapping_Page;
    return {
        PLATFORM_HANDLER(P, PC_Table_Enable_RadioButton_Action),
        PLATFORM_HANDLER(P, PC_Btn_Update_Zubrak_Action),
        PLATFORM_HANDLER(P, PC_RXCH_Main_Change),
        PLATFORM_HANDLER(P, PC_Show_PageA_Main_Change),
        PLATFORM_HANDLER(P, PC_Show_PageB_Main_Change),
        PLATFORM_HANDLER(P, PC_Show_0_127_Main_Change),
        PLATFORM_HANDLER(P, PC_Text_Preset_Name_TextChange),
        PLATFORM_HANDLER(P, PC_Text_Preset_Name_GotFocus),
        PLATFORM_HANDLER(P, PC_Text_Preset_Name_LostFocus),
        PLATFORM_HANDLER(P, PC_Text_Preset_Name_KeyDown),
        PLATFORM_HANDLER(P, PC_Text_Unit_TextChange),
        PLATFORM_HANDLER(P, PC_Function_Change),
        PLATFORM_HANDLER(P, PC_Convert_CC_No_Change),
        PLATFORM_HANDLER(P, PC_Convert_CC_No_GotFocus),
        PLATFORM_HANDLER(P, PC_TX_CH_Change),
        PLATFORM_HANDLER(P, PC_TX_CH_MouseEnter),
        PLATFORM_HANDLER(P, PC_OutA_Action),
        PLATFORM_HANDLER(P, PC_OutB_Action),
        PLATFORM_HANDLER(P, PC_OutXLR_Action),
        PLATFORM_HANDLER(P, PC_Show_0_127_Change),
        PLATFORM_HANDLER(P, PC_Text_No_MouseDown),
        PLATFORM_HANDLER(P, PC_Text_Value_MouseDown),
        PLATFORM_HANDLER(P, PC_Values_GotFocus),
        PLATFORM_HANDLER(P, PC_Values_KeyDown),
        PLATFORM_HANDLER(P, PC_Values_TextChange),
        PLATFORM_HANDLER(P, PC_Values_LostFocus),
        PLATFORM_HANDLER(P, CC_Values_LostFocus),
        PLATFORM_HANDLER(P, CC_Values_TextChange),
        PLATFORM_HANDLER(P, CC_Values_GotFocus),
        PLATFORM_HANDLER(P, CC_Values_KeyDown),
        PLATFORM_HANDLER(P, PC_CC_Scale_Flag_Action),
        PLATFORM_HANDLER(P, PC_CC_Scale_Flag_MouseDown),
        PLATFORM_HANDLER(P, PC_TapTempo_momentary_Action),
        PLATFORM_HANDLER(P, PC_TapTempo_latching_Action),
    };
}

// ---------------------------------------------------------------------------------------------
// Handlers. The page logic is not written yet: each handler accepts its event and changes nothing;
// key and mouse handlers let the control handle the event as usual.

void Midi_Mapping_Page::PC_Table_Enable_RadioButton_Action(Platform::Radio_Button*) {}
void Midi_Mapping_Page::PC_Btn_Update_Zubrak_Action(Platform::Bevel_Button*) {}
void Midi_Mapping_Page::PC_RXCH_Main_Change(Platform::Popup_Menu*) {}
void Midi_Mapping_Page::PC_Show_PageA_Main_Change(Platform::Popup_Menu*) {}
void Midi_Mapping_Page::PC_Show_PageB_Main_Change(Platform::Popup_Menu*) {}
void Midi_Mapping_Page::PC_Show_0_127_Main_Change(Platform::Popup_Menu*) {}
void Midi_Mapping_Page::PC_Text_Preset_Name_TextChange(Platform::Text_Field*) {}
void Midi_Mapping_Page::PC_Text_Preset_Name_GotFocus(Platform::Text_Field*) {}
void Midi_Mapping_Page::PC_Text_Preset_Name_LostFocus(Platform::Text_Field*) {}
bool Midi_Mapping_Page::PC_Text_Preset_Name_KeyDown(Platform::Text_Field*, Platform::Event_Args&) { return false; }

void Midi_Mapping_Page::PC_Text_Unit_TextChange(Platform::Text_Area*) {}
void Midi_Mapping_Page::PC_Function_Change(Platform::Popup_Menu*) {}
void Midi_Mapping_Page::PC_Convert_CC_No_Change(Platform::Popup_Menu*) {}
void Midi_Mapping_Page::PC_Convert_CC_No_GotFocus(Platform::Popup_Menu*) {}
void Midi_Mapping_Page::PC_TX_CH_Change(Platform::Popup_Menu*) {}
void Midi_Mapping_Page::PC_TX_CH_MouseEnter(Platform::Popup_Menu*) {}
void Midi_Mapping_Page::PC_OutA_Action(Platform::Check_Box*) {}
void Midi_Mapping_Page::PC_OutB_Action(Platform::Check_Box*) {}
void Midi_Mapping_Page::PC_OutXLR_Action(Platform::Check_Box*) {}
void Midi_Mapping_Page::PC_Show_0_127_Change(Platform::Popup_Menu*) {}

bool Midi_Mapping_Page::PC_Text_No_MouseDown(Platform::Label*, int, int) { return false; }
bool Midi_Mapping_Page::PC_Text_Value_MouseDown(Platform::Label*, int, int) { return false; }
void Midi_Mapping_Page::PC_Values_GotFocus(Platform::Text_Field*) {}
bool Midi_Mapping_Page::PC_Values_KeyDown(Platform::Text_Field*, Platform::Event_Args&) { return false; }
void Midi_Mapping_Page::PC_Values_TextChange(Platform::Text_Field*) {}
void Midi_Mapping_Page::PC_Values_LostFocus(Platform::Text_Field*) {}
void Midi_Mapping_Page::CC_Values_LostFocus(Platform::Text_Field*) {}
void Midi_Mapping_Page::CC_Values_TextChange(Platform::Text_Field*) {}
void Midi_Mapping_Page::CC_Values_GotFocus(Platform::Text_Field*) {}
bool Midi_Mapping_Page::CC_Values_KeyDown(Platform::Text_Field*, Platform::Event_Args&) { return false; }
void Midi_Mapping_Page::PC_CC_Scale_Flag_Action(Platform::Check_Box*) {}
bool Midi_Mapping_Page::PC_CC_Scale_Flag_MouseDown(Platform::Check_Box*, int, int) { return false; }
void Midi_Mapping_Page::PC_TapTempo_momentary_Action(Platform::Radio_Button*) {}
void Midi_Mapping_Page::PC_TapTempo_latching_Action(Platform::Radio_Button*) {}
