// Decoded WAV sounds kept by file, so that a cue played hundreds of times is read and decoded
// once; a file that has changed since (a new recording under the same name) is read again.
#pragma once

#include "wavdecoder.h"

#include <QDateTime>
#include <QHash>
#include <QString>

class SoundCache
{
public:
    // Files larger than this are not decoded here at all: they are left to a streaming decoder.
    static constexpr qint64 largestFile = 64 * 1024 * 1024;

    // The file decoded, from the cache while the file is unchanged. A file that cannot be read
    // is Unplayable; one that is too large is OtherFormat.
    WavDecoding decode(const QString &path);

private:
    struct Entry
    {
        qint64 size = 0;
        QDateTime modified;
        QDateTime statusChanged;
        WavDecoding decoding;
    };

    // Together the cached sounds hold at most this many bytes of samples.
    static constexpr qint64 budget = 32 * 1024 * 1024;

    QHash<QString, Entry> entries;
    qint64 cachedBytes = 0;
};
