// The device dialogs against the simulated unit (the exact bytes the unit receives, the link closed
// or going silent midway) and the pedal preset store and curve input dialogs through their openers.
#include "Modal_Watchdog.h"
#include "UnitSim.h"

#include "app/App.h"
#include "dialogs/Dialog_Openers.h"
#include "dialogs/Dialog_Support.h"
#include "dialogs/Window_CurveInputDialog.h"
#include "dialogs/Window_Display_Text.h"
#include "dialogs/Window_PresetStoreDialog.h"
#include "dialogs/Window_Wah_Expression_Pedal_Calibration.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QtTest>

using Dialog_Support::Shared_Instance;

namespace {
// Guards the modal calls below with a default limit of 20000 ms. A test creates it just before the
// blocking call and checks fired afterwards, so a dialog that its driver failed to close shows up
// as a failed check.
struct Watchdog : Modal_Watchdog {
    explicit Watchdog(int ms = 20000) : Modal_Watchdog(ms) {}
};

// What the unit received with one command ("dlq", "send_sysex"), in order.
QList<QByteArray> Received(UnitSim& sim, const QString& command)
{
    // Each call takes a new dump of everything the unit has logged so far, so results grow through
    // a test. Later checks must count earlier messages too, and two calls can return lists of
    // different length.
    QList<QByteArray> out;
    for (const QJsonValue& v : sim.Dump()["midi"].toArray()) {
        const QJsonObject m = v.toObject();
        if (m["command"].toString() == command)
            out << UnitSim::Bytes(m["bytes"]);
    }
    return out;
}

// Compared as the whole message text, so a change of this wording in the link or the dialogs
// breaks the tests that count it.
const QString Not_Connected = QStringLiteral("Not connected to Zubrak");
}  // namespace

// Qt Test runs each private slot as a test, except init, cleanup and the slots ending in _data,
// which supply rows to the slot of the same name. init and cleanup run around every row, so no row
// may rely on what another left behind.
class TestDeviceDialogs : public QObject {
    Q_OBJECT

    ZubrakSerialPort* link = nullptr;

private slots:
    void init()
    {
        // The order matters: link is read only after the old instance is discarded, as a pointer
        // kept from the previous row would belong to that instance. The seams are emptied here
        // too, because the tests compare message lists and beep counts as totals for one row.
        App_Discard_Instance();
        link = App().ComPort;
        Platform::Seam::Enable(true);
        Platform::Seam::Clear();
        Dialogs::Clear_Seams();
        Dialog_Window::Clear_Drivers();
    }
    void cleanup()
    {
        // A failed QVERIFY or QCOMPARE returns from the test at once and may leave a dialog open.
        // Closing them here keeps the next row from meeting it. By now the test's local UnitSim
        // has been destroyed, so the link is disconnected after its peer has gone.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<Dialog_Window*>(w))
                d->Close();
        if (link)
            link->Disconnect();
    }

    // --- Display text ---

