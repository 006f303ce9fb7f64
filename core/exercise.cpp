/*
 * Supplies the two sets of starting settings and the word scrambling, in which both directions use
 * one shift of the character codes with opposite signs.
 */
#include "exercise.h"

ExerciseSettings ExerciseSettings::editorDefaults(const QString &basefont)
{
    ExerciseSettings s;
    s.fontName = basefont;
    s.fontPlaces = QStringLiteral("O");
    s.wordsPerExercise = 5;
    s.goalPercent = 90;
    s.attemptsPerWord = 5;
    return s;
}

ExerciseSettings ExerciseSettings::playerDefaults(const QString &basefont)
{
    ExerciseSettings s;
    s.fontName = basefont;
    s.fontPlaces = allFontPlaces;
    s.wordsPerExercise = 25;
    s.goalPercent = 80;
    s.attemptsPerWord = 5;
    return s;
}

namespace {

QString shifted(QStringView text, int by)
{
    QString result(text.size(), Qt::Uninitialized);
    // With by = -3 "hund" becomes "erka", and 3 brings it back. The cast wraps round at 16 bits,
    // so codes below 3 survive the round trip too.
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = QChar(char16_t(text[i].unicode() + by));
    return result;
}

} // namespace

QString scrambleWord(QStringView word)
{
    return shifted(word, -scrambleOffset);
}

QString unscrambleWord(QStringView scrambled)
{
    return shifted(scrambled, scrambleOffset);
}
