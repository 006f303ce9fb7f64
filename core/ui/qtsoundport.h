// The programs' two sound channels played through Qt Multimedia: one media player and audio
// output per channel, so a word's sound and a feedback cue can sound at the same time.
#pragma once

#include "soundport.h"

#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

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

private:
    struct Line
    {
        QMediaPlayer *player = nullptr;
        QAudioOutput *output = nullptr;
        bool failed = false; // the current file could not be played
        bool broken = false; // the player's pipeline failed and must be replaced
    };

    Line &line(Channel channel) { return channel == Channel::Word ? word : feedback; }
    const Line &line(Channel channel) const { return channel == Channel::Word ? word : feedback; }
    void setUp(Line &line);

    Line word;
    Line feedback;
};
