#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QLineEdit>
#include <QMimeData>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "Text_Fonts.h"
#include "platform/LayoutBuilder.h"

using namespace Platform;

namespace {
const QString kSmallLayout = QStringLiteral(TEST_DATA_DIR "/layouts/test_small.json");

// A window as a page would write it: handlers by name, a log of what fired.
class Test_Window : public QWidget {
public:
    Test_Window()
    {
        resize(620, 420);
        Handler_Table table{
            {"TabPanel_Test_Change", Log("tab")},
            {"T_Radio_Action", Log("radio")},
            {"T_Popup_Changed", Log("popup")},
            {"T_Cell_TextChange", Log("text")},
            {"T_Cell_GotFocus", Log("got")},
            {"T_Cell_LostFocus", Log("lost")},
            {"T_Check_Action", Log("check")},
            {"T_Slider_ValueChanged", Log("slider")},
            {"T_List_Change", Log("list")},
            {"T_List_CompareRows", [](QWidget* c, Event_Args& a) {
                 // Numeric order for column 0, the list's own order elsewhere.
                 if (a.column != 0)
                     return false;
                 auto* list = dynamic_cast<List_Box*>(c);
                 a.result = list->Cell(a.row, 0).toInt() - list->Cell(a.row2, 0).toInt();
                 return true;
             }},
            {"T_Update_Action", Log("update")},
        };
        builder_ok = Layout_Builder(this, &controls, Resolve_From(table)).Build_From_Resource(kSmallLayout);
    }

    Handler Log(const QString& what)
    {
        return [this, what](QWidget* c, Event_Args&) {
            Control* control = As_Control(c);
            log << (control->Index() >= 0 ? QStringLiteral("%1(%2)").arg(what).arg(control->Index()) : what);
            return false;
        };
    }

    Control_Registry controls;
    QStringList log;
    bool builder_ok = false;
};
}  // namespace

