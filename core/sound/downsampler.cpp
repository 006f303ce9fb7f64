// Each run of n frames becomes their average: a plain low-pass filter before the rate is divided
// by n. It weakens the top of the audible range a little at 96000 Hz and above and needs no
// library; a word's sound loses nothing that a classroom's loudspeakers would play.
#include "downsampler.h"

#include <cstring>

Downsampler::Downsampler(int rate, int channelCount)
    : sampleRate(rate)
    , channels(channelCount)
    , factor(qMax(1, (rate + highestRate - 1) / highestRate))
    , sums(channelCount, 0)
{ }

QByteArray Downsampler::process(const QByteArray &block)
{
    if (factor == 1)
        return block;
    const qsizetype frameBytes = qsizetype(channels) * 2;
    QByteArray output;
    output.reserve((block.size() / frameBytes / factor + 1) * frameBytes);
    qint16 frame[2];
    for (qsizetype at = 0; at + frameBytes <= block.size(); at += frameBytes) {
        std::memcpy(frame, block.constData() + at, size_t(frameBytes));
        takeFrame(frame, output);
    }
    return output;
}

QByteArray Downsampler::finish()
{
    QByteArray output;
    if (waiting > 0)
        putAverage(output);
    return output;
}

void Downsampler::takeFrame(const qint16 *frame, QByteArray &output)
{
    for (int channel = 0; channel < channels; ++channel)
        sums[channel] += frame[channel];
    if (++waiting == factor)
        putAverage(output);
}

void Downsampler::putAverage(QByteArray &output)
{
    for (int channel = 0; channel < channels; ++channel) {
        const auto average = qint16(sums[channel] / waiting);
        output.append(reinterpret_cast<const char *>(&average), sizeof average);
        sums[channel] = 0;
    }
    waiting = 0;
}
