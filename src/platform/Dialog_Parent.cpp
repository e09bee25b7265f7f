#include "platform/Dialog_Parent.h"

#include "platform/Window_Place.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace Platform {

namespace {
void Keyboard_Check_Soon();

// A status window's mark, a child of the window, so it goes with it: the window that was in front
// when the status window opened. The window's end has the keyboard keeper ask where the keyboard
// is: a status window may come and go before the window manager maps it, and the toolkit passes it
// the window system's word that the keyboard is on a window it holds, which it then never takes.
class Status_Mark : public QObject {
public:
    explicit Status_Mark(QWidget* window) : QObject(window) { setObjectName(Name()); }
    ~Status_Mark() override { Keyboard_Check_Soon(); }
    static QString Name() { return QStringLiteral("Platform_Status_Mark"); }
    QPointer<QWidget> over;
};

Status_Mark* Mark_Of(const QWidget* window)
{
    return window ? dynamic_cast<Status_Mark*>(window->findChild<QObject*>(Status_Mark::Name(), Qt::FindDirectChildrenOnly))
                  : nullptr;
}

QWidget* Usable(QWidget* w)
{
    if (!w || !w->isWindow() || !w->isVisible() || Is_Status_Window(w))
        return nullptr;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ? nullptr : w;
}
}  // namespace

void Mark_Status_Window(QWidget* window)
{
    if (!window || Is_Status_Window(window))
        return;
    QWidget* over = Dialog_Parent();
    (new Status_Mark(window))->over = over;
}

bool Is_Status_Window(const QWidget* window)
{
    return Mark_Of(window) != nullptr;
}

QWidget* Status_Window_Over(const QWidget* window)
{
    const Status_Mark* mark = Mark_Of(window);
    return mark ? mark->over.data() : nullptr;
}

namespace {
// The window given the keyboard back, until the window system activates a window.
QPointer<QWidget>& Keyboard_Given_Back()
{
    static QPointer<QWidget> window;
    return window;
}
}  // namespace

void Give_Keyboard_Back(QWidget* window)
{
    if (!window || !window->isVisible() || window->isActiveWindow()
        || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // A tool window, or a dialog of another window that is not modal ("Write Text to Display").
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Tool && !(type == Qt::Dialog && !window->isModal() && window->parentWidget()))
        return;
    static bool watching = false;
    if (!watching) {
        watching = true;
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* focus) {
            if (focus)
                Keyboard_Given_Back() = nullptr;
        });
    }
    Keyboard_Given_Back() = window;
    window->activateWindow();
}

namespace {
bool Is_Popup(const QWindow* w)
{
    const Qt::WindowType type = w->type();
    return type == Qt::Popup || type == Qt::ToolTip;
}

#if QT_CONFIG(xcb)
xcb_window_t Window_Manager_Check_Window(xcb_connection_t* c, xcb_window_t window);

// Whether a window manager runs on the screen: the root window names its check window and that
// window names itself (one that ended can leave the root's word behind). Asked anew each time, as a
// manager can start or end while the program runs.
bool Window_Manager_Runs(xcb_connection_t* c, xcb_window_t root)
{
    const xcb_window_t check = Window_Manager_Check_Window(c, root);
    return check != XCB_NONE && Window_Manager_Check_Window(c, check) == check;
}

// The program's shown window on top of the others on the server's stack, that takes the keyboard,
// or none. Without a window manager the program's windows are the root window's own children.
xcb_window_t Window_In_Front(xcb_connection_t* c, xcb_window_t root)
{
    QList<xcb_window_t> ours;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->handle() && w->isVisible() && !Is_Popup(w) && !(w->flags() & Qt::WindowDoesNotAcceptFocus))
            ours.append(xcb_window_t(w->winId()));
    if (ours.isEmpty())
        return XCB_NONE;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree)
        return XCB_NONE;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    xcb_window_t in_front = XCB_NONE;
    // The stack runs from the bottom up; a window shown with nothing on the screen is never mapped.
    for (int i = xcb_query_tree_children_length(tree) - 1; i >= 0 && in_front == XCB_NONE; --i) {
        if (!ours.contains(children[i]))
            continue;
        if (xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr)) {
            if (a->map_state == XCB_MAP_STATE_VIEWABLE)
                in_front = children[i];
            std::free(a);
        }
    }
    std::free(tree);
    return in_front;
}

