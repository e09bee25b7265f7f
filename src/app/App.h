// The single application object: the one owner of the whole configuration. Every window, dialog and
// transfer reads and writes its public properties directly; App() returns the instance.
#pragma once

#include "app/Records.h"

#include <QObject>
#include <QString>
#include <QStringList>

class ZubrakSerialPort;
class MenuBar;
class QTimer;
class Watch_Timer;
class TabPanel_Changed_Timer;
namespace Wah_Bank {
enum class Model;
struct Bank;
}  // namespace Wah_Bank

class KelmiranApp : public QObject {
    Q_OBJECT
public:
    KelmiranApp();
    ~KelmiranApp() override;

    // --- Unit table mirrors (fixed sizes) ---
    ByteTable<64> Basic_Settings_Array{};
    ByteTable<128> SW_Settings_Array{};
    ByteTable<32> PC_Settings_Array{};
    ByteTable<32> R_Settings_Array{};
    ByteTable<8> HW_Configuration_Array{};
    ByteTable<8> Super_User_Settings_Array{};
    ByteTable<1024> FC_Setlist_Array{};
    ByteTable<100> Song_Select_CC_Array{};
    ByteTable<16> Wah_Basic_Settings_Array{};
    ByteTable<64> Temp_Basic_Settings_Array{};
    ByteTable<32> Temp_R_Settings_Array{};
    ByteTable<8> Temp_Wah_Preset{};
    ByteTable<16> Temp_Sorvendix_Preset{};
    ByteTable<16> Sorvendix_Basic_Settings_Array{};

    // --- Record lists ---
    RefList<Preset> Presets_Array;
    RefList<Preset> Presets_Array_Copy;
    RefList<Song> Songs_Array;
    RefList<Setlist> Setlists_Array;
    RefList<Device_Settings> Device_Settings_Array;
    RefList<Expression_Pedal_Settings> Expression_Pedal_Settings_Array;
    RefList<Foot_Controler_Settings> Foot_Controler_Settings_Array;
    RefList<NodeInfo> FC_default_settings_Array;
    RefList<PC_Settings> New_PC_Settings_Array;
    RefList<Wah_Preset> Wah_Presets_Array;
    RefList<Sorvendix_Preset> Sorvendix_Presets_Array;

    // --- Name lists and catalogue (filled once by Constructor) ---
    QStringList CC_Default_Function_Names_List = QStringList(128, QString());
    QStringList Switch_Names_List = QStringList(128, QString());
    QStringList CC_Special_Function_Names_List = QStringList(128, QString());
    QStringList Note_Name_List = QStringList(128, QString());
    QStringList FC_Operating_Mode_Names_List_V68 = QStringList(8, QString());
    QStringList FC_Operating_Mode_Names_List_V66 = QStringList(8, QString());
    QStringList FC_Operating_Mode_Names_List_V64 = QStringList(8, QString());
    QStringList FC_Operating_Mode_Names_List_V62 = QStringList(8, QString());
    QStringList FC_Operating_Mode_Names_List_DISP = QStringList(8, QString());
    RefList<Manufacturer> Manufacturers_Array;
    RefList<Default_CC_Names> Default_CC_Names_Array;
    QList<qint64> Sorvendix_Freq_Table = QList<qint64>(128, 0);

    // --- Names edited by the pages ---
    QStringList Slot_Names_Array = QStringList(8, QString());
    QStringList R_Names_Array = QStringList(8, QString());
    QStringList R_Local_Names_Array = QStringList(8, QString());
    QStringList Song_Names_orderd_by_Setlist_Array = QStringList(100, QString());

    // --- Files (a file reference is its absolute path; empty = none) ---
    QString File;
    QString File_Name;
    bool Flag_SaveAs = false;
    // Pedal preset banks: one current file and bank name per model (0 Tarnwick, 1 Sorvendix), so a
    // plain save never writes one model's bank over the other's file.
    std::array<QString, 2> File_Wah;
    std::array<QString, 2> File_Name_Wah;
    bool Flag_SaveWahAs = false;
    // The changed mark of the bank of the model the selector does not show (see Wah_Bank_Changed).
    bool Wah_Other_Bank_Changed = false;
    bool Flag_Preset_from_HD_is_loaded = false;

