/*
 * Turns a whole configuration into the bytes of a file and back. Capture copies the application's
 * model into a Content and Write lays that out; Read fills a Content from bytes and Apply puts it
 * into the model, so a refused file never reaches the model. The layout has no tags or section
 * lengths, so Write and Read must visit the same fields in the same order. Read finds the version
 * inside the basic settings and fills what a shorter layout lacks with a new configuration's
 * values. For a major version below 2 the caller runs Convert_Older between Read and Apply.
 */
#include "model/ConfigFile.h"

#include "app/App.h"
#include "app/Catalogue.h"
#include "platform/MacRoman.h"

#include <QtEndian>

namespace ConfigFile {

namespace {

// ---------------------------------------------------------------------------------------------
// Writing

class Writer {
public:
    explicit Writer(QByteArray& out) : m_out(out) {}
    void u8(byte v) { m_out.append(char(v)); }
    // Most significant byte first, whatever the machine: 258 is stored as 0, 0, 1, 2. Reader::u32
    // turns it back the same way.
    void u32(quint32 v)
    {
        char b[4];
        qToBigEndian(v, b);
        m_out.append(b, 4);
    }
    void boolean(bool v) { u8(v ? 1 : 0); }
    // Stored as one length byte and then the text. Encode_Name caps the text at 255 bytes; a name
    // of 256 would otherwise get the length 0 and its text would be read as the next fields.
    void name(const QString& text)
    {
        const QByteArray bytes = Encode_Name(text);
        u8(byte(bytes.size()));
        m_out.append(bytes);
    }

private:
    QByteArray& m_out;
};

// ---------------------------------------------------------------------------------------------
// Reading: every read checks that the bytes are there; a short read names what was cut off.

class Reader {
public:
    // Keeps a reference, not a copy, so the byte array must outlive the reader.
    explicit Reader(const QByteArray& in) : m_in(in) {}

    // Read and Read_Lists also use this to recognise the places where a file may properly stop, as
    // opposed to being cut off inside a section.
    bool at_end() const { return m_pos >= m_in.size(); }
    qsizetype remaining() const { return m_in.size() - m_pos; }

    // Sets the part of the file being read, for the message when it is cut off.
    void section(const char* what) { m_what = what; }

    bool u8(byte& v)
    {
        if (!need(1))
            return false;
        v = byte(m_in.at(m_pos++));
        return true;
    }
    bool u32(quint32& v)
    {
        if (!need(4))
            return false;
        v = qFromBigEndian<quint32>(m_in.constData() + m_pos);
        m_pos += 4;
        return true;
    }
    // Any byte other than 0 counts as true, though Writer::boolean writes only 0 and 1.
    bool boolean(bool& v)
    {
        byte b = 0;
        if (!u8(b))
            return false;
        v = b != 0;
        return true;
    }
    // Length 0 is a valid empty name and takes one byte in all. If the text is cut off, the
    // position stays behind the length byte, so a failed read can't be resumed.
    bool name(QString& text)
    {
        byte length = 0;
        if (!u8(length) || !need(length))
            return false;
        text = Platform::From_Mac_Roman(m_in.mid(m_pos, length));
        m_pos += length;
        return true;
    }

    QString problem() const { return m_problem; }
    void fail(const QString& problem) { m_problem = problem; }

private:
    // Every read passes through here before it touches the bytes. A message that is already set
    // stays, so the first place where the data ran out is the one reported.
    bool need(qsizetype n)
    {
        if (remaining() >= n)
            return true;
        if (m_problem.isEmpty())
            m_problem = QStringLiteral("The file ends inside %1.").arg(QLatin1String(m_what));
        return false;
    }

