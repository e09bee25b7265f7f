// Control wrappers made by the layout builder. Each carries its name and, for a control array
// element, its index, and raises named events ("Action", "Change", "TextChange", ...) to handlers
// bound by name. A change made by code raises the same event as the user's change, synchronously,
// and only when the value really changes; writing a list cell raises nothing.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QVariant>
#include <QWidget>

#include <functional>

class QPainter;
class QTabBar;
class QTimer;

namespace Platform {

// Arguments of one event. Mouse positions are relative to the control (for list cells: to the cell).
struct Event_Args {
    int x = 0;
    int y = 0;
    int row = -1;
    int column = -1;
    int row2 = -1;         // CompareRows: the second row
    int result = 0;        // CompareRows: the handler's answer (-1, 0, 1)
    QPainter* painter = nullptr;  // Paint, CellBackgroundPaint (origin at the control or cell)
    QRect area;            // the painted area
    int key = 0;           // KeyDown: Qt::Key
    QString text;          // KeyDown: the typed text; DragRow, DropObject: the dragged text
    Qt::KeyboardModifiers modifiers;  // KeyDown, CellKeyDown: Shift and the other modifiers held
};

// A handler gets the control that raised the event (an array element passes itself, so the handler
// reads its index) and returns true where the event means "handled" (MouseDown, KeyDown, CellClick,
// CellBackgroundPaint, CompareRows, SortColumn, HeaderPressed); elsewhere the result is ignored.
using Handler = std::function<bool(QWidget* control, Event_Args& args)>;

// What every wrapper adds to its widget: name, index and the bound handlers.
class Control {
public:
    virtual ~Control() = default;

    QString Name() const { return m_name; }
    int Index() const { return m_index; }  // -1 for a control that is no array element
    bool Is_Array_Element() const { return m_index >= 0; }
    void Set_Identity(const QString& name, int index) { m_name = name; m_index = index; }

    void Bind(const QString& event, Handler handler) { m_handlers.insert(event, std::move(handler)); }
    void Unbind(const QString& event) { m_handlers.remove(event); }
    bool Has_Handler(const QString& event) const { return m_handlers.contains(event); }
    // Calls the handler of event, if one is bound; returns its answer (false when none is bound).
    // Code that raises an event itself (a refill, a page calling a handler) calls this.
    bool Fire(const QString& event, Event_Args& args);
    bool Fire(const QString& event);
    // Raises an event that the user's mouse or keys brought to `receiver` (the control's widget or
    // one of its parts, a list's cells or cell editor), for a mouse event with the pointer at `*at`
    // in receiver's coordinates. Every route of user input to a handler passes here but the
    // pointer's entry and exit (MouseEnter, MouseExit), which only show what a control stands for
    // and reach a greyed control too. A greyed control (QWidget::isEnabled() false, itself or
    // through a container) takes no input, and a press, release or move that the toolkit passes on
    // from a greyed control under the pointer to its enabled container is nobody's: nothing is
    // raised and the answer is false.
    bool Fire_Input(const QString& event, Event_Args& args, QWidget* receiver, const QPoint* at = nullptr);
    // Whether such input reaches this control's handlers.
    bool Takes_Input(QWidget* receiver, const QPoint* at = nullptr);

    // The events this kind can raise; the builder refuses to bind any other.
    virtual QStringList Supported_Events() const;
    virtual QWidget* Widget() = 0;

    // Where the layout's coordinates had their origin in the parent when the builder made the
    // control (see Layout_Position).
    QPoint Layout_Origin() const { return m_layout_origin; }
    void Set_Layout_Origin(QPoint origin) { m_layout_origin = origin; }

protected:
    // Installs the filter that turns mouse, focus and key events into named events.
    void Watch_Input(QWidget* w);

private:
    QString m_name;
    int m_index = -1;
    QPoint m_layout_origin;
    QHash<QString, Handler> m_handlers;
};

// The control behind a widget made by the builder, or nullptr.
Control* As_Control(QWidget* w);

// ---- Kinds ----

class Label : public QLabel, public Control {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    void Set_Text(const QString& t) { setText(t); }
    void Set_Text_Color(const QColor& c);
    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }
};

// Makes a plain line edit refuse, as they are typed or pasted, characters a configuration file
// cannot hold (outside Mac Roman): the computer beeps and the text stays as it was. A validator
// set on the edit later replaces this one (it must refuse such characters itself).
void Restrict_To_Mac_Roman(QLineEdit* edit);

