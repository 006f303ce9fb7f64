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

// The first character that after holds more often than before and the field refuses, so that
// a box that already holds such a character (from an imported file) can still be edited.
std::optional<QChar> addedRefusedCharacter(QStringView before, QStringView after, FieldKind kind);

// A short Swedish hint saying why the character was refused.
QString refusalHint(QChar c);
