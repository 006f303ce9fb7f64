// Decoding sound files into 16-bit samples: every format a teacher's sound may come in, with its
// layout, length and pitch; damaged files of each format; decoding on a thread, cancelled or cut
// at the longest length; and keeping decoded sounds by file until the file changes.
#include "decodedsound.h"
#include "sndfilewriter.h"
#include "soundcache.h"
#include "sounddecoder.h"
#include "soxconvert.h"
#include "testfiles.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sndfile.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <thread>
#include <vector>

using Frequencies = QList<double>;

namespace {

// Low byte first whatever the machine's own order, so 0x7FFF becomes ff 7f. Negative samples are
// passed through a cast: quint16(-60) is 0xFFC4 and becomes c4 ff.
QByteArray le16(quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 2);
}

QByteArray le32(quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

// MIDI numbers are big-endian. Narrower fields are cut from the end of the result: mid(2) leaves a
// 16-bit number and mid(1) a 24-bit one.
QByteArray be32(quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    return QByteArray(bytes, 4);
}

// ---- WAV files put together byte by byte, so that headers can say anything ----

QByteArray chunk(const char *id, const QByteArray &body)
{
    // The size field counts the body without its pad byte. A body of 9 bytes is written with size
    // 9 but takes 4 + 4 + 9 + 1 = 18 bytes.
    QByteArray bytes = QByteArray(id, 4) + le32(quint32(body.size())) + body;
    if (body.size() % 2)
        bytes.append('\0'); // the pad byte after an odd-sized chunk
    return bytes;
}

// Writes the 16 bytes of a plain WAV format chunk and checks nothing, so tests can ask for zero
// channels or an absurd rate. Sample width is rounded up to whole bytes: 24-bit stereo gives
// frames of 2 * 3 = 6 bytes.
QByteArray formatBody(quint16 encoding, int channels, int sampleRate, int bits)
{
    // The byte rate below is multiplied in 64 bits, because 2000000000 Hz times 2 bytes overflows
    // an int while the product still fits the unsigned 32-bit field.
    const int blockAlign = channels * ((bits + 7) / 8);
    return le16(encoding) + le16(quint16(channels)) + le32(quint32(sampleRate))
        + le32(quint32(qint64(sampleRate) * blockAlign)) + le16(quint16(blockAlign))
        + le16(quint16(bits));
}

// The RIFF size counts the four letters WAVE and both chunks, but not its own eight bytes. With a
// 16-byte format and no data it is 4 + 24 + 8 = 36, in a file of 44 bytes.
QByteArray wav(const QByteArray &format, const QByteArray &data)
{
    const QByteArray chunks = chunk("fmt ", format) + chunk("data", data);
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

// Copies the bit pattern of each value, so NaN and infinity reach the file as they are. The
// template argument chooses between 4 and 8 bytes a sample.
template <typename Float> QByteArray floatSamples(std::initializer_list<Float> values)
{
    QByteArray bytes;
    for (const Float value : values) {
        char raw[sizeof(Float)];
        std::memcpy(raw, &value, sizeof raw); // the machine is little-endian, as WAV is
        bytes.append(raw, sizeof raw);
    }
    return bytes;
}

// A 16-bit PCM WAV file of one tone per channel, written here rather than by the library that
// reads it.
QByteArray toneWav(int sampleRate, const Frequencies &perChannel, int milliseconds)
{
    const QList<float> samples = toneSamples(sampleRate, perChannel, milliseconds);
    QByteArray data;
    data.reserve(samples.size() * 2);
    // Scaling by 32767 maps 1.0 to 32767 and -1.0 to -32767, so samples within full scale fit 16
    // bits without clipping.
    for (const float sample : samples)
        data += le16(quint16(qint16(std::lround(sample * 32767.0))));
    // Encoding 1 is integer PCM. One frequency is given per channel, so the length of the list is
    // the channel count.
    return wav(formatBody(1, int(perChannel.size()), sampleRate, 16), data);
}

// ---- MIDI files ----

QByteArray variableLength(quint32 value)
{
    // Seven bits go into each byte, the highest group first, and every byte but the last has its
    // top bit set. 480 is 3 * 128 + 96 and becomes 83 60; zero still takes one byte.
    QByteArray bytes(1, char(value & 0x7F));
    while (value >>= 7)
        bytes.prepend(char(0x80 | (value & 0x7F)));
    return bytes;
}

// The bytes hold the event alone. midiFile puts the encoded delta in front of them, so the order
// of events in a list is their order in time.
struct MidiEvent
{
    quint32 delta; // ticks since the event before
    QByteArray bytes;
};

// Goes into the file header as the time division. At the default tempo of half a second a quarter
// note, 480 ticks take 500 ms.
constexpr int ticksPerQuarter = 480;

// A standard MIDI file of one track holding the events, closed by its end-of-track event.
QByteArray midiFile(const QList<MidiEvent> &events)
{
    // The track is built first because its length has to stand in front of it.
    QByteArray track;
    for (const MidiEvent &event : events)
        track += variableLength(event.delta) + event.bytes;
    // The end of the track follows the last event at once. A song that should end in a rest
    // therefore needs a late event to carry the delay; the tests use an empty text event, ff 01
    // 00.
    track += variableLength(0) + QByteArray::fromHex("ff2f00");
    // Format 0, one track, the ticks of a quarter note.
    const QByteArray header = QByteArray::fromHex("00000001") + be32(ticksPerQuarter).mid(2);
    // The header takes 14 bytes: four letters, a length of 6, then three 16-bit numbers for
    // format, track count and division. Tests that cut or overwrite the header count on these
    // positions.
    return "MThd" + be32(6) + header + "MTrk" + be32(quint32(track.size())) + track;
}

// The tempo field has 24 bits, so the largest value is 0xFFFFFF. 600000 becomes 09 27 c0 and means
// 60000000 / 600000 = 100 beats a minute. The delta is zero, so it takes effect where it stands in
// the list.
MidiEvent tempo(quint32 microsecondsPerQuarter)
{
    return {0, QByteArray::fromHex("ff5103") + be32(microsecondsPerQuarter).mid(1)};
}

// Status 90 is a note-on in the first channel. Key and velocity are data bytes and must stay below
// 128; the velocity is a fixed 100.
MidiEvent noteOn(quint32 delta, int key)
{
    return {delta, QByteArray::fromHex("90") + char(key) + char(100)};
}

// The delta is counted from the event before, so directly after the matching noteOn it is the
// length of the note.
MidiEvent noteOff(quint32 delta, int key)
{
    return {delta, QByteArray::fromHex("80") + char(key) + char(64)};
}

// Quarter notes one after another.
QList<MidiEvent> melody(const QList<int> &keys)
{
    // Each note starts on the tick where the one before it ends, so n keys last n * 480 ticks with
    // no gap between them.
    QList<MidiEvent> events;
    for (const int key : keys)
        events << noteOn(0, key) << noteOff(ticksPerQuarter, key);
    return events;
}

// Equal temperament around key 69 at 440 Hz, with twelve keys to a doubling. Key 72 gives 440 *
// 2^(3/12), about 523 Hz.
double keyFrequency(int key)
{
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

// ---- Measuring decoded sound ----

// Amplitude of one frequency in one channel over `count` frames from `from` (Goertzel with a Hann
// window), 1 for a full-scale sine.
double toneLevel(const PcmSound &sound, int channel, double frequency, qint64 from, qint64 count)
{
    // The samples are native 16-bit values with the channels interleaved. The range from `from` to
    // `from + count` must lie inside the sound, as nothing here checks it.
    const auto *samples = reinterpret_cast<const qint16 *>(sound.samples.constData());
    const double coefficient =
        2.0 * std::cos(2.0 * std::numbers::pi * frequency / sound.sampleRate);
    double previous = 0.0;
    double beforePrevious = 0.0;
    double windowSum = 0.0;
    for (qint64 i = 0; i < count; ++i) {
        // The window falls to zero at both ends, which keeps a loud tone from leaking into the
        // measurement of another frequency. The count must be above 1, or the division is by zero.
        const double window =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / (count - 1));
        windowSum += window;
        const double sample = samples[(from + i) * sound.channels + channel] / 32768.0;
        const double current = window * sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    // The squared magnitude at the frequency follows from the last two filter states alone, so no
    // sine or cosine is needed per sample.
    const double power = previous * previous + beforePrevious * beforePrevious
        - coefficient * previous * beforePrevious;
    // A sine of amplitude A gives a magnitude of A * windowSum / 2, so this scaling returns A
    // itself. Rounding can push a power near zero below it, and qMax keeps that from the square
    // root.
    return 2.0 * std::sqrt(qMax(0.0, power)) / windowSum;
}

// The loudest sample, full scale 1.
double peak(const PcmSound &sound)
{
    const auto *samples = reinterpret_cast<const qint16 *>(sound.samples.constData());
    // Kept as an int because the absolute value of -32768 does not fit 16 bits; that sample gives
    // a peak of exactly 1. An empty sound gives 0.
    int highest = 0;
    for (qsizetype i = 0; i < sound.samples.size() / 2; ++i)
        highest = qMax(highest, std::abs(int(samples[i])));
    return highest / 32768.0;
}

// Copies the samples out with the channels still interleaved, two bytes each, so a stereo frame is
// two neighbouring values in the list.
QList<qint16> samplesOf(const PcmSound &sound)
{
    const auto *data = reinterpret_cast<const qint16 *>(sound.samples.constData());
    return QList<qint16>(data, data + sound.samples.size() / 2);
}

// What any decoding must give, whatever the bytes: nothing, or whole frames of one or two
// channels at a rate an output takes, no longer than a sound may be.
bool wellFormed(const PcmSound &sound)
{
    // A refused file counts as well-formed. Callers that expect sound must check the frame count
    // themselves.
    if (sound.samples.isEmpty())
        return true;
    // The channel count is tested first, so the remainder further on is never taken by zero. The
    // rate limits are the ones the tests probe from both sides: 1000 and 384000 are accepted, 999
    // and 384001 refused.
    return (sound.channels == 1 || sound.channels == 2) && sound.sampleRate >= 1000
        && sound.sampleRate <= 384000 && sound.samples.size() % (2 * sound.channels) == 0
        && sound.frames() <= qint64(SoundDecoder::longestSeconds) * sound.sampleRate;
}

} // namespace

// The tests share one temporary folder, which is removed with the object. written replaces a file
// of the same name, while converted and encodedBySndfile reuse one that exists, so a name given to
// those two must always stand for the same sound.
class TestSoundDecoder : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString pathOf(const QString &name) const { return dir.filePath(name); }

    // Returns the full path, so a test row can create its file and name it in one expression.
    QString written(const QString &name, const QByteArray &bytes)
    {
        writeAll(pathOf(name), bytes);
        return pathOf(name);
    }

    // The tone WAV converted by SoX; empty (the test skips) when SoX cannot make it here.
    QString converted(const QString &name, const QByteArray &source, const QStringList &options)
    {
        const QString from = written(name + QStringLiteral(".source.wav"), source);
        const QString to = pathOf(name);
        // SoX runs only when the target is not there yet. When it is, the source and options of
        // this call have no effect on the result.
        if (!QFileInfo::exists(to) && !convertWithSox(from, to, options))
            return {};
        return to;
    }

    // The format is a combination of libsndfile's container and codec flags. An empty path tells
    // the test that this libsndfile cannot write the format, and the row is then skipped.
    QString encodedBySndfile(const QString &name, int format, int sampleRate,
                             const Frequencies &tones, int milliseconds)
    {
        const QString path = pathOf(name);
        if (!QFileInfo::exists(path)
            && !writeToneWithSndfile(path, format, sampleRate, tones, milliseconds))
            return {};
        return path;
    }

    static void requireSoundFont()
    {
        if (SoundDecoder::midiSoundFont().isEmpty())
            QSKIP("No General MIDI soundfont is installed (Debian: timgm6mb-soundfont)");
    }

private slots:
    // Exact 16-bit values from hand-made headers of every encoding a WAV file may hold.
    void decodesWavEncodingsExactly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        // Expected samples are listed frame by frame: in stereo left, right, left, right.
        QTest::addColumn<QList<qint16>>("samples");

        // Integer PCM keeps its full range, so 0x8000 must come out as -32768 and not be pulled in
        // to -32767 as float samples are.
        QTest::addRow("16-bit mono, the extremes")
            << wav(formatBody(1, 1, 44100, 16), le16(0) + le16(0x7FFF) + le16(0x8000) + le16(1))
            << 44100 << 1 << QList<qint16>{0, 32767, -32768, 1};
        // 8-bit samples are unsigned around 128 and become (value - 128) * 256: 80 gives 0, ff
        // gives 127 * 256 = 32512, 00 gives -32768 and 01 gives -32512.
        QTest::addRow("8-bit unsigned stereo")
            << wav(formatBody(1, 2, 22050, 8), QByteArray::fromHex("80ff0001")) << 22050 << 2
            << QList<qint16>{0, 32512, -32768, -32512};
        // The bytes 12 34 56 are 0x563412 in little-endian order, and dropping the lowest byte
        // leaves 0x5634. The nine data bytes also bring a pad byte, which must not turn into a
        // sample.
        QTest::addRow("24-bit keeps the top 16 bits")
            << wav(formatBody(1, 1, 48000, 24), QByteArray::fromHex("ffff7f000080123456")) << 48000
            << 1 << QList<qint16>{32767, -32768, 0x5634};
        QTest::addRow("32-bit integer")
            << wav(formatBody(1, 1, 8000, 32), QByteArray::fromHex("ffffff7f00000080")) << 8000 << 1
            << QList<qint16>{32767, -32768};
        // Encoding 3 is floating point, scaled by 32767 and rounded: 0.5 gives 16383.5 and so
        // 16384, -0.25 gives -8191.75 and so -8192. Full scale is symmetric, so -1 and everything
        // below it give -32767.
        QTest::addRow("32-bit float: scaled, not normalised, clipped, NaN silent")
            << wav(formatBody(3, 1, 44100, 32),
                   floatSamples<float>({0.5f, -0.25f, -1.0f, 2.0f, -3.0f,
                                        std::numeric_limits<float>::quiet_NaN(),
                                        std::numeric_limits<float>::infinity()}))
            << 44100 << 1 << QList<qint16>{16384, -8192, -32767, 32767, -32767, 0, 32767};
        QTest::addRow("64-bit float")
            << wav(formatBody(3, 1, 44100, 64), floatSamples<double>({0.25, -0.5, 1.5})) << 44100
            << 1 << QList<qint16>{8192, -16384, 32767};
        // The first frame averages 600 / 6 = 100 and the second -60 / 6 = -10. In the third the
        // sum is 196602, which overflows 16 bits, so the mix must add up in a wider type.
        QTest::addRow("six channels mixed to their average")
            << wav(formatBody(1, 6, 48000, 16),
                   le16(600) + le16(0) + le16(0) + le16(0) + le16(0) + le16(0) + le16(quint16(-60))
                       + le16(0) + le16(0) + le16(0) + le16(0) + le16(0) + le16(0x7FFF)
                       + le16(0x7FFF) + le16(0x7FFF) + le16(0x7FFF) + le16(0x7FFF) + le16(0x7FFF))
            << 48000 << 1 << QList<qint16>{100, -10, 32767};
        QTest::addRow("six float channels mixed") << wav(
            formatBody(3, 6, 48000, 32), floatSamples<float>({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}))
                                                  << 48000 << 1 << QList<qint16>{16384};
        // One frame at exactly the limit must pass; the refused files include the same header at
        // 999 Hz.
        QTest::addRow("lowest rate an output takes")
            << wav(formatBody(1, 1, 1000, 16), le16(5)) << 1000 << 1 << QList<qint16>{5};
        // 384000 / 48000 = 8, so each group of eight frames is averaged. The first group holds 5 +
        // 7 = 12 on the left, 12 / 8 = 1 with the fraction dropped, and 6 - 6 = 0 on the right.
        // The ninth frame is a group of its own and is divided by one, not eight.
        QTest::addRow("highest rate an output takes, brought down to 48000 Hz")
            << wav(formatBody(1, 2, 384000, 16),
                   le16(5) + le16(6) + le16(7) + le16(quint16(-6)) + QByteArray(6 * 4, '\0')
                       + le16(100) + le16(200))
            << 48000 << 2 << QList<qint16>{1, 0, 100, 200};
        // Three samples make one stereo frame and a half. The lone 3 has no right channel and must
        // not be paired with made-up data.
        QTest::addRow("a cut-off last frame is left out")
            << wav(formatBody(1, 2, 16000, 16), le16(1) + le16(2) + le16(3)) << 16000 << 2
            << QList<qint16>{1, 2};
    }

    void decodesWavEncodingsExactly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, sampleRate);
        QFETCH(int, channels);
        QFETCH(QList<qint16>, samples);

        // Each row overwrites the same file, so decodeSoundFile has to read the path anew at every
        // call.
        const PcmSound sound = decodeSoundFile(written(QStringLiteral("exakt.wav"), bytes));
        QCOMPARE(sound.sampleRate, sampleRate);
        QCOMPARE(sound.channels, channels);
        QCOMPARE(samplesOf(sound), samples);
    }

    // Real files from real encoders: layout, length, loudness and pitch of every channel.
    void decodesEveryFormat_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<int>("toleranceMs"); // lossy encoders pad the start and end
        QTest::addColumn<QList<Frequencies>>("tones"); // heard in each decoded channel
        QTest::addColumn<double>("amplitude"); // of each tone
        QTest::addColumn<double>("amplitudeTolerance");

        const Frequencies a440{440};
        const Frequencies stereo{440, 660};
        const Frequencies six{440, 550, 660, 770, 880, 990};
        const QByteArray monoWav = toneWav(44100, a440, 700);
        const QByteArray stereoWav = toneWav(48000, stereo, 600);

        QTest::addRow("WAV 16-bit mono")
            << written(QStringLiteral("mono16.wav"), monoWav) << 44100 << 1 << 700 << 1
            << QList<Frequencies>{a440} << 0.5 << 0.01;
        QTest::addRow("WAV 16-bit stereo, a tone in each channel")
            << written(QStringLiteral("stereo16.wav"), stereoWav) << 48000 << 2 << 600 << 1
            << QList<Frequencies>{{440}, {660}} << 0.5 << 0.01;
        // The amplitude tolerance is twice that of the 16-bit rows, since one 8-bit step is
        // already 1/128, about 0.008 of full scale.
        QTest::addRow("WAV 8-bit")
            << converted(QStringLiteral("mono8.wav"), monoWav,
                         {QStringLiteral("-b"), QStringLiteral("8")})
            << 44100 << 1 << 700 << 1 << QList<Frequencies>{a440} << 0.5 << 0.02;
        // Two source frames become one, so the rate halves while the 500 ms and both pitches stay
        // the same.
        QTest::addRow("WAV 24-bit stereo at 96000 Hz, brought down to 48000 Hz")
            << converted(QStringLiteral("stereo24.wav"), toneWav(96000, stereo, 500),
                         {QStringLiteral("-b"), QStringLiteral("24")})
            << 48000 << 2 << 500 << 1 << QList<Frequencies>{{440}, {660}} << 0.5 << 0.01;
        QTest::addRow("WAV 32-bit float at half scale")
            << converted(QStringLiteral("float32.wav"), monoWav,
                         {QStringLiteral("-e"), QStringLiteral("floating-point"),
                          QStringLiteral("-b"), QStringLiteral("32")})
            << 44100 << 1 << 700 << 1 << QList<Frequencies>{a440} << 0.5 << 0.01;
        // Averaging leaves each of the six tones at a sixth of its level, 0.5 / 6 or about 0.083,
        // and all six are expected in the single channel that remains.
        QTest::addRow("WAV with six channels, mixed to one")
            << converted(QStringLiteral("six.wav"), toneWav(48000, six, 500),
                         {QStringLiteral("-b"), QStringLiteral("24")})
            << 48000 << 1 << 500 << 1 << QList<Frequencies>{six} << 0.5 / 6 << 0.01;
        // FLAC loses nothing, so it is held to the same narrow tolerances as WAV.
        QTest::addRow("FLAC 24-bit stereo")
            << converted(QStringLiteral("stereo.flac"), stereoWav,
                         {QStringLiteral("-b"), QStringLiteral("24")})
            << 48000 << 2 << 600 << 1 << QList<Frequencies>{{440}, {660}} << 0.5 << 0.01;
        QTest::addRow("Ogg Vorbis mono at 22050 Hz")
            << converted(QStringLiteral("mono.ogg"), toneWav(22050, a440, 800), {}) << 22050 << 1
            << 800 << 5 << QList<Frequencies>{a440} << 0.5 << 0.05;
        QTest::addRow("Ogg Vorbis stereo")
            << converted(QStringLiteral("stereo.ogg"), stereoWav, {}) << 48000 << 2 << 600 << 5
            << QList<Frequencies>{{440}, {660}} << 0.5 << 0.05;
        QTest::addRow("Opus") << encodedBySndfile(QStringLiteral("mono.opus"),
                                                  SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, a440, 900)
                              << 48000 << 1 << 900 << 60 << QList<Frequencies>{a440} << 0.5 << 0.05;
        // Without a gapless header the encoder's delay and padding stay in the sound.
        QTest::addRow("MP3 with an ID3 tag, no gapless header")
            << QStringLiteral(MIRV_TEST_DATA "/ton-660.mp3") << 22050 << 1 << 1022 << 100
            << QList<Frequencies>{{660}} << 0.5 << 0.05;
        // The tones differ between the channels, so a decoder that swapped or merged them would
        // fail here even though rate and length were right.
        QTest::addRow("MP3 stereo")
            << encodedBySndfile(QStringLiteral("stereo.mp3"),
                                SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, stereo, 1000)
            << 44100 << 2 << 1000 << 60 << QList<Frequencies>{{440}, {660}} << 0.5 << 0.05;
    }

    void decodesEveryFormat()
    {
        QFETCH(QString, path);
        QFETCH(int, sampleRate);
        QFETCH(int, channels);
        QFETCH(int, milliseconds);
        QFETCH(int, toleranceMs);
        QFETCH(QList<Frequencies>, tones);
        QFETCH(double, amplitude);
        QFETCH(double, amplitudeTolerance);
        // An empty path comes from an encoder that could not write the file, so it says nothing
        // about the decoder.
        if (path.isEmpty())
            QSKIP("This format cannot be written here");

        const PcmSound sound = decodeSoundFile(path);
        QCOMPARE(sound.sampleRate, sampleRate);
        QCOMPARE(sound.channels, channels);
        QVERIFY2(std::abs(sound.durationMs() - milliseconds) <= toleranceMs,
                 qPrintable(QStringLiteral("%1 ms").arg(sound.durationMs())));

        // A tenth of a second from the middle, away from the fades and an encoder's padding.
        const qint64 from = sound.frames() / 2;
        // A tenth of a second separates frequencies some tens of hertz apart, and the tones lie at
        // least 110 Hz from each other. The shortest files last 500 ms, so 250 ms remain after the
        // middle and the range stays inside the sound.
        const qint64 count = sampleRate / 10;
        // The rows must give one list of tones per decoded channel, since the list is indexed by
        // channel.
        for (int channel = 0; channel < channels; ++channel) {
            for (const double frequency : tones[channel]) {
                const double level = toneLevel(sound, channel, frequency, from, count);
                QVERIFY2(std::abs(level - amplitude) <= amplitudeTolerance,
                         qPrintable(QStringLiteral("channel %1, %2 Hz at %3")
                                        .arg(channel)
                                        .arg(frequency)
                                        .arg(level)));
            }
            // The other channel's tone stays out of this one.
            for (int other = 0; other < channels; ++other) {
                // In a mono sound the only channel is compared with itself, each tone is its own,
                // and nothing is measured.
                for (const double frequency : tones[other]) {
                    if (tones[channel].contains(frequency))
                        continue;
                    const double level = toneLevel(sound, channel, frequency, from, count);
                    // The limit is 0.03 and not zero, which leaves room for the noise of lossy
                    // encoders but is far below the 0.5 of a tone in the wrong channel.
                    QVERIFY2(
                        level < 0.03,
                        qPrintable(
                            QStringLiteral("channel %1 hears %2 Hz").arg(channel).arg(frequency)));
                }
            }
        }
    }

    // Songs rendered with the General MIDI soundfont: stereo at 44100 Hz, as long as the song and
    // its ring-out, with the melody's notes at their pitches.
    void rendersMidi_data()
    {
        QTest::addColumn<QByteArray>("song");
        // Length up to the last event, without the ring-out that the decoder adds after it.
        QTest::addColumn<int>("songMs");
        QTest::addColumn<QList<int>>("keys"); // a quarter note each from the start

        const QList<int> tune{69, 72, 69, 76}; // A4, C5, A4, E5
        // 600000 microseconds a quarter note give 600 ms for each of the four notes, 2400 ms in
        // all.
        QTest::addRow("a tune at 100 beats a minute")
            << midiFile(QList<MidiEvent>{tempo(600000)} + melody(tune)) << 4 * 600 << tune;
        // Without a tempo event a MIDI file plays at 500 ms a quarter note, so the same tune takes
        // 2000 ms.
        QTest::addRow("a tune at the default 120 beats a minute")
            << midiFile(melody(tune)) << 4 * 500 << tune;
        // An organ never falls silent by itself.
        QTest::addRow("an organ note left on")
            << midiFile({{0, QByteArray::fromHex("c013")},
                         noteOn(0, 69),
                         {2 * ticksPerQuarter, QByteArray::fromHex("ff0100")}})
            << 2 * 500 << QList<int>{69};
        // Controller 64 at 127 presses the pedal and nothing releases it, so the note goes on
        // after its note-off. The sound must still end within the time allowed for the ring-out.
        QTest::addRow("the sustain pedal held at the end")
            << midiFile(QList<MidiEvent>{{0, QByteArray::fromHex("b0407f")}} + melody({72})) << 500
            << QList<int>{72};
    }

    void rendersMidi()
    {
        QFETCH(QByteArray, song);
        QFETCH(int, songMs);
        QFETCH(QList<int>, keys);
        requireSoundFont();

        const PcmSound sound = decodeSoundFile(written(QStringLiteral("sång.mid"), song));
        QCOMPARE(sound.sampleRate, 44100);
        QCOMPARE(sound.channels, 2);
        // The song whole, then at most one second for its last notes to ring out, cut where the
        // ring-out has become silent; the song's end is noticed at the end of a block of a tenth
        // of a second.
        QVERIFY2(sound.durationMs() >= songMs + 100 && sound.durationMs() <= songMs + 1000 + 150,
                 qPrintable(QStringLiteral("%1 ms").arg(sound.durationMs())));
        // FluidSynth's gain leaves room for many voices: one note peaks at a few percent.
        QVERIFY2(peak(sound) > 0.01, "the song is silent");

        // Each quarter note's own key is the loudest of the song's keys while it plays.
        const qint64 quarter = qint64(sound.sampleRate) * songMs / 1000 / keys.size();
        for (qsizetype note = 0; note < keys.size(); ++note) {
            // Measuring starts a fifth into the note and covers three fifths of it, away from the
            // attack, the release and the tail of the note before.
            const qint64 from = note * quarter + quarter / 5;
            const qint64 count = quarter * 3 / 5;
            const double own = toneLevel(sound, 0, keyFrequency(keys[note]), from, count);
            QVERIFY2(own > 0.002, qPrintable(QStringLiteral("note %1 not heard").arg(note)));
            // The tune has A4 twice, so keys are compared by value and not by position; otherwise
            // the note would have to be ten times louder than itself. A song of one key has
            // nothing to compare with.
            for (const int other : keys) {
                if (other == keys[note])
                    continue;
                const double level = toneLevel(sound, 0, keyFrequency(other), from, count);
                QVERIFY2(own > 10 * level,
                         qPrintable(QStringLiteral("note %1: key %2 at %3, key %4 at %5")
                                        .arg(note)
                                        .arg(keys[note])
                                        .arg(own)
                                        .arg(other)
                                        .arg(level)));
            }
        }
    }

    void refusesWhatIsNoSound_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("exists");

        // Left uninitialized because the generator fills it completely, 4096 / 4 = 1024 words. The
        // fixed seed gives the same bytes in each run, so a failure can be repeated.
        QByteArray noise(4096, Qt::Uninitialized);
        QRandomGenerator random(20240917);
        random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        // The first 14 bytes are the whole MIDI header, which promises a track that does not
        // follow.
        const QByteArray header = midiFile({}).left(14);

        // The missing and the empty file both have no bytes; the second column tells them apart.
        QTest::addRow("missing file") << QByteArray() << false;
        QTest::addRow("empty file") << QByteArray() << true;
        QTest::addRow("random bytes") << noise << true;
        QTest::addRow("text") << QByteArray("Hej, det här är inget ljud.\n").repeated(50) << true;
        QTest::addRow("MIDI header only") << header << true;
        QTest::addRow("MIDI header followed by junk") << header + noise << true;
        // Bytes 10 and 11 hold the track count, after four letters, four bytes of length and two
        // of format.
        QTest::addRow("MIDI header claiming no tracks")
            << QByteArray(midiFile(melody({60}))).replace(10, 2, QByteArray(2, '\0')) << true;
        // Overwrites format and track count together: format 1, which allows several tracks, with
        // two of them claimed.
        QTest::addRow("MIDI header claiming a second track that is not there")
            << QByteArray(midiFile(melody({60}))).replace(8, 4, QByteArray::fromHex("00010002"))
            << true;
        QTest::addRow("WAV at an absurd rate")
            << wav(formatBody(1, 1, 2000000000, 16), QByteArray(400, '\1')) << true;
        QTest::addRow("WAV at rate 0")
            << wav(formatBody(1, 1, 0, 16), QByteArray(400, '\1')) << true;
        QTest::addRow("WAV just below the lowest rate")
            << wav(formatBody(1, 1, 999, 16), QByteArray(400, '\1')) << true;
        QTest::addRow("WAV just above the highest rate")
            << wav(formatBody(1, 1, 384001, 16), QByteArray(400, '\1')) << true;
        // With no channels the frame size in the header is 0, which a decoder must catch before it
        // divides by it.
        QTest::addRow("WAV with no channels")
            << wav(formatBody(1, 0, 44100, 16), QByteArray(400, '\1')) << true;
        QTest::addRow("WAV with no samples") << wav(formatBody(1, 1, 44100, 16), {}) << true;
        // Zero bits round to zero bytes, so the frame size is 0 here although there is one
        // channel.
        QTest::addRow("WAV with zero-bit samples")
            << wav(formatBody(1, 1, 44100, 0), QByteArray(400, '\1')) << true;
    }

    void refusesWhatIsNoSound()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, exists);
        const QString path = pathOf(QStringLiteral("inget ljud.wav"));
        // The rows share one path. Without this the row for a missing file could find what the row
        // before it wrote. The name ends in .wav for the MIDI bytes too.
        QFile::remove(path);
        if (exists)
            writeAll(path, bytes);

        DecodedSound sound;
        // Both ways of decoding are tried on the same file: decodeInto must report the failure in
        // its state, and decodeSoundFile by returning no frames.
        decodeInto(sound, path);
        QCOMPARE(sound.state(), DecodedSound::State::Failed);
        QCOMPARE(sound.size(), 0);
        QCOMPARE(decodeSoundFile(path).frames(), 0);
    }

    // Cut-off and damaged copies of a file of each format: every one is refused or decoded into
    // well-formed samples, and a cut-off copy is never longer than the whole file.
    void survivesDamagedFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("rounds"); // of random damage
        QTest::addColumn<int>("toleranceMs"); // a cut-off lossy file may decode a little longer

        // Only 400 frames, so the file has 844 bytes and stays cheap to decode again in each of
        // the many rounds.
        const QByteArray shortTone = toneWav(8000, {440}, 50);
        QTest::addRow("WAV 16-bit")
            << written(QStringLiteral("skadad.wav"), shortTone) << 1500 << 0;
        QTest::addRow("WAV 32-bit float, six channels") << converted(
            QStringLiteral("skadad-float.wav"), toneWav(11025, {440, 550, 660, 770, 880, 990}, 20),
            {QStringLiteral("-e"), QStringLiteral("floating-point"), QStringLiteral("-b"),
             QStringLiteral("32")}) << 1000 << 0;
        QTest::addRow("FLAC") << converted(QStringLiteral("skadad.flac"),
                                           toneWav(8000, {440, 660}, 100), {})
                              << 600 << 0;
        // Damage can hit the compressed data as well as the headers, and one decoding costs more
        // than for WAV, so there are fewer rounds.
        QTest::addRow("Ogg Vorbis")
            << converted(QStringLiteral("skadad.ogg"), toneWav(8000, {440}, 100), {}) << 400 << 0;
        QTest::addRow("Opus") << encodedBySndfile(QStringLiteral("skadad.opus"),
                                                  SF_FORMAT_OGG | SF_FORMAT_OPUS, 8000, {440}, 100)
                              << 400 << 30;
        QTest::addRow("MP3") << encodedBySndfile(
            QStringLiteral("skadad.mp3"), SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 8000, {440},
            200) << 400 << 60;
        QTest::addRow("MP3 with an ID3 tag")
            << QStringLiteral(MIRV_TEST_DATA "/ton-660.mp3") << 300 << 60;
        // Each MIDI file opens a synthesizer with its soundfont: fewer rounds.
        QTest::addRow("MIDI") << written(
            QStringLiteral("skadad.mid"),
            midiFile(QList<MidiEvent>{tempo(200000)} + melody({60, 64, 67})))
                              << 40 << 150;
    }

    void survivesDamagedFiles()
    {
        QFETCH(QString, path);
        QFETCH(int, rounds);
        QFETCH(int, toleranceMs);
        if (path.isEmpty())
            QSKIP("This format cannot be written here");
        const QByteArray whole = readAll(path);
        if (whole.startsWith("MThd"))
            requireSoundFont();
        const PcmSound original = decodeSoundFile(path);
        // The undamaged file must decode, or comparing its rate and length with those of the
        // copies would mean nothing.
        QVERIFY(original.frames() > 0);
        const QString damagedPath = pathOf(QStringLiteral("skadad kopia"));

        // Every length through the headers, then lengths spread over the rest.
        const int midiCuts = 24;
        // MIDI files are cut at about 24 lengths, as each decoding is slow; for the other formats
        // the step is one byte.
        const qsizetype step =
            whole.startsWith("MThd") ? qMax<qsizetype>(1, whole.size() / midiCuts) : 1;
        QList<qsizetype> lengths;
        for (qsizetype length = 0; length < qMin<qsizetype>(whole.size(), 160); length += step)
            lengths << length;
        // Steps of a sixtieth of the file. For 844 bytes that is 14, giving 49 more cuts after the
        // first 160. Neither loop reaches the full length, so each copy really lacks something.
        for (qsizetype length = 160; length < whole.size(); length += qMax(1, whole.size() / 60))
            lengths << length;
        for (const qsizetype length : std::as_const(lengths)) {
            writeAll(damagedPath, whole.left(length));
            const PcmSound cut = decodeSoundFile(damagedPath);
            QVERIFY2(wellFormed(cut), qPrintable(QStringLiteral("cut at %1").arg(length)));
            // An empty result is a refusal and has no rate to compare. A cut copy that does decode
            // still has its header and must agree with the original.
            if (cut.frames() > 0) {
                QCOMPARE(cut.sampleRate, original.sampleRate);
                QVERIFY2(cut.durationMs() <= original.durationMs() + toleranceMs,
                         qPrintable(QStringLiteral("cut at %1: %2 ms of %3")
                                        .arg(length)
                                        .arg(cut.durationMs())
                                        .arg(original.durationMs())));
            }
        }

        // A fixed seed makes the rounds repeat, so the number in a failure message leads back to
        // the same damage as long as the file's bytes are the same.
        QRandomGenerator random(20240918);
        for (int round = 0; round < rounds; ++round) {
            QByteArray damaged = whole;
            const int changes = 1 + int(random.bounded(8));
            // One to eight bytes are overwritten and the size stays the same. A position may come
            // up twice, and a new byte may happen to equal the old one.
            for (int i = 0; i < changes; ++i)
                damaged[random.bounded(int(damaged.size()))] = char(random.bounded(256));
            writeAll(damagedPath, damaged);
            const PcmSound sound = decodeSoundFile(damagedPath);
            // Only the form is checked. Damage to a header may validly change the rate, the
            // channels or the length, so comparing with the original would be wrong here.
            QVERIFY2(wellFormed(sound), qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }

    void decodedSoundHoldsTheWholeFile()
    {
        const QString path = written(QStringLiteral("hel.wav"), toneWav(16000, {440, 660}, 300));
        DecodedSound sound;
        decodeInto(sound, path);
        QCOMPARE(sound.state(), DecodedSound::State::Complete);
        QCOMPARE(sound.sampleRate(), 16000);
        QCOMPARE(sound.channels(), 2);
        // 300 ms at 16000 Hz are 4800 frames of 4 bytes, 19200 bytes. The size counts bytes, not
        // frames or samples.
        QCOMPARE(sound.size(), 16000 * 3 / 10 * 4);
        // What a player copies out in pieces is the file's sound.
        const PcmSound whole = sound.whole();
        QByteArray copied(whole.samples.size(), Qt::Uninitialized);
        qsizetype at = 0;
        // copy returns how many bytes it delivered, and 0 at the end stops the loop. The size is
        // not a multiple of 1000, so the last piece is shorter than what is asked for.
        while (const qsizetype got = sound.copy(at, copied.data() + at, 1000))
            at += got;
        QCOMPARE(at, whole.samples.size());
        QCOMPARE(copied, whole.samples);
        // A position beyond the end delivers nothing instead of failing, so a reader that has run
        // past the end needs no check of its own.
        QCOMPARE(sound.copy(whole.samples.size() + 10, copied.data(), 100), 0);
    }

    void longSoundIsCutAtTheLongestLength()
    {
        // Ten seconds over the longest length, at a low rate: cheap to make and decode. A quiet
        // square wave, since silence would end the sound early.
        constexpr int rate = 8000;
        // One period is 20 samples, 400 Hz at this rate, so rate / 20 periods fill a second.
        const QByteArray square =
            (le16(100).repeated(10) + le16(quint16(-100)).repeated(10))
                .repeated(qsizetype(SoundDecoder::longestSeconds + 10) * rate / 20);
        const QString path =
            written(QStringLiteral("lång.wav"), wav(formatBody(1, 1, rate, 16), square));
        DecodedSound sound;
        decodeInto(sound, path);
        // Reaching the limit is a normal end: the sound is Complete, not Failed, and holds exactly
        // the longest length at two bytes a frame.
        QCOMPARE(sound.state(), DecodedSound::State::Complete);
        QCOMPARE(sound.size(), qsizetype(SoundDecoder::longestSeconds) * rate * 2);
    }

    // Files that claim, or hold, far more sound than a word has: what is decoded stays within
    // the bounds of a sound in rate, size and length, and ends where the sound falls silent.
    void decodedSoundIsBounded_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("midi");
        QTest::addColumn<int>("sampleRate");
        // Rows that know the exact length give the same number for shortest and longest.
        QTest::addColumn<int>("shortestMs");
        QTest::addColumn<int>("longestMs");

        // The header promises 384000 Hz in stereo for far longer than the longest sound; the
        // file is as large as a WAV file can be, and empty (sparse), so silent.
        const QString sparse = pathOf(QStringLiteral("gles.wav"));
        // A header without data is 44 bytes and ends in a data size of 0. The first 40 are kept
        // and a size close to the 32-bit limit is written in its place.
        writeAll(sparse, wav(formatBody(1, 2, 384000, 16), {}).left(40) + le32(0xFFFFFF00));
        {
            // Growing the file after the header adds only zeros, which a file system with sparse
            // files need not store. The block closes the file before it is decoded.
            QFile file(sparse);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.resize(qint64(0xFFFFFF00) + 44));
        }
        // Eight source frames give one decoded frame, so the rate is 48000. The sound is silent
        // from its start and must stop after exactly the silence that ends a sound.
        QTest::addRow("WAV at 384000 Hz over a sparse 4 GB file")
            << sparse << false << 48000 << SoundDecoder::endSilenceMs << SoundDecoder::endSilenceMs;

        // Loud from start to end, and larger than a sound may be before it is as long.
        constexpr int loudSeconds = 360;
        // The pattern is 40 samples, or 20 stereo frames. Repeated 360 * 48000 * 2 / 40 = 864000
        // times at 80 bytes, it gives 69120000 bytes.
        const QByteArray loud = (le16(3000).repeated(20) + le16(quint16(-3000)).repeated(20))
                                    .repeated(qsizetype(loudSeconds) * 48000 * 2 / 40);
        // The size limit turned into time: four bytes a stereo frame, 48000 frames a second. The
        // sound must stop at this length, before its six minutes are over.
        const int largestMs = int(SoundDecoder::largestBytes / 4 * 1000 / 48000);
        QTest::addRow("loud stereo at 48000 Hz for six minutes")
            << written(QStringLiteral("stor.wav"), wav(formatBody(1, 2, 48000, 16), loud)) << false
            << 48000 << largestMs << largestMs;

        // A second of a tone, then a quarter of an hour of digital silence.
        const QString flac = pathOf(QStringLiteral("tyst.flac"));
        if (!QFileInfo::exists(flac)) {
            // One second of tone; the resize then pads with zeros to 901 seconds, 7208000 mono
            // samples. Silence compresses well, so the FLAC file stays small.
            QList<float> toneThenSilence = toneSamples(8000, {440}, 1000);
            toneThenSilence.resize(qsizetype(8000) * (1 + 15 * 60), 0.0f);
            SF_INFO info{};
            info.samplerate = 8000;
            info.channels = 1;
            info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
            SNDFILE *file = sf_open(QFile::encodeName(flac).constData(), SFM_WRITE, &info);
            QVERIFY(file);
            QCOMPARE(sf_writef_float(file, toneThenSilence.constData(), toneThenSilence.size()),
                     sf_count_t(toneThenSilence.size()));
            // Closing writes out what the library still holds, so its result is checked before the
            // file is used.
            QCOMPARE(sf_close(file), 0);
        }
        // The silence is counted from the end of the tone, so the sound lasts a second more than
        // endSilenceMs. The 50 ms either way allow for the end being found in blocks.
        QTest::addRow("FLAC: a tone, then a quarter of an hour of silence")
            << flac << false << 8000 << 1000 + SoundDecoder::endSilenceMs - 50
            << 1000 + SoundDecoder::endSilenceMs + 50;

        // A note, and the end of the song as late as a MIDI file can put it: four hours at the
        // default tempo.
        QTest::addRow("MIDI: a note, then an enormous delta")
            << written(QStringLiteral("fördröjd.mid"),
                       midiFile(melody({69})
                                + QList<MidiEvent>{{0x0FFFFFFF, QByteArray::fromHex("ff0100")}}))
            << true << 44100 << 500 << 500 + 1000 + SoundDecoder::endSilenceMs + 150;
        // A short note at the slowest tempo there is (a quarter note lasts almost 17 s), and the
        // song's end a hundred quarter notes later.
        QTest::addRow("MIDI: the slowest tempo")
            << written(QStringLiteral("långsam.mid"),
                       midiFile({tempo(0xFFFFFF),
                                 noteOn(0, 69),
                                 noteOff(1, 69),
                                 {100 * ticksPerQuarter, QByteArray::fromHex("ff0100")}}))
            << true << 44100 << 30 << 30 + 1000 + SoundDecoder::endSilenceMs + 150;
    }

    void decodedSoundIsBounded()
    {
        QFETCH(QString, path);
        QFETCH(bool, midi);
        QFETCH(int, sampleRate);
        QFETCH(int, shortestMs);
        QFETCH(int, longestMs);
        if (midi)
            requireSoundFont();

        DecodedSound sound;
        decodeInto(sound, path);
        QCOMPARE(sound.state(), DecodedSound::State::Complete);
        const PcmSound decoded = sound.whole();
        QVERIFY(wellFormed(decoded));
        QCOMPARE(decoded.sampleRate, sampleRate);
        // wellFormed limits the length in seconds but not the memory, which needs this check of
        // its own.
        QVERIFY2(decoded.samples.size() <= SoundDecoder::largestBytes,
                 qPrintable(QStringLiteral("%1 bytes").arg(decoded.samples.size())));
        QVERIFY2(decoded.durationMs() >= shortestMs && decoded.durationMs() <= longestMs,
                 qPrintable(QStringLiteral("%1 ms").arg(decoded.durationMs())));
    }

    void cancelledDecodingStopsEarly_data()
    {
        QTest::addColumn<bool>("midi");
        QTest::addColumn<bool>("cancelFirst");
        QTest::addRow("WAV cancelled before it starts") << false << true;
        QTest::addRow("MIDI cancelled while it renders") << true << false;
    }

    void cancelledDecodingStopsEarly()
    {
        // The two flags select when cancel is called: before decoding has begun, or from another
        // thread after the first samples have arrived.
        QFETCH(bool, midi);
        QFETCH(bool, cancelFirst);
        QString path;
        if (midi) {
            requireSoundFont();
            // A single note, then nine minutes of rest: long to render, small to write.
            path = written(QStringLiteral("lång.mid"),
                           midiFile(melody({69})
                                    + QList<MidiEvent>{{9 * 60 * 2 * ticksPerQuarter,
                                                        QByteArray::fromHex("ff0100")}}));
        } else {
            path = written(QStringLiteral("avbruten.wav"), toneWav(8000, {440}, 5000));
        }
        // Bytes of the sound if nothing stopped it. The song counts as nine minutes and a second
        // of ring-out, 541 s of 16-bit stereo; the WAV is 5 * 8000 * 2 = 80000 bytes.
        const qsizetype wholeSize = midi ? qsizetype(541) * 44100 * 4 : 5 * 8000 * 2;

        DecodedSound sound;
        if (cancelFirst)
            sound.cancel();
        // The thread works on the sound and path of this function by reference, so it must be
        // joined before they go out of scope.
        std::thread decoding([&sound, &path] { decodeInto(sound, path); });
        if (!cancelFirst) {
            QElapsedTimer waited;
            waited.start();
            // Waits for the first samples so that the cancel falls in the middle of the work. The
            // wait also ends if decoding stops by itself or after ten seconds, so the test cannot
            // hang here.
            while (sound.size() == 0 && sound.state() == DecodedSound::State::Decoding
                   && waited.elapsed() < 10000)
                std::this_thread::yield();
            sound.cancel();
        }
        decoding.join();
        // A cancelled sound ends as Failed, even if some samples were already delivered, so nobody
        // takes it for the whole sound.
        QCOMPARE(sound.state(), DecodedSound::State::Failed);
        // Some blocks may still be added before the decoder notices the cancel; under a tenth of
        // the sound shows that it did not run to the end.
        QVERIFY2(sound.size() < wholeSize / 10,
                 qPrintable(QStringLiteral("%1 of %2 bytes").arg(sound.size()).arg(wholeSize)));
        if (cancelFirst)
            QCOMPARE(sound.size(), 0);
    }

    // Word sounds and cues are decoded two at a time, and MIDI files among them: songs and
    // damaged files that FluidSynth gives up on while its soundfont is loaded elsewhere.
    void midiDecodesOnSeveralThreadsAtOnce()
    {
        requireSoundFont();
        // Two quarter notes at the default tempo last 1000 ms, the least that is accepted below as
        // a heard song.
        const QString song = written(QStringLiteral("samtidig.mid"), midiFile(melody({69, 72})));
        const QString damaged = written(QStringLiteral("samtidig skadad.mid"),
                                        QByteArray("MThd").append(QByteArray(200, '\x7f')));
        constexpr int threads = 4;
        constexpr int rounds = 6;
        // The threads only count, and the comparisons are made after the join: a failing QCOMPARE
        // inside a thread would merely return from its function. The counters are atomic because
        // the threads add to them at the same time.
        std::atomic<int> songsHeard{0};
        std::atomic<int> damagedRefused{0};
        std::vector<std::thread> decoding;
        for (int thread = 0; thread < threads; ++thread) {
            // The thread number is captured by value because the loop goes on changing it. What is
            // captured by reference outlives the threads, which are joined in this function.
            decoding.emplace_back([&, thread] {
                for (int round = 0; round < rounds; ++round) {
                    // Neighbouring threads start with different files, and each thread swaps the
                    // order every round, so refusing a damaged file tends to coincide with
                    // rendering a song.
                    const bool damagedFirst = (thread + round) % 2 == 0;
                    for (const bool isDamaged : {damagedFirst, !damagedFirst}) {
                        const PcmSound sound = decodeSoundFile(isDamaged ? damaged : song);
                        if (isDamaged && sound.frames() == 0)
                            ++damagedRefused;
                        if (!isDamaged && sound.durationMs() >= 2 * 500)
                            ++songsHeard;
                    }
                }
            });
        }
        for (std::thread &thread : decoding)
            thread.join();
        // Four threads with six rounds each must give 24 heard songs and 24 refusals; one lost
        // decoding is enough to fail.
        QCOMPARE(songsHeard.load(), threads * rounds);
        QCOMPARE(damagedRefused.load(), threads * rounds);
    }

    void cacheFindsAnUnchangedFile()
    {
        const QString path = written(QStringLiteral("Pling.wav"), toneWav(22050, {880}, 200));
        auto sound = std::make_shared<DecodedSound>();
        decodeInto(*sound, path);
        SoundCache cache;
        QCOMPARE(cache.find(path), nullptr);
        cache.keep(path, sound);
        // Pointers are compared, so the cache must hand out the very object it was given and not a
        // copy. The second find shows that a hit does not remove the sound.
        QCOMPARE(cache.find(path), sound);
        QCOMPARE(cache.find(path), sound);
        // The same file by another way of writing its path.
        QCOMPARE(cache.find(dir.path() + QStringLiteral("/./Pling.wav")), sound);
        QCOMPARE(cache.find(pathOf(QStringLiteral("Plong.wav"))), nullptr);
    }

    void cacheMissesAChangedFile_data()
    {
        QTest::addColumn<int>("newMilliseconds");
        QTest::addColumn<int>("secondsLater");
        // Each row changes one of the two signs of a new file. Here the length is the same, so the
        // size is equal and only the time differs; in the next row it is the other way round.
        QTest::addRow("new sound of the same size, later") << 300 << 2;
        QTest::addRow("new sound of another size, same time") << 500 << 0;
    }

    void cacheMissesAChangedFile()
    {
        QFETCH(int, newMilliseconds);
        QFETCH(int, secondsLater);
        const QString path = written(QStringLiteral("ord.wav"), toneWav(22050, {440}, 300));
        auto old = std::make_shared<DecodedSound>();
        decodeInto(*old, path);
        SoundCache cache;
        cache.keep(path, old);
        // Read before the file is overwritten, since writing gives it a new time.
        const QDateTime oldTime = QFileInfo(path).lastModified();

        writeAll(path, toneWav(22050, {660}, newMilliseconds));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The time is set after the new contents are written, or the writing would replace it.
        // With 0 seconds the new file gets the old one's time back, which leaves the size as the
        // only difference.
        QVERIFY(file.setFileTime(oldTime.addSecs(secondsLater), QFileDevice::FileModificationTime));
        file.close();
        // Makes sure the file system stored the time as asked, so that the row tests the case it
        // is named for.
        QCOMPARE(QFileInfo(path).lastModified() == oldTime, secondsLater == 0);

        QCOMPARE(cache.find(path), nullptr);
        auto fresh = std::make_shared<DecodedSound>();
        decodeInto(*fresh, path);
        // Keeping a sound under a path that has an outdated entry must make the new one the
        // answer.
        cache.keep(path, fresh);
        QCOMPARE(cache.find(path), fresh);
    }

    void cacheKeepsOnlyCompleteSoundsOfAModestSize_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("kept");
        // A quarter of the cache's 32 MB is the most one sound may take.
        QTest::addRow("complete, as large as may be kept") << QStringLiteral("largest") << true;
        // One stereo frame is four bytes, so this is the smallest step above the limit.
        QTest::addRow("complete, one frame too large") << QStringLiteral("too large") << false;
        QTest::addRow("still decoding") << QStringLiteral("decoding") << false;
        QTest::addRow("failed") << QStringLiteral("failed") << false;
        QTest::addRow("cancelled after some blocks") << QStringLiteral("cancelled") << false;
    }

    void cacheKeepsOnlyCompleteSoundsOfAModestSize()
    {
        QFETCH(QString, kind);
        QFETCH(bool, kept);
        const QString path = written(QStringLiteral("ljud.wav"), toneWav(8000, {440}, 100));
        constexpr qsizetype largest = 8 * 1024 * 1024;

        std::shared_ptr<DecodedSound> sound;
        PcmSound pcm;
        pcm.sampleRate = 44100;
        pcm.channels = 2;
        if (kind == QLatin1String("largest") || kind == QLatin1String("too large")) {
            pcm.samples = QByteArray(largest + (kind == QLatin1String("largest") ? 0 : 4), '\0');
            // Builds the sound from ready samples without decoding a file. The file at the path is
            // only there to be looked up and has nothing to do with these samples.
            sound = DecodedSound::of(pcm);
        } else {
            sound = std::make_shared<DecodedSound>();
            if (kind == QLatin1String("failed")) {
                // A file that does not exist makes decoding end as Failed.
                decodeInto(*sound, pathOf(QStringLiteral("finns inte.wav")));
            } else {
                // Does by hand what a decoder does: the layout first, then samples, here 1000
                // stereo frames. Without finish the sound is still being decoded.
                sound->setLayout(44100, 2);
                sound->append(QByteArray(4000, '\1'));
                if (kind == QLatin1String("cancelled")) {
                    // The cancel comes before finish, so finishing must not turn the partial sound
                    // into a complete one that the cache would accept.
                    sound->cancel();
                    sound->finish();
                }
            }
        }
        SoundCache cache;
        cache.keep(path, sound);
        // A miss gives a null pointer, which differs from the sound, so one comparison covers both
        // outcomes.
        QCOMPARE(cache.find(path) == sound, kept);
    }

    void cacheKeepsTheLatestSoundWhenFull()
    {
        // Five of the largest sounds a cache keeps are more than it holds together.
        constexpr int count = 5;
        PcmSound pcm;
        pcm.sampleRate = 44100;
        pcm.channels = 2;
        pcm.samples = QByteArray(8 * 1024 * 1024, '\0');
        SoundCache cache;
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            // The files need only exist, each under its own path; what they contain is never
            // decoded here.
            paths << written(QStringLiteral("stor %1.wav").arg(i), "RIFF");
            cache.keep(paths.last(), DecodedSound::of(pcm));
            // The newest sound must be found straight after it is kept, also when room had to be
            // made for it.
            QVERIFY(cache.find(paths.last()) != nullptr);
        }
        int found = 0;
        for (const QString &path : std::as_const(paths))
            found += cache.find(path) != nullptr;
        // Five times 8 MB is 40 MB against a budget of 32, so at least one sound must have gone.
        // Which one is left open.
        QVERIFY2(found < count, "the cache holds more than its budget");
    }
};

// Decoding needs no window system, so the tests also run where there is no display.
QTEST_GUILESS_MAIN(TestSoundDecoder)
#include "tst_sounddecoder.moc"
