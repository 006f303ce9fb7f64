// Decoding long sounds: a 3-minute MP3 and a MIDI song of about a minute, decoded whole, and the
// wait before the first block is there, which is when a sound can start to play.
//
// Each whole decoding reports "peak_rss_MB", the growth of the process's resident memory at its
// peak during one decoding: the peak (VmHWM) is reset through /proc/self/clear_refs before the
// decoding and read from /proc/self/status after it, against the resident size before. Large
// blocks are given back to the system when freed (a fixed mmap threshold), so that each decoding
// starts from the same memory. "sound_MB" is the size of the decoded samples, for comparison.
#include "decodedsound.h"
#include "sounddecoder.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <malloc.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr int mp3Seconds = 180;
constexpr int mp3Rate = 44100;

// A recording-like mix: three tones whose loudness wanders, and a little noise.
bool writeMp3(const QString &path)
{
    SF_INFO info{};
    info.samplerate = mp3Rate;
    info.channels = 1;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    QRandomGenerator random(1789);
    QList<float> block(mp3Rate);
    bool written = true;
    for (int second = 0; second < mp3Seconds && written; ++second) {
        for (int i = 0; i < mp3Rate; ++i) {
            const double t = second + double(i) / mp3Rate;
            const double swell = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * 0.3 * t);
            const double tones = 0.25 * std::sin(2.0 * std::numbers::pi * 220.0 * t)
                + 0.15 * swell * std::sin(2.0 * std::numbers::pi * 330.0 * t)
                + 0.1 * std::sin(2.0 * std::numbers::pi * 1250.0 * t);
            block[i] = float(tones + 0.05 * (random.generateDouble() - 0.5));
        }
        written = sf_writef_float(file, block.constData(), mp3Rate) == mp3Rate;
    }
    return sf_close(file) == 0 && written;
}

QByteArray be32(quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    return QByteArray(bytes, 4);
}

QByteArray variableLength(quint32 value)
{
    QByteArray bytes(1, char(value & 0x7F));
    while (value >>= 7)
        bytes.prepend(char(0x80 | (value & 0x7F)));
    return bytes;
}

// About a minute at 120 beats a minute: a piano melody in quarter notes over string chords in
// half notes, two channels with up to four voices at once and their releases.
QByteArray midiSong()
{
    constexpr int quarter = 480;
    constexpr int beats = 116;
    const int melody[] = {60, 62, 64, 65, 67, 69, 71, 72};
    const int chordRoots[] = {48, 53, 55, 53};
    // Channel 1 a piano, channel 2 strings.
    QByteArray track = variableLength(0) + QByteArray::fromHex("c000") + variableLength(0)
        + QByteArray::fromHex("c130");
    // Events of the two parts merged in time: each half note starts a chord and two melody notes.
    for (int half = 0; half < beats / 2; ++half) {
        const int root = chordRoots[half % 4];
        track += variableLength(0) + QByteArray::fromHex("91") + char(root) + char(70);
        track += variableLength(0) + QByteArray::fromHex("91") + char(root + 4) + char(70);
        track += variableLength(0) + QByteArray::fromHex("91") + char(root + 7) + char(70);
        for (int beat = 0; beat < 2; ++beat) {
            const int key = melody[(2 * half + beat) % 8];
            track += variableLength(0) + QByteArray::fromHex("90") + char(key) + char(100);
            track += variableLength(quarter) + QByteArray::fromHex("80") + char(key) + char(64);
        }
        for (const int offset : {0, 4, 7})
            track += variableLength(0) + QByteArray::fromHex("81") + char(root + offset) + char(64);
    }
    track += variableLength(0) + QByteArray::fromHex("ff2f00");
    return "MThd" + be32(6) + QByteArray::fromHex("0000000101e0") + "MTrk"
        + be32(quint32(track.size())) + track;
}

// The files, made once for all benchmarks.
struct Sounds
{
    QTemporaryDir dir;
    QString mp3 = dir.filePath(QStringLiteral("tre minuter.mp3"));
    QString midi = dir.filePath(QStringLiteral("en minut.mid"));
    bool haveMp3 = writeMp3(mp3);
    bool haveMidi = [this] {
        QFile file(midi);
        return file.open(QIODevice::WriteOnly) && file.write(midiSong()) > 0;
    }();

    static const Sounds &get()
    {
        static const Sounds sounds;
        return sounds;
    }
};

enum class Kind { Mp3, Midi };

// The file to decode; empty, with the benchmark skipped, when it cannot be made or played here.
QString soundPath(benchmark::State &state, Kind kind)
{
    const Sounds &sounds = Sounds::get();
    const char *missing = nullptr;
    if (kind == Kind::Mp3 && !sounds.haveMp3)
        missing = "libsndfile cannot write MP3 here";
    else if (kind == Kind::Midi && !sounds.haveMidi)
        missing = "the MIDI file could not be written";
    else if (kind == Kind::Midi && SoundDecoder::midiSoundFont().isEmpty())
        missing = "no General MIDI soundfont is installed";
    if (missing) {
        state.SkipWithError(missing);
        return {};
    }
    return kind == Kind::Mp3 ? sounds.mp3 : sounds.midi;
}

// Kilobytes of a "Name:   1234 kB" line of /proc/self/status; -1 when it cannot be read.
qint64 statusKilobytes(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(qsizetype(qstrlen(name))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

void BM_DecodeWhole(benchmark::State &state, Kind kind)
{
    const QString path = soundPath(state, kind);
    if (path.isEmpty())
        return;
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    qint64 peakGrowth = -1;
    double soundBytes = 0;
    double soundSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 residentBefore = statusKilobytes("VmRSS:");
        const bool measured = resetPeakMemory() && residentBefore >= 0;
        state.ResumeTiming();

        const PcmSound sound = decodeSoundFile(path);

        state.PauseTiming();
        if (measured)
            peakGrowth = qMax(peakGrowth, statusKilobytes("VmHWM:") - residentBefore);
        soundBytes = double(sound.samples.size());
        soundSeconds = double(sound.frames()) / qMax(1, sound.sampleRate);
        if (sound.frames() == 0)
            state.SkipWithError("the sound did not decode");
        state.ResumeTiming();
    }
    state.counters["sound_MB"] = soundBytes / (1024 * 1024);
    state.counters["sound_s"] = soundSeconds;
    if (peakGrowth >= 0)
        state.counters["peak_rss_MB"] = double(peakGrowth) / 1024;
    // Seconds of sound decoded per second of work.
    state.counters["speed"] =
        benchmark::Counter(soundSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FirstBlock(benchmark::State &state, Kind kind)
{
    const QString path = soundPath(state, kind);
    if (path.isEmpty())
        return;
    for (auto _ : state) {
        const std::unique_ptr<SoundDecoder> decoder = SoundDecoder::open(path);
        if (!decoder) {
            state.SkipWithError("the sound did not open");
            break;
        }
        // The block the decoding thread hands to the output first: a tenth of a second.
        benchmark::DoNotOptimize(decoder->read(decoder->sampleRate() / 10));
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_DecodeWhole, mp3_3_minutes, Kind::Mp3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeWhole, midi_1_minute, Kind::Midi)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstBlock, mp3_3_minutes, Kind::Mp3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstBlock, midi_1_minute, Kind::Midi)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
