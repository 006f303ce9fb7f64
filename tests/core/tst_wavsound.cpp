// Decoding WAV files into 16-bit samples, whatever their layout or damage, and keeping decoded
// sounds by file until the file changes.
#include "soundcache.h"
#include "testfiles.h"
#include "wavdecoder.h"
#include "wavfiles.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>
#include <limits>

// Builds WAV files byte by byte, sound ones and damaged ones, and checks what the decoder and the
// cache in front of it make of them. The small builders nest: a format body and sample bytes
// become chunks, and the chunks become a RIFF file, so a test can spoil one field and keep the
// rest correct. Decoding ends in one of three outcomes: samples, a format left to others, or a
// file that cannot be played. The cache tests write real files into a temporary folder and change
// their content, size or time stamp between two decodings.
Q_DECLARE_METATYPE(WavDecoding::Outcome)

namespace {

QByteArray le16(quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    // The length is given because the bytes may be zero: le16(1) is 01 00, and a zero must not end
    // the array.
    return QByteArray(bytes, 2);
}

QByteArray le32(quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

// Takes the declared size apart from the body, so that a test can write a header that lies about
// its length. The id must have four characters, hence the space in "fmt ".
QByteArray chunk(const char *id, const QByteArray &body, quint32 declaredSize)
{
    QByteArray bytes = QByteArray(id, 4) + le32(declaredSize) + body;
    // Only an honest odd size gets the pad byte. With a false size the body stays exactly as
    // given, since the reader cannot find the chunk's end from it anyway.
    if (body.size() % 2 && declaredSize == quint32(body.size()))
        bytes.append('\0'); // the pad byte after an odd-sized chunk
    return bytes;
}

// The honest form: the declared size is the body's own, without the pad byte.
QByteArray chunk(const char *id, const QByteArray &body)
{
    return chunk(id, body, quint32(body.size()));
}

QByteArray formatBody(quint16 encoding, int channels, int sampleRate, int bits)
{
    // Bits are rounded up to whole bytes per sample: 12 bits take (12 + 7) / 8 = 2 bytes, so a
    // stereo frame takes 4.
    const int blockAlign = channels * ((bits + 7) / 8);
    // The byte rate is multiplied in 64 bits because the row with 2000000000 Hz and 2 bytes per
    // frame gives 4000000000, too much for an int.
    return le16(encoding) + le16(quint16(channels)) + le32(quint32(sampleRate))
        + le32(quint32(qint64(sampleRate) * blockAlign)) + le16(quint16(blockAlign))
        + le16(quint16(bits));
}

// WAVE_FORMAT_EXTENSIBLE naming the real encoding in its sub-format.
QByteArray extensibleBody(quint16 encoding, int channels, int sampleRate, int bits)
{
    // The 22 counts the bytes that follow it: 2 for the valid bits, 4 for the channel mask and 16
    // for the sub-format, whose first two bytes carry the encoding.
    return formatBody(0xFFFE, channels, sampleRate, bits) + le16(22) + le16(quint16(bits)) + le32(0)
        + le16(encoding) + QByteArray::fromHex("000000001000800000aa00389b71");
}

QByteArray riff(const QByteArray &chunks)
{
    // The RIFF size leaves out its own 8-byte header but includes the 4 bytes of "WAVE".
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

QByteArray wav(const QByteArray &format, const QByteArray &data)
{
    return riff(chunk("fmt ", format) + chunk("data", data));
}

QByteArray floats(std::initializer_list<float> values)
{
    QByteArray bytes;
    for (float value : values) {
        quint32 raw;
        // Copies the bit pattern rather than converting the value, so that NaN and values outside
        // -1 to 1 reach the decoder unchanged.
        std::memcpy(&raw, &value, sizeof raw);
        bytes += le32(raw);
    }
    return bytes;
}

QByteArray doubles(std::initializer_list<double> values)
{
    QByteArray bytes;
    for (double value : values) {
        quint64 raw;
        std::memcpy(&raw, &value, sizeof raw);
        char out[8];
        qToLittleEndian(raw, out);
        bytes += QByteArray(out, 8);
    }
    return bytes;
}

// Reads the decoded bytes as 16-bit numbers in the machine's own byte order, which is the form the
// decoder must deliver. The list is a copy.
QList<qint16> samplesOf(const PcmSound &sound)
{
    const auto *data = reinterpret_cast<const qint16 *>(sound.samples.constData());
    return QList<qint16>(data, data + sound.samples.size() / 2);
}

} // namespace

class TestWavSound : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void decodesLayouts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QList<qint16>>("samples");

        QTest::addRow("16-bit mono")
            << wav(formatBody(1, 1, 44100, 16), le16(0) + le16(0x7FFF) + le16(0x8000)) << 44100 << 1
            << QList<qint16>{0, 32767, -32768};
        // 8-bit samples are unsigned with silence at 0x80: 0xff becomes (255 - 128) * 256 = 32512,
        // and 0x01 becomes -127 * 256 = -32512.
        QTest::addRow("8-bit unsigned stereo")
            << wav(formatBody(1, 2, 22050, 8), QByteArray::fromHex("80ff0001")) << 22050 << 2
            << QList<qint16>{0, 32512, -32768, -32512};
        // The bytes 12 34 56 are the little-endian number 0x563412; dropping its lowest byte
        // leaves 0x5634.
        QTest::addRow("24-bit keeps the top 16 bits")
            << wav(formatBody(1, 1, 48000, 24), QByteArray::fromHex("ffff7f000080123456")) << 48000
            << 1 << QList<qint16>{32767, -32768, 0x5634};
        QTest::addRow("32-bit integer")
            << wav(formatBody(1, 1, 8000, 32), QByteArray::fromHex("ffffff7f00000080")) << 8000 << 1
            << QList<qint16>{32767, -32768};
        // The 12 bits sit at the top of their 16-bit container, so the value passes through
        // without scaling.
        QTest::addRow("12 bits in 16")
            << wav(formatBody(1, 1, 8000, 12), le16(0x7FF0)) << 8000 << 1 << QList<qint16>{0x7FF0};
        // Full scale is 32767 in both directions, so -1.0 gives -32767 and not -32768. 0.5 gives
        // 16383.5, rounded to 16384, and 2.0 is held at the limit.
        QTest::addRow("32-bit float, clipped, NaN silent")
            << wav(formatBody(3, 1, 44100, 32),
                   floats({0.5f, -1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN()}))
            << 44100 << 1 << QList<qint16>{16384, -32767, 32767, 0};
        QTest::addRow("64-bit float") << wav(formatBody(3, 1, 44100, 64), doubles({0.25, -0.5}))
                                      << 44100 << 1 << QList<qint16>{8192, -16384};
        QTest::addRow("mu-law") << wav(formatBody(7, 1, 8000, 8), QByteArray::fromHex("ff007f80"))
                                << 8000 << 1 << QList<qint16>{0, -32124, 0, 32124};
        // A-law has no code for zero: its two quietest codes give 8 and -8.
        QTest::addRow("A-law") << wav(formatBody(6, 1, 8000, 8), QByteArray::fromHex("d5552aaa"))
                               << 8000 << 1 << QList<qint16>{8, -8, -32256, 32256};
        QTest::addRow("extensible PCM") << wav(extensibleBody(1, 2, 44100, 16), le16(1) + le16(2))
                                        << 44100 << 2 << QList<qint16>{1, 2};
        QTest::addRow("extensible float") << wav(extensibleBody(3, 1, 44100, 32), floats({-0.25f}))
                                          << 44100 << 1 << QList<qint16>{-8192};
        // The mix is the average of the channels: 600 / 6 = 100 in the first frame and -60 / 6 =
        // -10 in the second.
        QTest::addRow("six channels mixed to one")
            << wav(formatBody(1, 6, 48000, 16),
                   le16(600) + le16(0) + le16(0) + le16(0) + le16(0) + le16(0) + le16(quint16(-60))
                       + le16(0) + le16(0) + le16(0) + le16(0) + le16(0))
            << 48000 << 1 << QList<qint16>{100, -10};
        // The samples cannot be read until the format is known, so the decoder has to find both
        // chunks before it decodes either order.
        QTest::addRow("data before the format")
            << riff(chunk("data", le16(7)) + chunk("fmt ", formatBody(1, 1, 16000, 16))) << 16000
            << 1 << QList<qint16>{7};
        // The three bytes "abc" are followed by a pad byte that the size does not count. A reader
        // that did not skip it would look for the next chunk id one byte too early.
        QTest::addRow("odd-sized chunk with its pad byte before the data")
            << riff(chunk("fmt ", formatBody(1, 1, 16000, 16)) + chunk("LIST", "abc")
                    + chunk("data", le16(9)))
            << 16000 << 1 << QList<qint16>{9};
        // The file ends after one sample although a million bytes are declared; what is there is
        // still played.
        QTest::addRow("data size past the end of the file")
            << riff(chunk("fmt ", formatBody(1, 1, 16000, 16)) + chunk("data", le16(5), 1000000))
            << 16000 << 1 << QList<qint16>{5};
        QTest::addRow("streaming writer's data size 0xFFFFFFFF")
            << riff(chunk("fmt ", formatBody(1, 1, 16000, 16))
                    + chunk("data", le16(3) + le16(4), 0xFFFFFFFF))
            << 16000 << 1 << QList<qint16>{3, 4};
        // A stereo frame takes 4 bytes, so of these 6 bytes the last 2 are half a frame and must
        // go.
        QTest::addRow("a cut-off last frame is left out")
            << wav(formatBody(1, 2, 16000, 16), le16(1) + le16(2) + le16(3)) << 16000 << 2
            << QList<qint16>{1, 2};
    }

