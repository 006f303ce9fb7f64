// The learner's history in SQLite through Qt SQL.
#include "learnerhistory.h"

#include <QAtomicInteger>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// SQLite's primary result codes, as Qt's driver gives them in QSqlError::nativeErrorCode().
enum SqliteCode {
    sqlitePermission = 3,
    sqliteBusy = 5,
    sqliteLocked = 6,
    sqliteReadOnly = 8,
    sqliteIoError = 10,
    sqliteCorrupt = 11,
    sqliteFull = 13,
    sqliteCantOpen = 14,
    sqliteNotADatabase = 26,
};

// Each reason that open() leaves starts with cannotUse, and recordRun() swaps exactly that prefix
// for cannotSave. A reason for a failed opening must therefore keep the prefix at its front.
const QString cannotSave = QStringLiteral("Historiken kan inte sparas den här gången: ");
const QString cannotUse = QStringLiteral("Historiken kan inte användas den här gången: ");
const QString newerVersion =
    QStringLiteral("den är sparad av en nyare version av Mirvalden. Den lämnas orörd.");

// One step of the schema's history: the statements that bring a database of the version before
// to this version. A new version adds a step; a database is brought up step by step.
struct SchemaStep
{
    // The number written to user_version once the statements have run. The steps must stand in
    // rising order in the list, since upgradeSchema() runs them as they come.
    int version;
    QStringList statements;
};

const QList<SchemaStep> &schemaSteps()
{
    // A word's memory is keyed by learner and word alone, so the same word in two exercises shares
    // one memory. The words of a pass are keyed by their place in it instead, so that a word may
    // occur twice in one pass.
    static const QList<SchemaStep> steps = {
        {1,
         {
             QStringLiteral("CREATE TABLE runs ("
                            " id TEXT PRIMARY KEY NOT NULL,"
                            " learner TEXT NOT NULL,"
                            " started_at TEXT NOT NULL,"
                            " finished_at TEXT NOT NULL,"
                            " exercise_path TEXT NOT NULL,"
                            " exercise_fingerprint TEXT NOT NULL,"
                            " mode INTEGER NOT NULL,"
                            " words_per_exercise INTEGER NOT NULL,"
                            " attempts_per_word INTEGER NOT NULL,"
                            " goal_percent INTEGER NOT NULL,"
                            " time_pressure INTEGER NOT NULL,"
                            " show_first INTEGER NOT NULL,"
                            " show_clues INTEGER NOT NULL,"
                            " allow_tips INTEGER NOT NULL,"
                            " sorted_draw INTEGER NOT NULL,"
                            " show_length INTEGER NOT NULL,"
                            " all_capitals INTEGER NOT NULL,"
                            " pass INTEGER NOT NULL,"
                            " right INTEGER NOT NULL,"
                            " wrong INTEGER NOT NULL,"
                            " tips_used INTEGER NOT NULL,"
                            " elapsed_seconds INTEGER NOT NULL)"),
             QStringLiteral("CREATE INDEX runs_by_path"
                            " ON runs (learner, exercise_path, finished_at)"),
             QStringLiteral("CREATE INDEX runs_by_fingerprint"
                            " ON runs (learner, exercise_fingerprint, finished_at)"),
             QStringLiteral("CREATE TABLE run_words ("
                            " run_id TEXT NOT NULL REFERENCES runs (id) ON DELETE CASCADE,"
                            " ordinal INTEGER NOT NULL,"
                            " record_number INTEGER NOT NULL,"
                            " word TEXT NOT NULL,"
                            " clue TEXT NOT NULL,"
                            " attempts_used INTEGER NOT NULL,"
                            " tip_seen INTEGER NOT NULL,"
                            " extra_info_seen INTEGER NOT NULL,"
                            " milliseconds INTEGER NOT NULL,"
                            " right INTEGER NOT NULL,"
                            " PRIMARY KEY (run_id, ordinal)) WITHOUT ROWID"),
             QStringLiteral("CREATE TABLE word_memory ("
                            " learner TEXT NOT NULL,"
                            " word TEXT NOT NULL,"
                            " stability REAL NOT NULL,"
                            " difficulty REAL NOT NULL,"
                            " last_review TEXT NOT NULL,"
                            " reviews INTEGER NOT NULL,"
                            " lapses INTEGER NOT NULL,"
                            " PRIMARY KEY (learner, word)) WITHOUT ROWID"),
         }},
    };
    return steps;
}

