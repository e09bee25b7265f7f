// The Guitar Rig page's foot controller panel in the window: its pop-ups, the instant-access
// question, the switch picture, the expression pedals, the refresh from the model, the store, a
// read from the simulated unit, a saved file after an offline start and the slot count after an
// open or a read.
#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "app/MenuBar.h"
#include "dialogs/Dialog_Openers.h"
#include "common_windows/Window_StringInputDialog.h"
#include "easysetup/Rig_Foot_Controller.h"
#include "easysetup/Window_Easy_Setup.h"
#include "model/ConfigFile.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "UnitSim.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

namespace FC = Rig_Foot_Controller;

namespace {
// Looked up at each call instead of being kept, because start() replaces the App instance together
// with its records.
Foot_Controler_Settings& Stored() { return *App().Foot_Controler_Settings_Array[0]; }
// Returns the record itself, so assigning to Pedal(0) overwrites the model in place.
Expression_Pedal_Settings& Pedal(int p) { return *App().Expression_Pedal_Settings_Array[p]; }

// Collects the texts in row order, so that a test compares the whole list and notices extra or
// missing rows.
QStringList Rows(const Platform::Popup_Menu* menu)
{
    QStringList rows;
    for (int i = 0; i < menu->List_Count(); ++i)
        rows << menu->List(i);
    return rows;
}

// Adds to the model only. The page's list box and slot count don't follow until rebuild_devices()
// is called.
Ref<Device_Settings> Device(quint32 id, const QString& name, byte channel)
{
    auto d = std::make_shared<Device_Settings>();
    d->ID = id;
    d->Name = name;
    d->Midi_Channel = channel;
    App().Device_Settings_Array.append(d);
    return d;
}

// Writes bytes as the simulator's state holds them, two digits each with a space between: 6 and 31
// become "06 1F".
QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }
}  // namespace

// Operates the panel's pop-ups and compares what follows in the stored records, in the other
// controls and in the switch picture. The two dialogs the panel can open are replaced by functions
// that note their input and answer at once, so a test can also prove that a dialog was not opened.
class TestRigFcPanel : public QObject {
    Q_OBJECT
    class Window_Easy_Setup* w = nullptr;
    // Belongs to the window in w and is gone once that window is discarded, so it has to be
    // fetched again after a restart.
    Rig_Page* rig = nullptr;
    QList<byte> asked_counts;  // what the instant-access question was opened with
    // The pedal and device rows the target dialog was opened with, copied so that they can be
    // checked after the call has returned.
    struct Pedal_Request {
        int pedal;
        QList<Dialogs::Unit_Row> units;
    };
    QList<Pedal_Request> pedal_requests;

    Platform::Popup_Menu* model() { return rig->Rig_FC1_Model(); }
    Platform::Popup_Menu* mode() { return rig->Rig_FC1_Operation_Mode(); }
    Platform::Popup_Menu* tap() { return rig->Rig_FC1_Tap_Switch(); }
    Platform::Popup_Menu* tuner() { return rig->Rig_FC1_Tuner_Switch(); }
    // p counts from 0; a value other than 0 gives the second pedal.
    Platform::Popup_Menu* pedal_menu(int p)
    {
        return p == 0 ? rig->Rig_FC1_Exp_Pedal1_Operation_Mode() : rig->Rig_FC1_Exp_Pedal2_Operation_Mode();
    }
    // Joins the labels that are showing, in index order, so hidden switches simply drop out: a V62
    // gives seven names out of twelve labels. An empty string means no picture.
    QString picture()
    {
        QStringList shown;
        // Qt's isVisible() is false for children of a window that is not shown, so the label's own
        // state is asked for instead.
        for (int i = 0; i < 12; ++i)
            if (Platform::Own_Visible(rig->Rig_FC1_Buttons_Label(i)))
                shown << rig->Rig_FC1_Buttons_Label(i)->Text();
        return shown.join(QLatin1Char(' '));
    }
    void rebuild_devices()
    {
        // The list box is filled from the model first, then the count is brought up to date.
        rig->Rig_Rebuild_Listbox_Devices();
        rig->Rig_Recalculate_Slots_Used();
    }
    // Selects a model row as code that shows a stored record does.
    void load_model_row(int row)
    {
        const Flag_Guard opening(App().Flag_Opening_File);
        model()->Set_List_Index(row);
    }

