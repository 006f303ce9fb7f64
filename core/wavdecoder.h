// WAV files decoded into plain 16-bit samples, so that our own cues and the teacher's WAV sounds
// can be played straight to the audio output without a media pipeline. The decoder survives any
// bytes: cut-off headers, chunk sizes beyond the end of the file, odd sample layouts.
#pragma once

#include <QByteArray>
#include <QtGlobal>

// Interleaved signed 16-bit samples in the machine's byte order, one or two channels.
struct PcmSound
{
    int sampleRate = 0;
    int channels = 0;
    QByteArray samples;

    qint64 frames() const { return channels > 0 ? samples.size() / (2 * channels) : 0; }
    qint64 durationMs() const { return sampleRate > 0 ? frames() * 1000 / sampleRate : 0; }
};

struct WavDecoding
{
    enum class Outcome {
        Decoded,
        // Not a RIFF WAVE file, or one in an encoding this decoder does not know (ADPCM, MP3 in
        // WAV, ...): a general decoder may still play it.
        OtherFormat,
        // A WAV file with nothing playable in it: a damaged header, no samples at all.
        Unplayable,
    };

    Outcome outcome = Outcome::Unplayable;
    PcmSound sound; // filled when decoded
};

WavDecoding decodeWav(const QByteArray &bytes);
