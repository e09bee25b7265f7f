#include "platform/LayoutBuilder.h"

#include "platform/Keyboard.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QSet>

namespace Platform {

namespace {
const char* const kLayoutRootProperty = "kelmiran_layout_root";
const char* const kLayoutOriginProperty = "kelmiran_layout_origin";
constexpr int kSystemTextSize = 12;
constexpr qint64 kMaxLayoutFileSize = 8 * 1024 * 1024;

QString Str(const QJsonObject& r, const char* key) { return r.value(QLatin1String(key)).toString(); }
int Int(const QJsonObject& r, const char* key, int fallback = 0)
{
    const QJsonValue v = r.value(QLatin1String(key));
    return v.isDouble() ? v.toInt(fallback) : fallback;
}
bool Bool(const QJsonObject& r, const char* key, bool fallback)
{
    const QJsonValue v = r.value(QLatin1String(key));
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toInt() != 0;
    return fallback;
}
bool Has(const QJsonObject& r, const char* key) { return r.contains(QLatin1String(key)); }

QStringList String_List(const QJsonObject& r, const char* list_key, const char* cr_key = nullptr)
{
    QStringList out;
    const QJsonValue v = r.value(QLatin1String(list_key));
    if (v.isArray()) {
        for (const QJsonValue& e : v.toArray())
            out << (e.isDouble() ? QString::number(e.toDouble()) : e.toString());
        return out;
    }
    if (cr_key) {
        QString text = Str(r, cr_key);
        if (text.isEmpty())
            return out;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
        out = text.split(QLatin1Char('\r'));
        // A trailing CR closes the last entry; it does not open an empty one.
        if (text.endsWith(QLatin1Char('\r')))
            out.removeLast();
    }
    return out;
}

QColor Color(const QJsonValue& v)
{
    if (v.isDouble())
        return QColor::fromRgb(static_cast<QRgb>(v.toInteger()) | 0xFF000000u);
    QString s = v.toString().trimmed();
    if (s.startsWith(QLatin1String("&c"), Qt::CaseInsensitive))
        s = s.mid(2);
    if (s.startsWith(QLatin1Char('#')))
        s = s.mid(1);
    bool ok = false;
    const uint rgb = s.left(6).toUInt(&ok, 16);
    return ok && s.size() >= 6 ? QColor::fromRgb(rgb | 0xFF000000u) : QColor();
}

Qt::Alignment Text_Align(int value)
{
    switch (value) {
    case 1: return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QJsonObject Overlay(QJsonObject base, const QJsonObject& top)
{
    for (auto it = top.begin(); it != top.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// The keys a record of each kind may hold; anything else is a typo or a setting the kind ignores.
const QSet<QString>& Common_Keys()
{
    static const QSet<QString> keys{
        "Kind", "Name", "Index", "Parent", "Page", "Left", "Top", "Width", "Height", "TabIndex",
        "Visible", "Enabled", "HelpTag", "AcceptFocus", "Transparent", "TextSize", "Bold", "Italic",
        "Underline", "Text", "Caption", "TextAlign", "TextColor", "BackColor", "Events"};
    return keys;
}

const QHash<QString, QSet<QString>>& Kind_Keys()
{
    static const QHash<QString, QSet<QString>> keys{
        {"canvas", {"MouseTransparent"}},
        {"tab_panel", {"Tabs", "TabDefinition", "Value"}},
        {"group_box", {}},
        {"placard", {"Value"}},
        {"label", {"Multiline", "Selectable"}},
        {"text_field", {"Mask", "LimitText", "ReadOnly", "Password", "Border", "CueText", "Alignment"}},
        {"text_area", {"LimitText", "ReadOnly", "Border", "ScrollbarVertical", "ScrollbarHorizontal"}},
        {"push_button", {"Default", "Cancel"}},
        {"bevel_button", {"ButtonType", "Value"}},
        {"check_box", {"Value", "State"}},
        {"radio_button", {"Value"}},
        {"popup_menu", {"Items", "InitialValue", "Tags", "ListIndex"}},
        {"list_box", {"ColumnCount", "ColumnWidths", "HasHeading", "Headings", "EditableColumns", "DragReorder",
                      "RowsDraggable", "SortedColumn", "SortDirections", "Rows", "MultipleSelection"}},
        {"slider", {"Minimum", "Maximum", "Value", "LineStep", "PageStep", "LiveScroll"}},
        {"scroll_bar", {"Minimum", "Maximum", "Value", "LineStep", "PageStep", "LiveScroll"}},
        {"progress_bar", {"Maximum", "Value"}},
        {"progress_wheel", {}},
        {"image_well", {"Image"}},
        {"rectangle", {"FillColor", "BorderColor", "BorderWidth", "TopLeftColor", "BottomRightColor"}},
        {"line", {"X1", "Y1", "X2", "Y2", "BorderWidth", "LineColor"}},
    };
    return keys;
}

QString Describe(const QJsonObject& r, const QString& source)
{
    QString id = Str(r, "Name");
    if (Has(r, "Index"))
        id += QStringLiteral("(%1)").arg(Int(r, "Index"));
    return QStringLiteral("%1: %2").arg(source, id.isEmpty() ? QStringLiteral("<unnamed>") : id);
}

bool Parse_Layout(const QByteArray& json, const QString& source, QList<QJsonObject>* records,
                  QStringList* errors)
{
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &perr);
    if (doc.isNull() || !doc.isObject()) {
        *errors << QStringLiteral("%1: not a layout (%2)").arg(source, perr.errorString());
        return false;
    }
    const QJsonObject root = doc.object();
    QHash<QString, QJsonObject> defaults;
    const QJsonObject d = root.value(QLatin1String("defaults")).toObject();
    for (auto it = d.begin(); it != d.end(); ++it)
        defaults.insert(it.key(), it.value().toObject());
    const QJsonValue controls = root.value(QLatin1String("controls"));
    if (!controls.isArray()) {
        *errors << QStringLiteral("%1: no \"controls\" list").arg(source);
        return false;
    }
    bool ok = true;
    for (const QJsonValue& v : controls.toArray()) {
        if (!v.isObject()) {
            *errors << QStringLiteral("%1: a record that is not an object").arg(source);
            ok = false;
            continue;
        }
        QJsonObject base = v.toObject();
        const QJsonValue members = base.take(QLatin1String("Members"));
        QList<QJsonObject> expanded;
        if (members.isArray()) {
            for (const QJsonValue& m : members.toArray())
                expanded << Overlay(base, m.toObject());
        } else {
            expanded << base;
        }
        for (const QJsonObject& r : expanded)
            records->append(Overlay(defaults.value(Str(r, "Kind")), r));
    }
    return ok;
}
}  // namespace

// ---- Registry ----

void Control_Registry::Register(const QString& name, int index, QWidget* control)
{
    m_controls[name].insert(index < 0 ? -1 : index, control);
}

QWidget* Control_Registry::Find(const QString& name, int index) const
{
    const auto it = m_controls.constFind(name);
    if (it == m_controls.constEnd())
        return nullptr;
    return it.value().value(index < 0 ? -1 : index).data();
}

QList<int> Control_Registry::Indexes(const QString& name) const
{
    QList<int> out;
    for (int i : m_controls.value(name).keys())
        if (i >= 0)
            out << i;
    return out;
}

bool Control_Registry::Is_Array(const QString& name) const
{
    // Elements are keyed from 0 and a single control at -1, so the last key tells.
    const auto it = m_controls.constFind(name);
    return it != m_controls.constEnd() && !it->isEmpty() && it->lastKey() >= 0;
}

int Control_Registry::Count() const
{
    int n = 0;
    for (const auto& m : m_controls)
        n += static_cast<int>(m.size());
    return n;
}

// ---- Resolvers ----

Handler_Resolver Resolve_From(const Handler_Table& table)
{
    return [table](const QString& name) { return table.value(name); };
}

Handler_Resolver Resolve_Any(const QList<Handler_Resolver>& resolvers)
{
    return [resolvers](const QString& name) {
        for (const Handler_Resolver& r : resolvers)
            if (r)
                if (Handler h = r(name))
                    return h;
        return Handler();
    };
}

Handler_Resolver Resolve_Invokable(QObject* target)
{
    QPointer<QObject> guard(target);
    return [guard](const QString& name) -> Handler {
        if (!guard)
            return Handler();
        const QMetaObject* meta = guard->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal || QString::fromLatin1(method.name()) != name)
                continue;
            const QList<QByteArray> types = method.parameterTypes();
            if (types.size() > 2 || (types.size() >= 1 && !types[0].endsWith('*')) ||
                (types.size() == 2 && types[1] != "Platform::Event_Args*"))
                continue;
            const bool returns_bool = method.returnMetaType().id() == QMetaType::Bool;
            Typed_Handler typed;
            if (!types.isEmpty()) {
                const QByteArray wanted = types[0].chopped(1);
                typed.takes = QString::fromLatin1(wanted);
                typed.fits = [wanted](QWidget* w) { return w && w->inherits(wanted.constData()); };
            }
            typed.call = [guard, method, types, returns_bool](QWidget* control, Event_Args& args) {
                if (!guard)
                    return false;
                bool result = false;
                QGenericReturnArgument ret =
                    returns_bool ? QGenericReturnArgument("bool", &result) : QGenericReturnArgument();
                Event_Args* args_ptr = &args;
                if (types.isEmpty())
                    method.invoke(guard, Qt::DirectConnection, ret);
                else if (types.size() == 1)
                    method.invoke(guard, Qt::DirectConnection, ret, QGenericArgument(types[0].constData(), &control));
                else
                    method.invoke(guard, Qt::DirectConnection, ret, QGenericArgument(types[0].constData(), &control),
                                  QGenericArgument(types[1].constData(), &args_ptr));
                return result;
            };
            if (!typed.fits)
                return typed.call;
            return typed;
        }
        return Handler();
    };
}

bool Handler_Fits(const Handler& handler, QWidget* control, QString* takes)
{
    const Typed_Handler* typed = handler.target<Typed_Handler>();
    if (!typed || !typed->fits || typed->fits(control))
        return true;
    if (takes)
        *takes = typed->takes;
    return false;
}

// ---- Loading ----

bool Load_Layout(const QString& path, QList<QJsonObject>* records, QStringList* errors)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *errors << QStringLiteral("%1: cannot be read").arg(path);
        return false;
    }
    if (file.size() > kMaxLayoutFileSize) {
        *errors << QStringLiteral("%1: too large for a layout").arg(path);
        return false;
    }
    return Parse_Layout(file.readAll(), path, records, errors);
}