    // The program as it starts, with the Easy Setup window selected last.
    void start()
    {
        // Message boxes and file dialogs are diverted before the program starts, so that a
        // question cannot stop the run. Clearing also makes the beep count and the list of
        // messages start from nothing.
        Platform::Seam::Enable(true);
        Platform::Seam::Clear();
        Platform::Seam::Enable_Files();
        Platform::Seam::Clear_Files();
        // The windows go before the App instance whose model they work on, and they are connected
        // again before the application starts.
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
        Connect_Windows();
        Start_Application();
        App().m_i_last_selected_window = 1;
        App().Reset_FC_Defaults();  // as the open event does
        // The earlier pointers refer to discarded windows, so both are fetched anew.
        w = Window_Easy_Setup();
        rig = w->Rig();
        asked_counts.clear();
        pedal_requests.clear();
        Dialogs::Clear_Seams();
        // Notes the count stored at the moment of asking, then answers 4. The order lets a test
        // tell the old count from the new one.
        Dialogs::Instant_Access_Count_Seam() = [this] {
            asked_counts << Stored().Spez_Function;
            return quint8(4);
        };
        // Acts as the dialog does on OK, writing the choice straight into the pedal's record.
        Dialogs::Expression_Pedal_Config_Seam() = [this](quint8 pedal, const QList<Dialogs::Unit_Row>& units) {
            pedal_requests << Pedal_Request{pedal, units};
            // OK on the second device and parameter 74.
            Pedal(pedal).CC_No = 74;
            // value(1) gives a default row instead of failing when fewer than two devices are
            // listed.
            Pedal(pedal).Rel_Device_ID = units.value(1).id;
            Pedal(pedal).ID = pedal;
        };
    }
    QString slots_text() { return rig->Rig_Text_Slots_used()->Text(); }
    void add_device(const QString& name)
    {
        // The answer must be waiting before the push, because the name is asked for while the
        // button is being handled.
        Window_StringInputDialog::Queue_Answer_OK(name);
        rig->Rig_PushButton_New()->Push();
    }
    // File > Open from the Easy Setup window's menu, with nothing unsaved to ask about.
    void open_file(const QString& path)
    {
        // With this item off there are no changes to save, so opening goes straight to the queued
        // path.
        App().Set_Item_Flag(1, QStringLiteral("FileSave"), false);
        Platform::Seam::Queue_Path(path);
        // A failing QVERIFY leaves only this helper, and the calling test carries on.
        QVERIFY(App().Menu_Bar_Easy_Setup->Choose(QStringLiteral("FileOpen")));
    }

private slots:
    // Qt Test calls this before every test function and again for every data row, so rows do not
    // influence one another.
    void init() { start(); }
    void cleanup() { Dialogs::Clear_Seams(); }
    void cleanupTestCase()
    {
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    // ---- The pop-ups ----

    void startsOnTheV68()
    {
        QCOMPARE(model()->List_Index(), 0);
        QCOMPARE(Stored().Model_ID, FC::Model_V68);
        QCOMPARE(Rows(mode()), App().FC_Operating_Mode_Names_List_V68);
        QCOMPARE(tap()->List_Count(), 12);
        QCOMPARE(picture(), QStringLiteral("0 1 2 3 4 5 6 7 8 9 DN UP"));
        QVERIFY(!w->Save_Mark());
    }

    void modelChangeRebuildsTheLists()
    {
        w->Set_Update_Mark(false);
        // Tap 11 has no row among the V62's five, but tuner 3 would have one. Both are expected
        // back at 0, so a model change resets the choices instead of carrying over those that fit.
        Stored().Default_Tap_SW_No = 11;
        Stored().Default_Tuner_SW_No = 3;
        // A third mode, which the V62's two-row list cannot show.
        mode()->Set_List_Index(2);
        model()->Set_List_Index(3);  // V62
        QCOMPARE(Rows(tap()), QStringList({"none", "A", "B", "C", "D"}));
        QCOMPARE(Rows(tuner()), QStringList({"none", "A", "B", "C", "D"}));
        QCOMPARE(Rows(mode()), QStringList({"Use A and D for Instant Access ", "Use A and D for Bank up/down"}));
        QCOMPARE(tap()->List_Index(), 0);
        QCOMPARE(tuner()->List_Index(), 0);
        QCOMPARE(mode()->List_Index(), 0);
        QCOMPARE(Stored().Model_ID, FC::Model_V62);
        QCOMPARE(Stored().Operation_Mode_ID, byte(0));
        // The switches shown are the ones stored: none.
        QCOMPARE(Stored().Default_Tap_SW_No, byte(0));
        QCOMPARE(Stored().Default_Tuner_SW_No, byte(0));
        QVERIFY(w->Save_Mark());
        // Editing the controller asks for a save but does not set the update mark.
        QVERIFY(!w->Update_Mark());
        QCOMPARE(picture(), QStringLiteral("A B C D ENT DN UP"));

        // "MIDI IN": one "none" row each, no modes, everything of the panel off; captions stay.
        mode()->Set_List_Index(1);
        // Taken before the switch, to prove that "MIDI IN" leaves the caption alone.
        const QString caption = rig->Rig_Text_FC1_Tap_Switch()->Text();
        model()->Set_List_Index(4);
        QCOMPARE(Rows(tap()), QStringList({"none"}));
        QCOMPARE(Rows(tuner()), QStringList({"none"}));
        QCOMPARE(mode()->List_Count(), 0);
        QCOMPARE(mode()->List_Index(), -1);
        QCOMPARE(Stored().Model_ID, FC::Model_MIDI_IN);
        // Without mode rows there is nothing to store, so the 1 chosen on the V62 remains although
        // the pop-up stands at -1.
        QCOMPARE(Stored().Operation_Mode_ID, byte(1));
        QCOMPARE(rig->Rig_Text_FC1_Tap_Switch()->Text(), caption);
        for (auto* m : {tap(), tuner(), mode(), pedal_menu(0), pedal_menu(1)})
            QVERIFY(!m->isEnabled());
        QCOMPARE(picture(), QString());
        // Going back to a model with switches must enable the controls again, the pedal pop-ups
        // included.
        model()->Set_List_Index(1);
        for (auto* m : {tap(), tuner(), mode(), pedal_menu(0), pedal_menu(1)})
            QVERIFY(m->isEnabled());
    }

    void loadingKeepsTheStoredChoices()
    {
        // The values follow the order of the fields, with the tuner before the tap switch: tuner
        // 5, tap 11, mode 3, then the model.
        Stored() = {0, 5, 11, 3, 5, 0, 1};
        w->Set_Save_Mark(false);
        // Set by hand and not through a guard, because the test also checks that the pop-ups'
        // handlers leave a caller's flag standing.
        App().Flag_Opening_File = true;
        model()->Set_List_Index(2);  // V64 rows, nothing stored
        // "none" and the five switches of a V64.
        QCOMPARE(Rows(tuner()).size(), 6);
        QCOMPARE(Stored().Model_ID, FC::Model_V68);
        tap()->Set_List_Index(2);
        mode()->Set_List_Index(1);
        QCOMPARE(rig->Rig_Text_FC1_Tap_Switch()->Text(), QStringLiteral("Tap Switch:"));  // captions do follow
        // A handler that cleared the flag would make the rest of a load count as edits by the
        // user.
        QVERIFY(App().Flag_Opening_File);
        App().Flag_Opening_File = false;
        QCOMPARE(Stored().Default_Tap_SW_No, byte(11));
        QCOMPARE(Stored().Default_Tuner_SW_No, byte(5));
        QCOMPARE(Stored().Operation_Mode_ID, byte(3));
        QVERIFY(!w->Save_Mark());
    }

    void captionsFollowTheSongsMode_data()
    {
        QTest::addColumn<int>("model_row");
        QTest::addColumn<int>("mode_row");
        QTest::addColumn<QString>("tap_caption");
        QTest::addColumn<QString>("tuner_caption");
        QTest::newRow("V68 songs") << 0 << 0 << "Default Tap Switch:" << "Default Tuner Switch:";
        QTest::newRow("V68 other") << 0 << 4 << "Tap Switch:" << "Tuner Switch:";
        QTest::newRow("V64 songs") << 2 << 0 << "Default Tap Switch:" << "Default Tuner Switch:";
        // Row 0 brings the "Default" captions on the V68 and V64 but not on the V66, so the
        // caption depends on model and mode together.
        QTest::newRow("V66") << 1 << 0 << "Tap Switch:" << "Tuner Switch:";
        QTest::newRow("V62") << 3 << 1 << "Tap Switch:" << "Tuner Switch:";
    }
    void captionsFollowTheSongsMode()
    {
        QFETCH(int, model_row);
        QFETCH(int, mode_row);
        model()->Set_List_Index(model_row);
        mode()->Set_List_Index(mode_row);
        if (mode_row == 0)  // back and forth, so the change is seen
            mode()->Set_List_Index(1), mode()->Set_List_Index(0);
        // QTEST compares with the named column of the current data row.
        QTEST(rig->Rig_Text_FC1_Tap_Switch()->Text(), "tap_caption");
        QTEST(rig->Rig_Text_FC1_Tuner_Switch()->Text(), "tuner_caption");
    }

    void v66AsksForInstantAccessSwitches()
    {
        model()->Set_List_Index(1);
        mode()->Set_List_Index(1);
        // Mode 1 of the V66 has no instant-access switches to count.
        QVERIFY(asked_counts.isEmpty());
        mode()->Set_List_Index(2);
        // The question opened with the stored 0, and its answer 4 was stored afterwards.
        QCOMPARE(asked_counts, QList<byte>({0}));
        QCOMPARE(Stored().Spez_Function, byte(4));
        // The flag must not stay set once the question is answered.
        QVERIFY(!App().Flag_PopUp_Message);
        // Mode 2 puts the instant-access switches at the end: 7 - 4 = 3 numbers stay, followed by
        // A to D.
        QCOMPARE(picture(), QStringLiteral("1 2 3 A B C D"));
        mode()->Set_List_Index(3);  // asked again, with the count stored
        QCOMPARE(asked_counts, QList<byte>({0, 4}));
        // Mode 3 puts them at the front, so the numbers that remain are 5 to 7.
        QCOMPARE(picture(), QStringLiteral("A B C D 5 6 7"));
        mode()->Set_List_Index(0);
        QCOMPARE(asked_counts.size(), 2);
        // Leaving these modes keeps the count, ready for the next question.
        QCOMPARE(Stored().Spez_Function, byte(4));

        // Other models never ask.
        model()->Set_List_Index(0);
        mode()->Set_List_Index(2);
        mode()->Set_List_Index(3);
        QCOMPARE(asked_counts.size(), 2);
    }

    void v66RefusesSwitchesBeyondSeven()
    {
        // The V68's rows still in place while the stored model is already a V66.
        Stored().Model_ID = FC::Model_V66;
        // Row 9 exists in the V68's list, but a V66 has seven switches. The choice is undone to
        // "none", with a beep.
        tap()->Set_List_Index(9);
        QCOMPARE(tap()->List_Index(), 0);
        QCOMPARE(Stored().Default_Tap_SW_No, byte(0));
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        tuner()->Set_List_Index(7);  // "7" of a V66 is fine
        QCOMPARE(Stored().Default_Tuner_SW_No, byte(7));
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
    }

    void tapAndTunerMarkThePicture()
    {
        // Row 0 is "none", so row 4 marks the fourth label, which reads 3 on a V68.
        tap()->Set_List_Index(4);
        tuner()->Set_List_Index(4);
        QCOMPARE(Stored().Default_Tap_SW_No, byte(4));
        QCOMPARE(Stored().Default_Tuner_SW_No, byte(4));
        // With both on the same switch the tuner's mark covers the tap's, and the tap shows again
        // once the tuner is taken away.
        QCOMPARE(picture(), QStringLiteral("0 1 2 TUNE 4 5 6 7 8 9 DN UP"));
        tuner()->Set_List_Index(0);
        QCOMPARE(picture(), QStringLiteral("0 1 2 TAP 4 5 6 7 8 9 DN UP"));
        // Placed for the model, wherever the page has scrolled to.
        w->ScrollBar_vertical()->setMaximum(20);
        // The range had to be widened first, as a scroll bar cuts a value back to its maximum.
        w->ScrollBar_vertical()->Set_Value(3);
        model()->Set_List_Index(2);  // V64
        // The placard sits at (344, 317) on an unscrolled page, so the difference is how far the
        // page has moved. If it had moved up by 60, a button found at y 308 would count as 368.
        const QPoint placard = Platform::Window_Position(rig->Rig_Placard_6()) - QPoint(344, 317);
        QCOMPARE(Platform::Window_Position(rig->Rig_FC1_Buttons(0)) - placard, QPoint(689, 368));
        QCOMPARE(Platform::Window_Position(rig->Rig_FC1_Buttons_Label(11)) - placard, QPoint(628, 326));
        // A V64 has five numbered switches, at indexes 0 to 4, so the sixth button must be hidden.
        QVERIFY(!Platform::Own_Visible(rig->Rig_FC1_Buttons(5)));
        QCOMPARE(picture(), QStringLiteral("0/5 1/6 2/7 3/8 4/9 DN UP"));
    }

    void userChoosesWithTheKeyboard()
    {
        // Keyboard focus needs a window that is really on the screen, so the test waits for it
        // before sending keys.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        model()->setFocus();
        QTest::keyClick(model(), Qt::Key_Down);  // V66
        QCOMPARE(model()->List_Index(), 1);
        QCOMPARE(Stored().Model_ID, FC::Model_V66);
        tap()->setFocus();
        // One key press moves one row, so two of them go from "none" to switch 2.
        QTest::keyClick(tap(), Qt::Key_Down);
        QTest::keyClick(tap(), Qt::Key_Down);
        QCOMPARE(Stored().Default_Tap_SW_No, byte(2));
        QCOMPARE(picture(), QStringLiteral("1 TAP 3 4 5 6 7"));
        QVERIFY(w->Save_Mark());
    }

    // ---- Expression pedals ----

    void pedalModesOpenTheTargetDialog()
    {
        Device(1, QStringLiteral("Amp"), 0);
        Device(2, QStringLiteral("Delay"), 1);
        rebuild_devices();
        // Starts with a target already set, and with a controller number other than the 74 the
        // dialog will answer.
        Pedal(0).Rel_Device_ID = 2;
        Pedal(0).CC_No = 11;
        w->Set_Update_Mark(false);

        // Choosing mode 1 stores the mode and opens the target dialog in the same call, so the
        // results can be compared right away.
        pedal_menu(0)->Set_List_Index(1);
        QCOMPARE(pedal_requests.size(), 1);
        QCOMPARE(pedal_requests[0].pedal, 0);
        QCOMPARE(pedal_requests[0].units.size(), 2);
        QCOMPARE(pedal_requests[0].units[0].name, QStringLiteral("Amp"));
        // The dialog is handed the device's ID with its name, since the ID is what the pedal
        // record keeps.
        QCOMPARE(pedal_requests[0].units[1].id, 2u);
        QCOMPARE(Pedal(0).Operation_Mode_ID, byte(1));
        QCOMPARE(Pedal(0).Rel_Device_ID, 2u);
        QCOMPARE(Pedal(0).CC_No, byte(74));
        QCOMPARE(rig->Rig_Text_FC1_Exp_Pedal_Device_Name(0)->Text(), QStringLiteral("Delay"));
        QVERIFY(w->Save_Mark());
        QVERIFY(!w->Update_Mark());

        pedal_menu(1)->Set_List_Index(2);  // device only
        QCOMPARE(pedal_requests.size(), 2);
        QCOMPARE(pedal_requests[1].pedal, 1);
        QCOMPARE(Pedal(1).Operation_Mode_ID, byte(2));
        QCOMPARE(rig->Rig_Text_FC1_Exp_Pedal_Device_Name(1)->Text(), QStringLiteral("Delay"));
        // Counted from 0, so 1 is the second pedal.
        QCOMPARE(w->Last_Selected_Expression_Pedal, quint8(1));

        // Modes 0 and 3 empty the label and keep the target.
        pedal_menu(0)->Set_List_Index(3);
        QCOMPARE(rig->Rig_Text_FC1_Exp_Pedal_Device_Name(0)->Text(), QString());
        QCOMPARE(Pedal(0).Rel_Device_ID, 2u);
        QCOMPARE(Pedal(0).CC_No, byte(74));
        QCOMPARE(pedal_requests.size(), 2);
    }

    void pedalWithoutDevicesSaysSo()
    {
        // There is nothing to offer as a target: a message and a beep replace the dialog, but the
        // chosen mode is stored all the same.
        pedal_menu(0)->Set_List_Index(2);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList({"You must first define at least one Unit"}));
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(Pedal(0).Operation_Mode_ID, byte(2));
        QCOMPARE(pedal_menu(0)->List_Index(), 2);
        QVERIFY(pedal_requests.isEmpty());
        QVERIFY(!App().Flag_PopUp_Message);
    }

