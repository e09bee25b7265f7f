/*
 * Drives the page that lists and edits sounds through simulated keys, clicks and direct calls,
 * then compares widget state, stored records, beeps and the two change marks. Before each test,
 * init builds a known application with a small catalogue and shows the window, so a test starts
 * from cleared records and a beep count of zero. A test usually puts sounds in use, clears the
 * marks, performs one action and checks the records in App() as well as what the page shows.
 * Record numbers run from 0 whatever the display shows, and a list row is a different thing from
 * the record it stands for.
 */
#include "Fresh_Application.h"
#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "dialogs/Dialog_Openers.h"
#include "common_windows/Window_StringInputDialog.h"
#include "easysetup/Window_Easy_Setup.h"
#include "model/ConfigFile.h"
#include "platform/Dialogs.h"
#include "platform/Keyboard.h"

#include <QHeaderView>
#include <QWindow>
#include <QtTest>

namespace {
// Catalogue: maker 0 "Generic" whose first model names controllers 1 (continuous) and 11, maker 1
// with a bank-select model naming controllers 7 (continuous) and 64.
void Use_Fixture_Catalogue()
{
    auto& app = App();
    // Builds one model from a list of controller number and continuous flag pairs. Both lists get
    // 128 entries so that a controller number from 0 to 127 is a direct index; a number left out
    // keeps an empty name, and controllerList expects rows for the named ones alone.
    auto model = [](const QString& name, bool bank, const QList<QPair<int, bool>>& ccs) {
        auto m = std::make_shared<Model>();
        m->Name = name;
        m->Uses_Bank_Select = bank;
        m->CC_Name_List = std::make_shared<QStringList>(QStringList(128, QString()));
        m->CC_is_Continuos_List = std::make_shared<QList<bool>>(QList<bool>(128, false));
        for (const auto& [cc, continuous] : ccs) {
            (*m->CC_Name_List)[cc] = QStringLiteral("Ctl %1").arg(cc);
            (*m->CC_is_Continuos_List)[cc] = continuous;
        }
        return m;
    };
    // Manufacturer_ID keeps its default here, while the second maker gets 1, which matches its
    // position in the array. Device() refers to makers and models by these small numbers.
    auto generic = std::make_shared<Manufacturer>();
    generic->Name = QStringLiteral("Generic");
    generic->Model = {model(QStringLiteral("max. 128 Presets"), false, {{1, true}, {11, false}})};
    auto maker = std::make_shared<Manufacturer>();
    maker->Manufacturer_ID = 1;
    maker->Name = QStringLiteral("Maker B");
    maker->Model = {model(QStringLiteral("Bank Box"), true, {{7, true}, {64, false}})};
    app.Manufacturers_Array = {generic, maker};
}

// Appends a device to the rig and returns the shared record. The order of calls matters: the first
// device takes column 0 of the page, the second column 1, and so on, as deviceColumns checks. The
// maker and model numbers are not checked, so a test can name a pair outside the catalogue on
// purpose.
Ref<Device_Settings> Device(quint32 id, const QString& name, byte maker, byte model, byte channel = 0)
{
    auto d = std::make_shared<Device_Settings>();
    d->ID = id;
    d->Name = name;
    d->Manufacturer_ID = maker;
    d->Model_ID = model;
    d->Midi_Channel = channel;
    App().Device_Settings_Array.append(d);
    return d;
}

// A sound as deleting leaves it.
void Clear_Sound(Preset& p)
{
    // The values below are the neutral ones, not all zero: 255 stands for an empty number, 16 for
    // no channel of its own and 100 for an unscaled percentage. Preset_No_before_Resort is left
    // alone, just as deleting leaves it in deleteClearsTheRecordAndASavedFileKeepsIt.
    p.Name.clear();
    p.Used = false;
    p.R_Values = 0;
    p.R_Local_Values = 0;
    p.Exp_Pedal_Device_ID = {No_Device_ID, No_Device_ID};
    p.PC_Numbers_Array.fill(255);
    p.CC_Numbers_Array.fill(255);
    p.CC_Values_Array.fill(0);
    p.PC_Special_Function_Array.fill(16);
    p.BPM_Numbers_Array.fill(255);
    p.CC_Scale_Lowest_Val_Array.fill(0);
    p.CC_Scale_Percent_Array.fill(100);
}

// Appends a song whose first places hold the given record numbers and whose other places stay 255.
// The list must not be longer than the song's Presets array. Values above 127, such as 128, are
// accepted as they are, since tests use them to show that entries which are no sound numbers
// survive.
Ref<Song> Add_Song(const QString& name, const QList<int>& switches)
{
    auto s = std::make_shared<Song>();
    s->Name = name;
    s->Presets.fill(255);
    for (int i = 0; i < switches.size(); ++i)
        s->Presets[i] = byte(switches[i]);
    App().Songs_Array.append(s);
    return s;
}

// A real click through the window, so the control on top at that place receives it.
void Click(QWidget* control)
{
    // The centre of the control is translated to window coordinates and the event goes to the
    // native window handle, so Qt does its own hit testing. A widget lying over the control would
    // get the click, which a click sent straight to the control could not reveal. The window must
    // have been shown, or there is no handle.
    QWidget* top = control->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, control->mapTo(top, control->rect().center()));
}
}  // namespace

class TestSoundsPage : public QObject {
    Q_OBJECT
    class Window_Easy_Setup* w = nullptr;
    // Borrowed from the window, as w itself is from its accessor. Both are set anew by init, so no
    // test may use them before it or delete them.
    Sounds_Page* page = nullptr;

    // Fetched from the page at each use instead of being kept, so the helpers below work with the
    // page that init set last.
    Platform::List_Box* list() { return page->Presets_Listbox_Presets(); }
    // Takes a record number from 0 to 127, not a list row. With sounds 0 and 3 in use, sound(3) is
    // the record shown in row 1.
    Preset& sound(int n) { return *App().Presets_Array[n]; }
    // Counts from the Clear at the end of init, so the numbers compared in a test are totals for
    // that test and not for its last step.
    int beeps() { return Platform::Seam::Beep_Count(); }

