#include "platform/Controls.h"

#include "platform/Dialogs.h"
#include "platform/MacRoman.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QRegion>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <QValidator>

#include <cmath>

namespace Platform {

// ---- Control ----

bool Control::Fire(const QString& event, Event_Args& args)
{
    const auto it = m_handlers.constFind(event);
    if (it == m_handlers.constEnd() || !it.value())
        return false;
    // Copy: the handler may rebind or destroy handlers of this control while it runs.
    const Handler handler = it.value();
    return handler(Widget(), args);
}

bool Control::Fire(const QString& event)
{
    Event_Args args;
    return Fire(event, args);
}

bool Control::Takes_Input(QWidget* receiver, const QPoint* at)
{
    QWidget* w = receiver ? receiver : Widget();
    if (!w->isEnabled() || !Widget()->isEnabled())
        return false;
    // The toolkit hands a click that a greyed control ignores to its container; the click was
    // still on the greyed control, and a greyed caption over a panel opens nothing of the panel.
    if (at)
        if (const QWidget* under = w->childAt(*at); under && !under->isEnabled())
            return false;
    return true;
}

bool Control::Fire_Input(const QString& event, Event_Args& args, QWidget* receiver, const QPoint* at)
{
    // Most input finds no handler: that answer costs no look at the widgets.
    return Has_Handler(event) && Takes_Input(receiver, at) && Fire(event, args);
}

QStringList Control::Supported_Events() const { return {}; }

Control* As_Control(QWidget* w) { return dynamic_cast<Control*>(w); }

namespace {

const char* const kHasFocusProperty = "kelmiran_has_focus";
// Set while the pointer is over a control that took its entry (MouseEnter raised).
const char* const kEnteredProperty = "kelmiran_entered";

// Turns the raw input events of a control into its named events.
class Input_Filter : public QObject {
public:
    static Input_Filter* Instance()
    {
        static Input_Filter* filter = new Input_Filter(QCoreApplication::instance());
        return filter;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every event of every control passes here: let the others go before any cast.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        auto* w = qobject_cast<QWidget*>(watched);
        Control* c = w ? As_Control(w) : nullptr;
        if (!c)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            Event_Args args;
            args.x = qRound(me->position().x());
            args.y = qRound(me->position().y());
            const char* name = event->type() == QEvent::MouseButtonPress     ? "MouseDown"
                               : event->type() == QEvent::MouseButtonRelease ? "MouseUp"
                               : event->type() == QEvent::MouseButtonDblClick ? "DoubleClick"
                                                                               : "MouseDrag";
            if (event->type() == QEvent::MouseMove && me->buttons() == Qt::NoButton)
                name = "MouseMove";
            const QPoint at = me->position().toPoint();
            return c->Fire_Input(QString::fromLatin1(name), args, w, &at) && event->type() != QEvent::MouseMove;
        }
        case QEvent::Enter:
            // Entry and exit only show what a control stands for (a slider's raw value, the
            // channel a pop-up shows) and change nothing: a greyed control hears them too, as the
            // toolkit tells it. MouseExit follows the entry that was raised, so what it showed goes.
            if (!c->Has_Handler(QStringLiteral("MouseEnter")) && !c->Has_Handler(QStringLiteral("MouseExit")))
                return false;
            w->setProperty(kEnteredProperty, true);
            c->Fire(QStringLiteral("MouseEnter"));
            return false;
        case QEvent::Leave:
            if (w->property(kEnteredProperty).toBool()) {
                w->setProperty(kEnteredProperty, false);
                c->Fire(QStringLiteral("MouseExit"));
            }
            return false;
        case QEvent::FocusIn:
            if (!w->property(kHasFocusProperty).toBool()) {
                w->setProperty(kHasFocusProperty, true);
                c->Fire(QStringLiteral("GotFocus"));
            }
            return false;
        case QEvent::FocusOut: {
            // Focus that leaves because a dialog or menu opened or the window went to the back has
            // not really moved: the control keeps it as far as its handlers are concerned.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            if (w->property(kHasFocusProperty).toBool()) {
                w->setProperty(kHasFocusProperty, false);
                c->Fire(QStringLiteral("LostFocus"));
            }
            return false;
        }
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(event);
            Event_Args args;
            args.key = ke->key();
            args.text = ke->text();
            args.modifiers = ke->modifiers();
            return c->Fire_Input(QStringLiteral("KeyDown"), args, w);
        }
        default:
            return false;
        }
    }

