// WAV data in tests: reading the format of a sound file, and making tones to play.
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <numbers>
#include <optional>

struct WavFormat
{
    int audioFormat = 0; // 1 is PCM
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 dataBytes = 0;

    double seconds() const
    {
        const qint64 bytesPerSecond = qint64(sampleRate) * channels * (bitsPerSample / 8);
        return bytesPerSecond > 0 ? double(dataBytes) / double(bytesPerSecond) : 0.0;
    }
};

// The "fmt " and "data" chunks of a RIFF/WAVE file; nothing when either is missing.
inline std::optional<WavFormat> readWavFormat(const QByteArray &bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    WavFormat format;
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            const char *p = bytes.constData() + body;
            format.audioFormat = qFromLittleEndian<quint16>(p);
            format.channels = qFromLittleEndian<quint16>(p + 2);
            format.sampleRate = int(qFromLittleEndian<quint32>(p + 4));
            format.bitsPerSample = qFromLittleEndian<quint16>(p + 14);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            format.dataBytes = qMin<qint64>(size, bytes.size() - body);
            return format;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// A sine tone as a 16-bit mono PCM WAV file, with short fades so that it starts and ends softly,
// and then digital silence for silenceMs.
inline QByteArray makeToneWav(double frequency, int milliseconds, int sampleRate = 44100,
                              int silenceMs = 0)
{
    const int frames = int(qint64(sampleRate) * milliseconds / 1000);
    const int fade = qMin(frames / 2, sampleRate / 100);
    const int silentFrames = int(qint64(sampleRate) * silenceMs / 1000);
    QByteArray data((frames + silentFrames) * 2, '\0');
    for (int i = 0; i < frames; ++i) {
        double gain = 0.5;
        if (i < fade)
            gain *= double(i) / fade;
        else if (frames - i < fade)
            gain *= double(frames - i) / fade;
        const double value = gain * std::sin(2.0 * std::numbers::pi * frequency * i / sampleRate);
        qToLittleEndian<qint16>(qint16(std::lround(value * 32767.0)), data.data() + 2 * i);
    }

    QByteArray wav;
    const auto put32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    const auto put16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav.append("RIFF");
    put32(quint32(36 + data.size()));
    wav.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(quint32(sampleRate));
    put32(quint32(sampleRate * 2));
    put16(2);
    put16(16);
    wav.append("data");
    put32(quint32(data.size()));
    wav.append(data);
    return wav;
}
