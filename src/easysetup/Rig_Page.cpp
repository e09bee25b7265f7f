// The "Guitar Rig" page: the device list, the selected-device panel, the slot count, the devices
// rebuilt from the unit's slot tables and the expression pedals' slot limit.
#include "easysetup/Rig_Page.h"

#include "easysetup/Window_Easy_Setup.h"

#include "app/App.h"
#include "app/Catalogue.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "app/Timers.h"
#include "dialogs/Dialog_Openers.h"
#include "common_windows/Window_StringInputDialog.h"
#include "easysetup/Rig_Compiler.h"
#include "easysetup/Rig_Devices.h"
#include "easysetup/Rig_Foot_Controller.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/Window_Place.h"

#include <QPainter>
#include <QPointer>

namespace {
// The number a cell's text starts with (0 when it starts with none).
qint64 Leading_Number(const QString& text)
{
    // Reads an optional sign and then digits, so "12 abc" gives 12 and "-3" gives -3. Reading
    // stops once the number has reached 1000000000, which keeps it far from overflowing.
    qint64 n = 0;
    int i = 0;
    const QString t = text.trimmed();
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    for (; i < t.size() && t[i].isDigit() && n < 1000000000; ++i)
        n = n * 10 + t[i].digitValue();
    return negative ? -n : n;
}

// Gives nullptr for a row of -1, for positions past either list and for empty entries, so callers
// can pass pop-up rows unchecked but must test the result.
Ref<Model> Catalogue_Model(int manufacturer, int model)
{
    const auto& makers = App().Manufacturers_Array;
    if (manufacturer < 0 || manufacturer >= makers.size() || !makers[manufacturer])
        return nullptr;
    const auto& models = makers[manufacturer]->Model;
    if (model < 0 || model >= models.size())
        return nullptr;
    return models[model];
}

byte Row_Byte(int row) { return byte(row & 0xFF); }  // no row (-1) stores as 255
}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

Rig_Page::Rig_Page(class Window_Easy_Setup& window)
    : Window_Page(window.Controls(), window.Flag_Preset_Loading), m_window(window)
{
}

QStringList Rig_Page::Layout_Files() { return {QStringLiteral(":/layouts/easysetup_rig.json")}; }

Platform::Handler_Table Rig_Page::Handlers()
{
    using P = Rig_Page;
    return {
        PLATFORM_HANDLER(P, Rig_Listbox_Devices_SortColumn),
        PLATFORM_HANDLER(P, Rig_Listbox_Devices_CompareRows),
        PLATFORM_HANDLER(P, Rig_Listbox_Devices_Change),
        PLATFORM_HANDLER(P, Rig_Listbox_Devices_CellTextChange),
        PLATFORM_HANDLER(P, Rig_Listbox_Devices_CellGotFocus),
        PLATFORM_HANDLER(P, Rig_Listbox_Devices_CellAction),
        PLATFORM_HANDLER(P, Rig_Listbox_Devices_CellBackgroundPaint),
        PLATFORM_HANDLER(P, Rig_Listbox_Devices_CellClick),
        PLATFORM_HANDLER(P, Rig_Listbox_Devices_DropObject),
        PLATFORM_HANDLER(P, Rig_Listbox_Devices_HeaderPressed),
        PLATFORM_HANDLER(P, Rig_PushButton_New_Action),
        PLATFORM_HANDLER(P, Rig_PushButton_Delete_Action),
        PLATFORM_HANDLER(P, Rig_PushButton_Rename_Action),
        PLATFORM_HANDLER(P, Rig_Device_MIDI_Ch_Change),
        PLATFORM_HANDLER(P, Rig_Device_MIDI_Ch_GotFocus),
        PLATFORM_HANDLER(P, Rig_Device_Manufacturer_Change),
        PLATFORM_HANDLER(P, Rig_Device_Model_Change),
        PLATFORM_HANDLER(P, Rig_Device_Special_Function_Action),
        PLATFORM_HANDLER(P, Rig_Device_Lowest_Preset_No_Change),
        PLATFORM_HANDLER(P, Rig_Device_Bank_Select_CC_No_Action),
        PLATFORM_HANDLER(P, Rig_Device_Lowest_Bank_No_Change),
        PLATFORM_HANDLER(P, Rig_FC1_Exp_Pedal1_Operation_Mode_Change),
        PLATFORM_HANDLER(P, Rig_FC1_Exp_Pedal2_Operation_Mode_Change),
        PLATFORM_HANDLER(P, Rig_FC1_Exp_Pedal1_Operation_Mode_MouseDown),
        PLATFORM_HANDLER(P, Rig_FC1_Exp_Pedal2_Operation_Mode_MouseDown),
        PLATFORM_HANDLER(P, Rig_FC1_Operation_Mode_Change),
        PLATFORM_HANDLER(P, Rig_FC1_Model_Change),
        PLATFORM_HANDLER(P, Rig_FC1_Tap_Switch_Change),
        PLATFORM_HANDLER(P, Rig_FC1_Tuner_Switch_Change),
        PLATFORM_HANDLER(P, Rig_Btn_Update_Rig_Action),
    };
}

void Rig_Page::Constructor()
{
    // Held to the end of the method, so the changes to the device pop-ups count as loading and not
    // as the user's edits.
    const auto fill = Fill();
    Platform::Popup_Menu* makers = Rig_Device_Manufacturer();
    makers->Delete_All_Rows();
    // An empty catalogue entry still gets a row, because the row number is stored as the device's
    // manufacturer and must equal the catalogue position.
    for (const auto& m : std::as_const(App().Manufacturers_Array))
        makers->Add_Row(m ? m->Name : QString());
    // Chosen before the models are written, since Rig_Device_Model_Rewrite lists the models of the
    // selected manufacturer.
    makers->Set_List_Index(0);
    Rig_Device_Model_Rewrite();

    Platform::Popup_Menu* models = Rig_FC1_Model();
    models->Delete_All_Rows();
    // The tag carries the model code, so code that reads the choice does not depend on the row
    // order.
    for (const auto& row : Rig_Foot_Controller::Model_Rows())
        models->Add_Row(QString::fromLatin1(row.text), int(row.tag));
    // The first model is chosen as the user would, so the record holds the model shown from the
    // start; building the window is no edit, though.
    const bool save_mark = m_window.Save_Mark();
    models->Set_List_Index(0);
    m_window.Set_Save_Mark(save_mark);
}

// ---------------------------------------------------------------------------------------------
// Device list

bool Rig_Page::Rig_Listbox_Devices_SortColumn(Platform::List_Box*, Platform::Event_Args&) { return false; }

bool Rig_Page::Rig_Listbox_Devices_CompareRows(Platform::List_Box* list, Platform::Event_Args& args)
{
    // Column 0 holds the position numbers, compared as numbers because as text "10" would come
    // before "2".
    if (args.column != 0)
        return false;
    const qint64 a = Leading_Number(list->Cell(args.row, 0));
    const qint64 b = Leading_Number(list->Cell(args.row2, 0));
    args.result = a < b ? -1 : (a > b ? 1 : 0);
    return true;
}