QList<QPair<QString, QString>> Record_Events(const QJsonObject& r)
{
    QList<QPair<QString, QString>> out;
    const QJsonValue events = r.value(QLatin1String("Events"));
    const QString name = Str(r, "Name");
    if (events.isArray()) {
        for (const QJsonValue& e : events.toArray())
            out.append({e.toString(), name + QLatin1Char('_') + e.toString()});
    } else if (events.isObject()) {
        const QJsonObject o = events.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            out.append({it.key(), it.value().toString()});
    }
    return out;
}

QStringList Unresolved_Handlers(const QStringList& layout_paths, const Handler_Resolver& resolver,
                                QStringList* errors)
{
    QStringList missing;
    QStringList errs;
    for (const QString& path : layout_paths) {
        QList<QJsonObject> records;
        Load_Layout(path, &records, &errs);
        for (const QJsonObject& r : records)
            for (const auto& [event, handler] : Record_Events(r))
                if ((!resolver || !resolver(handler)) && !missing.contains(handler))
                    missing << handler;
    }
    if (errors)
        *errors << errs;
    return missing;
}

// ---- Window coordinates ----

QPoint Window_Position(const QWidget* w)
{
    QPoint p;
    while (w && !w->property(kLayoutRootProperty).toBool() && !w->isWindow()) {
        p += w->pos();
        w = w->parentWidget();
    }
    return p;
}

