// "Rebuild Guitar Rig" in the window, against the simulated unit: the question, the compiled rig
// sent to the unit and the bus nodes, the messages at the end, faults on the line and the
// not-connected path.
#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "dialogs/Dialog_Openers.h"
#include "easysetup/Window_Easy_Setup.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"
#include "UnitSim.h"

#include <QJsonArray>
#include <QtTest>

namespace {
// Compared whole with the text the window asks, and also used by messages_after_question() to drop
// the question from the list, so a change of wording in the window has to be made here too.
const QString Question = QStringLiteral("Are you sure to Rebuild the Guitar Rig ?");
const QString Not_Connected = QStringLiteral("PNR | JWF | Zubrak not connected to Computer");
const QString Not_Found_V68 = QStringLiteral("No V68 Foot Controller found");

// The link's windows without waiting: progress and busy windows from the headless factory, and the
// foot controllers' update wait only noted.
class Quick_Windows : public Link_Window_Factory {
public:
    Link_Modal_Window& Progress_Dialog() override { return m_inner->Progress_Dialog(); }
    Link_Modal_Window& Progress_Wheel() override { return m_inner->Progress_Wheel(); }
    std::unique_ptr<Link_Modal_Window> New_Progress_Wheel() override { return m_inner->New_Progress_Wheel(); }
    // Returns at once and ignores the duration. The hook is called synchronously after the text is
    // noted, so a test can look at the application's state in the middle of a rebuild.
    void Wait_Window(qint64, const QString& text) override
    {
        waits << text;
        if (on_wait)
            on_wait();
    }
    QStringList waits;
    std::function<void()> on_wait;  // runs inside the rebuild, while the foot controllers update

private:
    std::shared_ptr<Link_Window_Factory> m_inner = Link_Headless_Windows();
};

Ref<Device_Settings> Device(quint32 id, const QString& name, byte channel)
{
    auto d = std::make_shared<Device_Settings>();
    d->ID = id;
    d->Name = name;
    d->Midi_Channel = channel;
    // Taken before the append, so the stored order equals the device's index in the array: 0 for
    // the first device, 1 for the second.
    d->Order_Stored_in_Zubrak = quint32(App().Device_Settings_Array.size());
    App().Device_Settings_Array.append(d);
    return d;
}

// Matches by prefix, so whatever follows the command name on a received line does not matter.
int Count(const QStringList& lines, const QString& prefix)
{
    int n = 0;
    for (const QString& line : lines)
        n += line.startsWith(prefix) ? 1 : 0;
    return n;
}

// Gives the first match, or -1 when there is none. As -1 is less than any real index, an order
// check with "<" also needs a check that the earlier line was found.
int Index_Of(const QStringList& lines, const QString& prefix)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(prefix))
            return i;
    return -1;
}
}  // namespace

// Every test starts from a fresh application, window and rig, built in init(). The simulator
// object exists from then on but runs only after start_sim(), and answers to dialogs are queued
// before the button that raises them is pushed.
class TestRigRebuild : public QObject {
    Q_OBJECT
    class Window_Easy_Setup* w = nullptr;
    Rig_Page* rig = nullptr;
    // Shared with the application's ComPort, so the noted waits can still be read here after the
    // rebuild.
    std::shared_ptr<Quick_Windows> windows;
    UnitSim* sim = nullptr;

