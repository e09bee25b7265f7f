// Names longer than their field, opened from a file: each single-line field shows its text from the
// first character. The user's caret and typing behave as usual afterwards, and a field being typed
// in while the program refills it keeps typing at the end.
#include "Fresh_Application.h"
#include "Menu_Clicks.h"

#include "advanced/Loops_Page.h"
#include "advanced/Midi_Mapping_Page.h"
#include "easysetup/Sounds_Page.h"
#include "model/ConfigFile.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Sound_Name = QStringLiteral("ABCDEFGHIJKLMNOP");
const QString Loop_Name = QStringLiteral("Loop No sixteen!");

// The field's text starts at its left edge: the caret at the start and nothing scrolled away.
bool Shows_Start(QLineEdit* field)
{
    field->repaint();  // the toolkit scrolls a line edit's text as it paints it
    const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return field->cursorPosition() == 0 && caret.center().x() < field->width() / 4;
}

}  // namespace

class TestLongNamesShown : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_file;

    // Window and tab of the row, shown; its field.
    Platform::Text_Field* Field(const QString& which)
    {
        Window_Main_Class* advanced = Window_Main();
        class Window_Easy_Setup* easy = Window_Easy_Setup();
        if (which == QLatin1String("loop name, Sounds")) {
            if (!easy->isVisible() && !Choose_With_Mouse(advanced, advanced->WindowMenu(), advanced->WindowEasySetup()))
                return nullptr;
            if (!Click_Tab(easy->TabPanel_EasySetup(), easy->Sounds()->Tab()))
                return nullptr;
            return easy->Sounds()->Presets_Textfield_Relais(0);
        }
        if (!advanced->isVisible() && !Choose_Advanced_Settings())
            return nullptr;
        if (which == QLatin1String("sound name, Loops")) {
            if (!Click_Tab(advanced->TabPanel_Main(), advanced->Loops()->Tab()))
                return nullptr;
            return advanced->Loops()->R_Text_Preset_Name(0);
        }
        if (!Click_Tab(advanced->TabPanel_Main(), advanced->Midi_Mapping()->Tab()))
            return nullptr;
        return advanced->Midi_Mapping()->PC_Text_Preset_Name(0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    }
    void init()
    {
        Fresh_Offline_Start();
        ConfigFile::Content content = ConfigFile::Capture(App());
        content.Presets[0].Name = Sound_Name;
        content.Presets[0].Used = true;
        content.R_Names[0] = Loop_Name;
        m_file = m_dir.filePath(QStringLiteral("long names.hcf"));
        QFile f(m_file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray bytes = ConfigFile::Write(content);
        QCOMPARE(f.write(bytes), bytes.size());
    }
    void cleanup()
    {
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
    }

    void longNamesShowTheirStart_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("loop name, Sounds") << "loop name, Sounds" << Loop_Name;
        QTest::newRow("sound name, Loops") << "sound name, Loops" << Sound_Name;
        QTest::newRow("sound name, MIDI Mapping") << "sound name, MIDI Mapping" << Sound_Name;
    }
    void longNamesShowTheirStart()
    {
        QFETCH(QString, field);
        QFETCH(QString, name);
        // Open in the row's window, then look at the field.
        Platform::Text_Field* edit = Field(field);
        QVERIFY(edit);
        QWidget* window = edit->window();
        if (auto* easy = qobject_cast<class Window_Easy_Setup*>(window))
            QVERIFY(Open_With_Mouse(easy, m_file));
        else
            QVERIFY(Open_With_Mouse(qobject_cast<Window_Main_Class*>(window), m_file));
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->Text(), name);
        QVERIFY2(edit->fontMetrics().horizontalAdvance(name) > edit->width(), "the name fits: nothing to show");
        QVERIFY2(Shows_Start(edit), qPrintable(QStringLiteral("caret at %1").arg(edit->cursorPosition())));

        // The user's caret: a click places it, End goes to the end and typing goes there.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
        QVERIFY(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 1000));
        QVERIFY(edit->cursorPosition() > 0);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QStringLiteral("x"));
        QCOMPARE(edit->Text(), name.chopped(1) + "x");
        QCOMPARE(edit->cursorPosition(), int(name.size()));

        // Refilled by the program while it has the focus, it keeps the toolkit's caret at the end,
        // so typing goes on after the text.
        edit->Set_Text(name);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QStringLiteral("y"));
        QCOMPARE(edit->Text(), name.chopped(1) + "y");
    }
};

QTEST_MAIN(TestLongNamesShown)
#include "tst_long_names_shown.moc"
