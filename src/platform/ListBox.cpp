/*
 * Builds a multi-column list box on QTreeWidget, with rows kept as top-level items, and reports
 * what the user does through named events raised with Fire and Fire_Input. A delegate owned by the
 * list opens, filters and closes the in-place editors and paints cells, while the list handles
 * columns, selection, dragging and sorting. Handlers get an Event_Args, and for some events the
 * true they return replaces the built-in action, so those events are raised before that action
 * runs. Column settings outlive the rows: alignments, sort directions, widths and editable columns
 * sit in members of the list and are applied to rows or header when needed. Row numbers in events
 * are positions at that moment, and a sort or a drop changes them.
 */
#include "platform/ListBox.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>

namespace Platform {

namespace {
// Row tags sit under Qt::UserRole in column 0. Cell tags need a role of their own, or the tag of a
// cell in column 0 would overwrite its row's tag.
constexpr int kCellTagRole = Qt::UserRole + 1;
// The narrowest a column gets: the share of a "*" column in a crowded list, and the floor of the
// header's drags. The header's own floor follows the font (its widest glyph plus margins: 38 pixels
// in Noto Sans at the lists' size), which would widen the design's 34-pixel number columns.
constexpr int kLeast_Column_Width = 20;
}  // namespace

// Ties the in-place editors and the painting of cells to the list's events. It is a friend of
// List_Box because it keeps m_cell_editor up to date: set when an editor opens, cleared when it
// closes.
class Cell_Delegate : public QStyledItemDelegate {
public:
    explicit Cell_Delegate(List_Box* list) : QStyledItemDelegate(list), m_list(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // Make_Item marks whole rows as editable, so this is where editing is limited to single
        // columns. A null editor makes the view drop the edit.
        if (!m_list->Column_Editable(index.column()))
            return nullptr;
        auto* editor = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        if (!editor)
            return nullptr;
        // Cells hold names the file stores in Mac Roman; a page may set its own (narrower) validator.
        Restrict_To_Mac_Roman(editor);
        const int row = index.row();
        const int column = index.column();
        // textEdited follows the user's typing only, so filling the editor with the cell's text
        // raises no CellTextChange. Row and column are the ones the editor was opened on.
        QObject::connect(editor, &QLineEdit::textEdited, m_list, [this, row, column](const QString& text) {
            Event_Args args;
            args.row = row;
            args.column = column;
            args.text = text;
            m_list->Fire(QStringLiteral("CellTextChange"), args);
        });
        // Set before CellGotFocus is raised, so that its handler can already reach the editor
        // through Cell_Editor().
        m_list->m_cell_editor = editor;
        Event_Args args;
        args.row = row;
        args.column = column;
        m_list->Fire(QStringLiteral("CellGotFocus"), args);
        return editor;
    }

    // Keys typed into a cell editor go to CellKeyDown first; a handler that consumes one keeps it
    // from the editor and from the view's own handling (Tab, Return, Escape).
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && m_list->Has_Handler(QStringLiteral("CellKeyDown"))) {
            auto* editor = qobject_cast<QLineEdit*>(object);
            // Only the editor on record is served; the cell being edited is taken to be the view's
            // current one.
            if (editor && editor == m_list->m_cell_editor) {
                auto* ke = static_cast<QKeyEvent*>(event);
                const QModelIndex index = m_list->currentIndex();
                Event_Args args;
                args.row = index.row();
                args.column = index.column();
                args.key = ke->key();
                args.text = ke->text();
                args.modifiers = ke->modifiers();
                if (m_list->Fire_Input(QStringLiteral("CellKeyDown"), args, editor))
                    return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // Cleared before CellLostFocus, so a handler asking for Cell_Editor() does not get the
        // closing one. The comparison leaves the record alone if it already names another editor.
        if (m_list->m_cell_editor == editor)
            m_list->m_cell_editor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
        Event_Args args;
        // An invalid index gives row -1 and column -1 here, so handlers must be ready for that.
        args.row = index.row();
        args.column = index.column();
        m_list->Fire(QStringLiteral("CellLostFocus"), args);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The base class writes the text into the row first, so a CellAction handler that reads
        // Cell() sees the new text. An edit left with Escape does not come through here and raises
        // only CellLostFocus.
        QStyledItemDelegate::setModelData(editor, model, index);
        Event_Args args;
        args.row = index.row();
        args.column = index.column();
        m_list->Fire(QStringLiteral("CellAction"), args);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (m_list->Has_Handler(QStringLiteral("CellBackgroundPaint"))) {
            // The handler draws in the cell's own coordinates: for a cell at (100, 40) of 60 by
            // 18, args.area is (0, 0, 60, 18). The clip keeps it out of neighbouring cells. The
            // restore is needed because the base paint below works with option.rect in view
            // coordinates.
            painter->save();
            painter->translate(option.rect.topLeft());
            painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
            Event_Args args;
            args.painter = painter;
            args.row = index.row();
            args.column = index.column();
            args.area = QRect(QPoint(0, 0), option.rect.size());
            m_list->Fire(QStringLiteral("CellBackgroundPaint"), args);
            painter->restore();
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    List_Box* m_list;
};

List_Box::List_Box(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);  // sorting is ours: heading presses (HeaderPressed, SortColumn) and CompareRows
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    // The view does not take ownership of a delegate; being a child of the list is what gets it
    // deleted.
    setItemDelegate(new Cell_Delegate(this));
    header()->setSectionsClickable(true);
    // The last section must not stretch, or it would override the width worked out in
    // Apply_Column_Widths.
    header()->setStretchLastSection(false);
    header()->setSortIndicatorShown(false);
    header()->setSectionsMovable(false);
    setColumnCount(1);
    Watch_Input(this);
    // Mouse presses on rows arrive at the viewport, not at the list itself, so CellClick has to be
    // caught there.
    viewport()->installEventFilter(this);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { Fire(QStringLiteral("Change")); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        Event_Args args;
        args.row = indexOfTopLevelItem(item);
        args.column = column;
        Fire(QStringLiteral("DoubleClick"), args);
    });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { Header_Clicked(column); });
}