bool Rig_Page::Rig_Listbox_Devices_HeaderPressed(Platform::List_Box* list, Platform::Event_Args& args)
{
    m_window.Clear_Focus();
    // A press on another column's header is turned into one on the first, so the list stays in rig
    // order. The test also keeps a press on header 0 from pressing it again.
    if (args.column != 0)
        list->Press_Header(0);
    return false;
}

void Rig_Page::Rig_Listbox_Devices_Change(Platform::List_Box* list)
{
    m_window.Clear_Focus();
    // A rebuild can be asked for only while the list has a device.
    Rig_Btn_Update_Rig()->setEnabled(list->List_Count() > 0);
    const int row = list->List_Index();
    if (row < 0) {
        Rig_Placard_4()->setEnabled(false);
        Rig_Text_2()->Set_Text(QStringLiteral("Selected Device Settings"));
        // Resetting the pop-ups runs their change handlers; the fill guard keeps those from
        // treating the reset as an edit.
        const auto fill = Fill();
        Rig_Device_Manufacturer()->Set_List_Index(0);
        Rig_Device_Model()->Set_List_Index(0);
        Rig_Device_MIDI_Ch()->Set_List_Index(0);
        return;
    }
    Rig_Placard_4()->setEnabled(true);
    // The title comes from the list cell, so it is set even while the list is being rebuilt, when
    // Rig_Distribute_Device returns at once.
    Rig_Text_2()->Set_Text(list->Cell(row, 1) + QStringLiteral(" Settings"));
    Rig_Distribute_Device(row);
}

void Rig_Page::Rig_Listbox_Devices_CellGotFocus(Platform::List_Box* list, Platform::Event_Args& args)
{
    // Keeps the name as it was before editing, so that CellAction can put it back if the user
    // leaves the cell empty.
    if (args.column == 1 && list->List_Index() >= 0)
        m_window.Last_Selected_Field_Value = list->Cell(list->List_Index(), 1);
}

void Rig_Page::Rig_Listbox_Devices_CellTextChange(Platform::List_Box*, Platform::Event_Args& args)
{
    // Only the name column counts. The flag is used up by CellAction, which does nothing without
    // it.
    if (args.column == 1)
        m_window.Flag_Device_Name_Changed = true;
}

void Rig_Page::Rig_Listbox_Devices_CellAction(Platform::List_Box* list, Platform::Event_Args&)
{
    if (!m_window.Flag_Device_Name_Changed)
        return;
    const int row = list->List_Index();
    if (row >= 0) {
        // A name is stored through Rig_Device_Store, which reads it from this cell; an empty one
        // is replaced by the name kept when the cell got the focus.
        if (!list->Cell(row, 1).isEmpty()) {
            Rig_Device_Store();
            m_window.Set_Save_Mark(true);
        } else {
            list->Set_Cell(row, 1, m_window.Last_Selected_Field_Value);
            Platform::Beep();
        }
    }
    // Cleared after the cell was put back, so a text change raised by that does not count as a new
    // edit.
    m_window.Flag_Device_Name_Changed = false;
}

bool Rig_Page::Rig_Listbox_Devices_CellBackgroundPaint(Platform::List_Box*, Platform::Event_Args& args)
{
    // Shades rows 0, 2, 4 and so on; a call without a painter or a valid row draws nothing.
    if (args.painter && args.row >= 0 && args.row % 2 == 0)
        args.painter->fillRect(args.area, QColor(0xF0, 0xF0, 0xF0));
    return false;
}

bool Rig_Page::Rig_Listbox_Devices_CellClick(Platform::List_Box*, Platform::Event_Args& args)
{
    // The clicked row is the only record of where a drag starts; DropObject uses it as the
    // position to move from.
    m_window.Last_Selected_Device_No = args.row;
    return false;
}

void Rig_Page::Rig_Listbox_Devices_DropObject(Platform::List_Box* list, Platform::Event_Args&)
{
    // The list has moved the row already; the model follows, then the list is refilled from it, so
    // list and model agree even when the drag's source row is unknown.
    Rig_Devices::Move(int(m_window.Last_Selected_Device_No), list->List_Index());
    // This also numbers the first column anew, since the moved row still shows its old position.
    Rig_Rebuild_Listbox_Devices();
    m_window.Set_Save_Mark(true);
}

Ref<Device_Settings> Rig_Page::Rig_Selected_Device() const
{
    Platform::List_Box* list = Rig_Listbox_Devices();
    const int row = list->List_Index();
    if (row < 0)
        return nullptr;
    // The device is looked up by the ID in the row tag, not by row number. The result is nullptr
    // without a selection or when no device has that ID.
    return Rig_Devices::Find(list->Row_Tag(row).toUInt());
}

void Rig_Page::Rig_Rebuild_Listbox_Devices()
{
    Platform::List_Box* list = Rig_Listbox_Devices();
    // This is a row number and not a device ID, so after a change the selection stays on the row
    // and may show another device.
    const quint8 kept = quint8(list->List_Index() & 0xFF);  // no selection counts as 255
    {
        // The selection moves while the rows are made; the panel shows the device only once the
        // list is complete.
        const Flag_Guard rebuilding(m_rebuilding_list);
        const auto fill = Fill();
        list->Delete_All_Rows();
        KelmiranApp& app = App();
        // Found anew from the devices present: IDs 4, 9 and 2 give 9.
        app.Highest_Device_Index_Number = 0;
        // The loop walks a copy of the list, so nothing that runs while rows are added can change
        // it under the loop. The records themselves are shared.
        const auto devices = app.Device_Settings_Array;
        for (int i = 0; i < devices.size(); ++i) {
            const auto& d = devices[i];
            // The cell shows the position counted from 1, while the tag holds the ID that the
            // other methods use to find the device.
            list->Add_Row(QStringList{QString::number(i + 1), d->Name});
            list->Set_Row_Tag(i, d->ID);
            if (app.Highest_Device_Index_Number < qint64(d->ID))
                app.Highest_Device_Index_Number = d->ID;
        }
        // A file can bring in IDs this session never gave out; without this call Take_New_ID could
        // hand one of them to a new device.
        Rig_Devices::Note_IDs_Present();
        list->Set_Column_Alignment(0, Qt::AlignRight | Qt::AlignVCenter);
        list->Set_List_Index(0);
        list->Set_Column_Editable(1, true);
        // Sorting on the position column, which CompareRows compares as numbers, puts the rows in
        // rig order whatever sorting was left from before.
        list->Set_Column_Sort_Direction(0, 1);
        list->Set_Sorted_Column(0);
        list->Sort();
        list->Set_Column_Sort_Direction(0, 0);
        list->Set_Column_Sort_Direction(1, 0);
        list->Set_Drag_Reorder(true);
    }

    const int before = list->List_Index();
    // Deleting the row at index 2 selects the device that moved up into it. Deleting the last of
    // five rows leaves 4 as the kept row, which no longer exists, so the first row is selected.
    list->Set_List_Index(kept < list->List_Count() ? kept : 0);
    // Selecting the row that was already selected raises no change, yet the panel must show it.
    if (list->List_Index() == before)
        Rig_Listbox_Devices_Change(list);
    // The count reads the rows: a refresh after an open or a read changes them without a pedal
    // mode change that would count again.
    Rig_Recalculate_Slots_Used();
}