    void decodesLayouts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, sampleRate);
        QFETCH(int, channels);
        QFETCH(QList<qint16>, samples);

        const WavDecoding decoding = decodeWav(bytes);
        QCOMPARE(decoding.outcome, WavDecoding::Outcome::Decoded);
        QCOMPARE(decoding.sound.sampleRate, sampleRate);
        QCOMPARE(decoding.sound.channels, channels);
        QCOMPARE(samplesOf(decoding.sound), samples);
    }

    void toneKeepsItsLength()
    {
        const WavDecoding decoding = decodeWav(makeToneWav(440, 500, 22050));
        QCOMPARE(decoding.outcome, WavDecoding::Outcome::Decoded);
        // Half a second at 22050 Hz is 11025 frames, and 11025 * 1000 / 22050 gives back 500 ms.
        QCOMPARE(decoding.sound.frames(), 22050 / 2);
        QCOMPARE(decoding.sound.durationMs(), 500);
    }

    void refusesWhatItCannotPlay_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<WavDecoding::Outcome>("outcome");
        // OtherFormat is for bytes that are no WAV file, or a WAV whose encoding is not read here;
        // Unplayable is for a WAV that is broken or has impossible values.
        const auto other = WavDecoding::Outcome::OtherFormat;
        const auto unplayable = WavDecoding::Outcome::Unplayable;
        const QByteArray tone = makeToneWav(440, 100);
        const QByteArray format = chunk("fmt ", formatBody(1, 1, 44100, 16));

        QTest::addRow("empty") << QByteArray() << other;
        QTest::addRow("Ogg") << QByteArray("OggS").append(40, '\0') << other;
        QTest::addRow("big-endian RIFX") << QByteArray(tone).replace(0, 4, "RIFX") << other;
        QTest::addRow("RIFF but a video") << QByteArray(tone).replace(8, 4, "AVI ") << other;
        QTest::addRow("ADPCM") << wav(formatBody(2, 1, 8000, 4), "abcd") << other;
        // Zero bits per sample would be Unplayable for plain PCM, as a later row shows, so the
        // encoding has to be judged before the bit depth.
        QTest::addRow("MP3 inside WAV") << wav(formatBody(0x55, 1, 8000, 0), "abcd") << other;
        QTest::addRow("extensible with an unknown sub-format")
            << wav(extensibleBody(0x1234, 1, 8000, 16), "abcd") << other;

        QTest::addRow("cut off in the header") << tone.left(30) << unplayable;
        QTest::addRow("only the RIFF header") << tone.left(12) << unplayable;
        QTest::addRow("format chunk too short")
            << riff(chunk("fmt ", formatBody(1, 1, 8000, 16).left(14)) + chunk("data", "ab"))
            << unplayable;
        QTest::addRow("no data chunk") << riff(format) << unplayable;
        QTest::addRow("no format chunk") << riff(chunk("data", "abcd")) << unplayable;
        QTest::addRow("no samples") << riff(format + chunk("data", {})) << unplayable;
        // The file does hold two bytes after the header, but the second is padding. The declared
        // size of 1 is what counts, and a 16-bit frame needs 2.
        QTest::addRow("less than one frame") << riff(format + chunk("data", "a")) << unplayable;
        QTest::addRow("no channels") << wav(formatBody(1, 0, 8000, 16), "abcd") << unplayable;
        // 36 bytes are two whole frames of nine 16-bit channels, so a shortage of data is not the
        // reason for the refusal.
        QTest::addRow("nine channels")
            << wav(formatBody(1, 9, 8000, 16), tone.mid(44, 36)) << unplayable;
        QTest::addRow("no sample rate") << wav(formatBody(1, 1, 0, 16), "abcd") << unplayable;
        QTest::addRow("absurd sample rate")
            << wav(formatBody(1, 1, 2000000000, 16), "abcd") << unplayable;
        QTest::addRow("40-bit integers")
            << wav(formatBody(1, 1, 8000, 40), "abcdeabcde") << unplayable;
        QTest::addRow("16-bit floats") << wav(formatBody(3, 1, 8000, 16), "abcd") << unplayable;
        QTest::addRow("zero-bit samples") << wav(formatBody(1, 1, 8000, 0), "abcd") << unplayable;
        // The body of this chunk starts at offset 44, and 44 + 0xFFFFFFF0 would wrap to 28 in 32
        // bits, back inside the file. The jump must instead lead past the end, so that no data
        // chunk is found.
        QTest::addRow("a chunk size that jumps past the data")
            << riff(format + chunk("LIST", "xy", 0xFFFFFFF0) + chunk("data", "abcd")) << unplayable;
    }

    void refusesWhatItCannotPlay()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(WavDecoding::Outcome, outcome);
        const WavDecoding decoding = decodeWav(bytes);
        QCOMPARE(decoding.outcome, outcome);
        QVERIFY(decoding.sound.samples.isEmpty());
    }

    // Cut-off and damaged copies of real WAV files: every one is decoded or refused, and what is
    // decoded is whole frames of at most two channels at a sample rate an output can take.
    void survivesAnyBytes()
    {
        // Three different paths through the decoder: plain PCM, six float channels that need
        // mixing, and 24-bit stereo, whose 6-byte frames are easily cut in the middle.
        const QByteArray sources[] = {
            makeToneWav(440, 20, 8000),
            wav(extensibleBody(3, 6, 48000, 32), floats({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f})),
            wav(formatBody(1, 2, 11025, 24), QByteArray(60, '\x55')),
        };
        // The fixed seed gives the same damage on each run, so a failure can be repeated.
        QRandomGenerator random(20240808);
        for (const QByteArray &source : sources) {
            // Both ends are included: the empty file and the whole one.
            for (int length = 0; length <= source.size(); ++length)
                checkInvariants(decodeWav(source.left(length)));
            for (int round = 0; round < 3000; ++round) {
                QByteArray damaged = source;
                // One to six bytes are overwritten. Places may coincide and a byte may get its old
                // value, so a round can change fewer.
                const int changes = 1 + int(random.bounded(6));
                for (int i = 0; i < changes; ++i)
                    damaged[int(random.bounded(quint32(damaged.size())))] =
                        char(random.bounded(256));
                checkInvariants(decodeWav(damaged.left(int(random.bounded(damaged.size() + 1)))));
                // A failed check inside checkInvariants returns only from that function, so the
                // loop has to ask for itself whether to stop.
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    void cacheReadsAFileOnce()
    {
        const QString path = dir.filePath(QStringLiteral("Pling.lju"));
        writeAll(path, makeToneWav(880, 200));
        SoundCache cache;
        const WavDecoding first = cache.decode(path);
        const WavDecoding second = cache.decode(path);
        QCOMPARE(first.outcome, WavDecoding::Outcome::Decoded);
        // The second time shares the first decoding's samples instead of decoding anew.
        QCOMPARE(second.sound.samples.constData(), first.sound.samples.constData());
    }

    void cacheReadsAChangedFileAgain_data()
    {
        QTest::addColumn<int>("newMilliseconds");
        // The two rows change one thing each: the time stamp with the size kept, or the size with
        // the time stamp kept. Either alone must make the cache read the file again.
        QTest::addColumn<bool>("keepTime");
        QTest::addRow("new recording of the same length, later") << 300 << false;
        QTest::addRow("new recording of another length, same time stamp") << 500 << true;
    }

    void cacheReadsAChangedFileAgain()
    {
        QFETCH(int, newMilliseconds);
        QFETCH(bool, keepTime);
        const QString path = dir.filePath(QStringLiteral("ord.wav"));
        writeAll(path, makeToneWav(440, 300));
        SoundCache cache;
        const WavDecoding old = cache.decode(path);
        const QDateTime oldTime = QFileInfo(path).lastModified();

        writeAll(path, makeToneWav(660, newMilliseconds));
        QFile file(path);
        // Setting the time needs an open file, and ReadWrite keeps the content that WriteOnly
        // would truncate.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Set after the last write, which would otherwise replace the stamp. Two seconds are added
        // by hand because two quick writes could get the same time.
        QVERIFY(file.setFileTime(keepTime ? oldTime : oldTime.addSecs(2),
                                 QFileDevice::FileModificationTime));
        file.close();

        const WavDecoding fresh = cache.decode(path);
        QCOMPARE(fresh.outcome, WavDecoding::Outcome::Decoded);
        QCOMPARE(fresh.sound.samples, decodeWav(makeToneWav(660, newMilliseconds)).sound.samples);
        // Shows that the two recordings really differ; otherwise an outdated result would pass the
        // comparison above.
        QVERIFY(fresh.sound.samples != old.sound.samples);
    }

    void cacheOnFilesThatAreNotSounds_data()
    {
        QTest::addColumn<qint64>("size"); // -1: no file
        QTest::addColumn<WavDecoding::Outcome>("outcome");
        QTest::addRow("missing") << qint64(-1) << WavDecoding::Outcome::Unplayable;
        // One byte over the limit is the smallest size that must be turned away.
        QTest::addRow("too large to decode at once")
            << SoundCache::largestFile + 1 << WavDecoding::Outcome::OtherFormat;
    }

    void cacheOnFilesThatAreNotSounds()
    {
        QFETCH(qint64, size);
        QFETCH(WavDecoding::Outcome, outcome);
        const QString path = dir.filePath(QStringLiteral("stor.wav"));
        // The rows share one file name, so what another row left behind must go before the missing
        // file is tried.
        QFile::remove(path);
        if (size >= 0) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file starts as a valid WAV, so that its size and not its content is the reason
            // for the outcome.
            QVERIFY(file.write(makeToneWav(440, 100)) > 0);
            QVERIFY(file.resize(size)); // sparse: costs no disk space
        }
        SoundCache cache;
        QCOMPARE(cache.decode(path).outcome, outcome);
    }

private:
    // What must hold for a decoding of any bytes: a refusal carries no samples, and a success
    // carries at least one frame within the limits checked here. It is no slot, so the test runner
    // does not call it by itself.
    void checkInvariants(const WavDecoding &decoding)
    {
        if (decoding.outcome != WavDecoding::Outcome::Decoded) {
            QVERIFY(decoding.sound.samples.isEmpty());
            return;
        }
        const PcmSound &sound = decoding.sound;
        QVERIFY(sound.channels == 1 || sound.channels == 2);
        QVERIFY(sound.sampleRate >= 1000 && sound.sampleRate <= 384000);
        QVERIFY(sound.frames() > 0);
        // A frame is 2 bytes per channel, so a remainder would mean that half a frame was passed
        // on.
        QCOMPARE(sound.samples.size() % (2 * sound.channels), 0);
    }
};

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestWavSound)
#include "tst_wavsound.moc"
