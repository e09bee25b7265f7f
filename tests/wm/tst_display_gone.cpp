// The program's end when its display goes: the suite starts an X server of its own for each row and
// runs the program there on the xcb platform (this executable once more as a child process: the
// program started offline, as the other suites start it, then connected to the simulated unit
// answering at its real pace), kills the server under it, idle or during a File > Read, in either
// window, and reads how the program ended: at once, with Display_Gone_Exit_Code, no signal and no
// sanitizer report, and the unit's port released as Quit leaves it. The suite itself never connects
// to the server it kills.
#include "Child_Process.h"
#include "Fresh_Application.h"
#include "UnitSim.h"
#include "X_Session.h"

#include "link/LinkWindows.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialog_Parent.h"
#include "platform/Display_Gone.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

const char* const Program_Switch = "--program";

void Say(const char* line)
{
    std::fprintf(stdout, "%s\n", line);
    std::fflush(stdout);
}

// The child: the program with the chosen window in front, connected to the unit, says "READY" when
// the server may go: at once when idle, or once the read's first status window shows.
int Run_Program(int argc, char** argv)
{
    const bool advanced = qstrcmp(argv[2], "advanced") == 0;
    const bool read = qstrcmp(argv[3], "read") == 0;
    QApplication qapp(argc, argv);
    const QByteArray port = qgetenv("ZUBRAK_PORTS");
    Fresh_Offline_Start();
    qputenv("ZUBRAK_PORTS", port);
    App().ComPort->Set_Window_Factory(Link_Default_Windows());
    QMainWindow* window = advanced ? static_cast<QMainWindow*>(Choose_Advanced_Settings()) : Window_Easy_Setup();
    if (!window || !QTest::qWaitForWindowExposed(window)) {
        Say("FAIL: the window did not show");
        return 3;
    }
    if (!App().Zubrak_Open_Communication()) {
        Say("FAIL: no connection to the unit");
        return 3;
    }
    if (!read) {
        Say("READY");
        return qapp.exec();
    }
    struct Read_Watch : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (!said && event->type() == QEvent::Show && watched->isWidgetType()
                && Platform::Is_Status_Window(static_cast<QWidget*>(watched)) && App().ComPort->Transfer_Running()) {
                said = true;
                Say("READY");
            }
            return false;
        }
        bool said = false;
    } watch;
    qapp.installEventFilter(&watch);
    // Nothing unsaved: the read asks nothing first.
    for (int w : {0, 1})
        App().Set_Item_Flag(w, QStringLiteral("FileSave"), false);
    QAction* file = advanced ? Window_Main()->FileMenu() : Window_Easy_Setup()->FileMenu();
    QAction* item = advanced ? Window_Main()->FileReadZubrak() : Window_Easy_Setup()->FileReadZubrak();
    QTimer::singleShot(0, [window, file, item] {
        if (!Choose_With_Mouse(window, file, item))
            Say("FAIL: File > Read could not be chosen");
        // Only when the read ran to its end before the server went.
        Say("READ ENDED");
    });
    return qapp.exec();
}

// Whether a program holds the unit's port the way the link does while it is open: in exclusive use
// (no other program can open it) or under its lock file.
bool Port_Held(const QString& device)
{
    const QByteArray path = QFile::encodeName(device);
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    bool held = fd < 0 && errno == EBUSY;  // as any user but root sees a port in exclusive use
    if (fd >= 0) {
        int exclusive = 0;
        held = ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
        ::close(fd);
    }
    const QString lock = QStringLiteral("LCK..") + device.mid(int(qstrlen("/dev/"))).replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const QString& dir : {QStringLiteral("/var/lock"), QDir::tempPath()})
        held = held || QFile::exists(dir + QLatin1Char('/') + lock);
    return held;
}

}  // namespace

class Tst_Display_Gone : public QObject {
    Q_OBJECT

private slots:
    void endsAtOnceWithThePortReleased_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("moment");
        QTest::newRow("Easy Setup, idle") << "easy" << "idle";
        QTest::newRow("Easy Setup, during File > Read") << "easy" << "read";
        QTest::newRow("Advanced Settings, idle") << "advanced" << "idle";
        QTest::newRow("Advanced Settings, during File > Read") << "advanced" << "read";
    }
    void endsAtOnceWithThePortReleased()
    {
        QFETCH(QString, window);
        QFETCH(QString, moment);
        X_Session x;
        QVERIFY(x.Start({}));
        UnitSim sim;
        QVERIFY2(sim.Start(), qPrintable(sim.Error()));

        QProcess program;
        End_With_Parent(program);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(Program_Switch), window, moment});
        QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
        QByteArray said;
        // A loaded machine and the sanitizer build start slowly; a start that fails ends the wait.
        const QDeadlineTimer start_limit(90000);
        while (!said.contains("READY\n") && program.state() == QProcess::Running && !start_limit.hasExpired()) {
            program.waitForReadyRead(200);
            said += program.readAll();
        }
        QVERIFY2(said.contains("READY\n"), qPrintable(QStringLiteral("the program did not get ready: ") + QString::fromLocal8Bit(said)));
        QVERIFY2(Port_Held(sim.Device_Path()), "the link does not hold the port while connected");
        // The read's tables on their way: the server goes in the middle of the unit's answers.
        if (moment == QLatin1String("read"))
            QVERIFY2(QTest::qWaitFor([&] { return UnitSim::Received(sim.Dump()).contains(QStringLiteral("get_pc_tbl")); }, 30000),
                     "the read asked for no table");

        x.Kill_Server();
        const bool ended = program.waitForFinished(30000);
        said += program.readAll();
        const QString output = QString::fromLocal8Bit(said);
        QVERIFY2(ended, qPrintable(QStringLiteral("the program did not end: ") + output));
        QVERIFY2(program.exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("the program crashed: ") + output));
        QVERIFY2(program.exitCode() == Platform::Display_Gone_Exit_Code,
                 qPrintable(QStringLiteral("exit code %1: ").arg(program.exitCode()) + output));
        for (const char* report : {"Sanitizer", "runtime error:", "FAIL:"})
            QVERIFY2(!output.contains(QLatin1String(report)), qPrintable(output));
        QVERIFY2(!output.contains(QLatin1String("READ ENDED")), "the read ended before the server went");
        QVERIFY2(!Port_Held(sim.Device_Path()), "the port is still held");
    }
};

int main(int argc, char** argv)
{
    if (argc >= 4 && qstrcmp(argv[1], Program_Switch) == 0)
        return Run_Program(argc, argv);
    QCoreApplication app(argc, argv);
    Tst_Display_Gone suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_display_gone.moc"