// The keyboard on nobody (the window that had it closed, and the server gave it back to the root
// window) and no window manager to give it on: the program gives it to its window in front, as a
// manager would. True when it did; the server's focus event then tells the toolkit.
bool Give_Keyboard_Without_Manager(xcb_connection_t* c, xcb_window_t focus)
{
    QList<xcb_window_t> roots;
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem; xcb_screen_next(&screens))
        roots.append(screens.data->root);
    if (focus != XCB_NONE && focus != XCB_INPUT_FOCUS_POINTER_ROOT && !roots.contains(focus))
        return false;
    for (const xcb_window_t root : std::as_const(roots))
        if (Window_Manager_Runs(c, root))
            return false;
    for (const xcb_window_t root : std::as_const(roots))
        if (const xcb_window_t window = Window_In_Front(c, root); window != XCB_NONE) {
            // At the server's time: the time of the toolkit's last event can be older than a move
            // another client made since, and the server refuses a move older than the last.
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
            xcb_flush(c);
            return true;
        }
    return false;
}
#endif

// Tells the toolkit which of the program's shown windows has the window system's keyboard, when it
// believes another one (or none) has it; gives the keyboard to the program's window in front when
// nobody has it and no window manager runs. The toolkit passes that word on to the modal window in
// front, if any, to take the keyboard once the window manager has mapped it: that window is
// returned, for one closed before it is mapped leaves the toolkit with none again.
QWindow* Tell_Toolkit_The_Keyboard()
{
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return nullptr;
    QWindow* believed = QGuiApplication::focusWindow();
    // An open menu or pop-up list has the keys while the window under it keeps the focus.
    if (believed && believed->isVisible() && Is_Popup(believed))
        return nullptr;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!reply)
        return nullptr;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    if (Give_Keyboard_Without_Manager(c, focus))
        return nullptr;
    QWindow* has_keys = nullptr;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->handle() && w->isVisible() && !Is_Popup(w) && xcb_window_t(w->winId()) == focus)
            has_keys = w;
    if (!has_keys || has_keys == believed)
        return nullptr;
    // The focus event the toolkit missed, to the program's own connection alone (no event mask):
    // the window manager already knows.
    xcb_focus_in_event_t event{};
    event.response_type = XCB_FOCUS_IN;
    event.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    event.event = focus;
    event.mode = XCB_NOTIFY_MODE_NORMAL;
    xcb_send_event(c, 0, focus, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    QWindow* modal = QGuiApplication::modalWindow();
    return modal != has_keys ? modal : nullptr;
#else
    return nullptr;
#endif
}

// Follows the toolkit's window with the keyboard alone, by its signals, and after a word passed on
// to a modal window that modal window: the other windows and the events of the program never pass
// through it.
class Keyboard_Step_Keeper : public QObject {
public:
    using QObject::QObject;

    void Focus_Changed(QWindow* focus)
    {
        // An open menu or pop-up list takes the keys for a moment; the window under it is still
        // the one followed.
        if (focus && Is_Popup(focus))
            return;
        m_focus.Follow(focus, this);
        if (!focus || !focus->isVisible())
            Check_Soon();
    }

