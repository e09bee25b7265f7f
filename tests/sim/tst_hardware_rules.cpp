// The rules a unit's hardware and service locks put on the configuration hold in the model whichever
// window was shown: after the start-up read, File > Read, File > Open, a reset and a connect, the
// Advanced Settings window greys and unticks what the unit keeps off, Save As stores and File > Update
// sends what it shows, and an opened value that the rules change counts as an edit. A read that
// breaks off keeps the configuration from before held to the rules of the unit it found, and a
// connect inside another transfer shows what it held once that transfer has ended.
#include "Critical_Log.h"
#include "Fresh_Application.h"
#include "Menu_Clicks.h"
#include "Random_Configuration.h"
#include "UnitSim.h"

#include "advanced/Basic_Settings_Page.h"
#include "advanced/Loops_Page.h"
#include "advanced/Midi_Mapping_Page.h"
#include "advanced/Super_User_Page.h"
#include "advanced/Foot_Controller_Page.h"
#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "model/ConfigFile.h"
#include "model/SyncHooks.h"
#include "pedals/Sorvendix_Page.h"

#include <QSaveFile>
#include <QScopeGuard>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using Random_Configuration::Table;

// The unit's own tables. It holds what its hardware ignores: MIDI In forwarded everywhere (byte 8),
// every slot on the XLR output (MIDI output settings row 1), group A with three channels and group B
// with two, linked (byte 7), Allow "Off" in both groups (byte 15), inverted and pulsed loops.
const QString Unit_Basic = QStringLiteral("00 00 00 00 00 00 00 16 FF 00 00 00 00 00 00 0C");
const QString Unit_Slots = QStringLiteral("01 00 00 00 00 00 00 00 E0 E1 E2 E3 E4 E5 E6 E7");
const QString Unit_Loops = QStringLiteral("40 81 C2 03 C4 85 46 07");

// What a configuration holds of the values the locks decide, and the first sound's loops.
struct Values {
    quint8 groups;    // basic byte 7: both groups' channels and their link
    quint8 allow_off; // basic byte 15
    quint8 loops[8];  // loop settings: invert (bit 6), pulse (bit 7), foot switch
    int sound;        // loops of sound 1; -1: not looked at
};
const Values Unit_Values{0x16, 0x0C, {0x40, 0x81, 0xC2, 0x03, 0xC4, 0x85, 0x46, 0x07}, -1};
// The file opened: four channels in both groups, unlinked, no Allow "Off", other loops inverted and
// pulsed, a sound on loops 4 and 8.
const Values File_Values{0x0F, 0x00, {0x00, 0x01, 0x02, 0xC3, 0x04, 0x45, 0x86, 0xC7}, 0x88};

enum Lock { Lock_A = 1, Lock_B = 2, Lock_Link = 4 };  // super-user byte 0

// Basic byte 7 as the locks leave it of `groups`.
int Held_Groups(int groups, int locks)
{
    int mask = 0;
    mask |= locks & Lock_A ? 0x03 : 0;
    mask |= locks & Lock_B ? 0x0C : 0;
    mask |= locks & Lock_Link ? 0x10 : 0;
    return (groups & ~mask) | (Unit_Values.groups & mask);
}

struct Held {
    QByteArray basic, outputs, loops, sounds;  // the tables as a file or the unit holds them
};

Held Of_File(const QByteArray& file)
{
    auto part = [&file](Table table, int size) { return file.mid(Random_Configuration::Table_Start(file, table), size); };
    return {part(Table::Basic, 64), part(Table::Slots, 32), part(Table::Loops, 32), part(Table::Sound_Loops, 128)};
}

Held Of_Unit(const QJsonObject& dump)
{
    return {UnitSim::Table(dump, QStringLiteral("basic_sett")), UnitSim::Table(dump, QStringLiteral("pc_sett")),
            UnitSim::Table(dump, QStringLiteral("r_sett")), UnitSim::Table(dump, QStringLiteral("r_tbl"))};
}

int At(const QByteArray& table, int index) { return index < table.size() ? quint8(table.at(index)) : -1; }

