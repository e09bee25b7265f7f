// The bytes of the basic settings table that the Basic Settings page, the super-user page and the
// pedal model selector show, opened with File > Open in the Advanced Settings window: each control
// shows its byte by the bits it stands for, whatever the other bits hold, and showing writes nothing
// back (File > Save As gives the opened file byte for byte). The tap send channel's "multiple" and
// its dialog's Cancel through the real pop-up and buttons; the simulated unit's own byte 4; and
// the boxes a unit's hardware or internal ports keep off, over every refill from a read or a file.
#include "Critical_Log.h"
#include "File_Contents.h"
#include "Fresh_Application.h"
#include "Menu_Clicks.h"
#include "Random_Configuration.h"
#include "UnitSim.h"

#include "advanced/Basic_Settings_Page.h"
#include "dialogs/Window_Multiple_Tap_Dialog.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "pedals/Wah_Page.h"
#include "platform/FileDialogs.h"

#include <QApplication>
#include <QSaveFile>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using Bytes = QList<QPair<int, int>>;  // basic settings byte, value

// What a control shows: its entry, ticked state ("0"/"1") or text.
QString Shown(QWidget* control)
{
    if (auto* menu = qobject_cast<Platform::Popup_Menu*>(control))
        return QString::number(menu->List_Index());
    if (auto* box = qobject_cast<Platform::Check_Box*>(control))
        return box->Value() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* radio = qobject_cast<Platform::Radio_Button*>(control))
        return radio->Value() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* field = qobject_cast<Platform::Text_Field*>(control))
        return field->Text();
    return QStringLiteral("(no control)");
}

// "multiple" takes the place of these six: they are off exactly while it is shown.
QList<QWidget*> Single_Tap_Controls(Basic_Settings_Page* p)
{
    return {p->B_Text_18_1(), p->B_Tap_TX_CC_No(), p->B_Tap_CC_mode(0), p->B_Tap_CC_mode(1),
            p->B_Send_Tap_CC_To_Out(0), p->B_Send_Tap_CC_To_Out(1)};
}

Window_Multiple_Tap_Dialog* Open_Multiple_Tap_Dialog()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Window_Multiple_Tap_Dialog*>(top); d && d->isVisible())
            return d;
    return nullptr;
}

}  // namespace

class TestBasicSettingsShown : public QObject {
    Q_OBJECT
    Window_Main_Class* w = nullptr;
    std::unique_ptr<Critical_Log> log;
    std::unique_ptr<QTemporaryDir> dir;
    QByteArray m_factory;  // the factory configuration as File > Save As writes it

    QString Path(const QString& name) const { return dir->filePath(name); }

    // Where byte `index` of the basic settings table lies in the files.
    qsizetype Basic_At(int index) const
    {
        return Random_Configuration::Table_Start(m_factory, Random_Configuration::Table::Basic) + index;
    }

    QByteArray Save_As(const QString& name) { return Save_As_With_Mouse(w, Path(name)); }

    // The factory file with basic settings bytes replaced.
    QByteArray Patched(const Bytes& bytes) const
    {
        QByteArray file = m_factory;
        for (const auto& [index, value] : bytes)
            file[Basic_At(index)] = char(value);
        return file;
    }

    // File > Open of these bytes, chosen with the mouse; asks nothing.
    bool Open(const QByteArray& bytes, const QString& name)
    {
        QSaveFile f(Path(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            return false;
        return Open_With_Mouse(w, Path(name)) && Platform::Seam::Asked_Messages().isEmpty();
    }

    bool Save_Mark() const { return App().Item_Flag(0, QStringLiteral("FileSave")); }
    bool Update_Mark() const { return App().Item_Flag(0, QStringLiteral("FileUpdateZubrak")); }

    // Offline start in the Advanced Settings window; the factory configuration saved as the base of
    // the fixtures.
    void Start()
    {
        w = Fresh_Offline_Start_In_Advanced();
        QVERIFY(w);
        dir = std::make_unique<QTemporaryDir>();
        m_factory = Save_As(QStringLiteral("factory.hcf"));
        QCOMPARE(Random_Configuration::Where(m_factory, Basic_At(4)), QStringLiteral("the basic settings, byte 4"));
        App().Set_Item_Flag(0, QStringLiteral("FileSave"), false);
    }

    // Save As gives the expected bytes.
    void Check_Saved(const QByteArray& expected, const char* after)
    {
        const QString difference =
            Random_Configuration::First_Difference(expected, QStringLiteral("expected"),
                                                   Save_As(QStringLiteral("saved.hcf")), QStringLiteral("saved"));
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("after %1: %2").arg(QLatin1String(after), difference)));
    }

