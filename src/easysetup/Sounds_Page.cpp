// The "Sounds" page: the sounds list and the editor of the selected sound.
#include "easysetup/Sounds_Page.h"

#include "dialogs/Dialog_Openers.h"

#include "easysetup/Easy_List_Support.h"
#include "easysetup/Window_Easy_Setup.h"

#include "app/App.h"
#include "app/Catalogue.h"
#include "app/SortColumns.h"
#include "dialogs/Dialog_Openers.h"
#include "common_windows/Window_StringInputDialog.h"
#include "model/SyncHooks.h"
#include "platform/Dialogs.h"
#include "platform/Window_Place.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace {
// Marks a field as holding no value. It shows as blank, and the handlers that store a blank
// program, controller or tempo field write it back.
constexpr byte Empty_Byte = 255;
// A stored marker that shows as the letter "T". It lies above 127, so a plain number from these
// fields cannot collide with it.
constexpr byte T_Byte = 254;
constexpr int Max_Name_Length = 16;
const QColor Tap_Grey(102, 102, 102);

// The number a text starts with, read leniently: blanks, a sign, digits and a fraction; 0 when the
// text starts with no number.
double Text_Number(const QString& text)
{
    // Reads the text in one pass and stops at the first character that does not fit, so " -12.5x"
    // gives -12.5 and "abc" gives 0. Callers that must tell a blank field from a typed 0 have to
    // test the text themselves.
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    // Digits stop being added once the value reaches 1e12, so even a very long entry stays far
    // inside the range of qint64 when Integer_Part converts it.
    double v = 0;
    for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i)
        if (v < 1e12)
            v = v * 10 + t[i].digitValue();
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        double scale = 0.1;
        for (++i; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i, scale /= 10)
            v += t[i].digitValue() * scale;
    }
    return negative ? -v : v;
}

// Cuts towards zero, so 1.9 becomes 1 and -0.5 becomes 0 and then counts as non-negative in the
// range checks.
qint64 Integer_Part(double v) { return qint64(std::trunc(v)); }

// The plain decimal text of a number: "012" becomes "12", a fraction stays ("1.5").
QString Decimal(double v)
{
    if (v == std::trunc(v))
        return QString::number(qint64(v));
    return QString::number(v, 'g', 12);
}

// The low three bits of the slot's settings byte, 0-7, choose which of a sound's values the two
// fields of that slot edit. Bit 7 of the same byte is read separately, as the numbering that
// starts at 1.
int Slot_Function(int slot) { return App().PC_Settings_Array[slot] & 7; }
bool Numbered_From_1(int slot) { return (App().PC_Settings_Array[slot] & 0x80) != 0; }

// Programs are stored from 0 whatever the display. With from_1 set, a stored 0 shows as "1" and
// 127 as "128"; Presets_Preset_No_LostFocus takes the 1 off again. The two markers are tested
// first because they are no numbers.
QString Program_Text(byte v, bool from_1)
{
    if (v == Empty_Byte)
        return QString();
    if (v == T_Byte)
        return QStringLiteral("T");
    return QString::number(int(v) + (from_1 ? 1 : 0));
}

// Drops bit 7 of whatever is stored, so 254 would show as "126". That is why Controller_Text tests
// for the "T" marker before it comes here.
QString Seven_Bit_Text(byte x) { return x == Empty_Byte ? QString() : QString::number(x & 127); }

// A controller number: a stored "T" shows as "T", so leaving the field stores it unchanged.
QString Controller_Text(byte x) { return x == T_Byte ? QStringLiteral("T") : Seven_Bit_Text(x); }

// A tempo is stored less 20: 80 shows as "100", and the highest storable byte, 254, shows as
// "274". The 255 left over stands for a blank field.
QString Tempo_Text(byte b) { return b == Empty_Byte ? QString() : QString::number(int(b) + 20); }

// Looks a device up by its ID, not by its slot, and skips empty slots. Null means that the device
// is not in the rig, which callers must expect because sounds and pedals keep IDs of their own.
const Device_Settings* Device_By_ID(quint32 id)
{
    for (const auto& d : std::as_const(App().Device_Settings_Array))
        if (d && d->ID == id)
            return d.get();
    return nullptr;
}

// Null for a number outside the array as well as for an empty entry, so callers need a single
// test.
Expression_Pedal_Settings* Pedal(int number)
{
    const auto& pedals = App().Expression_Pedal_Settings_Array;
    if (number < 0 || number >= pedals.size())
        return nullptr;
    return pedals[number].get();
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

Sounds_Page::Sounds_Page(class Window_Easy_Setup& window)
    : Window_Page(window.Controls(), window.Flag_Preset_Loading), m_window(window)
{
}

QStringList Sounds_Page::Layout_Files() { return {QStringLiteral(":/layouts/easysetup_sounds.json")}; }

Platform::Handler_Table Sounds_Page::Handlers()
{
    using P = Sounds_Page;
    return {
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_SortColumn),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_CompareRows),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_Change),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_CellTextChange),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_CellGotFocus),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_CellBackgroundPaint),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_CellAction),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_DropObject),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_KeyDown),
        PLATFORM_HANDLER(P, Presets_Listbox_Presets_CellKeyDown),
        PLATFORM_HANDLER(P, Presets_PushButton_New_Action),
        PLATFORM_HANDLER(P, Presets_PushButton_Delete_Action),
        PLATFORM_HANDLER(P, Presets_PushButton_Rename_Action),
        PLATFORM_HANDLER(P, Presets_Preset_No_LostFocus),
        PLATFORM_HANDLER(P, Presets_Preset_No_GotFocus),
        PLATFORM_HANDLER(P, Presets_Preset_No_TextChange),
        PLATFORM_HANDLER(P, Presets_CC_No_LostFocus),
        PLATFORM_HANDLER(P, Presets_CC_No_GotFocus),
        PLATFORM_HANDLER(P, Presets_CC_No_TextChange),
        PLATFORM_HANDLER(P, Presets_CC_Scale_MouseDown),
        PLATFORM_HANDLER(P, Presets_Textfield_Relais_TextChange),
        PLATFORM_HANDLER(P, Presets_CheckBox_Relais_Action),
        PLATFORM_HANDLER(P, Presets_Radio_Button_Relais_Action),
        PLATFORM_HANDLER(P, Presets_Textfield_Relais_Tap_TextChange),
        PLATFORM_HANDLER(P, Presets_CheckBox_Relais_Tap_Action),
        PLATFORM_HANDLER(P, Presets_Expression_Pedal_Device_Change),
        PLATFORM_HANDLER(P, Presets_Expression_Pedal_CC_No_Change),
        PLATFORM_HANDLER(P, Presets_Btn_Expression_Delete_MouseDown),
        PLATFORM_HANDLER(P, Presets_Btn_Update_Presets_Action),
    };
}

// Sets the page's first state, then hands callbacks to the sort restore and the sync hooks. Each
// callback holds a guarded pointer to the window and tests it first, so once the window is gone
// the row count reads 0 and the others do nothing.
void Sounds_Page::Constructor()
{
    for (int i = 0; i < 2; ++i)
        if (auto* well = Presets_Btn_Expression_Delete(i))
            well->Set_Image(trash_small1());
    m_window.Flag_Preset_Loading = false;
    Presets_Relais_A_Radio_or_Checkbox();
    Presets_Relais_B_Radio_or_Checkbox();
    // Sorted by its first column from the start.
    Presets_Listbox_Presets()->Press_Header(0);

    // The sort restore presses a heading as the user would, except that the same heading again
    // keeps the direction: the restore must leave the list sorted as it was stored.
    QPointer<class Window_Easy_Setup> self(&m_window);
    Sort_Columns_Register_List(Sort_List::Presets_Listbox_Presets, &m_window, [self](int column) {
        if (!self)
            return;
        Sounds_Page* page = self->Sounds();
        Platform::List_Box* list = page->Presets_Listbox_Presets();
        Platform::Event_Args args;
        args.column = column;
        if (page->Presets_Listbox_Presets_SortColumn(list, args))
            return;
        // SortColumn has stored the chosen order and returned false, which leaves the sorting to
        // its caller, so it is done here. The direction is not touched.
        list->Set_Sorted_Column(column);
        list->Sort();
    });

    auto& sync = Sync::Hooks().Easy_Setup;
    sync.Presets_Listbox_Row_Count = [self] { return self ? self->Sounds()->Presets_Listbox_Presets()->List_Count() : 0; };
    sync.Presets_Rebuild_Listbox_Presets = [self] {
        if (self)
            self->Sounds()->Presets_Rebuild_Listbox_Presets();
    };
    sync.Presets_Relais_A_Radio_or_Checkbox = [self] {
        if (self)
            self->Sounds()->Presets_Relais_A_Radio_or_Checkbox();
    };
    sync.Presets_Relais_B_Radio_or_Checkbox = [self] {
        if (self)
            self->Sounds()->Presets_Relais_B_Radio_or_Checkbox();
    };
}

