// A value typed into a field and not left yet is what the user sees, so every menu command of both
// windows acts on it: chosen by key or with the mouse, the command first stores it as leaving the
// field would, then runs, also where its item was disabled only because the value was not stored.
// The table runs the commands over the kinds of field (an Easy Setup sound's program number and a
// song name edited in its list row; an Advanced Settings MIDI switch value and a MIDI mapping cell)
// and checks the saved file, what the simulated unit received, or the question that was asked.
// The other way round, showing the pages marks nothing: no question at Open or Quit after it.
#include "File_Contents.h"
#include "Fresh_Application.h"
#include "Menu_Clicks.h"
#include "Quiet_Platform_Notes.h"
#include "Random_Configuration.h"
#include "UnitSim.h"

#include "advanced/Midi_Mapping_Page.h"
#include "advanced/Midi_Switches_Page.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "easysetup/Songs_Page.h"
#include "easysetup/Sounds_Page.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "model/ConfigFile.h"

#include <QClipboard>
#include <QHeaderView>
#include <QJsonArray>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

enum Field_Kind { Sound_Program, Song_Name, Switch_Value, Mapping_Cell };
enum Command { Save, Save_As, Update, Open, Read, Quit, Print };
enum Via { Key, Mouse, Close_Box };

const char* Kind_Name(int kind)
{
    switch (kind) {
    case Sound_Program: return "Sounds: a program number";
    case Song_Name: return "Songs: a name in its row";
    case Switch_Value: return "MIDI Switches: an on value";
    default: return "MIDI Mapping: a program cell";
    }
}

bool In_Advanced(int kind) { return kind == Switch_Value || kind == Mapping_Cell; }

struct Command_Row {
    Command command;
    const char* item;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const Command_Row Commands[] = {
    {Save, "FileSave", Qt::Key_S, Qt::ControlModifier},
    {Save_As, "FileSaveAs", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier},
    {Update, "FileUpdateZubrak", Qt::Key_U, Qt::ControlModifier},
    {Open, "FileOpen", Qt::Key_O, Qt::ControlModifier},
    {Read, "FileReadZubrak", Qt::Key_R, Qt::ControlModifier},
    {Quit, "FileQuit", Qt::Key_Q, Qt::ControlModifier},
    {Print, "FilePrint", Qt::Key_P, Qt::ControlModifier},
};

const QString Overwrite_Question_Start = QStringLiteral("This operation will overwrite the");
const QString Unsent_Question = QStringLiteral(
    "The PNR | JWF | Zubrak is not up-to-date. Do you want to send the current setting to the PNR | JWF | "
    "Zubrak before closing?");

// The sound, slot and switch row the fields of the table edit.
constexpr int Mapping_Preset = 0;
constexpr int Mapping_Slot = 0;
constexpr int Sound_Slot = 1;
constexpr int Switch_Row = 0;
constexpr int On_Values = 16;  // the switch table's group of on values

}  // namespace

class TestMenuCommandsTakeTypedValues : public QObject {
    Q_OBJECT
    std::unique_ptr<UnitSim> m_sim;
    QTemporaryDir m_dir;
    int m_sound = -1;   // the preset of the sound the Sounds page shows in its first row
    int m_kind = 0;     // the row's kind of field
    QString m_printed;  // the field's value in the model when the print command ran
    QByteArray m_opened;  // the configuration's file as the set-up wrote it

    QString Opened_Path() const { return m_dir.filePath(QStringLiteral("typed.hcf")); }
    // The set-up's file written again (a save of a row replaces it) and opened.
    bool Open_Afresh()
    {
        QFile file(Opened_Path());
        if (!file.open(QIODevice::WriteOnly) || file.write(m_opened) != m_opened.size())
            return false;
        file.close();
        Platform::Seam::Queue_Answer(Platform::Answer::Alternate);  // "Don't Save" what was typed
        const bool opened = Open_With_Mouse(Window_Easy_Setup(), Opened_Path());
        Platform::Seam::Clear();
        return opened;
    }

