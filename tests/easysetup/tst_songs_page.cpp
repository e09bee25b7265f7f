/*
 * Drives the songs page of the setup window through its widgets, and checks the song data in App()
 * together with what the page shows. A test typically appends songs to App().Songs_Array, shows
 * the page or rebuilds the list, clears the save and update marks, acts by mouse, key or fired
 * event, then compares array, list and marks. Dialogs and beeps go through Platform::Seam and the
 * input dialog's queued answers, so an answer has to be queued before the click that needs it.
 * Array order, row order and song ID are three different things here, tied together by the row
 * tag, which holds the ID.
 */
#include "Fresh_Application.h"
#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "common_windows/Window_StringInputDialog.h"
#include "easysetup/Window_Easy_Setup.h"
#include "model/ConfigFile.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QtTest>

using Platform::List_Box;

namespace {
// Appends the song and returns the same shared object, so a test can go on reading it after the
// page has changed it. Missing preset bytes are filled with 255, the "no function" value: {250,
// 250} sets switches 0 and 1 and leaves 2 to 9 at 255. The list is not refreshed here; the caller
// rebuilds it or shows the page.
Ref<Song> Add_Song(quint32 id, const QString& name, byte cc = 255, QList<byte> bytes = {})
{
    auto s = std::make_shared<Song>();
    s->ID = id;
    s->Name = name;
    s->Song_Select_CC_No = cc;
    for (int k = 0; k < 10; ++k)
        s->Presets[k] = k < bytes.size() ? bytes[k] : 255;
    App().Songs_Array.append(s);
    return s;
}

// Marks exactly the listed sounds as used and names each sound after its array index. With the {0,
// 2, 5, 127} that init() passes, the rebuilt sound pop-up has four items, so item 2 stands for
// sound 5 and item 3 for sound 127. Tests rely on this gap between item number and sound number.
void Use_Sounds(const QList<int>& used)
{
    for (int n = 0; n < App().Presets_Array.size(); ++n) {
        App().Presets_Array[n]->Used = used.contains(n);
        App().Presets_Array[n]->Name = QStringLiteral("S%1").arg(n);
    }
}

// Returns the first record with that name. A negative index accepts any record, while an index of
// 0 or more skips records that have no Index, because those read as -1. If nothing matches, the
// empty object makes value("Top").toInt() return 0, which then fails the position comparisons.
QJsonObject Record(const QList<QJsonObject>& records, const QString& name, int index = -1)
{
    for (const QJsonObject& r : records)
        if (r.value("Name").toString() == name && (index < 0 || r.value("Index").toInt(-1) == index))
            return r;
    return {};
}
}  // namespace

// Both pointers are fetched again by init() before each test, so no test may keep widgets from an
// earlier one. The type of w is written with the word class because a function of the same name,
// which init() calls, hides the plain class name.
class TestSongsPage : public QObject {
    Q_OBJECT
    class Window_Easy_Setup* w = nullptr;
    Songs_Page* p = nullptr;

    List_Box* list() { return p->Songs_Listbox_SongList(); }
    // Collects the cells from top to bottom as displayed, so comparing the result checks the sort
    // order as well as the texts.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < list()->List_Count(); ++r)
            out << list()->Cell(r, c);
        return out;
    }
    // Tests that send mouse or key events call this first, since the widgets must be on screen to
    // have real geometry and to take the focus. Value 2 selects the songs page; the setlists page
    // is 3.
    void Show_Songs_Page()
    {
        w->TabPanel_EasySetup()->Set_Value(2);
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    // Called once the songs are set up, so that a mark found later comes from the action under
    // test and not from the preparation.
    void Clear_Marks()
    {
        w->Set_Save_Mark(false);
        w->Set_Update_Mark(false);
    }
    // Sends a real click to the row's centre. Unlike Set_List_Index, this takes the user's path,
    // which the tests of a refused edit need: the click on another row is what brings the refused
    // cell back.
    void Click_Row(int row)
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->topLevelItem(row)).center());
    }
    // Selects the row before opening the cell, then selects the whole text, so that typed keys
    // replace the old value and a single Delete empties it. The result is null when the cell did
    // not open.
    QLineEdit* Open_Cell(int row, int c)
    {
        list()->Set_List_Index(row);
        list()->Edit_Cell(row, c);
        QLineEdit* editor = list()->Cell_Editor();
        if (editor)
            editor->selectAll();
        return editor;
    }

