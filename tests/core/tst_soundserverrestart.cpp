// The sound port on a sound server of its own that stops, comes back, and starts only after the
// port: a lost server is noticed as a missing output (never as a damaged file), and the next
// sound after the server is back is heard, without a new port. What the server plays is
// recorded from its own output with parec, not through the program's connection.
#include "qtsoundport.h"
#include "soundloop.h"
#include "testfiles.h"
#include "wavfiles.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace soundloop;

namespace {

// A PulseAudio server with a null output, in a runtime folder of its own, so that stopping it
// disturbs no other test.
class PrivateSoundServer
{
public:
    QString socket() const { return runtime.filePath(QStringLiteral("pulse/native")); }

    bool start()
    {
        return run({QStringLiteral("--daemonize=yes"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--disallow-exit"), QStringLiteral("-n"),
                    QStringLiteral("--load=module-native-protocol-unix"),
                    QStringLiteral("--load=module-null-sink sink_name=vspeaker")});
    }

    // Ends the server and waits until its socket is gone.
    bool stop()
    {
        run({QStringLiteral("--kill")});
        for (int i = 0; i < 100 && QFileInfo::exists(socket()); ++i)
            QTest::qWait(50);
        return !QFileInfo::exists(socket());
    }

    ~PrivateSoundServer() { run({QStringLiteral("--kill")}); }

    // Records what the server plays, as 16-bit mono samples, for as long as it lives.
    class Listener
    {
    public:
        explicit Listener(const PrivateSoundServer &server)
        {
            parec.setProcessEnvironment(server.environment());
            QObject::connect(&parec, &QProcess::readyReadStandardOutput, &parec, [this] {
                pending += parec.readAllStandardOutput();
                const qsizetype count = pending.size() / 2;
                const auto *data = reinterpret_cast<const qint16 *>(pending.constData());
                samples.append(QList<qint16>(data, data + count));
                pending.remove(0, count * 2);
            });
            parec.start(QStringLiteral("parec"),
                        {QStringLiteral("--device=vspeaker.monitor"),
                         QStringLiteral("--format=s16le"),
                         QStringLiteral("--rate=%1").arg(sampleRate),
                         QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
        }
        ~Listener()
        {
            parec.kill();
            parec.waitForFinished(5000);
        }
        QList<qint16> samples;

    private:
        QProcess parec;
        QByteArray pending;
    };

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket());
        return environment;
    }

    bool run(const QStringList &arguments) const
    {
        QProcess pulseaudio;
        pulseaudio.setProcessEnvironment(environment());
        pulseaudio.start(QStringLiteral("pulseaudio"), arguments);
        return pulseaudio.waitForFinished(10000) && pulseaudio.exitStatus() == QProcess::NormalExit
            && pulseaudio.exitCode() == 0;
    }

    QTemporaryDir runtime; // made with mode 0700, as the server wants it
};

} // namespace

class TestSoundServerRestart : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    PrivateSoundServer server;

    QString tone(const QString &name, double frequency, int milliseconds)
    {
        const QString path = dir.filePath(name);
        writeAll(path, makeToneWav(frequency, milliseconds));
        return path;
    }

    // The port's next sound reaches the server's output.
    void heardThrough(QtSoundPort &port, double frequency)
    {
        PrivateSoundServer::Listener listener(server);
        QTRY_VERIFY_WITH_TIMEOUT(!listener.samples.isEmpty(), 10000);
        port.play(SoundPort::Channel::Word,
                  tone(QStringLiteral("ton %1.wav").arg(frequency), frequency, 1500));
        QTRY_VERIFY_WITH_TIMEOUT(heardMs(listener.samples, {frequency}) >= 400, 10000);
        QVERIFY(!port.failedToPlay(SoundPort::Channel::Word));
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
            QSKIP("PulseAudio and its tools are not installed (Debian: pulseaudio, "
                  "pulseaudio-utils)");
        QVERIFY(dir.isValid());
        qputenv("PULSE_SERVER", (QStringLiteral("unix:") + server.socket()).toLocal8Bit());
    }

    void serverThatStartsLaterIsUsed()
    {
        QtSoundPort port;
        QVERIFY(!port.hasOutput());
        port.play(SoundPort::Channel::Word, tone(QStringLiteral("tidig.wav"), 550, 300));
        QVERIFY(!port.isPlaying(SoundPort::Channel::Word));
        QVERIFY(!port.failedToPlay(SoundPort::Channel::Word));

        QVERIFY(server.start());
        QTRY_VERIFY_WITH_TIMEOUT(port.hasOutput(), 10000);
        heardThrough(port, 660);
    }

    void lostServerIsNoticedAndUsedAgainWhenBack()
    {
        if (!QFileInfo::exists(server.socket()))
            QVERIFY(server.start());
        QtSoundPort port;
        QTRY_VERIFY_WITH_TIMEOUT(port.hasOutput(), 10000);
        heardThrough(port, 440);

        // Gone while a sound plays: the sound ends, and nothing blames the file.
        port.play(SoundPort::Channel::Word, tone(QStringLiteral("lång.wav"), 500, 8000));
        QVERIFY(port.isPlaying(SoundPort::Channel::Word));
        QVERIFY(server.stop());
        QTRY_VERIFY_WITH_TIMEOUT(!port.hasOutput(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!port.isPlaying(SoundPort::Channel::Word), 5000);
        QVERIFY(!port.failedToPlay(SoundPort::Channel::Word));
        // The next sound, while the server is away: silence, and still not the file's fault.
        port.play(SoundPort::Channel::Word, tone(QStringLiteral("borta.wav"), 500, 300));
        QVERIFY(!port.isPlaying(SoundPort::Channel::Word));
        QVERIFY(!port.failedToPlay(SoundPort::Channel::Word));

        // Back on the same socket: the same port plays again.
        QVERIFY(server.start());
        QTRY_VERIFY_WITH_TIMEOUT(port.hasOutput(), 10000);
        heardThrough(port, 880);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestSoundServerRestart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soundserverrestart.moc"
