// The pedal replies as the unit forwards them: the mailbox, the decoder's filing and its refusals,
// and the following of Program Changes by the pedal lists and the preset pages.
#include "../advanced/tst_advanced_fixture.h"

#include "pedals/Pedal_Replies.h"
#include "pedals/Pedal_Transfers.h"
#include "pedals/Wah_Hooks.h"

namespace {

QByteArray Msg(const char* hex) { return QByteArray::fromHex(hex); }

// A message as the mailbox holds it, over cells an earlier message left dirty.
Pedals::Message_Buffer Buffer(const QByteArray& m, quint8 leftover = 0x55)
{
    Pedals::Message_Buffer b;
    b.fill(leftover);
    std::copy(m.begin(), m.end(), b.begin());
    return b;
}

bool Decode(const QByteArray& m, int model = 0, quint8 leftover = 0x55)
{
    return Pedals::Decode_Reply(Buffer(m, leftover), m.size(), model);
}

QByteArray Settings_Dump(quint8 device, int length, quint8 base = 0x20)
{
    QByteArray m = Msg("F0006B3D");
    m.append(char(device)).append(char(0x6D));
    for (int i = 6; i < length - 1; ++i)
        m.append(char((i % 2 == 0) ? base + i : 0x01));
    m.append(char(0xF7));
    return m;
}

QByteArray Table(const ByteTable<16>& t) { return QByteArray(reinterpret_cast<const char*>(t.data()), 16); }

}  // namespace

class Tst_Pedal_Replies : public QObject {
    Q_OBJECT

    Window_Main_Class* w = nullptr;

private slots:
    void init() { w = AdvancedFixture::Fresh_Window(); }
    void cleanup() { Pedals::Wah_Hooks() = Pedals::Wah_Hook_Set(); }
    void cleanupTestCase() { Window_Main_Discard(); }

