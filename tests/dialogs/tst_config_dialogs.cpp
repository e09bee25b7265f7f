// The configuration dialogs driven through their openers: what each shows, what it refuses and
// the exact bytes OK writes; Cancel writing nothing. Also every dialog's layout against its design.
#include "Cut_Items.h"
#include "Modal_Watchdog.h"
#include "Text_Fonts.h"
#include "app/App.h"
#include "app/Menus.h"
#include "dialogs/Dialog_Openers.h"
#include "dialogs/Dialog_Support.h"
#include "dialogs/Window_Bank_Spez_Functions.h"
#include "dialogs/Window_CC_Scale_Dialog.h"
#include "dialogs/Window_CurveInputDialog.h"
#include "dialogs/Window_Display_Text.h"
#include "dialogs/Window_Expression_Pedal_Config.h"
#include "dialogs/Window_Multiple_Tap_Dialog.h"
#include "dialogs/Window_NumOf_IA_SW_used.h"
#include "dialogs/Window_PresetStoreDialog.h"
#include "dialogs/Window_PresetToggleDialog.h"
#include "dialogs/Window_Wah_Expression_Pedal_Calibration.h"
#include "platform/Dialogs.h"

#include <QtTest>

#include <memory>

using Dialog_Support::Shared_Instance;

namespace {
// Gives the base class its default of 5000. The tests around the blocking Ask_ calls put one on
// the stack just before the call and check afterwards that fired is still false. A failed QVERIFY
// in a queued driver leaves only the driver, so the dialog can stay up with nobody left to answer
// it.
struct Watchdog : Modal_Watchdog {
    explicit Watchdog(int ms = 5000) : Modal_Watchdog(ms) {}
};

// The reference reaches into the object App() returns now. init() discards that instance before
// each test, so take the reference anew in each test and don't keep it in a member. n must be a
// valid index of Presets_Array.
Preset& Sound(int n) { return *App().Presets_Array[n]; }

// Builds a fresh dialog that the caller owns, apart from the one Shared_Instance gives the opener
// tests. An unknown name gives nullptr, which layoutsMatchDesign checks. A new dialog needs a line
// here, a row in layoutsMatchDesign_data and an entry in the list in captionsFit.
std::unique_ptr<Dialog_Window> Make(const QString& cls)
{
    if (cls == "Window_CC_Scale_Dialog") return std::make_unique<Window_CC_Scale_Dialog>();
    if (cls == "Window_Bank_Spez_Functions") return std::make_unique<Window_Bank_Spez_Functions>();
    if (cls == "Window_PresetToggleDialog") return std::make_unique<Window_PresetToggleDialog>();
    if (cls == "Window_Multiple_Tap_Dialog") return std::make_unique<Window_Multiple_Tap_Dialog>();
    if (cls == "Window_Expression_Pedal_Config") return std::make_unique<Window_Expression_Pedal_Config>();
    if (cls == "Window_NumOf_IA_SW_used") return std::make_unique<Window_NumOf_IA_SW_used>();
    if (cls == "Window_Display_Text") return std::make_unique<Window_Display_Text>();
    if (cls == "Window_Wah_Expression_Pedal_Calibration") return std::make_unique<Window_Wah_Expression_Pedal_Calibration>();
    if (cls == "Window_PresetStoreDialog") return std::make_unique<Window_PresetStoreDialog>();
    if (cls == "Window_CurveInputDialog") return std::make_unique<Window_CurveInputDialog>();
    return nullptr;
}

// Reduces a control to one comparable string. A pop-up gives its current text and its number of
// entries, so "16/120" means that 16 is showing and the menu has 120 rows. A widget of another
// kind, such as a canvas, gives an empty string, and its row in the table has an empty caption to
// match.
QString Caption(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* p = qobject_cast<QComboBox*>(w)) return p->currentText() + "/" + QString::number(p->count());
    if (auto* f = qobject_cast<QLineEdit*>(w)) return f->text();
    return QString();
}
}  // namespace

