/*
 * Turns edits of the tap relay's controls into bits of the application's shared tables, and fills
 * the same controls from those tables. A user's choice runs from a handler through a mask on one
 * byte to the save and update marks; the bytes reach the unit later, through the window's
 * store-and-write step. Code that sets controls holds the result of Fill() meanwhile, and the
 * handlers that store choices do nothing to the tables while Loading() is true. The page number
 * belongs to the window and is shared with other pages, so a preset's index is ten times that page
 * plus the row. A name field stores its text when it loses the focus, which has to happen before
 * the page number changes.
 */
#include "advanced/Tap_Relay_Page.h"

#include "advanced/Midi_Mapping_Support.h"
#include "advanced/Preset_Paging.h"
#include "app/App.h"

#include <QApplication>
#include <QSettings>

namespace {

using Midi_Mapping::kAdvancedWindow;
using Midi_Mapping::kSave;
using Midi_Mapping::kUpdate;
using Midi_Mapping::Marks_Kept;
// Bits 0-3 of this byte hold the foot switch item, 32 the use as programmable switch, 64 the
// inversion and 128 the pulse. Several handlers write here, so each masks just its own bits and
// leaves the rest.
constexpr int kRelayByte = 8;  // the tap relay's byte of the loop settings table
constexpr int kLastPage = 12;  // presets 120-127, eight rows

// Taking the focus from a name field raises its LostFocus handler, and that handler is what stores
// the typed name. focusWidget() is null when no widget of the application has the focus.
void Clear_Focus()
{
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
}

// Item of a receive channel pop-up ("Omni", "1" .. "16") for a receive channel byte.
int Channel_Item(quint8 value) { return (value & 16) ? 0 : (value & 15) + 1; }

const char* kRevealKey = "Advanced/Super_User_Reveal_Phrase";

QSettings Program_Settings()
{
    // QSettings cannot be copied, so the object has to be returned straight from this expression;
    // putting it in a local variable first would not compile. The same two names serve reading and
    // writing, so both reach the same store.
    return QSettings(QStringLiteral("Kelmiran"), QStringLiteral("Kelmiran Razavu Vizuzad"));
}

}  // namespace

// The base class asks the window for its registry and loading flag at once, so the window's link
// must be complete before the page is made. The page keeps a reference to it and must not outlive
// it.
Tap_Relay_Page::Tap_Relay_Page(Tap_Relay_Host& window)
    : Window_Page(window.Controls(), window.Flag_Preset_Loading()), m_window(window)
{
}

QStringList Tap_Relay_Page::Layout_Files() { return {QStringLiteral(":/layouts/advanced_tap_relay.json")}; }

Platform::Handler_Table Tap_Relay_Page::Handlers()
{
    using P = Tap_Relay_Page;
    // The window passes this table to the layout builder, which pairs handlers with controls.
    // R_Local_Page_Changed, R_Local_Rewrite_Values and R_Local_Rename_Switches are not listed
    // because other code calls them directly.
    return {
        PLATFORM_HANDLER(P, R_Local_Text_Preset_Name_TextChange),
        PLATFORM_HANDLER(P, R_Local_Text_Preset_Name_GotFocus),
        PLATFORM_HANDLER(P, R_Local_Text_Preset_Name_LostFocus),
        PLATFORM_HANDLER(P, R_Local_Show_PageA_Main_Change),
        PLATFORM_HANDLER(P, R_Local_Show_PageB_Main_Change),
        PLATFORM_HANDLER(P, R_Local_Show_0_127_Main_Change),
        PLATFORM_HANDLER(P, R_Local_OnOff_Action),
        PLATFORM_HANDLER(P, R_Local_Tap_Relais_mode_Action),
        PLATFORM_HANDLER(P, R_Local_use_as_prog_Switch_Action),
        PLATFORM_HANDLER(P, R_Local_use_as_Tap_Action),
        PLATFORM_HANDLER(P, R_Local_RXCH_Main_Change),
        PLATFORM_HANDLER(P, R_Local_RXCH_SW_Main_Change),
        PLATFORM_HANDLER(P, R_Local_SW_No_Change),
        PLATFORM_HANDLER(P, R_Local_Invert_Relais_Action),
        PLATFORM_HANDLER(P, R_Local_Send_Puls_Action),
        PLATFORM_HANDLER(P, R_Local_Text_Unit_GotFocus),
        PLATFORM_HANDLER(P, R_Local_Text_Unit_TextChange),
        PLATFORM_HANDLER(P, R_Local_Btn_Update_Zubrak_Action),
    };
}

