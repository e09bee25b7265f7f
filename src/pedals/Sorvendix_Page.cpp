#include "pedals/Sorvendix_Page.h"

#include "advanced/Window_Main.h"

Sorvendix_Page::Sorvendix_Page(Window_Main_Class& window) : Window_Page(window.Controls(), window.Flag_Preset_Loading), m_window(window) {}

void Sorvendix_Page::Constructor() {}

QStringList Sorvendix_Page::Layout_Files() { return {QStringLiteral(":/layouts/advanced_sorvendix.json")}; }

Platform::Handler_Table Sorvendix_Page::Handlers()
{
    return {
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Listbox_Presets_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Listbox_Presets_CompareRows),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Listbox_Presets_SortColumn),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Listbox_Presets_CellBackgroundPaint),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Btn_Preset_Read_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Btn_Preset_Rename_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Btn_Preset_Store_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Btn_Preset_ReadAll_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Btn_Preset_Delete_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_OperationMode_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_Midi_RXCH_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_Tap_CC_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_SendOnMidiOut_Tuner_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_SendOnMidiOut_PC_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_OutputGain_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_OutputGain_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_OutputGain_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_ContourFrequency_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_Contour_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_Contour_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_VCA_Curve_Select_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Auto_Enable_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_Range_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_Range_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Range_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, PushButton3_Action),
        PLATFORM_HANDLER(Sorvendix_Page, PushButton4_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_VCA_Init_Position_updated_on_PresetChange_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Pos_Subtract_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Pos_Add_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_InputGain_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_InputGain_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_InputGain_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_QFactor_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_QFactor_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_QFactor_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_ColiRating_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_ColiRating_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_CoilRating_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Auto_Wah_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Frequency_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_Frequency_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_Frequency_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Btn_AutoWah_ShowHide_Action),
        PLATFORM_HANDLER(Sorvendix_Page, PushButton1_Action),
        PLATFORM_HANDLER(Sorvendix_Page, PushButton2_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_VCA_init_MouseEnter),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Value_VCA_init_MouseExit),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_VCA_init_Position_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_StaticTitle_BasicSetings_MouseDown),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_TunerPitch_corse_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_Sensivity_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_TunerPitch_fine_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_Disable_Time_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_Auto_Enable_Bot_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_Auto_Enable_Top_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_LatchTolerance_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_Setting_Btn_ExpPedal_Calibrate_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_Mode_Change),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_CycleTime_Fine_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_CycleTime_Corse_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_PresetbasedCycleTime_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_CycleTime_Corse_btn_neg_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_CycleTime_Corse_btn_pos_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_CycleTime_Fine_btn_neg_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_CycleTime_Fine_btn_pos_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_Sense_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_SenseInvert_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_Decay_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_DecayInvert_Action),
        PLATFORM_HANDLER(Sorvendix_Page, Sorvendix_AutoWah_Threshold_ValueChanged),
        PLATFORM_HANDLER(Sorvendix_Page, Rectangle1_MouseDown),
    };
}

