// The MIDI Mapping page's layout: the controls as built, their first state, what carries what, typing
// into the grid's cells and clicks into a shown tap-tempo block.
#include <QDir>
#include <QJsonArray>
#include <QTest>

#include <algorithm>
#include <memory>

#include "advanced/Midi_Mapping_Page.h"
#include "platform/Controls.h"
#include "platform/LayoutBuilder.h"

using namespace Platform;

namespace {

// The window frame's part the page needs: a content area and the tab panel the page lies on.
const char* const kFrame = R"({"controls": [
  {"Kind": "tab_panel", "Name": "TabPanel_Main", "Left": 19, "Top": 14, "Width": 964, "Height": 515,
   "Tabs": ["Loops | Switching Outputs", "Tap Relay", "MIDI Mapping", "MIDI Switches", "Basic Settings",
            "Foot Controller", "Effects Devices", ""]}]})";

// The page built into a bare window; every handler call is counted by name.
struct Built_Page {
    // Members are built top to bottom: content needs window as its parent, and registry and
    // loading are passed to page's constructor, so these declarations must keep their order.
    QWidget window;
    // Owned by window through Qt's parent link and deleted with it, so nothing here deletes it.
    QWidget* content = new QWidget(&window);
    Control_Registry registry;
    bool loading = false;
    Midi_Mapping_Page page{registry, loading};
    QHash<QString, int> calls;
    QStringList errors;
    QStringList unresolved;

    // The counting handlers capture this, so a Built_Page has to stay at the address where it was
    // built. Tests hold it as a local or behind a unique_ptr.
    Built_Page()
    {
        content->setGeometry(0, 0, 1010, 560);
        window.resize(1010, 560);
        const Handler_Table handlers = page.Handlers();
        // A name missing from the page's table gives back an empty Handler instead of a counting
        // one. That way wrapping doesn't hide the gap, and the name can still turn up in
        // unresolved.
        Handler_Resolver counting = [this, handlers](const QString& name) -> Handler {
            const Handler h = handlers.value(name);
            if (!h)
                return Handler();
            // The count goes up before the real handler runs, so a handler that returns early is
            // counted too. h is captured by value because the resolver's local is gone by the time
            // an event fires.
            Handler counted = [this, name, h](QWidget* c, Event_Args& a) {
                ++calls[name];
                return h(c, a);
            };
            // Keep what the handler takes, so the builder still refuses it on a control of another kind.
            if (const Typed_Handler* typed = h.target<Typed_Handler>()) {
                // Only the call is replaced; whatever else the Typed_Handler holds is copied as it
                // is. counted still holds the original h, so the real handler runs behind the
                // count.
                Typed_Handler copy = *typed;
                copy.call = counted;
                return copy;
            }
            return counted;
        };
        Layout_Builder builder(content, &registry, counting);
        // The frame goes first: the page's top controls name TabPanel_Main as their parent, so the
        // panel has to exist before the layout files are built.
        builder.Build_From_Json(kFrame, QStringLiteral("frame"));
        for (const QString& file : Midi_Mapping_Page::Layout_Files())
            builder.Build_From_Resource(file);
        // Read after the last file, so problems in the frame and in the page's layouts land in the
        // same lists.
        errors = builder.Errors();
        unresolved = builder.Unresolved_Handlers();
    }
    // Takes the same ids as the test rows: "PC_Values$19" looks up element 19 of PC_Values, while
    // an id without a dollar sign is looked up whole as a single control.
    QWidget* Find(const QString& id) const
    {
        const int dollar = static_cast<int>(id.indexOf(QLatin1Char('$')));
        return dollar < 0 ? registry.Find(id) : registry.Find(id.left(dollar), id.mid(dollar + 1).toInt());
    }
    void Show_Page()
    {
        // Set_Value counts tabs from 0, so 2 is the third tab, "MIDI Mapping". Parent_Id counts
        // the same page from 1 and calls it "TabPanel_Main/3".
        registry.Get<Tab_Panel>(QStringLiteral("TabPanel_Main"))->Set_Value(2);
        window.show();
        window.activateWindow();
        // Keyboard focus is only given inside an active window, so the tests that click and type
        // depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    int Total_Calls() const
    {
        int n = 0;
        for (int c : calls)
            n += c;
        return n;
    }
};

// Names the direct parent in the form the rows use: "PC_Canvas_Bank$7" for an array element,
// "PC_Rectangle6" for a single control, "TabPanel_Main/3" for a tab page.
QString Parent_Id(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    // As_Control takes a non-const pointer, hence the cast; the parent is only read.
    if (Control* c = As_Control(const_cast<QWidget*>(p)))
        return c->Is_Array_Element() ? QStringLiteral("%1$%2").arg(c->Name()).arg(c->Index()) : c->Name();
    // A tab panel's page: the panel and the page from 1.
    if (auto* tabs = dynamic_cast<Tab_Panel*>(p ? p->parentWidget() : nullptr))
        for (int i = 0; i < tabs->Page_Count(); ++i)
            if (tabs->Page(i) == p)
                return QStringLiteral("%1/%2").arg(tabs->Name()).arg(i + 1);
    // No row expects "?", so a parent that is neither a control nor a tab page fails the
    // comparison instead of passing unnoticed.
    return QStringLiteral("?");
}

// The kind is the widget's class name without its namespace: "Platform::Text_Field" becomes
// "Text_Field".
QString Kind_Of(const QWidget* w)
{
    QString name = QString::fromLatin1(w->metaObject()->className());
    return name.remove(QStringLiteral("Platform::"));
}

// Tries each kind that carries text in turn. Check boxes, radio buttons and bevel buttons are all
// reached through QAbstractButton. Canvases, rectangles and the like give a null string, which
// compares equal to the "" in their rows.
QString Text_Of(QWidget* w)
{
    if (auto* c = dynamic_cast<Label*>(w)) return c->Text();
    if (auto* c = dynamic_cast<Text_Field*>(w)) return c->Text();
    if (auto* c = dynamic_cast<Text_Area*>(w)) return c->Text();
    if (auto* c = dynamic_cast<QAbstractButton*>(w)) return c->text();
    if (auto* c = dynamic_cast<Popup_Menu*>(w)) return c->Text();
    return QString();
}

// Every record of the page's layout files by "Name" or "Name$index".
QHash<QString, QJsonObject> Page_Records(const QStringList& files)
{
    // Keys are unique in the hash, so if two records share a name and index, the one read last is
    // kept.
    QHash<QString, QJsonObject> out;
    for (const QString& file : files) {
        QList<QJsonObject> records;
        QStringList errors;
        Load_Layout(file, &records, &errors);
        for (const QJsonObject& r : records) {
            const QString name = r.value(QLatin1String("Name")).toString();
            out.insert(r.contains(QLatin1String("Index"))
                           ? QStringLiteral("%1$%2").arg(name).arg(r.value(QLatin1String("Index")).toInt())
                           : name,
                       r);
        }
    }
    return out;
}

// Every record of every layout compiled in, by "Name" or "Name$index".
QHash<QString, QJsonObject> All_Records()
{
    QStringList files;
    for (const QString& f : QDir(QStringLiteral(":/layouts")).entryList({QStringLiteral("*.json")}, QDir::Files))
        files << QStringLiteral(":/layouts/") + f;
    return Page_Records(files);
}

// Packs a menu's list into one comparable string. Seventeen entries from "Omni" to "16" without a
// stored ListIndex give "Omni..16/17@0". A record without items gives a null string, equal to the
// "" of rows that are not menus.
QString Record_Items(const QJsonObject& r)
{
    const QJsonArray items = r.value(QLatin1String("Items")).toArray();
    if (items.isEmpty())
        return QString();
    return QStringLiteral("%1..%2/%3@%4")
        .arg(items.first().toString(), items.last().toString())
        .arg(items.size())
        .arg(r.value(QLatin1String("ListIndex")).toInt(0));
}

}  // namespace

