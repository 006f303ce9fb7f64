/*
 * Tries once to take a lock file in the working folder, records the outcome, and turns it into a
 * yes or no with a message for the user. The constructor settles state and obstacle, which do not
 * change afterwards; admitThisCopy reads them and picks the text. The InstanceLock must live as
 * long as the working files are in use, because QLockFile releases the lock when destroyed.
 */
#include "instancelock.h"

#include "prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// Separate names let the two programs run side by side in one folder; only a second copy of the
// same program is held back.
QString lockFileName(Program program)
{
    return program == Program::Editor ? QStringLiteral("veltrako.lock")
                                      : QStringLiteral("mirv.lock");
}

QString programName(Program program)
{
    return program == Program::Editor ? QStringLiteral("Veltrako") : QStringLiteral("Mirvalden");
}

// QLockFile names only a missing permission; a full disk shows as an unknown error, so the
// folder itself is looked at.
InstanceLock::Obstacle obstacleOf(const QString &workDir, QLockFile::LockError error)
{
    using Obstacle = InstanceLock::Obstacle;
    const QFileInfo folder(workDir);
    // The order matters: the storage questions below mean little for a folder that is not there.
    if (!folder.isDir())
        return Obstacle::FolderMissing;
    const QStorageInfo storage(workDir);
    // Asked before free space, since a read-only volume can also report no room, and freeing space
    // would not help there.
    if (error == QLockFile::PermissionError || storage.isReadOnly())
        return Obstacle::FolderNotWritable;
    // A lock file is a line or two; a disk that has not a block left cannot hold it.
    if (storage.isValid() && storage.bytesAvailable() < 4096)
        return Obstacle::FolderFull;
    return Obstacle::Unknown;
}

} // namespace

// The file name is joined on directly, so workDir must end with a separator: "C:/work" would give
// "C:/workveltrako.lock", outside the folder.
InstanceLock::InstanceLock(const QString &workDir, Program program)
    : lock(workDir + lockFileName(program))
    , folder(workDir)
{
    // Never stale by age: a running copy may stay open for days. QLockFile still takes over a
    // lock whose process is gone.
    lock.setStaleLockTime(0);
    // Zero means no waiting for another copy to let go.
    if (lock.tryLock(0)) {
        lockState = State::Acquired;
    } else if (lock.error() == QLockFile::LockFailedError) {
        // The obstacle stays None here, as nothing is wrong with the folder.
        lockState = State::HeldByOther;
    } else {
        lockState = State::Unavailable;
        lockObstacle = obstacleOf(workDir, lock.error());
    }
}

QString alreadyRunningMessage(Program program)
{
    return programName(program)
        + QStringLiteral(" är redan igång.\nAnvänd fönstret som redan är öppet.");
}

// Puts together what failed, why, what that would risk and what to do about it. Only the reason
// and the remedy depend on the obstacle.
QString lockUnavailableMessage(Program program, const InstanceLock &lock)
{
    const QString folder = QDir::toNativeSeparators(lock.workDir());
    QString why;
    QString remedy;
    switch (lock.obstacle()) {
    case InstanceLock::Obstacle::FolderMissing:
        why = QStringLiteral("Arbetsmappen %1 finns inte och kan inte skapas.").arg(folder);
        remedy = QStringLiteral("Skapa mappen och starta programmet igen.");
        break;
    case InstanceLock::Obstacle::FolderNotWritable:
        why = QStringLiteral("Arbetsmappen %1 är skrivskyddad, eller så har du inte behörighet "
                             "att skriva i den.")
                  .arg(folder);
        remedy = QStringLiteral("Ge dig själv skrivrätt i mappen och starta programmet igen.");
        break;
    case InstanceLock::Obstacle::FolderFull:
        why = QStringLiteral("Disken med arbetsmappen %1 är full.").arg(folder);
        remedy = QStringLiteral("Frigör plats på disken och starta programmet igen.");
        break;
    // None shares the general text, so the message is whole even for a lock that met no obstacle.
    case InstanceLock::Obstacle::None:
    case InstanceLock::Obstacle::Unknown:
        why = QStringLiteral("Låsfilen i arbetsmappen %1 kan inte skapas.").arg(folder);
        remedy = QStringLiteral("Kontrollera mappen och starta programmet igen.");
        break;
    }
    return programName(program) + QStringLiteral(" kan inte starta.\n") + why
        + QStringLiteral("\nDärför går det inte att se om programmet redan är igång, och två "
                         "fönster skulle skriva över varandras arbetsfiler.\n")
        + remedy;
}

bool admitThisCopy(const InstanceLock &lock, Program program, Prompts &prompts)
{
    switch (lock.state()) {
    case InstanceLock::State::Acquired:
        return true;
    case InstanceLock::State::HeldByOther:
        prompts.inform(alreadyRunningMessage(program));
        return false;
    case InstanceLock::State::Unavailable:
        prompts.warn(lockUnavailableMessage(program, lock));
        return false;
    }
    // Reached only with a value outside the enum, and then the copy is refused.
    return false;
}
