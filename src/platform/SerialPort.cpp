/*
 * Moves raw bytes between the program and one QSerialPort, without framing or interpreting them. A
 * caller picks a path from the port list, opens it, then writes and reads; arrivals are announced
 * through Data_Available while the event loop runs. On a closed port the transfer methods leave
 * the device alone and answer -1, false, zero or an empty array.
 */
#include "platform/SerialPort.h"

#include <QSerialPort>
#include <QElapsedTimer>
#include <QSerialPortInfo>

namespace Platform {

Serial_Port::Serial_Port(QObject* parent) : QObject(parent), m_port(new QSerialPort(this))
{
    // The signal carries no data: the bytes stay in the port's buffer until one of the read
    // methods takes them.
    connect(m_port, &QSerialPort::readyRead, this, &Serial_Port::Data_Available);
}

Serial_Port::~Serial_Port() = default;

QStringList Serial_Port::Port_Names()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.systemLocation();
    const QString extra = qEnvironmentVariable("ZUBRAK_PORTS");
    // An unset variable adds nothing. If the system lists /dev/ttyS0 and the variable holds
    // "/dev/ttyS0::/tmp/a", the empty part and the repeated path are dropped and /tmp/a comes
    // last.
    for (const QString& p : extra.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (!names.contains(p))
            names << p;
    return names;
}

int Serial_Port::Port_Count() { return static_cast<int>(Port_Names().size()); }

QString Serial_Port::Port_At(int index)
{
    // The list is built afresh here, so an index can name another port, or none, once a device has
    // come or gone since Port_Count.
    const QStringList names = Port_Names();
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

bool Serial_Port::Open(const QString& port_name)
{
    // QSerialPort refuses to open twice, so the earlier port goes first; it stays closed when the
    // new one fails to open.
    if (m_port->isOpen())
        m_port->close();
    m_port->setPortName(port_name);
    if (!m_port->open(QIODevice::ReadWrite))
        return false;
    m_port->setBaudRate(QSerialPort::Baud115200);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

void Serial_Port::Close()
{
    if (m_port->isOpen())
        m_port->close();
}

bool Serial_Port::Is_Open() const { return m_port->isOpen(); }
QString Serial_Port::Port_Name() const { return m_port->portName(); }

qint64 Serial_Port::Write(const QByteArray& bytes)
{
    if (!m_port->isOpen())
        return -1;
    const qint64 written = m_port->write(bytes);
    // Hand the bytes to the driver now rather than on the next event-loop pass, so a caller that
    // blocks right after writing still sends.
    m_port->flush();
    return written;
}

bool Serial_Port::Flush(int max_milliseconds)
{
    if (!m_port->isOpen())
        return false;
    QElapsedTimer clock;
    clock.start();
    while (m_port->bytesToWrite() > 0) {
        // One wait may end with only part of the data sent, so each round gets what remains: of
        // 1000 ms with 300 gone, 700.
        const qint64 left = max_milliseconds - clock.elapsed();
        if (left <= 0 || !m_port->waitForBytesWritten(static_cast<int>(left)))
            break;
    }
    return m_port->bytesToWrite() == 0;
}

qint64 Serial_Port::Bytes_To_Write() const { return m_port->isOpen() ? m_port->bytesToWrite() : 0; }

QByteArray Serial_Port::Read_All() { return m_port->isOpen() ? m_port->readAll() : QByteArray(); }
QByteArray Serial_Port::Read(qint64 count) { return m_port->isOpen() ? m_port->read(count) : QByteArray(); }
QByteArray Serial_Port::Peek(qint64 count) const { return m_port->isOpen() ? m_port->peek(count) : QByteArray(); }

void Serial_Port::Discard()
{
    if (m_port->isOpen())
        m_port->readAll();
}

qint64 Serial_Port::Bytes_Available() const { return m_port->isOpen() ? m_port->bytesAvailable() : 0; }

bool Serial_Port::Fetch_Waiting()
{
    if (!m_port->isOpen())
        return false;
    // A zero timeout polls once. Data_Available can be emitted from inside this call.
    if (m_port->waitForReadyRead(0))
        return true;
    // Nothing waiting is no fault of the port.
    if (m_port->error() == QSerialPort::TimeoutError)
        m_port->clearError();
    return false;
}

}  // namespace Platform
