#include "platform/Dialog_Parent.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace Platform {

namespace {
constexpr const char* Status_Property = "Platform_Status_Window";

// For each status window, the window that was in front when it opened.
QHash<const QObject*, QPointer<QWidget>>& Owners()
{
    static QHash<const QObject*, QPointer<QWidget>> owners;
    return owners;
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
    Owners().insert(window, Dialog_Parent());
    window->setProperty(Status_Property, true);
    QObject::connect(window, &QObject::destroyed, [](QObject* gone) { Owners().remove(gone); });
}

bool Is_Status_Window(const QWidget* window)
{
    return window && window->property(Status_Property).toBool();
}

QWidget* Dialog_Parent()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    QWidget* w = QApplication::activeWindow();
    if (w)
        w = w->window();
    // A status window may have opened over another one: follow each to the window under it.
    for (int depth = 0; w && Is_Status_Window(w) && depth < 16; ++depth)
        w = Owners().value(w);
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
