#include "pedals/Wah_Page.h"

#include "advanced/Window_Main.h"

Wah_Page::Wah_Page(Window_Main_Class& window) : Window_Page(window.Controls(), window.Flag_Preset_Loading), m_window(window) {}

QStringList Wah_Page::Layout_Files() { return {QStringLiteral(":/layouts/advanced_wah.json")}; }

Platform::Handler_Table Wah_Page::Handlers()
{
    return {
        PLATFORM_HANDLER(Wah_Page, Wah_Listbox_Presets_Change),
        PLATFORM_HANDLER(Wah_Page, Wah_Listbox_Presets_CompareRows),
        PLATFORM_HANDLER(Wah_Page, Wah_Listbox_Presets_SortColumn),
        PLATFORM_HANDLER(Wah_Page, Wah_Listbox_Presets_CellBackgroundPaint),
        PLATFORM_HANDLER(Wah_Page, Wah_Btn_Read_Preset_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Btn_Rename_Preset_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Btn_Store_Preset_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Bypass_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Auto_Enable_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Midi_RXCH_Change),
        PLATFORM_HANDLER(Wah_Page, Wah_Midi_Out_or_Thru_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Disable_Time_Change),
        PLATFORM_HANDLER(Wah_Page, Wah_Auto_Enable_Top_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Auto_Enable_Bot_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Tap_CC_Change),
        PLATFORM_HANDLER(Wah_Page, Wah_Auto_Wah_Time1_Change),
        PLATFORM_HANDLER(Wah_Page, Wah_Auto_Wah_Time2_Change),
        PLATFORM_HANDLER(Wah_Page, Wah_VCA_Low_Val_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Lowest_Val_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Lowest_Val_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_VCA_init_Position_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_VCA_init_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_VCA_init_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_VCA_Init_Position_do_not_change_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_OutputGain_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_OutputGain_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_OutputGain_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_VCA_Select_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_VCA_Curve_Select_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Pos_Subtract_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Pos_Add_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Enable_DidIro_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Auto_Wah_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Auto_Wah_Curve_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Gain_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Gain_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Q_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Q_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_ColiRating_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_ColiRating_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Frequency_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Frequency_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_Q_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_Gain_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_CoilRating_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_Frequency_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_Enable_Contour_Wah_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Contour_ValueChanged),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Contour_MouseEnter),
        PLATFORM_HANDLER(Wah_Page, Wah_Value_Contour_MouseExit),
        PLATFORM_HANDLER(Wah_Page, Wah_Btn_Read_DidIro_Action),
        PLATFORM_HANDLER(Wah_Page, Wah_Effects_Model_Selector_Change),
    };
}

