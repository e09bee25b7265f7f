// The toolkit's print and page setup dialogs answered in tests through their own controls.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// The toolkit's own dialog, answered through its controls once it is on the screen. One still open
// after a few seconds is rejected, so a fault fails the test instead of hanging it.
template <class Dialog>
class Answer_Dialog {
public:
    explicit Answer_Dialog(std::function<void(Dialog*)> answer, std::function<bool(Dialog*)> is_it = nullptr)
        : m_answer(std::move(answer)), m_is_it(std::move(is_it))
    {
        m_clock.start();
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<Dialog*>(modal);
            if (!answered && dialog && dialog->isVisible() && (!m_is_it || m_is_it(dialog))) {
                answered = true;
                m_answer(dialog);
            } else if (m_clock.elapsed() > 5000) {
                if (auto* open = qobject_cast<QDialog*>(modal))
                    open->reject();
            }
        });
        m_poll.start(10);
    }
    bool answered = false;

private:
    std::function<void(Dialog*)> m_answer;
    std::function<bool(Dialog*)> m_is_it;
    QTimer m_poll;
    QElapsedTimer m_clock;
};

inline void Click_Ok(QDialog* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(buttons && buttons->button(QDialogButtonBox::Ok));
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

