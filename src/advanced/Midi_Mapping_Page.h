// The MIDI Mapping page of the Advanced Settings window (page 3 of TabPanel_Main): what recalling
// each preset sends to the eight controlled units. Its controls come from the layout records in
// resources/layouts/advanced_midi_mapping_*.json (written by tools/layouts/midi_mapping.py) and live
// in the window's shared control registry; the page reaches them through accessors named like the
// controls. An array accessor returns nullptr for an index under which no control exists (the
// placard arrays have only elements 0 and 4, the cell arrays 0-79), so callers check the result.
//
// Every event of the page goes to the handler named after the control and the event; Handlers()
// offers them all by name to the window's builder.
#pragma once

#include "app/Window_Page.h"

#include <QPoint>

#include <array>
#include <functional>
#include <memory>

// Single controls: (name, wrapper class).
#define MIDI_MAPPING_SINGLE_CONTROLS(X)                                                                \
    X(PC_Btn_Update_Zubrak, Bevel_Button)                                                             \
    X(PC_Group_Box_Main, Group_Box)                                                                   \
    X(PC_Placard_Top_Main, Placard)                                                                   \
    X(PC_Text_ControlledUnit_Main, Label)                                                             \
    X(PC_Placard_Middle_Main, Placard)                                                                \
    X(PC_Text_RXCh_Main, Label)                                                                       \
    X(PC_Text_RXCh2_Main, Label)                                                                      \
    X(PC_RXCH_Main, Popup_Menu)                                                                       \
    X(PC_Text_Page_Main, Label)                                                                       \
    X(PC_Show_PageA_Main, Popup_Menu)                                                                 \
    X(PC_Show_PageB_Main, Popup_Menu)                                                                 \
    X(PC_Text_Show_Main, Label)                                                                       \
    X(PC_Show_0_127_Main, Popup_Menu)                                                                 \
    X(PC_Placard_Bottom_Main, Placard)                                                                \
    X(PC_Text_PresetName_Main, Label)                                                                 \
    X(PC_Rectangle1, Rectangle)                                                                       \
    X(PC_Rectangle2, Rectangle)                                                                       \
    X(PC_Rectangle3, Rectangle)                                                                       \
    X(PC_Rectangle31, Rectangle)                                                                      \
    X(PC_Rectangle5, Rectangle)                                                                       \
    X(PC_Group_Box_1, Group_Box)                                                                      \
    X(PC_Group_Box_2, Group_Box)                                                                      \
    X(PC_Line1, Line)                                                                                 \
    X(PC_Line2, Line)                                                                                 \
    X(PC_Line3, Line)                                                                                 \
    X(PC_Line4, Line)                                                                                 \
    X(PC_Line5, Line)                                                                                 \
    X(PC_Line6, Line)                                                                                 \
    X(PC_Rectangle6, Rectangle)                                                                       \
    X(PC_Rectangle7, Rectangle)                                                                       \
    X(PC_Rectangle8, Rectangle)                                                                       \
    X(PC_Rectangle9, Rectangle)                                                                       \
    X(PC_Rectangle10, Rectangle)                                                                      \
    X(PC_Rectangle11, Rectangle)                                                                      \
    X(PC_Rectangle12, Rectangle)                                                                      \
    X(PC_Rectangle13, Rectangle)                                                                      \
    X(PC_Rectangle14, Rectangle)                                                                      \
    X(PC_Rectangle15, Rectangle)

