/*
 * Marks each column from the two strings alone, recounting letters as needed, then derives the
 * solved flag from the finished marks; the reveal pause is independent arithmetic.
 */
#include "marking.h"

#include <algorithm>

Judgement markAttempt(QStringView attempt, QStringView word)
{
    Judgement judgement;
    const qsizetype columns = std::min<qsizetype>(attempt.size(), maxBoardCols);
    auto standsRight = [&](qsizetype k) { return k < word.size() && attempt[k] == word[k]; };

    for (qsizetype i = 0; i < columns; ++i) {
        const QChar letter = attempt[i];
        if (standsRight(i)) {
            judgement.marks[i] = RightPlace;
            continue;
        }
        const qsizetype inWord = word.count(letter);
        if (inWord == 0)
            continue;
        // Right places are counted across the whole attempt, later ones too, so they claim their
        // copies first: "lall" against "alla" marks the first l Elsewhere and leaves the last
        // NotInWord.
        qsizetype placed = 0;
        for (qsizetype k = 0; k < attempt.size(); ++k)
            placed += attempt[k] == letter && standsRight(k);
        qsizetype wrongBefore = 0;
        for (qsizetype k = 0; k < i; ++k)
            wrongBefore += attempt[k] == letter && !standsRight(k);
        if (placed + wrongBefore < inWord)
            judgement.marks[i] = Elsewhere;
    }

    // Equal lengths are required because "all" against "alla" has only RightPlace marks.
    judgement.solved = attempt.size() == word.size() && attempt.size() <= maxBoardCols
        && std::all_of(judgement.marks.begin(), judgement.marks.begin() + columns,
                       [](unsigned char mark) { return mark == RightPlace; });
    return judgement;
}

int revealPauseMs(int letterCount)
{
    // Also keeps zero out of the division.
    if (letterCount < 1)
        return 400;
    // 8 letters give 250; 12 give 166, raised to 200.
    return std::clamp(2000 / letterCount, 200, 400);
}
