// The file types the picture editor saves in, and the name a saved picture gets.
#pragma once

#include <QList>
#include <QString>

struct PictureSaveType
{
    QString description; // the save dialog's name of the type
    QString mask;
    QString extension; // with the dot, lower case
};

// In the order the save dialog offers them; PNG is there because every Linux desktop reads it.
const QList<PictureSaveType> &pictureSaveTypes();

// The chosen name with the extension of the chosen type in place of any extension typed:
// "katt.bmp" saved as JPEG becomes "katt.jpg". type indexes pictureSaveTypes(); out of range,
// the name is returned unchanged.
QString nameWithTypeExtension(const QString &path, int type);
