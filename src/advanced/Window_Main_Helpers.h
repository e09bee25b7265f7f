// Small helpers shared by the Advanced Settings window's source files.
#pragma once

#include "app/App.h"
#include "app/Flag_Guard.h"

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

}  // namespace Window_Main_Detail
