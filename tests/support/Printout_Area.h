// Printouts checked against the margins: a table of papers, margins and printer borders, and the
// first thing a printout drew outside the area it may use (from the print seam's record).
#pragma once

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QTest>

#include "app/App.h"
#include "platform/Printing.h"

namespace Printout_Area {

// Columns: the page setup to confirm ("paper"; an invalid one: none confirmed, the page values
// keep their start values on the default paper) and the printer's border ("border"; null: none), as
// a printer describes it: on the upright sheet's left, top, right and bottom edges.
inline void Rows()
{
    QTest::addColumn<QPageLayout>("paper");
    QTest::addColumn<QMarginsF>("border");
    auto layout = [](QPageSize::PageSizeId id, QPageLayout::Orientation o, QMarginsF m) {
        return QPageLayout(QPageSize(id), o, m, QPageLayout::Point);
    };
    const auto portrait = QPageLayout::Portrait;
    QTest::newRow("no page setup yet") << QPageLayout() << QMarginsF();
    QTest::newRow("Letter 18, 18, 18, 40") << layout(QPageSize::Letter, portrait, {18, 18, 18, 40}) << QMarginsF();
    QTest::newRow("Letter 25") << layout(QPageSize::Letter, portrait, {25, 25, 25, 25}) << QMarginsF();
    QTest::newRow("Letter 20 mm") << layout(QPageSize::Letter, portrait, {56.7, 56.7, 56.7, 56.7}) << QMarginsF();
    QTest::newRow("A4 landscape 18") << layout(QPageSize::A4, QPageLayout::Landscape, {18, 18, 18, 18}) << QMarginsF();
    QTest::newRow("A4 no margins") << layout(QPageSize::A4, portrait, {0, 0, 0, 0}) << QMarginsF();
    QTest::newRow("Letter 18 on a 25 pt border")
        << layout(QPageSize::Letter, portrait, {18, 18, 18, 40}) << QMarginsF(25, 25, 25, 25);
    QTest::newRow("A4 landscape no margins on a border on the sheet's left edge")
        << layout(QPageSize::A4, QPageLayout::Landscape, {0, 0, 0, 0}) << QMarginsF(60, 0, 0, 0);
    QTest::newRow("Letter landscape 18, 18, 18, 40 on an uneven border")
        << layout(QPageSize::Letter, QPageLayout::Landscape, {18, 18, 18, 40}) << QMarginsF(18, 6, 30, 40);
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

}  // namespace Printout_Area
