// Window places on a real X server with a window manager, as on a user's desktop: the suite starts
// its own Xvfb (a free display) and openbox, runs the windows on the xcb platform, clicks and drags
// through the X server with xdotool and reads the places back from the server with xwininfo.
// `--no-wm` runs the same cases without a window manager. A missing tool fails the suite.
//
// Places are content areas: the part of a window inside the manager's frame.
#include "Fresh_Application.h"
#include "Status_Windows_Seen.h"
#include "Transfer_Messages.h"
#include "UnitSim.h"
#include "X_Session.h"

#include "Played_Window_Manager.h"

#include "dialogs/Dialog_Openers.h"
#include "dialogs/Dialog_Support.h"
#include "dialogs/Window_Display_Text.h"
#include "advanced/Basic_Settings_Page.h"
#include "advanced/Foot_Controller_Page.h"
#include "advanced/Midi_Mapping_Page.h"
#include "easysetup/Rig_Page.h"
#include "platform/ListBox.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Controls.h"
#include "platform/Dialog_Parent.h"
#include "platform/Window_Place.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <xcb/xcb.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

bool g_with_wm = true;

// Set for a window manager that the suite plays itself, started as "openbox" by an X session of a
// test: the file it writes just before its check window names itself.
const char* const Stand_In_Variable = "KELMIRAN_STAND_IN_WM";

// A window manager slow to take the screen: it names its check window on the root window at once,
// but has that window name itself only a second later. It runs until its session ends it.
int Stand_In_Manager(const QByteArray& named)
{
    int screen_number = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(c))
        return 2;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen_number; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_window_t check = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, check, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return 2;
    const auto name_check_window_on = [&](xcb_window_t window) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom->atom, XCB_ATOM_WINDOW, 32, 1, &check);
        // A round trip: once the server answers, it holds the property.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    };
    name_check_window_on(root);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    QFile file(QFile::decodeName(named));
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.close();
    name_check_window_on(check);
    for (;;)
        pause();
}

// A window manager that ended without tidying up: the root window still names its check window,
// which went with it. With `left` false the root window names none again.
void Leave_A_Gone_Managers_Word(bool left)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    if (xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr)) {
        if (left) {
            const xcb_window_t check = xcb_generate_id(c);
            xcb_create_window(c, XCB_COPY_FROM_PARENT, check, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                              XCB_COPY_FROM_PARENT, 0, nullptr);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_WINDOW, 32, 1, &check);
        } else {
            xcb_delete_property(c, root, atom->atom);
        }
        std::free(atom);
    }
    // A round trip, then the check window goes with the connection.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
}

enum Modal_Opener { Pedal_Setup, Name_Entry, Message_Box };


// The window's content area as the X server has it; invalid while it is not viewable.
QRect X_Content(const QWidget* w)
{
    const QString out = QString::fromLatin1(X_Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(w->winId())}));
    auto field = [&](const char* name) {
        const auto m = QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name))).match(out);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    if (!out.contains(QLatin1String("IsViewable")))
        return {};
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")};
}

// The window the server has the window transient for (WM_TRANSIENT_FOR); 0 for none.
WId X_Transient_For(const QWidget* w)
{
    const QString out = QString::fromLatin1(X_Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()),
                                                                          QStringLiteral("WM_TRANSIENT_FOR")}));
    const auto m = QRegularExpression(QStringLiteral("window id # (0x[0-9a-f]+)")).match(out);
    return m.hasMatch() ? WId(m.captured(1).toULongLong(nullptr, 16)) : 0;
}

// The value the server holds for a property of the window, as xprop prints it ("" for none).
QString X_Property(const QWidget* w, const QString& name)
{
    const QString out = QString::fromLatin1(X_Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()), name}));
    return out.contains(QLatin1String("not found")) ? QString() : out.trimmed();
}

bool Near(QPoint a, QPoint b) { return std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2; }

// Waits until the server shows the window's content at `where` and it stays there a moment (a
// window manager may move a window once it has mapped it); the last place seen.
QRect Settled_At(const QWidget* w, QPoint where)
{
    QRect seen;
    (void)QTest::qWaitFor([&] { seen = X_Content(w); return seen.isValid() && Near(seen.topLeft(), where); }, 1500);
    QTest::qWait(60);
    seen = X_Content(w);
    return seen;
}

QRect Viewable(const QWidget* w)
{
    QRect seen;
    (void)QTest::qWaitFor([&] { seen = X_Content(w); return seen.isValid(); }, 1500);
    return seen;
}

// A menu item chosen with clicks through the server.
bool Choose(QMainWindow* window, QAction* title, QAction* item)
{
    auto* bar = qobject_cast<QMenuBar*>(window->menuWidget());
    if (!bar || !title->menu())
        return false;
    // The click goes where the program believes its window is: wait until the server agrees.
    (void)QTest::qWaitFor([window] { return X_Content(window).topLeft() == window->geometry().topLeft(); }, 2000);
    X_Click_At(bar->mapToGlobal(bar->actionGeometry(title).center()));
    QMenu* menu = title->menu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible() && X_Content(menu).isValid(); }, 2000))
        return false;
    QTest::qWait(50);
    X_Click_At(menu->mapToGlobal(menu->actionGeometry(item).center()));
    return QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000);
}

