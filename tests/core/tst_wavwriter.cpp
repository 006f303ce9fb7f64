// Recordings written as WAV files: the header every player relies on, the samples exactly as
// recorded, Swedish letters in folder and file names, and a failure that leaves nothing behind.
// tst_fulldisk tries a full disk on every writer of the editor with an older file to keep; here
// a new recording on a full disk leaves no file at all.
#include "decodedsound.h"
#include "fulldisk.h"
#include "testfiles.h"
#include "wavfiles.h"
#include "wavwriter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

PcmSound soundOf(int sampleRate, int channels, const QList<qint16> &samples)
{
    PcmSound sound;
    sound.sampleRate = sampleRate;
    sound.channels = channels;
    sound.samples = QByteArray(reinterpret_cast<const char *>(samples.constData()),
                               samples.size() * qsizetype(sizeof(qint16)));
    return sound;
}

QList<qint16> samplesOf(const PcmSound &sound)
{
    const auto *data = reinterpret_cast<const qint16 *>(sound.samples.constData());
    return QList<qint16>(data, data + sound.samples.size() / 2);
}

// A chunk's body by its id, found by walking the chunks from the start; empty when missing.
QByteArray chunkBody(const QByteArray &wav, const char *id)
{
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const qint64 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        if (wav.mid(at, 4) == id)
            return wav.mid(at + 8, size);
        at += 8 + size + (size & 1);
    }
    return {};
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                  | QDir::System);
}

} // namespace

class TestWavWriter : public QObject
{
    Q_OBJECT

private slots:
    void header_data()
    {
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QList<qint16>>("samples");
        QTest::addRow("mono, extremes of 16 bits")
            << 44100 << 1 << QList<qint16>{0, 32767, -32768, 1, -1, 12345};
        QTest::addRow("stereo at 22050 Hz") << 22050 << 2 << QList<qint16>{100, -100, 2000, -2000};
        QTest::addRow("nothing recorded") << 44100 << 1 << QList<qint16>{};
    }

    void header()
    {
        QFETCH(int, sampleRate);
        QFETCH(int, channels);
        QFETCH(QList<qint16>, samples);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ord.wav"));
        QString error;
        QVERIFY2(saveWav(path, soundOf(sampleRate, channels, samples), &error), qPrintable(error));

        const QByteArray wav = readAll(path);
        QCOMPARE(wav.first(4), QByteArray("RIFF"));
        QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 4), quint32(wav.size() - 8));
        QCOMPARE(wav.mid(8, 4), QByteArray("WAVE"));
        const std::optional<WavFormat> format = readWavFormat(wav);
        QVERIFY(format);
        QCOMPARE(format->audioFormat, 1); // PCM
        QCOMPARE(format->channels, channels);
        QCOMPARE(format->sampleRate, sampleRate);
        QCOMPARE(format->bitsPerSample, 16);
        const QByteArray fmt = chunkBody(wav, "fmt ");
        QCOMPARE(qFromLittleEndian<quint32>(fmt.constData() + 8), // bytes per second
                 quint32(sampleRate * channels * 2));
        QCOMPARE(qFromLittleEndian<quint16>(fmt.constData() + 12), // bytes per frame
                 quint16(channels * 2));
        // The data chunk's size is filled in when the file is closed.
        QCOMPARE(format->dataBytes, qint64(samples.size()) * 2);
        // The machine's byte order is little-endian, as WAV's is.
        QCOMPARE(chunkBody(wav, "data"), soundOf(sampleRate, channels, samples).samples);
    }

    void savedFileReadsBack()
    {
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("Ljud från Åsa och Örjan"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/hälsning på väg.wav");
        QList<qint16> samples;
        for (int i = 0; i < 2 * 22050; ++i)
            samples << qint16((i * 37) % 60000 - 30000);
        const PcmSound recorded = soundOf(44100, 2, samples);

        QString error;
        QVERIFY2(saveWav(path, recorded, &error), qPrintable(error));
        QCOMPARE(readWavFormat(readAll(path))->seconds(), 0.5);
        const PcmSound decoded = decodeSoundFile(path);
        QCOMPARE(decoded.sampleRate, 44100);
        QCOMPARE(decoded.channels, 2);
        QCOMPARE(samplesOf(decoded), samples);
        // The temporary file it was written through is gone.
        QCOMPARE(entriesOf(folder), QStringList{QStringLiteral("hälsning på väg.wav")});
    }

    void savingReplacesAnOlderRecording()
    {
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("ord.wav"));
        // Longer than the new file: nothing of it may be left at the end.
        writeAll(path, QByteArray(5000, 'x'));
        const PcmSound recording = soundOf(22050, 1, {1, 2, 3});
        QVERIFY(saveWav(path, recording));
        QVERIFY(saveWav(root.filePath(QStringLiteral("ny.wav")), recording));
        QCOMPARE(readAll(path), readAll(root.filePath(QStringLiteral("ny.wav"))));
        QCOMPARE(samplesOf(decodeSoundFile(path)), (QList<qint16>{1, 2, 3}));
        QCOMPARE(entriesOf(root.path()),
                 (QStringList{QStringLiteral("ny.wav"), QStringLiteral("ord.wav")}));
    }

    void unwritablePlaceIsReported_data()
    {
        QTest::addColumn<QString>("target"); // in a fresh folder
        QTest::addColumn<QString>("standing"); // a file made there first; empty: none
        QTest::addColumn<bool>("standingIsFolder");
        QTest::addRow("missing folder") << QStringLiteral("saknas/ljud.wav") << QString() << false;
        QTest::addRow("a file where the folder should be")
            << QStringLiteral("Ljud/ljud.wav") << QStringLiteral("Ljud") << false;
        QTest::addRow("a folder where the file should be")
            << QStringLiteral("ljud.wav") << QStringLiteral("ljud.wav") << true;
    }

    void unwritablePlaceIsReported()
    {
        QFETCH(QString, target);
        QFETCH(QString, standing);
        QFETCH(bool, standingIsFolder);
        QTemporaryDir root;
        if (standingIsFolder)
            QVERIFY(QDir(root.path()).mkdir(standing));
        else if (!standing.isEmpty())
            writeAll(root.filePath(standing), "inte en mapp");
        const QStringList before = entriesOf(root.path());

        QString error;
        QVERIFY(!saveWav(root.filePath(target), soundOf(44100, 1, {1, 2, 3}), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(entriesOf(root.path()), before);
        if (standingIsFolder)
            QCOMPARE(entriesOf(root.filePath(standing)), QStringList());
        else if (!standing.isEmpty())
            QCOMPARE(readAll(root.filePath(standing)), QByteArray("inte en mapp"));
    }

    void fullDiskLeavesNoFile_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("freeBytes");
        // A small file reaches the disk only when it is closed, a large one while it is written.
        QTest::addRow("small, none free") << qint64(600) << qint64(0);
        QTest::addRow("large, none free") << qint64(64 * 1024) << qint64(0);
        QTest::addRow("large, half of it free") << qint64(64 * 1024) << qint64(32 * 1024);
    }

    void fullDiskLeavesNoFile()
    {
        QFETCH(qint64, bytes);
        QFETCH(qint64, freeBytes);
        FullDisk disk(256 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs is not allowed here");
        QVERIFY(disk.fillLeaving(freeBytes));

        PcmSound recording;
        recording.sampleRate = 44100;
        recording.channels = 1;
        recording.samples = QByteArray(bytes, '\x11');
        QString error;
        QVERIFY(!saveWav(disk.path() + QStringLiteral("inspelning.wav"), recording, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(disk.files(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestWavWriter)
#include "tst_wavwriter.moc"
