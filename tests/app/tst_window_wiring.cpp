// Builds both editing windows as the program does and lists every hook still empty. Only hooks of
// pages not built yet may be; each allowance names the page that will fill it, and an allowance
// whose hook is filled must go, so the list never hides a page that forgot its wiring. Both windows
// and every dialog build from their layouts without an error, and a layout mistake fails loudly.
#include "Critical_Log.h"
#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "app/SortColumns.h"
#include "app/Timers.h"
#include "dialogs/Window_Bank_Spez_Functions.h"
#include "dialogs/Window_CC_Scale_Dialog.h"
#include "dialogs/Window_CurveInputDialog.h"
#include "dialogs/Window_Display_Text.h"
#include "dialogs/Window_Expression_Pedal_Config.h"
#include "dialogs/Window_Multiple_Tap_Dialog.h"
#include "dialogs/Window_NumOf_IA_SW_used.h"
#include "dialogs/Window_PresetStoreDialog.h"
#include "dialogs/Window_PresetToggleDialog.h"
#include "dialogs/Window_Wah_Expression_Pedal_Calibration.h"
#include "easysetup/Window_Easy_Setup.h"
#include "link/Firmware.h"
#include "link/ZubrakSerialPort.h"
#include "model/SyncHooks.h"
#include "platform/Dialogs.h"

#include <QtTest>

#include <memory>

