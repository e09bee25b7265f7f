/*
 * Shows the eight loops of each preset as a grid of ten presets at a time, and edits the names,
 * switch assignments and output settings of the loops. Edits go straight into the arrays held by
 * App() and mark the configuration for saving, and for the unit update where its tables changed.
 * The grid is then drawn again from the presets by R_Rewrite_Values. Code that fills controls
 * holds a Fill() guard, and the handlers that store settings mostly return early while Loading().
 * Each cell, numbered 8 * row + loop, has a check box and a radio button, and the channel-group
 * options decide which is visible. The current page lives in the host as Last_Show_Page, so it has
 * to be set before the grid is redrawn.
 */
#include "advanced/Loops_Page.h"

#include "advanced/Preset_Paging.h"
#include "app/App.h"

#include <QApplication>
#include <QWidget>

using namespace Platform;

namespace {

const QString kSave = QStringLiteral("FileSave");
const QString kUpdate = QStringLiteral("FileUpdateZubrak");

// An edit of the configuration: Save always, Update when the unit's tables changed.
void Mark_Changed(bool unit_tables)
{
    App().Set_Item_Flag(0, kSave, true);
    if (unit_tables)
        App().Set_Item_Flag(0, kUpdate, true);
}

// Keeps the Save and Update marks across code that only refreshes controls.
class Marks_Kept {
public:
    // Remembers both marks now, and the destructor puts them back on every way out of the scope.
    // It restores and does not merely block: a mark set by a real edit inside the scope is lost as
    // well. Call Mark_Changed before the scope opens, as Cell_Action does before R_Rewrite_Values.
    Marks_Kept() : m_save(App().Item_Flag(0, kSave)), m_update(App().Item_Flag(0, kUpdate)) {}
    ~Marks_Kept()
    {
        App().Set_Item_Flag(0, kSave, m_save);
        App().Set_Item_Flag(0, kUpdate, m_update);
    }
    // A copy would put the old marks back a second time when it is destroyed, so copying is ruled
    // out.
    Marks_Kept(const Marks_Kept&) = delete;
    Marks_Kept& operator=(const Marks_Kept&) = delete;

private:
    bool m_save;
    bool m_update;
};

// Channel loops per channel-group option 0-3.
constexpr int kChannelLoops[4] = {0, 2, 3, 4};

// No selection (-1) and rows above 3 count as option 0. Without this, -1 would turn into 255 when
// stored in the host's quint8 records.
int Option_Of(int list_index) { return list_index >= 0 && list_index <= 3 ? list_index : 0; }

// Gives null for a number outside the array and for an empty entry, so callers need one test for
// both. The array keeps ownership; the pointer is for use at once, not for keeping.
Preset* Preset_At(int number)
{
    const auto& presets = App().Presets_Array;
    return number >= 0 && number < presets.size() ? presets[number].get() : nullptr;
}

}  // namespace

Loops_Page::Loops_Page(Loops_Page_Host& host, const Control_Registry& controls)
    : Window_Page(controls, host.Flag_Preset_Loading()), m_host(host)
{
}

QStringList Loops_Page::Layout_Files()
{
    return {QStringLiteral(":/layouts/advanced_loops.json"), QStringLiteral(":/layouts/advanced_loops_group_b.json"),
            QStringLiteral(":/layouts/advanced_loops_ia.json")};
}

Handler_Table Loops_Page::Handlers()
{
    using P = Loops_Page;
    return {
        PLATFORM_HANDLER(P, R_Btn_Update_Zubrak_Action),
        PLATFORM_HANDLER(P, R_Text_Preset_Name_TextChange),
        PLATFORM_HANDLER(P, R_Text_Preset_Name_GotFocus),
        PLATFORM_HANDLER(P, R_Text_Preset_Name_LostFocus),
        PLATFORM_HANDLER(P, R_RXCH_Main_Change),
        PLATFORM_HANDLER(P, R_RXCH_SW_Main_Change),
        PLATFORM_HANDLER(P, R_Show_PageA_Main_Change),
        PLATFORM_HANDLER(P, R_Show_PageB_Main_Change),
        PLATFORM_HANDLER(P, R_Show_0_127_Main_Change),
        PLATFORM_HANDLER(P, R_Text_Unit_TextChange),
        PLATFORM_HANDLER(P, R_Invert_Relais_Action),
        PLATFORM_HANDLER(P, R_Send_Puls_Action),
        PLATFORM_HANDLER(P, R_SW_No_Change),
        PLATFORM_HANDLER(P, R_OnOff_Action),
        PLATFORM_HANDLER(P, R_OnOff_Radio_Action),
    };
}

