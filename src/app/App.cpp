// Application core: start-up, menu command routing, About box, quit confirmation, page setup.
#include "app/App.h"

#include "app/AppHooks.h"
#include "app/FileTypes.h"
#include "app/Flag_Guard.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"
#include "platform/Display_Gone.h"
#include "platform/EventPump.h"
#include "platform/Keyboard.h"
#include "platform/Printing.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QWidget>

#include <cmath>

KelmiranApp::KelmiranApp() = default;
KelmiranApp::~KelmiranApp() = default;

// ---------------------------------------------------------------------------------------------------
// Window hooks, closing and quitting

namespace App_Hooks {

Advanced_Window& Advanced_Settings()
{
    static Advanced_Window hooks;
    return hooks;
}

Editing_Window& Easy_Setup()
{
    static Editing_Window hooks;
    return hooks;
}

Editing_Window* For_Window(long long window)
{
    if (window == 0)
        return &Advanced_Settings();
    if (window == 1)
        return &Easy_Setup();
    return nullptr;
}

std::function<void(int)>& Exit()
{
    static std::function<void(int)> exit = [](int code) { QCoreApplication::exit(code); };
    return exit;
}

}  // namespace App_Hooks

namespace {

QWidget* Window_Of(App_Hooks::Editing_Window& hooks) { return hooks.Window ? hooks.Window() : nullptr; }

struct Close_State {
    QList<QPointer<QWidget>> windows;  // editing windows in the order they were installed
    QList<QPointer<QWidget>> closed;   // those whose close was accepted
    QList<QPointer<QWidget>> closed_visible;  // of those, the ones that were shown
    bool quitting = false;
};

Close_State& Closing()
{
    static Close_State state;
    return state;
}

bool Quit_All(int exit_code);

bool Is_Closed(QWidget* w)
{
    for (const QPointer<QWidget>& c : Closing().closed)
        if (c == w)
            return true;
    return false;
}

// The close request of an editing window: the quit confirmation decides; a window that may close
// closes the link first. After the close the program quits, asking the other window in turn.
class Close_Confirmation : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || Is_Closed(window))
            return false;
        KelmiranApp& app = App();
        // A value typed into the window and not left yet counts for the questions, as for Quit; a
        // transfer under way refuses the close below and leaves the value where it is.
        if (!Transfer_In_Progress())
            Platform::Clear_Focus(window);
        app.App_Close();
        if (app.CancelQuit_Flag) {
            event->ignore();
            return true;
        }
        app.Zubrak_Close_Communication();
        event->accept();
        Closing().closed.append(window);
        if (window->isVisible())
            Closing().closed_visible.append(window);
        // The program ends with this window; if another window stops the quit, this one stays.
        if (!Quit_All(0))
            event->ignore();
        return true;
    }
};

}  // namespace

void Install_Close_Confirmation(QWidget* window)
{
    // Only the quit confirmation may end the program: a refused close keeps it running even when the
    // window refusing is the last one visible.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    Close_State& state = Closing();
    for (const QPointer<QWidget>& w : state.windows)
        if (w == window)
            return;
    state.windows.append(window);
    window->installEventFilter(new Close_Confirmation(window));
}

void Quit_Application(int exit_code) { Quit_All(exit_code); }

