/*
 * Drives the Easy Setup window through its own controls and handlers and checks three places: the
 * records behind App(), the controls themselves, and the beeps and messages that Platform::Seam
 * has counted. Before a test, init makes a new application, a small catalogue and then the window,
 * in that order, since the window reads the catalogue while it is built. Device() puts records
 * straight into the model, so a test that uses it calls Rig_Rebuild_Listbox_Devices to get them
 * into the list. Answers to dialogs are queued before the button that opens them is pushed. Two
 * marks run through the tests: Save_Mark for an edit of the model, and Update_Mark, which the
 * device edits here must leave off.
 */
#include "Fresh_Application.h"
#include "Menu_Clicks.h"
#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "app/MenuBar.h"
#include "app/Menus.h"
#include "model/SyncHooks.h"
#include "common_windows/Dialog_Window.h"
#include "common_windows/Window_StringInputDialog.h"
#include "easysetup/Rig_Devices.h"
#include "easysetup/Window_Easy_Setup.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"

#include <QDir>
#include <QStyleHints>
#include <QPointer>
#include <QTabBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {
// Catalogue: maker 0 "Generic" (free numbering), maker 1 with a model of two special functions
// counting from 1 with bank select on controller 32, a model whose lowest bank has no row and one
// whose banks start at 5.
void Use_Fixture_Catalogue()
{
    auto& app = App();
    app.Manufacturers_Array.clear();
    auto add_model = [](Ref<Manufacturer>& man, const QString& name, byte lowest, byte bank, bool cc32,
                        const QStringList& specials) {
        auto m = std::make_shared<Model>();
        // The size is read before the append, so a model's ID equals its index in its maker's
        // list: 0, 1, 2 in the order of the calls. The tests rely on this when they choose a model
        // by row and then compare Model_ID with the same number.
        m->Model_ID = byte(man->Model.size());
        m->Name = name;
        m->Lowest_Preset_No = lowest;
        m->Lowest_Bank_Select_No = bank;
        m->Uses_CC_32_as_Bank_Select = cc32;
        // Places after the given names keep the model's default. "Profile Box" names two
        // functions, and modelChoiceAppliesTheCatalogueDefaults expects the third check box to
        // stay hidden.
        for (int k = 0; k < specials.size(); ++k)
            m->Special_Function_Name[k] = specials[k];
        man->Model.append(m);
    };
    auto generic = std::make_shared<Manufacturer>();
    generic->Name = QStringLiteral("Generic");
    // A lowest preset number of 255 leaves the numbering to the user: for this maker the panel
    // offers the chooser with 0 and 1, while a model with a real number hides it.
    add_model(generic, QStringLiteral("max. 128 Presets"), 255, 0, false, {});
    add_model(generic, QStringLiteral("more than 128 Presets"), 255, 0, false, {});
    auto maker = std::make_shared<Manufacturer>();
    maker->Manufacturer_ID = 1;
    maker->Name = QStringLiteral("Maker B");
    add_model(maker, QStringLiteral("Profile Box"), 1, 0, true, {QStringLiteral("Song Select"), QStringLiteral("Slot recall")});
    // Bank 200 lies past the chooser's last row, 119, so applying this model has to fall back to
    // bank 0.
    add_model(maker, QStringLiteral("Wide Box"), 0, 200, false, {});
    add_model(maker, QStringLiteral("Bank Box"), 0, 5, false, {});
    app.Manufacturers_Array = {generic, maker};
}

Ref<Device_Settings> Device(quint32 id, const QString& name, byte channel, quint32 stored = 0)
{
    // Changes the model alone. Maker, model and special functions keep the record's defaults
    // unless the caller sets them on the returned pointer, which shares the record with the array,
    // so later edits in the window can be read through it. IDs and channels are not checked for
    // duplicates here; the caller keeps them apart.
    auto d = std::make_shared<Device_Settings>();
    d->ID = id;
    d->Name = name;
    d->Midi_Channel = channel;
    d->Order_Stored_in_Zubrak = stored;
    App().Device_Settings_Array.append(d);
    return d;
}

}  // namespace

// The pointers below are borrowed: the window belongs to its accessor and goes with
// Window_Easy_Setup_Discard. init reads them again before each test, so a test that replaces the
// window need not restore them, but must not use the old page pointers after the discard.
class TestEasySetupWindow : public QObject {
    Q_OBJECT
    class Window_Easy_Setup* w = nullptr;
    Rig_Page* rig = nullptr;
    Sounds_Page* sounds = nullptr;