// Reaches controls of other pages by their registry name. The compiler cannot check the name, and
// the callers here allow for a null result.
template <class T>
T* Loops_Page::Other(const char* name) const
{
    return Controls().Get<T>(QString::fromLatin1(name));
}

// Page 12 holds presets 120 to 127, so its last row is 7; the other pages fill rows 0 to 9.
int Loops_Page::Last_Row() const { return m_host.Last_Show_Page() == 12 ? 7 : 9; }

void Loops_Page::Take_Focus()
{
    // The focused field's lost-focus handler stores what is being typed, before anything changes.
    QWidget* focus = QApplication::focusWidget();
    QWidget* window = m_host.Window();
    // Focus in another window is left alone. The window itself is compared separately because
    // isAncestorOf is false for a widget and itself.
    if (focus && window && (focus == window || window->isAncestorOf(focus)))
        focus->clearFocus();
}

// ---------------------------------------------------------------------------------------------
// Update button and preset names

void Loops_Page::R_Btn_Update_Zubrak_Action(Bevel_Button*) { m_host.Store_Values_and_Write_to_Zubrak(); }

void Loops_Page::R_Text_Preset_Name_TextChange(Text_Field*) { App().Set_Item_Flag(0, kSave, true); }

void Loops_Page::R_Text_Preset_Name_GotFocus(Text_Field* field)
{
    const int row = field->Index();
    m_host.Last_Selected_Preset_Name_Field() = quint8(row);
    // The highest preset, row 7 of page 12, gives 7 + 120 = 127, which fits the byte.
    m_host.Last_Selected_Preset_No() = quint8(row + 10 * m_host.Last_Show_Page());
}

void Loops_Page::R_Text_Preset_Name_LostFocus(Text_Field*)
{
    // Works with the row noted when the field gained focus but with the page shown now, so the
    // page must not change while a name is still being typed.
    const int row = m_host.Last_Selected_Preset_Name_Field();
    Text_Field* field = R_Text_Preset_Name(row);
    Preset* preset = Preset_At(10 * m_host.Last_Show_Page() + row);
    if (!field || !preset)
        return;
    preset->Name = field->Text();
    // Clearing the name is what marks a preset as unused; its loops stay stored.
    preset->Used = !preset->Name.isEmpty();
}

// ---------------------------------------------------------------------------------------------
// Receive channels

void Loops_Page::Receive_Channel_Change(Popup_Menu* menu, int byte_index)
{
    if (Loading())
        return;
    const int item = menu->List_Index();
    if (item < 0)  // nothing chosen: the stored channel stays
        return;
    Mark_Changed(true);
    quint8& b = App().Basic_Settings_Array[byte_index];
    b = quint8(b & 0xE0);  // bits 5-7 belong to other settings
    // Row 0 sets bit 4, and row n stores n - 1 in the low bits. With 0xA3 stored, row 6 gives 0xA0
    // | 5 = 0xA5 and row 0 gives 0xB0. Distribute_Settings turns this round, so change both
    // together.
    b = quint8(item == 0 ? b | 0x10 : b | (item - 1));
}

void Loops_Page::R_RXCH_Main_Change(Popup_Menu* menu) { Receive_Channel_Change(menu, 1); }
void Loops_Page::R_RXCH_SW_Main_Change(Popup_Menu* menu) { Receive_Channel_Change(menu, 10); }

// ---------------------------------------------------------------------------------------------
// Pages of ten presets

void Loops_Page::Page_Chooser_Change(Popup_Menu* menu)
{
    if (Loading())
        return;
    const int page = menu->List_Index();
    if (page < 0 || page > 12)
        return;
    // Comes before the page moves. A name typed in row 3 of page 2 belongs to preset 23; if focus
    // left the field only after a switch to page 5, it would be stored in preset 53.
    Take_Focus();
    const auto fill = Fill();
    R_Page_Changed(quint8(page));
    m_host.Rewrite_Prog_No_Main();
    m_host.Rewrite_Preset_Names();
}

