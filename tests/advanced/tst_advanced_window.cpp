// The Advanced Settings window's frame: construction, fitting to the window size and scrolling, the
// close request, tab changes carrying the preset page, the switch to the Easy Setup window and the
// store steps.
#include "tst_advanced_fixture.h"

#include "advanced/Loops_Page.h"
#include "app/Timers.h"
#include "easysetup/Window_Easy_Setup.h"
#include "platform/Keyboard.h"

#include <QTabBar>
#include <QWindow>

using namespace AdvancedFixture;

class TestAdvancedWindow : public QObject {
    Q_OBJECT

    Window_Main_Class* w = nullptr;

    // Sizes the window so that the content area, without the menu bar, gets the given size. Sizes
    // outside 64 x 64 to 1010 x 560 fail the comparison, since the window's limits clip them. A
    // failed QCOMPARE here leaves only this helper: the test is marked failed, but the calling
    // function runs on.
    void Show_At(int width, int height)
    {
        w->show();
        // A menu bar that isn't shown inside the window takes no height from it and must not be
        // added.
        const int bar = w->menuWidget() && w->menuWidget()->isVisibleTo(w) ? w->menuWidget()->height() : 0;
        w->resize(width, height + bar);
        QCoreApplication::processEvents();
        QCOMPARE(w->centralWidget()->size(), QSize(width, height));
    }

    // Chooses a tab with a click on the tab bar, as the user does.
    void Click_Tab(int tab)
    {
        QTabBar* bar = w->TabPanel_Main()->Tab_Bar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QCOMPARE(w->TabPanel_Main()->Value(), tab);
    }

private slots:
    void init() { w = Fresh_Window(); }
    void cleanup()
    {
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        Window_Main_Class::Use_Layout_Files({});
    }

    void realLayoutsBuildTheFrame()
    {
        // Replaces the window from init() with one built from the default layouts instead of the
        // page fixture. Any layout error there fails with its text as the message.
        w = Fresh_Window(false);
        QVERIFY2(w->Layout_Errors().isEmpty(), qPrintable(w->Layout_Errors().join('\n')));
        const QStringList files = Window_Main_Class::Layout_Files();
        QVERIFY(files.first().endsWith("advanced_frame.json"));
        QVERIFY(files.last().endsWith("advanced_scrollbars.json"));
        Platform::Tab_Panel* tabs = w->TabPanel_Main();
        QCOMPARE(tabs->Page_Count(), 8);
        QCOMPARE(tabs->Caption(0), QStringLiteral("Loops | Switching Outputs"));
        QCOMPARE(tabs->Caption(6), QStringLiteral("Effects Devices"));
        QCOMPARE(tabs->Caption(7), QString());
        QCOMPARE(w->windowTitle(), QStringLiteral("Kelmiran Razavu Vizuzad"));
        QCOMPARE(w->centralWidget()->maximumSize(), QSize(1010, 560));
        QCOMPARE(w->centralWidget()->minimumSize(), QSize(64, 64));
        // The scroll bars lie above the canvas.
        QVERIFY(w->ScrollBar_vertical()->parentWidget() == w->Canvas_Main()->parentWidget());
    }