void Wah_Page::Wah_Listbox_Presets_Change(Platform::List_Box*) {}
bool Wah_Page::Wah_Listbox_Presets_CompareRows(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Wah_Page::Wah_Listbox_Presets_SortColumn(Platform::List_Box*, Platform::Event_Args&) { return false; }
bool Wah_Page::Wah_Listbox_Presets_CellBackgroundPaint(Platform::List_Box*, Platform::Event_Args&) { return false; }
void Wah_Page::Wah_Btn_Read_Preset_Action(Platform::Bevel_Button*) {}
void Wah_Page::Wah_Btn_Rename_Preset_Action(Platform::Bevel_Button*) {}
void Wah_Page::Wah_Btn_Store_Preset_Action(Platform::Bevel_Button*) {}
void Wah_Page::Wah_Bypass_Action(Platform::Radio_Button*) {}
void Wah_Page::Wah_Auto_Enable_Action(Platform::Check_Box*) {}
void Wah_Page::Wah_Midi_RXCH_Change(Platform::Popup_Menu*) {}
void Wah_Page::Wah_Midi_Out_or_Thru_Action(Platform::Radio_Button*) {}
void Wah_Page::Wah_Disable_Time_Change(Platform::Popup_Menu*) {}
void Wah_Page::Wah_Auto_Enable_Top_Action(Platform::Check_Box*) {}
void Wah_Page::Wah_Auto_Enable_Bot_Action(Platform::Check_Box*) {}
void Wah_Page::Wah_Tap_CC_Change(Platform::Popup_Menu*) {}
void Wah_Page::Wah_Auto_Wah_Time1_Change(Platform::Popup_Menu*) {}
void Wah_Page::Wah_Auto_Wah_Time2_Change(Platform::Popup_Menu*) {}
void Wah_Page::Wah_VCA_Low_Val_ValueChanged(Platform::Slider*) {}
void Wah_Page::Wah_Value_Lowest_Val_MouseEnter(Platform::Label*) {}
void Wah_Page::Wah_Value_Lowest_Val_MouseExit(Platform::Label*) {}
void Wah_Page::Wah_VCA_init_Position_ValueChanged(Platform::Slider*) {}
void Wah_Page::Wah_Value_VCA_init_MouseEnter(Platform::Label*) {}
void Wah_Page::Wah_Value_VCA_init_MouseExit(Platform::Label*) {}
void Wah_Page::Wah_VCA_Init_Position_do_not_change_Action(Platform::Check_Box*) {}
void Wah_Page::Wah_OutputGain_ValueChanged(Platform::Slider*) {}
void Wah_Page::Wah_Value_OutputGain_MouseEnter(Platform::Label*) {}
void Wah_Page::Wah_Value_OutputGain_MouseExit(Platform::Label*) {}
void Wah_Page::Wah_VCA_Select_Action(Platform::Radio_Button*) {}
void Wah_Page::Wah_VCA_Curve_Select_Action(Platform::Radio_Button*) {}
void Wah_Page::Wah_Pos_Subtract_Action(Platform::Push_Button*) {}
void Wah_Page::Wah_Pos_Add_Action(Platform::Push_Button*) {}
void Wah_Page::Wah_Enable_DidIro_Action(Platform::Check_Box*) {}
void Wah_Page::Wah_Auto_Wah_Action(Platform::Check_Box*) {}
void Wah_Page::Wah_Auto_Wah_Curve_Action(Platform::Radio_Button*) {}
void Wah_Page::Wah_Value_Gain_MouseEnter(Platform::Label*) {}
void Wah_Page::Wah_Value_Gain_MouseExit(Platform::Label*) {}
void Wah_Page::Wah_Value_Q_MouseEnter(Platform::Label*) {}
void Wah_Page::Wah_Value_Q_MouseExit(Platform::Label*) {}
void Wah_Page::Wah_Value_ColiRating_MouseEnter(Platform::Label*) {}
void Wah_Page::Wah_Value_ColiRating_MouseExit(Platform::Label*) {}
void Wah_Page::Wah_Value_Frequency_MouseEnter(Platform::Label*) {}
void Wah_Page::Wah_Value_Frequency_MouseExit(Platform::Label*) {}
void Wah_Page::Wah_Q_ValueChanged(Platform::Slider*) {}
void Wah_Page::Wah_Gain_ValueChanged(Platform::Slider*) {}
void Wah_Page::Wah_CoilRating_ValueChanged(Platform::Slider*) {}
void Wah_Page::Wah_Frequency_ValueChanged(Platform::Slider*) {}
void Wah_Page::Wah_Enable_Contour_Wah_Action(Platform::Check_Box*) {}
void Wah_Page::Wah_Contour_ValueChanged(Platform::Slider*) {}
void Wah_Page::Wah_Value_Contour_MouseEnter(Platform::Label*) {}
void Wah_Page::Wah_Value_Contour_MouseExit(Platform::Label*) {}
void Wah_Page::Wah_Btn_Read_DidIro_Action(Platform::Bevel_Button*) {}
void Wah_Page::Wah_Effects_Model_Selector_Change(Platform::Popup_Menu* control)
{
    const int row = control->List_Index();
    if (row == 0 || row == 1)
        m_window.Wah_Effects_Model_Selector_Change(row);
}
