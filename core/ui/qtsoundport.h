// The programs' two sound channels, so that a word's sound and a feedback cue can sound at the
// same time. Every sound file is decoded by libsndfile or FluidSynth on a thread of its own into
// samples that are played straight to the sound server (see SoundServer), and kept, so that a cue
// played hundreds of times is decoded once. The output is driven from a thread of its own, so the
// window never waits for the sound system: starting and cutting off sounds cannot hang the
// program or hold it up, however fast they follow each other and however busy the sound server
// is.
#pragma once

#include "soundcache.h"
#include "soundport.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <QThreadPool>

#include <memory>

class PcmPlayback;

class QtSoundPort : public QObject, public SoundPort
{
    Q_OBJECT

public:
    explicit QtSoundPort(QObject *parent = nullptr);
    ~QtSoundPort() override;

    // Stops what the channel was playing and starts the file from its beginning. A missing,
    // empty or unreadable file, or one that does not start like a sound file, plays nothing and
    // isPlaying() is false at once; a file that only the decoder finds broken plays nothing
    // either, and isPlaying() turns false as soon as the decoder has said so (within moments).
    // isPlaying() is true from play() until the output has played the sound or it was stopped.
    void play(Channel channel, const QString &path) override;
    void stop(Channel channel) override;
    bool isPlaying(Channel channel) const override;
    bool failedToPlay(Channel channel) const override;
    bool hasOutput() const override;

private:
    // What one channel is playing.
    struct Line
    {
        PcmPlayback *playback = nullptr; // lives in the output thread, deleted there
        std::shared_ptr<DecodedSound> sound;
        bool refused = false; // the file was known at once to play nothing
    };

    Line &line(Channel channel) { return channel == Channel::Word ? word : feedback; }
    const Line &line(Channel channel) const { return channel == Channel::Word ? word : feedback; }
    static void cutOff(Line &line);
    // Hands the playback over to the output thread and starts it there.
    void startInOutputThread(PcmPlayback *playback);
    // The file's sound, from the cache or decoded from now on.
    std::shared_ptr<DecodedSound> soundOf(const QString &path);

    SoundCache cache;
    QThread outputThread;
    QThreadPool decoders;
    QList<std::shared_ptr<DecodedSound>> decoding; // cancelled when the port goes
    Line word;
    Line feedback;
};