    void displayTextMessages_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("effect");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QStringList>("sent");  // hex
        QTest::newRow("four empty lines send nothing") << QStringList{"", "", "", ""} << 0 << false << QStringList{};
        QTest::newRow("line 3 only") << QStringList{"", "", "Hi", ""} << 0 << false << QStringList{"F0006B3D1003024869F7"};
        QTest::newRow("scroll AB on line 1") << QStringList{"AB", "", "", ""} << 2 << false
                                             << QStringList{"F0006B3D1003214142F7"};
        // A single blank counts as text and is sent as 20, unlike an empty line, which is skipped.
        // 7E is the tilde, close to the top of the 7-bit range.
        QTest::newRow("blink, all displays, a blank") << QStringList{" ", "~", "", ""} << 1 << true
                                                      << QStringList{"F0006B3D10101120F7", "F0006B3D1010127EF7"};
        // Q, R, S and T are dropped without a message: the test also checks that nothing was
        // asked.
        QTest::newRow("16 of 20 characters") << QStringList{"", "", "", "ABCDEFGHIJKLMNOPQRST"} << 0 << false
                                             << QStringList{"F0006B3D100302" + QByteArray("ABCDEFGHIJKLMNOP").toHex() + "F7"};
    }
    void displayTextMessages()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, effect);
        QFETCH(bool, all);
        QFETCH(QStringList, sent);
        UnitSim sim;
        QVERIFY2(sim.Start({"--unpaced"}), qPrintable(sim.Error()));
        QVERIFY(link->ConnectToZubrak());
        Dialogs::Display_Target_Hook() = [] { return std::optional<quint8>(0x23); };  // bits 0-3 count
        // This opener returns while the window is still open, so the test works on the shared
        // instance directly. The modal dialogs further down need a queued driver instead.
        Dialogs::Open_Display_Text_Dialog(QPoint(265, 140));
        auto* d = Shared_Instance<Window_Display_Text>();
        QCOMPARE(d->geometry().topLeft(), QPoint(265, 140));
        for (int i = 0; i < 4; ++i)
            d->Str_Input_Name(i)->Set_Text(lines[i]);
        // With effect 0 this clicks the choice that a new opening already has set, so that row
        // also shows that a second click does not clear it.
        QTest::mouseClick(d->Transition(effect), Qt::LeftButton, {}, QPoint(8, 10));
        d->Send_to_all_Displays()->Set_Value(all);
        QTest::keyClick(d->Str_Input_Name(0), Qt::Key_Return);  // Return writes
        QVERIFY(d->Is_Open());
        QList<QByteArray> expected;
        for (const QString& hex : sent)
            expected << QByteArray::fromHex(hex.toLatin1());
        // Compares content, order and number together, so an extra message for an empty line would
        // fail here.
        QCOMPARE(Received(sim, "dlq"), expected);
        QVERIFY(Platform::Seam::Asked().isEmpty());
        // Finish: the finish message to the same target, and the window closes.
        QTest::mouseClick(d->Str_Input_Btn_Close(), Qt::LeftButton);
        QVERIFY(!d->Is_Open());
        // Finish must add exactly one message, even in the row that sent no text. The size is
        // checked first because last() must not be called on an empty list.
        QCOMPARE(Received(sim, "dlq").size(), expected.size() + 1);
        // The finish message carries 00 in place of the effect and line byte and has no text. Its
        // target byte follows the same rule as the lines: 10 for all displays, otherwise 03.
        QCOMPARE(Received(sim, "dlq").last(), QByteArray::fromHex(all ? "F0006B3D101000F7" : "F0006B3D100300F7"));
        // The next opening starts empty.
        Dialogs::Open_Display_Text_Dialog(QPoint());
        auto* again = Shared_Instance<Window_Display_Text>();
        QVERIFY(again->Str_Input_Name(0)->Text().isEmpty() && again->Transition(0)->Value());
        again->Close();
    }

    void displayTextRefusals()
    {
        UnitSim sim;
        QVERIFY2(sim.Start({"--unpaced"}), qPrintable(sim.Error()));
        QVERIFY(link->ConnectToZubrak());
        // An empty optional stands for no selected display and stays in force for the whole test.
        // The first two writes still report only the bad character, which shows that the
        // characters are checked before the target.
        Dialogs::Display_Target_Hook() = [] { return std::optional<quint8>(); };
        Dialogs::Open_Display_Text_Dialog(QPoint());
        auto* d = Shared_Instance<Window_Display_Text>();
        // A character above 127 anywhere: the first such line is named, nothing is sent.
        d->Str_Input_Name(0)->Set_Text("ok");
        d->Str_Input_Name(1)->Set_Text(QStringLiteral("Stra\u00dfe"));
        d->Str_Input_Name(3)->Set_Text(QStringLiteral("Caf\u00e9"));
        d->Str_Input_Btn_Write()->Push();
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{"Invalid Character in Line 2"});
        // The refused line is left selected, so the user's next key replaces it.
        QCOMPARE(d->Str_Input_Name(1)->selectedText(), QStringLiteral("Stra\u00dfe"));
        // Code points beyond one byte are refused the same way.
        d->Str_Input_Name(1)->Set_Text(QStringLiteral("\u20ac"));
        d->Str_Input_Name(3)->Set_Text(QString());
        // Asked messages pile up until cleared. Without this the list would still hold the message
        // of the first write.
        Platform::Seam::Clear();
        d->Str_Input_Btn_Write()->Push();
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{"Invalid Character in Line 2"});
        // No display selected and not all: a message, nothing sent.
        d->Str_Input_Name(1)->Set_Text("x");
        Platform::Seam::Clear();
        d->Str_Input_Btn_Write()->Push();
        QCOMPARE(Platform::Seam::Asked_Messages().size(), 1);
        QVERIFY(Platform::Seam::Asked_Messages()[0].contains("select a Display"));
        QVERIFY(d->Is_Open());
        // Finish without a target still closes (it is the only way out) and sends nothing.
        d->Str_Input_Btn_Close()->Push();
        QVERIFY(!d->Is_Open());
        // Checked at the end so that it covers all three writes and the Finish.
        QCOMPARE(Received(sim, "dlq"), QList<QByteArray>{});
    }

    void displayTextLinkDown()
    {
        // Not connected: one message per non-empty line, and Finish still closes.
        Dialogs::Display_Target_Hook() = [] { return std::optional<quint8>(1); };
        Dialogs::Open_Display_Text_Dialog(QPoint());
        auto* d = Shared_Instance<Window_Display_Text>();
        for (int i : {0, 2, 3})
            d->Str_Input_Name(i)->Set_Text("x");
        d->Str_Input_Btn_Write()->Push();
        // The inner parentheses are needed because the macro would otherwise split its arguments
        // at the commas inside the braces.
        QCOMPARE(Platform::Seam::Asked_Messages(), (QStringList{Not_Connected, Not_Connected, Not_Connected}));
        Platform::Seam::Clear();
        d->Str_Input_Btn_Close()->Push();
        // Finish tries to send its own message, which fails once like any line, and the failure
        // does not keep the window open.
        QCOMPARE(Platform::Seam::Asked_Messages(), QStringList{Not_Connected});
        QVERIFY(!d->Is_Open());
    }

    void displayTextUnitFallsSilentMidway()
    {
        UnitSim sim;
        QVERIFY2(sim.Start({"--unpaced"}), qPrintable(sim.Error()));
        QVERIFY(link->ConnectToZubrak());
        Dialogs::Display_Target_Hook() = [] { return std::optional<quint8>(2); };
        Dialogs::Open_Display_Text_Dialog(QPoint());
        auto* d = Shared_Instance<Window_Display_Text>();
        d->Str_Input_Name(0)->Set_Text("A");
        d->Str_Input_Btn_Write()->Push();
        QCOMPARE(Received(sim, "dlq").size(), 1);
        // Must come after the first write has been received, so that the link is known to work
        // before the unit stops answering.
        QVERIFY(sim.Set_Silent(true));
        d->Str_Input_Name(1)->Set_Text("B");
        d->Str_Input_Btn_Write()->Push();
        // The link reports its time-out once and closes; each line then reports the failure.
        const QStringList asked = Platform::Seam::Asked_Messages();
        QCOMPARE(asked.count(Not_Connected), 2);
        QCOMPARE(asked.size(), 3);
        QVERIFY(!link->IsConnected());
        d->Close();
    }

    // --- Pedal calibration ---

    void calibrationSteps()
    {
        UnitSim sim;
        QVERIFY2(sim.Start({"--unpaced"}), qPrintable(sim.Error()));
        QVERIFY(link->ConnectToZubrak());
        quint8 port = 2;
        // The hook holds a reference to the local port, so the driver can change the answer
        // midway. It must not be called after this test has returned.
        Dialogs::Wah_MIDI_Port_Hook() = [&port] { return port; };
        QStringList texts;
        QList<int> counters;
        // The driver has to be queued before the dialog is run, since Run_Pedal_Calibration
        // returns only when the dialog has closed. A failed QVERIFY inside the lambda leaves just
        // the lambda, not the test.
        Dialog_Window::Queue_Driver([&](Dialog_Window* w) {
            auto* d = qobject_cast<Window_Wah_Expression_Pedal_Calibration*>(w);
            QVERIFY(d);
            // Text and counter are read before each OK, so entry i belongs to step i + 1. The
            // counter is already 1 on the first pass because opening the dialog performs step 1.
            for (int i = 0; i < 4 && d->Is_Open(); ++i) {
                texts << d->Exp_Calib_TextArea()->Text();
                counters << d->Step_Counter;
                if (i == 1)
                    port = 1;  // asked again before every message
                QTest::keyClick(d->Exp_Calib_Input_BtnOk(), Qt::Key_Return);
            }
        });
        Watchdog dog;
        Dialogs::Run_Pedal_Calibration();
        QVERIFY(!dog.fired);
        QCOMPARE(counters, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(texts, (QStringList{
                            "Please move the Expression Pedal to it's lowest position (heel down) and then press OK",
                            "Please move the Expression Pedal to it's highest position (toe down) and then press OK",
                            "Please move the Expression Pedal to it's center position and then press OK",
                            "Expression Pedal sucessfully calibrated"}));
        // The first byte is the port and the one before F7 is the step. Opening sends step 1 and
        // the four OKs send steps 2 to 5. The port changes just before the second OK, so step 3 is
        // the first to go to port 1.
        QCOMPARE(Received(sim, "send_sysex"),
                 (QList<QByteArray>{QByteArray::fromHex("02F0006B3D016601F7"), QByteArray::fromHex("02F0006B3D016602F7"),
                                    QByteArray::fromHex("01F0006B3D016603F7"), QByteArray::fromHex("01F0006B3D016604F7"),
                                    QByteArray::fromHex("01F0006B3D016605F7")}));
    }

    void calibrationFailuresAndCancel()
    {
        // Not connected at opening: the error text, OK does nothing, Cancel still sends step 0 and
        // closes.
        Dialogs::Wah_MIDI_Port_Hook() = [] { return quint8(1); };
        QString text;
        int counter = -1;
        Dialog_Window::Queue_Driver([&](Dialog_Window* w) {
            auto* d = qobject_cast<Window_Wah_Expression_Pedal_Calibration*>(w);
            // With no link the opening step has failed, so the counter is 0 and OK must leave both
            // the counter and the error text as they are.
            d->Exp_Calib_Input_BtnOk()->Push();
            text = d->Exp_Calib_TextArea()->Text();
            counter = d->Step_Counter;
            QTest::keyClick(d, Qt::Key_Escape);
        });
        Watchdog dog;
        Dialogs::Run_Pedal_Calibration();
        QVERIFY(!dog.fired);
        QCOMPARE(text, QStringLiteral("Error: Not connected"));
        QCOMPARE(counter, 0);

        // A failed step is repeated by the next OK; Cancel after that sends step 0. (A unit falling
        // silent during a send is the display text test's case: the link reports and closes.)
        UnitSim sim;
        QVERIFY2(sim.Start({"--unpaced"}), qPrintable(sim.Error()));
        QVERIFY(link->ConnectToZubrak());
        QList<int> counters;
        // Opening sends step 1 and the first OK step 2. The OK without a link leaves the counter
        // at 2, so after reconnecting the next OK sends step 3 and not step 4.
        Dialog_Window::Queue_Driver([&](Dialog_Window* w) {
            auto* d = qobject_cast<Window_Wah_Expression_Pedal_Calibration*>(w);
            d->Exp_Calib_Input_BtnOk()->Push();  // step 2
            link->Disconnect();
            d->Exp_Calib_Input_BtnOk()->Push();  // step 3 fails: the link is closed
            counters << d->Step_Counter;
            text = d->Exp_Calib_TextArea()->Text();
            QVERIFY(link->ConnectToZubrak());
            d->Exp_Calib_Input_BtnOk()->Push();  // step 3 again
            counters << d->Step_Counter;
            d->Exp_Calib_Input_BtnCancel()->Push();
        });
        Dialogs::Run_Pedal_Calibration();
        QVERIFY(!dog.fired);
        QCOMPARE(counters, (QList<int>{2, 3}));
        QCOMPARE(text, QStringLiteral("Error: Not connected"));
        QList<QByteArray> steps;
        // Byte 7 is the step, counting the port as byte 0. Step 3 appears once, since the failed
        // attempt never reached the unit, and the final 00 comes from Cancel.
        for (const QByteArray& m : Received(sim, "send_sysex"))
            steps << m.mid(7, 1).toHex();
        QCOMPARE(steps, (QList<QByteArray>{"01", "02", "03", "00"}));
    }

    // --- Pedal preset store ---

    void presetStoreAnswers_data()
    {
        QTest::addColumn<bool>("sorvendix");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");  // typed over the selected number; "\n" Return, "\x1b" Escape
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("answer");
        // The 8 is refused as it is typed, because 128 is too high here. The field keeps 12, and
        // Return then accepts that.
        QTest::newRow("tarnwick 128 refused") << false << "" << "128\n" << 1 << "12";
        QTest::newRow("sorvendix 128 accepted") << true << "4" << "128\n" << 0 << "128";
        // The refused 0 must not delete the selected 5 it was meant to replace, so Return gives
        // back the old number.
        QTest::newRow("sorvendix 0 over 5 refused") << true << "5" << "0\n" << 1 << "5";
        // The answer is the typed text and not a parsed number, so leading zeros survive.
        QTest::newRow("007 comes back unchanged") << false << "1" << "007\n" << 0 << "007";
        // Backspace empties the field, Return then beeps and leaves the dialog open, and Escape
        // ends it. Cancelling is reported as the text "Cancel" in the same member that otherwise
        // holds the number.
        QTest::newRow("empty OK refused, escape") << false << "3" << "\b\n\x1b" << 1 << "Cancel";
        QTest::newRow("cancel after a number") << false << "3" << "9\x1b" << 0 << "Cancel";
    }
    void presetStoreAnswers()
    {
        QFETCH(bool, sorvendix);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        Dialog_Window::Queue_Driver([&](Dialog_Window* w) {
            auto* d = qobject_cast<Window_PresetStoreDialog*>(w);
            QVERIFY(d);
            Platform::Text_Field* f = d->Str_Input_Preset_No();
            // On opening, the number is shown fully selected, so the first key typed replaces it.
            QCOMPARE(f->Text(), shown);
            QCOMPARE(f->selectedText(), shown);
            QCOMPARE(d->Str_Input_Preset_Name()->Text(), QStringLiteral("Funk"));
            d->Str_Input_Preset_Name()->Set_Text("Funky Wah");
            // Editing the name came in between, so focus and selection are set again before typing
            // starts.
            f->setFocus();
            f->selectAll();
            d->Str_Input_Preset_No_GotFocus();
            for (QChar c : typed) {
                if (c == '\n')
                    QTest::keyClick(f, Qt::Key_Return);
                else if (c == '\x1b')
                    QTest::keyClick(f, Qt::Key_Escape);
                else if (c == '\b')
                    QTest::keyClick(f, Qt::Key_Backspace);
                else
                    QTest::keyClicks(f, QString(c));
                // Return or Escape may have closed the dialog. The rest of the keys must not go to
                // a closed window.
                if (!d->Is_Open())
                    return;
            }
        });
        Watchdog dog;
        const Dialogs::Preset_Store_Answer a = Dialogs::Ask_Pedal_Preset_Store(shown, "Funk", sorvendix);
        QVERIFY(!dog.fired);
        QTEST(a.input_text, "answer");
        // The edited name comes back in every row, including those that end in Cancel.
        QCOMPARE(a.name, QStringLiteral("Funky Wah"));
        QTEST(Platform::Seam::Beep_Count(), "beeps");
    }

    // The name field: the Sorvendix stores 7-bit names only, so it refuses any other character as
    // it is typed or pasted, with a beep; the Tarnwick takes them.
    void presetStoreName_data()
    {
        QTest::addColumn<bool>("sorvendix");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("name");
        // Typing is judged one character at a time: the accented e and the euro sign each beep,
        // and N and ! remain. A paste is judged as a whole: one beep, and the selected "Funk"
        // stays even though part of the pasted text would be valid.
        QTest::newRow("sorvendix typed") << true << false << 2 << "N!";
        QTest::newRow("sorvendix pasted") << true << true << 1 << "Funk";
        QTest::newRow("tarnwick typed") << false << false << 0 << QString::fromUtf8("Né€!");
        QTest::newRow("tarnwick pasted") << false << true << 0 << QString::fromUtf8("Né€!");
    }
    void presetStoreName()
    {
        QFETCH(bool, sorvendix);
        QFETCH(bool, paste);
        const QString text = QString::fromUtf8("Né€!");
        Dialog_Window::Queue_Driver([&](Dialog_Window* w) {
            auto* d = qobject_cast<Window_PresetStoreDialog*>(w);
            QVERIFY(d);
            Platform::Text_Field* f = d->Str_Input_Preset_Name();
            // Typed into the field that has the focus, as a user types.
            d->activateWindow();
            // The focus check below can only succeed in an active window, so the test waits for
            // activation first.
            QVERIFY(QTest::qWaitForWindowActive(d));
            f->setFocus();
            QVERIFY(f->hasFocus());
            f->selectAll();
            if (paste) {
                QGuiApplication::clipboard()->setText(text);
                QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
            } else {
                // The key code is the upper-case code point, for example 0xC9 for the accented e,
                // while the character to insert travels as the event's text.
                for (QChar c : text)  // typed as a keyboard types them, accented keys too
                    QTest::sendKeyEvent(QTest::Click, f, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
            }
            // Return accepts the dialog from the name field as well, and the number comes back
            // untouched.
            QTest::keyClick(f, Qt::Key_Return);
        });
        Watchdog dog;
        const Dialogs::Preset_Store_Answer a = Dialogs::Ask_Pedal_Preset_Store("5", "Funk", sorvendix);
        QVERIFY(!dog.fired);
        QCOMPARE(a.input_text, QStringLiteral("5"));
        QTEST(a.name, "name");
        QTEST(Platform::Seam::Beep_Count(), "beeps");
    }

    // --- Pedal curve input ---

    void curveInput()
    {
        const QStringList factory = Window_CurveInputDialog::Factory_Curves();
        QCOMPARE(factory.size(), 6);
        for (const QString& curve : factory) {
            // split keeps empty parts, so a trailing comma would give 100 entries and fail the
            // count. trimmed allows blanks or line ends around a number.
            const QStringList numbers = curve.split(',');
            QCOMPARE(numbers.size(), 99);
            for (const QString& n : numbers) {
                bool ok = false;
                const int v = n.trimmed().toInt(&ok);
                QVERIFY(ok && v >= 0 && v <= 127);
            }
        }
        // Load Wah Curve A, pick VCA Curve A, OK: the text and the choice are not tied.
        Dialog_Window::Queue_Driver([](Dialog_Window* w) {
            auto* d = qobject_cast<Window_CurveInputDialog*>(w);
            QVERIFY(d);
            QVERIFY(d->Str_Input_Data()->Text().isEmpty());
            // This text must be gone from the result: loading a factory curve replaces the content
            // and does not append to it.
            QTest::keyClicks(d->Str_Input_Data(), "typed first");
            d->CurveSelector()->Set_List_Index(2);
            d->Button_Load_Factory_Default()->Push();
            // Changing the selection after loading must leave the text alone, so the answer pairs
            // the numbers of curve 2 with curve_no 0.
            d->CurveSelector()->Set_List_Index(0);
            QTest::keyClick(d->Str_Input_Data(), Qt::Key_Return);  // a line end in the text, not OK
            QVERIFY(d->Is_Open());
            QTest::mouseClick(d->Str_Input_BtnOk(), Qt::LeftButton);
        });
        Watchdog dog;
        Dialogs::Curve_Answer a = Dialogs::Ask_Pedal_Curve();
        QCOMPARE(a.input_text, "\n" + factory[2]);  // the cursor stood at the start
        QCOMPARE(int(a.curve_no), 0);
        QVERIFY(!a.script_cancel);

        // Escape does nothing (Cancel is the default button, no button the cancel button); Cancel
        // keeps the results empty.
        Dialog_Window::Queue_Driver([factory](Dialog_Window* w) {
            auto* d = qobject_cast<Window_CurveInputDialog*>(w);
            d->CurveSelector()->Set_List_Index(4);
            d->Button_Load_Factory_Default()->Push();
            d->Str_Input_Data()->setFocus();
            // Escape is sent to the text field and then to the dialog itself, since either could
            // handle the key.
            QTest::keyClick(d->Str_Input_Data(), Qt::Key_Escape);
            QTest::keyClick(d, Qt::Key_Escape);
            QVERIFY(d->Is_Open());
            QVERIFY(!d->script_cancel);
            QCOMPARE(d->Str_Input_Data()->Text(), factory[4]);
            QTest::mouseClick(d->Str_Input_BtnCancel(), Qt::LeftButton);
        });
        a = Dialogs::Ask_Pedal_Curve();
        QVERIFY(!dog.fired);
        QVERIFY(a.script_cancel);
        // Curve 4 was selected and loaded before Cancel, yet neither its text nor its number
        // reaches the answer.
        QVERIFY(a.input_text.isEmpty());
        QCOMPARE(int(a.curve_no), 0);
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestDeviceDialogs)
#include "tst_device_dialogs.moc"
