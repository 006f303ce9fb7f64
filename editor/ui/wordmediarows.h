// The sound and picture rows of the editor's word form: the names of the current word's sound
// and picture, the buttons that add, remove and play them, and the picture's preview.
#pragma once

#include "exercisefile.h"

#include <QObject>
#include <QString>

struct EditorDocument;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;
class SoundPort;
class WordForm;

// What the editor tells wherever it would play a sound on a computer without a sound output.
QString noSoundOutputText();
// What it tells when a sound file plays nothing on this computer.
QString unplayableSoundText();

class WordMediaRows : public QObject
{
    Q_OBJECT

public:
    // The controls are made as children of area; the window lays them out.
    WordMediaRows(EditorDocument &document, WordForm &form, QWidget *area);

    QLineEdit *soundNameBox;
    QLineEdit *pictureNameBox;
    QPushButton *addSoundButton;
    QPushButton *makeSpeechButton; // "Skapa uttal"
    QPushButton *removeSoundButton;
    QPushButton *playSoundButton; // "Spela" / "Stop"
    QPushButton *addPictureButton;
    QPushButton *removePictureButton;
    QLabel *previewPanel; // "Ingen bild vald"
    QLabel *previewImage;
    // Beside the preview: why the word's picture cannot be shown or its sound cannot be played,
    // told once for the word and kept while it is shown; empty otherwise.
    QLabel *mediaNotice;

    // Without a port of its own the rows make the program's when it is first needed.
    void setSoundPort(SoundPort *port) { sound = port; }
    SoundPort &soundPort();
    bool showsNoMedia() const;
    // Stops the word's sound and leaves the controls as they are: the window is closing.
    void silence();
    // Whether speech can be made; when not, tells why, also in the hint of "Skapa uttal".
    bool speechAvailable();

public slots:
    // Shows the current record's sound and picture names, buttons and preview.
    void showRecordMedia();
    void stopPlayback();
    void addSound();
    // The word spoken by the speech synthesiser becomes its sound, saved in the sound archive.
    void makeSpeech();
    void addPicture();
    void removeSound();
    void removePicture();
    void playOrStopSound();

signals:
    // "Spela" was pressed and nothing can play: the computer has no sound output.
    void soundOutputMissing();

private:
    void updateMediaButtons();
    void showPicturePreview(const QString &pictureFile);
    void showMediaNotice();
    void addMedia(MediaKind kind);
    void giveSound(const QString &path);
    void removeMedia(MediaKind kind);

    EditorDocument &document;
    WordForm &form;
    SoundPort *sound = nullptr;
    QTimer *soundWatch = nullptr;
    QString lastShownPicture;
    QString pictureTrouble;
    QString unplayableSound; // the sound file that played nothing, while it is the word's
};
