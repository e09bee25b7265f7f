// A small filesystem of its own for a test (a tmpfs mounted in a temporary folder), to be filled until
// only a chosen number of bytes is free. Mounting needs root (or CAP_SYS_ADMIN); where that is not
// given, Mount() fails with the reason, for the test to skip.
//
//   SmallDisk disk;
//   if (!disk.Mount(256 * 1024)) QSKIP(qPrintable(disk.Error()));
//   disk.Fill_Leaving(4096);
#pragma once

#include <QString>
#include <QTemporaryDir>

class SmallDisk {
public:
    SmallDisk() = default;
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mount(qint64 size_bytes);
    QString Error() const { return m_error; }
    QString Path(const QString& name = QString()) const;

    qint64 Free_Bytes() const;
    // Writes a filler file until at most the given bytes (rounded down to whole pages) are free.
    bool Fill_Leaving(qint64 bytes);
    // Makes the whole filesystem read-only (or writable again).
    bool Set_Read_Only(bool on);
    // Names in the filesystem's top folder other than the filler.
    QStringList Entries() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    qint64 m_size = 0;
    QString m_error;
};
