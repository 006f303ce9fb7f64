// Thousands of sounds in quick succession through the real sound port, on the private PulseAudio
// server of scripts/test: the two channels take turns, 0 to 5 ms apart, with short cues, word
// sounds in every format the decoders read, damaged files, sounds cut off while they are still
// being decoded, and the missing file the player uses to silence a channel; once on a quiet
// machine and once with both processors kept busy; then each channel alone gets a new sound
// every 0 to 10 ms. A watchdog thread ends the process with a failure as soon as the event loop
// has not answered for 5 s, so a deadlock in the sound system fails the test instead of hanging
// it. Nothing waits for a sound to end: the whole run takes well under a minute.
//
// MIRV_STRESS_PLAYS and MIRV_STRESS_SEED change the number of sounds and the random spacing.
#include "busyloops.h"
#include "midifiles.h"
#include "qtsoundport.h"
#include "sndfilewriter.h"
#include "soundloop.h"
#include "soxconvert.h"
#include "testfiles.h"
#include "wavfiles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

using namespace soundloop;

namespace {

using Clock = std::chrono::steady_clock;

// Watches a heartbeat that the event loop gives; when it stops for longer than the limit, says
// what the program was doing last and ends the process with a failure, because a thread stuck
// in a lock can be neither stopped nor waited for.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::milliseconds limit)
        : limit(limit)
        , thread([this] { watch(); })
    { }

    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }

    void beat() { lastBeat = Clock::now().time_since_epoch().count(); }

    void setActivity(const QString &text)
    {
        std::lock_guard lock(mutex);
        activity = text.toStdString();
    }

private:
    // Where every thread stands, when gdb is there to tell.
    static void printBacktraces()
    {
        const std::string command = "command -v gdb >/dev/null && gdb -p "
            + std::to_string(QCoreApplication::applicationPid())
            + " -batch -nx -ex 'thread apply all bt 25' 1>&2 2>/dev/null";
        [[maybe_unused]] const int status = std::system(command.c_str());
    }

    void watch()
    {
        std::unique_lock lock(mutex);
        while (!wake.wait_for(lock, std::chrono::milliseconds(200), [this] { return stopping; })) {
            const auto silent = Clock::now() - Clock::time_point(Clock::duration(lastBeat.load()));
            if (silent < limit)
                continue;
            std::fprintf(stderr,
                         "FAIL! The event loop has not answered for %lld ms: the program hangs.\n"
                         "      Last activity: %s\n",
                         static_cast<long long>(
                             std::chrono::duration_cast<std::chrono::milliseconds>(silent).count()),
                         activity.c_str());
            std::fflush(stderr);
            printBacktraces();
            std::_Exit(EXIT_FAILURE);
        }
    }

    const std::chrono::milliseconds limit;
    std::atomic<Clock::rep> lastBeat{Clock::now().time_since_epoch().count()};
    std::mutex mutex; // guards activity and stopping
    std::condition_variable wake;
    std::string activity = "starting";
    bool stopping = false;
    std::thread thread; // last, so that it starts when everything it reads is ready
};

int numberFromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

struct Sound
{
    enum Expectation { Plays, SilentAtOnce, DecoderDecides };
    QString path;
    Expectation expected = Plays; // what isPlaying() says right after play()
};

} // namespace

class TestSoundStress : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QList<Sound> wordSounds;
    QList<Sound> feedbackSounds;
    QStringList formatsMade;

    QString writeTone(const QString &name, double frequency, int milliseconds)
    {
        const QString path = dir.filePath(name);
        writeAll(path, makeToneWav(frequency, milliseconds));
        return path;
    }

