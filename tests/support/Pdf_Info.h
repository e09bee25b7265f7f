// The paper of a printout's pages, read back from its PDF with pdfinfo.
#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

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
