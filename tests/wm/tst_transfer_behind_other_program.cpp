// A transfer the user leaves for another program, on a real X server with a window manager (the suite
// starts its own Xvfb and openbox, or the manager `--wm NAME` names, and runs on the xcb platform).
// The simulated unit answers at its real pace, so the read's status windows keep coming after the
// user has clicked into another program (a plain window with a text field, this executable run with
// `--other-program`: it stamps its windows with the time of the user's last input, as desktop
// programs do, which the managers of the common desktops weigh against a new window's): that program
// keeps the keyboard and stays above the program's windows, its window over the program's window
// or clear of it, while the program's windows take no input meanwhile; back in the program, its
// menu keys work. A message the program shows meanwhile (the unit silent) waits behind that program
// until the user comes back, marked for the user's attention whatever shows it. A missing tool fails
// the suite.
#include "Child_Process.h"
#include "Fresh_Application.h"
#include "Transfer_Messages.h"
#include "UnitSim.h"
#include "X_Session.h"

#include "advanced/Foot_Controller_Page.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "pedals/Wah_Page.h"
#include "platform/Dialog_Parent.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

enum Transfer { Read, Node_Refresh };
// Where the other program's window lies: over a corner of the program's window, or clear of it.
enum Place { Over_The_Window, Clear_Of_It };
// Inside the other program's window wherever it lies, and outside the program's window: a click of
// the user's into that program.
const QPoint Other_Click_Point(200, 80);
// How the user comes back to the program.
enum Back_By { Click_On_Window, Switcher, Click_On_Status_Window };
// What shows a window while the user works in the other program.
enum Shown_By { Link_Message, Pedal_Message, Unit_Not_Found, Save_After_Update };

// The user comes back to the window: a click where it does nothing, the empty end of its menu bar.
void Click_Menu_Bar_End(QMainWindow* w)
{
    const QWidget* bar = w->menuWidget();
    X_Click_At(bar->mapToGlobal(QPoint(bar->width() - 10, bar->height() / 2)));
}

// The program's windows and the other program's, bottom first, as the window manager stacks them.
QList<WId> Stacking()
{
    const QString said = QString::fromLatin1(X_Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
    QList<WId> windows;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto m = id.globalMatch(said); m.hasNext();)
        windows << WId(m.next().captured().toULongLong(nullptr, 16));
    return windows;
}

// The window with the X server's keyboard now, asked on the program's own connection.
WId Server_Focus()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    xcb_get_input_focus_reply_t* reply = c ? xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr) : nullptr;
    const WId focus = reply ? reply->focus : 0;
    std::free(reply);
    return focus;
}

// Waits for the X server to have the keyboard on `window`, the program's events left waiting
// meanwhile, as a busy program leaves them; false when it does not within `ms`.
bool Server_Focus_Becomes(WId window, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (Server_Focus() != window) {
        if (waited.elapsed() > ms)
            return false;
        QThread::msleep(10);
    }
    return true;
}

// The program's message box shown now, or nullptr.
QMessageBox* Shown_Message()
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && qobject_cast<QMessageBox*>(t))
            return static_cast<QMessageBox*>(t);
    return nullptr;
}

// A status window shown behind the other program now, or nullptr.
QWidget* Status_Window_Behind()
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && Platform::Is_Status_Window(t) && Platform::Shown_In_Background(t))
            return t;
    return nullptr;
}

// Whether the window manager stacks `upper` over `lower`.
bool Stacked_Over(WId upper, WId lower)
{
    const QList<WId> stacking = Stacking();
    return stacking.contains(upper) && stacking.indexOf(upper) > stacking.indexOf(lower);
}

// Whether the window manager has mapped the window: it is on the screen.
bool Viewable(WId window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    xcb_get_window_attributes_reply_t* attributes =
        c ? xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(window)), nullptr) : nullptr;
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