void Set_Window_Position(QWidget* w, int left, int top)
{
    const QPoint origin = w->parentWidget() ? Window_Position(w->parentWidget()) : QPoint();
    w->move(left - origin.x(), top - origin.y());
}

QPoint Layout_Position(const QWidget* w) { return w->pos() + w->property(kLayoutOriginProperty).toPoint(); }

void Set_Layout_Position(QWidget* w, int left, int top)
{
    w->move(QPoint(left, top) - w->property(kLayoutOriginProperty).toPoint());
}

bool Own_Visible(const QWidget* w) { return !w->isHidden(); }
bool Own_Enabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

// ---- Builder ----

Layout_Builder::Layout_Builder(QWidget* content, Control_Registry* registry, Handler_Resolver resolver)
    : m_content(content), m_registry(registry), m_resolver(std::move(resolver))
{
    m_content->setProperty(kLayoutRootProperty, true);
    Install_Key_Tracker();
}

bool Layout_Builder::Build_From_Resource(const QString& path)
{
    QList<QJsonObject> records;
    QStringList errors;
    const bool loaded = Load_Layout(path, &records, &errors);
    m_errors << errors;
    const bool built = Build_Records(records, path);
    return loaded && built;
}

bool Layout_Builder::Build_From_Json(const QByteArray& json, const QString& source)
{
    QList<QJsonObject> records;
    QStringList errors;
    const bool parsed = Parse_Layout(json, source, &records, &errors);
    m_errors << errors;
    const bool built = Build_Records(records, source);
    return parsed && built;
}

