// What the user was told during a transfer, as the message seam recorded it.
#pragma once

#include "platform/Dialogs.h"

#include <QStringList>

// Every message shown so far that had a busy wheel or a progress window open behind it.
inline QStringList Told_Over_A_Transfer_Window()
{
    QStringList told;
    for (const Platform::Seam::Asked_Dialog& d : Platform::Seam::Asked())
        if (d.shown_windows.contains(QStringLiteral("Progress")) || d.shown_windows.contains(QStringLiteral("Progress Bar")))
            told << d.request.message;
    return told;
}
