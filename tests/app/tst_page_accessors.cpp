// Every control a page names in its accessor lists is built by its window's real layouts, with the
// kind the list declares (an array with at least one index). A renamed or missing control fails
// here with its name, instead of as a null control in whatever test first reaches it; and the
// program still starts when one is missing.
#include "Fresh_Application.h"

#include "advanced/Basic_Settings_Page.h"
#include "advanced/Foot_Controller_Page.h"
#include "advanced/Loops_Page.h"
#include "advanced/Midi_Mapping_Page.h"
#include "advanced/Midi_Switches_Page.h"
#include "advanced/Super_User_Page.h"
#include "advanced/Tap_Relay_Page.h"
#include "advanced/Window_Main.h"
#include "easysetup/Rig_Page.h"
#include "easysetup/Setlists_Page.h"
#include "easysetup/Songs_Page.h"
#include "easysetup/Sounds_Page.h"
#include "easysetup/Window_Easy_Setup.h"
#include "pedals/Pedal_Connection_Panel.h"
#include "pedals/Sorvendix_Page.h"
#include "pedals/Wah_Page.h"

#include <QtTest>

#include <functional>

namespace {

// One accessor of a list: its control's name and kind, and whether the registry holds it so.
struct Accessor {
    // The page or window whose accessor list the row comes from. Like the next two it points to a
    // string literal, so rows can be copied freely without owning any text. It takes no part in
    // the check and serves the failure text alone.
    const char* list;
    const char* name;
    // The type's name as the list spells it, without the Platform prefix. The macros make this
    // text and the check's template argument from one token, so the two cannot drift apart.
    const char* kind;
    bool array;
    // The control's type is fixed inside the lambda at compile time. Wrapping it in std::function
    // lets rows for different types, single or array, stand in one list.
    std::function<bool(const Platform::Control_Registry&)> present;
};

// A null result covers both cases alike: no control of that name, or one that is not of the
// declared kind.
template <class Kind>
bool Has_Single(const Platform::Control_Registry& r, const char* name)
{
    return r.Get<Kind>(QString::fromLatin1(name)) != nullptr;
}

// An empty index list has to fail before the loop, which would otherwise run zero times and report
// the array as present.
template <class Kind>
bool Has_Array(const Platform::Control_Registry& r, const char* name)
{
    const QString key = QString::fromLatin1(name);
    const QList<int> indexes = r.Indexes(key);
    if (indexes.isEmpty())
        return false;
    // The indexes need not be consecutive: given 0, 2 and 5, just those three are looked up. A
    // negative index is passed over without a lookup.
    for (int index : indexes)
        if (index >= 0 && !r.Get<Kind>(key, index))
            return false;  // an element of another kind
    return true;
}

// Handed to a page's list macro, which applies it to each entry. The entry
// (Presets_Textfield_Relais_Tap, Text_Field) becomes a row with those two texts and a call of
// Has_Single<Platform::Text_Field>. The function using it must have a local named list. The comma
// at the end lets two lists stand side by side in one pair of braces.
#define SINGLE_ROW(name, kind) \
    Accessor{list, #name, #kind, false, [](const Platform::Control_Registry& r) { return Has_Single<Platform::kind>(r, #name); }},
#define ARRAY_ROW(name, kind) \
    Accessor{list, #name, #kind, true, [](const Platform::Control_Registry& r) { return Has_Array<Platform::kind>(r, #name); }},

// The rows come from the pages' own list macros, so a control added to a page's list is checked
// with no change here. A new page has to be added by hand.
QList<Accessor> Easy_Setup_Accessors()
{
    const char* list = "";
    QList<Accessor> rows;
    list = "Window_Easy_Setup";
    // The macro reads list at the moment a row is built, so the name must be assigned before the
    // rows of its page are added.
    rows << QList<Accessor>{EASY_SETUP_FRAME_CONTROLS(SINGLE_ROW)};
    list = "Rig_Page";
    rows << QList<Accessor>{RIG_PAGE_CONTROLS(SINGLE_ROW) RIG_PAGE_ARRAY_CONTROLS(ARRAY_ROW)};
    list = "Sounds_Page";
    rows << QList<Accessor>{SOUNDS_PAGE_CONTROLS(SINGLE_ROW) SOUNDS_PAGE_ARRAY_CONTROLS(ARRAY_ROW)};
    list = "Songs_Page";
    rows << QList<Accessor>{SONGS_PAGE_CONTROLS(SINGLE_ROW) SONGS_PAGE_ARRAY_CONTROLS(ARRAY_ROW)};
    list = "Setlists_Page";
    rows << QList<Accessor>{SETLISTS_PAGE_CONTROLS(SINGLE_ROW)};
    return rows;
}

// Pages go here or in Easy_Setup_Accessors according to the window that builds them, because each
// set is looked up in the registry of one window only.
QList<Accessor> Advanced_Accessors()
{
    const char* list = "";
    QList<Accessor> rows;
    list = "Midi_Mapping_Page";
    rows << QList<Accessor>{MIDI_MAPPING_SINGLE_CONTROLS(SINGLE_ROW) MIDI_MAPPING_ARRAY_CONTROLS(ARRAY_ROW)};
    list = "Loops_Page";
    rows << QList<Accessor>{LOOPS_PAGE_SINGLE_CONTROLS(SINGLE_ROW) LOOPS_PAGE_ARRAY_CONTROLS(ARRAY_ROW)};
    list = "Tap_Relay_Page";
    rows << QList<Accessor>{TAP_RELAY_SINGLE_CONTROLS(SINGLE_ROW) TAP_RELAY_ARRAY_CONTROLS(ARRAY_ROW)};
    list = "Midi_Switches_Page";
    rows << QList<Accessor>{MIDI_SWITCHES_SINGLE_CONTROLS(SINGLE_ROW) MIDI_SWITCHES_ARRAY_CONTROLS(ARRAY_ROW)};
    list = "Basic_Settings_Page";
    rows << QList<Accessor>{BASIC_SETTINGS_SINGLE_CONTROLS(SINGLE_ROW) BASIC_SETTINGS_ARRAY_CONTROLS(ARRAY_ROW)};
    list = "Super_User_Page";
    rows << QList<Accessor>{SUPER_USER_SINGLE_CONTROLS(SINGLE_ROW) SUPER_USER_ARRAY_CONTROLS(ARRAY_ROW)};
    list = "Foot_Controller_Page";
    rows << QList<Accessor>{FOOT_CONTROLLER_SINGLE_CONTROLS(SINGLE_ROW) FOOT_CONTROLLER_ARRAY_CONTROLS(ARRAY_ROW)};
    list = "Pedal_Connection_Panel";
    rows << QList<Accessor>{PEDAL_CONNECTION_CONTROLS(SINGLE_ROW) PEDAL_CONNECTION_ARRAY_CONTROLS(ARRAY_ROW)};
    list = "Sorvendix_Page";
    rows << QList<Accessor>{SORVENDIX_PAGE_CONTROLS(SINGLE_ROW) SORVENDIX_PAGE_ARRAY_CONTROLS(ARRAY_ROW)};
    list = "Wah_Page";
    rows << QList<Accessor>{WAH_PAGE_CONTROLS(SINGLE_ROW) WAH_PAGE_ARRAY_CONTROLS(ARRAY_ROW)};
    return rows;
}

#undef SINGLE_ROW
#undef ARRAY_ROW

// "Sounds_Page: Presets_Textfield_Relais_Tap (Text_Field)" for every accessor the registry lacks.
QStringList Missing(const QList<Accessor>& accessors, const Platform::Control_Registry& registry)
{
    // Keeps the order of the accessors, so a caller can compare the result with an exact list.
    QStringList missing;
    for (const Accessor& a : accessors)
        if (!a.present(registry))
            missing << QStringLiteral("%1: %2 (%3%4)")
                           .arg(QLatin1String(a.list), QLatin1String(a.name), QLatin1String(a.kind),
                                a.array ? QStringLiteral(" array") : QString());
    return missing;
}

}  // namespace

class TestPageAccessors : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to come before the start, so that the program's configuration folder lies in the
        // temporary directory and not in the user's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        Fresh_Offline_Start();
    }

