/*
 * Acts as the two pedals listening to what the unit sends. Heard picks the pedal by device byte
 * and output, reads or changes its state, builds a reply and passes it to Output as "$S01" hex
 * lines. Faults are matched against the number of messages that pedal has heard, and most of them
 * spoil or delay the finished reply. To_Json and From_Json save and restore the state. Reset has
 * to size presets and names before either path indexes them, which the Pedal_Set constructor sees
 * to.
 */
#include "Pedal.h"

#include "SimState.h"
#include "Unit.h"

#include <QJsonArray>

#include <cmath>
#include <utility>

namespace Sim {

namespace {
const QByteArray Header = QByteArray::fromHex("F0006B3D");

// The header fills bytes 0 to 3, device is byte 4, command byte 5, data starts at 6 and F7 closes:
// 7 bytes plus data. Heard relies on these offsets when it spoils a reply.
QByteArray Message(int device, quint8 command, const QByteArray& data)
{
    QByteArray m = Header;
    m.append(char(device)).append(char(command)).append(data).append(char(0xF7));
    return m;
}

// Data bytes inside a system-exclusive message must stay below 0x80, as a set top bit marks a
// status byte: 0xE9 goes out as 0x69.
QByteArray Seven_Bit(const QByteArray& text)
{
    QByteArray b;
    for (char c : text)
        b.append(char(quint8(c) & 0x7F));
    return b;
}
}  // namespace

int Pedal::Device() const { return device; }

void Pedal::Reset(int device_byte)
{
    // Set first because Data_Size reads it. Whether the pedal is present, its port and its device
    // name are left as they are.
    device = device_byte;
    presets = QVector<QByteArray>(128, QByteArray(Data_Size(), 0));
    names = QVector<QByteArray>(128);
    settings = QByteArray(16, 0);
    settings[0] = 0x10;
    settings[10] = 1;
    settings[11] = device_byte == 0 ? 40 : 12;
}

Pedal_Set::Pedal_Set()
{
    tarnwick.Reset(0);
    sorvendix.Reset(1);
    sorvendix.device_name = "Sorvendix";
    sorvendix.pairing_code = 0x0ABCDEF;
}

void Pedal_Set::Heard(const QByteArray& message, Output& out, bool paced, int bus_delay_ms)
{
    // The output byte plus a message without data makes 8, so m[5] exists and m.size() - 7 is not
    // negative below.
    if (message.size() < 8)
        return;
    const int port = quint8(message[0]);
    const QByteArray m = message.mid(1);
    if (!m.startsWith(Header) || quint8(m.back()) != 0xF7)
        return;
    const int device = quint8(m[4]);
    Pedal* p = device == 0 ? &tarnwick : device == 1 ? &sorvendix : nullptr;
    if (!p || !p->present || p->port != port)
        return;  // not on its output, or not its device byte: the pedal never hears it
    // Counted per pedal and before the command is looked at, so settings and unknown commands use
    // up fault numbers too.
    const int heard = ++p->requests;
    // With at 3, message 3 is hit, and later ones as well if from is set. Both pedals share the
    // list, each going by its own count.
    auto fault = [&](Pedal_Fault::Kind k) {
        for (const Pedal_Fault& f : faults)
            if (f.kind == k && (heard == f.at || (f.from && heard > f.at)))
                return true;
        return false;
    };
    const quint8 command = quint8(m[5]);
    const QByteArray data = m.mid(6, m.size() - 7);
    // The mask keeps n within 0 to 127, the range of presets and names; -1 stands for a message
    // without data.
    const int n = data.isEmpty() ? -1 : quint8(data[0]) & 0x7F;
    QByteArray reply;
    const QByteArray ack = Message(device, 0x7B, QByteArray(1, char(fault(Pedal_Fault::Ack_Error) ? error_code : 0)));
    switch (command) {
    case 0x6E: {  // basic settings dump: setting k at 6 + 2k, its pair byte 0
        QByteArray d;
        // The length covers the whole message: 39 gives 16 settings, 37 gives 15 and 27 gives 10.
        const int count = (p->settings_dump_length - 7) / 2;
        for (int k = 0; k < count; ++k)
            d.append(char(quint8(p->settings[k]) & 0x7F)).append(char(0));
        reply = Message(device, 0x6D, d);
        break;
    }
    case 0x70: case 0x72: case 0x75: case 0x76: case 0x77: case 0x6B: case 0x6C: {
        static const QMap<int, int> index = {{0x70, 0}, {0x72, 2}, {0x75, 5}, {0x76, 6},
                                             {0x77, 7}, {0x6B, 14}, {0x6C, 15}};
        if (!data.isEmpty())
            p->settings[index.value(command)] = data[0];
        return;  // settings are taken without an answer
    }
    case 0x7D:  // store preset
        // The preset number and exactly one preset are needed, 17 data bytes for device 0 and 33
        // for device 1. Other lengths are answered with code 2 and store nothing.
        if (n < 0 || data.size() != 1 + p->Data_Size())
            reply = Message(device, 0x7B, QByteArray(1, char(2)));
        else {
            // A store answered with the error code leaves the preset as it was.
            if (!fault(Pedal_Fault::Ack_Error))
                p->presets[n] = data.mid(1);
            reply = ack;
        }
        break;
    case 0x7E:  // preset dump; the short form dumps the preset last asked for
        if (n >= 0)
            p->last_preset = n;
        reply = Message(device, 0x7D, QByteArray(1, char(p->last_preset)) + p->presets[p->last_preset]);
        break;
    default:
        if (device != 1)
            return;
        switch (command) {
        case 0x60: {
            QByteArray g;
            // Four groups of 7 bits, highest first: 0x0ABCDEF goes out as 05 2F 1B 6F, and command
            // 0x61 puts such bytes together again.
            for (int shift : {21, 14, 7, 0})
                g.append(char((p->pairing_code >> shift) & 0x7F));
            reply = Message(device, 0x61, g);
            break;
        }
        case 0x61:
            if (data.size() == 4)
                p->pairing_code = (quint32(quint8(data[0])) << 21) | (quint32(quint8(data[1])) << 14)
                                  | (quint32(quint8(data[2])) << 7) | quint32(quint8(data[3]));
            reply = ack;
            break;
        case 0x62:
            reply = Message(device, 0x63, Seven_Bit(p->device_name));
            break;
        case 0x63:
            p->device_name = data;
            reply = ack;
            break;
        case 0x64:
            if (n < 0)
                return;
            reply = Message(device, 0x65, QByteArray(1, char(n)) + Seven_Bit(p->names[n]));
            break;
        case 0x65:
            if (n < 0)
                return;
            p->names[n] = data.mid(1);
            reply = ack;
            break;
        default:
            return;
        }
    }
    // The state has already changed by now, so a silent pedal still applies what it heard.
    if (silent || fault(Pedal_Fault::Silent))
        return;
    // The command byte is one the request never gets: 0x6E is normally answered by 0x6D, and no
    // other request is. This replaces the whole reply, so it comes before the faults that alter
    // single bytes.
    if (fault(Pedal_Fault::Wrong_Reply))
        reply = Message(device, command == 0x6E ? 0x7D : 0x6D, QByteArray(20, char(1)));
    if (fault(Pedal_Fault::Other_Device))
        reply[4] = char(device ^ 1);
    // Drops the last data byte and keeps the closing F7. An acknowledgement is 8 bytes long and
    // stays whole.
    if (fault(Pedal_Fault::Truncated) && reply.size() > 8)
        reply.remove(reply.size() - 2, 1);
    if (fault(Pedal_Fault::Foreign_Id))
        reply[3] = char(0x3E);
    // The pedal's MIDI line runs at 31250 baud: 0.32 ms a byte, the request in and the reply out.
    int delay = paced ? int(std::ceil((m.size() + reply.size()) * 0.32)) + bus_delay_ms : 0;
    // A preset request to device 0 takes 8 bytes and its reply 24, so 10.24 ms rounded up to 11
    // before the bus delay. Unpaced, late_ms is the whole delay.
    if (fault(Pedal_Fault::Late))
        delay += late_ms;
    const QByteArray hex = reply.toHex().toUpper();
    if (fault(Pedal_Fault::Held)) {
        held << "$S01" + hex;
        return;
    }
    if (fault(Pedal_Fault::Split)) {
        // Counted in hex digits and kept even so no byte is torn: a 39-byte reply has 78 digits,
        // sent as 38 and 40.
        const int half = (reply.size() / 2) * 2;
        out.Device_Line("$S01" + hex.left(half), delay);
        out.Device_Line("$S01" + hex.mid(half), delay);
    } else {
        out.Device_Line("$S01" + hex, delay);
    }
}

void Pedal_Set::Release_Held(Output& out)
{
    // The list is emptied as it is taken, so each held answer goes out once, oldest first.
    for (const QByteArray& line : std::exchange(held, {}))
        out.Device_Line(line);
}

namespace {
QJsonObject Pedal_Json(const Pedal& p)
{
    QJsonObject o;
    o["port"] = p.port == 2 ? "B" : "A";
    o["settings"] = Hex(p.settings);
    o["settings_dump_length"] = p.settings_dump_length;
    QJsonArray presets, names;
    for (const QByteArray& b : p.presets)
        presets.append(Hex(b));
    o["presets"] = presets;
    if (p.device == 1) {
        for (const QByteArray& b : p.names)
            names.append(QString::fromLatin1(b));
        o["names"] = names;
        o["device_name"] = QString::fromLatin1(p.device_name);
        o["pairing_code"] = qint64(p.pairing_code);
    }
    o["requests"] = p.requests;
    return o;
}

// Lays the JSON over the current state: absent keys keep their values, except that a missing port
// means A. Fields read before an error stay changed.
bool Pedal_From_Json(const QJsonObject& o, Pedal* p, QString* error)
{
    p->present = true;
    p->port = o.value("port").toString("A") == "B" ? 2 : 1;
    p->settings_dump_length = o.value("settings_dump_length").toInt(p->settings_dump_length);
    if (o.contains("settings")) {
        QByteArray b;
        if (!Parse_Hex(o.value("settings").toString(), &b) || b.size() > 16) {
            *error = "bad pedal settings";
            return false;
        }
        // A shorter value overwrites only the first bytes, so the size stays 16 as the indexes in
        // Heard need.
        p->settings.replace(0, b.size(), b);
    }
    const QJsonArray presets = o.value("presets").toArray();
    for (int i = 0; i < presets.size() && i < 128; ++i) {
        QByteArray b;
        if (!Parse_Hex(presets[i].toString(), &b) || b.size() > p->Data_Size()) {
            *error = QStringLiteral("bad pedal preset %1").arg(i);
            return false;
        }
        // The preset keeps its full length here too, and presets beyond the end of the list keep
        // their contents.
        p->presets[i].replace(0, b.size(), b);
    }
    const QJsonArray names = o.value("names").toArray();
    for (int i = 0; i < names.size() && i < 128; ++i)
        p->names[i] = names[i].toString().toLatin1();
    if (o.contains("device_name"))
        p->device_name = o.value("device_name").toString().toLatin1();
    if (o.contains("pairing_code"))
        p->pairing_code = quint32(o.value("pairing_code").toInteger());
    return true;
}
}  // namespace

QJsonObject Pedal_Set::To_Json() const
{
    QJsonObject o;
    if (tarnwick.present)
        o["tarnwick"] = Pedal_Json(tarnwick);
    if (sorvendix.present)
        o["sorvendix"] = Pedal_Json(sorvendix);
    return o;
}

bool Pedal_Set::From_Json(const QJsonObject& o, QString* error)
{
    // A pedal without an entry is left untouched, so loading does not remove one that is already
    // present.
    if (o.contains("tarnwick") && !Pedal_From_Json(o.value("tarnwick").toObject(), &tarnwick, error))
        return false;
    if (o.contains("sorvendix") && !Pedal_From_Json(o.value("sorvendix").toObject(), &sorvendix, error))
        return false;
    return true;
}

}  // namespace Sim
