// The offscreen platform tells on every menu and pop-up that it cannot grab the keyboard or raise a
// window; those lines would bury a test's own output. Install once, in initTestCase.
#pragma once

#include <QtGlobal>
#include <QString>

namespace Quiet_Platform_Notes {

inline QtMessageHandler& Default_Handler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
        return;
    Default_Handler()(type, context, text);
}

inline void Install()
{
    if (!Default_Handler())
        Default_Handler() = qInstallMessageHandler(Handler);
}

}  // namespace Quiet_Platform_Notes