// The user drags the window by its title bar (with a manager) so its content's top-left lands
// at `to`; without one the program is asked to move it, as a window system would.
void Drag_To(QWidget* w, QPoint to)
{
    const QRect now = Viewable(w);
    if (g_with_wm) {
        // Grabbed on the part of the title bar that is on the screen, towards the end the drag
        // leaves there.
        const int screen_right = w->screen()->geometry().right();
        const int x = to.x() < now.x() ? std::min(now.right() - 60, screen_right - 10) : std::max(now.x() + 60, 10);
        const QPoint grab(x, now.y() - 8);
        const QPoint drop = grab + (to - now.topLeft());
        X_Do({QStringLiteral("mousemove"), QString::number(grab.x()), QString::number(grab.y()), QStringLiteral("mousedown"), QStringLiteral("1"),
              QStringLiteral("sleep"), QStringLiteral("0.05"), QStringLiteral("mousemove"), QString::number(grab.x() + 20), QString::number(grab.y() + 20),
              QStringLiteral("sleep"), QStringLiteral("0.05"), QStringLiteral("mousemove"), QString::number(drop.x()), QString::number(drop.y()),
              QStringLiteral("sleep"), QStringLiteral("0.05"), QStringLiteral("mouseup"), QStringLiteral("1")});
    } else {
        X_Do({QStringLiteral("windowmove"), QString::number(w->winId()), QString::number(to.x()), QString::number(to.y())});
    }
    (void)QTest::qWaitFor([&] { return Near(w->geometry().topLeft(), to) && Near(X_Content(w).topLeft(), to); }, 2000);
}

void Resize_To(QWidget* w, QSize size)
{
    X_Do({QStringLiteral("windowsize"), QString::number(w->winId()), QString::number(size.width()), QString::number(size.height())});
    (void)QTest::qWaitFor([&] { return w->size() == size && X_Content(w).size() == size; }, 2000);
}

QWidget* Visible_Of(const std::function<bool(QWidget*)>& is)
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && is(t))
            return t;
    return nullptr;
}

QPoint Centred(const QRect& over, QSize size)
{
    return over.topLeft() + QPoint((over.width() - size.width()) / 2, (over.height() - size.height()) / 2);
}



// The managed windows from the bottom of the stack to its top, as the manager tells them.
QList<WId> X_Stacking()
{
    const QString out = QString::fromLatin1(X_Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
    QList<WId> ids;
    for (const auto& m : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(out))
        ids.append(WId(m.captured(0).toULongLong(nullptr, 16)));
    return ids;
}

// Notes that the window went into the minimised state, however briefly.
struct Minimise_Watch : QObject {
    explicit Minimise_Watch(QWidget* w) : window(w) { w->installEventFilter(this); }
    ~Minimise_Watch() override { window->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange)
            minimised = minimised || window->isMinimized();
        return false;
    }
    QWidget* window;
    bool minimised = false;
};

// Minimises the modal window through the manager, as its title bar's button does; empty when it
// came back at once in its place over `over`, else what was seen.
QString Minimised_Comes_Back(QWidget* d, QWidget* over)
{
    const QRect place = Viewable(d);
    if (!place.isValid())
        return QStringLiteral("the dialog is not shown");
    Minimise_Watch watch(d);
    // Asked again while the manager has not taken the window on yet (a window just shown).
    (void)QTest::qWaitForWindowActive(d);
    for (int ask = 0; ask < 5 && !watch.minimised; ++ask) {
        X_Do({QStringLiteral("windowminimize"), QString::number(d->winId())});
        (void)QTest::qWaitFor([&] { return watch.minimised; }, 400);
    }
    // The manager's animation may show it elsewhere for a moment.
    QRect seen;
    const bool back = QTest::qWaitFor([&] {
        seen = X_Content(d);
        return watch.minimised && seen.isValid() && Near(seen.topLeft(), place.topLeft()) && X_Content(over).isValid();
    }, 3000);
    if (!watch.minimised)
        return QStringLiteral("the manager did not minimise the dialog");
    if (!seen.isValid())
        return QStringLiteral("minimised, the dialog stayed hidden");
    if (!back && !Near(seen.topLeft(), place.topLeft()))
        return QStringLiteral("back at %1,%2, it was at %3,%4").arg(seen.x()).arg(seen.y()).arg(place.x()).arg(place.y());
    if (!back)
        return QStringLiteral("the dialog is back, its window stayed hidden");
    QList<WId> stack;
    (void)QTest::qWaitFor([&] { stack = X_Stacking(); return stack.indexOf(d->winId()) > stack.indexOf(over->winId()); }, 1000);
    if (stack.indexOf(d->winId()) < stack.indexOf(over->winId()) || !stack.contains(over->winId()))
        return QStringLiteral("back, but not over its window");
    return {};
}

xcb_connection_t* Program_Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Whether one of the program's windows has the server's keyboard (asked on the program's own
// connection: it is looked at often).
bool Program_Has_The_Keyboard()
{
    xcb_connection_t* c = Program_Connection();
    const WId focus = c ? Played::Focus(c) : 0;
    for (const QWindow* w : QGuiApplication::topLevelWindows())
        if (w->handle() && w->winId() == focus)
            return true;
    return false;
}

// The user clicks into the other program's window once the suite's manager has shown it.
bool Other_Program_Active(Played::Window_Manager& manager, const Played::Other_Program_Window& other)
{
    if (!QTest::qWaitFor([&] { return manager.Managed(other.Window()); }, 3000))
        return false;
    manager.Activate(other.Window());
    return QTest::qWaitFor([] { return !QGuiApplication::focusWindow(); }, 3000);
}

// The window has the keyboard again after a row that moved it, without a window manager: given
// at the server's time, as the toolkit's own request could carry a time older than the last move.
void Keyboard_Back_To(QWidget* w)
{
    if (xcb_connection_t* c = Program_Connection()) {
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(w->winId()), XCB_CURRENT_TIME);
        xcb_flush(c);
    }
    (void)QTest::qWaitFor([w] { return w->isActiveWindow() && X_Focus() == w->winId(); }, 3000);
}

}  // namespace

class Tst_Window_Places : public QObject {
    Q_OBJECT
    UnitSim sim;
    QTemporaryDir m_dir;

    class Window_Easy_Setup* Easy() { return Window_Easy_Setup(); }
    Window_Main_Class* Advanced() { return Window_Main(); }

    QMainWindow* Shown()
    {
        if (Advanced()->isVisible())
            return Advanced();
        return Easy();
    }