    // The rig of every test: two devices, pedal 2 mapping controllers in slot 8, a V68 in
    // "Foot Controller Mode" with tap switch "2", and two used sounds with pedal-slot scaling.
    void set_up_rig()
    {
        // The devices must be in the array before the listbox is rebuilt and the used slots are
        // recalculated from them. Later checks expect "Amp" as the name of the first slot.
        Device(1, QStringLiteral("Amp"), 0);
        Device(2, QStringLiteral("Delay"), 1);
        rig->Rig_Rebuild_Listbox_Devices();
        rig->Rig_Recalculate_Slots_Used();
        // These are row indexes, not values: row 3 of the tap switch list is the one labelled "2".
        rig->Rig_FC1_Model()->Set_List_Index(0);
        rig->Rig_FC1_Operation_Mode()->Set_List_Index(1);
        rig->Rig_FC1_Tap_Switch()->Set_List_Index(3);
        rig->Rig_FC1_Exp_Pedal2_Operation_Mode()->Set_List_Index(3);
        for (int i : {0, 1}) {
            Preset& p = *App().Presets_Array[i];
            p.Used = true;
            // Index 7 is pedal slot 8. Scaling and program number start equal, 60 for the first
            // sound and 61 for the second, and the edit below then changes the second sound's
            // scaling alone to 70. A rebuild that merges the scaling must therefore send 70, not
            // 61.
            p.CC_Scale_Percent_Array[7] = byte(60 + i);
            p.PC_Numbers_Array[7] = byte(60 + i);  // in step with the unit
        }
        App().Presets_Array[1]->CC_Scale_Percent_Array[7] = 70;  // edited since
        // Both marks are cleared last, after the setup's own edits, so that a mark found later
        // comes from the action under test.
        w->Set_Save_Mark(false);
        w->Set_Update_Mark(false);
    }
    void start_sim(const QStringList& options)
    {
        QVERIFY2(sim->Start(QStringList{QStringLiteral("--unpaced")} + options), qPrintable(sim->Error()));
    }
    void rebuild()
    {
        // Queued before the push because the question is raised inside Push(). The rebuild also
        // finishes inside that call, so tests can check the results on the next line.
        Platform::Seam::Queue_Answer(Platform::Answer::Alternate);  // "Rebuild"
        rig->Rig_Btn_Update_Rig()->Push();
    }
    // Leaves what the user was told beyond the question. An empty list after a rebuild means it
    // ended without any message.
    QStringList messages_after_question()
    {
        QStringList asked = Platform::Seam::Asked_Messages();
        if (!asked.isEmpty() && asked.first() == Question)
            asked.removeFirst();
        return asked;
    }
    // How every rebuild ends, whichever way it went.
    void verify_final_refresh()
    {
        // The window starts on page 0, where a cancelled question leaves it; a rebuild that was
        // carried out ends on page 1, even when sending failed.
        QCOMPARE(w->TabPanel_EasySetup()->Value(), 1);
        // This flag, the wait cursor and the disabled menu bar are in force while the rebuild
        // runs, so each failure path has to undo them as well.
        QVERIFY(!App().Flag_Opening_File);
        QVERIFY(!App().Flag_PopUp_Message);
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(MenuBar_Easy_Setup()->Enabled());
        // Set even when nothing reached the unit, because the compiled rig has changed the model.
        QVERIFY(w->Save_Mark());
    }

private slots:
    void init()
    {
        // The dialog seam is switched on and emptied first, so no answer left by an earlier test
        // is used. The windows are then discarded before the application instance, the same order
        // as in cleanupTestCase().
        Platform::Seam::Enable(true);
        Platform::Seam::Clear();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
        Connect_Windows();
        Start_Application();
        App().m_i_last_selected_window = 1;
        App().Reset_FC_Defaults();
        windows = std::make_shared<Quick_Windows>();
        // The factory belongs to the ComPort of the instance just started, so it has to be
        // installed again for each test.
        App().ComPort->Set_Window_Factory(windows);
        w = Window_Easy_Setup();
        rig = w->Rig();
        Dialogs::Clear_Seams();
        // An empty handler stands in for the expression pedal dialog. It is set after
        // Clear_Seams() and before set_up_rig(), which selects a mode for pedal 2.
        Dialogs::Expression_Pedal_Config_Seam() = [](quint8, const QList<Dialogs::Unit_Row>&) {};
        sim = new UnitSim;
        set_up_rig();
    }
    void cleanup()
    {
        // The link is closed while the simulator still exists, so the application does not hold a
        // connection to a unit that has been deleted.
        App().Zubrak_Close_Communication();
        delete sim;
        sim = nullptr;
        Dialogs::Clear_Seams();
    }
    void cleanupTestCase()
    {
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    void cancelAndEscapeChangeNothing()
    {
        const auto pc = App().PC_Settings_Array;
        const auto basic = App().Basic_Settings_Array;
        const auto names = App().Slot_Names_Array;
        const auto v68 = App().FC_default_settings_Array[3]->FC_Settings_Array;
        const quint8 channel = w->FC_1_Midi_Channel;

        // The first press is a real mouse click, which needs the window on screen; the second goes
        // through Push() and does not.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Platform::Seam::Queue_Answer(Platform::Answer::Default);  // "Cancel"
        QTest::mouseClick(rig->Rig_Btn_Update_Rig(), Qt::LeftButton);
        // Checked between the two presses, so that the final count of 2 means one question per
        // press.
        QCOMPARE(Platform::Seam::Asked().size(), 1);
        Platform::Seam::Queue_Escape();
        rig->Rig_Btn_Update_Rig()->Push();

        const auto asked = Platform::Seam::Asked();
        QCOMPARE(asked.size(), 2);
        const auto& q = asked[0].request;
        QCOMPARE(q.message, Question);
        QCOMPARE(q.explanation, QStringLiteral("This will overwrite your current settings"));
        QCOMPARE(q.default_button, QStringLiteral("Cancel"));
        QCOMPARE(q.alternate_button, QStringLiteral("Rebuild"));
        QCOMPARE(q.icon, Platform::Icon::Caution);
        QVERIFY(App().PC_Settings_Array == pc);
        QVERIFY(App().Basic_Settings_Array == basic);
        QCOMPARE(App().Slot_Names_Array, names);
        QVERIFY(App().FC_default_settings_Array[3]->FC_Settings_Array == v68);  // the panel was not stored
        QCOMPARE(w->FC_1_Midi_Channel, channel);
        QCOMPARE(w->TabPanel_EasySetup()->Value(), 0);
        QVERIFY(!w->Save_Mark());
        QVERIFY(!App().Flag_PopUp_Message);
    }

    void notConnectedKeepsTheCompiledRig_data()
    {
        QTest::addColumn<bool>("silent_unit");
        // With no unit there is no port to open; a silent unit has a port but never answers. Both
        // must end with the same messages and the same compiled model.
        QTest::newRow("no unit") << false;
        QTest::newRow("silent unit") << true;
    }
    void notConnectedKeepsTheCompiledRig()
    {
        QFETCH(bool, silent_unit);
        if (silent_unit) {
            start_sim({});
            QVERIFY(sim->Set_Silent(true));
        } else {
            // Names a port that does not exist, so the search finds nothing whatever is attached
            // to the machine.
            qputenv("ZUBRAK_PORTS", "/nonexistent/port");
        }
        // The answers are used in the order they are queued: first the rebuild question, then the
        // message that the unit cannot be found.
        Platform::Seam::Queue_Answer(Platform::Answer::Alternate);  // "Rebuild"
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);     // "Work offline"
        rig->Rig_Btn_Update_Rig()->Push();
        // The variable belongs to the whole process and would otherwise still be set for the tests
        // that follow.
        if (!silent_unit)
            qunsetenv("ZUBRAK_PORTS");

        QCOMPARE(messages_after_question(), QStringList({"Cannot find PNR | JWF | Zubrak", Not_Connected}));
        const auto last = Platform::Seam::Asked().last().request;
        QCOMPARE(last.explanation, QStringLiteral("You must rebuild the Rig again when your are connected to the system"));
        QCOMPARE(last.default_button, QStringLiteral("Got it"));
        QVERIFY(last.cancel_button.isEmpty() && last.alternate_button.isEmpty());
        // Compiled into the model all the same.
        QCOMPARE(App().Slot_Names_Array[0], QStringLiteral("Amp"));
        QCOMPARE(App().Slot_Names_Array[7], QStringLiteral("CC Mapping"));
        // Index 7 is slot 8, the one with the controller mapping, and its low three bits must be
        // 4. The connected test expects the same value in the unit's own table.
        QCOMPARE(App().PC_Settings_Array[7] & 7, 4);
        QCOMPARE(App().PC_Settings_Array[23], byte(10));
        QCOMPARE(App().Basic_Settings_Array[60], byte(0x0C));
        QCOMPARE(App().FC_default_settings_Array[3]->FC_Settings_Array[1] & 15, 2);
        QVERIFY(w->Update_Mark());  // the unit has not got it
        QVERIFY(windows->waits.isEmpty());
        verify_final_refresh();
    }

