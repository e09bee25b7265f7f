// Window places on the screen, always by a window's content area (the part inside the window
// manager's frame, the menu bar of a main window included), never by its frame: a frame is the
// window manager's, its size is unknown until the window is first mapped, and a hidden window's
// frame position is not where the manager last had it. Every window placed at a window's left +
// n, top + m, every window centred on another and the switch between the editing windows go
// through here.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace Platform {

// The window's content area in screen coordinates.
QRect Content_Rect(const QWidget* window);

// Puts the window's content area at the screen rectangle (its size held within the window's
// limits), or its top-left corner at the point with the size kept.
void Place_Content(QWidget* window, const QRect& content);
void Place_Content(QWidget* window, QPoint top_left);

// Centres the window's content area on that of `over`'s top-level window; leaves the window where
// it is when `over` is null or hidden.
void Centre_On(QWidget* window, const QWidget* over);

// A modal window that the window manager minimised (some offer the button on every window, whatever
// the window asks for) shows itself again at once, in its place, over its window: the windows it
// blocks would be left with nothing to click. An application event filter, installed once (the
// layout builder installs it).
void Keep_Modal_Windows_Unminimised();

}  // namespace Platform