    static QMainWindow* Window_Of(int kind)
    {
        return In_Advanced(kind) ? static_cast<QMainWindow*>(Window_Main()) : static_cast<QMainWindow*>(Window_Easy_Setup());
    }
    static MenuBar* Bar_Of(int kind) { return In_Advanced(kind) ? MenuBar_Main() : MenuBar_Easy_Setup(); }

    // The field's value as a configuration holds it.
    QString Value_In(const ConfigFile::Content& c, int kind) const
    {
        switch (kind) {
        case Sound_Program: return QString::number(c.Presets[std::size_t(m_sound)].PC_Numbers_Array[Sound_Slot]);
        case Song_Name: return c.Songs.isEmpty() ? QString() : c.Songs[0]->Name;
        case Switch_Value: return QString::number(c.SW_Settings[On_Values + Switch_Row] & 0x7F);
        default: return QString::number(c.Presets[Mapping_Preset].PC_Numbers_Array[Mapping_Slot]);
        }
    }
    QString Value_In_Model(int kind) const { return Value_In(ConfigFile::Capture(App()), kind); }
    // The field's value as the unit received it.
    QString Value_On_Unit(int kind)
    {
        const QJsonObject dump = m_sim->Dump();
        switch (kind) {
        case Sound_Program: return QString::number(byte(UnitSim::Table(dump, "pc_tbl").at(m_sound * 8 + Sound_Slot)));
        case Switch_Value: return QString::number(byte(UnitSim::Table(dump, "sw_sett").at(On_Values + Switch_Row)) & 0x7F);
        case Mapping_Cell: return QString::number(byte(UnitSim::Table(dump, "pc_tbl").at(Mapping_Preset * 8 + Mapping_Slot)));
        default: return QString();
        }
    }

    // The kind's window shown (switched to with the mouse) and active.
    static void Show(int kind)
    {
        QMainWindow* shown = Window_Of(kind);
        if (!shown->isVisible()) {
            const int other = In_Advanced(kind) ? Sound_Program : Switch_Value;
            MenuBar* bar = Bar_Of(other);
            QVERIFY(Choose_With_Mouse(Window_Of(other), bar->Item("WindowMenu"),
                                      bar->Item(In_Advanced(kind) ? "WindowAdvancedSettings" : "WindowEasySetup")));
            QVERIFY(QTest::qWaitFor([shown] { return shown->isVisible(); }));
        }
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
    }

