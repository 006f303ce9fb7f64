// FluidSynth's player driven by the samples rendered, not by a clock, so that a song renders as
// fast as the processor allows.
#include "mididecoder.h"

#include "fluidsynthlibrary.h"
#include "regularfile.h"

#include <QFile>
#include <QStandardPaths>

#include <utility>

namespace {

// MIDI files are small; anything larger is no song.
constexpr qint64 largestFile = 4 * 1024 * 1024;
// After the last event, the notes' release and reverb ring out this long.
constexpr int ringingSeconds = 1;

// Whether the song's last event has been played. The player's own end comes later: it waits for
// every voice to fall silent and then two seconds more, and a note left on never falls silent.
bool songOver(const FluidSynthLibrary &fluid, fluid_player_t *player)
{
    return fluid.fluid_player_get_status(player) != FLUID_PLAYER_PLAYING
        || fluid.fluid_player_get_current_tick(player)
        >= fluid.fluid_player_get_total_ticks(player);
}

// Lets the notes still sounding at the end of the song fade out as their instruments do when
// released, held pedals and notes without an end included.
void releaseEveryNote(const FluidSynthLibrary &fluid, fluid_synth_t *synth)
{
    constexpr int sustainPedal = 64;
    constexpr int sostenutoPedal = 66;
    for (int channel = 0; channel < fluid.fluid_synth_count_midi_channels(synth); ++channel) {
        fluid.fluid_synth_cc(synth, channel, sustainPedal, 0);
        fluid.fluid_synth_cc(synth, channel, sostenutoPedal, 0);
    }
    fluid.fluid_synth_all_notes_off(synth, -1);
}

} // namespace

QString MidiDecoder::soundFont()
{
    // Debian's soundfont packages install here; default-GM is the system's chosen one.
    for (const char *name : {"sounds/sf2/default-GM.sf2", "sounds/sf2/TimGM6mb.sf2",
                             "sounds/sf2/FluidR3_GM.sf2", "sounds/sf3/default-GM.sf3"}) {
        const QString found =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation, QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

std::unique_ptr<MidiDecoder> MidiDecoder::open(const QString &path)
{
    const FluidSynthLibrary *fluid = FluidSynthLibrary::load();
    const QString font = soundFont();
    QFile file(path);
    if (!fluid || font.isEmpty() || !openRegularFileForReading(file) || file.size() > largestFile)
        return nullptr;
    const QByteArray song = file.readAll();
    if (!looksLikeMidi(song))
        return nullptr;

    const auto locked = fluid->lock();
    std::unique_ptr<MidiDecoder> decoder(new MidiDecoder(*fluid));
    decoder->settings = fluid->new_fluid_settings();
    fluid->fluid_settings_setnum(decoder->settings, "synth.sample-rate", rate);
    fluid->fluid_settings_setstr(decoder->settings, "player.timing-source", "sample");
    // FluidSynth's default gain leaves a single instrument at a twentieth of full scale, far
    // quieter than the recordings a word's sound usually is.
    fluid->fluid_settings_setnum(decoder->settings, "synth.gain", 0.8);
    decoder->synth = fluid->new_fluid_synth(decoder->settings);
    if (!decoder->synth
        || fluid->fluid_synth_sfload(decoder->synth, QFile::encodeName(font).constData(), 1)
            == FLUID_FAILED)
        return nullptr;
    decoder->player = fluid->new_fluid_player(decoder->synth);
    if (!decoder->player
        || fluid->fluid_player_add_mem(decoder->player, song.constData(), size_t(song.size()))
            != FLUID_OK
        || fluid->fluid_player_play(decoder->player) != FLUID_OK)
        return nullptr;
    // The song is parsed when the first samples are rendered; a file FluidSynth cannot read
    // leaves the player done at once, though with the tracks it read before the damage. A song
    // without a single tick (no tracks at all) is no song either, though the player would play
    // two seconds of silence for it.
    decoder->pending = decoder->render(256);
    if (fluid->fluid_player_get_status(decoder->player) != FLUID_PLAYER_PLAYING
        || fluid->fluid_player_get_total_ticks(decoder->player) <= 0)
        return nullptr;
    return decoder;
}

MidiDecoder::~MidiDecoder()
{
    const auto locked = fluid.lock();
    if (player) {
        fluid.fluid_player_stop(player);
        fluid.delete_fluid_player(player);
    }
    if (synth)
        fluid.delete_fluid_synth(synth);
    if (settings)
        fluid.delete_fluid_settings(settings);
}

QByteArray MidiDecoder::render(int frames)
{
    QByteArray block(qsizetype(frames) * 4, Qt::Uninitialized);
    fluid.fluid_synth_write_s16(synth, frames, block.data(), 0, 2, block.data(), 1, 2);
    return block;
}

QByteArray MidiDecoder::read(int frames)
{
    if (!pending.isEmpty())
        return std::exchange(pending, {});
    // One block at a time, so that a long song never holds up another decoder for long.
    const auto locked = fluid.lock();
    if (ringingFrames > 0 || songOver(fluid, player)) {
        if (ringingFrames == 0)
            releaseEveryNote(fluid, synth);
        frames = qMin(frames, ringingSeconds * rate - ringingFrames);
        if (frames <= 0)
            return {};
        ringingFrames += frames;
    }
    return render(frames);
}