QString Tap_Relay_Page::Reveal_Phrase()
{
    // Read from the store at each call and not cached, so a phrase changed by Set_Reveal_Phrase
    // counts from the next keystroke in the name field.
    return Program_Settings().value(QLatin1String(kRevealKey), QStringLiteral("Reveal QX page")).toString();
}

void Tap_Relay_Page::Set_Reveal_Phrase(const QString& phrase)
{
    Program_Settings().setValue(QLatin1String(kRevealKey), phrase);
}

// ---------------------------------------------------------------------------------------------
// Helpers

void Tap_Relay_Page::Mark_Save_and_Update()
{
    // Two marks, because a change has two destinations, the file and the unit. Edits of names
    // raise the save mark alone; switches, options and channels come through here and raise both.
    App().Set_Item_Flag(kAdvancedWindow, kSave, true);
    App().Set_Item_Flag(kAdvancedWindow, kUpdate, true);
}

void Tap_Relay_Page::Show_Rows_For_Page(quint8 page)
{
    // On page 12 rows 8 and 9 would stand for presets 128 and 129, past the last one, 127. Their
    // numbers, names, check boxes and two rectangles are hidden or shown together.
    const bool show = page != kLastPage;
    QList<QWidget*> rows{R_Local_Text_Preset_Name(8), R_Local_Text_Preset_Name(9), R_Local_DynamicText_No_Main(8),
                         R_Local_DynamicText_No_Main(9), R_Local_OnOff(8),          R_Local_OnOff(9),
                         R_Local_Rectangle5(),          R_Local_Rectangle10()};
    for (QWidget* w : rows)
        if (w)
            w->setVisible(show);
}

// The last argument counts only when visible_given is true; a caller that wants to copy just the
// item passes false for both.
void Tap_Relay_Page::Copy_Selector(const char* name, int index, bool visible_given, bool visible)
{
    auto* menu = Controls().Get<Platform::Popup_Menu>(QString::fromLatin1(name));
    if (!menu)
        return;
    menu->Set_List_Index(index);
    if (visible_given)
        menu->setVisible(visible);
}

// ---------------------------------------------------------------------------------------------
// Preset column and paging

void Tap_Relay_Page::R_Local_Text_Preset_Name_TextChange(Platform::Text_Field*)
{
    // Also while loading: the rewrites of the names keep the marks themselves.
    App().Set_Item_Flag(kAdvancedWindow, kSave, true);
}

void Tap_Relay_Page::R_Local_Text_Preset_Name_GotFocus(Platform::Text_Field* field)
{
    if (!field || field->Index() < 0 || field->Index() > 9)
        return;
    m_window.Last_Selected_Preset_Name_Field() = quint8(field->Index());
    // Row 3 on page 4 gives preset 43. The largest result, 129, still fits the byte.
    m_window.Last_Selected_Preset_No() = quint8(field->Index() + 10 * m_window.Last_Show_Page());
}

void Tap_Relay_Page::R_Local_Text_Preset_Name_LostFocus(Platform::Text_Field* field)
{
    // The field that leaves is the one whose row it stores; the shared row number could belong to
    // another page's field by now.
    const int row = field && field->Index() >= 0 ? field->Index() : m_window.Last_Selected_Preset_Name_Field();
    auto* source = R_Local_Text_Preset_Name(row);
    // The page is the one shown at this moment, so whoever changes the page must let this handler
    // run first; Page_Change clears the focus for that reason.
    const int p = 10 * m_window.Last_Show_Page() + row;
    KelmiranApp& app = App();
    if (!source || row > 9 || p >= app.Presets_Array.size() || !app.Presets_Array[p])
        return;
    Preset& preset = *app.Presets_Array[p];
    preset.Name = source->Text();
    // Emptying the name is what makes a preset unused. No mark is raised here, as the text change
    // handler already raised the save mark during typing.
    preset.Used = !preset.Name.isEmpty();
}

