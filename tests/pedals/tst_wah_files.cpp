// Pedal preset bank files: the factory banks against files built by hand, the open's question and
// refresh of the pedal page, saves, and bad input that must change nothing.
#include "File_Contents.h"
#include "Wah_Recorder.h"
#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// fromHex() skips characters that are not hex digits, so the rows may be written with or without
// spaces between bytes.
QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

// A name is one length byte and then its characters, without a terminator: "Mute" takes five
// bytes, and an empty name is a single zero byte.
void Name(QByteArray& b, const QByteArray& name)
{
    b.append(char(name.size()));
    b.append(name);
}

// Basic settings of both pedals in the tests: 0x21..0x30; the files carry bytes 0-7.
void Set_Settings(KelmiranApp& a)
{
    // All sixteen values differ, so a shifted or shortened copy shows. Both pedals get the same
    // ones, which lets the two hand-built files end in the same eight bytes, 21 to 28.
    for (int i = 0; i < 16; ++i)
        a.Wah_Basic_Settings_Array[i] = a.Sorvendix_Basic_Settings_Array[i] = byte(0x21 + i);
}

// The Tarnwick factory bank as a file, packed by hand from the factory table.
QByteArray Golden_Tarnwick_Factory()
{
    // Eight bytes a row, with a switch in a byte's top bit beside a seven-bit value. In row 2, 52
    // is frequency 82 and 8d is output 13 plus 80 for auto enable; in row 9, ff is position 127
    // plus 80 for do not change. The second byte holds the lowest volume in rows such as 7, where
    // 5f is 95, but the auto wah mode in rows 4 and 5, where it is 1 and 2.
    const char* rows[12] = {
        "7f00643adf714000",  // 0 Bypass: the only preset bypassed
        "7f00e43adf71400b",  // 1 Cry DidIro: on, output 11
        "7f00e43adf52408d",  // 2 Low DidIro: frequency 82, output 13, auto enable
        "7f00e43adf71e010",  // 3 Contour Wah: contour 96 on, output 16
        "7f01e43adf71400b",  // 4 Auto Wah sine
        "7f02e43adf71e10b",  // 5 Auto ConWah peak: contour 97 on
        "7f00e43a5f714028",  // 6 Treble Boost: wah off, output 40
        "005fe4ba5f714026",  // 7 Volume Boost: lowest 95, output 38, position 0
        "7f5be4ba5f714000",  // 8 Volume Reduction: lowest 91
        "ff80e4ba5f714000",  // 9 Volume: do not change, log
        "0080e4ba5f714000",  // 10 Mute
        "7fffe4ba5f714000",  // 11 Buffered Bypass: lowest 127, log
    };
    QByteArray b;
    for (const char* r : rows)
        b.append(Hex(r));
    // 116 filler rows of 8 bytes follow the 96 bytes above, which makes the 1024 checked next.
    for (int k = 12; k < 128; ++k)
        b.append(Hex("8080e43adf714000"));  // plain wah: do not change, log, position 0
    Q_ASSERT(b.size() == 1024);
    // Nothing in the file ties a name to its record except the order, so this list has to follow
    // the rows above.
    for (const char* n : {"Bypass", "Cry DidIro", "Low DidIro", "Contour Wah", "Auto Wah sine", "Auto ConWah peak",
                          "Treble Boost", "Volume Boost", "Volume Reduction", "Volume", "Mute", "Buffered Bypass"})
        Name(b, n);
    for (int k = 12; k < 128; ++k)
        Name(b, "Preset " + QByteArray::number(k));
    // Closes the file with settings bytes 0-7 as Set_Settings() fills them.
    b.append(Hex("2122232425262728"));
    return b;
}

