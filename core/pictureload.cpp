#include "pictureload.h"

#include "regularfile.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

QString unreadable()
{
    return QStringLiteral("Bilden kan inte visas: filen är skadad eller har ett format som "
                          "programmet inte kan läsa.");
}

QString tooLarge(QSize size)
{
    return QStringLiteral("Bilden är för stor för att visas (%1 × %2 bildpunkter).")
        .arg(size.width())
        .arg(size.height());
}

bool withinLimits(QSize size, const PictureLimits &limits)
{
    return size.width() <= limits.maxSide && size.height() <= limits.maxSide
        && qint64(size.width()) * size.height() <= limits.maxPixels;
}

// The JPEG decoder reduces while it decodes by 2, 4 or 8 and builds no larger picture on the way
// when asked for exactly such a size. The smallest of these reductions that fits the limits, or
// an invalid size when none does.
QSize jpegReductionToFit(QSize size, const PictureLimits &limits)
{
    for (const int divisor : {2, 4, 8}) {
        const QSize reduced(size.width() / divisor, size.height() / divisor);
        if (!reduced.isEmpty() && withinLimits(reduced, limits))
            return reduced;
    }
    return {};
}

} // namespace

PictureLoad loadPictureSafely(const QString &path, const PictureLimits &limits)
{
    PictureLoad result;
    QFile file(path);
    QString notReadable;
    if (!openRegularFileForReading(file, &notReadable)) {
        const FileKind kind = fileKind(path);
        result.failure = kind == FileKind::Missing
            ? QStringLiteral("Bilden kan inte visas: filen finns inte.")
            : QStringLiteral("Bilden kan inte visas. ") + notReadable;
        return result;
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // Upright as a camera marked it, as the player shows it.
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        result.failure = unreadable();
        return result;
    }
    // A format that cannot tell its size beforehand is still held to Qt's allocation limit
    // while it decodes, and to ours afterwards.
    const QSize size = reader.size();
    if (size.isValid() && !withinLimits(size, limits)) {
        // Any other decoder would build the whole picture first and reduce it afterwards.
        const QSize reduced =
            reader.format() == "jpeg" ? jpegReductionToFit(size, limits) : QSize();
        if (!reduced.isValid()) {
            result.failure = tooLarge(size);
            return result;
        }
        reader.setScaledSize(reduced);
        result.reduced = true;
    }
    result.image = reader.read();
    if (result.image.isNull()) {
        result.failure = unreadable();
        result.reduced = false;
    } else if (!size.isValid() && !withinLimits(result.image.size(), limits)) {
        result.failure = tooLarge(result.image.size());
        result.image = QImage();
    }
    return result;
}
