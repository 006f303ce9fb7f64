// Conversion between text and the 8-bit Windows-1252 code page that exercise files use.
#pragma once

#include <QByteArray>
#include <QString>

namespace codepage {

// Every byte maps to one character; the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same code, as on Windows,
// so that reading and writing a file back never changes a byte.
QString fromWindows1252(QByteArrayView bytes);

// Characters the code page cannot hold become "?", the code page's default character.
QByteArray toWindows1252(QStringView text);

// Whether the code page holds the character as a character of its own (the five undefined
// bytes do not count: no program writes them on purpose).
bool holdsCharacter(QChar c);

} // namespace codepage
