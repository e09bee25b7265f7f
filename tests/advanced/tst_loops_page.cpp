// The Loops page of the Advanced Settings window, built from its layouts into a bare window:
// layout against the design tables, the grid and its channel-group view, pages and names,
// receive channels, per-loop settings, numbering, channel-group normalisation, the loading flag,
// real clicks on the grid, and the update button against the simulated unit.
#include "Loops_Fixture.h"
#include "UnitSim.h"

#include "model/SyncHooks.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QJsonObject>
#include <QtTest>

using namespace Platform;
using namespace Loops_Fixture;

// Drives the page through its controls and then reads back three places: the global application
// arrays, the host window's fields and the controls themselves. QtTest runs the private slots in
// order, taking rows from the slot of the same name ending in _data and wrapping each row in init
// and cleanup, so each row gets a window of its own. Two marks are checked throughout: the save
// mark for a changed configuration and the update mark for a unit that is behind it. Setting
// host.loading makes most handlers show a value without storing it, so tests raise it to prepare a
// state and lower it before the change under test.
class TestLoopsPage : public QObject {
    Q_OBJECT

    std::unique_ptr<Page_Window> w;

    // Returns a reference into the global array, so assigning through it changes the application's
    // preset directly, with no handler run, no mark set and no refresh of the grid.
    Preset& P(int n) { return *App().Presets_Array[n]; }
    void Option(int group, int option)
    {
        // Goes through the Basic Settings pop-up, so the option's handler runs as for a user's
        // choice: unless host.loading is up, changing group A's option also normalises the presets
        // and sets both marks. Tests that need exact preset values therefore write them after
        // calling this.
        w->Popup(group == 0 ? "B_Relais_Option_A" : "B_Relais_Option_B")->Set_List_Index(option);
    }

private slots:
    // A failed check here makes QtTest skip the test function, so no test runs on a window whose
    // layouts did not load. Tests count on blank presets at this point: one names preset 52 "P52",
    // and a later one expects its name to be empty.
    void init()
    {
        Platform::Seam::Enable();
        Platform::Seam::Clear();
        w = std::make_unique<Page_Window>();
        QVERIFY2(w->errors.isEmpty(), qPrintable(w->errors.join(QLatin1Char('\n'))));
    }
    // Destroys the window straight after the test, before the next init builds another, so two
    // windows are never alive together.
    void cleanup() { w.reset(); }

    // ---- Layout ----

