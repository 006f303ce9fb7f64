// How much of a text from an exercise file the player's boxes show. A hand-made exercise may
// hold texts far longer than any box; laying out or measuring such a text takes time that grows
// with its length, so a box is given only what it can show, and a cut text ends with "…".
#pragma once

#include <QString>

// The clue box has at most three lines; twice the clue an editor's box lets a teacher type
// already needs a very small size to fit them.
inline constexpr qsizetype clueShownLimit = 500;
// The extra information, the tip and the introduction scroll; this is several boxes full.
inline constexpr qsizetype scrolledTextShownLimit = 2000;

// The text itself when it has at most limit characters (limit at least 1); otherwise its first
// characters and "…", limit characters in all.
QString shownText(const QString &text, qsizetype limit);