    Platform::List_Box* list() { return rig->Rig_Listbox_Devices(); }
    QStringList names()
    {
        // Reads the names in the order of the model's array, not of the list's rows, so a test can
        // tell a change of the model from a change of the display.
        QStringList out;
        for (const auto& d : std::as_const(App().Device_Settings_Array))
            out << d->Name;
        return out;
    }

private slots:
    void init()
    {
        // The order matters: the new application comes first, its catalogue second and the window
        // last, because the window's constructor fills the maker and model choosers from
        // Manufacturers_Array.
        Fresh_Application();
        Use_Fixture_Catalogue();
        w = Window_Easy_Setup();
        rig = w->Rig();
        sounds = w->Sounds();
    }
    // A dialog a test opened (the expression pedal's, for a pedal mode chosen) would hold the window
    // of the next one.
    void cleanup()
    {
        // topLevelWidgets returns a list by value, so closing a dialog inside the loop does not
        // disturb the iteration. Hidden dialogs are left alone.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<Dialog_Window*>(top); dialog && dialog->isVisible())
                dialog->Close();
    }
    void cleanupTestCase()
    {
        // Both windows go before the application instance, whose model and settings they work on.
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    // --- Layout ---

    void everyControlAndHandlerIsThere()
    {
        QVERIFY2(w->Layout_Errors().isEmpty(), qPrintable(w->Layout_Errors().join("; ")));
        // Compares the handler names used in the layout files with those the window and its pages
        // supply. An empty result means that no control names a handler that can't be found, and a
        // failure prints the names left over.
        QCOMPARE(Platform::Unresolved_Handlers(Window_Easy_Setup::Layout_Files(),
                                               Platform::Resolve_From(Platform::Merge_Handlers(w->Handler_Sources()))),
                 QStringList());
// The control lists are macros that call the macro handed to them once per control, so a control
// added to a list is checked here without a change to the test. The kind is not needed; the name
// is turned into text so that a failure says which accessor returned null.
#define CHECK_FRAME(name, kind) QVERIFY2(w->name(), #name);
#define CHECK_RIG(name, kind) QVERIFY2(rig->name(), #name);
// Control arrays are probed at element 0 only; the table of counts further down checks the
// remaining indexes.
#define CHECK_RIG_ARRAY(name, kind) QVERIFY2(rig->name(0), #name);
#define CHECK_SOUNDS(name, kind) QVERIFY2(sounds->name(), #name);
#define CHECK_SOUNDS_ARRAY(name, kind) QVERIFY2(sounds->name(0), #name);
        EASY_SETUP_FRAME_CONTROLS(CHECK_FRAME)
        RIG_PAGE_CONTROLS(CHECK_RIG)
        RIG_PAGE_ARRAY_CONTROLS(CHECK_RIG_ARRAY)
        SOUNDS_PAGE_CONTROLS(CHECK_SOUNDS)
        SOUNDS_PAGE_ARRAY_CONTROLS(CHECK_SOUNDS_ARRAY)
#undef CHECK_FRAME
#undef CHECK_RIG
#undef CHECK_RIG_ARRAY
#undef CHECK_SOUNDS
#undef CHECK_SOUNDS_ARRAY
        const QList<QPair<QString, int>> arrays = {
            {"Rig_FC1_Buttons", 12}, {"Rig_FC1_Buttons_Label", 12}, {"Rig_Text_FC1_Exp_Pedal_Device_Name", 2},
            {"Rig_Device_Special_Function", 3}, {"Rig_Device_Bank_Select_CC_No", 2}, {"Presets_Placard_Unit", 8},
            {"Presets_Preset_No", 8}, {"Presets_CC_Scale", 8}, {"Presets_Radio_Button_Relais", 8},
            {"Presets_Expression_Pedal_Device", 2}, {"Presets_Btn_Expression_Delete", 2}};
        for (const auto& [name, count] : arrays) {
            // The full run of indexes is compared rather than a count, so a gap or a shifted start
            // fails too: a count of 3 expects exactly 0, 1, 2.
            QList<int> expected;
            for (int i = 0; i < count; ++i)
                expected << i;
            QCOMPARE(w->Controls().Indexes(name), expected);
        }
    }

    void captionsAndItems()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Kelmiran Razavu Vizuzad"));
        QCOMPARE(w->centralWidget()->size(), QSize(1010, 560));
        auto* tabs = w->TabPanel_EasySetup();
        QCOMPARE(tabs->Page_Count(), 4);
        QCOMPARE(QStringList({tabs->Caption(0), tabs->Caption(1), tabs->Caption(2), tabs->Caption(3)}),
                 QStringList({"Guitar Rig", "Sounds", "Songs", "Setlists"}));
        QCOMPARE(tabs->Value(), 0);
        const QList<QPair<Platform::Label*, QString>> labels = {
            {rig->Rig_Text_2(), "Selected Device Settings"}, {rig->Rig_Text_Slots_used(), "Slots used: 0/8"},
            {rig->Rig_Text_1(), "Controlled Devices"}, {rig->Rig_Text_FC2(), "Foot Controller"},
            {rig->Rig_Text_Lowest_Preset_No(), "Starts counting with Preset No:"},
            {rig->Rig_Text_FC1_Tuner_Switch(), "Default Tuner Switch:"}, {rig->Rig_FC1_Buttons_Label(11), "UP"},
            {sounds->Presets_Text_1(), "Sounds"}, {sounds->Presets_Text_2(), "Settings"}, {sounds->Presets_Text_3(), "Relais"},
            {sounds->Presets_Text_4(), "Tap"}, {sounds->Presets_Text_Device(0), "Device 1"}, {sounds->Presets_Text_Device(7), "Device 8"},
            {sounds->Presets_Text_Preset_No(6), "Preset No:"}, {sounds->Presets_Text_Bank_No(3), "Bank No:"}};
        for (const auto& [label, text] : labels)
            QCOMPARE(label->Text(), text);
        QCOMPARE(rig->Rig_Btn_Update_Rig()->Caption(), QStringLiteral("Rebuild Guitar Rig"));
        // With no device there is nothing to rebuild. newRenameDeleteThroughTheDialogs shows the
        // button coming on with the first device and going off again with the last.
        QVERIFY(!rig->Rig_Btn_Update_Rig()->isEnabled());
        QCOMPARE(sounds->Presets_Btn_Update_Presets()->Caption(), QStringLiteral("Update Sound Settings"));
        QVERIFY(!sounds->Presets_Btn_Update_Presets()->isEnabled());
        QCOMPARE(rig->Rig_Device_Bank_Select_CC_No(1)->Caption(), QStringLiteral("32"));
        QCOMPARE(sounds->Presets_Textfield_Relais(5)->Text(), QStringLiteral("B2"));
        QCOMPARE(sounds->Presets_Textfield_Relais_Tap()->Text(), QStringLiteral("Tap"));
        // Sixteen rows for the channels, stored from 0, so that a row's index is the stored
        // channel: row 1 stands for a Midi_Channel of 1.
        QCOMPARE(rig->Rig_Device_MIDI_Ch()->List_Count(), 16);
        // Row and bank number are the same here, 0 to 119. A stored bank of 120 or more has no
        // row, which the tests with 130 and 200 make use of.
        QCOMPARE(rig->Rig_Device_Lowest_Bank_No()->List_Count(), 120);
        QCOMPARE(rig->Rig_Device_Lowest_Bank_No()->List(119), QStringLiteral("119"));
        QCOMPARE(rig->Rig_Device_Lowest_Preset_No()->List_Count(), 2);
        QCOMPARE(rig->Rig_FC1_Tap_Switch()->List_Count(), 12);
        QCOMPARE(rig->Rig_FC1_Tap_Switch()->List(11), QStringLiteral("Last used"));  // the V68's rows
        QCOMPARE(rig->Rig_FC1_Tuner_Switch()->List_Count(), 11);
        QCOMPARE(rig->Rig_FC1_Exp_Pedal2_Operation_Mode()->List(3),
                 QStringLiteral("Use for different Functions of different devices"));
        QCOMPARE(list()->Heading(0), QStringLiteral("No"));
        QCOMPARE(list()->Heading(1), QStringLiteral("Name"));
        QCOMPARE(sounds->Presets_Preset_No(0)->Mask(), QStringLiteral("&&&"));
        QCOMPARE(sounds->Presets_Preset_No(1)->Mask(), QStringLiteral("###"));
        // No device is selected yet, so the panel of device settings is greyed as a whole.
        QVERIFY(!rig->Rig_Placard_4()->isEnabled());
        QVERIFY(!Platform::Own_Visible(rig->Rig_Device_Special_Function(0)));
        QVERIFY(!Platform::Own_Visible(sounds->Presets_Expression_Pedal_Device(1)));
    }

    void positionsInWindowCoordinates()
    {
        const QList<QPair<QWidget*, QPoint>> at = {
            // The switch picture is placed for the V68 the window starts with.
            {rig->Rig_FC1_Buttons(0), {653, 368}}, {rig->Rig_FC1_Buttons(9), {815, 343}},
            {rig->Rig_Listbox_Devices(), {51, 134}}, {rig->Rig_PushButton_Rename(), {152, 483}},
            {sounds->Presets_Preset_No(4), {435, 331}}, {sounds->Presets_Preset_No(6), {748, 331}},
            {sounds->Presets_Radio_Button_Relais(6), {782, 487}}, {sounds->Presets_Btn_Expression_Delete(1), {870, 381}},
            {rig->Rig_Btn_Update_Rig(), {406, 50}}, {w->ScrollBar_vertical(), {994, 0}}};
        // Relative to the canvas, which the first resize moves from its design top of -1 to 0.
        const QPoint canvas = Platform::Window_Position(w->Canvas_Easy_Setup()) - QPoint(0, -1);
        // Subtracting the offset brings a measured place back to the design's coordinates. A
        // canvas now at (0, 0) gives an offset of (0, 1), so a control found at y 135 is compared
        // as 134. The scroll bar does not move with the canvas and is compared as measured: 1010
        // wide less 16 for the bar puts it at 994.
        for (const auto& [control, point] : at)
            QCOMPARE(Platform::Window_Position(control) - (control == w->ScrollBar_vertical() ? QPoint() : canvas), point);
    }

    void constructorFillsTheChoosers()
    {
        auto* makers = rig->Rig_Device_Manufacturer();
        QCOMPARE(makers->List_Count(), 2);
        QCOMPARE(makers->List(1), QStringLiteral("Maker B"));
        QCOMPARE(makers->List_Index(), 0);
        // These are the models of the maker in row 0, not of the whole catalogue: the generic
        // maker has two and "Maker B" three.
        QCOMPARE(rig->Rig_Device_Model()->List_Count(), 2);
        QCOMPARE(rig->Rig_Device_Model()->List_Index(), 0);
        auto* fc = rig->Rig_FC1_Model();
        QCOMPARE(fc->List_Count(), 5);
        QCOMPARE(fc->List(4), QStringLiteral("MIDI IN"));
        // The tag holds the controller's model number, which is not the row: row 0 carries 5 and
        // row 4 carries 0. Code that needs the number has to read the tag.
        QCOMPARE(fc->Row_Tag(0).toInt(), 5);
        QCOMPARE(fc->Row_Tag(4).toInt(), 0);
        QCOMPARE(w->FC_1_Midi_Channel, quint8(15));
        QCOMPARE(w->Invalid_Row_Num, -1);
        // Building the window selects rows in several choosers, and those selections must not
        // count as edits by the user.
        QVERIFY(!w->Save_Mark());
        QVERIFY(!w->Update_Mark());
    }

