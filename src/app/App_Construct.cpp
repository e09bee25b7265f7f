// Construction of the application object: name lists, default records, catalogue, timers, link.
// Runs once per program run, before any window exists; the order of the steps is fixed.
#include "app/App.h"

#include "app/Catalogue.h"
#include "app/NameLists.h"
#include "app/Timers.h"
#include "link/ZubrakSerialPort.h"

void KelmiranApp::Constructor()
{
    // Settings format stamp, and both "Process Data from MIDI In" options on; the basic-settings
    // reset keeps bits 0 and 1 of byte 8, so this is where they start from.
    Constructor_Set_Version();
    Basic_Settings_Array[8] = 3;

    TabPanel_Changed_Timer = new ::TabPanel_Changed_Timer(this);
    Watch_Timer = new ::Watch_Timer(this);

    Flag_PopUp_Message = false;

    Switch_Names_List = NameLists::Switch_Names();
    Note_Name_List = NameLists::Note_Names();
    CC_Special_Function_Names_List = NameLists::CC_Special_Function_Names();
    CC_Default_Function_Names_List = NameLists::CC_Default_Function_Names();
    FC_Operating_Mode_Names_List_V68 = NameLists::Operating_Modes_V68();
    FC_Operating_Mode_Names_List_V66 = NameLists::Operating_Modes_V66();
    FC_Operating_Mode_Names_List_V64 = NameLists::Operating_Modes_V64();
    FC_Operating_Mode_Names_List_V62 = NameLists::Operating_Modes_V62();
    FC_Operating_Mode_Names_List_DISP = NameLists::Operating_Modes_Display();

    Sorvendix_Freq_Table = NameLists::Sorvendix_Freq_Table();

    // Default records: every position gets a record of its own.
    Foot_Controler_Settings_Array.append(New_Foot_Controller());
    Expression_Pedal_Settings_Array.append(New_Expression_Pedals());
    for (int i = 0; i <= 127; ++i)
        Presets_Array.append(std::make_shared<Preset>());
    for (int i = 0; i <= 127; ++i)
        Presets_Array_Copy.append(std::make_shared<Preset>());
    for (int i = 0; i <= 127; ++i)
        Wah_Presets_Array.append(std::make_shared<Wah_Preset>());
    for (int i = 0; i <= 127; ++i)
        Sorvendix_Presets_Array.append(std::make_shared<Sorvendix_Preset>());
    for (int i = 0; i <= 7; ++i)
        New_PC_Settings_Array.append(std::make_shared<PC_Settings>());
    for (int i = 0; i <= 15; ++i) {
        auto node = std::make_shared<NodeInfo>();
        node->Constructor();
        FC_default_settings_Array.append(node);
    }

    // Standard controller names first: the generic catalogue models share its lists.
    Default_CC_Names_Array.append(NameLists::Standard_CC_Names());
    Manufacturers_Array.clear();
    Manufacturers_Array = Catalogue::Build(*Default_CC_Names_Array[0]);

    ComPort = new ZubrakSerialPort;
    ComPort->setParent(this);
    ComPort->Constructor();

    NameLists::Set_Wah_Basic_Defaults(Wah_Basic_Settings_Array);
    NameLists::Set_Sorvendix_Basic_Defaults(Sorvendix_Basic_Settings_Array);
}
