#include "platform/Printing.h"

#include "platform/Dialog_Parent.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#ifdef KELMIRAN_HAVE_CUPS
#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>
#endif

namespace Platform {

namespace {
struct Print_Seam_State {
    bool enabled = false;
    QList<QPair<bool, QPageLayout>> page_setups;
    QList<QString> prints;  // a null string stands for a cancel
    int page_setup_shown = 0;
    int print_shown = 0;
    bool bordered = false;
    QMarginsF border;                           // on every paper of a printer with custom sizes
    QList<QPair<QPageSize, QMarginsF>> papers;  // the papers and their borders; empty: custom sizes
    bool fail_jobs = false;
    QList<QList<QRectF>> drawn;
    QList<QPair<QString, QString>> shortened;
    QHash<QString, QRectF> outlines;  // a text's outline box by font and text, as texts repeat
};

Print_Seam_State& Seam_State()
{
    static Print_Seam_State state;
    return state;
}

bool Has_Gui() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

QPageLayout Default_Layout()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 40),
                       QPageLayout::Point);
}

// Setup strings: "kelmiran-page-setup;size=<w>x<h>;orientation=<0|1>;margins=<l>,<t>,<r>,<b>;printer=<name>"
// with every length in points.
constexpr const char* kSetupPrefix = "kelmiran-page-setup";

// Points in one unit, as the toolkit counts them. The toolkit itself rounds lengths it turns into
// points to whole points.
double Points_Per(QPageLayout::Unit unit)
{
    switch (unit) {
    case QPageLayout::Millimeter: return 72.0 / 25.4;
    case QPageLayout::Point: return 1;
    case QPageLayout::Inch: return 72;
    case QPageLayout::Pica: return 12;
    case QPageLayout::Didot: return 1.065826771;
    case QPageLayout::Cicero: return 12.789921252;
    }
    return 1;
}

// The layout with its lengths in points, its margins to the fraction of a point they come to.
QPageLayout In_Points(const QPageLayout& layout)
{
    if (!layout.isValid() || layout.units() == QPageLayout::Point)
        return layout;
    const double k = Points_Per(layout.units());
    QPageLayout points(layout.pageSize(), layout.orientation(), QMarginsF(), QPageLayout::Point, layout.minimumMargins() * k);
    points.setMode(layout.mode());
    points.setMargins(layout.margins() * k);
    return points;
}

// The toolkit's page setup form opens on an entry of its own paper list (for a printer with a list of
// its own, that printer's default): a paper the list lacks, a custom size, shows as the list's first
// entry, and confirming the form unchanged would give that paper. Selecting the paper again, or
// "Custom" with its width and height, keeps the choice.
void Show_Paper(QDialog* dialog, const QPageLayout& layout)
{
    auto* sizes = dialog->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    auto* units = dialog->findChild<QComboBox*>(QStringLiteral("unitCombo"));
    auto* width = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
    auto* height = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
    if (!sizes || !units || !width || !height)
        return;
    // A paper is found by its size: the same sheet may bear another name in a printer's list
    // ("US Letter" for Letter), and papers of different names never compare equal.
    const QPageSize paper = layout.pageSize();
    int listed = sizes->findData(QVariant::fromValue(paper));
    for (int i = 0; i < sizes->count() && listed < 0; ++i) {
        const QVariant data = sizes->itemData(i);
        if (data.canConvert<QPageSize>() && data.value<QPageSize>().isEquivalentTo(paper))
            listed = i;
    }
    if (listed >= 0) {
        sizes->setCurrentIndex(listed);
        return;
    }
    int custom = -1;  // the one entry without a paper of its own
    for (int i = 0; i < sizes->count() && custom < 0; ++i)
        if (!sizes->itemData(i).isValid() && !sizes->itemText(i).isEmpty())
            custom = i;
    const QVariant unit = units->currentData();
    if (custom < 0 || !unit.canConvert<QPageLayout::Unit>())
        return;
    sizes->setCurrentIndex(custom);
    // The two fields hold the paper as it lies (turned for landscape), in the form's unit.
    const QRectF full = layout.fullRect(unit.value<QPageLayout::Unit>());
    width->setValue(full.width());
    height->setValue(full.height());
}

// The form's margin fields: left, top, right, bottom; empty when the form lacks one.
QList<QDoubleSpinBox*> Margin_Fields(QDialog* dialog)
{
    QList<QDoubleSpinBox*> fields;
    for (const char* name : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"})
        if (auto* field = dialog->findChild<QDoubleSpinBox*>(QLatin1String(name)))
            fields << field;
    return fields.size() == 4 ? fields : QList<QDoubleSpinBox*>();
}

// For a printer without custom paper sizes the form opens with margins of its own (zero); it is
// set to show the margins in force. A field that already shows them is left alone, so that an
// unchanged form keeps them to the last fraction of a point.
void Show_Margins(QDialog* dialog, const QPageLayout& layout)
{
    const QList<QDoubleSpinBox*> fields = Margin_Fields(dialog);
    auto* units = dialog->findChild<QComboBox*>(QStringLiteral("unitCombo"));
    if (fields.isEmpty() || !units || !units->currentData().canConvert<QPageLayout::Unit>())
        return;
    const QMarginsF m = layout.margins(units->currentData().value<QPageLayout::Unit>());
    const double in_force[4] = {m.left(), m.top(), m.right(), m.bottom()};
    for (int i = 0; i < 4; ++i)
        if (qAbs(fields[i]->value() - in_force[i]) > 0.5 * std::pow(10.0, -fields[i]->decimals()) + 1e-9)
            fields[i]->setValue(in_force[i]);
}

// The paper, orientation and margins the form shows, in points; invalid when the form cannot be
// read. A margin field shows a length only to its decimals: one that still shows the margin in force
// gives it to the last fraction of a point.
QPageLayout Form_Layout(QDialog* dialog, const QPageLayout& in_force)
{
    auto* sizes = dialog->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    auto* units = dialog->findChild<QComboBox*>(QStringLiteral("unitCombo"));
    auto* width = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
    auto* height = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
    auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("landscape"));
    const QList<QDoubleSpinBox*> fields = Margin_Fields(dialog);
    if (!sizes || !units || !width || !height || !landscape || fields.isEmpty() ||
        !units->currentData().canConvert<QPageLayout::Unit>())
        return QPageLayout();
    const auto unit = units->currentData().value<QPageLayout::Unit>();
    const auto orientation = landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QVariant listed = sizes->currentData();
    QPageSize paper = listed.canConvert<QPageSize>() ? listed.value<QPageSize>() : QPageSize();
    if (!paper.isValid()) {
        // The two fields hold the paper as it lies.
        const QSizeF lying(width->value(), height->value());
        paper = QPageSize(orientation == QPageLayout::Landscape ? lying.transposed() : lying, QPageSize::Unit(unit));
    }
    const double k = Points_Per(unit);
    const QMarginsF m = in_force.margins(QPageLayout::Point);
    const double kept[4] = {m.left(), m.top(), m.right(), m.bottom()};
    double margin[4];
    for (int i = 0; i < 4; ++i) {
        margin[i] = fields[i]->value() * k;
        if (qAbs(margin[i] - kept[i]) <= 0.5 * std::pow(10.0, -fields[i]->decimals()) * k + 1e-9)
            margin[i] = kept[i];
    }
    QPageLayout layout(paper, orientation, QMarginsF(), QPageLayout::Point, QMarginsF());
    layout.setMargins(QMarginsF(margin[0], margin[1], margin[2], margin[3]));
    return layout;
}

