// One decoded sound played straight to the default audio output (QAudioSink, which Qt plays
// through PulseAudio itself), without a media pipeline: starting and cutting off such a sound
// cannot deadlock however fast sounds follow each other.
#pragma once

#include "wavdecoder.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QAudioSink;

class PcmPlayback : public QObject
{
    Q_OBJECT

public:
    // Starts at once; a sound the output refuses has ended at once.
    PcmPlayback(const PcmSound &sound, QObject *parent);
    ~PcmPlayback() override;

    // True until the last sample has been played or the sound was stopped.
    bool isPlaying() const { return playing; }
    void stop();

signals:
    void ended();

private:
    void onStateChanged();
    void end();

    QBuffer buffer;
    QAudioSink *sink = nullptr;
    QElapsedTimer sinceStart;
    QTimer tail; // the output's own buffer still plays after the last samples were handed over
    qint64 durationMs = 0;
    bool playing = true;
};
