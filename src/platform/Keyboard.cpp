#include "platform/Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QHash>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QSet>
#include <QWidget>

#include <optional>
#include <utility>

#include "platform/Controls.h"
#include "platform/Dialog_Parent.h"
#include "platform/ListBox.h"

namespace Platform {

namespace {
QSet<int>& Held()
{
    static QSet<int> keys;
    return keys;
}

class Key_Tracker : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            Held().insert(static_cast<QKeyEvent*>(event)->key());
            break;
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (!ke->isAutoRepeat())
                Held().remove(ke->key());
            break;
        }
        case QEvent::ApplicationDeactivate:
            // Releases made while another application is in front never reach us.
            Held().clear();
            break;
        default:
            break;
        }
        return false;
    }
};

// The editing commands a text control carries out itself, also where a menu offers them.
bool Is_Editing_Command(const QKeyEvent* event)
{
    for (QKeySequence::StandardKey key : {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste,
                                          QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo,
                                          QKeySequence::Delete})
        if (event->matches(key))
            return true;
    return false;
}

// The menus' keys of each window are read once and kept until an action, a menu or a menu bar
// changes: every key press with a command modifier asks for them, at each control it passes on its
// way up. The filter sees each change go by (Note_Menu_Change) and counts it.
quint64 g_menus_generation = 1;

void Collect_Keys(const QList<QAction*>& actions, QSet<int>& keys, int depth = 0)
{
    for (QAction* a : actions) {
        if (QMenu* menu = a->menu<QMenu*>()) {
            if (depth < 8)
                Collect_Keys(menu->actions(), keys, depth + 1);
            continue;
        }
        // A widget shortcut (the curve window's copy-and-paste bar) belongs to its widget only.
        if (a->shortcutContext() == Qt::WidgetShortcut)
            continue;
        // A key press matches a shortcut of one key only.
        for (const QKeySequence& shortcut : a->shortcuts())
            if (shortcut.count() == 1)
                keys.insert(shortcut[0].toCombined());
    }
}

QList<QMenuBar*> Menu_Bars(const QWidget* window)
{
    if (auto* main = qobject_cast<const QMainWindow*>(window)) {
        if (auto* bar = qobject_cast<QMenuBar*>(main->menuWidget()))
            return {bar};
        return {};
    }
    return window->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly);
}

struct Menu_Keys {
    quint64 generation = 0;
    // A main window's bar can become its menu widget without any event the filter sees.
    const QWidget* menu_widget = nullptr;
    QSet<int> keys;
    // The Alt keys that open the bars' menus ("&File": Alt+F).
    QSet<int> menu_titles;
};

// Never destroyed: a window destroyed at exit still removes its entry.
QHash<const QWidget*, Menu_Keys>& Key_Sets()
{
    static auto* sets = new QHash<const QWidget*, Menu_Keys>;
    return *sets;
}

const Menu_Keys& Window_Menu_Keys(const QWidget* window)
{
    auto* main = qobject_cast<const QMainWindow*>(window);
    const QWidget* menu_widget = main ? main->menuWidget() : nullptr;
    auto found = Key_Sets().find(window);
    if (found == Key_Sets().end()) {
        found = Key_Sets().insert(window, Menu_Keys{});
        QObject::connect(window, &QObject::destroyed, window,
                         [window] { Key_Sets().remove(window); });
    } else if (found->generation == g_menus_generation && found->menu_widget == menu_widget) {
        return *found;
    }
    found->generation = g_menus_generation;
    found->menu_widget = menu_widget;
    found->keys.clear();
    found->menu_titles.clear();
    QList<QAction*> actions = window->actions();
    for (QMenuBar* bar : Menu_Bars(window)) {
        actions += bar->actions();
        for (QAction* title : bar->actions()) {
            const QKeySequence alt = QKeySequence::mnemonic(title->text());
            if (title->isVisible() && !alt.isEmpty())
                found->menu_titles.insert(alt[0].toCombined());
        }
    }
    Collect_Keys(actions, found->keys);
    return *found;
}

bool Window_Menus_Hold(const QWidget* window, int pressed) { return Window_Menu_Keys(window).keys.contains(pressed); }

