// Sound channels for tests: remember what was played on which channel; a sound "plays" until it
// is stopped or another starts on its channel, or until the test ends it. A computer without a
// sound output is one with `output` false.
#pragma once

#include "soundport.h"

#include <QFileInfo>
#include <QStringList>

class RecordingSound : public SoundPort
{
public:
    QStringList played; // "word: Name.wav" or "feedback: Name.wav", the file name only
    bool wordPlaying = false;
    QStringList unplayable; // file names that play nothing, as a file this computer cannot decode
    bool wordFailed = false;
    bool output = true;

    void play(Channel channel, const QString &path) override
    {
        const bool word = channel == Channel::Word;
        played << (word ? QStringLiteral("word: ") : QStringLiteral("feedback: "))
                + QFileInfo(path).fileName();
        if (word) {
            wordFailed = unplayable.contains(QFileInfo(path).fileName());
            wordPlaying = !wordFailed;
        }
    }
    void stop(Channel channel) override
    {
        if (channel == Channel::Word)
            wordPlaying = false;
    }
    bool isPlaying(Channel channel) const override
    {
        return channel == Channel::Word && wordPlaying;
    }
    bool failedToPlay(Channel channel) const override
    {
        return channel == Channel::Word && wordFailed;
    }
    bool hasOutput() const override { return output; }
    QStringList feedbackCues() const { return played.filter(QStringLiteral("feedback: ")); }
};
