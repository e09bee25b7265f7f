// The MIDI Mapping grid: a page of presets into the cells, a row of cells back into its preset, the
// switch between the thirteen pages and the grid's keyboard order.
#include "advanced/Midi_Mapping_Page.h"

#include "advanced/Preset_Paging.h"

#include "advanced/Midi_Mapping_Support.h"
#include "app/Hardware_Rules.h"
#include "platform/Controls.h"

#include <QSet>

using namespace Midi_Mapping;

namespace {

void Set_Text(Platform::Text_Field* cell, const QString& text)
{
    if (cell)
        cell->Set_Text(text);
}

void Set_Enabled(QWidget* w, bool on)
{
    if (w)
        w->setEnabled(on);
}

void Set_Shown(QWidget* w, bool on)
{
    if (w)
        w->setVisible(on);
}

QString Byte_Text(int v) { return v == 255 ? QString() : QString::number(v); }

}  // namespace

int Midi_Mapping_Page::Function_Shown(int slot) const
{
    const Platform::Popup_Menu* menu = PC_Function(slot);
    const int f = menu ? menu->List_Index() : -1;
    return f >= 0 ? f : App().PC_Settings_Array[slot] & 7;
}

int Midi_Mapping_Page::Numbering_Shown(int slot) const
{
    const Platform::Popup_Menu* menu = PC_Show_0_127(slot);
    return menu && menu->List_Index() == 1 ? 1 : 0;
}

int Midi_Mapping_Page::Last_Row() const { return m_window.Last_Show_Page() == kLastPage ? 7 : 9; }

bool Midi_Mapping_Page::Scale_Mark(int preset, int slot)
{
    const Preset* p = Preset_At(preset);
    if (!p || slot < 0 || slot > 7)
        return false;
    return !(p->CC_Scale_Percent_Array[slot] >= 100 && p->CC_Scale_Lowest_Val_Array[slot] == 0
             && (p->PC_Special_Function_Array[slot] & 16));
}

void Midi_Mapping_Page::Calculate_Scale_Mark(int preset, int slot)
{
    const int row = preset - 10 * m_window.Last_Show_Page();
    if (row < 0 || row > Last_Row() || slot < 0 || slot > 7)
        return;
    if (Platform::Check_Box* mark = PC_CC_Scale_Flag(row * 8 + slot)) {
        const auto fill = Fill();
        mark->Set_Value(Scale_Mark(preset, slot));
    }
}

// ---------------------------------------------------------------------------------------------
// Keyboard order

void Midi_Mapping_Page::Constructor() { Order_Grid_Focus(); }

// Tab and Shift+Tab go through the grid as it reads: row by row, and within a row slot by slot, the
// number cell (or the tap block's radio button in its place) before the value cell or scaling mark
// beside it. The layouts build the cells in another order (units 5-8 first, even rows apart from odd
// ones), so the grid's controls are taken out of it and put back as one run. The toolkit skips the
// hidden and disabled ones as it moves, so the run holds whatever the slots' functions show and
// whichever preset page is shown.
void Midi_Mapping_Page::Order_Grid_Focus()
{
    QList<QWidget*> run;
    for (int cell = 0; cell < 80; ++cell) {
        const int row = cell / 8;
        const int slot = cell % 8;
        QWidget* tap = row == 5   ? static_cast<QWidget*>(PC_TapTempo_momentary(slot))
                       : row == 6 ? static_cast<QWidget*>(PC_TapTempo_latching(slot))
                                  : nullptr;
        for (QWidget* w : {static_cast<QWidget*>(PC_Values(cell)), tap, static_cast<QWidget*>(CC_Values(cell)),
                           static_cast<QWidget*>(PC_CC_Scale_Flag(cell))})
            if (w && w->focusPolicy() != Qt::NoFocus && (run.isEmpty() || w->window() == run.first()->window()))
                run << w;
    }
    if (run.size() < 2)
        return;
    const QSet<QWidget*> in_run(run.cbegin(), run.cend());

    // The grid lies below the slot settings and is read last: the run follows the last other control
    // of its tab page, so leaving it goes on to whatever the window has after the page. Only controls
    // that take the Tab key count: labels and placards of other pages may sit anywhere in the chain.
    QWidget* page = run.first()->parentWidget();
    while (page && !qobject_cast<Platform::Tab_Panel*>(page->parentWidget()))
        page = page->parentWidget();
    QWidget* anchor = nullptr;
    if (page) {
        for (QWidget* w = run.first()->nextInFocusChain(); w && w != run.first(); w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
                continue;
            if (!page->isAncestorOf(w))
                break;
            if (!in_run.contains(w))
                anchor = w;
        }
    }
    if (anchor)
        QWidget::setTabOrder(anchor, run.first());
    for (qsizetype i = 1; i < run.size(); ++i)
        QWidget::setTabOrder(run[i - 1], run[i]);
}

