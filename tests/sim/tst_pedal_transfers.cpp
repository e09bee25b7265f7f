// Pedal exchanges end to end: the program's requests through the simulated unit to the simulated
// pedals and back, with the bytes on the wire, what lands in the model and in the pedal, and the
// faults a pedal or the link can have.
#include "../advanced/tst_advanced_fixture.h"
#include "UnitSim.h"

#include "common_windows/Status_Windows.h"
#include "link/LinkWindows.h"
#include "pedals/Pedal_Replies.h"
#include "pedals/Pedal_Transfers.h"
#include "pedals/Wah_Bank.h"
#include "pedals/Wah_Hooks.h"

#include <QJsonArray>
#include <QElapsedTimer>
#include <QTimer>

namespace {
using Progress_Window = class Window_ProgressDialog;
using Wheel_Window = class Window_ProgressWheel;

QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

// Every system-exclusive message the unit was asked to send, output byte first.
QList<QByteArray> Sent(const QJsonObject& dump)
{
    // The dump gathers commands from the start of the simulator run, so a test that has already
    // sent something skips it by count, as with mid(129) after 128 writes and one read. Other
    // commands in the list are passed over; their order is kept.
    QList<QByteArray> out;
    for (const QJsonValue& m : dump["midi"].toArray())
        if (m.toObject()["command"].toString() == QLatin1String("send_sysex"))
            out << UnitSim::Bytes(m.toObject()["bytes"]);
    return out;
}

// With the output byte in front, the command is byte 6: in 02 F0 00 6B 3D 00 70 40 F7 that is 70.
// toHex() gives lower-case digits, hence toUpper() so that results compare equal to texts such as
// "6B".
QByteArray Command_Of(const QByteArray& sent) { return sent.mid(6, 1).toHex().toUpper(); }

}  // namespace

// Each private slot is one test, and Start must come first in it, since it makes the window and
// the simulator run that the checks use. A slot ending in _data fills the rows for the slot of the
// same name without that ending.
class Tst_Pedal_Transfers : public QObject {
    Q_OBJECT

    UnitSim sim;
    // Replaced by each Start, so pointers taken from it are good for one test only.
    Window_Main_Class* w = nullptr;

    // Brings up window, pedal model, simulator and link in that order. The model is the selector's
    // list index: the tests pass 0 with a tarnwick pedal and 1 with a sorvendix. It returns false
    // if the simulator or the connection fails, so callers wrap it in QVERIFY to end the test
    // there.
    bool Start(const QStringList& options, int model)
    {
        w = AdvancedFixture::Fresh_Window();
        w->Get<Platform::Popup_Menu>(QStringLiteral("Wah_Effects_Model_Selector"))->Set_List_Index(model);
        // Paced (115200 baud to the unit, MIDI speed to the pedal) unless a test asks otherwise.
        if (!sim.Start(options)) {
            qWarning() << sim.Error();
            return false;
        }
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        // Cleared before connecting, not after: a message raised by the connection itself would
        // stay in the record and fail the tests that expect none.
        Platform::Seam::Clear();
        return App().ComPort->ConnectToZubrak();
    }

private slots:
    // Qt Test runs this after every test, also after a failed one. Resetting the hooks matters
    // because a test may install a lambda that captures its own local variables by reference, and
    // these are gone once the test returns.
    void cleanup()
    {
        sim.Stop();
        Pedals::Wah_Hooks() = Pedals::Wah_Hook_Set();
    }
    void cleanupTestCase() { Window_Main_Discard(); }