void Loops_Page::R_Show_PageA_Main_Change(Popup_Menu* menu) { Page_Chooser_Change(menu); }
void Loops_Page::R_Show_PageB_Main_Change(Popup_Menu* menu) { Page_Chooser_Change(menu); }

void Loops_Page::Show_Rows_8_and_9(bool shown)
{
    for (int row = 8; row <= 9; ++row) {
        if (auto* field = R_Text_Preset_Name(row))
            field->setVisible(shown);
        if (auto* label = R_DynamicText_No_Main(row))
            label->setVisible(shown);
    }
    for (QWidget* stripe : {static_cast<QWidget*>(R_Rectangle5()), static_cast<QWidget*>(R_Rectangle10()),
                            static_cast<QWidget*>(R_Rectangle15())})
        if (stripe)
            stripe->setVisible(shown);
    // Cells 64 to 79 are rows 8 and 9, at eight cells a row.
    for (int cell = 64; cell < 80; ++cell) {
        Check_Box* box = R_OnOff(cell);
        Radio_Button* radio = R_OnOff_Radio(cell);
        // Back in the form every other row has: that of the same loop in row 0.
        Check_Box* box0 = R_OnOff(cell % 8);
        Radio_Button* radio0 = R_OnOff_Radio(cell % 8);
        // isHidden tells whether the widget itself was hidden, while isVisible would also be false
        // whenever its tab is not on screen. Row 0 is a sound model because
        // Relais_Radio_or_Checkbox updates it on every page, whereas rows 8 and 9 are skipped
        // while page 12 is shown.
        if (box)
            box->setVisible(shown && box0 && !box0->isHidden());
        if (radio)
            radio->setVisible(shown && radio0 && !radio0->isHidden());
    }
}

void Loops_Page::R_Page_Changed(quint8 page)
{
    if (App().Flag_Opening_File || page > 12)
        return;
    // Set first, because Last_Row and R_Rewrite_Values both read the page from the host.
    m_host.Last_Show_Page() = page;
    Show_Rows_8_and_9(page != 12);
    const auto fill = Fill();
    R_Rewrite_Values();
}

void Loops_Page::R_Rewrite_Values()
{
    const Marks_Kept marks;
    const int page = m_host.Last_Show_Page();
    for (int row = 0; row <= Last_Row(); ++row) {
        const Preset* preset = Preset_At(10 * page + row);
        // A missing preset is drawn with all loops off, so nothing from the page shown before
        // stays behind.
        const quint8 v = preset ? preset->R_Values : 0;
        // Loop 8 first: of a group's radio buttons the lowest loop that is on stays selected.
        for (int k = 7; k >= 0; --k) {
            const bool on = (v >> k) & 1;
            // Both controls of the cell get the value, though one is hidden, so a change of form
            // shows the right state at once. Bit k belongs to loop k: 0x05 in row 2 turns on cells
            // 16 and 18.
            if (Check_Box* box = R_OnOff(8 * row + k))
                box->Set_Value(on);
            if (Radio_Button* radio = R_OnOff_Radio(8 * row + k))
                radio->Set_Value(on);
        }
    }
}

int Loops_Page::Preset_Page_Chosen() const
{
    return Preset_Paging::Chosen(R_Show_0_127_Main(), R_Show_PageA_Main(), R_Show_PageB_Main());
}

// Moves the choosers and the last two rows only. The host's page and the grid stay as they are
// until R_Page_Changed runs.
void Loops_Page::Choose_Preset_Page(int page)
{
    if (page < 0 || page > Preset_Paging::Last_Page)
        return;
    const auto fill = Fill();
    Preset_Paging::Choose(R_Show_PageA_Main(), R_Show_PageB_Main(), page);
    Show_Rows_8_and_9(page != Preset_Paging::Last_Page);
}

void Loops_Page::Tab_Changed(const Tab_Change& change)
{
    // The choosers follow on every tab change, but the grid is redrawn only when this tab is the
    // one entered.
    Choose_Preset_Page(change.preset_page);
    if (change.entered == Tab())
        R_Page_Changed(quint8(change.preset_page));
}