bool Layout_Builder::Build_Records(const QList<QJsonObject>& records, const QString& source)
{
    const int errors_before = static_cast<int>(m_errors.size());
    QList<QPair<QWidget*, int>> tab_order;
    QList<QWidget*> created;
    for (const QJsonObject& r : records) {
        const QString where = Describe(r, source);
        QWidget* w = Create(r, where);
        if (!w)
            continue;
        created << w;
        if (Has(r, "TabIndex"))
            tab_order.append({w, Int(r, "TabIndex")});
    }
    for (QWidget* w : created)
        if (Control* c = As_Control(w))
            c->Fire(QStringLiteral("Open"));

    // Keyboard order among the controls of one parent follows TabIndex.
    QHash<QWidget*, QList<QPair<int, QWidget*>>> by_parent;
    for (const auto& [w, tab] : tab_order)
        if (w->focusPolicy() != Qt::NoFocus)
            by_parent[w->parentWidget()].append({tab, w});
    for (auto& list : by_parent) {
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int i = 1; i < list.size(); ++i)
            QWidget::setTabOrder(list[i - 1].second, list[i].second);
    }
    return m_errors.size() == errors_before;
}

QWidget* Layout_Builder::Parent_For(const QJsonObject& r, const QString& where, QPoint* origin)
{
    const QString parent_ref = Str(r, "Parent");
    QWidget* parent = m_content;
    if (!parent_ref.isEmpty()) {
        QString name = parent_ref;
        int index = -1;
        const int dollar = static_cast<int>(parent_ref.indexOf(QLatin1Char('$')));
        if (dollar >= 0) {
            name = parent_ref.left(dollar);
            bool ok = false;
            index = parent_ref.mid(dollar + 1).toInt(&ok);
            if (!ok || index < 0)
                index = -2;
        }
        QWidget* found = index == -2 ? nullptr : m_registry->Find(name, index);
        if (!found)
            Error(QStringLiteral("%1: parent %2 does not exist (yet)").arg(where, parent_ref));
        else
            parent = found;
    }
    if (auto* tabs = dynamic_cast<Tab_Panel*>(parent)) {
        const int page = Int(r, "Page");
        if (page >= 1) {
            if (QWidget* p = tabs->Page(page - 1))
                parent = p;
            else
                Error(QStringLiteral("%1: the tab panel has no page %2").arg(where).arg(page));
        }
    }
    *origin = parent == m_content ? QPoint() : Window_Position(parent);
    return parent;
}

