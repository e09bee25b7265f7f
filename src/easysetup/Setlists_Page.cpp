// The "Setlists" page: the setlist list, the songs of the selected setlist, the available songs, the
// setlist commands, sending to the bus and printing.
#include "easysetup/Setlists_Page.h"

#include "app/App.h"
#include "app/Printout.h"
#include "app/SortColumns.h"
#include "common_windows/Window_StringInputDialog.h"
#include "easysetup/Easy_List_Support.h"
#include "easysetup/Window_Easy_Setup.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>

namespace {
using Easy_List::Leading_Number;
using Easy_List::Wait_Cursor;

constexpr int Name_Column = 1;
constexpr int ID_Column = 2;  // kept with each song row, not shown
// This and the next constant are masks, not bit numbers, and share one byte: with both lists
// sorted by name these two bits add up to 6, and setting or clearing one leaves the other list's
// order alone.
constexpr byte Songs_By_Name_Bit = 2;     // of basic settings byte 61, shared with the song list
constexpr byte Setlists_By_Name_Bit = 4;  // of basic settings byte 61
// Marks a free place in a setlist's Song_ID, and fills the send tables wherever a position has no
// song to offer.
constexpr byte Empty_Position = 255;
// The test against this value is "greater or equal", so 254 is the highest ID that can be dropped
// into a setlist. A song with ID 255 would read back as an empty position.
constexpr qint64 Song_Ids = 255;          // a setlist holds song IDs 0-254 (255 ends it)
constexpr int Line_Spacing = 16;
const QString No_Node_Found = QStringLiteral("No V64 / V68 Foot Controller or Display found");

// Orders the number column by value instead of as text, where "10" would come before "2". The
// difference is clamped to -1, 0 or 1: rows "2" and "10" give -8, which becomes -1. For another
// column it returns false and sets no result.
bool Compare_Numbers(Platform::List_Box* list, Platform::Event_Args& args)
{
    if (args.column != 0)
        return false;
    args.result = qBound(-1, Leading_Number(list->Cell(args.row, 0)) - Leading_Number(list->Cell(args.row2, 0)), 1);
    return true;
}

// Shades rows 0, 2, 4 and so on. The test for a negative row is needed because -2 % 2 is also 0 in
// C++. It returns false even after painting.
bool Paint_Even_Rows(Platform::Event_Args& args)
{
    if (args.painter && args.row >= 0 && args.row % 2 == 0)
        args.painter->fillRect(args.area, QColor(0xF0, 0xF0, 0xF0));
    return false;
}

// Linear search that skips null entries and returns nullptr for an unknown ID, which callers must
// expect because a setlist can name a song that is gone. The pointer does not own the song: it is
// good only while Songs_Array keeps that entry.
const Song* Song_With_ID(quint32 id)
{
    for (const auto& song : std::as_const(App().Songs_Array))
        if (song && song->ID == id)
            return song.get();
    return nullptr;
}

// A link operation failed: it has told the user and closed the port.
bool Link_Failed(const ZubrakSerialPort& port) { return port.m_b_error || !port.IsConnected(); }
// The same for an operation addressed to one node, which also fails when the node is not found.
bool Relay_Failed(const ZubrakSerialPort& port) { return Link_Failed(port) || port.m_i_array_number < 0; }

// The sounds' names to a display node; false when that failed (the link has told the user).
bool Send_Display_Preset_Names(ZubrakSerialPort& port, NodeInfo& node)
{
    // Copies 128 names by index, so Presets_Array must hold at least that many entries before a
    // send starts.
    for (int j = 0; j < 128; ++j)
        node.PresetName[j] = App().Presets_Array[j]->Name;
    // Cleared first, so that the check after the call reports this operation and not an error left
    // by an earlier one.
    port.m_b_error = false;
    port.SetDisplayPresetNames(node);
    return !Relay_Failed(port);
}
}  // namespace

Setlists_Page::Setlists_Page(class Window_Easy_Setup& window)
    : Window_Page(window.Controls(), window.Flag_Preset_Loading), m_window(window)
{
}

QStringList Setlists_Page::Layout_Files()
{
    return {QStringLiteral(":/layouts/easysetup_setlists.json"), QStringLiteral(":/layouts/easysetup_buttons.json")};
}

Platform::Handler_Table Setlists_Page::Handlers()
{
    using P = Setlists_Page;
    return {
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_Open),
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_DragRow),
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_DropObject),
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_KeyDown),
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_CellBackgroundPaint),
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_CompareRows),
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_SortColumn),
        PLATFORM_HANDLER(P, Setlist_Listbox_Used_Songs_HeaderPressed),
        PLATFORM_HANDLER(P, Setlist_PushButton_Remove_Song_Action),
        PLATFORM_HANDLER(P, Setlist_Listbox_All_Songs_DragRow),
        PLATFORM_HANDLER(P, Setlist_Listbox_All_Songs_CompareRows),
        PLATFORM_HANDLER(P, Setlist_Listbox_All_Songs_CellBackgroundPaint),
        PLATFORM_HANDLER(P, Setlist_Listbox_All_Songs_SortColumn),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_Open),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_DropObject),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_Change),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_CellBackgroundPaint),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_SortColumn),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_CompareRows),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_CellGotFocus),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_CellTextChange),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_CellAction),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_CellClick),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_CellKeyDown),
        PLATFORM_HANDLER(P, Setlists_Listbox_Setlist_KeyDown),
        PLATFORM_HANDLER(P, Setlist_PushButton_New_Action),
        PLATFORM_HANDLER(P, Setlist_PushButton_Delete_Action),
        PLATFORM_HANDLER(P, Setlist_PushButton_Rename_Action),
        PLATFORM_HANDLER(P, Songs_Btn_Update_Setlist_Action),
        PLATFORM_HANDLER(P, Setlist_Btn_Update_Setlist_Action),
    };
}

