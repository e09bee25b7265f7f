// Scrolling and resizing: the canvas keeps its design layout and moves in 8-point steps when the
// window is smaller than its design size of 1010 by 560.
#include "easysetup/Window_Easy_Setup.h"

namespace {
constexpr int Full_Width = 1010;
constexpr int Full_Height = 560;
constexpr int Step = 8;

// Moves the canvas's content (its child controls) by dx, dy points.
void Scroll_Canvas(QWidget* canvas, int dx, int dy)
{
    if (!canvas || (dx == 0 && dy == 0))
        return;
    for (QWidget* child : canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->move(child->pos() + QPoint(dx, dy));
    canvas->update();
}
}  // namespace

void Window_Easy_Setup::Window_Easy_Setup_Resize()
{
    const int w = m_content->width();
    const int h = m_content->height();
    Platform::Canvas* canvas = Canvas_Easy_Setup();
    Platform::Scroll_Bar* across = ScrollBar_horizontal();
    Platform::Scroll_Bar* down = ScrollBar_vertical();

    if (w < Full_Width) {
        across->setMaximum(int(double(Full_Width - w) / Step + 1));
        canvas->resize(w - 15, canvas->height());
        across->resize(w - 16, across->height());
    } else {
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

    for (QWidget* c : {static_cast<QWidget*>(across), static_cast<QWidget*>(down), static_cast<QWidget*>(canvas)}) {
        c->setEnabled(false);
        c->setEnabled(true);
    }
}

void Window_Easy_Setup::ScrollBar_horizontal_ValueChanged(Platform::Scroll_Bar* bar)
{
    const qint64 v = bar->Value();
    Scroll_Canvas(Canvas_Easy_Setup(), int((Last_ScrollValue_horizontal - v) * Step), 0);
    Last_ScrollValue_horizontal = v;
}

void Window_Easy_Setup::ScrollBar_vertical_ValueChanged(Platform::Scroll_Bar* bar)
{
    const qint64 v = bar->Value();
    Scroll_Canvas(Canvas_Easy_Setup(), 0, int((Last_ScrollValue_vertical - v) * Step));
    Last_ScrollValue_vertical = v;
}
