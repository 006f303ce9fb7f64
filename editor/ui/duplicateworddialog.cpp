/*
 * Asks whether a word that is already in the exercise should be changed or kept. setWord fills in
 * the word before the dialog is run, and the result is Accepted for a change and Rejected for
 * keeping it, also on Escape.
 */
#include "duplicateworddialog.h"

#include "dialogparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DuplicateWordDialog::DuplicateWordDialog(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    wordLabel = boldLabel(QString(), this);
    layout->addWidget(wordLabel, 0, Qt::AlignHCenter);
    layout->addWidget(boldLabel(QStringLiteral("Finns redan med i övningen!"), this), 0,
                      Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    changeButton = new QPushButton(QStringLiteral("Ändra ordet"), this);
    keepButton = new QPushButton(QStringLiteral("Behåll ordet"), this);
    buttons->addWidget(changeButton);
    buttons->addWidget(keepButton);
    layout->addLayout(buttons);
    connect(changeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(keepButton, &QPushButton::clicked, this, &QDialog::reject);
    changeButton->setDefault(true);
    // Comes last because makeFixedDialog fixes the size through the layout, which must exist by
    // then.
    makeFixedDialog(this, QStringLiteral("Dublett"));
}

void DuplicateWordDialog::setWord(const QString &word)
{
    wordLabel->setText(QStringLiteral("Ordet: ") + word);
}
