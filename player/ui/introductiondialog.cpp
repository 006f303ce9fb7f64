/*
 * Builds a box of fixed size once and refills it for each text. showIntro sets the face and the
 * text, then blocks in exec() until the box is closed.
 */
#include "introductiondialog.h"

#include "helpwindow.h"
#include "showntext.h"

#include <QPushButton>
#include <QTextEdit>

IntroductionDialog::IntroductionDialog(HelpWindow *help, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Introduktionstext"));
    setFixedSize(410, 237);
    textBox = new QTextEdit(this);
    textBox->setGeometry(16, 16, 377, 169);
    textBox->setReadOnly(true);
    textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *helpButton = new QPushButton(QStringLiteral("Hjälp"), this);
    helpButton->setGeometry(208, 200, 89, 26);
    // Push buttons in a dialog are auto-default; without this, Return would open the help whenever
    // this button had the focus.
    helpButton->setAutoDefault(false);
    // The pointer is captured as it is, so the help window must outlive this dialog's use.
    connect(helpButton, &QPushButton::clicked, this, [help] { help->showTopic(23); });
    pressHelpButtonOnF1(helpButton);
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setGeometry(304, 200, 89, 26);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void IntroductionDialog::showIntro(const QString &text, const QString &face)
{
    QFont font(face);
    font.setPointSize(14);
    textBox->setFont(font);
    textBox->setPlainText(shownText(text, scrolledTextShownLimit));
    textBox->setAlignment(Qt::AlignHCenter);
    exec();
}
