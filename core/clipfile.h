// Balloon clips (*.ani): a short series of equally sized frames shown one at a time.
//
// File layout, all numbers unsigned 32-bit little-endian:
//   "MIRVANI1"          8 bytes
//   frame count         1..maxClipFrames
//   width, height       pixels of every frame, 1..maxClipSide each
//   per frame: length   bytes of the PNG picture that follows, at least 1
//              PNG data a picture of exactly width x height pixels
// Nothing follows the last frame.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QList>
#include <QString>

inline constexpr char clipMagic[] = "MIRVANI1";
inline constexpr int maxClipFrames = 64;
inline constexpr int maxClipSide = 1024;
// All frames together, decoded: keeps a hostile file from asking for much memory.
inline constexpr qint64 maxClipPixels = qint64(16) * 1024 * 1024;
inline constexpr qint64 maxClipFileSize = qint64(32) * 1024 * 1024;

// The frames in order, each ARGB32 premultiplied; empty for a missing, unreadable, truncated or
// malformed file, or one beyond the limits above.
QList<QImage> readClip(QIODevice &in);
QList<QImage> readClip(const QString &path);

// Writes frames that all have the same size within the limits; false (and nothing written to
// the file) otherwise. The file is replaced only once it is complete.
bool writeClip(QIODevice &out, const QList<QImage> &frames);
bool writeClipFile(const QString &path, const QList<QImage> &frames,
                   QString *errorString = nullptr);
