// Both pedal pages end to end: edits on the real pages go through the simulated unit to the
// simulated pedal, with the bytes the unit was asked to send on the pedal's output.
#include "../advanced/tst_advanced_fixture.h"
#include "UnitSim.h"

#include "link/LinkWindows.h"
#include "pedals/Pedal_Link.h"
#include "pedals/Sorvendix_Page.h"
#include "pedals/Wah_Hooks.h"
#include "pedals/Wah_Page.h"

#include <QJsonArray>

namespace {
// Every message the unit was asked to send, "command: output byte and bytes" in hex.
QStringList Sent(const QJsonObject& dump)
{
    QStringList out;
    for (const QJsonValue& m : dump["midi"].toArray())
        out << m.toObject()["command"].toString() + QStringLiteral(": ")
                   + QString::fromLatin1(UnitSim::Bytes(m.toObject()["bytes"]).toHex(' ').toUpper());
    return out;
}
}  // namespace

class Tst_Pedal_Pages_Sim : public QObject {
    Q_OBJECT
    UnitSim sim;
    Window_Main_Class* w = nullptr;

    bool Start(const QStringList& options, int model)
    {
        w = AdvancedFixture::Fresh_Window(false);  // the real layouts
        Pedals::Set_Link(nullptr);
        w->Wah()->Wah_Effects_Model_Selector()->Set_List_Index(model);
        if (!sim.Start(options)) {
            qWarning() << sim.Error();
            return false;
        }
        App().ComPort->Set_Window_Factory(Link_Headless_Windows());
        Platform::Seam::Clear();
        return App().ComPort->ConnectToZubrak();
    }

private slots:
    void cleanup()
    {
        sim.Stop();
        Pedals::Wah_Hooks() = Pedals::Wah_Hook_Set();
    }
    void cleanupTestCase() { Window_Main_Discard(); }

    void tarnwickEditsReachThePedal()
    {
        QVERIFY(Start({"--pedal", "tarnwick:A", "--unpaced"}, 0));
        Wah_Page& p = *w->Wah();
        p.Wah_Q()->Set_Value(p.Wah_Q()->Value() == 60 ? 61 : 60);
        p.Wah_Tap_CC()->Set_List_Index(21);
        const QStringList sent = Sent(sim.Dump());
        QVERIFY2(sent.contains(QStringLiteral("send_midi: 01 B0 5B ") + QString::number(p.Wah_Q()->Value(), 16).toUpper()),
                 qPrintable(sent.join('\n')));
        QCOMPARE(sent.last(), QStringLiteral("send_sysex: 01 F0 00 6B 3D 00 75 15 F7"));
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
    }

    // Read All asks, reads the settings and every preset, and shows the first row without an error.
    void tarnwickReadAll()
    {
        QVERIFY(Start({"--pedal", "tarnwick:A", "--unpaced"}, 0));
        Wah_Page& p = *w->Wah();
        p.Wah_Midi_Out_or_Thru(0)->click();
        Platform::Seam::Clear();
        p.Wah_Btn_Read_DidIro()->Push();
        QCOMPARE(Platform::Seam::Asked().size(), 1);  // the question only
        const QStringList sent = Sent(sim.Dump());
        QVERIFY2(sent.contains(QStringLiteral("send_sysex: 01 F0 00 6B 3D 00 7E 7F F7")), qPrintable(sent.join('\n')));
        QCOMPARE(p.Shown_Preset(), p.Wah_Listbox_Presets()->Row_Tag(0).toInt());
        QVERIFY(!w->Flag_Do_not_send_Data_to_Wah);
    }

    void sorvendixEditsReachThePedal()
    {
        QVERIFY(Start({"--pedal", "sorvendix:A", "--unpaced"}, 1));
        Sorvendix_Page& p = *w->Sorvendix();
        p.Sorvendix_Setting_Disable_Time()->Set_List_Index(127);
        p.Sorvendix_Frequency()->Set_Value(p.Sorvendix_Frequency()->Value() == 9 ? 10 : 9);
        const QStringList sent = Sent(sim.Dump());
        QVERIFY2(sent.contains(QStringLiteral("send_sysex: 01 F0 00 6B 3D 01 72 7F F7")), qPrintable(sent.join('\n')));
        QVERIFY(sent.last().startsWith(QStringLiteral("send_midi: 01 B0 5D")));
    }
};

QTEST_MAIN(Tst_Pedal_Pages_Sim)
#include "tst_pedal_pages_sim.moc"