private:
    using QObject::QObject;
};

QStringList Mouse_Events()
{
    return {"MouseDown", "MouseUp", "MouseDrag", "MouseMove", "MouseEnter", "MouseExit", "DoubleClick"};
}
QStringList Focus_Events() { return {"GotFocus", "LostFocus", "KeyDown"}; }

bool Mask_Char_Accepts(QChar m, QChar c)
{
    switch (m.unicode()) {
    case '#': case '9': case '0': return c.isDigit() && c.unicode() < 128;
    case 'A': case 'a': case 'L': case '?': return c.isLetter();
    case '&': case 'C': case 'X': return true;
    default: return c == m;
    }
}

class Mask_Validator : public QValidator {
public:
    Mask_Validator(Text_Field* field) : QValidator(field), m_field(field) {}
    State validate(QString& input, int&) const override
    {
        if (m_field->Accepts(input))
            return Acceptable;
        // Refused paste or drop: only a character the file cannot hold is worth a beep.
        if (m_field->Mac_Roman_Only() && !Fits_Mac_Roman(input))
            Beep();
        return Invalid;
    }

private:
    Text_Field* m_field;
};

class Mac_Roman_Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        if (Fits_Mac_Roman(input))
            return Acceptable;
        Beep();  // only user edits bring such characters: code writes names read from files
        return Invalid;
    }
};
}  // namespace

void Restrict_To_Mac_Roman(QLineEdit* edit)
{
    if (!edit)
        return;
    edit->setValidator(new Mac_Roman_Validator(edit));
}

void Control::Watch_Input(QWidget* w)
{
    if (QCoreApplication::instance())
        w->installEventFilter(Input_Filter::Instance());
}

// ---- Label ----

Label::Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Watch_Input(this);
}

void Label::Set_Text_Color(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    setPalette(p);
}

QStringList Label::Supported_Events() const { return Mouse_Events(); }

// ---- Text field ----

Text_Field::Text_Field(QWidget* parent) : QLineEdit(parent)
{
    Watch_Input(this);
    connect(this, &QLineEdit::textChanged, this, [this] { Fire(QStringLiteral("TextChange")); });
    Update_Validator();
}

void Text_Field::Set_Mac_Roman_Only(bool on)
{
    m_mac_roman_only = on;
    Update_Validator();
}

bool Text_Field::Accepts(const QString& text) const
{
    if (m_limit > 0 && text.size() > m_limit)
        return false;
    if (m_mac_roman_only && !Fits_Mac_Roman(text))
        return false;
    if (m_mask.isEmpty())
        return true;
    if (text.size() > m_mask.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!Mask_Char_Accepts(m_mask.at(i), text.at(i)))
            return false;
    return true;
}

void Text_Field::Update_Validator()
{
    // A validator only watches edits; setText() bypasses it, so code can still write "T" or "".
    if (m_mask.isEmpty() && m_limit <= 0 && !m_mac_roman_only) {
        delete validator();
        setValidator(nullptr);
        setAcceptDrops(true);
        return;
    }
    // The mask validator asks the field, so one that is already set serves any mask and limit.
    if (!dynamic_cast<const Mask_Validator*>(validator())) {
        delete validator();
        setValidator(new Mask_Validator(this));
    }
    setAcceptDrops(m_mask.isEmpty() && m_limit <= 0);
}

void Text_Field::Set_Mask(const QString& mask)
{
    if (mask == m_mask)
        return;
    m_mask = mask;
    Update_Validator();
}

void Text_Field::Set_Limit_Text(int limit)
{
    if (qMax(0, limit) == m_limit)
        return;
    m_limit = qMax(0, limit);
    Update_Validator();
}

