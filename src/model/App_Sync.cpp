// Unit synchronisation: connect, read and write the whole configuration, refresh the windows.
#include "app/App.h"
#include "model/FC_Settings_Record.h"
#include "app/Flag_Guard.h"
#include "app/Hardware_Rules.h"
#include "link/ZubrakSerialPort.h"
#include "model/SyncBus.h"
#include "model/SyncHooks.h"
#include "model/SyncModel.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QWidget>

namespace {

const QString Item_Save = QStringLiteral("FileSave");
const QString Item_Update = QStringLiteral("FileUpdateZubrak");
const QString Item_Disconnect = QStringLiteral("FileDisconnect");
// Under the failure of a read: the configuration is the one the user had.
const QString Nothing_Changed = QStringLiteral("Nothing was changed.");

void Clear_Keyboard_Focus()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        if (QWidget* w = QApplication::focusWidget())
            w->clearFocus();
}

bool Is_Window(qint64 window) { return window == 0 || window == 1; }

template <class F, class... A> void Call(const F& hook, A&&... args)
{
    if (hook)
        hook(std::forward<A>(args)...);
}

bool Link_Failed(const ZubrakSerialPort& port) { return port.m_b_error || !port.m_b_is_connected; }

}  // namespace

bool KelmiranApp::Zubrak_Open_Communication()
{
    // The connect and its hardware read are one transfer, whoever asks for them.
    const ZubrakSerialPort::Steps steps(ComPort);
    if (ComPort && ComPort->ConnectToZubrak()) {
        // A read that breaks off halfway would leave tables mixing two units' values; keep the old ones.
        const Sync::Hardware_Tables_Snapshot before(*this);
        if (ComPort->ReadHwConfig_SuperUser_Temp_Basic_AND_Temp_R_Settings()) {
            Flag_SU_Settings_received_from_Zubrak = true;
            Hold_To_Hardware_Rules();
            return true;
        }
        before.Restore(*this);
        return false;
    }
    // Only the user's choice to work offline puts offline values in place of the unit's. A connect
    // the link refused (the unit was lost inside the running transfer) leaves them as they are.
    if (ComPort && !ComPort->Offline_Chosen())
        return false;
    // Offline: the hardware options of a fully equipped unit, no locks, the standard port names.
    HW_Configuration_Array[2] = 3;
    Super_User_Settings_Array[0] = 0;
    Super_User_Settings_Array[1] = 37;
    Flag_SU_Settings_received_from_Zubrak = true;
    return false;
}

void KelmiranApp::Hold_To_Hardware_Rules()
{
    // The start-up shows and marks nothing of its own connect: its read shows the configuration.
    if (!Hardware_Rules::Apply(*this) || Flag_SW_boot)
        return;
    if (Hardware_Rules::Refresh_Held())
        Hardware_Rules::Owe_Refresh();
    else
        Show_Hardware_Rules_Change(true);
}

void KelmiranApp::Show_Hardware_Rules_Change(bool mark_update)
{
    const qint64 window = m_i_last_selected_window;
    if (!Is_Window(window))
        return;
    // What the unit allows shows and counts as an edit, as the user's own would. The refresh marks
    // the unit as not up to date; a write that took the change there keeps its mark.
    const bool update = mark_update || Item_Flag(window, Item_Update);
    Distribute_Settings();
    Set_Item_Flag(window, Item_Save, true);
    Set_Item_Flag(window, Item_Update, update);
}

void KelmiranApp::Zubrak_Close_Communication()
{
    if (ComPort)
        ComPort->Disconnect();
}

void KelmiranApp::Zubrak_Write()
{
    // One transfer: a unit lost during the write closes the progress window and is told once.
    const ZubrakSerialPort::Transfer transfer(ComPort);
    // Connecting re-reads the hardware tables, which choose the table layout of the write.
    if (!Zubrak_Open_Communication() || !ComPort->WriteArrays())
        return;
    // The unit now holds what its rules left of the configuration.
    Hardware_Rules::Unit_Holds_Changes();
    if (Is_Window(m_i_last_selected_window))
        Set_Item_Flag(m_i_last_selected_window, Item_Update, false);
}