void Rig_Page::Rig_Recalculate_Slots_Used()
{
    // Five devices with pedal modes 2 and 1 make six. The modes come from the pop-ups and not from
    // the pedal records, so a mode just chosen is counted before Pedal_Mode_Change accepts or
    // refuses it.
    const int count = Rig_Devices::Slots_Used(Rig_Listbox_Devices()->List_Count(),
                                              Rig_FC1_Exp_Pedal1_Operation_Mode()->List_Index(),
                                              Rig_FC1_Exp_Pedal2_Operation_Mode()->List_Index());
    m_window.Rig_Slots_used = quint8(count);
    Rig_Text_Slots_used()->Set_Text(QStringLiteral("Slots used: ") + QString::number(count) + QStringLiteral("/8"));
}

void Rig_Page::Rig_PushButton_New_Action(Platform::Push_Button*)
{
    // At most eight slots; a count above eight (a file with too many) refuses as well.
    if (m_window.Rig_Slots_used >= 8 || App().Device_Settings_Array.size() >= Rig_Devices::Max_Devices) {
        Platform::Beep();
        return;
    }
    Window_StringInputDialog dialog(&m_window);
    // Device names may hold characters outside 7-bit ASCII.
    dialog.Limit_to_ASC_7bit = false;
    dialog.ShowModal();
    if (dialog.input_text.isEmpty()) {
        Platform::Beep();
        return;
    }
    // Append_New has its own limit on the number of devices and adds nothing when the rig is full,
    // so its result is tested as well.
    if (!Rig_Devices::Append_New(dialog.input_text)) {
        Platform::Beep();
        return;
    }
    Rig_Rebuild_Listbox_Devices();
    Platform::List_Box* list = Rig_Listbox_Devices();
    list->Set_Column_Editable(1, true);
    list->Set_Column_Sort_Direction(0, 0);
    list->Set_Column_Sort_Direction(1, 0);
    list->Set_Drag_Reorder(true);
    // The rebuild kept the earlier selection. The new device was appended, so it is in the last
    // row, and selecting that shows it in the panel.
    list->Set_List_Index(list->List_Count() - 1);
    m_window.Set_Save_Mark(true);
    Rig_Recalculate_Slots_Used();
}

void Rig_Page::Rig_PushButton_Delete_Action(Platform::Push_Button* button)
{
    Platform::List_Box* list = Rig_Listbox_Devices();
    const int row = list->List_Index();
    // Without a selected row there is no tag to delete by.
    if (row < 0) {
        Platform::Beep();
        return;
    }
    Platform::Message_Dialog_Spec request;
    request.icon = Platform::Icon::Caution;
    request.message = QStringLiteral("Are you sure to delete the Device \"") + list->Cell(row, 1) + QStringLiteral("\" ?");
    request.default_button = QStringLiteral("Delete");
    request.cancel_button = QStringLiteral("Cancel");
    const Platform::Answer answer =
        With_Flag(App().Flag_PopUp_Message, [&] { return Platform::Message_Dialog(request); });
    // Only the "Delete" answer goes on; cancelling leaves the rig and the save mark untouched.
    if (answer != Platform::Answer::Default)
        return;
    if (button)
        button->setCursor(Qt::WaitCursor);
    // The ID is read from the row before the rebuild below replaces the rows and their tags.
    Rig_Devices::Delete(list->Row_Tag(row).toUInt());
    Rig_Rebuild_Listbox_Devices();
    // The free slot must be counted at once, because the New button tests Rig_Slots_used.
    Rig_Recalculate_Slots_Used();
    m_window.Set_Save_Mark(true);
    if (button)
        button->unsetCursor();
}

void Rig_Page::Rig_PushButton_Rename_Action(Platform::Push_Button*)
{
    Platform::List_Box* list = Rig_Listbox_Devices();
    const int row = list->List_Index();
    if (row < 0)
        return;
    Window_StringInputDialog dialog(&m_window);
    // The dialog starts with the current name, so confirming it unchanged stores the same name
    // again.
    dialog.input_text = list->Cell(row, 1);
    dialog.Limit_to_ASC_7bit = false;
    dialog.ShowModal();
    if (dialog.input_text.isEmpty()) {
        Platform::Beep();
        return;
    }
    m_window.Set_Save_Mark(true);
    // The cell is written first, since Rig_Device_Store takes the name from the list.
    list->Set_Cell(row, 1, dialog.input_text);
    Rig_Device_Store();
}

// ---------------------------------------------------------------------------------------------
// Selected-device panel

void Rig_Page::Rig_Distribute_Device(qint64)
{
    // While the list is being rebuilt its selection passes through rows that do not count.
    // Rig_Rebuild_Listbox_Devices selects the final row after its guard has ended, and that fills
    // the panel.
    if (m_rebuilding_list)
        return;
    // Without the guard, the first pop-up set below would store a half-filled panel into the
    // selected device.
    const auto fill = Fill();
    const Ref<Device_Settings> d = Rig_Selected_Device();
    if (!d)
        return;
    // The manufacturer goes first: its change handler rewrites the model list and selects the
    // first model, which would undo a model set earlier.
    Rig_Device_Manufacturer()->Set_List_Index(d->Manufacturer_ID);
    Rig_Device_Model()->Set_List_Index(d->Model_ID);
    // A row that was selected already raises no change, yet the boxes and the numbering choice
    // still show the previous device's model.
    Rig_Device_Model_Change(Rig_Device_Model());
    Rig_Device_MIDI_Ch()->Set_List_Index(d->Midi_Channel);
    // A channel refused later goes back to this one.
    m_window.Last_Selected_MIDI_CH = quint8(Rig_Device_MIDI_Ch()->List_Index() & 0xFF);
    // Set after the model change above, which puts the model's default numbering into these
    // fields; from here on the device's own values replace it.
    Rig_Device_Lowest_Preset_No()->Set_List_Index(d->Lowest_Preset_No);
    Rig_Device_Lowest_Bank_No()->Set_List_Index(d->Lowest_Bank_Select_No);
    // The two radio buttons form one choice: index 1 stands for bank select by CC 32, index 0 for
    // the other way.
    Rig_Device_Bank_Select_CC_No(d->Uses_CC_32_as_Bank_Select ? 1 : 0)->Set_Value(true);
    // One bit per box: a value of 5 checks boxes 0 and 2.
    for (int k = 0; k < 3; ++k)
        Rig_Device_Special_Function(k)->Set_Value((d->Special_Function & (1 << k)) != 0);
}

