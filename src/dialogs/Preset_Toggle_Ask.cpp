/*
 * Asks for a preset number in a small modal window and hands back the typed text, or "Cancel" when
 * no usable answer came. A set seam answers before anything else, so it works without a
 * QApplication. The offset moves the accepted range, and the text goes back as typed, with the
 * offset still in it.
 */
#include "dialogs/Preset_Toggle_Ask.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

std::function<QString(int, int)>& Preset_Toggle_Seam()
{
    static std::function<QString(int, int)> seam;
    return seam;
}

QString Preset_Toggle_Ask(int shown_number, int offset, QWidget* parent)
{
    if (Preset_Toggle_Seam())
        return Preset_Toggle_Seam()(shown_number, offset);
    // Widgets need a QApplication; under a plain QCoreApplication, or with none, the question
    // counts as cancelled.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QStringLiteral("Cancel");

    // The labels, field and buttons are created without a parent. Adding them to the dialog's
    // layout makes the dialog their owner, so they go when it leaves scope.
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Preset Number"));
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Toggle Preset Number")));
    row->addWidget(new QLabel(QString::number(shown_number)));
    row->addWidget(new QLabel(QStringLiteral("<=>")));
    auto* field = new QLineEdit;
    field->setMaxLength(3);
    // Offset 0 gives 0-127, offset 1 gives 1-128.
    field->setValidator(new QIntValidator(offset, 127 + offset, field));
    field->setFixedWidth(50);
    row->addWidget(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(row);
    layout->addWidget(buttons);
    field->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return QStringLiteral("Cancel");
    // The validator lets an unfinished number through; one outside the range is refused here.
    bool ok = false;
    const int value = field->text().toInt(&ok);
    // An empty field skips this test and returns as empty text. With offset 1, a typed 0 beeps and
    // becomes "Cancel".
    if (!field->text().isEmpty() && (!ok || value < offset || value > 127 + offset)) {
        Platform::Beep();
        return QStringLiteral("Cancel");
    }
    return field->text();
}
