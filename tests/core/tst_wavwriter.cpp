// Recordings written as WAV files: the header every player relies on, the samples exactly as
// recorded, Swedish letters in folder and file names, and a failure that leaves nothing behind.
#include "testfiles.h"
#include "wavdecoder.h"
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

quint32 read32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 read16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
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
        const QByteArray wav = encodeWav(soundOf(sampleRate, channels, samples));
        const int dataBytes = int(samples.size()) * 2;

        QCOMPARE(wav.size(), 44 + dataBytes);
        QCOMPARE(wav.first(4), QByteArray("RIFF"));
        QCOMPARE(read32(wav, 4), quint32(wav.size() - 8));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(read32(wav, 16), 16u);
        QCOMPARE(read16(wav, 20), quint16(1)); // PCM
        QCOMPARE(read16(wav, 22), quint16(channels));
        QCOMPARE(read32(wav, 24), quint32(sampleRate));
        QCOMPARE(read32(wav, 28), quint32(sampleRate * channels * 2)); // bytes per second
        QCOMPARE(read16(wav, 32), quint16(channels * 2)); // bytes per frame
        QCOMPARE(read16(wav, 34), quint16(16));
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        QCOMPARE(read32(wav, 40), quint32(dataBytes));
        for (int i = 0; i < samples.size(); ++i)
            QCOMPARE(qint16(read16(wav, 44 + 2 * i)), samples.at(i));
    }

    void savedFileReadsBack()
    {
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("Ljud från Åsa och Örjan"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/hälsning på väg.wav");
        QList<qint16> samples;
        for (int i = 0; i < 4410; ++i)
            samples << qint16((i * 37) % 20000 - 10000);
        const PcmSound recorded = soundOf(44100, 1, samples);

        QString error;
        QVERIFY2(saveWav(path, recorded, &error), qPrintable(error));
        const QByteArray bytes = readAll(path);
        const std::optional<WavFormat> format = readWavFormat(bytes);
        QVERIFY(format);
        QCOMPARE(format->sampleRate, 44100);
        QCOMPARE(format->channels, 1);
        QCOMPARE(format->bitsPerSample, 16);
        QCOMPARE(format->seconds(), 0.1);
        const WavDecoding decoded = decodeWav(bytes);
        QCOMPARE(decoded.outcome, WavDecoding::Outcome::Decoded);
        QCOMPARE(decoded.sound.samples, recorded.samples);
        // The temporary file it was written through is gone.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("hälsning på väg.wav")});
    }

    void savingReplacesAnOlderRecording()
    {
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("ord.wav"));
        writeAll(path, QByteArray(5000, 'x'));
        QVERIFY(saveWav(path, soundOf(22050, 1, {1, 2, 3})));
        QCOMPARE(readAll(path), encodeWav(soundOf(22050, 1, {1, 2, 3})));
    }

    void unwritablePlaceIsReported()
    {
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("saknas/ljud.wav"));
        QString error;
        QVERIFY(!saveWav(path, soundOf(44100, 1, {1, 2, 3}), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(
            QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
    }
};

QTEST_GUILESS_MAIN(TestWavWriter)
#include "tst_wavwriter.moc"
