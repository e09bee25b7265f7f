// Greyed controls of both windows do nothing, through the real windows: a configuration opened with
// File > Open, the control greyed the way the program greys it, then pressed and clicked with the
// left and the right button (through the window, as the pointer finds the control, and at the
// control itself) or keys typed at it. Nothing opens, the configuration and the Save and Update
// marks stay as they were, and the simulated unit hears nothing. The same controls enabled still do
// what they do. The pointer's entry and exit still reach a greyed control: a read-out shows what it
// stands for while the pointer is over it, and changes nothing.
#include "File_Contents.h"
#include "Fresh_Application.h"
#include "Menu_Clicks.h"
#include "Modal_Watchdog.h"
#include "UnitSim.h"

#include "advanced/Midi_Mapping_Page.h"
#include "advanced/Super_User_Page.h"
#include "app/MenuBar.h"
#include "easysetup/Sounds_Page.h"
#include "model/ConfigFile.h"
#include "pedals/Sorvendix_Page.h"
#include "pedals/Wah_Page.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"

#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

enum class Window { Advanced, Easy_Setup };

// What a row does to the control: press both buttons or type keys.
enum class Input { Clicks, Keys };

// Shown top-level windows other than the two main windows: every dialog, modal or not.
QStringList Shown_Windows()
{
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMainWindow*>(w) && w->windowType() != Qt::ToolTip
            && w->windowType() != Qt::Popup)
            shown << (w->windowTitle().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->windowTitle());
    return shown;
}

void Close_Shown_Windows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Dialog_Window*>(w); d && d->isVisible())
            d->Close();
    QCoreApplication::processEvents();
}

// The marks that make Save, Update and the pedal bank save ask, in both windows.
QList<bool> Marks()
{
    QList<bool> marks;
    for (int window : {0, 1})
        for (const char* item : {"FileSave", "FileUpdateZubrak"})
            marks << App().Item_Flag(window, QString::fromLatin1(item));
    marks << App().Item_Flag(0, QStringLiteral("FileSaveWah"));
    return marks;
}

QByteArray Configuration() { return ConfigFile::Write(ConfigFile::Capture(App())); }

}  // namespace