    void refusedPedalModeGoesBackToItsOwnRow()
    {
        // Seven devices leave exactly one slot for a pedal.
        for (int i = 0; i < 7; ++i)
            Device(quint32(i + 1), QStringLiteral("D%1").arg(i), byte(i));
        rebuild_devices();
        // Mode 1 takes no slot, so the count is still 7.
        pedal_menu(1)->Set_List_Index(1);  // accepted, asks for its device
        QCOMPARE(pedal_requests.size(), 1);
        pedal_menu(0)->Set_List_Index(2);  // the eighth slot
        QCOMPARE(pedal_requests.size(), 2);
        w->Set_Save_Mark(false);
        w->Remember_ListIndex = 3;  // left by another control: not this pop-up's row
        // A copy by value; a reference would change along with the record and prove nothing.
        const Expression_Pedal_Settings before = Pedal(1);

        pedal_menu(1)->Set_List_Index(3);  // a ninth slot
        // 7 devices and two pedals would make 9, so the pop-up returns to the mode stored for this
        // pedal.
        QCOMPARE(pedal_menu(1)->List_Index(), 1);
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(pedal_requests.size(), 2);  // no dialog for the row put back
        QCOMPARE(Pedal(1).Operation_Mode_ID, before.Operation_Mode_ID);
        QCOMPARE(Pedal(1).Rel_Device_ID, before.Rel_Device_ID);
        QVERIFY(!w->Save_Mark());
        QCOMPARE(rig->Rig_Text_Slots_used()->Text(), QStringLiteral("Slots used: 8/8"));

        // Switching the slot-taking pedal between modes 2 and 3 is always accepted.
        pedal_menu(0)->Set_List_Index(3);
        // The pedal's slot is already counted: 7 + 1 = 8 before and after.
        QCOMPARE(Pedal(0).Operation_Mode_ID, byte(3));
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
    }