// UTC and a fixed layout with milliseconds make the order of the texts the order of the times. The
// queries rely on this when they sort by finished_at or take its max().
QString timeText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// A text that cannot be read as a time gives an invalid QDateTime, not an error.
QDateTime timeFrom(const QVariant &text)
{
    QDateTime time = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    return time.toUTC();
}

// Qt binds a null QString as SQL NULL; the account's own learner name and an empty clue are
// empty texts.
QVariant textValue(const QString &text)
{
    // The first choice is a text of length zero that is not null. The text columns are NOT NULL,
    // so a NULL would make an insert fail, and in a WHERE clause a comparison with NULL matches no
    // row.
    return text.isNull() ? QVariant(QString(0, QChar())) : QVariant(text);
}

// Runs a read of one learner's passes of one exercise. The query's three places are, in order,
// the learner, the exercise's path and its fingerprint: a pass of the same path or the same words
// is a pass of the exercise. False when the read could not run.
bool readPassesOfExercise(QSqlQuery &query, const QString &sql, const QString &learner,
                          const ExerciseIdentity &exercise)
{
    // Must be set before the query runs. It spares Qt from keeping rows already passed, which
    // suits the callers, since they go through the result once with next().
    query.setForwardOnly(true);
    query.prepare(sql);
    query.bindValue(0, textValue(learner));
    query.bindValue(1, textValue(exercise.path));
    query.bindValue(2, textValue(exercise.fingerprint));
    return query.exec();
}

// The driver gives the code as text. A text that is no number becomes 0, which is none of the
// codes above, so explanationOf() falls back on the database's own words.
int codeOf(const QSqlError &error)
{
    return error.nativeErrorCode().toInt();
}

// Only codes that speak of the file's content count as damage, because open() moves a damaged file
// aside. A busy database or a full disk must not cost the learner the history.
bool isDamage(const QSqlError &error)
{
    const int code = codeOf(error);
    return code == sqliteCorrupt || code == sqliteNotADatabase;
}

