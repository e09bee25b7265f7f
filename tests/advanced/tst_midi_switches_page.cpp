// The MIDI Switches page in the real Advanced Settings window: its layout held against the design
// tables, how the switch table is shown, what each edit stores, the rows by foot controller model,
// typing values, and the table's way into a file and to the simulated unit.
#include "tst_advanced_fixture.h"

#include "advanced/Midi_Switches_Page.h"
#include "Text_Fonts.h"
#include "UnitSim.h"

#include <QComboBox>
#include <QDir>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>

using namespace AdvancedFixture;

namespace {

using Row = std::array<int, 4>;  // bytes j, 8 + j, 16 + j, 24 + j

// Collects one row out of a table stored by columns, four blocks of eight bytes, so row 3 is bytes
// 3, 11, 19 and 27. In the result, byte 0 holds the channel and the output and special flags, byte
// 1 the number, byte 2 the on value and byte 3 the off value. The row j has to be 0 to 7; a larger
// one would read into the next block.
Row Row_Bytes(int j)
{
    const auto& sw = App().SW_Settings_Array;
    return {sw[j], sw[8 + j], sw[16 + j], sw[24 + j]};
}

// Writes straight into the application's array, past the page's handlers, so neither the controls
// nor the save and update marks change. A test has to call Distribute_Settings afterwards to make
// the page show the row.
void Set_Row(int j, const Row& bytes)
{
    for (int k = 0; k < 4; ++k)
        App().SW_Settings_Array[j + 8 * k] = quint8(bytes[k]);
}

// Gives an empty string for a null widget and for one that is not a Platform control, so a wrong
// parent shows up as a failed name comparison instead of a crash.
QString Name_Of(QWidget* w)
{
    const Platform::Control* c = w ? Platform::As_Control(w) : nullptr;
    return c ? c->Name() : QString();
}

// Copies the bytes, so a table taken before an action stays as it was and can be compared with one
// taken after it. The length is given because the table may hold zero bytes, at which a plain C
// string would end.
QByteArray Table() { return QByteArray(reinterpret_cast<const char*>(App().SW_Settings_Array.data()), 128); }

}  // namespace

class TestMidiSwitchesPage : public QObject {
    Q_OBJECT

    Window_Main_Class* w = nullptr;
    // Belongs to the window in w, so it has to be fetched again whenever a test builds a new
    // window, as creationRunsNoHandler does.
    Midi_Switches_Page* p = nullptr;

