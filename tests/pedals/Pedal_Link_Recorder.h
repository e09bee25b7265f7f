// A pedal link that records what the pedal pages send instead of sending it, and answers reads as
// told.
#pragma once

#include "pedals/Pedal_Link.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>

// Stands in for the link to the pedals: outgoing messages collect in sent, while reads, names and
// connection attempts are logged as text in reads. A read is logged before its function decides
// the result, so a refused one shows as well. Messages are kept only while connected is true. The
// two lists are separate, so the order between a message and a read is not recorded.
struct Pedal_Link_Recorder : Pedals::Pedal_Link {
    QList<QByteArray> sent;
    QStringList reads;  // "preset 0 5", "settings 1", "device name", "all 0", "open"
    bool connected = true;
    bool opens = false;  // what a connection attempt gives
    // Replace these to make a read fail or to change the model as a reply would; left alone they
    // report success, whatever connected says.
    std::function<bool(int model, int preset)> read_preset = [](int, int) { return true; };
    std::function<bool(int model)> read_settings = [](int) { return true; };
    std::function<bool()> read_device_name = [] { return true; };
    std::function<bool(int model)> read_all = [](int) { return true; };

    bool Is_Connected() override { return connected; }
    bool Send_Midi(const QByteArray& m) override { return Record(m); }
    bool Send_Sysex(const QByteArray& m) override { return Record(m); }
    bool Read_Preset(int model, int preset) override
    {
        reads << QStringLiteral("preset %1 %2").arg(model).arg(preset);
        return read_preset(model, preset);
    }
    bool Read_Basic_Settings(int model) override
    {
        reads << QStringLiteral("settings %1").arg(model);
        return read_settings(model);
    }
    bool Read_Device_Name() override
    {
        reads << QStringLiteral("device name");
        return read_device_name();
    }
    bool Read_All_Presets(int model) override
    {
        reads << QStringLiteral("all %1").arg(model);
        return read_all(model);
    }
    bool Open_Communication() override
    {
        reads << QStringLiteral("open");
        // The attempt overwrites connected, so with opens left false it also drops a link that was
        // up.
        connected = opens;
        return opens;
    }
    bool Send_Preset_Name(int preset) override
    {
        // Logged even with the link down; only the return value tells the caller.
        reads << QStringLiteral("name %1").arg(preset);
        return connected;
    }
    bool Send_Device_Name(const QString& name) override
    {
        reads << QStringLiteral("device name ") + name;
        return connected;
    }
    void Read_Pairing_Code() override { reads << QStringLiteral("pairing"); }
    // What was sent, each message as spaced upper-case hex.
    QStringList Hex() const
    {
        QStringList out;
        for (const QByteArray& m : sent)
            out << QString::fromLatin1(m.toHex(' ').toUpper());
        return out;
    }
    void Clear()
    {
        // Empties the two logs; connected, opens and any replaced functions stay as they were set.
        sent.clear();
        reads.clear();
    }

private:
    bool Record(const QByteArray& m)
    {
        if (!connected)
            return false;
        sent << m;
        return true;
    }
};