    // The field of the kind clicked into with the mouse and the value typed, not left: the widget
    // that has the focus.
    QWidget* Type_Into(int kind, const QString& value)
    {
        QWidget* field = nullptr;
        if (kind == Sound_Program || kind == Song_Name) {
            class Window_Easy_Setup* w = Window_Easy_Setup();
            if (kind == Sound_Program) {
                if (!Click_Tab(w->TabPanel_EasySetup(), w->Sounds()->Tab()))
                    return nullptr;
                Platform::List_Box* list = w->Sounds()->Presets_Listbox_Presets();
                const QPoint at(list->header()->sectionViewportPosition(0) + 5, list->visualItemRect(list->topLevelItem(0)).center().y());
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                field = w->Sounds()->Presets_Preset_No(Sound_Slot);
            } else {
                if (!Click_Tab(w->TabPanel_EasySetup(), w->Songs()->Tab()))
                    return nullptr;
                Platform::List_Box* list = w->Songs()->Songs_Listbox_SongList();
                const QRect cell = list->visualRect(list->model()->index(0, 1));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
                if (!QTest::qWaitFor([list] { return list->Cell_Editor() != nullptr; }, 1000))
                    return nullptr;
                field = list->Cell_Editor();
            }
        } else {
            Window_Main_Class* w = Window_Main();
            if (kind == Switch_Value) {
                if (!Click_Tab(w->TabPanel_Main(), w->Midi_Switches()->Tab()))
                    return nullptr;
                field = w->Midi_Switches()->SW_On_Value(Switch_Row);
            } else {
                if (!Click_Tab(w->TabPanel_Main(), w->Midi_Mapping()->Tab()))
                    return nullptr;
                field = w->Midi_Mapping()->PC_Values(Mapping_Preset * 8 + Mapping_Slot);
            }
        }
        if (!field || !field->isVisible() || !field->isEnabled())
            return nullptr;
        if (kind != Song_Name)
            QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        if (!QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, 1000))
            return nullptr;
        // Nothing is marked yet: the typed value is the only change.
        for (qint64 window : {0, 1})
            for (const char* item : {"FileSave", "FileUpdateZubrak"})
                App().Set_Item_Flag(window, QString::fromLatin1(item), false);
        auto* line = qobject_cast<QLineEdit*>(field);
        line->selectAll();
        QTest::keyClicks(line, value);
        return line->text() == value ? field : nullptr;
    }

    // A key as the user presses it; the field may be gone before the key is released (a cell editor
    // closed by the command).
    static void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QPointer<QWidget> target(widget);
        QTest::keyPress(target, key, modifiers);
        if (target)
            QTest::keyRelease(target, key, modifiers);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Quiet_Platform_Notes::Install();
        m_sim = std::make_unique<UnitSim>();
        QVERIFY2(m_sim->Start({"--unpaced", "--no-nodes"}), qPrintable(m_sim->Error()));
        Fresh_Application();
        Platform::Seam::Enable_Files();
        Platform::Seam::Clear_Files();
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        App().Event_Open();
        QVERIFY(App().ComPort->m_b_is_connected);
        Platform::Seam::Clear();

        // A configuration with sounds and songs, every slot for program numbers from 0 and the
        // first switch sending a controller, opened from its file.
        App().Reset_All();
        ConfigFile::Content content = Random_Configuration::Make(ConfigFile::Capture(App()), {7, false, Random_Configuration::Lists::Filled});
        for (byte& slot : content.PC_Settings)
            slot = byte((slot & ~0x87) | 1);
        content.SW_Settings[Switch_Row] &= byte(~0x10);
        content.SW_Settings[On_Values + Switch_Row] &= byte(~0x80);
        m_opened = ConfigFile::Write(content);
        class Window_Easy_Setup* easy = Window_Easy_Setup();
        QVERIFY(QTest::qWaitForWindowExposed(easy));
        QVERIFY(Open_Afresh());
        Platform::List_Box* sounds = easy->Sounds()->Presets_Listbox_Presets();
        QVERIFY(sounds->List_Count() > 0);
        m_sound = sounds->Row_Tag(0).toInt();
        QVERIFY(!App().Songs_Array.isEmpty());

        // The print commands record what they would print from.
        for (int kind : {Sound_Program, Switch_Value})
            Bar_Of(kind)->Set_Handler(QStringLiteral("FilePrint"), [this] {
                m_printed = Value_In_Model(m_kind);
                return true;
            });
    }
    // A row that fails may leave behind what would make the later rows fail or wait: a menu still
    // open, a dialog shown, answers and paths not taken, the windows closed by a quit that asked
    // nothing. Each row starts without them.
    void init()
    {
        Platform::Seam::Clear();
        Platform::Seam::Clear_Files();
        Dialog_Window::Clear_Drivers();
    }
    void cleanup()
    {
        if (!QTest::currentTestFailed())
            return;
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        for (int left = 0; left < 5; ++left)
            if (auto* d = qobject_cast<Dialog_Window*>(QApplication::activeModalWidget()))
                d->Close();
        init();
        if (!Window_Easy_Setup()->isVisible() && !Window_Main()->isVisible()) {
            Window_Easy_Setup()->show();
            QVERIFY(QTest::qWaitForWindowExposed(Window_Easy_Setup()));
        }
    }
    void cleanupTestCase()
    {
        App().Zubrak_Close_Communication();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        m_sim.reset();
    }

    void commandsTakeTheTypedValue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("via");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("value");
        int n = 0;
        for (int kind : {Sound_Program, Song_Name, Switch_Value, Mapping_Cell})
            for (const Command_Row& c : Commands)
                for (int via : {Key, Mouse, Close_Box}) {
                    // Song names reach only a display, which the simulated unit has none of.
                    if (kind == Song_Name && c.command == Update)
                        continue;
                    // The mouse where it takes another way than the key: the disabled items, the
                    // dialog of Save As and the question of Quit.
                    if (via == Mouse && c.command != Save && c.command != Update && c.command != Save_As && c.command != Quit)
                        continue;
                    // The window's close box quits too.
                    if (via == Close_Box && c.command != Quit)
                        continue;
                    ++n;
                    const QString value = kind == Song_Name ? QStringLiteral("Typed %1").arg(n) : QString::number(20 + n);
                    QTest::addRow("%s, %s by %s", Kind_Name(kind), c.item, via == Key ? "key" : via == Mouse ? "mouse" : "the close box")
                        << kind << int(c.command) << via << QString::fromLatin1(c.item) << int(c.key) << int(c.modifiers) << value;
                }
    }
    void commandsTakeTheTypedValue()
    {
        QFETCH(int, kind);
        QFETCH(int, command);
        QFETCH(int, via);
        QFETCH(QString, item);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, value);

        Show(kind);
        if (QTest::currentTestFailed())
            return;
        m_kind = kind;
        QWidget* field = Type_Into(kind, value);
        QVERIFY2(field, "the field cannot be typed into");
        QVERIFY2(Value_In_Model(kind) != value, "the value was stored before the command");
        Platform::Seam::Clear();
        m_printed.clear();

        QMainWindow* window = Window_Of(kind);
        MenuBar* bar = Bar_Of(kind);
        const auto choose = [&] {
            if (via == Mouse)
                return Choose_With_Mouse(window, bar->Item("FileMenu"), bar->Item(item));
            if (via == Close_Box)
                return !window->close();
            Press(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            return true;
        };

        switch (Command(command)) {
        case Save:
        case Save_As: {
            // Save writes to the file opened or saved last, Save As asks for its name.
            const QString path = command == Save ? App().File : m_dir.filePath(QStringLiteral("%1.hcf").arg(QTest::currentDataTag()));
            const QByteArray saved = Saved_Contents(path, [&] {
                if (command == Save_As)
                    Platform::Seam::Queue_Path(path);
                return choose();
            });
            ConfigFile::Content content = ConfigFile::Capture(App());
            QString problem;
            QVERIFY2(ConfigFile::Read(saved, content, App().Manufacturers_Array, &problem), qPrintable(problem));
            QCOMPARE(Value_In(content, kind), value);
            break;
        }
        case Update:
            QVERIFY(choose());
            QCOMPARE(Value_On_Unit(kind), value);
            QVERIFY(!App().Item_Flag(In_Advanced(kind) ? 0 : 1, item));
            break;
        case Open:
        case Read:
        case Quit: {
            // The command asks first, as for any change; "Cancel" keeps everything.
            Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
            QVERIFY(choose());
            const QStringList asked = Platform::Seam::Asked_Messages();
            QCOMPARE(asked.size(), 1);
            if (command == Quit)
                QCOMPARE(asked[0], Unsent_Question);
            else
                QVERIFY2(asked[0].startsWith(Overwrite_Question_Start), qPrintable(asked[0]));
            QVERIFY(window->isVisible());
            QCOMPARE(Value_In_Model(kind), value);
            break;
        }
        case Print:
            QVERIFY(choose());
            QCOMPARE(m_printed, value);
            break;
        }
    }

    // The Edit menu's commands act on the field being edited: opened with the mouse, it leaves the
    // field its focus and its selection, Copy takes the selected typed text, Paste puts the
    // clipboard's in its place, and nothing is stored yet.
    void editMenuActsOnTheField_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind : {Sound_Program, Song_Name, Switch_Value, Mapping_Cell})
            QTest::addRow("%s", Kind_Name(kind)) << kind;
    }
    void editMenuActsOnTheField()
    {
        QFETCH(int, kind);
        Show(kind);
        if (QTest::currentTestFailed())
            return;
        const QString typed = kind == Song_Name ? QStringLiteral("Copied name") : QStringLiteral("45");
        const QString pasted = kind == Song_Name ? QStringLiteral("Pasted name") : QStringLiteral("67");
        auto* field = qobject_cast<QLineEdit*>(Type_Into(kind, typed));
        QVERIFY2(field, "the field cannot be typed into");
        QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(field->selectedText(), typed);
        const QString before = Value_In_Model(kind);
        QApplication::clipboard()->setText(QStringLiteral("on the clipboard before"));

        QMainWindow* window = Window_Of(kind);
        MenuBar* bar = Bar_Of(kind);
        const auto still_editing = [&](const QString& text, const QString& selected) {
            QVERIFY2(QApplication::focusWidget() == field, "the field lost the focus");
            QCOMPARE(field->text(), text);
            QCOMPARE(field->selectedText(), selected);
            QCOMPARE(Value_In_Model(kind), before);
        };
        QVERIFY(Choose_With_Mouse(window, bar->Item("EditMenu"), bar->Item("EditCopy")));
        QCOMPARE(QApplication::clipboard()->text(), typed);
        still_editing(typed, typed);
        if (QTest::currentTestFailed())
            return;
        QApplication::clipboard()->setText(pasted);
        QVERIFY(Choose_With_Mouse(window, bar->Item("EditMenu"), bar->Item("EditPaste")));
        still_editing(pasted, QString());
    }

    // Showing a page, and the sort it restores on its lists, is no edit: once every page of both
    // windows has been shown, neither File > Open nor Quit asks anything. Last: it quits.
    void showingEveryPageAsksNothing()
    {
        class Window_Easy_Setup* easy = Window_Easy_Setup();
        Window_Main_Class* advanced = Window_Main();
        Show(Sound_Program);
        const QString path = Opened_Path();
        QVERIFY(Open_Afresh());
        // The unit gets the file, so the quit has nothing to send either.
        QVERIFY(Choose_With_Mouse(easy, easy->FileMenu(), easy->FileUpdateZubrak()));
        Platform::Seam::Clear();

        const auto show_every_page = [&] {
            for (int kind : {Sound_Program, Switch_Value}) {
                Show(kind);
                Platform::Tab_Panel* tabs = In_Advanced(kind) ? advanced->TabPanel_Main() : easy->TabPanel_EasySetup();
                for (int tab = 0; tab < tabs->Page_Count(); ++tab)
                    if (tabs->Tab_Bar()->isTabVisible(tab) && !tabs->Caption(tab).isEmpty())
                        QVERIFY2(Click_Tab(tabs, tab), qPrintable(QStringLiteral("tab %1").arg(tab)));
                QVERIFY(Click_Tab(tabs, 0));
            }
        };
        show_every_page();
        Platform::Seam::Queue_Path(path);
        QVERIFY(Choose_With_Mouse(advanced, advanced->FileMenu(), advanced->FileOpen()));
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        QVERIFY(Choose_With_Mouse(advanced, advanced->FileMenu(), advanced->FileUpdateZubrak()));
        Platform::Seam::Clear();

        show_every_page();
        int exits = 0;
        App_Hooks::Exit() = [&exits](int) { ++exits; };
        QVERIFY(Choose_With_Mouse(advanced, advanced->FileMenu(), advanced->FileQuit()));
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        QCOMPARE(exits, 1);
        App_Hooks::Exit() = {};
    }
};

QTEST_MAIN(TestMenuCommandsTakeTypedValues)
#include "tst_menu_commands_take_typed_values.moc"
