// Fitting the clue box: the largest font size and the fewest lines (one to three) that keep the
// box clear of the sound buttons and above the lower panel.
#pragma once

#include <QString>

#include <functional>

struct ClueMeasure
{
    std::function<int(const QString &text, int pointSize)> textWidth;
    // The height of one line of text at a size.
    std::function<int(int pointSize)> lineHeight;
};

struct ClueFit
{
    // The clue as the box shows it: whole, or cut with "…" when no box could show it all. Only
    // this text is measured, so a hand-made clue of any length costs no more than a long one.
    QString text;
    int pointSize = 18;
    int lines = 1;
    int width = 0;
    int height = 0;
    int left = 0;
};

// soundRoom is the room kept for the sound buttons (50 when the word has a sound that will be
// played, else 0); currentTop is where the box stands now (the layout moves it afterwards).
ClueFit fitClue(const QString &clue, int clientWidth, int clientHeight, int currentTop,
                int soundRoom, const ClueMeasure &measure);

// The first line when the clue is broken into the given number of lines: up to the first space
// at or after an even share of the text.
QString firstClueLine(const QString &clue, int lines);
