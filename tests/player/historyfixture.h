// Passes and a simple memory update for the tests of the learner's history.
#pragma once

#include "learnerhistory.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// A word as a test writes it: the word, its clue and whether it was right.
struct TestWord
{
    QString word;
    QString clue;
    bool right = true;
};

inline QDateTime testTime(int minutes)
{
    return QDateTime(QDate(2026, 12, 18), QTime(8, 0), Qt::UTC).addSecs(minutes * 60);
}

inline RunRecord testRun(const QString &id, const QString &learner, const QList<TestWord> &words,
                         int finishedMinute = 0)
{
    RunRecord run;
    run.id = id;
    run.learner = learner;
    run.startedAt = testTime(finishedMinute - 5);
    run.finishedAt = testTime(finishedMinute);
    run.exercisePath = QStringLiteral("/home/åsa/Dokument/Mirvalden filer/Övningar/färger.mvx");
    run.exerciseFingerprint = QStringLiteral("f1");
    run.mode = TrainingMode::Arrange;
    run.settings.wordsPerExercise = 25;
    run.settings.attemptsPerWord = 3;
    run.settings.goalPercent = 80;
    run.settings.timePressure = 2;
    run.settings.showFirst = false;
    run.settings.showClues = true;
    run.settings.allowTips = false;
    run.settings.sortedDraw = true;
    run.settings.showLength = false;
    run.settings.allCapitals = true;
    run.pass = 1;
    run.tipsUsed = 1;
    run.elapsedSeconds = 247;
    int recordNumber = 0;
    for (const TestWord &word : words) {
        WordOutcome outcome;
        outcome.recordNumber = ++recordNumber;
        outcome.word = word.word;
        outcome.clue = word.clue;
        outcome.attemptsUsed = word.right ? 1 : 3;
        outcome.tipSeen = recordNumber == 2;
        outcome.extraInfoSeen = recordNumber == 3;
        outcome.milliseconds = 1000 + recordNumber;
        outcome.right = word.right;
        run.words.append(outcome);
        (word.right ? run.rightCount : run.wrongCount)++;
    }
    return run;
}

// Counts reviews and lapses and keeps the grade as the difficulty, so that a test sees which
// memory each step started from.
inline WordMemory countingUpdate(const std::optional<WordMemory> &before, const QDateTime &at,
                                 RecallGrade grade)
{
    WordMemory after = before.value_or(WordMemory{});
    after.stability = before ? before->stability * 2 : 1;
    after.difficulty = int(grade);
    after.lastReview = at;
    after.reviews += 1;
    if (before && grade == RecallGrade::Again)
        after.lapses += 1;
    return after;
}

// A connection of the test's own to a history file, as another copy of the program would have.
class OtherConnection
{
public:
    explicit OtherConnection(const QString &path)
        : name(QStringLiteral("test-%1").arg(quintptr(this)))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        database.open();
    }
    ~OtherConnection()
    {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    OtherConnection(const OtherConnection &) = delete;
    OtherConnection &operator=(const OtherConnection &) = delete;

    bool exec(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database(name, false));
        return query.exec(statement);
    }
    // The first column of every row.
    QVariantList column(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database(name, false));
        QVariantList values;
        if (!query.exec(statement))
            return {QStringLiteral("fel: ") + query.lastError().text()};
        while (query.next())
            values.append(query.value(0));
        return values;
    }
    QVariant value(const QString &statement)
    {
        const QVariantList values = column(statement);
        return values.isEmpty() ? QVariant() : values.first();
    }
    int count(const QString &table)
    {
        return value(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

private:
    QString name;
};
