/*
 * Shows an introduction text read-only in a small fixed-size dialog; the constructor builds the
 * controls once, and showIntro sets font and text before each showing and returns when the dialog
 * is closed.
 */
#include "tintro.h"

#include "helpwindow.h"
#include "showntext.h"

#include <QPushButton>
#include <QTextEdit>

Tintro::Tintro(HelpWindow *help, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Introduktionstext"));
    setFixedSize(410, 237);
    Memo1 = new QTextEdit(this);
    Memo1->setGeometry(16, 16, 377, 169);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *helpButton = new QPushButton(QStringLiteral("Hjälp"), this);
    helpButton->setGeometry(208, 200, 89, 26);
    // With autoDefault on, Enter would open the help whenever this button has the focus; now it
    // goes to Ok.
    helpButton->setAutoDefault(false);
    connect(helpButton, &QPushButton::clicked, this, [help] { help->showTopic(23); });
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setGeometry(304, 200, 89, 26);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void Tintro::showIntro(const QString &text, const QString &face)
{
    QFont font(face);
    font.setPointSize(14);
    Memo1->setFont(font);
    Memo1->setPlainText(shownText(text, scrolledTextShownLimit));
    Memo1->setAlignment(Qt::AlignHCenter);
    exec();
}
