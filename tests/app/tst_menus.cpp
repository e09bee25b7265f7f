/*
 * Checks the application's menu bars by flattening each menu into text lines and comparing them
 * with literal tables, then by choosing items and watching what answers. Walk turns the tree of
 * one menu into Row values and Lines turns those into strings, so a changed caption, shortcut,
 * order or starting flag shows up as one differing line. Later tests change marks, handlers and
 * the pedal model through the bars, the application object and the main window. Because those
 * objects are reached through global accessors, each test relies on the fixture being rebuilt
 * before it runs.
 */
#include "tst_core_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QtTest>

namespace {

// One menu entry as the tables see it. flag holds the item's AutoEnable mark, not whether the
// entry can be chosen at that moment.
struct Row {
    QString name, caption, shortcut;
    bool flag;
};

// Walks a bar's items in menu order (depth first), so the tables below read like the menus.
QList<Row> Walk(MenuBar* bar, const QString& menu)
{
    QList<Row> rows;
    // Has_Item is false for separators, so they get fixed values instead of a lookup: caption "-",
    // no shortcut, flag true. That is why a separator reads "UntitledItem|-||on" in the tables.
    for (const QString& child : bar->Children(menu)) {
        if (bar->Has_Item(child))
            rows.append({child, bar->Caption(child), bar->Shortcut(child), bar->AutoEnable(child)});
        else
            rows.append({child, QStringLiteral("-"), QString(), true});
        // Appending the children straight after their parent puts submenu entries between the
        // parent and its next sibling: ResetRelaisTable follows FileReset, and the list returns to
        // the File menu's own level after ResetWahAllVolume. The recursion ends at an entry whose
        // Children list is empty.
        rows += Walk(bar, child);
    }
    return rows;
}

QStringList Lines(const QList<Row>& rows)
{
    QStringList out;
    for (const Row& r : rows)
        out << QStringLiteral("%1|%2|%3|%4").arg(r.name, r.caption, r.shortcut, r.flag ? "on" : "off");
    return out;
}

}  // namespace

// Qt Test finds the tests through the meta-object, so a new one must be a private slot. init and
// cleanup are reserved names that it runs around each test instead of as tests.
class TestMenus : public QObject {
    Q_OBJECT
    Core_Fixture f;

private slots:
    void init()
    {
        // Assigning a new fixture before Set_Up drops whatever values the previous test left in
        // this member.
        f = Core_Fixture();
        f.Set_Up();
    }
    // Runs after a failed test as well, since a failing QCOMPARE or QVERIFY merely returns from
    // the test function.
    void cleanup() { f.Tear_Down(); }

