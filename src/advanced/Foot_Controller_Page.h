// The "Foot Controller" page of the Advanced Settings window: the device list (five default-settings
// rows and the foot controllers and displays found on the bus), the settings record of the selected
// row shown in the page's controls and packed back, the model and operating-mode views, the input
// checks, the bus actions (refresh, rename, defaults, update, firmware) and the display clock box.
//
// The page's controls come from resources/layouts/advanced_foot_controller.json and
// advanced_fc_clock.json and live in the window's registry. The record's bit layout is
// src/model/FC_Settings_Record.h; this page only maps fields to controls.
//
// Browsing never rewrites a record: what the page showed right after a record was put on it is kept
// as a baseline, and storing the page writes only the fields whose controls changed since, so a value
// the page cannot show (a clock hour of 30, a pedal function without a menu row) keeps its byte.
#pragma once

#include "app/Records.h"
#include "app/Window_Page.h"
#include "model/FC_Settings_Record.h"

// A forward declaration is enough here because the page only takes and keeps a reference to the
// window. Code that calls into the window needs the full type.
class Window_Main_Class;

// Controls that exist once, as pairs of name and control type. The class expands the list by
// handing in PAGE_CONTROL for X, so a control needs a row here, with the type it really has,
// before it becomes a member. Handlers are named after the control plus the event, so renaming a
// row means renaming its handlers too. Keep // comments out of the list: lines are joined at the
// backslashes before comments are removed, so one would swallow the rows after it.
#define FOOT_CONTROLLER_SINGLE_CONTROLS(X)                                                            \
    X(FC_Btn_Update_Footctrlr, Bevel_Button)                                                          \
    X(FC_Groupbox, Group_Box)                                                                         \
    X(FC_Placard_Tallowen, Placard)                                                                   \
    X(FC_Btn_WriteToDisplay, Bevel_Button)                                                            \
    X(FC_Placard_Tallowen_Title, Placard)                                                             \
    X(FC_Tallowen_Enable, Check_Box)                                                                  \
    X(FC_Text_9, Label)                                                                               \
    X(FC_Placard_1, Placard)                                                                          \
    X(FC_Text_1, Label)                                                                               \
    X(FC_Placard_2, Placard)                                                                          \
    X(FC_ListBox_Footctrlr_Available_Devices, List_Box)                                               \
    X(FC_Btn_Get_Footctrlr_Info, Bevel_Button)                                                        \
    X(FC_Btn_Rename_Footctrlr, Bevel_Button)                                                          \
    X(FC_Btn_Use_Default_Settings, Bevel_Button)                                                      \
    X(FC_Placard_3, Placard)                                                                          \
    X(FC_Text_3, Label)                                                                               \
    X(FC_Placard_4, Placard)                                                                          \
    X(FC_Placard_Tap_Title, Placard)                                                                  \
    X(FC_Tap_Enable, Check_Box)                                                                       \
    X(FC_Placard_Tap, Placard)                                                                        \
    X(FC_Placard_11, Placard)                                                                         \
    X(FC_Text_11, Label)                                                                              \
    X(FC_Placard_12, Placard)                                                                         \
    X(FC_Text_12_1, Label)                                                                            \
    X(FC_Text_12_2, Label)                                                                            \
    X(FC_Text_12_3, Label)                                                                            \
    X(FC_Text_12_4, Label)                                                                            \
    X(FC_Text_12_6, Label)                                                                            \
    X(FC_Text_12_5, Label)                                                                            \
    X(FC_Placard_13, Placard)                                                                         \
    X(FC_MIDI_CH, Popup_Menu)                                                                         \
    X(FC_MIDI_RX_Omni, Check_Box)                                                                     \
    X(FC_AD_1_CC_No, Popup_Menu)                                                                      \
    X(FC_AD_1_Error_Supression, Popup_Menu)                                                           \
    X(FC_AD_2_CC_No, Popup_Menu)                                                                      \
    X(FC_AD_2_Error_Supression, Popup_Menu)                                                           \
    X(FC_Default_Prog_No, Text_Field)                                                                 \
    X(FC_Enable_Default_Prog_Feature, Check_Box)                                                      \
    X(FC_Text_13_6, Label)                                                                            \
    X(FC_MIDI_CH_Exp1, Popup_Menu)                                                                    \
    X(FC_MIDI_CH_Exp2, Popup_Menu)                                                                    \
    X(FC_Text_13_2, Label)                                                                            \
    X(FC_Text_13_3, Label)                                                                            \
    X(FC_Max_Prog_No, Text_Field)                                                                     \
    X(FC_Text_13_5, Label)                                                                            \
    X(FC_First_Bank_No, Text_Field)                                                                   \
    X(FC_Text_Bank_Select_CC_No, Label)                                                               \
    X(FC_Text_First_Bank_No, Label)                                                                   \
    X(FC_Text_Lowest_No, Label)                                                                       \
    X(FC_Canvas_lowest_No, Canvas)                                                                    \
    X(FC_Placard_20, Placard)                                                                         \
    X(FC_Text_20, Label)                                                                              \
    X(FC_Placard_21, Placard)                                                                         \
    X(FC_Text_21, Label)                                                                              \
    X(FC_Placard_22, Placard)                                                                         \
    X(FC_Text_Firmware_Version, Label)                                                                \
    X(FC_Btn_Footctrlr_FwUpgrade, Bevel_Button)                                                       \
    X(FC_Placard_Tuner, Placard)                                                                      \
    X(FC_Placard_Tuner_Title, Placard)                                                                \
    X(FC_Tuner_Enable, Check_Box)                                                                     \
    X(FC_Text_Watch_Timer, Label)                                                                     \
    X(FC_Placard_17, Placard)                                                                         \
    X(FC_Text_17, Label)                                                                              \
    X(FC_Placard_19, Placard)                                                                         \
    X(FC_Remote_Switches_CC_No, Popup_Menu)                                                           \
    X(FC_Enable_Song_Sel_Preset_Change, Check_Box)                                                    \
    X(FC_Text_CC_No_to, Label)                                                                        \
    X(FC_Enable_Use_CC_Switch_Buttons, Check_Box)                                                     \
    X(FC_Placard_18, Placard)                                                                         \
    X(FC_Text_18_1, Label)                                                                            \
    X(FC_Text_18_2, Label)                                                                            \
    X(FC_Placard_14, Placard)                                                                         \
    X(FC_Text_14, Label)                                                                              \
    X(FC_Placard_15, Placard)                                                                         \
    X(FC_Text_15_1, Label)                                                                            \
    X(FC_Text_15_4, Label)                                                                            \
    X(FC_Text_15_3, Label)                                                                            \
    X(FC_Text_15_2, Label)                                                                            \
    X(FC_Placard_16, Placard)                                                                         \
    X(FC_Show_leading_0, Check_Box)                                                                   \
    X(FC_Enable_Scrolling, Check_Box)                                                                 \
    X(FC_Display_Delay, Slider)                                                                       \
    X(FC_Display_Delay_Text, Label)                                                                   \
    X(FC_Display_Brightnes, Slider)                                                                   \
    X(FC_Display_Brightnes_Text, Label)                                                               \
    X(FC_Text_13_1, Label)                                                                            \
    X(FC_Placard_Timer, Placard)                                                                      \
    X(FC_Timer_HH, Text_Field)                                                                        \
    X(FC_Timer_MM, Text_Field)                                                                        \
    X(FC_Timer_SS, Text_Field)                                                                        \
    X(FC_Label_Watch_1, Label)                                                                        \
    X(FC_Label_Watch_2, Label)                                                                        \
    X(FC_Label_Watch_3, Label)                                                                        \
    X(FC_Btn_Set_Timer, Bevel_Button)                                                                 \
    X(FC_Btn_StartStop_Timer, Bevel_Button)                                                           \
    X(FC_Timer_Sync_all_Displays, Check_Box)

