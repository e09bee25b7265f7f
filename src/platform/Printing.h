// Printing: the page setup kept for the run as a setup string, the print dialog, and page graphics
// that draw in 72-dpi points from the top left corner of the paper. A test seam answers the dialogs
// and prints into a PDF file.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace Platform {

class Page_Setup : public QObject {
    Q_OBJECT
public:
    explicit Page_Setup(QObject* parent = nullptr);

    // The setup in a string form that restores it; an unreadable string leaves the setup as it was
    // and answers false.
    QString Setup_String() const;
    bool Set_Setup_String(const QString& setup);

    // Position and size of the printable area in points: Left and Top are the paper's corner
    // relative to the printable area (zero or negative), Width and Height the printable size. The
    // layout is kept in points, to the fraction of a point that margins in other units come to.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;

    QPageLayout Layout() const { return m_layout; }
    void Set_Layout(const QPageLayout& layout);
    QString Printer_Name() const { return m_printer_name; }
    void Set_Printer_Name(const QString& name) { m_printer_name = name; }

private:
    QPageLayout m_layout;
    QString m_printer_name;
};

// Shows the page setup dialog for setup (no parent window); false when the user cancelled, the
// setup then being unchanged.
bool Page_Setup_Dialog(Page_Setup* setup);

// One print job. Coordinates are points from the top left corner of the paper.
class Page_Graphics {
public:
    // Shows the print dialog with the setup; nullptr when the user cancelled or no printer can be
    // opened. The job prints on the setup's paper, whatever paper the dialog hands back; the printer,
    // copies and output file are the dialog's. Margins inside the printer's border on that paper (as
    // it lies on the page, turned for landscape; the border the print server's queue has as the job
    // begins, not the one read when the dialog opened) are raised to it without a word. A printer that
    // does not take the setup's paper (its size or orientation) prints nothing: the user is told with
    // a message, and the answer is nullptr; so it is for a job the printer cannot begin and for a
    // queue the print server says takes no jobs.
    // Ready, when given, looks at the graphics before the job begins (its area, fitted page values
    // and text size hold already); false drops them unbegun, so nothing reaches the printer, and the
    // answer is nullptr (ready tells the user why).
    using Ready = std::function<bool(Page_Graphics&)>;
    static std::unique_ptr<Page_Graphics> Open_Printer(const Page_Setup* setup, const Ready& ready = {});
    // Prints into a PDF file without a dialog.
    static std::unique_ptr<Page_Graphics> Open_Pdf(const QString& path, const Page_Setup* setup,
                                                   const Ready& ready = {});
    ~Page_Graphics();

    // Where a printout may draw: inside the setup's margins and inside what the printer prints.
    QRectF Area() const;
    int Width() const;  // of that area, points
    int Height() const;
    QPageLayout Page_Layout() const;  // the paper, orientation and margins the job prints with

    // A printout's page values: left, top and width in points from the paper's corner; height the
    // lowest baseline a page takes, counted from the top of the page setup's printable area (the
    // printable height), as the page-break test reads it.
    struct Frame {
        qint64 left = 0, top = 0, width = 0, height = 0;
    };
    // The page values fitted to this job: moved in and narrowed by what the printer's border takes
    // beyond the setup's margins, then kept inside Area() for text of the current size (the first
    // baseline low enough for its ascent, the last high enough for its descent, no column past the
    // right edge). The fitted height is that last baseline as a y on the paper, so a page fills
    // down to its bottom margin whatever its top margin.
    Frame Fit(const Frame& asked) const;
    // A text a printout draws in its columns: a value must show whole; a caption may be shortened,
    // but must keep at least its first character before the ellipsis. Either keeps a clear gap to
    // the text in the next column (Clear_Width), so that neighbours never run together.
    struct Column_Text {
        QString text;
        int columns = 0;     // how many of the equal columns it may use; 0: the whole width
        qint64 inset = 0;    // kept clear before the next column, where wider than the gap
        bool caption = false;
        // A value wider than its columns at the text size may be drawn smaller (Fitting_Size), down to
        // this size, to show whole; 0: only at the text size.
        double least_size = 0;
        // It ends its line (the last column): nothing follows it, so it needs no gap. A text of the
        // whole width ends its line anyway.
        bool ends_line = false;
    };
    // Whether fitted page values leave a printout the room it needs: `columns` equal columns across
    // the width, each wide enough for three digits of the current text size and for each of texts
    // with its gap, and a page deep enough for a baseline `depth` below the first one (the last a
    // page must hold) above the area's bottom.
    bool Has_Room(const Frame& fitted, int columns, qint64 depth, const QList<Column_Text>& texts = {}) const;
    // Fit and Has_Room for the page setup alone, before any job (as a printer prints it that prints
    // up to the paper's edges), for text of text_size points (0: 12).
    static bool Has_Room(const Page_Setup& setup, const Frame& asked, double text_size, int columns, qint64 depth,
                         const QList<Column_Text>& texts = {});