// Control arrays: (name, wrapper class). Indexes: rows 0-9 of the left panel, units 0-7, grid cells
// row * 8 + unit (0-79), the placards' unit groups 0 and 4, and 0/1 for "Enabled"/"Disabled".
#define MIDI_MAPPING_ARRAY_CONTROLS(X)                                                                 \
    X(PC_Table_Enable_RadioButton, Radio_Button)                                                      \
    X(PC_DynamicText_No_Main, Label)                                                                  \
    X(PC_Text_Preset_Name, Text_Field)                                                                \
    X(PC_Placard_Bank, Placard)                                                                       \
    X(PC_Text_Unit, Text_Area)                                                                        \
    X(PC_Function, Popup_Menu)                                                                        \
    X(PC_Text_CC_No, Label)                                                                           \
    X(PC_Convert_CC_No, Popup_Menu)                                                                   \
    X(PC_Canvas_Bank, Canvas)                                                                         \
    X(PC_Text_TXCh, Label)                                                                            \
    X(PC_Text_TXCh2, Label)                                                                           \
    X(PC_TX_CH, Popup_Menu)                                                                           \
    X(PC_Text_To, Label)                                                                              \
    X(PC_OutA, Check_Box)                                                                             \
    X(PC_OutB, Check_Box)                                                                             \
    X(PC_OutXLR, Check_Box)                                                                           \
    X(PC_Show_0_127, Popup_Menu)                                                                      \
    X(PC_Placard_Bank_Data, Placard)                                                                  \
    X(PC_Text_No, Label)                                                                              \
    X(PC_Text_Value, Label)                                                                           \
    X(PC_Values, Text_Field)                                                                          \
    X(CC_Values, Text_Field)                                                                          \
    X(PC_CC_Scale_Flag, Check_Box)                                                                    \
    X(PC_Canvas_Tap_Features, Canvas)                                                                 \
    X(PC_StaticText_Pre_Delay, Label)                                                                 \
    X(PC_TapTempo_momentary, Radio_Button)                                                            \
    X(PC_TapTempo_latching, Radio_Button)

// What the page uses of the Advanced Settings window: the shared registry and loading flag, the
// window state the preset pages share and the window-wide rewrites. The window implements it.
class Midi_Mapping_Host {
public:
    virtual ~Midi_Mapping_Host() = default;
    virtual const Platform::Control_Registry& Controls() const = 0;
    virtual bool& Flag_Preset_Loading() = 0;
    virtual quint8& Last_Show_Page() = 0;
    virtual std::array<quint8, 8>& Last_PC_Function() = 0;
    virtual std::array<quint8, 8>& Last_PC_Show_0_127() = 0;
    virtual int& Last_Edited_PC_Value() = 0;
    virtual quint8& Last_Edited_PC_EditField() = 0;
    virtual int& Last_Edited_CC_Value() = 0;
    virtual quint8& Last_Edited_CC_EditField() = 0;
    virtual bool& CC_Value_is_valid() = 0;
    virtual quint8& Last_Selected_Preset_Row() = 0;
    virtual quint8& Last_Selected_Preset_No() = 0;
    virtual quint8& Last_Selected_Preset_Name_Field() = 0;
    virtual quint8& Last_Selected_Slot_No() = 0;
    virtual quint8& Last_MIDI_CH() = 0;
    virtual void Rewrite_Prog_No_Main() = 0;
    virtual void Rewrite_Preset_Names() = 0;
    virtual void Store_Values_and_Write_to_Zubrak() = 0;
    // The window the scaling dialog is placed against (nullptr: the screen's origin).
    virtual QWidget* Window() = 0;
};


class Midi_Mapping_Page : public Window_Page {
public:
    explicit Midi_Mapping_Page(Midi_Mapping_Host& window);
    // A page on its own (layout tests): the window state lives in the page, the window-wide
    // rewrites do nothing.
    Midi_Mapping_Page(const Platform::Control_Registry& controls, bool& loading_flag);
    ~Midi_Mapping_Page() override;

    // The page's layout files, in creation order. They name TabPanel_Main (page 3) as the parent of
    // their top controls and share no parent with another page's controls, so the window may build
    // them anywhere after its tab panel.
    static QStringList Layout_Files();
    // Every handler the page's layouts name.
    Platform::Handler_Table Handlers() override;

    // ---- Accessors ----
    MIDI_MAPPING_SINGLE_CONTROLS(PAGE_CONTROL)
    MIDI_MAPPING_ARRAY_CONTROLS(PAGE_ARRAY_CONTROL)

    // One-time set-up once the window's layouts are built.
    void Constructor();

    // ---- Grid ----
    // Writes the shown page's cells from the presets (and the tap slots' own cells); leaves the
    // loading flag and the Save and Update marks as it found them.
    void PC_Rewrite_Values();
    // Stores one row of the shown page into its preset and the tap slots' settings.
    void PC_Store_Values(quint8 row);
    // Shows page 0-12 of the grid.
    void PC_Page_Changed(quint8 page);
    // Rows 8 and 9 hide on the last page and come back, by slot function, on the others.
    void Show_Rows_For_Page(quint8 page);
    // The relay box of a tap-tempo slot is usable only while the relay is used as tap relay.
    void PC_Enable_Disable_Relay_Tap_Output();
    // The unit name field of a slot, as the refresh writes it.
    void Set_PC_Text_Unit(int slot, const QString& name);
    // Sets the scaling mark of a preset and slot from the model, where the shown page holds it.
    void Calculate_Scale_Mark(int preset, int slot);
    // Whether the scaling of a preset's slot differs from the unscaled default.
    static bool Scale_Mark(int preset, int slot);

