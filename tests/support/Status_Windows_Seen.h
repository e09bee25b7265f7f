// Counts the status windows shown while it lives: a quick transfer's come and go between two looks.
#pragma once

#include "platform/Dialog_Parent.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

struct Status_Windows_Seen : QObject {
    Status_Windows_Seen() { qApp->installEventFilter(this); }
    ~Status_Windows_Seen() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && Platform::Is_Status_Window(static_cast<QWidget*>(watched)))
            ++shown;
        return false;
    }
    int shown = 0;
};
