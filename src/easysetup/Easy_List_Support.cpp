#include "easysetup/Easy_List_Support.h"

#include "common_windows/Window_StringInputDialog.h"
#include "platform/Dialogs.h"
#include "platform/ListBox.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace Easy_List {

int Leading_Number(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d{1,9})"));
    const auto m = number.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

bool Step_Row_On_Tab(Platform::List_Box* list, const Platform::Event_Args& args)
{
    if (args.key != Qt::Key_Tab && args.key != Qt::Key_Backtab)
        return false;
    const bool back = args.key == Qt::Key_Backtab || (args.modifiers & Qt::ShiftModifier);
    const int row = list->List_Index();
    if (back) {
        if (row > 0)
            list->Set_List_Index(row - 1);
    } else if (row < list->List_Count() - 1) {
        list->Set_List_Index(row + 1);
    }
    list->setFocus();
    return true;
}

std::optional<QString> Ask_New_Name(const QString& current)
{
    Window_StringInputDialog dialog;
    dialog.Limit_to_ASC_7bit = false;
    dialog.input_text = current;
    dialog.ShowModal();
    if (!dialog.result)
        return std::nullopt;
    if (dialog.input_text.isEmpty()) {
        Platform::Beep();
        return std::nullopt;
    }
    return dialog.input_text;
}

bool Rename_Selected_Row(Platform::List_Box* list, int column, const std::function<void(int row, const QString& name)>& store)
{
    const int row = list->List_Index();
    if (row < 0)
        return false;
    const std::optional<QString> name = Ask_New_Name(list->Cell(row, column));
    if (!name)
        return false;
    const Wait_Cursor busy;
    list->Set_Cell(row, column, *name);
    store(row, *name);
    return true;
}

void Reopen_Cell(Platform::List_Box* list, int row, int column, const QString& stored, const QString& text)
{
    if (row < 0 || row >= list->List_Count())
        return;
    list->Set_Cell(row, column, stored);
    list->Set_List_Index(row);
    list->Edit_Cell(row, column);
    // Set by code, so no text change is reported: the refusal is not raised again by this.
    if (QLineEdit* editor = list->Cell_Editor())
        editor->setText(text);
}

}  // namespace Easy_List
