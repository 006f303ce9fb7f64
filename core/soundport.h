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
};
