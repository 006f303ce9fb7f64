/*
 * Streams balloon clips through a QIODevice as a fixed header followed by length-prefixed PNG
 * frames; the path versions open a file and hand it to the stream versions. Both directions put
 * the frame count and size through the same limit check before touching any picture. Reading
 * yields all the frames or an empty list, since the first mismatch drops those already decoded.
 */
#include "clipfile.h"

#include "fileerrortext.h"
#include "savefile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>

#include <cstring>

namespace {

// The literal's closing zero is not part of the file: 9 - 1 = 8 bytes, which makes the header 8 +
// 12 = 20.
constexpr qsizetype magicSize = sizeof(clipMagic) - 1;
constexpr qsizetype headerSize = magicSize + 3 * 4;

// A short read fails and leaves value unchanged.
bool readNumber(QIODevice &in, quint32 &value)
{
    char bytes[4];
    if (in.read(bytes, 4) != 4)
        return false;
    value = qFromLittleEndian<quint32>(bytes);
    return true;
}

bool writeNumber(QIODevice &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return out.write(bytes, 4) == 4;
}

// The bounds on each number come before the product, so that huge header values cannot overflow
// it. At 1024 x 1024 pixels, 16 frames just reach the limit and 17 fail.
bool sizeAllowed(qint64 frames, qint64 width, qint64 height)
{
    return frames >= 1 && frames <= maxClipFrames && width >= 1 && width <= maxClipSide
        && height >= 1 && height <= maxClipSide && frames * width * height <= maxClipPixels;
}

// One PNG picture of exactly the expected size, decoded only after its header agreed.
QImage decodeFrame(const QByteArray &png, const QSize &expected)
{
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead() || reader.size() != expected)
        return {};
    QImage image = reader.read();
    if (image.isNull() || image.size() != expected)
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QList<QImage> readClip(QIODevice &in)
{
    const qint64 available = in.size() - in.pos();
    if (in.isSequential() || available < headerSize || available > maxClipFileSize)
        return {};
    if (in.read(magicSize) != QByteArray(clipMagic, magicSize))
        return {};
    quint32 count = 0;
    quint32 width = 0;
    quint32 height = 0;
    if (!readNumber(in, count) || !readNumber(in, width) || !readNumber(in, height)
        || !sizeAllowed(count, width, height))
        return {};

    // The casts lose nothing, as both sides are at most 1024 by now.
    const QSize size{int(width), int(height)};
    QList<QImage> frames;
    frames.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        quint32 length = 0;
        // The length is held against the bytes left before read() is asked for that many.
        if (!readNumber(in, length) || length == 0 || qint64(length) > in.size() - in.pos())
            return {};
        const QImage frame = decodeFrame(in.read(length), size);
        if (frame.isNull())
            return {};
        frames.append(frame);
    }
    if (!in.atEnd())
        return {};
    return frames;
}

QList<QImage> readClip(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readClip(file);
}

bool writeClip(QIODevice &out, const QList<QImage> &frames)
{
    if (frames.isEmpty())
        return false;
    const QSize size = frames.first().size();
    if (!sizeAllowed(frames.size(), size.width(), size.height()))
        return false;

    // Every frame is encoded in memory first, so an odd-sized frame or a failed encoding is found
    // while out is still untouched.
    QList<QByteArray> pngs;
    for (const QImage &frame : frames) {
        if (frame.size() != size)
            return false;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(frame))
            return false;
        pngs.append(buffer.data());
    }

    // From here a failed write can leave part of a clip in out; the caller must discard it.
    if (out.write(clipMagic, magicSize) != magicSize || !writeNumber(out, quint32(frames.size()))
        || !writeNumber(out, quint32(size.width())) || !writeNumber(out, quint32(size.height())))
        return false;
    for (const QByteArray &png : pngs) {
        if (!writeNumber(out, quint32(png.size())) || out.write(png) != png.size())
            return false;
    }
    return true;
}

bool writeClipFile(const QString &path, const QList<QImage> &frames, QString *errorString)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorString)
            *errorString = plainFileError(file.errorString());
        return false;
    }
    if (!writeClip(file, frames)) {
        // Cancelling keeps the partial data from replacing a clip already at path.
        file.cancelWriting();
        if (errorString)
            *errorString = file.error() != QFileDevice::NoError
                ? plainFileError(file.errorString())
                : QStringLiteral("frames of different sizes or beyond the clip limits");
        return false;
    }
    return commitSaveFile(file, errorString);
}
