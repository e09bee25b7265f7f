// Small helpers shared by the Advanced Settings window's source files.
#pragma once

#include "app/App.h"

#include <QString>

namespace Window_Main_Detail {

inline const QString Item_Save = QStringLiteral("FileSave");
inline const QString Item_Update = QStringLiteral("FileUpdateZubrak");

// Code that fills controls gives the Save and Update marks back as it found them, whatever the
// change handlers it raises did to them.
class Menu_Marks_Kept {
public:
    Menu_Marks_Kept()
        : m_save(App().Item_Flag(0, Item_Save)), m_update(App().Item_Flag(0, Item_Update))
    {
    }
    ~Menu_Marks_Kept()
    {
        App().Set_Item_Flag(0, Item_Save, m_save);
        App().Set_Item_Flag(0, Item_Update, m_update);
    }
    Menu_Marks_Kept(const Menu_Marks_Kept&) = delete;
    Menu_Marks_Kept& operator=(const Menu_Marks_Kept&) = delete;

private:
    bool m_save;
    bool m_update;
};

// Sets a Boolean for a scope and puts back the value it found, so a nested fill never clears an
// outer one's flag early.
class Flag_Held {
public:
    Flag_Held(bool& flag, bool value = true) : m_flag(flag), m_before(flag) { m_flag = value; }
    ~Flag_Held() { m_flag = m_before; }
    Flag_Held(const Flag_Held&) = delete;
    Flag_Held& operator=(const Flag_Held&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

}  // namespace Window_Main_Detail
