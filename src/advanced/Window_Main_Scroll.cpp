// Scrolling and resizing of the Advanced Settings window's canvas.
#include "advanced/Window_Main.h"

#include "app/Canvas_Scroll.h"

void Window_Main_Class::Limit_Size()
{
    // On the window itself, so it never shows a blank band around the pages: at its largest it
    // shows the whole page, the scroll bars along its edges.
    Canvas_Scroll::Limit_Window(this);
}

void Window_Main_Class::Resize_Window_Main()
{
    Canvas_Scroll::Fit_To_Window(m_content->size(), Canvas_Main(), ScrollBar_horizontal(), ScrollBar_vertical());
}

void Window_Main_Class::ScrollBar_horizontal_ValueChanged(Platform::Scroll_Bar* bar)
{
    Canvas_Scroll::Follow_Bar(Canvas_Main(), Qt::Horizontal, Last_ScrollValue_horizontal, bar->Value());
}

void Window_Main_Class::ScrollBar_vertical_ValueChanged(Platform::Scroll_Bar* bar)
{
    Canvas_Scroll::Follow_Bar(Canvas_Main(), Qt::Vertical, Last_ScrollValue_vertical, bar->Value());
}
