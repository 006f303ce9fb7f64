/*
 * Chooses an encoder from the file name's extension and lets it write into a QSaveFile, which
 * replaces the target only on commit. Extension and picture are checked before the file is opened,
 * so a refusal there leaves the disk untouched. A failed encoding is cancelled instead of
 * committed.
 */
#include "picturesave.h"

#include "fileerrortext.h"
#include "giffile.h"
#include "savefile.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace {

// Qt's writer name for an extension; "gif" is written by giflib, "" is a format not saved.
QByteArray formatOfSuffix(const QString &suffix)
{
    // "Photo.JPG" arrives as "JPG" and gives "jpeg".
    const QString lower = suffix.toLower();
    if (lower == u"jpg" || lower == u"jpeg")
        return "jpeg";
    if (lower == u"gif" || lower == u"bmp" || lower == u"png")
        return lower.toLatin1();
    return {};
}

} // namespace

bool savePicture(const QImage &image, const QString &path, QString *errorString)
{
    const auto fail = [errorString](const QString &why) {
        if (errorString)
            *errorString = why;
        return false;
    };
    const QByteArray format = formatOfSuffix(QFileInfo(path).suffix());
    if (format.isEmpty())
        return fail(QStringLiteral("Okänt filformat, filen är ej sparad!  "));
    if (image.isNull())
        return fail(QStringLiteral("Det finns ingen bild att spara."));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Filen %1 kunde inte skapas.\n%2")
                        .arg(path, plainFileError(file.errorString())));
    QString why;
    bool written = false;
    // Both branches leave the reason in why on failure, so the handling below serves either
    // encoder.
    if (format == "gif") {
        written = writeGif(image, file, &why);
    } else {
        QImageWriter writer(&file, format);
        written = writer.write(image);
        if (!written)
            why = plainFileError(writer.errorString());
    }
    if (!written) {
        file.cancelWriting();
        commitSaveFile(file); // only removes the temporary file after cancelWriting()
        return fail(QStringLiteral("Filen %1 kunde inte sparas.\n%2").arg(path, why));
    }
    // Encoding can succeed and this still fail, so success is reported only after the commit.
    if (!commitSaveFile(file, &why))
        return fail(QStringLiteral("Filen %1 kunde inte sparas.\n%2").arg(path, why));
    return true;
}
