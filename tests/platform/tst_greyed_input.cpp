// A greyed control takes no input: no press, click, double-click or key of the user reaches a
// handler of a control that is disabled itself or through a container, whatever the mouse button,
// whether the event comes through the window (the control under the pointer) or to the control
// itself; nor does a click that the toolkit passes on from a greyed caption to the panel beneath
// it. The same input on the enabled control reaches its handlers, and code raises events whatever
// the state. The pointer's entry and exit, which only show something, reach a control greyed or not.
#include <QApplication>
#include <QTest>

#include "platform/Controls.h"
#include "platform/ListBox.h"

using namespace Platform;

namespace {

enum class Greying { None, Itself, Container };
enum class Input { Left_Click, Right_Click, Middle_Click, Double_Click, Key, Hover };
enum class Route { Window, Widget };

// Every kind that takes clicks in the windows, each in a holder panel of its own; one caption over
// a panel that has a press handler of its own.
struct Page {
    QWidget window;
    QStringList calls;
    Placard* holder[5];
    Label* caption;
    Check_Box* box;
    Text_Field* field;
    Image_Well* well;
    List_Box* list;
    Placard* panel;
    Label* panel_caption;

    void Note(Control* c, const QString& event)
    {
        c->Bind(event, [this, event](QWidget* w, Event_Args&) {
            calls << As_Control(w)->Name() + QLatin1Char(' ') + event;
            return false;
        });
    }

    Page()
    {
        window.resize(600, 300);
        for (int i = 0; i < 5; ++i) {
            holder[i] = new Placard(&window);
            holder[i]->setGeometry(10 + 115 * i, 10, 110, 150);
        }
        caption = new Label(holder[0]);
        caption->setText(QStringLiteral("Prog #"));
        box = new Check_Box(holder[1]);
        field = new Text_Field(holder[2]);
        well = new Image_Well(holder[3]);
        QPixmap trash(30, 30);
        trash.fill(Qt::darkGray);
        well->Set_Image(trash);
        list = new List_Box(holder[4]);
        list->Add_Row(QStringLiteral("Song"));
        panel = new Placard(&window);
        panel->setGeometry(10, 180, 200, 100);
        panel_caption = new Label(panel);
        panel_caption->setText(QStringLiteral("CC #"));
        const QList<QPair<Control*, QString>> named = {{caption, "caption"}, {box, "box"}, {field, "field"},
                                                      {well, "well"},       {list, "list"}, {panel, "panel"},
                                                      {panel_caption, "panel caption"}};
        for (const auto& [c, name] : named) {
            c->Set_Identity(name, -1);
            if (c->Widget()->parentWidget() != &window && c != panel_caption)
                c->Widget()->setGeometry(5, 5, 100, 60);
        }
        panel_caption->setGeometry(5, 5, 60, 20);
        for (Control* c : {static_cast<Control*>(caption), static_cast<Control*>(box), static_cast<Control*>(field),
                           static_cast<Control*>(well), static_cast<Control*>(panel), static_cast<Control*>(panel_caption)})
            for (const char* event : {"MouseDown", "MouseUp", "DoubleClick", "MouseEnter", "MouseExit"})
                Note(c, QString::fromLatin1(event));
        // The pointer that reaches the caption enters the panel too, which is no click on it.
        panel->Unbind(QStringLiteral("MouseEnter"));
        panel->Unbind(QStringLiteral("MouseExit"));
        Note(field, QStringLiteral("KeyDown"));
        Note(list, QStringLiteral("KeyDown"));
        Note(list, QStringLiteral("CellClick"));
        Note(list, QStringLiteral("MouseDown"));
        window.show();
    }

