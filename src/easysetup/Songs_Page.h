// The "Songs" page of the Easy Setup window: the song list (sorted by number or name, reordered by
// dragging in number order, name and song-select controller edited in place), the New, Rename and
// Delete commands, and the ten switch rows that show and store what each foot controller switch
// does in the selected song.
#pragma once

#include "app/Window_Page.h"

#include <array>

class Song;
class Window_Easy_Setup;

#define SONGS_PAGE_CONTROLS(X)                                                                         \
    X(Songs_GroupBox, Group_Box)                                                                      \
    X(Songs_Placard_4, Placard)                                                                       \
    X(Songs_Text_4, Label)                                                                            \
    X(Songs_Text_5, Label)                                                                            \
    X(Songs_GroupBox_1, Group_Box)                                                                    \
    X(Songs_GroupBox_2, Group_Box)                                                                    \
    X(Songs_Text_8, Label)                                                                            \
    X(Songs_Text_7, Label)                                                                            \
    X(Songs_Text_6, Label)                                                                            \
    X(Songs_Placard_1, Placard)                                                                       \
    X(Songs_Text_1, Label)                                                                            \
    X(Songs_Placard_3, Placard)                                                                       \
    X(Songs_Text_3, Label)                                                                            \
    X(Songs_Placard_2, Placard)                                                                       \
    X(Songs_Listbox_SongList, List_Box)                                                               \
    X(Songs_PushButton_New, Push_Button)                                                              \
    X(Songs_PushButton_Delete, Push_Button)                                                           \
    X(Songs_PushButton_Rename, Push_Button)                                                           \
    X(Songs_Btn_Update_Setlist, Bevel_Button)

#define SONGS_PAGE_ARRAY_CONTROLS(X)                                                                   \
    X(Songs_Canvas_Presets, Canvas)                                                                   \
    X(Songs_Label_Switch_No, Label)                                                                   \
    X(Songs_Button_Function_Preset, Radio_Button)                                                     \
    X(Songs_Pulldown_Preset_No, Popup_Menu)                                                           \
    X(Songs_Button_Function_OnOff, Radio_Button)                                                      \
    X(Songs_Pulldown_Button_No, Popup_Menu)                                                           \
    X(Songs_Button_Function_Tuner, Radio_Button)                                                      \
    X(Songs_Button_Function_Tap, Radio_Button)                                                        \
    X(Songs_Button_Function_None, Radio_Button)

// What a switch does in a song, as one byte: 0-127 a sound, 128-244 on/off of control change
// 0-116, 245-252 on/off of loop 1-8, 253 tap, 254 tuner, 255 nothing.
namespace Switch_Function {
constexpr int Divider_Item = 8;  // "-------------" in the button pop-up
// The byte of a button pop-up item; -1 for the divider or an item the pop-up does not have.
int Byte_From_Button_Item(int item);
// The button pop-up item that shows a byte of 128-252; -1 for any other byte.
int Button_Item_From_Byte(int byte);
}  // namespace Switch_Function

class Songs_Page : public Window_Page {
public:
    explicit Songs_Page(class Window_Easy_Setup& window);

    static QStringList Layout_Files();
    Platform::Handler_Table Handlers() override;

    // ---- The page's share of the window's refresh and tab change ----
    int Tab() const override { return 2; }
    // The song list from the model.
    void Distribute_Settings() override;
    // The selected song's sounds.
    void Distribute_Selection() override;
    // Entering the page rebuilds the song list and the sound pop-ups from the sounds as they are now.
    void Tab_Changed(const Tab_Change& change) override;
    // The list's sort and its registration for the sort restore, once the layouts are built.
    void Constructor();

    SONGS_PAGE_CONTROLS(PAGE_CONTROL)
    SONGS_PAGE_ARRAY_CONTROLS(PAGE_ARRAY_CONTROL)

    // ---- Distribution ----
    void Songs_Rebuild_Listbox_SongList();
    void Songs_Rebuild_Preset_Pulldowns();
    void Songs_Distribute_Presets(qint64 row);
    // Stores switch row k into the selected song.
    void Songs_Presets_Store(quint8 k);

    // The highest song ID a new song may take: a setlist holds one byte per song and 255 ends it.
    static constexpr quint32 Max_Song_ID = 254;
    static constexpr int Max_Name_Length = 16;
    static constexpr int Max_Song_Select_CC = 119;

    // ---- Song list ----
    void Songs_Listbox_SongList_Change(Platform::List_Box* list);
    bool Songs_Listbox_SongList_CellClick(Platform::List_Box* list, Platform::Event_Args& args);
    bool Songs_Listbox_SongList_SortColumn(Platform::List_Box* list, Platform::Event_Args& args);
    bool Songs_Listbox_SongList_CompareRows(Platform::List_Box* list, Platform::Event_Args& args);
    void Songs_Listbox_SongList_DropObject(Platform::List_Box* list, Platform::Event_Args& args);
    bool Songs_Listbox_SongList_KeyDown(Platform::List_Box* list, Platform::Event_Args& args);
    bool Songs_Listbox_SongList_CellBackgroundPaint(Platform::List_Box* list, Platform::Event_Args& args);
    void Songs_Listbox_SongList_CellGotFocus(Platform::List_Box* list, Platform::Event_Args& args);
    void Songs_Listbox_SongList_CellTextChange(Platform::List_Box* list, Platform::Event_Args& args);
    void Songs_Listbox_SongList_CellAction(Platform::List_Box* list, Platform::Event_Args& args);
    bool Songs_Listbox_SongList_CellKeyDown(Platform::List_Box* list, Platform::Event_Args& args);

    // ---- Commands ----
    void Songs_PushButton_New_Action(Platform::Push_Button* button);
    void Songs_PushButton_Delete_Action(Platform::Push_Button* button);
    void Songs_PushButton_Rename_Action(Platform::Push_Button* button);

    // ---- Switch rows ----
    void Songs_Button_Function_Preset_Action(Platform::Radio_Button* button);
    void Songs_Button_Function_OnOff_Action(Platform::Radio_Button* button);
    void Songs_Button_Function_Tuner_Action(Platform::Radio_Button* button);
    void Songs_Button_Function_Tap_Action(Platform::Radio_Button* button);
    void Songs_Button_Function_None_Action(Platform::Radio_Button* button);
    void Songs_Pulldown_Preset_No_Open(Platform::Popup_Menu* menu);
    void Songs_Pulldown_Preset_No_Change(Platform::Popup_Menu* menu);
    void Songs_Pulldown_Button_No_Open(Platform::Popup_Menu* menu);
    void Songs_Pulldown_Button_No_Change(Platform::Popup_Menu* menu);
    void Songs_Pulldown_Button_No_GotFocus(Platform::Popup_Menu* menu);

    // The song list's own pending refusal (-1: none); no other list's refusal reaches it.
    qint64 Pending_Row() const { return m_pending_row; }

private:
    Song* Song_Of_Row(int row) const;
    void Mark_Changed();
    void Radio_Action(Platform::Radio_Button* button);
    void Apply_Enabling(int k);
    void Refuse_Keystroke(Platform::List_Box* list, int row, int column);
    void Resolve_Pending(Platform::List_Box* list);
    QString Stored_Text(int row, int column) const;
    bool Duplicated_CC(int row, int value) const;

    class Window_Easy_Setup& m_window;
    qint64 m_pending_row = -1;
    int m_pending_column = 0;
    // Per row: the button pop-up's last real item, put back when the divider is chosen.
    std::array<int, 10> m_button_item{};
};
