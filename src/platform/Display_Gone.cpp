#include "platform/Display_Gone.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include <cstdio>

#include <unistd.h>

namespace Platform {

namespace {

bool Display_Connection_Broken()
{
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    return c && xcb_connection_has_error(c);
#else
    return false;
#endif
}

// Held by the main thread. exit() destroys the objects of the calling thread's storage before it
// runs any exit handler or static destructor, so this runs while everything is still in place; after
// main has returned the application object is gone and nothing is done.
struct Display_Watch {
    std::function<void()> last_step;
    ~Display_Watch()
    {
        if (!last_step || !QCoreApplication::instance() || !Display_Connection_Broken())
            return;
        last_step();
        std::fflush(nullptr);
        ::_exit(Display_Gone_Exit_Code);
    }
};

}  // namespace

void End_At_Once_When_Display_Goes(std::function<void()> last_step)
{
    thread_local Display_Watch watch;
    watch.last_step = std::move(last_step);
}

}  // namespace Platform