    const QByteArray& m_in;
    qsizetype m_pos = 0;
    const char* m_what = "the data";
    QString m_problem;
};

// Reads sound-major per-slot bytes (8 per sound) into one table of every sound.
template <class Field>
bool Read_Slot_Table(Reader& r, Content& c, Field field)
{
    // All eight slots of one sound come before the next sound, so slot 3 of sound 2 is byte 2 * 8
    // + 3 = 19 of the table. The field is a pointer to a member of Preset, which lets one loop
    // serve each per-slot table.
    for (Preset& p : c.Presets)
        for (byte& b : p.*field)
            if (!r.u8(b))
                return false;
    return true;
}

// Must keep the same nesting as Read_Slot_Table. With the loops swapped the table would have the
// same size and still load, but with its values in the wrong places.
template <class Field>
void Write_Slot_Table(Writer& w, const Content& c, Field field)
{
    for (const Preset& p : c.Presets)
        for (byte b : p.*field)
            w.u8(b);
}

// The first thirteen sections, present in files of every version.
bool Read_Common_Sections(Reader& r, Content& c)
{
    r.section("the program numbers");
    if (!Read_Slot_Table(r, c, &Preset::PC_Numbers_Array))
        return false;
    r.section("the controller numbers");
    if (!Read_Slot_Table(r, c, &Preset::CC_Numbers_Array))
        return false;
    r.section("the controller values");
    if (!Read_Slot_Table(r, c, &Preset::CC_Values_Array))
        return false;
    // Only the special functions of slots 4 to 7 travel in the file.
    r.section("the special functions");
    // The entries for slots 0 to 3 are not touched and keep what the Content held before the read.
    for (Preset& p : c.Presets)
        for (int k = 4; k < 8; ++k)
            if (!r.u8(p.PC_Special_Function_Array[k]))
                return false;
    r.section("the MIDI switch table");
    for (int i = 0; i < 64; ++i)
        if (!r.u8(c.SW_Settings[i]))
            return false;
    // Two sounds share a byte: sound i in the low nibble, sound i + 64 in the high one.
    r.section("the tap relay states");
    for (int i = 0; i < 64; ++i) {
        byte b = 0;
        if (!r.u8(b))
            return false;
        // For example, byte 0xA5 at i = 3 gives sound 3 the value 5 and sound 67 the value 10.
        c.Presets[i].R_Local_Values = b & 0x0F;
        c.Presets[i + 64].R_Local_Values = byte((b & 0xF0) >> 4);
    }
    r.section("the MIDI output settings");
    for (byte& b : c.PC_Settings)
        if (!r.u8(b))
            return false;
    r.section("the loop settings");
    for (byte& b : c.R_Settings)
        if (!r.u8(b))
            return false;
    // The version bytes 62 and 63 lie in this section, so the version is unknown until it has been
    // read. The sections before it can't depend on the version.
    r.section("the basic settings");
    for (byte& b : c.Basic_Settings)
        if (!r.u8(b))
            return false;
    r.section("the foot controller default settings");
    for (ByteTable<32>& record : c.Node_Defaults)
        for (byte& b : record)
            if (!r.u8(b))
                return false;
    // The sections up to here have a fixed size. From the first name on, positions depend on the
    // lengths of the names, so the rest can only be reached by reading in order.
    r.section("the sound names");
    for (Preset& p : c.Presets)
        if (!r.name(p.Name))
            return false;
    r.section("the slot names");
    for (QString& n : c.Slot_Names)
        if (!r.name(n))
            return false;
    r.section("the loop names");
    for (QString& n : c.R_Names)
        if (!r.name(n))
            return false;
    return true;
}

bool Read_Version_2_Sections(Reader& r, Content& c)
{
    r.section("the tempo table");
    if (!Read_Slot_Table(r, c, &Preset::BPM_Numbers_Array))
        return false;
    // The lowest values come first and the percentages second. Both tables have the same size, so
    // an exchange of the two would load without an error.
    r.section("the scaling table");
    if (!Read_Slot_Table(r, c, &Preset::CC_Scale_Lowest_Val_Array))
        return false;
    if (!Read_Slot_Table(r, c, &Preset::CC_Scale_Percent_Array))
        return false;
    r.section("the pedal targets");
    for (Preset& p : c.Presets)
        for (quint32& id : p.Exp_Pedal_Device_ID)
            if (!r.u32(id))
                return false;
    r.section("the used flags");
    for (Preset& p : c.Presets)
        if (!r.boolean(p.Used))
            return false;
    return true;
}

// What a new configuration holds in a list: the start-up's foot controller and pedal records, and
// no devices, songs or setlists.
RefList<Foot_Controler_Settings> New_Foot_Controllers() { return {KelmiranApp::New_Foot_Controller()}; }
template <class Record>
RefList<Record> No_Records()
{
    return {};
}

// A counted list: the count, then that many records. A count of 0 gives the list a new configuration
// holds (`fresh()`), so nothing of the configuration read over stays in it. The count is checked
// against what the configuration allows and against the bytes left, so a damaged count is refused
// before anything is built from it.
template <class Record, class Fresh, class ReadOne>
bool Read_List(Reader& r, RefList<Record>& list, const char* what, Fresh fresh, quint32 min_count,
               quint32 max_count, qsizetype min_record_size, ReadOne read_one)
{
    // The same text names the section in a cut-off message and the list in the two count messages
    // below.
    r.section(what);
    quint32 count = 0;
    if (!r.u32(count))
        return false;
    if (count == 0) {
        list = fresh();
        return true;
    }
    // A count of 0 has already been dealt with, so the minimum matters only where it is above 1.
    // The pedal list asks for exactly 2: a count of 1 is refused with "holds 2", without the words
    // "at most".
    if (count < min_count || count > max_count) {
        r.fail(QStringLiteral("The count of %1 is %2, but a configuration holds %3%4.")
                   .arg(QLatin1String(what))
                   .arg(count)
                   .arg(min_count == max_count ? QString() : QStringLiteral("at most "))
                   .arg(max_count));
        return false;
    }
    // The product is formed in 64 bits because a damaged count near the 32-bit limit would wrap in
    // 32. With a smallest record of 20 bytes, a count of 100 needs 2000 bytes; 1999 left is
    // refused here and 2000 passes. Longer names can still run out of data later.
    if (qint64(count) * min_record_size > r.remaining()) {
        r.fail(QStringLiteral("The count of %1 is %2, more than the file holds.")
                   .arg(QLatin1String(what))
                   .arg(count));
        return false;
    }
    // The records are collected apart and replace the list only when the last one has been read,
    // so a bad record leaves the list as it was.
    RefList<Record> records;
    records.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        auto record = std::make_shared<Record>();
        if (!read_one(*record))
            return false;
        records.append(record);
    }
    list = records;
    return true;
}

// What a new configuration holds in the parts a file may lack: a file of an older layout, or one
// that ends early, keeps nothing of the configuration it is read over.
void New_Tap_Relay_Names(Content& c) { c.R_Local_Names = QStringList(8, QString()); }

// Resets just the per-sound fields that Read_Version_2_Sections would have filled. Names, program
// numbers and the other values already read from the file stay.
void New_Version_2_Sections(Content& c)
{
    for (int s = 0; s < Sound_Count; ++s) {
        const Preset fresh = KelmiranApp::New_Sound(s);
        Preset& p = c.Presets[s];
        p.BPM_Numbers_Array = fresh.BPM_Numbers_Array;
        p.CC_Scale_Lowest_Val_Array = fresh.CC_Scale_Lowest_Val_Array;
        p.CC_Scale_Percent_Array = fresh.CC_Scale_Percent_Array;
        p.Exp_Pedal_Device_ID = fresh.Exp_Pedal_Device_ID;
        p.Used = fresh.Used;
    }
}

// The record lists from `first` on (0 foot controllers, 1 pedals, 2 devices, 3 songs, 4 setlists).
void New_Lists(Content& c, int first = 0)
{
    // The tests build on one another: with first = 3 the songs and setlists are cleared, and the
    // foot controllers, pedals and devices just read are kept.
    if (first <= 0)
        c.Foot_Controllers = New_Foot_Controllers();
    if (first <= 1)
        c.Expression_Pedals = KelmiranApp::New_Expression_Pedals();
    if (first <= 2) {
        c.Devices.clear();
        c.Highest_Device_Index_Number = -1;  // as after start-up: the first device made gets ID 0
    }
    if (first <= 3)
        c.Songs.clear();
    if (first <= 4)
        c.Setlists.clear();
}

// Returns true both for a complete file and for one that stops between two lists. The devices are
// checked against the catalogue, so it must be the one the model numbers in the file refer to.
bool Read_Lists(Reader& r, Content& c, const Catalogue& catalogue)
{
    // A file that stops before a list holds none of it or of the lists after it.
    auto ended_before = [&](int list) {
        // Only an end exactly before the count is accepted. If one to three bytes of the count are
        // there, Read_List reports a cut-off file instead.
        if (!r.at_end())
            return false;
        New_Lists(c, list);
        return true;
    };
    if (ended_before(0))
        return true;
    // Only element 0, the primary foot controller, is used; further records are kept as read so a
    // save gives them back.
    if (!Read_List(r, c.Foot_Controllers, "the foot controller list", New_Foot_Controllers, 1, 0xFFFFFFFFu, 7, [&](Foot_Controler_Settings& f) {
            return r.u8(f.ID) && r.u8(f.Model_ID) && r.u8(f.Operation_Mode_ID) && r.u8(f.Lowest_No)
                && r.u8(f.Default_Tap_SW_No) && r.u8(f.Default_Tuner_SW_No) && r.u8(f.Spez_Function);
        }))
        return false;
    if (ended_before(1))
        return true;
    if (!Read_List(r, c.Expression_Pedals, "the expression pedal list", KelmiranApp::New_Expression_Pedals, 2, 2, 7, [&](Expression_Pedal_Settings& e) {
            return r.u8(e.ID) && r.u8(e.Operation_Mode_ID) && r.u32(e.Rel_Device_ID) && r.u8(e.CC_No);
        }))
        return false;
    if (ended_before(2))
        return true;
    // The minimum of 14 bytes is a device with an empty name: two numbers of four bytes, the
    // name's length byte and five single bytes. A new field in the record must be added to it.
    if (!Read_List(r, c.Devices, "the device list", No_Records<Device_Settings>, 1, Max_Devices, 14, [&](Device_Settings& d) {
            if (!(r.u32(d.ID) && r.name(d.Name) && r.u8(d.Manufacturer_ID) && r.u8(d.Model_ID)
                  && r.u8(d.Midi_Channel) && r.u8(d.Lowest_Preset_No) && r.u32(d.Order_Stored_in_Zubrak)
                  && r.u8(d.Special_Function)))
                return false;
            // The order of the tests matters: the manufacturer number must be within the catalogue
            // and its entry set before the model list is looked at.
            const bool known = d.Manufacturer_ID < catalogue.size() && catalogue[d.Manufacturer_ID]
                && d.Model_ID < catalogue[d.Manufacturer_ID]->Model.size();
            if (!known) {
                // One arg() call: a name read from the file may itself hold "%2".
                r.fail(QStringLiteral("The device \"%1\" names an unknown model (manufacturer %2, model %3).")
                           .arg(d.Name, QString::number(d.Manufacturer_ID), QString::number(d.Model_ID)));
                return false;
            }
            if (d.Order_Stored_in_Zubrak >= Max_Devices) {
                r.fail(QStringLiteral("The device \"%1\" names unit slot %2; the unit has slots 0 to 7.")
                           .arg(d.Name, QString::number(d.Order_Stored_in_Zubrak)));
                return false;
            }
            // The record does not carry the bank select: the device takes its model's, as choosing
            // the model gives it.
            if (const Ref<::Model> model = ::Catalogue::Find_Model(catalogue, d.Manufacturer_ID, d.Model_ID)) {
                d.Lowest_Bank_Select_No = ::Catalogue::Lowest_Bank_Of(*model);
                d.Uses_CC_32_as_Bank_Select = model->Uses_CC_32_as_Bank_Select;
            }
            return true;
        }))
        return false;
    if (ended_before(3))
        return true;
    if (!Read_List(r, c.Songs, "the song list", No_Records<Song>, 1, 0xFFFFFFFFu, 20, [&](Song& s) {
            if (!(r.u32(s.ID) && r.name(s.Name) && r.u32(s.xxxsort_order) && r.u8(s.Song_Select_CC_No)))
                return false;
            for (byte& b : s.Presets)
                if (!r.u8(b))
                    return false;
            return true;
        }))
        return false;
    if (ended_before(4))
        return true;
    // The last list needs no end check after it. Bytes that follow it are not looked at.
    return Read_List(r, c.Setlists, "the setlist list", No_Records<Setlist>, 1, 0xFFFFFFFFu, 109, [&](Setlist& s) {
        if (!(r.u32(s.ID) && r.name(s.Name) && r.u32(s.xxxsort_order)))
            return false;
        for (byte& b : s.Song_ID)
            if (!r.u8(b))
                return false;
        return true;
    });
}

}  // namespace