    void pedalSlotsFollowTheStoredModes()
    {
        Pedal(1).Operation_Mode_ID = 3;
        rig->Rig_Recalculate_Exp_Pedal_Slots();
        // A single pedal that needs a slot gets slot 7, whichever pedal it is, and 255 marks slot
        // 6 as having none.
        QCOMPARE(w->Exp_Pedal_Slot_6, quint8(255));
        QCOMPARE(w->Exp_Pedal_Slot_7, quint8(1));
        Pedal(0).Operation_Mode_ID = 2;
        rig->Rig_Recalculate_Exp_Pedal_Slots();
        // With two such pedals the first moves to slot 6 and the second has slot 7.
        QCOMPARE(w->Exp_Pedal_Slot_6, quint8(0));
        QCOMPARE(w->Exp_Pedal_Slot_7, quint8(1));
    }

    // ---- Refresh from the model ----

    void refreshShowsTheStoredController()
    {
        Device(1, QStringLiteral("Amp"), 0);
        rebuild_devices();
        // Tuner 2, tap 6, mode 3 on a V66 with two instant-access switches.
        Stored() = {0, 2, 6, 3, FC::Model_V66, 2, 0};
        Pedal(0) = {0, 1, 20, 1};
        // The second value is the ID that stands for no device, and the last is the mode.
        Pedal(1) = {1, 0xFFFFFFFFu, 0, 3};
        w->Set_Save_Mark(false);
        // Has to set the model before the rest, because the rows of the other lists depend on it.
        rig->Rig_Distribute_Primary_FootController_Settings();
        QCOMPARE(model()->List_Index(), 1);
        QCOMPARE(tap()->List_Index(), 6);
        QCOMPARE(tuner()->List_Index(), 2);
        QCOMPARE(mode()->List_Index(), 3);
        QCOMPARE(pedal_menu(0)->List_Index(), 1);
        QCOMPARE(pedal_menu(1)->List_Index(), 3);
        QCOMPARE(rig->Rig_Text_FC1_Exp_Pedal_Device_Name(0)->Text(), QStringLiteral("Amp"));
        // Mode 3 with two instant-access switches letters the first two as A and B. The tuner mark
        // covers B, and the tap mark covers 6.
        QCOMPARE(picture(), QStringLiteral("A TUNE 3 4 5 TAP 7"));
        // A refresh is no edit: nothing asked, stored or marked.
        QVERIFY(asked_counts.isEmpty());
        QVERIFY(pedal_requests.isEmpty());
        QCOMPARE(Stored().Operation_Mode_ID, byte(3));
        QVERIFY(!w->Save_Mark());
        QVERIFY(!App().Flag_Opening_File);
    }