// The print dialog's Properties window holds the same page setup form, made when first needed; it
// shows the page setup's paper, the paper the job prints on.
class Paper_In_Properties : public QObject {
public:
    Paper_In_Properties(const QPageLayout& layout, QObject* parent) : QObject(parent), m_layout(layout) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished)
            if (auto* form = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child()))
                Show_Paper(form, m_layout);
        return QObject::eventFilter(watched, event);
    }

private:
    QPageLayout m_layout;
};

bool Seam_Path_Chosen(QPrintDialog* dialog, const QString& path)
{
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !file)
        return false;
    const int pdf = printers->findText(QPrintDialog::tr("Print to File (PDF)"));
    if (pdf < 0)
        return false;
    printers->setCurrentIndex(pdf);
    file->setText(path);
    return true;
}

QMarginsF At_Least(const QMarginsF& m, const QMarginsF& least)
{
    return QMarginsF(qMax(m.left(), least.left()), qMax(m.top(), least.top()), qMax(m.right(), least.right()),
                     qMax(m.bottom(), least.bottom()));
}

// Which way a printer turns a landscape page onto its sheet, a quarter turn.
enum class Turn { Left, Right };

// A printer describes its border for the upright sheet. A landscape page turned to the left lies
// with its top on the sheet's left edge and its left on the sheet's bottom edge; turned to the
// right, with its top on the sheet's right edge and its left on the sheet's top edge.
QMarginsF Turned(const QMarginsF& sheet, QPageLayout::Orientation orientation, Turn turn)
{
    if (orientation == QPageLayout::Portrait)
        return sheet;
    if (turn == Turn::Right)
        return QMarginsF(sheet.top(), sheet.right(), sheet.bottom(), sheet.left());
    return QMarginsF(sheet.bottom(), sheet.left(), sheet.top(), sheet.right());
}

// What the print server says of a printer's queue, asked once as the job begins (or as the page
// setup is confirmed), in one request for that queue alone: the print system's own look-up of a
// queue by name asks for every queue (and looks on the network) when it is gone.
struct Queue_Answer {
    bool asked = false;      // a queue of the print server, and the server answered
    bool gone = false;       // the server has no queue of that name
    bool refusing = false;   // it says the queue takes no jobs
    QByteArray uuid;         // a queue added again under the same name is another queue
    qint64 changed = -1;     // when its settings (its description among them) last changed, server's seconds
    qint64 now = -1;         // the server's clock as it answered
};

#ifdef KELMIRAN_HAVE_CUPS
// The print server's queue of a printer: its name without an instance.
QByteArray Queue_Of(const QPrinter& printer) { return printer.printerName().section(QLatin1Char('/'), 0, 0).toUtf8(); }
#endif

bool Is_Queue(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
}

