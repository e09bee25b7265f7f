// Windows that stay up modally while the event loop keeps running, until code closes them: the
// link's progress and busy windows wait this way while serial data and timers are delivered.
#pragma once

#include <QDialog>

class QEventLoop;

namespace Platform {

class Modal_Window : public QDialog {
    Q_OBJECT
public:
    explicit Modal_Window(QWidget* parent = nullptr);
    ~Modal_Window() override;

    // Shows the window application-modal and returns when Close_Window() is called (from a slot,
    // a timer or a nested handler). Returns at once when a close is pending (see Arm()).
    void Show_Modal();

    // Shows the window application-modal without blocking the caller (fill it afterwards).
    void Open_Modal();

    // Closes the window; a Show_Modal() in progress returns. Safe to call when not shown.
    void Close_Window();

    // Starts one use of the window: from now on a Close_Window() that comes before Show_Modal()
    // (an operation that ended or failed before the wait began) makes that Show_Modal() return at
    // once instead of waiting for a close that already happened. Closes outside an armed use are
    // ignored, so a stray clean-up cannot cut a later wait short.
    void Arm();
    bool Close_Pending() const { return m_close_pending; }

    bool Is_Showing_Modal() const { return m_loop != nullptr; }

    // Whether Escape or the window's close box may close it (off for progress windows).
    void Set_User_Can_Close(bool on) { m_user_can_close = on; }

    void reject() override;
    void done(int result) override;

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QEventLoop* m_loop = nullptr;
    bool m_armed = false;
    bool m_close_pending = false;
    bool m_close_requested = false;
    bool m_user_can_close = false;
};

}  // namespace Platform
