// The maker's name, as the printouts carry it at their foot.
#pragma once

#include <QString>

inline const QString makerName = QStringLiteral("TORVANmedia");