    void constructionFillsListsAndState()
    {
        QVERIFY2(w->Layout_Errors().isEmpty(), qPrintable(w->Layout_Errors().join('\n')));
        QCOMPARE(Window_Main(), w);  // one instance

        auto* wah = w->Get<Platform::List_Box>("Wah_Listbox_Presets");
        QCOMPARE(wah->List_Count(), 128);
        // Rows are looked up by their tag and not by position, because the list is sorted and a
        // row's place need not equal the preset number.
        for (int preset : {0, 7, 127}) {
            const int row = wah->Find_Row_Tag(preset);
            QVERIFY(row >= 0);
            QCOMPARE(wah->Cell(row, 0), QString::number(preset));
        }
        QCOMPARE(wah->Sorted_Column(), 0);

        struct Row {
            int row;
            QString text;
            int tag;
        };
        const QString cc7 = QStringLiteral("7 ") + App().Default_CC_Names_Array.first()->CC_Name_List->value(7);
        // Rows and tags stop running in step after the plain controller numbers: row 7 carries 7,
        // but row 121 carries 120, row 122 carries 128 and row 130 carries 127. Code using these
        // menus must go by the tag. The two dashed separator rows carry 255.
        for (const char* name : {"FC_AD_1_CC_No", "FC_AD_2_CC_No"}) {
            Platform::Popup_Menu* menu = w->Popup(name);
            QCOMPARE(menu->List_Count(), 131);
            for (const Row& r : {Row{7, cc7, 7}, Row{120, "---------------------", 255},
                                 Row{121, "7 Volume | Value 0 = Tuner", 120}, Row{122, "Kelmiran High Resolution", 128},
                                 Row{123, "---------------------", 255}, Row{130, "Switch 8 (latching)", 127}}) {
                QCOMPARE(menu->List(r.row), r.text);
                QCOMPARE(menu->Row_Tag(r.row).toInt(), r.tag);
            }
        }
        Platform::Popup_Menu* remote = w->Popup("FC_Remote_Switches_CC_No");
        // This menu has the 120 plain entries without the extra ones, so here the last tag does
        // equal its row.
        QCOMPARE(remote->List_Count(), 120);
        QCOMPARE(remote->Row_Tag(119).toInt(), 119);

        // The defaults repeat in groups of eight: the first entry of a group is 99, the fifth is
        // 24 and the others checked are 127. Index 252 is 31 * 8 + 4 and so a fifth entry.
        for (int i : {0, 8, 248})
            QCOMPARE(w->Last_FC_Highest_Values_Array[i], quint16(99));
        for (int i : {4, 12, 252})
            QCOMPARE(w->Last_FC_Highest_Values_Array[i], quint16(24));
        for (int i : {1, 3, 5, 7, 255})
            QCOMPARE(w->Last_FC_Highest_Values_Array[i], quint16(127));

        // The window comes up in the loading state; a change of tab ends it, as
        // tabChangeCarriesThePresetPage() checks.
        QVERIFY(w->Flag_Preset_Loading);
        QCOMPARE(w->Wah_CC_Statusbyte, quint8(0xB0));
        QCOMPARE(w->m_i_last_selected_ftctrlr_listbox_entry, qint64(-1));
        QCOMPARE(w->Last_MIDI_CH, quint8(16));
        MenuBar* bar = MenuBar_Main();
        // In a new window nothing is unsaved, so the two plain save commands start disabled while
        // the "save as" commands are available.
        QVERIFY(!bar->AutoEnable("FileSave"));
        QVERIFY(!bar->AutoEnable("FileSaveWah"));
        for (const char* item : {"FileOpen", "FileSaveAs", "FileReadZubrak", "FileReset", "FileOpenWah", "FileSaveWahAs",
                                 "FilePrint_PageSetup", "FilePrint", "FileQuit", "EditTogglePreset", "WindowEasySetup"})
            QVERIFY2(bar->AutoEnable(item), item);
        // The refresh paths this window owns are wired for the unit synchronisation.
        const Sync::Advanced_Window_Hooks& hooks = Sync::Hooks().Advanced;
        QVERIFY(hooks.Set_Preset_Loading && hooks.Set_Title && hooks.Distribute_Settings
                && hooks.Show_First_Preset_Page && hooks.Rewrite_Preset_Names && hooks.Rewrite_Prog_No_Main);
    }