void Rig_Page::Rig_Device_Model_Rewrite()
{
    Platform::Popup_Menu* models = Rig_Device_Model();
    models->Delete_All_Rows();
    const int maker = Rig_Device_Manufacturer()->List_Index();
    const auto& makers = App().Manufacturers_Array;
    // With no manufacturer selected, or an empty catalogue entry, the model list stays empty.
    if (maker >= 0 && maker < makers.size() && makers[maker]) {
        // An empty model entry also gets a row, so the row number, which Rig_Device_Store saves as
        // the model, stays equal to the catalogue position.
        for (const auto& m : std::as_const(makers[maker]->Model))
            models->Add_Row(m ? m->Name : QString(), m ? int(m->Model_ID) : 0);
    }
    // This runs the model change, which brings the panel in line with the new list's first model.
    models->Set_List_Index(0);
}

void Rig_Page::Rig_Device_Store()
{
    // Every field is copied at once, so a store while the panel is being filled would mix two
    // devices' values.
    if (Loading())
        return;
    Platform::List_Box* list = Rig_Listbox_Devices();
    const int row = list->List_Index();
    if (row < 0)
        return;
    Platform::Set_Wait_Cursor(true);
    const Ref<Device_Settings> d = Rig_Devices::Find(list->Row_Tag(row).toUInt());
    // Each way out after the wait cursor was set must also reset it.
    if (!d) {
        Platform::Set_Wait_Cursor(false);
        return;
    }
    d->Name = list->Cell(row, 1);
    // Row numbers serve as IDs here, so the manufacturer and model pop-ups must list the catalogue
    // in its own order.
    d->Manufacturer_ID = Row_Byte(Rig_Device_Manufacturer()->List_Index());
    d->Model_ID = Row_Byte(Rig_Device_Model()->List_Index());
    d->Midi_Channel = Row_Byte(Rig_Device_MIDI_Ch()->List_Index());
    d->Lowest_Preset_No = Row_Byte(Rig_Device_Lowest_Preset_No()->List_Index());
    d->Lowest_Bank_Select_No = Row_Byte(Rig_Device_Lowest_Bank_No()->List_Index());
    d->Uses_CC_32_as_Bank_Select = Rig_Device_Bank_Select_CC_No(1)->Value();
    // Built from nothing, so bits 3-7 end up 0. Boxes hidden for the current model are read too
    // and keep their bit if checked.
    byte special = 0;
    for (int k = 0; k < 3; ++k)
        if (Rig_Device_Special_Function(k)->Value())
            special |= byte(1 << k);
    d->Special_Function = special;
    m_window.Set_Save_Mark(true);
    Platform::Set_Wait_Cursor(false);
}

// Nothing to do on focus: Rig_Distribute_Device and each accepted change already keep the channel
// to go back to.
void Rig_Page::Rig_Device_MIDI_Ch_GotFocus(Platform::Popup_Menu*) {}

void Rig_Page::Rig_Device_MIDI_Ch_Change(Platform::Popup_Menu* menu)
{
    if (Loading())
        return;
    const int c = menu->List_Index();
    const int row = Rig_Listbox_Devices()->List_Index();
    // The shown device is left out of the search, as it may keep its own channel. With no row
    // selected, every device is compared.
    const quint32 shown = row >= 0 ? Rig_Listbox_Devices()->Row_Tag(row).toUInt() : No_Device_ID;
    for (const auto& d : std::as_const(App().Device_Settings_Array)) {
        // Two devices may not share a channel. With devices on 0 and 3, choosing 3 for the first
        // beeps and returns the pop-up to 0.
        if (d->ID != shown && int(d->Midi_Channel) == c) {
            Platform::Beep();
            menu->Set_List_Index(m_window.Last_Selected_MIDI_CH);
            return;
        }
    }
    m_window.Set_Save_Mark(true);
    // Kept only after the search found no clash, so it holds a channel that was accepted.
    m_window.Last_Selected_MIDI_CH = quint8(c & 0xFF);
    Rig_Device_Store();
}

void Rig_Page::Rig_Device_Manufacturer_Change(Platform::Popup_Menu*)
{
    // This stores the new manufacturer; the new model follows when the rewrite below selects its
    // first row and the model change stores again.
    if (!Loading()) {
        m_window.Set_Save_Mark(true);
        Rig_Device_Store();
    }
    // Runs during a fill as well, because the panel needs the models of the manufacturer shown
    // before a model row can be selected.
    Rig_Device_Model_Rewrite();
}

void Rig_Page::Rig_Device_Model_Change(Platform::Popup_Menu*)
{
    // With no device selected there is nothing to set, so the pop-up may change without effect on
    // the boxes.
    if (Rig_Listbox_Devices()->List_Index() < 0)
        return;
    // The new model is stored first; the defaults that belong to it are written to the device
    // further down.
    if (!Loading()) {
        m_window.Set_Save_Mark(true);
        Rig_Device_Store();
    }
    const Ref<Device_Settings> d = Rig_Selected_Device();
    const Ref<Model> model = Catalogue_Model(Rig_Device_Manufacturer()->List_Index(), Rig_Device_Model()->List_Index());
    // An empty model list or an unknown row leaves the boxes and the numbering fields as they are.
    if (!model)
        return;
    // A model names up to three special functions; a box without a name is hidden. A model with
    // two names shows boxes 0 and 1.
    for (int k = 0; k < 3; ++k) {
        Platform::Check_Box* box = Rig_Device_Special_Function(k);
        const QString caption = k < model->Special_Function_Name.size() ? model->Special_Function_Name[k] : QString();
        if (caption.isEmpty()) {
            box->setVisible(false);
        } else {
            box->Set_Caption(caption);
            box->setVisible(true);
        }
    }
    // A model without a fixed lowest preset number offers the choice, unless "Show Hidden Fields"
    // was cleared while this model was chosen: then only a change of model brings it back.
    const bool held_hidden = !Show_Hidden_Fields() && m_numbering_hidden_for.lock() == model;
    // Once another model is chosen the memory is dropped, so coming back to the first model offers
    // the choice again.
    if (!held_hidden)
        m_numbering_hidden_for.reset();
    // A lowest preset number of 255 marks a model whose numbering the user has to choose.
    const bool offer_preset_no = !held_hidden && (model->Lowest_Preset_No == 255 || Show_Hidden_Fields());
    Rig_Text_Lowest_Preset_No()->setVisible(offer_preset_no);
    Rig_Device_Lowest_Preset_No()->setVisible(offer_preset_no);

    // Any value but 1 counts from 0, including 255, so a model that leaves the choice open starts
    // on 0.
    const int p = model->Lowest_Preset_No == 1 ? 1 : 0;
    const int b = Catalogue::Lowest_Bank_Of(*model);
    // A model chosen by the user brings its own numbering to the device. During a fill the record
    // is left alone, and Rig_Distribute_Device then shows the device's values over these defaults.
    if (!Loading() && d) {
        d->Lowest_Preset_No = byte(p);
        d->Lowest_Bank_Select_No = byte(b);
    }
    Rig_Device_Lowest_Preset_No()->Set_List_Index(p);
    Rig_Device_Lowest_Bank_No()->Set_List_Index(b);
    // Written after the two pop-ups: a change of theirs stores the whole panel, and the radio
    // buttons still show the previous model's choice at that point.
    if (!Loading() && d)
        d->Uses_CC_32_as_Bank_Select = model->Uses_CC_32_as_Bank_Select;
    Rig_Device_Bank_Select_CC_No(model->Uses_CC_32_as_Bank_Select ? 1 : 0)->Set_Value(true);
}

