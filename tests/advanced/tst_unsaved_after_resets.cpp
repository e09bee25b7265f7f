// Work that a reset or a changed pedal bank leaves unsaved is asked about when the program quits: the
// confirmed resets of the Reset menu count as edits of the configuration, the pedal resets and
// templates as changes of the bank, and Quit asks about a changed bank as Open Presets does.
#include "tst_advanced_fixture.h"

#include "../pedals/Pedal_Link_Recorder.h"
#include "../support/File_Contents.h"
#include "../support/Menu_Clicks.h"
#include "../support/Quit_Questions.h"

#include "advanced/Loops_Page.h"
#include "common_windows/Window_StringInputDialog.h"
#include "dialogs/Dialog_Openers.h"
#include "model/ConfigFile.h"
#include "pedals/Sorvendix_Page.h"
#include "pedals/Wah_Bank.h"
#include "pedals/Wah_Page.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWindow>

using namespace AdvancedFixture;
using Platform::Answer;

namespace {

using Quit_Questions::Unsaved;
using Quit_Questions::Unsent;
QString Bank_Unsaved(const QString& what)
{
    return QStringLiteral("Do you want to save changes to %1 before closing?").arg(what);
}

bool Bank_Mark() { return App().Item_Flag(0, QStringLiteral("FileSaveWah")); }

const QString Open_Presets_Question = QStringLiteral(
    "This operation will overwrite the current DidIro presets in the Razavu Vizuzad window.\nDo you want to save "
    "changes to \"\" first?");

// A configuration of the user's own, unlike the factory one in every part a partial reset restores.
void Own_Configuration()
{
    KelmiranApp& app = App();
    for (int p = 0; p < 128; ++p) {
        Preset& s = *app.Presets_Array[p];
        s.Name = QStringLiteral("Mine %1").arg(p);
        s.Used = true;
        s.PC_Numbers_Array.fill(byte((p + 3) % 128));
        s.CC_Numbers_Array.fill(9);
        s.CC_Values_Array.fill(17);
        s.BPM_Numbers_Array.fill(90);
        s.R_Values = 0x0C;
        s.R_Local_Values = 1;
    }
    app.Basic_Settings_Array[0] = 200;
    app.SW_Settings_Array[0] = 7;
    app.R_Names_Array[0] = QStringLiteral("Drive");
    app.FC_default_settings_Array[0]->FC_Settings_Array[4] = 9;
}

}  // namespace

class TestUnsavedAfterResets : public QObject {
    Q_OBJECT

    Window_Main_Class* w = nullptr;
    Pedal_Link_Recorder* link = nullptr;
    QTemporaryDir dir;
    int exits = 0;

    // Quit with the answers given; the questions asked, in order.
    QStringList Quit(const QList<Answer>& answers)
    {
        Platform::Seam::Clear();
        for (Answer a : answers)
            Platform::Seam::Queue_Answer(a);
        App()._FileQuit_Action();
        return Platform::Seam::Asked_Messages();
    }

    // The configuration saved as a file and opened again: nothing is unsaved.
    void Open_Own_File(const QString& name)
    {
        Own_Configuration();
        const QString path = dir.filePath(name + QStringLiteral(".hcf"));
        App().Flag_SaveAs = true;
        Platform::Seam::Queue_Path(path);
        QVERIFY(App().File_Save());
        Platform::Seam::Queue_Path(path);
        App().File_Open();
        QCOMPARE(App().File_Name, name);
        QVERIFY(!Save_Mark());
        Platform::Seam::Clear();
    }

    // The window shown for a test, hidden again at its end. An accepted close (a quit that went
    // through) drops the window's platform window, and a window without one takes no close request:
    // it is shown once more first, so the next quit asks as before.
    [[nodiscard]] auto Shown()
    {
        w->show();
        return qScopeGuard([this] {
            if (!w->windowHandle() || !w->windowHandle()->handle())
                w->show();
            w->hide();
        });
    }