Queue_Answer Ask_Queue(const QPrinter& printer)
{
    Queue_Answer said;
#ifdef KELMIRAN_HAVE_CUPS
    if (!Is_Queue(printer))
        return said;
    const QByteArray queue = Queue_Of(printer);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-uuid", "printer-config-change-time",
                                         "printer-current-time"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(wanted)), nullptr,
                  wanted);
    // Posted to the queue's own resource, as the server names it in its log.
    ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, ("/printers/" + queue).constData());
    said.gone = cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
    said.asked = answer && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    if (ipp_attribute_t* accepting = ippFindAttribute(answer, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        said.refusing = !ippGetBoolean(accepting, 0);
    if (ipp_attribute_t* uuid = ippFindAttribute(answer, "printer-uuid", IPP_TAG_URI))
        said.uuid = ippGetString(uuid, 0, nullptr);
    if (ipp_attribute_t* changed = ippFindAttribute(answer, "printer-config-change-time", IPP_TAG_INTEGER))
        said.changed = ippGetInteger(changed, 0);
    if (ipp_attribute_t* now = ippFindAttribute(answer, "printer-current-time", IPP_TAG_DATE))
        said.now = qint64(ippDateToTime(ippGetDate(now, 0)));
    ippDelete(answer);
#else
    Q_UNUSED(printer);
#endif
    return said;
}

// Of a printer's description what the printouts need: which way the print server turns a landscape
// page onto the sheet (its filters follow the description, and read one that names no way, or none
// they know, as a turn to the right; the server reports the way for no queue), and the printer's
// border on each paper, as the description gives it when the job begins (the toolkit reads it once,
// when it makes the printer).
struct Description {
    Turn turn = Turn::Left;
    struct Paper {
        QByteArray key;
        QSize points;      // rounded, as the toolkit names papers by size
        QMarginsF border;  // on the upright sheet's left, top, right and bottom edges
    };
    QList<Paper> papers;
    bool custom_sizes = false;
    QMarginsF custom_border;
};

// The description reader is kept for printers with a description; it warns that it is old.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#ifdef KELMIRAN_HAVE_CUPS
std::optional<Description> Read_Description(const char* path)
{
    ppd_file_t* ppd = ppdOpenFile(path);
    if (!ppd)
        return std::nullopt;
    Description d;
    d.turn = ppd->landscape < 0 ? Turn::Right : Turn::Left;
    for (int i = 0; i < ppd->num_sizes; ++i) {
        const ppd_size_t& s = ppd->sizes[i];
        if (qstrcmp(s.name, "Custom") == 0)
            continue;
        d.papers.append({QByteArray(s.name), QSize(qRound(s.width), qRound(s.length)),
                         QMarginsF(s.left, s.length - s.top, s.width - s.right, s.bottom)});
    }
    d.custom_sizes = ppd->variable_sizes != 0;
    d.custom_border = QMarginsF(ppd->custom_margins[0], ppd->custom_margins[3], ppd->custom_margins[2],
                                ppd->custom_margins[1]);
    ppdClose(ppd);
    return d;
}

// Each queue's description as last downloaded, and what the server said of the queue then.
struct Known_Description {
    std::optional<Description> description;
    time_t downloaded = 0;  // the server's clock as it sent it
    QByteArray uuid;
    qint64 changed = -1;
    // The queue's last change came before the second the server answered in: one within that
    // second could follow it unseen.
    bool settled = false;
};

QHash<QByteArray, Known_Description>& Known_Descriptions()
{
    static QHash<QByteArray, Known_Description> known;
    return known;
}
#endif

// The description of the printer's queue as it is now; none for a printer without one, or that is
// not the server's. Downloaded only when the queue changed since the last download (or is another
// queue under the same name), and then only when the description itself did.
const Description* Current_Description(const QPrinter& printer, const Queue_Answer& said)
{
#ifdef KELMIRAN_HAVE_CUPS
    if (!said.asked || said.gone)
        return nullptr;
    Known_Description& known = Known_Descriptions()[Queue_Of(printer)];
    if (known.downloaded && known.settled && known.uuid == said.uuid && known.changed == said.changed)
        return known.description ? &*known.description : nullptr;
    // The server tells times to the second: a description written in the second of the last download
    // may be newer than it, so it counts as changed.
    time_t since = known.downloaded ? known.downloaded - 1 : 0;
    char path[1024] = "";
    const http_status_t status = cupsGetPPD3(CUPS_HTTP_DEFAULT, Queue_Of(printer).constData(), &since, path, sizeof path);
    if (status == HTTP_STATUS_OK) {
        known.description = Read_Description(path);
        known.downloaded = since;
    } else if (status != HTTP_STATUS_NOT_MODIFIED) {
        known = Known_Description();
    }
    if (path[0])
        unlink(path);
    if (known.downloaded) {
        known.uuid = said.uuid;
        known.changed = said.changed;
        known.settled = said.changed >= 0 && said.changed < said.now;
    }
    return known.description ? &*known.description : nullptr;
#else
    Q_UNUSED(printer);
    Q_UNUSED(said);
    return nullptr;
#endif
}
#pragma GCC diagnostic pop

// Which way the print server turns a landscape page onto the printer's sheet: as its description
// says; to the left for a printer without one, and for a printer that is not the server's.
Turn Landscape_Turn(const Description* description) { return description ? description->turn : Turn::Left; }

// The printer's border on the upright sheet of the paper as its description gives it now, found by
// the name the printer gives the paper, or else by its size; none when the printer lacks the paper.
std::optional<QMarginsF> Described_Border(const Description& description, const QPageSize& paper)
{
    for (const Description::Paper& p : description.papers)
        if (p.key == paper.key().toUtf8())
            return p.border;
    for (const Description::Paper& p : description.papers)
        if (p.points == paper.sizePoints())
            return p.border;
    if (description.custom_sizes)
        return description.custom_border;
    return std::nullopt;
}

// The printer's border on the upright sheet of the paper (points), as the toolkit reports it: for the
// paper last set on the printer, the same for either orientation, and as the printer's description
// was when the printer was made.
QMarginsF Sheet_Border(QPrinter& printer, const QPageSize& paper)
{
    printer.setFullPage(false);  // so that a layout it takes shows in its mode
    printer.setPageMargins(QMarginsF(), QPageLayout::Point);  // its lengths in points from here on
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(paper);
    const QPageLayout layout = printer.pageLayout();
    return layout.minimumMargins() * Points_Per(layout.units());
}

// The seam's printer with a border: the toolkit's PDF engine prints, and layouts reach it as the
// toolkit's own printer driver passes them on (see Seam::Printer_Border): the border is that of the
// paper, for the upright sheet whatever the orientation; without custom sizes a layout whose margins
// lie inside it, or whose paper it lacks, is not taken.
class Bordered_Engine : public QPrintEngine {
public:
    Bordered_Engine(QPrinter* pdf, const QMarginsF& border, const QList<QPair<QPageSize, QMarginsF>>& papers)
        : m_engine(pdf->printEngine()), m_border(border), m_papers(papers)
    {
        // Its own layout to start with: the first paper it offers.
        m_layout = Layout();
        m_layout.setUnits(QPageLayout::Point);
        Set_Paper(m_papers.isEmpty() ? m_layout.pageSize() : m_papers.first().first);
        Push();
    }

    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override
    {
        switch (key) {
        case PPK_QPageLayout: {
            const QPageLayout asked = value.value<QPageLayout>();
            if (!asked.isValid())
                return;
            if (!m_papers.isEmpty()) {
                const int offered = Offered(asked.pageSize());
                if (offered < 0 || At_Least(asked.margins(QPageLayout::Point), m_papers[offered].second) !=
                                       asked.margins(QPageLayout::Point))
                    return;
            }
            m_layout = asked;
            Set_Paper(asked.pageSize());
            break;
        }
        case PPK_QPageSize:
            Set_Paper(value.value<QPageSize>());
            break;
        case PPK_QPageMargins: {
            const auto margins = value.value<QPair<QMarginsF, QPageLayout::Unit>>();
            m_layout.setUnits(margins.second);
            m_layout.setMargins(margins.first);
            break;
        }
        case PPK_Orientation:
            m_layout.setOrientation(QPageLayout::Orientation(value.toInt()));
            break;
        case PPK_FullPage:
            m_layout.setMode(value.toBool() ? QPageLayout::FullPageMode : QPageLayout::StandardMode);
            break;
        default:
            m_engine->setProperty(key, value);
            return;
        }
        Push();
    }
    QVariant property(PrintEnginePropertyKey key) const override { return m_engine->property(key); }
    bool newPage() override { return m_engine->newPage(); }
    bool abort() override { return m_engine->abort(); }
    int metric(QPaintDevice::PaintDeviceMetric metric) const override { return m_engine->metric(metric); }
    QPrinter::PrinterState printerState() const override { return m_engine->printerState(); }

private:
    QPageLayout Layout() const { return m_engine->property(PPK_QPageLayout).value<QPageLayout>(); }
    void Push() { m_engine->setProperty(PPK_QPageLayout, QVariant::fromValue(m_layout)); }
    int Offered(const QPageSize& paper) const
    {
        for (int i = 0; i < m_papers.size(); ++i)
            if (m_papers[i].first.isEquivalentTo(paper))
                return i;
        return -1;
    }
    // The paper under the printer's name for it, with its border; the margins are kept inside it.
    void Set_Paper(const QPageSize& paper)
    {
        if (!paper.isValid())
            return;
        const int offered = Offered(paper);
        const QMarginsF border = offered >= 0 ? m_papers[offered].second : m_papers.isEmpty() ? m_border : QMarginsF();
        m_layout.setPageSize(offered >= 0 ? m_papers[offered].first : paper,
                             border / Points_Per(m_layout.units()));
    }

    QPrintEngine* m_engine;
    QMarginsF m_border;
    QList<QPair<QPageSize, QMarginsF>> m_papers;
    QPageLayout m_layout;
};

class Bordered_Printer : public QPrinter {
public:
    Bordered_Printer(const QPrinter& chosen, const QMarginsF& border, const QList<QPair<QPageSize, QMarginsF>>& papers)
        : QPrinter(QPrinter::HighResolution), m_pdf(QPrinter::HighResolution)
    {
        m_pdf.setOutputFormat(QPrinter::PdfFormat);
        m_pdf.setOutputFileName(chosen.outputFileName());
        m_pdf.setCopyCount(chosen.copyCount());
        m_engine = std::make_unique<Bordered_Engine>(&m_pdf, border, papers);
        setEngines(m_engine.get(), m_pdf.paintEngine());
    }

private:
    QPrinter m_pdf;
    std::unique_ptr<Bordered_Engine> m_engine;
};

// Puts the asked paper and orientation on the printer and answers the layout the job prints with:
// the asked margins in points, raised to the printer's border on that paper as it lies on the page;
// invalid when the printer does not take the paper or orientation. The border is the one the
// printer's description gives now (said: what the server said of the queue just now, as it
// decides whether the description changed): the queue may have been removed and added again under
// the same name since the printer was made. The printer is set to print the whole sheet, so that
// the device's own origin is the paper's corner to the fraction of a point (with margins it lies at
// whole points); the printout keeps to the job's margins itself.
QPageLayout Put_Layout(QPrinter& printer, const QPageLayout& asked, const Queue_Answer& said)
{
    const QPageLayout wanted = In_Points(asked);
    const QMarginsF reported = Sheet_Border(printer, wanted.pageSize());
    const Description* description = Current_Description(printer, said);
    QMarginsF sheet = reported;
    if (description) {
        const std::optional<QMarginsF> described = Described_Border(*description, printer.pageLayout().pageSize());
        if (!described)
            return QPageLayout();
        sheet = *described;
    }
    const QMarginsF border = Turned(sheet, wanted.orientation(),
                                    wanted.orientation() == QPageLayout::Landscape ? Landscape_Turn(description) : Turn::Left);
    const QMarginsF margins = At_Least(wanted.margins(QPageLayout::Point), border);
    // A printer without custom sizes takes a layout only with margins outside its border as it
    // describes it, unturned, and as it read it when it was made.
    QPageLayout whole(wanted.pageSize(), wanted.orientation(), QMarginsF(), QPageLayout::Point, QMarginsF());
    whole.setMode(QPageLayout::FullPageMode);
    whole.setMargins(At_Least(margins, reported));
    if (!printer.setPageLayout(whole) || printer.pageLayout().mode() != QPageLayout::FullPageMode)
        return QPageLayout();
    // Under the printer's name for the paper.
    QPageLayout job(printer.pageLayout().pageSize(), wanted.orientation(), margins, QPageLayout::Point, border);
    return job;
}

// Whether the printer's queue takes jobs, as the print server said (said); true where that cannot
// be asked. The toolkit hands a job to a queue that rejects it, or that is gone, and reports
// nothing. Chosen is the queue the print dialog showed as chosen (empty: none, or a file): one gone
// by then the toolkit does not take at all, and keeps the printer it held, which would print the
// job instead.
bool Queue_Takes_Jobs(const QPrinter& printer, const QString& chosen, const Queue_Answer& said)
{
    if (!chosen.isEmpty() && (!Is_Queue(printer) || chosen != printer.printerName()))
        return false;
    return !said.gone && !said.refusing;
}

// Whether the print server took the job the toolkit has just handed it; the toolkit drops its answer.
bool Server_Took_Job(const QPrinter& printer)
{
#ifdef KELMIRAN_HAVE_CUPS
    return printer.outputFormat() != QPrinter::NativeFormat || cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
#else
    Q_UNUSED(printer);
    return true;
#endif
}

// A printer for the printer named, or the print system's default where none is named (or the one
// named is gone). Made for the one named, so that the default is not looked for first: finding it
// asks the print server for every queue.
std::unique_ptr<QPrinter> New_Printer(const QString& name)
{
    const QPrinterInfo named = name.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(name);
    return std::make_unique<QPrinter>(named, QPrinter::HighResolution);
}

void Tell_Failed_Job()
{
    Message_Dialog_Spec request;
    request.icon = Icon::Stop;
    request.message = QStringLiteral("The printout could not be printed.");
    request.explanation = QStringLiteral("The printer did not take the job. Check the printer, or choose another one.");
    Message_Dialog(request);
}
}  // namespace

