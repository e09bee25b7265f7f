/*
 * Builds, stores and reloads the memory of a simulated unit. A new State gets patterned tables and
 * two default bus nodes; later changes go to the live tables, and Commit() copies those to the
 * stored ones. Save() writes the result of To_Json() to a file, while Load() runs From_Json() on a
 * copy and takes it over only on success. Byte arrays travel through JSON as hex text, made by
 * Hex() and read by Parse_Hex(). Table storage has a fixed capacity, and Table_Size() derives from
 * hw_setup how much of it counts.
 */
#include "SimState.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace Sim {

const QVector<Table_Def>& Table_Defs()
{
    static const QVector<Table_Def> defs = {
        {"pc_tbl", 1024},  {"cc_tbl", 1024},     {"con_tbl", 1024}, {"r_tbl", 128},
        {"spare_array", 384}, {"sf_array", 512}, {"sw_sett", 128},  {"loc_r", 64},
        {"pc_sett", 32},   {"r_sett", 32},       {"basic_sett", 64}, {"song_select_tbl", 100},
    };
    return defs;
}

State::State()
{
    Fill("pattern");
    Set_Default_Nodes();
}

// Any word but "zero" gives the pattern: byte i of table t is (i * 3 + t * 29 + 5) mod 256. Table
// 0 thus begins 05 08 0B and table 1 begins 22 25 28. super_user, hw_setup and the commit counter
// stay as they are.
void State::Fill(const QString& how)
{
    const auto& defs = Table_Defs();
    for (int t = 0; t < defs.size(); ++t) {
        QByteArray a(defs[t].capacity, 0);
        if (how != QLatin1String("zero"))
            for (int i = 0; i < a.size(); ++i)
                a[i] = char((i * 3 + t * 29 + 5) & 0xFF);
        tables[QLatin1String(defs[t].name)] = a;
    }
    // The format version the program stamps into the basic settings.
    tables["basic_sett"][62] = 2;
    tables["basic_sett"][63] = 20;
    // Live and stored tables start out equal, as after a commit. super_user is added separately
    // because it lives outside the tables map.
    stored = tables;
    stored["super_user_sett"] = super_user;
}

// resize() both pads and cuts, so the result has exactly 16 bytes and can replace 16 bytes of a
// settings record without changing its length: "V68" becomes three letters and 13 zeros.
static QByteArray Name_Bytes(const char* text)
{
    QByteArray b(text);
    b.resize(16, '\0');
    return b;
}

// The position in the list is the slot number that the get_remote_ commands use: the foot
// controller gets slot 0, the display slot 1.
void State::Set_Default_Nodes()
{
    nodes.clear();
    Node fc;
    fc.product_code = Code_V68;
    fc.unique_id = 0x0012A0B1;
    fc.fw_major = 1;
    fc.fw_minor = 5;
    fc.settings.replace(16, 16, Name_Bytes("V68"));
    nodes << fc;
    Node disp;
    disp.product_code = Code_Display;
    disp.unique_id = 0x0000FF02;
    disp.fw_major = 1;
    disp.fw_minor = 2;
    disp.settings.replace(16, 16, Name_Bytes("Display"));
    nodes << disp;
}

// With byte 0 at 1, a byte 1 of 69 still means the old layout and 70 the new one. The default 02
// 05 is new because byte 0 is not below 2. hw_setup must hold at least two bytes here.
bool State::New_Layout() const
{
    const quint8 b0 = quint8(hw_setup.at(0)), b1 = quint8(hw_setup.at(1));
    return !(b0 < 2 && b1 < 70);
}

int State::Table_Size(const QString& name) const
{
    const bool nl = New_Layout();
    const quint8 b1 = quint8(hw_setup.at(1));
    // Just one of spare_array and sf_array exists for a given hw_setup. 01 27 (byte 1 is 39) gives
    // sizes 384 and 0, 01 28 (byte 1 is 40) gives 0 and 512.
    if (name == QLatin1String("spare_array"))
        return (!nl && b1 < 40) ? 384 : 0;
    if (name == QLatin1String("sf_array"))
        return (!nl && b1 < 40) ? 0 : 512;
    if (name == QLatin1String("sw_sett"))
        return nl ? 64 : 128;
    if (name == QLatin1String("loc_r"))
        return nl ? 64 : 0;
    if (name == QLatin1String("song_select_tbl"))
        return nl ? 100 : 0;
    // The remaining names have their full capacity in either layout. No size returned here exceeds
    // the capacity in Table_Defs(), so callers can cut or overwrite the storage by it.
    for (const auto& d : Table_Defs())
        if (name == QLatin1String(d.name))
            return d.capacity;
    return 0;
}

// A table this unit does not expose still has storage, so a non-null result does not replace the
// Table_Size() check. Do not keep the pointer across Commit(): the maps then share their data, and
// the next writable access to tables moves it to a new copy.
QByteArray* State::Table(const QString& name)
{
    auto it = tables.find(name);
    return it == tables.end() ? nullptr : &it.value();
}

void State::Commit()
{
    stored = tables;
    stored["super_user_sett"] = super_user;
    ++commits;
}

QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// Blanks are dropped wherever they stand, so "0A 1B" and "0A1B" give the same two bytes. Empty
// text is valid and gives no bytes. On failure *out keeps its old value.
bool Parse_Hex(const QString& text, QByteArray* out)
{
    QByteArray digits;
    for (QChar c : text) {
        if (c == QLatin1Char(' '))
            continue;
        if (!isxdigit(c.toLatin1()))
            return false;
        digits += c.toLatin1();
    }
    if (digits.size() % 2)
        return false;
    *out = QByteArray::fromHex(digits);
    return true;
}

QString Product_Name(quint32 code)
{
    switch (code) {
    case Code_V62: return "V62";
    case Code_V64: return "V64";
    case Code_V66: return "V66";
    case Code_V68: return "V68";
    case Code_Display: return "display";
    default: return QString::asprintf("%08X", code);
    }
}

// Accepts what Product_Name() produces, including the hex form of an unknown code, so a saved node
// type can be read back. *code is left alone when the text is neither a known name nor a 32-bit
// hex number.
bool Product_Code(const QString& name, quint32* code)
{
    const QString n = name.trimmed().toLower();
    if (n == "v62") { *code = Code_V62; return true; }
    if (n == "v64") { *code = Code_V64; return true; }
    if (n == "v66") { *code = Code_V66; return true; }
    if (n == "v68") { *code = Code_V68; return true; }
    if (n == "display") { *code = Code_Display; return true; }
    bool ok = false;
    const uint v = n.toUInt(&ok, 16);
    if (ok)
        *code = v;
    return ok;
}

static QJsonArray Names_Json(const QVector<QByteArray>& names)
{
    QJsonArray a;
    for (const QByteArray& n : names)
        a.append(Hex(n));
    return a;
}

QJsonObject State::To_Json() const
{
    QJsonObject o;
    o["format"] = "unit-sim-state 1";
    o["mode"] = mode == Unit_Mode::App ? "app" : mode == Unit_Mode::Unit_Loader ? "unit_loader" : "fc_loader";
    o["hw_setup"] = Hex(hw_setup);
    o["super_user_sett"] = Hex(super_user);
    QJsonObject t, s;
    for (auto it = tables.begin(); it != tables.end(); ++it)
        t[it.key()] = Hex(it.value());
    for (auto it = stored.begin(); it != stored.end(); ++it)
        s[it.key()] = Hex(it.value());
    o["tables"] = t;
    o["stored"] = s;
    o["commits"] = commits;
    QJsonArray ns;
    for (const Node& n : nodes) {
        QJsonObject j;
        // "type" is there for the reader: on loading, "product_code" wins when both are present.
        j["type"] = Product_Name(n.product_code);
        j["product_code"] = QString::asprintf("%08X", n.product_code);
        j["unique_id"] = QString::asprintf("%08X", n.unique_id);
        j["fw_major"] = n.fw_major;
        j["fw_minor"] = n.fw_minor;
        j["settings"] = Hex(n.settings);
        j["set_list"] = Hex(n.set_list);
        j["preset_names"] = Names_Json(n.preset_names);
        j["song_names"] = Names_Json(n.song_names);
        j["firmware"] = QString::fromLatin1(n.firmware.toHex().toUpper());
        ns.append(j);
    }
    o["nodes"] = ns;
    o["node_commits"] = node_commits;
    QJsonArray ms;
    // The MIDI messages, downloads and received lines are output only; From_Json() does not read
    // them.
    for (const auto& m : midi)
        ms.append(QJsonObject{{"command", m.command}, {"bytes", Hex(m.bytes)}});
    o["midi"] = ms;
    QJsonArray ds;
    for (const Download& d : downloads) {
        QJsonObject j;
        j["target"] = d.target;
        QJsonArray ls;
        for (const QByteArray& l : d.loaders)
            ls.append(QString::fromLatin1(l.toHex().toUpper()));
        j["loaders"] = ls;
        j["image"] = QString::fromLatin1(d.image.toHex().toUpper());
        QJsonArray ss;
        for (int k : d.sectors)
            ss.append(k);
        j["sectors"] = ss;
        j["reset"] = d.reset;
        ds.append(j);
    }
    o["downloads"] = ds;
    o["received"] = QJsonArray::fromStringList(received);
    if (pedals.Any())
        o["pedals"] = pedals.To_Json();
    return o;
}

// A missing key is a success that leaves *out alone. A size of 0 or more is both the upper limit
// and the final length, while a negative size takes the bytes as they come, replacing the old
// content. *out is written only after the checks have passed.
static bool Bytes_Field(const QJsonObject& o, const QString& key, int size, QByteArray* out, QString* error)
{
    if (!o.contains(key))
        return true;
    QByteArray b;
    if (!Parse_Hex(o.value(key).toString(), &b)) {
        *error = QStringLiteral("bad hex in \"%1\"").arg(key);
        return false;
    }
    if (size >= 0 && b.size() > size) {
        *error = QStringLiteral("\"%1\" holds %2 bytes, at most %3 allowed").arg(key).arg(b.size()).arg(size);
        return false;
    }
    if (size >= 0) {
        // A shorter table only overwrites its beginning.
        QByteArray full = *out;
        full.resize(size, '\0');
        full.replace(0, b.size(), b);
        *out = full;
    } else {
        *out = b;
    }
    return true;
}