// A unit in legacy mode: no loop group, no XLR output, no forwarding from MIDI In to the bus.
const QStringList Legacy_Unit{"--unpaced", "--hw", "2,5,128"};
const QString Msg_Comm_Error = QStringLiteral("Error communicating with PNR | JWF | Zubrak");

QByteArray Configuration_Bytes() { return ConfigFile::Write(ConfigFile::Capture(App())); }

// The file of a configuration as legacy mode leaves it: nothing sent to an XLR output, MIDI In not
// forwarded to the bus.
QByteArray Held_To_Legacy_Mode(QByteArray file)
{
    file[Random_Configuration::Table_Start(file, Table::Basic) + 8] &= char(~0x20);
    const qsizetype outputs = Random_Configuration::Table_Start(file, Table::Slots);
    for (int s = 0; s < 8; ++s)
        file[outputs + 8 + s] &= char(~0x20);
    return file;
}

// The Advanced Settings window shows what legacy mode keeps off as the model holds it: the bus box
// greyed and unticked (or, with the offline values, enabled and as the model has it), the XLR boxes
// as the model has them.
QString Legacy_Boxes_Differ(bool legacy)
{
    const KelmiranApp& app = App();
    Window_Main_Class* w = Window_Main();
    Platform::Check_Box* bus = w->Basic_Settings()->B_Forward_MIDI_In_to(0);
    if (bus->isEnabled() == legacy || bus->Value() != bool(app.Basic_Settings_Array[8] & 0x20) || (legacy && bus->Value()))
        return QStringLiteral("MIDI In to the bus: %1, %2, byte 8 %3")
            .arg(bus->isEnabled() ? "enabled" : "greyed", bus->Value() ? "ticked" : "unticked")
            .arg(app.Basic_Settings_Array[8], 0, 16);
    for (int s = 0; s < 8; ++s) {
        Platform::Check_Box* xlr = w->Midi_Mapping()->PC_OutXLR(s);
        if (xlr->Value() != bool(app.PC_Settings_Array[8 + s] & 0x20) || (legacy && (xlr->isEnabled() || xlr->Value())))
            return QStringLiteral("XLR box %1: %2, %3").arg(s).arg(xlr->isEnabled() ? "enabled" : "greyed", xlr->Value() ? "ticked" : "unticked");
    }
    return QString();
}

}  // namespace

