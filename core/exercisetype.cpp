/*
 * Installs the desktop type for exercise files and turns a program's start arguments into file
 * paths. The two functions are independent and share no state. Registration runs in order (folder,
 * copy, database rebuild) and stops at the first step that fails, returning a Swedish message.
 */
#include "exercisetype.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

QString registerExerciseTypeForUser(const QString &packageFile, const QString &userDataHome)
{
    const QString mimeFolder = userDataHome + QStringLiteral("/mime");
    const QString packages = mimeFolder + QStringLiteral("/packages");
    if (!QDir().mkpath(packages))
        return QStringLiteral("Mappen %1 kan inte skapas.").arg(packages);
    const QString target = packages + u'/' + QFileInfo(packageFile).fileName();
    // QFile::copy never overwrites, so without this a second registration would fail on the
    // package left by the first.
    QFile::remove(target);
    if (!QFile::copy(packageFile, target))
        return QStringLiteral("Filen %1 kan inte kopieras till %2.").arg(packageFile, packages);
    QProcess update;
    update.start(QStringLiteral("update-mime-database"), {mimeFolder});
    // The wait also fails when the tool could not be started, so a missing update-mime-database
    // ends up here too.
    if (!update.waitForFinished(60000) || update.exitStatus() != QProcess::NormalExit
        || update.exitCode() != 0)
        return QStringLiteral("update-mime-database kunde inte köras för %1.").arg(mimeFolder);
    return {};
}

QStringList exerciseFilesNamed(const QStringList &arguments)
{
    QStringList files;
    for (const QString &argument : arguments.mid(1)) {
        if (argument.isEmpty() || argument.startsWith(u'-'))
            continue;
        // A path has no scheme; an address of anything but a local file cannot be opened.
        const QUrl address(argument);
        // A one-letter scheme counts as a path: "C:/a.mvx" parses with the scheme "c".
        const bool isAddress = address.scheme().size() > 1;
        if (isAddress && !address.isLocalFile())
            continue;
        const QString path = isAddress ? address.toLocalFile() : argument;
        files << QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    }
    return files;
}
