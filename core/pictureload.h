// Loading a picture file the user pointed at, which may be anything: a picture of any size, a
// damaged file, or something that is no picture at all. The size is read from the file's header
// before anything is decoded, so a huge picture costs neither time nor memory.
#pragma once

#include <QImage>
#include <QString>

struct PictureLimits
{
    // Decoded at four bytes a pixel this stays within Qt's own allocation limit of 128 MB; a
    // photo from a camera of up to 30 megapixels fits.
    qint64 maxPixels = 30'000'000;
    int maxSide = 20'000;
};

struct PictureLoad
{
    QImage image; // null when the picture cannot be shown
    QString failure; // Swedish, for the user; empty on success
    bool reduced = false; // a JPEG too large to decode whole, decoded at a smaller size
    bool ok() const { return !image.isNull(); }
};

// The first picture in the file, decided by its content rather than its extension. A JPEG beyond
// the limits is decoded reduced to fit them, which JPEG decoding does cheaply; any other picture
// beyond them is refused. A file cut short gives what could be decoded of it, or a failure.
PictureLoad loadPictureSafely(const QString &path, const PictureLimits &limits = {});
