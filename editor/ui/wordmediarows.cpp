// The sound and picture rows of the word form: choosing, removing and playing the word's sound,
// choosing and previewing its picture, and the watch that sets "Spela" back when a sound ends.
#include "wordmediarows.h"

#include "editordocument.h"
#include "filehelpers.h"
#include "mediaarchive.h"
#include "pace.h"
#include "pictureload.h"
#include "qtsoundport.h"
#include "regularfile.h"
#include "speechsynthesis.h"
#include "spokenwordfiles.h"
#include "wordform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace {

QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

// A medium chosen on this machine must fit in a line of the working store.
bool fitsTheStore(const QString &path)
{
    // One "|" or control character anywhere in the path, folders included, is enough to refuse it.
    // addMedia() then tells the user and leaves the record as it was.
    for (QChar c : path) {
        if (c == u'|' || c.unicode() < 0x20)
            return false;
    }
    return true;
}

} // namespace

QString noSoundOutputText()
{
    return QStringLiteral("Datorn har ingen ljudutgång: inga ljud kan spelas upp. Anslut "
                          "högtalare eller hörlurar.");
}

QString unplayableSoundText()
{
    return QStringLiteral("Ljudet kan inte spelas upp på den här datorn. Filen är skadad eller "
                          "har ett format som datorn saknar avkodare för.");
}

WordMediaRows::WordMediaRows(EditorDocument &document, WordForm &form, QWidget *area)
    : document(document)
    , form(form)
{
    soundNameBox = new QLineEdit(area);
    pictureNameBox = new QLineEdit(area);
    // The boxes only display: their text is set from code, and whether it is empty is what
    // showsNoMedia() and updateMediaButtons() go by.
    for (QLineEdit *box : {soundNameBox, pictureNameBox}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    }

    addSoundButton = new QPushButton(QStringLiteral("Lägg till"), area);
    makeSpeechButton = new QPushButton(QStringLiteral("Skapa uttal"), area);
    removeSoundButton = new QPushButton(QStringLiteral("Ta bort"), area);
    playSoundButton = new QPushButton(QStringLiteral("Spela"), area);
    addPictureButton = new QPushButton(QStringLiteral("Lägg till"), area);
    removePictureButton = new QPushButton(QStringLiteral("Ta bort"), area);
    addSoundButton->setToolTip(QStringLiteral("Lägg till ljud"));
    makeSpeechButton->setToolTip(QStringLiteral("Låt talsyntesen säga ordet och spara det som "
                                                "ordets ljud i ljudarkivet"));
    removeSoundButton->setToolTip(QStringLiteral("Ta bort ljud"));
    addPictureButton->setToolTip(QStringLiteral("Lägg till bild"));
    removePictureButton->setToolTip(QStringLiteral("Ta bort bild"));
    playSoundButton->setEnabled(false);

    previewPanel = new QLabel(QStringLiteral("Ingen bild vald"), area);
    previewPanel->setAlignment(Qt::AlignCenter);
    previewPanel->setFixedSize(200, 130);
    previewPanel->setAutoFillBackground(true);
    QPalette white = previewPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    previewPanel->setPalette(white);
    previewPanel->setFrameShape(QFrame::StyledPanel);
    // The image label is a child of the panel and covers it entirely, so the panel's text is seen
    // only while the image is hidden.
    previewImage = new QLabel(previewPanel);
    previewImage->setGeometry(0, 0, 200, 130);
    // The picture is stretched to fill the 200 by 130 label, without keeping its proportions.
    previewImage->setScaledContents(true);
    previewImage->hide();
    mediaNotice = new QLabel(area);
    mediaNotice->setWordWrap(true);
    mediaNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    connect(addSoundButton, &QPushButton::clicked, this, &WordMediaRows::addSound);
    connect(makeSpeechButton, &QPushButton::clicked, this, &WordMediaRows::makeSpeech);
    connect(addPictureButton, &QPushButton::clicked, this, &WordMediaRows::addPicture);
    connect(removeSoundButton, &QPushButton::clicked, this, &WordMediaRows::removeSound);
    connect(removePictureButton, &QPushButton::clicked, this, &WordMediaRows::removePicture);
    connect(playSoundButton, &QPushButton::clicked, this, &WordMediaRows::playOrStopSound);

    soundWatch = new QTimer(this);
    // "Spela" comes back within a blink of the sound's end.
    soundWatch->setInterval(pace::interval(40));
    // Polls the port while a word's sound plays. The first tick that finds it silent stops the
    // timer, restores the caption and then sorts out whether the sound ended normally, lost its
    // output or failed.
    connect(soundWatch, &QTimer::timeout, this, [this] {
        if (!sound || !sound->isPlaying(SoundPort::Channel::Word)) {
            soundWatch->stop();
            playSoundButton->setText(QStringLiteral("Spela"));
            // The output is asked about first, so that a device that went away is not reported as
            // a damaged sound file.
            if (sound && !sound->hasOutput()) {
                emit soundOutputMissing(); // the output went away while it played
            } else if (sound && sound->failedToPlay(SoundPort::Channel::Word)) {
                // Inside the constructor the plain name means the parameter, which the lambda does
                // not capture; this-> reaches the member.
                unplayableSound = this->document.currentRecord.soundFile;
                showMediaNotice();
            }
        }
    });

    updateMediaButtons(); // no word yet: nothing to remove or play
}

