// What the MIDI Mapping, Loops, Tap Relay and MIDI Switches pages show of a configuration file opened
// with File > Open in the Advanced Settings window, for stored bytes that carry bits their controls
// ignore or values no entry shows. Each row's file is opened over another file whose bytes put other
// entries everywhere, so an entry left over from that file shows. Showing writes nothing back: Save
// As gives the opened file byte for byte, and the Save mark stays clear.
#include "Critical_Log.h"
#include "File_Contents.h"
#include "Fresh_Application.h"
#include "Menu_Clicks.h"
#include "Random_Configuration.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The tables of a configuration file that the rows patch. Per sound and slot: sound * 8 + slot
// (Specials, slots 4-7: sound * 4 + slot - 4); Tap_States: sound i in bits 0-3 of byte i, sound
// i + 64 in bits 4-7.
using Table = Random_Configuration::Table;

struct Patch {
    Table table;
    int index;
    int value;
};
using Patches = QList<Patch>;
// A control ("Name" or "Name(index)", with ".shown" or ".enabled" for those states) and what it shows:
// a pop-up's entry text (empty when none is selected), "on" or "off" for a box or radio button, a
// field's or label's text. "@cc:", "@note:" and "@special:" with a number stand for that name-list
// entry.
using Shown = QList<QPair<QString, QString>>;

QByteArray Patched(QByteArray file, const Patches& patches)
{
    for (const Patch& p : patches)
        file[Random_Configuration::Table_Start(file, p.table) + p.index] = char(p.value);
    return file;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The file each row's file is opened over: every control these rows look at shows another entry.
Patches Earlier_File()
{
    Patches p;
    for (int i = 0; i < 8; ++i) {
        // Switches: controller, note and special function 9 ("Diezel C4"), channel 6, Out A.
        p << Patch{Table::Switches, i, 0x45} << Patch{Table::Switches, 8 + i, 9}
          << Patch{Table::Switches, 16 + i, 64} << Patch{Table::Switches, 24 + i, 10};
        // Slots: converting controller 77 on channel 8, Out B, numbering "1-128", latching.
        p << Patch{Table::Slots, i, 0xC4} << Patch{Table::Slots, 8 + i, 0x87} << Patch{Table::Slots, 16 + i, 77}
          << Patch{Table::Slots, 24 + i, 3};
        // Loops: inverted, pulsed, switch 3.
        p << Patch{Table::Loops, i, 0xC2};
        for (int sound = 0; sound < 5; ++sound) {
            const int at = sound * 8 + i;
            p << Patch{Table::Programs, at, 50} << Patch{Table::Controllers, at, 60} << Patch{Table::Values, at, 70}
              << Patch{Table::Tempos, at, 80} << Patch{Table::Percent, at, 50} << Patch{Table::Lowest, at, 5};
        }
    }
    for (int sound = 0; sound < 5; ++sound)
        p << Patch{Table::Sound_Loops, sound, 0x5A} << Patch{Table::Tap_States, sound, 0x11};
    p << Patch{Table::Loops, 8, 0xC4};  // tap relay: inverted, pulsed, switch 5
    p << Patch{Table::Basic, 0, 0x83} << Patch{Table::Basic, 1, 0x08} << Patch{Table::Basic, 2, 0x09}
      << Patch{Table::Basic, 3, 0x8A} << Patch{Table::Basic, 6, 0x01} << Patch{Table::Basic, 8, 0x04}
      << Patch{Table::Basic, 10, 0x0B} << Patch{Table::Basic, 11, 0x0C} << Patch{Table::Basic, 15, 0x03};
    return p;
}

}  // namespace

Q_DECLARE_METATYPE(Patch)
Q_DECLARE_METATYPE(Patches)

class TestPagesShown : public QObject {
    Q_OBJECT
    Window_Main_Class* w = nullptr;
    std::unique_ptr<Critical_Log> log;

    QByteArray Save_As(const QString& path) { return Save_As_With_Mouse(w, path); }
    bool Open(const QString& path) { return Open_With_Mouse(w, path); }

