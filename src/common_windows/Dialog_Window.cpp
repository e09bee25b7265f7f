#include "common_windows/Dialog_Window.h"

#include "platform/Dialog_Parent.h"
#include "platform/Dialogs.h"
#include "platform/Window_Place.h"
#include "platform/Window_Layouts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHideEvent>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <deque>

namespace {
std::deque<Dialog_Window::Driver>& Drivers()
{
    static std::deque<Dialog_Window::Driver> queue;
    return queue;
}
}  // namespace

Dialog_Window::Dialog_Window(QWidget* parent) : QDialog(parent)
{
    // Modal from the start: Qt ignores a modality set on a window that is already visible, and a
    // status window shown first and waited in afterwards must block the other windows all along.
    setWindowModality(Qt::ApplicationModal);
}

Dialog_Window::~Dialog_Window()
{
    // A window destroyed while a modal show waits on it must not leave that show waiting.
    for (QEventLoop* loop : std::as_const(m_loops))
        loop->quit();
}

void Dialog_Window::Layout_Window(const QString& title, int width, int height)
{
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(width, height);
    setSizeGripEnabled(false);

    // Four empty menus, so no menu command can be chosen while the window is in front. Where the
    // menu bar is not a native one it would cover the controls, so it stays hidden there.
    m_menu_bar = new QMenuBar(this);
    m_menu_bar->setObjectName(QStringLiteral("MenuBar_Empty"));
    m_file_menu = m_menu_bar->addMenu(QStringLiteral("&File"));
    m_file_menu->setObjectName(QStringLiteral("FileMenu"));
    m_edit_menu = m_menu_bar->addMenu(QStringLiteral("&Edit"));
    m_edit_menu->setObjectName(QStringLiteral("EditMenu"));
    m_window_menu = m_menu_bar->addMenu(QStringLiteral("Window"));
    m_window_menu->setObjectName(QStringLiteral("WindowMenu"));
    m_help_menu = m_menu_bar->addMenu(QStringLiteral("Help"));
    m_help_menu->setObjectName(QStringLiteral("HelpMenu"));
    if (!m_menu_bar->isNativeMenuBar())
        m_menu_bar->hide();
}

void Dialog_Window::Build_Controls(const QString& layout_file, const Platform::Handler_Table& handlers)
{
    const QString window = QString::fromLatin1(metaObject()->className());
    m_layout_errors << Platform::Build_Window_Layouts(window, this, &m_controls, {layout_file}, {{window, handlers}});
}

void Dialog_Window::Centre_On_Active_Window()
{
    QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    if (!over || !over->isVisible())
        over = Platform::Is_Status_Window(this) ? Platform::Status_Window_Over(this) : Platform::Dialog_Parent();
    if (!over || over == this || !over->isVisible())
        return;
    Platform::Centre_On(this, over);
    if (!parentWidget()) {
        // Without it the window system makes a parentless dialog transient for an invisible window
        // of the program's, and the manager may then place or stack it anywhere.
        create();
        if (QWindow* handle = windowHandle())
            handle->setTransientParent(over->windowHandle());
    }
}

void Dialog_Window::Show()
{
    m_open = true;
    Present();
}

void Dialog_Window::Present()
{
    // A status window takes the keyboard only from the program itself: one that opens while the
    // user works in another program stays behind it.
    if (Platform::Is_Status_Window(this) && !Platform::Program_Is_Active()) {
        if (!isVisible())
            Platform::Show_In_Background(this);
        return;
    }
    show();
    raise();
    activateWindow();
}

void Dialog_Window::ShowModal()
{
    if (!m_open && m_opened_once)
        return;  // closed before the wait began: nothing to wait for
    if (!m_open)
        m_open = true;

    QPointer<Dialog_Window> self(this);
    // One shown in the background is held modal by other means until it hides.
    if (windowModality() != Qt::ApplicationModal && !Platform::Shown_In_Background(this)) {
        // Modality only takes effect when set before the show.
        const bool was_visible = isVisible();
        if (was_visible)
            hide();
        setWindowModality(Qt::ApplicationModal);
    }
    Present();

    if (Asks_User()) {
        if (!Drivers().empty()) {
            Driver driver = Drivers().front();
            Drivers().pop_front();
            QTimer::singleShot(0, this, [this, driver] {
                if (m_open)
                    driver(this);
            });
        } else if (Platform::Seam::Enabled()) {
            QTimer::singleShot(0, this, [this] {
                if (m_open)
                    Unattended_Answer();
            });
        }
    }

    QEventLoop loop;
    m_loops.append(&loop);
    if (m_open)
        loop.exec(QEventLoop::DialogExec);
    if (self)
        m_loops.removeAll(&loop);
}

void Dialog_Window::Close()
{
    if (!m_open) {
        hide();
        return;
    }
    m_open = false;
    ++m_close_count;
    for (QEventLoop* loop : std::as_const(m_loops))
        loop->quit();
    m_closing = true;
    hide();
    m_closing = false;
    emit Closed();
}

void Dialog_Window::reject()
{
    // Escape: the window decides (the status windows have no way out for the user).
    Cancel_Request();
}

void Dialog_Window::closeEvent(QCloseEvent* event)
{
    if (m_closing || !m_open) {
        event->accept();
        return;
    }
    // A close request from the window system is not a way out: treat it like Escape.
    event->ignore();
    Cancel_Request();
}

void Dialog_Window::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_opened_once) {
        m_opened_once = true;
        m_open = true;
        Event_Open();
    }
}

void Dialog_Window::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        Platform::End_Background_Show(this);
}

void Dialog_Window::Queue_Driver(const Driver& driver) { Drivers().push_back(driver); }

int Dialog_Window::Queued_Drivers() { return int(Drivers().size()); }

void Dialog_Window::Clear_Drivers() { Drivers().clear(); }
