// A menu bar: named items found by name through the submenus, each with an auto-enable flag, and the
// dispatch of a chosen item to its handler by name.
//
// Items. A bar is built once from a table of item rows (Build). Every item has a name, a caption ("&"
// marks the access key; "-" makes a separator), a shortcut written "Cmd+O" / "Cmd+Shift+S" (Cmd is
// the platform's menu-command modifier), an auto-enable flag, a visible flag, an application-menu kind
// (the About item) and children. Names are unique within a bar except for separators, which are never
// returned by a lookup.
//
// Auto-enable flags. The flag is the lasting state of an item: an item is offered enabled exactly
// while its flag is set. The Save and Update items' flags are a window's "changed since saved" and
// "unit not up to date" marks, so code sets and reads them (SetAutoEnable / AutoEnable, or
// App().Set_Item_Flag / Item_Flag) and they are mirrored onto the QActions. Refresh() re-applies all
// flags and then runs the bar's refresh hook (the application's enabling step on the main bar), which
// may enable items for that showing only (Enable_For_Showing). Refresh runs whenever one of the bar's
// menus is about to be shown. A bar as a whole can be disabled (Set_Enabled(false)): then none of its
// commands can be chosen, by menu or by shortcut.
//
// Ending the editing. A command acts on what the window shows: choosing any item but the standard
// editing ones first stores the value of the focused control of the bar's window exactly as leaving
// it does (its LostFocus runs, so a typed value is stored, a refused one beeped and put back, and
// the marks it sets are set), and only then reads whether the item is enabled. So an item disabled
// only because the typed value was not stored yet runs too, and the control is left; an item that
// stays disabled leaves the control being edited (Platform::End_Editing_For). The mouse and the keys
// get there first: opening a menu that offers no editing command ends the editing before the menu
// shows its items (End_Editing), and the menu key filter of platform/Keyboard.h does as Choose does
// for a key of one of the window's menu items before the toolkit looks the key up. The editing
// commands and the Edit menu leave the focused control alone: they act on it.
//
// Transfers. While a transfer with the unit is under way (Platform::Menu_Commands_Held, between its
// steps too, where no status window blocks the window) no item runs, however chosen, and opening a
// menu leaves the editing alone; the items keep their enabled look. Dispatch still runs handlers.
//
// Dispatch. Choosing an item (menu, shortcut, or Choose(name) from code and tests) looks for a handler
// of the item's name in this order:
//   1. the standard editing items (EditCut, EditCopy, EditPaste, EditClear, EditSelectAll) are first
//      offered to the focused text control, which carries them out itself;
//   2. the window handlers registered on this bar with Set_Handler(name, handler): the window that
//      installs a bar registers its own items on it, so they answer while that window is in front;
//   3. the application's handlers, registered once for all bars with Set_App_Handler(name, handler).
// A handler returns true when it has fully handled the command; a window handler that returns false
// lets the application's handler of the same name run too (no item is bound at both levels, so in
// practice exactly one runs). An item without any handler does nothing.
//
// Example, in a window's constructor:
//     MenuBar* bar = MenuBar_Easy_Setup();            // app/Menus.h
//     bar->Install(this);
//     bar->Set_Handler("FilePrint", [this] { return _FilePrint_Action(); });
//     bar->Set_Handler("WindowAdvancedSettings", [this] { return _WindowAdvancedSettings_Action(); });
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

class MenuBar : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool()>;

    // One row of a bar's item table. parent is empty for a top-level menu.
    struct Item_Spec {
        const char* parent;
        const char* name;
        const char* caption;   // "-" for a separator
        const char* shortcut;  // "" for none
        bool auto_enable;
        bool application_menu = false;
    };

    explicit MenuBar(QObject* parent = nullptr);
    ~MenuBar() override;

    // Builds the items in table order; each row's parent must already exist (found by name).
    void Build(const QList<Item_Spec>& items);

    // The item's action; nullptr when the bar has no item of that name (separators are never found).
    QAction* Item(const QString& name) const;
    bool Has_Item(const QString& name) const { return Item(name) != nullptr; }
    // Registers an extra action under a name (kept for actions made outside the table).
    void Register(const QString& name, QAction* action);

    QStringList Top_Level_Names() const;
    // Names of an item's children in order; separators included (by their names).
    QStringList Children(const QString& name) const;
    QString Caption(const QString& name) const;
    void Set_Caption(const QString& name, const QString& caption);
    QString Shortcut(const QString& name) const;  // as written in the table, e.g. "Cmd+Shift+S"
    bool Visible(const QString& name) const;
    bool Is_Application_Menu_Item(const QString& name) const;

    // An item name the bar does not hold (in its table or registered) is a wiring error: it is
    // logged as critical, reads false and sets nothing (SetAutoEnable returns false).
    bool AutoEnable(const QString& name) const;
    bool SetAutoEnable(const QString& name, bool on);
    // Whether the item is offered enabled right now (flag, bar state and the last refresh).
    bool Offered_Enabled(const QString& name) const;
    // Enables an item for the current showing without touching its flag (the application's step).
    void Enable_For_Showing(const QString& name);
    void Refresh();
    void Set_Refresh_Hook(std::function<void()> hook);

    bool Enabled() const { return m_enabled; }
    void Set_Enabled(bool on);

    // Dispatch (see the header comment).
    void Set_Handler(const QString& name, Handler handler);
    void Clear_Handler(const QString& name);
    bool Has_Handler(const QString& name) const;
    static void Set_App_Handler(const QString& name, Handler handler);
    static bool Has_App_Handler(const QString& name);
    static void Clear_App_Handlers();
    // Chooses the item as the user would: nothing while a transfer holds the commands, else the
    // editing ends first (unless it is an editing command), then nothing happens unless the item is
    // offered enabled; an item that stays disabled leaves the editing as it is. Returns true when a
    // text control or a handler took the command.
    bool Choose(const QString& name);
    // Ends the editing of the focused control of the window the bar is installed in, as leaving it
    // does (see the header comment); nothing when the bar is in no window.
    void End_Editing();
    // The standard editing commands, which the focused text control carries out itself.
    static bool Is_Editing_Command(const QString& name);
    // Runs the handlers of a name regardless of the item's state.
    bool Dispatch(const QString& name);

    // The bar's widget for a main window; Install(window) hands it to the window.
    QMenuBar* Bar();
    void Install(QMainWindow* window);
    // A dialog gets its own widget showing this bar's (shared) menus and items, at the top of its
    // layout when it has one.
    QMenuBar* Install(QWidget* dialog);

private:
    bool Knows(const QString& name) const;
    void Menu_About_To_Show(int index);
    struct Node {
        QString name;
        QString caption;
        QString shortcut;
        bool auto_enable = false;
        bool visible = true;
        bool application_menu = false;
        bool separator = false;
        int parent = -1;
        QList<int> children;
        QAction* action = nullptr;  // the item's action, or the submenu's menu action
        QMenu* menu = nullptr;      // for menus and submenus (built with the first widget)
    };

    int Find(const QString& name) const;
    void Apply_Enabled(int index);
    void Ensure_Menus();
    QMenuBar* New_Widget(QWidget* parent);

    QList<Node> m_nodes;
    QList<int> m_top;
    QHash<QString, QAction*> m_extra;
    QHash<QString, bool> m_extra_flags;
    QHash<QString, Handler> m_handlers;
    std::function<void()> m_refresh_hook;
    bool m_enabled = true;
    bool m_menus_built = false;
    QPointer<QMenuBar> m_bar;
    QList<QPointer<QMenuBar>> m_widgets;
};
