// Configuration files: the byte layout against hand-built files, round trips, older layouts, bad input
// and the open and save commands with their questions and dialogs.
#include "app/App.h"
#include "File_Contents.h"
#include "app/MenuBar.h"
#include "model/ConfigFile.h"
#include "model/SyncHooks.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "SmallDisk.h"

#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// A configuration file assembled byte by byte from the format tables, independent of the writer.
// It records where each part ends so that tests can cut the file at a chosen place.
struct Golden {
    // Helpers append here, so b.size() is the offset of the next field. The end_of_ values are
    // such offsets, recorded while building; inserting bytes into b afterwards makes the later
    // ones wrong.
    QByteArray b;
    qsizetype end_of_names = 0;     // after the loop names
    qsizetype end_of_loops = 0;     // after the loop state of each sound
    qsizetype end_of_tap_names = 0;
    qsizetype end_of_used = 0;      // after the used flags, where the lists begin
    qsizetype end_of_pedals = 0;    // after the expression pedal list
    qsizetype second_song_end = 0;  // after the second song record

    // Keeps the low eight bits of v, so 255 is stored as 0xFF whether or not char is signed.
    void u8(int v) { b.append(char(quint8(v))); }
    // Numbers of four bytes are stored with the highest byte first: 1 becomes 00 00 00 01.
    void u32(quint32 v)
    {
        char x[4];
        qToBigEndian(v, x);
        b.append(x, 4);
    }
    // A length byte followed by the characters, with no terminator. The name must not exceed 255
    // bytes, since the length would no longer fit; the seventh index of the tap names uses that
    // full length.
    void name(const QByteArray& raw)
    {
        u8(int(raw.size()));
        b.append(raw);
    }

    // The constructor fills the three sound tables with these formulas and the tests compute
    // expected values from them, so both sides agree. They differ enough to reveal swapped tables:
    // sound 9, slot 4 gives 31, 37 and 242.
    static int Pc(int s, int k) { return (s * 3 + k) & 0xFF; }
    static int Cc(int s, int k) { return (s + 7 * k) & 0xFF; }
    static int Val(int s, int k) { return 255 - ((s + k) & 0xFF); }

    // Writes all sections whatever the version, so a test can check that the reader stops where
    // the version tells it to. A nonzero song_count is written as given, but two song records
    // follow in any case; a count of 5 therefore promises three records that are not there.
    explicit Golden(int major = 2, int minor = 20, quint32 song_count = 2)
    {
        for (int s = 0; s < 128; ++s)
            for (int k = 0; k < 8; ++k)
                u8(Pc(s, k));
        for (int s = 0; s < 128; ++s)
            for (int k = 0; k < 8; ++k)
                u8(Cc(s, k));
        for (int s = 0; s < 128; ++s)
            for (int k = 0; k < 8; ++k)
                u8(Val(s, k));
        // Only slots 4 to 7 of this table are in the file, which makes 128 * 4 = 512 bytes.
        for (int s = 0; s < 128; ++s)
            for (int k = 4; k < 8; ++k)
                u8(s ^ k);
        for (int i = 0; i < 64; ++i)
            u8(i + 100);
        // Each byte packs two four-bit values: sound i in the low half and sound i + 64 in the
        // high half. 0xA5 gives sound 0 the value 5 and sound 64 the value 10; 0x11 at index 3
        // gives sounds 3 and 67 the value 1.
        for (int i = 0; i < 64; ++i)
            u8(i == 0 ? 0xA5 : i == 3 ? 0x11 : 0);
        Q_ASSERT(b.size() == 3712);
        for (int i = 0; i < 32; ++i)
            u8(i == 0 ? 0x38 : i == 16 ? 255 : i);
        for (int i = 0; i < 32; ++i)
            u8(i * 2);
        // This block starts at 3776, so the version pair at its indices 62 and 63 lies at file
        // offsets 3838 and 3839. Several tests read those two offsets directly.
        for (int i = 0; i < 64; ++i)
            u8(i == 62 ? major : i == 63 ? minor : i);
        Q_ASSERT(b.size() == 3840);
        // Sixteen records of 32 bytes. The value wraps at 256, so record 8 repeats record 0.
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 32; ++j)
                u8((i * 32 + j) & 0xFF);
        Q_ASSERT(b.size() == 4352);
        // Names begin at offset 4352, and from here on offsets depend on name lengths. The samples
        // cover a plain name, a Mac Roman accent (0x8E is é), one of 16 characters and unnamed
        // sounds.
        for (int s = 0; s < 128; ++s)
            name(s == 0 ? QByteArray("Clean") : s == 1 ? QByteArray("Caf\x8E") : s == 2 ? QByteArray(16, 'L')
                                                                                      : QByteArray());
        for (int i = 0; i < 8; ++i)
            name(i == 0 ? QByteArray("Amp") : i == 2 ? QByteArray("Delay") : QByteArray());
        for (int i = 0; i < 8; ++i)
            name(QByteArray("Loop ") + char('A' + i));
        end_of_names = b.size();

        for (int s = 0; s < 128; ++s)
            u8(s ^ 0x5A);
        end_of_loops = b.size();
        for (int i = 0; i < 8; ++i)
            name(i == 0 ? QByteArray("Tap") : i == 7 ? QByteArray(255, 'x') : QByteArray());
        end_of_tap_names = b.size();

        // From here to end_of_used come the tempo, lowest value, percentage, pedal target and used
        // tables, 4224 bytes in all. Sound 5 alone has nonzero lowest values, such as 0x83 in slot
        // 3.
        for (int s = 0; s < 128; ++s)
            for (int k = 0; k < 8; ++k)
                u8((s + k) % 200);
        for (int s = 0; s < 128; ++s)
            for (int k = 0; k < 8; ++k)
                u8(s == 5 ? (k | 0x80) : 0);
        for (int s = 0; s < 128; ++s)
            for (int k = 0; k < 8; ++k)
                u8(50 + k);
        for (int s = 0; s < 128; ++s) {
            // Two pedal targets per sound. All ones in the first target of sound 0 is what the
            // model knows as No_Device_ID.
            u32(s == 0 ? 0xFFFFFFFFu : quint32(s));
            u32(s == 0 ? 7u : 0x01020304u);
        }
        for (int s = 0; s < 128; ++s)
            u8(s % 3 == 0 ? 1 : 0);
        end_of_used = b.size();

        // Lists start with a four-byte count. A foot controller record takes 7 bytes, so with one
        // record the pedal count lies at end_of_used + 11, an offset that other tests rely on.
        u32(1);  // foot controller, in file order: ID, model, mode, lowest, tap, tuner, special
        for (int v : {1, 3, 0, 1, 4, 5, 6})
            u8(v);
        u32(2);  // expression pedals: ID, mode, device, controller
        u8(0), u8(1), u32(0x10), u8(11);
        u8(1), u8(2), u32(0xFFFFFFFFu), u8(255);
        end_of_pedals = b.size();
        // In the first record, counted from end_of_pedals, the count takes 0 to 3, the ID 4 to 7,
        // the name length 8 and "Amp" 9 to 11. Manufacturer is then at 12, model at 13 and slot at
        // 16, which are the places the refusal tests patch.
        u32(2);  // devices: ID, name, manufacturer, model, channel, lowest, slot, special
        u32(0x01020304u), name("Amp"), u8(0), u8(1), u8(5), u8(1), u32(1), u8(2);
        u32(9), name(""), u8(0), u8(0), u8(15), u8(0), u32(7), u8(0);
        u32(song_count);  // songs: ID, name, sort word, song select, ten switches
        if (song_count > 0) {
            u32(3), name("Intro"), u32(0xDEADBEEFu), u8(17);
            for (int i = 0; i < 10; ++i)
                u8(i);
            // Repeats ID 3 of the first song on purpose, as the reader must keep both records.
            u32(3), name(QByteArray(20, 's')), u32(0), u8(255);
            for (int i = 0; i < 10; ++i)
                u8(254);
        }
        second_song_end = b.size();
        u32(1);  // setlists: ID, name, sort word, 100 song IDs
        u32(4), name("Gig"), u32(1);
        // Song IDs in a setlist take one byte each, unlike the four-byte ID of the song record
        // itself.
        for (int i = 0; i < 100; ++i)
            u8(i < 2 ? 3 : 255);
    }
};