    void rebuildSendsTablesAndNodes()
    {
        start_sim({});
        // Taken before the rebuild to show which node bytes were left alone.
        const QJsonObject before = sim->Dump();
        bool busy = false;
        // Runs during the foot controllers' wait. As busy starts false, the check after the
        // rebuild also fails if that wait never happened.
        windows->on_wait = [&busy, this] {
            busy = w->cursor().shape() == Qt::WaitCursor && !MenuBar_Easy_Setup()->Enabled() && App().Flag_Opening_File;
        };
        rebuild();
        QVERIFY(busy);

        QCOMPARE(messages_after_question(), QStringList());
        const QJsonObject dump = sim->Dump();
        const QStringList received = UnitSim::Received(dump);
        // Tables first (scaling merged in), then the node request, a write per node, one commit each.
        QVERIFY(Index_Of(received, "set_pc_tbl") >= 0);
        QVERIFY(Index_Of(received, "set_pc_tbl") < Index_Of(received, "get_node_info"));
        // The simulator's default bus has two nodes, a V68 in slot 0 and a display in slot 1, and
        // each gets one write.
        QCOMPARE(Count(received, "set_remote_sett"), 2);
        QCOMPARE(dump["commits"].toInt(), 1);
        QCOMPARE(dump["node_commits"].toInt(), 1);
        QCOMPARE(windows->waits, QStringList({"Updating Foot Controller"}));
        const QByteArray pc_tbl = UnitSim::Table(dump, "pc_tbl");
        // The table holds eight entries per sound, so slot 8 of the second sound is at 1 * 8 + 7 =
        // 15.
        QCOMPARE(byte(pc_tbl[0 * 8 + 7]), byte(60));
        QCOMPARE(byte(pc_tbl[1 * 8 + 7]), byte(70));
        QCOMPARE(byte(UnitSim::Table(dump, "pc_sett")[7]) & 7, 4);

        const auto& v68 = App().FC_default_settings_Array[3]->FC_Settings_Array;
        const QByteArray node = UnitSim::Bytes(UnitSim::Node(dump, 0)["settings"]);
        const QByteArray node_before = UnitSim::Bytes(UnitSim::Node(before, 0)["settings"]);
        for (int b = 0; b < 32; ++b) {
            // These eight bytes come from the compiled record; the other 24 must keep what the
            // node held before.
            const bool from_record = QList<int>{0, 1, 3, 8, 9, 12, 13, 14}.contains(b);
            QCOMPARE(byte(node[b]), from_record ? v68[b] : byte(node_before[b]));
        }
        const QByteArray display = UnitSim::Bytes(UnitSim::Node(dump, 1)["settings"]);
        const QByteArray display_before = UnitSim::Bytes(UnitSim::Node(before, 1)["settings"]);
        // The mask keeps the top three bits and the channel fills the low five: an old byte of
        // 0xE5 with channel 2 becomes 0xE2.
        QCOMPARE(byte(display[0]), byte((display_before[0] & 0xE0) | w->FC_1_Midi_Channel));
        QCOMPARE(display.mid(1), display_before.mid(1));
        QVERIFY(!w->Update_Mark());  // the write went through
        verify_final_refresh();
    }

