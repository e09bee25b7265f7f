// Ends a modal show that a fault would leave waiting, so a broken window fails the test, not hangs it.
#pragma once

#include "common_windows/Dialog_Window.h"

#include <QApplication>
#include <QTimer>

struct Modal_Watchdog {
    explicit Modal_Watchdog(int ms)
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            fired = true;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<Dialog_Window*>(w))
                    d->Close();
        });
        timer.start(ms);
    }
    QTimer timer;
    bool fired = false;
};
