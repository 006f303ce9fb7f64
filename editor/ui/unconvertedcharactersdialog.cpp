/*
 * Builds a modest notice in its constructor: four centred lines of text above an Ok button that
 * accepts the dialog.
 */
#include "unconvertedcharactersdialog.h"

#include "dialogparts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

UnconvertedCharactersDialog::UnconvertedCharactersDialog(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    // One label per line centres each by itself; the narrow literals hold Swedish letters, decoded
    // as UTF-8.
    for (const char *line :
         {"Övningen innehåller tecken som inte", "kunde konverteras från dosversionen.",
          "Kontrollera ord och ledtrådar", "så att du kan korrigera detta."})
        layout->addWidget(new QLabel(QString::fromUtf8(line), this), 0, Qt::AlignHCenter);
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    // Return then closes the notice just as a click does.
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    makeFixedDialog(this, QStringLiteral("Information"));
}
