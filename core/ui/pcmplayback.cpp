// A decoded sound pushed to the sound server from a timer, a buffer's worth at a time.
#include "pcmplayback.h"

#include "serverstream.h"

#include <QTimer>

#include <cstring>
#include <utility>

namespace {

// The output's buffer: long enough that a window busy for a moment does not leave the sound
// with a gap, and never heard as a delay, since a sound's first buffer is written at once.
constexpr qint64 bufferUs = 300'000;
// The sound server plays a sample a moment after it has left the output's buffer. Where the
// server does not tell when it plays, the output is only closed when that moment has surely
// passed, or the sound's end would be cut.
constexpr qint64 serverLatencyUs = 80'000;
// Feeding interval: short beside the buffer, which so stays nearly full.
constexpr int feedMs = 10;
// An output that plays nothing for this long has stopped working: the sound ends.
constexpr int stalledMs = 3000;

} // namespace

PcmPlayback::PcmPlayback(std::shared_ptr<const DecodedSound> decoded, QObject *parent)
    : QObject(parent)
    , sound(std::move(decoded))
{ }

void PcmPlayback::start()
{
    if (!playing)
        return; // cut off before it started
    // Made here, in the playback's own thread, which runs the feeding.
    feeder = new QTimer(this);
    feeder->setInterval(feedMs);
    connect(feeder, &QTimer::timeout, this, &PcmPlayback::feed);
    feeder->start();
    feed(); // a sound already decoded starts now, not a tick later
}

PcmPlayback::~PcmPlayback() = default;

void PcmPlayback::stop()
{
    playing = false;
    if (feeder)
        feeder->stop();
    output.reset(); // the server lets go of the stream at once
}

qint64 PcmPlayback::queuedBytes() const
{
    return qMax<qint64>(0, capacity - output->bytesFree());
}

bool PcmPlayback::outputReady()
{
    if (output)
        return true;
    if (sound->state() == DecodedSound::State::Failed) {
        failure = true;
        end();
        return false;
    }
    if (sound->sampleRate() == 0)
        return false; // the decoder has not opened the file yet
    frameBytes = qint64(sound->channels()) * 2;
    bytesPerSecond = qint64(sound->sampleRate()) * frameBytes;
    endMarginBytes = serverLatencyUs * bytesPerSecond / 1'000'000 / frameBytes * frameBytes;
    output = ServerStream::open(sound->sampleRate(), sound->channels(),
                                bufferUs * bytesPerSecond / 1'000'000 / frameBytes * frameBytes);
    if (!output) {
        lostOutput = true;
        end();
        return false;
    }
    capacity = output->bytesFree();
    sinceStart.start();
    sinceProgress.start();
    return true;
}

void PcmPlayback::feed()
{
    if (!playing || !outputReady())
        return;
    if (output->failed()) {
        lostOutput = true; // the sound server went away
        end();
        return;
    }

    // Read before the samples: a sound complete now has all its samples in.
    const bool decoded = sound->state() != DecodedSound::State::Decoding;
    const qint64 free = output->bytesFree();
    capacity = qMax(capacity, free);
    const qint64 room = free / frameBytes * frameBytes;
    if (room > 0) {
        if (block.size() < room)
            block.resize(room);
        const qint64 copied = sound->copy(soundBytes, block.data(), room);
        qint64 toWrite = copied;
        if (decoded && soundBytes + copied >= sound->size()) {
            std::memset(block.data() + copied, 0, size_t(room - copied));
            toWrite = room;
        }
        const qint64 accepted =
            toWrite > 0 ? qMax<qint64>(0, output->write(block.constData(), toWrite)) : 0;
        soundBytes += qMin(accepted, copied);
        writtenBytes += accepted;
    }
    if (decoded && soundBytes >= sound->size()) {
        // The output's report of its free room can lag behind a write, but it cannot have
        // played more than the time since it started.
        const qint64 sinceStartBytes =
            sinceStart.nsecsElapsed() / 1000 * bytesPerSecond / 1'000'000;
        watchProgress(qMin(writtenBytes - queuedBytes(), sinceStartBytes));
    }
}

qint64 PcmPlayback::heardBytes(qint64 playedBytes) const
{
    const qint64 playingAtUs = output->playingAtUs();
    if (playingAtUs < 0)
        return playedBytes - endMarginBytes;
    const qint64 playingAtBytes = playingAtUs * bytesPerSecond / 1'000'000;
    // The server's position is followed between its reports; on a busy machine it can run
    // ahead of what has really left the buffer, never the other way.
    return qMin(playedBytes, playingAtBytes);
}

void PcmPlayback::watchProgress(qint64 playedBytes)
{
    if (heardBytes(playedBytes) >= soundBytes) {
        end();
        return;
    }
    if (playedBytes != lastPlayedBytes) {
        lastPlayedBytes = playedBytes;
        sinceProgress.restart();
    } else if (sinceProgress.elapsed() > stalledMs) {
        lostOutput = true; // the server has stopped taking samples
        end();
    }
}

void PcmPlayback::end()
{
    if (!playing)
        return;
    stop();
    emit ended();
}
