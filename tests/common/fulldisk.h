// A tiny disk for tests of what writers do when it runs full: a tmpfs mounted on a fresh folder
// and filled up to a chosen level. Mounting needs root (CI runs as root); elsewhere a test skips.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class FullDisk
{
public:
    explicit FullDisk(qint64 sizeBytes)
    {
        mountPoint = folder.filePath(QStringLiteral("disk"));
        QDir().mkdir(mountPoint);
        mountedHere =
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=%1").arg(sizeBytes), QStringLiteral("tmpfs"),
                               mountPoint})
            == 0;
    }
    ~FullDisk()
    {
        if (mountedHere)
            QProcess::execute(QStringLiteral("umount"), {mountPoint});
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return mountedHere; }
    // The disk's folder, ending with "/".
    QString path() const { return mountPoint + u'/'; }

    // Adds to the filler until no more than freeBytes are left. A tmpfs hands out whole pages,
    // so a few bytes free means a filler whose last page has only those bytes to spare: no new
    // file gets even one byte.
    bool fillLeaving(qint64 freeBytes)
    {
        QFile filler(mountPoint + QStringLiteral("/") + fillerName);
        if (!filler.open(QIODevice::Append))
            return false;
        const qint64 available = QStorageInfo(mountPoint).bytesAvailable();
        const qint64 toWrite = available - freeBytes;
        if (toWrite > 0 && filler.write(QByteArray(toWrite, 'f')) != toWrite)
            return false;
        return filler.flush();
    }

    // Makes room again.
    void release() { QFile::remove(mountPoint + QStringLiteral("/") + fillerName); }

    // The disk's files besides the filler, temporary files included.
    QStringList files() const
    {
        QStringList names = QDir(mountPoint).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeOne(fillerName);
        return names;
    }

private:
    inline static const QString fillerName = QStringLiteral("fyllnad");
    QTemporaryDir folder;
    QString mountPoint;
    bool mountedHere = false;
};
