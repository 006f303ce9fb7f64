// The kept sounds by file, checked against the file's size and times before each use.
#include "soundcache.h"

#include <QFileInfo>

bool SoundCache::unchanged(const Entry &entry, const QFileInfo &info)
{
    return entry.size == info.size() && entry.modified == info.lastModified()
        && entry.statusChanged == info.metadataChangeTime();
}

std::shared_ptr<DecodedSound> SoundCache::find(const QString &path) const
{
    const QFileInfo info(path);
    const auto found = entries.constFind(info.absoluteFilePath());
    if (found == entries.cend() || !unchanged(*found, info))
        return nullptr;
    return found->sound;
}

void SoundCache::keep(const QString &path, const std::shared_ptr<DecodedSound> &sound)
{
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    if (const auto old = entries.constFind(key); old != entries.cend()) {
        keptBytes -= old->sound->size();
        entries.erase(old);
    }
    const qint64 bytes = sound->size();
    if (sound->state() != DecodedSound::State::Complete || bytes > budget / 4)
        return;
    if (keptBytes + bytes > budget) {
        entries.clear(); // simpler than keeping an order of use, and rare: the budget is large
        keptBytes = 0;
    }
    entries.insert(key, {info.size(), info.lastModified(), info.metadataChangeTime(), sound});
    keptBytes += bytes;
}