// Whether an enabled and shown item among the actions, or in their submenus, has the key as its
// shortcut.
bool Item_Runs(const QList<QAction*>& actions, int pressed, int depth = 0)
{
    for (QAction* a : actions) {
        if (QMenu* menu = a->menu<QMenu*>()) {
            if (depth < 8 && Item_Runs(menu->actions(), pressed, depth + 1))
                return true;
            continue;
        }
        if (a->shortcutContext() == Qt::WidgetShortcut || !a->isEnabled() || !a->isVisible())
            continue;
        for (const QKeySequence& shortcut : a->shortcuts())
            if (shortcut.count() == 1 && shortcut[0].toCombined() == pressed)
                return true;
    }
    return false;
}

// Whether an item of the window's menus that the key runs is enabled (read anew at each ask: storing
// a typed value may have enabled one).
bool Window_Item_Runs(const QWidget* window, int pressed)
{
    QList<QAction*> actions = window->actions();
    for (QMenuBar* bar : Menu_Bars(window))
        actions += bar->actions();
    return Item_Runs(actions, pressed);
}

// The owner's menus each window shares (Share_Menu_Keys), to take back when the owner changes.
QHash<const QWidget*, QList<QPointer<QAction>>>& Shared_Menus()
{
    static auto* shared = new QHash<const QWidget*, QList<QPointer<QAction>>>;
    return *shared;
}

// The main windows (those a modal window blocks), without scanning every widget of the program for
// them at each key.
QList<QPointer<QMainWindow>>& Main_Windows()
{
    static QList<QPointer<QMainWindow>> windows;
    return windows;
}

void Note_Main_Window(QMainWindow* window)
{
    QList<QPointer<QMainWindow>>& windows = Main_Windows();
    windows.removeAll(QPointer<QMainWindow>());
    if (!windows.contains(window))
        windows.append(window);
}

// The menus of the main windows: those a modal window keeps from running, the Alt keys that open
// them included (in a line edit such a key would type its letter instead).
bool Main_Window_Menus_Hold(int pressed)
{
    for (const QPointer<QMainWindow>& top : Main_Windows()) {
        if (!top || !top->isWindow() || top->windowType() == Qt::Desktop)
            continue;
        const Menu_Keys& menus = Window_Menu_Keys(top);
        if (menus.keys.contains(pressed) || menus.menu_titles.contains(pressed))
            return true;
    }
    return false;
}

// Counts the changes that can alter a window's menu keys: an action added to, changed in or removed
// from any widget (a window, a bar, a menu), a child added to or removed from a window (its menu
// bar), a widget becoming a window. Notes each main window as it gets its children.
void Note_Menu_Change(QObject* watched, QEvent::Type type)
{
    switch (type) {
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
        ++g_menus_generation;
        return;
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::ParentChange:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            ++g_menus_generation;
            if (type == QEvent::ChildAdded)
                if (auto* main = qobject_cast<QMainWindow*>(watched))
                    Note_Main_Window(main);
        }
        return;
    default:
        return;
    }
}

// The key as a shortcut holds it.
int Pressed(const QKeyEvent* event)
{
    return QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())).toCombined();
}

// Whether a shortcut of a menu in the control's window (or in the window a tool window belongs to,
// or for a modal window in any main window) is the key of this event, other than a standard editing
// command. `runs_in`: the window whose own menus run the command (null for a modal window's key).
bool Menu_Owns_Key(QWidget* control, const QKeyEvent* event, QWidget** runs_in = nullptr)
{
    if (runs_in)
        *runs_in = nullptr;
    const int key = event->key();
    if (!control || key == 0 || key == Qt::Key_unknown || (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock))
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Plain typing is never a menu key; every menu shortcut has a command modifier.
    if (!(mods & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)))
        return false;
    const int pressed = Pressed(event);
    QWidget* window = control->window();
    // A tool window keeps the shortcuts of the window it belongs to working (the toolkit's rule). A
    // modal window blocks the main windows, whose menu keys then do nothing, in its fields too; its
    // own shortcuts still run, as the key goes to the shortcuts first.
    QWidget* owner = nullptr;
    if (Window_Menus_Hold(window, pressed))
        owner = window;
    else if (window->windowType() == Qt::Tool && window->parentWidget()
             && Window_Menus_Hold(window->parentWidget()->window(), pressed))
        owner = window->parentWidget()->window();
    else if (!(window->isModal() && Main_Window_Menus_Hold(pressed)))
        return false;
    // Checked only for a key a menu holds: each match builds the theme's key bindings anew.
    if (Is_Editing_Command(event))
        return false;
    if (runs_in)
        *runs_in = owner;
    return true;
}

