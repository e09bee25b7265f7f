#include "app/Printout.h"

#include "app/App.h"
#include "platform/Dialogs.h"

#include <cmath>

namespace Printout {

namespace {
// The page values on the paper. They count from the printable area's corner: those of a confirmed
// page setup hold its margins already (Print_PageSetup_Dialog adds them), and the start values,
// which hold until a page setup is confirmed (the setup string stays empty till then), are put
// inside the margins of the page setup in force the same way. So the start values place a printout
// as a confirmed page setup of the same margins does, its first baseline at the top value.
Platform::Page_Graphics::Frame Page_Values()
{
    const KelmiranApp& app = App();
    Platform::Page_Graphics::Frame values{app.Printer_Page_Left, app.Printer_Page_Top, app.Printer_Page_Width,
                                          app.Printer_Page_Height};
    const auto* setup = qobject_cast<const Platform::Page_Setup*>(app.Printer_PageSetup);
    if (setup && app.Printer_Settings.isEmpty()) {
        values.left += qint64(std::trunc(std::fabs(setup->Left())));
        values.top += qint64(std::trunc(std::fabs(setup->Top())));
    }
    return values;
}

void Tell_No_Room()
{
    Platform::Message_Dialog_Spec request;
    request.icon = Platform::Icon::Stop;
    request.message = QStringLiteral("The margins chosen in Page Setup leave too little room for this printout.");
    request.explanation = QStringLiteral(
        "Nothing was printed. Choose smaller margins in Page Setup, or a printer that prints closer to the "
        "edges of the paper.");
    Platform::Message_Dialog(request);
}
}  // namespace

bool Room_In_Page_Setup(const Needs& needs)
{
    const auto* setup = qobject_cast<const Platform::Page_Setup*>(App().Printer_PageSetup);
    if (!setup ||
        Platform::Page_Graphics::Has_Room(*setup, Page_Values(), needs.text_size, needs.columns, needs.depth,
                                          needs.texts))
        return true;
    Tell_No_Room();
    return false;
}

std::optional<Job> Open(const Needs& needs)
{
    if (!Room_In_Page_Setup(needs))
        return std::nullopt;
    Platform::Page_Graphics::Frame page;
    auto ready = [&](Platform::Page_Graphics& g) {
        g.Set_Text_Size(needs.text_size);
        page = g.Fit(Page_Values());
        if (g.Has_Room(page, needs.columns, needs.depth, needs.texts))
            return true;
        Tell_No_Room();
        return false;
    };
    auto graphics = Platform::Page_Graphics::Open_Printer(qobject_cast<const Platform::Page_Setup*>(App().Printer_PageSetup),
                                                          ready);
    if (!graphics)
        return std::nullopt;
    return Job{std::move(graphics), page};
}

}  // namespace Printout
