// Which characters an exercise file can carry in each field. The format has no quoting: "|"
// splits fields, "=" makes a key line, a line break ends the record, and the file holds only
// Windows-1252 text; the word is also stored scrambled, so its scrambled codes must obey the
// same rules. The field boxes refuse everything else as it is typed or pasted, so that saving
// never changes a text behind the teacher's back.
#pragma once

#include <QString>

#include <optional>

enum class FieldKind {
    Word, // the word box
    Text, // clue, extra information and tip text
    Intro, // the introduction text: a key value, so "|" and "=" are harmless there
};

bool fieldAccepts(QChar c, FieldKind kind);
bool fieldAccepts(char32_t c, FieldKind kind);

// The first character that after holds more often than before and the field refuses, so that
// a box that already holds such a character (from an imported file) can still be edited. A
// character outside the 16-bit range counts as one, not as its two halves.
std::optional<char32_t> addedRefusedCharacter(QStringView before, QStringView after,
                                              FieldKind kind);

// A refused character as the teacher can find it in the text: its visible form and its code,
// "”😀” (U+1F600)"; a mark that shows only on a letter stands on a dotted circle, "”◌̈” (U+0308)";
// a character with no visible form of its own is its code alone, "U+200B".
QString describedCharacter(char32_t c);

// A short Swedish hint saying why the character was refused.
QString refusalHint(char32_t c);

// Text from elsewhere (a word list, the clipboard) in the composed form the teacher's keyboard
// gives: "a" followed by a combining diaeresis, as macOS and some web pages write it, is "ä".
QString composedText(const QString &text);