// Finds the sound through the row's tag, which holds its index in Presets_Array, so the result
// does not depend on how the list is sorted. It gives null without a selection, for an index past
// the end or for an empty entry. The number is written only on success.
Preset* Sounds_Page::Selected_Sound(byte* number) const
{
    const Platform::List_Box* list = Presets_Listbox_Presets();
    const int row = list->List_Index();
    if (row < 0)
        return nullptr;
    const byte n = byte(list->Row_Tag(row).toUInt() & 0xFF);
    const auto& sounds = App().Presets_Array;
    if (n >= sounds.size() || !sounds[n])
        return nullptr;
    if (number)
        *number = n;
    return sounds[n].get();
}

// The save mark is set for every edit that comes through here, the update mark only on request.
// Changes of a sound's name in the list, by typing or by Rename, set the save mark directly and
// leave the update mark alone.
void Sounds_Page::Mark_Edited(bool unit_too)
{
    m_window.Set_Save_Mark(true);
    if (unit_too)
        m_window.Set_Update_Mark(true);
}

// ---------------------------------------------------------------------------------------------
// Shaping the page after the rig

void Sounds_Page::Rig_Rebuild_Presets_Page()
{
    // A slot with a device gets the device layout. Any other slot is first laid out by its
    // function, and slots 6 and 7 then go through Pedal_Column, which covers that layout if a
    // pedal sits there. The order matters because the pedal layout hides fields that the function
    // layout has just shown.
    for (int s = 0; s < 8; ++s) {
        const auto& devices = App().Device_Settings_Array;
        if (s < devices.size() && devices[s]) {
            Device_Column(s, *devices[s]);
            continue;
        }
        Slot_Function_Column(s);
        if (s == 6)
            Pedal_Column(6, m_window.Exp_Pedal_Slot_6);
        else if (s == 7)
            Pedal_Column(7, m_window.Exp_Pedal_Slot_7);
    }

    // Bit 5 of this settings byte decides whether the tap relay can be set per sound; without it
    // the check box and its name field are disabled and the caption turns grey.
    const bool programmable = (App().R_Settings_Array[8] & 32) != 0;
    if (auto* box = Presets_CheckBox_Relais_Tap())
        box->setEnabled(programmable);
    if (auto* name = Presets_Textfield_Relais_Tap())
        name->setEnabled(programmable);
    Presets_Text_4()->Set_Text_Color(programmable ? QColor(0, 0, 0) : Tap_Grey);

    // Comes after the columns are shaped, because emptying the page also disables the placards
    // that Device_Column and Slot_Function_Column have just enabled. They come back when a sound
    // is shown.
    Presets_Distribute_Preset(-1);
    m_window.Set_Save_Mark(true);
}

// Sets the texts and the visibility of the column anew, since the same controls may have served
// another layout before. A device whose model is not in the catalogue keeps its name but gets a
// blank model line and no bank row.
void Sounds_Page::Device_Column(int s, const Device_Settings& device)
{
    // A column that was a slot-function or pedal column before gets its layout state back first.
    const Ref<Model> model = Catalogue::Find_Model(App().Manufacturers_Array, device.Manufacturer_ID, device.Model_ID);
    Presets_Text_Device(s)->Set_Text(device.Name);
    Presets_Text_Model(s)->Set_Text(model ? model->Name : QString());
    Presets_Text_Model(s)->show();
    Presets_Text_Preset_No(s)->Set_Text(QStringLiteral("Preset No:"));
    Presets_Text_Preset_No(s)->show();
    Presets_Preset_No(s)->show();
    Presets_Text_Bank_No(s)->Set_Text(QStringLiteral("Bank No:"));
    const bool bank = model && model->Uses_Bank_Select;
    Presets_Text_Bank_No(s)->setVisible(bank);
    Presets_CC_No(s)->setVisible(bank);
    Presets_CC_Scale(s)->hide();
    // The pedal controls exist in two rows, row 0 for slot 6 and row 1 for slot 7, hence the
    // subtraction here and in Pedal_Column.
    if (s >= 6)
        Hide_Pedal_Row(s - 6);
    Presets_Placard_Unit(s)->setEnabled(true);
}

// Lays out a slot without a device. The function decides the captions, which of the two rows are
// visible and whether the scale box takes the place of the second field. Show_Slot uses the same
// function number to choose the values, so a new function has to be added in both.
void Sounds_Page::Slot_Function_Column(int s)
{
    const QString name = App().Slot_Names_Array.value(s);
    Presets_Text_Device(s)->Set_Text(name.isEmpty() ? QStringLiteral("Device ") + QString::number(s) : name);
    Presets_Text_Model(s)->Set_Text(QString());
    const int f = Slot_Function(s);
    Presets_Placard_Unit(s)->setEnabled(f != 0);
    Platform::Label* first = Presets_Text_Preset_No(s);
    Platform::Label* second = Presets_Text_Bank_No(s);
    // Sets all four visibilities in one call, so nothing from the slot's former function stays on
    // screen. The arguments are caption and field of the first row, then caption and field of the
    // second.
    auto rows = [&](bool first_shown, bool first_field, bool second_shown, bool second_field) {
        first->setVisible(first_shown);
        Presets_Preset_No(s)->setVisible(first_field);
        second->setVisible(second_shown);
        Presets_CC_No(s)->setVisible(second_field);
    };
    switch (f) {
    case 0:
        rows(false, false, false, false);
        break;
    case 1:
        first->Set_Text(QStringLiteral("Preset No:"));
        rows(true, true, false, false);
        break;
    case 2:
        first->Set_Text(QStringLiteral("Preset No:"));
        second->Set_Text(QStringLiteral("Bank No:"));
        rows(true, true, true, true);
        break;
    case 3:
        first->Set_Text(QStringLiteral("CC No:"));
        second->Set_Text(QStringLiteral("CC Value:"));
        rows(true, true, true, true);
        break;
    // The second caption is shown without its text field because the scale check box, made visible
    // below the switch, takes that place.
    case 4:
        first->Set_Text(QStringLiteral("CC No:"));
        second->Set_Text(QStringLiteral("Scale:"));
        rows(true, true, true, false);
        break;
    // A tempo slot uses only the second row, so its number is edited by the Presets_CC_No handlers
    // and not by the Presets_Preset_No ones.
    case 5:
        second->Set_Text(QStringLiteral("BPM:"));
        rows(false, false, true, true);
        break;
    default:  // 6 and 7 name no function: both rows stay as they were
        break;
    }
    Presets_CC_Scale(s)->setVisible(f == 4);
}

void Sounds_Page::Hide_Pedal_Row(int r)
{
    Presets_Expression_Pedal_Device(r)->hide();
    Presets_Expression_Pedal_CC_No(r)->hide();
    Presets_Btn_Expression_Delete(r)->hide();
}