    // What a control shows, as the rows write it.
    QString Showing(const QString& key) const
    {
        static const QRegularExpression form(QStringLiteral("^(\\w+)(?:\\((\\d+)\\))?(?:\\.(shown|enabled))?$"));
        const QRegularExpressionMatch m = form.match(key);
        if (!m.hasMatch())
            return QStringLiteral("(bad key)");
        QWidget* control = w->Controls().Find(m.captured(1), m.captured(2).isEmpty() ? -1 : m.captured(2).toInt());
        if (!control)
            return QStringLiteral("(no control)");
        if (m.captured(3) == QLatin1String("shown"))
            return control->isHidden() ? QStringLiteral("no") : QStringLiteral("yes");
        if (m.captured(3) == QLatin1String("enabled"))
            return control->isEnabled() ? QStringLiteral("yes") : QStringLiteral("no");
        auto on_off = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
        if (auto* menu = qobject_cast<Platform::Popup_Menu*>(control))
            return menu->Text();
        if (auto* box = qobject_cast<Platform::Check_Box*>(control))
            return on_off(box->Value());
        if (auto* radio = qobject_cast<Platform::Radio_Button*>(control))
            return on_off(radio->Value());
        if (auto* field = qobject_cast<Platform::Text_Field*>(control))
            return field->Text();
        if (auto* label = qobject_cast<Platform::Label*>(control))
            return label->Text();
        return QStringLiteral("(other kind)");
    }

    static QString Expected(const QString& value)
    {
        const KelmiranApp& app = App();
        const int n = value.section(QLatin1Char(':'), 1).toInt();
        if (value.startsWith(QLatin1String("@cc:")))
            return app.CC_Default_Function_Names_List.value(n);
        if (value.startsWith(QLatin1String("@note:")))
            return app.Note_Name_List.value(n);
        if (value.startsWith(QLatin1String("@special:")))
            return app.CC_Special_Function_Names_List.value(n);
        return value;
    }

private slots:
    void init() { log = std::make_unique<Critical_Log>(); }
    void cleanup()
    {
        const QStringList critical = log->messages;
        log.reset();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        QVERIFY2(critical.isEmpty(), qPrintable(critical.join('\n')));
    }