bool WordMediaRows::showsNoMedia() const
{
    // Reads the boxes rather than the record, so it answers for what is on display.
    return soundNameBox->text().isEmpty() && pictureNameBox->text().isEmpty();
}

void WordMediaRows::showRecordMedia()
{
    const WordRecord &record = document.currentRecord;
    // The capitals are for display only; the record keeps the path as it was chosen. Both boxes
    // must be filled before the buttons are updated, since those go by the boxes' text.
    soundNameBox->setText(fileNameOf(record.soundFile).toUpper());
    pictureNameBox->setText(fileNameOf(record.pictureFile).toUpper());
    updateMediaButtons();
}

void WordMediaRows::updateMediaButtons()
{
    removeSoundButton->setEnabled(!soundNameBox->text().isEmpty());
    playSoundButton->setEnabled(!soundNameBox->text().isEmpty());
    removePictureButton->setEnabled(!pictureNameBox->text().isEmpty());
    // The mark follows the file, not the word: as soon as the current record has another sound,
    // the notice about the old one goes.
    if (document.currentRecord.soundFile != unplayableSound)
        unplayableSound.clear(); // another word, or another sound for it
    const QString &pictureFile = document.currentRecord.pictureFile;
    // The picture is looked up and decoded only when its path changes, so ordinary button updates
    // do not read the file again.
    if (pictureFile != lastShownPicture)
        showPicturePreview(pictureFile);
    showMediaNotice();
}

void WordMediaRows::showPicturePreview(const QString &pictureFile)
{
    // Looks for the picture at its recorded path, then by file name beside the exercise, then in
    // the archive's picture folder. A picture recorded in a folder that no longer exists is thus
    // still found if a file of the same name lies in one of the others.
    QString found;
    if (!pictureFile.isEmpty()) {
        const QString name = fileNameOf(pictureFile);
        if (QFileInfo(pictureFile).isFile())
            found = pictureFile;
        else if (document.fileName != unnamedExercise)
            found = findMediaFile(QFileInfo(document.fileName).absolutePath(), name);
        // An unnamed exercise has no folder to search and comes straight here. The folder name is
        // appended without a separator, so archiveDir must end with one.
        if (found.isEmpty())
            found = findMediaFile(document.folders.archiveDir + QStringLiteral("Bilder"), name);
    }
    // Held to the limits, so that a huge picture costs neither time nor memory.
    const PictureLoad load = !pictureNameBox->text().isEmpty() && !found.isEmpty()
        ? loadPictureSafely(found)
        : PictureLoad();
    // Requires the name box to be filled already: with an empty box nothing is loaded, even if a
    // file was found.
    if (load.ok()) {
        // Transparent parts show the preview's white, as the picture would on a page.
        QImage onWhite(load.image.size(), QImage::Format_RGB32);
        onWhite.fill(Qt::white);
        // The temporary painter ends with this statement, so the painting is finished before the
        // image is converted to a pixmap.
        QPainter(&onWhite).drawImage(0, 0, load.image);
        previewImage->setPixmap(QPixmap::fromImage(onWhite));
        previewImage->show();
    } else {
        previewImage->clear();
        previewImage->hide();
    }
    // A picture that is not found is not told here: the exercise may come without its media.
    pictureTrouble = found.isEmpty() ? QString() : load.failure;
    previewPanel->setText(pictureTrouble.isEmpty() ? QStringLiteral("Ingen bild vald")
                                                   : QStringLiteral("Bilden kan inte visas"));
    // Remembered even when nothing was found or the loading failed, so the same path is not tried
    // again until another picture has been shown.
    lastShownPicture = pictureFile;
}

