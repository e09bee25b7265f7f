// Starts tools/line-peer between the program and a unit for a test and points ZUBRAK_PORTS at it:
// the bytes pass both ways until the line the test names, then junk lines come in place of answers.
//
//   UnitSim sim;
//   QVERIFY(sim.Start({"--unpaced"}, false));
//   Line_Peer peer;
//   QVERIFY(peer.Start(sim.Device_Path(), 100));  // junk every 100 ms, once it begins
//   QVERIFY(peer.Junk_From(10));                   // from the program's 10th line from now
//   peer.Quiet_After(5000);                        // a transfer that never ends still ends
#pragma once

#include "Ports_Override.h"

#include <QProcess>
#include <QString>
#include <QTimer>

class Line_Peer {
public:
    Line_Peer();
    ~Line_Peer();
    Line_Peer(const Line_Peer&) = delete;
    Line_Peer& operator=(const Line_Peer&) = delete;

    // False (with Error()) when the peer did not start or gave no device path. With a line given,
    // that line comes every time in place of the numbered junk ("OK", "% note", "ZUBRAK").
    bool Start(const QString& unit_device, int junk_every_ms, const QString& line = {});
    void Stop();  // ends the peer; ZUBRAK_PORTS back as it was before Start
    // The program's n-th line from now is not passed on; junk lines come from then on.
    bool Junk_From(int n);
    // Stops the junk lines: the line stays dead (nothing passes).
    bool Quiet();
    // Stops the junk lines after the milliseconds, from the event loop: a transfer that waits for
    // ever on them then ends by its time-out, and Quieted() tells.
    void Quiet_After(int milliseconds);
    bool Quieted() const { return m_quieted; }
    QString Error() const { return m_error; }

private:
    bool Command(const QByteArray& command);

    QProcess m_proc;
    QTimer m_quiet_timer;
    QString m_error;
    Ports_Override m_ports;
    bool m_quieted = false;
};