void Rig_Page::Rig_Device_Special_Function_Action(Platform::Check_Box*)
{
    // A box set while the panel is filled ends here. A click by the user stores the whole panel,
    // not just this box.
    if (Loading())
        return;
    m_window.Set_Save_Mark(true);
    Rig_Device_Store();
}

void Rig_Page::Rig_Device_Lowest_Preset_No_Change(Platform::Popup_Menu*)
{
    // The choice is stored as its row number, 0 or 1, which is the lowest preset number itself.
    if (Loading())
        return;
    m_window.Set_Save_Mark(true);
    Rig_Device_Store();
}

void Rig_Page::Rig_Device_Bank_Select_CC_No_Action(Platform::Radio_Button*)
{
    // Serves both radio buttons; the store reads only the second one, since the two exclude each
    // other.
    if (Loading())
        return;
    m_window.Set_Save_Mark(true);
    Rig_Device_Store();
}

void Rig_Page::Rig_Device_Lowest_Bank_No_Change(Platform::Popup_Menu*)
{
    // When Rig_Device_Model_Change sets a new model's bank number outside a fill, the store below
    // writes it to the device.
    if (Loading())
        return;
    m_window.Set_Save_Mark(true);
    Rig_Device_Store();
}

void Rig_Page::Rig_Show_Hidden_Device_Fields(bool on)
{
    m_show_hidden_fields = on;
    // Clearing the option remembers the model shown, so that Rig_Device_Model_Change does not
    // bring the numbering choice straight back for a model that would offer it.
    if (on)
        m_numbering_hidden_for.reset();
    else
        m_numbering_hidden_for = Catalogue_Model(Rig_Device_Manufacturer()->List_Index(), Rig_Device_Model()->List_Index());
    Rig_Text_Lowest_Preset_No()->setVisible(on);
    Rig_Device_Lowest_Preset_No()->setVisible(on);
    // The model change shows and hides only the preset number fields above; the bank fields from
    // here on follow this option.
    Rig_Text_Lowest_Bank_No()->setVisible(on);
    Rig_Device_Lowest_Bank_No()->setVisible(on);
    Rig_Text_Bank_Select_CC_No()->setVisible(on);
    Rig_Device_Bank_Select_CC_No(0)->setVisible(on);
    Rig_Device_Bank_Select_CC_No(1)->setVisible(on);
}

// ---------------------------------------------------------------------------------------------
// Devices rebuilt from the unit's slot tables

void Rig_Page::Distribute_Device_Settings_received_from_Zubrak()
{
    // Devices already in the rig take precedence over the unit's tables; only the slot count is
    // refreshed.
    if (!App().Device_Settings_Array.isEmpty()) {
        Rig_Recalculate_Slots_Used();
        return;
    }
    // The two slot fields must be current at this point; Rig_Recalculate_Exp_Pedal_Slots derives
    // them from the pedal modes.
    const auto links = Rig_Devices::Rebuild_From_Slot_Tables(m_window.Exp_Pedal_Slot_6, m_window.Exp_Pedal_Slot_7);
    // The links are used here only to name each pedal's device in the panel.
    for (const auto& link : links)
        if (auto* label = Rig_Text_FC1_Exp_Pedal_Device_Name(link.pedal))
            label->Set_Text(link.device->Name);
    Rig_Rebuild_Listbox_Devices();
    Rig_Rebuild_Presets_Page();
    Rig_Recalculate_Slots_Used();
}

// ---------------------------------------------------------------------------------------------
// Expression pedal modes: a pedal in mode 2 or 3 takes a unit slot, never more than eight in all

bool Rig_Page::Rig_FC1_Exp_Pedal1_Operation_Mode_MouseDown(Platform::Popup_Menu* menu, int, int)
{
    m_window.Remember_ListIndex = menu->List_Index();
    return false;
}

bool Rig_Page::Rig_FC1_Exp_Pedal2_Operation_Mode_MouseDown(Platform::Popup_Menu* menu, int, int)
{
    m_window.Remember_ListIndex = menu->List_Index();
    return false;
}

void Rig_Page::Rig_FC1_Exp_Pedal1_Operation_Mode_Change(Platform::Popup_Menu* menu) { Pedal_Mode_Change(0, menu); }

void Rig_Page::Rig_FC1_Exp_Pedal2_Operation_Mode_Change(Platform::Popup_Menu* menu) { Pedal_Mode_Change(1, menu); }

void Rig_Page::Pedal_Mode_Change(int pedal, Platform::Popup_Menu* menu)
{
    // Comes first because the limit test below reads the count, which must already include the
    // mode just chosen.
    Rig_Recalculate_Slots_Used();
    // Putting a refused mode back is no choice of the user's: nothing to store or ask.
    if (m_restoring_pedal_mode)
        return;
    const int row = menu->List_Index();
    if (row < 0)
        return;
    // A file's mode is taken as it stands, without the slot limit, the save mark or the dialog;
    // only the device name is brought up to date.
    if (App().Flag_Opening_File) {
        m_pedal_mode_accepted[pedal] = row;
        m_window.Last_Selected_Expression_Pedal = quint8(pedal);
        Rig_Expression_Pedal_Write_Device_Name();
        return;
    }
    // With seven devices and pedal 1 in mode 2 all eight slots are used, so mode 3 for pedal 2
    // makes nine and is refused, while mode 1 takes no slot and passes.
    if (m_window.Rig_Slots_used > 8) {
        // Back to the mode the pedal had: the one remembered when the menu opened is only known
        // for a mouse choice (and shared with the Songs page), so the last accepted mode is used.
        {
            const Flag_Guard restoring(m_restoring_pedal_mode);
            menu->Set_List_Index(m_pedal_mode_accepted[pedal]);
        }
        Platform::Beep();
        Rig_Recalculate_Slots_Used();
        return;
    }
    // From here on the mode counts as accepted, and a later refusal returns to it.
    m_pedal_mode_accepted[pedal] = row;
    m_window.Set_Save_Mark(true);
    const auto& pedals = App().Expression_Pedal_Settings_Array;
    if (pedal < pedals.size() && pedals[pedal])
        pedals[pedal]->Operation_Mode_ID = Row_Byte(row);
    // Modes 1 and 2 work on one device, which the dialog asks for. The other modes have no single
    // device, so the name is cleared.
    if (row == 1 || row == 2) {
        m_window.Last_Selected_Expression_Pedal = quint8(pedal);
        Rig_Expression_Pedal_Setup();
    } else if (auto* label = Rig_Text_FC1_Exp_Pedal_Device_Name(pedal)) {
        label->Set_Text(QString());
    }
}

