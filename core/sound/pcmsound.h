// A sound as the audio output plays it: interleaved signed 16-bit samples in the machine's byte
// order, one or two channels.
#pragma once

#include <QByteArray>
#include <QtGlobal>

struct PcmSound
{
    int sampleRate = 0;
    int channels = 0;
    QByteArray samples;

    qint64 frames() const { return channels > 0 ? samples.size() / (2 * channels) : 0; }
    qint64 durationMs() const { return sampleRate > 0 ? frames() * 1000 / sampleRate : 0; }
};