// ---- Page setup ----

Page_Setup::Page_Setup(QObject* parent) : QObject(parent), m_layout(Default_Layout()) {}

void Page_Setup::Set_Layout(const QPageLayout& layout)
{
    if (layout.isValid())
        m_layout = In_Points(layout);
}

QString Page_Setup::Setup_String() const
{
    const QSizeF size = m_layout.pageSize().size(QPageSize::Point);
    const QMarginsF m = m_layout.margins(QPageLayout::Point);
    // Every length to the last digit: margins confirmed in millimetres are fractions of a point.
    auto n = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
    return QStringLiteral("%1;size=%2x%3;orientation=%4;margins=%5,%6,%7,%8;printer=%9")
        .arg(QLatin1String(kSetupPrefix), n(size.width()), n(size.height()),
             QString::number(m_layout.orientation() == QPageLayout::Landscape ? 1 : 0), n(m.left()), n(m.top()),
             n(m.right()), n(m.bottom()), QString(m_printer_name).remove(QLatin1Char(';')));
}

bool Page_Setup::Set_Setup_String(const QString& setup)
{
    const QStringList parts = setup.split(QLatin1Char(';'));
    if (parts.isEmpty() || parts.first() != QLatin1String(kSetupPrefix))
        return false;
    QSizeF size;
    QMarginsF margins;
    int orientation = -1;
    QString printer;
    bool have_margins = false;
    for (const QString& part : parts.mid(1)) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        const QString value = part.section(QLatin1Char('='), 1);
        if (key == QLatin1String("size")) {
            const QStringList wh = value.split(QLatin1Char('x'));
            bool ok1 = false, ok2 = false;
            if (wh.size() == 2)
                size = QSizeF(wh[0].toDouble(&ok1), wh[1].toDouble(&ok2));
            if (!ok1 || !ok2)
                return false;
        } else if (key == QLatin1String("orientation")) {
            orientation = value.toInt();
        } else if (key == QLatin1String("margins")) {
            const QStringList v = value.split(QLatin1Char(','));
            if (v.size() != 4)
                return false;
            double d[4];
            for (int i = 0; i < 4; ++i) {
                bool ok = false;
                d[i] = v[i].toDouble(&ok);
                if (!ok || d[i] < 0)
                    return false;
            }
            margins = QMarginsF(d[0], d[1], d[2], d[3]);
            have_margins = true;
        } else if (key == QLatin1String("printer")) {
            printer = value;
        }
    }
    if (!size.isValid() || size.width() < 72 || size.height() < 72 || size.width() > 14400 ||
        size.height() > 14400 || !have_margins || (orientation != 0 && orientation != 1))
        return false;
    QPageLayout layout(QPageSize(size, QPageSize::Point), orientation ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Point);
    layout.setMode(QPageLayout::StandardMode);
    layout.setMinimumMargins(QMarginsF());
    if (!layout.setMargins(margins) || !layout.isValid())
        return false;
    m_layout = layout;
    m_printer_name = printer;
    return true;
}

