// The Foot Controller page on the real layouts: the device list, showing and storing records, the
// model and mode views, the input checks, and the bus and clock exchanges against the simulated unit.
#include "Menu_Clicks.h"
#include "Text_Fonts.h"
#include "UnitSim.h"
#include "advanced/Foot_Controller_Page.h"
#include "advanced/Super_User_Page.h"
#include "app/Menus.h"
#include "app/Timers.h"
#include "dialogs/Dialog_Openers.h"
#include "dialogs/Dialog_Support.h"
#include "dialogs/Window_Display_Text.h"
#include "easysetup/Window_Easy_Setup.h"
#include "common_windows/Window_StringInputDialog.h"
#include "link/LinkWindows.h"
#include "pedals/Sorvendix_Page.h"
#include "pedals/Wah_Page.h"
#include "platform/ListBox.h"
#include "tst_advanced_fixture.h"

#include <QJsonArray>
#include <QMenu>
#include <QMenuBar>
#include <QStyleHints>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>

using namespace AdvancedFixture;

namespace {

Foot_Controller_Page* Page() { return Window_Main()->Foot_Controller(); }
Platform::List_Box* List() { return Page()->FC_ListBox_Footctrlr_Available_Devices(); }

// The real window on its own layouts, ready for the user (no fill in progress).
Foot_Controller_Page* Fresh_Page()
{
    Fresh_Window(false);
    Window_Main()->Flag_Preset_Loading = false;
    App().Reset_FC_Defaults();
    return Page();
}

struct Bus_Node {
    quint32 code;
    quint32 uid;
    QByteArray name;
};

// Puts nodes into the link's table as a bus read would (the unit counts itself as one more node).
void Set_Bus(const QList<Bus_Node>& nodes)
{
    ZubrakSerialPort* port = App().ComPort;
    for (int s = 0; s < 16; ++s) {
        NodeInfo& n = *port->m_i_node_info[s];
        n.m_b_is_footcontroller = s < nodes.size();
        n.m_i_product_code = s < nodes.size() ? nodes[s].code : 0xFFFFFFFFu;
        n.m_i_unique_id = s < nodes.size() ? nodes[s].uid : 0xFFFFFFFFu;
        n.FC_Settings_Array.fill(0);
        if (s < nodes.size()) {
            n.Constructor();
            FC_Record::Set_Device_Name(n.FC_Settings_Array, QString::fromLatin1(nodes[s].name));
            n.m_i_fw_verision_major = 3;
            n.m_i_fw_verision_minor = 7;
        }
    }
    port->m_i_total_num_nodes = nodes.size() + 1;
}

QStringList Rows()
{
    QStringList rows;
    for (int r = 0; r < List()->List_Count(); ++r)
        rows << List()->Cell(r, 0);
    return rows;
}

int Row_Of(qint64 tag)
{
    for (int r = 0; r < List()->List_Count(); ++r)
        if (List()->Cell_Tag(r, 0).toLongLong() == tag)
            return r;
    return -1;
}

// Shows a record of the given model with these bytes 0-15 on the page, as a bus node in slot 0.
Ref<NodeInfo> Show_Record(quint32 code, const QByteArray& bytes)
{
    Set_Bus({{code, 1, "Unit"}});
    NodeInfo& n = *App().ComPort->m_i_node_info[0];
    for (int i = 0; i < bytes.size() && i < 16; ++i)
        n.FC_Settings_Array[i] = byte(bytes[i]);
    Page()->FC_Update_Footcontroller_Info();
    List()->Set_List_Index(Row_Of(0));
    return App().ComPort->m_i_node_info[0];
}

QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

bool Shown(QWidget* w) { return w && !w->isHidden(); }

// The Foot Controller tab shown, then "Refresh List" clicked: the list as the unit's bus gives it.
bool Show_Page_With_Bus_List()
{
    Window_Main_Class* w = Window_Main();
    w->TabPanel_Main()->Set_Value(5);
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return false;
    QTest::mouseClick(Page()->FC_Btn_Get_Footctrlr_Info(), Qt::LeftButton);
    return true;
}

// A click as the window system delivers it, so that a modal window blocks it as it blocks the
// user (a click sent to the widget itself would pass).
void User_Click(QWidget* target, QPoint at = QPoint(-1, -1))
{
    if (at == QPoint(-1, -1))
        at = target->rect().center();
    QWidget* top = target->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, at));
}

void Click_Row(int row)
{
    Platform::List_Box* list = List();
    User_Click(list->viewport(), list->visualItemRect(list->topLevelItem(row)).center());
}

// Opens the pop-up with a click, types the start of an item's text into its list and presses
// Return, as a user picks a row of a long list.
bool Type_Popup_Item(Platform::Popup_Menu* box, const QString& start)
{
    User_Click(box);
    QAbstractItemView* view = box->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 1000))
        return false;
    QTest::keyClicks(view, start);
    QTest::keyClick(view, Qt::Key_Return);
    return QTest::qWaitFor([view] { return !view->isVisible(); }, 1000);
}

// A menu item chosen with such clicks: the title in the window's bar, then the item.
bool User_Choose(QMainWindow* window, QAction* title, QAction* item)
{
    auto* bar = qobject_cast<QMenuBar*>(window->menuWidget());
    if (!bar || !QTest::qWaitForWindowExposed(window))
        return false;
    User_Click(bar, bar->actionGeometry(title).center());
    QMenu* menu = title->menu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000))
        return false;
    User_Click(menu, menu->actionGeometry(item).center());
    return QTest::qWaitFor([menu] { return !menu->isVisible(); }, 1000);
}

// What the unit passed on to the bus ("dlq"), in order.
QList<QByteArray> Bus_Messages(UnitSim& sim)
{
    QList<QByteArray> out;
    for (const QJsonValue& v : sim.Dump()["midi"].toArray())
        if (v.toObject()["command"].toString() == QLatin1String("dlq"))
            out << UnitSim::Bytes(v.toObject()["bytes"]);
    return out;
}

// A display's settings record on the unit: channel in bits 0-3 of byte 0, the name from byte 16.
QString Display_Settings(int channel, const QByteArray& name)
{
    QByteArray b(32, '\0');
    b[0] = char(channel);
    b.replace(16, name.size(), name);
    return QString::fromLatin1(b.toHex(' ').toUpper());
}

}  // namespace

class TestFootControllerPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A click on a pop-up's item right after the list opened counts as a choice.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
    }
    void init()
    {
        Fresh_Page();
        Platform::Seam::Clear();
    }
    void cleanupTestCase() { Window_Main_Discard(); }

    // ---- Layout ------------------------------------------------------------------------------

    void layoutSample()
    {
        Window_Main_Class* w = Window_Main();
        QVERIFY2(w->Layout_Errors().isEmpty(), qPrintable(w->Layout_Errors().join('\n')));
        const struct {
            const char* name;
            int index;
            QRect rect;
            const char* caption;
        } cases[] = {
            {"FC_Btn_Update_Footctrlr", -1, {406, 50, 190, 22}, "Update Foot Controller"},
            {"FC_ListBox_Footctrlr_Available_Devices", -1, {39, 129, 178, 290}, ""},
            {"FC_Tallowen_Enable", -1, {235, 442, 119, 20}, "Tallowen "},
            {"FC_Text_9", -1, {237, 442, 254, 20}, "Highest Switch that Sends \"Programs\":"},
            {"FC_Operating_Mode", 7, {479, 260, 20, 20}, "--"},
            {"FC_Tap_SW", 10, {435, 413, 60, 20}, "Last"},
            {"FC_Tap_SW", 7, {335, 392, 39, 20}, "7"},
            {"FC_Tuner_SW", 10, {435, 335, 39, 20}, "Up"},
            {"FC_Tallowen_SW", 4, {395, 491, 39, 20}, "4"},
            {"FC_Show_0_127", 1, {746, 206, 40, 20}, "1"},
            {"FC_Text_13_1", -1, {865, 127, 92, 20}, "Error Sup:"},
            {"FC_Btn_Footctrlr_FwUpgrade", -1, {739, 485, 220, 24}, "Update Foot Controller Firmware"},
            {"FC_Timer_Mode", 3, {233, 381, 139, 20}, "Stopwatch 1/100"},
            {"FC_Label_Watch_1", -1, {305, 315, 74, 20}, "Start Time:"},
            {"FC_Btn_StartStop_Timer", -1, {270, 433, 190, 22}, "Start"},
            {"SU_Limitations", 7, {41, 286, 164, 20}, "Zubrak is Slave"},
            {"SU_PortNames", 4, {339, 220, 110, 20}, "Internal A"},
            {"SU_Process_Data_from_MIDI_In", 0, {481, 132, 218, 20}, "Use \"Program Mapping\" Table"},
            {"SU_Btn_FootController_Update", -1, {741, 446, 220, 22}, "Update Foot Controller Firmware"},
            {"SU_Map_MIDI_In_backwards_mute_original", -1, {501, 218, 246, 20}, "Backwards Map mute original"},
            {"SU_Pairing_Code", -1, {574, 441, 140, 22}, "Set Pairing Code"},
        };
        for (const auto& c : cases) {
            QWidget* x = w->Controls().Find(QString::fromLatin1(c.name), c.index);
            QVERIFY2(x, c.name);
            const QRect at(Platform::Window_Position(x), x->size());
            // The toolkit may nudge a framed control by a pixel vertically.
            QVERIFY2(at.left() == c.rect.left() && qAbs(at.top() - c.rect.top()) <= 1 && at.size() == c.rect.size(),
                     c.name);
            QString text;
            if (auto* b = qobject_cast<QAbstractButton*>(x))
                text = b->text();
            else if (auto* l = qobject_cast<QLabel*>(x))
                text = l->text();
            if (*c.caption)
                QCOMPARE(text, QString::fromUtf8(c.caption));
        }
        // Menus: the error suppression design list and the super-user menus' item counts.
        QCOMPARE(Page()->FC_AD_1_Error_Supression()->List_Count(), 8);
        QCOMPARE(Page()->FC_AD_1_Error_Supression()->Text(), QStringLiteral("2"));
        QCOMPARE(Window_Main()->Super_User()->SU_Wah_Mute_pre_time()->List_Count(), 128);
        QCOMPARE(Window_Main()->Super_User()->SU_Wah_Fade_Time()->List_Count(), 120);
        QCOMPARE(Window_Main()->Super_User()->SU_Wah_latch_tolerance()->List_Count(), 8);
        // The pedal menus are the window's 131 rows, not the design list.
        QCOMPARE(Page()->FC_AD_2_CC_No()->List_Count(), 131);
        QCOMPARE(Page()->FC_AD_2_CC_No()->Row_Tag(122).toInt(), 128);
    }

    // Every caption and label of the two pages fits its control in the toolkit's font, for each
    // model's captions. The controller menus hold long names by design and show them when open.
    void noTextIsCut()
    {
        REQUIRE_FONT(QApplication::font(), Text_Fonts::Ui_Family());
        QStringList cut;
        auto check = [&cut](const QString& id, QWidget* c) {
            const QFontMetrics fm(c->font());
            if (auto* box = qobject_cast<QCheckBox*>(c)) {
                const QStyle* s = box->style();
                if (s->pixelMetric(QStyle::PM_IndicatorWidth) + s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing)
                        + fm.horizontalAdvance(box->text()) > box->width())
                    cut << id + QStringLiteral(" \"") + box->text() + QLatin1Char('"');
            } else if (auto* radio = qobject_cast<QRadioButton*>(c)) {
                const QStyle* s = radio->style();
                if (s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing)
                        + fm.horizontalAdvance(radio->text()) > radio->width())
                    cut << id + QStringLiteral(" \"") + radio->text() + QLatin1Char('"');
            } else if (auto* button = qobject_cast<QPushButton*>(c)) {
                if (fm.horizontalAdvance(button->text()) + 8 > button->width())
                    cut << id;
            } else if (auto* label = qobject_cast<QLabel*>(c)) {
                if (!label->wordWrap() && fm.horizontalAdvance(label->text()) > label->width())
                    cut << id + QStringLiteral(" \"") + label->text() + QLatin1Char('"');
            }
        };
        const Platform::Control_Registry& registry = Window_Main()->Controls();
        for (quint32 code : {Product_Code_V62, Product_Code_V64, Product_Code_V66, Product_Code_V68, Product_Code_Display}) {
            Show_Record(code, Hex("10"));
            for (const QString& name : registry.Names()) {
                if (!name.startsWith(QStringLiteral("FC_")) && !name.startsWith(QStringLiteral("SU_")))
                    continue;
                const QList<int> indexes = registry.Indexes(name);
                for (int index : indexes.isEmpty() ? QList<int>{-1} : indexes) {
                    QWidget* c = registry.Find(name, index);
                    if (c && !c->isHidden())
                        check(index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index), c);
                }
            }
        }
        cut.removeDuplicates();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    // Radios sharing a placard are one group; the canvases make separate groups.
    void radioGroupsAreSeparate()
    {
        Foot_Controller_Page* p = Page();
        p->FC_Bank_Select_CC_No(1)->setEnabled(true);
        p->FC_Show_0_127(0)->Set_Value(true);
        p->FC_Bank_Select_CC_No(1)->Set_Value(true);
        QVERIFY(p->FC_Show_0_127(0)->Value());
        p->FC_Tap_SW(7)->Set_Value(true);
        QVERIFY(!p->FC_Tap_SW(0)->Value());
        QVERIFY(p->FC_Tallowen_SW(0)->Value());
        Super_User_Page* su = Window_Main()->Super_User();
        su->SU_PortNames(3)->Set_Value(true);
        QVERIFY(!su->SU_PortNames(2)->Value());
        QVERIFY(su->SU_PortNames(0)->Value());
        QVERIFY(su->SU_PortNames(5)->Value());
        // "Error Sup:" belongs to the page, not to the placard it lies over.
        p->FC_Placard_13()->setEnabled(false);
        QVERIFY(p->FC_Text_13_1()->isEnabled());
    }

    // ---- Device list -------------------------------------------------------------------------

    void listSortsDefaultsThenBusNodes()
    {
        Set_Bus({{Product_Code_V68, 9, "Big"}, {Product_Code_Display, 3, "Screen"}, {Product_Code_V64, 7, "Small"},
                 {Product_Code_V66, 0x80000000u, "High"}, {Product_Code_V66, 1, "Low"}});
        Page()->FC_Update_Footcontroller_Info();
        QCOMPARE(Rows(), QStringList({"Default Settings V62", "Default Settings V64", "Default Settings V66",
                                      "Default Settings V68", "Default Settings Display", "Small (V64) ",
                                      "Low (V66) ", "High (V66) ", "Big (V68) ", "Screen (DISPLAY) "}));
        QCOMPARE(List()->Cell_Tag(5, 0).toLongLong(), 2);
        QCOMPARE(List()->List_Index(), 5);  // nothing selected before: the first bus row
        QCOMPARE(Window_Main()->m_i_last_selected_ftctrlr_listbox_entry, 5);
    }

    void rebuildKeepsThePositionOrFallsBack()
    {
        Set_Bus({});
        Page()->FC_Update_Footcontroller_Info();
        QCOMPARE(List()->List_Count(), 5);
        QCOMPARE(List()->List_Index(), 3);  // "Default Settings V68"
        Set_Bus({{Product_Code_V64, 1, "A"}, {Product_Code_V64, 2, "B"}, {Product_Code_V64, 3, "C"}});
        Page()->FC_Update_Footcontroller_Info();
        List()->Set_List_Index(7);
        Set_Bus({{Product_Code_V64, 1, "A"}});
        Page()->FC_Update_Footcontroller_Info();
        QCOMPARE(List()->List_Index(), 5);
        QVERIFY(!Page()->FC_GetNodeInfoFromListIndex(-1));
    }

    void refreshWithoutUnitListsDefaultsQuietly()
    {
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // the connect step finds no unit
        Page()->FC_Btn_Get_Footctrlr_Info_Action(nullptr);
        QCOMPARE(List()->List_Count(), 5);
        QVERIFY(!Platform::Seam::Asked_Messages().contains(QStringLiteral("No Foot Controller found")));
        QVERIFY(!Window_Main()->Flag_FC_Refresh_List_Auto);
    }

    // ---- Showing and storing records ---------------------------------------------------------

    // Showing a record and storing it again changes nothing, whatever the record holds, for every
    // variant; the values the page cannot show keep their bytes.
    void browsingNeverRewritesARecord_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("V62 new record") << Product_Code_V62 << Hex("10000000 7f00007f 070a0202 00ff0000");
        QTest::newRow("V64 numbering from 1") << Product_Code_V64 << Hex("45030a7c 7f000105 0b7a0603 2f850f01");
        QTest::newRow("V66 unshowable switches") << Product_Code_V66 << Hex("20cc0000 06000000 c8ff0901 00780c00");
        QTest::newRow("V68 bank mode") << Product_Code_V68 << Hex("80ff00ff f000ff7f 80800508 ff7f0f01");
        QTest::newRow("V68 highest beyond 999") << Product_Code_V68 << Hex("2000e800 e8030000 070a0202 00ff0000");
        QTest::newRow("display clock out of range") << Product_Code_Display << Hex("830985ff 0f01bf05 1e3d4a00 21800f01");
        QTest::newRow("display") << Product_Code_Display << Hex("80022814 7f003f00 0c221100 00ff0000");
        QTest::newRow("unknown model") << quint32(0x10000009) << Hex("31950c5a 0100fe80 ff000e01 f0770901");
    }
    void browsingNeverRewritesARecord()
    {
        QFETCH(quint32, code);
        QFETCH(QByteArray, bytes);
        const Ref<NodeInfo> node = Show_Record(code, bytes);
        const FC_Record::Bytes before = node->FC_Settings_Array;
        List()->Set_List_Index(0);  // to a default row and back
        List()->Set_List_Index(Row_Of(0));
        List()->Set_List_Index(1);
        QCOMPARE(node->FC_Settings_Array, before);
    }

    void recordBytesReachTheirControls()
    {
        Foot_Controller_Page* p = Page();
        Show_Record(Product_Code_V64, Hex("45 3F 00 20 7F 00 00 85 0B 0A 05 02 2F 85 0C 00"));
        QCOMPARE(p->FC_MIDI_CH()->Text(), QStringLiteral("6"));
        QVERIFY(!p->FC_MIDI_RX_Omni()->Value());
        QVERIFY(p->FC_Operating_Mode(2)->Value());
        QVERIFY(p->FC_Tap_SW(10)->Value());
        QVERIFY(p->FC_Tallowen_SW(3)->Value());
        QCOMPARE(p->FC_Display_Delay()->Value(), 127);  // 0 is "never"
        QCOMPARE(p->FC_Display_Delay_Text()->Text(), QStringLiteral("Never"));
        QCOMPARE(p->FC_Default_Prog_No()->Text(), QStringLiteral("6"));
        QVERIFY(p->FC_Enable_Default_Prog_Feature()->Value());
        QCOMPARE(p->FC_AD_1_CC_No()->List_Index(), 11);
        QCOMPARE(p->FC_AD_1_Error_Supression()->Text(), QStringLiteral("6"));  // 5 shows the next even number
        QCOMPARE(p->FC_MIDI_CH_Exp1()->Text(), QStringLiteral("16"));
        QCOMPARE(p->FC_MIDI_CH_Exp2()->Text(), QStringLiteral("3"));
        QVERIFY(!p->FC_Enable_Use_CC_Switch_Buttons()->Value());
        QCOMPARE(p->FC_Remote_Switches_CC_No()->List_Index(), 5);
        for (int i = 0; i <= 10; ++i)
            QVERIFY(!p->FC_Tuner_SW(i)->Value());  // 12 is no switch
        QCOMPARE(p->FC_Text_CC_No_to()->Text(), QStringLiteral("to 9"));
        QCOMPARE(Window_Main()->Last_FC_Lowest_No_Value, 1);
    }

    // A display shown after a foot controller leaves none of the controller's clock values on the
    // page, and a V68 bank-mode record shows banks whatever the numbering.
    void nothingOfThePreviousDeviceLeaksIn()
    {
        Foot_Controller_Page* p = Page();
        Show_Record(Product_Code_Display, Hex("80 01 28 00 7F 00 3F 00 0C 22 11 00 00 FF 00 00"));
        QCOMPARE(p->FC_Timer_HH()->Text(), QStringLiteral("12"));
        QVERIFY(p->FC_Timer_Mode(1)->Value());
        Show_Record(Product_Code_Display, Hex("80 07 28 00 7F 00 3F 00 1E 3C 11 00 00 FF 00 00"));
        QCOMPARE(p->FC_Timer_HH()->Text(), QString());
        QCOMPARE(p->FC_Timer_MM()->Text(), QString());
        for (int i = 0; i < 4; ++i)
            QVERIFY(!p->FC_Timer_Mode(i)->Value());
        Show_Record(Product_Code_V68, Hex("A0 00 00 00 C8 00 00 7F FF 0A 02 02 00 FF 00 00"));
        QCOMPARE(p->FC_AD_1_CC_No()->List_Index(), -1);  // 255 has no row to show
        Show_Record(Product_Code_V68, Hex("80 00 00 20 F0 00 00 7F 07 0A 02 02 00 FF 00 00"));
        QCOMPARE(p->FC_Max_Prog_No()->Text(), QStringLiteral("24"));
    }

    void editsReachTheRecord()
    {
        Foot_Controller_Page* p = Page();
        const Ref<NodeInfo> node = Show_Record(Product_Code_V68, Hex("20 00 00 00 7F 00 00 7F 07 0A 02 02 00 FF 00 00"));
        p->FC_Tap_SW(3)->Set_Value(true);
        p->FC_Tallowen_SW(7)->Set_Value(true);
        p->FC_Display_Delay()->Set_Value(127);
        p->FC_Enable_Use_CC_Switch_Buttons()->Set_Value(true);
        p->FC_Remote_Switches_CC_No()->Set_List_Index(50);
        p->FC_AD_1_CC_No()->Set_List_Index(124);  // "Tap (monentary)"
        p->FC_AD_1_Error_Supression()->Set_List_Index(2);
        p->Collect_FootControllerSettings(node);
        const auto& b = node->FC_Settings_Array;
        QCOMPARE(int(b[1]), 115);
        QCOMPARE(int(b[2]), 0);
        QCOMPARE(int(b[13]), 50);
        QCOMPARE(int(b[8]), 121);
        QCOMPARE(int(b[10]), 3);
        QCOMPARE(FC_Record::Device_Name(b), QStringLiteral("Unit"));
        // While the list refreshes, storing does nothing.
        p->FC_MIDI_CH()->Set_List_Index(9);
        {
            const Flag_Guard refresh(Window_Main()->Flag_FC_Refresh_List_Auto);
            p->Collect_FootControllerSettings(node);
        }
        QCOMPARE(int(b[0] & 15), 0);
    }

    // "Use CC No:" stores the controller its pop-up shows, also when the record's controller (the
    // 127 of a new record's 255) has no row: clicked on the default V64 row, saved, and sent to a
    // V64 on the bus through "Use Default Settings" and "Update Foot Controller".
    void useCcNoStoresTheShownController_data()
    {
        QTest::addColumn<int>("item");  // chosen after the tick; -1 keeps the one shown
        QTest::addColumn<bool>("untick");
        QTest::addColumn<int>("byte13");
        QTest::newRow("ticked, first item") << -1 << false << 0;
        QTest::newRow("ticked, item 50") << 50 << false << 50;
        QTest::newRow("item 50, unticked") << 50 << true << 178;
    }
    void useCcNoStoresTheShownController()
    {
        QFETCH(int, item);
        QFETCH(bool, untick);
        QFETCH(int, byte13);
        UnitSim sim;
        QVERIFY2(sim.Start({"--unpaced", "--node", "V64:00000020"}), qPrintable(sim.Error()));
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        QVERIFY(App().ComPort->ConnectToZubrak());
        QVERIFY(Show_Page_With_Bus_List());
        Foot_Controller_Page* p = Page();
        QCOMPARE(int(App().FC_default_settings_Array[1]->FC_Settings_Array[13]), 255);
        Click_Row(1);  // "Default Settings V64"
        Platform::Check_Box* use = p->FC_Enable_Use_CC_Switch_Buttons();
        Platform::Popup_Menu* cc = p->FC_Remote_Switches_CC_No();
        QVERIFY(!use->Value());
        QCOMPARE(cc->Text(), QStringLiteral("0 Bank Select"));
        User_Click(use, QPoint(8, use->height() / 2));
        QVERIFY(use->Value() && cc->isEnabled());
        if (item >= 0) {
            QVERIFY(Type_Popup_Item(cc, QString::number(item)));
            QCOMPARE(cc->List_Index(), item);
        }
        if (untick)
            User_Click(use, QPoint(8, use->height() / 2));
        Click_Row(0);  // the page goes into the V64 record
        QTemporaryDir dir;
        const QByteArray file = Save_As_With_Mouse(Window_Main(), dir.filePath(QStringLiteral("cc.hcf")));
        QVERIFY(file.size() > 3885);
        QCOMPARE(int(byte(file[3885])), byte13);

        Click_Row(Row_Of(0));
        User_Click(p->FC_Btn_Use_Default_Settings());
        User_Click(p->FC_Btn_Update_Footctrlr());
        const QStringList received = UnitSim::Received(sim.Dump());
        const qsizetype at = received.lastIndexOf(QStringLiteral("set_remote_sett"));
        QVERIFY(at >= 0 && at + 1 < received.size());
        const QByteArray line = QByteArray::fromHex(received[at + 1].toLatin1());  // unique ID, then the record
        QCOMPARE(line.size(), 36);
        QCOMPARE(int(byte(line[4 + 13])), byte13);
        Window_Main()->hide();
    }

    void editingADefaultRecordMarksSave()
    {
        Set_Marks(false, false);
        Page()->FC_Update_Footcontroller_Info();
        List()->Set_List_Index(2);
        QVERIFY(!Save_Mark());
        Page()->FC_MIDI_CH()->Set_List_Index(4);
        List()->Set_List_Index(1);
        QCOMPARE(int(App().FC_default_settings_Array[2]->FC_Settings_Array[0] & 15), 4);
        QVERIFY(Save_Mark());
        QVERIFY(!Update_Mark());
    }

    // ---- Model and mode views ----------------------------------------------------------------

    void modelViewArrangesSwitchesAndCaptions_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<bool>("switch8");
        QTest::addColumn<QString>("visible");   // tap radios 0-9 shown, '1' or '0'
        QTest::addColumn<QString>("enabled");   // of the shown ones
        QTest::addColumn<QString>("captions");  // radios 0-9, '.' for empty
        QTest::addColumn<int>("modes");
        QTest::addColumn<int>("main");
        QTest::newRow("V62") << Product_Code_V62 << false << "1111011100" << "1111000000"
                             << "ABCD......" << 2 << 4;
        QTest::newRow("V64") << Product_Code_V64 << false << "1111101100" << "1111100000" << "01234....." << 3 << 3;
        QTest::newRow("V66 with switch 8") << Product_Code_V66 << true << "1111111100" << "1111111100"
                                           << "12345678.." << 4 << 2;
        QTest::newRow("V68") << Product_Code_V68 << false << "1111111111" << "1111111111" << "0123456789" << 5 << 1;
        QTest::newRow("display") << Product_Code_Display << false << "0000000000" << "" << ".........." << 5 << 0;
    }
    void modelViewArrangesSwitchesAndCaptions()
    {
        QFETCH(quint32, code);
        QFETCH(bool, switch8);
        QFETCH(QString, visible);
        QFETCH(QString, enabled);
        QFETCH(QString, captions);
        QFETCH(int, modes);
        QFETCH(int, main);
        Foot_Controller_Page* p = Page();
        Set_Marks(false, false);
        QByteArray record = Hex("10 00 00 00 7F 00 00 7F 07 0A 02 02 00 FF 00 00");
        record[15] = switch8 ? 1 : 0;
        Show_Record(code, record);
        QString shown, on, text;
        for (int i = 0; i <= 9; ++i) {
            shown += Shown(p->FC_Tap_SW(i)) ? '1' : '0';
            on += Shown(p->FC_Tap_SW(i)) && Platform::Own_Enabled(p->FC_Tap_SW(i)) ? '1' : '0';
            text += p->FC_Tuner_SW(i)->Caption().isEmpty() ? QStringLiteral(".") : p->FC_Tuner_SW(i)->Caption();
        }
        QCOMPARE(shown, visible);
        if (!enabled.isEmpty())
            QCOMPARE(on, enabled);
        QCOMPARE(text, captions);
        int mode_count = 0;
        for (int i = 0; i < 8; ++i)
            mode_count += Shown(p->FC_Operating_Mode(i)) ? 1 : 0;
        QCOMPARE(mode_count, modes);
        QCOMPARE(Window_Main()->Popup("B_Main_Foot_Controller")->List_Index(), main);
        QVERIFY(!Save_Mark());  // showing a record marks nothing
        QCOMPARE(Shown(p->FC_Placard_Timer()), code == Product_Code_Display);
        QCOMPARE(Shown(p->FC_Text_9()), code == Product_Code_V66);
        QCOMPARE(p->FC_Text_Firmware_Version()->Text(), QStringLiteral("3.07"));
    }

    void defaultRowShowsItsModelButKeepsTheMainFootController()
    {
        Foot_Controller_Page* p = Page();
        Show_Record(Product_Code_V64, Hex("30"));
        QCOMPARE(Window_Main()->Popup("B_Main_Foot_Controller")->List_Index(), 3);
        List()->Set_List_Index(0);  // Default Settings V62
        QCOMPARE(Window_Main()->Popup("B_Main_Foot_Controller")->List_Index(), 3);
        QCOMPARE(p->FC_Operating_Mode(1)->Caption(), QStringLiteral("Use A and D for Bank up/down"));
        QCOMPARE(p->FC_Tap_SW(0)->Caption(), QStringLiteral("A"));
        QCOMPARE(p->FC_Text_Firmware_Version()->Text(), QStringLiteral("not available"));
        QVERIFY(!p->FC_Btn_Update_Footctrlr()->isEnabled());
        // The update refuses a default row even when called directly.
        const int beeps = Platform::Seam::Beep_Count();
        QVERIFY(!p->FC_Store_Settings());
        QCOMPARE(Platform::Seam::Beep_Count(), beeps + 1);
    }

    void modeViewByModelAndMode()
    {
        Foot_Controller_Page* p = Page();
        // V64 songs mode: 99 songs, no numbering, switch boxes off.
        Show_Record(Product_Code_V64, Hex("00 00 00 C4 7F 00 00 7F 07 0A 02 02 00 FF 00 00"));
        QCOMPARE(p->FC_Text_13_5()->Text(), QStringLiteral("Number of Songs:"));
        QCOMPARE(p->FC_Max_Prog_No()->Text(), QStringLiteral("99"));
        QVERIFY(!p->FC_Max_Prog_No()->isEnabled());
        QVERIFY(!p->FC_Show_0_127(1)->isEnabled());
        QVERIFY(!p->FC_Placard_Tap()->isEnabled());
        QVERIFY(p->FC_Enable_Song_Sel_Preset_Change()->isEnabled());
        // V66 mode 1: no program numbers.
        Show_Record(Product_Code_V66, Hex("20 00 00 40 06 00 00 7F 07 0A 02 02 00 FF 00 00"));
        QVERIFY(!p->FC_Enable_Default_Prog_Feature()->isEnabled());
        QVERIFY(!p->FC_Default_Prog_No()->isEnabled());
        QCOMPARE(p->FC_Text_9()->Text(), QStringLiteral("Highest Switch that Sends \"On/Off\":"));
        QVERIFY(!p->FC_Placard_Tallowen()->isEnabled());
        QVERIFY(Shown(p->FC_Text_9()));
        // Display in "Watch | Timer": the clock box is usable, the scroll delay is not.
        Show_Record(Product_Code_Display, Hex("80 00 28 00 7F 00 3F 00 00 00 00 00 00 FF 00 00"));
        QVERIFY(p->FC_Placard_Timer()->isEnabled());
        QVERIFY(!p->FC_Display_Delay()->isEnabled());
        QCOMPARE(p->FC_Enable_Default_Prog_Feature()->Caption(), QStringLiteral("All Text Uppercase"));
    }

    // A V62 in "Use A and D for Bank up/down" cannot use A or D as its tap or tuner switch: they are
    // disabled and cleared and no other switch is chosen; back in mode 0 they are usable again,
    // still unselected. Clicked on the default row, then saved: the file holds what the page showed.
    void v62BankModeSelectsNoSwitch_data()
    {
        QTest::addColumn<QList<int>>("modes");  // clicked in this order
        QTest::addColumn<int>("byte0");
        QTest::newRow("bank mode") << QList<int>{1} << 0x30;
        QTest::newRow("back to mode 0") << QList<int>{1, 0} << 0x10;
    }
    void v62BankModeSelectsNoSwitch()
    {
        QFETCH(QList<int>, modes);
        QFETCH(int, byte0);
        Window_Main_Class* w = Window_Main();
        Foot_Controller_Page* p = Page();
        Set_Bus({});
        p->FC_Update_Footcontroller_Info();
        w->TabPanel_Main()->Set_Value(5);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Click_Row(0);  // "Default Settings V62"
        for (Platform::Check_Box* box : {p->FC_Tuner_Enable(), p->FC_Tap_Enable()})
            User_Click(box, QPoint(8, box->height() / 2));
        QVERIFY(p->FC_Tap_SW(0)->Value() && p->FC_Tuner_SW(0)->Value());
        QVERIFY(p->FC_Placard_Tap()->isEnabled() && p->FC_Placard_Tuner()->isEnabled());
        for (int mode : modes) {
            Platform::Radio_Button* radio = p->FC_Operating_Mode(mode);
            User_Click(radio, QPoint(8, radio->height() / 2));
            QVERIFY(radio->Value());
        }
        const bool free = modes.last() == 0;
        auto selected = [](auto radio) {
            QString s;
            for (int i = 0; i <= 10; ++i)
                if (radio(i) && radio(i)->Value())
                    s += QString::number(i);
            return s;
        };
        QCOMPARE(selected([p](int i) { return p->FC_Tap_SW(i); }), QString());
        QCOMPARE(selected([p](int i) { return p->FC_Tuner_SW(i); }), QString());
        for (int i : {0, 3}) {
            QCOMPARE(p->FC_Tap_SW(i)->isEnabled(), free);
            QCOMPARE(p->FC_Tuner_SW(i)->isEnabled(), free);
        }
        Click_Row(1);  // the page goes into the V62 record
        QTemporaryDir dir;
        const QByteArray file = Save_As_With_Mouse(w, dir.filePath(QStringLiteral("v62.hcf")));
        QVERIFY(file.size() > 3854);
        QCOMPARE(int(byte(file[3840])), byte0);
        QCOMPARE(int(byte(file[3841])), 0);  // no tap switch, no Tallowen switch
        QCOMPARE(int(byte(file[3843])), 0x44);  // tap and tuner on
        QCOMPARE(int(byte(file[3854])), 0);  // no tuner switch
        w->hide();
    }

    void tapAndTunerExtraCaptions_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("highest");
        QTest::addColumn<bool>("tap_shown");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("tuner_shown");
        QTest::newRow("V64 mode 1, 4") << Product_Code_V64 << 1 << "4" << true << "Down" << true;
        QTest::newRow("V64 mode 1, 5") << Product_Code_V64 << 1 << "5" << true << "Last" << false;
        QTest::newRow("V64 mode 2") << Product_Code_V64 << 2 << "100" << true << "Enter" << false;
        QTest::newRow("V68 mode 1, 9") << Product_Code_V68 << 1 << "9" << true << "Down" << true;
        QTest::newRow("V68 mode 1, 10") << Product_Code_V68 << 1 << "10" << true << "Last" << false;
        QTest::newRow("V68 mode 3, 4") << Product_Code_V68 << 3 << "4" << true << "Down" << true;
        QTest::newRow("V68 mode 4") << Product_Code_V68 << 4 << "12" << true << "Last" << false;
        QTest::newRow("V66 mode 1") << Product_Code_V66 << 1 << "6" << false << "" << false;
        QTest::newRow("V66 mode 0") << Product_Code_V66 << 0 << "6" << true << "Last" << false;
        QTest::newRow("V62") << Product_Code_V62 << 0 << "50" << false << "" << false;
    }
    void tapAndTunerExtraCaptions()
    {
        QFETCH(quint32, code);
        QFETCH(int, mode);
        QFETCH(QString, highest);
        QFETCH(bool, tap_shown);
        QFETCH(QString, caption);
        QFETCH(bool, tuner_shown);
        Foot_Controller_Page* p = Page();
        Show_Record(code, QByteArray(1, char(mode << 5)) + Hex("00 00 00 7F 00 00 7F 07 0A 02 02 00 FF 00 00"));
        p->FC_Max_Prog_No()->Set_Text(highest);
        QCOMPARE(Shown(p->FC_Tap_SW(10)), tap_shown);
        if (!caption.isEmpty())
            QCOMPARE(p->FC_Tap_SW(10)->Caption(), caption);
        QCOMPARE(Shown(p->FC_Tuner_SW(10)), tuner_shown);
    }

    // ---- Inputs ------------------------------------------------------------------------------

    void numberInputChecks()
    {
        Foot_Controller_Page* p = Page();
        Show_Record(Product_Code_V64, Hex("20 00 00 20 7F 00 00 05 07 0A 02 02 00 FF 00 00"));  // mode 1, from 1
        const struct {
            const char* field;
            const char* typed;
            const char* shown;
        } cases[] = {
            {"FC_Max_Prog_No", "231", "231"}, {"FC_Max_Prog_No", "232", "231"}, {"FC_Max_Prog_No", "0", "231"},
            {"FC_Default_Prog_No", "128", "128"}, {"FC_Default_Prog_No", "0", "128"},
            {"FC_First_Bank_No", "127", "127"}, {"FC_First_Bank_No", "128", "127"},
        };
        for (const auto& c : cases) {
            auto* f = Window_Main()->Field(c.field);
            const int beeps = Platform::Seam::Beep_Count();
            f->Set_Text(QString::fromLatin1(c.typed));
            QCOMPARE(f->Text(), QString::fromLatin1(c.shown));
            QCOMPARE(Platform::Seam::Beep_Count() > beeps, QByteArray(c.typed) != QByteArray(c.shown));
        }
        // The bank select row follows the count of numbers: 128 counted from 1 is no bank.
        p->FC_Max_Prog_No()->Set_Text(QStringLiteral("128"));
        QVERIFY(!p->FC_First_Bank_No()->isEnabled());
        p->FC_Max_Prog_No()->Set_Text(QStringLiteral("129"));
        QVERIFY(p->FC_First_Bank_No()->isEnabled());
        // Switching the numbering converts the program numbers.
        p->FC_Max_Prog_No()->Set_Text(QStringLiteral("128"));
        p->FC_Default_Prog_No()->Set_Text(QStringLiteral("6"));
        p->FC_Show_0_127(0)->Set_Value(true);
        QCOMPARE(p->FC_Default_Prog_No()->Text(), QStringLiteral("5"));
        QCOMPARE(p->FC_Max_Prog_No()->Text(), QStringLiteral("127"));
        QVERIFY(!p->FC_First_Bank_No()->isEnabled());  // still 128 numbers, now counted from 0
        p->FC_Max_Prog_No()->Set_Text(QStringLiteral("128"));
        QVERIFY(p->FC_First_Bank_No()->isEnabled());
        // V68 bank mode counts 1-24 banks.
        Show_Record(Product_Code_V68, Hex("80 00 00 00 F0 00 00 7F 07 0A 02 02 00 FF 00 00"));
        p->FC_Max_Prog_No()->Set_Text(QStringLiteral("25"));
        QCOMPARE(p->FC_Max_Prog_No()->Text(), QStringLiteral("24"));
    }

    void displayTexts()
    {
        Foot_Controller_Page* p = Page();
        Show_Record(Product_Code_Display, Hex("00 00 01 00 7F 00 10 00 00 00 00 00 00 FF 00 00"));
        const struct {
            int delay;
            const char* text;
        } delays[] = {{1, ".0 Sec"}, {12, ".5 Sec"}, {63, "2.5 Sec"}, {126, "4.9 Sec"}, {127, "5.0 Sec"}};
        for (const auto& d : delays) {
            p->FC_Display_Delay()->Set_Value(d.delay);
            QCOMPARE(p->FC_Display_Delay_Text()->Text(), QString::fromLatin1(d.text));
        }
        const int levels[][2] = {{0, 1}, {16, 14}, {48, 39}, {63, 50}, {80, 64}, {112, 89}, {127, 100}};
        for (const auto& l : levels) {
            p->FC_Display_Brightnes()->Set_Value(l[0]);
            QCOMPARE(p->FC_Display_Brightnes_Text()->Text(), QString::number(l[1]) + QStringLiteral(" %"));
        }
        QCOMPARE(p->FC_Text_CC_No_to()->Text(), QString());
    }

    void pedalMenusKeepTheirOwnRows()
    {
        Foot_Controller_Page* p = Page();
        Show_Record(Product_Code_V68, Hex("20 00 00 00 7F 00 00 7F 0B 07 06 04 00 FF 00 00"));
        QCOMPARE(p->FC_AD_1_Error_Supression()->Text(), QStringLiteral("6"));
        p->FC_AD_1_CC_No()->Set_List_Index(122);  // high resolution: full list, same number
        QCOMPARE(p->FC_AD_1_Error_Supression()->List_Count(), 8);
        QCOMPARE(p->FC_AD_1_Error_Supression()->Text(), QStringLiteral("6"));
        p->FC_AD_1_Error_Supression()->Set_List_Index(4);  // "5"
        p->FC_AD_1_CC_No()->Set_List_Index(74);
        QCOMPARE(p->FC_AD_1_Error_Supression()->Text(), QStringLiteral("6"));
        p->FC_AD_1_CC_No()->Set_List_Index(126);  // a switch function: no error suppression
        QVERIFY(!p->FC_AD_1_Error_Supression()->isEnabled());
        // Pedal 2 took the focus last, yet pedal 1's separator goes back to pedal 1's row.
        p->FC_AD_2_CC_No_GotFocus(p->FC_AD_2_CC_No());
        p->FC_AD_1_CC_No()->Set_List_Index(120);
        QCOMPARE(p->FC_AD_1_CC_No()->List_Index(), 126);
        p->FC_AD_2_CC_No()->Set_List_Index(123);
        QCOMPARE(p->FC_AD_2_CC_No()->List_Index(), 7);
    }

    // ---- Bus and clock against the simulated unit -------------------------------------------

    void busUpdateRenameAndDefaults()
    {
        UnitSim sim;
        QVERIFY2(sim.Start({"--unpaced", "--node", "V66:00000010", "--node", "V64:00000020", "--node",
                            "display:00000030"}),
                 qPrintable(sim.Error()));
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        QVERIFY(App().ComPort->ConnectToZubrak());
        Foot_Controller_Page* p = Page();
        p->FC_Btn_Get_Footctrlr_Info_Action(nullptr);
        QCOMPARE(App().ComPort->m_i_total_num_nodes, 4);
        QCOMPARE(List()->List_Count(), 8);
        QVERIFY(List()->Cell(5, 0).endsWith(QStringLiteral("(V64) ")));

        // Rename: one byte per character; a character beyond that is refused, not truncated.
        List()->Set_List_Index(6);  // the V66
        Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Pedalboard \u00E9"));
        p->FC_Btn_Rename_Footctrlr_Action(nullptr);
        QCOMPARE(List()->Cell(6, 0), QStringLiteral("Pedalboard \u00E9 (V66) "));
        Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Stage \u012C"));
        p->FC_Btn_Rename_Footctrlr_Action(nullptr);
        QCOMPARE(List()->Cell(6, 0), QStringLiteral("Pedalboard \u00E9 (V66) "));
        Window_StringInputDialog::Queue_Answer_Cancel();
        p->FC_Btn_Rename_Footctrlr_Action(nullptr);
        QCOMPARE(List()->Cell(6, 0), QStringLiteral("Pedalboard \u00E9 (V66) "));

        // Use Default Settings keeps byte 15 and the name.
        const Ref<NodeInfo> v66 = p->FC_GetNodeInfoFromListIndex(6);
        v66->FC_Settings_Array[15] = 1;
        App().FC_default_settings_Array[2]->FC_Settings_Array[4] = 5;
        p->FC_Btn_Use_Default_Settings_Action(nullptr);
        QCOMPARE(int(v66->FC_Settings_Array[4]), 5);
        QCOMPARE(int(v66->FC_Settings_Array[15]), 1);

        // Update: the record goes out once and is committed once.
        p->FC_MIDI_CH()->Set_List_Index(3);
        p->FC_Btn_Update_Footctrlr_Action(nullptr);
        const QJsonObject dump = sim.Dump();
        const QByteArray settings = UnitSim::Bytes(UnitSim::Node(dump, 0)["settings"]);
        QCOMPARE(int(settings[0]) & 15, 3);
        QCOMPARE(UnitSim::Name(QJsonValue(QString::fromLatin1(settings.mid(16).toHex(' ')))), QByteArray("Pedalboard \xE9"));
        QCOMPARE(dump["node_commits"].toInt(), 1);
        QCOMPARE(UnitSim::Received(dump).count(QStringLiteral("set_remote_sett")), 1);

        // A unit that falls silent mid-write gets no commit, and the failure is reported.
        Platform::Seam::Clear();
        QVERIFY(sim.Set_Silent(true));
        QVERIFY(!p->FC_Store_Settings());
        QVERIFY(!Platform::Seam::Asked_Messages().isEmpty());
        QVERIFY(sim.Set_Silent(false));
        QCOMPARE(sim.Dump()["node_commits"].toInt(), 1);
        QVERIFY(App().ComPort->ConnectToZubrak());

        // The firmware warning answered with Cancel starts nothing.
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        p->FC_Btn_Footctrlr_FwUpgrade_Action(nullptr);
        QVERIFY(Platform::Seam::Asked_Messages().last().startsWith(QStringLiteral("IMPORTANT:")));
        QVERIFY(!UnitSim::Received(sim.Dump()).contains(QStringLiteral("remote_exe_dl")));
        // Answered with OK, the update reads the bus first and refuses more than one controller.
        Platform::Seam::Clear();
        Platform::Seam::Queue_Answer(Platform::Answer::Default);
        p->FC_Btn_Footctrlr_FwUpgrade_Action(nullptr);
        QCOMPARE(Platform::Seam::Asked_Messages().size(), 2);
        QVERIFY(!UnitSim::Received(sim.Dump()).contains(QStringLiteral("remote_exe_dl")));
        QCOMPARE(List()->List_Count(), 8);
    }

    // A shorter name ends with one 0; the device keeps what lies behind it. Clicked through Refresh
    // List, the row, Rename and Update, and read back from the unit.
    void renameKeepsTheBytesBehindTheName()
    {
        QByteArray settings(16, '\x11');
        settings += QByteArray("Pedalboard") + '\0' + QByteArray::fromHex("A1A2A3A4A5");
        QJsonObject node{{"type", "V66"}, {"unique_id", "00000010"},
                         {"settings", QString::fromLatin1(settings.toHex(' ').toUpper())}};
        UnitSim sim;
        const QString state = sim.Write_State(QJsonObject{{"nodes", QJsonArray{node}}});
        QVERIFY2(sim.Start({"--unpaced", "--state", state}), qPrintable(sim.Error()));
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        QVERIFY(App().ComPort->ConnectToZubrak());

        QVERIFY(Show_Page_With_Bus_List());
        Window_Main_Class* w = Window_Main();
        Foot_Controller_Page* p = Page();
        const int row = Row_Of(0);
        QVERIFY(row >= 0);
        QCOMPARE(List()->Cell(row, 0), QStringLiteral("Pedalboard (V66) "));
        Platform::List_Box* list = List();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(row)).center());
        QCOMPARE(list->List_Index(), row);

        Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("XYZ"));
        QTest::mouseClick(p->FC_Btn_Rename_Footctrlr(), Qt::LeftButton);
        QCOMPARE(List()->Cell(row, 0), QStringLiteral("XYZ (V66) "));
        QTest::mouseClick(p->FC_Btn_Update_Footctrlr(), Qt::LeftButton);
        w->hide();

        const QByteArray stored = UnitSim::Bytes(UnitSim::Node(sim.Dump(), 0)["settings"]);
        QCOMPARE(stored.mid(16).toHex(' '),
                 (QByteArray("XYZ") + '\0' + QByteArray("lboard") + '\0' + QByteArray::fromHex("A1A2A3A4A5")).toHex(' '));
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
    }

    void clockCommands()
    {
        UnitSim sim;
        QVERIFY2(sim.Start({"--unpaced", "--node", "display:00000030"}), qPrintable(sim.Error()));
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        QVERIFY(App().ComPort->ConnectToZubrak());
        Foot_Controller_Page* p = Page();
        p->FC_Btn_Get_Footctrlr_Info_Action(nullptr);
        List()->Set_List_Index(5);
        const Ref<NodeInfo> display = p->FC_GetNodeInfoFromListIndex(5);
        p->FC_Operating_Mode(4)->Set_Value(true);
        p->FC_MIDI_CH()->Set_List_Index(2);
        p->FC_Timer_Mode(1)->Set_Value(true);
        p->FC_Timer_HH()->Set_Text(QStringLiteral("1"));
        QVERIFY(p->FC_Btn_Set_Timer()->isEnabled());
        p->FC_Btn_Set_Timer_Action(nullptr);  // stores the record
        QCOMPARE(int(display->FC_Settings_Array[1]), 1);
        QCOMPARE(int(display->FC_Settings_Array[8]), 1);
        QCOMPARE(p->FC_Btn_Set_Timer()->Caption(), QStringLiteral("Reset Time"));
        p->FC_Btn_Set_Timer_Action(nullptr);  // resets the clock
        p->FC_Btn_StartStop_Timer_Action(p->FC_Btn_StartStop_Timer());
        QCOMPARE(p->FC_Btn_StartStop_Timer()->Caption(), QStringLiteral(" Stop"));
        p->FC_Timer_Sync_all_Displays()->Set_Value(true);
        p->FC_Btn_StartStop_Timer_Action(p->FC_Btn_StartStop_Timer());
        QCOMPARE(p->FC_Btn_StartStop_Timer()->Caption(), QStringLiteral("Continue"));
        QStringList sent;
        for (const QJsonValue& m : sim.Dump()["midi"].toArray())
            sent << m.toObject()["bytes"].toString();
        QCOMPARE(sent, QStringList({"F0 00 6B 3D 10 02 7D F7", "F0 00 6B 3D 10 02 7B F7", "00 FC"}));

        // "Watch" stores the computer's time that the page shows.
        p->FC_Timer_Mode(0)->Set_Value(true);
        Watch_Timer timer;
        timer.Event_Action(QTime(21, 7, 5));
        timer.stop();
        p->FC_Btn_Set_Timer_Action(nullptr);
        QCOMPARE(int(display->FC_Settings_Array[1]), 0);
        QCOMPARE(int(display->FC_Settings_Array[8]), 21);
        QCOMPARE(int(display->FC_Settings_Array[9]), 7);
        QCOMPARE(int(display->FC_Settings_Array[10]), 5);

        // With the link closed nothing changes but the message.
        App().ComPort->Disconnect();
        p->FC_Btn_StartStop_Timer_Action(p->FC_Btn_StartStop_Timer());
        QCOMPARE(Platform::Seam::Asked_Messages().last(), QStringLiteral("Not connected to Zubrak"));
        QCOMPARE(p->FC_Btn_StartStop_Timer()->Caption(), QStringLiteral("Start"));
        QVERIFY(!App().Display_Time_is_Running);
    }

    void clockFieldsAndWatchMode()
    {
        Foot_Controller_Page* p = Page();
        Show_Record(Product_Code_Display, Hex("80 01 28 00 7F 00 3F 00 0C 22 11 00 00 FF 00 00"));
        p->FC_Timer_HH()->Set_Text(QStringLiteral("2"));
        const int beeps = Platform::Seam::Beep_Count();
        p->FC_Timer_HH()->Set_Text(QStringLiteral("24"));
        QCOMPARE(p->FC_Timer_HH()->Text(), QStringLiteral("2"));
        QCOMPARE(Platform::Seam::Beep_Count(), beeps + 1);
        p->FC_Timer_Mode(2)->Set_Value(true);
        QVERIFY(!p->FC_Timer_MM()->isEnabled());
        p->FC_Timer_Mode(0)->Set_Value(true);
        QVERIFY(App().Flag_use_Computer_Time);
        Watch_Timer timer;
        timer.Event_Action(QTime(21, 7, 5));
        QCOMPARE(p->FC_Timer_HH()->Text(), QStringLiteral("21"));
        QCOMPARE(p->FC_Timer_MM()->Text(), QStringLiteral("07"));
        QCOMPARE(p->FC_Timer_SS()->Text(), QStringLiteral("05"));
        // The watch's writes are no edit: leaving the display keeps its start time.
        const Ref<NodeInfo> display = App().ComPort->m_i_node_info[0];
        List()->Set_List_Index(0);
        QCOMPARE(int(display->FC_Settings_Array[8]), 0x0C);
        List()->Set_List_Index(Row_Of(0));
        QVERIFY(App().Flag_use_Computer_Time);  // the stored "Watch" mode follows the clock again
        p->FC_Timer_MM_GotFocus(p->FC_Timer_MM());
        timer.Event_Action(QTime(21, 8, 0));
        QCOMPARE(p->FC_Timer_MM()->Text(), QStringLiteral("34"));
        timer.stop();
    }

    void writeTextToDisplayOpensTheDialogBesideTheWindow()
    {
        QPoint at;
        Dialogs::Display_Text_Dialog_Seam() = [&at](QPoint where) { at = where; };
        Show_Record(Product_Code_Display, Hex("85"));
        QVERIFY(Shown(Page()->FC_Btn_WriteToDisplay()));
        QCOMPARE(Dialogs::Display_Target_Hook()(), std::optional<quint8>(5));  // the display's channel
        Page()->FC_Btn_WriteToDisplay_Action(nullptr);
        QCOMPARE(at, Window_Main()->geometry().topLeft() + QPoint(265, 140));
        Dialogs::Display_Text_Dialog_Seam() = nullptr;
    }

    // The display text window is not modal: with it open, the device list, the tabs and the menus
    // take real clicks; Write and Finish address the row selected when they are pressed. The window
    // hides while "Write Text to Display" cannot be seen, sending nothing, and the button brings it
    // back where it belongs, with its contents. Each step is followed by "+" or "-": the text window
    // shown or hidden after it.
    void textWindowLeavesThePageUsable_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("finish");  // else Write
        QTest::addColumn<int>("target");
        // Rows: 4 the default display (target 0), 5 a V66, 6 the display on channel 3, 7 on 9.
        QTest::newRow("another display, Write") << QStringList{"row 7 +"} << false << 9;
        QTest::newRow("another display, Finish") << QStringList{"row 7 +"} << true << 9;
        QTest::newRow("the default display") << QStringList{"row 4 +", "row 7 +", "row 4 +"} << false << 0;
        QTest::newRow("another tab hides it") << QStringList{"tab 0 -", "tab 5 -", "button +", "row 7 +"} << false << 9;
        QTest::newRow("a foot controller hides it") << QStringList{"row 5 -", "row 7 -", "button +"} << true << 9;
        QTest::newRow("all displays hides too") << QStringList{"all +", "row 5 -", "row 6 -", "button +"} << false << 16;
        QTest::newRow("Easy Setup hides it") << QStringList{"easy -", "advanced -", "row 7 -", "button +"} << false << 9;
    }
    void textWindowLeavesThePageUsable()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, finish);
        QFETCH(int, target);
        QJsonArray nodes{QJsonObject{{"type", "V66"}, {"unique_id", "00000010"}},
                         QJsonObject{{"type", "display"}, {"unique_id", "00000030"}, {"settings", Display_Settings(3, "Left")}},
                         QJsonObject{{"type", "display"}, {"unique_id", "00000040"}, {"settings", Display_Settings(9, "Right")}}};
        UnitSim sim;
        QVERIFY2(sim.Start({"--unpaced", "--state", sim.Write_State(QJsonObject{{"nodes", nodes}})}), qPrintable(sim.Error()));
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        QVERIFY(Show_Page_With_Bus_List());
        Window_Main_Class* w = Window_Main();
        QCOMPARE(List()->List_Count(), 8);
        QVERIFY(List()->Cell(7, 0).startsWith(QStringLiteral("Right")));
        Click_Row(6);
        Platform::Bevel_Button* button = Page()->FC_Btn_WriteToDisplay();
        const QPoint place = w->geometry().topLeft() + QPoint(265, 140);
        User_Click(button);
        QPointer<Window_Display_Text> d = Dialog_Support::Shared_Instance<Window_Display_Text>();
        QVERIFY(d->isVisible());
        QCOMPARE(d->geometry().topLeft(), place);
        QTest::keyClicks(d->Str_Input_Name(0), QStringLiteral("Hello"));
        User_Click(d->Transition(1), QPoint(8, 10));  // Blink

        for (const QString& step : steps) {
            const QStringList part = step.split(' ');
            const QString what = part[0];
            if (what == "row") {
                Click_Row(part[1].toInt());
                QCOMPARE(List()->List_Index(), part[1].toInt());
            } else if (what == "tab") {
                QTabBar* bar = w->TabPanel_Main()->Tab_Bar();
                User_Click(bar, bar->tabRect(part[1].toInt()).center());
                QCOMPARE(w->TabPanel_Main()->Value(), part[1].toInt());
            } else if (what == "button") {
                QVERIFY(Shown(button));
                User_Click(button);
                QCOMPARE(d->geometry().topLeft(), place);
                QCOMPARE(d->Str_Input_Name(0)->Text(), QStringLiteral("Hello"));
                QVERIFY(d->Transition(1)->Value());
            } else if (what == "all") {
                User_Click(d->Send_to_all_Displays(), QPoint(8, 10));
                QVERIFY(d->Send_to_all_Displays()->Value());
            } else if (what == "easy") {
                QVERIFY(User_Choose(w, w->WindowMenu(), w->WindowEasySetup()));
                QVERIFY(Window_Easy_Setup()->isVisible() && !w->isVisible());
            } else if (what == "advanced") {
                class Window_Easy_Setup* easy = Window_Easy_Setup();
                QVERIFY(User_Choose(easy, easy->WindowMenu(), easy->WindowAdvancedSettings()));
                QVERIFY(w->isVisible());
            }
            QVERIFY2(d, qPrintable(step));
            QVERIFY2(d->isVisible() == part.last().startsWith('+'), qPrintable(step));
            QVERIFY2(Bus_Messages(sim).isEmpty(), qPrintable(step));
        }

        User_Click(finish ? d->Str_Input_Btn_Close() : d->Str_Input_Btn_Write());
        const QByteArray sent = finish ? Window_Display_Text::Finish_Message(quint8(target))
                                       : Window_Display_Text::Text_Message(quint8(target), 1, 1, QStringLiteral("Hello"));
        QCOMPARE(Bus_Messages(sim), QList<QByteArray>{sent});
        QCOMPARE(d->isVisible(), !finish);
        QCOMPARE(d->Is_Open(), !finish);
        QVERIFY(Platform::Seam::Asked().isEmpty());
        d->Close();
        Window_Easy_Setup_Discard();  // built on the application of this row
        w->hide();
        App().Zubrak_Close_Communication();
    }

    // Presses made while a press's messages are still on a slow bus: each press's messages reach
    // the unit together, in the order of the presses and to the display selected at each press;
    // nothing of the window follows its finish message, and every message that did not reach the
    // unit is told once. The second press comes while the first Write's second line is on the way
    // (or a first Finish's message); each step of it 5 ms after the one before, without waiting
    // for that one's messages.
    void textWindowSendsInTheOrderOfItsPresses_data()
    {
        QTest::addColumn<QString>("first");     // the first press: "write" or "finish"
        QTest::addColumn<QStringList>("then");  // the steps of the second press
        QTest::addColumn<bool>("silent");       // the unit does not echo the second line
        QTest::addColumn<QStringList>("wire");  // expected: "<target> <line>" for the first Write's
                                                // lines, "<target> L<effect> <text>", "<target> finish"
        QTest::addColumn<int>("told");          // "Not connected to Zubrak" boxes (silent unit)
        const QStringList first{"3 1", "3 2", "3 3", "3 4"};
        QTest::newRow("Write, then Finish") << "write" << QStringList{"finish"} << false << first + QStringList{"3 finish"} << 0;
        QTest::newRow("Write twice, other texts and options")
            << "write" << QStringList{"text 2 Bye", "scroll", "all", "write"} << false
            << first + QStringList{"16 1 2 Line one is full", "16 2 2 Bye", "16 2 2 Line 3 full too!", "16 2 2 Four: last line."} << 0;
        QTest::newRow("Write, another row, Write") << "write" << QStringList{"row 7", "write"} << false
                                                    << first + QStringList{"9 1 1 Line one is full", "9 2 1 Line two is full",
                                                                           "9 2 1 Line 3 full too!", "9 2 1 Four: last line."} << 0;
        QTest::newRow("Write, the page turned") << "write" << QStringList{"tab 0"} << false << first << 0;
        QTest::newRow("Write, the window deleted") << "write" << QStringList{"delete"} << false << first << 0;
        // Lines 2 to 4 and the second press's message never arrive.
        QTest::newRow("a line without an answer, then Finish") << "write" << QStringList{"finish"} << true << QStringList{"3 1"} << 4;
        // Ten Writes and a Finish: past eight waiting sends a press no longer waits, and its
        // lines are told all the same once the link has failed.
        QTest::newRow("a line without an answer, nine Writes and Finish")
            << "write" << QStringList(9, QStringLiteral("write")) + QStringList{"finish"} << true << QStringList{"3 1"} << 3 + 9 * 4 + 1;
        // Finish closes the window first: a Write tried while its message is on the way finds none.
        QTest::newRow("Finish, then Write") << "finish" << QStringList{"try write"} << false << QStringList{"3 finish"} << 0;
        // The page's buttons are pressed while a text is on its way too.
        QTest::newRow("Write, clock Start") << "write" << QStringList{"start"} << false << first + QStringList{"3 start"} << 0;
        QTest::newRow("a line without an answer, clock Start") << "write" << QStringList{"start"} << true << QStringList{"3 1"} << 4;
        QTest::newRow("Write, Refresh List") << "write" << QStringList{"refresh"} << false << first << 0;
    }
    void textWindowSendsInTheOrderOfItsPresses()
    {
        QFETCH(QString, first);
        QFETCH(QStringList, then);
        QFETCH(bool, silent);
        QFETCH(QStringList, wire);
        QFETCH(int, told);
        UnitSim sim;
        // Silent from the sixth line it hears: the handshake, line 1's three lines, line 2's "dlq".
        QStringList options{"--unpaced", "--split", "2", "--split-gap", "3"};
        if (silent)
            options << "--silent-after" << "5";
        QVERIFY2(sim.Start(options), qPrintable(sim.Error()));
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        QVERIFY(App().ComPort->ConnectToZubrak());
        // The bus as a read would leave it (a read over the slow bus takes long): rows 6 and 7 are
        // the displays on channels 3 and 9.
        Set_Bus({{Product_Code_V66, 0x10, "V66"}, {Product_Code_Display, 0x30, "Left"}, {Product_Code_Display, 0x40, "Right"}});
        App().ComPort->m_i_node_info[1]->FC_Settings_Array[0] = 0x83;  // the clock mode, channel 3
        App().ComPort->m_i_node_info[1]->FC_Settings_Array[1] = 1;  // a stopwatch: Start can be pressed
        App().ComPort->m_i_node_info[2]->FC_Settings_Array[0] = 9;
        Page()->FC_Update_Footcontroller_Info();
        Window_Main_Class* w = Window_Main();
        w->TabPanel_Main()->Set_Value(5);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(List()->List_Count(), 8);
        Click_Row(6);
        User_Click(Page()->FC_Btn_WriteToDisplay());
        QPointer<Window_Display_Text> d = Dialog_Support::Shared_Instance<Window_Display_Text>();
        const QStringList lines{"Line one is full", "Line two is full", "Line 3 full too!", "Four: last line."};
        for (int i = 0; i < 4; ++i)
            d->Str_Input_Name(i)->Set_Text(lines[i]);
        User_Click(d->Transition(1), QPoint(8, 10));  // Blink

        ZubrakSerialPort* link = App().ComPort;
        // The send on the line when the second press comes: the first Write's second line, or
        // the first Finish's message.
        const quint64 second_press_at = link->Next_Midi_Send() + (first == "finish" ? 0 : 1);
        int pressed = 0;
        std::function<void(int)> step_from;
        step_from = [&](int k) {
            if (k + 1 < then.size())
                QTimer::singleShot(5, d, [&, k] { step_from(k + 1); });
            const QStringList part = then[k].split(' ');
            if (part[0] == "finish") {
                User_Click(d->Str_Input_Btn_Close());
            } else if (part[0] == "try") {
                // Pressed only where the user can see it.
                if (d && d->isVisible())
                    User_Click(d->Str_Input_Btn_Write());
            } else if (part[0] == "refresh") {
                User_Click(Page()->FC_Btn_Get_Footctrlr_Info());
                QVERIFY(App().ComPort->IsConnected());
            } else if (part[0] == "start") {
                QVERIFY2(Page()->FC_Btn_StartStop_Timer()->isEnabled() && Page()->FC_Btn_StartStop_Timer()->isVisible(), "Start can be pressed");
                User_Click(Page()->FC_Btn_StartStop_Timer());
            } else if (part[0] == "write") {
                User_Click(d->Str_Input_Btn_Write());
            } else if (part[0] == "text") {
                d->Str_Input_Name(part[1].toInt() - 1)->Set_Text(part.mid(2).join(' '));
            } else if (part[0] == "scroll") {
                User_Click(d->Transition(2), QPoint(8, 10));
            } else if (part[0] == "all") {
                User_Click(d->Send_to_all_Displays(), QPoint(8, 10));
            } else if (part[0] == "row") {
                Click_Row(part[1].toInt());
            } else if (part[0] == "tab") {
                QTabBar* bar = w->TabPanel_Main()->Tab_Bar();
                User_Click(bar, bar->tabRect(part[1].toInt()).center());
                QVERIFY(!d->isVisible());
            } else if (part[0] == "delete") {
                Window_Main_Discard();
                QVERIFY(!d);
            }
            ++pressed;
        };
        QTimer poll;
        poll.setInterval(1);
        connect(&poll, &QTimer::timeout, [&] {
            if (link->Midi_Send_On_Line() && link->Midi_Sends_Ended() + 1 == second_press_at) {
                poll.stop();
                step_from(0);
            }
        });
        poll.start();
        User_Click(first == "finish" ? d->Str_Input_Btn_Close() : d->Str_Input_Btn_Write());
        QTRY_COMPARE(pressed, then.size());

        QList<QByteArray> expected;
        for (const QString& item : wire) {
            const QStringList part = item.split(' ');
            const quint8 target = quint8(part[0].toInt());
            if (part.size() == 2 && part[1] == "finish")
                expected << Window_Display_Text::Finish_Message(target);
            else if (part.size() == 2 && part[1] == "start")
                expected << QByteArray::fromHex("F0006B3D10") + char(target) + QByteArray::fromHex("7BF7");
            else if (part.size() == 2)  // a line of the first Write
                expected << Window_Display_Text::Text_Message(target, part[1].toInt(), 1, lines[part[1].toInt() - 1]);
            else
                expected << Window_Display_Text::Text_Message(target, part[1].toInt(), part[2].toInt(), part.mid(3).join(' '));
        }
        const QList<QByteArray> sent = Bus_Messages(sim);
        if (silent) {
            // Line 2 gets no echo: line 1 went out; the link tells its time-out once, and each
            // message that did not arrive is told once.
            QVERIFY(!App().ComPort->IsConnected());
            QCOMPARE(sent, expected);
            QCOMPARE(Platform::Seam::Asked_Messages(),
                     QStringList{QStringLiteral("Error: Timeout while communicating with PNR | JWF | Zubrak")} +
                         QStringList(told, QStringLiteral("Not connected to Zubrak")));
        } else {
            QCOMPARE(sent, expected);
            QVERIFY(Platform::Seam::Asked().isEmpty());
        }
        if (then.contains(QStringLiteral("start"))) {
            QCOMPARE(Page()->FC_Btn_StartStop_Timer()->Caption(), silent ? QStringLiteral("Start") : QStringLiteral(" Stop"));
            QCOMPARE(App().Display_Time_is_Running, !silent);
        }
        if (then.contains(QStringLiteral("delete"))) {
            QVERIFY(!d);
            App().Zubrak_Close_Communication();
            return;
        }
        const bool finished = first == "finish" || then.contains(QStringLiteral("finish"));
        QVERIFY(d);
        QCOMPARE(d->Is_Open(), !finished);
        QCOMPARE(d->isVisible(), !finished && !then.contains(QStringLiteral("tab 0")));
        d->Close();
        w->hide();
        App().Zubrak_Close_Communication();
    }

    // An exchange started while a display text's lines are on a slow bus goes after the last of
    // them, never into their lines, and the unit answers it without an error.
    void exchangesGoAfterATextOnTheBus_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("command");  // the exchange's first line to the unit
        QTest::newRow("Update Foot Controller") << "update V68" << "set_remote_sett";
        QTest::newRow("Update Display") << "update display" << "set_remote_sett";
        QTest::newRow("File > Update") << "FileUpdateZubrak" << "get_hw_setup";
        QTest::newRow("File > Read") << "FileReadZubrak" << "get_hw_setup";
        QTest::newRow("Refresh List") << "refresh" << "get_node_info";
        QTest::newRow("pedal Read All") << "read all" << "send_sysex";
    }
    void exchangesGoAfterATextOnTheBus()
    {
        QFETCH(QString, press);
        QFETCH(QString, command);
        UnitSim sim;
        // Only the display lines are slow: every other exchange runs at full speed.
        QVERIFY2(sim.Start({"--unpaced", "--dlq-delay", "30", "--pedal", "sorvendix"}), qPrintable(sim.Error()));
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        Window_Main_Class* w = Window_Main();
        w->Wah()->Wah_Effects_Model_Selector()->Set_List_Index(1);
        QVERIFY(Show_Page_With_Bus_List());  // the unit's V68 in slot 0, its display in slot 1
        Click_Row(Row_Of(1));
        User_Click(Page()->FC_Btn_WriteToDisplay());
        Window_Display_Text* d = Dialog_Support::Shared_Instance<Window_Display_Text>();
        d->Str_Input_Name(0)->Set_Text(QStringLiteral("Hello"));
        d->Str_Input_Name(1)->Set_Text(QStringLiteral("World"));
        Platform::Seam::Clear();

        bool pressed = false;
        QTimer poll;
        poll.setInterval(1);
        connect(&poll, &QTimer::timeout, [&] {
            if (!App().ComPort->Midi_Send_On_Line())
                return;
            poll.stop();
            if (press == "update V68") {
                Click_Row(Row_Of(0));
                User_Click(Page()->FC_Btn_Update_Footctrlr());
            } else if (press == "update display") {
                User_Click(Page()->FC_Btn_Update_Footctrlr());
            } else if (press == "refresh") {
                User_Click(Page()->FC_Btn_Get_Footctrlr_Info());
            } else if (press == "read all") {
                QTabBar* bar = w->TabPanel_Main()->Tab_Bar();
                for (int i = 0; i < bar->count(); ++i)
                    if (bar->tabText(i) == QLatin1String("Effects Devices"))
                        User_Click(bar, bar->tabRect(i).center());
                User_Click(w->Sorvendix()->Sorvendix_Btn_Preset_ReadAll());
            } else {
                Set_Marks(false, true);
                QVERIFY(MenuBar_Main()->Choose(press));
            }
            pressed = true;
        });
        poll.start();
        User_Click(d->Str_Input_Btn_Write());
        QTRY_VERIFY(pressed);

        const quint8 target = App().ComPort->m_i_node_info[1]->FC_Settings_Array[0] & 0x0F;
        QStringList text;
        for (const QByteArray& m : {Window_Display_Text::Text_Message(target, 1, 0, QStringLiteral("Hello")),
                                    Window_Display_Text::Text_Message(target, 2, 0, QStringLiteral("World"))})
            text << QStringLiteral("dlq") << QString::fromLatin1(m.toHex(' ').toUpper()) << QStringLiteral("END");
        const QStringList heard = UnitSim::Received(sim.Dump());
        QCOMPARE(heard.mid(heard.indexOf(QStringLiteral("dlq")), 7), text + QStringList{command});
        QVERIFY(App().ComPort->IsConnected());
        // The Read All's question is the only message.
        QCOMPARE(Platform::Seam::Asked().size(), press == "read all" ? 1 : 0);
        d->Close();
        w->hide();
        App().Zubrak_Close_Communication();
    }

    // The open text window keeps nothing from quitting and goes with the Advanced Settings window.
    void textWindowGoesWithItsWindow()
    {
        Show_Record(Product_Code_Display, Hex("85"));
        Window_Main_Class* w = Window_Main();
        w->TabPanel_Main()->Set_Value(5);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        User_Click(Page()->FC_Btn_WriteToDisplay());
        QPointer<Window_Display_Text> d = Dialog_Support::Shared_Instance<Window_Display_Text>();
        QVERIFY(d->isVisible() && !QApplication::activeModalWidget());
        QCOMPARE(d->parentWidget(), static_cast<QWidget*>(w));
        // Moved away by the user, the button puts it back in its place.
        const QPoint place = w->geometry().topLeft() + QPoint(265, 140);
        d->move(place + QPoint(40, 30));
        User_Click(Page()->FC_Btn_WriteToDisplay());
        QCOMPARE(d->geometry().topLeft(), place);
        // Escape and a close request do nothing: "Finish" is the way out.
        QTest::keyClick(d->Str_Input_Name(0), Qt::Key_Escape);
        QVERIFY(!d->close());
        QVERIFY(d->isVisible());

        int exits = 0;
        const auto exit = App_Hooks::Exit();
        App_Hooks::Exit() = [&exits](int) { ++exits; };
        Set_Marks(false, false);
        QVERIFY(User_Choose(w, w->FileMenu(), w->FileQuit()));
        App_Hooks::Exit() = exit;
        QCOMPARE(exits, 1);
        QVERIFY(d && !d->isVisible());
        Window_Main_Discard();
        QVERIFY(!d);
        Fresh_Page();
    }

    // A read from the unit while the page shows a V68 whose mode the user switched away and back:
    // the refresh shows the view of the record's model and mode, not the model view's defaults.
    void readFromTheUnitShowsTheModeViewOfTheRecord()
    {
        QByteArray v68(32, '\0');
        v68[0] = 0x00;  // mode 0 "Songs | Setlist"
        v68[4] = 100;
        const QJsonObject state{{"nodes", QJsonArray{QJsonObject{
                                              {"type", "V68"}, {"unique_id", "0012A0B1"},
                                              {"settings", QString::fromLatin1(v68.toHex(' ').toUpper())}}}}};
        UnitSim sim;
        QVERIFY2(sim.Start({"--unpaced", "--state", sim.Write_State(state)}), qPrintable(sim.Error()));
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        QVERIFY(Show_Page_With_Bus_List());
        Window_Main_Class* w = Window_Main();
        Foot_Controller_Page* p = Page();
        QCOMPARE(List()->List_Count(), 6);
        Platform::List_Box* list = List();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(5)).center());
        QVERIFY(List()->Cell(5, 0).endsWith(QStringLiteral("(V68) ")));
        for (int mode : {1, 0}) {
            Platform::Radio_Button* radio = p->FC_Operating_Mode(mode);
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
            QVERIFY(radio->Value());
        }
        auto songs_view = [p] {
            QVERIFY(p->FC_Operating_Mode(0)->Value());
            QCOMPARE(p->FC_Operating_Mode(0)->Caption(), QStringLiteral("Songs | Setlist"));
            QCOMPARE(p->FC_Text_13_5()->Text(), QStringLiteral("Number of Songs:"));
            QCOMPARE(p->FC_Max_Prog_No()->Text(), QStringLiteral("99"));
            QVERIFY(!p->FC_Max_Prog_No()->isEnabled());
            QVERIFY(!Shown(p->FC_Text_13_6()));
            QVERIFY(!Shown(p->FC_Default_Prog_No()));
            QCOMPARE(p->FC_Enable_Default_Prog_Feature()->Caption(), QStringLiteral("Jiffy Bank Change"));
            QVERIFY(!p->FC_Placard_Tap_Title()->isEnabled());
        };
        songs_view();

        Set_Marks(false, false);
        QVERIFY(MenuBar_Main()->Choose(QStringLiteral("FileReadZubrak")));
        QCOMPARE(List()->List_Index(), 5);
        songs_view();
        QVERIFY(!w->Flag_Preset_Loading);
        App().Zubrak_Close_Communication();
        w->hide();
    }

    // Two records with the same highest number: each shows its own number, also when the field
    // already held that text, never a number remembered for the row.
    void eachRecordShowsItsHighestNumber()
    {
        Set_Bus({{Product_Code_V68, 1, "One"}, {Product_Code_V68, 2, "Two"}});
        for (int s = 0; s < 2; ++s) {
            auto& b = App().ComPort->m_i_node_info[s]->FC_Settings_Array;
            b[0] = 0x20;  // mode 1
            b[4] = 100;
        }
        Page()->FC_Update_Footcontroller_Info();
        for (int s : {0, 1, 0}) {
            List()->Set_List_Index(Row_Of(s));
            QCOMPARE(Page()->FC_Max_Prog_No()->Text(), QStringLiteral("100"));
        }
        QCOMPARE(int(App().ComPort->m_i_node_info[1]->FC_Settings_Array[4]), 100);
    }

    // Whatever the models shown before, each field shows with its label, and "Use Default
    // Settings" shows the mode view of the record it puts on the page.
    void fieldsShowWithTheirLabels()
    {
        Foot_Controller_Page* p = Page();
        auto paired = [p](const char* step) {
            QVERIFY2(Shown(p->FC_Text_13_6()) == Shown(p->FC_Default_Prog_No()), step);
            QVERIFY2(Shown(p->FC_Text_13_5()) == Shown(p->FC_Max_Prog_No()), step);
        };
        const struct {
            quint32 code;
            const char* name;
        } sequence[] = {{Product_Code_V68, "V68"}, {Product_Code_V62, "V62"},     {Product_Code_Display, "display"},
                        {Product_Code_V66, "V66"}, {Product_Code_V64, "V64"},     {Product_Code_V62, "V62 again"},
                        {Product_Code_V66, "V66 again"}, {Product_Code_Display, "display again"}, {Product_Code_V68, "V68 again"}};
        for (const auto& step : sequence) {
            Show_Record(step.code, Hex("20 00 00 40 64 00 00 7F 07 0A 02 02 00 FF 00 00"));
            paired(step.name);
        }
        QVERIFY(!Shown(p->FC_Text_13_6()));

        // A V68 in mode 1; its default record is in the songs mode.
        Window_Main()->TabPanel_Main()->Set_Value(5);
        Window_Main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window_Main()));
        App().FC_default_settings_Array[3]->FC_Settings_Array[0] = 0x00;
        Show_Record(Product_Code_V68, Hex("20 00 00 40 64 00 00 7F 07 0A 02 02 00 FF 00 00"));
        QCOMPARE(p->FC_Text_13_5()->Text(), QStringLiteral("Highest Number:"));
        QTest::mouseClick(p->FC_Btn_Use_Default_Settings(), Qt::LeftButton);
        QVERIFY(p->FC_Operating_Mode(0)->Value());
        QCOMPARE(p->FC_Text_13_5()->Text(), QStringLiteral("Number of Songs:"));
        QVERIFY(!p->FC_Max_Prog_No()->isEnabled());
        paired("default settings");
        Window_Main()->hide();
    }

    // Real clicks on the page: the device list, a mode radio and "Show Switch 8".
    void clicksDriveThePage()
    {
        Window_Main_Class* w = Window_Main();
        Set_Bus({{Product_Code_V66, 1, "Board"}});
        Page()->FC_Update_Footcontroller_Info();
        w->TabPanel_Main()->Set_Value(5);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Platform::List_Box* list = List();
        const QRect row = list->visualItemRect(list->topLevelItem(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(list->List_Index(), 2);
        QCOMPARE(Page()->FC_Operating_Mode(3)->Caption(), QStringLiteral("Instant Access  + Programs"));
        // A click below the rows leaves a row selected.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 5));
        QCOMPARE(list->List_Index(), 2);
        Platform::Radio_Button* mode = Page()->FC_Operating_Mode(2);
        QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(8, mode->height() / 2));
        QVERIFY(mode->Value());
        QVERIFY(Page()->FC_Placard_Tallowen()->isEnabled());
        // Typing into the highest number: the mask takes digits only, the check refuses 300.
        Platform::Text_Field* highest = Page()->FC_Max_Prog_No();
        QTest::mouseClick(highest, Qt::LeftButton, {}, QPoint(4, highest->height() / 2));
        highest->selectAll();
        const int beeps = Platform::Seam::Beep_Count();
        QTest::keyClicks(highest, QStringLiteral("3x0"));
        QCOMPARE(highest->Text(), QStringLiteral("30"));
        QTest::keyClicks(highest, QStringLiteral("0"));
        QCOMPARE(Platform::Seam::Beep_Count(), beeps + 1);
        QCOMPARE(highest->Text(), QStringLiteral("30"));
        Page()->FC_HW_Settings(0)->show();
        Platform::Check_Box* eight = Page()->FC_HW_Settings(0);
        QTest::mouseClick(eight, Qt::LeftButton, {}, QPoint(8, eight->height() / 2));
        QVERIFY(Shown(Page()->FC_Tap_SW(7)));
        QCOMPARE(int(App().FC_default_settings_Array[2]->FC_Settings_Array[15]), 1);
        w->hide();
    }

    void screenshots()
    {
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set");
        QDir().mkpath(folder);
        Window_Main_Class* w = Window_Main();
        Set_Bus({{Product_Code_V62, 1, "Small Board"}, {Product_Code_V64, 2, "Four"}, {Product_Code_V66, 3, "Seven"},
                 {Product_Code_V68, 4, "Main Board"}, {Product_Code_Display, 5, "Stage Display"}});
        Page()->FC_Update_Footcontroller_Info();
        w->TabPanel_Main()->Set_Value(5);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const char* names[] = {"v62", "v64", "v66", "v68", "display"};
        for (int i = 0; i < 5; ++i) {
            List()->Set_List_Index(5 + i);
            if (i == 4) {
                Page()->FC_Operating_Mode(4)->Set_Value(true);
                Page()->FC_Timer_Mode(1)->Set_Value(true);
            }
            QTest::qWait(50);
            QVERIFY(w->grab().save(folder + QStringLiteral("/advanced_foot_controller_%1.png").arg(names[i])));
        }
        w->TabPanel_Main()->Set_Value(7);
        QTest::qWait(50);
        QVERIFY(w->grab().save(folder + QStringLiteral("/advanced_super_user.png")));
        w->hide();
    }
};

QTEST_MAIN(TestFootControllerPage)
#include "tst_foot_controller_page.moc"
