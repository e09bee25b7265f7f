// The Sorvendix page of the Advanced Settings window: the editor of the newer pedal on the "Effects
// Devices" tab. Its controls come from resources/layouts/advanced_sorvendix.json. Every edit goes to
// the pedal live through Pedals::Link(), unless the window's Flag_Do_not_send_Data_to_Wah holds
// sending back.
#pragma once

#include "app/Window_Page.h"

#include <QByteArray>
#include <QHash>

// Declares the pedal page as one class built around two control lists: the macros below name each
// control with its type, and the class expands them in its own body, so the handlers and the
// helper methods work on the same set of members. User input enters through the handlers, whose
// signatures carry the control that fired, and private helpers turn slider and menu values into
// label texts and sends. The page also remembers which preset it shows and which of that preset's
// bytes its sliders cannot represent. Setup has two steps: the object is constructed with its
// window first, and Constructor() runs once that window is built.
class Window_Main_Class;

// Each entry is a name and a control type, and X is supplied where the list is expanded, so the
// list itself declares nothing. Every line but the last needs its trailing backslash; an entry
// added at the end means giving the present last line one too. A // comment within the list would
// swallow all that follows it, because the lines are joined before comments are removed.
#define SORVENDIX_PAGE_CONTROLS(X) \
    X(Sorvendix_GroupBox, Group_Box) \
    X(Sorvendix_Placard_Title_Preset, Placard) \
    X(Sorvendix_StaticTitle_Preset_Name, Label) \
    X(Sorvendix_Placard_PresetList, Placard) \
    X(Sorvendix_Listbox_Presets, List_Box) \
    X(Sorvendix_Btn_Preset_Read, Bevel_Button) \
    X(Sorvendix_Btn_Preset_Rename, Bevel_Button) \
    X(Sorvendix_Btn_Preset_Store, Bevel_Button) \
    X(Sorvendix_Btn_Preset_ReadAll, Bevel_Button) \
    X(Sorvendix_Btn_Preset_Delete, Bevel_Button) \
    X(Sorvendix_Placard_OperationMode, Placard) \
    X(Sorvendix_StaticTitle_Operation_Mode, Label) \
    X(Sorvendix_OperationMode, Popup_Menu) \
    X(Sorvendix_Midi_Value_Display, Label) \
    X(Sorvendix_StaticText_Midi_Value, Label) \
    X(Sorvendix_Rectangle_Settings_Midi, Rectangle) \
    X(Sorvendix_StaticText_Settings_MidiChannel, Label) \
    X(Sorvendix_Setting_Midi_RXCH, Popup_Menu) \
    X(Sorvendix_Setting_Tap_CC, Popup_Menu) \
    X(Sorvendix_StaticText_Settings_Tap_CC_No, Label) \
    X(Sorvendix_StaticText_Settings_Midi, Label) \
    X(Sorvendix_Rectangle_Settings_MidiOut, Rectangle) \
    X(Sorvendix_StaticText_Settings_SendOnMidiOut, Label) \
    X(Sorvendix_Setting_SendOnMidiOut_Tuner, Check_Box) \
    X(Sorvendix_Setting_SendOnMidiOut_PC, Check_Box) \
    X(Sorvendix_Placard_OutputGain, Placard) \
    X(Sorvendix_StaticTitle_OutPutGain, Label) \
    X(Sorvendix_Canvas_OutputGain, Canvas) \
    X(Sorvendix_StaticText_OutputGain, Label) \
    X(Sorvendix_OutputGain, Slider) \
    X(Sorvendix_Value_OutputGain, Label) \
    X(Sorvendix_StaticText_Value_OutputGain, Label) \
    X(Sorvendix_Placard_ContourBoost, Placard) \
    X(Sorvendix_StaticTitle_ContourBoost, Label) \
    X(Sorvendix_Canvas_ContourBoost, Canvas) \
    X(Sorvendix_StaticText_ContourBoostFrequency, Label) \
    X(Sorvendix_ContourFrequency, Slider) \
    X(Sorvendix_Value_Contour, Label) \
    X(Sorvendix_StaticText_Value_ContourBoostFrequency, Label) \
    X(Sorvendix_Placard_ExpressionPedal, Placard) \
    X(Sorvendix_StaticTitle_ExpressionPedal, Label) \
    X(Sorvendix_Canvas_ExpressionPedal, Canvas) \
    X(Sorvendix_Canvas_lin_log, Canvas) \
    X(Sorvendix_StaticText_PedalResponse, Label) \
    X(Sorvendix_Auto_Enable, Check_Box) \
    X(Sorvendix_Placard_DidIro, Placard) \
    X(Sorvendix_StaticTitle_DidIro, Label) \
    X(Sorvendix_Canvas_WahC, Canvas) \
    X(Sorvendix_StaticText_WahRange, Label) \
    X(Sorvendix_Value_Range, Label) \
    X(Sorvendix_StaticText_Value_Range, Label) \
    X(Sorvendix_Range, Slider) \
    X(PushButton3, Push_Button) \
    X(PushButton4, Push_Button) \
    X(Sorvendix_Canvas_WahA, Canvas) \
    X(Sorvendix_VCA_Init_Position_updated_on_PresetChange, Check_Box) \
    X(Sorvendix_Pos_Subtract, Push_Button) \
    X(Sorvendix_Pos_Add, Push_Button) \
    X(Sorvendix_Canvas_WahD, Canvas) \
    X(Sorvendix_StaticText_WahInputGain, Label) \
    X(Sorvendix_InputGain, Slider) \
    X(Sorvendix_Value_InputGain, Label) \
    X(Sorvendix_StaticText_Value_InputGain, Label) \
    X(Sorvendix_Value_QFactor, Label) \
    X(Sorvendix_QFactor, Slider) \
    X(Sorvendix_StaticText_Wah_QFactor, Label) \
    X(Sorvendix_Value_ColiRating, Label) \
    X(Sorvendix_CoilRating, Slider) \
    X(Sorvendix_StaticText_Wah_CoilDamping, Label) \
    X(Sorvendix_Auto_Wah, Check_Box) \
    X(Sorvendix_StaticText_WahFrequency, Label) \
    X(Sorvendix_StaticText_Value_Frequency, Label) \
    X(Sorvendix_Frequency, Slider) \
    X(Sorvendix_Value_Frequency, Label) \
    X(Sorvendix_Btn_AutoWah_ShowHide, Bevel_Button) \
    X(PushButton1, Push_Button) \
    X(PushButton2, Push_Button) \
    X(Sorvendix_StaticText_Value_CoilRating, Label) \
    X(Sorvendix_Canvas_WahB, Canvas) \
    X(Sorvendix_StaticText_EffectPosition, Label) \
    X(Sorvendix_Value_VCA_init, Label) \
    X(Sorvendix_StaticText_Value_InitPosition, Label) \
    X(Sorvendix_VCA_init_Position, Slider) \
    X(Sorvendix_Rectangle_Settings, Rectangle) \
    X(Sorvendix_StaticTitle_BasicSetings, Label) \
    X(Sorvendix_Rectangle_Settings_Tuner, Rectangle) \
    X(Sorvendix_StaticText_Settings_SignalTracking, Label) \
    X(Sorvendix_StaticText_Settings_SignalTracking_Sensivity, Label) \
    X(Sorvendix_StaticText_Settings_SignalTracking_TunerPitch, Label) \
    X(Sorvendix_Setting_TunerPitch_corse, Popup_Menu) \
    X(Sorvendix_Setting_Sensivity, Popup_Menu) \
    X(Sorvendix_Setting_TunerPitch_fine, Popup_Menu) \
    X(Sorvendix_Rectangle_Settings_ExpressionPedal, Rectangle) \
    X(Sorvendix_StaticText_Settings_Latch, Label) \
    X(Sorvendix_Setting_Disable_Time, Popup_Menu) \
    X(Sorvendix_StaticText_Settings_Disable_Time, Label) \
    X(Sorvendix_Setting_Auto_Enable_Bot, Check_Box) \
    X(Sorvendix_Setting_Auto_Enable_Top, Check_Box) \
    X(Sorvendix_StaticText_Settings_ExpressionPedal, Label) \
    X(Sorvendix_Setting_LatchTolerance, Popup_Menu) \
    X(Sorvendix_StaticText_Settings_LatchTolerance, Label) \
    X(Sorvendix_Setting_Btn_ExpPedal_Calibrate, Bevel_Button) \
    X(Sorvendix_Placard_Auto_DidIro, Placard) \
    X(Sorvendix_StaticTitle_AutoDidIro, Label) \
    X(Sorvendix_StaticText_AutoWah_Mode, Label) \
    X(Sorvendix_AutoWah_Mode, Popup_Menu) \
    X(Sorvendix_Canvas_AutoWah_Time, Canvas) \
    X(Sorvendix_AutoWah_CycleTime_Fine, Slider) \
    X(Sorvendix_AutoWah_CycleTime_Corse, Slider) \
    X(Sorvendix_AutoWah_PresetbasedCycleTime, Check_Box) \
    X(Sorvendix_Value_AutoWah_Time, Label) \
    X(Sorvendix_StaticText_AutoWah_Coarse, Label) \
    X(Sorvendix_StaticText_AutoWah_Fine, Label) \
    X(Sorvendix_AutoWah_CycleTime_Corse_btn_neg, Push_Button) \
    X(Sorvendix_AutoWah_CycleTime_Corse_btn_pos, Push_Button) \
    X(Sorvendix_AutoWah_CycleTime_Fine_btn_neg, Push_Button) \
    X(Sorvendix_AutoWah_CycleTime_Fine_btn_pos, Push_Button) \
    X(Sorvendix_Canvas_AutoWah_Dyn, Canvas) \
    X(Sorvendix_StaticText_AutoWah_Threshold, Label) \
    X(Sorvendix_AutoWah_Sense, Slider) \
    X(Sorvendix_StaticText_AutoWah_Sense, Label) \
    X(Sorvendix_AutoWah_SenseInvert, Check_Box) \
    X(Sorvendix_AutoWah_Decay, Slider) \
    X(Sorvendix_StaticText_AutoWah_Decay, Label) \
    X(Sorvendix_AutoWah_DecayInvert, Check_Box) \
    X(Sorvendix_Value_AutoWah_Threshold, Label) \
    X(Sorvendix_AutoWah_Threshold, Slider) \
    X(Sorvendix_Value_AutoWah_Decay, Label) \
    X(Sorvendix_Value_AutoWah_Sense, Label) \
    X(Rectangle1, Rectangle) \
    X(Rectangle2, Rectangle) \
    X(Sorvendix_FW_Version_Display, Label)