    // Once the events already come in are handled, which may well tell the toolkit themselves.
    void Check_Soon()
    {
        if (m_check_due)
            return;
        m_check_due = true;
        QTimer::singleShot(0, this, [this] {
            m_check_due = false;
            m_passed_on.Follow(Tell_Toolkit_The_Keyboard(), this);
        });
    }

private:
    // A window followed until it hides or goes, either of which asks again.
    struct Followed {
        void Follow(QWindow* window, Keyboard_Step_Keeper* keeper)
        {
            if (window == this->window)
                return;
            QObject::disconnect(hidden);
            QObject::disconnect(gone);
            this->window = window;
            if (!window)
                return;
            hidden = QObject::connect(window, &QWindow::visibleChanged, keeper, [keeper](bool visible) {
                if (!visible)
                    keeper->Check_Soon();
            });
            // A window that goes while the toolkit takes it as having the keyboard leaves it with
            // none, and says nothing.
            gone = QObject::connect(window, &QObject::destroyed, keeper, &Keyboard_Step_Keeper::Check_Soon);
        }
        QPointer<QWindow> window;
        QMetaObject::Connection hidden;
        QMetaObject::Connection gone;
    };

    Followed m_focus;
    Followed m_passed_on;
    bool m_check_due = false;
};

// A child of the application object, so it goes with it.
QPointer<Keyboard_Step_Keeper>& Keeper()
{
    static QPointer<Keyboard_Step_Keeper> keeper;
    return keeper;
}

void Keyboard_Check_Soon()
{
    if (Keeper())
        Keeper()->Check_Soon();
}
}  // namespace

void Keep_Keyboard_In_Step()
{
    if (Keeper() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    Keeper() = new Keyboard_Step_Keeper(qApp);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, Keeper().data(), &Keyboard_Step_Keeper::Focus_Changed);
    Keeper()->Focus_Changed(QGuiApplication::focusWindow());
}

namespace {
#if QT_CONFIG(xcb)
// An atom the window managers' common conventions name (XCB_ATOM_NONE where the server has none
// of that name yet, so nobody has set it), asked once.
xcb_atom_t Named_Atom(xcb_connection_t* c, const char* name)
{
    static QHash<QByteArray, xcb_atom_t> atoms;
    const QByteArray key(name);
    if (const auto known = atoms.constFind(key); known != atoms.constEnd())
        return *known;
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(key.size()), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    if (atom != XCB_ATOM_NONE)
        atoms.insert(key, atom);
    return atom;
}

// The 32-bit values (windows, atoms) of a property of a window of the given type, at most `most`
// of them.
QList<uint32_t> Property_Values(xcb_connection_t* c, xcb_window_t of, xcb_atom_t atom, xcb_atom_t type, uint32_t most)
{
    // A window that has gone answers with an error, taken here rather than logged.
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, of, atom, type, 0, most), &error);
    std::free(error);
    if (!reply)
        return {};
    QList<uint32_t> values;
    if (reply->type == type && reply->format == 32) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            values << v[i];
    }
    std::free(reply);
    return values;
}

// The windows a window property of a window (the root window, a manager's check window) lists, at
// most `most` of them.
QList<xcb_window_t> Listed_Windows(xcb_connection_t* c, xcb_window_t of, const char* property, uint32_t most)
{
    const xcb_atom_t atom = Named_Atom(c, property);
    return atom == XCB_ATOM_NONE ? QList<xcb_window_t>() : Property_Values(c, of, atom, XCB_ATOM_WINDOW, most);
}

// The window that the window manager running names itself by on the root window (the window
// managers' common convention), or none; on its check window, the window that one names.
xcb_window_t Window_Manager_Check_Window(xcb_connection_t* c, xcb_window_t window)
{
    const QList<xcb_window_t> check = Listed_Windows(c, window, "_NET_SUPPORTING_WM_CHECK", 1);
    return check.isEmpty() ? XCB_NONE : check.first();
}