// ---------------------------------------------------------------------------------------------
// Numbering

void Loops_Page::R_Show_0_127_Main_Change(Popup_Menu* menu)
{
    if (Loading())
        return;
    const int numbering = menu->List_Index();
    if (numbering < 0)
        return;
    Mark_Changed(true);
    quint8& b0 = App().Basic_Settings_Array[0];
    // Row 1 sets bit 6 and the other rows clear it; the remaining bits of the byte are kept.
    b0 = numbering == 1 ? quint8(b0 | 0x40) : quint8(b0 & 0xBF);
    const auto fill = Fill();
    Popup_Menu* a = R_Show_PageA_Main();
    Popup_Menu* b = R_Show_PageB_Main();
    if (a && b) {
        // The same page in the other numbering.
        if (numbering == 1) {
            // The chooser about to be hidden still holds the current page, so its row is copied
            // before the two are swapped. Both list the pages in the same order, so row 4 stays
            // row 4.
            b->Set_List_Index(a->List_Index());
            a->setVisible(false);
            b->setVisible(true);
        } else {
            a->Set_List_Index(b->List_Index());
            a->setVisible(true);
            b->setVisible(false);
        }
        // Two other pages have the same three choosers under these prefixes. They take over the
        // numbering, the row and the visibility from here, each where it exists; isHidden is used
        // because their tabs are normally not on screen.
        for (const char* prefix : {"PC_", "R_Local_"}) {
            const QString p = QString::fromLatin1(prefix);
            auto* twin_numbering = Controls().Get<Popup_Menu>(p + QStringLiteral("Show_0_127_Main"));
            auto* twin_a = Controls().Get<Popup_Menu>(p + QStringLiteral("Show_PageA_Main"));
            auto* twin_b = Controls().Get<Popup_Menu>(p + QStringLiteral("Show_PageB_Main"));
            if (twin_numbering)
                twin_numbering->Set_List_Index(numbering);
            if (twin_a) {
                twin_a->Set_List_Index(a->List_Index());
                twin_a->setVisible(!a->isHidden());
            }
            if (twin_b) {
                twin_b->Set_List_Index(b->List_Index());
                twin_b->setVisible(!b->isHidden());
            }
        }
    }
    m_host.Rewrite_Prog_No_Main();
}

// ---------------------------------------------------------------------------------------------
// Per-loop settings

void Loops_Page::R_Text_Unit_TextChange(Text_Area* field)
{
    const int loop = field->Index();
    // Checks the file-opening flag and not Loading(), unlike the handlers for the loop settings. A
    // name marks only Save, not the unit update.
    if (App().Flag_Opening_File || loop < 0 || loop > 7)
        return;
    App().Set_Item_Flag(0, kSave, true);
    App().R_Names_Array[loop] = field->Text();
}

void Loops_Page::Set_R_Text_Unit(int loop, const QString& text)
{
    if (Text_Area* field = R_Text_Unit(loop))
        field->Set_Text(text);
}

void Loops_Page::R_Invert_Relais_Action(Check_Box* box)
{
    const int loop = box->Index();
    if (Loading() || loop < 0 || loop > 7)
        return;
    Mark_Changed(true);
    // One byte holds all of a loop's settings: bit 7 for R_Send_Puls, bit 6 for R_Invert_Relais
    // and the low four bits for the switch. Each handler may therefore change only its own bits;
    // ticking this box turns 0x83 into 0xC3.
    quint8& b = App().R_Settings_Array[loop];
    b = box->Value() ? quint8(b | 0x40) : quint8(b & 0xBF);
}

void Loops_Page::R_Send_Puls_Action(Check_Box* box)
{
    const int loop = box->Index();
    if (Loading() || loop < 0 || loop > 7)
        return;
    Mark_Changed(true);
    quint8& b = App().R_Settings_Array[loop];
    b = box->Value() ? quint8(b | 0x80) : quint8(b & 0x7F);
}

