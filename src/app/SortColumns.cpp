#include "app/SortColumns.h"

#include "app/App.h"

#include <QPointer>
#include <array>

namespace {

struct Page_Entry {
    QPointer<QObject> owner;
    std::function<int()> current_page;
};

struct List_Entry {
    QPointer<QObject> owner;
    std::function<void(int)> press_header;
};

struct List_Place {
    Sort_List list;
    qint64 window;
    int page;
    byte mask;
};

// In press order: on the Setlists page the list of all songs goes before the setlist list.
constexpr std::array<List_Place, 5> kPlaces{{
    {Sort_List::Wah_Listbox_Presets, 0, 6, 0x80},
    {Sort_List::Presets_Listbox_Presets, 1, 1, 0x01},
    {Sort_List::Songs_Listbox_SongList, 1, 2, 0x02},
    {Sort_List::Setlist_Listbox_All_Songs, 1, 3, 0x02},
    {Sort_List::Setlists_Listbox_Setlist, 1, 3, 0x04},
}};

std::array<Page_Entry, 2>& pages()
{
    static std::array<Page_Entry, 2> entries;
    return entries;
}

std::array<List_Entry, 5>& lists()
{
    static std::array<List_Entry, 5> entries;
    return entries;
}

// The page the window shows now, or -1 when the window has not registered (or is gone).
int currentPage(qint64 window)
{
    const Page_Entry& e = pages()[std::size_t(window)];
    if (!e.owner || !e.current_page)
        return -1;
    return e.current_page();
}

} // namespace

void Sort_Columns_Register_Page(qint64 window, QObject* owner, std::function<int()> current_page)
{
    if (window != 0 && window != 1)
        return;
    pages()[std::size_t(window)] = {owner, std::move(current_page)};
}

void Sort_Columns_Register_List(Sort_List list, QObject* owner, std::function<void(int)> press_header)
{
    lists()[std::size_t(list)] = {owner, std::move(press_header)};
}

void Sort_Columns_Clear()
{
    pages() = {};
    lists() = {};
}

bool Sort_Columns_Page_Registered(qint64 window)
{
    if (window != 0 && window != 1)
        return false;
    const Page_Entry& e = pages()[std::size_t(window)];
    return e.owner && e.current_page;
}

bool Sort_Columns_List_Registered(Sort_List list)
{
    const List_Entry& e = lists()[std::size_t(list)];
    return e.owner && e.press_header;
}

namespace {

// Showing a page is no edit: the header handling a restore runs must leave the Save and Update
// marks of both windows as the restore found them. Only the user's press on a header marks.
class Marks_Kept {
public:
    Marks_Kept()
    {
        for (qint64 w : {0, 1})
            for (int i = 0; i < 2; ++i)
                m_on[w][i] = App().Item_Flag(w, Item(i));
    }
    ~Marks_Kept()
    {
        for (qint64 w : {0, 1})
            for (int i = 0; i < 2; ++i)
                App().Set_Item_Flag(w, Item(i), m_on[w][i]);
    }
    Marks_Kept(const Marks_Kept&) = delete;
    Marks_Kept& operator=(const Marks_Kept&) = delete;

private:
    static QString Item(int i) { return i == 0 ? QStringLiteral("FileSave") : QStringLiteral("FileUpdateZubrak"); }
    bool m_on[2][2] = {};
};

}  // namespace

void KelmiranApp::Set_Sort_Coulmns()
{
    const qint64 window = m_i_last_selected_window;
    if (window != 0 && window != 1)
        return;
    const Marks_Kept marks;
    for (const List_Place& place : kPlaces) {
        if (place.window != window)
            continue;
        // Page and byte are read again for every list: a press may run the list's own header
        // handling, which writes the same bit back.
        if (currentPage(window) != place.page)
            continue;
        const List_Entry& entry = lists()[std::size_t(place.list)];
        if (!entry.owner || !entry.press_header)
            continue;
        const bool byName = (Basic_Settings_Array[61] & place.mask) == place.mask;
        // A copy: the press may re-register the list and replace the entry while it runs.
        const std::function<void(int)> press = entry.press_header;
        press(byName ? 1 : 0);
    }
}
