#include "mediafilebrowser.h"

#include "filemask.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPersistentModelIndex>
#include <QScopedValueRollback>
#include <QSortFilterProxyModel>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

// The list's view of the file model: the files of the shown folder. The file model keeps every
// folder on the way to a folder it was once asked about, whatever its filter says, so without
// this a folder passed through before would be listed as if it were a file.
class FileRowsOnly : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void showFolder(const QModelIndex &folder)
    {
        shownFolder = folder;
        invalidateRowsFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        // The folders above the shown one stay: the list reaches its root through them.
        if (shownFolder != parent)
            return true;
        const auto *files = static_cast<const QFileSystemModel *>(sourceModel());
        return !files->isDir(files->index(row, 0, parent));
    }

private:
    QPersistentModelIndex shownFolder;
};

namespace {

QString withoutFinalSeparator(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    return clean.size() > 1 && clean.endsWith(u'/') ? clean.chopped(1) : clean;
}

// Whether folder is place itself or lies under it.
bool lies(const QString &folder, const QString &place)
{
    if (folder == place || place == QStringLiteral("/"))
        return true;
    return folder.startsWith(place + u'/');
}

// The most closely fitting of the paths that hold folder; "" when none does.
QString closest(const QString &folder, const QStringList &paths)
{
    QString best;
    for (const QString &path : paths) {
        if (lies(folder, path) && path.size() > best.size())
            best = path;
    }
    return best;
}

// Volumes a user keeps files on: removable media and other disks, not the system's own mounts.
QList<BrowserPlace> mountedVolumes()
{
    QList<BrowserPlace> volumes;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        const bool userVolume = root.startsWith(QStringLiteral("/media/"))
            || root.startsWith(QStringLiteral("/mnt/"))
            || root.startsWith(QStringLiteral("/run/media/"));
        if (!volume.isValid() || !volume.isReady() || !userVolume)
            continue;
        const QString name = volume.displayName();
        volumes.append(
            {name == root ? root : QStringLiteral("%1 (%2)").arg(name, root), root, true});
    }
    return volumes;
}

} // namespace

MediaFileBrowser::MediaFileBrowser(const QString &fileListCaption, const QString &masks,
                                   const QList<BrowserPlace> &places, QWidget *parent)
    : QWidget(parent)
{
    placeBox = new QComboBox(this);
    // A volume's long name must not push the file list off a small screen.
    placeBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    placeBox->setMinimumContentsLength(12);
    folderTree = new QTreeView(this);
    fileList = new QListView(this);

    folderModel = new QFileSystemModel(this);
    folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folderModel->setRootPath(QStringLiteral("/"));
    folderTree->setModel(folderModel);
    for (int column = 1; column < folderModel->columnCount(); ++column)
        folderTree->hideColumn(column);
    folderTree->setHeaderHidden(true);

    fileModel = new QFileSystemModel(this);
    fileModel->setFilter(QDir::Files);
    fileModel->setNameFilters(caseInsensitiveNameFilters(masks));
    fileModel->setNameFilterDisables(false); // other files are left out, not greyed
    listedFiles = new FileRowsOnly(this);
    listedFiles->setSourceModel(fileModel);
    fileList->setModel(listedFiles);
    fileList->setSelectionMode(QAbstractItemView::SingleSelection);
    fileList->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *placeLabel = new QLabel(QStringLiteral("&Enhet:"), this);
    placeLabel->setBuddy(placeBox);
    auto *folderLabel = new QLabel(QStringLiteral("&Katalog:"), this);
    folderLabel->setBuddy(folderTree);
    auto *fileLabel = new QLabel(fileListCaption, this);
    fileLabel->setBuddy(fileList);

    auto *folders = new QVBoxLayout;
    folders->addWidget(placeLabel);
    folders->addWidget(placeBox);
    folders->addWidget(folderLabel);
    folders->addWidget(folderTree, 1);
    auto *files = new QVBoxLayout;
    files->addWidget(fileLabel);
    files->addWidget(fileList, 1);
    auto *panes = new QHBoxLayout(this);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->addLayout(folders, 2);
    panes->addLayout(files, 3);

    fillPlaces(places);

    connect(placeBox, &QComboBox::activated, this, &MediaFileBrowser::showPlace);
    connect(folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { onFolderClicked(current); });
    // The list's cursor alone marks nothing: a list that gets the focus puts it on its first
    // file without the teacher having chosen anything.
    connect(fileList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit fileMarked(selectedFile()); });
    connect(fileList, &QListView::activated, this, &MediaFileBrowser::onFileActivated);
    connect(fileModel, &QFileSystemModel::directoryLoaded, this,
            &MediaFileBrowser::markPendingFile);
}

