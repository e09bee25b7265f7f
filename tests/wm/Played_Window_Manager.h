// A window manager the window suite plays itself, on its X server where no other one runs, for the
// ways of real managers that no manager the suites start has: it takes the screen as managers do
// (the windows of the other clients map, move and restack on its word), names itself on the root
// window and publishes its stacking and the active window by the managers' common conventions,
// but never reparents or draws frames, and moves the keyboard only at the user's click (Activate)
// or a client's request to activate a window. A window that maps goes on top of all with the
// window it is transient for, whatever window is active, as some managers stack a window that asks
// for no keyboard; with `Set_Reraise` it puts the windows lowered over the active window again
// after each of their requests to go to the bottom. It counts those requests.
//
// It works on the suite's own thread, between the program's events, through a connection of its
// own; another connection's window (Other_Program_Window) plays another program.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace Played {

inline xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

inline xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// A round trip: once it returns, the server has done all asked before.
inline void Sync(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

// The window with the server's keyboard (the root window's number for the root, 1 for
// PointerRoot, 0 for none).
inline xcb_window_t Focus(xcb_connection_t* c)
{
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
    std::free(reply);
    return focus;
}

// The root window's children as the server stacks them, bottom first.
inline QList<xcb_window_t> Server_Stack(xcb_connection_t* c)
{
    QList<xcb_window_t> stack;
    if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, Root(c)), nullptr)) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            stack << children[i];
        std::free(tree);
    }
    return stack;
}

class Window_Manager : public QObject {
public:
    Window_Manager() = default;
    ~Window_Manager() override { Stop(); }
    Window_Manager(const Window_Manager&) = delete;
    Window_Manager& operator=(const Window_Manager&) = delete;

    // False when the screen cannot be had (another manager holds it).
    bool Start()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c)) {
            xcb_disconnect(m_c);
            m_c = nullptr;
            return false;
        }
        m_root = Root(m_c);
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        if (xcb_generic_error_t* error = xcb_request_check(
                m_c, xcb_change_window_attributes_checked(m_c, m_root, XCB_CW_EVENT_MASK, &events))) {
            std::free(error);
            Stop();
            return false;
        }
        m_check_atom = Atom(m_c, "_NET_SUPPORTING_WM_CHECK");
        m_stacking_atom = Atom(m_c, "_NET_CLIENT_LIST_STACKING");
        m_active_atom = Atom(m_c, "_NET_ACTIVE_WINDOW");
        m_transient_atom = Atom(m_c, "WM_TRANSIENT_FOR");
        m_check = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_check, m_root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_check, m_check_atom, XCB_ATOM_WINDOW, 32, 1, &m_check);
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_root, m_check_atom, XCB_ATOM_WINDOW, 32, 1, &m_check);
        // The windows shown already, as they lie.
        for (const xcb_window_t w : Server_Stack(m_c)) {
            xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w), nullptr);
            if (a && !a->override_redirect && a->map_state == XCB_MAP_STATE_VIEWABLE && a->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT)
                m_stack << w;
            std::free(a);
        }
        Publish_Stacking();
        Name_Active(XCB_NONE);
        Sync(m_c);
        m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_c), QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &Window_Manager::Handle_Events);
        // Events read from the socket while waiting for a reply leave it quiet: looked for often.
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, &Window_Manager::Handle_Events);
        m_poll.start();
        return true;
    }

    // The screen left as without a manager: the root window names none.
    void Stop()
    {
        if (!m_c)
            return;
        m_notifier.reset();
        m_poll.stop();
        for (const xcb_atom_t atom : {m_check_atom, m_stacking_atom, m_active_atom})
            if (atom != XCB_ATOM_NONE)
                xcb_delete_property(m_c, m_root, atom);
        Sync(m_c);
        xcb_disconnect(m_c);
        m_c = nullptr;
    }

    xcb_connection_t* Connection() const { return m_c; }

    // The user clicks into a window: on top with the window it is transient for, with the keyboard,
    // and named active unless `name_active` is false (a manager that names it a moment later).
    void Activate(xcb_window_t window, bool name_active = true)
    {
        Raise_With_Its_Owner(window);
        Publish_Stacking();
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        if (name_active)
            Name_Active(window);
        Sync(m_c);
    }
    void Name_Active(xcb_window_t window)
    {
        m_active = window;
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_root, m_active_atom, XCB_ATOM_WINDOW, 32, 1, &window);
        xcb_flush(m_c);
    }

    void Set_Reraise(bool on) { m_reraise = on; }
    // The requests to go to the bottom for each window since the last Clear_Counts.
    int Lowerings(xcb_window_t window) const { return m_lowerings.value(window); }
    int All_Lowerings() const
    {
        int all = 0;
        for (const int n : m_lowerings)
            all += n;
        return all;
    }
    void Clear_Counts() { m_lowerings.clear(); }

    // Whether the window is shown under the manager.
    bool Managed(xcb_window_t window) const { return m_stack.contains(window); }
    // Whether the server stacks `upper` over `lower`, both shown under the manager.
    bool Stacked_Over(xcb_window_t upper, xcb_window_t lower) const
    {
        if (!Managed(upper) || !Managed(lower))
            return false;
        const QList<xcb_window_t> stack = Server_Stack(m_c);
        return stack.indexOf(upper) > stack.indexOf(lower);
    }