    void layout_matches_the_design_tables_data()
    {
        // An index of -1 stands for a control that is not part of an array. A parent written
        // "Name$4" means element 4 of that array, and an empty parent means the first page of the
        // tab panel itself.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("box");
        auto row = [](const char* tag, const char* name, int index, const char* parent, QRect box) {
            QTest::newRow(tag) << QString::fromLatin1(name) << index << QString::fromLatin1(parent) << box;
        };
        // Frame and preset column.
        row("update button", "R_Btn_Update_Zubrak", -1, "", QRect(406, 50, 190, 22));
        // Boxes are in window coordinates, not relative to the parent, so a control moved to
        // another parent keeps its box here and only the parent column changes.
        row("left column", "R_Group_Box_Main", -1, "", QRect(19, 79, 152, 450));
        row("controlled unit", "R_Text_ControlledUnit_Main", -1, "R_Placard_Top_Main", QRect(44, 107, 107, 20));
        row("IA label on the page", "R_Text_RXCh2_Main", -1, "", QRect(39, 191, 34, 20));
        row("IA pop-up on the band", "R_RXCH_SW_Main", -1, "R_Local_Rectangle612", QRect(81, 190, 80, 20));
        row("page A", "R_Show_PageA_Main", -1, "R_Placard_Middle_Main", QRect(81, 237, 80, 20));
        row("page B one pixel left", "R_Show_PageB_Main", -1, "R_Placard_Middle_Main", QRect(80, 237, 81, 20));
        row("name row 9", "R_Text_Preset_Name", 9, "R_Placard_Bottom_Main", QRect(39, 490, 89, 20));
        row("number on its stripe", "R_DynamicText_No_Main", 2, "R_Rectangle2", QRect(131, 350, 30, 20));
        row("odd number", "R_DynamicText_No_Main", 9, "R_Placard_Bottom_Main", QRect(131, 490, 30, 20));
        // Loop columns; group A's one-pixel departures, group B on the rule.
        row("group B box 413 wide", "R_Group_Box_2", -1, "", QRect(570, 79, 413, 450));
        // Header and grid placards are numbered by the first loop of their group, which is why the
        // parents end in $0 for loops 1-4 and $4 for loops 5-8.
        row("switch A stripe", "R_Rectangle61", -1, "R_Placard_Bank$0", QRect(170, 190, 400, 22));
        row("switch B stripe 399 wide", "R_Rectangle611", -1, "R_Placard_Bank$4", QRect(570, 190, 399, 22));
        // The switch pop-ups are wider than designed and start further left, so that "none" shows
        // whole inside the column.
        row("switch pop-up 0", "R_SW_No", 0, "R_Placard_Bank$0", QRect(217, 190, 52, 20));
        // The rule for these pop-ups is x = 217 + 100 * loop index, so index 1 sits at 317 and
        // index 7 at 917.
        row("switch pop-up 1 on the rule", "R_SW_No", 1, "R_Placard_Bank$0", QRect(317, 190, 52, 20));
        row("switch pop-up 7", "R_SW_No", 7, "R_Placard_Bank$4", QRect(917, 190, 52, 20));
        row("invert 0 at 176", "R_Invert_Relais", 0, "R_Placard_Bank$0", QRect(176, 240, 88, 20));
        row("invert 2 at 376", "R_Invert_Relais", 2, "R_Placard_Bank$0", QRect(376, 240, 88, 20));
        row("invert 6 on the rule", "R_Invert_Relais", 6, "R_Placard_Bank$4", QRect(775, 240, 88, 20));
        row("pulse 0 at 176", "R_Send_Puls", 0, "R_Placard_Bank$0", QRect(176, 261, 88, 20));
        row("loop 8 name", "R_Text_Unit", 7, "R_Placard_Bank$4", QRect(876, 99, 89, 38));
        // Grid.
        row("check box 10 at 331", "R_OnOff", 10, "R_Placard_Bank_Data$0", QRect(410, 331, 20, 20));
        // Grid controls are numbered 8 * row + loop index, and their rule is x = 210 + 100 * loop
        // index, y = 310 + 20 * row. Index 9 is row 1, loop 2, at (310, 330); index 10 next to it
        // departs by one pixel, at 331.
        row("check box 9 at 330", "R_OnOff", 9, "R_Placard_Bank_Data$0", QRect(310, 330, 20, 20));
        row("even row on its stripe", "R_OnOff", 16, "R_Rectangle7", QRect(210, 350, 20, 20));
        row("row 1 loop 5", "R_OnOff", 12, "R_Placard_Bank_Data$4", QRect(610, 330, 20, 20));
        row("row 3 loop 5", "R_OnOff", 28, "R_Placard_Bank_Data$4", QRect(610, 370, 20, 20));
        row("radio 3 at 308", "R_OnOff_Radio", 3, "R_Canvas_RadioButtons$0", QRect(510, 308, 20, 20));
        row("radio 2 at 309", "R_OnOff_Radio", 2, "R_Canvas_RadioButtons$0", QRect(410, 309, 20, 20));
        // Radio buttons come in fours on a canvas, two canvases to a row, so button i sits on
        // canvas i / 4: button 79 is on canvas 19, the group B half of row 9.
        row("radio 79", "R_OnOff_Radio", 79, "R_Canvas_RadioButtons$19", QRect(910, 489, 20, 20));
        row("canvas 6", "R_Canvas_RadioButtons", 6, "R_Placard_Bank_Data$0", QRect(199, 368, 334, 21));
        row("canvas 7", "R_Canvas_RadioButtons", 7, "R_Placard_Bank_Data$4", QRect(599, 368, 334, 21));
        row("caption 0 at 176", "R_Text_Relais_OnOff", 0, "R_Placard_Bank_Data$0", QRect(176, 289, 89, 20));
        row("caption 1 at 276", "R_Text_Relais_OnOff", 1, "R_Placard_Bank_Data$0", QRect(276, 289, 89, 20));
        row("caption 2 at 377", "R_Text_Relais_OnOff", 2, "R_Placard_Bank_Data$0", QRect(377, 289, 89, 20));
        row("caption 4 at 577", "R_Text_Relais_OnOff", 4, "R_Placard_Bank_Data$4", QRect(577, 289, 89, 20));
        row("group A row stripe", "R_Rectangle10", -1, "R_Placard_Bank_Data$0", QRect(170, 470, 401, 20));
        row("group B row stripe 399", "R_Rectangle15", -1, "R_Placard_Bank_Data$4", QRect(570, 470, 399, 20));
    }
    void layout_matches_the_design_tables()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, parent);
        QFETCH(QRect, box);
        // Find gives null for an unknown name or index, so this check must come before the
        // position is read.
        QWidget* c = w->controls.Find(name, index);
        QVERIFY(c);
        QCOMPARE(QRect(Window_Position(c), c->size()), box);
        // Splits the parent at the dollar sign: "R_Placard_Bank$4" becomes the name and index 4,
        // while a name without the sign is looked up with index -1.
        QWidget* expected_parent = parent.isEmpty() ? w->controls.Get<Tab_Panel>("TabPanel_Main")->Page(0)
                                                    : w->controls.Find(parent.section('$', 0, 0),
                                                                       parent.contains('$') ? parent.section('$', 1).toInt() : -1);
        QCOMPARE(c->parentWidget(), expected_parent);
    }

    void layout_design_state()
    {
        const Loops_Page& p = w->page;
        int count = 0;
        // A name with indexes counts once per element and a plain name, whose index list is empty,
        // counts as 1 through qMax. The names starting R_Local_Show are left out, because they
        // belong to another page that shares the prefix.
        for (const QString& name : w->controls.Names())
            if (name.startsWith(QLatin1String("R_")) && !name.startsWith(QLatin1String("R_Local_Show")))
                count += qMax(1, static_cast<int>(w->controls.Indexes(name).size()));
        QCOMPARE(count, 319);
        // Indexes between the two group placards, and those just outside 0-7 and 0-79, must give
        // null rather than a neighbouring control.
        QVERIFY(!p.R_Placard_Bank(1) && !p.R_Placard_Bank_Data(1) && !p.R_Text_Relais_OnOff(8));
        QVERIFY(p.R_Placard_Bank(4) && p.R_Placard_Bank_Data(4) && !p.R_OnOff(80) && !p.R_OnOff(-1));

        // The design state shows check boxes and hides their radio twins. The hidden radio of
        // loops 1 and 5 is already on in each row, although the check boxes are off, so the two
        // forms agree only after a refresh.
        for (int i = 0; i < 80; ++i) {
            QVERIFY(!p.R_OnOff(i)->isHidden() && !p.R_OnOff(i)->Value());
            QVERIFY(p.R_OnOff_Radio(i)->isHidden());
            QCOMPARE(p.R_OnOff_Radio(i)->Value(), i % 4 == 0);
        }
        for (int k = 0; k < 8; ++k) {
            // By design loop k starts on switch k, and the labels use letters: k = 5 gives "Relay
            // B-2" and "Switch F". Numbers such as "Switch 2/7" appear only once a foot controller
            // model has been chosen.
            QCOMPARE(p.R_SW_No(k)->List_Index(), k);
            QVERIFY(p.R_Invert_Relais(k)->isHidden());
            QCOMPARE(p.R_Text_Relais_No(k)->Text(), QStringLiteral("Relay %1-%2").arg(k < 4 ? 'A' : 'B').arg(k % 4 + 1));
            QCOMPARE(p.R_DynamicText_Switch(k)->Text(), QStringLiteral("Switch %1").arg(QChar('A' + k)));
            QVERIFY(p.R_Text_Relais_OnOff(k)->alignment() & Qt::AlignLeft);
        }
        for (int r = 0; r < 10; ++r)
            QCOMPARE(p.R_DynamicText_No_Main(r)->Text(), QString::number(r));
        QVERIFY(!p.R_Show_PageA_Main()->isHidden() && p.R_Show_PageB_Main()->isHidden());
        QCOMPARE(p.R_Show_PageB_Main()->Text(), QStringLiteral("01-10"));
        QCOMPARE(p.R_RXCH_SW_Main()->Text(), QStringLiteral("Omni"));
        QCOMPARE(p.R_Btn_Update_Zubrak()->Caption(), QStringLiteral("Update PNR | JWF | Zubrak"));
        // Building ran no handler.
        QVERIFY(!w->Save_Mark() && !w->Update_Mark());

        // Creation order is stacking order: group A's grid lies over its header, group B's header over its grid.
        auto above = [](QWidget* a, QWidget* b) {
            // Qt paints siblings in the order of the parent's child list, later ones on top. Both
            // widgets must share a parent, since indexOf gives -1 for a stranger and the
            // comparison would then mean nothing.
            const QObjectList& siblings = a->parent()->children();
            return siblings.indexOf(a) > siblings.indexOf(b);
        };
        QVERIFY(above(p.R_Placard_Bank_Data(0), p.R_Placard_Bank(0)));
        QVERIFY(above(p.R_Placard_Bank(4), p.R_Placard_Bank_Data(4)));
        QVERIFY(above(p.R_Line1(), p.R_Placard_Bank_Data(0)));
    }

    // ---- Grid refresh and channel-group view ----

    void grid_shows_the_loops_in_the_form_of_each_option_data()
    {
        // Option 0 leaves a group's four loops independent; option n from 1 to 3 turns its first n
        // + 1 loops into channels shown as radio buttons. Option 2 thus gives "rrrc".
        QTest::addColumn<int>("option_a");
        QTest::addColumn<int>("option_b");
        QTest::addColumn<int>("loops");
        QTest::addColumn<QString>("radios");  // per loop: r radio shown, c check box shown
        QTest::addColumn<QString>("on");      // per loop: 1 where the shown twin is on
        QTest::newRow("independent") << 0 << 0 << 0x05 << "cccccccc" << "10100000";
        QTest::newRow("2 channels, loops 1 and 3") << 1 << 0 << 0x05 << "rrcccccc" << "10100000";
        // With all eight bits set, a channel group shows only its lowest loop as on: loops 1-3
        // read 100, loop 4 stays 1, loops 5-6 read 10 and loops 7-8 stay 11, giving 10011011.
        QTest::newRow("3 + 2 channels, 255") << 2 << 1 << 0xFF << "rrrcrrcc" << "10011011";
        QTest::newRow("4 + 4 channels, none on") << 3 << 3 << 0x00 << "rrrrrrrr" << "00000000";
        QTest::newRow("4 channels, loops 2 and 4") << 3 << 0 << 0x0A << "rrrrcccc" << "01000000";
    }
    void grid_shows_the_loops_in_the_form_of_each_option()
    {
        QFETCH(int, option_a);
        QFETCH(int, option_b);
        QFETCH(int, loops);
        QFETCH(QString, radios);
        QFETCH(QString, on);
        // Byte 7 holds group A's option in bits 0-1 and group B's in bits 2-3, so options 2 and 1
        // make 6. It is written directly, leaving the pop-ups alone, and the preset must come
        // through unnormalised: 255 still fills all the check boxes below.
        App().Basic_Settings_Array[7] = quint8(option_a | (option_b << 2));
        P(3).R_Values = quint8(loops);
        w->page.R_Relais_A_Radio_or_Checkbox();
        w->page.R_Relais_B_Radio_or_Checkbox();
        // Filling the grid changes check boxes and radio buttons from code. The flag keeps their
        // handlers from writing those values back into the preset.
        w->host.loading = true;
        w->page.R_Rewrite_Values();
        w->host.loading = false;
        // Row 3 is the one given a known preset, so only there are the values compared. Row 9
        // checks that the choice of form reaches the bottom of the page.
        for (int row : {3, 9}) {
            QString shown, values;
            for (int k = 0; k < 8; ++k) {
                Check_Box* box = w->page.R_OnOff(8 * row + k);
                Radio_Button* radio = w->page.R_OnOff_Radio(8 * row + k);
                // Exactly one of the two twins may be visible; both or neither would leave the
                // loop ambiguous or out of reach.
                QVERIFY(box->isHidden() != radio->isHidden());
                shown += radio->isHidden() ? 'c' : 'r';
                values += (radio->isHidden() ? box->Value() : radio->Value()) ? '1' : '0';
                if (row == 3)
                    QCOMPARE(box->Value(), bool(loops & (1 << k)));  // check boxes always hold the bits
            }
            QCOMPARE(shown, radios);
            if (row == 3)
                QCOMPARE(values, on);
        }
        // The view marks the configuration as changed, whoever asks for it.
        QVERIFY(w->Save_Mark() && w->Update_Mark());
    }

    void last_page_hides_rows_8_and_9_and_brings_them_back()
    {
        QVERIFY(w->Show());
        for (int n = 0; n < 128; ++n)
            P(n).Name = QStringLiteral("P%1").arg(n);
        // Chosen after the names but before the marks are cleared, because changing an option sets
        // both marks and would hide what the page change does.
        Option(0, 3);  // loops 1-4 as radio buttons
        w->Clear_Marks();
        // A row shows preset 10 * page + row. On page 12 row 7 is preset 127, the last of the 128,
        // so rows 8 and 9 would stand for 128 and 129 and have to disappear.
        w->Popup("R_Show_PageA_Main")->Set_List_Index(12);
        Loops_Page& p = w->page;
        QCOMPARE(w->host.show_page, quint8(12));
        for (int r = 8; r < 10; ++r) {
            QVERIFY(p.R_Text_Preset_Name(r)->isHidden() && p.R_DynamicText_No_Main(r)->isHidden());
            for (int k = 0; k < 8; ++k)
                QVERIFY(p.R_OnOff(8 * r + k)->isHidden() && p.R_OnOff_Radio(8 * r + k)->isHidden());
        }
        // The stripes must go too: 10 and 15 lie at y = 470, the height of row 8, and would
        // otherwise remain as empty bands.
        QVERIFY(p.R_Rectangle5()->isHidden() && p.R_Rectangle10()->isHidden() && p.R_Rectangle15()->isHidden());
        QCOMPARE(p.R_Text_Preset_Name(7)->Text(), QStringLiteral("P127"));
        QCOMPARE(p.R_DynamicText_No_Main(0)->Text(), QStringLiteral("120"));
        QVERIFY(!w->Save_Mark() && !w->Update_Mark());  // changing the page is no edit

        w->Popup("R_Show_PageA_Main")->Set_List_Index(3);
        QCOMPARE(p.R_Text_Preset_Name(9)->Text(), QStringLiteral("P39"));
        QVERIFY(!p.R_Text_Preset_Name(9)->isHidden() && !p.R_Rectangle15()->isHidden());
        // Bringing a row back must not simply show everything. Only the twin that fits the option
        // returns, so with option 3 loops 1-4 come back as radio buttons and loops 5-8 as check
        // boxes.
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(p.R_OnOff_Radio(72 + k)->isHidden(), k >= 4);
            QCOMPARE(p.R_OnOff(72 + k)->isHidden(), k < 4);
        }
    }

    // ---- Preset names ----

    void a_name_typed_lands_in_the_page_it_was_typed_on()
    {
        // The window has to be on screen first, because a hidden widget can neither take the focus
        // nor receive the click.
        QVERIFY(w->Show());
        Text_Field* field = w->page.R_Text_Preset_Name(2);
        w->Click_Centre(field);
        QVERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("Crunch"));
        // Typing marks the configuration for saving at once, while the text is still only in the
        // field, and records in preset_no which preset is being edited.
        QVERIFY(w->Save_Mark() && !w->Update_Mark());
        QCOMPARE(w->host.preset_no, quint8(2));
        // The field still has the focus here, so nothing but the page change can commit the text.
        // It has to be stored before the row is refilled, or it would be lost or land in preset
        // 52, which is 5 * 10 + 2.
        w->Popup("R_Show_PageA_Main")->Set_List_Index(5);  // as the user's choice, while typing
        QCOMPARE(P(2).Name, QStringLiteral("Crunch"));
        QVERIFY(P(2).Used);
        QCOMPARE(P(52).Name, QString());
        QCOMPARE(field->Text(), QString());  // row 2 now shows preset 52

        // Emptied: no longer used; blanks only: used. Typing stops at 255 characters.
        w->Popup("R_Show_PageA_Main")->Set_List_Index(0);
        w->Click_Centre(field);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        // Dropping the focus is the other way a typed name is stored, used here because the page
        // stays the same.
        field->clearFocus();
        QVERIFY(!P(2).Used && P(2).Name.isEmpty());
        w->Click_Centre(field);
        QTest::keyClicks(field, QString(300, QLatin1Char(' ')));
        field->clearFocus();
        QCOMPARE(P(2).Name, QString(255, QLatin1Char(' ')));
        QVERIFY(P(2).Used);
    }

    // ---- Receive channels ----

    void receive_channel_bytes_data()
    {
        // Bits 0-3 hold the channel less one, bit 4 means Omni and bits 5-7 belong to something
        // else and must survive. Item 0 is Omni and item n is channel n: 229 is 0xE5, so choosing
        // Omni keeps 0xE0, clears the channel and adds 0x10, giving 240.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("byte_index");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("after");
        QTest::newRow("PC Omni keeps bits 5-7") << "R_RXCH_Main" << 1 << 229 << 0 << 240;
        QTest::newRow("PC 16") << "R_RXCH_Main" << 1 << 240 << 16 << 239;
        QTest::newRow("PC 1 is no Omni") << "R_RXCH_Main" << 1 << 0x10 << 1 << 0x00;
        QTest::newRow("IA 10") << "R_RXCH_SW_Main" << 10 << 0x90 << 10 << 0x89;
    }
    void receive_channel_bytes()
    {
        QFETCH(QString, menu);
        QFETCH(int, byte_index);
        QFETCH(int, before);
        QFETCH(int, item);
        QFETCH(int, after);
        App().Basic_Settings_Array[byte_index] = quint8(before);
        auto* chooser = w->controls.Get<Popup_Menu>(menu);
        // The flag also keeps the byte at its prepared value while the pop-up is moved; without it
        // the starting item would be stored over the value in the "before" column.
        w->host.loading = true;  // start from another item, so the choice is a change
        chooser->Set_List_Index(item == 0 ? 5 : 0);
        w->host.loading = false;
        chooser->Set_List_Index(item);
        QCOMPARE(int(App().Basic_Settings_Array[byte_index]), after);
        QVERIFY(w->Save_Mark() && w->Update_Mark());
    }

    // ---- Per-loop settings ----

    void loop_settings_bytes()
    {
        struct Case {
            int loop;
            quint8 before;
            const char* what;
            int value;
            quint8 after;
        };
        // Each byte holds pulse in bit 7, invert in bit 6 and the foot switch in bits 0-3, where 8
        // means none. Bits 4-5 must stay as they were: choosing switch item 2 turns 0x3F into
        // 0x32, and clearing invert turns 0x70 into 0x30.
        const Case cases[] = {
            {2, 0x02, "pulse", 1, 0x82}, {2, 0x82, "pulse", 0, 0x02},    {5, 0x85, "switch", 8, 0x88},
            {5, 0x88, "switch", 0, 0x80}, {0, 0x70, "invert", 0, 0x30}, {0, 0x30, "invert", 1, 0x70},
            {7, 0xB3, "pulse", 0, 0x33},  {3, 0x3F, "switch", 2, 0x32},
        };
        Loops_Page& p = w->page;
        for (const Case& c : cases) {
            App().R_Settings_Array[c.loop] = c.before;
            w->host.loading = true;  // show the stored state without storing it
            p.R_Send_Puls(c.loop)->Set_Value(c.before & 0x80);
            p.R_Invert_Relais(c.loop)->Set_Value(c.before & 0x40);
            // Bit 3 alone decides "none", whatever bits 0-2 hold, so 0x88 selects item 8 and 0x85
            // selects item 5.
            p.R_SW_No(c.loop)->Set_List_Index((c.before & 0x08) ? 8 : c.before & 0x07);
            w->host.loading = false;
            w->Clear_Marks();
            if (QByteArray(c.what) == "pulse")
                p.R_Send_Puls(c.loop)->Set_Value(c.value);
            else if (QByteArray(c.what) == "invert")
                p.R_Invert_Relais(c.loop)->Set_Value(c.value);
            else
                p.R_SW_No(c.loop)->Set_List_Index(c.value);
            // Compares the whole byte, so a handler that rebuilt it from its own control alone,
            // dropping the neighbouring fields, would fail here.
            QCOMPARE(App().R_Settings_Array[c.loop], c.after);
            QVERIFY(w->Save_Mark() && w->Update_Mark());
        }
    }

    void switch_names_follow_the_main_foot_controller_data()
    {
        // The label depends on both the model and the switch item. A model may give two switch
        // numbers, as in "2/7", or none, which leaves the label blank, while item 8 reads "---".
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("label");
        QTest::newRow("V64, switch 3") << 3 << 2 << "Switch 2/7";
        QTest::newRow("V68, switch 1") << 1 << 0 << "Switch 5";
        QTest::newRow("V62, switch 5") << 4 << 4 << "";
        QTest::newRow("Other, switch 8") << 0 << 7 << "Switch 8";
        QTest::newRow("none") << 2 << 8 << "---";
    }
    void switch_names_follow_the_main_foot_controller()
    {
        QFETCH(int, model);
        QFETCH(int, item);
        QFETCH(QString, label);
        w->page.R_SW_No(6)->Set_List_Index(item);
        // Read after the switch is chosen, because that choice stores its own byte and sets the
        // marks. What follows then isolates the effect of changing the model.
        const quint8 stored = App().R_Settings_Array[6];
        w->Clear_Marks();
        w->Popup("B_Main_Foot_Controller")->Set_List_Index(model);
        QCOMPARE(w->page.R_DynamicText_Switch(6)->Text(), label);
        QCOMPARE(App().R_Settings_Array[6], stored);
        QVERIFY(!w->Save_Mark() && !w->Update_Mark());  // renaming alone changes no mark
    }

    void loop_names_store_every_change_unless_a_file_is_opening()
    {
        Text_Area* name = w->page.R_Text_Unit(4);
        // Setting the text from code is enough to store it, line break included. Only saving is
        // marked, not an update of the unit.
        name->Set_Text(QStringLiteral("Fuzz\nFace"));
        QCOMPARE(App().R_Names_Array[4], QStringLiteral("Fuzz\nFace"));
        QVERIFY(w->Save_Mark() && !w->Update_Mark());
        // This handler is held back by the application's own flag for opening a file. The control
        // shows the new text afterwards, but the array must keep the old name.
        App().Flag_Opening_File = true;
        name->Set_Text(QStringLiteral("Other"));
        App().Flag_Opening_File = false;
        QCOMPARE(App().R_Names_Array[4], QStringLiteral("Fuzz\nFace"));
    }

    // ---- Numbering ----

    void numbering_agrees_on_all_three_pages()
    {
        // Bit 6 of byte 0 selects numbering from 1, so 0x90 becomes 0xD0 and the other bits stay.
        // Page 3 is chosen beforehand to show that the switch keeps the page.
        App().Basic_Settings_Array[0] = 0x90;
        w->Popup("R_Show_PageA_Main")->Set_List_Index(3);
        w->Clear_Marks();
        w->Popup("R_Show_0_127_Main")->Set_List_Index(1);
        QCOMPARE(int(App().Basic_Settings_Array[0]), 0xD0);
        QVERIFY(w->Save_Mark() && w->Update_Mark() && !w->host.loading);
        QCOMPARE(w->host.show_page, quint8(3));
        // Each page has two page pop-ups with different captions, of which one is visible: A
        // counts from 0 and B from 1. Changing the numbering on this page must swap them on the
        // pages with the other two prefixes as well.
        for (const char* prefix : {"R_", "PC_", "R_Local_"}) {
            const QString p = QString::fromLatin1(prefix);
            auto* a = w->controls.Get<Popup_Menu>(p + "Show_PageA_Main");
            auto* b = w->controls.Get<Popup_Menu>(p + "Show_PageB_Main");
            QCOMPARE(w->controls.Get<Popup_Menu>(p + "Show_0_127_Main")->List_Index(), 1);
            QVERIFY2(a->isHidden() && !b->isHidden(), prefix);
            QCOMPARE(b->Text(), QStringLiteral("31-40"));
        }
        QCOMPARE(w->page.R_DynamicText_No_Main(0)->Text(), QStringLiteral("31"));
        QCOMPARE(w->page.R_DynamicText_No_Main(9)->Text(), QStringLiteral("40"));

        // Going back must restore the exact byte and bring pop-up A back. Only the captions shift
        // by one; the presets behind the rows are the same.
        w->Popup("R_Show_0_127_Main")->Set_List_Index(0);
        QCOMPARE(int(App().Basic_Settings_Array[0]), 0x90);
        QCOMPARE(w->Popup("PC_Show_PageA_Main")->Text(), QStringLiteral("30-39"));
        QVERIFY(!w->Popup("R_Local_Show_PageA_Main")->isHidden());
        QCOMPARE(w->page.R_DynamicText_No_Main(0)->Text(), QStringLiteral("30"));
    }

    // ---- Channel groups ----

    void normalised_loops_data()
    {
        // Within a channel group the lowest loop that is on is kept and, if none is, the first is
        // switched on; independent loops pass through. With option 2, 0x06 keeps loop 2 and drops
        // loop 3, leaving 0x02.
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("3 channels keep the first") << 2 << 0 << false << 0x06 << 0x02;
        QTest::newRow("independents kept, loop 1 filled") << 1 << 0 << false << 0x0C << 0x0D;
        QTest::newRow("4+4 none") << 3 << 3 << false << 0x00 << 0x11;
        QTest::newRow("4+4 none linked") << 3 << 3 << true << 0x00 << 0x01;
        QTest::newRow("4+4 all") << 3 << 3 << false << 0xFF << 0x11;
        QTest::newRow("4+4 all linked") << 3 << 3 << true << 0xFF << 0x01;
        QTest::newRow("linked, A wins") << 3 << 3 << true << 0x22 << 0x02;
        // Linked groups share one active channel. A has none in 0x60, but B has, so B keeps loop 6
        // (0x20) and A stays empty; unlinked, A would also get loop 1, making 0x21.
        QTest::newRow("linked, B keeps its first") << 3 << 3 << true << 0x60 << 0x20;
        QTest::newRow("unlinked, B first, A filled") << 3 << 3 << false << 0x60 << 0x21;
        QTest::newRow("2+2 independents") << 1 << 1 << false << 0xCC << 0xDD;
        // The fill for an empty linked pair goes to group A only: 0xCC gains bit 0 and becomes
        // 0xCD, where unlinked groups gain bits 0 and 4 and become 0xDD.
        QTest::newRow("2+2 independents linked") << 1 << 1 << true << 0xCC << 0xCD;
        QTest::newRow("B off, linked: no filling") << 3 << 0 << true << 0x00 << 0x00;
        // A pop-up without a selection reports -1, which must not be taken for a group size; the
        // loops come back unchanged.
        QTest::newRow("no selection counts as option 0") << -1 << -1 << false << 0x5A << 0x5A;
    }
    void normalised_loops()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(bool, linked);
        QFETCH(int, before);
        QFETCH(int, after);
        // A pure calculation on its arguments: no preset, control or mark takes part, so the rules
        // can be checked apart from the handlers that apply them.
        QCOMPARE(int(KelmiranApp::Normalised_Loops(quint8(before), a, b, linked)), after);
    }

    void an_option_change_normalises_once()
    {
        for (int n = 0; n < 128; ++n)
            P(n).R_Values = 0x0E;  // loops 2, 3, 4
        App().Basic_Settings_Array[15] = 0x04;  // allow-off plays no part here
        // Option 2 makes loops 1-3 channels, so 0x0E loses bit 2 and becomes 0x0A. Presets 77 and
        // 127 are checked as well, because the change must reach presets outside the page on show.
        Option(0, 2);
        QCOMPARE(int(App().Basic_Settings_Array[7] & 3), 2);
        for (int n : {0, 77, 127})
            QCOMPARE(int(P(n).R_Values), 0x0A);  // loop 2 kept, loop 3 off, loop 4 independent
        // The host remembers the option last applied. The view compares against it to tell a real
        // change, which normalises, from a plain request to redraw.
        QCOMPARE(w->host.option_a, quint8(2));
        QVERIFY(w->Save_Mark() && w->Update_Mark() && !w->host.loading);
        QVERIFY(!w->page.R_OnOff_Radio(1)->isHidden() && w->page.R_OnOff_Radio(1)->Value());

        // The view asked again with the option unchanged leaves the presets alone.
        P(5).R_Values = 0x07;
        w->page.R_Relais_A_Radio_or_Checkbox();
        QCOMPARE(int(P(5).R_Values), 0x07);
        // Normalising does not itself mark the configuration.
        w->Clear_Marks();
        // Called directly, it normalises whatever the options are: 0x07 has loops 1-3 on and keeps
        // only the first. Marking is left to the callers.
        w->page.R_Recalculate_Radio_Buttons_Value();
        QCOMPARE(int(P(5).R_Values), 0x01);
        QVERIFY(!w->Save_Mark() && !w->Update_Mark());
    }

    void a_refresh_never_changes_loaded_presets()
    {
        // The page serves the synchronisation's hooks; the window's refresh is played by a stand-in
        // that fills the page and sets the Basic Settings option pop-ups from byte 7.
        Sync::Advanced_Window_Hooks& hooks = Sync::Hooks().Advanced;
        // The hooks are global and outlive this test, and those set below capture the window
        // through this. They are emptied again before the first check, since a failed check
        // returns at once and would leave them calling a destroyed window.
        hooks = {};
        hooks.R_Relais_A_Radio_or_Checkbox = [this] { w->page.R_Relais_A_Radio_or_Checkbox(); };
        hooks.R_Relais_B_Radio_or_Checkbox = [this] { w->page.R_Relais_B_Radio_or_Checkbox(); };
        hooks.R_Rewrite_Values = [this] { w->page.R_Rewrite_Values(); };
        hooks.Set_R_Text_Unit = [this](int loop, const QString& text) { w->page.Set_R_Text_Unit(loop, text); };
        hooks.Set_Preset_Loading = [this](bool on) { w->host.loading = on; };
        hooks.Distribute_Settings = [this] {
            // Raised before the page is filled and the pop-ups are moved, so that going from the
            // old options to the loaded ones does not normalise the presets.
            w->host.loading = true;
            w->page.Distribute_Settings();
            Option(1, (App().Basic_Settings_Array[7] >> 2) & 3);
            Option(0, App().Basic_Settings_Array[7] & 3);
            // Has to follow the pop-ups: it records their new options as already applied, so that
            // later calls to the view see no change and leave the presets alone.
            w->page.Record_Channel_Group_Options();
        };
        // A loaded configuration whose presets do not fit the options the pop-ups showed before.
        for (int n = 0; n < 128; ++n)
            P(n).R_Values = 0x33;
        // Byte 7 = 0x0F means four channels in both groups, while 0x33 has two loops on in each.
        // Normalising would cut it to at most 0x11, so an unchanged 0x33 shows that it did not
        // happen.
        App().Basic_Settings_Array[7] = 0x0F;
        App().R_Names_Array[6] = QStringLiteral("Wah");
        App().Distribute_Settings();
        hooks = {};

        for (int n : {0, 64, 127})
            QCOMPARE(int(P(n).R_Values), 0x33);
        QCOMPARE(w->host.option_a, quint8(3));
        QCOMPARE(w->host.option_b, quint8(3));
        QVERIFY(!w->host.loading);
        QCOMPARE(w->page.R_Text_Unit(6)->Text(), QStringLiteral("Wah"));
        for (int k = 0; k < 8; ++k) {
            QVERIFY(!w->page.R_OnOff_Radio(8 + k)->isHidden());
            QCOMPARE(w->page.R_OnOff(8 + k)->Value(), bool(0x33 & (1 << k)));
        }
        // Loaded data matches its source, so there is nothing to save, but the unit does not have
        // it yet.
        QVERIFY(!w->Save_Mark() && w->Update_Mark());
    }

    // ---- Loading flag ----

    void the_loading_flag_silences_the_storing_handlers()
    {
        Loops_Page& p = w->page;
        App().Basic_Settings_Array[1] = 0x1F;  // Omni with junk in bits 0-3
        App().R_Settings_Array[2] = 0x0B;      // a switch field of 11: none
        App().R_Settings_Array[3] = 0xFF;
        P(0).R_Values = 0x00;
        // Taken after the odd values are written, so the later comparison also fails if displaying
        // them tidies them up: 0x1F must stay 0x1F even though it shows as plain Omni.
        const auto basic = App().Basic_Settings_Array;
        const auto loops = App().R_Settings_Array;
        w->host.loading = true;
        p.Distribute_Settings();
        // From here on, changes are made from code with the flag up, one for each kind of storing
        // handler: switch, numbering, page, check box, radio button and name. A missing flag check
        // in one of them shows up in the comparisons below.
        p.R_SW_No(0)->Set_List_Index(8);
        p.R_Show_0_127_Main()->Set_List_Index(1);
        p.R_Show_PageA_Main()->Set_List_Index(4);
        p.R_OnOff(5)->Set_Value(true);
        p.R_OnOff_Radio(2)->Set_Value(true);
        p.R_Text_Preset_Name(1)->Set_Text(QStringLiteral("typed by code"));
        QCOMPARE(p.R_RXCH_Main()->Text(), QStringLiteral("Omni"));
        QCOMPARE(p.R_SW_No(2)->Text(), QStringLiteral("none"));
        QVERIFY(p.R_Invert_Relais(3)->Value() && p.R_Send_Puls(3)->Value());
        QCOMPARE(p.R_DynamicText_Switch(0)->Text(), QStringLiteral("---"));  // labels still follow
        QCOMPARE(p.R_DynamicText_Switch(2)->Text(), QStringLiteral("---"));
        QVERIFY(App().Basic_Settings_Array == basic);
        QVERIFY(App().R_Settings_Array == loops);
        QCOMPARE(int(P(0).R_Values), 0);
        QCOMPARE(w->host.show_page, quint8(0));
        QVERIFY(!w->Update_Mark());
        QVERIFY(w->Save_Mark());  // the name field's handler does not look at the flag
    }

    // ---- Real clicks on the grid ----

    void clicks_on_the_grid_switch_loops()
    {
        QVERIFY(w->Show());
        App().Basic_Settings_Array[15] = 0x04;  // group A allows off
        // Both options are set before the presets are filled, because changing an option
        // normalises the presets and could alter the values the clicks start from.
        Option(0, 2);                           // loops 1-3 channels, loop 4 independent
        Option(1, 0);
        for (int n = 0; n < 128; ++n)
            P(n).R_Values = 0x01;
        for (int k = 0; k < 8; ++k)
            App().R_Settings_Array[k] = quint8(k);  // each loop on its own foot switch
        // Chosen last, so that the page change fills the grid from the values just written. From
        // here row r stands for preset 30 + r.
        w->Popup("R_Show_PageA_Main")->Set_List_Index(3);
        Loops_Page& p = w->page;

        // Row 5, loop 3: its radio button takes over from loop 1, only in that row and group.
        w->Click_Centre(p.R_OnOff_Radio(42));
        // Index 42 is 8 * 5 + 2, so row 5, loop 3, preset 35. Loop 1 gives way and 0x01 becomes
        // 0x04, while the buttons for loop 1 in rows 4 and 6 (32 and 48) stay on.
        QCOMPARE(int(P(35).R_Values), 0x04);
        QVERIFY(p.R_OnOff_Radio(42)->Value() && !p.R_OnOff_Radio(40)->Value());
        QVERIFY(p.R_OnOff_Radio(32)->Value() && p.R_OnOff_Radio(48)->Value());
        // The same button again switches the loop off, as the group allows off.
        w->Click_Centre(p.R_OnOff_Radio(42));
        QCOMPARE(int(P(35).R_Values), 0x00);
        QVERIFY(!p.R_OnOff_Radio(42)->Value());
        // The independent loop's check box takes its click through the row's canvas.
        w->Click_Centre(p.R_OnOff(43));
        QCOMPARE(int(P(35).R_Values), 0x08);
        // Row 9, loop 6 on page 3 is preset 39.
        w->Click_Centre(p.R_OnOff(77));
        // Index 77 is 8 * 9 + 5. Loop 6 is bit 5, so 0x20 joins the 0x01 already there to make
        // 0x21, and nothing is cleared because group B's loops are independent.
        QCOMPARE(int(P(39).R_Values), 0x21);
        QVERIFY(w->Save_Mark() && w->Update_Mark() && !w->host.loading);
    }

    // ---- Hardware configuration and locks ----

    void fitted_groups_and_locks_data()
    {
        // In both numbers bit 0 stands for group A and bit 1 for group B. The left column is
        // enabled when at least one group is fitted.
        QTest::addColumn<int>("fitted");
        QTest::addColumn<int>("locks");
        QTest::addColumn<bool>("column");
        QTest::addColumn<bool>("group_a");
        QTest::addColumn<bool>("group_b");
        QTest::addColumn<bool>("boxes_a");
        QTest::addColumn<bool>("boxes_b");
        QTest::newRow("offline values") << 3 << 0 << true << true << true << true << true;
        // The boxes are expected enabled although their groups are not: the test looks at each
        // control's own state, and only a lock switches the boxes themselves off.
        QTest::newRow("nothing fitted") << 0 << 0 << false << false << false << true << true;
        QTest::newRow("A locked") << 3 << 1 << true << true << true << false << true;
        QTest::newRow("B only, locked") << 2 << 2 << true << false << true << true << false;
    }
    void fitted_groups_and_locks()
    {
        QFETCH(int, fitted);
        QFETCH(int, locks);
        Loops_Page& p = w->page;
        App().HW_Configuration_Array[2] = quint8(fitted);
        App().Super_User_Settings_Array[0] = quint8(locks);
        // 0xC0 sets pulse and invert for each loop in the temporary array, so a box that turns on
        // must have taken its value from there.
        App().Temp_R_Settings_Array.fill(0xC0);
        w->host.loading = true;
        p.Distribute_SuperUser_and_HwSettings();
        w->host.loading = false;
        QTEST(Own_Enabled(p.R_Group_Box_Main()), "column");
        QTEST(Own_Enabled(p.R_Group_Box_1()), "group_a");
        QTEST(Own_Enabled(p.R_Group_Box_2()), "group_b");
        QTEST(Own_Enabled(p.R_Send_Puls(1)) && Own_Enabled(p.R_Invert_Relais(1)), "boxes_a");
        QTEST(Own_Enabled(p.R_Send_Puls(6)), "boxes_b");
        // A locked group shows the unit's own invert and pulse.
        QCOMPARE(p.R_Send_Puls(1)->Value(), (fitted & 1) && (locks & 1));
        QCOMPARE(p.R_Invert_Relais(6)->Value(), bool((fitted & 2) && (locks & 2)));
    }

    // ---- Update button ----

    void a_name_and_the_update_button_reach_the_unit()
    {
        UnitSim sim;
        // The simulator must be running before the button is clicked, since the click carries out
        // the transfer at once and the test reads the unit's memory straight afterwards.
        QVERIFY2(sim.Start({QStringLiteral("--unpaced"), QStringLiteral("--fill"), QStringLiteral("zero")}),
                 qPrintable(sim.Error()));
        QVERIFY(w->Show());
        Text_Field* field = w->page.R_Text_Preset_Name(4);
        w->Click_Centre(field);
        QTest::keyClicks(field, QStringLiteral("Lead"));
        // With the focus still in the name field, no focus change stores the text. The click
        // itself must commit the name before sending, or the unit would get the preset as unused.
        w->Click_Centre(w->page.R_Btn_Update_Zubrak());  // takes no focus: the name is committed first
        QCOMPARE(P(4).Name, QStringLiteral("Lead"));
        const QByteArray sf = UnitSim::Table(sim.Dump(), QStringLiteral("sf_array"), true);
        // Guards the reads below: each preset has four bytes here, so preset 4 starts at byte 16,
        // and the dump must be longer than that.
        QVERIFY(sf.size() > 4 * 4);
        // Bit 7 of a preset's first byte marks it as used. It is set for the named preset 4 and
        // clear for preset 3, which shows that the name went to the right place.
        QCOMPARE(quint8(sf[4 * 4]) & 0x80, 0x80);
        QCOMPARE(quint8(sf[3 * 4]) & 0x80, 0);
        QVERIFY(!w->Update_Mark());
        // The simulator is a local object and goes away on return, so the application closes its
        // side of the connection first.
        App().Zubrak_Close_Communication();
    }

    // Renders the page to docs/screenshots when KELMIRAN_SCREENSHOTS names the folder.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        // Without the variable the test is reported as skipped rather than failed, so a normal run
        // writes no files.
        if (folder.isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set");
        QVERIFY(w->Show());
        const char* names[] = {"Clean", "Crunch", "Lead", "Solo", "Ambient", "Funk", "Blues", "Rhythm", "Ballad", "Outro"};
        for (int n = 0; n < 128; ++n) {
            P(n).Name = n < 10 ? QString::fromLatin1(names[n]) : QStringLiteral("Sound %1").arg(n);
            // One of loops 1-2, one of loops 5-8 and, for every third preset, loop 4: preset 3
            // gets 0x02 | 0x80 | 0x08 = 0x8A. This already suits options 1 and 3 below, two
            // channels in A and four in B, as long as the groups are not linked.
            P(n).R_Values = quint8((1 << (n % 2)) | (0x10 << (n % 4)) | (n % 3 == 0 ? 0x08 : 0));
        }
        for (int k = 0; k < 8; ++k)
            w->page.Set_R_Text_Unit(k, QStringList{"Amp Ch 1", "Amp Ch 2", "Drive", "Delay", "Chorus", "Phaser", "Wah", "Reverb"}[k]);
        Option(0, 1);
        Option(1, 3);
        w->Popup("B_Main_Foot_Controller")->Set_List_Index(3);
        // The presets were written straight into the array, so the grid and then the names have to
        // be refreshed by hand before the picture is taken.
        w->host.loading = true;
        w->page.R_Rewrite_Values();
        w->host.loading = false;
        w->host.Rewrite_Preset_Names();
        // Creates missing parent folders as well and accepts a folder that already exists; the
        // save below cannot create one.
        QDir().mkpath(folder);
        QVERIFY(w->window.grab().save(folder + QStringLiteral("/advanced_loops.png")));
        // Takes a second picture of the short page, where presets 120-127 fill eight rows and the
        // last two are hidden.
        w->Popup("R_Show_PageA_Main")->Set_List_Index(12);
        QVERIFY(w->window.grab().save(folder + QStringLiteral("/advanced_loops_last_page.png")));
    }
};

// Supplies a main function that creates the application object and runs the slots. The moc include
// after it is needed because a class with Q_OBJECT is defined in this source file; without it the
// program would not link.
QTEST_MAIN(TestLoopsPage)
#include "tst_loops_page.moc"