void List_Box::Set_Column_Count(int count)
{
    // At least one column stays shown, so 0 or a negative count gives 1. Columns are hidden, not
    // removed: going from 5 to 3 keeps the texts of columns 3 and 4 in their rows, and going back
    // to 5 shows them again.
    m_shown_columns = qMax(1, count);
    Ensure_Columns(m_shown_columns);
    for (int c = 0; c < columnCount(); ++c)
        header()->setSectionHidden(c, c >= m_shown_columns);
    Apply_Column_Widths();
}

void List_Box::Ensure_Columns(int count)
{
    // Columns past the shown ones hold cells the program keeps with a row; they stay hidden.
    const int before = columnCount();
    // The column count only grows here; a row with fewer cells than the others leaves it alone.
    if (count <= before)
        return;
    setColumnCount(count);
    // With 2 columns shown, a row of 4 cells adds columns 2 and 3, and both start hidden.
    for (int c = before; c < count; ++c)
        header()->setSectionHidden(c, c >= m_shown_columns);
}

void List_Box::Set_Column_Widths(const QString& widths)
{
    m_column_widths = widths;
    Apply_Column_Widths();
}

// Works in two passes: first the fixed and percentage widths are added up, then the remaining
// columns split what is left. With "34, 25%, *" in 400 pixels the fixed part is 34 + 100 = 134,
// and the last column gets 266.
void List_Box::Apply_Column_Widths()
{
    const QStringList parts = m_column_widths.split(QLatin1Char(','));
    // A viewport without a width yet would turn every percentage into 0, so the width of the whole
    // widget is used instead.
    const int total = viewport()->width() > 0 ? viewport()->width() : width();
    int fixed = 0;
    int shares = 0;
    const int shown = qMin(m_shown_columns, columnCount());
    // A width of -1 marks a column that takes a share. Missing entries, empty ones, "*" and text
    // that is no number all end up that way.
    QList<int> widths(shown, -1);
    for (int c = 0; c < shown; ++c) {
        const QString p = c < parts.size() ? parts[c].trimmed() : QString();
        if (p.endsWith(QLatin1Char('%'))) {
            widths[c] = total * p.chopped(1).toInt() / 100;
        } else if (!p.isEmpty() && p != QLatin1String("*")) {
            bool ok = false;
            const int w = p.toInt(&ok);
            widths[c] = ok ? w : -1;
        }
        if (widths[c] >= 0)
            fixed += widths[c];
        else
            ++shares;
    }
    // Once fixed widths use up the list, the remainder is zero or negative and the least width
    // applies; the columns then run wider than the list.
    const int share = shares > 0 ? qMax(kLeast_Column_Width, (total - fixed) / shares) : 0;
    int narrowest = kLeast_Column_Width;
    for (int c = 0; c < shown; ++c)
        narrowest = qMin(narrowest, widths[c] >= 0 ? widths[c] : share);
    // The header holds every section to its floor, a design width included.
    header()->setMinimumSectionSize(narrowest);
    for (int c = 0; c < shown; ++c)
        header()->resizeSection(c, widths[c] >= 0 ? widths[c] : share);
}