std::function<bool()>& Held_Commands()
{
    static std::function<bool()> held;
    return held;
}

// Whether the window's menu bars take commands (a bar is switched off while the window is busy).
bool Menu_Bars_Enabled(const QWidget* window)
{
    for (const QMenuBar* bar : Menu_Bars(window))
        if (!bar->isEnabled())
            return false;
    return true;
}

// Defined with the focus helpers below.
QWidget* Keyboard_Home(QWidget* control);
void Return_Keyboard(QWidget* control, bool named_before);

class Menu_Key_Filter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyRelease) {
            Note_Release(static_cast<QKeyEvent*>(event));
            return false;
        }
        if (type == QEvent::Shortcut)
            return m_left && Run_Then_Return(watched, static_cast<QShortcutEvent*>(event));
        if (type == QEvent::WindowDeactivate && !m_running.isEmpty())
            Keep_Place_In(watched);
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) {
            Note_Menu_Change(watched, type);
            return false;
        }
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // A key event that no control takes goes on to the control's parent, up to the window: it
        // is decided once, where it arrives first.
        // The same address may be a later event made where the last one was: its key and time tell.
        const bool passed_up = m_event == event && m_type == type && m_key == key->key() &&
                               m_modifiers == key->modifiers() && m_timestamp == key->timestamp() && m_control &&
                               !m_control->isWindow() && m_control->parentWidget() == control;
        // Decided anew where storing the value changed the menus on its way.
        const bool passed_on = passed_up && m_generation == g_menus_generation;
        if (!passed_up)
            m_left = nullptr;
        bool owned = m_owned;
        bool held = m_held;
        QWidget* runs_in = nullptr;
        if (!passed_on) {
            bool kept_from_menus = false;
            owned = Decide(control, key, &runs_in, &kept_from_menus);
            if (kept_from_menus && type == QEvent::ShortcutOverride) {
                // Typing held on after a modifier came: the control takes the key, no menu.
                event->accept();
                return true;
            }
            // Asked only for a key the window's own menus would run.
            held = owned && runs_in && Menu_Commands_Held();
        }
        m_event = event;
        m_type = type;
        m_key = key->key();
        m_modifiers = key->modifiers();
        m_timestamp = key->timestamp();
        m_generation = g_menus_generation;
        m_control = control;
        m_owned = owned;
        m_held = held;
        if (!owned)
            return false;
        if (held) {
            // Taken from the shortcuts and from the control alike: nothing runs and the value being
            // typed stays in its field, as while a modal window blocks the window.
            event->accept();
            return true;
        }
        if (type == QEvent::ShortcutOverride) {
            // The control being edited is left first, as a click elsewhere leaves it: the command
            // acts on the value it shows, and storing that value may enable the command's item. An
            // item that stays disabled leaves the control as it was: the key does nothing at all.
            const int pressed = Pressed(key);
            if (runs_in && Menu_Bars_Enabled(runs_in)) {
                QWidget* home = control->isWindow() ? nullptr : Keyboard_Home(control);
                if (!End_Editing_For(runs_in, [runs_in, pressed] { return Window_Item_Runs(runs_in, pressed); })) {
                    event->accept();
                    return true;
                }
                if (!passed_up) {
                    m_left = home;
                    m_left_key = pressed;
                }
            }
            // Not taken by the control: the menu's shortcut runs.
            event->ignore();
            return true;
        }
        // The key came as a key press, so its item is disabled or its window blocked by a modal
        // one: nothing else takes it either.
        event->accept();
        return true;
    }