    // The width a text may take of `span` points of columns that another text follows: a space of
    // the current font, or inset where that is wider, stays clear before the next column. Texts drawn
    // and checked to it keep a gap to their neighbours whatever the size they are drawn in.
    double Clear_Width(double span, double inset = 0) const;

    void Set_Text_Size(double points);  // 0: 12 points
    double Text_Size() const { return m_text_size; }
    // The largest whole text size, from the current one down to least, at which text fits width
    // whole; least when none does.
    double Fitting_Size(const QString& text, double width, double least) const;
    void Set_Bold(bool on);
    void Set_Italic(bool on);
    // The families text is drawn in until Set_Text_Font names another, the first one present.
    static QStringList Default_Families();
    void Set_Text_Font(const QString& family);
    void Set_Fore_Color(const QColor& c);

    // Draws text with its baseline at y. With a wrap width the text breaks into lines of at most
    // that width (one text height apart); with condense it stays on one line, shortened to fit.
    void Draw_String(const QString& text, double x, double y, double wrap_width = 0, bool condense = false);
    double String_Width(const QString& text) const;
    double Text_Height() const;  // line distance
    double Text_Ascent() const;
    void Draw_Line(double x1, double y1, double x2, double y2);
    void Draw_Rect(double x, double y, double w, double h);
    void Fill_Rect(double x, double y, double w, double h);

    void Next_Page();
    int Page_Number() const { return m_page; }  // from 1
    // Ends the job. When the printer reports that the job failed the user is told once, and the
    // answer is false. A job still open when the object goes is ended without a word: the print
    // command that started it finishes it.
    bool Finish();

    QPainter* Painter() const { return m_painter.get(); }

private:
    Page_Graphics(std::unique_ptr<QPrinter> printer, const QPageLayout& asked, const QPageLayout& job);
    // Puts the setup's layout on the printer and begins the job; chosen is the queue the print
    // dialog showed as chosen (empty without a dialog).
    static std::unique_ptr<Page_Graphics> Start(std::unique_ptr<QPrinter> printer, const Page_Setup* setup,
                                                const Ready& ready, const QString& chosen = {});
    bool Begin();
    bool End();  // false when the job failed
    void Apply_Scale();
    // The font text is drawn in, made anew when its size, style or family changes: every text
    // drawn and measured asks for it.
    const QFont& Font() const { return m_font; }
    void Make_Font();
    bool Recording() const;  // whether the seam records what is drawn
    void Record(const QRectF& local);

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QPageLayout m_asked;  // the setup's layout in points; invalid without a setup
    QPageLayout m_job;    // the margins in force on the paper; invalid without a setup
    double m_text_size = 12;
    bool m_bold = false;
    bool m_italic = false;
    QString m_family;
    QFont m_font;
    QColor m_color = Qt::black;
    int m_page = 1;
};

namespace Seam {
// While enabled no print dialog shows: page setup dialogs take their answers from a queue
// (accepted unchanged when empty), print dialogs print into the queued PDF paths (cancelled when
// the queue is empty). A print dialog is still the toolkit's own, kept off the screen and confirmed
// with "Print to File (PDF)" and the queued path, so the job gets what that dialog makes of the
// printer.
void Enable_Printing(bool on = true);
bool Printing_Enabled();
void Queue_Page_Setup(bool accept, const QPageLayout& layout = QPageLayout());
void Queue_Print(const QString& pdf_path);
void Queue_Print_Cancel();
// While set, the seam's print dialog hands back a printer with a border: it cannot print closer to
// the paper's edges than border (points, for the upright sheet), and it offers only papers (every
// size, as custom sizes, when empty). It treats layouts as the toolkit's printer driver does: it
// reports the border for the upright sheet in either orientation; margins inside it are raised to
// it, or, on a printer without custom sizes, the layout is not taken at all; a paper it lacks is not
// taken either. Clear_Printing takes the border away.
void Printer_Border(const QMarginsF& border, const QList<QPageSize>& papers = {});
// The same for a printer without custom sizes whose border differs from paper to paper.
void Printer_Borders(const QList<QPair<QPageSize, QMarginsF>>& papers);
// While set, every job ends as one the printer rejected.
void Fail_Print_Jobs(bool on = true);
// The bounding box of everything drawn in the last job, page by page, in points from the paper's
// corner, as it lies on the page the printer was handed (recorded while the seam is enabled).
QList<QList<QRectF>> Drawn_Boxes();
// Every text the last job shortened to its width, as asked and as drawn (recorded as the boxes are).
QList<QPair<QString, QString>> Shortened_Texts();
int Page_Setup_Dialogs_Shown();
int Print_Dialogs_Shown();
void Clear_Printing();
}  // namespace Seam

}  // namespace Platform
