// The MIDI Mapping page at work in the real Advanced Settings window: the grid shown from the presets
// and stored back row by row, the cells' checks and keys, the slot settings, paging, the name fields,
// the dialog clicks and the write to the simulated unit.
#include "advanced/Midi_Mapping_Page.h"
#include "dialogs/Dialog_Openers.h"
#include "easysetup/Window_Easy_Setup.h"
#include "platform/Controls.h"
#include "platform/Keyboard.h"
#include "tst_advanced_fixture.h"
#include "UnitSim.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

using namespace AdvancedFixture;

class TestMidiMappingLogic : public QObject {
    Q_OBJECT

    Window_Main_Class* w = nullptr;
    Midi_Mapping_Page* m = nullptr;

    Preset& P(int n) { return *App().Presets_Array[n]; }

    // Slot functions (and other slot bytes) into the model, then the window refreshed from it.
    void Use_Functions(const QList<int>& functions)
    {
        KelmiranApp& app = App();
        for (int s = 0; s < 8; ++s) {
            app.PC_Settings_Array[s] = quint8(functions.value(s, 0));
            app.PC_Settings_Array[8 + s] = quint8(0xC0 | s);  // Out A and B, channel s + 1
        }
        app.Basic_Settings_Array[0] |= 0x80;  // the table switched on
        app.Distribute_Settings();
    }

    void Show_Page(int page)
    {
        m->PC_Show_PageA_Main()->Set_List_Index(page);
        QCOMPARE(int(w->Last_Show_Page), page);
    }

    // A cell given the focus by a click, as the user does.
    void Click(QWidget* cell)
    {
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(cell->hasFocus());
    }

    void Type_And_Leave(Platform::Text_Field* cell, const QString& text)
    {
        Click(cell);
        QTest::keyClick(cell, Qt::Key_Backspace);
        QTest::keyClicks(cell, text);
        Platform::Clear_Focus(w);
    }

