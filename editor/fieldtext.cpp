/*
 * Decides character by character what an exercise field can hold, and words the refusals for the
 * teacher. lineCarries is the rule shared by all fields; the word field also tests the scrambled
 * character. addedRefusedCharacter compares a text before and after an edit, and what it returns
 * can be given to refusalHint.
 */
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
        // The plain character has passed by now; it is then scrambled on its own, and that result
        // must not break the record line either.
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

bool fieldAccepts(char32_t c, FieldKind kind)
{
    // The range is tested before the cast, which would cut U+1F600 down to 0xF600, a different
    // character.
    return !QChar::requiresSurrogates(c) && fieldAccepts(QChar(char16_t(c)), kind);
}

std::optional<char32_t> addedRefusedCharacter(QStringView before, QStringView after, FieldKind kind)
{
    QHash<char32_t, int> present;
    for (char32_t c : before.toUcs4()) {
        if (!fieldAccepts(c, kind))
            ++present[c];
    }
    for (char32_t c : after.toUcs4()) {
        if (fieldAccepts(c, kind))
            continue;
        // A character not seen before starts at 0 and is returned at once. With "a|b" edited to
        // "a|b|", the first "|" uses up the count of 1 and the second is returned.
        int &left = present[c];
        if (left == 0)
            return c;
        --left;
    }
    return std::nullopt;
}

QString describedCharacter(char32_t c)
{
    // Pads to at least four digits: 0x308 gives "U+0308", while 0x1F600 keeps its five.
    const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper();
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return QStringLiteral("”◌%1” (%2)").arg(QString::fromUcs4(&c, 1), code);
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return code;
    // Other spaces, such as U+00A0, would look like an ordinary one, so they are given by code.
    case QChar::Separator_Space:
        return c == U' ' ? QStringLiteral("” ” (%1)").arg(code) : code;
    default:
        return QStringLiteral("”%1” (%2)").arg(QString::fromUcs4(&c, 1), code);
    }
}

QString refusalHint(char32_t c)
{
    // Line breaks are below 0x20 too, so they must be tested before the general control
    // characters.
    if (c == U'\r' || c == U'\n')
        return QStringLiteral("Radbrytningar kan inte sparas i en övning.");
    if (c < 0x20 || c == 0x7F)
        return QStringLiteral("Styrtecken kan inte sparas i en övning.");
    return QStringLiteral("Tecknet %1 kan inte sparas i en övning.").arg(describedCharacter(c));
}

QString composedText(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}