// Covers slot 6 or 7 with the pedal controls. The byte p is the pedal's index, 0 or 1; a greater
// value means that no pedal took this slot, and then the pedal row is hidden and the function
// layout stays. Index 1 is shown as "Expression Pedal 2".
void Sounds_Page::Pedal_Column(int s, byte p)
{
    const int r = s - 6;
    const Expression_Pedal_Settings* pedal = p <= 1 ? Pedal(p) : nullptr;
    if (!pedal) {
        Presets_Text_Model(s)->show();
        if (s == 7)
            Presets_Text_Preset_No(7)->Set_Text(QStringLiteral("Preset No"));
        Hide_Pedal_Row(r);
        return;
    }
    Presets_Text_Device(s)->Set_Text(QStringLiteral("Expression Pedal ") + QString::number(p + 1));
    Presets_Text_Model(s)->hide();
    Presets_CC_No(s)->hide();
    Presets_Preset_No(s)->hide();
    Presets_Expression_Pedal_CC_No(r)->show();
    Presets_Btn_Expression_Delete(r)->show();
    Presets_Text_Bank_No(s)->hide();
    Presets_CC_Scale(s)->hide();
    // In mode 2 the target device belongs to the pedal itself, so its name is shown as plain text
    // and the device pop-up is hidden. In the other modes the pop-up is filled with the devices of
    // the rig, each row tagged with the device ID that the change handler stores.
    if (pedal->Operation_Mode_ID == 2) {
        Presets_Text_Preset_No(s)->show();
        Presets_Expression_Pedal_Device(r)->hide();
        // A target that has left the rig reads as no target.
        const Device_Settings* target = Device_By_ID(pedal->Rel_Device_ID);
        Presets_Text_Preset_No(s)->Set_Text(target ? target->Name : QStringLiteral("Control Change No:"));
    } else {
        Presets_Text_Preset_No(s)->hide();
        Platform::Popup_Menu* menu = Presets_Expression_Pedal_Device(r);
        menu->show();
        const auto fill = Fill();  // refilling is no choice of the user's
        menu->Delete_All_Rows();
        for (const auto& d : std::as_const(App().Device_Settings_Array))
            if (d)
                menu->Add_Row(d->Name, QVariant::fromValue<quint32>(d->ID));
    }
    const auto fill = Fill();
    Presets_Rebuild_Expression_Pedal_CC_List(byte(r), pedal->Rel_Device_ID);
}

// Fills the controller pop-up of one pedal row for a target device. Each row is tagged with its
// controller number, and selecting or storing goes by that tag, so neither the text nor the
// position of a row matters.
void Sounds_Page::Presets_Rebuild_Expression_Pedal_CC_List(byte row, quint32 device_id)
{
    Platform::Popup_Menu* menu = Presets_Expression_Pedal_CC_No(row);
    if (!menu)
        return;
    // Clearing comes before the test for a missing target, so that a pedal without a device ends
    // with an empty list and not with the choices of its former device.
    menu->Delete_All_Rows();
    if (device_id == No_Device_ID)
        return;
    // A device no longer in the rig, or one whose model the catalogue lacks, gets the generic list.
    Ref<Model> model;
    if (const Device_Settings* d = Device_By_ID(device_id))
        model = Catalogue::Find_Model(App().Manufacturers_Array, d->Manufacturer_ID, d->Model_ID);
    for (const auto& row_data : Catalogue::Pedal_CC_Rows(App().Manufacturers_Array, model))
        menu->Add_Row(row_data.text, QVariant::fromValue<quint32>(quint32(row_data.cc)));
}

// ---------------------------------------------------------------------------------------------
// Loop controls

void Sounds_Page::Show_Relais_Group(int g, int option)
{
    // Decides for four loops, starting at loop g, whether each shows a radio button or a check
    // box. Option 0 gives four check boxes. Options 1, 2 and 3 turn the first two, three or four
    // into radio buttons: with option 2, loops g to g+2 are radio buttons and g+3 keeps its check
    // box.
    for (int k = 0; k < 4; ++k) {
        const bool radio = k < (option == 0 ? 0 : option + 1);
        Presets_CheckBox_Relais(g + k)->setVisible(!radio);
        Presets_Radio_Button_Relais(g + k)->setVisible(radio);
    }
}

// Bits 0-1 of this byte hold the option for the first four loops and bits 2-3 the one for the last
// four. A value of 9 gives option 1 here and option 2 there: loops 0-1 and 4-6 become radio
// buttons.
void Sounds_Page::Presets_Relais_A_Radio_or_Checkbox() { Show_Relais_Group(0, App().Basic_Settings_Array[7] & 3); }

void Sounds_Page::Presets_Relais_B_Radio_or_Checkbox()
{
    Show_Relais_Group(4, (App().Basic_Settings_Array[7] & 12) >> 2);
}