// Whether a window is one the toolkit made on the program's connection: the server gives each
// connection a range of window numbers.
bool Own_Window(xcb_connection_t* c, xcb_window_t window)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    return (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

// The mark of a window that wants the user's attention, in the window managers' common convention:
// a state of the window. A manager takes a request for it only for a window it has taken on, and
// some only for a window another one covers; the states a window carries in its own property as it
// is mapped, every manager takes. Only for a window not mapped: a mapped window's states are the
// manager's.
void Set_Attention_Before_Map(xcb_connection_t* c, xcb_window_t window, bool on)
{
    const xcb_atom_t state = Named_Atom(c, "_NET_WM_STATE");
    const xcb_atom_t mark = Named_Atom(c, "_NET_WM_STATE_DEMANDS_ATTENTION");
    if (state == XCB_ATOM_NONE || mark == XCB_ATOM_NONE)
        return;
    QList<xcb_atom_t> states = Property_Values(c, window, state, XCB_ATOM_ATOM, 64);
    if (states.contains(mark) == on)
        return;
    if (on)
        states << mark;
    else
        states.removeAll(mark);
    // The toolkit keeps the states it finds there as it maps the window.
    if (states.isEmpty())
        xcb_delete_property(c, window, state);
    else
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, uint32_t(states.size()), states.constData());
    xcb_flush(c);
}

#endif
}  // namespace

namespace {
enum class Keyboard_Owner { Program, Nobody, Other };

// Where the window system's keyboard is: on one of the program's windows, on none (no window
// manager gives it to anybody), or on another program's. Unknown counts as the program's.
Keyboard_Owner Keyboard_Is_With()
{
    if (!qGuiApp)
        return Keyboard_Owner::Program;
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* c = x11 ? x11->connection() : nullptr) {
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        if (!reply)
            return Keyboard_Owner::Program;
        const xcb_window_t focus = reply->focus;
        std::free(reply);
        if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT)
            return Keyboard_Owner::Nobody;
        if (Own_Window(c, focus))
            return Keyboard_Owner::Program;
        const xcb_setup_t* setup = xcb_get_setup(c);
        // With no window focused, the window manager keeps the keyboard on the root window or on
        // the window it names itself by.
        for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
            if (screens.data->root == focus || Window_Manager_Check_Window(c, screens.data->root) == focus)
                return Keyboard_Owner::Nobody;
        return Keyboard_Owner::Other;
    }
#endif
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return Keyboard_Owner::Program;
    return QGuiApplication::applicationState() == Qt::ApplicationActive ? Keyboard_Owner::Program : Keyboard_Owner::Other;
}
}  // namespace

bool Program_Is_Active() { return Keyboard_Is_With() != Keyboard_Owner::Other; }

namespace {
class Background_Hold;

// The user's return to the program while windows are shown in the background: the window system
// gives the keyboard to one of its windows (a click on any of them, the window manager's switcher).
// The toolkit takes no word of it, since it passes the activation of a held window on to the hold,
// which is never on the screen; so the window system's focus events are looked at, only meanwhile.
// Each window shown in the background is then brought to the front, the last shown on top.
class Return_Watch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit Return_Watch(QObject* parent) : QObject(parent)
    {
        // Elsewhere than on an X server the toolkit's application state tells it.
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                Check_Soon();
        });
    }
    void Add(Background_Hold* hold)
    {
        if (m_holds.isEmpty())
            qApp->installNativeEventFilter(this);
        m_holds.append(hold);
    }
    void Remove(Background_Hold* hold)
    {
        m_holds.removeAll(hold);
        m_holds.removeAll(nullptr);
        if (m_holds.isEmpty())
            qApp->removeNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
#if QT_CONFIG(xcb)
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_FOCUS_IN:
            Check_Soon();
            break;
        case XCB_PROPERTY_NOTIFY:
            if (Is_Stacking_Change(reinterpret_cast<const xcb_property_notify_event_t*>(event)))
                Keep_Under_Soon();
            break;
        default:
            break;
        }
#else
        Q_UNUSED(type);
        Q_UNUSED(message);
#endif
        return false;
    }

private:
    void Check_Soon()
    {
        if (m_check_due || m_holds.isEmpty())
            return;
        m_check_due = true;
        QTimer::singleShot(0, this, [this] {
            m_check_due = false;
            if (!m_holds.isEmpty() && Keyboard_Is_With() == Keyboard_Owner::Program)
                Bring_All_To_Front();
        });
    }
    void Bring_All_To_Front();