// Qt Test runs the slots in the order declared, and a slot with a matching _data slot once per
// row. Tests that change controls build their own Built_Page; sample only reads, so its rows can
// share m_sample_page.
class TestMidiMappingPage : public QObject {
    Q_OBJECT
    std::unique_ptr<Built_Page> m_sample_page;

private slots:
    // Runs after the last test, so the shared page's widgets are destroyed while the application
    // object still exists.
    void cleanupTestCase() { m_sample_page.reset(); }

    void buildsCleanlyAndRunsNoHandler()
    {
        Built_Page b;
        QVERIFY2(b.errors.isEmpty(), qPrintable(b.errors.join(QStringLiteral("; "))));
        QVERIFY2(b.unresolved.isEmpty(), qPrintable(b.unresolved.join(QStringLiteral(", "))));
        // Setting up texts, list choices and button states during the build must not count as a
        // change, or the page's logic would run on a half-built page.
        QCOMPARE(b.Total_Calls(), 0);
        // The events are bound all the same: a change made by code reaches its handler.
        b.page.PC_Function(6)->Set_List_Index(5);
        // The menu starts at index 1, so going to 5 is a real change. The count must be exactly 1:
        // 0 would mean the event is not bound, 2 that it fires twice.
        QCOMPARE(b.calls.value(QStringLiteral("PC_Function_Change")), 1);
    }

