// Tab and Shift+Tab pressed as keys in the real windows: the controls inside a container (a canvas,
// a placard, a group box) come in the container's place among its parent's controls, not after
// every other control of the window. The Multiple Tap dialog goes row by row through its controls,
// each row's radio pair included, then Cancel and OK; and on the pages whose containers the order
// used to skip, Shift+Tab crosses from one container into the one before it. The song and setlist
// lists keep Tab for their rows, and their New, Delete and Rename buttons follow them.
#include "Critical_Log.h"
#include "Fresh_Application.h"
#include "Menu_Clicks.h"
#include "Random_Configuration.h"

#include "advanced/Basic_Settings_Page.h"
#include "common_windows/Window_StringInputDialog.h"
#include "dialogs/Window_Multiple_Tap_Dialog.h"
#include "model/ConfigFile.h"

#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

QString Focus_Name()
{
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("(no focus)");
}

// The names the focus visits with `presses` presses of the key, each pressed on the focused control.
QStringList Press(Qt::Key key, int presses)
{
    QStringList visited;
    for (int i = 0; i < presses; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f)
            break;
        QTest::keyClick(f, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        visited << Focus_Name();
    }
    return visited;
}

// The focus put on a control with the mouse: a click into a field, or a pop-up opened and closed
// again with Escape. A click would choose a radio button or press a push button, which the tests do
// not want: these get the focus as the keyboard gives it.
bool Click_Into(QWidget* control)
{
    if (!control || !control->isVisible() || !control->isEnabled())
        return false;
    if (qobject_cast<QRadioButton*>(control) || qobject_cast<QPushButton*>(control))
        control->setFocus(Qt::TabFocusReason);
    else
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        QWidget* list = box->view();
        if (!QTest::qWaitFor([list] { return list->isVisible(); }, 1000))
            return false;
        QTest::keyClick(list, Qt::Key_Escape);
        if (!QTest::qWaitFor([list] { return !list->isVisible(); }, 1000))
            return false;
    }
    return QTest::qWaitFor([control] { return QApplication::focusWidget() == control; }, 1000);
}

// A list row clicked.
bool Click_Row(Platform::List_Box* list, int row)
{
    if (!list || row >= list->topLevelItemCount())
        return false;
    QTreeWidgetItem* item = list->topLevelItem(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    return list->List_Index() == row;
}

}  // namespace