void MediaFileBrowser::fillPlaces(const QList<BrowserPlace> &places)
{
    QList<BrowserPlace> all = places;
    all.append({QStringLiteral("Datorn (/)"), QStringLiteral("/"), true});
    all.append(mountedVolumes());
    for (const BrowserPlace &place : all) {
        const QString path = withoutFinalSeparator(place.path);
        if (QFileInfo(path).isDir() && placeBox->findData(path) < 0) {
            placeBox->addItem(place.name, path);
            if (place.startsTree)
                treeRoots.append(path);
        }
    }
}

void MediaFileBrowser::showPlace(int index)
{
    goToFolder(placeBox->itemData(index).toString());
}

bool MediaFileBrowser::goToFolder(const QString &folder)
{
    const QString path = withoutFinalSeparator(folder);
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    showFolder(path, closest(path, treeRoots));
    return true;
}

void MediaFileBrowser::showFolder(const QString &folder, const QString &treeRoot)
{
    QStringList placePaths;
    for (int index = 0; index < placeBox->count(); ++index)
        placePaths << placeBox->itemData(index).toString();
    placeBox->setCurrentIndex(placeBox->findData(closest(folder, placePaths)));
    markFolderInTree(folder, treeRoot);

    if (folder == shownFolder)
        return;
    shownFolder = folder;
    const QModelIndex filesRoot = fileModel->setRootPath(folder);
    listedFiles->showFolder(filesRoot);
    fileList->setRootIndex(listedFiles->mapFromSource(filesRoot));
    fileList->selectionModel()->clear();
    emit folderChanged(folder);
    emit fileMarked(QString());
}

void MediaFileBrowser::markFolderInTree(const QString &folder, const QString &treeRoot)
{
    // The view hears of every change of the mark, so that it draws the mark where it now is.
    const QScopedValueRollback<bool> byProgram(movingTree, true);
    const QModelIndex rootIndex = folderModel->index(treeRoot);
    if (folderTree->rootIndex() != rootIndex)
        folderTree->setRootIndex(rootIndex);
    const QModelIndex folderIndex = folderModel->index(folder);
    if (folderIndex == rootIndex) {
        // The top of the tree has no row of its own: no folder below it is the shown one.
        folderTree->selectionModel()->clear();
        return;
    }
    folderTree->setCurrentIndex(folderIndex);
    folderTree->scrollTo(folderIndex);
    folderTree->expand(folderIndex);
}

void MediaFileBrowser::onFolderClicked(const QModelIndex &index)
{
    // The tree stays as it is while the teacher browses in it.
    if (!movingTree && index.isValid())
        showFolder(folderModel->filePath(index), folderModel->filePath(folderTree->rootIndex()));
}

void MediaFileBrowser::onFileActivated(const QModelIndex &index)
{
    fileList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    emit fileActivated(filePathAt(index));
}

QString MediaFileBrowser::filePathAt(const QModelIndex &listIndex) const
{
    return fileModel->filePath(listedFiles->mapToSource(listIndex));
}

QString MediaFileBrowser::selectedFile() const
{
    const QModelIndexList marked = fileList->selectionModel()->selectedIndexes();
    return marked.isEmpty() ? QString() : filePathAt(marked.first());
}

void MediaFileBrowser::selectFile(const QString &path)
{
    const QFileInfo file(path);
    if (!goToFolder(file.absolutePath()))
        return;
    pendingFile = file.absoluteFilePath();
    markPendingFile();
}

void MediaFileBrowser::markPendingFile()
{
    if (pendingFile.isEmpty())
        return;
    const QModelIndex index = listedFiles->mapFromSource(fileModel->index(pendingFile));
    if (!index.isValid() || index.parent() != fileList->rootIndex())
        return; // the list has not read that folder yet: directoryLoaded comes back here
    pendingFile.clear();
    fileList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    fileList->scrollTo(index);
}