    // One instance of every placement rule and every listed exception, as built.
    void sample_data()
    {
        // The order of these columns must match the order in which the row lambda streams its
        // values, since Qt Test pairs them by position.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");  // window coordinates
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("mask");    // "-": not a text field
        QTest::addColumn<int>("tab");         // -1: no keyboard order stored
        QTest::addColumn<QString>("events");

        // pc and cc hold the same four events in different orders. sample compares the joined
        // text, so the order in the layout record counts as well as the set.
        const QString pc = QStringLiteral("GotFocus KeyDown TextChange LostFocus");
        const QString cc = QStringLiteral("LostFocus TextChange GotFocus KeyDown");
        const QString scale = QStringLiteral("Action MouseDown");
        const QString data0 = QStringLiteral("PC_Placard_Bank_Data$0"), data4 = QStringLiteral("PC_Placard_Bank_Data$4");
        const QString head0 = QStringLiteral("PC_Placard_Bank$0"), head4 = QStringLiteral("PC_Placard_Bank$4");
        // The id becomes the row's tag, and sample reads that tag back to find both the widget and
        // its record. It must therefore be the exact control id, not a free description.
        auto row = [](const char* id, const char* kind, const QString& parent, QRect g, const char* text, bool visible,
                      const char* mask, int tab, const QString& events) {
            QTest::newRow(id) << QString::fromLatin1(kind) << parent << g << QString::fromUtf8(text) << visible
                              << QString::fromLatin1(mask) << tab << events;
        };
        // Left panel
        row("PC_Table_Enable_RadioButton$1", "Radio_Button", "TabPanel_Main/3", {137, 51, 100, 20}, "Disabled", true, "-", 1, "Action");
        row("PC_Btn_Update_Zubrak", "Bevel_Button", "TabPanel_Main/3", {406, 50, 190, 22}, "Update PNR | JWF | Zubrak", true, "-", 5, "Action");
        row("PC_Show_PageB_Main", "Popup_Menu", "PC_Placard_Middle_Main", {80, 237, 81, 20}, "01-10", false, "-", 2, "Change");
        row("PC_Text_Preset_Name$9", "Text_Field", "PC_Placard_Bottom_Main", {39, 490, 89, 20}, "", true, "", 9, "TextChange GotFocus LostFocus KeyDown");
        // Rows are 20 high and start at y 310, so row 4 lies at 310 + 4 * 20 = 390. As an even row
        // it sits on a stripe; row 5 in the next line sits on the placard itself.
        row("PC_DynamicText_No_Main$4", "Label", "PC_Rectangle3", {131, 390, 30, 20}, "4", true, "-", -1, "");
        row("PC_DynamicText_No_Main$5", "Label", "PC_Placard_Bottom_Main", {131, 410, 30, 20}, "5", true, "-", -1, "");
        row("PC_Rectangle31", "Rectangle", "PC_Placard_Bottom_Main", {128, 430, 42, 20}, "", true, "-", -1, "");
        // Header blocks: the column rule, the unit-by-unit keyboard order of units 5-8 and the exceptions
        row("PC_Text_Unit$6", "Text_Area", head4, {776, 99, 89, 38}, "", true, "-", 18, "TextChange");
        row("PC_Function$1", "Popup_Menu", head0, {276, 143, 88, 20}, "Program Numbers (128)", true, "-", 5, "Change");
        // The canvas of unit u starts at x 171 + 100 * u, here 671 for u = 5. It carries the
        // channel controls, so their parent is the canvas and not the header placard.
        row("PC_Canvas_Bank$5", "Canvas", head4, {671, 169, 99, 90}, "", true, "-", 7, "");
        row("PC_TX_CH$7", "Popup_Menu", "PC_Canvas_Bank$7", {900, 190, 64, 19}, "8", true, "-", 2, "Change MouseEnter");
        row("PC_OutA$0", "Check_Box", "PC_Canvas_Bank$0", {200, 215, 64, 20}, "Out A", true, "-", 4, "Action");
        // Unlike Out A, the XLR box has the header placard as its parent, which is why it stays
        // put when the canvas is moved or hidden.
        row("PC_OutXLR$3", "Check_Box", head0, {500, 257, 58, 20}, "XLR", false, "-", 26, "Action");
        // This element lies on the group box, while elements 4, 5 and 7 lie on the header placard.
        // The left edges 177, 575, 677 and 876 also stray from an even step of 100, so each is
        // pinned by its own row.
        row("PC_Show_0_127$0", "Popup_Menu", "PC_Group_Box_1", {177, 260, 88, 20}, "0-127", true, "-", 2, "Change");
        row("PC_Show_0_127$4", "Popup_Menu", head4, {575, 260, 88, 20}, "0-127", true, "-", 3, "Change");
        row("PC_Show_0_127$5", "Popup_Menu", head4, {677, 260, 88, 20}, "0-127", true, "-", 8, "Change");
        row("PC_Show_0_127$7", "Popup_Menu", head4, {876, 260, 88, 20}, "0-127", true, "-", 21, "Change");
        row("PC_Text_CC_No$5", "Label", head4, {675, 169, 25, 20}, "No.", false, "-", -1, "");
        row("PC_Text_TXCh$5", "Label", "PC_Canvas_Bank$5", {677, 169, 92, 20}, "Send on MIDI", true, "-", -1, "");
        // The text "7" comes from list index 7, the starting choice in all eight units.
        row("PC_Convert_CC_No$0", "Popup_Menu", head0, {200, 168, 64, 20}, "7", false, "-", 19, "Change GotFocus");
        // Captions and stripes
        row("PC_Text_No$2", "Label", data0, {382, 289, 42, 20}, "Prog #", true, "-", 48, "MouseDown");
        row("PC_Text_Value$3", "Label", data0, {521, 289, 43, 20}, "Value", false, "-", 60, "MouseDown");
        // At x 622 this caption stands 101 to the right of unit 4's at 521, not 100, so a plain
        // column formula would miss it.
        row("PC_Text_Value$4", "Label", data4, {622, 289, 43, 20}, "Value", false, "-", 27, "MouseDown");
        // Each stripe spans four units: the left ones start at x 170 and the right ones at 570.
        // This one is row 2 at y 350.
        row("PC_Rectangle7", "Rectangle", data0, {170, 350, 401, 20}, "", true, "-", 18, "");
        row("PC_Rectangle13", "Rectangle", data4, {570, 390, 399, 20}, "", true, "-", 3, "");
        // Cells: unit 1 unmasked; even rows on stripes, odd rows on the placard; stored keyboard orders
        row("PC_Values$0", "Text_Field", "PC_Rectangle6", {182, 310, 36, 20}, "0", true, "", 0, pc);
        row("CC_Values$0", "Text_Field", "PC_Rectangle6", {226, 310, 36, 20}, "0", false, "###", 3, cc);
        // The check box spans x 235 to 258, inside the value field's 226 to 262. The two share one
        // place in the cell, and both start hidden.
        row("PC_CC_Scale_Flag$0", "Check_Box", "PC_Rectangle6", {235, 310, 23, 20}, "", false, "-", 2, scale);
        // A cell's index is 8 * row + unit, so 19 is row 2, unit index 3. That gives x 182 + 300 =
        // 482, y 310 + 40 = 350 and the starting text 19 / 8 = 2.
        row("PC_Values$19", "Text_Field", "PC_Rectangle7", {482, 350, 36, 20}, "2", true, "###", 32, pc);
        row("CC_Values$19", "Text_Field", "PC_Rectangle7", {526, 350, 36, 20}, "0", false, "###", 12, cc);
        row("PC_CC_Scale_Flag$19", "Check_Box", "PC_Rectangle7", {535, 350, 23, 20}, "", false, "-", 11, scale);
        row("PC_Values$73", "Text_Field", data0, {282, 490, 36, 20}, "9", true, "###", 19, pc);
        row("CC_Values$73", "Text_Field", data0, {326, 490, 36, 20}, "0", false, "###", 25, cc);
        row("PC_CC_Scale_Flag$73", "Check_Box", data0, {335, 490, 23, 20}, "", false, "-", 35, scale);
        row("PC_Values$79", "Text_Field", data4, {882, 490, 36, 20}, "9", true, "###", 79, pc);
        row("CC_Values$79", "Text_Field", data4, {926, 490, 36, 20}, "0", false, "###", 29, cc);
        row("PC_CC_Scale_Flag$79", "Check_Box", data4, {935, 490, 23, 20}, "", false, "-", 53, scale);
        // Index 20 is row 2, unit index 4, the first unit of the right half, so the parent changes
        // from PC_Rectangle7 to PC_Rectangle12 although the row is the same.
        row("PC_CC_Scale_Flag$20", "Check_Box", "PC_Rectangle12", {635, 350, 23, 20}, "", false, "-", 10, scale);
        row("PC_Values$53", "Text_Field", "PC_Rectangle14", {682, 430, 36, 20}, "6", true, "###", 56, pc);
        // Tap blocks
        row("PC_Canvas_Tap_Features$0", "Canvas", data0, {183, 328, 40, 132}, "", false, "-", 74, "");
        // The block runs from y 328 to 460, over the grid rows from 1 down into row 7, and lies in
        // the same column as the program cells.
        row("PC_Canvas_Tap_Features$7", "Canvas", data4, {883, 328, 40, 132}, "", false, "-", 73, "");
        // Visible is true although its canvas starts hidden, because the column holds the
        // control's own flag and not what shows on screen.
        row("PC_StaticText_Pre_Delay$3", "Label", "PC_Canvas_Tap_Features$3", {483, 334, 40, 32}, "Pre \rDelay", true, "-", 0, "");
        row("PC_TapTempo_latching$4", "Radio_Button", "PC_Canvas_Tap_Features$4", {583, 430, 39, 20}, "la.", true, "-", 2, "Action");
    }

