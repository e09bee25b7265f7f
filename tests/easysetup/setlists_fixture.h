// Shared by the Setlists page tests: a fresh application and Easy Setup window with songs and
// setlists in the model, and small readers of the page's lists.
#pragma once

#include "Fresh_Application.h"
#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "common_windows/Dialog_Window.h"
#include "easysetup/Window_Easy_Setup.h"
#include "platform/Dialogs.h"

#include <QtTest>

namespace SetlistsFixture {

inline Ref<Song> Add_Song(quint32 id, const QString& name, QList<byte> bytes = {}, byte cc = 255)
{
    auto s = std::make_shared<Song>();
    s->ID = id;
    s->Name = name;
    s->Song_Select_CC_No = cc;
    for (int k = 0; k < 10; ++k)
        s->Presets[k] = k < bytes.size() ? bytes[k] : byte(id + k);
    App().Songs_Array.append(s);
    return s;
}

inline Ref<Setlist> Add_Setlist(quint32 id, const QString& name, QList<int> songs = {})
{
    auto s = std::make_shared<Setlist>();
    s->ID = id;
    s->Name = name;
    s->Song_ID.fill(255);
    for (int p = 0; p < songs.size(); ++p)
        s->Song_ID[p] = byte(songs[p]);
    App().Setlists_Array.append(s);
    return s;
}

inline QList<int> Stored(const Setlist& s)
{
    QList<int> out;
    for (int p = 0; p < 100; ++p)
        out << s.Song_ID[p];
    return out;
}

// Song IDs followed by 255 up to 100 entries.
inline QList<int> Padded(QList<int> ids)
{
    while (ids.size() < 100)
        ids << 255;
    return ids;
}

inline QStringList Column(const Platform::List_Box* list, int c)
{
    QStringList out;
    for (int r = 0; r < list->List_Count(); ++r)
        out << list->Cell(r, c);
    return out;
}

// A fresh application and window, the Setlists page shown.
inline class Window_Easy_Setup* Fresh_Window()
{
    Fresh_Application();
    App().m_i_last_selected_window = 1;
    App().Songs_Array.clear();
    App().Setlists_Array.clear();
    return Window_Easy_Setup();
}

// Refreshes the window from the model and shows the Setlists page with the row selected.
inline void Show(class Window_Easy_Setup* w, int row = 0)
{
    w->Distribute_Settings();
    w->TabPanel_EasySetup()->Set_Value(3);
    w->Setlists()->Setlists_Listbox_Setlist()->Set_List_Index(row);
    QTest::qWait(20);  // the page change's sort restore presses the headings (marking Save)
    w->Set_Save_Mark(false);
    w->Set_Update_Mark(false);
    Platform::Seam::Clear();
}

}  // namespace SetlistsFixture
