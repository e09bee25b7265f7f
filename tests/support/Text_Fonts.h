// Tests whose outcome depends on text widths name the font those widths are measured in, so that a
// machine resolving another font fails with that plainly instead of with cut captions or shifted
// columns. CTest runs every suite in a fresh machine's fonts (tests/fresh-machine-fonts.conf).
#pragma once

#include <QApplication>
#include <QFontInfo>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <algorithm>

namespace Text_Fonts {

// The windows' font on a fresh Debian machine (fontconfig's sans-serif there): the layouts' checks
// that no caption is cut are measured in it.
inline QString Ui_Family() { return QStringLiteral("DejaVu Sans"); }
// The printouts' font, installed by scripts/deps.sh; in a PDF it is named "NimbusSans-...".
inline QString Print_Family() { return QStringLiteral("Nimbus Sans"); }

// The family a font resolves to here, without the foundry Qt adds when two foundries share a name.
inline QString Resolved_Family(const QFont& font)
{
    const QString family = QFontInfo(font).family();
    const qsizetype foundry = family.indexOf(QStringLiteral(" ["));
    return foundry < 0 ? family : family.left(foundry);
}

// The PostScript names of the fonts a PDF uses ("NimbusSans-Bold"), read with pdffonts.
inline QStringList Pdf_Fonts(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdf});
    if (!p.waitForFinished(20000))
        return {};
    QStringList fonts;
    bool table = false;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("----"))) {
            table = true;
        } else if (table && !line.trimmed().isEmpty()) {
            QString name = line.section(QLatin1Char(' '), 0, 0);
            fonts << name.mid(name.indexOf(QLatin1Char('+')) + 1);  // without the subset tag
        }
    }
    return fonts;
}

// True when every font of the PDF is one of family's faces.
inline bool Pdf_Uses_Only(const QString& pdf, const QString& family)
{
    const QStringList fonts = Pdf_Fonts(pdf);
    const QString prefix = QString(family).remove(QLatin1Char(' ')) + QLatin1Char('-');
    return !fonts.isEmpty() &&
           std::all_of(fonts.begin(), fonts.end(), [&](const QString& f) { return f.startsWith(prefix); });
}

}  // namespace Text_Fonts

// Fails the test unless font resolves to family, the font its text widths are measured in.
#define REQUIRE_FONT(font, family)                                                                    \
    QVERIFY2(Text_Fonts::Resolved_Family(font) == (family),                                           \
             qPrintable(QStringLiteral("text widths here are measured in %1, but this machine gives %2 " \
                                       "(run it through ctest, or with FONTCONFIG_FILE set to "         \
                                       "tests/fresh-machine-fonts.conf: README)")                       \
                            .arg(family, Text_Fonts::Resolved_Family(font))))

// Fails the test unless the PDF's text is all in family, the font its widths are measured in.
#define REQUIRE_PDF_FONT(pdf, family)                                                                 \
    QVERIFY2(Text_Fonts::Pdf_Uses_Only(pdf, family),                                                  \
             qPrintable(QStringLiteral("the printout's widths are measured in %1, but it uses %2 "      \
                                       "(scripts/deps.sh installs the font)")                           \
                            .arg(family, Text_Fonts::Pdf_Fonts(pdf).join(QStringLiteral(", ")))))