void List_Box::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // Plain pixel widths do not depend on the list's size, so they are not applied again, and
    // widths the user dragged survive a resize. With "%" or "*" a resize lays the columns out
    // afresh.
    if (m_column_widths.contains(QLatin1Char('%')) || m_column_widths.contains(QLatin1Char('*')))
        Apply_Column_Widths();
}

void List_Box::Set_Heading(int column, const QString& text)
{
    // A heading past the shown columns makes them visible: heading 4 on a list of 3 columns shows
    // 5.
    if (column >= m_shown_columns)
        Set_Column_Count(column + 1);
    headerItem()->setText(column, text);
}

QString List_Box::Heading(int column) const { return headerItem()->text(column); }

void List_Box::Set_Column_Editable(int column, bool on)
{
    if (on)
        m_editable_columns.insert(column);
    else
        m_editable_columns.remove(column);
}

void List_Box::Set_Column_Alignment(int column, Qt::Alignment alignment)
{
    // Remembered for rows made later, since Make_Item applies it to each new row; the loop below
    // covers the rows already there.
    m_alignments.insert(column, alignment);
    for (int r = 0; r < topLevelItemCount(); ++r)
        topLevelItem(r)->setTextAlignment(column, alignment | Qt::AlignVCenter);
}

QTreeWidgetItem* List_Box::Make_Item(const QStringList& cells) const
{
    auto* item = new QTreeWidgetItem;
    // Qt::ItemIsDropEnabled is left out on purpose: a row that took drops would let others become
    // its children, and row numbers count top-level items only.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    for (int c = 0; c < cells.size(); ++c)
        item->setText(c, cells[c]);
    for (auto it = m_alignments.constBegin(); it != m_alignments.constEnd(); ++it)
        item->setTextAlignment(it.key(), it.value() | Qt::AlignVCenter);
    return item;
}

void List_Box::Add_Row(const QStringList& cells)
{
    Ensure_Columns(static_cast<int>(cells.size()));
    addTopLevelItem(Make_Item(cells));
    m_last_index = topLevelItemCount() - 1;
}

void List_Box::Insert_Row(int row, const QStringList& cells)
{
    // A row below 0 goes to the front and one past the end is appended, so m_last_index holds the
    // place really used.
    row = qBound(0, row, topLevelItemCount());
    Ensure_Columns(static_cast<int>(cells.size()));
    insertTopLevelItem(row, Make_Item(cells));
    m_last_index = row;
}

void List_Box::Remove_Row(int row)
{
    if (row >= 0 && row < topLevelItemCount())
        delete takeTopLevelItem(row);
}

void List_Box::Delete_All_Rows()
{
    clear();
    m_last_index = -1;
}

QString List_Box::Cell(int row, int column) const
{
    // Item() gives null for a row out of range, so a missing row reads as an empty text. The tag
    // getters return an empty QVariant in the same case, and the setters do nothing.
    const QTreeWidgetItem* item = Item(row);
    return item ? item->text(column) : QString();
}

void List_Box::Set_Cell(int row, int column, const QString& text)
{
    QTreeWidgetItem* item = Item(row);
    if (!item || column < 0)
        return;
    // Writing past the last column adds hidden columns, as a long row does in Add_Row.
    Ensure_Columns(column + 1);
    m_writing = true;
    item->setText(column, text);
    m_writing = false;
}

QVariant List_Box::Row_Tag(int row) const
{
    const QTreeWidgetItem* item = Item(row);
    return item ? item->data(0, Qt::UserRole) : QVariant();
}

void List_Box::Set_Row_Tag(int row, const QVariant& tag)
{
    if (QTreeWidgetItem* item = Item(row))
        item->setData(0, Qt::UserRole, tag);
}

QVariant List_Box::Cell_Tag(int row, int column) const
{
    const QTreeWidgetItem* item = Item(row);
    return item ? item->data(column, kCellTagRole) : QVariant();
}

void List_Box::Set_Cell_Tag(int row, int column, const QVariant& tag)
{
    if (QTreeWidgetItem* item = Item(row))
        item->setData(column, kCellTagRole, tag);
}

