/*
 * Lets the user type, paste or load a curve as text and keeps the outcome in members for the
 * opener to read once the window has closed. The text is handed on as it stands; nothing here
 * parses it or counts its numbers. Event_Activate has to run before the load button is used, as it
 * fills the list that button reads. On Cancel only script_cancel is set, so it has to be looked at
 * before the text and the curve number.
 */
#include "dialogs/Window_CurveInputDialog.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

// Layout has to come before CreateControls: it creates the Edit menu actions that CreateControls
// looks up by name. In the other order the lookups would find nothing and the commands would stay
// unconnected without any message.
Window_CurveInputDialog::Window_CurveInputDialog(QWidget* parent) : Dialog_Window(parent)
{
    Layout();
    CreateControls();
    Centre_On_Active_Window();
}

// The position in this list is the row number in CurveSelector, so entries must keep their order.
// Moving one would load a different curve under the same row.
QStringList Window_CurveInputDialog::Factory_Curves()
{
    // 33 points of three 7-bit groups each, lowest group first; stored exactly as shipped.
    return {
    QStringLiteral("0, 0, 0, 5, 29, 0, 25, 56, 0, 76, 81, 0, 43, 105, 0, 70, 127, 0 ,41, 20, 1, 95, 39, 1, 115, 57, 1, 113, 74, 1, 98, 90, 1, 80, 105, 1, 66, 119, 1, 64, 4, 2, 83, 16, 2, 1, 28, 2, 81, 38, 2, 73, 48, 2, 110, 57, 2, 70, 66, 2, 86, 74, 2, 35, 82, 2, 48, 89, 2, 2, 96, 2, 30, 102, 2, 6, 108, 2, 61, 113, 2, 72, 118, 2, 40, 123, 2, 97, 127, 2, 117, 3, 3, 102, 7, 3, 55, 11, 3"),
    QStringLiteral("0, 0, 0, 17, 76, 0, 60, 5, 1, 113, 48, 1, 125, 81, 1, 56, 107, 1, 29, 127, 1, 106, 14, 2, 42, 27, 2, 66, 37, 2, 1, 46, 2, 30, 53, 2, 67, 59, 2, 15, 65, 2, 25, 70, 2, 115, 74, 2, 41, 79, 2, 68, 83, 2, 75, 87, 2, 68, 91, 2, 49, 95, 2, 23, 99, 2, 119, 102, 2, 82, 106, 2, 42, 110, 2, 127, 113, 2, 83, 117, 2, 38, 121, 2, 119, 124, 2, 72, 0, 3, 24, 4, 3, 104, 7, 3, 55, 11, 3"),
    QStringLiteral("47, 89, 1, 86, 100, 1, 29, 111, 1, 10, 121, 1, 35, 2, 2, 110, 10, 2, 112, 18, 2, 46, 26, 2, 43, 33, 2, 110, 39, 2, 121, 45, 2, 79, 51, 2, 118, 56, 2, 111, 61, 2, 63, 66, 2, 103, 70, 2, 106, 74, 2, 75, 78, 2, 12, 82, 2, 47, 85, 2, 54, 88, 2, 35, 91, 2, 120, 93, 2, 54, 96, 2, 95, 98, 2, 116, 100, 2, 119, 102, 2, 104, 104, 2, 74, 106, 2, 28, 108, 2, 97, 109, 2, 24, 111, 2, 67, 112, 2"),
    QStringLiteral("47, 89, 1, 11, 94, 1, 104, 98, 1, 68, 103, 1, 33, 108, 1, 126, 112, 1, 90, 117, 1, 55, 122, 1, 20, 127, 1, 112, 3, 2, 77, 8, 2 ,42, 13, 2, 6, 18, 2, 99, 22, 2, 64, 27, 2, 28, 32, 2, 121, 36, 2, 85, 41, 2, 50, 46, 2, 15, 51, 2, 107, 55, 2, 72, 60, 2, 37, 65, 2, 1, 70, 2, 94, 74, 2, 59, 79, 2, 23, 84, 2, 116, 88, 2, 81, 93, 2, 45, 98, 2, 10, 103, 2, 102, 107, 2, 67, 112, 2"),
    QStringLiteral("0, 0, 0, 79, 8, 0 ,59, 18, 0, 65, 29, 0, 95, 41, 0, 14, 55, 0, 73, 69, 0, 7, 85, 0, 63, 101, 0, 102, 118, 0, 113, 8, 1, 84, 27, 1, 2, 47, 1, 108, 66, 1, 3, 87, 1, 58, 107, 1, 0, 0, 2, 69, 20, 2, 124, 40, 2, 19, 61, 2, 125, 80, 2, 43, 100, 2, 14, 119, 2, 25, 9, 3, 64, 26, 3, 120, 42, 3, 54, 58, 3, 113, 72, 3, 32, 86, 3, 62, 98, 3, 68, 109, 3, 48, 119, 3, 126, 127, 3"),
    QStringLiteral("0, 0, 0, 107, 4, 0, 1, 10, 0, 68, 15, 0, 53, 21, 0, 85, 27, 0, 37, 34, 0, 38, 41, 0, 89, 48, 0, 62, 56, 0, 88, 64, 0, 37, 73, 0, 41, 82, 0, 98, 91, 0, 84, 101, 0, 126, 111, 0, 99, 122, 0, 4, 6, 1, 99, 17, 1, 3, 30, 1, 103, 42, 1, 20, 56, 1, 14, 70, 1, 94, 84, 1, 13, 100, 1, 41, 116, 1, 71, 5, 2, 6, 24, 2, 25, 44, 2, 94, 66, 2, 26, 93, 2, 5, 0, 3, 71, 115, 3"),
    };
}