void Text_Field::keyPressEvent(QKeyEvent* event)
{
    // The validator lets typing through while the field holds a text code wrote that the mask does
    // not admit ("T"), so typed characters are checked here as well.
    // Ctrl (and Ctrl+Shift) with a letter is an editing command (select all, copy, undo ...), not
    // typing, even where the key carries the letter as its text; AltGr (Ctrl+Alt) still types.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool command = mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier)
                         || mods.testFlag(Qt::MetaModifier);
    const QString typed = command ? QString() : event->text();
    if ((!m_mask.isEmpty() || m_limit > 0 || m_mac_roman_only) && !typed.isEmpty() && typed.at(0).isPrint()) {
        QString candidate = text();
        int at = cursorPosition();
        if (hasSelectedText()) {
            at = selectionStart();
            candidate.remove(at, selectedText().size());
        }
        candidate.insert(at, typed);
        if (!Accepts(candidate)) {
            // A character the file cannot hold is an error worth hearing; a mask quietly filters.
            if (m_mac_roman_only && !Fits_Mac_Roman(typed))
                Beep();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

bool Text_Field::event(QEvent* event)
{
    // On its window's activation the toolkit drops, a turn of the event loop later, the selection
    // of a line edit that has no focus by then. When the window system passes the activation on
    // within that turn and back later (a message box over a tool window closing: the window under
    // the pointer, the manager's choice, then the window the program asks for), that would catch
    // the field that has the window's keyboard too, and give it back unselected. That field keeps
    // its selection, as it does whenever its window is left.
    if (event->type() == QEvent::WindowActivate && window()->focusWidget() == this)
        return QWidget::event(event);
    return QLineEdit::event(event);
}

void Text_Field::Set_Text(const QString& t)
{
    setText(t);
    // An empty text has its caret at the start already. A TextChange handler that put another text
    // back or selected part of it has the last word. The cheap tests go first: a refresh sets
    // thousands of texts.
    const int caret = cursorPosition();
    if (caret != 0 && caret == t.size() && !hasSelectedText() && !hasFocus() && text() == t)
        setCursorPosition(0);
}

int Text_Field::Sel_Start() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
int Text_Field::Sel_Length() const { return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0; }

void Text_Field::Set_Selection(int start, int length)
{
    start = qBound(0, start, static_cast<int>(text().size()));
    length = qBound(0, length, static_cast<int>(text().size()) - start);
    if (length == 0)
        setCursorPosition(start);
    else
        setSelection(start, length);
}

void Text_Field::Select_All()
{
    selectAll();
    m_select_all_asked = true;
}

void Text_Field::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The press that gave the focus comes next and would place the caret.
    m_keep_for_press = m_select_all_asked && event->reason() == Qt::MouseFocusReason;
    m_select_all_asked = false;
    m_keeping = false;
}

void Text_Field::focusOutEvent(QFocusEvent* event)
{
    m_select_all_asked = m_keep_for_press = m_keeping = false;
    QLineEdit::focusOutEvent(event);
}

void Text_Field::mousePressEvent(QMouseEvent* event)
{
    const bool keep = m_keep_for_press && event->button() == Qt::LeftButton;
    m_keep_for_press = false;
    if (keep) {
        m_keeping = true;
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void Text_Field::mouseMoveEvent(QMouseEvent* event)
{
    if (m_keeping) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void Text_Field::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that a MouseDown handler took never reached mousePressEvent: its release ends the wait.
    m_keep_for_press = false;
    if (m_keeping && event->button() == Qt::LeftButton) {
        m_keeping = false;
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

namespace {

// A field's own colours apply while it takes input: a disabled field keeps the style's disabled
// look, so that the user can tell it refuses typing.
void Set_Enabled_Color(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Active, role, c);
    p.setColor(QPalette::Inactive, role, c);
    w->setPalette(p);
}

}  // namespace

void Text_Field::Set_Text_Color(const QColor& c) { Set_Enabled_Color(this, QPalette::Text, c); }

void Text_Field::Set_Back_Color(const QColor& c) { Set_Enabled_Color(this, QPalette::Base, c); }

QStringList Text_Field::Supported_Events() const
{
    return QStringList{"TextChange"} + Focus_Events() + Mouse_Events();
}

// ---- Text area ----

Text_Area::Text_Area(QWidget* parent) : QPlainTextEdit(parent)
{
    // Tab moves the keyboard focus on, as in every other field; a text area takes no tab characters.
    setTabChangesFocus(true);
    Watch_Input(this);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        const QString now = toPlainText();
        const bool too_long = !m_code_writes && m_limit > 0 && now.size() > m_limit && now.size() > m_last_text.size();
        // A text code wrote outside Mac Roman is not held against the user.
        const bool fits = m_code_writes || !m_mac_roman_only || Fits_Mac_Roman(now) || !Fits_Mac_Roman(m_last_text);
        if (too_long || !fits) {
            if (!fits)
                Beep();
            // Typing past the limit or outside Mac Roman is undone; the cursor stays where it was.
            QSignalBlocker block(this);
            const int cursor = textCursor().position();
            setPlainText(m_last_text);
            QTextCursor tc = textCursor();
            tc.setPosition(qMin(cursor, static_cast<int>(m_last_text.size())));
            setTextCursor(tc);
            return;
        }
        if (now == m_last_text)
            return;
        m_last_text = now;
        Fire(QStringLiteral("TextChange"));
    });
}

void Text_Area::Set_Text(const QString& t)
{
    if (t == toPlainText())
        return;
    // Code may write past the typing limit and outside Mac Roman.
    const bool was = m_code_writes;
    m_code_writes = true;
    setPlainText(t);
    m_code_writes = was;
}

void Text_Area::Append_Text(const QString& t) { Set_Text(toPlainText() + t); }

QStringList Text_Area::Supported_Events() const
{
    return QStringList{"TextChange"} + Focus_Events() + Mouse_Events();
}

// ---- Buttons ----

Push_Button::Push_Button(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    Watch_Input(this);
    connect(this, &QAbstractButton::clicked, this, [this] { Fire(QStringLiteral("Action")); });
}

void Push_Button::Push() { click(); }

QStringList Push_Button::Supported_Events() const
{
    return QStringList{"Action"} + Focus_Events() + Mouse_Events();
}

Bevel_Button::Bevel_Button(QWidget* parent) : Push_Button(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Bevel_Button::Set_Text_Color(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, c);
    setPalette(p);
}

Check_Box::Check_Box(QWidget* parent) : QCheckBox(parent)
{
    Watch_Input(this);
    connect(this, &QAbstractButton::toggled, this, [this] { Fire(QStringLiteral("Action")); });
}

QStringList Check_Box::Supported_Events() const
{
    return QStringList{"Action"} + Focus_Events() + Mouse_Events();
}

Radio_Button::Radio_Button(QWidget* parent) : QRadioButton(parent)
{
    setAutoExclusive(false);
    Watch_Input(this);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        if (QWidget* p = parentWidget())
            for (Radio_Button* other : p->findChildren<Radio_Button*>(Qt::FindDirectChildrenOnly))
                if (other != this && other->isChecked())
                    other->setChecked(false);
        Fire(QStringLiteral("Action"));
    });
}

void Radio_Button::nextCheckState()
{
    // A click selects; it never clears a selected radio button. A click on the selected one reports
    // its Action again, so a handler can treat it as "switch off" where that is allowed.
    if (!isChecked())
        setChecked(true);
    else
        Fire(QStringLiteral("Action"));
}

QStringList Radio_Button::Supported_Events() const
{
    return QStringList{"Action"} + Focus_Events() + Mouse_Events();
}

// ---- Pop-up menu ----

Popup_Menu::Popup_Menu(QWidget* parent) : QComboBox(parent)
{
    // With a placeholder, QComboBox does not select the first row added to an empty menu.
    setPlaceholderText(QStringLiteral(" "));
    Watch_Input(this);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { Fire(QStringLiteral("Change")); });
}