void Rig_Page::Rig_Recalculate_Exp_Pedal_Slots()
{
    const auto& pedals = App().Expression_Pedal_Settings_Array;
    // A missing pedal record counts as mode 0 and takes no slot. The modes come from the records
    // here, while the slot count reads the pop-ups.
    const int m1 = pedals.size() > 0 && pedals[0] ? pedals[0]->Operation_Mode_ID : 0;
    const int m2 = pedals.size() > 1 && pedals[1] ? pedals[1]->Operation_Mode_ID : 0;
    const auto taken = Rig_Foot_Controller::Exp_Pedal_Slots(m1, m2);
    m_window.Exp_Pedal_Slot_6 = taken.slot_6;
    m_window.Exp_Pedal_Slot_7 = taken.slot_7;
}

void Rig_Page::Rig_Expression_Pedal_Write_Device_Name()
{
    const int p = m_window.Last_Selected_Expression_Pedal;
    auto* label = Rig_Text_FC1_Exp_Pedal_Device_Name(p);
    const auto& pedals = App().Expression_Pedal_Settings_Array;
    if (!label || p >= pedals.size() || !pedals[p])
        return;
    // A target of no device, or one that has been deleted, is not found and clears the label.
    const Ref<Device_Settings> d = Rig_Devices::Find(pedals[p]->Rel_Device_ID);
    label->Set_Text(d ? d->Name : QString());
}

void Rig_Page::Rig_Expression_Pedal_Setup()
{
    const quint8 p = m_window.Last_Selected_Expression_Pedal;
    Platform::List_Box* list = Rig_Listbox_Devices();
    // The rows hand over each device's ID with its name, so a choice can be stored independently
    // of the row order.
    QList<Dialogs::Unit_Row> units;
    for (int i = 0; i < list->List_Count(); ++i)
        units.append({list->Cell(i, 1), list->Row_Tag(i).toUInt()});
    const QPoint where = Platform::Content_Rect(&m_window).topLeft() + QPoint(465, 230);
    // The dialog stays open without blocking: its OK names the device of the pedal it was opened for.
    QPointer<class Window_Easy_Setup> window(&m_window);
    // The callback may run much later. Its QPointer turns null when the window is destroyed, and
    // it has its own copy of the pedal number, because the window's field may have moved to the
    // other pedal by then.
    Dialogs::Open_Expression_Pedal_Config(p, where, units, [window, p] {
        if (!window)
            return;
        window->Last_Selected_Expression_Pedal = p;
        window->Rig()->Rig_Expression_Pedal_Write_Device_Name();
    });
}

// ---------------------------------------------------------------------------------------------
// Foot controller panel

namespace {
// The model pop-up's selected tag, nothing when no row is selected.
std::optional<int> Selected_Model(const Platform::Popup_Menu* menu)
{
    const int row = menu->List_Index();
    // No row needs an answer of its own, since the tag 0 is a valid choice, "MIDI IN".
    if (row < 0)
        return std::nullopt;
    return int(menu->Row_Tag(row).toUInt() & 0xFF);
}

Foot_Controler_Settings* Primary_FC()
{
    // Null when the list is empty or its first entry is. The pointer does not own the record, so
    // it is good only while the record stays in the list.
    auto& list = App().Foot_Controler_Settings_Array;
    return list.isEmpty() ? nullptr : list[0].get();
}
}  // namespace

void Rig_Page::Select_Row(Platform::Popup_Menu* menu, int row)
{
    // A stored value the current model has no row for leaves the pop-up as it was.
    if (menu && row >= 0 && row < menu->List_Count())
        menu->Set_List_Index(row);
}

void Rig_Page::Rig_FC1_Model_Change(Platform::Popup_Menu* menu)
{
    const std::optional<int> model = Selected_Model(menu);
    if (!model)
        return;
    KelmiranApp& app = App();
    Foot_Controler_Settings* fc = Primary_FC();
    // The flag is off while the window is built, so the first choice made by Constructor counts as
    // the user's and fills the record.
    const bool by_user = !app.Flag_Opening_File;
    if (by_user) {
        // The model goes into the record before anything else, because the mode change and the
        // switch picture below read it from there.
        m_window.Set_Save_Mark(true);
        if (fc)
            fc->Model_ID = byte(*model);
    }

    Platform::Popup_Menu* tap = Rig_FC1_Tap_Switch();
    Platform::Popup_Menu* tuner = Rig_FC1_Tuner_Switch();
    {
        // The new lists start on "none"; only the rows change here, the choices below.
        const Flag_Guard opening(app.Flag_Opening_File);
        tap->Delete_All_Rows();
        tap->Add_Rows(Rig_Foot_Controller::Tap_Rows(*model));
        tuner->Delete_All_Rows();
        tuner->Add_Rows(Rig_Foot_Controller::Tuner_Rows(*model));
        tap->Set_List_Index(0);
        tuner->Set_List_Index(0);
    }
    // What the user sees is what the rebuild packs: the old model's switches are gone. Code that
    // shows a stored record selects its switches next and needs them kept.
    if (by_user && fc) {
        fc->Default_Tap_SW_No = 0;
        fc->Default_Tuner_SW_No = 0;
    }

    Platform::Popup_Menu* modes = Rig_FC1_Operation_Mode();
    modes->Delete_All_Rows();
    modes->Add_Rows(Rig_Foot_Controller::Operating_Mode_Rows(app, *model));
    modes->Set_List_Index(0);  // runs the operating mode change (nothing when the list is empty)

    // "MIDI IN" has no operating modes, so no mode change redraws the picture for it; this call
    // does.
    Rig_Rename_Switches();
    // Without a foot controller the switch, mode and pedal choices have no meaning, so they are
    // disabled together.
    const bool controller = *model != Rig_Foot_Controller::Model_MIDI_IN;
    for (Platform::Popup_Menu* m : {tap, tuner, modes, Rig_FC1_Exp_Pedal1_Operation_Mode(), Rig_FC1_Exp_Pedal2_Operation_Mode()})
        m->setEnabled(controller);
}

void Rig_Page::Rig_FC1_Operation_Mode_Change(Platform::Popup_Menu* menu)
{
    const int row = menu->List_Index();
    if (row < 0)
        return;
    KelmiranApp& app = App();
    Foot_Controler_Settings* fc = Primary_FC();
    if (!app.Flag_Opening_File && fc) {
        m_window.Set_Save_Mark(true);
        fc->Operation_Mode_ID = Row_Byte(row);
        // From row 2 on, the V66's modes use instant access and need a number of switches. An
        // answer outside 1-6 keeps the earlier count.
        if (fc->Model_ID == Rig_Foot_Controller::Model_V66 && fc->Operation_Mode_ID >= 2) {
            const byte count = Dialogs::Ask_Instant_Access_Count(&m_window);
            if (count >= 1 && count <= Rig_Foot_Controller::Max_Instant_Access)
                fc->Spez_Function = count;
        }
    }
    // These two run for a file's values as well, since the texts and the picture follow the pop-up
    // either way.
    Set_Switch_Captions();
    Rig_Rename_Switches();
}