// Two kinds of opener are driven in two ways. An Open_ function returns with the dialog up, and
// the test then reaches it through Shared_Instance. An Ask_ function returns only when the dialog
// has been answered, so the test queues a driver first and compares what the driver recorded
// afterwards. In both cases the result is read from the settings bytes in App(), the returned
// value or the counters of the seam.
class TestConfigDialogs : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The old instance goes first, so that settings bytes and menu flags changed by one test
        // don't reach the next. The tests compare Beep_Count() with fixed numbers such as 0 or 1,
        // which holds only when the seam's records start empty.
        App_Discard_Instance();
        Platform::Seam::Enable(true);
        Platform::Seam::Clear();
        Dialogs::Clear_Seams();
        // A driver left in the queue by a test that failed early would otherwise meet the dialog
        // of a later test.
        Dialog_Window::Clear_Drivers();
        MenuBar_Main();
        MenuBar_Easy_Setup();
    }
    // A failed check returns from the test function at once, before the lines that close its
    // dialog, so what is still open is closed here. topLevelWidgets() returns a list of its own,
    // which closing a window doesn't disturb.
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<Dialog_Window*>(w))
                d->Close();
    }

    // --- Layouts ---

    void layoutsMatchDesign_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        // name[$index] caption left top width height, one control per entry
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("scale") << "Window_CC_Scale_Dialog" << "Scale" << QSize(173, 200) << QStringList{
            "CC_Scale_Text_Preset_No|Preset No:|20|14|92|20", "CC_Scale_Preset_No|0|117|15|36|20",
            "CC_Scale_Text_Scale|Scale (%):|20|39|92|20", "CC_Scale_Percent||117|38|36|20",
            "CC_Scale_Text_Scale1|Lowest Value:|20|59|92|20", "CC_Scale_loweset_Val||117|59|36|20",
            "CC_Scale_Text_invert|Invert direction:|20|80|109|20", "CC_Scale_invert||135|80|18|20",
            "CC_Scale_Text_Midi_CH|Send Channel:|20|101|97|20", "CC_Scale_Midi_TX_Channel||117|101|36|20",
            "CC_Scale_Btn_Reset|Reset|57|133|60|22", "CC_Scale_Btn_Cancel|Cancel|20|166|60|22",
            "CC_Scale_Btn_OK|OK|93|166|60|22"};
        // The tops are not evenly spaced: the steps are 24, 24, 22, 21, 24, 24 and 22. That is why
        // the eight boxes are listed one by one here, while the multiple tap rows below are only
        // sampled.
        QTest::newRow("special") << "Window_Bank_Spez_Functions" << "Special Functions" << QSize(200, 250) << QStringList{
            "Label1|Special Functions:|11|6|176|20", "Spez_Function$0|Not used|9|29|180|20",
            "Spez_Function$1|Not used|9|53|180|20", "Spez_Function$2|Not used|9|77|180|20",
            "Spez_Function$3|Not used|9|99|180|20", "Spez_Function$4|Not used|9|120|180|20",
            "Spez_Function$5|Not used|9|144|180|20", "Spez_Function$6|Not used|9|168|180|20",
            "Spez_Function$7|Use CC32 for Bankselect|9|190|180|20", "Btn_OK|OK|70|219|60|22"};
        QTest::newRow("toggle") << "Window_PresetToggleDialog" << "Preset Number" << QSize(180, 111) << QStringList{
            "Str_Input_Text1|Toggle Preset Number|20|14|180|20", "Str_Input_Text_old_Number|0|20|40|34|20",
            "Str_Text|<=>|62|40|34|20", "Str_Input_Name||100|39|60|24", "Str_Input_BtnOk|OK|20|74|60|20",
            "Str_Input_BtnCancel|Cancel|100|74|60|20"};
        // Only some of the eight rows are listed. They lie 25 apart, so row 7 is expected at 60 +
        // 7 * 25 = 235. The outputs and radio buttons sit one pixel lower than the pop-ups: row 3
        // has its pop-up top at 60 + 3 * 25 = 135 and its outputs at 136.
        QTest::newRow("multiple tap") << "Window_Multiple_Tap_Dialog" << "Multiple Tap" << QSize(516, 316) << QStringList{
            "Multiple_Tap_StaticText1|Send Multiple Tap Commands|20|14|204|16",
            "Multiple_Tap_StaticText2|CC No.|20|40|57|16", "Multiple_Tap_StaticText3|MIDI Channel / Output|104|40|159|16",
            "Multiple_Tap_CC_No$0|16/120|18|60|64|20", "Multiple_Tap_CC_No$7|16/120|18|235|64|20",
            "Multiple_Tap_Midi_CH$0|1/16|102|60|58|20", "Multiple_Tap_Midi_CH$7|8/16|102|235|58|20",
            "Multiple_Tap_OutA$3|Out A|182|136|60|20", "Multiple_Tap_OutB$3|Out B|252|136|60|20",
            "Multiple_Tap_Canvas111||323|135|192|22", "Multiple_Tap_Canvas12||323|159|192|22",
            "Multiple_Tap_Canvas1111||323|234|192|22",
            "Multiple_Tap_Momentary$3|Momentary|325|136|100|20", "Multiple_Tap_Latching$3|Latching|424|136|80|20",
            "Multiple_Tap_Momentary$4|Momentary|325|160|100|20", "Multiple_Tap_Latching$7|Latching|424|235|80|20",
            "Multiple_Tap_Btn_Cancel|Cancel|182|274|60|22", "Multiple_Tap_Btn_OK|OK|252|274|60|22"};
        QTest::newRow("pedal target") << "Window_Expression_Pedal_Config" << "Name" << QSize(220, 190) << QStringList{
            "Text_Rig_Expression_Pedal_Setup|Expression Pedal Setup|20|11|149|18",
            "Text_Rig_Expression_Pedal_Setup1|Unit to be controlled:|20|41|180|18", "PopUp_Device|Default/1|20|62|180|20",
            "Text_Rig_Expression_Pedal_Setup2|Parameter to be controlled:|20|91|180|18",
            "PopUp_CC|Default/1|20|113|180|20", "Num_Input_BtnOk|OK|140|149|60|20"};
        // The line break in the first caption is part of the label's text. It is compared as it
        // stands here, and captionsFit measures the two lines apart.
        QTest::newRow("instant access") << "Window_NumOf_IA_SW_used" << "Name" << QSize(189, 132) << QStringList{
            "Num_Input_Text|Number of used \nInstant Access Switches|20|15|149|41", "Num_Input_Value|1/6|20|63|60|20",
            "Num_Input_BtnOk|OK|20|92|60|20"};
        QTest::newRow("display text") << "Window_Display_Text" << "Write Text to Display" << QSize(198, 302) << QStringList{
            "Str_Input_Name$0||20|24|158|24", "Str_Input_Name$3||20|114|158|24", "Transition$0|Switch|20|150|70|20",
            "Transition$1|Blink|107|150|70|20", "Transition$2|Scroll|20|175|70|20",
            "Send_to_all_Displays|Send to all Displays|20|200|158|20",
            "Str_Input_Btn_Write|Write to Display|20|231|158|20", "Str_Input_Btn_Close|Finish|20|262|158|20"};
        QTest::newRow("calibration") << "Window_Wah_Expression_Pedal_Calibration" << "Calibration" << QSize(320, 200)
                                     << QStringList{"Exp_Calib_Text_Preset_No|Expression Pedal Calibration:|20|14|196|20",
                                                    "Exp_Calib_TextArea||20|46|280|100", "Exp_Calib_Input_BtnOk|OK|239|158|60|20",
                                                    "Exp_Calib_Input_BtnCancel|Cancel|20|160|60|20"};
        QTest::newRow("store") << "Window_PresetStoreDialog" << "Preset Number" << QSize(180, 180) << QStringList{
            "Str_Input_Text1|Preset Number:|20|14|140|20", "Str_Input_Preset_No||20|39|60|24",
            "Str_Input_Text11|Preset Name:|20|75|140|20", "Str_Input_Preset_Name||20|99|140|24",
            "Str_Input_BtnCancel|Cancel|20|140|60|20", "Str_Input_BtnOk|OK|100|140|60|20"};
        QTest::newRow("curve") << "Window_CurveInputDialog" << "DidIro Curve" << QSize(320, 403) << QStringList{
            "Str_Input_Text1|Paste the Curve Data here:|20|11|203|20", "Str_Input_Data||20|36|280|229",
            "Button_Load_Factory_Default|Load Factory Settings|20|284|280|26", "CurveSelector|VCA Curve A/6|20|325|280|23",
            "Str_Input_BtnOk|OK|78|363|60|20", "Str_Input_BtnCancel|Cancel|182|363|60|20"};
    }
    void layoutsMatchDesign()
    {
        QFETCH(QString, cls);
        QFETCH(QStringList, controls);
        // The dialog is built but not shown or run through its opener, so titles and captions are
        // those of the bare design. The label reads "Special Functions:" here, for example, but
        // "Special Functions (Slot 1)" once the opener has filled it.
        std::unique_ptr<Dialog_Window> d = Make(cls);
        QVERIFY(d);
        QCOMPARE(d->Layout_Errors(), QStringList());
        QTEST(d->windowTitle(), "title");
        QTEST(d->size(), "size");
        // With no close button in the title bar, the dialog's own controls are the way out, which
        // the tests on Escape below rely on too.
        QVERIFY(!(d->windowFlags() & Qt::WindowCloseButtonHint));
        // Only the display text window leaves the others usable: its display is chosen in a list.
        QCOMPARE(d->windowModality(), cls == "Window_Display_Text" ? Qt::NonModal : Qt::ApplicationModal);
        for (const QString& row : controls) {
            // split() keeps empty parts, so a row without a caption, such as
            // "CC_Scale_Percent||117|38|36|20", still has its rectangle in parts 2 to 5. A caption
            // in the table can therefore hold no bar of its own.
            const QStringList f = row.split('|');
            const QStringList id = f[0].split('$');
            // "Str_Input_Name$3" looks up element 3 of the control array Str_Input_Name. A name
            // without a dollar sign is looked up with -1, meaning a single control.
            QWidget* w = d->Controls().Find(id[0], id.size() > 1 ? id[1].toInt() : -1);
            QVERIFY2(w, qPrintable(f[0]));
            QCOMPARE(Caption(w), f[1]);
            const QRect expected(f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt());
            // The position comes from Window_Position() and not from pos(), which counts from the
            // parent widget and would give other numbers for a control nested in another one.
            QCOMPARE(QRect(Platform::Window_Position(w), w->size()), expected);
        }
    }

    // No caption or pop-up item of any dialog is cut in the toolkit's font.
    void captionsFit()
    {
        // The widths measured below depend on the font, so they say something about the design
        // only when the expected family is in use.
        REQUIRE_FONT(QApplication::font(), Text_Fonts::Ui_Family());
        const QStringList classes{"Window_CC_Scale_Dialog", "Window_Bank_Spez_Functions", "Window_PresetToggleDialog",
                                  "Window_Multiple_Tap_Dialog", "Window_Expression_Pedal_Config",
                                  "Window_NumOf_IA_SW_used", "Window_Display_Text",
                                  "Window_Wah_Expression_Pedal_Calibration", "Window_PresetStoreDialog",
                                  "Window_CurveInputDialog"};
        for (const QString& cls : classes) {
            std::unique_ptr<Dialog_Window> d = Make(cls);
            const QStringList cut = Cut_Popup_Items(d.get());
            QVERIFY2(cut.isEmpty(), qPrintable(cls + ": " + cut.join(QStringLiteral(", "))));
            for (QWidget* w : d->findChildren<QWidget*>()) {
                const QString text = Caption(w).section('/', 0, 0);
                // Text fields are left out because a line edit scrolls: text wider than the field
                // is normal there.
                if (text.isEmpty() || qobject_cast<QLineEdit*>(w))
                    continue;
                // The widest line counts, not the whole text, so "Number of used \nInstant Access
                // Switches" needs only the width of its longer line.
                int needed = 0;
                for (const QString& line : text.split('\n'))
                    needed = qMax(needed, w->fontMetrics().horizontalAdvance(line));
                // The extra pixels are room the control uses besides its text. A push button 60
                // wide passes with a caption of up to 52 pixels, a check box 100 wide with up to
                // 80.
                if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
                    needed += 20;  // the indicator and its gap
                else if (qobject_cast<QPushButton*>(w))
                    needed += 8;
                if (qobject_cast<QComboBox*>(w))
                    continue;  // their items are measured above
                QVERIFY2(needed <= w->width(), qPrintable(cls + ": " + w->objectName() + " needs " +
                                                          QString::number(needed) + " of " + QString::number(w->width())));
            }
        }
    }

    // Renders every dialog, filled as in use, to the folder KELMIRAN_SCREENSHOTS names.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        // Without the variable the test is reported as skipped, so an ordinary run writes no
        // pictures.
        if (folder.isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set");
        QDir().mkpath(folder);
        KelmiranApp& app = App();
        // QVERIFY in a lambda returns from the lambda only. A picture that can't be saved marks
        // the test as failed, and the remaining ones are still taken.
        auto shoot = [&folder](Dialog_Window* d, const QString& name) {
            QVERIFY(d->grab().save(folder + "/" + name + ".png"));
        };
        Sound(12).PC_Special_Function_Array[5] = 2;
        Sound(12).CC_Scale_Percent_Array[5] = 80;
        Dialogs::Open_CC_Scale_Dialog(12, 5, QPoint(), {});
        shoot(Shared_Instance<Window_CC_Scale_Dialog>(), "dialog_cc_scale");
        app.Basic_Settings_Array[49] = 0x81;
        Dialogs::Open_Slot_Special_Functions(1);
        shoot(Shared_Instance<Window_Bank_Spez_Functions>(), "dialog_slot_special_functions");
        for (int i = 0; i < 8; ++i) {
            // Rows 0, 3 and 6 get the bits 0x60 and the others 0x80, so that the picture shows
            // differing outputs and switch types. The low bits hold the channel less one: row 4
            // becomes 0x84, channel 5.
            app.Basic_Settings_Array[16 + i] = quint8(i | (i % 3 == 0 ? 0x60 : 0x80));
            app.Basic_Settings_Array[24 + i] = quint8(14 + i);
        }
        Dialogs::Open_Multiple_Tap_Dialog(QPoint(), {});
        shoot(Shared_Instance<Window_Multiple_Tap_Dialog>(), "dialog_multiple_tap");
        Dialogs::Open_Expression_Pedal_Config(0, QPoint(), {{"Amp", 1}, {"Delay", 2}}, {});
        shoot(Shared_Instance<Window_Expression_Pedal_Config>(), "dialog_expression_pedal");
        // Supplies a display number to the dialog opened next, so that no display has to be picked
        // in a list. It must be in place before the opener runs.
        Dialogs::Display_Target_Hook() = [] { return std::optional<quint8>(1); };
        Dialogs::Open_Display_Text_Dialog(QPoint());
        auto* text = Shared_Instance<Window_Display_Text>();
        text->Str_Input_Name(0)->Set_Text("Next song:");
        text->Str_Input_Name(1)->Set_Text("Highway Star");
        shoot(text, "dialog_display_text");
        // For the dialogs whose usual opener would wait for an answer: Show() returns at once, so
        // the picture can be taken. The lambda closes and deletes the dialog, so pass it one made
        // with new and don't touch the pointer afterwards.
        auto modal = [&shoot](auto* d, const QString& name) {
            d->Show();
            shoot(d, name);
            d->Close();
            delete d;
        };
        auto* toggle = new Window_PresetToggleDialog;
        toggle->input_text = "37";
        toggle->Str_Input_Text_old_Number()->Set_Text("12");
        modal(toggle, "dialog_preset_toggle");
        // The stored count is one more than the row of the pop-up, so 3 selects row 2.
        app.Foot_Controler_Settings_Array[0]->Spez_Function = 3;
        modal(new Window_NumOf_IA_SW_used, "dialog_instant_access");
        auto* calibration = new Window_Wah_Expression_Pedal_Calibration;
        calibration->Show();
        calibration->Exp_Calib_TextArea()->Set_Text(
            "Please move the Expression Pedal to it's lowest position (heel down) and then press OK");
        modal(calibration, "dialog_pedal_calibration");
        auto* store = new Window_PresetStoreDialog;
        store->Sorvendix = true;
        store->input_text = "5";
        store->Str_Input_Preset_Name()->Set_Text("Funk Wah");
        modal(store, "dialog_preset_store");
        auto* curve = new Window_CurveInputDialog;
        curve->Show();
        curve->CurveSelector()->Set_List_Index(2);
        curve->Button_Load_Factory_Default()->Push();
        shoot(curve, "dialog_curve_input");
        curve->Close();
        delete curve;
    }

    // --- Controller scaling ---

    void scaleShowsAndStores_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QList<int>>("stored");     // percent, lowest, special
        QTest::addColumn<QStringList>("shown");     // percent, lowest, invert (0/1), channel or "-" hidden
        QTest::addColumn<QString>("channel");       // set before OK ("=": leave)
        // The same three bytes after OK. In the special byte the top three bits survive, and the
        // low five hold the channel less one, or 0x10 for no channel. From 0xE5, channel 16 gives
        // 0xE0 + 15 = 0xEF and an emptied field gives 0xE0 + 0x10 = 0xF0.
        QTest::addColumn<QList<int>>("written");
        // What the callback reports: whether the slot now differs from 100 percent, lowest value 0
        // and no channel. The top three bits of the special byte don't count, so 0xF0 still gives
        // false.
        QTest::addColumn<bool>("box");
        QTest::newRow("reset values") << 5 << QList<int>{100, 0, 16} << QStringList{"100", "0", "0", ""} << "="
                                      << QList<int>{100, 0, 16} << false;
        // A stored 255 is shown as an empty percent field, and OK on the empty field writes 100
        // rather than putting 255 back.
        QTest::newRow("percent 255 empty, stores 100") << 1 << QList<int>{255, 0, 16} << QStringList{"", "0", "0", "-"}
                                                       << "=" << QList<int>{100, 0, 16} << false;
        // The lowest value and the invert mark share a byte: 200 = 128 + 72, so 72 is shown with
        // the box ticked, and OK joins the two to 200 again.
        QTest::newRow("lowest 200 inverted") << 0 << QList<int>{100, 200, 16} << QStringList{"100", "72", "1", "-"}
                                             << "=" << QList<int>{100, 200, 16} << true;
        QTest::newRow("channel 6 to 16") << 6 << QList<int>{100, 0, 0xE5} << QStringList{"100", "0", "0", "6"} << "16"
                                         << QList<int>{100, 0, 0xEF} << true;
        QTest::newRow("channel emptied") << 6 << QList<int>{100, 0, 0xE5} << QStringList{"100", "0", "0", "6"} << ""
                                         << QList<int>{100, 0, 0xF0} << false;
        // The slot keeps its channel field hidden, so the channel bits in 0x05 are not carried
        // over: OK writes 0x10, no channel. The callback still reports true because of the 80
        // percent.
        QTest::newRow("slot 2 hides channel, no own channel") << 2 << QList<int>{80, 0, 0x05}
                                                              << QStringList{"80", "0", "0", "-"} << "="
                                                              << QList<int>{80, 0, 0x10} << true;
    }
    void scaleShowsAndStores()
    {
        QFETCH(int, slot);
        QFETCH(QList<int>, stored);
        QFETCH(QStringList, shown);
        QFETCH(QString, channel);
        QFETCH(QList<int>, written);
        Preset& p = Sound(34);
        p.CC_Scale_Percent_Array[slot] = quint8(stored[0]);
        p.CC_Scale_Lowest_Val_Array[slot] = quint8(stored[1]);
        p.PC_Special_Function_Array[slot] = quint8(stored[2]);
        // Selects the window whose menu gets the save marks. The checks at the end expect them on
        // index 0 and not on index 1.
        App().m_i_last_selected_window = 0;
        int box = -1;
        Dialogs::Open_CC_Scale_Dialog(34, quint8(slot), QPoint(300, 200), [&box](bool on) { box = on; });
        auto* d = Shared_Instance<Window_CC_Scale_Dialog>();
        QVERIFY(d->Is_Open());
        QCOMPARE(d->geometry().topLeft(), QPoint(300, 200));
        QCOMPARE(d->CC_Scale_Preset_No()->Text(), QStringLiteral("34"));
        QCOMPARE(d->CC_Scale_Percent()->Text(), shown[0]);
        QCOMPARE(d->CC_Scale_loweset_Val()->Text(), shown[1]);
        QCOMPARE(d->CC_Scale_invert()->Value(), shown[2] == "1");
        QCOMPARE(d->CC_Scale_Midi_TX_Channel()->isVisible(), shown[3] != "-");
        if (shown[3] != "-")
            QCOMPARE(d->CC_Scale_Midi_TX_Channel()->Text(), shown[3]);
        if (channel != "=")
            d->CC_Scale_Midi_TX_Channel()->Set_Text(channel);
        QTest::mouseClick(d->CC_Scale_Btn_OK(), Qt::LeftButton);
        QVERIFY(!d->Is_Open());
        // The outer parentheses are needed: the preprocessor doesn't treat braces as grouping and
        // would split the list at its commas into extra macro arguments.
        QCOMPARE((QList<int>{p.CC_Scale_Percent_Array[slot], p.CC_Scale_Lowest_Val_Array[slot],
                             p.PC_Special_Function_Array[slot]}),
                 written);
        QTEST(box == 1, "box");
        QCOMPARE(Platform::Seam::Beep_Count(), 0);
        QVERIFY(App().Item_Flag(0, "FileSave"));
        QVERIFY(App().Item_Flag(0, "FileUpdateZubrak"));
        QVERIFY(!App().Item_Flag(1, "FileSave"));
    }

    // Typed entries: out-of-range numbers beep and put the last accepted number back.
    void scaleRefusesTypedEntries()
    {
        App().Basic_Settings_Array[0] |= 0x40;  // numbered from 1
        Sound(0).CC_Scale_Percent_Array[0] = 50;
        Dialogs::Open_CC_Scale_Dialog(0, 0, QPoint(), {});
        auto* d = Shared_Instance<Window_CC_Scale_Dialog>();
        QCOMPARE(d->CC_Scale_Preset_No()->Text(), QStringLiteral("1"));

        Platform::Text_Field* percent = d->CC_Scale_Percent();
        percent->setFocus();
        // Called by hand because a focus event comes only when the window is active, which a test
        // run can't count on. The selection made next lets the typed 0 replace the 50 instead of
        // joining it.
        d->CC_Scale_Percent_GotFocus();
        percent->selectAll();
        QTest::keyClicks(percent, "0");
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(percent->Text(), QStringLiteral("50"));
        // The restored number is selected again, so the next key typed replaces it instead of
        // being added to it.
        QCOMPARE(percent->selectedText(), QStringLiteral("50"));

        Platform::Text_Field* lowest = d->CC_Scale_loweset_Val();
        lowest->Set_Text(QString());
        // The check runs on each key. 1 and 12 are accepted, the 8 would make 128, above the limit
        // of 127, so the field falls back to 12 with one beep, the second in this test.
        QTest::keyClicks(lowest, "128");
        QCOMPARE(Platform::Seam::Beep_Count(), 2);
        QCOMPARE(lowest->Text(), QStringLiteral("12"));
        lowest->Set_Text(QStringLiteral("abc"));  // reads as 0: accepted here
        QCOMPARE(Platform::Seam::Beep_Count(), 2);
        QTest::mouseClick(d->CC_Scale_Btn_OK(), Qt::LeftButton);
        // OK stores the number the text was read as, so "abc" ends up as 0 and not as the earlier
        // 12.
        QCOMPARE(int(Sound(0).CC_Scale_Lowest_Val_Array[0]), 0);
    }

    // Cancel writes nothing; Escape, with no cancel button, leaves the dialog open and changes nothing.
    void scaleCancelWritesNothingAndEscapeStays()
    {
        Sound(7).CC_Scale_Percent_Array[4] = 80;
        App().m_i_last_selected_window = 1;
        for (bool escape : {false, true}) {
            // -1 marks a callback that hasn't run. A bool sets the variable to 0 or 1, so the
            // check after Escape can tell "not called" from "called with false".
            int box = -1;
            Dialogs::Open_CC_Scale_Dialog(7, 4, QPoint(), [&box](bool on) { box = on; });
            auto* d = Shared_Instance<Window_CC_Scale_Dialog>();
            d->CC_Scale_Percent()->Set_Text(QStringLiteral("100"));
            d->CC_Scale_Btn_Reset()->Push();
            QCOMPARE(d->CC_Scale_loweset_Val()->Text(), QStringLiteral("0"));
            if (escape) {
                d->CC_Scale_Percent()->setFocus();
                QTest::keyClick(d->CC_Scale_Percent(), Qt::Key_Escape);
                // The key goes to the field and then to the dialog itself, since either of them
                // could be the one to act on it.
                QTest::keyClick(d, Qt::Key_Escape);
                QVERIFY(d->Is_Open());
                QCOMPARE(d->CC_Scale_Percent()->Text(), QStringLiteral("100"));
                QCOMPARE(int(Sound(7).CC_Scale_Percent_Array[4]), 80);
                QCOMPARE(box, -1);
            }
            d->CC_Scale_Btn_Cancel()->Push();
            QVERIFY(!d->Is_Open());
            QCOMPARE(int(Sound(7).CC_Scale_Percent_Array[4]), 80);
            // Cancel runs the callback as well, and with the state of the stored bytes: the preset
            // still has 80 percent, so the answer is true although the fields were reset to 100
            // before.
            QCOMPARE(box, 1);
        }
        QVERIFY(!App().Item_Flag(1, "FileSave"));
    }

    // --- Slot special functions ---

    void specialFunctionsPlacesAndFills_data()
    {
        // The left edge moves 300 from slot 1 to slot 4 and again from slot 5 to slot 8, while
        // slots 4 and 5 share a place. The rows test both ends of each half, where a wrong step or
        // a wrong split would show.
        QTest::addColumn<int>("slot");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("slot 1") << 0 << QPoint(201, 359);
        QTest::newRow("slot 4") << 3 << QPoint(501, 359);
        QTest::newRow("slot 5") << 4 << QPoint(501, 359);
        QTest::newRow("slot 8") << 7 << QPoint(801, 359);
    }
    void specialFunctionsPlacesAndFills()
    {
        QFETCH(int, slot);
        // 128 is bit 7 alone, so box 7 must be ticked and the other seven clear.
        App().Basic_Settings_Array[48 + slot] = 128;
        Dialogs::Open_Slot_Special_Functions(quint8(slot));
        auto* d = Shared_Instance<Window_Bank_Spez_Functions>();
        QTEST(d->geometry().topLeft(), "at");
        QCOMPARE(d->Label1()->Text(), QStringLiteral("Special Functions (Slot %1)").arg(slot + 1));
        for (int k = 0; k < 8; ++k)
            QCOMPARE(d->Spez_Function(k)->Value(), k == 7);
        // Ticking the boxes while the dialog is filled must not count as a click: a click writes
        // the byte and marks the settings as changed, and merely opening the dialog would then ask
        // for a save.
        QVERIFY(!App().Item_Flag(0, "FileSave"));
        d->Btn_OK()->Push();
        QCOMPARE(int(App().Basic_Settings_Array[48 + slot]), 128);
    }

    // There is no step of confirming here: a click flips its bit in the settings at once. Slot
    // index 2 is byte 48 + 2 = 50. Box 2 turns 128 into 128 + 4 = 132, and box 7 then takes 128
    // away and leaves 4.
    void specialFunctionsWriteEachClick()
    {
        App().Basic_Settings_Array[50] = 128;
        Dialogs::Open_Slot_Special_Functions(2);
        auto* d = Shared_Instance<Window_Bank_Spez_Functions>();
        // mouseClick aims at the centre by default. The box is 180 wide and its caption may end
        // before that, so the click is placed near the left edge, where the indicator is.
        QTest::mouseClick(d->Spez_Function(2), Qt::LeftButton, {}, QPoint(8, 10));
        QCOMPARE(int(App().Basic_Settings_Array[50]), 132);
        QTest::mouseClick(d->Spez_Function(7), Qt::LeftButton, {}, QPoint(8, 10));
        QCOMPARE(int(App().Basic_Settings_Array[50]), 4);
        QVERIFY(App().Item_Flag(0, "FileSave"));
        QVERIFY(App().Item_Flag(0, "FileUpdateZubrak"));
        QTest::keyClick(d, Qt::Key_Escape);  // only OK leaves
        QVERIFY(d->Is_Open());
        d->Btn_OK()->Push();
        QVERIFY(!d->Is_Open());
    }

    // --- Preset toggle ---

    void presetToggleAnswers_data()
    {
        QTest::addColumn<bool>("from_one");
        QTest::addColumn<QString>("typed");  // after selecting the field; "\n" Return, "\x1b" Escape
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("answer");
        // 1 and 12 pass, and the 8 would make 128, above 127. It is refused with a beep, and
        // Return then answers with the 12 left in the field.
        QTest::newRow("0-127: 128 refused at third digit") << false << "128\n" << "12" << 1 << "12";
        QTest::newRow("1-128: 128 accepted") << true << "128\n" << "128" << 0 << "128";
        // The tab is a mark for the driver and isn't typed: it selects the 5 again, so that the 0
        // replaces it. With numbers from 1 the 0 is refused and the 5 comes back.
        QTest::newRow("1-128: 0 over 5 refused") << true << "5\t0\n" << "5" << 1 << "5";
        QTest::newRow("leading zeros kept") << false << "007\n" << "007" << 0 << "007";
        QTest::newRow("escape cancels") << false << "12\x1b" << "12" << 0 << "Cancel";
        // Return on an empty field beeps and leaves the dialog open. The driver therefore goes on
        // to the Escape, which ends the dialog with the answer "Cancel".
        QTest::newRow("empty OK refused, then cancel") << false << "\n\x1b" << "" << 1 << "Cancel";
    }
    void presetToggleAnswers()
    {
        QFETCH(bool, from_one);
        QFETCH(QString, typed);
        QString field_text;
        // Queued before the Ask_ call, which doesn't return until the dialog is answered. The
        // captures by reference are good because the driver runs inside that call, while the
        // test's locals still exist.
        Dialog_Window::Queue_Driver([&](Dialog_Window* w) {
            auto* d = qobject_cast<Window_PresetToggleDialog*>(w);
            QVERIFY(d);
            QCOMPARE(d->Str_Input_Text_old_Number()->Text(), QStringLiteral("9"));
            Platform::Text_Field* f = d->Str_Input_Name();
            for (QChar c : typed) {
                if (c == '\t') {  // select the field's text anew, as a double click does
                    f->selectAll();
                    d->Str_Input_Name_GotFocus();
                } else if (c == '\n') {
                    // Read before the key is sent, since Return may close the dialog.
                    field_text = f->Text();
                    QTest::keyClick(f, Qt::Key_Return);
                } else if (c == '\x1b') {
                    field_text = f->Text();
                    QTest::keyClick(f, Qt::Key_Escape);
                } else {
                    QTest::keyClicks(f, QString(c));
                }
                // Stops as soon as a key has closed the dialog, so that no further key goes to a
                // closed window.
                if (!d->Is_Open())
                    return;
            }
        });
        Watchdog dog;
        const QString answer = Dialogs::Ask_Preset_Toggle(9, from_one);
        QVERIFY(!dog.fired);
        QTEST(field_text, "field");
        QTEST(Platform::Seam::Beep_Count(), "beeps");
        QTEST(answer, "answer");
    }

    // --- Multiple tap ---

    void multipleTapFillsAndWrites()
    {
        // A reference, not a copy: OK writes into this array, and the comparison at the end reads
        // it. Bytes 16 to 23 hold channel, outputs and switch type of the eight rows, bytes 24 to
        // 31 their controller numbers.
        auto& t = App().Basic_Settings_Array;
        for (int i = 0; i < 8; ++i) {
            t[16 + i] = quint8(i);
            t[24 + i] = 14;
        }
        t[18] = 229;  // channel 6, latching, both outputs
        // 21 is 0x15. Bit 4 has no control in the dialog, so the row reads as channel 6, momentary
        // and without outputs, and OK writes it back as 0x05.
        t[19] = 21;   // bit 4 set, channel 6
        t[28] = 125;  // no entry for it
        bool cancelled = false;
        Dialogs::Open_Multiple_Tap_Dialog(QPoint(400, 300), [&] { cancelled = true; });
        auto* d = Shared_Instance<Window_Multiple_Tap_Dialog>();
        QCOMPARE(d->geometry().topLeft(), QPoint(400, 300));
        QCOMPARE(d->Multiple_Tap_Midi_CH(1)->Text(), QStringLiteral("2"));
        QCOMPARE(d->Multiple_Tap_CC_No(1)->Text(), QStringLiteral("14"));
        QCOMPARE(d->Multiple_Tap_Midi_CH(2)->Text(), QStringLiteral("6"));
        QVERIFY(d->Multiple_Tap_Latching(2)->Value() && d->Multiple_Tap_OutA(2)->Value() && d->Multiple_Tap_OutB(2)->Value());
        QVERIFY(d->Multiple_Tap_Momentary(3)->Value() && !d->Multiple_Tap_OutA(3)->Value());
        // Controller 125 is not in the menu, so no row is selected. OK must then leave the stored
        // number alone rather than write one for row -1.
        QCOMPARE(d->Multiple_Tap_CC_No(4)->List_Index(), -1);
        // Each row's radio pair is a group of its own.
        QTest::mouseClick(d->Multiple_Tap_Latching(0), Qt::LeftButton);
        QTest::mouseClick(d->Multiple_Tap_OutB(0), Qt::LeftButton);
        QVERIFY(d->Multiple_Tap_Latching(2)->Value() && d->Multiple_Tap_Momentary(1)->Value());
        QTest::mouseClick(d->Multiple_Tap_Btn_OK(), Qt::LeftButton);
        QVERIFY(!d->Is_Open());
        QVERIFY(!cancelled);
        // Row 0 went from 0 to A0 by the clicks on Latching and Out B. Row 2 keeps E5 = 229, row 3
        // loses bit 4 and becomes 05, and 7D = 125 survives in row 4 of the second half. The other
        // rows come back as they were filled.
        const QByteArray expected = QByteArray::fromHex("A001E50504050607") + QByteArray::fromHex("0E0E0E0E7D0E0E0E");
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(t.data() + 16), 16), expected);
    }

    // Cancel writes nothing; Escape, with no cancel button, leaves the dialog open and changes nothing.
    void multipleTapCancelWritesNothingAndEscapeStays()
    {
        auto& t = App().Basic_Settings_Array;
        // QByteArray copies the bytes, so this stays a snapshot while the dialog works on the
        // array. 64 bytes reach beyond the 16 the dialog edits and so show a write beside them
        // too.
        const QByteArray before(reinterpret_cast<const char*>(t.data()), 64);
        for (bool escape : {false, true}) {
            int cancelled = 0;
            Dialogs::Open_Multiple_Tap_Dialog(QPoint(), [&] { ++cancelled; });
            auto* d = Shared_Instance<Window_Multiple_Tap_Dialog>();
            d->Multiple_Tap_CC_No(0)->Set_List_Index(100);
            d->Multiple_Tap_OutA(5)->Set_Value(true);
            if (escape) {
                d->Multiple_Tap_CC_No(0)->setFocus();
                QTest::keyClick(d->Multiple_Tap_CC_No(0), Qt::Key_Escape);
                QTest::keyClick(d, Qt::Key_Escape);
                QVERIFY(d->Is_Open());
                QCOMPARE(cancelled, 0);
                QCOMPARE(d->Multiple_Tap_CC_No(0)->List_Index(), 100);
                QVERIFY(d->Multiple_Tap_OutA(5)->Value());
                QCOMPARE(QByteArray(reinterpret_cast<const char*>(t.data()), 64), before);
            }
            QTest::mouseClick(d->Multiple_Tap_Btn_Cancel(), Qt::LeftButton);
            QVERIFY(!d->Is_Open());
            QCOMPARE(cancelled, 1);
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(t.data()), 64), before);
        }
    }

    // --- Expression pedal target ---

    void pedalTargetNeedsAUnit()
    {
        bool ok_ran = false;
        // With an empty unit list the opener refuses: it returns false, beeps and gives the
        // message. Flag_PopUp_Message is set while this dialog is open, so a refusal must not
        // leave it set, with no dialog there to clear it.
        QVERIFY(!Dialogs::Open_Expression_Pedal_Config(0, QPoint(), {}, [&] { ok_ran = true; }));
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{"You must first define at least one Unit"});
        QVERIFY(!App().Flag_PopUp_Message);
        QVERIFY(!ok_ran);
    }

    void pedalTargetChoosesUnitAndController_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<quint32>("target");
        QTest::addColumn<int>("cc");
        QTest::addColumn<int>("unit_row");     // preselected
        QTest::addColumn<QString>("cc_row");   // preselected controller row
        // No unit has this ID, so the first row is preselected, and OK then stores unit 11 as the
        // target.
        QTest::newRow("no target: first unit, stored controller") << 1 << 0xFFFFFFFFu << 7 << 0 << "7 - Volume";
        QTest::newRow("second unit, unknown controller: first row") << 1 << 22u << 255 << 1 << "0 - Bank Select";
        // The brackets belong to the row's text only. Its tag is still 64, and that is what OK
        // stores.
        QTest::newRow("switch controller in brackets") << 1 << 22u << 64 << 1 << "(64 - Damper Pedal 1)";
        // Hiding the pop-up doesn't empty it: the row for controller 7 stays selected, and OK
        // writes 7 back.
        QTest::newRow("mode 2 hides the parameter") << 2 << 22u << 7 << 1 << "7 - Volume";
    }
    void pedalTargetChoosesUnitAndController()
    {
        QFETCH(int, mode);
        QFETCH(quint32, target);
        QFETCH(int, cc);
        KelmiranApp& app = App();
        for (quint32 id : {11u, 22u}) {
            auto dev = std::make_shared<Device_Settings>();
            dev->ID = id;
            dev->Name = QStringLiteral("Unit %1").arg(id);
            app.Device_Settings_Array << dev;
        }
        Expression_Pedal_Settings& P = *app.Expression_Pedal_Settings_Array[1];
        P.Operation_Mode_ID = quint8(mode);
        P.Rel_Device_ID = target;
        P.CC_No = quint8(cc);
        int ok_ran = 0;
        QVERIFY(Dialogs::Open_Expression_Pedal_Config(1, QPoint(500, 260), {{"Unit 11", 11}, {"Unit 22", 22}},
                                                      [&] { ++ok_ran; }));
        QVERIFY(app.Flag_PopUp_Message);
        auto* d = Shared_Instance<Window_Expression_Pedal_Config>();
        QCOMPARE(d->geometry().topLeft(), QPoint(500, 260));
        QTEST(d->PopUp_Device()->List_Index(), "unit_row");
        QTEST(d->PopUp_CC()->Text(), "cc_row");
        QCOMPARE(d->PopUp_CC()->isVisible(), mode != 2);
        QCOMPARE(d->Text_Rig_Expression_Pedal_Setup2()->isVisible(), mode != 2);
        // Taken from the selected rows while the dialog is open, to be compared with what OK
        // stores. In the row with controller 255 the first entry is selected, so the tag and the
        // stored number are 0.
        const quint32 chosen = d->PopUp_Device()->Row_Tag(d->PopUp_Device()->List_Index()).toUInt();
        const int chosen_cc = d->PopUp_CC()->Row_Tag(d->PopUp_CC()->List_Index()).toInt();
        QTest::keyClick(d, Qt::Key_Escape);  // no way out but OK
        QVERIFY(d->Is_Open());
        // Return in the pop-up has to act as the OK button does: it closes the dialog, runs the
        // callback once and stores both choices.
        QTest::keyClick(d->PopUp_Device(), Qt::Key_Return);
        QVERIFY(!d->Is_Open());
        QCOMPARE(ok_ran, 1);
        QVERIFY(!app.Flag_PopUp_Message);
        QCOMPARE(P.Rel_Device_ID, chosen);
        QCOMPARE(int(P.CC_No), chosen_cc);
        QCOMPARE(int(P.ID), 1);
    }

    // Changing the unit fills the controller menu anew and selects the controller stored in the
    // pedal's settings. A pick not yet confirmed with OK is lost: row 0 is chosen, the unit goes
    // to B and back to A, and controller 11 is selected again.
    void pedalTargetRebuildsControllersPerUnit()
    {
        KelmiranApp& app = App();
        auto dev = std::make_shared<Device_Settings>();
        dev->ID = 5;
        dev->Manufacturer_ID = 250;  // outside the catalogue: the generic list
        app.Device_Settings_Array << dev;
        app.Expression_Pedal_Settings_Array[0]->CC_No = 11;
        Dialogs::Open_Expression_Pedal_Config(0, QPoint(), {{"A", 5}, {"B", 6}}, {});
        auto* d = Shared_Instance<Window_Expression_Pedal_Config>();
        QVERIFY(d->PopUp_CC()->Text().startsWith("11 - "));
        d->PopUp_CC()->Set_List_Index(0);
        // Unit 6 is in the menu but has no entry in Device_Settings_Array, so this step also
        // covers a unit without settings of its own.
        d->PopUp_Device()->Set_List_Index(1);
        d->PopUp_Device()->Set_List_Index(0);
        QVERIFY(d->PopUp_CC()->Text().startsWith("11 - "));  // the stored one again, not the pick
        d->Num_Input_BtnOk()->Push();
    }

    // The menus as the dialog fills them for a unit of every catalogue model, and of none.
    void pedalTargetMenusFit()
    {
        KelmiranApp& app = App();
        QList<QPair<int, int>> models{{250, 0}};
        for (const auto& maker : std::as_const(app.Manufacturers_Array))
            for (int k = 0; k < maker->Model.size(); ++k)
                models.append({maker->Manufacturer_ID, k});
        // One entry is the unit outside the catalogue, so this fails when the catalogue is empty
        // and the loop would prove next to nothing.
        QVERIFY(models.size() > 2);
        auto dev = std::make_shared<Device_Settings>();
        dev->ID = 5;
        dev->Name = QStringLiteral("Amp");
        app.Device_Settings_Array << dev;
        QStringList cut;
        // dev is the same object the app's array holds, so changing its two IDs is enough for the
        // next opening to see another model. OK closes the dialog before the next round.
        for (const auto& [maker, model] : models) {
            dev->Manufacturer_ID = byte(maker);
            dev->Model_ID = byte(model);
            Dialogs::Open_Expression_Pedal_Config(0, QPoint(), {{"Amp", 5}}, {});
            auto* d = Shared_Instance<Window_Expression_Pedal_Config>();
            // Controller names are wider than the dialog: the field shows their beginning.
            cut << Cut_Popup_Items(d, {QStringLiteral("PopUp_CC")});
            d->Num_Input_BtnOk()->Push();
        }
        // The findings of all models are gathered first, so that a failure names each cut item
        // once instead of stopping at the first model.
        cut.removeDuplicates();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    // --- Instant-access switch count ---

    void instantAccessCount_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("pick");  // -1: leave
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("value");
        // Row i stands for i + 1 switches. A stored 0 has no row of its own and falls to row 0, so
        // a plain OK gives 1.
        QTest::newRow("first use") << 0 << -1 << 0 << 1;
        QTest::newRow("stored 4") << 4 << -1 << 3 << 4;
        QTest::newRow("pick 6") << 2 << 5 << 1 << 6;
        // 9 has no row, so nothing is selected, and OK without a pick returns the 9 unchanged.
        QTest::newRow("stored 9 has no entry, kept") << 9 << -1 << -1 << 9;
        QTest::newRow("stored 9, pick 2") << 9 << 1 << -1 << 2;
    }
    void instantAccessCount()
    {
        QFETCH(int, stored);
        QFETCH(int, pick);
        App().Foot_Controler_Settings_Array[0]->Spez_Function = quint8(stored);
        // Starts at -2 because -1 is a real result, no row selected. A driver that never ran is
        // thus told apart from it.
        int shown = -2;
        bool flag_while_open = false;
        Dialog_Window::Queue_Driver([&](Dialog_Window* w) {
            auto* d = qobject_cast<Window_NumOf_IA_SW_used*>(w);
            QVERIFY(d);
            flag_while_open = App().Flag_PopUp_Message;
            shown = d->Num_Input_Value()->List_Index();
            QTest::keyClick(d, Qt::Key_Escape);
            QVERIFY(d->Is_Open());
            if (pick >= 0)
                d->Num_Input_Value()->Set_List_Index(pick);
            QTest::keyClick(d->Num_Input_Value(), Qt::Key_Return);
        });
        Watchdog dog;
        const quint8 value = Dialogs::Ask_Instant_Access_Count();
        QVERIFY(!dog.fired);
        QVERIFY(flag_while_open);
        QVERIFY(!App().Flag_PopUp_Message);
        QTEST(shown, "shown");
        QTEST(int(value), "value");
    }
};

// The macro supplies main(), with an application object for the widgets. The moc file is included
// after it because a class with Q_OBJECT defined in a .cpp file needs its generated code in the
// same translation unit.
QTEST_MAIN(TestConfigDialogs)
#include "tst_config_dialogs.moc"