class TestGreyedControls : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    Window_Main_Class* w = nullptr;
    class Window_Easy_Setup* easy = nullptr;

    // The factory configuration with expression pedal 1 in mode 3 (the pedal alone takes the last
    // slot, whose function stays 0) and, with a sound, one sound ("Clean") that sets the pedal to
    // controller 7 of the one device.
    QString Write_File(bool with_sound)
    {
        ConfigFile::Content c = ConfigFile::Capture(App());
        auto amp = std::make_shared<Device_Settings>();
        amp->ID = 40;
        amp->Name = QStringLiteral("Amp");
        c.Devices = {amp};
        c.Highest_Device_Index_Number = 40;
        RefList<Expression_Pedal_Settings> pedals;
        for (const auto& p : c.Expression_Pedals)
            pedals << std::make_shared<Expression_Pedal_Settings>(*p);
        pedals[0]->Operation_Mode_ID = 3;
        pedals[0]->Rel_Device_ID = 40;
        c.Expression_Pedals = pedals;
        c.PC_Settings[7] = 0;
        Preset& clean = c.Presets[0];
        clean.Used = with_sound;
        clean.Name = QStringLiteral("Clean");
        clean.Exp_Pedal_Device_ID[0] = 40;
        clean.CC_Numbers_Array[7] = 7;
        const QString path = m_dir.filePath(QStringLiteral("factory.hcf"));
        QFile f(path);
        const QByteArray bytes = ConfigFile::Write(c);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // The program as a user starts it offline, the file opened in the window the row needs.
    bool Start(Window window, bool with_sound = true)
    {
        Fresh_Offline_Start();
        const QString path = Write_File(with_sound);
        if (path.isEmpty())
            return false;
        easy = Window_Easy_Setup();
        QMainWindow* shown = easy;
        if (window == Window::Advanced) {
            w = Choose_Advanced_Settings();
            if (!w)
                return false;
            shown = w;
        }
        Platform::Seam::Queue_Path(path);
        const bool chosen = window == Window::Advanced ? Choose_With_Mouse(w, w->FileMenu(), w->FileOpen())
                                                       : Choose_With_Mouse(easy, easy->FileMenu(), easy->FileOpen());
        w = Window_Main();
        return chosen && QTest::qWaitForWindowActive(shown) && App().Presets_Array[0]->Used == with_sound
               && App().Expression_Pedal_Settings_Array[0]->Operation_Mode_ID == 3;
    }

    Midi_Mapping_Page* Mapping() { return w->Midi_Mapping(); }
    Sounds_Page* Sounds() { return easy->Sounds(); }

    bool Show_Mapping()
    {
        return Click_Tab(w->TabPanel_Main(), Mapping()->Tab());
    }

    // Slot 5 set to "Convert incoming CC" with the menu, as a user does.
    bool Convert_Slot_5() { return Show_Mapping() && Choose_Popup_Item(Mapping()->PC_Function(4), 4); }

    // Preset 1's controller number of slot 5 typed into its cell.
    void Type_CC_Of_Slot_5()
    {
        Platform::Text_Field* cell = Mapping()->PC_Values(4);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClicks(cell, "20");
        QTest::keyClick(cell, Qt::Key_Tab);
    }

    bool Table_Disabled()
    {
        Platform::Radio_Button* off = Mapping()->PC_Table_Enable_RadioButton(1);
        QTest::mouseClick(off, Qt::LeftButton, {}, QPoint(5, off->height() / 2));
        return off->Value() && !Mapping()->PC_Group_Box_1()->isEnabled();
    }

    bool Show_Sounds(bool select_clean)
    {
        if (!Click_Tab(easy->TabPanel_EasySetup(), Sounds()->Tab()))
            return false;
        Platform::List_Box* list = Sounds()->Presets_Listbox_Presets();
        if (!select_clean)
            return list->List_Index() < 0;
        if (list->List_Count() < 1)
            return false;
        const QRect row = list->visualItemRect(list->topLevelItem(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        return list->List_Index() == 0;
    }

    // The control under test, made ready the way the row says; nullptr when that failed.
    QWidget* Prepare(const QString& row)
    {
        if (row == "MIDI Mapping: Scale mark of a converting slot, its CC # empty") {
            if (!Start(Window::Advanced) || !Convert_Slot_5())
                return nullptr;
            return Mapping()->PC_CC_Scale_Flag(4);
        }
        if (row == "MIDI Mapping Disabled: Scale mark, its CC # typed"
            || row == "MIDI Mapping: Scale mark, its CC # typed") {
            if (!Start(Window::Advanced) || !Convert_Slot_5())
                return nullptr;
            Type_CC_Of_Slot_5();
            if (row.contains("Disabled") && !Table_Disabled())
                return nullptr;
            return Mapping()->PC_CC_Scale_Flag(4);
        }
        if (row == "MIDI Mapping Disabled: caption Prog #" || row == "MIDI Mapping: caption Prog #") {
            if (!Start(Window::Advanced) || !Show_Mapping() || (row.contains("Disabled") && !Table_Disabled()))
                return nullptr;
            return Mapping()->PC_Text_No(0);
        }
        if (row == "MIDI Mapping Disabled: caption CC #") {
            if (!Start(Window::Advanced) || !Convert_Slot_5() || !Table_Disabled())
                return nullptr;
            return Mapping()->PC_Text_No(4);
        }
        if (row == "MIDI Mapping Disabled: program cell") {
            if (!Start(Window::Advanced) || !Show_Mapping() || !Table_Disabled())
                return nullptr;
            return Mapping()->PC_Values(0);
        }
        if (row == "MIDI Mapping Disabled: transmit channel pop-up") {
            if (!Start(Window::Advanced) || !Show_Mapping() || !Table_Disabled())
                return nullptr;
            // The first slot with a function shows its channel.
            for (int s = 0; s < 8; ++s)
                if (Platform::Popup_Menu* channel = Mapping()->PC_TX_CH(s); channel && channel->isVisibleTo(w))
                    return channel;
            return nullptr;
        }
        if (row.startsWith("Tarnwick") || row.startsWith("Sorvendix:")) {
            const bool sorvendix = row.startsWith("Sorvendix");
            if (!Start(Window::Advanced) || !Click_Tab(w->TabPanel_Main(), w->Wah()->Tab())
                || !Choose_Popup_Item(w->Wah()->Wah_Effects_Model_Selector(), sorvendix ? 1 : 0))
                return nullptr;
            // The range label stays greyed so that its row reads grey.
            if (sorvendix)
                return w->Sorvendix()->Sorvendix_Value_Range();
            // With no pedal to take it, the init position is greyed.
            if (row == "Tarnwick, no pedal: value of the init position")
                return w->Wah()->Wah_Value_VCA_init();
            // The lowest value counts for the volume mode alone.
            if (row == "Tarnwick, DidIro mode: lowest value" && w->Wah()->Wah_VCA_Select(0)->Value())
                return w->Wah()->Wah_Value_Lowest_Val();
            return nullptr;
        }
        if (row == "Sounds: trash can of a pedal column whose slot has no function"
            || row == "Sounds: trash can with no sound selected") {
            const bool sound = !row.contains("no sound");
            if (!Start(Window::Easy_Setup, sound) || !Show_Sounds(sound))
                return nullptr;
            return Sounds()->Presets_Btn_Expression_Delete(1);
        }
        if (row == "Sounds: trash can of a pedal column whose slot has a function") {
            if (!Start(Window::Easy_Setup))
                return nullptr;
            // The slot gets a function on the Advanced Settings window's MIDI Mapping page.
            if (!Choose_With_Mouse(easy, easy->WindowMenu(), easy->WindowAdvancedSettings()))
                return nullptr;
            w = Window_Main();
            if (!QTest::qWaitForWindowActive(w) || !Show_Mapping() || !Choose_Popup_Item(Mapping()->PC_Function(7), 3))
                return nullptr;
            if (!Choose_With_Mouse(w, w->WindowMenu(), w->WindowEasySetup()) || !QTest::qWaitForWindowActive(easy)
                || !Show_Sounds(true))
                return nullptr;
            return Sounds()->Presets_Btn_Expression_Delete(1);
        }
        if (row == "Sounds: Scale mark of a converting slot, its CC # empty") {
            if (!Start(Window::Easy_Setup))
                return nullptr;
            if (!Choose_With_Mouse(easy, easy->WindowMenu(), easy->WindowAdvancedSettings()))
                return nullptr;
            w = Window_Main();
            if (!QTest::qWaitForWindowActive(w) || !Convert_Slot_5())
                return nullptr;
            if (!Choose_With_Mouse(w, w->WindowMenu(), w->WindowEasySetup()) || !QTest::qWaitForWindowActive(easy)
                || !Show_Sounds(true))
                return nullptr;
            return Sounds()->Presets_CC_Scale(4);
        }
        return nullptr;
    }

    // The row's input at the control: real events, through its window and at the widget.
    static void Give(Input input, QWidget* control)
    {
        QWindow* window = control->window()->windowHandle();
        const QPoint at = control->rect().center();
        const QPoint in_window = control->mapTo(control->window(), at);
        switch (input) {
        case Input::Clicks:
            for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
                QTest::mouseClick(window, button, {}, in_window);
                QTest::mouseClick(control, button, {}, at);
                QTest::mousePress(control, button, {}, at);
                QTest::mouseRelease(control, button, {}, at);
            }
            QTest::mouseDClick(control, Qt::LeftButton, {}, at);
            break;
        case Input::Keys:
            QTest::mouseClick(window, Qt::LeftButton, {}, in_window);
            QTest::keyClicks(control, "45");
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Delete})
                QTest::keyClick(control, key);
            break;
        }
        QCoreApplication::processEvents();
    }

    // The read-out row's label shows the raw MIDI value of this slider in this display.
    struct Read_Out {
        Platform::Slider* slider = nullptr;
        Platform::Label* display = nullptr;
    };
    Read_Out Read_Out_Of(const QString& row) const
    {
        if (row.startsWith("Sorvendix"))
            return {w->Sorvendix()->Sorvendix_Range(), w->Sorvendix()->Sorvendix_Midi_Value_Display()};
        if (row.startsWith("Tarnwick, DidIro"))
            return {w->Wah()->Wah_VCA_Low_Val(), w->Wah()->Wah_Midi_Value_Display()};
        if (row.startsWith("Tarnwick"))
            return {w->Wah()->Wah_VCA_init_Position(), w->Wah()->Wah_Midi_Value_Display()};
        return {};
    }

    // Nothing a click or a key could have done: no window, no message, the configuration and the
    // marks as they were, nothing sent.
    void Verify_Nothing_Done(UnitSim& sim, const QByteArray& configuration, const QList<bool>& marks)
    {
        QVERIFY2(Shown_Windows().isEmpty(), qPrintable(Shown_Windows().join(", ")));
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        QVERIFY(Configuration() == configuration);
        QCOMPARE(Marks(), marks);
        QCOMPARE(UnitSim::Received(sim.Dump()), QStringList());
    }

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void cleanup()
    {
        Close_Shown_Windows();
        Platform::Seam::Clear();
        if (App().ComPort)
            App().Zubrak_Close_Communication();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        w = nullptr;
        easy = nullptr;
    }

    void greyedControlsDoNothing_data()
    {
        QTest::addColumn<int>("input");
        const QList<QPair<const char*, Input>> rows = {
            {"MIDI Mapping: Scale mark of a converting slot, its CC # empty", Input::Clicks},
            {"MIDI Mapping Disabled: Scale mark, its CC # typed", Input::Clicks},
            {"MIDI Mapping Disabled: caption Prog #", Input::Clicks},
            {"MIDI Mapping Disabled: caption CC #", Input::Clicks},
            {"MIDI Mapping Disabled: program cell", Input::Keys},
            {"Sounds: trash can of a pedal column whose slot has no function", Input::Clicks},
            {"Sounds: trash can with no sound selected", Input::Clicks},
            {"Sounds: Scale mark of a converting slot, its CC # empty", Input::Clicks},
        };
        for (const auto& [row, input] : rows)
            QTest::newRow(row) << int(input);
    }

    void greyedControlsDoNothing()
    {
        QFETCH(int, input);
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        QWidget* control = Prepare(row);
        QVERIFY2(control, "the row's control could not be made ready");
        QVERIFY(control->isVisibleTo(control->window()));
        QVERIFY(!control->isEnabled());
        QVERIFY2(Shown_Windows().isEmpty(), qPrintable(Shown_Windows().join(", ")));

        // The unit waits from here on: anything the input sent would reach it.
        UnitSim sim;
        QVERIFY2(sim.Start({QStringLiteral("--unpaced")}), qPrintable(sim.Error()));
        const QByteArray configuration = Configuration();
        const QList<bool> marks = Marks();

        Modal_Watchdog watchdog(20000);
        Give(Input(input), control);
        QVERIFY(!watchdog.fired);
        Verify_Nothing_Done(sim, configuration, marks);
    }

    // The pedal pages' greyed value labels show their slider's raw MIDI value while the pointer is
    // over them, as the others do, and hide it when it leaves unless the super-user page's
    // value-display box keeps it shown; the greyed transmit channel pop-up records the channel it
    // shows. Clicks on them still change nothing.
    void greyedReadOutsShowWhatTheyStandFor_data()
    {
        QTest::addColumn<bool>("display_kept");  // the value-display box checked
        // Each pedal page keeps its own display.
        for (const char* row : {"Sorvendix: range", "Tarnwick, DidIro mode: lowest value"})
            for (const bool kept : {false, true})
                QTest::addRow("%s%s", row, kept ? ", value display kept" : "") << kept;
        QTest::newRow("Tarnwick, no pedal: value of the init position") << false;
        QTest::newRow("MIDI Mapping Disabled: transmit channel pop-up") << false;
    }

    void greyedReadOutsShowWhatTheyStandFor()
    {
        QFETCH(bool, display_kept);
        QString row = QString::fromLatin1(QTest::currentDataTag());
        row.remove(QStringLiteral(", value display kept"));
        QWidget* control = Prepare(row);
        QVERIFY2(control, "the row's control could not be made ready");
        QVERIFY(control->isVisibleTo(control->window()));
        QVERIFY(!control->isEnabled());
        QVERIFY2(Shown_Windows().isEmpty(), qPrintable(Shown_Windows().join(", ")));
        const Read_Out read_out = Read_Out_Of(row);
        if (display_kept)
            w->Super_User()->SU_Show_Wah_Midi_Value_Display()->Set_Value(true);
        if (read_out.display)
            read_out.display->Set_Text(QStringLiteral("-"));
        const auto display_shown = [&read_out] { return read_out.display->isVisibleTo(read_out.display->window()); };
        QCOMPARE(read_out.display && display_shown(), display_kept);
        const QByteArray configuration = Configuration();
        const QList<bool> marks = Marks();
        UnitSim sim;
        QVERIFY2(sim.Start({QStringLiteral("--unpaced")}), qPrintable(sim.Error()));

        w->Last_MIDI_CH = 16;  // no channel recorded yet
        QWindow* window = control->window()->windowHandle();
        // Over the window's bottom left corner nothing shows a value.
        const QPoint away(2, control->window()->height() - 2);
        QTest::mouseMove(window, away);
        QTest::mouseMove(window, control->mapTo(control->window(), control->rect().center()));
        if (read_out.display) {
            QVERIFY(display_shown());
            QCOMPARE(read_out.display->Text(), QString::number(read_out.slider->Value()));
            QTest::mouseMove(window, away);
            QCOMPARE(display_shown(), display_kept);
        } else {
            auto* channel = qobject_cast<Platform::Popup_Menu*>(control);
            QVERIFY(channel && channel->List_Index() >= 0);
            QCOMPARE(int(w->Last_MIDI_CH), channel->List_Index());
            QTest::mouseMove(window, away);
        }

        Modal_Watchdog watchdog(20000);
        Give(Input::Clicks, control);
        QVERIFY(!watchdog.fired);
        Verify_Nothing_Done(sim, configuration, marks);
    }

    // The same controls enabled: the caption and the mark open their dialogs, the trash can
    // empties the pedal row of the sound.
    void enabledControlsStillWork_data()
    {
        QTest::addColumn<QString>("opens");  // the dialog's title; empty: the trash can
        QTest::newRow("MIDI Mapping: caption Prog #") << QStringLiteral("Special Functions");
        QTest::newRow("MIDI Mapping: Scale mark, its CC # typed") << QStringLiteral("Scale");
        QTest::newRow("Sounds: trash can of a pedal column whose slot has a function") << QString();
    }

    void enabledControlsStillWork()
    {
        QFETCH(QString, opens);
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        QWidget* control = Prepare(row);
        QVERIFY2(control, "the row's control could not be made ready");
        QVERIFY(control->isEnabled());
        QVERIFY2(Shown_Windows().isEmpty(), qPrintable(Shown_Windows().join(", ")));
        QWidget* top = control->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, control->mapTo(top, control->rect().center()));
        QCoreApplication::processEvents();
        if (!opens.isEmpty()) {
            QTRY_VERIFY2(Shown_Windows().join(", ").contains(opens), qPrintable(Shown_Windows().join(", ")));
            return;
        }
        const Preset& clean = *App().Presets_Array[0];
        QCOMPARE(clean.Exp_Pedal_Device_ID[0], No_Device_ID);
        QCOMPARE(clean.CC_Numbers_Array[7], byte(255));
        QVERIFY(easy->Save_Mark() && easy->Update_Mark());
    }
};

QTEST_MAIN(TestGreyedControls)
#include "tst_greyed_controls.moc"
