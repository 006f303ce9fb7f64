/*
 * Gives dialogs a common frame, bold labels and a button row. The widgets made here belong to the
 * dialog or parent passed in, but the row has no parent until the caller adds it to a layout.
 */
#include "dialogparts.h"

#include "helpwindow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

void makeFixedDialog(QDialog *dialog, const QString &caption)
{
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setModal(true);
    // The dialog must have its layout before this call, since layout() is null without one. From
    // then on the dialog follows the layout's size hint and cannot be resized.
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QHBoxLayout *dialogButtons(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel, int helpTopic,
                           const std::function<void(int)> &help)
{
    auto *row = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("Ok"), dialog);
    cancel = new QPushButton(QStringLiteral("Avbryt"), dialog);
    auto *helpButton = new QPushButton(QStringLiteral("Hjälp"), dialog);
    ok->setDefault(true);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(helpButton);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // help is copied into the connection, so the caller's function object may be gone when the
    // button is pressed.
    QObject::connect(helpButton, &QPushButton::clicked, dialog,
                     [help, helpTopic] { help(helpTopic); });
    pressHelpButtonOnF1(helpButton);
    return row;
}