    void refreshLeavesWhatHasNoRow()
    {
        // Begins with valid rows, so it can be seen that they stay when the stored values have
        // none.
        model()->Set_List_Index(2);  // V64
        tap()->Set_List_Index(3);
        mode()->Set_List_Index(1);
        w->Set_Save_Mark(false);
        // An unknown model, and values beyond the V64's lists.
        Stored().Model_ID = 9;
        Stored().Default_Tap_SW_No = 40;
        Stored().Default_Tuner_SW_No = 255;
        Stored().Operation_Mode_ID = 6;
        Pedal(0).Operation_Mode_ID = 7;
        // A value without a row must neither move the pop-up nor be replaced by the row still
        // showing; otherwise a refresh would alter the record.
        rig->Rig_Distribute_Primary_FootController_Settings();
        QCOMPARE(model()->List_Index(), 2);
        QCOMPARE(tap()->List_Index(), 3);
        QCOMPARE(mode()->List_Index(), 1);
        // The pedal pop-up knows modes 0 to 3, so a stored 7 leaves it where it was.
        QCOMPARE(pedal_menu(0)->List_Index(), 0);
        QCOMPARE(Stored().Model_ID, byte(9));
        QCOMPARE(Stored().Default_Tap_SW_No, byte(40));
        QCOMPARE(Stored().Default_Tuner_SW_No, byte(255));
        QCOMPARE(Stored().Operation_Mode_ID, byte(6));
        QCOMPARE(Pedal(0).Operation_Mode_ID, byte(7));
        QCOMPARE(picture(), QString());  // no picture for a model it does not know
        QVERIFY(!w->Save_Mark());
    }

