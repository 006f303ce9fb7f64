// Hearing what the programs play: a recorder on the default input (the private PulseAudio
// server of scripts/test loops its output "vspeaker" back into the input "vmic") and the
// measures the sound tests check, which pitch was heard and for how long.
//
// Playback recorded through the loop loses parts of a sound and starts late, so the measures are
// about what was heard, never about exact timing.
#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QElapsedTimer>
#include <QList>
#include <QMediaDevices>
#include <QObject>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundloop {

constexpr int sampleRate = 44100;
constexpr int windowFrames = 1024; // about 23 ms
constexpr double windowMs = 1000.0 * windowFrames / sampleRate;
// A tone counts as heard in a window when its amplitude there is above this (full scale 1; the
// test tones have 0.5).
constexpr double heardLevel = 0.04;

// Fails the test when scripts/test asked for the loop and it is not there; skips it elsewhere.
#define MIRV_REQUIRE_SOUND_LOOP()                                                                  \
    do {                                                                                           \
        const QAudioDevice input = QMediaDevices::defaultAudioInput();                             \
        if (input.id() != "vmic" && qEnvironmentVariableIsSet("MIRV_REQUIRE_SOUND_LOOP"))          \
            QFAIL("The private PulseAudio server with the input \"vmic\" is not reachable");       \
        if (input.id() != "vmic")                                                                  \
            QSKIP("No PulseAudio loop to record from: run this test through scripts/test, which "  \
                  "starts a private PulseAudio server with the input \"vmic\"");                   \
    } while (false)

// Records the default input as 16-bit mono samples for as long as it lives, and when each block
// of them arrived.
class Recorder : public QObject
{
public:
    Recorder()
    {
        clock.start();
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        source = new QAudioSource(QMediaDevices::defaultAudioInput(), format, this);
        QIODevice *device = source->start();
        if (device) {
            connect(device, &QIODevice::readyRead, this, [this, device] {
                const QByteArray bytes = device->readAll();
                const qsizetype count = bytes.size() / 2;
                const auto *data = reinterpret_cast<const qint16 *>(bytes.constData());
                samples.append(QList<qint16>(data, data + count));
                arrivals.append({samples.size(), clock.nsecsElapsed()});
            });
        }
    }
    ~Recorder() override { source->stop(); }

    // The recorder's own clock, in nanoseconds.
    qint64 now() const { return clock.nsecsElapsed(); }
    // When the sample was heard on the recorder's clock: when its block arrived, less the time
    // the later samples of that block took. The input's own delay is left in, so a time measured
    // with it is at most too long, never too short.
    qint64 heardAt(qsizetype sample) const
    {
        for (const Arrival &arrival : arrivals) {
            if (arrival.samplesAfter > sample)
                return arrival.at - (arrival.samplesAfter - sample) * 1'000'000'000 / sampleRate;
        }
        return clock.nsecsElapsed();
    }

    QList<qint16> samples;

private:
    struct Arrival
    {
        qsizetype samplesAfter; // samples recorded once the block was in
        qint64 at;
    };
    QAudioSource *source = nullptr;
    QElapsedTimer clock;
    QList<Arrival> arrivals;
};

// Amplitude of one frequency in a stretch of samples (Goertzel), 1 for a full-scale sine. A Hann
// window keeps a loud tone from leaking into the frequencies next to it.
inline double level(const qint16 *samples, int count, double frequency)
{
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / sampleRate);
    double previous = 0.0;
    double beforePrevious = 0.0;
    double windowSum = 0.0;
    for (int i = 0; i < count; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (count - 1));
        windowSum += window;
        const double current =
            window * samples[i] / 32768.0 + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double power = previous * previous + beforePrevious * beforePrevious
        - coefficient * previous * beforePrevious;
    return 2.0 * std::sqrt(qMax(0.0, power)) / windowSum;
}

// How long each of the frequencies was heard, from sample `from` on; with several frequencies,
// how long all of them were heard at once.
inline double heardMs(const QList<qint16> &samples, QList<double> frequencies, qsizetype from = 0)
{
    double total = 0.0;
    for (qsizetype at = from; at + windowFrames <= samples.size(); at += windowFrames) {
        const bool all = std::all_of(frequencies.begin(), frequencies.end(), [&](double f) {
            return level(samples.constData() + at, windowFrames, f) > heardLevel;
        });
        if (all)
            total += windowMs;
    }
    return total;
}

// The loudest sample from `from` on, full scale 1.
inline double peak(const QList<qint16> &samples, qsizetype from = 0)
{
    int highest = 0;
    for (qsizetype i = from; i < samples.size(); ++i)
        highest = qMax(highest, std::abs(int(samples.at(i))));
    return highest / 32768.0;
}

// The loudness (root mean square, full scale 1) of each 10-ms stretch of mono samples at the rate.
inline QList<double> loudness(const qint16 *samples, qsizetype count, int rate)
{
    const qsizetype window = rate / 100;
    QList<double> levels;
    for (qsizetype at = 0; at + window <= count; at += window) {
        double sum = 0.0;
        for (qsizetype i = at; i < at + window; ++i)
            sum += double(samples[i]) * samples[i];
        levels.append(std::sqrt(sum / window) / 32768.0);
    }
    return levels;
}

// How many of the 10-ms stretches are at least a tenth as loud as the loudest one: the part of
// a sound that is heard, whatever its overall level.
inline int audibleWindows(const QList<double> &levels)
{
    const double loudest =
        levels.isEmpty() ? 0.0 : *std::max_element(levels.begin(), levels.end());
    return int(std::count_if(levels.begin(), levels.end(), [loudest](double level) {
        return level > 0.0 && level >= loudest / 10;
    }));
}

inline qsizetype framesIn(int milliseconds)
{
    return qsizetype(sampleRate) * milliseconds / 1000;
}

} // namespace soundloop