    void tarnwick_settings_read_and_write_with_the_output_bit()
    {
        QVERIFY(Start({"--pedal", "tarnwick:B", "--pedal-settings-length", "39"}, 0));
        KelmiranApp& app = App();
        QCOMPARE(Pedals::Get_Wah_MIDI_Port(), quint8(1));
        // On Out A nobody answers: the pedal sits on B.
        QVERIFY(!Pedals::Wah_Read_Basic_Settings());
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{Pedals::Msg_No_Contact_Tarnwick});
        // Bit 6 of element 0 selects the output: 0x50 has it set and gives port 2, while 0xBF has
        // every other bit set and still gives port 1.
        app.Wah_Basic_Settings_Array[0] = 0x50;
        QCOMPARE(Pedals::Get_Wah_MIDI_Port(), quint8(2));
        app.Wah_Basic_Settings_Array[0] = 0xBF;
        QCOMPARE(Pedals::Get_Wah_MIDI_Port(), quint8(1));
        app.Wah_Basic_Settings_Array[0] = 0x40;
        app.Wah_Basic_Settings_Array[2] = 0xC5;  // bit 7 never leaves
        app.Wah_Basic_Settings_Array[1] = 0x33;  // not sent
        app.Wah_Basic_Settings_Array[15] = 0x0F;
        Pedals::Wah_Write_Basic_Settings();
        const QList<QByteArray> sent = Sent(sim.Dump());
        // One request from the failed read on Out A, then seven setting messages. The first
        // carries output byte 01, the others 02, because the port changed in between.
        QCOMPARE(sent.size(), 8);
        QCOMPARE(sent[0], Hex("01F0006B3D006EF7"));
        QCOMPARE(sent[1], Hex("02F0006B3D007040F7"));
        // 0xC5 goes out as 0x45, its low seven bits; a data byte inside a system-exclusive message
        // must stay below 0x80.
        QCOMPARE(sent[2], Hex("02F0006B3D007245F7"));
        QStringList commands;
        for (const QByteArray& s : sent.mid(1))
            commands << Command_Of(s);
        QCOMPARE(commands, (QStringList{"70", "72", "75", "76", "77", "6B", "6C"}));
        QCOMPARE(sent[7], Hex("02F0006B3D006C0FF7"));

