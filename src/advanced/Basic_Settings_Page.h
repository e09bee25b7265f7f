// The "Basic Settings" page of the Advanced Settings window: main foot controller model, indicator
// lights, MIDI thru routing and filters, tap tempo messages, loop channel groups, song select and the
// unit's firmware update.
//
// The page's controls come from resources/layouts/advanced_basic_settings.json and live in the
// window's registry; every control has an accessor named like it (arrays take the element's index).
// Each handler stores the bits it owns in App.Basic_Settings_Array; what the page needs of its window
// (the other pages' renaming and loop-group steps, the shared remembered state, the write) goes
// through Basic_Settings_Host.
#pragma once

#include "app/Window_Page.h"

class QWidget;

#define BASIC_SETTINGS_SINGLE_CONTROLS(X)                                                          \
    X(B_Btn_Update_Zubrak, Bevel_Button)                                                           \
    X(B_GroupBox, Group_Box)                                                                       \
    X(B_Placard_24, Placard)                                                                       \
    X(B_Text_21, Label)                                                                            \
    X(B_Placard_1, Placard)                                                                        \
    X(B_Text_1, Label)                                                                             \
    X(B_Placard_2, Placard)                                                                        \
    X(B_Text_2, Label)                                                                             \
    X(B_Text_2_1, Label)                                                                           \
    X(B_Placard_3, Placard)                                                                        \
    X(B_Main_Foot_Controller, Popup_Menu)                                                          \
    X(B_LED_Show_FC_Detected, Check_Box)                                                           \
    X(B_LED_Show_Data_Received, Check_Box)                                                         \
    X(B_Placard_4, Placard)                                                                        \
    X(B_Text_4, Label)                                                                             \
    X(B_Placard_5, Placard)                                                                        \
    X(B_Text_5, Label)                                                                             \
    X(B_Placard_6, Placard)                                                                        \
    X(B_Placard_7, Placard)                                                                        \
    X(B_Text_7, Label)                                                                             \
    X(B_Placard_8, Placard)                                                                        \
    X(B_Placard_10, Placard)                                                                       \
    X(B_Text_Midi_Out_A, Label)                                                                    \
    X(B_Placard_11, Placard)                                                                       \
    X(B_Placard_12, Placard)                                                                       \
    X(B_Text_Midi_Out_B, Label)                                                                    \
    X(B_Placard_13, Placard)                                                                       \
    X(B_Placard_14, Placard)                                                                       \
    X(B_Text_14, Label)                                                                            \
    X(B_Placard_15, Placard)                                                                       \
    X(B_Text_17_1, Label)                                                                          \
    X(B_Placard_16, Placard)                                                                       \
    X(B_Text_18, Label)                                                                            \
    X(B_Tap_RX_CC_No, Popup_Menu)                                                                  \
    X(B_Text_18_4, Label)                                                                          \
    X(B_Tap_CC_RX_CH, Popup_Menu)                                                                  \
    X(B_Placard_17, Placard)                                                                       \
    X(B_Text_17, Label)                                                                            \
    X(B_Placard_18, Placard)                                                                       \
    X(B_Text_18_1, Label)                                                                          \
    X(B_Tap_TX_CC_No, Popup_Menu)                                                                  \
    X(B_Text_18_2, Label)                                                                          \
    X(B_Tap_CC_TX_CH, Popup_Menu)                                                                  \
    X(B_Placard_19, Placard)                                                                       \
    X(B_Text_19, Label)                                                                            \
    X(B_Placard_20, Placard)                                                                       \
    X(B_Text_20_1, Label)                                                                          \
    X(B_Text_20_2, Label)                                                                          \
    X(B_Placard_21, Placard)                                                                       \
    X(B_Relais_Option_A, Popup_Menu)                                                               \
    X(B_Relais_Option_A_Allow_off, Check_Box)                                                      \
    X(B_Relais_Option_B, Popup_Menu)                                                               \
    X(B_Link_Radio_Buttons, Check_Box)                                                             \
    X(B_Relais_Option_B_Allow_off, Check_Box)                                                      \
    X(B_Placard_22, Placard)                                                                       \
    X(B_Text_20_3, Label)                                                                          \
    X(B_Placard_23, Placard)                                                                       \
    X(B_Enable_Declick_A, Check_Box)                                                               \
    X(B_Enable_Declick_B, Check_Box)                                                               \
    X(B_Placard_28, Placard)                                                                       \
    X(B_Text_24, Label)                                                                            \
    X(B_Placard_29, Placard)                                                                       \
    X(B_Text_25, Label)                                                                            \
    X(B_Placard_30, Placard)                                                                       \
    X(B_Text_Firmware_Version, Label)                                                              \
    X(B_Btn_Zubrak_FwUpgrade, Bevel_Button)                                                        \
    X(B_Placard_27, Placard)                                                                       \
    X(B_Song_Select_RX_CH, Popup_Menu)                                                             \
    X(B_Text_23_1, Label)                                                                          \
    X(B_Song_Select_CC_No, Popup_Menu)                                                             \
    X(B_Text_23, Label)                                                                            \
    X(B_Placard_25, Placard)                                                                       \
    X(B_Text_22, Label)