    // Checks each row twice over: the built widget for kind, parent, place, text and state, and
    // the layout record for keyboard order and events.
    void sample()
    {
        QFETCH(QString, kind);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(bool, visible);
        QFETCH(QString, mask);
        QFETCH(int, tab);
        QFETCH(QString, events);
        if (!m_sample_page)  // one build for every row
            m_sample_page = std::make_unique<Built_Page>();
        Built_Page* b = m_sample_page.get();
        // Static, so the layout files are parsed once and not again for each row.
        static const QHash<QString, QJsonObject> records = Page_Records(Midi_Mapping_Page::Layout_Files());
        const QString id = QString::fromLatin1(QTest::currentDataTag());

        QWidget* w = b->Find(id);
        QVERIFY2(w, qPrintable(id));
        QCOMPARE(Kind_Of(w), kind);
        QCOMPARE(Parent_Id(w), parent);
        // Compared in window coordinates, so a row's numbers do not depend on which placard,
        // stripe or canvas the control lies on.
        QCOMPARE(QRect(Window_Position(w), w->size()), geometry);
        QCOMPARE(Text_Of(w), text);
        // The shared page's window is never shown, so isVisible() would be false for every
        // control. Own_Visible tells a control that is hidden itself from one whose window or
        // parent is not shown.
        QCOMPARE(Own_Visible(w), visible);
        QVERIFY(Own_Enabled(w));
        if (auto* field = dynamic_cast<Text_Field*>(w)) {
            QCOMPARE(field->Mask(), mask);
            // Preset names take 16 characters; the page's other text fields, the grid cells, take
            // 3.
            QCOMPARE(field->Limit_Text(), id.startsWith(QLatin1String("PC_Text_Preset_Name")) ? 16 : 3);
        }
        const QJsonObject r = records.value(id);
        // 0 is a valid keyboard position, so a record without TabIndex is reported as -1 to keep
        // the two apart.
        QCOMPARE(r.contains(QLatin1String("TabIndex")) ? r.value(QLatin1String("TabIndex")).toInt() : -1, tab);
        QStringList bound;
        const QString name = As_Control(w)->Name();
        for (const auto& [event, handler] : Record_Events(r)) {
            // The handler's name is the control's name plus the event, without the index:
            // PC_TX_CH$7 with MouseEnter gives "PC_TX_CH_MouseEnter". The elements of an array
            // therefore share one handler.
            QCOMPARE(handler, name + QLatin1Char('_') + event);
            // The record only says what should be bound; this asks the built control whether it
            // is.
            QVERIFY2(As_Control(w)->Has_Handler(event), qPrintable(handler));
            bound << event;
        }
        QCOMPARE(bound.join(QLatin1Char(' ')), events);
    }

    void convertListsAndLines()
    {
        Built_Page b;
        // Unit 1's list has 120 entries, one fewer than the other units, so code that treats the
        // units alike must not select index 120 here.
        QCOMPARE(b.page.PC_Convert_CC_No(0)->List_Count(), 120);
        for (int u = 1; u < 8; ++u) {
            QCOMPARE(b.page.PC_Convert_CC_No(u)->List_Count(), 121);
            QCOMPARE(b.page.PC_Convert_CC_No(u)->List(120), QStringLiteral("120"));
        }
        // Between the unit columns of each group box, none where the boxes meet at x 570.
        const QList<std::pair<Line*, int>> lines{{b.page.PC_Line1(), 270}, {b.page.PC_Line2(), 370},
                                                 {b.page.PC_Line3(), 470}, {b.page.PC_Line4(), 670},
                                                 {b.page.PC_Line5(), 770}, {b.page.PC_Line6(), 870}};
        for (const auto& [line, x] : lines) {
            // P1 and P2 are relative to the line's parent, so the parent's window position is
            // added before comparing with window coordinates.
            const QPoint origin = Window_Position(line->parentWidget());
            QCOMPARE(line->P1() + origin, QPoint(x, 92));
            QCOMPARE(line->P2() + origin, QPoint(x, 514));
        }
        QCOMPARE(Parent_Id(b.page.PC_Line3()), QStringLiteral("PC_Group_Box_1"));
        QCOMPARE(Parent_Id(b.page.PC_Line4()), QStringLiteral("PC_Group_Box_2"));
    }