class TestKeyboardOrder : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<Critical_Log> m_log;

    // A configuration with devices, sounds, songs and setlists, opened with File > Open in the Easy
    // Setup window, so the pages' panels have something to show and are enabled.
    void Open_Filled_Configuration(bool two_setlists = false)
    {
        const ConfigFile::Content factory = ConfigFile::Capture(App());
        ConfigFile::Content content =
            Random_Configuration::Make(factory, {5, false, Random_Configuration::Lists::Filled, 0x19});
        if (two_setlists && content.Setlists.size() == 1) {
            auto second = std::make_shared<Setlist>(*content.Setlists.first());
            second->ID = content.Setlists.first()->ID + 1;
            second->Name = QStringLiteral("Second");
            content.Setlists.append(second);
        }
        const QString path = m_dir.filePath(QStringLiteral("filled.hcf"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray bytes = Random_Configuration::File_Bytes(content, Random_Configuration::Layout::Current);
        QCOMPARE(f.write(bytes), bytes.size());
        f.close();
        QVERIFY(Open_With_Mouse(Window_Easy_Setup(), path));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        // A click on a pop-up's item right after the list opened counts as a choice.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
    }
    void init()
    {
        m_log = std::make_unique<Critical_Log>();
        Fresh_Offline_Start();
    }
    void cleanup()
    {
        const QStringList critical = m_log->messages;
        m_log.reset();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        QVERIFY2(critical.isEmpty(), qPrintable(critical.join('\n')));
    }

    // The whole Tab cycle of the dialog, opened by "multiple" on the Basic Settings page: each row's
    // controller, channel, Out A, Out B, Momentary and Latching, row after row, then Cancel and OK,
    // and back to the first row. Shift+Tab from the first control goes to OK.
    void multipleTapDialogGoesRowByRow()
    {
        Window_Main_Class* w = Choose_Advanced_Settings();
        QVERIFY(w);
        Basic_Settings_Page* page = w->Basic_Settings();
        QVERIFY(Click_Tab(w->TabPanel_Main(), page->Tab()));
        QVERIFY(Choose_Popup_Item(page->B_Tap_CC_TX_CH(), Basic_Settings_Page::Multiple_Entry));
        Window_Multiple_Tap_Dialog* dialog = nullptr;
        QTRY_VERIFY((dialog = [] {
                         auto* d = qobject_cast<Window_Multiple_Tap_Dialog*>(QApplication::activeWindow());
                         return d && d->isVisible() ? d : nullptr;
                     }()));
        QTRY_COMPARE(Focus_Name(), QStringLiteral("Multiple_Tap_CC_No$0"));

        QStringList cycle;
        for (int row = 0; row < 8; ++row)
            for (const char* name : {"Multiple_Tap_CC_No", "Multiple_Tap_Midi_CH", "Multiple_Tap_OutA",
                                     "Multiple_Tap_OutB", "Multiple_Tap_Momentary", "Multiple_Tap_Latching"})
                cycle << QStringLiteral("%1$%2").arg(QLatin1String(name)).arg(row);
        cycle << QStringLiteral("Multiple_Tap_Btn_Cancel") << QStringLiteral("Multiple_Tap_Btn_OK");
        QCOMPARE(Press(Qt::Key_Tab, static_cast<int>(cycle.size())), cycle.mid(1) << cycle.first());
        QCOMPARE(Press(Qt::Key_Backtab, 3),
                 (QStringList{"Multiple_Tap_Btn_OK", "Multiple_Tap_Btn_Cancel", "Multiple_Tap_Latching$7"}));

        // Walking through the rows changed nothing; Escape is no way out, Cancel is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(dialog->Multiple_Tap_Btn_Cancel(), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
    }

    // Shift+Tab from a control at the start of a container reaches the controls of the container
    // before it. Each row's first step is where the window's order went elsewhere before.
    void containersTakeTheirPlace_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("list");  // a list whose row is clicked first, or empty
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("choose");  // a radio button clicked then, or empty
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("back");  // what Shift+Tab visits from there, in turn

        // Sound column 1 follows column 0 (placards 4 and 5 of the settings area), and column 0
        // follows the list's buttons.
        QTest::newRow("Easy Setup, Sounds") << false << 1 << "Presets_Listbox_Presets" << 1 << "" << "Presets_Preset_No$1"
                                            << QStringList{"Presets_Preset_No$0", "Presets_PushButton_Delete",
                                                           "Presets_PushButton_Rename"};
        // The switch rows' placard follows the song list's placard.
        QTest::newRow("Easy Setup, Songs") << false << 2 << "Songs_Listbox_SongList" << 1 << "" << "Songs_Button_Function_OnOff$3"
                                           << QStringList{"Songs_PushButton_Rename", "Songs_PushButton_Delete",
                                                          "Songs_PushButton_New"};
        // The preset names' placard follows the receive and page placard, "IA:" last in it.
        QTest::newRow("Advanced Settings, Loops") << true << 0 << "" << 0 << "" << "R_Text_Preset_Name$0"
                                                  << QStringList{"R_RXCH_SW_Main", "R_Show_0_127_Main",
                                                                 "R_Show_PageA_Main", "R_RXCH_Main"};
        // The header of units 5-8 follows the group box of units 1-4.
        QTest::newRow("Advanced Settings, MIDI Mapping") << true << 2 << "" << 0 << "" << "PC_Text_Unit$4"
                                                         << QStringList{"PC_OutXLR$3", "PC_OutXLR$2"};
        // A display's clock box (enabled in the Watch | Timer mode) follows the page's group box,
        // the display settings last in it.
        QTest::newRow("Advanced Settings, Foot Controller")
            << true << 5 << "FC_ListBox_Footctrlr_Available_Devices" << 4 << "FC_Operating_Mode$4" << "FC_Timer_HH"
            << QStringList{"FC_Orientation$1", "FC_Orientation$0", "FC_Display_Brightnes"};
    }
    void containersTakeTheirPlace()
    {
        QFETCH(bool, advanced);
        QFETCH(int, tab);
        QFETCH(QString, list);
        QFETCH(int, row);
        QFETCH(QString, choose);
        QFETCH(QString, start);
        QFETCH(QStringList, back);
        Open_Filled_Configuration();
        QWidget* window = Window_Easy_Setup();
        Platform::Tab_Panel* tabs = Window_Easy_Setup()->TabPanel_EasySetup();
        if (advanced) {
            Window_Main_Class* w = Choose_Advanced_Settings();
            QVERIFY(w);
            window = w;
            tabs = w->TabPanel_Main();
        }
        QVERIFY(tabs);
        // The user's click into the window makes it the active one; the offscreen platform needs
        // to be told.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(Click_Tab(tabs, tab));
        if (!list.isEmpty())
            QVERIFY(Click_Row(window->findChild<Platform::List_Box*>(list), row));
        if (!choose.isEmpty()) {
            auto* radio = window->findChild<QRadioButton*>(choose);
            QVERIFY2(radio && radio->isVisible() && radio->isEnabled(), qPrintable(choose));
            // On its indicator: a wide button takes clicks only on the indicator and its caption.
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(radio->height() / 2, radio->height() / 2));
            QVERIFY(radio->isChecked());
        }
        QWidget* from = window->findChild<QWidget*>(start);
        QVERIFY2(from, qPrintable(start));
        QVERIFY2(Click_Into(from), qPrintable(QStringLiteral("%1: visible %2, enabled %3, focus on %4")
                                                   .arg(start).arg(from->isVisible()).arg(from->isEnabled()).arg(Focus_Name())));
        QCOMPARE(Press(Qt::Key_Backtab, static_cast<int>(back.size())), back);
    }

    // The Songs and Setlists pages' lists, with keys pressed after a click on a row: Tab and
    // Shift+Tab move the selection and keep the keyboard in the list (nothing on the panel beside it
    // changes but what the row selected shows), and from the list the order goes on to New, Delete
    // and Rename, then into the panel beside them.
    void listsKeepTheirTabAndTheButtonsFollow_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("buttons");  // the name the three buttons share before New, Delete, Rename
        QTest::newRow("Songs") << 2 << "Songs_Listbox_SongList" << "Songs_PushButton_";
        QTest::newRow("Setlists") << 3 << "Setlists_Listbox_Setlist" << "Setlist_PushButton_";
    }
    void listsKeepTheirTabAndTheButtonsFollow()
    {
        QFETCH(int, tab);
        QFETCH(QString, list);
        QFETCH(QString, buttons);
        Open_Filled_Configuration(true);
        class Window_Easy_Setup* window = Window_Easy_Setup();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(Click_Tab(window->TabPanel_EasySetup(), tab));
        auto* rows = window->findChild<Platform::List_Box*>(list);
        QVERIFY(rows);
        QCOMPARE(rows->List_Count(), 2);
        QVERIFY(Click_Row(rows, 0));
        QCOMPARE(Focus_Name(), list);

        // At the last row and at the first, the selection stays, and so does the keyboard.
        QCOMPARE(Press(Qt::Key_Tab, 2), (QStringList{list, list}));
        QCOMPARE(rows->List_Index(), 1);
        QCOMPARE(Press(Qt::Key_Backtab, 2), (QStringList{list, list}));
        QCOMPARE(rows->List_Index(), 0);

        QWidget* new_button = window->findChild<QWidget*>(buttons + QStringLiteral("New"));
        QVERIFY(Click_Into(new_button));
        QCOMPARE(Press(Qt::Key_Backtab, 1), QStringList{list});
        QVERIFY(Click_Into(new_button));
        QCOMPARE(Press(Qt::Key_Tab, 2), (QStringList{buttons + QStringLiteral("Delete"), buttons + QStringLiteral("Rename")}));
        QCOMPARE(rows->List_Index(), 0);
    }

    // "New" is the Easy Setup window's default button: Return, or the keypad's Enter, on the Songs
    // page presses it as a click would, whatever control has the focus, unless that control takes
    // the key itself (a name cell being edited ends its edit, an open pop-up chooses its row). As
    // in a dialog, Return with Shift or Ctrl, and Escape, do not. The other pages have no default
    // button.
    void returnPressesNewOnTheSongsPage_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("list");  // its first row is clicked first
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("keys");  // a key ("Return", "Shift+Return"), "Enter" (keypad), "edit" (a
                                            // name typed into the cell), "open" (a pop-up opened, its next
                                            // row chosen)
        QTest::addColumn<bool>("presses");
        const QString songs = QStringLiteral("Songs_Listbox_SongList");
        QTest::newRow("song list") << 2 << songs << songs << "Return" << true;
        QTest::newRow("song list, keypad Enter") << 2 << songs << songs << "Enter" << true;
        QTest::newRow("song list, Shift+Return") << 2 << songs << songs << "Shift+Return" << false;
        QTest::newRow("Delete, Ctrl+Return") << 2 << songs << "Songs_PushButton_Delete" << "Ctrl+Return" << false;
        QTest::newRow("song list, Escape") << 2 << songs << songs << "Escape" << false;
        QTest::newRow("closed pop-up") << 2 << songs << "Songs_Pulldown_Button_No$0" << "Return" << true;
        QTest::newRow("Rename") << 2 << songs << "Songs_PushButton_Rename" << "Return" << true;
        QTest::newRow("Delete") << 2 << songs << "Songs_PushButton_Delete" << "Return" << true;
        QTest::newRow("name cell edited") << 2 << songs << songs << "edit" << false;
        QTest::newRow("open pop-up") << 2 << songs << "Songs_Pulldown_Button_No$0" << "open" << false;
        QTest::newRow("Sounds page") << 1 << "Presets_Listbox_Presets" << "Presets_Listbox_Presets" << "Return" << false;
        QTest::newRow("Setlists page") << 3 << "Setlists_Listbox_Setlist" << "Setlist_PushButton_Rename" << "Return" << false;
    }
    void returnPressesNewOnTheSongsPage()
    {
        QFETCH(int, tab);
        QFETCH(QString, list);
        QFETCH(QString, focus);
        QFETCH(QString, keys);
        QFETCH(bool, presses);
        Open_Filled_Configuration();
        class Window_Easy_Setup* w = Window_Easy_Setup();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(Click_Tab(w->TabPanel_EasySetup(), tab));
        auto* rows = w->findChild<Platform::List_Box*>(list);
        QVERIFY(Click_Row(rows, 0));
        QWidget* control = w->findChild<QWidget*>(focus);
        QVERIFY2(Click_Into(control), qPrintable(focus));

        // The name entry, should it open, gets a name typed and Return.
        int asked = 0;
        Dialog_Window::Queue_Driver([&asked](Dialog_Window* d) {
            ++asked;
            auto* entry = qobject_cast<Window_StringInputDialog*>(d);
            if (!entry)
                return;
            QTest::keyClicks(entry->Str_Input_Name(), QStringLiteral("Encore"));
            QTest::keyClick(entry->Str_Input_Name(), Qt::Key_Return);
            if (entry->Is_Open())  // Return did not take: leave, and let the count fail the test
                entry->Str_Input_BtnCancel()->click();
        });
        const auto cleanup = qScopeGuard([] { Dialog_Window::Clear_Drivers(); });
        const qsizetype songs = App().Songs_Array.size();
        const QString name_before = rows->Cell(0, 1);

        if (keys == QLatin1String("Enter")) {
            QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
        } else if (keys == QLatin1String("edit")) {
            QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {},
                               rows->visualRect(rows->model()->index(0, 1)).center());
            QLineEdit* editor = rows->Cell_Editor();
            QVERIFY(editor);
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QStringLiteral("Renamed"));
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY(!rows->Cell_Editor());
            const quint32 id = rows->Row_Tag(0).toUInt();
            const auto renamed = std::find_if(App().Songs_Array.cbegin(), App().Songs_Array.cend(),
                                              [id](const auto& song) { return song->ID == id; });
            QVERIFY(renamed != App().Songs_Array.cend());
            QCOMPARE((*renamed)->Name, QStringLiteral("Renamed"));
        } else if (keys == QLatin1String("open")) {
            auto* box = qobject_cast<QComboBox*>(control);
            QVERIFY(box);
            const int item = box->currentIndex();
            QTest::mouseClick(box, Qt::LeftButton);
            QWidget* view = box->view();
            QVERIFY(QTest::qWaitFor([view] { return view->isVisible(); }, 1000));
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Return);
            QVERIFY(QTest::qWaitFor([view] { return !view->isVisible(); }, 1000));
            QCOMPARE(box->currentIndex(), item + 1);
        } else {
            const QKeyCombination key = QKeySequence::fromString(keys)[0];
            QVERIFY2(key.key() != Qt::Key_unknown, qPrintable(keys));
            QTest::keyClick(control, key.key(), key.keyboardModifiers());
        }

        QCOMPARE(asked, presses ? 1 : 0);
        QCOMPARE(App().Songs_Array.size(), songs + (presses ? 1 : 0));
        if (presses) {
            QCOMPARE(App().Songs_Array.last()->Name, QStringLiteral("Encore"));
            QCOMPARE(rows->Cell(rows->List_Index(), 1), QStringLiteral("Encore"));
        } else if (keys != QLatin1String("edit")) {
            QCOMPARE(rows->Cell(0, 1), name_before);
        }
    }
};

QTEST_MAIN(TestKeyboardOrder)
#include "tst_keyboard_order.moc"