void Rig_Page::Set_Switch_Captions()
{
    const Foot_Controler_Settings* fc = Primary_FC();
    // The model comes from the record and the mode from the pop-up, so the record has to hold the
    // model shown before this is called.
    const bool songs = fc && Rig_Foot_Controller::Is_Songs_Mode(fc->Model_ID, Rig_FC1_Operation_Mode()->List_Index());
    Rig_Text_FC1_Tap_Switch()->Set_Text(songs ? QStringLiteral("Default Tap Switch:") : QStringLiteral("Tap Switch:"));
    Rig_Text_FC1_Tuner_Switch()->Set_Text(songs ? QStringLiteral("Default Tuner Switch:") : QStringLiteral("Tuner Switch:"));
}

void Rig_Page::Rig_FC1_Tap_Switch_Change(Platform::Popup_Menu* menu)
{
    const int row = menu->List_Index();
    Foot_Controler_Settings* fc = Primary_FC();
    // While a stored record is being shown, the row must not be written back or raise the save
    // mark.
    if (App().Flag_Opening_File || row < 0 || !fc)
        return;
    m_window.Set_Save_Mark(true);
    fc->Default_Tap_SW_No = Row_Byte(row);
    // The V66 has seven switches, so row 7 is the last it can use.
    if (fc->Model_ID == Rig_Foot_Controller::Model_V66 && row > 7) {
        menu->Set_List_Index(0);  // stores "none" through this handler
        Platform::Beep();
    }
    // Draws the picture again so that the "TAP" mark moves to the chosen switch.
    Rig_Rename_Switches();
}

void Rig_Page::Rig_FC1_Tuner_Switch_Change(Platform::Popup_Menu* menu)
{
    const int row = menu->List_Index();
    Foot_Controler_Settings* fc = Primary_FC();
    if (App().Flag_Opening_File || row < 0 || !fc)
        return;
    m_window.Set_Save_Mark(true);
    fc->Default_Tuner_SW_No = Row_Byte(row);
    // Going back to row 0 runs this handler again, which stores "none".
    if (fc->Model_ID == Rig_Foot_Controller::Model_V66 && row > 7) {
        menu->Set_List_Index(0);
        Platform::Beep();
    }
    Rig_Rename_Switches();
}

void Rig_Page::Rig_Rename_Switches()
{
    const Foot_Controler_Settings* fc = Primary_FC();
    const int model = fc ? fc->Model_ID : 0;
    // The texts now on the labels are handed over, because Compose_Picture keeps those the model
    // does not write.
    std::array<QString, Rig_Foot_Controller::Switch_Count> texts;
    for (int i = 0; i < Rig_Foot_Controller::Switch_Count; ++i)
        if (auto* label = Rig_FC1_Buttons_Label(i))
            texts[i] = label->Text();
    // Without a foot controller record the model is 0, which has no picture, and all switches are
    // hidden.
    const auto picture = Rig_Foot_Controller::Compose_Picture(
        model, Rig_FC1_Operation_Mode()->List_Index(), fc ? fc->Spez_Function : 0, Rig_FC1_Tap_Switch()->List_Index(),
        Rig_FC1_Tuner_Switch()->List_Index(), texts);
    for (int i = 0; i < Rig_Foot_Controller::Switch_Count; ++i) {
        Platform::Radio_Button* button = Rig_FC1_Buttons(i);
        Platform::Label* label = Rig_FC1_Buttons_Label(i);
        if (!button || !label)
            continue;
        label->Set_Text(picture.caption[i]);
        // A hidden switch keeps its old place. A shown one is moved before it becomes visible, so
        // it does not appear at the previous model's position.
        if (const auto place = Rig_Foot_Controller::Place(model, i); place && picture.shown[i]) {
            Platform::Set_Layout_Position(button, place->button.x(), place->button.y());
            Platform::Set_Layout_Position(label, place->label.x(), place->label.y());
        }
        button->setVisible(picture.shown[i]);
        label->setVisible(picture.shown[i]);
    }
}

void Rig_Page::Rig_Store_FootController_Settings()
{
    Rig_Foot_Controller::Panel_State panel;
    panel.channel = m_window.FC_1_Midi_Channel;
    panel.model = Selected_Model(Rig_FC1_Model());
    Platform::List_Box* list = Rig_Listbox_Devices();
    // Store_Settings applies the first device's preset numbering only when a row is selected, so
    // both facts are passed on.
    panel.device_row_selected = list->List_Index() >= 0;
    if (list->List_Count() > 0)
        panel.first_device_row = list->Row_Tag(0).toUInt();
    // The store may have moved the channel off one a device uses, for example from 15 to 14.
    // Keeping the result makes the rebuild use the channel that is in the records.
    m_window.FC_1_Midi_Channel = Rig_Foot_Controller::Store_Settings(App(), panel);
    Rig_Rebuild_Enable_Disable_Songs_Setlists();
}

void Rig_Page::Distribute_Settings_received_from_FC(NodeInfo& node)
{
    KelmiranApp& app = App();
    // The modes are read first because the slots below are derived from them. The record follows,
    // and the panel is filled last, when the model is complete.
    Rig_Foot_Controller::Read_Back_Pedal_Modes(app);
    Rig_Recalculate_Exp_Pedal_Slots();
    Rig_Foot_Controller::Read_Back_Record(app, node);
    Rig_Distribute_Primary_FootController_Settings();
}

void Rig_Page::Rig_Distribute_Primary_FootController_Settings()
{
    const Foot_Controler_Settings* fc = Primary_FC();
    if (!fc)
        return;
    // Showing the model is no edit, whoever asks: a choice made here must not reset the stored
    // mode and switches.
    const Flag_Guard opening(App().Flag_Opening_File);
    Platform::Popup_Menu* models = Rig_FC1_Model();
    for (int row = 0; row < models->List_Count(); ++row) {
        // Selecting the model rewrites the tap, tuner and mode lists, so it has to come before the
        // rows chosen below.
        if ((models->Row_Tag(row).toUInt() & 0xFF) == fc->Model_ID) {
            models->Set_List_Index(row);
            break;
        }
    }
    // Select_Row ignores values beyond the list, so a number the model does not offer leaves
    // "none" in a freshly written list.
    Select_Row(Rig_FC1_Tap_Switch(), fc->Default_Tap_SW_No);
    Select_Row(Rig_FC1_Tuner_Switch(), fc->Default_Tuner_SW_No);
    Select_Row(Rig_FC1_Operation_Mode(), fc->Operation_Mode_ID);
    const auto& pedals = App().Expression_Pedal_Settings_Array;
    if (pedals.size() > 0 && pedals[0])
        Select_Row(Rig_FC1_Exp_Pedal1_Operation_Mode(), pedals[0]->Operation_Mode_ID);
    if (pedals.size() > 1 && pedals[1])
        Select_Row(Rig_FC1_Exp_Pedal2_Operation_Mode(), pedals[1]->Operation_Mode_ID);
    // A row that was already selected raises no change, so the captions and the picture are
    // refreshed here in any case.
    Set_Switch_Captions();
    Rig_Rename_Switches();
}