    QWidget* Subject(const QString& name)
    {
        for (QWidget* w : window.findChildren<QWidget*>())
            if (Control* c = As_Control(w); c && c->Name() == name)
                return w;
        return nullptr;
    }
};

// Where the input goes: a list's cells are its viewport.
QWidget* Target(QWidget* subject)
{
    if (auto* list = qobject_cast<List_Box*>(subject))
        return list->viewport();
    return subject;
}

QPoint Point_In(QWidget* target)
{
    if (auto* list = qobject_cast<List_Box*>(target->parentWidget()))
        return list->visualItemRect(list->topLevelItem(0)).center();
    return QPoint(qMin(10, target->width() / 2), qMin(8, target->height() / 2));
}

void Give(Input input, Route route, QWidget* target)
{
    const QPoint at = Point_In(target);
    QWindow* window = target->window()->windowHandle();
    const QPoint in_window = target->mapTo(target->window(), at);
    // Away from every control first, so that a hover is an entry.
    QTest::mouseMove(window, QPoint(590, 290));
    switch (input) {
    case Input::Left_Click:
    case Input::Right_Click:
    case Input::Middle_Click: {
        const Qt::MouseButton button = input == Input::Left_Click    ? Qt::LeftButton
                                       : input == Input::Right_Click ? Qt::RightButton
                                                                     : Qt::MiddleButton;
        if (route == Route::Window)
            QTest::mouseClick(window, button, {}, in_window);
        else
            QTest::mouseClick(target, button, {}, at);
        break;
    }
    case Input::Double_Click:
        if (route == Route::Window)
            QTest::mouseDClick(window, Qt::LeftButton, {}, in_window);
        else
            QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        break;
    case Input::Key:
        QTest::keyClick(target, Qt::Key_A);
        QTest::keyClick(target, Qt::Key_Return);
        break;
    case Input::Hover:
        QTest::mouseMove(window, in_window);
        QTest::mouseMove(window, QPoint(590, 290));
        break;
    }
    QCoreApplication::processEvents();
}

}  // namespace