double Page_Setup::Left() const { return -m_layout.margins(QPageLayout::Point).left(); }
double Page_Setup::Top() const { return -m_layout.margins(QPageLayout::Point).top(); }
double Page_Setup::Width() const { return m_layout.paintRect(QPageLayout::Point).width(); }
double Page_Setup::Height() const { return m_layout.paintRect(QPageLayout::Point).height(); }

bool Page_Setup_Dialog(Page_Setup* setup)
{
    Print_Seam_State& seam = Seam_State();
    if (seam.enabled) {
        ++seam.page_setup_shown;
        if (seam.page_setups.isEmpty())
            return true;
        const auto [accept, layout] = seam.page_setups.takeFirst();
        if (accept)
            setup->Set_Layout(layout);
        return accept;
    }
    if (!Has_Gui())
        return false;
    const std::unique_ptr<QPrinter> printer = New_Printer(setup->Printer_Name());
    printer->setPageLayout(setup->Layout());
    // On the heap, over the window dialogs belong to (see Dialog_Parent).
    QPointer<QPageSetupDialog> dialog = new QPageSetupDialog(printer.get(), Dialog_Parent());
    Show_Paper(dialog, setup->Layout());
    Show_Margins(dialog, setup->Layout());
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    const QPageLayout shown = accepted ? Form_Layout(dialog, setup->Layout()) : QPageLayout();
    delete dialog;
    if (!accepted)
        return false;
    // What the form shows is kept as it shows it, raised only where it lies inside the printer's
    // border on that paper and orientation (the printer may still hold another paper).
    const QPageLayout confirmed = shown.isValid() ? In_Points(shown) : In_Points(printer->pageLayout());
    const QPageLayout kept = Put_Layout(*printer, confirmed, Ask_Queue(*printer));
    setup->Set_Layout(kept.isValid() ? QPageLayout(kept.pageSize(), kept.orientation(), kept.margins(), QPageLayout::Point)
                                     : confirmed);
    setup->Set_Printer_Name(printer->printerName());
    return true;
}

// ---- Page graphics ----

Page_Graphics::Page_Graphics(std::unique_ptr<QPrinter> printer, const QPageLayout& asked, const QPageLayout& job)
    : m_printer(std::move(printer)), m_asked(asked), m_job(job)
{
    Make_Font();
}

Page_Graphics::~Page_Graphics() { End(); }

std::unique_ptr<Page_Graphics> Page_Graphics::Open_Pdf(const QString& path, const Page_Setup* setup,
                                                       const Ready& ready)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return Start(std::move(printer), setup, ready);
}

std::unique_ptr<Page_Graphics> Page_Graphics::Start(std::unique_ptr<QPrinter> printer, const Page_Setup* setup,
                                                    const Ready& ready, const QString& chosen)
{
    const Print_Seam_State& seam = Seam_State();
    if (seam.enabled && seam.bordered && printer->outputFormat() == QPrinter::PdfFormat)
        printer = std::make_unique<Bordered_Printer>(*printer, seam.border, seam.papers);
    // Asked first: the paper of a queue that is gone or takes no jobs is beside the point.
    const Queue_Answer said = Ask_Queue(*printer);
    if (!Queue_Takes_Jobs(*printer, chosen, said)) {
        Tell_Failed_Job();
        return nullptr;
    }
    // A printer that does not take the paper keeps one of its own: the printout, laid out for the
    // page setup, would come out on that one. The user is told, and nothing is printed. Margins the
    // printer cannot print on are only raised: what lies inside its border cannot be printed anyway.
    const QPageLayout job = setup ? Put_Layout(*printer, setup->Layout(), said) : QPageLayout();
    if (setup && !job.isValid()) {
        Message_Dialog_Spec request;
        request.icon = Icon::Stop;
        request.message = QStringLiteral("The printer cannot print on the paper chosen in Page Setup.");
        request.explanation =
            QStringLiteral("Nothing was printed. Choose a paper and margins this printer can take in Page Setup, "
                           "or another printer.");
        Message_Dialog(request);
        return nullptr;
    }
    std::unique_ptr<Page_Graphics> g(
        new Page_Graphics(std::move(printer), setup ? In_Points(setup->Layout()) : QPageLayout(), job));
    // A printer's job cannot be called back once begun: what would print nothing is never begun.
    if (ready && !ready(*g))
        return nullptr;
    if (!g->Begin()) {
        Tell_Failed_Job();
        return nullptr;
    }
    return g;
}

