// Messages, questions and file dialogs shown while a busy wheel or a progress window is up or just
// closed: the real dialogs (no seam), answered from a timer. A closed status window is deleted on a
// later turn of the event loop, which may be the loop of the dialog shown next; a dialog that were
// its child would be deleted with it while it waits.
#include "common_windows/Status_Windows.h"
#include "platform/Dialog_Parent.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
// Runs step as soon as ready() holds, checking every 10 ms. After about five seconds it gives up and
// rejects whatever modal dialog is up, so a fault fails the test instead of hanging it.
void When(std::function<bool()> ready, std::function<void()> step, bool* gave_up, int tries = 500)
{
    QTimer::singleShot(10, qApp, [=] {
        if (ready()) {
            step();
        } else if (tries > 0) {
            When(ready, step, gave_up, tries - 1);
        } else {
            *gave_up = true;
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        }
    });
}

// The dialog in front, once it is a message box or a file dialog.
QDialog* Dialog_Up()
{
    QWidget* w = QApplication::activeModalWidget();
    return qobject_cast<QMessageBox*>(w) || qobject_cast<QFileDialog*>(w) ? static_cast<QDialog*>(w) : nullptr;
}

QAbstractButton* Button_Titled(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

// One run: the status window, what the dialog looked like while it was up, and how it ended. Shared
// with the timers, which may outlive the test function when a fault ends the dialog early.
struct Run {
    QPointer<Dialog_Window> window;
    QPointer<QWidget> parent;
    bool had_parent = false;
    bool visible = false;
    Qt::WindowModality modality = Qt::NonModal;
    bool answered = false;
    bool gave_up = false;
};

const Platform::Document_Type Config_Type{QStringLiteral("Configuration"), QStringLiteral("hcf"), QStringLiteral("HCFG"),
                                          QStringLiteral("KRVZ")};
}  // namespace

class TestDialogsOverStatusWindows : public QObject {
    Q_OBJECT
    // The editing window, which lives until the program quits.
    QMainWindow* home = nullptr;
    QTemporaryDir dir;

    Dialog_Window* Open_Status(const QString& kind)
    {
        if (kind == QLatin1String("wheel"))
            return Window_ProgressWheel::Shared();
        return Window_ProgressDialog::Shared();
    }