class Tst_Layout_Builder : public QObject {
    Q_OBJECT
private slots:
    void builds_arrays_parents_and_window_coordinates()
    {
        Test_Window w;
        QVERIFY(w.builder_ok);
        QVERIFY(w.log.isEmpty());  // design values call no handler

        // Array elements by index, whatever the creation order; the gap stays empty.
        auto* r0 = w.controls.Get<Radio_Button>("T_Radio", 0);
        auto* r1 = w.controls.Get<Radio_Button>("T_Radio", 1);
        auto* r3 = w.controls.Get<Radio_Button>("T_Radio", 3);
        QVERIFY(r0 && r1 && r3);
        QVERIFY(!w.controls.Find("T_Radio", 2));
        QCOMPARE(w.controls.Indexes("T_Radio"), QList<int>({0, 1, 3}));
        QCOMPARE(r3->Index(), 3);
        QCOMPARE(r3->Name(), QString("T_Radio"));
        QVERIFY(!w.controls.Find("T_Radio"));  // an array has no single control
        QVERIFY(!w.controls.Find("No_Such_Control"));

        // Nested parents, window coordinates kept.
        QWidget* placard = w.controls.Find("T_Placard", 0);
        QCOMPARE(r3->parentWidget(), placard);
        QCOMPARE(Window_Position(r3), QPoint(50, 90));
        QCOMPARE(r3->pos(), QPoint(10, 10));
        QCOMPARE(Window_Position(w.controls.Find("TabPanel_Test")), QPoint(19, 14));
        QCOMPARE(Window_Position(w.controls.Find("T_Check", 5)), QPoint(40, 80));
        auto* line = w.controls.Get<Line>("T_Line");
        QCOMPARE(Window_Position(line), QPoint(400, 70));
        QVERIFY(line->geometry().contains(line->P1()) && line->geometry().contains(line->P2()));
        Set_Window_Position(r3, 60, 95);
        QCOMPARE(r3->pos(), QPoint(20, 15));

        // Creation order is stacking order; the decorative canvas lets clicks through.
        QVERIFY(w.controls.Find("T_Cover")->testAttribute(Qt::WA_TransparentForMouseEvents));

        // Design values.
        auto* label = w.controls.Get<Label>("T_Label", 2);
        QCOMPARE(label->Text(), QString("Loop  3 "));
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pixelSize(), 11);  // from the layout's defaults
        QCOMPARE(w.controls.Get<Popup_Menu>("T_Popup")->List_Index(), 0);
        QCOMPARE(w.controls.Get<Popup_Menu>("T_Popup")->Row_Tag(0), QVariant(16));
        QVERIFY(r1->Value() && !r0->Value());
        QCOMPARE(w.controls.Get<Slider>("T_Slider")->Value(), 63);
        QVERIFY(!Own_Enabled(w.controls.Find("T_Update")));
        auto* list = w.controls.Get<List_Box>("T_List");
        QCOMPARE(list->Heading(1), QString("Name"));
        QCOMPARE(list->header()->sectionSize(0), 34);
    }

    void tab_panel_pages()
    {
        Test_Window w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* tabs = w.controls.Get<Tab_Panel>("TabPanel_Test");
        QCOMPARE(tabs->Page_Count(), 3);
        QCOMPARE(tabs->Caption(2), QString());  // an empty caption is still a page
        QCOMPARE(tabs->Value(), 0);
        QWidget* on_first = w.controls.Find("T_Popup");
        QWidget* on_second = w.controls.Find("T_Check", 5);
        QVERIFY(on_first->isVisible());
        QVERIFY(!on_second->isVisible());
        QVERIFY(Own_Visible(on_second));

        tabs->Set_Value(1);
        QCOMPARE(w.log, QStringList({"tab"}));
        QVERIFY(!on_first->isVisible());
        QVERIFY(on_second->isVisible());
        tabs->Set_Value(1);  // no change, no event
        tabs->Set_Value(7);  // no such page
        QCOMPARE(w.log.size(), 1);
        tabs->Set_Caption(2, "SU");
        QCOMPARE(tabs->Caption(2), QString("SU"));
    }

    void code_changes_fire_handlers_once()
    {
        Test_Window w;
        auto* r0 = w.controls.Get<Radio_Button>("T_Radio", 0);
        auto* r1 = w.controls.Get<Radio_Button>("T_Radio", 1);
        auto* r3 = w.controls.Get<Radio_Button>("T_Radio", 3);
        r3->Set_Value(true);
        QCOMPARE(w.log, QStringList({"radio(3)"}));  // one action; the other radio is cleared
        QVERIFY(!r1->Value());
        r3->Set_Value(true);
        QCOMPARE(w.log.size(), 1);
        r3->Set_Value(false);  // code may clear the group
        QVERIFY(!r0->Value() && !r1->Value() && !r3->Value());
        QCOMPARE(w.log.size(), 1);

        w.controls.Get<Check_Box>("T_Check", 5)->Set_Value(true);
        w.controls.Get<Slider>("T_Slider")->Set_Value(64);
        w.controls.Get<Slider>("T_Slider")->Set_Value(64);
        w.controls.Get<Text_Field>("T_Cell")->Set_Text("12");
        w.controls.Get<Text_Field>("T_Cell")->Set_Text("12");
        w.controls.Get<Bevel_Button>("T_Update")->setEnabled(true);
        w.controls.Get<Bevel_Button>("T_Update")->Push();
        QCOMPARE(w.log, QStringList({"radio(3)", "check(5)", "slider", "text", "update"}));
    }

    void user_click_keeps_radio_selected_and_reports_again()
    {
        Test_Window w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* r1 = w.controls.Get<Radio_Button>("T_Radio", 1);
        auto* r0 = w.controls.Get<Radio_Button>("T_Radio", 0);
        // A click on the selected button leaves it selected and reports its Action once more.
        QTest::mouseClick(r1, Qt::LeftButton, {}, QPoint(5, 10));
        QVERIFY(r1->Value());
        QCOMPARE(w.log, QStringList({"radio(1)"}));
        QTest::mouseClick(r0, Qt::LeftButton, {}, QPoint(5, 10));
        QVERIFY(r0->Value() && !r1->Value());
        QCOMPARE(w.log, QStringList({"radio(1)", "radio(0)"}));
        // Code that sets the selected value again reports nothing.
        r0->Set_Value(true);
        QCOMPARE(w.log.size(), 2);
    }

    void transparent_canvas_passes_clicks_but_not_its_childrens()
    {
        // A check box, a mouse-transparent canvas over it, and on the canvas one shown radio button
        // beside the box and one hidden radio button right over it.
        const QByteArray json = R"({"controls": [
          {"Kind": "check_box", "Name": "C_Box", "Left": 20, "Top": 20, "Width": 20, "Height": 20,
           "Events": {"Action": "Box"}},
          {"Kind": "canvas", "Name": "C_Canvas", "Left": 10, "Top": 15, "Width": 100, "Height": 30,
           "MouseTransparent": true, "AcceptFocus": false},
          {"Kind": "radio_button", "Name": "C_Radio", "Index": 0, "Parent": "C_Canvas", "Left": 60, "Top": 20,
           "Width": 20, "Height": 20, "Events": {"Action": "Radio"}},
          {"Kind": "radio_button", "Name": "C_Radio", "Index": 1, "Parent": "C_Canvas", "Left": 20, "Top": 20,
           "Width": 20, "Height": 20, "Visible": false, "Events": {"Action": "Radio"}}
        ]})";
        QWidget window;
        window.resize(200, 100);
        Control_Registry controls;
        QStringList log;
        auto logger = [&log](const QString& what) {
            return [&log, what](QWidget* c, Event_Args&) {
                log << what + QString::number(qMax(0, As_Control(c)->Index()));
                return false;
            };
        };
        Handler_Table table{{"Box", logger("box")}, {"Radio", logger("radio")}};
        QVERIFY(Layout_Builder(&window, &controls, Resolve_From(table)).Build_From_Json(json));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWindow* handle = window.windowHandle();

        // Real clicks through the window, so the toolkit picks the receiver by what lies on top.
        QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(log, QStringList({"box0"}));
        QVERIFY(controls.Get<Check_Box>("C_Box")->Value());
        QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(70, 30));
        QCOMPARE(log, QStringList({"box0", "radio0"}));

        // Showing the radio button over the box gives the click to it; hiding it gives it back.
        auto* over = controls.Get<Radio_Button>("C_Radio", 1);
        over->show();
        QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(log.last(), QString("radio1"));
        over->hide();
        controls.Get<Radio_Button>("C_Radio", 0)->hide();
        QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(log.last(), QString("box0"));
        QVERIFY(!controls.Get<Check_Box>("C_Box")->Value());
    }

    // Tab walks the layout tree: a container's controls take the container's place among its
    // parent's controls, whether the container takes the focus or not and whichever file filled
    // it; controls without a TabIndex follow those with one, in creation order. The last of them
    // is placed too: Tab from the one before reaches it, not a field the window made itself
    // before its layout. The order is the same whether each file is built on its own or a
    // window's files are built together and ordered once.
    void keyboard_order_follows_containers_data()
    {
        QTest::addColumn<bool>("together");
        QTest::newRow("a file at a time") << false;
        QTest::newRow("the files together") << true;
    }
    void keyboard_order_follows_containers()
    {
        QFETCH(bool, together);
        const QByteArray first = R"({"controls":[
            {"Kind":"text_field","Name":"F","Index":9,"Left":0,"Top":0,"Width":30,"Height":20},
            {"Kind":"text_field","Name":"F","Index":5,"Left":40,"Top":0,"Width":30,"Height":20},
            {"Kind":"canvas","Name":"Row","Left":100,"Top":0,"Width":100,"Height":30,"TabIndex":1},
            {"Kind":"radio_button","Name":"R","Index":1,"Parent":"Row","Left":150,"Top":0,"Width":40,"Height":20,"TabIndex":1},
            {"Kind":"radio_button","Name":"R","Index":0,"Parent":"Row","Left":100,"Top":0,"Width":40,"Height":20,"TabIndex":0},
            {"Kind":"text_field","Name":"F","Index":2,"Left":0,"Top":40,"Width":30,"Height":20,"TabIndex":2},
            {"Kind":"text_field","Name":"F","Index":0,"Left":0,"Top":70,"Width":30,"Height":20,"TabIndex":0}]})";
        const QByteArray second = R"({"controls":[
            {"Kind":"check_box","Name":"Late","Parent":"Row","Left":200,"Top":0,"Width":20,"Height":20,"TabIndex":2}]})";
        QWidget window;
        window.resize(300, 100);
        QLineEdit own(&window);
        own.setObjectName(QStringLiteral("Own"));
        own.setGeometry(200, 70, 60, 20);
        Control_Registry controls;
        Layout_Builder b(&window, &controls, Resolve_From({}));
        if (together) {
            QTemporaryDir dir;
            QStringList files;
            for (const QByteArray& json : {first, second}) {
                files << dir.filePath(QStringLiteral("layout%1.json").arg(files.size()));
                QFile file(files.last());
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write(json) == json.size());
            }
            QVERIFY(b.Build_From_Resources(files));
        } else {
            QVERIFY(b.Build_From_Json(first));
            QVERIFY(b.Build_From_Json(second));
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        controls.Find("F", 0)->setFocus(Qt::TabFocusReason);
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, QStringList({"F$0", "R$0", "R$1", "Late", "F$2", "F$9", "F$5", "Own", "F$0"}));
    }

    void popup_rows_tags_and_minus_one()
    {
        Test_Window w;
        auto* popup = w.controls.Get<Popup_Menu>("T_Popup");
        popup->Delete_All_Rows();  // emptying notifies nothing
        QCOMPARE(popup->List_Index(), -1);
        QVERIFY(w.log.isEmpty());
        popup->Add_Row("V68", 5);
        popup->Add_Row("V66", 4);
        QCOMPARE(popup->List_Index(), -1);  // adding never selects
        QCOMPARE(popup->Text(), QString());
        popup->Set_List_Index(1);
        QCOMPARE(w.log, QStringList({"popup"}));
        QCOMPARE(popup->Text(), QString("V66"));
        QCOMPARE(popup->Find_Tag(5), 0);
        QCOMPARE(popup->Find_Tag(9), -1);
        popup->Set_List_Index(9);  // out of range selects nothing
        QCOMPARE(popup->List_Index(), -1);
        QCOMPARE(w.log.size(), 2);
        popup->clear();  // a plain clear at -1 must be harmless
        QCOMPARE(popup->List_Index(), -1);
    }

    // Tags go with their rows; rows past the tags have none, and filling the menu raises nothing.
    void popup_tags_cover_their_rows_only()
    {
        QWidget window;
        Control_Registry controls;
        QStringList log;
        Layout_Builder b(&window, &controls, Resolve_From({{"P_Change", [&log](QWidget*, Event_Args&) {
                                                                 log << "change";
                                                                 return false;
                                                             }}}));
        QVERIFY(b.Build_From_Json(R"({"controls":[
            {"Kind":"popup_menu","Name":"P","Index":0,"Items":["Omni","1","2"],"Tags":[16,"x"],"Events":["Change"]},
            {"Kind":"popup_menu","Name":"P","Index":1,"InitialValue":"A\rB\r","ListIndex":1,"Events":["Change"]}]})"));
        QVERIFY(log.isEmpty());
        auto* tagged = controls.Get<Popup_Menu>("P", 0);
        QCOMPARE(tagged->List_Count(), 3);
        QCOMPARE(tagged->Row_Tag(0), QVariant(16));
        QCOMPARE(tagged->Row_Tag(1), QVariant("x"));
        QVERIFY(!tagged->Row_Tag(2).isValid());
        QCOMPARE(tagged->List_Index(), 0);
        auto* plain = controls.Get<Popup_Menu>("P", 1);
        QCOMPARE(plain->List_Count(), 2);
        QCOMPARE(plain->Text(), QString("B"));
        QVERIFY(!plain->Row_Tag(0).isValid());
        plain->Set_List_Index(0);
        QCOMPARE(log, QStringList({"change"}));
    }

    // Layout positions stay those of the records when the content scrolls under the controls.
    void layout_positions_survive_scrolling()
    {
        Test_Window w;
        auto* radio = w.controls.Get<Radio_Button>("T_Radio", 3);
        auto* canvas = w.controls.Find("Canvas_Test");
        QCOMPARE(Layout_Position(radio), QPoint(50, 90));
        canvas->move(canvas->pos() - QPoint(30, 20));
        QCOMPARE(Window_Position(radio), QPoint(20, 70));
        QCOMPARE(Layout_Position(radio), QPoint(50, 90));
        Set_Layout_Position(radio, 60, 95);
        QCOMPARE(radio->pos(), QPoint(20, 15));
        QCOMPARE(Layout_Position(radio), QPoint(60, 95));
        QCOMPARE(Layout_Position(canvas), QPoint(-30, -21));
    }

    void popup_cut_entry_ends_in_ellipsis()
    {
        Popup_Menu popup;
        popup.Add_Row("Program Numbers (> 128)");
        popup.Add_Row("Off");
        popup.Set_List_Index(0);
        REQUIRE_FONT(popup.font(), Text_Fonts::Ui_Family());  // 88 points hold a part of the entry in it
        popup.resize(88, 20);
        const QString shown = popup.Shown_Text();
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(QString("Program Numbers (> 128)").startsWith(shown.chopped(1)));
        popup.Set_List_Index(1);
        QCOMPARE(popup.Shown_Text(), QString("Off"));
        popup.Set_List_Index(0);
        popup.resize(400, 20);
        QCOMPARE(popup.Shown_Text(), QString("Program Numbers (> 128)"));
        QCOMPARE(popup.Text(), QString("Program Numbers (> 128)"));  // the entry itself is never cut
    }

    void masked_field_filters_typing_only()
    {
        Test_Window w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* cell = w.controls.Get<Text_Field>("T_Cell");
        cell->Set_Text("T");  // code writes what the mask would refuse
        QCOMPARE(cell->Text(), QString("T"));
        cell->Set_Text("");
        QCOMPARE(cell->Text(), QString());
        cell->setFocus();
        QTest::keyClicks(cell, "1a2-34");
        QCOMPARE(cell->Text(), QString("123"));  // letters and a fourth digit refused
        cell->Set_Text("T");
        cell->setCursorPosition(1);
        QTest::keyClicks(cell, "x5");
        QCOMPARE(cell->Text(), QString("T"));
        cell->selectAll();
        QTest::keyClicks(cell, "7");
        QCOMPARE(cell->Text(), QString("7"));
    }

    // A full masked field still takes the editing commands, also where Ctrl+A carries "a" as its text.
    void full_field_takes_editing_keys()
    {
        Test_Window w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* cell = w.controls.Get<Text_Field>("T_Cell");
        cell->setFocus();
        QTest::keyClicks(cell, "123");
        QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(cell->selectedText(), QString("123"));
        QTest::keyClicks(cell, "9");
        QCOMPARE(cell->Text(), QString("9"));
        QTest::keyClick(cell, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cell->Text(), QString("123"));
    }

    void focus_lost_only_when_focus_really_moves()
    {
        Test_Window w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* cell = w.controls.Get<Text_Field>("T_Cell");
        auto* other = w.controls.Get<Text_Field>("T_Other");
        cell->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE_WITH_TIMEOUT(w.log, QStringList({"got"}), 1000);

        // Focus leaving for another window (a dialog) keeps the field's focus as far as the
        // handlers are concerned.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(cell, &away);
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(cell, &back);
        QCOMPARE(w.log, QStringList({"got"}));

        other->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE_WITH_TIMEOUT(w.log, QStringList({"got", "lost"}), 1000);
    }

    void list_box_sorting_tags_and_cells()
    {
        Test_Window w;
        auto* list = w.controls.Get<List_Box>("T_List");
        const QList<QStringList> rows{{"10", "Lead"}, {"2", "clean"}, {"33", "Ambient"}, {"2", "Boost"}};
        for (int i = 0; i < rows.size(); ++i) {
            list->Add_Row(rows[i]);
            list->Set_Row_Tag(list->Last_Index(), 100 + i);
        }
        QCOMPARE(list->List_Count(), 4);
        list->Set_List_Index(2);  // "33"
        QCOMPARE(w.log, QStringList({"list"}));

        list->Press_Header(0);  // numeric by the handler, stable for the two "2"s
        QStringList numbers;
        for (int r = 0; r < list->List_Count(); ++r)
            numbers << list->Cell(r, 0) + ":" + list->Row_Tag(r).toString();
        QCOMPARE(numbers, QStringList({"2:101", "2:103", "10:100", "33:102"}));
        QCOMPARE(list->List_Index(), 3);  // the selection follows its row, silently
        QCOMPARE(w.log.size(), 1);

        list->Press_Header(0);  // again: descending
        QCOMPARE(list->Cell(0, 0), QString("33"));
        QCOMPARE(list->Column_Sort_Direction(0), -1);

        list->Press_Header(1);  // text, case-insensitive
        QCOMPARE(list->Cell(0, 1), QString("Ambient"));
        QCOMPARE(list->Cell(2, 1), QString("clean"));
        QCOMPARE(list->Sorted_Column(), 1);

        list->Set_Column_Sort_Direction(0, 0);  // pressing it no longer sorts
        list->Press_Header(0);
        QCOMPARE(list->Cell(0, 1), QString("Ambient"));

        list->Set_Cell(0, 1, "Pad");  // writing a cell raises nothing
        QCOMPARE(list->Cell(0, 1), QString("Pad"));
        QCOMPARE(list->Find_Row_Tag(102), 0);
        list->Delete_All_Rows();
        QCOMPARE(list->List_Index(), -1);
        QCOMPARE(w.log, QStringList({"list", "list"}));  // losing the selection is a change
    }

    void list_box_edit_commit_raises_cell_action()
    {
        QStringList log;
        QWidget window;
        Control_Registry controls;
        auto logger = [&](const QString& what) {
            return [&log, what](QWidget*, Event_Args& a) {
                log << QStringLiteral("%1 %2,%3").arg(what).arg(a.row).arg(a.column);
                return false;
            };
        };
        Layout_Builder b(&window, &controls,
                         Resolve_From({{"L_CellGotFocus", logger("got")},
                                       {"L_CellTextChange", logger("typed")},
                                       {"L_CellAction", logger("action")}}));
        QVERIFY(b.Build_From_Json(R"({"controls":[{"Kind":"list_box","Name":"L","Left":0,"Top":0,
            "Width":200,"Height":100,"ColumnCount":2,"EditableColumns":[1],
            "Events":["CellGotFocus","CellTextChange","CellAction"]}]})"));
        window.resize(220, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* list = controls.Get<List_Box>("L");
        list->Add_Row({"1", "Old"});
        list->Edit_Cell(0, 0);  // not editable: nothing opens
        QVERIFY(log.isEmpty());
        list->Edit_Cell(0, 1);
        auto* editor = list->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "N");
        QTest::keyClick(editor, Qt::Key_Return);  // the view commits on its next pass
        QTRY_COMPARE_WITH_TIMEOUT(list->Cell(0, 1), QString("N"), 1000);
        QCOMPARE(log, QStringList({"got 0,1", "typed 0,1", "action 0,1"}));
    }

    void list_box_cell_editor_reports_keys()
    {
        QStringList log;
        QWidget window;
        Control_Registry controls;
        Layout_Builder b(&window, &controls,
                         Resolve_From({{"L_CellKeyDown", [&log](QWidget*, Event_Args& a) {
                                           if (a.key == Qt::Key_Shift)  // pressed on its own first
                                               return false;
                                           const bool tab = a.key == Qt::Key_Tab || a.key == Qt::Key_Backtab;
                                           log << QStringLiteral("%1,%2 %3%4").arg(a.row).arg(a.column)
                                                      .arg(tab ? QStringLiteral("tab") : a.text)
                                                      .arg(a.modifiers & Qt::ShiftModifier ? "+shift" : "");
                                           return tab;  // Tab is the page's; other keys reach the editor
                                       }}}));
        QVERIFY(b.Build_From_Json(R"({"controls":[{"Kind":"list_box","Name":"L","Left":0,"Top":0,
            "Width":200,"Height":100,"ColumnCount":2,"EditableColumns":[1],"Events":["CellKeyDown"]}]})"));
        window.resize(220, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* list = controls.Get<List_Box>("L");
        list->Add_Row({"1", "A"});
        list->Add_Row({"2", "B"});
        list->Set_List_Index(1);
        list->Edit_Cell(1, 1);
        QLineEdit* editor = list->Cell_Editor();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "x");
        QTest::keyClick(editor, Qt::Key_Tab);
        QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(log, QStringList({"1,1 x", "1,1 tab", "1,1 tab+shift"}));
        // The consumed keys neither closed the editor nor moved on; the others were typed.
        QCOMPARE(list->Cell_Editor(), editor);
        QCOMPARE(editor->text(), QStringLiteral("x"));
        QCOMPARE(list->List_Index(), 1);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!list->Cell_Editor());
        QCOMPARE(list->Cell(1, 1), QStringLiteral("x"));
    }

    void list_box_keeps_cells_past_its_shown_columns()
    {
        QWidget window;
        Control_Registry controls;
        Layout_Builder b(&window, &controls, Resolve_From({}));
        QVERIFY(b.Build_From_Json(R"({"controls":[{"Kind":"list_box","Name":"L","Left":0,"Top":0,"Width":260,
            "Height":100,"ColumnCount":2,"ColumnWidths":"34, 220","Headings":["No","Name"],"Rows":[["1","A","7"]]}]})"));
        auto* list = controls.Get<List_Box>("L");
        list->Add_Row({"2", "B", "9", "extra"});
        list->Set_Cell(0, 3, "late");
        QCOMPARE(list->Column_Count(), 2);
        QCOMPARE(list->Cell(0, 2), QStringLiteral("7"));
        QCOMPARE(list->Cell(1, 3), QStringLiteral("extra"));
        QCOMPARE(list->Cell(0, 3), QStringLiteral("late"));
        for (int c = 2; c < list->columnCount(); ++c)
            QVERIFY2(list->isColumnHidden(c), qPrintable(QString::number(c)));
        QVERIFY(!list->isColumnHidden(0) && !list->isColumnHidden(1));
        QCOMPARE(list->columnWidth(1), 220);
    }

    // A row dragged with the mouse raises DragRow, whose text the drag carries; a list that takes
    // dropped text reports it with the row it landed on, one that does not refuses it. (The
    // offscreen platform runs no drag loop, so the drop half gets the drop events a drag delivers.)
    void list_box_row_drag_carries_text_to_another_list()
    {
        QStringList dragged;
        QStringList dropped;
        QWidget window;
        Control_Registry controls;
        Layout_Builder b(&window, &controls, Resolve_From({
            {"From_DragRow", [&dragged](QWidget* w, Event_Args& a) {
                 a.text = QStringLiteral("%1,%2").arg(a.row).arg(static_cast<List_Box*>(w)->Cell(a.row, 2));
                 dragged << a.text;
                 return true;
             }},
            {"To_DropObject", [&dropped](QWidget*, Event_Args& a) {
                 dropped << QStringLiteral("%1@%2").arg(a.text).arg(a.row);
                 return false;
             }},
            {"Shut_DropObject", [&dropped](QWidget*, Event_Args& a) { dropped << "shut " + a.text; return false; }}}));
        QVERIFY(b.Build_From_Json(R"({"controls":[
            {"Kind":"list_box","Name":"From","Left":0,"Top":0,"Width":150,"Height":150,"ColumnCount":2,
             "RowsDraggable":true,"Rows":[["1","A","id10"],["2","B","id11"]],"Events":["DragRow"]},
            {"Kind":"list_box","Name":"To","Left":160,"Top":0,"Width":150,"Height":150,"ColumnCount":2,
             "DragReorder":true,"Rows":[["1","X"],["2","Y"]],"Events":["DropObject"]},
            {"Kind":"list_box","Name":"Shut","Left":320,"Top":0,"Width":150,"Height":150,"DragReorder":true,
             "Events":["DropObject"]}]})"));
        auto* from = controls.Get<List_Box>("From");
        auto* to = controls.Get<List_Box>("To");
        auto* shut = controls.Get<List_Box>("Shut");
        to->Set_Accept_Text_Drops(true);
        window.resize(480, 160);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QPoint start = from->visualItemRect(from->topLevelItem(1)).center();
        QTest::mousePress(from->viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(from->viewport(), start + QPoint(5, 5));
        QTest::mouseMove(from->viewport(), start + QPoint(40, 10));
        QTest::mouseRelease(from->viewport(), Qt::LeftButton, {}, start + QPoint(40, 10));
        QCOMPARE(dragged, QStringList({"1,id11"}));
        QCOMPARE(from->List_Count(), 2);  // a text drag leaves the source's rows alone

        auto drop_on = [&](List_Box* target, QPoint at) {
            QMimeData mime;
            mime.setText(dragged.constLast());
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(target->viewport(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(target->viewport(), &move);
            if (!move.isAccepted())
                return false;
            QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(target->viewport(), &drop);
            return true;
        };
        QVERIFY(drop_on(to, to->visualItemRect(to->topLevelItem(1)).center()));
        QVERIFY(!drop_on(shut, QPoint(20, 20)));
        QVERIFY(drop_on(to, QPoint(20, 140)));  // below the last row
        QCOMPARE(dropped, QStringList({"1,id11@1", "1,id11@-1"}));
        QCOMPARE(to->List_Count(), 2);  // the handler decides what a drop adds
    }

    void unresolved_handlers_and_bad_records()
    {
        // Every handler the layout names must resolve; the report lists the ones that do not.
        const Handler_Table partial{{"TabPanel_Test_Change", [](QWidget*, Event_Args&) { return false; }}};
        const QStringList missing = Unresolved_Handlers({kSmallLayout}, Resolve_From(partial));
        QVERIFY(!missing.contains("TabPanel_Test_Change"));
        QVERIFY(missing.contains("T_Popup_Changed"));
        QVERIFY(missing.contains("T_Radio_Action"));
        QCOMPARE(missing.count("T_Radio_Action"), 1);  // three elements, one handler

        QWidget window;
        Control_Registry controls;
        Layout_Builder b(&window, &controls, Resolve_From(partial));
        QVERIFY(!b.Build_From_Json(R"({"controls":[
            {"Kind":"label","Name":"A","Left":5,"Top":5,"Width":10,"Height":10},
            {"Kind":"label","Name":"A","Left":5,"Top":5,"Width":10,"Height":10},
            {"Kind":"label","Name":"A","Index":0},
            {"Kind":"gizmo","Name":"B"},
            {"Kind":"label","Name":"C","Parent":"Nowhere$2","Left":7,"Top":8},
            {"Kind":"label","Name":"D","Events":["Action"]},
            {"Kind":"popup_menu","Name":"E","Events":["Change"]}]})"));
        QCOMPARE(b.Errors().size(), 5);
        QVERIFY(controls.Find("A"));
        QVERIFY(!controls.Find("A", 0));
        QVERIFY(!controls.Find("B"));
        QCOMPARE(controls.Find("C")->parentWidget(), &window);  // kept, on the window
        QCOMPARE(b.Unresolved_Handlers(), QStringList({"E_Change"}));

        QStringList errors;
        QVERIFY(Unresolved_Handlers({"/nonexistent/layout.json"}, Resolve_From({}), &errors).isEmpty());
        QCOMPARE(errors.size(), 1);
        Layout_Builder garbage(&window, &controls, nullptr);
        QVERIFY(!garbage.Build_From_Json("\x01\x02 not json"));
        QVERIFY(!garbage.Build_From_Json(R"({"controls": 3})"));
    }
};

