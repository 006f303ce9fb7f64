// Which face becomes a program's standard face `basefont`.
#pragma once

#include "programfolders.h"

#include <QString>
#include <QStringList>

#include <functional>

// The faces a program falls back on, in order, when its own face is not installed.
QStringList fallbackFaces(Program program);

// The first installed face of: basefont, the program's fallbacks, the system's sans-serif face.
// "" only when none of them is installed; the window then asks the user for a face.
QString chooseInstalledFace(Program program, const QString &basefont,
                            const std::function<bool(const QString &)> &fontfound,
                            const QString &systemSansFace);
