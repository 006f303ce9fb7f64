// Sound file bytes made in a test, decoded as the programs decode a file.
#pragma once

#include "decodedsound.h"

#include <QTemporaryFile>

inline PcmSound decodeBytes(const QByteArray &bytes)
{
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return {};
    return decodeSoundFile(file.fileName());
}