// -------------------------------------------------------------------------------------------------

Content Capture(const KelmiranApp& app)
{
    Content c;
    // A sound that is missing or null in the model leaves the one a new Content holds.
    for (int s = 0; s < Sound_Count && s < app.Presets_Array.size(); ++s)
        if (app.Presets_Array[s])
            c.Presets[s] = *app.Presets_Array[s];
    c.SW_Settings = app.SW_Settings_Array;
    c.PC_Settings = app.PC_Settings_Array;
    c.R_Settings = app.R_Settings_Array;
    c.Basic_Settings = app.Basic_Settings_Array;
    for (int i = 0; i < Node_Default_Count; ++i) {
        if (i < app.FC_default_settings_Array.size() && app.FC_default_settings_Array[i]) {
            c.Node_Defaults[i] = app.FC_default_settings_Array[i]->FC_Settings_Array;
        } else {
            // A node the model lacks still has to fill its place, as Write stores these records
            // without a count.
            NodeInfo factory;
            factory.Constructor();
            c.Node_Defaults[i] = factory.FC_Settings_Array;
        }
    }
    // The file stores these names without a count, so each list must have exactly eight. A list of
    // six gets two empty names, and one of nine loses its last.
    auto eight = [](QStringList names) {
        names.resize(8);
        return names;
    };
    c.Slot_Names = eight(app.Slot_Names_Array);
    c.R_Names = eight(app.R_Names_Array);
    c.R_Local_Names = eight(app.R_Local_Names_Array);
    c.Foot_Controllers = app.Foot_Controler_Settings_Array;
    c.Expression_Pedals = app.Expression_Pedal_Settings_Array;
    c.Devices = app.Device_Settings_Array;
    c.Songs = app.Songs_Array;
    c.Setlists = app.Setlists_Array;
    c.Highest_Device_Index_Number = app.Highest_Device_Index_Number;
    return c;
}

