#pragma once
// The scrolling canvas both editing windows share: the canvas keeps its design layout of 1010 by
// 560 and moves in 8-pixel steps when the window is smaller.
#include <QSize>
#include <QtGlobal>

class QMainWindow;

namespace Platform {
class Canvas;
class Scroll_Bar;
}

namespace Canvas_Scroll {

// Fits canvas and scroll bars to a window content area of the given size.
void Fit_To_Window(QSize content, Platform::Canvas* canvas, Platform::Scroll_Bar* across,
                   Platform::Scroll_Bar* down);

// Moves the canvas's content to follow a scroll bar's new value; `last` is the value it followed
// before and is updated.
void Follow_Bar(Platform::Canvas* canvas, Qt::Orientation bar, qint64& last, qint64 value);

// Puts the content's size limits (smallest 64 by 64, largest the design size) on the top-level
// window, its menu bar added, so the window manager is told them; a window made larger all the
// same (a window manager that ignores the hints, or none) goes back to its largest size.
void Limit_Window(QMainWindow* window);

// The switch between the editing windows: puts the content area of the window shown where that of
// the window left is on the screen, with the width and height of its content (each window keeps its
// own menu bar above it), held within the shown window's limits. Call it while the window left is
// still shown.
void Take_Place_Of(QMainWindow* shown, const QMainWindow* left);

}  // namespace Canvas_Scroll