class TestGreyedInput : public QObject {
    Q_OBJECT

private slots:
    void inputReachesOnlyEnabledControls_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("holder");  // -1: the panel caption, whose container is the panel
        QTest::addColumn<int>("greying");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("route");
        // Each raised at least once on the enabled control; the hover's on the greyed one too.
        QTest::addColumn<QStringList>("expected");
        struct Subject_Row {
            const char* name;
            int holder;
            QList<QPair<Input, QStringList>> inputs;
        };
        const QList<Subject_Row> subjects = {
            {"caption", 0,
             {{Input::Left_Click, {"caption MouseDown", "caption MouseUp"}},
              {Input::Right_Click, {"caption MouseDown", "caption MouseUp"}},
              {Input::Middle_Click, {"caption MouseDown", "caption MouseUp"}},
              {Input::Double_Click, {"caption DoubleClick"}},
              {Input::Hover, {"caption MouseEnter", "caption MouseExit"}}}},
            {"box", 1, {{Input::Left_Click, {"box MouseDown"}}, {Input::Right_Click, {"box MouseDown"}}}},
            {"field", 2,
             {{Input::Left_Click, {"field MouseDown"}},
              {Input::Right_Click, {"field MouseDown"}},
              {Input::Key, {"field KeyDown"}}}},
            {"well", 3, {{Input::Left_Click, {"well MouseDown"}}, {Input::Right_Click, {"well MouseDown"}}}},
            {"list", 4, {{Input::Left_Click, {"list CellClick"}}, {Input::Right_Click, {"list CellClick"}}}},
            // The caption has no handlers: the toolkit passes its press on to the panel beneath.
            {"panel caption", -1,
             {{Input::Left_Click, {"panel MouseDown", "panel MouseUp"}},
              {Input::Right_Click, {"panel MouseDown", "panel MouseUp"}},
              {Input::Double_Click, {"panel DoubleClick"}}}},
        };
        const char* greyings[] = {"enabled", "greyed", "in a greyed container"};
        const char* inputs[] = {"left click", "right click", "middle click", "double click", "keys", "hover"};
        for (const Subject_Row& s : subjects)
            for (const auto& [input, expected] : s.inputs)
                for (int g = 0; g < 3; ++g)
                    for (Route route : {Route::Window, Route::Widget}) {
                        if ((input == Input::Key || input == Input::Hover) && route == Route::Widget)
                            continue;  // keys go to the widget anyway; the pointer comes through the window
                        const bool one_route = input == Input::Key || input == Input::Hover;
                        QTest::addRow("%s, %s, %s%s", s.name, greyings[g], inputs[int(input)],
                                      one_route                ? ""
                                      : route == Route::Window ? ", through the window"
                                                               : ", to the widget")
                            << QString::fromLatin1(s.name) << s.holder << g << int(input) << int(route)
                            << (g == 0 || input == Input::Hover ? expected : QStringList());
                    }
    }

    void inputReachesOnlyEnabledControls()
    {
        QFETCH(QString, subject);
        QFETCH(int, holder);
        QFETCH(int, greying);
        QFETCH(int, input);
        QFETCH(int, route);
        QFETCH(QStringList, expected);
        Page page;
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        QWidget* w = page.Subject(subject);
        QVERIFY(w);
        if (subject == QLatin1String("panel caption")) {
            // The caption greyed over an enabled panel, or the panel greyed under it.
            for (const char* event : {"MouseDown", "MouseUp", "DoubleClick", "MouseEnter", "MouseExit"})
                page.panel_caption->Unbind(QString::fromLatin1(event));
            if (greying == int(Greying::Itself))
                w->setEnabled(false);
            else if (greying == int(Greying::Container))
                page.panel->setEnabled(false);
        } else if (greying == int(Greying::Itself)) {
            w->setEnabled(false);
        } else if (greying == int(Greying::Container)) {
            page.holder[holder]->setEnabled(false);
        }
        if (greying != int(Greying::None))
            QVERIFY(!w->isEnabled());
        Give(Input(input), Route(route), Target(w));
        // The pointer that comes to a control for a click brings its entry and exit, greyed or not;
        // nothing else reaches a greyed one.
        QStringList others = page.calls;
        others.removeIf([](const QString& call) { return call.endsWith(" MouseEnter") || call.endsWith(" MouseExit"); });
        if (greying != int(Greying::None))
            QCOMPARE(others, QStringList());
        for (const QString& call : expected)
            QVERIFY2(page.calls.contains(call), qPrintable(call + QStringLiteral(" missing from: ") + page.calls.join(", ")));
    }

    // A handler the program runs itself still runs on a greyed control.
    void codeRaisesEventsOnGreyedControls()
    {
        Page page;
        page.holder[1]->setEnabled(false);
        page.well->setEnabled(false);
        Event_Args args;
        page.box->Fire(QStringLiteral("MouseDown"), args);
        page.well->Fire(QStringLiteral("MouseDown"));
        page.box->Bind(QStringLiteral("Action"), [&page](QWidget*, Event_Args&) {
            page.calls << QStringLiteral("box Action");
            return false;
        });
        page.box->Set_Value(true);
        QCOMPARE(page.calls, QStringList({"box MouseDown", "well MouseDown", "box Action"}));
    }

    // The pointer's entry and exit come in pairs whether the control is greyed when the pointer
    // comes, greyed while it is there or enabled again meanwhile, so what an entry showed goes again.
    void exitFollowsEveryEntry()
    {
        Page page;
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        QWindow* window = page.window.windowHandle();
        const QPoint over = page.caption->mapTo(&page.window, QPoint(10, 8));
        QTest::mouseMove(window, QPoint(590, 290));
        QTest::mouseMove(window, over);
        page.caption->setEnabled(false);
        QTest::mouseMove(window, QPoint(590, 290));
        QTest::mouseMove(window, over);
        page.caption->setEnabled(true);
        QTest::mouseMove(window, QPoint(590, 290));
        QCOMPARE(page.calls, QStringList({"caption MouseEnter", "caption MouseExit", "caption MouseEnter",
                                          "caption MouseExit"}));
    }
};

QTEST_MAIN(TestGreyedInput)
#include "tst_greyed_input.moc"