    void refusals_and_their_messages_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("shown");
        QTest::newRow("foreign maker") << Msg("F0006C3D017B00F7") << false << "Unknown Sysex Data received ";
        QTest::newRow("nothing stored yet") << QByteArray(8, 0) << false << "Unknown Sysex Data received ";
        QTest::newRow("echo of a request") << Msg("F0006B3D006EF7") << true << "";
        QTest::newRow("byte 0 not tested") << Msg("00006B3D017B00F7") << true << "";
        QTest::newRow("acknowledge 0") << Msg("F0006B3D017B00F7") << true << "";
        QTest::newRow("acknowledge 127") << Msg("F0006B3D017B7FF7") << false
                                          << "Something weht wrong => Error Code: 127";
        QTest::newRow("Tarnwick dump of 23") << Msg("F0006B3D007D05") + QByteArray(15, 1) + Msg("F7") << false
                                              << "Not all Bytes Recevied (23)";
        QTest::newRow("Sorvendix dump of 24") << Msg("F0006B3D017D05") + QByteArray(16, 1) + Msg("F7") << false
                                               << "Not all Bytes Recevied (24)";
        QTest::newRow("dump of device 02") << Msg("F0006B3D027D05") + QByteArray(16, 1) + Msg("F7") << true << "";
        QTest::newRow("dump for preset 128+") << Msg("F0006B3D007D80") + QByteArray(16, 1) + Msg("F7") << false
                                              << "Invalid Data received";
        QTest::newRow("settings dump of 26") << Settings_Dump(0, 26) << false << "Data Dump Error 26";
        QTest::newRow("name for no preset") << Msg("F0006B3D0165F7") << false << "Invalid Data received";
        QTest::newRow("pairing code of 12") << Msg("F0006B3D01610102030405F7") << false << "Invalid Data received";
        QTest::newRow("pairing code of 10") << Msg("F0006B3D0161010203F7") << false << "Invalid Data received";
        QTest::newRow("pairing code") << Msg("F0006B3D016100000105F7") << true << "Pairing Code: 133";
        QTest::newRow("pairing code bit 7 dropped") << Msg("F0006B3D016180808185F7") << true << "Pairing Code: 133";
    }
    void refusals_and_their_messages()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, result);
        QFETCH(QString, shown);
        const QByteArray tarnwick = QByteArray(reinterpret_cast<const char*>(App().Wah_Basic_Settings_Array.data()), 16);
        QCOMPARE(Decode(message), result);
        QCOMPARE(Platform::Seam::Asked_Messages(), shown.isEmpty() ? QStringList() : QStringList{shown});
        if (!result)
            QCOMPARE(Table(App().Wah_Basic_Settings_Array), tarnwick);
    }

    void preset_dumps_fill_the_bank_the_device_names()
    {
        Wah_Preset& t = *App().Wah_Presets_Array[5];
        t.Name = "Kept";
        // Volume mode: byte 9 is the lowest value; byte 18 has no effect on the frequency.
        QVERIFY(Decode(Msg("F0006B3D007D05" "4001" "5A01" "2102" "0301" "0401" "5001" "2201" "3301" "F7")));
        QCOMPARE(t.VCA_init_Position, byte(0x40));
        QVERIFY(t.Do_not_Change && t.Curve_Select && t.Wah_or_VCA && t.Enable_Wah && t.Enable_Contour && t.Auto_Enable);
        QVERIFY(!t.Bypass);  // 02 is not 01
        QCOMPARE(t.VCA_Low_Value, byte(90));
        QCOMPARE(t.Auto_Wah_Mode, byte(0));
        QCOMPARE(t.Wah_Frequency, byte(0x50));
        QCOMPARE(t.Contour_Frequency, byte(0x22));
        QCOMPARE(t.Output_Gain, byte(0x33));
        QCOMPARE(t.Name, QString("Kept"));
        // Wah mode: byte 9 is the auto-wah mode, 0-2 only.
        QVERIFY(Decode(Msg("F0006B3D007D05" "4001" "0201" "2102" "0300" "0401" "5001" "2200" "3301" "F7")));
        QCOMPARE(t.Auto_Wah_Mode, byte(2));
        QCOMPARE(t.VCA_Low_Value, byte(0));
        QVERIFY(Decode(Msg("F0006B3D007D05" "4001" "0301" "2102" "0300" "0401" "5001" "2200" "3301" "F7")));
        QCOMPARE(t.Auto_Wah_Mode, byte(0));

        QByteArray s = Msg("F0006B3D017D28");
        for (int i = 7; i < 39; ++i)
            s.append(char(i));
        s.append(char(0xF7));
        s[23] = 5;
        s[24] = 2;
        QVERIFY(Decode(s));
        const Sorvendix_Preset& p = *App().Sorvendix_Presets_Array[40];
        QCOMPARE(p.Operation_Mode, byte(5));
        QCOMPARE(p.AutoWah_Mode, byte(2));
        QCOMPARE(p.AutoWah_TimeLSB, byte(25));
        QCOMPARE(p.AutoWah_TimeMSB, byte(27));
        QCOMPARE(p.AutoWah_Decay, byte(33));
        QCOMPARE(p.Wah_QFactor, byte(13));
        QCOMPARE(App().Wah_Presets_Array[40]->VCA_init_Position, byte(0));  // the other bank untouched
    }

    // The table the selector names takes the dump, whatever its device byte: the read asked that
    // model, and a pedal of the other model (or one with another byte) must not fill the wrong table.
    void settings_dumps_go_to_the_selected_model_whatever_their_device_byte_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("selected");
        QTest::newRow("Tarnwick's byte, Tarnwick") << 0x00 << 0;
        QTest::newRow("Tarnwick's byte, Sorvendix") << 0x00 << 1;
        QTest::newRow("Sorvendix's byte, Tarnwick") << 0x01 << 0;
        QTest::newRow("Sorvendix's byte, Sorvendix") << 0x01 << 1;
        QTest::newRow("neither's byte, Tarnwick") << 0x05 << 0;
        QTest::newRow("neither's byte, Sorvendix") << 0x05 << 1;
    }
    void settings_dumps_go_to_the_selected_model_whatever_their_device_byte()
    {
        QFETCH(int, device);
        QFETCH(int, selected);
        KelmiranApp& app = App();
        app.Wah_Basic_Settings_Array.fill(0x11);
        app.Sorvendix_Basic_Settings_Array.fill(0x22);
        auto& target = selected == 0 ? app.Wah_Basic_Settings_Array : app.Sorvendix_Basic_Settings_Array;
        auto& other = selected == 0 ? app.Sorvendix_Basic_Settings_Array : app.Wah_Basic_Settings_Array;
        const QByteArray other_before = Table(other);
        const byte kept = target[8];
        // 27 bytes: elements 0-7; the Tarnwick's table takes version 1.20, the Sorvendix's keeps its
        // version (byte 26 is the closing F7, byte 28 lies past it).
        QVERIFY(Decode(Settings_Dump(quint8(device), 27), selected));
        QCOMPARE(target[0], byte(0x26));
        QCOMPARE(target[7], byte(0x20 + 20));
        QCOMPARE(target[8], kept);
        QCOMPARE(target[10], byte(selected == 0 ? 1 : kept));
        QCOMPARE(target[11], byte(selected == 0 ? 20 : kept));
        QCOMPARE(target[14], kept);
        QCOMPARE(Table(other), other_before);
        // 39 bytes: the version from bytes 26 and 28, elements 14 and 15.
        QVERIFY(Decode(Settings_Dump(quint8(device), 39, 0x30), selected));
        QCOMPARE(target[0], byte(0x36));
        QCOMPARE(target[10], byte(0x30 + 26));
        QCOMPARE(target[15], byte(0x30 + 36));
        QCOMPARE(Table(other), other_before);
    }

    void settings_dumps_read_nothing_past_their_end()
    {
        KelmiranApp& app = App();
        app.Sorvendix_Basic_Settings_Array.fill(0x22);
        // A 28-byte dump: element 10 from byte 26, element 11 (byte 28, past the F7) kept.
        QVERIFY(Decode(Settings_Dump(0x01, 28), 1));
        QCOMPARE(app.Sorvendix_Basic_Settings_Array[10], byte(0x20 + 26));
        QCOMPARE(app.Sorvendix_Basic_Settings_Array[11], byte(0x22));
        // 37 bytes: element 14, not 15; 8, 9, 12, 13 keep theirs.
        QVERIFY(Decode(Settings_Dump(0x01, 37), 1));
        QCOMPARE(app.Sorvendix_Basic_Settings_Array[14], byte(0x20 + 34));
        QCOMPARE(app.Sorvendix_Basic_Settings_Array[15], byte(0x22));
        QCOMPARE(app.Sorvendix_Basic_Settings_Array[9], byte(0x22));
        QVERIFY(Decode(Settings_Dump(0x01, 39), 1));
        QCOMPARE(app.Sorvendix_Basic_Settings_Array[15], byte(0x20 + 36));
        // An all-zero dump with the Tarnwick's byte stores nothing; one with the Sorvendix's is stored.
        const QByteArray before = Table(app.Sorvendix_Basic_Settings_Array);
        QVERIFY(Decode(Settings_Dump(0x00, 39, 0).replace(6, 20, QByteArray(20, 0)), 1));
        QCOMPARE(Table(app.Sorvendix_Basic_Settings_Array), before);
        QVERIFY(Decode(Settings_Dump(0x01, 39, 0).replace(6, 32, QByteArray(32, 0)), 1));
        QCOMPARE(app.Sorvendix_Basic_Settings_Array[0], byte(0));
        // The unit output (bit 6 of byte 0) stays the program's, whatever the pedal reports.
        app.Sorvendix_Basic_Settings_Array[0] = 0x40;
        QVERIFY(Decode(Settings_Dump(0x01, 39, 0x30), 1));
        QCOMPARE(app.Sorvendix_Basic_Settings_Array[0], byte(0x76));
        app.Wah_Basic_Settings_Array[0] = 0x00;
        QVERIFY(Decode(Settings_Dump(0x00, 39, 0x74), 0));
        QCOMPARE(app.Wah_Basic_Settings_Array[0], byte(0x3A));
    }

    void names_are_taken_up_to_the_f7()
    {
        App().Sorvendix_Device_Name = "Old";
        const QString tarnwick = App().Wah_Presets_Array[127]->Name;
        QVERIFY(Decode(Msg("F0006B3D0063F7")));
        QCOMPARE(App().Sorvendix_Device_Name, QString());
        QVERIFY(Decode(Msg("F0006B3D006341422043F7")));
        QCOMPARE(App().Sorvendix_Device_Name, QString("AB C"));
        QVERIFY(Decode(Msg("F0006B3D01657F5475626BF7")));
        QCOMPARE(App().Sorvendix_Presets_Array[127]->Name, QString("Tubk"));
        QCOMPARE(App().Wah_Presets_Array[127]->Name, tarnwick);
    }

    void mailbox_keeps_the_last_message_and_leaves_older_cells()
    {
        const QByteArray a = Msg("F0006B3D01630102030405F7");
        const QByteArray b = Msg("F0006B3D017B00F7");
        Pedals::Store_Reply(*w, 1, reinterpret_cast<const byte*>(a.constData()), a.size());
        QVERIFY(w->m_sysExAvailable);
        w->m_sysExAvailable = false;
        Pedals::Store_Reply(*w, 2, reinterpret_cast<const byte*>(b.constData()), b.size());
        QVERIFY(w->m_sysExAvailable);
        QCOMPARE(w->m_sysex_data_len, qint64(8));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(w->m_sysex_data.data()), 12), b + a.mid(8));
        QVERIFY(Pedals::Wah_Sysex_Data_Received());
    }

    // Program Change following: the pedal list by tag, the page of the selected tab and its row.
    void program_changes_move_the_pedal_list_and_the_page()
    {
        auto* list = w->Get<Platform::List_Box>(QStringLiteral("Wah_Listbox_Presets"));
        QVERIFY(list);
        w->Get<Platform::Popup_Menu>(QStringLiteral("Wah_Effects_Model_Selector"))->Set_List_Index(0);
        list->Press_Header(0);  // sorted descending: positions no longer equal preset numbers
        QList<int> rewritten;
        Pedals::Wah_Hooks().Tarnwick.Rewrite_Preset = [&](int n) { rewritten << n; };
        Pedals::Wah_Hooks().Tarnwick.Select_Preset = nullptr;

        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        Platform::Tab_Panel* tabs = w->TabPanel_Main();
        tabs->Set_Value(0);
        w->Last_Selected_Tab = 0;
        Pedals::Midi_Received(*w, 3, 0xC4, 37, 0);  // channel 5, pedal interface
        QCOMPARE(list->Row_Tag(list->List_Index()).toInt(), 37);
        QVERIFY(!w->Flag_Preset_Loading);
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
        QCOMPARE(w->Popup("R_Show_PageA_Main")->List_Index(), 3);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Field("R_Text_Preset_Name", 7)));

        // Port B selected: interface 1 leaves the pedal alone, interface 2 moves it.
        w->Radio("Wah_Zubrak_Midi_Port", 1)->Set_Value(true);
        Pedals::Midi_Received(*w, 1, 0xC0, 20, 0);
        QCOMPARE(list->Row_Tag(list->List_Index()).toInt(), 37);
        Pedals::Midi_Received(*w, 2, 0xC0, 20, 0);
        QCOMPARE(list->Row_Tag(list->List_Index()).toInt(), 20);

        // Not a Program Change: nothing moves.
        Pedals::Midi_Received(*w, 3, 0xB0, 99, 0);
        QCOMPARE(list->Row_Tag(list->List_Index()).toInt(), 20);
        QCOMPARE(w->Popup("R_Show_PageA_Main")->List_Index(), 2);

        // MIDI Mapping tab, interface 6, "1-128" numbering: the second page chooser; program 127 is
        // the last row of the short last page. Interface 7 on the Loops tab moves nothing.
        w->Last_Selected_Tab = 2;
        w->Popup("PC_Show_0_127_Main")->Set_List_Index(1);
        Pedals::Midi_Received(*w, 6, 0xC0, 127, 0);
        QCOMPARE(w->Popup("PC_Show_PageB_Main")->List_Index(), 12);
        w->Last_Selected_Tab = 0;
        Pedals::Midi_Received(*w, 7, 0xC0, 55, 0);
        QCOMPARE(w->Popup("R_Show_PageA_Main")->List_Index(), 2);
        // A receive channel that does not match.
        w->Popup("R_RXCH_Main")->Set_List_Index(6);
        Pedals::Midi_Received(*w, 6, 0xC4, 99, 0);
        QCOMPARE(w->Popup("R_Show_PageA_Main")->List_Index(), 2);
        Pedals::Midi_Received(*w, 6, 0xC5, 99, 0);
        QCOMPARE(w->Popup("R_Show_PageA_Main")->List_Index(), 9);
    }

    void sorvendix_list_is_searched_by_tag()
    {
        auto* list = w->Get<Platform::List_Box>(QStringLiteral("Sorvendix_Listbox_Presets"));
        w->Get<Platform::Popup_Menu>(QStringLiteral("Wah_Effects_Model_Selector"))->Set_List_Index(1);
        list->Delete_All_Rows();
        for (int tag : {3, 40, 7}) {
            list->Add_Row(QStringList{QString::number(tag + 1), "x"});
            list->Set_Row_Tag(list->Last_Index(), tag);
        }
        list->Set_List_Index(0);
        QList<int> rewritten;
        Pedals::Wah_Hooks().Sorvendix.Rewrite_Preset = [&](int n) { rewritten << n; };
        Pedals::Midi_Received(*w, 5, 0xC0, 40, 0);
        QCOMPARE(list->List_Index(), 1);
        QCOMPARE(rewritten, QList<int>{40});
        Pedals::Midi_Received(*w, 5, 0xC0, 41, 0);
        QCOMPARE(list->List_Index(), 1);
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
    }

    // The link hands a burst over newest first; the pages still end on the newest program.
    void a_burst_ends_on_the_newest_program()
    {
        w->Last_Selected_Tab = 0;
        w->Popup("R_RXCH_Main")->Set_List_Index(0);
        for (int program : {95, 45, 15})  // as delivered: 95 came last, 15 first
            Pedals::Queue_Midi_Received(6, 0xC0, byte(program), 0);
        QTRY_COMPARE(w->Popup("R_Show_PageA_Main")->List_Index(), 9);
    }
};

QTEST_MAIN(Tst_Pedal_Replies)
#include "tst_pedal_replies.moc"
