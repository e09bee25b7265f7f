// The paper of a printout's pages and where it is drawn on, read back from its PDF with poppler's tools.
#pragma once

#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>

// Each page's size in points, first page first; empty when pdfinfo is missing or the file unreadable.
inline QList<QSizeF> Pdf_Page_Sizes(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("100000"), pdf});
    if (!p.waitForFinished(20000))
        return {};
    QList<QSizeF> sizes;
    static const QRegularExpression line(QStringLiteral("^Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    for (auto m = line.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); m.hasNext();) {
        const auto match = m.next();
        sizes << QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return sizes;
}

// The box around everything drawn on each page, first page first, in points from the paper's top
// left corner (whole points, from a 72-dpi rendering); a null box for an empty page. Empty when
// pdftoppm is missing or the file unreadable.
inline QList<QRect> Pdf_Ink_Boxes(const QString& pdf)
{
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"), pdf,
                                         dir.filePath(QStringLiteral("page"))});
    if (!dir.isValid() || !p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    QList<QRect> boxes;
    QStringList pages = QDir(dir.path()).entryList({QStringLiteral("page*.pgm")}, QDir::Files, QDir::Name);
    for (const QString& name : pages) {
        const QImage image(dir.filePath(name));
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 160)
                    box |= QRect(x, y, 1, 1);
        boxes << box;
    }
    return boxes;
}