void KelmiranApp::Merge_Arrays()
{
    for (int s = 0; s < 8; ++s) {
        const byte f = PC_Settings_Array[s] & 7;
        if (f == 4) {
            for (const Ref<Preset>& p : Presets_Array) {
                p->PC_Numbers_Array[s] = p->CC_Scale_Percent_Array[s];
                p->CC_Values_Array[s] = p->CC_Scale_Lowest_Val_Array[s];
            }
        } else if (f == 5) {
            for (const Ref<Preset>& p : Presets_Array)
                p->CC_Values_Array[s] = p->BPM_Numbers_Array[s];
        }
    }
    // The unit keeps a sound's used flag in bit 7 of its special-function byte 4.
    for (const Ref<Preset>& p : Presets_Array)
        p->PC_Special_Function_Array[4] = byte((p->PC_Special_Function_Array[4] & 127) | (p->Used ? 128 : 0));
}

QString KelmiranApp::FC_GetDeviceStr(const NodeInfo& node) const
{
    return FC_Record::Device_Name(node.FC_Settings_Array);
}

void KelmiranApp::Copy_Presets_Array()
{
    const int n = qMin(Presets_Array.size(), Presets_Array_Copy.size());
    for (int p = 0; p < n; ++p) {
        const Preset& from = *Presets_Array[p];
        Preset& to = *Presets_Array_Copy[p];
        to.BPM_Numbers_Array = from.BPM_Numbers_Array;
        to.CC_Numbers_Array = from.CC_Numbers_Array;
        to.CC_Scale_Lowest_Val_Array = from.CC_Scale_Lowest_Val_Array;
        to.CC_Scale_Percent_Array = from.CC_Scale_Percent_Array;
        to.CC_Values_Array = from.CC_Values_Array;
        to.PC_Numbers_Array = from.PC_Numbers_Array;
        to.PC_Special_Function_Array = from.PC_Special_Function_Array;
        to.Exp_Pedal_Device_ID = from.Exp_Pedal_Device_ID;
        to.Name = from.Name;
        to.R_Local_Values = from.R_Local_Values;
        to.R_Values = from.R_Values;
        to.Used = from.Used;
    }
}