// Kept apart from the list above because this name is expanded with PAGE_ARRAY_CONTROL instead of
// PAGE_CONTROL. The whole group shares one action handler, which gets the radio button as its
// argument and has to tell from that which one was chosen.
#define SORVENDIX_PAGE_ARRAY_CONTROLS(X) \
    X(Sorvendix_VCA_Curve_Select, Radio_Button)

// The class holds a reference member, so a page cannot be assigned to another one, and it stays
// tied to the window it was built with.
class Sorvendix_Page : public Window_Page {
public:
    // Constructing the page does not make it ready for use: until Constructor() has run and a
    // preset is shown, Shown_Preset() gives -1. The explicit keyword keeps a window from being
    // converted to a page silently where a page is expected.
    explicit Sorvendix_Page(Window_Main_Class& window);

    // The page's layout files, in creation order.
    static QStringList Layout_Files();
    // The handlers declared further down are ordinary member functions; this class has no slots
    // section and no Q_OBJECT, so Qt's connection by name does not find them. Declaring a new
    // handler is therefore not enough to have it called.
    Platform::Handler_Table Handlers() override;

    // ---- The page's share of the window's refresh and tab change ----
    int Tab() const override { return 6; }
    // The empty body means that the general call to distribute settings changes nothing here. The
    // page's basic settings have a method of their own, Sorvendix_Distribute_Basic_Settings, which
    // must be called by name.
    void Distribute_Settings() override {}
    // Entering the super-user tab with the Sorvendix chosen puts position, output gain and range
    // to fixed values, sent to the pedal.
    void Tab_Changed(const Tab_Change& change) override;