namespace {
// The asserts below divide a structure's size by the size of one std::function, which does not
// depend on the signature it holds. A size of 19 * Hook_Size therefore means nineteen hooks and
// nothing else, and an added member changes the size and stops the build.
constexpr std::size_t Hook_Size = sizeof(std::function<void()>);
// A hook added to one of these structures must be listed in All_Hooks() below.
static_assert(sizeof(Sync::Advanced_Window_Hooks) == 19 * Hook_Size);
static_assert(sizeof(Sync::Easy_Setup_Window_Hooks) == 14 * Hook_Size);
// Five are counted here but only three are listed, because the other two start with defaults that
// work without a window.
static_assert(sizeof(Firmware::Window_Hooks) == 5 * Hook_Size);
static_assert(sizeof(App_Hooks::Advanced_Window) == 5 * Hook_Size);
static_assert(sizeof(App_Hooks::Editing_Window) == 3 * Hook_Size);
static_assert(sizeof(Watch_Clock_Fields) == 4 * Hook_Size);

// A snapshot of one hook, taken when All_Hooks() runs. Wiring done afterwards does not change
// filled, so the list has to be built after the windows.
struct Hook {
    QString name;
    bool filled;
};

// The name is joined at compile time: HOOK("Sync.Advanced", a, Set_Title) yields
// "Sync.Advanced.Set_Title", the spelling an allowance has to use. An empty std::function converts
// to false.
#define HOOK(prefix, object, member) Hook{QStringLiteral(prefix "." #member), bool((object).member)}
// A firmware hook counts as filled once a window replaced its do-nothing default.
#define FIRMWARE_HOOK(member) \
    Hook{QStringLiteral("Firmware." #member), Firmware::Hooks().member.target_type() != defaults.member.target_type()}

// Reads the hooks as they stand and wires nothing itself. The two link entries test ComPort first,
// so a missing port counts as an empty hook instead of being dereferenced.
QList<Hook> All_Hooks()
{
    const Sync::Advanced_Window_Hooks& a = Sync::Hooks().Advanced;
    const Sync::Easy_Setup_Window_Hooks& e = Sync::Hooks().Easy_Setup;
    // Copied by value, because the reset that follows overwrites the live hooks. The defaults are
    // then read out and the copy is put back, so the windows stay wired. The restore must come
    // before the list is built: FIRMWARE_HOOK compares the live hooks with defaults, and without
    // it they would look unfilled. What is compared is the type of the stored callable, and each
    // lambda has a type of its own.
    const Firmware::Window_Hooks current = Firmware::Hooks();
    Firmware::Reset_Hooks();
    const Firmware::Window_Hooks defaults = Firmware::Hooks();
    Firmware::Hooks() = current;
    const App_Hooks::Advanced_Window& aw = App_Hooks::Advanced_Settings();
    const App_Hooks::Editing_Window& ew = App_Hooks::Easy_Setup();
    const Watch_Clock_Fields& clock = Watch_Clock_Hook();
    return {
        HOOK("Sync.Advanced", a, Set_Preset_Loading),
        HOOK("Sync.Advanced", a, Distribute_SuperUser_and_HwSettings),
        HOOK("Sync.Advanced", a, Set_Title),
        HOOK("Sync.Advanced", a, R_Relais_A_Radio_or_Checkbox),
        HOOK("Sync.Advanced", a, R_Relais_B_Radio_or_Checkbox),
        HOOK("Sync.Advanced", a, Distribute_Settings),
        HOOK("Sync.Advanced", a, FC_Listbox_Entry),
        HOOK("Sync.Advanced", a, Set_FC_Listbox_Entry),
        HOOK("Sync.Advanced", a, FC_Update_Footcontroller_Info),
        HOOK("Sync.Advanced", a, Show_First_Preset_Page),
        HOOK("Sync.Advanced", a, PC_Rewrite_Values),
        HOOK("Sync.Advanced", a, R_Local_Rewrite_Values),
        HOOK("Sync.Advanced", a, R_Rewrite_Values),
        HOOK("Sync.Advanced", a, Rewrite_Preset_Names),
        HOOK("Sync.Advanced", a, Rewrite_Prog_No_Main),
        HOOK("Sync.Advanced", a, FC_Listbox_Change),
        HOOK("Sync.Advanced", a, Set_PC_Text_Unit),
        HOOK("Sync.Advanced", a, Set_R_Text_Unit),
        HOOK("Sync.Advanced", a, Set_R_Local_Text_Unit),
        HOOK("Sync.Easy_Setup", e, Set_Preset_Loading),
        HOOK("Sync.Easy_Setup", e, Distribute_Device_Settings_received_from_Zubrak),
        HOOK("Sync.Easy_Setup", e, Distribute_Settings_received_from_FC),
        HOOK("Sync.Easy_Setup", e, Presets_Listbox_Row_Count),
        HOOK("Sync.Easy_Setup", e, Presets_Rebuild_Listbox_Presets),
        HOOK("Sync.Easy_Setup", e, Songs_Rebuild_Listbox_SongList),
        HOOK("Sync.Easy_Setup", e, Set_Title),
        HOOK("Sync.Easy_Setup", e, Presets_Relais_A_Radio_or_Checkbox),
        HOOK("Sync.Easy_Setup", e, Presets_Relais_B_Radio_or_Checkbox),
        HOOK("Sync.Easy_Setup", e, Rig_Distribute_Primary_FootController_Settings),
        HOOK("Sync.Easy_Setup", e, Distribute_Settings),
        HOOK("Sync.Easy_Setup", e, Set_Presets_Textfield_Relais),
        HOOK("Sync.Easy_Setup", e, Set_Presets_Textfield_Relais_Tap),
        HOOK("Sync.Easy_Setup", e, Rig_Rebuild_Enable_Disable_Songs_Setlists),
        // The node read and the reboot wait have working defaults of their own.
        FIRMWARE_HOOK(FC_Update_Footcontroller_Info),
        FIRMWARE_HOOK(Set_Last_Selected_Ftctrlr_Entry),
        FIRMWARE_HOOK(Distribute_SuperUser_and_HwSettings),
        HOOK("App.Advanced_Settings", aw, Window),
        HOOK("App.Advanced_Settings", aw, Store_Values_and_Write_to_File),
        HOOK("App.Advanced_Settings", aw, Store_Values_and_Write_to_Zubrak),
        HOOK("App.Advanced_Settings", aw, Distribute_SuperUser_and_HwSettings),
        HOOK("App.Advanced_Settings", aw, Select_Wah_Model),
        HOOK("App.Easy_Setup", ew, Window),
        HOOK("App.Easy_Setup", ew, Store_Values_and_Write_to_File),
        HOOK("App.Easy_Setup", ew, Store_Values_and_Write_to_Zubrak),
        HOOK("Watch_Clock", clock, Seconds_Text),
        HOOK("Watch_Clock", clock, Set_Hours),
        HOOK("Watch_Clock", clock, Set_Minutes),
        HOOK("Watch_Clock", clock, Set_Seconds),
        {QStringLiteral("Link.OnSysExAvail"), App().ComPort && bool(App().ComPort->OnSysExAvail)},
        {QStringLiteral("Link.MidiReceived"), App().ComPort && bool(App().ComPort->MidiReceived)},
        {QStringLiteral("Sort.Page.Advanced_Settings"), Sort_Columns_Page_Registered(0)},
        {QStringLiteral("Sort.Page.Easy_Setup"), Sort_Columns_Page_Registered(1)},
        {QStringLiteral("Sort.List.Presets_Listbox_Presets"), Sort_Columns_List_Registered(Sort_List::Presets_Listbox_Presets)},
        {QStringLiteral("Sort.List.Songs_Listbox_SongList"), Sort_Columns_List_Registered(Sort_List::Songs_Listbox_SongList)},
        {QStringLiteral("Sort.List.Setlist_Listbox_All_Songs"), Sort_Columns_List_Registered(Sort_List::Setlist_Listbox_All_Songs)},
        {QStringLiteral("Sort.List.Setlists_Listbox_Setlist"), Sort_Columns_List_Registered(Sort_List::Setlists_Listbox_Setlist)},
        {QStringLiteral("Sort.List.Wah_Listbox_Presets"), Sort_Columns_List_Registered(Sort_List::Wah_Listbox_Presets)},
    };
}

// Every dialog built from a layout, with its layout file.
struct Layout_Dialog {
    // Kept in the form D::Layout_File() returns, which is later compared with ":/layouts/" plus a
    // file name.
    QString layout_file;
    // Creates the dialog with new and hands it to the caller, who must delete it. Nothing is built
    // until this is called, so making the list costs no windows.
    std::function<Dialog_Window*()> make;
};
// Pairs a dialog class with its own layout path, so the two cannot drift apart in the list. The
// lambda's new D() converts to the Dialog_Window pointer that make returns.
template <class D>
Layout_Dialog Dialog() { return {D::Layout_File(), [] { return new D(); }}; }
// A dialog added to the program with a dialog_*.json layout needs an entry here, or
// windowsAndDialogsBuildCleanly() fails and names the file.
QList<Layout_Dialog> Layout_Dialogs()
{
    return {Dialog<Window_Bank_Spez_Functions>(), Dialog<Window_CC_Scale_Dialog>(), Dialog<Window_CurveInputDialog>(),
            Dialog<Window_Display_Text>(), Dialog<Window_Expression_Pedal_Config>(),
            Dialog<Window_Multiple_Tap_Dialog>(), Dialog<Window_NumOf_IA_SW_used>(),
            Dialog<Window_PresetStoreDialog>(), Dialog<Window_PresetToggleDialog>(),
            Dialog<Window_Wah_Expression_Pedal_Calibration>()};
}

// A layout file that holds a misspelt key and names a handler no page offers.
QString Write_Typo_Layout(const QTemporaryDir& dir)
{
    // The expected message pattern in layoutMistakesFailLoudly() looks for this file name, so both
    // must change together.
    const QString path = dir.filePath(QStringLiteral("typo.json"));
    QFile file(path);
    // An empty path tells the caller that the file could not be written; the caller checks for it
    // before touching either window.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // This one control makes exactly two mistakes: the key Valeu, and the event Action on
    // Typo_Box, which asks for a handler called Typo_Box_Action. QFile flushes and closes as the
    // function returns, so the text is on disk before a window reads it.
    file.write(R"({"controls":[{"Kind":"check_box","Name":"Typo_Box","Valeu":true,"Events":["Action"]}]})");
    return path;
}

// Hooks that may still be empty, each with the page (or frame) that will fill it.
const QHash<QString, QString>& Not_Built_Yet()
{
    // An entry maps a full hook name to the page that will fill it. With no entries, each hook in
    // All_Hooks() must be filled.
    static const QHash<QString, QString> allowed = {
    };
    return allowed;
}
}  // namespace

// QtTest runs the slots in the order they are declared. The first two tests look at the windows
// built in initTestCase(), while layoutMistakesFailLoudly() discards both, so it has to stay last.
class TestWindowWiring : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Switched on before anything is wired or opened, so the whole start runs under it.
        Platform::Seam::Enable(true);
        // Created ahead of the wiring and the start, so that messages from those steps count as
        // well as those from the two builds.
        Critical_Log log;
        Connect_Windows();
        Start_Application();
        // The returned pointers are dropped; the calls are there to get both windows built before
        // any test reads the hooks.
        Window_Easy_Setup();
        Window_Main();
        m_build_criticals = log.messages;
    }

