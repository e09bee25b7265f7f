// The Setlists page: setlist IDs, sort modes and reordering, in-place renaming, the commands, and the
// songs of a setlist (drops, moves, removals) with the bytes each change stores.
#include "setlists_fixture.h"

#include "common_windows/Window_StringInputDialog.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>

using namespace SetlistsFixture;
using Platform::List_Box;

// Each test fills the model with Add_Song and Add_Setlist, calls Show to bring it onto the page,
// then acts through a handler, a key or a mouse click. The checks read the result from several
// sides: the columns on screen, the stored song bytes, the Save and Update marks, and the beeps
// and messages recorded by Platform::Seam.
class TestSetlistsPage : public QObject {
    Q_OBJECT
    class Window_Easy_Setup* w = nullptr;
    // Taken from w in init, so it has to be fetched again whenever the window is replaced.
    Setlists_Page* p = nullptr;

    // These accessors go through p on each call, so they follow the window that init made last.
    List_Box* setlists() { return p->Setlists_Listbox_Setlist(); }
    List_Box* used() { return p->Setlist_Listbox_Used_Songs(); }
    List_Box* available() { return p->Setlist_Listbox_All_Songs(); }
    bool sendEnabled() { return p->Setlist_Btn_Update_Setlist()->isEnabled(); }

