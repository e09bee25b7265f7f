// Each printout printed as a user prints it to a PDF file: the print command, the toolkit's own print
// dialog answered with "Print to File (PDF)", the job drawn and ended; the print seam is off, so no
// bounding box is computed. The patch list of 128 named presets, a set list of 99 songs and the
// Tarnwick presets, on Letter with the start margins. Prints the time a print takes and the pages
// printed.
//
// With the argument `widest` every text is as wide as it can be: names of sixteen W's (the preset
// names drawn smaller), every slot a program with its value, the Tarnwick values of three digits.
//
// The bench runs as on a machine without a print server, so the print dialog's look-ups of printers
// cost nothing; with the argument `server` it runs on a print server of its own with 13 queues
// (tests/support/Print_Server), the page setup on one of them, and their look-ups count in.
// The instructions of the prints, each printout alone (four prints of each: one warms up):
//   valgrind --tool=callgrind --toggle-collect='*Print_Once_*' build/bench_printouts [server] [widest]
//   callgrind_annotate --inclusive=yes callgrind.out.<pid> | grep -E 'Print_Once|Draw_String'
// Those vary by a few percent from run to run: the print dialog's event loop turns as often as the
// clock has it, and hashes are seeded anew. To compare two builds, leave the dialog's loop out and
// fix the seed; the counts then repeat to a tenth of a percent:
//   QT_HASH_SEED=0 valgrind --tool=callgrind --toggle-collect='*Print_Once_*'
//       --toggle-collect='QDialog::exec*' build/bench_printouts [widest]
// (one command line)
// Goal: no more than the same prints with every text drawn unshortened (Draw_String without its
// condense option), as each text is shaped once, by the room checks or the drawing, and drawn from
// that shaping with its verdict for each width (whole, or shortened) kept beside it.
#include "Print_Server.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "easysetup/Setlists_Page.h"
#include "easysetup/Window_Easy_Setup.h"
#include "pedals/Pedal_Transfers.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {
QString g_pdf;  // where the next print goes

// Answers the print dialog as a user who prints to the file g_pdf, as soon as it shows.
class Print_Dialog_Answer : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QPrintDialog*>(watched))
                QTimer::singleShot(0, dialog, [dialog] { Answer(dialog); });
        return false;
    }

private:
    static void Answer(QPrintDialog* dialog)
    {
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        const int pdf = printers ? printers->findText(QPrintDialog::tr("Print to File (PDF)")) : -1;
        if (!file || pdf < 0) {
            std::fprintf(stderr, "the print dialog offers no PDF file\n");
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(pdf);
        file->setText(g_pdf);
        dialog->accept();
    }
};

int Pages(const QString& pdf)
{
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(f.readAll()).count(page));
}

Q_NEVER_INLINE void Print_Once_Patch_List() { Window_Main()->Print_Patch_List(); }
Q_NEVER_INLINE void Print_Once_Set_List() { Window_Easy_Setup()->Setlists()->Print_Set_List(); }
Q_NEVER_INLINE void Print_Once_Tarnwick_List() { Pedals::Print_Wah_Presets(); }

void Measure(const char* what, void (*print)(), const QTemporaryDir& dir, int rounds)
{
    qint64 best = -1;
    int pages = 0;
    for (int round = 0; round <= rounds; ++round) {  // the first one warms up
        g_pdf = dir.filePath(QStringLiteral("%1-%2.pdf").arg(QLatin1String(what)).arg(round));
        QElapsedTimer clock;
        clock.start();
        print();
        const qint64 took = clock.nsecsElapsed();
        if (round > 0 && (best < 0 || took < best))
            best = took;
        pages = Pages(g_pdf);
    }
    std::printf("%-14s %9.1f ms a print (best of %d), %d pages\n", what, double(best) / 1e6, rounds, pages);
    if (!Platform::Seam::Asked_Messages().isEmpty())
        std::fprintf(stderr, "%s said: %s\n", what, qPrintable(Platform::Seam::Asked_Messages().join("; ")));
    Platform::Seam::Clear();
}