    // The reset's confirm button is its cancel-role button.
    static void Confirmed(const QString& item)
    {
        Platform::Seam::Clear();
        Platform::Seam::Queue_Answer(Answer::Cancel);
        MenuBar_Main()->Dispatch(item);
        QCOMPARE(Platform::Seam::Asked_Messages().size(), 1);
        Platform::Seam::Clear();
    }

private slots:
    // One window for all rows (building it is what takes the time); each row starts the program's
    // configuration and banks afresh.
    void initTestCase()
    {
        w = Fresh_Window(false);  // the real layouts: the pedal pages with them
        auto recorder = std::make_unique<Pedal_Link_Recorder>();
        link = recorder.get();
        Pedals::Set_Link(std::move(recorder));
        App_Hooks::Exit() = [this](int) { ++exits; };
    }
    void init()
    {
        KelmiranApp& app = App();
        Dialogs::Clear_Seams();
        Platform::Seam::Clear();
        Platform::Seam::Clear_Files();
        exits = 0;
        // The configuration as the program starts it without a unit ("Work offline"), shown here.
        app.Reset_All();
        app.Reset_FC_Defaults();
        app.HW_Configuration_Array[2] = 3;
        app.Super_User_Settings_Array[0] = 0;
        app.Super_User_Settings_Array[1] = 37;
        app.Flag_SU_Settings_received_from_Zubrak = true;
        app.File.clear();
        app.Flag_SaveAs = false;
        app.m_i_last_selected_window = 0;
        app.Distribute_Settings();
        // Both banks as the pedals leave the factory, never saved.
        app.File_Wah = {};
        app.File_Name_Wah = {};
        app.Flag_SaveWahAs = false;
        app.Reset_Wah_Factory_Presets();
        app.Reset_Sorvendix_Factory_Presets();
        for (const auto model : {Wah_Bank::Model::Tarnwick, Wah_Bank::Model::Sorvendix})
            app.Set_Wah_Bank_Changed(model, false);
        Set_Marks(false, false);
        Platform::Seam::Clear();
        link->Clear();
    }
    void cleanupTestCase()
    {
        Pedals::Set_Link(nullptr);
        Window_Main_Discard();
        App_Discard_Instance();
    }

