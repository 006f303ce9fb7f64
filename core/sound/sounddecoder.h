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
    // Longer sounds are cut here: a word's sound is seconds long, and a whole sound is kept in
    // memory while it plays.
    static constexpr int longestSeconds = 600;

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
