// Sound files in other formats for the sound tests, made from WAV files with SoX (a dependency
// of the build, which makes the program's own cues with it).
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

// Converts `from` into the format that `to`'s suffix names, with the given output options (bit
// depth, channels, sample rate); false when SoX is not there or cannot write that format here.
inline bool convertWithSox(const QString &from, const QString &to,
                           const QStringList &outputOptions = {})
{
    if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
        return false;
    QProcess sox;
    sox.start(QStringLiteral("sox"),
              QStringList{QStringLiteral("-q"), from} + outputOptions + QStringList{to});
    return sox.waitForFinished(30000) && sox.exitStatus() == QProcess::NormalExit
        && sox.exitCode() == 0 && QFileInfo(to).size() > 0;
}
