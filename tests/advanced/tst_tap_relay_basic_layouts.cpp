// The Tap Relay and Basic Settings pages as their layouts make them: a sample of positions, captions
// and item lists held against the design tables, the creation and keyboard orders that differ from
// the reading order, and the states before the first filling.
#include "Text_Fonts.h"
#include "tap_relay_fixture.h"
#include "tst_advanced_fixture.h"

#include "Cut_Items.h"
#include "platform/Dialogs.h"

using namespace TapRelayFixture;

namespace {
// An index of -1 asks for a control that is not part of an array; elements of a control array are
// found by name and index.
QWidget* Of(Window& w, const char* name, int index = -1) { return w.registry.Find(QString::fromLatin1(name), index); }
QString Caption(Window& w, const char* name, int index = -1)
{
    QWidget* c = Of(w, name, index);
    if (auto* box = dynamic_cast<QAbstractButton*>(c))
        return box->text();
    if (auto* label = dynamic_cast<QLabel*>(c))
        return label->text();
    return QStringLiteral("<none>");
}
}  // namespace

// Qt Test runs each private slot as a test, apart from init and cleanupTestCase. The tests share
// the application object behind App() and build their own window, so settings that must be there
// at construction are written before the window is made.
class TestTapRelayBasicLayouts : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, since several of them write into the application's arrays
    // and presets.
    void init() { Fresh_App(); }
    void cleanupTestCase() { App_Discard_Instance(); }

    // Building the pages must not write control states back into the settings. Initial values set
    // during construction could otherwise pass for user edits and raise the save or update marks.
    void buildsWithoutEditsOrErrors()
    {
        KelmiranApp& app = App();
        // Planted before the window exists, so that a constructor storing its own default in this
        // element would be noticed by the comparison below.
        app.Basic_Settings_Array[8] = 0x5A;
        const auto basic = app.Basic_Settings_Array;
        const auto relays = app.R_Settings_Array;
        Window w;
        QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
        QVERIFY(app.Basic_Settings_Array == basic);
        QVERIFY(app.R_Settings_Array == relays);
        QVERIFY(!Save_Mark() && !Update_Mark());
        QCOMPARE(w.relay_output_checks, 0);  // no handler ran
    }

    // The ten check boxes form one even column although their parents alternate. For k = 4 the box
    // is at y 310 + 80 = 390 and its parent is R_Local_Rectangle8; for k = 5 it is at y 410 and
    // its parent is the placard.
    void onOffColumnFollowsOneRule()
    {
        Window w;
        for (int k = 0; k < 10; ++k) {
            Platform::Check_Box* box = w.page->R_Local_OnOff(k);
            // QVERIFY leaves the slot on failure, so a missing box is never dereferenced by the
            // lines after it.
            QVERIFY(box);
            // Compared in window coordinates, because a widget's own pos() is relative to its
            // parent and would differ between even and odd rows.
            QCOMPARE(Platform::Window_Position(box), QPoint(210, 310 + 20 * k));
            QCOMPARE(box->size(), QSize(20, 20));
            const QString parent = k % 2 ? QStringLiteral("R_Local_Placard_Bank_Data")
                                         : QStringLiteral("R_Local_Rectangle%1").arg(6 + k / 2);
            QCOMPARE(box->parentWidget(), w.registry.Find(parent));
            QCOMPARE(Platform::Window_Position(w.page->R_Local_Text_Preset_Name(k)), QPoint(39, 310 + 20 * k));
            QCOMPARE(w.page->R_Local_DynamicText_No_Main(k)->Text(), QString::number(k));
        }
        // The rule holds on either parent, and the grey stripes lie behind the even rows only.
        QCOMPARE(Platform::Window_Position(w.page->R_Local_Rectangle6()), QPoint(170, 310));
        QCOMPARE(w.page->R_Local_Rectangle6()->fill_color, QColor(0xD0, 0xD0, 0xD0));
        // The y of 470 is that of row 8: 310 + 20 * 8. This rectangle is not one of the check box
        // parents, which run from 6 to 10.
        QCOMPARE(Platform::Window_Position(w.page->R_Local_Rectangle5()), QPoint(128, 470));
    }

    void captionsAndItemsAsDesigned()
    {
        Window w;
        QCOMPARE(Caption(w, "B_Relais_Option_A_Allow_off"), QStringLiteral("Allow \"Off\""));
        // Five letters, a space and five characters for the quoted word make 11, so each quotation
        // mark is there once and not doubled.
        QCOMPARE(Caption(w, "B_Relais_Option_A_Allow_off").size(), 11);
        QCOMPARE(Caption(w, "B_Relais_Option_B_Allow_off"), Caption(w, "B_Relais_Option_A_Allow_off"));
        QCOMPARE(w.basic->B_Relais_Option_A()->List(3), QStringLiteral("4 Channels"));
        // The fourth item of list B ends in a blank that list A does not have. QString comparison
        // is exact, so the two texts are different, and the loop below compares only the first
        // three items.
        QCOMPARE(w.basic->B_Relais_Option_B()->List(3), QStringLiteral("4 Channels "));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w.basic->B_Relais_Option_B()->List(i), w.basic->B_Relais_Option_A()->List(i));
        QCOMPARE(Caption(w, "B_Btn_Zubrak_FwUpgrade"), QStringLiteral("Update Zubrak | PNR | JWF Firmware "));
        QCOMPARE(Caption(w, "B_Text_2_1"), QStringLiteral("PNR|JWF|Zubrak LED show:"));
        QCOMPARE(Caption(w, "R_Local_use_as_prog_Switch"), QStringLiteral("Use as programable Switch"));
        QCOMPARE(Caption(w, "R_Local_Btn_Update_Zubrak"), QStringLiteral("Update PNR | JWF | Zubrak"));

        Platform::Popup_Menu* tx = w.basic->B_Tap_TX_CC_No();
        Platform::Popup_Menu* rx = w.basic->B_Tap_RX_CC_No();
        // 125 entries have the indexes 0 to 124, so item 120 is not the last one here, while in
        // the shorter list of 121 entries it is.
        QCOMPARE(tx->List_Count(), 125);
        QCOMPARE(tx->List(120), QStringLiteral("---"));
        QCOMPARE(tx->List_Index(), 14);
        QCOMPARE(rx->List_Count(), 121);
        QCOMPARE(rx->Text(), QStringLiteral("Disabled"));
        QCOMPARE(w.basic->B_Tap_CC_TX_CH()->List(16), QStringLiteral("multiple"));
        QCOMPARE(w.basic->B_Song_Select_CC_No()->Text(), QStringLiteral("Disabled"));
        QCOMPARE(w.page->R_Local_SW_No()->Text(), QStringLiteral("none"));
        // The ranges count from one in steps of ten: item 12 starts at 12 * 10 + 1 = 121 and stops
        // at 128, which leaves this last page only eight rows.
        QCOMPARE(w.page->R_Local_Show_PageB_Main()->List(12), QStringLiteral("121-128"));
        // The two elements of each array differ in width, so a shared width for the whole array
        // would fail here.
        for (const char* array : {"B_Tap_CC_mode", "B_Send_Tap_CC_To_Out"}) {
            QCOMPARE(Of(w, array, 0)->width(), 100);
            QCOMPARE(Of(w, array, 1)->width(), 105);
        }
        QCOMPARE(w.basic->B_Forward_to_MIDI_OutB(0)->width(), 254);
        QCOMPARE(w.basic->B_Forward_to_MIDI_OutB(3)->width(), 246);
    }

    // Creation order is stacking order; keyboard order follows the tab positions.
    void ordersThatDifferFromReading()
    {
        Window w;
        QWidget* placard = Of(w, "B_Placard_8");
        QList<QWidget*> made;
        // children() lists widgets in the order they were made, as long as none is raised or
        // lowered. The filter keeps only the check boxes, since the placard may hold other
        // children.
        for (QObject* child : placard->children())
            if (auto* box = dynamic_cast<Platform::Check_Box*>(child))
                made << box;
        // Made from the last element to the first, although element 0 stands highest on the
        // screen. Building them in a plain ascending loop would break this order.
        QCOMPARE(made, (QList<QWidget*>{w.basic->B_Forward_MIDI_In_to(2), w.basic->B_Forward_MIDI_In_to(1),
                                        w.basic->B_Forward_MIDI_In_to(0)}));
        QCOMPARE(w.basic->B_Forward_MIDI_In_to(0)->y() < w.basic->B_Forward_MIDI_In_to(2)->y(), true);
        QCOMPARE(w.basic->B_Forward_MIDI_In_to(2)->nextInFocusChain(), w.basic->B_Forward_MIDI_In_to(1));
        QCOMPARE(w.basic->B_Forward_MIDI_In_to(1)->nextInFocusChain(), w.basic->B_Forward_MIDI_In_to(0));

        const QObjectList in_group = Of(w, "B_GroupBox")->children();
        // An earlier place in children() means lower in the stack, so B_Placard_25 is drawn over
        // B_Placard_27 wherever they overlap.
        QVERIFY(in_group.indexOf(Of(w, "B_Placard_27")) < in_group.indexOf(Of(w, "B_Placard_25")));
        // The programmable switch is made before the tap relay choice it stands under.
        const QObjectList in_column = Of(w, "R_Local_Group_Box_1")->children();
        QVERIFY(in_column.indexOf(Of(w, "R_Local_use_as_prog_Switch")) < in_column.indexOf(Of(w, "R_Local_use_as_Tap")));
    }

    // Checks what the constructors alone leave in the controls. No settings are distributed here,
    // so these values are not derived from the application's arrays.
    void statesBeforeTheFirstFilling()
    {
        Window w;
        Tap_Relay_Page& p = *w.page;
        QVERIFY(p.R_Local_use_as_Tap()->Value());
        QVERIFY(p.R_Local_Tap_Relais_mode(0)->Value());
        QVERIFY(p.R_Local_Show_PageB_Main()->isHidden());
        QCOMPARE(p.R_Local_DynamicText_Switch()->Text(), QStringLiteral("Switch A"));
        // A disabled placard makes its fields unusable; a hidden canvas hides what lies on it.
        QVERIFY(Platform::Own_Enabled(p.R_Local_Text_Preset_Name(0)));
        // isEnabled() is false as soon as a parent is disabled, while the field's own flag,
        // checked just above, is still set. Enabling the placard is therefore enough to bring the
        // fields back.
        QVERIFY(!p.R_Local_Text_Preset_Name(0)->isEnabled());
        QVERIFY(!p.R_Local_OnOff(3)->isEnabled());
        QVERIFY(!p.R_Local_RXCH_Main()->isEnabled());
        QVERIFY(Platform::Own_Visible(p.R_Local_SW_No()));
        // isVisibleTo asks whether the control would show if the content widget did, so the test
        // does not have to show the window. isVisible() would be false for everything in an
        // unshown window and prove nothing.
        QVERIFY(!p.R_Local_SW_No()->isVisibleTo(&w.content));
        QVERIFY(!Platform::Own_Visible(p.R_Local_Send_Puls(0)));
        QVERIFY(!Platform::Own_Visible(p.R_Local_Invert_Relais(0)));
        // This array has an element 0 only, used in the check above.
        QVERIFY(!w.registry.Contains(QStringLiteral("R_Local_Invert_Relais"), 1));

        Basic_Settings_Page& b = *w.basic;
        for (int i = 0; i < 4; ++i) {
            QVERIFY(b.B_Forward_to_MIDI_OutA(i)->Value());
            QVERIFY(b.B_Forward_to_MIDI_OutB(i)->Value());
        }
        for (int i = 0; i < 3; ++i)
            QVERIFY(b.B_Forward_MIDI_In_to(i)->Value());
        QVERIFY(b.B_Forward_Dornaline_to(0)->Value() && b.B_Forward_Dornaline_to(1)->Value());
        QVERIFY(b.B_LED_Show_FC_Detected()->Value() && b.B_LED_Show_Data_Received()->Value());
        QCOMPARE(b.B_Main_Foot_Controller()->Text(), QStringLiteral("Other"));
        QVERIFY(b.B_Tap_CC_mode(0)->Value());
        QVERIFY(!b.B_Send_Tap_CC_To_Out(0)->Value() && !b.B_Send_Tap_CC_To_Out(1)->Value());
        QVERIFY(!b.B_Link_Radio_Buttons()->isEnabled() && !b.B_Link_Radio_Buttons()->Value());
        QVERIFY(b.B_Enable_Declick_A()->Value() && b.B_Enable_Declick_B()->Value());
        QCOMPARE(b.B_Text_Firmware_Version()->Text(), QStringLiteral("not available"));
        QVERIFY(!b.B_Btn_Zubrak_FwUpgrade()->isEnabled());
        QCOMPARE(b.B_Song_Select_RX_CH()->Text(), QStringLiteral("Omni"));
    }

    // The tab panel shows a page's controls only on its tab, the empty eighth tab included; the
    // "Relay On/Off" heading of the Tap Relay page is an element of the Loops page's array.
    void pagesShowTheirOwnControls()
    {
        Window w;
        // isVisible() is true only when all parents are shown too, so the content has to be shown
        // before the checks on it mean anything.
        w.content.show();
        QWidget* heading = Of(w, "R_Text_Relais_OnOff", 9);
        QVERIFY(heading);
        QCOMPARE(w.Tabs()->Caption(7), QString());
        w.Tabs()->Set_Value(0);
        QVERIFY(!heading->isVisible());
        QVERIFY(!w.basic->B_GroupBox()->isVisible());
        // Tab 1 is the Tap Relay page and tab 4 Basic Settings. The heading must follow the page
        // it lies on, not the page that owns the rest of its array.
        w.Tabs()->Set_Value(1);
        QVERIFY(heading->isVisible());
        w.Tabs()->Set_Value(4);
        QVERIFY(w.basic->B_GroupBox()->isVisible());
        QVERIFY(!heading->isVisible());
        w.Tabs()->Set_Value(7);
        // Moving to the empty tab must still hide the page that was open before, even though there
        // is nothing to show in its place.
        QVERIFY(!w.basic->B_GroupBox()->isVisible());
    }

    // The name fields follow one another in keyboard order, row by row.
    void tabMovesDownTheNameFields()
    {
        Window w;
        w.Show_Tap_Relay();
        // The name fields lie on a placard that is disabled at first, and a disabled field takes
        // neither the click nor the keyboard focus.
        w.page->R_Local_use_as_prog_Switch()->Set_Value(true);
        QTest::mouseClick(w.page->R_Local_Text_Preset_Name(0), Qt::LeftButton);
        for (int i = 1; i < 10; ++i) {
            // The key goes to whichever widget has the focus now, so each step starts from the
            // result of the last. Nine presses lead from row 0 to row 9.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.page->R_Local_Text_Preset_Name(i)));
        }
    }

    // The pages in the real window: its canvas and eight-tab panel hold them, and the window's
    // refresh and tab change reach the Tap Relay page.
    void inTheAdvancedWindow()
    {
        Window_Main_Class* w = AdvancedFixture::Fresh_Window(false);
        QVERIFY2(w->Layout_Errors().isEmpty(), qPrintable(w->Layout_Errors().join('\n')));
        Platform::Tab_Panel* tabs = w->TabPanel_Main();
        // Positions on the canvas, which the window's scrolling moves: its design place is 0, -1.
        const QPoint canvas = Platform::Window_Position(w->Canvas_Main());
        QCOMPARE(Platform::Window_Position(tabs) - canvas, QPoint(19, 15));
        QCOMPARE(tabs->size(), QSize(964, 515));
        QCOMPARE(tabs->Page_Count(), 8);
        QCOMPARE(tabs->Caption(1), QStringLiteral("Tap Relay"));
        QCOMPARE(tabs->Caption(4), QStringLiteral("Basic Settings"));
        QCOMPARE(tabs->Caption(7), QString());
        Tap_Relay_Page& p = *w->Tap_Relay();
        QCOMPARE(p.R_Local_Group_Box_Main()->parentWidget(), tabs->Page(1));
        QCOMPARE(w->Basic_Settings()->B_GroupBox()->parentWidget(), tabs->Page(4));
        // The box is at y 310 in the fixture's window; measured from a canvas whose design place
        // is -1 it becomes 310 + 1 = 311.
        QCOMPARE(Platform::Window_Position(p.R_Local_OnOff(0)) - canvas, QPoint(210, 311));

        KelmiranApp& app = App();
        app.R_Settings_Array[8] = 0x28;  // programmable switch, no foot switch
        app.R_Local_Names_Array[0] = QStringLiteral("Boost");
        app.Presets_Array[3]->R_Local_Values = 1;
        // Carries the arrays and presets filled above into the controls, so it has to come after
        // those writes.
        app.Distribute_Settings();
        QVERIFY(p.R_Local_use_as_prog_Switch()->Value());
        // Switching to the programmable switch enables the placard that was disabled before the
        // first filling.
        QVERIFY(p.R_Local_Placard_Bank_Data()->isEnabled());
        QCOMPARE(p.R_Local_DynamicText_Switch()->Text(), QStringLiteral("---"));
        QCOMPARE(p.R_Local_Text_Unit()->Text(), QStringLiteral("Boost"));
        // Filling the text field must not write back a changed name through the field's own
        // handler.
        QCOMPARE(app.R_Local_Names_Array[0], QStringLiteral("Boost"));
        QVERIFY(p.R_Local_OnOff(3)->Value());

        // Leaving the Loops tab carries the page its selector shows.
        if (Platform::Popup_Menu* loops_page = w->Popup("R_Show_PageA_Main"))
            loops_page->Set_List_Index(12);
        // Set before the tab change below, which is what hands this page number to the Tap Relay
        // page.
        w->Last_Show_Page = 12;
        tabs->Set_Value(1);
        // Page 12 starts at number 120, counted from zero. Row 8 would be 128, past the last
        // number 127, so it is hidden.
        QVERIFY(p.R_Local_OnOff(8)->isHidden());
        QCOMPARE(p.R_Local_DynamicText_No_Main(0)->Text(), QStringLiteral("120"));
        Window_Main_Discard();
    }

    // Every caption, label and pop-up item of the two pages fits its control in the toolkit's font.
    void noTextIsCut()
    {
        // Text widths depend on the font, so the measurements below count only with the expected
        // family.
        REQUIRE_FONT(QApplication::font(), Text_Fonts::Ui_Family());
        Window w;
        QStringList cut;
        for (const QString& name : w.registry.Names()) {
            const QList<int> indexes = w.registry.Indexes(name);
            // A name without indexes is a single control and is looked up once with -1; otherwise
            // each element is measured, because elements can differ in width and text.
            for (int index : indexes.isEmpty() ? QList<int>{-1} : indexes) {
                QWidget* c = w.registry.Find(name, index);
                const QString id = index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
                const QFontMetrics fm(c->font());
                if (auto* menu = dynamic_cast<Platform::Popup_Menu*>(c)) {
                    cut << Cut_Popup_Items(menu);
                } else if (auto* box = dynamic_cast<QCheckBox*>(c)) {
                    const QStyle* s = box->style();
                    // The indicator and its gap take room from the text. With an indicator of 13,
                    // a gap of 6 and a text of 82, a box 100 wide needs 101 and is reported; an
                    // exact fit passes.
                    if (s->pixelMetric(QStyle::PM_IndicatorWidth) + s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing)
                            + fm.horizontalAdvance(box->text()) > box->width())
                        cut << id;
                } else if (auto* radio = dynamic_cast<QRadioButton*>(c)) {
                    const QStyle* s = radio->style();
                    if (s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing)
                            + fm.horizontalAdvance(radio->text()) > radio->width())
                        cut << id;
                } else if (auto* button = dynamic_cast<QPushButton*>(c)) {
                    // The size hint includes the button's frame and margins as well as its text.
                    if (button->sizeHint().width() > button->width())
                        cut << id;
                } else if (auto* label = dynamic_cast<QLabel*>(c)) {
                    // Labels with word wrap are left out, as the width of their text on one line
                    // says nothing about whether it fits.
                    if (!label->wordWrap() && fm.horizontalAdvance(label->text()) > label->width())
                        cut << id;
                }
            }
        }
        // Controls are collected first and checked once, so a failure names all that were found
        // and not just the first.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    // Renders the pages to the folder KELMIRAN_SCREENSHOTS names.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        // An unset variable and an empty one both skip the test, so an ordinary run writes no
        // pictures.
        if (folder.isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set");
        QDir().mkpath(folder);
        KelmiranApp& app = App();
        const QStringList names{"Clean", "Crunch", "Lead", "Solo Boost", "", "Ambient", "Clean Delay", "", "Fuzz", "Acoustic"};
        // Ten names fill presets 0 to 9, and the two empty ones show how unnamed rows look.
        for (int i = 0; i < names.size(); ++i)
            app.Presets_Array[i]->Name = names[i];
        app.Presets_Array[2]->R_Local_Values = 1;
        app.Presets_Array[3]->R_Local_Values = 1;
        app.R_Local_Names_Array[0] = QStringLiteral("Tap Amp");
        Window w;
        w.content.show();
        // The presets and the name are already in place, so the controls can be filled from them.
        // The preset names and the unit's text are set by separate calls and must also come before
        // the first picture.
        w.Distribute();
        w.Rewrite_Preset_Names();
        w.page->Set_R_Local_Text_Unit(app.R_Local_Names_Array[0]);
        w.Tabs()->Set_Value(1);
        // save() returns false when the picture cannot be written, which fails the test.
        QVERIFY(w.content.grab().save(folder + QStringLiteral("/advanced_tap_relay.png")));
        // The second picture shows the same tab with the programmable switch chosen and a switch
        // number selected, so both changes come after the first picture is taken.
        w.page->R_Local_use_as_prog_Switch()->Set_Value(true);
        w.page->R_Local_SW_No()->Set_List_Index(2);
        QVERIFY(w.content.grab().save(folder + QStringLiteral("/advanced_tap_relay_switch.png")));
        w.Tabs()->Set_Value(4);
        QVERIFY(w.content.grab().save(folder + QStringLiteral("/advanced_basic_settings.png")));
    }
};

// Supplies main() with a QApplication for the widgets. The moc include after it is needed because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestTapRelayBasicLayouts)
#include "tst_tap_relay_basic_layouts.moc"
