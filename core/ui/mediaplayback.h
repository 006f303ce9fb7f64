// One sound file played by a media player of its own (QMediaPlayer over GStreamer), for the
// formats only a general decoder can read (MP3, OGG, FLAC, MIDI, compressed WAV).
//
// Qt 6.4's GStreamer player deadlocks when its pipeline changes state (a new source, play, stop,
// deletion) while a streaming thread is still connecting the decoded stream to the output. So a
// player is given exactly one source, is told to play only once the stream is connected, and a
// sound cut off while it is still being opened is only muted: its player is deleted once opening
// is over.
#pragma once

#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

class MediaPlayback : public QObject
{
    Q_OBJECT

public:
    // Starts at once.
    MediaPlayback(const QString &path, QObject *parent);
    ~MediaPlayback() override;

    // True from the start until the sound has ended, was stopped, or the decoder gave up.
    bool isPlaying() const { return playing; }
    // The decoder gave up on the file: this computer cannot play it.
    bool failed() const { return decoderFailed; }

    // Silences the sound at once and deletes this object as soon as that is safe; the object
    // outlives its parent if need be (under the application).
    void discard();

signals:
    void ended();

private:
    void onStatusChanged();
    void startPlaying();
    void end();
    void fail();
    bool opening() const;

    QMediaPlayer *player = nullptr;
    QAudioOutput *output = nullptr;
    bool playing = true;
    bool discarded = false;
    bool decoderFailed = false;
};
