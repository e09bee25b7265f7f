// Showing the model on the pages: the settings distribution, the preset number labels and name
// fields, the port captions and the tab change. Each page's share runs through its Window_Page
// interface; the frame reaches a page's controls only through that page's accessors.
#include "advanced/Window_Main.h"

#include "advanced/Basic_Settings_Page.h"
#include "advanced/Loops_Page.h"
#include "advanced/Midi_Mapping_Page.h"
#include "advanced/Midi_Switches_Page.h"
#include "advanced/Super_User_Page.h"
#include "advanced/Tap_Relay_Page.h"
#include "advanced/Foot_Controller_Page.h"
#include "pedals/Pedal_Connection_Panel.h"
#include "pedals/Sorvendix_Page.h"
#include "pedals/Wah_Page.h"

#include "advanced/Window_Main_Helpers.h"
#include "app/App.h"
#include "app/Hardware_Rules.h"
#include "app/Timers.h"
#include "platform/Keyboard.h"

using namespace Window_Main_Detail;

namespace {

bool Has(byte value, int mask) { return (value & mask) == mask; }

}  // namespace

namespace {

void Set_Label(Platform::Label* label, const QString& text)
{
    if (label)
        label->Set_Text(text);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Settings distribution

QList<Window_Page*> Window_Main_Class::Pages() const
{
    // The order of the refresh: slots, loops and tap relay, then the switches, the basic and
    // service settings, and the pedal model choice last.
    return {m_midi_mapping.get(), m_loops.get(),           m_tap_relay.get(),        m_midi_switches.get(),
            m_basic_settings.get(), m_super_user.get(),    m_foot_controller.get(),  m_pedal_connection.get(),
            m_sorvendix.get(),    m_wah.get()};
}

void Window_Main_Class::Distribute_Settings()
{
    // The closing steps (flag cleared, marks given back) run however the fill ends.
    Menu_Marks_Kept marks;
    struct Loading_Cleared {
        bool& flag;
        ~Loading_Cleared() { flag = false; }
    } cleared{Flag_Preset_Loading};
    Flag_Preset_Loading = true;
    for (Window_Page* page : Pages())
        page->Distribute_Settings();
}

// ---------------------------------------------------------------------------------------------
// Hardware and super-user settings

void Window_Main_Class::Distribute_SuperUser_and_HwSettings()
{
    // The loading flag stays as the caller set it: after Connect or a firmware update the other
    // pages' handlers store what a lock newly shows and what legacy mode clears; after a read, a
    // file open or a disconnect they store nothing and the model's values are shown next. The
    // model keeps to the unit's rules on every path already (Hardware_Rules), so both agree.
    const bool legacy = Hardware_Rules::Legacy_Mode(App());
    for (int s = 0; s < 8; ++s)
        if (Platform::Check_Box* xlr = m_midi_mapping->PC_OutXLR(s)) {
            xlr->setEnabled(!legacy);
            if (legacy)
                xlr->Set_Value(false);
        }
    m_loops->Distribute_SuperUser_and_HwSettings();
    m_super_user->Distribute_Relay_Box();
    m_midi_switches->Distribute_SuperUser_and_HwSettings();
    m_basic_settings->Distribute_SuperUser_and_HwSettings();
    m_super_user->Distribute_Tables();
    Rename_MIDI_Outputs();
    m_midi_switches->SW_Enable_Switches();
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
    using Box_Of = Platform::Check_Box* (*)(Window_Main_Class&, int);
    auto apply = [this](const Captions& c, Box_Of pc_box, Box_Of sw_box, int forward, int tap, Platform::Label* filter) {
        const QString box = QString::fromLatin1(c.box);
        for (int s = 0; s < 8; ++s) {
            if (auto* w = pc_box(*this, s))
                w->Set_Caption(box);
            if (auto* w = sw_box(*this, s))
                w->Set_Caption(box);
        }
        if (auto* w = m_basic_settings->B_Forward_MIDI_In_to(forward))
            w->Set_Caption(QString::fromLatin1(c.forward));
        if (auto* w = m_basic_settings->B_Send_Tap_CC_To_Out(tap))
            w->Set_Caption(QString::fromLatin1(c.tap));
        Set_Label(filter, QString::fromLatin1(c.filter));
    };
    apply(
        pick_a(), [](Window_Main_Class& w, int s) { return w.m_midi_mapping->PC_OutA(s); },
        [](Window_Main_Class& w, int s) { return w.m_midi_switches->SW_OutA(s); }, 1, 0,
        m_basic_settings->B_Text_Midi_Out_A());
    apply(
        pick_b(), [](Window_Main_Class& w, int s) { return w.m_midi_mapping->PC_OutB(s); },
        [](Window_Main_Class& w, int s) { return w.m_midi_switches->SW_OutB(s); }, 2, 1,
        m_basic_settings->B_Text_Midi_Out_B());

    if (QWidget* frame = m_pedal_connection->Wah_Canvas_Midi_Out())
        frame->setEnabled(Has(ports, 4 | 32));
    if (!Has(ports, 4 | 32))
        if (Platform::Radio_Button* port = m_pedal_connection->Wah_Zubrak_Midi_Port(Has(ports, 4) ? 0 : 1))
            port->Set_Value(true);
    const bool midi_in = Has(ports, 1);
    Set_Label(m_basic_settings->B_Text_4(), midi_in ? QStringLiteral("MIDI Thru (Data NOT processed by the MIDI Mapping)")
                                                    : QStringLiteral("Internal MIDI"));
    Set_Label(m_basic_settings->B_Text_7(),
              midi_in ? QStringLiteral("Send Data from MIDI In to:") : QStringLiteral("Send to:"));
}

// ---------------------------------------------------------------------------------------------
// Preset rows

int Window_Main_Class::Numbering_Offset() const
{
    if (const Platform::Popup_Menu* numbering = m_midi_mapping->PC_Show_0_127_Main())
        return numbering->List_Index() == 1 ? 1 : 0;
    return Has(App().Basic_Settings_Array[0], 64) ? 1 : 0;
}

void Window_Main_Class::Rewrite_Prog_No_Main()
{
    Menu_Marks_Kept marks;
    const int offset = Numbering_Offset();
    for (int k = 0; k < 10; ++k) {
        const QString number = QString::number(Last_Show_Page * 10 + k + offset);
        Set_Label(m_midi_mapping->PC_DynamicText_No_Main(k), number);
        Set_Label(m_tap_relay->R_Local_DynamicText_No_Main(k), number);
        Set_Label(m_loops->R_DynamicText_No_Main(k), number);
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
        for (Platform::Text_Field* field : {m_loops->R_Text_Preset_Name(i), m_tap_relay->R_Local_Text_Preset_Name(i),
                                            m_midi_mapping->PC_Text_Preset_Name(i)})
            if (field)
                field->Set_Text(name);
    }
}

void Window_Main_Class::Show_First_Preset_Page()
{
    const Flag_Guard fill(Flag_Preset_Loading);
    for (Window_Page* page : Pages())
        page->Choose_Preset_Page(0);
    Last_Show_Page = 0;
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

    const int entered = panel->Value();
    const int left = Last_Selected_Tab;
    // The preset page the paged pages share from now on: the one the page left offers; coming
    // from another tab, the one the entered page offers.
    auto chosen_on = [this](int tab) {
        for (const Window_Page* page : Pages())
            if (page->Tab() == tab && page->Preset_Page_Chosen() >= 0)
                return page->Preset_Page_Chosen();
        return -1;
    };
    int page = chosen_on(left);
    if (page < 0)
        page = chosen_on(entered);
    if (page < 0)
        page = Last_Show_Page;
    page = qBound(0, page, 12);
    Last_Selected_Tab = quint8(entered);
    Last_Show_Page = quint8(page);

    // Every page takes its share, the entered paged page showing the shared page.
    const Tab_Change change{left, entered, page};
    for (Window_Page* shown : Pages())
        shown->Tab_Changed(change);

    Flag_Preset_Loading = true;
    Rewrite_Prog_No_Main();
    Rewrite_Preset_Names();
    Flag_Preset_Loading = false;
    if (App().TabPanel_Changed_Timer)
        App().TabPanel_Changed_Timer->Set(1);
}
