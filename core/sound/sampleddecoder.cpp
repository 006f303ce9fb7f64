// libsndfile reads through callbacks on a QFile, so that paths are opened the way the rest of
// the program opens them.
#include "sampleddecoder.h"

#include <QVarLengthArray>

#include <cstdio>

namespace {

QFile &fileOf(void *user)
{
    return *static_cast<QFile *>(user);
}

sf_count_t fileLength(void *user)
{
    return fileOf(user).size();
}

sf_count_t seekFile(sf_count_t offset, int whence, void *user)
{
    QFile &file = fileOf(user);
    const qint64 base = whence == SEEK_CUR ? file.pos() : whence == SEEK_END ? file.size() : 0;
    const qint64 target = base + offset;
    if (target < 0 || !file.seek(target))
        return -1;
    return file.pos();
}

sf_count_t readFile(void *buffer, sf_count_t count, void *user)
{
    return qMax<qint64>(0, fileOf(user).read(static_cast<char *>(buffer), count));
}

sf_count_t writeNothing(const void *, sf_count_t, void *)
{
    return 0;
}

sf_count_t tellFile(void *user)
{
    return fileOf(user).pos();
}

// The rates an audio output can be asked for; anything else is a damaged header.
bool playableRate(int rate)
{
    return rate >= 1000 && rate <= 384000;
}

} // namespace

std::unique_ptr<SampledDecoder> SampledDecoder::open(const QString &path)
{
    std::unique_ptr<SampledDecoder> decoder(new SampledDecoder);
    decoder->file.setFileName(path);
    if (!decoder->file.open(QIODevice::ReadOnly))
        return nullptr;
    decoder->io = {fileLength, seekFile, readFile, writeNothing, tellFile};
    decoder->sound = sf_open_virtual(&decoder->io, SFM_READ, &decoder->info, &decoder->file);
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
            sf_readf_short(sound, reinterpret_cast<short *>(block.data()), frames);
        block.truncate(qsizetype(qMax<sf_count_t>(0, got)) * outputChannels * 2);
        return block;
    }
    // More channels than an output takes for granted: their average, as one channel.
    QVarLengthArray<short, 4096> all(qsizetype(frames) * info.channels);
    const sf_count_t got = qMax<sf_count_t>(0, sf_readf_short(sound, all.data(), frames));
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
