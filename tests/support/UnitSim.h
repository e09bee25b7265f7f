// Starts the simulated switching unit (tools/unit-sim) for a test, points ZUBRAK_PORTS at its
// pseudo-terminal, and reads back what the program wrote to it.
//
//   UnitSim sim;
//   QVERIFY(sim.Start({"--unpaced", "--layout", "old"}));
//   ... run the link against App().ComPort ...
//   const QJsonObject st = sim.Dump();
//   QCOMPARE(UnitSim::Bytes(st["tables"]["r_sett"]), expected);
#pragma once

#include "Ports_Override.h"

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class UnitSim {
public:
    UnitSim() = default;
    ~UnitSim();
    UnitSim(const UnitSim&) = delete;
    UnitSim& operator=(const UnitSim&) = delete;

    // Starts unit-sim with the given options (see tools/unit-sim/README.md), waits for its device
    // path and, unless set_ports is false, sets ZUBRAK_PORTS to it. False (with Error()) on failure.
    bool Start(const QStringList& options = {}, bool set_ports = true);
    void Stop();  // asks it to quit, kills it if it does not; clears ZUBRAK_PORTS if Start set it
    bool Is_Running() const;

    QString Device_Path() const { return m_device; }
    QString Error() const { return m_error; }

    // Writes a state file into the helper's own folder, for Start({"--state", path}).
    QString Write_State(const QJsonObject& state);

    // The unit's whole state as JSON (the format of the state file); empty object on failure.
    QJsonObject Dump();

    // Control commands: a line from the unit now ("$M01C00500"), raw bytes, silence on/off.
    bool Send_Line(const QByteArray& line);
    bool Send_Raw(const QByteArray& bytes);
    bool Set_Silent(bool silent);
    bool Set_Pedals_Silent(bool silent);  // the pedals behind the unit, the unit answering on
    // Replaces the unit's state by a state file now (keys left out keep their values).
    bool Load_State(const QString& path);

    // Helpers for reading a dump.
    static QByteArray Bytes(const QJsonValue& hex);  // "0A 1B" -> bytes; also unspaced hex
    static QByteArray Table(const QJsonObject& dump, const QString& name, bool stored = false);
    static QJsonObject Node(const QJsonObject& dump, int slot);
    static QStringList Received(const QJsonObject& dump);
    // A 16-byte name field as the display holds it: bytes up to the first 0.
    static QByteArray Name(const QJsonValue& hex);

private:
    bool Command(const QByteArray& command, const QByteArray& expect_prefix, QByteArray* answer = nullptr);
    QByteArray Read_Line(int timeout_ms);

    QProcess m_proc;
    QTemporaryDir m_dir;
    QString m_device;
    QString m_error;
    Ports_Override m_ports;
    int m_dumps = 0;
};
