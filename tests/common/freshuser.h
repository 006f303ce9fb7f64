// A fresh user for window tests: an empty home folder and a working folder of its own, named
// through HOME and TEMP as the programs read them.
#pragma once

#include <QDir>
#include <QString>

// Empties home and returns the working folder below it, ending with "/".
inline QString becomeFreshUser(const QString &home)
{
    QDir(home).removeRecursively();
    const QString workDir = home + QStringLiteral("/arbete/");
    QDir().mkpath(workDir);
    qputenv("HOME", home.toUtf8());
    qputenv("TEMP", workDir.toUtf8());
    return workDir;
}
