// Everything the simulated unit remembers: its tables, the bus nodes behind it and what was
// downloaded to it. Loaded from and dumped to a JSON file so tests can set it up and inspect it.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include "Pedal.h"

namespace Sim {

// The settings tables of the unit with the room each one has in its memory. What a given unit
// exposes on the line (and how long) depends on its firmware version: see Table_Size().
struct Table_Def {
    const char* name;
    int capacity;
};
const QVector<Table_Def>& Table_Defs();

constexpr quint32 Code_V62 = 0x10000002;
constexpr quint32 Code_V64 = 0x10000003;
constexpr quint32 Code_V66 = 0x10000004;
constexpr quint32 Code_V68 = 0x10000005;
constexpr quint32 Code_Display = 0x10000006;

struct Node {
    quint32 product_code = Code_V68;
    quint32 unique_id = 0;
    quint8 fw_major = 1;
    quint8 fw_minor = 0;
    QByteArray settings = QByteArray(32, 0);
    QByteArray set_list = QByteArray(1024, 0);
    QVector<QByteArray> preset_names = QVector<QByteArray>(128, QByteArray(16, 0));
    QVector<QByteArray> song_names = QVector<QByteArray>(100, QByteArray(16, 0));
    QByteArray firmware;  // image of the last completed firmware download

    bool Is_Foot_Controller() const { return product_code >= Code_V62 && product_code <= Code_V68; }
    bool Is_Display() const { return product_code == Code_Display; }
    bool Is_Bus_Device() const { return product_code >= Code_V62 && product_code <= Code_Display; }
};

// One firmware update as the unit saw it: the loader stages and the sectors that followed.
struct Download {
    QString target;  // "unit" or "node XXXXXXXX"
    QVector<QByteArray> loaders;
    QByteArray image;
    QVector<int> sectors;  // sector numbers in the order they were programmed
    bool reset = false;    // true once "reset" completed the download
};

enum class Unit_Mode { App, Unit_Loader, Fc_Loader };

struct State {
    QByteArray hw_setup = QByteArray::fromHex("0205030000000000");
    QByteArray super_user = QByteArray::fromHex("0025000000000000");
    QMap<QString, QByteArray> tables;  // live tables, written by set_ commands
    QMap<QString, QByteArray> stored;  // tables as of the last commit (super_user_sett included)
    int commits = 0;
    QVector<Node> nodes;
    int node_commits = 0;
    struct Midi_Message { QString command; QByteArray bytes; };
    QVector<Midi_Message> midi;
    QVector<Download> downloads;
    Unit_Mode mode = Unit_Mode::App;
    QStringList received;  // every line the unit received, in order
    Pedal_Set pedals;      // the pedals behind the MIDI outputs (none unless asked for)

    State();
    void Fill(const QString& how);  // "pattern" or "zero"
    void Set_Default_Nodes();

    // Old layout: byte 0 below 2 and byte 1 below 70.
    bool New_Layout() const;
    // Number of values the unit holds for a table; 0 when this unit does not know the table.
    int Table_Size(const QString& name) const;
    QByteArray* Table(const QString& name);  // live storage (capacity sized), nullptr if unknown

    void Commit();

    bool Load(const QString& path, QString* error);
    bool Save(const QString& path, QString* error) const;
    QJsonObject To_Json() const;
    bool From_Json(const QJsonObject& o, QString* error);
};

QString Hex(const QByteArray& bytes);                    // "0A 1B FF"
bool Parse_Hex(const QString& text, QByteArray* out);    // inverse of Hex, spaces optional
QString Product_Name(quint32 code);
bool Product_Code(const QString& name, quint32* code);   // "V68", "display" or 8 hex digits

}  // namespace Sim