// ---------------------------------------------------------------------------------------------
// Showing a page

void Midi_Mapping_Page::PC_Rewrite_Values()
{
    Marks_Kept marks;
    // Restores the flag it found, so an outer fill stays silent after this one.
    const auto fill = Fill();
    // What the cells show now comes from the model: a repair pending for the old text is dropped, so
    // "0" or "20" never lands in a preset the user did not edit.
    m_window.CC_Value_is_valid() = true;
    const auto& pc = App().PC_Settings_Array;
    const int page = m_window.Last_Show_Page();
    for (int r = 0; r <= Last_Row(); ++r) {
        const Preset* p = Preset_At(r + 10 * page);
        if (!p)
            continue;
        for (int s = 0; s < 8; ++s) {
            const int f = pc[s] & 7;
            const int cell = r * 8 + s;
            Platform::Text_Field* prog = PC_Values(cell);
            Platform::Text_Field* value = CC_Values(cell);
            switch (f) {
            case 0:
                Set_Text(prog, QString());
                break;
            case 1:
            case 2: {
                const int v = p->PC_Numbers_Array[s];
                Set_Text(prog, v == 255 ? QString() : v == 254 ? QStringLiteral("T") : QString::number(v + Numbering_Shown(s)));
                if (f == 2)
                    Set_Text(value, QString::number(p->CC_Values_Array[s] & 127));
                Set_Enabled(value, v != 255 && v != 254);
                break;
            }
            case 3: {
                const int c = p->CC_Numbers_Array[s];
                Set_Text(prog, Byte_Text(c));
                Set_Text(value, QString::number(p->CC_Values_Array[s] & 127));
                Set_Enabled(value, c != 255);
                break;
            }
            case 4: {
                const int c = p->CC_Numbers_Array[s];
                Set_Text(prog, Byte_Text(c));
                if (Platform::Check_Box* mark = PC_CC_Scale_Flag(cell)) {
                    mark->setEnabled(c != 255);
                    mark->Set_Value(Scale_Mark(r + 10 * page, s));
                }
                break;
            }
            case 5: {
                const int b = p->BPM_Numbers_Array[s];
                Set_Text(value, b == 255 ? QString() : QString::number(b + 20));
                break;
            }
            default:  // codes the function menu lacks
                Set_Text(prog, Byte_Text(p->CC_Numbers_Array[s]));
                break;
            }
        }
    }
    // The tap slots' own settings, on every page.
    for (int s = 0; s < 8; ++s) {
        if ((pc[s] & 7) != 5)
            continue;
        Set_Text(PC_Values(s), Byte_Text(pc[16 + s]));
        Set_Text(PC_Values(24 + s), QString::number(pc[24 + s] * 4));
    }
}

// ---------------------------------------------------------------------------------------------
// Storing a row

