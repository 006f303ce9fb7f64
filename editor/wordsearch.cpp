/*
 * Each step reads the records afresh and compares one field in capitals, while the caller's
 * WordSearch carries the position between steps.
 */
#include "wordsearch.h"

#include "textcase.h"
#include "wordstore.h"

namespace {

// The reference points into the record and is good only while that record lives.
const QString &fieldOf(const WordRecord &record, SearchField field)
{
    switch (field) {
    case SearchField::Word:
        return record.word;
    case SearchField::Clue:
        return record.clue;
    case SearchField::ExtraInfo:
        return record.extraInfo;
    case SearchField::Tip:
        return record.tip;
    case SearchField::SoundFile:
        return record.soundFile;
    case SearchField::PictureFile:
        break;
    }
    return record.pictureFile;
}

} // namespace

int searchStep(WordSearch &search, const WordStore &store)
{
    // A search not yet started, with field -1, ends here before the cast to SearchField.
    if (search.field < int(SearchField::Word) || search.field > int(SearchField::PictureFile)) {
        search.lastFound = -1;
        return -1;
    }
    // Upper-casing that keeps every text's length: "å" finds "Å", "ß" stays one letter.
    const QString wanted = upperSameLength(search.text);
    const QList<WordRecord> records = store.records();
    for (int index = search.lastFound + 1; index < records.size(); ++index) {
        const QString &text = fieldOf(records.at(index), SearchField(search.field));
        // An empty text is contained in every field, so it matches the very next record.
        if (upperSameLength(text).contains(wanted)) {
            search.lastFound = index;
            return index;
        }
    }
    // Also reached when the store has shrunk: with lastFound 7 and five records the loop never
    // runs, and the next step starts at 0.
    search.lastFound = -1;
    return -1;
}