void Tap_Relay_Page::Page_Change(Platform::Popup_Menu* menu)
{
    if (Loading())
        return;
    // Without a menu the page becomes -1 and the range check below ends the call, as it does for a
    // menu with no item chosen.
    const int page = menu ? menu->List_Index() : -1;
    if (page < 0 || page > kLastPage)
        return;
    // A name being edited goes into the preset of the page it was typed on.
    Clear_Focus();
    // Held to the end of the method, so the check boxes and selectors set below are not stored as
    // choices of the user. R_Local_Page_Changed goes first because it stores the new page number,
    // before the window rewrites numbers and names.
    const auto fill = Fill();
    R_Local_Page_Changed(quint8(page));
    m_window.Rewrite_Prog_No_Main();
    m_window.Rewrite_Preset_Names();
}

void Tap_Relay_Page::R_Local_Show_PageA_Main_Change(Platform::Popup_Menu* menu) { Page_Change(menu); }
void Tap_Relay_Page::R_Local_Show_PageB_Main_Change(Platform::Popup_Menu* menu) { Page_Change(menu); }

void Tap_Relay_Page::R_Local_Show_0_127_Main_Change(Platform::Popup_Menu* menu)
{
    if (Loading() || !menu)
        return;
    const int numbering = menu->List_Index();
    if (numbering < 0)
        return;
    Mark_Save_and_Update();
    quint8& byte0 = App().Basic_Settings_Array[0];
    const bool from_one = numbering == 1;
    // Bit 64 set means counting from one; 191 is 255 - 64 and clears that bit alone.
    byte0 = from_one ? quint8(byte0 | 64) : quint8(byte0 & 191);
    // The choice is stored by now. What follows just mirrors it in other selectors, whose handlers
    // on this page return while a fill is on.
    const auto fill = Fill();
    auto* a = R_Local_Show_PageA_Main();
    auto* b = R_Local_Show_PageB_Main();
    if (!a || !b)
        return;
    // The two page selectors take turns, one for each numbering. The one about to appear first
    // takes over the item of the one about to go, so the page shown stays the same.
    if (from_one) {
        b->Set_List_Index(a->List_Index());
        a->setVisible(false);
        b->setVisible(true);
    } else {
        a->Set_List_Index(b->List_Index());
        a->setVisible(true);
        b->setVisible(false);
    }
    // isHidden() tells what was set for the selector itself. isVisible() would also be false
    // whenever a parent, such as a tab page, is not on screen, and the copies below would then be
    // hidden wrongly.
    const bool a_shown = !a->isHidden();
    const bool b_shown = !b->isHidden();
    // The selectors with these prefixes have the same three names, so the choice is copied by
    // building the name, for instance "PC_Show_PageA_Main". Their numbering pop-up takes the item
    // and keeps its visibility.
    for (const char* prefix : {"PC", "R"}) {
        const QByteArray p(prefix);
        Copy_Selector((p + "_Show_0_127_Main").constData(), numbering, false, false);
        Copy_Selector((p + "_Show_PageA_Main").constData(), a->List_Index(), true, a_shown);
        Copy_Selector((p + "_Show_PageB_Main").constData(), b->List_Index(), true, b_shown);
    }
    m_window.Rewrite_Prog_No_Main();
}

void Tap_Relay_Page::R_Local_OnOff_Action(Platform::Check_Box* box)
{
    if (Loading() || !box)
        return;
    // Box 5 on page 2 is preset 25. The index is checked before the marks are raised, so a
    // rejected click leaves them alone.
    const int p = box->Index() + 10 * m_window.Last_Show_Page();
    KelmiranApp& app = App();
    if (box->Index() < 0 || p >= app.Presets_Array.size() || !app.Presets_Array[p])
        return;
    Mark_Save_and_Update();
    quint8& values = app.Presets_Array[p]->R_Local_Values;
    values = box->Value() ? quint8(values | 1) : quint8(values & 254);
}

