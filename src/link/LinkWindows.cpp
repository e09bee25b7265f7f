#include "link/LinkWindows.h"

#include "common_windows/Status_Windows.h"

#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QThread>

namespace {

class Loop_Window : public Link_Modal_Window {
public:
    void Show_Modal() override
    {
        QEventLoop loop;
        m_loop = &loop;
        m_visible = true;
        loop.exec();
        m_visible = false;
        m_loop = nullptr;
    }
    void Close() override
    {
        m_visible = false;
        if (m_loop)
            m_loop->exit();
    }
    bool Is_Visible() const override { return m_visible; }
    void Set_Label(const QString& text) override { m_label = text; }
    void Set_Value(qint64 value) override { m_value = value; }
    void Set_Maximum(qint64 maximum) override { m_maximum = maximum; }

private:
    QPointer<QEventLoop> m_loop;
    bool m_visible = false;
    QString m_label;
    qint64 m_value = 0;
    qint64 m_maximum = 65;
};

class Loop_Factory : public Link_Window_Factory {
public:
    Link_Modal_Window& Progress_Dialog() override { return m_dialog; }
    Link_Modal_Window& Progress_Wheel() override { return m_wheel; }
    std::unique_ptr<Link_Modal_Window> New_Progress_Wheel() override { return std::make_unique<Loop_Window>(); }
    // Nothing waits on screen: the time is not spent, only counted.
    void Wait_Window(qint64, const QString&) override { ++m_waits; }
    // A simulated bus needs no time to settle: the bar moves as it would.
    void Bus_Pause(Link_Modal_Window& progress) override
    {
        for (int bar : {20, 40, 60, 80})
            progress.Set_Value(bar);
    }
    int m_waits = 0;

private:
    Loop_Window m_dialog;
    Loop_Window m_wheel;
};

// The shared progress dialog: the open one, or a fresh one from its design values.
class Progress_Dialog_Window : public Link_Modal_Window {
public:
    void Show_Modal() override { Window_ProgressDialog::Shared()->ShowModal(); }
    void Close() override { Window_ProgressDialog::Close_Shared(); }
    bool Is_Visible() const override
    {
        auto* w = Window_ProgressDialog::Shared_If_Open();
        return w && w->Visible();
    }
    void Set_Label(const QString& text) override { Window_ProgressDialog::Shared()->Label()->setText(text); }
    void Set_Value(qint64 value) override { Window_ProgressDialog::Shared()->ProgressBar()->Set_Value(value); }
    void Set_Maximum(qint64 maximum) override
    {
        Window_ProgressDialog::Shared()->ProgressBar()->Set_Maximum(maximum);
    }
};

class Shared_Wheel_Window : public Link_Modal_Window {
public:
    void Show_Modal() override { Window_ProgressWheel::Shared()->ShowModal(); }
    void Close() override { Window_ProgressWheel::Close_Shared(); }
    bool Is_Visible() const override
    {
        auto* w = Window_ProgressWheel::Shared_If_Open();
        return w && w->Visible();
    }
};

// The connection search's own wheel, shown again for every handshake try.
class Search_Wheel_Window : public Link_Modal_Window {
public:
    Search_Wheel_Window() : m_window(Window_ProgressWheel::New()) {}
    void Show_Modal() override
    {
        m_window->Show();
        m_window->ShowModal();
    }
    void Close() override { m_window->Close(); }
    bool Is_Visible() const override { return m_window->Visible(); }

private:
    std::unique_ptr<class Window_ProgressWheel> m_window;
};

class Status_Window_Factory : public Link_Window_Factory {
public:
    Link_Modal_Window& Progress_Dialog() override { return m_dialog; }
    Link_Modal_Window& Progress_Wheel() override { return m_wheel; }
    std::unique_ptr<Link_Modal_Window> New_Progress_Wheel() override
    {
        return std::make_unique<Search_Wheel_Window>();
    }

private:
    Progress_Dialog_Window m_dialog;
    Shared_Wheel_Window m_wheel;
};

}  // namespace

void Link_Window_Factory::Wait_Window(qint64 seconds, const QString& text) { Window_Wait::Run(seconds, text); }

void Link_Window_Factory::Bus_Pause(Link_Modal_Window& progress)
{
    for (int bar : {20, 40, 60, 80}) {
        QThread::msleep(200);
        progress.Set_Value(bar);
    }
}

std::shared_ptr<Link_Window_Factory> Link_Headless_Windows() { return std::make_shared<Loop_Factory>(); }

std::shared_ptr<Link_Window_Factory> Link_Default_Windows() { return std::make_shared<Status_Window_Factory>(); }
