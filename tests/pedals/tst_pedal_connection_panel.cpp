// The pedal tab's connection panel in the real Advanced Settings window: its controls where the
// design puts them, the output choice by mouse into both pedals' settings, the model's captions,
// the frame after the unit's port configuration, and the update button's question.
#include "../advanced/tst_advanced_fixture.h"

#include "pedals/Pedal_Connection_Panel.h"
#include "pedals/Pedal_Transfers.h"

#include <QDir>

namespace {
// Design coordinates: the main canvas stands at (0, -1) of the window's content as designed,
// wherever the scroll bars have moved it.
QRect In_Window(QWidget* w, QWidget* canvas) { return QRect(w->mapTo(canvas, QPoint(0, -1)), w->size()); }
}  // namespace

// Drives the connection panel of a fresh window in each test, with real mouse and key events where
// a control is used. A click on an output is followed into bit 6 of the first basic-settings byte
// of both pedals. The other direction, from the unit's port byte to the frame and its selection,
// runs through Rename_MIDI_Outputs. Tests that send events call Show_Pedal_Tab first.
class Tst_Pedal_Connection_Panel : public QObject {
    Q_OBJECT

    Window_Main_Class* w = nullptr;
    // Taken from the window in init, so it is renewed together with the window and must not be
    // kept from one test to the next.
    Pedal_Connection_Panel* panel = nullptr;

    void Show_Pedal_Tab()
    {
        w->show();
        w->activateWindow();
        // Mouse and key events need a window that is shown and active, so this waits for the
        // window system before the tab is chosen.
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->TabPanel_Main()->Set_Value(6);
    }

private slots:
    void init()
    {
        w = AdvancedFixture::Fresh_Window(false);  // the program's own layouts
        panel = w->Pedal_Connection();
        QVERIFY(panel);
    }
    void cleanupTestCase() { Window_Main_Discard(); }

    void controls_stand_as_designed()
    {
        QVERIFY2(w->Layout_Errors().isEmpty(), qPrintable(w->Layout_Errors().join('\n')));
        QWidget* content = w->Canvas_Main();
        // The frame covers x 641 to 970, and the second output button ends at 967, so both buttons
        // lie within it.
        QCOMPARE(In_Window(panel->Wah_Canvas_Midi_Out(), content), QRect(641, 49, 330, 22));
        QCOMPARE(In_Window(panel->Wah_StaticText_Midi_Out(), content), QRect(648, 50, 245, 20));
        QCOMPARE(In_Window(panel->Wah_Zubrak_Midi_Port(0), content), QRect(900, 50, 30, 20));
        QCOMPARE(In_Window(panel->Wah_Zubrak_Midi_Port(1), content), QRect(935, 50, 33, 20));
        QCOMPARE(In_Window(panel->Wah_Btn_Update_Device(), content), QRect(406, 50, 190, 22));
        // Being children of the frame matters beyond position: Qt disables children with their
        // parent, which is how the buttons follow the frame when the unit has only one output.
        QCOMPARE(panel->Wah_StaticText_Midi_Out()->parentWidget(), static_cast<QWidget*>(panel->Wah_Canvas_Midi_Out()));
        QCOMPARE(panel->Wah_Zubrak_Midi_Port(1)->parentWidget(), static_cast<QWidget*>(panel->Wah_Canvas_Midi_Out()));
        QVERIFY(panel->Wah_Zubrak_Midi_Port(0)->Value());
        QCOMPARE(panel->Wah_Btn_Update_Device()->Caption(), QString("Update Tarnwick"));
        QCOMPARE(panel->Wah_StaticText_Midi_Out()->Text(), QString("DidIro is connected to MIDI Out:"));
    }

