// Keeps a second copy of a program away from the first one's working files.
#pragma once

#include "programfolders.h"

#include <QLockFile>
#include <QString>

class Prompts;

class InstanceLock
{
public:
    enum class State {
        Acquired,
        HeldByOther, // another copy of the program runs
        Unavailable, // the lock file cannot be made (for example an unwritable working folder)
    };

    // Why the lock file could not be made: what the user can set right.
    enum class Obstacle {
        None,
        FolderMissing,
        FolderNotWritable, // read-only, or not the user's to write in
        FolderFull,
        Unknown,
    };

    // The lock file lies in the working folder, one per program. A lock left behind by a copy
    // that crashed is taken over.
    InstanceLock(const QString &workDir, Program program);

    State state() const { return lockState; }
    Obstacle obstacle() const { return lockObstacle; }
    QString workDir() const { return folder; }

private:
    QLockFile lock;
    QString folder;
    State lockState = State::Unavailable;
    Obstacle lockObstacle = Obstacle::None;
};

// What the user is told when a copy of the program already runs.
QString alreadyRunningMessage(Program program);

// What the user is told when the lock cannot be taken: with no lock, nothing could tell a second
// copy from the first, and two copies would write over each other's working store.
QString lockUnavailableMessage(Program program, const InstanceLock &lock);

// Whether this copy may run on the working files; tells the user why not when it may not. Only
// a lock actually taken admits the copy: "could not tell" is not "free".
bool admitThisCopy(const InstanceLock &lock, Program program, Prompts &prompts);