    // Window > Advanced Settings or Window > Easy Setup, whichever leaves the window shown.
    QMainWindow* Switch()
    {
        QMainWindow* from = Shown();
        QMainWindow* to = nullptr;
        bool chosen = false;
        if (from == Easy()) {
            to = Advanced();
            chosen = Choose(Easy(), Easy()->WindowMenu(), Easy()->WindowAdvancedSettings());
        } else {
            to = Easy();
            chosen = Choose(Advanced(), Advanced()->WindowMenu(), Advanced()->WindowEasySetup());
        }
        if (!chosen || !QTest::qWaitFor([&] { return to->isVisible() && !from->isVisible(); }, 2000))
            return nullptr;
        return to;
    }

    // Pedal Setup opens over one device; the list is emptied again behind it.
    void Open_Pedal_Setup()
    {
        Platform::List_Box* devices = Easy()->Rig()->Rig_Listbox_Devices();
        devices->Delete_All_Rows();
        devices->Add_Row({QStringLiteral("1"), QStringLiteral("Amp")});
        devices->Set_Row_Tag(0, 1);
        Easy()->Rig()->Rig_Expression_Pedal_Setup();
        devices->Delete_All_Rows();
    }

    void Show_Advanced()
    {
        if (!Advanced()->isVisible())
            QVERIFY(Switch() == Advanced());
        QVERIFY(Viewable(Advanced()).isValid());
    }
    void Show_Easy()
    {
        if (!Easy()->isVisible())
            QVERIFY(Switch() == Easy());
        QVERIFY(Viewable(Easy()).isValid());
    }

private slots:
    void initTestCase()
    {
        Fresh_Offline_Start();
        QVERIFY(Easy()->isVisible());
        QVERIFY(Viewable(Easy()).isValid());
    }
    // A row that fails may leave the window minimised by the manager (with a modal window that did
    // not come back): the next row starts with it shown.
    void cleanup()
    {
        if (!QTest::currentTestFailed())
            return;
        QMainWindow* w = Shown();
        if (w->isMinimized() || !X_Content(w).isValid()) {
            w->showNormal();
            w->raise();
            w->activateWindow();
            (void)Viewable(w);
        }
    }
    void cleanupTestCase()
    {
        App().Zubrak_Close_Communication();
        sim.Stop();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    // Three switches each way after the user moved the window, resized it, or left it partly off
    // the screen: the window shown has its content where the other's was, at the same size.
    void switchKeepsThePlace_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QSize>("size");
        QTest::newRow("moved") << QPoint(150, 130) << QSize();
        QTest::newRow("moved and resized") << QPoint(230, 90) << QSize(640, 420);
        QTest::newRow("partly off the right and bottom") << QPoint(900, 700) << QSize();
        QTest::newRow("partly off the left") << QPoint(-60, 250) << QSize();
    }
    void switchKeepsThePlace()
    {
        QFETCH(QPoint, to);
        QFETCH(QSize, size);
        QMainWindow* w = Shown();
        if (size.isValid())
            Resize_To(w, size);
        Drag_To(w, to);
        QRect place = X_Content(w);
        QVERIFY2(Near(place.topLeft(), to), qPrintable(QStringLiteral("moved to %1,%2").arg(place.x()).arg(place.y())));
        for (int step = 0; step < 6; ++step) {
            QMainWindow* next = Switch();
            QVERIFY2(next, "the switch did not show the other window");
            const QRect seen = Settled_At(next, place.topLeft());
            QVERIFY2(Near(seen.topLeft(), place.topLeft()),
                     qPrintable(QStringLiteral("switch %1: content at %2,%3, the other's was at %4,%5").arg(step + 1)
                                    .arg(seen.x()).arg(seen.y()).arg(place.x()).arg(place.y())));
            QCOMPARE(seen.size(), place.size());
            place = seen;
        }
    }

    // Windows placed at a window's left + n, top + m: their content at that offset from the
    // window's content, wherever the window stands; the special functions dialog at its screen place.
    void placedRelative_data()
    {
        QTest::addColumn<int>("window");  // 0 Advanced Settings, 1 Easy Setup
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("relative");
        QTest::newRow("display text") << 0 << "Window_Display_Text" << QPoint(265, 140) << true;
        QTest::newRow("multiple tap") << 0 << "Window_Multiple_Tap_Dialog" << QPoint(355, 170) << true;
        QTest::newRow("scaling, mapping slot 3") << 0 << "Window_CC_Scale_Dialog" << QPoint(405, 310) << true;
        QTest::newRow("special functions, slot 5") << 0 << "Window_Bank_Spez_Functions" << QPoint(601, 359) << false;
        QTest::newRow("expression pedal") << 1 << "Window_Expression_Pedal_Config" << QPoint(465, 230) << true;
    }
    void placedRelative()
    {
        QFETCH(int, window);
        QFETCH(QString, dialog);
        QFETCH(QPoint, offset);
        QFETCH(bool, relative);
        if (window == 0)
            Show_Advanced();
        else
            Show_Easy();
        if (QTest::currentTestFailed())
            return;
        QMainWindow* w = Shown();
        Drag_To(w, QPoint(70, 60));
        const QRect over = X_Content(w);

        Window_Main_Class* a = Advanced();
        if (dialog == QLatin1String("Window_Display_Text"))
            a->Foot_Controller()->FC_Btn_WriteToDisplay_Action(nullptr);
        else if (dialog == QLatin1String("Window_Multiple_Tap_Dialog"))
            a->Basic_Settings()->B_Tap_CC_TX_CH()->Set_List_Index(Basic_Settings_Page::Multiple_Entry);
        else if (dialog == QLatin1String("Window_CC_Scale_Dialog"))
            a->Midi_Mapping()->PC_CC_Scale_Flag_MouseDown(a->Midi_Mapping()->PC_CC_Scale_Flag(3), 0, 0);
        else if (dialog == QLatin1String("Window_Bank_Spez_Functions"))
            a->Midi_Mapping()->PC_Text_No_MouseDown(a->Midi_Mapping()->PC_Text_No(5), 0, 0);
        else if (dialog == QLatin1String("Window_Expression_Pedal_Config"))
            Open_Pedal_Setup();
        QWidget* d = Visible_Of([&](QWidget* t) { return QLatin1String(t->metaObject()->className()) == dialog; });
        QVERIFY2(d, "the dialog did not open");
        const QPoint expected = (relative ? over.topLeft() : QPoint()) + offset;
        const QRect seen = Settled_At(d, expected);
        auto* dw = qobject_cast<Dialog_Window*>(d);
        dw->Close();
        QVERIFY(QTest::qWaitFor([d] { return !d->isVisible(); }));
        QVERIFY2(Near(seen.topLeft(), expected),
                 qPrintable(QStringLiteral("content at %1,%2, expected %3,%4").arg(seen.x()).arg(seen.y()).arg(expected.x()).arg(expected.y())));
    }

