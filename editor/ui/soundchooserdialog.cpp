#include "soundchooserdialog.h"

#include "editorprompts.h"
#include "mediafilebrowser.h"
#include "pace.h"
#include "qtsoundport.h"
#include "recorderdialog.h"
#include "regularfile.h"
#include "wordmediarows.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The red dot that recorders have always shown; drawn large, so it stays sharp at any scale.
QIcon recordingDot()
{
    QPixmap dot(64, 64);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd0, 0x10, 0x10));
    painter.drawEllipse(QRect(8, 8, 48, 48));
    return QIcon(dot);
}

} // namespace

SoundChooserDialog::SoundChooserDialog(const ProgramFolders &folders, EditorPrompts &prompts,
                                       QWidget *parent)
    : MediaChooserDialog(MediaKind::Sound, folders.archiveDir, prompts, parent)
{
    testButton = new QPushButton(QStringLiteral("Testa"), this);
    QFont large = testButton->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    testButton->setFont(large);
    testButton->setMinimumHeight(testButton->sizeHint().height() * 2);
    testHint = new QLabel(this);
    testHint->setWordWrap(true);
    recordButton = new QPushButton(QStringLiteral("Spela in"), this);
    recordButton->setIcon(recordingDot());
    recorder = new RecorderDialog(folders, prompts, this);
    sideColumn->addWidget(testButton);
    sideColumn->addWidget(testHint);
    sideColumn->addStretch();
    sideColumn->addWidget(recordButton);

    testWatch = new QTimer(this);
    // "Testa" comes back within a blink of the sound's end.
    testWatch->setInterval(pace::interval(40));
    connect(testWatch, &QTimer::timeout, this, &SoundChooserDialog::watchTest);
    connect(testButton, &QPushButton::clicked, this, &SoundChooserDialog::testOrStop);
    connect(browser, &MediaFileBrowser::fileMarked, testHint, &QLabel::clear);
    connect(recordButton, &QPushButton::clicked, this, &SoundChooserDialog::recordNewSound);
    connect(recorder, &RecorderDialog::helpRequested, this, &MediaChooserDialog::helpRequested);
}

void SoundChooserDialog::testOrStop()
{
    chosen = browser->selectedFile();
    if (testing) {
        stopTesting();
        return;
    }
    const FileKind kind = fileKind(chosen);
    if (kind != FileKind::Regular) {
        prompts.beep();
        // A folder or a FIFO would never play; nothing chosen needs no words.
        if (kind != FileKind::Missing)
            testHint->setText(unplayableSoundText());
        return;
    }
    if (!sound)
        sound = new QtSoundPort(this); // made when first needed: it starts the sound system
    if (!sound->hasOutput()) {
        // Not "Stop": nothing would be heard, and the file is not to blame.
        prompts.beep();
        testHint->setText(noSoundOutputText());
        return;
    }
    testHint->clear();
    sound->play(SoundPort::Channel::Word, chosen);
    testing = true;
    testButton->setText(QStringLiteral("Stop"));
    testWatch->start();
    watchTest(); // a file known at once to play nothing is told at once
}

void SoundChooserDialog::watchTest()
{
    if (!testing || !sound || sound->isPlaying(SoundPort::Channel::Word))
        return;
    // The sound has ended by itself.
    const bool failed = sound->failedToPlay(SoundPort::Channel::Word);
    stopTesting();
    if (!sound->hasOutput()) {
        // The output went away while it played: the file is not to blame.
        prompts.beep();
        testHint->setText(noSoundOutputText());
    } else if (failed) {
        prompts.beep();
        testHint->setText(unplayableSoundText());
    }
}

void SoundChooserDialog::stopTesting()
{
    testWatch->stop();
    if (sound)
        sound->stop(SoundPort::Channel::Word);
    testing = false;
    testButton->setText(QStringLiteral("Testa"));
}

void SoundChooserDialog::recordNewSound()
{
    stopTesting(); // the recorder must not hear the test sound
    recorder->exec(); // closes with OK whether or not anything was saved
    browser->goToFolder(archiveFolder());
    chosen = recorder->savedFile();
    if (!chosen.isEmpty())
        browser->selectFile(chosen);
}

void SoundChooserDialog::done(int result)
{
    stopTesting(); // a test sound never plays on after the chooser
    MediaChooserDialog::done(result);
}