QString Popup_Menu::Shown_Text() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // The style draws the label one pixel in from the field's left edge and clips it at the right
    // edge: a text one pixel too wide would lose its last pixel column instead of ending in "…".
    return opt.fontMetrics.elidedText(opt.currentText, Qt::ElideRight, field.width() - 1);
}

// Narrow design widths cut long entries; an ellipsis shows that the entry goes on, and hovering
// shows it whole.
void Popup_Menu::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    opt.currentText = Shown_Text();
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

bool Popup_Menu::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const QString whole = currentText();
        if (Shown_Text() != whole) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), whole, this);
            return true;
        }
    }
    return QComboBox::event(event);
}

void Popup_Menu::Set_List_Index(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void Popup_Menu::Add_Row(const QString& text) { addItem(text); }
void Popup_Menu::Add_Row(const QString& text, const QVariant& tag) { addItem(text, tag); }
void Popup_Menu::Add_Rows(const QStringList& rows) { addItems(rows); }

void Popup_Menu::Add_Rows(const QStringList& rows, const QVariantList& tags)
{
    auto* items_model = qobject_cast<QStandardItemModel*>(model());
    if (!items_model || count() > 0 || rows.isEmpty()) {
        for (int i = 0; i < rows.size(); ++i)
            addItem(rows[i], i < tags.size() ? tags[i] : QVariant());
        return;
    }
    // All rows in one insertion, as addItems() does: one model notification instead of one per row.
    QList<QStandardItem*> items;
    items.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        auto* item = new QStandardItem(rows[i]);
        if (i < tags.size() && tags[i].isValid())
            item->setData(tags[i], Qt::UserRole);
        items.append(item);
    }
    items_model->invisibleRootItem()->insertRows(0, items);
}

