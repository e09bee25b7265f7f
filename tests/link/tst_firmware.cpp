// Firmware update of the unit and of a foot controller against the simulated unit: loader images,
// the refusals before anything is sent, complete downloads, retry, silence and the reconnection.
#include "Fake_Unit.h"
#include "UnitSim.h"

#include "app/App.h"
#include "link/Firmware.h"
#include "link/ZubrakSerialPort.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Modal windows that record what the update shows in them.
class Recording_Window : public Link_Modal_Window {
public:
    // Blocks the caller in a nested event loop, as a real modal window does, while timers and port
    // events keep running. The loop lives on the stack, so m_loop is valid just for the length of
    // exec() and is cleared afterwards.
    void Show_Modal() override
    {
        QEventLoop loop;
        m_loop = &loop;
        m_visible = true;
        loop.exec();
        m_visible = false;
        m_loop = nullptr;
    }
    // Ends a running Show_Modal; exec() returns once the event being handled has finished. With no
    // loop running this just clears the flag, so a Close before Show_Modal is not remembered and
    // the later call waits for another Close.
    void Close() override
    {
        m_visible = false;
        if (m_loop)
            m_loop->exit();
    }
    bool Is_Visible() const override { return m_visible; }
    void Set_Label(const QString& text) override { labels << text; }
    void Set_Value(qint64 value) override { values << value; }
    void Set_Maximum(qint64 maximum) override { maxima << maximum; }

    // These records grow over the whole life of the window and are not cleared by Show_Modal, so
    // one update that shows the dialog for several stages leaves all its stages here in order.
    QStringList labels;
    QList<qint64> values;
    QList<qint64> maxima;

private:
    QPointer<QEventLoop> m_loop;
    bool m_visible = false;
};

// Hands out the same dialog and wheel on each call, so a test can read what was shown after the
// update has returned. New_Progress_Wheel gives a separate window that belongs to the caller, and
// its records are gone with it.
class Recording_Factory : public Link_Window_Factory {
public:
    Link_Modal_Window& Progress_Dialog() override { return dialog; }
    Link_Modal_Window& Progress_Wheel() override { return wheel; }
    std::unique_ptr<Link_Modal_Window> New_Progress_Wheel() override { return std::make_unique<Recording_Window>(); }
    Recording_Window dialog;
    Recording_Window wheel;
};

// Test bytes that can be recomputed from size and seed. Since 13 * 256 is a multiple of 256, i *
// 13 alone would repeat every 256 bytes and make all 4096-byte sectors equal; i / 251 shifts them
// apart. With seed 9, byte 0 is 9 and byte 4096 is 25 (9 + 4096 / 251 = 9 + 16), so a sector sent
// twice or in the wrong place shows in the comparison.
QByteArray Pattern(int size, int seed)
{
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 13 + seed + i / 251) & 0xFF);
    return b;
}

const QString Blinking_Device = QStringLiteral("If upgraded device is blinking, press first button 3x. Then click OK");

}  // namespace

// Runs the real update code of the link against a simulated unit, with dialogs answered from a
// queue and windows replaced by recorders. A test puts loader images and a firmware file in place,
// queues the answers, runs the update, and then compares what the simulator received with what the
// user would have seen.
class Tst_Firmware : public QObject {
    Q_OBJECT

    QTemporaryDir resources;
    // Firmware files the user picks. They are kept apart from the loader images because init()
    // empties the resources folder before each test.
    QTemporaryDir files;
    std::shared_ptr<Recording_Factory> windows;
    std::unique_ptr<UnitSim> sim;
    // Node total that the replaced FC_Get_Foot_Controller_Info hook reports to the link. With 2 a
    // foot controller update goes ahead, with 1 it stops without a message, and with 3 it is
    // refused with one.
    int node_count = 2;
    QList<qint64> last_selected;
    int device_list_rebuilds = 0;
    int distributions = 0;
    QList<QPair<qint64, QString>> waits;

    // Looked up anew on each call because init() replaces the App instance; a reference to the
    // port must not be kept from one test to the next.
    ZubrakSerialPort& Link() { return *App().ComPort; }