// The Sorvendix factory bank as a file, packed by hand from the factory table.
QByteArray Golden_Sorvendix_Factory()
{
    //  byte:           0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15
    const char* cry = "7f 25 5b 1e 6d 4f 40 00 00 00 05 00 00 7f 00 00";  // range 37, mode nibbles 0, coarse 5
    // Sixteen bytes a row. Byte 8 holds two values: the low digit is the operation mode and the
    // high digit the auto wah mode, so 34 in row 11 is mode 4 with auto wah 3, and 70 in row 4 is
    // mode 0 with auto wah 7. Bytes 0, 1 and 7 carry a switch in the top bit: recall, log response
    // and auto enable. In row 18, ff in byte 1 is range 127 plus 80 for log.
    const char* rows[19] = {
        cry,
        "7f 00 5b 1e 6d 4f 40 00 00 00 05 00 00 7f 00 00",  // 1 Extended DidIro: range 0
        "7f 0a 5b 1e 6d 14 40 15 00 00 05 00 00 7f 00 00",  // 2 Low DidIro: range 10, frequency 20, output 21
        "7f 10 5b 1e 6d 70 40 80 00 00 05 00 00 7f 00 00",  // 3 Hi DidIro: range 16, frequency 112, auto enable
        "7f 1c 5b 1e 6d 4f 40 00 70 00 05 1e 00 7f 00 00",  // 4 Touch Wah: range 28, auto wah 7, threshold 30
        "7f 25 5b 1e 6d 4f 40 00 10 00 03 00 00 7f 00 00",  // 5 Auto Wah sine: auto wah 1, coarse 3
        "7f 25 5b 1e 6d 4f 50 00 21 00 05 00 00 7f 00 00",  // 6 Auto ConWah peak: op 1, auto wah 2, contour 80
        "7f 10 5b 1e 6d 4f 40 00 01 00 05 00 00 7f 00 00",  // 7 Contour Wah: op 1, range 16
        "7f 25 5b 1e 6d 4f 4d 33 02 00 05 00 00 7f 00 00",  // 8 Contour Boost: op 2, contour 77, output 51
        "7f 7f 5b 1e 6d 4f 40 32 03 00 05 00 00 7f 00 00",  // 9 Treble Boost: op 3, range 127, output 50
        "7f 32 5b 1e 6d 4f 40 00 14 00 03 00 00 7f 00 00",  // 10 Tremolo sine: op 4, range 50, auto wah 1, coarse 3
        "7f 46 5b 1e 6d 4f 40 00 34 00 05 00 00 7f 00 00",  // 11 Tremolo sawtooth: op 4, range 70, auto wah 3
        "ff 80 5b 1e 6d 4f 40 00 05 00 05 00 00 7f 00 00",  // 12 Volume: recall, log, op 5, range 0
        "ff 5b 5b 1e 6d 4f 40 00 05 00 05 00 00 7f 00 00",  // 13 Volume Reduction: range 91
        "80 5f 5b 1e 6d 4f 40 30 05 00 05 00 00 7f 00 00",  // 14 Volume Boost: position 0, range 95, output 48
        "ff 7f 5b 1e 6d 4f 40 00 06 00 05 00 00 7f 00 00",  // 15 True Bypass: op 6
        "ff 7f 5b 1e 6d 4f 40 00 07 00 05 00 00 7f 00 00",  // 16 Buffered Bypass: op 7
        "80 80 5b 1e 6d 4f 40 00 05 00 05 00 00 7f 00 00",  // 17 Mute: position 0, log, op 5
        "80 ff 5b 1e 6d 4f 40 00 08 00 05 00 00 7f 00 00",  // 18 Tuner: position 0, log, range 127, op 8
    };
    // One byte of value 1 comes before the records in this format, so record k starts at 1 + 16 *
    // k; record 7 starts at 113.
    QByteArray b(1, char(1));
    for (const char* r : rows)
        b.append(Hex(r));
    // 108 rows repeat row 0 byte for byte; only the name tells them apart from it.
    for (int k = 19; k < 127; ++k)
        b.append(Hex(cry));
    // Differs from row 16 in byte 1 alone: ff against 7f, the log switch.
    b.append(Hex("ff ff 5b 1e 6d 4f 40 00 07 00 05 00 00 7f 00 00"));  // 127 Buffered Bypass, log response
    Q_ASSERT(b.size() == 1 + 2048);
    for (const char* n : {"Cry DidIro", "Extended DidIro", "Low DidIro", "Hi DidIro", "Touch Wah", "Auto Wah sine",
                          "Auto ConWah peak", "Contour Wah", "Contour Boost", "Treble Boost", "Tremolo sine",
                          "Tremolo sawtooth", "Volume", "Volume Reduction", "Volume Boost", "True Bypass",
                          "Buffered Bypass", "Mute", "Tuner"})
        Name(b, n);
    // An empty name still writes its length byte. Without these 108 zeros the last name and the
    // settings would be read from the wrong place.
    for (int k = 19; k < 127; ++k)
        Name(b, "");
    Name(b, "Buffered Bypass");
    b.append(Hex("2122232425262728"));
    return b;
}

// One record as a single line of text, so Snapshot() can set records one under another and compare
// whole banks.
QString Fields(const Wah_Preset& p)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13|%14|%15|%16|%17|%18")
        .arg(p.Do_not_Change).arg(p.Name).arg(p.Bypass).arg(p.Curve_Select).arg(p.Wah_or_VCA)
        .arg(p.VCA_Low_Value).arg(p.Contour_Frequency).arg(p.Wah_Coli_Rating).arg(p.Output_Gain)
        .arg(p.VCA_init_Position).arg(p.Wah_Gain).arg(p.Wah_Q).arg(p.Enable_Wah).arg(p.Wah_Frequency)
        .arg(p.Enable_Contour).arg(p.Auto_Enable).arg(p.xxxPreset_ID).arg(p.Auto_Wah_Mode);
}

// The 21 fields stand in a fixed order with the name second. Both time bytes close the line, the
// high one first.
QString Fields(const Sorvendix_Preset& p)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13|%14|%15|%16|%17|%18|%19|%20|%21")
        .arg(p.PresetChange_Updates_Position).arg(p.Name).arg(p.Operation_Mode).arg(p.Curve_Select)
        .arg(p.AutoWah_DecayInvert).arg(p.Range).arg(p.Contour_Frequency).arg(p.Wah_Coli_Rating)
        .arg(p.Output_Gain).arg(p.VCA_init_Position).arg(p.Wah_InputGain).arg(p.AutoWah_Decay)
        .arg(p.AutoWah_SenseInvert).arg(p.Wah_Frequency).arg(p.AutoWah_Threshold).arg(p.Auto_Enable)
        .arg(p.AutoWah_Sense).arg(p.AutoWah_Mode).arg(p.Wah_QFactor).arg(p.AutoWah_TimeMSB).arg(p.AutoWah_TimeLSB);
}

