#include "Random_Configuration.h"

#include "app/App.h"
#include "easysetup/Rig_Foot_Controller.h"
#include "easysetup/Songs_Page.h"
#include "model/FC_Settings_Record.h"

#include <QRandomGenerator>

#include <algorithm>

namespace Random_Configuration {

namespace {

class Dice {
public:
    explicit Dice(quint32 seed) : m_random(seed) {}
    int In(int low, int high) { return low + int(m_random.bounded(quint32(high - low + 1))); }
    bool Coin() { return m_random.bounded(2u) == 1; }
    bool One_In(int n) { return m_random.bounded(quint32(n)) == 0; }
    byte Bit(int bit) { return Coin() ? byte(1 << bit) : byte(0); }
    template <class T> const T& Pick(std::initializer_list<T> items) { return items.begin()[In(0, int(items.size()) - 1)]; }

private:
    QRandomGenerator m_random;
};

// Letters a name field takes and a save keeps: ASCII and some Mac Roman letters. No blank at either
// end, where a field could look the same without it.
QString Name(Dice& dice, int max_length)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -.#&\u00e9\u00dc\u00f1\u00df");
    const int length = dice.In(0, max_length);
    QString name;
    for (int i = 0; i < length; ++i)
        name += letters[dice.In(0, int(letters.size()) - 1)];
    return name.trimmed();
}

// The receive channel form: entry 0 "Omni" (bit 4), else the channel - 1 in bits 0-3; bits 5-7 kept.
byte Receive_Channel(Dice& dice, byte kept)
{
    const int entry = dice.In(0, 16);
    return byte((kept & 0xE0) | (entry == 0 ? 16 : entry - 1));
}

// A loop byte the loops page can show: in a channel group (the first 2, 3 or 4 loops of a bank as
// radio buttons) one loop is on, or none where the group's "allow off" is ticked; linked groups hold
// one channel loop between them.
byte Loops(Dice& dice, int option_a, int option_b, bool linked, bool off_a, bool off_b)
{
    static constexpr int channel_loops[4] = {0, 2, 3, 4};
    const int na = channel_loops[option_a];
    const int nb = channel_loops[option_b];
    byte v = byte(dice.In(0, 255));
    for (int k = 0; k < na; ++k)
        v &= byte(~(1 << k));
    for (int k = 0; k < nb; ++k)
        v &= byte(~(1 << (4 + k)));
    if (linked) {
        if (na + nb > 0 && !(off_a && dice.One_In(4))) {
            const int pick = dice.In(0, na + nb - 1);
            v |= byte(pick < na ? 1 << pick : 1 << (4 + pick - na));
        }
        return v;
    }
    if (na > 0 && !(off_a && dice.One_In(4)))
        v |= byte(1 << dice.In(0, na - 1));
    if (nb > 0 && !(off_b && dice.One_In(4)))
        v |= byte(1 << (4 + dice.In(0, nb - 1)));
    return v;
}

}  // namespace

