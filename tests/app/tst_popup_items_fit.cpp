// No pop-up item of either window is cut in the toolkit's font: every item of every pop-up on every
// page, after the windows' first filling, the Foot Controller page for each model it shows and the
// device panel's model menu for each manufacturer. (Run
// with the fonts of a fresh machine to see what a user sees; the dialogs are checked in
// tests/dialogs/tst_config_dialogs.)
#include "Cut_Items.h"
#include "Fresh_Application.h"
#include "Text_Fonts.h"
#include "advanced/Foot_Controller_Page.h"
#include "easysetup/Rig_Page.h"
#include "platform/ListBox.h"

#include <QtTest>

namespace {
// Controller and function menus whose entries are wider than the columns they stand in: the field
// shows the beginning, the open menu and the hover tip the whole entry.
const QStringList Cut_By_Design{"FC_AD_1_CC_No", "FC_AD_2_CC_No", "FC_Remote_Switches_CC_No", "PC_Function"};

// Each cut item on a line of its own: a long list would be cut in the failure message.
bool None_Cut(const QStringList& cut)
{
    for (const QString& item : cut)
        qWarning().noquote() << "cut:" << item;
    return cut.isEmpty();
}
}  // namespace

class TestPopupItemsFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Window_Main_Class::Use_Layout_Files({});
        Fresh_Application();
        Window_Main();
        Window_Easy_Setup();
        App().Distribute_Settings();
        REQUIRE_FONT(QApplication::font(), Text_Fonts::Ui_Family());
    }
    void cleanupTestCase()
    {
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    void advancedSettingsPages()
    {
        Window_Main_Class* w = Window_Main();
        QStringList cut = Cut_Popup_Items(w, Cut_By_Design);
        // The Foot Controller page rewrites its menus for the model of the record it shows.
        Platform::List_Box* devices = w->Foot_Controller()->FC_ListBox_Footctrlr_Available_Devices();
        for (int row = 0; row < 5 && row < devices->List_Count(); ++row) {
            devices->Set_List_Index(row);
            cut << Cut_Popup_Items(w, Cut_By_Design);
        }
        cut.removeDuplicates();
        QVERIFY(None_Cut(cut));
    }

    void easySetupPages()
    {
        QStringList cut = Cut_Popup_Items(Window_Easy_Setup());
        // The model menu lists the chosen manufacturer's models: a device of each manufacturer shows
        // them all.
        KelmiranApp& app = App();
        auto device = std::make_shared<Device_Settings>();
        device->ID = 1;
        device->Name = QStringLiteral("Amp");
        app.Device_Settings_Array = {device};
        QVERIFY(app.Manufacturers_Array.size() > 1);
        Rig_Page* rig = Window_Easy_Setup()->Rig();
        for (const auto& maker : std::as_const(app.Manufacturers_Array)) {
            device->Manufacturer_ID = maker->Manufacturer_ID;
            Window_Easy_Setup()->Distribute_Settings();
            rig->Rig_Listbox_Devices()->Set_List_Index(0);
            QCOMPARE(rig->Rig_Device_Model()->List_Count(), int(maker->Model.size()));
            cut << Cut_Popup_Items(rig->Rig_Device_Model());
        }
        cut.removeDuplicates();
        QVERIFY(None_Cut(cut));
    }
};

QTEST_MAIN(TestPopupItemsFit)
#include "tst_popup_items_fit.moc"