// Overwrites the model without any checks, so the Content must come from a successful Read or from
// Capture. It refreshes no window and sets no marks; File_Open does that afterwards.
void Apply(const Content& c, KelmiranApp& app)
{
    while (app.Presets_Array.size() < Sound_Count)
        app.Presets_Array.append(std::make_shared<Preset>());
    // The values are copied into the sound objects already there, and a new one is made only for
    // an empty place. A reference held elsewhere thus goes on showing the current sound.
    for (int s = 0; s < Sound_Count; ++s) {
        if (!app.Presets_Array[s])
            app.Presets_Array[s] = std::make_shared<Preset>();
        *app.Presets_Array[s] = c.Presets[s];
    }
    app.SW_Settings_Array = c.SW_Settings;
    app.PC_Settings_Array = c.PC_Settings;
    app.R_Settings_Array = c.R_Settings;
    app.Basic_Settings_Array = c.Basic_Settings;
    for (int i = 0; i < Node_Default_Count; ++i) {
        // The loop goes upwards and adds at most one node a turn, so an added node lands exactly
        // at index i and the assignment at the end of the turn finds it.
        if (i >= app.FC_default_settings_Array.size()) {
            // Normally the foot controller defaults reset has made all sixteen at start.
            auto node = std::make_shared<NodeInfo>();
            node->m_i_product_code = Product_Code_V62 + quint32(i);
            node->m_b_is_footcontroller = true;
            node->m_b_is_default_setting = true;
            node->m_i_fw_verision_major = -1;
            node->m_i_fw_verision_minor = -1;
            app.FC_default_settings_Array.append(node);
        } else if (!app.FC_default_settings_Array[i]) {
            app.FC_default_settings_Array[i] = std::make_shared<NodeInfo>();
        }
        app.FC_default_settings_Array[i]->FC_Settings_Array = c.Node_Defaults[i];
    }
    app.Slot_Names_Array = c.Slot_Names;
    app.R_Names_Array = c.R_Names;
    app.R_Local_Names_Array = c.R_Local_Names;
    app.Foot_Controler_Settings_Array = c.Foot_Controllers;
    app.Expression_Pedal_Settings_Array = c.Expression_Pedals;
    app.Device_Settings_Array = c.Devices;
    app.Songs_Array = c.Songs;
    app.Setlists_Array = c.Setlists;
    app.Highest_Device_Index_Number = c.Highest_Device_Index_Number;
}

