#include "link/ZubrakSerialPort.h"

ZubrakSerialPort::ZubrakSerialPort() = default;
ZubrakSerialPort::~ZubrakSerialPort() = default;

void ZubrakSerialPort::Constructor() {}
void ZubrakSerialPort::Connect() {}
void ZubrakSerialPort::Disconnect() { m_b_is_connected = false; }
