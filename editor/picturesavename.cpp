#include "picturesavename.h"

const QList<PictureSaveType> &pictureSaveTypes()
{
    static const QList<PictureSaveType> types{
        {QStringLiteral("JPeg-bild"), QStringLiteral("*.jpg"), QStringLiteral(".jpg")},
        {QStringLiteral("Gif-bild"), QStringLiteral("*.gif"), QStringLiteral(".gif")},
        {QStringLiteral("Windows bitmap"), QStringLiteral("*.bmp"), QStringLiteral(".bmp")},
        {QStringLiteral("PNG-bild"), QStringLiteral("*.png"), QStringLiteral(".png")},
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