void Tap_Relay_Page::R_Local_Page_Changed(quint8 page)
{
    // During the opening of a file neither the shared page number nor the rows are touched.
    if (App().Flag_Opening_File)
        return;
    m_window.Last_Show_Page() = page;
    Show_Rows_For_Page(page);
    R_Local_Rewrite_Values();
}

void Tap_Relay_Page::R_Local_Rewrite_Values()
{
    // Lives until the method returns, so that filling the boxes and the label does not count as a
    // change by the user.
    Marks_Kept marks;
    const quint8 page = m_window.Last_Show_Page();
    // The rows always belong to the page shown, also after a refresh that set the page itself.
    Show_Rows_For_Page(page);
    // Page 12 has rows 0-7, presets 120 to 127; with ten rows the index would run to 129.
    const int rows = page == kLastPage ? 8 : 10;
    KelmiranApp& app = App();
    for (int r = 0; r < rows; ++r) {
        const int p = 10 * page + r;
        auto* box = R_Local_OnOff(r);
        if (box && p < app.Presets_Array.size() && app.Presets_Array[p])
            box->Set_Value(app.Presets_Array[p]->R_Local_Values & 1);
    }
    // A refresh that left the foot switch item as it was raised no change: name it here.
    R_Local_Rename_Switches();
}

// ---------------------------------------------------------------------------------------------
// Use and mode

void Tap_Relay_Page::R_Local_Tap_Relais_mode_Action(Platform::Radio_Button*)
{
    if (Loading())
        return;
    Mark_Save_and_Update();
    quint8& byte6 = App().Basic_Settings_Array[6];
    // Button 1 is asked, not the one that raised the event, so the result is the same whichever of
    // the pair reports. Without that button the bit is cleared.
    auto* latching = R_Local_Tap_Relais_mode(1);
    byte6 = latching && latching->Value() ? quint8(byte6 | 1) : quint8(byte6 & 254);
}

void Tap_Relay_Page::Use_Change(bool programmable)
{
    // The byte is stored just for a user's choice, but the rest of the method runs during a fill
    // too, so a refresh that raises this handler still gets the right controls enabled and shown.
    if (!Loading()) {
        Mark_Save_and_Update();
        quint8& relay = App().R_Settings_Array[kRelayByte];
        relay = programmable ? quint8(relay | 32) : quint8(relay & 223);
    }
    // The look follows the tap radio itself and not the argument. In tap use the switch controls
    // are disabled or hidden and the two mode buttons appear; in switch use it is the reverse.
    auto* tap = R_Local_use_as_Tap();
    const bool as_tap = tap && tap->Value();
    for (QWidget* placard : {static_cast<QWidget*>(R_Local_Placard_Bottom_Main()),
                             static_cast<QWidget*>(R_Local_Placard_Middle_Main()),
                             static_cast<QWidget*>(R_Local_Placard_Bank_Data())})
        if (placard)
            placard->setEnabled(!as_tap);
    if (auto* canvas = R_Local_Canvas_Bank())
        canvas->setVisible(!as_tap);
    for (int i = 0; i < 2; ++i)
        if (auto* mode = R_Local_Tap_Relais_mode(i))
            mode->setVisible(as_tap);
    if (!as_tap)
        if (auto* pulse = R_Local_Send_Puls(0))
            pulse->setVisible(true);
    for (int i = 0; i < 10; ++i)
        if (auto* box = R_Local_OnOff(i))
            box->setEnabled(!as_tap);
    // Comes last, after the use bit has been stored, because the MIDI Mapping page's relay output
    // choice follows it.
    m_window.PC_Enable_Disable_Relay_Tap_Output();
}

void Tap_Relay_Page::R_Local_use_as_prog_Switch_Action(Platform::Radio_Button* radio)
{
    Use_Change(radio ? radio->Value() : false);
}

void Tap_Relay_Page::R_Local_use_as_Tap_Action(Platform::Radio_Button* radio)
{
    // Inverted, so both radios of the pair give one answer: with the switch radio on, the other
    // handler passes true, and this one passes !false, also true. A radio that is null counts as
    // off in both.
    Use_Change(radio ? !radio->Value() : true);
}

// ---------------------------------------------------------------------------------------------
// Switch options, receive channels, name, update

