#include "soundchooserdialog.h"

#include "dialogparts.h"
#include "editorprompts.h"
#include "filehelpers.h"
#include "mediaarchive.h"
#include "mediafilebrowser.h"
#include "pace.h"
#include "qtsoundport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int helpTopic = 33;
constexpr QSize designedSize(894, 571);

} // namespace

SoundChooserDialog::SoundChooserDialog(const QString &arkivdir, EditorPrompts &prompts,
                                       QWidget *parent)
    : QDialog(parent)
    , prompts(prompts)
    , archive(archiveFolderFor(arkivdir, MediaKind::Sound))
    , music(getfolder(csidlMyMusic))
    , ownFolder(archive)
{
    setWindowTitle(QStringLiteral("Lägg till ljud"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    browser = new MediaFileBrowser(QStringLiteral("&Filnamn:"), mediaFileMasks(MediaKind::Sound),
                                   {{QStringLiteral("Hem"), QDir::homePath()}}, this);

    musicFolderButton = new QPushButton(QStringLiteral("Min musik"), this);
    musicFolderButton->setToolTip(QStringLiteral("Gå till Min musik"));
    archiveFolderButton = new QPushButton(QStringLiteral("Ljudarkivet"), this);
    archiveFolderButton->setToolTip(QStringLiteral("Gå till ljudarkivet i Mirvalden"));
    ownFolderButton = new QPushButton(QStringLiteral("Senaste egna"), this);
    ownFolderButton->setToolTip(QStringLiteral("Gå till senaste själv valda arkiv"));

    testButton = new QPushButton(QStringLiteral("Testa"), this);
    QFont large = testButton->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    testButton->setFont(large);
    testButton->setMinimumHeight(testButton->sizeHint().height() * 2);
    testHint = new QLabel(this);
    testHint->setWordWrap(true);

    auto *side = new QVBoxLayout;
    side->addWidget(musicFolderButton);
    side->addWidget(archiveFolderButton);
    side->addWidget(ownFolderButton);
    side->addSpacing(24);
    side->addWidget(testButton);
    side->addWidget(testHint);
    side->addStretch();

    auto *panes = new QHBoxLayout;
    panes->addWidget(browser, 1);
    panes->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(dialogButtons(this, okButton, cancelButton, helpTopic,
                                    [this](int topic) { emit helpRequested(topic); }));
    // "Ok" first puts the file in the archive; it closes the chooser only with a usable file.
    disconnect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(okButton, &QPushButton::clicked, this, &SoundChooserDialog::acceptChoice);

    // The size the chooser was drawn for, or the screen's when that is smaller.
    const QRect screen = parent && parent->screen() ? parent->screen()->availableGeometry()
                                                    : QRect(QPoint(), designedSize);
    resize(designedSize.boundedTo(screen.size() - QSize(16, 48)));
    setMinimumSize(designedSize.boundedTo(QSize(600, 400)));

    testWatch = new QTimer(this);
    testWatch->setInterval(pace::interval(100));
    connect(testWatch, &QTimer::timeout, this, &SoundChooserDialog::watchTest);
    connect(testButton, &QPushButton::clicked, this, &SoundChooserDialog::testOrStop);
    connect(musicFolderButton, &QPushButton::clicked, this, [this] { browser->goToFolder(music); });
    connect(archiveFolderButton, &QPushButton::clicked, this,
            [this] { browser->goToFolder(archive); });
    connect(ownFolderButton, &QPushButton::clicked, this,
            [this] { browser->goToFolder(ownFolder); });
    connect(browser, &MediaFileBrowser::folderChanged, this,
            &SoundChooserDialog::rememberOwnFolder);
    connect(browser, &MediaFileBrowser::fileActivated, this, &SoundChooserDialog::acceptChoice);
    connect(browser, &MediaFileBrowser::fileMarked, testHint, &QLabel::clear);

    if (!browser->goToFolder(music))
        browser->goToFolder(QDir::homePath());
}

QString SoundChooserDialog::choose(const QString &currentSound)
{
    chosen = currentSound;
    testHint->clear();
    browser->fileList->setFocus();
    return exec() == QDialog::Accepted ? chosen : QString();
}

void SoundChooserDialog::rememberOwnFolder(const QString &folder)
{
    ownFolder = ownFolderAfterVisit(folder, ownFolder, {archive, music});
}

// ---- Testa ----

void SoundChooserDialog::testOrStop()
{
    chosen = browser->selectedFile();
    if (testing) {
        stopTesting();
        return;
    }
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile()) {
        prompts.beep();
        return;
    }
    if (!sound)
        sound = new QtSoundPort(this); // made when first needed: it starts the sound system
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
    if (failed) {
        prompts.beep();
        testHint->setText(QStringLiteral("Ljudet kan inte spelas upp på den här datorn. Filen "
                                         "är skadad eller har ett format som datorn saknar "
                                         "avkodare för."));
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

// ---- Closing ----

void SoundChooserDialog::acceptChoice()
{
    const ArchivePlacement placement =
        placeInArchive(browser->selectedFile(), archive, MediaKind::Sound, prompts);
    if (!placement.accepted)
        return; // nothing usable is marked: the chooser stays open
    chosen = placement.chosen;
    accept();
}

void SoundChooserDialog::done(int result)
{
    stopTesting(); // a test sound never plays on after the chooser
    if (result != QDialog::Accepted)
        chosen.clear();
    QDialog::done(result);
}
