#include "guessletters.h"

#include "textcase.h"

namespace {

constexpr QChar hiddenCaption(u'_');

QChar upperCased(QChar c)
{
    return upperSameLength(QStringView(&c, 1)).at(0);
}

// Keys that are no character to guess: Backspace, Tab, Escape and the like would otherwise
// cost the learner a miss for a slip of the finger, and a lone half of a surrogate pair is
// no character at all.
bool isGuessable(QChar key)
{
    const QChar::Category category = key.category();
    return category != QChar::Other_Control && category != QChar::Other_Surrogate;
}

} // namespace

void GuessBoard::startWord(const QString &word)
{
    upperWord = upperSameLength(word);
    revealedAt = QList<bool>(upperWord.size(), false);
    hiddenCount = upperWord.size();
    missedLetters.clear();
    wasJudged = false;
}

QString GuessBoard::caption(qsizetype position) const
{
    return QString(revealedAt.at(position) ? upperWord.at(position) : hiddenCaption);
}

bool GuessBoard::isUsed(QChar upper) const
{
    if (missedLetters.contains(upper))
        return true;
    // A hidden tile shows "_", so "_" is taken already; but a word that holds "_" itself could
    // never be solved that way, and there it is guessed like any other character.
    if (upper == hiddenCaption && !upperWord.contains(hiddenCaption))
        return true;
    for (qsizetype i = 0; i < upperWord.size(); ++i) {
        if (revealedAt.at(i) && upperWord.at(i) == upper)
            return true;
    }
    return false;
}

GuessBoard::GuessResult GuessBoard::guess(QChar key)
{
    if (finished() || wasJudged || !isGuessable(key))
        return {};
    const QChar upper = upperCased(key);
    if (isUsed(upper))
        return {Outcome::AlreadyUsed, {}};
    GuessResult result{Outcome::Miss, {}};
    for (qsizetype i = 0; i < upperWord.size(); ++i) {
        if (upperWord.at(i) == upper) {
            revealedAt[i] = true;
            result.revealed << int(i);
        }
    }
    if (result.revealed.isEmpty()) {
        missedLetters += upper;
        return result;
    }
    hiddenCount -= result.revealed.size();
    result.outcome = Outcome::Hit;
    return result;
}

bool GuessBoard::closeForJudging()
{
    if (wasJudged)
        return false;
    wasJudged = true;
    return true;
}

QString balloonClipFor(int panelClientHeight)
{
    if (panelClientHeight < 230)
        return QStringLiteral("Balloon-small.ani");
    if (panelClientHeight < 350)
        return QStringLiteral("Balloon-medium.ani");
    return QStringLiteral("Balloon-large.ani");
}
