/*
 * Keeps the list of songs and, for the selected song, what its ten foot switches do.
 * App().Songs_Array is the model: list rows carry the song's ID as a tag, and Song_Of_Row leads
 * from a row back to its song in any sort order. Edits of names and controllers run from
 * CellTextChange through a held refusal (m_pending_row) to CellAction, which writes to the song;
 * radio buttons and pop-ups store through Songs_Presets_Store. Code that fills controls does so
 * under Fill(), and the handlers that store test Loading() so that showing a song does not write
 * it back. The sound pop-ups must be filled before Songs_Distribute_Presets can select in them, an
 * order Tab_Changed keeps.
 */
#include "easysetup/Songs_Page.h"

#include "app/App.h"
#include "app/SortColumns.h"
#include "common_windows/Window_StringInputDialog.h"
#include "easysetup/Easy_List_Support.h"
#include "easysetup/Window_Easy_Setup.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>

namespace {
using Easy_List::Leading_Number;
using Easy_List::Wait_Cursor;

// Column 0 is the song's number, its position in Songs_Array plus one. It is not the song's ID,
// and it changes when songs are reordered or deleted.
constexpr int Name_Column = 1;
constexpr int CC_Column = 2;
constexpr byte Sort_By_Name_Bit = 2;  // of basic settings byte 61, shared with the available songs

// A song-select cell: empty (no controller, 255) or a number 0-119, a fraction cut off. Anything
// else is refused rather than stored as some other number.
bool Parse_CC(const QString& text, int* value)
{
    // An empty cell is a valid entry and is stored as 255, which CC_Text shows as an empty cell
    // again.
    if (text.isEmpty()) {
        *value = 255;
        return true;
    }
    // At most three digits are taken, with an optional point and decimals that are dropped: "7.9"
    // gives 7, while "-5", "1234" and "7a" do not match.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3})(\\.\\d*)?$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return false;
    *value = m.captured(1).toInt();
    // A matching number above the limit is refused too, although *value has been written by then;
    // callers use it only when the result is true.
    return *value <= Songs_Page::Max_Song_Select_CC;
}

// The reverse of Parse_CC for display: 0 to 127 as a number, 128 to 255 as an empty cell.
QString CC_Text(byte cc) { return cc <= 127 ? QString::number(cc) : QString(); }

}  // namespace

namespace Switch_Function {
// Turns a row of the button pop-up into the byte stored for a switch. Rows 0-7 become 245-252 and
// rows 9-125 become 128-244, so row 9 gives 128 and row 125 gives 244. Together with 0-127 for
// sounds and 253-255 for tap, tuner and none, the ranges do not overlap.
int Byte_From_Button_Item(int item)
{
    if (item >= 0 && item <= 7)
        return 245 + item;
    if (item >= 9 && item <= 125)
        return item + 119;
    // Row 8, between the two groups, and no selection (-1) have no byte. Songs_Presets_Store takes
    // the negative result as a sign to leave the song's byte alone.
    return -1;
}

// The inverse of Byte_From_Button_Item: 252 gives row 7 and 130 gives row 11. Both functions must
// change together, or a song would show another button than the one stored.
int Button_Item_From_Byte(int byte)
{
    // Bytes 0-127 (sounds) and 253-255 (tap, tuner, none) are no buttons and give -1.
    if (byte >= 245 && byte <= 252)
        return byte - 245;
    if (byte >= 128 && byte <= 244)
        return byte - 119;
    return -1;
}
}  // namespace Switch_Function

Songs_Page::Songs_Page(class Window_Easy_Setup& window)
    : Window_Page(window.Controls(), window.Flag_Preset_Loading), m_window(window)
{
}

QStringList Songs_Page::Layout_Files() { return {QStringLiteral(":/layouts/easysetup_songs.json")}; }

Platform::Handler_Table Songs_Page::Handlers()
{
    using P = Songs_Page;
    return {
        PLATFORM_HANDLER(P, Songs_Listbox_SongList_Change),
        PLATFORM_HANDLER(P, Songs_Listbox_SongList_CellClick),
        PLATFORM_HANDLER(P, Songs_Listbox_SongList_SortColumn),
        PLATFORM_HANDLER(P, Songs_Listbox_SongList_CompareRows),
        PLATFORM_HANDLER(P, Songs_Listbox_SongList_DropObject),
        PLATFORM_HANDLER(P, Songs_Listbox_SongList_KeyDown),
        PLATFORM_HANDLER(P, Songs_Listbox_SongList_CellBackgroundPaint),
        PLATFORM_HANDLER(P, Songs_Listbox_SongList_CellGotFocus),
        PLATFORM_HANDLER(P, Songs_Listbox_SongList_CellTextChange),
        PLATFORM_HANDLER(P, Songs_Listbox_SongList_CellAction),
        PLATFORM_HANDLER(P, Songs_Listbox_SongList_CellKeyDown),
        PLATFORM_HANDLER(P, Songs_PushButton_New_Action),
        PLATFORM_HANDLER(P, Songs_PushButton_Delete_Action),
        PLATFORM_HANDLER(P, Songs_PushButton_Rename_Action),
        PLATFORM_HANDLER(P, Songs_Button_Function_Preset_Action),
        PLATFORM_HANDLER(P, Songs_Button_Function_OnOff_Action),
        PLATFORM_HANDLER(P, Songs_Button_Function_Tuner_Action),
        PLATFORM_HANDLER(P, Songs_Button_Function_Tap_Action),
        PLATFORM_HANDLER(P, Songs_Button_Function_None_Action),
        PLATFORM_HANDLER(P, Songs_Pulldown_Preset_No_Open),
        PLATFORM_HANDLER(P, Songs_Pulldown_Preset_No_Change),
        PLATFORM_HANDLER(P, Songs_Pulldown_Button_No_Open),
        PLATFORM_HANDLER(P, Songs_Pulldown_Button_No_Change),
        PLATFORM_HANDLER(P, Songs_Pulldown_Button_No_GotFocus),
    };
}

