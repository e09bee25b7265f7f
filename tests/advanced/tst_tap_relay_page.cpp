// The Tap Relay page: what each control stores, how the use rearranges the page, paging and names,
// the switch label, the super-user reveal and the update button against the simulated unit.
#include "tap_relay_fixture.h"

#include "model/ConfigFile.h"
#include "platform/Dialogs.h"
#include "UnitSim.h"

#include <QTemporaryDir>

using namespace TapRelayFixture;

namespace {

// Returns a reference, so a test can put a start value in the byte and later read what the page
// stored there. A table name other than "relay" or "preset" falls through to the basic settings.
// For "preset", index is the preset's number and the byte is that preset's R_Local_Values.
quint8& Table_Byte(const QString& table, int index)
{
    // The reference points into the current application object, so it should be used at once and
    // not kept across Fresh_App().
    KelmiranApp& app = App();
    if (table == QLatin1String("relay"))
        return app.R_Settings_Array[index];
    if (table == QLatin1String("preset"))
        return app.Presets_Array[index]->R_Local_Values;
    return app.Basic_Settings_Array[index];
}

// Sets a control's value as code does: pop-ups take an item, boxes a check, radios a selection.
void Set_Control(Window& w, const QString& name, int index, int value)
{
    QWidget* c = w.registry.Find(name, index);
    // QVERIFY2 returns from this helper only. With an unknown name the failure is recorded,
    // nothing is set, and the calling test runs on to its own checks.
    QVERIFY2(c, qPrintable(name));
    if (auto* menu = dynamic_cast<Platform::Popup_Menu*>(c))
        menu->Set_List_Index(value);
    else if (auto* box = dynamic_cast<Platform::Check_Box*>(c))
        box->Set_Value(value != 0);
    else if (auto* radio = dynamic_cast<Platform::Radio_Button*>(c))
        radio->Set_Value(value != 0);
}

}  // namespace

// Each test builds its own Window on a fresh application, drives controls by call, key or mouse,
// and then checks three things: the byte in the tables, what the page shows, and the Save and
// Update marks. Rows of the _data() slots run as separate tests. QCOMPARE and QVERIFY leave the
// function on failure, so later steps of a failed test don't run.
class TestTapRelayPage : public QObject {
    Q_OBJECT
    QTemporaryDir m_config;

private slots:
    // Qt Test calls this once, before the first test. The temporary directory is a member, so it
    // lasts as long as the test object and is removed with it.
    void initTestCase()
    {
        // The reveal phrase is a program setting: keep the tests' settings away from the user's.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        Platform::Seam::Enable();
    }
    // Qt Test runs this before each test function and also before each data row, so table bytes
    // and marks left by one row can't influence the next.
    void init()
    {
        Fresh_App();
        Platform::Seam::Clear();
    }
    void cleanupTestCase() { App_Discard_Instance(); }

    // ---- What each edit stores ----