private:
    // The shortcut of the key that left the control runs its command here, so the control gets the
    // keyboard back once the command is done and the windows it opened have closed: typing goes on
    // where it was.
    bool Run_Then_Return(QObject* receiver, QShortcutEvent* event)
    {
        const QKeySequence& keys = event->key();
        if (keys.count() != 1 || keys[0].toCombined() != m_left_key)
            return false;
        m_running.append(Left_Control{std::exchange(m_left, nullptr)});
        // Straight to the receiver: no other filter looks at a shortcut.
        receiver->event(event);
        const Left_Control home = m_running.takeLast();
        Return_Keyboard(home.control, home.named);
        // Window managers pass over a tool window, or come back to a dialog that is not modal only
        // later, when they pick the window that takes the keyboard after one of the command's
        // closes; not while the user works in another program.
        if (home.control && Program_Is_Active())
            Give_Keyboard_Back(home.control->window());
        return true;
    }

    // A window a command opens takes the keyboard from the window the key was pressed in, which
    // has none: the control it goes back to is named there now, so the window's return gives it that
    // control, not the first one of its keyboard order.
    void Keep_Place_In(QObject* window)
    {
        for (Left_Control& home : m_running)
            if (home.control && home.control->window() == window && !home.control->window()->focusWidget()) {
                Return_Keyboard(home.control, false);
                home.named = true;
            }
    }

    // A key held down repeats, and its repeats are decided as its first press was, whatever
    // modifier was let go or pressed since: Alt+F held in a dialog's field, Alt let go a moment
    // before the F, would type the f's that still come. `kept_from_menus`: a repeat of a key that
    // was no menu's, which a menu would take now.
    bool Decide(QWidget* control, const QKeyEvent* key, QWidget** runs_in, bool* kept_from_menus)
    {
        const quint64 id = Key_Id(key);
        // The X server's repeat comes as a release and a press made at the same time; the toolkit
        // tells it by the press already waiting at the release, which a slow reader can miss.
        const bool repeat = key->isAutoRepeat() ||
                            (key->nativeScanCode() != 0 && id == m_released && key->timestamp() == m_released_at);
        if (repeat) {
            if (const auto first = m_first_presses.constFind(id); first != m_first_presses.cend()) {
                *runs_in = first->runs_in;
                if (!first->owned)
                    *kept_from_menus = Menu_Owns_Key(control, key);
                return first->owned;
            }
        }
        const bool owned = Menu_Owns_Key(control, key, runs_in);
        m_first_presses.insert(id, First_Press{owned, *runs_in});
        return owned;
    }

    // A physical key by its scan code; a key made by code (no scan code) by its key.
    static quint64 Key_Id(const QKeyEvent* key)
    {
        const quint32 scan = key->nativeScanCode();
        return scan != 0 ? scan : (quint64(1) << 32) | quint32(key->key());
    }

    void Note_Release(const QKeyEvent* key)
    {
        m_released = Key_Id(key);
        m_released_at = key->timestamp();
    }

    struct First_Press {
        bool owned = false;
        QPointer<QWidget> runs_in;
    };
    QHash<quint64, First_Press> m_first_presses;
    quint64 m_released = 0;
    quint64 m_released_at = 0;

    // The key event last decided, and the control it was at.
    const QEvent* m_event = nullptr;
    QEvent::Type m_type = QEvent::None;
    int m_key = 0;
    Qt::KeyboardModifiers m_modifiers;
    quint64 m_timestamp = 0;
    quint64 m_generation = 0;
    QPointer<QWidget> m_control;
    bool m_owned = false;
    bool m_held = false;

    // The control a menu key left, until its shortcut runs, and the key.
    QPointer<QWidget> m_left;
    int m_left_key = 0;
    // The controls left for the commands running, the latest last; named: given their window's
    // keyboard back while the command still ran.
    struct Left_Control {
        QPointer<QWidget> control;
        bool named = false;
    };
    QList<Left_Control> m_running;
};

int Qt_Key_For(int code)
{
    switch (code) {
    case 123: return Qt::Key_Left;
    case 124: return Qt::Key_Right;
    case 125: return Qt::Key_Down;
    case 126: return Qt::Key_Up;
    case 36: return Qt::Key_Return;
    case 76: return Qt::Key_Enter;
    case 48: return Qt::Key_Tab;
    case 49: return Qt::Key_Space;
    case 51: return Qt::Key_Backspace;
    case 53: return Qt::Key_Escape;
    case 115: return Qt::Key_Home;
    case 119: return Qt::Key_End;
    case 116: return Qt::Key_PageUp;
    case 121: return Qt::Key_PageDown;
    case 117: return Qt::Key_Delete;
    default: return 0;
    }
}

const char* const kHasFocusProperty = "kelmiran_has_focus";
}  // namespace

bool Press_Default_Button(QWidget* window, QKeyEvent* event)
{
    // The keys and modifiers a dialog takes for its default button.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool enter = event->key() == Qt::Key_Enter && (modifiers & Qt::KeypadModifier);
    if (!(event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) || (modifiers && !enter))
        return false;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisible() && button->isEnabled()) {
            event->accept();
            button->click();
            return true;
        }
    return false;
}

