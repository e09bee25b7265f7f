/*
 * Joins the handlers of several owners into one table, lets Layout_Builder bind them while it
 * builds the controls, and gathers the mistakes of both steps as text. A mistake does not stop the
 * build: the caller gets whatever could be built along with the list.
 */
#include "platform/Window_Layouts.h"

#include <QHash>
#include <QtGlobal>

namespace Platform {

Handler_Table Merge_Handlers(const QList<Handler_Source>& sources, QStringList* errors)
{
    Handler_Table table;
    QHash<QString, QString> owners;
    for (const Handler_Source& source : sources)
        for (auto it = source.handlers.cbegin(); it != source.handlers.cend(); ++it) {
            // The owners table runs beside the handler table only to name the first owner in the
            // message. If sources A and B both offer "Save", in that order, A's stays bound and
            // the error names A, then B.
            const auto first = owners.constFind(it.key());
            if (first != owners.cend()) {
                if (errors)
                    *errors << QStringLiteral("handler %1 offered twice: by %2 and by %3")
                                   .arg(it.key(), first.value(), source.owner);
                continue;
            }
            owners.insert(it.key(), source.owner);
            table.insert(it.key(), it.value());
        }
    return table;
}

QStringList Build_Window_Layouts(const QString& window, QWidget* content, Control_Registry* registry,
                                 const QStringList& files, const QList<Handler_Source>& sources)
{
    QStringList errors;
    const Handler_Table handlers = Merge_Handlers(sources, &errors);
    Layout_Builder builder(content, registry, Resolve_From(handlers));
    builder.Build_From_Resources(files);
    errors << builder.Errors();
    for (const QString& name : builder.Unresolved_Handlers())
        errors << QStringLiteral("unresolved handler ") + name;
    for (const QString& error : std::as_const(errors))
        qCritical("%s: %s", qPrintable(window), qPrintable(error));
    return errors;
}

}  // namespace Platform
