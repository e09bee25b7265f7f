// Builds a window's controls at run time from layout records, registers them by name and index,
// and binds their events to handlers found by name.
//
// Layout files are JSON (resources/layouts/*.json, loaded from ":/layouts/..."):
//
//   { "defaults": { "label": { "TextSize": 11 } },        optional, per kind
//     "controls": [ record, ... ] }                       in creation order
//
// A record holds:
//   "Kind"      canvas | tab_panel | group_box | placard | label | text_field | text_area |
//               push_button | bevel_button | check_box | radio_button | popup_menu | list_box |
//               slider | scroll_bar | progress_bar | progress_wheel | image_well | rectangle | line
//   "Name"      the control's name; "Index" (0, 1, ...) makes it an element of a control array
//   "Parent"    "" or absent: the window; "Name" or "Name$3" (element 3 of an array)
//   "Page"      on a tab panel parent: the page from 1 (0 or absent: above all pages)
//   "Left", "Top", "Width", "Height"   in WINDOW content coordinates (not parent-relative)
//   "TabIndex"  the place in the keyboard order among the controls of the same parent; a
//               container's controls come in the container's place, a tab panel's page by page,
//               and controls without one after those with one (ties: creation order)
//   "Visible", "Enabled", "HelpTag", "AcceptFocus", "Transparent"
//   "TextSize" (pixels at 72 dpi, 0: the system size), "Bold", "Italic", "Underline"
//   "Text" / "Caption", "TextAlign" (0 left, 1 centre, 2 right), "TextColor", "BackColor" ("RRGGBB")
//   label: "Multiline", "Selectable"
//   text_field / text_area: "Mask", "LimitText", "ReadOnly", "Password", "Border", "CueText",
//               "Alignment" (0 default, 1 left, 2 centre, 3 right)
//   check_box / radio_button: "Value" (true: checked / selected)
//   popup_menu: "Items" (array, or "InitialValue" with rows separated by CR or LF), "Tags"
//               (array, one per row), "ListIndex" (default 0 when there are items, else -1)
//   list_box:   "ColumnCount", "ColumnWidths" ("34, 220"), "HasHeading", "Headings" (array),
//               "EditableColumns" (array), "DragReorder", "RowsDraggable" (rows may be dragged out),
//               "SortedColumn", "SortDirections" (array), "Rows" (array of arrays of cells; cells
//               past ColumnCount are kept, not shown), "MultipleSelection"
//   tab_panel:  "Tabs" (array, or "TabDefinition" separated by CR), "Value" (page from 0)
//   bevel_button: "ButtonType" (0 push, 1 sticky), "Value" (pressed)
//   push_button: "Default", "Cancel"
//   placard: "Value"
//   slider / scroll_bar: "Minimum", "Maximum", "Value", "LineStep", "PageStep", "LiveScroll"
//   progress_bar: "Maximum", "Value"
//   rectangle:  "FillColor", "BorderColor", "BorderWidth", "TopLeftColor", "BottomRightColor"
//   line:       "X1", "Y1", "X2", "Y2" (window coordinates), "BorderWidth", "LineColor"
//   canvas:     "MouseTransparent" (clicks pass through, except onto the canvas's shown children)
//   image_well: "Image" (a resource or file path)
//   "Events"    ["Change", ...] binds each event to the handler "<Name>_<Event>";
//               {"Change": "Handler_Name", ...} names the handlers explicitly
//   "Members"   [ {"Index": 9, "Left": 809, ...}, ... ]: one record per array element, each the
//               record itself with the element's own fields laid over it, created in list order.
//
// A key the record's kind does not know, or a handler whose control parameter is of another kind,
// is an error of the build (see Errors()): a typo must not pass as a silently ignored setting.
//
// Design values are applied before events are bound, so building calls no handler. After the
// records of one Build call are made, each control's "Open" handler runs, in creation order.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

#include "platform/Controls.h"
#include "platform/ListBox.h"

