// The grade of a word's outcome and the fingerprint of an exercise's words.
#include "runrecord.h"

#include <QCryptographicHash>

RecallGrade recallGradeOf(const WordOutcome &outcome)
{
    if (!outcome.right)
        return RecallGrade::Again;
    if (outcome.attemptsUsed <= 1 && !outcome.tipSeen)
        return RecallGrade::Good;
    return RecallGrade::Hard;
}

QString exerciseFingerprint(QStringList words)
{
    words.sort();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &word : std::as_const(words)) {
        hash.addData(word.toUtf8());
        // A separator no word can hold, so that "ab","c" and "a","bc" differ.
        hash.addData(QByteArrayView("\n", 1));
    }
    return QString::fromLatin1(hash.result().toHex());
}