void Tap_Relay_Page::Receive_Channel_Change(Platform::Popup_Menu* menu, int byte_index)
{
    if (Loading() || !menu)
        return;
    const int item = menu->List_Index();
    if (item < 0 || item > 16)
        return;
    Mark_Save_and_Update();
    quint8& value = App().Basic_Settings_Array[byte_index];
    // 224 keeps the top three bits and clears the channel and the omni bit. Item 10 on a byte of
    // 37 gives 32, then 32 | 9 = 41, which Channel_Item turns back into item 10. Item 0 stores 16
    // and leaves the channel bits at zero.
    value &= 224;
    value |= item == 0 ? 16 : quint8(item - 1);
}

// Distribute_Settings reads the same indices, 2 here and 11 below; a change of either must be made
// in both places.
void Tap_Relay_Page::R_Local_RXCH_Main_Change(Platform::Popup_Menu* menu) { Receive_Channel_Change(menu, 2); }
void Tap_Relay_Page::R_Local_RXCH_SW_Main_Change(Platform::Popup_Menu* menu) { Receive_Channel_Change(menu, 11); }

void Tap_Relay_Page::R_Local_SW_No_Change(Platform::Popup_Menu* menu)
{
    const int item = menu ? menu->List_Index() : -1;
    if (!Loading() && item >= 0 && item <= 8) {
        Mark_Save_and_Update();
        quint8& relay = App().R_Settings_Array[kRelayByte];
        // 240 keeps the option bits. Item 8 sets bit 3 and clears bits 0-2: a byte of 165 becomes
        // 160 | 8 = 168.
        relay = quint8((relay & 240) | item);
    }
    // Outside the condition, so the label also follows an item that a fill has set.
    R_Local_Rename_Switches();
}

void Tap_Relay_Page::R_Local_Rename_Switches()
{
    Marks_Kept marks;
    auto* label = R_Local_DynamicText_Switch();
    auto* sw = R_Local_SW_No();
    if (!label || !sw)
        return;
    const int s = sw->List_Index();
    // Item 8 is "none", and -1 is a pop-up without a choice; neither has a name to show.
    if (s < 0 || s >= 8) {
        label->Set_Text(QStringLiteral("---"));
        return;
    }
    auto* model = Controls().Get<Platform::Popup_Menu>(QStringLiteral("B_Main_Foot_Controller"));
    const int m = model && model->List_Index() >= 0 ? model->List_Index() : 0;
    // The list holds eight names for each foot controller model, so switch 3 of model 2 is entry
    // 19. A position past the end gives an empty string.
    label->Set_Text(App().Switch_Names_List.value(m * 8 + s));
}

void Tap_Relay_Page::Option_Bit_Change(Platform::Check_Box* box, quint8 mask)
{
    if (Loading() || !box)
        return;
    // A box that is not part of an array has a negative index and counts as the first. Index i
    // changes byte 8 + i, hence the check against the table's size before anything is marked.
    const int i = box->Index() < 0 ? 0 : box->Index();
    if (kRelayByte + i >= int(App().R_Settings_Array.size()))
        return;
    Mark_Save_and_Update();
    quint8& value = App().R_Settings_Array[kRelayByte + i];
    value = box->Value() ? quint8(value | mask) : quint8(value & ~mask);
}

void Tap_Relay_Page::R_Local_Invert_Relais_Action(Platform::Check_Box* box) { Option_Bit_Change(box, 64); }
void Tap_Relay_Page::R_Local_Send_Puls_Action(Platform::Check_Box* box) { Option_Bit_Change(box, 128); }

void Tap_Relay_Page::R_Local_Text_Unit_GotFocus(Platform::Text_Area* field)
{
    m_name_at_focus = field ? field->Text() : App().R_Local_Names_Array.value(0);
    // An empty name is a valid one, so a separate flag tells whether the field has taken the focus
    // yet.
    m_name_focus_known = true;
}

