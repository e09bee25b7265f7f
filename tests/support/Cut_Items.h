// Pop-up items that their field cannot show whole. Each item is measured by the field's own painting
// rule (Popup_Menu::Shown_Text), selected for a moment with the menu's signals blocked, so no handler
// runs and the selection is put back.
#pragma once

#include "platform/Controls.h"

#include <QSignalBlocker>
#include <QStringList>

// "name item "text"" for every cut item of the pop-ups under root (root itself included). The menus
// named in cut_by_design (names without the array index) hold entries wider than any room the design
// gives them: their entries may be cut, but the field must still show the first characters.
inline QStringList Cut_Popup_Items(QWidget* root, const QStringList& cut_by_design = {})
{
    constexpr int Shown_At_Least = 4;
    QList<Platform::Popup_Menu*> menus = root->findChildren<Platform::Popup_Menu*>();
    if (auto* self = qobject_cast<Platform::Popup_Menu*>(root))
        menus.prepend(self);
    QStringList cut;
    for (Platform::Popup_Menu* menu : menus) {
        const bool by_design = cut_by_design.contains(menu->objectName().section(QLatin1Char('$'), 0, 0));
        const QSignalBlocker quiet(menu);
        const int was = menu->currentIndex();
        for (int i = 0; i < menu->count(); ++i) {
            menu->setCurrentIndex(i);
            const QString whole = menu->itemText(i);
            const QString shown = menu->Shown_Text();
            if (shown == whole)
                continue;
            if (by_design && shown.size() > Shown_At_Least && whole.startsWith(shown.chopped(1)))
                continue;
            cut << menu->objectName() + QStringLiteral(" item \"") + whole + QLatin1Char('"');
        }
        menu->setCurrentIndex(was);
    }
    cut.removeDuplicates();
    return cut;
}