    void everyIndexHasOneControlAndNoMore()
    {
        Built_Page b;
        QList<int> cells;
        for (int i = 0; i < 80; ++i)
            cells << i;
        // The whole index list is compared, so a missing cell, an extra one or a different order
        // fails.
        for (const char* name : {"PC_Values", "CC_Values", "PC_CC_Scale_Flag"})
            QCOMPARE(b.registry.Indexes(QString::fromLatin1(name)), cells);
        // The placards are numbered by the first unit they carry: 0 for units 1 to 4 and 4 for
        // units 5 to 8. The numbers between are valid unit indexes but have no placard.
        QCOMPARE(b.registry.Indexes(QStringLiteral("PC_Placard_Bank")), (QList<int>{0, 4}));
        QCOMPARE(b.registry.Indexes(QStringLiteral("PC_Placard_Bank_Data")), (QList<int>{0, 4}));
        // Indexes without a control come back empty, whatever the accessor.
        for (qint64 i : {1, 2, 3, 5, 6, 7, 8, -1}) {
            QVERIFY(!b.page.PC_Placard_Bank(i));
            QVERIFY(!b.page.PC_Placard_Bank_Data(i));
        }
        // 2^40 does not fit in an int, and its low 32 bits are 0. An accessor that narrowed it
        // before checking the range would hand back cell 0 instead of nothing.
        for (qint64 i : {qint64(80), qint64(-1), qint64(1) << 40}) {
            QVERIFY(!b.page.PC_Values(i));
            QVERIFY(!b.page.CC_Values(i));
            QVERIFY(!b.page.PC_CC_Scale_Flag(i));
        }
        QVERIFY(!b.page.PC_Text_Preset_Name(10));
        QVERIFY(!b.page.PC_TapTempo_latching(8));
        QVERIFY(!b.page.PC_Table_Enable_RadioButton(2));
    }

    void stateAfterConstruction()
    {
        Built_Page b;
        Midi_Mapping_Page& p = b.page;
        QVERIFY(p.PC_Table_Enable_RadioButton(0)->Value());
        QVERIFY(!p.PC_Table_Enable_RadioButton(1)->Value());
        for (Popup_Menu* menu : {p.PC_RXCH_Main(), p.PC_Show_PageA_Main(), p.PC_Show_PageB_Main(), p.PC_Show_0_127_Main()})
            QCOMPARE(menu->List_Index(), 0);
        QCOMPARE(p.PC_RXCH_Main()->List_Count(), 17);
        // Thirteen pages of ten cover 128 numbers, so the last page, index 12, has only the eight
        // from 120 to 127, or 121 to 128 when counting from 1.
        QCOMPARE(p.PC_Show_PageA_Main()->List(12), QStringLiteral("120-127"));
        QCOMPARE(p.PC_Show_PageB_Main()->List(12), QStringLiteral("121-128"));
        for (int r = 0; r < 10; ++r) {
            QCOMPARE(p.PC_Text_Preset_Name(r)->Text(), QString());
            QCOMPARE(p.PC_DynamicText_No_Main(r)->Text(), QString::number(r));
        }
        for (int u = 0; u < 8; ++u) {
            // Each unit starts on its own channel: unit index 7 selects entry 7, whose text is
            // "8".
            QCOMPARE(p.PC_TX_CH(u)->List_Index(), u);
            QCOMPARE(p.PC_Function(u)->List_Index(), 1);
            QCOMPARE(p.PC_Show_0_127(u)->List_Index(), 0);
            QCOMPARE(p.PC_Convert_CC_No(u)->List_Index(), 7);
            QVERIFY(p.PC_OutA(u)->Value() && p.PC_OutB(u)->Value() && !p.PC_OutXLR(u)->Value());
            QCOMPARE(p.PC_Text_Unit(u)->Text(), QString());
            // With the program-number function selected at index 1, the controller menu, its
            // caption and the XLR box are hidden, and the "Prog #" caption shows instead of
            // "Value".
            QVERIFY(!Own_Visible(p.PC_OutXLR(u)) && !Own_Visible(p.PC_Text_CC_No(u)) && !Own_Visible(p.PC_Convert_CC_No(u)));
            QVERIFY(Own_Visible(p.PC_Text_No(u)) && !Own_Visible(p.PC_Text_Value(u)));
            QVERIFY(!Own_Visible(p.PC_Canvas_Tap_Features(u)));
            // Neither radio button of the pair starts selected, so code reading them must expect
            // both to be off.
            QVERIFY(!p.PC_TapTempo_momentary(u)->Value() && !p.PC_TapTempo_latching(u)->Value());
        }
        for (int i = 0; i < 80; ++i) {
            // Integer division gives the row: cells 0 to 7 read "0" and cells 72 to 79 read "9".
            QCOMPARE(p.PC_Values(i)->Text(), QString::number(i / 8));
            QVERIFY(Own_Visible(p.PC_Values(i)));
            QCOMPARE(p.CC_Values(i)->Text(), QStringLiteral("0"));
            QVERIFY(!Own_Visible(p.CC_Values(i)) && !Own_Visible(p.PC_CC_Scale_Flag(i)));
            QVERIFY(!p.PC_CC_Scale_Flag(i)->Value());
        }
        // Nothing is created disabled.
        for (const QString& name : b.registry.Names()) {
            const QList<int> indexes = b.registry.Indexes(name);
            // Indexes() is empty for a control that is not an array. Passing -1 then makes the
            // loop run once for it, where an empty list would skip it unchecked.
            for (int i : indexes.isEmpty() ? QList<int>{-1} : indexes)
                QVERIFY2(Own_Enabled(b.registry.Find(name, i)), qPrintable(name));
        }
    }