    // Each partial reset, after the user's edit and on a file just opened: the configuration now
    // differs from every file, so Quit asks to save it ("Cancel" keeps the program running).
    void resetThenQuitAsks_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("start");  // edit, file, file connected (answered "Don't Update")
        QTest::addColumn<bool>("update");    // the Update mark after the reset (on a file)
        const QStringList items = {"ResetRelaisTable",        "ResetLocalRelaySettings", "ResetProgramChangeTable",
                                   "ResetControlChangeTable", "ResetBPMTable",           "ResetSwitchAssignment",
                                   "ResetBasicSettings",      "ResetPresetNames",        "ResetFootControllerDefaults"};
        for (const QString& item : items)
            for (const char* start : {"edit", "file", "file connected"}) {
                // Clearing names, as typing one, leaves the unit's tables alone.
                const bool update = item != "ResetPresetNames";
                QTest::newRow(qPrintable(item + QStringLiteral(", ") + QLatin1String(start)))
                    << item << QString::fromLatin1(start) << update;
            }
    }
    void resetThenQuitAsks()
    {
        QFETCH(QString, item);
        QFETCH(QString, start);
        QFETCH(bool, update);
        KelmiranApp& app = App();
        QString name = QStringLiteral("Untitled");
        if (start == "edit") {
            // Relay A-1's name typed in, as the user does.
            Platform::Text_Area* loop_name = w->Loops()->R_Text_Unit(0);
            QVERIFY(loop_name);
            Set_Marks(false, false);
            QTest::keyClicks(loop_name, QStringLiteral("MyLoop"));
            QCOMPARE(app.R_Names_Array[0], QStringLiteral("MyLoop"));
            QVERIFY(Save_Mark());
        } else {
            name = QStringLiteral("Friday");
            Open_Own_File(name);
            if (QTest::currentTestFailed())
                return;
            Set_Marks(false, false);  // as after an update that went through
        }
        Confirmed(item);
        QVERIFY(Save_Mark());
        // On the factory configuration most resets find nothing to change but the name typed.
        if (start != "edit")
            QCOMPARE(Update_Mark(), update);
        // With a unit connected "Don't Update" goes on to the save question.
        const bool unsent = start == "file connected" && update;
        app.ComPort->m_b_is_connected = start == "file connected";
        const QStringList asked = Quit(unsent ? QList<Answer>{Answer::Alternate, Answer::Cancel} : QList<Answer>{Answer::Cancel});
        app.ComPort->m_b_is_connected = false;
        const QStringList expected = unsent ? QStringList{Unsent, Unsaved(name)} : QStringList{Unsaved(name)};
        QCOMPARE(asked, expected);
        QCOMPARE(exits, 0);
        QVERIFY(Save_Mark());
        if (start == "edit")
            QCOMPARE(app.R_Names_Array[0], item == "ResetPresetNames" ? QString() : QStringLiteral("MyLoop"));
    }

    // Open asks too, as after an edit.
    void openAsksAfterAReset()
    {
        Open_Own_File(QStringLiteral("Friday"));
        Confirmed(QStringLiteral("ResetLocalRelaySettings"));
        Platform::Seam::Queue_Answer(Answer::Cancel);
        App().File_Open();
        QCOMPARE(Platform::Seam::Asked_Messages(),
                 QStringList{QStringLiteral("This operation will overwrite the Zubrak-related settings in the Razavu "
                                            "Vizuzad.\nDo you want to save changes to \"Friday\" first?")});
        QVERIFY(Save_Mark());
    }

    // A reset that finds nothing to change is no edit: the marks stay as they were, set or not.
    void aResetThatChangesNothingKeepsTheMarks()
    {
        KelmiranApp& app = App();
        Open_Own_File(QStringLiteral("Friday"));
        Confirmed(QStringLiteral("ResetBPMTable"));
        QVERIFY(Save_Mark());
        App().Flag_SaveAs = false;
        QVERIFY(app.File_Save());
        for (const bool edited : {false, true}) {
            Set_Marks(edited, false);
            Confirmed(QStringLiteral("ResetBPMTable"));
            QCOMPARE(Save_Mark(), edited);
            QCOMPARE(Update_Mark(), false);
        }
        Set_Marks(false, false);
        QCOMPARE(Quit({}), QStringList());
        QCOMPARE(exits, 1);
    }

    // Reset All keeps its own question and leaves the untitled factory configuration counted as saved.
    void resetAllLeavesTheFactoryConfigurationUnmarked()
    {
        Open_Own_File(QStringLiteral("Friday"));
        Confirmed(QStringLiteral("ResetAll"));
        QCOMPARE(App().File_Name, QStringLiteral("Untitled"));
        QVERIFY(!Save_Mark());
        QVERIFY(Update_Mark());
    }

    // A pedal reset or template changes the whole bank of the model shown: "Save ... Presets" is
    // enabled, and Quit asks about the bank.
    void pedalResetMarksTheBank_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("model");
        for (int model : {0, 1})
            for (const char* item : {"ResetWahFactoryPresets", "ResetWahAllVolume", "ResetWahAllWah"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(item), model ? "Sorvendix" : "Tarnwick")))
                    << QString::fromLatin1(item) << model;
    }
    void pedalResetMarksTheBank()
    {
        QFETCH(QString, item);
        QFETCH(int, model);
        KelmiranApp& app = App();
        w->Wah_Effects_Model_Selector_Change(model);
        // A bank unlike every template, just saved.
        if (item == "ResetWahAllVolume")
            model ? app.Reset_Sorvendix_All_Wah() : app.Reset_Wah_All_Wah();
        else
            model ? app.Reset_Sorvendix_All_Volume() : app.Reset_Wah_All_Volume();
        app.Set_Item_Flag(0, QStringLiteral("FileSaveWah"), false);
        Set_Marks(false, false);
        Platform::Seam::Clear();

        Confirmed(item);
        QVERIFY(Bank_Mark());
        QVERIFY(!Save_Mark());
        const QString bank = model ? QStringLiteral("the Sorvendix Presets") : QStringLiteral("the Tarnwick Presets");
        QCOMPARE(Quit({Answer::Cancel}), QStringList{Bank_Unsaved(bank)});
        QCOMPARE(exits, 0);
        QVERIFY(Bank_Mark());

        // The same reset once more finds nothing to change: the bank stays as saved.
        app.Set_Item_Flag(0, QStringLiteral("FileSaveWah"), false);
        Confirmed(item);
        QVERIFY(!Bank_Mark());
    }

    // A bank changed by the user and not saved: Quit asks, after the configuration's question, and
    // each answer does what it says.
    void changedBankOnQuit_data()
    {
        QTest::addColumn<QString>("change");       // rename, store (Sorvendix page), tarnwick rename
        QTest::addColumn<bool>("configuration");   // the configuration is unsaved too
        QTest::addColumn<QList<int>>("answers");   // in the order asked
        QTest::addColumn<bool>("bank_dialog");     // the bank's save dialog gets a path (else cancelled)
        QTest::addColumn<bool>("quits");
        QTest::addColumn<bool>("bank_written");
        QTest::addColumn<bool>("save_after");      // the configuration's Save marks afterwards
        const int Save = int(Answer::Default), Cancel = int(Answer::Cancel), Dont = int(Answer::Alternate);
        QTest::newRow("rename, save") << "rename" << false << QList<int>{Save} << true << true << true << false;
        QTest::newRow("rename, save dialog cancelled")
            << "rename" << false << QList<int>{Save} << false << false << false << false;
        QTest::newRow("rename, don't save") << "rename" << false << QList<int>{Dont} << true << true << false << false;
        QTest::newRow("rename, cancel") << "rename" << false << QList<int>{Cancel} << true << false << false << false;
        QTest::newRow("store, save") << "store" << false << QList<int>{Save} << true << true << true << false;
        QTest::newRow("tarnwick rename, save") << "tarnwick rename" << false << QList<int>{Save} << true << true << true
                                               << false;
        QTest::newRow("configuration not saved, bank saved")
            << "rename" << true << QList<int>{Dont, Save} << true << true << true << false;
        QTest::newRow("configuration not saved, bank cancelled: the configuration stays unsaved")
            << "rename" << true << QList<int>{Dont, Cancel} << true << false << false << true;
        QTest::newRow("configuration's question cancelled: the bank is not asked about")
            << "rename" << true << QList<int>{Cancel} << true << false << false << true;
    }
    void changedBankOnQuit()
    {
        QFETCH(QString, change);
        QFETCH(bool, configuration);
        QFETCH(QList<int>, answers);
        QFETCH(bool, bank_dialog);
        QFETCH(bool, quits);
        QFETCH(bool, bank_written);
        KelmiranApp& app = App();
        const bool tarnwick = change == "tarnwick rename";
        w->Wah_Effects_Model_Selector_Change(tarnwick ? 0 : 1);
        const auto model = tarnwick ? Wah_Bank::Model::Tarnwick : Wah_Bank::Model::Sorvendix;
        app.Set_Item_Flag(0, QStringLiteral("FileSaveWah"), false);
        Set_Marks(configuration, false);
        const QString renamed = QStringLiteral("Stage Wah");
        if (change == "store") {
            Dialogs::Pedal_Preset_Store_Seam() = [renamed](const QString&, const QString&, bool) {
                return Dialogs::Preset_Store_Answer{QStringLiteral("42"), renamed};
            };
            w->Sorvendix()->Sorvendix_Btn_Preset_Store()->Push();
        } else if (tarnwick) {
            // The Tarnwick's list starts without a row: one is chosen, quietly.
            w->Flag_Do_not_send_Data_to_Wah = true;
            w->Wah()->Wah_Listbox_Presets()->Set_List_Index(3);
            w->Flag_Do_not_send_Data_to_Wah = false;
            Window_StringInputDialog::Queue_Answer_OK(renamed);
            w->Wah()->Wah_Btn_Rename_Preset()->Push();
        } else {
            Window_StringInputDialog::Queue_Answer_OK(renamed);
            w->Sorvendix()->Sorvendix_Btn_Preset_Rename()->Push();
        }
        int preset = -1;
        for (int p = 0; p < 128; ++p)
            if ((tarnwick ? app.Wah_Presets_Array[p]->Name : app.Sorvendix_Presets_Array[p]->Name) == renamed)
                preset = p;
        QVERIFY(preset >= 0);
        if (change == "store")
            QCOMPARE(preset, 41);  // the Sorvendix numbers its presets from 1
        QVERIFY(Bank_Mark());

        const QString path = dir.filePath(tarnwick ? QStringLiteral("Bank.hwf") : QStringLiteral("Bank.hef"));
        QFile::remove(path);
        Platform::Seam::Clear();
        if (bank_dialog)
            Platform::Seam::Queue_Path(path);
        else
            Platform::Seam::Queue_Cancel();
        QList<Answer> given;
        for (int a : answers)
            given << Answer(a);
        const QStringList asked = Quit(given);

        QStringList expected;
        if (configuration)
            expected << Unsaved(QStringLiteral("Untitled"));
        if (!configuration || answers.first() != int(Answer::Cancel))
            expected << Bank_Unsaved(tarnwick ? QStringLiteral("the Tarnwick Presets") : QStringLiteral("the Sorvendix Presets"));
        QCOMPARE(asked, expected);
        QCOMPARE(exits, quits ? 1 : 0);
        QCOMPARE(app.CancelQuit_Flag, !quits);
        QCOMPARE(QFileInfo::exists(path), bank_written);
        if (bank_written) {
            Wah_Bank::Bank bank;
            QVERIFY(Wah_Bank::Read(Contents(path), model, bank));
            QCOMPARE(Wah_Bank::Decode_Name(bank.names[preset]), renamed);
            QCOMPARE(Contents(path), Wah_Bank::Write(app.Capture_Wah_Bank(model)));
        }
        // Kept while the program runs on; answered once it ends.
        QCOMPARE(Bank_Mark(), !quits);
        QTEST(Save_Mark(), "save_after");
        QVERIFY(!app.Flag_PopUp_Message);
    }

    // Each model's bank has its own mark: a bank changed, the model switched by a click on the selector
    // or by a configuration file whose basic settings name the other model; "Save ... Presets" then
    // shows the chosen model's mark, Open and Save Presets settle that bank alone, and Quit asks about
    // each changed bank, the shown one first, saving each to its own file.
    void eachBankKeepsItsMark_data()
    {
        QTest::addColumn<QString>("by");            // selector, file
        QTest::addColumn<bool>("tarnwick_changed");  // a Tarnwick preset renamed after the switch
        QTest::addColumn<QString>("before_quit");   // File > Open / Save Tarnwick Presets, or nothing
        QTest::addColumn<QList<int>>("answers");    // to Quit's questions, in order
        QTest::addColumn<QStringList>("dialogs");   // each save dialog: the bank it is given a file for, or cancelled
        QTest::addColumn<QStringList>("asked");     // the banks Quit asks about, in order
        QTest::addColumn<QString>("written");       // the banks whose files were written
        QTest::addColumn<bool>("quits");
        const int Save = int(Answer::Default), Cancel = int(Answer::Cancel), Dont = int(Answer::Alternate);
        const QString T = QStringLiteral("Tarnwick"), S = QStringLiteral("Sorvendix");
        for (const char* by : {"selector", "file"}) {
            const QString b = QString::fromLatin1(by);
            QTest::newRow(qPrintable(b + ": Sorvendix changed, saved"))
                << b << false << "" << QList<int>{Save} << QStringList{S} << QStringList{S} << "S" << true;
            QTest::newRow(qPrintable(b + ": both changed, both saved"))
                << b << true << "" << QList<int>{Save, Save} << QStringList{T, S} << QStringList{T, S} << "TS" << true;
            QTest::newRow(qPrintable(b + ": Sorvendix changed, Open Tarnwick Presets asks nothing"))
                << b << false << "open" << QList<int>{Dont} << QStringList() << QStringList{S} << "" << true;
        }
        QTest::newRow("selector: both changed, don't save, cancel")
            << "selector" << true << "" << QList<int>{Dont, Cancel} << QStringList() << QStringList{T, S} << "" << false;
        QTest::newRow("file: both changed, the second save's dialog cancelled")
            << "file" << true << "" << QList<int>{Save, Save} << QStringList{T, "cancel"} << QStringList{T, S} << "T"
            << false;
        QTest::newRow("selector: both changed, Save Tarnwick Presets, then Quit asks about the Sorvendix only")
            << "selector" << true << "save" << QList<int>{Save} << QStringList{T, S} << QStringList{S} << "TS" << true;
        QTest::newRow("file: both changed, Open Tarnwick Presets settles the Tarnwick bank alone")
            << "file" << true << "open" << QList<int>{Cancel} << QStringList() << QStringList{S} << "" << false;
    }
    void eachBankKeepsItsMark()
    {
        QFETCH(QString, by);
        QFETCH(bool, tarnwick_changed);
        QFETCH(QString, before_quit);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, dialogs);
        QFETCH(QStringList, asked);
        QFETCH(QString, written);
        QFETCH(bool, quits);
        KelmiranApp& app = App();
        const auto hide = Shown();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(Click_Tab(w->TabPanel_Main(), w->Wah()->Tab()));
        Platform::Popup_Menu* selector = w->Wah()->Wah_Effects_Model_Selector();
        QCOMPARE(selector->List_Index(), 1);

        // A configuration that names the Tarnwick, and a Tarnwick bank file as the pedal left it.
        const QString configuration = dir.filePath(QStringLiteral("Tarnwick rig.hcf"));
        const QString opened_bank = dir.filePath(QStringLiteral("Opened.hwf"));
        app.Basic_Settings_Array[59] = 0;
        const QByteArray naming_tarnwick = ConfigFile::Write(ConfigFile::Capture(app));
        app.Basic_Settings_Array[59] = 1;
        QFile file(configuration);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(naming_tarnwick);
        file.close();
        QFile bank_file(opened_bank);
        QVERIFY(bank_file.open(QIODevice::WriteOnly));
        bank_file.write(Wah_Bank::Write(app.Capture_Wah_Bank(Wah_Bank::Model::Tarnwick)));
        bank_file.close();

        const QString renamed = QStringLiteral("Stage Wah");
        Window_StringInputDialog::Queue_Answer_OK(renamed);
        QTest::mouseClick(w->Sorvendix()->Sorvendix_Btn_Preset_Rename(), Qt::LeftButton);
        const int sorvendix_preset = int(w->Shown_Pedal_Preset());
        QCOMPARE(app.Sorvendix_Presets_Array[sorvendix_preset]->Name, renamed);
        QVERIFY(Bank_Mark());

        if (by == "selector") {
            QVERIFY(Choose_Popup_Item(selector, 0));
        } else {
            QVERIFY(Open_With_Mouse(w, configuration));
            QCOMPARE(app.File_Name, QStringLiteral("Tarnwick rig"));
            QCOMPARE(selector->List_Index(), 0);
        }
        QCOMPARE(w->Menu()->Caption(QStringLiteral("FileSaveWah")), QStringLiteral("Save Tarnwick Presets"));
        QVERIFY(!Bank_Mark());

        const int tarnwick_preset = 3;
        if (tarnwick_changed) {
            // The Tarnwick's list starts without a row: one is chosen, quietly.
            w->Flag_Do_not_send_Data_to_Wah = true;
            w->Wah()->Wah_Listbox_Presets()->Set_List_Index(tarnwick_preset);
            w->Flag_Do_not_send_Data_to_Wah = false;
            Window_StringInputDialog::Queue_Answer_OK(renamed);
            QTest::mouseClick(w->Wah()->Wah_Btn_Rename_Preset(), Qt::LeftButton);
            QCOMPARE(app.Wah_Presets_Array[tarnwick_preset]->Name, renamed);
            QVERIFY(Bank_Mark());
        }

        const QString paths[2] = {dir.filePath(QStringLiteral("Bank.hwf")), dir.filePath(QStringLiteral("Bank.hef"))};
        for (const QString& path : paths)
            QFile::remove(path);
        Platform::Seam::Clear();
        for (const QString& bank : dialogs) {
            if (bank == "cancel")
                Platform::Seam::Queue_Cancel();
            else
                Platform::Seam::Queue_Path(paths[bank == "Tarnwick" ? 0 : 1]);
        }
        bool tarnwick_mark = tarnwick_changed;
        if (before_quit == "save") {
            QVERIFY(Choose_With_Mouse(w, w->FileMenu(), w->FileSaveWah()));
            tarnwick_mark = false;
        } else if (before_quit == "open") {
            // Only a changed bank is asked about: "Don't Save", then the bank file is opened.
            if (tarnwick_changed)
                Platform::Seam::Queue_Answer(Answer::Alternate);
            Platform::Seam::Queue_Path(opened_bank);
            QVERIFY(Choose_With_Mouse(w, w->FileMenu(), w->FileOpenWah()));
            QCOMPARE(Platform::Seam::Asked_Messages(),
                     tarnwick_changed ? QStringList{Open_Presets_Question} : QStringList());
            QCOMPARE(app.File_Name_Wah[0], QStringLiteral("Opened"));
            tarnwick_mark = false;
        }
        QCOMPARE(Bank_Mark(), tarnwick_mark);

        QList<Answer> given;
        for (int a : answers)
            given << Answer(a);
        QStringList expected;
        for (const QString& bank : asked)
            expected << Bank_Unsaved(QStringLiteral("the %1 Presets").arg(bank)
                                     + (bank == "Tarnwick" && before_quit == "open" ? QStringLiteral(" \"Opened\"") : QString()));
        QCOMPARE(Quit(given), expected);
        QCOMPARE(exits, quits ? 1 : 0);

        // A bank saved holds its change; one not saved has no file.
        const QString banks[2] = {QStringLiteral("T"), QStringLiteral("S")};
        for (const auto model : {Wah_Bank::Model::Tarnwick, Wah_Bank::Model::Sorvendix}) {
            const int m = int(model);
            QCOMPARE(QFileInfo::exists(paths[m]), written.contains(banks[m]));
            if (!written.contains(banks[m]))
                continue;
            Wah_Bank::Bank bank;
            QVERIFY(Wah_Bank::Read(Contents(paths[m]), model, bank));
            QCOMPARE(Wah_Bank::Decode_Name(bank.names[m == 0 ? tarnwick_preset : sorvendix_preset]), renamed);
            QCOMPARE(Contents(paths[m]), Wah_Bank::Write(app.Capture_Wah_Bank(model)));
        }
        if (quits)
            return;
        // The program goes on: each bank not saved keeps its mark, shown with its model.
        QCOMPARE(Bank_Mark(), tarnwick_mark && !written.contains(QLatin1Char('T')));
        QVERIFY(Choose_Popup_Item(selector, 1));
        QCOMPARE(w->Menu()->Caption(QStringLiteral("FileSaveWah")), QStringLiteral("Save Sorvendix Presets"));
        QCOMPARE(Bank_Mark(), !written.contains(QLatin1Char('S')));
    }

    // A bank saved while the other model is shown holds its own page's edits, not yet stored, in the
    // preset that page shows; the shown page's edits go into neither bank.
    void theBankNotShownIsSavedWithItsOwnPageEdits()
    {
        KelmiranApp& app = App();
        // Shown, as the user has it: a window never shown takes no close request once a page has
        // made its window handle.
        const auto hide = Shown();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The Sorvendix page shows preset 5 with its output gain moved, and a preset renamed.
        w->Flag_Do_not_send_Data_to_Wah = true;
        w->Sorvendix()->Sorvendix_Listbox_Presets()->Set_List_Index(5);
        w->Flag_Do_not_send_Data_to_Wah = false;
        const int sorvendix_preset = int(w->Shown_Pedal_Preset());
        QVERIFY(sorvendix_preset >= 0);
        const byte gain = byte(app.Sorvendix_Presets_Array[sorvendix_preset]->Output_Gain == 20 ? 21 : 20);
        w->Sorvendix()->Sorvendix_OutputGain()->Set_Value(gain);
        Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Stage Wah"));
        w->Sorvendix()->Sorvendix_Btn_Preset_Rename()->Push();
        QVERIFY(Bank_Mark());
        // The Tarnwick page shows another preset, its output gain moved too.
        w->Wah_Effects_Model_Selector_Change(0);
        w->Flag_Do_not_send_Data_to_Wah = true;
        w->Wah()->Wah_Listbox_Presets()->Set_List_Index(9);
        w->Flag_Do_not_send_Data_to_Wah = false;
        const int tarnwick_preset = int(w->Shown_Pedal_Preset());
        QVERIFY(tarnwick_preset >= 0 && tarnwick_preset != sorvendix_preset);
        const Wah_Bank::Bank tarnwick_before = app.Capture_Wah_Bank(Wah_Bank::Model::Tarnwick);
        Wah_Bank::Bank sorvendix_expected = app.Capture_Wah_Bank(Wah_Bank::Model::Sorvendix);
        w->Wah()->Wah_OutputGain()->Set_Value(gain);
        Sorvendix_Preset edited = *app.Sorvendix_Presets_Array[sorvendix_preset];
        edited.Output_Gain = gain;
        sorvendix_expected.packed[sorvendix_preset] = Wah_Bank::Pack(edited);

        const QString path = dir.filePath(QStringLiteral("Bank.hef"));
        QFile::remove(path);
        Platform::Seam::Clear();
        Platform::Seam::Queue_Path(path);
        QCOMPARE(Quit({Answer::Default}), QStringList{Bank_Unsaved(QStringLiteral("the Sorvendix Presets"))});
        QCOMPARE(exits, 1);
        QCOMPARE(Contents(path), Wah_Bank::Write(sorvendix_expected));
        QCOMPARE(Wah_Bank::Write(app.Capture_Wah_Bank(Wah_Bank::Model::Tarnwick)), Wah_Bank::Write(tarnwick_before));
    }

    // The named bank is asked about by its name.
    void theQuestionNamesTheBankFile()
    {
        KelmiranApp& app = App();
        w->Wah_Effects_Model_Selector_Change(1);
        const QString path = dir.filePath(QStringLiteral("Club.hef"));
        app.Flag_SaveWahAs = true;
        Platform::Seam::Queue_Path(path);
        QVERIFY(app.File_Save_Wah());
        app.Set_Item_Flag(0, QStringLiteral("FileSaveWah"), true);
        QCOMPARE(Quit({Answer::Cancel}), QStringList{Bank_Unsaved(QStringLiteral("the Sorvendix Presets \"Club\""))});
        const Platform::Message_Dialog_Spec asked = Platform::Seam::Asked().value(0).request;
        QCOMPARE(asked.explanation, QStringLiteral("If you don't save, your changes will be lost"));
        QCOMPARE(asked.icon, Platform::Icon::Caution);
        QCOMPARE(asked.default_button, QStringLiteral("Save"));
        QCOMPARE(asked.cancel_button, QStringLiteral("Cancel"));
        QCOMPARE(asked.alternate_button, QStringLiteral("Don't Save"));
        QCOMPARE(Platform::Escape_Answer(asked), Answer::Cancel);
        QCOMPARE(exits, 0);
    }
};

QTEST_MAIN(TestUnsavedAfterResets)
#include "tst_unsaved_after_resets.moc"