ConfigFile::Content Make(const ConfigFile::Content& factory, const Choice& choice)
{
    Dice dice(choice.seed);
    ConfigFile::Content c = factory;

    // --- Unit tables ---------------------------------------------------------------------------
    // MIDI output slots: function 0-5 with tap latching and numbering bits, transmit channel and
    // outputs, the converted controller (0-119) and the tap pre-delay.
    auto& pc = c.PC_Settings;
    for (int s = 0; s < 8; ++s) {
        pc[s] = byte((pc[s] & 0x38) | dice.In(0, 5) | dice.Bit(6) | dice.Bit(7));
        pc[8 + s] = byte((pc[8 + s] & 0x10) | dice.In(0, 15) | dice.Bit(5) | dice.Bit(6) | dice.Bit(7));
        pc[16 + s] = byte((pc[s] & 7) == 5 && dice.One_In(4) ? 255 : dice.In(0, 119));
        pc[24 + s] = byte(dice.In(0, 63));
    }

    // Loops 0-7 and the tap relay (8): foot switch 1-8 or none (bit 3), invert, pulse; the tap
    // relay's use as a programmable switch.
    auto& r = c.R_Settings;
    for (int k = 0; k < 9; ++k) {
        const int sw = dice.In(0, 8);
        r[k] = byte((r[k] & 0x30) | (sw == 8 ? 8 : sw) | dice.Bit(6) | dice.Bit(7));
    }
    r[8] = byte((r[8] & ~0x20) | dice.Bit(5));

    // MIDI switches 0-7: outputs, function (control change, note, special), channel, number, on
    // and off values (different, as the page shows equal ones as 127 and 0).
    auto& sw = c.SW_Settings;
    for (int i = 0; i < 8; ++i) {
        const int function = dice.In(0, 2);
        // A special function comes as bit 4 with its number, or as number 121 and up without the bit.
        const bool special_by_number = function == 2 && dice.Coin();
        sw[i] = byte(dice.In(0, 15) | dice.Bit(5) | dice.Bit(6) | dice.Bit(7) | (function == 2 && !special_by_number ? 16 : 0));
        const int number = function == 0   ? dice.In(0, 119)
                           : function == 1  ? dice.In(0, 127)
                           : special_by_number ? 121 + dice.In(0, 6)
                                              : dice.In(0, 13);
        sw[8 + i] = byte(number | dice.Bit(7));
        const int on = dice.In(0, 127);
        int off = dice.In(0, 126);
        if (off >= on)
            ++off;
        sw[16 + i] = byte(on | (function == 1 ? 128 : 0));
        sw[24 + i] = byte(off);
    }

    // Basic settings.
    auto& b = c.Basic_Settings;
    b[0] = byte(Receive_Channel(dice, b[0] & 0x20) | dice.Bit(7) | (choice.numbering_from_one ? 64 : 0));
    b[1] = Receive_Channel(dice, b[1]);
    b[2] = Receive_Channel(dice, b[2]);
    b[3] = byte(Receive_Channel(dice, b[3] & 0x60) | dice.Bit(7));
    b[4] = byte((b[4] & 0xE0) | dice.In(0, 16));
    b[5] = byte(dice.In(0, 124));
    b[6] = byte((b[6] & 0x3C) | dice.Bit(0) | dice.Bit(1) | dice.Bit(6) | dice.Bit(7));
    const int groups = choice.loop_groups;
    const int option_a = groups >= 0 ? groups & 3 : dice.In(0, 3);
    const int option_b = groups >= 0 ? (groups >> 2) & 3 : dice.In(0, 3);
    // The link is offered only while both groups have channel loops; linked groups share "allow off".
    const bool linked = groups >= 0 ? (groups & 16) != 0 : option_a > 0 && option_b > 0 && dice.Coin();
    b[7] = byte((b[7] & 0x80) | option_a | option_b << 2 | (linked ? 16 : 0) | dice.Bit(5) | dice.Bit(6));
    b[8] = byte(dice.In(0, 255));
    b[9] = byte(dice.In(0, 255));
    b[10] = Receive_Channel(dice, b[10]);
    b[11] = Receive_Channel(dice, b[11]);
    b[12] = byte(Receive_Channel(dice, 0) | dice.Bit(6) | dice.Bit(7));
    b[13] = byte(dice.One_In(5) ? 255 : dice.In(0, 119));
    b[14] = byte((b[14] & 0x7C) | dice.Bit(0) | dice.Bit(1) | dice.Bit(7));
    b[15] = byte((b[15] & 0xF0) | dice.In(0, 15));
    if (linked)
        b[15] = byte((b[15] & ~0x08) | ((b[15] & 0x04) << 1));
    const bool off_a = b[15] & 0x04;
    const bool off_b = b[15] & 0x08;
    b[56] = Receive_Channel(dice, b[56]);
    b[57] = byte(dice.One_In(5) ? 255 : dice.In(0, 119));
    b[58] = byte(dice.In(0, 127));
    b[59] = byte(dice.In(0, 1));
    // The slots' special-function bits (a dialog of a box per bit) and the lists' sort orders.
    for (int s = 0; s < 8; ++s)
        b[48 + s] = byte(dice.In(0, 255));
    b[61] = byte(dice.In(0, 255));
    // Bytes no control shows travel as they are.
    for (int i = 16; i < 32; ++i)
        b[i] = byte(dice.In(0, 255));
    for (int i = 9; i < 32; ++i)
        r[i] = byte(dice.In(0, 255));
    for (int i = 32; i < 64; ++i)
        sw[i] = byte(dice.In(0, 255));

    // The foot controllers' default records: settings the page shows for the selected row, and the
    // device name.
    for (int i = 0; i < ConfigFile::Node_Default_Count; ++i) {
        const quint32 code = Product_Code_V62 + quint32(i);
        FC_Record::Bytes& record = c.Node_Defaults[i];
        FC_Record::Fields f = FC_Record::Decode(record, code);
        f.MIDI_Channel = byte(dice.In(0, 15));
        f.Receive_Omni = dice.Coin();
        f.Reset_At_Power_Up = dice.Coin();
        f.Scroll_Enabled = dice.Coin();
        f.Leading_Zero = dice.Coin();
        f.Default_Program = byte(dice.In(0, 127));
        f.Default_Program_Enabled = dice.Coin();
        f.Remote_Switch_CC = byte(dice.In(0, 127));
        f.Remote_Switches_Off = dice.Coin();
        FC_Record::Encode(f, code, record);
        QString name = Name(dice, FC_Record::Name_Length);
        for (QChar& ch : name)
            if (ch.unicode() > 127)
                ch = QLatin1Char('x');
        FC_Record::Set_Device_Name(record, name);
    }

    // --- Names -----------------------------------------------------------------------------------
    for (int k = 0; k < 8; ++k) {
        c.R_Names[k] = Name(dice, 16);
        c.R_Local_Names[k] = Name(dice, 16);
    }

    // --- Devices: generic devices in some of the program-number slots ------------------------------
    c.Devices.clear();
    for (int s = 0; s < 8; ++s) {
        b[32 + s] = 255;
        b[40 + s] = 255;
    }
    // A list is empty now and then: opening it must leave none of the records opened before.
    auto empty = [&](Lists lists) { return lists == Lists::Empty || (lists == Lists::Random && dice.One_In(4)); };
    const bool no_devices = empty(choice.lists);
    const bool no_songs = empty(choice.lists);
    const bool no_setlists = empty(choice.lists);
    if (no_devices) {
        // Without a device no slot sends program numbers: that function is a device's.
        for (int s = 0; s < 8; ++s)
            if ((pc[s] & 7) == 1)
                pc[s] = byte((pc[s] & 0xF8) | dice.Pick({0, 2, 3, 4, 5}));
    } else if (std::none_of(pc.begin(), pc.begin() + 8, [](byte f) { return (f & 7) == 1; })) {
        byte& slot = pc[dice.In(0, 7)];
        slot = byte((slot & 0xF8) | 1);
    }
    quint32 next_id = 1;
    bool first = true;
    for (int s = 0; s < 8; ++s) {
        if ((pc[s] & 7) != 1 || (!first && dice.One_In(3)))
            continue;
        first = false;
        auto device = std::make_shared<Device_Settings>();
        device->ID = next_id++;
        device->Name = Name(dice, 16);
        device->Manufacturer_ID = 0;
        device->Model_ID = 0;
        device->Midi_Channel = byte(pc[8 + s] & 15);
        device->Lowest_Preset_No = (pc[s] & 0x80) ? 1 : 0;
        device->Order_Stored_in_Zubrak = quint32(s);
        c.Devices.append(device);
        b[32 + s] = 0;
        b[40 + s] = 0;
        c.Slot_Names[s] = device->Name;
    }
    for (int s = 0; s < 8; ++s)
        if (b[32 + s] == 255)
            c.Slot_Names[s] = Name(dice, 16);

    // --- Sounds ----------------------------------------------------------------------------------
    for (int n = 0; n < ConfigFile::Sound_Count; ++n) {
        Preset& p = c.Presets[n];
        p.Name = dice.One_In(3) ? QString() : Name(dice, 16);
        p.Used = !p.Name.isEmpty();
        p.R_Values = Loops(dice, option_a, option_b, linked, off_a, off_b);
        p.R_Local_Values = byte(dice.In(0, 1));
        for (int s = 0; s < 8; ++s) {
            const int program = dice.In(0, 129);
            p.PC_Numbers_Array[s] = byte(program == 128 ? 254 : program == 129 ? 255 : program);
            p.CC_Numbers_Array[s] = byte(dice.One_In(8) ? 255 : dice.In(0, 127));
            p.CC_Values_Array[s] = byte(dice.In(0, 127));
            p.BPM_Numbers_Array[s] = byte(dice.One_In(8) ? 255 : dice.In(20, 230));
            // The scaling dialog: 1-100 percent, a lowest value 0-127 with bit 7 for inverted.
            const bool scaled = dice.Coin();
            p.CC_Scale_Percent_Array[s] = byte(scaled ? dice.In(1, 100) : 100);
            p.CC_Scale_Lowest_Val_Array[s] = byte(scaled ? dice.In(0, 127) | dice.Bit(7) : 0);
            if (s >= 4)
                p.PC_Special_Function_Array[s] = byte(dice.In(0, 255));
        }
        for (int e = 0; e < 2; ++e)
            p.Exp_Pedal_Device_ID[e] =
                c.Devices.isEmpty() || dice.Coin() ? No_Device_ID : c.Devices[dice.In(0, int(c.Devices.size()) - 1)]->ID;
    }

    // --- The rig's primary foot controller and expression pedals --------------------------------
    // Model, its operating mode, default tap and tuner switch rows; the pedals' modes (the slot
    // taking modes only with a device to point at) and their targets.
    if (!c.Foot_Controllers.isEmpty() && c.Foot_Controllers[0]) {
        auto fc = std::make_shared<Foot_Controler_Settings>(*c.Foot_Controllers[0]);
        const auto& models = Rig_Foot_Controller::Model_Rows();
        // Half of the time a model in the mode that has songs and setlists, so their pages take clicks.
        const bool songs = dice.Coin();
        fc->Model_ID = songs ? byte(dice.Pick({Rig_Foot_Controller::Model_V64, Rig_Foot_Controller::Model_V68}))
                             : models[size_t(dice.In(0, int(models.size()) - 1))].tag;
        const int modes = int(Rig_Foot_Controller::Operating_Mode_Rows(App(), fc->Model_ID).size());
        fc->Operation_Mode_ID = byte(songs || modes == 0 ? 0 : dice.In(0, modes - 1));
        fc->Default_Tap_SW_No = byte(dice.In(0, int(Rig_Foot_Controller::Tap_Rows(fc->Model_ID).size()) - 1));
        fc->Default_Tuner_SW_No = byte(dice.In(0, int(Rig_Foot_Controller::Tuner_Rows(fc->Model_ID).size()) - 1));
        c.Foot_Controllers[0] = fc;
    }
    for (auto& pedal : c.Expression_Pedals) {
        if (!pedal)
            continue;
        pedal = std::make_shared<Expression_Pedal_Settings>(*pedal);
        pedal->CC_No = byte(dice.In(0, 119));
        if (c.Devices.isEmpty()) {
            // Nothing to control: the pedal is off.
            pedal->Operation_Mode_ID = 0;
            pedal->Rel_Device_ID = No_Device_ID;
            continue;
        }
        pedal->Operation_Mode_ID = byte(dice.In(0, 3));
        pedal->Rel_Device_ID = c.Devices[dice.In(0, int(c.Devices.size()) - 1)]->ID;
    }

    // --- Songs and setlists ----------------------------------------------------------------------
    c.Songs.clear();
    const int songs = no_songs ? 0 : dice.In(1, 6);
    for (int i = 0; i < songs; ++i) {
        auto song = std::make_shared<Song>();
        song->ID = quint32(i + 1);
        song->Name = Name(dice, 16);
        song->xxxsort_order = quint32(i);
        song->Song_Select_CC_No = byte(dice.One_In(3) ? 255 : dice.In(0, 119));
        // A used sound, the on/off of a controller or loop that a button item shows, tap, tuner, none.
        for (byte& f : song->Presets) {
            const int kind = dice.In(0, 3);
            QList<int> used;
            for (int n = 0; n < ConfigFile::Sound_Count; ++n)
                if (c.Presets[n].Used)
                    used << n;
            if (kind == 0 && !used.isEmpty()) {
                f = byte(used[dice.In(0, int(used.size()) - 1)]);
            } else if (kind == 1) {
                int v = dice.In(128, 252);
                while (Switch_Function::Button_Item_From_Byte(v) < 0)
                    v = dice.In(128, 252);
                f = byte(v);
            } else {
                f = byte(dice.In(253, 255));
            }
        }
        c.Songs.append(song);
    }
    c.Setlists.clear();
    const int setlists = no_setlists ? 0 : dice.In(1, 3);
    for (int l = 0; l < setlists; ++l) {
        auto setlist = std::make_shared<Setlist>();
        setlist->ID = quint32(l + 1);
        setlist->Name = Name(dice, 16);
        setlist->xxxsort_order = quint32(l);
        setlist->Song_ID.fill(255);
        const int length = songs == 0 ? 0 : dice.In(0, 12);
        for (int k = 0; k < length; ++k)
            setlist->Song_ID[k] = byte(dice.In(1, songs));
        c.Setlists.append(setlist);
    }

    // A unit may hold the link over a group without channel loops (the simulated unit starts so):
    // now and then such a configuration. Its presets, made for the groups unlinked, fit the link too,
    // which joins only channel loops; the last roll, so every other byte stays as the seed made it.
    if (groups < 0 && !linked && (option_a == 0 || option_b == 0) && off_a == off_b && dice.One_In(3))
        b[7] |= 16;
    return c;
}