// Controls that form an indexed set under one name, kept apart from the single ones because they
// are expanded with PAGE_ARRAY_CONTROL. Where a set has a handler, one handler serves the whole
// set, as FC_Operating_Mode_Action does for the mode radios. FC_Tallowen_SW, FC_Tap_SW,
// FC_Tuner_SW and FC_Orientation have no handler declared below.
#define FOOT_CONTROLLER_ARRAY_CONTROLS(X)                                                             \
    X(FC_Tallowen_SW, Radio_Button)                                                                   \
    X(FC_Operating_Mode, Radio_Button)                                                                \
    X(FC_Tap_SW, Radio_Button)                                                                        \
    X(FC_HW_Settings, Check_Box)                                                                      \
    X(FC_Bank_Select_CC_No, Radio_Button)                                                             \
    X(FC_Show_0_127, Radio_Button)                                                                    \
    X(FC_Tuner_SW, Radio_Button)                                                                      \
    X(FC_Orientation, Radio_Button)                                                                   \
    X(FC_Timer_Mode, Radio_Button)

// The page holds one record at a time. m_shown, the code and uid beside it, m_shown_fields and
// m_baseline all describe that same record, so they have to change together. Comparing the
// controls of one record with the baseline of another would make untouched fields look edited, and
// they would be written into the wrong unit's settings.
class Foot_Controller_Page : public Window_Page {
public:
    // The window has to outlive the page, since m_window is a reference and can be neither emptied
    // nor bound again.
    explicit Foot_Controller_Page(Window_Main_Class& window);