std::unique_ptr<Page_Graphics> Page_Graphics::Open_Printer(const Page_Setup* setup, const Ready& ready)
{
    Print_Seam_State& seam = Seam_State();
    QString seam_path;
    if (seam.enabled) {
        ++seam.print_shown;
        seam_path = seam.prints.isEmpty() ? QString() : seam.prints.takeFirst();
        if (seam_path.isNull())
            return nullptr;
        if (!Has_Gui())
            return Open_Pdf(seam_path, setup, ready);
    } else if (!Has_Gui()) {
        return nullptr;
    }
    std::unique_ptr<QPrinter> printer = New_Printer(setup ? setup->Printer_Name() : QString());
    if (setup)
        printer->setPageLayout(setup->Layout());
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), Dialog_Parent());
    if (setup)
        dialog->installEventFilter(new Paper_In_Properties(setup->Layout(), dialog));
    bool accepted = false;
    if (seam.enabled) {
        // The toolkit's own dialog, off the screen, confirmed as by a user who prints to the queued
        // file; it fills its list of printers when it is shown.
        dialog->setAttribute(Qt::WA_DontShowOnScreen);
        dialog->show();
        if (Seam_Path_Chosen(dialog, seam_path))
            dialog->accept();
        accepted = dialog && dialog->result() == QDialog::Accepted &&
                   printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName() == seam_path;
        // A test never prints on a real printer.
        if (!accepted)
            qWarning("Print seam: the print dialog did not take the PDF file %s", qPrintable(seam_path));
    } else {
        accepted = dialog->exec() == QDialog::Accepted && dialog;
    }
    QString chosen;  // the queue chosen, not the file entry
    if (dialog)
        if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
            if (printers->currentText() != QPrintDialog::tr("Print to File (PDF)"))
                chosen = printers->currentText();
    delete dialog;
    if (!accepted)
        return nullptr;
    // The dialog sets the printer up with a paper from its own list: a custom size comes back as
    // the list's first entry, and a printer's list starts at that printer's default. The printout is
    // laid out for the page setup, so its paper, orientation and margins go back on; the printer,
    // copies and output file stay as the dialog left them.
    return Start(std::move(printer), setup, ready, chosen);
}

bool Page_Graphics::Begin()
{
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        return false;
    }
    if (Seam_State().enabled) {
        Seam_State().drawn = QList<QList<QRectF>>(1);
        Seam_State().shortened.clear();
        Seam_State().outlines.clear();
    }
    Apply_Scale();
    return true;
}

// Where the device's own origin lies on the paper, in device pixels: at the printer's margins
// (none for a job, which prints on the whole sheet).
static QPointF Device_Origin(const QPrinter& printer)
{
    return printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
}

void Page_Graphics::Apply_Scale()
{
    // One unit is one point, whatever the printer's resolution, counted from the paper's corner.
    const double s = m_printer->resolution() / 72.0;
    m_painter->resetTransform();
    m_painter->translate(-Device_Origin(*m_printer));
    m_painter->scale(s, s);
    m_painter->setFont(Font());
    m_painter->setPen(m_color);
}

bool Page_Graphics::Recording() const
{
    const Print_Seam_State& seam = Seam_State();
    return seam.enabled && !seam.drawn.isEmpty() && m_painter;
}

void Page_Graphics::Record(const QRectF& local)
{
    if (!Recording())
        return;
    // Back from device pixels to points from the paper's corner.
    const double s = m_printer->resolution() / 72.0;
    const QRectF device = m_painter->transform().mapRect(local).translated(Device_Origin(*m_printer));
    Seam_State().drawn.last().append(QRectF(device.x() / s, device.y() / s, device.width() / s, device.height() / s));
}