void Midi_Mapping_Page::PC_Store_Values(quint8 row)
{
    Mark_Save_and_Update();
    auto number = [](const Platform::Text_Field* cell) {
        return cell ? quint8(Read_Number(cell->Text()) & 0xFF) : quint8(0);
    };
    auto empty = [](const Platform::Text_Field* cell) { return !cell || cell->Text().isEmpty(); };
    const auto& function = m_window.Last_PC_Function();

    // Rows 8 and 9 of the last page stand for no preset.
    Preset* p = row <= 9 ? Preset_At(row + 10 * m_window.Last_Show_Page()) : nullptr;
    if (p) {
        for (int s = 0; s < 8; ++s) {
            const int c = row * 8 + s;
            const Platform::Text_Field* prog = PC_Values(c);
            const Platform::Text_Field* value = CC_Values(c);
            const quint8 v = empty(prog) ? 255 : prog->Text() == QLatin1String("T") ? 254 : number(prog);
            switch (function[s]) {
            case 1:
            case 2:
                if (function[s] == 2)
                    p->CC_Values_Array[s] = number(value);
                // The numbering the cells were written in: while the slot's numbering changes, a
                // cell left on the way still holds its number in the old one.
                p->PC_Numbers_Array[s] = v < 254 ? quint8(v - (m_window.Last_PC_Show_0_127()[s] ? 1 : 0)) : v;
                break;
            case 3:
                p->CC_Numbers_Array[s] = v;
                p->CC_Values_Array[s] = number(value);
                break;
            case 4:
                p->CC_Numbers_Array[s] = v;
                break;
            case 5:
                p->BPM_Numbers_Array[s] = empty(value) ? 255 : quint8((Read_Number(value->Text()) - 20) & 0xFF);
                break;
            default:
                break;
            }
        }
    }
    auto& pc = App().PC_Settings_Array;
    for (int s = 0; s < 8; ++s) {
        if (function[s] != 5)
            continue;
        const Platform::Text_Field* controller = PC_Values(s);
        const Platform::Text_Field* delay = PC_Values(24 + s);
        pc[16 + s] = empty(controller) ? 255 : number(controller);
        pc[24 + s] = empty(delay) ? 0 : quint8((Read_Number(delay->Text()) / 4) & 0xFF);
    }
}

// ---------------------------------------------------------------------------------------------
// The page's share of the window's refresh

void Midi_Mapping_Page::Distribute_Settings()
{
    const auto fill = Fill();
    const auto& pc = App().PC_Settings_Array;
    for (int s = 0; s < 8; ++s) {
        const quint8 slot = pc[s];
        const quint8 out = pc[8 + s];
        Show_Entry(PC_Show_0_127(s), (slot & 128) ? 1 : 0);
        if (Platform::Radio_Button* mode = (slot & 64) ? PC_TapTempo_latching(s) : PC_TapTempo_momentary(s))
            mode->Set_Value(true);
        Show_Entry(PC_Function(s), slot & 7);
        // A code the menu lacks (6, 7) leaves it unselected; the slot keeps its stored code and is
        // laid out for it here, since the menu's change handler has no function to lay out.
        const int shown = PC_Function(s) ? PC_Function(s)->List_Index() : slot & 7;
        m_window.Last_PC_Function()[s] = quint8(shown >= 0 ? shown : slot & 7);
        if (shown < 0)
            Lay_Out_Slot(s, slot & 7);
        Show_Check(PC_OutB(s), out & 128);
        Show_Check(PC_OutA(s), out & 64);
        Show_Check(PC_OutXLR(s), out & 32);
        Show_Entry(PC_TX_CH(s), out & 15);
        Show_Entry(PC_Convert_CC_No(s), pc[16 + s]);
        if ((slot & 7) == 5) {
            if (Platform::Text_Field* tap = PC_Values(s))
                tap->Set_Text(pc[16 + s] == 255 ? QString() : QString::number(pc[16 + s]));
            if (Platform::Text_Field* delay = PC_Values(24 + s))
                delay->Set_Text(QString::number(pc[24 + s] * 4));
        }
    }
    const quint8 byte0 = App().Basic_Settings_Array[0];
    if (Platform::Radio_Button* enable = PC_Table_Enable_RadioButton((byte0 & 128) ? 0 : 1))
        enable->Set_Value(true);
    Preset_Paging::Show_Numbering(PC_Show_0_127_Main(), PC_Show_PageA_Main(), PC_Show_PageB_Main(), byte0 & 64);
    Show_Entry(PC_RXCH_Main(), (byte0 & 16) ? 0 : (byte0 & 15) + 1);
}

