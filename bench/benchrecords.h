// The words of the test exercises the benchmarks measure with.
#pragma once

#include "exercise.h"

#include <QList>

// count different words with clue, extra information and tip, Swedish letters included; with a
// wordLength, every word is made that long with "ä".
inline QList<WordRecord> makeRecords(int count, int wordLength = 0)
{
    QList<WordRecord> records;
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i);
        records.append(WordRecord{(QStringLiteral("ordet") + n).leftJustified(wordLength, u'ä'),
                                  QStringLiteral("En ledtråd med å, ä och ö till ord ") + n,
                                  QStringLiteral("Lite extra information om ord ") + n,
                                  QStringLiteral("Tips: börjar på ö"),
                                  {},
                                  {}});
    }
    return records;
}
