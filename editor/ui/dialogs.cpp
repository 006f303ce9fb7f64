/*
 * Builds three modal dialogs with a fixed frame: a choice about a duplicate word, a notice about
 * unconverted characters, and the settings for where sounds and pictures go. The first two report
 * through accept and reject alone. The third also keeps state between showings: activate takes a
 * snapshot of its controls before the dialog is run, then apply copies the choices into the save
 * options or restore puts the snapshot back.
 */
#include "dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veltrako {

// Called at the end of each constructor, because layout() is null until a layout is installed.
// CustomizeWindowHint turns off the default title-bar buttons, and the title hint brings back the
// caption alone.
void makeFixedDialog(QDialog *dialog, const QString &caption)
{
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setModal(true);
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

namespace {

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // font() gives a const reference, so bold is set on a copy that is handed back; family and
    // size stay as they were.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

Tordkopia::Tordkopia(QWidget *parent)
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
    // The result carries the choice: Accepted means change the word, Rejected means keep it, and
    // Escape counts as keeping it.
    connect(changeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(keepButton, &QPushButton::clicked, this, &QDialog::reject);
    changeButton->setDefault(true);
    makeFixedDialog(this, QStringLiteral("Dublett"));
}

void Tordkopia::setWord(const QString &word)
{
    wordLabel->setText(QStringLiteral("Ordet: ") + word);
}

Tbadchar::Tbadchar(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    // Each line is a label of its own, so each is centred by itself. fromUtf8 keeps the Swedish
    // letters whole, which takes a source file saved as UTF-8.
    for (const char *line :
         {"Övningen innehåller tecken som inte", "kunde konverteras från dosversionen.",
          "Kontrollera ord och ledtrådar", "så att du kan korrigera detta."})
        layout->addWidget(new QLabel(QString::fromUtf8(line), this), 0, Qt::AlignHCenter);
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    makeFixedDialog(this, QStringLiteral("Information"));
}

TVar_bild_ljud::TVar_bild_ljud(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(boldLabel(QStringLiteral("Bestäm var ljud och bilder ska placeras"), this), 0,
                      Qt::AlignHCenter);

    // Builds one group box and hands its controls back through the pointer references, so the same
    // code fills the sound members and the picture members. Radio buttons with the same parent
    // exclude each other, so having each pair in its own box keeps the two choices independent.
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
        // The starting choice loses nothing: files go to the archive, overwriting is warned about,
        // and deleting the originals stays unchecked.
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
    // The controls go back before the dialog closes, so the cancelled choices are not there at the
    // next showing.
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        restore();
        reject();
    });
    connect(helpButton, &QPushButton::clicked, this, [this] { emit helpRequested(23); });
    makeFixedDialog(this, QStringLiteral("Gör inställning"));
}

void TVar_bild_ljud::activate(bool hasSound, bool hasPicture)
{
    // The order here must match the indexes in restore: 0 to 3 for sounds, 4 to 7 for pictures.
    // Disabled panels are remembered too, so restore can treat all eight alike.
    remembered = {soundsToArchive->isChecked(),   soundsBeside->isChecked(),
                  warnSounds->isChecked(),        deleteSounds->isChecked(),
                  picturesToArchive->isChecked(), picturesBeside->isChecked(),
                  warnPictures->isChecked(),      deletePictures->isChecked()};
    soundPanel->setEnabled(hasSound);
    picturePanel->setEnabled(hasPicture);
}

// A kind without media leaves its options untouched: with hasSound true and hasPicture false, just
// the three sound options are written. The "beside" buttons are not read, being the opposite of
// the archive buttons.
void TVar_bild_ljud::apply(SaveOptions &options, bool hasSound, bool hasPicture) const
{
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

// Needs an earlier activate, since the snapshot starts as all false. Qt ignores unchecking the
// checked button of an exclusive pair, so both are set: with false and true remembered, the first
// call may do nothing, and checking soundsBeside then clears soundsToArchive.
void TVar_bild_ljud::restore()
{
    soundsToArchive->setChecked(remembered[0]);
    soundsBeside->setChecked(remembered[1]);
    warnSounds->setChecked(remembered[2]);
    deleteSounds->setChecked(remembered[3]);
    picturesToArchive->setChecked(remembered[4]);
    picturesBeside->setChecked(remembered[5]);
    warnPictures->setChecked(remembered[6]);
    deletePictures->setChecked(remembered[7]);
}

} // namespace veltrako
