#include "samplearchive.h"

#include "fileerrortext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString sampleFolder(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("samples"));
}

SampleInstall installSamples(const QString &samples, const QString &archiveDir)
{
    SampleInstall result;
    for (const QString &folder : archiveFolders) {
        const QDir source(QDir(samples).filePath(folder));
        if (!source.exists())
            continue;
        const QString target = QDir(archiveDir).filePath(folder);
        if (!QDir().mkpath(target)) {
            result.failed << target + QStringLiteral(": kan inte skapa mappen");
            continue;
        }
        const QStringList names = source.entryList(QDir::Files, QDir::Name);
        for (const QString &name : names) {
            const QString to = QDir(target).filePath(name);
            const QFileInfo existing(to);
            // A dangling link counts as taken too: copying would replace the link.
            if (existing.exists() || existing.isSymLink())
                continue;
            QFile from(source.filePath(name));
            // QFile::copy writes a temporary file first, so a failed copy leaves no half file.
            if (from.copy(to))
                result.copied << to;
            else
                result.failed << to + QStringLiteral(": ") + plainFileError(from.errorString());
        }
    }
    return result;
}
