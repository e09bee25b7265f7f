#include "app/Menus.h"

#include "app/App.h"
#include "app/MenuBar.h"

#include <QPointer>

namespace {

using Row = MenuBar::Item_Spec;

// Rows: parent, name, caption, shortcut, auto-enable flag at construction, application-menu item.
const QList<Row> Main_Items{
    {"", "FileMenu", "&File", "", true},
    {"FileMenu", "FileOpen", "&Open Configuration", "Cmd+O", true},
    {"FileMenu", "FileSave", "&Save Configuration", "Cmd+S", false},
    {"FileMenu", "FileSaveAs", "Save Configuration &As", "Cmd+Shift+S", true},
    {"FileMenu", "UntitledItem", "-", "", true},
    {"FileMenu", "FileReadZubrak", "Read PNR | JWF | Zubrak", "Cmd+R", true},
    {"FileMenu", "FileUpdateZubrak", "Update PNR | JWF | Zubrak", "Cmd+U", false},
    {"FileMenu", "FileDisconnect", "Disconnect", "", true},
    {"FileMenu", "UntitledItem", "-", "", true},
    {"FileMenu", "FileReset", "Reset", "", true},
    {"FileReset", "ResetRelaisTable", "Reset Loops | Switching Outputs Settings", "", true},
    {"FileReset", "ResetLocalRelaySettings", "Reset Tap Relay Settings", "", true},
    {"FileReset", "ResetProgramChangeTable", "Reset MIDI Mapping / Program Numbers", "", true},
    {"FileReset", "ResetControlChangeTable", "Reset MIDI Mapping / Control Changes", "", true},
    {"FileReset", "ResetBPMTable", "Reset MIDI Mapping / BPM (Tap Tempo)", "", true},
    {"FileReset", "ResetSwitchAssignment", "Reset MIDI Switches", "", true},
    {"FileReset", "ResetBasicSettings", "Reset Basic Settings", "", true},
    {"FileReset", "ResetPresetNames", "Clear Preset Names", "", true},
    {"FileReset", "Separator1", "-", "", true},
    {"FileReset", "ResetAll", "Reset all PNR | JWF | Zubrak Settings", "", true},
    {"FileReset", "Separator2", "-", "", true},
    {"FileReset", "ResetFootControllerDefaults", "Restore Foot Controller Defaults", "", true},
    {"FileReset", "ResetDidIroPresets", "Reset Sorvendix Presets", "", true},
    {"ResetDidIroPresets", "ResetWahFactoryPresets", "Restore Factory Defaults", "", true},
    {"ResetDidIroPresets", "ResetWahAllWah", "All Presets Standard DidIro", "", true},
    {"ResetDidIroPresets", "ResetWahAllVolume", "All Presets Volume", "", true},
    {"FileMenu", "UntitledItem", "-", "", true},
    {"FileMenu", "FileOpenWah", "Open Sorvendix Presets", "", true},
    {"FileMenu", "FileSaveWah", "Save Sorvendix Presets", "", false},
    {"FileMenu", "FileSaveWahAs", "Save Sorvendix Presets As", "", true},
    {"FileMenu", "UntitledSeparator", "-", "", true},
    {"FileMenu", "FilePrint_PageSetup", "Page Setup ...", "Cmd+Shift+P", true},
    {"FileMenu", "FilePrint", "Print Patch List ...", "Cmd+P", true},
    {"FileMenu", "FileQuit", "Quit", "Cmd+Q", true},
    {"", "EditMenu", "&Edit", "", true},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X", false},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C", true},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V", true},
    {"EditMenu", "EditClear", "&Delete", "", false},
    {"EditMenu", "UntitledSeparator0", "-", "", true},
    {"EditMenu", "EditTogglePreset", "Toggle Preset ...", "", true},
    {"", "WindowMenu", "Window", "", true},
    {"WindowMenu", "WindowEasySetup", "Easy Setup", "", true},
    {"WindowMenu", "WindowAdvancedSettings", "Advanced Settings", "", true},
    {"", "HelpMenu", "&Help", "", true},
    {"HelpMenu", "HelpAbout", "About Kelmiran Razavu Vizuzad", "", true, true},
};