QString Layout_Name(Layout layout)
{
    switch (layout) {
    case Layout::Current: return QStringLiteral("2.20");
    case Layout::Major_2_Other_Minor: return QStringLiteral("2.7");
    case Layout::V1_40: return QStringLiteral("1.40");
    case Layout::V1_40_No_Tap_Names: return QStringLiteral("1.40 without tap relay names");
    case Layout::V1_39: return QStringLiteral("1.39");
    case Layout::V0_9: return QStringLiteral("0.9");
    case Layout::Current_Ending_After_Loops: return QStringLiteral("2.20 ending after the loops of each sound");
    case Layout::Current_Ending_After_Tap_Names: return QStringLiteral("2.20 ending after the tap relay names");
    }
    return QString();
}

bool Is_Older(Layout layout)
{
    switch (layout) {
    case Layout::Current:
    case Layout::Major_2_Other_Minor:
    case Layout::Current_Ending_After_Loops:
    case Layout::Current_Ending_After_Tap_Names: return false;
    case Layout::V1_40:
    case Layout::V1_40_No_Tap_Names:
    case Layout::V1_39:
    case Layout::V0_9: return true;
    }
    return true;
}

void Make_Older(ConfigFile::Content& c)
{
    // The older numbering has no "Program Numbers (> 128)": codes 3-5 were 2-4. Those slots hold no
    // device, and the older layout carries no list of devices.
    for (int s = 0; s < 8; ++s) {
        const int f = c.PC_Settings[s] & 7;
        if (f >= 2)
            c.PC_Settings[s] = byte((c.PC_Settings[s] & 0xF8) | (f == 2 ? 1 : f - 1));
    }
    for (int s = 0; s < 8; ++s) {
        const bool program = (c.PC_Settings[s] & 7) == 1;
        c.Basic_Settings[32 + s] = program ? 0 : 255;
        c.Basic_Settings[40 + s] = program ? 0 : 255;
    }
}