// Needs the page's lists to exist already, since it sets their drag and sort behaviour and hands
// two of them to the sort restore. The used songs are not registered there, because their order is
// the play order.
void Setlists_Page::Constructor()
{
    auto* used = Setlist_Listbox_Used_Songs();
    used->Set_Accept_Text_Drops(true);
    used->Set_Drag_Reorder(true);
    // The used songs are always in play order: no heading sorts them.
    used->Set_Sorted_Column(0);
    used->Set_Column_Sort_Direction(0, 0);
    used->Set_Column_Sort_Direction(1, 0);
    // Sorted by number from the start; no heading click, so nothing counts as changed.
    Setlist_Listbox_All_Songs()->Set_Sorted_Column(0);
    Setlist_Listbox_All_Songs()->Set_Rows_Draggable(true);
    Setlists_Listbox_Setlist()->Set_Sorted_Column(0);

    // The sort restore after a page change runs a list's heading handling as a click would, but
    // keeps the list ascending: pressing the sorted heading again would reverse it on every visit.
    QPointer<class Window_Easy_Setup> self(&m_window);
    // The callback keeps a QPointer to the window, which turns null when the window is destroyed,
    // and looks the page up through it at each call. Capturing the page itself would leave a
    // dangling pointer if a restore ran after that.
    Sort_Columns_Register_List(Sort_List::Setlist_Listbox_All_Songs, Setlist_Listbox_All_Songs(), [self](int column) {
        if (self)
            self->Setlists()->Restore_Sort(self->Setlists()->Setlist_Listbox_All_Songs(), column);
    });
    Sort_Columns_Register_List(Sort_List::Setlists_Listbox_Setlist, Setlists_Listbox_Setlist(), [self](int column) {
        if (self)
            self->Setlists()->Restore_Sort(self->Setlists()->Setlists_Listbox_Setlist(), column);
    });
}

// Puts a list back into ascending order by the given column. The list's SortColumn handler runs
// first, so that the sort bit in byte 61 follows the column as it does after a click. A handler
// that returns true has done the whole job; the ones on this page return false, so the sorting
// below goes ahead.
void Setlists_Page::Restore_Sort(Platform::List_Box* list, int column)
{
    Platform::Event_Args args;
    args.column = column;
    if (list->Fire(QStringLiteral("SortColumn"), args))
        return;
    list->Set_Column_Sort_Direction(column, 1);
    list->Set_Sorted_Column(column);
    list->Sort();
    // Has to come after the handler, which assumes that a click on the sorted heading reverses it.
    // With the setlists already ascending by number, the handler works out descending and turns
    // dragging off; the list in fact stays ascending, so dragging is turned on again here.
    if (list == Setlists_Listbox_Setlist())
        list->Set_Drag_Reorder(column == 0);
}

// ---------------------------------------------------------------------------------------------
// Helpers

Setlist* Setlists_Page::Selected_Setlist() const
{
    // Finds the setlist through the ID in the row's tag and not through the row number, because in
    // name order the two differ. The result is nullptr without a selection, without a tag or when
    // no setlist has that ID. The pointer belongs to Setlists_Array and must not be used after its
    // entry is removed.
    const auto* list = Setlists_Listbox_Setlist();
    const int row = list->List_Index();
    if (row < 0)
        return nullptr;
    const QVariant tag = list->Row_Tag(row);
    if (!tag.isValid())
        return nullptr;
    const quint32 id = tag.toUInt();
    for (const auto& setlist : std::as_const(App().Setlists_Array))
        if (setlist && setlist->ID == id)
            return setlist.get();
    return nullptr;
}

// For changes that concern both the saved data and the connected unit. A change of sort order sets
// the save mark alone.
void Setlists_Page::Mark_Changed()
{
    m_window.Set_Save_Mark(true);
    m_window.Set_Update_Mark(true);
}

