#include "app/Printout.h"

#include "app/App.h"
#include "platform/Dialogs.h"

namespace Printout {

namespace {
Platform::Page_Graphics::Frame Page_Values()
{
    const KelmiranApp& app = App();
    return {app.Printer_Page_Left, app.Printer_Page_Top, app.Printer_Page_Width, app.Printer_Page_Height};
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
        Platform::Page_Graphics::Has_Room(*setup, Page_Values(), needs.text_size, needs.columns, needs.depth))
        return true;
    Tell_No_Room();
    return false;
}

std::optional<Platform::Page_Graphics::Frame> Page(Platform::Page_Graphics& g, const Needs& needs)
{
    g.Set_Text_Size(needs.text_size);
    const Platform::Page_Graphics::Frame page = g.Fit(Page_Values());
    if (g.Has_Room(page, needs.columns, needs.depth))
        return page;
    g.Abandon();
    Tell_No_Room();
    return std::nullopt;
}

}  // namespace Printout
