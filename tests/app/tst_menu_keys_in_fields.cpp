// The menu shortcuts of both editing windows pressed as keys while a text field has the focus: each
// runs its menu command and the field keeps its text, in the Easy Setup and Advanced Settings
// windows and in the display text window (a tool window of the Advanced Settings window), and
// typing goes on there once the command is done; the standard editing commands stay with the
// field. Keys held down in a dialog's field repeat as their first press went, Alt let go or
// pressed while they repeat.
//
// The suite starts its own X server (Xvfb on a free display) and runs on the xcb platform: there a
// line edit has the X11 editing keys (Ctrl+U deletes the line), which the offscreen platform's
// keyboard scheme lacks. A missing Xvfb fails the suite (scripts/deps.sh installs it).
#include "Fresh_Application.h"
#include "Menu_Clicks.h"
#include "UnitSim.h"
#include "X_Session.h"

#include "advanced/Loops_Page.h"
#include "advanced/Midi_Mapping_Page.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "dialogs/Dialog_Openers.h"
#include "dialogs/Dialog_Support.h"
#include "dialogs/Window_Display_Text.h"
#include "common_windows/Window_StringInputDialog.h"
#include "easysetup/Rig_Page.h"
#include "easysetup/Songs_Page.h"
#include "easysetup/Sounds_Page.h"
#include "easysetup/Window_Easy_Setup.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Window_Place.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

enum Where { Advanced = 0, Easy = 1, Display_Text = 2 };

MenuBar* Bar_Of(int where) { return where == Easy ? MenuBar_Easy_Setup() : MenuBar_Main(); }

// Every item of the bar that has a shortcut, in menu order.
QStringList Shortcut_Items(MenuBar* bar)
{
    QStringList found;
    QStringList todo = bar->Top_Level_Names();
    while (!todo.isEmpty()) {
        const QString name = todo.takeFirst();
        const QStringList children = bar->Children(name);
        todo = children + todo;
        if (children.isEmpty() && !bar->Shortcut(name).isEmpty())
            found << name;
    }
    return found;
}

QKeySequence Keys(const QString& shortcut)
{
    QString s = shortcut;
    s.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
    return QKeySequence(s, QKeySequence::PortableText);
}

bool Is_Edit_Item(const QString& name) { return name.startsWith(QLatin1String("Edit")); }

// Counts the releases of a key that the program has seen (the toolkit's repeats not counted).
class Release_Count : public QObject {
public:
    explicit Release_Count(Qt::Key key) : m_key(key) { qApp->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && watched->isWidgetType()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == m_key && !key->isAutoRepeat())
                ++count;
        }
        return false;
    }

private:
    Qt::Key m_key;
};

}  // namespace

class TestMenuKeysInFields : public QObject {
    Q_OBJECT
    std::unique_ptr<UnitSim> m_sim;
    QHash<QString, int> m_ran;  // menu items run since the row began, by name (stand-in handlers)
    QTemporaryDir m_dir;        // where Save puts the configuration

    void Show_Window(int where)
    {
        Window_Main_Class* advanced = Window_Main();
        class Window_Easy_Setup* easy = Window_Easy_Setup();
        if (where == Easy && !easy->isVisible())
            QVERIFY(Choose_With_Mouse(advanced, advanced->WindowMenu(), advanced->WindowEasySetup()));
        if (where != Easy && !advanced->isVisible())
            QVERIFY(Choose_With_Mouse(easy, easy->WindowMenu(), easy->WindowAdvancedSettings()));
        QWidget* shown = where == Easy ? static_cast<QWidget*>(easy) : advanced;
        QVERIFY(QTest::qWaitFor([shown] { return shown->isVisible(); }));
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
    }