    // The window shown on the MIDI Switches tab and active, so focus and keys behave as for a user.
    void Show_Page()
    {
        // The tab comes to the front before the window is activated, because a widget on a hidden
        // tab cannot take the keyboard focus that the typing tests give it.
        w->TabPanel_Main()->Set_Value(3);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    // Selects an item as the user's choice does (handlers run with the loading flag clear).
    static void Choose(Platform::Popup_Menu* menu, int item)
    {
        // A failed check returns from this helper alone, which keeps the null pointer from being
        // used below; the calling test runs on but counts as failed.
        QVERIFY(menu);
        menu->Set_List_Index(item);
    }
    // Picks the model in the main page's pop-up and then runs the page's row enabling itself, so
    // the rows are up to date when this returns. The items used here are 0 for Other, 1 for V68, 3
    // for V64 and 4 for V62.
    void Set_Model(int model)
    {
        w->Popup("B_Main_Foot_Controller")->Set_List_Index(model);
        p->SW_Enable_Switches();
    }

private slots:
    // Qt Test runs this before every test function and before every data row, so no case sees the
    // window of another. The marks are cleared last, after the window has been built, so a mark
    // found later was set by the test's own steps.
    void init()
    {
        w = Fresh_Window(false);  // the real layouts
        p = w->Midi_Switches();
        QVERIFY(p);
        QVERIFY2(w->Layout_Errors().isEmpty(), qPrintable(w->Layout_Errors().join('\n')));
        Set_Marks(false, false);
    }
    // Also runs after a failed test. Communication is closed while the window still exists, and
    // the layout choice is put back separately because it is held by the class and not by the
    // window being discarded.
    void cleanup()
    {
        App().Zubrak_Close_Communication();
        Window_Main_Discard();
        Window_Main_Class::Use_Layout_Files({});
    }
    void cleanupTestCase() { App_Discard_Instance(); }

    // ---- Layout ----

    void layoutRecordsFollowTheDesign()
    {
        QList<QJsonObject> records;
        QStringList errors;
        QVERIFY(Platform::Load_Layout(Midi_Switches_Page::Layout_Files().first(), &records, &errors));
        // Creation order: each array's members together, except the interleaved value fields.
        QStringList order;
        // Neighbouring records of the same name count as one entry, so the eight members of
        // SW_Function give a single name. On and off values alternate row by row, so there each
        // record starts a new entry, sixteen in all.
        for (const QJsonObject& r : records)
            if (order.isEmpty() || order.last() != r["Name"].toString())
                order << r["Name"].toString();
        QStringList expected{"SW_Btn_Update_Zubrak", "SW_Table_GroupBox", "SW_Placard_Title", "SW_Text_Title",
                             "SW_Text_Title_2", "SW_Placard_Top_Switch_Name", "SW_Text_Switch_Name",
                             "SW_Placard_Middle_Switch_Name", "SW_DynamicText_Switch", "SW_Placard_Top_CC_No",
                             "SW_Text_CC_No1", "SW_Text_CC_No", "SW_Placard_Middle_CC_No", "SW_Function",
                             "SW_Send_CC_No", "SW_Send_Note_No", "SW_Special_Function_No",
                             "SW_DnamicText_CC_Function", "SW_Placard_Top_invert", "SW_Text_invert",
                             "SW_Text_invert1", "SW_Placard_Middle_invert"};
        for (int r = 0; r < 8; ++r)
            expected << "SW_On_Value" << "SW_Off_Value";
        expected << "SW_Placard_Top_MIDI_CH" << "SW_Text_MIDI_Channel" << "SW_Placard_Middle_MIDI_CH" << "SW_TX_CH"
                 << "SW_Placard_Top_Outputs" << "SW_Text_Outputs" << "SW_Placard_Middle_Outputs" << "SW_OutA"
                 << "SW_OutB" << "SW_Out_use_Program_Mapping" << "SW_Placard_CC_Send_right"
                 << "SW_Send_CC_when_Dornaline_Button_received" << "SW_Send_CC_at_Manual_Operation"
                 << "SW_Send_CC_at_Preset_Recall" << "SW_RX_CH" << "SW_Text_RX_Ch" << "SW_Placard_CC_Send_left"
                 << "SW_Text_CC_Send" << "SW_Placard_CC_Recived_right" << "SW_Use_CC_to_switch_Relays";
        QCOMPARE(order, expected);
        // The collapsed order cannot show that an array lacks a member; the total number of
        // records does.
        QCOMPARE(records.size(), 128);

        // A sample of places against the design. The function and number column is 24 pixels wider
        // than designed, so that its pop-ups and names fit the toolkit's font; the columns to its
        // right move over by as much, and the outputs column gives the room back. The controls that
        // the loops and basic settings layouts also give agree with those as well.
        struct Place {
            // One control and where it must stand. An index of -1 means a control that is not part
            // of an array, and the box is in the page's coordinates, not relative to the named
            // parent.
            const char* name;
            int index;
            QRect box;
            const char* parent;
        };
        // Places are listed, not computed from the row. The switch names go from 279 to 454 over
        // seven rows, 25 pixels a row, yet the function label of row 1 stands at 303 and not at
        // 304.
        const Place places[] = {
            {"SW_Text_Title_2", -1, {266, 97, 411, 20}, "SW_Placard_Title"},
            {"SW_DynamicText_Switch", 0, {41, 279, 91, 20}, "SW_Placard_Middle_Switch_Name"},
            {"SW_DynamicText_Switch", 7, {41, 454, 91, 20}, "SW_Placard_Middle_Switch_Name"},
            {"SW_Function", 0, {147, 278, 104, 20}, "SW_Placard_Middle_CC_No"},
            {"SW_Function", 3, {147, 353, 104, 20}, "SW_Placard_Middle_CC_No"},
            {"SW_Special_Function_No", 7, {254, 453, 104, 20}, "SW_Placard_Middle_CC_No"},
            {"SW_DnamicText_CC_Function", 0, {360, 279, 164, 20}, "SW_Placard_Middle_CC_No"},
            {"SW_DnamicText_CC_Function", 1, {360, 303, 164, 20}, "SW_Placard_Middle_CC_No"},
            {"SW_On_Value", 2, {535, 329, 36, 20}, "SW_Placard_Middle_invert"},
            {"SW_Off_Value", 7, {579, 454, 36, 20}, "SW_Placard_Middle_invert"},
            {"SW_TX_CH", 1, {632, 303, 58, 19}, "SW_Placard_Middle_MIDI_CH"},
            {"SW_Out_use_Program_Mapping", 4, {827, 379, 140, 20}, "SW_Placard_Middle_Outputs"},
            {"SW_RX_CH", -1, {450, 145, 80, 20}, "SW_Placard_CC_Send_right"},
            {"SW_Use_CC_to_switch_Relays", -1, {236, 490, 603, 20}, "SW_Placard_CC_Recived_right"},
        };
        // Held in the page's own terms: the group box stands at 19, 79 of the window.
        const QPoint origin = Platform::Window_Position(p->SW_Table_GroupBox()) - QPoint(19, 79);
        // Subtracting the origin makes the check independent of where the page lies in the window.
        // If the group box were at 19, 100 of the window, the origin would be 0, 21, and a control
        // at 41, 300 would be held against 41, 279.
        for (const Place& place : places) {
            QWidget* c = w->Controls().Find(QString::fromLatin1(place.name), place.index);
            QVERIFY2(c, place.name);
            QCOMPARE(QRect(Platform::Window_Position(c) - origin, c->size()), place.box);
            QCOMPARE(Name_Of(c->parentWidget()), QString::fromLatin1(place.parent));
        }

        // Directly on the tab page, whose canvas lies one pixel above the window's top.
        QCOMPARE(w->Controls().Find(QStringLiteral("SW_Btn_Update_Zubrak"))->geometry().size(), QSize(190, 22));
        QCOMPARE(w->Controls().Find(QStringLiteral("SW_Table_GroupBox"))->geometry().size(), QSize(964, 450));

        // Row r starts on item 6 + r, except row 5, which starts on item 1. These items matter
        // beyond the layout: a pop-up keeps its item while the row's number has none, so it can
        // become the number stored when the row is made special.
        const QList<int> special_start{6, 7, 8, 9, 10, 1, 12, 13};
        for (int r = 0; r < 8; ++r) {
            QCOMPARE(p->SW_Special_Function_No(r)->List_Index(), special_start[r]);
            QCOMPARE(p->SW_Send_CC_No(r)->List_Index(), 20 + r);
            QCOMPARE(p->SW_Send_Note_No(r)->Text(), QStringLiteral("C 0"));
            QCOMPARE(p->SW_DynamicText_Switch(r)->Text(), QStringLiteral("Switch %1").arg(r + 1));
        }
        // The controller items cover numbers 0 to 119. Number 120 therefore has no item here, and
        // a number such as 123 is shown as a special function instead.
        Platform::Popup_Menu* cc = p->SW_Send_CC_No(0);
        QCOMPARE(cc->List_Count(), 120);
        QCOMPARE(cc->List(119), QStringLiteral("119"));
        Platform::Popup_Menu* note = p->SW_Send_Note_No(0);
        QCOMPARE(note->List_Count(), 128);
        // All five sharps of an octave read alike, so the item's index and not its text tells the
        // note. The index is the note number: 61 is five octaves and one semitone above C-2, which
        // gives "# 3", and 127 is ten octaves and seven semitones, which gives "G 8".
        const QStringList notes{"C-2", "#-2", "D-2", "#-2", "E-2", "F-2", "#-2", "G-2", "#-2", "A-2", "#-2", "B-2"};
        for (int n = 0; n < 12; ++n)
            QCOMPARE(note->List(n), notes[n]);
        QCOMPARE(note->List(61), QStringLiteral("# 3"));
        QCOMPARE(note->List(127), QStringLiteral("G 8"));
        QCOMPARE(p->SW_Special_Function_No(0)->List(5), QStringLiteral("---------"));
        QCOMPARE(p->SW_Send_CC_at_Manual_Operation()->Caption(),
                 QStringLiteral("When a Loop | Switching Output is switched manualy at the PNR | JWF | Zubrak "));

        // Digits come through a key filter, not an input mask that code could not write past.
        Platform::Text_Field* on = p->SW_On_Value(0);
        QVERIFY(on->inputMask().isEmpty());
        // The filter judges digits and length only, so 999 passes. The upper limit of 127 is
        // enforced separately while typing, with a beep, as
        // typedValuesAreCheckedAndStoredOnLeaving shows.
        QVERIFY(on->Accepts(QStringLiteral("999")));
        QVERIFY(!on->Accepts(QStringLiteral("1a")));
        QVERIFY(!on->Accepts(QStringLiteral("1000")));
    }

    // Every caption, label and pop-up item of the page fits its control in the toolkit's font.
    void noTextIsCut()
    {
        // Text widths depend on the font, so the measurements below mean something only when the
        // interface font is really in use.
        REQUIRE_FONT(QApplication::font(), Text_Fonts::Ui_Family());
        // Cut texts are gathered and reported together at the end, so one run names them all
        // instead of stopping at the first.
        QStringList cut;
        for (const QString& name : w->Controls().Names()) {
            if (!name.startsWith(QLatin1String("SW_")))
                continue;
            const QList<int> indexes = w->Controls().Indexes(name);
            // A control outside an array has no indexes; the single -1 stands in for them, so the
            // body still runs once and Find looks the control up without an index.
            for (int index : indexes.isEmpty() ? QList<int>{-1} : indexes) {
                QWidget* c = w->Controls().Find(name, index);
                const QString id = index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
                const QFontMetrics fm(c->font());
                if (auto* menu = qobject_cast<QComboBox*>(c)) {
                    QStyleOptionComboBox o;
                    o.initFrom(menu);
                    // The style is asked for the part that holds the text, since the arrow and
                    // frame take some of the pop-up's width. Every item is measured, not just the
                    // current one.
                    const int field = menu->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, menu).width();
                    for (int i = 0; i < menu->count(); ++i)
                        if (fm.horizontalAdvance(menu->itemText(i)) > field)
                            cut << id + QStringLiteral(" item ") + menu->itemText(i);
                } else if (auto* box = qobject_cast<QCheckBox*>(c)) {
                    const QStyle* st = box->style();
                    // A check box has to fit its indicator, the gap after it and its caption side
                    // by side within its width.
                    if (st->pixelMetric(QStyle::PM_IndicatorWidth) + st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing)
                            + fm.horizontalAdvance(box->text()) > box->width())
                        cut << id;
                } else if (auto* button = qobject_cast<QPushButton*>(c)) {
                    // The size hint already includes the margins the style puts around a button's
                    // caption, so it is compared as a whole.
                    if (button->sizeHint().width() > button->width())
                        cut << id;
                } else if (auto* label = qobject_cast<QLabel*>(c)) {
                    // The function-name labels are checked against every name they can show.
                    // A multi-line label wraps at blanks; each of its words must fit.
                    QStringList lines = label->text().split(QRegularExpression(label->wordWrap() ? "\\s" : "\n"));
                    // This label's text changes with the row's function and number, so the text it
                    // holds now proves little. The controller, note and special name lists
                    // together are what it can be asked to show.
                    if (name == QLatin1String("SW_DnamicText_CC_Function")) {
                        const KelmiranApp& app = App();
                        lines = app.CC_Default_Function_Names_List + app.Note_Name_List
                                + app.CC_Special_Function_Names_List;
                    }
                    for (const QString& line : lines)
                        if (fm.horizontalAdvance(line) > label->width()) {
                            cut << id + QLatin1Char(' ') + line;
                            // One line that is too wide is enough to report the label, so the
                            // remaining names are skipped.
                            break;
                        }
                }
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    // Right after creation, before any filling: the design state, and no handler has stored anything.
    void creationRunsNoHandler()
    {
        App_Discard_Instance();
        Start_Application();
        KelmiranApp& app = App();
        // The "use CC" box is ticked by design, and its handler stores bit 2 of this byte.
        // Starting from 0 makes a handler run during creation visible, as it would leave 0x04
        // behind.
        app.Basic_Settings_Array[8] = 0;
        const QByteArray table = Table();
        // The window is built anew only after the bytes have been prepared and copied, so the
        // comparison below covers exactly its creation.
        Window_Main_Discard();
        w = Window_Main();
        p = w->Midi_Switches();
        QCOMPARE(Table(), table);
        QCOMPARE(int(app.Basic_Settings_Array[8]), 0);
        for (int r = 0; r < 8; ++r) {
            QCOMPARE(p->SW_Function(r)->List_Index(), 0);
            QCOMPARE(p->SW_On_Value(r)->Text(), QStringLiteral("127"));
            QCOMPARE(p->SW_Off_Value(r)->Text(), QStringLiteral("0"));
            QVERIFY(p->SW_OutA(r)->Value() && p->SW_OutB(r)->Value() && !p->SW_Out_use_Program_Mapping(r)->Value());
            QVERIFY(!Platform::Own_Visible(p->SW_Special_Function_No(r)));
            QVERIFY(p->SW_DnamicText_CC_Function(r)->Text().isEmpty());
        }
        QVERIFY(p->SW_Use_CC_to_switch_Relays()->Value());
        QCOMPARE(p->SW_RX_CH()->Text(), QStringLiteral("Omni"));
    }

    // ---- Showing the table ----

    void showsTheTable_data()
    {
        QTest::addColumn<Row>("bytes");
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("shown");  // the visible number pop-up's item
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("off");
        // On and off values that are equal in a control change row are shown as a default pair, so
        // 0 and 0 appear as 127 and 0.
        QTest::newRow("all zero") << Row{0, 0, 0, 0} << 0 << "0" << "Bank Select" << "127" << "0";
        QTest::newRow("factory") << Row{0xC0, 22, 0x7F, 0} << 0 << "22" << "Undefined" << "127" << "0";
        // Bit 4 of the first byte makes the row special. The number then picks the special item,
        // and the stored values are shown unchanged even when they are equal.
        QTest::newRow("special 13") << Row{0x10, 13, 0, 0} << 2 << "Diezel FX Loop" << "Diezel FX Loop" << "0" << "0";
        // No special flag is set here: the number alone makes the row special, and 123 shows the
        // same item, "Stop", as special code 2 does.
        QTest::newRow("controller 123 as special") << Row{0, 123, 0, 64} << 2 << "Stop" << "System Realtime Stop" << "0" << "64";
        // Bit 7 of the number byte is not part of the number: 0x85 is controller 5. With equal
        // values it turns the default pair round, to 0 and 127, while the next case, with the bit
        // clear, shows 127 and 0.
        QTest::newRow("equal values, bit 7") << Row{0, 0x85, 64, 64} << 0 << "5" << "Portamento Time" << "0" << "127";
        QTest::newRow("equal values") << Row{0, 0x05, 64, 64} << 0 << "5" << "Portamento Time" << "127" << "0";
        QTest::newRow("equal values, special") << Row{0x10, 2, 64, 64} << 2 << "Stop" << "System Realtime Stop" << "64" << "64";
        // Bit 7 of the on value byte marks a note, and the value is what the other seven bits
        // hold, so 0x85 reads as note with on value 5. When the special flag is set too, as in the
        // next case, the note mark has no say.
        QTest::newRow("note") << Row{0, 61, 0x85, 0} << 1 << "# 3" << "C# / Db 3" << "5" << "0";
        QTest::newRow("both flags: special wins") << Row{0x10, 3, 0x85, 0} << 2 << "Start - Stop" << "Start-Stop-Continue (toggle)" << "5" << "0";
        QTest::newRow("separator code") << Row{0x10, 5, 1, 2} << 2 << "---------" << " " << "1" << "2";
        // The top bit of the off value byte is left out of the shown value as well, so 0x85
        // appears as 5.
        QTest::newRow("off value bit 7") << Row{0, 20, 10, 0x85} << 0 << "20" << "Undefined" << "10" << "5";
    }
    void showsTheTable()
    {
        QFETCH(Row, bytes);
        QFETCH(int, function);
        QFETCH(QString, shown);
        QFETCH(QString, label);
        QFETCH(QString, on);
        QFETCH(QString, off);
        const int j = 3;
        Set_Row(j, bytes);
        const QByteArray before = Table();
        // One mark starts clear and the other set, so a filling that sets or clears marks would be
        // noticed either way.
        Set_Marks(false, true);
        w->Distribute_Settings();
        QCOMPARE(p->SW_Function(j)->List_Index(), function);
        // Ordered by function number, so the function under test is also the index of the one
        // pop-up that must be visible.
        Platform::Popup_Menu* pops[3] = {p->SW_Send_CC_No(j), p->SW_Send_Note_No(j), p->SW_Special_Function_No(j)};
        for (int f = 0; f < 3; ++f)
            QCOMPARE(Platform::Own_Visible(pops[f]), f == function);
        QCOMPARE(pops[function]->Text(), shown);
        QCOMPARE(p->SW_DnamicText_CC_Function(j)->Text(), label);
        QCOMPARE(p->SW_On_Value(j)->Text(), on);
        QCOMPARE(p->SW_Off_Value(j)->Text(), off);
        // A special function is sent with neither a free value nor a channel, so both controls are
        // disabled in such a row.
        QCOMPARE(Platform::Own_Enabled(p->SW_On_Value(j)), function != 2);
        QCOMPARE(Platform::Own_Enabled(p->SW_TX_CH(j)), function != 2);
        // Loading neither writes nor marks.
        QCOMPARE(Table(), before);
        QVERIFY(!Save_Mark() && Update_Mark());
    }

    // A number no pop-up item stands for leaves the pop-up as it was, and the byte as it was.
    void numbersWithoutAnItemKeepTheirBytes()
    {
        // 120 lies just past the controller items 0 to 119, and 14 just past the last special
        // item. The pop-ups therefore keep their design items, 20 in row 0 and 7 in row 1. Writing
        // those back would silently change a number the page cannot show.
        Set_Row(0, {0xC0, 120, 0x7F, 0});
        Set_Row(1, {0x10, 14, 0, 0});
        w->Distribute_Settings();
        QCOMPARE(p->SW_Send_CC_No(0)->List_Index(), 20);  // its design item
        QCOMPARE(p->SW_Function(0)->List_Index(), 0);
        QCOMPARE(p->SW_Special_Function_No(1)->List_Index(), 7);
        QCOMPARE(Row_Bytes(0), (Row{0xC0, 120, 0x7F, 0}));
        QCOMPARE(Row_Bytes(1), (Row{0x10, 14, 0, 0}));
    }

    // ---- What each edit stores ----

    void editsStoreTheirBits_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("item");  // pop-up item, or 0/1 for a box
        QTest::addColumn<Row>("before");
        QTest::addColumn<Row>("after");
        QTest::addColumn<QString>("label");  // empty: not checked
        // The low four bits of the first byte hold the channel less one, which is the pop-up's
        // item. Channel 16 is item 15 and turns 0xC5 into 0xCF, leaving the flags in the upper
        // half alone.
        QTest::newRow("channel 16") << "SW_TX_CH" << 15 << Row{0xC5, 20, 127, 0} << Row{0xCF, 20, 127, 0} << "";
        QTest::newRow("channel 1") << "SW_TX_CH" << 0 << Row{0x25, 20, 127, 0} << Row{0x20, 20, 127, 0} << "";
        // Out A is bit 6, Out B is bit 7 and the third output box is bit 5, so switching A off
        // turns 0xC0 into 0x80 and switching the mapping on turns it into 0xE0.
        QTest::newRow("Out A off") << "SW_OutA" << 0 << Row{0xC0, 20, 127, 0} << Row{0x80, 20, 127, 0} << "";
        QTest::newRow("Out A on") << "SW_OutA" << 1 << Row{0x80, 20, 127, 0} << Row{0xC0, 20, 127, 0} << "";
        QTest::newRow("Out B off") << "SW_OutB" << 0 << Row{0xC0, 20, 127, 0} << Row{0x40, 20, 127, 0} << "";
        QTest::newRow("mapping on") << "SW_Out_use_Program_Mapping" << 1 << Row{0xC0, 20, 127, 0} << Row{0xE0, 20, 127, 0} << "";
        QTest::newRow("controller 64") << "SW_Send_CC_No" << 64 << Row{0xC0, 0x14, 127, 0} << Row{0xC0, 0x40, 127, 0} << "Hold Pedal 1";
        // Only the low seven bits are replaced: 0x94 is bit 7 with 20, and 0x8A is bit 7 with 10.
        // Losing the bit would turn round the default pair shown for equal values.
        QTest::newRow("controller 10 keeps bit 7") << "SW_Send_CC_No" << 10 << Row{0xC0, 0x94, 127, 0} << Row{0xC0, 0x8A, 127, 0} << "Pan";
        QTest::newRow("note 61 keeps bit 7") << "SW_Send_Note_No" << 61 << Row{0x40, 0x80, 0x80, 0} << Row{0x40, 0xBD, 0x80, 0} << "C# / Db 3";
        QTest::newRow("special Diezel Mute") << "SW_Special_Function_No" << 10 << Row{0x10, 2, 0, 0} << Row{0x10, 10, 0, 0} << "Diezel Mute";
        QTest::newRow("special Reset") << "SW_Special_Function_No" << 4 << Row{0x10, 0x8A, 0, 0} << Row{0x10, 0x84, 0, 0} << "Song Position Pointer 00:00";
        // A user's function change stores the number the row then shows.
        QTest::newRow("to note") << "SW_Function" << 1 << Row{0xC3, 20, 0x7F, 5} << Row{0xC3, 20, 0xFF, 5} << "G# / Ab -1";
        // Number 20 has no special item, so row 3's pop-up still stands on its design item 9. That
        // is what the row shows, hence what is stored: 0x94 becomes 0x89, with bit 7 kept, and the
        // special flag turns 0xC3 into 0xD3.
        QTest::newRow("to special") << "SW_Function" << 2 << Row{0xC3, 0x94, 0x7F, 5} << Row{0xD3, 0x89, 0x7F, 5} << "Diezel Channel 4";
        // Leaving the note function drops bit 7 of the on value byte, 0xFF to 0x7F. The number 60
        // stays, as it has an item in both pop-ups.
        QTest::newRow("note to control change") << "SW_Function" << 0 << Row{0xC3, 60, 0xFF, 5} << Row{0xC3, 60, 0x7F, 5} << "LSB for CC 28";
        QTest::newRow("special to control change") << "SW_Function" << 0 << Row{0xD3, 11, 0x7F, 5} << Row{0xC3, 11, 0x7F, 5} << "Expression Controller";
        // A controller number of 121-127 shows as special; choosing there stores the special form.
        QTest::newRow("special from controller 123") << "SW_Special_Function_No" << 6 << Row{0xC0, 123, 0x7F, 0} << Row{0xD0, 6, 0x7F, 0} << "Diezel Channel 1";
    }
    void editsStoreTheirBits()
    {
        QFETCH(QString, control);
        QFETCH(int, item);
        QFETCH(Row, before);
        QFETCH(Row, after);
        QFETCH(QString, label);
        const int j = 3;  // "Switch 4": named for every model
        Set_Row(j, before);
        w->Distribute_Settings();
        // The filling has to leave both marks clear, or the check after the edit would prove
        // nothing about the edit.
        QVERIFY(!Save_Mark() && !Update_Mark());
        QWidget* c = w->Controls().Find(control, j);
        if (auto* menu = qobject_cast<Platform::Popup_Menu*>(c))
            Choose(menu, item);
        else if (auto* box = qobject_cast<Platform::Check_Box*>(c))
            box->Set_Value(item != 0);
        QCOMPARE(Row_Bytes(j), after);
        QVERIFY(Save_Mark() && Update_Mark());
        if (!label.isEmpty())
            QCOMPARE(p->SW_DnamicText_CC_Function(j)->Text(), label);
        // What the next filling shows is what the row showed.
        const QString shown = p->SW_DnamicText_CC_Function(j)->Text();
        w->Distribute_Settings();
        QCOMPARE(p->SW_DnamicText_CC_Function(j)->Text(), shown);
    }

    // Row shapes and enabling that the edits above bring.
    void outputsFollowFunctionAndMapping()
    {
        const int j = 1;
        Set_Row(j, {0xC0, 20, 0x7F, 0});
        w->Distribute_Settings();
        // The same box serves two purposes: "Use MIDI Mapping" in a control change row and "XLR"
        // in a note or special row. Its bit 5 is shared, so the tick carries over when the
        // function changes.
        Platform::Check_Box* third = p->SW_Out_use_Program_Mapping(j);
        third->Set_Value(true);
        // With the mapping on, the boxes for A and B are disabled but keep their ticks, so their
        // choice returns once the mapping is off or the function changes.
        QVERIFY(!p->SW_OutA(j)->isEnabled() && !p->SW_OutB(j)->isEnabled());
        QVERIFY(p->SW_OutA(j)->Value() && p->SW_OutB(j)->Value());
        Choose(p->SW_Function(j), 1);
        QCOMPARE(third->Caption(), QStringLiteral("XLR"));
        QVERIFY(third->Value() && p->SW_OutA(j)->isEnabled() && p->SW_OutB(j)->isEnabled());
        QCOMPARE(Row_Bytes(j)[0], 0xE0);
        Choose(p->SW_Function(j), 2);
        Choose(p->SW_Special_Function_No(j), 2);  // "Stop": XLR allowed
        QVERIFY(third->isEnabled());
        Choose(p->SW_Special_Function_No(j), 6);  // an amplifier function: no XLR
        QVERIFY(!third->isEnabled());
        // The box is disabled without being cleared; the tick and its stored bit stay for a
        // function that can use them.
        QVERIFY(third->Value());
        QVERIFY(!p->SW_TX_CH(j)->isEnabled() && !p->SW_On_Value(j)->isEnabled());
        Choose(p->SW_Function(j), 0);
        QCOMPARE(third->Caption(), QStringLiteral("Use MIDI Mapping"));
        QVERIFY(p->SW_TX_CH(j)->isEnabled() && p->SW_On_Value(j)->isEnabled());
        // Back in a control change row the kept tick means mapping again, so Out A is disabled
        // once more without a further click.
        QVERIFY(!p->SW_OutA(j)->isEnabled());
    }

    // The separator is never stored: the pop-up's own previous item comes back, whatever another
    // pop-up of the window left in the shared last index.
    void separatorPutsBackTheRowsOwnItem()
    {
        const int j = 2;
        Set_Row(j, {0x10, 2, 0, 0});
        w->Distribute_Settings();
        // The value lies outside the special pop-up's items. If the handler took the previous item
        // from this shared index, it could not bring back item 2.
        w->Last_Listindex = 100;  // a controller pop-up's item
        Choose(p->SW_Special_Function_No(j), 5);
        QCOMPARE(p->SW_Special_Function_No(j)->List_Index(), 2);
        QCOMPARE(Row_Bytes(j)[1], 2);
        QCOMPARE(p->SW_DnamicText_CC_Function(j)->Text(), QStringLiteral("System Realtime Stop"));
        // Choosing the separator counts as an edit for the marks, although the stored number comes
        // out the same.
        QVERIFY(Save_Mark() && Update_Mark());
        // The item to go back to follows the latest choice: after 12 the separator must return to
        // 12, not to the 2 that was loaded.
        Choose(p->SW_Special_Function_No(j), 12);
        Choose(p->SW_Special_Function_No(j), 5);
        QCOMPARE(Row_Bytes(j)[1], 12);
        // A stored separator code: choosing the separator again cannot happen, but making the row
        // special from another function gives it a real function.
        Set_Row(j, {0x10, 5, 0, 0});
        // Filling does not correct a stored 5; the pop-up shows the separator as it is. The two
        // function changes below are what replace it with a real item.
        w->Distribute_Settings();
        QCOMPARE(p->SW_Special_Function_No(j)->List_Index(), 5);
        Choose(p->SW_Function(j), 0);
        Choose(p->SW_Function(j), 2);
        QVERIFY(p->SW_Special_Function_No(j)->List_Index() != 5);
        QVERIFY((Row_Bytes(j)[1] & 0x7F) != 5);
    }

    // Loading selections reshape rows but store nothing.
    void loadingReshapesWithoutStoring()
    {
        const int j = 4;
        Set_Row(j, {0xC0, 20, 0x7F, 0});
        w->Distribute_Settings();
        const QByteArray before = Table();
        const auto basic = App().Basic_Settings_Array;
        {
            // Holds the loading flag until the end of this block. The selections inside differ
            // from what is stored, so any handler that ignored the flag would change the table,
            // the basic settings or a mark.
            const Flag_Guard loading(w->Flag_Preset_Loading);
            p->SW_Function(j)->Set_List_Index(2);
            p->SW_Special_Function_No(j)->Set_List_Index(5);
            p->SW_TX_CH(j)->Set_List_Index(9);
            p->SW_OutA(j)->Set_Value(false);
            p->SW_RX_CH()->Set_List_Index(4);
            p->SW_Use_CC_to_switch_Relays()->Set_Value(false);
        }
        QCOMPARE(Table(), before);
        QVERIFY(App().Basic_Settings_Array == basic);
        QVERIFY(!Save_Mark() && !Update_Mark());
        QVERIFY(Platform::Own_Visible(p->SW_Special_Function_No(j)));
        QVERIFY(!p->SW_On_Value(j)->isEnabled());
        // The separator stays selected while loading, since the table may contain that code and
        // the pop-up has to be able to show it.
        QCOMPARE(p->SW_Special_Function_No(j)->List_Index(), 5);
        QCOMPARE(p->SW_DnamicText_CC_Function(j)->Text(), QStringLiteral(" "));
    }

    void pageOptionsStoreTheirBits_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // In byte 3 the low four bits hold the channel less one and bit 4 means Omni, so channel
        // 16 turns 0x90 into 0x8F. Omni sets bit 4 and clears the channel, 0xEF to 0xF0. Bit 7 is
        // the Dornaline option.
        QTest::newRow("channel 16") << "SW_RX_CH" << 16 << 3 << 0x90 << 0x8F;
        QTest::newRow("Omni") << "SW_RX_CH" << 0 << 3 << 0xEF << 0xF0;
        QTest::newRow("channel 1 keeps bits 5-7") << "SW_RX_CH" << 1 << 3 << 0xF0 << 0xE0;
        QTest::newRow("Dornaline off") << "SW_Send_CC_when_Dornaline_Button_received" << 0 << 3 << 0xE5 << 0x65;
        // Byte 15 carries two options, manual operation in bit 0 and preset recall in bit 1. The
        // bits around them must survive, so 0x0C becomes 0x0D and 0x0F becomes 0x0D.
        QTest::newRow("manual on") << "SW_Send_CC_at_Manual_Operation" << 1 << 15 << 0x0C << 0x0D;
        QTest::newRow("recall off") << "SW_Send_CC_at_Preset_Recall" << 0 << 15 << 0x0F << 0x0D;
        QTest::newRow("use CC off") << "SW_Use_CC_to_switch_Relays" << 0 << 8 << 0xFF << 0xFB;
    }
    void pageOptionsStoreTheirBits()
    {
        QFETCH(QString, control);
        QFETCH(int, value);
        QFETCH(int, byte);
        QFETCH(int, before);
        QFETCH(int, after);
        App().Basic_Settings_Array[byte] = quint8(before);
        w->Distribute_Settings();
        QWidget* c = w->Controls().Find(control);
        if (auto* menu = qobject_cast<Platform::Popup_Menu*>(c)) {
            if (menu->List_Index() == value)
                menu->Set_List_Index(value == 0 ? 1 : 0);  // a real change, as the user makes one
            menu->Set_List_Index(value);
        } else {
            qobject_cast<Platform::Check_Box*>(c)->Set_Value(value != 0);
        }
        QCOMPARE(int(App().Basic_Settings_Array[byte]), after);
        QVERIFY(Save_Mark() && Update_Mark());
    }