#define BASIC_SETTINGS_ARRAY_CONTROLS(X)                                                           \
    X(B_Forward_Dornaline_to, Check_Box)                                                           \
    X(B_Forward_MIDI_In_to, Check_Box)                                                             \
    X(B_Forward_to_MIDI_OutA, Check_Box)                                                           \
    X(B_Forward_to_MIDI_OutB, Check_Box)                                                           \
    X(B_Tap_CC_mode, Radio_Button)                                                                 \
    X(B_Send_Tap_CC_To_Out, Check_Box)

// What the page uses of the Advanced Settings window. Every step defaults to nothing, so the page
// also works alone (its layout tests build it without a window).
class Basic_Settings_Host {
public:
    virtual ~Basic_Settings_Host() = default;
    // The window the multiple-tap dialog is placed against; nullptr: placed at the screen's origin.
    virtual QWidget* Window() { return nullptr; }
    virtual void Store_Values_and_Write_to_Zubrak() {}
    // Switch names that follow the main foot controller: Loops, MIDI Switches, Tap Relay pages.
    virtual void R_Rename_Switches() {}
    virtual void SW_Enable_Switches() {}
    virtual void R_Local_Rename_Switches() {}
    // The Loops page's channel-group view and the presets brought into line with the options.
    virtual void R_Relais_A_Radio_or_Checkbox() {}
    virtual void R_Relais_B_Radio_or_Checkbox() {}
    virtual void R_Recalculate_Radio_Buttons_Value() {}
    virtual bool& Last_B_Link_Radio_Buttons() { return m_link; }
    // The channel-group options the presets were last brought into line for.
    virtual quint8& Last_B_Relais_Option_A() { return m_option_a; }
    virtual quint8& Last_B_Relais_Option_B() { return m_option_b; }
    virtual quint8& B_Tap_Midi_Ch_remember() { return m_remember; }

private:
    bool m_link = false;
    quint8 m_option_a = 0;
    quint8 m_option_b = 0;
    quint8 m_remember = 0;
};

class Basic_Settings_Page : public Window_Page {
public:
    // controls and loading: the window's registry and its Flag_Preset_Loading; without a host the
    // steps that reach other pages do nothing.
    Basic_Settings_Page(const Platform::Control_Registry& controls, bool& loading,
                        Basic_Settings_Host* host = nullptr);
    // One-time wiring after the layouts are built: a repeated choice of "multiple" reopens its dialog.
    void Constructor();

    // The page's layout files, in creation order.
    static QStringList Layout_Files();
    Platform::Handler_Table Handlers() override;

    BASIC_SETTINGS_SINGLE_CONTROLS(PAGE_CONTROL)
    BASIC_SETTINGS_ARRAY_CONTROLS(PAGE_ARRAY_CONTROL)