// "ID,Name,ID" as the available songs give it (the name may hold commas). Only a text dragged from
// the available songs that names an existing song a setlist can hold is a song.
bool Setlists_Page::Parse_Song_Drag_Text(const QString& text, quint32* id, QString* name, QString* id_text) const
{
    if (text.isEmpty() || text != m_available_drag_text)
        return false;
    // Splitting at the first and the last comma lets the name keep its own. "7,Rock, Slow,7" has
    // them at 1 and 12, so the name is the 10 characters from 2 on, "Rock, Slow". A text with no
    // comma or just one is refused.
    const qsizetype first = text.indexOf(QLatin1Char(','));
    const qsizetype last = text.lastIndexOf(QLatin1Char(','));
    if (first < 0 || last <= first)
        return false;
    bool ok = false;
    const uint value = text.left(first).toUInt(&ok);
    // Both ends must give the same ID in plain decimal form. The three results are written after
    // this last check, so the caller's variables stay untouched when the answer is false.
    if (!ok || value >= Song_Ids || text.mid(last + 1) != QString::number(value) || !Song_With_ID(value))
        return false;
    *id = value;
    *name = text.mid(first + 1, last - first - 1);
    *id_text = text.mid(last + 1);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Available songs

void Setlists_Page::Setlist_Rebuild_Listbox_All_Songs()
{
    // Fills the list in array order and sorts afterwards. The first column is the song's place in
    // the array plus one, while the row tag carries its ID; the two are independent, so code that
    // looks for a song must use the tag.
    auto* list = Setlist_Listbox_All_Songs();
    list->Delete_All_Rows();
    const auto& songs = App().Songs_Array;
    for (int i = 0; i < songs.size(); ++i) {
        const Song& song = *songs[i];
        list->Add_Row({QString::number(i + 1), song.Name, QString::number(song.ID)});
        list->Set_Row_Tag(list->Last_Index(), song.ID);
    }
    list->Set_Column_Alignment(0, Qt::AlignRight);
    list->Set_Column_Alignment(ID_Column, Qt::AlignRight);
    const bool by_name = App().Basic_Settings_Array[61] & Songs_By_Name_Bit;
    const int column = by_name ? Name_Column : 0;
    list->Set_Column_Sort_Direction(column, 1);
    list->Set_Sorted_Column(column);
    list->Sort();
    // The refill drops the earlier selection, so callers cannot count on a selected song
    // afterwards.
    list->Set_List_Index(-1);
}

bool Setlists_Page::Setlist_Listbox_All_Songs_DragRow(Platform::List_Box* list, Platform::Event_Args& args)
{
    // Tells the drop handler that the drag did not begin in the used songs. The song with ID 12
    // named Intro gives the text "12,Intro,12", which is also kept so that the drop can be matched
    // against it.
    m_window.Flag_Setlist_Songs_Drag_Reorder = false;
    args.text = list->Row_Tag(args.row).toString() + QLatin1Char(',') + list->Cell(args.row, Name_Column) +
                QLatin1Char(',') + list->Cell(args.row, ID_Column);
    m_available_drag_text = args.text;
    return true;
}

bool Setlists_Page::Setlist_Listbox_All_Songs_CompareRows(Platform::List_Box* list, Platform::Event_Args& args)
{
    return Compare_Numbers(list, args);
}

bool Setlists_Page::Setlist_Listbox_All_Songs_CellBackgroundPaint(Platform::List_Box*, Platform::Event_Args& args)
{
    return Paint_Even_Rows(args);
}

bool Setlists_Page::Setlist_Listbox_All_Songs_SortColumn(Platform::List_Box*, Platform::Event_Args& args)
{
    byte& modes = App().Basic_Settings_Array[61];
    // The chosen order is stored with the basic settings, from where the next rebuild of the list
    // reads it. A click on any column other than the name counts as number order.
    modes = args.column == Name_Column ? byte(modes | Songs_By_Name_Bit) : App().BitClear(modes, Songs_By_Name_Bit);
    m_window.Set_Save_Mark(true);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Used songs: fill, renumber, store

void Setlists_Page::Setlist_Distribute_Songs_used_in_selected_Setlist(qint64 row)
{
    const auto fill = Fill();
    auto* list = Setlist_Listbox_Used_Songs();
    list->Delete_All_Rows();
    // The row only tells whether there is a selection; the setlist itself comes from the selected
    // row's tag. With neither, the list has already been emptied and stays so.
    const Setlist* setlist = row < 0 ? nullptr : Selected_Setlist();
    if (!setlist)
        return;
    for (int p = 0; p < 100; ++p) {
        const byte id = setlist->Song_ID[p];
        if (id == Empty_Position)
            continue;  // a gap (from elsewhere) does not end the list
        // A song that no longer exists still gets a row, with an empty name but with its ID as the
        // tag, so storing the list again keeps that ID in place. The number shown is the stored
        // position: songs at positions 0 and 2 appear as 1 and 3 until the rows are renumbered.
        const Song* song = Song_With_ID(id);
        list->Add_Row({QString::number(p + 1), song ? song->Name : QString(), QString::number(id)});
        list->Set_Row_Tag(list->Last_Index(), quint32(id));
    }
    list->Set_Column_Alignment(0, Qt::AlignRight);
    list->Set_Column_Alignment(ID_Column, Qt::AlignRight);
    list->Set_Sorted_Column(0);
    // Ascending just for the one sort that follows. After it both headings go back to direction 0,
    // the state Constructor gives them, so that they do not reorder the play order.
    list->Set_Column_Sort_Direction(0, 1);
    list->Sort();
    list->Set_Column_Sort_Direction(0, 0);
    list->Set_Column_Sort_Direction(1, 0);
    list->Set_Drag_Reorder(true);
}

// Makes the first column match the rows' present order. It must run after rows are moved, added or
// removed, because sorting compares these numbers and would otherwise bring back the old order.
void Setlists_Page::Setlists_Songs_Rebuild_SortOrder()
{
    auto* list = Setlist_Listbox_Used_Songs();
    for (int r = 0; r < list->List_Count(); ++r)
        list->Set_Cell(r, 0, QString::number(r + 1));
}

// Writes the rows, top to bottom, into the selected setlist. It takes the IDs from the row tags,
// so a new row must have its tag before this is called. It sets the save mark only; callers whose
// change also concerns the unit add Mark_Changed.
void Setlists_Page::Setlists_Songs_Store()
{
    Setlist* setlist = Selected_Setlist();
    if (!setlist)
        return;  // nothing selected: nothing to write to
    const Wait_Cursor busy;
    const auto* list = Setlist_Listbox_Used_Songs();
    // All 100 positions are written, not just the used ones, so songs that were removed leave
    // nothing behind. With three rows, positions 0 to 2 get IDs and 3 to 99 get 255. Gaps in the
    // old data close up in the same way.
    for (int p = 0; p < 100; ++p)
        setlist->Song_ID[p] = p < list->List_Count() && p < Max_Songs_In_Setlist
            ? byte(list->Row_Tag(p).toUInt() & 0xFF)
            : Empty_Position;
    m_window.Set_Save_Mark(true);
}

// Sending needs a selected setlist with at least one song. The result depends on the row counts,
// so this must be called after rows change, not before. The matching button on the Songs page is
// kept in the same state.
void Setlists_Page::Setlist_Enable_Disable_Send_to_FC_Button()
{
    const bool on = Setlists_Listbox_Setlist()->List_Index() >= 0 && Setlist_Listbox_Used_Songs()->List_Count() > 0;
    Setlist_Btn_Update_Setlist()->setEnabled(on);
    if (auto* songs_button = m_window.Songs()->Songs_Btn_Update_Setlist())
        songs_button->setEnabled(on);
}

// ---------------------------------------------------------------------------------------------
// Used songs: handlers

void Setlists_Page::Setlist_Listbox_Used_Songs_Open(Platform::List_Box* list)
{
    list->Set_Drag_Reorder(true);
    list->Set_Accept_Text_Drops(true);
}

bool Setlists_Page::Setlist_Listbox_Used_Songs_DragRow(Platform::List_Box*, Platform::Event_Args&)
{
    // Marks the drag as a move within this list. The drop handler stores a new order only when
    // this is set.
    m_window.Flag_Setlist_Songs_Drag_Reorder = true;
    return false;  // the row only moves within the list
}

void Setlists_Page::Setlist_Listbox_Used_Songs_DropObject(Platform::List_Box* list, Platform::Event_Args& args)
{
    // A row moved within the list has no text; the list has already put it in its new place.
    if (args.text.isEmpty()) {
        if (m_window.Flag_Setlist_Songs_Drag_Reorder && Selected_Setlist()) {
            Setlists_Songs_Rebuild_SortOrder();
            Setlists_Songs_Store();
            Mark_Changed();
        }
        return;
    }
    // Checked before the text is parsed, so a full list answers with the limit whatever was
    // dropped on it. A move within the list has returned by now and is still possible at the
    // limit.
    if (list->List_Count() >= Max_Songs_In_Setlist) {
        Platform::Beep();
        Platform::Message_Dialog_Spec limit;
        limit.icon = Platform::Icon::Caution;
        limit.message = QStringLiteral("Limit of 99 Songs reached!");
        limit.default_button = QStringLiteral("Cancel");
        {
            // The inner block ends the guard as soon as the dialog closes, so the flag does not
            // stay up for the rest of the handler.
            const Flag_Guard popup(App().Flag_PopUp_Message);
            Platform::Message_Dialog(limit);
        }
        Mark_Changed();
        return;
    }
    quint32 id = 0;
    QString name, id_text;
    if (!Parse_Song_Drag_Text(args.text, &id, &name, &id_text)) {
        Platform::Beep();  // text from elsewhere is no song
        return;
    }
    if (Loading()) {
        Mark_Changed();
        return;
    }
    const auto* setlists = Setlists_Listbox_Setlist();
    // A song is taken only while the setlist list shows as many rows as there are setlists and the
    // selected row names one of them. Otherwise the new row would have no setlist to be stored in.
    if (setlists->List_Index() < 0 || setlists->List_Count() < 1 || setlists->List_Count() != App().Setlists_Array.size()
        || !Selected_Setlist()) {
        Platform::Beep();
        Mark_Changed();
        return;
    }
    // The song goes to the end, wherever it was dropped, and may already be in the setlist. Its
    // number cell is empty until the renumbering below. The tag must be set before the store,
    // which reads nothing else of the row.
    list->Add_Row({QString(), name, id_text});
    const int row = list->Last_Index();
    list->Set_Row_Tag(row, id);
    list->Set_Column_Alignment(0, Qt::AlignRight);
    list->Set_Column_Alignment(ID_Column, Qt::AlignRight);
    Setlists_Songs_Rebuild_SortOrder();
    Setlists_Songs_Store();
    Setlist_Enable_Disable_Send_to_FC_Button();
    list->Set_List_Index(row);
    Mark_Changed();
}

bool Setlists_Page::Setlist_Listbox_Used_Songs_KeyDown(Platform::List_Box* list, Platform::Event_Args& args)
{
    if (args.key == Qt::Key_Backspace && list->List_Index() >= 0) {
        list->Remove_Row(list->List_Index());
        Setlist_Enable_Disable_Send_to_FC_Button();
    }
    Setlists_Songs_Rebuild_SortOrder();
    Setlists_Songs_Store();
    return false;
}

void Setlists_Page::Setlist_PushButton_Remove_Song_Action(Platform::Push_Button*)
{
    auto* list = Setlist_Listbox_Used_Songs();
    const int row = list->List_Index();
    if (row < 0) {
        Platform::Beep();
        return;
    }
    // The order matters: the row goes first, then the rest is renumbered and stored, and the
    // buttons are set last from the new row count.
    list->Remove_Row(row);
    Setlists_Songs_Rebuild_SortOrder();
    Setlists_Songs_Store();
    Setlist_Enable_Disable_Send_to_FC_Button();
    Mark_Changed();
}

bool Setlists_Page::Setlist_Listbox_Used_Songs_CellBackgroundPaint(Platform::List_Box*, Platform::Event_Args& args)
{
    return Paint_Even_Rows(args);
}

bool Setlists_Page::Setlist_Listbox_Used_Songs_CompareRows(Platform::List_Box* list, Platform::Event_Args& args)
{
    return Compare_Numbers(list, args);
}

bool Setlists_Page::Setlist_Listbox_Used_Songs_SortColumn(Platform::List_Box*, Platform::Event_Args&) { return false; }

bool Setlists_Page::Setlist_Listbox_Used_Songs_HeaderPressed(Platform::List_Box* list, Platform::Event_Args& args)
{
    m_window.Clear_Focus();
    // A press on another heading is passed on to the number heading. The test also ends the chain,
    // since a press on column 0 leads to no further one.
    if (args.column != 0)
        list->Press_Header(0);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Setlist list

void Setlists_Page::Setlists_Rebuild_Listbox_Setlist()
{
    // Refills the list from the array and selects the row number that was selected before. That is
    // a place and not a setlist: after an insertion or in name order it can be another setlist, so
    // a caller that wants a certain one must look for its tag afterwards.
    auto* list = Setlists_Listbox_Setlist();
    int remembered = 0;
    {
        const auto fill = Fill();
        remembered = quint8(list->List_Index());  // none (-1) becomes 255
        list->Delete_All_Rows();
        auto& app = App();
        // Worked out anew at each rebuild, so it can also go down: with IDs 1, 2 and 5, deleting 5
        // makes it 2, and the next new setlist gets ID 3. With no setlists it is 0 and the next ID
        // is 1.
        app.Highest_Setlist_Index_Number = 0;
        for (int i = 0; i < app.Setlists_Array.size(); ++i) {
            const Setlist& setlist = *app.Setlists_Array[i];
            list->Add_Row({QString::number(i + 1), setlist.Name});
            list->Set_Row_Tag(list->Last_Index(), setlist.ID);
            if (qint64(setlist.ID) > app.Highest_Setlist_Index_Number)
                app.Highest_Setlist_Index_Number = setlist.ID;
        }
        list->Set_Column_Alignment(0, Qt::AlignRight);
        list->Set_Column_Editable(Name_Column, true);
        const bool by_name = app.Basic_Settings_Array[61] & Setlists_By_Name_Bit;
        const int column = by_name ? Name_Column : 0;
        list->Set_Drag_Reorder(!by_name);
        list->Set_Column_Sort_Direction(column, 1);
        list->Set_Sorted_Column(column);
        list->Sort();
    }
    // With no earlier selection the remembered value is 255. In a list of ten rows that fails the
    // test, so row 0 is selected.
    list->Set_List_Index(remembered < list->List_Count() ? remembered : 0);
}

void Setlists_Page::Setlists_Listbox_Setlist_Open(Platform::List_Box*) {}

void Setlists_Page::Setlists_Listbox_Setlist_DropObject(Platform::List_Box* list, Platform::Event_Args& args)
{
    if (!args.text.isEmpty())
        return;  // only its own rows are moved here
    Mark_Changed();
    // The moved row carries its setlist's ID; in number order a row's place is its array index.
    auto& setlists = App().Setlists_Array;
    // The drop position is used when there is one, otherwise the row that is selected after the
    // move.
    const int destination = args.row >= 0 ? args.row : list->List_Index();
    const Setlist* moved = Selected_Setlist();
    int source = -1;
    for (int k = 0; k < setlists.size(); ++k)
        if (setlists[k].get() == moved)
            source = k;
    // Removing first and then inserting at the destination gives the final place in both
    // directions. In A, B, C, D, moving A from 0 to 2 leaves B, C, D and then B, C, A, D. A drop
    // onto its own place changes no order.
    if (source >= 0 && destination >= 0 && destination < setlists.size() && source != destination) {
        auto setlist = setlists.takeAt(source);
        setlists.insert(destination, setlist);
    }
    // Gives the rows new numbers that match the array again, which later drops rely on.
    Setlists_Rebuild_Listbox_Setlist();
}

void Setlists_Page::Setlists_Listbox_Setlist_Change(Platform::List_Box* list)
{
    if (m_pending_row != -1) {
        // An emptied name is put back, and its row taken up again.
        const int row = int(m_pending_row);
        // Cleared before the row is selected again: if that selection leads back into this
        // handler, it must take the normal path and not restore the name a second time.
        m_pending_row = -1;
        {
            const auto fill = Fill();
            list->Set_Cell(row, Name_Column, m_window.Last_Selected_Field_Value);
        }
        Platform::Beep();
        if (row >= 0 && row < list->List_Count()) {
            list->Set_List_Index(row);
            list->Edit_Cell(row, Name_Column);
        }
        return;
    }
    // Row -1 takes the same path: the panel is disabled, the used songs are emptied and sending is
    // switched off.
    const int row = list->List_Index();
    Setlist_Placard_4()->setEnabled(row >= 0);
    Setlist_Distribute_Songs_used_in_selected_Setlist(row);
    Setlist_Enable_Disable_Send_to_FC_Button();
    // A refresh selects rows on a page not shown: the keyboard stays where the window has it.
    if (list->isVisible())
        list->setFocus();
}

bool Setlists_Page::Setlists_Listbox_Setlist_CellBackgroundPaint(Platform::List_Box*, Platform::Event_Args& args)
{
    return Paint_Even_Rows(args);
}

bool Setlists_Page::Setlists_Listbox_Setlist_SortColumn(Platform::List_Box* list, Platform::Event_Args& args)
{
    byte& modes = App().Basic_Settings_Array[61];
    modes = args.column == Name_Column ? byte(modes | Setlists_By_Name_Bit) : App().BitClear(modes, Setlists_By_Name_Bit);
    // A drop moves setlists by row positions, which are array positions only in ascending number order.
    const int direction = args.column == list->Sorted_Column() ? -list->Column_Sort_Direction(args.column)
                                                                : list->Column_Sort_Direction(args.column);
    // Works with the direction the list is about to have. A click on the number heading while it
    // is ascending gives -1 and stops dragging, the next click gives 1 and allows it again, and
    // the name column never allows it.
    list->Set_Drag_Reorder(args.column == 0 && direction > 0);
    m_window.Set_Save_Mark(true);
    return false;
}

bool Setlists_Page::Setlists_Listbox_Setlist_CompareRows(Platform::List_Box* list, Platform::Event_Args& args)
{
    return Compare_Numbers(list, args);
}

// In-place renaming. The handlers act on the row being edited. An emptied name is never stored: it
// waits for the next selection change (beep) or Tab (no beep), which put the old name back.

void Setlists_Page::Setlists_Listbox_Setlist_CellGotFocus(Platform::List_Box* list, Platform::Event_Args& args)
{
    // Keeps the name as it was before editing; this is what comes back when the field is left
    // empty.
    if (args.column == Name_Column)
        m_window.Last_Selected_Field_Value = list->Cell(args.row, Name_Column);
}

void Setlists_Page::Setlists_Listbox_Setlist_CellTextChange(Platform::List_Box*, Platform::Event_Args& args)
{
    if (args.column != Name_Column)
        return;
    m_window.Flag_Setlist_Name_Changed = true;
    // An empty text marks its row as waiting, and typing a character withdraws the mark. While it
    // is set, CellAction stores nothing.
    m_pending_row = args.text.isEmpty() ? args.row : -1;
}

void Setlists_Page::Setlists_Listbox_Setlist_CellAction(Platform::List_Box* list, Platform::Event_Args& args)
{
    // Nothing is stored while an emptied name is waiting, or when no text has changed since the
    // last store.
    if (m_pending_row != -1 || !m_window.Flag_Setlist_Name_Changed || args.column != Name_Column)
        return;
    const QString name = list->Cell(args.row, Name_Column);
    const QVariant tag = list->Row_Tag(args.row);
    Setlist* setlist = nullptr;
    for (const auto& s : std::as_const(App().Setlists_Array))
        if (tag.isValid() && s->ID == tag.toUInt()) {
            setlist = s.get();
            break;
        }
    if (name.isEmpty()) {
        // A reopened editor closed without a keystroke: the stored name stays.
        if (setlist)
            list->Set_Cell(args.row, Name_Column, setlist->Name);
        Platform::Beep();
        return;
    }
    {
        const Wait_Cursor busy;
        if (setlist)
            setlist->Name = name;
    }
    m_window.Set_Save_Mark(true);
    // Reset only after a name was accepted, so closing an editor later without typing does not
    // store it again.
    m_window.Flag_Setlist_Name_Changed = false;
}

bool Setlists_Page::Setlists_Listbox_Setlist_CellClick(Platform::List_Box*, Platform::Event_Args& args)
{
    m_window.Last_Selected_Setlist_No = quint8(args.row);
    return false;
}

bool Setlists_Page::Setlists_Listbox_Setlist_CellKeyDown(Platform::List_Box* list, Platform::Event_Args& args)
{
    if (args.key != Qt::Key_Tab && args.key != Qt::Key_Backtab)
        return false;
    if (m_pending_row != -1) {
        // After an emptied name the first Tab puts the old one back and stays in the field, with
        // the text selected. The next Tab then moves on.
        m_pending_row = -1;
        if (QLineEdit* editor = list->Cell_Editor()) {
            editor->setText(m_window.Last_Selected_Field_Value);
            editor->selectAll();
        }
        return true;
    }
    const bool back = args.key == Qt::Key_Backtab || (args.modifiers & Qt::ShiftModifier);
    // Tab goes down a row and Shift+Tab goes up. From row 0 upwards the target is -1, so the
    // editor stays where it is, yet the key still counts as handled.
    const int target = back ? args.row - 1 : args.row + 1;
    if (target >= 0 && target < list->List_Count())
        list->Edit_Cell(target, Name_Column);
    return true;
}

bool Setlists_Page::Setlists_Listbox_Setlist_KeyDown(Platform::List_Box* list, Platform::Event_Args& args)
{
    return Easy_List::Step_Row_On_Tab(list, args);
}

// ---------------------------------------------------------------------------------------------
// Commands

void Setlists_Page::Setlist_PushButton_New_Action(Platform::Push_Button*)
{
    auto& app = App();
    if (app.Setlists_Array.size() >= Max_Setlists) {
        Platform::Beep();
        return;
    }
    Window_StringInputDialog dialog;
    dialog.Limit_to_ASC_7bit = false;
    dialog.input_text.clear();
    dialog.ShowModal();
    const QString name = dialog.input_text;
    if (name.isEmpty()) {
        Platform::Beep();
        return;
    }
    // Computed in 64 bits, so the step past 4294967295 shows as a larger number and does not wrap
    // round to 0 before the range check.
    qint64 id = app.Highest_Setlist_Index_Number + 1;
    if (id < 0 || id > qint64(0xFFFFFFFFu)) {
        // IDs are 32-bit: past the top, the lowest free one.
        id = 0;
        // Tries 0, 1, 2 and so on against all setlists and leaves the loop before the increment
        // once an ID is free. With 0, 1 and 3 taken it stops at 2.
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (const auto& s : std::as_const(app.Setlists_Array))
                taken = taken || s->ID == quint32(id);
            if (!taken)
                break;
        }
    }
    app.Highest_Setlist_Index_Number = id;
    auto setlist = std::make_shared<Setlist>();
    setlist->ID = quint32(id);
    setlist->Name = name;
    // A new setlist must be filled with 255, because 0 is a valid song ID and zeros would mean a
    // hundred times that song.
    setlist->Song_ID.fill(Empty_Position);
    app.Setlists_Array.append(setlist);
    Setlists_Rebuild_Listbox_Setlist();
    auto* list = Setlists_Listbox_Setlist();
    // In name order the new row can be anywhere, so it is found by its ID and not taken as the
    // last row.
    const int row = list->Find_Row_Tag(QVariant(quint32(id)));
    if (row >= 0)
        list->Set_List_Index(row);
    Setlist_Enable_Disable_Send_to_FC_Button();
    Mark_Changed();
}

void Setlists_Page::Setlist_PushButton_Delete_Action(Platform::Push_Button* button)
{
    auto* list = Setlists_Listbox_Setlist();
    const int row = list->List_Index();
    if (row < 0) {
        Platform::Beep();
        return;
    }
    auto& app = App();
    Platform::Message_Dialog_Spec question;
    question.icon = Platform::Icon::Caution;
    question.default_button = QStringLiteral("Delete");
    question.cancel_button = QStringLiteral("Cancel");
    question.message = QStringLiteral("Are you sure to delete the Setlist \"") + list->Cell(row, 0) + QStringLiteral(" - ")
        + list->Cell(row, Name_Column) + QStringLiteral("\" ?");
    Platform::Answer answer;
    {
        const Flag_Guard popup(app.Flag_PopUp_Message);
        answer = Platform::Message_Dialog(question);
    }
    if (answer != Platform::Answer::Default)
        return;
    if (button)
        button->setCursor(Qt::WaitCursor);
    // Read before the rebuild, after which this row number may belong to another setlist.
    const quint32 id = list->Row_Tag(row).toUInt();
    for (int k = 0; k < app.Setlists_Array.size(); ++k)
        if (app.Setlists_Array[k]->ID == id) {
            app.Setlists_Array.removeAt(k);
            break;
        }
    Setlists_Rebuild_Listbox_Setlist();
    // The rebuild has selected a row of its own. Clearing it means that another press on Delete
    // finds nothing selected and does not take the next setlist along.
    list->Set_List_Index(-1);
    if (button)
        button->unsetCursor();
    Setlist_Enable_Disable_Send_to_FC_Button();
    if (list->List_Count() == 0)
        Setlist_Listbox_Used_Songs()->Delete_All_Rows();
    Mark_Changed();
}

void Setlists_Page::Setlist_PushButton_Rename_Action(Platform::Push_Button*)
{
    // A cancelled or empty entry changes nothing.
    const bool renamed = Easy_List::Rename_Selected_Row(Setlists_Listbox_Setlist(), Name_Column, [this](int, const QString& name) {
        if (Setlist* setlist = Selected_Setlist())
            setlist->Name = name;
    });
    if (renamed)
        Mark_Changed();
}

// This button belongs to the Songs page, but what it sends is the setlist selected here.
void Setlists_Page::Songs_Btn_Update_Setlist_Action(Platform::Bevel_Button*) { FC_Send_Setlist(); }
void Setlists_Page::Setlist_Btn_Update_Setlist_Action(Platform::Bevel_Button*) { FC_Send_Setlist(); }

// ---------------------------------------------------------------------------------------------
// Sending

void Setlists_Page::FC_Send_Setlist()
{
    // A row that names no setlist sends nothing: never some other setlist in its place.
    const Setlist* setlist = Selected_Setlist();
    if (!setlist || Setlist_Listbox_Used_Songs()->List_Count() == 0) {
        Platform::Beep();
        return;
    }
    auto& app = App();
    int count = 0;
    {
        const Wait_Cursor busy;
        // Positions count from 1 and own ten bytes each: position 1 fills 10 to 19, position 2
        // fills 20 to 29. Bytes 0 to 9 are not written here. Free positions and songs that no
        // longer exist are filled with 255, so nothing of an earlier send remains in them.
        for (int p = 1; p <= Max_Songs_In_Setlist; ++p) {
            const byte id = setlist->Song_ID[p - 1];
            const Song* song = id == Empty_Position ? nullptr : Song_With_ID(id);
            for (int k = 0; k < 10; ++k)
                app.FC_Setlist_Array[10 * p + k] = song ? song->Presets[k] : Empty_Position;
            app.Song_Names_orderd_by_Setlist_Array[p] = song ? song->Name : QString();
            app.Song_Select_CC_Array[p] = song ? song->Song_Select_CC_No : Empty_Position;
            if (song)
                ++count;
        }
        // Counts the songs that were found, not the positions in use: a setlist of five positions
        // with one deleted song gives 4.
        app.FC_Setlist_Array[1023] = byte(count);
        app.Song_Select_CC_Array[0] = Empty_Position;
    }

    ZubrakSerialPort* port = app.ComPort;
    // Without a port there is no transfer to collect the failure, so the message is shown
    // directly.
    if (!port) {
        Platform::MsgBox(No_Node_Found);
        return;
    }
    // One transfer: a unit lost on the way closes the windows at once, ends the send without a port
    // search, and its failure is the one message shown when the send ends.
    ZubrakSerialPort::Transfer transfer(port);
    app.Zubrak_Open_Communication();
    if (!port->IsConnected()) {
        port->m_i_total_num_nodes = 0;
        transfer.Fail(No_Node_Found);
        return;
    }
    // Each step stops the send when its link operation fails: nothing is sent or committed after it.
    port->m_b_error = false;
    if (!port->WriteSong_Select_CC() || Link_Failed(*port))
        return;
    // Must come before the loop, which goes through the node list this call is there to refresh.
    if (!port->GetFootcontrollerInfo() || Link_Failed(*port))
        return;
    // The first flag says that some node took data and a commit is due, the second that a V64 or
    // V68 got the set list itself. With a display alone, the commit runs with false.
    bool served = false;
    bool set_list_sent = false;
    for (const Ref<NodeInfo>& ref : std::as_const(port->m_i_node_info)) {
        NodeInfo& node = *ref;
        if (!node.m_b_is_footcontroller)
            continue;
        if (node.m_i_product_code == Product_Code_V64 || node.m_i_product_code == Product_Code_V68) {
            served = true;
            node.FC_Set_List_Array = app.FC_Setlist_Array;
            port->m_b_error = false;
            port->SetFootcontrollerSetList(node);
            if (Relay_Failed(*port))
                return;
            set_list_sent = true;
        } else if (node.m_i_product_code == Product_Code_Display) {
            served = true;
            if (!Send_Display_Preset_Names(*port, node))
                return;
            // The index is the position in the setlist, so the first song is at 1. If none of the
            // setlist's songs exist, all names are sent empty.
            for (int j = 0; j < 100; ++j)
                node.SongName[j] = count > 0 ? app.Song_Names_orderd_by_Setlist_Array[j] : QString();
            port->SetDisplaySongNames(node);
            if (Relay_Failed(*port))
                return;
        }
    }
    // Reached only when no step has failed, so a partly sent setlist is not committed.
    if (served) {
        port->m_b_error = false;
        port->CommitFootcontrollerChanges(set_list_sent);
    } else {
        transfer.Fail(No_Node_Found);
    }
}

void Setlists_Page::FC_Send_Sounds()
{
    auto& app = App();
    ZubrakSerialPort* port = app.ComPort;
    // One transfer from the write to the commit: one message for whatever fails, no port search.
    ZubrakSerialPort::Transfer transfer(port);
    // As the Update command: the unit gets the model's current values, never stale table bytes.
    app.Merge_Arrays();
    app.Zubrak_Write();
    if (!port || Link_Failed(*port))
        return;
    if (!port->GetFootcontrollerInfo() || Link_Failed(*port))
        return;
    bool served = false;
    for (const Ref<NodeInfo>& ref : std::as_const(port->m_i_node_info)) {
        NodeInfo& node = *ref;
        // Only displays show sound names, so other foot controllers are passed over.
        if (!node.m_b_is_footcontroller || node.m_i_product_code != Product_Code_Display)
            continue;
        served = true;
        if (!Send_Display_Preset_Names(*port, node))
            return;
    }
    // Without a display there is nothing to commit. The send then ends with no message, as the
    // unit itself has already been written.
    if (served) {
        port->m_b_error = false;
        port->CommitFootcontrollerChanges(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Printing

void Setlists_Page::Print_Set_List()
{
    m_window.Clear_Focus();  // a name being typed in place is stored first
    if (Setlists_Listbox_Setlist()->List_Index() < 0) {
        Platform::MsgBox(QStringLiteral("No Setlist selected"));
        return;
    }
    // A selected row can still lack a setlist, which is why this case has its own message.
    const Setlist* setlist = Selected_Setlist();
    if (!setlist) {
        Platform::MsgBox(QStringLiteral("Error selecting Setlist"));
        return;
    }
    auto& app = App();
    // Asked for only while there is no page setup yet; cancelling that dialog cancels the
    // printing.
    if (!app.Printer_PageSetup) {
        app.Print_PageSetup_Dialog();
        if (app.CancelPrint_Falg)
            return;
    }
    QStringList songs;
    for (int p = 0; p < 100; ++p) {
        const Song* song = Song_With_ID(setlist->Song_ID[p]);
        // The second test is not redundant: the song collection may hold a song with ID 255, and
        // free positions would then print its name.
        if (song && setlist->Song_ID[p] != Empty_Position)
            songs << song->Name;
    }
    const QString title = QStringLiteral("Setlist ") + setlist->Name + QLatin1Char(':');
    // One column of lines; a page holds at least one. The title may be shortened, the song names
    // must show whole.
    Printout::Needs needs;
    using Text = Platform::Page_Graphics::Column_Text;
    needs.texts << Text{title, 0, 0, true};
    for (const QString& song : std::as_const(songs))
        needs.texts << Text{song};
    // No job means that printing does not go ahead, and nothing has been drawn by then.
    std::optional<Printout::Job> job = Printout::Open(needs);
    if (!job)
        return;
    const std::unique_ptr<Platform::Page_Graphics> page = std::move(job->graphics);
    const Platform::Page_Graphics::Frame frame = job->page;
    const double left = double(frame.left);
    const double top = double(frame.top);
    // The title is shortened to the width, so that it does not run past the right margin; the song
    // names fit it whole.
    const double width = double(frame.width);
    page->Draw_String(title, left, top, width, true);
    // Two line steps leave one blank line between the title and the first song.
    double y = top + 2 * Line_Spacing;
    // A line that would reach below the printable area goes on to the next page.
    const double descent = page->Text_Height() - page->Text_Ascent();
    for (const QString& song : std::as_const(songs)) {
        // The lowest part of the letters must still fit. With a bottom of 60, a descent of 4 and
        // the top at 0, songs stand at 32 and 48, but 64 + 4 is too low and starts a new page. The
        // test against top keeps at least one line on a page, however small it is.
        if (y + descent > page->Area().bottom() && y > top) {
            page->Next_Page();
            y = top;
        }
        page->Draw_String(song, left, y, width, true);
        y += Line_Spacing;
    }
    page->Finish();
}

// ---------------------------------------------------------------------------------------------
// The page's share of the window's refresh and tab change

void Setlists_Page::Distribute_Settings()
{
    Setlist_Rebuild_Listbox_All_Songs();
    Setlists_Rebuild_Listbox_Setlist();
}

void Setlists_Page::Distribute_Selection()
{
    Setlist_Distribute_Songs_used_in_selected_Setlist(Setlists_Listbox_Setlist()->List_Index());
}

void Setlists_Page::Tab_Changed(const Tab_Change& change)
{
    if (change.entered != Tab())
        return;
    // Both song lists show names from the song collection, so they are read again when the page is
    // entered. The setlist list is not rebuilt, and its selection stays.
    Setlist_Rebuild_Listbox_All_Songs();
    Setlist_Distribute_Songs_used_in_selected_Setlist(Setlists_Listbox_Setlist()->List_Index());
}