void WordMediaRows::showMediaNotice()
{
    // Rebuilt from both troubles each time; with neither, the joined text is empty and clears the
    // notice.
    QStringList lines;
    if (!pictureTrouble.isEmpty())
        lines << pictureTrouble;
    if (!unplayableSound.isEmpty())
        lines << unplayableSoundText();
    mediaNotice->setText(lines.join(u'\n'));
}

// ---- Sound ----

void WordMediaRows::stopPlayback()
{
    if (sound && sound->isPlaying(SoundPort::Channel::Word))
        sound->stop(SoundPort::Channel::Word);
    // The watch must stop as well, or its next tick would take this deliberate stop for the end of
    // the sound and check it for failure.
    soundWatch->stop();
    playSoundButton->setText(QStringLiteral("Spela"));
}

void WordMediaRows::silence()
{
    // Without a port nothing can be playing, so none is made just to be stopped.
    if (sound)
        sound->stop(SoundPort::Channel::Word);
}

SoundPort &WordMediaRows::soundPort()
{
    // A port given through setSoundPort() is used as it is. After this call the pointer is set,
    // which playOrStopSound() relies on when it plays.
    if (!sound)
        sound = new QtSoundPort(this); // made when first needed: it starts the sound system
    return *sound;
}

void WordMediaRows::playOrStopSound()
{
    // The same button starts and stops, and what the port is doing decides which, not the caption.
    if (sound && sound->isPlaying(SoundPort::Channel::Word)) {
        stopPlayback();
        return;
    }
    const QString &soundFile = document.currentRecord.soundFile;
    const FileKind kind = fileKind(soundFile);
    if (kind == FileKind::Missing)
        return; // nothing is played and the caption stays
    if (kind != FileKind::Regular) {
        // A folder or a FIFO: nothing to open without waiting for ever.
        document.prompts->beep();
        // Treated like a sound that failed to play: the notice stays until the record has another
        // sound.
        unplayableSound = soundFile;
        showMediaNotice();
        return;
    }
    if (!soundPort().hasOutput()) {
        // "Stop" would claim a sound that nobody hears.
        document.prompts->beep();
        emit soundOutputMissing();
        return;
    }
    // The pointer can be used directly, because soundPort() above has made the port if there was
    // none.
    sound->play(SoundPort::Channel::Word, soundFile);
    playSoundButton->setText(QStringLiteral("Stop"));
    // Started last, once the sound has been asked for; the watch turns the caption back when the
    // port no longer plays.
    soundWatch->start();
}

// ---- Adding and removing ----

