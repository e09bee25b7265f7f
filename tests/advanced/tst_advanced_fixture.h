// The Advanced Settings window built from its frame and a fixture of every page control the frame
// reaches by name (tests/data/layouts/advanced_pages_fixture.json), with dialogs answered by the seams.
#pragma once

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "link/ZubrakSerialPort.h"
#include "model/SyncHooks.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"

#include <QtTest>

namespace AdvancedFixture {

inline QStringList Fixture_Layouts()
{
    return {QStringLiteral(":/layouts/advanced_frame.json"),
            QStringLiteral(TEST_DATA_DIR "/layouts/advanced_pages_fixture.json"),
            QStringLiteral(":/layouts/advanced_scrollbars.json")};
}

// A fresh application and window; the window is the one selected last, as after switching to it.
inline Window_Main_Class* Fresh_Window(bool with_pages = true)
{
    Platform::Seam::Enable();
    Platform::Seam::Clear();
    Platform::Seam::Enable_Files();
    Platform::Seam::Clear_Files();
    Window_Main_Discard();
    Sync::Hooks() = Sync::Window_Hooks();
    App_Discard_Instance();
    Start_Application();
    Connect_Windows();
    Window_Main_Class::Use_Layout_Files(with_pages ? Fixture_Layouts() : QStringList());
    Window_Main_Class* w = Window_Main();
    App().m_i_last_selected_window = 0;
    return w;
}

inline bool Save_Mark() { return App().Item_Flag(0, QStringLiteral("FileSave")); }
inline bool Update_Mark() { return App().Item_Flag(0, QStringLiteral("FileUpdateZubrak")); }
inline void Set_Marks(bool save, bool update)
{
    App().Set_Item_Flag(0, QStringLiteral("FileSave"), save);
    App().Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), update);
}

// Binds a handler that marks the configuration changed, as the pages' handlers do.
inline void Mark_On(Platform::Control* control, const char* event)
{
    control->Bind(QString::fromLatin1(event), [](QWidget*, Platform::Event_Args&) {
        App().Set_Item_Flag(0, QStringLiteral("FileSave"), true);
        App().Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), true);
        return false;
    });
}

// Every control's shown state as one comparable text.
inline QString Snapshot(const Window_Main_Class* w)
{
    QString s;
    const Platform::Control_Registry& c = w->Controls();
    QStringList names = c.Names();
    names.sort();
    for (const QString& name : names) {
        QList<int> indexes = c.Indexes(name);
        if (indexes.isEmpty())
            indexes << -1;
        for (int i : indexes) {
            QWidget* x = c.Find(name, i);
            if (!x)
                continue;
            s += name + QString::number(i) + QLatin1Char('=');
            if (auto* p = qobject_cast<Platform::Popup_Menu*>(x))
                s += QString::number(p->List_Index());
            else if (auto* b = qobject_cast<QAbstractButton*>(x))
                s += b->text() + QString::number(b->isChecked());
            else if (auto* f = qobject_cast<Platform::Text_Field*>(x))
                s += f->Text();
            else if (auto* l = qobject_cast<Platform::Label*>(x))
                s += l->Text();
            s += QString::number(Platform::Own_Visible(x)) + QString::number(Platform::Own_Enabled(x)) + QLatin1Char(';');
        }
    }
    return s;
}

}  // namespace AdvancedFixture
