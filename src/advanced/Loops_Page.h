// The "Loops | Switching Outputs" page of the Advanced Settings window: the eight loops of the 128
// presets, ten presets at a time, with preset and loop names, receive channels, page and numbering
// choice, per-loop settings and the channel-group view (channel loops as radio buttons).
//
// The page's controls come from resources/layouts/advanced_loops*.json into the window's shared
// registry. Every control has an accessor named like it (arrays take the element index and yield
// nullptr for an index without element); every event goes to the page method named after the
// control and the event. What the page needs of its window goes through Loops_Page_Host.
#pragma once

#include "app/Window_Page.h"

#include <QStringList>

class QWidget;

// What the Loops page needs of the window that holds it.
class Loops_Page_Host {
public:
    virtual ~Loops_Page_Host() = default;
    // The window whose focused control is made to commit before the page reads the model.
    virtual QWidget* Window() = 0;
    // Window_Main.Flag_Preset_Loading: set while code fills the window's controls.
    virtual bool& Flag_Preset_Loading() = 0;
    // The page of ten presets the three preset pages show (0-12), and the name field and preset
    // whose row last got the focus on any of them.
    virtual quint8& Last_Show_Page() = 0;
    virtual quint8& Last_Selected_Preset_Name_Field() = 0;
    virtual quint8& Last_Selected_Preset_No() = 0;
    // Window-wide steps: number labels and name fields of the three preset pages, the write to the
    // unit, and the Basic Settings page's decision on the link check box.
    virtual void Rewrite_Prog_No_Main() = 0;
    virtual void Rewrite_Preset_Names() = 0;
    virtual void Store_Values_and_Write_to_Zubrak() = 0;
    virtual void B_Recalculate_Radio_Buttons_Link_Enable() = 0;
    // The channel-group options and link the presets were last brought into line for, or that the
    // window's refresh last showed.
    virtual quint8& Last_B_Relais_Option_A() = 0;
    virtual quint8& Last_B_Relais_Option_B() = 0;
    virtual bool& Last_B_Link_Radio_Buttons() = 0;
};

// Controls reached by name: (accessor/control name, wrapper class).
#define LOOPS_PAGE_SINGLE_CONTROLS(X)                                                                  \
    X(R_Btn_Update_Zubrak, Bevel_Button)                                                              \
    X(R_Group_Box_Main, Group_Box)                                                                    \
    X(R_Placard_Top_Main, Placard)                                                                    \
    X(R_Text_ControlledUnit_Main, Label)                                                              \
    X(R_Placard_Bottom_Main, Placard)                                                                 \
    X(R_Rectangle1, Rectangle)                                                                        \
    X(R_Rectangle2, Rectangle)                                                                        \
    X(R_Rectangle3, Rectangle)                                                                        \
    X(R_Rectangle4, Rectangle)                                                                        \
    X(R_Rectangle5, Rectangle)                                                                        \
    X(R_Text_PresetName_Main, Label)                                                                  \
    X(R_Placard_Middle_Main, Placard)                                                                 \
    X(R_Text_RXCh_Main, Label)                                                                        \
    X(R_RXCH_Main, Popup_Menu)                                                                        \
    X(R_Text_Page_Main, Label)                                                                        \
    X(R_Show_PageA_Main, Popup_Menu)                                                                  \
    X(R_Show_PageB_Main, Popup_Menu)                                                                  \
    X(R_Text_Show_Main, Label)                                                                        \
    X(R_Show_0_127_Main, Popup_Menu)                                                                  \
    X(R_Text_RXCh3_Main, Label)                                                                       \
    X(R_Local_Rectangle612, Rectangle)                                                                \
    X(R_RXCH_SW_Main, Popup_Menu)                                                                     \
    X(R_Group_Box_1, Group_Box)                                                                       \
    X(R_Rectangle61, Rectangle)                                                                       \
    X(R_Rectangle6, Rectangle)                                                                        \
    X(R_Rectangle7, Rectangle)                                                                        \
    X(R_Rectangle8, Rectangle)                                                                        \
    X(R_Rectangle9, Rectangle)                                                                        \
    X(R_Rectangle10, Rectangle)                                                                       \
    X(R_Line1, Line)                                                                                  \
    X(R_Line2, Line)                                                                                  \
    X(R_Line3, Line)                                                                                  \
    X(R_Group_Box_2, Group_Box)                                                                       \
    X(R_Rectangle11, Rectangle)                                                                       \
    X(R_Rectangle12, Rectangle)                                                                       \
    X(R_Rectangle13, Rectangle)                                                                       \
    X(R_Rectangle14, Rectangle)                                                                       \
    X(R_Rectangle15, Rectangle)                                                                       \
    X(R_Rectangle611, Rectangle)                                                                      \
    X(R_Line4, Line)                                                                                  \
    X(R_Line5, Line)                                                                                  \
    X(R_Line6, Line)                                                                                  \
    X(R_Text_RXCh2_Main, Label)