    // --- Device list ---

    void newRenameDeleteThroughTheDialogs()
    {
        // The answer has to be waiting before the push, because Push comes back only when the
        // dialog is done; the checks that follow read the finished result.
        Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Amp"));
        rig->Rig_PushButton_New()->Push();
        Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Delay"));
        rig->Rig_PushButton_New()->Push();
        QCOMPARE(names(), QStringList({"Amp", "Delay"}));
        QCOMPARE(list()->List_Count(), 2);
        QCOMPARE(list()->List_Index(), 1);  // the new device is selected and shown
        QCOMPARE(list()->Cell(1, 0), QStringLiteral("2"));
        QCOMPARE(rig->Rig_Text_2()->Text(), QStringLiteral("Delay Settings"));
        QVERIFY(rig->Rig_Placard_4()->isEnabled());
        QVERIFY(rig->Rig_Btn_Update_Rig()->isEnabled());
        // The second device comes with channel 1, so it does not start on a channel that
        // channelAlreadyUsedIsRefused would turn down for a user.
        QCOMPARE(rig->Rig_Device_MIDI_Ch()->List_Index(), 1);
        QCOMPARE(rig->Rig_Text_Slots_used()->Text(), QStringLiteral("Slots used: 2/8"));
        QVERIFY(w->Save_Mark());
        QVERIFY(!w->Update_Mark());

        // Cancelled New adds nothing and beeps.
        Window_StringInputDialog::Queue_Answer_Cancel();
        rig->Rig_PushButton_New()->Push();
        QCOMPARE(App().Device_Settings_Array.size(), 2);
        // The counter covers the test from its start, so 1 also says that the two successful
        // additions before it made no beep.
        QCOMPARE(Platform::Seam::Beep_Count(), 1);

        // Rename the selected device; the caption keeps the old name until the selection changes.
        Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Echo"));
        rig->Rig_PushButton_Rename()->Push();
        QCOMPARE(names(), QStringList({"Amp", "Echo"}));
        QCOMPARE(list()->Cell(1, 1), QStringLiteral("Echo"));
        QCOMPARE(rig->Rig_Text_2()->Text(), QStringLiteral("Delay Settings"));

        // Delete asks; Cancel keeps the device, Delete removes it and selects the first row.
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);
        rig->Rig_PushButton_Delete()->Push();
        QCOMPARE(App().Device_Settings_Array.size(), 2);
        // The question quotes the name as stored after the rename, although the panel's caption
        // still reads "Delay Settings" at this point.
        QCOMPARE(Platform::Seam::Asked_Messages().last(), QStringLiteral("Are you sure to delete the Device \"Echo\" ?"));
        // Default stands for the Delete button of this question. The deleted row was the last one,
        // so its position no longer exists and the selection moves to row 0.
        Platform::Seam::Queue_Answer(Platform::Answer::Default);
        rig->Rig_PushButton_Delete()->Push();
        QCOMPARE(names(), QStringList({"Amp"}));
        QCOMPARE(list()->List_Index(), 0);
        QCOMPARE(rig->Rig_Text_2()->Text(), QStringLiteral("Amp Settings"));
        QCOMPARE(rig->Rig_Text_Slots_used()->Text(), QStringLiteral("Slots used: 1/8"));
        // The flag must be down again once the question is answered.
        QVERIFY(!App().Flag_PopUp_Message);

        // A new device after the delete gets an ID never used before.
        Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Tuner"));
        rig->Rig_PushButton_New()->Push();
        // "Amp" and "Delay" took the IDs 1 and 2. The delete freed 2, yet the next device gets 3,
        // so a reference by ID, such as a pedal's Rel_Device_ID, cannot come to mean a different
        // device. A delete therefore must not lower the counter; a rebuild of the list sets it
        // anew, as rebuildKeepsPositionAndHighestID shows.
        QCOMPARE(App().Device_Settings_Array.last()->ID, 3u);

