/*
 * Turns JSON layout text into live widgets under one content widget. Text is first read into
 * records, each made by laying a kind's defaults, a shared entry and one of its Members over one
 * another; a control is then made per usable record in list order, registered by name and index,
 * given its settings and bound to its handlers. Open is raised once the whole list has been worked
 * through. A record finds its parent through the registry, so a container has to be listed before
 * what it holds. Positions in records are window coordinates and become parent coordinates on the
 * way in. Problems are gathered as texts while the rest is still built, and the Tab order is
 * worked out last, over all the controls the builder has made.
 */
#include "platform/LayoutBuilder.h"

#include "platform/Dialog_Parent.h"
#include "platform/Keyboard.h"
#include "platform/Window_Place.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QSet>
#include <QTabBar>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

namespace {
// Marks the content widget, so that walks up the parent chain stop there and its own place inside
// a larger window does not enter the coordinates.
const char* const kLayoutRootProperty = "kelmiran_layout_root";
// In pixels; stands in for a TextSize that is missing, zero or negative.
constexpr int kSystemTextSize = 12;
// Tested against the file's size before anything is read, so a huge file costs no memory. A file
// of exactly this size still passes.
constexpr qint64 kMaxLayoutFileSize = 8 * 1024 * 1024;

QString Str(const QJsonObject& r, const char* key) { return r.value(QLatin1String(key)).toString(); }

// Takes a number or a hex text with or without a "&c" or "#" in front, and makes the result
// opaque: the number 255 becomes 0xFF0000FF, plain blue. A missing key reads as an empty text and
// gives an invalid colour, which several callers test to leave the control's own colour alone.
QColor Color(const QJsonValue& v)
{
    if (v.isDouble())
        return QColor::fromRgb(static_cast<QRgb>(v.toInteger()) | 0xFF000000u);
    QString s = v.toString().trimmed();
    if (s.startsWith(QLatin1String("&c"), Qt::CaseInsensitive))
        s = s.mid(2);
    if (s.startsWith(QLatin1Char('#')))
        s = s.mid(1);
    // At least six digits are needed and the first six count: "&cFF8000" and "FF800040" both give
    // FF8000, while "F80" parses as a number but is too short and gives an invalid colour.
    bool ok = false;
    const uint rgb = s.left(6).toUInt(&ok, 16);
    return ok && s.size() >= 6 ? QColor::fromRgb(rgb | 0xFF000000u) : QColor();
}

// Values count from 0 (left, centre, right) and an unknown one means left. A text field's
// Alignment counts from 1 and is shifted before it comes here.
Qt::Alignment Text_Align(int value)
{
    switch (value) {
    case 1: return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Works on one level: an object or array in `top` replaces the one in `base` as a whole, and a
// null in `top` counts as a value too. `base` is a copy, so the caller's object stays as it was.
QJsonObject Overlay(QJsonObject base, const QJsonObject& top)
{
    for (auto it = top.begin(); it != top.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// ---- Keys and kinds ----
// A record is read once into slots by key, so building looks each value up by number instead of
// searching the record's keys by name again and again.

#define LAYOUT_KEYS(X)                                                                                    \
    /* every kind */                                                                                      \
    X(Kind) X(Name) X(Index) X(Parent) X(Page) X(Left) X(Top) X(Width) X(Height) X(TabIndex) X(Visible)   \
    X(Enabled) X(HelpTag) X(AcceptFocus) X(Transparent) X(TextSize) X(Bold) X(Italic) X(Underline) X(Text) \
    X(Caption) X(TextAlign) X(TextColor) X(BackColor) X(Events)                                           \
    /* some kinds */                                                                                      \
    X(MouseTransparent) X(Tabs) X(TabDefinition) X(Value) X(Multiline) X(Selectable) X(Mask) X(LimitText)  \
    X(ReadOnly) X(Password) X(Border) X(CueText) X(Alignment) X(ScrollbarVertical) X(ScrollbarHorizontal) \
    X(Default) X(Cancel) X(ButtonType) X(State) X(Items) X(InitialValue) X(Tags) X(ListIndex)             \
    X(ColumnCount) X(ColumnWidths) X(HasHeading) X(Headings) X(EditableColumns) X(DragReorder)            \
    X(RowsDraggable) X(SortedColumn) X(SortDirections) X(Rows) X(MultipleSelection) X(RequiresSelection)  \
    X(Minimum) X(Maximum) X(LineStep) X(PageStep) X(LiveScroll) X(Image) X(FillColor) X(BorderColor)      \
    X(BorderWidth) X(TopLeftColor) X(BottomRightColor) X(X1) X(Y1) X(X2) X(Y2) X(LineColor)

// The numbers follow the order of LAYOUT_KEYS. A key meant for every kind has to stand before
// Events in that list, since the common keys are taken as a run from 0 up to Events. Count doubles
// as "no key" in String_List.
enum class Key : quint8 {
#define LAYOUT_KEY_ENUM(k) k,
    LAYOUT_KEYS(LAYOUT_KEY_ENUM)
#undef LAYOUT_KEY_ENUM
    Count
};
constexpr int kKeyCount = static_cast<int>(Key::Count);
// Relies on Events being the last common key: Kind is 0 and Events 24, so the common keys are the
// 25 numbers 0 to 24.
constexpr int kCommonKeyCount = static_cast<int>(Key::Events) + 1;

// Made from the same list as the enum, so name and number cannot drift apart. A layout has to
// spell a key exactly so, capitals included.
const char* const kKeyNames[kKeyCount] = {
#define LAYOUT_KEY_NAME(k) #k,
    LAYOUT_KEYS(LAYOUT_KEY_NAME)
#undef LAYOUT_KEY_NAME
};

// The order has to match the rows of kKinds, since Layout_Tables pairs the two by number. Unknown
// stays last: it doubles as the number of kinds and lies one past the end of the arrays indexed by
// kind, so it must be ruled out before such a lookup.
enum class Kind : quint8 {
    canvas, tab_panel, group_box, placard, label, text_field, text_area, push_button, bevel_button,
    check_box, radio_button, popup_menu, list_box, slider, scroll_bar, progress_bar, progress_wheel,
    image_well, rectangle, line, Unknown
};
constexpr int kKindCount = static_cast<int>(Kind::Unknown);

struct Kind_Info {
    const char* name;
    // An initializer_list does not own its elements; this works because kKinds is a braced
    // constant that lives as long as the program.
    std::initializer_list<Key> keys;  // besides the keys every kind has
};

// The keys a record of each kind may hold; anything else is a typo or a setting the kind ignores.
const Kind_Info kKinds[kKindCount] = {
    {"canvas", {Key::MouseTransparent}},
    {"tab_panel", {Key::Tabs, Key::TabDefinition, Key::Value}},
    {"group_box", {}},
    {"placard", {Key::Value}},
    {"label", {Key::Multiline, Key::Selectable}},
    {"text_field", {Key::Mask, Key::LimitText, Key::ReadOnly, Key::Password, Key::Border, Key::CueText, Key::Alignment}},
    {"text_area", {Key::LimitText, Key::ReadOnly, Key::Border, Key::ScrollbarVertical, Key::ScrollbarHorizontal}},
    {"push_button", {Key::Default, Key::Cancel}},
    {"bevel_button", {Key::ButtonType, Key::Value}},
    {"check_box", {Key::Value, Key::State}},
    {"radio_button", {Key::Value}},
    {"popup_menu", {Key::Items, Key::InitialValue, Key::Tags, Key::ListIndex}},
    {"list_box", {Key::ColumnCount, Key::ColumnWidths, Key::HasHeading, Key::Headings, Key::EditableColumns,
                  Key::DragReorder, Key::RowsDraggable, Key::SortedColumn, Key::SortDirections, Key::Rows,
                  Key::MultipleSelection, Key::RequiresSelection}},
    {"slider", {Key::Minimum, Key::Maximum, Key::Value, Key::LineStep, Key::PageStep, Key::LiveScroll}},
    {"scroll_bar", {Key::Minimum, Key::Maximum, Key::Value, Key::LineStep, Key::PageStep, Key::LiveScroll}},
    {"progress_bar", {Key::Maximum, Key::Value}},
    {"progress_wheel", {}},
    {"image_well", {Key::Image}},
    {"rectangle", {Key::FillColor, Key::BorderColor, Key::BorderWidth, Key::TopLeftColor, Key::BottomRightColor}},
    {"line", {Key::X1, Key::Y1, Key::X2, Key::Y2, Key::BorderWidth, Key::LineColor}},
};

// Lookups derived from the name lists above, so a new key or kind is entered there and not here.
struct Tables {
    QHash<QString, Key> keys;
    QHash<QString, Kind> kinds;
    // Bit k of a kind's set is on when a record of that kind may hold key number k.
    std::bitset<kKeyCount> allowed[kKindCount];
};

// Built on the first call and shared from then on.
const Tables& Layout_Tables()
{
    static const Tables tables = [] {
        Tables t;
        for (int k = 0; k < kKeyCount; ++k)
            t.keys.insert(QString::fromLatin1(kKeyNames[k]), static_cast<Key>(k));
        for (int kind = 0; kind < kKindCount; ++kind) {
            t.kinds.insert(QString::fromLatin1(kKinds[kind].name), static_cast<Kind>(kind));
            // The common keys are the first numbers of Key, so a count is enough to admit them to
            // a kind.
            for (int k = 0; k < kCommonKeyCount; ++k)
                t.allowed[kind].set(k);
            for (Key k : kKinds[kind].keys)
                t.allowed[kind].set(static_cast<int>(k));
        }
        return t;
    }();
    return tables;
}
}  // namespace

namespace Detail {

// One record as the builder reads it: the value of each key it holds, by key.
struct Layout_Record {
    // A key gets at most one entry in `values` however many layers name it, so an index stays
    // below kKeyCount, 76, and fits a qint8.
    std::array<qint8, kKeyCount> slot;  // index into values, -1 where the record lacks the key
    QVarLengthArray<QJsonValue, 16> values;
    QVarLengthArray<Key, 16> keys;       // the key of each value
    Kind kind = Kind::Unknown;
    QStringList unknown;                 // keys its kind does not know, in name order

    // 0 is a real index, so without this fill each key would seem to be present with the first
    // value.
    Layout_Record() { slot.fill(-1); }
};

struct Layout_Records {
    std::vector<Layout_Record> records;
};

}  // namespace Detail

using Detail::Layout_Record;
using Detail::Layout_Records;

namespace {

// Gives a reference into the record, valid while the record lives and stays unchanged. A missing
// key gives a shared Undefined value, which converts to an empty text, an empty array or the
// caller's fallback, so callers need no test of their own.
const QJsonValue& Value(const Layout_Record& r, Key key)
{
    static const QJsonValue absent(QJsonValue::Undefined);
    const int s = r.slot[static_cast<int>(key)];
    return s < 0 ? absent : r.values[s];
}
bool Has(const Layout_Record& r, Key key) { return r.slot[static_cast<int>(key)] >= 0; }
QString Str(const Layout_Record& r, Key key) { return Value(r, key).toString(); }
// Takes whole JSON numbers: the text "12" and the number 2.5 both give the fallback.
int Int(const Layout_Record& r, Key key, int fallback = 0)
{
    const QJsonValue& v = Value(r, key);
    return v.isDouble() ? v.toInt(fallback) : fallback;
}
bool Bool(const Layout_Record& r, Key key, bool fallback)
{
    const QJsonValue& v = Value(r, key);
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toInt() != 0;
    return fallback;
}

// Reads a list in either of two spellings: an array under `list_key`, or one text with an entry
// per line under `cr_key`. The array wins if both are there, even when it is empty. Without a
// `cr_key`, anything but an array gives an empty list.
QStringList String_List(const Layout_Record& r, Key list_key, Key cr_key = Key::Count)
{
    QStringList out;
    const QJsonValue& v = Value(r, list_key);
    if (v.isArray()) {
        const QJsonArray array = v.toArray();
        out.reserve(array.size());
        // Numbers are written out as text, so [1, "two"] gives "1" and "two".
        for (const QJsonValue& e : array)
            out << (e.isDouble() ? QString::number(e.toDouble()) : e.toString());
        return out;
    }
    if (cr_key != Key::Count) {
        QString text = Str(r, cr_key);
        if (text.isEmpty())
            return out;
        // The pairs go first; turning single line feeds into CRs before that would make two CRs of
        // each pair and so an empty entry. "A\r\nB\nC\r" becomes "A\rB\rC\r", splits into A, B, C
        // and an empty text, and the last is dropped below.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
        out = text.split(QLatin1Char('\r'));
        // A trailing CR closes the last entry; it does not open an empty one.
        if (text.endsWith(QLatin1Char('\r')))
            out.removeLast();
    }
    return out;
}

// Reads a record from its layers, each laid over the ones before it (a later key wins).
Layout_Record Read_Record(std::initializer_list<const QJsonObject*> layers)
{
    const Tables& tables = Layout_Tables();
    Layout_Record r;
    QStringList strange;  // keys no kind knows
    for (const QJsonObject* layer : layers) {
        if (!layer)
            continue;
        for (auto it = layer->begin(); it != layer->end(); ++it) {
            const QString name = it.key();
            const auto known = tables.keys.constFind(name);
            if (known == tables.keys.constEnd()) {
                // Defaults, base and member may all hold the same misspelt key; it is reported
                // once.
                if (!strange.contains(name))
                    strange << name;
                continue;
            }
            // A reference, so that the first layer with a key can fill the slot in. Later layers
            // overwrite the value in place: with TextSize 12 in the defaults and 10 in the record
            // the slot keeps its index and its value becomes 10. This keeps `values` and `keys` in
            // step, one entry per key.
            qint8& slot = r.slot[static_cast<int>(*known)];
            if (slot >= 0) {
                r.values[slot] = it.value();
            } else {
                slot = static_cast<qint8>(r.values.size());
                r.values.append(it.value());
                r.keys.append(*known);
            }
        }
    }
    // Looked up after all layers are in, so whichever layer names the kind last decides it.
    r.kind = tables.kinds.value(Str(r, Key::Kind), Kind::Unknown);
    // A record of an unknown kind lists no unknown keys, since there is nothing to check them
    // against; Create reports the kind itself.
    if (r.kind != Kind::Unknown) {
        // Catches keys that exist but belong to other kinds, such as Rows on a label.
        const std::bitset<kKeyCount>& allowed = tables.allowed[static_cast<int>(r.kind)];
        r.unknown = strange;
        for (Key k : r.keys)
            if (!allowed.test(static_cast<int>(k)))
                r.unknown << QString::fromLatin1(kKeyNames[static_cast<int>(k)]);
        // Named in the order a merged record lists its keys.
        std::sort(r.unknown.begin(), r.unknown.end());
    }
    return r;
}

// Gives the start of an error text: source "main.json", name "Ch" and index 2 make "main.json:
// Ch(2)".
QString Describe(const QString& name, bool has_index, int index, const QString& source)
{
    QString id = name;
    if (has_index)
        id += QStringLiteral("(%1)").arg(index);
    return QStringLiteral("%1: %2").arg(source, id.isEmpty() ? QStringLiteral("<unnamed>") : id);
}

QString Describe(const Layout_Record& r, const QString& source)
{
    return Describe(Str(r, Key::Name), Has(r, Key::Index), Int(r, Key::Index), source);
}

// Calls add(defaults, base, member) for each record of a layout text, in creation order; member is
// null for a record without Members; reserve(n) hears first how many records the text lists.
// Returns false, listing the errors, for an unusable text or record.
template <class Reserve, class Add>
bool For_Each_Record(const QByteArray& json, const QString& source, QStringList* errors, Reserve reserve, Add add)
{
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &perr);
    // A syntax error gives a null document. A top level array parses but is refused too, since
    // "defaults" and "controls" are looked up by name.
    if (doc.isNull() || !doc.isObject()) {
        *errors << QStringLiteral("%1: not a layout (%2)").arg(source, perr.errorString());
        return false;
    }
    const QJsonObject root = doc.object();
    QHash<QString, QJsonObject> defaults;
    // Without a "defaults" object this is empty and the records stand on their own. Defaults are
    // filed by the name of the kind they serve.
    const QJsonObject d = root.value(QLatin1String("defaults")).toObject();
    for (auto it = d.begin(); it != d.end(); ++it)
        defaults.insert(it.key(), it.value().toObject());
    const QJsonValue controls = root.value(QLatin1String("controls"));
    if (!controls.isArray()) {
        *errors << QStringLiteral("%1: no \"controls\" list").arg(source);
        return false;
    }
    bool ok = true;
    const QJsonArray records = controls.toArray();
    // Counts the entries before their Members are expanded: one entry with ten Members counts as 1
    // and yields ten records, so this is a hint for memory and not a limit.
    reserve(records.size());
    for (const QJsonValue& v : records) {
        // A bad entry turns the result false but does not stop the loop, so the records after it
        // still reach `add`.
        if (!v.isObject()) {
            *errors << QStringLiteral("%1: a record that is not an object").arg(source);
            ok = false;
            continue;
        }
        QJsonObject base = v.toObject();
        // Taken out and not just read, or Members would be reported as an unknown key of each
        // record.
        const QJsonValue members = base.take(QLatin1String("Members"));
        // A base with Top 10 and two Members holding Left 0 and Left 50 gives two records, both
        // with Top 10. An empty Members array gives no record at all; a Members value that is not
        // an array is dropped and the base counts as a single record.
        if (members.isArray()) {
            for (const QJsonValue& m : members.toArray()) {
                // A member that is not an object reads as an empty one, so its record is the base
                // alone.
                const QJsonObject member = m.toObject();
                add(defaults, base, &member);
            }
        } else {
            add(defaults, base, nullptr);
        }
    }
    return ok;
}

// Hands out whole merged JSON objects, for callers that look at a layout without building it. The
// layering has to stay the same as in Read_Layout, or a check made on these records would not
// match what is built. Records are appended to those already in the list.
bool Parse_Layout(const QByteArray& json, const QString& source, QList<QJsonObject>* records,
                  QStringList* errors)
{
    return For_Each_Record(json, source, errors, [records](qsizetype n) { records->reserve(records->size() + n); },
                           [records](const QHash<QString, QJsonObject>& defaults, const QJsonObject& base,
                                     const QJsonObject* member) {
                               const QJsonObject r = member ? Overlay(base, *member) : base;
                               // The kind is read after the member is laid over the base, so a
                               // member that changes the kind gets the defaults of its own kind.
                               // Those then go underneath.
                               const auto d = defaults.constFind(Str(r, "Kind"));
                               records->append(d == defaults.constEnd() || d->isEmpty() ? r : Overlay(*d, r));
                           });
}

// Layers as Parse_Layout does, but reads straight into slots and makes no merged object in
// between.
bool Read_Layout(const QByteArray& json, const QString& source, Layout_Records* out, QStringList* errors)
{
    return For_Each_Record(json, source, errors, [out](qsizetype n) { out->records.reserve(out->records.size() + n); },
                           [out](const QHash<QString, QJsonObject>& defaults, const QJsonObject& base,
                                 const QJsonObject* member) {
                               // The defaults are the lowest layer, so the kind has to be known
                               // before the layers are read: the member's if it has one, otherwise
                               // the base's.
                               QJsonValue kind = member ? member->value(QLatin1String("Kind")) : QJsonValue(QJsonValue::Undefined);
                               if (kind.isUndefined())
                                   kind = base.value(QLatin1String("Kind"));
                               const auto d = defaults.constFind(kind.toString());
                               // Points into the hash that For_Each_Record keeps for the whole
                               // run; Read_Record copies the values it takes, so no pointer
                               // outlives the call.
                               const QJsonObject* under = d == defaults.constEnd() ? nullptr : &*d;
                               out->records.push_back(Read_Record({under, &base, member}));
                           });
}

// On failure one error is added and `json` is left as it was.
bool Read_Layout_File(const QString& path, QByteArray* json, QStringList* errors)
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
    *json = file.readAll();
    return true;
}

// A layout file read for building, with what reading it reported.
struct Read_File {
    // May hold records even when `ok` is false: the good entries of a file with a bad one are kept
    // and built.
    Layout_Records layout;
    QStringList errors;
    bool ok = false;
};

// Resources cannot change while the program runs: each is read once. Other files are read anew.
std::shared_ptr<const Read_File> Read_Layout_Resource(const QString& path)
{
    // Shared by all builders and not locked, so calls have to come from one thread, as making
    // widgets asks for anyway. The records are handed out as const because later builds use the
    // same ones.
    static QHash<QString, std::shared_ptr<const Read_File>> cache;
    const bool resource = path.startsWith(QLatin1String(":/"));
    if (resource)
        if (const auto found = cache.constFind(path); found != cache.constEnd())
            return *found;
    // A resource that fails is remembered as well, so each later build of the same path reports
    // the same errors without reading it again.
    auto read = std::make_shared<Read_File>();
    QByteArray json;
    read->ok = Read_Layout_File(path, &json, &read->errors) && Read_Layout(json, path, &read->layout, &read->errors);
    if (resource)
        cache.insert(path, read);
    return read;
}

// Each kind's events, and Open, which every control raises once when its layout is built.
const QStringList& Supported_Events(Kind kind, const Control* c)
{
    // Filled from the first control of a kind and then used for all of that kind, so a control's
    // Supported_Events must depend on its kind alone and not on its state. The kind must not be
    // Unknown, which has no place in the array.
    static std::array<std::optional<QStringList>, kKindCount> events;
    std::optional<QStringList>& known = events[static_cast<int>(kind)];
    if (!known)
        known = c->Supported_Events() + QStringList{QStringLiteral("Open")};
    return *known;
}

// Events come in two forms. A list ["Action"] on a control named Ok gives the handler name
// "Ok_Action"; an object {"Action": "Save_All"} names the handler itself. Anything else gives no
// events.
QList<QPair<QString, QString>> Events_Of(const QJsonValue& events, const QString& name)
{
    QList<QPair<QString, QString>> out;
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

// Whether w is the content widget of a layout. Only the dynamic properties are searched: property()
// would search the class's declared properties first, at a cost many times that of the whole walk.
bool Is_Layout_Root(const QWidget* w)
{
    const QList<QByteArray> names = w->dynamicPropertyNames();
    return !names.isEmpty() && names.contains(QByteArray(kLayoutRootProperty)) &&
           w->property(kLayoutRootProperty).toBool();
}
}  // namespace

// ---- Registry ----

void Control_Registry::Register(const QString& name, int index, QWidget* control)
{
    // Any negative index is stored as -1, the place of a control that is not part of an array. An
    // entry already there is replaced, so Create looks for one first.
    m_controls[name].insert(index < 0 ? -1 : index, control);
}

// Null when the name or the index is not known. Negative indexes all mean the single control, so a
// caller that needs "no such element" cannot express it by a negative number; see Parent_For.
QWidget* Control_Registry::Find(const QString& name, int index) const
{
    const auto it = m_controls.constFind(name);
    if (it == m_controls.constEnd())
        return nullptr;
    return it.value().value(index < 0 ? -1 : index).data();
}

// Leaves out the -1 of a single control, so such a name gives an empty list just as an unknown one
// does.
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

// Counts controls and not names: a single Ok and an array Ch of four make 5.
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
    // The table is copied into the resolver, so the caller's may go away, and entries added to it
    // later are not seen. An unknown name gives an empty handler.
    return [table](const QString& name) { return table.value(name); };
}

// The order of the list is the priority: the first resolver that gives a handler wins and the rest
// are not asked. Empty resolvers are skipped.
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

// Finds handlers among the target's slots and invokable methods by name, at run time. The target
// is held weakly: once it is destroyed lookups give nothing, and handlers already handed out
// return false without calling anything.
Handler_Resolver Resolve_Invokable(QObject* target)
{
    QPointer<QObject> guard(target);
    return [guard](const QString& name) -> Handler {
        if (!guard)
            return Handler();
        const QMetaObject* meta = guard->metaObject();
        // Starts at 0, so inherited methods are included and those of base classes come first. The
        // first one with the right name and a usable parameter list is taken.
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal || QString::fromLatin1(method.name()) != name)
                continue;
            const QList<QByteArray> types = method.parameterTypes();
            // Three shapes are usable: no parameter, a pointer to the control, or that pointer
            // followed by the event's arguments. A method of the same name with other parameters
            // is passed over and the search goes on.
            if (types.size() > 2 || (types.size() >= 1 && !types[0].endsWith('*')) ||
                (types.size() == 2 && types[1] != "Platform::Event_Args*"))
                continue;
            // A bool result is handed back to the caller of the handler; with any other return
            // type the handler answers false.
            const bool returns_bool = method.returnMetaType().id() == QMetaType::Bool;
            Typed_Handler typed;
            if (!types.isEmpty()) {
                // Cuts the star off, since inherits() wants the class name: "Platform::Label*"
                // becomes "Platform::Label".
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
                // Arguments go by address, hence the pointer variable. The control's QWidget
                // pointer is read by the method as its own pointer type without a cast, so the
                // QWidget part has to lie at the start of the control's class, and Handler_Fits
                // has to be asked before binding to keep other classes out.
                Event_Args* args_ptr = &args;
                // The direct connection runs the method before invoke returns. A queued call would
                // use the addresses of `result`, `control` and `args_ptr` after they are gone.
                if (types.isEmpty())
                    method.invoke(guard, Qt::DirectConnection, ret);
                else if (types.size() == 1)
                    method.invoke(guard, Qt::DirectConnection, ret, QGenericArgument(types[0].constData(), &control));
                else
                    method.invoke(guard, Qt::DirectConnection, ret, QGenericArgument(types[0].constData(), &control),
                                  QGenericArgument(types[1].constData(), &args_ptr));
                return result;
            };
            // A method without parameters goes out as a bare callable, which suits any control.
            // Otherwise the Typed_Handler itself is stored, since Handler_Fits recognises it by
            // that type.
            if (!typed.fits)
                return typed.call;
            return typed;
        }
        return Handler();
    };
}

