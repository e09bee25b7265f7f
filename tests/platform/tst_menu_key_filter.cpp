// The menu key filter keeps each window's menu keys until the menus change: after a shortcut is
// given or taken, an item, a menu or a bar added or removed, or a main window made or deleted, a key
// pressed in a field goes where the menus as they are now send it. A menu key ends the field's
// editing only when its item runs, and gives the field the keyboard back once the command is done.
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "Quiet_Platform_Notes.h"

#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/Keyboard.h"

namespace {

// The field's editing key (previous word) under every keyboard scheme but the Mac's.
const QKeyCombination Key = Qt::CTRL | Qt::Key_Left;

// Whether the field took the key as its own: the caret left the end of "ab cd".
bool Field_Takes_Key(QLineEdit* field)
{
    field->setText(QStringLiteral("ab cd"));
    field->setCursorPosition(5);
    QTest::keyClick(field, Key.key(), Key.keyboardModifiers());
    return field->cursorPosition() != 5;
}

bool Show_With_Focus(QWidget* window, QLineEdit* field)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    field->setFocus();
    return QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, 1000);
}

enum Change {
    Shortcut_Given,
    Shortcut_Taken,
    Made_Widget_Shortcut,
    Item_Added,
    Item_Removed,
    Item_Deleted,
    Submenu_Added,
    Menu_Removed,
    Menu_Deleted,
    Bar_Put_In,
    Own_Bar_Put_In,
    Dialog_Bar_Put_In,
    Bar_Deleted,
    Window_Action_Added,
};

}  // namespace