void Rig_Page::Rig_Rebuild_Enable_Disable_Songs_Setlists()
{
    Platform::Popup_Menu* models = Rig_FC1_Model();
    const auto availability = Rig_Foot_Controller::Songs_Setlists_Availability(
        Selected_Model(models), Rig_FC1_Operation_Mode()->List_Index());
    // A field without a value means the box keeps its state, which differs from false, which
    // disables it.
    auto apply = [](QWidget* box, const std::optional<bool>& on) {
        if (box && on)
            box->setEnabled(*on);
    };
    apply(m_window.Songs()->Songs_GroupBox(), availability.songs);
    apply(m_window.Setlists()->Setlist_GroupBox(), availability.setlists);
    apply(m_window.Songs()->Songs_GroupBox_2(), availability.songs_5_to_9);
}

// ---------------------------------------------------------------------------------------------
// Rig rebuild

void Rig_Page::Rig_Btn_Update_Rig_Action(Platform::Push_Button*)
{
    Platform::Message_Dialog_Spec question;
    question.icon = Platform::Icon::Caution;
    question.message = QStringLiteral("Are you sure to Rebuild the Guitar Rig ?");
    question.explanation = QStringLiteral("This will overwrite your current settings");
    // Escape and closing the question must never rebuild: "Rebuild" is the alternate answer and
    // "Cancel" the default one.
    question.default_button = QStringLiteral("Cancel");
    question.alternate_button = QStringLiteral("Rebuild");
    const Platform::Answer answer =
        With_Flag(App().Flag_PopUp_Message, [&] { return Platform::Message_Dialog(question); });
    if (answer != Platform::Answer::Alternate)
        return;
    // The panel is packed into the records first, as this also settles the controller's channel
    // that the rebuild below passes to the compiler.
    Rig_Store_FootController_Settings();
    Rig_Rebuild_Guitar_Rig();
}

namespace {
// The rebuild's busy state: wait cursor, the Easy Setup menu bar off and the model being filled.
// Whatever way the rebuild ends, the window gets its arrow, its menu bar and the flag back.
class Rebuild_Busy {
public:
    // The flag's value is taken before the rebuild changes it, so that the destructor can put it
    // back.
    explicit Rebuild_Busy(QWidget& window) : m_window(window), m_opening(App().Flag_Opening_File)
    {
        m_window.setCursor(Qt::WaitCursor);
        if (MenuBar* bar = MenuBar_Easy_Setup())
            bar->Set_Enabled(false);
    }
    ~Rebuild_Busy()
    {
        App().Flag_Opening_File = m_opening;
        m_window.setCursor(Qt::ArrowCursor);
        if (MenuBar* bar = MenuBar_Easy_Setup())
            bar->Set_Enabled(true);
    }
    // A copy would restore the window and the flag a second time, and too early, when it went out
    // of scope.
    Rebuild_Busy(const Rebuild_Busy&) = delete;
    Rebuild_Busy& operator=(const Rebuild_Busy&) = delete;

private:
    // Held by reference, so the window must outlive this object; the rebuild uses it as a local of
    // the window's own page.
    QWidget& m_window;
    const bool m_opening;
};

void Closing_Message(const QString& message, const QString& explanation)
{
    Platform::Message_Dialog_Spec box;
    box.icon = Platform::Icon::Caution;
    box.message = message;
    box.explanation = explanation;
    box.default_button = QStringLiteral("Got it");
    Platform::Message_Dialog(box);
}
}  // namespace

void Rig_Page::Rig_Rebuild_Guitar_Rig()
{
    KelmiranApp& app = App();
    // Declared before the work starts, so its destructor runs on each way out, after the objects
    // created later are gone.
    const Rebuild_Busy busy(m_window);

    // The pedal slots are worked out from the current modes before Compile_Slots gets them; an
    // older value could place a pedal in a slot it no longer takes.
    Rig_Recalculate_Exp_Pedal_Slots();
    Rig_Compiler::Move_Sound_Values(app);
    Rig_Compiler::Compile_Slots(app, m_window.Exp_Pedal_Slot_6, m_window.Exp_Pedal_Slot_7, m_window.FC_1_Midi_Channel,
                                [](const QString& text) { Platform::MsgBox(text); });
    Rig_Compiler::Unit_Wide_Settings(app, m_window.FC_1_Midi_Channel);

    // From here to the end, changes to the controls count as the program's, so handlers that test
    // the flag store nothing.
    app.Flag_Opening_File = true;
    // The compiled rig is not on the unit until a write has gone through; that write clears it.
    m_window.Set_Update_Mark(true);
    Rig_Compiler::Send_Result sent;
    bool told = false;
    {
        // One transfer: a unit lost on the way closes the windows, ends the send without a port search
        // and is told once, here.
        const ZubrakSerialPort::Transfer transfer(app.ComPort);
        sent = Rig_Compiler::Send_To_Unit(app);
        // Read inside the block, because the transfer object and its result end with it.
        told = transfer.Failed();
    }
    // The message appears only if the transfer did not already report a lost unit, so the user is
    // told once.
    if (!sent.connected && !told) {
        Closing_Message(QStringLiteral("PNR | JWF | Zubrak not connected to Computer"),
                        QStringLiteral("You must rebuild the Rig again when your are connected to the system"));
    } else if (sent.completed && !sent.found) {
        const Foot_Controler_Settings* fc = Primary_FC();
        Closing_Message(Rig_Compiler::Not_Found_Message(fc ? fc->Model_ID : 0), Rig_Compiler::Not_Found_Explanation);
    }

    // Done while the flag is still set, as is the change of tab below, so neither counts as an
    // edit.
    Rig_Rebuild_Presets_Page();
    m_window.TabPanel_EasySetup()->Set_Value(1);
    app.Flag_Opening_File = false;
    // The rebuild has changed the records whether or not the unit could be reached, so there is
    // something to save either way.
    m_window.Set_Save_Mark(true);
}

void Rig_Page::Rig_Rebuild_Presets_Page() { m_window.Sounds()->Rig_Rebuild_Presets_Page(); }

// ---------------------------------------------------------------------------------------------
// The page's share of the window's refresh

void Rig_Page::Distribute_Settings()
{
    // The pedal slots need only the pedal records, so they can be set before any list is filled.
    Rig_Recalculate_Exp_Pedal_Slots();
    Rig_Rebuild_Presets_Page();
    // This also selects a row, fills the device panel and counts the slots, so no separate calls
    // are needed.
    Rig_Rebuild_Listbox_Devices();
}

// The row passed on is not used: Rig_Distribute_Device reads the selection itself and does nothing
// without one.
void Rig_Page::Distribute_Selection() { Rig_Distribute_Device(Rig_Listbox_Devices()->List_Index()); }