class TestHardwareRules : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<UnitSim> sim;
    std::unique_ptr<Critical_Log> log;
    bool shown = false;  // the Advanced Settings window used; else only the Easy Setup window
    int kept_off = 0;    // the MIDI In forwarding bits of byte 8 the unit keeps off
    bool xlr_off = false;
    int locks = 0;       // Lock bits of the unit's fitted groups
    int held_sound = 0;  // the file's sound 1 as the unit's channel groups leave it

    QString Path(const QString& name) const { return dir->filePath(name); }

    enum class Command { Open, Read, Update };
    // The File menu's command chosen with the mouse in the window in use.
    bool Choose(Command command) const
    {
        auto choose = [command](auto* w) {
            QAction* item = command == Command::Open ? w->FileOpen()
                : command == Command::Read           ? w->FileReadZubrak()
                                                     : w->FileUpdateZubrak();
            return Choose_With_Mouse(w, w->FileMenu(), item);
        };
        return shown ? choose(Window_Main()) : choose(Window_Easy_Setup());
    }

    QByteArray Save_As()
    {
        if (shown)
            return Save_As_With_Mouse(Window_Main(), Path(QStringLiteral("saved.hcf")));
        return Save_As_With_Mouse(Window_Easy_Setup(), Path(QStringLiteral("saved.hcf")));
    }
    bool Save_Mark() const { return App().Item_Flag(shown ? 0 : 1, QStringLiteral("FileSave")); }
    bool Update_Mark() const { return App().Item_Flag(shown ? 0 : 1, QStringLiteral("FileUpdateZubrak")); }
    void Wait_For_Transfer()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!Transfer_In_Progress(), 30000);
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
    }

    // The tables as the rules leave the unit's or the file's values, with byte 8 and row 1 forwarding
    // and sending everywhere.
    void Check_Held(const Held& held, const Values& from, const QString& after)
    {
        const QString where = QStringLiteral("after %1: ").arg(after);
        QVERIFY2(At(held.basic, 8) == (0xFF & ~kept_off), qPrintable(where + QStringLiteral("byte 8 %1").arg(At(held.basic, 8), 0, 16)));
        for (int s = 0; s < 8; ++s)
            QVERIFY2(At(held.outputs, 8 + s) == (xlr_off ? 0xC0 : 0xE0) + s,
                     qPrintable(where + QStringLiteral("slot %1 outputs %2").arg(s).arg(At(held.outputs, 8 + s), 0, 16)));
        QVERIFY2(At(held.basic, 7) == Held_Groups(from.groups, locks),
                 qPrintable(where + QStringLiteral("byte 7 %1").arg(At(held.basic, 7), 0, 16)));
        const int allow_off_locked = (locks & Lock_A ? 0x04 : 0) | (locks & Lock_B ? 0x08 : 0);
        QVERIFY2(At(held.basic, 15) == ((from.allow_off & ~allow_off_locked) | (Unit_Values.allow_off & allow_off_locked)),
                 qPrintable(where + QStringLiteral("byte 15 %1").arg(At(held.basic, 15), 0, 16)));
        for (int j = 0; j < 8; ++j) {
            const bool locked = locks & (j < 4 ? Lock_A : Lock_B);
            const int expected = locked ? (from.loops[j] & 0x3F) | (Unit_Values.loops[j] & 0xC0) : from.loops[j];
            QVERIFY2(At(held.loops, j) == expected, qPrintable(where + QStringLiteral("loop %1: %2").arg(j).arg(At(held.loops, j), 0, 16)));
        }
        if (from.sound >= 0)
            QVERIFY2(At(held.sounds, 0) == held_sound, qPrintable(where + QStringLiteral("sound 1 loops %1").arg(At(held.sounds, 0), 0, 16)));
    }

    // The Advanced Settings window shows the model and greys what the unit keeps.
    void Check_Shown(const QString& after)
    {
        Window_Main_Class* w = Window_Main();
        const QString where = QStringLiteral("after %1: ").arg(after);
        const auto& app = App();
        for (int k = 0; k < 3; ++k) {
            Platform::Check_Box* box = w->Basic_Settings()->B_Forward_MIDI_In_to(k);
            const bool off = kept_off & (0x20 << k);
            QVERIFY2(box->isEnabled() == !off && box->Value() == bool(app.Basic_Settings_Array[8] & (0x20 << k)),
                     qPrintable(where + QStringLiteral("MIDI In box %1").arg(k)));
        }
        for (int s = 0; s < 8; ++s) {
            Platform::Check_Box* xlr = w->Midi_Mapping()->PC_OutXLR(s);
            // Whether a slot shows its box at all follows its function.
            QVERIFY2(!(xlr_off && xlr->isEnabled()) && xlr->Value() == bool(app.PC_Settings_Array[8 + s] & 0x20),
                     qPrintable(where + QStringLiteral("XLR box %1").arg(s)));
        }
        Basic_Settings_Page* basic = w->Basic_Settings();
        const byte groups = app.Basic_Settings_Array[7];
        for (int group = 0; group < 2; ++group) {
            Platform::Popup_Menu* option = group == 0 ? basic->B_Relais_Option_A() : basic->B_Relais_Option_B();
            Platform::Check_Box* allow_off = group == 0 ? basic->B_Relais_Option_A_Allow_off() : basic->B_Relais_Option_B_Allow_off();
            const bool fitted = app.HW_Configuration_Array[2] & (1 << group);
            QVERIFY2(option->List_Index() == ((groups >> (2 * group)) & 3) && option->isEnabled() == (fitted && !(locks & (1 << group))),
                     qPrintable(where + QStringLiteral("group %1 option").arg(group)));
            QVERIFY2(allow_off->Value() == bool(app.Basic_Settings_Array[15] & (0x04 << group)),
                     qPrintable(where + QStringLiteral("group %1 Allow \"Off\"").arg(group)));
        }
        QVERIFY2(basic->B_Link_Radio_Buttons()->Value() == bool(groups & 0x10), qPrintable(where + QStringLiteral("link")));
        for (int j = 0; j < 8; ++j)
            QVERIFY2(w->Loops()->R_Invert_Relais(j)->Value() == bool(app.R_Settings_Array[j] & 0x40)
                         && w->Loops()->R_Send_Puls(j)->Value() == bool(app.R_Settings_Array[j] & 0x80),
                     qPrintable(where + QStringLiteral("invert and pulse %1").arg(j)));
    }

    // File > Reset > item, clicked.
    static bool Choose_Reset(QAction* item)
    {
        Window_Main_Class* w = Window_Main();
        auto* bar = qobject_cast<QMenuBar*>(w->menuWidget());
        QMenu* file = w->FileMenu()->menu();
        QMenu* reset = w->FileReset()->menu();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w->FileMenu()).center());
        if (!QTest::qWaitFor([file] { return file->isVisible(); }))
            return false;
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(w->FileReset()).center());
        if (!QTest::qWaitFor([reset] { return reset->isVisible(); }))
            return false;
        QTest::mouseClick(reset, Qt::LeftButton, {}, reset->actionGeometry(item).center());
        return QTest::qWaitFor([file] { return !file->isVisible(); });
    }

    bool Open(const QByteArray& bytes)
    {
        QSaveFile f(Path(QStringLiteral("opened.hcf")));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            return false;
        Platform::Seam::Queue_Path(Path(QStringLiteral("opened.hcf")));
        const bool chosen = Choose(Command::Open);
        if (!Platform::Seam::Asked_Messages().isEmpty())
            qWarning() << "asked:" << Platform::Seam::Asked_Messages();
        return chosen && Platform::Seam::Asked_Messages().isEmpty();
    }

    bool Update()
    {
        App().Set_Item_Flag(shown ? 0 : 1, QStringLiteral("FileUpdateZubrak"), true);
        return Choose(Command::Update);
    }

