#include "platform/Keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSet>
#include <QWidget>

#include "platform/Controls.h"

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

void Set_Focus(QWidget* control)
{
    if (!control)
        return;
    QWidget* before = Logical_Focus(control->window());
    control->setFocus(Qt::OtherFocusReason);
    if (before && before != control)
        Deliver_Lost_Focus(before);
}

}  // namespace Platform
