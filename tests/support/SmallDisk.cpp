/*
 * Mounts a tmpfs of a chosen size over a temporary folder, so a test can run out of space or lose
 * write access without touching the real disk. Mount comes first, since the other calls work on
 * whatever filesystem holds the folder. The destructor detaches the mount.
 */
#include "SmallDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
const char* const Filler_Name = "filler.bin";
}

SmallDisk::~SmallDisk()
{
    // Runs before m_dir is destroyed, so the folder is no longer a mount point when its removal is
    // tried. MNT_DETACH lets this succeed even while files in it are open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool SmallDisk::Mount(qint64 size_bytes)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder for the mount point");
        return false;
    }
    m_size = size_bytes;
    const QByteArray options = "size=" + QByteArray::number(size_bytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
        m_error = QStringLiteral("cannot mount a small tmpfs here (%1); needs root").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_mounted = true;
    return true;
}

QString SmallDisk::Path(const QString& name) const
{
    return name.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + name;
}

qint64 SmallDisk::Free_Bytes() const
{
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

bool SmallDisk::Fill_Leaving(qint64 bytes)
{
    const qint64 page = ::sysconf(_SC_PAGESIZE);
    QFile filler(Path(QLatin1String(Filler_Name)));
    // Append lets a later call grow the same filler.
    if (!filler.open(QIODevice::Append))
        return false;
    const QByteArray block(int(page), '\xA5');
    // With 4096-byte pages, 12288 free and 4096 asked for, two blocks are written. The flush
    // empties QFile's buffer, so the next free count includes the block.
    while (Free_Bytes() - page >= bytes) {
        if (filler.write(block) != block.size() || !filler.flush())
            return false;
    }
    return true;
}

bool SmallDisk::Set_Read_Only(bool on)
{
    const QByteArray options = "size=" + QByteArray::number(m_size);
    const unsigned long flags = MS_REMOUNT | (on ? MS_RDONLY : 0);
    return ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", flags, options.constData()) == 0;
}

QStringList SmallDisk::Entries() const
{
    QStringList names = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(QLatin1String(Filler_Name));
    return names;
}
