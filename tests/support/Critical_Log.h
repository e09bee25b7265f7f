// Collects the qCritical messages logged while it lives (each still goes on to the test's own
// handler, so QTest::ignoreMessage and the log work as before). One at a time.
#pragma once

#include <QStringList>
#include <QtGlobal>

class Critical_Log {
public:
    Critical_Log()
    {
        Q_ASSERT(!s_current);
        s_current = this;
        m_previous = qInstallMessageHandler(&Handle);
    }
    ~Critical_Log()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    Critical_Log(const Critical_Log&) = delete;
    Critical_Log& operator=(const Critical_Log&) = delete;

    QStringList messages;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtCriticalMsg)
            s_current->messages << message;
        if (s_current->m_previous)
            s_current->m_previous(type, context, message);
    }

    inline static Critical_Log* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};
