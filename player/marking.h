// Judging one attempt of normal training: which letters stand right, which occur elsewhere.
#pragma once

#include <QStringView>

#include <array>

inline constexpr int maxBoardCols = 24;

enum Mark : unsigned char { NotInWord = 0, Elsewhere = 1, RightPlace = 2 };

// The marks of one judged board row; index 0 is column 1.
using Mapsvar = std::array<unsigned char, maxBoardCols>;

struct Judgement
{
    Mapsvar marks{};
    bool solved = false;
};

// Marks attempt against word, comparing character codes exactly (case counts). A letter is
// marked as present elsewhere only as often as the word has copies of it that the attempt has
// not already placed right; earlier wrong copies come first. Columns past the board are ignored.
Judgement markAttempt(QStringView attempt, QStringView word);

// The pause between two revealed letters: 2000 ms shared out over the letters, 200 to 400 ms.
int revealPauseMs(int letterCount);
