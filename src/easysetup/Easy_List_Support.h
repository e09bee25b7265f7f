// Small pieces the Easy Setup list pages share.
#pragma once

#include <QApplication>
#include <QString>

#include <functional>
#include <optional>

namespace Platform {
class List_Box;
struct Event_Args;
}  // namespace Platform

namespace Easy_List {

// The hourglass for the length of a scope.
struct Wait_Cursor {
    Wait_Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Wait_Cursor() { QApplication::restoreOverrideCursor(); }
    Wait_Cursor(const Wait_Cursor&) = delete;
    Wait_Cursor& operator=(const Wait_Cursor&) = delete;
};

// The number at the start of a text, 0 when it has none ("7.9" gives 7, "abc" 0).
int Leading_Number(const QString& text);

// Tab and Shift+Tab on a list (not in a cell) select the next or previous row; other keys are
// left to the list.
bool Step_Row_On_Tab(Platform::List_Box* list, const Platform::Event_Args& args);

// Asks for a new name, showing the current one. Nothing when the entry is cancelled; an empty name
// beeps and gives nothing too.
std::optional<QString> Ask_New_Name(const QString& current);

// Renames the selected row of a list from the name in `column`: asks, shows the new name and has
// store put it into the model, under the wait cursor. False when nothing was renamed.
bool Rename_Selected_Row(Platform::List_Box* list, int column, const std::function<void(int row, const QString& name)>& store);

// Sends the user back into a cell whose edit was refused: the row is selected and its cell opened
// with `text` in the editor, while the cell itself shows `stored`, the model's value, so an editor
// closed with Escape leaves the cell showing what is stored.
void Reopen_Cell(Platform::List_Box* list, int row, int column, const QString& stored, const QString& text);

}  // namespace Easy_List