QString folderOf(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

// Why a statement failed, in the learner's words.
QString explanationOf(const QSqlError &error, const QString &databasePath)
{
    switch (codeOf(error)) {
    case sqliteBusy:
    case sqliteLocked:
        return QStringLiteral("en annan kopia av Mirvalden använder den just nu.");
    case sqliteFull:
        return QStringLiteral("disken är full.");
    case sqlitePermission:
    case sqliteReadOnly:
    case sqliteCantOpen:
        return QStringLiteral("mappen %1 går inte att skriva i.").arg(folderOf(databasePath));
    case sqliteIoError: {
        // A network file system may name a full disk or a lost server only as an input or
        // output error.
        const QStorageInfo storage(QFileInfo(databasePath).absolutePath());
        // An invalid storage reports -1 bytes available, which would pass for a full disk without
        // the first test.
        if (storage.isValid() && storage.bytesAvailable() < 4096)
            return QStringLiteral("disken är full.");
        return QStringLiteral("filen %1 kan inte läsas eller skrivas.")
            .arg(QDir::toNativeSeparators(databasePath));
    }
    default:
        return QStringLiteral("databasfel (%1).").arg(error.databaseText());
    }
}

// Checked before a memory is written, since the next review of the word starts from the stored
// values. SQLite also turns a NaN into NULL, which the columns refuse. A default WordMemory fails
// here because it has no valid last review.
bool isUsableMemory(const WordMemory &memory)
{
    return std::isfinite(memory.stability) && std::isfinite(memory.difficulty)
        && memory.lastReview.isValid() && memory.reviews >= 0 && memory.lapses >= 0;
}

// Each instance has a connection of its own: Qt SQL lets a connection be used only by the
// thread that opened it.
QString newConnectionName()
{
    // Atomic, because instances may be made on different threads at once. Only the uniqueness of
    // the number matters, not its order against other memory, so the relaxed form is enough.
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("mirvalden-historik-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

QString LearnerHistory::defaultPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/mirvalden");
    // The result is not looked at here: open() makes the folder of its path once more and reports
    // it when that fails.
    QDir().mkpath(folder);
    return folder + QStringLiteral("/historik.sqlite");
}

// Touches no file. The connection is made by open(), and so belongs to the thread that calls
// open() or the first recordRun(), not to the one that constructs the object.
LearnerHistory::LearnerHistory(QString databasePath, int busyTimeoutMs)
    : path(std::move(databasePath))
    , connectionName(newConnectionName())
    , busyTimeoutMs(busyTimeoutMs)
{ }

LearnerHistory::~LearnerHistory()
{
    closeConnection();
}

// May be called at any stage, also before a connection exists: open() begins with it, and the
// destructor ends with it. Clearing the flag first makes the reading methods answer with empty
// results from here on.
void LearnerHistory::closeConnection()
{
    opened = false;
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        // The handle lives in a block of its own because Qt wants no QSqlDatabase object left for
        // a connection when removeDatabase() is called. The false keeps the lookup from opening a
        // connection that is closed.
        QSqlDatabase database = QSqlDatabase::database(connectionName, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

// Always returns false, so that a method returning bool can set the reason and leave in one
// statement. openConnection() ignores the value and returns its own result.
bool LearnerHistory::fail(const QString &prefix, const QSqlError &error)
{
    reason = prefix + explanationOf(error, path);
    return false;
}

// Starts afresh on each call, dropping an earlier connection, reason and notice. A damaged file is
// set aside and the opening tried once more with a new file; a second report of damage ends the
// attempt instead of moving files in a loop.
bool LearnerHistory::open()
{
    closeConnection();
    reason.clear();
    notice.clear();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        reason = cannotUse
            + QStringLiteral("mappen %1 kan inte skapas.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    Opening result = openConnection();
    if (result == Opening::Damaged) {
        // The connection must let go of the file before it is renamed: Windows refuses to rename a
        // file that is held open, and SQLite must not go on writing to the moved one.
        closeConnection();
        if (!setDamagedFileAside())
            return false;
        result = openConnection();
    }
    if (result != Opening::Ready) {
        // A Failed result has already left its reason in openConnection(), while Damaged comes
        // without one, since the first time it leads to a repair and not to a message.
        if (result == Opening::Damaged)
            reason = cannotUse
                + QStringLiteral("filen %1 är skadad.").arg(QDir::toNativeSeparators(path));
        closeConnection();
        return false;
    }
    opened = true;
    return true;
}

// Leaves the connection registered whatever the result, and open() closes it unless the result is
// Ready. Damaged asks open() to set the file aside; Failed means that the file stays where it is
// and that reason is set.
LearnerHistory::Opening LearnerHistory::openConnection()
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    database.setDatabaseName(path);
    if (!database.open()) {
        fail(cannotUse, database.lastError());
        return Opening::Failed;
    }
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // The busy timeout first, so that everything after it waits for another copy's write. A
    // rollback journal, never WAL: WAL's shared memory does not work on a network file system,
    // where a school may keep its pupils' home folders.
    if (!query.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs))
        || !query.exec(QStringLiteral("PRAGMA foreign_keys = ON"))) {
        fail(cannotUse, query.lastError());
        return Opening::Failed;
    }
    // SQLite does not read the file when it is opened, only when a statement needs its content.
    // This is therefore the first place where a file that is no database, or has a broken header,
    // shows itself.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        if (isDamage(query.lastError()))
            return Opening::Damaged;
        fail(cannotUse, query.lastError());
        return Opening::Failed;
    }
    const int version = query.value(0).toInt();
    // Ends the read, so that it holds no lock on the file when the statements after it want to
    // change something. The other finish() calls here do the same.
    query.finish();
    // Asked before the journal mode is set, because changing that mode can write to the file, and
    // a database of a newer version is to be left as it is.
    if (version > schemaVersion) {
        reason = cannotUse + newerVersion;
        return Opening::Failed;
    }
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = DELETE"))) {
        if (isDamage(query.lastError()))
            return Opening::Damaged;
        fail(cannotUse, query.lastError());
        return Opening::Failed;
    }
    query.finish();
    // quick_check goes through the structure of the whole file but does not compare the indexes
    // with their tables, which makes it cheaper than integrity_check at every opening.
    if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
        if (isDamage(query.lastError()))
            return Opening::Damaged;
        fail(cannotUse, query.lastError());
        return Opening::Failed;
    }
    // The check can run without an error in a damaged file and then lists the faults as rows, so
    // success of exec() is not enough: the first row must read "ok".
    if (!query.next() || query.value(0).toString() != u"ok")
        return Opening::Damaged;
    query.finish();
    if (version == 0) {
        // A database without our version number is ours only while it is empty: a file of
        // another program's under our name is set aside like a damaged one.
        if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_schema")) || !query.next()) {
            fail(cannotUse, query.lastError());
            return Opening::Failed;
        }
        if (query.value(0).toInt() != 0)
            return Opening::Damaged;
        query.finish();
    }
    // The reason has been set by upgradeSchema() when it returns false.
    if (version < schemaVersion && !upgradeSchema())
        return Opening::Failed;
    return Opening::Ready;
}