    // The field of the row, shown and clicked into; nullptr when it cannot be.
    QWidget* Field(int where, const QString& name)
    {
        QWidget* field = nullptr;
        if (where == Easy) {
            class Window_Easy_Setup* easy = Window_Easy_Setup();
            if (!Click_Tab(easy->TabPanel_EasySetup(), easy->Sounds()->Tab()))
                return nullptr;
            // The sound's fields take typing once a sound is chosen.
            Platform::List_Box* sounds = easy->Sounds()->Presets_Listbox_Presets();
            if (sounds->List_Count() == 0) {
                Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Clean"));
                easy->Sounds()->Presets_PushButton_New_Action(nullptr);
            }
            if (sounds->List_Index() < 0 && sounds->List_Count() > 0)
                sounds->Set_List_Index(0);
            field = easy->Sounds()->Presets_Textfield_Relais(0);
        } else if (where == Advanced && name == QLatin1String("PC_Values")) {
            Window_Main_Class* w = Window_Main();
            if (!Click_Tab(w->TabPanel_Main(), w->Midi_Mapping()->Tab()))
                return nullptr;
            // The mapping switched on, its first slot sending program changes.
            if (Platform::Radio_Button* on = w->Midi_Mapping()->PC_Table_Enable_RadioButton(0); on && !on->Value())
                QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(6, on->height() / 2));
            if (Platform::Popup_Menu* function = w->Midi_Mapping()->PC_Function(0))
                function->Set_List_Index(1);
            field = w->Midi_Mapping()->PC_Values(0);
        } else if (where == Advanced) {
            Window_Main_Class* w = Window_Main();
            if (!Click_Tab(w->TabPanel_Main(), w->Loops()->Tab()))
                return nullptr;
            field = name == QLatin1String("R_Text_Unit") ? static_cast<QWidget*>(w->Loops()->R_Text_Unit(0))
                                                         : w->Loops()->R_Text_Preset_Name(0);
        } else {
            Dialogs::Open_Display_Text_Dialog(Window_Main()->geometry().topLeft() + QPoint(265, 140), Window_Main());
            auto* d = Dialog_Support::Shared_Instance<Window_Display_Text>();
            if (!QTest::qWaitForWindowExposed(d))
                return nullptr;
            d->activateWindow();
            if (!QTest::qWaitForWindowActive(d))
                return nullptr;
            field = d->Str_Input_Name(name.endsWith(QLatin1String("$1")) ? 1 : 0);
        }
        if (!field || !field->isVisible() || !field->isEnabled())
            return nullptr;
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        return QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, 1000) ? field : nullptr;
    }

    // The name cell of the first song opened with a double click, a song made first where there is
    // none; nullptr when it does not open.
    QLineEdit* Song_Name_Cell()
    {
        class Window_Easy_Setup* easy = Window_Easy_Setup();
        if (!Click_Tab(easy->TabPanel_EasySetup(), easy->Songs()->Tab()))
            return nullptr;
        Platform::List_Box* list = easy->Songs()->Songs_Listbox_SongList();
        if (list->List_Count() == 0) {
            Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Intro"));
            easy->Songs()->Songs_PushButton_New_Action(nullptr);
        }
        if (list->List_Count() == 0)
            return nullptr;
        const QRect cell = list->visualRect(list->model()->index(0, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        const bool open = QTest::qWaitFor([list] { return list->Cell_Editor() && QApplication::focusWidget() == list->Cell_Editor(); }, 1000);
        return open ? list->Cell_Editor() : nullptr;
    }

    static QString Text_Of(QWidget* field)
    {
        if (auto* line = qobject_cast<QLineEdit*>(field))
            return line->text();
        if (auto* area = qobject_cast<QPlainTextEdit*>(field))
            return area->toPlainText();
        return QString();
    }

    // Clicks into the named field of the modal dialog, puts a text there and presses every menu key
    // of the main windows in it; empty when the field kept its text, else what it shows.
    QString Press_Menu_Keys_In(Dialog_Window* d, const QString& name)
    {
        if (!QTest::qWaitForWindowExposed(d))
            return QStringLiteral("the dialog was not shown");
        d->activateWindow();
        if (!QTest::qWaitForWindowActive(d))
            return QStringLiteral("the dialog did not come to the front");
        auto* field = d->findChild<QWidget*>(name);
        if (!field || !field->isVisible() || !field->isEnabled())
            return QStringLiteral("the dialog shows no field ") + name;
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        if (!QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, 1000))
            return QStringLiteral("the field cannot be clicked into");
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("12"));
        const QString typed = Text_Of(field);
        if (typed != QLatin1String("12"))
            return QStringLiteral("typing left \"%1\"").arg(typed);
        // The shortcuts of the items, then the Alt keys of the bars' menus ("&File": Alt+F).
        QList<QKeySequence> keys;
        for (MenuBar* bar : {MenuBar_Main(), MenuBar_Easy_Setup()})
            for (const QString& item : Shortcut_Items(bar))
                if (!Is_Edit_Item(item))
                    keys << Keys(bar->Shortcut(item));
        for (MenuBar* bar : {MenuBar_Main(), MenuBar_Easy_Setup()})
            for (const QString& menu : bar->Top_Level_Names())
                keys << QKeySequence::mnemonic(bar->Caption(menu));
        QList<QKeySequence> pressed;
        for (const QKeySequence& key : std::as_const(keys)) {
            if (key.isEmpty() || pressed.contains(key))
                continue;
            pressed << key;
            if (QApplication::focusWidget() != field)
                return QStringLiteral("the focus left the field before ") + key.toString();
            QTest::keyClick(field, key[0].key(), key[0].keyboardModifiers());
            if (Text_Of(field) != typed)
                return QStringLiteral("%1 left \"%2\"").arg(key.toString(), Text_Of(field));
            if (QWidget* popup = QApplication::activePopupWidget())
                return QStringLiteral("%1 opened a %2").arg(key.toString(), QLatin1String(popup->metaObject()->className()));
        }
        if (!pressed.contains(QKeySequence(Qt::ALT | Qt::Key_F)))
            return QStringLiteral("no menu opens with Alt+F");
        return {};
    }

    // The menu items of the row run a stand-in that counts, except Update, whose real command the
    // unit sees: Quit, Open, Print and the rest have effects of their own no test here wants.
    void Stand_In_For(const QString& item)
    {
        if (item == QLatin1String("FileUpdateZubrak") || item.isEmpty())
            return;
        const auto count = [this, item] {
            ++m_ran[item];
            return true;
        };
        MenuBar::Set_App_Handler(item, count);
        for (MenuBar* bar : {MenuBar_Main(), MenuBar_Easy_Setup()})
            if (bar->Has_Handler(item))
                bar->Set_Handler(item, count);
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<UnitSim>();
        QVERIFY2(m_sim->Start({"--unpaced"}), qPrintable(m_sim->Error()));
        Fresh_Application();
        Platform::Seam::Enable_Files();
        Platform::Seam::Clear_Files();
        App().Event_Open();  // the start-up read from the unit
        QVERIFY(App().ComPort->m_b_is_connected);
        Platform::Seam::Clear();
        QVERIFY(QTest::qWaitForWindowExposed(Window_Easy_Setup()));
    }
    void cleanupTestCase()
    {
        if (auto* d = Dialog_Support::Shared_Instance<Window_Display_Text>())
            d->Close();
        App().Zubrak_Close_Communication();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        m_sim.reset();
    }

    // Typing, a menu key, typing on: the command acts on the value typed first, and once it is done,
    // the windows it showed closed (an update's and a read's status windows), the keyboard is where
    // the key was pressed, so the rest of the typing lands after the text the field shows then (the
    // unit's, after a read), the field's GotFocus not run again (a program number's would select
    // its text); from a song name's cell editor it is on the song's row, the name committed. Without
    // a window manager, as the suite runs, the program itself gives its window the keyboard back.
    void typingGoesOnInTheFieldAfterAMenuKey_data()
    {
        QTest::addColumn<int>("where");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("item");
        const struct {
            int where;
            const char* field;
            const char* name;
        } fields[] = {
            {Advanced, "R_Text_Unit", "Advanced: relay A-1's name"},
            {Advanced, "PC_Values", "Advanced: a program number"},
            {Easy, "Presets_Textfield_Relais", "Easy Setup: a loop name"},
            {Easy, "Songs_Listbox_SongList", "Easy Setup: a song name's cell"},
            // Not the window's first control, which it gives the keyboard when none holds it.
            {Display_Text, "Str_Input_Name$1", "display text: the second line"},
        };
        for (const auto& f : fields)
            for (const char* item : {"FileSave", "FileUpdateZubrak", "FileReadZubrak"})
                // A read's refresh gives the song list the keyboard itself.
                if (qstrcmp(f.field, "Songs_Listbox_SongList") != 0 || qstrcmp(item, "FileReadZubrak") != 0)
                    QTest::addRow("%s, %s", f.name, item) << f.where << QString::fromLatin1(f.field) << QString::fromLatin1(item);
    }
    void typingGoesOnInTheFieldAfterAMenuKey()
    {
        QFETCH(int, where);
        QFETCH(QString, field);
        QFETCH(QString, item);
        Show_Window(where);
        if (QTest::currentTestFailed())
            return;
        const int window = where == Easy ? 1 : 0;
        App().m_i_last_selected_window = window;
        Platform::Seam::Clear();
        Platform::Seam::Clear_Files();
        const auto close_dialog = qScopeGuard([where] {
            Dialog_Window::Clear_Drivers();
            if (where == Display_Text)
                Dialog_Support::Shared_Instance<Window_Display_Text>()->Close();
        });
        const bool in_cell = field == QLatin1String("Songs_Listbox_SongList");
        Platform::List_Box* list = Window_Easy_Setup()->Songs()->Songs_Listbox_SongList();
        QWidget* edit = in_cell ? Song_Name_Cell() : Field(where, field);
        QVERIFY2(edit, "the field cannot be clicked into");
        const bool number = field == QLatin1String("PC_Values");
        const QString first = number ? QStringLiteral("1") : QStringLiteral("AB");
        const QString then = number ? QStringLiteral("27") : QStringLiteral("CD");
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, first);
        QCOMPARE(Text_Of(edit), first);
        // Marked as the configuration typed into since it was saved and sent.
        for (const char* mark : {"FileSave", "FileUpdateZubrak"})
            App().Set_Item_Flag(window, QString::fromLatin1(mark), true);

        // Save asks for a name where the configuration has none; a read asks about the change typed.
        Platform::Seam::Queue_Path(m_dir.filePath(QStringLiteral("typed.hcf")));
        if (item == QLatin1String("FileReadZubrak"))
            Platform::Seam::Queue_Answer(Platform::Answer::Alternate);  // "Don't Save"
        const qsizetype lines = UnitSim::Received(m_sim->Dump()).size();
        const QKeySequence key = Keys(Bar_Of(window)->Shortcut(item));
        // A cell editor closes with the command, before the key goes up.
        const QPointer<QWidget> pressed_in(edit);
        QTest::keyPress(edit, key[0].key(), key[0].keyboardModifiers());
        if (pressed_in)
            QTest::keyRelease(pressed_in, key[0].key(), key[0].keyboardModifiers());

        QWidget* home = in_cell ? static_cast<QWidget*>(list) : edit;
        QTRY_COMPARE(QApplication::focusWidget(), home);
        const QStringList received = UnitSim::Received(m_sim->Dump()).mid(lines);
        const auto sent = [&](const char* start) {
            return std::any_of(received.cbegin(), received.cend(), [start](const QString& line) { return line.startsWith(QLatin1String(start)); });
        };
        if (item == QLatin1String("FileSave"))
            QVERIFY2(!App().Item_Flag(window, item), "nothing was saved");
        else if (item == QLatin1String("FileUpdateZubrak"))
            QVERIFY2(sent("set_") && !App().Item_Flag(window, item), qPrintable(received.join(' ')));
        else
            QVERIFY2(sent("get_"), qPrintable(received.join(' ')));
        QVERIFY2(Platform::Seam::Asked_Messages().size() == (item == QLatin1String("FileReadZubrak") ? 1 : 0),
                 qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        if (in_cell) {
            QVERIFY(!list->Cell_Editor());
            QCOMPARE(list->List_Index(), 0);
            QCOMPARE(list->Cell(0, 1), first);
            return;
        }
        const QString shown = Text_Of(edit);
        if (item != QLatin1String("FileReadZubrak"))
            QCOMPARE(shown, first);
        QTest::keyClicks(edit, then);
        QCOMPARE(Text_Of(edit), shown + then);
    }

    // Each shortcut of each window's menus, pressed in a name field of that window, and Ctrl+U in
    // the display text window's line: the item runs (Update reaches the unit) and the field keeps
    // its text. With the item disabled nothing runs, and the field still leaves the key alone.
    // The editing commands the Edit menu offers are the field's: they cut, copy, paste and undo in
    // it.
    void menuKeysRunTheirCommandsFromTextFields_data()
    {
        QTest::addColumn<int>("where");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("item");   // the menu item that runs; empty: none
        QTest::addColumn<bool>("enabled");   // the row's Save and Update marks (the items' flags)
        QTest::addColumn<QString>("after");  // the field's text afterwards; "=" unchanged

        for (int where : {Advanced, Easy}) {
            MenuBar* bar = Bar_Of(where);
            const QString field = where == Easy ? "Presets_Textfield_Relais" : "R_Text_Preset_Name";
            for (const QString& item : Shortcut_Items(bar)) {
                if (Is_Edit_Item(item))
                    continue;
                const QString keys = Keys(bar->Shortcut(item)).toString();
                QTest::addRow("%s: %s (%s)", where == Easy ? "Easy Setup" : "Advanced", qPrintable(keys), qPrintable(item))
                    << where << field << keys << item << true << "=";
            }
        }
        QTest::newRow("Advanced: Ctrl+U, Update not marked") << int(Advanced) << "R_Text_Preset_Name" << "Ctrl+U" << "" << false << "=";
        QTest::newRow("Easy Setup: Ctrl+U, Update not marked") << int(Easy) << "Presets_Textfield_Relais" << "Ctrl+U" << "" << false << "=";
        QTest::newRow("Advanced: Ctrl+U in a loop name area") << int(Advanced) << "R_Text_Unit" << "Ctrl+U" << "FileUpdateZubrak" << true << "=";
        QTest::newRow("display text: Ctrl+U") << int(Display_Text) << "Str_Input_Name" << "Ctrl+U" << "FileUpdateZubrak" << true << "=";
        QTest::newRow("display text: Ctrl+R") << int(Display_Text) << "Str_Input_Name" << "Ctrl+R" << "FileReadZubrak" << true << "=";
        QTest::newRow("Advanced: Ctrl+X cuts") << int(Advanced) << "R_Text_Preset_Name" << "Ctrl+A, Ctrl+X" << "" << true << "";
        QTest::newRow("Advanced: Ctrl+C, Ctrl+V") << int(Advanced) << "R_Text_Preset_Name" << "Ctrl+A, Ctrl+C, End, Ctrl+V" << "" << true << "Drive 2Drive 2";
        QTest::newRow("Advanced: Ctrl+Z undoes") << int(Advanced) << "R_Text_Preset_Name" << "Ctrl+A, Ctrl+X, Ctrl+Z" << "" << true << "Drive 2";
        QTest::newRow("Easy Setup: Ctrl+X cuts") << int(Easy) << "Presets_Textfield_Relais" << "Ctrl+A, Ctrl+X" << "" << true << "";
        QTest::newRow("Easy Setup: Ctrl+V pastes") << int(Easy) << "Presets_Textfield_Relais" << "Ctrl+A, Ctrl+C, End, Ctrl+V" << "" << true << "Drive 2Drive 2";
    }
    void menuKeysRunTheirCommandsFromTextFields()
    {
        QFETCH(int, where);
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, item);
        QFETCH(bool, enabled);
        QFETCH(QString, after);

        Show_Window(where);
        App().m_i_last_selected_window = where == Easy ? 1 : 0;
        Stand_In_For(item);
        m_ran.clear();
        Platform::Seam::Clear();
        const int window = where == Easy ? 1 : 0;

        QWidget* edit = Field(where, field);
        QVERIFY2(edit, "the field cannot be clicked into");
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("Drive 2"));
        for (const char* mark : {"FileSave", "FileUpdateZubrak"})
            App().Set_Item_Flag(window, QString::fromLatin1(mark), enabled);
        const QString before = Text_Of(edit);
        QCOMPARE(before, QStringLiteral("Drive 2"));

        QAction* action = item.isEmpty() ? nullptr : Bar_Of(where)->Item(item);
        QVERIFY(item.isEmpty() || action);
        std::unique_ptr<QSignalSpy> ran;
        if (action)
            ran = std::make_unique<QSignalSpy>(action, &QAction::triggered);
        const qsizetype lines = UnitSim::Received(m_sim->Dump()).size();

        const QKeySequence sequence(keys, QKeySequence::PortableText);
        for (int k = 0; k < sequence.count(); ++k) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus == edit, qPrintable(QStringLiteral("the focus left the field before %1").arg(sequence[k].key())));
            QTest::keyClick(focus, sequence[k].key(), sequence[k].keyboardModifiers());
        }

        QCOMPARE(Text_Of(edit), after == QLatin1String("=") ? before : after);
        if (action) {
            QTRY_COMPARE(ran->count(), 1);
            if (item != QLatin1String("FileUpdateZubrak"))
                QCOMPARE(m_ran.value(item), 1);
        }
        // Only Update writes to the unit; a disabled item writes nothing.
        const QStringList received = UnitSim::Received(m_sim->Dump()).mid(lines);
        const bool update = item == QLatin1String("FileUpdateZubrak");
        bool wrote = false;
        for (const QString& line : received)
            wrote = wrote || line.startsWith(QLatin1String("set_"));
        QVERIFY2(wrote == update, qPrintable(received.join(' ')));
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        if (where == Display_Text)
            Dialog_Support::Shared_Instance<Window_Display_Text>()->Close();
    }

    // The shortcut of an item that is disabled (Update while the unit holds the configuration, Save
    // while nothing changed since it was saved), pressed in a field of either window or of the
    // display text window, whose value does not enable it: nothing runs, the field keeps the
    // keyboard, its text and selection, and typing goes on there; the item chosen from code does
    // the same.
    void greyedItemsKeyLeavesTheFieldBeingEdited_data()
    {
        QTest::addColumn<int>("where");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("item");
        const struct {
            int where;
            const char* field;
            const char* name;
        } fields[] = {
            {Advanced, "R_Text_Unit", "Advanced: a loop name area"},
            {Advanced, "R_Text_Preset_Name", "Advanced: a preset name"},
            {Easy, "Presets_Textfield_Relais", "Easy Setup: a loop name"},
            {Display_Text, "Str_Input_Name", "display text: a line"},
        };
        for (const auto& f : fields)
            for (const char* item : {"FileUpdateZubrak", "FileSave"})
                QTest::addRow("%s, %s", f.name, item) << f.where << QString::fromLatin1(f.field) << QString::fromLatin1(item);
    }
    void greyedItemsKeyLeavesTheFieldBeingEdited()
    {
        QFETCH(int, where);
        QFETCH(QString, field);
        QFETCH(QString, item);
        Show_Window(where);
        if (QTest::currentTestFailed())
            return;
        const int window = where == Easy ? 1 : 0;
        App().m_i_last_selected_window = window;
        Platform::Seam::Clear();
        QWidget* edit = Field(where, field);
        QVERIFY2(edit, "the field cannot be clicked into");
        const auto close_dialog = qScopeGuard([where] {
            if (where == Display_Text)
                Dialog_Support::Shared_Instance<Window_Display_Text>()->Close();
        });
        MenuBar* bar = Bar_Of(where);
        QAction* action = bar->Item(item);
        QVERIFY(action);
        QSignalSpy ran(action, &QAction::triggered);
        const qsizetype lines = UnitSim::Received(m_sim->Dump()).size();
        // "AB" with the B selected; typing marks the configuration changed, so the marks are put as
        // after a save to the unit and to a file.
        const auto type_ab = [&] {
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QStringLiteral("AB"));
            QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
            for (const char* mark : {"FileSave", "FileUpdateZubrak"})
                App().Set_Item_Flag(window, QString::fromLatin1(mark), false);
            QVERIFY(!action->isEnabled());
        };
        const auto still_editing = [&](const QString& typed) {
            QVERIFY2(QApplication::focusWidget() == edit, "the field lost the keyboard");
            QCOMPARE(Text_Of(edit), QStringLiteral("AB"));
            const auto* line = qobject_cast<QLineEdit*>(edit);
            QCOMPARE(line ? line->selectedText() : qobject_cast<QPlainTextEdit*>(edit)->textCursor().selectedText(),
                     QStringLiteral("B"));
            QTest::keyClicks(edit, typed);
            QCOMPARE(Text_Of(edit), QStringLiteral("A") + typed);
        };

        type_ab();
        const QKeySequence key = Keys(bar->Shortcut(item));
        QTest::keyClick(edit, key[0].key(), key[0].keyboardModifiers());
        still_editing(QStringLiteral("CD"));
        if (QTest::currentTestFailed())
            return;
        type_ab();
        QVERIFY(!bar->Choose(item));
        still_editing(QStringLiteral("EF"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ran.count(), 0);
        for (const QString& line : UnitSim::Received(m_sim->Dump()).mid(lines))
            QVERIFY2(!line.startsWith(QLatin1String("set_")), qPrintable(line));
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
    }

    // In every modal dialog with a text field, the menu keys of the main windows do nothing: no
    // command runs and no menu opens (the windows are blocked), and the field keeps its text (Ctrl+U
    // would delete the line, Alt+F would type an f). The name entries of the pages, the pedal
    // preset store, Toggle Preset and the scaling dialog (shown without a wait). The text areas of
    // the curve and calibration dialogs take none of these keys anyway.
    void menuKeysDoNothingInModalDialogFields_data()
    {
        QTest::addColumn<int>("where");  // the window the dialog opens over
        QTest::addColumn<QString>("field");
        QTest::newRow("Sounds > New") << int(Easy) << "Str_Input_Name";
        QTest::newRow("Songs > New") << int(Easy) << "Str_Input_Name";
        QTest::newRow("Songs > Rename") << int(Easy) << "Str_Input_Name";
        QTest::newRow("Guitar Rig > New") << int(Easy) << "Str_Input_Name";
        QTest::newRow("Sorvendix store: name") << int(Advanced) << "Str_Input_Preset_Name";
        QTest::newRow("Tarnwick store: number") << int(Advanced) << "Str_Input_Preset_No";
        QTest::newRow("Edit > Toggle Preset") << int(Advanced) << "Str_Input_Name";
        QTest::newRow("Scale: percent") << int(Advanced) << "CC_Scale_Percent";
    }
    void menuKeysDoNothingInModalDialogFields()
    {
        QFETCH(int, where);
        QFETCH(QString, field);
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        Show_Window(where);
        if (QTest::currentTestFailed())
            return;
        App().m_i_last_selected_window = where;
        for (MenuBar* bar : {MenuBar_Main(), MenuBar_Easy_Setup()})
            for (const QString& item : Shortcut_Items(bar))
                if (!Is_Edit_Item(item))
                    Stand_In_For(item);
        // Every item enabled, so that a key reaching the menus would run its command.
        for (int window : {0, 1})
            for (const char* mark : {"FileSave", "FileUpdateZubrak"})
                App().Set_Item_Flag(window, QString::fromLatin1(mark), true);
        m_ran.clear();
        Platform::Seam::Clear();
        const qsizetype lines = UnitSim::Received(m_sim->Dump()).size();

        QString failure = QStringLiteral("the dialog did not open");
        const auto check = [&](Dialog_Window* d) {
            failure = Press_Menu_Keys_In(d, field);
            d->Close();
        };
        class Window_Easy_Setup* es = Window_Easy_Setup();
        Window_Main_Class* am = Window_Main();
        if (row == QLatin1String("Scale: percent")) {
            Dialogs::Open_CC_Scale_Dialog(0, 0, Platform::Content_Rect(am).topLeft() + QPoint(405, 310), {});
            if (auto* d = qobject_cast<Dialog_Window*>(QApplication::activeModalWidget()))
                check(d);
        } else {
            if (row == QLatin1String("Songs > Rename")) {
                Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Intro"));
                es->Songs()->Songs_PushButton_New_Action(nullptr);
                es->Songs()->Songs_Listbox_SongList()->Set_List_Index(0);
                QVERIFY2(es->Songs()->Songs_Listbox_SongList()->List_Index() == 0, "no song to rename");
            }
            Dialog_Window::Queue_Driver(check);
            if (row == QLatin1String("Sounds > New"))
                es->Sounds()->Presets_PushButton_New_Action(nullptr);
            else if (row == QLatin1String("Songs > New"))
                es->Songs()->Songs_PushButton_New_Action(nullptr);
            else if (row == QLatin1String("Songs > Rename"))
                es->Songs()->Songs_PushButton_Rename_Action(nullptr);
            else if (row == QLatin1String("Guitar Rig > New"))
                es->Rig()->Rig_PushButton_New_Action(nullptr);
            else if (row == QLatin1String("Sorvendix store: name"))
                (void)Dialogs::Ask_Pedal_Preset_Store(QStringLiteral("3"), QStringLiteral("Lead"), true, am);
            else if (row == QLatin1String("Tarnwick store: number"))
                (void)Dialogs::Ask_Pedal_Preset_Store(QStringLiteral("3"), QStringLiteral("Lead"), false, am);
            else if (row == QLatin1String("Edit > Toggle Preset"))
                (void)Dialogs::Ask_Preset_Toggle(3, true, am);
            const int unused = Dialog_Window::Queued_Drivers();
            Dialog_Window::Clear_Drivers();
            QVERIFY2(unused == 0, "the dialog did not wait for the user");
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(m_ran.isEmpty(), qPrintable(QStringList(m_ran.keys()).join(' ')));
        for (const QString& line : UnitSim::Received(m_sim->Dump()).mid(lines))
            QVERIFY2(!line.startsWith(QLatin1String("set_")), qPrintable(line));
    }

    // A key held down in a modal dialog's field, through the X server's own repeat: the repeats do
    // what the first press did. Alt+F held, Alt let go a moment before the F: no f comes, however
    // long the F repeats alone. F held and Alt pressed while it repeats: the f's go on.
    void heldKeysRepeatTheirFirstPressInModalFields_data()
    {
        QTest::addColumn<QString>("keys");  // xdotool's commands
        QTest::addColumn<QString>("typed");  // a pattern for the whole text
        QTest::newRow("Alt+F held, Alt let go first")
            << "keydown alt keydown f sleep 1.0 keyup alt sleep 0.3 keyup f" << "ab";
        QTest::newRow("F held, then Alt with it")
            << "keydown f sleep 0.1 keydown alt sleep 1.0 keyup f keyup alt" << "abff+";
    }
    void heldKeysRepeatTheirFirstPressInModalFields()
    {
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        Show_Window(Easy);
        if (QTest::currentTestFailed())
            return;
        QString text = QStringLiteral("(the dialog did not open)");
        Dialog_Window::Queue_Driver([&](Dialog_Window* d) {
            const auto close = qScopeGuard([d] { d->Close(); });
            d->activateWindow();
            if (!QTest::qWaitForWindowActive(d))
                return;
            auto* field = d->findChild<QLineEdit*>(QStringLiteral("Str_Input_Name"));
            if (!field)
                return;
            QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
            if (!QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, 1000))
                return;
            QTest::keyClicks(field, QStringLiteral("ab"));
            Release_Count released(Qt::Key_F);
            QProcess xdotool;
            xdotool.start(QStringLiteral("xdotool"), keys.split(' '));
            if (!QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000)
                || !QTest::qWaitFor([&] { return released.count > 0; }, 5000)) {
                text = QStringLiteral("(xdotool: %1)").arg(QString::fromLocal8Bit(xdotool.readAllStandardError()));
                return;
            }
            text = field->text();
        });
        Window_Easy_Setup()->Sounds()->Presets_PushButton_New_Action(nullptr);
        Dialog_Window::Clear_Drivers();
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(typed)).match(text).hasMatch(), qPrintable(text));
        QVERIFY(!QApplication::activePopupWidget());
    }
};

int main(int argc, char** argv)
{
    X_Session x;
    if (!x.Start({.screen = QSize(1400, 1000), .window_manager = false, .tools = {"xdotool"}}))
        return 1;
    QApplication app(argc, argv);
    TestMenuKeysInFields tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_menu_keys_in_fields.moc"
