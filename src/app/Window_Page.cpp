/*
 * Merges one handler table into another and returns the names both hold.
 */
#include "app/Window_Page.h"

QStringList Add_Handlers(Platform::Handler_Table& table, const Platform::Handler_Table& page)
{
    QStringList taken;
    for (auto it = page.cbegin(); it != page.cend(); ++it) {
        // The handler already in the table stays.
        if (table.contains(it.key()))
            taken << it.key();
        else
            table.insert(it.key(), it.value());
    }
    return taken;
}
