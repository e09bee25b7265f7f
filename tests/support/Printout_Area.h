// Printouts checked against the margins: a table of papers, margins and printer borders, the first
// thing a printout drew outside the area it may use, over another or closer to it than a space, or
// shortened that it must show whole (from the print seam's record), and the refusal where the
// margins leave too little room.
#pragma once

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QTest>

#include <array>
#include <cmath>
#include <functional>

#include "Pdf_Info.h"
#include "app/App.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"

namespace Printout_Area {

// What a row's printout does: prints inside the area, or is refused for too little room, told by
// the page setup before any print dialog or by the job the print dialog gave.
enum Outcome { Prints, Refused_By_Page_Setup, Refused_By_Printer };

inline const char* No_Room() { return "The margins chosen in Page Setup leave too little room for this printout."; }

// Columns: the page setup to confirm ("paper"; an invalid one: none confirmed, the page values
// keep their start values on the default paper), the printer's border ("border"; null: none), as
// a printer describes it: on the upright sheet's left, top, right and bottom edges, and the outcome
// ("outcome").
inline void Columns()
{
    QTest::addColumn<QPageLayout>("paper");
    QTest::addColumn<QMarginsF>("border");
    QTest::addColumn<int>("outcome");
}
// The rows of the table; the printouts print their widest texts into them. narrow is the outcome
// of the rows with a wide left margin, whose columns are too narrow for a printout of many.
inline void Rows(Outcome narrow)
{
    Columns();
    auto layout = [](QPageSize::PageSizeId id, QPageLayout::Orientation o, QMarginsF m) {
        return QPageLayout(QPageSize(id), o, m, QPageLayout::Point);
    };
    const auto portrait = QPageLayout::Portrait;
    const double mm = 72 / 25.4;
    QTest::newRow("no page setup yet") << QPageLayout() << QMarginsF() << int(Prints);
    QTest::newRow("Letter 18, 18, 18, 40") << layout(QPageSize::Letter, portrait, {18, 18, 18, 40}) << QMarginsF()
                                           << int(Prints);
    QTest::newRow("Letter 25") << layout(QPageSize::Letter, portrait, {25, 25, 25, 25}) << QMarginsF() << int(Prints);
    QTest::newRow("Letter 20 mm") << layout(QPageSize::Letter, portrait, {56.7, 56.7, 56.7, 56.7}) << QMarginsF()
                                  << int(Prints);
    QTest::newRow("A4 landscape 18") << layout(QPageSize::A4, QPageLayout::Landscape, {18, 18, 18, 18}) << QMarginsF()
                                     << int(Prints);
    QTest::newRow("A4 no margins") << layout(QPageSize::A4, portrait, {0, 0, 0, 0}) << QMarginsF() << int(Prints);
    QTest::newRow("Letter 18 on a 25 pt border")
        << layout(QPageSize::Letter, portrait, {18, 18, 18, 40}) << QMarginsF(25, 25, 25, 25) << int(Prints);
    QTest::newRow("A4 landscape no margins on a border on the sheet's left edge")
        << layout(QPageSize::A4, QPageLayout::Landscape, {0, 0, 0, 0}) << QMarginsF(60, 0, 0, 0) << int(Prints);
    QTest::newRow("Letter landscape 18, 18, 18, 40 on an uneven border")
        << layout(QPageSize::Letter, QPageLayout::Landscape, {18, 18, 18, 40}) << QMarginsF(18, 6, 30, 40) << int(Prints);
    // Wide margins: narrow columns, whose texts must neither overlap nor pass the right margin.
    QTest::newRow("Letter 100, 20, 20, 20 mm")
        << layout(QPageSize::Letter, portrait, {100 * mm, 20 * mm, 20 * mm, 20 * mm}) << QMarginsF() << int(narrow);
    QTest::newRow("Letter 120, 20, 20, 20 mm")
        << layout(QPageSize::Letter, portrait, {120 * mm, 20 * mm, 20 * mm, 20 * mm}) << QMarginsF() << int(narrow);
    QTest::newRow("Letter right margin 0 on a 40 pt border")
        << layout(QPageSize::Letter, portrait, {18, 18, 0, 40}) << QMarginsF(40, 40, 40, 40) << int(Prints);
    // Too little room across or down the page, in the page setup or left by the printer's border.
    QTest::newRow("Letter 300 pt left and right")
        << layout(QPageSize::Letter, portrait, {300, 18, 300, 40}) << QMarginsF() << int(Refused_By_Page_Setup);
    QTest::newRow("Letter 392 pt top and bottom")
        << layout(QPageSize::Letter, portrait, {18, 392, 18, 392}) << QMarginsF() << int(Refused_By_Page_Setup);
    QTest::newRow("Letter 18 on a 560 pt right border")
        << layout(QPageSize::Letter, portrait, {18, 18, 18, 40}) << QMarginsF(0, 0, 560, 0) << int(Refused_By_Printer);
}

// The width of the widest of texts in the printouts' font at size points, as the room check
// measures it.
inline double Width(const QStringList& texts, int size)
{
    QFont font;
    font.setFamilies(Platform::Page_Graphics::Default_Families());
    font.setPixelSize(size);
    const QFontMetricsF fm(font);
    double widest = 0;
    for (const QString& text : texts)
        widest = qMax(widest, fm.horizontalAdvance(text));
    return widest;
}

// The gap neighbouring texts keep: a space of the printouts' font at size points.
inline double Gap(int size) { return Width({QStringLiteral(" ")}, size); }

// How far text of size points reaches below its baseline in the printouts' font.
inline double Descent(int size)
{
    QFont font;
    font.setFamilies(Platform::Page_Graphics::Default_Families());
    font.setPixelSize(size);
    return QFontMetricsF(font).descent();
}

// Rows in those columns where a column of the printout's `columns` is just wide enough for its
// widest value (`widest` points, with the gap it keeps to its neighbour), and one point too narrow,
// in the page setup or by the printer's border. On Letter with the right margin at 18 a page setup with left margin L gives the columns
// 572 - L points (the page values start 22 in and stop at the right margin).
inline void Threshold_Rows(double widest, int columns)
{
    const qint64 left = 572 - columns * qint64(std::ceil(widest));
    auto layout = [](double l) {
        return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, {l, 18, 18, 40}, QPageLayout::Point);
    };
    QTest::newRow("just wide enough") << layout(left) << QMarginsF() << int(Prints);
    QTest::newRow("one point too narrow") << layout(left + 1) << QMarginsF() << int(Refused_By_Page_Setup);
    QTest::newRow("one point too narrow on the printer's border")
        << layout(left) << QMarginsF(left + 1, 0, 0, 0) << int(Refused_By_Printer);
}