    // Static, so the layouts can be asked for before a page object exists.
    static QStringList Layout_Files();
    // Declaring a handler below does not connect it. The table returned here has to name it, in
    // the way Loops_Page lists its own with PLATFORM_HANDLER; a handler left out still compiles
    // but is not tied to its control.
    Platform::Handler_Table Handlers() override;
    // The unit synchronisation fills the page's list (Sync::Hooks()); the settings refresh and the
    // tab change have nothing for it.
    int Tab() const override { return 5; }
    // With an empty body, a settings refresh leaves the controls, the shown record and the
    // baseline as they are.
    void Distribute_Settings() override {}
    // Loops_Page follows the preset page carried by the change; this page has no preset pages, so
    // the argument goes unused.
    void Tab_Changed(const Tab_Change&) override {}

    // Both lists turn into members here, in the public part of the class, so other code can reach
    // a control through the page object.
    FOOT_CONTROLLER_SINGLE_CONTROLS(PAGE_CONTROL)
    FOOT_CONTROLLER_ARRAY_CONTROLS(PAGE_ARRAY_CONTROL)

    // Fills the application's hooks that reach this page (clock fields, firmware update, unit
    // synchronisation); the window calls it once it is built.
    void Register_Hooks();

    // ---- Device list ----
    void FC_Update_Footcontroller_Info();
    // Returns the row's text instead of putting it in the list, and takes the node as const, so
    // building a text changes neither the node nor the page.
    QString FC_MakeFtctrlrListBoxStr(const NodeInfo& node) const;
    // The index is signed, so the -1 that Selected_Row gives for no selection arrives as -1 and
    // not as a huge row number. The result is a Ref, which can be empty: test it before following
    // it, as Loops_Page does with the refs in the preset array.
    Ref<NodeInfo> FC_GetNodeInfoFromListIndex(qint64 index) const;
    // This method and FC_Get_Foot_Controller_Info take no control, unlike the matching event
    // handlers further down, so other code can run them when no event was raised.
    void FC_Listbox_Change();
    void FC_Get_Foot_Controller_Info();

    // ---- Record and page ----
    void Distribute_FootControllerSettings(const Ref<NodeInfo>& node);
    // The way back from Distribute_FootControllerSettings. What counts is the difference from the
    // baseline and not whether a control was touched: a box that is ticked and then cleared again
    // reads as it did at the start, so its field is left alone.
    void Collect_FootControllerSettings(const Ref<NodeInfo>& node);
    // Takes no node, unlike Collect_FootControllerSettings, and reports back through its result,
    // so a caller can make its next step depend on it.
    bool FC_Store_Settings();
    void FC_Timer_Rename_Switches();

