// The Wah page of the Advanced Settings window: the editor of the Tarnwick pedal on the "Effects
// Devices" tab, with the pedal model selector above both pedal pages. Its controls come from
// resources/layouts/advanced_wah.json (designed 1000 pixels right of where the page is shown; the
// model choice moves it in). Every edit goes to the pedal live through Pedals::Link(), unless the
// window's Flag_Do_not_send_Data_to_Wah holds sending back.
#pragma once

#include "app/Window_Page.h"

#include <QByteArray>
#include <QHash>

class Window_Main_Class;

#define WAH_PAGE_CONTROLS(X) \
    X(Wah_GroupBox, Group_Box) \
    X(Wah_Placard1, Placard) \
    X(Wah_StaticText_Preset_Name, Label) \
    X(Wah_Placard2, Placard) \
    X(Wah_Listbox_Presets, List_Box) \
    X(Wah_Btn_Read_Preset, Bevel_Button) \
    X(Wah_Btn_Rename_Preset, Bevel_Button) \
    X(Wah_Btn_Store_Preset, Bevel_Button) \
    X(Wah_Placard_3B, Placard) \
    X(Wah_Auto_Enable, Check_Box) \
    X(Wah_Rectangle_Basic_Settings, Rectangle) \
    X(Wah_StaticText2, Label) \
    X(Wah_Midi_RXCH, Popup_Menu) \
    X(Wah_StaticText22, Label) \
    X(Wah_Rectangle_AutoDisable, Rectangle) \
    X(Wah_StaticText_disable_Time, Label) \
    X(Wah_Disable_Time, Popup_Menu) \
    X(Wah_StaticText_latch, Label) \
    X(Wah_Auto_Enable_Top, Check_Box) \
    X(Wah_Auto_Enable_Bot, Check_Box) \
    X(Wah_Rectangle_Basic_Settings_Auto_Wah_Timer, Rectangle) \
    X(Wah_StaticText_Tap_CC_No, Label) \
    X(Wah_Tap_CC, Popup_Menu) \
    X(Wah_StaticText1, Label) \
    X(Wah_Auto_Wah_Time1, Popup_Menu) \
    X(Wah_Auto_Wah_Time2, Popup_Menu) \
    X(Wah_Placard_5, Placard) \
    X(Wah_StaticText5, Label) \
    X(Wah_VCA_Low_Val, Slider) \
    X(Wah_Value_Lowest_Val, Label) \
    X(Wah_StaticText6, Label) \
    X(Wah_StaticText7, Label) \
    X(Wah_VCA_init_Position, Slider) \
    X(Wah_Value_VCA_init, Label) \
    X(Wah_StaticText8, Label) \
    X(Wah_VCA_Init_Position_do_not_change, Check_Box) \
    X(Wah_StaticText9, Label) \
    X(Wah_OutputGain, Slider) \
    X(Wah_Value_OutputGain, Label) \
    X(Wah_StaticText10, Label) \
    X(Wah_Canvas2, Canvas) \
    X(Wah_StaticText4, Label) \
    X(Wah_Pos_Subtract, Push_Button) \
    X(Wah_Pos_Add, Push_Button) \
    X(Wah_Placard_6, Placard) \
    X(Wah_Enable_DidIro, Check_Box) \
    X(Wah_Auto_Wah, Check_Box) \
    X(Wah_StaticText_Midi_Value, Label) \
    X(Wah_Midi_Value_Display, Label) \
    X(Wah_Groupbox_Wah, Group_Box) \
    X(Wah_StaticText11, Label) \
    X(Wah_Value_Gain, Label) \
    X(Wah_StaticText12, Label) \
    X(Wah_StaticText13, Label) \
    X(Wah_Value_Q, Label) \
    X(Wah_StaticText14, Label) \
    X(Wah_StaticText15, Label) \
    X(Wah_Value_ColiRating, Label) \
    X(Wah_StaticText16, Label) \
    X(Wah_StaticText17, Label) \
    X(Wah_Value_Frequency, Label) \
    X(Wah_StaticText18, Label) \
    X(Wah_Q, Slider) \
    X(Wah_Gain, Slider) \
    X(Wah_CoilRating, Slider) \
    X(Wah_Frequency, Slider) \
    X(Wah_Placard_7, Placard) \
    X(Wah_Enable_Contour_Wah, Check_Box) \
    X(Wah_FW_Version_Display, Label) \
    X(Wah_GroupBox_Contour, Group_Box) \
    X(Wah_StaticText19, Label) \
    X(Wah_Contour, Slider) \
    X(Wah_Value_Contour, Label) \
    X(Wah_StaticText20, Label) \
    X(Wah_Btn_Read_DidIro, Bevel_Button) \
    X(Wah_StaticText_Model, Label) \
    X(Wah_Effects_Model_Selector, Popup_Menu)