void Window_CurveInputDialog::Layout()
{
    Layout_Window(QStringLiteral("DidIro Curve"), 320, 403);
    // The copy-and-paste bar: an empty File menu and the editing commands, which act on the text
    // area through its own editing. Their shortcuts stay with the text area.
    for (QMenu* menu : {WindowMenu(), HelpMenu()})
        menu->menuAction()->setVisible(false);
    // The name is the key Menu_Item searches by, and the text is what the menu shows, with &
    // marking the access key.
    struct Item {
        const char* name;
        const char* text;
        QKeySequence keys;
    };
    const Item items[] = {
        {"EditCut", "Cu&t", QKeySequence::Cut},
        {"EditCopy", "&Copy", QKeySequence::Copy},
        {"EditPaste", "&Paste", QKeySequence::Paste},
        {"EditClear", "&Delete", QKeySequence()},
        {"EditSeparator2", "", QKeySequence()},
        {"EditSelectAll", "Select &All", QKeySequence::SelectAll},
    };
    for (const Item& item : items) {
        QAction* a = EditMenu()->addAction(QString::fromUtf8(item.text));
        a->setObjectName(QString::fromLatin1(item.name));
        // Wrapping the name in a QByteArray compares the characters; comparing the bare pointers
        // would not.
        a->setSeparator(QByteArray(item.name) == "EditSeparator2");
        a->setShortcut(item.keys);
        // In this context a shortcut fires only when a widget holding the action has the focus.
        // The menu shows the keys, while the key press itself goes to the text area, so a paste is
        // not caught by the menu first.
        a->setShortcutContext(Qt::WidgetShortcut);
    }
}

