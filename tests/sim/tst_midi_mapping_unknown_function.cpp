// A MIDI Mapping slot whose stored function code has no entry in the function menu (6 or 7, as a
// file or the unit can carry), through the real window: File > Open or File > Read by menu clicks,
// clicks and keys on the cells. Its cells show the stored controller numbers but take no typing,
// since nothing typed there is stored or sent; File > Save As keeps the code; once the user picks a
// function from the menu the cells take typing and Update sends it to the simulated unit.
#include "Fresh_Application.h"
#include "File_Contents.h"
#include "Menu_Clicks.h"
#include "UnitSim.h"

#include "advanced/Midi_Mapping_Page.h"
#include "app/MenuBar.h"
#include "link/ZubrakSerialPort.h"
#include "model/ConfigFile.h"
#include "platform/Controls.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Slot 0 (a program slot in the configuration opened over) holds code 6 with numbering from 1,
// slot 5 code 7 with latching; the others real functions on channels of their own. Preset 1 gives
// each slot its own controller number.
constexpr quint8 Slot_Bytes[8] = {0x86, 0x03, 0x01, 0x03, 0x01, 0x47, 0x00, 0x00};
constexpr quint8 Controllers[8] = {21, 12, 13, 14, 15, 99, 17, 18};
constexpr int Unknown_Slots[2] = {0, 5};

QByteArray Pc_Settings()
{
    QByteArray pc(32, '\0');
    for (int s = 0; s < 8; ++s) {
        pc[s] = char(Slot_Bytes[s]);
        pc[8 + s] = char(0xC0 | s);  // Out A and B, channel s + 1
        pc[16 + s] = char(7);
    }
    return pc;
}

}  // namespace