    void stripeCarriesItsRowAndCanvasItsBlock()
    {
        Built_Page b;
        // isVisible() is true only when the control and all its parents are shown, so the window
        // must be up and the page's tab selected before the checks below.
        b.Show_Page();
        Midi_Mapping_Page& p = b.page;
        // These are the row 8 stripes of the left and right halves. Cells 64 to 71 lie on them and
        // vanish with them, while row 9's cells, 72 to 79, lie on the placards and stay.
        p.PC_Rectangle10()->hide();
        p.PC_Rectangle15()->hide();
        for (int u = 0; u < 8; ++u) {
            QVERIFY(!p.PC_Values(64 + u)->isVisible());
            QVERIFY(p.PC_Values(72 + u)->isVisible());
        }
        p.PC_Rectangle10()->show();
        // Only the left stripe is back, so cell 64 shows again while cell 68, on the right stripe,
        // stays hidden.
        QVERIFY(p.PC_Values(64)->isVisible() && !p.PC_Values(68)->isVisible());

        // The channel block moves and hides as one; the controller pair and XLR box stay.
        QList<QWidget*> block{p.PC_Text_TXCh(2), p.PC_Text_TXCh2(2), p.PC_TX_CH(2),
                              p.PC_Text_To(2),   p.PC_OutA(2),      p.PC_OutB(2)};
        // Positions are taken before the move, because the check is on how far each control
        // travels and not on where it ends up.
        QList<QPoint> before;
        for (QWidget* w : block)
            before << Window_Position(w);
        const QPoint xlr = Window_Position(p.PC_OutXLR(2));
        // Unit index 2's canvas starts at (371, 169), so moving it to y 190 keeps x and goes down
        // by 21. Each child must show that same shift.
        Set_Window_Position(p.PC_Canvas_Bank(2), 371, 190);
        for (int k = 0; k < block.size(); ++k)
            QCOMPARE(Window_Position(block[k]), before[k] + QPoint(0, 21));
        QCOMPARE(Window_Position(p.PC_OutXLR(2)), xlr);
        p.PC_Canvas_Bank(2)->hide();
        for (QWidget* w : block)
            QVERIFY(!w->isVisible());
        // The function menu lies on the header placard, so hiding the canvas must leave it
        // visible.
        QVERIFY(p.PC_Function(2)->isVisible());
    }

