// Finding a record by a piece of text in one of its fields. Each step reads the working store
// from its first record and takes the first match after the one found last, so records added
// since are found too; after the last match one step finds nothing, and the next starts again
// from the top.
#pragma once

#include <QString>

class WordStore;

// The fields a search can look in, in the order the search dialog offers them.
enum class SearchField { Word, Clue, ExtraInfo, Tip, SoundFile, PictureFile };

struct WordSearch
{
    QString text; // in capitals, as the search dialog stores it
    int field = -1; // a SearchField; -1 before the first search
    int lastFound = -1; // the record found last; -1: the next step starts from the first

    bool started() const { return field >= 0; }
};

// One step: the index of the first record after lastFound whose field holds the text, letter
// case aside, which then becomes lastFound; -1 when there is none, and lastFound is reset.
int searchStep(WordSearch &search, const WordStore &store);
