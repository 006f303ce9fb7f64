// The decoded sounds by file, checked against the file's size and times before each use.
#include "soundcache.h"

#include <QFile>
#include <QFileInfo>

WavDecoding SoundCache::decode(const QString &path)
{
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    const auto found = entries.constFind(key);
    if (found != entries.cend() && found->size == info.size()
        && found->modified == info.lastModified()
        && found->statusChanged == info.metadataChangeTime())
        return found->decoding;

    if (found != entries.cend()) {
        cachedBytes -= found->decoding.sound.samples.size();
        entries.erase(found);
    }
    if (info.size() > largestFile)
        return {WavDecoding::Outcome::OtherFormat, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {WavDecoding::Outcome::Unplayable, {}};
    const WavDecoding decoding = decodeWav(file.read(largestFile));

    const qint64 bytes = decoding.sound.samples.size();
    if (bytes > budget)
        return decoding;
    if (cachedBytes + bytes > budget) {
        entries.clear(); // simpler than keeping an order of use, and rare: the budget is large
        cachedBytes = 0;
    }
    entries.insert(key, {info.size(), info.lastModified(), info.metadataChangeTime(), decoding});
    cachedBytes += bytes;
    return decoding;
}
