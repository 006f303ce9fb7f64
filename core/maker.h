// The maker's name, as the printouts carry it at their foot.
#pragma once

#include <QString>

inline const QString makerName = QStringLiteral("TORVANmedia");

// The maker's web address, shown as a link in the about box; the link is hidden while it is
// empty.
inline const QString makerWebAddress;
