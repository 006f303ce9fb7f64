/*
 * Finds special folders, copies files, changes the current directory, and finds or deletes files
 * by names that may differ in letter case. The functions keep no state of their own, but setdir
 * changes the current directory of the whole process, against which relative paths given to the
 * others are resolved. The two name lookups list the folder and compare entry by entry, since the
 * file system here may tell case apart.
 */
#include "filehelpers.h"

#include "fileerrortext.h"
#include "programfolders.h"
#include "regularfile.h"
#include "savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString specialFolder(int folderId)
{
    QStandardPaths::StandardLocation location;
    switch (folderId) {
    case csidlPersonal:
    case csidlCommonDocuments: // Linux has no documents folder shared by all users
        location = QStandardPaths::DocumentsLocation;
        break;
    case csidlMyMusic:
        location = QStandardPaths::MusicLocation;
        break;
    case csidlMyPictures:
        location = QStandardPaths::PicturesLocation;
        break;
    default:
        return {};
    }
    QString folder = QStandardPaths::writableLocation(location);
    if (folder.isEmpty())
        return {};
    // These folders always exist on other desktops; a fresh Linux account may lack them.
    QDir().mkpath(folder);
    // The size check keeps the root as "/" instead of cutting it to an empty string.
    while (folder.size() > 1 && folder.endsWith(pathSeparator))
        folder.chop(1);
    return folder;
}

bool copyFile(const QString &source, const QString &destination, QString *errorString)
{
    const auto fail = [errorString](const QFileDevice &file) {
        if (errorString)
            *errorString =
                file.fileName() + QStringLiteral(": ") + plainFileError(file.errorString());
        return false;
    };

    // The canonical path resolves links, so a link and its target count as the same file. It is
    // empty for a missing file; without the empty check, a missing source and a missing
    // destination would compare equal and be reported as copied.
    const QString sourcePath = QFileInfo(source).canonicalFilePath();
    if (!sourcePath.isEmpty() && sourcePath == QFileInfo(destination).canonicalFilePath())
        return true;

    QFile in(source);
    QString notReadable;
    if (!openRegularFileForReading(in, &notReadable)) {
        if (errorString)
            *errorString = source + QStringLiteral(": ") + notReadable;
        return false;
    }
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out);
    constexpr qint64 chunkSize = 1024 * 1024;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(chunkSize);
        // An empty chunk alone is no failure, since read also returns one at the end of the data;
        // only the device's error tells the two apart.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return fail(in);
        }
        // A short write counts as a failure. Returning before the commit discards the temporary
        // file, so an existing destination keeps its contents.
        if (out.write(chunk) != chunk.size())
            return fail(out);
    }
    QString commitError;
    if (commitSaveFile(out, &commitError))
        return true;
    if (errorString)
        *errorString = out.fileName() + QStringLiteral(": ") + commitError;
    return false;
}

bool setdir(const QString &path)
{
    if (path.isEmpty())
        return false;
    QString folder = path;
    if (folder.size() > 1 && folder.endsWith(pathSeparator))
        folder.chop(1);
    return QDir::setCurrent(folder);
}

QString findMediaFile(const QString &folder, const QString &fileName)
{
    if (fileName.isEmpty() || fileName.contains(pathSeparator) || fileName == u"."
        || fileName == u"..")
        return {};
    const QDir dir(folder);
    const QString exact = dir.filePath(fileName);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        // When several entries differ from the name only in case, the first one listed wins.
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

void deleteFilesIgnoringCase(const QString &folder, const QStringList &fileNames)
{
    QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        // Every entry that matches goes, not just the first: the name "a.wav" removes both "A.WAV"
        // and "a.wav".
        if (fileNames.contains(entry, Qt::CaseInsensitive))
            dir.remove(entry);
    }
}
