// Every call into libpulse is made with the server's loop locked, since the loop's thread runs
// the same stream's callbacks.
#include "serverstream.h"

#include "soundserver.h"

#include <QElapsedTimer>
#include <QThread>

#include <pulse/pulseaudio.h>

namespace {

// A local server sets a stream up within milliseconds; one that takes longer is not answering.
constexpr int setUpMs = 3000;

class LoopLock
{
public:
    explicit LoopLock(pa_threaded_mainloop *loop)
        : loop(loop)
    {
        pa_threaded_mainloop_lock(loop);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop); }
    LoopLock(const LoopLock &) = delete;
    LoopLock &operator=(const LoopLock &) = delete;

private:
    pa_threaded_mainloop *loop;
};

bool broken(pa_stream *stream)
{
    const pa_stream_state_t state = pa_stream_get_state(stream);
    return state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED;
}

// Waits, with the loop unlocked, until the stream is ready or has failed.
bool becomesReady(pa_threaded_mainloop *loop, pa_stream *stream)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < setUpMs) {
        pa_stream_state_t state;
        {
            LoopLock lock(loop);
            state = pa_stream_get_state(stream);
        }
        if (state == PA_STREAM_READY)
            return true;
        if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)
            return false;
        QThread::usleep(200);
    }
    return false;
}

} // namespace

std::unique_ptr<ServerStream> ServerStream::open(int sampleRate, int channels, qint64 bufferBytes)
{
    SoundServer &server = SoundServer::instance();
    pa_threaded_mainloop *loop = server.loop();
    if (!loop || !server.hasOutput())
        return nullptr;
    const pa_sample_spec sampleFormat{PA_SAMPLE_S16NE, uint32_t(sampleRate), uint8_t(channels)};
    if (!pa_sample_spec_valid(&sampleFormat))
        return nullptr;
    pa_stream *stream = nullptr;
    {
        LoopLock lock(loop);
        pa_context *context = server.connectedContext();
        if (!context)
            return nullptr;
        stream = pa_stream_new(context, "Mirvalden", &sampleFormat, nullptr);
        if (!stream)
            return nullptr;
        pa_buffer_attr buffer{};
        buffer.maxlength = uint32_t(-1);
        buffer.tlength = uint32_t(bufferBytes);
        // Playing starts as soon as a few milliseconds are in, not when the buffer is full: a
        // sound still being decoded starts at once.
        buffer.prebuf = uint32_t(pa_usec_to_bytes(20 * PA_USEC_PER_MSEC, &sampleFormat));
        buffer.minreq = uint32_t(-1);
        buffer.fragsize = uint32_t(-1);
        // The server's timing is asked for regularly and followed in between, so that the end
        // of a sound is known as it is heard, whatever the output's own delay.
        const auto flags =
            pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
        if (pa_stream_connect_playback(stream, nullptr, &buffer, flags, nullptr, nullptr)
            < 0) {
            pa_stream_unref(stream);
            return nullptr;
        }
    }
    std::unique_ptr<ServerStream> opened(new ServerStream(stream));
    if (!becomesReady(loop, stream))
        return nullptr;
    return opened;
}

ServerStream::~ServerStream()
{
    LoopLock lock(SoundServer::instance().loop());
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
}

qint64 ServerStream::bytesFree() const
{
    LoopLock lock(SoundServer::instance().loop());
    if (broken(stream))
        return 0;
    const size_t room = pa_stream_writable_size(stream);
    return room == size_t(-1) ? 0 : qint64(room);
}

qint64 ServerStream::write(const char *bytes, qint64 size)
{
    LoopLock lock(SoundServer::instance().loop());
    if (broken(stream) || size <= 0)
        return 0;
    const size_t room = pa_stream_writable_size(stream);
    if (room == size_t(-1))
        return 0;
    const size_t frame = pa_frame_size(pa_stream_get_sample_spec(stream));
    const size_t count = qMin(size_t(size), room) / frame * frame;
    if (count == 0 || pa_stream_write(stream, bytes, count, nullptr, 0, PA_SEEK_RELATIVE) < 0)
        return 0;
    return qint64(count);
}

bool ServerStream::failed() const
{
    LoopLock lock(SoundServer::instance().loop());
    return broken(stream);
}

qint64 ServerStream::playingAtUs() const
{
    LoopLock lock(SoundServer::instance().loop());
    pa_usec_t at = 0;
    if (broken(stream) || pa_stream_get_time(stream, &at) < 0)
        return -1;
    return qint64(at);
}