namespace {

struct Section {
    Table table;
    const char* name;
    qsizetype size;  // bytes; for a names section, how many names
    int per;         // elements per sound (per record for the foot controller records), 0 for a unit table
    bool names = false;
};

// The file in order; the first names section starts at 4352.
const Section Sections[] = {
    {Table::Programs, "the program numbers", 1024, 8},
    {Table::Controllers, "the controller numbers", 1024, 8},
    {Table::Values, "the controller values", 1024, 8},
    {Table::Specials, "the special functions (slots 4-7)", 512, 4},
    {Table::Switches, "the MIDI switch table", 64, 0},
    {Table::Tap_States, "the tap relay states (sounds i, i + 64)", 64, 0},
    {Table::Slots, "the MIDI output settings", 32, 0},
    {Table::Loops, "the loop settings", 32, 0},
    {Table::Basic, "the basic settings", 64, 0},
    {Table::FC_Records, "the foot controller default records", 512, 32},
    {Table::Sound_Names, "the sound names", 128, 0, true},
    {Table::Slot_Names, "the slot names", 8, 0, true},
    {Table::Loop_Names, "the loop names", 8, 0, true},
    {Table::Sound_Loops, "the loops of each sound", 128, 1},
    {Table::Tap_Names, "the tap relay names", 8, 0, true},
    {Table::Tempos, "the tempo table", 1024, 8},
    {Table::Lowest, "the scaling lowest values", 1024, 8},
    {Table::Percent, "the scaling percentages", 1024, 8},
    {Table::Pedal_Targets, "the pedal targets (4 bytes each)", 1024, 8},
    {Table::Used, "the used flags", 128, 1},
};

// Where the section after `s` starts, `s` starting at `at`.
qsizetype Section_End(const QByteArray& file, const Section& s, qsizetype at)
{
    if (!s.names)
        return at + s.size;
    for (int i = 0; i < s.size && at < file.size(); ++i)
        at += 1 + byte(file[at]);
    return at;
}

}  // namespace