private:
    void Handle_Events()
    {
        bool lowered = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
            lowered = Handle(event) || lowered;
            std::free(event);
        }
        if (lowered && m_reraise && m_active != XCB_NONE) {
            // Over the active window again, as at a new window's map.
            const QList<xcb_window_t> stack = m_stack;
            for (const xcb_window_t w : stack)
                if (m_lowerings.contains(w) && stack.indexOf(w) < stack.indexOf(m_active))
                    Raise(w);
            Publish_Stacking();
        }
        xcb_flush(m_c);
    }

    // True for a request to go to the bottom.
    bool Handle(const xcb_generic_event_t* event)
    {
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const auto* e = reinterpret_cast<const xcb_map_request_event_t*>(event);
            xcb_map_window(m_c, e->window);
            m_stack.removeAll(e->window);
            m_stack << e->window;
            Raise_With_Its_Owner(e->window);
            Publish_Stacking();
            return false;
        }
        case XCB_CONFIGURE_REQUEST: {
            const auto* e = reinterpret_cast<const xcb_configure_request_event_t*>(event);
            Apply(e);
            return e->value_mask & XCB_CONFIG_WINDOW_STACK_MODE && e->stack_mode == XCB_STACK_MODE_BELOW
                   && !(e->value_mask & XCB_CONFIG_WINDOW_SIBLING);
        }
        case XCB_UNMAP_NOTIFY:
            Forget(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window);
            return false;
        case XCB_DESTROY_NOTIFY:
            Forget(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
            return false;
        case XCB_CLIENT_MESSAGE: {
            const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (e->type == m_active_atom)
                Activate(e->window);
            return false;
        }
        default:
            return false;
        }
    }

    void Apply(const xcb_configure_request_event_t* e)
    {
        QList<uint32_t> values;
        uint16_t mask = 0;
        const auto add = [&](uint16_t bit, uint32_t value) {
            if (e->value_mask & bit) {
                mask |= bit;
                values << value;
            }
        };
        add(XCB_CONFIG_WINDOW_X, uint32_t(e->x));
        add(XCB_CONFIG_WINDOW_Y, uint32_t(e->y));
        add(XCB_CONFIG_WINDOW_WIDTH, e->width);
        add(XCB_CONFIG_WINDOW_HEIGHT, e->height);
        add(XCB_CONFIG_WINDOW_BORDER_WIDTH, e->border_width);
        if (mask)
            xcb_configure_window(m_c, e->window, mask, values.constData());
        if (!(e->value_mask & XCB_CONFIG_WINDOW_STACK_MODE) || !m_stack.contains(e->window))
            return;
        // Siblings are taken as none: some managers do so.
        if (e->stack_mode == XCB_STACK_MODE_BELOW) {
            ++m_lowerings[e->window];
            const uint32_t below[] = {XCB_STACK_MODE_BELOW};
            xcb_configure_window(m_c, e->window, XCB_CONFIG_WINDOW_STACK_MODE, below);
            m_stack.removeAll(e->window);
            m_stack.prepend(e->window);
        } else if (e->stack_mode == XCB_STACK_MODE_ABOVE) {
            Raise(e->window);
        }
        Publish_Stacking();
    }

    void Raise(xcb_window_t window)
    {
        if (!m_stack.contains(window))
            return;
        const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
        xcb_configure_window(m_c, window, XCB_CONFIG_WINDOW_STACK_MODE, above);
        m_stack.removeAll(window);
        m_stack << window;
    }

    void Raise_With_Its_Owner(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, window, m_transient_atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        if (reply && xcb_get_property_value_length(reply) == 4)
            Raise(*static_cast<const xcb_window_t*>(xcb_get_property_value(reply)));
        std::free(reply);
        Raise(window);
    }

    void Forget(xcb_window_t window)
    {
        if (!m_stack.removeAll(window))
            return;
        if (window == m_active)
            Name_Active(XCB_NONE);
        Publish_Stacking();
    }

    void Publish_Stacking()
    {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_root, m_stacking_atom, XCB_ATOM_WINDOW, 32, uint32_t(m_stack.size()),
                            m_stack.constData());
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_check = XCB_NONE;
    xcb_window_t m_active = XCB_NONE;
    xcb_atom_t m_check_atom = XCB_ATOM_NONE;
    xcb_atom_t m_stacking_atom = XCB_ATOM_NONE;
    xcb_atom_t m_active_atom = XCB_ATOM_NONE;
    xcb_atom_t m_transient_atom = XCB_ATOM_NONE;
    QList<xcb_window_t> m_stack;  // the managed windows, bottom first
    QHash<xcb_window_t, int> m_lowerings;
    bool m_reraise = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_poll;
};

// Another program's plain window, on a connection of its own; without a manager it takes the
// keyboard itself.
class Other_Program_Window {
public:
    Other_Program_Window()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, Root(m_c), 600, 500, 300, 120, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(m_c, m_window);
        Sync(m_c);
    }
    ~Other_Program_Window() { xcb_disconnect(m_c); }
    Other_Program_Window(const Other_Program_Window&) = delete;
    Other_Program_Window& operator=(const Other_Program_Window&) = delete;

    xcb_window_t Window() const { return m_window; }
    void Take_Keyboard()
    {
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
        Sync(m_c);
    }

private:
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_window = XCB_NONE;
};

}  // namespace Played
