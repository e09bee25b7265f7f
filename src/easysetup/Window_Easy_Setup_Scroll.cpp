// Scrolling and resizing of the Easy Setup window's canvas.
#include "easysetup/Window_Easy_Setup.h"

#include "app/Canvas_Scroll.h"

void Window_Easy_Setup::Window_Easy_Setup_Resize()
{
    Canvas_Scroll::Fit_To_Window(m_content->size(), Canvas_Easy_Setup(), ScrollBar_horizontal(), ScrollBar_vertical());
}

void Window_Easy_Setup::ScrollBar_horizontal_ValueChanged(Platform::Scroll_Bar* bar)
{
    Canvas_Scroll::Follow_Bar(Canvas_Easy_Setup(), Qt::Horizontal, Last_ScrollValue_horizontal, bar->Value());
}

void Window_Easy_Setup::ScrollBar_vertical_ValueChanged(Platform::Scroll_Bar* bar)
{
    Canvas_Scroll::Follow_Bar(Canvas_Easy_Setup(), Qt::Vertical, Last_ScrollValue_vertical, bar->Value());
}
