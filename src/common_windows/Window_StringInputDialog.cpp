#include "common_windows/Window_StringInputDialog.h"

#include "platform/Controls.h"
#include "platform/Dialogs.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

Window_StringInputDialog::Window_StringInputDialog(QWidget* parent) : Dialog_Window(parent)
{
    Layout();
    CreateControls();
    Centre_On_Active_Window();
}

void Window_StringInputDialog::Layout() { Layout_Window(QStringLiteral("Name"), 198, 111); }

void Window_StringInputDialog::CreateControls() { _CreateControls0(); }

void Window_StringInputDialog::_CreateControls0()
{
    auto* label = new QLabel(QStringLiteral("Name"), this);
    label->setObjectName(QStringLiteral("Str_Input_Text1"));
    label->setGeometry(20, 14, 100, 20);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);

    // Refuses characters without a Mac Roman form as they are typed or pasted.
    auto* name = new Platform::Text_Field(this);
    name->setObjectName(QStringLiteral("Str_Input_Name"));
    name->setGeometry(20, 39, 158, 24);
    name->setMaxLength(Max_Name_Length);
    name->installEventFilter(this);
    connect(name, &QLineEdit::textChanged, this, [this] { Str_Input_Name_TextChange(); });

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Str_Input_BtnOk"));
    ok->setGeometry(20, 74, 60, 20);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Str_Input_BtnOk_Action(); });

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Str_Input_BtnCancel"));
    cancel->setGeometry(118, 74, 60, 20);
    // Return on a focused Cancel cancels: a focused auto-default button takes the default role.
    cancel->setAutoDefault(true);
    connect(cancel, &QPushButton::clicked, this, [this] { Str_Input_BtnCancel_Action(); });

    setTabOrder(name, ok);
    setTabOrder(ok, cancel);
    name->setFocus();
}

QLabel* Window_StringInputDialog::Str_Input_Text1() const { return Control<QLabel>(QStringLiteral("Str_Input_Text1")); }
Platform::Text_Field* Window_StringInputDialog::Str_Input_Name() const
{
    return Control<Platform::Text_Field>(QStringLiteral("Str_Input_Name"));
}
QPushButton* Window_StringInputDialog::Str_Input_BtnOk() const { return Control<QPushButton>(QStringLiteral("Str_Input_BtnOk")); }
QPushButton* Window_StringInputDialog::Str_Input_BtnCancel() const { return Control<QPushButton>(QStringLiteral("Str_Input_BtnCancel")); }

bool Window_StringInputDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Str_Input_Name() && event->type() == QEvent::FocusIn)
        Str_Input_Name_GotFocus();
    return Dialog_Window::eventFilter(watched, event);
}

void Window_StringInputDialog::Event_Open()
{
    // The caller's text is put in once, when the window opens: doing it again on every activation
    // would throw away what the user typed whenever another window came to the front.
    Event_Activate();
}

void Window_StringInputDialog::Event_Activate()
{
    Platform::Text_Field* field = Str_Input_Name();
    field->Set_Text(input_text);
    field->selectAll();
}

void Window_StringInputDialog::Str_Input_Name_GotFocus() { Last_Text = Str_Input_Name()->text(); }

void Window_StringInputDialog::Str_Input_Name_TextChange()
{
    Platform::Text_Field* field = Str_Input_Name();
    if (Limit_to_ASC_7bit)
        Refuse_Beyond_7bit(field, Last_Text);
    Last_Text = field->text();
}

bool Window_StringInputDialog::Refuse_Beyond_7bit(Platform::Text_Field* field, const QString& accepted)
{
    const QString text = field->text();
    for (QChar c : text) {
        if (c.unicode() > 127) {
            Platform::Beep();
            // Undoes the whole change; the text put back was accepted before, so it passes.
            field->Set_Text(accepted);
            return true;
        }
    }
    return false;
}

void Window_StringInputDialog::Str_Input_BtnOk_Action()
{
    const QString text = Str_Input_Name()->text();
    if (text.isEmpty()) {
        Platform::Beep();
        return;
    }
    input_text = text;
    result = true;
    Close();
}

void Window_StringInputDialog::Str_Input_BtnCancel_Action()
{
    result = false;
    Close();
}

void Window_StringInputDialog::Queue_Answer_OK(const QString& text)
{
    Queue_Driver([text](Dialog_Window* w) {
        auto* d = qobject_cast<Window_StringInputDialog*>(w);
        if (!d)
            return;
        d->Str_Input_Name()->Set_Text(text);
        d->Str_Input_BtnOk()->click();
        if (d->Is_Open())  // refused (empty): leave the way a user would
            d->Str_Input_BtnCancel()->click();
    });
}

void Window_StringInputDialog::Queue_Answer_Cancel()
{
    Queue_Driver([](Dialog_Window* w) {
        if (auto* d = qobject_cast<Window_StringInputDialog*>(w))
            d->Str_Input_BtnCancel()->click();
    });
}