// Sets the first sort order and registers how it is restored. The registered function can be
// called long after this method, so it holds the list through a QPointer and does nothing once the
// list is gone.
void Songs_Page::Constructor()
{
    // Sorted by number from the start; no heading click, so nothing counts as changed.
    Songs_Listbox_SongList()->Set_Sorted_Column(0);
    // The sort restore after a page change runs the heading handling as a click would, but keeps
    // the list ascending: pressing the sorted heading again would reverse it on every visit.
    QPointer<Platform::List_Box> list = Songs_Listbox_SongList();
    Sort_Columns_Register_List(Sort_List::Songs_Listbox_SongList, list, [list](int column) {
        if (!list)
            return;
        Platform::Event_Args args;
        args.column = column;
        // The heading handler stores the sort mode. A true result would mean that the event was
        // fully handled, and the default sorting below is then skipped.
        if (list->Fire(QStringLiteral("SortColumn"), args))
            return;
        list->Set_Column_Sort_Direction(column, 1);
        list->Set_Sorted_Column(column);
        list->Sort();
        // Set again because the handler expects a second click to reverse the order. Restoring
        // "No" on a list already ascending by "No" makes it turn dragging off, yet the list stays
        // ascending here and must remain draggable.
        list->Set_Drag_Reorder(column == 0);
    });
}

// ---------------------------------------------------------------------------------------------
// Helpers

Song* Songs_Page::Song_Of_Row(int row) const
{
    // Rows are in sort order and the array in number order, so the row index cannot serve as an
    // array index. The tag set in Songs_Rebuild_Listbox_SongList is the link.
    const QVariant tag = Songs_Listbox_SongList()->Row_Tag(row);
    if (!tag.isValid())
        return nullptr;
    const quint32 id = tag.toUInt();
    for (const auto& song : std::as_const(App().Songs_Array))
        if (song && song->ID == id)
            return song.get();
    // No tag or an ID that no song has gives nullptr, which callers must test. A pointer that is
    // found belongs to the array and must not be used after the song is removed.
    return nullptr;
}

void Songs_Page::Mark_Changed()
{
    m_window.Set_Save_Mark(true);
    m_window.Set_Update_Mark(true);
}

// The text a cell should show according to the model, used to undo a refused edit. Any column but
// the name gives the controller; without a song the cell's present text is returned.
QString Songs_Page::Stored_Text(int row, int column) const
{
    const Song* song = Song_Of_Row(row);
    if (!song)
        return Songs_Listbox_SongList()->Cell(row, column);
    return column == Name_Column ? song->Name : CC_Text(song->Song_Select_CC_No);
}

