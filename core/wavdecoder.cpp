// Decoding of RIFF WAVE files: integer PCM of 8 to 32 bits, 32/64-bit floats, A-law and µ-law,
// also inside WAVE_FORMAT_EXTENSIBLE; more than two channels are mixed down to one.
#include "wavdecoder.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr quint16 formatPcm = 0x0001;
constexpr quint16 formatFloat = 0x0003;
constexpr quint16 formatALaw = 0x0006;
constexpr quint16 formatMuLaw = 0x0007;
constexpr quint16 formatExtensible = 0xFFFE;

struct FormatChunk
{
    quint16 encoding = 0;
    int channels = 0;
    int sampleRate = 0;
    int bytesPerSample = 0;
};

quint16 read16(const char *at)
{
    return qFromLittleEndian<quint16>(at);
}

quint32 read32(const char *at)
{
    return qFromLittleEndian<quint32>(at);
}

std::optional<FormatChunk> readFormat(const char *body, qint64 size)
{
    if (size < 16)
        return std::nullopt;
    FormatChunk format;
    format.encoding = read16(body);
    format.channels = read16(body + 2);
    // Capped at 2^30 before the cast so that a huge rate cannot turn negative; decodeWav then
    // refuses it for being above 384000.
    format.sampleRate = int(qMin<quint32>(read32(body + 4), 1u << 30));
    const int bitsPerSample = read16(body + 14);
    // Rounded up to whole bytes: 12 bits take 2 bytes, 20 bits take 3, and 0 bits give 0, which
    // knownWidth refuses.
    format.bytesPerSample = (bitsPerSample + 7) / 8;
    // The extensible header names the real encoding in the first two bytes of its sub-format.
    if (format.encoding == formatExtensible && size >= 40)
        format.encoding = read16(body + 24);
    return format;
}

// The bits are stored inverted. Code 0x00 becomes 0xFF: (15 << 3) + 0x84 = 252, shifted left by 7
// gives 32256, and the sign bit makes it 132 - 32256 = -32124. Code 0xFF becomes 0 and gives
// silence, 0.
qint16 fromMuLaw(quint8 code)
{
    code = ~code;
    int magnitude = ((code & 0x0F) << 3) + 0x84;
    magnitude <<= (code & 0x70) >> 4;
    return qint16((code & 0x80) ? 0x84 - magnitude : magnitude - 0x84);
}

// Every other bit is stored inverted, hence the 0x55. Code 0xAA becomes 0xFF: 240 from the low
// bits, segment 7, (240 + 264) << 6 = 32256, positive as the top bit is set. Code 0xD5 becomes
// 0x80 and gives 8, the smallest positive value.
qint16 fromALaw(quint8 code)
{
    code ^= 0x55;
    int magnitude = (code & 0x0F) << 4;
    const int segment = (code & 0x70) >> 4;
    if (segment == 0)
        magnitude += 8;
    else
        magnitude = (magnitude + 0x108) << (segment - 1);
    return qint16((code & 0x80) ? magnitude : -magnitude);
}

// Values out of range are clipped: 1.5 gives 32767 and -1.0 gives -32767, while 0.5 rounds to
// 16384. NaN is caught first, as rounding it has no usable result.
qint16 fromFloat(double value)
{
    if (!(value == value)) // NaN
        return 0;
    return qint16(std::lround(qBound(-1.0, value, 1.0) * 32767.0));
}