class Text_Field : public QLineEdit, public Control {
    Q_OBJECT
public:
    explicit Text_Field(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    // Any text, whatever the mask. A text longer than the field shows is shown from its first
    // character (the toolkit leaves the caret at the end, which shows the end), unless the field is
    // being typed in: there the caret stays where the toolkit puts it, at the end.
    void Set_Text(const QString& t);
    // Mask characters: '#' '9' '0' a digit, 'A' 'a' 'L' '?' a letter, '&' 'C' 'X' any character;
    // any other character stands for itself. The mask filters typing and pasting only.
    void Set_Mask(const QString& mask);
    QString Mask() const { return m_mask; }
    // The most characters typing may leave in the field (0: no limit); code may write more.
    void Set_Limit_Text(int limit);
    int Limit_Text() const { return m_limit; }
    int Sel_Start() const;
    int Sel_Length() const;
    void Set_Selection(int start, int length);
    // Selects the whole text, so that typing replaces it. Called from a GotFocus handler while the
    // focus comes with a left-button press, it also keeps the selection through that press, its drag
    // and its release, which would otherwise place the caret; a click into the field once it has the
    // focus places the caret (or selects, by double-click or drag) as usual.
    void Select_All();
    void Set_Text_Color(const QColor& c);
    void Set_Back_Color(const QColor& c);
    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }

    // On by default: typing or pasting a character without a Mac Roman form beeps and changes
    // nothing. Only a field whose text is never stored may turn it off.
    void Set_Mac_Roman_Only(bool on);
    bool Mac_Roman_Only() const { return m_mac_roman_only; }

    // True when typed text may stand in the field (used by the key filter).
    bool Accepts(const QString& text) const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Update_Validator();
    QString m_mask;
    int m_limit = 0;
    bool m_mac_roman_only = true;
    // Select_All since the last focus event: the GotFocus handlers run before focusInEvent.
    bool m_select_all_asked = false;
    bool m_keep_for_press = false;  // the focus came with a press that must not place the caret
    bool m_keeping = false;         // that press is down: its moves and release keep the selection
};

class Text_Area : public QPlainTextEdit, public Control {
    Q_OBJECT
public:
    explicit Text_Area(QWidget* parent = nullptr);
    QString Text() const { return toPlainText(); }
    void Set_Text(const QString& t);
    void Append_Text(const QString& t);
    void Set_Limit_Text(int limit) { m_limit = limit; }
    // On by default: typing or pasting a character without a Mac Roman form beeps and leaves the
    // text as it was, so that what is saved is what the area shows. Code may write any text.
    void Set_Mac_Roman_Only(bool on) { m_mac_roman_only = on; }
    bool Mac_Roman_Only() const { return m_mac_roman_only; }
    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }

private:
    QString m_last_text;
    int m_limit = 0;
    bool m_mac_roman_only = true;
    bool m_code_writes = false;
};

class Push_Button : public QPushButton, public Control {
    Q_OBJECT
public:
    explicit Push_Button(QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void Set_Caption(const QString& c) { setText(c); }
    void Push();  // as if the user pressed it: raises Action
    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }
};

// A bevel button is a push button; as a sticky (toggle) button it keeps its pressed state in Value.
class Bevel_Button : public Push_Button {
    Q_OBJECT
public:
    explicit Bevel_Button(QWidget* parent = nullptr);
    void Set_Sticky(bool on) { setCheckable(on); }
    bool Value() const { return isChecked(); }
    void Set_Value(bool pressed) { setChecked(pressed); }
    void Set_Text_Color(const QColor& c);
};

class Check_Box : public QCheckBox, public Control {
    Q_OBJECT
public:
    explicit Check_Box(QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void Set_Value(bool on) { setChecked(on); }
    QString Caption() const { return text(); }
    void Set_Caption(const QString& c) { setText(c); }
    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }
};

// Radio buttons that share a parent form one group. Exclusivity is kept by hand so that code can
// switch every button of a group off; the user can still only select.
class Radio_Button : public QRadioButton, public Control {
    Q_OBJECT
public:
    explicit Radio_Button(QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void Set_Value(bool on) { setChecked(on); }
    QString Caption() const { return text(); }
    void Set_Caption(const QString& c) { setText(c); }
    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }

protected:
    void nextCheckState() override;
};

// Pop-up menu. Rows may carry tags. List_Index() is -1 when no row is selected; adding rows never
// selects one, and emptying the menu raises no Change.
class Popup_Menu : public QComboBox, public Control {
    Q_OBJECT
public:
    explicit Popup_Menu(QWidget* parent = nullptr);
    int List_Index() const { return currentIndex(); }
    void Set_List_Index(int index);  // out of range selects nothing (-1)
    int List_Count() const { return count(); }
    QString List(int row) const { return itemText(row); }
    void Set_List(int row, const QString& text) { setItemText(row, text); }
    QString Text() const { return currentText(); }
    void Add_Row(const QString& text);
    void Add_Row(const QString& text, const QVariant& tag);
    void Add_Rows(const QStringList& rows);
    // Rows with tags (one per row; rows past the tags, or with an invalid tag, get none).
    void Add_Rows(const QStringList& rows, const QVariantList& tags);
    void Insert_Row(int row, const QString& text, const QVariant& tag = QVariant());
    void Remove_Row(int row);
    void Delete_All_Rows();
    QVariant Row_Tag(int row) const;
    void Set_Row_Tag(int row, const QVariant& tag);
    // The row whose tag equals tag, or -1.
    int Find_Tag(const QVariant& tag) const;
    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }
    // The shown entry cut to the field's width, ending in an ellipsis, or whole when it fits.
    QString Shown_Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