void WordMediaRows::addMedia(MediaKind kind)
{
    // What is typed in the boxes is stored first; if that is refused, no file is asked for and
    // nothing changes.
    if (!form.writeBoxesToStore())
        return;
    // A medium belongs to a word, so without one the cursor goes to the word box instead.
    if (form.wordBox->text().isEmpty()) {
        form.wordBox->setFocus();
        return;
    }
    const bool isSound = kind == MediaKind::Sound;
    const WordRecord &current = document.currentRecord;
    const QString path = document.prompts->chooseMediaFile(
        kind, isSound ? current.soundFile : current.pictureFile, document.folders);
    // The editor may have been closed while the file dialog was open; after that neither the
    // document nor the controls are touched.
    if (document.closedDown)
        return;
    // An empty path means that no file was chosen. The record stays as it is, but the buttons are
    // still refreshed and a playing sound is stopped.
    if (!path.isEmpty()) {
        if (!fitsTheStore(path)) {
            document.prompts->beep();
            document.prompts->inform(QStringLiteral("Filen\r%1\rhar tecken i sitt namn som inte "
                                                    "kan användas i en övning.")
                                         .arg(path));
        } else if (isSound) {
            giveSound(path);
        } else {
            document.currentRecord.pictureFile = path;
            document.changed = true;
            pictureNameBox->setText(fileNameOf(path).toUpper());
            // The record has just got its picture; writing once more carries it into the store.
            form.writeBoxesToStore();
        }
    }
    updateMediaButtons();
    if (isSound)
        stopPlayback();
}

void WordMediaRows::giveSound(const QString &path)
{
    // Shared by a chosen file and a spoken word. The record is set before the write so that the
    // store gets the new sound; the buttons are left to the caller.
    document.currentRecord.soundFile = path;
    document.changed = true;
    soundNameBox->setText(fileNameOf(path).toUpper());
    form.writeBoxesToStore();
}

bool WordMediaRows::speechAvailable()
{
    QApplication::setOverrideCursor(Qt::WaitCursor); // the synthesiser starts on the first use
    const QString reason = speechUnavailableReason(document.speechLanguage);
    // Restored before the warning, so that the message is not shown under a waiting cursor.
    QApplication::restoreOverrideCursor();
    if (reason.isEmpty())
        return true;
    makeSpeechButton->setToolTip(reason);
    document.prompts->beep();
    document.prompts->warn(reason);
    return false;
}

void WordMediaRows::makeSpeech()
{
    if (!form.writeBoxesToStore())
        return;
    const QString word = form.wordBox->text();
    // Only spaces count as no word here, since there would be nothing to speak.
    if (word.trimmed().isEmpty()) {
        form.wordBox->setFocus();
        return;
    }
    // Playback ends before the synthesiser is used, and so before a sound file with the same name
    // can be written over.
    stopPlayback();
    if (!speechAvailable())
        return;
    const QString path =
        speechFileFor(word, archiveFolderFor(document.folders.archiveDir, MediaKind::Sound));
    // The path follows from the word, so a second try for the same word meets the first file; it
    // is replaced only after a yes, and not if the editor was closed during the question.
    if (QFileInfo::exists(path)) {
        const bool replace = document.prompts->askWarning(replaceSpeechFileQuestion(path));
        if (document.closedDown || !replace)
            return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SpeechSave saved = saveSpokenWord(word, path, document.speechLanguage);
    QApplication::restoreOverrideCursor();
    // On failure the record keeps the sound it had, since the new path is given only after a
    // successful save.
    if (saved.outcome != SpeechOutcome::Saved) {
        document.prompts->error(saved.failure);
        return;
    }
    giveSound(path);
    updateMediaButtons();
}

void WordMediaRows::removeMedia(MediaKind kind)
{
    if (!form.writeBoxesToStore())
        return;
    const bool isSound = kind == MediaKind::Sound;
    // A reference into the document, so clearing below changes the record itself. Only the path is
    // forgotten; the file stays on disk.
    WordRecord &record = document.currentRecord;
    if (!(isSound ? record.soundFile : record.pictureFile).isEmpty())
        document.changed = true; // so that closing asks before the removal is lost
    (isSound ? soundNameBox : pictureNameBox)->clear();
    (isSound ? record.soundFile : record.pictureFile).clear();
    updateMediaButtons();
    // Stopped after the record is cleared, so a removed sound does not go on playing.
    if (isSound)
        stopPlayback();
}

void WordMediaRows::addSound()
{
    addMedia(MediaKind::Sound);
}

void WordMediaRows::addPicture()
{
    addMedia(MediaKind::Picture);
}

void WordMediaRows::removeSound()
{
    removeMedia(MediaKind::Sound);
}

void WordMediaRows::removePicture()
{
    removeMedia(MediaKind::Picture);
}