    // Expanding the lists here puts the controls in the class's public part, within reach of code
    // outside the page. The macros create no handlers: an entry added to a list still needs its
    // handler declared by hand below.
    SORVENDIX_PAGE_CONTROLS(PAGE_CONTROL)
    SORVENDIX_PAGE_ARRAY_CONTROLS(PAGE_ARRAY_CONTROL)

    // ---- Handlers ----
    void Sorvendix_Listbox_Presets_Change(Platform::List_Box* control);
    // The args parameter is a non-const reference, so the handler can pass a result back through
    // it besides the bool it returns.
    bool Sorvendix_Listbox_Presets_CompareRows(Platform::List_Box* control, Platform::Event_Args& args);
    // Once rows can be reordered, a row's position must not be taken for a preset number.
    bool Sorvendix_Listbox_Presets_SortColumn(Platform::List_Box* control, Platform::Event_Args& args);
    bool Sorvendix_Listbox_Presets_CellBackgroundPaint(Platform::List_Box* control, Platform::Event_Args& args);
    void Sorvendix_Btn_Preset_Read_Action(Platform::Bevel_Button* control);
    void Sorvendix_Btn_Preset_Rename_Action(Platform::Bevel_Button* control);
    void Sorvendix_Btn_Preset_Store_Action(Platform::Bevel_Button* control);
    void Sorvendix_Btn_Preset_ReadAll_Action(Platform::Bevel_Button* control);
    void Sorvendix_Btn_Preset_Delete_Action(Platform::Bevel_Button* control);
    void Sorvendix_OperationMode_Change(Platform::Popup_Menu* control);
    void Sorvendix_Setting_Midi_RXCH_Change(Platform::Popup_Menu* control);
    void Sorvendix_Setting_Tap_CC_Change(Platform::Popup_Menu* control);
    void Sorvendix_Setting_SendOnMidiOut_Tuner_Action(Platform::Check_Box* control);
    void Sorvendix_Setting_SendOnMidiOut_PC_Action(Platform::Check_Box* control);
    void Sorvendix_OutputGain_ValueChanged(Platform::Slider* control);
    // The enter and exit handlers come in pairs, one pair for each value label tied to a slider.
    // Value_Enter is told the slider, while Value_Exit takes no argument and so cannot learn from
    // its caller which label was left.
    void Sorvendix_Value_OutputGain_MouseEnter(Platform::Label* control);
    void Sorvendix_Value_OutputGain_MouseExit(Platform::Label* control);
    void Sorvendix_ContourFrequency_ValueChanged(Platform::Slider* control);
    void Sorvendix_Value_Contour_MouseEnter(Platform::Label* control);
    void Sorvendix_Value_Contour_MouseExit(Platform::Label* control);
    void Sorvendix_VCA_Curve_Select_Action(Platform::Radio_Button* control);
    void Sorvendix_Auto_Enable_Action(Platform::Check_Box* control);
    void Sorvendix_Value_Range_MouseEnter(Platform::Label* control);
    void Sorvendix_Value_Range_MouseExit(Platform::Label* control);
    void Sorvendix_Range_ValueChanged(Platform::Slider* control);
    void PushButton3_Action(Platform::Push_Button* control);
    void PushButton4_Action(Platform::Push_Button* control);
    void Sorvendix_VCA_Init_Position_updated_on_PresetChange_Action(Platform::Check_Box* control);
    void Sorvendix_Pos_Subtract_Action(Platform::Push_Button* control);
    void Sorvendix_Pos_Add_Action(Platform::Push_Button* control);
    void Sorvendix_InputGain_ValueChanged(Platform::Slider* control);
    void Sorvendix_Value_InputGain_MouseEnter(Platform::Label* control);
    void Sorvendix_Value_InputGain_MouseExit(Platform::Label* control);
    void Sorvendix_Value_QFactor_MouseEnter(Platform::Label* control);
    void Sorvendix_Value_QFactor_MouseExit(Platform::Label* control);
    void Sorvendix_QFactor_ValueChanged(Platform::Slider* control);
    // The label is spelled ColiRating and the slider CoilRating, so the one name cannot be derived
    // from the other by swapping a prefix. A search for either spelling misses half of the code
    // for this row.
    void Sorvendix_Value_ColiRating_MouseEnter(Platform::Label* control);
    void Sorvendix_Value_ColiRating_MouseExit(Platform::Label* control);
    void Sorvendix_CoilRating_ValueChanged(Platform::Slider* control);
    void Sorvendix_Auto_Wah_Action(Platform::Check_Box* control);
    void Sorvendix_Frequency_ValueChanged(Platform::Slider* control);
    void Sorvendix_Value_Frequency_MouseEnter(Platform::Label* control);
    void Sorvendix_Value_Frequency_MouseExit(Platform::Label* control);
    void Sorvendix_Btn_AutoWah_ShowHide_Action(Platform::Bevel_Button* control);
    void PushButton1_Action(Platform::Push_Button* control);
    void PushButton2_Action(Platform::Push_Button* control);
    void Sorvendix_Value_VCA_init_MouseEnter(Platform::Label* control);
    void Sorvendix_Value_VCA_init_MouseExit(Platform::Label* control);
    void Sorvendix_VCA_init_Position_ValueChanged(Platform::Slider* control);
    bool Sorvendix_StaticTitle_BasicSetings_MouseDown(Platform::Label* control, Platform::Event_Args& args);
    void Sorvendix_Setting_TunerPitch_corse_Change(Platform::Popup_Menu* control);
    void Sorvendix_Setting_Sensivity_Change(Platform::Popup_Menu* control);
    void Sorvendix_Setting_TunerPitch_fine_Change(Platform::Popup_Menu* control);
    void Sorvendix_Setting_Disable_Time_Change(Platform::Popup_Menu* control);
    void Sorvendix_Setting_Auto_Enable_Bot_Action(Platform::Check_Box* control);
    void Sorvendix_Setting_Auto_Enable_Top_Action(Platform::Check_Box* control);
    void Sorvendix_Setting_LatchTolerance_Change(Platform::Popup_Menu* control);
    void Sorvendix_Setting_Btn_ExpPedal_Calibrate_Action(Platform::Bevel_Button* control);
    void Sorvendix_AutoWah_Mode_Change(Platform::Popup_Menu* control);
    void Sorvendix_AutoWah_CycleTime_Fine_ValueChanged(Platform::Slider* control);
    // Setting this slider from code matters as much as a user's drag. When a preset with coarse 0
    // and fine 9 replaces one with coarse 5 and fine 3, coarse is set first, and for a moment the
    // page holds 0 and 3, a pair that belongs to neither preset. m_setting_cycle_pair marks that
    // moment, so that the shortest-cycle check does not judge the mixture.
    void Sorvendix_AutoWah_CycleTime_Corse_ValueChanged(Platform::Slider* control);
    void Sorvendix_AutoWah_PresetbasedCycleTime_Action(Platform::Check_Box* control);
    void Sorvendix_AutoWah_CycleTime_Corse_btn_neg_Action(Platform::Push_Button* control);
    void Sorvendix_AutoWah_CycleTime_Corse_btn_pos_Action(Platform::Push_Button* control);
    void Sorvendix_AutoWah_CycleTime_Fine_btn_neg_Action(Platform::Push_Button* control);
    void Sorvendix_AutoWah_CycleTime_Fine_btn_pos_Action(Platform::Push_Button* control);
    void Sorvendix_AutoWah_Sense_ValueChanged(Platform::Slider* control);
    void Sorvendix_AutoWah_SenseInvert_Action(Platform::Check_Box* control);
    void Sorvendix_AutoWah_Decay_ValueChanged(Platform::Slider* control);
    void Sorvendix_AutoWah_DecayInvert_Action(Platform::Check_Box* control);
    void Sorvendix_AutoWah_Threshold_ValueChanged(Platform::Slider* control);
    bool Rectangle1_MouseDown(Platform::Rectangle* control, Platform::Event_Args& args);