// Runs every step that is lacking, together with the version numbers, in one transaction.
// user_version lies in the database file and is rolled back with the tables, so a failure midway
// leaves the database at the version it had.
bool LearnerHistory::upgradeSchema()
{
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    // IMMEDIATE takes the write lock before the version is read. With a plain BEGIN another copy
    // could change the schema between the reading and the first statement.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(cannotUse, query.lastError());
    // The version once more inside the transaction: another copy may have brought the database
    // up while this one waited for it.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        fail(cannotUse, query.lastError());
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    const int version = query.value(0).toInt();
    query.finish();
    // The copy that held the lock may have been a newer program, so the test in openConnection()
    // has to be made again on the fresh number.
    if (version > schemaVersion) {
        reason = cannotUse + newerVersion;
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    for (const SchemaStep &step : schemaSteps()) {
        // A new database has version 0 and gets step 1; one that another copy has just brought to
        // version 1 skips it, and the transaction then commits without a change.
        if (step.version <= version)
            continue;
        for (const QString &statement : step.statements) {
            if (!query.exec(statement)) {
                fail(cannotUse, query.lastError());
                query.exec(QStringLiteral("ROLLBACK"));
                return false;
            }
        }
        if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(step.version))) {
            fail(cannotUse, query.lastError());
            query.exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    // A commit can fail while another connection is still reading. The transaction then stays
    // open, and the ROLLBACK ends it so that the write lock is released.
    if (!query.exec(QStringLiteral("COMMIT"))) {
        fail(cannotUse, query.lastError());
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

// Needs the connection closed. The new name is the path with ".skadad-" and the time to the
// minute; a second file in the same minute gets "-2" after that, a third "-3". On success the old
// path is free for a new database and notice tells the learner where the old one went.
bool LearnerHistory::setDamagedFileAside()
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm"));
    const QString base = path + QStringLiteral(".skadad-") + stamp;
    // Never over another file set aside: the learner or a teacher may still want it.
    for (int number = 1; number <= 1000; ++number) {
        const QString aside = number == 1 ? base : base + QStringLiteral("-%1").arg(number);
        const QString asideJournal = aside + QStringLiteral("-journal");
        // The journal's name must be free too, since the journal moves along under the matching
        // name. SQLite finds a journal only by the name of its database, so the pair has to stay
        // together.
        if (QFileInfo::exists(aside) || QFileInfo::exists(asideJournal))
            continue;
        // A failed rename ends the search: the name was free, so the cause lies elsewhere, and
        // another number would hardly help.
        if (!QFile::rename(path, aside))
            break;
        // A journal left beside the damaged file belongs to it; beside a new file SQLite would
        // play it back into that file.
        const QString journal = path + QStringLiteral("-journal");
        // When the journal cannot be moved it is deleted, since a new database is about to be made
        // at the old path.
        if (QFileInfo::exists(journal) && !QFile::rename(journal, asideJournal))
            QFile::remove(journal);
        notice = QStringLiteral("Historiken var skadad. Den har lagts undan som %1, och en ny "
                                "historik har börjats.")
                     .arg(QDir::toNativeSeparators(aside));
        return true;
    }
    reason = cannotUse
        + QStringLiteral("filen %1 är skadad och kan inte läggas undan.")
              .arg(QDir::toNativeSeparators(path));
    return false;
}

// The pass, its words and the new memories are stored in one transaction, so that either all of
// them are kept or none. The database is opened here when needed, which also means that a failed
// opening is tried again at the next pass. A pass whose id is stored already counts as saved.
bool LearnerHistory::recordRun(const RunRecord &run, const MemoryUpdate &update)
{
    if (!opened && !open()) {
        // The learner was finishing a pass, so the message should say that it could not be saved
        // rather than that the history could not be used.
        if (reason.startsWith(cannotUse))
            reason.replace(0, cannotUse.size(), cannotSave);
        return false;
    }
    reason.clear();
    // The id is what tells a repeated pass from a new one, and the finishing time is both the time
    // of review given to the memory step and the key by which passes are ordered.
    if (run.id.isEmpty() || !run.finishedAt.isValid()) {
        reason = cannotSave + QStringLiteral("passet saknar id eller sluttid.");
        return false;
    }
    QSqlQuery transaction(QSqlDatabase::database(connectionName, false));
    // IMMEDIATE takes the write lock at once, so that a busy database fails here, before any
    // memory is computed, and never in the middle.
    if (!transaction.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(cannotSave, transaction.lastError());
    bool alreadyStored = false;
    if (storeRun(run, update, alreadyStored)) {
        // Nothing has been written in this case; the ROLLBACK only gives back the write lock that
        // BEGIN IMMEDIATE took.
        if (alreadyStored) {
            transaction.exec(QStringLiteral("ROLLBACK"));
            return true;
        }
        if (transaction.exec(QStringLiteral("COMMIT")))
            return true;
        fail(cannotSave, transaction.lastError());
    }
    // SQLite may have rolled back already (a full disk does that); then this fails harmlessly.
    transaction.exec(QStringLiteral("ROLLBACK"));
    return false;
}

// Must run inside the transaction that recordRun() has begun, and leaves its ending to that
// method. On false the reason is set and some rows may already be written, so the caller has to
// roll back.
bool LearnerHistory::storeRun(const RunRecord &run, const MemoryUpdate &update, bool &alreadyStored)
{
    const QSqlDatabase database = QSqlDatabase::database(connectionName, false);
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // A pass sent twice must not count twice: without this test the insert would fail on the
    // primary key, and the learner would be told that a pass already stored could not be saved.
    query.prepare(QStringLiteral("SELECT 1 FROM runs WHERE id = ?"));
    query.addBindValue(textValue(run.id));
    if (!query.exec())
        return fail(cannotSave, query.lastError());
    if (query.next()) {
        alreadyStored = true;
        return true;
    }
    query.finish();

    const ExerciseSettings &settings = run.settings;
    query.prepare(QStringLiteral(
        "INSERT INTO runs (id, learner, started_at, finished_at, exercise_path,"
        " exercise_fingerprint, mode, words_per_exercise, attempts_per_word, goal_percent,"
        " time_pressure, show_first, show_clues, allow_tips, sorted_draw, show_length,"
        " all_capitals, pass, right, wrong, tips_used, elapsed_seconds)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The values are bound by position, so their order must be that of the columns named in the
    // statement. A new column needs its name, its question mark and its value at the same place in
    // all three.
    for (const QVariant &value : {textValue(run.id),
                                  textValue(run.learner),
                                  QVariant(timeText(run.startedAt)),
                                  QVariant(timeText(run.finishedAt)),
                                  textValue(run.exercisePath),
                                  textValue(run.exerciseFingerprint),
                                  QVariant(int(run.mode)),
                                  QVariant(settings.wordsPerExercise),
                                  QVariant(settings.attemptsPerWord),
                                  QVariant(settings.goalPercent),
                                  QVariant(settings.timePressure),
                                  QVariant(settings.showFirst),
                                  QVariant(settings.showClues),
                                  QVariant(settings.allowTips),
                                  QVariant(settings.sortedDraw),
                                  QVariant(settings.showLength),
                                  QVariant(settings.allCapitals),
                                  QVariant(run.pass),
                                  QVariant(run.rightCount),
                                  QVariant(run.wrongCount),
                                  QVariant(run.tipsUsed),
                                  QVariant(run.elapsedSeconds)})
        query.addBindValue(value);
    if (!query.exec())
        return fail(cannotSave, query.lastError());

    query.prepare(QStringLiteral(
        "INSERT INTO run_words (run_id, ordinal, record_number, word, clue, attempts_used,"
        " tip_seen, extra_info_seen, milliseconds, right) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The statement is prepared once and gets new values each round. The ordinal counts from 0 in
    // the order of the pass and is part of the key, which lets the same word stand in several
    // rows.
    for (qsizetype ordinal = 0; ordinal < run.words.size(); ++ordinal) {
        const WordOutcome &outcome = run.words[ordinal];
        query.bindValue(0, textValue(run.id));
        query.bindValue(1, int(ordinal));
        query.bindValue(2, outcome.recordNumber);
        query.bindValue(3, textValue(outcome.word));
        query.bindValue(4, textValue(outcome.clue));
        query.bindValue(5, outcome.attemptsUsed);
        query.bindValue(6, outcome.tipSeen);
        query.bindValue(7, outcome.extraInfoSeen);
        query.bindValue(8, outcome.milliseconds);
        query.bindValue(9, outcome.right);
        if (!query.exec())
            return fail(cannotSave, query.lastError());
    }

    // A query object of its own, because the other one holds the prepared write, and the loop goes
    // back and forth between reading and writing.
    QSqlQuery readMemory(database);
    readMemory.setForwardOnly(true);
    readMemory.prepare(QStringLiteral("SELECT stability, difficulty, last_review, reviews, lapses"
                                      " FROM word_memory WHERE learner = ? AND word = ?"));
    query.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO word_memory (learner, word, stability, difficulty, last_review,"
        " reviews, lapses) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Word by word in the order asked: a word asked twice in a pass is updated from the memory
    // its first review left.
    for (const WordOutcome &outcome : run.words) {
        readMemory.bindValue(0, textValue(run.learner));
        readMemory.bindValue(1, textValue(outcome.word));
        if (!readMemory.exec())
            return fail(cannotSave, readMemory.lastError());
        // Stays empty for a word that the learner has no memory of, which is how the update step
        // is told that this is the first review.
        std::optional<WordMemory> before;
        if (readMemory.next()) {
            before = WordMemory{readMemory.value(0).toDouble(), readMemory.value(1).toDouble(),
                                timeFrom(readMemory.value(2)), readMemory.value(3).toInt(),
                                readMemory.value(4).toInt()};
        }
        // Ends the read before the same row is replaced below, and makes the statement ready for
        // the next word.
        readMemory.finish();
        WordMemory after;
        // An exception let through here would pass recordRun() before its ROLLBACK and leave the
        // transaction open with the write lock held. It is turned into an ordinary failure
        // instead.
        try {
            after = update(before, run.finishedAt, recallGradeOf(outcome));
        } catch (const std::exception &) {
            after = {}; // not usable: no last review
        }
        // One memory that cannot be used fails the whole pass. Leaving only that word out would
        // store the pass as complete, and a later try with the same id would then change nothing.
        if (!isUsableMemory(after)) {
            reason = cannotSave
                + QStringLiteral("minnet av ordet %1 kunde inte räknas fram.").arg(outcome.word);
            return false;
        }
        query.bindValue(0, textValue(run.learner));
        query.bindValue(1, textValue(outcome.word));
        query.bindValue(2, after.stability);
        query.bindValue(3, after.difficulty);
        query.bindValue(4, timeText(after.lastReview));
        query.bindValue(5, after.reviews);
        query.bindValue(6, after.lapses);
        if (!query.exec())
            return fail(cannotSave, query.lastError());
    }
    return true;
}

// A word without a memory is simply absent from the result. With no open database, or after a
// failed read, the result is empty; being const, the method does not open the database itself.
QHash<QString, WordMemory> LearnerHistory::memoryOf(const QString &learner,
                                                    const QStringList &words) const
{
    QHash<QString, WordMemory> memories;
    if (!opened || words.isEmpty())
        return memories;
    // A few hundred words per statement stays well below SQLite's limit on bound values.
    constexpr qsizetype wordsPerStatement = 250;
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    query.setForwardOnly(true);
    qsizetype preparedFor = -1;
    for (qsizetype first = 0; first < words.size(); first += wordsPerStatement) {
        // The last share may be smaller: 600 words are read as 250, 250 and 100. The statement is
        // prepared anew only when the count changes, here twice for three reads.
        const qsizetype count = std::min(wordsPerStatement, words.size() - first);
        if (count != preparedFor) {
            QString marks = QStringLiteral("?");
            // The count is at least 1 inside the loop, so the first mark stands alone and the rest
            // are added: three words give "?, ?, ?".
            marks += QStringLiteral(", ?").repeated(count - 1);
            query.prepare(
                QStringLiteral("SELECT word, stability, difficulty, last_review, reviews, lapses"
                               " FROM word_memory WHERE learner = ? AND word IN (%1)")
                    .arg(marks));
            preparedFor = count;
        }
        // Place 0 is the learner's, which moves each word one place on: the word at index 0 of the
        // share goes to place 1.
        query.bindValue(0, textValue(learner));
        for (qsizetype index = 0; index < count; ++index)
            query.bindValue(int(index + 1), textValue(words[first + index]));
        // What earlier shares gave is dropped as well, so that a caller does not get a part of the
        // answer that looks like the whole.
        if (!query.exec())
            return {};
        while (query.next()) {
            memories.insert(query.value(0).toString(),
                            WordMemory{query.value(1).toDouble(), query.value(2).toDouble(),
                                       timeFrom(query.value(3)), query.value(4).toInt(),
                                       query.value(5).toInt()});
        }
        query.finish();
    }
    return memories;
}

// Lists the passes oldest first, with the id deciding between passes that finished at the same
// time, so that the order is the same at each reading. A database that is not open and a failed
// read both give an empty list.
QList<RunSummary> LearnerHistory::runsOf(const QString &learner,
                                         const ExerciseIdentity &exercise) const
{
    QList<RunSummary> runs;
    if (!opened)
        return runs;
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    const QString sql = QStringLiteral(
        "SELECT id, finished_at, exercise_path, exercise_fingerprint, mode, pass, right, wrong,"
        " (SELECT count(*) FROM run_words WHERE run_id = runs.id), goal_percent"
        " FROM runs WHERE learner = ? AND (exercise_path = ? OR exercise_fingerprint = ?)"
        " ORDER BY finished_at, id");
    if (!readPassesOfExercise(query, sql, learner, exercise))
        return runs;
    while (query.next()) {
        RunSummary summary;
        summary.id = query.value(0).toString();
        summary.finishedAt = timeFrom(query.value(1));
        summary.exercisePath = query.value(2).toString();
        summary.exerciseFingerprint = query.value(3).toString();
        // A stored number outside the range from Normal to Guess is moved to the nearer end before
        // the cast, so that the summary holds no number beyond the two.
        summary.mode = TrainingMode(std::clamp(query.value(4).toInt(), int(TrainingMode::Normal),
                                               int(TrainingMode::Guess)));
        summary.pass = query.value(5).toInt();
        summary.rightCount = query.value(6).toInt();
        summary.wrongCount = query.value(7).toInt();
        // Counted from the stored words by the inner SELECT, not taken from the pass's own row; a
        // pass stored without words gives 0.
        summary.wordsAsked = query.value(8).toInt();
        summary.goalPercent = query.value(9).toInt();
        runs.append(summary);
    }
    return runs;
}

// Gathers all passes of the exercise by word. In SQLite a comparison is 1 or 0, so sum(w.right =
// 0) counts the misses: a word answered right, wrong and wrong has 2 missed of 3 asked. HAVING
// drops words that were not missed at all.
QList<MissedWord> LearnerHistory::mostMissed(const QString &learner,
                                             const ExerciseIdentity &exercise, int count) const
{
    QList<MissedWord> missedWords;
    if (!opened || count <= 0)
        return missedWords;
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    // With max() in the query, SQLite takes the bare column clue from the row of the latest pass.
    const QString sql = QStringLiteral(
        "SELECT w.word, w.clue, max(r.finished_at), sum(w.right = 0), count(*)"
        " FROM runs r JOIN run_words w ON w.run_id = r.id"
        " WHERE r.learner = ? AND (r.exercise_path = ? OR r.exercise_fingerprint = ?)"
        " GROUP BY w.word HAVING sum(w.right = 0) > 0");
    if (!readPassesOfExercise(query, sql, learner, exercise))
        return missedWords;
    while (query.next()) {
        // Column 2, the latest time, is not read: it is in the query so that max() picks the row
        // the clue comes from.
        missedWords.append(MissedWord{query.value(0).toString(), query.value(1).toString(),
                                      query.value(3).toInt(), query.value(4).toInt()});
    }
    // Sorted here rather than in SQL: SQLite compares bytes, which puts "ä" before "å".
    QCollator swedish(QLocale(QLocale::Swedish, QLocale::Sweden));
    std::sort(missedWords.begin(), missedWords.end(),
              [&swedish](const MissedWord &left, const MissedWord &right) {
                  if (left.missed != right.missed)
                      return left.missed > right.missed;
                  // The larger share missed: left.missed / left.asked > right.missed / right.asked
                  const qint64 leftShare = qint64(left.missed) * right.asked;
                  const qint64 rightShare = qint64(right.missed) * left.asked;
                  // Multiplying crosswise compares the shares without division or rounding. For 2
                  // missed of 3 against 2 of 5 the products are 2 * 5 = 10 and 2 * 3 = 6, so the
                  // first word comes first. The 64-bit type keeps the products from overflowing.
                  if (leftShare != rightShare)
                      return leftShare > rightShare;
                  return swedish.compare(left.word, right.word) < 0;
              });
    // Cut only after the sorting, since a limit in the SQL would choose the words before this
    // order is known.
    if (missedWords.size() > count)
        missedWords.resize(count);
    return missedWords;
}

// Lists the exercises with the one practised last first. A moved or renamed exercise has several
// paths with one fingerprint, and an edited one has several fingerprints with one path; such pairs
// are folded into the most recent of them.
QList<ExerciseIdentity> LearnerHistory::exercisesOf(const QString &learner) const
{
    QList<ExerciseIdentity> exercises;
    if (!opened)
        return exercises;
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT exercise_path, exercise_fingerprint, max(finished_at)"
                                 " FROM runs WHERE learner = ?"
                                 " GROUP BY exercise_path, exercise_fingerprint"
                                 " ORDER BY 3 DESC, 1, 2"));
    query.bindValue(0, textValue(learner));
    if (!query.exec())
        return exercises;
    // A pair of path and fingerprint belongs to a listed exercise when runsOf() of that exercise
    // would list its passes; otherwise it is an exercise of its own.
    while (query.next()) {
        const QString path = query.value(0).toString();
        const QString fingerprint = query.value(1).toString();
        // Compared only with pairs already listed. With (a, 1), (b, 1) and (b, 2), newest first,
        // the second is dropped because it shares 1 with the first, while the third shares nothing
        // with (a, 1) and is listed.
        const bool listed = std::any_of(
            exercises.cbegin(), exercises.cend(), [&](const ExerciseIdentity &exercise) {
                return exercise.path == path || exercise.fingerprint == fingerprint;
            });
        if (!listed)
            exercises.append(ExerciseIdentity{path, fingerprint});
    }
    return exercises;
}

// Each word comes once however many passes asked it, whether it was answered right or wrong.
QStringList LearnerHistory::wordsPractised(const QString &learner,
                                           const ExerciseIdentity &exercise) const
{
    QStringList words;
    if (!opened)
        return words;
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    const QString sql = QStringLiteral(
        "SELECT DISTINCT w.word FROM runs r JOIN run_words w ON w.run_id = r.id"
        " WHERE r.learner = ? AND (r.exercise_path = ? OR r.exercise_fingerprint = ?)");
    if (!readPassesOfExercise(query, sql, learner, exercise))
        return words;
    while (query.next())
        words.append(query.value(0).toString());
    // The locale is named outright, so that å, ä and ö sort as in Swedish whatever language the
    // computer is set to.
    QCollator swedish(QLocale(QLocale::Swedish, QLocale::Sweden));
    std::sort(words.begin(), words.end(), [&swedish](const QString &left, const QString &right) {
        return swedish.compare(left, right) < 0;
    });
    return words;
}