    void Check_Single_Tap_Enabled(bool enabled)
    {
        for (QWidget* c : Single_Tap_Controls(w->Basic_Settings()))
            QVERIFY2(c->isEnabled() == enabled, qPrintable(c->objectName()));
    }

private slots:
    void initTestCase()
    {
        // A click on a pop-up's item right after the list opened counts as a choice.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
    }
    void init() { log = std::make_unique<Critical_Log>(); }
    void cleanup()
    {
        const QStringList critical = log->messages;
        log.reset();
        App().Zubrak_Close_Communication();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        dir.reset();
        QVERIFY2(critical.isEmpty(), qPrintable(critical.join('\n')));
    }

    // Each row's bytes carry bits their controls do not stand for, or values no entry stands for.
    // The file is opened after one whose controls show other entries, so a stale entry shows too.
    void eachByteShownByItsBits_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<QStringList>("shown");  // "control=shown" or "control(index)=shown"
        QTest::newRow("receive channels") << Bytes{{12, 229}, {56, 31}}
                                          << QStringList{"B_Tap_CC_RX_CH=6", "B_Song_Select_RX_CH=0",
                                                         "SU_Map_MIDI_In_backwards_mute_original=1",
                                                         "SU_Map_MIDI_In_backwards_using_Slot_1=1"};
        QTest::newRow("receive channels omni") << Bytes{{12, 255}, {56, 16}} << QStringList{"B_Tap_CC_RX_CH=0", "B_Song_Select_RX_CH=0"};
        QTest::newRow("receive channel 16, options off") << Bytes{{12, 0x0F}, {56, 0xEF}}
                                                         << QStringList{"B_Tap_CC_RX_CH=16", "B_Song_Select_RX_CH=16",
                                                                        "SU_Map_MIDI_In_backwards_mute_original=0",
                                                                        "SU_Map_MIDI_In_backwards_using_Slot_1=0"};
        QTest::newRow("controllers 120") << Bytes{{13, 120}, {57, 120}} << QStringList{"B_Tap_RX_CC_No=120", "B_Song_Select_CC_No=120"};
        QTest::newRow("controllers 200, 133") << Bytes{{13, 200}, {57, 133}} << QStringList{"B_Tap_RX_CC_No=120", "B_Song_Select_CC_No=120"};
        QTest::newRow("controllers 254, 255") << Bytes{{13, 254}, {57, 255}} << QStringList{"B_Tap_RX_CC_No=120", "B_Song_Select_CC_No=120"};
        QTest::newRow("controllers 119") << Bytes{{13, 119}, {57, 119}} << QStringList{"B_Tap_RX_CC_No=119", "B_Song_Select_CC_No=119"};
        QTest::newRow("tap output 125") << Bytes{{5, 125}} << QStringList{"B_Tap_TX_CC_No=0"};
        QTest::newRow("tap output 200") << Bytes{{5, 200}} << QStringList{"B_Tap_TX_CC_No=0"};
        QTest::newRow("tap output 255") << Bytes{{5, 255}} << QStringList{"B_Tap_TX_CC_No=0"};
        QTest::newRow("tap output Start - Stop") << Bytes{{5, 124}} << QStringList{"B_Tap_TX_CC_No=124"};
        QTest::newRow("tap outputs and modes") << Bytes{{6, 0x3C}} << QStringList{"B_Send_Tap_CC_To_Out(0)=0", "B_Send_Tap_CC_To_Out(1)=0", "B_Tap_CC_mode(0)=1"};
        QTest::newRow("tap outputs latching") << Bytes{{6, 0xC2}} << QStringList{"B_Send_Tap_CC_To_Out(0)=1", "B_Send_Tap_CC_To_Out(1)=1", "B_Tap_CC_mode(1)=1"};
        QTest::newRow("groups linked, bit 7 set") << Bytes{{7, 0x9F}} << QStringList{"B_Relais_Option_A=3", "B_Relais_Option_B=3", "B_Link_Radio_Buttons=1", "B_Enable_Declick_A=0", "B_Enable_Declick_B=0"};
        QTest::newRow("thru from MIDI In, service bits") << Bytes{{8, 0xE3}, {9, 0xF0}}
                                                         << QStringList{"B_Forward_MIDI_In_to(0)=1", "B_Forward_MIDI_In_to(2)=1",
                                                                        "B_Forward_Dornaline_to(0)=0", "B_Forward_Dornaline_to(1)=0",
                                                                        "SU_Process_Data_from_MIDI_In(0)=1", "SU_Process_Data_from_MIDI_In(1)=1",
                                                                        "B_Forward_to_MIDI_OutB(3)=1", "B_Forward_to_MIDI_OutA(0)=0"};
        QTest::newRow("indicator lights off, legacy") << Bytes{{14, 131}, {15, 0xF3}}
                                                      << QStringList{"B_LED_Show_FC_Detected=0", "B_LED_Show_Data_Received=0",
                                                                     "SU_No_Legacy_detection=0", "B_Relais_Option_A_Allow_off=0",
                                                                     "B_Relais_Option_B_Allow_off=0"};
        QTest::newRow("indicator lights on, bits 2-6 set") << Bytes{{14, 0x7C}, {15, 0x0C}}
                                                           << QStringList{"B_LED_Show_FC_Detected=1", "B_LED_Show_Data_Received=1",
                                                                          "SU_No_Legacy_detection=1", "B_Relais_Option_A_Allow_off=1",
                                                                          "B_Relais_Option_B_Allow_off=1"};
        QTest::newRow("tuner 200") << Bytes{{58, 200}} << QStringList{"SU_Tuner_activate_CC_No=200"};
        QTest::newRow("pedal model 0") << Bytes{{59, 0}} << QStringList{"Wah_Effects_Model_Selector=0"};
        QTest::newRow("pedal model 2") << Bytes{{59, 2}} << QStringList{"Wah_Effects_Model_Selector=1"};
        QTest::newRow("pedal model 255") << Bytes{{59, 255}} << QStringList{"Wah_Effects_Model_Selector=1"};
    }
    void eachByteShownByItsBits()
    {
        QFETCH(Bytes, bytes);
        QFETCH(QStringList, shown);
        Start();
        // Entries other than those of the row, from a file opened first.
        const Bytes earlier{{4, 0x05}, {5, 50}, {6, 0x01}, {12, 0x03}, {13, 30}, {56, 0x03}, {57, 40}, {58, 9}, {59, 0}};
        QVERIFY(Open(Patched(earlier), QStringLiteral("earlier.hcf")));
        const QByteArray file = Patched(bytes);
        QVERIFY(Open(file, QStringLiteral("row.hcf")));
        for (const QString& expected : shown) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("^(\\w+)(?:\\((\\d)\\))?=(.*)$")).match(expected);
            QVERIFY(m.hasMatch());
            const int index = m.captured(2).isEmpty() ? -1 : m.captured(2).toInt();
            QWidget* control = w->Get<QWidget>(m.captured(1), index);
            QVERIFY2(control, qPrintable(expected));
            QVERIFY2(Shown(control) == m.captured(3),
                     qPrintable(QStringLiteral("%1 shows %2").arg(expected, Shown(control))));
        }
        QVERIFY(!Save_Mark());
        Check_Saved(file, "File > Open");
    }

    // Bit 4 of byte 4 is "multiple" whatever bits 0-3 hold. Choosing "multiple" on the pop-up and
    // leaving its dialog with Cancel (at once, then after an Escape, which the dialog ignores) gives
    // back byte 4 and the eight commands as opened; a channel chosen then keeps bits 5-7 and the
    // eight commands.
    void tapSendChannelMultipleAndCancel_data()
    {
        QTest::addColumn<int>("byte4");
        QTest::addColumn<int>("entry");
        QTest::newRow("0x10 multiple") << 0x10 << 16;
        QTest::newRow("0x13 multiple, channel bits 3") << 0x13 << 16;
        QTest::newRow("0x33 multiple, the unit's own") << 0x33 << 16;
        QTest::newRow("0xB0 multiple, bits 5 and 7") << 0xB0 << 16;
        QTest::newRow("0x03 channel 4") << 0x03 << 3;
        QTest::newRow("0xE5 channel 6, bits 5-7") << 0xE5 << 5;
    }
    void tapSendChannelMultipleAndCancel()
    {
        QFETCH(int, byte4);
        QFETCH(int, entry);
        Start();
        // Eight stored commands unlike the factory's, one with bit 4 set, one controller without entry.
        Bytes bytes{{4, byte4}};
        for (int i = 0; i < 8; ++i)
            bytes << qMakePair(16 + i, (i * 37 + 0x51) & 0xFF) << qMakePair(24 + i, i == 3 ? 125 : 60 + i);
        const QByteArray file = Patched(bytes);
        QVERIFY(Open(file, QStringLiteral("tap.hcf")));
        Basic_Settings_Page* page = w->Basic_Settings();
        Platform::Popup_Menu* channel = page->B_Tap_CC_TX_CH();
        QCOMPARE(channel->List_Index(), entry);
        Check_Single_Tap_Enabled(entry != Basic_Settings_Page::Multiple_Entry);
        QVERIFY(channel->isEnabled());
        QVERIFY(!Save_Mark());
        Check_Saved(file, "File > Open");

        QVERIFY(Click_Tab(w->TabPanel_Main(), page->Tab()));
        for (const bool escape : {false, true}) {
            const char* how = escape ? "Escape, then Cancel" : "a click on Cancel";
            QVERIFY(Choose_Popup_Item(channel, Basic_Settings_Page::Multiple_Entry));
            Window_Multiple_Tap_Dialog* dialog = nullptr;
            QTRY_VERIFY((dialog = Open_Multiple_Tap_Dialog()));
            if (escape) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                QVERIFY2(Open_Multiple_Tap_Dialog() == dialog, how);
                QCOMPARE(channel->List_Index(), int(Basic_Settings_Page::Multiple_Entry));
            }
            Platform::Bevel_Button* cancel = dialog->Multiple_Tap_Btn_Cancel();
            QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
            QTRY_VERIFY(!Open_Multiple_Tap_Dialog());
            QCOMPARE(channel->List_Index(), entry);
            Check_Single_Tap_Enabled(entry != Basic_Settings_Page::Multiple_Entry);
            // Nothing changed where "multiple" was shown already.
            if (entry == Basic_Settings_Page::Multiple_Entry)
                QVERIFY2(!Save_Mark(), how);
            Check_Saved(file, how);
        }

        // A channel: bits 0-4 take it, bits 5-7 and the eight commands stay.
        QVERIFY(Choose_Popup_Item(channel, 9));
        Check_Single_Tap_Enabled(true);
        QVERIFY(Save_Mark());
        QByteArray expected = file;
        expected[Basic_At(4)] = char((byte4 & 0xE0) | 9);
        Check_Saved(expected, "channel 10 chosen");
    }

    // Chosen again where it is shown, "multiple" opens the dialog once more: its OK stores the
    // command edited and marks the change for saving and for the unit, with byte 4 as opened.
    void okInTheDialogOpenedAgainMarksTheChange()
    {
        Start();
        const QByteArray file = Patched({{4, 0x33}});
        QVERIFY(Open(file, QStringLiteral("tap.hcf")));
        App().Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), false);  // an opened file marks it
        Basic_Settings_Page* page = w->Basic_Settings();
        QVERIFY(Click_Tab(w->TabPanel_Main(), page->Tab()));
        QVERIFY(Choose_Popup_Item(page->B_Tap_CC_TX_CH(), Basic_Settings_Page::Multiple_Entry));
        Window_Multiple_Tap_Dialog* dialog = nullptr;
        QTRY_VERIFY((dialog = Open_Multiple_Tap_Dialog()));
        Platform::Popup_Menu* row2 = dialog->Multiple_Tap_Midi_CH(2);
        row2->setFocus(Qt::TabFocusReason);
        for (int k = 2; k < 9; ++k)
            QTest::keyClick(row2, Qt::Key_Down);
        QCOMPARE(row2->List_Index(), 9);
        QVERIFY(!Save_Mark() && !Update_Mark());
        Platform::Bevel_Button* ok = dialog->Multiple_Tap_Btn_OK();
        QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        QTRY_VERIFY(!Open_Multiple_Tap_Dialog());
        QVERIFY(Save_Mark());
        QVERIFY(Update_Mark());
        QByteArray expected = file;
        expected[Basic_At(18)] = char(9);  // channel 10, momentary, no output
        Check_Saved(expected, "OK");
    }

    // The simulated unit's basic settings byte 4 is 0x33: after File > Read the page shows
    // "multiple" with the single-tap controls off, and the bytes without entries stay as read.
    void unitReadShowsMultiple()
    {
        w = Fresh_Offline_Start_In_Advanced();
        QVERIFY(w);
        UnitSim sim;
        QVERIFY2(sim.Start({"--unpaced"}), qPrintable(sim.Error()));
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        App().Set_Item_Flag(0, QStringLiteral("FileSave"), false);
        QVERIFY(Choose_With_Mouse(w, w->FileMenu(), w->FileReadZubrak()));
        QTRY_VERIFY2_WITH_TIMEOUT(!Transfer_In_Progress(), qPrintable(Platform::Seam::Asked_Messages().join('\n')), 30000);
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        const auto& b = App().Basic_Settings_Array;
        QCOMPARE(int(b[4]), 0x33);
        QCOMPARE(w->Basic_Settings()->B_Tap_CC_TX_CH()->List_Index(), Basic_Settings_Page::Multiple_Entry);
        Check_Single_Tap_Enabled(false);
        // Bytes 57 and 59 of the unit's pattern have no entry of their own.
        QCOMPARE(int(b[57]), 210);
        QCOMPARE(w->Basic_Settings()->B_Song_Select_CC_No()->List_Index(), 120);
        QCOMPARE(int(b[59]), 216);
        QCOMPARE(w->Wah()->Wah_Effects_Model_Selector()->List_Index(), 1);
        App().Zubrak_Close_Communication();
        sim.Stop();
    }

    // A unit whose hardware or internal ports keep MIDI In boxes off, its table forwarding MIDI In
    // everywhere (byte 8 0xFF) and giving group B four channels (byte 7 0x3C). After the start-up
    // read (shown on the switch to this window), after File > Read and after File > Open with the
    // unit connected, the boxes kept off are greyed and unticked and their bits clear in the model,
    // the file saved and the unit's table after File > Update; group B's Allow "Off" is greyed
    // exactly when the group is not fitted, the file's group B option differing from the shown one.
    void unitHardwareRulesHoldOverEveryRefill_data()
    {
        QTest::addColumn<QStringList>("unit");
        QTest::addColumn<int>("kept_off");  // the bits of byte 8 whose boxes stay off
        QTest::addColumn<bool>("group_b");  // group B fitted
        QTest::newRow("legacy mode, no loop group") << QStringList{"--hw", "2,5,128"} << 0x20 << false;
        QTest::newRow("MIDI In, Out A and Out B internal")
            << QStringList{"--hw", "2,5,3", "--super-user", "0x70,37"} << 0xC0 << true;
        // One output internal keeps only its own box off.
        QTest::newRow("MIDI In and Out A internal") << QStringList{"--hw", "2,5,3", "--super-user", "0x30,37"} << 0x40 << true;
        QTest::newRow("MIDI In and Out B internal") << QStringList{"--hw", "2,5,3", "--super-user", "0x50,37"} << 0x80 << true;
    }
    void unitHardwareRulesHoldOverEveryRefill()
    {
        QFETCH(QStringList, unit);
        QFETCH(int, kept_off);
        QFETCH(bool, group_b);
        dir = std::make_unique<QTemporaryDir>();
        QJsonObject tables;
        tables[QStringLiteral("basic_sett")] = QStringLiteral("27 2A 2D 30 33 36 39 3C FF");
        QJsonObject state;
        state[QStringLiteral("tables")] = tables;
        UnitSim sim;
        QVERIFY2(sim.Start(QStringList{"--unpaced", "--state", sim.Write_State(state)} + unit), qPrintable(sim.Error()));
        Fresh_Application();
        Platform::Seam::Enable_Files();
        Platform::Seam::Clear_Files();
        App().Event_Open();
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        QVERIFY(App().ComPort->m_b_is_connected);
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        QVERIFY((w = Choose_Advanced_Settings()));
        Basic_Settings_Page* p = w->Basic_Settings();
        const quint8 byte8 = quint8(0xFF & ~kept_off);

        auto check = [&](const char* after, int option_b) {
            for (int k = 0; k < 3; ++k) {
                const bool off = kept_off & (0x20 << k);
                Platform::Check_Box* box = p->B_Forward_MIDI_In_to(k);
                QVERIFY2(box->isEnabled() == !off && box->Value() == !off,
                         qPrintable(QStringLiteral("after %1: MIDI In box %2 %3, %4")
                                        .arg(QLatin1String(after))
                                        .arg(k)
                                        .arg(box->isEnabled() ? "enabled" : "greyed", box->Value() ? "ticked" : "unticked")));
            }
            QCOMPARE(int(App().Basic_Settings_Array[8]), int(byte8));
            QCOMPARE(p->B_Relais_Option_B()->List_Index(), option_b);
            QVERIFY2(p->B_Relais_Option_B()->isEnabled() == group_b, after);
            QVERIFY2(p->B_Relais_Option_B_Allow_off()->isEnabled() == group_b, after);
            QVERIFY2(!p->B_Relais_Option_A_Allow_off()->isEnabled(), after);  // group A's option has no channel loops
            const QByteArray saved = Save_As(QStringLiteral("saved.hcf"));
            const qsizetype basic = Random_Configuration::Table_Start(saved, Random_Configuration::Table::Basic);
            QCOMPARE(int(quint8(saved.at(basic + 8))), int(byte8));
        };
        check("the start-up read", 3);
        if (QTest::currentTestFailed())
            return;

        App().Set_Item_Flag(0, QStringLiteral("FileSave"), false);
        QVERIFY(Choose_With_Mouse(w, w->FileMenu(), w->FileReadZubrak()));
        QTRY_VERIFY_WITH_TIMEOUT(!Transfer_In_Progress(), 30000);
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        check("File > Read", 3);
        if (QTest::currentTestFailed())
            return;

        // The file forwards MIDI In everywhere and gives group B three channels.
        QByteArray file = Save_As(QStringLiteral("read.hcf"));
        const qsizetype basic = Random_Configuration::Table_Start(file, Random_Configuration::Table::Basic);
        file[basic + 7] = char(0x38);
        file[basic + 8] = char(0xFF);
        App().Set_Item_Flag(0, QStringLiteral("FileSave"), false);
        QVERIFY(Open(file, QStringLiteral("forwarding.hcf")));
        QVERIFY(App().ComPort->m_b_is_connected);
        check("File > Open", 2);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(Choose_With_Mouse(w, w->FileMenu(), w->FileUpdateZubrak()));
        QTRY_VERIFY_WITH_TIMEOUT(!Transfer_In_Progress(), 30000);
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        const QByteArray sent = UnitSim::Table(sim.Dump(), QStringLiteral("basic_sett"));
        QCOMPARE(int(quint8(sent.at(7))), 0x38);
        QCOMPARE(int(quint8(sent.at(8))), int(byte8));
        App().Zubrak_Close_Communication();
        sim.Stop();
    }

    // A Save As that writes nothing (its file dialog cancelled) to the path the factory file was saved
    // at fails the save helper, instead of handing back the bytes that earlier save left there.
    void saveAsThatWritesNothingFails()
    {
        Start();
        Platform::Seam::Clear_Files();
        Platform::Seam::Queue_Cancel();
        QEXPECT_FAIL("", "the file dialog was cancelled, so the Save As wrote nothing", Continue);
        const QByteArray saved = Save_As(QStringLiteral("factory.hcf"));
        // The helper's failure takes the expectation; had it returned the earlier bytes, this check
        // would take it and pass unexpectedly, which fails the test.
        QCOMPARE(Platform::Seam::Asked_Files().size(), 1);
        QVERIFY(saved.isEmpty());
        Platform::Seam::Clear_Files();  // the path queued behind the cancel
    }
};

QTEST_MAIN(TestBasicSettingsShown)
#include "tst_basic_settings_shown.moc"
