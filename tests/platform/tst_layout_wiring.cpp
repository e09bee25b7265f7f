// Wiring mistakes in layouts fail when the layout is built; name fields refuse what a file cannot hold.
#include <QApplication>
#include <QDir>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "Critical_Log.h"

#include "platform/Dialogs.h"
#include "platform/LayoutBuilder.h"
#include "platform/Window_Layouts.h"

using namespace Platform;

namespace {
// The layout files in build order: a file comes after the files that make the parents it names.
QStringList Layout_Files_In_Order(const QStringList& folders)
{
    QHash<QString, QSet<QString>> makes, needs;
    QStringList files;
    for (const QString& folder : folders)
        for (const QFileInfo& info : QDir(folder).entryInfoList({"*.json"}, QDir::Files, QDir::Name)) {
            const QString path = info.absoluteFilePath();
            QList<QJsonObject> records;
            QStringList errors;
            Load_Layout(path, &records, &errors);
            for (const QJsonObject& r : records) {
                makes[path] << r.value("Name").toString();
                const QString parent = r.value("Parent").toString().section('$', 0, 0);
                if (!parent.isEmpty())
                    needs[path] << parent;
            }
            files << path;
        }
    QStringList ordered;
    while (!files.isEmpty()) {
        const qsizetype before = files.size();
        for (const QString& path : QStringList(files)) {
            QSet<QString> missing = needs.value(path) - makes.value(path);
            for (const QString& done : ordered)
                missing -= makes.value(done);
            if (missing.isEmpty()) {
                ordered << path;
                files.removeOne(path);
            }
        }
        if (files.size() == before) {
            ordered << files;  // parents nowhere: the build reports them
            break;
        }
    }
    return ordered;
}

// Types text key by key, as a keyboard with those characters would.
void Type(QWidget* w, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// A record written with single quotes, so a table row stays readable.
QByteArray Record(const char* text) { return QByteArray(text).replace('\'', '"'); }

struct Typed_Target {
    void Popup_Changed(Popup_Menu*) {}
    void Anything() {}
};

// A handler that notes who answered the click.
Handler Noting(QStringList* calls, const QString& who)
{
    return [calls, who](QWidget*, Event_Args&) { *calls << who; return false; };
}
}  // namespace

// Wiring mistakes fail when the layout is built, not later (or never) when the user clicks.
class Tst_Layout_Wiring : public QObject {
    Q_OBJECT
private slots:
    void every_layout_builds_without_error()
    {
        const QStringList files = Layout_Files_In_Order(
            {QStringLiteral(QT_TESTCASE_SOURCEDIR "/resources/layouts"), QStringLiteral(TEST_DATA_DIR "/layouts")});
        QVERIFY(files.size() >= 2);
        // Each window ("easysetup_...", "advanced_...") has its own names: build each into its own registry.
        // A test fixture stands in for a window's pages: it is built on that window's frame alone.
        QMap<QString, QStringList> windows;
        for (const QString& file : files) {
            const QString name = QFileInfo(file).fileName();
            // Each dialog is a window of its own.
            const QString window = name.startsWith(QLatin1String("dialog_")) ? name : name.section('_', 0, 0);
            if (!file.startsWith(QStringLiteral(TEST_DATA_DIR))) {
                windows[window] << file;
                continue;
            }
            const QString frame = QStringLiteral(QT_TESTCASE_SOURCEDIR "/resources/layouts/") + window + QStringLiteral("_frame.json");
            windows[name] = QFileInfo::exists(frame) ? QStringList{frame, file} : QStringList{file};
        }
        for (const QStringList& window_files : std::as_const(windows)) {
            QWidget window;
            Control_Registry controls;
            Layout_Builder b(&window, &controls, nullptr);  // handlers are the windows' own tests
            for (const QString& file : window_files)
                b.Build_From_Resource(file);
            QVERIFY2(b.Errors().isEmpty(), qPrintable(b.Errors().join(QLatin1Char('\n'))));
        }
    }