    // A drag from the available songs onto the used songs, through the lists' handlers.
    void Drop_Available(int row)
    {
        // The drag handler fills in the event's text, and that same text is passed to the drop
        // below. A test therefore doesn't need to know its format.
        Platform::Event_Args drag;
        drag.row = row;
        QVERIFY(p->Setlist_Listbox_All_Songs_DragRow(available(), drag));
        Platform::Event_Args drop;
        drop.text = drag.text;
        // Row 0 doesn't place the song at the top. The tests expect it at the end: dropping song 4
        // on 1, 2, 3 stores 1, 2, 3, 4.
        drop.row = 0;
        p->Setlist_Listbox_Used_Songs_DropObject(used(), drop);
    }
    void Drop_Text(const QString& text)
    {
        // Carries text that no drag handler produced, or text saved from an earlier drag, to try
        // the cases the page refuses.
        Platform::Event_Args drop;
        drop.text = text;
        p->Setlist_Listbox_Used_Songs_DropObject(used(), drop);
    }
    // A row moved within a list as its drag reordering leaves it, then the drop notification.
    void Move_Row(List_Box* list, int from, int to)
    {
        // Moves in the used list and drops from the available songs end in the same drop handler.
        // The drag handler is called first here, as in a real move, and it has to return false for
        // this list, unlike the one for the available songs.
        if (list == used()) {
            Platform::Event_Args drag;
            drag.row = from;
            QVERIFY(!p->Setlist_Listbox_Used_Songs_DragRow(list, drag));
        }
        // takeTopLevelItem hands the item over without deleting it, and the insert gives it back
        // to the list. The target index counts rows after the removal: moving 2 to 0 turns A, B, C
        // into C, A, B.
        QTreeWidgetItem* item = list->takeTopLevelItem(from);
        list->insertTopLevelItem(to, item);
        // The moved row becomes the current one before the drop handler runs, and the tests expect
        // it to stay selected.
        list->Set_List_Index(to);
        Platform::Event_Args drop;
        drop.row = to;
        if (list == used())
            p->Setlist_Listbox_Used_Songs_DropObject(list, drop);
        else
            p->Setlists_Listbox_Setlist_DropObject(list, drop);
    }
    // The editor commits on the next pass of the event loop.
    static void Press_Return(QLineEdit* editor)
    {
        // The editor may be closed or replaced once the events have run, so fetch Cell_Editor()
        // again afterwards instead of reusing the pointer.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void Click_Row(List_Box* list, int row)
    {
        // The click goes to the viewport because item views take their mouse events there, and
        // visualItemRect is given in viewport coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(row)).center());
    }

private slots:
    void init()
    {
        // A new window for each test keeps marks, selections and sort state from one test out of
        // the next.
        w = Fresh_Window();
        p = w->Setlists();
        // Mouse clicks and item rectangles need a window that is really on screen. If this check
        // fails, Qt Test skips the test function that was about to run.
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    void cleanupTestCase()
    {
        // Runs once after the last test. The windows go first and the application object last.
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    // --- Setlist list ---

    void idsComeFromTheHighestPresent()
    {
        // The IDs are out of order on purpose. Counting the setlists would give 4 for the next ID
        // and following the last one would give 3, while the highest present gives 10.
        Add_Setlist(4, "Four");
        Add_Setlist(9, "Nine");
        Add_Setlist(2, "Two");
        Show(w);
        // Column 0 shows the position in the list, not the ID. The ID travels in the row tag, so
        // the second row reads "2" but has tag 9.
        QCOMPARE(Column(setlists(), 0), QStringList({"1", "2", "3"}));
        QCOMPARE(setlists()->Row_Tag(1).toUInt(), 9u);
        QCOMPARE(App().Highest_Setlist_Index_Number, 9);

        // The name dialog opens and closes inside the New action, so its answer has to be queued
        // beforehand.
        Window_StringInputDialog::Queue_Answer_OK("Ten");
        p->Setlist_PushButton_New_Action(nullptr);
        // This reference may be read only up to the deletions below, since the second of them
        // removes this setlist.
        const Setlist& added = *App().Setlists_Array.last();
        QCOMPARE(added.ID, 10u);
        QCOMPARE(Stored(added), Padded({}));
        QCOMPARE(setlists()->List_Index(), 3);
        QCOMPARE(setlists()->Cell(3, 0), QStringLiteral("4"));
        // A new setlist holds no songs, so there is nothing to send, although both marks are set.
        QVERIFY(!sendEnabled());
        QVERIFY(w->Save_Mark() && w->Update_Mark());

        // After the highest is deleted, the next ID follows the highest left.
        setlists()->Set_List_Index(1);
        // The default answer confirms the deletion question.
        Platform::Seam::Queue_Answer(Platform::Answer::Default);
        p->Setlist_PushButton_Delete_Action(nullptr);
        // With ID 9 gone the rows hold 4, 2 and 10, so row 2 is now the setlist just added.
        // Deleting it leaves 4 and 2, which makes the next ID 5.
        setlists()->Set_List_Index(2);
        Platform::Seam::Queue_Answer(Platform::Answer::Default);
        p->Setlist_PushButton_Delete_Action(nullptr);
        Window_StringInputDialog::Queue_Answer_OK("Five");
        p->Setlist_PushButton_New_Action(nullptr);
        QCOMPARE(App().Setlists_Array.last()->ID, 5u);
    }

    void newRefusesCancelAndA256thSetlist()
    {
        Show(w);
        Window_StringInputDialog::Queue_Answer_Cancel();
        p->Setlist_PushButton_New_Action(nullptr);
        // Cancelling the name dialog beeps and leaves both the array and the Save mark untouched.
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QVERIFY(App().Setlists_Array.isEmpty());
        QVERIFY(!w->Save_Mark());

        // Fills the array to 255 setlists, the most the page accepts, with IDs 1 to 255.
        for (int i = 1; i <= 255; ++i)
            Add_Setlist(quint32(i), QStringLiteral("S%1").arg(i));
        Show(w);
        // The count is taken before the answer is queued. If New opened the dialog, that answer
        // would be used up and the count would fall back to this value.
        const int queued = Dialog_Window::Queued_Drivers();
        Window_StringInputDialog::Queue_Answer_OK("One too many");
        p->Setlist_PushButton_New_Action(nullptr);
        QCOMPARE(App().Setlists_Array.size(), 255);
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(Dialog_Window::Queued_Drivers(), queued + 1);  // no name was asked for
        // The unused answer has to be dropped, or it would be given to the next dialog a later
        // test opens.
        Dialog_Window::Clear_Drivers();
    }

    void sortModesAndHeadings()
    {
        Add_Setlist(1, "Blues");
        Add_Setlist(2, "Acoustic");
        Add_Setlist(3, "Covers");
        // The setlists' own sort bit has the value 4. It is set in 0x4F, and clicking the number
        // heading clears it alone: 0x4F becomes 0x4B.
        App().Basic_Settings_Array[61] = 0x4F;  // other lists' bits set, setlists by name
        Show(w);
        QCOMPARE(Column(setlists(), 1), QStringList({"Acoustic", "Blues", "Covers"}));
        // The numbers keep showing the place in the array while the rows are sorted by name.
        // "Acoustic" was added second, so it reads 2 in the first row.
        QCOMPARE(Column(setlists(), 0), QStringList({"2", "1", "3"}));
        // Sorted by name, a row's place says nothing about its place in the array, so reordering
        // by drag is off until the number order returns.
        QVERIFY(!setlists()->Drag_Reorder());

        setlists()->Press_Header(0);
        QCOMPARE(App().Basic_Settings_Array[61], byte(0x4B));
        QCOMPARE(Column(setlists(), 0), QStringList({"1", "2", "3"}));
        QVERIFY(setlists()->Drag_Reorder());
        // The sort mode is kept with the settings, so it needs saving, but it changes nothing that
        // the unit would have to receive.
        QVERIFY(w->Save_Mark());
        QVERIFY(!w->Update_Mark());

        // The available songs share the song list's bit.
        Add_Song(5, "Zed");
        Add_Song(6, "Alpha");
        // The songs' sort bit has the value 2. It is clear in 0x49, and clicking the name heading
        // sets it, giving 0x4B with the other bits unchanged.
        App().Basic_Settings_Array[61] = 0x49;
        Show(w);
        QCOMPARE(Column(available(), 1), QStringList({"Zed", "Alpha"}));
        available()->Press_Header(1);
        QCOMPARE(App().Basic_Settings_Array[61], byte(0x4B));
        QCOMPARE(Column(available(), 1), QStringList({"Alpha", "Zed"}));
        // Writing the byte directly bypasses the headings, so the rebuild itself has to read the
        // sort mode again.
        App().Basic_Settings_Array[61] = 0;
        p->Setlist_Rebuild_Listbox_All_Songs();
        QCOMPARE(Column(available(), 1), QStringList({"Zed", "Alpha"}));
        // A rebuild leaves no available song selected.
        QCOMPARE(available()->List_Index(), -1);
    }

    void pageVisitsKeepTheListsAscending()
    {
        Add_Song(1, "One");
        Add_Song(2, "Two");
        Add_Song(3, "Three");
        Add_Setlist(1, "A");
        Add_Setlist(2, "B");
        Show(w);
        // The second round returns to pages that were already sorted once, so order or drag state
        // left behind by the first visit would show up here.
        for (int visit = 0; visit < 2; ++visit) {
            // Page 2 is Songs and page 3 is Setlists. Both have to come back in number order with
            // drag reordering on.
            w->TabPanel_EasySetup()->Set_Value(2);
            QTest::qWait(20);  // the sort restore runs 1 ms after the page change
            QCOMPARE(Column(w->Songs()->Songs_Listbox_SongList(), 0), QStringList({"1", "2", "3"}));
            QVERIFY(w->Songs()->Songs_Listbox_SongList()->Drag_Reorder());
            w->TabPanel_EasySetup()->Set_Value(3);
            QTest::qWait(20);
            QCOMPARE(Column(available(), 0), QStringList({"1", "2", "3"}));
            QCOMPARE(Column(setlists(), 0), QStringList({"1", "2"}));
            QVERIFY(setlists()->Drag_Reorder());
        }
    }

    void draggingASetlistReordersTheArray()
    {
        Add_Setlist(1, "A");
        Add_Setlist(2, "B");
        Add_Setlist(3, "C");
        Show(w);
        // The last row goes to the top, so the array has to follow from A, B, C to C, A, B.
        Move_Row(setlists(), 2, 0);
        QStringList names;
        for (const auto& s : App().Setlists_Array)
            names << s->Name;
        QCOMPARE(names, QStringList({"C", "A", "B"}));
        // The numbers are given out again by position, so they still run 1, 2, 3 although the
        // setlists behind them have changed places.
        QCOMPARE(Column(setlists(), 0), QStringList({"1", "2", "3"}));
        QCOMPARE(setlists()->List_Index(), 0);
        // The order of the setlists counts as a change for the unit too, unlike the sort mode,
        // which sets Save alone.
        QVERIFY(w->Save_Mark() && w->Update_Mark());
    }

    void renameInPlace()
    {
        Add_Setlist(1, "A");
        Add_Setlist(2, "B");
        Show(w);
        // A long name typed in place is stored whole, marking only Save.
        const QString forty(40, QLatin1Char('x'));
        setlists()->Set_List_Index(1);
        setlists()->Edit_Cell(1, 1);
        QLineEdit* editor = setlists()->Cell_Editor();
        QVERIFY(editor);
        // Selecting the old text first makes the typed characters replace it instead of being
        // added to it.
        editor->selectAll();
        QTest::keyClicks(editor, forty);
        Press_Return(editor);
        QCOMPARE(App().Setlists_Array[1]->Name, forty);
        QVERIFY(w->Save_Mark());
        QVERIFY(!w->Update_Mark());

        // An emptied name is never stored: another row brings it back with a beep.
        w->Set_Save_Mark(false);
        setlists()->Set_List_Index(0);
        setlists()->Edit_Cell(0, 1);
        editor = setlists()->Cell_Editor();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        // Pending_Row holds the row whose emptied name is still unresolved, here 0. It is -1 when
        // there is none.
        QCOMPARE(p->Pending_Row(), 0);
        Press_Return(editor);
        // Selecting another row is what settles the pending name: the old text returns, and the
        // editor opens again on row 0 instead of leaving it.
        Click_Row(setlists(), 1);
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(setlists()->Cell(0, 1), QStringLiteral("A"));
        QCOMPARE(App().Setlists_Array[0]->Name, QStringLiteral("A"));
        // The mark was cleared before the name was emptied, so finding it still clear shows that
        // nothing was stored on the way.
        QVERIFY(!w->Save_Mark());
        editor = setlists()->Cell_Editor();
        QVERIFY(editor);  // reopened on the old name
        QCOMPARE(editor->text(), QStringLiteral("A"));

        // Tab with an emptied name puts the old one back without a beep.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(editor->text(), QStringLiteral("A"));
        QCOMPARE(p->Pending_Row(), -1);
        // The count is still the 1 from the click on the other row, so Tab added no beep.
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
    }

    void deleteAndRenameCommands()
    {
        Add_Song(7, "Intro");
        Add_Setlist(1, "Opening");
        Add_Setlist(2, "Tour", {7});
        // The second argument selects row 1, "Tour". It has a song, so sending is possible.
        Show(w, 1);
        QVERIFY(sendEnabled());

        // The cancelled deletion comes first, while the setlist still has its old name. The
        // message check then covers the exact wording.
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        p->Setlist_PushButton_Delete_Action(nullptr);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList({"Are you sure to delete the Setlist \"2 - Tour\" ?"}));
        QCOMPARE(App().Setlists_Array.size(), 2);
        QVERIFY(!w->Save_Mark());

        Window_StringInputDialog::Queue_Answer_Cancel();
        p->Setlist_PushButton_Rename_Action(nullptr);
        QVERIFY(!w->Save_Mark());
        Window_StringInputDialog::Queue_Answer_OK("Tour 2");
        p->Setlist_PushButton_Rename_Action(nullptr);
        QCOMPARE(App().Setlists_Array[1]->Name, QStringLiteral("Tour 2"));
        // The new name has to reach both the array and the cell on screen.
        QCOMPARE(setlists()->Cell(1, 1), QStringLiteral("Tour 2"));

        Platform::Seam::Queue_Answer(Platform::Answer::Default);
        p->Setlist_PushButton_Delete_Action(nullptr);
        QCOMPARE(App().Setlists_Array.size(), 1);
        // No neighbouring row is selected after a deletion. Without a selection, the send buttons
        // on this page and on the Songs page are both disabled.
        QCOMPARE(setlists()->List_Index(), -1);
        QVERIFY(!sendEnabled());
        QVERIFY(!w->Songs()->Songs_Btn_Update_Setlist()->isEnabled());
        QVERIFY(!p->Setlist_Placard_4()->isEnabled());

        setlists()->Set_List_Index(-1);
        // Clearing the recorded beeps and questions makes the counts below belong to the next call
        // alone.
        Platform::Seam::Clear();
        // With no row selected, Delete beeps and returns before asking its question.
        p->Setlist_PushButton_Delete_Action(nullptr);
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QVERIFY(Platform::Seam::Asked().isEmpty());
    }

    // --- Songs of a setlist ---

    void dropsAndWhatTheyStore_data()
    {
        QTest::addColumn<QString>("drop");  // "row N", "text ...", "none selected"
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<int>("beeps");
        // Rows count from 0, so "row 3" is the fourth song, with ID 4. A song may appear more than
        // once, which is why the next case stores 2 a second time.
        QTest::newRow("a new song") << "row 3" << QList<int>{1, 2, 3, 4} << 0;
        QTest::newRow("a duplicate") << "row 1" << QList<int>{1, 2, 3, 2} << 0;
        QTest::newRow("text from elsewhere") << "text hello" << QList<int>{1, 2, 3} << 1;
        // Text that merely looks like song fields isn't enough: it has to be refused like plain
        // text, with one beep and no change.
        QTest::newRow("forged song text") << "text 4,Four,4" << QList<int>{1, 2, 3} << 1;
        QTest::newRow("no setlist selected") << "none selected" << QList<int>{1, 2, 3} << 1;
    }
    void dropsAndWhatTheyStore()
    {
        QFETCH(QString, drop);
        QFETCH(QList<int>, stored);
        QFETCH(int, beeps);
        for (int i = 1; i <= 4; ++i)
            Add_Song(quint32(i), QStringLiteral("Song %1").arg(i));
        Add_Setlist(1, "Set", {1, 2, 3});
        Show(w);
        // The text after the keyword is the argument: mid(4) skips "row " and mid(5) skips "text
        // ".
        if (drop.startsWith("row")) {
            Drop_Available(drop.mid(4).toInt());
            QCOMPARE(used()->List_Index(), 3);
            QVERIFY(w->Update_Mark());
        } else if (drop.startsWith("text")) {
            Drop_Text(drop.mid(5));
            // A refused drop must not claim that the unit needs an update.
            QVERIFY(!w->Update_Mark());
        } else {
            // The drag text is taken while a setlist is still selected. It is then genuine, and
            // the missing selection is the one reason left for refusing the drop.
            Platform::Event_Args drag;
            drag.row = 3;
            p->Setlist_Listbox_All_Songs_DragRow(available(), drag);
            {
                // The blocker lives only in this inner scope, so the list sends its signals again
                // before the drop.
                const QSignalBlocker quiet(setlists());  // the used list keeps its rows
                setlists()->Set_List_Index(-1);
            }
            Drop_Text(drag.text);
        }
        // Padded gives the expected IDs in the full stored form, so stray bytes after the last
        // song would be found too.
        QCOMPARE(Stored(*App().Setlists_Array[0]), Padded(stored));
        QCOMPARE(used()->List_Count(), drop == "none selected" ? 3 : stored.size());
        QCOMPARE(Platform::Seam::Beep_Count(), beeps);
        QVERIFY(Platform::Seam::Asked().isEmpty());
        if (drop.startsWith("row"))
            QCOMPARE(Column(used(), 0), QStringList({"1", "2", "3", "4"}));
    }

    void songNameWithCommasAndTheLimitOf99()
    {
        // The name contains commas, which must not cut it short on its way through the drag text.
        Add_Song(12, "Intro, part 1, live");
        // With 98 songs in place, one more drop reaches the limit exactly.
        Add_Setlist(1, "Set", QList<int>(98, 12));
        Show(w);
        Drop_Available(0);
        QCOMPARE(used()->List_Count(), 99);
        QCOMPARE(used()->Cell(98, 1), QStringLiteral("Intro, part 1, live"));
        QCOMPARE(App().Setlists_Array[0]->Song_ID[98], byte(12));
        // The 99 songs use indexes 0 to 98. Index 99 must keep the empty value 255.
        QCOMPARE(App().Setlists_Array[0]->Song_ID[99], byte(255));

        // Cleared so the check below can show that a drop refused at the limit still sets the
        // Update mark.
        w->Set_Update_Mark(false);
        Drop_Available(0);
        QCOMPARE(used()->List_Count(), 99);
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList({"Limit of 99 Songs reached!"}));
        QCOMPARE(Platform::Seam::Asked().first().request.icon, Platform::Icon::Caution);
        QCOMPARE(Platform::Seam::Asked().first().request.default_button, QStringLiteral("Cancel"));
        QVERIFY(w->Update_Mark());
        // The popup flag has to be down again once the message has been answered.
        QVERIFY(!App().Flag_PopUp_Message);
    }

    void movingWithinTheUsedList()
    {
        for (int i = 1; i <= 4; ++i)
            Add_Song(quint32(i), QStringLiteral("Song %1").arg(i));
        Add_Setlist(1, "Set", {1, 2, 3});
        Show(w);
        // This setlist has songs, so code that refreshed the buttons would enable this one again.
        // Finding it still disabled afterwards proves the move didn't touch it.
        w->Songs()->Songs_Btn_Update_Setlist()->setEnabled(false);  // a move leaves the buttons alone
        Move_Row(used(), 2, 0);
        QCOMPARE(Column(used(), 0), QStringList({"1", "2", "3"}));
        // The third song moves to the front: 1, 2, 3 becomes 3, 1, 2, while the position column
        // still counts 1, 2, 3.
        QCOMPARE(Stored(*App().Setlists_Array[0]), Padded({3, 1, 2}));
        QVERIFY(w->Save_Mark() && w->Update_Mark());
        QVERIFY(!w->Songs()->Songs_Btn_Update_Setlist()->isEnabled());

        // A drag from the available songs after a move is an insertion again.
        Drop_Available(3);
        QCOMPARE(Stored(*App().Setlists_Array[0]), Padded({3, 1, 2, 4}));
    }

    void removingSongs_data()
    {
        QTest::addColumn<bool>("button");
        QTest::newRow("Backspace") << false;
        QTest::newRow("Remove Song") << true;
    }
    void removingSongs()
    {
        QFETCH(bool, button);
        for (int i = 1; i <= 3; ++i)
            Add_Song(quint32(i), QStringLiteral("Song %1").arg(i));
        Add_Setlist(1, "Set", {1, 2, 3});
        Show(w);
        // The click selects the middle song and also gives the list the keyboard focus for
        // Backspace.
        Click_Row(used(), 1);
        if (button)
            QTest::mouseClick(p->Setlist_PushButton_Remove_Song(), Qt::LeftButton);
        else
            QTest::keyClick(used(), Qt::Key_Backspace);
        QCOMPARE(Column(used(), 1), QStringList({"Song 1", "Song 3"}));
        QCOMPARE(Column(used(), 0), QStringList({"1", "2"}));
        QCOMPARE(Stored(*App().Setlists_Array[0]), Padded({1, 3}));
        QVERIFY(w->Save_Mark());
        // Both ways store the same bytes and set Save. They differ in the Update mark, which the
        // button alone sets.
        QCOMPARE(w->Update_Mark(), button);  // Backspace leaves Update as it was

        // Emptying the setlist disables both send buttons.
        for (int n = 0; n < 2; ++n) {
            // Songs 1 and 3 are left. The rows below a removed one move up, so row 0 is the right
            // target both times.
            used()->Set_List_Index(0);
            p->Setlist_PushButton_Remove_Song_Action(nullptr);
        }
        QCOMPARE(Stored(*App().Setlists_Array[0]), Padded({}));
        QVERIFY(!sendEnabled());
        QVERIFY(!w->Songs()->Songs_Btn_Update_Setlist()->isEnabled());
        // Removing from an empty list beeps and changes nothing.
        p->Setlist_PushButton_Remove_Song_Action(nullptr);
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
    }

    void keysAndHeadingsKeepThePlayOrder()
    {
        Add_Song(1, "Zulu");
        Add_Song(2, "Alpha");
        Add_Setlist(1, "Set", {1, 2});
        Show(w);
        Click_Row(used(), 0);
        // Cleared after the click, so the mark found below must come from the key press.
        w->Set_Save_Mark(false);
        QTest::keyClick(used(), Qt::Key_Down);
        QCOMPARE(used()->List_Index(), 1);
        QVERIFY(w->Save_Mark());  // every key stores the (unchanged) list
        QCOMPARE(Stored(*App().Setlists_Array[0]), Padded({1, 2}));

        // Clicks 10 pixels into the name heading. Sorting by name would put "Alpha" first, but the
        // rows are the play order and have to stay as they are.
        QTest::mouseClick(used()->header()->viewport(), Qt::LeftButton, {},
                          QPoint(used()->header()->sectionViewportPosition(1) + 10, 5));
        QCOMPARE(Column(used(), 1), QStringList({"Zulu", "Alpha"}));
    }

    void gapsAndUnknownSongsFromAFile()
    {
        Add_Song(7, "Seven");
        Add_Song(3, "Three");
        // 255 marks an empty slot, and no song has ID 99.
        Add_Setlist(1, "Set", {7, 255, 3, 99});
        Show(w);
        // The empty slot gets no row, but the numbers still show the stored positions, hence 1, 3,
        // 4. The unknown song keeps its row and its ID, with a blank name.
        QCOMPARE(Column(used(), 0), QStringList({"1", "3", "4"}));
        QCOMPARE(Column(used(), 1), QStringList({"Seven", "Three", ""}));
        QCOMPARE(Column(used(), 2), QStringList({"7", "3", "99"}));
        // A key press writes the table back from the rows. That closes the gap and renumbers the
        // rows, turning 7, 255, 3, 99 into 7, 3, 99.
        QTest::keyClick(used(), Qt::Key_Up);
        QCOMPARE(Column(used(), 0), QStringList({"1", "2", "3"}));
        QCOMPARE(Stored(*App().Setlists_Array[0]), Padded({7, 3, 99}));
    }

    void evenRowsArePainted()
    {
        // The three lists are expected to paint their rows alike, so the event is fired at each of
        // them.
        for (List_Box* list : {setlists(), used(), available()}) {
            QImage cell(10, 10, QImage::Format_RGB32);
            for (int row = 0; row < 4; ++row) {
                // Refilled for each row, so an odd row that paints nothing is read back as white
                // and not as the grey of the row before.
                cell.fill(Qt::white);
                QPainter painter(&cell);
                Platform::Event_Args args;
                args.painter = &painter;
                args.row = row;
                args.area = cell.rect();
                QVERIFY(!list->Fire(QStringLiteral("CellBackgroundPaint"), args));
                // Painting has to be finished before the pixel is read from the image.
                painter.end();
                QCOMPARE(cell.pixelColor(5, 5), row % 2 == 0 ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white));
            }
        }
    }

    void sendWithoutASetlistBeepsOnly()
    {
        Add_Song(1, "One");
        Add_Setlist(1, "Set", {1});
        Show(w);
        // A copy taken before the click. Comparing it afterwards shows that the send tables
        // weren't even rebuilt.
        const ByteTable<1024> image = App().FC_Setlist_Array;
        // A row whose tag names no setlist sends nothing, not the first setlist instead.
        setlists()->Set_Row_Tag(0, 77u);
        QTest::mouseClick(p->Setlist_Btn_Update_Setlist(), Qt::LeftButton);
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QVERIFY(Platform::Seam::Asked().isEmpty());
        QVERIFY(App().FC_Setlist_Array == image);
    }
};

// Supplies main() with the application object. The moc file has to be included after it because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSetlistsPage)
#include "tst_setlists_page.moc"