    void cleanupTestCase()
    {
        Window_Easy_Setup::Use_Layout_Files({});
        Window_Main_Discard();
        Window_Easy_Setup_Discard();
        App_Discard_Instance();
    }

    void everyAccessorHasItsControl_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::newRow("Easy Setup") << false;
        QTest::newRow("Advanced Settings") << true;
    }
    void everyAccessorHasItsControl()
    {
        QFETCH(bool, advanced);
        const QList<Accessor> accessors = advanced ? Advanced_Accessors() : Easy_Setup_Accessors();
        // The same flag picks the rows and the registry, so a page is looked up in its own window.
        const Platform::Control_Registry& registry = advanced ? Window_Main()->Controls() : Window_Easy_Setup()->Controls();
        // With no rows Missing would find nothing to report and the test would pass without
        // checking a control.
        QVERIFY(accessors.size() > 100);  // the lists expanded
        const QStringList missing = Missing(accessors, registry);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the layouts as declared:\n") + missing.join('\n')));
    }

    // A layout that lost a control: the check names it, and the start-up refresh and a visit of the
    // page go on without it.
    void aMissingControlIsNamedAndTheProgramStarts()
    {
        QFile original(QStringLiteral(":/layouts/easysetup_sounds.json"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray json = original.readAll();
        const QByteArray name = "\"Name\": \"Presets_Textfield_Relais_Tap\"";
        // Replacing a text that is not there changes nothing, and the test would then run on an
        // intact layout.
        QVERIFY(json.contains(name));
        // Only the last letter changes, so the file stays valid JSON and the control is still
        // described, but under a name that no accessor asks for.
        json.replace(name, "\"Name\": \"Presets_Textfield_Relais_Tab\"");
        const QString renamed = m_dir.filePath(QStringLiteral("easysetup_sounds.json"));
        QFile out(renamed);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(json);
        // Writes out what is still buffered; the file object lives on to the end of the test,
        // while the start below already reads the file.
        out.close();

        QStringList files = Window_Easy_Setup::Layout_Files();
        const qsizetype at = files.indexOf(QStringLiteral(":/layouts/easysetup_sounds.json"));
        QVERIFY(at >= 0);
        files[at] = renamed;
        Window_Easy_Setup::Use_Layout_Files(files);
        Fresh_Offline_Start();
        // Reset before the next check, because a failing check leaves the function at once and
        // would keep the altered layout in force.
        Window_Easy_Setup::Use_Layout_Files({});

        // The word class is needed because a function of the same name hides the type.
        class Window_Easy_Setup* w = Window_Easy_Setup();
        QVERIFY(w->isVisible());
        // Comparing the whole list also shows that the one renamed control cost no other accessor
        // its control.
        QCOMPARE(Missing(Easy_Setup_Accessors(), w->Controls()),
                 QStringList{QStringLiteral("Sounds_Page: Presets_Textfield_Relais_Tap (Text_Field)")});
        // The refresh of an open and the sounds page shown, without the field.
        App().R_Settings_Array[8] |= 32;
        App().Distribute_Settings();
        w->TabPanel_EasySetup()->Set_Value(1);
        QCOMPARE(w->TabPanel_EasySetup()->Value(), 1);

        // Replaces the windows made from the altered layout with ones from the standard files.
        Fresh_Offline_Start();
    }

private:
    // Holds the configuration and the altered layout. It is removed with the test object, after
    // cleanupTestCase has run.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestPageAccessors)
#include "tst_page_accessors.moc"
