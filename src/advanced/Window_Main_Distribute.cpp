// Showing the model on the pages: the settings distribution, the preset number labels and name
// fields, the port captions and the tab change. Every control is reached by name and skipped when its
// page is not built.
#include "advanced/Window_Main.h"

#include "advanced/Midi_Mapping_Page.h"

#include "advanced/Basic_Settings_Page.h"
#include "advanced/Loops_Page.h"
#include "advanced/Midi_Switches_Page.h"
#include "advanced/Super_User_Page.h"

#include "advanced/Window_Main_Helpers.h"
#include "app/App.h"
#include "app/Timers.h"
#include "platform/Keyboard.h"

using namespace Window_Main_Detail;

namespace {

bool Has(byte value, int mask) { return (value & mask) == mask; }

// The receive channel byte form: bit 4 "Omni" (entry 0), else channel bits 0-3 + 1.
int Receive_Channel_Entry(byte value) { return (value & 16) ? 0 : (value & 15) + 1; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Small by-name setters: an absent control is skipped.

namespace {

void Set_Check(Platform::Check_Box* box, bool on)
{
    if (box)
        box->Set_Value(on);
}

void Select(Platform::Popup_Menu* menu, int entry)
{
    if (menu)
        menu->Set_List_Index(entry);  // an entry the menu lacks leaves it unselected
}

int Selected(const Platform::Popup_Menu* menu, int absent = -1) { return menu ? menu->List_Index() : absent; }

void Select_Radio(Platform::Radio_Button* button)
{
    if (button)
        button->Set_Value(true);
}

void Set_Text(Platform::Text_Field* field, const QString& text)
{
    if (field)
        field->Set_Text(text);
}

void Set_Label(Platform::Label* label, const QString& text)
{
    if (label)
        label->Set_Text(text);
}

void Set_Shown(QWidget* w, bool on)
{
    if (w)
        w->setVisible(on);
}

void Set_On(QWidget* w, bool on)
{
    if (w)
        w->setEnabled(on);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Settings distribution

void Window_Main_Class::Distribute_Settings()
{
    KelmiranApp& app = App();
    {
        // The closing steps (flag cleared, marks given back) run however the fill ends.
        Menu_Marks_Kept marks;
        struct Loading_Cleared {
            bool& flag;
            ~Loading_Cleared() { flag = false; }
        } cleared{Flag_Preset_Loading};
        Flag_Preset_Loading = true;

        const auto& pc = app.PC_Settings_Array;
        for (int s = 0; s < 8; ++s) {
            const byte slot = pc[s];
            const byte out = pc[8 + s];
            Select(Popup("PC_Show_0_127", s), Has(slot, 128) ? 1 : 0);
            Select_Radio(Has(slot, 64) ? Radio("PC_TapTempo_latching", s) : Radio("PC_TapTempo_momentary", s));
            Select(Popup("PC_Function", s), slot & 7);
            // A code the menu lacks (6, 7) leaves it unselected; the slot keeps its stored code.
            const int shown = Selected(Popup("PC_Function", s), slot & 7);
            Last_PC_Function[s] = quint8(shown >= 0 ? shown : slot & 7);
            Set_Check(Check("PC_OutB", s), Has(out, 128));
            Set_Check(Check("PC_OutA", s), Has(out, 64));
            Set_Check(Check("PC_OutXLR", s), Has(out, 32));
            Select(Popup("PC_TX_CH", s), out & 15);
            Select(Popup("PC_Convert_CC_No", s), pc[16 + s]);
            if ((slot & 7) == 5) {
                Set_Text(Field("PC_Values", s), pc[16 + s] == 255 ? QString() : QString::number(pc[16 + s]));
                Set_Text(Field("PC_Values", 24 + s), QString::number(pc[24 + s] * 4));
            }
        }

        const auto& r = app.R_Settings_Array;
        for (int k = 0; k < 8; ++k) {
            Set_Check(Check("R_Invert_Relais", k), Has(r[k], 64));
            Set_Check(Check("R_Send_Puls", k), Has(r[k], 128));
            Select(Popup("R_SW_No", k), Has(r[k], 8) ? 8 : r[k] & 7);
        }
        const byte tap = r[8];
        Select_Radio(Has(tap, 32) ? Radio("R_Local_use_as_prog_Switch") : Radio("R_Local_use_as_Tap"));
        Set_Check(Check("R_Local_Invert_Relais", 0), Has(tap, 64));
        Set_Check(Check("R_Local_Send_Puls", 0), Has(tap, 128));
        Select(Popup("R_Local_SW_No"), Has(tap, 8) ? 8 : tap & 7);

        // MIDI switches.
        const auto& sw = app.SW_Settings_Array;
        for (int i = 0; i < 8; ++i) {
            const byte b0 = sw[i];
            Set_Check(Check("SW_OutB", i), Has(b0, 128));
            Set_Check(Check("SW_OutA", i), Has(b0, 64));
            Set_Check(Check("SW_Out_use_Program_Mapping", i), Has(b0, 32));
            Platform::Popup_Menu* function = Popup("SW_Function", i);
            Select(function, Has(b0, 16) ? 2 : Has(sw[16 + i], 128) ? 1 : 0);
            Select(Popup("SW_TX_CH", i), b0 & 15);
            const int n = sw[8 + i] & 127;
            Platform::Popup_Menu* cc = Popup("SW_Send_CC_No", i);
            Platform::Popup_Menu* note = Popup("SW_Send_Note_No", i);
            Platform::Popup_Menu* special = Popup("SW_Special_Function_No", i);
            if (n <= 119)
                Select(cc, n);
            Select(note, n);
            if (n <= 13)
                Select(special, n);
            if (n >= 121 && Selected(function) == 0) {
                Select(special, n - 121);
                Select(function, 2);
            }
            Platform::Text_Field* on = Field("SW_On_Value", i);
            Platform::Text_Field* off = Field("SW_Off_Value", i);
            Set_Text(on, QString::number(sw[16 + i] & 127));
            Set_Text(off, QString::number(sw[24 + i] & 127));
            if (on && off && on->Text() == off->Text() && !Has(b0, 16)) {
                const bool inverted = Has(sw[8 + i], 128);
                on->Set_Text(inverted ? QStringLiteral("0") : QStringLiteral("127"));
                off->Set_Text(inverted ? QStringLiteral("127") : QStringLiteral("0"));
            }
            const int f = Selected(function, 0);
            Set_Shown(cc, f == 0);
            Set_Shown(note, f == 1);
            Set_Shown(special, f != 0 && f != 1);
            const QString name = f == 0   ? app.CC_Default_Function_Names_List.value(Selected(cc))
                                 : f == 1 ? app.Note_Name_List.value(Selected(note))
                                          : app.CC_Special_Function_Names_List.value(Selected(special));
            Set_Label(Text("SW_DnamicText_CC_Function", i), name);
        }
        if (m_services.SW_Enable_Switches)
            m_services.SW_Enable_Switches();

        // Basic settings, bytes 0-7.
        const auto& b = app.Basic_Settings_Array;
        Select_Radio(Radio("PC_Table_Enable_RadioButton", Has(b[0], 128) ? 0 : 1));
        Select(Popup("PC_Show_0_127_Main"), Has(b[0], 64) ? 1 : 0);
        Select(Popup("PC_RXCH_Main"), Receive_Channel_Entry(b[0]));
        Select(Popup("R_RXCH_Main"), Receive_Channel_Entry(b[1]));
        Select(Popup("R_Local_RXCH_Main"), Receive_Channel_Entry(b[2]));
        Set_Check(Check("SW_Send_CC_when_Dornaline_Button_received"), Has(b[3], 128));
        Select(Popup("SW_RX_CH"), Receive_Channel_Entry(b[3]));
        // A stored "multiple" (16 in bits 0-4) shows as such, with the single-tap controls off; the
        // multiple-tap dialog is the user's to open.
        const bool multiple = (b[4] & 31) == 16;
        Select(Popup("B_Tap_CC_TX_CH"), multiple ? 16 : b[4] & 15);
        for (QWidget* w : {static_cast<QWidget*>(Text("B_Text_18_1")), static_cast<QWidget*>(Popup("B_Tap_TX_CC_No")),
                           static_cast<QWidget*>(Radio("B_Tap_CC_mode", 0)),
                           static_cast<QWidget*>(Radio("B_Tap_CC_mode", 1)),
                           static_cast<QWidget*>(Check("B_Send_Tap_CC_To_Out", 0)),
                           static_cast<QWidget*>(Check("B_Send_Tap_CC_To_Out", 1))})
            Set_On(w, !multiple);
        // 125 and above have no entry: the first shows, and the byte stays until the user chooses.
        Select(Popup("B_Tap_TX_CC_No"), b[5] < 125 ? b[5] : 0);
        Set_Check(Check("B_Send_Tap_CC_To_Out", 1), Has(b[6], 128));
        Set_Check(Check("B_Send_Tap_CC_To_Out", 0), Has(b[6], 64));
        Select_Radio(Radio("B_Tap_CC_mode", Has(b[6], 2) ? 1 : 0));
        Select_Radio(Radio("R_Local_Tap_Relais_mode", Has(b[6], 1) ? 1 : 0));
        Set_Check(Check("B_Enable_Declick_B"), Has(b[7], 64));
        Set_Check(Check("B_Enable_Declick_A"), Has(b[7], 32));
        // The loaded options count as worked out before their controls change, so filling them never
        // recalculates (and so rewrites) the presets' loop bits.
        Last_B_Relais_Option_A = quint8(b[7] & 3);
        Last_B_Relais_Option_B = quint8((b[7] & 12) / 4);
        Last_B_Link_Radio_Buttons = Has(b[7], 16);
        Select(Popup("B_Relais_Option_B"), (b[7] & 12) / 4);
        Select(Popup("B_Relais_Option_A"), b[7] & 3);
        Set_Check(Check("B_Link_Radio_Buttons"), Has(b[7], 16));

        // Bytes 8-15 and 56-59.
        Set_Check(Check("B_Forward_MIDI_In_to", 2), Has(b[8], 128));
        Set_Check(Check("B_Forward_MIDI_In_to", 1), Has(b[8], 64));
        Set_Check(Check("B_Forward_MIDI_In_to", 0), Has(b[8], 32));
        Set_Check(Check("B_Forward_Dornaline_to", 1), Has(b[8], 16));
        Set_Check(Check("B_Forward_Dornaline_to", 0), Has(b[8], 8));
        Set_Check(Check("SW_Use_CC_to_switch_Relays"), Has(b[8], 4));
        Set_Check(Check("SU_Process_Data_from_MIDI_In", 1), Has(b[8], 2));
        Set_Check(Check("SU_Process_Data_from_MIDI_In", 0), Has(b[8], 1));
        for (int bit = 3; bit >= 0; --bit)
            Set_Check(Check("B_Forward_to_MIDI_OutB", bit), Has(b[9], 16 << bit));
        for (int bit = 3; bit >= 0; --bit)
            Set_Check(Check("B_Forward_to_MIDI_OutA", bit), Has(b[9], 1 << bit));
        Select(Popup("R_RXCH_SW_Main"), Receive_Channel_Entry(b[10]));
        Select(Popup("R_Local_RXCH_SW_Main"), Receive_Channel_Entry(b[11]));
        Set_Check(Check("SU_Map_MIDI_In_backwards_mute_original"), Has(b[12], 128));
        Set_Check(Check("SU_Map_MIDI_In_backwards_using_Slot_1"), Has(b[12], 64));
        Select(Popup("B_Tap_CC_RX_CH"), Receive_Channel_Entry(b[12]));
        // 120-254 have no entry: the menu keeps what it showed, and the byte stays until the user chooses.
        if (b[13] == 255 || b[13] < 120)
            Select(Popup("B_Tap_RX_CC_No"), b[13] == 255 ? 120 : b[13]);
        Set_Check(Check("B_LED_Show_FC_Detected"), (b[14] & 1) == 0);
        Set_Check(Check("B_LED_Show_Data_Received"), (b[14] & 2) == 0);
        Set_Check(Check("SU_No_Legacy_detection"), (b[14] & 128) == 0);
        Set_Check(Check("SW_Send_CC_at_Manual_Operation"), Has(b[15], 1));
        Set_Check(Check("SW_Send_CC_at_Preset_Recall"), Has(b[15], 2));
        Set_Check(Check("B_Relais_Option_A_Allow_off"), Has(b[15], 4));
        Set_Check(Check("B_Relais_Option_B_Allow_off"), Has(b[15], 8));
        Select(Popup("B_Song_Select_RX_CH"), Receive_Channel_Entry(b[56]));
        Select(Popup("B_Song_Select_CC_No"), b[57] < 120 ? b[57] : 120);
        Set_Text(Field("SU_Tuner_activate_CC_No"), QString::number(b[58]));
        // Any model code but 0 is the Sorvendix; the stored code itself stays as it was loaded.
        const byte model = b[59];
        // The pedal strip follows the stored model also when the selector already shows it.
        Wah_Effects_Model_Selector_Change(model == 0 ? 0 : 1);
        app.Basic_Settings_Array[59] = model;
    }
    if (Platform::Popup_Menu* a = Popup("B_Relais_Option_A"); a && a->List_Index() >= 0)
        Last_B_Relais_Option_A = quint8(a->List_Index());
    if (Platform::Popup_Menu* b = Popup("B_Relais_Option_B"); b && b->List_Index() >= 0)
        Last_B_Relais_Option_B = quint8(b->List_Index());
    if (Platform::Check_Box* link = Check("B_Link_Radio_Buttons"))
        Last_B_Link_Radio_Buttons = link->Value();
}

// ---------------------------------------------------------------------------------------------
// Hardware and super-user settings

void Window_Main_Class::Distribute_SuperUser_and_HwSettings()
{
    // The loading flag stays as the caller set it: after Connect or a firmware update the other
    // pages' handlers store what a lock newly shows and what legacy mode clears; after a read, a
    // file open or a disconnect they store nothing and the model's values are shown next.
    const byte hardware = App().HW_Configuration_Array[2];
    const bool legacy = Has(hardware, 128);
    for (int s = 0; s < 8; ++s)
        if (Platform::Check_Box* xlr = Check("PC_OutXLR", s)) {
            xlr->setEnabled(!legacy);
            if (legacy)
                xlr->Set_Value(false);
        }
    if (Loops_Page* loops = Loops())
        loops->Distribute_SuperUser_and_HwSettings();
    if (m_super_user)
        m_super_user->Distribute_Relay_Box();
    if (Midi_Switches_Page* switches = Midi_Switches())
        switches->Distribute_SuperUser_and_HwSettings();
    if (Basic_Settings_Page* basic = Basic_Settings())
        basic->Distribute_SuperUser_and_HwSettings();
    if (m_super_user)
        m_super_user->Distribute_Tables();
    Rename_MIDI_Outputs();
    if (m_services.SW_Enable_Switches)
        m_services.SW_Enable_Switches();
    App().Flag_SU_Settings_received_from_Zubrak = false;
}

void Window_Main_Class::Rename_MIDI_Outputs()
{
    Menu_Marks_Kept marks;
    const byte ports = App().Super_User_Settings_Array[1];
    struct Captions {
        const char* box;
        const char* forward;
        const char* tap;
        const char* filter;
    };
    auto pick_a = [ports]() -> Captions {
        if (Has(ports, 4 | 32))
            return {"Out A", "MIDI Out A", "Out A", "MIDI Thru Filter Out A:"};
        if (Has(ports, 4))
            return {"OUT", "MIDI Out", "OUT", "MIDI Thru Filter:"};
        if (Has(ports, 8))
            return {"Thru", "MIDI Thru", "Thru", "MIDI Thru:"};
        if (Has(ports, 16 | 128))
            return {"Int. A", "Internal A", "Internal A", "Internal A:"};
        return {"Int.", "Internal", "Internal", "Internal:"};
    };
    auto pick_b = [ports]() -> Captions {
        if (Has(ports, 4 | 32))
            return {"Out B", "MIDI Out B", "Out B", "MIDI Thru Filter Out B:"};
        if (Has(ports, 32))
            return {"Out", "MIDI Out", "Out", "MIDI Thru Filter:"};
        if (Has(ports, 64))
            return {"Thru", "MIDI Thru", "Thru", "MIDI Thru:"};
        if (Has(ports, 16 | 128))
            return {"Int. B", "Internal B", "Internal B", "Internal B:"};
        return {"Int.", "Internal", "Internal", "Internal:"};
    };
    auto apply = [this](const Captions& c, const char* pc_box, const char* sw_box, int forward, int tap,
                        const char* filter) {
        const QString box = QString::fromLatin1(c.box);
        for (int s = 0; s < 8; ++s) {
            if (auto* w = Check(pc_box, s))
                w->Set_Caption(box);
            if (auto* w = Check(sw_box, s))
                w->Set_Caption(box);
        }
        if (auto* w = Check("B_Forward_MIDI_In_to", forward))
            w->Set_Caption(QString::fromLatin1(c.forward));
        if (auto* w = Check("B_Send_Tap_CC_To_Out", tap))
            w->Set_Caption(QString::fromLatin1(c.tap));
        Set_Label(Text(filter), QString::fromLatin1(c.filter));
    };
    apply(pick_a(), "PC_OutA", "SW_OutA", 1, 0, "B_Text_Midi_Out_A");
    apply(pick_b(), "PC_OutB", "SW_OutB", 2, 1, "B_Text_Midi_Out_B");

    QWidget* frame = Get<QWidget>(QStringLiteral("Wah_Canvas_Midi_Out"));
    if (Has(ports, 4 | 32)) {
        Set_On(frame, true);
    } else {
        Set_On(frame, false);
        Select_Radio(Radio("Wah_Zubrak_Midi_Port", Has(ports, 4) ? 0 : 1));
    }
    const bool midi_in = Has(ports, 1);
    Set_Label(Text("B_Text_4"), midi_in ? QStringLiteral("MIDI Thru (Data NOT processed by the MIDI Mapping)")
                                        : QStringLiteral("Internal MIDI"));
    Set_Label(Text("B_Text_7"), midi_in ? QStringLiteral("Send Data from MIDI In to:") : QStringLiteral("Send to:"));
}

// ---------------------------------------------------------------------------------------------
// Preset rows

int Window_Main_Class::Numbering_Offset() const
{
    if (const Platform::Popup_Menu* numbering = Popup("PC_Show_0_127_Main"))
        return numbering->List_Index() == 1 ? 1 : 0;
    return Has(App().Basic_Settings_Array[0], 64) ? 1 : 0;
}

void Window_Main_Class::Rewrite_Prog_No_Main()
{
    Menu_Marks_Kept marks;
    const int offset = Numbering_Offset();
    for (int k = 0; k < 10; ++k) {
        const QString number = QString::number(Last_Show_Page * 10 + k + offset);
        Set_Label(Text("PC_DynamicText_No_Main", k), number);
        Set_Label(Text("R_Local_DynamicText_No_Main", k), number);
        Set_Label(Text("R_DynamicText_No_Main", k), number);
    }
}

void Window_Main_Class::Rewrite_Preset_Names()
{
    Menu_Marks_Kept marks;
    const int last_row = Last_Show_Page == 12 ? 7 : 9;
    const auto& presets = App().Presets_Array;
    for (int i = 0; i <= last_row; ++i) {
        const int n = Last_Show_Page * 10 + i;
        const QString name = n < presets.size() && presets[n] ? presets[n]->Name : QString();
        Set_Text(Field("R_Text_Preset_Name", i), name);
        Set_Text(Field("R_Local_Text_Preset_Name", i), name);
        Set_Text(Field("PC_Text_Preset_Name", i), name);
    }
}

void Window_Main_Class::Show_First_Preset_Page()
{
    for (const char* name : {"R_Show_PageA_Main", "R_Show_PageB_Main", "R_Local_Show_PageA_Main",
                             "R_Local_Show_PageB_Main", "PC_Show_PageA_Main", "PC_Show_PageB_Main"})
        Select(Popup(name), 0);
    Last_Show_Page = 0;
    // Rows 8 and 9 of the MIDI Mapping grid come back if the last page was shown.
    if (m_midi_mapping)
        m_midi_mapping->Show_Rows_For_Page(0);
}

// ---------------------------------------------------------------------------------------------
// Tab change

void Window_Main_Class::TabPanel_Main_Change(Platform::Tab_Panel* panel)
{
    if (!panel)
        return;
    // The focused field stores its pending edit under the page still shown.
    Platform::Clear_Focus(this);
    Flag_Preset_Loading = true;

    struct Preset_Page {
        const char* numbering;
        const char* page_a;
        const char* page_b;
    };
    static const Preset_Page pages[3] = {
        {"R_Show_0_127_Main", "R_Show_PageA_Main", "R_Show_PageB_Main"},
        {"R_Local_Show_0_127_Main", "R_Local_Show_PageA_Main", "R_Local_Show_PageB_Main"},
        {"PC_Show_0_127_Main", "PC_Show_PageA_Main", "PC_Show_PageB_Main"},
    };
    // The page a preset page's selector of its own numbering shows; -1 without that selector.
    auto shown_page = [this](const Preset_Page& p) {
        const bool from_one = Selected(Popup(p.numbering), 0) == 1;
        return Selected(Popup(from_one ? p.page_b : p.page_a));
    };

    const int entered = panel->Value();
    const int left = Last_Selected_Tab;
    int page = Last_Show_Page;
    if (left <= 2) {
        // Carry the page of the preset page being left to the other two.
        const Preset_Page& from = pages[left];
        const bool from_one = Selected(Popup(from.numbering), 0) == 1;
        const int carried = shown_page(from);
        if (carried >= 0)
            page = carried;
        for (int other = 2; other >= 0; --other)
            if (other != left)
                Select(Popup(from_one ? pages[other].page_b : pages[other].page_a), page);
    } else if (entered <= 2) {
        // Coming from another tab, the entered page shows what its selector shows.
        const int selected = shown_page(pages[entered]);
        if (selected >= 0)
            page = selected;
    }
    page = qBound(0, page, 12);
    Last_Selected_Tab = quint8(entered);

    const std::function<void(quint8)>* page_changed[3] = {&m_services.R_Page_Changed, &m_services.R_Local_Page_Changed,
                                                          &m_services.PC_Page_Changed};
    if (entered <= 2) {
        Last_Show_Page = quint8(page);
        if (*page_changed[entered])
            (*page_changed[entered])(quint8(page));
    } else if (entered == 7) {
        const Flag_Guard sending(Flag_Do_not_send_Data_to_Wah, false);
        auto set_slider = [this](const char* name, int value) {
            if (auto* slider = Get<Platform::Slider>(QString::fromLatin1(name)))
                slider->Set_Value(value);
        };
        const int model = Wah_Model_Row();
        if (model == 0) {
            const Platform::Radio_Button* wah = Radio("Wah_VCA_Select", 0);
            set_slider("Wah_VCA_init_Position", wah && wah->Value() ? 0 : 127);
        } else if (model == 1) {
            const int mode = Selected(Popup("Sorvendix_OperationMode"));
            set_slider("Sorvendix_VCA_init_Position", mode == 0 || mode == 1 ? 0 : 127);
            set_slider("Sorvendix_OutputGain", 0);
            set_slider("Sorvendix_Range", 0);
        }
    }

    Flag_Preset_Loading = true;
    Rewrite_Prog_No_Main();
    Rewrite_Preset_Names();
    if (auto* slider = Get<Platform::Slider>(QStringLiteral("SU_Slider_VCA_Adjust")))
        slider->Set_Value(0);
    Flag_Preset_Loading = false;
    if (App().TabPanel_Changed_Timer)
        App().TabPanel_Changed_Timer->Set(1);
}
