// Recorded sounds written as WAV files: a RIFF header with one "fmt " chunk for 16-bit PCM and
// one "data" chunk, the form every player reads.
#pragma once

#include "wavdecoder.h"

#include <QByteArray>
#include <QString>

// The whole file in memory. Samples are written little-endian whatever the machine's order.
QByteArray encodeWav(const PcmSound &sound);

// Writes the file through a temporary file that replaces the target only when it is complete, so
// a failure (a folder that cannot be written, a full disk) leaves no half-written sound and an
// existing file as it was. On failure *errorString holds the system's reason.
bool saveWav(const QString &path, const PcmSound &sound, QString *errorString = nullptr);
