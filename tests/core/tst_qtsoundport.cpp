// The two sound channels played for real through Qt Multimedia and heard back through the
// default input. scripts/test runs a private PulseAudio server whose input "vmic" records what
// its null output plays, and sets MIRV_REQUIRE_SOUND_LOOP; elsewhere, without that loop, the test
// is skipped.
//
// GStreamer playback recorded through the loop loses parts of a sound and starts late, so the
// checks are on what was heard (which pitch, for at least how long), never on exact timing.
#include "qtsoundport.h"
#include "testfiles.h"
#include "wavfiles.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>

Q_DECLARE_METATYPE(SoundPort::Channel)

namespace {

constexpr int sampleRate = 44100;
constexpr int windowFrames = 1024; // about 23 ms
constexpr double windowMs = 1000.0 * windowFrames / sampleRate;
// A tone counts as heard in a window when its amplitude there is above this (full scale 1; the
// test tones have 0.5).
constexpr double heardLevel = 0.04;

// Records the default input as 16-bit mono samples for as long as it lives.
class Recorder : public QObject
{
public:
    Recorder()
    {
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
            });
        }
    }
    ~Recorder() override { source->stop(); }

    QList<qint16> samples;

private:
    QAudioSource *source = nullptr;
};

// Amplitude of one frequency in a stretch of samples (Goertzel), 1 for a full-scale sine. A Hann
// window keeps a loud tone from leaking into the frequencies next to it.
double level(const qint16 *samples, int count, double frequency)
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
double heardMs(const QList<qint16> &samples, QList<double> frequencies, qsizetype from = 0)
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
double peak(const QList<qint16> &samples, qsizetype from = 0)
{
    int highest = 0;
    for (qsizetype i = from; i < samples.size(); ++i)
        highest = qMax(highest, std::abs(int(samples.at(i))));
    return highest / 32768.0;
}

qsizetype framesIn(int milliseconds)
{
    return qsizetype(sampleRate) * milliseconds / 1000;
}

} // namespace

class TestQtSoundPort : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString tone(double frequency, int milliseconds)
    {
        const QString path =
            dir.filePath(QStringLiteral("ton-%1-%2.wav").arg(frequency).arg(milliseconds));
        if (!QFile::exists(path))
            writeAll(path, makeToneWav(frequency, milliseconds));
        return path;
    }

