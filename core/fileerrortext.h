// Why a file could not be read or written, said in plain Swedish. Qt's error strings are the
// system's English texts; a Swedish message keeps them only after a reason the user can act on.
#pragma once

#include <QString>

// The reason in Swedish (full disk, no permission, read-only, missing), followed by the
// system's own text in parentheses: "Disken är full (No space left on device)".
QString plainFileError(const QString &systemText);
