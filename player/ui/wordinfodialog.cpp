/*
 * Runs a modal box around one read-only text, with the caption deciding which variant appears. The
 * constructor lays out fixed widgets, and showInfo sets caption, fonts, text and check box before
 * blocking in exec, so one dialog can be shown repeatedly.
 */
#include "wordinfodialog.h"

#include "helpwindow.h"
#include "showntext.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextEdit>

namespace {
const QString extraInfoCaption = QStringLiteral("Extrainformation");
}

WordInfoDialog::WordInfoDialog(HelpWindow *help, QWidget *parent)
    : QDialog(parent)
{
    setFixedSize(459, 258);
    textBox = new QTextEdit(this);
    textBox->setGeometry(16, 8, 425, 193);
    textBox->setReadOnly(true);
    showExtraInfoBox = new QCheckBox(QStringLiteral("Visa tillgänglig extrainformation"), this);
    showExtraInfoBox->move(8, 215);
    showExtraInfoBox->setChecked(true);
    auto *helpButton = new QPushButton(QStringLiteral("Hjälp"), this);
    helpButton->setGeometry(240, 213, 97, 29);
    // Keeps Enter from pressing the help button when it has the focus, leaving that key to the
    // default button, Ok.
    helpButton->setAutoDefault(false);
    // The title is read at click time because showInfo sets it after this connection is made; help
    // must outlive the dialog's use.
    connect(helpButton, &QPushButton::clicked, this,
            [this, help] { help->showTopic(windowTitle() == extraInfoCaption ? 22 : 21); });
    pressHelpButtonOnF1(helpButton);
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setGeometry(344, 213, 97, 29);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

bool WordInfoDialog::showInfo(const QString &caption, const QString &text, const QString &textFace,
                              const QString &boxFace, bool showExtraInfo)
{
    setWindowTitle(caption);
    QFont boxFont(boxFace);
    setFont(boxFont);
    QFont textFont(textFace);
    textFont.setPointSize(14);
    textBox->setFont(textFont);
    textBox->setPlainText(shownText(text, scrolledTextShownLimit));
    showExtraInfoBox->setChecked(showExtraInfo);
    showExtraInfoBox->setVisible(caption == extraInfoCaption);
    // Closing with Escape or the window frame discards a changed tick.
    if (exec() != QDialog::Accepted)
        return showExtraInfo;
    return showExtraInfoBox->isChecked();
}
