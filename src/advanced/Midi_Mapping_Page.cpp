#include "advanced/Midi_Mapping_Page.h"

#include "advanced/Midi_Mapping_Support.h"
#include "app/App.h"
#include "dialogs/Dialog_Openers.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Keyboard.h"
#include "platform/Window_Place.h"

#include <QApplication>
#include <QPointer>

using namespace Midi_Mapping;

// The window state of a page built without its window.
struct Midi_Mapping_Page::Own_Host : Midi_Mapping_Host {
    Own_Host(const Platform::Control_Registry& c, bool& l) : controls(c), loading(l) {}
    // Both references belong to the caller, so the registry and the loading flag must outlive the
    // page.
    const Platform::Control_Registry& controls;
    bool& loading;
    // The initial channel of 16 lies just above the indexes 0-15 that the transmit channel handler
    // accepts.
    quint8 show_page = 0, pc_field = 0, cc_field = 0, row = 0, preset = 0, name_field = 0, slot = 0, midi_ch = 16;
    int pc_value = 0, cc_value = 0;
    bool cc_valid = true;
    std::array<quint8, 8> function{}, numbering{};
    const Platform::Control_Registry& Controls() const override { return controls; }
    bool& Flag_Preset_Loading() override { return loading; }
    quint8& Last_Show_Page() override { return show_page; }
    std::array<quint8, 8>& Last_PC_Function() override { return function; }
    std::array<quint8, 8>& Last_PC_Show_0_127() override { return numbering; }
    int& Last_Edited_PC_Value() override { return pc_value; }
    quint8& Last_Edited_PC_EditField() override { return pc_field; }
    int& Last_Edited_CC_Value() override { return cc_value; }
    quint8& Last_Edited_CC_EditField() override { return cc_field; }
    bool& CC_Value_is_valid() override { return cc_valid; }
    quint8& Last_Selected_Preset_Row() override { return row; }
    quint8& Last_Selected_Preset_No() override { return preset; }
    quint8& Last_Selected_Preset_Name_Field() override { return name_field; }
    quint8& Last_Selected_Slot_No() override { return slot; }
    quint8& Last_MIDI_CH() override { return midi_ch; }
    // Without a window there is nothing to rewrite or send, so these three requests do nothing and
    // the handlers can call them without asking which host they have.
    void Rewrite_Prog_No_Main() override {}
    void Rewrite_Preset_Names() override {}
    void Store_Values_and_Write_to_Zubrak() override {}
    // Code that places a dialog from the window has to allow for this null; the scaling dialog
    // then counts its position from (0, 0).
    QWidget* Window() override { return nullptr; }
};

// The base class is built before the members, so it gets its values from the parameter and not
// from m_window, which is not bound yet.
Midi_Mapping_Page::Midi_Mapping_Page(Midi_Mapping_Host& window)
    : Window_Page(window.Controls(), window.Flag_Preset_Loading()), m_window(window)
{
}

// m_window is bound to the object that m_own_host owns. Members are built in the order of their
// declaration, so m_own_host has to stay declared ahead of m_window.
Midi_Mapping_Page::Midi_Mapping_Page(const Platform::Control_Registry& controls, bool& loading_flag)
    : Window_Page(controls, loading_flag),
      m_own_host(std::make_unique<Own_Host>(controls, loading_flag)),
      m_window(*m_own_host)
{
}

// Defined here because the unique_ptr needs the full Own_Host type to delete it, and that type is
// complete only in this source file.
Midi_Mapping_Page::~Midi_Mapping_Page() = default;


QStringList Midi_Mapping_Page::Layout_Files()
{
    // Units 5-8 before units 1-4: unit 1's outputs and the column lines of units 1-4 close the page.
    return {QStringLiteral(":/layouts/advanced_midi_mapping_panel.json"),
            QStringLiteral(":/layouts/advanced_midi_mapping_units_5_8.json"),
            QStringLiteral(":/layouts/advanced_midi_mapping_units_1_4.json")};
}

// ---------------------------------------------------------------------------------------------
// Handlers by name

Platform::Handler_Table Midi_Mapping_Page::Handlers()
{
    using P = Midi_Mapping_Page;
    return {
        PLATFORM_HANDLER(P, PC_Table_Enable_RadioButton_Action),
        PLATFORM_HANDLER(P, PC_Btn_Update_Zubrak_Action),
        PLATFORM_HANDLER(P, PC_RXCH_Main_Change),
        PLATFORM_HANDLER(P, PC_Show_PageA_Main_Change),
        PLATFORM_HANDLER(P, PC_Show_PageB_Main_Change),
        PLATFORM_HANDLER(P, PC_Show_0_127_Main_Change),
        PLATFORM_HANDLER(P, PC_Text_Preset_Name_TextChange),
        PLATFORM_HANDLER(P, PC_Text_Preset_Name_GotFocus),
        PLATFORM_HANDLER(P, PC_Text_Preset_Name_LostFocus),
        PLATFORM_HANDLER(P, PC_Text_Preset_Name_KeyDown),
        PLATFORM_HANDLER(P, PC_Text_Unit_TextChange),
        PLATFORM_HANDLER(P, PC_Function_Change),
        PLATFORM_HANDLER(P, PC_Convert_CC_No_Change),
        PLATFORM_HANDLER(P, PC_Convert_CC_No_GotFocus),
        PLATFORM_HANDLER(P, PC_TX_CH_Change),
        PLATFORM_HANDLER(P, PC_TX_CH_MouseEnter),
        PLATFORM_HANDLER(P, PC_OutA_Action),
        PLATFORM_HANDLER(P, PC_OutB_Action),
        PLATFORM_HANDLER(P, PC_OutXLR_Action),
        PLATFORM_HANDLER(P, PC_Show_0_127_Change),
        PLATFORM_HANDLER(P, PC_Text_No_MouseDown),
        PLATFORM_HANDLER(P, PC_Text_Value_MouseDown),
        PLATFORM_HANDLER(P, PC_Values_GotFocus),
        PLATFORM_HANDLER(P, PC_Values_KeyDown),
        PLATFORM_HANDLER(P, PC_Values_TextChange),
        PLATFORM_HANDLER(P, PC_Values_LostFocus),
        PLATFORM_HANDLER(P, CC_Values_LostFocus),
        PLATFORM_HANDLER(P, CC_Values_TextChange),
        PLATFORM_HANDLER(P, CC_Values_GotFocus),
        PLATFORM_HANDLER(P, CC_Values_KeyDown),
        PLATFORM_HANDLER(P, PC_CC_Scale_Flag_Action),
        PLATFORM_HANDLER(P, PC_CC_Scale_Flag_MouseDown),
        PLATFORM_HANDLER(P, PC_TapTempo_momentary_Action),
        PLATFORM_HANDLER(P, PC_TapTempo_latching_Action),
    };
}


