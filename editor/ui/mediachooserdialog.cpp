/*
 * Lets the teacher pick a sound or picture file and hands back the file the word is to have.
 * choose runs the window. "Ok" and activating a file in the browser both lead to acceptChoice,
 * which has the file placed in the archive and closes the window only if that is accepted. The
 * result travels in chosen, which done empties on any other way out. Each folder the browser shows
 * is reported to rememberOwnFolder, which keeps the target of the "Senaste egna" button up to
 * date.
 */
#include "mediachooserdialog.h"

#include "dialogparts.h"
#include "editorprompts.h"
#include "filehelpers.h"
#include "mediaarchive.h"
#include "mediafilebrowser.h"

#include <QDir>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr QSize designedSize(894, 571);

struct ChooserTexts
{
    QString caption;
    QString fileListCaption;
    QString userFolderButton, userFolderHint;
    QString archiveButton, archiveHint, archivePlace;
    int helpTopic;
};

// The values fill ChooserTexts by position, so a new field needs its place in both lists. Any kind
// other than Sound gets the picture texts.
ChooserTexts textsFor(MediaKind kind)
{
    if (kind == MediaKind::Sound)
        return {QStringLiteral("Lägg till ljud"),
                QStringLiteral("&Filnamn:"),
                QStringLiteral("Min musik"),
                QStringLiteral("Gå till Min musik"),
                QStringLiteral("Ljudarkivet"),
                QStringLiteral("Gå till ljudarkivet i Mirvalden"),
                QStringLiteral("Ljudarkivet i Mirvalden"),
                33};
    return {QStringLiteral("Lägg till bild"),
            QStringLiteral("&Bildfil:"),
            QStringLiteral("Mina bilder"),
            QStringLiteral("Gå till Mina bilder"),
            QStringLiteral("Bildarkivet"),
            QStringLiteral("Gå till bildarkivet i Mirvalden"),
            QStringLiteral("Bildarkivet i Mirvalden"),
            35};
}

} // namespace

// ownFolder starts as a copy of archive, which works because archive is declared before it in the
// class: members are initialised in the order of declaration, not of this list.
MediaChooserDialog::MediaChooserDialog(MediaKind kind, const QString &archiveDir,
                                       EditorPrompts &prompts, QWidget *parent)
    : QDialog(parent)
    , prompts(prompts)
    , kind(kind)
    , archive(archiveFolderFor(archiveDir, kind))
    , userMedia(specialFolder(kind == MediaKind::Sound ? csidlMyMusic : csidlMyPictures))
    , ownFolder(archive)
{
    const ChooserTexts texts = textsFor(kind);
    setWindowTitle(texts.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    // Only "Hem" is marked to start a tree. For a music folder at /home/elev/Musik the tree thus
    // begins at /home/elev, with the folders around it in view. The browser leaves out places that
    // do not exist.
    browser = new MediaFileBrowser(texts.fileListCaption, mediaFileMasks(kind),
                                   {{QStringLiteral("Hem"), QDir::homePath(), true},
                                    {texts.userFolderButton, userMedia},
                                    {texts.archivePlace, archive}},
                                   this);
    userFolderButton = new QPushButton(texts.userFolderButton, this);
    userFolderButton->setToolTip(texts.userFolderHint);
    archiveFolderButton = new QPushButton(texts.archiveButton, this);
    archiveFolderButton->setToolTip(texts.archiveHint);
    ownFolderButton = new QPushButton(QStringLiteral("Senaste egna"), this);
    ownFolderButton->setToolTip(QStringLiteral("Gå till senaste själv valda arkiv"));

    // A subclass adds its own controls at the end of this column, below the spacing.
    sideColumn = new QVBoxLayout;
    sideColumn->addWidget(userFolderButton);
    sideColumn->addWidget(archiveFolderButton);
    sideColumn->addWidget(ownFolderButton);
    sideColumn->addSpacing(24);

    auto *panes = new QHBoxLayout;
    panes->addWidget(browser, 1);
    panes->addLayout(sideColumn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(dialogButtons(this, okButton, cancelButton, texts.helpTopic,
                                    [this](int topic) { emit helpRequested(topic); }));
    // "Ok" first puts the file in the archive; it closes the chooser only with a usable file.
    disconnect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(okButton, &QPushButton::clicked, this, &MediaChooserDialog::acceptChoice);

    // The size the chooser was drawn for, or the screen's when that is smaller.
    const QRect screen = parent && parent->screen() ? parent->screen()->availableGeometry()
                                                    : QRect(QPoint(), designedSize);
    // On a screen with 1024 x 600 available the limit is 1008 x 552, and the window becomes 894 x
    // 552. Without a parent the designed size stands in for the screen and the margin is still
    // taken off, which gives 878 x 523.
    resize(designedSize.boundedTo(screen.size() - QSize(16, 48)));
    setMinimumSize(480, 320);

    connect(userFolderButton, &QPushButton::clicked, this,
            [this] { browser->goToFolder(userMedia); });
    connect(archiveFolderButton, &QPushButton::clicked, this,
            [this] { browser->goToFolder(archive); });
    connect(ownFolderButton, &QPushButton::clicked, this,
            [this] { browser->goToFolder(ownFolder); });
    // Connected before the first goToFolder below, so the starting folder passes through
    // rememberOwnFolder too.
    connect(browser, &MediaFileBrowser::folderChanged, this,
            &MediaChooserDialog::rememberOwnFolder);
    // The path in the signal is dropped. acceptChoice asks for the selected file instead, and the
    // browser selects the activated file before it emits.
    connect(browser, &MediaFileBrowser::fileActivated, this, &MediaChooserDialog::acceptChoice);

    // goToFolder returns false for an empty path or a folder that does not exist, and the home
    // folder is shown then.
    if (!browser->goToFolder(userMedia))
        browser->goToFolder(QDir::homePath());
}

QString MediaChooserDialog::choose(const QString &currentFile)
{
    // chosenFile gives the word's present file while the window is open and the teacher has not
    // decided.
    chosen = currentFile;
    browser->fileList->setFocus();
    return exec() == QDialog::Accepted ? chosen : QString();
}

void MediaChooserDialog::rememberOwnFolder(const QString &folder)
{
    ownFolder = ownFolderAfterVisit(folder, ownFolder, {archive, userMedia});
}

void MediaChooserDialog::acceptChoice()
{
    const ArchivePlacement placement =
        placeInArchive(browser->selectedFile(), archive, kind, prompts);
    if (!placement.accepted)
        return; // nothing usable is marked: the chooser stays open
    // Set before accept, since accept ends the exec in choose, which then returns this value.
    chosen = placement.chosen;
    accept();
}

void MediaChooserDialog::done(int result)
{
    // Accepting, cancelling and Esc all end here. chosen is emptied before the base class sends
    // its signals, so a slot that reads chosenFile sees the final value.
    if (result != QDialog::Accepted)
        chosen.clear();
    QDialog::done(result);
}
