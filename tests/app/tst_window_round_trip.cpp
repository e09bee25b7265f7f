// A round trip through both windows: random valid configurations are opened with File > Open over
// another one opened before and then once more in the Advanced Settings window, every tab of both windows (the super-user page revealed) and every
// preset page of the paged pages is visited with mouse clicks, every row of the Easy Setup lists is
// clicked, and File > Save As writes the configuration again. The file saved must hold the bytes of
// the file opened, apart from the rewrites listed in Intended_Rewrites(), and no visit may mark the
// configuration as changed, apart from the marks listed in Intended_Marks().
//
// Twenty fixed seeds and two fixed linked channel groups run always; KELMIRAN_ROUND_TRIP_SEEDS=N runs
// N more, from seed 1001 on.
#include "Fresh_Application.h"
#include "File_Contents.h"
#include "Menu_Clicks.h"
#include "Quiet_Platform_Notes.h"
#include "Random_Configuration.h"

#include "advanced/Basic_Settings_Page.h"
#include "advanced/Super_User_Page.h"
#include "advanced/Tap_Relay_Page.h"
#include "advanced/Window_Main.h"
#include "app/App.h"
#include "app/MenuBar.h"
#include "easysetup/Rig_Page.h"
#include "easysetup/Setlists_Page.h"
#include "easysetup/Songs_Page.h"
#include "easysetup/Sounds_Page.h"
#include "easysetup/Window_Easy_Setup.h"
#include "model/ConfigFile.h"
#include "platform/Controls.h"
#include "platform/FileDialogs.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QMenuBar>
#include <QStyleHints>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using Random_Configuration::Layout;

namespace {

// Bytes that opening or saving rewrites by design, each with its reason.
struct Rewrite {
    qsizetype first, last;
    bool older_files_only;
    const char* reason;
};

const QList<Rewrite>& Intended_Rewrites()
{
    static const QList<Rewrite> rewrites = {
        {3838, 3839, false, "the save stamps the current format version (2, 20) into basic settings bytes 62-63"},
        {3712, 3719, true, "the open renumbers an older file's slot function codes (2-4 become 3-5)"},
        {3808, 3823, true, "the open marks which slots of an older file hold a device (basic settings bytes 32-47)"},
    };
    return rewrites;
}

const Rewrite* Listed(qsizetype offset, bool older)
{
    for (const Rewrite& r : Intended_Rewrites())
        if (offset >= r.first && offset <= r.last && (older || !r.older_files_only))
            return &r;
    return nullptr;
}

// Marks of the configuration as changed (the Save and Update menu flags) that a visit sets by
// design, each with its reason. Any other mark a visit sets fails the case.
struct Mark {
    int window;        // 0 Advanced Settings, 1 Easy Setup
    const char* item;  // the menu item whose flag the visit sets
    const char* visit; // the visit as the case names it
    const char* reason;
};

const QList<Mark>& Intended_Marks()
{
    static const QList<Mark> marks = {};
    return marks;
}

const Mark* Intended(int window, const QString& item, const QString& visit)
{
    for (const Mark& m : Intended_Marks())
        if (m.window == window && item == QLatin1String(m.item) && visit == QLatin1String(m.visit))
            return &m;
    return nullptr;
}

struct Case {
    quint32 seed;
    bool from_one;
    Layout layout;
    bool open_in_advanced;
};

Case Case_For(quint32 seed)
{
    static const Layout layouts[] = {Layout::Current, Layout::V1_40,  Layout::Current,
                                     Layout::V1_39,   Layout::Major_2_Other_Minor, Layout::Current,
                                     Layout::V0_9,    Layout::V1_40_No_Tap_Names};
    return {seed, (seed / 2) % 2 == 1, layouts[seed % 8], seed % 2 == 1};
}

QString Describe(const Case& c)
{
    return QStringLiteral("seed %1 (layout %2, numbering %3, opened in the %4 window)")
        .arg(c.seed)
        .arg(Random_Configuration::Layout_Name(c.layout), c.from_one ? QStringLiteral("1-128") : QStringLiteral("0-127"),
             c.open_in_advanced ? QStringLiteral("Advanced Settings") : QStringLiteral("Easy Setup"));
}

QMainWindow* Shown_Window(bool advanced)
{
    return advanced ? static_cast<QMainWindow*>(Window_Main()) : static_cast<QMainWindow*>(Window_Easy_Setup());
}

MenuBar* Bar_Of(bool advanced) { return advanced ? App().Menu_Bar_Main : App().Menu_Bar_Easy_Setup; }

// A click on the menu's title in the window's bar, then one on the item in the menu that opens.
bool Choose_With_Mouse(bool advanced, const char* menu_name, const char* item_name)
{
    MenuBar* bar = Bar_Of(advanced);
    return Choose_With_Mouse(Shown_Window(advanced), bar->Item(QString::fromLatin1(menu_name)),
                             bar->Item(QString::fromLatin1(item_name)));
}

// A click on a row's first cell (its number, never edited in place), scrolled into view first.
bool Click_Row(Platform::List_Box* list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    return list->List_Index() == row;
}

// The foot controller or the expression pedal records a saved file holds, as text.
QString Controller_Records(const QByteArray& file, bool pedals)
{
    ConfigFile::Content c = ConfigFile::Capture(App());
    QString problem;
    if (!ConfigFile::Read(file, c, App().Manufacturers_Array, &problem))
        return problem;
    QStringList out;
    if (!pedals)
        for (const auto& f : c.Foot_Controllers)
            out << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7)")
                       .arg(f->ID).arg(f->Model_ID).arg(f->Operation_Mode_ID).arg(f->Lowest_No)
                       .arg(f->Default_Tap_SW_No).arg(f->Default_Tuner_SW_No).arg(f->Spez_Function);
    else
        for (const auto& e : c.Expression_Pedals)
            out << QStringLiteral("(%1, %2, %3, %4)").arg(e->ID).arg(e->Operation_Mode_ID).arg(e->Rel_Device_ID).arg(e->CC_No);
    return out.join(QStringLiteral(", "));
}