class TestMidiMappingUnknownFunction : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    Window_Main_Class* w = nullptr;
    Midi_Mapping_Page* m = nullptr;

    void Start_Advanced()
    {
        w = Fresh_Offline_Start_In_Advanced();
        QVERIFY(w);
        m = w->Midi_Mapping();
        App().Set_Item_Flag(0, QStringLiteral("FileSave"), false);  // the open and the read ask nothing
    }

    // The configuration as a file, written by the program's own writer over the factory one.
    QString Write_Fixture()
    {
        ConfigFile::Content c = ConfigFile::Capture(App());
        const QByteArray pc = Pc_Settings();
        for (int i = 0; i < 32; ++i)
            c.PC_Settings[i] = quint8(pc[i]);
        c.Basic_Settings[0] = 0x80;  // the table switched on, numbering 0-127
        for (int s = 0; s < 8; ++s)
            c.Presets[1].CC_Numbers_Array[s] = Controllers[s];
        const QString path = m_dir.filePath(QStringLiteral("unknown-functions.hcf"));
        QFile f(path);
        const QByteArray bytes = ConfigFile::Write(c);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // The unit's tables holding the same slots and controller numbers.
    QStringList Unit_Options(UnitSim& sim)
    {
        QByteArray cc(16, '\0');
        for (int s = 0; s < 8; ++s)
            cc[8 + s] = char(Controllers[s]);
        QJsonObject tables;
        tables[QStringLiteral("pc_sett")] = QString::fromLatin1(Pc_Settings().toHex(' '));
        tables[QStringLiteral("cc_tbl")] = QString::fromLatin1(cc.toHex(' '));
        tables[QStringLiteral("basic_sett")] = QStringLiteral("80");
        QJsonObject state;
        state[QStringLiteral("tables")] = tables;
        return {QStringLiteral("--unpaced"), QStringLiteral("--state"), sim.Write_State(state)};
    }

    // Each slot of a code the menu lacks: no function chosen, its cells shown with the stored
    // controller numbers under "CC #", and none of them usable.
    void Check_Locked_Slots(int page)
    {
        for (int s : Unknown_Slots) {
            const QString slot = QStringLiteral("slot %1, page %2").arg(s).arg(page);
            QVERIFY2(m->PC_Function(s)->List_Index() == -1, qPrintable(slot));
            QVERIFY2(m->PC_Text_No(s)->isVisibleTo(w) && m->PC_Text_No(s)->Text() == QLatin1String("CC #"),
                     qPrintable(slot));
            for (int r = 0; r < (page == 12 ? 8 : 10); ++r) {
                const int cell = r * 8 + s;
                QVERIFY2(m->PC_Values(cell)->isVisibleTo(w) && !m->PC_Values(cell)->isEnabled(),
                         qPrintable(slot + QStringLiteral(", row %1").arg(r)));
                QVERIFY2(!m->CC_Values(cell)->isVisibleTo(w) && !m->PC_CC_Scale_Flag(cell)->isVisibleTo(w),
                         qPrintable(slot + QStringLiteral(", row %1").arg(r)));
            }
        }
        if (page == 0) {
            // Drawn as locked: the style's disabled colours, not the cells' own black on white.
            const QPalette look = m->PC_Values(8 + 0)->palette();
            QVERIFY(look.color(QPalette::Disabled, QPalette::Text) != look.color(QPalette::Active, QPalette::Text));
            QVERIFY(look.color(QPalette::Disabled, QPalette::Base) != look.color(QPalette::Active, QPalette::Base));
            QCOMPARE(m->PC_Values(8 + 0)->Text(), QStringLiteral("21"));
            QCOMPARE(m->PC_Values(8 + 5)->Text(), QStringLiteral("99"));
        }
    }

private slots:
    void cleanup()
    {
        if (App().ComPort)
            App().Zubrak_Close_Communication();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
    }

    void cellsTakeNoTypingUntilAFunctionIsChosen_data()
    {
        QTest::addColumn<bool>("from_unit");
        QTest::newRow("File > Open") << false;
        QTest::newRow("File > Read") << true;
    }
    void cellsTakeNoTypingUntilAFunctionIsChosen()
    {
        QFETCH(bool, from_unit);
        Start_Advanced();
        KelmiranApp& app = App();
        UnitSim sim;
        QString opened_path;
        if (from_unit) {
            QVERIFY2(sim.Start(Unit_Options(sim)), qPrintable(sim.Error()));
            QVERIFY(Choose_With_Mouse(w, w->FileMenu(), w->FileReadZubrak()));
        } else {
            opened_path = Write_Fixture();
            QVERIFY(!opened_path.isEmpty());
            Platform::Seam::Queue_Path(opened_path);
            QVERIFY(Choose_With_Mouse(w, w->FileMenu(), w->FileOpen()));
        }
        QTRY_COMPARE(int(app.PC_Settings_Array[5]), 0x47);
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        // The read's progress window has gone: the user's clicks go to this window again.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(Click_Tab(w->TabPanel_Main(), m->Tab()));
        Check_Locked_Slots(0);

        // A click on a locked cell takes no focus, and keys typed at it change nothing.
        Platform::Text_Field* before = m->PC_Values(4);  // slot 4, row 0: the last usable cell of row 0
        QTest::mouseClick(before, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(before->hasFocus());
        Platform::Text_Field* locked = m->PC_Values(8 + 0);
        QTest::mouseClick(locked, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!locked->hasFocus());
        QTest::keyClicks(locked, "45");
        QTest::keyClick(locked, Qt::Key_Backspace);
        QCOMPARE(locked->Text(), QStringLiteral("21"));
        // Tab passes over both locked slots to slot 1 of the next row.
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m->PC_Values(8 + 1)));
        QCOMPARE(int(app.Presets_Array[1]->CC_Numbers_Array[0]), 21);

        // Rows 8 and 9 leave and come back with the last page, still locked.
        for (int page : {12, 0}) {
            QVERIFY(Choose_Popup_Item(m->PC_Show_PageA_Main(), page));
            Check_Locked_Slots(page);
        }

        if (!from_unit) {
            // The codes, and everything else, go into the file as they came.
            QCOMPARE(Save_As_With_Mouse(w, m_dir.filePath(QStringLiteral("saved.hcf"))), Contents(opened_path));
            QVERIFY2(sim.Start(Unit_Options(sim)), qPrintable(sim.Error()));
        }

        // "Control Changes" chosen for slot 0: its cells take typing, and Update sends it.
        QVERIFY(Choose_Popup_Item(m->PC_Function(0), 3));
        QCOMPARE(int(app.PC_Settings_Array[0]), 0x83);
        QTest::mouseClick(locked, Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();  // the click's selection of the whole entry
        QVERIFY(locked->hasFocus());
        QTest::keyClicks(locked, "45");
        QTest::keyClick(locked, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m->CC_Values(8 + 0)));
        QTest::keyClicks(m->CC_Values(8 + 0), "100");
        QTest::mouseClick(m->PC_Btn_Update_Zubrak(), Qt::LeftButton);
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));

        const QJsonObject dump = sim.Dump();
        const QByteArray pc_sett = UnitSim::Table(dump, QStringLiteral("pc_sett"), true);
        QCOMPARE(quint8(pc_sett.at(0)), quint8(0x83));
        QCOMPARE(quint8(pc_sett.at(5)), quint8(0x47));  // the other slot's code is sent as it came
        QCOMPARE(quint8(UnitSim::Table(dump, QStringLiteral("cc_tbl"), true).at(8 + 0)), quint8(45));
        QCOMPARE(quint8(UnitSim::Table(dump, QStringLiteral("con_tbl"), true).at(8 + 0)), quint8(100));
        QCOMPARE(quint8(UnitSim::Table(dump, QStringLiteral("cc_tbl"), true).at(8 + 5)), quint8(99));
    }
};

QTEST_MAIN(TestMidiMappingUnknownFunction)
#include "tst_midi_mapping_unknown_function.moc"