private slots:
    void initTestCase()
    {
        MIRV_REQUIRE_SOUND_LOOP();
        QVERIFY(dir.isValid());

        // The feedback channel: the player's own cues, and tones in other WAV layouts.
        const QDir data(QStringLiteral(MIRV_DATA_DIR));
        for (const QString &name : data.entryList({QStringLiteral("*.lju")}, QDir::Files))
            feedbackSounds.append({data.filePath(name)});
        QVERIFY2(feedbackSounds.size() >= 9, qPrintable(data.path()));
        const QString cue = writeTone(QStringLiteral("kort.wav"), 1200, 120);
        feedbackSounds.append({cue});
        const QStringList layouts[] = {
            {QStringLiteral("-b"), QStringLiteral("8"), QStringLiteral("-c"), QStringLiteral("2")},
            {QStringLiteral("-e"), QStringLiteral("floating-point"), QStringLiteral("-b"),
             QStringLiteral("32"), QStringLiteral("-r"), QStringLiteral("48000")},
            {QStringLiteral("-b"), QStringLiteral("24"), QStringLiteral("-r"),
             QStringLiteral("22050")},
        };
        int layout = 0;
        for (const QStringList &options : layouts) {
            const QString path = dir.filePath(QStringLiteral("form-%1.wav").arg(++layout));
            QVERIFY2(convertWithSox(cue, path, options), qPrintable(options.join(u' ')));
            feedbackSounds.append({path});
        }
        feedbackSounds.append({dir.filePath(QStringLiteral("ljuinit.bin")), Sound::SilentAtOnce});

        // The word channel: word sounds long enough to be cut off by the next one, as WAV and in
        // every other format that can be made here, plus a cut-off WAV.
        const QString word = writeTone(QStringLiteral("ord.wav"), 520, 700);
        wordSounds.append({word});
        wordSounds.append({writeTone(QStringLiteral("långt ord.wav"), 600, 1500)});
        for (const QString &suffix : {QStringLiteral("ogg"), QStringLiteral("flac")}) {
            const QString path = dir.filePath(QStringLiteral("ord.") + suffix);
            QVERIFY2(convertWithSox(word, path), qPrintable(suffix));
            wordSounds.append({path});
        }
        const QString opus = dir.filePath(QStringLiteral("ord.opus"));
        QVERIFY(writeToneWithSndfile(opus, SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, {520}, 700));
        wordSounds.append({opus});
        wordSounds.append({QStringLiteral(MIRV_TEST_DATA "/ton-660.mp3")});
        const QString midi = dir.filePath(QStringLiteral("ord.mid"));
        writeAll(midi, makeMidiNote(72, 700));
        wordSounds.append({midi});
        // Damaged files of each kind: known at once, or by the decoder a moment later.
        const QString cut = dir.filePath(QStringLiteral("avklippt.wav"));
        writeAll(cut, makeToneWav(520, 500).left(30));
        wordSounds.append({cut, Sound::DecoderDecides});
        const QString junkMidi = dir.filePath(QStringLiteral("skräp.mid"));
        writeAll(junkMidi, QByteArray("MThd").append(QByteArray(200, '\x7f')));
        wordSounds.append({junkMidi, Sound::DecoderDecides});
        const QString junkOgg = dir.filePath(QStringLiteral("skräp.ogg"));
        writeAll(junkOgg, QByteArray("OggS").append(QByteArray(300, '\x13')));
        wordSounds.append({junkOgg, Sound::DecoderDecides});
        for (const Sound &sound : std::as_const(wordSounds))
            formatsMade.append(QFileInfo(sound.path).suffix());
        formatsMade.removeDuplicates();
        wordSounds.append({dir.filePath(QStringLiteral("ljuinit.bin")), Sound::SilentAtOnce});
        qInfo("Word sounds in: %s", qPrintable(formatsMade.join(QStringLiteral(", "))));
    }

    void thousandsOfSoundsNeverHang_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::addRow("quiet machine") << false;
        QTest::addRow("both processors busy") << true;
    }

    void thousandsOfSoundsNeverHang()
    {
        QFETCH(bool, busy);
        std::optional<BusyLoops> loops;
        if (busy)
            loops.emplace();
        const int plays = numberFromEnvironment("MIRV_STRESS_PLAYS", 2000);
        const int seed = numberFromEnvironment("MIRV_STRESS_SEED", 8);
        qInfo("%d sounds, seed %d", plays, seed);
        QRandomGenerator random{quint32(seed)};

        Watchdog watchdog(std::chrono::seconds(5));
        QElapsedTimer sinceBeat;
        sinceBeat.start();
        qint64 longestStallMs = 0;
        QTimer heartbeat;
        connect(&heartbeat, &QTimer::timeout, this, [&] {
            watchdog.beat();
            longestStallMs = qMax(longestStallMs, sinceBeat.restart());
        });
        heartbeat.start(50);

        QtSoundPort port;
        int played = 0;
        QMap<QString, qint64> longestPlayMs; // by the file's suffix
        QList<qint64> playMicroseconds;
        QStringList wrongStates;
        QEventLoop loop;
        QTimer next;
        next.setSingleShot(true);
        connect(&next, &QTimer::timeout, this, [&] {
            const bool onWord = played % 2 == 0;
            const auto channel = onWord ? SoundPort::Channel::Word : SoundPort::Channel::Feedback;
            const QList<Sound> &sounds = onWord ? wordSounds : feedbackSounds;
            const Sound &sound = sounds.at(int(random.bounded(quint32(sounds.size()))));
            watchdog.setActivity(QStringLiteral("sound %1: play(%2, %3)")
                                     .arg(played + 1)
                                     .arg(onWord ? "Word" : "Feedback", sound.path));
            QElapsedTimer call;
            call.start();
            port.play(channel, sound.path);
            playMicroseconds.append(call.nsecsElapsed() / 1000);
            qint64 &longest = longestPlayMs[QFileInfo(sound.path).suffix()];
            longest = qMax(longest, call.elapsed());
            const bool playing = port.isPlaying(channel);
            if (sound.expected != Sound::DecoderDecides
                && playing != (sound.expected == Sound::Plays) && wrongStates.size() < 10)
                wrongStates.append(QStringLiteral("%1: isPlaying %2 right after play")
                                       .arg(sound.path)
                                       .arg(playing));
            watchdog.setActivity(QStringLiteral("waiting after sound %1").arg(played + 1));
            if (++played == plays)
                loop.quit();
            else
                next.start(int(random.bounded(0, 6)));
        });
        QElapsedTimer total;
        total.start();
        next.start(0);
        loop.exec();

        watchdog.setActivity(QStringLiteral("waiting for the last sounds to end"));
        // A hang never ends; the last sound may take a while to decode and play out on a
        // machine that is busy besides the test's own loops.
        QTRY_VERIFY_WITH_TIMEOUT(!port.isPlaying(SoundPort::Channel::Word), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!port.isPlaying(SoundPort::Channel::Feedback), 30000);
        QStringList playTimes;
        for (auto kind = longestPlayMs.cbegin(); kind != longestPlayMs.cend(); ++kind)
            playTimes.append(QStringLiteral("%1 %2 ms").arg(kind.key()).arg(kind.value()));
        std::sort(playMicroseconds.begin(), playMicroseconds.end());
        const qint64 medianPlayUs = playMicroseconds.at(playMicroseconds.size() / 2);
        const qint64 slowPlayUs = playMicroseconds.at(playMicroseconds.size() * 99 / 100);
        qInfo("%d sounds in %lld ms; play() takes %lld us (median), %lld us (99th percentile); "
              "longest gap between heartbeats %lld ms; longest play() by kind of file: %s",
              played, total.elapsed(), medianPlayUs, slowPlayUs, longestStallMs,
              qPrintable(playTimes.join(QStringLiteral(", "))));
        QVERIFY2(wrongStates.isEmpty(), qPrintable(wrongStates.join(QLatin1Char('\n'))));
        // Starting a sound never makes the window wait: decoding happens elsewhere. Even with the
        // sanitizers and both processors busy, nearly every play() is over within 50 ms.
        QVERIFY2(slowPlayUs < 50'000, qPrintable(playTimes.join(QStringLiteral(", "))));

        // Both channels are still heard afterwards.
        watchdog.setActivity(QStringLiteral("hearing the channels after the run"));
        Recorder recorder;
        QTRY_VERIFY(!recorder.samples.isEmpty());
        port.play(SoundPort::Channel::Word, writeTone(QStringLiteral("slut.wav"), 440, 1500));
        port.play(SoundPort::Channel::Feedback,
                  writeTone(QStringLiteral("slutton.wav"), 990, 1500));
        QTRY_VERIFY_WITH_TIMEOUT(heardMs(recorder.samples, {440, 990}) >= 400, 10000);
    }

    // Every format has been played by now, through the program's own decoders: no media
    // framework was loaded for any of them.
    void noMediaFrameworkWasLoaded()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(mapped.contains("libsndfile"));
        QVERIFY(!mapped.contains("libgst"));
        QVERIFY(!mapped.contains("mediaplugin"));
    }

    // One channel gets a new sound every 0 to 10 ms, as when the letters of an answer are
    // revealed with a click each and the learner types on: most sounds are cut off while they
    // are still being opened, and none of them may hold the next one up.
    void rapidSoundsOnOneChannelNeverHang_data()
    {
        QTest::addColumn<SoundPort::Channel>("channel");
        QTest::addRow("feedback") << SoundPort::Channel::Feedback;
        QTest::addRow("word") << SoundPort::Channel::Word;
    }

    void rapidSoundsOnOneChannelNeverHang()
    {
        QFETCH(SoundPort::Channel, channel);
        const QList<Sound> &sounds =
            channel == SoundPort::Channel::Word ? wordSounds : feedbackSounds;
        const int plays = numberFromEnvironment("MIRV_STRESS_PLAYS", 2000) / 4;
        Watchdog watchdog(std::chrono::seconds(5));
        QTimer heartbeat;
        connect(&heartbeat, &QTimer::timeout, this, [&watchdog] { watchdog.beat(); });
        heartbeat.start(50);
        QtSoundPort port;
        for (int played = 0; played < plays; ++played) {
            const Sound &sound = sounds.at(played % sounds.size());
            watchdog.setActivity(
                QStringLiteral("rapid sound %1: play(%2)").arg(played + 1).arg(sound.path));
            watchdog.beat();
            port.play(channel, sound.path);
            QTest::qWait(played % 11); // the event loop runs meanwhile, as in the player
        }
        watchdog.setActivity(QStringLiteral("waiting for the last rapid sound to end"));
        QTRY_VERIFY_WITH_TIMEOUT(!port.isPlaying(channel), 4000);

        // The channel still plays afterwards.
        watchdog.setActivity(QStringLiteral("hearing the channel after the rapid sounds"));
        Recorder recorder;
        QTRY_VERIFY(!recorder.samples.isEmpty());
        port.play(channel, writeTone(QStringLiteral("efter.wav"), 440, 1000));
        QTRY_VERIFY_WITH_TIMEOUT(heardMs(recorder.samples, {440}) >= 300, 4000);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestSoundStress test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soundstress.moc"
