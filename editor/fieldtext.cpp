#include "fieldtext.h"

#include "codepage.h"
#include "exercise.h"

#include <QHash>

namespace {

// A character that can stand in a record line of the exercise file.
bool lineCarries(QChar c, bool separatorsAllowed)
{
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return false; // line breaks, the end-of-file byte 26 and other control characters
    if (!separatorsAllowed && (c == u'|' || c == u'='))
        return false;
    return codepage::holdsCharacter(c);
}

} // namespace

bool fieldAccepts(QChar c, FieldKind kind)
{
    switch (kind) {
    case FieldKind::Intro:
        return lineCarries(c, true);
    case FieldKind::Text:
        return lineCarries(c, false);
    case FieldKind::Word: {
        if (!lineCarries(c, false))
            return false;
        const QChar s = scrambleWord(QStringView(&c, 1)).at(0);
        // A scrambled control character other than a line end is stored as it is.
        const char16_t code = s.unicode();
        if (code == u'\r' || code == u'\n' || code == 26 || code == u'|' || code == u'=')
            return false;
        return code < 0x20 || codepage::holdsCharacter(s);
    }
    }
    return false;
}

std::optional<QChar> addedRefusedCharacter(QStringView before, QStringView after, FieldKind kind)
{
    QHash<char16_t, int> present;
    for (QChar c : before) {
        if (!fieldAccepts(c, kind))
            ++present[c.unicode()];
    }
    for (QChar c : after) {
        if (fieldAccepts(c, kind))
            continue;
        int &left = present[c.unicode()];
        if (left == 0)
            return c;
        --left;
    }
    return std::nullopt;
}

QString refusalHint(QChar c)
{
    if (c == u'\r' || c == u'\n')
        return QStringLiteral("Radbrytningar kan inte sparas i en övning.");
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return QStringLiteral("Styrtecken kan inte sparas i en övning.");
    return QStringLiteral("Tecknet ”%1” kan inte sparas i en övning.").arg(c);
}
