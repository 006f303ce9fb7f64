// Sound files in the formats SoX cannot write here (MP3, Opus), written by libsndfile for tests
// that link it: a sine tone per channel at half scale.
#pragma once

#include <QFile>
#include <QList>
#include <QString>

#include <cmath>
#include <numbers>

#include <sndfile.h>

inline bool writeToneWithSndfile(const QString &path, int format, int sampleRate,
                                 const QList<double> &tonePerChannel, int milliseconds)
{
    const int channels = int(tonePerChannel.size());
    const qsizetype frames = qsizetype(sampleRate) * milliseconds / 1000;
    QList<float> samples;
    samples.reserve(frames * channels);
    for (qsizetype frame = 0; frame < frames; ++frame) {
        for (const double frequency : tonePerChannel)
            samples.append(
                float(0.5 * std::sin(2.0 * std::numbers::pi * frequency * double(frame) / sampleRate)));
    }
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const bool written = sf_writef_float(file, samples.constData(), frames) == frames;
    return sf_close(file) == 0 && written;
}
