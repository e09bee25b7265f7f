// Text areas refuse typed text that a save could not keep: past the typing limit, or characters
// without a Mac Roman form. Code may still write any text.
#include "platform/Controls.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QtTest>

class TestTextArea : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Platform::Seam::Enable(); }
    // Runs before each data row too, so the beep counts expected below are per row and not running
    // totals.
    void init() { Platform::Seam::Clear(); }

    void typingKeepsWhatASaveKeeps_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("beeps");
        // A limit of 0 means no limit: this row and others type with it and keep all their text.
        QTest::newRow("Mac Roman letters") << "" << QStringLiteral("Caf\u00e9 \u00c6on\u2122") << false << 0
                                           << QStringLiteral("Caf\u00e9 \u00c6on\u2122") << 0;
        QTest::newRow("a check mark") << "Amp" << QStringLiteral("\u2713") << false << 0 << "Amp" << 1;
        // A paste is refused as a whole: the space and the x would fit Mac Roman, yet neither is
        // kept, and there is a single beep.
        QTest::newRow("pasted with a Cyrillic letter") << "Amp" << QStringLiteral(" \u0416x") << true << 0 << "Amp" << 1;
        QTest::newRow("a line break") << "Amp" << "\n2" << true << 0 << "Amp\n2" << 0;
        // With four characters and a limit of 5, e still fits while f and g are dropped without a
        // beep.
        QTest::newRow("past the limit") << "abcd" << "efg" << false << 5 << "abcde" << 0;
        // A text code wrote outside Mac Roman does not lock the area.
        QTest::newRow("after a foreign text") << QStringLiteral("\u0416") << "a" << false << 0 << QStringLiteral("\u0416a") << 0;
    }
    void typingKeepsWhatASaveKeeps()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(int, limit);
        QFETCH(QString, after);
        QFETCH(int, beeps);
        Platform::Text_Area area;
        area.Set_Limit_Text(limit);
        area.Set_Text(before);
        // Starts at the old text, so a row whose input is refused passes whether or not TextChange
        // runs, as long as no handler sees the refused text.
        QString reported = before;
        area.Bind(QStringLiteral("TextChange"), [&](QWidget*, Platform::Event_Args&) { reported = area.Text(); return false; });
        // The expected texts have the typed part after the old one.
        area.moveCursor(QTextCursor::End);
        if (pasted) {
            area.insertPlainText(typed);
        } else {
            for (QChar c : typed) {  // key by key, as typed
                // The character travels in the event's text, so letters without a key code of
                // their own can be typed as well.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(&area, &press);
            }
        }
        QCOMPARE(area.Text(), after);
        QCOMPARE(reported, after);  // the handlers saw no refused text
        QCOMPARE(Platform::Seam::Beep_Count(), beeps);
    }

    void codeWritesAnyText()
    {
        Platform::Text_Area area;
        area.Set_Limit_Text(3);
        // Twelve characters against a limit of 3, two of them outside Mac Roman, so this breaks
        // both typing rules at once.
        const QString foreign = QStringLiteral("\u0416\u2713 long text");
        area.Set_Text(foreign);
        QCOMPARE(area.Text(), foreign);
        QCOMPARE(Platform::Seam::Beep_Count(), 0);
    }
};

QTEST_MAIN(TestTextArea)
#include "tst_text_area.moc"
