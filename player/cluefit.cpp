/*
 * Tries sizes 18 down to 12 on one line, then on two, then on three, where the size goes on
 * shrinking to 1, and returns the first try that fits.
 */
#include "cluefit.h"

#include "arithmetic.h"
#include "showntext.h"

namespace {

constexpr int firstSize = 18;
constexpr int smallestSizeBeforeMoreLines = 12;
constexpr int maxLines = 3;
// Below this no text can be read; three lines stop shrinking here instead of going on forever.
constexpr int smallestSize = 1;

} // namespace

QString firstClueLine(const QString &clue, int lines)
{
    if (lines <= 1)
        return clue;
    qsizetype end = clue.size() / lines;
    // With 20 characters on two lines the cut starts at 10 and moves on until it falls just after
    // a space; when no space follows, the whole text is the first line.
    while (end >= 1 && end < clue.size() && clue.at(end - 1) != QLatin1Char(' '))
        ++end;
    return clue.left(end);
}

ClueFit fitClue(const QString &clue, int clientWidth, int clientHeight, int currentTop,
                int soundRoom, const ClueMeasure &measure)
{
    ClueFit fit;
    fit.text = shownText(clue, clueShownLimit);
    // One above the first size, because the loop lowers the size before it measures.
    fit.pointSize = firstSize + 1;
    fit.lines = 1;
    for (;;) {
        if (fit.pointSize > smallestSizeBeforeMoreLines) {
            --fit.pointSize;
        } else if (fit.lines < maxLines) {
            ++fit.lines;
            fit.pointSize = firstSize;
        } else if (fit.pointSize > smallestSize) {
            --fit.pointSize;
        } else {
            return fit; // nothing smaller fits: keep the smallest try
        }

        const int textWidth = measure.textWidth(firstClueLine(fit.text, fit.lines), fit.pointSize);
        fit.height = nearestHalfEven(16LL * measure.lineHeight(fit.pointSize) * fit.lines, 10);
        fit.width = textWidth + clientWidth / 20;
        fit.left = clientWidth / 2 - fit.width / 2 - soundRoom / 2;
        const bool clearOfButtons = fit.left > soundRoom / 2 + clientWidth / 50;
        const bool abovePanel = currentTop + fit.height < clientHeight * 3 / 5;
        if (clearOfButtons && abovePanel)
            return fit;
    }
}
