// A window's menu bar: named items found by name through the submenus, each with an auto-enable flag.
// The Save and Update items' flags are the window's "changed since saved" and "unit not up to date"
// marks, so they are kept as explicit flags and mirrored onto the QActions.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenuBar;

class MenuBar : public QObject {
    Q_OBJECT
public:
    explicit MenuBar(QObject* parent = nullptr);

    QAction* Item(const QString& name) const;  // nullptr when the bar has no such item
    void Register(const QString& name, QAction* action);

    // The bar's widget; a window shows it with Install(window), which hands the widget to the window.
    QMenuBar* Bar();
    void Install(QMainWindow* window);

    bool AutoEnable(const QString& name) const;
    void SetAutoEnable(const QString& name, bool on);

private:
    QHash<QString, QAction*> m_items;
    QHash<QString, bool> m_flags;
    QMenuBar* m_bar = nullptr;
};