    void fitsScrollRangesToTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("down");
        QTest::addColumn<QRect>("canvas");
        QTest::addColumn<int>("across_length");
        QTest::addColumn<int>("down_length");
        // The two bars take 15 pixels from each direction, 1010 - 15 = 995 and 560 - 15 = 545, and
        // each bar is one pixel shorter than the canvas beside it.
        QTest::newRow("design size") << 1010 << 560 << 0 << 0 << QRect(0, 0, 995, 545) << 994 << 544;
        // A range is 0 at full size and otherwise the missing pixels divided by 8, plus 1. One
        // pixel short gives 0 + 1 = 1.
        QTest::newRow("1009 wide") << 1009 << 560 << 1 << 0 << QRect(0, 0, 994, 545) << 993 << 544;
        // Exactly 8 pixels short gives 8 / 8 + 1 = 2, so a whole multiple of the step still gets
        // the extra position.
        QTest::newRow("1002 wide") << 1002 << 560 << 2 << 0 << QRect(0, 0, 987, 545) << 986 << 544;
        QTest::newRow("1001 wide") << 1001 << 560 << 2 << 0 << QRect(0, 0, 986, 545) << 985 << 544;
        QTest::newRow("1000 wide") << 1000 << 560 << 2 << 0 << QRect(0, 0, 985, 545) << 984 << 544;
        // Here 946 pixels are missing across and 496 down: 946 / 8 + 1 = 119 and 496 / 8 + 1 = 63,
        // in whole numbers.
        QTest::newRow("smallest") << 64 << 64 << 119 << 63 << QRect(0, 0, 49, 49) << 48 << 48;
    }
    void fitsScrollRangesToTheWindow()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, across);
        QFETCH(int, down);
        QFETCH(QRect, canvas);
        QFETCH(int, across_length);
        QFETCH(int, down_length);
        // Going through the full size first gives every row the same starting point and makes the
        // smaller size arrive as a resize of a window already on screen.
        Show_At(1010, 560);
        Show_At(width, height);
        QCOMPARE(w->ScrollBar_horizontal()->maximum(), across);
        QCOMPARE(w->ScrollBar_vertical()->maximum(), down);
        QCOMPARE(w->Canvas_Main()->geometry(), canvas);
        QCOMPARE(w->ScrollBar_horizontal()->width(), across_length);
        QCOMPARE(w->ScrollBar_vertical()->height(), down_length);
        // The bars keep to the bottom and right edges.
        QCOMPARE(w->ScrollBar_horizontal()->geometry().bottom(), height - 1);
        QCOMPARE(w->ScrollBar_vertical()->geometry().right(), width - 1);
    }

    // The limits are the top-level window's, so the window manager is told them too: a request
    // for more ends at the whole page plus the menu bar, with no blank band around the pages.
    void neverGrowsBeyondThePage()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const int bar = w->menuWidget() && w->menuWidget()->isVisibleTo(w) ? w->menuWidget()->height() : 0;
        QCOMPARE(w->maximumSize(), QSize(1010, 560 + bar));
        QCOMPARE(w->minimumSize(), QSize(64, 64 + bar));
        QVERIFY(w->windowHandle());
        // The native window has to carry the same limit as the widget, since that is the one a
        // window manager goes by when the user drags an edge.
        QCOMPARE(w->windowHandle()->maximumSize(), w->maximumSize());
        w->resize(1300, 800);
        QCoreApplication::processEvents();
        QCOMPARE(w->size(), QSize(1010, 560 + bar));
        QWidget* content = w->centralWidget();
        QCOMPARE(content->size(), QSize(1010, 560));
        // The content and the window must share their bottom right corner; a content area held to
        // its own maximum inside a larger window would leave a gap there.
        QCOMPARE(content->geometry().bottomRight(), w->rect().bottomRight());
        QCOMPARE(w->ScrollBar_vertical()->geometry().right(), content->width() - 1);
        QCOMPARE(w->ScrollBar_horizontal()->geometry().bottom(), content->height() - 1);
        // A request through the window system ends at the same size.
        w->windowHandle()->resize(1300, 800);
        // A resize through the native window may be answered later by the window system, so the
        // size is polled instead of read once.
        QTRY_COMPARE(w->size(), QSize(1010, 560 + bar));
        QCOMPARE(content->size(), QSize(1010, 560));
        // Smaller still works down to the smallest content.
        w->resize(10, 10);
        QCoreApplication::processEvents();
        QCOMPARE(content->size(), QSize(64, 64));
    }

    void scrollsInStepsOfEightAndBackWhenGrown()
    {
        Show_At(960, 560);
        // 50 pixels are missing, and 50 / 8 + 1 = 7.
        QCOMPARE(w->ScrollBar_horizontal()->maximum(), 7);
        QWidget* tabs = w->TabPanel_Main();
        // The unscrolled position is the reference for all later checks. Scrolling sets a position
        // counted from it and doesn't add to the last move: after 5 steps (40 pixels) a value of 2
        // must give 16 pixels, not 56.
        const QPoint design = tabs->pos();
        w->ScrollBar_horizontal()->Set_Value(5);
        QCOMPARE(tabs->pos(), design - QPoint(40, 0));
        w->ScrollBar_horizontal()->Set_Value(2);
        QCOMPARE(tabs->pos(), design - QPoint(16, 0));
        Show_At(1010, 560);
        // Growing back reduces the range to 0, which has to take the value from 2 to 0 and bring
        // the pages back with it; otherwise they would stay shifted with no way to scroll them.
        QCOMPARE(w->ScrollBar_horizontal()->Value(), 0);
        QCOMPARE(tabs->pos(), design);

        Show_At(1010, 500);
        QCOMPARE(w->ScrollBar_vertical()->maximum(), 8);
        // The last position moves the pages 64 pixels although only 60 are missing, because
        // scrolling goes in whole steps of 8.
        w->ScrollBar_vertical()->Set_Value(8);
        QCOMPARE(tabs->pos(), design - QPoint(0, 64));
    }

    // A resize refreshes the canvas (greyed and enabled again): the field being typed in keeps the
    // keyboard, its caret and its text, and hears no focus change, until the user leaves it.
    void typingGoesOnThroughResizes()
    {
        // The default layouts are used because this test relies on the real loops page and its
        // handlers, which copy the typed text into R_Names_Array.
        w = Fresh_Window(false);
        Show_At(1010, 560);
        QVERIFY(QTest::qWaitForWindowActive(w));
        Click_Tab(w->Loops()->Tab());
        Platform::Text_Area* name = w->Loops()->R_Text_Unit(0);
        QVERIFY(name && name->isVisible());
        name->Set_Text(QString());
        QStringList heard;
        for (const char* event : {"GotFocus", "LostFocus"})
            name->Bind(QString::fromLatin1(event), [&heard, event](QWidget*, Platform::Event_Args&) {
                heard << QString::fromLatin1(event);
                return false;
            });
        QWindow* window = w->windowHandle();
        // The click goes to the native window, so Qt itself finds the widget under the pointer and
        // gives it the focus, as with a real mouse.
        QTest::mouseClick(window, Qt::LeftButton, {}, name->mapTo(w, name->rect().center()));
        QCOMPARE(heard, QStringList{"GotFocus"});
        // Keys are sent to the window as well and reach whichever widget has the focus. If a
        // resize took the focus away, letters would be missing; if it moved the caret, they would
        // come out in another order.
        const auto type = [window](const char* keys) {
            for (const char* k = keys; *k; ++k)
                QTest::keyClick(window, *k);
        };
        type("AB");
        Show_At(900, 480);
        QVERIFY(w->ScrollBar_horizontal()->maximum() > 0);  // the window's resize handling ran
        type("CD");
        Show_At(1010, 560);
        type("EF");
        QCOMPARE(name->Text(), QStringLiteral("ABCDEF"));
        QCOMPARE(heard, QStringList{"GotFocus"});
        // The model already holds the text while the field still has the focus, so this page
        // stores each change as it is typed. Leaving the field afterwards must not alter it.
        QCOMPARE(App().R_Names_Array[0], QStringLiteral("ABCDEF"));
        Platform::Text_Area* next = w->Loops()->R_Text_Unit(1);
        QTest::mouseClick(window, Qt::LeftButton, {}, next->mapTo(w, next->rect().center()));
        QCOMPARE(heard, QStringList({"GotFocus", "LostFocus"}));
        QCOMPARE(App().R_Names_Array[0], QStringLiteral("ABCDEF"));
    }

    void cancelledCloseKeepsWindowAndLink()
    {
        KelmiranApp& app = App();
        w->show();
        // Only the flag is set; no port is opened. Together with the update mark it makes the
        // window ask about sending before it closes.
        app.ComPort->m_b_is_connected = true;
        Set_Marks(false, true);
        Platform::Seam::Queue_Answer(Platform::Answer::Cancel);  // "Cancel" to sending before closing
        // close() returns false when the close event was refused. The window, the link flag and
        // the marked cancellation are then checked one by one, because a half-finished close could
        // drop the link and still leave the window open.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QVERIFY(app.ComPort->m_b_is_connected);
        QVERIFY(app.CancelQuit_Flag);
        // Taken back before cleanup() discards the window, as there is no real connection behind
        // the flag.
        app.ComPort->m_b_is_connected = false;
    }

    void tabChangeCarriesThePresetPage_data()
    {
        QTest::addColumn<int>("numbering");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("first_label");
        // The first label is the page times ten plus the numbering: 3 * 10 + 1 = 31 here, 120 and
        // 50 in the rows below.
        QTest::newRow("loops 1-128 page 3 to mapping") << 1 << 0 << 3 << 2 << "31";
        QTest::newRow("mapping page 12 to tap relay") << 0 << 2 << 12 << 1 << "120";
        QTest::newRow("tap relay page 5 to loops") << 0 << 1 << 5 << 0 << "50";
    }
    void tabChangeCarriesThePresetPage()
    {
        QFETCH(int, numbering);
        QFETCH(int, from);
        QFETCH(int, page);
        QFETCH(int, to);
        QFETCH(QString, first_label);
        // Indexed by the tab number, so prefixes[from] names the controls of the tab being left.
        const char* prefixes[3] = {"R_", "R_Local_", "PC_"};
        w->Flag_Preset_Loading = true;  // as the pages' own selector handlers are silent here
        for (const char* p : prefixes)
            w->Popup(qPrintable(QString::fromLatin1(p) + "Show_0_127_Main"))->Set_List_Index(numbering);
        Click_Tab(from);
        // Needed a second time because the click on the first tab has just cleared the flag.
        w->Flag_Preset_Loading = true;
        // Each preset tab has two page selectors, one for numbers counted from 0 and one for
        // numbers counted from 1; only the one that matches the numbering counts.
        const QString selector = QString::fromLatin1(numbering ? "Show_PageB_Main" : "Show_PageA_Main");
        // Only the tab being left is set to the page. That all three selectors show it after the
        // click proves that the change of tab copied it across.
        w->Popup(qPrintable(prefixes[from] + selector))->Set_List_Index(page);

        Click_Tab(to);
        QCOMPARE(int(w->Last_Show_Page), page);
        QCOMPARE(int(w->Last_Selected_Tab), to);
        for (const char* p : prefixes)
            QCOMPARE(w->Popup(qPrintable(p + selector))->List_Index(), page);
        QCOMPARE(w->Text("PC_DynamicText_No_Main", 0)->Text(), first_label);
        QCOMPARE(w->Text("R_DynamicText_No_Main", 0)->Text(), first_label);
        QVERIFY(!w->Flag_Preset_Loading);
        QVERIFY(App().TabPanel_Changed_Timer->isActive());
    }

    void enteringAPresetTabFromElsewhereShowsItsSelectorsPage()
    {
        Click_Tab(4);
        w->Flag_Preset_Loading = true;
        w->Popup("R_Local_Show_PageA_Main")->Set_List_Index(7);
        w->Flag_Preset_Loading = false;
        // A page different from the selector's 7 shows which of the two wins. Coming from a tab
        // without presets, the entered tab's own selector decides, so field 3 reads 7 * 10 + 3 =
        // 73 and not 23.
        w->Last_Show_Page = 2;
        Click_Tab(1);
        QCOMPARE(int(w->Last_Show_Page), 7);
        QCOMPARE(w->Text("R_Local_DynamicText_No_Main", 3)->Text(), QStringLiteral("73"));
    }

    void tabChangeCommitsTheNameBeingTyped()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        Platform::Text_Field* name = w->Field("R_Text_Preset_Name", 4);
        // Stores the name only when the focus leaves the field. The tab change must therefore
        // bring that about before it rewrites the names, or the mapping tab would show the old
        // one.
        name->Bind("LostFocus", [this](QWidget* c, Platform::Event_Args&) {
            App().Presets_Array[w->Last_Show_Page * 10 + 4]->Name = static_cast<Platform::Text_Field*>(c)->Text();
            return false;
        });
        w->Flag_Preset_Loading = false;
        Platform::Set_Focus(name);
        QTest::keyClicks(name, "Crunch");
        Click_Tab(2);
        QCOMPARE(App().Presets_Array[4]->Name, QStringLiteral("Crunch"));
        QCOMPARE(w->Field("PC_Text_Preset_Name", 4)->Text(), QStringLiteral("Crunch"));
    }

    // Entering the super-user tab sends the chosen pedal its service positions (position by the
    // mode, Sorvendix gain and range 0) through the sliders' own handlers; the sliders then show the
    // preset again, so nothing stored changes.
    void superUserTabSendsThePedalServicePositions_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("choice");  // Tarnwick: VCA radio; Sorvendix: operation mode
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<int>("service");  // the position sent
        QTest::newRow("Tarnwick volume") << 0 << 1 << false << 127;
        QTest::newRow("Tarnwick wah") << 0 << 0 << true << 0;
        QTest::newRow("Sorvendix volume mode") << 1 << 5 << false << 127;
        QTest::newRow("Sorvendix wah mode") << 1 << 1 << true << 0;
    }
    void superUserTabSendsThePedalServicePositions()
    {
        QFETCH(int, model);
        QFETCH(int, choice);
        QFETCH(bool, quiet);
        QFETCH(int, service);
        // Model and mode are chosen before the sliders are read, so the remembered values are
        // those shown for that choice.
        w->Popup("Wah_Effects_Model_Selector")->Set_List_Index(model);
        if (model == 0)
            w->Radio("Wah_VCA_Select", choice)->Set_Value(true);
        else
            w->Popup("Sorvendix_OperationMode")->Set_List_Index(choice);
        const QStringList names = model == 0 ? QStringList{"Wah_VCA_init_Position"}
                                             : QStringList{"Sorvendix_VCA_init_Position", "Sorvendix_OutputGain", "Sorvendix_Range"};
        // What each slider's handler saw with sending allowed.
        QHash<QString, QList<int>> sent;
        QList<int> before;
        for (const QString& name : names) {
            auto* slider = w->Get<Platform::Slider>(name);
            before << slider->Value();
            slider->Bind("ValueChanged", [this, &sent, name](QWidget* c, Platform::Event_Args&) {
                // The handler also runs when the preset's values are put back, but sending is then
                // barred, so only the service positions are recorded.
                if (!w->Flag_Do_not_send_Data_to_Wah)
                    sent[name] << static_cast<Platform::Slider*>(c)->Value();
                return false;
            });
        }
        // Any value other than 0 would do; entering the tab has to return this slider to 0.
        w->Get<Platform::Slider>("SU_Slider_VCA_Adjust")->Set_Value(40);
        // Both starting states are covered. With sending barred beforehand the tab change has to
        // allow it for the service positions, and in either case it must restore the earlier
        // state, which is checked at the end.
        w->Flag_Do_not_send_Data_to_Wah = quiet;
        Click_Tab(7);
        const QList<int> services{service, 0, 0};
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(w->Get<Platform::Slider>(names[i])->Value(), before[i]);
            // A slider already at its service position doesn't change, so its handler isn't called
            // and nothing is recorded. A gain of 0, for example, gives an empty list, while a
            // position of 64 in a volume mode gives 127 once.
            QCOMPARE(sent.value(names[i]), before[i] == services[i] ? QList<int>{} : QList<int>{services[i]});
        }
        QCOMPARE(w->Flag_Do_not_send_Data_to_Wah, quiet);
        QCOMPARE(w->Get<Platform::Slider>("SU_Slider_VCA_Adjust")->Value(), 0);
    }

    void switchToEasySetup()
    {
        KelmiranApp& app = App();
        // The word class is needed because a function of the same name hides the type.
        class Window_Easy_Setup* easy = Window_Easy_Setup();
        easy->hide();
        easy->TabPanel_EasySetup()->Set_Value(2);
        w->show();
        w->setGeometry(120, 80, 900, 500);
        // One mark on and one off shows that each is carried over separately. Marks are kept per
        // window, 0 for this one and 1 for Easy Setup, so the switch copies them and leaves the
        // originals.
        Set_Marks(true, false);
        QVERIFY(MenuBar_Main()->Choose("WindowEasySetup"));
        QVERIFY(easy->isVisible());
        QVERIFY(!w->isVisible());
        QCOMPARE(easy->pos(), w->pos());
        // The size is polled because a newly shown window may get its final geometry only after
        // further events.
        QTRY_COMPARE(easy->centralWidget()->size(), w->centralWidget()->size());
        QCOMPARE(app.m_i_last_selected_window, 1);
        QVERIFY(!app.Flag_Opening_File);
        QVERIFY(app.Item_Flag(1, "FileSave"));
        QVERIFY(!app.Item_Flag(1, "FileUpdateZubrak"));
        QVERIFY(Save_Mark());  // the Advanced window keeps its own
        QCOMPARE(easy->Last_Selected_EasySetup_TabPanel, quint8(2));
    }

    void saveCommitsTheFocusedFieldAndStampsTheVersion()
    {
        KelmiranApp& app = App();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Zeros make sure that the 2 and 20 found afterwards come from the save.
        app.Basic_Settings_Array[62] = 0;
        app.Basic_Settings_Array[63] = 0;
        Platform::Text_Field* cell = w->Field("PC_Values", 3);
        int stored = -1;
        // Notes what the field held when it lost the focus. If the save didn't take the focus away
        // first, stored would stay at -1 and the 42 would be missing from the file.
        cell->Bind("LostFocus", [&stored](QWidget* c, Platform::Event_Args&) {
            stored = static_cast<Platform::Text_Field*>(c)->Text().toInt();
            return false;
        });
        Platform::Set_Focus(cell);
        QTest::keyClicks(cell, "42");
        int collected = 0;
        // Replaces the page's service with a counter: the save must call it exactly once to
        // collect what the list still holds.
        w->Services().FC_Listbox_Change = [&collected] { ++collected; };
        QTemporaryDir dir;
        Platform::Seam::Queue_Path(dir.filePath("Gig.hcf"));
        QVERIFY(w->Store_Values_and_Write_to_File());
        QCOMPARE(stored, 42);
        QCOMPARE(app.Basic_Settings_Array[62], byte(2));
        QCOMPARE(app.Basic_Settings_Array[63], byte(20));
        QCOMPARE(collected, 1);
        QVERIFY(QFile::exists(dir.filePath("Gig.hcf")));
    }

    // Renders the frame to docs/screenshots when KELMIRAN_SCREENSHOTS names the folder.
    void screenshot()
    {
        // An ordinary run has no such variable and skips the test, so no files are written unless
        // asked for.
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set");
        w = Fresh_Window(false);
        Show_At(1010, 560);
        // Saving an image doesn't create missing folders, so the folder is made first.
        QDir().mkpath(folder);
        QVERIFY(w->grab().save(QDir(folder).filePath("advanced_frame.png")));
    }
};

QTEST_MAIN(TestAdvancedWindow)
#include "tst_advanced_window.moc"