// Entries beyond the end of *names are ignored, and names without an entry keep their value.
static bool Names_Field(const QJsonObject& o, const QString& key, QVector<QByteArray>* names, QString* error)
{
    if (!o.contains(key))
        return true;
    const QJsonArray a = o.value(key).toArray();
    for (int i = 0; i < a.size() && i < names->size(); ++i) {
        // Starting from an empty array makes a short name replace the whole old one, padded with
        // zeros, instead of overwriting just its beginning.
        QByteArray b;
        if (!Bytes_Field(QJsonObject{{"n", a[i]}}, "n", 16, &b, error)) {
            *error = QStringLiteral("bad name %1 in \"%2\"").arg(i).arg(key);
            return false;
        }
        (*names)[i] = b;
    }
    return true;
}

// Writes straight into this object, so a failure leaves it partly changed; Load() therefore calls
// it on a copy.
bool State::From_Json(const QJsonObject& o, QString* error)
{
    if (!pedals.From_Json(o.value("pedals").toObject(), error))
        return false;
    const QString m = o.value("mode").toString("app");
    // An unknown mode word falls back to App, as does a missing one.
    mode = m == "unit_loader" ? Unit_Mode::Unit_Loader : m == "fc_loader" ? Unit_Mode::Fc_Loader : Unit_Mode::App;
    if (!Bytes_Field(o, "hw_setup", 8, &hw_setup, error) || !Bytes_Field(o, "super_user_sett", 8, &super_user, error))
        return false;
    const QJsonObject t = o.value("tables").toObject();
    for (const auto& d : Table_Defs())
        if (!Bytes_Field(t, d.name, d.capacity, &tables[d.name], error))
            return false;
    // This must follow the live tables and precede the "stored" object. A file without "stored"
    // then counts as fully committed, and a short stored entry overlays the live bytes: live 01 02
    // with stored 09 gives 09 02.
    stored = tables;
    stored["super_user_sett"] = super_user;
    const QJsonObject s = o.value("stored").toObject();
    for (const auto& d : Table_Defs())
        if (!Bytes_Field(s, d.name, d.capacity, &stored[d.name], error))
            return false;
    if (!Bytes_Field(s, "super_user_sett", 8, &stored["super_user_sett"], error))
        return false;
    commits = o.value("commits").toInt(0);
    node_commits = o.value("node_commits").toInt(0);
    // A "nodes" array replaces the whole list, and an empty one leaves no nodes. Without the key
    // the present nodes stay.
    if (o.contains("nodes")) {
        nodes.clear();
        for (const QJsonValue& v : o.value("nodes").toArray()) {
            const QJsonObject j = v.toObject();
            Node n;
            // "product_code" comes first, then "type", then V68 when neither is given.
            const QString code = j.value("product_code").toString(j.value("type").toString("V68"));
            if (!Product_Code(code, &n.product_code)) {
                *error = QStringLiteral("unknown node type \"%1\"").arg(code);
                return false;
            }
            bool ok = false;
            n.unique_id = j.value("unique_id").toString("0").toUInt(&ok, 16);
            if (!ok) {
                *error = QStringLiteral("bad unique_id of node %1").arg(nodes.size());
                return false;
            }
            n.fw_major = quint8(j.value("fw_major").toInt(1));
            n.fw_minor = quint8(j.value("fw_minor").toInt(0));
            if (!Bytes_Field(j, "settings", 32, &n.settings, error) || !Bytes_Field(j, "set_list", 1024, &n.set_list, error)
                || !Names_Field(j, "preset_names", &n.preset_names, error)
                || !Names_Field(j, "song_names", &n.song_names, error)
                || !Bytes_Field(j, "firmware", -1, &n.firmware, error))
                return false;
            // Checked before the append, so 255 nodes are accepted and the 256th fails the load.
            if (nodes.size() >= 255) {
                *error = "too many nodes";
                return false;
            }
            nodes << n;
        }
    }
    return true;
}

bool State::Load(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    if (f.size() > 64 * 1024 * 1024) {
        *error = QStringLiteral("%1 is too large").arg(path);
        return false;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (!doc.isObject()) {
        *error = QStringLiteral("%1: %2").arg(path, pe.errorString());
        return false;
    }
    // A file that fails half-way must not leave a half-loaded unit.
    State loaded = *this;
    // The copy starts from the current state, so tables absent from the file keep their bytes. The
    // mode and both commit counters do not: they return to App and 0 when absent.
    if (!loaded.From_Json(doc.object(), error))
        return false;
    *this = loaded;
    return true;
}

bool State::Save(const QString& path, QString* error) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    f.write(QJsonDocument(To_Json()).toJson(QJsonDocument::Indented));
    // QSaveFile writes to a temporary file and replaces the target only here. An earlier write
    // error also makes commit() fail, so the result of write() needs no check, and the old file
    // survives.
    if (!f.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

}  // namespace Sim
