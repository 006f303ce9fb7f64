#include "instancelock.h"

namespace {

QString lockFileName(Program program)
{
    return program == Program::Editor ? QStringLiteral("veltrako.lock")
                                      : QStringLiteral("mirv.lock");
}

} // namespace

InstanceLock::InstanceLock(const QString &workDir, Program program)
    : lock(workDir + lockFileName(program))
{
    // Never stale by age: a running copy may stay open for days. QLockFile still takes over a
    // lock whose process is gone.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        lockState = State::Acquired;
    else if (lock.error() == QLockFile::LockFailedError)
        lockState = State::HeldByOther;
    else
        lockState = State::Unavailable;
}

QString alreadyRunningMessage(Program program)
{
    return program == Program::Editor
        ? QStringLiteral("Veltrako är redan igång.\nAnvänd fönstret som redan är öppet.")
        : QStringLiteral("Mirvalden är redan igång.\nAnvänd fönstret som redan är öppet.");
}