void Window_CurveInputDialog::CreateControls()
{
    using W = Window_CurveInputDialog;
    Build_Controls(Layout_File(), {
        PLATFORM_HANDLER(W, Str_Input_BtnOk_Action),
        PLATFORM_HANDLER(W, Str_Input_BtnCancel_Action),
        PLATFORM_HANDLER(W, Button_Load_Factory_Default_Action),
    });
    // The Tab key types a tab into the text instead of moving on to the next control.
    Str_Input_Data()->setTabChangesFocus(false);
    // Curve numbers only: nothing typed here is stored as a name.
    Str_Input_Data()->Set_Mac_Roman_Only(false);
    Str_Input_Data()->setFocus();

    // Connects a menu action directly to an editing slot of the text area. A name without an
    // action is passed over.
    auto act = [this](const char* name, auto slot) {
        if (QAction* a = Menu_Item(name))
            connect(a, &QAction::triggered, Str_Input_Data(), slot);
    };
    act("EditCut", &QPlainTextEdit::cut);
    act("EditCopy", &QPlainTextEdit::copy);
    act("EditPaste", &QPlainTextEdit::paste);
    act("EditSelectAll", &QPlainTextEdit::selectAll);
    // The text edit has no slot that removes just the selection, as its clear() would empty the
    // whole text. The cursor is a copy but edits the same document, and without a selection
    // nothing is removed.
    if (QAction* a = Menu_Item("EditClear"))
        connect(a, &QAction::triggered, this, [this] { Str_Input_Data()->textCursor().removeSelectedText(); });
}

#define CI_ACCESSOR(Kind, Name) \
    Platform::Kind* Window_CurveInputDialog::Name() const { return Get<Platform::Kind>(QStringLiteral(#Name)); }
CI_ACCESSOR(Label, Str_Input_Text1)
CI_ACCESSOR(Text_Area, Str_Input_Data)
CI_ACCESSOR(Push_Button, Str_Input_BtnOk)
CI_ACCESSOR(Push_Button, Str_Input_BtnCancel)
CI_ACCESSOR(Popup_Menu, CurveSelector)
CI_ACCESSOR(Bevel_Button, Button_Load_Factory_Default)
#undef CI_ACCESSOR

QAction* Window_CurveInputDialog::Menu_Item(const char* name) const
{
    // Compares the object names given in Layout, not the visible texts, so a caption can change
    // freely. The result is null when no action has the name.
    for (QAction* a : EditMenu()->actions())
        if (a->objectName() == QLatin1String(name))
            return a;
    return nullptr;
}
QAction* Window_CurveInputDialog::EditCut() const { return Menu_Item("EditCut"); }
QAction* Window_CurveInputDialog::EditCopy() const { return Menu_Item("EditCopy"); }
QAction* Window_CurveInputDialog::EditPaste() const { return Menu_Item("EditPaste"); }
QAction* Window_CurveInputDialog::EditClear() const { return Menu_Item("EditClear"); }
QAction* Window_CurveInputDialog::EditSeparator2() const { return Menu_Item("EditSeparator2"); }
QAction* Window_CurveInputDialog::EditSelectAll() const { return Menu_Item("EditSelectAll"); }

// Clears the mark of an earlier Cancel, so that a following OK is not taken for one, and fetches
// the curves for the load button.
void Window_CurveInputDialog::Event_Activate()
{
    script_cancel = false;
    Default_Curves = Factory_Curves();
}

void Window_CurveInputDialog::Button_Load_Factory_Default_Action()
{
    // The index is negative when no row is chosen. That, or a row with no matching curve, leaves
    // the user's text untouched.
    const int n = CurveSelector()->List_Index();
    if (n < 0 || n >= Default_Curves.size())
        return;
    Str_Input_Data()->selectAll();
    Str_Input_Data()->Set_Text(Default_Curves[n]);
}

void Window_CurveInputDialog::Str_Input_BtnOk_Action()
{
    // The results are stored before Close, so they are in place when the opener goes on after the
    // window has gone.
    input_text = Str_Input_Data()->Text();
    // With no row chosen the answer is curve 0; without qMax an index of -1 would turn into 255 in
    // the unsigned byte.
    curve_no = quint8(qMax(0, CurveSelector()->List_Index()));
    Close();
}

// Leaves input_text and curve_no as they were, so after a Cancel they do not reflect what the
// window showed.
void Window_CurveInputDialog::Str_Input_BtnCancel_Action()
{
    script_cancel = true;
    Close();
}
