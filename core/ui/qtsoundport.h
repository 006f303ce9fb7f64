// The programs' two sound channels, so that a word's sound and a feedback cue can sound at the
// same time. WAV files (our own cues and most of the teacher's recordings) are decoded once and
// played straight to the audio output; other formats get a media player of their own for each
// sound. Neither way can hang the program, however fast sounds follow each other.
#pragma once

#include "soundcache.h"
#include "soundport.h"

#include <QObject>
#include <QPointer>
#include <QString>

class MediaPlayback;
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
    // isPlaying() is true from play() until the sound has ended or was stopped.
    void play(Channel channel, const QString &path) override;
    void stop(Channel channel) override;
    bool isPlaying(Channel channel) const override;
    bool failedToPlay(Channel channel) const override;

private:
    // What one channel is playing: at most one of the two is set.
    struct Line
    {
        QPointer<PcmPlayback> decoded;
        QPointer<MediaPlayback> streamed;
        bool refused = false; // the file was known at once to play nothing
    };

    Line &line(Channel channel) { return channel == Channel::Word ? word : feedback; }
    const Line &line(Channel channel) const { return channel == Channel::Word ? word : feedback; }
    static void cutOff(Line &line);

    SoundCache cache;
    Line word;
    Line feedback;
};