QStringList Page_Graphics::Default_Families()
{
    // The printouts are laid out for Helvetica's widths (a 10-point column head fills its column).
    // Nimbus Sans has the same widths and comes with fonts-urw-base35 (scripts/deps.sh); asked for
    // by its own name it needs no alias, and where it is missing Helvetica itself is next.
    return {QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")};
}

void Page_Graphics::Make_Font()
{
    QFont& f = m_font;
    f = QFont();
    if (m_family.isEmpty())
        f.setFamilies(Default_Families());
    else
        f.setFamily(m_family);
    // In the point-scaled painter a pixel is a point.
    f.setPixelSize(qMax(1, qRound(m_text_size)));
    f.setBold(m_bold);
    f.setItalic(m_italic);
    if (m_painter)
        m_painter->setFont(f);
}

QRectF Page_Graphics::Area() const { return Page_Layout().paintRect(QPageLayout::Point); }

int Page_Graphics::Width() const { return qRound(Area().width()); }
int Page_Graphics::Height() const { return qRound(Area().height()); }

namespace {
// A text shaped in a font once for a printout: the room checks before the print dialog and before
// the job measure it, and the job draws it from the same shaping, so the checks cost no shaping of
// their own. Kept until the job ends.
struct Shaped_Text {
    QTextLayout layout;
    double width = 0;
    double ascent = 0;
    bool one_line = false;  // the whole text lies on one line (no line break of its own)
    // What the text shows shortened to a width it does not fit, by the width in 64ths of a point:
    // a printout asks it for the same widths again and again (each check, each row).
    QHash<qint64, QString> shown;
};

// By font, then text: a printout draws in a few fonts, found by comparing them (cheaper than a
// font's key string at each text).
using Shaped_In_Font = std::pair<QFont, QHash<QString, std::shared_ptr<Shaped_Text>>>;
QList<Shaped_In_Font>& Shaped_Texts()
{
    static QList<Shaped_In_Font> fonts;
    return fonts;
}

Shaped_Text& Shaped(const QFont& font, const QString& text)
{
    QList<Shaped_In_Font>& fonts = Shaped_Texts();
    auto in_font = std::find_if(fonts.begin(), fonts.end(), [&](const Shaped_In_Font& f) { return f.first == font; });
    if (in_font == fonts.end()) {
        fonts.append({font, {}});
        in_font = fonts.end() - 1;
    }
    std::shared_ptr<Shaped_Text>& shaped = in_font->second[text];
    if (!shaped) {
        shaped = std::make_shared<Shaped_Text>();
        shaped->layout.setText(text);
        shaped->layout.setFont(font);
        shaped->layout.setCacheEnabled(true);  // its shaping is kept for the drawing
        shaped->layout.beginLayout();
        const QTextLine line = shaped->layout.createLine();
        shaped->layout.endLayout();
        shaped->one_line = line.isValid() && line.textLength() == text.size();
        shaped->width = line.isValid() ? line.horizontalAdvance() : 0;
        shaped->ascent = line.isValid() ? line.ascent() : 0;
    }
    return *shaped;
}

// Widths compare in 64ths of a point, as the shortening compares.
qint64 In_64ths(double width) { return qRound64(width * 64); }
bool Fits(double text_width, double width) { return In_64ths(text_width) <= In_64ths(width); }

// The text as it shows condensed to width: whole where its shaping fits, else as the shortening
// judges it (empty for no width), so a check and the drawing never disagree.
QString Shown(const QFont& font, const QString& text, double width)
{
    Shaped_Text& shaped = Shaped(font, text);
    if (shaped.one_line && Fits(shaped.width, width))
        return text;
    auto kept = shaped.shown.constFind(In_64ths(width));
    if (kept == shaped.shown.constEnd())
        kept = shaped.shown.insert(In_64ths(width),
                                   width > 0 ? QFontMetricsF(font).elidedText(text, Qt::ElideRight, width) : QString());
    return *kept;
}

bool Shows_Whole(const QFont& font, const QString& text, double width) { return Shown(font, text, width) == text; }

// The gap a text keeps to the next column's: a space of the font it is checked or drawn against.
double Gap(const QFontMetricsF& fm) { return fm.horizontalAdvance(QLatin1Char(' ')); }

// Whole points inward; a rounding error of the margins never takes a point away.
qint64 Up(double v) { return qint64(std::ceil(v - 1e-6)); }
qint64 Down(double v) { return qint64(std::floor(v + 1e-6)); }

// The page values moved in and narrowed by what area takes beyond wanted (the page setup's own
// area), then kept inside area for text of the font. The page limit counts from the top of wanted,
// and comes back as a y on the paper.
Page_Graphics::Frame Fit_In(const Page_Graphics::Frame& asked, const QRectF& area, const QRectF& wanted,
                            const QFontMetricsF& fm)
{
    Page_Graphics::Frame f = asked;
    const QRectF setup = wanted.isValid() ? wanted : area;
    const double left = area.left() - setup.left();
    f.left += Up(left);
    f.top += Up(area.top() - setup.top());
    f.width -= Up(left + setup.right() - area.right());
    f.height = Down(setup.top() + double(asked.height) - (setup.bottom() - area.bottom()));
    f.left = qMax(f.left, Up(area.left()));
    f.top = qMax(f.top, Up(area.top() + fm.ascent()));
    f.width = qMin(f.width, Down(area.right()) - f.left);
    f.height = qMin(f.height, Down(area.bottom() - fm.descent()));
    return f;
}

const QString& Ellipsis()
{
    static const QString e(QChar(0x2026));
    return e;
}

// The font at another whole size, as the painter draws it (a pixel is a point).
QFont At_Size(QFont font, double size)
{
    font.setPixelSize(qMax(1, qRound(size)));
    return font;
}

bool Room_In(const Page_Graphics::Frame& f, const QRectF& area, const QFont& font, int columns, qint64 depth,
             const QList<Page_Graphics::Column_Text>& texts)
{
    const QFontMetricsF fm(font);
    // Columns narrower than a few characters could show nothing readable, and a page that cannot
    // hold the printout's first lines would put them below the margin.
    const double least = fm.horizontalAdvance(QStringLiteral("000"));
    if (columns <= 0 || f.width <= 0 || double(f.width / columns) < least ||
        double(f.top + depth) + fm.descent() > area.bottom() + 1e-6)
        return false;
    // Judged as Draw_String shortens: a shortened value would print two values alike, and a caption
    // down to its ellipsis tells nothing. Texts that another follows on their line are judged in
    // the width that keeps the gap to it (Clear_Width): cells that touch read as one word.
    const double gap = Gap(fm);
    for (const Page_Graphics::Column_Text& t : texts) {
        if (t.text.isEmpty())
            continue;
        const double width = t.columns > 0 && !t.ends_line
                                 ? double(t.columns * (f.width / columns)) - qMax(double(t.inset), gap)
                                 : double((t.columns > 0 ? t.columns * (f.width / columns) : f.width) - t.inset);
        const QString shown = Shown(font, t.text, width);
        if (shown == t.text)
            continue;
        if (t.caption) {
            if (shown.isEmpty() || shown == Ellipsis())
                return false;
        } else if (t.least_size <= 0 || !Shows_Whole(At_Size(font, t.least_size), t.text, width)) {
            // A value that may be drawn smaller needs room at its least size only.
            return false;
        }
    }
    return true;
}
}  // namespace

Page_Graphics::Frame Page_Graphics::Fit(const Frame& asked) const
{
    return Fit_In(asked, Area(), m_asked.isValid() ? m_asked.paintRect(QPageLayout::Point) : QRectF(),
                  QFontMetricsF(Font()));
}

bool Page_Graphics::Has_Room(const Frame& fitted, int columns, qint64 depth, const QList<Column_Text>& texts) const
{
    return Room_In(fitted, Area(), Font(), columns, depth, texts);
}

bool Page_Graphics::Has_Room(const Page_Setup& setup, const Frame& asked, double text_size, int columns, qint64 depth,
                             const QList<Column_Text>& texts)
{
    // The font a job draws in at that size.
    QFont font;
    font.setFamilies(Default_Families());
    font.setPixelSize(qMax(1, qRound(text_size > 0 ? text_size : 12)));
    const QFontMetricsF fm(font);
    const QRectF area = setup.Layout().paintRect(QPageLayout::Point);
    return Room_In(Fit_In(asked, area, area, fm), area, font, columns, depth, texts);
}

QPageLayout Page_Graphics::Page_Layout() const { return m_job.isValid() ? m_job : m_printer->pageLayout(); }

void Page_Graphics::Set_Text_Size(double points)
{
    m_text_size = points > 0 ? points : 12;
    Make_Font();
}

void Page_Graphics::Set_Bold(bool on)
{
    m_bold = on;
    Make_Font();
}

void Page_Graphics::Set_Italic(bool on)
{
    m_italic = on;
    Make_Font();
}

void Page_Graphics::Set_Text_Font(const QString& family)
{
    m_family = family;
    Make_Font();
}

void Page_Graphics::Set_Fore_Color(const QColor& c)
{
    m_color = c;
    if (m_painter)
        m_painter->setPen(c);
}

double Page_Graphics::String_Width(const QString& text) const
{
    return QFontMetricsF(Font()).horizontalAdvance(text);
}

double Page_Graphics::Clear_Width(double span, double inset) const
{
    return span - qMax(inset, Gap(QFontMetricsF(Font())));
}

double Page_Graphics::Fitting_Size(const QString& text, double width, double least) const
{
    double size = qRound(m_text_size);
    const QFont font = Font();
    while (size > least && !Shows_Whole(At_Size(font, size), text, width))
        --size;
    return qMax(size, least);
}

double Page_Graphics::Text_Height() const { return QFontMetricsF(Font()).lineSpacing(); }
double Page_Graphics::Text_Ascent() const { return QFontMetricsF(Font()).ascent(); }

void Page_Graphics::Draw_String(const QString& text, double x, double y, double wrap_width, bool condense)
{
    if (!m_painter)
        return;
    const QFont& font = Font();
    const QFontMetricsF fm(font);
    const auto record = [&](const QString& shown) {
        if (shown.isEmpty() || !Recording())
            return;
        // The glyphs' outlines, not the metrics' box, which is rounded out to whole pixels of the
        // font's size: a text that fits its column exactly would seem to pass it by a point.
        QRectF& box = Seam_State().outlines[font.key() + QLatin1Char('\n') + shown];
        if (box.isNull()) {
            QPainterPath outline;
            outline.addText(QPointF(), font, shown);
            box = outline.boundingRect();
        }
        Record(box.translated(x, y));
    };
    if (wrap_width > 0 && condense) {
        // Shortened only where it does not fit; rows repeat their texts, and the room checks shaped
        // them already: each is drawn from its one shaping.
        const Shaped_Text& shaped = Shaped(font, text);
        if (shaped.one_line && Fits(shaped.width, wrap_width)) {
            shaped.layout.draw(m_painter.get(), QPointF(x, y - shaped.ascent));
            record(text);
            return;
        }
    }
    if (wrap_width <= 0 || condense) {
        const QString shown = wrap_width <= 0 ? text : Shown(font, text, wrap_width);
        // A shortened head repeats on every page: it is drawn from its one shaping too.
        const Shaped_Text* shaped = condense && !shown.isEmpty() ? &Shaped(font, shown) : nullptr;
        if (shaped && shaped->one_line)
            shaped->layout.draw(m_painter.get(), QPointF(x, y - shaped->ascent));
        else
            m_painter->drawText(QPointF(x, y), shown);
        record(shown);
        if (shown != text && Recording())
            Seam_State().shortened.append({text, shown});
        return;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap_width);
        line.setPosition(QPointF(0, lines++ * fm.lineSpacing()));
    }
    layout.endLayout();
    layout.draw(m_painter.get(), QPointF(x, y - fm.ascent()));
    if (lines > 0 && Recording())
        Record(layout.boundingRect().translated(x, y - fm.ascent()));
}

