#include "platform/Input_Hold.h"

#include "platform/Dialog_Parent.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

namespace Platform {

namespace {

int g_depth = 0;

// A physical key by its scan code; a key made by code (no scan code) by its key.
quint64 Key_Id(const QKeyEvent* key)
{
    const quint32 scan = key->nativeScanCode();
    return scan != 0 ? scan : (quint64(1) << 32) | quint32(key->key());
}

class Input_Filter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationDeactivate) {
            // The releases of keys held down go to the program in front now.
            m_keys.clear();
            Settle_Later();
            return false;
        }
        // Input comes to a window of the toolkit first and then to the control: decided there.
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return Press(widget, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return Release(static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return Move(widget, static_cast<QMouseEvent*>(event));
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            return Key_Press(widget, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            return Key_Release(static_cast<QKeyEvent*>(event));
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            // Refused, not only kept: the drag shows it cannot drop here.
            if (!Holds(widget))
                return false;
            event->ignore();
            return true;
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return Holds(widget) && Swallow(event);
        default:
            return false;
        }
    }

    // Takes the filter away once no hold runs and nothing held waits for its end.
    void Settle()
    {
        if (g_depth > 0 || m_buttons != Qt::NoButton || !m_keys.isEmpty())
            return;
        // A double click whose first press was held is held as a whole: watched for as long as
        // its second press may come.
        const qint64 left = Double_Click_Interval() - (m_press_clock.isValid() ? m_press_clock.elapsed() : 0);
        if (m_press_clock.isValid() && left > 0) {
            QTimer::singleShot(int(left) + 1, this, [this] { Settle(); });
            return;
        }
        m_press_clock.invalidate();
        m_last_press_held = false;
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

private:
    static qint64 Double_Click_Interval() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

    static bool Swallow(QEvent* event)
    {
        event->accept();
        return true;
    }

    static bool Holds(const QWidget* widget) { return g_depth > 0 && !May_Take_Input(widget); }

    void Settle_Later()
    {
        QTimer::singleShot(0, this, [this] { Settle(); });
    }

    bool Press(const QWidget* widget, QMouseEvent* mouse)
    {
        // A control gets the second press of a double click as the double click: whole only when
        // the first press was taken. A press that no control takes goes on to the parents, each
        // time decided alike.
        const bool held = Holds(widget) || (mouse->type() == QEvent::MouseButtonDblClick && m_last_press_held);
        m_last_press_held = held;
        if (held) {
            m_buttons |= mouse->button();
            m_press_clock.start();
            return Swallow(mouse);
        }
        // A button whose release never came (the release went elsewhere) is pressed anew.
        m_buttons &= ~mouse->button();
        return false;
    }

    // The release of a press made before the hold ends what the press began: only a held press's
    // release is held.
    bool Release(QMouseEvent* mouse)
    {
        if (!(m_buttons & mouse->button()))
            return false;
        m_buttons &= ~mouse->button();
        Settle_Later();
        return Swallow(mouse);
    }

    bool Move(const QWidget* widget, QMouseEvent* mouse)
    {
        // The pointer moving over a window only shows where it is; a drag is input.
        if (mouse->buttons() == Qt::NoButton)
            return false;
        if ((mouse->buttons() & m_buttons) || Holds(widget))
            return Swallow(mouse);
        return false;
    }

    bool Key_Press(const QWidget* widget, QKeyEvent* key)
    {
        const quint64 id = Key_Id(key);
        if (Holds(widget)) {
            // Accepted as an override: no shortcut of a held window runs on it either.
            if (key->type() == QEvent::KeyPress)
                m_keys.insert(id);
            return Swallow(key);
        }
        if (!m_keys.contains(id))
            return false;
        if (key->isAutoRepeat())
            return Swallow(key);
        // Pressed again: its release went elsewhere.
        if (key->type() == QEvent::KeyPress)
            m_keys.remove(id);
        return false;
    }

    bool Key_Release(QKeyEvent* key)
    {
        const quint64 id = Key_Id(key);
        if (!m_keys.contains(id))
            return false;
        if (!key->isAutoRepeat()) {
            m_keys.remove(id);
            Settle_Later();
        }
        return Swallow(key);
    }

    Qt::MouseButtons m_buttons;  // pressed while held, their release still to come
    QSet<quint64> m_keys;        // the same for keys
    QElapsedTimer m_press_clock;  // since the last press held
    bool m_last_press_held = false;
};

QPointer<Input_Filter>& Filter()
{
    static QPointer<Input_Filter> filter;
    return filter;
}

}  // namespace

Input_Hold::Input_Hold()
{
    if (g_depth++ > 0)
        return;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    if (!Filter())
        Filter() = new Input_Filter(app);
    // In front of every other filter: a held key is no key at all to them.
    app->installEventFilter(Filter());
}

Input_Hold::~Input_Hold()
{
    if (--g_depth == 0 && Filter())
        Filter()->Settle();
}

bool May_Take_Input(const QWidget* widget)
{
    const QWidget* window = widget ? widget->window() : nullptr;
    for (int depth = 0; window && depth < 16; ++depth) {
        // A window shown behind another program is modal by other means until the user is back.
        if (window->isModal() || Shown_In_Background(window))
            return true;
        const Qt::WindowType type = window->windowType();
        if (type != Qt::Popup && type != Qt::ToolTip)
            return false;
        // A pop-up list or menu goes with the window it was opened from; one of nobody's with the
        // modal window in front.
        const QWidget* from = window->parentWidget();
        if (!from)
            return QApplication::activeModalWidget() != nullptr;
        window = from->window();
    }
    return false;
}

}  // namespace Platform