// What the Guitar Rig page's Foot Controller panel shows of the controller or of its pedals.
QStringList Foot_Controller_Panel(bool pedals)
{
    Rig_Page* rig = Window_Easy_Setup()->Rig();
    QList<Platform::Popup_Menu*> menus;
    if (!pedals)
        menus = {rig->Rig_FC1_Model(), rig->Rig_FC1_Operation_Mode(), rig->Rig_FC1_Tap_Switch(), rig->Rig_FC1_Tuner_Switch()};
    else
        menus = {rig->Rig_FC1_Exp_Pedal1_Operation_Mode(), rig->Rig_FC1_Exp_Pedal2_Operation_Mode()};
    QStringList shown;
    for (Platform::Popup_Menu* m : menus)
        shown << m->objectName() + QStringLiteral(": \"") + m->Text() + (m->isEnabled() ? "\"" : "\" (disabled)");
    return shown;
}

}  // namespace

class TestWindowRoundTrip : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QSet<const Mark*> m_marks_seen;  // listed marks that a visit set
    bool m_visited = false;
    ConfigFile::Content m_factory;

    // The visit just made must leave the configuration unmarked, unless a listed mark says it
    // does. The marks are cleared again, so that each visit is judged on its own.
    void Check_Marks(const Case& c, int window, const QString& visit, const QString& detail = QString())
    {
        m_visited = true;
        for (const char* name : {"FileSave", "FileUpdateZubrak"}) {
            const QString item = QString::fromLatin1(name);
            if (!App().Item_Flag(window, item))
                continue;
            App().Set_Item_Flag(window, item, false);
            const Mark* intended = Intended(window, item, visit);
            QVERIFY2(intended, qPrintable(Describe(c) + QStringLiteral(": %1%2 marks %3").arg(visit, detail, item)));
            m_marks_seen.insert(intended);
        }
    }

    static void Clear_Marks(int window)
    {
        App().Set_Item_Flag(window, QStringLiteral("FileSave"), false);
        App().Set_Item_Flag(window, QStringLiteral("FileUpdateZubrak"), false);
    }

    // Every tab of the window, the super-user page included, and on the paged pages every preset
    // page from the first to the last.
    void Visit_Advanced(const Case& c)
    {
        Window_Main_Class* w = Window_Main();
        Platform::Tab_Panel* tabs = w->TabPanel_Main();
        struct Paged {
            int tab;
            const char* page_a;
            const char* page_b;
        };
        static const Paged paged[] = {{0, "R_Show_PageA_Main", "R_Show_PageB_Main"},
                                      {1, "R_Local_Show_PageA_Main", "R_Local_Show_PageB_Main"},
                                      {2, "PC_Show_PageA_Main", "PC_Show_PageB_Main"}};
        Clear_Marks(0);
        bool super_user_shown = false;
        for (int tab = 0; tab < tabs->Page_Count() && !QTest::currentTestFailed(); ++tab) {
            if (!tabs->Tab_Bar()->isTabVisible(tab) || tabs->Caption(tab).isEmpty())
                continue;
            QVERIFY2(Click_Tab(tabs, tab), qPrintable(Describe(c) + QStringLiteral(": tab %1").arg(tab)));
            Check_Marks(c, 0, QStringLiteral("Advanced Settings tab %1").arg(tab));
            super_user_shown = super_user_shown || tab == w->Super_User()->Tab();
            for (const Paged& p : paged) {
                if (p.tab != tab)
                    continue;
                Platform::Popup_Menu* a = w->Popup(p.page_a);
                Platform::Popup_Menu* b = w->Popup(p.page_b);
                QVERIFY(a && b);
                // The page choice of the configuration's numbering, and only that one, shows.
                Platform::Popup_Menu* shown = c.from_one ? b : a;
                QVERIFY2(shown->isVisibleTo(w) && !(c.from_one ? a : b)->isVisibleTo(w),
                         qPrintable(Describe(c) + QStringLiteral(": the page choice of the numbering shows on tab %1").arg(tab)));
                if (!shown->isEnabled())
                    continue;  // the page's table is switched off: no paging for the user either
                for (int page = 0; page < shown->List_Count(); ++page) {
                    QVERIFY2(Choose_Popup_Item(shown, page),
                             qPrintable(Describe(c) + QStringLiteral(": tab %1 page %2").arg(tab).arg(page)));
                    Check_Marks(c, 0, QStringLiteral("Advanced Settings tab %1, a preset page").arg(tab),
                                QStringLiteral(" (page %1)").arg(page));
                }
                // Back to the first page, so the next tab starts there as the user left it.
                QVERIFY(Choose_Popup_Item(shown, 0));
                Check_Marks(c, 0, QStringLiteral("Advanced Settings tab %1, a preset page").arg(tab));
            }
        }
        QVERIFY2(super_user_shown, qPrintable(Describe(c) + QStringLiteral(": the super-user page was not shown")));
        QVERIFY(Click_Tab(tabs, 0));
        Check_Marks(c, 0, QStringLiteral("Advanced Settings tab 0"));
    }

    // Every tab, and on each page every row of its list, clicked.
    void Visit_Easy_Setup(const Case& c)
    {
        class Window_Easy_Setup* w = Window_Easy_Setup();
        Platform::Tab_Panel* tabs = w->TabPanel_EasySetup();
        const QHash<int, Platform::List_Box*> lists = {{w->Rig()->Tab(), w->Rig()->Rig_Listbox_Devices()},
                                                      {w->Sounds()->Tab(), w->Sounds()->Presets_Listbox_Presets()},
                                                      {w->Songs()->Tab(), w->Songs()->Songs_Listbox_SongList()},
                                                      {w->Setlists()->Tab(), w->Setlists()->Setlists_Listbox_Setlist()}};
        Clear_Marks(1);
        for (int tab = 0; tab < tabs->Page_Count() && !QTest::currentTestFailed(); ++tab) {
            QVERIFY2(Click_Tab(tabs, tab), qPrintable(Describe(c) + QStringLiteral(": Easy Setup tab %1").arg(tab)));
            Check_Marks(c, 1, QStringLiteral("Easy Setup tab %1").arg(tab));
            Platform::List_Box* list = lists.value(tab);
            if (!list || !list->isEnabled())
                continue;  // the foot controller has no songs or setlists: the user cannot choose either
            for (int row = 0; row < list->List_Count() && !QTest::currentTestFailed(); ++row) {
                QVERIFY2(Click_Row(list, row),
                         qPrintable(Describe(c) + QStringLiteral(": Easy Setup tab %1 row %2").arg(tab).arg(row)));
                Check_Marks(c, 1, QStringLiteral("Easy Setup tab %1, a row of its list").arg(tab),
                            QStringLiteral(" (row %1)").arg(row));
            }
        }
        QVERIFY(Click_Tab(tabs, 0));
        Check_Marks(c, 1, QStringLiteral("Easy Setup tab 0"));
    }

    void Switch_To(bool advanced)
    {
        if ((App().m_i_last_selected_window == 0) == advanced)
            return;
        QVERIFY(Choose_With_Mouse(!advanced, "WindowMenu", advanced ? "WindowAdvancedSettings" : "WindowEasySetup"));
        QTRY_VERIFY(Shown_Window(advanced)->isVisible());
        QCOMPARE(App().m_i_last_selected_window, advanced ? 0 : 1);
    }

    // What the open makes of the file, saved: for a complete current file the file itself, for an
    // older or shorter one what the reader makes of it (what it lacks a new configuration's, an older
    // one converted).
    static QByteArray Expected(const QByteArray& opened, const Case& c, const ConfigFile::Content& before)
    {
        if (c.layout == Layout::Current || c.layout == Layout::Major_2_Other_Minor) {
            QByteArray stamped = opened;
            stamped[3838] = char(ConfigFile::Format_Major);
            stamped[3839] = char(ConfigFile::Format_Minor);
            return stamped;
        }
        ConfigFile::Content content = before;
        QString problem;
        if (!ConfigFile::Read(opened, content, App().Manufacturers_Array, &problem))
            return QByteArray();
        if (content.Basic_Settings[62] < 2)
            ConfigFile::Convert_Older(content);
        content.Basic_Settings[62] = ConfigFile::Format_Major;
        content.Basic_Settings[63] = ConfigFile::Format_Minor;
        return ConfigFile::Write(content);
    }

    // The first byte where the saved file differs from the opened one without a listed reason.
    static QString First_Unlisted_Difference(const QByteArray& opened, const QByteArray& saved, const Case& c,
                                             const QByteArray& expected)
    {
        const bool older = Random_Configuration::Is_Older(c.layout);
        auto show = [&](qsizetype at, const QByteArray& reference, const char* what) {
            return Describe(c) + QStringLiteral(": first difference at ")
                + Random_Configuration::Difference_At(at, reference, QLatin1String(what), saved,
                                                      QStringLiteral("saved"));
        };
        // The bytes the file carried come back as they were, unless a listed rewrite changes them.
        for (qsizetype at = 0; at < opened.size(); ++at)
            if ((at >= saved.size() || saved[at] != opened[at]) && !Listed(at, older))
                return show(at, opened, "opened");
        // The rest is what the open and the save make of the file: for an older file the converted
        // sections, for every file the listed rewrites.
        for (qsizetype at = 0; at < qMax(expected.size(), saved.size()); ++at)
            if (at >= expected.size() || at >= saved.size() || saved[at] != expected[at])
                return show(at, expected, "expected");
        return QString();
    }

    // File > Open of the configuration in the case's layout, in the case's window; the bytes opened.
    QByteArray Open(const ConfigFile::Content& content, const Case& c)
    {
        const QByteArray opened = Random_Configuration::File_Bytes(content, c.layout);
        const QString in = m_dir.filePath(QStringLiteral("seed-%1.hcf").arg(c.seed));
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly) || f.write(opened) != opened.size())
            qFatal("cannot write the test file");
        f.close();
        Switch_To(c.open_in_advanced);
        Platform::Seam::Clear();
        // Nothing was edited since the last open, whatever pages were shown: the open asks nothing.
        Platform::Seam::Queue_Path(in);
        if (!Choose_With_Mouse(c.open_in_advanced, "FileMenu", "FileOpen"))
            QTest::qFail("File > Open not chosen", __FILE__, __LINE__);
        if (!Platform::Seam::Asked_Messages().isEmpty())
            QTest::qFail(qPrintable(Platform::Seam::Asked_Messages().join('\n')), __FILE__, __LINE__);
        Platform::Seam::Clear();
        return opened;
    }

    // What a save would write now against what the open of `opened` over `before` should give.
    static QString Model_Difference(const QByteArray& opened, const Case& c, const ConfigFile::Content& before)
    {
        ConfigFile::Content now = ConfigFile::Capture(App());
        now.Basic_Settings[62] = ConfigFile::Format_Major;
        now.Basic_Settings[63] = ConfigFile::Format_Minor;
        return First_Unlisted_Difference(opened, ConfigFile::Write(now), c, Expected(opened, c, before));
    }

    // File > Save As with the mouse in the window shown, to `name` in the test's folder: the bytes
    // written, empty (the test failed) when the save asked anything.
    QByteArray Save_As(const QString& name)
    {
        const QString out = m_dir.filePath(name);
        const bool advanced = App().m_i_last_selected_window == 0;
        const QByteArray saved = Saved_Contents(out, [&] {
            Platform::Seam::Queue_Path(out);
            return Choose_With_Mouse(advanced, "FileMenu", "FileSaveAs");
        });
        if (!Platform::Seam::Asked_Messages().isEmpty()) {
            QTest::qFail(qPrintable(Platform::Seam::Asked_Messages().join('\n')), __FILE__, __LINE__);
            return QByteArray();
        }
        return saved;
    }

    // Opens the configuration, then again in the Advanced Settings window over itself, whose pages then
    // show it already (each open must give the file's configuration); visits both windows (the one it
    // was opened in first), saves it with File > Save As and compares.
    void Round_Trip(const ConfigFile::Content& content, const Case& c)
    {
        Switch_To(c.open_in_advanced);
        const ConfigFile::Content first_over = ConfigFile::Capture(App());
        const QByteArray opened = Open(content, c);
        if (QTest::currentTestFailed())
            return;
        QString difference = Model_Difference(opened, c, first_over);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("File > Open: ") + difference));
        // An older file's open makes new device records (new IDs) over whatever the model holds.
        const ConfigFile::Content before = ConfigFile::Capture(App());
        Open(content, Case{c.seed, c.from_one, c.layout, true});
        if (QTest::currentTestFailed())
            return;
        difference = Model_Difference(opened, c, before);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("File > Open again in the Advanced Settings window: ") + difference));

        if (c.open_in_advanced) {
            Visit_Advanced(c);
            Switch_To(false);
            Visit_Easy_Setup(c);
        } else {
            Visit_Easy_Setup(c);
            Switch_To(true);
            Visit_Advanced(c);
        }
        if (QTest::currentTestFailed())
            return;

        const QByteArray saved = Save_As(QStringLiteral("seed-%1-saved.hcf").arg(c.seed));
        QVERIFY(!saved.isEmpty());

        difference = First_Unlisted_Difference(opened, saved, c, Expected(opened, c, before));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The super-user page is hidden until its phrase is typed as the tap relay's name.
    void Reveal_Super_User_Page()
    {
        Switch_To(true);
        Window_Main_Class* w = Window_Main();
        Platform::Tab_Panel* tabs = w->TabPanel_Main();
        QVERIFY(tabs->Caption(w->Super_User()->Tab()).isEmpty());
        QVERIFY(Click_Tab(tabs, w->Tap_Relay()->Tab()));
        Platform::Text_Area* field = w->Tap_Relay()->R_Local_Text_Unit();
        QVERIFY(field);
        QTest::mouseClick(field->viewport(), Qt::LeftButton);
        QVERIFY(field->hasFocus());
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, Tap_Relay_Page::Reveal_Phrase());
        QVERIFY(!tabs->Caption(w->Super_User()->Tab()).isEmpty());
        QVERIFY(Click_Tab(tabs, 0));
        // The phrase typed is an edit; the cases only open, show and save.
        Clear_Marks(0);
        Clear_Marks(1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Quiet_Platform_Notes::Install();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        // A click on an item right after the pop-up opened counts as a choice.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
        Fresh_Offline_Start();
        m_factory = ConfigFile::Capture(App());
        QVERIFY(Window_Easy_Setup()->isVisible());
        Reveal_Super_User_Page();
    }

    void cleanupTestCase()
    {
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    void roundTrip_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("loop_groups");  // bits 0-4 of basic settings byte 7; -1: the seed's
        for (quint32 seed = 1; seed <= 20; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << -1;
        // Linked channel groups, over group A without channel loops as the simulated unit starts
        // (byte 7 0x3C), and over channel loops in both groups.
        QTest::newRow("seed 21, linked over group A without channel loops") << 21u << 0x1C;
        QTest::newRow("seed 24, linked, both groups with channel loops") << 24u << 0x19;
        const int more = qEnvironmentVariableIntValue("KELMIRAN_ROUND_TRIP_SEEDS");
        for (quint32 seed = 1001; seed < 1001u + quint32(qMax(0, more)); ++seed)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << -1;
    }

    void roundTrip()
    {
        QFETCH(quint32, seed);
        QFETCH(int, loop_groups);
        const Case c = Case_For(seed);
        // Another configuration, with records in every list and linked channel groups, is open when
        // the case's file is opened.
        const Case earlier{seed + 5000, !c.from_one, Layout::Current, c.open_in_advanced};
        Open(Random_Configuration::Make(
                 m_factory, {earlier.seed, earlier.from_one, Random_Configuration::Lists::Filled, seed % 2 ? 0x1C : 0x19}),
             earlier);
        if (QTest::currentTestFailed())
            return;
        ConfigFile::Content content = Random_Configuration::Make(m_factory, {seed, c.from_one, Random_Configuration::Lists::Random, loop_groups});
        if (Random_Configuration::Is_Older(c.layout))
            Random_Configuration::Make_Older(content);
        Round_Trip(content, c);
    }

    // A file without devices, songs and setlists opened after one with them: nothing of the first
    // shows in the Easy Setup lists, and the file saved is the second.
    void aFileWithoutRecordsKeepsNoneOfTheOneBefore()
    {
        for (const bool advanced : {false, true}) {
            const Case first_case{40 + quint32(advanced) * 2, false, Layout::Current, advanced};
            const ConfigFile::Content first =
                Random_Configuration::Make(m_factory, {first_case.seed, false, Random_Configuration::Lists::Filled});
            Open(first, first_case);
            QVERIFY(!App().Device_Settings_Array.isEmpty() && !App().Songs_Array.isEmpty() && !App().Setlists_Array.isEmpty());

            const Case second_case{41 + quint32(advanced) * 2, false, Layout::Current, advanced};
            const ConfigFile::Content second =
                Random_Configuration::Make(m_factory, {second_case.seed, false, Random_Configuration::Lists::Empty});
            QVERIFY(second.Devices.isEmpty() && second.Songs.isEmpty() && second.Setlists.isEmpty());
            Round_Trip(second, second_case);
            if (QTest::currentTestFailed())
                return;

            QVERIFY(App().Device_Settings_Array.isEmpty());
            QVERIFY(App().Songs_Array.isEmpty());
            QVERIFY(App().Setlists_Array.isEmpty());
            class Window_Easy_Setup* w = Window_Easy_Setup();
            QCOMPARE(w->Rig()->Rig_Listbox_Devices()->List_Count(), 0);
            QCOMPARE(w->Songs()->Songs_Listbox_SongList()->List_Count(), 0);
            QCOMPARE(w->Setlists()->Setlists_Listbox_Setlist()->List_Count(), 0);
            QCOMPARE(w->Setlists()->Setlist_Listbox_All_Songs()->List_Count(), 0);
            QCOMPARE(w->Setlists()->Setlist_Listbox_Used_Songs()->List_Count(), 0);
        }
    }

    // A configuration whose link box shows ticked over a group without channel loops (a file from
    // elsewhere) must not reach into the next one opened: that file's loops and link stay as stored.
    void aFileOpenedAfterAStrayLinkKeepsItsBytes()
    {
        const Case stray_case{8, false, Layout::Current, false};
        ConfigFile::Content stray = Random_Configuration::Make(m_factory, {stray_case.seed, false});
        stray.Basic_Settings[7] = byte((stray.Basic_Settings[7] & 0xE0) | 0x10 | 1 << 2);  // A none, B 2 channels, linked
        Open(stray, stray_case);

        const Case next_case{9, false, Layout::Current, true};
        ConfigFile::Content next = Random_Configuration::Make(m_factory, {next_case.seed, false});
        next.Basic_Settings[7] = byte((next.Basic_Settings[7] & 0xE0) | 1);  // A 2 channels, B none, no link
        next.Basic_Settings[15] &= byte(~0x0C);                              // no group may be off
        for (Preset& p : next.Presets)
            p.R_Values = byte((p.R_Values & 0xFC) | ((p.R_Values & 1) ? 1 : 2));
        next.Presets[0].R_Values = 0xC1;  // loops 7 and 8 of bank B on: fine without its channel group
        Round_Trip(next, next_case);

        // Linked groups of two channel loops each, after the stray link again.
        Open(stray, stray_case);
        const Case linked_case{10, false, Layout::Current, true};
        ConfigFile::Content linked = Random_Configuration::Make(m_factory, {linked_case.seed, false});
        linked.Basic_Settings[7] = byte((linked.Basic_Settings[7] & 0xE0) | 0x10 | 1 << 2 | 1);
        linked.Basic_Settings[15] &= byte(~0x0C);
        static constexpr byte channel_loop[4] = {0x01, 0x02, 0x10, 0x20};
        for (Preset& p : linked.Presets)
            p.R_Values = byte((p.R_Values & 0xCC) | channel_loop[p.R_Values & 3]);
        Round_Trip(linked, linked_case);
    }

    // A file of an older layout, a current one that ends after the loops of each sound or after the
    // tap relay names, or one whose foot controller or pedal list has count 0, opened after a
    // configuration with something in every part: what the file does not hold is a new
    // configuration's (an older file then converted), so saved it gives the bytes it gives when
    // opened right after the program started. An empty foot controller or pedal list gives the
    // records a fresh start saves, and the Foot Controller panel shows them as after a fresh start.
    void aFileLackingPartsKeepsNothingOfTheOneBefore_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<int>("empty_lists");  // bit 0: no foot controller record, bit 1: no pedal records
        QTest::newRow("0.9") << int(Layout::V0_9) << false << 0;
        QTest::newRow("1.39") << int(Layout::V1_39) << true << 0;
        QTest::newRow("1.40") << int(Layout::V1_40) << false << 0;
        QTest::newRow("2.20 ending after the loops") << int(Layout::Current_Ending_After_Loops) << true << 0;
        QTest::newRow("2.20 ending after the tap relay names") << int(Layout::Current_Ending_After_Tap_Names) << false << 0;
        QTest::newRow("2.20 without foot controller records") << int(Layout::Current) << false << 1;
        QTest::newRow("2.20 without pedal records") << int(Layout::Current) << true << 2;
        QTest::newRow("2.20 without either") << int(Layout::Current) << false << 3;
    }
    void aFileLackingPartsKeepsNothingOfTheOneBefore()
    {
        QFETCH(int, layout);
        QFETCH(bool, advanced);
        QFETCH(int, empty_lists);
        const Case short_case{60u + quint32(layout) + 10u * quint32(empty_lists), false, Layout(layout), advanced};
        ConfigFile::Content content =
            Random_Configuration::Make(m_factory, {short_case.seed, false, Random_Configuration::Lists::Filled});
        if (Random_Configuration::Is_Older(short_case.layout))
            Random_Configuration::Make_Older(content);
        if (empty_lists & 1)
            content.Foot_Controllers.clear();
        if (empty_lists & 2)
            content.Expression_Pedals.clear();

        Fresh_Offline_Start();
        const QByteArray fresh = Save_As(QStringLiteral("fresh-start.hcf"));
        const QStringList fresh_panel[2] = {Foot_Controller_Panel(false), Foot_Controller_Panel(true)};
        // Later cases visit the super-user page; the tap relay name it is revealed by is not the file's.
        Reveal_Super_User_Page();
        Open(content, short_case);
        const QByteArray after_start = Save_As(QStringLiteral("short-after-start.hcf"));
        if (QTest::currentTestFailed())
            return;
        for (const bool pedals : {false, true})
            if (empty_lists & (pedals ? 2 : 1))
                QCOMPARE(Controller_Records(after_start, pedals), Controller_Records(fresh, pedals));

        const Case full_case{70u + quint32(layout) + 10u * quint32(empty_lists), true, Layout::Current, advanced};
        Open(Random_Configuration::Make(m_factory, {full_case.seed, true, Random_Configuration::Lists::Filled, 0x19}),
             full_case);
        QVERIFY(!App().Device_Settings_Array.isEmpty() && !App().Songs_Array.isEmpty());
        Open(content, short_case);
        const QByteArray after_full = Save_As(QStringLiteral("short-after-full.hcf"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(after_full == after_start,
                 qPrintable(Describe(short_case) + QStringLiteral(": ")
                            + Random_Configuration::First_Difference(after_start, QStringLiteral("opened after the start"),
                                                                     after_full, QStringLiteral("opened after a full configuration"))));
        Switch_To(false);
        for (const bool pedals : {false, true})
            if (empty_lists & (pedals ? 2 : 1))
                QCOMPARE(Foot_Controller_Panel(pedals), fresh_panel[pedals]);
    }

    // A listed mark that no visit sets any more must leave the table, so it never hides a new one.
    void everyListedMarkWasSet()
    {
        if (!m_visited)
            QSKIP("no round trip ran");
        for (const Mark& m : Intended_Marks())
            QVERIFY2(m_marks_seen.contains(&m), qPrintable(QStringLiteral("no visit marks %1 on %2 any more: drop it")
                                                               .arg(QLatin1String(m.item), QLatin1String(m.visit))));
    }
};

QTEST_MAIN(TestWindowRoundTrip)
#include "tst_window_round_trip.moc"
