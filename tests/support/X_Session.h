// An X server of the suite's own for the suites that need a real window system (the editing keys of
// X11 text fields, window managers): Xvfb on a free display and, if asked, a window manager on it
// (openbox, or another one named). Start it
// in main() before the QApplication: it points DISPLAY at the server and QT_QPA_PLATFORM at xcb.
// The server and the manager end with the suite, also when it aborts (a failed check, a sanitizer
// report) and never runs its destructors.
//
//   X_Session x;
//   if (!x.Start({.screen = QSize(1280, 1024), .window_manager = true, .tools = {"xdotool"}}))
//       return 1;
#pragma once

#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QWindow>

class QWidget;

class X_Session {
public:
    struct Options {
        QSize screen{1280, 1024};
        bool window_manager = false;
        QStringList tools;  // further programs the suite runs; a missing one fails it
        // The window manager: openbox, or metacity, which weighs a new window's user time against
        // the window with the keyboard as the managers of the common desktops do.
        QString manager = QStringLiteral("openbox");
    };

    X_Session() = default;
    ~X_Session();
    X_Session(const X_Session&) = delete;
    X_Session& operator=(const X_Session&) = delete;

    // False, after a "FAIL: ..." line on stderr, when a program is missing (scripts/deps.sh installs
    // them all), or the server or the manager ends before it is ready (with what it said) or is not
    // ready within a minute by the clock. The manager is ready once it has taken the screen: the root
    // window names its check window, which names itself.
    bool Start(const Options& options);
    // The server killed, as when the display goes under its clients; returns once it has ended.
    void Kill_Server();

private:
    QProcess m_xvfb;
    QProcess m_wm;
};

// The session's tools, run on its display: what the program printed (empty when it did not end
// within 5 s); xdotool with the arguments; a left click through the server at a point of the screen;
// the same in the middle of a control; the window that has the keyboard, as the X server tells it.
QByteArray X_Run(const QString& program, const QStringList& args);
void X_Do(const QStringList& args);
void X_Click_At(QPoint global);
void X_Click(const QWidget* control);
WId X_Focus();
