// Recorded sounds saved as 16-bit PCM WAV files, the form every player reads, written by
// libsndfile.
#pragma once

#include "pcmsound.h"

#include <QString>

// Writes the file through a temporary file that replaces the target only when it is complete, so
// a failure (a folder that cannot be written, a full disk) leaves no half-written sound and an
// existing file as it was. On failure *errorString holds the reason.
bool saveWav(const QString &path, const PcmSound &sound, QString *errorString = nullptr);
