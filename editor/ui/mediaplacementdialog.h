// Where a save puts the sounds and pictures that are outside the archive.
#pragma once

#include "editorprompts.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class MediaPlacementDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MediaPlacementDialog(QWidget *parent = nullptr);

    // On activation: remembers every control and enables the panels that have media.
    void activate(bool hasSound, bool hasPicture);
    // "Spara övningen": the panels with media go into the options.
    void apply(SaveOptions &options, bool hasSound, bool hasPicture) const;
    // "Avbryt": every control back as it was at activation.
    void restore();

    QRadioButton *soundsToArchive;
    QRadioButton *soundsBeside;
    QCheckBox *warnSounds;
    QCheckBox *deleteSounds;
    QRadioButton *picturesToArchive;
    QRadioButton *picturesBeside;
    QCheckBox *warnPictures;
    QCheckBox *deletePictures;
    QPushButton *saveButton;
    QPushButton *cancelButton;
    QPushButton *helpButton;

signals:
    void helpRequested(int topic);

private:
    QGroupBox *soundPanel;
    QGroupBox *picturePanel;
    std::array<bool, 8> remembered{};
};
