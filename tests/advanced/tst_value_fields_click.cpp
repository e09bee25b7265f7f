// Value fields that select their whole text when they get the focus: a real click into the text
// selects it as Tab does, so typing replaces the value; a click into the field once it has the focus
// places the caret, so typing appends. Each row ends with what was stored or sent.
#include "UnitSim.h"
#include "advanced/Foot_Controller_Page.h"
#include "advanced/Midi_Mapping_Page.h"
#include "advanced/Midi_Switches_Page.h"
#include "dialogs/Dialog_Openers.h"
#include "dialogs/Dialog_Support.h"
#include "dialogs/Window_CC_Scale_Dialog.h"
#include "link/LinkWindows.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "tst_advanced_fixture.h"

#include <QPointer>

#include <functional>
#include <memory>

using namespace AdvancedFixture;

namespace {

// The window on its own layouts, on the given tab, shown and active as for a user.
Window_Main_Class* Show_Tab(int tab)
{
    Window_Main_Class* w = Window_Main();
    w->TabPanel_Main()->Set_Value(tab);
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        qWarning("the window did not become active");
    return w;
}

// Where a click puts the caret depends on the scroll the field's last painting worked out.
QList<int> Caret_Places(QLineEdit* f, int position)
{
    f->repaint();
    QList<int> xs;
    for (int x = 0; x < f->width(); ++x)
        if (f->cursorPositionAt(QPoint(x, f->height() / 2)) == position)
            xs << x;
    return xs;
}

// A point inside the text, with characters on both sides of where the click puts the caret.
QPoint Inside_Text(QLineEdit* f)
{
    const QList<int> xs = Caret_Places(f, 1);
    return xs.isEmpty() ? QPoint() : QPoint(xs[xs.size() / 2], f->height() / 2);
}

// A point where a click puts the caret after the last character.
QPoint After_Text(QLineEdit* f)
{
    const QList<int> xs = Caret_Places(f, int(f->text().size()));
    return xs.isEmpty() ? QPoint() : QPoint(xs[xs.size() / 2], f->height() / 2);
}

// ---- Foot Controller page ----

Foot_Controller_Page* FC() { return Window_Main()->Foot_Controller(); }
Platform::List_Box* FC_List() { return FC()->FC_ListBox_Footctrlr_Available_Devices(); }

// A V66 record in operating mode 0, numbered from 0: highest 200, first bank 12, send program 42.
Ref<NodeInfo> Show_FC_Record()
{
    Window_Main()->Flag_Preset_Loading = false;
    App().Reset_FC_Defaults();
    ZubrakSerialPort* port = App().ComPort;
    for (int s = 0; s < 16; ++s) {
        NodeInfo& n = *port->m_i_node_info[s];
        n.m_b_is_footcontroller = s == 0;
        n.m_i_product_code = s == 0 ? Product_Code_V66 : 0xFFFFFFFFu;
        n.m_i_unique_id = s == 0 ? 1 : 0xFFFFFFFFu;
        n.FC_Settings_Array.fill(0);
        if (s == 0)
            n.Constructor();
    }
    port->m_i_total_num_nodes = 2;
    NodeInfo& n = *port->m_i_node_info[0];
    const QByteArray bytes = QByteArray::fromHex("00000000C8000CAA070A020200FF0000");
    for (int i = 0; i < 16; ++i)
        n.FC_Settings_Array[i] = byte(bytes[i]);
    Show_Tab(5);
    FC()->FC_Update_Footcontroller_Info();
    FC_List()->Set_List_Index(5);
    return port->m_i_node_info[0];
}

// Leaves the field and selects a default row, which stores the page into the record shown.
int Stored_FC_Byte(Platform::Text_Field* f, int at)
{
    const Ref<NodeInfo> node = App().ComPort->m_i_node_info[0];
    QTest::keyClick(f, Qt::Key_Tab);
    FC_List()->Set_List_Index(0);
    return at == 4 ? node->FC_Settings_Array[4] + 256 * node->FC_Settings_Array[5] : node->FC_Settings_Array[at];
}

// ---- The rows ----

struct Context {
    std::unique_ptr<UnitSim> sim;
};

struct Case {
    const char* name;
    std::function<Platform::Text_Field*(Context&)> open;  // shows the field, not focused
    QString shown;
    QString first;  // typed after the click into the text
    QString after_first;
    QString second;  // typed after a click at the end of the text
    QString after_second;
    int beeps;
    std::function<int(Context&, Platform::Text_Field*)> stored;  // leaves the field: the byte stored or sent
    int expected;
};

Platform::Text_Field* Switch_Value(bool on)
{
    Window_Main_Class* w = Show_Tab(3);
    auto& sw = App().SW_Settings_Array;
    sw[0] = 0xC0;  // named, Control Change
    sw[8] = 20;
    sw[16] = 127;
    sw[24] = 64;
    w->Distribute_Settings();
    return on ? w->Midi_Switches()->SW_On_Value(0) : w->Midi_Switches()->SW_Off_Value(0);
}

int Stored_Switch_Byte(Platform::Text_Field* f, int at)
{
    QTest::keyClick(f, Qt::Key_Tab);
    return App().SW_Settings_Array[at] & 0x7F;
}

// A display on the simulated unit, shown in "Timer" mode with the start time 12:34:56.
Platform::Text_Field* Clock_Field(Context& c, int which)
{
    c.sim = std::make_unique<UnitSim>();
    if (!c.sim->Start({"--unpaced", "--node", "display:00000030"})) {
        qWarning("%s", qPrintable(c.sim->Error()));
        return nullptr;
    }
    App().ComPort->Set_Window_Factory(Link_Headless_Windows());
    if (!App().ComPort->ConnectToZubrak())
        return nullptr;
    Window_Main()->Flag_Preset_Loading = false;
    Show_Tab(5);
    Foot_Controller_Page* p = FC();
    p->FC_Btn_Get_Footctrlr_Info_Action(nullptr);
    FC_List()->Set_List_Index(5);
    p->FC_Operating_Mode(4)->Set_Value(true);
    p->FC_Timer_Mode(1)->Set_Value(true);
    p->FC_Timer_HH()->Set_Text(QStringLiteral("12"));
    p->FC_Timer_MM()->Set_Text(QStringLiteral("34"));
    p->FC_Timer_SS()->Set_Text(QStringLiteral("56"));
    return which == 0 ? p->FC_Timer_HH() : which == 1 ? p->FC_Timer_MM() : p->FC_Timer_SS();
}

// "Set Time" writes the display's record through the unit: the byte the unit holds.
int Sent_Clock_Byte(Context& c, Platform::Text_Field* f, int at)
{
    QTest::keyClick(f, Qt::Key_Tab);
    QTest::mouseClick(FC()->FC_Btn_Set_Timer(), Qt::LeftButton);
    return byte(UnitSim::Bytes(UnitSim::Node(c.sim->Dump(), 0)["settings"]).at(at));
}

QPointer<Window_CC_Scale_Dialog> g_scale_dialog;

// The scaling dialog over preset 34, slot 5: percent 80, lowest 64, own channel 12.
Platform::Text_Field* Scale_Field(int which)
{
    Show_Tab(2);
    Preset& p = *App().Presets_Array[34];
    p.CC_Scale_Percent_Array[5] = 80;
    p.CC_Scale_Lowest_Val_Array[5] = 64;
    p.PC_Special_Function_Array[5] = 0xEB;
    App().m_i_last_selected_window = 0;
    Dialogs::Open_CC_Scale_Dialog(34, 5, QPoint(300, 200), {});
    auto* d = Dialog_Support::Shared_Instance<Window_CC_Scale_Dialog>();
    g_scale_dialog = d;
    if (!QTest::qWaitForWindowActive(d))
        return nullptr;
    // The dialog opens with the focus in its first field: start from the check box.
    d->CC_Scale_invert()->setFocus(Qt::OtherFocusReason);
    return which == 0 ? d->CC_Scale_Percent() : which == 1 ? d->CC_Scale_loweset_Val() : d->CC_Scale_Midi_TX_Channel();
}

int Stored_Scale_Byte(int which)
{
    auto* d = Dialog_Support::Shared_Instance<Window_CC_Scale_Dialog>();
    QTest::mouseClick(d->CC_Scale_Btn_OK(), Qt::LeftButton);
    const Preset& p = *App().Presets_Array[34];
    return which == 0 ? p.CC_Scale_Percent_Array[5] : which == 1 ? p.CC_Scale_Lowest_Val_Array[5] : p.PC_Special_Function_Array[5];
}

// The MIDI Mapping page's first page: slot 1 sends programs (preset 1 program 45), slot 3 a
// controller (preset 1 value 64).
Platform::Text_Field* Mapping_Cell(bool program)
{
    KelmiranApp& app = App();
    for (int s = 0; s < 8; ++s) {
        app.PC_Settings_Array[s] = s == 3 ? 3 : 1;
        app.PC_Settings_Array[8 + s] = quint8(0xC0 | s);
    }
    app.Basic_Settings_Array[0] |= 0x80;  // the table switched on
    app.Presets_Array[1]->PC_Numbers_Array[1] = 45;
    app.Presets_Array[1]->CC_Numbers_Array[3] = 7;
    app.Presets_Array[1]->CC_Values_Array[3] = 64;
    app.Distribute_Settings();
    Window_Main_Class* w = Show_Tab(2);
    w->Midi_Mapping()->PC_Show_PageA_Main()->Set_List_Index(0);
    return program ? w->Midi_Mapping()->PC_Values(8 + 1) : w->Midi_Mapping()->CC_Values(8 + 3);
}

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"switch on value", [](Context&) { return Switch_Value(true); }, "127", "9", "9", "5", "95", 0,
         [](Context&, Platform::Text_Field* f) { return Stored_Switch_Byte(f, 16); }, 95},
        {"switch off value", [](Context&) { return Switch_Value(false); }, "64", "5", "5", "0", "50", 0,
         [](Context&, Platform::Text_Field* f) { return Stored_Switch_Byte(f, 24); }, 50},
        // 24 is no hour: the beep leaves "2".
        {"clock hours", [](Context& c) { return Clock_Field(c, 0); }, "12", "24", "2", "1", "21", 1,
         [](Context& c, Platform::Text_Field* f) { return Sent_Clock_Byte(c, f, 8); }, 21},
        {"clock minutes", [](Context& c) { return Clock_Field(c, 1); }, "34", "5", "5", "9", "59", 0,
         [](Context& c, Platform::Text_Field* f) { return Sent_Clock_Byte(c, f, 9); }, 59},
        {"clock seconds", [](Context& c) { return Clock_Field(c, 2); }, "56", "3", "3", "0", "30", 0,
         [](Context& c, Platform::Text_Field* f) { return Sent_Clock_Byte(c, f, 10); }, 30},
        {"send program number", [](Context&) { Show_FC_Record(); return FC()->FC_Default_Prog_No(); },
         "42", "7", "7", "3", "73", 0,
         [](Context&, Platform::Text_Field* f) { return Stored_FC_Byte(f, 7); }, 0x80 | 73},
        {"first bank number", [](Context&) { Show_FC_Record(); return FC()->FC_First_Bank_No(); },
         "12", "9", "9", "9", "99", 0,
         [](Context&, Platform::Text_Field* f) { return Stored_FC_Byte(f, 6) & 0x7F; }, 99},
        {"highest program number", [](Context&) { Show_FC_Record(); return FC()->FC_Max_Prog_No(); },
         "200", "15", "15", "0", "150", 0,
         [](Context&, Platform::Text_Field* f) { return Stored_FC_Byte(f, 4); }, 150},
        {"scale percent", [](Context&) { return Scale_Field(0); }, "80", "5", "5", "0", "50", 0,
         [](Context&, Platform::Text_Field*) { return Stored_Scale_Byte(0); }, 50},
        {"scale lowest value", [](Context&) { return Scale_Field(1); }, "64", "9", "9", "9", "99", 0,
         [](Context&, Platform::Text_Field*) { return Stored_Scale_Byte(1); }, 99},
        // Channel 16 is 15 in bits 0-3; bit 4 clear: the slot's own channel.
        {"scale send channel", [](Context&) { return Scale_Field(2); }, "12", "1", "1", "6", "16", 0,
         [](Context&, Platform::Text_Field*) { return Stored_Scale_Byte(2); }, 0xEF},
        {"mapping program cell", [](Context&) { return Mapping_Cell(true); }, "45", "7", "7", "2", "72", 0,
         [](Context&, Platform::Text_Field* f) {
             QTest::keyClick(f, Qt::Key_Tab);
             return int(App().Presets_Array[1]->PC_Numbers_Array[1]);
         }, 72},
        {"mapping value cell", [](Context&) { return Mapping_Cell(false); }, "64", "9", "9", "5", "95", 0,
         [](Context&, Platform::Text_Field* f) {
             QTest::keyClick(f, Qt::Key_Tab);
             return int(App().Presets_Array[1]->CC_Values_Array[3]);
         }, 95},
    };
    return cases;
}

}  // namespace

