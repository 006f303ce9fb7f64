/*
 * Works out where a program's data, working files and archive lie. startFolders runs the three
 * lookups and returns them in one ProgramFolders, leaving openDir and saveDir empty for the
 * settings readers to fill.
 */
#include "programfolders.h"

#include "filehelpers.h"
#include "prompts.h"

#include <QDir>
#include <QFile>

namespace {

const QString archiveFolderName = QStringLiteral("Mirvalden filer");

// Whether the archive folder is there, made now if need be (one level only: the documents
// folder itself must exist).
bool archiveReady(const QString &archive)
{
    return QDir(archive).exists() || QDir().mkdir(archive);
}

} // namespace

QString withTrailingSeparator(const QString &path)
{
    return path.endsWith(pathSeparator) ? path : path + pathSeparator;
}

QString dataDirFor(const QString &executableDir)
{
    // cleanPath resolves the ".." and drops a trailing slash, so the separator is added last:
    // "/usr/bin" gives "/usr/share/mirvalden/".
    return withTrailingSeparator(
        QDir::cleanPath(executableDir + QStringLiteral("/../share/mirvalden")));
}

QString workDirFromEnvironment()
{
    const QString temp = qEnvironmentVariable("TEMP");
    if (!temp.isEmpty())
        return withTrailingSeparator(temp);

    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or empty variable is not absolute either, so it takes the same fallback as a
    // relative path.
    if (!QDir::isAbsolutePath(stateHome))
        stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    const QString folder = QDir::cleanPath(stateHome + QStringLiteral("/mirvalden"));
    QDir().mkpath(folder);
    // Settings and working files are the user's own business.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return withTrailingSeparator(folder);
}

QString findArchive(Prompts &prompts, QString (*folderLookup)(int folderId))
{
    const QString shared = folderLookup(csidlCommonDocuments);
    QString archive = shared + pathSeparator + archiveFolderName;
    // The empty check must come first: without it an unknown folder would make the path
    // "/Mirvalden filer" and mkdir would try the root.
    if (shared.isEmpty() || !archiveReady(archive)) {
        const QString own = folderLookup(csidlPersonal);
        archive = own + pathSeparator + archiveFolderName;
        // The path is returned even after this message, so callers can get an archiveDir that does
        // not exist.
        if (own.isEmpty() || !archiveReady(archive))
            prompts.message(QStringLiteral("Kan inte skapa arkiv: \n") + archive);
    }
    return withTrailingSeparator(archive);
}

ProgramFolders startFolders(const QString &executableDir, Prompts &prompts)
{
    ProgramFolders programFolders;
    programFolders.dataDir = dataDirFor(executableDir);
    programFolders.workDir = workDirFromEnvironment();
    programFolders.archiveDir = findArchive(prompts, specialFolder);
    return programFolders;
}
