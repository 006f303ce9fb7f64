// The sample exercises shipped with the programs, and putting them into the user's archive.
#pragma once

#include <QString>
#include <QStringList>

// The archive's three folders, each a sub-folder of the shipped samples as well.
inline const QStringList archiveFolders = {QStringLiteral("Övningar"), QStringLiteral("Ljud"),
                                           QStringLiteral("Bilder")};

// Where the samples lie among the installed data files.
QString sampleFolder(const QString &dataDir);

struct SampleInstall
{
    QStringList copied; // archive paths of the files copied now
    QStringList failed; // "path: reason", one entry per file or folder that failed
};

// Copies every sample file into the archive folder of the same name, creating the folder when
// it is missing, but only where the archive has no file (or link) of that name yet: a user's
// own file is never replaced. Failures are listed and the rest goes on.
SampleInstall installSamples(const QString &samples, const QString &archiveDir);
