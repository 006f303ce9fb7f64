#include "picturesavename.h"

const QList<PictureSaveType> &pictureSaveTypes()
{
    static const QList<PictureSaveType> types{
        {QStringLiteral("JPeg-bild (*.jpg)"), QStringLiteral(".jpg")},
        {QStringLiteral("Gif-bild (*.gif)"), QStringLiteral(".gif")},
        {QStringLiteral("Windows bitmap (*.bmp)"), QStringLiteral(".bmp")},
        {QStringLiteral("PNG-bild (*.png)"), QStringLiteral(".png")},
    };
    return types;
}

QString nameWithTypeExtension(const QString &path, int type)
{
    if (type < 0 || type >= pictureSaveTypes().size())
        return path;
    // Only the file name part may lose an extension: a dot in a folder name is no extension.
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString stem = dot > nameStart ? path.left(dot) : path;
    return stem + pictureSaveTypes().at(type).extension;
}

int pictureSaveTypeOfFilter(const QString &filter)
{
    const QList<PictureSaveType> &types = pictureSaveTypes();
    for (int i = 0; i < types.size(); ++i) {
        if (types.at(i).filter == filter)
            return i;
    }
    return -1;
}
