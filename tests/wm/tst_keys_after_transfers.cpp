// The keyboard after a transfer, on a real X server with a window manager (the suite starts its own
// Xvfb and openbox and runs on the xcb platform). The simulated unit answers at once, so a transfer
// opens and closes its busy wheel and progress window before the manager has mapped them; afterwards
// the window that was in front has its keys again, on the control that had them: a menu shortcut
// pressed through the X server (xdotool) opens its dialog, answered by the seam. A missing tool fails
// the suite.
#include "Fresh_Application.h"
#include "Status_Windows_Seen.h"
#include "Transfer_Messages.h"
#include "UnitSim.h"
#include "X_Session.h"

#include "advanced/Foot_Controller_Page.h"
#include "advanced/Loops_Page.h"
#include "app/MenuBar.h"
#include "dialogs/Dialog_Openers.h"
#include "dialogs/Dialog_Support.h"
#include "dialogs/Window_Display_Text.h"
#include "easysetup/Rig_Page.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "pedals/Wah_Page.h"
#include "platform/Dialog_Parent.h"
#include "platform/ListBox.h"
#include "platform/Window_Place.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTabBar>
#include <QTemporaryDir>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

enum Transfer { Read, Update, Node_Refresh, Pedal_Read };


QString Title(const QWindow* w) { return w ? QStringLiteral("\"%1\"").arg(w->title()) : QStringLiteral("none"); }


}  // namespace

class Tst_Keys_After_Transfers : public QObject {
    Q_OBJECT
    UnitSim sim;
    QTemporaryDir m_dir;

    // The window in front for the row, shown through the other's Window menu.
    QMainWindow* Show(int window)
    {
        if (window == 0)
            return Window_Main()->isVisible() ? Window_Main() : Choose_Advanced_Settings();
        class Window_Easy_Setup* easy = Window_Easy_Setup();
        if (!easy->isVisible() && !Choose_With_Mouse(Window_Main(), Window_Main()->WindowMenu(), Window_Main()->WindowEasySetup()))
            return nullptr;
        return QTest::qWaitFor([easy] { return easy->isVisible(); }) && QTest::qWaitForWindowExposed(easy) ? easy : nullptr;
    }

    // Write Text to Display opened over the Advanced Settings window `w`, following the Foot
    // Controller page's node list button, once it has the keyboard (the test fails otherwise).
    QPointer<Window_Display_Text> Open_Display_Text(QMainWindow* w)
    {
        Window_Main()->TabPanel_Main()->Set_Value(Window_Main()->Foot_Controller()->Tab());
        Dialogs::Open_Display_Text_Dialog(Platform::Content_Rect(w).topLeft() + QPoint(265, 140),
                                          Window_Main()->Foot_Controller()->FC_Btn_Get_Footctrlr_Info());
        const QPointer<Window_Display_Text> text = Dialog_Support::Shared_Instance<Window_Display_Text>();
        if (!QTest::qWaitFor([&] { return text->isActiveWindow() && X_Focus() == text->winId(); }, 3000))
            QTest::qFail("Write Text to Display did not take the keyboard", __FILE__, __LINE__);
        return text;
    }

    // The control that has the keyboard in the window before the transfer: the device list of the
    // Guitar Rig page, the tab bar of the Advanced Settings window.
    QWidget* Control_For(int window)
    {
        if (window == 1)
            return Window_Easy_Setup()->Rig()->Rig_Listbox_Devices();
        for (QTabBar* tabs : Window_Main()->findChildren<QTabBar*>())
            if (tabs->isVisible())
                return tabs;
        return nullptr;
    }

