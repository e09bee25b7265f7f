#include "platform/ModalWindow.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>

namespace Platform {

Modal_Window::Modal_Window(QWidget* parent) : QDialog(parent)
{
    setWindowModality(Qt::ApplicationModal);
}

Modal_Window::~Modal_Window()
{
    if (m_loop)
        m_loop->quit();
}

void Modal_Window::Arm()
{
    m_armed = true;
    m_close_pending = false;
}

void Modal_Window::Show_Modal()
{
    if (m_close_pending) {
        m_close_pending = false;
        m_armed = false;
        return;
    }
    if (m_loop)
        return;  // already waiting further down the stack

    m_armed = false;
    m_close_requested = false;
    setWindowModality(Qt::ApplicationModal);
    show();
    // A handler run while showing may already have closed the window; QDialog::exec() would then
    // wait forever for a close that has passed.
    if (m_close_requested)
        return;

    QPointer<Modal_Window> guard(this);
    QEventLoop loop;
    m_loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (guard)
        m_loop = nullptr;
}

void Modal_Window::Open_Modal()
{
    m_close_requested = false;
    setWindowModality(Qt::ApplicationModal);
    show();
}

void Modal_Window::Close_Window()
{
    const bool was_shown = isVisible() || m_loop;
    m_close_requested = true;
    if (!was_shown && m_armed)
        m_close_pending = true;
    hide();
    if (m_loop)
        m_loop->quit();
    if (was_shown)
        emit Closed();
}

void Modal_Window::reject()
{
    if (m_user_can_close)
        Close_Window();
}

void Modal_Window::done(int result)
{
    setResult(result);
    Close_Window();
}

// However the window gets hidden, a modal wait on it must end.
void Modal_Window::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (m_loop) {
        m_close_requested = true;
        m_loop->quit();
    }
}

void Modal_Window::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous() && !m_user_can_close) {
        event->ignore();
        return;
    }
    event->accept();
    Close_Window();
}

}  // namespace Platform
