// A growing sound under a mutex: blocks are appended whole, so a reader never sees half a frame.
#include "decodedsound.h"

#include "sounddecoder.h"

#include <cstring>

std::shared_ptr<DecodedSound> DecodedSound::of(const PcmSound &sound)
{
    auto decoded = std::make_shared<DecodedSound>();
    decoded->sound = sound;
    decoded->current = sound.frames() > 0 ? State::Complete : State::Failed;
    return decoded;
}

void DecodedSound::setLayout(int sampleRate, int channels)
{
    QMutexLocker lock(&mutex);
    sound.sampleRate = sampleRate;
    sound.channels = channels;
}

void DecodedSound::append(const QByteArray &block)
{
    QMutexLocker lock(&mutex);
    sound.samples.append(block);
}

void DecodedSound::finish()
{
    QMutexLocker lock(&mutex);
    // A sound cut short by a cancel is not the file's sound: nobody may keep it.
    current = sound.frames() > 0 && !isCancelled() ? State::Complete : State::Failed;
}

DecodedSound::State DecodedSound::state() const
{
    QMutexLocker lock(&mutex);
    return current;
}

int DecodedSound::sampleRate() const
{
    QMutexLocker lock(&mutex);
    return sound.sampleRate;
}

int DecodedSound::channels() const
{
    QMutexLocker lock(&mutex);
    return sound.channels;
}

qsizetype DecodedSound::copy(qsizetype from, char *to, qsizetype maxBytes) const
{
    QMutexLocker lock(&mutex);
    const qsizetype count = qBound<qsizetype>(0, sound.samples.size() - from, maxBytes);
    if (count > 0)
        std::memcpy(to, sound.samples.constData() + from, size_t(count));
    return count;
}

qsizetype DecodedSound::size() const
{
    QMutexLocker lock(&mutex);
    return sound.samples.size();
}

PcmSound DecodedSound::whole() const
{
    QMutexLocker lock(&mutex);
    return sound;
}

void decodeInto(DecodedSound &sound, const QString &path)
{
    const std::unique_ptr<SoundDecoder> decoder =
        sound.isCancelled() ? nullptr : SoundDecoder::open(path);
    if (decoder) {
        sound.setLayout(decoder->sampleRate(), decoder->channels());
        const qint64 longest = qint64(SoundDecoder::longestSeconds) * decoder->sampleRate();
        // Blocks of about a tenth of a second: the first one is there at once, and a cancel is
        // noticed at once.
        const int blockFrames = qMax(512, decoder->sampleRate() / 10);
        qint64 frames = 0;
        while (frames < longest && !sound.isCancelled()) {
            const QByteArray block =
                decoder->read(int(qMin<qint64>(blockFrames, longest - frames)));
            if (block.isEmpty())
                break;
            sound.append(block);
            frames += block.size() / (2 * decoder->channels());
        }
    }
    sound.finish();
}

PcmSound decodeSoundFile(const QString &path)
{
    DecodedSound sound;
    decodeInto(sound, path);
    return sound.whole();
}
