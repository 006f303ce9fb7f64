// A growing sound under a mutex: blocks are appended whole, so a reader never sees half a frame.
#include "decodedsound.h"

#include "downsampler.h"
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

namespace {

// The decoded blocks as they go into the sound, within the bounds of a sound. Silence is held
// back until something is heard after it, so that a sound silent from some point on ends where
// the silence starts (with a short stretch of it), however long the file goes on.
class BoundedAppender
{
public:
    BoundedAppender(DecodedSound &sound, int sampleRate, int channels)
        : sound(sound)
        , frameBytes(qint64(channels) * 2)
        , limitBytes(qMin(qint64(SoundDecoder::longestSeconds) * sampleRate * frameBytes,
                          SoundDecoder::largestBytes / frameBytes * frameBytes))
        , longestPauseBytes(qint64(SoundDecoder::longestPauseSeconds) * sampleRate * frameBytes)
        , endSilenceBytes(qint64(SoundDecoder::endSilenceMs) * sampleRate / 1000 * frameBytes)
    { }

    // False once the sound may grow no more: it is as long or as large as a sound may be, or
    // has been silent for too long to be heard again.
    bool add(const QByteArray &block)
    {
        const qsizetype loudBytes = loudPartBytes(block);
        if (loudBytes > 0) {
            put(held);
            held.clear();
            put(block.left(loudBytes));
        }
        held.append(block.constData() + loudBytes, block.size() - loudBytes);
        return held.size() < longestPauseBytes && appended + held.size() < limitBytes;
    }

    // The start of the silence at the end.
    void finish() { put(held.left(endSilenceBytes)); }

private:
    // The bytes up to and including the block's last frame that is not silent.
    qsizetype loudPartBytes(const QByteArray &block) const
    {
        const auto *samples = reinterpret_cast<const qint16 *>(block.constData());
        for (qsizetype i = block.size() / 2 - 1; i >= 0; --i) {
            if (qAbs(int(samples[i])) > SoundDecoder::silentLevel)
                return (i * 2 / frameBytes + 1) * frameBytes;
        }
        return 0;
    }

    void put(const QByteArray &bytes)
    {
        const qint64 count = qMin<qint64>(bytes.size(), limitBytes - appended);
        if (count <= 0)
            return;
        sound.append(count == bytes.size() ? bytes : bytes.left(count));
        appended += count;
    }

    DecodedSound &sound;
    const qint64 frameBytes;
    const qint64 limitBytes;
    const qint64 longestPauseBytes;
    const qint64 endSilenceBytes;
    QByteArray held; // silence not yet known to be followed by sound
    qint64 appended = 0;
};

void decodeBounded(DecodedSound &sound, SoundDecoder &decoder)
{
    Downsampler downsampler(decoder.sampleRate(), decoder.channels());
    sound.setLayout(downsampler.outputRate(), decoder.channels());
    BoundedAppender appender(sound, downsampler.outputRate(), decoder.channels());
    // Blocks of about a tenth of a second: the first one is there at once, and a cancel is
    // noticed at once.
    const int factor = downsampler.framesPerOutputFrame();
    const int blockFrames = (qMax(512, decoder.sampleRate() / 10) + factor - 1) / factor * factor;
    while (!sound.isCancelled()) {
        const QByteArray block = decoder.read(blockFrames);
        if (block.isEmpty()) {
            appender.add(downsampler.finish());
            break;
        }
        if (!appender.add(downsampler.process(block)))
            break;
    }
    appender.finish();
}

} // namespace

void decodeInto(DecodedSound &sound, const QString &path)
{
    const std::unique_ptr<SoundDecoder> decoder =
        sound.isCancelled() ? nullptr : SoundDecoder::open(path);
    if (decoder)
        decodeBounded(sound, *decoder);
    sound.finish();
}

PcmSound decodeSoundFile(const QString &path)
{
    DecodedSound sound;
    decodeInto(sound, path);
    return sound.whole();
}
