/*
 * Turns a flat table of item rows into a tree of menus and actions, which any number of menu bar
 * widgets then show together. Build has to run before the first widget is made. A triggered item
 * goes to Choose, which decides whether it may run and settles the value being typed, then to
 * Dispatch, which tries the focused text control, this bar's handler and the application-wide
 * handler in that order. Whether an action is enabled comes from the bar's own switch combined
 * with a flag per name, and Refresh rewrites the actions from both whenever a menu is about to
 * open.
 */
#include "app/MenuBar.h"

#include "platform/Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// One table shared by all MenuBar objects. As a local static it exists by the first call, even one
// made while other statics are being constructed.
QHash<QString, MenuBar::Handler>& App_Handlers()
{
    static QHash<QString, MenuBar::Handler> handlers;
    return handlers;
}

QKeySequence To_Key_Sequence(const QString& shortcut)
{
    if (shortcut.isEmpty())
        return QKeySequence();
    QString s = shortcut;
    // Qt's "Ctrl" is the Command key on macOS and Control elsewhere: the menu-command modifier.
    s.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
    // Portable text reads the same in every interface language; native text would depend on
    // translated key names.
    return QKeySequence(s, QKeySequence::PortableText);
}

// The focused text control carries out the standard editing commands itself.
bool Text_Control_Takes(const QString& name)
{
    // This test must come first: the last branch of each chain below treats whatever name is left
    // as Select All.
    if (!MenuBar::Is_Editing_Command(name))
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        if (name == QLatin1String("EditCut"))
            line->cut();
        else if (name == QLatin1String("EditCopy"))
            line->copy();
        else if (name == QLatin1String("EditPaste"))
            line->paste();
        else if (name == QLatin1String("EditClear")) {
            // QLineEdit::del() without a selection removes the character after the cursor, and it
            // does not check for read-only itself.
            if (line->hasSelectedText() && !line->isReadOnly())
                line->del();
        } else
            line->selectAll();
        // True even when nothing changed, such as a copy with no selection, so the command never
        // goes on to a handler.
        return true;
    }
    // Generic because QTextEdit and QPlainTextEdit have these functions in common but no shared
    // base class that declares them.
    auto text_edit = [&](auto* edit) {
        if (name == QLatin1String("EditCut"))
            edit->cut();
        else if (name == QLatin1String("EditCopy"))
            edit->copy();
        else if (name == QLatin1String("EditPaste"))
            edit->paste();
        else if (name == QLatin1String("EditClear")) {
            // Edits made through a text cursor bypass the control's read-only state, so it is
            // tested here. Without a selection the removal does nothing.
            if (!edit->isReadOnly())
                edit->textCursor().removeSelectedText();
        } else
            edit->selectAll();
        return true;
    };
    if (auto* edit = qobject_cast<QTextEdit*>(focus))
        return text_edit(edit);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(focus))
        return text_edit(edit);
    return false;
}

}  // namespace

MenuBar::MenuBar(QObject* parent) : QObject(parent) {}

// Widgets already destroyed with their window have left null pointers, which delete ignores.
// Walking the nodes backwards reaches submenus first because Build places a parent before its
// children. Plain items are QObject children of this object and go with it.
MenuBar::~MenuBar()
{
    for (const QPointer<QMenuBar>& w : m_widgets)
        delete w.data();
    // Menus have no widget parent: delete submenus before the menus that hold them.
    for (int i = int(m_nodes.size()) - 1; i >= 0; --i)
        delete m_nodes[i].menu;
}

