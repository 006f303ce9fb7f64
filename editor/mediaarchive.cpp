/*
 * Decides whether a chosen sound or picture is copied into the archive and which path the word
 * then gets. placeInArchive runs its checks before anything on disk changes: is it a file, is it
 * already the archive's own, may a file of the same name be replaced. Only a fresh copy returns
 * the archive's path; the other accepted outcomes return the path as chosen. samePlace does the
 * path comparison both there and in ownFolderAfterVisit.
 */
#include "mediaarchive.h"

#include "editorprompts.h"
#include "filehelpers.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The same file or folder on disk, whatever the spelling of the paths ("Ljud/../Ljud", a link).
bool samePlace(const QString &first, const QString &second)
{
    const QString canonicalFirst = QFileInfo(first).canonicalFilePath();
    // A path that does not exist has an empty canonical form. Without this branch two different
    // missing paths would compare equal, so their cleaned spellings are compared instead.
    if (canonicalFirst.isEmpty())
        return QDir::cleanPath(first) == QDir::cleanPath(second);
    return canonicalFirst == QFileInfo(second).canonicalFilePath();
}

QString archiveName(MediaKind kind)
{
    return kind == MediaKind::Sound ? QStringLiteral("ljudarkivet") : QStringLiteral("bildarkivet");
}

} // namespace

QString mediaFileMasks(MediaKind kind)
{
    return kind == MediaKind::Sound ? QStringLiteral("*.wav;*.mid;*.mp3;*.ogg;*.opus;*.flac")
                                    : QStringLiteral("*.bmp;*.jpg;*.gif;*.pcx;*.tga;*.png;*.jpeg");
}

QString archiveFolderFor(const QString &archiveDir, MediaKind kind)
{
    return archiveDir
        + (kind == MediaKind::Sound ? QStringLiteral("Ljud") : QStringLiteral("Bilder"));
}

ArchivePlacement placeInArchive(const QString &chosen, const QString &archiveFolder, MediaKind kind,
                                EditorPrompts &prompts)
{
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return {};
    const QString name = QFileInfo(chosen).fileName();
    const QString target = QDir(archiveFolder).filePath(name);
    // Must come before the test for an existing target: a file already in the archive is its own
    // target, and the teacher would be asked to overwrite it with itself.
    if (samePlace(chosen, target))
        return {true, chosen};

    const bool sound = kind == MediaKind::Sound;
    // Taken before the copy, because a successful copy makes target exist in either case.
    const bool replacing = QFileInfo::exists(target);
    if (replacing
        && !prompts.askWarning(
            QStringLiteral("Filen %1 Finns redan i %2!\rVill du skriva över %3?")
                .arg(name, archiveName(kind),
                     sound ? QStringLiteral("ljudet") : QStringLiteral("bilden"))))
        return {true, chosen};

    QString reason;
    if (!copyFile(chosen, target, &reason)) {
        prompts.error(QStringLiteral("Filen %1 kunde inte kopieras till %2.\r%3\rOrdet får filen "
                                     "där den ligger.")
                          .arg(name, archiveName(kind), reason));
        return {true, chosen};
    }
    if (replacing)
        return {true, chosen}; // the word keeps the file the teacher chose
    prompts.inform(QStringLiteral("Filen kopierad till %1!").arg(archiveName(kind)));
    return {true, target};
}

QString ownFolderAfterVisit(const QString &folder, const QString &lastOwnFolder,
                            const QStringList &commonFolders)
{
    for (const QString &common : commonFolders) {
        if (samePlace(folder, common))
            return lastOwnFolder;
    }
    return folder;
}