void KelmiranApp::Zubrak_Read()
{
    Clear_Keyboard_Focus();

    const qint64 window = m_i_last_selected_window;
    if (!Is_Window(window)) {
        Platform::Beep();
        return;
    }
    if (Item_Flag(window, Item_Save)) {
        Platform::Message_Dialog_Spec question;
        question.icon = Platform::Icon::Caution;
        question.message = QStringLiteral(
                               "This operation will overwrite the PNR | JWF | Zubrak - related settings in the "
                               "Razavu Vizuzad.\nDo you want to save changes to \"")
            + File_Name + QStringLiteral("\" first?");
        question.explanation = QStringLiteral("If you don't save, your changes will be lost");
        // Escape and closing the dialog must keep the changes, so "Cancel" takes the cancel role.
        question.default_button = QStringLiteral("Save");
        question.cancel_button = QStringLiteral("Cancel");
        question.alternate_button = QStringLiteral("Don't Save");
        const Platform::Answer answer =
            With_Flag(Flag_PopUp_Message, [&] { return Platform::Message_Dialog(question); });
        if (answer == Platform::Answer::Cancel)
            return;
        if (answer == Platform::Answer::Default) {
            CancelQuit_Flag = false;
            File_Save();
            if (CancelQuit_Flag)
                return;
            // The file now holds the configuration: a read that fails puts back this mark, not
            // the one from before the save.
            Set_Item_Flag(window, Item_Save, false);
        }
    }

    // From here on the read is one transfer: whatever fails, the windows close first, one message
    // tells why, and the model is as it was before, so the user never works on a configuration that
    // is partly the unit's and partly their own.
    ZubrakSerialPort::Transfer transfer(ComPort);
    const Sync::Read_Snapshot before(*this);
    // "Nothing was changed": the configuration from before stays, held to the rules of the unit the
    // read's connect found, as after any connect; a change they make counts as an edit, as a
    // connect's does (none at start-up, whose factory configuration is no one's work).
    auto undo = [&] {
        if (!transfer.Failed())
            transfer.Fail(ZubrakSerialPort::Msg_Comm_Error());
        const Sync::Hardware_Tables_Snapshot unit(*this);
        const bool unit_to_show = Flag_SU_Settings_received_from_Zubrak;
        before.Restore(*this);
        unit.Restore(*this);
        Flag_SU_Settings_received_from_Zubrak = unit_to_show;
        const bool held = Hardware_Rules::Apply(*this);
        Hardware_Rules::Drop_Owed_Refresh();
        Distribute_Settings();
        before.Restore_Marks(*this);
        if (held && !Flag_SW_boot && Is_Window(m_i_last_selected_window)) {
            Set_Item_Flag(m_i_last_selected_window, Item_Save, true);
            Set_Item_Flag(m_i_last_selected_window, Item_Update, true);
        }
        transfer.Report(Nothing_Changed);
    };

    if (!Zubrak_Open_Communication()) {
        // "Work offline" is no failure: the offline hardware values stay, and nothing is told.
        if (transfer.Failed())
            undo();
        return;
    }
    if (!ComPort->ReadArrays() || Link_Failed(*ComPort)) {
        undo();
        return;
    }

    bool complete = false;
    {
        const Flag_Guard opening(Flag_Opening_File);
        Sync::Rebuild_Sounds_From_Unit_Tables(*this);
        // A unit may hold what its own hardware ignores; the configuration shows what it allows.
        Hardware_Rules::Apply(*this);

        // The node request rebuilds the node table, so what an earlier read found there (the main foot
        // controller's slot, the display's names) no longer applies.
        Flag_Settings_received_from_FC = false;
        Flag_PresetNames_received_from_Disp = false;
        Flag_SongNames_received_from_Disp = false;

        const bool nodes_ok = ComPort->GetFootcontrollerInfo() && !Link_Failed(*ComPort);
        if (nodes_ok && HW_Configuration_Array[0] >= 2) {
            // A configuration opened or saved keeps its songs, setlists and sound names. The foot
            // controller's settings record is the unit's, as its tables are: the read takes it.
            if (Flag_Preset_from_HD_is_loaded)
                Sync::Take_Main_Foot_Controller(*this, ComPort->m_i_node_info, ComPort->m_i_total_num_nodes);
            else
                Sync::Take_Over_Bus_Nodes(*this);
        }
        complete = nodes_ok && !transfer.Failed() && !Link_Failed(*ComPort);
        if (complete) {
            // The read's own refresh shows what its connect held, and its marks are the read's.
            Hardware_Rules::Drop_Owed_Refresh();
            Distribute_Settings();
        }
    }
    if (!complete) {
        undo();
        return;
    }
    if (Is_Window(m_i_last_selected_window)) {
        Set_Item_Flag(m_i_last_selected_window, Item_Update, false);
        Set_Item_Flag(m_i_last_selected_window, Item_Save, true);
    }
}

// The main foot controller's record a read found goes into the rig model at once, whichever window
// shows: a Save or an Update from the Advanced Settings window right after the read carries the
// unit's record, not the one the read replaced.
void KelmiranApp::Take_Foot_Controller_Record()
{
    Sync::Easy_Setup_Window_Hooks& w = Sync::Hooks().Easy_Setup;
    if (!Flag_Settings_received_from_FC || !w.Distribute_Settings_received_from_FC)
        return;
    // A slot outside the node table means there is no record to take over.
    if (ComPort && Main_NodeInfo_Number >= 0 && Main_NodeInfo_Number < ComPort->m_i_node_info.size()) {
        Call(w.Set_Preset_Loading, true);
        w.Distribute_Settings_received_from_FC(*ComPort->m_i_node_info[Main_NodeInfo_Number]);
        Call(w.Set_Preset_Loading, false);
    }
    Flag_Settings_received_from_FC = false;
}

