// Keeps a second copy of a program away from the first one's working files.
#pragma once

#include "programfolders.h"

#include <QLockFile>
#include <QString>

class InstanceLock
{
public:
    enum class State {
        Acquired,
        HeldByOther, // another copy of the program runs
        Unavailable, // the lock file cannot be made (for example an unwritable working folder)
    };

    // The lock file lies in the working folder, one per program. A lock left behind by a copy
    // that crashed is taken over.
    InstanceLock(const QString &workDir, Program program);

    State state() const { return lockState; }

private:
    QLockFile lock;
    State lockState = State::Unavailable;
};

// What the user is told when a copy of the program already runs.
QString alreadyRunningMessage(Program program);