    void readBackFromARecord()
    {
        // Channels count from 0 here: 4 and 9 are channels 5 and 10 as the user sees them.
        Device(1, QStringLiteral("Amp"), 4);
        Device(2, QStringLiteral("Delay"), 9);
        rebuild_devices();
        NodeInfo node;
        // An ordinary method in spite of its name, so it has to be called before the fields are
        // filled.
        node.Constructor();
        node.m_i_product_code = Product_Code_V64;
        // The mode sits above the lowest five bits: 0x20 >> 5 is 1.
        node.FC_Settings_Array[0] = 0x20;  // mode 1
        // Switches count from 0 in the record, while row 0 of the pop-up is "none", so 2 ends up
        // on row 3.
        node.FC_Settings_Array[1] = 0x02;  // tap switch 2
        node.FC_Settings_Array[3] = 0x40;
        // The low half, 9, belongs to pedal 1 and the high half, 4, to pedal 2. The devices are
        // then found by channel.
        node.FC_Settings_Array[12] = 0x49;  // pedal 1 on channel 10 (Delay), pedal 2 on 5 (Amp)
        // Two bits per pedal, the first pedal lowest: 0x09 is binary 10 01, so modes 1 and 2.
        App().Basic_Settings_Array[60] = 0x09;  // pedal 1 mode 1, pedal 2 mode 2
        w->Set_Save_Mark(false);
        {
            // While the guard is in scope the pop-ups change as part of a load, so they neither
            // ask nor store.
            const Flag_Guard opening(App().Flag_Opening_File);
            rig->Distribute_Settings_received_from_FC(node);
        }
        QCOMPARE(model()->List_Index(), 2);
        QCOMPARE(mode()->List_Index(), 1);
        QCOMPARE(tap()->List_Index(), 3);
        QCOMPARE(tuner()->List_Index(), 0);
        QCOMPARE(pedal_menu(0)->List_Index(), 1);
        QCOMPARE(pedal_menu(1)->List_Index(), 2);
        QCOMPARE(rig->Rig_Text_FC1_Exp_Pedal_Device_Name(0)->Text(), QStringLiteral("Delay"));
        QCOMPARE(rig->Rig_Text_FC1_Exp_Pedal_Device_Name(1)->Text(), QStringLiteral("Amp"));
        // Only pedal 2, in mode 2, needs a slot, and it is given slot 7.
        QCOMPARE(w->Exp_Pedal_Slot_7, quint8(1));
        QCOMPARE(picture(), QStringLiteral("0/5 1/6 TAP 3/8 4/9 DN UP"));
        QVERIFY(pedal_requests.isEmpty());

        // A configuration from a file takes the unit's record as well, not only the pedal modes.
        App().Flag_Preset_from_HD_is_loaded = true;
        // Binary 10 10 puts both pedals in mode 2, so the first now has slot 6.
        App().Basic_Settings_Array[60] = 0x0A;
        node.m_i_product_code = Product_Code_V62;
        rig->Distribute_Settings_received_from_FC(node);
        QCOMPARE(Stored().Model_ID, FC::Model_V62);
        QCOMPARE(Pedal(0).Operation_Mode_ID, byte(2));
        QCOMPARE(w->Exp_Pedal_Slot_6, quint8(0));
        QCOMPARE(model()->List_Index(), 3);
    }

    // ---- Store and the Songs and Setlists pages ----

    void storeUsesTheWindowsChoices()
    {
        // Channels 15 and 14 are taken, which leaves 13 as the highest free one for the
        // controller.
        Device(1, QStringLiteral("Amp"), 15);
        Device(2, QStringLiteral("Delay"), 14);
        App().Device_Settings_Array[0]->Lowest_Preset_No = 1;
        rebuild_devices();
        rig->Rig_Listbox_Devices()->Set_List_Index(1);
        model()->Set_List_Index(2);  // V64
        mode()->Set_List_Index(1);
        tap()->Set_List_Index(2);
        rig->Rig_Store_FootController_Settings();
        QCOMPARE(w->FC_1_Midi_Channel, quint8(13));
        const auto& record = App().FC_default_settings_Array[1]->FC_Settings_Array;
        // Mode and channel share this byte: mode 1 shifted up by five is 0x20, and adding channel
        // 13 gives 0x2D.
        QCOMPARE(record[0], byte(0x2D));
        // Row 2 of the tap pop-up goes out as switch 1, the reverse of what reading a record does.
        QCOMPARE(record[1] & 15, 1);
        QCOMPARE(record[3] & 0x60, 0x60);
        // The channel never goes up again in this run.
        App().Device_Settings_Array.clear();
        rig->Rig_Store_FootController_Settings();
        QCOMPARE(w->FC_1_Midi_Channel, quint8(13));
    }

    void songsPagesFollowTheRebuildOnly()
    {
        auto* songs = w->Songs()->Songs_GroupBox();
        auto* songs_2 = w->Songs()->Songs_GroupBox_2();
        auto* setlists = w->Setlists()->Setlist_GroupBox();
        // Three digits in the order songs, setlists, second songs group. Each is the group's own
        // state, independent of the page around it.
        auto state = [&] {
            return QString::number(Platform::Own_Enabled(songs)) + QString::number(Platform::Own_Enabled(setlists))
                + QString::number(Platform::Own_Enabled(songs_2));
        };
        model()->Set_List_Index(2);  // V64 in songs mode
        QCOMPARE(state(), QStringLiteral("111"));  // not before the rebuild
        // Storing includes the rebuild of these groups, so no separate call is needed here.
        rig->Rig_Store_FootController_Settings();
        // A V64 in songs mode leaves the second songs group off, whereas the V68 further down
        // turns on all three.
        QCOMPARE(state(), QStringLiteral("110"));
        model()->Set_List_Index(3);  // V62
        rig->Rig_Rebuild_Enable_Disable_Songs_Setlists();
        QCOMPARE(state(), QStringLiteral("000"));
        model()->Set_List_Index(0);  // V68 in songs mode
        rig->Rig_Rebuild_Enable_Disable_Songs_Setlists();
        QCOMPARE(state(), QStringLiteral("111"));
        mode()->Set_List_Index(1);
        rig->Rig_Rebuild_Enable_Disable_Songs_Setlists();
        // Outside songs mode a V68 keeps only the second songs group.
        QCOMPARE(state(), QStringLiteral("001"));
    }

    // ---- End to end ----