void Install_Key_Tracker()
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    QCoreApplication::instance()->installEventFilter(new Key_Tracker(QCoreApplication::instance()));
}

void Install_Menu_Key_Filter()
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    // The main windows made before the filter came: it notes those made later itself.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(top))
            Note_Main_Window(main);
    QCoreApplication::instance()->installEventFilter(new Menu_Key_Filter(QCoreApplication::instance()));
}

void Set_Menu_Commands_Held(std::function<bool()> held) { Held_Commands() = std::move(held); }

bool Menu_Commands_Held()
{
    const std::function<bool()>& held = Held_Commands();
    return held && held();
}

bool Key_Is_Down(int key_code)
{
    const int key = Qt_Key_For(key_code);
    return key != 0 && Held().contains(key);
}

bool Qt_Key_Is_Down(int qt_key) { return Held().contains(qt_key); }
void Release_All_Keys() { Held().clear(); }

namespace {
// A control that still believes it has the focus after the focus left without an event (the
// window was not active) is told now.
void Deliver_Lost_Focus(QWidget* w)
{
    if (!w || !w->property(kHasFocusProperty).toBool())
        return;
    w->setProperty(kHasFocusProperty, false);
    if (Control* c = As_Control(w))
        c->Fire(QStringLiteral("LostFocus"));
}

QWidget* Logical_Focus(QWidget* window)
{
    if (!window)
        return nullptr;
    if (QWidget* f = window->focusWidget())
        return f;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->property(kHasFocusProperty).toBool())
            return w;
    return nullptr;
}
}  // namespace

void Clear_Focus(QWidget* window)
{
    QWidget* focused = Logical_Focus(window ? window->window() : nullptr);
    if (!focused)
        return;
    focused->clearFocus();
    Deliver_Lost_Focus(focused);
}

namespace {
// A text control's text with its caret and selection (the anchor is where the selection began).
struct Editing_Place {
    QString text;
    int anchor = 0;
    int position = 0;
};

std::optional<Editing_Place> Place_Of(const QWidget* w)
{
    if (auto* line = qobject_cast<const QLineEdit*>(w)) {
        const int position = line->cursorPosition();
        int anchor = position;
        if (line->hasSelectedText())
            anchor = position == line->selectionStart() ? line->selectionEnd() : line->selectionStart();
        return Editing_Place{line->text(), anchor, position};
    }
    if (auto* area = qobject_cast<const QPlainTextEdit*>(w)) {
        const QTextCursor cursor = area->textCursor();
        return Editing_Place{area->toPlainText(), cursor.anchor(), cursor.position()};
    }
    return std::nullopt;
}

// Puts the caret and selection back where they were, when the text is still the same (a handler
// that sets a text anew puts the caret at its end).
void Put_Back(QWidget* w, const Editing_Place& place)
{
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (line->text() != place.text)
            return;
        if (place.anchor == place.position)
            line->setCursorPosition(place.position);
        else
            line->setSelection(place.anchor, place.position - place.anchor);
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(w)) {
        if (area->toPlainText() != place.text)
            return;
        QTextCursor cursor(area->document());
        cursor.setPosition(place.anchor);
        cursor.setPosition(place.position, QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
    }
}

// The list whose open cell editor `w` is, or none.
List_Box* List_Editing_In(const QWidget* w)
{
    auto* editor = qobject_cast<const QLineEdit*>(w);
    for (QWidget* p = editor ? editor->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* list = dynamic_cast<List_Box*>(p))
            return list->Cell_Editor() == editor ? list : nullptr;
    return nullptr;
}

// Whether `w` is a list's open cell editor holding a text its cell does not have.
bool Cell_Editor_Changed(const QWidget* w)
{
    const List_Box* list = List_Editing_In(w);
    return list && static_cast<const QLineEdit*>(w)->text() != list->currentIndex().data(Qt::EditRole).toString();
}
}  // namespace