    // --- Printing (kept for the run, never stored) ---
    QObject* Printer_PageSetup = nullptr;
    QString Printer_Settings;
    qint64 Printer_Page_Width = 549;
    qint64 Printer_Page_Height = 783;
    qint64 Printer_Page_Left = 22;
    qint64 Printer_Page_Top = 18;
    bool CancelPrint_Falg = false;

    // --- State flags and counters ---
    qint64 m_i_last_selected_window = 0;   // 0 Advanced Settings, 1 Easy Setup, 255 while starting
    bool Flag_SW_boot = false;
    bool Flag_Opening_File = false;
    bool Flag_PopUp_Message = false;
    bool CancelQuit_Flag = false;
    qint64 Highest_Device_Index_Number = 0;
    // The highest device ID handed out in this session: deleted devices' IDs stay used up, so a new
    // device never inherits what still refers to a deleted one. A new application object (a new
    // session) starts again from 0.
    quint32 Highest_Device_ID_Issued = 0;
    qint64 Highest_Setlist_Index_Number = 0;
    qint64 Main_NodeInfo_Number = 0;
    bool Flag_SU_Settings_received_from_Zubrak = false;
    bool Flag_Settings_received_from_Zubrak = false;
    bool Flag_Settings_received_from_FC = false;
    bool Flag_PresetNames_received_from_Disp = false;
    bool Flag_SongNames_received_from_Disp = false;
    bool Display_Time_is_Running = false;
    bool Flag_use_Computer_Time = false;
    QString Sorvendix_Device_Name;

    // --- Link and timers ---
    ZubrakSerialPort* ComPort = nullptr;
    ::TabPanel_Changed_Timer* TabPanel_Changed_Timer = nullptr;  // app/Timers.h
    ::Watch_Timer* Watch_Timer = nullptr;

    // --- Menu bars: 0 the Advanced Settings window, 1 the Easy Setup window; nullptr otherwise ---
    MenuBar* Menu_Bar(qint64 window) const;
    MenuBar* Menu_Bar_Main = nullptr;
    MenuBar* Menu_Bar_Easy_Setup = nullptr;
    MenuBar* Menu_Bar_Dialog = nullptr;
    // Auto-enable flag of a named item in the menu bar of a window (0 or 1); other windows: false / no-op.
    // A name the bar does not hold is logged as critical and never becomes a flag (false returned).
    bool Item_Flag(qint64 window, const QString& item) const;
    bool Set_Item_Flag(qint64 window, const QString& item, bool on);