// Rows of large top margins on Letter (and one on a printer's border taking more at top and bottom),
// with the pages a printout of 128 rows fills in each: `pages` for no page setup, a top margin of
// 400, of 300, and of 300 on a border of 330 and 60.
inline void Top_Margin_Rows(const std::array<int, 4>& pages)
{
    QTest::addColumn<QPageLayout>("paper");
    QTest::addColumn<QMarginsF>("border");
    QTest::addColumn<int>("pages");
    auto letter = [](double top) {
        return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, {18, top, 18, 40}, QPageLayout::Point);
    };
    QTest::newRow("no page setup yet") << QPageLayout() << QMarginsF() << pages[0];
    QTest::newRow("top 400") << letter(400) << QMarginsF() << pages[1];
    QTest::newRow("top 300") << letter(300) << QMarginsF() << pages[2];
    QTest::newRow("top 300 on a border of 330 and 60") << letter(300) << QMarginsF(0, 330, 0, 60) << pages[3];
}

// Sets up the row: the page values' start values, the page setup confirmed (or none) and the
// printer's border.
inline void Confirm(const QPageLayout& paper, const QMarginsF& border)
{
    KelmiranApp& app = App();
    app.Printer_Settings.clear();
    app.Printer_Page_Left = 22;
    app.Printer_Page_Top = 18;
    app.Printer_Page_Width = 549;
    app.Printer_Page_Height = 783;
    Platform::Seam::Queue_Page_Setup(paper.isValid(), paper);
    app.Print_PageSetup_Dialog();
    if (!border.isNull())
        Platform::Seam::Printer_Border(border);
}

