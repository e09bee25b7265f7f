#include "advanced/Patch_List.h"

#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/Printout.h"
#include "app/Records.h"
#include "platform/Keyboard.h"
#include "platform/Printing.h"

#include <array>

namespace Patch_List {

QString Three_Digits(int v) { return QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0')); }

QString Function_Word(quint8 settings_byte)
{
    switch (settings_byte & 7) {
    case 1:
    case 2:
        return QStringLiteral("Program");
    case 3:
        return QStringLiteral("Control");
    case 4:
        return QStringLiteral("Convert");
    case 5:
        return QStringLiteral("Tempo");
    default:
        return QStringLiteral("Disabled");
    }
}

QString Cell(const Preset& p, int s, quint8 settings_byte)
{
    if (s < 0 || s > 7)
        return QString();
    const int f = settings_byte & 7;
    const int program = p.PC_Numbers_Array[s];
    const int controller = p.CC_Numbers_Array[s];
    if ((f == 1 || f == 2) && program != 255) {
        if (program == 254)
            return QStringLiteral("Tuner");
        const QString number = Three_Digits(program + ((settings_byte & 128) ? 1 : 0));
        return f == 1 ? number : number + QLatin1Char('-') + Three_Digits(p.CC_Values_Array[s]);
    }
    if (f == 3 && controller != 255)
        return controller <= 127 ? Three_Digits(controller) + QLatin1Char('-') + Three_Digits(p.CC_Values_Array[s])
                                 : QString();
    if (f == 4 && controller != 255) {
        if (controller > 127)
            return QString();
        const bool scaled = p.CC_Scale_Percent_Array[s] < 100 || p.CC_Scale_Lowest_Val_Array[s] != 0;
        return Three_Digits(controller) + (scaled ? QStringLiteral(" x") : QString());
    }
    if (f == 5 && p.BPM_Numbers_Array[s] != 255)
        return Three_Digits(p.BPM_Numbers_Array[s] + 20);
    return QString();
}

QString Number(int preset, int offset) { return QLatin1Char('<') + Three_Digits(preset + offset) + QLatin1Char('>'); }

QStringList Cell_Forms(quint8 settings_byte)
{
    // Two presets between them give every form a slot's function prints: a program or controller
    // with its value, a scaled controller, a tempo of three digits, and the tuner.
    Preset low;
    low.PC_Numbers_Array.fill(0);
    low.CC_Numbers_Array.fill(0);
    low.CC_Values_Array.fill(0);
    low.BPM_Numbers_Array.fill(80);
    low.CC_Scale_Percent_Array.fill(50);
    Preset high;
    high.PC_Numbers_Array.fill(254);
    high.CC_Numbers_Array.fill(127);
    high.CC_Values_Array.fill(127);
    high.BPM_Numbers_Array.fill(254);
    high.CC_Scale_Percent_Array.fill(100);
    high.CC_Scale_Lowest_Val_Array.fill(0);
    QStringList forms;
    for (const Preset* p : {&low, &high}) {
        const QString cell = Cell(*p, 0, settings_byte);
        if (!cell.isEmpty() && !forms.contains(cell))
            forms << cell;
    }
    return forms;
}

}  // namespace Patch_List

void Window_Main_Class::Print_Patch_List()
{
    using namespace Patch_List;
    // A field being edited is stored before anything is printed.
    Platform::Clear_Focus(this);
    KelmiranApp& app = App();
    if (!app.Printer_PageSetup) {
        app.Print_PageSetup_Dialog();
        if (app.CancelPrint_Falg)
            return;
    }
    const QString title = QStringLiteral("Patch List \"") + app.File_Name + QLatin1Char('"');
    // Eleven columns; every page holds the header and a row 64 below the title. The heads may be
    // shortened; the names, the numbers and every form a slot's cells take must show whole, apart
    // from the next column's text (a name wider than its two columns at the text size is drawn
    // smaller). A number or cell ends its line where the slot to its right prints nothing.
    std::array<QStringList, 8> forms;
    for (int s = 0; s < 8; ++s)
        forms[s] = Cell_Forms(app.PC_Settings_Array[s]);
    auto followed = [&](int s) { return s < 8 && !forms[s].isEmpty(); };  // a cell in slot s's column
    Printout::Needs needs{10, 11, 64, {}};
    using Text = Platform::Page_Graphics::Column_Text;
    needs.texts << Text{title, 0, 0, true} << Text{QStringLiteral("Preset Name:"), 3, 0, true};
    for (const QString& number : {Number(0, 0), Number(127, 1)})
        needs.texts << Text{number, 1, 0, false, 0, !followed(0)};
    for (int s = 0; s < 8; ++s) {
        needs.texts << Text{app.Slot_Names_Array.value(s), 1, 10, true}
                    << Text{Function_Word(app.PC_Settings_Array[s]), 1, 10, true};
        for (const QString& form : std::as_const(forms[s]))
            needs.texts << Text{form, 1, 0, false, 0, !followed(s + 1)};
    }
    for (int p = 0; p < 128 && p < app.Presets_Array.size(); ++p)
        if (const Preset* preset = app.Presets_Array[p].get())
            needs.texts << Text{preset->Name, 2, 0, false, Least_Name_Size};
    std::optional<Printout::Job> job = Printout::Open(needs);
    if (!job)
        return;
    const std::unique_ptr<Platform::Page_Graphics> g = std::move(job->graphics);
    const Platform::Page_Graphics::Frame page = job->page;
    const qint64 left = page.left;
    const qint64 top = page.top;
    const qint64 column = qint64(double(page.width) / 11.0);
    // Every text is kept to the columns it spans less the gap to the next column's text, so that
    // none runs into its neighbour or past the right margin: the heads are shortened where they are
    // wider, the values always fit whole. The gap is that of the list's size, also for a name drawn
    // smaller.
    const double one = g->Clear_Width(double(column));
    auto cell_width = [&](int s) { return followed(s + 1) ? one : double(column); };  // s -1: the number
    const double head = g->Clear_Width(double(column), 10);
    const double label = g->Clear_Width(double(3 * column));
    const double name_width = g->Clear_Width(double(2 * column));
    auto draw = [&](const QString& text, qint64 x, double y, double width) {
        g->Draw_String(text, double(x), y, width, true);
    };

    qint64 row_y = 0;
    auto header = [&] {
        g->Draw_String(title, double(left), double(top), double(page.width), true);
        draw(QStringLiteral("Preset Name:"), left, double(top) + 2.5 * Line_Height, label);
        for (int s = 0; s < 8; ++s) {
            const qint64 x = left + (s + 3) * column;
            draw(app.Slot_Names_Array.value(s), x, double(top + Line_Height), head);
            draw(Function_Word(app.PC_Settings_Array[s]), x, double(top) + 2.5 * Line_Height, head);
        }
        row_y = top + 64;
    };
    header();
    const int offset = (app.Basic_Settings_Array[0] & 64) ? 1 : 0;
    for (int p = 0; p < 128; ++p) {
        const Preset* preset = p < app.Presets_Array.size() ? app.Presets_Array[p].get() : nullptr;
        if (preset) {
            const double y = double(row_y);
            if (!preset->Name.isEmpty()) {
                const double size = g->Fitting_Size(preset->Name, name_width, Least_Name_Size);
                if (size != needs.text_size)
                    g->Set_Text_Size(size);
                draw(preset->Name, left, y, name_width);
                if (size != needs.text_size)
                    g->Set_Text_Size(needs.text_size);
            }
            draw(Number(p, offset), left + 2 * column, y, cell_width(-1));
            for (int s = 0; s < 8; ++s) {
                const QString cell = Cell(*preset, s, app.PC_Settings_Array[s]);
                if (!cell.isEmpty())
                    draw(cell, left + (s + 3) * column, y, cell_width(s));
            }
        }
        row_y += Line_Height;
        // The list ends after its last row: no page with a header alone.
        if (page.height < row_y && p < 127) {
            g->Next_Page();
            header();
        }
    }
    g->Finish();
}
