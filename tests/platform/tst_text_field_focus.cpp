// A text field whose GotFocus handler selects its whole text keeps it selected through the click
// that brought the focus (its press, drag and release); once it has the focus, clicks, drags and
// double-clicks edit as in any field. A field that selects nothing on focus places the caret. The
// field with the keyboard keeps its selection while the activation passes through other windows and
// while a refresh greys and enables its container again.
#include <QApplication>
#include <QTest>

#include "platform/Controls.h"
#include "platform/Keyboard.h"

using namespace Platform;

namespace {

// Where a click puts the caret at position, after the field has worked out its scroll. Near the
// top edge: a drag that goes far below the press's height selects to the end, whatever its x.
QPoint Caret_Place(QLineEdit* f, int position)
{
    f->repaint();
    QList<int> xs;
    for (int x = 0; x < f->width(); ++x)
        if (f->cursorPositionAt(QPoint(x, 4)) == position)
            xs << x;
    return xs.isEmpty() ? QPoint() : QPoint(xs[xs.size() / 2], 4);
}

struct Two_Fields {
    QWidget window;
    Text_Field* value = new Text_Field(&window);  // selects its whole text on focus
    Text_Field* name = new Text_Field(&window);   // selects nothing on focus
    int got_focus = 0;

    Two_Fields()
    {
        window.resize(400, 100);
        value->setGeometry(10, 10, 150, 24);
        name->setGeometry(10, 50, 150, 24);
        value->setText(QStringLiteral("12 345"));
        name->setText(QStringLiteral("Clean Amp"));
        value->Bind(QStringLiteral("GotFocus"), [this](QWidget*, Event_Args&) {
            ++got_focus;
            value->Select_All();
            return false;
        });
        name->setFocus();
        window.show();
        window.activateWindow();
    }
};

}  // namespace