void Fill()
{
    KelmiranApp& app = App();
    app.File_Name = QStringLiteral("Bench configuration");
    for (int s = 0; s < 8; ++s)
        app.Slot_Names_Array[s] = QStringLiteral("Unit %1").arg(s + 1);
    for (int p = 0; p < app.Presets_Array.size(); ++p)
        app.Presets_Array[p]->Name = QStringLiteral("Sound %1").arg(p);
    app.Songs_Array.clear();
    app.Setlists_Array.clear();
    auto setlist = std::make_shared<Setlist>();
    setlist->ID = 1;
    setlist->Name = QStringLiteral("Full");
    setlist->Song_ID.fill(255);
    for (quint32 id = 0; id < 99; ++id) {
        auto song = std::make_shared<Song>();
        song->ID = id;
        song->Name = QStringLiteral("Song number %1 of the long evening set").arg(id);
        app.Songs_Array.append(song);
        setlist->Song_ID[id] = byte(id);
    }
    app.Setlists_Array.append(setlist);
}

void Fill_Widest()
{
    KelmiranApp& app = App();
    const QString w16(16, QLatin1Char('W'));
    app.File_Name = QString(40, QLatin1Char('W'));
    app.Basic_Settings_Array[0] |= 64;
    for (int s = 0; s < 8; ++s) {
        app.Slot_Names_Array[s] = w16;
        app.PC_Settings_Array[s] = 0x82;  // program and value, numbered from 1
    }
    for (int p = 0; p < app.Presets_Array.size(); ++p) {
        Preset& preset = *app.Presets_Array[p];
        preset.Name = w16;
        preset.PC_Numbers_Array.fill(127);
        preset.CC_Values_Array.fill(127);
    }
    app.Setlists_Array.first()->Name = w16;
    for (int i = 0; i < app.Songs_Array.size(); ++i)
        app.Songs_Array[i]->Name = QString(14, QLatin1Char('W')) + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 0; i < app.Wah_Presets_Array.size(); ++i) {
        Wah_Preset& p = *app.Wah_Presets_Array[i];
        p.VCA_init_Position = p.VCA_Low_Value = p.Wah_Gain = p.Wah_Q = 255;
        p.Wah_Coli_Rating = p.Wah_Frequency = p.Contour_Frequency = p.Output_Gain = 255;
        const bool on = i % 2;
        p.Do_not_Change = p.Curve_Select = p.Bypass = p.Wah_or_VCA = on;
        p.Enable_Wah = p.Enable_Contour = p.Auto_Enable = on;
    }
}
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    bool server = false, widest = false;
    for (int a = 1; a < argc; ++a) {
        server = server || qstrcmp(argv[a], "server") == 0;
        widest = widest || qstrcmp(argv[a], "widest") == 0;
    }
    // Before anything asks for printers: the print system keeps the first server it finds.
    std::unique_ptr<Print_Server> print_server;
    if (server) {
        print_server = std::make_unique<Print_Server>();
        for (int q = 0; q < 13 && print_server->Running(); ++q)
            print_server->Add_Queue({QStringLiteral("Queue%1").arg(q), {QPageSize(QPageSize::Letter), QPageSize(QPageSize::A4)}, 12});
        if (!print_server->Running()) {
            std::fprintf(stderr, "no print server: %s\n", qPrintable(print_server->Why_Not()));
            return 1;
        }
        print_server->Set_Default(QStringLiteral("Queue0"));
    } else {
        qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    }
    QApplication qapp(argc, argv);
    Platform::Seam::Enable(true);  // messages are noted, not shown
    Platform::Seam::Enable_Printing(false);
    Start_Application();
    KelmiranApp& app = App();
    // A page setup made already (on the server's default queue): the print commands go straight to
    // the print dialog.
    auto* setup = new Platform::Page_Setup(&app);
    if (server)
        setup->Set_Printer_Name(QStringLiteral("Queue0"));
    app.Printer_PageSetup = setup;
    Fill();
    if (widest)
        Fill_Widest();
    Window_Main()->Distribute_Settings();
    app.m_i_last_selected_window = 1;
    Window_Easy_Setup()->Distribute_Settings();
    Window_Easy_Setup()->TabPanel_EasySetup()->Set_Value(3);
    Window_Easy_Setup()->Setlists()->Setlists_Listbox_Setlist()->Set_List_Index(0);
    Print_Dialog_Answer answer;
    qapp.installEventFilter(&answer);

    QTemporaryDir dir;
    const int rounds = 3;
    Measure("patch list", Print_Once_Patch_List, dir, rounds);
    Measure("set list", Print_Once_Set_List, dir, rounds);
    Measure("Tarnwick list", Print_Once_Tarnwick_List, dir, rounds);
    Window_Main_Discard();
    Window_Easy_Setup_Discard();
    return 0;
}
