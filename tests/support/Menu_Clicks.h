// Chooses a menu item as the user does: a click on the menu's title in the window's bar, then one on
// the item in the menu that opens. False when the window, the title or the item is not there to click,
// or the item is disabled when its menu shows (the menu is closed again).
// Choose_Popup_Item does the same for an item of a pop-up menu, Click_Tab for a tab of a tab panel;
// Open_With_Mouse and Save_As_With_Mouse choose File > Open and File > Save As with the file dialog
// answered by the seam; Save_As_With_Mouse fails the test when the save writes nothing.
#pragma once

#include "File_Contents.h"

#include "platform/Controls.h"
#include "platform/FileDialogs.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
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
    // A disabled item ignores the click and the menu stays open, taking the keys and clicks meant for
    // the window: the menu is closed and the choice fails at once.
    const bool enabled = item->isEnabled();
    if (enabled)
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    if (enabled && QTest::qWaitFor([menu] { return !menu->isVisible(); }, 1000))
        return true;
    menu->close();
    return false;
}

// File > Open of `path` in either editing window; false when the menu could not be clicked.
template <class Window>
bool Open_With_Mouse(Window* window, const QString& path)
{
    Platform::Seam::Queue_Path(path);
    return Choose_With_Mouse(window, window->FileMenu(), window->FileOpen());
}

// File > Save As to `path` in either editing window; the bytes written. A file already at `path` goes
// first: when the menu cannot be clicked or the save writes nothing, the test fails and the bytes are
// empty.
template <class Window>
QByteArray Save_As_With_Mouse(Window* window, const QString& path)
{
    return Saved_Contents(path, [&] {
        Platform::Seam::Queue_Path(path);
        return Choose_With_Mouse(window, window->FileMenu(), window->FileSaveAs());
    });
}

// A pop-up list ignores a release that comes within the double-click time of its opening (tests may set
// that time short with QGuiApplication::styleHints()->setMouseDoubleClickInterval).
constexpr int Popup_Settle_Ms = 10;

// Opens the pop-up with a click and clicks the item in its list.
inline bool Choose_Popup_Item(QComboBox* box, int item)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QAbstractItemView* view = box->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 1000))
        return false;
    const QModelIndex index = view->model()->index(item, 0);
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), at);
    // A click the list ignored leaves it open: the user clicks again.
    for (int attempt = 0; attempt < 5 && view->isVisible(); ++attempt) {
        QTest::qWait(Popup_Settle_Ms << attempt);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        (void)QTest::qWaitFor([view] { return !view->isVisible(); }, 100);
    }
    return !view->isVisible() && box->currentIndex() == item;
}

// A click on the tab; then the one-shot work a tab change starts (the list sort restore) runs.
inline bool Click_Tab(Platform::Tab_Panel* panel, int tab)
{
    QTabBar* bar = panel->Tab_Bar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QTest::qWait(5);
    return panel->Value() == tab;
}
