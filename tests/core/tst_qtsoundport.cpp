// The two sound channels played for real and heard back through the default input. scripts/test
// runs a private PulseAudio server whose input "vmic" records what its null output plays, and sets
// MIRV_REQUIRE_SOUND_LOOP; elsewhere, without that loop, the test is skipped.
//
// Playback recorded through the loop loses parts of a sound and starts late, so the checks are on
// what was heard (which pitch, for at least how long), never on exact timing.
#include "busyloops.h"
#include "decodedsound.h"
#include "midifiles.h"
#include "qtsoundport.h"
#include "serverstream.h"
#include "sndfilewriter.h"
#include "soundloop.h"
#include "soxconvert.h"
#include "testfiles.h"
#include "wavfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

Q_DECLARE_METATYPE(SoundPort::Channel)

using namespace soundloop;

namespace {

QString cueFile(const QString &name)
{
    return QStringLiteral(MIRV_DATA_DIR "/") + name + QStringLiteral(".lju");
}

// What was recorded from sample `from` on, as loudness in 10-ms stretches.
QList<double> recordedLoudness(const Recorder &recorder, qsizetype from)
{
    return loudness(recorder.samples.constData() + from, recorder.samples.size() - from,
                    sampleRate);
}

// When the recording from sample `from` on first became loud (a tenth of its loudest), in
// milliseconds after `since` on the recorder's clock; nothing when nothing was heard.
std::optional<double> onsetDelayMs(const Recorder &recorder, qsizetype from, qint64 since)
{
    const QList<double> levels = recordedLoudness(recorder, from);
    if (levels.isEmpty())
        return std::nullopt;
    const double loudest = *std::max_element(levels.begin(), levels.end());
    const auto onset = std::find_if(levels.begin(), levels.end(),
                                    [loudest](double level) { return level >= loudest / 10; });
    if (loudest <= 0.01 || onset == levels.end())
        return std::nullopt;
    const qsizetype onsetSample = from + (onset - levels.begin()) * (sampleRate / 100);
    return (recorder.heardAt(onsetSample) - since) / 1e6;
}

// Sorts the values and gives their middle one.
double median(QList<double> &values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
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
    void initTestCase() { MIRV_REQUIRE_SOUND_LOOP(); }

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
        QTest::addRow("WAV without samples") << makeToneWav(440, 0) << false;
        QTest::addRow("Ogg header and then junk")
            << QByteArray("OggS").append(QByteArray::fromHex("00d3a17f99e1c4").repeated(300))
            << false;
        QTest::addRow("MIDI header and then junk")
            << QByteArray("MThd").append(QByteArray::fromHex("00d3a17f99e1c4").repeated(30))
            << false;
        QTest::addRow("ADPCM WAV, damaged")
            << makeToneWav(440, 500).replace(20, 2, QByteArray::fromHex("0200")).left(300) << false;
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
        if (knownAtOnce) {
            QVERIFY(!port.isPlaying(SoundPort::Channel::Feedback));
            QVERIFY(port.failedToPlay(SoundPort::Channel::Feedback));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!port.isPlaying(SoundPort::Channel::Feedback), 3000);
        // The editor's "Testa" tells the teacher, instead of staying silent.
        QVERIFY(port.failedToPlay(SoundPort::Channel::Feedback));
        const qsizetype from = recorder.samples.size();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.samples.size() > from + framesIn(1000), 5000);
        QVERIFY(!port.isPlaying(SoundPort::Channel::Feedback));
        QVERIFY2(peak(recorder.samples, from) < 0.05,
                 qPrintable(QString::number(peak(recorder.samples, from))));