    // A key pressed and released on whatever holds the focus; what holds it then, by name.
    QString Press(Qt::Key key)
    {
        QWidget* at = QApplication::focusWidget();
        if (!at)
            return QStringLiteral("(none)");
        // Shift+Tab arrives as Backtab with Shift held.
        QTest::keyClick(at, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        return Focus_Name();
    }
    static QString Focus_Name()
    {
        QWidget* at = QApplication::focusWidget();
        const Platform::Control* c = at ? Platform::As_Control(at) : nullptr;
        if (!c)
            return at ? QString::fromLatin1(at->metaObject()->className()) : QStringLiteral("(none)");
        return c->Is_Array_Element() ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
    }
    // The grid's own controls: cells, scaling marks and the tap blocks' radio buttons.
    static bool In_Grid(const QString& name)
    {
        for (const char* grid : {"PC_Values(", "CC_Values(", "PC_CC_Scale_Flag(", "PC_TapTempo_"})
            if (name.startsWith(QLatin1String(grid)))
                return true;
        return false;
    }
    // The names the focus goes through with count presses of key.
    QStringList Walk(Qt::Key key, int count)
    {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << Press(key);
        return out;
    }

private slots:
    void init()
    {
        w = Fresh_Window(false);
        QVERIFY2(w->Layout_Errors().isEmpty(), qPrintable(w->Layout_Errors().join('\n')));
        m = w->Midi_Mapping();
        Platform::Release_All_Keys();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->TabPanel_Main()->Set_Value(2);
        Dialogs::Clear_Seams();
    }
    void cleanup()
    {
        Platform::Release_All_Keys();
        Dialogs::Clear_Seams();
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        Window_Main_Class::Use_Layout_Files({});
    }

    // ---- Showing a page ----

    void pageShowsEachFunction()
    {
        Preset& p = P(3);
        p.PC_Numbers_Array = {0, 127, 254, 5, 7, 9, 200, 255};
        p.CC_Numbers_Array = {11, 12, 13, 254, 255, 1, 66, 4};
        p.CC_Values_Array = {1, 2, 255, 200, 5, 6, 7, 8};
        p.BPM_Numbers_Array = {0, 0, 0, 0, 0, 254, 0, 0};
        p.CC_Scale_Percent_Array.fill(100);
        p.CC_Scale_Lowest_Val_Array.fill(0);
        p.PC_Special_Function_Array.fill(16);
        App().PC_Settings_Array[16 + 5] = 255;
        App().PC_Settings_Array[24 + 5] = 249;
        // Slot 1 counts from 1, slot 6 holds a code the menu lacks.
        Use_Functions({1, 0x81, 2, 3, 4, 5, 6, 0});
        QVERIFY(!w->Flag_Preset_Loading);
        const int r = 3 * 8;
        const QStringList prog{"0", "128", "T", "254", "", "", "66", ""};
        for (int s = 0; s < 8; ++s)
            if (s != 5)
                QCOMPARE(m->PC_Values(r + s)->Text(), prog[s]);
        QCOMPARE(m->CC_Values(r + 2)->Text(), QStringLiteral("127"));  // bank kept, AND 127
        QVERIFY(!m->CC_Values(r + 2)->isEnabled());                     // "T" has no bank
        QCOMPARE(m->CC_Values(r + 3)->Text(), QStringLiteral("72"));
        QVERIFY(m->CC_Values(r + 3)->isEnabled());
        QVERIFY(!m->PC_CC_Scale_Flag(r + 4)->isEnabled());  // no controller
        QVERIFY(!m->PC_CC_Scale_Flag(r + 4)->Value());
        QCOMPARE(m->CC_Values(r + 5)->Text(), QStringLiteral("274"));
        QCOMPARE(m->PC_Values(24 + 5)->Text(), QStringLiteral("996"));
        // Every other scaling departure ticks the mark.
        for (auto change : {+[](Preset& x) { x.CC_Scale_Percent_Array[4] = 99; },
                            +[](Preset& x) { x.CC_Scale_Lowest_Val_Array[4] = 128; },
                            +[](Preset& x) { x.PC_Special_Function_Array[4] = 0; }}) {
            Preset& q = P(2);
            q.CC_Numbers_Array[4] = 7;
            q.CC_Scale_Percent_Array[4] = 100;
            q.CC_Scale_Lowest_Val_Array[4] = 0;
            q.PC_Special_Function_Array[4] = 16;
            change(q);
            m->PC_Rewrite_Values();
            QVERIFY(m->PC_CC_Scale_Flag(2 * 8 + 4)->Value());
            QVERIFY(m->PC_CC_Scale_Flag(2 * 8 + 4)->isEnabled());
        }
    }

    void refillKeepsMarksAndTheOuterLoadingFlag()
    {
        Use_Functions({1, 1, 1, 1, 1, 1, 1, 1});
        // The window's fill from a changed model stores nothing back and marks nothing.
        KelmiranApp& app = App();
        app.PC_Settings_Array[0] = 2;
        app.PC_Settings_Array[1] = 0x85;
        app.PC_Settings_Array[8 + 1] = 0x20;  // on channel 1 like slot 0, relay on
        app.PC_Settings_Array[16 + 1] = 200;  // a controller the pop-ups do not hold
        const auto settings = app.PC_Settings_Array;
        const auto basic = app.Basic_Settings_Array;
        const auto preset = P(0).PC_Numbers_Array;
        Set_Marks(false, false);
        w->Distribute_Settings();
        QCOMPARE(app.PC_Settings_Array, settings);
        QCOMPARE(app.Basic_Settings_Array, basic);
        QCOMPARE(P(0).PC_Numbers_Array, preset);
        QVERIFY(!Save_Mark() && !Update_Mark());
        for (bool marks : {false, true}) {
            Set_Marks(marks, marks);
            w->Flag_Preset_Loading = true;
            m->PC_Rewrite_Values();
            QVERIFY(w->Flag_Preset_Loading);  // an outer fill stays silent
            w->Flag_Preset_Loading = false;
            QCOMPARE(Save_Mark(), marks);
            QCOMPARE(Update_Mark(), marks);
        }
    }

    // ---- Storing a row ----

    void rowStoreByFunction()
    {
        Use_Functions({0x81, 2, 3, 3, 4, 5, 1, 0});
        Preset& p = P(1);
        const auto before = p;
        Type_And_Leave(m->PC_Values(8 + 0), "128");
        QCOMPARE(int(p.PC_Numbers_Array[0]), 127);
        Type_And_Leave(m->PC_Values(8 + 1), "5");
        Type_And_Leave(m->CC_Values(8 + 1), "3");
        QCOMPARE(int(p.PC_Numbers_Array[1]), 5);
        QCOMPARE(int(p.CC_Values_Array[1]), 3);
        Type_And_Leave(m->PC_Values(8 + 2), "7");
        QCOMPARE(int(p.CC_Numbers_Array[2]), 7);
        Type_And_Leave(m->PC_Values(8 + 3), "");  // no controller: stored as none
        QCOMPARE(int(p.CC_Numbers_Array[3]), 255);
        Type_And_Leave(m->PC_Values(8 + 4), "119");
        QCOMPARE(int(p.CC_Numbers_Array[4]), 119);
        QCOMPARE(p.CC_Values_Array[4], before.CC_Values_Array[4]);  // a convert slot stores no value
        Type_And_Leave(m->CC_Values(8 + 5), "120");
        QCOMPARE(int(p.BPM_Numbers_Array[5]), 100);
        Type_And_Leave(m->PC_Values(8 + 6), "");
        QCOMPARE(int(p.PC_Numbers_Array[6]), 255);
        QCOMPARE(p.PC_Numbers_Array[7], before.PC_Numbers_Array[7]);  // disabled slot untouched
        QVERIFY(Save_Mark() && Update_Mark());
        // Leaving a cell untouched still stores its row and marks the configuration.
        Set_Marks(false, false);
        Click(m->PC_Values(8 + 0));
        Platform::Clear_Focus(w);
        QVERIFY(Save_Mark() && Update_Mark());
        QCOMPARE(int(p.PC_Numbers_Array[0]), 127);
    }

    void tapSlotCellsAndNormalForms_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("byte");  // of the slot's settings: 16 + 2 (controller) or 24 + 2 (pre-delay)
        QTest::newRow("pre-delay 998") << 26 << "998" << "996" << 249;
        QTest::newRow("pre-delay 999") << 26 << "999" << "996" << 249;
        QTest::newRow("pre-delay 6") << 26 << "6" << "8" << 2;
        QTest::newRow("pre-delay 2") << 26 << "2" << "4" << 1;
        QTest::newRow("pre-delay 1") << 26 << "1" << "0" << 0;
        QTest::newRow("pre-delay cleared") << 26 << "" << "0" << 0;
        QTest::newRow("pre-delay 007") << 26 << "007" << "8" << 2;
        QTest::newRow("tap controller") << 2 << "64" << "64" << 64;
        QTest::newRow("tap controller cleared") << 2 << "" << "" << 255;
    }
    void tapSlotCellsAndNormalForms()
    {
        QFETCH(int, cell);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, byte);
        App().PC_Settings_Array[16 + 2] = 10;
        App().PC_Settings_Array[24 + 2] = 10;
        Use_Functions({1, 1, 5, 1, 1, 1, 1, 1});
        Platform::Seam::Clear();
        Type_And_Leave(m->PC_Values(cell), typed);
        QCOMPARE(m->PC_Values(cell)->Text(), shown);
        QCOMPARE(int(App().PC_Settings_Array[cell < 8 ? 16 + 2 : 24 + 2]), byte);
        QCOMPARE(Platform::Seam::Beep_Count(), 0);
    }

    void lastPageRowsStandForNoPreset()
    {
        Use_Functions({1, 1, 1, 1, 1, 1, 1, 1});
        const auto p127 = P(127);
        Show_Page(12);
        // A row beyond preset 127 is never stored, whoever asks.
        m->PC_Store_Values(8);
        m->PC_Store_Values(9);
        QCOMPARE(P(127).PC_Numbers_Array, p127.PC_Numbers_Array);
        QCOMPARE(App().Presets_Array.size(), 128);
    }

    // ---- Program-number cells ----

    void programCellJudging()
    {
        Use_Functions({1, 1, 0x81, 3, 4, 5, 1, 1});
        auto* cell = m->PC_Values(8 + 1);
        Platform::Seam::Clear();
        Click(cell);
        QTest::keyClicks(cell, "12");
        QCOMPARE(Platform::Seam::Beep_Count(), 0);
        QTest::keyClicks(cell, "8");  // 128 is no program on a 0-127 slot
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(cell->Text(), QStringLiteral("12"));
        QVERIFY(cell->hasFocus());
        QCOMPARE(cell->selectedText(), QStringLiteral("12"));

        // "0" on a 1-128 slot: refused once, the cell's own text back, no endless judging.
        auto* from_one = m->PC_Values(8 + 2);
        from_one->Set_Text(QString());
        Platform::Seam::Clear();
        Click(from_one);
        QTest::keyClicks(from_one, "0");
        QCOMPARE(from_one->Text(), QString());
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(from_one->Text(), QString());

        // "t" becomes "T" in a program slot (only slot 0 takes letters) and stores 254.
        auto* slot0 = m->PC_Values(8);
        Type_And_Leave(slot0, "t");
        QCOMPARE(slot0->Text(), QStringLiteral("T"));
        QCOMPARE(int(P(1).PC_Numbers_Array[0]), 254);
        Platform::Seam::Clear();
        Click(slot0);
        QTest::keyClicks(slot0, "x");
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(slot0->Text(), QStringLiteral("T"));

        // In controller, convert and tap cells of slot 0 "T" is refused; other letters read as 0.
        for (int f : {3, 4, 5}) {
            Use_Functions({f, 1, 1, 1, 1, 1, 1, 1});
            Platform::Clear_Focus(w);
            auto* c = m->PC_Values(0);
            c->Set_Text(QStringLiteral("5"));
            Platform::Seam::Clear();
            Click(c);
            QTest::keyClicks(c, "t");
            QCOMPARE(Platform::Seam::Beep_Count(), 1);
            QCOMPARE(c->Text(), QStringLiteral("5"));
        }
        Use_Functions({3, 1, 1, 1, 1, 1, 1, 1});
        Type_And_Leave(m->PC_Values(8), "ab");
        QCOMPARE(m->PC_Values(8)->Text(), QStringLiteral("0"));
        QCOMPARE(int(P(1).CC_Numbers_Array[0]), 0);
    }

    void clearingAProgramDisablesItsValueCell()
    {
        Use_Functions({2, 1, 1, 1, 1, 1, 1, 1});
        auto* prog = m->PC_Values(16);
        auto* bank = m->CC_Values(16);
        prog->Set_Text(QStringLiteral("4"));
        Click(prog);
        QTest::keyClick(prog, Qt::Key_Backspace);
        QVERIFY(!bank->isEnabled());
        QTest::keyClicks(prog, "9");
        QVERIFY(bank->isEnabled());
    }

    // ---- Value cells ----

    void valueCellJudgingAndRepair()
    {
        Use_Functions({2, 3, 5, 1, 1, 1, 1, 1});
        Preset& p = P(2);
        // Tempo: nothing stored while below 20; Return repairs to "20" and keeps the focus.
        auto* tempo = m->CC_Values(16 + 2);
        p.BPM_Numbers_Array[2] = 100;
        Click(tempo);
        QTest::keyClicks(tempo, "1");
        QTest::keyClicks(tempo, "2");
        QCOMPARE(int(p.BPM_Numbers_Array[2]), 100);
        QTest::keyClicks(tempo, "0");
        QCOMPARE(int(p.BPM_Numbers_Array[2]), 100);  // 120 BPM
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(tempo, Qt::Key_Backspace);
        QTest::keyClicks(tempo, "5");
        Platform::Seam::Clear();
        QTest::keyClick(tempo, Qt::Key_Return);
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(tempo->Text(), QStringLiteral("20"));
        QCOMPARE(int(p.BPM_Numbers_Array[2]), 0);
        QVERIFY(tempo->hasFocus());
        QTest::keyClick(tempo, Qt::Key_Return);  // the second Return moves on
        QVERIFY(m->CC_Values(24 + 2)->hasFocus());

        // Over 274: beep, the last entry back.
        auto* t2 = m->CC_Values(24 + 2);
        t2->Set_Text(QStringLiteral("120"));
        // The Return brought the focus here already, so a click would only place the caret.
        QTest::keyClick(t2, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(t2->selectedText(), QStringLiteral("120"));
        QTest::keyClicks(t2, "3");
        QTest::keyClicks(t2, "0");
        Platform::Seam::Clear();
        QTest::keyClicks(t2, "0");
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(t2->Text(), QStringLiteral("30"));

        // Leaving it then repairs it to "20" and keeps the focus there.
        Platform::Seam::Clear();
        QTest::mouseClick(m->CC_Values(8 + 2), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(t2->Text(), QStringLiteral("20"));
        QVERIFY(t2->hasFocus());
        Platform::Clear_Focus(w);

        // A cleared tempo is no tempo, without a beep.
        Type_And_Leave(m->CC_Values(8 + 2), "");
        QCOMPARE(int(P(1).BPM_Numbers_Array[2]), 255);

        // A cleared bank is repaired to "0" when left.
        auto* bank = m->CC_Values(8);
        P(1).PC_Numbers_Array[0] = 3;
        P(1).CC_Values_Array[0] = 9;
        m->PC_Rewrite_Values();
        Click(bank);
        QTest::keyClick(bank, Qt::Key_Backspace);
        Platform::Seam::Clear();
        QTest::mouseClick(m->PC_Values(40), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(bank->Text(), QStringLiteral("0"));
        QCOMPARE(int(P(1).CC_Values_Array[0]), 0);
        QVERIFY(bank->hasFocus());
        // A controller value over 127 puts the previous one back.
        Click(m->CC_Values(8 + 1));
        QTest::keyClicks(m->CC_Values(8 + 1), "99");
        QTest::keyClicks(m->CC_Values(8 + 1), "9");
        QCOMPARE(m->CC_Values(8 + 1)->Text(), QStringLiteral("99"));
    }

    void refillDropsAPendingRepair()
    {
        Use_Functions({2, 1, 5, 1, 1, 1, 1, 1});
        P(4).BPM_Numbers_Array[2] = 80;
        P(4).CC_Values_Array[0] = 6;
        m->PC_Rewrite_Values();
        auto* tempo = m->CC_Values(32 + 2);
        Click(tempo);
        QTest::keyClicks(tempo, "5");
        // A reset or a followed program change refills the page while the entry is pending.
        m->PC_Rewrite_Values();
        QCOMPARE(tempo->Text(), QStringLiteral("100"));
        Platform::Seam::Clear();
        Platform::Clear_Focus(w);
        QCOMPARE(Platform::Seam::Beep_Count(), 0);
        QCOMPARE(int(P(4).BPM_Numbers_Array[2]), 80);
        QCOMPARE(int(P(4).CC_Values_Array[0]), 6);
    }

    // ---- Keys ----

    void arrowKeysActByHeldState_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("right 63 -> 64") << 0 << 63 << int(Qt::Key_Right) << 64;
        QTest::newRow("right 79 -> 0, page 3") << 3 << 79 << int(Qt::Key_Right) << 0;
        QTest::newRow("right 63 -> 0, page 12") << 12 << 63 << int(Qt::Key_Right) << 0;
        QTest::newRow("left 0 -> 79") << 0 << 0 << int(Qt::Key_Left) << 79;
        QTest::newRow("left 0 -> 63, page 12") << 12 << 0 << int(Qt::Key_Left) << 63;
        QTest::newRow("left 8 -> 7") << 0 << 8 << int(Qt::Key_Left) << 7;
        QTest::newRow("down 75 -> 3") << 0 << 75 << int(Qt::Key_Down) << 3;
        QTest::newRow("return 58 -> 2, page 12") << 12 << 58 << int(Qt::Key_Return) << 2;
        QTest::newRow("enter 9 -> 17") << 0 << 9 << int(Qt::Key_Enter) << 17;
        QTest::newRow("up 5 -> 61, page 12") << 12 << 5 << int(Qt::Key_Up) << 61;
        QTest::newRow("up 5 -> 77") << 0 << 5 << int(Qt::Key_Up) << 77;
    }
    void arrowKeysActByHeldState()
    {
        QFETCH(int, page);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        Use_Functions({1, 1, 1, 1, 1, 1, 1, 1});
        if (page)
            Show_Page(page);
        Click(m->PC_Values(from));
        QTest::keyClick(m->PC_Values(from), Qt::Key(key));
        QVERIFY(m->PC_Values(to)->hasFocus());
    }

    void keysHeldAndBlockedMoves()
    {
        Use_Functions({1, 0, 1, 1, 1, 1, 1, 1});
        // Any key moves while the left arrow is held.
        Click(m->PC_Values(12));
        QTest::keyPress(m->PC_Values(12), Qt::Key_Left);
        QVERIFY(m->PC_Values(11)->hasFocus());
        QTest::keyClick(m->PC_Values(11), Qt::Key_5);
        QVERIFY(m->PC_Values(10)->hasFocus());
        QTest::keyRelease(m->PC_Values(10), Qt::Key_Left);
        // A hidden target (slot 1 is "Disabled") keeps the focus.
        QTest::keyClick(m->PC_Values(10), Qt::Key_Left);
        QVERIFY(m->PC_Values(10)->hasFocus());
        // Value cells move up and down their column only.
        Use_Functions({2, 1, 1, 1, 1, 1, 1, 1});
        Click(m->CC_Values(72));
        QTest::keyClick(m->CC_Values(72), Qt::Key_Down);
        QVERIFY(m->CC_Values(0)->hasFocus());
        QTest::keyClick(m->CC_Values(0), Qt::Key_Right);
        QVERIFY(m->CC_Values(0)->hasFocus());
        QTest::keyClick(m->CC_Values(0), Qt::Key_Up);
        QVERIFY(m->CC_Values(72)->hasFocus());
    }

    // ---- Tab order ----

    // Tab reads each row slot by slot, the number cell before the value cell or mark beside it, and
    // skips what a slot's function hides or a missing number disables; Shift+Tab walks back.
    void tabReadsTheGridRowByRow()
    {
        for (int p = 0; p < 10; ++p) {
            P(p).PC_Numbers_Array = {1, 2, 3, 4, 5, 6, 7, 8};
            P(p).CC_Numbers_Array = {10, 11, 12, 13, 14, 15, 16, 255};  // slot 7 without a controller
            P(p).CC_Values_Array.fill(1);
            P(p).BPM_Numbers_Array.fill(100);
        }
        // Control Changes, Program (128), Program (> 128), Disabled, Convert, Tap Tempo, Program (128),
        // Control Changes.
        Use_Functions({3, 1, 2, 0, 4, 5, 1, 3});
        QVERIFY(!m->CC_Values(8 + 7)->isEnabled());
        Click(m->PC_Values(8));
        const QStringList row1{"CC_Values(8)",  "PC_Values(9)",         "PC_Values(10)", "CC_Values(10)",
                               "PC_Values(12)", "PC_CC_Scale_Flag(12)", "CC_Values(13)", "PC_Values(14)",
                               "PC_Values(15)", "PC_Values(16)"};
        QCOMPARE(Walk(Qt::Key_Tab, row1.size()), row1);
        QStringList back = row1;
        std::reverse(back.begin(), back.end());
        back.removeFirst();
        back << "PC_Values(8)";
        QCOMPARE(Walk(Qt::Key_Backtab, back.size()), back);
        // Row 0 ends with slot 7's number (its value cell is disabled); a tap slot shows its
        // controller and tempo there.
        QCOMPARE(Press(Qt::Key_Backtab), QStringLiteral("PC_Values(7)"));
        QCOMPARE(Walk(Qt::Key_Backtab, 4), (QStringList{"PC_Values(6)", "CC_Values(5)", "PC_Values(5)", "PC_CC_Scale_Flag(4)"}));
        // Rows 5 and 6 of a tap slot hold its output mode in the number column.
        Click(m->PC_Values(5 * 8 + 4));
        QCOMPARE(Walk(Qt::Key_Tab, 4), (QStringList{"PC_CC_Scale_Flag(44)", "PC_TapTempo_momentary(5)", "CC_Values(45)",
                                                    "PC_Values(46)"}));
        Click(m->PC_Values(6 * 8 + 4));
        QCOMPARE(Walk(Qt::Key_Tab, 3), (QStringList{"PC_CC_Scale_Flag(52)", "PC_TapTempo_latching(5)", "CC_Values(53)"}));
        // The arrows and Return still move by the grid's own rules.
        QCOMPARE(Press(Qt::Key_Return), QStringLiteral("CC_Values(61)"));
    }

    // The user's road: a number, Tab, a value. What is typed after Tab goes where Tab moved to, the
    // number typed before it is already stored, and Update writes both to the unit.
    void typingAfterTabReachesTheUnit_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("after_tab");
        QTest::addColumn<QString>("number_table");  // where the unit keeps the number typed first
        QTest::addColumn<QString>("next_table");    // ... and the value typed after Tab
        QTest::addColumn<int>("next_slot");
        QTest::newRow("Control Changes: the value beside it") << 3 << "CC_Values(34)" << "cc_tbl" << "con_tbl" << 2;
        QTest::newRow("Program Numbers (128): the next slot") << 1 << "PC_Values(35)" << "pc_tbl" << "pc_tbl" << 3;
    }
    void typingAfterTabReachesTheUnit()
    {
        QFETCH(int, function);
        QFETCH(QString, after_tab);
        QFETCH(QString, number_table);
        QFETCH(QString, next_table);
        QFETCH(int, next_slot);
        UnitSim sim;
        QVERIFY2(sim.Start({QStringLiteral("--unpaced"), QStringLiteral("--fill"), QStringLiteral("zero")}),
                 qPrintable(sim.Error()));
        Preset& p = P(34);
        p.PC_Numbers_Array.fill(5);
        p.CC_Numbers_Array.fill(7);
        p.CC_Values_Array.fill(9);
        Use_Functions(QList<int>(8, function));
        Show_Page(3);
        Click(m->PC_Values(4 * 8 + 2));
        QTest::keyClicks(m->PC_Values(34), "74");
        QCOMPARE(Press(Qt::Key_Tab), after_tab);
        // Stored as the focus left the cell.
        QCOMPARE(int(function == 3 ? p.CC_Numbers_Array[2] : p.PC_Numbers_Array[2]), 74);
        QTest::keyClicks(QApplication::focusWidget(), "100");
        QTest::mouseClick(m->PC_Btn_Update_Zubrak(), Qt::LeftButton);

        const QJsonObject dump = sim.Dump();
        const int at = 34 * 8;
        QCOMPARE(quint8(UnitSim::Table(dump, number_table, true).at(at + 2)), quint8(74));
        QCOMPARE(quint8(UnitSim::Table(dump, next_table, true).at(at + next_slot)), quint8(100));
        QVERIFY(!Update_Mark());
        App().Zubrak_Close_Communication();
    }

    // The order follows the grid as it changes: a slot switching between one cell and two, a value
    // cell enabled by typing its number, the last page's missing rows and both ends of the grid.
    void tabFollowsTheShownGrid()
    {
        P(1).CC_Numbers_Array.fill(255);
        Use_Functions({1, 1, 1, 1, 1, 1, 1, 1});
        Click(m->PC_Values(9));
        QCOMPARE(Press(Qt::Key_Tab), QStringLiteral("PC_Values(10)"));
        m->PC_Function(1)->Set_List_Index(3);  // the user's choice of "Control Changes"
        // No controller yet: the value cell is disabled and passed over until one is typed.
        Click(m->PC_Values(9));
        QCOMPARE(Press(Qt::Key_Tab), QStringLiteral("PC_Values(10)"));
        QCOMPARE(Press(Qt::Key_Backtab), QStringLiteral("PC_Values(9)"));
        QTest::keyClicks(m->PC_Values(9), "20");
        QCOMPARE(Press(Qt::Key_Tab), QStringLiteral("CC_Values(9)"));
        QCOMPARE(Press(Qt::Key_Backtab), QStringLiteral("PC_Values(9)"));
        m->PC_Function(1)->Set_List_Index(1);
        Click(m->PC_Values(9));
        QCOMPARE(Press(Qt::Key_Tab), QStringLiteral("PC_Values(10)"));
        QCOMPARE(int(P(1).CC_Numbers_Array[1]), 20);

        // Row 7 goes on to row 8, except on the last page, which has no rows 8 and 9.
        Click(m->PC_Values(63));
        QCOMPARE(Press(Qt::Key_Tab), QStringLiteral("PC_Values(64)"));
        Show_Page(12);
        Click(m->PC_Values(63));
        const QString after_last_page = Press(Qt::Key_Tab);
        QVERIFY2(!In_Grid(after_last_page), qPrintable(after_last_page));
        QCOMPARE(Press(Qt::Key_Backtab), QStringLiteral("PC_Values(63)"));

        // The ends: the grid is left for the window's next control and entered again from it, at its
        // first shown cell.
        Show_Page(0);
        Click(m->PC_Values(79));
        const QString after = Press(Qt::Key_Tab);
        QVERIFY2(!In_Grid(after), qPrintable(after));
        QCOMPARE(Press(Qt::Key_Backtab), QStringLiteral("PC_Values(79)"));
        Click(m->PC_Values(0));
        const QString before = Press(Qt::Key_Backtab);
        QVERIFY2(!In_Grid(before) && before.startsWith(QLatin1String("PC_")), qPrintable(before));
        QCOMPARE(Press(Qt::Key_Tab), QStringLiteral("PC_Values(0)"));
        Use_Functions({0, 1, 1, 1, 1, 1, 1, 1});  // slot 0 hidden
        QVERIFY(QApplication::focusWidget() != m->PC_Values(0));
        m->PC_Function(1)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(m->PC_Function(1), Qt::Key_Tab);
        // From the slot settings, Tab goes on through them to the grid's first shown cell.
        QString name = Focus_Name();
        for (int i = 0; i < 60 && !In_Grid(name); ++i)
            name = Press(Qt::Key_Tab);
        QCOMPARE(name, QStringLiteral("PC_Values(1)"));
    }

    // ---- Slot function ----

    void functionLayoutAndChannelMove()
    {
        Use_Functions({1, 3, 1, 1, 1, 1, 1, 1});
        KelmiranApp& app = App();
        const quint8 channels[8] = {0, 0, 1, 2, 4, 5, 6, 7};
        for (int s = 0; s < 8; ++s)
            app.PC_Settings_Array[8 + s] = quint8(0xC0 | channels[s]);
        app.Distribute_Settings();
        Set_Marks(false, false);
        m->PC_Function(1)->Set_List_Index(2);
        QCOMPARE(int(app.PC_Settings_Array[1] & 7), 2);
        QCOMPARE(m->PC_TX_CH(1)->List_Index(), 3);
        QCOMPARE(int(app.PC_Settings_Array[9] & 15), 3);
        QVERIFY(Save_Mark() && Update_Mark());
        QCOMPARE(int(w->Last_PC_Function[1]), 2);

        struct Expect {
            int f;
            bool bank, convert, xlr, numbering, tap;
            const char* no;
            const char* value;
        };
        const Expect table[] = {
            {0, false, false, false, false, false, "", ""},
            {1, true, false, false, true, false, "Prog #", ""},
            {2, true, false, false, true, false, "Prog #", "Bank"},
            {3, true, false, true, false, false, "CC #", "Value"},
            {4, true, true, false, false, false, "CC #", "Scale"},
            {5, true, false, true, false, true, "CC #", "BPM"},
        };
        const int bank_top = m->PC_Canvas_Bank(6)->y();
        for (const Expect& e : table) {
            m->PC_Function(6)->Set_List_Index(e.f);
            QCOMPARE(!m->PC_Canvas_Bank(6)->isHidden(), e.bank);
            QCOMPARE(!m->PC_Convert_CC_No(6)->isHidden(), e.convert);
            QCOMPARE(!m->PC_OutXLR(6)->isHidden(), e.xlr);
            QCOMPARE(!m->PC_Show_0_127(6)->isHidden(), e.numbering);
            QCOMPARE(!m->PC_Canvas_Tap_Features(6)->isHidden(), e.tap);
            if (e.f) {
                QCOMPARE(m->PC_Text_No(6)->Text(), QString::fromLatin1(e.no));
                QCOMPARE(m->PC_Canvas_Bank(6)->y(), bank_top + (e.f == 4 ? 21 : 0));
            }
            if (e.f >= 2)
                QCOMPARE(m->PC_Text_Value(6)->Text(), QString::fromLatin1(e.value));
            for (int r = 0; r < 10; ++r) {
                const bool prog = (e.f >= 1 && e.f <= 4) || (e.f == 5 && (r == 0 || r == 3));
                QCOMPARE(!m->PC_Values(r * 8 + 6)->isHidden(), prog);
                QCOMPARE(!m->CC_Values(r * 8 + 6)->isHidden(), e.f == 2 || e.f == 3 || e.f == 5);
                QCOMPARE(!m->PC_CC_Scale_Flag(r * 8 + 6)->isHidden(), e.f == 4);
            }
        }
        QCOMPARE(m->PC_OutXLR(6)->Caption(), QStringLiteral("Relay"));
        // A program slot sharing its channel only with a control-change slot keeps it.
        m->PC_Function(3)->Set_List_Index(3);
        m->PC_TX_CH(3)->Set_List_Index(1);
        m->PC_Function(2)->Set_List_Index(0);
        m->PC_Function(2)->Set_List_Index(1);
        QCOMPARE(m->PC_TX_CH(2)->List_Index(), 1);
    }

    void functionChangeWhileLoadingLaysOutOnly()
    {
        Use_Functions({1, 1, 1, 1, 1, 1, 1, 1});
        Set_Marks(false, false);
        {
            const Flag_Guard loading(w->Flag_Preset_Loading);
            m->PC_Function(4)->Set_List_Index(0);
        }
        QCOMPARE(int(App().PC_Settings_Array[4] & 7), 1);
        QVERIFY(!Save_Mark() && !Update_Mark());
        QVERIFY(m->PC_Canvas_Bank(4)->isHidden());
        QVERIFY(m->PC_Values(4)->isHidden());
    }

    void relayGoesToOneTapSlot()
    {
        Use_Functions({5, 3, 1, 5, 1, 1, 1, 1});
        auto* tap_relay = w->Radio("R_Local_use_as_Tap");
        QVERIFY(tap_relay && tap_relay->Value());
        KelmiranApp& app = App();
        m->PC_OutXLR(3)->Set_Value(true);
        m->PC_OutXLR(1)->Set_Value(true);  // an XLR output of a control-change slot
        m->PC_OutXLR(0)->Set_Value(true);
        QVERIFY(!m->PC_OutXLR(3)->Value());
        QVERIFY(m->PC_OutXLR(1)->Value());
        QCOMPARE(int(app.PC_Settings_Array[8] & 0x20), 0x20);
        QCOMPARE(int(app.PC_Settings_Array[9] & 0x20), 0x20);
        QCOMPARE(int(app.PC_Settings_Array[11] & 0x20), 0);
        // A slot turning to tap tempo while another tap slot has the relay loses its own.
        m->PC_OutXLR(5)->Set_Value(true);
        m->PC_Function(5)->Set_List_Index(5);
        QVERIFY(!m->PC_OutXLR(5)->Value());
        QCOMPARE(int(app.PC_Settings_Array[13] & 0x20), 0);
        // With the relay a programmable switch, tap slots' relay boxes are off limits.
        w->Radio("R_Local_use_as_prog_Switch")->Set_Value(true);
        for (int s = 0; s < 8; ++s)
            QCOMPARE(m->PC_OutXLR(s)->isEnabled(), (app.PC_Settings_Array[s] & 7) != 5);
    }

    void refusedChannelReturnsToTheSlotsOwn()
    {
        Use_Functions({1, 3, 1, 1, 1, 1, 1, 1});
        KelmiranApp& app = App();
        app.PC_Settings_Array[8 + 2] = 0xC0 | 4;  // slot 2 on channel 5
        app.PC_Settings_Array[8 + 3] = 0xC0 | 3;
        app.PC_Settings_Array[8 + 4] = 0xC0 | 8;
        app.Distribute_Settings();
        Set_Marks(false, false);
        Platform::Seam::Clear();
        QTest::mouseMove(m->PC_TX_CH(3));  // the pointer last entered another popup showing "4"
        m->PC_TX_CH(0)->Set_List_Index(4);
        QCOMPARE(Platform::Seam::Beep_Count(), 1);
        QCOMPARE(m->PC_TX_CH(0)->List_Index(), 0);
        QCOMPARE(int(app.PC_Settings_Array[8] & 15), 0);
        QVERIFY(Save_Mark() && Update_Mark());
        // Only program slots are checked: slot 1 ("Control Changes") takes channel 5.
        m->PC_TX_CH(1)->Set_List_Index(4);
        QCOMPARE(int(app.PC_Settings_Array[9]), 0xC0 | 4);
        m->PC_TX_CH(1)->Set_List_Index(15);
        QCOMPARE(int(app.PC_Settings_Array[9]), 0xC0 | 15);
        m->PC_OutA(1)->Set_Value(false);
        m->PC_OutB(1)->Set_Value(false);
        QCOMPARE(int(app.PC_Settings_Array[9]), 15);
    }

    void slotNumberingAndConvertSource()
    {
        Use_Functions({1, 1, 1, 4, 5, 1, 1, 1});
        P(0).PC_Numbers_Array[2] = 0;
        P(1).PC_Numbers_Array[2] = 127;
        P(2).PC_Numbers_Array[2] = 254;
        P(3).PC_Numbers_Array[2] = 255;
        m->PC_Rewrite_Values();
        {
            const Flag_Guard loading(w->Flag_Preset_Loading);
            m->PC_Values(24 + 2)->Set_Text(QStringLiteral("kept"));
        }
        Set_Marks(false, false);
        m->PC_Show_0_127(2)->Set_List_Index(1);
        QCOMPARE(m->PC_Values(2)->Text(), QStringLiteral("1"));
        QCOMPARE(m->PC_Values(8 + 2)->Text(), QStringLiteral("128"));
        QCOMPARE(m->PC_Values(16 + 2)->Text(), QStringLiteral("T"));
        QCOMPARE(m->PC_Values(24 + 2)->Text(), QStringLiteral("kept"));
        QCOMPARE(int(App().PC_Settings_Array[2] & 0x80), 0x80);
        QVERIFY(Save_Mark() && Update_Mark());

        // A cell being edited is stored in the numbering it was typed in.
        Click(m->PC_Values(32 + 2));
        QTest::keyClicks(m->PC_Values(32 + 2), "5");
        m->PC_Show_0_127(2)->Set_List_Index(0);
        QCOMPARE(int(P(4).PC_Numbers_Array[2]), 4);
        QCOMPARE(m->PC_Values(32 + 2)->Text(), QStringLiteral("4"));

        m->PC_Convert_CC_No(3)->Set_List_Index(64);
        QCOMPARE(int(App().PC_Settings_Array[19]), 64);
        const quint8 tap = App().PC_Settings_Array[20];
        m->PC_Convert_CC_No(4)->Set_List_Index(tap == 9 ? 10 : 9);
        QCOMPARE(App().PC_Settings_Array[20], tap);
    }

    // ---- Page-wide controls ----

    void pageWideControls()
    {
        Use_Functions({1, 1, 1, 1, 1, 1, 1, 1});
        KelmiranApp& app = App();
        app.Basic_Settings_Array[0] = 0xE5;  // table on, from 1, channel 6, bit 5 set
        app.Distribute_Settings();
        m->PC_RXCH_Main()->Set_List_Index(0);
        QCOMPARE(int(app.Basic_Settings_Array[0]), 0xF0);
        m->PC_RXCH_Main()->Set_List_Index(16);
        QCOMPARE(int(app.Basic_Settings_Array[0]), 0xEF);

        QTest::mouseClick(m->PC_Table_Enable_RadioButton(1), Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(int(app.Basic_Settings_Array[0]), 0x6F);
        QVERIFY(!m->PC_Group_Box_1()->isEnabled() && !m->PC_Group_Box_Main()->isEnabled());
        QVERIFY(m->PC_Btn_Update_Zubrak()->isEnabled());
        QTest::mouseClick(m->PC_Table_Enable_RadioButton(0), Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(m->PC_Group_Box_2()->isEnabled());

        // Numbering: the three preset pages follow; the names and cells stay.
        m->PC_Show_0_127_Main()->Set_List_Index(0);
        Show_Page(4);
        const QString cell = m->PC_Values(0)->Text();
        m->PC_Show_0_127_Main()->Set_List_Index(1);
        QCOMPARE(int(app.Basic_Settings_Array[0] & 0x40), 0x40);
        QVERIFY(m->PC_Show_PageA_Main()->isHidden() && !m->PC_Show_PageB_Main()->isHidden());
        QCOMPARE(m->PC_Show_PageB_Main()->Text(), QStringLiteral("41-50"));
        for (const char* name : {"R_Show_PageB_Main", "R_Local_Show_PageB_Main"}) {
            QCOMPARE(w->Popup(name)->Text(), QStringLiteral("41-50"));
            QVERIFY(!w->Popup(name)->isHidden());
        }
        QCOMPARE(m->PC_DynamicText_No_Main(0)->Text(), QStringLiteral("41"));
        QCOMPARE(m->PC_Values(0)->Text(), cell);
    }

    void lastPageHidesRowsEightAndNine()
    {
        Use_Functions({2, 5, 0, 4, 1, 1, 1, 1});
        Set_Marks(false, false);
        Show_Page(12);
        QVERIFY(!Save_Mark() && !Update_Mark());  // paging is no edit
        for (QWidget* x : {static_cast<QWidget*>(m->PC_Text_Preset_Name(8)), static_cast<QWidget*>(m->PC_DynamicText_No_Main(9)),
                           static_cast<QWidget*>(m->PC_Rectangle15()), static_cast<QWidget*>(m->PC_Values(64)),
                           static_cast<QWidget*>(m->CC_Values(79)), static_cast<QWidget*>(m->PC_CC_Scale_Flag(67))})
            QVERIFY(x->isHidden());
        QCOMPARE(m->PC_DynamicText_No_Main(7)->Text(), QStringLiteral("127"));
        // A function change there leaves rows 8 and 9 hidden.
        m->PC_Function(5)->Set_List_Index(2);
        QVERIFY(m->PC_Values(64 + 5)->isHidden());
        m->PC_Function(5)->Set_List_Index(1);
        Show_Page(3);
        QVERIFY(!m->PC_Values(64)->isHidden() && !m->CC_Values(72)->isHidden());
        QVERIFY(m->PC_Values(66)->isHidden());                                   // disabled slot
        QVERIFY(!m->PC_Values(75)->isHidden() && !m->PC_CC_Scale_Flag(75)->isHidden());
        QVERIFY(!m->PC_Text_Preset_Name(9)->isHidden());
        // A reset back to the first page brings the rows back too.
        Show_Page(12);
        App().Distribute_Settings();
        QCOMPARE(int(w->Last_Show_Page), 0);
        QVERIFY(!m->PC_Text_Preset_Name(8)->isHidden());
    }

    // ---- Preset names ----

    void nameFields()
    {
        Use_Functions({1, 1, 1, 1, 1, 1, 1, 1});
        Show_Page(4);
        Set_Marks(false, false);
        auto* field = m->PC_Text_Preset_Name(3);
        Click(field);
        QCOMPARE(int(w->Last_Selected_Preset_No), 43);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, "Lead Solo");
        QVERIFY(Save_Mark() && !Update_Mark());
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(P(43).Name, QStringLiteral("Lead Solo"));
        QVERIFY(P(43).Used);
        QVERIFY(m->PC_Text_Preset_Name(4)->hasFocus());
        QTest::keyClick(m->PC_Text_Preset_Name(4), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m->PC_Text_Preset_Name(4), Qt::Key_Backspace);
        QTest::keyClick(m->PC_Text_Preset_Name(4), Qt::Key_Up);
        QVERIFY(!P(44).Used);
        QVERIFY(field->hasFocus());
        // Wrapping: Return in row 9 to row 0; on the last page within rows 0-7.
        Click(m->PC_Text_Preset_Name(9));
        QTest::keyClick(m->PC_Text_Preset_Name(9), Qt::Key_Return);
        QVERIFY(m->PC_Text_Preset_Name(0)->hasFocus());
        Show_Page(12);
        Click(m->PC_Text_Preset_Name(7));
        QTest::keyClick(m->PC_Text_Preset_Name(7), Qt::Key_Down);
        QVERIFY(m->PC_Text_Preset_Name(0)->hasFocus());
        QTest::keyClick(m->PC_Text_Preset_Name(0), Qt::Key_Up);
        QVERIFY(m->PC_Text_Preset_Name(7)->hasFocus());
        QTest::keyClicks(m->PC_Text_Preset_Name(7), "12345678901234567");
        Platform::Clear_Focus(w);
        QCOMPARE(P(127).Name.size(), 16);

        // The unit name goes into the file, not the unit.
        Set_Marks(false, false);
        Click(m->PC_Text_Unit(2));
        QTest::keyClicks(m->PC_Text_Unit(2), "Synth");
        QTest::keyClick(m->PC_Text_Unit(2), Qt::Key_Return);
        QTest::keyClicks(m->PC_Text_Unit(2), "Rack");
        QCOMPARE(App().Slot_Names_Array[2], QStringLiteral("Synth\nRack"));
        QVERIFY(Save_Mark() && !Update_Mark());
    }

    void pageChangeStoresTheEditUnderItsOwnPage()
    {
        Use_Functions({1, 1, 1, 1, 1, 1, 1, 1});
        Show_Page(2);
        Click(m->PC_Values(8 * 5));
        QTest::keyClicks(m->PC_Values(40), "77");
        Show_Page(6);
        QCOMPARE(int(P(25).PC_Numbers_Array[0]), 77);
        QVERIFY(P(65).PC_Numbers_Array[0] != 77);
    }

    // ---- Tap tempo output mode ----

    void tapMode()
    {
        Use_Functions({5, 0x85, 1, 1, 1, 1, 1, 1});
        KelmiranApp& app = App();
        m->PC_TapTempo_latching(0)->Set_Value(true);
        QCOMPARE(int(app.PC_Settings_Array[0]), 0x45);
        m->PC_TapTempo_momentary(0)->Set_Value(true);
        QCOMPARE(int(app.PC_Settings_Array[0]), 0x05);
        m->PC_TapTempo_latching(1)->Set_Value(true);
        QCOMPARE(int(app.PC_Settings_Array[1]), 0xC5);
        QCOMPARE(int(app.PC_Settings_Array[0]), 0x05);
        {
            const Flag_Guard loading(w->Flag_Preset_Loading);
            m->PC_TapTempo_momentary(1)->Set_Value(true);
        }
        QCOMPARE(int(app.PC_Settings_Array[1]), 0xC5);
    }

    // ---- Dialog clicks ----

    void markAndCaptionClicksOpenTheirDialogs()
    {
        Use_Functions({4, 4, 4, 4, 4, 4, 4, 4});
        for (int p = 20; p < 30; ++p) {
            P(p).CC_Numbers_Array.fill(7);
            P(p).CC_Scale_Percent_Array.fill(100);
            P(p).CC_Scale_Lowest_Val_Array.fill(0);
            P(p).PC_Special_Function_Array.fill(16);
        }
        Show_Page(2);
        struct Scale_Call {
            int preset, slot;
            QPoint where;
        };
        QList<Scale_Call> scale;
        QList<int> special;
        // The dialog's OK: the preset's scaling changed.
        Dialogs::CC_Scale_Dialog_Seam() = [&](quint8 preset, quint8 slot, QPoint where) {
            scale << Scale_Call{preset, slot, where};
            App().Presets_Array[preset]->CC_Scale_Percent_Array[slot] = 50;
        };
        Dialogs::Slot_Special_Functions_Seam() = [&](quint8 slot) { special << slot; };
        Set_Marks(false, false);
        const Preset before = P(21);
        QTest::mouseClick(m->PC_CC_Scale_Flag(13), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(scale.size(), 1);
        QCOMPARE(scale[0].preset, 21);
        QCOMPARE(scale[0].slot, 5);
        QCOMPARE(scale[0].where, w->geometry().topLeft() + QPoint(605, 310));
        QCOMPARE(int(w->Last_Selected_Preset_No), 21);
        QCOMPARE(int(w->Last_Selected_Slot_No), 5);
        QVERIFY(m->PC_Values(13)->hasFocus());
        QVERIFY(m->PC_CC_Scale_Flag(13)->Value());  // as the dialog left the preset
        QCOMPARE(before.CC_Scale_Percent_Array[5], quint8(100));

        // Cancel: the click alone never changes the mark.
        Dialogs::CC_Scale_Dialog_Seam() = [&](quint8 preset, quint8 slot, QPoint where) {
            scale << Scale_Call{preset, slot, where};
        };
        QTest::mouseClick(m->PC_CC_Scale_Flag(14), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(scale.size(), 2);
        QVERIFY(!m->PC_CC_Scale_Flag(14)->Value());

        Platform::Clear_Focus(w);  // stores the row of the cell the mark click focused
        Set_Marks(false, false);
        QTest::mouseClick(m->PC_Text_No(3), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseClick(m->PC_Text_No(7), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(special, (QList<int>{3, 7}));
        QCOMPARE(int(w->Last_Selected_Slot_No), 7);
        QTest::mouseClick(m->PC_Text_Value(6), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(special.size(), 2);
        QCOMPARE(int(w->Last_Selected_Slot_No), 7);
        QVERIFY(!Save_Mark() && !Update_Mark());
    }

    // ---- The unit and the file ----

    void editsReachTheUnitAndTheFile()
    {
        UnitSim sim;
        QVERIFY2(sim.Start({QStringLiteral("--unpaced"), QStringLiteral("--fill"), QStringLiteral("zero")}),
                 qPrintable(sim.Error()));
        KelmiranApp& app = App();
        Use_Functions({1, 1, 1, 1, 1, 5, 1, 1});
        for (int s = 0; s < 8; ++s)
            app.PC_Settings_Array[8 + s] = quint8(0xC0 | s);
        app.Distribute_Settings();
        // The road of one edit: "12" into slot 2, row 4 of page 3, then Return.
        Show_Page(3);
        Click(m->PC_Values(4 * 8 + 2));
        QTest::keyClicks(m->PC_Values(34), "12");
        QTest::keyClick(m->PC_Values(34), Qt::Key_Return);
        QVERIFY(m->PC_Values(42)->hasFocus());
        QCOMPARE(int(P(34).PC_Numbers_Array[2]), 12);
        m->PC_RXCH_Main()->Set_List_Index(3);
        m->PC_TapTempo_latching(5)->Set_Value(true);
        Type_And_Leave(m->PC_Values(24 + 5), "100");
        Type_And_Leave(m->CC_Values(8 + 5), "140");
        QTest::mouseClick(m->PC_Btn_Update_Zubrak(), Qt::LeftButton);

        const QJsonObject dump = sim.Dump();
        const QByteArray pc_tbl = UnitSim::Table(dump, QStringLiteral("pc_tbl"), true);
        const QByteArray con_tbl = UnitSim::Table(dump, QStringLiteral("con_tbl"), true);
        const QByteArray pc_sett = UnitSim::Table(dump, QStringLiteral("pc_sett"), true);
        const QByteArray basic = UnitSim::Table(dump, QStringLiteral("basic_sett"), true);
        QCOMPARE(quint8(pc_tbl.at(34 * 8 + 2)), quint8(12));
        QCOMPARE(quint8(con_tbl.at(31 * 8 + 5)), quint8(120));  // tempo 140 as the unit keeps it
        QCOMPARE(quint8(pc_sett.at(5)), quint8(0x45));
        QCOMPARE(quint8(pc_sett.at(24 + 5)), quint8(25));
        QCOMPARE(quint8(basic.at(0) & 0x1F), quint8(2));
        QVERIFY(!Update_Mark());
        app.Zubrak_Close_Communication();

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mapping.hcf"));
        Platform::Seam::Queue_Path(path);
        QVERIFY(w->Store_Values_and_Write_to_File());
        Set_Marks(false, false);  // as the saving menu command leaves them
        const QByteArray pc_settings(reinterpret_cast<const char*>(app.PC_Settings_Array.data()), 32);
        const quint8 byte0 = app.Basic_Settings_Array[0];
        App().PC_Settings_Array.fill(0);
        P(34).PC_Numbers_Array[2] = 0;
        Platform::Seam::Queue_Path(path);
        app.File_Open();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(App().PC_Settings_Array.data()), 32), pc_settings);
        QCOMPARE(App().Basic_Settings_Array[0], byte0);
        QCOMPARE(int(App().Presets_Array[34]->PC_Numbers_Array[2]), 12);
        QCOMPARE(m->PC_Values(24 + 5)->Text(), QStringLiteral("100"));
    }

    // Renders six slots on the six functions, and the last page, to the folder KELMIRAN_SCREENSHOTS
    // names.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("KELMIRAN_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("KELMIRAN_SCREENSHOTS not set");
        KelmiranApp& app = App();
        for (int p = 0; p < 128; ++p) {
            Preset& x = P(p);
            x.Name = QStringLiteral("Sound %1").arg(p + 1);
            x.PC_Numbers_Array = {quint8(p), quint8(p % 100), 254, 5, 7, 0, 0, 0};
            x.CC_Numbers_Array = {0, 0, 0, quint8(p % 120), quint8(p % 3 ? 7 : 255), 0, 0, 0};
            x.CC_Values_Array = {0, quint8(p / 10), 0, 127, 0, 0, 0, 0};
            x.BPM_Numbers_Array = {255, 255, 255, 255, 255, quint8(p), 255, 255};
            x.CC_Scale_Percent_Array.fill(100);
            x.PC_Special_Function_Array.fill(16);
            x.CC_Scale_Percent_Array[4] = p % 2 ? 50 : 100;
        }
        const QStringList names{"Amp Head", "Delay", "Reverb", "Modulation", "Wah", "Tempo", "", ""};
        for (int s = 0; s < 8; ++s)
            app.Slot_Names_Array[s] = names[s];
        app.PC_Settings_Array[16 + 5] = 64;
        app.PC_Settings_Array[24 + 5] = 25;
        Use_Functions({0x81, 2, 1, 3, 4, 5, 0, 0});
        QDir().mkpath(folder);
        QVERIFY(w->grab().save(folder + QStringLiteral("/advanced_midi_mapping_functions.png")));
        Show_Page(12);
        m->PC_Show_PageA_Main()->setFocus();
        QVERIFY(w->grab().save(folder + QStringLiteral("/advanced_midi_mapping_last_page.png")));
    }
};

QTEST_MAIN(TestMidiMappingLogic)
#include "tst_midi_mapping_logic.moc"
