// A greyed control takes no input: no press, click, double-click or key of the user reaches a
// handler of a control that is disabled itself or through a container, whatever the mouse button,
// whether the event comes through the window (the control under the pointer) or to the control
// itself; nor does a click that the toolkit passes on from a greyed caption to the panel beneath
// it. The same input on the enabled control reaches its handlers, and code raises events whatever
// the state. The pointer's entry and exit, which only show something, reach a control greyed or not.
//
// While input is held (Platform::Input_Hold, a transfer under way) no click, double click, drag,
// wheel, key, shortcut, context menu request or drop reaches a window that a modal window would block
// (an ordinary window, a tool window, a pop-up opened from one); a modal window, a status window
// shown in the background and a pop-up opened from a modal window take it as ever, and the pointer
// moving over a held window still reaches it. A held press keeps its release, drag, repeats and
// double click held after the hold too; a press made before the hold gets its release.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <optional>

#include "platform/Controls.h"
#include "platform/Dialog_Parent.h"
#include "platform/Input_Hold.h"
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

// A control that notes the input reaching it.
class Recorder : public QWidget {
public:
    explicit Recorder(QWidget* parent) : QWidget(parent)
    {
        setGeometry(10, 10, 100, 60);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        setAcceptDrops(true);
    }
    QStringList got;
    QStringList moves;  // of the pointer with no button down

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress: got << QStringLiteral("press"); break;
        case QEvent::MouseButtonRelease: got << QStringLiteral("release"); break;
        case QEvent::MouseButtonDblClick: got << QStringLiteral("double click"); break;
        case QEvent::MouseMove:
            (static_cast<QMouseEvent*>(e)->buttons() ? got : moves) << QStringLiteral("drag");
            break;
        case QEvent::Wheel: got << QStringLiteral("wheel"); break;
        case QEvent::KeyPress: got << QStringLiteral("key"); break;
        case QEvent::KeyRelease: got << QStringLiteral("key up"); break;
        case QEvent::ContextMenu: got << QStringLiteral("context menu"); break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            got << (e->type() == QEvent::Drop ? QStringLiteral("drop") : QStringLiteral("drag over"));
            static_cast<QDropEvent*>(e)->acceptProposedAction();
            return true;
        default: break;
        }
        return QWidget::event(e);
    }
};

enum class Kind { Plain, Tool, Popup_Of_Plain, Modal, Window_Modal, Background_Status, Popup_Of_Modal };
enum class Held_Input { Click, Double_Click, Drag, Wheel, Key, Context_Menu, Drop, Hover };

// The window the recorder is in, with the windows it needs around it.
struct Held_Page {
    QWidget owner;
    std::unique_ptr<QWidget> window;
    Recorder* recorder = nullptr;

    explicit Held_Page(Kind kind)
    {
        owner.setGeometry(50, 50, 300, 200);
        QWidget* host = &owner;
        switch (kind) {
        case Kind::Plain:
            break;
        case Kind::Tool:
            window = std::make_unique<QWidget>(&owner, Qt::Tool);
            break;
        case Kind::Popup_Of_Plain:
        case Kind::Popup_Of_Modal:
            if (kind == Kind::Popup_Of_Modal)
                owner.setWindowModality(Qt::ApplicationModal);
            window = std::make_unique<QWidget>(&owner, Qt::Popup);
            break;
        case Kind::Modal:
            window = std::make_unique<QDialog>();
            window->setWindowModality(Qt::ApplicationModal);
            break;
        case Kind::Window_Modal:
            window = std::make_unique<QDialog>(&owner);
            window->setWindowModality(Qt::WindowModal);
            break;
        case Kind::Background_Status:
            window = std::make_unique<QDialog>();
            window->setWindowModality(Qt::ApplicationModal);
            Platform::Mark_Status_Window(window.get());
            break;
        }
        if (kind != Kind::Modal && kind != Kind::Background_Status)
            owner.show();
        if (window) {
            window->setGeometry(80, 80, 200, 120);
            host = window.get();
        }
        recorder = new Recorder(host);
        recorder->show();
        if (kind == Kind::Background_Status)
            Platform::Show_In_Background(window.get());
        else if (window)
            window->show();
    }
    ~Held_Page()
    {
        if (window && Platform::Shown_In_Background(window.get())) {
            window->hide();
            Platform::End_Background_Show(window.get());
        }
    }
};