// Handlers as invokable methods of the window, resolved by their names.
class Invokable_Window : public QWidget {
    Q_OBJECT
public:
    QStringList log;
    Q_INVOKABLE void P_Change(Platform::Popup_Menu* p) { log << QString::number(p->List_Index()); }
    Q_INVOKABLE bool P_MouseDown(Platform::Popup_Menu*, Platform::Event_Args* a)
    {
        log << QStringLiteral("down %1").arg(a->x);
        return true;
    }
    Q_INVOKABLE void Plain() { log << "plain"; }
};

class Tst_Invokable : public QObject {
    Q_OBJECT
private slots:
    void invokable_handlers()
    {
        Invokable_Window w;
        Control_Registry controls;
        Layout_Builder b(&w, &controls, Resolve_Invokable(&w));
        QVERIFY(b.Build_From_Json(R"({"controls":[{"Kind":"popup_menu","Name":"P","Left":0,"Top":0,
            "Width":80,"Height":20,"Items":["a","b"],"Events":["Change","MouseDown"]}]})"));
        QVERIFY(b.Unresolved_Handlers().isEmpty());
        auto* p = controls.Get<Popup_Menu>("P");
        p->Set_List_Index(1);
        Event_Args args;
        args.x = 7;
        QVERIFY(p->Fire("MouseDown", args));
        QCOMPARE(w.log, QStringList({"1", "down 7"}));
        QVERIFY(Resolve_Invokable(&w)("Plain"));
        QVERIFY(!Resolve_Invokable(&w)("Missing"));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Tst_Layout_Builder t1;
    Tst_Invokable t2;
    return QTest::qExec(&t1, argc, argv) | QTest::qExec(&t2, argc, argv);
}
#include "tst_layout_builder.moc"