qsizetype Table_Start(const QByteArray& file, Table table)
{
    qsizetype at = 0;
    for (const Section& s : Sections) {
        if (s.table == table)
            return at;
        at = Section_End(file, s, at);
    }
    return at;
}

QByteArray File_Bytes(const ConfigFile::Content& content, Layout layout)
{
    ConfigFile::Content c = content;
    const struct {
        Layout layout;
        byte major, minor;
    } versions[] = {{Layout::Current, 2, 20}, {Layout::Major_2_Other_Minor, 2, 7}, {Layout::V1_40, 1, 40},
                    {Layout::V1_40_No_Tap_Names, 1, 40}, {Layout::V1_39, 1, 39}, {Layout::V0_9, 0, 9},
                    {Layout::Current_Ending_After_Loops, 2, 20}, {Layout::Current_Ending_After_Tap_Names, 2, 20}};
    for (const auto& v : versions)
        if (v.layout == layout) {
            c.Basic_Settings[62] = v.major;
            c.Basic_Settings[63] = v.minor;
        }
    const QByteArray all = ConfigFile::Write(c);
    // Where the older layouts end: after the loop names (1.39), after the loops of each sound, after
    // the tap relay names.
    const qsizetype end_of_names = Table_Start(all, Table::Sound_Loops);
    const qsizetype end_of_loops = Table_Start(all, Table::Tap_Names);
    const qsizetype end_of_tap_names = Table_Start(all, Table::Tempos);
    switch (layout) {
    case Layout::Current:
    case Layout::Major_2_Other_Minor: return all;
    case Layout::V1_40:
    case Layout::V0_9: return all.left(end_of_tap_names);
    case Layout::V1_40_No_Tap_Names:
    case Layout::Current_Ending_After_Loops: return all.left(end_of_loops);
    case Layout::Current_Ending_After_Tap_Names: return all.left(end_of_tap_names);
    case Layout::V1_39: return all.left(end_of_names);
    }
    return all;
}