    // ---- Views ----
    void FC_Model_Changed(const NodeInfo& node);
    // Needs no control, so code that sets the mode radios itself can bring the view into line
    // without a click.
    void FC_Operating_Mode_Changed();
    void FC_Rewrite_Tap_Special_Function_Name();
    FC_Record::Unit_Type Unit() const;
    // The watch writes the computer's time into the clock fields (part 0 hours, 1 minutes, 2 seconds).
    void Show_Computer_Time(int part, const QString& text);

    // ---- Handlers ----
    void FC_Btn_Update_Footctrlr_Action(Platform::Bevel_Button* control);
    void FC_Btn_WriteToDisplay_Action(Platform::Bevel_Button* control);
    void FC_Tallowen_Enable_Action(Platform::Check_Box* control);
    void FC_ListBox_Footctrlr_Available_Devices_Change(Platform::List_Box* control);
    // The event's arguments come by non-const reference here and in the cell painting below, so a
    // handler can hand an answer back through them in addition to its bool result.
    bool FC_ListBox_Footctrlr_Available_Devices_CompareRows(Platform::List_Box* control, Platform::Event_Args& args);
    bool FC_ListBox_Footctrlr_Available_Devices_CellBackgroundPaint(Platform::List_Box* control,
                                                                    Platform::Event_Args& args);
    void FC_Btn_Get_Footctrlr_Info_Action(Platform::Bevel_Button* control);
    void FC_Btn_Rename_Footctrlr_Action(Platform::Bevel_Button* control);
    void FC_Btn_Use_Default_Settings_Action(Platform::Bevel_Button* control);
    // The parameter is the button that raised the event, not necessarily the one that ends up
    // selected. For the set as a whole, ask Selected_Mode or Mode.
    void FC_Operating_Mode_Action(Platform::Radio_Button* control);
    void FC_Tap_Enable_Action(Platform::Check_Box* control);
    void FC_HW_Settings_Action(Platform::Check_Box* control);
    bool FC_HW_Settings_MouseDown(Platform::Check_Box* control, int x, int y);
    void FC_AD_1_CC_No_Change(Platform::Popup_Menu* control);
    void FC_AD_1_CC_No_GotFocus(Platform::Popup_Menu* control);
    void FC_AD_2_CC_No_Change(Platform::Popup_Menu* control);
    void FC_AD_2_CC_No_GotFocus(Platform::Popup_Menu* control);
    // The number fields FC_Default_Prog_No, FC_Max_Prog_No and FC_First_Bank_No each have handlers
    // for gaining focus, changing text and losing focus. The text handler runs on unfinished
    // input: someone typing 128 passes through 1 and 12, so a lower bound enforced there would
    // refuse good numbers halfway. Only when focus leaves is the entry known to be finished.
    void FC_Default_Prog_No_GotFocus(Platform::Text_Field* control);
    void FC_Default_Prog_No_LostFocus(Platform::Text_Field* control);
    void FC_Default_Prog_No_TextChange(Platform::Text_Field* control);
    void FC_Enable_Default_Prog_Feature_Action(Platform::Check_Box* control);
    void FC_Max_Prog_No_GotFocus(Platform::Text_Field* control);
    void FC_Max_Prog_No_TextChange(Platform::Text_Field* control);
    void FC_Max_Prog_No_LostFocus(Platform::Text_Field* control);
    void FC_First_Bank_No_GotFocus(Platform::Text_Field* control);
    void FC_First_Bank_No_TextChange(Platform::Text_Field* control);
    void FC_First_Bank_No_LostFocus(Platform::Text_Field* control);
    void FC_Bank_Select_CC_No_Action(Platform::Radio_Button* control);
    void FC_Show_0_127_Action(Platform::Radio_Button* control);
    void FC_Btn_Footctrlr_FwUpgrade_Action(Platform::Bevel_Button* control);
    void FC_Tuner_Enable_Action(Platform::Check_Box* control);
    void FC_Remote_Switches_CC_No_Change(Platform::Popup_Menu* control);
    void FC_Remote_Switches_CC_No_GotFocus(Platform::Popup_Menu* control);
    void FC_Enable_Song_Sel_Preset_Change_Action(Platform::Check_Box* control);
    void FC_Enable_Use_CC_Switch_Buttons_Action(Platform::Check_Box* control);
    void FC_Show_leading_0_Action(Platform::Check_Box* control);
    void FC_Display_Delay_ValueChanged(Platform::Slider* control);
    void FC_Display_Brightnes_ValueChanged(Platform::Slider* control);
    // The clock fields have handlers for focus and text but none for losing focus, so there is no
    // later step of their own to tidy an entry. Their text handlers also meet half-typed values,
    // such as the 4 on the way to 45, and the empty text while a value is being replaced.
    void FC_Timer_HH_GotFocus(Platform::Text_Field* control);
    void FC_Timer_HH_TextChange(Platform::Text_Field* control);
    void FC_Timer_MM_GotFocus(Platform::Text_Field* control);
    void FC_Timer_MM_TextChange(Platform::Text_Field* control);
    void FC_Timer_SS_GotFocus(Platform::Text_Field* control);
    void FC_Timer_SS_TextChange(Platform::Text_Field* control);
    void FC_Timer_Mode_Action(Platform::Radio_Button* control);
    void FC_Btn_Set_Timer_Action(Platform::Bevel_Button* control);
    void FC_Btn_StartStop_Timer_Action(Platform::Bevel_Button* control);

