#include "platform/Dialog_Parent.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace Platform {

namespace {
// A status window's mark, a child of the window, so it goes with it: the window that was in front
// when the status window opened.
class Status_Mark : public QObject {
public:
    explicit Status_Mark(QWidget* window) : QObject(window) { setObjectName(Name()); }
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
// The tool window given the keyboard back, until the window system activates a window.
QPointer<QWidget>& Keyboard_Given_Back()
{
    static QPointer<QWidget> window;
    return window;
}
}  // namespace

void Give_Keyboard_Back(QWidget* window)
{
    if (!window || !window->isVisible() || window->windowType() != Qt::Tool || window->isActiveWindow()
        || !qobject_cast<QApplication*>(QCoreApplication::instance()))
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
