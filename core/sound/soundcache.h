// Decoded sounds kept by file, so that a cue played hundreds of times is read and decoded once; a
// file that has changed since (a new recording under the same name) is decoded again.
#pragma once

#include "decodedsound.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <memory>

class QFileInfo;

class SoundCache
{
public:
    // The complete sound of the file, while the file is unchanged; nothing otherwise.
    std::shared_ptr<DecodedSound> find(const QString &path) const;
    // Keeps a complete sound of the file as it is now; long sounds are not kept.
    void keep(const QString &path, const std::shared_ptr<DecodedSound> &sound);

private:
    struct Entry
    {
        qint64 size = 0;
        QDateTime modified;
        QDateTime statusChanged;
        std::shared_ptr<DecodedSound> sound;
    };

    // Together the kept sounds hold at most this many bytes of samples; one sound at most a
    // quarter of it (about 45 s of CD-quality stereo).
    static constexpr qint64 budget = 32 * 1024 * 1024;

    static bool unchanged(const Entry &entry, const QFileInfo &info);

    QHash<QString, Entry> entries;
    qint64 keptBytes = 0;
};