// What places a printout's title otherwise with the start values (the first page setup cancelled)
// than with the same page setup confirmed, empty when nothing: print prints it into the PDF file it
// answers, its first text drawn the title, whose first word is `word` and which reaches nowhere
// below its baseline. In both the title lies 22 right of the printable area's corner with its
// baseline 18 below it, and a reader of the file finds its word at the same place.
inline QString Title_Unlike_Confirmed(const std::function<QString()>& print, const QString& word)
{
    const QPageLayout same = Platform::Page_Setup().Layout();
    const QRectF area = same.paintRect(QPageLayout::Point);
    QList<QRectF> words;
    for (const QPageLayout& paper : {QPageLayout(), same}) {
        const QString setup = paper.isValid() ? QStringLiteral("confirmed") : QStringLiteral("cancelled");
        Confirm(paper, QMarginsF());
        const QString pdf = print();
        const QRectF title = Platform::Seam::Drawn_Boxes().value(0).value(0);
        // The glyphs' box: a round letter's overshoot reaches a few tenths below the baseline, the
        // first letter's side bearing a point or so right of its x.
        if (qAbs(title.bottom() - (area.top() + 18)) > 0.5 || title.left() < area.left() + 22 ||
            title.left() > area.left() + 24)
            return QStringLiteral("%1: the title drawn from %2,%3 to %4,%5, not with its baseline 18 below and its left "
                                  "22 right of the printable area's corner %6,%7")
                .arg(setup)
                .arg(title.left()).arg(title.top()).arg(title.right()).arg(title.bottom())
                .arg(area.left()).arg(area.top());
        QRectF read;
        for (const Pdf_Word& w : Pdf_Words(pdf).value(0))
            if (w.text == word && read.isNull())
                read = w.box;
        if (read.isNull())
            return setup + QStringLiteral(": no word \"%1\" on the first page").arg(word);
        words << read;
    }
    const QRectF a = words[0], b = words[1];
    if (qAbs(a.left() - b.left()) > 0.01 || qAbs(a.top() - b.top()) > 0.01 || qAbs(a.bottom() - b.bottom()) > 0.01)
        return QStringLiteral("\"%1\" read from %2,%3 to %4,%5 cancelled, from %6,%7 to %8,%9 confirmed")
            .arg(word)
            .arg(a.left()).arg(a.top()).arg(a.right()).arg(a.bottom())
            .arg(b.left()).arg(b.top()).arg(b.right()).arg(b.bottom());
    return QString();
}

// The area a printout of the row may draw on: inside the page setup's margins and the border. A
// landscape page lies on the sheet turned a quarter turn to the left: its top on the sheet's left
// edge, its right on the sheet's top edge.
inline QRectF Allowed(QPageLayout paper, const QMarginsF& border)
{
    if (!paper.isValid())
        paper = Platform::Page_Setup().Layout();
    const QRectF sheet = paper.fullRect(QPageLayout::Point);
    const QMarginsF on_page = paper.orientation() == QPageLayout::Landscape
                                  ? QMarginsF(border.bottom(), border.left(), border.top(), border.right())
                                  : border;
    return sheet.marginsRemoved(paper.margins(QPageLayout::Point)).intersected(sheet.marginsRemoved(on_page));
}

// The first box drawn outside area, with its page; empty when all lie inside, "nothing drawn"
// when there is no box at all.
inline QString Outside(const QList<QList<QRectF>>& pages, const QRectF& area)
{
    int boxes = 0;
    const QRectF allowed = area.adjusted(-0.01, -0.01, 0.01, 0.01);
    for (int p = 0; p < pages.size(); ++p)
        for (const QRectF& box : pages[p]) {
            ++boxes;
            if (!allowed.contains(box))
                return QStringLiteral("page %1: %2,%3 to %4,%5 outside %6,%7 to %8,%9")
                    .arg(p + 1)
                    .arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom())
                    .arg(area.left()).arg(area.top()).arg(area.right()).arg(area.bottom());
        }
    return boxes ? QString() : QStringLiteral("nothing drawn");
}

// The first two texts (or other marks) drawn over each other, with their page; empty when none.
inline QString Overlapping(const QList<QList<QRectF>>& pages)
{
    for (int p = 0; p < pages.size(); ++p)
        for (int i = 0; i < pages[p].size(); ++i)
            for (int j = i + 1; j < pages[p].size(); ++j) {
                const QRectF a = pages[p][i], b = pages[p][j];
                if (a.adjusted(0.01, 0.01, -0.01, -0.01).intersects(b))
                    return QStringLiteral("page %1: %2,%3 to %4,%5 overlaps %6,%7 to %8,%9")
                        .arg(p + 1)
                        .arg(a.left()).arg(a.top()).arg(a.right()).arg(a.bottom())
                        .arg(b.left()).arg(b.top()).arg(b.right()).arg(b.bottom());
            }
    return QString();
}