const QList<Row> Easy_Setup_Items{
    {"", "FileMenu", "&File", "", true},
    {"FileMenu", "FileOpen", "&Open Configuration", "Cmd+O", true},
    {"FileMenu", "FileSave", "&Save Configuration", "Cmd+S", false},
    {"FileMenu", "FileSaveAs", "Save Configuration &As", "Cmd+Shift+S", true},
    {"FileMenu", "UntitledItem", "-", "", true},
    {"FileMenu", "FileReadZubrak", "Read PNR | JWF | Zubrak", "Cmd+R", true},
    {"FileMenu", "FileUpdateZubrak", "Update PNR | JWF | Zubrak", "Cmd+U", false},
    {"FileMenu", "UntitledItem", "-", "", true},
    {"FileMenu", "FilePrint_PageSetup", "Page Setup ...", "Cmd+Shift+P", true},
    {"FileMenu", "FilePrint", "Print Set List ...", "Cmd+P", true},
    {"FileMenu", "FileQuit", "Quit", "Cmd+Q", true},
    {"", "EditMenu", "&Edit", "", true},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X", false},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C", true},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V", true},
    {"EditMenu", "EditClear", "&Delete", "", false},
    {"", "WindowMenu", "Window", "", true},
    {"WindowMenu", "WindowEasySetup", "Easy Setup", "", true},
    {"WindowMenu", "WindowAdvancedSettings", "Advanced Settings", "", true},
    {"", "HelpMenu", "&Help", "", true},
    {"HelpMenu", "HelpAbout", "About Kelmiran Razavu Vizuzad", "", true, true},
};

const QList<Row> Empty_Items{
    {"", "FileMenu", "&File", "", true},
    {"", "EditMenu", "&Edit", "", true},
    {"", "WindowMenu", "Window", "", true},
    {"", "HelpMenu", "Help", "", true},
};

const QList<Row> Copy_Paste_Items{
    {"", "FileMenu", "&File", "", true},
    {"", "EditMenu", "&Edit", "", true},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X", true},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C", true},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V", true},
    {"EditMenu", "EditClear", "&Delete", "", true},
    {"EditMenu", "EditSeparator2", "-", "", true},
    {"EditMenu", "EditSelectAll", "Select &All", "Cmd+A", true},
};

// The bars belong to the application object, so a fresh object (in tests) starts with fresh bars.
MenuBar* Make(const QList<Row>& items)
{
    auto* bar = new MenuBar(&App());
    bar->Build(items);
    return bar;
}

}  // namespace

MenuBar* MenuBar_Main()
{
    KelmiranApp& app = App();
    if (!app.Menu_Bar_Main) {
        app.Menu_Bar_Main = Make(Main_Items);
        // The application's enabling step runs after the flags at every showing of this bar.
        app.Menu_Bar_Main->Set_Refresh_Hook([] { App().Event_EnableMenuItems(); });
    }
    return app.Menu_Bar_Main;
}

MenuBar* MenuBar_Easy_Setup()
{
    KelmiranApp& app = App();
    if (!app.Menu_Bar_Easy_Setup)
        app.Menu_Bar_Easy_Setup = Make(Easy_Setup_Items);
    return app.Menu_Bar_Easy_Setup;
}

MenuBar* MenuBar_Empty()
{
    KelmiranApp& app = App();
    if (!app.Menu_Bar_Dialog)
        app.Menu_Bar_Dialog = Make(Empty_Items);
    return app.Menu_Bar_Dialog;
}

MenuBar* MenuBarCopyPaste()
{
    static QPointer<MenuBar> bar;
    if (!bar || bar->parent() != &App())
        bar = Make(Copy_Paste_Items);
    return bar;
}