// target() finds a Typed_Handler only if exactly that type was stored, so plain functions and
// lambdas count as fitting any control. `takes` may be null and is written only on a misfit.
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
    QByteArray json;
    // On false the list may still have gained records, since reading goes on past a bad entry.
    return Read_Layout_File(path, &json, errors) && Parse_Layout(json, path, records, errors);
}

// Names handlers by the same rules as Bind_Events, so a check made without building finds the
// names that a build would ask for.
QList<QPair<QString, QString>> Record_Events(const QJsonObject& r)
{
    return Events_Of(r.value(QLatin1String("Events")), Str(r, "Name"));
}

// Checks layouts against a resolver without making a widget. Each missing name is listed once, in
// the order met; with an empty resolver all the names are missing.
QStringList Unresolved_Handlers(const QStringList& layout_paths, const Handler_Resolver& resolver,
                                QStringList* errors)
{
    QStringList missing;
    QStringList errs;
    for (const QString& path : layout_paths) {
        QList<QJsonObject> records;
        // The result is not needed: a failure shows in `errs`, and the records read in spite of it
        // are still checked.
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
    // Adds up the positions from the widget to the layout's content widget or the window, whose
    // own position is left out. A control at (10, 5) in a group box at (100, 40) of the content
    // gives (110, 45). Null gives (0, 0).
    QPoint p;
    while (w && !w->isWindow() && !Is_Layout_Root(w)) {
        p += w->pos();
        w = w->parentWidget();
    }
    return p;
}

// The reverse of Window_Position: with the parent at (100, 40), window position (110, 45) moves
// the widget to (10, 5) in its parent. A widget without a parent is moved to the numbers as given.
void Set_Window_Position(QWidget* w, int left, int top)
{
    const QPoint origin = w->parentWidget() ? Window_Position(w->parentWidget()) : QPoint();
    w->move(left - origin.x(), top - origin.y());
}

namespace {
// Control is not a base of QWidget, so it takes a dynamic_cast to get from one to the other.
// Widgets that are not layout controls have no origin and count from their parent.
QPoint Layout_Origin(const QWidget* w)
{
    const Control* c = dynamic_cast<const Control*>(w);
    return c ? c->Layout_Origin() : QPoint();
}
}  // namespace

// Uses the origin handed over when the control was made and does not walk the parents as
// Window_Position does. If a container at 100 is moved to 200 later, a control at 10 in it still
// answers 110 here and 210 there.
QPoint Layout_Position(const QWidget* w) { return w->pos() + Layout_Origin(w); }

void Set_Layout_Position(QWidget* w, int left, int top) { w->move(QPoint(left, top) - Layout_Origin(w)); }

// The widget's own setting; isVisible() would also be false while one of its containers is hidden.
bool Own_Visible(const QWidget* w) { return !w->isHidden(); }
// The attribute is set by disabling the widget itself, not by a greyed container, which would make
// isEnabled() false as well.
bool Own_Enabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

// ---- Builder ----

Layout_Builder::Layout_Builder(QWidget* content, Control_Registry* registry, Handler_Resolver resolver)
    : m_content(content), m_registry(registry), m_resolver(std::move(resolver))
{
    // Has to be set before anything is built: Parent_For measures containers with Window_Position,
    // which stops at this mark.
    m_content->setProperty(kLayoutRootProperty, true);
    Install_Key_Tracker();
    Keep_Modal_Windows_Unminimised();
    Keep_Keyboard_In_Step();
}

// Leaves the Tab order alone, so whoever calls this has to run Order_Focus afterwards. Build runs
// even after a failed read, on whatever records the read gave.
bool Layout_Builder::Build_Resource(const QString& path)
{
    const std::shared_ptr<const Read_File> read = Read_Layout_Resource(path);
    m_errors << read->errors;
    const bool built = Build(read->layout, path);
    return read->ok && built;
}

bool Layout_Builder::Build_From_Resource(const QString& path) { return Build_From_Resources({path}); }

bool Layout_Builder::Build_From_Resources(const QStringList& paths)
{
    bool built = true;
    // `&=` and not `&&`, so the remaining files are built after one has failed. Each file's Open
    // events run at the end of its own turn, before the controls of the next file exist.
    for (const QString& path : paths)
        built &= Build_Resource(path);
    // Once for the whole window: placing it after every file would place the earlier files'
    // controls again each time.
    Order_Focus();
    return built;
}

bool Layout_Builder::Build_From_Json(const QByteArray& json, const QString& source)
{
    Layout_Records layout;
    QStringList errors;
    const bool parsed = Read_Layout(json, source, &layout, &errors);
    m_errors << errors;
    // Build judges by the errors added during its own run, and those from reading went in before
    // it, which is why both results are needed.
    const bool built = Build(layout, source);
    Order_Focus();
    return parsed && built;
}

// The records are taken as they stand: defaults have to be merged in already, as Load_Layout does,
// and Members are not expanded here.
bool Layout_Builder::Build_Records(const QList<QJsonObject>& records, const QString& source)
{
    Layout_Records layout;
    layout.records.reserve(records.size());
    for (const QJsonObject& r : records)
        layout.records.push_back(Read_Record({&r}));
    const bool built = Build(layout, source);
    Order_Focus();
    return built;
}

// True when the run added no error. Handler names that nobody resolves are kept in a list of their
// own and do not make it false.
bool Layout_Builder::Build(const Layout_Records& layout, const QString& source)
{
    const int errors_before = static_cast<int>(m_errors.size());
    // The remembered parent serves one run. It is dropped here and again after the loop, so a
    // container deleted between two builds is not handed out.
    m_parent_ref.clear();
    m_parent_found = nullptr;
    QList<Control*> created;
    created.reserve(static_cast<qsizetype>(layout.records.size()));
    for (const Layout_Record& r : layout.records) {
        Control* c = nullptr;
        QWidget* w = Create(r, source, &c);
        if (!w)
            continue;
        created << c;
        // Whether TabIndex was there is kept beside its value, since a missing one reads as 0,
        // which is also a valid place.
        m_built.push_back({w, Has(r, Key::TabIndex), Int(r, Key::TabIndex)});
    }
    m_parent_ref.clear();
    m_parent_found = nullptr;
    // Open waits until the list is done, so a handler can reach controls listed after its own. The
    // loop holds plain pointers: an Open handler must not delete a control of the same list whose
    // turn is still to come.
    const QString open = QStringLiteral("Open");
    for (Control* c : std::as_const(created))
        c->Fire(open);
    return m_errors.size() == errors_before;
}

// A TabIndex places a control among the controls of its own parent, and a container's controls
// take the container's place, so Tab walks the layout tree depth first. Containers that take no
// focus themselves (canvases, placards, group boxes) still hold a place for what they contain:
// without this the toolkit's chain would put a canvas's radio buttons after every control of the
// window. Controls without a TabIndex follow those with one, in creation order; so do two controls
// that share one. Every control this builder made is placed, so a later file that adds controls
// to an earlier file's container (a tab page, a group box) lands in its place as well.
void Layout_Builder::Order_Focus()
{
    QHash<QWidget*, size_t> index;  // a built control's place in m_built
    index.reserve(static_cast<qsizetype>(m_built.size()));
    // An entry whose widget no longer exists reads null; it is left out here and in the loops
    // below.
    for (size_t i = 0; i < m_built.size(); ++i)
        if (QWidget* w = m_built[i].widget)
            index.insert(w, i);

    // Each control goes under the nearest built control above it, or under its tab page, or under
    // the content. A tab page's controls stay together, so code that finds a page's run in the
    // chain (the MIDI mapping grid) finds all of it. Containers by number: 0 the content, 1 + i
    // built control i, then the tab pages.
    QHash<QWidget*, size_t> pages;
    std::vector<std::vector<size_t>> children(m_built.size() + 1);
    for (size_t i = 0; i < m_built.size(); ++i) {
        QWidget* w = m_built[i].widget;
        if (!w)
            continue;
        size_t container = 0;
        for (QWidget* p = w->parentWidget(); p && p != m_content; p = p->parentWidget()) {
            // Going up from a control, its tab page is met before the tab panel. So a control on a
            // page goes to the page's list, and one placed on the panel itself to the panel's.
            if (const auto found = index.constFind(p); found != index.cend()) {
                container = *found + 1;
                break;
            }
            if (qobject_cast<Tab_Panel*>(p->parentWidget())) {
                if (!pages.contains(p)) {
                    // The number is taken before the list is added, so the two agree: with 5 built
                    // controls the lists 0 to 5 exist already and the first tab page met becomes
                    // 6. Adding may move the lists in memory, so no reference to one may be kept
                    // across this.
                    pages.insert(p, children.size());
                    children.emplace_back();
                }
                container = pages.value(p);
                break;
            }
        }
        children[container].push_back(i);
    }
    for (std::vector<size_t>& list : children)
        std::sort(list.begin(), list.end(), [this](size_t a, size_t b) {
            // Controls made in the order A (TabIndex 2), B (none), C (0), D (2) come out as C, A,
            // D, B.
            const Built_Control& x = m_built[a];
            const Built_Control& y = m_built[b];
            if (x.has_tab != y.has_tab)
                return x.has_tab;
            if (x.has_tab && x.tab != y.tab)
                return x.tab < y.tab;
            // std::sort does not keep equal elements in their order, so this last comparison is
            // what does.
            return a < b;  // creation order
        });

    // Controls that take the focus by a click alone fail this test and get no place in the chain.
    const auto takes_tab = [](QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; };
    QList<QWidget*> chain;
    chain.reserve(static_cast<qsizetype>(m_built.size()));
    // Handed to itself as an argument, since a lambda cannot call itself by name. With a canvas
    // first that holds radio buttons A and B, then a button C, the chain is A, B, C: the canvas
    // adds nothing itself but its list is still walked in its place.
    const auto walk = [&](const auto& self, size_t container) -> void {
        for (const size_t i : children[container]) {
            QWidget* w = m_built[i].widget;
            if (takes_tab(w))
                chain << w;
            auto* tabs = qobject_cast<Tab_Panel*>(w);
            // A tab panel's row of tabs comes before the controls above its pages and those of its
            // pages, page by page.
            if (tabs && takes_tab(tabs->Tab_Bar()))
                chain << tabs->Tab_Bar();
            // The list of built control i is number i + 1, as 0 belongs to the content.
            self(self, i + 1);
            // Pages without built controls were given no list and are skipped.
            for (int page = 0; tabs && page < tabs->Page_Count(); ++page)
                if (const auto found = pages.constFind(tabs->Page(page)); found != pages.cend())
                    self(self, *found);
        }
    };
    walk(walk, 0);

    // Most controls are made in their keyboard order already, and the toolkit's reordering costs
    // far more than seeing that Tab from one control reaches the next. A control's own parts that
    // take the focus (a tab bar's scroll buttons) stay right behind it: what follows the control
    // goes after them, or every later move would carry them along.
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QWidget* from = chain[i - 1];
        QWidget* const to = chain[i];
        // First passes the control's own inner parts, which are below it but were not built from a
        // record; `from` ends on the last of them that takes the focus, so `to` is placed after
        // that one.
        QWidget* w = from->nextInFocusChain();
        for (; w != to && !index.contains(w) && chain[i - 1]->isAncestorOf(w); w = w->nextInFocusChain())
            if (w->focusPolicy() != Qt::NoFocus)
                from = w;
        // Passes widgets that Tab does not stop at. If A is followed by a label and then by B, the
        // walk reaches B and nothing is moved. The toolkit's chain is a ring and the control the
        // walk began from takes Tab itself, so the loop ends.
        while (w != to && !takes_tab(w))
            w = w->nextInFocusChain();
        if (w != to)
            QWidget::setTabOrder(from, to);
    }
}

