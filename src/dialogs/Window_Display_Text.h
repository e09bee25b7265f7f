// "Write Text to Display": up to four lines of text sent to a display on the bus (the device
// selected on the foot controller page, or every display), each plain, blinking or scrolling.
// "Finish" sends the finish message and closes. One shared instance, opened through
// Dialogs::Open_Display_Text_Dialog.
//
// The one window of its kind that is not modal: the user picks the display in the device list
// while it is open, so it reads the target when a button is pressed. It is a dialog of the window
// whose button opened it (kept above that window, deleted with it, with that window's menu keys
// working in it) and is hidden, keeping
// its texts and settings, whenever that button is not visible: it never addresses a display whose
// record the user cannot see. Pressing the button brings it back. A press hands all its messages to
// the link at once, for the target read at the press: a Write once pressed sends every line even if
// the window hides or goes meanwhile, and Finish closes the window before its message goes out.
// Every message that does not reach the unit is told once, also for a press whose messages are
// queued without waiting (many presses over a slow or silent bus).
#pragma once

#include "common_windows/Dialog_Window.h"

#include <QByteArray>
#include <QList>
#include <QPointer>

#include <optional>

class Window_Display_Text : public Dialog_Window {
    Q_OBJECT
public:
    explicit Window_Display_Text(QWidget* parent = nullptr);

    Platform::Text_Field* Str_Input_Name(int index) const;
    Platform::Radio_Button* Transition(int index) const;
    Platform::Check_Box* Send_to_all_Displays() const;
    Platform::Push_Button* Str_Input_Btn_Write() const;
    Platform::Push_Button* Str_Input_Btn_Close() const;

    void Str_Input_Btn_Write_Action();
    void Str_Input_Btn_Close_Action();
    void Transition_Action(Platform::Radio_Button* button);

    // Makes the window a dialog of the opener's window that follows the opener: hidden while
    // the opener is not visible. Without an opener the window stands alone.
    void Follow(QWidget* opener);

    // The message of one line (1-4) of text, at most its first 16 characters.
    static QByteArray Text_Message(quint8 target, int line, int effect, const QString& text);
    static QByteArray Finish_Message(quint8 target);

    static QString Layout_File() { return QStringLiteral(":/layouts/dialog_display_text.json"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    // The target byte, or nothing (with the user told) when no display is chosen.
    std::optional<quint8> Target();
    // The messages handed to the link together; each one that does not reach the unit is told,
    // once its result is known (also after the press has returned).
    static void Send(const QList<QByteArray>& messages);
    // "Not connected to Zubrak" once for each message that did not reach the unit.
    static void Tell_Failures(const QList<bool>& taken);
    // False while the window follows an opener the user cannot see (or that is gone).
    bool Opener_Shown() const;

    bool m_follows = false;
    QPointer<QWidget> m_opener;
};