// One sample of the given encoding and width as a 16-bit value; nothing for layouts this
// decoder does not know.
std::optional<qint16> sampleAt(const char *at, quint16 encoding, int bytes)
{
    switch (encoding) {
    case formatPcm:
        // 8-bit samples are unsigned with silence at 128: 0 gives -32768 and 255 gives 32512.
        if (bytes == 1)
            return qint16((int(quint8(*at)) - 128) * 256);
        if (bytes >= 2 && bytes <= 4) {
            // The top two bytes of a little-endian sample carry its 16 most significant bits.
            return qint16(quint16(quint8(at[bytes - 2])) | quint16(quint8(at[bytes - 1])) << 8);
        }
        return std::nullopt;
    case formatFloat:
        if (bytes == 4) {
            float value;
            const quint32 raw = read32(at);
            std::memcpy(&value, &raw, sizeof value);
            return fromFloat(value);
        }
        if (bytes == 8) {
            double value;
            const quint64 raw = qFromLittleEndian<quint64>(at);
            std::memcpy(&value, &raw, sizeof value);
            return fromFloat(value);
        }
        return std::nullopt;
    case formatALaw:
        return bytes == 1 ? std::optional<qint16>(fromALaw(quint8(*at))) : std::nullopt;
    case formatMuLaw:
        return bytes == 1 ? std::optional<qint16>(fromMuLaw(quint8(*at))) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// The extensible code is not in the list: readFormat replaces it with the sub-format's, and a
// header too short to hold one keeps 0xFFFE and counts as unknown.
bool knownEncoding(quint16 encoding)
{
    return encoding == formatPcm || encoding == formatFloat || encoding == formatALaw
        || encoding == formatMuLaw;
}

// Decodes eight zero bytes, as many as the widest layout reads. Whether sampleAt answers depends
// only on encoding and width, not on the sample, so one success here lets decodeSamples
// dereference every result unchecked.
bool knownWidth(const FormatChunk &format)
{
    const char probe[8] = {};
    return sampleAt(probe, format.encoding, format.bytesPerSample).has_value();
}

// Needs a format that passed decodeWav's checks: a zero width or channel count would divide by
// zero here.
PcmSound decodeSamples(const FormatChunk &format, const char *data, qint64 size)
{
    const int frameBytes = format.bytesPerSample * format.channels;
    // A partial frame at the end is dropped: with six 16-bit channels a frame is 12 bytes, so 100
    // bytes give 8 frames.
    const qint64 frames = size / frameBytes;
    const int outputChannels = format.channels <= 2 ? format.channels : 1;

    PcmSound sound;
    sound.sampleRate = format.sampleRate;
    sound.channels = outputChannels;
    sound.samples.resize(frames * outputChannels * 2);
    auto *out = reinterpret_cast<qint16 *>(sound.samples.data());
    for (qint64 frame = 0; frame < frames; ++frame) {
        const char *at = data + frame * frameBytes;
        if (outputChannels == format.channels) {
            for (int channel = 0; channel < format.channels; ++channel)
                *out++ = *sampleAt(at + channel * format.bytesPerSample, format.encoding,
                                   format.bytesPerSample);
        } else {
            int sum = 0;
            for (int channel = 0; channel < format.channels; ++channel)
                sum += *sampleAt(at + channel * format.bytesPerSample, format.encoding,
                                 format.bytesPerSample);
            *out++ = qint16(sum / format.channels);
        }
    }
    return sound;
}

} // namespace

WavDecoding decodeWav(const QByteArray &bytes)
{
    using Outcome = WavDecoding::Outcome;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return {Outcome::OtherFormat, {}};

    std::optional<FormatChunk> format;
    const char *data = nullptr;
    qint64 dataSize = 0;
    const qint64 end = bytes.size();
    qint64 at = 12;
    // Chunks may come in any order; a size that runs past the end of the file is cut to what is
    // there, as a recording that was cut off still holds its first part.
    while (at + 8 <= end && !(format && data)) {
        const char *header = bytes.constData() + at;
        const qint64 body = at + 8;
        const qint64 size = qMin<qint64>(read32(header + 4), end - body);
        if (std::memcmp(header, "fmt ", 4) == 0 && !format) {
            format = readFormat(bytes.constData() + body, size);
            if (!format)
                return {Outcome::Unplayable, {}};
        } else if (std::memcmp(header, "data", 4) == 0 && !data) {
            data = bytes.constData() + body;
            dataSize = size;
        }
        // Chunks are padded to an even length: a 5-byte chunk with its body at 20 puts the next
        // header at 26.
        at = body + size + (size & 1);
    }
    if (!format || !data)
        return {Outcome::Unplayable, {}};
    // Asked before the width, so that an unknown encoding is reported as one a general decoder may
    // still play rather than as a damaged file.
    if (!knownEncoding(format->encoding))
        return {Outcome::OtherFormat, {}};
    if (!knownWidth(*format) || format->channels < 1 || format->channels > 8
        || format->sampleRate < 1000 || format->sampleRate > 384000)
        return {Outcome::Unplayable, {}};
    PcmSound sound = decodeSamples(*format, data, dataSize);
    // A data chunk that is empty or shorter than one frame ends here.
    if (sound.frames() == 0)
        return {Outcome::Unplayable, {}};
    return {Outcome::Decoded, sound};
}