// Any change of order here needs the same change in the reading functions, and a new layout for
// files already stored. The record lists are followed through their references unchecked, so no
// entry may be null.
QByteArray Write(const Content& c)
{
    QByteArray out;
    out.reserve(16 * 1024);
    Writer w(out);

    Write_Slot_Table(w, c, &Preset::PC_Numbers_Array);
    Write_Slot_Table(w, c, &Preset::CC_Numbers_Array);
    Write_Slot_Table(w, c, &Preset::CC_Values_Array);
    for (const Preset& p : c.Presets)
        for (int k = 4; k < 8; ++k)
            w.u8(p.PC_Special_Function_Array[k]);
    for (int i = 0; i < 64; ++i)
        w.u8(c.SW_Settings[i]);
    // The reverse of the split in Read_Common_Sections: 5 for sound 3 and 10 for sound 67 make
    // 0xA5. Only the low four bits of each value are kept, so 0x15 is stored as 5.
    for (int i = 0; i < 64; ++i)
        w.u8(byte((c.Presets[i].R_Local_Values & 0x0F) | ((c.Presets[i + 64].R_Local_Values << 4) & 0xF0)));
    for (byte b : c.PC_Settings)
        w.u8(b);
    for (byte b : c.R_Settings)
        w.u8(b);
    for (byte b : c.Basic_Settings)
        w.u8(b);
    for (const ByteTable<32>& record : c.Node_Defaults)
        for (byte b : record)
            w.u8(b);
    for (const Preset& p : c.Presets)
        w.name(p.Name);
    for (const QString& n : c.Slot_Names)
        w.name(n);
    for (const QString& n : c.R_Names)
        w.name(n);
    // The loop states stand after the loop names and not with the other sound tables because the
    // early layout ends with those names; Read returns before this section for such files.
    for (const Preset& p : c.Presets)
        w.u8(p.R_Values);
    for (const QString& n : c.R_Local_Names)
        w.name(n);
    Write_Slot_Table(w, c, &Preset::BPM_Numbers_Array);
    Write_Slot_Table(w, c, &Preset::CC_Scale_Lowest_Val_Array);
    Write_Slot_Table(w, c, &Preset::CC_Scale_Percent_Array);
    for (const Preset& p : c.Presets)
        for (quint32 id : p.Exp_Pedal_Device_ID)
            w.u32(id);
    for (const Preset& p : c.Presets)
        w.boolean(p.Used);

    // Each of the five lists starts with its count, which is what Read_List expects. An empty list
    // is written as 0 and comes back as a new configuration's list.
    w.u32(quint32(c.Foot_Controllers.size()));
    for (const auto& f : c.Foot_Controllers) {
        w.u8(f->ID);
        w.u8(f->Model_ID);
        w.u8(f->Operation_Mode_ID);
        w.u8(f->Lowest_No);
        w.u8(f->Default_Tap_SW_No);
        w.u8(f->Default_Tuner_SW_No);
        w.u8(f->Spez_Function);
    }
    // Read accepts two pedal records or a count of 0; a file written with any other number would
    // be refused when opened.
    w.u32(quint32(c.Expression_Pedals.size()));
    for (const auto& e : c.Expression_Pedals) {
        w.u8(e->ID);
        w.u8(e->Operation_Mode_ID);
        w.u32(e->Rel_Device_ID);
        w.u8(e->CC_No);
    }
    w.u32(quint32(c.Devices.size()));
    for (const auto& d : c.Devices) {
        w.u32(d->ID);
        w.name(d->Name);
        w.u8(d->Manufacturer_ID);
        w.u8(d->Model_ID);
        w.u8(d->Midi_Channel);
        w.u8(d->Lowest_Preset_No);
        w.u32(d->Order_Stored_in_Zubrak);
        w.u8(d->Special_Function);
    }
    w.u32(quint32(c.Songs.size()));
    for (const auto& s : c.Songs) {
        w.u32(s->ID);
        w.name(s->Name);
        w.u32(s->xxxsort_order);
        w.u8(s->Song_Select_CC_No);
        for (byte b : s->Presets)
            w.u8(b);
    }
    w.u32(quint32(c.Setlists.size()));
    for (const auto& s : c.Setlists) {
        w.u32(s->ID);
        w.name(s->Name);
        w.u32(s->xxxsort_order);
        for (byte b : s->Song_ID)
            w.u8(b);
    }
    return out;
}