// ---------------------------------------------------------------------------------------------
// Page-wide controls

void Midi_Mapping_Page::PC_Table_Enable_RadioButton_Action(Platform::Radio_Button*)
{
    // The sender is ignored: button 0 alone tells whether the table is on, whichever button of the
    // pair was clicked. If that button is missing, the table counts as off.
    const Platform::Radio_Button* enabled = PC_Table_Enable_RadioButton(0);
    const bool on = enabled && enabled->Value();
    if (!Loading()) {
        Mark_Save_and_Update();
        quint8& byte0 = App().Basic_Settings_Array[0];
        // Bit 7 is the table switch and the other seven bits stay as they are: 0x35 becomes 0xB5
        // when switched on and 0x35 again when switched off.
        byte0 = on ? quint8(byte0 | 0x80) : quint8(byte0 & 0x7F);
    }
    // Also while loading: the refresh brings the group boxes into line with the stored switch.
    for (QWidget* box : {static_cast<QWidget*>(PC_Group_Box_Main()), static_cast<QWidget*>(PC_Group_Box_1()),
                         static_cast<QWidget*>(PC_Group_Box_2())})
        if (box)
            box->setEnabled(on);
}

void Midi_Mapping_Page::PC_Btn_Update_Zubrak_Action(Platform::Bevel_Button*) { m_window.Store_Values_and_Write_to_Zubrak(); }

void Midi_Mapping_Page::PC_RXCH_Main_Change(Platform::Popup_Menu* menu)
{
    if (Loading() || !menu || menu->List_Index() < 0)
        return;
    Mark_Save_and_Update();
    quint8& byte0 = App().Basic_Settings_Array[0];
    // Clears the receive channel in bits 0-4 and keeps bits 5-7, which include the table switch
    // and the numbering. Item 0 then sets bit 4 with no channel, and item n stores n - 1. From
    // 0xC3, item 6 gives 0xC5 and item 0 gives 0xD0.
    byte0 &= 0xE0;
    const int item = menu->List_Index();
    byte0 = item == 0 ? quint8(byte0 | 0x10) : quint8(byte0 | ((item - 1) & 15));
}

// Shared by both page menus, so the page changes in the same way whichever numbering is shown. A
// negative index, meaning no choice, and an index past the last page are ignored.
void Midi_Mapping_Page::Page_Selector_Change(Platform::Popup_Menu* menu)
{
    if (Loading() || !menu)
        return;
    const int page = menu->List_Index();
    if (page < 0 || page > kLastPage)
        return;
    // A cell or name being edited goes into the preset of the page it was typed on.
    Platform::Clear_Focus(menu);
    // The guard needs a name: it has to last to the end of the function so that the page change
    // and both rewrites run under it.
    const auto fill = Fill();
    PC_Page_Changed(quint8(page));
    m_window.Rewrite_Prog_No_Main();
    m_window.Rewrite_Preset_Names();
}

void Midi_Mapping_Page::PC_Show_PageA_Main_Change(Platform::Popup_Menu* menu) { Page_Selector_Change(menu); }
void Midi_Mapping_Page::PC_Show_PageB_Main_Change(Platform::Popup_Menu* menu) { Page_Selector_Change(menu); }

void Midi_Mapping_Page::PC_Show_0_127_Main_Change(Platform::Popup_Menu* menu)
{
    if (Loading() || !menu || menu->List_Index() < 0)
        return;
    Mark_Save_and_Update();
    const bool from_one = menu->List_Index() == 1;
    quint8& byte0 = App().Basic_Settings_Array[0];
    // Bit 6 set means that programs count from 1, clear that they count from 0: 0x80 becomes 0xC0
    // for item 1.
    byte0 = from_one ? quint8(byte0 | 0x40) : quint8(byte0 & 0xBF);
    const auto fill = Fill();
    Platform::Popup_Menu* a = PC_Show_PageA_Main();
    Platform::Popup_Menu* b = PC_Show_PageB_Main();
    // Two page menus share one role: A is shown when counting from 0 and B when counting from 1.
    // The chosen page is copied to the menu about to appear before the two are swapped, so the
    // page stays the same.
    if (a && b) {
        if (from_one) {
            b->Set_List_Index(a->List_Index());
            a->setVisible(false);
            b->setVisible(true);
        } else {
            a->Set_List_Index(b->List_Index());
            a->setVisible(true);
            b->setVisible(false);
        }
    }
    // The Loops and Tap Relay pages count their presets the same way.
    for (const char* prefix : {"R_", "R_Local_"}) {
        // Builds the full control name from the prefix, such as "R_Show_PageA_Main" or
        // "R_Local_Show_PageA_Main". Each result is tested for null, so a group of controls that
        // is absent is skipped.
        auto get = [this, prefix](const char* name) {
            return Controls().Get<Platform::Popup_Menu>(QString::fromLatin1(prefix) + QString::fromLatin1(name));
        };
        if (Platform::Popup_Menu* numbering = get("Show_0_127_Main"))
            numbering->Set_List_Index(menu->List_Index());
        Platform::Popup_Menu* other_a = get("Show_PageA_Main");
        Platform::Popup_Menu* other_b = get("Show_PageB_Main");
        if (other_a && a)
            other_a->Set_List_Index(a->List_Index());
        if (other_b && b)
            other_b->Set_List_Index(b->List_Index());
        // isHidden() gives the menu's own state. isVisible() would also be false when a parent is
        // hidden, and would then hide both menus of the other page.
        if (other_a && a)
            other_a->setVisible(!a->isHidden());
        if (other_b && b)
            other_b->setVisible(!b->isHidden());
    }
    m_window.Rewrite_Prog_No_Main();
}

