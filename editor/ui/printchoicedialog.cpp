/*
 * Asks what to print beside the words, by three radio buttons in one group. A caller runs activate
 * before each showing, since that sets the starting choice, and reads choice afterwards.
 */
#include "printchoicedialog.h"

#include "dialogparts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

PrintChoiceDialog::PrintChoiceDialog(QWidget *parent)
    : QDialog(parent)
    , cluesButton(new QRadioButton(QStringLiteral("Ledtrådar")))
    , soundsButton(new QRadioButton(QStringLiteral("Ljud")))
    , picturesButton(new QRadioButton(QStringLiteral("Bilder")))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Välj den information förutom ord"), this));
    layout->addWidget(new QLabel(QStringLiteral("som ska skrivas ut"), this));
    auto *choices = new QGroupBox(this);
    auto *choiceLayout = new QVBoxLayout(choices);
    // The buttons were made without a parent; the layout hands them to the group box, and as its
    // children they exclude one another.
    for (QRadioButton *button : {cluesButton, soundsButton, picturesButton})
        choiceLayout->addWidget(button);
    layout->addWidget(choices);
    layout->addLayout(dialogButtons(this, okButton, cancelButton, 18,
                                    [this](int topic) { emit helpRequested(topic); }));
    makeFixedDialog(this, QStringLiteral("Utskriftsalternativ"));
}

void PrintChoiceDialog::activate(bool hasSound, bool hasPicture)
{
    // Has to go with the enabling below: choice does not ask whether a button is enabled, so
    // "Bilder" left checked from last time would still give PictureFile when hasPicture is false.
    cluesButton->setChecked(true);
    soundsButton->setEnabled(hasSound);
    picturesButton->setEnabled(hasPicture);
    cluesButton->setFocus();
}

PrintChoice PrintChoiceDialog::choice() const
{
    if (soundsButton->isChecked())
        return PrintChoice::SoundFile;
    if (picturesButton->isChecked())
        return PrintChoice::PictureFile;
    return PrintChoice::Clue;
}