// The first two texts side by side on a line (their boxes overlapping in height) less than gap
// apart, with their page; empty when none. Closer, a reader takes them for one word.
inline QString Crowded(const QList<QList<QRectF>>& pages, double gap)
{
    for (int p = 0; p < pages.size(); ++p)
        for (int i = 0; i < pages[p].size(); ++i)
            for (int j = 0; j < pages[p].size(); ++j) {
                const QRectF a = pages[p][i], b = pages[p][j];
                const bool one_line = a.top() < b.bottom() - 0.01 && b.top() < a.bottom() - 0.01;
                if (i != j && one_line && a.right() <= b.left() + 0.01 && b.left() - a.right() < gap - 0.01)
                    return QStringLiteral("page %1: %2,%3 to %4,%5 is %6 from %7,%8 to %9,%10")
                        .arg(p + 1)
                        .arg(a.left()).arg(a.top()).arg(a.right()).arg(a.bottom())
                        .arg(b.left() - a.right())
                        .arg(b.left()).arg(b.top()).arg(b.right()).arg(b.bottom());
            }
    return QString();
}

// The first text shortened that is none of captions, or a caption shortened to its ellipsis alone;
// empty when none.
inline QString Cut(const QStringList& captions)
{
    for (const auto& [text, shown] : Platform::Seam::Shortened_Texts()) {
        if (!captions.contains(text))
            return QStringLiteral("a value shortened: \"%1\" shown as \"%2\"").arg(text, shown);
        if (shown.isEmpty() || shown == QString(QChar(0x2026)))
            return QStringLiteral("a caption shortened to nothing: \"%1\" shown as \"%2\"").arg(text, shown);
    }
    return QString();
}

// What is wrong with a row's printout into pdf, a print command having run once: empty when it
// printed inside the area with its texts apart (a space of its font at text_size points between
// neighbours), shortening none but captions (and these not to the ellipsis alone), or was refused
// as the row says (the one message, no print dialog when the page setup refuses, and no file).
inline QString Wrong(int outcome, const QString& pdf, const QPageLayout& paper, const QMarginsF& border,
                     const QStringList& captions, int text_size)
{
    const QStringList told = Platform::Seam::Asked_Messages();
    const int dialogs = Platform::Seam::Print_Dialogs_Shown();
    if (outcome != Prints) {
        if (told != QStringList{QString::fromLatin1(No_Room())})
            return QStringLiteral("told: ") + told.join(QStringLiteral(" / "));
        if (dialogs != (outcome == Refused_By_Page_Setup ? 0 : 1))
            return QStringLiteral("print dialogs shown: %1").arg(dialogs);
        return QFile::exists(pdf) ? QStringLiteral("a file was printed") : QString();
    }
    if (!told.isEmpty())
        return QStringLiteral("told: ") + told.join(QStringLiteral(" / "));
    if (dialogs != 1 || !QFile::exists(pdf))
        return QStringLiteral("not printed");
    const QList<QList<QRectF>> pages = Platform::Seam::Drawn_Boxes();
    QString wrong = Outside(pages, Allowed(paper, border));
    if (wrong.isEmpty())
        wrong = Overlapping(pages);
    if (wrong.isEmpty())
        wrong = Crowded(pages, Gap(text_size));
    return wrong.isEmpty() ? Cut(captions) : wrong;
}

// The first page, but the last, that had room for another row below its lowest mark: rows `step`
// apart whose text reaches `descent` below the baseline; empty when every page is filled.
inline QString Unfilled_Page(const QList<QList<QRectF>>& pages, const QRectF& area, double step, double descent)
{
    for (int p = 0; p + 1 < pages.size(); ++p) {
        double lowest = area.top();
        for (const QRectF& box : pages[p])
            lowest = qMax(lowest, box.bottom());
        if (lowest + step + descent < area.bottom() - 1)
            return QStringLiteral("page %1 ends at %2, room down to %3").arg(p + 1).arg(lowest).arg(area.bottom());
    }
    return QString();
}

}  // namespace Printout_Area
