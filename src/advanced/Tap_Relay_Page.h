// The "Tap Relay" page of the Advanced Settings window: the tap relay's state in each preset (ten
// presets a page, paging and numbering shared with the Loops and MIDI Mapping pages), the preset names,
// the relay's use (tap relay, momentary or latching, or programmable switch), its foot switch, pulse,
// receive channels, name field and update button.
//
// The page's controls come from resources/layouts/advanced_tap_relay.json and live in the window's
// registry; every control has an accessor named like it (arrays take the element's index). What the
// page needs of its window is Tap_Relay_Host; the window implements it.
#pragma once

#include "app/Window_Page.h"

// Controls of the page reached by name: (accessor/control name, wrapper class).
#define TAP_RELAY_SINGLE_CONTROLS(X)                                                                   \
    X(R_Local_Group_Box_Main, Group_Box)                                                              \
    X(R_Local_Placard_Bottom_Main, Placard)                                                           \
    X(R_Text_PresetName_Main1, Label)                                                                 \
    X(R_Local_Rectangle1, Rectangle)                                                                  \
    X(R_Local_Rectangle2, Rectangle)                                                                  \
    X(R_Local_Rectangle3, Rectangle)                                                                  \
    X(R_Local_Rectangle4, Rectangle)                                                                  \
    X(R_Local_Rectangle5, Rectangle)                                                                  \
    X(R_Local_Placard_Top_Main, Placard)                                                              \
    X(R_Local_Text_ControlledUnit_Main, Label)                                                        \
    X(R_Local_Placard_Middle_Main, Placard)                                                           \
    X(R_Local_RXCH_Main, Popup_Menu)                                                                  \
    X(R_Local_Show_PageA_Main, Popup_Menu)                                                            \
    X(R_Local_Show_PageB_Main, Popup_Menu)                                                            \
    X(R_Local_Show_0_127_Main, Popup_Menu)                                                            \
    X(R_Local_Text_Page_Main, Label)                                                                  \
    X(R_Local_Text_RXCh_Main, Label)                                                                  \
    X(R_Local_Text_Show_Main, Label)                                                                  \
    X(R_Local_Text_RXCh2_Main1, Label)                                                                \
    X(R_Local_Rectangle61, Rectangle)                                                                 \
    X(R_Local_RXCH_SW_Main, Popup_Menu)                                                               \
    X(R_Local_Text_RXCh2_Main, Label)                                                                 \
    X(R_Local_Group_Box_1, Group_Box)                                                                 \
    X(R_Local_Placard_Bank, Placard)                                                                  \
    X(R_Local_Text_Unit, Text_Area)                                                                   \
    X(R_Local_Text_Relais_No, Label)                                                                  \
    X(R_Local_Rectangle611, Rectangle)                                                                \
    X(R_Local_Placard_Bank_Data, Placard)                                                             \
    X(R_Local_Rectangle6, Rectangle)                                                                  \
    X(R_Local_Rectangle7, Rectangle)                                                                  \
    X(R_Local_Rectangle8, Rectangle)                                                                  \
    X(R_Local_Rectangle9, Rectangle)                                                                  \
    X(R_Local_Rectangle10, Rectangle)                                                                 \
    X(R_Local_use_as_prog_Switch, Radio_Button)                                                       \
    X(R_Local_use_as_Tap, Radio_Button)                                                               \
    X(R_Local_Canvas_Bank, Canvas)                                                                    \
    X(R_Local_Text_SWNo1, Label)                                                                      \
    X(R_Local_DynamicText_Switch, Label)                                                              \
    X(R_Local_Text_SWNo2, Label)                                                                      \
    X(R_Local_SW_No, Popup_Menu)                                                                      \
    X(R_Local_Btn_Update_Zubrak, Bevel_Button)

#define TAP_RELAY_ARRAY_CONTROLS(X)                                                                    \
    X(R_Local_Text_Preset_Name, Text_Field)                                                           \
    X(R_Local_DynamicText_No_Main, Label)                                                             \
    X(R_Local_OnOff, Check_Box)                                                                       \
    X(R_Local_Tap_Relais_mode, Radio_Button)                                                          \
    X(R_Local_Invert_Relais, Check_Box)                                                               \
    X(R_Local_Send_Puls, Check_Box)

