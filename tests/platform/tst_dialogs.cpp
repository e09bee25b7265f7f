#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/Dialog_Parent.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"

using namespace Platform;

namespace {
// Runs action on the modal box as soon as it is up; gives up after a bounded number of tries so a
// box that never appears fails the test instead of hanging it. A box shown all the same, but not as
// the modal window (one waiting behind, as while another program is in front), is closed then: its
// wait for an answer ends.
void On_Modal_Box(std::function<void(QMessageBox*)> action, int tries = 200)
{
    QTimer::singleShot(10, [action, tries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box)
            action(box);
        else if (tries > 0)
            On_Modal_Box(action, tries - 1);
        else
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<QMessageBox*>(w); shown && shown->isVisible())
                    shown->close();
    });
}

QPushButton* Button_Titled(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}
}  // namespace

class Tst_Dialogs : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // seam_counts_default_answers_per_row shows its rows need no Clear(): each finds the seam as the
        // row before left it.
        if (QTest::currentTestFunction() != QByteArrayView("seam_counts_default_answers_per_row"))
            Seam::Clear();
        Seam::Clear_Files();
        Seam::Enable(false);
        Seam::Enable_Files(false);
        Seam::Set_Loop_Stop({});
    }

    void seam_answers_from_queue_and_records()
    {
        Seam::Enable();
        Seam::Queue_Answer(Answer::Alternate);
        Seam::Queue_Answer(Answer::Cancel);

        Message_Dialog_Spec request;
        request.message = "Save changes ?";
        request.explanation = "Your changes will be lost  ";
        request.icon = Icon::Caution;
        request.default_button = "Save";
        request.cancel_button = "Cancel";
        request.alternate_button = "Don't Save";
        QCOMPARE(Message_Dialog(request), Answer::Alternate);
        MsgBox("Done");  // takes no queued answer
        QCOMPARE(Message_Dialog(request), Answer::Cancel);
        QCOMPARE(Message_Dialog(request), Answer::Default);  // queue empty
        Beep();

        const QList<Seam::Asked_Dialog> asked = Seam::Asked();
        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked[0].request.explanation, QString("Your changes will be lost  "));
        QCOMPARE(asked[0].request.alternate_button, QString("Don't Save"));
        QCOMPARE(asked[0].request.icon, Icon::Caution);
        QVERIFY(!asked[0].plain_box);
        QVERIFY(asked[1].plain_box);
        QCOMPARE(Seam::Asked_Messages(),
                 QStringList({"Save changes ?", "Done", "Save changes ?", "Save changes ?"}));
        QCOMPARE(Seam::Beep_Count(), 1);

        Seam::Clear();
        QVERIFY(Seam::Asked().isEmpty());
        QCOMPARE(Seam::Beep_Count(), 0);
    }

    // One question answered by default from the empty queue again and again is a path that loops:
    // the seam stops it at the limit and names it. A queued answer or another question (other
    // buttons count as another) starts the count again.
    void seam_stops_a_loop_on_the_default_answer()
    {
        Seam::Enable();
        QStringList stops;
        Seam::Set_Loop_Stop([&stops](const QString& message) { stops << message; });
        Message_Dialog_Spec search;
        search.message = "Cannot find the unit";
        search.default_button = "Try again";
        search.cancel_button = "Work offline";
        Message_Dialog_Spec other = search;
        other.cancel_button = "Cancel";
        auto ask = [&search](int times) {
            for (int i = 0; i < times; ++i)
                QCOMPARE(Message_Dialog(search), Answer::Default);
        };

        ask(Seam::Loop_Limit - 1);
        Message_Dialog(other);
        ask(Seam::Loop_Limit - 1);
        Seam::Queue_Answer(Answer::Default);
        QCOMPARE(Message_Dialog(search), Answer::Default);
        ask(Seam::Loop_Limit - 1);
        Seam::Clear();
        ask(Seam::Loop_Limit - 1);
        QVERIFY2(stops.isEmpty(), qPrintable(stops.join('\n')));

        ask(1);
        QCOMPARE(stops.size(), 1);
        QVERIFY2(stops[0].contains(QStringLiteral("\"Cannot find the unit\" [Try again | Work offline] was asked %1 "
                                                  "times in a row, answered by default")
                                       .arg(Seam::Loop_Limit)),
                 qPrintable(stops[0]));
    }

    // The real box: Escape and the close box mean Cancel where there is one, the default otherwise;
    // each named button gives its own answer. The box bears the title asked for, or none.
    void real_box_answers_data()
    {
        QTest::addColumn<bool>("with_cancel");
        QTest::addColumn<QString>("action");
        QTest::addColumn<Answer>("expected");
        QTest::newRow("escape with cancel") << true << "escape" << Answer::Cancel;
        QTest::newRow("close with cancel") << true << "close" << Answer::Cancel;
        QTest::newRow("escape without cancel") << false << "escape" << Answer::Default;
        QTest::newRow("close without cancel") << false << "close" << Answer::Default;
        QTest::newRow("return") << true << "return" << Answer::Default;
        QTest::newRow("alternate clicked") << true << "Reset" << Answer::Alternate;
        QTest::newRow("cancel clicked") << true << "Keep" << Answer::Cancel;
    }
    void real_box_answers()
    {
        QFETCH(bool, with_cancel);
        QFETCH(QString, action);
        QFETCH(Answer, expected);

        Message_Dialog_Spec request;
        request.message = "Reset all?";
        request.default_button = "Go";
        request.alternate_button = "Reset";
        if (with_cancel) {
            request.cancel_button = "Keep";
            request.title = "Quit";
        }

        QString seen_text;
        QString seen_title = "(no box)";
        QStringList seen_buttons;
        On_Modal_Box([&](QMessageBox* box) {
            seen_text = box->text();
            seen_title = box->windowTitle();
            for (QAbstractButton* b : box->buttons())
                seen_buttons << b->text();
            if (action == "escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (action == "close")
                box->close();
            else if (action == "return")
                QTest::keyClick(box, Qt::Key_Return);
            else
                Button_Titled(box, action)->click();
        });
        QCOMPARE(Message_Dialog(request), expected);
        QCOMPARE(seen_text, QString("Reset all?"));
        QCOMPARE(seen_title, request.title);
        QVERIFY(seen_buttons.contains("Go"));
        QCOMPARE(seen_buttons.contains("Keep"), with_cancel);
    }

    // While the program is the active application, a question and a plain message are each the
    // modal window in front, never one waiting behind as while another program is in front.
    void box_is_in_front_while_the_program_is_active_data()
    {
        QTest::addColumn<bool>("question");
        QTest::newRow("question") << true;
        QTest::newRow("message") << false;
    }
    void box_is_in_front_while_the_program_is_active()
    {
        QFETCH(bool, question);
        QVERIFY(Program_Is_Active());
        QString seen = QStringLiteral("the box was never the modal window: it waited behind");
        On_Modal_Box([&seen](QMessageBox* box) {
            seen = Shown_In_Background(box) ? QStringLiteral("the box was shown in the background") : QString();
            box->close();
        });
        if (question) {
            Message_Dialog_Spec request;
            request.message = "Reset all?";
            request.cancel_button = "Keep";
            QCOMPARE(Message_Dialog(request), Answer::Cancel);
        } else {
            MsgBox("Done");
        }
        QVERIFY2(seen.isEmpty(), qPrintable(seen));
    }

    void file_seam()
    {
        Seam::Enable_Files();
        const Document_Type hcf{"Configuration", "hcf", "hmcf", "hmrn"};
        const Document_Type hwf{"Wah Presets", "hwf", "hmwf", "hmrn"};

        Seam::Queue_Path("/tmp/a.hcf");
        Seam::Queue_Cancel();
        Seam::Queue_Path("/tmp/My_Setup");
        Seam::Queue_Path("/tmp/Upper.HCF");
        Seam::Queue_Path("/tmp/x.hcf.bak");

        QCOMPARE(Open_File_Dialog({hcf, hwf}, "Open"), QString("/tmp/a.hcf"));
        QCOMPARE(Save_File_Dialog(hcf, "My_Zubrak_Setup.hcf"), QString());
        QCOMPARE(Save_File_Dialog(hcf, "My_Zubrak_Setup.hcf"), QString("/tmp/My_Setup.hcf"));
        QCOMPARE(Save_File_Dialog(hcf, "x"), QString("/tmp/Upper.HCF"));
        QCOMPARE(Save_File_Dialog(hcf, "x"), QString("/tmp/x.hcf.bak.hcf"));
        QCOMPARE(Open_File_Dialog({hcf}), QString());  // empty queue cancels

        const QList<Seam::Asked_File_Dialog> asked = Seam::Asked_Files();
        QCOMPARE(asked.size(), 6);
        QVERIFY(!asked[0].save);
        QCOMPARE(asked[0].types.size(), 2);
        QCOMPARE(asked[0].types[1].type_code, QString("hmwf"));
        QCOMPARE(asked[0].title, QString("Open"));
        QVERIFY(asked[1].save);
        QCOMPARE(asked[1].proposed_name, QString("My_Zubrak_Setup.hcf"));

        QVERIFY(QFileInfo(Open_File_Dialog({hcf})).fileName().isEmpty());
        Seam::Queue_Path("relative.hcf");
        QVERIFY(QFileInfo(Open_File_Dialog({hcf})).isAbsolute());
        QCOMPARE(Display_Name("/tmp/dir/My Bank.hwf"), QString("My Bank.hwf"));
    }

    // Default answers count within one test function and data row: each row asks one question three
    // times, which carried over from the row before would count as a loop at its second asking.
    void seam_counts_default_answers_per_row_data()
    {
        QTest::addColumn<int>("times");
        QTest::newRow("first row") << 3;
        QTest::newRow("second row") << 3;
    }
    void seam_counts_default_answers_per_row()
    {
        QFETCH(int, times);
        Seam::Enable();
        m_stops.clear();
        Seam::Set_Loop_Stop([this](const QString& message) { m_stops << message; });
        Message_Dialog_Spec search;
        search.message = "Cannot find the unit";
        search.default_button = "Try again";
        search.cancel_button = "Work offline";
        for (int i = 0; i < times; ++i)
            QCOMPARE(Message_Dialog(search), Answer::Default);
        QVERIFY2(m_stops.isEmpty(), qPrintable(m_stops.join('\n')));
    }

private:
    QStringList m_stops;
};

QTEST_MAIN(Tst_Dialogs)
#include "tst_dialogs.moc"