// Gives the widget to build in and, in `origin`, its place in window coordinates, which Apply
// takes off the record's position. A parent that cannot be found is an error, but the control is
// still made, in the content widget.
QWidget* Layout_Builder::Parent_For(const Layout_Record& r, const QString& source, QPoint* origin)
{
    const QString parent_ref = Str(r, Key::Parent);
    QWidget* parent = m_content;
    if (!parent_ref.isEmpty()) {
        // Records of one container mostly follow one another, so the last parent found is tried
        // first. Failures are not remembered, so each record with a bad Parent gets its own error.
        if (m_parent_found && parent_ref == m_parent_ref) {
            parent = m_parent_found;
        } else {
            QString name = parent_ref;
            int index = -1;
            // "Strip" means the single control Strip and "Strip$2" element 2 of an array.
            // "Strip$", "Strip$x" and "Strip$-1" are malformed and get -2.
            const int dollar = static_cast<int>(parent_ref.indexOf(QLatin1Char('$')));
            if (dollar >= 0) {
                name = parent_ref.left(dollar);
                bool ok = false;
                index = QStringView(parent_ref).mid(dollar + 1).toInt(&ok);
                if (!ok || index < 0)
                    index = -2;
            }
            // -2 must not reach Find, which takes any negative index for the single control:
            // "Strip$x" would then quietly find Strip.
            QWidget* found = index == -2 ? nullptr : m_registry->Find(name, index);
            if (!found) {
                Error(QStringLiteral("%1: parent %2 does not exist (yet)").arg(Describe(r, source), parent_ref));
            } else {
                parent = found;
                m_parent_ref = parent_ref;
                m_parent_found = found;
            }
        }
    }
    // Page counts from 1 in a record and from 0 in the panel, so Page 2 asks for page 1. Without a
    // Page the control sits on the panel itself, in front of no page in particular. The remembered
    // parent is the panel and not the page, so this step is done for each record.
    if (auto* tabs = qobject_cast<Tab_Panel*>(parent)) {
        const int page = Int(r, Key::Page);
        if (page >= 1) {
            if (QWidget* p = tabs->Page(page - 1))
                parent = p;
            else
                Error(QStringLiteral("%1: the tab panel has no page %2").arg(Describe(r, source)).arg(page));
        }
    }
    *origin = parent == m_content ? QPoint() : Window_Position(parent);
    return parent;
}

