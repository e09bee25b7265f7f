#include "advanced/Window_Main.h"

#include "app/App.h"
#include "app/AppHooks.h"
#include "app/Flag_Guard.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "app/Timers.h"
#include "pedals/Wah_Hooks.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

namespace {
QPointer<Window_Main_Class> g_window;
bool g_constructing = false;
}  // namespace

Window_Main_Class* Window_Main()
{
    if (!g_window && !g_constructing) {
        g_constructing = true;
        auto* w = new Window_Main_Class();
        g_window = w;
        w->Constructor();
        g_constructing = false;
    }
    return g_window;
}

void Window_Main_Discard() { delete g_window.data(); }

Window_Main_Class::Window_Main_Class()
{
    g_window = this;  // the accessor returns the half-built window while it is being built
    MenuBar_Main()->Install(this);
    setWindowTitle(QStringLiteral("Kelmiran Razavu Vizuzad"));
    // The limits are the content's; the window adds its menu bar above it.
    const int bar_height = menuWidget() && menuWidget()->isVisibleTo(this) ? menuWidget()->sizeHint().height() : 0;
    setMaximumSize(1010, 560 + bar_height);
    setMinimumSize(64, 64 + bar_height);
    resize(maximumSize());
    Install_Close_Confirmation(this);
    MenuBar* bar = Menu();
    bar->Set_Handler(QStringLiteral("WindowEasySetup"), [this] { return _WindowEasySetup_Action(); });
}

Window_Main_Class::~Window_Main_Class() = default;

MenuBar* Window_Main_Class::Menu() const { return MenuBar_Main(); }

QAction* Window_Main_Class::Item(const QString& name) const { return Menu()->Item(name); }

void Window_Main_Class::Constructor()
{
    KelmiranApp& app = App();
    if (app.Watch_Timer)
        app.Watch_Timer->Set(0);
    MenuBar* bar = Menu();
    bar->SetAutoEnable(QStringLiteral("FileSave"), false);
    bar->SetAutoEnable(QStringLiteral("FileSaveWah"), false);
    for (const char* name : {"FileOpen", "FileSaveAs", "FileReadZubrak", "FileReset", "FileOpenWah", "FileSaveWahAs",
                             "FilePrint_PageSetup", "FilePrint", "FileQuit", "EditTogglePreset", "WindowEasySetup"})
        bar->SetAutoEnable(QString::fromLatin1(name), true);
    app.Reset_Wah_Factory_Presets();
    app.Reset_Sorvendix_Factory_Presets();
}

void Window_Main_Class::Store_Values_and_Write_to_File()
{
    // Commit the field being edited before anything is written.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    App().Constructor_Set_Version();
    App().File_Save();
}

void Window_Main_Class::Store_Values_and_Write_to_Zubrak()
{
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    App().Constructor_Set_Version();
    App().Merge_Arrays();
    App().Zubrak_Write();
}

void Window_Main_Class::Distribute_SuperUser_and_HwSettings()
{
    const Flag_Guard fill(Flag_Preset_Loading);
    App().Flag_SU_Settings_received_from_Zubrak = false;
}

void Window_Main_Class::Wah_Effects_Model_Selector_Change(int row)
{
    Wah_Effects_Model_Selector = row;
    App().Basic_Settings_Array[59] = byte(row);
    const QString model = row == 0 ? QStringLiteral("Tarnwick") : QStringLiteral("Sorvendix");
    MenuBar* bar = Menu();
    bar->Set_Caption(QStringLiteral("FileOpenWah"), QStringLiteral("Open %1 Presets").arg(model));
    bar->Set_Caption(QStringLiteral("FileSaveWah"), QStringLiteral("Save %1 Presets").arg(model));
    bar->Set_Caption(QStringLiteral("FileSaveWahAs"), QStringLiteral("Save %1 Presets As").arg(model));
    bar->Set_Caption(QStringLiteral("ResetDidIroPresets"), QStringLiteral("Reset %1 Presets").arg(model));
}

bool Window_Main_Class::_WindowEasySetup_Action()
{
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    KelmiranApp& app = App();
    App_Hooks::Editing_Window& easy = App_Hooks::Easy_Setup();
    QWidget* other = easy.Window ? easy.Window() : nullptr;
    if (other) {
        // The other window takes this one's place, not its size: each keeps its own within its limits.
        other->move(pos());
        other->show();
        other->raise();
        other->activateWindow();
    }
    hide();
    app.m_i_last_selected_window = 1;
    {
        const Flag_Guard opening(app.Flag_Opening_File);
        app.Distribute_Settings();
    }
    // The refresh clears the marks of the window shown; the user's unsaved and unsent changes go along.
    for (const char* name : {"FileUpdateZubrak", "FileSave"})
        app.Set_Item_Flag(1, QString::fromLatin1(name), app.Item_Flag(0, QString::fromLatin1(name)));
    return false;
}

void Connect_Windows()
{
    App_Hooks::Advanced_Window& advanced = App_Hooks::Advanced_Settings();
    advanced.Window = [] { return static_cast<QWidget*>(Window_Main()); };
    advanced.Store_Values_and_Write_to_File = [] { Window_Main()->Store_Values_and_Write_to_File(); };
    advanced.Store_Values_and_Write_to_Zubrak = [] { Window_Main()->Store_Values_and_Write_to_Zubrak(); };
    advanced.Distribute_SuperUser_and_HwSettings = [] { Window_Main()->Distribute_SuperUser_and_HwSettings(); };
    advanced.Select_Wah_Model = [](int row) { Window_Main()->Wah_Effects_Model_Selector_Change(row); };
    Pedals::Wah_Hooks().Window.Selected_Model = [] { return Window_Main()->Wah_Effects_Model_Selector; };
}
