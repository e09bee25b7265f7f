// Both pedal pages end to end: edits on the real pages go through the simulated unit to the
// simulated pedal, with the bytes the unit was asked to send on the pedal's output.
#include "../advanced/tst_advanced_fixture.h"
#include "Line_Peer.h"
#include "UnitSim.h"
#include "Transfer_Messages.h"

#include "../support/Fresh_Application.h"
#include "../support/Modal_Watchdog.h"
#include "advanced/Super_User_Page.h"
#include "app/Flag_Guard.h"
#include "common_windows/Status_Windows.h"
#include "common_windows/Window_StringInputDialog.h"
#include "dialogs/Window_PresetStoreDialog.h"
#include "link/LinkWindows.h"
#include "pedals/Pedal_Connection_Panel.h"
#include "pedals/Pedal_Link.h"
#include "pedals/Pedal_Transfers.h"
#include "pedals/Sorvendix_Page.h"
#include "pedals/Wah_Bank.h"
#include "pedals/Wah_Hooks.h"
#include "pedals/Wah_Page.h"

#include <QJsonArray>
#include <QTabBar>
#include <QTemporaryDir>

namespace {
// Every message the unit was asked to send, "command: output byte and bytes" in hex.
QStringList Sent(const QJsonObject& dump)
{
    QStringList out;
    for (const QJsonValue& m : dump["midi"].toArray())
        out << m.toObject()["command"].toString() + QStringLiteral(": ")
                   + QString::fromLatin1(UnitSim::Bytes(m.toObject()["bytes"]).toHex(' ').toUpper());
    return out;
}

// The output byte (01 Out A, 02 Out B) of every system-exclusive message the unit was asked to send.
QStringList Sysex_Outputs(const QJsonObject& dump)
{
    QStringList out;
    for (const QJsonValue& m : dump["midi"].toArray())
        if (m.toObject()["command"].toString() == QLatin1String("send_sysex"))
            out << QString::fromLatin1(UnitSim::Bytes(m.toObject()["bytes"]).left(1).toHex());
    return out;
}

const QString Msg_Timeout = QStringLiteral("Error: Timeout while communicating with PNR | JWF | Zubrak");

// A model's bank as the program holds it: presets, names and settings as its file has them, the
// whole basic settings table and (Sorvendix) the device name.
QByteArray Bank_Bytes(int model)
{
    KelmiranApp& app = App();
    QByteArray b = Wah_Bank::Write(app.Capture_Wah_Bank(model == 0 ? Wah_Bank::Model::Tarnwick : Wah_Bank::Model::Sorvendix));
    const auto& settings = model == 0 ? app.Wah_Basic_Settings_Array : app.Sorvendix_Basic_Settings_Array;
    b.append(reinterpret_cast<const char*>(settings.data()), qsizetype(settings.size()));
    if (model != 0)
        b.append(app.Sorvendix_Device_Name.toUtf8());
    return b;
}

// Messages the simulated pedal of a model has heard.
int Heard(const QJsonObject& dump, int model)
{
    return dump["pedals"].toObject()[model == 0 ? "tarnwick" : "sorvendix"].toObject()["requests"].toInt();
}

// Connection searches the unit has seen (each begins with SYNC).
int Syncs(const QJsonObject& dump)
{
    int n = 0;
    for (const QJsonValue& line : dump["received"].toArray())
        n += line.toString() == QLatin1String("SYNC");
    return n;
}

// The messages shown after the question that starts a transfer, each with its explanation.
QStringList Told_After_The_Question()
{
    QStringList told;
    const QList<Platform::Seam::Asked_Dialog> asked = Platform::Seam::Asked();
    for (qsizetype i = 1; i < asked.size(); ++i)
        told << asked[i].request.message + (asked[i].request.explanation.isEmpty() ? QString() : " / " + asked[i].request.explanation);
    return told;
}
}  // namespace

class Tst_Pedal_Pages_Sim : public QObject {
    Q_OBJECT
    UnitSim sim;
    Window_Main_Class* w = nullptr;

    // The unit behind the peer when one is given: the link then goes through it.
    bool Start(const QStringList& options, int model, Line_Peer* peer = nullptr, int junk_every_ms = 0,
               const QString& junk_line = {})
    {
        w = AdvancedFixture::Fresh_Window(false);  // the real layouts
        Pedals::Set_Link(nullptr);
        w->Wah()->Wah_Effects_Model_Selector()->Set_List_Index(model);
        if (!sim.Start(options, !peer)) {
            qWarning() << sim.Error();
            return false;
        }
        if (peer && !peer->Start(sim.Device_Path(), junk_every_ms, junk_line)) {
            qWarning() << peer->Error();
            return false;
        }
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        Platform::Seam::Clear();
        return App().ComPort->ConnectToZubrak();
    }

    // The window shown on the pedal tab, chosen with a click on its tab.
    void Show_Pedal_Tab()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTabBar* bar = w->TabPanel_Main()->Tab_Bar();
        int tab = -1;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == QLatin1String("Effects Devices"))
                tab = i;
        QVERIFY(tab >= 0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QCOMPARE(w->TabPanel_Main()->Value(), tab);
    }
    Platform::Radio_Button* Port(int index) { return w->Pedal_Connection()->Wah_Zubrak_Midi_Port(index); }