bool Songs_Page::Duplicated_CC(int row, int value) const
{
    // 255 stands for "no controller", which any number of songs may share.
    if (value > 127)
        return false;
    // The cells are compared rather than the songs. The edited row itself is left out, so typing a
    // song's own number again is no duplicate.
    const auto* list = Songs_Listbox_SongList();
    for (int i = 0; i < list->List_Count(); ++i) {
        const QString other = list->Cell(i, CC_Column);
        if (i != row && !other.isEmpty() && Leading_Number(other) == value)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Song list

void Songs_Page::Songs_Rebuild_Listbox_SongList()
{
    auto* list = Songs_Listbox_SongList();
    int remembered = 0;
    {
        const auto fill = Fill();
        // The row position is remembered, not the song. After a reorder or a new sort the same row
        // can hold another song, so a caller that wants a certain song selects it by its tag
        // afterwards.
        remembered = quint8(list->List_Index());  // none (-1) becomes 255
        list->Delete_All_Rows();
        // Counted afresh on each rebuild, since the song with the highest ID may have been
        // deleted. Songs_PushButton_New_Action derives the next ID from it.
        m_window.Highest_Songs_Index_Number = 0;
        const auto& songs = App().Songs_Array;
        for (int k = 0; k < songs.size(); ++k) {
            const Song& song = *songs[k];
            list->Add_Row({QString::number(k + 1), song.Name, CC_Text(song.Song_Select_CC_No)});
            list->Set_Row_Tag(list->Last_Index(), song.ID);
            if (qint64(song.ID) > m_window.Highest_Songs_Index_Number)
                m_window.Highest_Songs_Index_Number = song.ID;
        }
        list->Set_Column_Alignment(0, Qt::AlignRight);
        list->Set_Column_Alignment(CC_Column, Qt::AlignRight);
        list->Set_Column_Editable(Name_Column, true);
        list->Set_Column_Editable(CC_Column, true);
        // Only order by name or by number is remembered in the settings, so a list sorted by
        // controller returns to number order here.
        const bool by_name = App().Basic_Settings_Array[61] & Sort_By_Name_Bit;
        const int column = by_name ? Name_Column : 0;
        list->Set_Column_Sort_Direction(column, 1);
        list->Set_Sorted_Column(column);
        // Dragging is allowed in number order only, where row and array position agree.
        list->Set_Drag_Reorder(!by_name);
        list->Sort();
    }
    // Done after the fill guard has ended, so that this selection is handled like a user's and
    // shows the song's switches. A remembered row past the end, or 255 for none, selects the first
    // row.
    list->Set_List_Index(remembered < list->List_Count() ? remembered : 0);
}

void Songs_Page::Songs_Listbox_SongList_Change(Platform::List_Box* list)
{
    // A refused edit comes before the new selection: the user is taken back to the refused cell
    // and the song now selected is not shown.
    if (m_pending_row != -1) {
        Resolve_Pending(list);
        return;
    }
    m_window.Clear_Focus();
    const int row = list->List_Index();
    Songs_Placard_4()->setEnabled(row >= 0);
    // While code fills the list the selection moves through rows no one chose; the refresh shows
    // the selected song once every list is rebuilt.
    if (!Loading())
        Songs_Distribute_Presets(row);
    // A refresh selects rows on a page not shown: the keyboard stays where the window has it.
    if (list->isVisible())
        list->setFocus();
}

bool Songs_Page::Songs_Listbox_SongList_CellClick(Platform::List_Box*, Platform::Event_Args& args)
{
    // Kept in one byte, like the remembered row in the rebuild.
    m_window.Last_Selected_Song_No = quint8(args.row);
    return false;
}

bool Songs_Page::Songs_Listbox_SongList_SortColumn(Platform::List_Box* list, Platform::Event_Args& args)
{
    byte& modes = App().Basic_Settings_Array[61];
    // Sorting by controller clears the bit just as sorting by number does, since there is one bit
    // for two orders.
    if (args.column == Name_Column)
        modes = byte(modes | Sort_By_Name_Bit);
    else
        modes = App().BitClear(modes, Sort_By_Name_Bit);
    // A drop moves songs by row positions, which are array positions only in ascending number
    // order: a second click on "No" reverses the list, and "CC" order is no array order either.
    const int direction = args.column == list->Sorted_Column() ? -list->Column_Sort_Direction(args.column)
                                                                : list->Column_Sort_Direction(args.column);
    list->Set_Drag_Reorder(args.column == 0 && direction > 0);
    m_window.Set_Save_Mark(true);
    // False leaves the sorting itself to the list.
    return false;
}

bool Songs_Page::Songs_Listbox_SongList_CompareRows(Platform::List_Box* list, Platform::Event_Args& args)
{
    if (args.column == 0) {
        // Compared as numbers, because as text "10" would come before "2". The difference is cut
        // to -1, 0 or 1.
        args.result = qBound(-1, Leading_Number(list->Cell(args.row, 0)) - Leading_Number(list->Cell(args.row2, 0)), 1);
        return true;
    }
    if (args.column == CC_Column) {
        const QString a = list->Cell(args.row, CC_Column);
        const QString b = list->Cell(args.row2, CC_Column);
        // A first cell that counts as 0 is compared as text, so that "0" and an empty cell do not
        // tie: "0" against empty gives 1 and sorts after it.
        if (Leading_Number(a) == 0)
            args.result = qBound(-1, a.compare(b), 1);
        else
            args.result = qBound(-1, Leading_Number(a) - Leading_Number(b), 1);
        return true;
    }
    // Names are left to the list's own comparison.
    return false;
}

// Carries a finished row move over to Songs_Array. It relies on ascending number order, the only
// order in which dragging is enabled, because the destination row is used directly as an array
// position.
void Songs_Page::Songs_Listbox_SongList_DropObject(Platform::List_Box* list, Platform::Event_Args& args)
{
    if (!args.text.isEmpty())
        return;  // the list takes no text from elsewhere
    // The dragged row carries its song's ID: the song is found by it, whatever row was clicked.
    auto& songs = App().Songs_Array;
    const int destination = args.row >= 0 ? args.row : list->List_Index();
    const Song* moved = Song_Of_Row(destination);
    int source = -1;
    for (int k = 0; k < songs.size(); ++k)
        if (songs[k].get() == moved)
            source = k;
    // The song is taken out first and then inserted at its final position. Dragging A to row 2 in
    // A B C D leaves B C D after the removal and B C A D after the insertion, which is the order
    // the list shows.
    if (source >= 0 && destination >= 0 && destination < songs.size() && source != destination) {
        auto song = songs.takeAt(source);
        songs.insert(destination, song);
        Mark_Changed();
    }
    // Rebuilt even when nothing moved: the numbers in column 0 come from the array positions and
    // must match the rows again.
    Songs_Rebuild_Listbox_SongList();
}

bool Songs_Page::Songs_Listbox_SongList_KeyDown(Platform::List_Box* list, Platform::Event_Args& args)
{
    return Easy_List::Step_Row_On_Tab(list, args);
}

bool Songs_Page::Songs_Listbox_SongList_CellBackgroundPaint(Platform::List_Box*, Platform::Event_Args& args)
{
    if (args.painter && args.row % 2 == 0)
        args.painter->fillRect(args.area, QColor(0xF0, 0xF0, 0xF0));
    return false;
}

// ---------------------------------------------------------------------------------------------
// In-place editing. The handlers act on the row being edited. A refusal that can wait (an empty
// name, a controller another song uses) is held until the next selection change or Tab, which
// sends the user back into the cell: an emptied name empty, a controller with its stored value.

void Songs_Page::Songs_Listbox_SongList_CellGotFocus(Platform::List_Box* list, Platform::Event_Args& args)
{
    // The value on entry is the first "last accepted text", the one Refuse_Keystroke returns to if
    // the very first keystroke is refused.
    if (args.column == Name_Column || args.column == CC_Column)
        m_window.Last_Selected_Field_Value = list->Cell(args.row, args.column);
}

// Takes back a single keystroke that can never lead to a valid entry. With a limit of 119, "12"
// followed by "0" is refused and the cell holds "12" again.
void Songs_Page::Refuse_Keystroke(Platform::List_Box* list, int row, int column)
{
    // The editor gets the last accepted text back before it closes, so the close commits that.
    if (QLineEdit* editor = list->Cell_Editor())
        editor->setText(m_window.Last_Selected_Field_Value);
    list->Set_Cell(row, column, m_window.Last_Selected_Field_Value);
    m_window.Clear_Focus();
    list->setFocus();
    Platform::Beep();
}

// Checks each keystroke. Text that can never be valid is refused at once, while an empty name or a
// controller in use is only noted in m_pending_row. Nothing is written to the song here;
// CellAction does that.
void Songs_Page::Songs_Listbox_SongList_CellTextChange(Platform::List_Box* list, Platform::Event_Args& args)
{
    const int row = args.row;
    const QString text = args.text;
    m_window.Last_Edited_Listbox_Column = quint8(args.column);
    if (args.column == Name_Column) {
        if (text.size() > Max_Name_Length) {
            Refuse_Keystroke(list, row, Name_Column);
            return;
        }
        // Emptying the name is often just a step before typing a new one, so it is accepted for
        // now. The next character clears the refusal.
        m_pending_row = text.isEmpty() ? row : -1;
        m_pending_column = Name_Column;
        m_window.Last_Selected_Field_Value = text;
    } else if (args.column == CC_Column) {
        int value = 0;
        if (!Parse_CC(text, &value)) {
            Refuse_Keystroke(list, row, CC_Column);
            return;
        }
        m_window.Last_Selected_Field_Value = text;
        // A duplicate can also be a step on the way: with 1 used by another song, typing "12"
        // passes through "1". The test therefore runs again on each change and blocks only when
        // the cell is left.
        m_pending_row = Duplicated_CC(row, value) ? row : -1;
        m_pending_column = CC_Column;
    }
}

void Songs_Page::Songs_Listbox_SongList_CellAction(Platform::List_Box* list, Platform::Event_Args& args)
{
    // A refused value must not reach the song. Resolve_Pending or the Tab handling deals with it.
    if (m_pending_row != -1)
        return;
    const int row = args.row;
    // A name re-opened empty and finished without a keystroke is refused as when it was emptied.
    if (args.column == Name_Column && list->Cell(row, Name_Column).isEmpty()) {
        m_pending_row = row;
        m_pending_column = Name_Column;
        return;
    }
    Mark_Changed();
    // May be nullptr, for example when the row has no tag; nothing is stored then.
    Song* song = Song_Of_Row(row);
    if (!song || (args.column != Name_Column && args.column != CC_Column))
        return;
    const Wait_Cursor busy;
    const QString text = list->Cell(row, args.column);
    // Checked again: a cell re-opened after a refusal can be finished without a keystroke.
    if (args.column == Name_Column) {
        if (text.size() > Max_Name_Length) {
            list->Set_Cell(row, Name_Column, song->Name);
            Platform::Beep();
            return;
        }
        song->Name = text;
    } else {
        int value = 0;
        // Here a refusal puts the stored controller back at once instead of being held, since the
        // edit is already finished.
        if (!Parse_CC(text, &value) || Duplicated_CC(row, value)) {
            list->Set_Cell(row, CC_Column, CC_Text(song->Song_Select_CC_No));
            Platform::Beep();
            return;
        }
        song->Song_Select_CC_No = byte(value);
        list->Set_Cell(row, CC_Column, CC_Text(song->Song_Select_CC_No));  // "7.9" shows as stored
    }
    m_window.Set_Save_Mark(true);
}

// Tab moves the editing from name to name down the list, and Shift+Tab moves it up. A refusal that
// is pending keeps the user in the cell instead.
bool Songs_Page::Songs_Listbox_SongList_CellKeyDown(Platform::List_Box* list, Platform::Event_Args& args)
{
    // Escape gives the cell its stored value back: nothing refused is left.
    if (args.key == Qt::Key_Escape) {
        m_pending_row = -1;
        return false;
    }
    if (args.key != Qt::Key_Tab && args.key != Qt::Key_Backtab)
        return false;
    if (m_pending_row != -1) {
        // The same cell stays open: an emptied name stays empty for the user to type a valid one,
        // a controller goes back to the song's stored value.
        const QString text = m_pending_column == Name_Column ? m_window.Last_Selected_Field_Value
                                                              : Stored_Text(int(m_pending_row), m_pending_column);
        // Cleared so that the refusal is reported once. CellAction tests the cell again when the
        // editing ends.
        m_pending_row = -1;
        m_window.Last_Selected_Field_Value = text;
        if (QLineEdit* editor = list->Cell_Editor()) {
            editor->setText(text);
            editor->selectAll();
        }
        return true;
    }
    // Shift+Tab can arrive as Backtab or as Tab with the Shift modifier; both count as back.
    const bool back = args.key == Qt::Key_Backtab || (args.modifiers & Qt::ShiftModifier);
    const int row = args.row;
    const int target = back ? row - 1 : row + 1;
    // The name is opened even when Tab was pressed in the controller column. Beyond the first or
    // last row no cell is opened, but the key is still consumed.
    if (target >= 0 && target < list->List_Count())
        list->Edit_Cell(target, Name_Column);
    return true;
}

void Songs_Page::Resolve_Pending(Platform::List_Box* list)
{
    const int row = int(m_pending_row);
    const int column = m_pending_column;
    // Cleared before anything else, because reopening the cell changes the selection. With the
    // refusal still set, Songs_Listbox_SongList_Change would call this method again.
    m_pending_row = -1;
    {
        const auto fill = Fill();
        Platform::Beep();
        // An empty name gets only the beep; a controller conflict is not visible in the cell
        // itself and needs the message.
        if (column == CC_Column) {
            const Flag_Guard popup(App().Flag_PopUp_Message);
            Platform::MsgBox(QStringLiteral("Error: Duplicated or invalid value"));
        }
    }
    // The refused row is selected again, so the cell being edited and the song shown agree. An
    // emptied name is re-opened empty, for the user to type a valid one; a controller with the
    // song's stored value.
    const QString stored = Stored_Text(row, column);
    const QString text = column == Name_Column ? m_window.Last_Selected_Field_Value : stored;
    Easy_List::Reopen_Cell(list, row, column, stored, text);
    m_window.Last_Selected_Field_Value = text;
}

// ---------------------------------------------------------------------------------------------
// Commands

void Songs_Page::Songs_PushButton_New_Action(Platform::Push_Button*)
{
    Window_StringInputDialog dialog;
    dialog.Limit_to_ASC_7bit = false;
    dialog.input_text.clear();
    dialog.ShowModal();
    const QString name = dialog.input_text;
    if (name.isEmpty()) {
        Platform::Beep();
        return;
    }
    auto& app = App();
    // Song IDs stay within one byte below the setlists' end mark.
    qint64 id = m_window.Highest_Songs_Index_Number + 1;
    // Once the highest ID has been used, the lowest free one is taken. With songs 0, 1, 3 and
    // Max_Song_ID in the array, the new song gets 2.
    if (id < 0 || id > qint64(Max_Song_ID)) {
        id = -1;
        for (quint32 candidate = 0; candidate <= Max_Song_ID && id < 0; ++candidate) {
            bool taken = false;
            for (const auto& song : std::as_const(app.Songs_Array))
                taken = taken || song->ID == candidate;
            if (!taken)
                id = candidate;
        }
    }
    if (id < 0) {
        Platform::MsgBox(QStringLiteral("No more songs can be added: all 255 song numbers are in use."));
        return;
    }
    auto song = std::make_shared<Song>();
    song->ID = quint32(id);
    song->Name = name;
    song->Song_Select_CC_No = 255;
    // 255 means "none", so a new song's switches do nothing until they are assigned.
    for (int k = 0; k < 10; ++k)
        song->Presets[k] = 255;
    if (!app.Foot_Controler_Settings_Array.isEmpty() && app.Foot_Controler_Settings_Array[0]) {
        const auto& fc = *app.Foot_Controler_Settings_Array[0];
        // Switch numbers count from 1 and Presets from 0, and a number outside 1-9 assigns
        // nothing. If tap and tuner name the same switch, the tuner stays because it is written
        // last.
        if (fc.Default_Tap_SW_No >= 1 && fc.Default_Tap_SW_No <= 9)
            song->Presets[fc.Default_Tap_SW_No - 1] = 253;
        if (fc.Default_Tuner_SW_No >= 1 && fc.Default_Tuner_SW_No <= 9)
            song->Presets[fc.Default_Tuner_SW_No - 1] = 254;
    }
    app.Songs_Array.append(song);
    Songs_Rebuild_Listbox_SongList();
    auto* list = Songs_Listbox_SongList();
    // The rebuild selected the former row. In name order the new song can be in any row, so it is
    // found by its ID.
    const int row = list->Find_Row_Tag(QVariant(quint32(id)));
    if (row >= 0)
        list->Set_List_Index(row);
    Mark_Changed();
}

void Songs_Page::Songs_PushButton_Delete_Action(Platform::Push_Button*)
{
    auto* list = Songs_Listbox_SongList();
    const int row = list->List_Index();
    if (row < 0) {
        Platform::Beep();
        return;
    }
    // The ID is read before the dialogs and the rebuild, and the song is later removed by it, not
    // by its row.
    const quint32 id = list->Row_Tag(row).toUInt();
    auto& app = App();
    const QString song_text = QStringLiteral("\"") + list->Cell(row, 0) + QStringLiteral(" - ") + list->Cell(row, Name_Column)
        + QStringLiteral("\"");
    // Setlists refer to songs by ID, and New can give a freed ID to another song. A song still in
    // a setlist is therefore not deleted, as the setlist would otherwise end up playing a
    // different one. The first setlist found is named in the message.
    for (int j = 0; j < app.Setlists_Array.size(); ++j) {
        const Setlist& setlist = *app.Setlists_Array[j];
        bool used = false;
        for (int p = 0; p < 100 && !used; ++p)
            used = setlist.Song_ID[p] == id;
        if (used) {
            Platform::Message_Dialog_Spec refusal;
            refusal.icon = Platform::Icon::Caution;
            refusal.default_button = QStringLiteral("Cancel");
            refusal.message = QStringLiteral("You cannot delete the song ") + song_text
                + QStringLiteral(" because it is used in Setlist \"") + QString::number(j + 1) + QStringLiteral(" - ")
                + setlist.Name + QStringLiteral("\"");
            const Flag_Guard popup(app.Flag_PopUp_Message);
            Platform::Message_Dialog(refusal);
            return;
        }
    }
    Platform::Message_Dialog_Spec question;
    question.icon = Platform::Icon::Caution;
    question.default_button = QStringLiteral("Delete");
    question.cancel_button = QStringLiteral("Cancel");
    question.message = QStringLiteral("Are you sure to delete the song ") + song_text + QStringLiteral(" ?");
    // The guard's scope ends with the dialog, so the flag is not held during the removal.
    Platform::Answer answer;
    {
        const Flag_Guard popup(app.Flag_PopUp_Message);
        answer = Platform::Message_Dialog(question);
    }
    if (answer != Platform::Answer::Default)
        return;
    {
        const Wait_Cursor busy;
        for (int k = 0; k < app.Songs_Array.size(); ++k)
            if (app.Songs_Array[k]->ID == id) {
                app.Songs_Array.removeAt(k);
                break;
            }
        Songs_Rebuild_Listbox_SongList();
        // The rebuild has selected a row; it is deselected so that a second click on Delete only
        // beeps instead of asking about the next song.
        list->Set_List_Index(-1);
    }
    Mark_Changed();
}

void Songs_Page::Songs_PushButton_Rename_Action(Platform::Push_Button*)
{
    // A cancelled or empty entry changes nothing.
    const bool renamed = Easy_List::Rename_Selected_Row(Songs_Listbox_SongList(), Name_Column, [this](int row, const QString& name) {
        if (Song* song = Song_Of_Row(row))
            song->Name = name;
    });
    if (renamed)
        Mark_Changed();
}

// ---------------------------------------------------------------------------------------------
// Switch rows

void Songs_Page::Songs_Presets_Store(quint8 k)
{
    // Writes switch k of the selected song from its controls. During a fill the controls are half
    // set and would overwrite the song with a mixture.
    if (Loading() || k > 9)
        return;
    auto* list = Songs_Listbox_SongList();
    // A list that does not match the array in length is being changed or is out of date, so its
    // selection is not relied on.
    if (list->List_Count() > 0 && list->List_Count() == App().Songs_Array.size()) {
        const Wait_Cursor busy;
        if (Song* song = Song_Of_Row(list->List_Index())) {
            // Stays -1 when a function is chosen without a valid row in its pop-up; the song then
            // keeps its former byte.
            int value = -1;
            if (Songs_Button_Function_Preset(k)->Value()) {
                auto* menu = Songs_Pulldown_Preset_No(k);
                // The tag holds the sound's number. The row index would be wrong, because unused
                // sounds have no row.
                const QVariant tag = menu->Row_Tag(menu->List_Index());
                if (menu->List_Index() >= 0 && tag.isValid())
                    value = int(tag.toUInt() & 0xFF);
            } else if (Songs_Button_Function_OnOff(k)->Value()) {
                value = Switch_Function::Byte_From_Button_Item(Songs_Pulldown_Button_No(k)->List_Index());
            } else if (Songs_Button_Function_Tap(k)->Value()) {
                value = 253;
            } else if (Songs_Button_Function_Tuner(k)->Value()) {
                value = 254;
            } else {
                value = 255;
            }
            if (value >= 0)
                song->Presets[k] = byte(value);
        }
    }
    m_window.Set_Save_Mark(true);
}

// A pop-up can be used only while its function is selected: sounds for Preset, buttons for OnOff,
// and neither for tap, tuner or none.
void Songs_Page::Apply_Enabling(int k)
{
    const bool sound = Songs_Button_Function_Preset(k)->Value();
    const bool on_off = Songs_Button_Function_OnOff(k)->Value();
    Songs_Pulldown_Preset_No(k)->setEnabled(sound);
    Songs_Pulldown_Button_No(k)->setEnabled(on_off);
}

// Common to the five functions of a switch. The button's Index() is the switch, 0-9. While loading
// nothing is stored, but the pop-ups still follow the selected button.
void Songs_Page::Radio_Action(Platform::Radio_Button* button)
{
    const int k = button->Index();
    if (k < 0 || k > 9)
        return;
    if (!Loading()) {
        Mark_Changed();
        Songs_Presets_Store(quint8(k));
    }
    if (button->Value())
        Apply_Enabling(k);
}

void Songs_Page::Songs_Button_Function_Preset_Action(Platform::Radio_Button* b) { Radio_Action(b); }
void Songs_Page::Songs_Button_Function_OnOff_Action(Platform::Radio_Button* b) { Radio_Action(b); }
void Songs_Page::Songs_Button_Function_Tuner_Action(Platform::Radio_Button* b) { Radio_Action(b); }
void Songs_Page::Songs_Button_Function_Tap_Action(Platform::Radio_Button* b) { Radio_Action(b); }
void Songs_Page::Songs_Button_Function_None_Action(Platform::Radio_Button* b) { Radio_Action(b); }
// Nothing to do on opening: Songs_Rebuild_Preset_Pulldowns fills the sound pop-ups beforehand.
void Songs_Page::Songs_Pulldown_Preset_No_Open(Platform::Popup_Menu*) {}
void Songs_Page::Songs_Pulldown_Button_No_Open(Platform::Popup_Menu*) {}

void Songs_Page::Songs_Pulldown_Preset_No_Change(Platform::Popup_Menu* menu)
{
    if (Loading() || menu->Index() < 0 || menu->Index() > 9)
        return;
    Mark_Changed();
    Songs_Presets_Store(quint8(menu->Index()));
}

void Songs_Page::Songs_Pulldown_Button_No_Change(Platform::Popup_Menu* menu)
{
    const int k = menu->Index();
    if (k < 0 || k > 9)
        return;
    const int item = menu->List_Index();
    if (Loading()) {
        // A fill also records the row shown, so that choosing the divider later returns to this
        // song's item and not to one left from the song before.
        if (item != Switch_Function::Divider_Item)
            m_button_item[k] = item;
        return;
    }
    if (item == Switch_Function::Divider_Item) {
        // Back to this pop-up's own previous item, which stores that item again.
        menu->Set_List_Index(m_button_item[k]);
        Platform::Beep();
        return;
    }
    m_button_item[k] = item;
    Mark_Changed();
    Songs_Presets_Store(quint8(k));
}

void Songs_Page::Songs_Pulldown_Button_No_GotFocus(Platform::Popup_Menu* menu)
{
    const int k = menu->Index();
    m_window.Remember_ListIndex = menu->List_Index();
    // The divider is never remembered, or going back to it would lead nowhere.
    if (k >= 0 && k <= 9 && menu->List_Index() != Switch_Function::Divider_Item)
        m_button_item[k] = menu->List_Index();
}

// ---------------------------------------------------------------------------------------------
// Showing

void Songs_Page::Songs_Rebuild_Preset_Pulldowns()
{
    // All ten pop-ups get the same rows, so they are emptied together before any is filled.
    for (int k = 0; k < 10; ++k)
        if (auto* menu = Songs_Pulldown_Preset_No(k))
            menu->Delete_All_Rows();
    const auto& app = App();
    // The offset changes only the number shown. With the bit set, sound 0 reads "1 - ..." but
    // keeps 0 as its tag, which is what a song stores.
    const int offset = (app.Basic_Settings_Array[0] & 0x40) ? 1 : 0;
    // Limited to 128 because only bytes 0-127 mean a sound in a song. With sounds 0 and 5 in use,
    // row 1 carries tag 5.
    for (int n = 0; n < 128 && n < app.Presets_Array.size(); ++n) {
        const auto& preset = app.Presets_Array[n];
        if (!preset || !preset->Used)
            continue;
        const QString text = QString::number(n + offset) + QStringLiteral(" - ") + preset->Name;
        for (int k = 0; k < 10; ++k)
            if (auto* menu = Songs_Pulldown_Preset_No(k))
                menu->Add_Row(text, quint32(n));
    }
}

// Shows the ten switches of the selected song. The row argument only tells whether there is a
// selection; the song comes from the list's current row. A negative row leaves the controls as
// they are.
void Songs_Page::Songs_Distribute_Presets(qint64 row)
{
    // Keeps the handlers of the controls set below from storing values into the song while it is
    // being shown.
    const auto fill = Fill();
    if (row < 0)
        return;
    auto* list = Songs_Listbox_SongList();
    const Song* song = Song_Of_Row(list->List_Index());
    for (int k = 0; k < 10; ++k) {
        auto* sounds = Songs_Pulldown_Preset_No(k);
        auto* buttons = Songs_Pulldown_Button_No(k);
        if (!song) {
            Songs_Button_Function_None(k)->Set_Value(true);
            buttons->Set_List_Index(-1);
            sounds->Set_List_Index(-1);
            continue;
        }
        const int b = song->Presets[k];
        // The pop-up not in use gets its first row, so that switching to Preset later stores a
        // real sound at once instead of finding no selection.
        const int first_sound = sounds->List_Count() > 0 ? 0 : -1;
        if (b <= 127) {
            Songs_Button_Function_Preset(k)->Set_Value(true);
            if (sounds->List_Count() > 0) {
                int found = -1;
                for (int i = 0; i < sounds->List_Count() && found < 0; ++i) {
                    // Searched by tag, since the row of a sound depends on how many lower-numbered
                    // sounds are in use.
                    const QVariant tag = sounds->Row_Tag(i);
                    if (tag.isValid() && int(tag.toUInt() & 0xFF) == b)
                        found = i;
                }
                sounds->Set_List_Index(found);
                // A sound no longer in use shows as none; the song keeps its byte.
                if (found < 0)
                    Songs_Button_Function_None(k)->Set_Value(true);
            }
            // Row 0 is preselected for the same reason: switching to OnOff stores 245 right away.
            buttons->Set_List_Index(0);
        } else {
            if (b == 255)
                Songs_Button_Function_None(k)->Set_Value(true);
            else if (b == 254)
                Songs_Button_Function_Tuner(k)->Set_Value(true);
            else if (b == 253)
                Songs_Button_Function_Tap(k)->Set_Value(true);
            else
                Songs_Button_Function_OnOff(k)->Set_Value(true);
            const int item = Switch_Function::Button_Item_From_Byte(b);
            // Tap, tuner and none give -1 and fall back to row 0, which is disabled by
            // Apply_Enabling until OnOff is chosen.
            buttons->Set_List_Index(item >= 0 ? item : 0);
            sounds->Set_List_Index(first_sound);
        }
        // Selecting an already selected button raises no event; the pop-ups follow it anyway.
        Apply_Enabling(k);
    }
}

// ---------------------------------------------------------------------------------------------
// The page's share of the window's refresh and tab change

void Songs_Page::Distribute_Settings() { Songs_Rebuild_Listbox_SongList(); }

void Songs_Page::Distribute_Selection() { Songs_Distribute_Presets(Songs_Listbox_SongList()->List_Index()); }

void Songs_Page::Tab_Changed(const Tab_Change& change)
{
    // A refusal still pending when the page is left can send no one back into its cell: the cell
    // shows the song's stored value again.
    if (change.left == Tab() && m_pending_row != -1) {
        const int row = int(m_pending_row);
        m_pending_row = -1;
        // The row is checked because the list may have become shorter since the refusal.
        if (row < Songs_Listbox_SongList()->List_Count())
            Songs_Listbox_SongList()->Set_Cell(row, m_pending_column, Stored_Text(row, m_pending_column));
    }
    if (change.entered != Tab())
        return;
    // The list comes first and the pop-ups second. The list's own selection change may already
    // show the song, but with the old sound rows, which is why it is shown once more at the end.
    Songs_Rebuild_Listbox_SongList();
    Songs_Rebuild_Preset_Pulldowns();
    // The refill leaves the sound pop-ups without a selection: show the song again.
    Songs_Distribute_Presets(Songs_Listbox_SongList()->List_Index());
}
