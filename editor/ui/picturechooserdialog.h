// "Lägg till bild": the teacher browses for a word's picture and sees it as the player will show
// it, is warned when the player would show it enlarged or with wide empty bands, can cut it to that
// size in the picture editor, and the chosen file is copied into the archive's picture folder when
// it is not there.
#pragma once

#include "mediachooserdialog.h"

class QFrame;
class QLabel;
class PictureEditorDialog;

class PictureChooserDialog : public MediaChooserDialog
{
    Q_OBJECT

public:
    PictureChooserDialog(const QString &archiveDir, EditorPrompts &prompts, QWidget *parent);

    // The picture shown in the preview, "" when none is.
    QString previewedFile() const { return previewed; }

    QFrame *previewPanel; // "Ingen bild vald" while no picture is shown
    QLabel *previewCaption;
    QLabel *previewImage;
    // What the learner will see of a picture that is small or of a very different shape.
    QLabel *sizeWarning;
    QLabel *sizeText; // its lines, beside the warning sign
    QPushButton *editButton; // "Anpassa bild ..."
    PictureEditorDialog *pictureEditor;

public slots:
    void preview(const QString &path);
    // Opens the picture editor on the previewed picture; a picture saved there becomes the
    // chosen one, marked in the archive's list.
    void editPicture();

private:
    void showNoPicture(const QString &why);

    QString previewed;
};
