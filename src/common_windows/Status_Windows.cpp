#include "common_windows/Status_Windows.h"

#include "platform/Dialog_Parent.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>

// ---------------------------------------------------------------------------------------------
// Status_Bar

Status_Bar::Status_Bar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    Apply();
}

void Status_Bar::Set_Maximum(qint64 maximum)
{
    m_maximum = maximum;
    Apply();
}

void Status_Bar::Set_Value(qint64 value)
{
    m_value = value;
    Apply();
}

void Status_Bar::Apply()
{
    constexpr qint64 top = std::numeric_limits<int>::max();
    // A maximum of 0 would turn the bar into a busy indicator: keep it a plain, empty bar.
    const int maximum = int(std::clamp<qint64>(m_maximum, 1, top));
    setRange(0, maximum);
    setValue(int(std::clamp<qint64>(m_value, 0, m_maximum <= 0 ? 0 : maximum)));
}

// ---------------------------------------------------------------------------------------------
// Shared instances

namespace {
QPointer<class Window_ProgressDialog>& Shared_Progress()
{
    static QPointer<class Window_ProgressDialog> w;
    return w;
}
QPointer<class Window_ProgressWheel>& Shared_Wheel()
{
    static QPointer<class Window_ProgressWheel> w;
    return w;
}

// A closed shared window is dropped, so the next reference starts again from the design contents.
template <typename W>
W* Make_Shared(QPointer<W>& slot)
{
    if (slot && slot->Is_Open())
        return slot;
    auto* w = new W();
    slot = w;
    QObject::connect(w, &Dialog_Window::Closed, w, [w] { w->deleteLater(); });
    w->Show();
    return w;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Window_ProgressDialog

Window_ProgressDialog::Window_ProgressDialog(QWidget* parent) : Dialog_Window(parent)
{
    Platform::Mark_Status_Window(this);  // closed and deleted by the work it shows: never a dialog's parent
    Layout();
    CreateControls();
    Centre_On_Active_Window();
}

void Window_ProgressDialog::Layout() { Layout_Window(QStringLiteral("Progress Bar"), 414, 64); }

void Window_ProgressDialog::CreateControls() { _CreateControls0(); }

static QLabel* Make_Status_Label(QWidget* parent, const QString& name, const QRect& geometry,
                                 const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);  // node names are shown as typed, never as markup
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    return label;
}

void Window_ProgressDialog::_CreateControls0()
{
    auto* bar = new Status_Bar(this);
    bar->setObjectName(QStringLiteral("ProgressBar"));
    bar->setGeometry(20, 30, 374, 24);
    bar->Set_Maximum(65);
    bar->Set_Value(0);
    Make_Status_Label(this, QStringLiteral("Label"), QRect(20, 6, 374, 20), QString());
}

Status_Bar* Window_ProgressDialog::ProgressBar() const { return Control<Status_Bar>(QStringLiteral("ProgressBar")); }
QLabel* Window_ProgressDialog::Label() const { return Control<QLabel>(QStringLiteral("Label")); }

auto Window_ProgressDialog::Shared() -> Window_ProgressDialog* { return Make_Shared(Shared_Progress()); }

auto Window_ProgressDialog::Shared_If_Open() -> Window_ProgressDialog*
{
    auto& slot = Shared_Progress();
    return slot && slot->Is_Open() ? slot.data() : nullptr;
}

void Window_ProgressDialog::Close_Shared()
{
    if (auto* w = Shared_If_Open())
        w->Close();
}

class Window_ProgressDialog* Window_ProgressDialog() { return Window_ProgressDialog::Shared(); }

// ---------------------------------------------------------------------------------------------
// Window_ProgressWheel

Window_ProgressWheel::Window_ProgressWheel(QWidget* parent) : Dialog_Window(parent)
{
    Platform::Mark_Status_Window(this);  // closed and deleted by the work it shows: never a dialog's parent
    Layout();
    CreateControls();
    Centre_On_Active_Window();
}

void Window_ProgressWheel::Layout() { Layout_Window(QStringLiteral("Progress"), 32, 32); }

void Window_ProgressWheel::CreateControls() { _CreateControls0(); }

void Window_ProgressWheel::_CreateControls0()
{
    auto* wheel = new Platform::Progress_Wheel(this);
    wheel->setObjectName(QStringLiteral("Progress_Wheel"));
    wheel->setGeometry(0, 0, 32, 32);
}

Platform::Progress_Wheel* Window_ProgressWheel::Progress_Wheel() const { return Control<Platform::Progress_Wheel>(QStringLiteral("Progress_Wheel")); }

auto Window_ProgressWheel::Shared() -> Window_ProgressWheel* { return Make_Shared(Shared_Wheel()); }

auto Window_ProgressWheel::Shared_If_Open() -> Window_ProgressWheel*
{
    auto& slot = Shared_Wheel();
    return slot && slot->Is_Open() ? slot.data() : nullptr;
}

void Window_ProgressWheel::Close_Shared()
{
    if (auto* w = Shared_If_Open())
        w->Close();
}

auto Window_ProgressWheel::New() -> std::unique_ptr<Window_ProgressWheel>
{
    auto w = std::make_unique<Window_ProgressWheel>();
    w->Show();
    return w;
}

class Window_ProgressWheel* Window_ProgressWheel() { return Window_ProgressWheel::Shared(); }

// ---------------------------------------------------------------------------------------------
// Window_Wait

Window_Wait::Window_Wait(qint64 seconds, const QString& text, QWidget* parent) : Dialog_Window(parent)
{
    Platform::Mark_Status_Window(this);  // closed and deleted by the work it shows: never a dialog's parent
    Layout();
    CreateControls();
    // seconds x 5 ticks, guarded against overflow for absurd values
    constexpr qint64 most = std::numeric_limits<qint64>::max() / 5;
    m_timeTotal = std::clamp<qint64>(seconds, -most, most) * 5;
    m_timeElapsed = 0;
    Label1()->setText(text);
    Show();  // opens the window, which runs Event_Open
}

Window_Wait::~Window_Wait()
{
    delete WindowTimer;
    WindowTimer = nullptr;
}

void Window_Wait::Layout() { Layout_Window(QStringLiteral("Wait"), 414, 64); }

void Window_Wait::CreateControls() { _CreateControls0(); }

void Window_Wait::_CreateControls0()
{
    auto* bar = new Status_Bar(this);
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    bar->setGeometry(20, 30, 374, 24);
    bar->Set_Maximum(100);
    bar->Set_Value(0);
    Make_Status_Label(this, QStringLiteral("Label1"), QRect(20, 14, 298, 20), QStringLiteral("Wait"));
}

Status_Bar* Window_Wait::ProgressBar1() const { return Control<Status_Bar>(QStringLiteral("ProgressBar1")); }
QLabel* Window_Wait::Label1() const { return Control<QLabel>(QStringLiteral("Label1")); }

void Window_Wait::Event_Open()
{
    delete WindowTimer;
    WindowTimer = new QTimer();
    WindowTimer->setInterval(Tick_Milliseconds);
    WindowTimer->setSingleShot(false);
    // A coarse timer may fire up to 5% early; the wait must never be shorter than promised.
    WindowTimer->setTimerType(Qt::PreciseTimer);
    connect(WindowTimer, &QTimer::timeout, this, [this] { WindowTimerAction(); });
    WindowTimer->start();
    ProgressBar1()->Set_Maximum(m_timeTotal);
    ProgressBar1()->Set_Value(0);
}

void Window_Wait::WindowTimerAction()
{
    ++m_timeElapsed;
    ProgressBar1()->Set_Value(m_timeElapsed);
    if (m_timeElapsed < m_timeTotal)
        return;
    if (WindowTimer) {
        WindowTimer->disconnect(this);
        WindowTimer->stop();
        WindowTimer->deleteLater();
        WindowTimer = nullptr;
    }
    Close();
}

void Window_Wait::Run(qint64 seconds, const QString& text)
{
    class Window_Wait w(seconds, text);
    w.ShowModal();
}