int List_Box::Find_Row_Tag(const QVariant& tag) const
{
    // With duplicate tags the topmost row wins. An empty QVariant finds the first row that has no
    // tag.
    for (int r = 0; r < topLevelItemCount(); ++r)
        if (topLevelItem(r)->data(0, Qt::UserRole) == tag)
            return r;
    return -1;
}

int List_Box::List_Index() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return -1;
    if (selectionMode() == QAbstractItemView::SingleSelection)
        return indexOfTopLevelItem(selected.first());
    // selectedItems() is not in row order, so the topmost row is searched for: with rows 4 and 2
    // selected the result is 2.
    int lowest = topLevelItemCount();
    for (QTreeWidgetItem* item : selected)
        lowest = qMin(lowest, indexOfTopLevelItem(item));
    return lowest;
}

void List_Box::Set_List_Index(int row)
{
    if (row < 0 || row >= topLevelItemCount()) {
        clearSelection();
        return;
    }
    // With multiple selection the other rows have to be deselected first. With single selection
    // the new row replaces the old one by itself, and clearing first would raise Change one time
    // too many.
    if (selectionMode() != QAbstractItemView::SingleSelection)
        clearSelection();
    setCurrentItem(topLevelItem(row));
    topLevelItem(row)->setSelected(true);
    scrollToItem(topLevelItem(row));
}

bool List_Box::Selected(int row) const
{
    const QTreeWidgetItem* item = Item(row);
    return item && item->isSelected();
}

void List_Box::Set_Selected(int row, bool on)
{
    if (QTreeWidgetItem* item = Item(row))
        item->setSelected(on);
}

void List_Box::Set_Multiple_Selection(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QItemSelectionModel::SelectionFlags List_Box::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    const QItemSelectionModel::SelectionFlags command = QTreeWidget::selectionCommand(index, event);
    // With nothing selected yet there is nothing to protect, so the base command passes unchanged.
    // Calls such as clearSelection() do not ask for a command, which is why code can still clear.
    if (!m_requires_selection || selectedItems().isEmpty())
        return command;
    // A command that would leave no row selected is dropped: one that takes the selected row away,
    // or one that clears without a row to select instead.
    const bool takes_away = command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle);
    const bool clears_to_nothing = (command & QItemSelectionModel::Clear) && !index.isValid();
    return takes_away || clears_to_nothing ? QItemSelectionModel::NoUpdate : command;
}

void List_Box::Set_Drag_Reorder(bool on)
{
    m_drag_reorder = on;
    Update_Drag_Mode();
}

void List_Box::Set_Rows_Draggable(bool on)
{
    m_rows_draggable = on;
    Update_Drag_Mode();
}

void List_Box::Set_Accept_Text_Drops(bool on)
{
    m_accept_text = on;
    Update_Drag_Mode();
}

