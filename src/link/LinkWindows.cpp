#include "link/LinkWindows.h"

#include <QEventLoop>
#include <QPointer>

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

private:
    Loop_Window m_dialog;
    Loop_Window m_wheel;
};

}  // namespace

std::shared_ptr<Link_Window_Factory> Link_Headless_Windows() { return std::make_shared<Loop_Factory>(); }

std::shared_ptr<Link_Window_Factory> Link_Default_Windows() { return Link_Headless_Windows(); }