    // The page as a record would hold it, for the given product code (no record is touched).
    FC_Record::Fields Read_Page(quint32 product_code) const;

private:
    // A result of 0 means either that mode 0 is selected or that nothing is; Mode(0) tells these
    // apart. If radios 2 and 5 were both on for a moment, the answer would be 5.
    int Selected_Mode() const;          // highest selected mode radio, 0 when none
    bool Mode(int index) const;         // whether mode radio index is selected
    // Check for -1 before using the result as an index.
    int Selected_Row() const;           // device list's selected row, -1 when none
    // Shared by both pedal menus. The pedal argument picks the entry of m_pedal_last_row, which
    // has two, so it must be 0 or 1. If row 12 was the last one accepted and the user picks a
    // separator, the menu returns to row 12. The starting value -1 means no row has been accepted
    // yet, which as a list index is no selection.
    void Pedal_Change(int pedal, Platform::Popup_Menu* menu);
    void Pedal_GotFocus(int pedal, Platform::Popup_Menu* menu);
    // The limit comes with the call, so one check can serve fields with different ranges.
    void Clock_Field_Change(Platform::Text_Field* field, int limit);
    void Clock_Field_Focus(Platform::Text_Field* field);
    void Number_Field_Focus(Platform::Text_Field* field, bool highest);
    // Both parameters are plain bytes, so arguments given in the wrong order still compile; check
    // the order at each call.
    bool Send_Clock_Command(byte command, byte realtime);
    // Must run after the last control has been filled for the record. A control that code changes
    // afterwards would differ from the baseline and be stored as if the user had edited it. Taken
    // in time, it protects values the page cannot show: for an hour byte of 30, the baseline holds
    // whatever the field shows instead, the next reading gives the same, and the byte stays 30.
    void Take_Baseline();
    void Set_Main_Foot_Controller(int index);

    Window_Main_Class& m_window;
    // The record on the page and what the page showed of it once it was put there.
    Ref<NodeInfo> m_shown;
    // The code and the uid are copies by value, so they keep what was true when the record was
    // shown even if the NodeInfo behind m_shown is changed later. Both are 0 until a record is put
    // on the page.
    quint32 m_shown_code = 0;
    quint32 m_shown_uid = 0;
    // The record's side of the comparison, while m_baseline is the controls' side. The two can
    // differ from the first moment, because a stored value without a matching control state is
    // kept here but not there. Deciding what was edited by comparing the controls with this set
    // would therefore overwrite such values.
    FC_Record::Fields m_shown_fields;
    // Compare the controls with this set to find edits, and renew it whenever another record is
    // put on the page.
    FC_Record::Fields m_baseline;
    // Each pedal menu's last accepted row, so a refused separator goes back to its own row.
    int m_pedal_last_row[2] = {-1, -1};
};
