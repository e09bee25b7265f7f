/*
 * Lets the user choose the unit and controller number that one pedal drives, and stores both in
 * that pedal's settings record. Fill lists the units and selects the remembered one; from there,
 * as on a later change of unit, the controller list is rebuilt from the unit's catalogue model.
 * The record is found through Pedal at every step, so Pedal must be set before Fill and stay the
 * same until OK. Only OK writes to the record.
 */
#include "dialogs/Window_Expression_Pedal_Config.h"

#include "app/App.h"
#include "app/Catalogue.h"

namespace {
// A number past the end of the array gives null, so every caller tests the pointer before using
// the record.
Expression_Pedal_Settings* Pedal_Record(quint8 p)
{
    auto& pedals = App().Expression_Pedal_Settings_Array;
    return p < pedals.size() ? pedals[p].get() : nullptr;
}
}  // namespace

Window_Expression_Pedal_Config::Window_Expression_Pedal_Config(QWidget* parent) : Dialog_Window(parent)
{
    Layout();
    CreateControls();
}

void Window_Expression_Pedal_Config::Layout() { Layout_Window(QStringLiteral("Name"), 220, 190); }

void Window_Expression_Pedal_Config::CreateControls()
{
    using W = Window_Expression_Pedal_Config;
    Build_Controls(Layout_File(), {
        PLATFORM_HANDLER(W, Num_Input_BtnOk_Action),
        PLATFORM_HANDLER(W, PopUp_Device_Change),
    });
}

// The accessor's own name becomes the lookup string, so renaming one means renaming the control in
// the layout too.
#define EP_ACCESSOR(Kind, Name) \
    Platform::Kind* Window_Expression_Pedal_Config::Name() const { return Get<Platform::Kind>(QStringLiteral(#Name)); }
EP_ACCESSOR(Label, Text_Rig_Expression_Pedal_Setup)
EP_ACCESSOR(Push_Button, Num_Input_BtnOk)
EP_ACCESSOR(Popup_Menu, PopUp_CC)
EP_ACCESSOR(Popup_Menu, PopUp_Device)
EP_ACCESSOR(Label, Text_Rig_Expression_Pedal_Setup1)
EP_ACCESSOR(Label, Text_Rig_Expression_Pedal_Setup2)
#undef EP_ACCESSOR

void Window_Expression_Pedal_Config::Fill(const QList<Dialogs::Unit_Row>& units)
{
    const Expression_Pedal_Settings* P = Pedal_Record(Pedal);
    Platform::Popup_Menu* device = PopUp_Device();
    device->Delete_All_Rows();
    int remembered = 0;
    for (int i = 0; i < units.size(); ++i) {
        device->Add_Row(units[i].name, QVariant::fromValue(units[i].id));
        if (P && units[i].id == P->Rel_Device_ID)
            remembered = i;
    }
    // If the remembered row is already selected, setting it again would be no change to react to,
    // so the controller list is rebuilt directly; otherwise the new selection leads there through
    // PopUp_Device_Change.
    if (device->List_Index() == remembered)
        Expression_Pedal_Setup_CC_Names();
    else
        device->Set_List_Index(remembered);
    // Hiding the pop-up does not empty it: OK still stores the controller selected in it.
    const bool parameter = !P || P->Operation_Mode_ID != 2;
    Text_Rig_Expression_Pedal_Setup2()->setVisible(parameter);
    PopUp_CC()->setVisible(parameter);
}

void Window_Expression_Pedal_Config::PopUp_Device_Change() { Expression_Pedal_Setup_CC_Names(); }

void Window_Expression_Pedal_Config::Expression_Pedal_Setup_CC_Names()
{
    Platform::Popup_Menu* device = PopUp_Device();
    // While the opener empties the unit list no unit is chosen: nothing to list yet.
    if (device->List_Index() < 0)
        return;
    // The tag is the unit ID that Fill attached, so the lookup depends on neither row order nor
    // name.
    const quint32 d = device->Row_Tag(device->List_Index()).toUInt();
    KelmiranApp& app = App();
    int m = 0;
    int mo = 0;
    for (const auto& dev : std::as_const(app.Device_Settings_Array)) {
        if (dev && dev->ID == d) {
            m = dev->Manufacturer_ID;
            mo = dev->Model_ID;
            break;
        }
    }
    // A unit outside the catalogue (rebuilt from a unit's tables) gets the generic controller list.
    const auto model = Catalogue::Find_Model(app.Manufacturers_Array, m, mo);
    const auto rows = Catalogue::Pedal_CC_Rows(app.Manufacturers_Array, model);
    const Expression_Pedal_Settings* P = Pedal_Record(Pedal);
    Platform::Popup_Menu* cc = PopUp_CC();
    cc->Delete_All_Rows();
    int sel = 0;
    // If the third row added carries the stored CC_No, the count is 3 and sel becomes 2. With no
    // match sel stays 0, and OK would store the first row's controller.
    for (const auto& row : rows) {
        cc->Add_Row(row.text, QVariant::fromValue(quint32(row.cc)));
        if (P && row.cc == P->CC_No)
            sel = cc->List_Count() - 1;
    }
    // An empty list gets -1, which makes OK leave the stored CC_No alone.
    cc->Set_List_Index(cc->List_Count() > 0 ? sel : -1);
}

void Window_Expression_Pedal_Config::Num_Input_BtnOk_Action()
{
    KelmiranApp& app = App();
    if (Expression_Pedal_Settings* P = Pedal_Record(Pedal)) {
        Platform::Popup_Menu* cc = PopUp_CC();
        if (cc->List_Index() >= 0)
            P->CC_No = quint8(cc->Row_Tag(cc->List_Index()).toUInt() & 0xFF);
        Platform::Popup_Menu* device = PopUp_Device();
        if (device->List_Index() >= 0)
            P->Rel_Device_ID = device->Row_Tag(device->List_Index()).toUInt();
        P->ID = Pedal;
    }
    // A copy is called, so the running function survives even if On_OK is replaced meanwhile.
    const std::function<void()> on_ok = On_OK;
    if (on_ok)
        on_ok();
    Close();
    app.Flag_PopUp_Message = false;
}