private slots:
    void initTestCase()
    {
        const QAudioDevice input = QMediaDevices::defaultAudioInput();
        if (input.id() != "vmic" && qEnvironmentVariableIsSet("MIRV_REQUIRE_SOUND_LOOP"))
            QFAIL("The private PulseAudio server with the input \"vmic\" is not reachable");
        if (input.id() != "vmic")
            QSKIP("No PulseAudio loop to record from: run this test through scripts/test, which "
                  "starts a private PulseAudio server with the input \"vmic\"");
    }

    void playsOnEachChannel_data()
    {
        QTest::addColumn<SoundPort::Channel>("channel");
        QTest::addColumn<double>("frequency");
        QTest::addRow("word channel") << SoundPort::Channel::Word << 440.0;
        QTest::addRow("feedback channel") << SoundPort::Channel::Feedback << 880.0;
    }

    void playsOnEachChannel()
    {
        QFETCH(SoundPort::Channel, channel);
        QFETCH(double, frequency);
        Recorder recorder;
        QTRY_VERIFY(!recorder.samples.isEmpty());

        QtSoundPort port;
        port.play(channel, tone(frequency, 800));
        QVERIFY(port.isPlaying(channel));
        QTRY_VERIFY_WITH_TIMEOUT(!port.isPlaying(channel), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(heardMs(recorder.samples, {frequency}) >= 300, 3000);
        // Nothing but the tone: the octave below and a fifth above stay silent.
        QCOMPARE(heardMs(recorder.samples, {frequency / 2}), 0.0);
        QCOMPARE(heardMs(recorder.samples, {frequency * 1.5}), 0.0);
    }

    void cutOff_data()
    {
        QTest::addColumn<bool>("playAnother"); // or stop the channel
        QTest::addRow("a new sound on the channel") << true;
        QTest::addRow("stop") << false;
    }

    void cutOff()
    {
        QFETCH(bool, playAnother);
        const auto channel = SoundPort::Channel::Word;
        Recorder recorder;
        QTRY_VERIFY(!recorder.samples.isEmpty());

        QtSoundPort port;
        port.play(channel, tone(440, 8000));
        QTRY_VERIFY_WITH_TIMEOUT(heardMs(recorder.samples, {440}) >= 200, 5000);
        if (playAnother) {
            port.play(channel, tone(660, 600));
            QVERIFY(port.isPlaying(channel));
        } else {
            port.stop(channel);
            QVERIFY(!port.isPlaying(channel));
        }
        const qsizetype cut = recorder.samples.size();
        if (playAnother)
            QTRY_VERIFY_WITH_TIMEOUT(heardMs(recorder.samples, {660}, cut) >= 200, 5000);
        // The old sound had seconds left to play; give it the time to show up if it still ran.
        const qsizetype settled = recorder.samples.size() + framesIn(1000);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.samples.size() > settled + framesIn(1500), 5000);
        QCOMPARE(heardMs(recorder.samples, {440}, settled), 0.0);
        QTRY_VERIFY_WITH_TIMEOUT(!port.isPlaying(channel), 10000);
    }

    void bothChannelsTogether()
    {
        Recorder recorder;
        QTRY_VERIFY(!recorder.samples.isEmpty());

        QtSoundPort port;
        port.play(SoundPort::Channel::Word, tone(440, 2000));
        port.play(SoundPort::Channel::Feedback, tone(990, 2000));
        QTRY_VERIFY_WITH_TIMEOUT(heardMs(recorder.samples, {440, 990}) >= 500, 10000);
    }

    void unplayableFile_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // "-" for a file that is not there
        QTest::addColumn<bool>("knownAtOnce"); // or only once the decoder has looked at it
        QTest::addRow("missing") << QByteArray("-") << true;
        QTest::addRow("empty") << QByteArray() << true;
        QTest::addRow("text") << QByteArray("Häst|Ett djur|||\r\n") << true;
        QTest::addRow("random bytes")
            << QByteArray::fromHex("00d3a17f99e1c4").repeated(500) << true;
        QTest::addRow("cut-off WAV header") << makeToneWav(440, 500).left(30) << false;
    }

    void unplayableFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, knownAtOnce);
        const QString path = dir.filePath(QStringLiteral("trasig.wav"));
        QFile::remove(path);
        if (bytes != "-")
            writeAll(path, bytes);
        Recorder recorder;
        QTRY_VERIFY(!recorder.samples.isEmpty());

        QtSoundPort port;
        port.play(SoundPort::Channel::Feedback, path);
        if (knownAtOnce)
            QVERIFY(!port.isPlaying(SoundPort::Channel::Feedback));
        QTRY_VERIFY_WITH_TIMEOUT(!port.isPlaying(SoundPort::Channel::Feedback), 3000);
        const qsizetype from = recorder.samples.size();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.samples.size() > from + framesIn(1000), 5000);
        QVERIFY(!port.isPlaying(SoundPort::Channel::Feedback));
        QVERIFY2(peak(recorder.samples, from) < 0.05,
                 qPrintable(QString::number(peak(recorder.samples, from))));

        // The channel still works afterwards.
        port.play(SoundPort::Channel::Feedback, tone(550, 600));
        QTRY_VERIFY_WITH_TIMEOUT(heardMs(recorder.samples, {550}, from) >= 200, 10000);
    }
};

QTEST_MAIN(TestQtSoundPort)
#include "tst_qtsoundport.moc"