        // The channel still works afterwards.
        port.play(SoundPort::Channel::Feedback, tone(550, 600));
        QVERIFY(!port.failedToPlay(SoundPort::Channel::Feedback));
        QTRY_VERIFY_WITH_TIMEOUT(heardMs(recorder.samples, {550}, from) >= 200, 10000);
    }

    // Formats other than WAV, on the word channel, where the teacher's files play.
    void playsOtherFormats_data()
    {
        QTest::addColumn<QString>("suffix"); // made by SoX from a tone, or else a fixture
        QTest::addColumn<double>("frequency");
        QTest::addRow("Ogg Vorbis") << QStringLiteral("ogg") << 770.0;
        QTest::addRow("FLAC") << QStringLiteral("flac") << 770.0;
        QTest::addRow("MP3 with an ID3 tag") << QString() << 660.0;
        QTest::addRow("Opus") << QStringLiteral("opus") << 770.0;
        QTest::addRow("MIDI") << QStringLiteral("mid") << 440.0;
    }

    void playsOtherFormats()
    {
        QFETCH(QString, suffix);
        QFETCH(double, frequency);
        QString path = QStringLiteral(MIRV_TEST_DATA "/ton-660.mp3");
        if (suffix == QStringLiteral("mid")) {
            path = dir.filePath(QStringLiteral("ton.mid"));
            writeAll(path, makeMidiNote(69, 1500)); // A4, 440 Hz
        } else if (suffix == QStringLiteral("opus")) {
            path = dir.filePath(QStringLiteral("ord.opus"));
            QVERIFY(writeToneWithSndfile(path, SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, {frequency},
                                         1200));
        } else if (!suffix.isEmpty()) {
            path = dir.filePath(QStringLiteral("ord.") + suffix);
            QVERIFY(convertWithSox(tone(frequency, 1200), path));
        }
        Recorder recorder;
        QTRY_VERIFY(!recorder.samples.isEmpty());

        QtSoundPort port;
        port.play(SoundPort::Channel::Word, path);
        QVERIFY(port.isPlaying(SoundPort::Channel::Word));
        QTRY_VERIFY_WITH_TIMEOUT(!port.isPlaying(SoundPort::Channel::Word), 10000);
        QVERIFY(!port.failedToPlay(SoundPort::Channel::Word)); // ended, not failed
        // Heard whole, its start included: the tone lasts about a second (the MP3 one second,
        // the others 1.2 s, the MIDI note 1.5 s).
        const qsizetype settled = recorder.samples.size() + framesIn(300);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.samples.size() > settled, 5000);
        const double heard = heardMs(recorder.samples, {frequency});
        qInfo("%s: heard %.0f ms of the tone", qPrintable(QFileInfo(path).fileName()), heard);
        QVERIFY2(heard >= 900, qPrintable(QString::number(heard)));
    }

    // A new recording saved under the same name is what is heard next, although the port keeps
    // decoded sounds.
    void playsANewRecordingUnderTheSameName()
    {
        const QString path = dir.filePath(QStringLiteral("inspelning.wav"));
        writeAll(path, makeToneWav(440, 500));
        Recorder recorder;
        QTRY_VERIFY(!recorder.samples.isEmpty());

        QtSoundPort port;
        port.play(SoundPort::Channel::Word, path);
        QTRY_VERIFY_WITH_TIMEOUT(!port.isPlaying(SoundPort::Channel::Word), 10000);
        // The end of the first sound reaches the recorder a moment after the port is done with
        // it, through the sound server's buffers.
        const qsizetype settled = recorder.samples.size() + framesIn(500);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.samples.size() > settled, 5000);
        QFile::remove(path);
        writeAll(path, makeToneWav(660, 500));
        const qsizetype from = recorder.samples.size();
        port.play(SoundPort::Channel::Word, path);
        QTRY_VERIFY_WITH_TIMEOUT(heardMs(recorder.samples, {660}, from) >= 200, 10000);
        QCOMPARE(heardMs(recorder.samples, {440}, from), 0.0);
    }

    // The player silences a channel by playing a file that is not there.
    void aMissingFileSilencesTheChannel()
    {
        Recorder recorder;
        QTRY_VERIFY(!recorder.samples.isEmpty());
        QtSoundPort port;
        port.play(SoundPort::Channel::Word, tone(440, 8000));
        QTRY_VERIFY_WITH_TIMEOUT(heardMs(recorder.samples, {440}) >= 200, 5000);
        port.play(SoundPort::Channel::Word, dir.filePath(QStringLiteral("ljuinit.bin")));
        QVERIFY(!port.isPlaying(SoundPort::Channel::Word));
        const qsizetype settled = recorder.samples.size() + framesIn(1000);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.samples.size() > settled + framesIn(1500), 5000);
        QCOMPARE(heardMs(recorder.samples, {440}, settled), 0.0);
    }

    // The player's feedback cues are heard whole, one after the other, also while other
    // programs keep both processors busy: a sound ends when the output has played it.
    void cuesAreHeardWhole_data()
    {
        QTest::addColumn<QString>("cue");
        QTest::addColumn<bool>("busy");
        for (const bool busy : {false, true}) {
            for (const char *cue : {"Pling", "Klick", "Yahoo", "Oh_nej", "Sorry", "Fanfar",
                                    "Applaud", "Bang", "Clap"})
                QTest::addRow("%s%s", cue, busy ? ", busy machine" : "")
                    << QString::fromLatin1(cue) << busy;
        }
    }

    void cuesAreHeardWhole()
    {
        QFETCH(QString, cue);
        QFETCH(bool, busy);
        const PcmSound file = decodeSoundFile(cueFile(cue));
        QCOMPARE(file.channels, 1);
        const int fileWindows = audibleWindows(loudness(
            reinterpret_cast<const qint16 *>(file.samples.constData()), file.frames(),
            file.sampleRate));
        Recorder recorder;
        QTRY_VERIFY(!recorder.samples.isEmpty());
        std::optional<BusyLoops> loops;
        if (busy)
            loops.emplace();

        QtSoundPort port;
        const qsizetype from = recorder.samples.size();
        port.play(SoundPort::Channel::Feedback, cueFile(cue));
        QVERIFY(port.isPlaying(SoundPort::Channel::Feedback));
        QTRY_VERIFY_WITH_TIMEOUT(!port.isPlaying(SoundPort::Channel::Feedback), 10000);
        // Whatever the output still had is recorded a moment later.
        const qsizetype settled = recorder.samples.size() + framesIn(300);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.samples.size() > settled, 5000);
        const int heardWindows = audibleWindows(recordedLoudness(recorder, from));
        qInfo("%s: heard %d of %d ms", qPrintable(cue), heardWindows * 10, fileWindows * 10);
        QVERIFY2(heardWindows >= fileWindows * 9 / 10,
                 qPrintable(QStringLiteral("%1: heard %2 of %3 ms")
                                .arg(cue)
                                .arg(heardWindows * 10)
                                .arg(fileWindows * 10)));
    }

    // Spelling out "katt" rings four bells, a reveal pause apart: four are heard, not fewer.
    void fourPlingsAreHeardAsFour()
    {
        Recorder recorder;
        QTRY_VERIFY(!recorder.samples.isEmpty());
        QtSoundPort port;
        const qsizetype from = recorder.samples.size();
        for (int letter = 0; letter < 4; ++letter) {
            port.play(SoundPort::Channel::Feedback, cueFile(QStringLiteral("Pling")));
            QTest::qWait(400); // the player's pause between the letters of a four-letter word
        }
        QTRY_VERIFY_WITH_TIMEOUT(!port.isPlaying(SoundPort::Channel::Feedback), 10000);
        const qsizetype settled = recorder.samples.size() + framesIn(300);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.samples.size() > settled, 5000);
        const QList<double> levels = recordedLoudness(recorder, from);
        const double loudest = *std::max_element(levels.begin(), levels.end());
        int bells = 0;
        bool ringing = false;
        QStringList heard; // "start-end" of each bell in ms, to tell a late cue from a lost one
        for (qsizetype window = 0; window < levels.size(); ++window) {
            const bool loud = levels[window] >= loudest / 10;
            if (loud && !ringing) {
                ++bells;
                heard << QString::number(window * 10);
            } else if (!loud && ringing) {
                heard.last() += u'-' + QString::number(window * 10);
            }
            ringing = loud;
        }
        QVERIFY2(bells == 4, qPrintable(QStringLiteral("%1 bells heard, at %2 ms")
                                            .arg(bells)
                                            .arg(heard.join(QStringLiteral(", ")))));
    }

    // The speaker buttons go back when isPlaying() turns false, and a learner who clicks then
    // expects the word again: the end is told as the sound's last part is heard, not after the
    // silence at the end of the file nor a guess at the output's delay.
    void endIsToldAsItIsHeard()
    {
        Recorder recorder;
        QTRY_VERIFY(!recorder.samples.isEmpty());
        QtSoundPort port;
        // A spoken word as a synthesiser writes it: the word, then a second of digital silence.
        const QString path = dir.filePath(QStringLiteral("ord-och-tystnad.wav"));
        writeAll(path, makeToneWav(440, 1090, sampleRate, 1000));
        port.play(SoundPort::Channel::Word, path); // decoded and kept
        port.stop(SoundPort::Channel::Word);
        QList<double> lagsMs;
        for (int round = 0; round < 5; ++round) {
            QTest::qWait(300);
            const qsizetype from = recorder.samples.size();
            port.play(SoundPort::Channel::Word, path);
            QElapsedTimer waited;
            waited.start();
            while (port.isPlaying(SoundPort::Channel::Word) && waited.elapsed() < 10000)
                QTest::qWait(2);
            const qint64 toldAt = recorder.now();
            const qsizetype settled = recorder.samples.size() + framesIn(500);
            QTRY_VERIFY_WITH_TIMEOUT(recorder.samples.size() > settled, 5000);
            const QList<double> levels = recordedLoudness(recorder, from);
            const double loudest = *std::max_element(levels.begin(), levels.end());
            const auto lastHeard =
                std::find_if(levels.rbegin(), levels.rend(),
                             [loudest](double level) { return level >= loudest / 10; });
            QVERIFY(loudest > 0.01 && lastHeard != levels.rend());
            const qsizetype endSample =
                from + (levels.rend() - lastHeard) * (sampleRate / 100);
            lagsMs.append((toldAt - recorder.heardAt(endSample)) / 1e6);
        }
        std::sort(lagsMs.begin(), lagsMs.end());
        const double median = lagsMs.at(lagsMs.size() / 2);
        qInfo("End told after the sound was last heard: median %.0f ms, %.0f to %.0f ms", median,
              lagsMs.first(), lagsMs.last());
        QVERIFY2(median <= 100, qPrintable(QString::number(median)));
    }

    // A cue starts within moments of play(), as a reaction to a key must. What the port may add
    // is judged beside the sound server's own delay, measured in the same moments: the same cue
    // written directly to a stream of our own, the least any sound can take on this machine. The
    // recorder's input delay and the cue's own attack are in both, and so is whatever a busy
    // machine adds to the server.
    void soundsStartPromptly()
    {
        Recorder recorder;
        QTRY_VERIFY(!recorder.samples.isEmpty());
        QtSoundPort port;
        QList<double> portDelaysMs;
        QList<double> serverDelaysMs;
        const QStringList cues =
            QDir(QStringLiteral(MIRV_DATA_DIR)).entryList({QStringLiteral("*.lju")}, QDir::Files);
        QVERIFY(cues.size() >= 9);
        for (const QString &cue : cues) {
            const QString path = QStringLiteral(MIRV_DATA_DIR "/") + cue;
            const PcmSound decoded = decodeSoundFile(path);
            QVERIFY2(decoded.frames() > 0, qPrintable(cue));
            port.play(SoundPort::Channel::Feedback, path); // decoded and kept, as after start-up
            port.stop(SoundPort::Channel::Feedback);

            QTest::qWait(300);
            qsizetype from = recorder.samples.size();
            qint64 playedAt = recorder.now();
            {
                // The cue as the port writes it: as much as the buffer holds at once, then more
                // as room comes.
                const std::unique_ptr<ServerStream> stream =
                    ServerStream::open(decoded.sampleRate, decoded.channels,
                                       qint64(decoded.sampleRate) * 2 * decoded.channels * 3 / 10);
                QVERIFY(stream);
                qsizetype written = 0;
                QElapsedTimer writing;
                writing.start();
                while (written < decoded.samples.size() && writing.elapsed() < 10000) {
                    written += qMax<qint64>(0, stream->write(decoded.samples.constData() + written,
                                                             decoded.samples.size() - written));
                    QTest::qWait(10);
                }
                QCOMPARE(written, decoded.samples.size());
                const qsizetype settled = recorder.samples.size() + framesIn(400);
                QTRY_VERIFY_WITH_TIMEOUT(recorder.samples.size() > settled, 5000);
            }
            const std::optional<double> serverDelay = onsetDelayMs(recorder, from, playedAt);
            QVERIFY2(serverDelay, "the stream of our own was not heard");
            serverDelaysMs.append(*serverDelay);

            QTest::qWait(300);
            from = recorder.samples.size();
            playedAt = recorder.now();
            port.play(SoundPort::Channel::Feedback, path);
            QTRY_VERIFY_WITH_TIMEOUT(!port.isPlaying(SoundPort::Channel::Feedback), 10000);
            const qsizetype settled = recorder.samples.size() + framesIn(300);
            QTRY_VERIFY_WITH_TIMEOUT(recorder.samples.size() > settled, 5000);
            const std::optional<double> portDelay = onsetDelayMs(recorder, from, playedAt);
            QVERIFY2(portDelay, qPrintable(cue));
            portDelaysMs.append(*portDelay);
        }
        const double portMedian = median(portDelaysMs);
        const double serverMedian = median(serverDelaysMs);
        qInfo("Start of a cue after play(): median %.0f ms (%.0f to %.0f ms); of a stream of our "
              "own: median %.0f ms (%.0f to %.0f ms)",
              portMedian, portDelaysMs.first(), portDelaysMs.last(), serverMedian,
              serverDelaysMs.first(), serverDelaysMs.last());
        QVERIFY2(portMedian <= serverMedian + 40,
                 qPrintable(QStringLiteral("%1 ms beside %2 ms").arg(portMedian).arg(serverMedian)));
    }
};

QTEST_MAIN(TestQtSoundPort)
#include "tst_qtsoundport.moc"
