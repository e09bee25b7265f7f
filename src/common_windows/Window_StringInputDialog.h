// The shared name entry: asks for a name of at most 16 characters, optionally 7-bit characters only.
// Each use creates its own instance: set input_text and Limit_to_ASC_7bit, ShowModal(), then read
// input_text and result (still readable after the window has closed).
#pragma once

#include "common_windows/Dialog_Window.h"

class QLabel;
class QPushButton;

namespace Platform {
class Text_Field;
}

class Window_StringInputDialog : public Dialog_Window {
    Q_OBJECT
public:
    explicit Window_StringInputDialog(QWidget* parent = nullptr);

    QString input_text;
    bool result = false;
    QString Last_Text;
    bool Limit_to_ASC_7bit = false;

    static constexpr int Max_Name_Length = 16;

    QLabel* Str_Input_Text1() const;
    Platform::Text_Field* Str_Input_Name() const;
    QPushButton* Str_Input_BtnOk() const;
    QPushButton* Str_Input_BtnCancel() const;

    void Str_Input_Name_GotFocus();
    void Str_Input_Name_TextChange();
    void Str_Input_BtnOk_Action();
    void Str_Input_BtnCancel_Action();
    void Event_Activate();

    // The 7-bit limit of a name field, run on each change of its text: a text holding a character
    // above 127 beeps and puts back `accepted`, the text before the change. True when refused.
    static bool Refuse_Beyond_7bit(Platform::Text_Field* field, const QString& accepted);

    // Test seam helpers: the next name entry shown modally gets this text typed and OK pressed, or
    // Cancel pressed.
    static void Queue_Answer_OK(const QString& text);
    static void Queue_Answer_Cancel();

protected:
    void Event_Open() override;
    void Cancel_Request() override { Str_Input_BtnCancel_Action(); }
    bool Asks_User() const override { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
};