    void clicking_an_output_sets_both_pedals()
    {
        Show_Pedal_Tab();
        KelmiranApp& app = App();
        // Bit 6 starts clear and bit 4 set: choosing the second output gives 0x10 | 0x40 = 0x50,
        // with bit 4 kept.
        app.Wah_Basic_Settings_Array[0] = 0x10;
        app.Sorvendix_Basic_Settings_Array[0] = 0x10;
        // Both marks are cleared first, so the check after the click shows that choosing an output
        // raises neither.
        AdvancedFixture::Set_Marks(false, false);
        QTest::mouseClick(panel->Wah_Zubrak_Midi_Port(1), Qt::LeftButton);
        QCOMPARE(app.Wah_Basic_Settings_Array[0], byte(0x50));
        QCOMPARE(app.Sorvendix_Basic_Settings_Array[0], byte(0x50));
        // The port number counts from 1, while the buttons are indexed from 0.
        QCOMPARE(Pedals::Get_Wah_MIDI_Port(), quint8(2));
        QVERIFY(!AdvancedFixture::Save_Mark() && !AdvancedFixture::Update_Mark());

        // Back to A, also while the window fills its controls: only bit 6 changes.
        app.Wah_Basic_Settings_Array[0] = 0x5F;
        // The other bits differ between the pedals, so copying one byte over the other would show:
        // 0x5F becomes 0x1F and 0x7F becomes 0x3F.
        app.Sorvendix_Basic_Settings_Array[0] = 0x7F;
        // Set by hand to put the window in its filling state for this one click; the choice has to
        // reach both arrays all the same.
        w->Flag_Preset_Loading = true;
        QTest::mouseClick(panel->Wah_Zubrak_Midi_Port(0), Qt::LeftButton);
        w->Flag_Preset_Loading = false;
        QCOMPARE(app.Wah_Basic_Settings_Array[0], byte(0x1F));
        QCOMPARE(app.Sorvendix_Basic_Settings_Array[0], byte(0x3F));
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());

        // KELMIRAN_SCREENSHOTS=folder keeps a picture of the tab for the documentation.
        const QString shots = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        if (!shots.isEmpty())
            QVERIFY(QDir().mkpath(shots) && w->grab().save(shots + "/pedal_connection_panel.png"));
    }

    void the_model_names_itself()
    {
        w->Wah_Effects_Model_Selector_Change(1);
        QCOMPARE(panel->Wah_Btn_Update_Device()->Caption(), QString("Update Sorvendix"));
        QCOMPARE(panel->Wah_StaticText_Midi_Out()->Text(), QString("Sorvendix is connected to MIDI Out:"));
        w->Wah_Effects_Model_Selector_Change(0);
        QCOMPARE(panel->Wah_Btn_Update_Device()->Caption(), QString("Update Tarnwick"));
    }

    void the_unit_ports_decide_the_frame_data()
    {
        QTest::addColumn<int>("ports");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("selected");  // -1: left as it was (B)
        // The rows differ in two bits: 0x25 has bits 2 and 5, 0x05 only bit 2 (output A), 0x21
        // only bit 5 (output B). Bit 0 is set in all three.
        QTest::newRow("both outputs") << 0x25 << true << -1;
        QTest::newRow("only A") << 0x05 << false << 0;
        QTest::newRow("only B") << 0x21 << false << 1;
    }
    void the_unit_ports_decide_the_frame()
    {
        QFETCH(int, ports);
        QFETCH(bool, enabled);
        QFETCH(int, selected);
        // Starting on B makes both outcomes visible: with two outputs the choice must stay there,
        // with only A it must move.
        panel->Wah_Zubrak_Midi_Port(1)->Set_Value(true);
        App().Super_User_Settings_Array[1] = byte(ports);
        w->Rename_MIDI_Outputs();
        QCOMPARE(panel->Wah_Canvas_Midi_Out()->isEnabled(), enabled);
        QCOMPARE(panel->Wah_Zubrak_Midi_Port(0)->isEnabled(), enabled);
        QVERIFY(panel->Wah_Zubrak_Midi_Port(selected < 0 ? 1 : selected)->Value());
    }

    void the_update_button_asks_first()
    {
        Show_Pedal_Tab();
        // Cancel ends the matter at the question, so no update follows.
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        QTest::mouseClick(panel->Wah_Btn_Update_Device(), Qt::LeftButton);
        const QStringList asked = Platform::Seam::Asked_Messages();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].endsWith("window.\nAre you sure?"));
        QVERIFY(!App().Flag_PopUp_Message);
        // The keyboard reaches it too.
        panel->Wah_Btn_Update_Device()->setFocus();
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        QTest::keyClick(panel->Wah_Btn_Update_Device(), Qt::Key_Space);
        // The count includes the question from the mouse click, so 2 means that the key press
        // asked exactly once.
        QCOMPARE(Platform::Seam::Asked_Messages().size(), 2);
    }
};

QTEST_MAIN(Tst_Pedal_Connection_Panel)
#include "tst_pedal_connection_panel.moc"