private slots:
    void init() { log = std::make_unique<Critical_Log>(); }
    void cleanup()
    {
        const QStringList critical = log->messages;
        log.reset();
        App().Zubrak_Close_Communication();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        sim.reset();
        dir.reset();
        QVERIFY2(critical.isEmpty(), qPrintable(critical.join('\n')));
    }

    void rulesHoldOnEveryPath_data()
    {
        QTest::addColumn<QStringList>("unit");
        QTest::addColumn<int>("kept_off");
        QTest::addColumn<bool>("xlr_off");
        QTest::addColumn<int>("locks");
        QTest::addColumn<int>("held_sound");
        QTest::addColumn<bool>("shown");
        struct Unit {
            const char* name;
            QStringList options;
            int kept_off;
            bool xlr_off;
            int locks;
            int held_sound;
        };
        // The locks' rows: the file's sound on loops 4 and 8 is one channel of each group while
        // both have four; the unit's three in group A give that group loop 1, its two in group B
        // loop 5, and its link leaves one channel of both, loop 4.
        const Unit units[] = {
            {"legacy mode", {"--hw", "2,5,128"}, 0x20, true, 0, 0x88},
            {"MIDI In, Out A and Out B internal", {"--hw", "2,5,3", "--super-user", "112,37"}, 0xC0, false, 0, 0x88},
            {"group A locked", {"--hw", "2,5,3", "--super-user", "1,37"}, 0, false, Lock_A, 0x89},
            {"group B locked", {"--hw", "2,5,3", "--super-user", "2,37"}, 0, false, Lock_B, 0x98},
            {"link locked", {"--hw", "2,5,3", "--super-user", "4,37"}, 0, false, Lock_Link, 0x08},
            {"full unit", {"--hw", "2,5,3"}, 0, false, 0, 0x88},
        };
        for (const Unit& u : units)
            for (bool shown : {true, false})
                QTest::addRow("%s, %s", u.name, shown ? "Advanced Settings shown" : "Easy Setup only")
                    << u.options << u.kept_off << u.xlr_off << u.locks << u.held_sound << shown;
    }
    void rulesHoldOnEveryPath()
    {
        QFETCH(QStringList, unit);
        QFETCH(int, kept_off);
        QFETCH(bool, xlr_off);
        QFETCH(int, locks);
        QFETCH(int, held_sound);
        QFETCH(bool, shown);
        this->kept_off = kept_off;
        this->xlr_off = xlr_off;
        this->locks = locks;
        this->held_sound = held_sound;
        this->shown = shown;
        const bool changes = kept_off || xlr_off || locks;  // what the rules change in the file opened
        dir = std::make_unique<QTemporaryDir>();
        sim = std::make_unique<UnitSim>();
        QJsonObject tables{{"basic_sett", Unit_Basic}, {"pc_sett", Unit_Slots}, {"r_sett", Unit_Loops}};
        QVERIFY2(sim->Start(QStringList{"--unpaced", "--fill", "zero", "--state", sim->Write_State({{"tables", tables}})} + unit),
                 qPrintable(sim->Error()));

        Fresh_Application();
        Platform::Seam::Enable_Files();
        Platform::Seam::Clear_Files();
        App().Event_Open();
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        QVERIFY(App().ComPort->m_b_is_connected);
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        if (shown) {
            QVERIFY(Choose_Advanced_Settings());
            Check_Shown(QStringLiteral("the start-up read"));
        }
        Check_Held(Of_File(Save_As()), Unit_Values, QStringLiteral("the start-up read"));
        if (QTest::currentTestFailed())
            return;

        App().Set_Item_Flag(shown ? 0 : 1, QStringLiteral("FileSave"), false);
        QVERIFY(Choose(Command::Read));
        Wait_For_Transfer();
        if (shown)
            Check_Shown(QStringLiteral("File > Read"));
        QByteArray file = Save_As();
        Check_Held(Of_File(file), Unit_Values, QStringLiteral("File > Read"));
        if (QTest::currentTestFailed())
            return;

        // The file forwards and sends everywhere and has channel groups, loops and a sound of its own.
        const qsizetype basic = Random_Configuration::Table_Start(file, Table::Basic);
        const qsizetype outputs = Random_Configuration::Table_Start(file, Table::Slots);
        const qsizetype loops = Random_Configuration::Table_Start(file, Table::Loops);
        file[basic + 7] = char(File_Values.groups);
        file[basic + 8] = char(0xFF);
        file[basic + 15] = char(File_Values.allow_off);
        for (int s = 0; s < 8; ++s)
            file[outputs + 8 + s] = char(0xE0 + s);
        for (int j = 0; j < 8; ++j)
            file[loops + j] = char(File_Values.loops[j]);
        file[Random_Configuration::Table_Start(file, Table::Sound_Loops)] = char(File_Values.sound);
        App().Set_Item_Flag(shown ? 0 : 1, QStringLiteral("FileSave"), false);
        QVERIFY(Open(file));
        // What the unit does not allow changed the file's values: an edit to save.
        QCOMPARE(Save_Mark(), changes);
        if (shown)
            Check_Shown(QStringLiteral("File > Open"));
        Check_Held(Of_File(Save_As()), File_Values, QStringLiteral("File > Open"));
        QVERIFY(Update());
        Wait_For_Transfer();
        Check_Held(Of_Unit(sim->Dump()), File_Values, QStringLiteral("File > Update of the opened file"));
        if (QTest::currentTestFailed())
            return;

        if (shown) {
            // Reset Basic Settings: the factory's byte 8 forwards MIDI In to the bus, its byte 7 has
            // no channel groups.
            Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // "Reset"
            QVERIFY(Choose_Reset(Window_Main()->ResetBasicSettings()));
            QCOMPARE(Platform::Seam::Asked_Messages().size(), 1);
            Platform::Seam::Clear();
            Check_Shown(QStringLiteral("Reset Basic Settings"));
            const QByteArray reset = Save_As();
            QCOMPARE(At(Of_File(reset).basic, 8), 0x3B & ~kept_off);
            QCOMPARE(At(Of_File(reset).basic, 7), Held_Groups(0x60, locks));
        }

        // Offline, a file keeps its values; the connect of the next transfer holds them to the unit,
        // an edit to save and, in the window that shows it, to send.
        App()._FileDisconnect_Action();
        QVERIFY(!App().ComPort->m_b_is_connected);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{"PNR | JWF | Zubrak Disconnected"});
        Platform::Seam::Clear();
        QVERIFY(Open(file));
        QCOMPARE(At(Of_File(Save_As()).basic, 8), 0xFF);
        App().Set_Item_Flag(shown ? 0 : 1, QStringLiteral("FileSave"), false);
        App().Set_Item_Flag(shown ? 0 : 1, QStringLiteral("FileUpdateZubrak"), false);
        if (shown) {
            QTest::mouseClick(Window_Main()->Super_User()->SU_Btn_Connect_Zubrak(), Qt::LeftButton);
            QVERIFY(App().ComPort->m_b_is_connected);
            QCOMPARE(Update_Mark(), changes);
        } else {
            QVERIFY(Update());
            Wait_For_Transfer();
            Check_Held(Of_Unit(sim->Dump()), File_Values, QStringLiteral("File > Update's connect"));
            QVERIFY(!Update_Mark());  // the unit holds what the rules left
        }
        QCOMPARE(Save_Mark(), changes);
        if (shown)
            Check_Shown(QStringLiteral("Connect"));
        Check_Held(Of_File(Save_As()), File_Values, QStringLiteral("the connect"));
        if (!shown) {
            // The window never shown shows the same once it is.
            QVERIFY(Choose_Advanced_Settings());
            Check_Shown(QStringLiteral("the switch to the Advanced Settings window"));
        }
    }

    // A read that breaks off, at start-up or File > Read, at each step: the configuration from before
    // stays ("Nothing was changed."), held to the rules of the unit the read's connect found, so the
    // pages grey and Save As stores the same. Before File > Read the program was offline, holding
    // the factory configuration as the start-up does. A rule that changes that configuration is an
    // edit, as at a connect; at start-up it is the factory configuration, and nothing is marked.
    void brokenReadKeepsTheUnitsRules_data()
    {
        QTest::addColumn<bool>("start_up");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("unit_tables");  // the read's connect read the unit's tables
        const char* steps[][2] = {
            {"controller table", "get_cc_tbl"}, {"last table", "get_song_select_tbl"}, {"node list", "get_node_info"},
            {"foot controller record", "get_remote_sett"}, {"display names", "get_remote_prna"},
            {"set list", "get_remote_stls"},
        };
        for (bool start_up : {true, false})
            for (const auto& step : steps)
                QTest::addRow("%s, %s", start_up ? "start-up" : "File > Read", step[0])
                    << start_up << QString::fromLatin1(step[1]) + "=ERR" << true;
        // The unit's own tables broke off: the offline values stay, which keep nothing off.
        QTest::newRow("File > Read, the connect's tables") << false << "get_super_user_sett=ERR" << false;
    }
    void brokenReadKeepsTheUnitsRules()
    {
        QFETCH(bool, start_up);
        QFETCH(QString, fault);
        QFETCH(bool, unit_tables);
        dir = std::make_unique<QTemporaryDir>();
        Fresh_Offline_Start();
        const QByteArray factory = Configuration_Bytes();
        const QByteArray expected = unit_tables ? Held_To_Legacy_Mode(factory) : factory;
        QVERIFY(expected != factory || !unit_tables);
        sim = std::make_unique<UnitSim>();
        QVERIFY2(sim->Start(Legacy_Unit + QStringList{"--reply-once", fault}), qPrintable(sim->Error()));

        if (start_up) {
            Fresh_Application();
            Platform::Seam::Enable_Files();
            Platform::Seam::Clear_Files();
            App().Event_Open();
            shown = false;
        } else {
            QVERIFY(Choose_Advanced_Settings());
            shown = true;
            App().Set_Item_Flag(0, QStringLiteral("FileSave"), false);
            App().Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), false);
            QVERIFY(Choose(Command::Read));
            QTRY_VERIFY_WITH_TIMEOUT(!Transfer_In_Progress(), 30000);
        }
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{Msg_Comm_Error});
        QCOMPARE(Platform::Seam::Asked().first().request.explanation, QStringLiteral("Nothing was changed."));
        Platform::Seam::Clear();
        // Shown in the window of the read, and saved from it.
        if (shown) {
            const QString differ = Legacy_Boxes_Differ(unit_tables);
            QVERIFY2(differ.isEmpty(), qPrintable(differ));
            QCOMPARE(Save_Mark(), unit_tables);
        }
        const QString difference = Random_Configuration::First_Difference(expected, "held", Save_As(), "saved");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        if (start_up) {
            QVERIFY(!Save_Mark());
            QVERIFY(Choose_Advanced_Settings());
            const QString differ = Legacy_Boxes_Differ(true);
            QVERIFY2(differ.isEmpty(), qPrintable(differ));
        } else {
            QCOMPARE(Update_Mark(), unit_tables);
        }
    }

    // A connect inside another transfer holds the configuration to the unit's rules at once, but the
    // window shows it, and Save and Update take it, only once that transfer has ended: no refresh of
    // the window runs while lines still go to the unit. The program was offline, holding the
    // factory configuration, which legacy mode changes.
    void connectInsideATransferShowsAfterIt_data()
    {
        QTest::addColumn<QString>("transfer");
        QTest::newRow("foot controller list refresh") << "nodes";
        QTest::newRow("Sorvendix presets read") << "pedal";
    }
    void connectInsideATransferShowsAfterIt()
    {
        QFETCH(QString, transfer);
        const bool pedal = transfer == QLatin1String("pedal");
        Window_Main_Class* w = Fresh_Offline_Start_In_Advanced();
        QVERIFY(w);
        shown = true;
        App().Set_Item_Flag(0, QStringLiteral("FileSave"), false);
        App().Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), false);
        sim = std::make_unique<UnitSim>();
        QVERIFY2(sim->Start(Legacy_Unit + (pedal ? QStringList{"--pedal", "sorvendix:A"} : QStringList{})), qPrintable(sim->Error()));
        // The lines sent to the unit when each refresh of the window began.
        QList<qint64> sent_at_refresh;
        std::function<void()>& refresh = Sync::Hooks().Advanced.Distribute_Settings;
        const std::function<void()> window_refresh = refresh;
        refresh = [&sent_at_refresh, window_refresh] {
            sent_at_refresh << App().ComPort->Bytes_Sent();
            window_refresh();
        };
        const auto put_back = qScopeGuard([&refresh, window_refresh] { refresh = window_refresh; });

        QTabBar* tabs = w->TabPanel_Main()->Tab_Bar();
        if (pedal) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(w->Sorvendix()->Tab()).center());
            Platform::Seam::Queue_Answer(Platform::Answer::Default);  // "OK"
            QTest::mouseClick(w->Sorvendix()->Sorvendix_Btn_Preset_ReadAll(), Qt::LeftButton);
        } else {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(w->Foot_Controller()->Tab()).center());
            QTest::mouseClick(w->Foot_Controller()->FC_Btn_Get_Footctrlr_Info(), Qt::LeftButton);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!Transfer_In_Progress(), 30000);
        QCOMPARE(Platform::Seam::Asked_Messages().size(), pedal ? 1 : 0);  // the read's question
        QVERIFY(App().ComPort->m_b_is_connected);
        QVERIFY2(!sent_at_refresh.isEmpty(), "the window did not show what the rules changed");
        for (qint64 sent : sent_at_refresh)
            QVERIFY2(sent == App().ComPort->Bytes_Sent(),
                     qPrintable(QStringLiteral("a refresh ran with %1 of %2 bytes sent").arg(sent).arg(App().ComPort->Bytes_Sent())));
        const QString differ = Legacy_Boxes_Differ(true);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        QVERIFY(!(App().Basic_Settings_Array[8] & 0x20));
        QVERIFY(Save_Mark());
        QVERIFY(Update_Mark());
    }
};

QTEST_MAIN(TestHardwareRules)
#include "tst_hardware_rules.moc"