#define LOOPS_PAGE_ARRAY_CONTROLS(X)                                                                   \
    X(R_DynamicText_No_Main, Label)                                                                   \
    X(R_Text_Preset_Name, Text_Field)                                                                 \
    X(R_Placard_Bank, Placard)                                                                        \
    X(R_Text_Unit, Text_Area)                                                                         \
    X(R_Text_Relais_No, Label)                                                                        \
    X(R_Text_SWNo1, Label)                                                                            \
    X(R_Text_SWNo2, Label)                                                                            \
    X(R_SW_No, Popup_Menu)                                                                            \
    X(R_DynamicText_Switch, Label)                                                                    \
    X(R_Invert_Relais, Check_Box)                                                                     \
    X(R_Send_Puls, Check_Box)                                                                         \
    X(R_Placard_Bank_Data, Placard)                                                                   \
    X(R_Text_Relais_OnOff, Label)                                                                     \
    X(R_OnOff, Check_Box)                                                                             \
    X(R_Canvas_RadioButtons, Canvas)                                                                  \
    X(R_OnOff_Radio, Radio_Button)

class Loops_Page : public Window_Page {
public:
    Loops_Page(Loops_Page_Host& host, const Platform::Control_Registry& controls);

    // The layout files, in the window's creation order: the page is made in three runs among the
    // other pages' controls (frame and loops 1-4; loops 5-8; the "IA:" label).
    static QStringList Layout_Files();
    // Every handler the page offers to its layouts, by name.
    Platform::Handler_Table Handlers() override;

    // ---- Control accessors ----
    LOOPS_PAGE_SINGLE_CONTROLS(PAGE_CONTROL)
    LOOPS_PAGE_ARRAY_CONTROLS(PAGE_ARRAY_CONTROL)

    // Takes the window's channel-group record from the Basic Settings controls as they stand now.
    void Record_Channel_Group_Options();

    // ---- Handlers ----
    void R_Btn_Update_Zubrak_Action(Platform::Bevel_Button* button);
    void R_Text_Preset_Name_TextChange(Platform::Text_Field* field);
    void R_Text_Preset_Name_GotFocus(Platform::Text_Field* field);
    void R_Text_Preset_Name_LostFocus(Platform::Text_Field* field);
    void R_RXCH_Main_Change(Platform::Popup_Menu* menu);
    void R_RXCH_SW_Main_Change(Platform::Popup_Menu* menu);
    void R_Show_PageA_Main_Change(Platform::Popup_Menu* menu);
    void R_Show_PageB_Main_Change(Platform::Popup_Menu* menu);
    void R_Show_0_127_Main_Change(Platform::Popup_Menu* menu);
    void R_Text_Unit_TextChange(Platform::Text_Area* field);
    void R_Invert_Relais_Action(Platform::Check_Box* box);
    void R_Send_Puls_Action(Platform::Check_Box* box);
    void R_SW_No_Change(Platform::Popup_Menu* menu);
    void R_OnOff_Action(Platform::Check_Box* box);
    void R_OnOff_Radio_Action(Platform::Radio_Button* button);

    // ---- Page operations ----
    // Shows page 0-12 (12: presets 120-127, rows 8 and 9 hidden).
    void R_Page_Changed(quint8 page);
    // Writes the loops of the shown presets into both twins of every shown cell.
    void R_Rewrite_Values();
    // Channel-group view of loops 1-4 / 5-8: radio buttons for channel loops, check boxes for the rest.
    void R_Relais_A_Radio_or_Checkbox();
    void R_Relais_B_Radio_or_Checkbox();
    // Brings all 128 presets into line with the channel-group options the Basic Settings page shows.
    void R_Recalculate_Radio_Buttons_Value();
    // Names each loop's foot switch after the main foot controller.
    void R_Rename_Switches();

    // ---- The page's share of the window's refresh and tab change ----
    int Tab() const override { return 0; }
    // Invert, pulse and switch choices, numbering and receive channels from the unit tables.
    void Distribute_Settings() override;
    // Takes the shared preset page; shows it when its tab is entered.
    void Tab_Changed(const Tab_Change& change) override;
    int Preset_Page_Chosen() const override;
    void Choose_Preset_Page(int page) override;
    void Set_R_Text_Unit(int loop, const QString& text);
    // Enabled states from the unit's fitted loop groups and the super-user locks.
    void Distribute_SuperUser_and_HwSettings();

private:
    void Receive_Channel_Change(Platform::Popup_Menu* menu, int byte_index);
    void Page_Chooser_Change(Platform::Popup_Menu* menu);
    void Relais_Radio_or_Checkbox(int group);
    void Cell_Action(int cell, bool on);
    void Show_Rows_8_and_9(bool shown);
    int Last_Row() const;
    void Take_Focus();
    // A control of another page of the window, or nullptr while that page is not built.
    template <class T>
    T* Other(const char* name) const;

    Loops_Page_Host& m_host;
};