void Popup_Menu::Insert_Row(int row, const QString& text, const QVariant& tag)
{
    insertItem(qBound(0, row, count()), text, tag);
}

void Popup_Menu::Remove_Row(int row)
{
    if (row >= 0 && row < count())
        removeItem(row);
}

void Popup_Menu::Delete_All_Rows()
{
    const QSignalBlocker block(this);
    clear();
}

QVariant Popup_Menu::Row_Tag(int row) const { return itemData(row); }
void Popup_Menu::Set_Row_Tag(int row, const QVariant& tag)
{
    if (row >= 0 && row < count())
        setItemData(row, tag);
}

int Popup_Menu::Find_Tag(const QVariant& tag) const
{
    for (int i = 0; i < count(); ++i)
        if (itemData(i) == tag)
            return i;
    return -1;
}

QStringList Popup_Menu::Supported_Events() const
{
    return QStringList{"Change"} + Focus_Events() + Mouse_Events();
}

// ---- Containers and shapes ----

Group_Box::Group_Box(QWidget* parent) : QGroupBox(parent) { Watch_Input(this); }
QStringList Group_Box::Supported_Events() const { return Mouse_Events(); }

Placard::Placard(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    Watch_Input(this);
}

void Placard::Set_Value(int value)
{
    m_value = value;
    setFrameShadow(value ? QFrame::Sunken : QFrame::Raised);
}

QStringList Placard::Supported_Events() const { return Mouse_Events(); }

Rectangle::Rectangle(QWidget* parent) : QWidget(parent) { Watch_Input(this); }

void Rectangle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), fill_color);
    if (border_width <= 0)
        return;
    const QColor tl = top_left_color.isValid() ? top_left_color : border_color;
    const QColor br = bottom_right_color.isValid() ? bottom_right_color : border_color;
    const int b = border_width;
    p.fillRect(0, 0, width(), b, tl);
    p.fillRect(0, 0, b, height(), tl);
    p.fillRect(0, height() - b, width(), b, br);
    p.fillRect(width() - b, 0, b, height(), br);
}

QStringList Rectangle::Supported_Events() const { return Mouse_Events(); }

Line::Line(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::Set_End_Points(QPoint p1, QPoint p2)
{
    const int pad = qMax(1, border_width);
    const QRect box = QRect(p1, p2).normalized().adjusted(0, 0, pad, pad);
    setGeometry(box);
    m_p1 = p1;
    m_p2 = p2;
    update();
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(line_color, qMax(1, border_width), Qt::SolidLine, Qt::SquareCap));
    p.drawLine(m_p1 - pos(), m_p2 - pos());
}

Canvas::Canvas(QWidget* parent) : QWidget(parent) { Watch_Input(this); }

void Canvas::Set_Mouse_Transparent(bool on)
{
    m_mouse_transparent = on;
    Update_Click_Area();
}

bool Canvas::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved: {
        // The child may still be under construction: watch it whatever it turns out to be.
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        Update_Click_Area();
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

bool Canvas::eventFilter(QObject* watched, QEvent* event)
{
    if (m_mouse_transparent && watched->parent() == this) {
        switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Move:
        case QEvent::Resize:
            Update_Click_Area();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Canvas::Update_Click_Area()
{
    if (!m_mouse_transparent) {
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        clearMask();
        return;
    }
    // Clicks pass through the canvas to what lies beneath it, except where one of its own shown
    // children stands: those keep their clicks. (Transparency alone would blind the children too.)
    QRegion area;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            area += child->geometry();
    setAttribute(Qt::WA_TransparentForMouseEvents, area.isEmpty());
    if (area.isEmpty())
        clearMask();
    else
        setMask(area);
}

void Canvas::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (!m_backdrop.isNull())
        p.drawPixmap(0, 0, m_backdrop);
    Event_Args args;
    args.painter = &p;
    args.area = event->rect();
    Fire(QStringLiteral("Paint"), args);
}

QStringList Canvas::Supported_Events() const { return QStringList{"Paint"} + Mouse_Events() + Focus_Events(); }

// ---- Value controls ----

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTracking(false);
    Watch_Input(this);
    connect(this, &QAbstractSlider::valueChanged, this, [this] { Fire(QStringLiteral("ValueChanged")); });
}

QStringList Slider::Supported_Events() const { return QStringList{"ValueChanged"} + Mouse_Events(); }

Scroll_Bar::Scroll_Bar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setTracking(false);
    Watch_Input(this);
    connect(this, &QAbstractSlider::valueChanged, this, [this] { Fire(QStringLiteral("ValueChanged")); });
}