void Page_Graphics::Draw_Line(double x1, double y1, double x2, double y2)
{
    if (!m_painter)
        return;
    m_painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
    Record(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

void Page_Graphics::Draw_Rect(double x, double y, double w, double h)
{
    if (!m_painter)
        return;
    m_painter->drawRect(QRectF(x, y, w, h));
    Record(QRectF(x, y, w, h).normalized());
}

void Page_Graphics::Fill_Rect(double x, double y, double w, double h)
{
    if (!m_painter)
        return;
    m_painter->fillRect(QRectF(x, y, w, h), m_color);
    Record(QRectF(x, y, w, h).normalized());
}

void Page_Graphics::Next_Page()
{
    if (!m_painter)
        return;
    m_printer->newPage();
    ++m_page;
    if (Seam_State().enabled)
        Seam_State().drawn.append(QList<QRectF>());
    Apply_Scale();
}

bool Page_Graphics::End()
{
    if (!m_painter)
        return true;
    const bool ended = m_painter->end();
    m_painter.reset();
    Shaped_Texts().clear();
    const QPrinter::PrinterState state = m_printer->printerState();
    const Print_Seam_State& seam = Seam_State();
    return ended && state != QPrinter::Error && state != QPrinter::Aborted && Server_Took_Job(*m_printer) &&
           !(seam.enabled && seam.fail_jobs);
}

bool Page_Graphics::Finish()
{
    if (End())
        return true;
    Tell_Failed_Job();
    return false;
}

namespace Seam {
void Enable_Printing(bool on) { Seam_State().enabled = on; }
bool Printing_Enabled() { return Seam_State().enabled; }
void Queue_Page_Setup(bool accept, const QPageLayout& layout) { Seam_State().page_setups.append({accept, layout}); }
void Queue_Print(const QString& pdf_path) { Seam_State().prints.append(pdf_path.isNull() ? QStringLiteral("") : pdf_path); }
void Queue_Print_Cancel() { Seam_State().prints.append(QString()); }
void Printer_Border(const QMarginsF& border, const QList<QPageSize>& papers)
{
    QList<QPair<QPageSize, QMarginsF>> bordered;
    for (const QPageSize& paper : papers)
        bordered.append({paper, border});
    Printer_Borders(bordered);
    Seam_State().border = border;
}
void Printer_Borders(const QList<QPair<QPageSize, QMarginsF>>& papers)
{
    Print_Seam_State& s = Seam_State();
    s.bordered = true;
    s.border = QMarginsF();
    s.papers = papers;
}
void Fail_Print_Jobs(bool on) { Seam_State().fail_jobs = on; }
QList<QList<QRectF>> Drawn_Boxes() { return Seam_State().drawn; }
QList<QPair<QString, QString>> Shortened_Texts() { return Seam_State().shortened; }
int Page_Setup_Dialogs_Shown() { return Seam_State().page_setup_shown; }
int Print_Dialogs_Shown() { return Seam_State().print_shown; }

void Clear_Printing()
{
    Print_Seam_State& s = Seam_State();
    s.page_setups.clear();
    s.prints.clear();
    s.page_setup_shown = 0;
    s.print_shown = 0;
    s.bordered = false;
    s.papers.clear();
    s.fail_jobs = false;
    s.drawn.clear();
    s.shortened.clear();
}
}  // namespace Seam

}  // namespace Platform