    // The user starts the transfer: its menu key, or a click on its button on the page shown.
    void Start_Transfer(int window, int transfer)
    {
        switch (transfer) {
        case Read:
            // Nothing unsaved: the read asks nothing first.
            for (int i : {0, 1})
                App().Set_Item_Flag(i, QStringLiteral("FileSave"), false);
            X_Do({QStringLiteral("key"), QStringLiteral("ctrl+r")});
            break;
        case Update:
            App().Set_Item_Flag(window, QStringLiteral("FileUpdateZubrak"), true);
            X_Do({QStringLiteral("key"), QStringLiteral("ctrl+u")});
            break;
        case Node_Refresh:
            X_Click(Window_Main()->Foot_Controller()->FC_Btn_Get_Footctrlr_Info());
            break;
        case Pedal_Read:
            X_Click(Window_Main()->Wah()->Wah_Btn_Read_Preset());
            break;
        }
    }

private slots:
    void initTestCase()
    {
        Fresh_Offline_Start();
        QVERIFY2(sim.Start({"--unpaced", "--pedal", "tarnwick", "--pedal", "sorvendix:B"}), qPrintable(sim.Error()));
        App().ComPort->Set_Window_Factory(Link_Default_Windows());
        // Connected once: every transfer of the rows is a quick one.
        QVERIFY(App().Zubrak_Open_Communication());
        // The configuration has a file: File > Save writes it without asking.
        Platform::Seam::Queue_Path(m_dir.filePath(QStringLiteral("rig.hcf")));
        QVERIFY(App().Menu_Bar_Easy_Setup->Choose(QStringLiteral("FileSaveAs")));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("rig.hcf"))));
    }
    void cleanupTestCase()
    {
        App().Zubrak_Close_Communication();
        sim.Stop();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    // Each transfer a few times, after Ctrl+S as a user saves before a read: afterwards Ctrl+Shift+S
    // pressed through the server opens Save As, and the control that had the keyboard has it again.
    void menuKeyWorksAfterAQuickTransfer_data()
    {
        QTest::addColumn<int>("window");  // 0 Advanced Settings, 1 Easy Setup
        QTest::addColumn<int>("transfer");
        QTest::addColumn<int>("rounds");  // the reads lose the keys most often
        QTest::newRow("Easy Setup, File > Read") << 1 << int(Read) << 10;
        QTest::newRow("Easy Setup, File > Update") << 1 << int(Update) << 4;
        QTest::newRow("Advanced Settings, File > Read") << 0 << int(Read) << 10;
        QTest::newRow("Advanced Settings, foot controller list") << 0 << int(Node_Refresh) << 4;
        QTest::newRow("Advanced Settings, Tarnwick preset read") << 0 << int(Pedal_Read) << 4;
    }
    void menuKeyWorksAfterAQuickTransfer()
    {
        QFETCH(int, window);
        QFETCH(int, transfer);
        QFETCH(int, rounds);
        QMainWindow* w = Show(window);
        QVERIFY2(w, "the window did not show");
        QWidget* control = Control_For(window);
        QVERIFY(control);
        // The page of the button clicked is shown; the pedal read reads the preset selected.
        if (transfer == Node_Refresh)
            Window_Main()->TabPanel_Main()->Set_Value(Window_Main()->Foot_Controller()->Tab());
        if (transfer == Pedal_Read) {
            Window_Main()->TabPanel_Main()->Set_Value(Window_Main()->Wah()->Tab());
            // The Tarnwick page (the unit's pedal on output A).
            Platform::Popup_Menu* model = Window_Main()->Wah()->Wah_Effects_Model_Selector();
            for (int i = 0; i < model->List_Count(); ++i)
                if (model->List(i) == QLatin1String("Tarnwick"))
                    model->Set_List_Index(i);
            QVERIFY(QTest::qWaitFor([] { return Window_Main()->Wah()->Wah_Btn_Read_Preset()->isVisible(); }));
            auto* presets = Window_Main()->Wah()->Wah_Listbox_Presets();
            QVERIFY(presets->List_Count() > 0);
            presets->Set_List_Index(0);
        }
        const QString started_by = transfer == Read ? QStringLiteral("Ctrl+R") : transfer == Update ? QStringLiteral("Ctrl+U") : QStringLiteral("the click");
        for (int round = 1; round <= rounds; ++round) {
            const QString at = QStringLiteral("round %1: ").arg(round);
            control->setFocus();
            // Active for the server too: the last round's dialog may still be taking the keyboard along.
            QVERIFY2(QTest::qWaitFor([&] { return w->isActiveWindow() && QApplication::focusWidget() == control && X_Focus() == w->winId(); }, 3000),
                     qPrintable(at + QStringLiteral("the window is not in front before the transfer")));
            // The user saves first, as before a read: the configuration is in its file again.
            App().Set_Item_Flag(window, QStringLiteral("FileSave"), true);
            X_Do({QStringLiteral("key"), QStringLiteral("ctrl+s")});
            QVERIFY2(QTest::qWaitFor([&] { return !App().Item_Flag(window, QStringLiteral("FileSave")); }, 3000),
                     qPrintable(at + QStringLiteral("Ctrl+S saved nothing")));
            // A read connects first, as the start-up read does: the search's wheel comes and goes too.
            if (transfer == Read)
                App().Zubrak_Close_Communication();
            Platform::Seam::Clear();
            const Status_Windows_Seen windows;
            Start_Transfer(window, transfer);
            const bool started = QTest::qWaitFor([&] { return windows.shown > 0; }, 2000);
            QVERIFY2(started, qPrintable(at + started_by + QStringLiteral(" started no transfer (the toolkit took %1 as having the keyboard)")
                                                          .arg(Title(QGuiApplication::focusWindow()))));
            QVERIFY2(QTest::qWaitFor([] { return !Status_Window_Shown() && !App().ComPort->Transfer_Running(); }, 20000),
                     qPrintable(at + QStringLiteral("the transfer did not end")));
            QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(),
                     qPrintable(at + QStringLiteral("the transfer told: ") + Platform::Seam::Asked_Messages().join(QLatin1String(" | "))));
            // The control the window gives the keyboard now: a menu command ends the editing first
            // and the refresh may choose another, but never one on a page not shown, where typing
            // would change what the user cannot see.
            QPointer<QWidget> focused = w->focusWidget();
            if (focused && !focused->isVisible())
                QFAIL(qPrintable(at + focused->objectName() + QStringLiteral(" on a page not shown has the keyboard")));
            // The window system's answers to the status windows' short lives come in.
            QTest::qWait(150);
            const bool control_back = w->isActiveWindow() && (!focused || QApplication::focusWidget() == focused);
            const QString believed = Title(QGuiApplication::focusWindow());
            const qsizetype asked = Platform::Seam::Asked_Files().size();
            // Save As answered with the file the configuration has, so Save goes on writing it.
            Platform::Seam::Queue_Path(m_dir.filePath(QStringLiteral("rig.hcf")));
            X_Do({QStringLiteral("key"), QStringLiteral("ctrl+shift+s")});
            const bool opened = QTest::qWaitFor([&] { return Platform::Seam::Asked_Files().size() > asked; }, 1500);
            const QString state = QStringLiteral(" (the toolkit took %1 as having the keyboard; the server 0x%2, the window is 0x%3)")
                                      .arg(believed).arg(X_Focus(), 0, 16).arg(w->winId(), 0, 16);
            QVERIFY2(opened, qPrintable(at + QStringLiteral("Ctrl+Shift+S opened no Save As") + state));
            QVERIFY2(Platform::Seam::Asked_Files().constLast().save, qPrintable(at + QStringLiteral("another file dialog opened")));
            QVERIFY2(control_back, qPrintable(at + QStringLiteral("the control did not have the keyboard again") + state));
        }
    }

    // Typing in a line of Write Text to Display, a menu key, typing on, through the server: the
    // manager passes over that window (a tool window) when it picks the window that takes the
    // keyboard after the command's status windows close, and once the command is done the line has
    // it again, so the rest of the typing lands there.
    void typingGoesOnInTheDisplayTextWindowAfterAMenuKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Update") << "ctrl+u";
        QTest::newRow("Read") << "ctrl+r";
    }
    void typingGoesOnInTheDisplayTextWindowAfterAMenuKey()
    {
        QFETCH(QString, key);
        QMainWindow* w = Show(0);
        QVERIFY2(w, "the window did not show");
        const QPointer<Window_Display_Text> text = Open_Display_Text(w);
        const auto close = qScopeGuard([text] {
            if (text)
                text->Close();
        });
        if (QTest::currentTestFailed())
            return;
        Platform::Text_Field* line = text->Str_Input_Name(1);
        X_Click(line);
        QVERIFY2(QTest::qWaitFor([line] { return QApplication::focusWidget() == line; }, 2000), "the line cannot be clicked into");
        X_Do({QStringLiteral("type"), QStringLiteral("AB")});
        QTRY_COMPARE(line->text(), QStringLiteral("AB"));
        // An update to send, nothing unsaved for a read to ask about.
        App().Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), true);
        App().Set_Item_Flag(0, QStringLiteral("FileSave"), false);
        Platform::Seam::Clear();
        const Status_Windows_Seen windows;
        X_Do({QStringLiteral("key"), key});
        QVERIFY2(QTest::qWaitFor([&] { return windows.shown > 0; }, 2000), "the key started no transfer");
        QVERIFY2(QTest::qWaitFor([] { return !Status_Window_Shown() && !App().ComPort->Transfer_Running(); }, 20000),
                 "the transfer did not end");
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join(QLatin1String(" | "))));
        QVERIFY2(QTest::qWaitFor([&] { return X_Focus() == text->winId() && QApplication::focusWidget() == line; }, 3000),
                 qPrintable(QStringLiteral("the line did not have the keyboard again (the server has it on 0x%1)").arg(X_Focus(), 0, 16)));
        X_Do({QStringLiteral("type"), QStringLiteral("CD")});
        QTRY_COMPARE(line->text(), QStringLiteral("ABCD"));
    }

    // The toolkit keeps taking a window as having the keyboard after the server gave the keyboard
    // to the main window: the word came while a modal window not on the screen held the windows
    // (the hold of a window shown behind another program), and the toolkit passed it on to that
    // window. Then the window it takes hides without the server's keyboard moving (Write Text to
    // Display, whose button the user's click on another tab hides): the toolkit is told, and the
    // main window has the keyboard, on the tab bar clicked, and its menu keys.
    void keyboardBackAfterTheWindowTakenHides()
    {
        QMainWindow* w = Show(0);
        QVERIFY2(w, "the window did not show");
        const QPointer<Window_Display_Text> text = Open_Display_Text(w);
        if (QTest::currentTestFailed())
            return;
        {
            QWidget hold;
            hold.setAttribute(Qt::WA_DontShowOnScreen);
            hold.setWindowModality(Qt::ApplicationModal);
            hold.show();
            X_Do({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(w->winId())});
            QVERIFY2(QTest::qWaitFor([&] { return X_Focus() == w->winId(); }, 3000), "the server gave the window no keyboard");
            QTest::qWait(100);
            QVERIFY2(text->isActiveWindow(), "the toolkit took the word itself");
        }
        QTabBar* tabs = nullptr;
        for (QTabBar* t : w->findChildren<QTabBar*>())
            if (t->isVisible())
                tabs = t;
        QVERIFY(tabs);
        const int loops = int(Window_Main()->Loops()->Tab());
        X_Click_At(tabs->mapToGlobal(tabs->tabRect(loops).center()));
        QVERIFY2(QTest::qWaitFor([&] { return tabs->currentIndex() == loops && !text->isVisible(); }, 2000),
                 "the click on the tab hid no Write Text to Display");
        QVERIFY2(QTest::qWaitFor([&] { return w->isActiveWindow() && QApplication::focusWidget() && QApplication::focusWidget()->window() == w; }, 1500),
                 qPrintable(QStringLiteral("the window did not have the keyboard again (the toolkit took %1 as having it)").arg(Title(QGuiApplication::focusWindow()))));
        const qsizetype asked = Platform::Seam::Asked_Files().size();
        Platform::Seam::Queue_Path(m_dir.filePath(QStringLiteral("rig.hcf")));
        X_Do({QStringLiteral("key"), QStringLiteral("ctrl+shift+s")});
        QVERIFY2(QTest::qWaitFor([&] { return Platform::Seam::Asked_Files().size() > asked; }, 1500), "Ctrl+Shift+S opened no Save As");
    }

    // The window system gives the keyboard to the main window while a status window holds the
    // program's windows before the window manager has mapped it: the toolkit passes that word on to
    // the status window, to take once mapped, and takes no window as having the keyboard meanwhile.
    // The status window closes and goes unmapped (a quick transfer's): the main window has the
    // keyboard and its menu keys again.
    void keyboardBackAfterAStatusWindowGoesUnmapped()
    {
        QMainWindow* w = Show(1);
        QVERIFY2(w, "the window did not show");
        w->activateWindow();
        QVERIFY2(QTest::qWaitFor([w] { return w->isActiveWindow() && X_Focus() == w->winId(); }, 3000),
                 "the window did not have the keyboard to start with");
        // Another client's window that no window manager handles takes the keyboard for a moment.
        xcb_connection_t* other = xcb_connect(nullptr, nullptr);
        const auto disconnect = qScopeGuard([other] { xcb_disconnect(other); });
        QVERIFY(!xcb_connection_has_error(other));
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
        const xcb_window_t away = xcb_generate_id(other);
        const quint32 override_redirect = 1;
        xcb_create_window(other, XCB_COPY_FROM_PARENT, away, screen->root, 0, 0, 8, 8, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &override_redirect);
        xcb_map_window(other, away);
        const auto give_keyboard = [other](xcb_window_t to) {
            xcb_set_input_focus(other, XCB_INPUT_FOCUS_PARENT, to, XCB_CURRENT_TIME);
            std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
        };
        QPointer<QWidget> status = new QWidget;
        status->setAttribute(Qt::WA_DontShowOnScreen);
        status->setWindowModality(Qt::ApplicationModal);
        Platform::Mark_Status_Window(status);
        status->show();
        give_keyboard(away);
        QVERIFY2(QTest::qWaitFor([] { return !QGuiApplication::focusWindow(); }, 3000), "the toolkit kept a window as having the keyboard");
        // The word comes once the program has asked where the keyboard went (the window manager
        // gives it on later than that under load).
        QTest::qWait(100);
        give_keyboard(xcb_window_t(w->winId()));
        QVERIFY2(QTest::qWaitFor([w] { return X_Focus() == w->winId(); }, 3000), "the server gave the window no keyboard");
        QTest::qWait(100);
        QVERIFY2(!w->isActiveWindow(), "the toolkit took the word itself");
        delete status;
        QVERIFY2(QTest::qWaitFor([w] { return w->isActiveWindow(); }, 1500),
                 qPrintable(QStringLiteral("the window did not have the keyboard again (the toolkit took %1 as having it)").arg(Title(QGuiApplication::focusWindow()))));
        const qsizetype asked = Platform::Seam::Asked_Files().size();
        Platform::Seam::Queue_Path(m_dir.filePath(QStringLiteral("rig.hcf")));
        X_Do({QStringLiteral("key"), QStringLiteral("ctrl+shift+s")});
        QVERIFY2(QTest::qWaitFor([&] { return Platform::Seam::Asked_Files().size() > asked; }, 1500), "Ctrl+Shift+S opened no Save As");
    }
};

int main(int argc, char** argv)
{
    X_Session x;
    if (!x.Start({.screen = QSize(1280, 1024), .window_manager = true, .tools = {"xdotool"}}))
        return 1;
    QApplication app(argc, argv);
    Tst_Keys_After_Transfers tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_keys_after_transfers.moc"
