// Multi-column list box: headings, sorting by column (with a row comparison handler), editable
// cells, drag reordering, row and cell tags. Rows are counted in the order shown.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

#include "platform/Controls.h"

namespace Platform {

class Cell_Delegate;

// Events: Change (selection), CellAction (an in-place edit was committed), CellTextChange,
// CellGotFocus, CellLostFocus (an in-place editor opened, typed into, closed; CellTextChange's
// args.text is the editor's new text), CellKeyDown (a key pressed in an in-place editor; true: the
// key is consumed, args.key, args.text, args.modifiers as for KeyDown), CellClick (true:
// handled, no selection), CellBackgroundPaint (before the cell's text is drawn), CompareRows (true:
// args.result holds the order), HeaderPressed and SortColumn (true: do not sort), DropObject (after
// rows were dragged to a new place; args.row is the dragged row's new place; or, on a list that
// accepts dropped text, after text from elsewhere was dropped: args.text the text, args.row the row
// under the drop, -1 below the last), DragRow (a drag of args.row starts: the handler may set
// args.text; true starts a drag carrying that text, false leaves the drag to reordering),
// DoubleClick, KeyDown, GotFocus, LostFocus.
class List_Box : public QTreeWidget, public Control {
    Q_OBJECT
public:
    explicit List_Box(QWidget* parent = nullptr);

    // Columns. The column count is the number of columns shown; cells written beyond it are kept
    // (Cell, Set_Cell, Add_Row) but never shown.
    void Set_Column_Count(int count);
    int Column_Count() const { return m_shown_columns; }
    // Comma-separated widths: points, "n%" of the list's width, or "*"/empty for an equal share
    // of what is left ("34, 220").
    void Set_Column_Widths(const QString& widths);
    QString Column_Widths() const { return m_column_widths; }
    void Set_Has_Heading(bool on) { setHeaderHidden(!on); }
    bool Has_Heading() const { return !isHeaderHidden(); }
    void Set_Heading(int column, const QString& text);
    QString Heading(int column) const;
    void Set_Column_Editable(int column, bool on);
    bool Column_Editable(int column) const { return m_editable_columns.contains(column); }
    void Set_Column_Alignment(int column, Qt::Alignment alignment);

    // Rows.
    int List_Count() const { return topLevelItemCount(); }
    void Add_Row(const QStringList& cells);
    void Add_Row(const QString& first_cell) { Add_Row(QStringList{first_cell}); }
    void Insert_Row(int row, const QStringList& cells);
    void Remove_Row(int row);
    void Delete_All_Rows();
    int Last_Index() const { return m_last_index; }  // the row added last, -1 before any
    QString Cell(int row, int column) const;
    void Set_Cell(int row, int column, const QString& text);  // raises no event
    QVariant Row_Tag(int row) const;
    void Set_Row_Tag(int row, const QVariant& tag);
    QVariant Cell_Tag(int row, int column) const;
    void Set_Cell_Tag(int row, int column, const QVariant& tag);
    int Find_Row_Tag(const QVariant& tag) const;

    // Selection.
    int List_Index() const;          // -1 when no row is selected
    void Set_List_Index(int row);    // out of range clears the selection; Change on a real change
    bool Selected(int row) const;
    void Set_Selected(int row, bool on);
    void Set_Multiple_Selection(bool on);
    int Selected_Count() const { return static_cast<int>(selectedItems().size()); }
    // Once a row is selected the user cannot clear the selection (Ctrl+click, Ctrl+Space, a click
    // below the rows); code still can.
    void Set_Requires_Selection(bool on) { m_requires_selection = on; }
    bool Requires_Selection() const { return m_requires_selection; }

    // Drag reordering of rows by the user.
    void Set_Drag_Reorder(bool on);
    bool Drag_Reorder() const { return m_drag_reorder; }
    // Rows may be dragged out of the list (their text comes from the DragRow handler).
    void Set_Rows_Draggable(bool on);
    bool Rows_Draggable() const { return m_rows_draggable; }
    // Text dragged from another control may be dropped here (DropObject with args.text).
    void Set_Accept_Text_Drops(bool on);
    bool Accept_Text_Drops() const { return m_accept_text; }

    // Sorting. A column's direction is 1 (ascending), -1 (descending) or 0 (pressing its heading
    // does not sort).
    int Sorted_Column() const { return m_sorted_column; }
    void Set_Sorted_Column(int column);
    int Column_Sort_Direction(int column) const;
    void Set_Column_Sort_Direction(int column, int direction);
    void Sort();
    // As if the user pressed the heading of column: HeaderPressed, SortColumn, then the sort
    // (the same column again reverses the direction).
    void Press_Header(int column);

    // Opens the in-place editor of a cell of an editable column.
    void Edit_Cell(int row, int column);
    // The in-place editor open now, or nullptr.
    QLineEdit* Cell_Editor() const { return m_cell_editor; }

    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }

    // Used by the cell delegate.
    bool Writing_Cells() const { return m_writing; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions actions) override;
    void resizeEvent(QResizeEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;

private:
    QTreeWidgetItem* Item(int row) const { return topLevelItem(row); }
    QTreeWidgetItem* Make_Item(const QStringList& cells) const;
    int Compare(int row1, int row2, int column);
    void Apply_Column_Widths();
    void Show_Sort_Indicator();
    void Update_Drag_Mode();
    void Ensure_Columns(int count);
    bool Is_Foreign_Text(const QDropEvent* event) const;
    void Header_Clicked(int column);

    QString m_column_widths;
    QSet<int> m_editable_columns;
    QHash<int, Qt::Alignment> m_alignments;
    QHash<int, int> m_sort_direction;
    int m_sorted_column = -1;
    int m_last_index = -1;
    bool m_drag_reorder = false;
    bool m_rows_draggable = false;
    bool m_accept_text = false;
    bool m_requires_selection = false;
    int m_shown_columns = 1;
    bool m_writing = false;
    QTreeWidgetItem* m_dragged = nullptr;
    QPointer<QLineEdit> m_cell_editor;
    friend class Cell_Delegate;
};

}  // namespace Platform