class TestTextFieldFocus : public QObject {
    Q_OBJECT
private slots:
    void focusingClickKeepsTheWholeText()
    {
        Two_Fields t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        Text_Field* f = t.value;

        // A press, a drag across the text and the release: all of it stays selected.
        QTest::mousePress(f, Qt::LeftButton, {}, Caret_Place(f, 1));
        QVERIFY(f->hasFocus());
        QTest::mouseMove(f, Caret_Place(f, 4));
        QTest::mouseRelease(f, Qt::LeftButton, {}, Caret_Place(f, 4));
        QCOMPARE(t.got_focus, 1);
        QCOMPARE(f->selectedText(), QStringLiteral("12 345"));

        // With the focus in the field, a drag selects what it covers ...
        QTest::mousePress(f, Qt::LeftButton, {}, Caret_Place(f, 1));
        QTest::mouseMove(f, Caret_Place(f, 4));
        QTest::mouseRelease(f, Qt::LeftButton, {}, Caret_Place(f, 4));
        QCOMPARE(f->selectedText(), QStringLiteral("2 3"));
        // ... and a double-click selects a word.
        QTest::mouseDClick(f, Qt::LeftButton, {}, Caret_Place(f, 5));
        QCOMPARE(f->selectedText(), QStringLiteral("345"));

        // Leaving and clicking back selects all again; Tab does too.
        QTest::mouseClick(t.name, Qt::LeftButton, {}, Caret_Place(t.name, 3));
        QTest::mouseClick(f, Qt::LeftButton, {}, Caret_Place(f, 2));
        QCOMPARE(f->selectedText(), QStringLiteral("12 345"));
        QCOMPARE(t.got_focus, 2);
        QTest::mouseClick(t.name, Qt::LeftButton, {}, Caret_Place(t.name, 3));
        QTest::keyClick(t.name, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(f->hasFocus());
        QCOMPARE(f->selectedText(), QStringLiteral("12 345"));
        QTest::mouseClick(f, Qt::LeftButton, {}, Caret_Place(f, 2));
        QVERIFY(!f->hasSelectedText());
        QCOMPARE(f->cursorPosition(), 2);
    }

    // A focusing press that a MouseDown handler takes leaves the next click placing the caret.
    void pressTakenByAHandler()
    {
        Two_Fields t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        Text_Field* f = t.value;
        f->Bind(QStringLiteral("MouseDown"), [](QWidget*, Event_Args&) { return true; });
        QTest::mouseClick(f, Qt::LeftButton, {}, Caret_Place(f, 1));
        QVERIFY(f->hasFocus());
        QCOMPARE(f->selectedText(), QStringLiteral("12 345"));
        f->Unbind(QStringLiteral("MouseDown"));
        QTest::mouseClick(f, Qt::LeftButton, {}, Caret_Place(f, 3));
        QVERIFY(!f->hasSelectedText());
        QCOMPARE(f->cursorPosition(), 3);
    }

    void fieldWithoutSelectionOnFocusPlacesTheCaret()
    {
        Two_Fields t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        QTest::mouseClick(t.value, Qt::LeftButton, {}, Caret_Place(t.value, 1));
        QTest::mouseClick(t.name, Qt::LeftButton, {}, Caret_Place(t.name, 3));
        QVERIFY(t.name->hasFocus());
        QVERIFY(!t.name->hasSelectedText());
        QCOMPARE(t.name->cursorPosition(), 3);
    }

    // The field that has its window's keyboard keeps its selection when the window system passes
    // the activation on to another window and back (a message box over a tool window closing: the
    // pointer's window, the manager's choice, then the window the program asks for). Another field
    // of the window loses its selection, as in any window that becomes active.
    void focusedFieldKeepsItsSelectionWhileTheActivationPasses()
    {
        Two_Fields t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        t.name->selectAll();
        t.value->setSelection(0, 2);
        QWidget other;
        other.resize(100, 50);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Activated and passed on before the window has been active for a turn of the event loop.
        t.window.activateWindow();
        other.activateWindow();
        QTest::qWait(20);
        QVERIFY(other.isActiveWindow());
        t.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        QTest::qWait(20);
        QVERIFY(t.name->hasFocus());
        QCOMPARE(t.name->selectedText(), QStringLiteral("Clean Amp"));
        QVERIFY(!t.value->hasSelectedText());
    }

    // A refresh that greys the field's container and enables it again (the windows' resize) leaves
    // the field with the keyboard, its caret and selection where they were, and runs no GotFocus
    // (which selects the whole text here) nor LostFocus; typing goes on there. In a window at the
    // back the field has the keyboard again once the window comes to the front.
    void refreshOfItsContainerKeepsTheKeyboard_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("at_the_back");
        QTest::addColumn<QString>("typed");  // "x" typed after the refresh
        QTest::newRow("whole text selected on focus") << 0 << 6 << false << "x";
        QTest::newRow("part selected") << 1 << 3 << false << "1x45";
        QTest::newRow("caret inside") << 2 << 0 << false << "12x 345";
        QTest::newRow("part selected, window at the back") << 1 << 3 << true << "1x45";
    }
    void refreshOfItsContainerKeepsTheKeyboard()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(bool, at_the_back);
        QFETCH(QString, typed);
        QWidget window;
        window.resize(400, 100);
        // First in the keyboard order: where the keyboard would go in a window that lost track.
        auto* name = new Text_Field(&window);
        name->setGeometry(10, 50, 150, 24);
        auto* canvas = new Canvas(&window);
        canvas->setGeometry(0, 0, 200, 40);
        auto* value = new Text_Field(canvas);
        value->setGeometry(10, 10, 150, 24);
        value->setText(QStringLiteral("12 345"));
        QStringList heard;
        for (const char* event : {"GotFocus", "LostFocus"})
            value->Bind(QString::fromLatin1(event), [&heard, event, value](QWidget*, Event_Args&) {
                heard << QString::fromLatin1(event);
                if (heard.last() == QLatin1String("GotFocus"))
                    value->Select_All();
                return false;
            });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(value, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(heard, QStringList{"GotFocus"});
        value->Set_Selection(start, length);
        QWidget other;
        if (at_the_back) {
            other.resize(100, 50);
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        Grey_And_Enable_Again({canvas});
        QVERIFY(canvas->isEnabled());
        if (at_the_back) {
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }
        QVERIFY(value->hasFocus());
        QCOMPARE(value->Sel_Start(), start);
        QCOMPARE(value->Sel_Length(), length);
        QCOMPARE(heard, QStringList{"GotFocus"});
        QTest::keyClick(window.windowHandle(), 'x');
        QCOMPARE(value->Text(), typed);
    }
};

QTEST_MAIN(TestTextFieldFocus)
#include "tst_text_field_focus.moc"