// Works in three passes: record the rows and their links, create a menu or action for each, then
// fill the menus. Links are indices, not pointers, because appending to m_nodes may move its
// elements.
void MenuBar::Build(const QList<Item_Spec>& items)
{
    for (const Item_Spec& request : items) {
        Node node;
        node.name = QString::fromLatin1(request.name);
        node.caption = QString::fromUtf8(request.caption);
        node.shortcut = QString::fromLatin1(request.shortcut);
        node.auto_enable = request.auto_enable;
        node.application_menu = request.application_menu;
        node.separator = node.caption == QLatin1String("-");
        const QString parent = QString::fromLatin1(request.parent);
        // Find sees only the rows appended so far, so a parent must stand above its children in
        // the table.
        node.parent = parent.isEmpty() ? -1 : Find(parent);
        Q_ASSERT(parent.isEmpty() || node.parent >= 0);
        const int index = int(m_nodes.size());
        m_nodes.append(node);
        if (node.parent < 0)
            m_top.append(index);
        else
            m_nodes[node.parent].children.append(index);
    }
    // A node with children is a menu; everything else an item.
    for (int i = 0; i < m_nodes.size(); ++i) {
        Node& n = m_nodes[i];
        // A top-level row becomes a menu even when it has no children.
        const bool is_menu = n.parent < 0 || !n.children.isEmpty();
        if (is_menu) {
            n.menu = new QMenu(n.caption);
            // The menu owns this action, so deleting the menu deletes it too.
            n.action = n.menu->menuAction();
            connect(n.menu, &QMenu::aboutToShow, this, [this, i] { Menu_About_To_Show(i); });
        } else {
            n.action = new QAction(n.separator ? QString() : n.caption, this);
            n.action->setSeparator(n.separator);
            n.action->setShortcut(To_Key_Sequence(n.shortcut));
            // Without NoRole, Qt on macOS may move an item into the application menu because of
            // its text, for example one called "Preferences".
            n.action->setMenuRole(n.application_menu ? QAction::AboutRole : QAction::NoRole);
            if (!n.separator) {
                const QString name = n.name;
                connect(n.action, &QAction::triggered, this, [this, name] { Choose(name); });
            }
        }
        n.action->setObjectName(n.name);
        n.action->setVisible(n.visible);
        Apply_Enabled(i);
    }
    // Needs a pass of its own: children come later in the table than their menu, so their actions
    // do not exist until the previous loop has finished.
    for (int i = 0; i < m_nodes.size(); ++i) {
        const Node& n = m_nodes[i];
        if (n.menu)
            for (int c : n.children)
                n.menu->addAction(m_nodes[c].action);
    }
    m_menus_built = true;
}

// Separators are skipped, so their names need not be unique. With duplicate names the first row
// wins; -1 means no such item.
int MenuBar::Find(const QString& name) const
{
    for (int i = 0; i < m_nodes.size(); ++i)
        if (!m_nodes[i].separator && m_nodes[i].name == name)
            return i;
    return -1;
}

// Items of the table hide a registered action of the same name; nullptr when neither exists.
QAction* MenuBar::Item(const QString& name) const
{
    const int i = Find(name);
    if (i >= 0)
        return m_nodes[i].action;
    return m_extra.value(name, nullptr);
}

// A flag stored earlier by SetAutoEnable takes effect here; without one the action starts
// disabled. Registering null still makes the name known, so its flag can be set.
void MenuBar::Register(const QString& name, QAction* action)
{
    m_extra.insert(name, action);
    if (action)
        action->setEnabled(m_enabled && m_extra_flags.value(name, false));
}

QStringList MenuBar::Top_Level_Names() const
{
    QStringList names;
    for (int i : m_top)
        names << m_nodes[i].name;
    return names;
}

// Separators are listed too, under their own names. An unknown name gives an empty list.
QStringList MenuBar::Children(const QString& name) const
{
    QStringList names;
    const int i = Find(name);
    if (i >= 0)
        for (int c : m_nodes[i].children)
            names << m_nodes[c].name;
    return names;
}

QString MenuBar::Caption(const QString& name) const
{
    const int i = Find(name);
    return i >= 0 ? m_nodes[i].caption : QString();
}

void MenuBar::Set_Caption(const QString& name, const QString& caption)
{
    const int i = Find(name);
    if (i < 0)
        return;
    m_nodes[i].caption = caption;
    if (m_nodes[i].menu)
        m_nodes[i].menu->setTitle(caption);
    else
        m_nodes[i].action->setText(caption);
}

QString MenuBar::Shortcut(const QString& name) const
{
    const int i = Find(name);
    return i >= 0 ? m_nodes[i].shortcut : QString();
}

bool MenuBar::Visible(const QString& name) const
{
    const int i = Find(name);
    return i >= 0 && m_nodes[i].visible;
}

