// Feeds any bytes to the balloon clip reader. Besides crashes and sanitizer reports it checks
// that whatever the reader accepts keeps within the clip limits.
#include "clipfile.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);

    const QList<QImage> frames = readClip(buffer);
    if (frames.size() > maxClipFrames)
        std::abort();
    for (const QImage &frame : frames) {
        if (frame.isNull() || frame.size() != frames.first().size() || frame.width() > maxClipSide
            || frame.height() > maxClipSide)
            std::abort();
    }
    return 0;
}
