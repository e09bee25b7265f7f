// ZUBRAK_PORTS pointed at a test peer's device while the peer runs, and put back as it was after.
#pragma once

#include <QByteArray>
#include <QtGlobal>

class Ports_Override {
public:
    void Set(const QByteArray& device)
    {
        if (!m_set)
            m_old = qgetenv("ZUBRAK_PORTS");
        qputenv("ZUBRAK_PORTS", device);
        m_set = true;
    }
    void Restore()
    {
        if (!m_set)
            return;
        if (m_old.isEmpty())
            qunsetenv("ZUBRAK_PORTS");
        else
            qputenv("ZUBRAK_PORTS", m_old);
        m_set = false;
    }

private:
    QByteArray m_old;
    bool m_set = false;
};