    void unknown_keys_are_errors_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("key");
        QTest::newRow("misspelt") << Record("{'Kind':'label','Name':'A','Txet':'x'}") << QStringLiteral("Txet");
        QTest::newRow("wrong case") << Record("{'Kind':'push_button','Name':'A','caption':'x'}") << QStringLiteral("caption");
        QTest::newRow("another kind's key") << Record("{'Kind':'label','Name':'A','Mask':'###'}") << QStringLiteral("Mask");
        QTest::newRow("in a member") << Record("{'Kind':'check_box','Name':'A','Members':[{'Index':0},{'Index':1,'Valeu':true}]}")
                                     << QStringLiteral("Valeu");
    }
    void unknown_keys_are_errors()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, key);
        QWidget window;
        Control_Registry controls;
        Layout_Builder b(&window, &controls, nullptr);
        QVERIFY(!b.Build_From_Json("{\"controls\":[" + record + "]}"));
        QCOMPARE(b.Errors().size(), 1);
        QVERIFY2(b.Errors().first().contains(key), qPrintable(b.Errors().first()));
    }

    void handler_for_another_kind_is_an_error()
    {
        Typed_Target target;
        const Handler_Table table{
            {"Go_Action", Bind(&target, &Typed_Target::Popup_Changed)},   // takes a pop-up menu
            {"Pick_Change", Bind(&target, &Typed_Target::Popup_Changed)},
            {"Box_Action", Bind(&target, &Typed_Target::Anything)},      // takes no control
        };
        QWidget window;
        Control_Registry controls;
        Layout_Builder b(&window, &controls, Resolve_From(table));
        QVERIFY(!b.Build_From_Json(R"({"controls":[
            {"Kind":"push_button","Name":"Go","Events":["Action"]},
            {"Kind":"popup_menu","Name":"Pick","Events":["Change"]},
            {"Kind":"check_box","Name":"Box","Events":["Action"]}]})"));
        QCOMPARE(b.Errors().size(), 1);
        QVERIFY(b.Errors().first().contains("Go_Action"));
        QVERIFY(b.Errors().first().contains("Popup_Menu"));
        QVERIFY(!controls.Get<Push_Button>("Go")->Has_Handler("Action"));
        QVERIFY(controls.Get<Popup_Menu>("Pick")->Has_Handler("Change"));
        QVERIFY(controls.Get<Check_Box>("Box")->Has_Handler("Action"));
    }

    // A window's build reports every wiring mistake and logs each with qCritical; a handler that two
    // owners offer stays with the first, so a page never silently takes over the frame's handler.
    void window_build_reports_and_logs_every_mistake_data()
    {
        QTest::addColumn<QByteArray>("page_layout");
        QTest::addColumn<QStringList>("page_handlers");  // offered by "the page"
        QTest::addColumn<QStringList>("other_handlers");  // offered by "the other page"
        QTest::addColumn<QString>("error");  // the one error expected, a pattern
        QTest::newRow("sound") << Record("{'Kind':'check_box','Name':'Box','Events':['Action']}")
                               << QStringList{"Box_Action"} << QStringList{} << QString();
        QTest::newRow("misspelt key") << Record("{'Kind':'check_box','Name':'Box','Valeu':true}") << QStringList{}
                                      << QStringList{} << R"(^Advanced: .*layout\.json.*: unknown key Valeu for a check_box$)";
        QTest::newRow("unknown handler") << Record("{'Kind':'check_box','Name':'Box','Events':['Action']}") << QStringList{}
                                         << QStringList{} << "^Advanced: unresolved handler Box_Action$";
        QTest::newRow("two pages") << Record("{'Kind':'check_box','Name':'Box','Events':['Action']}")
                                   << QStringList{"Box_Action"} << QStringList{"Box_Action"}
                                   << "^Advanced: handler Box_Action offered twice: by the page and by the other page$";
        QTest::newRow("page over frame") << QByteArray() << QStringList{"Go_Action"} << QStringList{}
                                         << "^Advanced: handler Go_Action offered twice: by the frame and by the page$";
    }
    void window_build_reports_and_logs_every_mistake()
    {
        QFETCH(QByteArray, page_layout);
        QFETCH(QStringList, page_handlers);
        QFETCH(QStringList, other_handlers);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString frame_file = dir.filePath("frame.json");
        const QString page_file = dir.filePath("layout.json");
        QFile frame(frame_file), page(page_file);
        QVERIFY(frame.open(QIODevice::WriteOnly) && page.open(QIODevice::WriteOnly));
        frame.write(R"({"controls":[{"Kind":"push_button","Name":"Go","Width":60,"Height":20,"Events":["Action"]}]})");
        page.write("{\"controls\":[" + page_layout + "]}");
        frame.close();
        page.close();

        QStringList calls;
        QList<Handler_Source> sources{{"the frame", {{"Go_Action", Noting(&calls, "the frame")}}}, {"the page", {}},
                                      {"the other page", {}}};
        for (const QString& name : page_handlers)
            sources[1].handlers.insert(name, Noting(&calls, "the page"));
        for (const QString& name : other_handlers)
            sources[2].handlers.insert(name, Noting(&calls, "the other page"));

        QWidget window;
        window.resize(200, 100);
        Control_Registry controls;
        const QRegularExpression expected(error);
        if (!error.isEmpty())
            QTest::ignoreMessage(QtCriticalMsg, expected);
        Critical_Log log;
        const QStringList errors = Build_Window_Layouts("Advanced", &window, &controls, {frame_file, page_file}, sources);
        QCOMPARE(log.messages.size(), error.isEmpty() ? 0 : 1);
        QCOMPARE(errors.size(), log.messages.size());
        if (!error.isEmpty()) {
            QVERIFY2(expected.match(log.messages.first()).hasMatch(), qPrintable(log.messages.first()));
            QCOMPARE(QStringLiteral("Advanced: ") + errors.first(), log.messages.first());
        }

        // Whatever the mistakes, the usable records are built and the frame's handler answers its button.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(controls.Get<Push_Button>("Go"), Qt::LeftButton);
        QCOMPARE(calls, QStringList{"the frame"});
    }

    // Names are stored in Mac Roman: fields and list cells refuse anything else as it is typed.
    void fields_and_cells_refuse_characters_outside_mac_roman()
    {
        QWidget window;
        window.resize(400, 200);
        Control_Registry controls;
        Layout_Builder b(&window, &controls, nullptr);
        QVERIFY(b.Build_From_Json(R"({"controls":[
            {"Kind":"text_field","Name":"Name","Left":5,"Top":5,"Width":120,"Height":22},
            {"Kind":"text_field","Name":"Free","Left":5,"Top":35,"Width":120,"Height":22},
            {"Kind":"list_box","Name":"List","Left":5,"Top":65,"Width":300,"Height":100,"ColumnCount":2,
             "EditableColumns":[1],"Rows":[["1","Clean"]]}]})"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Platform::Seam::Enable(true);
        Platform::Seam::Clear();

        auto* name = controls.Get<Text_Field>("Name");
        name->setFocus();
        Type(name, QStringLiteral("Cr\u0416unch\u00e9"));
        QCOMPARE(name->Text(), QStringLiteral("Crunch\u00e9"));
        QCOMPARE(Platform::Seam::Beep_Count(), 1);

        auto* free = controls.Get<Text_Field>("Free");  // a field whose text is never stored
        free->Set_Mac_Roman_Only(false);
        free->setFocus();
        Type(free, QStringLiteral("\u0416"));
        QCOMPARE(free->Text(), QStringLiteral("\u0416"));

        auto* list = controls.Get<List_Box>("List");
        list->Edit_Cell(0, 1);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        Type(editor, QStringLiteral("Le\u0416ad"));
        QCOMPARE(editor->text(), QStringLiteral("Lead"));
        QCOMPARE(Platform::Seam::Beep_Count(), 2);
        Platform::Seam::Enable(false);
    }
};

QTEST_MAIN(Tst_Layout_Wiring)
#include "tst_layout_wiring.moc"
