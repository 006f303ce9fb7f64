// The words of an exercise as the learner's history names them.
#include "exercisewords.h"

#include <QBuffer>

QString wordWithoutTrailingSpaces(QString word)
{
    while (word.endsWith(QLatin1Char(' ')))
        word.chop(1);
    return word;
}

QStringList wordsOfExercise(const PlayerExercise &exercise)
{
    QByteArray kept = exercise.lineIndex.content; // shared, not copied
    QBuffer buffer(&kept);
    buffer.open(QIODevice::ReadOnly);
    // The cap bounds both the reserved room and the loop, whatever count the file gives.
    const int records = std::min(exercise.fileWordCount, maxExerciseRecords);
    QStringList words;
    words.reserve(records);
    for (int n = 1; n <= records; ++n) {
        const std::optional<WordRecord> record = fetchRecord(buffer, exercise, n);
        // A record that cannot be fetched gives an empty word instead of being skipped, so that
        // the records after it keep their index.
        words << (record ? wordWithoutTrailingSpaces(record->word) : QString());
    }
    return words;
}
