// Both pedal pages as their layouts make them, in the real Advanced Settings window: a sample of
// positions, captions, item lists and ranges held against the design tables, the states before the
// first filling, the model choice that swaps the pages, and that nothing of a page is cut off.
#include "../advanced/tst_advanced_fixture.h"
#include "Text_Fonts.h"

#include "pedals/Sorvendix_Page.h"
#include "pedals/Wah_Page.h"
#include "platform/LayoutBuilder.h"

#include <QDir>
#include <QFontMetrics>

using namespace AdvancedFixture;

namespace {
// Window coordinates as designed: the frame may shift its canvas, so measure from the tab panel.
QPoint Place(QWidget* c)
{
    // Subtracting the tab panel's actual position and adding its designed one, (19, 14), cancels
    // any shift of the canvas. With the panel at (9, 4) and a group at (9, 69), the difference (0,
    // 65) gives (19, 79).
    return Platform::Window_Position(c) - Platform::Window_Position(Window_Main()->TabPanel_Main()) + QPoint(19, 14);
}
QRect Design(QWidget* c) { return QRect(Place(c), c->size()); }
QString Caption(QWidget* c)
{
    if (auto* b = dynamic_cast<QAbstractButton*>(c))
        return b->text();
    if (auto* l = dynamic_cast<QLabel*>(c))
        return l->text();
    return QStringLiteral("<none>");
}
// Both pages' layouts alone, with no handler bound and no filling: the design states.
struct Bare {
    QWidget content;
    Platform::Control_Registry registry;
    Bare()
    {
        content.resize(1010, 560);
        Platform::Layout_Builder builder(&content, &registry, Platform::Resolve_From({}));
        // A plain tab panel with the name, place and size of the real one is built before the two
        // pages' layouts. Tab 6 is selected, as init does in the real window.
        builder.Build_From_Json(R"({"controls": [{"Kind": "tab_panel", "Name": "TabPanel_Main", "Left": 19, "Top": 14,
            "Width": 964, "Height": 515, "Tabs": ["1", "2", "3", "4", "5", "6", "7", "8"], "Value": 6}]})");
        for (const QString& file : Sorvendix_Page::Layout_Files() + Wah_Page::Layout_Files())
            builder.Build_From_Resource(file);
    }
    template <class T>
    T* Get(const char* name, int index = -1) const
    {
        // The index picks one of several controls sharing a name, such as the two Wah_Bypass
        // buttons; -1 is for a control that stands alone.
        return registry.Get<T>(QString::fromLatin1(name), index);
    }
    bool Radio(const char* name, int index) const { return Get<Platform::Radio_Button>(name, index)->Value(); }
    bool Check(const char* name) const { return Get<Platform::Check_Box>(name)->Value(); }
    QString Menu(const char* name) const { return Get<Platform::Popup_Menu>(name)->Text(); }
};
}  // namespace

// Holds the two pedal pages against their design, mostly in a fresh real window for each test and
// data row. Building that window already fills the controls, so the states before the filling are
// read from Bare, which builds the layouts alone. Positions go through Place and so do not depend
// on how the frame has moved its canvas. Choosing a model in the selector changes both the visible
// page and the stored model, so the tests of the Tarnwick page in place select it first.
class TestPedalLayouts : public QObject {
    Q_OBJECT
    Window_Main_Class* w = nullptr;

private slots:
    void init()
    {
        w = Fresh_Window(false);  // the real layouts
        w->TabPanel_Main()->Set_Value(6);
    }
    void cleanupTestCase()
    {
        // The window is discarded before the application object whose settings it shows.
        Window_Main_Discard();
        App_Discard_Instance();
    }

    void buildsWithoutErrorsOrEdits()
    {
        QVERIFY2(w->Layout_Errors().isEmpty(), qPrintable(w->Layout_Errors().join('\n')));
        QVERIFY(w->Wah() && w->Sorvendix());
        // Filling the controls while the window is built must not count as an edit by the user, so
        // nothing may be marked for saving.
        QVERIFY(!App().Item_Flag(0, QStringLiteral("FileSaveWah")));
    }

