// "DidIro Curve": the text of one pedal response curve, typed, pasted or loaded from the six
// factory curves, and the curve it is meant for. A new instance for each use, shown modally through
// Dialogs::Ask_Pedal_Curve; input_text, curve_no and script_cancel hold the answer afterwards. The
// dialog hands the text on untouched: the opener parses it.
#pragma once

#include "common_windows/Dialog_Window.h"

#include <QStringList>

class QAction;

class Window_CurveInputDialog : public Dialog_Window {
    Q_OBJECT
public:
    explicit Window_CurveInputDialog(QWidget* parent = nullptr);

    QString input_text;
    quint8 curve_no = 0;
    bool script_cancel = false;
    QStringList Default_Curves = QStringList(6, QString());

    // The six factory curves, in the order of the curve selector.
    static QStringList Factory_Curves();

    Platform::Label* Str_Input_Text1() const;
    Platform::Text_Area* Str_Input_Data() const;
    Platform::Push_Button* Str_Input_BtnOk() const;
    Platform::Push_Button* Str_Input_BtnCancel() const;
    Platform::Popup_Menu* CurveSelector() const;
    Platform::Bevel_Button* Button_Load_Factory_Default() const;

    void Str_Input_BtnOk_Action();
    void Str_Input_BtnCancel_Action();
    void Button_Load_Factory_Default_Action();
    void Event_Activate();

    QAction* EditCut() const;
    QAction* EditCopy() const;
    QAction* EditPaste() const;
    QAction* EditClear() const;
    QAction* EditSeparator2() const;
    QAction* EditSelectAll() const;

    static QString Layout_File() { return QStringLiteral(":/layouts/dialog_curve_input.json"); }

protected:
    void Event_Open() override { Event_Activate(); }
    bool Asks_User() const override { return true; }
    // Cancel is the default button, not the cancel button: Escape does nothing, but a run that
    // nobody answers still ends with Cancel.
    void Unattended_Answer() override { Str_Input_BtnCancel_Action(); }

private:
    void Layout();
    void CreateControls();
    QAction* Menu_Item(const char* name) const;
};
