// Lifetime of the single application object and the menu-flag helpers every subsystem uses.
#include "app/App.h"
#include "app/MenuBar.h"

#include <memory>

namespace {
// Owns the application object; it is empty until App() or App_Create_Unconstructed() fills it, and
// again after App_Discard_Instance().
std::unique_ptr<KelmiranApp> g_app;
}

KelmiranApp& App()
{
    if (!g_app) {
        g_app = std::make_unique<KelmiranApp>();
        // Runs only once g_app is set, so a call to App() from inside Constructor() gets this same
        // object instead of starting a second construction.
        g_app->Constructor();
    }
    return *g_app;
}

bool App_Instance_Exists() { return g_app != nullptr; }

void App_Discard_Instance() { g_app.reset(); }

// Replaces the current object, if there is one. Later App() calls find g_app set and return this
// object, so Constructor() is not run for it.
KelmiranApp& App_Create_Unconstructed()
{
    g_app = std::make_unique<KelmiranApp>();
    return *g_app;
}

MenuBar* KelmiranApp::Menu_Bar(qint64 window) const
{
    if (window == 0)
        return Menu_Bar_Main;
    if (window == 1)
        return Menu_Bar_Easy_Setup;
    return nullptr;
}

bool KelmiranApp::Item_Flag(qint64 window, const QString& item) const
{
    MenuBar* bar = Menu_Bar(window);
    return bar ? bar->AutoEnable(item) : false;
}

bool KelmiranApp::Set_Item_Flag(qint64 window, const QString& item, bool on)
{
    MenuBar* bar = Menu_Bar(window);
    return bar && bar->SetAutoEnable(item, on);
}

void KelmiranApp::Constructor_Set_Version()
{
    Basic_Settings_Array[62] = 2;
    Basic_Settings_Array[63] = 20;
}
