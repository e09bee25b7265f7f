// The Easy Setup window: the program's default window with the pages "Guitar Rig", "Sounds", "Songs"
// and "Setlists" on a tab panel that lies on a scrolled canvas. The window is the frame (menus, tab
// panel, scrolling, the state its pages share, the save and write steps and the order of the
// distribution); each page is a class of its own (Rig(), Sounds(), Songs(), Setlists()) with its
// layout, control accessors and handlers. All controls are built from the layout records in
// resources/layouts/easysetup_*.json into one registry; every event goes to the method named after
// the control and the event.
//
// Window_Easy_Setup() returns the one window, creating it on first use.
#pragma once

#include "app/Window_Page.h"
#include "easysetup/Rig_Page.h"
#include "easysetup/Setlists_Page.h"
#include "easysetup/Songs_Page.h"
#include "easysetup/Sounds_Page.h"
#include "platform/LayoutBuilder.h"
#include "platform/Window_Layouts.h"

#include <QMainWindow>
#include <QPixmap>

#include <memory>

class QAction;

// The frame's own controls; each page declares its own (Rig_Page.h, Sounds_Page.h, ...).
#define EASY_SETUP_FRAME_CONTROLS(X)                                                                   \
    X(Canvas_Easy_Setup, Canvas)                                                                      \
    X(TabPanel_EasySetup, Tab_Panel)                                                                  \
    X(ScrollBar_vertical, Scroll_Bar)                                                                 \
    X(ScrollBar_horizontal, Scroll_Bar)

class Window_Easy_Setup : public QMainWindow {
    Q_OBJECT
public:
    explicit Window_Easy_Setup(QWidget* parent = nullptr);
    ~Window_Easy_Setup() override;

    // The layout files of the frame and its pages, in creation order.
    static QStringList Layout_Files();
    // Tests: build from these files instead (empty: Layout_Files()).
    static void Use_Layout_Files(const QStringList& files);
    // The handlers the frame and each page offer to the layouts, frame first.
    QList<Platform::Handler_Source> Handler_Sources();
    const Platform::Control_Registry& Controls() const { return m_controls; }
    // What the layout build reported, each also logged with qCritical (empty when every control was
    // made and bound).
    QStringList Layout_Errors() const { return m_layout_errors; }

    // ---- The window's own properties ----
    bool Flag_Preset_Loading = false;
    quint8 Last_Selected_EasySetup_TabPanel = 0;
    qint64 Highest_Presets_Index_Number = 0;
    qint64 Highest_Songs_Index_Number = 0;
    qint64 Invalid_Row_Num = 0;
    quint8 FC_1_Midi_Channel = 0;
    qint64 Last_ScrollValue_horizontal = 0;
    qint64 Last_ScrollValue_vertical = 0;
    QString Last_Selected_Field_Value;
    bool Flag_Device_Name_Changed = false;
    bool Flag_Setlist_Name_Changed = false;
    bool Flag_Setlist_Songs_Drag_Reorder = false;
    quint8 Rig_Slots_used = 0;
    qint64 Remember_ListIndex = 0;
    quint8 Last_Selected_Expression_Pedal = 0;
    quint8 Exp_Pedal_Slot_6 = 255;
    quint8 Exp_Pedal_Slot_7 = 255;
    qint64 Last_Selected_Device_No = 0;
    quint8 Last_Selected_Song_No = 0;
    quint8 Last_Selected_Setlist_No = 0;
    quint8 Last_Selected_MIDI_CH = 0;
    quint8 Last_Edited_Listbox_Column = 0;

    // ---- Pages ----
    Rig_Page* Rig() const { return m_rig.get(); }
    Sounds_Page* Sounds() const { return m_sounds.get(); }
    Songs_Page* Songs() const { return m_songs.get(); }
    Setlists_Page* Setlists() const { return m_setlists.get(); }
    // The pages in the window's order: the order of its refresh and tab change.
    QList<Window_Page*> Pages() const;

    // ---- Frame controls ----
    EASY_SETUP_FRAME_CONTROLS(PAGE_CONTROL)

    // ---- Menu items (looked up by name in the window's menu bar; nullptr while it has none) ----
    QAction* FileMenu() const;
    QAction* FileOpen() const;
    QAction* FileSave() const;
    QAction* FileSaveAs() const;
    QAction* UntitledItem() const;
    QAction* FileReadZubrak() const;
    QAction* FileUpdateZubrak() const;
    QAction* FilePrint_PageSetup() const;
    QAction* FilePrint() const;
    QAction* FileQuit() const;
    QAction* EditMenu() const;
    QAction* EditCut() const;
    QAction* EditCopy() const;
    QAction* EditPaste() const;
    QAction* EditClear() const;
    QAction* WindowMenu() const;
    QAction* WindowEasySetup() const;
    QAction* WindowAdvancedSettings() const;
    QAction* HelpMenu() const;
    QAction* HelpAbout() const;
    // The edit marks: Save ("changed since saved") and Update ("unit not up to date").
    bool Save_Mark() const;
    void Set_Save_Mark(bool on);
    bool Update_Mark() const;
    void Set_Update_Mark(bool on);

    // ---- Frame ----
    void Constructor();
    void AddMenuHandlers();
    bool _WindowAdvancedSettings_Action();
    bool _FilePrint_Action();
    bool Event_CancelClose(bool app_quitting);
    void Event_Close();
    void Event_Resized();
    void Event_Deactivate() {}
    void Store_Values_and_Write_to_File();
    void Store_Values_and_Write_to_Zubrak();
    // Runs each page's share of the refresh (Window_Page), in the window's page order.
    void Distribute_Settings();
    // Takes the keyboard focus off the control that has it, so a field being edited commits first.
    void Clear_Focus();

    // ---- Scrolling and resizing ----
    void Window_Easy_Setup_Resize();
    void ScrollBar_horizontal_ValueChanged(Platform::Scroll_Bar* bar);
    void ScrollBar_vertical_ValueChanged(Platform::Scroll_Bar* bar);

    // ---- Tab panel ----
    void TabPanel_EasySetup_Open(Platform::Tab_Panel* panel);
    void TabPanel_EasySetup_Change(Platform::Tab_Panel* panel);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    QAction* Menu_Item(const char* name) const;
    void Limit_Size();

    QWidget* m_content = nullptr;
    Platform::Control_Registry m_controls;
    QStringList m_layout_errors;
    bool m_constructed = false;
    std::unique_ptr<Rig_Page> m_rig;
    std::unique_ptr<Sounds_Page> m_sounds;
    std::unique_ptr<Songs_Page> m_songs;
    std::unique_ptr<Setlists_Page> m_setlists;
};

// The one Easy Setup window, created on first use. (The class name is hidden behind this accessor
// outside the class: write `class Window_Easy_Setup` where the type itself is meant.)
Window_Easy_Setup* Window_Easy_Setup();
// Drops the window (tests); the next Window_Easy_Setup() creates a fresh one.
void Window_Easy_Setup_Discard();

// The delete picture of the Sounds page's pedal rows.
QPixmap trash_small1();
