// Small file and folder helpers shared by both programs.
#pragma once

#include <QString>
#include <QStringList>

// Special folders by their Windows numbers, as the programs have always named them.
inline constexpr int csidlPersonal = 5; // the user's documents
inline constexpr int csidlMyMusic = 13;
inline constexpr int csidlMyPictures = 39;
inline constexpr int csidlCommonDocuments = 46; // shared documents: the user's documents here

// The current path of a special folder, without a trailing separator; "" for an unknown number.
QString specialFolder(int folderId);

// Copies one file; an existing destination is replaced, through a temporary file, so a failed
// copy leaves it whole. Copying a file onto itself does nothing and succeeds.
bool copyFile(const QString &source, const QString &destination, QString *errorString = nullptr);

// Makes a folder the current directory; a trailing separator is dropped first (the root stays
// "/"); "" changes nothing.
bool setdir(const QString &path);

// Looks a medium up by its name in one folder: the exact name first, then a name that differs
// only in letter case. Returns the full path, or "" when there is none. A name that is not a
// plain file name (one with a separator, "." or "..") is never looked up, so a name read from an
// exercise file cannot reach outside the folder.
QString findMediaFile(const QString &folder, const QString &fileName);

// Deletes the named files from a folder, matching their names without regard to letter case.
// Missing files and failed deletions are skipped.
void deleteFilesIgnoringCase(const QString &folder, const QStringList &fileNames);