    void mainBarItems()
    {
        MenuBar* bar = MenuBar_Main();
        // The extra parentheses keep the commas of the braced list from being read as macro
        // argument separators. A list with a single string, as for HelpMenu below, does without
        // them.
        QCOMPARE(bar->Top_Level_Names(), (QStringList{"FileMenu", "EditMenu", "WindowMenu", "HelpMenu"}));
        QCOMPARE(bar->Caption("FileMenu"), QStringLiteral("&File"));
        QCOMPARE(bar->Caption("WindowMenu"), QStringLiteral("Window"));
        QCOMPARE(bar->Caption("HelpMenu"), QStringLiteral("&Help"));
        // Order matters here, and so do repeats: the separator name UntitledItem occurs several
        // times and each occurrence needs its own line. "off" marks the entries whose AutoEnable
        // flag starts false, such as FileSave.
        const QStringList file{
            "FileOpen|&Open Configuration|Cmd+O|on",
            "FileSave|&Save Configuration|Cmd+S|off",
            "FileSaveAs|Save Configuration &As|Cmd+Shift+S|on",
            "UntitledItem|-||on",
            "FileReadZubrak|Read PNR | JWF | Zubrak|Cmd+R|on",
            "FileUpdateZubrak|Update PNR | JWF | Zubrak|Cmd+U|off",
            "FileDisconnect|Disconnect||on",
            "UntitledItem|-||on",
            "FileReset|Reset||on",
            "ResetRelaisTable|Reset Loops | Switching Outputs Settings||on",
            "ResetLocalRelaySettings|Reset Tap Relay Settings||on",
            "ResetProgramChangeTable|Reset MIDI Mapping / Program Numbers||on",
            "ResetControlChangeTable|Reset MIDI Mapping / Control Changes||on",
            "ResetBPMTable|Reset MIDI Mapping / BPM (Tap Tempo)||on",
            "ResetSwitchAssignment|Reset MIDI Switches||on",
            "ResetBasicSettings|Reset Basic Settings||on",
            "ResetPresetNames|Clear Preset Names||on",
            "Separator1|-||on",
            "ResetAll|Reset all PNR | JWF | Zubrak Settings||on",
            "Separator2|-||on",
            "ResetFootControllerDefaults|Restore Foot Controller Defaults||on",
            "ResetDidIroPresets|Reset Sorvendix Presets||on",
            "ResetWahFactoryPresets|Restore Factory Defaults||on",
            "ResetWahAllWah|All Presets Standard DidIro||on",
            "ResetWahAllVolume|All Presets Volume||on",
            "UntitledItem|-||on",
            "FileOpenWah|Open Sorvendix Presets||on",
            "FileSaveWah|Save Sorvendix Presets||off",
            "FileSaveWahAs|Save Sorvendix Presets As||on",
            "UntitledSeparator|-||on",
            "FilePrint_PageSetup|Page Setup ...|Cmd+Shift+P|on",
            "FilePrint|Print Patch List ...|Cmd+P|on",
            "FileQuit|Quit|Cmd+Q|on",
        };
        QCOMPARE(Lines(Walk(bar, "FileMenu")), file);
        const QStringList edit{
            "EditCut|Cu&t|Cmd+X|off", "EditCopy|&Copy|Cmd+C|on", "EditPaste|&Paste|Cmd+V|on",
            "EditClear|&Delete||off", "UntitledSeparator0|-||on", "EditTogglePreset|Toggle Preset ...||on",
        };
        QCOMPARE(Lines(Walk(bar, "EditMenu")), edit);
        QCOMPARE(Lines(Walk(bar, "WindowMenu")),
                 (QStringList{"WindowEasySetup|Easy Setup||on", "WindowAdvancedSettings|Advanced Settings||on"}));
        QCOMPARE(Lines(Walk(bar, "HelpMenu")), QStringList{"HelpAbout|About Kelmiran Razavu Vizuzad||on"});
        QVERIFY(bar->Is_Application_Menu_Item("HelpAbout"));
        QVERIFY(!bar->Is_Application_Menu_Item("FileQuit"));
        // Separators share names and are never found; nested items are.
        QVERIFY(!bar->Item("UntitledItem"));
        QVERIFY(bar->Item("ResetWahFactoryPresets"));
        // The bar reports this shortcut as the text "Cmd+S", while the action carries Qt::CTRL,
        // which Qt maps to the Command key on macOS.
        QCOMPARE(bar->Item("FileSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(bar->Item("FileSaveAs")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    }

    void easySetupBarItems()
    {
        MenuBar* bar = MenuBar_Easy_Setup();
        QVERIFY(bar != MenuBar_Main());
        // Item names are shared with the main bar but the content differs: FilePrint reads "Print
        // Set List ..." here and "Print Patch List ..." there, and the Reset submenu is absent.
        const QStringList file{
            "FileOpen|&Open Configuration|Cmd+O|on",
            "FileSave|&Save Configuration|Cmd+S|off",
            "FileSaveAs|Save Configuration &As|Cmd+Shift+S|on",
            "UntitledItem|-||on",
            "FileReadZubrak|Read PNR | JWF | Zubrak|Cmd+R|on",
            "FileUpdateZubrak|Update PNR | JWF | Zubrak|Cmd+U|off",
            "UntitledItem|-||on",
            "FilePrint_PageSetup|Page Setup ...|Cmd+Shift+P|on",
            "FilePrint|Print Set List ...|Cmd+P|on",
            "FileQuit|Quit|Cmd+Q|on",
        };
        QCOMPARE(Lines(Walk(bar, "FileMenu")), file);
        QCOMPARE(Lines(Walk(bar, "EditMenu")), (QStringList{"EditCut|Cu&t|Cmd+X|off", "EditCopy|&Copy|Cmd+C|on",
                                                            "EditPaste|&Paste|Cmd+V|on", "EditClear|&Delete||off"}));
        QCOMPARE(Lines(Walk(bar, "WindowMenu")),
                 (QStringList{"WindowEasySetup|Easy Setup||on", "WindowAdvancedSettings|Advanced Settings||on"}));
        QVERIFY(bar->Is_Application_Menu_Item("HelpAbout"));
        QVERIFY(!bar->Has_Item("FileDisconnect"));
        QVERIFY(!bar->Has_Item("EditTogglePreset"));
    }

    void dialogBars()
    {
        MenuBar* empty = MenuBar_Empty();
        QCOMPARE(empty->Top_Level_Names(), (QStringList{"FileMenu", "EditMenu", "WindowMenu", "HelpMenu"}));
        QCOMPARE(empty->Caption("HelpMenu"), QStringLiteral("Help"));
        for (const QString& menu : empty->Top_Level_Names())
            QVERIFY(empty->Children(menu).isEmpty());
        // Compares pointers, so a second call must return the same object and not an equal copy.
        QCOMPARE(MenuBar_Empty(), empty);  // shared by every dialog

        MenuBar* copy_paste = MenuBarCopyPaste();
        QCOMPARE(copy_paste->Top_Level_Names(), (QStringList{"FileMenu", "EditMenu"}));
        // Unlike on the two window bars, Cut and Delete start with their flag on here.
        QCOMPARE(Lines(Walk(copy_paste, "EditMenu")),
                 (QStringList{"EditCut|Cu&t|Cmd+X|on", "EditCopy|&Copy|Cmd+C|on", "EditPaste|&Paste|Cmd+V|on",
                              "EditClear|&Delete||on", "EditSeparator2|-||on", "EditSelectAll|Select &All|Cmd+A|on"}));
    }

    void frontWindowFirstThenApplication()
    {
        MenuBar* bar = MenuBar_Easy_Setup();
        int window_calls = 0;
        // The handler captures a local counter by reference, so the count shows whether Choose
        // really reached it and not just what Choose returned.
        bar->Set_Handler("FilePrint", [&] { ++window_calls; return true; });
        QVERIFY(bar->Choose("FilePrint"));
        QCOMPARE(window_calls, 1);
        // Not bound here while this window is in front: nothing happens.
        QVERIFY(!bar->Choose("WindowEasySetup"));
        QVERIFY(!MenuBar_Main()->Choose("WindowAdvancedSettings"));
        // The application's commands answer from any bar: About shows its box.
        QVERIFY(bar->Choose("HelpAbout"));
        // Exactly one recorded box also proves that the two refused choices above put up none.
        QCOMPARE(Platform::Seam::Asked().size(), 1);
        QVERIFY(Platform::Seam::Asked()[0].plain_box);
        // A disabled item cannot be chosen, nor anything of a disabled bar.
        App().m_i_last_selected_window = 1;
        QVERIFY(!bar->Choose("FileSave"));
        bar->Set_Enabled(false);
        QVERIFY(!bar->Choose("FilePrint"));
        QVERIFY(!bar->Item("FileQuit")->isEnabled());
        bar->Set_Enabled(true);
        QVERIFY(bar->Item("FileQuit")->isEnabled());
        // Still 1: the choice made while the bar was disabled was refused without running the
        // handler.
        QCOMPARE(window_calls, 1);
    }

    void editCommandsGoToTheFocusedTextField()
    {
        QWidget dialog;
        auto* field = new QLineEdit(QStringLiteral("curve data"), &dialog);
        MenuBar* bar = MenuBarCopyPaste();
        bar->Install(&dialog);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        field->setFocus();
        // Focus may arrive only after events are processed, so this polls until the field has it.
        // The edit commands below go to the focused field and would miss it if sent too early.
        QTRY_COMPARE(QApplication::focusWidget(), field);
        // Starts from no selection, so the selected text checked next must come from
        // EditSelectAll.
        field->deselect();
        QVERIFY(bar->Choose("EditSelectAll"));
        QCOMPARE(field->selectedText(), QStringLiteral("curve data"));
        // Depends on the selection made just before: the whole text is selected, so clearing the
        // selection leaves the field empty. An empty string compares equal to the null QString().
        QVERIFY(bar->Choose("EditClear"));
        QCOMPARE(field->text(), QString());
        // Without a text field the application's handler takes it and changes nothing.
        field->clearFocus();
        QVERIFY(MenuBar_Main()->Dispatch("EditCopy"));
    }

    void menuRefreshKeepsTheMarks()
    {
        MenuBar* bar = MenuBar_Main();
        bar->SetAutoEnable("FileOpen", false);
        bar->SetAutoEnable("FilePrint", false);
        bar->SetAutoEnable("FileSave", false);
        bar->SetAutoEnable("FileDisconnect", true);
        // Repeated on purpose: a refresh that wrote its result back into the marks could pass once
        // and drift on later rounds.
        for (int i = 0; i < 3; ++i)
            bar->Refresh();
        // The always-available items are offered; the marks show only their flags, which stay.
        QVERIFY(bar->Offered_Enabled("FileOpen"));
        QVERIFY(bar->Offered_Enabled("FilePrint"));
        // FileOpen is offered although its mark is false, so offered state and mark are separate
        // values on this bar. FileSave, also marked false, is not offered.
        QVERIFY(!bar->AutoEnable("FileOpen"));
        QVERIFY(!bar->Offered_Enabled("FileSave"));
        QVERIFY(bar->Offered_Enabled("FileDisconnect"));
        // The enabling step belongs to the main bar only.
        MenuBar* easy = MenuBar_Easy_Setup();
        easy->SetAutoEnable("FileOpen", false);
        easy->Refresh();
        // With the same false mark, FileOpen is not offered here, in contrast to the main bar
        // above.
        QVERIFY(!easy->Offered_Enabled("FileOpen"));
    }

    // A misspelt item name fails loudly and never turns into a flag of its own.
    void unknownItemNameIsAnError()
    {
        KelmiranApp& app = App();
        const QRegularExpression complaint(QStringLiteral("No menu item \"FileSvae\""));
        // Must come before the call that logs. Each ignoreMessage covers one message, hence the
        // repeat below, and the test fails if the expected message never arrives.
        QTest::ignoreMessage(QtCriticalMsg, complaint);
        QVERIFY(!app.Set_Item_Flag(1, QStringLiteral("FileSvae"), true));
        QTest::ignoreMessage(QtCriticalMsg, complaint);
        QVERIFY(!app.Item_Flag(1, QStringLiteral("FileSvae")));
        QVERIFY(!MenuBar_Easy_Setup()->Has_Item(QStringLiteral("FileSvae")));
        // A real item still takes its flag, and an item only the other bar holds is refused.
        QVERIFY(app.Set_Item_Flag(1, QStringLiteral("FileSave"), true));
        QVERIFY(app.Item_Flag(1, QStringLiteral("FileSave")));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("No menu item \"FileOpenWah\"")));
        // Index 1 selects the Easy Setup bar's items: FileSave is accepted, while FileOpenWah,
        // which only the main bar's table lists, is refused.
        QVERIFY(!app.Set_Item_Flag(1, QStringLiteral("FileOpenWah"), true));
    }

    void pedalCaptionsFollowTheModelChoice()
    {
        Window_Main_Class* w = Window_Main();
        MenuBar* bar = MenuBar_Main();
        // The choice index is also what gets stored: 0 gives the Tarnwick captions and leaves 0 in
        // element 59, 1 gives the Sorvendix ones and leaves 1. Item names stay fixed while
        // captions change, so look items up by name.
        w->Wah_Effects_Model_Selector_Change(0);
        QCOMPARE(bar->Caption("FileOpenWah"), QStringLiteral("Open Tarnwick Presets"));
        QCOMPARE(bar->Caption("FileSaveWah"), QStringLiteral("Save Tarnwick Presets"));
        QCOMPARE(bar->Caption("FileSaveWahAs"), QStringLiteral("Save Tarnwick Presets As"));
        QCOMPARE(bar->Caption("ResetDidIroPresets"), QStringLiteral("Reset Tarnwick Presets"));
        QCOMPARE(App().Basic_Settings_Array[59], byte(0));
        w->Wah_Effects_Model_Selector_Change(1);
        QCOMPARE(bar->Item("ResetDidIroPresets")->text(), QStringLiteral("Reset Sorvendix Presets"));
        QCOMPARE(App().Basic_Settings_Array[59], byte(1));
    }

    void advancedWindowCreationSetsItsItems()
    {
        MenuBar* bar = MenuBar_Main();
        // These marks are set to the opposite of their starting values before Window_Main() is
        // called. Without that, the flag checks below would pass even if creating the window
        // touched nothing.
        bar->SetAutoEnable("FileSave", true);
        bar->SetAutoEnable("FileSaveWah", true);
        bar->SetAutoEnable("FileReset", false);
        Window_Main_Class* w = Window_Main();
        QCOMPARE(w->menuBar(), bar->Bar());
        QCOMPARE(w->FileSave(), bar->Item("FileSave"));
        QVERIFY(!bar->AutoEnable("FileSave"));
        QVERIFY(!bar->AutoEnable("FileSaveWah"));
        QVERIFY(bar->AutoEnable("FileReset"));
        // Obtaining the window must not show it.
        QVERIFY(!w->isVisible());
    }
};

// Supplies main() with the application object that the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
