// One stream of 16-bit samples to the sound server's default output, written without ever
// waiting: the writer asks how much room there is and writes no more than that. A stream whose
// server went away has failed for good; the next sound opens a new one on the server that is
// there then.
#pragma once

#include <QtGlobal>

#include <memory>

struct pa_stream;

class ServerStream
{
public:
    // A stream whose buffer holds `bufferBytes`; nothing when no server is reached or it refuses
    // the stream. Waits until the server has set the stream up (milliseconds).
    static std::unique_ptr<ServerStream> open(int sampleRate, int channels, qint64 bufferBytes);
    ~ServerStream();

    ServerStream(const ServerStream &) = delete;
    ServerStream &operator=(const ServerStream &) = delete;

    // Room in the buffer, in bytes; 0 once the stream has failed.
    qint64 bytesFree() const;
    // Writes up to the room there is; how many bytes were taken.
    qint64 write(const char *bytes, qint64 size);
    // The server went away or ended the stream.
    bool failed() const;
    // How far into the stream the output is playing now, in microseconds: what has left the
    // server's own buffers too, so what is being heard. -1 while the server has not told yet.
    qint64 playingAtUs() const;

private:
    explicit ServerStream(pa_stream *stream)
        : stream(stream)
    { }

    pa_stream *stream;
};