void Loops_Page::R_SW_No_Change(Popup_Menu* menu)
{
    const int loop = menu->Index();
    // While the controls are being filled nothing is stored, but the labels are still brought into
    // line with the menus.
    if (Loading() || loop < 0 || loop > 7) {
        R_Rename_Switches();
        return;
    }
    Take_Focus();
    const int item = menu->List_Index();
    if (item >= 0 && item <= 8) {
        Mark_Changed(true);
        quint8& b = App().R_Settings_Array[loop];
        // Rows 0 to 7 are switches and row 8 means none. Choosing row 8 turns 0x45 into 0x48,
        // which Distribute_Settings reads back by bit 3.
        b = quint8((b & 0xF0) | item);
    }
    R_Rename_Switches();
}

void Loops_Page::R_Rename_Switches()
{
    const Marks_Kept marks;
    auto* model = Other<Popup_Menu>("B_Main_Foot_Controller");
    const int m = model && model->List_Index() >= 0 ? model->List_Index() : 0;
    const QStringList& names = App().Switch_Names_List;
    for (int loop = 0; loop < 8; ++loop) {
        Label* label = R_DynamicText_Switch(loop);
        Popup_Menu* menu = R_SW_No(loop);
        if (!label || !menu)
            continue;
        const int s = menu->List_Index();
        // The list holds eight names per foot controller model, so model 2 with switch 3 takes
        // entry 19. Row 8 and no selection give the dashes, and value() returns an empty text if
        // the list is too short.
        label->Set_Text(s >= 0 && s < 8 ? names.value(8 * m + s) : QStringLiteral("---"));
    }
}

void Loops_Page::Distribute_Settings()
{
    const auto fill = Fill();
    for (int loop = 0; loop < 8; ++loop) {
        const quint8 b = App().R_Settings_Array[loop];
        if (auto* box = R_Invert_Relais(loop))
            box->Set_Value(b & 0x40);
        if (auto* box = R_Send_Puls(loop))
            box->Set_Value(b & 0x80);
        // Bit 3 alone decides for row 8, whatever the bits below it hold: 0x0D gives row 8, not
        // 13.
        if (auto* menu = R_SW_No(loop))
            menu->Set_List_Index((b & 0x08) ? 8 : (b & 0x07));
    }
    const auto& basic = App().Basic_Settings_Array;
    Preset_Paging::Show_Numbering(R_Show_0_127_Main(), R_Show_PageA_Main(), R_Show_PageB_Main(), basic[0] & 0x40);
    auto channel_item = [](quint8 b) { return (b & 0x10) ? 0 : (b & 0x0F) + 1; };
    if (auto* pc = R_RXCH_Main())
        pc->Set_List_Index(channel_item(basic[1]));
    if (auto* ia = R_RXCH_SW_Main())
        ia->Set_List_Index(channel_item(basic[10]));
}

