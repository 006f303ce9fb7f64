// "Anpassa bild": the teacher zooms and pans a picture and saves the part the viewport shows, at
// most 200 x 130 pixels, as a new picture in one of four formats. Created once and reused: each
// opening loads its picture afresh, zoomed to fit the viewport whole (at most 100 %).
#pragma once

#include <QDialog>
#include <QImage>

#include <functional>

class Prompts;
class PictureView;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;

class PictureEditorDialog : public QDialog
{
    Q_OBJECT

public:
    // Asks for the saved picture's file: starting in folder, proposing proposedName; sets
    // *chosenType to the index in pictureSaveTypes() of the type chosen. "" when cancelled.
    using SaveFileChooser =
        std::function<QString(const QString &folder, const QString &proposedName, int *chosenType)>;

    // prompts shows the failures and asks before a file is replaced.
    explicit PictureEditorDialog(Prompts &prompts, QWidget *parent = nullptr);

    // Before each opening: the picture to work on and the folder the save dialog starts in (the
    // archive's "Bilder"). False, after telling the user why, when the picture cannot be
    // loaded; the dialog then holds no picture and cannot save.
    bool setPicture(const QString &path, const QString &saveFolder);

    // The file written by the last successful "Spara bild...", with which the dialog closed
    // with the Accepted result.
    QString savedFile() const { return saved; }

    int zoomPercent() const { return zoom; }

    // Defaults to the desktop's save dialog titled "Spara bild"; tests put a script in its place.
    SaveFileChooser chooseSaveFile;

    QFrame *viewportFrame;
    PictureView *pictureView;
    QScrollBar *horizontalBar;
    QScrollBar *verticalBar;
    QToolButton *zoomInButton;
    QToolButton *zoomOutButton;
    QLabel *zoomLabel;
    QPushButton *saveButton; // "Spara bild..."
    QPushButton *cancelButton;
    QPushButton *helpButton;

signals:
    void helpRequested(int topic);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void zoomIn();
    void zoomOut();
    void applyZoom(int percent);
    void panTo(QPoint position);
    void saveVisiblePart();
    QString chooseTarget(const QString &proposedName);

    Prompts &prompts;
    QImage natural;
    QString picturePath;
    QString saveFolder;
    QString saved;
    int zoom = 100;
};
