#include "platform/Window_Place.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace Platform {

QRect Content_Rect(const QWidget* window)
{
    if (!window)
        return {};
    const QWidget* top = window->window();
    // A top-level widget's geometry is its content area on the screen, kept up to date from the
    // window system's notices when the user moves or resizes it.
    return top->geometry();
}

void Place_Content(QWidget* window, const QRect& content)
{
    if (!window)
        return;
    const QSize size = content.size().boundedTo(window->maximumSize()).expandedTo(window->minimumSize());
    // setGeometry places the content area (move would place the frame, by margins the window
    // system may not have told yet) and counts as the program's own placement, which the window
    // manager keeps, partly off the screen too.
    window->setGeometry(QRect(content.topLeft(), size));
    // A hidden window that has been shown before keeps its native window, which the widget does
    // not tell while hidden: it would be mapped again as placed by nobody, and the manager would
    // choose a place of its own.
    if (QWindow* handle = window->isWindow() ? window->windowHandle() : nullptr)
        handle->setGeometry(window->geometry());
}

void Place_Content(QWidget* window, QPoint top_left)
{
    if (window)
        Place_Content(window, QRect(top_left, window->size()));
}

void Centre_On(QWidget* window, const QWidget* over)
{
    if (!window || !over || !over->window()->isVisible() || over->window() == window)
        return;
    const QRect target = Content_Rect(over);
    const QSize size = window->size();
    Place_Content(window, target.topLeft() + QPoint((target.width() - size.width()) / 2,
                                                    (target.height() - size.height()) / 2));
}

namespace {
class Modal_Window_Keeper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow() || !w->isModal() || !w->isMinimized())
            return false;
        // After the manager's change has been taken in: asking for the normal state maps the
        // window again, which brings back the window it belongs to as well.
        QTimer::singleShot(0, w, [w = QPointer<QWidget>(w)] {
            if (!w || !w->isVisible() || !w->isMinimized())
                return;
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            w->raise();
            w->activateWindow();
        });
        return false;
    }
};
}  // namespace

void Keep_Modal_Windows_Unminimised()
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    QCoreApplication::instance()->installEventFilter(new Modal_Window_Keeper(QCoreApplication::instance()));
}

}  // namespace Platform