// Null, with an error noted, for a record that has no name, a bad index, a name already in use or
// an unknown kind; `control` is then not written. Unknown keys, a missing parent and unsuitable
// handlers are noted too, but the control is made all the same.
QWidget* Layout_Builder::Create(const Layout_Record& r, const QString& source, Control** control)
{
    const QString name = Str(r, Key::Name);
    const bool has_index = Has(r, Key::Index);
    // An Index that is there but is no whole number, such as the text "2", reads as -1 and is
    // refused below, not taken for a single control.
    const int index = has_index ? Int(r, Key::Index, -1) : -1;
    if (name.isEmpty()) {
        Error(QStringLiteral("%1: record without a name").arg(Describe(r, source)));
        return nullptr;
    }
    if (has_index && index < 0) {
        Error(QStringLiteral("%1: bad index").arg(Describe(r, source)));
        return nullptr;
    }
    // Asked before a widget is made, since registering would replace the earlier entry. The
    // registry may hold controls from other files, so a name has to be unique among them all.
    if (m_registry->Find(name, index)) {
        Error(QStringLiteral("%1: made twice").arg(Describe(r, source)));
        return nullptr;
    }
    const bool is_array = index >= 0;
    // After a single Ch an element Ch(0) is refused, and after Ch(0) a single Ch. Is_Array looks
    // at the highest index alone, so a name used both ways would pass for an array.
    const bool name_is_array = m_registry->Is_Array(name);
    if ((is_array && m_registry->Find(name, -1)) || (name_is_array && !is_array)) {
        Error(QStringLiteral("%1: a name is either one control or an array").arg(Describe(r, source)));
        return nullptr;
    }
    if (!r.unknown.isEmpty())
        Error(QStringLiteral("%1: unknown key %2 for a %3")
                  .arg(Describe(r, source), r.unknown.join(QStringLiteral(", ")), Str(r, Key::Kind)));

    QPoint origin;
    QWidget* parent = Parent_For(r, source, &origin);
    QWidget* w = nullptr;
    Control* c = nullptr;
    // Keeps the new object under both of its bases. The compiler knows the real class here and
    // adjusts each pointer; later code could not turn one into the other without a dynamic_cast.
    auto make = [&](auto* made) {
        w = made;
        c = made;
    };
    // A new kind needs a case here and one in Apply, besides its entries in Kind and kKinds.
    switch (r.kind) {
    case Kind::label: make(new Label(parent)); break;
    case Kind::text_field: make(new Text_Field(parent)); break;
    case Kind::text_area: make(new Text_Area(parent)); break;
    case Kind::push_button: make(new Push_Button(parent)); break;
    case Kind::bevel_button: make(new Bevel_Button(parent)); break;
    case Kind::check_box: make(new Check_Box(parent)); break;
    case Kind::radio_button: make(new Radio_Button(parent)); break;
    case Kind::popup_menu: make(new Popup_Menu(parent)); break;
    case Kind::list_box: make(new List_Box(parent)); break;
    case Kind::group_box: make(new Group_Box(parent)); break;
    case Kind::placard: make(new Placard(parent)); break;
    case Kind::rectangle: make(new Rectangle(parent)); break;
    case Kind::line: make(new Line(parent)); break;
    case Kind::canvas: make(new Canvas(parent)); break;
    case Kind::slider: make(new Slider(parent)); break;
    case Kind::scroll_bar: make(new Scroll_Bar(parent)); break;
    case Kind::progress_bar: make(new Progress_Bar(parent)); break;
    case Kind::progress_wheel: make(new Progress_Wheel(parent)); break;
    case Kind::image_well: make(new Image_Well(parent)); break;
    case Kind::tab_panel: make(new Tab_Panel(parent)); break;
    case Kind::Unknown: break;
    }
    if (!w) {
        Error(QStringLiteral("%1: unknown kind \"%2\"").arg(Describe(r, source), Str(r, Key::Kind)));
        return nullptr;
    }
    // An element's name takes the form that Parent uses for it, as in "Ch$2".
    w->setObjectName(is_array ? name + QLatin1Char('$') + QString::number(index) : name);
    c->Set_Identity(name, index);
    // From here on a later record can name this control as its Parent.
    m_registry->Register(name, index, w);
    c->Set_Layout_Origin(origin);
    // Settings go in before the handlers are bound, so filling in a value, a checked state or a
    // list row does not run the layout's handlers.
    Apply(w, r, origin, source);
    Bind_Events(c, r, source);
    *control = c;
    return w;
}