    // ---- Rows by foot controller model ----

    void rowsFollowTheModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Other") << 0 << QStringList{"Switch 1", "Switch 2", "Switch 3", "Switch 4", "Switch 5", "Switch 6", "Switch 7", "Switch 8"};
        // An empty name marks a row the model does not have; its controls are disabled. The named
        // rows come first, five for this model and four for the V62.
        QTest::newRow("V68") << 1 << QStringList{"Switch 5", "Switch 6", "Switch 7", "Switch 8", "Switch 9", "", "", ""};
        QTest::newRow("V64") << 3 << QStringList{"Switch 0/5", "Switch 1/6", "Switch 2/7", "Switch 3/8", "Switch 4/9", "", "", ""};
        QTest::newRow("V62") << 4 << QStringList{"Switch A", "Switch B", "Switch C", "Switch D", "", "", "", ""};
    }
    void rowsFollowTheModel()
    {
        QFETCH(int, model);
        QFETCH(QStringList, names);
        // These two rows have controls that are disabled for reasons of their own. Enabling the
        // rows for a model must respect that, which is why rows 1 and 2 are excepted in the checks
        // below.
        Set_Row(1, {0xD0, 2, 0, 0});      // special
        Set_Row(2, {0xE0, 20, 0x7F, 0});  // mapped control change
        w->Distribute_Settings();
        Set_Model(4);  // from a model with fewer rows, so each row is brought back
        const QByteArray before = Table();
        Set_Marks(true, false);
        Set_Model(model);
        for (int j = 0; j < 8; ++j) {
            QCOMPARE(p->SW_DynamicText_Switch(j)->Text(), names[j]);
            const bool named = !names[j].isEmpty();
            QCOMPARE(p->SW_Function(j)->isEnabled(), named);
            QCOMPARE(p->SW_Send_Note_No(j)->isEnabled(), named);  // hidden ones too
            QCOMPARE(p->SW_Out_use_Program_Mapping(j)->isEnabled(), named);
            QCOMPARE(p->SW_On_Value(j)->isEnabled(), named && j != 1);
            QCOMPARE(p->SW_TX_CH(j)->isEnabled(), named && j != 1);
            // Row 2 sends through the MIDI mapping, so its output boxes stay disabled although the
            // row has a name.
            QCOMPARE(p->SW_OutA(j)->isEnabled(), named && j != 2);
        }
        QVERIFY(p->SW_RX_CH()->isEnabled() && p->SW_Text_RX_Ch()->isEnabled());
        // Changing the model alters only what can be edited. The bytes of rows without a name are
        // kept, and both marks stay as they were set above.
        QCOMPARE(Table(), before);
        QVERIFY(Save_Mark() && !Update_Mark());
    }

    // With no named row the foot controller channel cannot be edited, yet shows what is stored.
    void noNamedRowDisablesTheChannel()
    {
        App().Switch_Names_List = QStringList(40, QString());
        // Bit 4 is clear, so this is a channel and not Omni; the low bits hold 5, which the pop-up
        // shows as channel 6.
        App().Basic_Settings_Array[3] = 0x05;
        w->Distribute_Settings();
        QVERIFY(!p->SW_RX_CH()->isEnabled() && !p->SW_Text_RX_Ch()->isEnabled());
        QCOMPARE(p->SW_RX_CH()->Text(), QStringLiteral("6"));
        QVERIFY(p->SW_Send_CC_at_Manual_Operation()->isEnabled());
    }

    // ---- Typing values ----

    void typedValuesAreCheckedAndStoredOnLeaving()
    {
        Show_Page();
        const int j = 0;
        Set_Row(j, {0xC0, 20, 100, 30});
        w->Distribute_Settings();
        Platform::Text_Field* on = p->SW_On_Value(j);
        Platform::Seam::Clear();
        // Entering the field as the Tab key does selects its whole text, so the first digit typed
        // replaces the 100 instead of being added to it.
        on->setFocus(Qt::TabFocusReason);
        QCOMPARE(on->selectedText(), QStringLiteral("100"));
        QTest::keyClick(on, Qt::Key_5);
        QTest::keyClick(on, Qt::Key_0);
        QCOMPARE(Platform::Seam::Beep_Count(), 0);
        QTest::keyClick(on, Qt::Key_0);  // 500
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        // 500 is above 127, so the field returns to the last good text, 50, and selects it, ready
        // to be typed over.
        QCOMPARE(on->Text(), QStringLiteral("50"));
        QCOMPARE(on->selectedText(), QStringLiteral("50"));
        QCOMPARE(Row_Bytes(j)[2], 100);  // stored only on leaving
        QTest::keyClick(on, Qt::Key_Tab);
        QVERIFY(p->SW_Off_Value(j)->hasFocus());
        QCOMPARE(Row_Bytes(j)[2], 50);
        QVERIFY(Save_Mark() && Update_Mark());

        // An emptied field reads 0, also as the value a bad entry gets back.
        Platform::Text_Field* off = p->SW_Off_Value(j);
        QCOMPARE(off->selectedText(), QStringLiteral("30"));
        QTest::keyClick(off, Qt::Key_Backspace);
        QCOMPARE(off->Text(), QString());
        // Three digits pass the key filter, so it is the range check that rejects 300. The last
        // good text was empty, which counts as 0, so the field shows 0 and not the 30 that was
        // there first.
        off->insert(QStringLiteral("300"));  // as pasted
        QCOMPARE(Platform::Seam::Beep_Count(), 2);
        QCOMPARE(off->Text(), QStringLiteral("0"));
        QTest::keyClick(off, Qt::Key_Backspace);
        QTest::keyClicks(off, QStringLiteral("a"));  // refused by the key filter
        QCOMPARE(off->Text(), QString());
        QTest::keyClick(off, Qt::Key_Tab);
        // The field was left empty, and an empty field is stored as 0.
        QCOMPARE(Row_Bytes(j)[3], 0);

        // "007" is 7; bit 7 of the byte stays.
        App().SW_Settings_Array[24 + 1] = 0x85;
        w->Distribute_Settings();
        off = p->SW_Off_Value(1);
        QCOMPARE(off->Text(), QStringLiteral("5"));
        off->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(off, QStringLiteral("007"));
        QTest::keyClick(off, Qt::Key_Tab);
        // The typed 7 joins the kept bit 7, 0x80 | 7 = 0x87. The field itself is not rewritten and
        // keeps its leading zeros.
        QCOMPARE(Row_Bytes(1)[3], 0x87);
        QCOMPARE(off->Text(), QStringLiteral("007"));
    }

    // A click on a row's box reaches its handler with the box's row.
    void clickOnAnOutputBox()
    {
        Show_Page();
        Set_Row(4, {0xC0, 20, 0x7F, 0});
        w->Distribute_Settings();
        // The point lies near the left edge, over the indicator. Clearing Out A takes bit 6 from
        // 0xC0 and leaves 0x80.
        QTest::mouseClick(p->SW_OutA(4), Qt::LeftButton, {}, QPoint(8, 10));
        QCOMPARE(Row_Bytes(4)[0], 0x80);
        QVERIFY(Save_Mark() && Update_Mark());
    }

    // Passing through a field stores nothing: equal values shown as their default pair stay equal.
    void passingThroughStoresNothing()
    {
        Show_Page();
        const int j = 5;
        // Equal values are shown as 127 and 0, so the fields differ from the bytes. Storing on
        // leaving without an edit would turn 64 and 64 into 127 and 0.
        Set_Row(j, {0xC0, 20, 64, 64});
        w->Distribute_Settings();
        QCOMPARE(p->SW_On_Value(j)->Text(), QStringLiteral("127"));
        p->SW_On_Value(j)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p->SW_On_Value(j), Qt::Key_Tab);
        QTest::keyClick(p->SW_Off_Value(j), Qt::Key_Tab);
        QCOMPARE(Row_Bytes(j), (Row{0xC0, 20, 64, 64}));
        QVERIFY(!Save_Mark() && !Update_Mark());
    }

    // A note switch stores its typed values too, with its note flag.
    void noteRowsStoreTypedValues()
    {
        Show_Page();
        const int j = 6;
        Set_Row(j, {0xC0, 60, 0xFF, 0});
        w->Distribute_Settings();
        QCOMPARE(p->SW_Function(j)->List_Index(), 1);
        Platform::Text_Field* on = p->SW_On_Value(j);
        on->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(on, QStringLiteral("90"));
        QTest::keyClick(on, Qt::Key_Tab);
        // The value is stored together with the note mark, giving 0xDA. Without bit 7 the next
        // filling would show the row as a control change.
        QCOMPARE(Row_Bytes(j)[2], 0x80 | 90);
    }

    // ---- The hardware refresh ----

    void useCcBoxNeedsALoopGroup()
    {
        KelmiranApp& app = App();
        app.Basic_Settings_Array[8] = 0x04;
        w->Distribute_Settings();
        // The box depends on this hardware byte: disabled at 0, enabled at 2. Disabling must leave
        // both the tick and the stored bit 2 alone, so the setting is still there when the
        // hardware allows it again.
        app.HW_Configuration_Array[2] = 0;
        w->Distribute_SuperUser_and_HwSettings();
        QVERIFY(!p->SW_Use_CC_to_switch_Relays()->isEnabled());
        QVERIFY(p->SW_Use_CC_to_switch_Relays()->Value());
        app.HW_Configuration_Array[2] = 2;
        w->Distribute_SuperUser_and_HwSettings();
        QVERIFY(p->SW_Use_CC_to_switch_Relays()->isEnabled());
        QCOMPARE(int(app.Basic_Settings_Array[8]), 0x04);
    }

    // ---- File and unit ----

    void saveAndOpenKeepTheTable()
    {
        QTemporaryDir dir;
        KelmiranApp& app = App();
        for (int i = 0; i < 128; ++i)
            app.SW_Settings_Array[i] = quint8(i * 7 + 3);
        w->Distribute_Settings();
        // The pattern wraps at 256, 255 at index 36 and 6 at index 37, and no value repeats, so a
        // shifted or swapped byte would show. None of the first 64 equals the 0xAA that overwrites
        // the table before opening, so each of them must come from the file.
        const QByteArray saved = Table();
        app.File = dir.filePath(QStringLiteral("switches.hcf"));
        app.Flag_SaveAs = false;
        QVERIFY(w->Store_Values_and_Write_to_File());
        for (int i = 0; i < 128; ++i)
            app.SW_Settings_Array[i] = 0xAA;
        Set_Marks(false, false);
        // Supplies the path that opening would otherwise ask the user for.
        Platform::Seam::Queue_Path(app.File);
        app.File_Open();
        const QByteArray opened = Table();
        QCOMPARE(opened.left(64), saved.left(64));
        QCOMPARE(opened.mid(64), QByteArray(64, char(0xAA)));  // never saved, so never loaded
    }

    void updateWritesTheTable_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("size");
        // How much of the table is sent depends on the unit: 64 bytes here, and all 128 for the
        // unit with the old layout in the next row.
        QTest::newRow("2.05") << QStringList{"--unpaced"} << 64;
        QTest::newRow("1.69") << QStringList{"--unpaced", "--layout", "old"} << 128;
    }
    void updateWritesTheTable()
    {
        QFETCH(QStringList, options);
        QFETCH(int, size);
        UnitSim sim;
        QVERIFY2(sim.Start(options), qPrintable(sim.Error()));
        Show_Page();
        KelmiranApp& app = App();
        for (int i = 64; i < 128; ++i)
            app.SW_Settings_Array[i] = quint8(i);
        w->Distribute_Settings();
        Platform::Text_Field* on = p->SW_On_Value(2);
        on->setFocus(Qt::TabFocusReason);
        // The field still has the focus, so 42 is not yet in the table. The click on the button
        // has to store it before the table is sent; byte 18 is 16 + 2, the on value of row 2.
        QTest::keyClicks(on, QStringLiteral("42"));  // still being typed
        Set_Marks(true, true);
        QTest::mouseClick(p->SW_Btn_Update_Zubrak(), Qt::LeftButton);
        QCOMPARE(int(app.SW_Settings_Array[18]), 42);
        const QJsonObject dump = sim.Dump();
        QVERIFY(UnitSim::Received(dump).contains(QStringLiteral("set_sw_sett")));
        // The values the data lines after the command carried.
        const QStringList received = UnitSim::Received(dump);
        QByteArray sent;
        // Matches a line made up only of two-digit upper-case hex bytes with single blanks between
        // them, such as "0A FF". The first line of another form ends the data that followed the
        // command.
        static const QRegularExpression data(QStringLiteral("^[0-9A-F]{2}( [0-9A-F]{2})*$"));
        // If the command is missing, indexOf gives -1 and i starts at 0, so the condition i > 0
        // stops the loop at once and the size check below fails.
        for (qsizetype i = received.indexOf(QStringLiteral("set_sw_sett")) + 1;
             i > 0 && i < received.size() && data.match(received[i]).hasMatch(); ++i)
            sent += UnitSim::Bytes(received[i]);
        QCOMPARE(sent.size(), size);
        QCOMPARE(sent, Table().left(size));
        // The bytes sent and the table the simulated unit ended up with are checked separately, so
        // data that was sent correctly but not taken over is noticed too.
        QCOMPARE(UnitSim::Table(dump, QStringLiteral("sw_sett"), true).left(size), Table().left(size));
        QVERIFY(!Update_Mark());
    }

    // Renders the page to the folder KELMIRAN_SCREENSHOTS names: all three functions, then a V62.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        // Pictures are made only on request; an ordinary run skips this test.
        if (folder.isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set");
        QDir().mkpath(folder);
        KelmiranApp& app = App();
        // Starts from the reset assignment, so the rows not set below have defined contents in the
        // picture.
        app.Reset_Switch_Assignment();
        Set_Row(1, {0xC1, 64, 0x7F, 0});    // Hold Pedal 1 on channel 2
        Set_Row(2, {0x40, 60, 0xE4, 0});    // note C 3, Out A only
        Set_Row(3, {0xD0, 6, 0x7F, 0});     // Diezel C1
        // 0xB0 is Out B, the third output and the special flag. In a special row the third output
        // is XLR, while the same bit in row 5 means the MIDI mapping.
        Set_Row(4, {0xB0, 2, 0x7F, 0});     // Stop, XLR
        Set_Row(5, {0xE0, 11, 100, 20});    // through the MIDI mapping
        app.Basic_Settings_Array[3] = 0x83;
        w->Distribute_Settings();
        Show_Page();
        QVERIFY(w->grab().save(folder + QStringLiteral("/advanced_midi_switches.png")));
        Set_Model(4);
        QVERIFY(w->grab().save(folder + QStringLiteral("/advanced_midi_switches_v62.png")));
    }

    // No unit: the write fails and the configuration still counts as not sent.
    void failedUpdateKeepsTheMarks()
    {
        qputenv("ZUBRAK_PORTS", "/nonexistent/tty");
        // The search finds nothing; the user chooses to work offline.
        for (int i = 0; i < 4; ++i)
            Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        // The update mark starts set because a successful update clears it, as
        // updateWritesTheTable checks. Finding it still set shows that the failure was not taken
        // for a success.
        Set_Marks(true, true);
        // The handler is called directly, as the page is not brought to the front in this test and
        // could not be clicked.
        p->SW_Btn_Update_Zubrak_Action(p->SW_Btn_Update_Zubrak());
        QVERIFY(Save_Mark() && Update_Mark());
        QVERIFY(Platform::Seam::Asked_Messages().contains(QStringLiteral("Cannot find PNR | JWF | Zubrak")));
        qunsetenv("ZUBRAK_PORTS");
    }
};

// Supplies main with a full application object, which the widgets need. The moc file is included
// after it because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMidiSwitchesPage)
#include "tst_midi_switches_page.moc"