// Everything an open or save may change, as one text.
QString Snapshot()
{
    KelmiranApp& a = App();
    QStringList s;
    for (const auto& p : a.Wah_Presets_Array)
        s << Fields(*p);
    for (const auto& p : a.Sorvendix_Presets_Array)
        s << Fields(*p);
    s << QByteArray(reinterpret_cast<const char*>(a.Wah_Basic_Settings_Array.data()), 16).toHex()
      << QByteArray(reinterpret_cast<const char*>(a.Sorvendix_Basic_Settings_Array.data()), 16).toHex()
      << a.File_Wah[0] << a.File_Wah[1] << a.File_Name_Wah[0] << a.File_Name_Wah[1]
      << QString::number(a.Flag_SaveWahAs) << QString::number(a.Item_Flag(0, QStringLiteral("FileSaveWah")))
      << QString::number(a.Flag_PopUp_Message);
    return s.join(QLatin1Char('\n'));
}

// A small filesystem of its own (tmpfs), for a full disk or a read-only folder. Needs root.
class Small_Filesystem {
public:
    // The folder must exist already, since it becomes the mount point. The object owns the mount
    // for its lifetime.
    explicit Small_Filesystem(const QString& where) : m_path(where)
    {
        // execute() waits for the program and returns its exit code, or a negative number if it
        // could not run. Missing rights and a missing mount program therefore both end as Ok()
        // false, and the test is skipped.
        m_ok = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                           QStringLiteral("-o"), QStringLiteral("size=64k"),
                                                           QStringLiteral("tmpfs"), where}) == 0;
    }
    // Unmounts only what was mounted here. This has to happen before the temporary folder around
    // it is removed, because a mounted folder cannot be deleted.
    ~Small_Filesystem()
    {
        if (m_ok)
            QProcess::execute(QStringLiteral("umount"), {m_path});
    }
    bool Ok() const { return m_ok; }
    bool Make_Read_Only()
    {
        // A remount keeps the files already there, so a bank written beforehand can still be read
        // but no longer replaced.
        return QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_path}) == 0;
    }
    // Writes blocks of 4096 bytes until one fails; 64k holds sixteen, so the loop ends quickly.
    // The flush matters: without it QFile may keep a block in its buffer and report success
    // although the disk is full.
    void Fill()
    {
        QFile filler(m_path + QStringLiteral("/filler"));
        if (filler.open(QIODevice::WriteOnly))
            while (filler.write(QByteArray(4096, 'f')) > 0 && filler.flush()) {
            }
    }

private:
    QString m_path;
    bool m_ok = false;
};

}  // namespace

class TestWahFiles : public QObject {
    Q_OBJECT

    Wah_Recorder m_rec;
    // A new folder for each test, made in init() and deleted in cleanup(), so no test finds files
    // of another.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString Path(const QString& name) const { return m_dir->filePath(name); }

