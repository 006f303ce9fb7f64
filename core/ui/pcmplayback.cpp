// A decoded sound pulled by a QAudioSink from a buffer over its samples.
#include "pcmplayback.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

PcmPlayback::PcmPlayback(const PcmSound &sound, QObject *parent)
    : QObject(parent)
    , durationMs(sound.durationMs())
{
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    buffer.setData(sound.samples);
    buffer.open(QIODevice::ReadOnly);
    tail.setSingleShot(true);
    connect(&tail, &QTimer::timeout, this, &PcmPlayback::end);

    sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format, this);
    connect(sink, &QAudioSink::stateChanged, this, &PcmPlayback::onStateChanged);
    sinceStart.start();
    sink->start(&buffer);
    if (sink->state() == QAudio::StoppedState)
        playing = false; // the output refused the sound
}

PcmPlayback::~PcmPlayback()
{
    // The sink reads from the buffer until it is stopped, so it goes first.
    delete sink;
}

void PcmPlayback::stop()
{
    playing = false;
    tail.stop();
    sink->stop();
}

void PcmPlayback::onStateChanged()
{
    if (!playing)
        return;
    switch (sink->state()) {
    case QAudio::IdleState:
        // Idle also means a short underrun in the middle; only an empty buffer is the end.
        if (buffer.atEnd() && !tail.isActive())
            tail.start(int(qBound<qint64>(0, durationMs - sinceStart.elapsed(), durationMs)));
        break;
    case QAudio::StoppedState:
        end(); // the output failed
        break;
    default:
        break;
    }
}

void PcmPlayback::end()
{
    if (!playing)
        return;
    playing = false;
    sink->stop();
    emit ended();
}