    void editsStoreTheirBits_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("pre_control");  // set first, while loading
        QTest::addColumn<int>("pre_index");
        QTest::addColumn<int>("pre_value");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        const QString none;
        // Receive channels keep bits 5-7; "Omni" is bit 4.
        QTest::newRow("PC: Omni") << "R_Local_RXCH_Main" << -1 << "R_Local_RXCH_Main" << -1 << 5 << 0 << "basic" << 2 << 0 << 165 << 176;
        // Item n above 0 stores n - 1 in the low bits, and bit 4 goes when a numbered channel
        // replaces Omni. Here 176 is 160 + 16, and item 16 gives 160 + 15 = 175.
        QTest::newRow("PC: 16") << "R_Local_RXCH_Main" << -1 << none << -1 << 0 << 16 << "basic" << 2 << 0 << 176 << 175;
        QTest::newRow("IA: 1") << "R_Local_RXCH_SW_Main" << -1 << none << -1 << 0 << 1 << "basic" << 11 << 0 << 16 << 0;
        // The relay byte: foot switch in bits 0-3, bit 4 unused and kept, use, invert, pulse.
        QTest::newRow("switch 3") << "R_Local_SW_No" << -1 << none << -1 << 0 << 2 << "relay" << 8 << 0 << 232 << 226;
        // Item 8 is "none" and is stored as 8 in the field. 226 is 224 + 2, so the result is 224 +
        // 8 = 232, with use, invert and pulse untouched.
        QTest::newRow("switch none") << "R_Local_SW_No" << -1 << "R_Local_SW_No" << -1 << 2 << 8 << "relay" << 8 << 0 << 226 << 232;
        // 31 is 16 + 15. Item 0 clears the four field bits and leaves 16, which shows that the
        // edit masks bits 0-3 only.
        QTest::newRow("switch 1 keeps bit 4") << "R_Local_SW_No" << -1 << none << -1 << 0 << 0 << "relay" << 8 << 0 << 31 << 16;
        // Pulse is bit 7, so 8 + 128 = 136.
        QTest::newRow("pulse on") << "R_Local_Send_Puls" << 0 << none << -1 << 0 << 1 << "relay" << 8 << 0 << 8 << 136;
        QTest::newRow("pulse off") << "R_Local_Send_Puls" << 0 << "R_Local_Send_Puls" << 0 << 1 << 0 << "relay" << 8 << 0 << 136 << 8;
        // Invert is bit 6: 136 + 64 = 200, with pulse still set.
        QTest::newRow("invert on") << "R_Local_Invert_Relais" << 0 << none << -1 << 0 << 1 << "relay" << 8 << 0 << 136 << 200;
        QTest::newRow("invert off keeps bit 4") << "R_Local_Invert_Relais" << 0 << "R_Local_Invert_Relais" << 0 << 1 << 0 << "relay" << 8 << 0 << 95 << 31;
        // Use is bit 5, set for a programmable switch and clear for a tap relay: 8 + 32 = 40, and
        // back to 8 in the "tap relay" row.
        QTest::newRow("programmable switch") << "R_Local_use_as_prog_Switch" << -1 << none << -1 << 0 << 1 << "relay" << 8 << 0 << 8 << 40;
        QTest::newRow("programmable keeps bit 4") << "R_Local_use_as_prog_Switch" << -1 << none << -1 << 0 << 1 << "relay" << 8 << 0 << 24 << 56;
        QTest::newRow("tap relay") << "R_Local_use_as_Tap" << -1 << "R_Local_use_as_prog_Switch" << -1 << 1 << 1 << "relay" << 8 << 0 << 40 << 8;
        // The relay's mode is bit 0 of basic settings byte 6.
        QTest::newRow("latching") << "R_Local_Tap_Relais_mode" << 1 << none << -1 << 0 << 1 << "basic" << 6 << 0 << 194 << 195;
        // The two mode radios share one bit: selecting number 1 sets it, selecting number 0 clears
        // it. The pre step selects number 1 so that number 0 is off when the edit comes.
        QTest::newRow("momentary") << "R_Local_Tap_Relais_mode" << 0 << "R_Local_Tap_Relais_mode" << 1 << 1 << 1 << "basic" << 6 << 0 << 195 << 194;
        // On/off: bit 0 of the preset of the row on the page shown.
        QTest::newRow("on, row 7 of page 12") << "R_Local_OnOff" << 7 << none << -1 << 0 << 1 << "preset" << 127 << 12 << 6 << 7;
        // Preset number is page * 10 + row, so page 12, row 7 is 12 * 10 + 7 = 127, the last
        // preset. The 6 in the start value is bits 1 and 2, which must survive the edit.
        QTest::newRow("off, row 7 of page 12") << "R_Local_OnOff" << 7 << "R_Local_OnOff" << 7 << 1 << 0 << "preset" << 127 << 12 << 7 << 6;
        QTest::newRow("on, row 0 of page 0") << "R_Local_OnOff" << 0 << none << -1 << 0 << 1 << "preset" << 0 << 0 << 0 << 1;
        // Numbering from 1 is bit 6 of byte 0.
        QTest::newRow("1-128") << "R_Local_Show_0_127_Main" << -1 << none << -1 << 0 << 1 << "basic" << 0 << 0 << 130 << 194;
        // 194 is 128 + 64 + 2. Item 0 takes away the 64 and leaves 130, so the other bits of byte
        // 0 stay.
        QTest::newRow("0-127") << "R_Local_Show_0_127_Main" << -1 << "R_Local_Show_0_127_Main" << -1 << 1 << 0 << "basic" << 0 << 0 << 194 << 130;
    }
    void editsStoreTheirBits()
    {
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QString, pre_control);
        QFETCH(int, pre_index);
        QFETCH(int, pre_value);
        QFETCH(int, value);
        QFETCH(QString, table);
        QFETCH(int, byte);
        QFETCH(int, page);
        QFETCH(int, before);
        QFETCH(int, after);
        Window w;
        QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
        // Set directly rather than through the page pop-up, so the on/off rows address the right
        // preset without a page change being run first.
        w.show_page = quint8(page);
        Table_Byte(table, byte) = quint8(before);
        if (!pre_control.isEmpty()) {
            // The start byte is already in place, so the check below would catch a control that
            // stores its value while loading is set.
            w.loading = true;
            Set_Control(w, pre_control, pre_index, pre_value);
            w.loading = false;
        }
        QCOMPARE(int(Table_Byte(table, byte)), before);  // filling code stores nothing
        QVERIFY(!Save_Mark() && !Update_Mark());

        // The same kind of call as the pre step, but with loading off it counts as an edit by the
        // user.
        Set_Control(w, control, index, value);

        QCOMPARE(int(Table_Byte(table, byte)), after);
        // Every control in this table changes data the unit holds, so both marks are expected.
        // Names, tested further down, raise only the Save mark.
        QVERIFY(Save_Mark());
        QVERIFY(Update_Mark());
    }

    // A refresh shows what the tables hold, keeps bytes no item stands for, and counts as no edit.
    void distributionShowsTheTables_data()
    {
        QTest::addColumn<int>("relay");
        QTest::addColumn<int>("byte2");
        QTest::addColumn<int>("byte6");
        QTest::addColumn<bool>("programmable");
        QTest::addColumn<int>("switch_item");
        QTest::addColumn<int>("pc_item");
        QTest::addColumn<bool>("latching");
        QTest::newRow("factory") << 8 << 16 << 0 << false << 8 << 0 << false;
        // Switch field values above 8 show as "none", item 8. Byte 2 holding 0 is channel 1, which
        // is item 1, because item 0 is Omni.
        QTest::newRow("switch field 9") << 9 << 0 << 1 << false << 8 << 1 << true;
        QTest::newRow("switch field 15, bit 4") << 31 << 5 << 0 << false << 8 << 6 << false;
        // 0xE7 is 128 + 64 + 32 + 7: pulse, invert, programmable and field 7, so item 7. In 0xF5
        // bit 4 is set, so Omni wins over the 5 in the low bits and the item is 0.
        QTest::newRow("programmable, switch 8") << 0xE7 << 0xF5 << 0 << true << 7 << 0 << false;
        QTest::newRow("channel junk with Omni") << 0x28 << 0x3F << 0 << true << 8 << 0 << false;
    }
    void distributionShowsTheTables()
    {
        QFETCH(int, relay);
        QFETCH(int, byte2);
        QFETCH(int, byte6);
        QFETCH(bool, programmable);
        QFETCH(int, switch_item);
        QFETCH(int, pc_item);
        QFETCH(bool, latching);
        Window w;
        KelmiranApp& app = App();
        app.R_Settings_Array[8] = quint8(relay);
        app.Basic_Settings_Array[2] = quint8(byte2);
        app.Basic_Settings_Array[6] = quint8(byte6);
        // A copy taken before the refresh. Comparing the whole table with it afterwards also
        // catches a write to a byte this test doesn't set.
        const auto basic = app.Basic_Settings_Array;

        w.Distribute();

        Tap_Relay_Page& p = *w.page;
        QCOMPARE(p.R_Local_use_as_prog_Switch()->Value(), programmable);
        QCOMPARE(p.R_Local_use_as_Tap()->Value(), !programmable);
        QCOMPARE(p.R_Local_SW_No()->List_Index(), switch_item);
        QCOMPARE(p.R_Local_RXCH_Main()->List_Index(), pc_item);
        QCOMPARE(p.R_Local_Tap_Relais_mode(1)->Value(), latching);
        QCOMPARE(p.R_Local_Invert_Relais(0)->Value(), bool(relay & 64));
        QCOMPARE(p.R_Local_Send_Puls(0)->Value(), bool(relay & 128));
        QCOMPARE(p.R_Local_Canvas_Bank()->isHidden(), !programmable);
        QCOMPARE(p.R_Local_DynamicText_Switch()->Text(),
                 switch_item == 8 ? QStringLiteral("---") : app.Switch_Names_List.value(switch_item));
        // Filling the pop-up with item 8 for a field of 9 or 15 must not write 8 back. Relay bytes
        // 9 and 31 would turn into 8 and 24 if it did.
        QCOMPARE(int(app.R_Settings_Array[8]), relay);
        QVERIFY(app.Basic_Settings_Array == basic);
        QVERIFY(!Save_Mark() && !Update_Mark());
    }

    // ---- The use rearranges the page ----

    void useRearrangesThePage_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::newRow("by the user") << false;
        QTest::newRow("while loading") << true;
    }
    // Both rows expect the same change of layout. Only storing and marking depend on the loading
    // flag, which is why the byte and the marks are compared against it.
    void useRearrangesThePage()
    {
        QFETCH(bool, loading);
        Window w;
        Tap_Relay_Page& p = *w.page;
        KelmiranApp& app = App();
        app.R_Settings_Array[8] = 0xC3;  // switch 4, invert, pulse, tap relay
        app.Basic_Settings_Array[6] = 1;
        app.Presets_Array[5]->R_Local_Values = 1;
        w.loading = true;
        // Selects latching on the page to match byte 6 written above. Loading is on for this call
        // so that it raises no mark, which the last two checks rely on.
        p.R_Local_Tap_Relais_mode(1)->Set_Value(true);
        w.loading = loading;

        // QCOMPARE in a lambda returns from the lambda alone: a mismatch fails the test, but the
        // steps after the call still run.
        auto layout_is = [&p](bool programmable) {
            for (QWidget* c : {static_cast<QWidget*>(p.R_Local_Placard_Bottom_Main()),
                               static_cast<QWidget*>(p.R_Local_Placard_Middle_Main()),
                               static_cast<QWidget*>(p.R_Local_Placard_Bank_Data())})
                QCOMPARE(c->isEnabled(), programmable);
            QCOMPARE(p.R_Local_Canvas_Bank()->isHidden(), !programmable);
            for (int i = 0; i < 2; ++i)
                QCOMPARE(p.R_Local_Tap_Relais_mode(i)->isHidden(), programmable);
            for (int i = 0; i < 10; ++i)
                QCOMPARE(p.R_Local_OnOff(i)->isEnabled(), programmable);
        };
        layout_is(false);
        // Pulse is offered only for the programmable switch. Its bit is set in 0xC3 all the same,
        // so hiding the box doesn't clear the stored value.
        QVERIFY(p.R_Local_Send_Puls(0)->isHidden());

        p.R_Local_use_as_prog_Switch()->Set_Value(true);
        layout_is(true);
        QVERIFY(!p.R_Local_Send_Puls(0)->isHidden());
        QVERIFY(p.R_Local_Invert_Relais(0)->isHidden());  // kept in its bit, not offered
        // 0xC3 + 0x20 = 0xE3: just the use bit is added, while switch field, invert and pulse
        // stay. While loading, the byte doesn't change.
        QCOMPARE(int(app.R_Settings_Array[8]), loading ? 0xC3 : 0xE3);
        // Selecting one radio also deselects its partner, yet the relay output check must run once
        // per change of use, not once per radio.
        QCOMPARE(w.relay_output_checks, 1);

        p.R_Local_use_as_Tap()->Set_Value(true);
        layout_is(false);
        QVERIFY(!p.R_Local_use_as_prog_Switch()->Value());
        // Holds in both rows: by the user the use bit is cleared again, 0xE3 back to 0xC3, and
        // while loading it was never set.
        QCOMPARE(int(app.R_Settings_Array[8]), 0xC3);
        QCOMPARE(w.relay_output_checks, 2);
        // Neither the mode nor any preset changed, and the mode radios show the mode again.
        QVERIFY(p.R_Local_Tap_Relais_mode(1)->Value());
        QCOMPARE(int(app.Basic_Settings_Array[6]), 1);
        QCOMPARE(int(app.Presets_Array[5]->R_Local_Values), 1);
        QCOMPARE(Save_Mark(), !loading);
        QCOMPARE(Update_Mark(), !loading);
    }

    // ---- Paging ----

    void lastPageHidesTwoRows()
    {
        Window w;
        Tap_Relay_Page& p = *w.page;
        // Presets 127 and 7 both appear in row 7, on pages 12 and 0. Opposite values make the box
        // show whether the row was refilled after each page change.
        App().Presets_Array[127]->R_Local_Values = 1;
        App().Presets_Array[7]->R_Local_Values = 0;
        // Gives 1 when all eight controls are hidden, 0 when none is, and -1 for a mixture, so a
        // row that is only partly hidden fails both comparisons.
        auto rows_8_9_hidden = [&p] {
            const QList<QWidget*> row_controls{p.R_Local_Text_Preset_Name(8), p.R_Local_Text_Preset_Name(9),
                                               p.R_Local_DynamicText_No_Main(8), p.R_Local_DynamicText_No_Main(9),
                                               p.R_Local_OnOff(8), p.R_Local_OnOff(9),
                                               p.R_Local_Rectangle5(), p.R_Local_Rectangle10()};
            int hidden = 0;
            for (QWidget* c : row_controls)
                hidden += c->isHidden();
            return hidden == row_controls.size() ? 1 : hidden == 0 ? 0 : -1;
        };

        p.R_Local_Show_PageA_Main()->Set_List_Index(12);
        QCOMPARE(int(w.show_page), 12);
        // Page 12 starts at preset 120. Rows 8 and 9 would be presets 128 and 129, past the last
        // one, 127.
        QCOMPARE(rows_8_9_hidden(), 1);
        QVERIFY(p.R_Local_OnOff(7)->Value());
        QCOMPARE(w.prog_no_rewrites, 1);
        QVERIFY(!Save_Mark() && !Update_Mark());  // showing another page is no edit

        p.R_Local_Show_PageA_Main()->Set_List_Index(0);
        QCOMPARE(rows_8_9_hidden(), 0);
        QVERIFY(!p.R_Local_OnOff(7)->Value());

        // While code fills the page, or a file is being opened, the page stays.
        w.loading = true;
        p.R_Local_Show_PageA_Main()->Set_List_Index(12);
        w.loading = false;
        QCOMPARE(int(w.show_page), 0);
        App().Flag_Opening_File = true;
        // Calls the handler directly, because the pop-up was already put on item 12 in the step
        // before and choosing it again would be no change.
        p.R_Local_Page_Changed(12);
        App().Flag_Opening_File = false;
        QCOMPARE(int(w.show_page), 0);
        QCOMPARE(rows_8_9_hidden(), 0);
    }

    void numberingReachesTheOtherPages()
    {
        Window w;
        Tap_Relay_Page& p = *w.page;
        w.loading = true;
        p.R_Local_Show_PageA_Main()->Set_List_Index(5);
        w.loading = false;
        // Choosing a page while loading moves the pop-up but not show_page, so the page number is
        // set by hand to agree with it.
        w.show_page = 5;

        p.R_Local_Show_0_127_Main()->Set_List_Index(1);

        QVERIFY(p.R_Local_Show_PageA_Main()->isHidden());
        QVERIFY(!p.R_Local_Show_PageB_Main()->isHidden());
        // Page 5 holds presets 50 to 59, which read 51-60 when numbering starts at 1. PageB takes
        // the place of PageA and must stand on the same page.
        QCOMPARE(p.R_Local_Show_PageB_Main()->Text(), QStringLiteral("51-60"));
        for (const char* prefix : {"R", "PC"}) {
            const QByteArray n(prefix);
            // The numbering pop-ups and page pop-ups of the other two prefixes must follow the one
            // changed here, with the same item and the same one of the pair visible.
            QCOMPARE(w.Popup((n + "_Show_0_127_Main").constData())->List_Index(), 1);
            QCOMPARE(w.Popup((n + "_Show_PageB_Main").constData())->Text(), QStringLiteral("51-60"));
            QVERIFY(w.Popup((n + "_Show_PageA_Main").constData())->isHidden());
            QVERIFY(!w.Popup((n + "_Show_PageB_Main").constData())->isHidden());
        }
        QCOMPARE(int(w.show_page), 5);
        // Three sets of pop-ups were changed by one edit, but the numbers are rewritten once, and
        // the loading flag is off again afterwards.
        QCOMPARE(w.prog_no_rewrites, 1);
        QVERIFY(!w.loading);
    }

    // ---- Preset names ----

    void typedNameLandsOnItsPage()
    {
        Window w;
        Tap_Relay_Page& p = *w.page;
        // Preset 33 is page 3, row 3. It shares its row with preset 23 on page 2, so a name stored
        // under the wrong page would overwrite "Lead".
        App().Presets_Array[33]->Name = QStringLiteral("Lead");
        // Focus and typed keys need a shown window, so the page is brought up before any click.
        w.Show_Tap_Relay();
        p.R_Local_use_as_prog_Switch()->Set_Value(true);  // the names are editable as a switch only
        p.R_Local_Show_PageA_Main()->Set_List_Index(2);
        // Changing the use raised both marks. They are cleared so that the checks below see only
        // what typing does.
        Clear_Marks();

        Platform::Text_Field* row3 = p.R_Local_Text_Preset_Name(3);
        QTest::mouseClick(row3, Qt::LeftButton);
        QVERIFY(row3->hasFocus());
        // Clicking into the field records its preset: 2 * 10 + 3 = 23. The name goes to this
        // preset later, even if the page has changed by then.
        QCOMPARE(int(w.preset_no), 23);
        QTest::keyClicks(row3, QStringLiteral("Boost"));
        QVERIFY(Save_Mark());
        QVERIFY(!Update_Mark());  // a name is not sent to the unit
        QCOMPARE(App().Presets_Array[23]->Name, QString());  // stored when the field is left

        // Another page chosen while the field still has the focus.
        p.R_Local_Show_PageA_Main()->Set_List_Index(3);
        // The pending text must be stored before the rows are refilled for page 3. In the other
        // order "Boost" would be lost or land on preset 33.
        QCOMPARE(App().Presets_Array[23]->Name, QStringLiteral("Boost"));
        QVERIFY(App().Presets_Array[23]->Used);
        QCOMPARE(row3->Text(), QStringLiteral("Lead"));

        // Leaving a field empty marks its preset unused, whatever it held.
        App().Presets_Array[33]->Used = true;
        QTest::mouseClick(row3, Qt::LeftButton);
        row3->selectAll();
        QTest::keyClick(row3, Qt::Key_Delete);
        // Tab takes the focus to the next row, and losing the focus is what stores the empty name.
        QTest::keyClick(row3, Qt::Key_Tab);
        QVERIFY(p.R_Local_Text_Preset_Name(4)->hasFocus());
        QCOMPARE(App().Presets_Array[33]->Name, QString());
        QVERIFY(!App().Presets_Array[33]->Used);
    }

    void namesTakeAtMost255Characters()
    {
        Window w;
        w.Show_Tap_Relay();
        // The preset name fields take input only in this use, so it has to be chosen before
        // typing.
        w.page->R_Local_use_as_prog_Switch()->Set_Value(true);
        Platform::Text_Field* field = w.page->R_Local_Text_Preset_Name(0);
        field->setFocus();
        // 260 keys are sent and the last five must be dropped, leaving 255.
        QTest::keyClicks(field, QString(260, QLatin1Char('x')));
        QCOMPARE(field->Text().size(), 255);
        Platform::Text_Area* relay = w.page->R_Local_Text_Unit();
        relay->setFocus();
        QTest::keyClicks(relay, QString(260, QLatin1Char('y')));
        QCOMPARE(relay->Text().size(), 255);
        // Checked while the field still has the focus: the relay's name is stored as it is typed,
        // unlike a preset name, which waits until the field is left.
        QCOMPARE(App().R_Local_Names_Array[0].size(), 255);
    }

    // ---- Switch label ----

    void switchLabelFollowsTheModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("label");
        QTest::newRow("V62, switch 1") << 4 << 0 << "Switch A";
        // The same item gives different labels by model: item 4 is empty here and "Switch 9" for
        // model item 1. The label can't be worked out from the item number alone.
        QTest::newRow("V62, switch 5") << 4 << 4 << "";
        QTest::newRow("V68, switch 5") << 1 << 4 << "Switch 9";
        QTest::newRow("Other, switch 8") << 0 << 7 << "Switch 8";
        QTest::newRow("none") << 3 << 8 << "---";
    }
    void switchLabelFollowsTheModel()
    {
        QFETCH(int, model);
        QFETCH(int, item);
        QFETCH(QString, label);
        Window w;
        Tap_Relay_Page& p = *w.page;
        // 8 is "none" in the switch field. It differs from what items 0 to 7 would store, so the
        // check at the end shows that picking them while loading wrote nothing.
        App().R_Settings_Array[8] = 8;
        w.loading = true;
        w.registry.Get<Platform::Popup_Menu>(QStringLiteral("B_Main_Foot_Controller"))->Set_List_Index(model);
        Clear_Marks();  // a model change marks Save whatever the loading state
        // Moves the pop-up to some other item first, so that choosing the tested item is a change
        // and the label is made anew.
        p.R_Local_SW_No()->Set_List_Index(item == 0 ? 1 : 0);
        // While loading a new item renames the label but stores nothing.
        p.R_Local_SW_No()->Set_List_Index(item);
        w.loading = false;
        QCOMPARE(p.R_Local_DynamicText_Switch()->Text(), label);
        QCOMPARE(int(App().R_Settings_Array[8]), 8);
        QVERIFY(!Save_Mark() && !Update_Mark());
    }

    // ---- Name field and the super-user tab ----

    void revealPhrase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("by_keys");  // typed key by key, else pasted whole
        QTest::addColumn<bool>("reveals");
        QTest::newRow("the phrase typed") << "Reveal QX page" << true << true;
        QTest::newRow("other letter case") << "rEVEAL qx PAGE" << false << true;
        QTest::newRow("trailing blank") << "Reveal QX page " << false << false;
        QTest::newRow("line break") << "Reveal QX page\n" << false << false;
        QTest::newRow("a name typed") << "Boost" << true << false;
    }
    void revealPhrase()
    {
        QFETCH(QString, text);
        QFETCH(bool, by_keys);
        QFETCH(bool, reveals);
        Window w;
        Tap_Relay_Page& p = *w.page;
        App().R_Local_Names_Array[0] = QStringLiteral("Clean");
        // Fills the field to agree with the name in the table. The marks are cleared below, so
        // only the typing that follows is judged.
        p.Set_R_Local_Text_Unit(QStringLiteral("Clean"));
        w.Show_Tap_Relay();
        Clear_Marks();

        Platform::Text_Area* field = p.R_Local_Text_Unit();
        // A text area is a scroll area, whose mouse events go to its viewport, so the click is
        // sent there and not to the field itself.
        QTest::mouseClick(field->viewport(), Qt::LeftButton);
        QVERIFY(field->hasFocus());
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        if (by_keys)
            QTest::keyClicks(field, text);
        else
            field->insertPlainText(text);

        // The tab's caption is empty until the phrase is entered. That is how the tests tell
        // whether it is revealed.
        QCOMPARE(w.Tabs()->Caption(7), reveals ? QStringLiteral("SU") : QString());
        // The phrase is never kept as the relay's name: the name of before stays, and is saved.
        const QString name = reveals ? QStringLiteral("Clean") : text;
        QCOMPARE(field->Text(), name);
        // Typed key by key, the text passes through partial names before the phrase is complete.
        // Even so "Clean" must come back in both the field and the table.
        QCOMPARE(App().R_Local_Names_Array[0], name);
        QVERIFY(Save_Mark());
        QVERIFY(!Update_Mark());
        ConfigFile::Content read_back = ConfigFile::Capture(App());
        QString problem;
        // Writes the captured settings as file content and reads them back, so the name is checked
        // as a saved file would hold it, not just in memory.
        QVERIFY(ConfigFile::Read(ConfigFile::Write(ConfigFile::Capture(App())), read_back, App().Manufacturers_Array, &problem));
        QCOMPARE(read_back.R_Local_Names[0], name);

        if (reveals) {
            // Clearing the name afterwards leaves the tab revealed.
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QCOMPARE(w.Tabs()->Caption(7), QStringLiteral("SU"));
            QCOMPARE(App().R_Local_Names_Array[0], QString());
        }
    }

    void revealPhraseIsAProgramSetting()
    {
        Window w;
        Tap_Relay_Page& p = *w.page;
        Tap_Relay_Page::Set_Reveal_Phrase(QStringLiteral("open sesame"));
        // With another phrase set, the default one is an ordinary name and is stored.
        p.Set_R_Local_Text_Unit(QStringLiteral("Reveal QX page"));
        QCOMPARE(w.Tabs()->Caption(7), QString());
        QCOMPARE(App().R_Local_Names_Array[0], QStringLiteral("Reveal QX page"));
        p.Set_R_Local_Text_Unit(QStringLiteral("Open Sesame"));
        QCOMPARE(w.Tabs()->Caption(7), QStringLiteral("SU"));
        // The name kept is the one from just before the phrase, here the former phrase itself.
        QCOMPARE(App().R_Local_Names_Array[0], QStringLiteral("Reveal QX page"));
        // Set_Reveal_Phrase is static and its value outlasts this window, so the phrase the other
        // tests use is put back.
        Tap_Relay_Page::Set_Reveal_Phrase(QStringLiteral("Reveal QX page"));
    }

    void fileOpenFillsTheNameSilently()
    {
        Window w;
        KelmiranApp& app = App();
        app.R_Local_Names_Array[0] = QStringLiteral("Reveal QX page");  // a name a file brought
        {
            // The flag is up for this block only. The same call without it would take the text as
            // the phrase and reveal the tab.
            const Flag_Guard opening(app.Flag_Opening_File);
            w.page->Set_R_Local_Text_Unit(app.R_Local_Names_Array[0]);
        }
        QCOMPARE(w.page->R_Local_Text_Unit()->Text(), QStringLiteral("Reveal QX page"));
        QCOMPARE(app.R_Local_Names_Array[0], QStringLiteral("Reveal QX page"));
        QCOMPARE(w.Tabs()->Caption(7), QString());
        QVERIFY(!Save_Mark() && !Update_Mark());
    }

    // ---- Update ----

    void updateWritesTheRelayToTheUnit()
    {
        // Declared before the window, so it is destroyed after it and the simulated unit is there
        // for the whole test.
        UnitSim sim;
        QVERIFY2(sim.Start({QStringLiteral("--unpaced"), QStringLiteral("--fill"), QStringLiteral("zero")}),
                 qPrintable(sim.Error()));
        Window w;
        Tap_Relay_Page& p = *w.page;
        KelmiranApp& app = App();
        app.m_i_last_selected_window = 0;
        w.Show_Tap_Relay();
        // Real clicks are used for the radio and the boxes, so their own mouse handling is tested
        // too. The check that follows catches a click that missed.
        QTest::mouseClick(p.R_Local_use_as_prog_Switch(), Qt::LeftButton, {}, QPoint(8, 10));
        QVERIFY(p.R_Local_use_as_prog_Switch()->Value());
        p.R_Local_SW_No()->Set_List_Index(2);
        QTest::mouseClick(p.R_Local_OnOff(0), Qt::LeftButton, {}, QPoint(10, 10));
        p.R_Local_Show_PageA_Main()->Set_List_Index(6);
        // Page 6, row 4 is preset 6 * 10 + 4 = 64.
        QTest::mouseClick(p.R_Local_OnOff(4), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(int(app.Presets_Array[64]->R_Local_Values), 1);

        QTest::mouseClick(p.R_Local_Btn_Update_Zubrak(), Qt::LeftButton);

        const QJsonObject dump = sim.Dump();
        const QStringList received = UnitSim::Received(dump);
        QVERIFY(received.contains(QStringLiteral("set_r_sett")));
        QVERIFY(received.contains(QStringLiteral("set_loc_r")));
        // 0x22 is 32 + 2: the programmable switch bit and item 2 in the switch field.
        QCOMPARE(quint8(UnitSim::Table(dump, QStringLiteral("r_sett"), true).at(8)), quint8(0x22));
        const QByteArray loc_r = UnitSim::Table(dump, QStringLiteral("loc_r"), true);
        // 0x11 is bits 0 and 4. Preset 64 is therefore in bit 4 of byte 0, not in byte 8, where
        // packing eight presets in a row per byte would put it (64 / 8 = 8).
        QCOMPARE(quint8(loc_r.at(0)), quint8(0x11));  // presets 0 and 64
        QCOMPARE(quint8(loc_r.at(1)), quint8(0));
        // A completed update takes the mark down again.
        QVERIFY(!Update_Mark());
        // Closes the connection while the simulated unit is still running, before the local
        // objects are destroyed.
        app.Zubrak_Close_Communication();
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include follows because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestTapRelayPage)
#include "tst_tap_relay_page.moc"