bool End_Editing_For(QWidget* window, const std::function<bool()>& runs)
{
    if (runs()) {
        Clear_Focus(window);
        return runs();
    }
    QWidget* focused = Logical_Focus(window ? window->window() : nullptr);
    if (!focused)
        return false;
    // A cell's commit may refuse the text and keep that in the page's state until the editor
    // closes: it is tried only by closing the editor.
    if (Cell_Editor_Changed(focused)) {
        Clear_Focus(window);
        return runs();
    }
    Control* control = As_Control(focused);
    // A control that leaving would tell nothing has nothing to store.
    if (!control || !focused->property(kHasFocusProperty).toBool())
        return false;
    const std::optional<Editing_Place> place = Place_Of(focused);
    const QPointer<QWidget> kept(focused);
    focused->setProperty(kHasFocusProperty, false);
    control->Fire(QStringLiteral("LostFocus"));
    if (runs()) {
        // Its LostFocus has run: leaving runs it no second time.
        Clear_Focus(window);
        return runs();
    }
    // The control goes on being edited, unless its handler sent the keyboard elsewhere.
    if (kept && kept->window()->focusWidget() == kept) {
        kept->setProperty(kHasFocusProperty, true);
        if (place)
            Put_Back(kept, *place);
    }
    return false;
}

namespace {
// Holds back every focus event while it is installed on the application: the focus moves that a
// refresh's greying makes and its putting back are no moves for the controls, whose handlers, line
// edits and cell editors (which close on leaving) never hear of them.
class Focus_Event_Holder : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusAboutToChange:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            return true;
        default:
            return false;
        }
    }
};
}  // namespace

void Grey_And_Enable_Again(std::initializer_list<QWidget*> widgets)
{
    QPointer<QWidget> kept;
    for (QWidget* w : widgets)
        if (QWidget* f = w ? w->window()->focusWidget() : nullptr; f && (f == w || w->isAncestorOf(f))) {
            kept = f;
            break;
        }
    // Only while a control keeps the keyboard through the cycle.
    std::optional<Focus_Event_Holder> holder;
    if (kept) {
        holder.emplace();
        QCoreApplication::instance()->installEventFilter(&*holder);
    }
    for (QWidget* w : widgets)
        if (w) {
            w->setEnabled(false);
            w->setEnabled(true);
        }
    // Not a reason the line edits answer by selecting their text; in a window that is not active
    // this only names the control the window's keyboard goes back to.
    if (kept && kept->isEnabled())
        kept->setFocus(Qt::OtherFocusReason);
    if (holder)
        QCoreApplication::instance()->removeEventFilter(&*holder);
}

void Share_Menu_Keys(QWidget* window, QWidget* owner)
{
    if (!window)
        return;
    auto& shared = Shared_Menus();
    if (!shared.contains(window))
        QObject::connect(window, &QObject::destroyed, window, [window] { Shared_Menus().remove(window); });
    QList<QPointer<QAction>>& menus = shared[window];
    for (const QPointer<QAction>& a : std::as_const(menus))
        if (a)
            window->removeAction(a);
    menus.clear();
    if (!owner)
        return;
    for (QMenuBar* bar : Menu_Bars(owner))
        for (QAction* a : bar->actions()) {
            window->addAction(a);
            menus.append(a);
        }
}

void Set_Focus(QWidget* control)
{
    if (!control)
        return;
    QWidget* before = Logical_Focus(control->window());
    control->setFocus(Qt::OtherFocusReason);
    if (before && before != control)
        Deliver_Lost_Focus(before);
}

namespace {
// A cell editor closes as its editing ends: the keyboard goes back to its list, on its row.
QWidget* Keyboard_Home(QWidget* control)
{
    if (List_Box* list = List_Editing_In(control))
        return list;
    return control;
}

// Gives the control a command's menu key left the keyboard again, as no entry of the user's: its
// GotFocus does not run, as after a refresh's greying (Grey_And_Enable_Again), and a line edit
// selects nothing (not a reason it answers by selecting its text); the caret goes after its text.
// A control the toolkit or the command gave the keyboard meanwhile is left as by Set_Focus. In a
// window that is not active this only names the control the window's keyboard goes back to. A
// control that has its window's keyboard is left as it is, unless it was named before (a refresh
// since may have put its caret at the start).
void Return_Keyboard(QWidget* control, bool named_before)
{
    if (!control || !control->isVisible() || !control->isEnabled())
        return;
    QWidget* window = control->window();
    if (window->focusWidget() != control) {
        control->setProperty(kHasFocusProperty, true);
        Set_Focus(control);
    } else if (!named_before) {
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setCursorPosition(int(line->text().size()));
    else if (auto* area = qobject_cast<QPlainTextEdit*>(control))
        area->moveCursor(QTextCursor::End);
}
}  // namespace

}  // namespace Platform