// Shows the stored loop states of a sound, given by its index in Presets_Array and not by its list
// row. An index without a record leaves the controls as they are.
void Sounds_Page::Presets_Distribute_Relais(byte sound)
{
    const auto fill = Fill();
    const auto& sounds = App().Presets_Array;
    if (sound < sounds.size() && sounds[sound]) {
        const Preset& p = *sounds[sound];
        for (int k = 0; k < 8; ++k) {
            // Bit k belongs to loop k, so 5 switches on loops 0 and 2. The value goes to whichever
            // of the two controls Show_Relais_Group left in use. isHidden() reflects the control's
            // own setting, whereas isVisible() would also be false for both while the whole page
            // is not on screen.
            const bool on = (p.R_Values >> k) & 1;
            if (!Presets_CheckBox_Relais(k)->isHidden())
                Presets_CheckBox_Relais(k)->Set_Value(on);
            else if (!Presets_Radio_Button_Relais(k)->isHidden())
                Presets_Radio_Button_Relais(k)->Set_Value(on);
        }
        Show_Check(Presets_CheckBox_Relais_Tap(), p.R_Local_Values & 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Showing a sound

bool Sounds_Page::CC_Scale_Ticked(const Preset& sound, int s)
{
    // Scaling counts as neutral with at least 100 percent, a lowest value of 0 and bit 4 set in
    // the special function byte. Deleting a sound writes exactly 100, 0 and 16, so a cleared
    // record shows an empty box.
    const bool neutral = sound.CC_Scale_Percent_Array[s] >= 100 && sound.CC_Scale_Lowest_Val_Array[s] == 0
                         && (sound.PC_Special_Function_Array[s] & 16);
    return !neutral;
}

// Shows the sound of a list row, or empties the page for -1, a row past the end or a row whose tag
// leads to no record. Filling the controls must not look like typing, so it all happens under
// Fill, which the change handlers detect through Loading().
void Sounds_Page::Presets_Distribute_Preset(qint64 row)
{
    const auto fill = Fill();
    Platform::List_Box* list = Presets_Listbox_Presets();
    const auto& sounds = App().Presets_Array;
    byte n = 0;
    // Tested in two steps so that the tag is read only from a row that exists.
    bool shown = row >= 0 && row < list->List_Count();
    if (shown) {
        n = byte(list->Row_Tag(int(row)).toUInt() & 0xFF);
        shown = n < sounds.size() && sounds[n];
    }
    if (!shown) {
        Empty_Page();
        return;
    }
    const Preset& sound = *sounds[n];
    for (int s = 0; s < 8; ++s)
        Show_Slot(sound, s);
    Presets_Distribute_Relais(n);
    Presets_Placard_3()->setEnabled(true);
    Presets_Placard_4()->setEnabled(true);
}

// Picks the sound's values by the slot's function, matching the captions set in
// Slot_Function_Column. Functions 0, 6 and 7 write no text. The LostFocus handlers store into the
// same arrays that are read here.
void Sounds_Page::Show_Slot(const Preset& sound, int s)
{
    const int f = Slot_Function(s);
    Platform::Text_Field* first = Presets_Preset_No(s);
    Platform::Text_Field* second = Presets_CC_No(s);
    switch (f) {
    case 1:
        first->Set_Text(Program_Text(sound.PC_Numbers_Array[s], Numbered_From_1(s)));
        break;
    case 2:
        first->Set_Text(Program_Text(sound.PC_Numbers_Array[s], Numbered_From_1(s)));
        second->Set_Text(Seven_Bit_Text(sound.CC_Values_Array[s]));
        break;
    case 3:
        first->Set_Text(Controller_Text(sound.CC_Numbers_Array[s]));
        second->Set_Text(Seven_Bit_Text(sound.CC_Values_Array[s]));
        break;
    case 4:
        first->Set_Text(Controller_Text(sound.CC_Numbers_Array[s]));
        // The tick is worked out from the stored scaling values and is not stored itself.
        Presets_CC_Scale(s)->Set_Value(CC_Scale_Ticked(sound, s));
        // As typing leaves it: the box opens its dialog once the slot has a controller number.
        Presets_CC_Scale(s)->setEnabled(!first->Text().isEmpty());
        if (s == 6)
            Show_Pedal_Row(sound, 6, m_window.Exp_Pedal_Slot_6);
        else if (s == 7)
            Show_Pedal_Row(sound, 7, m_window.Exp_Pedal_Slot_7);
        break;
    case 5:
        second->Set_Text(Tempo_Text(sound.BPM_Numbers_Array[s]));
        break;
    default:
        break;
    }
    Presets_Placard_Unit(s)->setEnabled(f != 0);
}

// Selects the sound's target in the pedal pop-ups. Nothing is selected for a missing pedal or for
// a mode below 2. The device is kept per pedal, index p, while the controller number is kept per
// slot, index s.
void Sounds_Page::Show_Pedal_Row(const Preset& sound, int s, byte p)
{
    const Expression_Pedal_Settings* pedal = p <= 1 ? Pedal(p) : nullptr;
    if (!pedal || pedal->Operation_Mode_ID < 2)
        return;
    const int r = s - 6;
    // Only mode 3 takes the device from the sound, so the controller list has to be rebuilt for
    // that device before a controller can be selected in it. In mode 2 the list that Pedal_Column
    // built for the pedal's own device still holds.
    if (pedal->Operation_Mode_ID == 3) {
        const quint32 device = sound.Exp_Pedal_Device_ID[p];
        // The row tagged with the device, so a pop-up older than the rig never picks another one.
        Platform::Popup_Menu* menu = Presets_Expression_Pedal_Device(r);
        int found = -1;
        // A device that has left the rig gives -1, so the pop-up shows no choice, while the stored
        // ID stays untouched in the sound.
        if (Device_By_ID(device))
            for (int i = 0; i < menu->List_Count() && found < 0; ++i)
                if (menu->Row_Tag(i).toUInt() == device)
                    found = i;
        menu->Set_List_Index(found);
        Presets_Rebuild_Expression_Pedal_CC_List(byte(r), device);
    }
    Platform::Popup_Menu* cc = Presets_Expression_Pedal_CC_No(r);
    const byte wanted = sound.CC_Numbers_Array[s];
    int found = -1;
    for (int i = 0; i < cc->List_Count() && found < 0; ++i)
        if ((cc->Row_Tag(i).toUInt() & 0xFF) == wanted)
            found = i;
    // If no row carries the stored controller number, the index is -1 and the pop-up shows no
    // choice.
    cc->Set_List_Index(found);
}

// Clears what belongs to a single sound and disables the placards. It relies on the caller's Fill:
// without it, each cleared field would reach its change handler as if the user had emptied it.
void Sounds_Page::Empty_Page()
{
    for (int s = 0; s < 8; ++s) {
        Presets_Preset_No(s)->Set_Text(QString());
        Presets_CC_No(s)->Set_Text(QString());
        Presets_CheckBox_Relais(s)->Set_Value(false);
    }
    Show_Check(Presets_CheckBox_Relais_Tap(), false);
    for (int r = 0; r < 2; ++r) {
        Presets_Expression_Pedal_Device(r)->Set_List_Index(-1);
        Presets_Expression_Pedal_CC_No(r)->Set_List_Index(-1);
    }
    Presets_Placard_3()->setEnabled(false);
    for (int s = 0; s < 8; ++s)
        Presets_Placard_Unit(s)->setEnabled(false);
    Presets_Placard_4()->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Sounds list

void Sounds_Page::Presets_Rebuild_Listbox_Presets()
{
    // Refills the list from the model, so edits of the sounds need no bookkeeping in the rows.
    // New, Delete and a drag all end here, as does the window's refresh.
    Platform::List_Box* list = Presets_Listbox_Presets();
    KelmiranApp& app = App();
    // Remembers the row position, not the sound, so after a reorder the selection stays on the
    // same line even if another sound is there now.
    int kept = -1;
    {
        const auto fill = Fill();
        kept = list->List_Index();
        // Bit 6 of this byte shifts the displayed numbers by one. The first sound then shows as
        // "1" but keeps the tag 0, so code that needs the index must read the tag and not the
        // cell.
        const int offset = (app.Basic_Settings_Array[0] & 0x40) ? 1 : 0;
        list->Delete_All_Rows();
        // Ends as the index of the last used sound, or -1 if there is none. The New command takes
        // the index after it.
        m_window.Highest_Presets_Index_Number = -1;
        const auto& sounds = app.Presets_Array;
        for (int i = 0; i < sounds.size() && i < 128; ++i) {
            // Records stay in the array when their sound is deleted; those not marked as used get
            // no row, so a row number and a sound's index can differ.
            if (!sounds[i] || !sounds[i]->Used)
                continue;
            list->Add_Row(QStringList{QString::number(i + offset), sounds[i]->Name});
            list->Set_Row_Tag(list->Last_Index(), QVariant::fromValue<quint32>(quint32(i)));
            m_window.Highest_Presets_Index_Number = i;
        }
        list->Set_Column_Alignment(0, Qt::AlignRight);
        list->Set_Column_Editable(1, true);
        // The Songs page offers the same sounds in its pop-ups, so they are rebuilt with every
        // change of this list.
        m_window.Songs()->Songs_Rebuild_Preset_Pulldowns();
        // Bit 0 of byte 61 keeps the order: set means by name. Dragging is allowed only in number
        // order, because a drop turns the row position into the sound's new index.
        const int column = (app.Basic_Settings_Array[61] & 1) ? 1 : 0;
        list->Set_Drag_Reorder(column == 0);
        list->Set_Sorted_Column(column);
        list->Set_Column_Sort_Direction(column, 1);
        list->Sort();
    }

    // The selection is made with the caller's flag: a handler's rebuild shows the selected sound
    // through the list's change, the window's refresh shows it once every list is rebuilt.
    const int count = list->List_Count();
    // Keeps the former line if it still exists and otherwise takes the first. With five rows and
    // the last one deleted, the kept index 4 is not below the new count of 4, so row 0 is chosen.
    // An empty list gives -1.
    const int target = count == 0 ? -1 : (kept >= 0 && kept < count ? kept : 0);
    const int before = list->List_Index();
    list->Set_List_Index(target);
    // Selecting what is selected already raises no change, yet the page must follow the list.
    if (list->List_Index() == before)
        Presets_Listbox_Presets_Change(list);
}

// Stores the chosen order in the settings and allows or bars dragging to match. Returning false
// leaves the sorting itself to the caller, as the sort restore in Constructor shows.
bool Sounds_Page::Presets_Listbox_Presets_SortColumn(Platform::List_Box* list, Platform::Event_Args& args)
{
    byte& order = App().Basic_Settings_Array[61];
    if (args.column == 1) {
        order = byte(order | 1);
        list->Set_Drag_Reorder(false);
    } else {
        order = App().BitClear(order, 1);
        list->Set_Drag_Reorder(true);
    }
    return false;
}

// Compares the number column by value, since as text "10" would come before "9". For the name
// column it returns false and gives no result of its own.
bool Sounds_Page::Presets_Listbox_Presets_CompareRows(Platform::List_Box* list, Platform::Event_Args& args)
{
    if (args.column != 0)
        return false;
    const double a = Text_Number(list->Cell(args.row, 0));
    const double b = Text_Number(list->Cell(args.row2, 0));
    args.result = a < b ? -1 : (a > b ? 1 : 0);
    return true;
}

void Sounds_Page::Presets_Listbox_Presets_Change(Platform::List_Box* list)
{
    // Placed before the Loading() test so that the button follows the row count while the list is
    // being filled too.
    Presets_Btn_Update_Presets()->setEnabled(list->List_Count() > 0);
    // While code fills the list the selection moves through rows no one chose.
    if (Loading())
        return;
    if (m_window.Invalid_Row_Num == -1) {
        m_window.Clear_Focus();
        Presets_Distribute_Preset(list->List_Index());
        // Gives the keyboard back to the list after the focus was cleared, but not when the page
        // is out of sight, where it would take the focus from a visible page.
        if (list->isVisible())
            list->setFocus();
        return;
    }
    // A name was emptied: its row gets its editor again, holding the remembered text (the empty
    // one, so the user types a valid name), once the list has finished the selection change that
    // brought us here.
    const int row = int(m_window.Invalid_Row_Num);
    // The mark is taken off before the cell is opened again, so the next selection change is
    // handled normally and does not end here a second time.
    m_window.Invalid_Row_Num = -1;
    if (row < 0 || row >= list->List_Count())
        return;
    Platform::Beep();
    QPointer<Platform::List_Box> guarded(list);
    // Copied now because the remembered text is shared by all fields of the page and may be
    // overwritten before the delayed call runs.
    const QString text = m_window.Last_Selected_Field_Value;
    QTimer::singleShot(0, list, [this, guarded, row, text] {
        if (!guarded || row >= guarded->List_Count())
            return;
        // Opening the editor and setting its text again must not count as typing, which would set
        // the refusal mark anew through CellTextChange.
        const auto fill = Fill();
        Easy_List::Reopen_Cell(guarded, row, 1, Stored_Name(guarded, row), text);
    });
}

// The name as the model has it, which can differ from the cell while an edit is refused or
// pending. If the tag leads to no record, the cell's own text is returned.
QString Sounds_Page::Stored_Name(const Platform::List_Box* list, int row)
{
    const auto& sounds = App().Presets_Array;
    const quint32 n = list->Row_Tag(row).toUInt();
    return n < quint32(sounds.size()) && sounds[n] ? sounds[n]->Name : list->Cell(row, 1);
}

// Remembers the name before the first keystroke, so that CellTextChange has something to go back
// to.
void Sounds_Page::Presets_Listbox_Presets_CellGotFocus(Platform::List_Box* list, Platform::Event_Args&)
{
    if (Loading())
        return;
    const int row = list->List_Index();
    m_window.Last_Selected_Field_Value = list->Cell(row, 1);
}

// Runs while a name is being typed and stores nothing in the sound; CellAction does that. It keeps
// the last acceptable text in Last_Selected_Field_Value and marks the row when the text is empty.
void Sounds_Page::Presets_Listbox_Presets_CellTextChange(Platform::List_Box* list, Platform::Event_Args& args)
{
    if (Loading() || args.column != 1)
        return;
    const QString t = args.text;
    // An empty name is not refused at once, since the user may be clearing the cell to type a new
    // one. The row is only marked; CellAction then stores nothing, and the next selection change
    // sends the user back to the cell.
    m_window.Invalid_Row_Num = t.isEmpty() ? list->List_Index() : -1;
    if (t.size() > Max_Name_Length) {
        // The editor gets the last good text before it closes, so the longer one is never stored.
        if (QLineEdit* editor = list->Cell_Editor())
            editor->setText(m_window.Last_Selected_Field_Value);
        m_window.Clear_Focus();
        list->Set_Cell(list->List_Index(), 1, m_window.Last_Selected_Field_Value);
        Platform::Beep();
        return;
    }
    m_window.Last_Selected_Field_Value = t;
}

// Stores a finished edit in the sound. While a refusal is pending it returns at once, so the model
// keeps its old name.
void Sounds_Page::Presets_Listbox_Presets_CellAction(Platform::List_Box* list, Platform::Event_Args& args)
{
    if (m_window.Invalid_Row_Num != -1)
        return;
    // The committed cell is the selected one; its row is the edited sound's.
    const int row = args.row >= 0 ? args.row : list->List_Index();
    const auto& sounds = App().Presets_Array;
    const byte n = byte(list->Row_Tag(row).toUInt() & 0xFF);
    if (row < 0 || row >= list->List_Count() || n >= sounds.size() || !sounds[n])
        return;
    QString name = list->Cell(row, 1);
    // An editor re-opened empty and closed without a keystroke: refused as when it was emptied.
    if (name.isEmpty()) {
        m_window.Invalid_Row_Num = row;
        return;
    }
    // A name longer than 16 characters that got past the typing check is replaced by the last
    // accepted text, and the cell is set to match what is stored.
    if (name.size() > Max_Name_Length) {
        name = m_window.Last_Selected_Field_Value.left(Max_Name_Length);
        list->Set_Cell(row, 1, name);
    }
    m_window.Set_Save_Mark(true);
    sounds[n]->Name = name;
    m_window.Invalid_Row_Num = -1;
}

bool Sounds_Page::Presets_Listbox_Presets_KeyDown(Platform::List_Box* list, Platform::Event_Args& args)
{
    return Easy_List::Step_Row_On_Tab(list, args);
}

// Lets Tab and Shift+Tab walk through the names with the editor open. Returning true marks the key
// as dealt with; Escape and all other keys return false.
bool Sounds_Page::Presets_Listbox_Presets_CellKeyDown(Platform::List_Box* list, Platform::Event_Args& args)
{
    // Escape gives the cell its stored name back: nothing refused is left.
    if (args.key == Qt::Key_Escape) {
        m_window.Invalid_Row_Num = -1;
        return false;
    }
    if (args.key != Qt::Key_Tab && args.key != Qt::Key_Backtab)
        return false;
    const bool back = args.key == Qt::Key_Backtab || (args.modifiers & Qt::ShiftModifier);
    const int row = list->List_Index();
    // With an empty name pending, Tab does not leave the row. The mark is taken off and the
    // remembered text goes back into the editor, or the editor is opened again if it had closed.
    if (m_window.Invalid_Row_Num != -1) {
        m_window.Invalid_Row_Num = -1;
        if (QLineEdit* editor = list->Cell_Editor())
            editor->setText(m_window.Last_Selected_Field_Value);
        else if (row >= 0)
            list->Edit_Cell(row, 1);
        return true;
    }
    // On the first or last row the key is swallowed, so the editor stays open instead of the focus
    // leaving the list.
    const int target = back ? row - 1 : row + 1;
    if (row < 0 || target < 0 || target >= list->List_Count())
        return true;
    // The open editor commits to its own sound before the selection moves on.
    m_window.Clear_Focus();
    list->Set_List_Index(target);
    list->Edit_Cell(target, 1);
    return true;
}

// Paints rows 0, 2, 4 and so on light grey and returns false in either case.
bool Sounds_Page::Presets_Listbox_Presets_CellBackgroundPaint(Platform::List_Box*, Platform::Event_Args& args)
{
    if (args.painter && args.row >= 0 && args.row % 2 == 0)
        args.painter->fillRect(args.area, QColor(0xF0, 0xF0, 0xF0));
    return false;
}

void Sounds_Page::Presets_Btn_Update_Presets_Action(Platform::Push_Button*)
{
    // An edit still open in a field is finished first, so that its value is stored before the
    // sounds are sent.
    m_window.Clear_Focus();
    m_window.Setlists()->FC_Send_Sounds();
}

// ---------------------------------------------------------------------------------------------
// New, rename, reorder, delete

void Sounds_Page::Presets_PushButton_New_Action(Platform::Push_Button*)
{
    // A field being edited stores into its own sound before the list changes under it.
    m_window.Clear_Focus();
    Platform::List_Box* list = Presets_Listbox_Presets();
    // A new sound goes to the index after the highest used one and does not fill gaps: with 0, 1
    // and 3 in use it becomes 4. So a sound at index 127 ends the command even if there are fewer
    // than 128 rows.
    if (m_window.Highest_Presets_Index_Number >= 127 || list->List_Count() >= 128) {
        Platform::Beep();
        return;
    }
    Window_StringInputDialog dialog(&m_window);
    dialog.Limit_to_ASC_7bit = false;
    dialog.ShowModal();
    // An empty text stands for a cancelled dialog as well as for no entry; nothing has been
    // changed up to this point.
    if (dialog.input_text.isEmpty()) {
        Platform::Beep();
        return;
    }
    // The location tells the two failures apart: 0 means there is no record for the new index, 1
    // that the rebuilt list has no row for it, with the row count as the value.
    auto report = [](int location, qint64 value) {
        Platform::MsgBox(QStringLiteral("Error: New preset, Location: ") + QString::number(location)
                         + QStringLiteral(", Value: ") + QString::number(value)
                         + QStringLiteral("\n\nPlease report this Error to Kelmiran"));
    };
    // Creating a sound means marking an existing record as used. The array must therefore already
    // hold a record at this index, and New does not make it grow.
    const qint64 n = m_window.Highest_Presets_Index_Number + 1;
    auto& sounds = App().Presets_Array;
    if (n < 0 || n >= sounds.size() || !sounds[n]) {
        report(0, 0);
        return;
    }
    m_window.Highest_Presets_Index_Number = n;
    sounds[n]->Name = dialog.input_text.left(Max_Name_Length);
    sounds[n]->Used = true;
    Presets_Rebuild_Listbox_Presets();
    // Looked up by tag, because in name order the new row can be anywhere in the list.
    const int row = list->Find_Row_Tag(QVariant::fromValue<quint32>(quint32(n)));
    if (row < 0) {
        report(1, list->List_Count());
        return;
    }
    list->Set_List_Index(row);
    Mark_Edited(true);
}

// Renames through a dialog that starts with the present name. An empty answer changes nothing and
// beeps. The cell and the sound get the same text, cut to 16 characters.
void Sounds_Page::Presets_PushButton_Rename_Action(Platform::Push_Button*)
{
    m_window.Clear_Focus();
    Platform::List_Box* list = Presets_Listbox_Presets();
    const int row = list->List_Index();
    byte n = 0;
    Preset* sound = Selected_Sound(&n);
    if (row < 0 || !sound)
        return;
    Window_StringInputDialog dialog(&m_window);
    dialog.input_text = list->Cell(row, 1);
    dialog.Limit_to_ASC_7bit = false;
    dialog.ShowModal();
    if (dialog.input_text.isEmpty()) {
        Platform::Beep();
        return;
    }
    const QString name = dialog.input_text.left(Max_Name_Length);
    sound->Name = name;
    list->Set_Cell(row, 1, name);
    m_window.Set_Save_Mark(true);
}

// Turns the new row order into new sound indexes and changes the songs to match, because they
// refer to sounds by index. By the time of the drop, the list's selected row is the dragged sound
// at its new place.
void Sounds_Page::Presets_Listbox_Presets_DropObject(Platform::List_Box* list, Platform::Event_Args&)
{
    auto& sounds = App().Presets_Array;
    const int row = list->List_Index();
    // The renumbering needs the rows in rising number order and a dragged row; otherwise the list
    // goes back to what the model says.
    if (row < 0 || list->Sorted_Column() != 0 || list->Column_Sort_Direction(0) != 1) {
        Presets_Rebuild_Listbox_Presets();
        return;
    }
    // The steps below use every record without testing it, so a single empty entry sends the list
    // back to the model's order before anything is moved.
    for (const auto& p : std::as_const(sounds))
        if (!p) {
            Presets_Rebuild_Listbox_Presets();
            return;
        }
    const int count = int(sounds.size());
    const int target = row & 0xFF;
    const int dragged = int(list->Row_Tag(row).toUInt() & 0xFF);
    // Each record notes its old index before anything moves. The songs are translated by this note
    // further down.
    for (int i = 0; i < count; ++i)
        sounds[i]->Preset_No_before_Resort = byte(i);

    // Used sounds close up in their former order; the free records follow.
    int p = 0;
    // Here j counts the old indexes and p is the place where record j now stands; a is the place
    // of the dragged record. An unused record goes to the end, so p stays and the next record
    // moves up to it.
    int a = 0;
    for (int j = 0; j < count; ++j) {
        if (dragged == j)
            a = p;
        if (!sounds[p]->Used)
            sounds.append(sounds.takeAt(p));
        else
            ++p;
    }
    // Used sounds now stand without gaps, so a row number equals an index. With 0, 1 and 3 used
    // and 2 free, the order is 0, 1, 3, 2; dragging sound 3 to row 0 takes it from place 2 and
    // gives 3, 0, 1, 2.
    if (target < count)
        sounds.insert(target, sounds.takeAt(a));

    // Each song's ten switches get the new index of the sound they had. In the example above, a
    // switch holding 3 now holds 0 and one holding 0 holds 1. Without this step the switches would
    // call up other sounds.
    for (const auto& song : std::as_const(App().Songs_Array)) {
        if (!song)
            continue;
        for (int m = 0; m < 10; ++m) {
            // Bytes above 127 stand for other switch functions and not for sounds, so they stay as
            // they are.
            const byte b = song->Presets[m];
            if (b > 127)
                continue;
            for (int pos = 0; pos < count; ++pos)
                if (sounds[pos]->Preset_No_before_Resort == b) {
                    song->Presets[m] = byte(pos);
                    break;
                }
        }
    }
    Presets_Rebuild_Listbox_Presets();
    Mark_Edited(true);
}

// Deletes the selected sound if no song uses it. The record is not removed but reset and marked as
// unused, so the indexes of the other sounds, and with them the songs, stay valid.
void Sounds_Page::Presets_PushButton_Delete_Action(Platform::Push_Button* button)
{
    m_window.Clear_Focus();
    Platform::List_Box* list = Presets_Listbox_Presets();
    const int row = list->List_Index();
    byte t = 0;
    Preset* sound = Selected_Sound(&t);
    if (row < 0 || !sound) {
        Platform::Beep();
        return;
    }
    const QString quoted = QStringLiteral("\"") + list->Cell(row, 0) + QStringLiteral(" - ") + list->Cell(row, 1)
                           + QStringLiteral("\"");
    const auto& songs = App().Songs_Array;
    // Stops at the first song that has the sound on one of its ten switches. One hit is enough to
    // refuse, and that song is named in the message.
    int using_song = -1;
    for (int i = 0; i < songs.size() && using_song < 0; ++i)
        if (songs[i])
            for (int m = 0; m < 10; ++m)
                if (songs[i]->Presets[m] == t) {
                    using_song = i;
                    break;
                }

    Platform::Message_Dialog_Spec request;
    request.icon = Platform::Icon::Caution;
    if (using_song >= 0) {
        request.message = QStringLiteral("You cannot delete the preset ") + quoted
                          + QStringLiteral(" because it is used in Song \"") + QString::number(using_song + 1)
                          + QStringLiteral(" - ") + songs[using_song]->Name + QStringLiteral("\"");
        request.default_button = QStringLiteral("Cancel");
        With_Flag(App().Flag_PopUp_Message, [&] { return Platform::Message_Dialog(request); });
        return;
    }
    request.message = QStringLiteral("Are you sure to delete the preset ") + quoted + QStringLiteral(" ?");
    request.default_button = QStringLiteral("Delete");
    request.cancel_button = QStringLiteral("Cancel");
    // Anything other than the Delete button leaves the sound as it is.
    const Platform::Answer answer =
        With_Flag(App().Flag_PopUp_Message, [&] { return Platform::Message_Dialog(request); });
    if (answer != Platform::Answer::Default)
        return;

    if (button)
        button->setCursor(Qt::WaitCursor);
    // Resets the whole record, not just its name, because New reuses it and sets nothing but the
    // name and the mark; leftovers would show up in a later sound.
    sound->Name.clear();
    sound->Used = false;
    sound->R_Values = 0;
    sound->R_Local_Values = 0;
    sound->Exp_Pedal_Device_ID = {No_Device_ID, No_Device_ID};
    sound->PC_Numbers_Array.fill(Empty_Byte);
    sound->CC_Numbers_Array.fill(Empty_Byte);
    sound->CC_Values_Array.fill(0);
    // Together with the lowest value 0 and 100 percent below, this is the neutral scaling that
    // CC_Scale_Ticked looks for, so the scale box stays empty.
    sound->PC_Special_Function_Array.fill(16);
    sound->BPM_Numbers_Array.fill(Empty_Byte);
    sound->CC_Scale_Lowest_Val_Array.fill(0);
    sound->CC_Scale_Percent_Array.fill(100);
    Presets_Rebuild_Listbox_Presets();
    // The page shows no sound now, so no row may look chosen: a click on a highlighted row would
    // change nothing and leave the panel empty.
    {
        const auto fill = Fill();
        Presets_Listbox_Presets()->Set_List_Index(-1);
    }
    // Called directly because the selection was taken away under Fill, where the list's change
    // handler does nothing.
    Presets_Distribute_Preset(-1);
    Mark_Edited(true);
    if (button)
        button->unsetCursor();
}

// ---------------------------------------------------------------------------------------------
// Slot value fields

void Sounds_Page::Presets_Preset_No_GotFocus(Platform::Text_Field* field)
{
    // The text to return to if the first keystroke is refused. All value fields share this one
    // memory, so it has to be set on entering each field.
    m_window.Last_Selected_Field_Value = field->Text();
}

void Sounds_Page::Presets_CC_No_GotFocus(Platform::Text_Field* field)
{
    m_window.Last_Selected_Field_Value = field->Text();
}

// Checks while the user types and stores nothing; that happens when the field loses the focus. The
// permitted range depends on the slot's function.
void Sounds_Page::Presets_Preset_No_TextChange(Platform::Text_Field* field)
{
    const int s = field->Index();
    if (Loading() || s < 0 || s > 7)
        return;
    const QString t = field->Text();
    if (t.isEmpty()) {
        // Without a controller number there is nothing to scale, so the scale box is disabled.
        // Show_Slot applies the same rule when a sound is shown.
        Presets_CC_Scale(s)->setEnabled(false);
        m_window.Last_Selected_Field_Value.clear();
        return;
    }
    const int f = Slot_Function(s);
    qint64 v = Integer_Part(Text_Number(t));
    bool accepted;
    if (f == 1 || f == 2) {
        // For the two program functions a final "t" replaces everything typed before it, so "12t"
        // becomes "T". The controller functions do not take the letter here.
        if (t.endsWith(QLatin1Char('t'), Qt::CaseInsensitive)) {
            if (t != QLatin1String("T"))
                field->Set_Text(QStringLiteral("T"));
            accepted = true;
        } else {
            // The check is made on the stored number. With numbering from 1, a typed 128 becomes
            // 127 and is accepted, while 0 becomes -1 and is refused.
            if (Numbered_From_1(s))
                v -= 1;
            accepted = v >= 0 && v <= 127;
        }
    } else {
        // Controller numbers end at 119, not at 127 as program numbers do.
        accepted = v >= 0 && v <= 119;
    }
    if (accepted) {
        m_window.Last_Selected_Field_Value = field->Text();
    } else {
        Platform::Beep();
        field->setFocus();
        field->Set_Text(m_window.Last_Selected_Field_Value);
        field->Set_Selection(0, 3);
    }
    Presets_CC_Scale(s)->setEnabled(true);
}

void Sounds_Page::Presets_CC_No_TextChange(Platform::Text_Field* field)
{
    const int s = field->Index();
    if (Loading() || s < 0 || s > 7)
        return;
    const QString t = field->Text();
    if (t.isEmpty()) {
        // A refused entry after an emptied field goes back to "0" and not to blank, unlike in the
        // first field.
        m_window.Last_Selected_Field_Value = QStringLiteral("0");
        return;
    }
    const qint64 v = Integer_Part(Text_Number(t));
    const int f = Slot_Function(s);
    // A tempo is checked only against its upper limit while typing. The lower limit of 20 has to
    // wait until the field is left, because "120" begins with "1" and "12". Functions not named
    // here accept any number.
    bool accepted = true;
    if (f == 2 || f == 3)
        accepted = v >= 0 && v <= 127;
    else if (f == 5)
        accepted = v >= 0 && v <= 274;
    if (accepted) {
        m_window.Last_Selected_Field_Value = QString::number(v);
        return;
    }
    field->Set_Text(m_window.Last_Selected_Field_Value);
    Platform::Beep();
    field->setFocus();
    field->selectAll();
}

// Stores the first field into the selected sound. The range is checked again, since the text may
// be one that the typing check did not settle. Blank and "T" become their markers, and everything
// else is stored as a number from 0 to 127.
void Sounds_Page::Presets_Preset_No_LostFocus(Platform::Text_Field* field)
{
    const int s = field->Index();
    // Opening a file loads other sounds under the field: its text belongs to none of them.
    if (Loading() || App().Flag_Opening_File || s < 0 || s > 7)
        return;
    byte n = 0;
    Preset* sound = Selected_Sound(&n);
    if (!sound) {
        field->Set_Text(QString());
        Platform::Beep();
        return;
    }
    const int f = Slot_Function(s);
    qint64 v;
    const QString t = field->Text();
    if (t == QLatin1String("t") || t == QLatin1String("T")) {
        field->Set_Text(QStringLiteral("T"));
        v = 0;
    } else {
        v = Integer_Part(Text_Number(t));
        // A blank text must keep its 0: less 1 it would be -1 and be refused, although a blank
        // field is allowed and stored as Empty_Byte.
        if ((f == 1 || f == 2) && !t.isEmpty() && Numbered_From_1(s))
            v -= 1;
    }
    if (v < 0 || v > 127) {
        field->Set_Text(m_window.Last_Selected_Field_Value);
        Platform::Beep();
        return;
    }
    Mark_Edited(true);
    byte value;
    if (field->Text().isEmpty()) {
        value = Empty_Byte;
    } else if (field->Text() == QLatin1String("T")) {
        value = T_Byte;
    } else {
        // Tidies the display, so "012" becomes "12". The text keeps the numbering the user sees,
        // while the stored value counts from 0: with numbering from 1, "12" is stored as 11.
        field->Set_Text(Decimal(Text_Number(field->Text())));
        value = byte(v);
    }
    // Functions 1 and 2 send the field to the program numbers, 3 and 4 to the controller numbers.
    // For the remaining functions nothing is stored.
    if (f == 1 || f == 2)
        sound->PC_Numbers_Array[s] = value;
    else if (f == 3 || f == 4)
        sound->CC_Numbers_Array[s] = value;
}

// Stores the second field: a value for functions 2 and 3, a tempo for function 5. Without a
// selected sound the text is cleared, as there is nothing it could belong to.
void Sounds_Page::Presets_CC_No_LostFocus(Platform::Text_Field* field)
{
    const int s = field->Index();
    if (Loading() || App().Flag_Opening_File || s < 0 || s > 7)
        return;
    Preset* sound = Selected_Sound();
    if (!sound) {
        field->Set_Text(QString());
        Platform::Beep();
        return;
    }
    double x = Text_Number(field->Text());
    const int f = Slot_Function(s);
    // No byte outside its range: a negative value or a tempo beyond 274 never comes from typing.
    if (x < 0 || (f != 5 && x > 127) || (f == 5 && x > 274)) {
        field->Set_Text(m_window.Last_Selected_Field_Value);
        Platform::Beep();
        return;
    }
    Mark_Edited(true);
    // Only a tempo can be left blank. For functions 2 and 3 a blank text reads as 0, shows as "0"
    // and is stored as 0.
    if (f == 5 && field->Text().isEmpty()) {
        sound->BPM_Numbers_Array[s] = Empty_Byte;
        return;
    }
    field->Set_Text(Decimal(x));
    if (f == 2 || f == 3) {
        sound->CC_Values_Array[s] = byte(Integer_Part(x));
    } else if (f == 5) {
        // A tempo that is too low is raised to 20 and stored, not refused. The beep and the
        // selected text tell the user that the entry was changed.
        if (x < 20) {
            field->Set_Text(QStringLiteral("20"));
            Platform::Beep();
            field->setFocus();
            field->selectAll();
            x = 20;
        }
        // The range 20-274 becomes 0-254, so a real tempo cannot meet the 255 that stands for
        // blank.
        sound->BPM_Numbers_Array[s] = byte(Integer_Part(x) - 20);
    }
}

// ---------------------------------------------------------------------------------------------
// Controller scaling

bool Sounds_Page::Presets_CC_Scale_MouseDown(Platform::Check_Box* box, int, int)
{
    // Returns true on every path, also without a selected sound, so a click by itself does not
    // change the tick.
    const int s = box->Index();
    byte n = 0;
    if (s < 0 || s > 7 || !Selected_Sound(&n))
        return true;
    // The slots stand in two rows of four. Slot 6 gives column 2 and row 1, so the dialog opens
    // 659 to the right of and 274 below the corner of the window's content.
    const int column = s % 4;
    const int row = s / 4;
    const QPoint window = Platform::Content_Rect(&m_window).topLeft();
    const QPoint where(window.x() + 345 + 157 * column, window.y() + 121 + 153 * row);
    // The box opens the dialog; its tick follows the stored scaling, not the click.
    QPointer<Platform::Check_Box> tick(box);
    // The tick is set by a callback that tests its guarded pointer, because the check box may be
    // gone when the answer comes.
    Dialogs::Open_CC_Scale_Dialog(n, byte(s), where, [tick](bool checked) {
        if (tick)
            tick->Set_Value(checked);
    });
    return true;
}

// ---------------------------------------------------------------------------------------------
// Loops and tap relay

void Sounds_Page::Presets_Textfield_Relais_TextChange(Platform::Text_Field* field)
{
    const int i = field->Index();
    if (Loading() || i < 0 || i > 7)
        return;
    m_window.Set_Save_Mark(true);
    auto& names = App().R_Names_Array;
    // The list of names may be shorter than the number of loops. With three names and an entry for
    // loop 5, blank names are added until index 5 exists.
    while (names.size() <= i)
        names.append(QString());
    names[i] = field->Text();
}

void Sounds_Page::Presets_Textfield_Relais_Tap_TextChange(Platform::Text_Field* field)
{
    if (App().Flag_Opening_File)
        return;
    m_window.Set_Save_Mark(true);
    auto& names = App().R_Local_Names_Array;
    if (names.isEmpty())
        names.append(QString());
    names[0] = field->Text();
}

// One body for both kinds of loop control, because a loop shows a check box or a radio button
// depending on its group's option and both store in the same way.
template <class Loop_Control>
void Sounds_Page::Relais_Action(Loop_Control* control)
{
    const int i = control->Index();
    if (Loading() || i < 0 || i > 7)
        return;
    byte n = 0;
    if (!Selected_Sound(&n)) {
        Platform::Beep();
        // Taking the click back must not come in as another user action, hence Fill around it.
        const auto fill = Fill();
        control->Set_Value(false);
        return;
    }
    Mark_Edited(true);
    App().Relais_Calculate_Radio_Link_and_Store(n, byte(i), control->Value());
    // Storing goes through the radio links of the group and can affect other loops than the
    // clicked one, so all eight are shown again from the sound.
    Presets_Distribute_Relais(n);
}

void Sounds_Page::Presets_CheckBox_Relais_Action(Platform::Check_Box* box) { Relais_Action(box); }

void Sounds_Page::Presets_Radio_Button_Relais_Action(Platform::Radio_Button* button) { Relais_Action(button); }

void Sounds_Page::Presets_CheckBox_Relais_Tap_Action(Platform::Check_Box* box)
{
    if (Loading())
        return;
    Preset* sound = Selected_Sound();
    if (!sound) {
        Platform::Beep();
        const auto fill = Fill();
        box->Set_Value(false);
        return;
    }
    Mark_Edited(true);
    // Only bit 0 belongs to the tap relay; the other bits of the byte are kept.
    sound->R_Local_Values = box->Value() ? byte(sound->R_Local_Values | 1) : byte(sound->R_Local_Values & 254);
}

// ---------------------------------------------------------------------------------------------
// Expression pedal targets

namespace {
// Pedal row 1 holds pedal 2 only when pedal 2 took slot 8; everything else is pedal 1.
int Pedal_Of_Row(int row, byte exp_pedal_slot_7) { return (row == 1 && exp_pedal_slot_7 == 1) ? 1 : 0; }
}  // namespace

// Takes the target device from the sound and empties the controller list that depended on it. The
// stored controller number stays, so a caller that wants it gone has to call Pedal_CC_None too.
void Sounds_Page::Pedal_Device_None(int r)
{
    if (Preset* sound = Selected_Sound())
        sound->Exp_Pedal_Device_ID[Pedal_Of_Row(r, m_window.Exp_Pedal_Slot_7)] = No_Device_ID;
    Presets_Rebuild_Expression_Pedal_CC_List(byte(r), No_Device_ID);
}

void Sounds_Page::Pedal_CC_None(int r)
{
    if (Preset* sound = Selected_Sound())
        sound->CC_Numbers_Array[r + 6] = Empty_Byte;
}

// Stores the pedal's target device in the sound and offers that device's controllers. Choosing no
// row counts as removing the target.
void Sounds_Page::Presets_Expression_Pedal_Device_Change(Platform::Popup_Menu* menu)
{
    const int r = menu->Index();
    if (Loading() || r < 0 || r > 1)
        return;
    Mark_Edited(true);
    const int s = r + 6;
    // The device ID is stored under the pedal's number, the other values under the slot's. The two
    // differ: if pedal 1 sits in slot 7, then r is 1 and s is 7 but p is 0.
    const int p = Pedal_Of_Row(r, m_window.Exp_Pedal_Slot_7);
    const int chosen = menu->List_Index();
    if (chosen < 0) {
        Pedal_Device_None(r);
        return;
    }
    Preset* sound = Selected_Sound();
    if (!sound || App().Device_Settings_Array.isEmpty()) {
        Platform::Beep();
        menu->Set_List_Index(-1);
        return;
    }
    const quint32 id = menu->Row_Tag(chosen).toUInt();
    sound->Exp_Pedal_Device_ID[p] = id;
    // Copies the device's channel into the low five bits of the slot's byte and keeps the upper
    // three: 0x25 with channel 3 becomes 0x23.
    for (const auto& d : std::as_const(App().Device_Settings_Array))
        if (d && d->ID == id)
            sound->PC_Special_Function_Array[s] = byte((sound->PC_Special_Function_Array[s] & 0xE0) | (d->Midi_Channel & 0x1F));
    Presets_Rebuild_Expression_Pedal_CC_List(byte(r), id);
}

void Sounds_Page::Presets_Expression_Pedal_CC_No_Change(Platform::Popup_Menu* menu)
{
    const int r = menu->Index();
    if (Loading() || r < 0 || r > 1)
        return;
    Mark_Edited(true);
    const int chosen = menu->List_Index();
    if (chosen < 0) {
        Pedal_CC_None(r);
        return;
    }
    Preset* sound = Selected_Sound();
    Platform::Popup_Menu* device = Presets_Expression_Pedal_Device(r);
    const uint cc = menu->Row_Tag(chosen).toUInt();
    // A visible device pop-up needs a choice before a controller can be stored. A hidden one is no
    // obstacle, because in mode 2 the device comes from the pedal's own settings. Numbers above
    // 127 are refused, as they do not fit a controller.
    if (!sound || (!device->isHidden() && device->List_Index() < 0) || cc > 127) {
        Platform::Beep();
        menu->Set_List_Index(-1);
        return;
    }
    sound->CC_Numbers_Array[r + 6] = byte(cc);
}

// Removes the pedal's target from the sound. The pop-ups are cleared under Fill, so their change
// handlers stay silent and the stored values are reset by the two direct calls instead.
bool Sounds_Page::Presets_Btn_Expression_Delete_MouseDown(Platform::Image_Well* well, int, int)
{
    const int r = well->Index();
    if (r < 0 || r > 1)
        return false;
    Platform::Popup_Menu* device = Presets_Expression_Pedal_Device(r);
    // A hidden device pop-up means that the device is set in the pedal's settings and not per
    // sound, so there is no device to remove here.
    if (!device->isHidden()) {
        {
            const auto fill = Fill();
            device->Set_List_Index(-1);
        }
        Pedal_Device_None(r);
    }
    {
        const auto fill = Fill();
        Presets_Expression_Pedal_CC_No(r)->Set_List_Index(-1);
    }
    Pedal_CC_None(r);
    Mark_Edited(true);
    return false;
}

// ---------------------------------------------------------------------------------------------
// The page's share of the window's refresh

void Sounds_Page::Distribute_Settings() { Presets_Rebuild_Listbox_Presets(); }

void Sounds_Page::Distribute_Selection() { Presets_Distribute_Preset(Presets_Listbox_Presets()->List_Index()); }

void Sounds_Page::Tab_Changed(const Tab_Change& change)
{
    // A refused name still pending when the page is left can send no one back into its cell: the
    // cell shows the sound's stored name again.
    if (change.left == Tab() && m_window.Invalid_Row_Num != -1) {
        Platform::List_Box* list = Presets_Listbox_Presets();
        const int row = int(m_window.Invalid_Row_Num);
        // Taken off before the row is tested, so the refusal ends with the page even if the list
        // has become shorter and the row is gone.
        m_window.Invalid_Row_Num = -1;
        if (row < list->List_Count())
            list->Set_Cell(row, 1, Stored_Name(list, row));
    }
    // The rig rebuild reshapes the page empty and opens it with the list's row still highlighted,
    // and at start-up the page was never shown: the panel follows the list's selection on entry.
    if (change.entered == Tab())
        Distribute_Selection();
}
