// Writing pictures as GIF, which Qt reads but cannot write: giflib does the encoding.
#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

// Writes image as a single-frame GIF to out. A picture of at most 256 colours keeps every colour
// exactly; one with more is reduced to 256 by median cut. Transparency is dropped: the picture
// is written as it looks on white. False, with a Swedish reason in *errorString, when the picture
// is empty or out cannot take the bytes.
bool writeGif(const QImage &image, QIODevice &out, QString *errorString = nullptr);
