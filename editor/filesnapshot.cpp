/*
 * Records a file's path, size, time and checksum, and later tells whether its content differs.
 * snapshotOfFile does the reading, and changedSince calls it again to compare the file with the
 * earlier snapshot. Failure is carried as a default snapshot, whose empty path makes known()
 * false.
 */
#include "filesnapshot.h"

#include "regularfile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

FileSnapshot snapshotOfFile(const QString &path)
{
    QFile file(path);
    if (!openRegularFileForReading(file))
        return {};
    const QFileInfo info(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    constexpr qint64 chunkSize = 64 * 1024;
    for (;;) {
        const QByteArray chunk = file.read(chunkSize);
        if (chunk.isEmpty())
            break;
        hash.addData(chunk);
    }
    // read gives an empty chunk both at the end and on an error, so a partly read file is told
    // apart here.
    if (file.error() != QFileDevice::NoError)
        return {};
    FileSnapshot snapshot;
    snapshot.path = info.absoluteFilePath();
    snapshot.size = file.size();
    snapshot.modifiedMs = info.lastModified().toMSecsSinceEpoch();
    snapshot.checksum = hash.result().toHex();
    return snapshot;
}

bool changedSince(const FileSnapshot &known)
{
    if (!known.known() || !QFileInfo::exists(known.path))
        return false;
    const FileSnapshot now = snapshotOfFile(known.path);
    // A file that cannot be read any more is taken as changed: nobody can tell what it holds.
    if (!now.known())
        return true;
    // modifiedMs is left out, so a new time alone is no change.
    return now.size != known.size || now.checksum != known.checksum;
}

bool isSnapshotOf(const FileSnapshot &known, const QString &path)
{
    if (!known.known())
        return false;
    const QFileInfo target(path);
    const QString canonical = target.canonicalFilePath();
    const QString knownCanonical = QFileInfo(known.path).canonicalFilePath();
    // Canonical paths see through links but need both files to exist; otherwise the absolute paths
    // are compared as spelled.
    if (!canonical.isEmpty() && !knownCanonical.isEmpty())
        return canonical == knownCanonical;
    return target.absoluteFilePath() == known.path;
}