// Derives Qt's drag settings from the three switches together, so each setter can be called in any
// order. Reordering alone gives InternalMove, rows dragged out alone DragOnly, and none of the
// three NoDragDrop; the remaining combinations need DragDrop.
void List_Box::Update_Drag_Mode()
{
    setDragEnabled(m_drag_reorder || m_rows_draggable);
    setAcceptDrops(m_drag_reorder || m_accept_text);
    setDropIndicatorShown(m_drag_reorder);
    // setDragDropMode also sets whether drags and drops are enabled, so it comes last. A list that
    // only accepts text gets DragDrop and thereby enabled drags; startDrag is what refuses them.
    if (m_drag_reorder && !m_rows_draggable && !m_accept_text)
        setDragDropMode(QAbstractItemView::InternalMove);
    else if (m_drag_reorder || m_accept_text)
        setDragDropMode(m_rows_draggable || m_accept_text ? QAbstractItemView::DragDrop : QAbstractItemView::InternalMove);
    else
        setDragDropMode(m_rows_draggable ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
    // Rows are dropped between rows, never into one.
    invisibleRootItem()->setFlags(invisibleRootItem()->flags() | Qt::ItemIsDropEnabled);
}

// Chooses between two kinds of drag. If the DragRow handler returns true, the row leaves as plain
// text, provided rows may be dragged out; otherwise the drag is a reordering, provided that is
// switched on.
void List_Box::startDrag(Qt::DropActions actions)
{
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return;
    if (Has_Handler(QStringLiteral("DragRow"))) {
        Event_Args args;
        args.row = indexOfTopLevelItem(item);
        if (Fire(QStringLiteral("DragRow"), args)) {
            if (!m_rows_draggable)
                return;
            auto* mime = new QMimeData;
            mime->setText(args.text);
            auto* drag = new QDrag(this);
            drag->setMimeData(mime);
            // Offered as a copy only, so the row stays in this list wherever the text is dropped.
            drag->exec(Qt::CopyAction, Qt::CopyAction);
            return;
        }
    }
    if (!m_drag_reorder)
        return;
    // The base call returns only when the drag is over, so dropEvent runs in between and finds the
    // row here. It must be reset afterwards, as the row may be deleted later.
    m_dragged = item;
    QTreeWidget::startDrag(actions | Qt::MoveAction);
    m_dragged = nullptr;
}

bool List_Box::Is_Foreign_Text(const QDropEvent* event) const
{
    // Text coming from this same list does not count, so dragging a row over its own list is never
    // taken for a text drop.
    return m_accept_text && event->source() != this && event->mimeData() && event->mimeData()->hasText();
}

void List_Box::dragEnterEvent(QDragEnterEvent* event)
{
    // Foreign text is accepted before the base class sees the event. dragMoveEvent and dropEvent
    // make the same two checks in the same order; all three must agree, or a drop shown as
    // possible would be refused.
    if (Is_Foreign_Text(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    if (event->source() != this || !m_drag_reorder) {
        event->ignore();
        return;
    }
    QTreeWidget::dragEnterEvent(event);
}

void List_Box::dragMoveEvent(QDragMoveEvent* event)
{
    if (Is_Foreign_Text(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    if (event->source() != this || !m_drag_reorder) {
        event->ignore();
        return;
    }
    QTreeWidget::dragMoveEvent(event);
}

void List_Box::dropEvent(QDropEvent* event)
{
    if (Is_Foreign_Text(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        Event_Args args;
        args.text = event->mimeData()->text();
        const QModelIndex at = indexAt(event->position().toPoint());
        args.row = at.isValid() ? at.row() : -1;
        Fire(QStringLiteral("DropObject"), args);
        return;
    }
    if (event->source() != this || !m_drag_reorder) {
        event->ignore();
        return;
    }
    // In DragDrop mode QTreeWidget moves its own items only when the action is a move; with a copy
    // it would insert new items, and the pointer kept below would still name the row in its old
    // place.
    if (dragDropMode() != QAbstractItemView::InternalMove)
        event->setDropAction(Qt::MoveAction);
    // A drag that carries the DragRow text does not set m_dragged, so the current row stands in.
    // The pointer is fetched before the base call and looked up afterwards, because the row number
    // changes with the move.
    QTreeWidgetItem* moved = m_dragged ? m_dragged : currentItem();
    QTreeWidget::dropEvent(event);
    if (!moved)
        return;
    const int row = indexOfTopLevelItem(moved);
    if (row < 0)
        return;
    // Selects the row in its new place before DropObject, so a handler that reads List_Index()
    // gets the same row as args.row.
    Set_List_Index(row);
    Event_Args args;
    args.row = row;
    Fire(QStringLiteral("DropObject"), args);
}

void List_Box::Set_Sorted_Column(int column)
{
    // Marks the column and updates the arrow only; the rows stay as they are until Sort() is
    // called.
    m_sorted_column = column;
    Show_Sort_Indicator();
}

// A column without a stored direction counts as ascending.
int List_Box::Column_Sort_Direction(int column) const { return m_sort_direction.value(column, 1); }

void List_Box::Set_Column_Sort_Direction(int column, int direction)
{
    // Reduced to its sign, so 5 is stored as 1 and -3 as -1. Press_Header relies on this when it
    // negates the value.
    m_sort_direction.insert(column, direction > 0 ? 1 : direction < 0 ? -1 : 0);
    Show_Sort_Indicator();
}

void List_Box::Show_Sort_Indicator()
{
    const int dir = Column_Sort_Direction(m_sorted_column);
    // The check for a column is needed because -1, no sorted column, also reports the default
    // direction 1.
    const bool shown = m_sorted_column >= 0 && dir != 0;
    header()->setSortIndicatorShown(shown);
    if (shown)
        header()->setSortIndicator(m_sorted_column, dir > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Gives the order of two rows as a negative number, 0 or a positive one. The handler decides if it
// returns true; otherwise the texts are compared without regard to case, so "10" comes before "9".
int List_Box::Compare(int row1, int row2, int column)
{
    if (Has_Handler(QStringLiteral("CompareRows"))) {
        Event_Args args;
        args.row = row1;
        args.row2 = row2;
        args.column = column;
        if (Fire(QStringLiteral("CompareRows"), args))
            return args.result < 0 ? -1 : args.result > 0 ? 1 : 0;
    }
    return Cell(row1, column).compare(Cell(row2, column), Qt::CaseInsensitive);
}

void List_Box::Sort()
{
    const int column = m_sorted_column;
    const int direction = Column_Sort_Direction(column);
    const int n = topLevelItemCount();
    if (column < 0 || direction == 0 || n < 2)
        return;
    // Row numbers are sorted, not the rows, so during the comparisons each number still names the
    // same row for Cell() and for CompareRows handlers. Texts "b", "a", "c" give the order 1, 0,
    // 2.
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // Descending swaps the arguments instead of reversing the result, so equal rows keep their
        // order both ways. A CompareRows handler must answer consistently, since std::stable_sort
        // depends on it.
        return direction > 0 ? Compare(a, b, column) < 0 : Compare(b, a, column) < 0;
    });

    // Reordering keeps the selected rows selected and is no selection change.
    const QSignalBlocker block(this);
    // Taking the rows out loses the selection and the current row, so both are saved as item
    // pointers, which stay valid through the move.
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QTreeWidgetItem* current = currentItem();
    // All rows leave and come back in one step each: taking them one by one from the front costs
    // a model change per row, and the time grows with the square of the rows.
    const QList<QTreeWidgetItem*> rows = invisibleRootItem()->takeChildren();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (int r : order)
        items << rows[r];
    addTopLevelItems(items);
    if (current)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
    Show_Sort_Indicator();
}

void List_Box::Header_Clicked(int column)
{
    Press_Header(column);
}

void List_Box::Press_Header(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    Event_Args args;
    args.column = column;
    // If HeaderPressed returns true, SortColumn is not raised. Either one returning true means
    // that the handler has dealt with the press.
    if (Fire(QStringLiteral("HeaderPressed"), args) || Fire(QStringLiteral("SortColumn"), args)) {
        // QHeaderView moves its arrow by itself on a click, so the arrow is set back to the list's
        // own state on each way out from here, even if nothing was sorted.
        Show_Sort_Indicator();
        return;
    }
    const int direction = Column_Sort_Direction(column);
    if (direction == 0) {
        Show_Sort_Indicator();
        return;
    }
    // Only a repeated press reverses. With column 0 sorted, pressing column 2 sorts it in its
    // stored direction, 1 by default; pressing it again stores -1 and sorts descending. Each
    // column keeps its direction while another one is sorted.
    if (column == m_sorted_column)
        m_sort_direction.insert(column, -direction);
    m_sorted_column = column;
    Sort();
    Show_Sort_Indicator();
}

void List_Box::Edit_Cell(int row, int column)
{
    QTreeWidgetItem* item = Item(row);
    // A missing row or a column that is not editable is ignored, without moving the current cell.
    if (!item || !Column_Editable(column))
        return;
    setCurrentItem(item, column);
    editItem(item, column);
}

bool List_Box::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport() && event->type() == QEvent::MouseButtonPress &&
        Has_Handler(QStringLiteral("CellClick"))) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint pos = me->position().toPoint();
        const QModelIndex index = indexAt(pos);
        if (index.isValid()) {
            const QRect cell = visualRect(index);
            Event_Args args;
            args.row = index.row();
            args.column = index.column();
            // The position is given relative to the cell: a press at (130, 47) in a cell starting
            // at (100, 40) arrives as x 30, y 7.
            args.x = pos.x() - cell.left();
            args.y = pos.y() - cell.top();
            // Returning true keeps the press from the view, so it neither selects the row nor
            // starts an edit or a drag.
            if (Fire_Input(QStringLiteral("CellClick"), args, viewport(), &pos))
                return true;
        }
    }
    return QTreeWidget::eventFilter(watched, event);
}

QStringList List_Box::Supported_Events() const
{
    // Each event name raised in this code has to appear here, spelled exactly as in the Fire
    // calls.
    return {"Change",        "CellAction",  "CellTextChange", "CellGotFocus",  "CellLostFocus", "CellKeyDown",
            "CellClick",     "CellBackgroundPaint", "CompareRows", "HeaderPressed", "SortColumn",
            "DropObject",    "DragRow",     "DoubleClick", "KeyDown",        "GotFocus",      "LostFocus",
            "MouseDown",     "MouseUp",     "MouseEnter",     "MouseExit"};
}

}  // namespace Platform
