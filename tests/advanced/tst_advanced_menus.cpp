// The Advanced Settings window's menu commands: the confirmed resets with their questions, the pedal
// bank commands, saves that fail, and the preset swap.
#include "tst_advanced_fixture.h"

#include "SmallDisk.h"
#include "dialogs/Dialog_Openers.h"
#include "platform/Keyboard.h"

#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

using namespace AdvancedFixture;

namespace {

// The user's own configuration, which a reset replaces and a cancelled one must keep.
void Edit_Model()
{
    // The values written here are chosen to differ from what each reset leaves behind, so resets()
    // can tell a real reset from one that did nothing. Keep that so when changing either side.
    KelmiranApp& app = App();
    for (int p = 0; p < 128; ++p) {
        Preset& s = *app.Presets_Array[p];
        s.Name = QStringLiteral("Mine %1").arg(p);
        s.Used = true;
        // p ^ 1 swaps neighbouring numbers: preset 5 holds 4 in every slot and preset 4 holds 5.
        // No preset holds its own number, which is what the program number reset must write (slot
        // 3 of preset 5 has to read 5 afterwards).
        s.PC_Numbers_Array.fill(byte(p ^ 1));
        // 9 here and 90 in the next table only need to differ from 255, the value resets() looks
        // for in both tables afterwards.
        s.CC_Numbers_Array.fill(9);
        s.BPM_Numbers_Array.fill(90);
        // 0xAA has bits 7, 5, 3 and 1 set. Preset 5 therefore already has its own bit, and the
        // loops reset must clear the other three to arrive at exactly 1 << 5, which is 32.
        s.R_Values = 0xAA;
        s.R_Local_Values = 1;
    }
    app.Basic_Settings_Array.fill(1);
    // Both bytes must be written after the fill, which would overwrite them. They already hold
    // what a save stamps, so a save that is begun and then cancelled leaves the fingerprint equal,
    // whether or not the stamp was applied before the file dialog.
    app.Basic_Settings_Array[62] = 2;  // the version a save stamps
    app.Basic_Settings_Array[63] = 20;
    app.SW_Settings_Array.fill(4);
    app.File_Name = QStringLiteral("Gig");
}

// Flattens the edited parts of the model into one text, so that a single comparison shows whether
// any of them changed. Only the fields read here count: a change elsewhere, in R_Names_Array for
// example, leaves two fingerprints equal.
QString Fingerprint()
{
    const KelmiranApp& app = App();
    QString f = app.File_Name;
    for (const Ref<Preset>& p : app.Presets_Array) {
        f += p->Name + QString::number(p->R_Values) + QString::number(p->R_Local_Values);
        // The comma keeps neighbouring numbers apart; without it 1, 23 and 12, 3 would both read
        // as 123.
        for (byte b : p->PC_Numbers_Array)
            f += QString::number(b) + ',';
        for (byte b : p->CC_Numbers_Array)
            f += QString::number(b) + ',';
        for (byte b : p->BPM_Numbers_Array)
            f += QString::number(b) + ',';
    }
    for (byte b : app.Basic_Settings_Array)
        f += QString::number(b) + ',';
    for (byte b : app.SW_Settings_Array)
        f += QString::number(b) + ',';
    return f;
}

}  // namespace

// Qt Test runs init() and cleanup() around each test function and, in data-driven tests, around
// each row. Every row therefore starts from the same edited model, whatever the row before it
// reset or swapped.
class TestAdvancedMenus : public QObject {
    Q_OBJECT

    Window_Main_Class* w = nullptr;

private slots:
    void init()
    {
        w = Fresh_Window();
        w->Distribute_Settings();
        // The edit comes after the controls were filled and goes straight into the arrays, so the
        // fields don't show the "Mine" names yet. Tests that need a name on screen put it there
        // themselves, with Set_Text() or Rewrite_Preset_Names().
        Edit_Model();
        Dialogs::Preset_Toggle_Dialog_Seam() = nullptr;
    }
    void cleanup()
    {
        // The seam outlives the window, and swap() installs a callback holding a reference to one
        // of its local lists. Dropping it here keeps a later command from calling into a test
        // function that has already returned.
        Dialogs::Preset_Toggle_Dialog_Seam() = nullptr;
        Window_Main_Discard();
        // The list of layout files belongs to the class, not to the window, so it would carry
        // over. An empty list brings back the layouts the window uses by default.
        Window_Main_Class::Use_Layout_Files({});
    }

