/*
 * Shows a read-only text in a modal dialog and reports whether extra information should go on
 * being shown. The constructor builds the widgets once, and each showInfo call refills them,
 * blocks in exec and returns the resulting choice.
 */
#include "tvisamerinfo.h"

#include "helpwindow.h"
#include "showntext.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextEdit>

namespace {
// Callers must pass exactly this caption to get the check box and help topic 22; any other caption
// hides the box and leads to topic 21.
const QString extraInfoCaption = QStringLiteral("Extrainformation");
}

Tvisamerinfo::Tvisamerinfo(HelpWindow *help, QWidget *parent)
    : QDialog(parent)
{
    setFixedSize(459, 258);
    mermemo = new QTextEdit(this);
    mermemo->setGeometry(16, 8, 425, 193);
    mermemo->setReadOnly(true);
    CheckBox1 = new QCheckBox(QStringLiteral("Visa tillgänglig extrainformation"), this);
    CheckBox1->move(8, 215);
    CheckBox1->setChecked(true);
    auto *helpButton = new QPushButton(QStringLiteral("Hjälp"), this);
    helpButton->setGeometry(240, 213, 97, 29);
    helpButton->setAutoDefault(false);
    connect(helpButton, &QPushButton::clicked, this,
            [this, help] { help->showTopic(windowTitle() == extraInfoCaption ? 22 : 21); });
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setGeometry(344, 213, 97, 29);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

bool Tvisamerinfo::showInfo(const QString &caption, const QString &text, const QString &textFace,
                            const QString &boxFace, bool showExtraInfo)
{
    setWindowTitle(caption);
    QFont boxFont(boxFace);
    setFont(boxFont);
    QFont textFont(textFace);
    textFont.setPointSize(14);
    mermemo->setFont(textFont);
    mermemo->setPlainText(shownText(text, scrolledTextShownLimit));
    CheckBox1->setChecked(showExtraInfo);
    // A hidden box keeps the state set just above, so closing with Ok then returns showExtraInfo
    // unchanged.
    CheckBox1->setVisible(caption == extraInfoCaption);
    if (exec() != QDialog::Accepted)
        return showExtraInfo;
    return CheckBox1->isChecked();
}