// ---------------------------------------------------------------------------------------------
// Preset name fields

void Midi_Mapping_Page::PC_Text_Preset_Name_TextChange(Platform::Text_Field*)
{
    // Also while loading: the rewrites of the names keep the marks themselves.
    Mark_Save();
}

void Midi_Mapping_Page::PC_Text_Preset_Name_GotFocus(Platform::Text_Field* field)
{
    if (!field || field->Index() < 0 || field->Index() > 9)
        return;
    // Keeps the row for the arrow moves and the preset number for the rest of the program. Row 3
    // on page 2 is preset 23.
    m_window.Last_Selected_Preset_Name_Field() = quint8(field->Index());
    m_window.Last_Selected_Preset_No() = quint8(field->Index() + 10 * m_window.Last_Show_Page());
}

void Midi_Mapping_Page::PC_Text_Preset_Name_LostFocus(Platform::Text_Field* field)
{
    // The field that leaves is the row it stores: the shared row may belong to another page's field.
    const int row = field && field->Index() >= 0 ? field->Index() : m_window.Last_Selected_Preset_Name_Field();
    const Platform::Text_Field* source = PC_Text_Preset_Name(row);
    // A row above 9 or a row without a preset gives null, and then nothing is stored.
    Preset* preset = row <= 9 ? Preset_At(10 * m_window.Last_Show_Page() + row) : nullptr;
    if (!source || !preset)
        return;
    preset->Name = source->Text();
    // The name decides whether a preset is in use, so emptying the field also marks the preset as
    // unused.
    preset->Used = !preset->Name.isEmpty();
}

