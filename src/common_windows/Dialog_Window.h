// Base of the small fixed windows: a fixed-size modal-dialog frame without close box, an empty menu
// bar, controls looked up by name, and a modal show that keeps the event loop running until code
// (or one of the window's own buttons) closes the window. A window that must leave the others usable
// sets itself non-modal in its constructor (the display text window is the only one).
//
// Lifecycle: a window is open from its first Show() until Close(). ShowModal() on an open window
// waits until it is closed; on a window that has already been closed it returns at once, so a
// completion that arrives before the modal show cannot leave the caller waiting for ever. Show()
// reopens a closed window, after which ShowModal() waits again.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

#include "platform/LayoutBuilder.h"

class QEventLoop;
class QMenu;
class QMenuBar;

class Dialog_Window : public QDialog {
    Q_OBJECT
public:
    // A code that drives a window while its modal show waits (tests, scripted answers).
    using Driver = std::function<void(Dialog_Window*)>;

    explicit Dialog_Window(QWidget* parent = nullptr);
    ~Dialog_Window() override;

    // Brings the window to the front and returns at once; reopens a closed window. A status window
    // (progress, busy wheel, wait) that opens while another program is active shows behind it,
    // keeping the program's other windows blocked as a modal window does, but leaves the keyboard
    // and the stacking to the program the user works in until the user comes back to the program.
    void Show();
    // Shows the window modal to the application and returns when it has been closed.
    void ShowModal();
    // Ends the window (and every modal show waiting on it). Closing a closed window does nothing.
    void Close();

    bool Is_Open() const { return m_open; }
    bool Visible() const { return m_open && isVisible(); }
    bool In_Modal_Show() const { return !m_loops.isEmpty(); }
    // How many times the window has been closed; lets callers tell one wait from the next.
    int Close_Count() const { return m_close_count; }

    QMenu* FileMenu() const { return m_file_menu; }
    QMenu* EditMenu() const { return m_edit_menu; }
    QMenu* WindowMenu() const { return m_window_menu; }
    QMenu* HelpMenu() const { return m_help_menu; }

    // Controls the layout builder made, by name and index.
    const Platform::Control_Registry& Controls() const { return m_controls; }
    template <typename T>
    T* Get(const QString& name, int index = -1) const { return m_controls.Get<T>(name, index); }
    // Build errors and handlers the layout names but the window lacks (each also logged with
    // qCritical); empty for a sound window.
    QStringList Layout_Errors() const { return m_layout_errors; }

    // Looks a control up by its object name.
    template <typename T>
    T* Control(const QString& name) const { return findChild<T*>(name); }

    // Test seam for the windows that ask the user something (the name entry): drivers queued here
    // are run, first in first out, once each, by the next modal shows of such windows, from inside
    // the modal wait. While the platform's dialog seam is enabled and no driver is queued, such a
    // window answers Cancel by itself, so an unexpected question never hangs a test.
    static void Queue_Driver(const Driver& driver);
    static int Queued_Drivers();
    static void Clear_Drivers();

signals:
    void Closed();

protected:
    // Applies the fixed frame: title, content size, no close box, no resizing; installs the empty
    // menu bar.
    void Layout_Window(const QString& title, int width, int height);
    // Centres the window's content on that of the window it opens over: its parent when shown, a
    // status window's the window that was in front when it opened, otherwise the window dialogs
    // take as parent now (Platform::Dialog_Parent); the default placement when there is none. A
    // window without a parent is also kept above that window by the window manager.
    void Centre_On_Active_Window();

    // Builds the window's controls from a layout file, binding the handlers its records name
    // (Platform::Build_Window_Layouts).
    void Build_Controls(const QString& layout_file, const Platform::Handler_Table& handlers);

    // Called the first time the window is shown.
    virtual void Event_Open() {}
    // What Escape and a close request from the window system mean: the dialog's cancel button where
    // it has one; the status windows and the dialogs without a cancel button ignore both.
    virtual void Cancel_Request() {}

    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // True for windows that wait for the user's answer rather than for code to close them.
    virtual bool Asks_User() const { return false; }
    // The answer of a window that asks the user while the dialog seam answers for nobody (no driver
    // queued): its cancel button where there is one; a window whose only way out is OK presses OK, and
    // one whose Cancel is no cancel button presses that Cancel.
    virtual void Unattended_Answer() { Cancel_Request(); }

private:
    // Shows the window in front with the keyboard, or a status window behind the program the user
    // works in (Platform::Show_In_Background).
    void Present();

    bool m_open = false;
    bool m_opened_once = false;
    bool m_closing = false;
    int m_close_count = 0;
    QList<QEventLoop*> m_loops;
    QMenuBar* m_menu_bar = nullptr;
    QMenu* m_file_menu = nullptr;
    QMenu* m_edit_menu = nullptr;
    QMenu* m_window_menu = nullptr;
    QMenu* m_help_menu = nullptr;
    Platform::Control_Registry m_controls;
    QStringList m_layout_errors;
};
