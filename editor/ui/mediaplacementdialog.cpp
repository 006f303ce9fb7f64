/*
 * Builds a dialog with one group for sounds and one for pictures, each offering a choice of
 * folder, an overwrite warning and a box for deleting the originals. activate() takes a snapshot
 * of the controls, the cancel button has restore() write it back, and apply() copies the choices
 * into a SaveOptions. Accepting changes no options by itself, so the choices reach a save only
 * through apply(). Without a call to activate() before a showing, a cancel would go back to an
 * older state.
 */
#include "mediaplacementdialog.h"

#include "dialogparts.h"
#include "helpwindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

MediaPlacementDialog::MediaPlacementDialog(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(boldLabel(QStringLiteral("Bestäm var ljud och bilder ska placeras"), this), 0,
                      Qt::AlignHCenter);

    // Builds one group and hands its controls back through the pointer references, which here are
    // the class's own fields. Qt makes radio buttons with the same parent exclusive, so the box
    // must be their parent: with the dialog as parent, a choice for pictures would undo the one
    // for sounds.
    const auto panel = [this, layout](const QString &title, const QString &archive,
                                      const QString &beside, const QString &remove,
                                      QRadioButton *&toArchive, QRadioButton *&besideButton,
                                      QCheckBox *&warn, QCheckBox *&deleteBox) {
        auto *box = new QGroupBox(title, this);
        auto *inner = new QVBoxLayout(box);
        toArchive = new QRadioButton(archive, box);
        besideButton = new QRadioButton(beside, box);
        warn = new QCheckBox(QStringLiteral("Varna för överskrivning av fil med samma namn"), box);
        deleteBox = new QCheckBox(remove, box);
        toArchive->setChecked(true);
        warn->setChecked(true);
        for (QWidget *w : {static_cast<QWidget *>(toArchive), static_cast<QWidget *>(besideButton),
                           static_cast<QWidget *>(warn), static_cast<QWidget *>(deleteBox)})
            inner->addWidget(w);
        layout->addWidget(box);
        return box;
    };
    soundPanel = panel(QStringLiteral("Ljud"), QStringLiteral("Lägg ljud i LJUD-arkivet"),
                       QStringLiteral("Lägg ljud i samma arkiv som övningen"),
                       QStringLiteral("Radera originalljud"), soundsToArchive, soundsBeside,
                       warnSounds, deleteSounds);
    picturePanel = panel(QStringLiteral("Bilder"), QStringLiteral("Lägg bilder i BILDER-arkivet"),
                         QStringLiteral("Lägg bilder i samma arkiv som övningen"),
                         QStringLiteral("Radera originalbilder"), picturesToArchive, picturesBeside,
                         warnPictures, deletePictures);

    auto *buttons = new QHBoxLayout;
    saveButton = new QPushButton(QStringLiteral("Spara övningen"), this);
    cancelButton = new QPushButton(QStringLiteral("Avbryt"), this);
    helpButton = new QPushButton(QStringLiteral("Hjälp"), this);
    for (QPushButton *b : {saveButton, cancelButton, helpButton})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    saveButton->setDefault(true);
    connect(saveButton, &QPushButton::clicked, this, &QDialog::accept);
    // Restores first, so the controls already hold their old values when reject() ends the dialog
    // and sends its signals.
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        restore();
        reject();
    });
    connect(helpButton, &QPushButton::clicked, this, [this] { emit helpRequested(23); });
    pressHelpButtonOnF1(helpButton);
    makeFixedDialog(this, QStringLiteral("Gör inställning"));
}

void MediaPlacementDialog::activate(bool hasSound, bool hasPicture)
{
    // restore() reads this array by position, so both lists must keep the same order.
    remembered = {soundsToArchive->isChecked(),   soundsBeside->isChecked(),
                  warnSounds->isChecked(),        deleteSounds->isChecked(),
                  picturesToArchive->isChecked(), picturesBeside->isChecked(),
                  warnPictures->isChecked(),      deletePictures->isChecked()};
    soundPanel->setEnabled(hasSound);
    picturePanel->setEnabled(hasPicture);
}

void MediaPlacementDialog::apply(SaveOptions &options, bool hasSound, bool hasPicture) const
{
    // A kind without media leaves its options as the caller set them. Reading one radio button is
    // enough, since false means the other is chosen.
    if (hasSound) {
        options.soundsToArchive = soundsToArchive->isChecked();
        options.warnSounds = warnSounds->isChecked();
        options.deleteOriginalSounds = deleteSounds->isChecked();
    }
    if (hasPicture) {
        options.picturesToArchive = picturesToArchive->isChecked();
        options.warnPictures = warnPictures->isChecked();
        options.deleteOriginalPictures = deletePictures->isChecked();
    }
}

void MediaPlacementDialog::restore()
{
    // Both buttons of a pair need setting, because Qt ignores unchecking the checked one of an
    // exclusive pair. Going back from archive to beside, the false here does nothing and the true
    // on the next line moves the mark.
    soundsToArchive->setChecked(remembered[0]);
    soundsBeside->setChecked(remembered[1]);
    warnSounds->setChecked(remembered[2]);
    deleteSounds->setChecked(remembered[3]);
    picturesToArchive->setChecked(remembered[4]);
    picturesBeside->setChecked(remembered[5]);
    warnPictures->setChecked(remembered[6]);
    deletePictures->setChecked(remembered[7]);
}
