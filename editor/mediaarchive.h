// What a media chooser's "Ok" does with the chosen file: a sound or picture that is not in the
// archive yet is copied there, so that the exercise finds it on any machine the archive goes to.
#pragma once

#include "exercisefile.h"

#include <QString>

class EditorPrompts;

// The file types the choosers list. Linux users have OGG and FLAC sounds and PNG pictures beside
// the old Windows formats, and the player plays and shows them the same way.
QString mediaFileMasks(MediaKind kind);

// The archive folder of a kind, archiveDir + "Ljud" or archiveDir + "Bilder", without a final "/".
QString archiveFolderFor(const QString &archiveDir, MediaKind kind);

struct ArchivePlacement
{
    bool accepted = false; // false: nothing usable was chosen and the chooser stays open
    QString chosen; // the file the word gets
};

// Puts the chosen file into the archive folder when it is not there yet:
// - the file is already the archive's own (the same file, however its path is spelled): nothing
//   is copied or asked;
// - the archive has a file of that name: the teacher is asked before it is overwritten, and the
//   word keeps the chosen file either way;
// - otherwise the file is copied, the teacher is told, and the word gets the archive's copy.
// A copy that fails is reported in Swedish and leaves the archive as it was; the word then keeps
// the chosen file.
ArchivePlacement placeInArchive(const QString &chosen, const QString &archiveFolder, MediaKind kind,
                                EditorPrompts &prompts);

// The folder the "last folder of my own" button goes to after the user went to folder: folder
// itself, unless it is one of the common folders the other buttons reach (compared as the same
// folder on disk, however the path is spelled); then lastOwnFolder stays.
QString ownFolderAfterVisit(const QString &folder, const QString &lastOwnFolder,
                            const QStringList &commonFolders);