bool MenuBar::Is_Application_Menu_Item(const QString& name) const
{
    const int i = Find(name);
    return i >= 0 && m_nodes[i].application_menu;
}

// A bar whose table has not been built yet keeps flags by name (set before the window exists);
// once built, only its items and registered actions have flags.
bool MenuBar::Knows(const QString& name) const { return m_nodes.isEmpty() || m_extra.contains(name); }

// Gives the stored flag, not what the user sees: it can be true while the whole bar is disabled.
bool MenuBar::AutoEnable(const QString& name) const
{
    const int i = Find(name);
    if (i >= 0)
        return m_nodes[i].auto_enable;
    if (!Knows(name)) {
        qCritical("No menu item \"%s\" in this menu bar", qPrintable(name));
        return false;
    }
    return m_extra_flags.value(name, false);
}

// The flag is stored even while the bar is off. With m_enabled false and on true, the action stays
// disabled until Set_Enabled(true) refreshes it. False means the name was refused and nothing was
// stored.
bool MenuBar::SetAutoEnable(const QString& name, bool on)
{
    const int i = Find(name);
    if (i >= 0) {
        m_nodes[i].auto_enable = on;
        Apply_Enabled(i);
        return true;
    }
    // A misspelt name would otherwise make a flag nothing ever reads.
    if (!Knows(name)) {
        qCritical("No menu item \"%s\" in this menu bar", qPrintable(name));
        return false;
    }
    m_extra_flags.insert(name, on);
    if (QAction* a = m_extra.value(name, nullptr))
        a->setEnabled(m_enabled && on);
    return true;
}

// Reads the live action instead of the flag, because Enable_For_Showing can make the two differ.
bool MenuBar::Offered_Enabled(const QString& name) const
{
    QAction* a = Item(name);
    return a && m_enabled && a->isEnabled();
}

// Changes the action and leaves its flag alone, so the next Refresh undoes it unless the refresh
// hook calls this again.
void MenuBar::Enable_For_Showing(const QString& name)
{
    if (QAction* a = Item(name))
        a->setEnabled(m_enabled);
}

void MenuBar::Apply_Enabled(int index)
{
    Node& n = m_nodes[index];
    if (n.action)
        n.action->setEnabled(m_enabled && n.auto_enable);
}

// The flags are applied first and the hook runs last, so what the hook enables is not overwritten.
// A disabled bar skips the hook, which could otherwise switch items back on.
void MenuBar::Refresh()
{
    for (int i = 0; i < m_nodes.size(); ++i)
        Apply_Enabled(i);
    for (auto it = m_extra.cbegin(); it != m_extra.cend(); ++it)
        if (it.value())
            it.value()->setEnabled(m_enabled && m_extra_flags.value(it.key(), false));
    if (m_enabled && m_refresh_hook)
        m_refresh_hook();
}

void MenuBar::Set_Refresh_Hook(std::function<void()> hook) { m_refresh_hook = std::move(hook); }

// The widgets and the actions are switched separately; m_enabled must be set before Refresh, which
// computes the actions from it.
void MenuBar::Set_Enabled(bool on)
{
    m_enabled = on;
    for (const QPointer<QMenuBar>& w : m_widgets)
        if (w)
            w->setEnabled(on);
    Refresh();
}

// A later handler for the same name replaces the earlier one. An empty handler still counts as
// present, and Dispatch reports the command as run.
void MenuBar::Set_Handler(const QString& name, Handler handler) { m_handlers.insert(name, std::move(handler)); }
void MenuBar::Clear_Handler(const QString& name) { m_handlers.remove(name); }
bool MenuBar::Has_Handler(const QString& name) const { return m_handlers.contains(name); }

void MenuBar::Set_App_Handler(const QString& name, Handler handler)
{
    App_Handlers().insert(name, std::move(handler));
}

bool MenuBar::Has_App_Handler(const QString& name) { return App_Handlers().contains(name); }
void MenuBar::Clear_App_Handlers() { App_Handlers().clear(); }

bool MenuBar::Is_Editing_Command(const QString& name)
{
    static const QStringList edit_names{QStringLiteral("EditCut"), QStringLiteral("EditCopy"),
                                        QStringLiteral("EditPaste"), QStringLiteral("EditClear"),
                                        QStringLiteral("EditSelectAll")};
    return edit_names.contains(name);
}

