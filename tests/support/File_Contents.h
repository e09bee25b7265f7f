// The bytes of a file as the tests compare them: empty when it cannot be read.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

inline QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes that save() (true when it could be made) wrote to path. The file goes first, so a save that
// writes nothing cannot hand back what an earlier save left there: then the test fails naming the path,
// and the bytes are empty.
template <class Save>
QByteArray Saved_Contents(const QString& path, Save save)
{
    const auto fail = [&path](const char* what) {
        QTest::qFail(qPrintable(QString::fromLatin1(what).arg(path)), __FILE__, __LINE__);
        return QByteArray();
    };
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return fail("cannot remove %1 before saving to it");
    if (!save())
        return fail("the save to %1 could not be made");
    if (!QFileInfo(path).isFile())
        return fail("the save wrote nothing: there is no file at %1");
    return Contents(path);
}