    // Sounds in use with the names "S<n>", the list rebuilt and its first row selected.
    void Use(const QList<int>& used)
    {
        // Puts sounds in use without taking others out, and writes the records directly. The page
        // learns of it from the rebuild that follows, so a test that changes a name afterwards has
        // to rebuild again before it reads the list.
        for (int n : used) {
            sound(n).Used = true;
            sound(n).Name = QStringLiteral("S%1").arg(n);
        }
        page->Presets_Rebuild_Listbox_Presets();
    }
    // Finds the row by its tag, which holds the record number, because rows close up over unused
    // records: with 0 and 3 in use, sound 3 sits in row 1. Selecting the row also shows that sound
    // on the page.
    void Select_Sound(int n) { list()->Set_List_Index(list()->Find_Row_Tag(QVariant::fromValue<quint32>(n))); }
    // Cell texts from top to bottom as the list shows them, so comparing the result checks the
    // sort order along with the contents.
    QStringList Column(int c)
    {
        QStringList out;
        for (int r = 0; r < list()->List_Count(); ++r)
            out << list()->Cell(r, c);
        return out;
    }
    // Setting up sounds and rebuilding can set the marks, so tests call this just before the
    // action they examine. In the tests below a changed name sets Save_Mark alone, while changed
    // values and created, deleted or moved sounds set both.
    void Clear_Marks()
    {
        w->Set_Save_Mark(false);
        w->Set_Update_Mark(false);
    }
    // Types into a field as the user does: focus, select all, keys (none: Delete), then leaves it.
    void Type_And_Leave(Platform::Text_Field* field, const QString& keys)
    {
        // The keys arrive one at a time, so a rule that refuses a key acts in the middle of the
        // text: typing 128 where 127 is the limit leaves 12. Moving the focus to the list at the
        // end triggers the checks made on leaving, such as raising a tempo that is too low.
        Platform::Set_Focus(field);
        field->selectAll();
        if (keys.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, keys);
        Platform::Set_Focus(list());
    }

private slots:
    // QtTest calls this before each test function and again before each row of a data-driven one,
    // so rows can't influence each other through the records set here.
    void init()
    {
        Fresh_Application();
        Use_Fixture_Catalogue();
        auto& app = App();
        for (auto& p : app.Presets_Array)
            Clear_Sound(*p);
        app.Songs_Array.clear();
        app.Device_Settings_Array.clear();
        app.PC_Settings_Array.fill(0);
        // Entry 0 carries the numbering bit 0x40, entry 7 the loop arrangement, entry 15 the bit
        // that lets a radio group be switched off, and entry 61 the sort bit. Zero gives numbering
        // from 0, check boxes for all loops and a list sorted by number.
        app.Basic_Settings_Array[0] = 0;
        app.Basic_Settings_Array[7] = 0;
        app.Basic_Settings_Array[15] = 0;
        app.Basic_Settings_Array[61] = 0;
        // With 8 the tap relay column is disabled, since bit 5 is not set; tests that need it
        // overwrite entry 8.
        app.R_Settings_Array.fill(8);
        app.Slot_Names_Array = QStringList(8, QString());
        for (auto& pedal : app.Expression_Pedal_Settings_Array) {
            pedal->Operation_Mode_ID = 0;
            pedal->Rel_Device_ID = No_Device_ID;
        }
        app.m_i_last_selected_window = 1;
        // The plain name is the function that returns the window. It hides the class of the same
        // name, which is why the member w is declared with the class keyword in front.
        w = Window_Easy_Setup();
        page = w->Sounds();
        // The sounds page has value 1 in the tab panel. It has to be the page in front, because
        // hidden fields could take neither focus nor clicks.
        w->TabPanel_EasySetup()->Set_Value(1);
        w->show();
        w->activateWindow();
        // Keyboard focus in Qt belongs to the active window, so keys and focus changes would be
        // unreliable before this. If the wait fails, QtTest reports the failure and does not run
        // the test body.
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->Distribute_Settings();
        // Comes last so that beeps and questions caused by the setup itself are not counted as the
        // test's own.
        Platform::Seam::Clear();
    }
    void cleanupTestCase()
    {
        // The windows go first and the application object last, so that no window outlives the
        // data it shows.
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    // --- Sounds list ---

    void listRowsNumberingAndOrder_data()
    {
        // The last column is the highest record number in use, which is also what a new sound
        // continues from.
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<bool>("from_1");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<int>("highest");
        // With no sound in use the highest number is -1, so adding one gives 0 for the first new
        // sound.
        QTest::newRow("none") << QList<int>{} << false << QStringList{} << -1;
        QTest::newRow("ends from 0") << QList<int>{0, 127} << false << QStringList{"0", "127"} << 127;
        QTest::newRow("ends from 1") << QList<int>{0, 127} << true << QStringList{"1", "128"} << 127;
        // Text sorting would put 10 before 2; the row expects the numbers to be compared by value.
        QTest::newRow("numeric order") << QList<int>{10, 9, 1, 2} << false << QStringList{"1", "2", "9", "10"} << 10;
    }
    void listRowsNumberingAndOrder()
    {
        QFETCH(QList<int>, used);
        QFETCH(bool, from_1);
        QFETCH(QStringList, numbers);
        QFETCH(int, highest);
        // Bit 0x40 changes the displayed number alone. Record 127 appears as 128, while its row
        // tag and Highest_Presets_Index_Number stay 127, as the comparisons below demand.
        App().Basic_Settings_Array[0] = from_1 ? 0x40 : 0;
        Use(used);
        QCOMPARE(Column(0), numbers);
        QCOMPARE(w->Highest_Presets_Index_Number, highest);
        QCOMPARE(list()->List_Index(), numbers.isEmpty() ? -1 : 0);
        QCOMPARE(page->Presets_Btn_Update_Presets()->isEnabled(), !numbers.isEmpty());
        // Ties each shown number to its tag: tag 0 goes with text 0, or with text 1 when numbering
        // starts from 1.
        for (int r = 0; r < list()->List_Count(); ++r)
            QCOMPARE(int(list()->Row_Tag(r).toUInt()) + (from_1 ? 1 : 0), numbers[r].toInt());
    }

    void rebuildKeepsThePositionOrTakesTheFirstRow()
    {
        // Six rows with the last one selected. Taking sounds 3 to 5 out leaves three rows, so
        // position 5 no longer exists and the selection falls back to row 0, whereas position 2
        // still exists on the second rebuild and is kept.
        Use({0, 1, 2, 3, 4, 5});
        list()->Set_List_Index(5);
        for (int n : {3, 4, 5})
            sound(n).Used = false;
        page->Presets_Rebuild_Listbox_Presets();
        QCOMPARE(list()->List_Index(), 0);
        list()->Set_List_Index(2);
        page->Presets_Rebuild_Listbox_Presets();
        QCOMPARE(list()->List_Index(), 2);
        QVERIFY(page->Presets_Placard_4()->isEnabled());  // the selected sound is shown
    }

    void headerClicksStoreOnlyTheSortBit()
    {
        // The names run against the numbers, so sorting by number gives c, a, b and sorting by
        // name gives a, b, c. The two orders can't be mistaken for each other.
        Use({0, 1, 2});
        sound(0).Name = QStringLiteral("c");
        sound(1).Name = QStringLiteral("a");
        sound(2).Name = QStringLiteral("b");
        page->Presets_Rebuild_Listbox_Presets();
        // Other bits are set beforehand to show that they survive: sorting by name turns 0x06 into
        // 0x07 and sorting by number turns it back.
        App().Basic_Settings_Array[61] = 0x06;
        Clear_Marks();
        QHeaderView* header = list()->header();
        auto click_heading = [&](int column) {
            // Clicks the heading's own viewport, 8 pixels inside the section's left edge and
            // halfway down, so the click lands on the chosen heading and the list goes through its
            // normal sorting path.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 8, header->height() / 2));
        };
        click_heading(1);
        QCOMPARE(App().Basic_Settings_Array[61], byte(0x07));
        // Dragging makes sense while the rows stand in number order. Sorted by name, a row's place
        // says nothing about its number, so dragging is off until the list is sorted by number
        // again.
        QVERIFY(!list()->Drag_Reorder());
        QCOMPARE(Column(1), QStringList({"a", "b", "c"}));
        click_heading(0);
        QCOMPARE(App().Basic_Settings_Array[61], byte(0x06));
        QVERIFY(list()->Drag_Reorder());
        // How the list is sorted counts as no change to the sounds, so neither mark is set
        // although the byte changed.
        QVERIFY(!w->Save_Mark() && !w->Update_Mark());

        // The restore after a refresh sorts by the stored column without turning the order round.
        App().Basic_Settings_Array[61] = 0x01;
        App().Set_Sort_Coulmns();
        QCOMPARE(Column(1), QStringList({"a", "b", "c"}));
        // The second call is the telling one. A repeated press on the same heading would give
        // descending order, so an unchanged result shows that restoring doesn't act like a press.
        App().Set_Sort_Coulmns();
        QCOMPARE(Column(1), QStringList({"a", "b", "c"}));
    }

    void namesEditedInPlace()
    {
        Use({0, 1});
        Clear_Marks();
        // Selects the row, opens its name cell and types over the old text, leaving the editor
        // open for the caller. A failing QVERIFY returns from the lambda and not from the test.
        // The column given to Edit_Cell is 1, the name; column 0 holds the number.
        auto edit = [&](int row, const QString& keys) {
            list()->Set_List_Index(row);
            list()->Edit_Cell(row, 1);
            QLineEdit* editor = list()->Cell_Editor();
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, keys);
        };
        // Exactly 16 characters, the longest name accepted, so Return stores it whole and no beep
        // is heard.
        edit(0, QStringLiteral("Sixteen chars ok"));
        QTest::keyClick(list()->Cell_Editor(), Qt::Key_Return);
        // Polled with a time limit, since the editor may go away only once pending events have
        // been processed.
        QTRY_VERIFY(!list()->Cell_Editor());
        QCOMPARE(sound(0).Name, QStringLiteral("Sixteen chars ok"));
        QVERIFY(w->Save_Mark() && !w->Update_Mark());

        // A 17th character ends the edit with a beep; neither the cell nor the sound takes it.
        edit(1, QStringLiteral("Seventeen chars!x"));
        QCOMPARE(beeps(), 1);
        QTRY_VERIFY(!list()->Cell_Editor());
        QCOMPARE(list()->Cell(list()->Find_Row_Tag(QVariant::fromValue<quint32>(1)), 1), QStringLiteral("Seventeen chars!"));
        // The first 16 characters were accepted before the extra key ended the edit, so they are
        // stored without Return having been pressed.
        QCOMPARE(sound(1).Name, QStringLiteral("Seventeen chars!"));
    }

