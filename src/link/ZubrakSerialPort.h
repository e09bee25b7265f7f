// The serial link to the switching unit: the one ZubrakSerialPort object, App().ComPort.
#pragma once

#include "app/Records.h"

#include <QObject>

class ZubrakSerialPort : public QObject {
    Q_OBJECT
public:
    ZubrakSerialPort();
    ~ZubrakSerialPort() override;

    void Constructor();

    qint64 m_i_total_num_nodes = 0;
    bool m_b_is_connected = false;

    bool IsConnected() const { return m_b_is_connected; }
    void Connect();
    void Disconnect();
};