    // ---- Handlers ----
    void B_Btn_Update_Zubrak_Action(Platform::Bevel_Button* control);
    void B_Main_Foot_Controller_Change(Platform::Popup_Menu* control);
    void B_LED_Show_FC_Detected_Action(Platform::Check_Box* control);
    void B_LED_Show_Data_Received_Action(Platform::Check_Box* control);
    void B_Forward_Dornaline_to_Action(Platform::Check_Box* control);
    void B_Forward_MIDI_In_to_Action(Platform::Check_Box* control);
    void B_Forward_to_MIDI_OutA_Action(Platform::Check_Box* control);
    void B_Forward_to_MIDI_OutB_Action(Platform::Check_Box* control);
    void B_Tap_RX_CC_No_Change(Platform::Popup_Menu* control);
    void B_Tap_CC_RX_CH_Change(Platform::Popup_Menu* control);
    void B_Tap_TX_CC_No_Change(Platform::Popup_Menu* control);
    void B_Tap_CC_mode_Action(Platform::Radio_Button* control);
    void B_Send_Tap_CC_To_Out_Action(Platform::Check_Box* control);
    void B_Tap_CC_TX_CH_Change(Platform::Popup_Menu* control);
    // Runs before the menu opens; false lets it open.
    bool B_Tap_CC_TX_CH_MouseDown(Platform::Popup_Menu* control, int x, int y);
    void B_Relais_Option_A_Change(Platform::Popup_Menu* control);
    void B_Relais_Option_A_Allow_off_Action(Platform::Check_Box* control);
    void B_Relais_Option_B_Change(Platform::Popup_Menu* control);
    void B_Link_Radio_Buttons_GotFocus(Platform::Check_Box* control);
    void B_Link_Radio_Buttons_Action(Platform::Check_Box* control);
    void B_Relais_Option_B_Allow_off_Action(Platform::Check_Box* control);
    void B_Enable_Declick_A_Action(Platform::Check_Box* control);
    void B_Enable_Declick_B_Action(Platform::Check_Box* control);
    void B_Btn_Zubrak_FwUpgrade_Action(Platform::Bevel_Button* control);
    void B_Song_Select_RX_CH_Change(Platform::Popup_Menu* control);
    void B_Song_Select_CC_No_Change(Platform::Popup_Menu* control);

    // Enables the link of the two channel groups where the options and the service locks allow it.
    void B_Recalculate_Radio_Buttons_Link_Enable();
    // The page's share of the hardware and super-user refresh: legacy mode, fitted loop groups and
    // their locks, internal ports, the firmware version.
    void Distribute_SuperUser_and_HwSettings();
    // ---- The page's share of the window's refresh and tab change ----
    int Tab() const override { return 4; }
    // Tap tempo, soft cross-fade, channel groups, routing, indicator lights, allow-off and song
    // select from the basic settings table; the channel-group options shown count as worked out.
    void Distribute_Settings() override;
    void Tab_Changed(const Tab_Change&) override {}

    // "2.05": the major part, then the minor with at least two digits.
    static QString Firmware_Version_Text(quint8 major, quint8 minor);
    // The entry of B_Tap_CC_TX_CH for "multiple".
    static constexpr int Multiple_Entry = 16;

private:
    bool Mark();
    void Store_Group(int byte_index, Platform::Check_Box* (Basic_Settings_Page::*member)(qint64) const, int count,
                     int first_bit);
    void Open_Multiple_Tap(int back_to);
    void Option_Change(int group, Platform::Popup_Menu* menu);
    void Allow_Off_Action(int group, Platform::Check_Box* box);
    // The hardware refresh greys and unticks the MIDI In forwarding box k that the unit's legacy
    // mode (box 0) or its internal ports (boxes 1, 2) keep off.
    void Keep_Forward_MIDI_In_Off(int k);

    Basic_Settings_Host m_no_host;
    Basic_Settings_Host& m_host;
    // Whether the last choice in B_Tap_CC_TX_CH changed its entry (a repeated choice does not).
    bool m_tx_changed = false;
    // Set while an edit of a group's option (not a fill) reshapes the loops and the link.
    bool m_option_edit = false;
};
