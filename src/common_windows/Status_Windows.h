// The windows the transfers wait in: the progress window (label over a bar), the busy wheel and the
// timed wait window. None has a button: only code closes them. Each is a status window
// (Platform::Mark_Status_Window), so no message or dialog shown while it is up becomes its child.
//
// Shared instances: Window_ProgressDialog() and Window_ProgressWheel() return the open window of
// their class, creating (and showing) a fresh one when none is open. A closed shared window is
// destroyed once control is back in the event loop, so hold a pointer only while the window is
// open, or in a QPointer.
#pragma once

#include "common_windows/Dialog_Window.h"
#include "platform/Controls.h"

#include <QProgressBar>

#include <memory>

class QLabel;
class QTimer;

// A progress bar that takes any 64-bit maximum and value: negative maxima count as 0, values are
// held within the bar's range.
class Status_Bar : public QProgressBar {
    Q_OBJECT
public:
    explicit Status_Bar(QWidget* parent = nullptr);
    void Set_Maximum(qint64 maximum);
    void Set_Value(qint64 value);
    qint64 Maximum() const { return m_maximum; }
    qint64 Value() const { return m_value; }

private:
    void Apply();
    qint64 m_maximum = 100;
    qint64 m_value = 0;
};

class Window_ProgressDialog : public Dialog_Window {
    Q_OBJECT
public:
    explicit Window_ProgressDialog(QWidget* parent = nullptr);

    Status_Bar* ProgressBar() const;
    QLabel* Label() const;

    // The shared instance (see the file comment); nullptr when none is open.
    static Window_ProgressDialog* Shared();
    static Window_ProgressDialog* Shared_If_Open();
    // Closes the shared window if one is open.
    static void Close_Shared();

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
};

class Window_ProgressWheel : public Dialog_Window {
    Q_OBJECT
public:
    explicit Window_ProgressWheel(QWidget* parent = nullptr);

    Platform::Progress_Wheel* Progress_Wheel() const;

    static Window_ProgressWheel* Shared();
    static Window_ProgressWheel* Shared_If_Open();
    static void Close_Shared();
    // A private wheel window owned by the caller (the connect handshake keeps one for its search).
    static std::unique_ptr<Window_ProgressWheel> New();

protected:
    void Event_Open() override {}

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
};

class Window_Wait : public Dialog_Window {
    Q_OBJECT
public:
    // Opens the window at once with the text; it closes itself after the seconds (at the first
    // 200 ms tick when seconds is 0 or less).
    Window_Wait(qint64 seconds, const QString& text, QWidget* parent = nullptr);
    ~Window_Wait() override;

    // Shows a new wait window modally and returns when it has closed itself.
    static void Run(qint64 seconds, const QString& text);

    Status_Bar* ProgressBar1() const;
    QLabel* Label1() const;

    QTimer* WindowTimer = nullptr;
    qint64 m_timeTotal = 0;
    qint64 m_timeElapsed = 0;

    static constexpr int Tick_Milliseconds = 200;

    void WindowTimerAction();

protected:
    void Event_Open() override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
};

// The shared-instance accessors under the windows' own names.
Window_ProgressDialog* Window_ProgressDialog();
Window_ProgressWheel* Window_ProgressWheel();