    // Returns a value, so QVERIFY, which leaves with a plain return, cannot be used here; qFatal()
    // ends the run instead. The file is closed by the time the caller has the path.
    QString Put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(Path(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the fixture");
        return Path(name);
    }

    // The marker text keeps a missing file apart from an empty one, which would otherwise both
    // give no bytes.
    static QByteArray Get(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The path is queued first because File_Open_Wah() asks for it before it returns. If the Save
    // item is enabled, a question comes before that, and the caller must have queued its answer.
    void Open(const QString& path)
    {
        Platform::Seam::Queue_Path(path);
        App().File_Open_Wah();
    }

    // A save of the chosen model's bank that must write `path` (its known file, or the path queued
    // for the dialog); the bytes written.
    static QByteArray Saved_Bank(const QString& path)
    {
        return Saved_Contents(path, [] { return App().File_Save_Wah(); });
    }

private slots:
    void init()
    {
        App_Discard_Instance();
        KelmiranApp& a = App();
        MenuBar_Main();
        // With 0 an open also refreshes the pedal page; openRefreshesTheModelsPage() shows that
        // with 1 it only sets the title.
        a.m_i_last_selected_window = 0;
        // The banks are filled before the recorder is installed, so these resets leave nothing in
        // the log that the tests compare.
        a.Reset_Wah_Factory_Presets();
        a.Reset_Sorvendix_Factory_Presets();
        Set_Settings(a);
        Platform::Seam::Enable();
        // Answers and paths left unused by an earlier test would otherwise be handed to the first
        // dialogs of this one. Some tests do leave a path behind, such as the cancelled open in
        // openQuestion().
        Platform::Seam::Clear();
        Platform::Seam::Enable_Files();
        Platform::Seam::Clear_Files();
        m_rec = Wah_Recorder{};
        // With -1 no preset counts as shown, so a save has nothing to store first and logs no
        // store entry.
        m_rec.last_selected = -1;
        m_rec.Install();
        m_dir.reset(new QTemporaryDir);
        // A failure here makes QtTest skip the test function instead of running it without a
        // folder.
        QVERIFY(m_dir->isValid());
    }

    void cleanup()
    {
        Wah_Recorder::Uninstall();
        App_Discard_Instance();
        // Deletes the folder with everything the test wrote into it.
        m_dir.reset();
    }

    void factoryBanksSaveAsHandBuiltFiles_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QByteArray>("golden");
        // The column types must match those fetched in the test; QtTest turns the plain string
        // literals into QString.
        QTest::newRow("Tarnwick") << 0 << "Factory.hwf" << "My_Wah_Presets.hwf" << Golden_Tarnwick_Factory();
        QTest::newRow("Sorvendix") << 1 << "Factory.hef" << "My_Effects_Presets.hef" << Golden_Sorvendix_Factory();
    }

    // Save, open and save again: the file is the hand-built one each time, and the open restores the
    // bank, the names and settings bytes 0-7 exactly.
    void factoryBanksSaveAsHandBuiltFiles()
    {
        QFETCH(int, model);
        QFETCH(QString, file);
        QFETCH(QString, proposed);
        QFETCH(QByteArray, golden);
        KelmiranApp& a = App();
        // The recorder starts each log entry with the page's letter, so one test body can serve
        // both pedals.
        const QChar page = model == 0 ? QLatin1Char('T') : QLatin1Char('S');
        m_rec.model = model;
        // Both flags start raised, so the checks after the save prove that it lowered them.
        a.Set_Item_Flag(0, QStringLiteral("FileSaveWah"), true);
        a.Flag_SaveWahAs = true;
        const QString factory = Snapshot();

        // This model has no file yet, so the save will ask for one, and the path has to be
        // waiting.
        Platform::Seam::Queue_Path(Path(file));
        QCOMPARE(Saved_Bank(Path(file)).toHex(), golden.toHex());
        const auto asked = Platform::Seam::Asked_Files();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].save);
        QCOMPARE(asked[0].proposed_name, proposed);
        QCOMPARE(asked[0].types[0].extension, file.right(3));
        QCOMPARE(a.File_Wah[model], Path(file));
        // The file belongs to the chosen model alone; the other one still has none.
        QCOMPARE(a.File_Wah[1 - model], QString());
        QCOMPARE(a.File_Name_Wah[model], QStringLiteral("Factory"));
        QCOMPARE(a.Flag_SaveWahAs, false);
        QCOMPARE(a.Item_Flag(0, QStringLiteral("FileSaveWah")), false);
        // The title is the only page call: the file's name without its extension, in parentheses.
        QCOMPARE(m_rec.log, QStringList{QString(page) + QStringLiteral(".title Preset: (Factory)")});

