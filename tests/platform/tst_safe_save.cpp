// Saving a file safely: a save that cannot complete leaves the old file as it was and no temporary
// file, and says why. The full-disk cases run on a small tmpfs of their own.
#include "SmallDisk.h"
#include "File_Contents.h"
#include "platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Makes test content that a wrong, shifted or truncated copy won't match. The i * 7 term alone
// repeats every 256 bytes; i / 251 grows by at least one over that distance, so neighbouring
// 256-byte blocks differ. Sums wrap when narrowed to char.
QByteArray Pattern(qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7 + i / 251);
    return bytes;
}

// Writes the starting file directly, without the code under test. Closing happens when f goes out
// of scope, which flushes Qt's buffer before the caller continues.
void Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// "Unknown error" is Qt's default text when a device has recorded no error, so it counts as no
// explanation.
bool Usable_Reason(const QString& reason)
{
    return !reason.trimmed().isEmpty() && !reason.contains(QLatin1String("Unknown error"), Qt::CaseInsensitive);
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the one
// it is named after.
class TestSafeSave : public QObject {
    Q_OBJECT

private slots:
    void replacesTheWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("setup.hcf"));
        Put(path, Pattern(50000, 'a'));
        // Each round replaces the previous round's file: 50000 bytes shrink to 3000, then to none,
        // then grow to 70000. Shrinking would expose an old tail left behind.
        for (const QByteArray& bytes : {Pattern(3000, 'b'), QByteArray(), Pattern(70000, 'c')}) {
            // The marker text shows that a successful save doesn't write to reason.
            QString reason = QStringLiteral("untouched");
            QVERIFY(Platform::Save_File_Safely(path, bytes, &reason));
            QCOMPARE(reason, QStringLiteral("untouched"));
            QCOMPARE(Contents(path), bytes);
            // Hidden entries are listed too, so a leftover temporary file with a leading dot is
            // caught.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("setup.hcf")});
        }
    }

    // Qt buffers writes up to 16 KiB: a smaller file reaches the disk only in the final flush, a
    // larger one in the write itself. Both must fail without harm.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<qsizetype>("old_size");  // -1: no file before
        QTest::addColumn<qsizetype>("new_size");
        QTest::addColumn<qint64>("free");
        QTest::newRow("smaller than the write buffer") << qsizetype(3000) << qsizetype(12000) << qint64(4096);
        QTest::newRow("larger than the write buffer") << qsizetype(3000) << qsizetype(200000) << qint64(16384);
        QTest::newRow("no earlier file") << qsizetype(-1) << qsizetype(12000) << qint64(4096);
        QTest::newRow("disk already full") << qsizetype(9000) << qsizetype(100) << qint64(0);
    }

    void fullDiskKeepsTheOldFile()
    {
        QFETCH(qsizetype, old_size);
        QFETCH(qsizetype, new_size);
        QFETCH(qint64, free);
        SmallDisk disk;
        if (!disk.Mount(512 * 1024))
            QSKIP(qPrintable(disk.Error()));
        const QString path = disk.Path(QStringLiteral("setup.hcf"));
        // The -1 row would give Pattern a negative size, so it is raised to 0.
        const QByteArray old_bytes = Pattern(qMax<qsizetype>(old_size, 0), 'o');
        if (old_size >= 0)
            Put(path, old_bytes);
        // Filling comes after Put, since the old file needs room as well. The next check confirms
        // the shortage, for example 4096 bytes free against 12000 to write.
        QVERIFY(disk.Fill_Leaving(free));
        QVERIFY(disk.Free_Bytes() < new_size);

        QString reason;
        // Starts as the opposite of the expected answer: with old_size 3000 it is false and must
        // become true, so the comparison fails if the call never sets it.
        bool earlier_file = old_size < 0;
        QVERIFY(!Platform::Save_File_Safely(path, Pattern(new_size, 'n'), &reason, &earlier_file));
        QVERIFY2(Usable_Reason(reason), qPrintable(reason));
        QCOMPARE(earlier_file, old_size >= 0);
        if (old_size >= 0) {
            QCOMPARE(Contents(path), old_bytes);
            QCOMPARE(disk.Entries(), QStringList{QStringLiteral("setup.hcf")});
        } else {
            QCOMPARE(disk.Entries(), QStringList());
        }
    }

    void unwritablePlacesAreRefused_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("folder missing") << QStringLiteral("missing/setup.hcf");
        QTest::newRow("a folder in the way") << QStringLiteral("folder");
        QTest::newRow("no file name") << QString();
    }

    void unwritablePlacesAreRefused()
    {
        QFETCH(QString, where);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        // Joining an empty name to the directory would give the directory itself, so this row
        // passes a truly empty path.
        const QString path = where.isEmpty() ? QString() : dir.filePath(where);
        QString reason;
        QVERIFY(!Platform::Save_File_Safely(path, Pattern(100, 'x'), &reason));
        QVERIFY2(Usable_Reason(reason), qPrintable(reason));
        // Directories are listed as well, which shows that the "missing" folder was not created
        // along the way.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("folder")});
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
    }

    void readOnlyDiskKeepsTheOldFile()
    {
        SmallDisk disk;
        if (!disk.Mount(64 * 1024))
            QSKIP(qPrintable(disk.Error()));
        const QString path = disk.Path(QStringLiteral("setup.hcf"));
        const QByteArray old_bytes = Pattern(2000, 'r');
        Put(path, old_bytes);
        // The old file must be written before this, while the disk still accepts writes.
        QVERIFY(disk.Set_Read_Only(true));
        QString reason;
        QVERIFY(!Platform::Save_File_Safely(path, Pattern(100, 'w'), &reason));
        QVERIFY2(Usable_Reason(reason), qPrintable(reason));
        QCOMPARE(Contents(path), old_bytes);
        QVERIFY(disk.Set_Read_Only(false));
        QCOMPARE(disk.Entries(), QStringList{QStringLiteral("setup.hcf")});
    }
};

QTEST_GUILESS_MAIN(TestSafeSave)
#include "tst_safe_save.moc"
