/*
 * Builds a WAV file in memory and puts it on disk as a whole. encodeWav lays a 44-byte header
 * before the samples, with its numbers written in little-endian order by the append helpers.
 * saveWav writes those bytes through a QSaveFile and hands it to commitSaveFile only when all of
 * them were taken.
 */
#include "wavwriter.h"

#include "savefile.h"

#include <QSaveFile>
#include <QtEndian>

namespace {

void append16(QByteArray &bytes, quint16 value)
{
    char little[2];
    qToLittleEndian(value, little);
    bytes.append(little, 2);
}

void append32(QByteArray &bytes, quint32 value)
{
    char little[4];
    qToLittleEndian(value, little);
    bytes.append(little, 4);
}

QByteArray littleEndianSamples(const QByteArray &samples)
{
    // A trailing odd byte is half a sample: it is left out.
    const qsizetype count = samples.size() / 2;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        return samples.first(count * 2);
    QByteArray swapped(count * 2, Qt::Uninitialized);
    qToLittleEndian<qint16>(samples.constData(), count, swapped.data());
    return swapped;
}

} // namespace

QByteArray encodeWav(const PcmSound &sound)
{
    constexpr quint16 pcm = 1;
    constexpr quint16 bitsPerSample = 16;
    const quint16 channels = quint16(sound.channels);
    // For stereo at 44100 Hz this is 4 bytes per frame, and the byte rate written below is 44100 *
    // 4 = 176400.
    const quint16 blockAlign = quint16(channels * bitsPerSample / 8);
    const QByteArray data = littleEndianSamples(sound.samples);

    QByteArray bytes;
    bytes.reserve(44 + data.size());
    bytes.append("RIFF");
    // The RIFF size leaves out the 8 bytes of its own tag and size field, so it is 44 - 8 = 36
    // plus the samples: 1036 for 1000 bytes.
    append32(bytes, quint32(36 + data.size())); // an even size: no pad byte
    bytes.append("WAVE");
    bytes.append("fmt ");
    append32(bytes, 16);
    append16(bytes, pcm);
    append16(bytes, channels);
    append32(bytes, quint32(sound.sampleRate));
    append32(bytes, quint32(sound.sampleRate) * blockAlign);
    append16(bytes, blockAlign);
    append16(bytes, bitsPerSample);
    bytes.append("data");
    append32(bytes, quint32(data.size()));
    bytes.append(data);
    return bytes;
}

bool saveWav(const QString &path, const PcmSound &sound, QString *errorString)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    // A full disk may take part of the bytes without an error: a short write fails as well.
    const QByteArray bytes = encodeWav(sound);
    if (file.write(bytes) != bytes.size()) {
        if (errorString) {
            *errorString = file.errorString();
            // A short write need not set an error, and the system's text then gives no reason; a
            // full disk is named as the possible one.
            if (errorString->isEmpty() || file.error() == QFileDevice::NoError)
                *errorString =
                    QStringLiteral("Filen kunde inte skrivas färdigt; disken kan vara full.");
        }
        file.cancelWriting();
        file.commit(); // after cancelWriting() this only removes the temporary file
        return false;
    }
    return commitSaveFile(file, errorString);
}