QByteArray Snapshot()
{
    // Starts from the bytes a file would hold, then adds model state that a file leaves out:
    // special functions of slots 0 to 3, all 128 switch settings instead of the first 64, and the
    // device counter. Without these additions, a refused open that touched them would go
    // unnoticed.
    KelmiranApp& a = App();
    QByteArray s = ConfigFile::Write(ConfigFile::Capture(a));
    for (const auto& p : a.Presets_Array)
        s.append(reinterpret_cast<const char*>(p->PC_Special_Function_Array.data()), 4);
    s.append(reinterpret_cast<const char*>(a.SW_Settings_Array.data()), 128);
    s.append(QString::number(a.Highest_Device_Index_Number).toLatin1());
    return s;
}

}  // namespace

// Tests of the byte format call ConfigFile directly on a Content, while tests of the commands go
// through App(). Dialogs and messages are replaced by Platform::Seam: a test queues its paths,
// cancels and answers first, runs the command, then looks at what was asked. The application
// instance and the temporary folder are new for each test row.
class TestConfigFile : public QObject {
    Q_OBJECT

    QScopedPointer<QTemporaryDir> m_dir;

    QString Path(const QString& name) const { return m_dir->filePath(name); }

    QString Put(const QString& name, const QByteArray& bytes) const
    {
        // Replaces a file of the same name. A failed write aborts the whole run, since a test on
        // an incomplete file would prove nothing. The file is closed when f goes out of scope,
        // before a caller can open the returned path.
        QFile f(Path(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write test file");
        return Path(name);
    }

    // Opens a file through the command with the Save item clear, so no question comes first.
    static void Open(const QString& path)
    {
        // The flag belongs to one window, so it is cleared for the window that File_Open acts on.
        // The path has to be queued before the command runs.
        App().Set_Item_Flag(App().m_i_last_selected_window, QStringLiteral("FileSave"), false);
        Platform::Seam::Queue_Path(path);
        App().File_Open();
    }

    // Saves to `path` as File > Save does; the bytes written.
    static QByteArray Saved_Bytes(const QString& path)
    {
        // With File set and Flag_SaveAs clear, File_Save needs no dialog. The model's File stays
        // at this path afterwards.
        return Saved_Contents(path, [&path] {
            App().File = path;
            App().Flag_SaveAs = false;
            return App().File_Save();
        });
    }

    // What a test needs of the model whether or not the construction has filled it yet.
    static void Prepare_Model()
    {
        // Tops up the lists to the sizes the tests index into and leaves existing entries alone,
        // so it works on a filled model as well as an empty one.
        KelmiranApp& a = App();
        while (a.Presets_Array.size() < 128)
            a.Presets_Array.append(std::make_shared<Preset>());
        while (a.FC_default_settings_Array.size() < 16)
            a.FC_default_settings_Array.append(std::make_shared<NodeInfo>());
        if (a.Foot_Controler_Settings_Array.isEmpty())
            a.Foot_Controler_Settings_Array.append(std::make_shared<Foot_Controler_Settings>());
        while (a.Expression_Pedal_Settings_Array.size() < 2)
            a.Expression_Pedal_Settings_Array.append(std::make_shared<Expression_Pedal_Settings>());
        // Two makers with two models each, so that IDs 0 and 1, used by both Golden and
        // Fill_Model, refer to something. A file naming an unknown maker or model is refused.
        if (a.Manufacturers_Array.isEmpty()) {
            for (int m = 0; m < 2; ++m) {
                auto maker = std::make_shared<Manufacturer>();
                maker->Manufacturer_ID = byte(m);
                for (int k = 0; k < 2; ++k)
                    maker->Model.append(std::make_shared<::Model>());
                a.Manufacturers_Array.append(maker);
            }
        }
        if (!a.Menu_Bar_Main)
            a.Menu_Bar_Main = new MenuBar(&a);
        if (!a.Menu_Bar_Easy_Setup)
            a.Menu_Bar_Easy_Setup = new MenuBar(&a);
        // Window 0 makes the commands usable; with 255, the value while starting, File_Open just
        // beeps.
        a.m_i_last_selected_window = 0;
        a.File.clear();
        a.File_Name = QStringLiteral("Untitled");
        a.Flag_SaveAs = false;
        a.CancelQuit_Flag = false;
    }

    // Fills the model with varied values in every field the file carries.
    static void Fill_Model(quint32 seed)
    {
        // The same seed gives the same model because the calls to rng come in a fixed order.
        // Different seeds, such as 7 and 8 in the round trip, give models that differ widely.
        QRandomGenerator rng(seed);
        KelmiranApp& a = App();
        auto any = [&] { return byte(rng.bounded(256)); };
        for (int s = 0; s < 128; ++s) {
            Preset& p = *a.Presets_Array[s];
            for (int k = 0; k < 8; ++k) {
                p.PC_Numbers_Array[k] = any();
                p.CC_Numbers_Array[k] = any();
                p.CC_Values_Array[k] = any();
                p.PC_Special_Function_Array[k] = any();
                p.BPM_Numbers_Array[k] = any();
                p.CC_Scale_Lowest_Val_Array[k] = any();
                p.CC_Scale_Percent_Array[k] = any();
            }
            // Limited to four bits because the file stores no more; higher bits would be lost and
            // break the round trip.
            p.R_Local_Values = any() & 0x0F;
            p.R_Values = any();
            p.Used = rng.bounded(2);
            // Sounds whose number divides by 5 get No_Device_ID as second target, so that special
            // value goes through the file too.
            p.Exp_Pedal_Device_ID = {rng.generate(), s % 5 ? rng.generate() : No_Device_ID};
            // The accented letters exist in Mac Roman and so survive saving. Every fourth sound
            // stays unnamed to mix zero-length names with others.
            p.Name = s % 4 ? QStringLiteral("Sound %1 \u00e9\u00fc").arg(s) : QString();
        }
        for (byte& b : a.SW_Settings_Array)
            b = any();
        for (byte& b : a.PC_Settings_Array)
            b = any();
        for (byte& b : a.R_Settings_Array)
            b = any();
        for (byte& b : a.Basic_Settings_Array)
            b = any();
        for (const auto& n : a.FC_default_settings_Array)
            for (byte& b : n->FC_Settings_Array)
                b = any();
        // Index 3 of the tap relay names has 255 characters, the most a length byte can express.
        for (int i = 0; i < 8; ++i) {
            a.Slot_Names_Array[i] = QStringLiteral("Slot %1").arg(i);
            a.R_Names_Array[i] = QStringLiteral("Loop %1").arg(i);
            a.R_Local_Names_Array[i] = i == 3 ? QString(255, QLatin1Char('t')) : QString();
        }
        a.Foot_Controler_Settings_Array = {std::make_shared<Foot_Controler_Settings>(
            Foot_Controler_Settings{1, 2, 3, 4, 5, 6, 7})};
        // The struct's member order differs from the file's: the device ID is the second member
        // here but the third field of a stored record.
        a.Expression_Pedal_Settings_Array = {
            std::make_shared<Expression_Pedal_Settings>(Expression_Pedal_Settings{0, 0x10, 11, 1}),
            std::make_shared<Expression_Pedal_Settings>(Expression_Pedal_Settings{1, No_Device_ID, 255, 3})};
        a.Device_Settings_Array.clear();
        // Eight devices, as a file with nine is refused. The slots run from 7 down to 0, so each
        // is used once, and the reversed order shows whether list position and slot are kept
        // apart. IDs run 1, 1001 up to 7001.
        for (int d = 0; d < 8; ++d) {
            auto dev = std::make_shared<Device_Settings>();
            dev->ID = quint32(d * 1000 + 1);
            dev->Name = QStringLiteral("Device %1").arg(d);
            dev->Manufacturer_ID = byte(d % 2);
            dev->Model_ID = byte(d % 2);
            dev->Midi_Channel = byte(d);
            dev->Order_Stored_in_Zubrak = quint32(7 - d);
            dev->Lowest_Preset_No = byte(d % 2);
            dev->Special_Function = byte(d);
            a.Device_Settings_Array.append(dev);
        }
        a.Songs_Array.clear();
        // Song IDs are 1 to 100, and the setlists below pick from that same range, so their
        // entries refer to existing songs. The last entry of each setlist is 255.
        for (int s = 0; s < 100; ++s) {
            auto song = std::make_shared<Song>();
            song->ID = quint32(s + 1);
            song->Name = QStringLiteral("Song %1").arg(s);
            song->xxxsort_order = rng.generate();
            song->Song_Select_CC_No = any();
            for (byte& b : song->Presets)
                b = any();
            a.Songs_Array.append(song);
        }
        a.Setlists_Array.clear();
        for (int l = 0; l < 5; ++l) {
            auto list = std::make_shared<Setlist>();
            list->ID = quint32(l + 1);
            list->Name = QStringLiteral("Setlist %1").arg(l);
            for (int i = 0; i < 100; ++i)
                list->Song_ID[i] = i < 99 ? byte(rng.bounded(100) + 1) : 255;
            a.Setlists_Array.append(list);
        }
    }

    // Opens `path` over a filled model and checks that a message refused it and nothing changed.
    static void Expect_Refused(const QString& path, const QString& why)
    {
        // A failing check returns from this helper and not from the calling test, so callers
        // should have nothing after it that depends on its success.
        KelmiranApp& a = App();
        Fill_Model(3);
        a.File = QStringLiteral("/somewhere/Current.hcf");
        a.File_Name = QStringLiteral("Current");
        // Cleared first because a successful open sets this flag; finding it still clear at the
        // end is part of the proof that nothing happened.
        a.Set_Item_Flag(0, QStringLiteral("FileUpdateZubrak"), false);
        const QByteArray before = Snapshot();
        // Keeps the list with its song pointers. Comparing it later also detects a list rebuilt
        // from equal songs, which the byte snapshot would miss.
        const auto songs = a.Songs_Array;

        Platform::Seam::Queue_Path(path);
        a.File_Open();

        const auto asked = Platform::Seam::Asked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].request.icon, Platform::Icon::Stop);
        QVERIFY(asked[0].request.message.contains(QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"')));
        // Message and explanation are joined because the reason may stand in either of them.
        const QString said = asked[0].request.message + QLatin1Char(' ') + asked[0].request.explanation;
        QVERIFY2(said.contains(why), qPrintable(said));
        QVERIFY(asked[0].request.explanation.endsWith(QStringLiteral("The configuration was not changed.")));
        QCOMPARE(Snapshot(), before);
        QCOMPARE(a.Songs_Array, songs);
        QCOMPARE(a.File, QStringLiteral("/somewhere/Current.hcf"));
        QCOMPARE(a.File_Name, QStringLiteral("Current"));
        QCOMPARE(a.Flag_Opening_File, false);
        QCOMPARE(a.Flag_PopUp_Message, false);
        QCOMPARE(a.Flag_Preset_from_HD_is_loaded, false);
        QCOMPARE(a.Item_Flag(0, QStringLiteral("FileUpdateZubrak")), false);
    }

private slots:
    void init()
    {
        // Qt Test calls init before each data row as well, so rows share no model, queued answer
        // or file. The discard must precede Prepare_Model, which fills the new instance.
        App_Discard_Instance();
        Prepare_Model();
        Platform::Seam::Enable();
        Platform::Seam::Clear();
        Platform::Seam::Enable_Files();
        Platform::Seam::Clear_Files();
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void cleanup()
    {
        App_Discard_Instance();
        m_dir.reset();
    }

    // A file built by hand from the format opens to the expected model, and saving that model gives
    // the same bytes back.
    void goldenFileOpensAndSavesBack()
    {
        KelmiranApp& a = App();
        // Marker values in places the file does not carry: special-function slot 0 and switch
        // settings from index 64 up. They must still be there after the open.
        for (const auto& p : a.Presets_Array)
            p->PC_Special_Function_Array[0] = 77;
        a.SW_Settings_Array[64] = 99;
        a.SW_Settings_Array[127] = 98;

        const Golden g;
        Open(Put(QStringLiteral("Live Rig.hcf"), g.b));
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
        QCOMPARE(a.File, Path(QStringLiteral("Live Rig.hcf")));
        QCOMPARE(a.File_Name, QStringLiteral("Live Rig"));

        // For sound 9 the formulas give program numbers 27 + k, controllers 9 + 7k and values 246
        // - k, so each slot and each table is told apart.
        const Preset& p9 = *a.Presets_Array[9];
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(int(p9.PC_Numbers_Array[k]), Golden::Pc(9, k));
            QCOMPARE(int(p9.CC_Numbers_Array[k]), Golden::Cc(9, k));
            QCOMPARE(int(p9.CC_Values_Array[k]), Golden::Val(9, k));
            QCOMPARE(int(p9.BPM_Numbers_Array[k]), (9 + k) % 200);
            QCOMPARE(int(p9.CC_Scale_Percent_Array[k]), 50 + k);
        }
        QCOMPARE(int(a.Presets_Array[5]->CC_Scale_Lowest_Val_Array[3]), 0x83);
        // Slot 6 is in the file, as 9 ^ 6 = 15, while slot 0 of the same array keeps its marker.
        QCOMPARE(int(p9.PC_Special_Function_Array[6]), 9 ^ 6);
        QCOMPARE(int(p9.PC_Special_Function_Array[0]), 77);  // slots 0-3 are not in the file
        QCOMPARE(int(a.SW_Settings_Array[63]), 163);
        QCOMPARE(int(a.SW_Settings_Array[64]), 99);
        QCOMPARE(int(a.SW_Settings_Array[127]), 98);
        QCOMPARE(int(a.Presets_Array[0]->R_Local_Values), 5);
        QCOMPARE(int(a.Presets_Array[64]->R_Local_Values), 10);
        QCOMPARE(int(a.Presets_Array[3]->R_Local_Values), 1);
        QCOMPARE(int(a.Presets_Array[67]->R_Local_Values), 1);
        QCOMPARE(int(a.PC_Settings_Array[0]), 0x38);
        QCOMPARE(int(a.PC_Settings_Array[16]), 255);
        QCOMPARE(int(a.R_Settings_Array[31]), 62);
        QCOMPARE(int(a.Basic_Settings_Array[61]), 61);
        QCOMPARE(int(a.Basic_Settings_Array[62]), 2);
        QCOMPARE(int(a.Basic_Settings_Array[63]), 20);
        // Record 2, byte 5 holds 2 * 32 + 5 = 69, which proves that records are 32 bytes apart.
        QCOMPARE(int(a.FC_default_settings_Array[2]->FC_Settings_Array[5]), 2 * 32 + 5);
        QCOMPARE(a.Presets_Array[0]->Name, QStringLiteral("Clean"));
        QCOMPARE(a.Presets_Array[1]->Name, QStringLiteral("Caf\u00e9"));
        QCOMPARE(a.Presets_Array[2]->Name, QString(16, QLatin1Char('L')));
        QCOMPARE(a.Presets_Array[3]->Name, QString());
        QCOMPARE(a.Slot_Names_Array, QStringList({"Amp", "", "Delay", "", "", "", "", ""}));
        QCOMPARE(a.R_Names_Array[7], QStringLiteral("Loop H"));
        // Sound 100 expects 100 ^ 0x5A = 62.
        QCOMPARE(int(a.Presets_Array[100]->R_Values), 100 ^ 0x5A);
        QCOMPARE(a.R_Local_Names_Array[0], QStringLiteral("Tap"));
        QCOMPARE(a.R_Local_Names_Array[7], QString(255, QLatin1Char('x')));
        QCOMPARE(a.Presets_Array[0]->Exp_Pedal_Device_ID[0], No_Device_ID);
        QCOMPARE(a.Presets_Array[0]->Exp_Pedal_Device_ID[1], 7u);
        QCOMPARE(a.Presets_Array[8]->Exp_Pedal_Device_ID[1], 0x01020304u);
        // Used was written as 1 for sounds divisible by 3, so 9 is used and 10 is not.
        QCOMPARE(a.Presets_Array[9]->Used, true);
        QCOMPARE(a.Presets_Array[10]->Used, false);

        QCOMPARE(a.Foot_Controler_Settings_Array.size(), 1);
        const Foot_Controler_Settings& fc = *a.Foot_Controler_Settings_Array[0];
        QCOMPARE(QList<int>({fc.ID, fc.Model_ID, fc.Operation_Mode_ID, fc.Lowest_No, fc.Default_Tap_SW_No,
                             fc.Default_Tuner_SW_No, fc.Spez_Function}),
                 QList<int>({1, 3, 0, 1, 4, 5, 6}));
        QCOMPARE(a.Expression_Pedal_Settings_Array.size(), 2);
        QCOMPARE(int(a.Expression_Pedal_Settings_Array[0]->Operation_Mode_ID), 1);
        QCOMPARE(a.Expression_Pedal_Settings_Array[0]->Rel_Device_ID, 0x10u);
        QCOMPARE(int(a.Expression_Pedal_Settings_Array[0]->CC_No), 11);
        QCOMPARE(a.Expression_Pedal_Settings_Array[1]->Rel_Device_ID, No_Device_ID);
        QCOMPARE(a.Device_Settings_Array.size(), 2);
        const Device_Settings& amp = *a.Device_Settings_Array[0];
        QCOMPARE(amp.ID, 0x01020304u);
        QCOMPARE(amp.Name, QStringLiteral("Amp"));
        // The last value, the lowest bank select number, has no field in the record and must be 0
        // after reading; the same goes for the bank select flag, which must be false.
        QCOMPARE(QList<int>({amp.Manufacturer_ID, amp.Model_ID, amp.Midi_Channel, amp.Lowest_Preset_No,
                             int(amp.Order_Stored_in_Zubrak), amp.Special_Function, amp.Lowest_Bank_Select_No}),
                 QList<int>({0, 1, 5, 1, 1, 2, 0}));
        QCOMPARE(amp.Uses_CC_32_as_Bank_Select, false);
        QCOMPARE(a.Device_Settings_Array[1]->Name, QString());
        QCOMPARE(a.Device_Settings_Array[1]->Order_Stored_in_Zubrak, 7u);
        QCOMPARE(a.Songs_Array.size(), 2);  // the same ID twice: both stay
        QCOMPARE(a.Songs_Array[0]->ID, 3u);
        QCOMPARE(a.Songs_Array[1]->ID, 3u);
        QCOMPARE(a.Songs_Array[0]->Name, QStringLiteral("Intro"));
        QCOMPARE(a.Songs_Array[0]->xxxsort_order, 0xDEADBEEFu);
        QCOMPARE(int(a.Songs_Array[0]->Song_Select_CC_No), 17);
        QCOMPARE(int(a.Songs_Array[0]->Presets[9]), 9);
        QCOMPARE(a.Songs_Array[1]->Name.size(), 20);
        QCOMPARE(a.Setlists_Array.size(), 1);
        QCOMPARE(a.Setlists_Array[0]->Name, QStringLiteral("Gig"));
        QCOMPARE(int(a.Setlists_Array[0]->Song_ID[1]), 3);
        QCOMPARE(int(a.Setlists_Array[0]->Song_ID[2]), 255);

        QCOMPARE(a.Flag_Preset_from_HD_is_loaded, true);
        QCOMPARE(a.Flag_Opening_File, false);
        QCOMPARE(a.Flag_SaveAs, false);
        // An open leaves nothing to save but something to send: the model matches the file, while
        // the unit has not received it yet.
        QCOMPARE(a.Item_Flag(0, QStringLiteral("FileSave")), false);
        QCOMPARE(a.Item_Flag(0, QStringLiteral("FileUpdateZubrak")), true);

        // Any loss on reading, such as a dropped duplicate song or a changed accent, would show as
        // a byte difference here.
        QCOMPARE(Saved_Bytes(Path(QStringLiteral("again.hcf"))), g.b);
    }

    // Save, open, save: identical bytes, for a configuration that fills every field.
    void roundTripGivesIdenticalBytes()
    {
        Fill_Model(7);
        const QByteArray first = Saved_Bytes(Path(QStringLiteral("one.hcf")));
        // Fill_Model put random bytes into the version pair, so these two values must come from
        // the save itself.
        QCOMPARE(first.mid(3838, 2), QByteArray("\x02\x14", 2));  // the version bytes, 2 and 20

        Fill_Model(8);  // the open must replace everything the file carries
        Open(Path(QStringLiteral("one.hcf")));
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
        QCOMPARE(App().Songs_Array.size(), 100);
        QCOMPARE(Saved_Bytes(Path(QStringLiteral("two.hcf"))), first);
    }

    void emptyConfigurationHasTheDocumentedSize()
    {
        KelmiranApp& a = App();
        // Everything of variable length is emptied, which leaves the smallest file that still has
        // one foot controller and two pedal records.
        for (const auto& p : a.Presets_Array)
            p->Name.clear();
        a.Slot_Names_Array = a.R_Names_Array = a.R_Local_Names_Array = QStringList(8, QString());
        a.Foot_Controler_Settings_Array = {std::make_shared<Foot_Controler_Settings>()};
        a.Expression_Pedal_Settings_Array = {std::make_shared<Expression_Pedal_Settings>(),
                                             std::make_shared<Expression_Pedal_Settings>()};
        a.Device_Settings_Array.clear();
        a.Songs_Array.clear();
        a.Setlists_Array.clear();
        a.Presets_Array[3]->R_Local_Values = 1;
        // 18 is binary 10010, so its low four bits are 2. Sound 67 uses the high half of packed
        // byte 3 and sound 3 the low half with 1, which gives 0x21.
        a.Presets_Array[67]->R_Local_Values = 18;  // only the low four bits are stored
        const QByteArray file = ConfigFile::Write(ConfigFile::Capture(a));
        // 4352 bytes of fixed tables, 144 name lengths, 128 loop states, 8 tap name lengths, 4224
        // bytes up to the used flags, 11 for one foot controller, 18 for two pedals and 12 for
        // three zero counts make 8897.
        QCOMPARE(file.size(), 8897);
        QCOMPARE(int(file.at(3648 + 3)), 0x21);
    }

    // A list with count 0 gives what a new configuration holds in it: no devices, songs or
    // setlists, the start-up's foot controller and pedal records. Nothing of the configuration open
    // before may stay, and the lists after it still read.
    void zeroCountLists_data()
    {
        QTest::addColumn<int>("list");  // 0 foot controllers, 1 pedals, 2 devices, 3 songs, 4 setlists
        QTest::newRow("foot controllers") << 0;
        QTest::newRow("expression pedals") << 1;
        QTest::newRow("devices") << 2;
        QTest::newRow("songs") << 3;
        QTest::newRow("setlists") << 4;
    }
    void zeroCountLists()
    {
        QFETCH(int, list);
        KelmiranApp& a = App();
        Fill_Model(11);
        // This file is written directly and not by File_Save, and Fill_Model left random bytes in
        // the version pair. They must be set, because an older version would make the reader stop
        // before the lists.
        a.Basic_Settings_Array[62] = ConfigFile::Format_Major;
        a.Basic_Settings_Array[63] = ConfigFile::Format_Minor;
        ConfigFile::Content file = ConfigFile::Capture(a);
        // One record per list, unlike those in the open model: foot controller ID 9 instead of 1,
        // and one song instead of 100. A record left over from before would therefore show. The
        // songs, setlists and devices are copies, so the content is independent of the model.
        file.Foot_Controllers = {std::make_shared<Foot_Controler_Settings>(Foot_Controler_Settings{9, 1, 0, 0, 0, 0, 0})};
        file.Songs = {std::make_shared<Song>(*a.Songs_Array[4])};
        file.Setlists = {std::make_shared<Setlist>(*a.Setlists_Array[2])};
        file.Devices = {std::make_shared<Device_Settings>(*a.Device_Settings_Array[1])};
        // Empties one list and keeps the others, so a reader that took a wrong number of bytes for
        // the empty list would misread those after it.
        switch (list) {
        case 0: file.Foot_Controllers.clear(); break;
        case 1: file.Expression_Pedals.clear(); break;
        case 2: file.Devices.clear(); break;
        case 3: file.Songs.clear(); break;
        case 4: file.Setlists.clear(); break;
        }
        const QByteArray bytes = ConfigFile::Write(file);

        Open(Put(QStringLiteral("zero.hcf"), bytes));
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        // Saved again: the file's bytes, with a new configuration's records for the empty list.
        ConfigFile::Content fresh = file;
        if (list == 0)
            fresh.Foot_Controllers = {KelmiranApp::New_Foot_Controller()};
        if (list == 1)
            fresh.Expression_Pedals = KelmiranApp::New_Expression_Pedals();
        QCOMPARE(a.Foot_Controler_Settings_Array.size(), 1);
        QCOMPARE(a.Expression_Pedal_Settings_Array.size(), 2);
        // Comparing the written bytes covers all lists and tables at once, including those the
        // zero count should not affect.
        QCOMPARE(ConfigFile::Write(ConfigFile::Capture(a)), ConfigFile::Write(fresh));
    }

    // More than one foot controller record: all are kept, the first is the primary one, and a save
    // writes them back unchanged.
    void extraFootControllerRecordsAreKept()
    {
        KelmiranApp& a = App();
        Golden g;
        char three[4];
        qToBigEndian(quint32(3), three);
        // Replaces the count 1 by 3 in place. The size stays the same, so the offset used by the
        // following insertion is still right.
        g.b.replace(g.end_of_used, 4, QByteArray(three, 4));
        // Skips the four-byte count and the first 7-byte record, then adds two records with IDs 2
        // and 3. The length 14 is given explicitly because the data contains zero bytes, where a
        // plain C string would end.
        g.b.insert(g.end_of_used + 4 + 7, QByteArray("\x02\x01\x01\x00\x02\x03\x00\x03\x02\x02\x01\x05\x06\x07", 14));
        Open(Put(QStringLiteral("three.hcf"), g.b));
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
        QCOMPARE(a.Foot_Controler_Settings_Array.size(), 3);
        QCOMPARE(int(a.Foot_Controler_Settings_Array[0]->Model_ID), 3);
        QCOMPARE(int(a.Foot_Controler_Settings_Array[2]->ID), 3);
        QCOMPARE(int(a.Foot_Controler_Settings_Array[2]->Spez_Function), 7);
        // The pedal list follows directly, so its first target shows that all three records were
        // consumed.
        QCOMPARE(a.Expression_Pedal_Settings_Array[0]->Rel_Device_ID, 0x10u);
        QCOMPARE(Saved_Bytes(Path(QStringLiteral("three again.hcf"))), g.b);
    }

    void namesAreLimitedAndMappedToMacRoman_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("five letters") << QStringLiteral("Clean") << QByteArray("Clean");
        QTest::newRow("accent") << QStringLiteral("Caf\u00e9") << QByteArray("Caf\x8E");
        // A letter e followed by a combining accent must be stored as the single byte for é, the
        // same as the composed form above.
        QTest::newRow("decomposed accent") << QStringLiteral("Cafe\u0301") << QByteArray("Caf\x8E");
        // Each character without a Mac Roman code becomes one question mark, so the length stays
        // four.
        QTest::newRow("no Mac Roman form") << QStringLiteral("A\u65e5\u672cB") << QByteArray("A??B");
        // 300 characters are cut to 255, the limit of the length byte.
        QTest::newRow("too long") << QString(300, QLatin1Char('z')) << QByteArray(255, 'z');
    }
    void namesAreLimitedAndMappedToMacRoman()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, stored);
        QCOMPARE(ConfigFile::Encode_Name(name), stored);