    void pagesShowTheFileBytes_data()
    {
        QTest::addColumn<Patches>("patches");
        QTest::addColumn<Shown>("shown");
        using T = Table;

        // Receive channels: bit 4 is "Omni" whatever bits 0-3 hold; bits 5-7 take no part.
        QTest::newRow("receive channels, Omni")
            << Patches{{T::Basic, 0, 0xDF}, {T::Basic, 1, 31}, {T::Basic, 2, 255}, {T::Basic, 3, 0x7F},
                       {T::Basic, 10, 16}, {T::Basic, 11, 255}}
            << Shown{{"PC_RXCH_Main", "Omni"},          {"PC_Table_Enable_RadioButton(0)", "on"},
                     {"PC_Show_0_127_Main", "1-128"},   {"R_RXCH_Main", "Omni"},
                     {"R_Local_RXCH_Main", "Omni"},     {"SW_RX_CH", "Omni"},
                     {"SW_Send_CC_when_Dornaline_Button_received", "off"},
                     {"R_RXCH_SW_Main", "Omni"},        {"R_Local_RXCH_SW_Main", "Omni"}};
        QTest::newRow("receive channels, high bits")
            << Patches{{T::Basic, 0, 0x25}, {T::Basic, 1, 229}, {T::Basic, 2, 0xEF}, {T::Basic, 3, 0xE0},
                       {T::Basic, 10, 0xE5}, {T::Basic, 11, 0}}
            << Shown{{"PC_RXCH_Main", "6"},           {"PC_Table_Enable_RadioButton(1)", "on"},
                     {"PC_Show_0_127_Main", "0-127"}, {"R_RXCH_Main", "6"},
                     {"R_Local_RXCH_Main", "16"},     {"SW_RX_CH", "1"},
                     {"SW_Send_CC_when_Dornaline_Button_received", "on"},
                     {"R_RXCH_SW_Main", "6"},         {"R_Local_RXCH_SW_Main", "1"}};

        // The page-wide options of the switches and the tap relay's mode: one bit each, among others.
        QTest::newRow("options set among others")
            << Patches{{T::Basic, 8, 0xFF}, {T::Basic, 15, 0xF1}, {T::Basic, 6, 0xFF}}
            << Shown{{"SW_Use_CC_to_switch_Relays", "on"},
                     {"SW_Send_CC_at_Manual_Operation", "on"},
                     {"SW_Send_CC_at_Preset_Recall", "off"},
                     {"R_Local_Tap_Relais_mode(1)", "on"}};
        QTest::newRow("options clear among others")
            << Patches{{T::Basic, 8, 0xFB}, {T::Basic, 15, 0xFE}, {T::Basic, 6, 0xFE}}
            << Shown{{"SW_Use_CC_to_switch_Relays", "off"},
                     {"SW_Send_CC_at_Manual_Operation", "off"},
                     {"SW_Send_CC_at_Preset_Recall", "on"},
                     {"R_Local_Tap_Relais_mode(0)", "on"}};

        // Slot settings: functions and controllers without an entry show none.
        QTest::newRow("slot settings")
            << Patches{{T::Slots, 0, 0xC5},  {T::Slots, 16, 64},  {T::Slots, 24, 25},  {T::Slots, 1, 0x39},
                       {T::Slots, 8, 0xE3},  {T::Slots, 9, 0x10}, {T::Slots, 17, 120}, {T::Slots, 2, 0x07},
                       {T::Slots, 18, 255},  {T::Slots, 3, 0x45}, {T::Slots, 19, 255}, {T::Slots, 27, 255},
                       {T::Slots, 4, 0x04},  {T::Slots, 20, 121}, {T::Slots, 5, 0x06}, {T::Slots, 21, 0}}
            << Shown{{"PC_Show_0_127(0)", "1-128"},
                     {"PC_TapTempo_latching(0)", "on"},
                     {"PC_Function(0)", "Send Tap Tempo"},
                     {"PC_Convert_CC_No(0)", "64"},
                     {"PC_Values(0)", "64"},
                     {"PC_Values(24)", "100"},
                     {"PC_Show_0_127(1)", "0-127"},
                     {"PC_TapTempo_momentary(1)", "on"},
                     {"PC_Function(1)", "Program Numbers (128)"},
                     {"PC_OutB(0)", "on"},
                     {"PC_OutA(0)", "on"},
                     {"PC_OutXLR(0)", "on"},
                     {"PC_TX_CH(0)", "4"},
                     {"PC_OutB(1)", "off"},
                     {"PC_OutA(1)", "off"},
                     {"PC_OutXLR(1)", "off"},
                     {"PC_TX_CH(1)", "1"},
                     {"PC_Convert_CC_No(1)", "120"},
                     {"PC_Function(2)", ""},
                     {"PC_Convert_CC_No(2)", ""},
                     {"PC_TapTempo_latching(3)", "on"},
                     {"PC_Values(3)", ""},
                     {"PC_Values(27)", "1020"},
                     {"PC_Function(4)", "Convert incoming CC"},
                     {"PC_Convert_CC_No(4)", ""},
                     {"PC_Function(5)", ""}};

        // The grid of the first page: each slot's function decides what its two cells show.
        QTest::newRow("grid cells")
            << Patches{// slot 0: program numbers, its convert controller beyond its list
                       {T::Slots, 0, 0x01}, {T::Slots, 16, 120}, {T::Programs, 0, 7},
                       // slot 1: program numbers counted from 1
                       {T::Slots, 1, 0x81}, {T::Programs, 1, 0}, {T::Programs, 9, 127}, {T::Programs, 17, 255},
                       {T::Programs, 25, 254}, {T::Programs, 33, 200},
                       // slot 2: programs with bank
                       {T::Slots, 2, 0x02}, {T::Programs, 2, 254}, {T::Values, 2, 0x85}, {T::Programs, 10, 3},
                       {T::Values, 10, 255},
                       // slot 3: control changes
                       {T::Slots, 3, 0x03}, {T::Controllers, 3, 254}, {T::Values, 3, 255}, {T::Controllers, 11, 255},
                       {T::Values, 11, 200},
                       // slot 4: converted controllers and their scaling marks
                       {T::Slots, 4, 0x04}, {T::Controllers, 4, 255}, {T::Controllers, 12, 5}, {T::Percent, 4, 100},
                       {T::Lowest, 4, 0}, {T::Specials, 0, 16}, {T::Percent, 12, 99}, {T::Lowest, 12, 0},
                       {T::Specials, 4, 16}, {T::Percent, 20, 100}, {T::Lowest, 20, 128}, {T::Specials, 8, 16},
                       {T::Percent, 28, 100}, {T::Lowest, 28, 0}, {T::Specials, 12, 0},
                       // slot 5: tap tempo
                       {T::Slots, 5, 0x05}, {T::Slots, 21, 255}, {T::Slots, 29, 249}, {T::Tempos, 5, 0},
                       {T::Tempos, 13, 254}, {T::Tempos, 21, 255},
                       // slot 6: a code without an entry; slot 7 disabled
                       {T::Slots, 6, 0x06}, {T::Controllers, 6, 254}, {T::Slots, 7, 0x00}}
            << Shown{{"PC_Convert_CC_No(0)", ""},
                     {"PC_Values(0)", "7"},
                     {"PC_Values(1)", "1"},
                     {"PC_Values(9)", "128"},
                     {"PC_Values(17)", ""},
                     {"PC_Values(25)", "T"},
                     {"PC_Values(33)", "201"},
                     {"CC_Values(9).enabled", "yes"},
                     {"CC_Values(17).enabled", "no"},
                     {"CC_Values(25).enabled", "no"},
                     {"PC_Values(2)", "T"},
                     {"CC_Values(2)", "5"},
                     {"CC_Values(2).enabled", "no"},
                     {"PC_Values(10)", "3"},
                     {"CC_Values(10)", "127"},
                     {"PC_Values(3)", "254"},
                     {"CC_Values(3)", "127"},
                     {"CC_Values(3).enabled", "yes"},
                     {"PC_Values(11)", ""},
                     {"CC_Values(11)", "72"},
                     {"CC_Values(11).enabled", "no"},
                     {"PC_Values(4)", ""},
                     {"PC_CC_Scale_Flag(4).enabled", "no"},
                     {"PC_Values(12)", "5"},
                     {"PC_CC_Scale_Flag(4)", "off"},
                     {"PC_CC_Scale_Flag(12)", "on"},
                     {"PC_CC_Scale_Flag(20)", "on"},
                     {"PC_CC_Scale_Flag(28)", "on"},
                     {"PC_Values(5)", ""},
                     {"PC_Values(29)", "996"},
                     {"CC_Values(5)", "20"},
                     {"CC_Values(13)", "274"},
                     {"CC_Values(21)", ""},
                     {"PC_Values(6)", "254"},
                     {"PC_Values(7)", ""}};

        // Loops and the tap relay: bit 3 is "none" over bits 0-2; bits 4-5 take no part.
        QTest::newRow("loops and tap relay")
            << Patches{{T::Loops, 0, 0x48}, {T::Loops, 1, 0x85}, {T::Loops, 2, 0x0F}, {T::Loops, 3, 0x30},
                       {T::Loops, 8, 0x3B}}
            << Shown{{"R_Invert_Relais(0)", "on"},  {"R_Send_Puls(0)", "off"}, {"R_SW_No(0)", "none"},
                     {"R_Invert_Relais(1)", "off"}, {"R_Send_Puls(1)", "on"},  {"R_SW_No(1)", "6"},
                     {"R_SW_No(2)", "none"},        {"R_Invert_Relais(3)", "off"}, {"R_Send_Puls(3)", "off"},
                     {"R_SW_No(3)", "1"},           {"R_Local_use_as_prog_Switch", "on"},
                     {"R_Local_Invert_Relais(0)", "off"}, {"R_Local_Send_Puls(0)", "off"},
                     {"R_Local_SW_No", "none"}};
        QTest::newRow("tap relay as tap relay")
            << Patches{{T::Loops, 8, 0xD2}}
            << Shown{{"R_Local_use_as_Tap", "on"}, {"R_Local_Invert_Relais(0)", "on"}, {"R_Local_Send_Puls(0)", "on"},
                     {"R_Local_SW_No", "3"}};

        // The loops and tap relay state of each sound. Group A's four channels as radio buttons show
        // the lowest loop on; nothing brings the sounds into line with the groups until the user
        // changes them.
        QTest::newRow("sound loops and tap relay states")
            << Patches{{T::Basic, 7, 0x03},       {T::Sound_Loops, 0, 255}, {T::Sound_Loops, 1, 0x0C},
                       {T::Sound_Loops, 2, 0x00}, {T::Tap_States, 0, 0xFE}, {T::Tap_States, 1, 0x01}}
            << Shown{{"R_OnOff_Radio(0)", "on"},  {"R_OnOff_Radio(1)", "off"}, {"R_OnOff_Radio(3)", "off"},
                     {"R_OnOff(4)", "on"},        {"R_OnOff(7)", "on"},        {"R_OnOff_Radio(8)", "off"},
                     {"R_OnOff_Radio(10)", "on"}, {"R_OnOff_Radio(11)", "off"}, {"R_OnOff(12)", "off"},
                     {"R_OnOff_Radio(16)", "off"}, {"R_OnOff(20)", "off"},     {"R_Local_OnOff(0)", "off"},
                     {"R_Local_OnOff(1)", "on"},  {"R_Local_OnOff(2)", "off"}};

        // MIDI switches: the function from bit 4 and the note flag; numbers an entry lacks keep the
        // pop-up's earlier entry (the earlier file's 9); controllers 121-127 show special functions.
        QTest::newRow("switches")
            << Patches{{T::Switches, 0, 192}, {T::Switches, 8, 20},   {T::Switches, 16, 127}, {T::Switches, 24, 0},
                       {T::Switches, 1, 65},  {T::Switches, 9, 60},   {T::Switches, 17, 228}, {T::Switches, 25, 0},
                       {T::Switches, 2, 16},  {T::Switches, 10, 3},   {T::Switches, 18, 128},   {T::Switches, 26, 0},
                       {T::Switches, 3, 192}, {T::Switches, 11, 123}, {T::Switches, 19, 127}, {T::Switches, 27, 0},
                       {T::Switches, 4, 0},   {T::Switches, 12, 135}, {T::Switches, 20, 0},   {T::Switches, 28, 0},
                       {T::Switches, 5, 0x2F}, {T::Switches, 13, 7},   {T::Switches, 21, 128}, {T::Switches, 29, 128},
                       {T::Switches, 6, 16},  {T::Switches, 14, 14},  {T::Switches, 22, 5},   {T::Switches, 30, 5},
                       {T::Switches, 7, 0},   {T::Switches, 15, 120}, {T::Switches, 23, 5},   {T::Switches, 31, 0x85}}
            << Shown{// 192, 20, 127, 0
                     {"SW_OutB(0)", "on"}, {"SW_OutA(0)", "on"}, {"SW_Out_use_Program_Mapping(0)", "off"},
                     {"SW_Function(0)", "Control Change"}, {"SW_TX_CH(0)", "1"}, {"SW_Send_CC_No(0)", "20"},
                     {"SW_Send_CC_No(0).shown", "yes"}, {"SW_Send_Note_No(0).shown", "no"},
                     {"SW_Special_Function_No(0).shown", "no"}, {"SW_On_Value(0)", "127"}, {"SW_Off_Value(0)", "0"},
                     {"SW_DnamicText_CC_Function(0)", "@cc:20"},
                     // 65, 60, 228, 0
                     {"SW_Function(1)", "Note"}, {"SW_TX_CH(1)", "2"}, {"SW_OutA(1)", "on"}, {"SW_OutB(1)", "off"},
                     {"SW_Send_Note_No(1).shown", "yes"}, {"SW_Send_CC_No(1)", "60"}, {"SW_Send_CC_No(1).shown", "no"},
                     {"SW_On_Value(1)", "100"}, {"SW_Off_Value(1)", "0"}, {"SW_DnamicText_CC_Function(1)", "@note:60"},
                     // 16, 3, 128, 0: the special flag wins over the note flag
                     {"SW_Function(2)", "Special"}, {"SW_TX_CH(2)", "1"}, {"SW_OutA(2)", "off"},
                     {"SW_Special_Function_No(2)", "Start - Stop"}, {"SW_Special_Function_No(2).shown", "yes"},
                     {"SW_DnamicText_CC_Function(2)", "Start-Stop-Continue (toggle)"}, {"SW_On_Value(2)", "0"},
                     {"SW_Off_Value(2)", "0"},
                     // 192, 123, 127, 0
                     {"SW_Function(3)", "Special"}, {"SW_Special_Function_No(3)", "Stop"},
                     {"SW_DnamicText_CC_Function(3)", "System Realtime Stop"}, {"SW_Send_CC_No(3)", "9"},
                     // 0, 135, 0, 0 and 47, 7, 128, 128: the default pairs
                     {"SW_Function(4)", "Control Change"}, {"SW_Send_CC_No(4)", "7"}, {"SW_On_Value(4)", "0"},
                     {"SW_Off_Value(4)", "127"}, {"SW_Function(5)", "Note"}, {"SW_On_Value(5)", "127"},
                     {"SW_Off_Value(5)", "0"}, {"SW_Out_use_Program_Mapping(5)", "on"}, {"SW_TX_CH(5)", "16"},
                     {"SW_OutA(5)", "off"}, {"SW_OutB(5)", "off"},
                     // special 14, controller 120: the earlier entries stay
                     {"SW_Function(6)", "Special"}, {"SW_Special_Function_No(6)", "Diezel C4"},
                     {"SW_DnamicText_CC_Function(6)", "@special:9"}, {"SW_On_Value(6)", "5"}, {"SW_Off_Value(6)", "5"},
                     {"SW_Function(7)", "Control Change"}, {"SW_Send_CC_No(7)", "9"},
                     {"SW_DnamicText_CC_Function(7)", "@cc:9"}, {"SW_On_Value(7)", "127"}, {"SW_Off_Value(7)", "0"}};
        QTest::newRow("switches, separator and last note")
            << Patches{{T::Switches, 0, 0x10}, {T::Switches, 8, 5},   {T::Switches, 1, 0x00},
                       {T::Switches, 9, 127},  {T::Switches, 17, 0x80}}
            << Shown{{"SW_Function(0)", "Special"},         {"SW_Special_Function_No(0)", "---------"},
                     {"SW_DnamicText_CC_Function(0)", " "}, {"SW_Function(1)", "Note"},
                     {"SW_Send_CC_No(1)", "9"},             {"SW_DnamicText_CC_Function(1)", "@note:127"}};
    }
    void pagesShowTheFileBytes()
    {
        QFETCH(Patches, patches);
        QFETCH(Shown, shown);
        w = Fresh_Offline_Start_In_Advanced();
        QVERIFY(w);
        QTemporaryDir dir;
        const QByteArray factory = Save_As(dir.filePath(QStringLiteral("factory.hcf")));
        QVERIFY(!factory.isEmpty());
        const QString earlier_path = dir.filePath(QStringLiteral("earlier.hcf"));
        const QString path = dir.filePath(QStringLiteral("row.hcf"));
        const QByteArray file = Patched(factory, patches);
        QVERIFY(Write(earlier_path, Patched(factory, Earlier_File())) && Write(path, file));

        for (const QString& opened : {earlier_path, path}) {
            QVERIFY(Open(opened));
            QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
            QVERIFY2(!App().Item_Flag(0, QStringLiteral("FileSave")), qPrintable(opened));
        }
        for (const auto& [control, value] : shown)
            QVERIFY2(Showing(control) == Expected(value),
                     qPrintable(QStringLiteral("%1 shows \"%2\", not \"%3\"").arg(control, Showing(control), Expected(value))));

        const QString difference = Random_Configuration::First_Difference(
            file, QStringLiteral("opened"), Save_As(dir.filePath(QStringLiteral("saved.hcf"))), QStringLiteral("saved"));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

QTEST_MAIN(TestPagesShown)
#include "tst_pages_shown.moc"
