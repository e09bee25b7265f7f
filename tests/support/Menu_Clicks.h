// Chooses a menu item as the user does: a click on the menu's title in the window's bar, then one on
// the item in the menu that opens. False when the window, the title or the item is not there to click.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

inline bool Choose_With_Mouse(QMainWindow* window, QAction* menu_title, QAction* item)
{
    auto* bar = window ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr;
    if (!bar || !menu_title || !item || !menu_title->menu() || !QTest::qWaitForWindowExposed(window))
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu_title).center());
    QMenu* menu = menu_title->menu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    return QTest::qWaitFor([menu] { return !menu->isVisible(); });
}