    void busNodesByModel_data()
    {
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<int>("writes");
        QTest::addColumn<bool>("not_found");
        // A V64 is written to, yet the missing V68 is still reported. An unknown product code gets
        // no write and causes no message as long as a V68 is present.
        QTest::newRow("V64 alone") << QStringList{"--node", "V64:00000010"} << 1 << true;
        QTest::newRow("two V68s") << QStringList{"--node", "V68:00000011", "--node", "V68:00000012"} << 2 << false;
        QTest::newRow("empty bus") << QStringList{"--no-nodes"} << 0 << true;
        QTest::newRow("unknown product code") << QStringList{"--node", "10000009:00000013", "--node", "V68:00000014"} << 1 << false;
    }
    void busNodesByModel()
    {
        QFETCH(QStringList, nodes);
        start_sim(nodes);
        const QJsonObject before = sim->Dump();
        rebuild();

        QFETCH(bool, not_found);
        QCOMPARE(messages_after_question(), not_found ? QStringList{Not_Found_V68} : QStringList());
        if (not_found)
            QCOMPARE(Platform::Seam::Asked().last().request.explanation,
                     QStringLiteral("You must rebuild the Rig again when your Foot Controller is connected"));
        const QJsonObject dump = sim->Dump();
        QTEST(Count(UnitSim::Received(dump), "set_remote_sett"), "writes");
        // The commit is sent once however many nodes were written, and also on an empty bus with
        // no writes.
        QCOMPARE(dump["node_commits"].toInt(), 1);
        const auto& v68 = App().FC_default_settings_Array[3]->FC_Settings_Array;
        for (int slot = 0; slot < dump["nodes"].toArray().size(); ++slot) {
            const QJsonObject node = UnitSim::Node(dump, slot);
            const QByteArray bytes = UnitSim::Bytes(node["settings"]);
            const QByteArray old = UnitSim::Bytes(UnitSim::Node(before, slot)["settings"]);
            if (node["type"].toString() == QLatin1String("V68")) {
                QCOMPARE(byte(bytes[1]), v68[1]);
                QCOMPARE(byte(bytes[0]), v68[0]);
            } else if (node["type"].toString() == QLatin1String("V64")) {
                QCOMPARE(byte(bytes[0]), byte((old[0] & 0xE0) | w->FC_1_Midi_Channel));
                QCOMPARE(bytes.mid(1), old.mid(1));
            } else {
                QCOMPARE(bytes, old);  // not a node whose record was read: untouched
            }
        }
        verify_final_refresh();
    }