        // Spoils names and gains in both banks, and the settings, so what is right afterwards can
        // only have come from the file.
        for (const auto& p : a.Wah_Presets_Array)
            p->Name = QStringLiteral("x"), p->Output_Gain = 3;
        for (const auto& p : a.Sorvendix_Presets_Array)
            p->Name = QStringLiteral("x"), p->Output_Gain = 3;
        a.Wah_Basic_Settings_Array.fill(0);
        a.Sorvendix_Basic_Settings_Array.fill(0);
        Open(Path(file));
        // The save has cleared the Save item, so the open has no changes to ask about and no
        // answer was queued.
        QVERIFY(Platform::Seam::Asked_Messages().isEmpty());
        // The other model's bank is not the file's; settings bytes 8-15 are not in the file.
        ByteTable<16>& settings = model == 0 ? a.Wah_Basic_Settings_Array : a.Sorvendix_Basic_Settings_Array;
        // Bytes 0-7 are back as 21 to 28, while 8-15 keep the zeros filled in above.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(settings.data()), 16).toHex(),
                 QByteArray("21222324252627280000000000000000"));
        // Restores by hand what the file does not carry, here and for the other model below, so
        // any difference left over belongs to the open.
        for (int i = 8; i < 16; ++i)
            settings[i] = byte(0x21 + i);
        if (model == 0) {
            for (const auto& p : a.Sorvendix_Presets_Array)
                p->Name = QString(), p->Output_Gain = 0;
            a.Reset_Sorvendix_Factory_Presets();
            for (int i = 0; i < 16; ++i)
                a.Sorvendix_Basic_Settings_Array[i] = byte(0x21 + i);
        } else {
            a.Reset_Wah_Factory_Presets();
            for (int i = 0; i < 16; ++i)
                a.Wah_Basic_Settings_Array[i] = byte(0x21 + i);
        }
        QStringList now = Snapshot().split(QLatin1Char('\n')), before = factory.split(QLatin1Char('\n'));
        // Covers 256 record lines and two settings lines. Paths and flags come after them and
        // differ rightly, since the save has given the model a file.
        QCOMPARE(now.mid(0, 258), before.mid(0, 258));

        Platform::Seam::Clear_Files();
        // Nothing is queued this time: the known path is used, and the bytes must be the same
        // again.
        QCOMPARE(Saved_Bank(Path(file)).toHex(), golden.toHex());
        QVERIFY(Platform::Seam::Asked_Files().isEmpty());  // a known file is saved without asking
    }

    void openRefreshesTheModelsPage_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("log");
        // The title comes first, before sending is held off. The rest runs under the flag, and the
        // row is redrawn quietly, so opening a file sends nothing from the page.
        QTest::newRow("Tarnwick") << 0 << "Live.hwf"
                                  << QStringList{"T.title Preset: (Live)", "nosend=1", "T.basic", "T.names", "T.select 0",
                                                 "nosend=1", "T.rewrite 0 quiet", "nosend=0"};
        QTest::newRow("Sorvendix") << 1 << "Live.hef"
                                   << QStringList{"S.title Preset: (Live)", "nosend=1", "S.basic", "S.rebuild 0",
                                                  "nosend=1", "S.rewrite 0 quiet", "nosend=0"};
    }

    void openRefreshesTheModelsPage()
    {
        QFETCH(int, model);
        QFETCH(QString, file);
        QFETCH(QStringList, log);
        KelmiranApp& a = App();
        m_rec.model = model;
        m_rec.tarnwick_row_preset = 3;
        // Both banks get the names "Preset 1" to "Preset 128". After the open, the model that was
        // not chosen must still have them.
        a.Reset_Wah_All_Wah();
        a.Reset_Sorvendix_All_Wah();
        QList<QByteArray> names;
        // The names count down while the rows count up, so a name that lands in the wrong row is
        // noticed: row 9 must get "Song 118", 127 - 9.
        for (int k = 0; k < 128; ++k)
            names << "Song " + QByteArray::number(127 - k);
        QByteArray bytes = model == 0 ? Golden_Tarnwick_Factory() : Golden_Sorvendix_Factory();
        // Keeps just the records of the golden file, 128 * 8 = 1024 bytes or 1 + 128 * 16 = 2049,
        // and then appends other names and settings.
        QByteArray file_bytes = bytes.left(model == 0 ? 1024 : 2049);
        for (const QByteArray& n : names)
            Name(file_bytes, n);
        file_bytes.append(Hex("0102030405060708"));
        a.Flag_SaveWahAs = true;
        // Drops the entries of the two template resets, so the log holds the open alone.
        m_rec.log.clear();

        Open(Put(file, file_bytes));
        QCOMPARE(m_rec.log, log);
        QCOMPARE(a.Flag_SaveWahAs, false);
        QCOMPARE(a.File_Name_Wah[model], QStringLiteral("Live"));
        if (model == 0) {
            QCOMPARE(m_rec.tarnwick_names[0], QStringLiteral("Song 127"));
            QCOMPARE(m_rec.tarnwick_names[127], QStringLiteral("Song 0"));
            QCOMPARE(a.Wah_Presets_Array[9]->Name, QStringLiteral("Song 118"));
            QCOMPARE(a.Wah_Presets_Array[9]->Curve_Select, true);  // factory "Volume"
            QCOMPARE(a.Sorvendix_Presets_Array[9]->Name, QStringLiteral("Preset 10"));
        } else {
            QCOMPARE(a.Sorvendix_Presets_Array[18]->Operation_Mode, byte(8));  // factory "Tuner"
            QCOMPARE(a.Sorvendix_Presets_Array[18]->Name, QStringLiteral("Song 109"));
            QCOMPARE(a.Wah_Presets_Array[9]->Name, QStringLiteral("Preset 10"));
        }

        // Opened while the Easy Setup window was last active: the bank and title, no page refresh.
        a.m_i_last_selected_window = 1;
        m_rec.log.clear();
        Open(Path(file));
        QCOMPARE(m_rec.log, QStringList{log.first()});
    }

    void badFilesChangeNothing_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");  // "<folder>" for a folder, "<none>" for no file
        QTest::addColumn<QString>("message");
        const QByteArray tarnwick = Golden_Tarnwick_Factory();
        // Complete records and 127 empty names, then a last name that is too long. With 1172 bytes
        // the file is above the smallest possible size, so a check of the length alone would let
        // it through.
        QByteArray past_end = tarnwick.left(1024) + QByteArray(127, 0);
        past_end.append(char(40));
        past_end.append(QByteArray(20, 'n'));  // the last name claims 40 bytes, the file has 20
        QTest::newRow("empty") << 0 << "Empty.hwf" << QByteArray("") << "Invalid File";
        // One byte below the smallest possible file: 1024 for records, 128 empty names and 8
        // settings bytes make 1160.
        QTest::newRow("Tarnwick 1159 bytes") << 0 << "Short.hwf" << QByteArray(1159, 0) << "Invalid File";
        // Again one byte short: 1 + 2048 + 128 + 8 = 2185.
        QTest::newRow("Sorvendix 2184 bytes") << 1 << "Short.hef" << QByteArray(2184, 0) << "Invalid File";
        QTest::newRow("name past the end") << 0 << "Cut.hwf" << past_end << "Invalid File";
        // Records and names are complete and five of the eight settings bytes remain, so the fault
        // shows only at the very end, when a careless reader would already have changed the bank.
        QTest::newRow("settings cut") << 1 << "Cut.hef" << Golden_Sorvendix_Factory().chopped(3) << "Invalid File";
        QTest::newRow("no such file") << 0 << "Gone.hwf" << QByteArray("<none>")
                                      << "The file \"Gone.hwf\" could not be opened.";
        // The message is compared by its start, so the text may stop before the part that tells
        // what failed.
        QTest::newRow("a folder") << 1 << "Folder.hef" << QByteArray("<folder>")
                                  << "The file \"Folder.hef\" could not be";
    }

    void badFilesChangeNothing()
    {
        QFETCH(int, model);
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        KelmiranApp& a = App();
        m_rec.model = model;
        // Paths, names and raised flags are planted so that Snapshot() also shows an open that
        // forgets the old file or lowers a flag before it has failed.
        a.File_Wah = {QStringLiteral("/x/Old.hwf"), QStringLiteral("/x/Old.hef")};
        a.File_Name_Wah = {QStringLiteral("Old"), QStringLiteral("Old")};
        a.Flag_SaveWahAs = true;
        a.Set_Item_Flag(0, QStringLiteral("FileSaveWah"), true);
        QString path = Path(file);
        // A folder with the bank's name exists but cannot be read as a file, a different failure
        // from a missing path.
        if (bytes == "<folder>")
            QVERIFY(QDir(m_dir->path()).mkdir(file));
        else if (bytes != "<none>")
            Put(file, bytes);
        const QString before = Snapshot();

        // The Save item is enabled, so the question about unsaved changes comes first and needs
        // its own answer; the error message is the second one asked.
        Platform::Seam::Queue_Answer(Platform::Answer::Alternate);  // "Don't Save"
        Open(path);
        QCOMPARE(Snapshot(), before);
        QVERIFY(m_rec.log.isEmpty());
        const auto asked = Platform::Seam::Asked();
        QCOMPARE(asked.size(), 2);
        QVERIFY2(asked[1].request.message.startsWith(message), qPrintable(asked[1].request.message));
        // Bad contents are reported in a plain box, while failures to open or read the file use
        // the other kind.
        QCOMPARE(asked[1].plain_box, message == QStringLiteral("Invalid File"));
    }

    void openQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("known_file");
        QTest::addColumn<bool>("cancel_save_dialog");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("opened");
        // The answers travel as int through the data table, and openQuestion() casts them back.
        const int save = int(Platform::Answer::Default), cancel = int(Platform::Answer::Cancel);
        const int dont_save = int(Platform::Answer::Alternate);
        QTest::newRow("Cancel") << cancel << true << false << false << false;
        QTest::newRow("Don't Save") << dont_save << true << false << false << true;
        QTest::newRow("Save to the known file") << save << true << false << true << true;
        // Cancelling the save dialog has to stop the open as well, or the edits that the user
        // asked to save would be overwritten.
        QTest::newRow("Save, no file, dialog cancelled") << save << false << true << false << false;
        QTest::newRow("Save, no file, name given") << save << false << false << true << true;
    }

    void openQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, known_file);
        QFETCH(bool, cancel_save_dialog);
        QFETCH(bool, saved);
        QFETCH(bool, opened);
        KelmiranApp& a = App();
        m_rec.model = 0;
        const QString source = Put(QStringLiteral("Source.hwf"), Golden_Tarnwick_Factory());
        // Not a valid bank, so any save to this file is certain to change its contents.
        const QString current = Put(QStringLiteral("Current.hwf"), QByteArray("old"));
        if (known_file) {
            a.File_Wah[0] = current;
            a.File_Name_Wah[0] = QStringLiteral("Current");
        }
        // This edit is the marker: it must reach the file if the user saves, and give way to the
        // source's "Auto Wah sine" once the open goes through.
        a.Wah_Presets_Array[4]->Name = QStringLiteral("Edited");
        a.Set_Item_Flag(0, QStringLiteral("FileSaveWah"), true);
        const QString before = Snapshot();

        Platform::Seam::Queue_Answer(Platform::Answer(answer));
        // Paths are handed out in the order queued, and the save dialog comes before the open
        // dialog. Swapped, the edited bank would be saved over the source file.
        if (!known_file)
            cancel_save_dialog ? Platform::Seam::Queue_Cancel() : Platform::Seam::Queue_Path(Path(QStringLiteral("New.hwf")));
        Platform::Seam::Queue_Path(source);
        a.File_Open_Wah();

        const auto asked = Platform::Seam::Asked();
        QCOMPARE(asked.size(), 1);
        const Platform::Message_Dialog_Spec& q = asked[0].request;
        // The question names the current bank, and shows an empty pair of quotes when it has no
        // file.
        QCOMPARE(q.message, QStringLiteral("This operation will overwrite the current DidIro presets in the Razavu "
                                           "Vizuzad window.\nDo you want to save changes to \"%1\" first?")
                                .arg(known_file ? QStringLiteral("Current") : QString()));
        QCOMPARE(q.explanation, QStringLiteral("If you don't save, your changes will be lost"));
        QCOMPARE(q.icon, Platform::Icon::Caution);
        QCOMPARE(q.default_button, QStringLiteral("Save"));
        QCOMPARE(q.cancel_button, QStringLiteral("Cancel"));  // Escape and the close box keep the changes
        QCOMPARE(q.alternate_button, QStringLiteral("Don't Save"));
        QCOMPARE(a.Flag_PopUp_Message, false);

        // Where the save would have gone: the known file, or the name given in the dialog.
        const QString written = known_file ? current : Path(QStringLiteral("New.hwf"));
        if (saved) {
            // Skips 1024 bytes of records, the first four names with their length bytes (7, 11, 11
            // and 12) and the length byte of row 4's name, which gives offset 1066.
            QCOMPARE(Get(written).mid(1024 + 1 + 6 + 1 + 10 + 1 + 10 + 1 + 11 + 1, 6), QByteArray("Edited"));
        } else {
            // Without a save, the old file keeps its bytes and no new one appears.
            QCOMPARE(Get(current), QByteArray("old"));
            QVERIFY(!QFile::exists(Path(QStringLiteral("New.hwf"))));
        }
        if (opened) {
            QCOMPARE(a.Wah_Presets_Array[4]->Name, QStringLiteral("Auto Wah sine"));
            QCOMPARE(a.File_Wah[0], source);
            // The opened bank has no changes yet, so the Save item is off again.
            QCOMPARE(a.Item_Flag(0, QStringLiteral("FileSaveWah")), false);
        } else {
            // A stopped open leaves everything alone, the edit and the enabled Save item included.
            QCOMPARE(Snapshot(), before);
        }
    }

    // The page's shown preset goes into the file even when the page has not stored it yet.
    void saveStoresTheShownPresetFirst()
    {
        KelmiranApp& a = App();
        for (int model : {0, 1}) {
            m_rec.model = model;
            m_rec.last_selected = 7;
            m_rec.log.clear();
            // Stands in for a page that hands over its edit only when told to store. The save has
            // to call it before it packs the bank, or 77 would be missing from the file.
            m_rec.on_store = [&a, model](int p) {
                if (model == 0)
                    a.Wah_Presets_Array[p]->Output_Gain = 77;
                else
                    a.Sorvendix_Presets_Array[p]->Output_Gain = 77;
            };
            const QString file = Path(model == 0 ? QStringLiteral("Shown.hwf") : QStringLiteral("Shown.hef"));
            Platform::Seam::Queue_Path(file);
            const QByteArray saved = Saved_Bank(file);
            // The output gain is byte 7 of a record in both formats: 7 * 8 + 7 = 63 in one, 1 + 7
            // * 16 + 7 = 120 in the other. Factory preset 7 has auto enable off in both banks, so
            // the top bit is clear and the byte is exactly 77.
            const int at = model == 0 ? 7 * 8 + 7 : 1 + 7 * 16 + 7;
            // Keeps at() below from reading past the end if the save came out too short.
            QVERIFY(saved.size() > at);
            QCOMPARE(int(byte(saved.at(at))), 77);
            QCOMPARE(m_rec.log.first(), model == 0 ? QStringLiteral("T.store 7") : QStringLiteral("S.store 7"));
        }
    }

    // One current file per model: a plain save of the other model asks for its own file.
    void saveAsksPerModelAndCancelChangesNothing()
    {
        KelmiranApp& a = App();
        a.File_Wah[0] = Put(QStringLiteral("Mine.hwf"), QByteArray("old"));
        a.File_Name_Wah[0] = QStringLiteral("Mine");
        a.Set_Item_Flag(0, QStringLiteral("FileSaveWah"), true);
        // Model 1 has no file of its own, so the save must ask although model 0 has one.
        m_rec.model = 1;
        const QString before = Snapshot();
        Platform::Seam::Queue_Cancel();
        QCOMPARE(a.File_Save_Wah(), false);
        QCOMPARE(Platform::Seam::Asked_Files().size(), 1);
        QCOMPARE(Platform::Seam::Asked_Files()[0].types[0].extension, QStringLiteral("hef"));
        QCOMPARE(Snapshot(), before);
        QCOMPARE(Get(a.File_Wah[0]), QByteArray("old"));

        // Save As asks even with a known file; cancelled it keeps the flag for the next try.
        m_rec.model = 0;
        a.Flag_SaveWahAs = true;
        Platform::Seam::Queue_Cancel();
        QCOMPARE(a.File_Save_Wah(), false);
        // The flags close the snapshot: Save As, Save item and pop-up read 0, 1, 0 before and 1,
        // 1, 0 now. With its own three cut from each side, the rest must be equal.
        QCOMPARE(Snapshot().replace(QStringLiteral("\n1\n1\n0"), QString()),
                 QString(before).replace(QStringLiteral("\n0\n1\n0"), QString()));
        QCOMPARE(a.Flag_SaveWahAs, true);
        QVERIFY(m_rec.log.isEmpty());
    }

    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("target is a folder") << "folder";
        QTest::newRow("disk full") << "full";
        QTest::newRow("read-only folder") << "readonly";
    }

    void failedSaveKeepsTheOldFile()
    {
        QFETCH(QString, how);
        KelmiranApp& a = App();
        m_rec.model = 0;
        // A local, so it is unmounted when the test returns, also on a skip or a failure, and
        // before cleanup() deletes the folder around it.
        std::unique_ptr<Small_Filesystem> fs;
        QString target;
        QByteArray old_bytes = Golden_Tarnwick_Factory();
        // Makes the old file differ from the factory bank about to be saved. Without this, a file
        // that had been overwritten would look the same as one left alone.
        old_bytes[5] = char(0x55);
        if (how == QStringLiteral("folder")) {
            target = Path(QStringLiteral("Taken.hwf"));
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Taken.hwf")));
        } else {
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("small")));
            fs = std::make_unique<Small_Filesystem>(Path(QStringLiteral("small")));
            if (!fs->Ok())
                QSKIP("mounting a small filesystem needs root");
            // The file has to be written before the disk is filled or made read-only.
            target = Put(QStringLiteral("small/Gig.hwf"), old_bytes);
            if (how == QStringLiteral("full"))
                fs->Fill();
            else if (!fs->Make_Read_Only())
                QSKIP("cannot remount read-only");
        }
        // Taken after Fill(), so the filler file is in both lists and only something the save
        // leaves behind can make a difference.
        const QStringList files_before = QDir(QFileInfo(target).path()).entryList(QDir::Files);
        // The path is already known, so the save goes straight to it and no file dialog is
        // involved.
        a.File_Wah[0] = target;
        a.File_Name_Wah[0] = QStringLiteral("Gig");
        a.Set_Item_Flag(0, QStringLiteral("FileSaveWah"), true);
        const QString before = Snapshot();

        QCOMPARE(a.File_Save_Wah(), false);
        QCOMPARE(Snapshot(), before);
        QVERIFY(m_rec.log.isEmpty());  // the title still names the bank as it was
        const auto asked = Platform::Seam::Asked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].request.icon, Platform::Icon::Stop);
        QCOMPARE(asked[0].request.message, QStringLiteral("The presets could not be saved as \"%1\".")
                                               .arg(QFileInfo(target).fileName()));
        // "Unknown error" is what Qt reports when a device has recorded no error, so the
        // explanation must come from the step that really failed.
        QVERIFY(!asked[0].request.explanation.startsWith(QStringLiteral("Unknown error")));
        if (how != QStringLiteral("folder")) {
            QCOMPARE(Get(target), old_bytes);
            // A half-written temporary file left beside the old one would show up here.
            QCOMPARE(QDir(QFileInfo(target).path()).entryList(QDir::Files), files_before);
        }
    }

    // The real question: Escape keeps everything; clicking "Don't Save" goes on to the open dialog.
    void realQuestionByKeyAndClick()
    {
        KelmiranApp& a = App();
        // Only the message boxes become real; file dialogs are still answered from the queue.
        Platform::Seam::Enable(false);
        m_rec.model = 1;
        a.File_Name_Wah[1] = QStringLiteral("Gig");
        a.Set_Item_Flag(0, QStringLiteral("FileSaveWah"), true);
        const QString before = Snapshot();
        QStringList buttons;
        // File_Open_Wah() blocks while the box is open, so the key press has to be arranged
        // beforehand. The timer fires inside the box's own event loop, when it is the active modal
        // widget.
        QTimer::singleShot(0, [&buttons] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // In a lambda QVERIFY leaves only the lambda; the test function itself goes on.
            QVERIFY(box);
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            // Leaves a picture of the box in the temp folder; no check depends on it.
            box->grab().save(QDir::temp().filePath(QStringLiteral("wah_open_question.png")));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        a.File_Open_Wah();
        // The order of buttons in a message box depends on the platform's style, so the texts are
        // sorted before the comparison.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Cancel", "Don't Save", "Save"}));
        // Escape ended the open at the question, before any file dialog.
        QVERIFY(Platform::Seam::Asked_Files().isEmpty());
        QCOMPARE(Snapshot(), before);

        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QStringLiteral("Don't Save"))
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        // Answers the open dialog that follows the click; it must be queued before the call, which
        // returns only when both dialogs are done.
        Platform::Seam::Queue_Cancel();
        a.File_Open_Wah();
        QCOMPARE(Platform::Seam::Asked_Files().size(), 1);  // went on to the open dialog
        QCOMPARE(Snapshot(), before);                       // which was cancelled: nothing changed
        // Puts the message seam back on. If a check above fails first, init() does it for the next
        // test.
        Platform::Seam::Enable(true);
    }
};

// QTEST_MAIN creates the application object that the real message box needs, and the moc output
// below belongs to the class defined in this file.
QTEST_MAIN(TestWahFiles)
#include "tst_wah_files.moc"
