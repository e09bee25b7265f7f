// Pedal replies: the mailbox, the decoder of the six replies and Program Change following.
#include "pedals/Pedal_Replies.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/Flag_Guard.h"
#include "common_windows/Status_Windows.h"
#include "link/ZubrakSerialPort.h"
#include "pedals/Wah_Hooks.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"

#include <QList>
#include <QTimer>

namespace Pedals {

namespace {
constexpr quint8 F7 = 0xF7;
int g_told = 0;

// A name runs from `first` up to the first F7; the byte is the character's code.
QString Collect_Name(const Message_Buffer& d, qint64 length, qint64 first)
{
    QString name;
    // The length and the mailbox size end the loop too, so a reply without F7 cannot run past the
    // buffer. An F7 at `first` gives an empty name.
    for (qint64 i = first; i < length && i < Mailbox_Size && d[i] != F7; ++i)
        name.append(QChar(d[i]));
    return name;
}

// Only 0x01 counts as on; 0x7F, for instance, reads as off.
bool Flag(quint8 b) { return b == 0x01; }

bool Decode_Preset_Dump(const Message_Buffer& d, qint64 length)
{
    const quint8 device = d[4];
    // Dumps with another device byte are passed over as success, without a message or a change to
    // either bank.
    if (device != 0x00 && device != 0x01)
        return true;
    // The length is checked before a field is written, so a cut dump leaves the stored preset
    // whole. The highest index read below is 22 for the short form and 34 for the long one.
    if (length != (device == 0x00 ? 24 : 40)) {
        Tell(QStringLiteral("Not all Bytes Recevied (%1)").arg(length));
        return false;
    }
    const quint8 n = d[6];
    if (n > 127) {
        // The banks hold presets 0-127 only: such a dump names no preset.
        Tell(QStringLiteral("Invalid Data received"));
        return false;
    }
    KelmiranApp& app = App();
    if (device == 0x00) {
        Wah_Preset& p = *app.Wah_Presets_Array[n];
        p.VCA_init_Position = d[7];
        p.Do_not_Change = Flag(d[8]);
        // Byte 9 has two meanings, chosen by byte 14. With 0x01 there it is the low value;
        // otherwise its low seven bits give the auto-wah mode, so 0x82 is mode 2, while 0x05 is
        // above 2 and becomes mode 0. The field not carried is set to 0, so nothing of the old
        // preset remains in it.
        if (d[14] == 0x01) {
            p.VCA_Low_Value = d[9];
            p.Auto_Wah_Mode = 0;
        } else {
            const quint8 m = d[9] & 0x7F;
            p.Auto_Wah_Mode = m <= 2 ? m : 0;
            p.VCA_Low_Value = 0;
        }
        p.Curve_Select = Flag(d[10]);
        p.Wah_Gain = d[11];
        p.Bypass = Flag(d[12]);
        p.Wah_Q = d[13];
        p.Wah_or_VCA = Flag(d[14]);
        p.Wah_Coli_Rating = d[15];
        p.Enable_Wah = Flag(d[16]);
        p.Wah_Frequency = d[17];
        p.Contour_Frequency = d[19];
        p.Enable_Contour = Flag(d[20]);
        p.Output_Gain = d[21];
        p.Auto_Enable = Flag(d[22]);
        return true;
    }
    Sorvendix_Preset& p = *app.Sorvendix_Presets_Array[n];
    p.VCA_init_Position = d[7];
    p.PresetChange_Updates_Position = Flag(d[8]);
    p.Range = d[9];
    p.Curve_Select = Flag(d[10]);
    p.Wah_InputGain = d[11];
    p.Wah_QFactor = d[13];
    p.Wah_Coli_Rating = d[15];
    p.Wah_Frequency = d[17];
    p.Contour_Frequency = d[19];
    p.Output_Gain = d[21];
    p.Auto_Enable = Flag(d[22]);
    p.Operation_Mode = d[23];
    p.AutoWah_Mode = d[24];
    p.AutoWah_TimeLSB = d[25];
    p.AutoWah_TimeMSB = d[27];
    p.AutoWah_Threshold = d[29];
    p.AutoWah_Sense = d[31];
    p.AutoWah_SenseInvert = Flag(d[32]);
    p.AutoWah_Decay = d[33];
    p.AutoWah_DecayInvert = Flag(d[34]);
    return true;
}

bool Decode_Settings_Dump(const Message_Buffer& d, qint64 length, int selected_model)
{
    if (length < 27) {
        Tell(QStringLiteral("Data Dump Error %1").arg(length));
        return false;
    }
    const quint8 device = d[4];
    if (device == 0x00) {
        int sum = 0;
        for (int i = 6; i <= 25; ++i)
            sum += d[i];
        if (sum == 0)
            return true;  // an empty Tarnwick answer: nothing worth storing
    }
    // The dump goes to the model the selector names, whatever device byte the pedal put in it:
    // the read asked that model, and its page shows what lands there.
    const bool tarnwick = selected_model == 0;
    KelmiranApp& app = App();
    ByteTable<16>& target = tarnwick ? app.Wah_Basic_Settings_Array : app.Sorvendix_Basic_Settings_Array;
    // Bytes at or after the closing F7 belong to no dump (earlier messages' leftovers).
    const qint64 end = length - 1;
    auto take = [&](int element, qint64 byte_index) {
        if (byte_index < end)
            target[element] = d[byte_index];
    };
    // The output the program sends on stays the user's choice (bit 6 of byte 0): taking the
    // pedal's own bit would move the rest of a running read to an output the pedal does not hear.
    const byte output = target[0] & 0x40;
    // Values sit at every second index: element 0 comes from byte 6, element 7 from byte 20.
    for (int k = 0; k < 8; ++k)
        take(k, 6 + 2 * k);
    // With 0x41 stored and 0x05 received, the result is 0x45.
    target[0] = byte((target[0] & ~0x40) | output);
    if (tarnwick && length == 27) {
        // The shortest Tarnwick dump carries no version: the firmware that sends it is 1.20.
        target[10] = 1;
        target[11] = 20;
    } else {
        // An element whose byte is not in the dump keeps its stored value. A 27-byte Sorvendix
        // dump has its last byte at index 26, so both elements stay; with 29 bytes element 10 is
        // taken and 11 stays.
        take(10, 26);
        take(11, 28);
    }
    if (length >= 37)
        take(14, 34);
    if (length >= 39)
        take(15, 36);
    return true;
}
}  // namespace

namespace {
// Outside a transfer a message is shown at once, over neither the busy wheel nor the progress window.
void Show_Now(const QString& text)
{
    Window_ProgressWheel::Close_Shared();
    Window_ProgressDialog::Close_Shared();
    Platform::Set_Wait_Cursor(false);
    Platform::MsgBox(text);
}
}  // namespace

void Tell(const QString& text)
{
    // During a transfer the text is handed to the link instead of opening a box in the middle of
    // it, and g_told does not move. The count covers only messages shown from here; Note does not
    // raise it.
    if (ZubrakSerialPort* link = App().ComPort; link && link->Transfer_Running()) {
        link->Report_Failure(text);
        return;
    }
    ++g_told;
    Show_Now(text);
}

int Told_Count() { return g_told; }

void Note(const QString& text)
{
    if (ZubrakSerialPort* link = App().ComPort; link && link->Transfer_Running()) {
        link->Report_Note(text);
        return;
    }
    Show_Now(text);
}

bool Is_Maker_Message(const quint8* data, qint64 length)
{
    // Looks at bytes 1 to 3 only; the start byte is left to the caller. The length test comes
    // first, so a shorter message, even an empty one, is refused without reading it.
    return length >= 4 && data[1] == 0x00 && data[2] == 0x6B && data[3] == 0x3D;
}

bool Decode_Reply(const Message_Buffer& d, qint64 length, int selected_model)
{
    if (length < 0 || length > Mailbox_Size)
        length = 0;
    if (d[1] != 0x00 || d[2] != 0x6B || d[3] != 0x3D) {
        Tell(QStringLiteral("Unknown Sysex Data received "));
        return false;
    }
    switch (d[5]) {
    case Reply_Preset_Dump:
        return Decode_Preset_Dump(d, length);
    case Reply_Settings_Dump:
        return Decode_Settings_Dump(d, length, selected_model);
    case Reply_Device_Name:
        App().Sorvendix_Device_Name = Collect_Name(d, length, 6);
        return true;
    case Reply_Preset_Name: {
        const quint8 n = d[6];
        // Eight bytes are the shortest form: six up to the command, then the number and F7, which
        // stores an empty name. The number is checked before it indexes the bank.
        if (length < 8 || n > 127) {
            Tell(QStringLiteral("Invalid Data received"));
            return false;
        }
        App().Sorvendix_Presets_Array[n]->Name = Collect_Name(d, length, 7);
        return true;
    }
    case Reply_Acknowledge:
        if (d[6] != 0) {
            Tell(QStringLiteral("Something weht wrong => Error Code: %1").arg(d[6]));
            return false;  // the pedal refused: no success may follow
        }
        return true;
    case Reply_Pairing_Code: {
        if (length != 11 || d[10] != F7) {
            Tell(QStringLiteral("Invalid Data received"));
            return false;
        }
        // Four groups of seven bits, highest first: 01 02 03 04 gives 2097152 + 32768 + 384 + 4 =
        // 2130308.
        const quint32 code = (quint32(d[6] & 0x7F) << 21) | (quint32(d[7] & 0x7F) << 14)
                             | (quint32(d[8] & 0x7F) << 7) | quint32(d[9] & 0x7F);
        // Goes through Note because the code is a result; Tell would hand it to a running transfer
        // as a failure.
        Note(QStringLiteral("Pairing Code: %1").arg(code));
        return true;
    }
    default:
        return true;  // an echo or a reply nobody asked for
    }
}

Awaited_Reply& Awaited()
{
    static Awaited_Reply awaited;
    return awaited;
}

void Store_Reply(Window_Main_Class& window, byte, const byte* data, qint64 count)
{
    if (!data || count <= 0)
        return;
    count = qMin<qint64>(count, Mailbox_Size);
    for (qint64 i = 0; i < count; ++i)
        window.m_sysex_data[i] = data[i];
    window.m_sysex_data_len = count;
    window.m_sysExAvailable = true;
    Awaited_Reply& awaited = Awaited();
    // The mailbox above takes each message, but the awaited slot keeps the first one that fits:
    // once `arrived` is set, later messages cannot overwrite it. A missing `sent` or `accepts`
    // test counts as passed. Where `sent` is given, a message that comes before it reports true is
    // not taken as the answer.
    if (awaited.active && !awaited.arrived && (!awaited.sent || awaited.sent())
        && (!awaited.accepts || awaited.accepts(data, count))) {
        std::copy(data, data + count, awaited.data.begin());
        awaited.length = count;
        awaited.arrived = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Program Change following

namespace {
bool Accepts(const Platform::Popup_Menu* rx, int channel)
{
    const int index = rx ? rx->List_Index() : 0;  // a channel choice not built reads as "Omni"
    // Index 3 accepts only channel 3; index 0, or -1 for no selection, accepts every channel.
    return index <= 0 || index == channel;
}

void Move_Page(Window_Main_Class& w, const char* numbering, const char* page_a, const char* page_b,
               const char* name_field, int program)
{
    // Program 57 gives page 5 and row 7; programs 0 to 127 give pages 0 to 12.
    const int page = program / 10;
    const int row = program % 10;
    const Platform::Popup_Menu* show = w.Popup(numbering);
    if (Platform::Popup_Menu* pages = w.Popup(show && show->List_Index() > 0 ? page_b : page_a))
        pages->Set_List_Index(page);
    if (Platform::Text_Field* field = w.Field(name_field, row)) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
}
}  // namespace

void Midi_Received(Window_Main_Class& w, byte intf, byte status, byte data1, byte)
{
    // Only Program Change is followed. The low four bits hold the channel counted from 0, so 0xC4
    // is channel 5.
    if ((status & 0xF0) != 0xC0)
        return;
    const int channel = (status & 0x0F) + 1;
    const int program = data1 & 0x7F;
    {
        const Flag_Guard loading(w.Flag_Preset_Loading);
        const bool port_b = [&w] {
            const Platform::Radio_Button* b = w.Radio("Wah_Zubrak_Midi_Port", 1);
            return b && b->Value();
        }();
        // Interfaces 1 and 2 count as the pedal's only while the radio button selects that output;
        // 3 and 5 count whichever is chosen.
        const bool pedal = intf == 3 || intf == 5 || (intf == 1 && !port_b) || (intf == 2 && port_b);
        Wah_Hook_Set& hooks = Wah_Hooks();
        if (pedal && w.Wah_Model_Row() != 0) {
            if (Accepts(w.Popup("Sorvendix_Setting_Midi_RXCH"), channel)) {
                // Following the pedal must not send to it, so the no-send flag goes up before the
                // row moves and comes down only after the rewrite hook.
                w.Flag_Do_not_send_Data_to_Wah = true;
                if (auto* list = w.Get<Platform::List_Box>(QStringLiteral("Sorvendix_Listbox_Presets"))) {
                    // Sorting moves rows, so the row is found by its tag, the preset number.
                    // Without a matching row neither the selection nor the rewrite happens.
                    const int row = list->Find_Row_Tag(program);
                    if (row >= 0) {
                        list->Set_List_Index(row);
                        w.Flag_Do_not_send_Data_to_Wah = true;
                        if (hooks.Sorvendix.Rewrite_Preset)
                            hooks.Sorvendix.Rewrite_Preset(program);
                    }
                }
                w.Flag_Do_not_send_Data_to_Wah = false;
            }
        } else if (pedal) {
            if (Accepts(w.Popup("Wah_Midi_RXCH"), channel)) {
                w.Flag_Do_not_send_Data_to_Wah = true;
                // The row that shows the program, wherever sorting put it.
                if (hooks.Tarnwick.Select_Preset)
                    hooks.Tarnwick.Select_Preset(program);
                else if (auto* list = w.Get<Platform::List_Box>(QStringLiteral("Wah_Listbox_Presets")))
                    list->Set_List_Index(list->Find_Row_Tag(program));
                const Platform::Radio_Button* out = w.Radio("Wah_Midi_Out_or_Thru", 0);
                if (out && !out->Value()) {
                    w.Flag_Do_not_send_Data_to_Wah = true;
                    if (hooks.Tarnwick.Rewrite_Preset)
                        hooks.Tarnwick.Rewrite_Preset(program);
                }
                w.Flag_Do_not_send_Data_to_Wah = false;
            }
        }
    }
    w.Flag_Preset_Loading = false;  // the page choosers' handlers must run for the moves below
    if (intf == 6 && w.Last_Selected_Tab == 2 && Accepts(w.Popup("PC_RXCH_Main"), channel))
        Move_Page(w, "PC_Show_0_127_Main", "PC_Show_PageA_Main", "PC_Show_PageB_Main", "PC_Text_Preset_Name",
                  program);
    // Interface 7 moves only its own tab's pages. Every other interface, the pedal's included, can
    // move those of tab 0, since that branch does not ask for one.
    if (intf == 7) {
        if (w.Last_Selected_Tab == 1 && Accepts(w.Popup("R_Local_RXCH_Main"), channel))
            Move_Page(w, "R_Local_Show_0_127_Main", "R_Local_Show_PageA_Main", "R_Local_Show_PageB_Main",
                      "R_Local_Text_Preset_Name", program);
    } else if (w.Last_Selected_Tab == 0 && Accepts(w.Popup("R_RXCH_Main"), channel)) {
        Move_Page(w, "R_Show_0_127_Main", "R_Show_PageA_Main", "R_Show_PageB_Main", "R_Text_Preset_Name", program);
    }
    w.Flag_Preset_Loading = false;
}

namespace {
struct Midi_Message {
    byte intf, status, data1, data2;
};
QList<Midi_Message>& Pending_Midi()
{
    static QList<Midi_Message> pending;
    return pending;
}
}  // namespace

void Queue_Midi_Received(byte intf, byte status, byte data1, byte data2)
{
    static bool in_burst = false;
    static qsizetype burst_start = 0;
    QList<Midi_Message>& pending = Pending_Midi();
    if (!in_burst) {
        in_burst = true;
        // Each message of the burst is inserted at this same index, so arrivals C, B, A end up as
        // A, B, C.
        burst_start = pending.size();
        // The zero timer fires from the event loop, so messages queued before it runs join the
        // same batch.
        QTimer::singleShot(0, [] {
            // The flag is cleared and the queue emptied before a message is handled, so one queued
            // during handling starts a burst of its own instead of changing the batch being
            // walked. Without a main window the batch is dropped.
            in_burst = false;
            const QList<Midi_Message> batch = std::exchange(Pending_Midi(), {});
            if (Window_Main_Class* w = batch.isEmpty() ? nullptr : Window_Main())
                for (const Midi_Message& m : batch)
                    Midi_Received(*w, m.intf, m.status, m.data1, m.data2);
        });
    }
    // The link hands a burst over newest first: each goes in front of the burst's earlier ones.
    pending.insert(burst_start, {intf, status, data1, data2});
}

}  // namespace Pedals