bool Midi_Mapping_Page::PC_Text_Preset_Name_KeyDown(Platform::Text_Field*, Platform::Event_Args& key)
{
    // The last page's rows 8 and 9 stand for no preset: there the moves wrap within rows 0-7.
    const int rows = m_window.Last_Show_Page() == kLastPage ? 8 : 10;
    // A hidden, disabled or missing field leaves the focus where it is; the move does not search
    // on for the next usable one.
    auto go = [this](int row) {
        if (Platform::Text_Field* f = PC_Text_Preset_Name(row); f && Shown(f) && f->isEnabled())
            Platform::Set_Focus(f);
    };
    const bool enter = key.key == Qt::Key_Return || key.key == Qt::Key_Enter || key.text == QLatin1String("\r")
                       || key.text == QString(QChar(3));
    if (Platform::Key_Is_Down(125) || enter) {
        const int r = m_window.Last_Selected_Preset_Name_Field();
        // Moves down one row and wraps from the last to row 0. On the last page rows is 8, so row
        // 7 goes to row 0.
        go(r + 1 < rows ? r + 1 : 0);
    }
    if (Platform::Key_Is_Down(126)) {
        const int r = m_window.Last_Selected_Preset_Name_Field();
        // Moves up one row and wraps from row 0 to the last. The qMin matters on the last page if
        // the remembered row is still 9: min(8, 7) gives 7, a row that holds a preset.
        go(r > 0 ? qMin(r - 1, rows - 1) : rows - 1);
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Slot function and unit name

void Midi_Mapping_Page::Lay_Out_Slot(int s, int f)
{
    auto shown = [](QWidget* w, bool on) {
        if (w)
            w->setVisible(on);
    };
    Platform::Canvas* bank = PC_Canvas_Bank(s);
    // The original top is read once, before the first move. Reading it again later would take in
    // an earlier shift, and the block would slide down by 21 with every return to function 4.
    if (bank && !m_bank_top_known[s]) {
        m_bank_top[s] = bank->y();
        m_bank_top_known[s] = true;
    }
    if (bank) {
        // Function 4 needs the room above for its controller menu, so a block with top 100 goes to
        // 121 and any other shown function puts it back at 100. Function 0 hides the block and
        // leaves its position alone.
        if (f != 0)
            bank->move(bank->x(), m_bank_top[s] + (f == 4 ? 21 : 0));
        shown(bank, f != 0);
    }
    if (f != 0)
        if (Platform::Label* caption = PC_Text_TXCh(s))
            caption->Set_Text(f == 4 ? QStringLiteral("On MIDI") : QStringLiteral("Send on MIDI"));
    shown(PC_Text_CC_No(s), f == 4);
    shown(PC_Convert_CC_No(s), f == 4);
    // One check box serves two functions: it is the XLR output for function 3 and the relay output
    // for function 5, with the same stored bit behind it. The caption is set before the box is
    // shown.
    if (Platform::Check_Box* xlr = PC_OutXLR(s)) {
        if (f == 3)
            xlr->Set_Caption(QStringLiteral("XLR"));
        else if (f == 5)
            xlr->Set_Caption(QStringLiteral("Relay"));
        shown(xlr, f == 3 || f == 5);
    }
    shown(PC_Show_0_127(s), f == 1 || f == 2);
    if (Platform::Label* no = PC_Text_No(s)) {
        // Functions 1 and 2 send program numbers; codes from 3 up, including the unknown 6 and 7,
        // are captioned as controller numbers.
        if (f == 1 || f == 2)
            no->Set_Text(QStringLiteral("Prog #"));
        else if (f >= 3)
            no->Set_Text(QStringLiteral("CC #"));
        shown(no, f != 0);
    }
    if (Platform::Label* value = PC_Text_Value(s)) {
        static const char* const captions[6] = {"", "", "Bank", "Value", "Scale", "BPM"};
        // The range test also keeps codes 6 and 7 from reading past the six captions.
        if (f >= 2 && f <= 5)
            value->Set_Text(QString::fromLatin1(captions[f]));
        shown(value, f >= 2 && f <= 5);
    }
    shown(PC_Canvas_Tap_Features(s), f == 5);

    // A code the function menu lacks (6, 7: from the unit or a file) shows the stored controller
    // numbers, but nothing typed there could be stored or sent: the cells take no input until the
    // user picks a function.
    const bool unknown = f > 5;
    // Covers all ten rows, not just those of the shown page. Otherwise rows 8 and 9 could keep an
    // old state after a change made on the last page.
    for (int r = 0; r <= 9; ++r)
        if (Platform::Text_Field* prog = PC_Values(r * 8 + s))
            prog->setEnabled(!unknown);
    for (int r = 0; r <= Last_Row(); ++r) {
        const int cell = r * 8 + s;
        // A tap slot uses two program cells: row 0 for its tap controller and row 3, indexes
        // 24-31, for the number that is later rounded to steps of 4. The remaining rows show just
        // their tempo.
        shown(PC_Values(cell), (f >= 1 && f <= 4) || unknown || (f == 5 && (r == 0 || r == 3)));
        shown(CC_Values(cell), f == 2 || f == 3 || f == 5);
        // An empty program cell under function 2 or 3 disables the value cell beside it. A tempo
        // does not depend on a program number, so the cell has to be enabled again here.
        if (f == 5)
            if (Platform::Text_Field* v = CC_Values(cell))
                v->setEnabled(true);
        shown(PC_CC_Scale_Flag(cell), f == 4);
    }
}

void Midi_Mapping_Page::PC_Function_Change(Platform::Popup_Menu* menu)
{
    // The menu's index is the slot and its list index the function. Codes outside 0-5 are turned
    // away below, so the menu cannot store an unknown function.
    if (!menu || menu->Index() < 0 || menu->Index() > 7)
        return;
    const int s = menu->Index();
    const int f = menu->List_Index();
    if (f < 0 || f > 5)
        return;
    KelmiranApp& app = App();
    if (!Loading()) {
        // A cell being edited is stored under the function it was typed for.
        Platform::Clear_Focus(menu);
        Mark_Save_and_Update();
        // The function fills bits 0-2. The rest of the byte stays, with the tap mode in bit 6 and
        // the numbering in bit 7: 0xC1 with function 4 becomes 0xC4.
        app.PC_Settings_Array[s] = quint8((app.PC_Settings_Array[s] & 0xF8) | f);
    }
    // Runs while loading too, because the layout has to follow the stored function even when the
    // user changed nothing.
    Lay_Out_Slot(s, f);

    if (f == 5) {
        // One tap slot at most gives its tempo out on the relay.
        for (int i = 0; i < 8; ++i) {
            const Platform::Check_Box* other = PC_OutXLR(i);
            // The slot that already gives its tempo out keeps the relay and the slot just switched
            // to tap loses it. One such slot is enough to decide, so the search stops there.
            if (i != s && Function_Shown(i) == 5 && other && other->Value()) {
                if (Platform::Check_Box* own = PC_OutXLR(s))
                    own->Set_Value(false);
                break;
            }
        }
    }
    if (f == 1 || f == 2) {
        // Program slots keep distinct channels: a clash moves this slot to the lowest free one.
        Platform::Popup_Menu* own = PC_TX_CH(s);
        for (int i = 0; i < 8 && own; ++i) {
            const Platform::Popup_Menu* other = PC_TX_CH(i);
            const int g = Function_Shown(i);
            // Only another program slot on the same channel counts as a clash; controller and tap
            // slots may share a channel.
            if (i == s || !other || (g != 1 && g != 2) || other->List_Index() != own->List_Index())
                continue;
            // The table counts the channels of all shown slots, whatever their function, and
            // includes this slot's own. Eight slots cannot fill sixteen entries, so a free one is
            // always found. If slots 0 and 1 hold indexes 0 and 1, the others are disabled and
            // slot 2 clashes on 0, it moves to 2.
            std::array<bool, 16> taken{};
            for (int k = 0; k < 8; ++k) {
                const Platform::Popup_Menu* popup = PC_TX_CH(k);
                const Platform::Canvas* block = PC_Canvas_Bank(k);
                // A hidden pop-up (a "Disabled" slot) holds no channel.
                if (popup && !popup->isHidden() && !(block && block->isHidden()) && popup->List_Index() >= 0
                    && popup->List_Index() < 16)
                    taken[popup->List_Index()] = true;
            }
            for (int j = 0; j < 16; ++j)
                if (!taken[j]) {
                    own->Set_List_Index(j);
                    break;
                }
        }
    }
    PC_Enable_Disable_Relay_Tap_Output();
    // While a file is being opened, the remembered function and the cells are left alone here.
    if (!app.Flag_Opening_File) {
        m_window.Last_PC_Function()[s] = quint8(f);
        PC_Rewrite_Values();
    }
}

void Midi_Mapping_Page::PC_Text_Unit_TextChange(Platform::Text_Area* area)
{
    // Tests for a file being opened and not for loading in general, so a name set by another fill
    // of the page is still stored.
    if (App().Flag_Opening_File || !area || area->Index() < 0 || area->Index() > 7)
        return;
    Mark_Save();
    App().Slot_Names_Array[area->Index()] = area->Text();
}

// ---------------------------------------------------------------------------------------------
// Slot numbering and convert source

void Midi_Mapping_Page::PC_Show_0_127_Change(Platform::Popup_Menu* menu)
{
    if (!menu || menu->Index() < 0 || menu->Index() > 7 || menu->List_Index() < 0)
        return;
    const int s = menu->Index();
    const int k = menu->List_Index() == 1 ? 1 : 0;
    KelmiranApp& app = App();
    if (!Loading()) {
        Mark_Save_and_Update();
        // The loop below rewrites the cells from the presets, so an entry still being typed has to
        // reach its preset first or it would be lost.
        Platform::Clear_Focus(menu);
        app.PC_Settings_Array[s] = k ? quint8(app.PC_Settings_Array[s] | 0x80) : quint8(app.PC_Settings_Array[s] & 0x7F);
    }
    // The cells already show this numbering, so there is nothing to rewrite.
    if (k == m_window.Last_PC_Show_0_127()[s])
        return;
    Mark_Save();
    m_window.Last_PC_Show_0_127()[s] = quint8(k);
    const auto fill = Fill();
    for (int r = 0; r <= Last_Row(); ++r) {
        // The row is turned into a preset through the shown page; other pages need no rewriting
        // because their stored numbers do not depend on the numbering.
        const Preset* p = Preset_At(10 * m_window.Last_Show_Page() + r);
        Platform::Text_Field* cell = PC_Values(r * 8 + s);
        if (!p || !cell)
            continue;
        // Presets hold the number counted from 0, and k is added just for display: a stored 0
        // reads "1" when counting from 1. The value 254 is the tuner mark "T", and 255 leaves the
        // cell as it is.
        const int v = p->PC_Numbers_Array[s];
        if (v == 254)
            cell->Set_Text(QStringLiteral("T"));
        else if (v != 255)
            cell->Set_Text(QString::number(v + k));
    }
}

void Midi_Mapping_Page::PC_Convert_CC_No_Change(Platform::Popup_Menu* menu)
{
    if (Loading() || !menu || menu->Index() < 0 || menu->Index() > 7 || menu->List_Index() < 0)
        return;
    Mark_Save_and_Update();
    const int s = menu->Index();
    // A tap slot's controller byte is its tap controller, typed in its row-0 cell.
    if (Function_Shown(s) != 5)
        App().PC_Settings_Array[16 + s] = quint8(menu->List_Index());
}

void Midi_Mapping_Page::PC_Convert_CC_No_GotFocus(Platform::Popup_Menu*)
{
    // The convert source belongs to the whole slot and not to a row, so the first preset of the
    // shown page becomes the selected one.
    m_window.Last_Selected_Preset_No() = quint8(10 * m_window.Last_Show_Page());
}

// ---------------------------------------------------------------------------------------------
// Transmit channel and outputs

void Midi_Mapping_Page::PC_TX_CH_MouseEnter(Platform::Popup_Menu* menu)
{
    // A menu without a choice leaves the remembered channel as it was.
    if (menu && menu->List_Index() >= 0)
        m_window.Last_MIDI_CH() = quint8(menu->List_Index());
}

void Midi_Mapping_Page::PC_TX_CH_Change(Platform::Popup_Menu* menu)
{
    if (Loading() || !menu || menu->Index() < 0 || menu->Index() > 7)
        return;
    Mark_Save_and_Update();
    const int s = menu->Index();
    const int channel = menu->List_Index();
    if (channel < 0 || channel > 15)
        return;
    auto& pc = App().PC_Settings_Array;
    const int f = Function_Shown(s);
    if (f == 1 || f == 2) {
        // Compares with the stored bytes and not with the menus, because this menu already shows
        // the new choice. Bytes 0-7 hold the function in bits 0-2, and bytes 8-15 hold the channel
        // in bits 0-3.
        for (int t = 0; t < 8; ++t) {
            const int g = pc[t] & 7;
            if (t != s && (g == 1 || g == 2) && (pc[8 + t] & 15) == channel) {
                Platform::Beep();
                // Back to the slot's own stored channel, which it is known to hold without a clash.
                const auto fill = Fill();
                menu->Set_List_Index(pc[8 + s] & 15);
                return;
            }
        }
    }
    // Replaces the channel and keeps the output bits above it: 0x62 with channel index 5 becomes
    // 0x65.
    pc[8 + s] = quint8((pc[8 + s] & 0xF0) | channel);
}

// Sets or clears one output bit in the byte that also holds the slot's channel. With 0x43 stored,
// ticking the box for 0x80 gives 0xC3, and clearing it gives 0x43 again.
void Midi_Mapping_Page::Store_Out_Bit(Platform::Check_Box* box, quint8 bit)
{
    if (Loading() || !box || box->Index() < 0 || box->Index() > 7)
        return;
    Mark_Save_and_Update();
    quint8& out = App().PC_Settings_Array[8 + box->Index()];
    out = box->Value() ? quint8(out | bit) : quint8(out & ~bit);
}

void Midi_Mapping_Page::PC_OutA_Action(Platform::Check_Box* box) { Store_Out_Bit(box, 0x40); }
void Midi_Mapping_Page::PC_OutB_Action(Platform::Check_Box* box) { Store_Out_Bit(box, 0x80); }

void Midi_Mapping_Page::PC_OutXLR_Action(Platform::Check_Box* box)
{
    if (Loading() || !box || box->Index() < 0 || box->Index() > 7)
        return;
    Mark_Save_and_Update();
    const int s = box->Index();
    auto& pc = App().PC_Settings_Array;
    // Ticking the relay box of a tap slot takes the relay from the other tap slots, so that one at
    // most keeps it. XLR boxes of controller slots are left alone.
    if (Function_Shown(s) == 5 && box->Value())
        for (int j = 0; j < 8; ++j)
            if (j != s && (pc[j] & 7) == 5)
                if (Platform::Check_Box* other = PC_OutXLR(j))
                    other->Set_Value(false);
    // Stores all eight boxes and not just the clicked one, since the loop above may have cleared
    // others. A missing box leaves its byte unchanged.
    for (int i = 0; i < 8; ++i)
        if (const Platform::Check_Box* xlr = PC_OutXLR(i))
            pc[8 + i] = xlr->Value() ? quint8(pc[8 + i] | 0x20) : quint8(pc[8 + i] & 0xDF);
}

// ---------------------------------------------------------------------------------------------
// Program-number cells

void Midi_Mapping_Page::PC_Values_GotFocus(Platform::Text_Field* cell)
{
    if (!cell || cell->Index() < 0 || cell->Index() > 79)
        return;
    // Cells are numbered row by row, eight to a row, so the index divided by 8 is the row and the
    // remainder is the slot. Cell 29 on page 2 is row 3, slot 5 and preset 23.
    const int row = cell->Index() / 8;
    m_window.Last_Selected_Preset_Row() = quint8(row);
    m_window.Last_Selected_Preset_No() = quint8(row + 10 * m_window.Last_Show_Page());
    m_window.Last_Edited_PC_EditField() = quint8(cell->Index());
    m_window.Last_Edited_PC_Value() = int(Read_Number(cell->Text()));
    // Kept as text, not as a number, so that a refused entry can be undone exactly, even back to
    // "T" or an empty cell.
    m_last_pc_text = cell->Text();
    cell->Select_All();
}

// Works on the last edited field and not on its argument. The text change handler calls it when an
// entry breaks the range of the slot's function.
void Midi_Mapping_Page::Refuse_PC_Entry(int)
{
    Platform::Beep();
    Platform::Text_Field* back = PC_Values(m_window.Last_Edited_PC_EditField());
    if (!back)
        return;
    if (!back->hasFocus() && Shown(back))
        Platform::Set_Focus(back);
    {
        // The text put back was accepted once; judging it again could refuse it without end.
        const Flag_Guard putting_back(m_putting_back);
        back->Set_Text(m_last_pc_text);
    }
    // Three characters span the longest numbers in use, such as 127 or 999, so the next key typed
    // replaces the whole entry.
    back->Set_Selection(0, 3);
}

void Midi_Mapping_Page::PC_Values_TextChange(Platform::Text_Field* cell)
{
    if (Loading() || !cell || cell->Index() < 0 || cell->Index() > 79)
        return;
    const int index = cell->Index();
    const int s = index % 8;
    const int f = Function_Shown(s);
    const QString text = cell->Text();
    QWidget* value = CC_Values(index);
    QWidget* mark = PC_CC_Scale_Flag(index);
    if (text.isEmpty()) {
        // Without a program or controller number, a bank or value has nothing to go with, so the
        // cell beside it is disabled for functions 2 and 3. The other functions keep it enabled,
        // as a tap slot's tempo stands alone.
        if (value)
            value->setEnabled(f != 2 && f != 3);
        if (mark)
            mark->setEnabled(false);
        m_window.Last_Edited_PC_Value() = 0;
        // An empty cell is a valid entry, so it becomes the text to return to if the next entry is
        // refused.
        if (m_putting_back || index == m_window.Last_Edited_PC_EditField())
            m_last_pc_text = text;
        return;
    }
    const qint64 v = Read_Number(text);
    bool accepted = m_putting_back;
    bool tap_mark = false;
    if (!accepted) {
        if (f == 1 || f == 2) {
            // The range follows the shown numbering: "128" is accepted when counting from 1 and
            // refused when counting from 0, while for "0" it is the other way round.
            if (Is_Number(text))
                accepted = Numbering_Shown(s) == 1 ? v >= 1 && v <= 128 : v >= 0 && v <= 127;
            else if (text.endsWith(QLatin1Char('T'), Qt::CaseInsensitive))
                accepted = tap_mark = true;
        } else if (text.endsWith(QLatin1Char('T'), Qt::CaseInsensitive)) {
            accepted = false;  // "T" means a tuner program; a controller cell has no such value
        } else if (f == 5 && index >= 24 && index <= 31) {
            // Up to 999 is let through while typing; the handler for lost focus brings the number
            // down to the steps that are stored.
            accepted = v >= 0 && v <= 999;
        } else {
            accepted = v >= 0 && v <= 119;
        }
    }
    if (accepted) {
        m_window.Last_Edited_PC_Value() = int(v);
        // Any text ending in t or T, such as "12t", is replaced by a plain "T". Setting it runs
        // this handler again, and that run passes this test because the text now matches.
        if (tap_mark && text != QLatin1String("T")) {
            cell->Set_Text(QStringLiteral("T"));
            return;  // the run for "T" finishes the job
        }
        if (index == m_window.Last_Edited_PC_EditField())
            m_last_pc_text = cell->Text();
    } else {
        Refuse_PC_Entry(index);
    }
    if (value)
        value->setEnabled(true);
    if (mark)
        mark->setEnabled(true);
}

void Midi_Mapping_Page::PC_Values_LostFocus(Platform::Text_Field* cell)
{
    if (!cell || cell->Index() < 0 || cell->Index() > 79)
        return;
    const int index = cell->Index();
    const int f = Function_Shown(index % 8);
    // Indexes 24-31 are row 3, which in a tap slot holds a delay and not a controller number.
    const bool pre_delay = f == 5 && index >= 24 && index <= 31;
    const QString text = cell->Text();
    QString normal = text;
    if (pre_delay) {
        if (text.isEmpty()) {
            normal = QStringLiteral("0");
        } else {
            const qint64 v = Read_Number(text);
            // Rounds to the nearest multiple of 4, with halves going up: 9 gives 8, 10 gives 12,
            // and a negative number gives 0. The cap comes first because 998 would otherwise round
            // to 1000.
            normal = QString::number(v > 996 ? 996 : 4 * ((qMax<qint64>(v, 0) + 2) / 4));
        }
    } else if (!text.isEmpty() && text != QLatin1String("T")) {
        // Drops extra characters such as leading zeros, so "007" becomes "7". An empty cell and
        // "T" are already in their normal form.
        normal = QString::number(Read_Number(text));
    }
    if (normal != text) {
        // The normal form of an accepted entry needs no second judging.
        const Flag_Guard putting_back(m_putting_back);
        cell->Set_Text(normal);
    }
    // Comes last, when the cell holds its normal form, and stores the row remembered when the
    // focus arrived.
    PC_Store_Values(m_window.Last_Selected_Preset_Row());
}

bool Midi_Mapping_Page::PC_Values_KeyDown(Platform::Text_Field*, Platform::Event_Args& key)
{
    // L is the first cell of the last usable row: 56 is row 7 on the last page and 72 is row 9
    // elsewhere. The last cell is then 63 or 79.
    const int L = m_window.Last_Show_Page() == kLastPage ? 56 : 72;
    const int last = L + 7;
    // A move to a hidden or disabled cell keeps the focus where it is.
    auto go = [this](int index) {
        if (Platform::Text_Field* f = PC_Values(index); f && Shown(f) && f->isEnabled())
            Platform::Set_Focus(f);
    };
    // Read afresh for each key test, because a move that succeeds changes the edited field through
    // the handler for gained focus.
    auto e = [this] { return int(m_window.Last_Edited_PC_EditField()); };
    const bool enter = key.key == Qt::Key_Return || key.key == Qt::Key_Enter || key.text == QLatin1String("\r")
                       || key.text == QString(QChar(3));
    // Steps one cell back through the grid and wraps from cell 0 to the last cell; the next test
    // does the reverse.
    if (Platform::Key_Is_Down(123))
        go(e() == 0 ? last : e() - 1);
    if (Platform::Key_Is_Down(124))
        go(e() >= last ? 0 : e() + 1);
    // Goes down one row in the same slot: from cell 74 the move wraps to 74 - 72 = 2, the top of
    // the same column. The test below goes up, from 2 back to 74.
    if (Platform::Key_Is_Down(125) || enter)
        go(e() >= L ? e() - L : e() + 8);
    if (Platform::Key_Is_Down(126))
        go(e() < 8 ? e() + L : e() - 8);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Value cells

void Midi_Mapping_Page::CC_Values_GotFocus(Platform::Text_Field* cell)
{
    if (!cell || cell->Index() < 0 || cell->Index() > 79)
        return;
    const int row = cell->Index() / 8;
    m_window.Last_Selected_Preset_Row() = quint8(row);
    m_window.Last_Selected_Preset_No() = quint8(row + 10 * m_window.Last_Show_Page());
    m_window.Last_Edited_CC_EditField() = quint8(cell->Index());
    // This number is what an entry out of range is put back to, so it has to be set before typing
    // starts.
    m_window.Last_Edited_CC_Value() = int(Read_Number(cell->Text()));
    cell->Select_All();
}

void Midi_Mapping_Page::CC_Values_TextChange(Platform::Text_Field* cell)
{
    if (Loading() || !cell || cell->Index() < 0 || cell->Index() > 79)
        return;
    const int index = cell->Index();
    // The handler for lost focus finds the cell to repair through this field, so it has to name
    // the cell whose text changed last.
    m_window.Last_Edited_CC_EditField() = quint8(index);
    m_window.CC_Value_is_valid() = true;
    const int f = Function_Shown(index % 8);
    const QString text = cell->Text();
    qint64 taken = 0;
    // Restores the last number taken. Setting the text runs this handler again; the flag keeps
    // that inner run from restoring once more, so the two cannot call each other without end.
    auto put_back = [this, cell] {
        if (m_putting_back)
            return;
        const Flag_Guard putting_back(m_putting_back);
        cell->Set_Text(QString::number(m_window.Last_Edited_CC_Value()));
    };
    auto refuse = [cell] {
        Platform::Beep();
        if (!cell->hasFocus() && Shown(cell))
            Platform::Set_Focus(cell);
        cell->selectAll();
    };
    // An empty bank or value counts as 0 for now but is marked invalid, so leaving the cell writes
    // the "0" out. An empty tempo is accepted as it stands.
    if (text.isEmpty()) {
        if (f == 2 || f == 3)
            m_window.CC_Value_is_valid() = false;
    } else {
        const qint64 v = Read_Number(text);
        if (f == 2 || f == 3) {
            if (v < 0 || v > 127) {
                put_back();
                refuse();
                return;
            }
        } else if (f == 5) {
            if (v < 0 || v > 274) {
                put_back();
                m_window.CC_Value_is_valid() = false;
                refuse();
                return;
            }
            // On the way to "120" the cell holds "1" and "12", which must not be refused. They are
            // remembered but not stored, and a cell left at such a number is set to 20.
            if (v < 20) {
                // A tempo still being typed: stored once complete or repaired.
                m_window.CC_Value_is_valid() = false;
                m_window.Last_Edited_CC_Value() = int(v);
                return;
            }
        }
        taken = v;
    }
    m_window.Last_Edited_CC_Value() = int(taken);
    PC_Store_Values(m_window.Last_Selected_Preset_Row());
}

void Midi_Mapping_Page::CC_Values_LostFocus(Platform::Text_Field*)
{
    // A valid entry was already stored as it was typed, so leaving the cell needs no work.
    if (m_window.CC_Value_is_valid())
        return;
    Platform::Beep();
    Platform::Text_Field* cell = CC_Values(m_window.Last_Edited_CC_EditField());
    if (!cell)
        return;
    const int f = Function_Shown(m_window.Last_Edited_CC_EditField() % 8);
    // The repaired value is the lowest the function accepts: 0 for a bank or value, 20 for a
    // tempo.
    if (f == 2 || f == 3)
        cell->Set_Text(QStringLiteral("0"));
    else if (f == 5)
        cell->Set_Text(QStringLiteral("20"));
    m_window.CC_Value_is_valid() = true;
    // The focus stays in the repaired cell when it is moving to another control of the window;
    // a command that takes the focus away altogether (save, page change) goes on without it.
    QWidget* next = QApplication::focusWidget();
    if (next && next != cell && next->window() == cell->window() && Shown(cell) && cell->isEnabled())
        Platform::Set_Focus(cell);
    cell->selectAll();
}

bool Midi_Mapping_Page::CC_Values_KeyDown(Platform::Text_Field*, Platform::Event_Args& key)
{
    // Same layout as the program cells, with the last row starting at 56 or 72, but here the keys
    // move only up and down within a slot's column.
    const int L = m_window.Last_Show_Page() == kLastPage ? 56 : 72;
    auto go = [this](int index) {
        if (Platform::Text_Field* f = CC_Values(index); f && Shown(f) && f->isEnabled())
            Platform::Set_Focus(f);
    };
    const bool enter = key.key == Qt::Key_Return || key.key == Qt::Key_Enter || key.text == QLatin1String("\r")
                       || key.text == QString(QChar(3));
    if (Platform::Key_Is_Down(125) || enter) {
        const int e = m_window.Last_Edited_CC_EditField();
        // From the last row the move wraps to the top of the same column, and below it the
        // reverse: cell 60 goes to 4 on the last page, and 4 goes up to 60.
        go(e >= L ? e - L : e + 8);
    }
    if (Platform::Key_Is_Down(126)) {
        const int e = m_window.Last_Edited_CC_EditField();
        go(e < 8 ? L + e : e - 8);
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Scaling marks and column captions

void Midi_Mapping_Page::PC_CC_Scale_Flag_Action(Platform::Check_Box* box)
{
    // The mark shows the model; a click only opens the dialog, it never sets the mark itself.
    if (Loading() || !box || box->Index() < 0 || box->Index() > 79)
        return;
    const int preset = box->Index() / 8 + 10 * m_window.Last_Show_Page();
    const bool model = Scale_Mark(preset, box->Index() % 8);
    // A click has already turned the box over by now, so it is set back if it differs from the
    // stored scaling.
    if (box->Value() != model) {
        const auto fill = Fill();
        box->Set_Value(model);
    }
}

bool Midi_Mapping_Page::PC_CC_Scale_Flag_MouseDown(Platform::Check_Box* box, int, int)
{
    if (!box || box->Index() < 0 || box->Index() > 79)
        return false;
    const int i = box->Index();
    // Moving the focus to the number cell of the same row lets a cell edited elsewhere finish
    // first, and makes this row the selected one.
    if (Platform::Text_Field* cell = PC_Values(i))
        Platform::Set_Focus(cell);
    const int slot = i % 8;
    const int row = i / 8;
    m_window.Last_Selected_Slot_No() = quint8(slot);
    m_window.Last_Selected_Preset_No() = quint8(row + 10 * m_window.Last_Show_Page());
    const quint8 preset = quint8(row + 10 * m_window.Last_Show_Page());
    const QWidget* window = m_window.Window();
    const QPoint origin = window ? Platform::Content_Rect(window).topLeft() : QPoint();
    // The dialog sets the mark of its preset and slot as it closes, where the shown page holds it.
    QPointer<QWidget> alive(box->window());
    // The dialog opens under its slot's column, each 100 to the right of the one before: slot 3 is
    // at 405 across and 310 down from the window's content corner.
    Dialogs::Open_CC_Scale_Dialog(preset, quint8(slot), QPoint(origin.x() + 105 + 100 * slot, origin.y() + 310),
                                  [this, alive, preset, slot](bool checked) {
                                      // The pointer turns null once the window is destroyed, so it
                                      // has to be tested before anything else here uses the page.
                                      if (!alive || App().m_i_last_selected_window != 0)
                                          return;
                                      // The page may have changed while the dialog was open, so
                                      // the row is worked out again. Preset 23 is row 3 on page 2,
                                      // but gives 13 on page 1 and -7 on page 3, and both are
                                      // ignored.
                                      const int at = preset - 10 * m_window.Last_Show_Page();
                                      if (at < 0 || at > Last_Row())
                                          return;
                                      if (Platform::Check_Box* mark = PC_CC_Scale_Flag(at * 8 + slot)) {
                                          const auto fill = Fill();
                                          mark->Set_Value(checked);
                                      }
                                  });
    return false;
}

bool Midi_Mapping_Page::PC_Text_No_MouseDown(Platform::Label* caption, int, int)
{
    if (!caption || caption->Index() < 0 || caption->Index() > 7)
        return false;
    const int s = caption->Index();
    // Remembered before the dialog opens, so that the selected slot is already right by then.
    m_window.Last_Selected_Slot_No() = quint8(s);
    // The dialog places itself from the slot and shows the slot's bits.
    Dialogs::Open_Slot_Special_Functions(quint8(s));
    return false;
}

bool Midi_Mapping_Page::PC_Text_Value_MouseDown(Platform::Label*, int, int) { return false; }

// ---------------------------------------------------------------------------------------------
// Tap tempo output mode

void Midi_Mapping_Page::Tap_Mode(Platform::Radio_Button* button, bool latching_when_selected)
{
    if (Loading() || !button || button->Index() < 0 || button->Index() > 7)
        return;
    Mark_Save_and_Update();
    quint8& b = App().PC_Settings_Array[button->Index()];
    // Either button of the pair gives the same answer: momentary on and latching off both mean
    // momentary. The stored bit therefore does not depend on which of the two reports first.
    const bool latching = button->Value() == latching_when_selected;
    // Bit 6 set means latching; the function in bits 0-2 stays, so 0x05 becomes 0x45.
    b = latching ? quint8(b | 0x40) : quint8(b & 0xBF);
}

void Midi_Mapping_Page::PC_TapTempo_momentary_Action(Platform::Radio_Button* button) { Tap_Mode(button, false); }
void Midi_Mapping_Page::PC_TapTempo_latching_Action(Platform::Radio_Button* button) { Tap_Mode(button, true); }
