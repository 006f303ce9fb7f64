// FluidSynth's player driven by the samples rendered, not by a clock, so that a song renders as
// fast as the processor allows.
#include "mididecoder.h"

#include <QFile>
#include <QStandardPaths>

#include <utility>

#include <mutex>

namespace {

// MIDI files are small; anything larger is no song.
constexpr qint64 largestFile = 4 * 1024 * 1024;
// After the last event, the notes' release and reverb ring out this long.
constexpr int ringingSeconds = 1;

// A damaged file is ordinary input here; FluidSynth would report each one on standard error.
void silenceFluidSynth()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
    });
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
    silenceFluidSynth();
    const QString font = soundFont();
    QFile file(path);
    if (font.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > largestFile)
        return nullptr;
    const QByteArray song = file.readAll();
    if (!looksLikeMidi(song))
        return nullptr;

    std::unique_ptr<MidiDecoder> decoder(new MidiDecoder);
    decoder->settings = new_fluid_settings();
    fluid_settings_setnum(decoder->settings, "synth.sample-rate", rate);
    fluid_settings_setstr(decoder->settings, "player.timing-source", "sample");
    decoder->synth = new_fluid_synth(decoder->settings);
    if (!decoder->synth
        || fluid_synth_sfload(decoder->synth, QFile::encodeName(font).constData(), 1)
            == FLUID_FAILED)
        return nullptr;
    decoder->player = new_fluid_player(decoder->synth);
    if (!decoder->player
        || fluid_player_add_mem(decoder->player, song.constData(), size_t(song.size()))
            != FLUID_OK
        || fluid_player_play(decoder->player) != FLUID_OK)
        return nullptr;
    // The song is parsed when the first samples are rendered; a file FluidSynth cannot read
    // leaves the player done with nothing played.
    decoder->pending = decoder->render(256);
    if (fluid_player_get_status(decoder->player) != FLUID_PLAYER_PLAYING
        && fluid_player_get_total_ticks(decoder->player) <= 0)
        return nullptr;
    return decoder;
}

MidiDecoder::~MidiDecoder()
{
    if (player) {
        fluid_player_stop(player);
        delete_fluid_player(player);
    }
    if (synth)
        delete_fluid_synth(synth);
    if (settings)
        delete_fluid_settings(settings);
}

QByteArray MidiDecoder::render(int frames)
{
    QByteArray block(qsizetype(frames) * 4, Qt::Uninitialized);
    fluid_synth_write_s16(synth, frames, block.data(), 0, 2, block.data(), 1, 2);
    return block;
}

QByteArray MidiDecoder::read(int frames)
{
    if (!pending.isEmpty())
        return std::exchange(pending, {});
    if (fluid_player_get_status(player) != FLUID_PLAYER_PLAYING) {
        frames = qMin(frames, ringingSeconds * rate - ringingFrames);
        if (frames <= 0)
            return {};
        ringingFrames += frames;
    }
    return render(frames);
}