    void failuresStopTheSending_data()
    {
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("writes");
        QTest::addColumn<bool>("tables_written");
        // The rows fail at successive stages going backwards: at the first node write, at the node
        // request before it, and during the table write before that.
        QTest::newRow("node write refused") << QStringList{"--reply-once", "set_remote_sett=ERR"}
                                            << "Error communicating with PNR | JWF | Zubrak" << 1 << true;
        QTest::newRow("node request times out") << QStringList{"--reply-once", "get_node_info=TIMEOUT"}
                                                << "Error: Timeout while retrieving Foot Controller settings" << 0 << true;
        QTest::newRow("silent inside the table write") << QStringList{"--silent-after", "40"}
                                                       << "Error: Timeout while communicating with PNR | JWF | Zubrak" << 0
                                                       << false;
    }
    void failuresStopTheSending()
    {
        QFETCH(QStringList, fault);
        start_sim(fault);
        rebuild();

        QTEST(messages_after_question().join(QLatin1Char('|')), "message");
        sim->Set_Silent(false);
        const QJsonObject dump = sim->Dump();
        const QStringList received = UnitSim::Received(dump);
        // The default bus would take two writes, so a count of 1 shows that the refused write kept
        // the second from being sent.
        QTEST(Count(received, "set_remote_sett"), "writes");
        // Neither the unit's counter nor the received commands may show a node commit, so a partly
        // finished update is not committed.
        QCOMPARE(dump["node_commits"].toInt(), 0);
        QCOMPARE(Count(received, "cmt_remote_stls"), 0);
        QVERIFY(windows->waits.isEmpty());
        QFETCH(bool, tables_written);
        QVERIFY(received.contains(QStringLiteral("set_pc_tbl")));
        if (!tables_written)
            QCOMPARE(Index_Of(received, "get_node_info"), -1);
        // The mark follows the tables, not the foot controllers: it stays off when the tables went
        // through and a node failed, and is on when the table write was cut short.
        QCOMPARE(w->Update_Mark(), !tables_written);
        verify_final_refresh();
    }
};

// The class is declared in a source file, so its moc output has to be included below for the
// Q_OBJECT code to be built.
QTEST_MAIN(TestRigRebuild)
#include "tst_rig_rebuild.moc"
