// After File > Read the window's keyboard is on a control the user can see, or on none: the refresh
// selects rows of lists on pages not shown, and a list that took the keyboard there would take the
// user's typing into what they cannot see. The unit's foot controller holds songs, so the refresh
// selects rows of the song list as well as of the setlist list.
#include "Fresh_Application.h"
#include "UnitSim.h"

#include "link/ZubrakSerialPort.h"

#include <QJsonArray>
#include <QtTest>

class TestReadKeyboard : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        App().Zubrak_Close_Communication();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
    }

    void keyboardStaysOnAShownPage_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::newRow("Easy Setup") << false;
        QTest::newRow("Advanced Settings") << true;
    }
    void keyboardStaysOnAShownPage()
    {
        QFETCH(bool, advanced);
        UnitSim sim;
        QByteArray set_list(1024, '\0');
        set_list[1023] = 2;  // two songs
        const QJsonArray nodes{QJsonObject{{"type", "V68"}, {"unique_id", "0012A0B1"}, {"set_list", QString::fromLatin1(set_list.toHex(' '))}},
                               QJsonObject{{"type", "display"}, {"unique_id", "0000FF02"}}};
        QVERIFY2(sim.Start({"--unpaced", "--state", sim.Write_State({{"nodes", nodes}})}), qPrintable(sim.Error()));
        Fresh_Application();
        App().Event_Open();
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        QMainWindow* w = Window_Easy_Setup();
        if (advanced)
            QVERIFY((w = Choose_Advanced_Settings()));
        const int window = advanced ? 0 : 1;
        App().Set_Item_Flag(window, QStringLiteral("FileSave"), false);
        QAction* menu = advanced ? Window_Main()->FileMenu() : Window_Easy_Setup()->FileMenu();
        QAction* read = advanced ? Window_Main()->FileReadZubrak() : Window_Easy_Setup()->FileReadZubrak();
        QVERIFY(Choose_With_Mouse(w, menu, read));
        QTRY_VERIFY_WITH_TIMEOUT(!Transfer_In_Progress(), 30000);
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        const QWidget* focused = w->focusWidget();
        if (focused && !focused->isVisible())
            QFAIL(qPrintable(focused->objectName() + QStringLiteral(", on a page not shown, has the keyboard")));
    }
};

QTEST_MAIN(TestReadKeyboard)
#include "tst_read_keyboard.moc"