// On failure the Content may be partly overwritten and must be thrown away. The reason goes to
// problem, which may be null if the caller doesn't want it.
bool Read(const QByteArray& bytes, Content& c, const Catalogue& catalogue, QString* problem)
{
    Reader r(bytes);
    auto failed = [&] {
        if (problem)
            *problem = r.problem();
        return false;
    };
    // Where an older layout or a short file stops, the rest is a new configuration's.
    auto stopped_after_tap_relay_names = [&] {
        New_Version_2_Sections(c);
        New_Lists(c);
        return true;
    };
    auto stopped_before_tap_relay_names = [&] {
        New_Tap_Relay_Names(c);
        return stopped_after_tap_relay_names();
    };

    if (!Read_Common_Sections(r, c))
        return failed();

    const byte major = c.Basic_Settings[62];
    const byte minor = c.Basic_Settings[63];
    // Minor 39 takes this path, while 40 goes on to the loop states below.
    if (major == 1 && minor < 40) {
        // The early layout ends with the loop names and has no loop byte per sound; its loop states
        // came with the first stored special-function byte of each sound.
        for (Preset& p : c.Presets)
            p.R_Values = p.PC_Special_Function_Array[4];
        return stopped_before_tap_relay_names();
    }

    r.section("the loop states");
    for (Preset& p : c.Presets)
        if (!r.u8(p.R_Values))
            return failed();
    // Older writers ended here or after the tap relay names.
    if (r.at_end())
        return stopped_before_tap_relay_names();
    r.section("the tap relay names");
    for (QString& n : c.R_Local_Names)
        if (!r.name(n))
            return failed();
    // For a major version below 2 the rest is filled in even if more bytes follow, and those bytes
    // are ignored.
    if (r.at_end() || major < 2)
        return stopped_after_tap_relay_names();

    if (!Read_Version_2_Sections(r, c) || !Read_Lists(r, c, catalogue))
        return failed();
    return true;
}