QWidget* Layout_Builder::Create(const QJsonObject& r, const QString& where)
{
    const QString kind = Str(r, "Kind");
    const QString name = Str(r, "Name");
    const int index = Has(r, "Index") ? Int(r, "Index", -1) : -1;
    if (name.isEmpty()) {
        Error(QStringLiteral("%1: record without a name").arg(where));
        return nullptr;
    }
    if (Has(r, "Index") && index < 0) {
        Error(QStringLiteral("%1: bad index").arg(where));
        return nullptr;
    }
    if (m_registry->Find(name, index)) {
        Error(QStringLiteral("%1: made twice").arg(where));
        return nullptr;
    }
    const bool is_array = index >= 0;
    const bool name_is_array = m_registry->Is_Array(name);
    if ((m_registry->Find(name, -1) && is_array) || (name_is_array && !is_array)) {
        Error(QStringLiteral("%1: a name is either one control or an array").arg(where));
        return nullptr;
    }

    const auto kind_keys = Kind_Keys().constFind(kind);
    if (kind_keys != Kind_Keys().constEnd()) {
        QStringList unknown;
        for (auto it = r.begin(); it != r.end(); ++it)
            if (!Common_Keys().contains(it.key()) && !kind_keys->contains(it.key()))
                unknown << it.key();
        if (!unknown.isEmpty())
            Error(QStringLiteral("%1: unknown key %2 for a %3").arg(where, unknown.join(QStringLiteral(", ")), kind));
    }

    QPoint origin;
    QWidget* parent = Parent_For(r, where, &origin);
    QWidget* w = nullptr;
    if (kind == QLatin1String("label")) w = new Label(parent);
    else if (kind == QLatin1String("text_field")) w = new Text_Field(parent);
    else if (kind == QLatin1String("text_area")) w = new Text_Area(parent);
    else if (kind == QLatin1String("push_button")) w = new Push_Button(parent);
    else if (kind == QLatin1String("bevel_button")) w = new Bevel_Button(parent);
    else if (kind == QLatin1String("check_box")) w = new Check_Box(parent);
    else if (kind == QLatin1String("radio_button")) w = new Radio_Button(parent);
    else if (kind == QLatin1String("popup_menu")) w = new Popup_Menu(parent);
    else if (kind == QLatin1String("list_box")) w = new List_Box(parent);
    else if (kind == QLatin1String("group_box")) w = new Group_Box(parent);
    else if (kind == QLatin1String("placard")) w = new Placard(parent);
    else if (kind == QLatin1String("rectangle")) w = new Rectangle(parent);
    else if (kind == QLatin1String("line")) w = new Line(parent);
    else if (kind == QLatin1String("canvas")) w = new Canvas(parent);
    else if (kind == QLatin1String("slider")) w = new Slider(parent);
    else if (kind == QLatin1String("scroll_bar")) w = new Scroll_Bar(parent);
    else if (kind == QLatin1String("progress_bar")) w = new Progress_Bar(parent);
    else if (kind == QLatin1String("progress_wheel")) w = new Progress_Wheel(parent);
    else if (kind == QLatin1String("image_well")) w = new Image_Well(parent);
    else if (kind == QLatin1String("tab_panel")) w = new Tab_Panel(parent);
    if (!w) {
        Error(QStringLiteral("%1: unknown kind \"%2\"").arg(where, kind));
        return nullptr;
    }
    w->setObjectName(is_array ? QStringLiteral("%1$%2").arg(name).arg(index) : name);
    As_Control(w)->Set_Identity(name, index);
    m_registry->Register(name, index, w);
    w->setProperty(kLayoutOriginProperty, origin);
    Apply(w, r, origin, where);
    Bind_Events(w, r, where);
    return w;
}