    // --- Operations ---
    void Event_Open();
    void Event_EnableMenuItems();
    bool _EditPaste_Action();
    bool _EditUndo_Action();
    bool _EditCopy_Action();
    bool _EditCut_Action();
    bool _EditClear_Action();
    bool _HelpAbout_Action();
    bool _FileOpen_Action();
    bool _FilePrint_PageSetup_Action();
    bool _FileQuit_Action();
    bool _FileReadZubrak_Action();
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _FileUpdateZubrak_Action();
    bool _FileDisconnect_Action();
    void Zubrak_Write();
    void Constructor();
    void File_Open();
    // True when the configuration was written; false (CancelQuit_Flag set) when no file was chosen or
    // the write failed.
    bool File_Save();
    void App_Close();
    void Zubrak_Close_Communication();
    bool Zubrak_Open_Communication();
    // After the unit's hardware tables came in: the configuration keeps to what they allow.
    void Hold_To_Hardware_Rules();
    // What the rules changed shows in the active window and counts as an edit: Save marked, and
    // Update unless mark_update is false (a write took the change to the unit).
    void Show_Hardware_Rules_Change(bool mark_update);
    void Zubrak_Read();
    void Print_PageSetup_Dialog();
    void Distribute_Settings();
    void Take_Foot_Controller_Record();
    void Merge_Arrays();
    void Reset_All();
    void Reset_Basic_Settings();
    void Reset_BPM_Table();
    void Reset_CC_Table();
    void Reset_FC_Defaults();
    void Reset_Local_Relais();
    void Reset_PC_Table();
    void Reset_Preset_Names();
    void Reset_Relais();
    void Reset_Switch_Assignment();
    void Reset_Wah_All_Volume();
    void Reset_Wah_All_Wah();
    void Reset_Wah_Factory_Presets();
    // A sound and the foot controller and expression pedal records as a new configuration holds them
    // (the resets' values, the records as the start-up leaves them); an open takes them for what a
    // file does not hold.
    static Preset New_Sound(int number);
    static Ref<Foot_Controler_Settings> New_Foot_Controller();
    static RefList<Expression_Pedal_Settings> New_Expression_Pedals();
    QString FC_GetDeviceStr(const NodeInfo& node) const;
    void Copy_Presets_Array();
    void File_Open_Wah();
    // True when the selected model's bank was written; false when the dialog was cancelled or the
    // write failed (the user was told).
    bool File_Save_Wah();
    // The same for either model's bank, also the one the pedal page does not show.
    bool File_Save_Wah(Wah_Bank::Model model);
    // Asks `message` about the model's changed bank (Save, Don't Save, Cancel); true when the caller
    // may go on: "Don't Save", or the bank was written.
    bool Settle_Changed_Wah_Bank(const QString& message, Wah_Bank::Model model);
    // The quit's questions about each changed bank, the selected model's first; true when the program
    // may end (nothing changed, "Don't Save", or the bank was written, for each of them).
    bool Wah_Bank_Settled_Before_Closing();
    // Each model's bank has its own changed mark. "Save ... Presets" (FileSaveWah) is the mark of the
    // model the selector shows; the other model's waits in Wah_Other_Bank_Changed until it is shown.
    bool Wah_Bank_Changed(Wah_Bank::Model model) const;
    void Set_Wah_Bank_Changed(Wah_Bank::Model model, bool on);
    // The selector went over to the other model: the item takes that model's mark, the left one's waits.
    void Swap_Wah_Bank_Marks();
    // A pedal bank between its file form and the model: presets, names and settings bytes 0-7 of the
    // bank's model, nothing else (no title, no page refresh).
    void Apply_Wah_Bank(const Wah_Bank::Bank& bank);
    Wah_Bank::Bank Capture_Wah_Bank(Wah_Bank::Model model);
    void Wah_Preset_Compres_to_8Byte(byte preset);
    void Wah_Preset_Expand_from_8Byte(byte preset);
    void Relais_Calculate_Radio_Link_and_Store(byte sound, byte loop, bool on);
    // One sound's loop byte brought into line with channel-group options 0-3 of both groups and
    // their link (any other option counts as 0).
    static byte Normalised_Loops(byte loops, int option_a, int option_b, bool linked);
    static byte BitClear(byte value, byte mask) { return byte(value & (mask ^ 255)); }
    byte BitSet(byte value, byte mask) const { return byte(value | mask); }
    void Set_Sort_Coulmns();
    void Reset_Sorvendix_Factory_Presets();
    void Sorvendix_Preset_Compres_to_8Byte(byte preset);
    void Reset_Sorvendix_All_Volume();
    void Reset_Sorvendix_All_Wah();
    void Sorvendix_Preset_Expand_from_8Byte(byte preset);
    void Constructor_Set_Version();
};

// True while a transfer with the unit runs or one of its modal waits is up: quitting is refused then.
bool Transfer_In_Progress();

// The single application object. Created on first use (and run through Constructor).
KelmiranApp& App();
// Whether the object exists now; asking makes none.
bool App_Instance_Exists();
// Tests only: drops the current object so the next App() call creates a fresh one.
void App_Discard_Instance();
// Tests only: creates a fresh object without running Constructor.
KelmiranApp& App_Create_Unconstructed();