// Whether the window manager has mapped the window and marks it as wanting the user's attention:
// the state it keeps on the window, by the window managers' common convention. Until the manager
// has taken the window on, the state is what the program wrote.
bool Marked_For_Attention(WId window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || !Viewable(window))
        return false;
    const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    };
    const xcb_atom_t mark = atom("_NET_WM_STATE_DEMANDS_ATTENTION");
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, xcb_window_t(window), atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr);
    bool marked = false;
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            marked = marked || states[i] == mark;
    }
    std::free(reply);
    return marked;
}

// Counts the status windows shown, and those shown while the other program had the keyboard.
struct Status_Window_Count : QObject {
    explicit Status_Window_Count(WId other) : other(other) { qApp->installEventFilter(this); }
    ~Status_Window_Count() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
        if (event->type() == QEvent::Show && w && Platform::Is_Status_Window(w) && !w->testAttribute(Qt::WA_DontShowOnScreen)) {
            ++shown;
            if (Server_Focus() == other)
                ++shown_behind;
        }
        return false;
    }
    WId other;
    int shown = 0;
    int shown_behind = 0;
};

}  // namespace

class Tst_Transfer_Behind_Other_Program : public QObject {
    Q_OBJECT
    UnitSim sim;
    QProcess other;
    WId other_window = 0;
    QPoint other_at{-1, -1};  // where the other program's window was last moved to
    QTemporaryDir m_dir;

    QMainWindow* Show(int window)
    {
        if (window == 0)
            return Window_Main()->isVisible() ? Window_Main() : Choose_Advanced_Settings();
        return Window_Easy_Setup();
    }

    // The Advanced Settings window connected and in front with the keyboard, with nothing to save,
    // so File > Read asks nothing first; nullptr when it cannot be had.
    QMainWindow* Ready_For_A_Read()
    {
        QMainWindow* w = Show(0);
        if (!w || (!App().ComPort->IsConnected() && !App().Zubrak_Open_Communication()))
            return nullptr;
        X_Do({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(w->winId())});
        if (!QTest::qWaitFor([&] { return w->isActiveWindow() && X_Focus() == w->winId(); }, 3000))
            return nullptr;
        for (int i : {0, 1})
            App().Set_Item_Flag(i, QStringLiteral("FileSave"), false);
        return w;
    }

    // The other program's window over the right edge of the program's window (shown, so its frame
    // is known), or at the screen's lower right, clear of it. Where it is already, it is not moved:
    // a move that changes nothing is never reported, and xdotool would wait for the report.
    void Place_Other(int place, const QMainWindow* w)
    {
        const QRect frame = w->frameGeometry();
        const QPoint at = place == Over_The_Window ? QPoint(frame.right() - 100, frame.center().y()) : QPoint(1260, 1040);
        if (at == other_at)
            return;
        X_Do({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(other_window), QString::number(at.x()), QString::number(at.y())});
        other_at = at;
    }

    // xdotool's words for the user's click into the other program.
    QStringList Click_Other() const
    {
        return {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(other_window), QString::number(Other_Click_Point.x()),
                QString::number(Other_Click_Point.y()), QStringLiteral("click"), QStringLiteral("1")};
    }

    // The user's click into the other program, from a program of their own: the program may not
    // turn to its events for a while (the pause on the bus before the node list).
    void Click_Other_Soon(QProcess& clicks) { clicks.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("sleep"), QStringLiteral("0.4")} + Click_Other()); }

    // A menu key pressed through the X server reaches the window in front: Save As is asked. Empty,
    // or what went wrong.
    QString Save_As_Key_Fails(const QString& when)
    {
        const QWindow* believed = QGuiApplication::focusWindow();
        const QString state = QStringLiteral(" (the toolkit took %1 as having the keyboard, %2 modal; the server 0x%3)")
                                  .arg(believed ? QStringLiteral("\"%1\"").arg(believed->title()) : QStringLiteral("none"))
                                  .arg(QApplication::activeModalWidget() ? QApplication::activeModalWidget()->windowTitle() : QStringLiteral("none"))
                                  .arg(X_Focus(), 0, 16);
        const qsizetype asked = Platform::Seam::Asked_Files().size();
        Platform::Seam::Queue_Path(m_dir.filePath(QStringLiteral("rig.hcf")));
        X_Do({QStringLiteral("key"), QStringLiteral("ctrl+shift+s")});
        if (QTest::qWaitFor([&] { return Platform::Seam::Asked_Files().size() > asked; }, 1500))
            return {};
        return when + QStringLiteral(", Ctrl+Shift+S opened no Save As") + state;
    }

