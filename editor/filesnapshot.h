// The exercise file as the editor last saw it on disk (opened or saved), so that a save can tell
// whether someone else has written the file since: two teachers sharing an archive would
// otherwise overwrite each other's work without a word.
#pragma once

#include <QByteArray>
#include <QString>

struct FileSnapshot
{
    QString path; // absolute; empty when nothing is known (a new exercise)
    qint64 size = -1;
    qint64 modifiedMs = 0; // the modification time, ms since the epoch
    QByteArray checksum; // SHA-256 of the content, in hex
    bool known() const { return !path.isEmpty(); }
    bool operator==(const FileSnapshot &) const = default;
};

// The file at path as it is now; an unknown snapshot when it is not a regular file or cannot be
// read whole.
FileSnapshot snapshotOfFile(const QString &path);

// Whether the file that known describes now holds something else. A file that is gone is not
// changed (saving loses nobody's work), and one only touched, its content the same, is not either.
bool changedSince(const FileSnapshot &known);

// Whether path names the file that known describes.
bool isSnapshotOf(const FileSnapshot &known, const QString &path);