        // Deleting the last device empties the list and the panel.
        list()->Set_List_Index(0);
        // "Amp" and "Tuner" are left, and each delete asks once, so one answer is queued for each
        // push.
        Platform::Seam::Queue_Answer(Platform::Answer::Default);
        rig->Rig_PushButton_Delete()->Push();
        Platform::Seam::Queue_Answer(Platform::Answer::Default);
        rig->Rig_PushButton_Delete()->Push();
        QCOMPARE(list()->List_Count(), 0);
        QVERIFY(!rig->Rig_Placard_4()->isEnabled());
        QVERIFY(!rig->Rig_Btn_Update_Rig()->isEnabled());
        QCOMPARE(rig->Rig_Text_2()->Text(), QStringLiteral("Selected Device Settings"));
    }

    void newRefusedWhenSlotsAreFull()
    {
        for (int i = 0; i < 6; ++i)
            Device(quint32(i + 1), QStringLiteral("D%1").arg(i), byte(i));
        rig->Rig_Rebuild_Listbox_Devices();
        App().Flag_Opening_File = true;  // set the pedal modes as a file open would
        rig->Rig_FC1_Exp_Pedal1_Operation_Mode()->Set_List_Index(2);
        rig->Rig_FC1_Exp_Pedal2_Operation_Mode()->Set_List_Index(3);
        App().Flag_Opening_File = false;
        // Six devices take six slots, and the pedal modes 2 and 3 take one each: 6 + 1 + 1 = 8,
        // the limit. The count thus depends on the pedals as well as on the length of the device
        // list.
        QCOMPARE(w->Rig_Slots_used, quint8(8));
        rig->Rig_PushButton_New()->Push();  // no dialog: the seam would have counted a driver
        QCOMPARE(App().Device_Settings_Array.size(), 6);
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        // One pedal back to "None" frees a slot.
        rig->Rig_FC1_Exp_Pedal1_Operation_Mode()->Set_List_Index(0);
        Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Seventh"));
        rig->Rig_PushButton_New()->Push();
        // With the first pedal at mode 0 the count falls to 7, and the new device brings it back
        // to 8: seven devices and the second pedal.
        QCOMPARE(App().Device_Settings_Array.size(), 7);
    }

    void pedalModeOverTheLimitIsUndone()
    {
        for (int i = 0; i < 8; ++i)
            Device(quint32(i + 1), QStringLiteral("D%1").arg(i), byte(i));
        rig->Rig_Rebuild_Listbox_Devices();
        // The limit is judged by the slot count, so it is brought to 8 for the eight records
        // before a pedal mode is tried.
        rig->Rig_Recalculate_Slots_Used();
        auto* pedal = rig->Rig_FC1_Exp_Pedal1_Operation_Mode();
        // Mode 2 would need a ninth slot. The handler beeps and puts the chooser back to row 0,
        // and the pedal's record must not have kept the refused mode.
        pedal->Set_List_Index(2);
        QCOMPARE(pedal->List_Index(), 0);
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(rig->Rig_Text_Slots_used()->Text(), QStringLiteral("Slots used: 8/8"));
        QCOMPARE(App().Expression_Pedal_Settings_Array[0]->Operation_Mode_ID, byte(0));
        pedal->Set_List_Index(1);  // mode 1 takes no slot
        QCOMPARE(App().Expression_Pedal_Settings_Array[0]->Operation_Mode_ID, byte(1));
    }

    void rebuildKeepsPositionAndHighestID()
    {
        // The IDs are out of order on purpose. The highest, 7, is neither the last nor equal to
        // the number of devices, so a counter taken from the last record (5) or from the size (3)
        // would fail.
        Device(3, "A", 0);
        Device(7, "B", 1);
        Device(5, "C", 2);
        App().Highest_Device_Index_Number = 99;
        rig->Rig_Rebuild_Listbox_Devices();
        QCOMPARE(list()->List_Count(), 3);
        // Rows follow the order of the array, and the tag carries the device's ID. The first
        // column shows the position counted from 1, so the device with ID 5 in the third row reads
        // "3".
        QCOMPARE(list()->Row_Tag(1).toUInt(), 7u);
        QCOMPARE(list()->Cell(2, 0), QStringLiteral("3"));
        // The rebuild works the counter out from the records present, so the 99 set before it is
        // brought down to 7 and not kept as a larger value.
        QCOMPARE(App().Highest_Device_Index_Number, 7);
        QCOMPARE(list()->List_Index(), 0);
        // The middle row deleted: the middle position, now the former third device, stays selected.
        list()->Set_List_Index(1);
        Platform::Seam::Queue_Answer(Platform::Answer::Default);
        rig->Rig_PushButton_Delete()->Push();
        QCOMPARE(list()->List_Index(), 1);
        QCOMPARE(list()->Cell(1, 1), QStringLiteral("C"));
        QCOMPARE(rig->Rig_Text_2()->Text(), QStringLiteral("C Settings"));
    }

    void headingsNeverReorderTheRows()
    {
        Device(1, "Zeta", 0);
        Device(2, "Alpha", 1);
        rig->Rig_Rebuild_Listbox_Devices();
        // The names run against the alphabet, so a sort by this column would put "Alpha" on top. A
        // row's position stands for the device's place in the array, and sorting the display would
        // break that link.
        list()->Press_Header(1);
        QCOMPARE(list()->Cell(0, 1), QStringLiteral("Zeta"));
        QCOMPARE(list()->Cell(1, 0), QStringLiteral("2"));
    }

    void dragReorderMovesTheModelOnly()
    {
        const auto a = Device(1, "A", 0, 0), b = Device(2, "B", 1, 1), c = Device(3, "C", 2, 2), d = Device(4, "D", 3, 3);
        rig->Rig_Rebuild_Listbox_Devices();
        // The drag is played in three parts. The click notes the row picked up, 2; the selected
        // row then stands for the place of the drop, 0; the drop handler moves the record from the
        // first to the second. Without the click it would not know the source row.
        Platform::Event_Args click;
        click.row = 2;
        rig->Rig_Listbox_Devices_CellClick(list(), click);
        list()->Set_List_Index(0);  // the list has put the dragged row at its new place
        Platform::Event_Args drop;
        rig->Rig_Listbox_Devices_DropObject(list(), drop);
        // Moving index 2 to index 0 shifts the records between them down by one: A, B, C, D
        // becomes C, A, B, D. This is a move, not a swap, which would give C, B, A, D.
        QCOMPARE(App().Device_Settings_Array, (RefList<Device_Settings>{c, a, b, d}));
        // The test only selected row 0 and moved no row's text, so the new name and number in it
        // show that the handler refreshes the rows from the model.
        QCOMPARE(list()->Cell(0, 1), QStringLiteral("C"));
        QCOMPARE(list()->Cell(0, 0), QStringLiteral("1"));
        QCOMPARE(list()->List_Index(), 0);
        // The place stored for the unit is still 2 although C is now first. A drag changes the
        // order in the model and leaves the stored places alone.
        QCOMPARE(c->Order_Stored_in_Zubrak, 2u);
        QVERIFY(w->Save_Mark());
        QVERIFY(!w->Update_Mark());
    }

    void inPlaceRename()
    {
        const auto a = Device(1, "Amp", 0);
        rig->Rig_Rebuild_Listbox_Devices();
        // The three handlers are called in the order in which an edit raises them: focus, text
        // change, end of edit. Column 1 is the name; column 0 holds the running number.
        Platform::Event_Args cell;
        cell.row = 0;
        cell.column = 1;
        rig->Rig_Listbox_Devices_CellGotFocus(list(), cell);
        // An empty name is refused.
        list()->Set_Cell(0, 1, QString());
        rig->Rig_Listbox_Devices_CellTextChange(list(), cell);
        rig->Rig_Listbox_Devices_CellAction(list(), cell);
        // A refusal has to leave no trace: the cell shows the old name again, the record is as
        // before and Save is not marked. The beep is the user's only sign.
        QCOMPARE(list()->Cell(0, 1), QStringLiteral("Amp"));
        QCOMPARE(a->Name, QStringLiteral("Amp"));
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QVERIFY(!w->Save_Mark());
        // A long name is stored whole.
        const QString long_name = QStringLiteral("A name of twenty ch");
        list()->Set_Cell(0, 1, long_name);
        rig->Rig_Listbox_Devices_CellTextChange(list(), cell);
        rig->Rig_Listbox_Devices_CellAction(list(), cell);
        QCOMPARE(a->Name, long_name);
        QVERIFY(w->Save_Mark());
    }

    // --- Selected-device panel ---

    void channelAlreadyUsedIsRefused()
    {
        const auto a = Device(1, "A", 0);
        const auto b = Device(2, "B", 1);
        rig->Rig_Rebuild_Listbox_Devices();
        list()->Set_List_Index(1);
        QVERIFY(!w->Save_Mark());  // showing a device is no edit
        // The window remembers the channel of the device shown. It is the value the chooser goes
        // back to when a choice is refused.
        QCOMPARE(w->Last_Selected_MIDI_CH, quint8(1));
        // Channel 0 belongs to A, so the choice is undone: one beep, the chooser back at row 1 and
        // B's record unchanged. The next choice, channel 2, is free and is stored.
        rig->Rig_Device_MIDI_Ch()->Set_List_Index(0);
        QCOMPARE(rig->Rig_Device_MIDI_Ch()->List_Index(), 1);
        QCOMPARE(b->Midi_Channel, byte(1));
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        rig->Rig_Device_MIDI_Ch()->Set_List_Index(2);
        QCOMPARE(b->Midi_Channel, byte(2));
        QVERIFY(w->Save_Mark());
        QVERIFY(!w->Update_Mark());
        QCOMPARE(a->Midi_Channel, byte(0));
    }

    void specialFunctionBitsAreRebuiltFromTheBoxes()
    {
        const auto d = Device(1, "A", 0);
        // 9 is 8 + 1: bit 0, which has a check box, and bit 3, which has none, as there are three
        // boxes worth 1, 2 and 4. Showing the device leaves the value alone. The first click
        // builds it anew from the boxes, 1 + 2 = 3, and the 8 is gone; clearing box 0 then leaves
        // 2.
        d->Special_Function = 9;
        rig->Rig_Rebuild_Listbox_Devices();
        QCOMPARE(d->Special_Function, byte(9));  // showing keeps it
        QVERIFY(rig->Rig_Device_Special_Function(0)->Value());
        rig->Rig_Device_Special_Function(1)->Set_Value(true);
        QCOMPARE(d->Special_Function, byte(3));
        rig->Rig_Device_Special_Function(0)->Set_Value(false);
        QCOMPARE(d->Special_Function, byte(2));
        // Element 1 is the box captioned 32, so setting it turns on bank select by controller 32
        // in the record.
        rig->Rig_Device_Bank_Select_CC_No(1)->Set_Value(true);
        QVERIFY(d->Uses_CC_32_as_Bank_Select);
        rig->Rig_Device_Lowest_Bank_No()->Set_List_Index(5);
        QCOMPARE(d->Lowest_Bank_Select_No, byte(5));
    }

    void modelChoiceAppliesTheCatalogueDefaults()
    {
        const auto d = Device(1, "Amp", 0);
        d->Lowest_Preset_No = 1;
        rig->Rig_Rebuild_Listbox_Devices();
        // A change of maker refills the model chooser and applies the model in row 0, so this one
        // call sets maker, model, numbering, bank select and the captions of the check boxes.
        rig->Rig_Device_Manufacturer()->Set_List_Index(1);  // its first model is applied
        QCOMPARE(d->Manufacturer_ID, byte(1));
        QCOMPARE(d->Model_ID, byte(0));
        QCOMPARE(d->Lowest_Preset_No, byte(1));
        QVERIFY(d->Uses_CC_32_as_Bank_Select);
        QVERIFY(rig->Rig_Device_Bank_Select_CC_No(1)->Value());
        QCOMPARE(rig->Rig_Device_Special_Function(1)->Caption(), QStringLiteral("Slot recall"));
        // A box is visible when the model names its function: two names, so boxes 0 and 1 show and
        // box 2 does not. The numbering chooser hides because "Profile Box" fixes its lowest
        // preset at 1.
        QVERIFY(Platform::Own_Visible(rig->Rig_Device_Special_Function(1)));
        QVERIFY(!Platform::Own_Visible(rig->Rig_Device_Special_Function(2)));
        QVERIFY(!Platform::Own_Visible(rig->Rig_Device_Lowest_Preset_No()));
        rig->Rig_Device_Special_Function(0)->Set_Value(true);

        rig->Rig_Device_Model()->Set_List_Index(1);  // lowest bank 200 has no row: 0
        QCOMPARE(d->Model_ID, byte(1));
        QCOMPARE(d->Lowest_Bank_Select_No, byte(0));
        QCOMPARE(d->Lowest_Preset_No, byte(0));
        QVERIFY(!d->Uses_CC_32_as_Bank_Select);
        QCOMPARE(d->Special_Function, byte(1));  // a hidden box that was set keeps its bit

        // The generic model's 255 means no fixed number, so the chooser comes back. It shows row
        // 0, the 0 which the model before left in the record.
        rig->Rig_Device_Manufacturer()->Set_List_Index(0);  // generic: the numbering is offered
        QVERIFY(Platform::Own_Visible(rig->Rig_Device_Lowest_Preset_No()));
        QCOMPARE(rig->Rig_Device_Lowest_Preset_No()->List_Index(), 0);
        QVERIFY(!Platform::Own_Visible(rig->Rig_Device_Special_Function(0)));
    }

    // A file does not carry a device's bank select: opened, the device takes its model's again, so
    // the rig rebuilt after Save As and File > Open sends its banks as before.
    void bankSelectOutlivesSaveAndOpen()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Real files are switched on for this test alone. The scope guard switches them off again
        // on whatever way the test ends, including the early return of a failed check.
        Platform::Seam::Enable_Files(true);
        const auto files_back = qScopeGuard([] { Platform::Seam::Enable_Files(false); });
        const auto amp = Device(1, "Amp", 0);
        const auto synth = Device(2, "Synth", 1, 1);
        rig->Rig_Rebuild_Listbox_Devices();
        // The panel edits the selected device, so the row has to be chosen before the maker and
        // the model. The second device goes through the maker's first model, with controller 32,
        // before "Bank Box" replaces those defaults.
        list()->Set_List_Index(0);
        rig->Rig_Device_Manufacturer()->Set_List_Index(1);  // "Profile Box": banks on controller 32
        list()->Set_List_Index(1);
        rig->Rig_Device_Manufacturer()->Set_List_Index(1);
        rig->Rig_Device_Model()->Set_List_Index(2);  // "Bank Box": banks from 5
        QVERIFY(amp->Uses_CC_32_as_Bank_Select);
        QCOMPARE(synth->Lowest_Bank_Select_No, byte(5));
        // Rebuilds the rig offline and returns the eight bytes from offset 48 of the basic
        // settings, where the bank select ends up. The two answers are queued in the order of the
        // two questions. Clearing the seam afterwards keeps these questions out of the later check
        // that opening the file asked nothing.
        auto rebuilt = [this] {
            Platform::Seam::Queue_Answer(Platform::Answer::Cancel);   // "Work offline"
            Platform::Seam::Queue_Answer(Platform::Answer::Default);  // not connected: rebuild again later
            rig->Rig_Rebuild_Guitar_Rig();
            Platform::Seam::Clear();
            const auto& basic = App().Basic_Settings_Array;
            return QByteArray(reinterpret_cast<const char*>(basic.data()) + 48, 8);
        };
        const QByteArray before = rebuilt();
        // "Amp" uses controller 32 and counts its banks from 0, which gives 0x80. The check makes
        // sure that the comparison after the reopening is not one of two empty tables.
        QCOMPARE(int(quint8(before[0])), 0x80);

        const QString path = dir.filePath(QStringLiteral("Banks.hcf"));
        QVERIFY(!Save_As_With_Mouse(w, path).isEmpty());
        QVERIFY(Open_With_Mouse(w, path));
        QVERIFY2(Platform::Seam::Asked_Messages().isEmpty(), qPrintable(Platform::Seam::Asked_Messages().join('\n')));
        // The array is read again after the opening; amp and synth still point to the records from
        // before it and would say nothing about the file's contents.
        const auto& devices = App().Device_Settings_Array;
        QCOMPARE(devices.size(), 2);
        QVERIFY(devices[0]->Uses_CC_32_as_Bank_Select);
        QCOMPARE(devices[1]->Lowest_Bank_Select_No, byte(5));
        // Compared as hexadecimal text so that a failure prints readable bytes.
        QCOMPARE(rebuilt().toHex(' '), before.toHex(' '));
        list()->Set_List_Index(1);
        QCOMPARE(rig->Rig_Device_Lowest_Bank_No()->List_Index(), 5);
    }

    void showingADeviceChangesNoRecord()
    {
        const auto a = Device(1, "A", 0);
        a->Manufacturer_ID = 1;
        a->Model_ID = 0;
        a->Lowest_Preset_No = 0;  // differs from its model's default
        // 5 is 4 + 1, boxes 0 and 2. The model names only two functions, so box 2 is hidden, yet
        // it has to hold its value, or the next rebuild of the bits from the boxes would lose the
        // 4.
        a->Special_Function = 5;
        const auto b = Device(2, "B", 1);
        b->Lowest_Preset_No = 255;  // no row in the chooser
        b->Lowest_Bank_Select_No = 130;
        rig->Rig_Rebuild_Listbox_Devices();
        // Goes to B and back, so both devices are shown and A is also left once. B's 255 and 130
        // have no row in their choosers, and a chooser without a matching row must not write
        // another value into the record.
        list()->Set_List_Index(1);
        list()->Set_List_Index(0);
        QCOMPARE(a->Lowest_Preset_No, byte(0));
        QCOMPARE(a->Special_Function, byte(5));
        QCOMPARE(rig->Rig_Device_Lowest_Preset_No()->List_Index(), 0);
        QCOMPARE(rig->Rig_Device_Model()->List(0), QStringLiteral("Profile Box"));
        QVERIFY(rig->Rig_Device_Special_Function(2)->Value());
        QVERIFY(!rig->Rig_Device_Special_Function(1)->Value());
        QCOMPARE(b->Lowest_Preset_No, byte(255));
        QCOMPARE(b->Lowest_Bank_Select_No, byte(130));
        QVERIFY(!w->Save_Mark());
    }

    // --- Devices rebuilt from the unit ---

    void devicesFromSlotTablesLinkThePedal()
    {
        auto& app = App();
        // A slot s has its maker at 32 + s and its model at 40 + s, and 255 as maker marks an
        // unused slot. All eight are emptied first, then slot 0 gets maker 0 with model 1, and
        // slot 2 gets maker 1 with model 0, "Profile Box".
        for (int s = 0; s < 8; ++s)
            app.Basic_Settings_Array[32 + s] = 255;
        app.Basic_Settings_Array[32] = 0;
        app.Basic_Settings_Array[40] = 1;
        app.PC_Settings_Array[8] = 5;
        app.Basic_Settings_Array[34] = 1;
        app.Basic_Settings_Array[42] = 0;
        app.PC_Settings_Array[10] = 2;
        app.PC_Settings_Array[6] = 4;
        // Entry 14 is 8 + 6, slot 6, and holds 2, the same value as entry 10 for slot 2. This
        // match links the pedal to the device built from slot 2.
        app.PC_Settings_Array[14] = 2;
        // Says that slot 6 belongs to the pedal with index 0, which is why the link is looked for
        // in the first pedal record below.
        w->Exp_Pedal_Slot_6 = 0;
        w->Flag_Preset_Loading = true;  // the refresh's own fill, as the synchronisation sets it
        rig->Distribute_Device_Settings_received_from_Zubrak();
        // The list's nested fill leaves the outer one on, and the panel still shows the device.
        QVERIFY(w->Flag_Preset_Loading);
        QCOMPARE(list()->List_Index(), 0);
        QCOMPARE(rig->Rig_Text_2()->Text(), list()->Cell(0, 1) + QStringLiteral(" Settings"));
        QCOMPARE(rig->Rig_Device_MIDI_Ch()->List_Index(), int(app.Device_Settings_Array[0]->Midi_Channel));
        QVERIFY(w->Save_Mark());  // the Sounds page's rebuild, its last step, marks Save
        QCOMPARE(list()->List_Count(), 2);
        QCOMPARE(list()->Cell(1, 1), QStringLiteral("Profile Box"));
        // The unused slot 1 leaves no gap in the list: the device from slot 2 is at index 1 but
        // keeps 2 as its stored place.
        QCOMPARE(app.Device_Settings_Array[1]->Order_Stored_in_Zubrak, 2u);
        // The link is by device ID, not by list position or slot, so it holds when the list is
        // reordered.
        QCOMPARE(app.Expression_Pedal_Settings_Array[0]->Rel_Device_ID, app.Device_Settings_Array[1]->ID);
        QCOMPARE(rig->Rig_Text_FC1_Exp_Pedal_Device_Name(0)->Text(), QStringLiteral("Profile Box"));
        QCOMPARE(rig->Rig_Text_Slots_used()->Text(), QStringLiteral("Slots used: 2/8"));
    }

    // --- Tab panel, scrolling and resizing ---

    void tabChangeIsRemembered()
    {
        w->TabPanel_EasySetup()->Set_Value(3);
        QCOMPARE(w->Last_Selected_EasySetup_TabPanel, quint8(3));
        w->TabPanel_EasySetup()->Set_Value(1);
        QCOMPARE(w->Last_Selected_EasySetup_TabPanel, quint8(1));
    }

    // The refresh holds the loading flag over every page's share, so the Songs and Setlists pages
    // fill their lists with it set, whatever the Sounds page's rebuild did before them; each share
    // and the tab change leave the flag as they found it.
    void refreshAndTabChangeHoldTheLoadingFlag()
    {
        KelmiranApp& app = App();
        for (int k = 0; k < 2; ++k) {
            auto song = std::make_shared<Song>();
            song->ID = quint32(k + 1);
            song->Name = QStringLiteral("Song %1").arg(k);
            app.Songs_Array.append(song);
        }
        auto setlist = std::make_shared<Setlist>();
        setlist->ID = 1;
        // 255 marks an unused place in a setlist. Only the first place is filled, with song ID 2,
        // so the list of used songs has one row at the end of the test.
        setlist->Song_ID.fill(255);
        setlist->Song_ID[0] = 2;
        app.Setlists_Array = {setlist};
        // One used sound, placed at array index 5 on purpose: it is row 0 in the list, so a row
        // cannot be taken for an array index.
        app.Presets_Array[5]->Used = true;

        // The Songs page selects its row and the Setlists page fills the available songs with the
        // flag its caller holds.
        QList<bool> songs_seen, setlists_seen;
        Platform::List_Box* songs = w->Songs()->Songs_Listbox_SongList();
        Platform::List_Box* available = w->Setlists()->Setlist_Listbox_All_Songs();
        // The probes write into lists local to this test, while their context object, the test
        // class, lives on. The destructor cuts them off, also when a failed check returns early.
        // Declared after the lists, it runs before they are destroyed.
        struct Connections {
            QList<QMetaObject::Connection> all;
            ~Connections()
            {
                for (const auto& c : all)
                    QObject::disconnect(c);
            }
        } probes;
        probes.all << connect(songs, &QTreeWidget::itemSelectionChanged, this, [&] { songs_seen << w->Flag_Preset_Loading; })
                   << connect(available->model(), &QAbstractItemModel::rowsInserted, this,
                              [&] { setlists_seen << w->Flag_Preset_Loading; });

        // The application's refresh goes to the window last selected; 1 makes it this one.
        app.m_i_last_selected_window = 1;
        app.Distribute_Settings();
        // Checked first because a list with no entries holds no false either, and the two checks
        // after it would pass although no page had filled anything.
        QVERIFY(!songs_seen.isEmpty() && !setlists_seen.isEmpty());
        QVERIFY2(!songs_seen.contains(false), "the Songs page refreshed with the flag clear");
        QVERIFY2(!setlists_seen.contains(false), "the Setlists page refreshed with the flag clear");
        QCOMPARE(w->Flag_Preset_Loading, false);

        // Both starting values are tried: code that simply cleared the flag at its end would pass
        // with false and fail with true, and code that left it set would do the reverse. Each
        // share has to save the value and put it back.
        for (const bool before : {false, true}) {
            w->Flag_Preset_Loading = before;
            w->Sounds()->Distribute_Settings();
            QCOMPARE(w->Flag_Preset_Loading, before);
            w->Sounds()->Distribute_Selection();
            QCOMPARE(w->Flag_Preset_Loading, before);
            w->Distribute_Settings();
            QCOMPARE(w->Flag_Preset_Loading, before);
        }
        w->Flag_Preset_Loading = false;
        // The window's refresh shows the selected sound and song although it holds the flag.
        QCOMPARE(w->Sounds()->Presets_Listbox_Presets()->List_Index(), 0);
        QVERIFY(w->Sounds()->Presets_Placard_3()->isEnabled());

        for (const int tab : {w->Songs()->Tab(), w->Setlists()->Tab()}) {
            songs_seen.clear();
            setlists_seen.clear();
            w->TabPanel_EasySetup()->Set_Value(tab);
            QCOMPARE(w->TabPanel_EasySetup()->Value(), tab);
            // Only the page being shown has to fill its list, so the probe to look at depends on
            // the tab. The flag is then checked for both, as either may have been refreshed.
            QVERIFY(!(tab == w->Songs()->Tab() ? songs_seen : setlists_seen).isEmpty());
            QVERIFY2(!songs_seen.contains(false) && !setlists_seen.contains(false),
                     "a page filled its list on a tab change with the flag clear");
            QCOMPARE(w->Flag_Preset_Loading, false);
        }
        // The tab change showed the selected setlist's songs.
        QCOMPARE(w->Setlists()->Setlist_Listbox_Used_Songs()->List_Count(), 1);
    }

    // A resize refreshes the canvas (greyed and enabled again): the control being typed in keeps the
    // keyboard, its caret and its text (a relay's name field; a sound's name in the list, whose cell
    // editor stays open), and hears no focus change until the user leaves it, which stores the value.
    void typingGoesOnThroughResizes_data()
    {
        QTest::addColumn<bool>("cell");
        QTest::newRow("relay A-1's name on the Sounds page") << false;
        QTest::newRow("a sound's name in the list") << true;
    }
    void typingGoesOnThroughResizes()
    {
        QFETCH(bool, cell);
        KelmiranApp& app = App();
        app.Presets_Array[0]->Used = true;
        app.Presets_Array[0]->Name = QStringLiteral("Clean");
        // The field has to start empty, so that its text is later exactly what was typed.
        app.R_Names_Array[0].clear();
        app.m_i_last_selected_window = 1;
        app.Distribute_Settings();
        // The menu bar takes its height from the window, so show_at adds it to make the content,
        // not the window, the wanted size. The events are processed at once, so that the resize
        // has been handled before typing goes on.
        const int bar = w->height() - w->centralWidget()->height();
        const auto show_at = [this, bar](int width, int height) {
            w->resize(width, height + bar);
            QCoreApplication::processEvents();
            QCOMPARE(w->centralWidget()->size(), QSize(width, height));
        };
        w->show();
        show_at(1010, 560);
        // Qt gives the keyboard focus to a control of an active window only, and the checks below
        // depend on it.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTabBar* tabs = w->TabPanel_EasySetup()->Tab_Bar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(sounds->Tab()).center());
        QCOMPARE(w->TabPanel_EasySetup()->Value(), sounds->Tab());
        QWindow* window = w->windowHandle();
        // The keys go to the window and not to a control, so Qt passes them to whatever has the
        // focus. If a resize took the focus away, the letters after it would be absent from the
        // text.
        const auto type = [window](const char* keys) {
            for (const char* k = keys; *k; ++k)
                QTest::keyClick(window, *k);
        };

        Platform::Text_Field* field = sounds->Presets_Textfield_Relais(0);
        Platform::List_Box* list = sounds->Presets_Listbox_Presets();
        QStringList heard;
        // Notes each focus change of the relay field in order. The probe only listens: the page's
        // own handling has to go on as well, since leaving the field stores the name.
        for (const char* event : {"GotFocus", "LostFocus"})
            field->Bind(QString::fromLatin1(event), [&heard, event](QWidget*, Platform::Event_Args&) {
                heard << QString::fromLatin1(event);
                return false;
            });
        // A QPointer turns null when the editor is deleted, so a closed editor can be detected
        // later without touching a dead object.
        QPointer<QLineEdit> editor;
        if (cell) {
            const QRect name = list->visualRect(list->model()->index(0, 1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, name.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, name.center());
            QTRY_VERIFY(list->Cell_Editor());
            editor = list->Cell_Editor();
            QVERIFY(editor->hasFocus());
            // The user types once the click that would start an edit of a selected row is over.
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        } else {
            QVERIFY(field->isVisible() && field->isEnabled());
            QCOMPARE(field->Text(), QString());
            QTest::mouseClick(window, Qt::LeftButton, {}, field->mapTo(w, field->rect().center()));
            // The click gives one focus event. The list must still hold just this one after both
            // resizes.
            QCOMPARE(heard, QStringList{"GotFocus"});
        }
        // The name cell's editor has its caret after the name.
        const QString typed = cell ? QStringLiteral("CleanABCDEF") : QStringLiteral("ABCDEF");
        QLineEdit* typed_into = cell ? static_cast<QLineEdit*>(editor.data()) : field;
        type("AB");
        // Four letters are still to come, so the expected text is the final one without its last
        // four: "CleanAB" in the cell, "AB" in the field.
        QCOMPARE(typed_into->text(), typed.left(typed.size() - 4));
        // Smaller than the page in both directions, so the scroll bars come into use, and "CD" is
        // typed in that state. "EF" follows after the return to full size.
        show_at(900, 480);
        QVERIFY(w->ScrollBar_horizontal()->maximum() > 0);  // the window's resize handling ran
        type("CD");
        show_at(1010, 560);
        type("EF");
        if (cell) {
            // The same editor object has to be open, not one opened anew, which would have lost
            // the caret and the text not yet stored.
            QVERIFY2(editor && list->Cell_Editor() == editor, "the cell editor closed");
            QCOMPARE(editor->text(), typed);
            // The name reaches the model only when the edit ends. Until Return is pressed the
            // record keeps the old one.
            QCOMPARE(app.Presets_Array[0]->Name, QStringLiteral("Clean"));
            QTest::keyClick(window, Qt::Key_Return);
            QTRY_VERIFY(!list->Cell_Editor());
            QCOMPARE(list->Cell(0, 1), typed);
            QCOMPARE(app.Presets_Array[0]->Name, typed);
            return;
        }
        QCOMPARE(field->Text(), typed);
        QCOMPARE(heard, QStringList{"GotFocus"});
        Platform::Text_Field* next = sounds->Presets_Textfield_Relais(1);
        // A click into the next field is what ends the edit: the first LostFocus arrives now, and
        // with it the name is stored for relay 0.
        QTest::mouseClick(window, Qt::LeftButton, {}, next->mapTo(w, next->rect().center()));
        QCOMPARE(heard, QStringList({"GotFocus", "LostFocus"}));
        QCOMPARE(app.R_Names_Array[0], QStringLiteral("ABCDEF"));
    }

    void smallerWindowScrollsInEightPointSteps()
    {
        QWidget* content = w->centralWidget();
        QWidget* tabs = w->TabPanel_EasySetup();
        const QPoint home = tabs->pos();
        content->resize(994, 400);
        // The page is 1010 by 560, so 16 points are cut off across and 160 down. A cut of n points
        // gives n / 8 in whole numbers plus 1 steps, and no steps when n is 0: 16 / 8 + 1 = 3 and
        // 160 / 8 + 1 = 21.
        QCOMPARE(w->ScrollBar_horizontal()->maximum(), 3);
        QCOMPARE(w->ScrollBar_vertical()->maximum(), 21);
        // The canvas gives up 15 points for each scroll bar: 994 - 15 = 979 and 400 - 15 = 385.
        // The bars are 16 thick, so they overlap the canvas by one point, and each is 16 shorter
        // than the content to leave the corner free.
        QCOMPARE(w->Canvas_Easy_Setup()->size(), QSize(979, 385));
        QCOMPARE(w->ScrollBar_horizontal()->width(), 978);
        QCOMPARE(w->ScrollBar_vertical()->height(), 384);
        QCOMPARE(w->ScrollBar_vertical()->x(), 994 - 16);

        w->ScrollBar_vertical()->setValue(3);
        QCOMPARE(tabs->pos(), home + QPoint(0, -24));
        // Going back from 3 to 1 gives -8 and not a further step from -24: the place follows from
        // the bar's value alone, and repeated scrolling adds up no error.
        w->ScrollBar_vertical()->setValue(1);
        QCOMPARE(tabs->pos(), home + QPoint(0, -8));
        QCOMPARE(w->Last_ScrollValue_vertical, 1);
        w->ScrollBar_horizontal()->setValue(2);
        QCOMPARE(tabs->pos(), home + QPoint(-16, -8));

        // Back at full size the content is back in place.
        content->resize(1010, 560);
        QCOMPARE(w->ScrollBar_horizontal()->maximum(), 0);
        QCOMPARE(w->ScrollBar_vertical()->maximum(), 0);
        QCOMPARE(tabs->pos(), home);
        QCOMPARE(w->Canvas_Easy_Setup()->geometry(), QRect(0, 0, 995, 545));
    }

    void scrollMaxima_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("down");
        // The rows sit around the edges of the rule n / 8 + 1. One point cut off already gives a
        // step; 7 points (1003) still give 1 and 8 points (1002, or 552 down) give 2; nothing cut
        // off gives 0. The last row is 946 / 8 = 118 and 496 / 8 = 62, each plus 1.
        QTest::newRow("1009 x 559") << 1009 << 559 << 1 << 1;
        QTest::newRow("1003 x 552") << 1003 << 552 << 1 << 2;
        QTest::newRow("1002 x 560") << 1002 << 560 << 2 << 0;
        QTest::newRow("64 x 64") << 64 << 64 << 119 << 63;
    }
    void scrollMaxima()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        w->centralWidget()->resize(width, height);
        QTEST(w->ScrollBar_horizontal()->maximum(), "across");
        QTEST(w->ScrollBar_vertical()->maximum(), "down");
    }

    // With no row left the panel falls back to the first model while showing nothing; a new
    // device of that model then raises no model change, yet the panel must show its model, not
    // the boxes of the device deleted before.
    void showingADeviceAppliesItsModel()
    {
        const auto box = Device(1, "Box", 0);
        box->Manufacturer_ID = 1;  // "Profile Box": two special functions, numbering fixed
        rig->Rig_Rebuild_Listbox_Devices();
        // The starting state has to differ from the generic model's, or leftovers of the deleted
        // device could not be told from a right display.
        QVERIFY(Platform::Own_Visible(rig->Rig_Device_Special_Function(1)));
        QVERIFY(!Platform::Own_Visible(rig->Rig_Device_Lowest_Preset_No()));

        // The buttons are pressed with real mouse clicks here, so the window has to be on the
        // screen first.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Platform::Seam::Queue_Answer(Platform::Answer::Default);
        QTest::mouseClick(rig->Rig_PushButton_Delete(), Qt::LeftButton);
        QCOMPARE(list()->List_Count(), 0);
        Window_StringInputDialog::Queue_Answer_OK(QStringLiteral("Amp"));
        QTest::mouseClick(rig->Rig_PushButton_New(), Qt::LeftButton);

        QCOMPARE(names(), QStringList({"Amp"}));
        QCOMPARE(App().Device_Settings_Array[0]->Manufacturer_ID, byte(0));
        for (int k = 0; k < 3; ++k)
            QVERIFY2(!Platform::Own_Visible(rig->Rig_Device_Special_Function(k)), qPrintable(QString::number(k)));
        QVERIFY(Platform::Own_Visible(rig->Rig_Text_Lowest_Preset_No()));
        QVERIFY(Platform::Own_Visible(rig->Rig_Device_Lowest_Preset_No()));
        // The deleted device's boxes must not find their way into the new record either.
        QCOMPARE(App().Device_Settings_Array[0]->Special_Function, byte(0));
    }

    // --- Window ---

    // The accessor hands out the window while it is being built, so code reached from its
    // constructor finds it instead of making a second one.
    void accessorFindsTheWindowBeingBuilt()
    {
        // Discards the window made by init so that the next call of the accessor builds a new one.
        // From here on rig and sounds point to pages of the old window and must not be used; only
        // w is renewed.
        Window_Easy_Setup_Discard();
        // Installed on the application, it sees the events of all objects and acts on the first
        // child added to the window. At that moment the constructor is still running. The object
        // counts as a Window_Easy_Setup only once its own constructor body has begun, since the
        // base constructors report their own classes.
        struct Probe : QObject {
            QObject* seen = nullptr;
            bool asked = false;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (!asked && event->type() == QEvent::ChildAdded && watched->inherits("Window_Easy_Setup")) {
                    // Set before the accessor is called, so that children added during that call
                    // do not ask a second time.
                    asked = true;
                    seen = Window_Easy_Setup();
                }
                return false;
            }
        } probe;
        qApp->installEventFilter(&probe);
        w = Window_Easy_Setup();
        qApp->removeEventFilter(&probe);
        // Without this the comparison after it could fail, or seem to mean something, although the
        // probe had not run.
        QVERIFY(probe.asked);
        QCOMPARE(probe.seen, static_cast<QObject*>(w));
        int windows = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            windows += top->inherits("Window_Easy_Setup") ? 1 : 0;
        QCOMPARE(windows, 1);
    }

    // The window shown takes the left and top of the window left and the size of its content (each
    // window keeps its own menu bar above it), both ways; the switch puts back the opening flag it
    // found.
    void switchingWindowsCarriesPlaceAndSizeAndTheOpeningFlag()
    {
        QList<bool> opening_during;
        Window_Main_Class* advanced = Window_Main();  // built first: it fills its own refresh hook
        Sync::Hooks().Advanced.Distribute_Settings = [&] { opening_during << App().Flag_Opening_File; };
        // The window's own refresh is kept and called by the replacement, so the switch does its
        // usual work while the flag is noted. The advanced window's hook is replaced by one that
        // only notes it.
        const auto easy_refresh = Sync::Hooks().Easy_Setup.Distribute_Settings;
        Sync::Hooks().Easy_Setup.Distribute_Settings = [&, easy_refresh] {
            opening_during << App().Flag_Opening_File;
            easy_refresh();
        };
        App().m_i_last_selected_window = 1;
        const auto bar_height = [](QMainWindow* window) { return window->height() - window->centralWidget()->height(); };

        // Two rounds, with the opening flag off and on before the switch. Places and sizes differ
        // between the rounds and between the two directions, so a window that kept its earlier
        // geometry would be noticed.
        for (const bool opening : {false, true}) {
            App().Flag_Opening_File = opening;
            const QSize easy_content = opening ? QSize(1010, 560) : QSize(820, 430);
            w->move(opening ? 60 : 30, opening ? 20 : 45);
            // The bar's height is added for the window being resized, since the two windows have
            // separate menu bars. What has to match after the switch is the content size, not the
            // window size.
            w->resize(easy_content + QSize(0, bar_height(w)));
            QCOMPARE(w->centralWidget()->size(), easy_content);
            QVERIFY(Choose_With_Mouse(w, w->WindowMenu(), w->WindowAdvancedSettings()));
            QTRY_VERIFY(advanced->isVisible());
            QVERIFY(!w->isVisible());
            QCOMPARE(advanced->pos(), w->pos());
            // Retried for a while because a newly shown window may get its final size a little
            // later.
            QTRY_COMPARE(advanced->centralWidget()->size(), easy_content);
            QCOMPARE(App().Flag_Opening_File, opening);

            const QSize advanced_content = opening ? QSize(640, 380) : QSize(1010, 560);
            advanced->move(opening ? 90 : 15, 70);
            advanced->resize(advanced_content + QSize(0, bar_height(advanced)));
            QCOMPARE(advanced->centralWidget()->size(), advanced_content);
            QVERIFY(Choose_With_Mouse(advanced, advanced->Item(QStringLiteral("WindowMenu")),
                                      advanced->Item(QStringLiteral("WindowEasySetup"))));
            QTRY_VERIFY(w->isVisible());
            QCOMPARE(w->pos(), advanced->pos());
            QTRY_COMPARE(w->centralWidget()->size(), advanced_content);
            QCOMPARE(App().Flag_Opening_File, opening);
        }
        // Two switches in each of two rounds make four refreshes. The flag is on during all four,
        // also in the round where it was off before, so the refresh runs as it would for a file
        // being opened.
        QCOMPARE(opening_during, QList<bool>({true, true, true, true}));
        Sync::Hooks().Advanced.Distribute_Settings = nullptr;
    }

    // The largest window is the whole page plus the menu bar: the scroll bars stay at its edges.
    void largestWindowShowsTheWholePage()
    {
        w->resize(1400, 900);
        // The size asked for is larger than allowed, and Qt cuts it down to the maximum.
        QCOMPARE(w->size(), w->maximumSize());
        QWidget* content = w->centralWidget();
        QCOMPARE(content->size(), QSize(1010, 560));
        QCOMPARE(content->geometry().bottomRight(), w->rect().bottomRight());
        // QRect's right and bottom name the last point inside, so the outer edge of a content 1010
        // wide is 1009.
        QCOMPARE(w->ScrollBar_vertical()->geometry().right(), content->width() - 1);
        QCOMPARE(w->ScrollBar_horizontal()->geometry().bottom(), content->height() - 1);
    }

    // Renders each page to docs/screenshots when KELMIRAN_SCREENSHOTS names the folder.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set");
        // Two devices, so that the list and the panel have something to show in the pictures.
        Device(1, "Amp", 0);
        Device(2, "Delay", 1);
        rig->Rig_Rebuild_Listbox_Devices();
        rig->Rig_Recalculate_Slots_Used();
        QDir().mkpath(folder);
        // The place in this list is the tab's value, 0 for the guitar rig and 1 for the sounds;
        // the loop counts with it, so the order of the names matters.
        const QStringList files = {"easysetup_guitar_rig.png", "easysetup_sounds.png"};
        for (int page = 0; page < files.size(); ++page) {
            w->TabPanel_EasySetup()->Set_Value(page);
            QVERIFY(w->grab().save(folder + QLatin1Char('/') + files[page]));
        }
    }
};

// Supplies main with the application object and runs the private slots as tests. The moc file has
// to be included after the class because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TestEasySetupWindow)
#include "tst_easy_setup_window.moc"