private slots:
    void initTestCase()
    {
        Fresh_Offline_Start();
        QVERIFY2(sim.Start(), qPrintable(sim.Error()));
        App().ComPort->Set_Window_Factory(Link_Default_Windows());
        QVERIFY(App().Zubrak_Open_Communication());
        End_With_Parent(other);
        other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--other-program")});
        QVERIFY2(other.waitForStarted(), qPrintable(other.errorString()));
        QVERIFY2(QTest::qWaitFor([this] {
            other_window = WId(QString::fromLatin1(X_Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                                      QStringLiteral("--pid"), QString::number(other.processId())}))
                                   .section(QLatin1Char('\n'), 0, 0)
                                   .toULongLong());
            return other_window != 0;
        }, 10000), "the other program showed no window");
    }
    void cleanupTestCase()
    {
        Stop(other, 2000);
        App().Zubrak_Close_Communication();
        sim.Stop();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    // The user starts the transfer in the program, and clicks into the other program while the unit
    // answers: the status windows still to come leave its keyboard and its place alone. Back in the
    // program (a click on the window), Ctrl+Shift+S opens Save As.
    void otherProgramKeepsTheKeyboard_data()
    {
        QTest::addColumn<int>("window");  // 0 Advanced Settings, 1 Easy Setup
        QTest::addColumn<int>("transfer");
        QTest::addColumn<bool>("back_during");  // the user comes back before the transfer ends
        QTest::addColumn<int>("place");
        // The Easy Setup window's rows first: the Advanced Settings window, once shown, stays.
        const std::pair<Place, const char*> places[] = {{Over_The_Window, "over the window"}, {Clear_Of_It, "clear of it"}};
        for (const auto& [place, where] : places) {
            QTest::addRow("Easy Setup, File > Read, %s", where) << 1 << int(Read) << false << int(place);
            QTest::addRow("Easy Setup, File > Read, back during it, %s", where) << 1 << int(Read) << true << int(place);
        }
        for (const auto& [place, where] : places)
            QTest::addRow("Advanced Settings, foot controller list, %s", where) << 0 << int(Node_Refresh) << false << int(place);
    }
    void otherProgramKeepsTheKeyboard()
    {
        QFETCH(int, window);
        QFETCH(int, transfer);
        QFETCH(bool, back_during);
        QFETCH(int, place);
        QMainWindow* w = Show(window);
        QVERIFY2(w, "the window did not show");
        if (transfer == Node_Refresh)
            Window_Main()->TabPanel_Main()->Set_Value(Window_Main()->Foot_Controller()->Tab());
        // The user is in the program.
        X_Do({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(w->winId())});
        QVERIFY2(QTest::qWaitFor([&] { return w->isActiveWindow() && X_Focus() == w->winId(); }, 3000), "the window is not in front");
        Place_Other(place, w);
        for (int i : {0, 1})
            App().Set_Item_Flag(i, QStringLiteral("FileSave"), false);  // nothing to ask before the read

        Platform::Seam::Clear();
        Status_Window_Count windows(other_window);
        // Every status window holds the program's windows as a modal one does. The user who comes
        // back does so once a status window has opened behind the other program.
        bool held = true;
        bool came_back = false;
        QTimer look;
        look.setInterval(20);
        connect(&look, &QTimer::timeout, this, [&] {
            if (Status_Window_Shown() && !QApplication::activeModalWidget())
                held = false;
            if (back_during && !came_back && windows.shown_behind > 0) {
                came_back = true;
                Click_Menu_Bar_End(w);
            }
        });
        look.start();
        if (transfer == Read)
            X_Do({QStringLiteral("key"), QStringLiteral("ctrl+r")});
        else
            X_Click(Window_Main()->Foot_Controller()->FC_Btn_Get_Footctrlr_Info());
        QProcess clicks;
        Click_Other_Soon(clicks);
        QVERIFY2(QTest::qWaitFor([&] { return clicks.state() == QProcess::NotRunning && !Status_Window_Shown() && !App().ComPort->Link_Busy(); }, 30000),
                 "the transfer did not end");
        look.stop();
        QVERIFY2(windows.shown_behind > 0, qPrintable(QStringLiteral("no status window of %1 opened while the other program had the keyboard").arg(windows.shown)));
        QVERIFY2(held, "a status window left the program's windows open to input");
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(),
                 qPrintable(QStringLiteral("the transfer told: ") + Platform::Seam::Asked_Messages().join(QLatin1String(" | "))));
        QCOMPARE(came_back, back_during);
        if (!back_during) {
            // The window system's answers to the last status windows come in.
            QTest::qWait(300);
            QCOMPARE(QString::number(X_Focus(), 16), QString::number(other_window, 16));
            const QList<WId> stacking = Stacking();
            QVERIFY2(stacking.indexOf(other_window) > stacking.indexOf(w->winId()),
                     "the program's window was raised over the other program");
            // The user comes back.
            Click_Menu_Bar_End(w);
        }
        // The toolkit learns it a moment after the server.
        QVERIFY2(QTest::qWaitFor([&] { return w->isActiveWindow() && X_Focus() == w->winId(); }, 3000), "the click gave the window no keyboard");
        const QString key_failed = Save_As_Key_Fails(QStringLiteral("back in the program"));
        QVERIFY2(key_failed.isEmpty(), qPrintable(key_failed));
    }

    // The user stays in the program during File > Read: its status windows come in front with the
    // keyboard as modal windows do, none behind; afterwards the window has its keys again.
    void statusWindowsTakeTheKeyboard()
    {
        QMainWindow* w = Ready_For_A_Read();
        QVERIFY2(w, "the Advanced Settings window is not in front with the keyboard, connected");
        Platform::Seam::Clear();
        Status_Window_Count windows(other_window);
        QSet<WId> with_keyboard;
        bool behind = false;
        QTimer look;
        look.setInterval(20);
        connect(&look, &QTimer::timeout, this, [&] {
            for (QWidget* t : QApplication::topLevelWidgets()) {
                if (!t->isVisible() || !Platform::Is_Status_Window(t) || t->testAttribute(Qt::WA_DontShowOnScreen))
                    continue;
                if (Platform::Shown_In_Background(t))
                    behind = true;
                if (t->isActiveWindow() && Server_Focus() == t->winId() && Stacked_Over(t->winId(), w->winId()))
                    with_keyboard.insert(t->winId());
            }
        });
        look.start();
        X_Do({QStringLiteral("key"), QStringLiteral("ctrl+r")});
        QVERIFY2(QTest::qWaitFor([&] { return windows.shown > 0 && !Status_Window_Shown() && !App().ComPort->Link_Busy(); }, 30000),
                 "the read did not end");
        look.stop();
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(),
                 qPrintable(QStringLiteral("the read told: ") + Platform::Seam::Asked_Messages().join(QLatin1String(" | "))));
        QVERIFY2(!with_keyboard.isEmpty(), qPrintable(QStringLiteral("none of %1 status windows came in front with the keyboard").arg(windows.shown)));
        QVERIFY2(!behind, "a status window was shown behind, the user in the program");
        QVERIFY2(QTest::qWaitFor([&] { return w->isActiveWindow() && X_Focus() == w->winId(); }, 3000), "the window did not have the keyboard again");
        const QString key_failed = Save_As_Key_Fails(QStringLiteral("after the read"));
        QVERIFY2(key_failed.isEmpty(), qPrintable(key_failed));
    }

    // The unit stops answering during File > Read, left for the other program: the program's
    // message ("Error: Timeout while communicating ...") waits behind that program, which keeps the
    // keyboard, and a Return typed there does not answer it. Back in the program (a click on its
    // window, the window manager's switcher), the message is in front with the keyboard and a
    // Return answers it. A click on a status window left behind brings the program to the front
    // too, that window over the window and with the keyboard; the message that follows is then
    // shown in front.
    void messageWaitsForTheUser_data()
    {
        QTest::addColumn<int>("back_by");
        QTest::addColumn<int>("place");
        for (const auto& [place, where] : {std::pair{Over_The_Window, "over the window"}, std::pair{Clear_Of_It, "clear of it"}}) {
            QTest::addRow("back by a click on the window, %s", where) << int(Click_On_Window) << int(place);
            QTest::addRow("back by the window manager's switcher, %s", where) << int(Switcher) << int(place);
            QTest::addRow("back by a click on the status window, %s", where) << int(Click_On_Status_Window) << int(place);
        }
    }
    void messageWaitsForTheUser()
    {
        QFETCH(int, back_by);
        QFETCH(int, place);
        const bool status_first = back_by == Click_On_Status_Window;
        // A slow bus behind the unit for a click on a status window: each request to the foot
        // controller or display takes a second, within the link's time-out, so every status window
        // of the read after its tables stays up while the window manager and the program take the
        // click.
        UnitSim slow_unit;
        const auto unit_back = qScopeGuard([&] {
            if (slow_unit.Is_Running()) {
                App().Zubrak_Close_Communication();
                slow_unit.Stop();
                App().Zubrak_Open_Communication();
            }
        });
        if (status_first) {
            App().Zubrak_Close_Communication();
            QVERIFY2(slow_unit.Start({"--bus-delay", "1000"}), qPrintable(slow_unit.Error()));
        }
        UnitSim& unit = status_first ? slow_unit : sim;
        QMainWindow* w = Ready_For_A_Read();
        QVERIFY2(w, "the Advanced Settings window is not in front with the keyboard, connected");
        Place_Other(place, w);
        if (!status_first)
            QVERIFY(sim.Set_Silent(true));
        // The real message box: the seam answers without showing one.
        Platform::Seam::Enable(false);

        // The user's side runs inside the program's waits; what went wrong is told once they end,
        // and any message left is answered so that they do end.
        QString failed;
        bool status_done = !status_first;
        bool message_done = false;
        QPointer<QWidget> candidate;  // the status window behind, to be clicked
        bool clicked = false;
        QElapsedTimer since;
        const auto fail = [&](const QString& what) {
            if (failed.isEmpty())
                failed = what;
            // The read then ends at its time-out, not at the slow bus's pace.
            unit.Set_Silent(true);
        };
        QProcess clicks;
        QTimer user;
        user.setInterval(20);
        connect(&user, &QTimer::timeout, this, [&] {
            if (!failed.isEmpty()) {
                if (QMessageBox* box = Shown_Message())
                    box->reject();
                return;
            }
            // The status window's part runs tick by tick: a wait here would hold its transfer. The
            // unit answers on until the program is in front, so the status windows come and go as
            // the transfer runs, however long the window manager takes.
            if (!status_done) {
                const bool read_ended = clicks.state() == QProcess::NotRunning && !App().ComPort->Link_Busy() && !Status_Window_Shown();
                if (!clicked) {
                    // Clicked once the window manager has shown it a while: a click before lands on
                    // the window under it, and the wheels between two steps close at once.
                    if (read_ended)
                        return fail(QStringLiteral("the read ended with no status window behind the other program"));
                    QWidget* behind = Status_Window_Behind();
                    if (behind != candidate || !behind || !Viewable(behind->winId())) {
                        candidate = behind && Viewable(behind->winId()) ? behind : nullptr;
                        since.start();
                    } else if (since.elapsed() >= 300 && Server_Focus() == other_window) {
                        X_Click(behind);
                        clicked = true;
                        since.start();
                    }
                    return;
                }
                QWidget* front = nullptr;
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (t->isVisible() && Platform::Is_Status_Window(t) && t->isActiveWindow() && Server_Focus() == t->winId())
                        front = t;
                // The window manager restacks a moment after it gives the keyboard.
                if (front && Stacked_Over(front->winId(), w->winId()) && Stacked_Over(w->winId(), other_window)) {
                    // The transfer stops at the unit's next answer, with the user in the program.
                    unit.Set_Silent(true);
                    status_done = true;
                } else if (read_ended) {
                    fail(QStringLiteral("the read ended before a click on its status window left behind brought the program to the front"));
                } else if (since.elapsed() > 5000) {
                    fail(front ? QStringLiteral("a click on the status window left behind did not bring the program to the front")
                               : QStringLiteral("a click on the status window left behind gave it no keyboard"));
                }
                return;
            }
            QMessageBox* shown = Shown_Message();
            if (message_done || !shown)
                return;
            message_done = true;
            const QPointer<QMessageBox> box = shown;
            const QString text = box->text();
            if (!status_first) {
                // The window system's answers to the new window come in.
                QTest::qWait(300);
                if (X_Focus() != other_window)
                    return fail(QStringLiteral("\"%1\" took the keyboard from the other program").arg(text));
                if (!Stacked_Over(other_window, w->winId()))
                    return fail(QStringLiteral("\"%1\" raised the program over the other program").arg(text));
                X_Do({QStringLiteral("key"), QStringLiteral("Return")});
                QTest::qWait(300);
                if (!box || !box->isVisible())
                    return fail(QStringLiteral("a Return typed in the other program answered \"%1\"").arg(text));
                // The user switches to the program and straight back to the other program while
                // the program is busy: it finds the keyboard there once it looks, so the message
                // stays behind. It looks once the window manager has taken both switches, which a
                // loaded manager does a while after they are typed.
                X_Do({QStringLiteral("key"), QStringLiteral("alt+Tab"), QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("key"),
                      QStringLiteral("alt+Tab")});
                if (!Server_Focus_Becomes(other_window, 3000))
                    return fail(QStringLiteral("the switcher did not take the user back to the other program (the keyboard on 0x%1)")
                                    .arg(Server_Focus(), 0, 16));
                QTest::qWait(500);
                if (X_Focus() != other_window || (box && box->isActiveWindow()) || !Stacked_Over(other_window, w->winId()))
                    return fail(QStringLiteral("\"%1\" came in front though the user went back to the other program (the keyboard on 0x%2, "
                                               "the message %3, the other program %4 the window)")
                                    .arg(text)
                                    .arg(X_Focus(), 0, 16)
                                    .arg(box && box->isActiveWindow() ? QStringLiteral("active") : QStringLiteral("not active"))
                                    .arg(Stacked_Over(other_window, w->winId()) ? QStringLiteral("over") : QStringLiteral("under")));
                if (back_by == Click_On_Window)
                    Click_Menu_Bar_End(w);
                else
                    X_Do({QStringLiteral("key"), QStringLiteral("alt+Tab")});
            }
            if (!QTest::qWaitFor([&] { return box && box->isActiveWindow() && X_Focus() == box->winId(); }, 3000))
                return fail(QStringLiteral("back in the program, \"%1\" did not have the keyboard").arg(text));
            if (!Stacked_Over(box->winId(), w->winId()) || !Stacked_Over(w->winId(), other_window))
                return fail(QStringLiteral("back in the program, \"%1\" was not in front").arg(text));
            X_Do({QStringLiteral("key"), QStringLiteral("Return")});
            if (!QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 2000))
                fail(QStringLiteral("Return did not answer \"%1\"").arg(text));
        });
        user.start();
        X_Do({QStringLiteral("key"), QStringLiteral("ctrl+r")});
        Click_Other_Soon(clicks);
        const bool ended = QTest::qWaitFor([&] { return clicks.state() == QProcess::NotRunning && !App().ComPort->Link_Busy() && !Shown_Message(); }, 20000);
        user.stop();
        Platform::Seam::Enable(true);
        QVERIFY(sim.Set_Silent(false));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY2(ended, "the read did not end");
        QVERIFY2(message_done, "the read told nothing");
        QVERIFY2(QTest::qWaitFor([&] { return w->isActiveWindow() && X_Focus() == w->winId(); }, 3000), "the window did not have the keyboard again");
    }

    // Whatever shows it, a window the program shows while the user works in the other program waits
    // there marked by the window manager as wanting attention, and once the user is back it is in
    // front with the keyboard and no longer marked: the link's message (the unit silent during
    // File > Read), a pedal's (the Tarnwick silent during Read All), the question of a unit not
    // found when the program looks for it on its own (as it does at its start), the save question
    // after Quit > Update. The other program lies clear of the program's windows, so a manager that
    // marks only a covered window (metacity) has no cause of its own to mark it. A question asked
    // first in the program is answered there with Return, the window that waited with Escape.
    void waitingWindowIsMarked_data()
    {
        QTest::addColumn<int>("shown_by");
        QTest::newRow("the link's message") << int(Link_Message);
        QTest::newRow("a pedal's message") << int(Pedal_Message);
        QTest::newRow("the question of a unit not found") << int(Unit_Not_Found);
        QTest::newRow("the save question after Quit > Update") << int(Save_After_Update);
    }
    void waitingWindowIsMarked()
    {
        QFETCH(int, shown_by);
        QMainWindow* w = Ready_For_A_Read();
        QVERIFY2(w, "the Advanced Settings window is not in front with the keyboard, connected");
        Place_Other(Clear_Of_It, w);
        UnitSim pedal_unit;
        const auto unit_back = qScopeGuard([&] {
            Platform::Seam::Enable(true);
            sim.Set_Silent(false);
            if (pedal_unit.Is_Running()) {
                App().Zubrak_Close_Communication();
                pedal_unit.Stop();
            }
            if (!App().ComPort->IsConnected())
                App().Zubrak_Open_Communication();
        });
        int asked_first = 0;
        switch (shown_by) {
        case Link_Message:
            QVERIFY(sim.Set_Silent(true));
            break;
        case Pedal_Message: {
            // The Tarnwick falls silent once the user is in the other program.
            App().Zubrak_Close_Communication();
            QVERIFY2(pedal_unit.Start({"--pedal", "tarnwick:A"}), qPrintable(pedal_unit.Error()));
            QVERIFY(App().Zubrak_Open_Communication());
            Window_Main()->TabPanel_Main()->Set_Value(Window_Main()->Wah()->Tab());
            Platform::Popup_Menu* model = Window_Main()->Wah()->Wah_Effects_Model_Selector();
            for (int i = 0; i < model->List_Count(); ++i)
                if (model->List(i) == QLatin1String("Tarnwick"))
                    model->Set_List_Index(i);
            QVERIFY(QTest::qWaitFor([] { return Window_Main()->Wah()->Wah_Btn_Read_DidIro()->isVisible(); }));
            Window_Main()->Wah()->Wah_Midi_Out_or_Thru(0)->click();
            asked_first = 1;  // whether to overwrite the presets
            break;
        }
        case Unit_Not_Found:
            App().Zubrak_Close_Communication();
            QVERIFY(sim.Set_Silent(true));
            break;
        case Save_After_Update:
            for (int i : {0, 1}) {
                App().Set_Item_Flag(i, QStringLiteral("FileUpdateZubrak"), true);
                App().Set_Item_Flag(i, QStringLiteral("FileSave"), true);
            }
            asked_first = 1;  // whether to update the unit first
            break;
        }
        // The real message boxes: the seam answers without showing one.
        Platform::Seam::Enable(false);

        QString failed;
        const auto fail = [&](const QString& what) {
            if (failed.isEmpty())
                failed = what;
        };
        QProcess clicks;
        QPointer<QMessageBox> answered;
        bool away = false;
        bool pedal_silent = false;
        bool waited = false;
        QTimer user;
        user.setInterval(20);
        connect(&user, &QTimer::timeout, this, [&] {
            QMessageBox* shown = Shown_Message();
            if (!failed.isEmpty()) {
                if (shown)
                    shown->reject();
                return;
            }
            if (answered && answered->isVisible())
                return;
            if (!away) {
                if (asked_first > 0) {
                    if (shown && shown->isActiveWindow() && X_Focus() == shown->winId()) {
                        answered = shown;
                        --asked_first;
                        X_Do({QStringLiteral("key"), QStringLiteral("Return")});
                    }
                    return;
                }
                away = true;
                Click_Other_Soon(clicks);
                return;
            }
            if (shown_by == Pedal_Message && !pedal_silent) {
                if (clicks.state() != QProcess::NotRunning || Server_Focus() != other_window)
                    return;
                if (!Status_Window_Shown())
                    return fail(QStringLiteral("Read All ended before the user was in the other program"));
                pedal_silent = pedal_unit.Set_Pedals_Silent(true);
                if (!pedal_silent)
                    fail(QStringLiteral("the Tarnwick did not fall silent"));
                return;
            }
            if (waited || !shown)
                return;
            waited = true;
            const QPointer<QMessageBox> box = shown;
            const QString text = box->text();
            if (!Platform::Shown_In_Background(box))
                return fail(QStringLiteral("\"%1\" came in front: the user was not in the other program yet").arg(text));
            if (!QTest::qWaitFor([&] { return !box || Marked_For_Attention(box->winId()); }, 5000))
                return fail(QStringLiteral("\"%1\" waited behind the other program without the mark for attention").arg(text));
            if (!box)
                return fail(QStringLiteral("\"%1\" went while it waited").arg(text));
            Click_Menu_Bar_End(w);
            if (!QTest::qWaitFor([&] { return box && box->isActiveWindow() && X_Focus() == box->winId(); }, 3000))
                return fail(QStringLiteral("back in the program, \"%1\" did not have the keyboard").arg(text));
            if (!QTest::qWaitFor([&] { return !box || !Marked_For_Attention(box->winId()); }, 3000))
                return fail(QStringLiteral("back in the program, \"%1\" was still marked for attention").arg(text));
            X_Do({QStringLiteral("key"), QStringLiteral("Escape")});
            if (!QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 2000))
                fail(QStringLiteral("Escape did not answer \"%1\"").arg(text));
        });
        user.start();
        // Shared with a search that may outlive a failed row.
        const auto looked = std::make_shared<bool>(true);
        switch (shown_by) {
        case Link_Message:
            X_Do({QStringLiteral("key"), QStringLiteral("ctrl+r")});
            break;
        case Pedal_Message:
            X_Click(Window_Main()->Wah()->Wah_Btn_Read_DidIro());
            break;
        case Unit_Not_Found:
            // The user is in the other program before the program looks.
            away = true;
            X_Do(Click_Other());
            QVERIFY2(QTest::qWaitFor([&] { return Server_Focus() == other_window; }, 3000), "the click gave the other program no keyboard");
            *looked = false;
            QTimer::singleShot(0, this, [looked] {
                App().Zubrak_Open_Communication();
                *looked = true;
            });
            break;
        case Save_After_Update:
            X_Do({QStringLiteral("key"), QStringLiteral("ctrl+q")});
            break;
        }
        (void)QTest::qWaitFor([&] { return waited || !failed.isEmpty(); }, 30000);
        const bool ended = QTest::qWaitFor([&] {
            return *looked && clicks.state() == QProcess::NotRunning && !App().ComPort->Link_Busy() && !Status_Window_Shown() && !Shown_Message();
        }, 30000);
        user.stop();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY2(waited, "no window waited behind the other program");
        QVERIFY2(ended, "the program did not end what it did");
    }
};

// The other program: a plain window with a text field, on the suite's display.
int Other_Program(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("another program"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit);
    window.setFixedSize(300, 120);
    window.show();
    return app.exec();
}

int main(int argc, char** argv)
{
    QStringList manager;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--other-program") == 0)
            return Other_Program(argc, argv);
        if (std::strcmp(argv[i], "--wm") == 0 && i + 1 < argc)
            manager << QString::fromLocal8Bit(argv[++i]);
        else
            args.push_back(argv[i]);
    }
    argc = int(args.size());
    argv = args.data();
    X_Session x;
    if (!x.Start({.screen = QSize(1600, 1200), .window_manager = true, .tools = {"xdotool"},
                  .manager = manager.isEmpty() ? QStringLiteral("openbox") : manager.last()}))
        return 1;
    QApplication app(argc, argv);
    Tst_Transfer_Behind_Other_Program tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_transfer_behind_other_program.moc"
