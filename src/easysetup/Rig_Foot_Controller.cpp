// The primary foot controller and the expression pedals as a model (see Rig_Foot_Controller.h).
#include "easysetup/Rig_Foot_Controller.h"

#include "app/App.h"
#include "model/FC_Settings_Record.h"

namespace Rig_Foot_Controller {

namespace {
// A pedal whose Rel_Device_ID holds this value controls no device, so Pedal_Channel gives it the
// controller's own channel without searching the rig.
constexpr quint32 No_Target = 0xFFFFFFFFu;

// Catalogue identity whose special functions reach the controller's record.
constexpr byte Kemper_Manufacturer = 2;
constexpr byte Kemper_Profiler = 0;

// Settings record bytes and bits the store writes. It changes single bits and keeps every other
// bit as the controller left it, so it works on the bytes rather than through the record codec,
// whose encoder rewrites bytes 0-15 whole.
constexpr int Byte_Mode_Channel = 0;  // bits 0-3 channel, 4 Omni, 5-7 operating mode
constexpr int Byte_Tap = 1;           // bits 0-3 tap switch, 4-7 V66 instant-access count
// Holds the four flag bits named below; Store_Settings sets or clears them one by one and leaves
// the other bits alone.
constexpr int Byte_Options = 3;
constexpr byte Bit_Tuner_On = 0x04;
constexpr byte Bit_Song_Select_First_Sound = 0x08;
constexpr byte Bit_Numbering_From_1 = 0x20;
constexpr byte Bit_Tap_On = 0x40;
constexpr int Byte_Pedal1_CC = 8;
constexpr int Byte_Pedal2_CC = 9;
// Bits 0-3 hold pedal 1's channel and bits 4-7 pedal 2's, so channels 3 and 10 pack to 0xA3.
constexpr int Byte_Pedal_Channels = 12;
constexpr int Byte_Switch_CC = 13;
// The tuner switch sits in bits 0-3; bits 4-7 are kept as they are.
constexpr int Byte_Tuner = 14;
// Tap row 11 would give switch number 10; Store_Settings writes this value instead, and
// Read_Back_Record turns it back into row 11.
constexpr byte Tap_Last_Used_Nibble = FC_Record::Switch_Last;
// What a record holds in the pedal controller bytes when a pedal does not send one fixed controller.
constexpr byte Pedal1_Default_CC = 7;
constexpr byte Pedal2_Default_CC = 10;
// Goes into byte 13 when bit 1 of the Profiler's Special_Function is set; the value below goes
// there when it is clear.
constexpr byte Switch_CC_First = 50;
constexpr byte Switch_CC_Off = 255;

// Places by switch, per model (layout coordinates of button and label); x < 0 means no switch.
struct Place_Row {
    int button_left, button_top, label_left, label_top;
};
constexpr Place_Row No = {-1, -1, -1, -1};
using Place_Table = std::array<Place_Row, Switch_Count>;

// The position in a table is the switch index that Compose_Picture uses. A switch shown there
// needs a place here, because Rig_Page moves a button only when Place finds one. On the V68, 0-4
// and 10 form the lower row, 5-9 and 11 the upper.
constexpr Place_Table Places_V68 = {{
    {653, 368, 646, 386}, {689, 368, 682, 386}, {725, 368, 718, 386}, {761, 368, 754, 386},
    {797, 368, 790, 386}, {671, 343, 664, 326}, {707, 343, 700, 326}, {743, 343, 736, 326},
    {779, 343, 772, 326}, {815, 343, 808, 326}, {617, 368, 610, 386}, {599, 343, 592, 326},
}};
// Entries 7-11 are empty, matching the range 0-6 that Compose_Picture shows for this model.
constexpr Place_Table Places_V66 = {{
    {653, 368, 646, 386}, {689, 368, 682, 386}, {725, 368, 718, 386}, {635, 343, 628, 326},
    {671, 343, 664, 326}, {707, 343, 700, 326}, {743, 343, 736, 326}, No, No, No, No, No,
}};
// Down and up keep the indices 10 and 11 they have on the V68, which leaves 5-9 empty.
constexpr Place_Table Places_V64 = {{
    {689, 368, 682, 386}, {725, 368, 718, 386}, {671, 343, 664, 326}, {707, 343, 700, 326},
    {743, 343, 736, 326}, No, No, No, No, No, {653, 368, 646, 386}, {635, 343, 628, 326},
}};
// The lettered switches are 0-3; 9, 10 and 11 are enter, down and up.
constexpr Place_Table Places_V62 = {{
    {635, 343, 628, 326}, {671, 343, 664, 326}, {707, 343, 700, 326}, {743, 343, 736, 326},
    No, No, No, No, No, {689, 368, 682, 386}, {653, 368, 646, 386}, {725, 368, 718, 386},
}};

// "MIDI IN" and the display have no picture and give nullptr, which Place tests before it indexes.
const Place_Table* Places(int model)
{
    switch (model) {
    case Model_V68: return &Places_V68;
    case Model_V66: return &Places_V66;
    case Model_V64: return &Places_V64;
    case Model_V62: return &Places_V62;
    default: return nullptr;
    }
}

QString Letter(int k) { return QString(QChar(u'A' + k)); }

// Returns a reference so that callers can change single bits in place. The index is not checked
// here; callers pass the Byte_ constants above.
byte& At(NodeInfo& node, int i) { return node.FC_Settings_Array[i]; }

// Skips empty entries and returns the first match, so a pedal target that has left the rig comes
// back as nullptr.
Ref<Device_Settings> Device_With_ID(const KelmiranApp& app, quint32 id)
{
    for (const auto& d : app.Device_Settings_Array)
        if (d && d->ID == id)
            return d;
    return nullptr;
}

// Compares the whole byte, so a device stored without a channel row (255) blocks none of the
// channels 0-15.
bool Channel_Used(const KelmiranApp& app, byte channel)
{
    for (const auto& d : app.Device_Settings_Array)
        if (d && d->Midi_Channel == channel)
            return true;
    return false;
}

// The channel a pedal sends on: its device's, where it controls one device (modes 1 and 2) that is
// in the rig; otherwise the controller's own.
byte Pedal_Channel(const KelmiranApp& app, const Expression_Pedal_Settings* pedal, byte own)
{
    if (pedal && pedal->Rel_Device_ID != No_Target && (pedal->Operation_Mode_ID == 1 || pedal->Operation_Mode_ID == 2))
        if (const auto d = Device_With_ID(app, pedal->Rel_Device_ID))
            return byte(d->Midi_Channel & 0x0F);
    // The mask keeps the result to four bits, since two channels share one record byte.
    return byte(own & 0x0F);
}

// An index past the list and an empty entry both give null; Store_Settings and Pedal_Channel test
// for it before reading the pedal.
const Expression_Pedal_Settings* Pedal(const KelmiranApp& app, int p)
{
    const auto& pedals = app.Expression_Pedal_Settings_Array;
    return p < pedals.size() ? pedals[p].get() : nullptr;
}
}  // namespace

const std::array<Model_Row, 5>& Model_Rows()
{
    // Static, because callers get a reference to it. The order matters for the first row: Rig_Page
    // selects it when the window is built, so the V68 is the starting model.
    static const std::array<Model_Row, 5> rows = {{
        {"V68", Model_V68}, {"V66", Model_V66}, {"V64", Model_V64}, {"V62", Model_V62}, {"MIDI IN", Model_MIDI_IN},
    }};
    return rows;
}

QStringList Tap_Rows(int model)
{
    // Building on the tuner's rows keeps both lists in step. The V68 has "none" and ten switches
    // in rows 0-10, so "Last used" lands on row 11, which must equal Tap_Row_Last_Used.
    QStringList rows = Tuner_Rows(model);
    if (model == Model_V68)
        rows << QStringLiteral("Last used");
    return rows;
}

QStringList Tuner_Rows(int model)
{
    // The texts differ by model but the row does not: row 3 is switch 2 everywhere, reading "2" on
    // the V68 and V64, "3" on the V66 and "C" on the V62.
    QStringList rows{QStringLiteral("none")};
    switch (model) {
    case Model_V68:
        for (int i = 0; i <= 9; ++i)
            rows << QString::number(i);
        break;
    case Model_V66:
        for (int i = 1; i <= 7; ++i)
            rows << QString::number(i);
        break;
    case Model_V64:
        for (int i = 0; i <= 4; ++i)
            rows << QString::number(i);
        break;
    case Model_V62:
        rows << QStringLiteral("A") << QStringLiteral("B") << QStringLiteral("C") << QStringLiteral("D");
        break;
    default: break;
    }
    return rows;
}

QStringList Operating_Mode_Rows(const KelmiranApp& app, int model)
{
    // The row in these lists is the mode number stored in Operation_Mode_ID, so their order must
    // fit the mode rows tested in Is_Songs_Mode and Compose_Picture.
    switch (model) {
    case Model_V68: return app.FC_Operating_Mode_Names_List_V68;
    case Model_V66: return app.FC_Operating_Mode_Names_List_V66;
    case Model_V64: return app.FC_Operating_Mode_Names_List_V64;
    case Model_V62: return app.FC_Operating_Mode_Names_List_V62;
    default: return {};
    }
}

bool Is_Songs_Mode(int model, int mode_row) { return (model == Model_V68 || model == Model_V64) && mode_row == 0; }

// ---------------------------------------------------------------------------------------------
// Switch picture

std::optional<Switch_Place> Place(int model, int sw)
{
    const Place_Table* table = Places(model);
    // The table pointer is tested first, then the index range, because the last test reads the
    // table entry.
    if (!table || sw < 0 || sw >= Switch_Count || (*table)[sw].button_left < 0)
        return std::nullopt;
    const Place_Row& r = (*table)[sw];
    return Switch_Place{QPoint(r.button_left, r.button_top), QPoint(r.label_left, r.label_top)};
}

Switch_Picture Compose_Picture(int model, int mode_row, int instant_access, int tap_row, int tuner_row,
                               const std::array<QString, Switch_Count>& texts)
{
    // Every switch starts hidden; a model's case turns on the ones it has.
    Switch_Picture pic;
    pic.caption = texts;
    // Both ends are included and not checked, so the ranges must stay within 0-11.
    auto show = [&pic](int from, int to) {
        for (int i = from; i <= to; ++i)
            pic.shown[i] = true;
    };
    auto caption = [&pic](int i, const QString& text) {
        // A count read back from a controller can point before the first switch: those letters
        // have no switch to go on.
        if (i >= 0 && i < Switch_Count)
            pic.caption[i] = text;
    };
    const int n = instant_access;

    switch (model) {
    case Model_V68:
        show(0, 11);
        for (int i = 0; i <= 9; ++i)
            caption(i, QString::number(i));
        caption(10, mode_row == 2 ? QStringLiteral("ENT") : QStringLiteral("DN"));
        caption(11, mode_row == 2 ? QStringLiteral("CLR") : QStringLiteral("UP"));
        // The letters A-E replace the digits 5-9 written by the loop above.
        if (mode_row == 3)
            for (int k = 0; k < 5; ++k)
                caption(5 + k, Letter(k));
        // Switches 5-9 read "0/5" to "4/9".
        if (mode_row == 4)
            for (int k = 0; k < 5; ++k)
                caption(5 + k, QStringLiteral("%1/%2").arg(k).arg(k + 5));
        break;
    case Model_V66:
        show(0, 6);
        for (int i = 0; i <= 6; ++i)
            caption(i, QString::number(i + 1));
        if (mode_row == 1) {
            for (int i = 0; i <= 6; ++i)
                caption(i, Letter(i));
        } else if (mode_row == 2) {
            // Instant access on the last n switches.
            for (int k = 1; k <= 5; ++k)
                if (k <= n)
                    caption(6 + k - n, Letter(k - 1));
            // With a count of 6 the loop has put A-E on switches 1-5, leaving F for the last one.
            // With a count of 3 it puts A, B and C on switches 4, 5 and 6.
            if (n == 6)
                caption(6, QStringLiteral("F"));
        } else if (mode_row == 3) {
            // Instant access on the first n switches.
            caption(0, QStringLiteral("A"));
            // With a count of 3 this adds B and C on switches 1 and 2; switch 0 reads "A" whatever
            // the count.
            for (int k = 1; k <= 5; ++k)
                if (n > k)
                    caption(k, Letter(k));
        }
        break;
    case Model_V64:
        show(0, 4);
        show(10, 11);
        // Each switch carries two numbers five apart, so switch 2 reads "2/7".
        for (int k = 0; k <= 4; ++k)
            caption(k, QStringLiteral("%1/%2").arg(k).arg(k + 5));
        // The down and up switches read as such whatever a V68 picture left in their labels.
        caption(10, QStringLiteral("DN"));
        caption(11, QStringLiteral("UP"));
        break;
    case Model_V62:
        show(0, 3);
        show(9, 11);
        for (int k = 0; k <= 3; ++k)
            caption(k, Letter(k));
        caption(9, QStringLiteral("ENT"));
        caption(10, QStringLiteral("DN"));
        caption(11, QStringLiteral("UP"));
        break;
    default: break;  // no picture
    }

    // The marks go on last, the tuner's after the tap's, so a switch that is both reads "TUNE".
    if (tap_row >= 1 && tap_row <= 10)
        caption(tap_row - 1, QStringLiteral("TAP"));
    // As with the tap, row 1 marks switch 0, while rows 0 and -1 mark nothing. The tap list's row
    // 11 is outside the range, so "Last used" puts no mark on the picture.
    if (tuner_row >= 1 && tuner_row <= 10)
        caption(tuner_row - 1, QStringLiteral("TUNE"));
    return pic;
}

// ---------------------------------------------------------------------------------------------
// Pedals and pages

Pedal_Slots Exp_Pedal_Slots(int pedal1_mode, int pedal2_mode)
{
    // Modes 2 and 1 put pedal 0 in slot 7 and leave slot 6 at 255; modes 3 and 2 fill both slots.
    const bool p1 = Takes_Slot(pedal1_mode);
    const bool p2 = Takes_Slot(pedal2_mode);
    Pedal_Slots taken;
    if (p1 && p2) {
        taken.slot_6 = 0;
        taken.slot_7 = 1;
    } else if (p1) {
        taken.slot_7 = 0;
    } else if (p2) {
        taken.slot_7 = 1;
    }
    return taken;
}

Songs_Availability Songs_Setlists_Availability(std::optional<int> model, int mode_row)
{
    Songs_Availability out;
    // With no model selected the three fields stay empty, which tells the page to leave its boxes
    // alone.
    if (!model)
        return out;
    const bool songs = Is_Songs_Mode(*model, mode_row);
    out.songs = songs;
    out.setlists = songs;
    // Outside songs mode this field stays empty, so the second box keeps its state; in songs mode
    // the V68 enables it and the V64 disables it.
    if (songs)
        out.songs_5_to_9 = *model == Model_V68;
    return out;
}

// ---------------------------------------------------------------------------------------------
// Settings record

byte Store_Settings(KelmiranApp& app, const Panel_State& panel)
{
    // A value above 15, such as 255, starts the search at 15. With devices on channels 15 and 14,
    // that search ends at 13.
    byte channel = panel.channel > 15 ? byte(15) : panel.channel;
    // The first channel counting down (wrapping 0 to 15) that no device uses; with at most eight
    // devices one is free, with sixteen taken the channel stays.
    for (int pass = 0; pass < 16 && Channel_Used(app, channel); ++pass)
        channel = channel == 0 ? byte(15) : byte(channel - 1);

    const Foot_Controler_Settings* fc =
        app.Foot_Controler_Settings_Array.isEmpty() ? nullptr : app.Foot_Controler_Settings_Array[0].get();
    // A selected row wins over the stored model; with neither, the value is 0, the code of "MIDI
    // IN".
    const quint32 model = panel.model ? *panel.model : (fc ? fc->Model_ID : 0u);

    auto& records = app.FC_default_settings_Array;
    int n = 0;
    for (int i = 0; i < records.size(); ++i) {
        if (!records[i])
            continue;
        byte& b0 = At(*records[i], Byte_Mode_Channel);
        // Bits 5-7, the operating mode, are kept. The channel is at most 15, so bit 4 (Omni) is
        // cleared: 0xBF with channel 3 becomes 0xA3.
        b0 = byte((b0 & 0xE0) | (channel & 0x1F));
        if (model == (records[i]->m_i_product_code & 15))
            n = i;  // the last match wins
    }
    // Null when there are no records or the chosen entry is empty; both blocks below test for it.
    NodeInfo* primary = n < records.size() ? records[n].get() : nullptr;

    // The panel's choices are packed only when the chosen record is one of the first four.
    if (primary && fc && n <= 3) {
        NodeInfo& r = *primary;
        // Mode 2 becomes 0x40 in bits 5-7; the low five bits keep the channel written above.
        At(r, Byte_Mode_Channel) = byte((At(r, Byte_Mode_Channel) & 0x1F) | ((fc->Operation_Mode_ID << 5) & 0xE0));

        // Row 4 stores switch 3. Row 0 ("none") leaves the old number in place, and the Tap_On bit
        // below then decides whether it counts.
        if (fc->Default_Tap_SW_No >= 1) {
            byte t = byte(fc->Default_Tap_SW_No - 1);
            if (t == 10)
                t = Tap_Last_Used_Nibble;
            At(r, Byte_Tap) = byte((At(r, Byte_Tap) & 0xF0) | (t & 15));
        }
        if (n == 2)  // the V66's record
            At(r, Byte_Tap) = byte((At(r, Byte_Tap) & 0x0F) | ((fc->Spez_Function & 15) << 4));

        byte& options = At(r, Byte_Options);
        // Cleared first, so the bit is set only when the list has a selected row and its first
        // device counts from 1.
        options &= byte(~Bit_Numbering_From_1);
        if (panel.device_row_selected && panel.first_device_row) {
            // The controller numbers presets as the first device of the list does.
            if (const auto d = Device_With_ID(app, *panel.first_device_row); d && d->Lowest_Preset_No == 1)
                options |= Bit_Numbering_From_1;
        }

        // The switch numbers stay in the record; only the two bits that turn them on are cleared.
        if ((fc->Model_ID == Model_V64 || fc->Model_ID == Model_V68) && fc->Operation_Mode_ID == 0) {
            // Songs mode: the songs say what each switch does.
            options &= byte(~Bit_Tap_On);
            options &= byte(~Bit_Tuner_On);
        } else {
            options = fc->Default_Tap_SW_No >= 1 ? byte(options | Bit_Tap_On) : byte(options & ~Bit_Tap_On);
            options = fc->Default_Tuner_SW_No >= 1 ? byte(options | Bit_Tuner_On) : byte(options & ~Bit_Tuner_On);
        }

        const Expression_Pedal_Settings* p1 = Pedal(app, 0);
        const Expression_Pedal_Settings* p2 = Pedal(app, 1);
        At(r, Byte_Pedal1_CC) = p1 && p1->Operation_Mode_ID == 1 ? p1->CC_No : Pedal1_Default_CC;
        At(r, Byte_Pedal2_CC) = p2 && p2->Operation_Mode_ID == 1 ? p2->CC_No : Pedal2_Default_CC;
        // The fallback is the channel found by the search above, not the one the panel asked for.
        const byte c1 = Pedal_Channel(app, p1, channel);
        const byte c2 = Pedal_Channel(app, p2, channel);
        At(r, Byte_Pedal_Channels) = byte((c1 & 15) | ((c2 << 4) & 0xF0));

        if (fc->Default_Tuner_SW_No >= 1)
            At(r, Byte_Tuner) = byte((At(r, Byte_Tuner) & 0xF0) | ((fc->Default_Tuner_SW_No - 1) & 15));
    }

    // Separate from the block above, so it also runs without a stored foot controller. Without a
    // Profiler in the rig both values stay as they were.
    if (primary) {
        for (const auto& d : app.Device_Settings_Array) {
            if (!d || d->Manufacturer_ID != Kemper_Manufacturer || d->Model_ID != Kemper_Profiler)
                continue;
            byte& options = At(*primary, Byte_Options);
            options = (d->Special_Function & 1) ? byte(options | Bit_Song_Select_First_Sound)
                                                : byte(options & ~Bit_Song_Select_First_Sound);
            At(*primary, Byte_Switch_CC) = (d->Special_Function & 2) ? Switch_CC_First : Switch_CC_Off;
            // The first Profiler in the list decides.
            break;
        }
    }

    // Coming last, this also clears the numbering bit if the display's record was the one packed
    // above.
    for (const auto& record : records) {
        if (!record || (record->m_i_product_code & 15) != Model_Display)
            continue;
        byte& b0 = At(*record, Byte_Mode_Channel);
        b0 = byte((b0 & 0xE0) | (channel & 0x1F));
        At(*record, Byte_Options) &= byte(~Bit_Numbering_From_1);  // the display numbers from 0
        break;
    }
    // May differ from the panel's channel, so the caller has to keep the returned value.
    return channel;
}

void Read_Back_Pedal_Modes(KelmiranApp& app)
{
    // Two bits per pedal, the first pedal lowest: 0x0B gives pedal 1 mode 3 and pedal 2 mode 2.
    const byte modes = app.Basic_Settings_Array[60];
    auto& pedals = app.Expression_Pedal_Settings_Array;
    if (pedals.size() > 0 && pedals[0])
        pedals[0]->Operation_Mode_ID = byte(modes & 3);
    if (pedals.size() > 1 && pedals[1])
        pedals[1]->Operation_Mode_ID = byte((modes >> 2) & 3);
}

void Read_Back_Record(KelmiranApp& app, const NodeInfo& node)
{
    // The primary node is a foot controller: its record is read as one whatever the code says.
    const FC_Record::Fields f = FC_Record::Decode(node.FC_Settings_Array, Product_Code_V68);
    // Reverses the packing in Store_Settings: a switch number gains 1 to become a row, and a
    // cleared on bit becomes row 0.
    if (!app.Foot_Controler_Settings_Array.isEmpty() && app.Foot_Controler_Settings_Array[0]) {
        Foot_Controler_Settings& fc = *app.Foot_Controler_Settings_Array[0];
        if (!f.Tap_Enabled)
            fc.Default_Tap_SW_No = 0;
        else if (f.Tap_Switch <= 9)
            fc.Default_Tap_SW_No = byte(f.Tap_Switch + 1);
        else if (f.Tap_Switch == FC_Record::Switch_Last)
            fc.Default_Tap_SW_No = Tap_Row_Last_Used;
        if (!f.Tuner_Enabled)
            fc.Default_Tuner_SW_No = 0;
        else if (f.Tuner_Switch <= 9)
            fc.Default_Tuner_SW_No = byte(f.Tuner_Switch + 1);
        fc.Lowest_No = f.Numbering_From_1 ? 1 : 0;
        fc.Model_ID = byte(node.m_i_product_code & 15);
        fc.Operation_Mode_ID = f.Operating_Mode;
        fc.Spez_Function = f.Tallowen_Switch;  // the V66's instant-access count
    }

    auto& pedals = app.Expression_Pedal_Settings_Array;
    const byte channels[2] = {f.Pedal_1_Channel, f.Pedal_2_Channel};
    const byte ccs[2] = {f.Pedal_1_Function, f.Pedal_2_Function};
    for (int p = 0; p < 2 && p < pedals.size(); ++p) {
        if (!pedals[p])
            continue;
        pedals[p]->CC_No = ccs[p];
        // The record holds a channel and no device ID, so the target is the first device on that
        // channel. The devices must therefore be in the rig before this runs.
        for (const auto& d : app.Device_Settings_Array) {
            if (d && d->Midi_Channel == channels[p]) {
                pedals[p]->Rel_Device_ID = d->ID;
                break;
            }
        }
    }
}

}  // namespace Rig_Foot_Controller
