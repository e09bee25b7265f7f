// Work that a reset or a changed pedal bank leaves unsaved is asked about when the program quits: the
// confirmed resets of the Reset menu count as edits of the configuration, the pedal resets and
// templates as changes of the bank, and Quit asks about a changed bank as Open Presets does.
#include "tst_advanced_fixture.h"

#include "../pedals/Pedal_Link_Recorder.h"
#include "../support/File_Contents.h"

#include "advanced/Loops_Page.h"
#include "common_windows/Window_StringInputDialog.h"
#include "dialogs/Dialog_Openers.h"
#include "pedals/Sorvendix_Page.h"
#include "pedals/Wah_Bank.h"
#include "pedals/Wah_Page.h"

#include <QTemporaryDir>

using namespace AdvancedFixture;
using Platform::Answer;

namespace {

const QString Unsent = QStringLiteral(
    "The PNR | JWF | Zubrak is not up-to-date. Do you want to send the current setting to the PNR | JWF | "
    "Zubrak before closing?");
QString Unsaved(const QString& name)
{
    return QStringLiteral("Do you want to save changes to \"%1\" before closing?").arg(name);
}
QString Bank_Unsaved(const QString& what)
{
    return QStringLiteral("Do you want to save changes to %1 before closing?").arg(what);
}

bool Bank_Mark() { return App().Item_Flag(0, QStringLiteral("FileSaveWah")); }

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
        app.Set_Item_Flag(0, QStringLiteral("FileSaveWah"), false);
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