class TestValueFieldsClick : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Fresh_Window(false);  // the real layouts
        Dialogs::Clear_Seams();
    }
    void cleanup()
    {
        if (g_scale_dialog && g_scale_dialog->Is_Open())
            g_scale_dialog->CC_Scale_Btn_Cancel()->Push();
        App().Zubrak_Close_Communication();
        Window_Main_Discard();
        Window_Main_Class::Use_Layout_Files({});
    }
    void cleanupTestCase() { App_Discard_Instance(); }

    void clickSelectsTheValue_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(Cases().size()); ++i)
            QTest::newRow(Cases()[i].name) << i;
    }
    void clickSelectsTheValue()
    {
        QFETCH(int, row);
        const Case& c = Cases()[row];
        Context context;
        Platform::Text_Field* f = c.open(context);
        QVERIFY(f);
        QVERIFY(f->isVisible() && f->isEnabled());
        QCOMPARE(f->Text(), c.shown);
        QVERIFY(!f->hasFocus());
        Platform::Seam::Clear();

        const QPoint inside = Inside_Text(f);
        QVERIFY2(!inside.isNull(), "no point inside the text");
        QTest::mouseClick(f, Qt::LeftButton, {}, inside);
        QVERIFY(f->hasFocus());
        QCOMPARE(f->selectedText(), c.shown);
        QTest::keyClicks(f, c.first);
        QCOMPARE(f->Text(), c.after_first);
        QCOMPARE(Platform::Seam::Beep_Count(), c.beeps);

        // Now the field has the focus: a click places the caret.
        const QPoint end = After_Text(f);
        QVERIFY2(!end.isNull(), "no point after the text");
        QTest::mouseClick(f, Qt::LeftButton, {}, end);
        QVERIFY(!f->hasSelectedText());
        QCOMPARE(f->cursorPosition(), int(f->Text().size()));
        QTest::keyClicks(f, c.second);
        QCOMPARE(f->Text(), c.after_second);

        QCOMPARE(c.stored(context, f), c.expected);
        QCOMPARE(Platform::Seam::Beep_Count(), c.beeps);
    }
};

QTEST_MAIN(TestValueFieldsClick)
#include "tst_value_fields_click.moc"
