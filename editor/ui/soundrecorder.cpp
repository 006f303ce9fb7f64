/*
 * Records 16-bit samples from an audio input into a buffer in memory and plays that buffer back.
 * The device drives a recording: start opens it, each readyRead appends a block to sound and
 * reports its peak, and a stop with an error ends it through failed. play hands the buffer to a
 * playback object and passes its end on. Recording and playing exclude each other, since start
 * stops both and play first ends a recording.
 */
#include "soundrecorder.h"

#include "pcmplayback.h"

#include <QAudioSource>
#include <QMediaDevices>

#include <algorithm>
#include <cstdlib>

namespace {

QString deviceErrorText(QAudio::Error error)
{
    switch (error) {
    case QAudio::OpenError:
        return QStringLiteral("Mikrofonen kunde inte öppnas.");
    case QAudio::IOError:
        return QStringLiteral("Ljudet från mikrofonen kunde inte läsas.");
    default:
        return QStringLiteral("Mikrofonen slutade fungera.");
    }
}

// The largest absolute sample as a share of full scale. Samples are widened to int before abs, so
// -32768 becomes 32768; 32768 / 32767 is just above 1, hence the cap. An empty block gives 0.
double peakOf(const QByteArray &bytes)
{
    const auto *samples = reinterpret_cast<const qint16 *>(bytes.constData());
    const qsizetype count = bytes.size() / 2;
    int highest = 0;
    for (qsizetype i = 0; i < count; ++i)
        highest = qMax(highest, std::abs(int(samples[i])));
    return qMin(1.0, highest / 32767.0);
}

} // namespace

SoundRecorder::SoundRecorder(QObject *parent)
    : QObject(parent)
{ }

SoundRecorder::~SoundRecorder()
{
    // Stopped before the members go: a device that reports while it stops finds nothing
    // connected.
    stopAll();
}

QAudioFormat SoundRecorder::formatFor(const QAudioDevice &device)
{
    QAudioFormat wanted;
    wanted.setSampleRate(44100);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(wanted))
        return wanted;
    QAudioFormat own = device.preferredFormat();
    // Only the rate and channels of the preferred format are kept, because peakOf and
    // capacityBytes count on two bytes a sample. The altered format must then be asked about
    // again.
    own.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(own))
        return own;
    return {};
}

bool SoundRecorder::start(const QAudioDevice &device, QString *errorString)
{
    stopAll();
    // The old samples go before the checks below, so a start that fails leaves no recording
    // either.
    clear();
    // Qt's PulseAudio input waits forever for a device that is gone, so an unplugged microphone
    // is turned away before it is opened.
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    const bool present =
        std::any_of(inputs.begin(), inputs.end(),
                    [&device](const QAudioDevice &input) { return input.id() == device.id(); });
    if (device.isNull() || !present) {
        if (errorString)
            *errorString = QStringLiteral("Mikrofonen finns inte längre i datorn.");
        return false;
    }
    const QAudioFormat format = formatFor(device);
    if (!format.isValid()) {
        if (errorString)
            *errorString = QStringLiteral("Mikrofonen kan inte spela in 16-bitars ljud.");
        return false;
    }
    // Set before the device starts, because readSamples gets its limit from them through
    // capacityBytes. clear leaves them alone.
    sound.sampleRate = format.sampleRate();
    sound.channels = format.channelCount();

    source = new QAudioSource(device, format, this);
    connect(source, &QAudioSource::stateChanged, this, &SoundRecorder::onSourceStateChanged);
    input = source->start();
    if (!input || source->error() != QAudio::NoError) {
        if (errorString)
            *errorString = deviceErrorText(source->error());
        stop();
        return false;
    }
    connect(input, &QIODevice::readyRead, this, &SoundRecorder::readSamples);
    return true;
}

void SoundRecorder::stop()
{
    if (!source)
        return;
    // Taken out first: stopping may report a state change, which must find no recording.
    QAudioSource *stopping = source;
    source = nullptr;
    if (input)
        disconnect(input, nullptr, this, nullptr);
    input = nullptr;
    disconnect(stopping, nullptr, this, nullptr);
    stopping->stop();
    delete stopping;
    latestPeak = 0.0;
}

qsizetype SoundRecorder::capacityBytes() const
{
    // At 44100 Hz mono this is 20 * 44100 * 1 * 2 = 1764000 bytes.
    return qsizetype(maxSeconds) * sound.sampleRate * sound.channels * 2;
}

void SoundRecorder::readSamples()
{
    if (!input)
        return;
    QByteArray block = input->readAll();
    const int frameBytes = 2 * qMax(1, sound.channels);
    const qsizetype room = capacityBytes() - sound.samples.size();
    // Cut to whole frames, so that the channels stay in step: in stereo a frame is 4 bytes, and
    // room for 10 takes 8. With no room left the block becomes empty, while the device runs on
    // until stop.
    if (block.size() > room)
        block.truncate(qMax<qsizetype>(0, room / frameBytes * frameBytes));
    sound.samples.append(block);
    latestPeak = peakOf(block);
    emit levelChanged(latestPeak);
}

void SoundRecorder::onSourceStateChanged()
{
    if (!source || source->state() != QAudio::StoppedState)
        return;
    // Read before stop, which deletes the source. A stop without an error is passed over.
    const QAudio::Error error = source->error();
    if (error == QAudio::NoError)
        return;
    stop();
    emit failed(deviceErrorText(error));
}

bool SoundRecorder::play(QString *errorString)
{
    stop();
    stopPlaying();
    if (!hasRecording()) {
        if (errorString)
            *errorString = QStringLiteral("Det finns ingen inspelning att lyssna på.");
        return false;
    }
    playback = new PcmPlayback(DecodedSound::of(sound), this);
    playback->start();
    // ended is connected only further down, so a playback that fails at once is caught here.
    // Deleting it also clears the QPointer.
    if (!playback->isPlaying()) {
        delete playback;
        if (errorString)
            *errorString = QStringLiteral("Inspelningen kunde inte spelas upp.");
        return false;
    }
    connect(playback, &PcmPlayback::ended, this, [this] {
        // Deleted later: the playback is still inside its own signal.
        playback->deleteLater();
        // Cleared before the signal goes out, so that a receiver can call play again from its
        // handler.
        playback = nullptr;
        emit playbackEnded();
    });
    return true;
}

void SoundRecorder::stopPlaying()
{
    if (!playback)
        return;
    PcmPlayback *stopping = playback;
    playback = nullptr;
    // A playback stopped on request must not come back as playbackEnded.
    disconnect(stopping, nullptr, this, nullptr);
    stopping->stop();
    delete stopping;
}

bool SoundRecorder::isPlaying() const
{
    return playback && playback->isPlaying();
}

void SoundRecorder::stopAll()
{
    stop();
    stopPlaying();
}

void SoundRecorder::clear()
{
    sound.samples.clear();
}
