// Sound files decoded into 16-bit samples, a block at a time, so that a long file can be played
// while the rest of it is still being decoded. Sampled sound (WAV in every encoding, FLAC, Ogg
// Vorbis, Opus, MP3, AIFF, ...) is read by libsndfile, MIDI is rendered by FluidSynth with a
// General MIDI soundfont. Every decoder survives any bytes: a damaged file is refused when it is
// opened, or ends where the damage starts.
#pragma once

#include "pcmsound.h"

#include <QString>

#include <memory>

class SoundDecoder
{
public:
    // A decoded sound is kept whole in memory while it plays, and a word's sound is seconds
    // long, so a file that claims more is bounded in time, rate and size alike: a school's
    // computer with 2 GB affords the sound cache (32 MB) and two of the largest sounds at once.
    // Longer sounds are cut here.
    static constexpr int longestSeconds = 600;
    // Higher rates are brought down to at most 48000 Hz (see Downsampler). No sound holds more
    // bytes of samples than this: at 48000 Hz in stereo, almost six minutes.
    static constexpr qint64 largestBytes = 64 * 1024 * 1024;
    // No sample louder than this (of 32767) counts as silence: digital silence, and the dither
    // a synthesizer adds to it.
    static constexpr int silentLevel = 8;
    // A sound that has been silent for this long has ended: what comes later is never heard.
    static constexpr int longestPauseSeconds = 30;
    // The silence at the end of a sound is kept up to this long; the rest is cut. Short, since
    // the speaker buttons go back when the sound has ended, and a learner waits for them.
    static constexpr int endSilenceMs = 50;

    virtual ~SoundDecoder() = default;

    // The decoder for the file, chosen by what the file holds; nothing when it is no sound this
    // computer can decode (or cannot be read at all).
    static std::unique_ptr<SoundDecoder> open(const QString &path);
    // The General MIDI soundfont that MIDI files are rendered with; empty when it or FluidSynth
    // is not installed.
    static QString midiSoundFont();

    // The sound's layout, known from the moment the decoder is open: one or two channels.
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    // Up to `frames` further frames; empty at the end of the sound or where the file is damaged.
    virtual QByteArray read(int frames) = 0;
};