    // Each row gives a control's name, its index (-1 if it stands alone), its rectangle in design
    // coordinates and the name of its parent. An empty parent leaves the parent unchecked.
    void geometryAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("parent");
        // Sorvendix page: one control of each table.
        QTest::newRow("sv group") << "Sorvendix_GroupBox" << -1 << QRect(19, 79, 964, 450) << "";
        QTest::newRow("sv list") << "Sorvendix_Listbox_Presets" << -1 << QRect(39, 129, 178, 290) << "Sorvendix_Placard_PresetList";
        QTest::newRow("sv store") << "Sorvendix_Btn_Preset_Store" << -1 << QRect(38, 487, 178, 22) << "Sorvendix_Placard_PresetList";
        QTest::newRow("sv mode") << "Sorvendix_OperationMode" << -1 << QRect(360, 96, 186, 20) << "Sorvendix_Placard_OperationMode";
        QTest::newRow("sv tap") << "Sorvendix_Setting_Tap_CC" << -1 << QRect(897, 178, 65, 20) << "Sorvendix_Rectangle_Settings_Midi";
        QTest::newRow("sv gain") << "Sorvendix_OutputGain" << -1 << QRect(335, 447, 384, 16) << "Sorvendix_Canvas_OutputGain";
        QTest::newRow("sv log") << "Sorvendix_VCA_Curve_Select" << 1 << QRect(402, 487, 48, 20) << "Sorvendix_Canvas_lin_log";
        QTest::newRow("sv freq label") << "Sorvendix_Value_Frequency" << -1 << QRect(605, 217, 93, 20) << "Sorvendix_Canvas_WahD";
        QTest::newRow("sv pos add") << "Sorvendix_Pos_Add" << -1 << QRect(540, 148, 38, 27) << "Sorvendix_Canvas_WahA";
        QTest::newRow("sv fine") << "Sorvendix_Setting_TunerPitch_fine" << -1 << QRect(897, 319, 65, 20) << "Sorvendix_Rectangle_Settings_Tuner";
        QTest::newRow("sv decay") << "Sorvendix_AutoWah_Decay" << -1 << QRect(335, 479, 384, 16) << "Sorvendix_Canvas_AutoWah_Dyn";
        QTest::newRow("sv pairing") << "Rectangle1" << -1 << QRect(960, 121, 10, 10) << "Sorvendix_GroupBox";
        QTest::newRow("sv firmware") << "Sorvendix_FW_Version_Display" << -1 << QRect(739, 491, 222, 20) << "Rectangle2";
        // Tarnwick page, at its design place out of view.
        QTest::newRow("wah group") << "Wah_GroupBox" << -1 << QRect(1019, 79, 964, 450) << "";
        QTest::newRow("wah list") << "Wah_Listbox_Presets" << -1 << QRect(1039, 129, 178, 290) << "Wah_Placard2";
        QTest::newRow("wah bypass on") << "Wah_Bypass" << 1 << QRect(1325, 98, 53, 20) << "Wah_Placard_3B";
        QTest::newRow("wah thru") << "Wah_Midi_Out_or_Thru" << 1 << QRect(1671, 98, 52, 20) << "Wah_Rectangle_Basic_Settings";
        QTest::newRow("wah time2") << "Wah_Auto_Wah_Time2" << -1 << QRect(1897, 127, 64, 20) << "Wah_Rectangle_Basic_Settings_Auto_Wah_Timer";
        QTest::newRow("wah log") << "Wah_VCA_Curve_Select" << 1 << QRect(1671, 162, 48, 20) << "Wah_Canvas2";
        QTest::newRow("wah peak") << "Wah_Auto_Wah_Curve" << 1 << QRect(1582, 283, 54, 20) << "Wah_Placard_6";
        QTest::newRow("wah q") << "Wah_Q" << -1 << QRect(1382, 355, 384, 16) << "Wah_Groupbox_Wah";
        QTest::newRow("wah contour") << "Wah_Contour" << -1 << QRect(1382, 491, 384, 16) << "Wah_GroupBox_Contour";
        QTest::newRow("wah read all") << "Wah_Btn_Read_DidIro" << -1 << QRect(1133, 427, 84, 22) << "Wah_GroupBox";
        QTest::newRow("model") << "Wah_Effects_Model_Selector" << -1 << QRect(99, 51, 174, 20) << "";
    }
    void geometryAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QRect, rect);
        QFETCH(QString, parent);
        QWidget* c = w->Controls().Find(name, index);
        // Stops with the control's name if it is not found, before its position and size are read.
        QVERIFY2(c, qPrintable(name));
        QCOMPARE(Design(c), rect);
        // A control can stand in the right place and still sit in the wrong frame; it would then
        // be moved, hidden or disabled with the wrong group.
        if (!parent.isEmpty())
            QCOMPARE(c->parentWidget(), w->Controls().Find(parent));
    }

    void captionsItemsAndRanges()
    {
        Sorvendix_Page& s = *w->Sorvendix();
        Wah_Page& t = *w->Wah();
        // Lists count from 0, so entry 8 is the last of the nine modes.
        QCOMPARE(s.Sorvendix_OperationMode()->List(8), QStringLiteral("Tuner"));
        QCOMPARE(s.Sorvendix_OperationMode()->List_Count(), 9);
        QCOMPARE(s.Sorvendix_Setting_Tap_CC()->List_Count(), 120);
        QCOMPARE(s.Sorvendix_Setting_Tap_CC()->Text(), QStringLiteral("14"));
        QCOMPARE(s.Sorvendix_Setting_TunerPitch_corse()->Text(), QStringLiteral("440"));
        QCOMPARE(s.Sorvendix_Setting_TunerPitch_corse()->List(20), QStringLiteral("450"));
        // Entry i stands for (i - 50) / 100: entry 0 is -0.50, entry 49 is -0.01 and entry 100 is
        // +0.50. The zero in the middle is written without decimals, and positive values carry a
        // plus sign.
        Platform::Popup_Menu* fine = s.Sorvendix_Setting_TunerPitch_fine();
        QCOMPARE(fine->List_Count(), 101);
        QCOMPARE(fine->List(0), QStringLiteral("-0.50"));
        QCOMPARE(fine->List(49), QStringLiteral("-0.01"));
        QCOMPARE(fine->Text(), QStringLiteral("0"));
        QCOMPARE(fine->List(100), QStringLiteral("+0.50"));
        // Both pages offer the same times. The samples fit steps of 0.02 from entry 1 on: entry 46
        // is 0.10 + 45 * 0.02 = 1.00, and entry 126 is 0.10 + 125 * 0.02 = 2.60. The last entry is
        // a word, so code turning an index into a time has to treat 127 apart.
        for (Platform::Popup_Menu* time : {s.Sorvendix_Setting_Disable_Time(), t.Wah_Disable_Time()}) {
            QCOMPARE(time->List_Count(), 128);
            QCOMPARE(time->List(1), QStringLiteral("0.10"));
            QCOMPARE(time->List(46), QStringLiteral("1.00"));
            QCOMPARE(time->List(126), QStringLiteral("2.60"));
            QCOMPARE(time->List(127), QStringLiteral("Never"));
            QCOMPARE(time->Text(), QStringLiteral("0.40"));
        }
        QCOMPARE(s.Sorvendix_AutoWah_Mode()->List(6), QStringLiteral("tba"));
        QCOMPARE(s.Sorvendix_Setting_Sensivity()->List_Count(), 4);
        QCOMPARE(s.Sorvendix_AutoWah_CycleTime_Fine()->maximum(), 99);
        QCOMPARE(t.Wah_OutputGain()->maximum(), 125);
        QCOMPARE(t.Wah_Auto_Wah_Time1()->List(50), QStringLiteral("50"));
        // This list pads to two digits, so entry 7 reads "07".
        QCOMPARE(t.Wah_Auto_Wah_Time2()->List(7), QStringLiteral("07"));
        QCOMPARE(t.Wah_Tap_CC()->List(119), QStringLiteral("119"));
        // Captions are compared letter for letter with what the layouts hold, so a change of
        // wording there needs the same change here.
        QCOMPARE(Caption(s.Sorvendix_AutoWah_SenseInvert()), QStringLiteral("Invert_Sense"));
        QCOMPARE(Caption(s.Sorvendix_StaticText_Settings_SignalTracking_Sensivity()), QStringLiteral("Sensivity:"));
        QCOMPARE(Caption(s.Sorvendix_Btn_Preset_Store()), QStringLiteral("Save Preset as ..."));
        QCOMPARE(Caption(t.Wah_StaticText14()), QStringLiteral("1.0=Wide / 3.5=Steep"));
        // The window's construction shows the basic settings as they stand, no version read yet.
        QCOMPARE(Caption(t.Wah_FW_Version_Display()), QStringLiteral("Firmware Version: 0.00"));
        QCOMPARE(Caption(t.Wah_Midi_Value_Display()), QStringLiteral("Midi Display"));
        // Sliders report on release only.
        QVERIFY(!s.Sorvendix_Range()->hasTracking());
        QVERIFY(!t.Wah_Frequency()->hasTracking());
    }

    void statesBeforeTheFirstFilling()
    {
        // Built apart from the window of this test, whose construction has already put the current
        // settings into its controls.
        const Bare b;
        QVERIFY(b.Radio("Sorvendix_VCA_Curve_Select", 0) && !b.Radio("Sorvendix_VCA_Curve_Select", 1));
        // Two menu texts are joined for one comparison: "DidIro" from the mode and "Omni" from the
        // channel.
        QCOMPARE(b.Menu("Sorvendix_OperationMode") + b.Menu("Sorvendix_Setting_Midi_RXCH"), QStringLiteral("DidIroOmni"));
        // Bare's content is not shown, so isVisible would be false for everything in it;
        // Own_Visible asks for the control's own setting instead.
        QVERIFY(!Platform::Own_Visible(b.Get<QWidget>("Sorvendix_Placard_Auto_DidIro")));
        QVERIFY(!Platform::Own_Visible(b.Get<QWidget>("Sorvendix_Midi_Value_Display")));
        QVERIFY(!Platform::Own_Visible(b.Get<QWidget>("PushButton1")));
        QVERIFY(!Platform::Own_Visible(b.Get<QWidget>("Sorvendix_Btn_AutoWah_ShowHide")));
        // Only the label starts out disabled; the slider it belongs to is usable, as the next
        // check shows.
        QVERIFY(!Platform::Own_Enabled(b.Get<QWidget>("Sorvendix_StaticText_WahRange")));
        QVERIFY(b.Get<QWidget>("Sorvendix_Range")->isEnabled());
        QVERIFY(!Platform::Own_Enabled(b.Get<QWidget>("Sorvendix_StaticText_Settings_LatchTolerance")));
        QCOMPARE(b.Get<Platform::Slider>("Sorvendix_Range")->Value(), 118);
        QVERIFY(b.Radio("Wah_Bypass", 1) && b.Radio("Wah_Midi_Out_or_Thru", 1));
        QVERIFY(b.Radio("Wah_VCA_Select", 0) && b.Radio("Wah_VCA_Curve_Select", 0) && b.Radio("Wah_Auto_Wah_Curve", 0));
        QVERIFY(b.Check("Wah_Enable_DidIro") && !b.Check("Wah_Auto_Wah"));
        // Joined again: with the second list padded to two digits, "999" reads as 9 followed by
        // 99.
        QCOMPARE(b.Menu("Wah_Auto_Wah_Time1") + b.Menu("Wah_Auto_Wah_Time2"), QStringLiteral("999"));
        QVERIFY(!b.Get<QWidget>("Wah_Btn_Read_Preset")->isEnabled() && !b.Get<QWidget>("Wah_Btn_Read_DidIro")->isEnabled());
        // Disabled by its rectangle only: usable again with the rectangle.
        QVERIFY(Platform::Own_Enabled(b.Get<QWidget>("Wah_Disable_Time")));
        QVERIFY(!b.Get<QWidget>("Wah_Disable_Time")->isEnabled());
        QVERIFY(!b.Get<QWidget>("Wah_VCA_Low_Val")->isEnabled());
        QCOMPARE(b.Get<Platform::Slider>("Wah_Frequency")->Value(), 113);
        QCOMPARE(b.Menu("Wah_Effects_Model_Selector"), QStringLiteral("Sorvendix"));
        // The three radio pairs of the Tarnwick page do not clear each other.
        b.Get<Platform::Radio_Button>("Wah_Auto_Wah_Curve", 1)->click();
        b.Get<Platform::Radio_Button>("Wah_VCA_Curve_Select", 1)->click();
        // Qt makes radio buttons under one parent exclude each other unless they are grouped.
        // After a click in two of the pairs, the third, Wah_VCA_Select, must still have its first
        // button on.
        QVERIFY(b.Radio("Wah_Auto_Wah_Curve", 1) && !b.Radio("Wah_Auto_Wah_Curve", 0));
        QVERIFY(b.Radio("Wah_VCA_Select", 0) && b.Radio("Wah_VCA_Curve_Select", 1));
    }

    // Choosing a model shows its page where the Sorvendix page stands; the selector stays above both.
    void modelChoiceSwapsThePages()
    {
        Wah_Page& t = *w->Wah();
        // isVisible is true only when the window itself is shown, so the page checks below need
        // this.
        w->show();
        // Setting the index runs the selector's change handling, as a choice by the user would;
        // the page swap and the stored model both come from it.
        t.Wah_Effects_Model_Selector()->Set_List_Index(0);
        QVERIFY(t.Wah_GroupBox()->isVisible());
        QVERIFY(!w->Sorvendix()->Sorvendix_GroupBox()->isVisible());
        // The page is designed 1000 pixels to the right, at x 1019, and moves to x 19 when chosen.
        // Its children come along: the preset list goes from 1039 to 39.
        QCOMPARE(Place(t.Wah_GroupBox()), QPoint(19, 79));
        QCOMPARE(Place(t.Wah_Placard_5()), QPoint(225, 153));
        QCOMPARE(Place(t.Wah_Listbox_Presets()), QPoint(39, 129));
        // This entry keeps the chosen model as its list index: 0 for Tarnwick, 1 for Sorvendix.
        QCOMPARE(App().Basic_Settings_Array[59], byte(0));
        t.Wah_Effects_Model_Selector()->Set_List_Index(1);
        QVERIFY(!t.Wah_GroupBox()->isVisible());
        QVERIFY(w->Sorvendix()->Sorvendix_GroupBox()->isVisible());
        QCOMPARE(App().Basic_Settings_Array[59], byte(1));
        // The selector belongs to neither page's group, so swapping them must leave it in place
        // and the user able to switch back.
        QCOMPARE(Place(t.Wah_Effects_Model_Selector()), QPoint(99, 51));
        w->hide();
    }

    // No caption or item of either page is wider than its control.
    void noTextIsCutOff()
    {
        // Text widths depend on the font, so the measurements hold only with the family the
        // program uses for its controls.
        REQUIRE_FONT(QApplication::font(), Text_Fonts::Ui_Family());
        QStringList cut;
        for (const QString& name : w->Controls().Names()) {
            // The prefixes pick out the two pages; controls with other names, such as Rectangle1,
            // are passed over.
            if (!name.startsWith(QLatin1String("Sorvendix_")) && !name.startsWith(QLatin1String("Wah_")))
                continue;
            QList<int> indexes = w->Controls().Indexes(name);
            // A control that stands alone has no indexes; -1 gets it one pass through the loop
            // below.
            if (indexes.isEmpty())
                indexes << -1;
            for (int i : indexes) {
                QWidget* c = w->Controls().Find(name, i);
                if (!Platform::Own_Visible(c))
                    continue;  // hidden by design until code writes it
                int room = c->width();
                QString text;
                if (auto* l = dynamic_cast<QLabel*>(c))
                    text = l->text();
                else if (auto* b = dynamic_cast<QAbstractButton*>(c)) {
                    text = b->text();
                    // A push button loses 4 pixels to its frame, a check box or radio button 22 to
                    // its mark and gap. Wah_Bypass 1, 53 pixels wide, so has 31 left for its
                    // caption.
                    room -= dynamic_cast<QPushButton*>(c) ? 4 : 22;  // frame, or box or circle and gap
                } else if (auto* p = dynamic_cast<QComboBox*>(c)) {
                    // Keeps an item only if it is too wide, the last such one winning; if all fit,
                    // text stays empty and nothing is reported. A menu 65 pixels wide has 41 for
                    // its items, the other 24 being set aside.
                    for (int k = 0; k < p->count(); ++k)
                        if (QFontMetrics(p->font()).horizontalAdvance(p->itemText(k)) > room - 24)
                            text = p->itemText(k);
                    // Taken off after the loop, which subtracts the 24 itself; doing it earlier
                    // would count them twice. The check below then reaches the same verdict on the
                    // item kept.
                    room -= 24;
                }
                if (!text.isEmpty() && QFontMetrics(c->font()).horizontalAdvance(text) > room)
                    cut << name + QStringLiteral(" \"") + text + QLatin1Char('"');
            }
        }
        // Every text that is too wide is collected first, so one failure lists them all.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    // Renders both pages to docs/screenshots when KELMIRAN_SCREENSHOTS names the folder.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set");
        QDir().mkpath(folder);
        w->show();
        Sorvendix_Page& s = *w->Sorvendix();
        QVERIFY(w->grab().save(folder + QStringLiteral("/advanced_sorvendix.png")));
        // Each picture builds on the clicks before it, so the order of the steps decides what is
        // shown: the tremolo picture is taken with this click still in effect.
        s.Sorvendix_Auto_Wah()->click();
        QVERIFY(w->grab().save(folder + QStringLiteral("/advanced_sorvendix_auto_wah.png")));
        s.Sorvendix_OperationMode()->Set_List_Index(4);
        QVERIFY(w->grab().save(folder + QStringLiteral("/advanced_sorvendix_tremolo.png")));
        Wah_Page& t = *w->Wah();
        // Brings the Tarnwick page into view; the clicks that follow act on its controls.
        t.Wah_Effects_Model_Selector()->Set_List_Index(0);
        QVERIFY(w->grab().save(folder + QStringLiteral("/advanced_wah.png")));
        // Leaves the state the layout starts with, in which the second bypass button and the first
        // VCA button are on, before the last picture is taken.
        t.Wah_Bypass(1)->click();
        t.Wah_VCA_Select(1)->click();
        QVERIFY(w->grab().save(folder + QStringLiteral("/advanced_wah_volume.png")));
        w->hide();
    }
};

QTEST_MAIN(TestPedalLayouts)
#include "tst_pedal_layouts.moc"