QStringList Scroll_Bar::Supported_Events() const { return QStringList{"ValueChanged"} + Mouse_Events(); }

Progress_Bar::Progress_Bar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    setRange(0, 100);
    setValue(0);
}

void Progress_Bar::Set_Value(int v) { setValue(qBound(minimum(), v, maximum())); }
void Progress_Bar::Set_Maximum(int m) { setMaximum(qMax(minimum(), m)); }

Progress_Wheel::Progress_Wheel(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
}

void Progress_Wheel::showEvent(QShowEvent*) { m_timer->start(); }
void Progress_Wheel::hideEvent(QHideEvent*) { m_timer->stop(); }

void Progress_Wheel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    const double r = qMin(width(), height()) / 2.0 - 2;
    for (int i = 0; i < 12; ++i) {
        const double angle = (i * 30.0) * M_PI / 180.0;
        QColor col = palette().color(QPalette::WindowText);
        col.setAlphaF(((i - m_step + 12) % 12 + 1) / 12.0);
        p.setPen(QPen(col, qMax(1.5, r / 6), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(std::cos(angle), std::sin(angle)) * r * 0.45,
                   c + QPointF(std::cos(angle), std::sin(angle)) * r);
    }
}

Image_Well::Image_Well(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    Watch_Input(this);
}

bool Image_Well::Set_Image(const QString& path)
{
    QPixmap pixmap(path);
    Set_Image(pixmap);
    return !pixmap.isNull();
}

void Image_Well::Set_Image(const QPixmap& pixmap)
{
    if (pixmap.isNull() || (pixmap.width() <= width() && pixmap.height() <= height()))
        setPixmap(pixmap);
    else
        setPixmap(pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QStringList Image_Well::Supported_Events() const { return Mouse_Events(); }

// ---- Tab panel ----

Tab_Panel::Tab_Panel(QWidget* parent) : QWidget(parent), m_bar(new QTabBar(this))
{
    m_bar->setExpanding(false);
    m_bar->setDrawBase(false);
    connect(m_bar, &QTabBar::currentChanged, this, [this](int page) {
        Show_Page(page);
        Fire(QStringLiteral("Change"));
    });
}

void Tab_Panel::Set_Tabs(const QStringList& captions)
{
    const QSignalBlocker block(m_bar);
    while (m_bar->count() > 0)
        m_bar->removeTab(0);
    for (const QString& c : captions)
        m_bar->addTab(c);
    while (m_pages.size() < captions.size()) {
        auto* page = new QWidget(this);
        page->setGeometry(rect());
        m_pages.append(page);
    }
    m_bar->raise();
    m_bar->setCurrentIndex(captions.isEmpty() ? -1 : 0);
    Show_Page(m_bar->currentIndex());
    resizeEvent(nullptr);
}

int Tab_Panel::Page_Count() const { return m_bar->count(); }
QWidget* Tab_Panel::Page(int page) const { return page >= 0 && page < m_pages.size() ? m_pages[page] : nullptr; }
int Tab_Panel::Value() const { return m_bar->currentIndex(); }

void Tab_Panel::Set_Value(int page)
{
    if (page >= 0 && page < m_bar->count())
        m_bar->setCurrentIndex(page);
}

QString Tab_Panel::Caption(int page) const { return m_bar->tabText(page); }
void Tab_Panel::Set_Caption(int page, const QString& caption)
{
    m_bar->setTabText(page, caption);
    resizeEvent(nullptr);
}

void Tab_Panel::Show_Page(int page)
{
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(i == page);
    m_bar->raise();
}

void Tab_Panel::resizeEvent(QResizeEvent*)
{
    for (QWidget* page : m_pages)
        page->setGeometry(rect());
    const QSize hint = m_bar->sizeHint();
    const int w = qMin(hint.width(), width());
    m_bar->setGeometry((width() - w) / 2, 0, w, hint.height());
}

void Tab_Panel::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, m_bar->sizeHint().height() / 2, 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    p.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

QStringList Tab_Panel::Supported_Events() const { return QStringList{"Change", "Open"}; }

}  // namespace Platform