void KelmiranApp::Distribute_Settings()
{
    const qint64 window = m_i_last_selected_window;
    if (!Flag_PopUp_Message && window == 0) {
        Sync::Advanced_Window_Hooks& w = Sync::Hooks().Advanced;
        auto loading = [&w] { Call(w.Set_Preset_Loading, true); };

        Take_Foot_Controller_Record();

        if (Flag_SU_Settings_received_from_Zubrak && w.Distribute_SuperUser_and_HwSettings) {
            loading();
            w.Distribute_SuperUser_and_HwSettings();
            Flag_SU_Settings_received_from_Zubrak = false;
        }
        if (!File_Name.isEmpty())
            Call(w.Set_Title, File_Name);
        // The loops take the configuration's shape. This is no option edit of the user's, so the
        // Basic Settings page's link box keeps its tick (its m_option_edit guard): byte 7 and the
        // presets' loops stay as they are, even with a link over a group without channel loops.
        Call(w.R_Relais_A_Radio_or_Checkbox);
        Call(w.R_Relais_B_Radio_or_Checkbox);
        loading();
        Call(w.Distribute_Settings);
        Call(w.Set_FC_Listbox_Entry, qint64(-1));
        loading();
        Call(w.FC_Update_Footcontroller_Info);
        Call(w.Show_First_Preset_Page);
        for (const auto* step : {&w.PC_Rewrite_Values, &w.R_Local_Rewrite_Values, &w.R_Rewrite_Values,
                                 &w.Rewrite_Preset_Names, &w.Rewrite_Prog_No_Main}) {
            loading();
            Call(*step);
        }
        if (w.FC_Listbox_Entry && w.FC_Listbox_Entry() < 4)
            Call(w.Set_FC_Listbox_Entry, qint64(-1));
        Call(w.FC_Listbox_Change);
        for (int i = 0; i < 8; ++i) {
            Call(w.Set_PC_Text_Unit, i, Slot_Names_Array.value(i));
            Call(w.Set_R_Text_Unit, i, R_Names_Array.value(i));
        }
        Call(w.Set_R_Local_Text_Unit, R_Local_Names_Array.value(0));
        Set_Item_Flag(0, Item_Save, false);
        Set_Item_Flag(0, Item_Update, true);
        Set_Item_Flag(0, Item_Disconnect, ComPort && ComPort->m_b_is_connected);
        Call(w.Set_Preset_Loading, false);
    } else if (!Flag_PopUp_Message && window == 1) {
        Sync::Easy_Setup_Window_Hooks& w = Sync::Hooks().Easy_Setup;
        auto loading = [&w] { Call(w.Set_Preset_Loading, true); };

        if (Flag_Settings_received_from_Zubrak && w.Distribute_Device_Settings_received_from_Zubrak) {
            loading();
            w.Distribute_Device_Settings_received_from_Zubrak();
            Flag_Settings_received_from_Zubrak = false;
        }
        Take_Foot_Controller_Record();
        if (Flag_PresetNames_received_from_Disp && w.Presets_Listbox_Row_Count && w.Presets_Rebuild_Listbox_Presets
            && w.Presets_Listbox_Row_Count() < 1) {
            loading();
            w.Presets_Rebuild_Listbox_Presets();
            Flag_PresetNames_received_from_Disp = false;
        }
        if (Flag_SongNames_received_from_Disp && w.Songs_Rebuild_Listbox_SongList) {
            loading();
            w.Songs_Rebuild_Listbox_SongList();
            Flag_SongNames_received_from_Disp = false;
        }
        if (!File_Name.isEmpty())
            Call(w.Set_Title, File_Name);
        for (const auto* step : {&w.Presets_Relais_A_Radio_or_Checkbox, &w.Presets_Relais_B_Radio_or_Checkbox,
                                 &w.Rig_Distribute_Primary_FootController_Settings, &w.Distribute_Settings}) {
            loading();
            Call(*step);
        }
        loading();
        for (int i = 0; i < 8; ++i)
            Call(w.Set_Presets_Textfield_Relais, i, R_Names_Array.value(i));
        Call(w.Set_Presets_Textfield_Relais_Tap, R_Local_Names_Array.value(0));
        Call(w.Rig_Rebuild_Enable_Disable_Songs_Setlists);
        Set_Item_Flag(1, Item_Save, false);
        Set_Item_Flag(1, Item_Update, true);
        Call(w.Set_Preset_Loading, false);
    }
    Set_Sort_Coulmns();
}
