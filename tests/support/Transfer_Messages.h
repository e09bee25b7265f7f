// What the user was told during a transfer, as the message seam recorded it.
#pragma once

#include "platform/Dialog_Parent.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

// A status window (busy wheel, progress or wait window) is shown now.
inline bool Status_Window_Shown()
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && Platform::Is_Status_Window(t))
            return true;
    return false;
}

// Every message shown so far that had a status window (busy wheel, progress or wait window) open
// behind it. The windows are told by the mark the program gives them, not by their titles, so a
// renamed one cannot slip through.
inline QStringList Told_Over_A_Transfer_Window()
{
    QStringList told;
    for (const Platform::Seam::Asked_Dialog& d : Platform::Seam::Asked())
        if (!d.shown_status_windows.isEmpty())
            told << d.request.message;
    return told;
}
