// The Advanced Settings window: created on first use, hidden at start, kept until the program ends.
// Its menu bar is the application's main bar (MenuBar_Main). Only the frame the application core needs
// is here: the menu bar and its item access, the change-mark handling, the window switch, the save and
// write steps, the close request and the pedal model choice's effect on the menu captions.
#pragma once

#include <QMainWindow>

class MenuBar;
class QAction;

class Window_Main_Class : public QMainWindow {
    Q_OBJECT
public:
    Window_Main_Class();
    ~Window_Main_Class() override;

    // Items of the window's bar, found by name through the submenus.
    MenuBar* Menu() const;
    QAction* Item(const QString& name) const;
    QAction* FileSave() const { return Item(QStringLiteral("FileSave")); }
    QAction* FileUpdateZubrak() const { return Item(QStringLiteral("FileUpdateZubrak")); }
    QAction* FileSaveWah() const { return Item(QStringLiteral("FileSaveWah")); }
    QAction* FileDisconnect() const { return Item(QStringLiteral("FileDisconnect")); }
    QAction* FileOpenWah() const { return Item(QStringLiteral("FileOpenWah")); }
    QAction* FileSaveWahAs() const { return Item(QStringLiteral("FileSaveWahAs")); }
    QAction* ResetDidIroPresets() const { return Item(QStringLiteral("ResetDidIroPresets")); }

    // Set while code fills the window's controls: change handlers then do not count as edits.
    bool Flag_Preset_Loading = false;

    void Constructor();
    void Store_Values_and_Write_to_File();
    void Store_Values_and_Write_to_Zubrak();
    void Distribute_SuperUser_and_HwSettings();
    // The pedal page's model choice (0 Tarnwick, 1 Sorvendix): byte 59 and the pedal menu captions.
    int Wah_Effects_Model_Selector = 0;
    void Wah_Effects_Model_Selector_Change(int row);

    bool _WindowEasySetup_Action();
};

// The one Advanced Settings window; creates it on first use.
Window_Main_Class* Window_Main();
// Tests only: deletes the window so the next Window_Main() creates a fresh one.
void Window_Main_Discard();

// Connects the application's window hooks (app/AppHooks.h) to the editing windows.
void Connect_Windows();
