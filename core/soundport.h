// The programs' two sound channels behind one small interface, so that the logic can be tested
// without audio: the word channel plays a word's own sound, the feedback channel the short cues.
// Starting a sound on a channel cuts off what that channel was playing.
#pragma once

#include <QString>

class SoundPort
{
public:
    enum class Channel { Word, Feedback };

    virtual ~SoundPort() = default;

    // Starts the file from its beginning; a file that cannot be played plays nothing.
    virtual void play(Channel channel, const QString &path) = 0;
    virtual void stop(Channel channel) = 0;
    virtual bool isPlaying(Channel channel) const = 0;
    // The last sound started on the channel could not be played at all: the file is no sound,
    // or this computer has no decoder for its format. Ports that always play need not say.
    virtual bool failedToPlay(Channel) const { return false; }
    // This computer has a sound output to play on. Without one nothing plays, and the windows
    // say so instead of staying silent.
    virtual bool hasOutput() const { return true; }
};
