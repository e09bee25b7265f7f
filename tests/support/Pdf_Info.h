// The paper of a printout's pages and where it is drawn on, read back from its PDF with poppler's tools.
#pragma once

#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QRectF>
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

// A word as a reader of the file finds it (texts with too narrow a gap between them run together
// into one), with its box in points from the paper's top left corner: from the top to the bottom
// of its font's line at its size.
struct Pdf_Word {
    QString text;
    QRectF box;
};

// Each page's words, first page first; empty when pdftotext is missing or the file unreadable.
inline QList<QList<Pdf_Word>> Pdf_Words(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<QList<Pdf_Word>> pages;
    for (auto m = tag.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); m.hasNext();) {
        const auto match = m.next();
        if (match.captured(1).isNull()) {  // a new page
            pages.append(QList<Pdf_Word>());
            continue;
        }
        QString text = match.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF from(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF to(match.captured(3).toDouble(), match.captured(4).toDouble());
        if (!pages.isEmpty())
            pages.last().append({text, QRectF(from, to)});
    }
    return pages;
}
