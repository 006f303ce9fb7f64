/*
 * Translates one UTF-16 unit to one byte and back, so neither direction changes the length. Only
 * the codes 0x80 to 0x9F need the table: reading uses the byte as an index into it, writing
 * searches it for the character.
 */
#include "codepage.h"

#include <array>

namespace {

// Bytes 0x80..0x9F; every other byte has the character of the same code.
constexpr std::array<char16_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

bool isUndefinedByte(char16_t code)
{
    return code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
}

// Returns the byte for a character, or -1 when the code page has none.
int byteFor(char16_t code)
{
    // "å" (0xE5) comes back as it is, while "€" (0x20AC) goes on to the table and is found at
    // index 0, giving 0x80.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return code;
    for (int i = 0; i < int(high.size()); ++i) {
        if (high[i] == code)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

namespace codepage {

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char byte : bytes) {
        // Without the cast, byte 0xE5 would be negative where char is signed and would miss its
        // code.
        const auto code = static_cast<unsigned char>(byte);
        *out++ = QChar(code >= 0x80 && code < 0xA0 ? high[code - 0x80] : char16_t(code));
    }
    return text;
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (QChar c : text) {
        const int byte = byteFor(c.unicode());
        *out++ = static_cast<char>(byte < 0 ? '?' : byte);
    }
    return bytes;
}

bool holdsCharacter(QChar c)
{
    const char16_t code = c.unicode();
    return byteFor(code) >= 0 && !isUndefinedByte(code);
}

} // namespace codepage