int Midi_Mapping_Page::Preset_Page_Chosen() const
{
    return Preset_Paging::Chosen(PC_Show_0_127_Main(), PC_Show_PageA_Main(), PC_Show_PageB_Main());
}

void Midi_Mapping_Page::Choose_Preset_Page(int page)
{
    if (page < 0 || page > kLastPage)
        return;
    const auto fill = Fill();
    Preset_Paging::Choose(PC_Show_PageA_Main(), PC_Show_PageB_Main(), page);
    Show_Rows_For_Page(quint8(page));
}

void Midi_Mapping_Page::Tab_Changed(const Tab_Change& change)
{
    Choose_Preset_Page(change.preset_page);
    if (change.entered == Tab())
        PC_Page_Changed(quint8(change.preset_page));
}

// ---------------------------------------------------------------------------------------------
// Page switching

void Midi_Mapping_Page::PC_Page_Changed(quint8 page)
{
    if (App().Flag_Opening_File || page > kLastPage)
        return;
    m_window.Last_Show_Page() = page;
    Show_Rows_For_Page(page);
    PC_Rewrite_Values();
}

void Midi_Mapping_Page::Show_Rows_For_Page(quint8 page)
{
    const bool last = page == kLastPage;
    for (QWidget* w : {static_cast<QWidget*>(PC_Text_Preset_Name(8)), static_cast<QWidget*>(PC_Text_Preset_Name(9)),
                       static_cast<QWidget*>(PC_DynamicText_No_Main(8)), static_cast<QWidget*>(PC_DynamicText_No_Main(9)),
                       static_cast<QWidget*>(PC_Rectangle5()), static_cast<QWidget*>(PC_Rectangle10()),
                       static_cast<QWidget*>(PC_Rectangle15())})
        Set_Shown(w, !last);
    for (int i = 64; i < 80; ++i) {
        if (last) {
            Set_Shown(PC_Values(i), false);
            Set_Shown(CC_Values(i), false);
            Set_Shown(PC_CC_Scale_Flag(i), false);
            continue;
        }
        const int f = Function_Shown(i % 8);
        if ((f >= 1 && f <= 4) || f > 5)
            Set_Shown(PC_Values(i), true);
        if (f == 2 || f == 3 || f == 5)
            Set_Shown(CC_Values(i), true);
        if (f == 4)
            Set_Shown(PC_CC_Scale_Flag(i), true);
    }
}

void Midi_Mapping_Page::PC_Enable_Disable_Relay_Tap_Output()
{
    const auto* tap = Controls().Get<Platform::Radio_Button>(QStringLiteral("R_Local_use_as_Tap"));
    const bool as_tap = tap && tap->Value();
    // In legacy mode the unit has none of these outputs: the boxes stay greyed whatever the function.
    const bool legacy = Hardware_Rules::Legacy_Mode(App());
    for (int s = 0; s < 8; ++s)
        Set_Enabled(PC_OutXLR(s), !legacy && ((App().PC_Settings_Array[s] & 7) == 5 ? as_tap : true));
}

void Midi_Mapping_Page::Set_PC_Text_Unit(int slot, const QString& name)
{
    if (Platform::Text_Area* area = PC_Text_Unit(slot))
        area->Set_Text(name);
}
