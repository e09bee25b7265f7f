// Modal message dialogs, the plain message box and the system beep, with a test seam that answers
// dialogs from a queue and records every dialog asked.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace Platform {

enum class Icon { None, Note, Caution, Stop };
enum class Answer { Default, Cancel, Alternate };

struct Message_Dialog_Spec {
    QString title;  // the window's title; most questions have none
    QString message;
    QString explanation;
    Icon icon = Icon::Note;
    QString default_button = QStringLiteral("OK");
    QString cancel_button;     // empty: no cancel button
    QString alternate_button;  // empty: no alternate button
    // Escape and the close box answer Default instead of Cancel: for questions whose cancel-role
    // button is the destructive one and whose default button is the safe "Cancel".
    bool escape_means_default = false;
};

// What Escape or the close box answers for a dialog.
Answer Escape_Answer(const Message_Dialog_Spec& request);

// Shows the dialog modally and returns the button chosen. Escape and closing the window answer
// Cancel when there is a cancel button; without one they answer Default (a box with only OK).
// Asked while the user works in another program, it waits behind that program, without taking the
// keyboard, until the user comes back to the program (Platform::Show_In_Background); so does MsgBox.
Answer Message_Dialog(const Message_Dialog_Spec& request);

// Plain modal message box with one OK button.
void MsgBox(const QString& text);

void Beep();

// Test seam. While enabled no real dialog is shown: answers come from the queue (Default when empty)
// and every dialog asked is recorded. A plain MsgBox is recorded but takes no answer from the queue.
// The beep count also counts beeps made while the seam is off.
// A path that asks the same question again after each default answer (a search's "Try again")
// would loop until the test runner's time-out: once one question (same message and buttons) has
// been answered by default from the empty queue Loop_Limit times in a row, the seam stops the test
// with a message naming the question. The count is kept within one scope (a test function and data
// row, as Set_Count_Scope names them) and starts again at Clear().
namespace Seam {
struct Asked_Dialog {
    Message_Dialog_Spec request;
    bool plain_box = false;  // true for MsgBox
    QStringList shown_windows;  // titles of the windows visible behind it
    // Titles of those that are status windows (Platform::Mark_Status_Window): told by the mark, so a
    // renamed progress window or busy wheel still counts.
    QStringList shown_status_windows;
};
void Enable(bool on = true);
bool Enabled();
void Queue_Answer(Answer answer);
// The next dialog is left with Escape (or its close box).
void Queue_Escape();
QList<Asked_Dialog> Asked();
// Texts of the messages asked so far, in order.
QStringList Asked_Messages();
int Beep_Count();
void Clear();  // empties the queue, the record and the beep count (and the run of default answers)

inline constexpr int Loop_Limit = 5;
// Called with the message when the limit is reached; by default qFatal. An empty function puts the
// default back. Only the seam's own test replaces it.
void Set_Loop_Stop(std::function<void(const QString&)> stop);
// Names the scope a default answer is given in; one given in another scope than the last starts the
// count again, so default answers of separate test functions or data rows never add up. Without it
// (an empty function) every answer is in one scope.
void Set_Count_Scope(std::function<QString()> scope);
}  // namespace Seam

}  // namespace Platform