private slots:
    void cleanup()
    {
        if (w)
            w->hide();
        sim.Stop();
        Pedals::Wah_Hooks() = Pedals::Wah_Hook_Set();
    }
    void cleanupTestCase() { Window_Main_Discard(); }

    void tarnwickEditsReachThePedal()
    {
        QVERIFY(Start({"--pedal", "tarnwick:A", "--unpaced"}, 0));
        Wah_Page& p = *w->Wah();
        p.Wah_Q()->Set_Value(p.Wah_Q()->Value() == 60 ? 61 : 60);
        p.Wah_Tap_CC()->Set_List_Index(21);
        const QStringList sent = Sent(sim.Dump());
        QVERIFY2(sent.contains(QStringLiteral("send_midi: 01 B0 5B ") + QString::number(p.Wah_Q()->Value(), 16).toUpper()),
                 qPrintable(sent.join('\n')));
        QCOMPARE(sent.last(), QStringLiteral("send_sysex: 01 F0 00 6B 3D 00 75 15 F7"));
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
    }

    // Read All asks, reads the settings and every preset, and shows the first row without an error.
    void tarnwickReadAll()
    {
        QVERIFY(Start({"--pedal", "tarnwick:A", "--unpaced"}, 0));
        Wah_Page& p = *w->Wah();
        p.Wah_Midi_Out_or_Thru(0)->click();
        Platform::Seam::Clear();
        p.Wah_Btn_Read_DidIro()->Push();
        QCOMPARE(Platform::Seam::Asked().size(), 1);  // the question only
        const QStringList sent = Sent(sim.Dump());
        QVERIFY2(sent.contains(QStringLiteral("send_sysex: 01 F0 00 6B 3D 00 7E 7F F7")), qPrintable(sent.join('\n')));
        QCOMPARE(p.Shown_Preset(), p.Wah_Listbox_Presets()->Row_Tag(0).toInt());
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
    }

    // The Tarnwick's firmware label shows the version bytes of the settings read as they stand,
    // 0.00 included: before any read and after a pedal that reports none.
    void tarnwickFirmwareLabelShowsTheBytes_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << 0 << 0 << "Firmware Version: 0.00";
        QTest::newRow("minor below 10") << 1 << 5 << "Firmware Version: 1.05";
        QTest::newRow("minor 0") << 2 << 0 << "Firmware Version: 2.00";
        QTest::newRow("minor from 10") << 12 << 40 << "Firmware Version: 12.40";
    }
    void tarnwickFirmwareLabelShowsTheBytes()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, shown);
        const QString state = sim.Write_State(QJsonObject{
            {"pedals", QJsonObject{{"tarnwick", QJsonObject{{"port", "A"},
                                                             {"settings", QStringLiteral("10 00 10 00 00 0E 0A 00 00 00 %1 %2")
                                                                              .arg(major, 2, 16, QLatin1Char('0'))
                                                                              .arg(minor, 2, 16, QLatin1Char('0'))}}}}}});
        QVERIFY(Start({"--unpaced", "--state", state}, 0));
        Wah_Page& p = *w->Wah();
        QCOMPARE(p.Wah_FW_Version_Display()->text(), QStringLiteral("Firmware Version: 0.00"));
        p.Wah_Midi_Out_or_Thru(0)->click();
        Platform::Seam::Clear();
        p.Wah_Btn_Read_DidIro()->Push();
        QCOMPARE(int(App().Wah_Basic_Settings_Array[10]), major);
        QCOMPARE(p.Wah_FW_Version_Display()->text(), shown);
        QCOMPARE(Platform::Seam::Asked().size(), 1);  // the question only
    }

    void sorvendixEditsReachThePedal()
    {
        QVERIFY(Start({"--pedal", "sorvendix:A", "--unpaced"}, 1));
        Sorvendix_Page& p = *w->Sorvendix();
        p.Sorvendix_Setting_Disable_Time()->Set_List_Index(127);
        p.Sorvendix_Frequency()->Set_Value(p.Sorvendix_Frequency()->Value() == 9 ? 10 : 9);
        const QStringList sent = Sent(sim.Dump());
        QVERIFY2(sent.contains(QStringLiteral("send_sysex: 01 F0 00 6B 3D 01 72 7F F7")), qPrintable(sent.join('\n')));
        QVERIFY(sent.last().startsWith(QStringLiteral("send_midi: 01 B0 5D")));
    }

    // A Sorvendix on Out B: chosen with the "B" button, Read All and Read One ask it there from the
    // first request to the last, and the button stays the output messages go to.
    void sorvendixOnOutBIsRead()
    {
        QJsonArray names;
        for (int i = 0; i < 128; ++i)
            names.append(i == 2 ? QStringLiteral("Crunch") : QString());
        const QString state =
            sim.Write_State(QJsonObject{{"pedals", QJsonObject{{"sorvendix", QJsonObject{{"port", "B"}, {"names", names}}}}}});
        QVERIFY(Start({"--unpaced", "--state", state}, 1));
        Show_Pedal_Tab();
        Sorvendix_Page& p = *w->Sorvendix();
        QTest::mouseClick(Port(1), Qt::LeftButton);
        QVERIFY(Port(1)->Value());
        QTest::mouseClick(p.Sorvendix_Btn_Preset_ReadAll(), Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages().size(), 1);  // the question only
        QTest::mouseClick(p.Sorvendix_Btn_Preset_Read(), Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages().size(), 1);
        const QStringList outputs = Sysex_Outputs(sim.Dump());
        QCOMPARE(outputs.size(), 2 + 2 * 128 + 2);  // name and settings, every preset, then preset 2 again
        QCOMPARE(App().Sorvendix_Presets_Array[2]->Name, QStringLiteral("Crunch"));
        QCOMPARE(outputs.count(QStringLiteral("02")), outputs.size());
        QVERIFY(Port(1)->Value() && !Port(0)->Value());
        QCOMPARE(Pedals::Get_Wah_MIDI_Port(), quint8(2));
        QVERIFY(!Window_ProgressWheel::Shared_If_Open() && !Window_ProgressDialog::Shared_If_Open());
    }

    // A read that ends with a message has closed its busy wheel or progress window first, and
    // neither is left open afterwards.
    void noTransferWindowOutlivesItsTransfer_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("all: a name unanswered") << true << "silent@3" << "Error reading Preset Name.";
        QTest::newRow("all: a preset cut short") << true << "truncated@4" << "Not all Bytes Recevied (39)";
        QTest::newRow("one: the name unanswered") << false << "silent@1" << "Error reading Preset Name.";
        QTest::newRow("one: the preset unanswered") << false << "silent@2" << Pedals::Msg_No_Contact_Tarnwick;
    }
    void noTransferWindowOutlivesItsTransfer()
    {
        QFETCH(bool, all);
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QVERIFY(Start({"--pedal", "sorvendix:A", "--unpaced", "--pedal-fault", fault}, 1));
        Show_Pedal_Tab();
        Sorvendix_Page& p = *w->Sorvendix();
        QTest::mouseClick(all ? p.Sorvendix_Btn_Preset_ReadAll() : p.Sorvendix_Btn_Preset_Read(), Qt::LeftButton);
        QVERIFY2(Platform::Seam::Asked_Messages().contains(message), qPrintable(Platform::Seam::Asked_Messages().join('|')));
        QCOMPARE(Told_Over_A_Transfer_Window(), QStringList());
        QVERIFY(!Window_ProgressWheel::Shared_If_Open() && !Window_ProgressDialog::Shared_If_Open());
    }

    // A Read All (or the Tarnwick's Read One) that fails part of the way stops at the failure, shows
    // one message over no transfer window, and leaves both banks, the settings and the page as they
    // were.
    void readAllThatFailsChangesNothing_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("heard");  // the pedal hears nothing after the failure
        QTest::addColumn<bool>("one");   // Read One instead of Read All
        const QString no_contact = Pedals::Msg_No_Contact_Tarnwick;
        QTest::newRow("Sorvendix silent") << 1 << QStringList{"--pedal-fault", "silent"} << Pedals::Msg_No_Contact_Sorvendix << 1 << false;
        QTest::newRow("Sorvendix settings cut")
            << 1 << QStringList{"--pedal-settings-length", "27", "--pedal-fault", "truncated@2"} << "Data Dump Error 26" << 2 << false;
        // Another maker's message is no answer: the read reports the answer it did not get.
        QTest::newRow("Sorvendix device name of another maker")
            << 1 << QStringList{"--pedal-fault", "foreign-id@1"} << Pedals::Msg_No_Contact_Sorvendix << 1 << false;
        QTest::newRow("Sorvendix name of another maker")
            << 1 << QStringList{"--pedal-fault", "foreign-id@9"} << "Error reading Preset Name." << 9 << false;
        QTest::newRow("Sorvendix silent part-way") << 1 << QStringList{"--pedal-fault", "silent@40"} << no_contact << 40 << false;
        QTest::newRow("Sorvendix unit lost") << 1 << QStringList{"--silent-at-sysex", "30"} << Msg_Timeout << 29 << false;
        // The Tarnwick page first sends its channel setting (heard first), then reads.
        QTest::newRow("Tarnwick silent") << 0 << QStringList{"--pedal-fault", "silent@2+"} << no_contact << 2 << false;
        QTest::newRow("Tarnwick silent part-way") << 0 << QStringList{"--pedal-fault", "silent@40"} << no_contact << 40 << false;
        QTest::newRow("Tarnwick unit lost") << 0 << QStringList{"--silent-at-sysex", "30"} << Msg_Timeout << 29 << false;
        QTest::newRow("Tarnwick preset of another maker") << 0 << QStringList{"--pedal-fault", "foreign-id@5"} << no_contact << 5 << false;
        QTest::newRow("Tarnwick unit lost at the channel setting")
            << 0 << QStringList{"--silent-at-sysex", "1"} << Msg_Timeout << 0 << false;
        QTest::newRow("Tarnwick Read One, unit lost at the channel setting")
            << 0 << QStringList{"--silent-at-sysex", "1"} << Msg_Timeout << 0 << true;
        // A preset dump is filed by its device byte: one of the other model answers no read.
        QTest::newRow("Tarnwick preset of the other model")
            << 0 << QStringList{"--pedal-fault", "other-device@5"} << no_contact << 5 << false;
        QTest::newRow("Sorvendix preset of the other model")
            << 1 << QStringList{"--pedal-fault", "other-device@4"} << no_contact << 4 << false;
    }
    void readAllThatFailsChangesNothing()
    {
        QFETCH(int, model);
        QFETCH(QStringList, faults);
        QFETCH(QString, message);
        QFETCH(int, heard);
        QFETCH(bool, one);
        QVERIFY(Start(QStringList{"--unpaced", "--pedal", model == 0 ? "tarnwick:A" : "sorvendix:A"} + faults, model));
        Show_Pedal_Tab();
        KelmiranApp& app = App();
        // A bank unlike the pedal's, a preset other than the first shown.
        Platform::List_Box* list = nullptr;
        QWidget* button = nullptr;
        std::function<QString()> shown;
        if (model == 0) {
            Wah_Page& p = *w->Wah();
            for (auto& preset : app.Wah_Presets_Array)
                preset->Wah_Q = 50;
            app.Wah_Basic_Settings_Array[2] = 33;
            const Flag_Guard quiet(w->Flag_Do_not_send_Data_to_Wah, true);
            p.Wah_Distribute_Basic_Settings();
            list = p.Wah_Listbox_Presets();
            button = one ? p.Wah_Btn_Read_Preset() : p.Wah_Btn_Read_DidIro();
            button->setEnabled(true);
            shown = [&p] {
                return QStringLiteral("%1 %2 %3").arg(p.Shown_Preset()).arg(p.Wah_Q()->Value()).arg(p.Wah_Disable_Time()->List_Index());
            };
        } else {
            Sorvendix_Page& p = *w->Sorvendix();
            app.Sorvendix_Device_Name = QStringLiteral("Before");
            app.Sorvendix_Basic_Settings_Array[2] = 33;
            const Flag_Guard quiet(w->Flag_Do_not_send_Data_to_Wah, true);
            p.Sorvendix_Distribute_Basic_Settings();
            list = p.Sorvendix_Listbox_Presets();
            button = p.Sorvendix_Btn_Preset_ReadAll();
            shown = [&p] {
                return QStringLiteral("%1 %2 %3 %4")
                    .arg(p.Shown_Preset())
                    .arg(p.Sorvendix_QFactor()->Value())
                    .arg(p.Sorvendix_Setting_Disable_Time()->List_Index())
                    .arg(p.Sorvendix_StaticTitle_BasicSetings()->Text());
            };
        }
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(2)).center());
        const QString page_before = shown();
        const int row_before = list->List_Index();
        const QByteArray bank_before = Bank_Bytes(model);
        const QByteArray other_bank_before = Bank_Bytes(1 - model);
        const bool save_mark = app.Item_Flag(0, QStringLiteral("FileSaveWah"));
        const int syncs = Syncs(sim.Dump());
        Platform::Seam::Clear();

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(one ? Platform::Seam::Asked_Messages() : Told_After_The_Question(), QStringList{message});
        QCOMPARE(Told_Over_A_Transfer_Window(), QStringList());
        QVERIFY(!Window_ProgressWheel::Shared_If_Open() && !Window_ProgressDialog::Shared_If_Open());
        QCOMPARE(Bank_Bytes(model), bank_before);
        QCOMPARE(Bank_Bytes(1 - model), other_bank_before);
        QCOMPARE(list->List_Index(), row_before);
        QCOMPARE(shown(), page_before);
        QCOMPARE(app.Item_Flag(0, QStringLiteral("FileSaveWah")), save_mark);
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
        if (message == Msg_Timeout) {
            QVERIFY(!app.ComPort->IsConnected());
            sim.Set_Silent(false);
        }
        const QJsonObject after = sim.Dump();
        QCOMPARE(Heard(after, model), heard);
        QCOMPARE(Syncs(after), syncs);  // no search for the unit
    }

    // Junk in place of the unit's answers, every 100 ms or every second (a wrong device on the
    // port, a line fault), from the read's 10th line, or from its 3rd where it connects first (in
    // the hardware read): Read All fails within seconds with one message and the bank as it was.
    // So does "OK" in place of every answer from the read's 2nd line: once a message's END has
    // gone out, an "OK" is no answer, and the send times out.
    void readAllWithJunkInPlaceOfAnswersFails_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("connects");  // the link is closed before: the read connects first
        QTest::addColumn<int>("interval");  // milliseconds between junk lines
        QTest::addColumn<QString>("line");  // the same line every time; empty: numbered junk
        QTest::addColumn<int>("from");      // the read's first line that gets it
        QTest::addColumn<QString>("message");
        for (int interval : {100, 1000}) {
            const QByteArray every = interval == 100 ? ", every 100 ms" : ", every second";
            const QString junk_fails = ZubrakSerialPort::Msg_Comm_Error();
            QTest::newRow("Tarnwick" + every) << 0 << false << interval << QString() << 10 << junk_fails;
            QTest::newRow("Tarnwick, connecting first" + every) << 0 << true << interval << QString() << 3 << junk_fails;
            QTest::newRow("Sorvendix" + every) << 1 << false << interval << QString() << 10 << junk_fails;
        }
        QTest::newRow("Tarnwick, OK every 20 ms") << 0 << false << 20 << "OK" << 2 << Msg_Timeout;
        QTest::newRow("Sorvendix, OK every 20 ms") << 1 << false << 20 << "OK" << 2 << Msg_Timeout;
    }
    void readAllWithJunkInPlaceOfAnswersFails()
    {
        QFETCH(int, model);
        QFETCH(bool, connects);
        QFETCH(int, interval);
        QFETCH(QString, line);
        QFETCH(int, from);
        QFETCH(QString, message);
        Line_Peer peer;
        QVERIFY(Start({"--unpaced", "--pedal", model == 0 ? "tarnwick:A" : "sorvendix:A"}, model, &peer, interval,
                      line));
        Show_Pedal_Tab();
        QWidget* button = w->Sorvendix()->Sorvendix_Btn_Preset_ReadAll();
        if (model == 0) {
            w->Wah()->Wah_Midi_Out_or_Thru(0)->click();  // "Out" lets Read All be clicked
            button = w->Wah()->Wah_Btn_Read_DidIro();
        }
        if (connects)
            App().Zubrak_Close_Communication();
        const QByteArray bank_before = Bank_Bytes(model);
        Platform::Seam::Clear();
        QVERIFY2(peer.Junk_From(from), qPrintable(peer.Error()));
        peer.Quiet_After(5000);

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(!peer.Quieted(), "the read still ran 5 s after it began");
        QCOMPARE(Told_After_The_Question(), QStringList{message});
        QCOMPARE(Told_Over_A_Transfer_Window(), QStringList());
        QVERIFY(!Window_ProgressWheel::Shared_If_Open() && !Window_ProgressDialog::Shared_If_Open());
        QCOMPARE(Bank_Bytes(model), bank_before);
        QVERIFY(!App().ComPort->IsConnected());
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
    }

    // A pedal that puts the other model's device byte into a name or a settings dump is still the
    // one asked: Read All completes, the names are set, and the settings land in the table of the
    // model chosen, never in the other one.
    void readAllTakesAnswersWhateverTheirDeviceByte_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("at");  // the message whose answer carries the other byte
        QTest::newRow("Sorvendix device name") << 1 << 1;
        QTest::newRow("Sorvendix settings") << 1 << 2;
        QTest::newRow("Sorvendix preset 0's name") << 1 << 3;
        QTest::newRow("Tarnwick settings") << 0 << 3;  // after the "Out" click's and the read's channel setting
    }
    void readAllTakesAnswersWhateverTheirDeviceByte()
    {
        QFETCH(int, model);
        QFETCH(int, at);
        QJsonObject pedal{{"port", "A"}, {"settings", "10 05 10 21 07 0E 32 28 00 00 03 2D 00 00 00 00"}};
        if (model == 1)
            pedal["names"] = QJsonArray{"Lead"};
        const QString state =
            sim.Write_State(QJsonObject{{"pedals", QJsonObject{{model == 0 ? "tarnwick" : "sorvendix", pedal}}}});
        QVERIFY(Start({"--unpaced", "--state", state, "--pedal-fault", QStringLiteral("other-device@%1").arg(at)}, model));
        Show_Pedal_Tab();
        KelmiranApp& app = App();
        app.Sorvendix_Device_Name.clear();
        app.Sorvendix_Presets_Array[0]->Name.clear();
        app.Wah_Basic_Settings_Array.fill(0);
        app.Sorvendix_Basic_Settings_Array.fill(0);
        QWidget* button = w->Sorvendix()->Sorvendix_Btn_Preset_ReadAll();
        if (model == 0) {
            w->Wah()->Wah_Midi_Out_or_Thru(0)->click();  // "Out" lets Read All be clicked
            button = w->Wah()->Wah_Btn_Read_DidIro();
        }
        const QByteArray other_before = Bank_Bytes(1 - model);
        const int heard_before = model == 0 ? 1 : 0;  // the "Out" click's setting
        QCOMPARE(Heard(sim.Dump(), model), heard_before);
        Platform::Seam::Clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages().size(), 1);  // the question only
        QCOMPARE(Heard(sim.Dump(), model), heard_before + (model == 0 ? 2 + 128 : 2 + 2 * 128));
        const auto& settings = model == 0 ? app.Wah_Basic_Settings_Array : app.Sorvendix_Basic_Settings_Array;
        QCOMPARE(int(settings[3]), 0x21);
        QCOMPARE(int(settings[10]), 3);
        QCOMPARE(int(settings[11]), 0x2D);
        QCOMPARE(Bank_Bytes(1 - model), other_before);
        if (model == 1) {
            QCOMPARE(app.Sorvendix_Device_Name, QStringLiteral("Sorvendix"));
            QCOMPARE(app.Sorvendix_Presets_Array[0]->Name, QStringLiteral("Lead"));
        }
    }

    // The hidden area of the Sorvendix page reads the pairing code: the code is shown once, after the
    // busy wheel closed, and the transfer ends as a success, whatever device byte the answer
    // carries; a missing or invalid answer is the transfer's one failure.
    void pairingCodeRead_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("failed");
        const QString code = QStringLiteral("Pairing Code: 11259375");  // the simulated pedal's 0ABCDEF
        QTest::newRow("answered") << QStringList() << code << false;
        QTest::newRow("answered with the Tarnwick's byte") << QStringList{"--pedal-fault", "other-device"} << code << false;
        QTest::newRow("unanswered") << QStringList{"--pedal-fault", "silent"} << Pedals::Msg_No_Contact_Device << true;
        QTest::newRow("cut short") << QStringList{"--pedal-fault", "truncated"} << "Invalid Data received" << true;
    }
    void pairingCodeRead()
    {
        QFETCH(QStringList, faults);
        QFETCH(QString, told);
        QFETCH(bool, failed);
        QVERIFY(Start(QStringList{"--unpaced", "--pedal", "sorvendix:A"} + faults, 1));
        Show_Pedal_Tab();
        QWidget* area = w->Sorvendix()->Rectangle1();
        QVERIFY(area->isVisible());
        Platform::Seam::Clear();
        {
            // A transfer around the press: the pairing code read's outcome is kept for it. Pressed
            // by code, as no click reaches the window while a transfer runs.
            ZubrakSerialPort::Transfer around(App().ComPort);
            Platform::As_Control(area)->Fire(QStringLiteral("MouseDown"));
            QCOMPARE(around.Failed(), failed);
            QCOMPARE(Platform::Seam::Asked_Messages(), QStringList());
        }
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{told});
        QCOMPARE(Heard(sim.Dump(), 1), 1);
        // Alone, the click tells the same once, over no transfer window.
        Platform::Seam::Clear();
        QTest::mouseClick(area, Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{told});
        QCOMPARE(Told_Over_A_Transfer_Window(), QStringList());
        QVERIFY(!Window_ProgressWheel::Shared_If_Open());
    }

    // Read One takes only the pedal's own answer to each of its requests (the Sorvendix's name and
    // preset, the Tarnwick's preset): another maker's message, a preset of the other model or an
    // answer that comes before the unit took the request is no answer, and a read without one says
    // so once and leaves both banks as they were, the preset's name included.
    void readOneThatFailsChangesNothing_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("message");  // told once for every click
        QTest::newRow("a name of another maker") << 1 << QStringList{"--pedal-fault", "foreign-id@1"} << 1 << "Error reading Preset Name.";
        QTest::newRow("a preset of another maker")
            << 1 << QStringList{"--pedal-fault", "foreign-id@2"} << 1 << Pedals::Msg_No_Contact_Tarnwick;
        // The first read's name comes while the second read's request is sent.
        QTest::newRow("a late name") << 1 << QStringList{"--pedal-fault", "held@1", "--pedal-fault", "silent@2"} << 2
                                     << "Error reading Preset Name.";
        QTest::newRow("the preset unanswered") << 1 << QStringList{"--pedal-fault", "silent@2"} << 1 << Pedals::Msg_No_Contact_Tarnwick;
        QTest::newRow("a preset of the other model")
            << 1 << QStringList{"--pedal-fault", "other-device@2"} << 1 << Pedals::Msg_No_Contact_Tarnwick;
        // The Tarnwick hears the "Out" click's and the read's channel settings before the read.
        QTest::newRow("Tarnwick, a preset of the other model")
            << 0 << QStringList{"--pedal-fault", "other-device@3"} << 1 << Pedals::Msg_No_Contact_Tarnwick;
        QTest::newRow("unit lost") << 1 << QStringList{"--silent-at-sysex", "1"} << 1 << Msg_Timeout;
    }
    void readOneThatFailsChangesNothing()
    {
        QFETCH(int, model);
        QFETCH(QStringList, faults);
        QFETCH(int, clicks);
        QFETCH(QString, message);
        QVERIFY(Start(QStringList{"--unpaced", "--pedal", model == 0 ? "tarnwick:A" : "sorvendix:A"} + faults, model));
        Show_Pedal_Tab();
        Platform::List_Box* list = w->Sorvendix()->Sorvendix_Listbox_Presets();
        QWidget* read = w->Sorvendix()->Sorvendix_Btn_Preset_Read();
        if (model == 0) {
            w->Wah()->Wah_Midi_Out_or_Thru(0)->click();  // "Out" lets Read One be clicked
            list = w->Wah()->Wah_Listbox_Presets();
            read = w->Wah()->Wah_Btn_Read_Preset();
        }
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(2)).center());
        const qint64 preset = w->Shown_Pedal_Preset();
        // The pedal's presets are zeros with empty names.
        if (model == 0)
            QVERIFY(App().Wah_Presets_Array[preset]->Wah_Q != 0);
        else
            QVERIFY(!App().Sorvendix_Presets_Array[preset]->Name.isEmpty());
        const QByteArray bank_before = Bank_Bytes(model);
        const QByteArray other_bank_before = Bank_Bytes(1 - model);
        const QString name_cell = list->Cell(2, 1);
        const int syncs = Syncs(sim.Dump());
        Platform::Seam::Clear();
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(read, Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList(clicks, message));
        QCOMPARE(Told_Over_A_Transfer_Window(), QStringList());
        QVERIFY(!Window_ProgressWheel::Shared_If_Open() && !Window_ProgressDialog::Shared_If_Open());
        QCOMPARE(Bank_Bytes(model), bank_before);
        QCOMPARE(Bank_Bytes(1 - model), other_bank_before);
        QCOMPARE(list->Cell(2, 1), name_cell);
        QCOMPARE(w->Shown_Pedal_Preset(), preset);
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
        if (message == Msg_Timeout)
            sim.Set_Silent(false);
        QCOMPARE(Syncs(sim.Dump()), syncs);
    }

    // Another maker's device that talks on the pedal's MIDI input just before the pedal answers
    // changes nothing: each read takes the pedal's own answer and completes.
    void aForeignMessageBeforeTheAnswerIsIgnored_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("request");  // the request the other device's message follows
        QTest::addColumn<int>("heard");
        QTest::newRow("Sorvendix Read All") << 1 << "Read All" << "01 F0 00 6B 3D 01 7E 05" << 2 + 2 * 128;
        QTest::newRow("Sorvendix Read One") << 1 << "Read One" << "01 F0 00 6B 3D 01 7E" << 2;
        QTest::newRow("super-user settings") << 1 << "Read Basic Settings" << "01 F0 00 6B 3D 01 6E" << 2;
        QTest::newRow("Tarnwick Read All") << 0 << "Read All" << "01 F0 00 6B 3D 00 7E 05" << 1 + 1 + 128;
    }
    void aForeignMessageBeforeTheAnswerIsIgnored()
    {
        QFETCH(int, model);
        QFETCH(QString, button);
        QFETCH(QString, request);
        QFETCH(int, heard);
        // Paced: the other device's message (after the unit's END) comes before the pedal's answer.
        QVERIFY(Start({"--pedal", model == 0 ? "tarnwick:A" : "sorvendix:A", "--on-midi",
                       request + QStringLiteral("=$S01F0002033010203F7")},
                      model));
        QWidget* target = w->Super_User()->SU_Btn_Read_Wah_Basic_Settings();
        if (button != QLatin1String("Read Basic Settings")) {
            Show_Pedal_Tab();
            if (model == 0) {
                w->Wah()->Wah_Midi_Out_or_Thru(0)->click();  // "Out" lets Read All be clicked
                target = w->Wah()->Wah_Btn_Read_DidIro();
            } else {
                target = button == QLatin1String("Read All") ? static_cast<QWidget*>(w->Sorvendix()->Sorvendix_Btn_Preset_ReadAll())
                                                             : w->Sorvendix()->Sorvendix_Btn_Preset_Read();
            }
        }
        Platform::Seam::Clear();
        const int heard_before = Heard(sim.Dump(), model);
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages().size(), button == QLatin1String("Read All") ? 1 : 0);  // a question only
        QCOMPARE(Heard(sim.Dump(), model) - heard_before, heard);
    }

    // After the unit was unplugged and plugged back in, Read All connects first and reads.
    void sorvendixReadAllConnectsFirst()
    {
        QVERIFY(Start({"--pedal", "sorvendix:A", "--unpaced"}, 1));
        Show_Pedal_Tab();
        App().ComPort->Disconnect();
        QTest::mouseClick(w->Sorvendix()->Sorvendix_Btn_Preset_ReadAll(), Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages().size(), 1);  // the question only
        QVERIFY(App().ComPort->IsConnected());
        const QStringList outputs = Sysex_Outputs(sim.Dump());
        QCOMPARE(outputs.size(), 2 + 2 * 128);
    }

    // The super-user page reads the settings first and asks a Sorvendix its name only once they came.
    void superUserReadsSettingsThenName_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("answered") << QStringList() << QStringList() << QStringList{"6E", "62"};
        QTest::newRow("silent") << QStringList{"--pedal-fault", "silent"} << QStringList{Pedals::Msg_No_Contact_Tarnwick}
                                << QStringList{"6E"};
        QTest::newRow("no name") << QStringList{"--pedal-fault", "silent@2"} << QStringList{Pedals::Msg_No_Contact_Sorvendix}
                                 << QStringList{"6E", "62"};
    }
    void superUserReadsSettingsThenName()
    {
        QFETCH(QStringList, faults);
        QFETCH(QStringList, told);
        QFETCH(QStringList, commands);
        QVERIFY(Start(QStringList{"--pedal", "sorvendix:A", "--unpaced"} + faults, 1));
        QTest::mouseClick(w->Super_User()->SU_Btn_Read_Wah_Basic_Settings(), Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages(), told);
        QCOMPARE(Told_Over_A_Transfer_Window(), QStringList());
        QStringList sent;
        for (const QString& m : Sent(sim.Dump()))
            if (m.startsWith(QStringLiteral("send_sysex")))
                sent << m.mid(QStringLiteral("send_sysex: 01 F0 00 6B 3D 01 ").size(), 2);
        QCOMPARE(sent, commands);
    }

    // A pedal Update that fails shows one message naming its cause and every preset not stored
    // (after the question about a refused preset, when there was one), over no transfer window; the
    // unit lost in it is not searched for. An acknowledge carrying the other model's device byte is
    // the pedal's all the same: the preset counts as stored and nothing is told.
    void updateTellsOnceWhatWasNotStored_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QStringList>("told");
        const QString dump_error = QStringLiteral("Preset Data Dump Error / ");
        // Seven settings messages first; a Sorvendix preset is followed by its name.
        QTest::newRow("Tarnwick: unit lost in the settings")
            << 0 << QStringList{"--silent-at-sysex", "3"} << QStringList{Msg_Timeout + " / Preset No. 0-127 not stored correctly"};
        QTest::newRow("Tarnwick: unit lost in the presets")
            << 0 << QStringList{"--silent-at-sysex", "30"} << QStringList{Msg_Timeout + " / Preset No. 22-127 not stored correctly"};
        QTest::newRow("Sorvendix: unit lost in the presets")
            << 1 << QStringList{"--silent-at-sysex", "30"} << QStringList{Msg_Timeout + " / Preset No. 11-127 not stored correctly"};
        // A preset whose name did not reach the pedal is not stored either.
        QTest::newRow("Sorvendix: unit lost at preset 0's name")
            << 1 << QStringList{"--silent-at-sysex", "9"} << QStringList{Msg_Timeout + " / Preset No. 0-127 not stored correctly"};
        QTest::newRow("Sorvendix: unit lost at preset 92's name")
            << 1 << QStringList{"--silent-at-sysex", "193"} << QStringList{Msg_Timeout + " / Preset No. 92-127 not stored correctly"};
        QTest::newRow("Sorvendix: preset 0's name unacknowledged")
            << 1 << QStringList{"--pedal-fault", "silent@9"} << QStringList{dump_error + "Preset No. 0 not stored correctly"};
        QTest::newRow("Sorvendix: preset 2's name refused")
            << 1 << QStringList{"--pedal-fault", "ack-error@13"}
            << QStringList{"Something weht wrong => Error Code: 5 / Preset No. 2 not stored correctly"};
        QTest::newRow("Tarnwick: another maker answers")
            << 0 << QStringList{"--pedal-fault", "foreign-id@130+"} << QStringList{dump_error + "Preset No. 122-127 not stored correctly"};
        QTest::newRow("Sorvendix: another maker answers")
            << 1 << QStringList{"--pedal-fault", "foreign-id@250+"} << QStringList{dump_error + "Preset No. 121-127 not stored correctly"};
        // Preset 12's acknowledge comes while preset 13 goes out, and preset 13 gets none of its own.
        QTest::newRow("Tarnwick: a late acknowledge")
            << 0 << QStringList{"--pedal-fault", "held@20", "--pedal-fault", "silent@21"}
            << QStringList{dump_error + "Preset No. 12-13 not stored correctly"};
        // "Cancel", the question's default, stops the write at the refused preset.
        QTest::newRow("Tarnwick: a refused preset, Cancel")
            << 0 << QStringList{"--pedal-fault", "ack-error@10"}
            << QStringList{dump_error + "Preset No. 2 not stored correctly", dump_error + "Preset No. 2-127 not stored correctly"};
        QTest::newRow("Sorvendix: a refused preset, Cancel")
            << 1 << QStringList{"--pedal-fault", "ack-error@12"}
            << QStringList{dump_error + "Preset No. 2 not stored correctly  5", dump_error + "Preset No. 2-127 not stored correctly"};
        QTest::newRow("Tarnwick: preset 2 acknowledged with the Sorvendix's byte")
            << 0 << QStringList{"--pedal-fault", "other-device@10"} << QStringList();
        QTest::newRow("Tarnwick: every preset acknowledged with the Sorvendix's byte")
            << 0 << QStringList{"--pedal-fault", "other-device@8+"} << QStringList();
        QTest::newRow("Sorvendix: every preset and name acknowledged with the Tarnwick's byte")
            << 1 << QStringList{"--pedal-fault", "other-device@8+"} << QStringList();
    }
    void updateTellsOnceWhatWasNotStored()
    {
        QFETCH(int, model);
        QFETCH(QStringList, faults);
        QFETCH(QStringList, told);
        QVERIFY(Start(QStringList{"--unpaced", "--pedal", model == 0 ? "tarnwick:A" : "sorvendix:A"} + faults, model));
        Show_Pedal_Tab();
        const int syncs = Syncs(sim.Dump());
        Platform::Seam::Clear();
        QTest::mouseClick(w->Pedal_Connection()->Wah_Btn_Update_Device(), Qt::LeftButton);
        QCOMPARE(Told_After_The_Question(), told);
        QCOMPARE(Told_Over_A_Transfer_Window(), QStringList());
        QVERIFY(!Window_ProgressWheel::Shared_If_Open() && !Window_ProgressDialog::Shared_If_Open());
        QVERIFY(!App().Flag_PopUp_Message);
        const bool lost = !told.isEmpty() && told.first().startsWith(Msg_Timeout);
        QCOMPARE(App().ComPort->IsConnected(), !lost);
        if (lost)
            sim.Set_Silent(false);
        const QJsonObject after = sim.Dump();
        QCOMPARE(Syncs(after), syncs);
        if (told.size() == 2)  // stopped at the refused preset: the pedal heard no later one
            QCOMPARE(Heard(after, model), model == 0 ? 10 : 12);
    }

    // Read One after the unit was lost connects first, as Read All does, and reads.
    void sorvendixReadOneConnectsFirst()
    {
        QVERIFY(Start({"--pedal", "sorvendix:A", "--unpaced", "--silent-at-sysex", "1"}, 1));
        Show_Pedal_Tab();
        Sorvendix_Page& p = *w->Sorvendix();
        QTest::mouseClick(p.Sorvendix_Btn_Preset_Read(), Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{Msg_Timeout});
        QVERIFY(!App().ComPort->IsConnected());
        sim.Set_Silent(false);  // the unit is back
        Platform::Seam::Clear();
        App().Sorvendix_Presets_Array[p.Shown_Preset()]->Name = QStringLiteral("Mine");
        QTest::mouseClick(p.Sorvendix_Btn_Preset_Read(), Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList());
        QVERIFY(App().ComPort->IsConnected());
        QCOMPARE(Heard(sim.Dump(), 1), 2);
        QCOMPARE(App().Sorvendix_Presets_Array[p.Shown_Preset()]->Name, QString());  // the pedal's
    }

    // The device-name send takes only the pedal's own answer: another maker's message, or an
    // acknowledge of the name before it that comes while this one is sent, is none. The title keeps
    // the name it showed and the user is told once. An acknowledge with the other model's device
    // byte is the pedal's own.
    void deviceNameSendTakesOnlyItsOwnAnswer_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<bool>("rename_first");  // a preset rename's answer held back
        QTest::addColumn<QString>("told");
        QTest::newRow("answered") << QStringList() << false << QString();
        QTest::newRow("another maker") << QStringList{"--pedal-fault", "foreign-id@1"} << false << Pedals::Msg_No_Contact_Device;
        QTest::newRow("acknowledged with the Tarnwick's byte") << QStringList{"--pedal-fault", "other-device"} << false << QString();
        QTest::newRow("a late acknowledge") << QStringList{"--pedal-fault", "held@1", "--pedal-fault", "silent@2"} << true
                                            << Pedals::Msg_No_Contact_Device;
    }
    void deviceNameSendTakesOnlyItsOwnAnswer()
    {
        QFETCH(QStringList, faults);
        QFETCH(bool, rename_first);
        QFETCH(QString, told);
        QVERIFY(Start(QStringList{"--unpaced", "--pedal", "sorvendix:A"} + faults, 1));
        Show_Pedal_Tab();
        Sorvendix_Page& p = *w->Sorvendix();
        App().Sorvendix_Device_Name = QStringLiteral("Before");
        Platform::Label* title = p.Sorvendix_StaticTitle_BasicSetings();
        const QString title_before = title->Text();
        if (rename_first) {
            Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Lead"));
            QTest::mouseClick(p.Sorvendix_Btn_Preset_Rename(), Qt::LeftButton);
        }
        Platform::Seam::Clear();
        Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Stage"));
        QTest::mouseClick(title, Qt::LeftButton);
        QCOMPARE(Platform::Seam::Asked_Messages(), told.isEmpty() ? QStringList() : QStringList{told});
        QCOMPARE(Told_Over_A_Transfer_Window(), QStringList());
        QVERIFY(!Window_ProgressWheel::Shared_If_Open());
        QCOMPARE(title->Text(), told.isEmpty() ? QStringLiteral("Basic Settings: (Stage)") : title_before);
    }

    // The program as it starts against a unit that stores the Sorvendix as the pedal model: the
    // strip above the pedal pages names the Sorvendix although the selector's index never changed.
    void pedalStripFollowsTheStoredModelAtStart()
    {
        Fresh_Application();
        w = nullptr;
        QVERIFY2(sim.Start({"--unpaced"}), qPrintable(sim.Error()));  // stored model byte 216: Sorvendix
        KelmiranApp& app = App();
        app.Event_Open();
        w = Window_Main();
        QCOMPARE(int(app.Basic_Settings_Array[59] != 0), 1);
        QCOMPARE(w->Wah()->Wah_Effects_Model_Selector()->Text(), QStringLiteral("Sorvendix"));
        const Pedal_Connection_Panel& strip = *w->Pedal_Connection();
        QCOMPARE(strip.Wah_Btn_Update_Device()->Caption(), QStringLiteral("Update Sorvendix"));
        QCOMPARE(strip.Wah_StaticText_Midi_Out()->Text(), QStringLiteral("Sorvendix is connected to MIDI Out:"));
        for (const char* item : {"FileOpenWah", "FileSaveWah", "FileSaveWahAs", "ResetDidIroPresets"})
            QVERIFY2(w->Menu()->Caption(QString::fromLatin1(item)).contains(QStringLiteral("Sorvendix")), item);
        QVERIFY(Platform::Own_Visible(w->Sorvendix()->Sorvendix_GroupBox()));
        QVERIFY(!Platform::Own_Visible(w->Wah()->Wah_GroupBox()));
        app.Zubrak_Close_Communication();
    }

    // The super-user page's fade and mute menus show the Sorvendix's settings once read, and the
    // user's choice of another item goes to the pedal.
    void superUserMuteTimesShowTheSorvendix()
    {
        const QString state = sim.Write_State(QJsonObject{
            {"pedals", QJsonObject{{"sorvendix", QJsonObject{{"port", "A"},
                                                               {"settings", "00 05 10 21 07 0E 32 28 00 00 01 05 00 00 00 00"},
                                                               {"settings_dump_length", 39}}}}}});
        QVERIFY(Start({"--unpaced", "--state", state}, 1));
        Super_User_Page& su = *w->Super_User();
        QTest::mouseClick(su.SU_Btn_Read_Wah_Basic_Settings(), Qt::LeftButton);
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
        QCOMPARE(su.SU_Wah_Fade_Time()->List_Index(), 5);
        QCOMPARE(su.SU_Wah_Mute_pre_time()->List_Index(), 0x21);
        QCOMPARE(su.SU_Wah_Mute_post_time()->List_Index(), 7);
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
        // The menus follow the pedal chosen: the Tarnwick's values, then the Sorvendix's again.
        App().Wah_Basic_Settings_Array[3] = 12;
        const int before = Sent(sim.Dump()).size();
        Platform::Popup_Menu* model = w->Wah()->Wah_Effects_Model_Selector();
        model->setFocus();
        QTest::keyClick(model, Qt::Key_Up);
        QCOMPARE(su.SU_Wah_Mute_pre_time()->List_Index(), 12);
        QTest::keyClick(model, Qt::Key_Down);
        QCOMPARE(su.SU_Wah_Mute_pre_time()->List_Index(), 0x21);
        QCOMPARE(Sent(sim.Dump()).size(), before);
        QCOMPARE(int(App().Wah_Basic_Settings_Array[3]), 12);
        su.SU_Wah_Mute_pre_time()->setFocus();
        QTest::keyClick(su.SU_Wah_Mute_pre_time(), Qt::Key_Down);
        QCOMPARE(su.SU_Wah_Mute_pre_time()->List_Index(), 0x22);
        QCOMPARE(Sent(sim.Dump()).last(), QStringLiteral("send_sysex: 01 F0 00 6B 3D 01 73 22 F7"));
    }

    // The latch byte the pedal answers, read with the super-user page: "Top" shows bit 0 and "Bot"
    // bit 1, at most one of them checked ("Bot" when both are set), the tolerance offered while one
    // is; the byte is left as the latches set it, the read sends nothing back, and Update Sorvendix
    // gives the pedal that byte. Whatever the boxes showed before the read does not change it.
    void sorvendixLatchesShownAsRead_data()
    {
        QTest::addColumn<int>("shown_before");  // byte 14 of an earlier read
        QTest::addColumn<int>("read");
        QTest::addColumn<bool>("top");
        QTest::addColumn<bool>("bot");
        QTest::addColumn<int>("kept");
        QTest::newRow("03 both") << 0x00 << 0x03 << false << true << 0x0A;
        QTest::newRow("01 top bit") << 0x00 << 0x01 << true << false << 0x05;
        QTest::newRow("02 bot bit") << 0x00 << 0x02 << false << true << 0x0A;
        QTest::newRow("35 top, tolerance 3") << 0x00 << 0x35 << true << false << 0x35;
        QTest::newRow("0F every latch bit") << 0x00 << 0x0F << false << true << 0x0A;
        QTest::newRow("4C partner bits only, tolerance 4") << 0x00 << 0x4C << false << false << 0x40;
        QTest::newRow("7A bot, tolerance 7") << 0x00 << 0x7A << false << true << 0x7A;
        QTest::newRow("01 over top shown") << 0x35 << 0x01 << true << false << 0x05;
        QTest::newRow("03 over bot shown") << 0x0A << 0x03 << false << true << 0x0A;
    }
    void sorvendixLatchesShownAsRead()
    {
        QFETCH(int, shown_before);
        QFETCH(int, read);
        QFETCH(bool, top);
        QFETCH(bool, bot);
        QFETCH(int, kept);
        const QString settings = QStringLiteral("00 05 10 21 07 0E 32 28 00 00 01 05 00 00 %1 00").arg(read, 2, 16, QLatin1Char('0'));
        const QString state = sim.Write_State(QJsonObject{
            {"pedals", QJsonObject{{"sorvendix", QJsonObject{{"port", "A"}, {"settings", settings}}}}}});
        QVERIFY(Start({"--unpaced", "--state", state}, 1));
        Sorvendix_Page& p = *w->Sorvendix();
        KelmiranApp& app = App();
        {
            const Flag_Guard quiet(w->Flag_Do_not_send_Data_to_Wah, true);
            app.Sorvendix_Basic_Settings_Array[14] = byte(shown_before);
            p.Sorvendix_Distribute_Basic_Settings();
        }
        const int before = Sent(sim.Dump()).size();
        QTest::mouseClick(w->Super_User()->SU_Btn_Read_Wah_Basic_Settings(), Qt::LeftButton);
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
        QCOMPARE(p.Sorvendix_Setting_Auto_Enable_Top()->Value(), top);
        QCOMPARE(p.Sorvendix_Setting_Auto_Enable_Bot()->Value(), bot);
        QCOMPARE(p.Sorvendix_Setting_LatchTolerance()->List_Index(), (read >> 4) & 7);
        QCOMPARE(p.Sorvendix_Setting_LatchTolerance()->isEnabled(), top || bot);
        QCOMPARE(int(app.Sorvendix_Basic_Settings_Array[14]), kept);
        // Only the two requests went out: the latches' handlers rewrote the byte without a word.
        QStringList asked;
        for (const QString& m : Sent(sim.Dump()).mid(before))
            asked << m.left(QStringLiteral("send_sysex: 01 F0 00 6B 3D 01 6E").size());
        QCOMPARE(asked, (QStringList{"send_sysex: 01 F0 00 6B 3D 01 6E", "send_sysex: 01 F0 00 6B 3D 01 62"}));

        Show_Pedal_Tab();
        const int updated = Sent(sim.Dump()).size();
        QTest::mouseClick(w->Pedal_Connection()->Wah_Btn_Update_Device(), Qt::LeftButton);  // "OK"
        QCOMPARE(Told_After_The_Question(), QStringList());
        const QJsonObject after = sim.Dump();
        const QString latch = QStringLiteral("send_sysex: 01 F0 00 6B 3D 01 6B");
        QStringList latches;
        for (const QString& m : Sent(after).mid(updated))
            if (m.startsWith(latch))
                latches << m;
        QCOMPARE(latches, QStringList{latch + QStringLiteral(" %1 F7").arg(QString::number(kept, 16).toUpper(), 2, QLatin1Char('0'))});
        QCOMPARE(int(quint8(UnitSim::Bytes(after["pedals"].toObject()["sorvendix"].toObject()["settings"]).at(14))), kept);
    }

    // Save As with a name of another extension: the heading and the later question name the file
    // that was written.
    void saveAsNamesTheFileWritten()
    {
        w = AdvancedFixture::Fresh_Window(false);
        App().m_i_last_selected_window = 0;
        QTemporaryDir dir;
        Platform::Seam::Queue_Path(dir.filePath(QStringLiteral("sorv_bank.bin")));
        w->Menu()->Item(QStringLiteral("FileSaveWahAs"))->trigger();
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("sorv_bank.bin.hef"))));
        QCOMPARE(w->Sorvendix()->Sorvendix_StaticTitle_Preset_Name()->Text(), QStringLiteral("Preset: (sorv_bank.bin.hef)"));
        App().Set_Item_Flag(0, QStringLiteral("FileSaveWah"), true);
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        w->Menu()->Item(QStringLiteral("FileOpenWah"))->trigger();
        QVERIFY2(Platform::Seam::Asked_Messages().value(0).endsWith(QStringLiteral("\"sorv_bank.bin.hef\" first?")),
                 qPrintable(Platform::Seam::Asked_Messages().value(0)));
    }

    // The preset store dialog's name field takes the standard editing keys: Ctrl+A selects the
    // whole name, so what is typed replaces it.
    void storeDialogNameTakesSelectAll()
    {
        QVERIFY(Start({"--pedal", "sorvendix:A", "--unpaced"}, 1));
        Show_Pedal_Tab();
        Sorvendix_Page& p = *w->Sorvendix();
        Platform::List_Box* list = p.Sorvendix_Listbox_Presets();
        const int preset = list->Row_Tag(list->List_Index()).toInt();
        App().Sorvendix_Presets_Array[preset]->Name = QStringLiteral("Sixteen Letters!");
        list->Set_Cell(list->List_Index(), 1, QStringLiteral("Sixteen Letters!"));
        bool driven = false;
        Dialog_Window::Queue_Driver([&](Dialog_Window* d) {
            auto* store = qobject_cast<Window_PresetStoreDialog*>(d);
            QVERIFY(store);
            Platform::Text_Field* name = store->Str_Input_Preset_Name();
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(name->selectedText(), QStringLiteral("Sixteen Letters!"));
            QTest::keyClicks(name, "Clean");
            QTest::mouseClick(store->Str_Input_BtnOk(), Qt::LeftButton);
            driven = true;
        });
        Modal_Watchdog dog(10000);
        QTest::mouseClick(p.Sorvendix_Btn_Preset_Store(), Qt::LeftButton);
        QVERIFY(!dog.fired);
        QVERIFY(driven);
        QCOMPARE(App().Sorvendix_Presets_Array[preset]->Name, QStringLiteral("Clean"));
    }
};

QTEST_MAIN(Tst_Pedal_Pages_Sim)
#include "tst_pedal_pages_sim.moc"