#if QT_CONFIG(xcb)
    static bool Is_Stacking_Change(const xcb_property_notify_event_t* event);
#endif
    void Keep_Under_Soon()
    {
        if (m_keep_under_due || m_holds.isEmpty())
            return;
        m_keep_under_due = true;
        QTimer::singleShot(0, this, [this] {
            m_keep_under_due = false;
            Keep_Under_The_Other_Program();
        });
    }
    void Keep_Under_The_Other_Program();

    QList<QPointer<Background_Hold>> m_holds;
    bool m_check_due = false;
    bool m_keep_under_due = false;
};

// A child of the application object, so it goes with it.
QPointer<Return_Watch>& Watch_Slot()
{
    static QPointer<Return_Watch> watch;
    return watch;
}

Return_Watch* Watch()
{
    if (!Watch_Slot())
        Watch_Slot() = new Return_Watch(qApp);
    return Watch_Slot();
}

// The hold of a window shown in the background, a child of the window, so it goes with it: an
// application-modal window the toolkit never shows on the screen, and so never asks to activate.
class Background_Hold : public QWidget {
public:
    explicit Background_Hold(QWidget* window) : QWidget(window, Qt::Window), m_modality(window->windowModality())
    {
        setObjectName(Name());
        setAttribute(Qt::WA_DontShowOnScreen);
        setWindowModality(Qt::ApplicationModal);
        Mark_Status_Window(this);  // never a dialog's parent
        Watch()->Add(this);
    }
    ~Background_Hold() override
    {
        if (Watch_Slot())
            Watch_Slot()->Remove(this);
    }
    static QString Name() { return QStringLiteral("Platform_Background_Hold"); }
    Qt::WindowModality Modality() const { return m_modality; }
    // The requests to put the program's windows back under the other program's, for this window's
    // show: a window manager that puts them over it again each time is not asked for ever.
    int restacks = 0;

private:
    Qt::WindowModality m_modality;
};

Background_Hold* Hold_Of(const QWidget* window)
{
    return window ? window->findChild<Background_Hold*>(Background_Hold::Name(), Qt::FindDirectChildrenOnly) : nullptr;
}

// A window mapped with a user time of 0 is one the window managers that weigh user times neither
// give the keyboard nor raise over the window that has it; the toolkit stamps any other map with
// the time of the program's last X event, newer than the user's last click into another program.
void Set_Show_Without_Activating(QWidget* window, bool on)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating, on);
    // The toolkit reads it from the native window as it maps it.
    window->winId();
    window->windowHandle()->setProperty("_q_showWithoutActivating", on);
}

// Shows a window held in the background again as the program's windows show while the user works
// in it: modal as it was (a visible window's modality only takes effect at its next show), in its
// place, in front, with the keyboard. Its hold blocks the window itself too, so until then it took
// no input either.
void Bring_To_Front(QWidget* window)
{
    if (!Hold_Of(window) || !window->isVisible())
        return;
    // Where it was: shown again, a dialog would be placed anew, by a frame now known.
    const QRect place = Content_Rect(window);
    window->hide();
    End_Background_Show(window);
    Place_Content(window, place);
    window->show();
    window->raise();
    window->activateWindow();
}

#if QT_CONFIG(xcb)
xcb_connection_t* X_Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

bool Return_Watch::Is_Stacking_Change(const xcb_property_notify_event_t* event)
{
    xcb_connection_t* c = X_Connection();
    if (!c || event->atom != Named_Atom(c, "_NET_CLIENT_LIST_STACKING"))
        return false;
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem; xcb_screen_next(&screens))
        if (screens.data->root == event->window)
            return true;
    return false;
}
#endif

