#include "platform/Dialogs.h"

#include "platform/Dialog_Parent.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <optional>

namespace Platform {

namespace {
struct Dialog_Seam_State {
    bool enabled = false;
    QList<std::optional<Answer>> queue;  // nullopt: Escape
    QList<Seam::Asked_Dialog> asked;
    int beeps = 0;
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
        if (seam.queue.isEmpty())
            return Answer::Default;
        return seam.queue.takeFirst().value_or(Escape_Answer(request));
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return Escape_Answer(request);

    // On the heap: should its parent go all the same while the box waits, the box goes with it
    // and the answer is the one Escape gives.
    QPointer<QMessageBox> box = new QMessageBox(Dialog_Parent());
    box->setWindowModality(Qt::ApplicationModal);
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

    box->exec();
    if (!box)
        return Escape_Answer(request);
    const QAbstractButton* clicked = box->clickedButton();
    const Answer answer = clicked == nullptr           ? Escape_Answer(request)
                          : clicked == cancel_button    ? Answer::Cancel
                          : clicked == alternate_button ? Answer::Alternate
                                                        : Answer::Default;
    delete box;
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
    QPointer<QMessageBox> box = new QMessageBox(Dialog_Parent());
    box->setWindowModality(Qt::ApplicationModal);
    box->setText(text);
    box->setStandardButtons(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    box->exec();
    delete box;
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
}
}  // namespace Seam

}  // namespace Platform