    // Must run before the image is first asked for in a test, because the loader code keeps the
    // result of its first read, even an empty one. The file is closed, and so flushed, when f goes
    // out of scope.
    void Put_Image(const QString& name, const QByteArray& bytes)
    {
        QFile f(QDir(resources.path()).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString Put_File(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(files.path()).filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // The test's own options follow --unpaced. QVERIFY2 returns from this helper alone, so after a
    // failed start the test is marked as failed but its body goes on.
    void Start_Sim(const QStringList& options = {})
    {
        sim = std::make_unique<UnitSim>();
        QVERIFY2(sim->Start(QStringList{QStringLiteral("--unpaced")} + options), qPrintable(sim->Error()));
    }
    // Needs a simulator that is already running and answers the handshake. A test whose unit stays
    // silent opens the device path itself instead.
    void Connect_To_Sim()
    {
        QVERIFY(Link().ConnectToZubrak());
    }
    // Update commands the unit received.
    static bool Update_Started(const QJsonObject& dump)
    {
        // Both commands are looked for because a foot controller update begins with remote_exe_dl,
        // and checking exe_download alone would miss an update that had got no further than that.
        const QStringList r = UnitSim::Received(dump);
        return r.contains(QStringLiteral("exe_download")) || r.contains(QStringLiteral("remote_exe_dl"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(resources.isValid() && files.isValid());
        // Set once before the first init() builds the App, so that loader images are looked for in
        // the temporary folder and not in an installed one.
        qputenv("KELMIRAN_RESOURCES", resources.path().toLocal8Bit());
    }

    void init()
    {
        // Starts each test, and each data row, from a new App, so that mode, error flag, code
        // arrays and connection state left by the one before cannot decide the result.
        App_Discard_Instance();
        App();
        App().m_i_last_selected_window = 1;
        windows = std::make_shared<Recording_Factory>();
        Link().Set_Window_Factory(windows);
        Platform::Seam::Enable(true);
        Platform::Seam::Clear();
        Platform::Seam::Enable_Files(true);
        Platform::Seam::Clear_Files();
        // The images on disk and those kept in memory both have to go. Without the deletion the
        // missing loader case would find a file from an earlier test, and without
        // Forget_Loader_Images an earlier test's bytes would still be used.
        for (const QString& f : QDir(resources.path()).entryList(QDir::Files))
            QFile::remove(QDir(resources.path()).filePath(f));
        Firmware::Forget_Loader_Images();
        Firmware::Reset_Hooks();
        node_count = 2;
        last_selected.clear();
        device_list_rebuilds = 0;
        distributions = 0;
        waits.clear();
        // Taken after Reset_Hooks, which would otherwise undo these replacements. The lambdas read
        // the members when they are called, so a test may still change node_count after init().
        Firmware::Window_Hooks& h = Firmware::Hooks();
        h.FC_Get_Foot_Controller_Info = [this] { Link().m_i_total_num_nodes = node_count; };
        h.FC_Update_Footcontroller_Info = [this] { ++device_list_rebuilds; };
        h.Set_Last_Selected_Ftctrlr_Entry = [this](qint64 row) { last_selected << row; };
        h.Distribute_SuperUser_and_HwSettings = [this] { ++distributions; };
        // Records the wait and returns at once, so the pause after a foot controller update costs
        // the tests no time while its length and text can still be checked.
        h.Wait = [this](qint64 s, const QString& t) { waits << qMakePair(s, t); };
    }

    // QtTest calls this after a failed test too, so ComPort is checked first. The port is closed
    // while the simulator still exists, and the hooks are reset because they hold a pointer to
    // this object.
    void cleanup()
    {
        if (App().ComPort)
            App().ComPort->Close();
        sim.reset();
        Firmware::Reset_Hooks();
    }

    void loader_images_are_read_once_and_kept_exactly()
    {
        // The length 6 is given because the text holds a zero byte, which would otherwise end it
        // after CR LF. Line ends, zero and bytes above 7F at the very start show that the image is
        // read as raw bytes and nothing is trimmed or converted.
        const QByteArray image = QByteArray("\r\n\0\x05\xC3\xFF", 6) + Pattern(100, 3);
        Put_Image(Firmware::Zubrak_Loader_Name, image);
        QCOMPARE(Firmware::ZubrakLoader(), image);
        // Later changes to the file are not seen during the run.
        QVERIFY(QFile::remove(QDir(resources.path()).filePath(Firmware::Zubrak_Loader_Name)));
        QCOMPARE(Firmware::ZubrakLoader(), image);

        // Missing at first use: stays empty although the file appears later.
        QVERIFY(Firmware::FootControllerLoader().isEmpty());
        Put_Image(Firmware::Foot_Controller_Loader_Name, image);
        QVERIFY(Firmware::FootControllerLoader().isEmpty());

        // Starts as true so that the check fails if the call leaves it untouched for an unknown
        // name.
        bool known = true;
        Firmware::Loader_By_Name(QStringLiteral("Other.img"), &known);
        QVERIFY(!known);
        // This image was not asked for earlier, so writing it now still works: each loader is read
        // at its own first use, not all of them together.
        Put_Image(Firmware::Zubrak_X_Ftctrlr_Loader_Name, "AB");
        QCOMPARE(Firmware::Loader_By_Name(Firmware::Zubrak_X_Ftctrlr_Loader_Name, &known), QByteArray("AB"));
        QVERIFY(known);
    }

    void data_lines()
    {
        // A line has two hex digits per byte with single spaces between them and none at the end,
        // so n bytes give 3n - 1 characters: 32 bytes give 95. The link compares echoes with these
        // lines, so the form has to be exact.
        const QByteArray three("\x05\xC3\xFF", 3);
        QCOMPARE(Firmware::Data_Line(reinterpret_cast<const quint8*>(three.constData()), 3), QStringLiteral("05 C3 FF"));
        const QByteArray full = Pattern(32, 1);
        const QString line = Firmware::Data_Line(reinterpret_cast<const quint8*>(full.constData()), 32);
        QCOMPARE(line.size(), 95);
        QCOMPARE(QByteArray::fromHex(line.toLatin1()), full);
        QCOMPARE(Firmware::Data_Line(reinterpret_cast<const quint8*>(three.constData()), 1), QStringLiteral("05"));
    }

    // Everything that stops the update before a single update command goes out.
    void refused_before_sending_data()
    {
        // The message column holds the start of the one error dialog expected, since some messages
        // go on with a file name. An empty message means that the update stops without an error
        // dialog.
        QTest::addColumn<QString>("case_name");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown loader") << "unknown loader" << "Cannot open file loader file: Nope.img";
        QTest::newRow("missing loader") << "missing loader" << "Cannot open file loader file: ";
        QTest::newRow("loader too large") << "loader too large" << "Loader file is too large: ";
        QTest::newRow("firmware too large") << "firmware too large" << "Invalid firmware file!";
        QTest::newRow("firmware empty") << "firmware empty" << "Invalid firmware file!";
        QTest::newRow("firmware unreadable") << "firmware unreadable" << "Cannot open firmware file: ";
        QTest::newRow("folder chosen as firmware") << "folder" << "Cannot open firmware file: ";
        QTest::newRow("open dialog cancelled") << "open dialog cancelled" << "";
        QTest::newRow("confirmation: Cancel button") << "confirm default" << "";
        QTest::newRow("confirmation: Escape") << "confirm escape" << "";
        QTest::newRow("one node on the bus") << "one node" << "";
        QTest::newRow("three nodes on the bus") << "three nodes"
                                               << "Cannot upgrade Firmware if more than 1 Footcontroller is "
                                                  "attached to PNR | JWF | Zubrak";
    }
    void refused_before_sending()
    {
        QFETCH(QString, case_name);
        QFETCH(QString, message);
        Start_Sim();
        Connect_To_Sim();
        // A copy, not a reference, so that the comparison at the end shows whether the refused
        // update touched the table.
        const ByteTable<4097> code2_before = Link().CodeArray2;

        // Everything is first set up for an update that would be accepted, then each case spoils
        // one thing, so the refusal can be put down to that thing.
        QString loader = Firmware::Zubrak_Loader_Name;
        qint64 mode = 0;
        Put_Image(Firmware::Zubrak_Loader_Name, Pattern(64, 1));
        QString firmware = Put_File(QStringLiteral("fw.img"), Pattern(500, 2));
        if (case_name == "unknown loader")
            loader = QStringLiteral("Nope.img");
        if (case_name == "missing loader")
            QFile::remove(QDir(resources.path()).filePath(Firmware::Zubrak_Loader_Name));
        // 4098 is one byte more than the code arrays hold. The end-to-end unit test sends exactly
        // 4097, so together they pin the limit; 32778 and 32777 do the same for the firmware.
        if (case_name == "loader too large")
            Put_Image(Firmware::Zubrak_Loader_Name, Pattern(4098, 1));
        if (case_name == "firmware too large")
            firmware = Put_File(QStringLiteral("big.img"), Pattern(32778, 2));
        if (case_name == "firmware empty")
            firmware = Put_File(QStringLiteral("empty.img"), {});
        if (case_name == "firmware unreadable")
            firmware = QDir(files.path()).filePath(QStringLiteral("gone.img"));
        if (case_name == "folder")
            firmware = files.path();
        if (case_name == "one node" || case_name == "three nodes") {
            mode = 1;
            node_count = case_name == "one node" ? 1 : 3;
        }
        if (case_name == "open dialog cancelled")
            Platform::Seam::Queue_Cancel();
        else
            Platform::Seam::Queue_Path(firmware);
        // Queued for all cases, though some are refused before the confirmation comes up. The
        // default button there is Cancel, so an update that wrongly got as far as the confirmation
        // would still not start.
        Platform::Seam::Queue_Answer(case_name == "confirm escape" ? Platform::Answer::Cancel
                                                                    : Platform::Answer::Default);

        // False means that nothing was started. An update that fails after it has begun returns
        // true, as the later tests show.
        QVERIFY(!Link().FirmwareUpdate(loader, QString(), mode));

        const QStringList asked = Platform::Seam::Asked_Messages();
        // A quiet refusal may have shown no dialog or just the confirmation, so the loop accepts
        // either but no other text. With a message, exactly one dialog is allowed, which also
        // proves that the confirmation was not reached.
        if (message.isEmpty()) {
            for (const QString& m : asked)
                QCOMPARE(m, QStringLiteral("You are now ready to upgrade firmware"));
        } else {
            QCOMPARE(asked.size(), 1);
            QVERIFY2(asked[0].startsWith(message), qPrintable(asked[0]));
        }
        // With no foot controller found the selection is cleared with row -1 and the device list
        // is rebuilt once, so the window does not go on showing a device that is gone.
        if (case_name == "one node") {
            QCOMPARE(last_selected, QList<qint64>{-1});
            QCOMPARE(device_list_rebuilds, 1);
        }
        // A refusal must leave the link as it was: still connected, table unchanged, and no update
        // command at the unit.
        QVERIFY(Link().m_b_is_connected);
        QVERIFY(Link().CodeArray2 == code2_before);
        QVERIFY(!Update_Started(sim->Dump()));
    }

    void confirmation_only_goes_on_by_its_update_button()
    {
        Start_Sim();
        Connect_To_Sim();
        Put_Image(Firmware::Zubrak_Loader_Name, Pattern(64, 1));
        Platform::Seam::Queue_Path(Put_File(QStringLiteral("fw.img"), Pattern(100, 2)));
        // Alternate is the Update Firmware button. It is deliberately not the default, so the
        // default answer leaves the unit alone.
        Platform::Seam::Queue_Answer(Platform::Answer::Alternate);
        QVERIFY(Link().FirmwareUpdate(Firmware::Zubrak_Loader_Name, QString(), 0));
        const Platform::Message_Dialog_Spec request = Platform::Seam::Asked()[0].request;
        QCOMPARE(request.default_button, QStringLiteral("Cancel"));
        QCOMPARE(request.alternate_button, QStringLiteral("Update Firmware"));
        // There is no separate cancel button, yet closing with Escape still gives the Cancel
        // answer, which the refusal cases check.
        QVERIFY(request.cancel_button.isEmpty());
        QCOMPARE(request.explanation, QStringLiteral("- Do NOT disconnect during progress !!!"));
    }

    void unit_update_end_to_end()
    {
        Start_Sim();
        Connect_To_Sim();
        // Both sizes are the largest accepted. The loader is 128 full lines of 32 bytes and one
        // single byte; the firmware is 8 * 4096 + 9 bytes, so nine sectors, s0 to s8, with a short
        // last one.
        const QByteArray loader = Pattern(4097, 7);
        const QByteArray firmware = Pattern(32777, 9);
        Put_Image(Firmware::Zubrak_Loader_Name, loader);
        Platform::Seam::Queue_Path(Put_File(QStringLiteral("unit.img"), firmware));
        Platform::Seam::Queue_Answer(Platform::Answer::Alternate);

        Link().FwUpgradeZubrak();

        // The confirmation is the sole dialog, so neither a sector retry nor the question asked
        // during the search for the unit came up.
        QVERIFY2(Platform::Seam::Asked_Messages() == QStringList{"You are now ready to upgrade firmware"},
                 qPrintable(Platform::Seam::Asked_Messages().join(" | ")));
        const QJsonObject dump = sim->Dump();
        const QJsonArray downloads = dump["downloads"].toArray();
        QCOMPARE(downloads.size(), 1);
        const QJsonObject d = downloads[0].toObject();
        QCOMPARE(d["target"].toString(), QStringLiteral("unit"));
        QCOMPARE(d["loaders"].toArray().size(), 1);
        QCOMPARE(UnitSim::Bytes(d["loaders"][0]), loader);
        QCOMPARE(UnitSim::Bytes(d["image"]), firmware);
        QVERIFY(d["reset"].toBool());
        QCOMPARE(d["sectors"].toArray().size(), 9);

        // The last sector carries the final 9 bytes in one line.
        const QStringList received = UnitSim::Received(dump);
        const int s8 = int(received.indexOf(QStringLiteral("s8")));
        QVERIFY(s8 > 0);
        QCOMPARE(received[s8 + 1].size(), 9 * 3 - 1);
        QCOMPARE(received[s8 + 2], QStringLiteral("END"));
        // The first SYNC comes from connecting before the update, so the last one is compared: it
        // must follow the reset, which shows that the handshake was made again.
        QVERIFY(received.lastIndexOf(QStringLiteral("SYNC")) > received.indexOf(QStringLiteral("reset")));

        // Whole 32-byte lines of the loader, then the firmware's bytes.
        QCOMPARE(windows->dialog.maxima.mid(0, 2), (QList<qint64>{128, 32777}));
        QVERIFY(windows->dialog.labels.contains(QStringLiteral("Downloading loader code (1/1)")));

        // Found again as the unit, tables read, windows told.
        QVERIFY(Link().m_b_is_connected);
        QCOMPARE(Link().ConnectString, QStringLiteral("ZUBRAK"));
        QVERIFY(!Link().Flag_Firmware_Update_performed);
        QCOMPARE(distributions, 1);
        QCOMPARE(Link().FwUpgradeMode, 0);
    }

    void foot_controller_update_end_to_end_data()
    {
        QTest::addColumn<bool>("super_user");
        QTest::newRow("ordinary") << false;
        QTest::newRow("super-user") << true;
    }
    void foot_controller_update_end_to_end()
    {
        QFETCH(bool, super_user);
        Start_Sim();
        Connect_To_Sim();
        const QByteArray first = Pattern(33, 4);
        const QByteArray second = Pattern(640, 5);
        const QByteArray firmware = Pattern(100, 6);
        // Just the image for this variant is put in place, so an update that picked the other one
        // would be refused as missing its loader.
        Put_Image(super_user ? Firmware::Foot_Controller_Loader_SU_Name : Firmware::Foot_Controller_Loader_Name,
                  first);
        Put_Image(Firmware::Zubrak_X_Ftctrlr_Loader_Name, second);
        Platform::Seam::Queue_Path(Put_File(QStringLiteral("fc.img"), firmware));
        Platform::Seam::Queue_Answer(Platform::Answer::Alternate);
        // Should the node read not see the controller again, the user stops asking.
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);

        if (super_user)
            Link().FwUpgradeFootctrlrSU();
        else
            Link().FwUpgradeFootctrlr();

        const QJsonObject dump = sim->Dump();
        const QJsonObject d = dump["downloads"].toArray()[0].toObject();
        QCOMPARE(d["target"].toString(), QStringLiteral("node 0012A0B1"));
        // The image given as the first loader goes out first, and the second follows in the same
        // download; their different sizes and seeds would reveal a swap.
        QCOMPARE(UnitSim::Bytes(d["loaders"][0]), first);
        QCOMPARE(UnitSim::Bytes(d["loaders"][1]), second);
        QCOMPARE(UnitSim::Bytes(d["image"]), firmware);
        QVERIFY(d["reset"].toBool());
        QCOMPARE(UnitSim::Bytes(UnitSim::Node(dump, 0)["firmware"]), firmware);

        const QStringList r = UnitSim::Received(dump);
        QVERIFY(r.indexOf(QStringLiteral("remote_exe_dl")) < r.indexOf(QStringLiteral("exe_download")));
        // 100 bytes: four lines of 32, 32, 32 and 4 bytes.
        const int s0 = int(r.indexOf(QStringLiteral("s0")));
        QCOMPARE(r[s0 + 4].size(), 4 * 3 - 1);
        QCOMPARE(r[s0 + 5], QStringLiteral("END"));

        const Recording_Window& w = windows->dialog;
        // Loader stages count whole lines of 32 bytes, so 33 bytes give 1 and 640 give 20, while
        // the firmware stage counts bytes and gets 100.
        QCOMPARE(w.maxima.mid(0, 3), (QList<qint64>{1, 20, 100}));
        QCOMPARE(w.labels.mid(0, 3), (QStringList{"Downloading loader code (1/2)", "Downloading loader code (2/2)...",
                                                  "Downloading firmware..."}));
        QVERIFY(w.labels.contains(QStringLiteral("Programming sector...")));
        // The bar shows the firmware offset of each line.
        const qsizetype first_line = w.values.indexOf(32) - 1;
        // The loader bars end at 1 and 20, so the first 32 belongs to the firmware stage and the
        // value before it is offset 0. If 32 is missing, indexOf gives -1 and first_line becomes
        // -2, which this check catches.
        QVERIFY(first_line >= 0);
        QCOMPARE(w.values.mid(first_line, 4), (QList<qint64>{0, 32, 64, 96}));
        QCOMPARE(Link().FwUpgradeMode, 2);

        QCOMPARE(waits, (QList<QPair<qint64, QString>>{{3, QStringLiteral("Rebooting Foot Controller")}}));
        QCOMPARE(device_list_rebuilds, 1);
        // Both variants come back to the unit itself, not to a loader.
        QVERIFY(Link().m_b_is_connected);
        QCOMPARE(Link().ConnectString, QStringLiteral("ZUBRAK"));
        QVERIFY(!Link().Flag_Firmware_Update_performed);
    }

    void sector_retry_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::newRow("retry resends the sector") << true;
        QTest::newRow("giving up ends the update") << false;
    }
    void sector_retry()
    {
        QFETCH(bool, retry);
        // Sector 2 carries one line that the boot loader refuses the first time.
        QByteArray firmware(3 * 4096, '\x11');
        // Offset 2 * 4096 + 5 * 32 = 8352 is the start of the sixth line of sector 2, so that line
        // begins with AB CD EF. All other bytes are 11, so the simulator's one-time ERR can match
        // no other line. Three bytes replace three, which keeps the size at three full sectors.
        firmware.replace(2 * 4096 + 5 * 32, 3, "\xAB\xCD\xEF");
        Start_Sim({"--reply-once", "AB CD EF=ERR"});
        Connect_To_Sim();
        Put_Image(Firmware::Zubrak_Loader_Name, Pattern(40, 1));
        Platform::Seam::Queue_Path(Put_File(QStringLiteral("fw.img"), firmware));
        Platform::Seam::Queue_Answer(Platform::Answer::Alternate);
        // The second answer goes to the error dialog. Retry is the default button there, unlike in
        // the confirmation, where the default is Cancel.
        Platform::Seam::Queue_Answer(retry ? Platform::Answer::Default : Platform::Answer::Cancel);

        QVERIFY(Link().FirmwareUpdate(Firmware::Zubrak_Loader_Name, QString(), 0));

        const QList<Platform::Seam::Asked_Dialog> asked = Platform::Seam::Asked();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[1].request.message,
                 QStringLiteral("ERROR:\nError upgrading Firmware\nUnit will loose Software if you abort now!"));
        QCOMPARE(asked[1].request.default_button, QStringLiteral("Retry"));
        QVERIFY(asked[1].request.cancel_button.isEmpty());

        const QJsonObject dump = sim->Dump();
        const QStringList r = UnitSim::Received(dump);
        // Sectors already programmed are not sent again: a retry goes back to the start of the
        // failed sector, not of the firmware.
        QCOMPARE(r.count(QStringLiteral("s0")), 1);
        QCOMPARE(r.count(QStringLiteral("s1")), 1);
        const QJsonObject d = dump["downloads"].toArray()[0].toObject();
        if (retry) {
            QCOMPARE(r.count(QStringLiteral("s2")), 2);
            QCOMPARE(UnitSim::Bytes(d["image"]), firmware);
            QVERIFY(d["reset"].toBool());
            QVERIFY(!Link().m_b_error);
        } else {
            // Giving up sends no reset and closes the port.
            QCOMPARE(r.count(QStringLiteral("s2")), 1);
            QVERIFY(!r.contains(QStringLiteral("reset")));
            QVERIFY(Link().m_b_error);
            QVERIFY(!Link().Is_Open());
        }
        // Holds for both rows, because FirmwareUpdate itself does not reconnect, even after
        // success; FwUpgradeZubrak is what ends with a connected unit.
        QCOMPARE(Link().m_i_mode, 0);
        QVERIFY(!Link().m_b_is_connected);
    }

    // Failures that end the update with a message; the procedure still returns, and the link must
    // connect anew.
    void update_ends_with_message_data()
    {
        // In the options, text after the equals sign is the simulator's one-time reply to a
        // matching line, and nothing after it means silence, which leads to the timeout message.
        // An empty last_sent means that the update must end before the first sector is announced.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<qint64>("mode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("last_sent");
        const QString timeout = QStringLiteral("Error: Timeout while communicating with PNR | JWF | Zubrak");
        QTest::newRow("unit stops answering loader code")
            << QStringList{"--reply-once", "5A A5="} << qint64(0) << timeout << "";
        QTest::newRow("boot loader stops answering") << QStringList{"--reply-once", "s1="} << qint64(0) << timeout
                                                     << "s1";
        QTest::newRow("loader code refused")
            << QStringList{"--reply-once", "5A A5=ERR"} << qint64(0)
            << "Error communicating with PNR | JWF | Zubrak" << "";
        QTest::newRow("garbage instead of an echo")
            << QStringList{"--garbage-at", "3"} << qint64(0) << "Error communicating with PNR | JWF | Zubrak" << "";
        QTest::newRow("firmware not for this hardware")
            << QStringList{"--reply-once", "s1=WM"} << qint64(0)
            << "The selected firmware is not compatible with the Hardware" << "reset";
        // The hook still reports a total of 2, so the check before sending passes and the second
        // controller is noticed once remote_exe_dl has gone out. The same message therefore
        // appears here with the update already begun.
        QTest::newRow("two foot controllers")
            << QStringList{"--node", "V68:0012A0B1", "--node", "V62:00330001"} << qint64(1)
            << "Cannot upgrade Firmware if more than 1 Footcontroller is attached to PNR | JWF | Zubrak"
            << "remote_exe_dl";
    }
    void update_ends_with_message()
    {
        QFETCH(QStringList, options);
        QFETCH(qint64, mode);
        QFETCH(QString, message);
        QFETCH(QString, last_sent);
        Start_Sim(options);
        Connect_To_Sim();
        QByteArray loader = Pattern(100, 1);
        // Offset 32 is the start of the loader's second line, so one line goes through normally
        // before the scripted reply to 5A A5 applies.
        loader.replace(32, 2, "\x5A\xA5");
        Put_Image(Firmware::Zubrak_Loader_Name, loader);
        Put_Image(Firmware::Foot_Controller_Loader_Name, loader);
        Put_Image(Firmware::Zubrak_X_Ftctrlr_Loader_Name, loader);
        // 6000 bytes make two sectors, 4096 and 1904 bytes, so s1 exists for the cases that fail
        // there.
        Platform::Seam::Queue_Path(Put_File(QStringLiteral("fw.img"), Pattern(6000, 2)));
        Platform::Seam::Queue_Answer(Platform::Answer::Alternate);

        const QString first = mode == 0 ? Firmware::Zubrak_Loader_Name : Firmware::Foot_Controller_Loader_Name;
        QVERIFY(Link().FirmwareUpdate(first, Firmware::Zubrak_X_Ftctrlr_Loader_Name, mode));

        QCOMPARE(Platform::Seam::Asked_Messages().last(), message);
        QVERIFY(Link().m_b_error);
        QVERIFY(!Link().m_b_is_connected);
        QCOMPARE(Link().m_i_mode, 0);
        QVERIFY(!windows->dialog.Is_Visible());
        const QStringList r = UnitSim::Received(sim->Dump());
        if (!last_sent.isEmpty())
            QCOMPARE(r.last(), last_sent);
        else
            QVERIFY(!r.contains(QStringLiteral("s0")));
    }

    // The line handlers against exact replies, one at a time: each step gives a reply and the line
    // the program must answer with ("" = nothing).
    void handlers_answer_each_reply()
    {
        Fake_Unit peer;
        QVERIFY(peer.Ok());
        ZubrakSerialPort& link = Link();
        // The port is opened without a handshake, and the fields below are filled by hand as they
        // stand when the loader stage begins. 33 loader bytes make two lines, the second with one
        // byte; 4097 firmware bytes make two sectors, the second with one byte.
        QVERIFY(link.Open(peer.Path()));
        link.m_b_is_connected = true;
        link.ConnectString = QStringLiteral("ZUBRAK");
        const QByteArray loader = Pattern(33, 3);
        std::copy(loader.cbegin(), loader.cend(), link.CodeArray1.begin());
        link.m_i_current_array_size = loader.size();
        const QByteArray firmware = Pattern(4097, 8);
        std::copy(firmware.cbegin(), firmware.cend(), link.FirmwareArray.begin());
        link.total_fw_size = firmware.size();
        link.FwUpgradeMode = 0;
        link.m_iArrayIndex = 0;
        link.m_str_last_sent_data.clear();
        link.m_i_mode = 5;
        // The operation must be running first, so that the check at the end shows that the handler
        // itself ended it.
        QVERIFY(link.Begin_Operation());

        // Puts the reply straight into ReceivedLine and calls the handler for the current mode, 5
        // for loader code and 6 for firmware, so that no timing of the port is involved. The count
        // is taken before the call, because the answer has to be told apart from older lines.
        auto reply = [&](const QString& line) {
            const qsizetype before = peer.received.size();
            link.ReceivedLine = line;
            if (link.m_i_mode == 5)
                link.DavDownloadExe();
            else if (link.m_i_mode == 6)
                link.DavDownloadFw();
            // The peer reads through a socket notifier, so events must be pumped before its list
            // grows. A step that expects no answer waits the full 300 ms.
            Platform::Pump_Until([&] { return peer.received.size() > before; }, 300);
            return peer.received.size() > before ? QString::fromLatin1(peer.received.last()) : QString();
        };
        const QString line1 = Firmware::Data_Line(reinterpret_cast<const quint8*>(loader.constData()), 32);
        const QString line2 = Firmware::Data_Line(reinterpret_cast<const quint8*>(loader.constData()) + 32, 1);

        QCOMPARE(reply(""), QString());        // a stray line end is not a reply
        QCOMPARE(reply("OK"), line1);
        QCOMPARE(reply(line1), line2);
        QCOMPARE(reply(line2), QStringLiteral("END"));
        QCOMPARE(reply("OK"), QStringLiteral("END"));  // only DONE ends the stage
        QCOMPARE(reply("DONE"), QStringLiteral("s0"));
        QCOMPARE(link.m_i_mode, 6);
        QString last;
        for (int i = 0; i < 128; ++i)
            last = reply(i == 0 ? QStringLiteral("OK") : last);
        QCOMPARE(last.size(), 95);
        QCOMPARE(reply(last), QStringLiteral("END"));
        QCOMPARE(reply("OK"), QStringLiteral("END"));
        QCOMPARE(reply("PF"), QString());
        QCOMPARE(windows->dialog.labels.last(), QStringLiteral("Programming sector..."));
        QCOMPARE(reply("SD"), QStringLiteral("s1"));
        const QString tail = reply("OK");
        QCOMPARE(tail, Firmware::Data_Line(reinterpret_cast<const quint8*>(firmware.constData()) + 4096, 1));
        // An echo of anything but the outstanding line restarts the sector.
        QCOMPARE(reply(last), QStringLiteral("s1"));
        QCOMPARE(Platform::Seam::Asked().size(), 1);
        // After the restart the same one-byte line comes again, so the position went back to
        // offset 4096, the start of sector 1, and not to the start of the firmware.
        QCOMPARE(reply("OK"), tail);
        QCOMPARE(reply(tail), QStringLiteral("END"));
        QCOMPARE(reply("SD"), QStringLiteral("reset"));
        QVERIFY(link.Operation_Running());
        // The OK to the reset is the end of the update: nothing more is sent, the operation is
        // over and the mode returns to 0.
        QCOMPARE(reply("OK"), QString());
        QVERIFY(!link.Operation_Running());
        QCOMPARE(link.m_i_mode, 0);
        QVERIFY(!link.m_b_error);
    }

    void reconnection_search_can_be_left()
    {
        // The unit takes the update but never answers the handshake again.
        Start_Sim({"--no-identity"});
        // With no identity the handshake would not succeed, so the port is opened directly and the
        // connected flag set by hand to let the update begin.
        QVERIFY(Link().Open(sim->Device_Path()));
        Link().m_b_is_connected = true;
        Put_Image(Firmware::Zubrak_Loader_Name, Pattern(40, 1));
        Platform::Seam::Queue_Path(Put_File(QStringLiteral("fw.img"), Pattern(50, 2)));
        Platform::Seam::Queue_Answer(Platform::Answer::Alternate);
        Platform::Seam::Queue_Answer(Platform::Answer::Default);  // "OK": search again
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);   // stop

        Link().FwUpgradeZubrak();

        const QList<Platform::Seam::Asked_Dialog> asked = Platform::Seam::Asked();
        // One confirmation and two questions from the search: OK starts another search, which
        // fails again and asks again, and Cancel leaves it.
        QCOMPARE(asked.size(), 3);
        for (int i = 1; i < 3; ++i) {
            QCOMPARE(asked[i].request.message, Blinking_Device);
            QCOMPARE(asked[i].request.explanation, QStringLiteral("See users manual for more information"));
            QCOMPARE(asked[i].request.default_button, QStringLiteral("OK"));
            QVERIFY(!asked[i].request.cancel_button.isEmpty());
        }
        // The download itself was complete up to the reset; just the search afterwards failed. The
        // link is then left unconnected and idle, with the update flag cleared.
        QVERIFY(sim->Dump()["downloads"][0]["reset"].toBool());
        QVERIFY(!Link().m_b_is_connected);
        QVERIFY(!Link().Flag_Firmware_Update_performed);
        QCOMPARE(Link().m_i_mode, 0);
    }
};

QTEST_MAIN(Tst_Firmware)
#include "tst_firmware.moc"