// Some window managers map a window that asks for no keyboard on top of all, with the windows it
// belongs to, over the window of the program the user works in. Once the manager has stacked them,
// the program's windows over that program's active window are asked to go to the bottom, in their
// order (some managers take no sibling in such a request).
void Return_Watch::Keep_Under_The_Other_Program()
{
#if QT_CONFIG(xcb)
    xcb_connection_t* c = X_Connection();
    if (!c || Keyboard_Is_With() != Keyboard_Owner::Other)
        return;
    bool may_ask = false;
    for (const QPointer<Background_Hold>& hold : std::as_const(m_holds))
        if (hold && hold->restacks < 3)
            may_ask = true;
    if (!may_ask)
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const QList<xcb_window_t> active = Listed_Windows(c, root, "_NET_ACTIVE_WINDOW", 1);
    if (active.isEmpty() || active.first() == XCB_NONE || Own_Window(c, active.first()))
        return;
    const QList<xcb_window_t> stacking = Listed_Windows(c, root, "_NET_CLIENT_LIST_STACKING", 4096);
    const qsizetype other = stacking.indexOf(active.first());
    if (other < 0)
        return;
    bool asked = false;
    for (qsizetype i = stacking.size() - 1; i > other; --i) {
        if (!Own_Window(c, stacking[i]))
            continue;
        const uint32_t values[] = {XCB_STACK_MODE_BELOW};
        xcb_configure_window(c, stacking[i], XCB_CONFIG_WINDOW_STACK_MODE, values);
        asked = true;
    }
    if (!asked)
        return;
    xcb_flush(c);
    for (const QPointer<Background_Hold>& hold : std::as_const(m_holds))
        if (hold)
            ++hold->restacks;
#endif
}

void Return_Watch::Bring_All_To_Front()
{
    QList<QPointer<QWidget>> windows;
    for (const QPointer<Background_Hold>& hold : std::as_const(m_holds))
        if (hold)
            windows << hold->parentWidget();
    for (const QPointer<QWidget>& window : std::as_const(windows))
        if (window)
            Bring_To_Front(window);
}
}  // namespace

void Show_In_Background(QWidget* window)
{
    if (!window || !window->isWindow() || window->isVisible() || Hold_Of(window))
        return;
    auto* hold = new Background_Hold(window);
    hold->show();
    window->setWindowModality(Qt::NonModal);
    Set_Show_Without_Activating(window, true);
#if QT_CONFIG(xcb)
    if (xcb_connection_t* c = X_Connection()) {
        // The toolkit's own request goes out before the window manager has taken the window on.
        Set_Attention_Before_Map(c, xcb_window_t(window->winId()), true);
        window->show();
        return;
    }
#endif
    window->show();
    QApplication::alert(window);
}

bool Shown_In_Background(const QWidget* window) { return Hold_Of(window) != nullptr; }

void End_Background_Show(QWidget* window)
{
    Background_Hold* hold = Hold_Of(window);
    if (!hold || window->isVisible())
        return;
    window->setWindowModality(hold->Modality());
    Set_Show_Without_Activating(window, false);
#if QT_CONFIG(xcb)
    // One hidden before the window manager took it on still carries the mark: shown again, in
    // front, it wants none.
    if (xcb_connection_t* c = X_Connection())
        Set_Attention_Before_Map(c, xcb_window_t(window->winId()), false);
#endif
    delete hold;
    // The user may have come back meanwhile: the toolkit took none of it, with its windows held.
    if (Keeper())
        Keeper()->Check_Soon();
}

QWidget* Dialog_Parent()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    QWidget* w = QApplication::activeWindow();
    if (w)
        w = w->window();
    else
        w = Keyboard_Given_Back();
    // A status window may have opened over another one: follow each to the window under it.
    for (int depth = 0; w && Is_Status_Window(w) && depth < 16; ++depth)
        w = Mark_Of(w)->over;
    if (QWidget* shown = Usable(w))
        return shown;

    if (QWidget* modal = Usable(QApplication::activeModalWidget()))
        return modal;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* t : windows)
        if (t->windowModality() != Qt::NonModal && Usable(t))
            return t;
    for (QWidget* t : windows)
        if (t->windowType() == Qt::Window && Usable(t))
            return t;
    return nullptr;
}

}  // namespace Platform