    void readFromTheUnitFillsThePanel_data()
    {
        QTest::addColumn<QString>("type");
        // The V66 row shows the layout: 0x4F >> 5 is mode 2, the low half of 0x33 is switch 3 and
        // so tap row 4, and byte 14 holds tuner switch 1, so row 2. In the rows with 0x40 as the
        // third byte the tuner stays on "none".
        QTest::addColumn<QByteArray>("settings");  // bytes 0, 1, 3, 14
        QTest::addColumn<int>("model_row");
        QTest::addColumn<int>("mode_row");
        QTest::addColumn<int>("tap_row");
        QTest::addColumn<int>("tuner_row");
        QTest::addColumn<QString>("picture");
        QTest::newRow("V68") << "V68" << QByteArray::fromHex("6F0F4000") << 0 << 3 << 11 << 0
                             << "0 1 2 3 4 A B C D E DN UP";
        QTest::newRow("V66") << "V66" << QByteArray::fromHex("4F334401") << 1 << 2 << 4 << 2 << "1 TUNE 3 TAP A B C";
        QTest::newRow("V64") << "V64" << QByteArray::fromHex("2F014404") << 2 << 1 << 2 << 5
                             << "0/5 TAP 2/7 3/8 TUNE DN UP";
        QTest::newRow("V62") << "V62" << QByteArray::fromHex("2F034000") << 3 << 1 << 4 << 0 << "A B C TAP ENT DN UP";
    }
    void readFromTheUnitFillsThePanel()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, settings);
        // Bytes a test doesn't set must be zero, so that only the listed settings can account for
        // the result.
        QByteArray record(32, '\0');
        record[0] = settings[0];
        record[1] = settings[1];
        record[3] = settings[2];
        record[14] = settings[3];
        record[8] = 7;
        record[9] = 10;
        QByteArray basic(64, '\0');
        // Binary 01 10: pedal 1 in mode 2, pedal 2 in mode 1.
        basic[60] = 0x06;  // pedal 1 mode 2, pedal 2 mode 1
        basic[62] = 2;
        basic[63] = 20;
        // The display is listed ahead of the controller, so a read that simply took the first node
        // would not fill the panel.
        const QJsonObject state{
            {"tables", QJsonObject{{"basic_sett", Hex(basic)}}},
            {"nodes", QJsonArray{QJsonObject{{"type", "display"}, {"unique_id", "0000FF02"}},
                                 QJsonObject{{"type", type}, {"unique_id", "0012A0B1"}, {"settings", Hex(record)}}}}};
        UnitSim sim;
        // The simulator has to be running with its state loaded before the program starts to read.
        QVERIFY2(sim.Start({"--unpaced", "--fill", "zero", "--state", sim.Write_State(state)}), qPrintable(sim.Error()));
        // Keeps the read from asking about unsaved changes, as the test expects no message at all.
        App().Set_Item_Flag(1, QStringLiteral("FileSave"), false);

        App().Zubrak_Read();
        // Closed while the simulator still exists, as it ends with this function.
        App().Zubrak_Close_Communication();

        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList());
        QTEST(model()->List_Index(), "model_row");
        QTEST(mode()->List_Index(), "mode_row");
        QTEST(tap()->List_Index(), "tap_row");
        QTEST(tuner()->List_Index(), "tuner_row");
        QTEST(picture(), "picture");
        QCOMPARE(pedal_menu(0)->List_Index(), 2);
        QCOMPARE(pedal_menu(1)->List_Index(), 1);
        QCOMPARE(w->Exp_Pedal_Slot_7, quint8(0));
        QVERIFY(pedal_requests.isEmpty());
        QVERIFY(asked_counts.isEmpty());
        // The flag must be down again after the panel has been filled.
        QVERIFY(!App().Flag_Settings_received_from_FC);
    }

    // The slot count after File > Open follows the file's devices and pedal modes, whatever the
    // program showed before; New still refuses a device beyond eight.
    void slotCountFollowsOpenedFiles()
    {
        // Deleted with its contents at the end of the test, so both files are written and opened
        // within it.
        QTemporaryDir dir;
        const QString three = dir.filePath(QStringLiteral("Three.hcf"));
        const QString eight = dir.filePath(QStringLiteral("Eight.hcf"));
        for (const char* name : {"Amp", "Delay", "Reverb"})
            add_device(QString::fromLatin1(name));
        pedal_menu(1)->Set_List_Index(2);  // "Use for different Functions of the device =>"
        // Three devices and one pedal in mode 2.
        QCOMPARE(slots_text(), QStringLiteral("Slots used: 4/8"));
        Platform::Seam::Queue_Path(three);
        QVERIFY(App().Menu_Bar_Easy_Setup->Choose(QStringLiteral("FileSaveAs")));
        // Gives the pedal's slot back first: 3 + 1 + 5 would be 9, and the last device would be
        // refused.
        pedal_menu(1)->Set_List_Index(0);
        for (const char* name : {"Chorus", "Wah", "Comp", "Boost", "Looper"})
            add_device(QString::fromLatin1(name));
        QCOMPARE(slots_text(), QStringLiteral("Slots used: 8/8"));
        Platform::Seam::Queue_Path(eight);
        QVERIFY(App().Menu_Bar_Easy_Setup->Choose(QStringLiteral("FileSaveAs")));
        QVERIFY(QFile::exists(three) && QFile::exists(eight));

        // A new program with no devices, so the counts below can only come from the files. It also
        // sets w and rig again.
        start();
        open_file(three);
        QCOMPARE(rig->Rig_Listbox_Devices()->List_Count(), 3);
        QCOMPARE(pedal_menu(1)->List_Index(), 2);
        QCOMPARE(slots_text(), QStringLiteral("Slots used: 4/8"));
        QCOMPARE(w->Rig_Slots_used, quint8(4));
        open_file(eight);
        QCOMPARE(rig->Rig_Listbox_Devices()->List_Count(), 8);
        QCOMPARE(slots_text(), QStringLiteral("Slots used: 8/8"));
        // Compared as a difference, so beeps from the steps before do not matter.
        const int beeps = Platform::Seam::Beep_Count();
        // No name is queued, because the refusal has to come before the name is asked for.
        rig->Rig_PushButton_New()->Push();
        QCOMPARE(Platform::Seam::Beep_Count(), beeps + 1);
        QCOMPARE(App().Device_Settings_Array.size(), 8);
        // Going back to the smaller file shows that the count can fall again.
        open_file(three);
        QCOMPARE(slots_text(), QStringLiteral("Slots used: 4/8"));
    }

    // File > Read into a program without devices: the devices of the unit's slot tables and the
    // pedal that takes a slot.
    void slotCountAfterAReadFromTheUnit()
    {
        QByteArray basic(64, '\0');
        // Slots 0 to 2 stay 0, the ID of the first maker, and become devices; slots 3 to 7 read as
        // empty.
        for (int s = 3; s < 8; ++s)
            basic[32 + s] = char(255);  // three device slots
        basic[60] = 0x08;               // pedal 2 in mode 2
        basic[62] = 2;
        basic[63] = 20;
        QByteArray record(32, '\0');
        record[0] = 0x6F;
        record[1] = 0x0F;
        const QJsonObject state{
            {"tables", QJsonObject{{"basic_sett", Hex(basic)}}},
            {"nodes", QJsonArray{QJsonObject{{"type", "V68"}, {"unique_id", "0012A0B1"}, {"settings", Hex(record)}}}}};
        UnitSim sim;
        QVERIFY2(sim.Start({"--unpaced", "--fill", "zero", "--state", sim.Write_State(state)}), qPrintable(sim.Error()));
        App().Set_Item_Flag(1, QStringLiteral("FileSave"), false);
        // Goes through the menu item, so it covers what the window does after a read as well as
        // the read itself.
        QVERIFY(App().Menu_Bar_Easy_Setup->Choose(QStringLiteral("FileReadZubrak")));
        App().Zubrak_Close_Communication();
        QCOMPARE(rig->Rig_Listbox_Devices()->List_Count(), 3);
        QCOMPARE(pedal_menu(1)->List_Index(), 2);
        // Three devices from the slot tables and pedal 2 in mode 2 make four.
        QCOMPARE(slots_text(), QStringLiteral("Slots used: 4/8"));
    }

    // Renders the Guitar Rig page per controller model to KELMIRAN_SCREENSHOTS when it names a folder.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set");
        Device(1, QStringLiteral("Amp"), 0);
        Device(2, QStringLiteral("Delay"), 1);
        rebuild_devices();
        // Replaces the usual answer of 4 for this test only, as start() sets it again.
        Dialogs::Instant_Access_Count_Seam() = [] { return quint8(3); };
        pedal_menu(0)->Set_List_Index(1);
        pedal_menu(1)->Set_List_Index(3);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QDir().mkpath(folder);
        struct Shot {
            int model_row, mode_row, tap_row, tuner_row;
            const char* file;
        };
        const QList<Shot> shots = {{0, 1, 11, 5, "easysetup_rig_fc_v68.png"},
                                   {1, 2, 2, 0, "easysetup_rig_fc_v66_mode2_three_ia.png"},
                                   {2, 0, 1, 4, "easysetup_rig_fc_v64.png"},
                                   {3, 1, 0, 1, "easysetup_rig_fc_v62.png"}};
        for (const Shot& shot : shots) {
            // The model comes first because changing it resets the mode and both switches to row
            // 0.
            model()->Set_List_Index(shot.model_row);
            mode()->Set_List_Index(shot.mode_row);
            tap()->Set_List_Index(shot.tap_row);
            tuner()->Set_List_Index(shot.tuner_row);
            // save() returns false if the picture could not be written, and that fails the test.
            QVERIFY(w->grab().save(folder + QLatin1Char('/') + QLatin1String(shot.file)));
        }
    }

    void offlineStartSavesTheModelShown()
    {
        // init() has already started a program with the controller defaults reset by hand. This
        // test needs the real open event to do that, so it starts over.
        Window_Easy_Setup_Discard();
        Window_Main_Discard();
        App_Discard_Instance();
        // Environment variables belong to the process and outlast a test, so this one is removed
        // before the program starts.
        qunsetenv("ZUBRAK_PORTS");
        Connect_Windows();
        Start_Application();
        // Queued before the open event, which asks the question.
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // "Work offline"
        App().Event_Open();
        w = Window_Easy_Setup();
        // Reached through w, since rig was fetched from the window discarded above.
        QCOMPARE(w->Rig()->Rig_FC1_Model()->Text(), QStringLiteral("V68"));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Start.hcf"));
        App().File = path;
        // With a path set and this flag down, the save writes to that path without asking for one.
        App().Flag_SaveAs = false;
        QVERIFY(App().File_Save());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        ConfigFile::Content content = ConfigFile::Capture(App());
        // The captured content already holds the controllers of the running program. Emptied, it
        // can get them back only from the file just written.
        content.Foot_Controllers.clear();
        QString problem;
        QVERIFY2(ConfigFile::Read(file.readAll(), content, App().Manufacturers_Array, &problem), qPrintable(problem));
        QVERIFY(!content.Foot_Controllers.isEmpty());
        QCOMPARE(content.Foot_Controllers[0]->Model_ID, FC::Model_V68);
    }
};

// Supplies main() with an application object, which the windows need. The moc include has to
// follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestRigFcPanel)
#include "tst_rig_fc_panel.moc"
