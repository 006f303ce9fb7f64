// The three panes of the media choosers: a place to start from ("Enhet:"), the folders under it
// ("Katalog:") and the files there that match the chooser's masks, whatever their letter case.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class FileRowsOnly;
class QComboBox;
class QFileSystemModel;
class QListView;
class QModelIndex;
class QTreeView;

struct BrowserPlace
{
    QString name; // as the list shows it
    QString path; // the folder, without a final "/"
    bool startsTree = false; // a drive: the folder tree starts from it
};

class MediaFileBrowser : public QWidget
{
    Q_OBJECT

public:
    // The places of the list ("Enhet:"), which always shows the closest one that holds the
    // folder shown; the computer's root and its mounted volumes follow them as drives.
    MediaFileBrowser(const QString &fileListCaption, const QString &masks,
                     const QList<BrowserPlace> &places, QWidget *parent);

    QString currentFolder() const { return shownFolder; }
    // The file marked in the list, as a full path; "" when none is.
    QString selectedFile() const;

    // Shows a folder: its place in the list, the folder marked in the tree, its files. A path
    // that is not a folder changes nothing; returns whether the folder is shown.
    bool goToFolder(const QString &folder);
    // Shows the file's folder and marks the file, as soon as the list has read the folder.
    void selectFile(const QString &path);

    QComboBox *placeBox;
    QTreeView *folderTree;
    QListView *fileList;

signals:
    // The folder shown changed, by the user or by the program.
    void folderChanged(const QString &folder);
    // Another file was marked, with the mouse or the keyboard; "" when the mark went. A file
    // the list's cursor merely rests on is not marked.
    void fileMarked(const QString &path);
    // A file was double-clicked or chosen with Enter; it is marked first.
    void fileActivated(const QString &path);

private:
    void fillPlaces(const QList<BrowserPlace> &places);
    void showPlace(int index);
    void showFolder(const QString &folder, const QString &treeRoot);
    void markFolderInTree(const QString &folder, const QString &treeRoot);
    void markPendingFile();
    void onFolderClicked(const QModelIndex &index);
    void onFileActivated(const QModelIndex &index);
    QString filePathAt(const QModelIndex &listIndex) const;

    QFileSystemModel *folderModel;
    QFileSystemModel *fileModel;
    FileRowsOnly *listedFiles; // what the list shows of fileModel
    bool movingTree = false; // the program, not the teacher, moves the tree's mark
    QStringList treeRoots; // the drives among the places
    QString shownFolder;
    QString pendingFile; // selectFile() before the list had read the folder
};