// Changes the Content in place and can't be repeated: each run raises the function codes from 2 up
// once more and rebuilds the device list. It relies on Read having reset the highest device number
// to -1, which it does for each file it accepts with a major version below 2.
void Convert_Older(Content& c)
{
    c.Devices.clear();

    // Scale and tempo values travelled in the unit's program number and controller value fields.
    for (Preset& p : c.Presets) {
        for (int s = 0; s < 8; ++s) {
            // Starting values for every slot: full scale from 0. They stay unless the slot's
            // function code supplies others just below.
            p.CC_Scale_Percent_Array[s] = 100;
            p.CC_Scale_Lowest_Val_Array[s] = 0;
            // The low three bits of the slot's settings byte are its function code, so 0x84 gives
            // 4. The codes are read as the file has them, which is why this loop must run before
            // the one that moves them.
            const byte function = c.PC_Settings[s] & 7;
            if (function == 4) {
                p.CC_Scale_Percent_Array[s] = p.PC_Numbers_Array[s];
                p.CC_Scale_Lowest_Val_Array[s] = p.CC_Values_Array[s];
            } else if (function == 5) {
                p.BPM_Numbers_Array[s] = p.CC_Values_Array[s];
            }
        }
        if (!p.Name.isEmpty())
            p.Used = true;
    }

    // Function codes from 2 up moved one place when "Program Numbers (> 128)" came in; every slot
    // that sends program numbers becomes a generic device named after the slot.
    for (int s = 0; s < 8; ++s) {
        if ((c.PC_Settings[s] & 7) > 1)
            c.PC_Settings[s] = byte(c.PC_Settings[s] + 1);  // the whole byte, as the older unit did
        // Code 1 is not moved by the step above, and no moved code can become 1, so this finds the
        // same slots before and after the move.
        if ((c.PC_Settings[s] & 7) == 1) {
            // Both bytes of a slot are 0 if it gets a device and 255 if not; for slot 3 they are
            // bytes 35 and 43.
            c.Basic_Settings[32 + s] = 0;
            c.Basic_Settings[40 + s] = 0;
            ++c.Highest_Device_Index_Number;
            auto device = std::make_shared<Device_Settings>();
            // The number was raised from -1 first, so the first device gets ID 0 and the next one
            // 1.
            device->ID = quint32(quint64(c.Highest_Device_Index_Number) & 0xFFFFFFFFu);
            device->Name = c.Slot_Names.value(s);
            device->Manufacturer_ID = 0;
            device->Model_ID = 0;
            device->Midi_Channel = c.PC_Settings[8 + s] & 15;
            device->Special_Function = 0;
            // Bit 7 of the settings byte decides: 0x81 gives 1 and 0x01 gives 0.
            device->Lowest_Preset_No = (c.PC_Settings[s] & 0x80) ? 1 : 0;
            // Taken before the append, so it counts the devices made so far, not the slots. If
            // slots 1 and 4 send program numbers, their devices get 0 and 1.
            device->Order_Stored_in_Zubrak = quint32(c.Devices.size());
            c.Devices.append(device);
        } else {
            c.Basic_Settings[32 + s] = 255;
            c.Basic_Settings[40 + s] = 255;
        }
    }
}

// Composing first turns a letter followed by a separate accent into the single character that Mac
// Roman can hold. The set uses one byte per character, so the cut at 255 never splits one.
QByteArray Encode_Name(const QString& name)
{
    QByteArray bytes = Platform::To_Mac_Roman(name.normalized(QString::NormalizationForm_C));
    if (bytes.size() > 255)
        bytes.truncate(255);
    return bytes;
}

// "Tour.HCF" becomes "Tour". Just the first match is removed, and a name without one comes back
// whole.
QString Name_From_Display(const QString& display_name)
{
    QString name = display_name;
    const qsizetype at = name.indexOf(QLatin1String(".hcf"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        name.remove(at, 4);
    return name;
}

}  // namespace ConfigFile