void Tap_Relay_Page::R_Local_Text_Unit_TextChange(Platform::Text_Area* field)
{
    KelmiranApp& app = App();
    if (app.Flag_Opening_File || !field)
        return;
    app.Set_Item_Flag(kAdvancedWindow, kSave, true);
    const QString text = field->Text();
    if (text.compare(Reveal_Phrase(), Qt::CaseInsensitive) != 0) {
        // Each change of the text is stored at once, so just before the phrase is complete the
        // table holds all but its last character. That is why the reveal goes back to the name
        // kept at focus and not to the table's.
        app.R_Local_Names_Array[0] = text;
        return;
    }
    if (auto* tabs = Controls().Get<Platform::Tab_Panel>(QStringLiteral("TabPanel_Main")))
        tabs->Set_Caption(7, QStringLiteral("SU"));
    // The phrase opens the page but is no name: the field and the name go back to the name it had
    // when the user came to it, so the phrase is never saved.
    const QString name = field->hasFocus() && m_name_focus_known ? m_name_at_focus : app.R_Local_Names_Array.value(0);
    // Stored before the field is set, so a text change raised by Set_Text finds the table and the
    // field in agreement.
    app.R_Local_Names_Array[0] = name;
    field->Set_Text(name);
    field->moveCursor(QTextCursor::End);
}

void Tap_Relay_Page::R_Local_Btn_Update_Zubrak_Action(Platform::Bevel_Button*)
{
    m_window.Store_Values_and_Write_to_Zubrak();
}

// ---------------------------------------------------------------------------------------------
// Refresh

void Tap_Relay_Page::Distribute_Settings()
{
    const auto fill = Fill();
    KelmiranApp& app = App();
    // A byte of 163 is 128 + 32 + 3: programmable switch, not inverted, pulse on, foot switch item
    // 3.
    const quint8 relay = app.R_Settings_Array[kRelayByte];
    if (auto* use = (relay & 32) ? R_Local_use_as_prog_Switch() : R_Local_use_as_Tap())
        use->Set_Value(true);
    if (auto* invert = R_Local_Invert_Relais(0))
        invert->Set_Value(relay & 64);
    if (auto* pulse = R_Local_Send_Puls(0))
        pulse->Set_Value(relay & 128);
    // Bit 3 set is "none" whatever bits 0-2 hold; the byte keeps its value until the user chooses.
    if (auto* sw = R_Local_SW_No())
        sw->Set_List_Index((relay & 8) ? 8 : relay & 7);

    Preset_Paging::Show_Numbering(R_Local_Show_0_127_Main(), R_Local_Show_PageA_Main(), R_Local_Show_PageB_Main(),
                                  app.Basic_Settings_Array[0] & 64);
    if (auto* pc = R_Local_RXCH_Main())
        pc->Set_List_Index(Channel_Item(app.Basic_Settings_Array[2]));
    if (auto* mode = R_Local_Tap_Relais_mode((app.Basic_Settings_Array[6] & 1) ? 1 : 0))
        mode->Set_Value(true);
    if (auto* ia = R_Local_RXCH_SW_Main())
        ia->Set_List_Index(Channel_Item(app.Basic_Settings_Array[11]));
}

int Tap_Relay_Page::Preset_Page_Chosen() const
{
    return Preset_Paging::Chosen(R_Local_Show_0_127_Main(), R_Local_Show_PageA_Main(), R_Local_Show_PageB_Main());
}

// Sets the selectors and the rows shown, but neither stores the shared page number nor fills the
// check boxes; R_Local_Page_Changed does that.
void Tap_Relay_Page::Choose_Preset_Page(int page)
{
    if (page < 0 || page > kLastPage)
        return;
    const auto fill = Fill();
    Preset_Paging::Choose(R_Local_Show_PageA_Main(), R_Local_Show_PageB_Main(), page);
    Show_Rows_For_Page(quint8(page));
}

void Tap_Relay_Page::Tab_Changed(const Tab_Change& change)
{
    // The selectors follow at every tab change, so they already agree when this page is opened.
    // The check boxes are filled just on entering it.
    Choose_Preset_Page(change.preset_page);
    if (change.entered == Tab())
        R_Local_Page_Changed(quint8(change.preset_page));
}

void Tap_Relay_Page::Set_R_Local_Text_Unit(const QString& name)
{
    if (auto* field = R_Local_Text_Unit())
        field->Set_Text(name);
}