void Loops_Page::Distribute_SuperUser_and_HwSettings()
{
    const quint8 fitted = App().HW_Configuration_Array[2];
    const quint8 locks = App().Super_User_Settings_Array[0];
    if (auto* column = R_Group_Box_Main())
        column->setEnabled(fitted & 0x03);
    for (int group = 0; group < 2; ++group) {
        // Each of the two low bits stands for a group of four loops. With 0x02 the column stays
        // enabled, the first group is disabled and skipped, and loops 4 to 7 are handled.
        const bool present = fitted & (1 << group);
        if (Group_Box* box = group == 0 ? R_Group_Box_1() : R_Group_Box_2())
            box->setEnabled(present);
        if (!present)
            continue;
        const bool locked = locks & (1 << group);
        for (int loop = 4 * group; loop < 4 * group + 4; ++loop) {
            Check_Box* invert = R_Invert_Relais(loop);
            Check_Box* pulse = R_Send_Puls(loop);
            if (!invert || !pulse)
                continue;
            invert->setEnabled(!locked);
            pulse->setEnabled(!locked);
            if (locked) {
                // A locked group shows the unit's own settings.
                const quint8 unit = App().Temp_R_Settings_Array[loop];
                invert->Set_Value(unit & 0x40);
                pulse->Set_Value(unit & 0x80);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The on/off grid

void Loops_Page::Cell_Action(int cell, bool on)
{
    if (Loading() || cell < 0 || cell >= 80)
        return;
    // Cell 27 on page 3 lies in row 3, so it belongs to preset 33, and 27 % 8 = 3 is its loop.
    const int preset = 10 * m_host.Last_Show_Page() + cell / 8;
    if (!Preset_At(preset))
        return;
    Mark_Changed(true);
    App().Relais_Calculate_Radio_Link_and_Store(quint8(preset), quint8(cell % 8), on);
    // Show every loop the link rule changed, without raising the handlers again.
    const auto fill = Fill();
    // The link rule may have switched other loops of the preset, so the whole grid is drawn again
    // and not just this cell.
    R_Rewrite_Values();
}

void Loops_Page::R_OnOff_Action(Check_Box* box) { Cell_Action(box->Index(), box->Value()); }
void Loops_Page::R_OnOff_Radio_Action(Radio_Button* button) { Cell_Action(button->Index(), button->Value()); }

// ---------------------------------------------------------------------------------------------
// Channel groups

void Loops_Page::Relais_Radio_or_Checkbox(int group)
{
    Mark_Changed(true);
    // Two bits per group: 0x09 gives group 0 option 1, with two channel loops, and group 1 option
    // 2, with three.
    const int option = (App().Basic_Settings_Array[7] >> (2 * group)) & 0x03;
    const int channels = kChannelLoops[option];
    for (int row = 0; row <= Last_Row(); ++row) {
        // The first loops of the group, as many as there are channels, become radio buttons and
        // the rest stay check boxes. With three channels, k = 0 to 2 are radios and k = 3 is a
        // box.
        for (int k = 0; k < 4; ++k)
            if (Check_Box* box = R_OnOff(8 * row + 4 * group + k))
                box->setVisible(k >= channels);
        for (int k = 0; k < 4; ++k)
            if (Radio_Button* radio = R_OnOff_Radio(8 * row + 4 * group + k))
                radio->setVisible(k < channels);
    }
    m_host.B_Recalculate_Radio_Buttons_Link_Enable();
    auto* menu = Other<Popup_Menu>(group == 0 ? "B_Relais_Option_A" : "B_Relais_Option_B");
    const int shown = Option_Of(menu ? menu->List_Index() : 0);
    // Presets are brought into line only if the menu differs from the choice recorded last. The
    // recalculation records the new choice, so calling this again without a change leaves the
    // presets alone.
    if (shown != (group == 0 ? m_host.Last_B_Relais_Option_A() : m_host.Last_B_Relais_Option_B()))
        R_Recalculate_Radio_Buttons_Value();
}

void Loops_Page::R_Relais_A_Radio_or_Checkbox() { Relais_Radio_or_Checkbox(0); }
void Loops_Page::R_Relais_B_Radio_or_Checkbox() { Relais_Radio_or_Checkbox(1); }

void Loops_Page::Record_Channel_Group_Options()
{
    auto* a = Other<Popup_Menu>("B_Relais_Option_A");
    auto* b = Other<Popup_Menu>("B_Relais_Option_B");
    auto* link = Other<Check_Box>("B_Link_Radio_Buttons");
    m_host.Last_B_Relais_Option_A() = quint8(Option_Of(a ? a->List_Index() : 0));
    m_host.Last_B_Relais_Option_B() = quint8(Option_Of(b ? b->List_Index() : 0));
    m_host.Last_B_Link_Radio_Buttons() = link && link->Value();
}

void Loops_Page::R_Recalculate_Radio_Buttons_Value()
{
    const Marks_Kept marks;  // bringing presets into line does not by itself count as an edit
    // The configuration's own options, never what the controls show: a refresh reaches here before
    // it has filled them, while they still show the configuration opened before.
    const quint8 groups = App().Basic_Settings_Array[7];
    // For 0x19 the options are 1 and 2, and bit 4 makes the groups linked.
    const int option_a = groups & 0x03;
    const int option_b = (groups & 0x0C) >> 2;
    const bool linked = groups & 0x10;
    // While the window is being filled, the controls may show options of a half-loaded
    // configuration: loaded presets are kept exactly as stored.
    if (!Loading())
        for (const Ref<Preset>& preset : App().Presets_Array)
            if (preset)
                preset->R_Values = KelmiranApp::Normalised_Loops(preset->R_Values, option_a, option_b, linked);
    // Recorded even while loading, when the presets are left alone, so that the next comparison in
    // Relais_Radio_or_Checkbox starts from what the menus show now.
    Record_Channel_Group_Options();
    const auto fill = Fill();
    R_Rewrite_Values();
}