class Tst_Menu_Key_Filter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Quiet_Platform_Notes::Install();
        Platform::Install_Menu_Key_Filter();
    }

    // Each row presses the key once (the window's menu keys are read), changes the menus, and
    // presses it again.
    void keysFollowTheMenus_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("menu_before");  // whether a menu owns the key before the change
        QTest::addColumn<bool>("menu_after");
        QTest::newRow("shortcut given") << int(Shortcut_Given) << false << true;
        QTest::newRow("shortcut taken") << int(Shortcut_Taken) << true << false;
        QTest::newRow("made a widget shortcut") << int(Made_Widget_Shortcut) << true << false;
        QTest::newRow("item added") << int(Item_Added) << false << true;
        QTest::newRow("item removed") << int(Item_Removed) << true << false;
        QTest::newRow("item deleted") << int(Item_Deleted) << true << false;
        QTest::newRow("submenu added") << int(Submenu_Added) << false << true;
        QTest::newRow("menu removed from the bar") << int(Menu_Removed) << true << false;
        QTest::newRow("menu deleted") << int(Menu_Deleted) << true << false;
        QTest::newRow("bar put in") << int(Bar_Put_In) << false << true;
        QTest::newRow("bar of the window's own put in") << int(Own_Bar_Put_In) << false << true;
        QTest::newRow("bar put in a dialog") << int(Dialog_Bar_Put_In) << false << true;
        QTest::newRow("bar deleted") << int(Bar_Deleted) << true << false;
        QTest::newRow("window action added") << int(Window_Action_Added) << false << true;
    }
    void keysFollowTheMenus()
    {
        QFETCH(int, change);
        QFETCH(bool, menu_before);
        QFETCH(bool, menu_after);
        // A main window, or a dialog (not modal) whose layout holds the bar.
        const bool in_dialog = change == Dialog_Bar_Put_In;
        std::unique_ptr<QWidget> window(in_dialog ? static_cast<QWidget*>(new QDialog) : new QMainWindow);
        auto* field = new QLineEdit(window.get());
        if (in_dialog)
            (new QVBoxLayout(window.get()))->addWidget(field);
        else
            static_cast<QMainWindow*>(window.get())->setCentralWidget(field);
        const auto put_in = [&](QMenuBar* bar) {
            if (in_dialog)
                window->layout()->setMenuBar(bar);
            else
                static_cast<QMainWindow*>(window.get())->setMenuBar(bar);
        };
        const bool bar_later = change == Bar_Put_In || change == Own_Bar_Put_In || in_dialog;
        QPointer<QMenuBar> bar = new QMenuBar(change == Own_Bar_Put_In ? window.get() : nullptr);
        QPointer<QMenu> menu = bar->addMenu(QStringLiteral("File"));
        int ran = 0;
        QPointer<QAction> item = menu->addAction(QStringLiteral("Update"), [&ran] { ++ran; });
        if (menu_before || bar_later)
            item->setShortcut(Key);
        if (!bar_later)
            put_in(bar);
        QVERIFY(Show_With_Focus(window.get(), field));
        QCOMPARE(Field_Takes_Key(field), !menu_before);
        QCOMPARE(ran, menu_before ? 1 : 0);

        switch (Change(change)) {
        case Shortcut_Given: item->setShortcut(Key); break;
        case Shortcut_Taken: item->setShortcut(QKeySequence()); break;
        case Made_Widget_Shortcut: item->setShortcutContext(Qt::WidgetShortcut); break;
        case Item_Added: menu->addAction(QStringLiteral("Save"), [&ran] { ++ran; })->setShortcut(Key); break;
        case Item_Removed: menu->removeAction(item); break;
        case Item_Deleted: delete item; break;
        case Submenu_Added:
            menu->addMenu(QStringLiteral("Recent"))->addAction(QStringLiteral("One"), [&ran] { ++ran; })->setShortcut(Key);
            break;
        case Menu_Removed: bar->removeAction(menu->menuAction()); break;
        case Menu_Deleted: delete menu; break;
        case Bar_Put_In:
        case Own_Bar_Put_In:
        case Dialog_Bar_Put_In: put_in(bar); break;
        case Bar_Deleted: delete bar; break;
        case Window_Action_Added: {
            auto* action = new QAction(QStringLiteral("Next"), window.get());
            action->setShortcut(Key);
            connect(action, &QAction::triggered, [&ran] { ++ran; });
            window->addAction(action);
            break;
        }
        }
        ran = 0;
        QApplication::processEvents();  // a replaced bar is deleted later
        field->setFocus();
        QCOMPARE(Field_Takes_Key(field), !menu_after);
        QCOMPARE(ran, menu_after ? 1 : 0);
        delete menu;
        delete bar;
    }

    // Changes that alter a window's keys with no shortcut set at the time: an item added with its
    // shortcut given before, a dialog's bar deleted.
    void keysFollowChangesWithoutAShortcutSet_data()
    {
        QTest::addColumn<bool>("in_dialog");
        QTest::newRow("item added with its shortcut") << false;
        QTest::newRow("bar of a dialog deleted") << true;
    }
    void keysFollowChangesWithoutAShortcutSet()
    {
        QFETCH(bool, in_dialog);
        std::unique_ptr<QWidget> window(in_dialog ? static_cast<QWidget*>(new QDialog) : new QMainWindow);
        auto* field = new QLineEdit(window.get());
        auto* bar = new QMenuBar(window.get());
        QMenu* menu = bar->addMenu(QStringLiteral("File"));
        int ran = 0;
        auto* item = new QAction(QStringLiteral("Update"), window.get());
        item->setShortcut(Key);
        connect(item, &QAction::triggered, [&ran] { ++ran; });
        if (in_dialog) {
            auto* layout = new QVBoxLayout(window.get());
            layout->addWidget(field);
            layout->setMenuBar(bar);
            menu->addAction(item);
        } else {
            static_cast<QMainWindow*>(window.get())->setCentralWidget(field);
            static_cast<QMainWindow*>(window.get())->setMenuBar(bar);
        }
        QVERIFY(Show_With_Focus(window.get(), field));
        QCOMPARE(Field_Takes_Key(field), !in_dialog);
        ran = 0;
        if (in_dialog)
            delete bar;
        else
            menu->addAction(item);
        field->setFocus();
        QCOMPARE(Field_Takes_Key(field), in_dialog);
        QCOMPARE(ran, in_dialog ? 0 : 1);
    }

    // A menu key ends the editing of the field first when its item runs: the field's value is
    // stored (its LostFocus, once) and the field left while the command runs (it has the keyboard
    // back afterwards), also where storing the value enabled the item. An item that stays disabled
    // leaves the field as it was: the keyboard, the text, caret and selection, also where the
    // field's handler sets its text anew, the key not taken as an editing key either, and typing
    // goes on; the value it showed was stored meanwhile, and leaving the field stores it again.
    void menuKeyEndsTheEditingOnlyWhenItsItemRuns_data()
    {
        QTest::addColumn<bool>("enabled");  // the item, before the key
        QTest::addColumn<bool>("storing_enables");
        QTest::addColumn<bool>("sets_anew");  // the field's LostFocus sets the text it stored again
        QTest::addColumn<bool>("runs");
        QTest::newRow("enabled") << true << false << false << true;
        QTest::newRow("enabled by the value stored") << false << true << false << true;
        QTest::newRow("disabled") << false << false << false << false;
        QTest::newRow("disabled, the text set anew") << false << false << true << false;
    }
    void menuKeyEndsTheEditingOnlyWhenItsItemRuns()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, storing_enables);
        QFETCH(bool, sets_anew);
        QFETCH(bool, runs);
        QMainWindow window;
        auto* field = new Platform::Text_Field;
        window.setCentralWidget(field);
        int ran = 0;
        int stored = 0;
        bool focus_while_running = false;
        QAction* item = window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Update"), [&] {
            ++ran;
            focus_while_running = QApplication::focusWidget() == field;
        });
        item->setShortcut(Key);
        item->setEnabled(enabled);
        field->Bind(QStringLiteral("LostFocus"), [&](QWidget*, Platform::Event_Args&) {
            ++stored;
            if (storing_enables)
                item->setEnabled(true);
            if (sets_anew)
                field->Set_Text(field->Text());
            return false;
        });
        QVERIFY(Show_With_Focus(&window, field));
        field->setText(QStringLiteral("ab cd"));
        field->setSelection(5, -2);  // "cd", the caret before it

        QTest::keyClick(field, Key.key(), Key.keyboardModifiers());
        QCOMPARE(ran, runs ? 1 : 0);
        QCOMPARE(stored, 1);
        QCOMPARE(field->text(), QStringLiteral("ab cd"));
        QVERIFY2(!focus_while_running, "the field kept the keyboard while the command ran");
        QVERIFY2(QApplication::focusWidget() == field, "the field lost the keyboard");
        if (runs)
            return;
        QCOMPARE(field->selectedText(), QStringLiteral("cd"));
        QCOMPARE(field->cursorPosition(), 3);
        QTest::keyClicks(field, QStringLiteral("x"));
        QCOMPARE(field->text(), QStringLiteral("ab x"));
        field->clearFocus();
        QCOMPARE(stored, 2);
    }

    // A menu key that ends the editing of a field, or of a list's cell editor, gives the keyboard
    // back once its command is done, also where the command opened a window and its own window got
    // the keyboard again meanwhile: the field takes the typing on after its text (its GotFocus not
    // run again), the list has it on the row edited; no other control got it in between.
    void menuKeyGivesTheKeyboardBackOnceItsCommandIsDone_data()
    {
        QTest::addColumn<bool>("in_cell");
        QTest::addColumn<bool>("opens_window");
        QTest::newRow("field") << false << false;
        QTest::newRow("field, a window opened") << false << true;
        QTest::newRow("cell editor") << true << false;
        QTest::newRow("cell editor, a window opened") << true << true;
    }
    void menuKeyGivesTheKeyboardBackOnceItsCommandIsDone()
    {
        QFETCH(bool, in_cell);
        QFETCH(bool, opens_window);
        QMainWindow window;
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        // First in the keyboard order: a window given the keyboard with none of its controls
        // holding it gives it this one.
        auto* first = new Platform::Text_Field;
        auto* field = new Platform::Text_Field;
        auto* list = new Platform::List_Box;
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(field), static_cast<QWidget*>(list)})
            layout->addWidget(w);
        window.setCentralWidget(content);
        list->Add_Row(QStringLiteral("Intro"));
        list->Add_Row(QStringLiteral("Verse"));
        list->Set_Column_Editable(0, true);
        QHash<QString, int> heard;
        for (Platform::Text_Field* f : {first, field})
            for (const char* name : {"GotFocus", "LostFocus"})
                f->Bind(QString::fromLatin1(name), [&heard, f, first, name](QWidget*, Platform::Event_Args&) {
                    ++heard[QLatin1String(f == first ? "first " : "field ") + QLatin1String(name)];
                    return false;
                });
        QString seen;  // what the command found stored
        int ran = 0;
        QAction* item = window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Save"), [&] {
            ++ran;
            seen = in_cell ? list->Cell(1, 0) : field->text();
            if (!opens_window)
                return;
            QDialog box(&window);
            box.setWindowModality(Qt::ApplicationModal);
            QTimer::singleShot(50, &box, &QDialog::accept);
            box.exec();
            // The window manager gives the window the keyboard again while the command goes on.
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
        });
        item->setShortcut(Key);
        QVERIFY(Show_With_Focus(&window, field));

        QWidget* typed_in = field;
        if (in_cell) {
            list->setFocus();
            list->Set_List_Index(1);
            list->Edit_Cell(1, 0);
            QVERIFY(list->Cell_Editor());
            typed_in = list->Cell_Editor();
            QTRY_COMPARE(QApplication::focusWidget(), typed_in);
        }
        QTest::keyClick(typed_in, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(typed_in, QStringLiteral("ab cd"));
        if (!in_cell)
            field->setSelection(5, -2);  // "cd", the caret before it
        heard.clear();
        QTest::keyClick(typed_in, Key.key(), Key.keyboardModifiers());
        QCOMPARE(ran, 1);
        QCOMPARE(seen, QStringLiteral("ab cd"));
        QTRY_COMPARE(QApplication::focusWidget(), in_cell ? static_cast<QWidget*>(list) : field);
        QCOMPARE(heard.value(QStringLiteral("first GotFocus")), 0);
        if (in_cell) {
            QVERIFY(!list->Cell_Editor());
            QCOMPARE(list->List_Index(), 1);
            return;
        }
        QCOMPARE(heard, (QHash<QString, int>{{QStringLiteral("field LostFocus"), 1}}));
        QTest::keyClicks(field, QStringLiteral("x"));
        QCOMPARE(field->text(), QStringLiteral("ab cdx"));
    }

    // A key event made at the address of the one decided last is a key of its own, not that one
    // passed on to the parent: after a letter that a field claimed, the menu's key sent to the
    // field's parent is the menu's, not the parent's to claim.
    void laterKeyAtTheSameAddressIsDecidedAnew()
    {
        // Claims every key offered, as a text field claims its editing keys.
        struct Claiming : QWidget {
            QList<int> claimed;
            bool event(QEvent* event) override
            {
                if (event->type() != QEvent::ShortcutOverride)
                    return QWidget::event(event);
                claimed << static_cast<QKeyEvent*>(event)->key();
                event->accept();
                return true;
            }
        };
        QMainWindow window;
        auto* parent = new Claiming;
        auto* field = new QLineEdit(parent);
        window.setCentralWidget(parent);
        window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Update"))->setShortcut(Key);
        alignas(QKeyEvent) unsigned char place[sizeof(QKeyEvent)];
        // Whether a control claimed the key, offered at `at` as the toolkit offers it before a press.
        const auto offer = [&](QWidget* at, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
            auto* event = new (place) QKeyEvent(QEvent::ShortcutOverride, key, modifiers, text);
            event->ignore();
            QApplication::sendEvent(at, event);
            const bool claimed = event->isAccepted();
            event->~QKeyEvent();
            return claimed;
        };
        QVERIFY(offer(field, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        QVERIFY(!offer(parent, Key.key(), Key.keyboardModifiers(), QString()));
        QCOMPARE(parent->claimed, QList<int>{});
    }

    // In a modal window the main windows' menu keys do nothing, for a main window made after a key
    // was pressed there, and no more once that window is gone.
    void modalWindowFollowsTheMainWindows()
    {
        QDialog dialog;
        auto* field = new QLineEdit(&dialog);
        dialog.setWindowModality(Qt::ApplicationModal);
        QVERIFY(Show_With_Focus(&dialog, field));
        QVERIFY(Field_Takes_Key(field));

        auto* main = new QMainWindow;
        QMenu* menu = main->menuBar()->addMenu(QStringLiteral("File"));
        int ran = 0;
        menu->addAction(QStringLiteral("Update"), [&ran] { ++ran; })->setShortcut(Key);
        QVERIFY(!Field_Takes_Key(field));
        QCOMPARE(ran, 0);

        delete main;
        QVERIFY(Field_Takes_Key(field));
    }

    // The Alt keys of a main window's bar open its menus there; in a modal window's field they do
    // nothing (a line edit would type the letter), also after a menu is renamed, while the modal
    // window's own Alt keys still run, the same letter too, and an Alt key that opens no menu stays
    // the field's.
    void blockedMenusAltKeysDoNothingInModalFields()
    {
        QMainWindow main;
        main.setCentralWidget(new QLineEdit);
        QMenu* file = main.menuBar()->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("Open"));
        main.menuBar()->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("Copy"));
        main.menuBar()->addMenu(QStringLiteral("Window"))->addAction(QStringLiteral("Next"));
        main.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("About"));
        QVERIFY(Show_With_Focus(&main, static_cast<QLineEdit*>(main.centralWidget())));
        QTest::keyClick(main.centralWidget(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(file->isVisible());
        file->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());

        QDialog dialog;
        auto* field = new QLineEdit(&dialog);
        int own = 0;
        auto* button = new QPushButton(QStringLiteral("&Help"), &dialog);
        connect(button, &QPushButton::clicked, [&own] { ++own; });
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(button);
        dialog.setWindowModality(Qt::ApplicationModal);
        QVERIFY(Show_With_Focus(&dialog, field));
        const auto typed = [field](const QString& start, Qt::Key key) {
            field->setText(start);
            QTest::keyClick(field, key, Qt::AltModifier);
            return field->text();
        };
        QCOMPARE(typed(QStringLiteral("Lead"), Qt::Key_F), QStringLiteral("Lead"));
        QCOMPARE(typed(QStringLiteral("Bass"), Qt::Key_E), QStringLiteral("Bass"));
        QCOMPARE(typed(QStringLiteral("Lead"), Qt::Key_W), QStringLiteral("Leadw"));
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(typed(QStringLiteral("Lead"), Qt::Key_H), QStringLiteral("Lead"));
        QTRY_COMPARE(own, 1);

        file->setTitle(QStringLiteral("&Tools"));
        QCOMPARE(typed(QStringLiteral("Lead"), Qt::Key_F), QStringLiteral("Leadf"));
        QCOMPARE(typed(QStringLiteral("Lead"), Qt::Key_T), QStringLiteral("Lead"));
        QVERIFY(!QApplication::activePopupWidget());
    }

    // A key held down is decided as its first press was: Alt+F pressed in a modal window's field,
    // Alt let go while the F still repeats, types nothing, whether the toolkit marks the repeat or
    // it comes as a release and a press of the same moment; F typed and Alt pressed while it
    // repeats goes on typing. A new press of the key is decided anew.
    void heldKeyRepeatsAsItsFirstPress_data()
    {
        QTest::addColumn<bool>("first_alt");   // the first press with Alt
        QTest::addColumn<QString>("second");   // "repeat", "same moment" (release and press), "new press"
        QTest::addColumn<bool>("second_alt");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Alt let go, repeat") << true << "repeat" << false << "";
        QTest::newRow("Alt let go, release and press at once") << true << "same moment" << false << "";
        QTest::newRow("Alt let go, pressed again") << true << "new press" << false << "f";
        QTest::newRow("typing, Alt pressed, repeat") << false << "repeat" << true << "ff";
    }
    void heldKeyRepeatsAsItsFirstPress()
    {
        QFETCH(bool, first_alt);
        QFETCH(QString, second);
        QFETCH(bool, second_alt);
        QFETCH(QString, typed);
        QMainWindow main;
        main.setCentralWidget(new QLineEdit);
        QMenu* file = main.menuBar()->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("Open"));
        main.show();
        QDialog dialog;
        auto* field = new QLineEdit(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(field);
        dialog.setWindowModality(Qt::ApplicationModal);
        QVERIFY(Show_With_Focus(&dialog, field));

        constexpr quint32 F_Scan_Code = 41;  // the F key on a PC keyboard under X
        const auto send = [field](QEvent::Type type, bool alt, bool repeat, quint64 time) {
            QKeyEvent event(type, Qt::Key_F, alt ? Qt::AltModifier : Qt::NoModifier, F_Scan_Code, 'f', 0,
                            QStringLiteral("f"), repeat);
            event.setTimestamp(time);
            QApplication::sendEvent(field, &event);
        };
        send(QEvent::KeyPress, first_alt, false, 1000);
        if (second == QLatin1String("repeat")) {
            send(QEvent::KeyRelease, second_alt, true, 1700);
            send(QEvent::KeyPress, second_alt, true, 1700);
        } else {
            send(QEvent::KeyRelease, second_alt, false, 1700);
            send(QEvent::KeyPress, second_alt, false, second == QLatin1String("new press") ? 1750 : 1700);
        }
        send(QEvent::KeyRelease, second_alt, false, 1800);
        QCOMPARE(field->text(), typed);
        QVERIFY(!QApplication::activePopupWidget());
    }
};

QTEST_MAIN(Tst_Menu_Key_Filter)
#include "tst_menu_key_filter.moc"