    // The effect column names the branch of resets() that checks the model; an empty one leaves
    // the question, the marks and the refresh count as the checks. The distributes column serves
    // twice: it tells whether the window is refreshed and whether the unit's tables count as
    // changed.
    void resets_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("effect");  // what the reset must have done
        QTest::addColumn<bool>("distributes");
        const QString mapping = "This operation will clear the following settings within the Program Mapping tab:";
        QTest::newRow("all") << "ResetAll" << "This operation will reset all PNR | JWF | Zubrak - related settings."
                             << "- All settings will be lost" << "Reset" << "file name" << true;
        QTest::newRow("basic") << "ResetBasicSettings" << "This operation will reset all settings in the Basic Settings tab"
                               << "" << "Reset" << "basic" << true;
        QTest::newRow("control changes") << "ResetControlChangeTable" << mapping << "- All Control Change values" << "Reset"
                                         << "controllers" << true;
        QTest::newRow("switches") << "ResetSwitchAssignment"
                                  << "This operation will reset all the settings within the Switch Assignment tab" << ""
                                  << "Reset" << "switches" << true;
        QTest::newRow("names") << "ResetPresetNames"
                               << "This operation will clear the following settings within the Program Mapping and Relays tab:"
                               << "- Preset Names \n- Controlled Unit description" << "Clear" << "names" << false;
        QTest::newRow("program numbers") << "ResetProgramChangeTable"
                                         << "This operation will reset the following settings within the Program Mapping tab:"
                                         << "- All Program Change values" << "Reset" << "programs" << true;
        QTest::newRow("loops") << "ResetRelaisTable" << "This operation will clear the following settings within the Relays tab:"
                               << "- All relays will we disabled\n- The Foot Controller Switch and Send Pulse settings will be reset"
                               << "Clear" << "loops" << true;
        QTest::newRow("foot controllers") << "ResetFootControllerDefaults"
                                          << "This operation will restore the default Foot Controller settings"
                                          << "- This applies to all Foot Controller models" << "Reset" << "" << true;
        QTest::newRow("BPM") << "ResetBPMTable" << mapping << "- All BPM (Tap Tempo) values" << "Reset" << "bpm" << true;
        QTest::newRow("tap relay") << "ResetLocalRelaySettings"
                                   << "This operation will clear the following settings within the Tap Relays tab:"
                                   << "- All relays will we disabled\n- The Foot Controller switch and Send Pulse settings will "
                                      "be reset\n- The Tap relay will be set as momentary switch"
                                   << "Clear" << "tap" << true;
        QTest::newRow("pedal factory") << "ResetWahFactoryPresets"
                                       << "This operation will restore the factory settings for all Wah Wah presets" << ""
                                       << "Reset" << "" << false;
        QTest::newRow("pedal volume") << "ResetWahAllVolume"
                                      << "This operation will set all DidIro | VCA presets to a standard Volume pedal" << ""
                                      << "Reset" << "" << false;
        QTest::newRow("pedal wah") << "ResetWahAllWah" << "This operation will set all DidIro presets to a standard DidIro"
                                   << "" << "Reset" << "" << false;
    }
    // Runs each command three times on the same model: dismissed with the default button,
    // dismissed with Escape, then confirmed. The dismissed runs come first because the confirmed
    // one replaces the values the fingerprint was taken from.
    void resets()
    {
        QFETCH(QString, item);
        QFETCH(QString, message);
        QFETCH(QString, explanation);
        QFETCH(QString, confirm);
        QFETCH(QString, effect);
        QFETCH(bool, distributes);
        KelmiranApp& app = App();
        const QString before = Fingerprint();
        int shown_refreshes = 0;
        // Swaps the window's title hook for a counter. A full refresh sets the title, so the count
        // tells how often the window was refreshed. Fresh_Window() assigns the whole hook set anew
        // before the next test.
        Sync::Hooks().Advanced.Set_Title = [&shown_refreshes](const QString&) { ++shown_refreshes; };

        // "Cancel" (the default button, Return) and Escape change nothing.
        for (bool escape : {false, true}) {
            Platform::Seam::Clear();
            // One mark on and one off lets both kinds of mistake show: a dismissed reset may
            // neither set a mark nor clear one. The save mark must be on for another reason too,
            // since "ResetAll" offers its third button only with unsaved changes.
            Set_Marks(true, false);
            if (escape)
                Platform::Seam::Queue_Escape();
            else
                Platform::Seam::Queue_Answer(Platform::Answer::Default);
            MenuBar_Main()->Dispatch(item);
            QCOMPARE(Fingerprint(), before);
            QVERIFY(Save_Mark());
            QVERIFY(!Update_Mark());
            QVERIFY(!app.Flag_PopUp_Message);
        }
        // Both dismissed runs put the same question, so the first recorded one stands for either.
        const Platform::Message_Dialog_Spec asked = Platform::Seam::Asked().value(0).request;
        QCOMPARE(asked.message, message);
        QCOMPARE(asked.explanation, explanation);
        // The roles are crossed on purpose in what is checked here: the default button is labelled
        // "Cancel", while the button in the cancel role carries the confirming word. That is why
        // Answer::Default keeps the settings and Answer::Cancel, queued further down, performs the
        // reset.
        QCOMPARE(asked.default_button, QStringLiteral("Cancel"));
        QCOMPARE(asked.cancel_button, confirm);
        QCOMPARE(asked.alternate_button, item == "ResetAll" ? QStringLiteral("Save before Reset") : QString());
        QCOMPARE(asked.icon, Platform::Icon::Caution);
        // Escape has to map to the default role. If it gave the cancel role, as the name suggests,
        // pressing it would carry out the reset.
        QCOMPARE(Platform::Escape_Answer(asked), Platform::Answer::Default);

        // The confirm button resets.
        w->Field("R_Text_Preset_Name", 0)->Set_Text("Mine 0");
        // The update mark starts off, so finding it on afterwards proves that the reset set it.
        // The save mark starts on, so finding it off after "ResetAll" proves that it was cleared.
        Set_Marks(true, false);
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        MenuBar_Main()->Dispatch(item);
        QVERIFY(!app.Flag_PopUp_Message);
        // Preset 5 stands for the whole table. A number other than 0 is needed because two resets
        // write a value that depends on the preset: its own number, and the bit of its own number.
        const Preset& p5 = *app.Presets_Array[5];
        if (effect == "file name")
            QCOMPARE(app.File_Name, QStringLiteral("Untitled"));
        else if (effect == "basic")
            QCOMPARE(app.Basic_Settings_Array[0], byte(208));
        else if (effect == "controllers")
            QCOMPARE(p5.CC_Numbers_Array[3], byte(255));
        else if (effect == "switches")
            QCOMPARE(app.SW_Settings_Array[0], byte(192));
        else if (effect == "names") {
            QCOMPARE(p5.Name, QString());
            // This reset doesn't refresh the window, so it has to empty the name field itself. The
            // field was given "Mine 0" by hand above to make that visible.
            QCOMPARE(w->Field("R_Text_Preset_Name", 0)->Text(), QString());
        } else if (effect == "programs")
            QCOMPARE(p5.PC_Numbers_Array[3], byte(5));
        else if (effect == "loops")
            QCOMPARE(p5.R_Values, byte(1 << 5));
        else if (effect == "bpm")
            QCOMPARE(p5.BPM_Numbers_Array[3], byte(255));
        else if (effect == "tap")
            QCOMPARE(p5.R_Local_Values, byte(0));
        // Exactly one refresh is allowed; a second one would fail as surely as a missing one.
        QCOMPARE(shown_refreshes, distributes ? 1 : 0);
        // Reset All leaves the untitled factory configuration counted as saved. Any other reset that
        // changed the configuration is an edit of it, of the unit's tables too where it refreshes the
        // window; the pedal resets change a bank, not the configuration.
        const bool all = item == "ResetAll";
        // For the pedal rows this means that the mark set before the command is still on. Together
        // the two marks read, for example, save off and update on after "ResetAll", save on and
        // update off after "ResetPresetNames", and both on after "ResetBPMTable".
        QCOMPARE(Save_Mark(), !all);
        QCOMPARE(Update_Mark(), distributes);
    }

    void escapeOnTheRealQuestionCancels()
    {
        // With the seam off, the command opens a real message box, so this covers the box's own
        // Escape handling, which the queued answers elsewhere bypass.
        Platform::Seam::Enable(false);
        const QString before = Fingerprint();
        // Dispatch() doesn't return while the modal box is open, so the key press must be
        // scheduled beforehand. The zero timer fires once the box's event loop is running, and by
        // then the box is the active modal widget.
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(qobject_cast<QMessageBox*>(box));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        MenuBar_Main()->Dispatch("ResetBasicSettings");
        Platform::Seam::Enable();
        QCOMPARE(Fingerprint(), before);
    }

    void resetAllOffersSavingOnlyWithUnsavedChanges()
    {
        // The counterpart of the button check in resets(): the same command with the save mark off
        // must leave the third button out.
        Set_Marks(false, false);
        MenuBar_Main()->Dispatch("ResetAll");
        QCOMPARE(Platform::Seam::Asked().value(0).request.alternate_button, QString());
    }

    void saveBeforeResetResetsOnlyAfterTheFileWasWritten_data()
    {
        QTest::addColumn<bool>("written");
        QTest::newRow("file dialog cancelled") << false;
        QTest::newRow("file written") << true;
    }
    void saveBeforeResetResetsOnlyAfterTheFileWasWritten()
    {
        QFETCH(bool, written);
        const QString before = Fingerprint();
        QTemporaryDir dir;
        const QString path = dir.filePath("Before.hcf");
        if (written)
            Platform::Seam::Queue_Path(path);
        else
            Platform::Seam::Queue_Cancel();
        // Without the save mark the question has no "Save before Reset" button, and the Alternate
        // answer queued next would have nothing to press.
        Set_Marks(true, true);
        Platform::Seam::Queue_Answer(Platform::Answer::Alternate);
        MenuBar_Main()->Dispatch("ResetAll");
        QCOMPARE(QFile::exists(path), written);
        // File, fingerprint and name must agree. With the dialog cancelled there is no file, the
        // model is unchanged and the name is still "Gig"; with a path given the file exists and
        // the model is the factory one. A reset that went ahead after a cancelled save would lose
        // the user's work.
        QCOMPARE(Fingerprint() == before, !written);
        QCOMPARE(App().File_Name, written ? QStringLiteral("Untitled") : QStringLiteral("Gig"));
    }

    void pedalBankSaveClearsTheMarkOnlyWhenWritten_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("save_as");
        QTest::newRow("save") << "FileSaveWah" << false;
        QTest::newRow("save as") << "FileSaveWahAs" << true;
    }
    void pedalBankSaveClearsTheMarkOnlyWhenWritten()
    {
        QFETCH(QString, item);
        QFETCH(bool, save_as);
        KelmiranApp& app = App();
        app.Set_Item_Flag(0, "FileSaveWah", true);
        app.Flag_SaveWahAs = !save_as;
        Platform::Seam::Queue_Cancel();
        MenuBar_Main()->Dispatch(item);
        // Nothing was written (no bank file chosen, or no bank code yet): the bank stays marked.
        QVERIFY(app.Item_Flag(0, "FileSaveWah"));
    }

    // A save that fails tells of an earlier file kept only when one was there.
    void failedSaveMentionsOnlyAnEarlierFile_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("how");  // full, readonly, parent_is_file
        QTest::addColumn<bool>("earlier");
        QTest::newRow("configuration over a file, disk full") << "FileSaveAs" << "full" << true;
        QTest::newRow("new configuration, disk full") << "FileSaveAs" << "full" << false;
        QTest::newRow("new configuration, read-only disk") << "FileSaveAs" << "readonly" << false;
        QTest::newRow("new configuration, parent is a file") << "FileSaveAs" << "parent_is_file" << false;
        QTest::newRow("bank over a file, read-only disk") << "FileSaveWahAs" << "readonly" << true;
        QTest::newRow("new bank, disk full") << "FileSaveWahAs" << "full" << false;
        QTest::newRow("new bank, parent is a file") << "FileSaveWahAs" << "parent_is_file" << false;
    }
    // Brings about a real write failure, by a full disk, a read-only disk or a path that can't
    // exist, then checks both the message shown and what is left on disk.
    void failedSaveMentionsOnlyAnEarlierFile()
    {
        QFETCH(QString, item);
        QFETCH(QString, how);
        QFETCH(bool, earlier);
        SmallDisk disk;
        QTemporaryDir dir;
        const QString name = item == QStringLiteral("FileSaveAs") ? QStringLiteral("Friday.hcf") : QStringLiteral("Friday.hwf");
        QString path;
        if (how == QStringLiteral("parent_is_file")) {
            // An ordinary file named "Gigs" takes the place of the folder, so "Gigs/Friday.hcf"
            // can't be created. This case needs no mounted disk and so isn't skipped where
            // mounting fails.
            QFile blocker(dir.filePath(QStringLiteral("Gigs")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            path = dir.filePath(QStringLiteral("Gigs/") + name);
        } else {
            if (!disk.Mount(256 * 1024))
                QSKIP(qPrintable(disk.Error()));
            path = disk.Path(name);
        }
        const QByteArray old_bytes("an earlier file");
        // The earlier file must be written before the disk is filled or made read-only, as it
        // couldn't be created afterwards. The QFile goes out of scope with this block, which
        // flushes and closes it while there is still room.
        if (earlier) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(old_bytes);
        }
        if (how == QStringLiteral("full"))
            QVERIFY(disk.Fill_Leaving(0));
        if (how == QStringLiteral("readonly"))
            QVERIFY(disk.Set_Read_Only(true));

        Platform::Seam::Clear();
        Platform::Seam::Queue_Path(path);
        MenuBar_Main()->Dispatch(item);
        const auto asked = Platform::Seam::Asked();
        // One entry means that the failure is reported once and that no other question comes with
        // it.
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].request.message.endsWith(QStringLiteral(" could not be saved as \"%1\".").arg(name)),
                 qPrintable(asked[0].request.message));
        const QString explanation = asked[0].request.explanation;
        // "Unknown error" is Qt's text for a device that has no error recorded. Finding it would
        // mean that the reason was read from the wrong object or at the wrong time.
        QVERIFY2(explanation.endsWith(QLatin1Char('.')) && !explanation.contains(QStringLiteral("Unknown error")),
                 qPrintable(explanation));
        // The two checks complement each other: the first wants the exact closing sentence when a
        // file was there, the second rules out any other mention of an earlier file when there was
        // none.
        QCOMPARE(explanation.endsWith(QStringLiteral(". An earlier file of that name was left as it was.")), earlier);
        QCOMPARE(explanation.contains(QStringLiteral("earlier file")), earlier);
        if (earlier) {
            QFile kept(path);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), old_bytes);
        } else {
            // A failed first save must not leave an empty or partial file behind under the chosen
            // name.
            QVERIFY(!QFileInfo::exists(path));
        }
        if (how == QStringLiteral("readonly"))
            QVERIFY(disk.Set_Read_Only(false));
    }

    void swap_data()
    {
        QTest::addColumn<int>("numbering");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("other");  // -1: nothing swapped
        QTest::addColumn<bool>("beep");
        QTest::addColumn<int>("page");   // Last_Show_Page afterwards
        // The word itself is the reply for a dismissed dialog. Preset 0 is current here, so
        // reading "Cancel" as the number 0 would look like the preset's own number and beep; the
        // row expects silence.
        QTest::newRow("cancel") << 0 << 0 << 0 << "Cancel" << -1 << false << 0;
        QTest::newRow("own number") << 0 << 0 << 5 << "5" << -1 << true << 0;
        QTest::newRow("own number from 1") << 1 << 2 << 5 << "6" << -1 << true << 0;
        // An empty reply counts as 0 before the numbering is taken off. Counting from 0 it
        // therefore means preset 0, but counting from 1 it gives 0 - 1 = -1, which is no preset,
        // and the next row expects nothing to happen.
        QTest::newRow("empty is 0") << 0 << 1 << 5 << "" << 0 << false << 0;
        QTest::newRow("empty from 1") << 1 << 1 << 5 << "" << -1 << false << 0;
        QTest::newRow("1 from 1 is 0") << 1 << 0 << 5 << "1" << 0 << false << 0;
        // The typed number less the numbering gives the preset, 128 - 1 = 127, and the preset
        // divided by ten gives the page, 127 / 10 = 12.
        QTest::newRow("128 from 1 is 127") << 1 << 0 << 5 << "128" << 127 << false << 12;
        QTest::newRow("loops 5 with 37") << 0 << 0 << 5 << "37" << 37 << false << 3;
        QTest::newRow("mapping to 123") << 0 << 2 << 5 << "123" << 123 << false << 12;
        QTest::newRow("other tab") << 0 << 4 << 5 << "37" << 37 << false << 0;
        // The range has to be tested before the number is narrowed: cut down to a byte, 300 would
        // become 44, a valid preset.
        QTest::newRow("beyond the presets") << 0 << 0 << 5 << "300" << -1 << false << 0;
        QTest::newRow("not a number") << 0 << 0 << 5 << "x1" << -1 << false << 0;
    }
    void swap()
    {
        QFETCH(int, numbering);
        QFETCH(int, tab);
        QFETCH(int, current);
        QFETCH(QString, typed);
        QFETCH(int, other);
        QFETCH(bool, beep);
        QFETCH(int, page);
        KelmiranApp& app = App();
        w->show();
        // The focus checks at the end need an active window, because Qt reports no focus widget
        // for an inactive one.
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->Popup("PC_Show_0_127_Main")->Set_List_Index(numbering);
        w->Last_Selected_Tab = quint8(tab);
        w->Last_Selected_Preset_No = quint8(current);
        w->Last_Show_Page = 0;
        // Both presets are kept from before the command, so afterwards each slot can be compared
        // with the preset that was in the other one.
        const Ref<Preset> a = app.Presets_Array[current];
        const Ref<Preset> b = other >= 0 ? app.Presets_Array[other] : nullptr;
        const QString before = Fingerprint();
        QList<int> asked;
        // Takes the place of the dialog: records the number it would show and whether counting
        // starts at 1, then returns the typed text. For preset 5 counted from 1 the record is 6
        // and 1.
        Dialogs::Preset_Toggle_Dialog_Seam() = [&asked, typed](int shown, bool from_one) {
            asked << shown << (from_one ? 1 : 0);
            return typed;
        };
        Set_Marks(false, false);
        MenuBar_Main()->Dispatch("EditTogglePreset");
        QCOMPARE(asked, (QList<int>{current + numbering, numbering}));
        QCOMPARE(Platform::Seam::Beep_Count(), beep ? 1 : 0);
        QCOMPARE(int(w->Last_Show_Page), page);
        if (other < 0) {
            QCOMPARE(Fingerprint(), before);
            QVERIFY(!Save_Mark());
            QVERIFY(!Update_Mark());
            return;
        }
        QCOMPARE(app.Presets_Array[other], a);
        QCOMPARE(app.Presets_Array[current], b);
        QVERIFY(Save_Mark());
        QVERIFY(Update_Mark());
        // Indexed by the tab number, 0 to 2. A page shows ten presets, so preset 37 appears in
        // field 7 of page 3.
        const char* fields[3] = {"R_Text_Preset_Name", "R_Local_Text_Preset_Name", "PC_Text_Preset_Name"};
        if (tab <= 2) {
            // On the three preset tabs the selection follows the preset that was moved: the target
            // slot becomes current, its name field gets the focus and shows the moved name.
            QCOMPARE(int(w->Last_Selected_Preset_No), other);
            QCOMPARE(QApplication::focusWidget(), w->Field(fields[tab], other % 10));
            QCOMPARE(w->Field(fields[tab], other % 10)->Text(), a->Name);
        } else {
            // On any other tab selection and page stay where they were, yet the name fields of the
            // hidden tabs must still be rewritten, so field 5 now shows the name that came from
            // the other slot.
            QCOMPARE(int(w->Last_Selected_Preset_No), current);
            QCOMPARE(w->Field("PC_Text_Preset_Name", current % 10)->Text(), b->Name);
        }
    }

    void swapCarriesTheNameBeingTyped()
    {
        KelmiranApp& app = App();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        Platform::Text_Field* name = w->Field("R_Text_Preset_Name", 5);
        // Stands in for the page's own handler: the typed name reaches the model only when the
        // field loses the focus.
        name->Bind("LostFocus", [this](QWidget* c, Platform::Event_Args&) {
            App().Presets_Array[w->Last_Show_Page * 10 + 5]->Name = static_cast<Platform::Text_Field*>(c)->Text();
            return false;
        });
        w->Last_Selected_Tab = 0;
        w->Last_Selected_Preset_No = 5;
        w->Rewrite_Preset_Names();
        Platform::Set_Focus(name);
        // Puts the caret at the end with nothing selected, so the key press adds to "Mine 5"
        // instead of replacing it.
        name->end(false);
        QTest::keyClicks(name, "!");
        Dialogs::Preset_Toggle_Dialog_Seam() = [](int, bool) { return QStringLiteral("37"); };
        MenuBar_Main()->Dispatch("EditTogglePreset");
        // The command has to take the focus from the field before it exchanges the presets. Done
        // later, the handler would write "Mine 5!" over the preset that had just arrived in a slot
        // of the page then shown.
        QCOMPARE(app.Presets_Array[37]->Name, QStringLiteral("Mine 5!"));
        QCOMPARE(w->Field("R_Text_Preset_Name", 7)->Text(), QStringLiteral("Mine 5!"));
    }
};

QTEST_MAIN(TestAdvancedMenus)
#include "tst_advanced_menus.moc"