    // File > Read from each window, the window moved: every progress window of the read (the
    // connect's wheel, the bar) has its content centred on the window's content.
    void progressCentredDuringRead_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("Easy Setup") << 1 << QPoint(40, 300);
        QTest::newRow("Advanced Settings") << 0 << QPoint(330, 50);
    }
    void progressCentredDuringRead()
    {
        QFETCH(int, window);
        QFETCH(QPoint, to);
        if (!sim.Is_Running())
            QVERIFY2(sim.Start({"--unpaced", "--split", "16", "--split-gap", "1"}), qPrintable(sim.Error()));
        App().ComPort->Set_Window_Factory(Link_Default_Windows());
        if (window == 0)
            Show_Advanced();
        else
            Show_Easy();
        if (QTest::currentTestFailed())
            return;
        QMainWindow* w = Shown();
        Drag_To(w, to);
        const QRect over = X_Content(w);
        // Nothing unsaved: the read asks nothing first.
        for (int i : {0, 1})
            App().Set_Item_Flag(i, QStringLiteral("FileSave"), false);
        Platform::Seam::Clear();

        struct Seen {
            QString title;
            QRect place;
            WId transient_for;
        };
        QList<Seen> seen;
        QList<const QWidget*> done;
        QTimer look;
        connect(&look, &QTimer::timeout, [&] {
            for (QWidget* t : QApplication::topLevelWidgets()) {
                if (!t->isVisible() || !Platform::Is_Status_Window(t) || done.contains(t))
                    continue;
                const QRect place = X_Content(t);
                if (!place.isValid())
                    continue;
                done.append(t);
                seen.append({t->windowTitle(), place, X_Transient_For(t)});
            }
        });
        look.start(5);
        QVERIFY(Choose(w, window == 0 ? Advanced()->FileMenu() : Easy()->FileMenu(),
                       window == 0 ? Advanced()->FileReadZubrak() : Easy()->FileReadZubrak()));
        (void)QTest::qWaitFor([] { return !Visible_Of([](QWidget* t) { return Platform::Is_Status_Window(t); }); }, 20000);
        look.stop();
        QVERIFY2(!seen.isEmpty(), qPrintable(QStringLiteral("no progress window was seen; told: ") + Platform::Seam::Asked_Messages().join(QLatin1String(" | "))));
        bool bar = false;
        for (const Seen& s : seen) {
            bar = bar || s.title == QLatin1String("Progress Bar");
            const QPoint expected = Centred(over, s.place.size());
            QVERIFY2(Near(s.place.topLeft(), expected),
                     qPrintable(QStringLiteral("%1 at %2,%3, centred would be %4,%5").arg(s.title).arg(s.place.x()).arg(s.place.y())
                                    .arg(expected.x()).arg(expected.y())));
            // Kept above that window by the manager, though it has no parent.
            QVERIFY2(s.transient_for == w->winId(), qPrintable(QStringLiteral("%1 transient for 0x%2, the window is 0x%3")
                                                                   .arg(s.title).arg(s.transient_for, 0, 16).arg(w->winId(), 0, 16)));
        }
        QVERIFY2(bar, "the read showed no Progress Bar");
    }

    // The program's window with the keyboard closes, and the window in front has the keys again
    // (Ctrl+S pressed through the server saves): the status windows of a read and of an update, the
    // Save As dialog (the toolkit's own, typed into through the server), the window a switch leaves.
    // A window manager gives the keyboard on; without one the program does, or it stays on the root
    // window and no key reaches a window.
    void keysBackAfterItsWindowCloses_data()
    {
        QTest::addColumn<int>("window");  // 0 Advanced Settings, 1 Easy Setup
        QTest::addColumn<QString>("closing");
        QTest::newRow("Easy Setup, File > Read") << 1 << "read";
        QTest::newRow("Advanced Settings, File > Update") << 0 << "update";
        QTest::newRow("Easy Setup, File > Save As") << 1 << "save as";
        QTest::newRow("Window > Advanced Settings") << 1 << "switch";
        QTest::newRow("Window > Easy Setup") << 0 << "switch";
        QTest::newRow("File > Read, a gone manager's word left") << 1 << "read, gone manager";
    }
    void keysBackAfterItsWindowCloses()
    {
        QFETCH(int, window);
        QFETCH(QString, closing);
        const bool gone_manager = closing.endsWith(QLatin1String(", gone manager"));
        if (gone_manager) {
            if (g_with_wm)
                QSKIP("the manager running holds the root window's word");
            closing.chop(int(qstrlen(", gone manager")));
            Leave_A_Gone_Managers_Word(true);
        }
        const auto word_taken = qScopeGuard([gone_manager] {
            if (gone_manager)
                Leave_A_Gone_Managers_Word(false);
        });
        if (!sim.Is_Running())
            QVERIFY2(sim.Start({"--unpaced"}), qPrintable(sim.Error()));
        App().ComPort->Set_Window_Factory(Link_Default_Windows());
        if (window == 0)
            Show_Advanced();
        else
            Show_Easy();
        if (QTest::currentTestFailed())
            return;
        QMainWindow* w = Shown();
        w->activateWindow();
        QVERIFY2(QTest::qWaitFor([w] { return w->isActiveWindow() && X_Focus() == w->winId(); }, 3000),
                 "the window did not have the keyboard to start with");
        Platform::Seam::Clear();
        Platform::Seam::Clear_Files();
        const auto cleared = qScopeGuard([] {
            Platform::Seam::Enable_Files(true);
            Platform::Seam::Clear_Files();
        });
        if (closing == QLatin1String("read") || closing == QLatin1String("update")) {
            // Nothing unsaved: the read asks nothing first.
            for (int i : {0, 1})
                App().Set_Item_Flag(i, QStringLiteral("FileSave"), false);
            App().Set_Item_Flag(window, QStringLiteral("FileUpdateZubrak"), true);
            const QString key = closing == QLatin1String("read") ? QStringLiteral("ctrl+r") : QStringLiteral("ctrl+u");
            const Status_Windows_Seen windows;
            X_Do({QStringLiteral("key"), key});
            QVERIFY2(QTest::qWaitFor([&] { return windows.shown > 0; }, 3000), qPrintable(key + QStringLiteral(" started nothing")));
            QVERIFY2(QTest::qWaitFor([] { return !Status_Window_Shown() && !App().ComPort->Transfer_Running(); }, 20000),
                     "the transfer did not end");
            QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(),
                     qPrintable(QStringLiteral("the transfer told: ") + Platform::Seam::Asked_Messages().join(QLatin1String(" | "))));
        } else if (closing == QLatin1String("save as")) {
            const QString path = m_dir.filePath(QStringLiteral("saved-as.hcf"));
            QFile::remove(path);
            Platform::Seam::Enable_Files(false);
            // The dialog holds the key press until it is answered: it is looked for while it waits.
            QTimer look;
            connect(&look, &QTimer::timeout, [&] {
                auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!d || !d->isActiveWindow() || X_Focus() != d->winId())
                    return;
                look.stop();
                X_Do({QStringLiteral("key"), QStringLiteral("ctrl+a")});
                X_Do({QStringLiteral("type"), path});
                X_Do({QStringLiteral("key"), QStringLiteral("Return")});
            });
            look.start(20);
            X_Do({QStringLiteral("key"), QStringLiteral("ctrl+shift+s")});
            QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(path) && !Visible_Of([](QWidget* t) { return qobject_cast<QFileDialog*>(t); }); }, 10000),
                     "Save As wrote no file");
            Platform::Seam::Enable_Files(true);
        } else {
            QVERIFY2(Switch(), "the switch did not show the other window");
        }
        QMainWindow* front = Shown();
        const int at = front == Advanced() ? 0 : 1;
        // The window system's answer comes in a moment after the window closed.
        (void)QTest::qWaitFor([front] { return front->isActiveWindow() && X_Focus() == front->winId(); }, 2000);
        App().Set_Item_Flag(at, QStringLiteral("FileSave"), true);
        // Where the configuration has no file yet, Save asks for one.
        Platform::Seam::Queue_Path(m_dir.filePath(QStringLiteral("rig.hcf")));
        X_Do({QStringLiteral("key"), QStringLiteral("ctrl+s")});
        QVERIFY2(QTest::qWaitFor([at] { return !App().Item_Flag(at, QStringLiteral("FileSave")); }, 3000),
                 qPrintable(QStringLiteral("Ctrl+S saved nothing (the server gives the keyboard to 0x%1, the window is 0x%2)")
                                .arg(X_Focus(), 0, 16).arg(front->winId(), 0, 16)));
    }

    // Windows shown behind another program, under the suite's own manager, which stacks each over
    // that program's active window with the window it belongs to: the program puts every one of its
    // windows back under that window, each dialog still over its own window; where the manager
    // stacks them over it again after each time, the program stops asking after a few times for
    // each window shown. Two windows shown one after the other.
    void shownBehindGoBackUnderTheOtherProgram_data()
    {
        QTest::addColumn<bool>("reraise");
        QTest::newRow("the manager stacks them over once") << false;
        QTest::newRow("the manager stacks them over after each time") << true;
    }
    void shownBehindGoBackUnderTheOtherProgram()
    {
        QFETCH(bool, reraise);
        if (g_with_wm)
            QSKIP("the suite's own manager takes the screen only where no other runs");
        Show_Easy();
        if (QTest::currentTestFailed())
            return;
        const auto keyboard_back = qScopeGuard([this] { Keyboard_Back_To(Easy()); });
        Played::Window_Manager manager;
        QVERIFY2(manager.Start(), "the suite's manager could not take the screen");
        manager.Set_Reraise(reraise);
        Played::Other_Program_Window other;
        QVERIFY2(Other_Program_Active(manager, other), "the other program's window did not show with the keyboard");
        const xcb_window_t easy = xcb_window_t(Easy()->winId());
        std::vector<std::unique_ptr<QDialog>> shown;
        const auto hidden = qScopeGuard([&] {
            for (const auto& d : shown) {
                d->hide();
                Platform::End_Background_Show(d.get());
            }
        });
        for (int i = 1; i <= 2; ++i) {
            const QString at = QStringLiteral("window %1 shown behind: ").arg(i);
            manager.Clear_Counts();
            auto* d = shown.emplace_back(std::make_unique<QDialog>(Easy())).get();
            d->setWindowTitle(QStringLiteral("shown behind %1").arg(i));
            d->resize(200, 80);
            Platform::Show_In_Background(d);
            QList<xcb_window_t> ours{easy};
            for (const auto& s : shown)
                ours << xcb_window_t(s->winId());
            const auto all_under = [&] {
                for (const xcb_window_t w : std::as_const(ours))
                    if (!manager.Stacked_Over(other.Window(), w))
                        return false;
                return true;
            };
            if (reraise) {
                // The requests come in turn with the manager's restacking, then stop.
                QVERIFY2(QTest::qWaitFor([&] { return manager.Lowerings(easy) > 0; }, 5000), qPrintable(at + QStringLiteral("nothing was put back")));
                int seen = -1;
                QElapsedTimer since, quiet;
                since.start();
                while (since.elapsed() < 8000 && (manager.All_Lowerings() != seen || quiet.elapsed() < 1000)) {
                    if (manager.All_Lowerings() != seen) {
                        seen = manager.All_Lowerings();
                        quiet.start();
                    }
                    QTest::qWait(20);
                }
                for (const xcb_window_t w : std::as_const(ours))
                    QVERIFY2(manager.Lowerings(w) >= 1 && manager.Lowerings(w) <= 3,
                             qPrintable(at + QStringLiteral("0x%1 was asked %2 times to go under, once to three times for a window shown")
                                                 .arg(w, 0, 16).arg(manager.Lowerings(w))));
            } else {
                QVERIFY2(QTest::qWaitFor(all_under, 5000),
                         qPrintable(at + QStringLiteral("a window of the program stayed over the other program's")));
                for (const auto& s : shown)
                    QVERIFY2(manager.Stacked_Over(xcb_window_t(s->winId()), easy), qPrintable(at + s->windowTitle() + QStringLiteral(" went under its window")));
            }
            QCOMPARE(Played::Focus(manager.Connection()), other.Window());
        }
    }

    // A window shown behind another program and put back under it; the user clicks into the
    // program's window, and the manager stacks it and its dialog on top and gives it the keyboard,
    // but names it the active window only a moment later: nothing of the program goes under the
    // other program's window, and the window shown behind is in front with the keyboard.
    void backInTheProgramNothingGoesUnder()
    {
        if (g_with_wm)
            QSKIP("the suite's own manager takes the screen only where no other runs");
        Show_Easy();
        if (QTest::currentTestFailed())
            return;
        const auto keyboard_back = qScopeGuard([this] { Keyboard_Back_To(Easy()); });
        Played::Window_Manager manager;
        QVERIFY2(manager.Start(), "the suite's manager could not take the screen");
        Played::Other_Program_Window other;
        QVERIFY2(Other_Program_Active(manager, other), "the other program's window did not show with the keyboard");
        const xcb_window_t easy = xcb_window_t(Easy()->winId());
        QDialog d(Easy());
        d.setWindowTitle(QStringLiteral("shown behind"));
        d.resize(200, 80);
        const auto hidden = qScopeGuard([&d] {
            d.hide();
            Platform::End_Background_Show(&d);
        });
        Platform::Show_In_Background(&d);
        QVERIFY2(QTest::qWaitFor([&] { return manager.Stacked_Over(other.Window(), easy) && manager.Stacked_Over(other.Window(), xcb_window_t(d.winId())); }, 5000),
                 "the windows were not put back under the other program's");
        manager.Clear_Counts();
        manager.Activate(easy, false);
        QVERIFY2(QTest::qWaitFor([&] { return !Platform::Shown_In_Background(&d) && d.isActiveWindow()
                                              && Played::Focus(manager.Connection()) == xcb_window_t(d.winId()); }, 3000),
                 "back in the program, the window shown behind did not come in front with the keyboard");
        manager.Name_Active(xcb_window_t(d.winId()));
        QTest::qWait(200);
        QCOMPARE(manager.All_Lowerings(), 0);
        QVERIFY2(manager.Stacked_Over(easy, other.Window()) && manager.Stacked_Over(xcb_window_t(d.winId()), easy),
                 "back in the program, its windows are not on top");
    }

    // Without a window manager the program gives the keyboard on only when it went to nobody:
    // another program that has it as the program's window that had it last closes keeps it (a
    // dialog, a status window). Where a manager runs (the suite's own, which leaves the keyboard on
    // nobody as the window with it closes) the program leaves the keyboard to the manager.
    void keyboardLeftWhereItIsAsTheWindowCloses_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::addColumn<bool>("status");
        QTest::newRow("no manager, another program has it, a dialog closes") << false << false;
        QTest::newRow("no manager, another program has it, a status window closes") << false << true;
        QTest::newRow("a manager runs, nobody has it, a dialog closes") << true << false;
    }
    void keyboardLeftWhereItIsAsTheWindowCloses()
    {
        QFETCH(bool, manager);
        QFETCH(bool, status);
        if (g_with_wm)
            QSKIP("the manager running gives the keyboard on");
        Show_Easy();
        if (QTest::currentTestFailed())
            return;
        const auto keyboard_back = qScopeGuard([this] { Keyboard_Back_To(Easy()); });
        Played::Window_Manager played;
        if (manager)
            QVERIFY2(played.Start(), "the suite's manager could not take the screen");
        std::optional<Played::Other_Program_Window> other;
        QPointer<QDialog> d = new QDialog(Easy());
        const auto gone = qScopeGuard([&d] { delete d; });
        if (status)
            Platform::Mark_Status_Window(d);
        d->show();
        d->activateWindow();
        QVERIFY2(QTest::qWaitFor([&] { return d->isActiveWindow() && X_Focus() == d->winId(); }, 3000), "the dialog did not take the keyboard");
        if (!manager) {
            other.emplace();
            other->Take_Keyboard();
            QVERIFY2(QTest::qWaitFor([&] { return X_Focus() == other->Window() && !d->isActiveWindow(); }, 3000),
                     "the other program did not take the keyboard");
        }
        if (status)
            delete d;
        else
            d->hide();
        QVERIFY2(!QTest::qWaitFor(Program_Has_The_Keyboard, 1000),
                 qPrintable(QStringLiteral("the program took the keyboard (0x%1, the window is 0x%2)").arg(X_Focus(), 0, 16).arg(Easy()->winId(), 0, 16)));
        if (other)
            QCOMPARE(X_Focus(), WId(other->Window()));
    }

    // A modal window minimised through the window manager (which offers the button whatever the
    // window asks for) is back at once, in its place, over its window: a dialog shown while the code
    // goes on (Pedal Setup), one whose modal wait holds the code (the name entry of Guitar Rig > New)
    // and a message box (Help > About).
    void minimisedModalDialogComesBack_data()
    {
        QTest::addColumn<int>("opener");
        QTest::newRow("Pedal Setup") << int(Pedal_Setup);
        QTest::newRow("Guitar Rig > New") << int(Name_Entry);
        QTest::newRow("Help > About, a message box") << int(Message_Box);
    }
    void minimisedModalDialogComesBack()
    {
        QFETCH(int, opener);
        if (!g_with_wm)
            QSKIP("no window manager to minimise a window");
        Show_Easy();
        if (QTest::currentTestFailed())
            return;
        QMainWindow* w = Easy();
        Drag_To(w, QPoint(120, 90));
        QString failure = QStringLiteral("the dialog did not open");
        if (opener == Name_Entry) {
            Dialog_Window::Queue_Driver([&](Dialog_Window* d) {
                failure = Minimised_Comes_Back(d, w);
                d->Close();
            });
            Easy()->Rig()->Rig_PushButton_New_Action(nullptr);
        } else if (opener == Pedal_Setup) {
            Open_Pedal_Setup();
            if (auto* d = qobject_cast<Dialog_Window*>(QApplication::activeModalWidget())) {
                failure = Minimised_Comes_Back(d, w);
                d->Close();
            }
        } else {
            // The box is the toolkit's own window, shown only with the seam off; it holds the menu
            // click until it is answered, so it is looked for while it waits.
            Platform::Seam::Enable(false);
            QTimer look;
            connect(&look, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->isVisible())
                    return;
                look.stop();
                failure = Minimised_Comes_Back(box, w);
                box->accept();
            });
            look.start(20);
            const bool chosen = Choose(w, Easy()->HelpMenu(), Easy()->HelpAbout());
            look.stop();
            Platform::Seam::Enable(true);
            QVERIFY2(chosen, "Help > About was not chosen");
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // The curve dialog, opened four times with the window moved between, with its parent and
    // without one: centred every time, and kept above the window by the manager.
    void curveDialogCentredEveryTime()
    {
        Show_Advanced();
        if (QTest::currentTestFailed())
            return;
        Window_Main_Class* w = Advanced();
        const QList<QPoint> places = {QPoint(100, 80), QPoint(300, 40), QPoint(20, 200), QPoint(250, 260)};
        for (int i = 0; i < places.size(); ++i) {
            const bool parentless = i % 2 == 1;
            Drag_To(w, places[i]);
            const QRect over = X_Content(w);
            QRect seen;
            WId transient_for = 0;
            bool cancelled = false;
            Dialog_Window::Queue_Driver([&](Dialog_Window* d) {
                seen = Settled_At(d, Centred(over, d->size()));
                transient_for = X_Transient_For(d);
                // Cancel with a click through the server.
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->text() == QLatin1String("Cancel")) {
                        X_Click_At(b->mapToGlobal(b->rect().center()));
                        cancelled = true;
                    }
                if (!cancelled)
                    d->Close();
            });
            const Dialogs::Curve_Answer answer = Dialogs::Ask_Pedal_Curve(parentless ? nullptr : w);
            Q_UNUSED(answer);
            QVERIFY(cancelled);
            const QPoint expected = Centred(over, QSize(320, 403));
            const QString opening = parentless ? QStringLiteral("without a parent") : QStringLiteral("with its parent");
            QVERIFY2(Near(seen.topLeft(), expected), qPrintable(QStringLiteral("%1: at %2,%3, centred would be %4,%5").arg(opening)
                                                                    .arg(seen.x()).arg(seen.y()).arg(expected.x()).arg(expected.y())));
            QVERIFY2(transient_for == w->winId(), qPrintable(QStringLiteral("%1: transient for 0x%2, the window is 0x%3").arg(opening)
                                                                 .arg(transient_for, 0, 16).arg(w->winId(), 0, 16)));
        }
    }

    // The suite's own X session takes its window manager as started only once it owns the
    // screen, not when the root window names a check window that does not name itself yet.
    void sessionWaitsUntilTheManagerOwnsTheScreen()
    {
        if (!g_with_wm)
            QSKIP("once is enough: it runs with the window manager's run");
        QTemporaryDir dir;
        QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), dir.filePath(QStringLiteral("openbox"))));
        const QString named = dir.filePath(QStringLiteral("named"));
        const QByteArray path = qgetenv("PATH"), display = qgetenv("DISPLAY"), platform = qgetenv("QT_QPA_PLATFORM");
        const auto put_back = qScopeGuard([&] {
            qputenv("PATH", path);
            qputenv("DISPLAY", display);
            qputenv("QT_QPA_PLATFORM", platform);
            qunsetenv(Stand_In_Variable);
        });
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
        qputenv(Stand_In_Variable, QFile::encodeName(named));
        X_Session session;
        QVERIFY(session.Start({.screen = QSize(320, 240), .window_manager = true, .tools = {}}));
        QVERIFY2(QFile::exists(named), "started before the check window named itself");
    }

    // "Write Text to Display" is a dialog of the Advanced Settings window to the window manager,
    // kept over that window: not a tool window, which some managers hide while another program is
    // active (a click where it stood would land on the window under it). It is not modal: a click
    // on the window under it goes there, and the dialog stays shown.
    void displayTextWindowIsADialogThatLeavesItsWindowFree()
    {
        Show_Advanced();
        if (QTest::currentTestFailed())
            return;
        Window_Main_Class* a = Advanced();
        Dialogs::Open_Display_Text_Dialog(Platform::Content_Rect(a).topLeft() + QPoint(265, 140), a);
        auto* d = Dialog_Support::Shared_Instance<Window_Display_Text>();
        const auto closed = qScopeGuard([d] { d->Close(); });
        QVERIFY(Viewable(d).isValid());
        const QString type = X_Property(d, QStringLiteral("_NET_WM_WINDOW_TYPE"));
        QVERIFY2(type.contains(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG")) && !type.contains(QLatin1String("UTILITY")),
                 qPrintable(type));
        QCOMPARE(X_Transient_For(d), a->winId());
        QVERIFY2(!X_Property(d, QStringLiteral("_NET_WM_STATE")).contains(QLatin1String("MODAL")),
                 "the window manager is told the dialog is modal");
        QVERIFY(!QApplication::activeModalWidget());

        Platform::Tab_Panel* tabs = a->TabPanel_Main();
        QTabBar* bar = tabs->Tab_Bar();
        int other = 0;
        while (other < bar->count() && (other == tabs->Value() || !bar->isTabVisible(other)))
            ++other;
        QVERIFY(other < bar->count());
        X_Click_At(bar->mapToGlobal(bar->tabRect(other).center()));
        QVERIFY2(QTest::qWaitFor([&] { return tabs->Value() == other; }, 3000),
                 "a click on the window under the dialog did not reach it");
        QVERIFY(d->isVisible());
        QVERIFY(Viewable(d).isValid());
    }

    // Write to Display pressed with a click in the display text window (a dialog of the
    // Advanced Settings window), each of its messages answered with Return: every box opens over
    // the window, and afterwards the window has the keyboard again, on the line a message names
    // with its text selected (typing replaces it), else on the button pressed. Some managers give
    // the keyboard to the main window when a box over it closes.
    void displayTextWindowKeepsTheKeyboardAfterItsMessages_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("target");  // the display chosen; -1 none, 16 every display
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<int>("focus");  // the line given the keyboard, 0-3; -1 the Write button
        const QStringList not_connected(2, QStringLiteral("Not connected to Zubrak"));
        const QString no_display = QStringLiteral("Please select a Display or check \"Send to all Displays\".");
        QTest::newRow("invalid character in line 2")
            << QStringList{"abc", "d\u00e9"} << 3 << QStringList{"Invalid Character in Line 2"} << 1;
        QTest::newRow("invalid character in line 1")
            << QStringList{"Zo\u00eb", "", "", "abc"} << 3 << QStringList{"Invalid Character in Line 1"} << 0;
        QTest::newRow("no display chosen") << QStringList{"abc"} << -1 << QStringList{no_display} << -1;
        QTest::newRow("not connected, two lines") << QStringList{"abc", "de"} << 16 << not_connected << -1;
    }
    void displayTextWindowKeepsTheKeyboardAfterItsMessages()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, target);
        QFETCH(QStringList, told);
        QFETCH(int, focus);
        Show_Advanced();
        if (QTest::currentTestFailed())
            return;
        Window_Main_Class* a = Advanced();
        App().Zubrak_Close_Communication();
        Dialogs::Display_Target_Hook() = [target] {
            return target < 0 ? std::nullopt : std::optional<quint8>(quint8(target));
        };
        Dialogs::Open_Display_Text_Dialog(Platform::Content_Rect(a).topLeft() + QPoint(265, 140), a);
        auto* d = Dialog_Support::Shared_Instance<Window_Display_Text>();
        const auto closed = qScopeGuard([d] {
            Platform::Seam::Enable(true);
            Dialogs::Display_Target_Hook() = nullptr;
            d->Close();
        });
        QVERIFY(Viewable(d).isValid());
        // Active for the server too: the window closed at the end of the last row may still be
        // taking the keyboard along with it.
        QVERIFY(QTest::qWaitFor([d] { return d->isActiveWindow() && X_Focus() == d->winId(); }, 2000));
        for (int i = 0; i < 4; ++i)
            d->Str_Input_Name(i)->Set_Text(lines.value(i));
        d->Send_to_all_Displays()->Set_Value(target == 16);

        // The boxes are the toolkit's own, shown only with the seam off; each holds the press
        // until it is answered, so they are looked for while they wait.
        Platform::Seam::Enable(false);
        QStringList seen;
        QList<QPointer<QMessageBox>> answered;
        QString wrong_parent;
        QTimer look;
        connect(&look, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow() || answered.contains(box))
                return;
            answered.append(box);
            seen << box->text();
            if (box->parentWidget() != d || X_Transient_For(box) != d->winId())
                wrong_parent = box->text();
            X_Do({QStringLiteral("key"), QStringLiteral("Return")});
        });
        look.start(20);
        QPushButton* write = d->Str_Input_Btn_Write();
        X_Click_At(write->mapToGlobal(write->rect().center()));
        QWidget* const expected = focus < 0 ? static_cast<QWidget*>(write) : d->Str_Input_Name(focus);
        const bool back = QTest::qWaitFor([&] {
            return seen.size() >= told.size() && !QApplication::activeModalWidget() && d->isActiveWindow()
                   && X_Focus() == d->winId();
        }, 5000);
        look.stop();
        QCOMPARE(seen, told);
        QVERIFY2(wrong_parent.isEmpty(), qPrintable(QStringLiteral("\"%1\" not over the window").arg(wrong_parent)));
        QVERIFY2(back, qPrintable(QStringLiteral("after the messages the active window is \"%1\"")
                                      .arg(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : QString())));
        QCOMPARE(QApplication::focusWidget(), expected);
        if (focus >= 0) {
            QCOMPARE(d->Str_Input_Name(focus)->selectedText(), lines.value(focus));
            X_Do({QStringLiteral("type"), QStringLiteral("x")});
            QTRY_COMPARE(d->Str_Input_Name(focus)->Text(), QStringLiteral("x"));
        }
    }
};

int main(int argc, char** argv)
{
    if (const QByteArray named = qgetenv(Stand_In_Variable); !named.isEmpty())
        return Stand_In_Manager(named);
    QList<QByteArray> kept;
    for (int i = 0; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--no-wm")
            g_with_wm = false;
        else
            kept.append(QByteArray(argv[i]));
    }
    X_Session x;
    if (!x.Start({.screen = QSize(1280, 1024), .window_manager = g_with_wm, .tools = {"xdotool", "xwininfo", "xprop"}}))
        return 1;
    std::vector<char*> args;
    for (QByteArray& a : kept)
        args.push_back(a.data());
    int count = int(args.size());
    QApplication app(count, args.data());
    Tst_Window_Places tc;
    return QTest::qExec(&tc, count, args.data());
}

#include "tst_window_places.moc"