void Layout_Builder::Apply(QWidget* w, const Layout_Record& r, QPoint origin, const QString& source)
{
    // Left 110 for a control in a group box at 100 gives 10; the size is taken as it stands.
    const QRect geometry(Int(r, Key::Left) - origin.x(), Int(r, Key::Top) - origin.y(), Int(r, Key::Width),
                         Int(r, Key::Height));

    // A line is placed by its two end points, moved by the same origin; its Left, Top, Width and
    // Height are not used.
    if (r.kind == Kind::line) {
        auto* line = static_cast<Line*>(w);
        line->border_width = qMax(1, Int(r, Key::BorderWidth, 1));
        if (Has(r, Key::LineColor))
            line->line_color = Color(Value(r, Key::LineColor));
        line->Set_End_Points(QPoint(Int(r, Key::X1), Int(r, Key::Y1)) - origin,
                             QPoint(Int(r, Key::X2), Int(r, Key::Y2)) - origin);
    } else {
        w->setGeometry(geometry);
    }

    // Starts from the font the widget has already, so the family stays while size and style come
    // from the record.
    QFont font = w->font();
    const int size = Int(r, Key::TextSize);
    font.setPixelSize(size > 0 ? size : kSystemTextSize);
    font.setBold(Bool(r, Key::Bold, false));
    font.setItalic(Bool(r, Key::Italic, false));
    font.setUnderline(Bool(r, Key::Underline, false));
    // Most controls want the font they inherit; setting it anyway costs a font change event per
    // widget, which a pop-up menu answers by rebuilding its list (about half the build time).
    if (font != w->font())
        w->setFont(font);

    if (Has(r, Key::HelpTag))
        w->setToolTip(Str(r, Key::HelpTag));
    // Focus is on unless the record turns it off. Bevel buttons and canvases are the other way
    // round: their cases below set the policy again and need an AcceptFocus of true.
    if (!Bool(r, Key::AcceptFocus, true))
        w->setFocusPolicy(Qt::NoFocus);
    const auto text_color = [&r] { return Color(Value(r, Key::TextColor)); };
    const auto back_color = [&r] { return Color(Value(r, Key::BackColor)); };
    // Text wins over Caption as soon as the key is there, even with an empty value.
    const auto text = [&r] { return Has(r, Key::Text) ? Str(r, Key::Text) : Str(r, Key::Caption); };

    // The casts in these cases have no check of their own; they hold because Create chose the
    // class by the same r.kind.
    switch (r.kind) {
    case Kind::label: {
        auto* c = static_cast<Label*>(w);
        const bool multiline = Bool(r, Key::Multiline, false);
        c->setText(text());
        c->setAlignment(Text_Align(Int(r, Key::TextAlign)) | (multiline ? Qt::AlignTop : Qt::AlignVCenter));
        if (c->wordWrap() != multiline)
            c->setWordWrap(multiline);
        if (Bool(r, Key::Selectable, false))
            c->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (const QColor color = text_color(); color.isValid())
            c->Set_Text_Color(color);
        const QColor back = back_color();
        // A label is see-through unless told otherwise. A valid BackColor fills it even if
        // Transparent is true; with Transparent false and no colour it is filled with the window
        // colour it inherits.
        if (!Bool(r, Key::Transparent, true) || back.isValid()) {
            c->setAutoFillBackground(true);
            if (back.isValid()) {
                QPalette p = c->palette();
                p.setColor(QPalette::Window, back);
                c->setPalette(p);
            }
        }
        break;
    }
    case Kind::text_field: {
        auto* c = static_cast<Text_Field*>(w);
        // A new field is empty: writing an empty text again would only lay the field out anew.
        if (const QString t = text(); !t.isEmpty())
            c->Set_Text(t);
        c->Set_Mask(Str(r, Key::Mask));
        c->Set_Limit_Text(Int(r, Key::LimitText));
        c->setReadOnly(Bool(r, Key::ReadOnly, false));
        c->setFrame(Bool(r, Key::Border, true));
        if (Bool(r, Key::Password, false))
            c->setEchoMode(QLineEdit::Password);
        c->setPlaceholderText(Str(r, Key::CueText));
        // Counts 1 left, 2 centre, 3 right, one more than TextAlign: 3 is passed on as 2, which
        // means right. Missing or outside that range, the field's alignment is left alone.
        const int align = Int(r, Key::Alignment);
        if (align >= 1 && align <= 3)
            c->setAlignment(Text_Align(align - 1));
        if (const QColor color = text_color(); color.isValid())
            c->Set_Text_Color(color);
        if (const QColor color = back_color(); color.isValid())
            c->Set_Back_Color(color);
        break;
    }
    case Kind::text_area: {
        auto* c = static_cast<Text_Area*>(w);
        c->Set_Text(text());
        c->Set_Limit_Text(Int(r, Key::LimitText));
        c->setReadOnly(Bool(r, Key::ReadOnly, false));
        // Both scroll bars are off unless the record asks for them, and then they show only while
        // the text needs them.
        c->setVerticalScrollBarPolicy(Bool(r, Key::ScrollbarVertical, false) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        c->setHorizontalScrollBarPolicy(Bool(r, Key::ScrollbarHorizontal, false) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        if (!Bool(r, Key::Border, true))
            c->setFrameShape(QFrame::NoFrame);
        break;
    }
    case Kind::bevel_button: {
        auto* c = static_cast<Bevel_Button*>(w);
        c->setText(text());
        c->Set_Sticky(Int(r, Key::ButtonType) != 0);
        // Value is applied only to a button that can stay down, so the sticky setting has to come
        // first.
        if (c->isCheckable())
            c->setChecked(Bool(r, Key::Value, false));
        if (const QColor color = text_color(); color.isValid())
            c->Set_Text_Color(color);
        c->setFocusPolicy(Bool(r, Key::AcceptFocus, false) ? Qt::StrongFocus : Qt::NoFocus);
        break;
    }
    case Kind::push_button: {
        auto* c = static_cast<Push_Button*>(w);
        c->setText(text());
        c->setDefault(Bool(r, Key::Default, false));
        break;
    }
    case Kind::check_box: {
        auto* c = static_cast<Check_Box*>(w);
        c->setText(text());
        // Either key can check the box: Value true, or State 1. Any other State leaves it to
        // Value.
        c->setChecked(Bool(r, Key::Value, false) || Int(r, Key::State) == 1);
        break;
    }
    case Kind::radio_button: {
        auto* c = static_cast<Radio_Button*>(w);
        c->setText(text());
        c->setChecked(Bool(r, Key::Value, false));
        break;
    }
    case Kind::popup_menu: {
        auto* c = static_cast<Popup_Menu*>(w);
        const QStringList items = String_List(r, Key::Items, Key::InitialValue);
        const QJsonValue& tags = Value(r, Key::Tags);
        if (tags.isArray() && !tags.toArray().isEmpty()) {
            const QJsonArray tag_array = tags.toArray();
            QVariantList row_tags;
            row_tags.reserve(qMin(items.size(), tag_array.size()));
            // Tags belong to items by position and stop at the shorter list: three items with two
            // tags pass two tags on, two items with three tags drop the third.
            for (qsizetype i = 0; i < items.size() && i < tag_array.size(); ++i)
                row_tags << tag_array[i].toVariant();
            c->Add_Rows(items, row_tags);
        } else {
            c->Add_Rows(items);
        }
        // Set after the rows, which it counts from 0. Without a ListIndex the first row is chosen,
        // or none (-1) if the menu is empty; a ListIndex that is no whole number also gives -1.
        c->Set_List_Index(Has(r, Key::ListIndex) ? Int(r, Key::ListIndex, -1) : (items.isEmpty() ? -1 : 0));
        break;
    }
    case Kind::list_box: {
        auto* c = static_cast<List_Box*>(w);
        const QStringList headings = String_List(r, Key::Headings);
        // Room is made for all the headings before they are set: ColumnCount 2 with three headings
        // gives 3 columns.
        c->Set_Column_Count(qMax(Int(r, Key::ColumnCount, 1), static_cast<int>(headings.size())));
        for (int i = 0; i < headings.size(); ++i)
            c->Set_Heading(i, headings[i]);
        // Headings in the record switch the heading row on by themselves; HasHeading false still
        // hides it.
        c->Set_Has_Heading(Bool(r, Key::HasHeading, !headings.isEmpty()));
        c->Set_Column_Widths(Str(r, Key::ColumnWidths));
        for (const QJsonValue& e : Value(r, Key::EditableColumns).toArray())
            c->Set_Column_Editable(e.toInt(), true);
        // Goes by position, entry 0 being for column 0, whereas EditableColumns above lists the
        // column numbers themselves.
        const QJsonArray dirs = Value(r, Key::SortDirections).toArray();
        for (int i = 0; i < dirs.size(); ++i)
            c->Set_Column_Sort_Direction(i, dirs[i].toInt());
        if (Has(r, Key::SortedColumn))
            c->Set_Sorted_Column(Int(r, Key::SortedColumn, -1));
        c->Set_Multiple_Selection(Bool(r, Key::MultipleSelection, false));
        c->Set_Requires_Selection(Bool(r, Key::RequiresSelection, false));
        c->Set_Drag_Reorder(Bool(r, Key::DragReorder, false));
        c->Set_Rows_Draggable(Bool(r, Key::RowsDraggable, false));
        // Cells are expected as texts; a cell of any other type reads as empty.
        for (const QJsonValue& row : Value(r, Key::Rows).toArray()) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString();
            c->Add_Row(cells);
        }
        break;
    }
    case Kind::group_box:
        static_cast<Group_Box*>(w)->setTitle(text());
        break;
    case Kind::placard:
        static_cast<Placard*>(w)->Set_Value(Int(r, Key::Value));
        break;
    case Kind::rectangle: {
        auto* c = static_cast<Rectangle*>(w);
        // A colour the record leaves out keeps the value the control was made with, so the keys
        // are tested one by one.
        if (Has(r, Key::FillColor))
            c->fill_color = Color(Value(r, Key::FillColor));
        if (Has(r, Key::BorderColor))
            c->border_color = Color(Value(r, Key::BorderColor));
        if (Has(r, Key::TopLeftColor))
            c->top_left_color = Color(Value(r, Key::TopLeftColor));
        if (Has(r, Key::BottomRightColor))
            c->bottom_right_color = Color(Value(r, Key::BottomRightColor));
        // A width of 0 is kept here, while a line's is raised to at least 1.
        c->border_width = Int(r, Key::BorderWidth, 1);
        break;
    }
    case Kind::canvas: {
        auto* c = static_cast<Canvas*>(w);
        c->Set_Mouse_Transparent(Bool(r, Key::MouseTransparent, false));
        c->setFocusPolicy(Bool(r, Key::AcceptFocus, false) ? Qt::StrongFocus : Qt::NoFocus);
        break;
    }
    case Kind::slider:
    case Kind::scroll_bar: {
        // Slider and scroll bar share this block through their common toolkit base; both branches
        // are cast to it because the conditional needs one type.
        QAbstractSlider* c = r.kind == Kind::slider ? static_cast<QAbstractSlider*>(static_cast<Slider*>(w))
                                                    : static_cast<QAbstractSlider*>(static_cast<Scroll_Bar*>(w));
        // The shape decides: 20 wide and 200 high is vertical, while a square keeps the direction
        // the control was made with.
        if (geometry.height() > geometry.width())
            c->setOrientation(Qt::Vertical);
        // The upper end is held at or above the lower one: Minimum 150 without a Maximum would
        // give 150 to 100 and gives 150 to 150 instead.
        c->setRange(Int(r, Key::Minimum), qMax(Int(r, Key::Minimum), Int(r, Key::Maximum, 100)));
        c->setSingleStep(Int(r, Key::LineStep, 1));
        c->setPageStep(Int(r, Key::PageStep, 20));
        c->setTracking(Bool(r, Key::LiveScroll, false));
        // Has to follow setRange, since the toolkit cuts a value to the range in force: against a
        // new slider's 0 to 99 a Value of 500 would become 99.
        c->setValue(Int(r, Key::Value));
        break;
    }
    case Kind::progress_bar: {
        auto* c = static_cast<Progress_Bar*>(w);
        c->Set_Maximum(Int(r, Key::Maximum, 100));
        c->Set_Value(Int(r, Key::Value));
        break;
    }
    case Kind::image_well: {
        const QString image = Str(r, Key::Image);
        // An image that cannot be read is an error, but the well stays, without it. An empty or
        // missing name is not tried.
        if (!image.isEmpty() && !static_cast<Image_Well*>(w)->Set_Image(image))
            Error(QStringLiteral("%1: image %2 cannot be read").arg(Describe(r, source), image));
        break;
    }
    case Kind::tab_panel: {
        auto* c = static_cast<Tab_Panel*>(w);
        // The next record may already ask for one of the pages, so the tabs are set up while the
        // panel is being made, and before Value picks one.
        c->Set_Tabs(String_List(r, Key::Tabs, Key::TabDefinition));
        c->Set_Value(Int(r, Key::Value));
        break;
    }
    case Kind::line:
    case Kind::progress_wheel:
    case Kind::Unknown:
        break;
    }

    // Disables the control itself, which is what Own_Enabled reports, whatever its container's
    // state.
    if (!Bool(r, Key::Enabled, true))
        w->setEnabled(false);
    // A child added to a parent that is already on screen stays hidden until it is shown, hence
    // the call below. Under a parent not yet shown nothing is needed, as it appears together with
    // the parent.
    if (!Bool(r, Key::Visible, true))
        w->setVisible(false);
    else if (w->parentWidget() && w->parentWidget()->isVisible())
        w->show();
}

// Three things can go wrong for an event, and each leaves the others bound: an event the kind does
// not have is an error, a handler name nobody resolves goes to the list of unresolved names
// without an error, and a handler that takes another class of control is an error.
void Layout_Builder::Bind_Events(Control* c, const Layout_Record& r, const QString& source)
{
    const QJsonValue& events = Value(r, Key::Events);
    if (!events.isArray() && !events.isObject())
        return;
    // Create has turned unknown kinds away by now, so r.kind is a valid index for the table of
    // events.
    const QStringList& supported = Supported_Events(r.kind, c);
    QWidget* w = c->Widget();
    for (const auto& [event, handler_name] : Events_Of(events, Str(r, Key::Name))) {
        if (!supported.contains(event)) {
            Error(QStringLiteral("%1: no event %2 for this kind").arg(Describe(r, source), event));
            continue;
        }
        // Without a resolver all the names end up unresolved and the controls are still built.
        Handler h = m_resolver ? m_resolver(handler_name) : Handler();
        if (!h) {
            if (!m_unresolved.contains(handler_name))
                m_unresolved << handler_name;
            continue;
        }
        QString takes;
        // The last point at which a wrong class can be stopped: the bound handler passes the
        // control's pointer on without testing it.
        if (!Handler_Fits(h, w, &takes)) {
            Error(QStringLiteral("%1: handler %2 takes a %3, not this kind").arg(Describe(r, source), handler_name, takes));
            continue;
        }
        c->Bind(event, std::move(h));
    }
}

}  // namespace Platform
