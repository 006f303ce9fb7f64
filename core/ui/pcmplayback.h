// One sound played to the sound server's default output (see ServerStream), fed from its decoded
// samples as the output takes them, also while the rest of the sound is still being decoded. The
// sound has ended when the output has played it: when the server's playing position has passed
// its last sample (or, from a server that does not tell its position, a moment after that sample
// has left the output's buffer), however far behind a busy machine has left the output. After the
// sound the output gets silence, so that even a sound shorter than the output's buffer fills it
// and starts at once.
//
// A playback works in the thread it lives in; whether it plays, and whether it failed, can be
// asked from any thread.
#pragma once

#include "decodedsound.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

#include <atomic>
#include <memory>

class QTimer;
class ServerStream;

class PcmPlayback : public QObject
{
    Q_OBJECT

public:
    explicit PcmPlayback(std::shared_ptr<const DecodedSound> sound, QObject *parent = nullptr);
    ~PcmPlayback() override;

    // Plays from the start: at once, or as soon as the first samples are decoded. Called in the
    // playback's own thread.
    void start();
    // True from construction until the output has played the last sample, the sound was
    // stopped, or it could not be played at all.
    bool isPlaying() const { return playing.load(); }
    // From any thread: the playback is let go and will do nothing more, not even open its
    // output if it has not yet, so that sounds cut off in quick succession cost the output thread
    // nothing.
    void abandon() { playing = false; }
    // The sound could not be decoded: the file is to blame.
    bool failed() const { return failure.load(); }
    // No sound server took the sound, or the server went away while it played: the file is not
    // to blame, and the next sound tries the server again.
    bool outputLost() const { return lostOutput.load(); }
    void stop();

signals:
    void ended();

private:
    void feed();
    // Opens the output once the decoder knows the sound's layout. False while it does not yet,
    // and when the sound cannot be played (the playback has then ended).
    bool outputReady();
    // Bytes of the output's buffer that are still waiting to be played.
    qint64 queuedBytes() const;
    // Ends the playback once the whole sound has been heard, or when the output has stopped
    // taking samples; playedBytes have left the output's buffer.
    void watchProgress(qint64 playedBytes);
    // How much of what was written has been heard by now.
    qint64 heardBytes(qint64 playedBytes) const;
    void end();

    std::shared_ptr<const DecodedSound> sound;
    std::unique_ptr<ServerStream> output;
    QTimer *feeder = nullptr;
    QByteArray block; // reused for each write
    qint64 frameBytes = 0;
    qint64 capacity = 0; // the output's buffer, in bytes
    qint64 soundBytes = 0; // bytes of the sound handed to the output
    qint64 writtenBytes = 0; // the sound and the silence after it
    qint64 endMarginBytes = 0;
    qint64 bytesPerSecond = 0;
    qint64 lastPlayedBytes = -1;
    QElapsedTimer sinceStart;
    QElapsedTimer sinceProgress; // since the output last played anything
    std::atomic<bool> playing = true;
    std::atomic<bool> failure = false;
    std::atomic<bool> lostOutput = false;
};
