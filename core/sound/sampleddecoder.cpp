// Sampled sound read by libsndfile from a QFile.
#include "sampleddecoder.h"

#include "deviceio.h"
#include "regularfile.h"

#include <QVarLengthArray>

#include <cmath>

namespace {

// The rates an audio output can be asked for; anything else is a damaged header.
bool playableRate(int rate)
{
    return rate >= 1000 && rate <= 384000;
}

// Up to `frames` frames of all the file's channels as 16-bit samples; how many frames were read.
// libsndfile hands floating-point samples to a 16-bit reader unscaled (0.5 becomes 0, 2.0 becomes
// 2) unless told to scale them to the file's peak, which would change the loudness: they are read
// as they are and scaled here, full scale clipped, as a player hears them.
sf_count_t readFrames(SNDFILE *sound, const SF_INFO &info, short *to, sf_count_t frames)
{
    const int encoding = info.format & SF_FORMAT_SUBMASK;
    if (encoding != SF_FORMAT_FLOAT && encoding != SF_FORMAT_DOUBLE)
        return qMax<sf_count_t>(0, sf_readf_short(sound, to, frames));
    QVarLengthArray<float, 4096> values(qsizetype(frames) * info.channels);
    const sf_count_t got = qMax<sf_count_t>(0, sf_readf_float(sound, values.data(), frames));
    for (qsizetype i = 0; i < qsizetype(got) * info.channels; ++i) {
        const float value = values[i];
        to[i] = std::isnan(value) ? 0 : short(std::lrint(qBound(-1.0f, value, 1.0f) * 32767.0f));
    }
    return got;
}

} // namespace

std::unique_ptr<SampledDecoder> SampledDecoder::open(const QString &path)
{
    std::unique_ptr<SampledDecoder> decoder(new SampledDecoder);
    decoder->file.setFileName(path);
    if (!openRegularFileForReading(decoder->file))
        return nullptr;
    decoder->io = deviceIo();
    decoder->sound = sf_open_virtual(&decoder->io, SFM_READ, &decoder->info,
                                     static_cast<QIODevice *>(&decoder->file));
    if (!decoder->sound || decoder->info.channels < 1 || !playableRate(decoder->info.samplerate))
        return nullptr;
    decoder->outputChannels = decoder->info.channels <= 2 ? decoder->info.channels : 1;
    return decoder;
}

SampledDecoder::~SampledDecoder()
{
    if (sound)
        sf_close(sound);
}

QByteArray SampledDecoder::read(int frames)
{
    if (frames <= 0)
        return {};
    if (info.channels == outputChannels) {
        QByteArray block(qsizetype(frames) * outputChannels * 2, Qt::Uninitialized);
        const sf_count_t got =
            readFrames(sound, info, reinterpret_cast<short *>(block.data()), frames);
        block.truncate(qsizetype(got) * outputChannels * 2);
        return block;
    }
    // More channels than an output takes for granted: their average, as one channel.
    QVarLengthArray<short, 4096> all(qsizetype(frames) * info.channels);
    const sf_count_t got = readFrames(sound, info, all.data(), frames);
    QByteArray block(qsizetype(got) * 2, Qt::Uninitialized);
    auto *mixed = reinterpret_cast<qint16 *>(block.data());
    for (sf_count_t frame = 0; frame < got; ++frame) {
        int sum = 0;
        for (int channel = 0; channel < info.channels; ++channel)
            sum += all[qsizetype(frame * info.channels + channel)];
        mixed[frame] = qint16(sum / info.channels);
    }
    return block;
}