    // An emptied name is not stored; the next click on another row beeps and re-opens that editor
    // empty, for the user to type a valid name. However the re-opened editor is left, the sound
    // never holds an empty name.
    void anEmptiedNameIsReopenedEmpty_data()
    {
        QTest::addColumn<QString>("leave");  // how the re-opened editor is left
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");  // still refused: the next click beeps and re-opens it
        // Return on the empty text closes the editor but the name stays refused, so the cell
        // remains blank while the sound keeps its old name. That is the one row where the next
        // click is sent back again.
        QTest::newRow("Return") << "Return" << "Clean" << "" << true;
        // Escape gives the edit up, so the cell shows the stored name again and the list may move
        // on. Changing to another page has the same result.
        QTest::newRow("Escape") << "Escape" << "Clean" << "Clean" << false;
        QTest::newRow("another page") << "page" << "Clean" << "Clean" << false;
        QTest::newRow("a name typed") << "Dirty" << "Dirty" << "Dirty" << false;
    }
    void anEmptiedNameIsReopenedEmpty()
    {
        QFETCH(QString, leave);
        Use({0, 1});
        sound(0).Name = QStringLiteral("Clean");
        // The name was written straight into the record, so the row would still read S0 without
        // this.
        page->Presets_Rebuild_Listbox_Presets();
        // Clicks the middle of a row as the user would, which lets the list handle leaving the
        // current row before it selects the new one.
        auto click_row = [&](int row) {
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                              list()->visualItemRect(list()->topLevelItem(row)).center());
        };
        // Checks that the selection went back to row 0 and that its editor is open with no text.
        // Invalid_Row_Num must be -1 again by then: the remembered row is used up by re-opening,
        // so the next click isn't refused on its account.
        auto reopened_empty = [&] {
            QTRY_VERIFY(list()->Cell_Editor());
            QCOMPARE(list()->List_Index(), 0);
            QCOMPARE(list()->Cell_Editor()->text(), QString());
            QCOMPARE(w->Invalid_Row_Num, -1);
        };
        const QRect name_cell = list()->visualRect(list()->model()->index(0, 1));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, name_cell.center());
        // Following the single click, the double click opens the name editor by the user's own
        // route instead of through Edit_Cell.
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, name_cell.center());
        QTRY_VERIFY(list()->Cell_Editor());
        list()->Cell_Editor()->selectAll();
        QTest::keyClick(list()->Cell_Editor(), Qt::Key_Delete);
        QTest::keyClick(list()->Cell_Editor(), Qt::Key_Return);
        QTRY_VERIFY(!list()->Cell_Editor());
        QCOMPARE(sound(0).Name, QStringLiteral("Clean"));
        // The list now looks normal, with the editor closed and the old name still stored. The
        // refused row is remembered here as 0, and the next click on another row acts on it.
        QCOMPARE(w->Invalid_Row_Num, 0);

        click_row(1);
        QCOMPARE(beeps(), 1);
        reopened_empty();
        // A failed check inside the lambda ends only the lambda. Without this test the code below
        // could go on to send keys to an editor that does not exist.
        if (QTest::currentTestFailed())
            return;
        QLineEdit* editor = list()->Cell_Editor();
        if (leave == QLatin1String("Return")) {
            QTest::keyClick(editor, Qt::Key_Return);
        } else if (leave == QLatin1String("Escape")) {
            QTest::keyClick(editor, Qt::Key_Escape);
        } else if (leave == QLatin1String("page")) {
            // Leaves by way of another page and comes back, so that the clicks and cell checks
            // that follow work on a visible list.
            w->TabPanel_EasySetup()->Set_Value(2);
            QTRY_VERIFY(!list()->Cell_Editor());
            w->TabPanel_EasySetup()->Set_Value(1);
        } else {
            QTest::keyClicks(editor, leave);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        QTRY_VERIFY(!list()->Cell_Editor());
        // QTEST compares with the named column of the current data row. The record and the cell
        // are checked apart because they may differ: after Return the cell is blank while the
        // sound still holds Clean.
        QTEST(sound(0).Name, "stored");
        QTEST(list()->Cell(0, 1), "shown");

        QFETCH(bool, refused);
        click_row(1);
        // The total includes the beep from the first click on row 1, so a second refusal gives 2
        // and an accepted click leaves it at 1.
        QCOMPARE(beeps(), refused ? 2 : 1);
        if (refused) {
            reopened_empty();
            QCOMPARE(sound(0).Name, QStringLiteral("Clean"));
        } else {
            QCOMPARE(list()->List_Index(), 1);
        }
    }

    // Tab in an emptied editor keeps it open, still empty, without a beep.
    void tabInAnEmptiedName()
    {
        Use({0, 1});
        list()->Edit_Cell(0, 1);
        QLineEdit* editor = list()->Cell_Editor();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Tab);
        // Comparing the pointers shows that the same editor stayed open, not that one was closed
        // and another opened in its place.
        QCOMPARE(list()->Cell_Editor(), editor);
        QCOMPARE(editor->text(), QString());
        QCOMPARE(w->Invalid_Row_Num, -1);
        QCOMPARE(beeps(), 0);
        QCOMPARE(sound(0).Name, QStringLiteral("S0"));
    }

    void tabMovesThroughTheList_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("to");
        QTest::newRow("down") << 0 << false << 1;
        QTest::newRow("last stays") << 2 << false << 2;
        QTest::newRow("up") << 2 << true << 1;
        QTest::newRow("first stays") << 0 << true << 0;
        // With no row selected, -1 plus one step down gives row 0. A step up has nowhere to go, so
        // the selection stays at -1.
        QTest::newRow("none, down") << -1 << false << 0;
        QTest::newRow("none, up") << -1 << true << -1;
    }
    void tabMovesThroughTheList()
    {
        QFETCH(int, from);
        QFETCH(bool, shift);
        QFETCH(int, to);
        Use({0, 1, 2});
        list()->Set_List_Index(from);
        list()->setFocus();
        // Qt reports Tab with Shift held as the separate key Key_Backtab, so the upward case needs
        // both that key and the modifier.
        QTest::keyClick(list(), shift ? Qt::Key_Backtab : Qt::Key_Tab, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(list()->List_Index(), to);
        // Tab normally hands the focus to the next widget. Here the list must keep it, even at the
        // ends where the selection doesn't move.
        QCOMPARE(QApplication::focusWidget(), list());
    }

    void tabInANameEditorOpensTheNextName()
    {
        Use({0, 1});
        list()->Edit_Cell(0, 1);
        // The unchanged name S0 is valid, so Tab may leave the editor and open the one in row 1.
        // An emptied name would hold it in place, as tabInAnEmptiedName shows.
        QTest::keyClick(list()->Cell_Editor(), Qt::Key_Tab);
        QCOMPARE(list()->List_Index(), 1);
        QTRY_VERIFY(list()->Cell_Editor());
        QTest::keyClick(list()->Cell_Editor(), Qt::Key_Tab);  // last row: stays, key consumed
        QCOMPARE(list()->List_Index(), 1);
        QVERIFY(list()->Cell_Editor());
    }

    // --- New, rename ---

    void newTakesTheNumberAfterTheHighest_data()
    {
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("created");  // -1: a beep and nothing made
        QTest::newRow("after 0-4") << QList<int>{0, 1, 2, 3, 4} << true << 5;
        // Number 2 is free, but the new sound takes 4, one more than the highest in use.
        QTest::newRow("gap not reused") << QList<int>{0, 1, 3} << true << 4;
        QTest::newRow("empty list") << QList<int>{} << true << 0;
        // The next number would be 128, past the last record, so nothing is created even though
        // lower numbers are free and the name was confirmed.
        QTest::newRow("127 used") << QList<int>{5, 127} << true << -1;
        QTest::newRow("cancel") << QList<int>{0} << false << -1;
    }
    void newTakesTheNumberAfterTheHighest()
    {
        QFETCH(QList<int>, used);
        QFETCH(bool, ok);
        QFETCH(int, created);
        Use(used);
        Clear_Marks();
        const qint64 highest = w->Highest_Presets_Index_Number;
        // The answer is queued before the click because the click's handler asks for the name
        // while it runs, and the test gets no turn until it has returned.
        if (ok)
            Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Crunch"));
        else
            Window_StringInputDialog::Queue_Answer_Cancel();
        QTest::mouseClick(page->Presets_PushButton_New(), Qt::LeftButton);
        // A cancelled entry and a full range end alike: one beep, the same rows, the same highest
        // number and no mark.
        if (created < 0) {
            QCOMPARE(beeps(), 1);
            QCOMPARE(list()->List_Count(), used.size());
            QCOMPARE(w->Highest_Presets_Index_Number, highest);
            QVERIFY(!w->Save_Mark());
            return;
        }
        QVERIFY(sound(created).Used);
        QCOMPARE(sound(created).Name, QStringLiteral("Crunch"));
        // The new sound is selected as well as added, so the selected row's tag must be its record
        // number.
        QCOMPARE(list()->Row_Tag(list()->List_Index()).toUInt(), uint(created));
        QVERIFY(w->Save_Mark() && w->Update_Mark());
    }

    void renameStoresTheNameOnly()
    {
        Use({0, 3});
        Select_Sound(3);
        Clear_Marks();
        // The name entry opens with the old name selected: the keys typed replace it.
        QString focused;
        // Runs while the dialog is open, since the click that opens it doesn't return until it
        // closes. It notes which field has the focus, and types only if that field belongs to this
        // dialog, so the keys can't end up in the main window.
        Dialog_Window::Queue_Driver([&](Dialog_Window* d) {
            // Brought to the front as a window manager does with a new window.
            d->activateWindow();
            (void)QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 1000);
            QWidget* field = QApplication::focusWidget();
            focused = field && field->window() == d ? field->objectName() : QString();
            if (!focused.isEmpty()) {
                QTest::keyClicks(field, QStringLiteral("Lead"));
                QTest::keyClick(field, Qt::Key_Return);
            }
            // Return normally closes the dialog. If the focus was elsewhere and nothing was typed,
            // it is closed here, or the click further down would never come back.
            if (d->Is_Open())
                d->Close();
        });
        Click(page->Presets_PushButton_Rename());
        // Compared outside the driver, so a wrong focus is reported by the test itself after the
        // dialog has gone.
        QCOMPARE(focused, QStringLiteral("Str_Input_Name"));
        QCOMPARE(sound(3).Name, QStringLiteral("Lead"));
        QCOMPARE(list()->Cell(list()->List_Index(), 1), QStringLiteral("Lead"));
        QVERIFY(w->Save_Mark() && !w->Update_Mark());

        Clear_Marks();
        // Cancelling keeps the name Lead and leaves Update_Mark clear; Save_Mark is expected to be
        // set all the same.
        Window_StringInputDialog::Queue_Answer_Cancel();
        QTest::mouseClick(page->Presets_PushButton_Rename(), Qt::LeftButton);
        QCOMPARE(sound(3).Name, QStringLiteral("Lead"));
        QVERIFY(w->Save_Mark() && !w->Update_Mark());
    }

    // --- Reorder ---

    void dropRenumbersSoundsAndSongs_data()
    {
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("song_in");
        QTest::addColumn<QStringList>("names");  // of records 0.. after the drop
        QTest::addColumn<QList<int>>("song_out");
        // Sound 3 becomes record 0 and the others move up by one, so the song's 3 turns into 0 and
        // its 0 into 1. The entries 128 and 255 are no sound numbers and stay.
        QTest::newRow("last to top") << QList<int>{0, 1, 2, 3} << 3 << 0 << QList<int>{3, 0, 128, 255}
                                     << QStringList{"S3", "S0", "S1", "S2"} << QList<int>{0, 1, 128, 255};
        // A drop onto the same place still renumbers. Sounds 0, 2 and 5 become 0, 1 and 2, so the
        // song's 2 turns into 1 and its 5 into 2. Its 1 named an unused record; those follow
        // behind the used ones, which makes it 3. The 253 stays.
        QTest::newRow("gaps closed") << QList<int>{0, 2, 5} << 1 << 1 << QList<int>{2, 5, 1, 253}
                                     << QStringList{"S0", "S2", "S5", ""} << QList<int>{1, 2, 3, 253};
        QTest::newRow("no change") << QList<int>{0, 1} << 1 << 1 << QList<int>{1, 0}
                                   << QStringList{"S0", "S1"} << QList<int>{1, 0};
    }
    void dropRenumbersSoundsAndSongs()
    {
        QFETCH(QList<int>, used);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, song_in);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, song_out);
        Use(used);
        auto song = Add_Song(QStringLiteral("Song"), song_in);
        Clear_Marks();
        // As the list leaves a drag: the row moved and selected, then the drop reported.
        QTreeWidgetItem* item = list()->takeTopLevelItem(from);
        // The target index counts the rows left after the item was taken out, as it does for Qt's
        // insertTopLevelItem.
        list()->insertTopLevelItem(to, item);
        list()->Set_List_Index(to);
        Platform::Event_Args args;
        args.row = to;
        // The handler gets its new numbering from the order the rows already have, which is why
        // the item is moved and selected before the event is fired.
        list()->Fire(QStringLiteral("DropObject"), args);

        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(sound(i).Name, names[i]);
        // The song's places keep their order; just the numbers in them are translated, so the song
        // still calls the same sounds.
        for (int i = 0; i < song_in.size(); ++i)
            QCOMPARE(int(song->Presets[i]), song_out[i]);
        QCOMPARE(list()->List_Index(), to);
        // After the drop the used records run without gaps from 0, so three sounds give a highest
        // number of 2 even if it was 5 before.
        QCOMPARE(w->Highest_Presets_Index_Number, used.size() - 1);
        QVERIFY(w->Save_Mark() && w->Update_Mark());
    }

    void dropWithoutSelectionOrDescendingChangesNothing()
    {
        // The gap at record 1 makes an unwanted renumbering visible: if either drop were carried
        // out, sound 2 would become record 1 and the song's entry would follow.
        Use({0, 2});
        auto song = Add_Song(QStringLiteral("Song"), {2});
        Platform::Event_Args args;
        list()->Set_List_Index(-1);
        list()->Fire(QStringLiteral("DropObject"), args);
        // The list is already sorted ascending by number, so this press reverses it. The rows then
        // stand in falling order, and numbering the records from them would turn all the sounds
        // round.
        list()->Press_Header(0);  // the same heading again: descending
        QCOMPARE(list()->Column_Sort_Direction(0), -1);
        list()->Set_List_Index(0);
        list()->Fire(QStringLiteral("DropObject"), args);
        QCOMPARE(sound(2).Name, QStringLiteral("S2"));
        QVERIFY(!sound(1).Used);
        QCOMPARE(song->Presets[0], byte(2));
    }

    // --- Delete ---

    void deleteRefusesASoundInUseAndAsksOtherwise()
    {
        App().Basic_Settings_Array[0] = 0x40;  // numbered from 1
        // Sound 4 is used by two songs and sound 6 by none, which covers refusal and question with
        // one setup.
        Use({0, 4, 6});
        Add_Song(QStringLiteral("Intro"), {0, 128});
        Add_Song(QStringLiteral("Song B"), {255, 255, 255, 4});
        Add_Song(QStringLiteral("Song E"), {4});
        Select_Sound(4);
        Clear_Marks();
        QTest::mouseClick(page->Presets_PushButton_Delete(), Qt::LeftButton);
        // The message names the first song that uses the sound, Song B, although Song E does too.
        // Both numbers are shown from 1: record 4 reads as 5 and the song at index 1 as 2.
        auto asked = Platform::Seam::Asked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].request.message,
                 QStringLiteral("You cannot delete the preset \"5 - S4\" because it is used in Song \"2 - Song B\""));
        QCOMPARE(asked[0].request.default_button, QStringLiteral("Cancel"));
        // Without a cancel button the message is a plain notice with nothing to decide, unlike the
        // question for sound 6 below.
        QVERIFY(asked[0].request.cancel_button.isEmpty());
        QVERIFY(sound(4).Used && !App().Flag_PopUp_Message && !w->Save_Mark());

        Select_Sound(6);
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        QTest::mouseClick(page->Presets_PushButton_Delete(), Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages().last(), QStringLiteral("Are you sure to delete the preset \"7 - S6\" ?"));
        QVERIFY(sound(6).Used && !w->Save_Mark());

        // With no row selected there is nothing to ask about, so the click beeps and the number of
        // questions stays at 2.
        list()->Set_List_Index(-1);
        QTest::mouseClick(page->Presets_PushButton_Delete(), Qt::LeftButton);
        QCOMPARE(beeps(), 1);
        QCOMPARE(Platform::Seam::Asked().size(), 2);
    }

    void deleteClearsTheRecordAndASavedFileKeepsIt()
    {
        Use({0, 6});
        Preset& victim = sound(6);
        // The record is filled with values that differ from the cleared ones, so a part the
        // deletion forgot would show up in the comparisons below.
        victim.R_Values = 0x81;
        victim.R_Local_Values = 1;
        victim.PC_Numbers_Array.fill(3);
        victim.CC_Values_Array.fill(9);
        victim.PC_Special_Function_Array.fill(0xE2);
        victim.CC_Scale_Percent_Array.fill(40);
        victim.Exp_Pedal_Device_ID = {1, 2};
        victim.Preset_No_before_Resort = 17;
        // A value in the other sound, to show that deleting and saving leave the neighbours as
        // they were.
        sound(0).PC_Numbers_Array[2] = 42;
        Select_Sound(6);
        Clear_Marks();
        // The default answer confirms the deletion. It is queued first because the question comes
        // up during the click.
        Platform::Seam::Queue_Answer(Platform::Answer::Default);
        QTest::mouseClick(page->Presets_PushButton_Delete(), Qt::LeftButton);

        QCOMPARE(Column(1), QStringList({"S0"}));
        QVERIFY(!page->Presets_Placard_4()->isEnabled());  // no sound shown, and no row looks chosen
        QCOMPARE(list()->List_Index(), -1);
        QVERIFY(list()->selectedItems().isEmpty());
        // A click on the remaining row shows its sound.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->topLevelItem(0)).center());
        QCOMPARE(list()->List_Index(), 0);
        QVERIFY(page->Presets_Placard_4()->isEnabled());
        QVERIFY(w->Save_Mark() && w->Update_Mark() && !App().Flag_PopUp_Message);

        ConfigFile::Content read;
        QString problem;
        // Captures the application, writes it to file form and reads it back in memory, so the
        // cleared record is checked as it would be after loading. The catalogue is passed along to
        // the reader, and a failure prints the reader's own message.
        QVERIFY2(ConfigFile::Read(ConfigFile::Write(ConfigFile::Capture(App())), read, App().Manufacturers_Array, &problem),
                 qPrintable(problem));
        // Wrapping both records with std::cref lets one loop check the live record and the one
        // read back without copying either.
        for (const Preset& p : {std::cref(victim), std::cref(read.Presets[6])}) {
            QVERIFY(!p.Used);
            QVERIFY(p.Name.isEmpty());
            QCOMPARE(p.R_Values, byte(0));
            QCOMPARE(p.R_Local_Values, byte(0));
            QCOMPARE(p.PC_Numbers_Array[5], byte(255));
            QCOMPARE(p.CC_Numbers_Array[0], byte(255));
            QCOMPARE(p.CC_Values_Array[7], byte(0));
            QCOMPARE(p.PC_Special_Function_Array[5], byte(16));
            QCOMPARE(p.BPM_Numbers_Array[1], byte(255));
            QCOMPARE(p.CC_Scale_Lowest_Val_Array[4], byte(0));
            QCOMPARE(p.CC_Scale_Percent_Array[6], byte(100));
        }
        QCOMPARE(victim.Exp_Pedal_Device_ID[0], No_Device_ID);
        QCOMPARE(victim.Exp_Pedal_Device_ID[1], No_Device_ID);
        // This and the two device numbers are compared on the live record alone. The 17 shows that
        // deletion passes this member by.
        QCOMPARE(victim.Preset_No_before_Resort, byte(17));
        QVERIFY(read.Presets[0].Used);
        QCOMPARE(read.Presets[0].PC_Numbers_Array[2], byte(42));
    }

    // --- Slot value fields ---

    void valueFieldRules_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("function");  // the slot's byte: function, bit 7 numbering from 1
        QTest::addColumn<bool>("second");
        QTest::addColumn<QString>("keys");  // empty: the text deleted
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("beeps");
        // With bit 7 set the user types 1 to 128 and 0 to 127 is stored. So 128 is stored as 127,
        // while 0 is refused with a beep, leaving the field empty and 255 stored. With numbering
        // from 0 the third key of 128 is refused, and 12 remains.
        QTest::newRow("f1 from 1: 128") << 1 << 0x81 << false << "128" << "128" << 127 << 0;
        QTest::newRow("f1 from 1: 0 refused") << 1 << 0x81 << false << "0" << "" << 255 << 1;
        QTest::newRow("f1 from 0: 0") << 1 << 1 << false << "0" << "0" << 0 << 0;
        QTest::newRow("f1 from 0: 128 refused") << 1 << 1 << false << "128" << "12" << 12 << 1;
        // Slot 0 accepts the letter T in either case, shows it as a capital and stores 254,
        // whichever number counting starts from. Other letters in slot 0 read as 0, and in slot 1
        // a letter is dropped without a beep, so t5 leaves 5.
        QTest::newRow("slot 0 f2: t") << 0 << 2 << false << "t" << "T" << 254 << 0;
        QTest::newRow("slot 0 f2 from 1: t") << 0 << 0x82 << false << "t" << "T" << 254 << 0;
        QTest::newRow("slot 0 f3: T") << 0 << 3 << false << "T" << "T" << 254 << 0;
        QTest::newRow("slot 0 f3: abc") << 0 << 3 << false << "abc" << "0" << 0 << 0;
        QTest::newRow("slot 1 f3: letters masked") << 1 << 3 << false << "t5" << "5" << 5 << 0;
        // Controller numbers end at 119, so the last key of 120 is refused. The value field beside
        // it goes up to 127.
        QTest::newRow("f3: 120 refused") << 2 << 3 << false << "120" << "12" << 12 << 1;
        QTest::newRow("f3: 119") << 2 << 3 << false << "119" << "119" << 119 << 0;
        QTest::newRow("f3 value: 128 refused") << 2 << 3 << true << "128" << "12" << 12 << 1;
        QTest::newRow("f3 value: 127") << 2 << 3 << true << "127" << "127" << 127 << 0;
        // An emptied bank or value field turns to 0, while the emptied number and tempo fields in
        // the other rows stay blank and store 255.
        QTest::newRow("f2 bank: emptied") << 2 << 2 << true << "" << "0" << 0 << 0;
        // A tempo is stored less 20, so 120 becomes 100 and the upper limit 274 becomes 254, which
        // keeps 255 free for empty. A tempo of 12 can be typed, since more digits might follow,
        // and is raised to 20 on leaving. In 275 the last key is refused, leaving 27, stored as 7.
        QTest::newRow("f5: 12 becomes 20") << 3 << 5 << true << "12" << "20" << 0 << 1;
        QTest::newRow("f5: 120") << 3 << 5 << true << "120" << "120" << 100 << 0;
        QTest::newRow("f5: 274") << 3 << 5 << true << "274" << "274" << 254 << 0;
        QTest::newRow("f5: 275 refused") << 3 << 5 << true << "275" << "27" << 7 << 1;
        QTest::newRow("f5: emptied") << 3 << 5 << true << "" << "" << 255 << 0;
        QTest::newRow("f1: emptied") << 1 << 1 << false << "" << "" << 255 << 0;
    }
    void valueFieldRules()
    {
        QFETCH(int, slot);
        QFETCH(int, function);
        QFETCH(bool, second);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        QFETCH(int, beeps);
        // The slot function has to be stored before the page is rebuilt, because the rebuild sets
        // up the fields according to it.
        App().PC_Settings_Array[slot] = byte(function);
        page->Rig_Rebuild_Presets_Page();
        Use({9});
        sound(9).CC_Values_Array[slot] = 5;  // shown "5" in a bank or value field
        sound(9).BPM_Numbers_Array[slot] = 10;
        // Shows the altered record again, so the fields start filled. A field that was blank from
        // the start could not prove that Delete had an effect.
        page->Presets_Distribute_Preset(0);
        Clear_Marks();
        Platform::Text_Field* field = second ? page->Presets_CC_No(slot) : page->Presets_Preset_No(slot);
        Type_And_Leave(field, keys);
        QCOMPARE(field->Text(), shown);
        // The data column of the same name hides the member function, hence the explicit this.
        QCOMPARE(this->beeps(), beeps);
        // The lower three bits select the function; bit 7 only shifts the numbering, so 0x81 and 1
        // both count as function 1.
        const int f = function & 7;
        const Preset& p = sound(9);
        // The same two fields serve several arrays. The first stores a preset number for functions
        // 1 and 2 and a controller number from 3 on; the second stores a tempo for function 5 and
        // otherwise a bank or value.
        const byte value = second ? (f == 5 ? p.BPM_Numbers_Array[slot] : p.CC_Values_Array[slot])
                                  : (f <= 2 ? p.PC_Numbers_Array[slot] : p.CC_Numbers_Array[slot]);
        QCOMPARE(int(value), stored);
        QVERIFY(w->Save_Mark() && w->Update_Mark());
    }

    void leavingAFieldWithoutASoundStoresNothing()
    {
        App().PC_Settings_Array[1] = 3;
        page->Rig_Rebuild_Presets_Page();
        Use({0});
        list()->Set_List_Index(-1);
        // With no sound selected the column is disabled and would take no keys. Enabling it by
        // hand brings the test to the field's own check for a missing sound.
        page->Presets_Placard_Unit(1)->setEnabled(true);
        Clear_Marks();
        page->Presets_Preset_No(1)->Set_Text(QStringLiteral("7"));
        Type_And_Leave(page->Presets_Preset_No(1), QStringLiteral("9"));
        // The typed text is thrown away with one beep and the field left blank, so nothing on the
        // page suggests a value that no sound holds.
        QCOMPARE(page->Presets_Preset_No(1)->Text(), QString());
        QCOMPARE(beeps(), 1);
        QCOMPARE(sound(0).CC_Numbers_Array[1], byte(255));
        QVERIFY(!w->Save_Mark() && !w->Update_Mark());
        // Emptying the first field disables the scale box; an accepted key enables it again.
        QVERIFY(!page->Presets_CC_Scale(1)->isEnabled());
        page->Presets_Preset_No(1)->Set_Text(QStringLiteral("3"));
        QVERIFY(page->Presets_CC_Scale(1)->isEnabled());
    }

    // --- Showing a sound ---

    void showingASlot_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("pc");
        QTest::addColumn<int>("cc");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("bpm");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // The word old marks a field that was not written: function 1 fills the first field and
        // leaves the second as it was. Stored 0 appears as 1 here because bit 7 is set, but the
        // stored 254 two rows down appears as T without any shift.
        QTest::newRow("f1 from 1: 0") << 0x81 << 0 << 0 << 0 << 0 << "1" << "old";
        QTest::newRow("f1 from 1: 127") << 0x81 << 127 << 0 << 0 << 0 << "128" << "old";
        QTest::newRow("f1: T") << 0x81 << 254 << 0 << 0 << 0 << "T" << "old";
        QTest::newRow("f1: empty") << 1 << 255 << 0 << 0 << 0 << "" << "old";
        // Banks are shown from the lower seven bits, so 200 appears as 200 - 128 = 72.
        QTest::newRow("f2: bank 200") << 2 << 5 << 0 << 200 << 0 << "5" << "72";
        // Bit 7 of the function does not shift controller numbers, so 7 stays 7. The 255 stored as
        // the value gives a blank field.
        QTest::newRow("f3: 7, empty value") << 0x83 << 9 << 7 << 255 << 0 << "7" << "";
        QTest::newRow("f3: stored T") << 3 << 0 << 254 << 1 << 0 << "T" << "1";
        QTest::newRow("f4: stored T") << 4 << 0 << 254 << 1 << 0 << "T" << "old";
        // Tempos are shown with 20 added: 0 reads as 20 and 254 as 274, the reverse of what typing
        // stores.
        QTest::newRow("f5: 0") << 5 << 0 << 0 << 0 << 0 << "old" << "20";
        QTest::newRow("f5: 254") << 5 << 0 << 0 << 0 << 254 << "old" << "274";
        QTest::newRow("f5: empty") << 5 << 0 << 0 << 0 << 255 << "old" << "";
        QTest::newRow("f0") << 0 << 1 << 1 << 1 << 1 << "old" << "old";
    }
    void showingASlot()
    {
        QFETCH(int, function);
        QFETCH(int, pc);
        QFETCH(int, cc);
        QFETCH(int, value);
        QFETCH(int, bpm);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const int s = 2;
        App().PC_Settings_Array[s] = byte(function);
        Use({3});
        Preset& p = sound(3);
        p.PC_Numbers_Array[s] = byte(pc);
        p.CC_Numbers_Array[s] = byte(cc);
        p.CC_Values_Array[s] = byte(value);
        p.BPM_Numbers_Array[s] = byte(bpm);
        // A copy taken before showing, for comparison afterwards: writing text into fields can run
        // their change handlers, which must not store anything while a sound is being shown.
        const Preset before = p;
        page->Presets_Preset_No(s)->Set_Text(QStringLiteral("old"));
        page->Presets_CC_No(s)->Set_Text(QStringLiteral("old"));
        Clear_Marks();
        // The argument is a list row. Sound 3 is the sole one in use, so it is row 0.
        page->Presets_Distribute_Preset(0);
        QCOMPARE(page->Presets_Preset_No(s)->Text(), first);
        QCOMPARE(page->Presets_CC_No(s)->Text(), second);
        // A slot with function 0 has nothing to edit, so its column is disabled even while a sound
        // is shown.
        QCOMPARE(page->Presets_Placard_Unit(s)->isEnabled(), (function & 7) != 0);
        QVERIFY(page->Presets_Placard_3()->isEnabled() && page->Presets_Placard_4()->isEnabled());
        // Filling the page stores and marks nothing.
        QVERIFY(!w->Flag_Preset_Loading);
        QVERIFY(!w->Save_Mark() && !w->Update_Mark());
        QVERIFY(p.PC_Numbers_Array == before.PC_Numbers_Array && p.CC_Numbers_Array == before.CC_Numbers_Array);
        QVERIFY(p.CC_Values_Array == before.CC_Values_Array && p.BPM_Numbers_Array == before.BPM_Numbers_Array);
    }

    void scaleBoxTick_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("special");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("neutral") << 100 << 0 << 16 << false;
        // A percentage above 100 doesn't tick the box, whereas 99 does. Apart from that, a lowest
        // value of 128 or a channel entry other than 16 is enough on its own.
        QTest::newRow("150") << 150 << 0 << 16 << false;
        QTest::newRow("99") << 99 << 0 << 16 << true;
        QTest::newRow("inverted") << 100 << 128 << 16 << true;
        QTest::newRow("own channel") << 100 << 0 << 0 << true;
    }
    void scaleBoxTick()
    {
        QFETCH(int, percent);
        QFETCH(int, lowest);
        QFETCH(int, special);
        QFETCH(bool, ticked);
        App().PC_Settings_Array[5] = 4;
        page->Rig_Rebuild_Presets_Page();
        Use({1});
        sound(1).CC_Scale_Percent_Array[5] = byte(percent);
        sound(1).CC_Scale_Lowest_Val_Array[5] = byte(lowest);
        sound(1).PC_Special_Function_Array[5] = byte(special);
        // The box is enabled only for a slot that has a controller number, so one is set before
        // the tick is examined.
        sound(1).CC_Numbers_Array[5] = 11;
        page->Presets_Distribute_Preset(0);
        QCOMPARE(page->Presets_CC_Scale(5)->Value(), ticked);
        // Asks whether the box would be enabled if its column were, which leaves out the state of
        // the widgets further up.
        QVERIFY(page->Presets_CC_Scale(5)->isEnabledTo(page->Presets_Placard_Unit(5)));
        sound(1).CC_Numbers_Array[5] = 255;  // no controller: nothing to scale
        page->Presets_Distribute_Preset(0);
        QVERIFY(!page->Presets_CC_Scale(5)->isEnabledTo(page->Presets_Placard_Unit(5)));
    }

    // A press on an enabled scale box opens the scaling dialog for the selected sound and that slot,
    // placed by the slot's column and row; the tick then follows what the dialog stored.
    void scaleBoxOpensTheDialog()
    {
        App().PC_Settings_Array[6] = 4;
        page->Rig_Rebuild_Presets_Page();
        Use({1});
        sound(1).CC_Numbers_Array[6] = 11;
        page->Presets_Distribute_Preset(0);
        QList<int> asked;
        QPoint at;
        // Takes the dialog's place and records what it was called with. Setting 50 percent plays
        // the part of the user's change, so that the tick has a reason to appear afterwards.
        Dialogs::CC_Scale_Dialog_Seam() = [&](quint8 sound_no, quint8 slot, QPoint where) {
            asked << sound_no << slot;
            at = where;
            sound(1).CC_Scale_Percent_Array[6] = 50;
        };
        Platform::Check_Box* box = page->Presets_CC_Scale(6);
        QVERIFY(!box->Value());
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(5, 5));
        // The function refers to local variables of this test, so it is taken out before they go
        // and before a failing check could leave the test early.
        Dialogs::CC_Scale_Dialog_Seam() = nullptr;
        QCOMPARE(asked, (QList<int>{1, 6}));
        // Slots lie four to a row, so slot 6 is column 2 of row 1: 345 + 2 * 157 = 659 across and
        // 121 + 153 = 274 down, measured from the window's top left corner.
        QCOMPARE(at, w->geometry().topLeft() + QPoint(345 + 157 * 2, 121 + 153));
        QVERIFY(box->Value());
    }

    void emptyingThePage()
    {
        Use({1});
        // All loops and the tap relay are on, so an emptied page differs visibly from the one
        // before it.
        sound(1).R_Values = 0xFF;
        sound(1).R_Local_Values = 1;
        page->Presets_Distribute_Preset(0);
        page->Presets_Distribute_Preset(-1);
        for (int s = 0; s < 8; ++s) {
            QVERIFY(page->Presets_Preset_No(s)->Text().isEmpty());
            QVERIFY(!page->Presets_CheckBox_Relais(s)->Value());
            QVERIFY(!page->Presets_Placard_Unit(s)->isEnabled());
        }
        QVERIFY(!page->Presets_CheckBox_Relais_Tap()->Value());
        QVERIFY(!page->Presets_Placard_3()->isEnabled() && !page->Presets_Placard_4()->isEnabled());
        // Emptying the page doesn't touch the selection in the list, and unticking the boxes
        // doesn't write back to the record, which still has all its loops on.
        QCOMPARE(list()->List_Index(), 0);
        QCOMPARE(sound(1).R_Values, byte(0xFF));

        // The window's refresh shows the selected sound while it holds the flag, and keeps it set.
        w->Flag_Preset_Loading = true;
        page->Presets_Distribute_Preset(0);
        QVERIFY(w->Flag_Preset_Loading && page->Presets_Placard_4()->isEnabled());
        QVERIFY(page->Presets_CheckBox_Relais_Tap()->Value());
        QCOMPARE(sound(1).R_Values, byte(0xFF));
        w->Flag_Preset_Loading = false;
    }

    // --- Page rebuild ---

    void slotFunctionColumns_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("first_caption");
        QTest::addColumn<QString>("second_caption");
        QTest::addColumn<QString>("shown");  // first caption, first field, second caption, second field, scale
        // The value 8 has no bits among the lower three and so counts as function 0, with
        // everything hidden. The value 132 is function 4 with bit 7 set.
        QTest::newRow("0") << 8 << "was 1" << "was 2" << "00000";
        QTest::newRow("1") << 1 << "Preset No:" << "was 2" << "11000";
        QTest::newRow("2") << 2 << "Preset No:" << "Bank No:" << "11110";
        QTest::newRow("3") << 3 << "CC No:" << "CC Value:" << "11110";
        QTest::newRow("4 numbered from 1") << 132 << "CC No:" << "Scale:" << "11101";
        QTest::newRow("5") << 5 << "was 1" << "BPM:" << "00110";
        // Function 6 leaves captions and fields as the test put them, so the result repeats the
        // starting state of shown captions and hidden fields.
        QTest::newRow("6") << 6 << "was 1" << "was 2" << "10100";
    }
    void slotFunctionColumns()
    {
        QFETCH(int, function);
        QFETCH(QString, first_caption);
        QFETCH(QString, second_caption);
        QFETCH(QString, shown);
        const int s = 3;
        // Recognisable texts and a mixed starting visibility are set first, so that a part the
        // rebuild leaves alone can be told from one it sets.
        page->Presets_Text_Preset_No(s)->Set_Text(QStringLiteral("was 1"));
        page->Presets_Text_Bank_No(s)->Set_Text(QStringLiteral("was 2"));
        page->Presets_Text_Preset_No(s)->show();
        page->Presets_Preset_No(s)->hide();
        page->Presets_Text_Bank_No(s)->show();
        page->Presets_CC_No(s)->hide();
        App().PC_Settings_Array[s] = byte(function);
        page->Rig_Rebuild_Presets_Page();
        QCOMPARE(page->Presets_Text_Device(s)->Text(), QStringLiteral("Device 3"));
        QCOMPARE(page->Presets_Text_Model(s)->Text(), QString());
        QCOMPARE(page->Presets_Text_Preset_No(s)->Text(), first_caption);
        QCOMPARE(page->Presets_Text_Bank_No(s)->Text(), second_caption);
        QString states;
        // isHidden reports the widget's own hidden state, while isVisible would also depend on the
        // parents above it.
        for (QWidget* c : std::initializer_list<QWidget*>{page->Presets_Text_Preset_No(s), page->Presets_Preset_No(s),
                                                          page->Presets_Text_Bank_No(s), page->Presets_CC_No(s),
                                                          page->Presets_CC_Scale(s)})
            states += c->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
        QCOMPARE(states, shown);
        QVERIFY(w->Save_Mark());
    }

    void deviceColumns()
    {
        // A slot name that must not appear: column 1 belongs to a device with an empty name, and
        // the column is expected to show that empty name and not fall back to the slot's.
        App().Slot_Names_Array[1] = QStringLiteral(" Named  slot ");
        App().PC_Settings_Array[0] = 3;  // a device column ignores the slot function
        App().PC_Settings_Array[2] = 4;
        page->Rig_Rebuild_Presets_Page();  // slot 2 a converter column first
        Device(10, QStringLiteral("Amp"), 1, 0);
        // This model does not use bank select, so the bank caption and field of its column are
        // hidden, in contrast to column 0.
        Device(11, QString(), 0, 0);
        Device(12, QStringLiteral("Odd"), 7, 3);  // not in the catalogue
        page->Rig_Rebuild_Presets_Page();
        QCOMPARE(page->Presets_Text_Device(0)->Text(), QStringLiteral("Amp"));
        QCOMPARE(page->Presets_Text_Model(0)->Text(), QStringLiteral("Bank Box"));
        QVERIFY(!page->Presets_CC_No(0)->isHidden() && !page->Presets_Text_Bank_No(0)->isHidden());
        QCOMPARE(page->Presets_Text_Preset_No(0)->Text(), QStringLiteral("Preset No:"));
        QCOMPARE(page->Presets_Text_Device(1)->Text(), QString());
        QVERIFY(page->Presets_CC_No(1)->isHidden() && page->Presets_Text_Bank_No(1)->isHidden());
        QCOMPARE(page->Presets_Text_Model(2)->Text(), QString());
        // The former converter column has its layout state back.
        QCOMPARE(page->Presets_Text_Bank_No(2)->Text(), QStringLiteral("Bank No:"));
        QVERIFY(page->Presets_CC_Scale(2)->isHidden());
        // Three devices fill columns 0 to 2. Column 3 has none and no slot name either, so it
        // shows the general text with its number.
        QCOMPARE(page->Presets_Text_Device(3)->Text(), QStringLiteral("Device 3"));
    }

    void pedalColumns()
    {
        Device(20, QStringLiteral("One"), 0, 0);
        Device(21, QStringLiteral("Two"), 1, 0);
        Device(22, QStringLiteral("Three"), 1, 0);
        auto& pedals = App().Expression_Pedal_Settings_Array;
        App().PC_Settings_Array[6] = 4;
        App().PC_Settings_Array[7] = 4;
        pedals[0]->Operation_Mode_ID = 3;
        pedals[0]->Rel_Device_ID = 21;
        pedals[1]->Operation_Mode_ID = 3;
        // The pedal slots follow from the operation modes and are worked out here. The rebuild
        // lays out the columns from that result, so this call has to come first after a mode
        // changes.
        w->Rig()->Rig_Recalculate_Exp_Pedal_Slots();
        page->Rig_Rebuild_Presets_Page();
        QCOMPARE(page->Presets_Text_Device(6)->Text(), QStringLiteral("Expression Pedal 1"));
        QCOMPARE(page->Presets_Text_Device(7)->Text(), QStringLiteral("Expression Pedal 2"));
        Platform::Popup_Menu* devices = page->Presets_Expression_Pedal_Device(0);
        QVERIFY(!devices->isHidden() && page->Presets_Text_Preset_No(6)->isHidden());
        QCOMPARE(devices->List_Count(), 3);
        // Row tags hold device IDs, so a sound stores the device itself and not its place in the
        // menu.
        QCOMPARE(devices->Row_Tag(2).toUInt(), 22u);
        QCOMPARE(devices->List_Index(), -1);
        // No sound has picked a device yet, so the controllers come from the pedal's own device
        // 21, whose model names controller 7 first.
        QCOMPARE(page->Presets_Expression_Pedal_CC_No(0)->List(0), QStringLiteral("7 - Ctl 7"));
        QVERIFY(page->Presets_Preset_No(6)->isHidden() && page->Presets_CC_Scale(6)->isHidden());

        // Pedal 2 alone in mode 2: slot 8 names its target; a target gone from the rig reads as none.
        pedals[0]->Operation_Mode_ID = 0;
        pedals[1]->Operation_Mode_ID = 2;
        pedals[1]->Rel_Device_ID = 22;
        w->Rig()->Rig_Recalculate_Exp_Pedal_Slots();
        page->Rig_Rebuild_Presets_Page();
        QCOMPARE(page->Presets_Text_Device(7)->Text(), QStringLiteral("Expression Pedal 2"));
        QCOMPARE(page->Presets_Text_Preset_No(7)->Text(), QStringLiteral("Three"));
        QVERIFY(page->Presets_Expression_Pedal_Device(1)->isHidden());
        QVERIFY(devices->isHidden() && page->Presets_Expression_Pedal_CC_No(0)->isHidden());
        QVERIFY(!page->Presets_Text_Model(6)->isHidden());
        pedals[1]->Rel_Device_ID = 99;
        // The modes are unchanged and just the target differs, so a rebuild is enough without
        // working out the slots again.
        page->Rig_Rebuild_Presets_Page();
        QCOMPARE(page->Presets_Text_Preset_No(7)->Text(), QStringLiteral("Control Change No:"));

        pedals[1]->Operation_Mode_ID = 0;
        w->Rig()->Rig_Recalculate_Exp_Pedal_Slots();
        page->Rig_Rebuild_Presets_Page();
        QCOMPARE(page->Presets_Text_Preset_No(7)->Text(), QStringLiteral("Preset No"));
        QVERIFY(page->Presets_Expression_Pedal_CC_No(1)->isHidden() && page->Presets_Btn_Expression_Delete(1)->isHidden());
    }

    void tapRelayColumn_data()
    {
        QTest::addColumn<int>("byte8");
        QTest::addColumn<bool>("enabled");
        // Bit 5 decides: 40 is 32 + 8 and has it, as does 255, while 8 and 223, which is 255 - 32,
        // lack it.
        QTest::newRow("8") << 8 << false;
        QTest::newRow("40") << 40 << true;
        QTest::newRow("223") << 223 << false;
        QTest::newRow("255") << 255 << true;
    }
    void tapRelayColumn()
    {
        QFETCH(int, byte8);
        QFETCH(bool, enabled);
        App().R_Settings_Array[8] = byte(byte8);
        page->Rig_Rebuild_Presets_Page();
        // Checked relative to the surrounding panel, which is itself disabled as long as no sound
        // is shown.
        QCOMPARE(page->Presets_CheckBox_Relais_Tap()->isEnabledTo(page->Presets_Placard_4()), enabled);
        QCOMPARE(page->Presets_Textfield_Relais_Tap()->isEnabledTo(page->Presets_Placard_4()), enabled);
        QCOMPARE(page->Presets_Text_4()->palette().color(QPalette::WindowText),
                 enabled ? QColor(0, 0, 0) : QColor(102, 102, 102));
    }

    void controllerList_data()
    {
        QTest::addColumn<quint32>("device");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("tags");
        QTest::newRow("none") << No_Device_ID << QStringList{} << QList<int>{};
        // Controllers that are not continuous stand in brackets, so 11 is bracketed and 1 is not.
        // An unknown device falls back to the first maker's first model; so does device 32, whose
        // maker exists but whose model number 9 does not.
        QTest::newRow("not in the rig: generic") << 77u << QStringList{"1 - Ctl 1", "(11 - Ctl 11)"} << QList<int>{1, 11};
        QTest::newRow("model") << 31u << QStringList{"7 - Ctl 7", "(64 - Ctl 64)"} << QList<int>{7, 64};
        QTest::newRow("outside the catalogue") << 32u << QStringList{"1 - Ctl 1", "(11 - Ctl 11)"} << QList<int>{1, 11};
    }
    void controllerList()
    {
        QFETCH(quint32, device);
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, tags);
        Device(31, QStringLiteral("Box"), 1, 0);
        Device(32, QStringLiteral("Odd"), 1, 9);
        Platform::Popup_Menu* menu = page->Presets_Expression_Pedal_CC_No(1);
        // A leftover row that must be gone afterwards, which shows that the list is cleared before
        // it is filled, and also when the device is none and nothing is added.
        menu->Add_Row(QStringLiteral("stale"));
        page->Presets_Rebuild_Expression_Pedal_CC_List(1, device);
        QStringList texts;
        QList<int> got;
        for (int i = 0; i < menu->List_Count(); ++i) {
            texts << menu->List(i);
            got << int(menu->Row_Tag(i).toUInt());
        }
        QCOMPARE(texts, rows);
        QCOMPARE(got, tags);
        QCOMPARE(menu->List_Index(), -1);
    }

    // --- Pedal targets ---

    void pedalTargetsOfASound()
    {
        Device(40, QStringLiteral("Amp"), 1, 0, 9);
        // The two devices differ in channel and model, so the result shows which of them was used:
        // the sound picks the first one although the pedal's own setting names the second.
        Device(41, QStringLiteral("Fx"), 0, 0, 2);
        auto& pedals = App().Expression_Pedal_Settings_Array;
        pedals[1]->Operation_Mode_ID = 3;  // pedal 2 alone: row 1, slot 8
        pedals[1]->Rel_Device_ID = 41;     // its controller list before a sound picks a device
        App().PC_Settings_Array[7] = 4;
        w->Rig()->Rig_Recalculate_Exp_Pedal_Slots();
        page->Rig_Rebuild_Presets_Page();
        Use({2});
        // A starting byte with bits set in both halves, to show which of them choosing a device
        // replaces.
        sound(2).PC_Special_Function_Array[7] = 0xF5;
        Clear_Marks();
        Platform::Popup_Menu* devices = page->Presets_Expression_Pedal_Device(1);
        Platform::Popup_Menu* ccs = page->Presets_Expression_Pedal_CC_No(1);

        // A controller while no device is chosen (a row left from an earlier list) is refused.
        QCOMPARE(ccs->List_Count(), 0);  // the sound has no device: no controllers offered
        ccs->Add_Row(QStringLiteral("stale"), QVariant::fromValue<quint32>(5));
        // Selecting a row in code runs the same handler as the user's choice. The handler undoes
        // the selection with a beep and leaves the record's controller empty.
        ccs->Set_List_Index(0);
        QCOMPARE(beeps(), 1);
        QCOMPARE(ccs->List_Index(), -1);
        QCOMPARE(sound(2).CC_Numbers_Array[7], byte(255));

        devices->Set_List_Index(0);
        QCOMPARE(sound(2).Exp_Pedal_Device_ID[1], 40u);
        QCOMPARE(sound(2).Exp_Pedal_Device_ID[0], No_Device_ID);
        // The lower four bits take the device's channel, 9, and bit 4, the mark for no own
        // channel, is cleared; the upper three bits stay. So 0xF5 becomes 0xE0 + 9 = 0xE9.
        QCOMPARE(sound(2).PC_Special_Function_Array[7], byte(0xE9));
        // Choosing the device also refilled the controller menu from that device's model, so row 1
        // is now controller 64.
        QCOMPARE(ccs->List(1), QStringLiteral("(64 - Ctl 64)"));
        ccs->Set_List_Index(1);
        QCOMPARE(sound(2).CC_Numbers_Array[7], byte(64));
        QVERIFY(w->Save_Mark() && w->Update_Mark());

        // Showing the sound again selects what is stored.
        page->Presets_Distribute_Preset(-1);
        page->Presets_Distribute_Preset(0);
        QCOMPARE(devices->List_Index(), 0);
        QCOMPARE(ccs->List_Index(), 1);

        // The trash can empties the row; the channel bits stay.
        Click(page->Presets_Btn_Expression_Delete(1));
        QCOMPARE(sound(2).Exp_Pedal_Device_ID[1], No_Device_ID);
        QCOMPARE(sound(2).CC_Numbers_Array[7], byte(255));
        QCOMPARE(sound(2).PC_Special_Function_Array[7], byte(0xE9));
        QCOMPARE(devices->List_Index(), -1);
        QCOMPARE(ccs->List_Count(), 0);
    }

    // --- Loops ---

    void loopArrangement_data()
    {
        QTest::addColumn<int>("byte7");
        QTest::addColumn<QString>("radios");  // per loop 1-8: r radio button, c check box
        QTest::newRow("0") << 0 << "cccccccc";
        QTest::newRow("15") << 15 << "rrrrrrrr";
        // The lower two bits arrange loops 1 to 4 and the next two loops 5 to 8. 13 is 1 + 3 * 4:
        // value 1 gives two radio buttons in the first half, value 3 gives four in the second. In
        // 8 the second half has value 2, three radio buttons. The upper four bits of 240 have no
        // effect.
        QTest::newRow("13") << 13 << "rrccrrrr";
        QTest::newRow("240") << 240 << "cccccccc";
        QTest::newRow("B 2") << 8 << "ccccrrrc";
    }
    void loopArrangement()
    {
        QFETCH(int, byte7);
        QFETCH(QString, radios);
        App().Basic_Settings_Array[7] = byte(byte7);
        // One call handles loops 1 to 4 and the other loops 5 to 8, so both are needed before all
        // eight can be compared.
        page->Presets_Relais_A_Radio_or_Checkbox();
        page->Presets_Relais_B_Radio_or_Checkbox();
        for (int k = 0; k < 8; ++k) {
            const bool radio = radios[k] == QLatin1Char('r');
            QCOMPARE(page->Presets_Radio_Button_Relais(k)->isHidden(), !radio);
            QCOMPARE(page->Presets_CheckBox_Relais(k)->isHidden(), radio);
        }
    }

    void loopsSwitchWithRealClicks()
    {
        App().Basic_Settings_Array[7] = 0x03;   // loops 1-4 one radio group, loops 5-8 check boxes
        App().Basic_Settings_Array[15] = 0x04;  // the group may be switched off
        // Carries the two bytes set above to the window, so that the radio buttons are in place
        // before they are clicked.
        App().Distribute_Settings();
        Use({0, 5});
        Select_Sound(5);
        sound(5).R_Values = 0x01;
        page->Presets_Distribute_Preset(list()->List_Index());
        Clear_Marks();

        Click(page->Presets_Radio_Button_Relais(1));
        // Loop 2 is bit 1. Being in one group with loop 1, it replaces that loop's bit instead of
        // adding to it: 0x01 becomes 0x02 and not 0x03.
        QCOMPARE(sound(5).R_Values, byte(0x02));
        QVERIFY(page->Presets_Radio_Button_Relais(1)->Value() && !page->Presets_Radio_Button_Relais(0)->Value());
        QVERIFY(w->Save_Mark() && w->Update_Mark());
        Click(page->Presets_Radio_Button_Relais(1));  // on already: switched off
        QCOMPARE(sound(5).R_Values, byte(0x00));
        QVERIFY(!page->Presets_Radio_Button_Relais(1)->Value());

        // Loop 5's check box lies under the canvas of loops 5-8: the click still reaches it.
        Click(page->Presets_CheckBox_Relais(4));
        // Index 4 is loop 5 and sets bit 4. Check boxes are independent of the radio group, so its
        // bits would not be touched.
        QCOMPARE(sound(5).R_Values, byte(0x10));
        QVERIFY(page->Presets_CheckBox_Relais(4)->Value());

        // Without a sound the press is undone with one beep.
        list()->Set_List_Index(-1);
        // The panel is disabled without a sound and would swallow the click; enabling it lets the
        // press reach the check box.
        page->Presets_Placard_4()->setEnabled(true);
        Click(page->Presets_CheckBox_Relais(6));
        QCOMPARE(beeps(), 1);
        QVERIFY(!page->Presets_CheckBox_Relais(6)->Value());
    }

    void tapRelayAndLoopNames()
    {
        App().R_Settings_Array[8] = 32;  // a programmable switch: the tap column is enabled
        page->Rig_Rebuild_Presets_Page();
        Use({0});
        // Bit 0 is the tap relay. The 6 fills two other bits, and they must survive both switching
        // on, 7, and switching off, 6 again.
        sound(0).R_Local_Values = 6;
        page->Presets_Distribute_Preset(0);
        Clear_Marks();
        Click(page->Presets_CheckBox_Relais_Tap());
        QCOMPARE(sound(0).R_Local_Values, byte(7));
        Click(page->Presets_CheckBox_Relais_Tap());
        QCOMPARE(sound(0).R_Local_Values, byte(6));

        Clear_Marks();
        Platform::Set_Focus(page->Presets_Textfield_Relais(2));
        page->Presets_Textfield_Relais(2)->selectAll();
        QTest::keyClicks(page->Presets_Textfield_Relais(2), QStringLiteral("Drive"));
        // Compared while the field still has the focus: a loop name is stored as it is typed and
        // not on leaving. It counts as a name, so Update_Mark stays clear.
        QCOMPARE(App().R_Names_Array[2], QStringLiteral("Drive"));
        QVERIFY(w->Save_Mark() && !w->Update_Mark());
    }

    // Renders the page showing a sound to docs/screenshots when KELMIRAN_SCREENSHOTS names the folder.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        // Without the folder the test reports itself as skipped, so a normal run writes no files.
        if (folder.isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set");
        Device(50, QStringLiteral("Amp Head"), 1, 0);
        auto& app = App();
        app.PC_Settings_Array[0] = 2;
        app.PC_Settings_Array[2] = 3;
        app.PC_Settings_Array[3] = 4;
        app.PC_Settings_Array[4] = 5;
        app.PC_Settings_Array[5] = 0;
        app.Slot_Names_Array[2] = QStringLiteral("Delay");
        app.Expression_Pedal_Settings_Array[0]->Operation_Mode_ID = 3;
        app.Expression_Pedal_Settings_Array[1]->Operation_Mode_ID = 2;
        app.Expression_Pedal_Settings_Array[1]->Rel_Device_ID = 50;
        app.PC_Settings_Array[6] = 4;
        app.PC_Settings_Array[7] = 4;
        // This is 13, so loops 1 and 2 and loops 5 to 8 appear as radio buttons and loops 3 and 4
        // as check boxes.
        app.Basic_Settings_Array[7] = 0x0D;
        app.R_Names_Array = {"Comp", "Drive", "Fuzz", "Chorus", "Delay", "Verb", "Trem", "Wah"};
        Use({0, 1, 2, 3});
        sound(1).Name = QStringLiteral("Lead solo");
        sound(1).PC_Numbers_Array[0] = 12;
        sound(1).CC_Values_Array[0] = 1;
        sound(1).CC_Numbers_Array[2] = 74;
        sound(1).CC_Values_Array[2] = 100;
        sound(1).CC_Numbers_Array[3] = 11;
        sound(1).CC_Scale_Percent_Array[3] = 80;
        sound(1).BPM_Numbers_Array[4] = 100;
        // Loops 1, 3 and 6, which puts one loop on in each radio group and one check box, a state
        // the user could reach by clicking.
        sound(1).R_Values = 0x25;
        sound(1).Exp_Pedal_Device_ID[0] = 50;
        sound(1).CC_Numbers_Array[6] = 7;
        // Comes after the settings and records are complete. Selecting the sound afterwards fills
        // the page with its values.
        app.Distribute_Settings();
        Select_Sound(1);
        // Gives the event loop time for pending layout and painting before the window is captured.
        QTest::qWait(50);
        // Creates the folder with any missing parents, because saving an image does not create
        // folders.
        QDir().mkpath(folder);
        QVERIFY(w->grab().save(folder + QStringLiteral("/easysetup_sounds.png")));
    }
};

// Supplies main with a QApplication and runs the slots of the class. The class is declared in a
// source file, so its generated moc code has to be included below it.
QTEST_MAIN(TestSoundsPage)
#include "tst_sounds_page.moc"
