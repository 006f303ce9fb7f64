// Recording from a microphone into memory and playing the recording back. The recording is
// bounded to the longest the recorder allows, whatever the device delivers; the level of the
// latest block lets the teacher see at once whether the microphone hears anything.
#pragma once

#include "pcmsound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <QPointer>

class PcmPlayback;
class QAudioSource;

class SoundRecorder : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxSeconds = 20;

    explicit SoundRecorder(QObject *parent = nullptr);
    ~SoundRecorder() override;

    // The format recorded from a device: 16-bit mono at 44100 Hz, or 16-bit samples at the
    // device's own rate and channels when it cannot give that. Invalid when it has no 16-bit
    // format at all.
    static QAudioFormat formatFor(const QAudioDevice &device);

    // Drops the previous recording and starts a new one. False with a Swedish reason when the
    // device cannot record or is no longer there.
    bool start(const QAudioDevice &device, QString *errorString);
    // Ends the recording and keeps what was recorded. Emits nothing, so that it is safe while
    // the owner is being destroyed.
    void stop();
    bool isRecording() const { return source != nullptr; }

    // Plays the recording from its start. False with a Swedish reason when nothing plays.
    bool play(QString *errorString);
    void stopPlaying();
    bool isPlaying() const;

    // Stops recording and playing; nothing is left running on any device.
    void stopAll();
    void clear();

    const PcmSound &recording() const { return sound; }
    bool hasRecording() const { return !sound.samples.isEmpty(); }
    // The loudest sample of the latest block, 0 (silence) to 1 (full scale); 0 when not
    // recording.
    double level() const { return latestPeak; }

signals:
    // Every block of samples that arrives, with its loudest sample.
    void levelChanged(double peak);
    // The device stopped by itself while recording; what was recorded is kept.
    void failed(const QString &reason);
    void playbackEnded();

private:
    void readSamples();
    void onSourceStateChanged();
    qsizetype capacityBytes() const;

    PcmSound sound;
    QAudioSource *source = nullptr;
    QIODevice *input = nullptr; // the source's own stream, valid while it records
    QPointer<PcmPlayback> playback;
    double latestPeak = 0.0;
};