    // Shows the dialog of the kind; answer() answers it through its own controls. Returns the answer
    // as text.
    QString Show_Dialog(const QString& kind)
    {
        if (kind == QLatin1String("message")) {
            answer = [](QDialog* d) { static_cast<QMessageBox*>(d)->button(QMessageBox::Ok)->click(); };
            Platform::MsgBox(QStringLiteral("No V64 / V68 Foot Controller or Display found"));
            return QStringLiteral("shown");
        }
        if (kind == QLatin1String("question")) {
            answer = [](QDialog* d) { Button_Titled(static_cast<QMessageBox*>(d), QStringLiteral("Don't Save"))->click(); };
            Platform::Message_Dialog_Spec request;
            request.message = QStringLiteral("Save changes?");
            request.default_button = QStringLiteral("Save");
            request.cancel_button = QStringLiteral("Cancel");
            request.alternate_button = QStringLiteral("Don't Save");
            return Platform::Message_Dialog(request) == Platform::Answer::Alternate ? QStringLiteral("alternate")
                                                                                    : QStringLiteral("other");
        }
        const QString chosen = dir.filePath(QStringLiteral("Gig.hcf"));
        answer = [chosen](QDialog* d) {
            // Typed into the name field and confirmed with Return, as a user chooses the file.
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->clear();
            QTest::keyClicks(name, chosen);
            QTest::keyClick(name, Qt::Key_Return);
        };
        if (kind == QLatin1String("open"))
            return Platform::Open_File_Dialog({Config_Type}, QStringLiteral("Open"));
        return Platform::Save_File_Dialog(Config_Type, QStringLiteral("Gig"), QStringLiteral("Save As"));
    }
    std::function<void(QDialog*)> answer;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        home = new QMainWindow;
        home->setWindowTitle(QStringLiteral("Home"));
        home->resize(400, 300);
        home->show();
        QVERIFY(QTest::qWaitForWindowExposed(home));
    }
    void cleanupTestCase() { delete home; }

    void init()
    {
        Platform::Seam::Enable(false);
        Platform::Seam::Enable_Files(false);
        QFile::remove(dir.filePath(QStringLiteral("Gig.hcf")));
        QApplication::setActiveWindow(home);
    }

    // The status window is closed by the work it shows: before the dialog (inside its own modal
    // wait, as a reply ends it) or while the dialog is up (a late reply or a timeout). Each time it
    // was the active window when the dialog chose its parent: after a hide the window system may
    // tell of the new active window only later.
    void dialogOutlivesTheStatusWindow_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("closed_before");
        for (const char* status : {"wheel", "progress"})
            for (const char* dialog : {"message", "question", "open", "save"})
                for (const bool before : {true, false})
                    QTest::addRow("%s, %s, closed %s", status, dialog, before ? "before" : "while shown")
                        << QString::fromLatin1(status) << QString::fromLatin1(dialog) << before;
    }
    void dialogOutlivesTheStatusWindow()
    {
        QFETCH(QString, status);
        QFETCH(QString, dialog);
        QFETCH(bool, closed_before);
        if (dialog == QLatin1String("open")) {
            QFile made(dir.filePath(QStringLiteral("Gig.hcf")));
            QVERIFY(made.open(QIODevice::WriteOnly));
        }

        auto run = std::make_shared<Run>();
        run->window = Open_Status(status);
        QVERIFY(QTest::qWaitForWindowExposed(run->window));
        if (closed_before) {
            QTimer::singleShot(20, run->window, [run] { run->window->Close(); });
            run->window->ShowModal();
            QVERIFY2(run->window, "still there: its deletion waits for a later turn of the event loop");
            QVERIFY(!run->window->isVisible());
        }
        QApplication::setActiveWindow(run->window);
        QCOMPARE(QApplication::activeWindow(), run->window.data());

        // Look at the dialog; close the status window if it is still open; answer once it is gone.
        When([] { return Dialog_Up() != nullptr; },
             [run, this] {
                 QDialog* d = Dialog_Up();
                 run->parent = d->parentWidget();
                 run->had_parent = d->parentWidget() != nullptr;
                 run->visible = d->isVisible();
                 run->modality = d->windowModality();
                 if (run->window && run->window->Is_Open())
                     run->window->Close();
                 When([run] { return run->window.isNull(); },
                      [run, this] {
                          run->answered = true;
                          if (QDialog* up = Dialog_Up())
                              answer(up);  // set by Show_Dialog before the dialog runs
                      },
                      &run->gave_up);
             },
             &run->gave_up);
        const QString answer_text = Show_Dialog(dialog);
        QVERIFY(!run->gave_up);
        QVERIFY(run->answered);
        QVERIFY(run->window.isNull());
        QVERIFY(run->had_parent);
        QCOMPARE(run->parent.data(), static_cast<QWidget*>(home));
        QVERIFY(run->visible);
        QCOMPARE(run->modality, Qt::ApplicationModal);
        if (dialog == QLatin1String("message")) {
            QCOMPARE(answer_text, QStringLiteral("shown"));
        } else if (dialog == QLatin1String("question")) {
            QCOMPARE(answer_text, QStringLiteral("alternate"));
        } else {
            const QFileInfo chosen(answer_text);
            QCOMPARE(chosen.fileName(), QStringLiteral("Gig.hcf"));
            QCOMPARE(QFileInfo(chosen.absolutePath()).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
        }
    }

    // A status window over a status window, over a dialog: the dialog shown next belongs to the
    // window the first status window opened over. A hidden window is nobody's parent.
    void parentPastStackedStatusWindows()
    {
        Dialog_Window calibration;
        calibration.setWindowTitle(QStringLiteral("Calibration"));
        calibration.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&calibration));
        QApplication::setActiveWindow(&calibration);

        QPointer<Dialog_Window> wheel = Window_ProgressWheel::Shared();
        QApplication::setActiveWindow(wheel);
        QPointer<Dialog_Window> progress = Window_ProgressDialog::Shared();
        QApplication::setActiveWindow(progress);
        Window_Wait wait(0, QStringLiteral("Updating Foot Controller"));
        QApplication::setActiveWindow(&wait);
        for (QWidget* status : {static_cast<QWidget*>(wheel.data()), static_cast<QWidget*>(progress.data()),
                                static_cast<QWidget*>(&wait)})
            QVERIFY(Platform::Is_Status_Window(status));
        QVERIFY(!Platform::Is_Status_Window(&calibration));
        QCOMPARE(Platform::Dialog_Parent(), static_cast<QWidget*>(&calibration));

        // Once the dialog under them has closed, the editing window takes its place.
        calibration.Close();
        QCOMPARE(Platform::Dialog_Parent(), static_cast<QWidget*>(home));

        Window_ProgressDialog::Close_Shared();
        Window_ProgressWheel::Close_Shared();
        wait.Close();
        QTRY_VERIFY(wheel.isNull() && progress.isNull());
        // Nothing else visible: a dialog is then a window of its own.
        home->hide();
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!Platform::Dialog_Parent());
        home->show();
    }
};

QTEST_MAIN(TestDialogsOverStatusWindows)
#include "tst_dialogs_over_status_windows.moc"