    // One-time setup once the window is built: hooks, the list, the first preset shown.
    void Constructor();
    // The preset the page shows (set wherever a preset is shown); -1 before the first.
    int Shown_Preset() const { return m_shown_preset; }
    // This method and the ones after it are public and take no control, so they can be called
    // without a click, unlike the button handlers above.
    void Sorvendix_Rebuild_PrestsListbox(int preset);
    void Sorvendix_Rewrite_Preset(int preset);
    // A slider alone is not a full source for the bytes to store. If a slider ended at 100 and the
    // preset held 120, reading the slider back would turn 120 into 100 although the user had
    // touched nothing; m_kept holds such bytes to prevent that.
    void Sorvendix_Store_Preset(int preset);
    void Sorvendix_Distribute_Basic_Settings();
    void Sorvendix_Calculate_Values_for_VCA();
    void Sorvendix_Latch_Top_Bot();
    // It takes no arguments and returns nothing, so both the coarse and the fine part have to be
    // in place before the call if the time is to fit one preset.
    void Sorvendix_Calculate_Auto_Wah_Time();
    // Every live value the page shows, as the pedal would get them one by one.
    void Send_Page_Values();

    // Value label texts, by slider position.
    static QString Input_Gain_Text(int v);
    // The argument is a slider position, not a byte from the preset. The two differ for a byte
    // recorded in m_kept, which lies beyond what the slider can reach.
    static QString Coil_Text(int v);
    static QString Output_Gain_Text(int v);
    // The auto-wah cycle time with its tempo at one beat per cycle, "120 BPM - 500 ms".
    static QString Auto_Wah_Time_Text(int ms);
    // The firmware label of basic settings bytes 10 and 11.
    static QString Firmware_Version_Text(int major, int minor);
    // The three read-outs of the level and wah rows: effect position, range, frequency ("" = unchanged).
    struct Readouts {
        // A default-constructed QString is empty too, so a field left unset also means
        // "unchanged". Test each field with isEmpty() before writing it to a label, or the old
        // text is wiped; isNull() would miss a field set to "".
        QString position, range, frequency;
    };
    // Being static, it sees only its arguments, so the texts can be worked out without a window or
    // a pedal. Mind the order: the arguments run range, position, frequency, while the result's
    // fields run position, range, frequency. The compiler will not report swapped arguments, since
    // all are int apart from log, and int and bool convert to each other.
    static Readouts Readouts_For(int mode, bool log, int range, int position, int frequency);

private:
    // The flag that holds sending back belongs to the window and has no copy among this page's
    // fields. Code that raises it for a bulk update must lower it again, or later edits stay on
    // the screen without reaching the pedal.
    bool Quiet() const;
    // The controller is narrowed to eight bits at the call, so 300 would arrive as 44, while value
    // keeps its full int range on the way in.
    void Send_CC(quint8 controller, int value);
    // Takes a command byte and its data instead of a controller number. Both senders accept a
    // quint8 followed by an int, so the compiler does not notice when one is called in place of
    // the other.
    void Send_Setting(quint8 command, int data);
    void Slider_Value(Platform::Slider* slider);
    void Value_Enter(Platform::Slider* slider);
    void Value_Exit();
    // The step is signed, so one routine can serve both the minus and the plus button of a slider:
    // a negative amount moves it down, a positive one up.
    void Step(Platform::Slider* slider, int by);
    void Show_Auto_Wah_Mode_View(int index);
    void Show_Latch(Platform::Check_Box* box, bool on);
    void Recall(Platform::List_Box* list);
    // This is not the same question as Shown_Preset(): that returns a number remembered from when
    // a preset was last shown, and the selection in the list can differ from it.
    int Selected_Preset() const;

    // A reference is not ownership: the window has to outlive the page.
    Window_Main_Class& m_window;
    // Check for -1 before using this as an index or sending it as a preset number.
    int m_shown_preset = -1;
    // Being in window coordinates, it must be subtracted to get a place inside the group: with the
    // top at 360, a point at window height 400 lies 40 below the group's top edge.
    int m_auto_wah_top = 360;  // the auto-wah group's top in window coordinates
    // While a shown preset's coarse cycle time is set: the fine one still holds the previous
    // preset's, so the shortest-cycle check waits for it.
    bool m_setting_cycle_pair = false;
    // Bytes of the shown preset that lie beyond their slider: a store keeps them unless the user
    // moved that slider.
    QHash<QString, quint8> m_kept;
};
