#include "app/Canvas_Scroll.h"

#include "platform/Controls.h"
#include "platform/Keyboard.h"
#include "platform/Window_Place.h"

#include <QEvent>
#include <QMainWindow>
#include <QPointer>

namespace {
constexpr int Full_Width = 1010;
constexpr int Full_Height = 560;
constexpr int Step = 8;

// Moves the canvas's content (its child controls) by dx, dy pixels.
void Scroll_Canvas(QWidget* canvas, int dx, int dy)
{
    if (!canvas || (dx == 0 && dy == 0))
        return;
    for (QWidget* child : canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->move(child->pos() + QPoint(dx, dy));
    canvas->update();
}

// Brings its window back within the window's largest size after a resize beyond it. The resize
// back waits for the event loop: the window is in the middle of handling the system's resize.
class Size_Keeper : public QObject {
public:
    explicit Size_Keeper(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(Name());
        window->installEventFilter(this);
    }
    static QString Name() { return QStringLiteral("Canvas_Scroll_Size_Keeper"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize) {
            const QSize largest = m_window->maximumSize();
            if (m_window->width() > largest.width() || m_window->height() > largest.height()) {
                QPointer<QWidget> window(m_window);
                QMetaObject::invokeMethod(
                    this,
                    [window] {
                        if (window)
                            window->resize(window->size().boundedTo(window->maximumSize()));
                    },
                    Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
};

// The height the window's menu bar takes at the given window width (a bar too narrow for its
// menus wraps); 0 for a hidden or native bar.
int Bar_Height(const QMainWindow* window, int width)
{
    const QWidget* bar = window->menuWidget();
    if (!bar || !bar->isVisibleTo(window))
        return 0;
    const int h = bar->heightForWidth(width);
    return h > 0 ? h : bar->sizeHint().height();
}
}  // namespace

namespace Canvas_Scroll {

void Fit_To_Window(QSize content, Platform::Canvas* canvas, Platform::Scroll_Bar* across,
                   Platform::Scroll_Bar* down)
{
    if (!canvas || !across || !down)
        return;
    const int w = content.width();
    const int h = content.height();

    if (w < Full_Width) {
        across->setMaximum(int(double(Full_Width - w) / Step + 1));
        canvas->resize(w - 15, canvas->height());
        across->resize(w - 16, across->height());
    } else {
        // Lowering the range to 0 moves the value (and so the contents) back first.
        across->setMaximum(0);
        canvas->move(0, canvas->y());
        canvas->resize(995, canvas->height());
        across->resize(994, across->height());
    }
    // The scroll bars keep to the window's bottom and right edges.
    across->move(0, h - across->height());

    if (h < Full_Height) {
        down->setMaximum(int(double(Full_Height - h) / Step + 1));
        canvas->resize(canvas->width(), h - 15);
        down->resize(down->width(), h - 16);
    } else {
        down->setMaximum(0);
        canvas->move(canvas->x(), 0);
        canvas->resize(canvas->width(), 545);
        down->resize(down->width(), 544);
    }
    down->move(w - down->width(), 0);

    Platform::Grey_And_Enable_Again({across, down, canvas});
}

void Follow_Bar(Platform::Canvas* canvas, Qt::Orientation bar, qint64& last, qint64 value)
{
    const int delta = int((last - value) * Step);
    if (bar == Qt::Horizontal)
        Scroll_Canvas(canvas, delta, 0);
    else
        Scroll_Canvas(canvas, 0, delta);
    last = value;
}

}  // namespace Canvas_Scroll

void Canvas_Scroll::Limit_Window(QMainWindow* window)
{
    if (!window)
        return;
    const QWidget* bar = window->menuWidget();
    const int bar_height = bar && bar->isVisibleTo(window) ? bar->sizeHint().height() : 0;
    window->setMinimumSize(64, 64 + bar_height);
    window->setMaximumSize(Full_Width, Full_Height + bar_height);
    if (!window->findChild<QObject*>(Size_Keeper::Name(), Qt::FindDirectChildrenOnly))
        new Size_Keeper(window);
}

void Canvas_Scroll::Take_Place_Of(QMainWindow* shown, const QMainWindow* left)
{
    if (!shown || !left)
        return;
    const QWidget* content = left->centralWidget();
    const QSize size = content ? content->size() : left->size() - QSize(0, Bar_Height(left, left->width()));
    // Taken while the window left is still shown: a hidden window's place is not where the window
    // manager last had it.
    const QPoint place = Platform::Content_Rect(left).topLeft();
    Platform::Place_Content(shown, QRect(place, size + QSize(0, Bar_Height(shown, size.width()))));
}
