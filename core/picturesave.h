// Saving a picture in the format its file name's extension names: JPEG, GIF, Windows bitmap or
// PNG. The file is written under a temporary name and put in place only when complete, so a
// failed save leaves whatever was there before.
#pragma once

#include <QImage>
#include <QString>

// False, with a Swedish reason in *errorString, for an extension of none of the four formats
// ("Okänt filformat, filen är ej sparad!  ") and for any failure to write.
bool savePicture(const QImage &image, const QString &path, QString *errorString = nullptr);