    // ---- The page's share of the window's refresh and tab change ----
    int Tab() const override { return 2; }
    // The slots' settings, the mapping switch, numbering and receive channel from the tables.
    void Distribute_Settings() override;
    // Takes the shared preset page; shows it when its tab is entered.
    void Tab_Changed(const Tab_Change& change) override;
    int Preset_Page_Chosen() const override;
    void Choose_Preset_Page(int page) override;

    // ---- Handlers ----
    void PC_Table_Enable_RadioButton_Action(Platform::Radio_Button* button);
    void PC_Btn_Update_Zubrak_Action(Platform::Bevel_Button* button);
    void PC_RXCH_Main_Change(Platform::Popup_Menu* menu);
    void PC_Show_PageA_Main_Change(Platform::Popup_Menu* menu);
    void PC_Show_PageB_Main_Change(Platform::Popup_Menu* menu);
    void PC_Show_0_127_Main_Change(Platform::Popup_Menu* menu);
    void PC_Text_Preset_Name_TextChange(Platform::Text_Field* field);
    void PC_Text_Preset_Name_GotFocus(Platform::Text_Field* field);
    void PC_Text_Preset_Name_LostFocus(Platform::Text_Field* field);
    bool PC_Text_Preset_Name_KeyDown(Platform::Text_Field* field, Platform::Event_Args& key);

    void PC_Text_Unit_TextChange(Platform::Text_Area* area);
    void PC_Function_Change(Platform::Popup_Menu* menu);
    void PC_Convert_CC_No_Change(Platform::Popup_Menu* menu);
    void PC_Convert_CC_No_GotFocus(Platform::Popup_Menu* menu);
    void PC_TX_CH_Change(Platform::Popup_Menu* menu);
    void PC_TX_CH_MouseEnter(Platform::Popup_Menu* menu);
    void PC_OutA_Action(Platform::Check_Box* box);
    void PC_OutB_Action(Platform::Check_Box* box);
    void PC_OutXLR_Action(Platform::Check_Box* box);
    void PC_Show_0_127_Change(Platform::Popup_Menu* menu);

    bool PC_Text_No_MouseDown(Platform::Label* caption, int x, int y);
    bool PC_Text_Value_MouseDown(Platform::Label* caption, int x, int y);
    void PC_Values_GotFocus(Platform::Text_Field* cell);
    bool PC_Values_KeyDown(Platform::Text_Field* cell, Platform::Event_Args& key);
    void PC_Values_TextChange(Platform::Text_Field* cell);
    void PC_Values_LostFocus(Platform::Text_Field* cell);
    void CC_Values_LostFocus(Platform::Text_Field* cell);
    void CC_Values_TextChange(Platform::Text_Field* cell);
    void CC_Values_GotFocus(Platform::Text_Field* cell);
    bool CC_Values_KeyDown(Platform::Text_Field* cell, Platform::Event_Args& key);
    void PC_CC_Scale_Flag_Action(Platform::Check_Box* box);
    bool PC_CC_Scale_Flag_MouseDown(Platform::Check_Box* box, int x, int y);
    void PC_TapTempo_momentary_Action(Platform::Radio_Button* button);
    void PC_TapTempo_latching_Action(Platform::Radio_Button* button);

private:
    struct Own_Host;
    int Function_Shown(int slot) const;
    int Numbering_Shown(int slot) const;
    int Last_Row() const;
    void Lay_Out_Slot(int slot, int function);
    void Order_Grid_Focus();
    void Page_Selector_Change(Platform::Popup_Menu* menu);
    void Refuse_PC_Entry(int cell);
    void Store_Out_Bit(Platform::Check_Box* box, quint8 bit);
    void Tap_Mode(Platform::Radio_Button* button, bool latching_when_selected);

    std::unique_ptr<Own_Host> m_own_host;
    Midi_Mapping_Host& m_window;
    // The last accepted text of the program-number cell being edited: a refused entry gets it back.
    QString m_last_pc_text;
    // Set while a refused entry is being put back, so the put-back text is not judged again.
    bool m_putting_back = false;
    // Where each slot's channel block was built (its place for every function but "Convert").
    std::array<int, 8> m_bank_top{};
    std::array<bool, 8> m_bank_top_known{};
};