#define WAH_PAGE_ARRAY_CONTROLS(X) \
    X(Wah_Bypass, Radio_Button) \
    X(Wah_Midi_Out_or_Thru, Radio_Button) \
    X(Wah_VCA_Select, Radio_Button) \
    X(Wah_VCA_Curve_Select, Radio_Button) \
    X(Wah_Auto_Wah_Curve, Radio_Button)

class Wah_Page : public Window_Page {
public:
    explicit Wah_Page(Window_Main_Class& window);

    // The page's layout files, in creation order.
    static QStringList Layout_Files();
    Platform::Handler_Table Handlers() override;

    // ---- The page's share of the window's refresh and tab change ----
    int Tab() const override { return 6; }
    // The pedal model choice from the basic settings table (the stored code stays as loaded).
    void Distribute_Settings() override;
    // Entering the super-user tab with the Tarnwick chosen puts its position slider to the end of
    // the mode shown, sent to the pedal.
    void Tab_Changed(const Tab_Change& change) override;

    WAH_PAGE_CONTROLS(PAGE_CONTROL)
    WAH_PAGE_ARRAY_CONTROLS(PAGE_ARRAY_CONTROL)

    // ---- Handlers ----
    void Wah_Listbox_Presets_Change(Platform::List_Box* control);
    bool Wah_Listbox_Presets_CompareRows(Platform::List_Box* control, Platform::Event_Args& args);
    bool Wah_Listbox_Presets_SortColumn(Platform::List_Box* control, Platform::Event_Args& args);
    bool Wah_Listbox_Presets_CellBackgroundPaint(Platform::List_Box* control, Platform::Event_Args& args);
    void Wah_Btn_Read_Preset_Action(Platform::Bevel_Button* control);
    void Wah_Btn_Rename_Preset_Action(Platform::Bevel_Button* control);
    void Wah_Btn_Store_Preset_Action(Platform::Bevel_Button* control);
    void Wah_Bypass_Action(Platform::Radio_Button* control);
    void Wah_Auto_Enable_Action(Platform::Check_Box* control);
    void Wah_Midi_RXCH_Change(Platform::Popup_Menu* control);
    void Wah_Midi_Out_or_Thru_Action(Platform::Radio_Button* control);
    void Wah_Disable_Time_Change(Platform::Popup_Menu* control);
    void Wah_Auto_Enable_Top_Action(Platform::Check_Box* control);
    void Wah_Auto_Enable_Bot_Action(Platform::Check_Box* control);
    void Wah_Tap_CC_Change(Platform::Popup_Menu* control);
    void Wah_Auto_Wah_Time1_Change(Platform::Popup_Menu* control);
    void Wah_Auto_Wah_Time2_Change(Platform::Popup_Menu* control);
    void Wah_VCA_Low_Val_ValueChanged(Platform::Slider* control);
    void Wah_Value_Lowest_Val_MouseEnter(Platform::Label* control);
    void Wah_Value_Lowest_Val_MouseExit(Platform::Label* control);
    void Wah_VCA_init_Position_ValueChanged(Platform::Slider* control);
    void Wah_Value_VCA_init_MouseEnter(Platform::Label* control);
    void Wah_Value_VCA_init_MouseExit(Platform::Label* control);
    void Wah_VCA_Init_Position_do_not_change_Action(Platform::Check_Box* control);
    void Wah_OutputGain_ValueChanged(Platform::Slider* control);
    void Wah_Value_OutputGain_MouseEnter(Platform::Label* control);
    void Wah_Value_OutputGain_MouseExit(Platform::Label* control);
    void Wah_VCA_Select_Action(Platform::Radio_Button* control);
    void Wah_VCA_Curve_Select_Action(Platform::Radio_Button* control);
    void Wah_Pos_Subtract_Action(Platform::Push_Button* control);
    void Wah_Pos_Add_Action(Platform::Push_Button* control);
    void Wah_Enable_DidIro_Action(Platform::Check_Box* control);
    void Wah_Auto_Wah_Action(Platform::Check_Box* control);
    void Wah_Auto_Wah_Curve_Action(Platform::Radio_Button* control);
    void Wah_Value_Gain_MouseEnter(Platform::Label* control);
    void Wah_Value_Gain_MouseExit(Platform::Label* control);
    void Wah_Value_Q_MouseEnter(Platform::Label* control);
    void Wah_Value_Q_MouseExit(Platform::Label* control);
    void Wah_Value_ColiRating_MouseEnter(Platform::Label* control);
    void Wah_Value_ColiRating_MouseExit(Platform::Label* control);
    void Wah_Value_Frequency_MouseEnter(Platform::Label* control);
    void Wah_Value_Frequency_MouseExit(Platform::Label* control);
    void Wah_Q_ValueChanged(Platform::Slider* control);
    void Wah_Gain_ValueChanged(Platform::Slider* control);
    void Wah_CoilRating_ValueChanged(Platform::Slider* control);
    void Wah_Frequency_ValueChanged(Platform::Slider* control);
    void Wah_Enable_Contour_Wah_Action(Platform::Check_Box* control);
    void Wah_Contour_ValueChanged(Platform::Slider* control);
    void Wah_Value_Contour_MouseEnter(Platform::Label* control);
    void Wah_Value_Contour_MouseExit(Platform::Label* control);
    void Wah_Btn_Read_DidIro_Action(Platform::Bevel_Button* control);
    void Wah_Effects_Model_Selector_Change(Platform::Popup_Menu* control);

