/*
 * Lays out a name box with three buttons once, for use by any number of askName calls. Each call
 * puts in the current name, runs the dialog modally and turns the way it was closed into an
 * optional name.
 */
#include "learnerdialog.h"

#include "helpwindow.h"
#include "programfiles.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LearnerDialog::LearnerDialog(HelpWindow *help, QWidget *parent)
    : QDialog(parent)
    , nameBox(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Vem övar?"));
    auto *explanation = new QLabel(
        QStringLiteral("Skriv namnet på den som övar. Varje namn har sin egen historik, sina egna "
                       "ord att repetera och sin egen utveckling. Namnet står också på "
                       "utskrifterna.\n\nLämna rutan tom om bara en elev övar på det här "
                       "kontot."),
        this);
    explanation->setWordWrap(true);
    auto *caption = new QLabel(QStringLiteral("&Namn:"), this);
    // The buddy makes Alt+N, from the & in the caption, move the focus to the name box.
    caption->setBuddy(nameBox);
    // The limit holds for setText as well as typing, so a longer current name is cut when askName
    // fills the box.
    nameBox->setMaxLength(learnerNameLimit);

    auto *buttons = new QDialogButtonBox(this);
    okButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancelButton = buttons->addButton(QStringLiteral("Avbryt"), QDialogButtonBox::RejectRole);
    helpButton = buttons->addButton(QStringLiteral("Hjälp"), QDialogButtonBox::HelpRole);
    okButton->setDefault(true);
    // Keeps Return from opening the help when this button has the focus.
    helpButton->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [help] { help->showTopic(27); });
    pressHelpButtonOnF1(helpButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(caption);
    layout->addWidget(nameBox);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

// OK with an empty box still returns a value, so a caller must test the optional itself to tell it
// from a cancelled dialog.
std::optional<QString> LearnerDialog::askName(const QString &current)
{
    nameBox->setText(current);
    // With the old name selected, the first key typed replaces it. The focus is set each time
    // because the last call may have left it on a button.
    nameBox->selectAll();
    nameBox->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return tidyLearnerName(nameBox->text());
}