// True when something took the command, false when it was refused or nothing handles it.
bool MenuBar::Choose(const QString& name)
{
    // Nothing may run between the steps of a transfer, where no status window blocks the window:
    // refused as a blocked window refuses it, with the editing left as it is.
    if (Platform::Menu_Commands_Held())
        return false;
    // The value being typed is part of what the command acts on, and storing it may enable the item;
    // an item that stays disabled leaves the control being edited.
    const auto offered = [this, name] { return Offered_Enabled(name); };
    // The plain check serves editing commands, which need the focus left where it is, and a bar
    // that is not yet inside a window. Otherwise the check is passed along as a callback, so that
    // it can be asked again once the typed value is stored.
    const bool runs = Is_Editing_Command(name) || !m_bar || m_bar->window() == m_bar
                          ? offered()
                          : Platform::End_Editing_For(m_bar->window(), offered);
    if (!runs)
        return false;
    return Dispatch(name);
}

// A bar without a parent is its own window, so there is no editing to end yet.
void MenuBar::End_Editing()
{
    if (m_bar && m_bar->window() != m_bar)
        Platform::Clear_Focus(m_bar->window());
}

void MenuBar::Menu_About_To_Show(int index)
{
    // The items are shown as the stored value leaves them; a menu of editing commands works on the
    // focused control, which must keep the focus.
    bool editing = false;
    // One editing command among the direct children is enough to leave the focus alone.
    for (int c : m_nodes[index].children)
        editing = editing || Is_Editing_Command(m_nodes[c].name);
    // Between a transfer's steps no item can be chosen, and a refused value's message would stop
    // the transfer until it is answered.
    if (!editing && !Platform::Menu_Commands_Held())
        End_Editing();
    // Comes after End_Editing because storing the value can change which items are enabled.
    Refresh();
}

// A window handler that returns true ends the command; one that returns false lets the application
// handler run as well. If the window handler returns false and no application handler exists, the
// result is still true, since something ran.
bool MenuBar::Dispatch(const QString& name)
{
    if (Text_Control_Takes(name))
        return true;
    bool ran = false;
    // Copies: a handler may replace handlers while it runs.
    if (m_handlers.contains(name)) {
        const Handler window_handler = m_handlers.value(name);
        ran = true;
        if (window_handler && window_handler())
            return true;
    }
    if (App_Handlers().contains(name)) {
        const Handler app_handler = App_Handlers().value(name);
        ran = true;
        if (app_handler)
            app_handler();
    }
    return ran;
}

// Builds nothing: it only asserts that Build has run, and the check disappears where assertions
// are compiled out.
void MenuBar::Ensure_Menus()
{
    Q_ASSERT(m_menus_built);
}

QMenuBar* MenuBar::New_Widget(QWidget* parent)
{
    Ensure_Menus();
    // The bar's shortcuts run from every control of its window, text fields included.
    Platform::Install_Menu_Key_Filter();
    auto* w = new QMenuBar(parent);
    // Each widget gets the same action objects, so a change of caption or enabled state shows in
    // all of them at once.
    for (int i : m_top)
        w->addAction(m_nodes[i].action);
    // A widget made while the bar is off has missed the Set_Enabled call and must start disabled.
    w->setEnabled(m_enabled);
    m_widgets.append(w);
    return w;
}

// Created on first use without a parent; Install then puts it into the main window.
QMenuBar* MenuBar::Bar()
{
    if (!m_bar)
        m_bar = New_Widget(nullptr);
    return m_bar;
}

// QMainWindow takes ownership of the bar, and the tracked pointer in m_widgets turns null if the
// window destroys it first.
void MenuBar::Install(QMainWindow* window)
{
    window->setMenuBar(Bar());
    Bar()->setVisible(true);
}

// Each call makes a further widget, owned by the dialog and separate from Bar(). The layout
// reserves room for it above the contents; without a layout it is just a child widget.
QMenuBar* MenuBar::Install(QWidget* dialog)
{
    QMenuBar* w = New_Widget(dialog);
    if (dialog->layout())
        dialog->layout()->setMenuBar(w);
    w->setVisible(true);
    return w;
}