void Sorvendix_Page::Sorvendix_Listbox_Presets_Change(Platform::List_Box*) {}
bool Sorvendix_Page::Sorvendix_Listbox_Presets_CompareRows(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Sorvendix_Page::Sorvendix_Listbox_Presets_SortColumn(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Sorvendix_Page::Sorvendix_Listbox_Presets_CellBackgroundPaint(Platform::List_Box*, Platform::Event_Args&) { return false; }
void Sorvendix_Page::Sorvendix_Btn_Preset_Read_Action(Platform::Bevel_Button*) {}
void Sorvendix_Page::Sorvendix_Btn_Preset_Rename_Action(Platform::Bevel_Button*) {}
void Sorvendix_Page::Sorvendix_Btn_Preset_Store_Action(Platform::Bevel_Button*) {}
void Sorvendix_Page::Sorvendix_Btn_Preset_ReadAll_Action(Platform::Bevel_Button*) {}
void Sorvendix_Page::Sorvendix_Btn_Preset_Delete_Action(Platform::Bevel_Button*) {}
void Sorvendix_Page::Sorvendix_OperationMode_Change(Platform::Popup_Menu*) {}
void Sorvendix_Page::Sorvendix_Setting_Midi_RXCH_Change(Platform::Popup_Menu*) {}
void Sorvendix_Page::Sorvendix_Setting_Tap_CC_Change(Platform::Popup_Menu*) {}
void Sorvendix_Page::Sorvendix_Setting_SendOnMidiOut_Tuner_Action(Platform::Check_Box*) {}
void Sorvendix_Page::Sorvendix_Setting_SendOnMidiOut_PC_Action(Platform::Check_Box*) {}
void Sorvendix_Page::Sorvendix_OutputGain_ValueChanged(Platform::Slider*) {}
void Sorvendix_Page::Sorvendix_Value_OutputGain_MouseEnter(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_Value_OutputGain_MouseExit(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_ContourFrequency_ValueChanged(Platform::Slider*) {}
void Sorvendix_Page::Sorvendix_Value_Contour_MouseEnter(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_Value_Contour_MouseExit(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_VCA_Curve_Select_Action(Platform::Radio_Button*) {}
void Sorvendix_Page::Sorvendix_Auto_Enable_Action(Platform::Check_Box*) {}
void Sorvendix_Page::Sorvendix_Value_Range_MouseEnter(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_Value_Range_MouseExit(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_Range_ValueChanged(Platform::Slider*) {}
void Sorvendix_Page::PushButton3_Action(Platform::Push_Button*) {}
void Sorvendix_Page::PushButton4_Action(Platform::Push_Button*) {}
void Sorvendix_Page::Sorvendix_VCA_Init_Position_updated_on_PresetChange_Action(Platform::Check_Box*) {}
void Sorvendix_Page::Sorvendix_Pos_Subtract_Action(Platform::Push_Button*) {}
void Sorvendix_Page::Sorvendix_Pos_Add_Action(Platform::Push_Button*) {}
void Sorvendix_Page::Sorvendix_InputGain_ValueChanged(Platform::Slider*) {}
void Sorvendix_Page::Sorvendix_Value_InputGain_MouseEnter(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_Value_InputGain_MouseExit(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_Value_QFactor_MouseEnter(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_Value_QFactor_MouseExit(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_QFactor_ValueChanged(Platform::Slider*) {}
void Sorvendix_Page::Sorvendix_Value_ColiRating_MouseEnter(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_Value_ColiRating_MouseExit(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_CoilRating_ValueChanged(Platform::Slider*) {}
void Sorvendix_Page::Sorvendix_Auto_Wah_Action(Platform::Check_Box*) {}
void Sorvendix_Page::Sorvendix_Frequency_ValueChanged(Platform::Slider*) {}
void Sorvendix_Page::Sorvendix_Value_Frequency_MouseEnter(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_Value_Frequency_MouseExit(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_Btn_AutoWah_ShowHide_Action(Platform::Bevel_Button*) {}
void Sorvendix_Page::PushButton1_Action(Platform::Push_Button*) {}
void Sorvendix_Page::PushButton2_Action(Platform::Push_Button*) {}
void Sorvendix_Page::Sorvendix_Value_VCA_init_MouseEnter(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_Value_VCA_init_MouseExit(Platform::Label*) {}
void Sorvendix_Page::Sorvendix_VCA_init_Position_ValueChanged(Platform::Slider*) {}
bool Sorvendix_Page::Sorvendix_StaticTitle_BasicSetings_MouseDown(Platform::Label*, Platform::Event_Args&) { return false; }
void Sorvendix_Page::Sorvendix_Setting_TunerPitch_corse_Change(Platform::Popup_Menu*) {}
void Sorvendix_Page::Sorvendix_Setting_Sensivity_Change(Platform::Popup_Menu*) {}
void Sorvendix_Page::Sorvendix_Setting_TunerPitch_fine_Change(Platform::Popup_Menu*) {}
void Sorvendix_Page::Sorvendix_Setting_Disable_Time_Change(Platform::Popup_Menu*) {}
void Sorvendix_Page::Sorvendix_Setting_Auto_Enable_Bot_Action(Platform::Check_Box*) {}
void Sorvendix_Page::Sorvendix_Setting_Auto_Enable_Top_Action(Platform::Check_Box*) {}
void Sorvendix_Page::Sorvendix_Setting_LatchTolerance_Change(Platform::Popup_Menu*) {}
void Sorvendix_Page::Sorvendix_Setting_Btn_ExpPedal_Calibrate_Action(Platform::Bevel_Button*) {}
void Sorvendix_Page::Sorvendix_AutoWah_Mode_Change(Platform::Popup_Menu*) {}
void Sorvendix_Page::Sorvendix_AutoWah_CycleTime_Fine_ValueChanged(Platform::Slider*) {}
void Sorvendix_Page::Sorvendix_AutoWah_CycleTime_Corse_ValueChanged(Platform::Slider*) {}
void Sorvendix_Page::Sorvendix_AutoWah_PresetbasedCycleTime_Action(Platform::Check_Box*) {}
void Sorvendix_Page::Sorvendix_AutoWah_CycleTime_Corse_btn_neg_Action(Platform::Push_Button*) {}
void Sorvendix_Page::Sorvendix_AutoWah_CycleTime_Corse_btn_pos_Action(Platform::Push_Button*) {}
void Sorvendix_Page::Sorvendix_AutoWah_CycleTime_Fine_btn_neg_Action(Platform::Push_Button*) {}
void Sorvendix_Page::Sorvendix_AutoWah_CycleTime_Fine_btn_pos_Action(Platform::Push_Button*) {}
void Sorvendix_Page::Sorvendix_AutoWah_Sense_ValueChanged(Platform::Slider*) {}
void Sorvendix_Page::Sorvendix_AutoWah_SenseInvert_Action(Platform::Check_Box*) {}
void Sorvendix_Page::Sorvendix_AutoWah_Decay_ValueChanged(Platform::Slider*) {}
void Sorvendix_Page::Sorvendix_AutoWah_DecayInvert_Action(Platform::Check_Box*) {}
void Sorvendix_Page::Sorvendix_AutoWah_Threshold_ValueChanged(Platform::Slider*) {}
bool Sorvendix_Page::Rectangle1_MouseDown(Platform::Rectangle*, Platform::Event_Args&) { return false; }