void Layout_Builder::Apply(QWidget* w, const QJsonObject& r, QPoint origin, const QString& where)
{
    const QString kind = Str(r, "Kind");
    const QRect geometry(Int(r, "Left") - origin.x(), Int(r, "Top") - origin.y(), Int(r, "Width"), Int(r, "Height"));

    if (auto* line = dynamic_cast<Line*>(w)) {
        line->border_width = qMax(1, Int(r, "BorderWidth", 1));
        if (Has(r, "LineColor"))
            line->line_color = Color(r.value(QLatin1String("LineColor")));
        line->Set_End_Points(QPoint(Int(r, "X1"), Int(r, "Y1")) - origin, QPoint(Int(r, "X2"), Int(r, "Y2")) - origin);
    } else {
        w->setGeometry(geometry);
    }

    QFont font = w->font();
    const int size = Int(r, "TextSize");
    font.setPixelSize(size > 0 ? size : kSystemTextSize);
    font.setBold(Bool(r, "Bold", false));
    font.setItalic(Bool(r, "Italic", false));
    font.setUnderline(Bool(r, "Underline", false));
    // Most controls want the font they inherit; setting it anyway costs a font change event per
    // widget, which a pop-up menu answers by rebuilding its list (about half the build time).
    if (font != w->font())
        w->setFont(font);

    if (Has(r, "HelpTag"))
        w->setToolTip(Str(r, "HelpTag"));
    if (!Bool(r, "AcceptFocus", true))
        w->setFocusPolicy(Qt::NoFocus);
    const QColor text_color = Color(r.value(QLatin1String("TextColor")));
    const QColor back_color = Color(r.value(QLatin1String("BackColor")));
    const QString text = Has(r, "Text") ? Str(r, "Text") : Str(r, "Caption");

    if (auto* c = dynamic_cast<Label*>(w)) {
        c->setText(text);
        c->setAlignment(Text_Align(Int(r, "TextAlign")) | (Bool(r, "Multiline", false) ? Qt::AlignTop : Qt::AlignVCenter));
        c->setWordWrap(Bool(r, "Multiline", false));
        if (Bool(r, "Selectable", false))
            c->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (text_color.isValid())
            c->Set_Text_Color(text_color);
        if (!Bool(r, "Transparent", true) || back_color.isValid()) {
            c->setAutoFillBackground(true);
            if (back_color.isValid()) {
                QPalette p = c->palette();
                p.setColor(QPalette::Window, back_color);
                c->setPalette(p);
            }
        }
    } else if (auto* c = dynamic_cast<Text_Field*>(w)) {
        c->setText(text);
        c->Set_Mask(Str(r, "Mask"));
        c->Set_Limit_Text(Int(r, "LimitText"));
        c->setReadOnly(Bool(r, "ReadOnly", false));
        c->setFrame(Bool(r, "Border", true));
        if (Bool(r, "Password", false))
            c->setEchoMode(QLineEdit::Password);
        c->setPlaceholderText(Str(r, "CueText"));
        const int align = Int(r, "Alignment");
        if (align >= 1 && align <= 3)
            c->setAlignment(Text_Align(align - 1));
        if (text_color.isValid())
            c->Set_Text_Color(text_color);
        if (back_color.isValid())
            c->Set_Back_Color(back_color);
    } else if (auto* c = dynamic_cast<Text_Area*>(w)) {
        c->Set_Text(text);
        c->Set_Limit_Text(Int(r, "LimitText"));
        c->setReadOnly(Bool(r, "ReadOnly", false));
        c->setVerticalScrollBarPolicy(Bool(r, "ScrollbarVertical", false) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        c->setHorizontalScrollBarPolicy(Bool(r, "ScrollbarHorizontal", false) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        if (!Bool(r, "Border", true))
            c->setFrameShape(QFrame::NoFrame);
    } else if (auto* c = dynamic_cast<Bevel_Button*>(w)) {
        c->setText(text);
        c->Set_Sticky(Int(r, "ButtonType") != 0);
        if (c->isCheckable())
            c->setChecked(Bool(r, "Value", false));
        if (text_color.isValid())
            c->Set_Text_Color(text_color);
        c->setFocusPolicy(Bool(r, "AcceptFocus", false) ? Qt::StrongFocus : Qt::NoFocus);
    } else if (auto* c = dynamic_cast<Push_Button*>(w)) {
        c->setText(text);
        c->setDefault(Bool(r, "Default", false));
    } else if (auto* c = dynamic_cast<Check_Box*>(w)) {
        c->setText(text);
        c->setChecked(Bool(r, "Value", false) || Int(r, "State") == 1);
    } else if (auto* c = dynamic_cast<Radio_Button*>(w)) {
        c->setText(text);
        c->setChecked(Bool(r, "Value", false));
    } else if (auto* c = dynamic_cast<Popup_Menu*>(w)) {
        const QStringList items = String_List(r, "Items", "InitialValue");
        const QJsonArray tags = r.value(QLatin1String("Tags")).toArray();
        for (int i = 0; i < items.size(); ++i)
            c->Add_Row(items[i], i < tags.size() ? tags[i].toVariant() : QVariant());
        c->Set_List_Index(Has(r, "ListIndex") ? Int(r, "ListIndex", -1) : (items.isEmpty() ? -1 : 0));
    } else if (auto* c = dynamic_cast<List_Box*>(w)) {
        const QStringList headings = String_List(r, "Headings");
        c->Set_Column_Count(qMax(Int(r, "ColumnCount", 1), static_cast<int>(headings.size())));
        for (int i = 0; i < headings.size(); ++i)
            c->Set_Heading(i, headings[i]);
        c->Set_Has_Heading(Bool(r, "HasHeading", !headings.isEmpty()));
        c->Set_Column_Widths(Str(r, "ColumnWidths"));
        for (const QJsonValue& e : r.value(QLatin1String("EditableColumns")).toArray())
            c->Set_Column_Editable(e.toInt(), true);
        const QJsonArray dirs = r.value(QLatin1String("SortDirections")).toArray();
        for (int i = 0; i < dirs.size(); ++i)
            c->Set_Column_Sort_Direction(i, dirs[i].toInt());
        if (Has(r, "SortedColumn"))
            c->Set_Sorted_Column(Int(r, "SortedColumn", -1));
        c->Set_Multiple_Selection(Bool(r, "MultipleSelection", false));
        c->Set_Drag_Reorder(Bool(r, "DragReorder", false));
        c->Set_Rows_Draggable(Bool(r, "RowsDraggable", false));
        for (const QJsonValue& row : r.value(QLatin1String("Rows")).toArray()) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString();
            c->Add_Row(cells);
        }
    } else if (auto* c = dynamic_cast<Group_Box*>(w)) {
        c->setTitle(text);
    } else if (auto* c = dynamic_cast<Placard*>(w)) {
        c->Set_Value(Int(r, "Value"));
    } else if (auto* c = dynamic_cast<Rectangle*>(w)) {
        if (Has(r, "FillColor"))
            c->fill_color = Color(r.value(QLatin1String("FillColor")));
        if (Has(r, "BorderColor"))
            c->border_color = Color(r.value(QLatin1String("BorderColor")));
        if (Has(r, "TopLeftColor"))
            c->top_left_color = Color(r.value(QLatin1String("TopLeftColor")));
        if (Has(r, "BottomRightColor"))
            c->bottom_right_color = Color(r.value(QLatin1String("BottomRightColor")));
        c->border_width = Int(r, "BorderWidth", 1);
    } else if (auto* c = dynamic_cast<Canvas*>(w)) {
        c->Set_Mouse_Transparent(Bool(r, "MouseTransparent", false));
        c->setFocusPolicy(Bool(r, "AcceptFocus", false) ? Qt::StrongFocus : Qt::NoFocus);
    } else if (auto* c = dynamic_cast<QAbstractSlider*>(w)) {
        if (geometry.height() > geometry.width())
            c->setOrientation(Qt::Vertical);
        c->setRange(Int(r, "Minimum"), qMax(Int(r, "Minimum"), Int(r, "Maximum", 100)));
        c->setSingleStep(Int(r, "LineStep", 1));
        c->setPageStep(Int(r, "PageStep", 20));
        c->setTracking(Bool(r, "LiveScroll", false));
        c->setValue(Int(r, "Value"));
    } else if (auto* c = dynamic_cast<Progress_Bar*>(w)) {
        c->Set_Maximum(Int(r, "Maximum", 100));
        c->Set_Value(Int(r, "Value"));
    } else if (auto* c = dynamic_cast<Image_Well*>(w)) {
        const QString image = Str(r, "Image");
        if (!image.isEmpty() && !c->Set_Image(image))
            Error(QStringLiteral("%1: image %2 cannot be read").arg(where, image));
    } else if (auto* c = dynamic_cast<Tab_Panel*>(w)) {
        c->Set_Tabs(String_List(r, "Tabs", "TabDefinition"));
        c->Set_Value(Int(r, "Value"));
    }
    Q_UNUSED(kind);

    if (!Bool(r, "Enabled", true))
        w->setEnabled(false);
    if (!Bool(r, "Visible", true))
        w->setVisible(false);
    else if (w->parentWidget() && w->parentWidget()->isVisible())
        w->show();
}

void Layout_Builder::Bind_Events(QWidget* w, const QJsonObject& r, const QString& where)
{
    Control* c = As_Control(w);
    const QStringList supported = c->Supported_Events() + QStringList{QStringLiteral("Open")};
    for (const auto& [event, handler_name] : Record_Events(r)) {
        if (!supported.contains(event)) {
            Error(QStringLiteral("%1: no event %2 for this kind").arg(where, event));
            continue;
        }
        Handler h = m_resolver ? m_resolver(handler_name) : Handler();
        if (!h) {
            if (!m_unresolved.contains(handler_name))
                m_unresolved << handler_name;
            continue;
        }
        QString takes;
        if (!Handler_Fits(h, w, &takes)) {
            Error(QStringLiteral("%1: handler %2 takes a %3, not this kind").arg(where, handler_name, takes));
            continue;
        }
        c->Bind(event, std::move(h));
    }
}

}  // namespace Platform
