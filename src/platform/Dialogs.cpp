#include "platform/Dialogs.h"

#include "platform/Dialog_Parent.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <optional>

namespace Platform {

namespace {
struct Dialog_Seam_State {
    bool enabled = false;
    QList<std::optional<Answer>> queue;  // nullopt: Escape
    QList<Seam::Asked_Dialog> asked;
    int beeps = 0;
    // The question answered by default from the empty queue last, in which scope, and how often in
    // a row.
    std::optional<Message_Dialog_Spec> repeated;
    QString repeated_scope;
    int repeats = 0;
    std::function<void(const QString&)> loop_stop;
    std::function<QString()> count_scope;
};

Dialog_Seam_State& Seam_State()
{
    static Dialog_Seam_State state;
    return state;
}

// What the seam records of a dialog asked now: the windows visible behind it.
Seam::Asked_Dialog Recorded(const Message_Dialog_Spec& request, bool plain_box)
{
    Seam::Asked_Dialog asked{request, plain_box, {}, {}};
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            asked.shown_windows << w->windowTitle();
            if (Is_Status_Window(w))
                asked.shown_status_windows << w->windowTitle();
        }
    return asked;
}

bool Same_Question(const Message_Dialog_Spec& a, const Message_Dialog_Spec& b)
{
    return a.message == b.message && a.default_button == b.default_button && a.cancel_button == b.cancel_button
           && a.alternate_button == b.alternate_button;
}

// A default answer from the empty queue: a path that only asks again after it would never end.
void Note_Default_Answer(Dialog_Seam_State& seam, const Message_Dialog_Spec& request)
{
    const QString scope = seam.count_scope ? seam.count_scope() : QString();
    if (seam.repeated && seam.repeated_scope == scope && Same_Question(*seam.repeated, request)) {
        ++seam.repeats;
    } else {
        seam.repeated = request;
        seam.repeated_scope = scope;
        seam.repeats = 1;
    }
    if (seam.repeats < Seam::Loop_Limit)
        return;
    QStringList buttons{request.default_button};
    for (const QString& b : {request.cancel_button, request.alternate_button})
        if (!b.isEmpty())
            buttons << b;
    const QString message =
        QStringLiteral("Platform::Seam: the question \"%1\" [%2] was asked %3 times in a row, answered by "
                       "default (\"%4\") each time with no answer queued: the path loops on the default answer")
            .arg(request.message, buttons.join(QStringLiteral(" | ")))
            .arg(seam.repeats)
            .arg(request.default_button);
    seam.repeated.reset();
    seam.repeats = 0;
    if (seam.loop_stop)
        seam.loop_stop(message);
    else
        qFatal("%s", qPrintable(message));
}

// Shows the box and waits for its answer. The program shows its messages and questions on its own,
// often at the end of work left to run while the user went on in another program: then the box
// waits behind that program, without the keyboard, until the user comes back to the program
// (Show_In_Background), so nothing typed there answers it.
void Wait_For_Answer(QMessageBox* box)
{
    if (Program_Is_Active()) {
        box->exec();
        return;
    }
    const QPointer<QMessageBox> guard(box);
    QEventLoop loop;
    QObject::connect(box, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
    Show_In_Background(box);
    loop.exec(QEventLoop::DialogExec);
    if (guard)
        End_Background_Show(guard);
}

QMessageBox::Icon To_Qt_Icon(Icon icon)
{
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Note: return QMessageBox::Information;
    case Icon::Caution: return QMessageBox::Warning;
    case Icon::Stop: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

Answer Escape_Answer(const Message_Dialog_Spec& request)
{
    if (request.escape_means_default || request.cancel_button.isEmpty())
        return Answer::Default;
    return Answer::Cancel;
}

Answer Message_Dialog(const Message_Dialog_Spec& request)
{
    Dialog_Seam_State& seam = Seam_State();
    if (seam.enabled) {
        seam.asked.append(Recorded(request, false));
        if (seam.queue.isEmpty()) {
            Note_Default_Answer(seam, request);
            return Answer::Default;
        }
        seam.repeated.reset();
        seam.repeats = 0;
        return seam.queue.takeFirst().value_or(Escape_Answer(request));
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return Escape_Answer(request);

    // On the heap: should its parent go all the same while the box waits, the box goes with it
    // and the answer is the one Escape gives.
    const QPointer<QWidget> over = Dialog_Parent();
    QPointer<QMessageBox> box = new QMessageBox(over);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowTitle(request.title);
    box->setIcon(To_Qt_Icon(request.icon));
    box->setText(request.message);
    if (!request.explanation.isEmpty())
        box->setInformativeText(request.explanation);

    const QString default_caption = request.default_button.isEmpty() ? QStringLiteral("OK") : request.default_button;
    QPushButton* default_button = box->addButton(default_caption, QMessageBox::AcceptRole);
    QPushButton* alternate_button = nullptr;
    if (!request.alternate_button.isEmpty())
        alternate_button = box->addButton(request.alternate_button, QMessageBox::DestructiveRole);
    QPushButton* cancel_button = nullptr;
    if (!request.cancel_button.isEmpty())
        cancel_button = box->addButton(request.cancel_button, QMessageBox::RejectRole);
    box->setDefaultButton(default_button);
    // Escape and the close box must never pick a destructive answer: they mean Cancel when there is
    // one, otherwise the only safe answer, the default button of a plain notice.
    box->setEscapeButton(cancel_button && !request.escape_means_default ? cancel_button : default_button);

    Wait_For_Answer(box);
    if (!box)
        return Escape_Answer(request);
    const QAbstractButton* clicked = box->clickedButton();
    const Answer answer = clicked == nullptr           ? Escape_Answer(request)
                          : clicked == cancel_button    ? Answer::Cancel
                          : clicked == alternate_button ? Answer::Alternate
                                                        : Answer::Default;
    delete box;
    Give_Keyboard_Back(over);
    return answer;
}

void MsgBox(const QString& text)
{
    Dialog_Seam_State& seam = Seam_State();
    if (seam.enabled) {
        Message_Dialog_Spec request;
        request.message = text;
        request.icon = Icon::None;
        seam.asked.append(Recorded(request, true));
        return;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const QPointer<QWidget> over = Dialog_Parent();
    QPointer<QMessageBox> box = new QMessageBox(over);
    box->setWindowModality(Qt::ApplicationModal);
    box->setText(text);
    box->setStandardButtons(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    Wait_For_Answer(box);
    delete box;
    Give_Keyboard_Back(over);
}

void Beep()
{
    Dialog_Seam_State& seam = Seam_State();
    ++seam.beeps;
    if (seam.enabled)
        return;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

namespace Seam {
void Enable(bool on) { Seam_State().enabled = on; }
bool Enabled() { return Seam_State().enabled; }
void Queue_Answer(Answer answer) { Seam_State().queue.append(answer); }
void Queue_Escape() { Seam_State().queue.append(std::nullopt); }
QList<Asked_Dialog> Asked() { return Seam_State().asked; }

QStringList Asked_Messages()
{
    QStringList messages;
    for (const Asked_Dialog& d : Seam_State().asked)
        messages << d.request.message;
    return messages;
}

int Beep_Count() { return Seam_State().beeps; }

void Clear()
{
    Dialog_Seam_State& seam = Seam_State();
    seam.queue.clear();
    seam.asked.clear();
    seam.beeps = 0;
    seam.repeated.reset();
    seam.repeats = 0;
}

void Set_Loop_Stop(std::function<void(const QString&)> stop) { Seam_State().loop_stop = std::move(stop); }
void Set_Count_Scope(std::function<QString()> scope) { Seam_State().count_scope = std::move(scope); }
}  // namespace Seam

}  // namespace Platform