namespace Platform {

// A window's controls by name and index (-1 for a control that is no array element).
class Control_Registry {
public:
    void Register(const QString& name, int index, QWidget* control);
    QWidget* Find(const QString& name, int index = -1) const;
    template <class T>
    T* Get(const QString& name, int index = -1) const
    {
        return dynamic_cast<T*>(Find(name, index));
    }
    // The indexes of an array, ascending.
    QList<int> Indexes(const QString& name) const;
    bool Is_Array(const QString& name) const;
    QStringList Names() const { return m_controls.keys(); }
    bool Contains(const QString& name, int index = -1) const { return Find(name, index) != nullptr; }
    int Count() const;  // controls, each array element counted
    void Clear() { m_controls.clear(); }

private:
    QHash<QString, QMap<int, QPointer<QWidget>>> m_controls;
};

// Finds a handler by its name; returns an empty function when it has none.
using Handler_Resolver = std::function<Handler(const QString& handler_name)>;
using Handler_Table = QHash<QString, Handler>;

Handler_Resolver Resolve_From(const Handler_Table& table);
// Handlers that are public slots or Q_INVOKABLE methods of target, taking (), (Kind*) or
// (Kind*, Platform::Event_Args&) where Kind is the control's class; they may return bool.
Handler_Resolver Resolve_Invokable(QObject* target);
// The first resolver that knows a name wins.
Handler_Resolver Resolve_Any(const QList<Handler_Resolver>& resolvers);

// A handler that knows the control class its method takes, so the builder can refuse to bind it to
// a control of another kind (the method would get a null control). Bind() makes these.
struct Typed_Handler {
    Handler call;
    QString takes;                          // the class name, for the error text
    std::function<bool(QWidget*)> fits;     // whether a control can be passed
    bool operator()(QWidget* c, Event_Args& a) const { return call(c, a); }
};

// Whether a handler may be bound to control; *takes gets the class the handler wants when not.
bool Handler_Fits(const Handler& handler, QWidget* control, QString* takes = nullptr);

namespace Detail {
// A layout record read for building (defaults and Members laid over it); see LayoutBuilder.cpp.
struct Layout_Record;
struct Layout_Records;

template <class C>
Handler Typed(Handler call)
{
    QString takes;
    if constexpr (requires { C::staticMetaObject; })
        takes = QString::fromLatin1(C::staticMetaObject.className());
    return Typed_Handler{std::move(call), takes, [](QWidget* w) { return dynamic_cast<C*>(w) != nullptr; }};
}
}  // namespace Detail

// Adapters from member functions to handlers.
template <class W, class C>
Handler Bind(W* w, void (W::*m)(C*))
{
    return Detail::Typed<C>([w, m](QWidget* c, Event_Args&) { (w->*m)(dynamic_cast<C*>(c)); return false; });
}
template <class W, class C>
Handler Bind(W* w, bool (W::*m)(C*))
{
    return Detail::Typed<C>([w, m](QWidget* c, Event_Args&) { return (w->*m)(dynamic_cast<C*>(c)); });
}
template <class W, class C>
Handler Bind(W* w, void (W::*m)(C*, Event_Args&))
{
    return Detail::Typed<C>([w, m](QWidget* c, Event_Args& a) { (w->*m)(dynamic_cast<C*>(c), a); return false; });
}
template <class W, class C>
Handler Bind(W* w, bool (W::*m)(C*, Event_Args&))
{
    return Detail::Typed<C>([w, m](QWidget* c, Event_Args& a) { return (w->*m)(dynamic_cast<C*>(c), a); });
}
// Mouse handlers: (control, x, y) -> handled.
template <class W, class C>
Handler Bind(W* w, bool (W::*m)(C*, int, int))
{
    return Detail::Typed<C>([w, m](QWidget* c, Event_Args& a) { return (w->*m)(dynamic_cast<C*>(c), a.x, a.y); });
}
template <class W>
Handler Bind(W* w, void (W::*m)())
{
    return [w, m](QWidget*, Event_Args&) { (w->*m)(); return false; };
}

// {"Method", Bind(this, &Class::Method)} for a Handler_Table, the name taken from the method.
#define PLATFORM_HANDLER(Class, Method) \
    { QStringLiteral(#Method), ::Platform::Bind(this, &Class::Method) }

class Layout_Builder {
public:
    // content: the window's content widget (the origin of window coordinates).
    Layout_Builder(QWidget* content, Control_Registry* registry, Handler_Resolver resolver);

    // Builds every record of a layout file or text. Returns false (and lists the errors) when the
    // file cannot be read or a record is unusable; the usable records are still built. Each call
    // ends by placing the keyboard order of every control built so far, an earlier call's included;
    // Build_From_Resources builds all its files first and places the order once.
    bool Build_From_Resource(const QString& path);
    bool Build_From_Resources(const QStringList& paths);
    bool Build_From_Json(const QByteArray& json, const QString& source = QStringLiteral("layout"));
    bool Build_Records(const QList<QJsonObject>& records, const QString& source);

    QStringList Errors() const { return m_errors; }
    // Handler names that the layouts built so far name and the resolver does not know.
    QStringList Unresolved_Handlers() const { return m_unresolved; }

private:
    bool Build(const Detail::Layout_Records& records, const QString& source);
    bool Build_Resource(const QString& path);
    QWidget* Create(const Detail::Layout_Record& r, const QString& source, Control** control);
    QWidget* Parent_For(const Detail::Layout_Record& r, const QString& source, QPoint* origin);
    void Apply(QWidget* w, const Detail::Layout_Record& r, QPoint origin, const QString& source);
    void Bind_Events(Control* c, const Detail::Layout_Record& r, const QString& source);
    void Error(const QString& text) { m_errors << text; }
    void Order_Focus();

    struct Built_Control {
        QPointer<QWidget> widget;
        bool has_tab = false;
        int tab = 0;
    };

    QWidget* m_content;
    Control_Registry* m_registry;
    Handler_Resolver m_resolver;
    QStringList m_errors;
    QStringList m_unresolved;
    // The last parent reference resolved in a build: records come in runs that share a parent.
    QString m_parent_ref;
    QWidget* m_parent_found = nullptr;
    // Every control built so far, in creation order, with its place in its parent's keyboard order.
    std::vector<Built_Control> m_built;
};

// Reads layout files into their records (Members expanded, defaults applied).
bool Load_Layout(const QString& path, QList<QJsonObject>* records, QStringList* errors);

// Every handler named in the given layout files that resolver does not resolve, each once.
QStringList Unresolved_Handlers(const QStringList& layout_paths, const Handler_Resolver& resolver,
                                QStringList* errors = nullptr);

// The handler names a record binds, by event.
QList<QPair<QString, QString>> Record_Events(const QJsonObject& record);

// ---- Window coordinates ----
// The widget's position in the content coordinates of its window (the layout's coordinates).
QPoint Window_Position(const QWidget* w);
void Set_Window_Position(QWidget* w, int left, int top);
// The widget's position in the coordinates of its layout record, wherever scrolling has moved the
// content since it was built; the setter moves it there.
QPoint Layout_Position(const QWidget* w);
void Set_Layout_Position(QWidget* w, int left, int top);
// Own state as a layout sets it, whatever the parents' states are.
bool Own_Visible(const QWidget* w);
bool Own_Enabled(const QWidget* w);

}  // namespace Platform
