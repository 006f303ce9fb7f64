// The editor's small modal dialogs: the duplicate-word box (Tordkopia), the box about characters
// a DOS import could not convert (Tbadchar) and the media placement dialog (TVar_bild_ljud).
#pragma once

#include "editorprompts.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The player has dialogs of the same names.
namespace veltrako {

// A dialog with a fixed size and no title-bar buttons, centred on the main window.
void makeFixedDialog(QDialog *dialog, const QString &caption);

class Tordkopia : public QDialog
{
    Q_OBJECT

public:
    explicit Tordkopia(QWidget *parent = nullptr);
    void setWord(const QString &word);

    QLabel *wordLabel;
    QPushButton *changeButton; // "Ändra ordet"
    QPushButton *keepButton; // "Behåll ordet"
};

class Tbadchar : public QDialog
{
    Q_OBJECT

public:
    explicit Tbadchar(QWidget *parent = nullptr);
};

class TVar_bild_ljud : public QDialog
{
    Q_OBJECT

public:
    explicit TVar_bild_ljud(QWidget *parent = nullptr);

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

} // namespace veltrako
