// The folders and the standard face every part of a program works with, found at start-up.
#pragma once

#include <QString>

class Prompts;

enum class Program { Editor, Player };

struct ProgramFolders
{
    QString dataDir; // installed data files; ends with "/"
    QString workDir; // settings and working files; ends with "/"
    QString archiveDir; // "Mirvalden filer" in the documents folder; ends with "/"
    QString openDir; // folder of the exercise most recently opened; no trailing "/"
    QString saveDir; // editor: folder of the exercise most recently saved; no trailing "/"
    QString basefont = QStringLiteral("Mirv");

    // Where the open and save dialogs start.
    QString exerciseFolder() const { return archiveDir + QStringLiteral("Övningar"); }
};

inline constexpr char16_t pathSeparator = u'/';

// Appends the path separator unless the path already ends with one.
QString withTrailingSeparator(const QString &path);

// The data folder of a program whose executable lies in executableDir: "../share/mirvalden/"
// beside it, both in the build tree and when installed.
QString dataDirFor(const QString &executableDir);

// "TEMP" when it is set and not empty; otherwise the private folder
// $XDG_STATE_HOME/mirvalden/ (~/.local/state/mirvalden/), created with mode 0700.
QString workDirFromEnvironment();

// Finds or creates the archive folder "Mirvalden filer", first in the shared documents folder,
// then in the user's own; tells the user when neither can be made. folderLookup is specialFolder.
QString findArchive(Prompts &prompts, QString (*folderLookup)(int folderId));

// The folder steps of start-up: program, working and archive folders.
ProgramFolders startFolders(const QString &executableDir, Prompts &prompts);
