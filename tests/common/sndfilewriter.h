// Sound files in the formats SoX cannot write here (MP3, Opus), written by libsndfile for tests
// that link it: a sine tone per channel.
#pragma once

#include <QFile>
#include <QList>
#include <QString>

#include <cmath>
#include <numbers>

#include <sndfile.h>

// Interleaved samples of one sine per channel at the given amplitude (full scale 1), with short
// fades so that lossy encoders do not ring at the ends.
inline QList<float> toneSamples(int sampleRate, const QList<double> &perChannel, int milliseconds,
                                double amplitude = 0.5)
{
    const qsizetype frames = qsizetype(sampleRate) * milliseconds / 1000;
    const qsizetype fade = qMin<qsizetype>(frames / 2, sampleRate / 100);
    const qsizetype channels = perChannel.size();
    QList<float> samples(frames * channels);
    for (qsizetype frame = 0; frame < frames; ++frame) {
        const double gain = amplitude * qMin(1.0, double(qMin(frame, frames - frame)) / fade);
        for (qsizetype channel = 0; channel < channels; ++channel) {
            const double phase =
                2.0 * std::numbers::pi * perChannel[channel] * double(frame) / sampleRate;
            samples[frame * channels + channel] = float(gain * std::sin(phase));
        }
    }
    return samples;
}

// Writes the tones through libsndfile in the given format (SF_FORMAT_...).
inline bool writeToneWithSndfile(const QString &path, int format, int sampleRate,
                                 const QList<double> &perChannel, int milliseconds)
{
    const QList<float> samples = toneSamples(sampleRate, perChannel, milliseconds);
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = int(perChannel.size());
    info.format = format;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const sf_count_t frames = samples.size() / perChannel.size();
    const bool written = sf_writef_float(file, samples.constData(), frames) == frames;
    return sf_close(file) == 0 && written;
}