// The pointer through the window, as the window system gives it; the rest to the control.
void Give_Held(Held_Input input, Recorder* r)
{
    const QPoint at(20, 20);
    QWindow* window = r->window()->windowHandle();
    const QPoint in_window = r->mapTo(r->window(), at);
    switch (input) {
    case Held_Input::Click:
        // The toolkit itself keeps the pointer from a window shown in the background (its hold
        // window blocks it): there the click goes to the control.
        if (Platform::Shown_In_Background(r->window()))
            QTest::mouseClick(r, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(window, Qt::LeftButton, {}, in_window);
        break;
    case Held_Input::Double_Click:
        QTest::mouseDClick(window, Qt::LeftButton, {}, in_window);
        break;
    case Held_Input::Drag:
        QTest::mousePress(window, Qt::LeftButton, {}, in_window);
        QTest::mouseMove(window, in_window + QPoint(10, 5));
        QTest::mouseRelease(window, Qt::LeftButton, {}, in_window + QPoint(10, 5));
        break;
    case Held_Input::Wheel: {
        QWheelEvent wheel(at, r->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(r, &wheel);
        break;
    }
    case Held_Input::Key:
        QTest::keyClick(r, Qt::Key_A);
        break;
    case Held_Input::Context_Menu: {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, r->mapToGlobal(at));
        QApplication::sendEvent(r, &menu);
        break;
    }
    case Held_Input::Drop: {
        // A text dragged in from another program, over the control and let go there.
        QMimeData text;
        text.setText(QStringLiteral("dragged in"));
        QDragEnterEvent enter(at, Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(r, &enter);
        QDragMoveEvent move(at + QPoint(2, 1), Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(r, &move);
        QDropEvent drop(at + QPoint(2, 1), Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(r, &drop);
        // Refused where held, so the drag shows that it cannot drop there.
        if (enter.isAccepted() != r->got.contains(QStringLiteral("drag over")))
            r->got << QStringLiteral("a drag taken where nothing got it");
        break;
    }
    case Held_Input::Hover:
        QTest::mouseMove(window, in_window + QPoint(3, 3));
        QTest::mouseMove(window, in_window);
        break;
    }
    // Clicks apart are no double click.
    QTest::qWait(QTest::mouseDoubleClickInterval / 50);
    QCoreApplication::processEvents();
}

}  // namespace
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Held_Input)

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

    void heldInputReachesOnlyWindowsThatMayTakeIt_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Held_Input>("input");
        QTest::addColumn<bool>("takes");
        const QList<std::pair<Kind, const char*>> kinds = {
            {Kind::Plain, "a window"},
            {Kind::Tool, "a tool window"},
            {Kind::Popup_Of_Plain, "a pop-up of a window"},
            {Kind::Modal, "a modal window"},
            {Kind::Window_Modal, "a window-modal window"},
            {Kind::Background_Status, "a status window shown in the background"},
            {Kind::Popup_Of_Modal, "a pop-up of a modal window"},
        };
        const QList<std::pair<Held_Input, const char*>> inputs = {
            {Held_Input::Click, "click"},   {Held_Input::Double_Click, "double click"},
            {Held_Input::Drag, "drag"},     {Held_Input::Wheel, "wheel"},
            {Held_Input::Key, "key"},       {Held_Input::Context_Menu, "context menu"},
            {Held_Input::Drop, "drop"},     {Held_Input::Hover, "hover"},
        };
        for (const auto& [kind, kind_name] : kinds)
            for (const auto& [input, input_name] : inputs) {
                if (kind == Kind::Background_Status &&
                    (input == Held_Input::Double_Click || input == Held_Input::Drag || input == Held_Input::Hover))
                    continue;  // the toolkit keeps the pointer from it (Give_Held)
                const bool may = kind == Kind::Modal || kind == Kind::Window_Modal ||
                                 kind == Kind::Background_Status || kind == Kind::Popup_Of_Modal;
                QTest::addRow("%s, %s", kind_name, input_name) << kind << input << (may || input == Held_Input::Hover);
            }
    }
    void heldInputReachesOnlyWindowsThatMayTakeIt()
    {
        QFETCH(Kind, kind);
        QFETCH(Held_Input, input);
        QFETCH(bool, takes);
        Held_Page page(kind);
        QVERIFY(QTest::qWaitForWindowExposed(page.recorder->window()));
        Recorder* r = page.recorder;
        auto reached = [r, input] { return !(input == Held_Input::Hover ? r->moves : r->got).isEmpty(); };
        {
            const Platform::Input_Hold hold;
            Give_Held(input, r);
            if (takes)
                QVERIFY2(reached(), "nothing reached the window");
            else
                QCOMPARE(r->got, QStringList());
        }
        // The hold over, the same input reaches every window.
        r->got.clear();
        r->moves.clear();
        Give_Held(input, r);
        QVERIFY(reached());
    }

    // A held window's shortcuts, its actions' and its buttons' alike, do not run on a key through
    // the window.
    void heldKeysRunNoShortcut()
    {
        QWidget window;
        window.setGeometry(50, 50, 300, 200);
        auto* button = new QPushButton(QStringLiteral("Get"), &window);
        button->setShortcut(QKeySequence(Qt::ALT | Qt::Key_G));
        auto* action = new QAction(&window);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        window.addAction(action);
        int presses = 0, triggers = 0;
        // Its shortcut presses the button at once and lets it go a moment later.
        connect(button, &QPushButton::pressed, [&] { ++presses; });
        connect(action, &QAction::triggered, [&] { ++triggers; });
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        {
            const Platform::Input_Hold hold;
            QTest::keyClick(window.windowHandle(), Qt::Key_K, Qt::ControlModifier);
            QTest::keyClick(window.windowHandle(), Qt::Key_G, Qt::AltModifier);
        }
        QCOMPARE(presses + triggers, 0);
        QTest::keyClick(window.windowHandle(), Qt::Key_K, Qt::ControlModifier);
        QTest::keyClick(window.windowHandle(), Qt::Key_G, Qt::AltModifier);
        QCOMPARE(triggers, 1);
        QCOMPARE(presses, 1);
    }

    // What a press began ends whole: a held press's release and drag are held after the hold too,
    // and so is a double click whose first click was held, and a held key's repeats and release;
    // a press made before the hold gets its release during it, but no drag.
    void noHalfInputAroundTheHold()
    {
        Held_Page page(Kind::Plain);
        QVERIFY(QTest::qWaitForWindowExposed(&page.owner));
        Recorder* r = page.recorder;
        QWindow* window = page.owner.windowHandle();
        const QPoint at = r->mapTo(&page.owner, QPoint(20, 20));
        // As the window system gives them, at its times: presses 10 ms apart make a double click.
        int time = QTest::lastMouseTimestamp + 10000;
        auto mouse = [&](QEvent::Type type, Qt::MouseButtons down, QPoint to = {}) {
            time += 10;
            const QPoint p = at + to;
            qt_handleMouseEvent(window, p, window->mapToGlobal(p), down, Qt::LeftButton, type, {}, time);
            QCoreApplication::processEvents();
        };
        auto apart = [&] { time += 5000; };

        auto hold = std::make_optional<Platform::Input_Hold>();
        mouse(QEvent::MouseButtonPress, Qt::LeftButton);
        QTest::keyPress(r, Qt::Key_A);
        hold.reset();
        mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(5, 0));
        mouse(QEvent::MouseButtonRelease, Qt::NoButton, QPoint(5, 0));
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
        QApplication::sendEvent(r, &repeat);
        QTest::keyRelease(r, Qt::Key_A);
        QCOMPARE(r->got, QStringList());

        // A double click begun in the hold and ended after it is held whole (a control gets its
        // second press as the double click).
        apart();
        hold.emplace();
        mouse(QEvent::MouseButtonPress, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, Qt::NoButton);
        hold.reset();
        mouse(QEvent::MouseButtonPress, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, Qt::NoButton);
        QCOMPARE(r->got, QStringList());
        // One wholly after it is whole, and so are the key's presses.
        r->got.clear();
        apart();
        for (int click = 0; click < 2; ++click) {
            mouse(QEvent::MouseButtonPress, Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, Qt::NoButton);
        }
        QVERIFY2(r->got.contains(QStringLiteral("double click")), qPrintable(r->got.join(", ")));
        r->got.clear();
        QTest::keyClick(r, Qt::Key_A);
        QCOMPARE(r->got, QStringList({QStringLiteral("key"), QStringLiteral("key up")}));

        // Pressed before the hold: the release comes, the drag does not.
        r->got.clear();
        apart();
        mouse(QEvent::MouseButtonPress, Qt::LeftButton);
        hold.emplace();
        mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(5, 0));
        mouse(QEvent::MouseButtonRelease, Qt::NoButton, QPoint(5, 0));
        hold.reset();
        QCOMPARE(r->got, QStringList({QStringLiteral("press"), QStringLiteral("release")}));
        QTest::lastMouseTimestamp = time + 5000;
    }
};

QTEST_MAIN(TestGreyedInput)
#include "tst_greyed_input.moc"
