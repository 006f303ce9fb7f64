// The exercise: its settings and its word records, as both programs hold them.
#pragma once

#include <QList>
#include <QString>

inline constexpr int maxExerciseRecords = 999;

struct ExerciseSettings
{
    QString fontName;
    QString fontPlaces;
    int wordsPerExercise = 0;
    int goalPercent = 0;
    int attemptsPerWord = 0;
    int timePressure = 0;
    bool showFirst = true;
    bool showClues = true;
    bool allowTips = true;
    bool sortedDraw = false;
    bool showLength = true;
    bool allCapitals = true;
    bool locked = false;
    QString intro;

    // The settings of a new exercise in the editor, also its starting values before a file is read.
    static ExerciseSettings editorDefaults(const QString &basefont);
    // The values the player keeps for every key a file leaves out.
    static ExerciseSettings playerDefaults(const QString &basefont);

    // Whether the exercise font, rather than the program's standard face, serves the kind of text
    // named by a font-place letter ("O" word, "L" clue, "M" extra information, "T" tip, "I" intro).
    bool usesExerciseFont(QChar place) const { return fontPlaces.contains(place); }

    bool operator==(const ExerciseSettings &) const = default;
};

// The font-place letters in the order the font dialog appends them.
inline const QString allFontPlaces = QStringLiteral("OLMTI");

struct WordRecord
{
    WordRecord() = default;
    WordRecord(QString word, QString clue = {}, QString extraInfo = {}, QString tip = {},
               QString soundFile = {}, QString pictureFile = {})
        : word(std::move(word))
        , clue(std::move(clue))
        , extraInfo(std::move(extraInfo))
        , tip(std::move(tip))
        , soundFile(std::move(soundFile))
        , pictureFile(std::move(pictureFile))
    { }

    QString word;
    QString clue;
    QString extraInfo;
    QString tip;
    QString soundFile;
    QString pictureFile;

    bool operator==(const WordRecord &) const = default;
};

// The word is the only scrambled field: each character code is lowered by the offset when
// written and raised again when read. Three keeps every letter (å, ä, ö and the other Latin-1
// letters included), digit, space and common punctuation away from "=", "|", the line-end
// bytes and the codes Windows-1252 cannot hold.
inline constexpr int scrambleOffset = 3;

QString scrambleWord(QStringView word);
QString unscrambleWord(QStringView scrambled);
