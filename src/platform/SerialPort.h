// Serial port over QSerialPort: 115200 baud, 8 data bits, no parity, one stop bit.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

class QSerialPort;

namespace Platform {

class Serial_Port : public QObject {
    Q_OBJECT
public:
    explicit Serial_Port(QObject* parent = nullptr);
    ~Serial_Port() override;

    // The system's serial ports followed by the device paths in $ZUBRAK_PORTS (colon-separated).
    static QStringList Port_Names();
    // The same list by index, for a search from the last port to the first; out of range: "".
    static int Port_Count();
    static QString Port_At(int index);

    bool Open(const QString& port_name);  // at 115200 8N1
    void Close();
    bool Is_Open() const;
    QString Port_Name() const;

    qint64 Write(const QByteArray& bytes);  // handed to the driver at once
    // Waits (without the event loop) until every written byte has left; false after max_milliseconds.
    bool Flush(int max_milliseconds = 1000);
    qint64 Bytes_To_Write() const;
    QByteArray Read_All();            // everything pending
    QByteArray Read(qint64 count);    // at most count bytes
    QByteArray Peek(qint64 count) const;
    void Discard();                   // reads and drops everything pending
    qint64 Bytes_Available() const;
    // Takes in, without waiting, what the system holds for the port that the port has not read yet
    // (it reads only when the event loop next gets to it); true when something came.
    bool Fetch_Waiting();

signals:
    void Data_Available();

private:
    QSerialPort* m_port;
};

}  // namespace Platform