namespace {

bool Quit_All(int exit_code)
{
    Close_State& state = Closing();
    if (state.quitting)
        return true;  // a window closing as part of this quit; the outer loop goes on
    state.quitting = true;
    QList<QPointer<QWidget>> order;
    for (const QPointer<QWidget>& w : state.windows)
        if (w && w->isVisible())
            order.append(w);
    for (const QPointer<QWidget>& w : state.windows)
        if (w && !w->isVisible())
            order.append(w);
    for (const QPointer<QWidget>& w : order) {
        if (!w || Is_Closed(w))
            continue;
        if (!w->close() && !Is_Closed(w)) {
            // Stopped: windows already closed by this quit come back, so the user is never left
            // without a window.
            for (const QPointer<QWidget>& c : state.closed_visible)
                if (c)
                    c->show();
            state.closed.clear();
            state.closed_visible.clear();
            state.quitting = false;
            return false;
        }
    }
    state.quitting = false;
    state.closed.clear();
    state.closed_visible.clear();
    if (App_Hooks::Exit())
        App_Hooks::Exit()(exit_code);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Start-up

namespace {

// The command that removes the download-quarantine attribute from the program's own bundle: the
// executable's folder, the bundle's contents folder, then the bundle. Run without a shell, so no
// character of the path can change what runs.
void Remove_Quarantine()
{
#ifdef Q_OS_MACOS
    QDir bundle(QCoreApplication::applicationDirPath());  // .../X.app/Contents/MacOS
    if (!bundle.cdUp() || !bundle.cdUp())
        return;
    QProcess shell;
    shell.start(QStringLiteral("xattr"),
                {QStringLiteral("-dr"), QStringLiteral("com.apple.quarantine"), bundle.absolutePath()});
    // A hung command must not hold up the start: wait a few seconds at most.
    QElapsedTimer waited;
    waited.start();
    do {
        Platform::Pump_Events(5);
    } while (shell.state() != QProcess::NotRunning && waited.elapsed() < 3000);
    if (shell.state() != QProcess::NotRunning) {
        shell.kill();
        shell.waitForFinished(500);
    }
#endif
}

void Register_Menu_Handlers()
{
    KelmiranApp* app = &App();
    const std::pair<const char*, bool (KelmiranApp::*)()> handlers[] = {
        {"EditPaste", &KelmiranApp::_EditPaste_Action},
        {"EditUndo", &KelmiranApp::_EditUndo_Action},
        {"EditCopy", &KelmiranApp::_EditCopy_Action},
        {"EditCut", &KelmiranApp::_EditCut_Action},
        {"EditClear", &KelmiranApp::_EditClear_Action},
        {"HelpAbout", &KelmiranApp::_HelpAbout_Action},
        {"FileOpen", &KelmiranApp::_FileOpen_Action},
        {"FilePrint_PageSetup", &KelmiranApp::_FilePrint_PageSetup_Action},
        {"FileQuit", &KelmiranApp::_FileQuit_Action},
        {"FileReadZubrak", &KelmiranApp::_FileReadZubrak_Action},
        {"FileSave", &KelmiranApp::_FileSave_Action},
        {"FileSaveAs", &KelmiranApp::_FileSaveAs_Action},
        {"FileUpdateZubrak", &KelmiranApp::_FileUpdateZubrak_Action},
        {"FileDisconnect", &KelmiranApp::_FileDisconnect_Action},
    };
    MenuBar::Clear_App_Handlers();
    for (const auto& entry : handlers) {
        // Through App(): a handler always acts on the current application object. A plain copy of
        // the member pointer is captured: clang before 16 refuses to capture a structured binding.
        const auto method = entry.second;
        MenuBar::Set_App_Handler(QString::fromLatin1(entry.first), [method] { return (App().*method)(); });
    }
    // No command runs while a transfer of this object's link is under way.
    QPointer<ZubrakSerialPort> port(app->ComPort);
    Platform::Set_Menu_Commands_Held([port] { return port && port->Transfer_Under_Way(); });
}

void Refresh_All_Menus()
{
    KelmiranApp& app = App();
    for (MenuBar* bar : {app.Menu_Bar_Main, app.Menu_Bar_Easy_Setup})
        if (bar)
            bar->Refresh();
}

}  // namespace

void Start_Application()
{
    FileTypes::Initialise();
    App();
    // Nobody can answer a question once the display has gone: the link closes as on Quit (a transfer
    // under way is cut off there) and the program ends.
    Platform::End_At_Once_When_Display_Goes([] {
        if (App_Instance_Exists())
            App().Zubrak_Close_Communication();
    });
    MenuBar* bar = MenuBar_Main();
    // Built now as well, so the Easy Setup window's marks can be set and read before it exists.
    MenuBar_Easy_Setup();
#ifdef Q_OS_MACOS
    // The application's default bar, shown while no window with a bar of its own is in front.
    static QPointer<QMenuBar> default_bar;
    if (!default_bar)
        default_bar = bar->Install(static_cast<QWidget*>(nullptr));
#else
    (void)bar;
#endif
    Register_Menu_Handlers();
}

void KelmiranApp::Event_Open()
{
    Remove_Quarantine();
    m_i_last_selected_window = 255;
    Highest_Device_Index_Number = -1;
    Highest_Setlist_Index_Number = -1;
    Reset_All();
    Reset_FC_Defaults();
    if (!Foot_Controler_Settings_Array.isEmpty() && Foot_Controler_Settings_Array[0])
        Foot_Controler_Settings_Array[0]->Lowest_No = New_Foot_Controller()->Lowest_No;
    Flag_SW_boot = true;
    Flag_Preset_from_HD_is_loaded = false;

    // Created now, kept hidden until the user switches to it.
    if (QWidget* advanced = Window_Of(App_Hooks::Advanced_Settings()))
        advanced->hide();
    if (QWidget* easy = Window_Of(App_Hooks::Easy_Setup())) {
        easy->show();
        easy->raise();
        easy->activateWindow();
    }
    m_i_last_selected_window = 1;
    Set_Item_Flag(1, QStringLiteral("FileSave"), false);

    {
        // The connect and the read are one transfer for the user.
        const ZubrakSerialPort::Steps steps(ComPort);
        if (Zubrak_Open_Communication())
            Zubrak_Read();
        else if (ComPort)
            ComPort->m_i_total_num_nodes = 0;
    }

    if (App_Hooks::Advanced_Settings().Select_Wah_Model)
        App_Hooks::Advanced_Settings().Select_Wah_Model(1);
    Set_Item_Flag(1, QStringLiteral("FileSave"), false);
    Flag_SW_boot = false;
    Refresh_All_Menus();
}

// ---------------------------------------------------------------------------------------------------
// Menu commands

void KelmiranApp::Event_EnableMenuItems()
{
    if (!Menu_Bar_Main)
        return;
    for (const char* name : {"FileOpen", "FileSaveAs", "FileReadZubrak", "FileOpenWah", "FileSaveWahAs",
                             "FilePrint", "FilePrint_PageSetup", "FileQuit"})
        Menu_Bar_Main->Enable_For_Showing(QString::fromLatin1(name));
}

// Standard editing is done by the focused text control; the application adds nothing.
bool KelmiranApp::_EditPaste_Action() { return false; }
bool KelmiranApp::_EditUndo_Action() { return false; }
bool KelmiranApp::_EditCopy_Action() { return false; }
bool KelmiranApp::_EditCut_Action() { return false; }
bool KelmiranApp::_EditClear_Action() { return false; }

QString About_Box_Text()
{
    return QStringList{
        QStringLiteral("Kelmiran Razavu Vizuzad"),
        QString(),
        QString(),
        QStringLiteral("Version 2.23"),
        QStringLiteral("9. Aug. 2020 "),
        QString(),
        QStringLiteral("Written by the Kelmiran Razavu Vizuzad developers for the PNR | JWF | Zubrak "
                       "switching units, their foot controllers and pedals."),
    }.join(QLatin1Char('\n'));
}

bool KelmiranApp::_HelpAbout_Action()
{
    Platform::MsgBox(About_Box_Text());
    return false;
}

bool KelmiranApp::_FileOpen_Action()
{
    File_Open();
    return false;
}

bool KelmiranApp::_FilePrint_PageSetup_Action()
{
    Print_PageSetup_Dialog();
    return false;
}

bool KelmiranApp::_FileQuit_Action()
{
    Quit_Application(0);
    return false;
}

bool KelmiranApp::_FileReadZubrak_Action()
{
    Zubrak_Read();
    return false;
}

namespace {

// Runs the save step of the window selected last. The Save mark is cleared only when the file was
// written: a cancelled file dialog or a failed write leaves it set, so quitting still asks.
void Routed_Save(KelmiranApp& app, bool save_as)
{
    app.Flag_SaveAs = save_as;
    const qint64 window = app.m_i_last_selected_window;
    App_Hooks::Editing_Window* hooks = App_Hooks::For_Window(window);
    if (!hooks)
        return;
    app.CancelQuit_Flag = false;
    if (hooks->Store_Values_and_Write_to_File)
        hooks->Store_Values_and_Write_to_File();
    else
        app.File_Save();
    if (!app.CancelQuit_Flag)
        app.Set_Item_Flag(window, QStringLiteral("FileSave"), false);
}

void Routed_Write(KelmiranApp& app)
{
    App_Hooks::Editing_Window* hooks = App_Hooks::For_Window(app.m_i_last_selected_window);
    if (!hooks)
        return;
    if (hooks->Store_Values_and_Write_to_Zubrak) {
        hooks->Store_Values_and_Write_to_Zubrak();
    } else {
        app.Merge_Arrays();
        app.Zubrak_Write();
    }
}

}  // namespace

bool KelmiranApp::_FileSave_Action()
{
    Routed_Save(*this, false);
    return false;
}

bool KelmiranApp::_FileSaveAs_Action()
{
    Routed_Save(*this, true);
    return false;
}

bool KelmiranApp::_FileUpdateZubrak_Action()
{
    // A successful write clears the Update mark itself.
    Routed_Write(*this);
    return false;
}

bool KelmiranApp::_FileDisconnect_Action()
{
    Zubrak_Close_Communication();
    HW_Configuration_Array[2] = 3;
    Super_User_Settings_Array[0] = 0;
    Super_User_Settings_Array[1] = 37;
    if (m_i_last_selected_window == 0) {
        if (App_Hooks::Advanced_Settings().Distribute_SuperUser_and_HwSettings)
            App_Hooks::Advanced_Settings().Distribute_SuperUser_and_HwSettings();
        Set_Item_Flag(0, QStringLiteral("FileDisconnect"), false);
    } else {
        Flag_SU_Settings_received_from_Zubrak = true;
    }
    Platform::MsgBox(QStringLiteral("PNR | JWF | Zubrak Disconnected"));
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Quit confirmation

bool Transfer_In_Progress()
{
    const KelmiranApp& app = App();
    // The whole transfer counts, its steps and the event loop's passes between them alike.
    if (app.ComPort && (app.ComPort->Link_Busy() || app.ComPort->Transfer_Under_Way()))
        return true;
    // Every wait of a transfer (progress, busy wheel, timed wait, a message in the middle of it) is
    // an application-modal window; nothing else may quit behind one.
    return QApplication::activeModalWidget() != nullptr;
}

void KelmiranApp::App_Close()
{
    const qint64 window = m_i_last_selected_window;
    if (window != 0 && window != 1) {
        CancelQuit_Flag = true;
        Platform::Beep();
        return;
    }
    // A read, a write or an update in progress must run to its end: quitting now would leave the
    // unit with half a table and no commit. The questions below would also run inside its wait.
    if (Transfer_In_Progress()) {
        CancelQuit_Flag = true;
        Platform::Beep();
        return;
    }
    const QString update_item = QStringLiteral("FileUpdateZubrak");
    const QString save_item = QStringLiteral("FileSave");
    const bool update_mark = Item_Flag(window, update_item);
    const bool save_mark = Item_Flag(window, save_item);
    CancelQuit_Flag = false;

    // A quit cancelled at any of its questions leaves the program as it found it: a mark that a
    // "Don't" answer took away comes back, since the unit or the file still differs. Only an update
    // or a save that was made clears its mark for good.
    const bool update_marks[2] = {Item_Flag(0, update_item), Item_Flag(1, update_item)};
    const bool save_marks[2] = {Item_Flag(0, save_item), Item_Flag(1, save_item)};
    bool updated = false;
    bool saved = false;
    const auto stay_open = [&] {
        CancelQuit_Flag = true;
        for (qint64 w : {0, 1}) {
            if (update_marks[w] && !updated)
                Set_Item_Flag(w, update_item, true);
            if (save_marks[w] && !saved)
                Set_Item_Flag(w, save_item, true);
        }
    };

    if (update_mark && ComPort && ComPort->m_b_is_connected) {
        Platform::Message_Dialog_Spec question;
        question.title = QStringLiteral("Quit");
        question.message = QStringLiteral("The PNR | JWF | Zubrak is not up-to-date. Do you want to send the "
                                          "current setting to the PNR | JWF | Zubrak before closing?");
        question.explanation = QStringLiteral("If you don't update, the settings in the PNR | JWF | Zubrak "
                                              "will be different than the settings in the Razavu Vizuzad");
        question.icon = Platform::Icon::Caution;
        question.default_button = QStringLiteral("Update");
        question.cancel_button = QStringLiteral("Cancel");
        question.alternate_button = QStringLiteral("Don't Update");
        const Platform::Answer answer =
            With_Flag(Flag_PopUp_Message, [&] { return Platform::Message_Dialog(question); });
        switch (answer) {
        case Platform::Answer::Alternate:
            CancelQuit_Flag = false;
            break;
        case Platform::Answer::Cancel:
            CancelQuit_Flag = true;
            break;
        case Platform::Answer::Default:
            CancelQuit_Flag = false;
            // The window's own step commits the field being edited and merges the sounds into the
            // unit tables, so the unit gets what the user sees. A successful write clears the mark.
            Routed_Write(*this);
            if (Item_Flag(window, update_item))
                CancelQuit_Flag = true;  // not written: stay open rather than lose the changes
            else
                updated = true;
            break;
        }
        if (CancelQuit_Flag) {
            stay_open();
            return;
        }
        for (qint64 w : {0, 1})
            Set_Item_Flag(w, update_item, false);
    }

    if (save_mark) {
        Platform::Message_Dialog_Spec question;
        question.message = QStringLiteral("Do you want to save changes to \"") + File_Name +
                           QStringLiteral("\" before closing?");
        question.explanation = QStringLiteral("If you don't save, your changes will be lost");
        question.icon = Platform::Icon::Caution;
        question.default_button = QStringLiteral("Save");
        question.cancel_button = QStringLiteral("Cancel");
        question.alternate_button = QStringLiteral("Don't Save");
        switch (Platform::Message_Dialog(question)) {
        case Platform::Answer::Alternate:
            CancelQuit_Flag = false;
            break;
        case Platform::Answer::Cancel:
            CancelQuit_Flag = true;
            break;
        case Platform::Answer::Default: {
            CancelQuit_Flag = false;
            App_Hooks::Editing_Window* hooks = App_Hooks::For_Window(window);
            if (hooks && hooks->Store_Values_and_Write_to_File)
                hooks->Store_Values_and_Write_to_File();
            else
                File_Save();
            // A cancelled file dialog or a failed write has set CancelQuit_Flag.
            saved = !CancelQuit_Flag;
            break;
        }
        }
        if (CancelQuit_Flag) {
            stay_open();
            return;
        }
        for (qint64 w : {0, 1})
            Set_Item_Flag(w, save_item, false);
    }

    // A changed pedal bank is no part of the configuration's file: it is asked about on its own (its
    // question keeps the banks' marks when cancelled).
    if (!Wah_Bank_Settled_Before_Closing())
        stay_open();
}

// ---------------------------------------------------------------------------------------------------
// Printer page setup

void KelmiranApp::Print_PageSetup_Dialog()
{
    auto* setup = new Platform::Page_Setup(this);
    if (Printer_PageSetup)
        Printer_PageSetup->deleteLater();
    Printer_PageSetup = setup;
    // Opens with the choices confirmed last (the platform's defaults the first time).
    if (!Printer_Settings.isEmpty())
        setup->Set_Setup_String(Printer_Settings);
    if (!Platform::Page_Setup_Dialog(setup)) {
        CancelPrint_Falg = true;
        return;
    }
    Printer_Settings = setup->Setup_String();
    Printer_Page_Left = qint64(std::trunc(std::fabs(setup->Left()) + 22.0));
    Printer_Page_Top = qint64(std::trunc(std::fabs(setup->Top()) + 18.0));
    Printer_Page_Width = qint64(std::trunc(std::fabs(setup->Width()) - 10.0));
    Printer_Page_Height = qint64(std::trunc(std::fabs(setup->Height())));
    CancelPrint_Falg = false;
    if (m_i_last_selected_window == 0 || m_i_last_selected_window == 1)
        Set_Item_Flag(m_i_last_selected_window, QStringLiteral("FileSave"), true);
    else
        Platform::Beep();
}