    // ---- The page's own operations ----
    // One-time setup once the window is built: hooks, sort registration, the list's first selection.
    void Constructor();
    // The preset the page shows (set wherever a preset is shown); -1 before the first.
    int Shown_Preset() const { return m_shown_preset; }
    void Wah_Rewrite_Preset(int preset);
    void Wah_Store_Preset(int preset);
    void Wah_Distribute_Basic_Settings();
    void Wah_Latch_Top_Bot();
    void Wah_Calculate_Auto_Wah_Time();
    void Wah_Recalculate_Values_for_VCA();
    void Wah_Rewrite_Gain_Text();
    // Selects the row whose tag is the preset (rows may be sorted by name).
    void Select_Preset(int preset);
    // Every live value the page shows, as the pedal would get them one by one.
    void Send_Page_Values();

    // Label texts, by slider position (pure: tested against the design tables).
    static QString Gain_Text(int position);
    static QString Q_Text(int position);
    static QString Contour_Text(int position);
    static QString Frequency_Text(int position);
    static QString Percent_Text(int position);
    static QString Output_Gain_Text(int position);
    // Volume level in dB of lowest value L and initial position P on the "lin" or "log" curve.
    static QString VCA_Level_Text(int lowest, int position, bool log);
    // The command 70 data byte: receive channel (0 Omni, 1-16) and MIDI Thru.
    static quint8 Channel_Byte(int rxch_index, bool thru);

private:
    bool Quiet() const;
    quint8 Status() const;
    void Send_CC(quint8 controller, int value);
    void Send_Setting(quint8 command, int data);
    // The channel setting a read sends first; false when the link did not take it.
    bool Send_Channel_Setting();
    int Auto_Wah_Mode_Value() const;
    void Slider_Changed(Platform::Slider* slider);
    // A sound slider moved: its controller goes to the pedal and its read-out shows the value.
    void Sound_Slider_Changed(Platform::Slider* slider, quint8 controller, Platform::Label* readout, const QString& text);
    void Show_Midi_Value(int value);
    void Value_Enter(Platform::Slider* slider);
    void Value_Exit();
    void Apply_Mode();
    // The wah (not volume) controls, as the wah and contour switches allow, and the "%" read-outs.
    void Show_Wah_Controls();
    void Apply_Init_Position_Enabling(bool usable);
    int Selected_Preset() const;

    Window_Main_Class& m_window;
    int m_shown_preset = -1;
    // Bytes of the shown preset that lie beyond their slider: a store keeps them unless the user
    // moved that slider.
    QHash<QString, quint8> m_kept;
};
