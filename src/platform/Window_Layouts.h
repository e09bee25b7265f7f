// Builds a window's controls from its layout files with the handlers its frame and pages offer, and
// reports every wiring mistake loudly: the main windows and the dialogs all build through here.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/LayoutBuilder.h"

class QWidget;

namespace Platform {

// One owner's handlers (a window's frame, one of its pages, a dialog); the owner names it in errors.
struct Handler_Source {
    QString owner;
    Handler_Table handlers;
};

// The sources' handlers in one table. A name two owners offer is a wiring mistake: the first owner
// keeps it (a page never silently replaces the frame's handler) and *errors gets one text per clash.
Handler_Table Merge_Handlers(const QList<Handler_Source>& sources, QStringList* errors = nullptr);

// Builds the layout files, in order, under content into registry, binding the handlers of sources.
// Returns every error: handler clashes, the builder's errors (unreadable files, unknown keys, kinds
// a handler cannot take, ...) and handlers the layouts name but no source offers. Each error is also
// logged with qCritical, prefixed with the window's name, so none passes unnoticed.
QStringList Build_Window_Layouts(const QString& window, QWidget* content, Control_Registry* registry,
                                 const QStringList& files, const QList<Handler_Source>& sources);

}  // namespace Platform