private slots:
    // Qt Test runs this before every test function and again for every data row, so rows can't
    // influence each other. The application state is renewed first, then emptied and given its
    // sounds, and only then is the window fetched.
    void init()
    {
        Fresh_Application();
        App().Songs_Array.clear();
        App().Setlists_Array.clear();
        Use_Sounds({0, 2, 5, 127});
        w = Window_Easy_Setup();
        p = w->Songs();
    }
    // Runs once after the last test. The windows are discarded before the App instance whose data
    // they show.
    void cleanupTestCase()
    {
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    // --- Layout ---

    void layoutHoldsTheDesign()
    {
        QVERIFY2(w->Layout_Errors().isEmpty(), qPrintable(w->Layout_Errors().join("; ")));
        const QStringList files = Window_Easy_Setup::Layout_Files();
        QVERIFY(files.indexOf(":/layouts/easysetup_setlists.json") < files.indexOf(":/layouts/easysetup_songs.json"));
        QCOMPARE(files.last(), QStringLiteral(":/layouts/easysetup_scrollbars.json"));
// The control lists are macros that call their argument once per control, so each name listed
// there becomes one check that its accessor returns a widget. The failure message is the control's
// name, and the kind argument is not needed.
#define CHECK(name, kind) QVERIFY2(p->name(), #name);
// Array controls exist once per switch, so each name is checked for the ten indices 0 to 9.
#define CHECK_ARRAY(name, kind) for (int k = 0; k < 10; ++k) QVERIFY2(p->name(k), #name);
#define CHECK_SETLISTS(name, kind) QVERIFY2(w->Setlists()->name(), #name);
        SONGS_PAGE_CONTROLS(CHECK)
        SONGS_PAGE_ARRAY_CONTROLS(CHECK_ARRAY)
        SETLISTS_PAGE_CONTROLS(CHECK_SETLISTS)
#undef CHECK
#undef CHECK_ARRAY
#undef CHECK_SETLISTS

        QList<QJsonObject> records;
        QStringList errors;
        QVERIFY(Platform::Load_Layout(":/layouts/easysetup_songs.json", &records, &errors));
        // Creation order: rows 3, 2, 0, 1, 4, the second group box, rows 7, 6, 5, 8, 9; each row's
        // canvas first, then its controls in tab order.
        QStringList order;
        // Canvases are noted by their Index and the second group box, which has none, as G2. The
        // joined string therefore checks the order of the records and the place of the group box
        // among them in one comparison.
        for (const QJsonObject& r : records)
            if (r.value("Name") == "Songs_Canvas_Presets" || r.value("Name") == "Songs_GroupBox_2")
                order << (r.contains("Index") ? QString::number(r.value("Index").toInt()) : QStringLiteral("G2"));
        QCOMPARE(order.join(' '), QStringLiteral("3 2 0 1 4 G2 7 6 5 8 9"));

        // Positions are checked against the frame, which the tab panel places.
        const QPoint page = Platform::Window_Position(p->Songs_GroupBox()) - QPoint(19, 79);
        // Rows are 25 apart within a group box and 40 apart across the gap between rows 4 and 5
        // (264 to 304). The other tops follow from the canvas: for row 7, T is 354, so its label
        // is at 357, its preset button at 356 and its on/off button at 355.
        const QList<int> tops = {164, 189, 214, 239, 264, 304, 329, 354, 379, 404};
        for (int n = 0; n < 10; ++n) {
            const int T = tops[n];
            const QJsonObject canvas = Record(records, "Songs_Canvas_Presets", n);
            QCOMPARE(canvas.value("Top").toInt(), T);
            QCOMPARE(canvas.value("Parent").toString(), QStringLiteral("Songs_GroupBox_%1").arg(n < 5 ? 1 : 2));
            QCOMPARE(p->Songs_Canvas_Presets(n)->parentWidget(), n < 5 ? p->Songs_GroupBox_1() : p->Songs_GroupBox_2());
            QCOMPARE(Record(records, "Songs_Label_Switch_No", n).value("Top").toInt(), T + 3);
            QCOMPARE(Record(records, "Songs_Button_Function_Preset", n).value("Top").toInt(), T + 2);
            // Row 2 is the exception: its on/off button sits at 214 + 2 = 216, where the rule for
            // the other rows would give 215.
            QCOMPARE(Record(records, "Songs_Button_Function_OnOff", n).value("Top").toInt(), n == 2 ? T + 2 : T + 1);
            // Measured on the live widget instead of the record. Subtracting the page origin,
            // found above from the frame's position, cancels out where the window and tab panel
            // happen to be; row 0 must come out at (890, 165).
            QCOMPARE(Platform::Window_Position(p->Songs_Button_Function_Tap(n)) - page, QPoint(890, T + 1));
            QCOMPARE(p->Songs_Label_Switch_No(n)->Text(), QStringLiteral("Switch %1:").arg(n));
            // Initial state: sound on, its menu on item n, the switch menu disabled on loop 1.
            QVERIFY(p->Songs_Button_Function_Preset(n)->Value());
            QCOMPARE(p->Songs_Pulldown_Preset_No(n)->List_Index(), n);
            // The page has not been shown yet in this test, so the pop-up still lists all 128
            // sounds. Once it is shown, the pop-up holds just the used ones, which is four in
            // these tests.
            QCOMPARE(p->Songs_Pulldown_Preset_No(n)->List_Count(), 128);
            QCOMPARE(p->Songs_Pulldown_Button_No(n)->List_Index(), 0);
            // Own_Enabled is asked here because isEnabled() in Qt is also false when a parent is
            // disabled, and the right panel is expected to be disabled at this point.
            QVERIFY(!Platform::Own_Enabled(p->Songs_Pulldown_Button_No(n)));
            QVERIFY(Platform::Own_Enabled(p->Songs_Pulldown_Preset_No(n)));
            auto* menu = p->Songs_Pulldown_Button_No(n);
            // Items 0 to 7 are the loops, 8 is the divider, and 9 to 125 are control changes 0 to
            // 116, which makes 8 + 1 + 117 = 126. The stored bytes depend on this layout: byte 244
            // is control change 244 - 128 = 116, shown by item 116 + 9 = 125.
            QCOMPARE(menu->List_Count(), 126);
            QCOMPARE(menu->List(8), QStringLiteral("-------------"));
            QCOMPARE(menu->List(125), QStringLiteral("Control Change 116"));
            QCOMPARE(menu->List(7), QStringLiteral("Loop | Switch 8"));
        }
        // Row 0's tab order runs 5-12.
        const QList<QPair<QString, int>> row0 = {{"Songs_Button_Function_Tap", 5}, {"Songs_Button_Function_None", 6},
            {"Songs_Pulldown_Button_No", 7}, {"Songs_Button_Function_OnOff", 8}, {"Songs_Pulldown_Preset_No", 9},
            {"Songs_Button_Function_Preset", 10}, {"Songs_Label_Switch_No", 11}, {"Songs_Button_Function_Tuner", 12}};
        for (const auto& [name, tab] : row0)
            QCOMPARE(Record(records, name, 0).value("TabIndex").toInt(), tab);

        // The frame: the right panel starts disabled, New is the only default button, the lists
        // show their columns only.
        QVERIFY(!Platform::Own_Enabled(p->Songs_Placard_4()));
        QVERIFY(p->Songs_PushButton_New()->isDefault());
        QVERIFY(!w->Setlists()->Setlist_PushButton_New()->isDefault());
        QCOMPARE(list()->Column_Count(), 3);
        QCOMPARE(QStringList({list()->Heading(0), list()->Heading(1), list()->Heading(2)}), QStringList({"No", "Name", "CC"}));
        QCOMPARE(QList<int>({list()->columnWidth(0), list()->columnWidth(1), list()->columnWidth(2)}), QList<int>({34, 180, 40}));
        QCOMPARE(p->Songs_Text_4()->Text(), QStringLiteral("Sound | Preset"));
        auto* s = w->Setlists();
        QVERIFY(!Platform::Own_Enabled(s->Setlist_Placard_4()));
        QVERIFY(!Platform::Own_Enabled(s->Setlist_Btn_Update_Setlist()));
        QVERIFY(!Platform::Own_Enabled(p->Songs_Btn_Update_Setlist()));
        QCOMPARE(Platform::Window_Position(p->Songs_Btn_Update_Setlist()) - page, QPoint(406, 50));
        QCOMPARE(s->Setlist_Listbox_All_Songs()->Column_Count(), 2);
        QVERIFY(s->Setlist_Listbox_Used_Songs()->Accept_Text_Drops());
        QVERIFY(s->Setlist_Listbox_All_Songs()->Rows_Draggable());
        // Left panel focus: list, New, Delete, Rename.
        auto next_focus = [](QWidget* from) {
            // Follows Qt's circular focus chain, skipping widgets that are no controls of the
            // platform layer or that Tab can't reach. Coming back to the start ends the loop, so a
            // control without a successor returns itself instead of looping forever.
            QWidget* x = from->nextInFocusChain();
            while (x != from && !(Platform::As_Control(x) && (x->focusPolicy() & Qt::TabFocus)))
                x = x->nextInFocusChain();
            return x;
        };
        QCOMPARE(next_focus(s->Setlists_Listbox_Setlist()), s->Setlist_PushButton_New());
        QCOMPARE(next_focus(s->Setlist_PushButton_New()), s->Setlist_PushButton_Delete());
        QCOMPARE(next_focus(s->Setlist_PushButton_Delete()), s->Setlist_PushButton_Rename());
        QCOMPARE(next_focus(list()), p->Songs_PushButton_New());
        QCOMPARE(next_focus(p->Songs_PushButton_New()), p->Songs_PushButton_Delete());
    }

    // --- Song list ---

    void rebuildShowsTheSongsAndRestoresTheSelection()
    {
        Add_Song(5, "Blue", 255);
        Add_Song(2, "Alpha", 0);
        Add_Song(9, "Cold", 12);
        p->Songs_Rebuild_Listbox_SongList();
        // The first column counts rows from 1 and has nothing to do with the IDs 5, 2 and 9.
        QCOMPARE(column(0), QStringList({"1", "2", "3"}));
        // Controller 255 means none and shows as an empty cell, whereas 0 is a valid controller
        // and must show as "0".
        QCOMPARE(column(2), QStringList({"", "0", "12"}));
        // This is the largest ID in the array, not the number of songs: 9 for three songs. With no
        // songs it goes back to 0, as checked further down.
        QCOMPARE(w->Highest_Songs_Index_Number, 9);
        QCOMPARE(list()->List_Index(), 0);
        QVERIFY(Platform::Own_Enabled(p->Songs_Placard_4()));
        QVERIFY(list()->Drag_Reorder());
        QVERIFY(list()->Column_Editable(1) && list()->Column_Editable(2));

        list()->Set_List_Index(2);
        App().Basic_Settings_Array[61] = 2;  // by name
        p->Songs_Rebuild_Listbox_SongList();
        QCOMPARE(column(1), QStringList({"Alpha", "Blue", "Cold"}));
        QVERIFY(!list()->Drag_Reorder());
        QCOMPARE(list()->List_Index(), 2);  // by position, not by song

        App().Songs_Array.clear();
        p->Songs_Rebuild_Listbox_SongList();
        QCOMPARE(list()->List_Count(), 0);
        QCOMPARE(w->Highest_Songs_Index_Number, 0);
        QCOMPARE(list()->List_Index(), -1);
        QVERIFY(!Platform::Own_Enabled(p->Songs_Placard_4()));
    }

    void headingClicksKeepTheSortModeAndDragRule()
    {
        // The controllers 119, none, 0 and 12 are chosen so that sorting by number, by text and by
        // array order give different results.
        Add_Song(1, "b", 119);
        Add_Song(2, "a");
        Add_Song(3, "c", 0);
        Add_Song(4, "d", 12);
        App().Basic_Settings_Array[61] = 0x80 | 0x04;  // other lists' bits stay
        Show_Songs_Page();
        p->Songs_Rebuild_Listbox_SongList();
        Clear_Marks();
        auto* header = list()->header();
        auto click = [&](int c) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
        };
        click(1);
        // Bit 0x02 is the songs list's sort by name. Clicking the heading must add it without
        // touching 0x80 and 0x04, so 0x84 becomes 0x86.
        QCOMPARE(int(App().Basic_Settings_Array[61]), 0x80 | 0x04 | 0x02);
        // The sort mode goes with the basic settings into the file and the unit.
        QCOMPARE(int(ConfigFile::Capture(App()).Basic_Settings[61]), 0x80 | 0x04 | 0x02);
        QVERIFY(w->Save_Mark());
        // Choosing a sort order counts as a change to save but sets no update mark, unlike edits
        // to songs, which the tests below expect to set both.
        QVERIFY(!w->Update_Mark());
        QVERIFY(!list()->Drag_Reorder());
        QCOMPARE(column(1), QStringList({"a", "b", "c", "d"}));
        click(2);
        // Sorting by controller clears the name bit again, so 0x86 returns to 0x84 and the byte
        // doesn't record the controller order.
        QCOMPARE(int(App().Basic_Settings_Array[61]), 0x80 | 0x04);
        // The order is numeric, with songs without a controller first. Compared as text, "119"
        // would come before "12".
        QCOMPARE(column(2), QStringList({"", "0", "12", "119"}));
        QVERIFY(!list()->Drag_Reorder());  // controller order is no array order
        click(0);
        QVERIFY(list()->Drag_Reorder());
        click(0);  // descending
        QCOMPARE(column(0), QStringList({"4", "3", "2", "1"}));
        QVERIFY(!list()->Drag_Reorder());
    }

    void dragReorderMovesTheSongKeepingIds()
    {
        // The IDs start at 11 so that they can't be confused with row numbers: after the move, ID
        // 15 is in row 1 and shows number 2.
        for (quint32 id : {11u, 12u, 13u, 14u, 15u, 16u})
            Add_Song(id, QStringLiteral("S%1").arg(id));
        p->Songs_Rebuild_Listbox_SongList();
        Clear_Marks();
        // The list has moved row 4 (ID 15) to row 1 and selected it, then reports the drop.
        auto* item = list()->takeTopLevelItem(4);
        list()->insertTopLevelItem(1, item);
        list()->Set_List_Index(1);
        Platform::Event_Args drop;
        drop.row = 1;
        // The handler is called with the list already rearranged, so the steps above have to come
        // first. It brings the array into line by moving the song from index 4 to 1, and 11 to 14
        // and 16 keep their relative order.
        list()->Fire("DropObject", drop);
        QList<quint32> ids;
        for (const auto& s : std::as_const(App().Songs_Array))
            ids << s->ID;
        QCOMPARE(ids, QList<quint32>({11, 15, 12, 13, 14, 16}));
        QCOMPARE(column(0), QStringList({"1", "2", "3", "4", "5", "6"}));
        QCOMPARE(list()->List_Index(), 1);
        QCOMPARE(list()->Row_Tag(1).toUInt(), 15u);
        QVERIFY(w->Save_Mark() && w->Update_Mark());
    }

    // Tab normally hands the focus to the next widget. In this list it steps through the rows
    // instead, and at the last or first row it stays put and keeps the focus.
    void tabKeyMovesTheSelection()
    {
        Add_Song(1, "a");
        Add_Song(2, "b");
        Show_Songs_Page();
        p->Songs_Rebuild_Listbox_SongList();
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Tab);
        QCOMPARE(list()->List_Index(), 1);
        QTest::keyClick(list(), Qt::Key_Tab);
        QCOMPARE(list()->List_Index(), 1);
        QVERIFY(list()->hasFocus());
        QTest::keyClick(list(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(list()->List_Index(), 0);
        QTest::keyClick(list(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(list()->List_Index(), 0);
        QVERIFY(list()->hasFocus());
    }

    // --- In-place editing: typed keys, then how the edit ends ---

    void inPlaceEditing_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");   // the song's name, or its controller ("255": none)
        QTest::addColumn<QString>("shown");    // the cell afterwards
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("pending");
        // Column 1 is the name and column 2 the controller. "pending" means that the finished edit
        // was refused without a beep and waits for the next selection change; keys refused while
        // typing beep at once and leave nothing pending.
        QTest::addRow("16 characters") << 1 << "abcdefghijklmnop" << "abcdefghijklmnop" << "abcdefghijklmnop" << 0 << false;
        QTest::addRow("17th refused") << 1 << "abcdefghijklmnopq" << "abcdefghijklmnop" << "abcdefghijklmnop" << 1 << false;
        QTest::addRow("emptied name") << 1 << "" << "First" << "" << 0 << true;
        // Controllers go up to 119. The keys 1 and 2 are accepted, the 0 would make 120 and is
        // rejected with one beep, so 12 is what gets stored.
        QTest::addRow("120 refused") << 2 << "120" << "12" << "12" << 1 << false;
        QTest::addRow("7.9 stored as 7") << 2 << "7.9" << "7" << "7" << 0 << false;
        QTest::addRow("letters refused") << 2 << "a" << "3" << "3" << 1 << false;
        QTest::addRow("cleared") << 2 << "" << "255" << "" << 0 << false;
        // The second song already uses controller 0, so the value is a duplicate: the cell shows
        // it, but the first song keeps 3.
        QTest::addRow("other song's 0") << 2 << "0" << "3" << "0" << 0 << true;
        // The fraction is dropped before the comparison, so 0.5 counts as 0 and collides in the
        // same way, just as 7.9 above is stored as 7.
        QTest::addRow("0.5 is the other's 0") << 2 << "0.5" << "3" << "0.5" << 0 << true;
    }
    void inPlaceEditing()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        QFETCH(bool, pending);
        auto first = Add_Song(1, "First", 3);
        Add_Song(2, "Second", 0);
        Show_Songs_Page();
        p->Songs_Rebuild_Listbox_SongList();
        Clear_Marks();
        QLineEdit* editor = Open_Cell(0, col);
        QVERIFY(editor);
        // keyClicks with an empty string would send nothing and leave the old text, so the empty
        // case presses Delete on the selected text.
        if (typed.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, typed);
        if (list()->Cell_Editor())
            QTest::keyClick(list()->Cell_Editor(), Qt::Key_Return);
        // Waits with the event loop running, because the editor may be gone only after further
        // events have been handled.
        QTRY_VERIFY(!list()->Cell_Editor());
        QCOMPARE(col == 1 ? first->Name : QString::number(first->Song_Select_CC_No), stored);
        QCOMPARE(list()->Cell(0, col), shown);
        QCOMPARE(Platform::Seam::Beep_Count(), beeps);
        QCOMPARE(p->Pending_Row() != -1, pending);
        // The mark follows from the edit being accepted, not from a different value: the row
        // "letters refused" ends with the old controller 3 and still sets it. A pending refusal
        // leaves the mark clear.
        QCOMPARE(w->Save_Mark(), !pending);
        if (!pending)
            return;
        // The next selection change beeps, names a controller refusal, and reopens the cell on the
        // refused row: an emptied name empty, a controller with the song's stored value. Finishing
        // it stores nothing new, and an empty name stays refused.
        Click_Row(1);
        // The pending rows had caused no beep up to here, so this single one comes from the click.
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(Platform::Seam::Asked_Messages(),
                 col == 2 ? QStringList{"Error: Duplicated or invalid value"} : QStringList{});
        // The click on row 1 does not go through; the selection is back on the row with the
        // refused value.
        QCOMPARE(list()->List_Index(), 0);
        QVERIFY(list()->Cell_Editor());
        QCOMPARE(list()->Cell_Editor()->text(), col == 1 ? QString() : QStringLiteral("3"));
        QTest::keyClick(list()->Cell_Editor(), Qt::Key_Return);
        QTRY_VERIFY(!list()->Cell_Editor());
        QCOMPARE(first->Name, QStringLiteral("First"));
        QCOMPARE(int(first->Song_Select_CC_No), 3);
        // The re-opened controller holds the song's own 3, which is no duplicate, so Return
        // settles it. The name is still empty, so row 0 is pending again.
        QCOMPARE(p->Pending_Row(), col == 1 ? 0 : -1);
    }

    // The emptied name re-opened empty, left in the other ways: the song never holds an empty name.
    void anEmptiedNameIsReopenedEmpty_data()
    {
        QTest::addColumn<QString>("leave");  // how the re-opened editor is left
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");  // still refused: the next click beeps and re-opens it
        QTest::newRow("Escape") << "Escape" << "First" << "First" << false;
        QTest::newRow("another page") << "page" << "First" << "First" << false;
        QTest::newRow("a name typed") << "Third" << "Third" << "Third" << false;
    }
    void anEmptiedNameIsReopenedEmpty()
    {
        QFETCH(QString, leave);
        QFETCH(bool, refused);
        auto first = Add_Song(1, "First", 3);
        Add_Song(2, "Second", 0);
        Show_Songs_Page();
        p->Songs_Rebuild_Listbox_SongList();
        // The cell's rectangle comes from the model index, so that the double-click below lands in
        // the name column and editing starts by mouse, not through Edit_Cell.
        const QRect name_cell = list()->visualRect(list()->model()->index(0, 1));
        Click_Row(0);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, name_cell.center());
        QTRY_VERIFY(list()->Cell_Editor());
        list()->Cell_Editor()->selectAll();
        QTest::keyClick(list()->Cell_Editor(), Qt::Key_Delete);
        QTest::keyClick(list()->Cell_Editor(), Qt::Key_Return);
        QTRY_VERIFY(!list()->Cell_Editor());
        Click_Row(1);
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QTRY_VERIFY(list()->Cell_Editor());
        QCOMPARE(list()->Cell_Editor()->text(), QString());

        QLineEdit* editor = list()->Cell_Editor();
        if (leave == QLatin1String("Escape")) {
            QTest::keyClick(editor, Qt::Key_Escape);
        } else if (leave == QLatin1String("page")) {
            // Switching to another page has to close the open editor and drop the refusal. The
            // test returns to the songs page afterwards to check the name shown there.
            w->TabPanel_EasySetup()->Set_Value(1);
            QTRY_VERIFY(!list()->Cell_Editor());
            Show_Songs_Page();
        } else {
            QTest::keyClicks(editor, leave);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        QTRY_VERIFY(!list()->Cell_Editor());
        // QTEST compares with the current data row's column of that name, which is why "stored"
        // and "shown" are not fetched above.
        QTEST(first->Name, "stored");
        QTEST(list()->Cell(0, 1), "shown");
        Click_Row(1);
        // One beep came from the refusal before. If leaving the editor settled it, this click adds
        // none and selects row 1; otherwise it beeps a second time and returns to row 0.
        QCOMPARE(Platform::Seam::Beep_Count(), refused ? 2 : 1);
        QCOMPARE(list()->List_Index(), refused ? 0 : 1);
        if (refused) {
            QTRY_VERIFY(list()->Cell_Editor());
            QCOMPARE(list()->Cell_Editor()->text(), QString());
        }
        QTEST(first->Name, "stored");
    }

    void tabMovesTheEditingBetweenNames()
    {
        for (quint32 id = 1; id <= 5; ++id)
            Add_Song(id, QStringLiteral("N%1").arg(id), byte(id));
        Show_Songs_Page();
        p->Songs_Rebuild_Listbox_SongList();
        // Editing starts in the controller column on purpose: Tab finishes it and opens the name
        // of the next row, so the column changes from 2 to 1 and the row from 3 to 4.
        QLineEdit* editor = Open_Cell(3, 2);
        QTest::keyClick(editor, Qt::Key_Tab);
        QTRY_VERIFY(list()->Cell_Editor() && list()->currentColumn() == 1);
        QCOMPARE(list()->List_Index(), 4);
        QTest::keyClick(list()->Cell_Editor(), Qt::Key_Tab);  // last row: stays
        QCOMPARE(list()->List_Index(), 4);
        QTest::keyClick(list()->Cell_Editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(list()->List_Index(), 3);
        QVERIFY(list()->Cell_Editor());
        // A pending refusal: Tab keeps the emptied name's cell open, still empty.
        QTest::keyClick(list()->Cell_Editor(), Qt::Key_Delete);
        // The refusal is already noted while the editor is open, as soon as the text is empty,
        // without waiting for Return.
        QCOMPARE(p->Pending_Row(), 3);
        QTest::keyClick(list()->Cell_Editor(), Qt::Key_Tab);
        QCOMPARE(list()->Cell_Editor()->text(), QString());
        // Tab keeps the empty cell open and takes up the refusal, so no row is pending while the
        // song still holds its old name N4.
        QCOMPARE(p->Pending_Row(), -1);
        QCOMPARE(App().Songs_Array[3]->Name, QStringLiteral("N4"));
    }

    // --- Commands ---

    void newSongIdsAndDefaults_data()
    {
        QTest::addColumn<QList<quint32>>("ids");
        QTest::addColumn<int>("tap");
        QTest::addColumn<int>("tuner");
        QTest::addColumn<qint64>("newId");
        QTest::addColumn<QList<int>>("bytes");
        const QList<int> none(10, 255);
        QTest::addRow("first song") << QList<quint32>{} << 0 << 0 << qint64(1) << none;
        // The new ID is one more than the highest, here 7 + 1 = 8; the gap at 3 to 6 is not
        // filled. An empty array starts at 1.
        QTest::addRow("after 1 2 7") << QList<quint32>{1, 2, 7} << 0 << 0 << qint64(8) << none;
        // The default switch numbers count from 1 and 0 means none. Tap on 3 puts 253 at index 2,
        // and tuner on 5 puts 254 at index 4.
        QTest::addRow("tap 3 tuner 5") << QList<quint32>{1} << 3 << 5 << qint64(2)
                                       << QList<int>{255, 255, 253, 255, 254, 255, 255, 255, 255, 255};
        // Numbers 10 and 11 give no switch a default function, so the new song stays at 255
        // throughout.
        QTest::addRow("switch 9 and last used") << QList<quint32>{1} << 10 << 11 << qint64(2) << none;
        // When both defaults name the same switch, the tuner wins: index 3 gets 254, not 253.
        QTest::addRow("both on 4") << QList<quint32>{1} << 4 << 4 << qint64(2)
                                   << QList<int>{255, 255, 255, 254, 255, 255, 255, 255, 255, 255};
        // 254 is the highest ID a setlist entry can hold, since 255 marks an empty entry. One more
        // than the highest is not possible here, so the lowest free ID is taken: 0 in this row,
        // and 1 in the next, where 0 is in use.
        QTest::addRow("highest is 254") << QList<quint32>{1, 254} << 0 << 0 << qint64(0) << none;
        QTest::addRow("beyond a byte") << QList<quint32>{0, 300} << 0 << 0 << qint64(1) << none;
    }
    void newSongIdsAndDefaults()
    {
        QFETCH(QList<quint32>, ids);
        QFETCH(int, tap);
        QFETCH(int, tuner);
        QFETCH(qint64, newId);
        QFETCH(QList<int>, bytes);
        for (quint32 id : ids)
            Add_Song(id, QStringLiteral("S%1").arg(id));
        App().Basic_Settings_Array[61] = 2;  // by name: the new row is found wherever it sorts
        App().Foot_Controler_Settings_Array[0]->Default_Tap_SW_No = byte(tap);
        App().Foot_Controler_Settings_Array[0]->Default_Tuner_SW_No = byte(tuner);
        Show_Songs_Page();
        p->Songs_Rebuild_Listbox_SongList();
        Clear_Marks();
        Window_StringInputDialog::Queue_Answer_OK("AAA first");
        QTest::mouseClick(p->Songs_PushButton_New(), Qt::LeftButton);
        // The new song is appended to the array even though the list sorts by name, so it is the
        // last element here while its row may be the first.
        const auto& song = App().Songs_Array.last();
        QCOMPARE(qint64(song->ID), newId);
        QCOMPARE(song->Name, QStringLiteral("AAA first"));
        QCOMPARE(int(song->Song_Select_CC_No), 255);
        QList<int> got;
        for (int k = 0; k < 10; ++k)
            got << song->Presets[k];
        QCOMPARE(got, bytes);
        // Compares through the row tag, which shows that the new song is the selected one wherever
        // it was sorted.
        QCOMPARE(list()->Row_Tag(list()->List_Index()).toUInt(), song->ID);
        QCOMPARE(list()->Cell(list()->List_Index(), 2), QString());
        QVERIFY(w->Save_Mark() && w->Update_Mark());
    }

    void newRefusals()
    {
        Add_Song(1, "a");
        Show_Songs_Page();
        p->Songs_Rebuild_Listbox_SongList();
        Clear_Marks();
        Window_StringInputDialog::Queue_Answer_Cancel();
        QTest::mouseClick(p->Songs_PushButton_New(), Qt::LeftButton);
        QCOMPARE(App().Songs_Array.size(), 1);
        // Cancelling the name dialog beeps once and leaves songs, highest ID and save mark as they
        // were.
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(w->Highest_Songs_Index_Number, 1);
        QVERIFY(!w->Save_Mark());
        // Every ID a setlist can name is taken.
        App().Songs_Array.clear();
        for (quint32 id = 0; id <= 254; ++id)
            Add_Song(id, "x");
        p->Songs_Rebuild_Listbox_SongList();
        // A valid name is queued, so the refusal that follows is due to the 255 taken IDs and not
        // to a missing answer.
        Window_StringInputDialog::Queue_Answer_OK("one more");
        QTest::mouseClick(p->Songs_PushButton_New(), Qt::LeftButton);
        QCOMPARE(App().Songs_Array.size(), 255);
        QCOMPARE(Platform::Seam::Asked_Messages().size(), 1);
        QVERIFY(!w->Save_Mark());
    }

    void deleteAsksOrRefuses()
    {
        Add_Song(1, "One");
        Add_Song(2, "Two");
        for (const char* name : {"Gig", "Club", "Fest"}) {
            auto s = std::make_shared<Setlist>();
            s->Name = name;
            // 255 stands for an empty entry in a setlist. Without the fill, entries could name a
            // song by accident and block its deletion.
            s->Song_ID.fill(255);
            App().Setlists_Array.append(s);
        }
        // Song 2 is used in the second and the third setlist. The refusal names just the first of
        // them, with its position counted from 1: "2 - Club".
        App().Setlists_Array[1]->Song_ID[0] = 2;
        App().Setlists_Array[2]->Song_ID[3] = 2;
        Show_Songs_Page();
        p->Songs_Rebuild_Listbox_SongList();
        // With no row selected, Delete beeps and asks nothing.
        list()->Set_List_Index(-1);
        Clear_Marks();
        QTest::mouseClick(p->Songs_PushButton_Delete(), Qt::LeftButton);
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QVERIFY(Platform::Seam::Asked().isEmpty());

        list()->Set_List_Index(1);
        QTest::mouseClick(p->Songs_PushButton_Delete(), Qt::LeftButton);
        auto asked = Platform::Seam::Asked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].request.message,
                 QStringLiteral("You cannot delete the song \"2 - Two\" because it is used in Setlist \"2 - Club\""));
        // The refusal offers a single button. It is the default one, labelled Cancel, and there is
        // no separate cancel button, so nothing the user picks can delete the song.
        QCOMPARE(asked[0].request.default_button, QStringLiteral("Cancel"));
        QVERIFY(asked[0].request.cancel_button.isEmpty());
        QCOMPARE(App().Songs_Array.size(), 2);
        QVERIFY(!App().Flag_PopUp_Message);

        // Drops the recorded beeps and messages, so that the comparison below sees the next
        // question alone.
        Platform::Seam::Clear();
        list()->Set_List_Index(0);
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        QTest::mouseClick(p->Songs_PushButton_Delete(), Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{"Are you sure to delete the song \"1 - One\" ?"});
        QCOMPARE(App().Songs_Array.size(), 2);
        QVERIFY(!w->Save_Mark());

        QTest::mouseClick(p->Songs_PushButton_Delete(), Qt::LeftButton);  // answered Delete
        QCOMPARE(App().Songs_Array.size(), 1);
        QCOMPARE(App().Songs_Array[0]->ID, 2u);
        // After a deletion no neighbouring row is selected, and the right panel is disabled
        // because it has no song to edit.
        QCOMPARE(list()->List_Index(), -1);
        QVERIFY(!Platform::Own_Enabled(p->Songs_Placard_4()));
        QVERIFY(w->Save_Mark() && w->Update_Mark());
    }

    void renameStoresOrLeavesAlone()
    {
        Add_Song(1, "Old");
        Add_Song(2, "Zed");
        App().Basic_Settings_Array[61] = 2;
        Show_Songs_Page();
        p->Songs_Rebuild_Listbox_SongList();
        list()->Set_List_Index(0);
        Clear_Marks();
        Window_StringInputDialog::Queue_Answer_Cancel();
        QTest::mouseClick(p->Songs_PushButton_Rename(), Qt::LeftButton);
        QCOMPARE(App().Songs_Array[0]->Name, QStringLiteral("Old"));
        QVERIFY(!w->Save_Mark());
        // The new name contains accented letters and would sort after "Zed", so this checks both
        // that non-ASCII text survives and that renaming does not sort the list again.
        Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Zzz \u00e9t\u00e9"));
        QTest::mouseClick(p->Songs_PushButton_Rename(), Qt::LeftButton);
        QCOMPARE(App().Songs_Array[0]->Name, QStringLiteral("Zzz \u00e9t\u00e9"));
        QCOMPARE(list()->Cell(0, 1), QStringLiteral("Zzz \u00e9t\u00e9"));  // stays in place
        QCOMPARE(list()->List_Index(), 0);
        QVERIFY(w->Save_Mark() && w->Update_Mark());
    }

    // --- Switch rows ---

    // Each byte shown in row 3, then stored again by clicking its own control.
    void showAndStoreEveryByteRange_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("radio");      // the button shown selected
        QTest::addColumn<int>("soundItem");
        QTest::addColumn<int>("buttonItem");
        // The byte ranges are: 0 to 127 a sound, 128 to 244 a control change, 245 to 252 a loop,
        // 253 tap, 254 tuner, 255 none. Sound 5 is item 2, being the third used sound, and byte
        // 252 is loop item 252 - 245 = 7. Sound 3 is not in use, so its row shows None and its
        // pop-up has no item selected.
        for (auto [b, radio, sound, button] : QList<std::tuple<int, const char*, int, int>>{
                 {0, "Preset", 0, 0}, {5, "Preset", 2, 0}, {127, "Preset", 3, 0}, {3, "None", -1, 0},
                 {128, "OnOff", 0, 9}, {244, "OnOff", 0, 125}, {245, "OnOff", 0, 0}, {252, "OnOff", 0, 7},
                 {253, "Tap", 0, 0}, {254, "Tuner", 0, 0}, {255, "None", 0, 0}})
            QTest::addRow("%d", b) << b << QString(radio) << sound << button;
    }
    void showAndStoreEveryByteRange()
    {
        QFETCH(int, byte);
        QFETCH(QString, radio);
        QFETCH(int, soundItem);
        QFETCH(int, buttonItem);
        // The fetched variable named byte hides the type of the same name inside this function,
        // hence the leading colons.
        QList<::byte> bytes(10, 255);
        bytes[3] = ::byte(byte);
        bytes[1] = 254;
        auto song = Add_Song(1, "s", 255, bytes);
        // A second song and a tuner on switch 1 serve as neighbours: storing row 3 must leave both
        // alone, which is checked at the end.
        Add_Song(2, "other", 255, QList<::byte>(10, 253));
        Show_Songs_Page();  // rebuilds the list and the sound pop-ups and shows the song
        Clear_Marks();
        const QList<Platform::Radio_Button*> radios = {p->Songs_Button_Function_Preset(3), p->Songs_Button_Function_OnOff(3),
                                                      p->Songs_Button_Function_Tuner(3), p->Songs_Button_Function_Tap(3),
                                                      p->Songs_Button_Function_None(3)};
        const QStringList names = {"Preset", "OnOff", "Tuner", "Tap", "None"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(radios[i]->Value(), names[i] == radio);
        QCOMPARE(p->Songs_Pulldown_Preset_No(3)->List_Count(), 4);
        QCOMPARE(p->Songs_Pulldown_Preset_No(3)->List_Index(), soundItem);
        QCOMPARE(p->Songs_Pulldown_Button_No(3)->List_Index(), buttonItem);
        QCOMPARE(p->Songs_Pulldown_Preset_No(3)->isEnabled(), radio == "Preset");
        QCOMPARE(p->Songs_Pulldown_Button_No(3)->isEnabled(), radio == "OnOff");
        QVERIFY(p->Songs_Button_Function_Tuner(1)->Value());
        // Showing stored and marked nothing (an unused sound's byte stays).
        QCOMPARE(int(song->Presets[3]), byte);
        QVERIFY(!w->Save_Mark() && !w->Update_Mark());

        // The user clicks another function, then this one: the row stores at once, only byte 3 of
        // this song, from the pop-up items the row kept.
        QTest::mouseClick(radio == "Tap" ? radios[4] : radios[3], Qt::LeftButton);
        QCOMPARE(int(song->Presets[3]), radio == "Tap" ? 255 : 253);
        QTest::mouseClick(radios[names.indexOf(radio)], Qt::LeftButton);
        // Going back restores the original byte, since the pop-ups kept their items during the
        // detour. The unused sound 3 is the exception: its row showed None, so clicking None
        // stores 255 and the 3 is gone.
        QCOMPARE(int(song->Presets[3]), radio == "None" ? 255 : byte);
        if (radio == "Preset") {
            p->Songs_Pulldown_Preset_No(3)->Set_List_Index(3);
            QCOMPARE(int(song->Presets[3]), 127);  // the item's tag, not its place
        }
        QCOMPARE(int(song->Presets[1]), 254);
        QCOMPARE(int(App().Songs_Array[1]->Presets[3]), 253);
        QVERIFY(w->Save_Mark() && w->Update_Mark());
    }

    void dividerPutsBackThisMenusOwnItem()
    {
        auto song = Add_Song(1, "s", 255, {250, 250});
        Show_Songs_Page();
        auto* menu = p->Songs_Pulldown_Button_No(1);
        QCOMPARE(menu->List_Index(), 5);
        // A value planted from outside: the divider below must restore item 0, which this menu had
        // last, and not item 9.
        w->Remember_ListIndex = 9;  // another pop-up's leftover
        menu->setFocus();
        menu->Set_List_Index(0);  // loop 1
        QCOMPARE(int(song->Presets[1]), 245);
        Platform::Seam::Clear();
        // Item 8 is the divider and has no byte. Choosing it beeps, returns to the previous item
        // and leaves the stored 245 unchanged.
        menu->Set_List_Index(8);
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(menu->List_Index(), 0);
        QCOMPARE(int(song->Presets[1]), 245);
        QCOMPARE(int(song->Presets[0]), 250);
        // Keys: arrowing onto the divider is refused the same way.
        menu->Set_List_Index(7);
        // Down from item 7 lands on the divider, so the menu returns to 7 and the byte stays 245 +
        // 7 = 252.
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->List_Index(), 7);
        QCOMPARE(int(song->Presets[1]), 252);
    }

    void savedAndReopenedSongKeepsItsBytes()
    {
        // The bytes cover both ends of each range, plus 3, a sound that is not in use and has to
        // survive saving just the same.
        auto song = Add_Song(7, "Keep", 12, {0, 128, 244, 245, 252, 253, 254, 255, 3, 127});
        Show_Songs_Page();
        const QByteArray file = ConfigFile::Write(ConfigFile::Capture(App()));
        // Emptying the array makes sure that what is compared below was read from the file. The
        // shared pointer in song keeps the original alive for that comparison.
        App().Songs_Array.clear();
        ConfigFile::Content content;
        QString problem;
        // Reading fills a separate Content, and the application changes only when Apply is called
        // on it. If reading fails, the test stops here and prints the reason.
        QVERIFY2(ConfigFile::Read(file, content, App().Manufacturers_Array, &problem), qPrintable(problem));
        ConfigFile::Apply(content, App());
        QCOMPARE(App().Songs_Array.size(), 1);
        const auto& back = App().Songs_Array[0];
        QCOMPARE(back->ID, 7u);
        QCOMPARE(back->Name, QStringLiteral("Keep"));
        QCOMPARE(int(back->Song_Select_CC_No), 12);
        for (int k = 0; k < 10; ++k)
            QCOMPARE(back->Presets[k], song->Presets[k]);
    }

    // Renders both pages to docs/screenshots when KELMIRAN_SCREENSHOTS names the folder.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set");
        // The first song shows each kind of switch function in one picture: sounds 0, 2 and 5,
        // loop 1 (245), tap, tuner, control change 130 - 128 = 2, and switches without a function.
        Add_Song(1, "Opening", 1, {0, 245, 253, 254, 2, 130, 255, 255, 5, 255});
        Add_Song(2, "Ballad", 255);
        Add_Song(3, "Encore", 7);
        QDir().mkpath(folder);
        Show_Songs_Page();
        list()->Set_List_Index(0);
        QVERIFY(w->grab().save(folder + "/easysetup_songs.png"));
        w->TabPanel_EasySetup()->Set_Value(3);
        QVERIFY(w->grab().save(folder + "/easysetup_setlists.png"));
    }
};

// Supplies main() for a program that runs this one class. The class is declared in a .cpp file, so
// its generated moc code has to be included after it.
QTEST_MAIN(TestSongsPage)
#include "tst_songs_page.moc"