    // Names are gathered over the whole list before anything is verified, so one failing run
    // reports all the missing hooks rather than the first.
    void onlyHooksOfPagesNotBuiltAreEmpty()
    {
        QStringList empty, stale;
        const auto& allowed = Not_Built_Yet();
        const QList<Hook> hooks = All_Hooks();
        QSet<QString> known;
        for (const Hook& hook : hooks) {
            known.insert(hook.name);
            // Of the four combinations two pass: filled without an allowance, and empty with one.
            // Empty without an allowance is a forgotten wiring; filled with one is an allowance
            // that has served its time.
            if (!hook.filled && !allowed.contains(hook.name))
                empty << hook.name;
            if (hook.filled && allowed.contains(hook.name))
                stale << hook.name + QStringLiteral(" (") + allowed.value(hook.name) + QLatin1Char(')');
        }
        QVERIFY2(empty.isEmpty(), qPrintable(QStringLiteral("empty hooks: ") + empty.join(", ")));
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("filled now, drop the allowance: ") + stale.join(", ")));
        // A misspelt allowance would match no hook and so never show up as stale; this finds it.
        // With an empty table the loop does nothing.
        for (auto it = allowed.cbegin(); it != allowed.cend(); ++it)
            QVERIFY2(known.contains(it.key()), qPrintable(QStringLiteral("no such hook: ") + it.key()));
    }

    // The real layouts of both windows and of every dialog build without an error, and nothing is
    // logged while they build.
    void windowsAndDialogsBuildCleanly()
    {
        // Checks what was logged at start-up, since both windows were built then and the calls
        // below only fetch them.
        QCOMPARE(m_build_criticals, QStringList());
        QCOMPARE(Window_Easy_Setup()->Layout_Errors(), QStringList());
        QCOMPARE(Window_Main()->Layout_Errors(), QStringList());
        // A fresh log for the dialogs alone, so their messages are not mixed with those of the
        // windows.
        Critical_Log log;
        // Collects the layouts that were really built, for the reverse check against the resource
        // directory. entryList() returns bare names, so the prefix is added before comparing.
        QStringList built;
        for (const Layout_Dialog& dialog : Layout_Dialogs()) {
            // Owning the dialog here destroys it before the next one is made, also when a failing
            // check leaves the function early.
            const std::unique_ptr<Dialog_Window> window(dialog.make());
            QVERIFY2(window->Layout_Errors().isEmpty(), qPrintable(window->Layout_Errors().join('\n')));
            built << dialog.layout_file;
        }
        QCOMPARE(log.messages, QStringList());
        // A dialog layout that no listed dialog builds would escape this check.
        for (const QString& file : QDir(QStringLiteral(":/layouts")).entryList({QStringLiteral("dialog_*.json")}))
            QVERIFY2(built.contains(QStringLiteral(":/layouts/") + file),
                     qPrintable(file + QStringLiteral(" not built here")));
    }

    // A misspelt key or a handler no page offers in either window's layouts is reported and logged.
    void layoutMistakesFailLoudly_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::newRow("Advanced Settings") << true;
        QTest::newRow("Easy Setup") << false;
    }
    void layoutMistakesFailLoudly()
    {
        QFETCH(bool, advanced);
        // Removes its directory when it goes out of scope, so it has to live until the window has
        // read the file.
        QTemporaryDir dir;
        const QString typo = Write_Typo_Layout(dir);
        QVERIFY(!typo.isEmpty());
        // Replaces %1 in both patterns, so a message that blames the wrong window does not match.
        const QString window = advanced ? QStringLiteral("Advanced Settings window") : QStringLiteral("Easy Setup window");
        // Must be registered before the window is built. Each call swallows one matching message,
        // and QtTest fails the test if that message never comes, so this checks the logging while
        // the error count below checks Layout_Errors().
        for (const char* pattern : {"^%1: .*typo\\.json.*: unknown key Valeu for a check_box$",
                                    "^%1: unresolved handler Typo_Box_Action$"})
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QString::fromLatin1(pattern).arg(window)));
        QStringList errors;
        if (advanced) {
            // The existing window has already read its layouts; only after a discard does the next
            // call build one that sees the changed list. The typo file is added to the normal
            // files, not put in their place.
            Window_Main_Discard();
            Window_Main_Class::Use_Layout_Files(Window_Main_Class::Layout_Files() << typo);
            errors = Window_Main()->Layout_Errors();
            // Resets the layout list and drops the faulty window, so that later calls do not get
            // either. The errors were copied out beforehand.
            Window_Main_Class::Use_Layout_Files({});
            Window_Main_Discard();
        } else {
            Window_Easy_Setup_Discard();
            Window_Easy_Setup::Use_Layout_Files(Window_Easy_Setup::Layout_Files() << typo);
            errors = Window_Easy_Setup()->Layout_Errors();
            Window_Easy_Setup::Use_Layout_Files({});
            Window_Easy_Setup_Discard();
        }
        // One for the key and one for the handler; a third would mean that the real layouts add an
        // error. Compared after the clean-up, so a failure here leaves no altered window behind.
        QCOMPARE(errors.size(), 2);
    }

    // Runs while the application object still exists, which widgets need for their destruction. If
    // only the earlier tests were selected, this is where the windows go.
    void cleanupTestCase()
    {
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
    }

private:
    // Holds the start-up messages after the log local to initTestCase() is gone, for
    // windowsAndDialogsBuildCleanly().
    QStringList m_build_criticals;
};

QTEST_MAIN(TestWindowWiring)
#include "tst_window_wiring.moc"