QString Where(const QByteArray& file, qsizetype offset)
{
    auto element = [](const char* name, qsizetype at, int per) {
        if (per == 0)
            return QStringLiteral("%1, byte %2").arg(QLatin1String(name)).arg(at);
        if (per == 1)
            return QStringLiteral("%1, sound %2").arg(QLatin1String(name)).arg(at);
        const char* unit = per == 32 ? "record" : "sound";
        return QStringLiteral("%1, %2 %3 element %4").arg(QLatin1String(name), QLatin1String(unit)).arg(at / per).arg(at % per);
    };
    qsizetype at = 0;
    for (const Section& s : Sections) {
        if (s.names) {
            for (int i = 0; i < s.size && at < file.size(); ++i) {
                const qsizetype next = at + 1 + byte(file[at]);
                if (offset < next)
                    return QStringLiteral("%1, name %2 (byte %3 of it)").arg(QLatin1String(s.name)).arg(i).arg(offset - at);
                at = next;
            }
            continue;
        }
        if (offset < at + s.size)
            return element(s.name, offset - at, s.per);
        at += s.size;
    }
    return QStringLiteral("the record lists, byte %1 after the used flags").arg(offset - at);
}

QString Difference_At(qsizetype offset, const QByteArray& first, const QString& first_name, const QByteArray& second,
                      const QString& second_name)
{
    auto value = [offset](const QByteArray& file) {
        return offset < file.size() ? QString::number(byte(file[offset])) : QStringLiteral("(end)");
    };
    return QStringLiteral("offset %1, %2: %3 %4, %5 %6")
        .arg(offset)
        .arg(Where(second, offset), first_name, value(first), second_name, value(second));
}

QString First_Difference(const QByteArray& first, const QString& first_name, const QByteArray& second,
                         const QString& second_name)
{
    for (qsizetype at = 0; at < qMax(first.size(), second.size()); ++at)
        if (at >= first.size() || at >= second.size() || first[at] != second[at])
            return QStringLiteral("first difference at ") + Difference_At(at, first, first_name, second, second_name);
    return QString();
}

}  // namespace Random_Configuration