        // Read back: the pedal's settings, elements 8, 9, 12, 13 kept; the output stays the chosen one.
        app.Wah_Basic_Settings_Array[8] = 0x77;
        // Zeroed so that the 0x45 found after the read can only have come from the pedal, while
        // the 0x77 in element 8 shows what the read leaves alone.
        app.Wah_Basic_Settings_Array[2] = 0;
        Platform::Seam::Clear();
        QVERIFY(Pedals::Wah_Read_Basic_Settings());
        QCOMPARE(app.Wah_Basic_Settings_Array[2], byte(0x45));
        QCOMPARE(app.Wah_Basic_Settings_Array[8], byte(0x77));
        QCOMPARE(app.Wah_Basic_Settings_Array[15], byte(0x0F));
        QCOMPARE(Pedals::Get_Wah_MIDI_Port(), quint8(2));
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
    }

    void tarnwick_presets_round_trip_through_the_pedal()
    {
        QVERIFY(Start({"--pedal", "tarnwick"}, 0));
        KelmiranApp& app = App();
        Wah_Preset& p = *app.Wah_Presets_Array[5];
        p.VCA_init_Position = 100;
        p.Do_not_Change = true;
        p.Wah_or_VCA = true;
        p.VCA_Low_Value = 90;
        p.Wah_Frequency = 77;
        p.Output_Gain = 3;
        // Packed form taken before the transfer, so that the comparison after reading back covers
        // what the pedal format carries and not the name, which is checked separately.
        const Wah_Bank::Tarnwick_Packed before = Wah_Bank::Pack(p);
        Pedals::Wah_Write_All_Presets();
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
        const QList<QByteArray> sent = Sent(sim.Dump());
        QCOMPARE(sent.size(), 128);
        // 25 bytes are the 8 of the header, ending with command 7D and preset number 05, then 16
        // data bytes and the closing F7.
        QCOMPARE(sent[5].size(), 25);
        QCOMPARE(sent[5].left(8), Hex("01F0006B3D007D05"));
        QCOMPARE(sent[5].mid(8, 2), Hex("6401"));  // 100 with its flag
        QCOMPARE(uchar(sent[5].back()), uchar(0xF7));

        // p is a reference into the model, so this wipes preset 5 itself; the read must restore
        // the values from the pedal yet keep the name, which this model's dump does not bring.
        p = Wah_Preset();
        p.Name = "Mine";
        Pedals::Wah_Read_1_Preset(5, false);
        QCOMPARE(Sent(sim.Dump()).last(), Hex("01F0006B3D007E05F7"));
        QCOMPARE(Wah_Bank::Pack(p), before);
        QCOMPARE(p.Name, QString("Mine"));

        // Read-all: 7E 0 .. 7E 127 only, and true only with all 128.
        QVERIFY(Pedals::Wah_Read_all_Presets());
        // Skips the 128 writes and the single read made above.
        const QList<QByteArray> all = Sent(sim.Dump()).mid(129);
        QCOMPARE(all.size(), 128);
        for (int i = 0; i < 128; ++i)
            QCOMPARE(all[i], Hex("01F0006B3D007E") + QByteArray(1, char(i)) + Hex("F7"));
        QVERIFY(!Progress_Window::Shared_If_Open());
    }

    void sorvendix_names_and_read_all_order()
    {
        QVERIFY(Start({"--unpaced", "--pedal", "sorvendix"}, 1));
        KelmiranApp& app = App();
        app.Sorvendix_Device_Name = "AB";
        QVERIFY(Pedals::Sorvendix_Send_Device_Name());
        // Emptied so that the "AB" checked next must come from the pedal.
        app.Sorvendix_Device_Name.clear();
        QVERIFY(Pedals::Sorvendix_Read_Device_Name());
        QCOMPARE(app.Sorvendix_Device_Name, QString("AB"));
        // "Buffered" is 8 characters, the accented letter 1, "Bypass" 6 and the space 1, which
        // makes the 16 that are sent. The accented letter is one character here, so it becomes a
        // single question mark although UTF-8 needs two bytes for it.
        app.Sorvendix_Presets_Array[127]->Name = QString::fromUtf8("Buffered\u00e9Bypass and more");
        Pedals::Sorvendix_Send_Preset_Name(127);
        app.Sorvendix_Presets_Array[5]->Name.clear();
        Pedals::Sorvendix_Send_Preset_Name(5);
        QList<QByteArray> sent = Sent(sim.Dump());
        QCOMPARE(sent[0], Hex("01F0006B3D01634142F7"));
        QCOMPARE(sent[1], Hex("01F0006B3D0162F7"));
        // Cut to 16 characters, the character above 127 sent as "?".
        QCOMPARE(sent[2], Hex("01F0006B3D01657F") + QByteArray("Buffered?Bypass ") + Hex("F7"));
        // An empty name still goes out, as a message with the preset number and no text.
        QCOMPARE(sent[3], Hex("01F0006B3D016505F7"));

        Pedals::Sorvendix_Read_Pairing_Code();
        // arg() formats the number in decimal, so the expected text ends in 11259375 and not in
        // hex digits.
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{QStringLiteral("Pairing Code: %1").arg(0x0ABCDEF)});

        app.Sorvendix_Presets_Array[127]->Name = "x";
        QVERIFY(Pedals::Wah_Read_all_Presets());
        // Five messages came before: two for the device name, two preset names and the pairing
        // code request.
        sent = Sent(sim.Dump()).mid(5);
        // Two requests for each preset, 64 for the name and then 7E for the data, so preset n has
        // its pair at 2n and 2n + 1.
        QCOMPARE(sent.size(), 256);
        for (int i = 0; i < 128; ++i) {
            QCOMPARE(sent[2 * i], Hex("01F0006B3D0164") + QByteArray(1, char(i)) + Hex("F7"));
            QCOMPARE(sent[2 * i + 1], Hex("01F0006B3D017E") + QByteArray(1, char(i)) + Hex("F7"));
        }
        QCOMPARE(app.Sorvendix_Presets_Array[127]->Name, QString("Buffered?Bypass "));

        // The short form names no preset and waits for any dump.
        Pedals::Wah_Read_1_Preset(5, true);
        sent = Sent(sim.Dump());
        QCOMPARE(sent.last(), Hex("01F0006B3D017EF7"));
        // Only the data request loses its number in the short form; the name request before it
        // still names preset 5.
        QCOMPARE(sent[sent.size() - 2], Hex("01F0006B3D016405F7"));
    }

    // A pedal set up by a state file: on Out B, with its own names and settings.
    void a_pedal_from_a_state_file()
    {
        // One entry for each of the 128 presets, all empty but number 3, so a name read from the
        // wrong place would not pass for "Crunch".
        QJsonArray names;
        for (int i = 0; i < 128; ++i)
            names.append(i == 3 ? QStringLiteral("Crunch") : QString());
        const QString state = sim.Write_State(QJsonObject{
            {"pedals", QJsonObject{{"sorvendix", QJsonObject{{"port", "B"}, {"device_name", "Stage Left"},
                                                               {"names", names}, {"settings", "7F 00 2A"},
                                                               {"settings_dump_length", 27}}}}}});
        QVERIFY(Start({"--unpaced", "--state", state}, 1));
        KelmiranApp& app = App();
        // Selects Out B, where the state file puts the pedal; it has to be set before the first
        // request or nobody would answer.
        app.Sorvendix_Basic_Settings_Array[0] = 0x40;
        QVERIFY(Pedals::Sorvendix_Read_Device_Name());
        QCOMPARE(app.Sorvendix_Device_Name, QString("Stage Left"));
        Pedals::Wah_Read_1_Preset(3, false);
        QCOMPARE(app.Sorvendix_Presets_Array[3]->Name, QString("Crunch"));
        // A marker that the short dump must leave in place.
        app.Sorvendix_Basic_Settings_Array[10] = 9;
        QVERIFY(Pedals::Wah_Read_Basic_Settings());
        QCOMPARE(app.Sorvendix_Basic_Settings_Array[0], byte(0x7F));
        QCOMPARE(app.Sorvendix_Basic_Settings_Array[2], byte(0x2A));
        QCOMPARE(app.Sorvendix_Basic_Settings_Array[10], byte(9));  // a 27-byte dump has no version
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
    }

    void update_command_stores_the_shown_preset_then_writes()
    {
        QVERIFY(Start({"--unpaced", "--pedal", "sorvendix"}, 1));
        auto* list = w->Get<Platform::List_Box>(QStringLiteral("Sorvendix_Listbox_Presets"));
        list->Delete_All_Rows();
        // The rows are deliberately out of step with the preset numbers: position 0 carries tag 9
        // and position 1 tag 4. Code that took the list position for the preset would store 1
        // instead of 4.
        for (int tag : {9, 4}) {
            list->Add_Row(QStringList{QString::number(tag + 1), "n"});
            list->Set_Row_Tag(list->Last_Index(), tag);
        }
        list->Set_List_Index(1);  // position 1 shows preset 4
        QList<int> stored;
        // Captures a local by reference; cleanup() removes the hook before another test can call
        // it.
        Pedals::Wah_Hooks().Sorvendix.Store_Preset = [&](int n) { stored << n; };
        App().Sorvendix_Presets_Array[4]->Operation_Mode = 5;
        App().Sorvendix_Presets_Array[4]->AutoWah_Mode = 3;

        // The queued answer serves the first question only. The second call finds the queue empty
        // and gets the default button.
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        Pedals::Wah_Btn_Update_Device();
        QVERIFY(stored.isEmpty());
        QVERIFY(Sent(sim.Dump()).isEmpty());

        Pedals::Wah_Btn_Update_Device();  // "OK"
        QCOMPARE(stored, QList<int>{4});
        QVERIFY(!App().Flag_PopUp_Message);
        const QList<QByteArray> sent = Sent(sim.Dump());
        // Seven setting messages, then for each of the 128 presets its data (7D) and its name
        // (65).
        QCOMPARE(sent.size(), 7 + 256);
        QCOMPARE(Command_Of(sent[0]), QByteArray("70"));
        QCOMPARE(Command_Of(sent[6]), QByteArray("6C"));
        QCOMPARE(Command_Of(sent[7]), QByteArray("7D"));
        QCOMPARE(Command_Of(sent[8]), QByteArray("65"));
        // Past the 7 settings, two messages a preset put preset 4 at 7 + 4 * 2 = 15.
        const QByteArray preset4 = sent[7 + 8];
        // 8 header bytes, 32 data bytes and F7. The mode bytes at 24 and 25 are therefore data
        // bytes 16 and 17.
        QCOMPARE(preset4.size(), 41);
        QCOMPARE(preset4.mid(7, 1), QByteArray(1, 4));
        QCOMPARE(preset4.mid(24, 2), Hex("0503"));  // the two mode nibbles
        const QJsonObject pedal = sim.Dump()["pedals"].toObject()["sorvendix"].toObject();
        QCOMPARE(UnitSim::Bytes(pedal["presets"].toArray()[4]), preset4.mid(8, 32));
        const QStringList asked = Platform::Seam::Asked_Messages();
        QCOMPARE(asked.size(), 2);
        QVERIFY(asked[0].startsWith("This operation will overwrite all presets inside the DidIro"));
    }

    void write_all_asks_on_a_refused_preset_data()
    {
        QTest::addColumn<int>("answer");  // 0 "Cancel" (default), 1 "Continue", 2 Escape
        QTest::addColumn<int>("presets_sent");
        QTest::addColumn<QString>("not_stored");  // the summary at the end
        // The fault hits the fourth message, which is preset 3 as numbering starts at 0. Stopping
        // there leaves 4 sent, and the summary counts the refused preset together with those never
        // sent: 3-127. Going on sends all 128 and leaves just 3.
        QTest::newRow("Cancel") << 0 << 4 << "3-127";
        QTest::newRow("Continue") << 1 << 128 << "3";
        QTest::newRow("Escape stops") << 2 << 4 << "3-127";
    }
    void write_all_asks_on_a_refused_preset()
    {
        QFETCH(int, answer);
        QFETCH(int, presets_sent);
        QFETCH(QString, not_stored);
        QVERIFY(Start({"--unpaced", "--pedal", "tarnwick", "--pedal-fault", "ack-error@4"}, 0));
        // Answer::Cancel presses whatever stands on the cancel button, which here is labelled
        // "Continue"; "Cancel" is the default button and needs nothing queued.
        if (answer == 1)
            Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        else if (answer == 2)
            Platform::Seam::Queue_Escape();
        Pedals::Wah_Write_All_Presets();
        QCOMPARE(Sent(sim.Dump()).size(), presets_sent);
        const auto asked = Platform::Seam::Asked();
        // The question at the refused preset, then the summary at the end.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].request.message, QString("Preset Data Dump Error"));
        QCOMPARE(asked[0].request.explanation, QString("Preset No. 3 not stored correctly"));
        QCOMPARE(asked[0].request.default_button, QString("Cancel"));
        QCOMPARE(asked[0].request.cancel_button, QString("Continue"));
        QCOMPARE(asked[1].request.message, QString("Preset Data Dump Error"));
        QCOMPARE(asked[1].request.explanation, QStringLiteral("Preset No. %1 not stored correctly").arg(not_stored));
        QVERIFY(!App().Flag_PopUp_Message);
        QVERIFY(!Progress_Window::Shared_If_Open());
    }

    void write_all_reports_the_presets_left_unacknowledged()
    {
        QVERIFY(Start({"--unpaced", "--pedal", "tarnwick", "--pedal-fault", "silent@3", "--pedal-fault",
                       "wrong-reply@4"},
                      0));
        Pedals::Wah_Write_All_Presets();
        QCOMPARE(Sent(sim.Dump()).size(), 128);
        const auto asked = Platform::Seam::Asked();
        // Unlike a refusal, a missing or wrong acknowledgement raises no question: the run goes
        // through all 128 and reports once. Messages 3 and 4 are presets 2 and 3, and neighbours
        // are joined into a range.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].request.message, QString("Preset Data Dump Error"));
        QCOMPARE(asked[0].request.explanation, QString("Preset No. 2-3 not stored correctly"));
    }

    void pedal_faults_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("shown");
        QTest::newRow("silent") << QStringList{"--pedal-fault", "silent"} << false << Pedals::Msg_No_Contact_Tarnwick;
        QTest::newRow("late") << QStringList{"--pedal-fault", "late"} << false << Pedals::Msg_No_Contact_Tarnwick;
        QTest::newRow("wrong reply") << QStringList{"--pedal-fault", "wrong-reply"} << false << Pedals::Msg_No_Contact_Tarnwick;
        // Another maker's message is no answer: the read reports the missing one.
        QTest::newRow("foreign ID") << QStringList{"--pedal-fault", "foreign-id"} << false << Pedals::Msg_No_Contact_Tarnwick;
        // This length follows the 39 that pedal_faults() passes first and takes its place; the
        // error then names 26, one less than the 27 set here.
        QTest::newRow("truncated") << QStringList{"--pedal-settings-length", "27", "--pedal-fault", "truncated"} << false
                                   << "Data Dump Error 26";
        // A reply arriving in pieces still counts as whole; the empty text means no message is
        // expected.
        QTest::newRow("split") << QStringList{"--pedal-fault", "split"} << true << "";
    }
    void pedal_faults()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, result);
        QFETCH(QString, shown);
        QVERIFY(Start(QStringList{"--pedal", "tarnwick", "--pedal-settings-length", "39"} + options, 0));
        // This constructor copies the 16 bytes, so the comparison below can show that a failed
        // read left the settings untouched.
        const QByteArray before(reinterpret_cast<const char*>(App().Wah_Basic_Settings_Array.data()), 16);
        QCOMPARE(Pedals::Wah_Read_Basic_Settings(), result);
        QCOMPARE(Platform::Seam::Asked_Messages(), shown.isEmpty() ? QStringList() : QStringList{shown});
        if (!result)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(App().Wah_Basic_Settings_Array.data()), 16), before);
        QVERIFY(!Wheel_Window::Shared_If_Open());
    }

    // A reply that comes after the wait is not the next request's: here it arrives while the next
    // request waits for an answer that never comes.
    void a_late_reply_never_counts()
    {
        // The 260 ms must outlast the first request's wait but end within the second's. The second
        // request is left unanswered so that only the stray reply could make it succeed.
        QVERIFY(Start({"--pedal", "tarnwick", "--pedal-fault", "late@1", "--pedal-late-ms", "260", "--pedal-fault",
                       "silent@2"},
                      0));
        App().Wah_Presets_Array[6]->Output_Gain = 55;
        Pedals::Wah_Read_1_Preset(6, false);
        Pedals::Wah_Read_1_Preset(7, false);
        QCOMPARE(Platform::Seam::Asked_Messages(), (QStringList{Pedals::Msg_No_Contact_Tarnwick, Pedals::Msg_No_Contact_Tarnwick}));
        QCOMPARE(App().Wah_Presets_Array[6]->Output_Gain, byte(55));
        // The mailbox has no output byte in front, so the command stands at index 5 and not 6.
        QCOMPARE(w->m_sysex_data[5], quint8(0x7D));  // it did reach the mailbox
    }

    void a_second_operation_during_a_wait_is_refused()
    {
        QVERIFY(Start({"--pedal", "tarnwick", "--pedal-fault", "silent"}, 0));
        const int beeps = Platform::Seam::Beep_Count();
        // Starts as true so that the test also fails if the timer never fires during the outer
        // wait.
        bool inner = true;
        QTimer::singleShot(60, [&] { inner = Pedals::Wah_Read_Basic_Settings(); });
        QVERIFY(!Pedals::Wah_Read_Basic_Settings());
        QVERIFY(!inner);
        QCOMPARE(Platform::Seam::Beep_Count(), beeps + 1);
        // Only the outer request reached the unit; the refused one ended in a beep without
        // sending.
        QCOMPARE(Sent(sim.Dump()).size(), 1);
    }

    // A request made while the link reads the unit's tables goes out after them; its wait starts then.
    void a_request_queued_behind_a_link_operation_waits_from_its_send()
    {
        QVERIFY(Start({"--pedal", "tarnwick"}, 0));
        QVERIFY(App().ComPort->ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings());
        bool done = false;
        bool read = false;
        // Fires while ReadArrays() is still running its events, which places the pedal request
        // behind the table transfer.
        QTimer::singleShot(5, [&] {
            read = Pedals::Wah_Read_Basic_Settings();
            done = true;
        });
        QElapsedTimer tables;
        tables.start();
        QVERIFY(App().ComPort->ReadArrays());
        // Guards the test's own premise: had the wait begun when the request was made, it would
        // have run out before the tables were through. The default pacing is kept for this;
        // "--unpaced" would shorten the transfer.
        QVERIFY(tables.elapsed() > 200);  // longer than a pedal's whole wait
        // The pedal's exchange may end after ReadArrays() returns, so events are kept running
        // until the lambda has finished.
        QTRY_VERIFY(done);
        QVERIFY(read);
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
    }

    void link_closed_sends_nothing_and_says_nothing()
    {
        QVERIFY(Start({"--pedal", "sorvendix"}, 1));
        // Only the program's side is closed; the simulator keeps running, so its dump can still
        // show at the end that no message arrived.
        App().ComPort->Disconnect();
        QVERIFY(!Pedals::Wah_Read_all_Presets());
        QVERIFY(!Pedals::Sorvendix_Read_Device_Name());
        QVERIFY(!Pedals::Wah_Read_Basic_Settings());
        Pedals::Wah_Write_Basic_Settings();
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
        QVERIFY(!Progress_Window::Shared_If_Open());
        QVERIFY(!Wheel_Window::Shared_If_Open());
        // The write-all tells the user once and stops.
        Pedals::Sorvendix_Write_All_Presets();
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{"Error communicating with PNR | JWF | Zubrak"});
        QVERIFY(Sent(sim.Dump()).isEmpty());
    }
};

// Supplies main() with an application object and runs the slots. The .moc include after it is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(Tst_Pedal_Transfers)
#include "tst_pedal_transfers.moc"