class Group_Box : public QGroupBox, public Control {
    Q_OBJECT
public:
    explicit Group_Box(QWidget* parent = nullptr);
    QString Caption() const { return title(); }
    void Set_Caption(const QString& c) { setTitle(c); }
    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }
};

// A framed panel; Value 1 draws it pressed in.
class Placard : public QFrame, public Control {
    Q_OBJECT
public:
    explicit Placard(QWidget* parent = nullptr);
    int Value() const { return m_value; }
    void Set_Value(int value);
    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }

private:
    int m_value = 0;
};

class Rectangle : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Rectangle(QWidget* parent = nullptr);
    QColor fill_color = Qt::transparent;
    QColor border_color = Qt::black;
    QColor top_left_color;      // invalid: the border colour
    QColor bottom_right_color;  // invalid: the border colour
    int border_width = 1;
    void Refresh() { update(); }
    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A straight line between two end points given in window coordinates; lets clicks through.
class Line : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Line(QWidget* parent = nullptr);
    // End points relative to the line's parent; the widget covers them.
    void Set_End_Points(QPoint p1, QPoint p2);
    QPoint P1() const { return m_p1; }
    QPoint P2() const { return m_p2; }
    int border_width = 1;
    QColor line_color = Qt::black;
    QWidget* Widget() override { return this; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_p1, m_p2;
};

// A plain container that draws through its Paint handler. A mouse-transparent canvas lets clicks
// through to the controls beneath it, except where its own shown children stand; it then draws
// only under those children.
class Canvas : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    void Set_Mouse_Transparent(bool on);
    bool Mouse_Transparent() const { return m_mouse_transparent; }
    void Set_Backdrop(const QPixmap& p) { m_backdrop = p; update(); }
    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update_Click_Area();
    QPixmap m_backdrop;
    bool m_mouse_transparent = false;
};

class Slider : public QSlider, public Control {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr);
    int Value() const { return value(); }
    void Set_Value(int v) { setValue(v); }
    // Live: report every value while the thumb moves; otherwise only when it is released.
    void Set_Live_Scroll(bool on) { setTracking(on); }
    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }
};

class Scroll_Bar : public QScrollBar, public Control {
    Q_OBJECT
public:
    explicit Scroll_Bar(QWidget* parent = nullptr);
    int Value() const { return value(); }
    void Set_Value(int v) { setValue(v); }
    void Set_Live_Scroll(bool on) { setTracking(on); }
    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }
};

class Progress_Bar : public QProgressBar, public Control {
    Q_OBJECT
public:
    explicit Progress_Bar(QWidget* parent = nullptr);
    int Value() const { return value(); }
    void Set_Value(int v);  // clamped into the range
    int Maximum() const { return maximum(); }
    void Set_Maximum(int m);
    QWidget* Widget() override { return this; }
};

// Turning busy indicator; turns while shown.
class Progress_Wheel : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Progress_Wheel(QWidget* parent = nullptr);
    int Step() const { return m_step; }
    QWidget* Widget() override { return this; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* m_timer;
    int m_step = 0;
};

class Image_Well : public QLabel, public Control {
    Q_OBJECT
public:
    explicit Image_Well(QWidget* parent = nullptr);
    // A resource path (":/images/trash.png") or a file path; an unreadable image shows nothing.
    bool Set_Image(const QString& path);
    void Set_Image(const QPixmap& pixmap);
    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }
};

// Tab panel: a row of tabs over pages. Every page covers the whole panel, so children keep the
// positions they were laid out with relative to the panel. Value counts pages from 0.
class Tab_Panel : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Tab_Panel(QWidget* parent = nullptr);
    void Set_Tabs(const QStringList& captions);
    int Page_Count() const;
    QWidget* Page(int page) const;  // page from 0
    int Value() const;
    void Set_Value(int page);
    QString Caption(int page) const;
    void Set_Caption(int page, const QString& caption);
    QTabBar* Tab_Bar() const { return m_bar; }
    QStringList Supported_Events() const override;
    QWidget* Widget() override { return this; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Show_Page(int page);
    QTabBar* m_bar;
    QList<QWidget*> m_pages;
};

}  // namespace Platform
