// MIDI files rendered to stereo samples by FluidSynth with the General MIDI soundfont that a
// Debian package installs. The song is played once and its last notes are let ring out.
#pragma once

#include "fluidsynthlibrary.h"
#include "sounddecoder.h"

#include <QByteArray>

class MidiDecoder : public SoundDecoder
{
public:
    static constexpr int rate = 44100;

    // Whether the bytes start like a standard MIDI file.
    static bool looksLikeMidi(const QByteArray &head) { return head.startsWith("MThd"); }
    // The soundfont the renderer uses; empty when none is installed.
    static QString soundFont();
    // Nothing when FluidSynth or a soundfont is not installed, or the file holds no playable
    // song.
    static std::unique_ptr<MidiDecoder> open(const QString &path);
    ~MidiDecoder() override;

    int sampleRate() const override { return rate; }
    int channels() const override { return 2; }
    QByteArray read(int frames) override;

private:
    explicit MidiDecoder(const FluidSynthLibrary &library)
        : fluid(library)
    { }
    QByteArray render(int frames);

    const FluidSynthLibrary &fluid;
    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;
    fluid_player_t *player = nullptr;
    QByteArray pending; // rendered while opening, to see whether the song can be read
    int ringingFrames = 0; // rendered after the song has ended
};