// What the page uses of the Advanced Settings window.
class Tap_Relay_Host {
public:
    virtual ~Tap_Relay_Host() = default;
    // The window's one registry: the controls of every page.
    virtual const Platform::Control_Registry& Controls() const = 0;
    virtual bool& Flag_Preset_Loading() = 0;
    // The preset page shown by the Loops, Tap Relay and MIDI Mapping pages (0-12).
    virtual quint8& Last_Show_Page() = 0;
    virtual quint8& Last_Selected_Preset_Name_Field() = 0;
    virtual quint8& Last_Selected_Preset_No() = 0;
    virtual void Rewrite_Prog_No_Main() = 0;
    virtual void Rewrite_Preset_Names() = 0;
    virtual void Store_Values_and_Write_to_Zubrak() = 0;
    // The MIDI Mapping page's relay output choice of tap-tempo slots follows the use.
    virtual void PC_Enable_Disable_Relay_Tap_Output() = 0;
};

class Tap_Relay_Page : public Window_Page {
public:
    explicit Tap_Relay_Page(Tap_Relay_Host& window);

    // The page's layout files, in creation order.
    static QStringList Layout_Files();
    Platform::Handler_Table Handlers() override;

    // The phrase that, typed as the relay's whole name, reveals the super-user tab. A program
    // setting, so that it is kept in no configuration file.
    static QString Reveal_Phrase();
    static void Set_Reveal_Phrase(const QString& phrase);

    TAP_RELAY_SINGLE_CONTROLS(PAGE_CONTROL)
    TAP_RELAY_ARRAY_CONTROLS(PAGE_ARRAY_CONTROL)

    // ---- Preset column and paging ----
    void R_Local_Text_Preset_Name_TextChange(Platform::Text_Field* field);
    void R_Local_Text_Preset_Name_GotFocus(Platform::Text_Field* field);
    void R_Local_Text_Preset_Name_LostFocus(Platform::Text_Field* field);
    void R_Local_Show_PageA_Main_Change(Platform::Popup_Menu* menu);
    void R_Local_Show_PageB_Main_Change(Platform::Popup_Menu* menu);
    void R_Local_Show_0_127_Main_Change(Platform::Popup_Menu* menu);
    void R_Local_OnOff_Action(Platform::Check_Box* box);
    void R_Local_Page_Changed(quint8 page);
    void R_Local_Rewrite_Values();

    // ---- Use and mode ----
    void R_Local_Tap_Relais_mode_Action(Platform::Radio_Button* radio);
    void R_Local_use_as_prog_Switch_Action(Platform::Radio_Button* radio);
    void R_Local_use_as_Tap_Action(Platform::Radio_Button* radio);

    // ---- Switch options, receive channels, name, update ----
    void R_Local_RXCH_Main_Change(Platform::Popup_Menu* menu);
    void R_Local_RXCH_SW_Main_Change(Platform::Popup_Menu* menu);
    void R_Local_SW_No_Change(Platform::Popup_Menu* menu);
    void R_Local_Rename_Switches();
    void R_Local_Invert_Relais_Action(Platform::Check_Box* box);
    void R_Local_Send_Puls_Action(Platform::Check_Box* box);
    void R_Local_Text_Unit_GotFocus(Platform::Text_Area* field);
    void R_Local_Text_Unit_TextChange(Platform::Text_Area* field);
    void R_Local_Btn_Update_Zubrak_Action(Platform::Bevel_Button* button);

    // ---- The page's share of the window's refresh and tab change ----
    int Tab() const override { return 1; }
    // Use, invert, pulse, foot switch, numbering choice, mode and receive channels from the tables.
    void Distribute_Settings() override;
    // Takes the shared preset page; shows it when its tab is entered.
    void Tab_Changed(const Tab_Change& change) override;
    int Preset_Page_Chosen() const override;
    void Choose_Preset_Page(int page) override;
    // The name field from the model (App.Distribute_Settings).
    void Set_R_Local_Text_Unit(const QString& name);

private:
    void Mark_Save_and_Update();
    void Page_Change(Platform::Popup_Menu* menu);
    void Receive_Channel_Change(Platform::Popup_Menu* menu, int byte_index);
    void Option_Bit_Change(Platform::Check_Box* box, quint8 mask);
    void Use_Change(bool programmable);
    // Rows 8 and 9 exist only below page 12 (presets 120-127).
    void Show_Rows_For_Page(quint8 page);
    // Sets a popup of another page found by name; absent pages are skipped.
    void Copy_Selector(const char* name, int index, bool visible_given, bool visible);

    Tap_Relay_Host& m_window;
    // The relay's name when its field took the focus: a reveal puts it back.
    QString m_name_at_focus;
    bool m_name_focus_known = false;
};