    void typingIntoCells_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("before");  // written by code
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // Index 8 is row 1 of unit 1, whose program cells have no mask. That is why a letter can
        // be typed at all.
        QTest::newRow("unit 1 takes t, shown as T") << "PC_Values" << 8 << "" << "t" << "T";
        // Index 9 is the cell next to it, in unit 2, where the "###" mask lets only digits
        // through.
        QTest::newRow("unit 2 refuses t") << "PC_Values" << 9 << "" << "t" << "";
        QTest::newRow("unit 8 refuses t") << "PC_Values" << 79 << "" << "t" << "";
        QTest::newRow("three characters at most") << "PC_Values" << 0 << "" << "1234" << "123";
        QTest::newRow("digits in a masked cell") << "PC_Values" << 17 << "" << "1a2" << "12";
        // The refused characters are dropped one by one and the rest of the typing goes on: "-"
        // and "x" are lost, "7" arrives.
        QTest::newRow("value cell refuses letters") << "CC_Values" << 12 << "" << "-x7" << "7";
        // The mask applies to typing and not to Set_Text, so code can place a "T" in any unit's
        // cell. Nothing is typed here; the text must simply survive the click.
        QTest::newRow("code keeps T in a masked cell") << "PC_Values" << 27 << "T" << "" << "T";
        QTest::newRow("a name takes 16 characters") << "PC_Text_Preset_Name" << 3 << "" << "Clean Rhythm Amp 2" << "Clean Rhythm Amp";
    }

    void typingIntoCells()
    {
        QFETCH(QString, cell);
        QFETCH(int, index);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        // A fresh page for each row, so text and focus left by one row cannot affect the next.
        Built_Page b;
        b.Show_Page();
        auto* field = b.registry.Get<Text_Field>(cell, index);
        QVERIFY(field);
        // The CC_Values cells start hidden, and a hidden widget cannot take keyboard focus, so the
        // field is shown first.
        field->show();
        // Replaces the starting text, such as "0", which would otherwise use up one of the three
        // characters.
        field->Set_Text(before);
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        QTRY_VERIFY(field->hasFocus());
        // Moves the cursor to the end and drops any selection, so the typed characters are added
        // to the text whatever the click or a focus handler did.
        field->end(false);
        QTest::keyClicks(field, typed);
        QCOMPARE(field->Text(), after);
    }

    void tabLeavesUnitName()
    {
        Built_Page b;
        b.Show_Page();
        Text_Area* name = b.page.PC_Text_Unit(4);
        // A scrolling text widget receives its mouse events on the viewport, so the click is sent
        // there and not to the Text_Area itself.
        QTest::mouseClick(name->viewport(), Qt::LeftButton, {}, name->viewport()->rect().center());
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClicks(name, QStringLiteral("Amp"));
        // A multi-line text widget may take Tab as a character. Here the key must move the focus
        // on and leave the name unchanged.
        QTest::keyClick(name, Qt::Key_Tab);
        QCOMPARE(name->Text(), QStringLiteral("Amp"));
        QVERIFY(!name->hasFocus());
    }

    // With a unit's tap block shown (and its other program cells hidden, as the page logic does),
    // the pre-delay cell in row 3 and both radio buttons take real clicks.
    void shownTapBlockTakesClicks()
    {
        Built_Page b;
        b.Show_Page();
        Midi_Mapping_Page& p = b.page;
        // One unit from each half, so both data placards are covered.
        for (int u : {2, 5}) {
            p.PC_Canvas_Tap_Features(u)->show();
            for (int r = 1; r < 10; ++r)
                p.PC_Values(8 * r + u)->setVisible(r == 3);
            // 24 + u is row 3, at y 370 to 390, which falls within the tap block's area.
            Text_Field* pre_delay = p.PC_Values(24 + u);
            const QPoint centre = pre_delay->mapTo(b.content, pre_delay->rect().center());
            // childAt returns the topmost visible child at that point. Getting the cell itself
            // proves that the shown block does not cover it and swallow the click.
            QCOMPARE(b.content->childAt(centre), pre_delay);
            QTest::mouseClick(pre_delay, Qt::LeftButton, {}, pre_delay->rect().center());
            QTRY_VERIFY(pre_delay->hasFocus());

            Radio_Button* m = p.PC_TapTempo_momentary(u);
            Radio_Button* la = p.PC_TapTempo_latching(u);
            QCOMPARE(b.content->childAt(m->mapTo(b.content, m->rect().center())), m);
            QCOMPARE(b.content->childAt(la->mapTo(b.content, la->rect().center())), la);
            QTest::mouseClick(m, Qt::LeftButton, {}, m->rect().center());
            QVERIFY(m->Value());
            QTest::mouseClick(la, Qt::LeftButton, {}, la->rect().center());
            // The two buttons form an exclusive pair within their unit: selecting one clears the
            // other.
            QVERIFY(la->Value() && !m->Value());
        }
        // One click per button in each of two units gives 2. The count would be higher if a button
        // also raised Action when its partner switches it off.
        QCOMPARE(b.calls.value(QStringLiteral("PC_TapTempo_momentary_Action")), 2);
        QCOMPARE(b.calls.value(QStringLiteral("PC_TapTempo_latching_Action")), 2);
        // The other units' blocks are left alone.
        QVERIFY(!p.PC_TapTempo_momentary(3)->Value() && !p.PC_TapTempo_latching(3)->Value());
    }
    // The left columns of the Tap Relay and Loops pages and the switch row of loops 5-8 share this
    // page's design; their pages' layouts make them, and here they are held against that design.
    // A control whose page has not been laid out yet is skipped.
    void otherPagesSharedControls_data()
    {
        // Skipping inside the _data slot skips the whole test, so without any "R_" control no rows
        // are made.
        const QStringList names = All_Records().keys();
        if (!std::any_of(names.begin(), names.end(), [](const QString& n) { return n.startsWith(QLatin1String("R_")); }))
            QSKIP("the Tap Relay and Loops pages are not laid out yet");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("items");  // first..last/count@selected
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("tab");        // -1: not checked (labels, shapes)
        QTest::addColumn<QString>("handlers");
        const QString mid = QStringLiteral("R_Local_Placard_Middle_Main");
        const QString channels = QStringLiteral("Omni..16/17@0");
        // These rows describe layout records and not built widgets. Kinds are therefore the
        // lower-case names from the files, and the last column holds full handler names instead of
        // events.
        auto row = [](const char* id, const char* kind, const QString& parent, QRect g, const char* text,
                      const QString& items, bool visible, bool enabled, int tab, const char* handlers) {
            QTest::newRow(id) << QString::fromLatin1(kind) << parent << g << QString::fromLatin1(text) << items
                              << visible << enabled << tab << QString::fromLatin1(handlers);
        };
        row("R_Local_Placard_Top_Main", "placard", "R_Local_Group_Box_Main", {31, 92, 140, 51}, "", "", true, true, 1, "");
        row("R_Local_Text_ControlledUnit_Main", "label", "R_Local_Placard_Top_Main", {44, 107, 107, 20}, "Controlled Unit:", "", true, true, -1, "");
        // The placard itself is stored disabled, while the controls on it keep their own Enabled
        // as true, as the rows below expect.
        row("R_Local_Placard_Middle_Main", "placard", "R_Local_Group_Box_Main", {31, 165, 140, 124}, "", "", true, false, 2, "");
        row("R_Local_RXCH_Main", "popup_menu", mid, {81, 214, 80, 20}, "", channels, true, true, 0, "R_Local_RXCH_Main_Change");
        row("R_Local_Show_PageA_Main", "popup_menu", mid, {81, 237, 80, 20}, "", "00-09..120-127/13@0", true, true, 2, "R_Local_Show_PageA_Main_Change");
        row("R_Local_Show_PageB_Main", "popup_menu", mid, {80, 237, 81, 20}, "", "01-10..121-128/13@0", false, true, 1, "R_Local_Show_PageB_Main_Change");
        row("R_Local_Show_0_127_Main", "popup_menu", mid, {81, 260, 80, 20}, "", "0-127..1-128/2@0", true, true, 3, "R_Local_Show_0_127_Main_Change");
        row("R_Local_Text_Page_Main", "label", mid, {39, 238, 42, 20}, "Page:", "", true, true, -1, "");
        row("R_Local_Text_RXCh_Main", "label", mid, {39, 169, 120, 20}, "MIDI RX Channel", "", true, true, -1, "");
        row("R_Local_Text_Show_Main", "label", mid, {39, 261, 42, 20}, "Show:", "", true, true, -1, "");
        row("R_Local_Text_RXCh2_Main1", "label", mid, {39, 215, 34, 20}, "PC:", "", true, true, -1, "");
        row("R_Local_Rectangle61", "rectangle", mid, {33, 190, 137, 22}, "", "", true, true, -1, "");
        row("R_Local_RXCH_SW_Main", "popup_menu", "R_Local_Rectangle61", {81, 190, 80, 20}, "", channels, true, true, 0, "R_Local_RXCH_SW_Main_Change");
        row("R_Local_Text_RXCh2_Main", "label", mid, {39, 191, 34, 20}, "IA:", "", true, true, -1, "");
        row("R_Btn_Update_Zubrak", "bevel_button", "TabPanel_Main/1", {406, 50, 190, 22}, "Update PNR | JWF | Zubrak", "", true, true, 0, "R_Btn_Update_Zubrak_Action");
        row("R_Group_Box_Main", "group_box", "TabPanel_Main/1", {19, 79, 152, 450}, "", "", true, true, 1, "");
        row("R_Placard_Top_Main", "placard", "R_Group_Box_Main", {31, 92, 140, 51}, "", "", true, true, 0, "");
        row("R_Text_ControlledUnit_Main", "label", "R_Placard_Top_Main", {44, 107, 107, 20}, "Controlled Unit:", "", true, true, -1, "");
        const QString bank4 = QStringLiteral("R_Placard_Bank$4");
        row("R_Text_Unit$7", "text_area", bank4, {876, 99, 89, 38}, "", "", true, true, 31, "R_Text_Unit_TextChange");
        row("R_Rectangle611", "rectangle", bank4, {570, 190, 399, 22}, "", "", true, true, -1, "");
        // The keyboard positions follow no even step (4, 11, 19, 27), so they are listed, with
        // entry 0 belonging to index 4.
        const int sw_tabs[] = {4, 11, 19, 27};
        for (int n = 4; n < 8; ++n) {
            // The byte arrays are named variables so that the pointers from constData() stay valid
            // during the row calls.
            const QByteArray caption = QStringLiteral("R_Text_SWNo2$%1").arg(n).toLatin1();
            const QByteArray selector = QStringLiteral("R_SW_No$%1").arg(n).toLatin1();
            row(caption.constData(), "label", bank4, {176 + 100 * n, 191, 43, 20}, "Switch", "", true, true, -1, "");
            // Wider than designed, so that "none" shows whole (see the Loops page's generator).
            row(selector.constData(), "popup_menu", bank4, {217 + 100 * n, 190, 52, 20}, "",
                QStringLiteral("1..none/9@%1").arg(n), true, true, sw_tabs[n - 4], "R_SW_No_Change");
        }
        // A line is written as the rectangle its end points span. From (670, 92) to (670, 514),
        // ends included, that is 1 wide and 423 high.
        row("R_Line4", "line", "R_Group_Box_2", {670, 92, 1, 423}, "", "", true, true, -1, "");
        row("R_Line6", "line", "R_Group_Box_2", {870, 92, 1, 423}, "", "", true, true, -1, "");
    }

    void otherPagesSharedControls()
    {
        QFETCH(QString, kind);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QString, items);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        QFETCH(int, tab);
        QFETCH(QString, handlers);
        static const QHash<QString, QJsonObject> records = All_Records();
        const QString id = QString::fromLatin1(QTest::currentDataTag());
        if (!records.contains(id))
            QSKIP("its page is not laid out yet");
        const QJsonObject r = records.value(id);
        // toInt() turns a missing key into 0, so an absent number compares as 0 and not as an
        // error.
        auto num = [&r](const char* key) { return r.value(QLatin1String(key)).toInt(); };
        QCOMPARE(r.value(QLatin1String("Kind")).toString(), kind);
        // A control lying directly on the tab panel also stores its page, counted from 1, which
        // gives the same "TabPanel_Main/1" form that Parent_Id uses.
        QString p = r.value(QLatin1String("Parent")).toString();
        if (p == QLatin1String("TabPanel_Main"))
            p += QStringLiteral("/%1").arg(num("Page"));
        QCOMPARE(p, parent);
        // Line records hold two end points instead of a position and size. QRect built from two
        // corners includes both, which is where the extra 1 in width and height comes from.
        const QRect g = kind == QLatin1String("line")
                            ? QRect(QPoint(num("X1"), num("Y1")), QPoint(num("X2"), num("Y2")))
                            : QRect(num("Left"), num("Top"), num("Width"), num("Height"));
        QCOMPARE(g, geometry);
        // Text wins if a record has both keys; a record with neither gives an empty string.
        QCOMPARE(r.contains(QLatin1String("Text")) ? r.value(QLatin1String("Text")).toString()
                                                   : r.value(QLatin1String("Caption")).toString(),
                 text);
        QCOMPARE(Record_Items(r), items);
        // A record without Visible or Enabled counts as true, so the files need to store only the
        // exceptions.
        QCOMPARE(r.value(QLatin1String("Visible")).toBool(true), visible);
        QCOMPARE(r.value(QLatin1String("Enabled")).toBool(true), enabled);
        if (tab >= 0)
            QCOMPARE(num("TabIndex"), tab);
        QStringList bound;
        for (const auto& [event, handler] : Record_Events(r))
            bound << handler;
        QCOMPARE(bound.join(QLatin1Char(' ')), handlers);
    }

    // Renders the page as built to docs/screenshots when KELMIRAN_SCREENSHOTS names the folder.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set");
        Built_Page b;
        b.Show_Page();
        // Creates the folder with any missing parents, since save() does not make folders itself.
        QDir().mkpath(folder);
        QVERIFY(b.window.grab().save(folder + QStringLiteral("/advanced_midi_mapping.png")));
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestMidiMappingPage)
#include "tst_midi_mapping_page.moc"