        // In the file: the length byte, then the bytes, and the next name right after.
        KelmiranApp& a = App();
        for (const auto& p : a.Presets_Array)
            p->Name.clear();
        a.Presets_Array[0]->Name = name;
        a.Presets_Array[1]->Name = QStringLiteral("N");
        const QByteArray file = ConfigFile::Write(ConfigFile::Capture(a));
        // Read through quint8 because a stored 255 could otherwise come out as -1.
        QCOMPARE(int(quint8(file.at(4352))), stored.size());
        QCOMPARE(file.mid(4353, stored.size()), stored);
        // The second name must start right behind the first: at 4358 after "Clean", at 4608 after
        // a name of 255 bytes. A length byte that disagreed with the stored characters would break
        // this.
        QCOMPARE(file.mid(4353 + stored.size(), 2), QByteArray("\x01N"));
    }

    // How far the reader goes is decided by the file's own version bytes.
    void versionGates_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("loops");     // loop states and tap relay names
        QTest::addColumn<bool>("version2");  // tempo, scaling, pedals, used flags and the lists
        // The rows sit on both sides of the limits: loop states begin with 1.40, the tempo tables
        // and lists with 2.0. Version 0.0 is an exception, as it is read with loop states although
        // it is below 1.40.
        QTest::newRow("1.39") << 1 << 39 << false << false;
        QTest::newRow("1.40") << 1 << 40 << true << false;
        QTest::newRow("0.0") << 0 << 0 << true << false;
        QTest::newRow("2.0") << 2 << 0 << true << true;
        QTest::newRow("2.20") << 2 << 20 << true << true;
        QTest::newRow("3.1") << 3 << 1 << true << true;
    }
    void versionGates()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(bool, loops);
        QFETCH(bool, version2);
        ConfigFile::Content c;
        // Values that must be gone after reading. They would show if the reader left a section
        // untouched because the file is too old to have it.
        for (Preset& p : c.Presets) {
            p.R_Values = 0xEE;
            p.BPM_Numbers_Array.fill(0xEE);
        }
        c.R_Local_Names[0] = QStringLiteral("before");
        const auto kept_songs = RefList<Song>{std::make_shared<Song>()};
        c.Songs = kept_songs;

        QString problem;
        // The bytes after the last section of an older version are still present, and Read must
        // accept the file without a complaint about them. The manufacturers are passed in so that
        // device records can be checked against them.
        QVERIFY2(ConfigFile::Read(Golden(major, minor).b, c, App().Manufacturers_Array, &problem),
                 qPrintable(problem));
        QCOMPARE(int(c.Basic_Settings[62]), major);
        QCOMPARE(int(c.Basic_Settings[63]), minor);
        QCOMPARE(c.Slot_Names[2], QStringLiteral("Delay"));
        // Without loop states the value comes from special-function slot 4, which Golden wrote as
        // s ^ 4. Sound 100 gives 96 there, and 62 when the file has its own loop states.
        QCOMPARE(int(c.Presets[100].R_Values), loops ? (100 ^ 0x5A) : (100 ^ 4));  // early: special fn of slot 4
        // What an older file lacks is a new configuration's, never what was read over.
        QCOMPARE(c.R_Local_Names[0], loops ? QStringLiteral("Tap") : QString());
        // Sound 9, slot 1 has (9 + 1) % 200 = 10 in the file; 255 is the tempo of a new
        // configuration.
        QCOMPARE(int(c.Presets[9].BPM_Numbers_Array[1]), version2 ? 10 : 255);
        QCOMPARE(c.Songs.size(), version2 ? 2 : 0);
    }

    // Files that stop where older writers stopped are complete: what they lack is a new
    // configuration's (empty tap relay names, the factory tempo, scaling and pedal targets, unused
    // sounds, one foot controller and two pedal records, no devices, songs or setlists).
    void shortFilesEndingBetweenSections_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<bool>("tap_names");
        QTest::addColumn<bool>("version2");
        QTest::addColumn<int>("lists");  // how many record lists the file holds
        // All rows cut a 2.20 file, so the version bytes alone would call for every section. An
        // end exactly on a section border is accepted, while an end inside a section is refused.
        const Golden g;
        QTest::newRow("after loop states") << int(g.end_of_loops) << false << false << 0;
        QTest::newRow("after tap relay names") << int(g.end_of_tap_names) << true << false << 0;
        QTest::newRow("before the lists") << int(g.end_of_used) << true << true << 0;
        // The 11 bytes are the four-byte count and one 7-byte record.
        QTest::newRow("after the foot controller list") << int(g.end_of_used + 11) << true << true << 1;
        QTest::newRow("after the pedal list") << int(g.end_of_pedals) << true << true << 2;
    }
    void shortFilesEndingBetweenSections()
    {
        QFETCH(int, cut);
        QFETCH(bool, tap_names);
        QFETCH(bool, version2);
        QFETCH(int, lists);
        KelmiranApp& a = App();
        Fill_Model(5);
        // A counter far from its start value, to show that opening a file without devices sets it
        // back to -1.
        a.Highest_Device_Index_Number = 8001;

        Open(Put(QStringLiteral("short.hcf"), Golden().b.left(cut)));
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
        QCOMPARE(a.File_Name, QStringLiteral("short"));
        QCOMPARE(int(a.Presets_Array[100]->R_Values), 100 ^ 0x5A);
        QCOMPARE(a.R_Local_Names_Array, tap_names ? (QStringList{"Tap", "", "", "", "", "", "", QString(255, 'x')})
                                                  : QStringList(8, QString()));
        const Preset& p9 = *a.Presets_Array[9];
        QCOMPARE(p9.Used, version2);
        QCOMPARE(int(p9.BPM_Numbers_Array[1]), version2 ? 10 : 255);
        QCOMPARE(int(p9.CC_Scale_Lowest_Val_Array[1]), 0);
        // Slot 1 is 50 + 1 = 51 in the file; without that table the percentage is 100, with a
        // lowest value of 0.
        QCOMPARE(int(p9.CC_Scale_Percent_Array[1]), version2 ? 51 : 100);
        QCOMPARE(p9.Exp_Pedal_Device_ID[0], version2 ? 9u : No_Device_ID);

        const Foot_Controler_Settings& fc = *a.Foot_Controler_Settings_Array.value(0);
        QCOMPARE(a.Foot_Controler_Settings_Array.size(), 1);
        QCOMPARE(QList<int>({fc.ID, fc.Model_ID, fc.Lowest_No}), lists >= 1 ? QList<int>({1, 3, 1}) : QList<int>({0, 5, 1}));  // else a new configuration's V68
        QCOMPARE(a.Expression_Pedal_Settings_Array.size(), 2);
        for (int e = 0; e < 2; ++e) {
            const Expression_Pedal_Settings& pedal = *a.Expression_Pedal_Settings_Array[e];
            QCOMPARE(int(pedal.ID), e);
            // Only pedal 0 has a device in the file. Pedal 1 expects No_Device_ID in both cases,
            // once from the file and once as the default.
            QCOMPARE(pedal.Rel_Device_ID, lists >= 2 && e == 0 ? 0x10u : No_Device_ID);
            QCOMPARE(int(pedal.CC_No), lists >= 2 ? (e == 0 ? 11 : 255) : 0);
        }
        QVERIFY(a.Songs_Array.isEmpty());
        QVERIFY(a.Setlists_Array.isEmpty());
        QVERIFY(a.Device_Settings_Array.isEmpty());
        QCOMPARE(a.Highest_Device_Index_Number, -1);
        QCOMPARE(a.Item_Flag(0, QStringLiteral("FileSave")), false);
        QCOMPARE(a.Item_Flag(0, QStringLiteral("FileUpdateZubrak")), true);
    }

    // Damaged, foreign and absurd files are refused with a message; nothing of the model changes.
    void badFilesAreRefusedAndChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");

        // Overwrites bytes without changing the file's length, so offsets taken from g also fit
        // the patched copy. The song count is a separate argument because the constructor writes
        // it.
        auto patched = [](quint32 song_count, qsizetype at, QByteArray with) {
            Golden g(2, 20, song_count);
            g.b.replace(at, with.size(), with);
            return g.b;
        };
        auto be = [](quint32 v) {
            char x[4];
            qToBigEndian(v, x);
            return QByteArray(x, 4);
        };
        const Golden g;
        const qsizetype devices = g.end_of_pedals;
        // Random bytes from a fixed seed, so the same file is tested on each run, with a PNG
        // signature in front.
        QByteArray foreign(20000, '\0');
        QRandomGenerator rng(42);
        for (char& c : foreign)
            c = char(rng.bounded(256));
        foreign.replace(0, 8, "\x89PNG\r\n\x1a\n");

        QTest::newRow("empty") << QByteArray() << "empty";
        QTest::newRow("text") << QByteArray("hello, this is not a configuration\n") << "ends inside";
        QTest::newRow("foreign") << foreign << "";
        QTest::newRow("cut in sound tables") << g.b.left(3000) << "ends inside";
        // Four bytes short of a border between names: "Clean" takes 4352 to 4357, the second
        // length byte at 4358 announces four characters, and one of them is left.
        QTest::newRow("cut in names") << g.b.left(4360) << "ends inside the sound names";
        QTest::newRow("cut in tempo table") << g.b.left(g.end_of_tap_names + 100) << "ends inside";
        // Leaves two of the four bytes of the foot controller count.
        QTest::newRow("cut in a count") << g.b.left(g.end_of_used + 2) << "ends inside";
        QTest::newRow("cut in a song") << g.b.left(g.second_song_end - 3) << "ends inside the song list";
        // The count says 5, but the data ends after the second song.
        QTest::newRow("fewer songs than counted") << Golden(2, 20, 5).b.left(Golden(2, 20, 5).second_song_end)
                                                  << "song list";
        // A count of 0 is accepted and replaced by defaults, and 2 is the normal case; a single
        // pedal record is refused.
        QTest::newRow("one pedal") << patched(2, g.end_of_used + 11, be(1)) << "expression pedal";
        QTest::newRow("nine devices") << patched(2, devices, be(9)) << "device";
        // Changes no bytes besides the count. The reader has to compare it with the data that
        // remains, instead of trying to read or reserve four billion songs.
        QTest::newRow("absurd song count") << patched(0xFFFFFFFFu, 0, {}) << "more than the file holds";
        QTest::newRow("unknown manufacturer") << patched(2, devices + 12, QByteArray(1, char(250)))
                                              << "unknown model";
        // "%3%" is as long as "Amp", so the manufacturer is still at offset 12. The name must
        // appear unchanged in the message, which would fail if text replacement took its %3 for a
        // placeholder.
        QByteArray placeholder_name = patched(2, devices + 9, "%3%");
        placeholder_name[devices + 12] = char(250);
        QTest::newRow("unknown maker, name like a placeholder") << placeholder_name << "\"%3%\" names an unknown";
        QTest::newRow("unknown model") << patched(2, devices + 13, QByteArray(1, char(200)))
                                       << "unknown model";
        // Slots go from 0 to 7, so 8 is the first value outside.
        QTest::newRow("slot out of range") << patched(2, devices + 16, be(8)) << "unit slot 8";
        // One byte more than the permitted size, to test the limit exactly.
        QTest::newRow("oversized") << QByteArray(ConfigFile::Max_File_Size + 1, '\0') << "too large";
    }
    void badFilesAreRefusedAndChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        Expect_Refused(Put(QStringLiteral("bad.hcf"), bytes), why);
    }

    void folderChosenAsFileIsRefused()
    {
        // The folder carries the right extension, so its name gives no reason for the refusal.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.hcf")));
        Expect_Refused(Path(QStringLiteral("folder.hcf")), QString());
    }

    void olderFileIsConvertedWhenOpened()
    {
        KelmiranApp& a = App();
        Golden g(1, 40);
        // Program-number slots 0 (named "Amp") and 2 ("Delay", numbered from 1 by bit 7); the others
        // stored with codes 0, 2, 3, 4, 5 and 7.
        const int codes[8] = {1, 0, 0x81, 2, 3, 4, 5, 7};
        // Offset 3712 is the start of the program settings. Slot s gets its code there and 0x30 +
        // s eight bytes later, so a channel of 3 in slot 3 shows that the high half is dropped.
        for (int s = 0; s < 8; ++s) {
            g.b[3712 + s] = char(codes[s]);
            g.b[3712 + 8 + s] = char(0x30 + s);  // channel in the low nibble
        }
        // Nothing of the configuration open before stays: not its device numbering, used flags,
        // tempos or songs.
        a.Highest_Device_Index_Number = 4;
        a.Presets_Array[3]->Used = true;
        a.Presets_Array[4]->Used = false;
        a.Presets_Array[9]->BPM_Numbers_Array[2] = 33;
        a.Songs_Array = {std::make_shared<Song>()};

        Open(Put(QStringLiteral("old.hcf"), g.b));
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());

        QCOMPARE(int(a.Basic_Settings_Array[62]), 1);  // the file's version stays
        QCOMPARE(int(a.Basic_Settings_Array[63]), 40);
        // Codes 0 and 1 keep their value, and 0x81 keeps its high bit too. The codes from 2 up
        // move one higher, for example 2 to 3 and 7 to 8.
        const QList<int> renumbered{1, 0, 0x81, 3, 4, 5, 6, 8};
        for (int s = 0; s < 8; ++s)
            QCOMPARE(int(a.PC_Settings_Array[s]), renumbered[s]);
        // Slots 0 and 2 became devices and get 0 in both groups of eight bytes, at 32 and at 40;
        // slots without a device get 255.
        const QList<int> maker_bytes{0, 255, 0, 255, 255, 255, 255, 255};
        for (int s = 0; s < 8; ++s) {
            QCOMPARE(int(a.Basic_Settings_Array[32 + s]), maker_bytes[s]);
            QCOMPARE(int(a.Basic_Settings_Array[40 + s]), maker_bytes[s]);
        }
        QCOMPARE(a.Device_Settings_Array.size(), 2);
        const Device_Settings& first = *a.Device_Settings_Array[0];
        const Device_Settings& second = *a.Device_Settings_Array[1];
        // The counter was 4 before the open, so an ID of 5 here would mean that the old numbering
        // had been continued.
        QCOMPARE(first.ID, 0u);  // numbered as in a new configuration
        QCOMPARE(second.ID, 1u);
        QCOMPARE(first.Name, QStringLiteral("Amp"));
        QCOMPARE(second.Name, QStringLiteral("Delay"));
        QCOMPARE(int(first.Manufacturer_ID), 0);
        QCOMPARE(int(first.Model_ID), 0);
        QCOMPARE(int(first.Midi_Channel), 0);
        QCOMPARE(int(second.Midi_Channel), 2);
        QCOMPARE(int(first.Lowest_Preset_No), 0);
        // The high bit of 0x81 turns into a lowest preset number of 1.
        QCOMPARE(int(second.Lowest_Preset_No), 1);
        QCOMPARE(first.Order_Stored_in_Zubrak, 0u);
        // The devices are numbered one after another: the second one came from slot 2 but has
        // order 1.
        QCOMPARE(second.Order_Stored_in_Zubrak, 1u);

        const Preset& p9 = *a.Presets_Array[9];
        QCOMPARE(int(p9.CC_Scale_Percent_Array[4]), 100);  // code 3: defaults only
        QCOMPARE(int(p9.CC_Scale_Lowest_Val_Array[4]), 0);
        // The codes in these checks are those of the file before renumbering. Slot 5 takes its
        // percentage from the program number, 32, and its lowest value from the controller value,
        // 241; slot 6 takes its tempo from the controller value, 240.
        QCOMPARE(int(p9.CC_Scale_Percent_Array[5]), Golden::Pc(9, 5));  // code 4: copied
        QCOMPARE(int(p9.CC_Scale_Lowest_Val_Array[5]), Golden::Val(9, 5));
        QCOMPARE(int(p9.BPM_Numbers_Array[6]), Golden::Val(9, 6));  // code 5: tempo copied
        QCOMPARE(int(p9.BPM_Numbers_Array[2]), 255);                // others: a new configuration's
        // In a file without used flags, a name decides. Sound 0 is "Clean" and becomes used; sound
        // 3 has no name and loses the flag set above.
        QCOMPARE(a.Presets_Array[0]->Used, true);  // named
        QCOMPARE(a.Presets_Array[3]->Used, false);
        QCOMPARE(a.Presets_Array[4]->Used, false);
        QVERIFY(a.Songs_Array.isEmpty());

        // Saved again, it carries the current version and reads back without conversion.
        const QByteArray saved = Saved_Bytes(Path(QStringLiteral("new.hcf")));
        QCOMPARE(saved.mid(3838, 2), QByteArray("\x02\x14", 2));  // the version bytes, 2 and 20
        ConfigFile::Content back;
        QVERIFY(ConfigFile::Read(saved, back, a.Manufacturers_Array, nullptr));
        QCOMPARE(back.Devices.size(), 2);
        // Still 8, so neither the save nor the second reading renumbered the code again.
        QCOMPARE(int(back.PC_Settings[7]), 8);
    }

    void conversionWithoutProgramSlotsLeavesNoDevice()
    {
        ConfigFile::Content c;
        // A device left from before the conversion, which must be dropped although no slot
        // replaces it.
        c.Devices = {std::make_shared<Device_Settings>()};
        c.PC_Settings.fill(3);
        c.Highest_Device_Index_Number = -1;
        ConfigFile::Convert_Older(c);
        QVERIFY(c.Devices.isEmpty());
        QCOMPARE(c.Highest_Device_Index_Number, -1);
        for (int i = 32; i < 48; ++i)
            QCOMPARE(int(c.Basic_Settings[i]), 255);

        // The second call works on content that was already converted once, with slot 2 as its
        // single program slot. The new ID is the counter plus one, thus 0.
        c.PC_Settings[2] = 1;
        ConfigFile::Convert_Older(c);
        QCOMPARE(c.Devices.size(), 1);
        QCOMPARE(c.Devices[0]->ID, 0u);  // the counter starts at -1
    }

    // --- The open command ---

    void openWhileStartingOnlyBeeps()
    {
        KelmiranApp& a = App();
        a.m_i_last_selected_window = 255;
        // The count is compared with its value just before the command, so earlier beeps do not
        // matter.
        const int beeps = Platform::Seam::Beep_Count();
        a.File_Open();
        QCOMPARE(Platform::Seam::Beep_Count(), beeps + 1);
        QVERIFY(Platform::Seam::Asked().isEmpty());
        QVERIFY(Platform::Seam::Asked_Files().isEmpty());
    }

    void openAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("has_file");
        QTest::addColumn<bool>("save_dialog_cancelled");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Cancel") << int(Platform::Answer::Cancel) << true << false << false << false;
        QTest::newRow("Don't Save") << int(Platform::Answer::Alternate) << true << false << true << false;
        QTest::newRow("Save") << int(Platform::Answer::Default) << true << false << true << true;
        // Without a file, Save leads to the save dialog. Cancelling that must also abandon the
        // open, or the edits would be lost.
        QTest::newRow("Save, dialog cancelled") << int(Platform::Answer::Default) << false << true << false << false;
    }
    void openAsksAboutUnsavedChanges()
    {
        QFETCH(int, answer);
        QFETCH(bool, has_file);
        QFETCH(bool, save_dialog_cancelled);
        QFETCH(bool, opened);
        QFETCH(bool, saved);
        KelmiranApp& a = App();
        // Window 1 instead of 0, so that the command has to read the flag of the selected window.
        a.m_i_last_selected_window = 1;
        const QString current = Path(QStringLiteral("Current.hcf"));
        a.File = has_file ? current : QString();
        a.File_Name = QStringLiteral("Current");
        a.Presets_Array[0]->Name = QStringLiteral("edited");
        a.Set_Item_Flag(1, QStringLiteral("FileSave"), true);
        const QString other = Put(QStringLiteral("Other.hcf"), Golden().b);

        // The cancel goes in before the path because the save dialog comes before the open dialog.
        // In the rows that stop early the path remains unused.
        Platform::Seam::Queue_Answer(Platform::Answer(answer));
        if (save_dialog_cancelled)
            Platform::Seam::Queue_Cancel();
        Platform::Seam::Queue_Path(other);
        a.File_Open();

        const auto asked = Platform::Seam::Asked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].request.message,
                 QStringLiteral("This operation will overwrite the Zubrak-related settings in the Razavu Vizuzad.\n"
                                "Do you want to save changes to \"Current\" first?"));
        QCOMPARE(asked[0].request.explanation, QStringLiteral("If you don't save, your changes will be lost"));
        QCOMPARE(asked[0].request.icon, Platform::Icon::Caution);
        QCOMPARE(asked[0].request.default_button, QStringLiteral("Save"));
        QCOMPARE(asked[0].request.cancel_button, QStringLiteral("Cancel"));
        QCOMPARE(asked[0].request.alternate_button, QStringLiteral("Don't Save"));

        // The current file does not exist beforehand, as only its path was set, so its presence
        // means that the Save answer really wrote it.
        QCOMPARE(QFile::exists(current), saved);
        QCOMPARE(a.File, opened ? other : save_dialog_cancelled ? QString() : current);
        QCOMPARE(a.File_Name, opened ? QStringLiteral("Other") : QStringLiteral("Current"));
        QCOMPARE(a.Presets_Array[0]->Name, opened ? QStringLiteral("Clean") : QStringLiteral("edited"));
        // Only a completed open clears the flag. In the other rows the edits are still unsaved and
        // must still be reported as such.
        QCOMPARE(a.Item_Flag(1, QStringLiteral("FileSave")), !opened);
        QCOMPARE(a.Flag_Opening_File, false);
        QCOMPARE(a.Flag_PopUp_Message, false);
        // The saved file must hold the edited model and not the one that was opened after it.
        if (saved)
            QVERIFY(Contents(current).contains("edited"));
    }

    void openDialogCancelledForgetsTheFileOnly()
    {
        KelmiranApp& a = App();
        a.File = QStringLiteral("/somewhere/Current.hcf");
        a.File_Name = QStringLiteral("Current");
        const QByteArray before = Snapshot();
        Platform::Seam::Queue_Cancel();
        a.File_Open();
        QCOMPARE(Platform::Seam::Asked_Files().size(), 1);
        QCOMPARE(Platform::Seam::Asked_Files()[0].save, false);
        QCOMPARE(Platform::Seam::Asked_Files()[0].types.size(), 1);
        QCOMPARE(Platform::Seam::Asked_Files()[0].types[0].extension, QStringLiteral("hcf"));
        QCOMPARE(a.File, QString());  // the next save asks for a file
        QCOMPARE(a.File_Name, QStringLiteral("Current"));
        QCOMPARE(a.Flag_Opening_File, false);
        QCOMPARE(Snapshot(), before);
    }

    void configurationNameFromFileName_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Live Rig.hcf" << "Live Rig";
        // One extension is removed from the end, not more; case does not matter, as the next row
        // shows.
        QTest::newRow("twice") << "a.hcf.hcf" << "a.hcf";
        QTest::newRow("upper case") << "LIVE.HCF" << "LIVE";
        QTest::newRow("extension hidden") << "Live Rig" << "Live Rig";
        QTest::newRow("only extension") << ".hcf" << "";
    }
    void configurationNameFromFileName()
    {
        QFETCH(QString, shown);
        QFETCH(QString, name);
        QCOMPARE(ConfigFile::Name_From_Display(shown), name);
    }

    // --- The save command ---

    void saveWithoutFileAsksAndCancelStopsTheQuit()
    {
        KelmiranApp& a = App();
        // A version that differs from the current one, so the check at the end can tell that a
        // cancelled save did not change it.
        a.Basic_Settings_Array[62] = 1;
        Platform::Seam::Queue_Cancel();
        QCOMPARE(a.File_Save(), false);
        const auto files = Platform::Seam::Asked_Files();
        QCOMPARE(files.size(), 1);
        QCOMPARE(files[0].save, true);
        QCOMPARE(files[0].proposed_name, QStringLiteral("My_Zubrak_Setup.hcf"));
        QCOMPARE(files[0].types[0].extension, QStringLiteral("hcf"));
        // A cancelled save must stop a quit in progress, as the configuration is still unsaved.
        QCOMPARE(a.CancelQuit_Flag, true);
        QCOMPARE(a.File, QString());
        QCOMPARE(a.File_Name, QStringLiteral("Untitled"));
        QCOMPARE(int(a.Basic_Settings_Array[62]), 1);
        QCOMPARE(a.Flag_Preset_from_HD_is_loaded, false);
    }

    void saveWritesChosenFileAndTitlesTheWindow()
    {
        KelmiranApp& a = App();
        QString title = QStringLiteral("before");
        QString other_title = QStringLiteral("other");
        Sync::Hooks().Advanced.Set_Title = [&](const QString& t) { title = t; };
        Sync::Hooks().Easy_Setup.Set_Title = [&](const QString& t) { other_title = t; };
        // The hooks are shared state that outlives this function, while the lambdas refer to its
        // locals. The guard takes them out on every return, including the early one of a failed
        // check.
        const auto unhook = qScopeGuard([] {
            Sync::Hooks().Advanced.Set_Title = nullptr;
            Sync::Hooks().Easy_Setup.Set_Title = nullptr;
        });
        a.Basic_Settings_Array[62] = 1;
        a.Basic_Settings_Array[63] = 40;

        // The chosen name has no extension; the command adds it for the file and leaves it out of
        // the configuration name and the title.
        Platform::Seam::Queue_Path(Path(QStringLiteral("Gig")));
        QCOMPARE(a.File_Save(), true);
        QCOMPARE(a.File, Path(QStringLiteral("Gig.hcf")));
        QCOMPARE(a.File_Name, QStringLiteral("Gig"));
        QCOMPARE(title, QStringLiteral("Gig"));
        QCOMPARE(a.CancelQuit_Flag, false);
        QCOMPARE(a.Flag_Preset_from_HD_is_loaded, true);
        const QByteArray bytes = Contents(a.File);
        QCOMPARE(int(bytes.at(3838)), 2);
        QCOMPARE(int(bytes.at(3839)), 20);

        // Save again: no dialog, the file is rewritten from its first byte.
        Put(QStringLiteral("Gig.hcf"), QByteArray(20000, 'x'));
        QCOMPARE(a.File_Save(), true);
        QCOMPARE(Platform::Seam::Asked_Files().size(), 1);
        QCOMPARE(Contents(a.File), bytes);

        // Save As asks even with a file; a name that is only the extension leaves the title alone.
        a.Flag_SaveAs = true;
        Platform::Seam::Queue_Path(Path(QStringLiteral(".hcf")));
        QCOMPARE(a.File_Save(), true);
        QCOMPARE(Platform::Seam::Asked_Files().size(), 2);
        QCOMPARE(a.File_Name, QString());
        QCOMPARE(title, QStringLiteral("Gig"));
        QCOMPARE(a.Flag_SaveAs, false);

        // Only the window the File menu acts on is retitled; while starting, none is.
        a.m_i_last_selected_window = 255;
        a.Flag_SaveAs = true;
        Platform::Seam::Queue_Path(Path(QStringLiteral("Late")));
        QCOMPARE(a.File_Save(), true);
        QCOMPARE(title, QStringLiteral("Gig"));
        QCOMPARE(other_title, QStringLiteral("other"));
    }

    void failedWriteReportsAndKeepsTheFormerFile()
    {
        KelmiranApp& a = App();
        a.File = QStringLiteral("/somewhere/Current.hcf");
        a.File_Name = QStringLiteral("Current");
        a.Flag_SaveAs = true;
        // The folder has the same name as the target file, so the write fails at a place the test
        // controls, without relying on access rights.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("taken.hcf")));  // a folder cannot be replaced
        Platform::Seam::Queue_Path(Path(QStringLiteral("taken.hcf")));
        QCOMPARE(a.File_Save(), false);
        QCOMPARE(a.CancelQuit_Flag, true);
        QCOMPARE(a.Flag_Preset_from_HD_is_loaded, false);
        // The new path may be taken over only after the write has succeeded; otherwise the next
        // plain save would go to the place that just failed.
        QCOMPARE(a.File, QStringLiteral("/somewhere/Current.hcf"));
        QCOMPARE(a.File_Name, QStringLiteral("Current"));
        // Still set, so a second attempt asks for a file again instead of writing to the former
        // one.
        QCOMPARE(a.Flag_SaveAs, true);
        QVERIFY(QFileInfo(Path(QStringLiteral("taken.hcf"))).isDir());
        const auto asked = Platform::Seam::Asked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].request.icon, Platform::Icon::Stop);
        QVERIFY(asked[0].request.message.contains(QStringLiteral("\"taken.hcf\"")));
        QCOMPARE(a.Flag_PopUp_Message, false);
    }

    // A disk that fills up during the save: the save fails and says why, and the configuration saved
    // before is still there, byte for byte, with no temporary file beside it.
    void fullDiskKeepsTheSavedFile()
    {
        SmallDisk disk;
        // Needs a small volume of 256 KiB that can be mounted. Where that is not possible the test
        // is skipped, not failed.
        if (!disk.Mount(256 * 1024))
            QSKIP(qPrintable(disk.Error()));
        KelmiranApp& a = App();
        a.File = disk.Path(QStringLiteral("Gig.hcf"));
        a.File_Name = QStringLiteral("Gig");
        QCOMPARE(a.File_Save(), true);
        const QByteArray saved = Contents(a.File);
        // Makes sure the test means something: a configuration larger than 4096 bytes cannot be
        // written anew into the 4096 bytes left free, so the second save must fail.
        QVERIFY(saved.size() > 4096);
        QVERIFY(disk.Fill_Leaving(4096));

        // Changes the model, so the former contents and the new ones can be told apart afterwards.
        a.Presets_Array[0]->Name = QStringLiteral("Changed");
        QCOMPARE(a.File_Save(), false);
        QCOMPARE(Contents(a.File), saved);
        QCOMPARE(disk.Entries(), QStringList{QStringLiteral("Gig.hcf")});
        QCOMPARE(a.CancelQuit_Flag, true);
        const auto asked = Platform::Seam::Asked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].request.message, QStringLiteral("The configuration could not be saved as \"Gig.hcf\"."));
        // The explanation has to carry an actual reason, not the generic text for an error that
        // was not recorded.
        QVERIFY2(!asked[0].request.explanation.contains(QStringLiteral("Unknown error")),
                 qPrintable(asked[0].request.explanation));
        QVERIFY(asked[0].request.explanation.endsWith(QStringLiteral(". An earlier file of that name was left as it was.")));
    }
};

QTEST_MAIN(TestConfigFile)
#include "tst_configfile.moc"
