// The learner's history in SQLite: its schema, a pass stored in one transaction with each word's
// memory, the queries of the progress window, and every way the database can be unusable.
#include "fulldisk.h"
#include "historyfixture.h"
#include "learnerhistory.h"
#include "testfiles.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// Short, so that the tests of a locked database do not wait long; the other tests never meet a
// lock.
constexpr int testBusyTimeoutMs = 200;

// A pass that could not be stored is reported with this opening, while usePrefix below belongs to
// an open() that failed. unusableHistoryIsReported() relies on the difference: the same history
// object gives first one and then the other.
const QString savePrefix = QStringLiteral("Historiken kan inte sparas den här gången: ");
const QString usePrefix = QStringLiteral("Historiken kan inte användas den här gången: ");

// Right and wrong alternate, so a pass over these words has 2 right and 2 wrong out of 4. The
// order matters too: the tests of a failing pass count on "öga" being the third word, with ordinal
// 2.
const QList<TestWord> swedishWords = {
    {QStringLiteral("äpple"), QStringLiteral("en frukt"), true},
    {QStringLiteral("åra"), QStringLiteral("man ror med den"), false},
    {QStringLiteral("öga"), QStringLiteral("du ser med det"), true},
    {QStringLiteral("Övik"), QStringLiteral("en stad"), false},
};

// Keeps the order and any repeats of the pass, so the result can be passed straight to memoryOf().
QStringList wordsOf(const RunRecord &run)
{
    QStringList words;
    for (const WordOutcome &outcome : run.words)
        words.append(outcome.word);
    return words;
}

// Names only, without the folder, because the tests compare them with the notice and with names
// they made themselves. Sorting by name gives a stable order.
QStringList setAsideFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("historik.sqlite.skadad-*")}, QDir::Files,
                                  QDir::Name);
}

// Needs the rights to mount. QProcess::execute() returns a negative number when the program cannot
// be started or crashes, so a missing mount command also gives false here and the caller skips the
// test.
bool remountReadOnly(const QString &mountPoint)
{
    return QProcess::execute(QStringLiteral("mount"),
                             {QStringLiteral("-o"), QStringLiteral("remount,ro"), mountPoint})
        == 0;
}

} // namespace

// Each test works on a database file of its own, reached through the member path. The history
// under test writes it, and a second connection or a plain read of the bytes then checks what
// really landed in the file, so an error in the history's own queries cannot hide an error in its
// writing.
class TestLearnerHistory : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Set anew by init() before each test. unusableHistoryIsReported() points it elsewhere when
    // its situation calls for another disk or a blocked folder.
    QString path;

private slots:
    void initTestCase()
    {
        // Must come before anything asks for a standard path:
        // defaultPathIsInTheAccountsDataFolder() removes the data folder with all its contents,
        // and without test mode that would be the real history of whoever runs the tests.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
    }

    // Qt Test calls this before each test function and again before each row of its data, so no
    // row sees the file of another.
    void init()
    {
        // Static, so the number keeps growing across calls and each folder name is new: fall1,
        // fall2 and so on.
        static int count = 0;
        const QString folder = dir.filePath(QStringLiteral("fall%1/mirvalden").arg(++count));
        QVERIFY(QDir().mkpath(folder));
        path = folder + QStringLiteral("/historik.sqlite");
    }

    void defaultPathIsInTheAccountsDataFolder()
    {
        // Built here from the same standard location instead of being taken from defaultPath(), so
        // the comparison has an independent side.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/mirvalden");
        // A folder left by an earlier run would make the last check pass by itself. Once it is
        // removed, only defaultPath() can have made it.
        QDir(folder).removeRecursively();
        QCOMPARE(LearnerHistory::defaultPath(), folder + QStringLiteral("/historik.sqlite"));
        QVERIFY(QFileInfo(folder).isDir());
    }

    void newHistoryHasTheSchema()
    {
        {
            // The inner scope ends the history's life before the file is read as bytes and opened
            // by another connection.
            LearnerHistory history(path, testBusyTimeoutMs);
            QVERIFY2(history.open(), qPrintable(history.failureReason()));
            QVERIFY(history.failureReason().isEmpty());
            QVERIFY(history.setAsideNotice().isEmpty());
            // The journal mode shows only after a write, so one pass is stored before the files
            // beside the database are looked for.
            QVERIFY(
                history.recordRun(testRun(QStringLiteral("r1"), {}, swedishWords), countingUpdate));
            // A rollback journal is gone after the write; WAL would leave its files.
            QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
            QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
        }
        // Bytes 18 and 19 of the header are 1 in rollback journal mode, 2 in WAL mode.
        const QByteArray header = readAll(path).left(20);
        // The length is given explicitly so that exactly two bytes are compared, whatever their
        // values.
        QCOMPARE(header.mid(18, 2), QByteArray("\x01\x01", 2));
        OtherConnection other(path);
        // The number that marks the schema's version. The test of a newer version raises it to 2
        // and expects open() to refuse.
        QCOMPARE(other.value(QStringLiteral("PRAGMA user_version")).toInt(), 1);
        // SQLite compares bytes here, and '_' comes before 's', which is why run_words is listed
        // before runs.
        QCOMPARE(other.column(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"
                                             " ORDER BY name")),
                 QVariantList({QStringLiteral("run_words"), QStringLiteral("runs"),
                               QStringLiteral("word_memory")}));
        // Indexes that SQLite makes by itself for a primary key or a unique constraint have no SQL
        // text, so the condition leaves only those the schema creates by name.
        QCOMPARE(
            other.column(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index'"
                                        " AND sql IS NOT NULL ORDER BY name")),
            QVariantList({QStringLiteral("runs_by_fingerprint"), QStringLiteral("runs_by_path")}));
        // The column is called table, a keyword in SQL, and therefore needs the quotes. It holds
        // the table that run_words refers to.
        QCOMPARE(other.value(QStringLiteral("SELECT \"table\" FROM pragma_foreign_key_list("
                                            "'run_words')")),
                 QVariant(QStringLiteral("runs")));
    }

    // The account itself is a null QString. In SQL, joining anything with NULL gives NULL, so the
    // long joined row in the test only matches if the learner is stored as empty text and not as
    // NULL.
    void runRoundTrip_data()
    {
        QTest::addColumn<QString>("learner");
        QTest::addRow("the account itself") << QString();
        QTest::addRow("a learner by name") << QStringLiteral("Åsa Öberg-Ärlig");
    }

    // Follows one pass the whole way: stored by one history, read raw by another connection, then
    // read back through runsOf() and memoryOf() of a second history, which can know of it only
    // from the file.
    void runRoundTrip()
    {
        QFETCH(QString, learner);
        // The last argument is the minute at which the pass ends: 30 gives the finish time 08:30
        // in the row below.
        const RunRecord run = testRun(QStringLiteral("0b7e-åäö"), learner, swedishWords, 30);
        {
            LearnerHistory history(path, testBusyTimeoutMs);
            QVERIFY(history.open());
            QVERIFY2(history.recordRun(run, countingUpdate), qPrintable(history.failureReason()));
        }
        LearnerHistory history(path, testBusyTimeoutMs);
        QVERIFY(history.open());

        OtherConnection other(path);
        // All columns are joined to one text so that a single comparison covers the row, and a
        // NULL in any of them would empty the whole. The six flags stand together without
        // separators: 010101 means show_first 0, show_clues 1, allow_tips 0, sorted_draw 1,
        // show_length 0 and all_capitals 1.
        QCOMPARE(other.column(QStringLiteral(
                     "SELECT id || '|' || learner || '|' || started_at || '|' || finished_at"
                     " || '|' || exercise_path || '|' || exercise_fingerprint || '|' || mode"
                     " || '|' || words_per_exercise || '|' || attempts_per_word || '|' ||"
                     " goal_percent || '|' || time_pressure || '|' || show_first || show_clues"
                     " || allow_tips || sorted_draw || show_length || all_capitals || '|' ||"
                     " pass || '|' || right || '|' || wrong || '|' || tips_used || '|' ||"
                     " elapsed_seconds FROM runs")),
                 QVariantList({QStringLiteral("0b7e-åäö|%1|2026-12-18T08:25:00.000Z|"
                                              "2026-12-18T08:30:00.000Z|%2|f1|2|25|3|80|2|"
                                              "010101|1|2|2|1|247")
                                   .arg(learner, run.exercisePath)}));
        // The ordinal counts from 0 in the order asked, while record_number here runs from 1. The
        // seen tip is on "åra" and the seen extra information on "öga", on different words, so
        // swapped columns would show.
        QCOMPARE(other.column(QStringLiteral(
                     "SELECT run_id || '|' || ordinal || '|' || record_number || '|' || word"
                     " || '|' || clue || '|' || attempts_used || '|' || tip_seen || '|' ||"
                     " extra_info_seen || '|' || milliseconds || '|' || right FROM run_words"
                     " ORDER BY ordinal")),
                 QVariantList({QStringLiteral("0b7e-åäö|0|1|äpple|en frukt|1|0|0|1001|1"),
                               QStringLiteral("0b7e-åäö|1|2|åra|man ror med den|3|1|0|1002|0"),
                               QStringLiteral("0b7e-åäö|2|3|öga|du ser med det|1|0|1|1003|1"),
                               QStringLiteral("0b7e-åäö|3|4|Övik|en stad|3|0|0|1004|0")}));

        // An exercise is known by its path and its fingerprint together; runsOf() accepts a pass
        // that matches either of them.
        const ExerciseIdentity exercise{run.exercisePath, run.exerciseFingerprint};
        const QList<RunSummary> runs = history.runsOf(learner, exercise);
        QCOMPARE(runs.size(), 1);
        // Of the numbers after the mode, 2 right and 2 wrong make up the 4 words asked, and 80 is
        // the goal in per cent.
        const RunSummary expected{run.id,
                                  run.finishedAt,
                                  run.exercisePath,
                                  run.exerciseFingerprint,
                                  TrainingMode::Arrange,
                                  1,
                                  2,
                                  2,
                                  4,
                                  80};
        QCOMPARE(runs.first(), expected);
        // Two QDateTime values are equal when they name the same instant, even in different time
        // zones, so the comparison above would not notice a local time. This line does.
        QCOMPARE(runs.first().finishedAt.timeSpec(), Qt::UTC);

        const QHash<QString, WordMemory> memory = history.memoryOf(learner, wordsOf(run));
        QCOMPARE(memory.size(), 4);
        // The fields are stability, difficulty, time of the review, number of reviews and lapses.
        // The update used by these tests stores the grade as the difficulty, which lets a test
        // read back which grade a word was given.
        QCOMPARE(memory.value(QStringLiteral("äpple")),
                 (WordMemory{1, double(RecallGrade::Good), run.finishedAt, 1, 0}));
        // A first review graded Again is counted as a review but not as a lapse: there was no
        // earlier memory to lose.
        QCOMPARE(memory.value(QStringLiteral("åra")),
                 (WordMemory{1, double(RecallGrade::Again), run.finishedAt, 1, 0}));
        QCOMPARE(memory.value(QStringLiteral("Övik")).difficulty, double(RecallGrade::Again));
        // A word never asked has no entry at all, so a caller can tell it from a word with a poor
        // memory.
        QVERIFY(!history.memoryOf(learner, {QStringLiteral("öra")}).contains(u"öra"_s));
    }

    // Whatever fails in the middle of a pass, the history stays as the pass before left it, and
    // the same pass can be stored once the cause is gone.
    void failureInThePassLeavesNothingWritten_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        // The third word is "öga".
        const QString noMemory = QStringLiteral("minnet av ordet öga kunde inte räknas fram");
        // Both causes in the update function share one reason: recordRun() must catch the
        // exception itself and report the word, just as it does for a result that is not a number.
        QTest::addRow("the memory of a word cannot be computed") << u"nan"_s << noMemory;
        QTest::addRow("the memory update throws") << u"throw"_s << noMemory;
        // The text in parentheses is the message raised by the trigger that the test installs,
        // passed on from SQLite.
        QTest::addRow("the database refuses a word of the pass")
            << u"word"_s << u"databasfel (refused)"_s;
        QTest::addRow("the database refuses a memory") << u"memory"_s << u"databasfel (refused)"_s;
    }

    // Stores one pass, arranges a failure at the third word of a second one, and compares rows,
    // memories and the bytes of the file with what was there before. Then it removes the cause and
    // stores that same second pass.
    void failureInThePassLeavesNothingWritten()
    {
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        LearnerHistory history(path, testBusyTimeoutMs);
        QVERIFY(history.open());
        const RunRecord first = testRun(QStringLiteral("r1"), {}, swedishWords, 10);
        QVERIFY(history.recordRun(first, countingUpdate));
        // Taken after the first pass, so the words already have a memory. The failing pass would
        // overwrite these values, not just add new ones.
        const QHash<QString, WordMemory> memoryBefore = history.memoryOf({}, wordsOf(first));
        const QByteArray bytesBefore = readAll(path);

        OtherConnection other(path);
        if (failure == u"word") {
            // Ordinal 2 is the third word, so two rows of the pass have gone in before the
            // refusal. ABORT undoes only the refused statement; the rows before it disappear only
            // if recordRun() rolls back the transaction.
            QVERIFY(other.exec(QStringLiteral(
                "CREATE TRIGGER refuse BEFORE INSERT ON run_words WHEN NEW.ordinal = 2"
                " BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        } else if (failure == u"memory") {
            // "öga" already has a memory from the first pass. A BEFORE INSERT trigger fires for an
            // INSERT even when the row exists and the statement goes on to update it, so this
            // stops the renewal of a memory as well.
            QVERIFY(other.exec(QStringLiteral(
                "CREATE TRIGGER refuse BEFORE INSERT ON word_memory WHEN NEW.word = 'öga'"
                " BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        }
        // Creating a trigger changes the file, so the state to compare with is read again. In the
        // rows without a trigger it equals bytesBefore.
        const QByteArray bytesWithCause = readAll(path);
        int calls = 0;
        // Works as countingUpdate except at the third call. In the two trigger rows neither
        // condition holds, and the database alone makes the pass fail.
        const auto failingUpdate = [&](const std::optional<WordMemory> &before, const QDateTime &at,
                                       RecallGrade grade) {
            // The third word: two memories are written before it fails.
            if (++calls == 3) {
                // Only the stability is not a number; the other fields are valid, so recordRun()
                // must look at the computed value itself to refuse it.
                if (failure == u"nan")
                    return WordMemory{std::nan(""), 5, at, 1, 0};
                if (failure == u"throw")
                    throw std::runtime_error("model failed");
            }
            return countingUpdate(before, at, grade);
        };
        const RunRecord second = testRun(QStringLiteral("r2"), {}, swedishWords, 20);
        QVERIFY(!history.recordRun(second, failingUpdate));
        // Compared in full, with prefix, cause and the closing full stop, because this sentence is
        // shown to the user.
        QCOMPARE(history.failureReason(), savePrefix + reason + u'.');
        // Comparing bytes is stricter than counting rows: it also catches a write that was made
        // and then undone by another write.
        QCOMPARE(readAll(path), bytesWithCause);
        QCOMPARE(other.column(QStringLiteral("SELECT id FROM runs")), QVariantList({u"r1"_s}));
        QCOMPARE(other.count(QStringLiteral("run_words")), first.words.size());
        QCOMPARE(history.memoryOf({}, wordsOf(first)), memoryBefore);

        // IF EXISTS makes this harmless in the rows where no trigger was created.
        QVERIFY(other.exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse")));
        // Without a trigger the file must still be exactly as the first pass left it. Creating and
        // dropping a trigger rewrites parts of the file, so those two rows are exempt.
        QVERIFY(readAll(path) == bytesBefore || failure == u"word" || failure == u"memory");
        // The same id as in the failed attempt. Had the attempt left its row in runs, the pass
        // would be taken for one already stored.
        QVERIFY2(history.recordRun(second, countingUpdate), qPrintable(history.failureReason()));
        QCOMPARE(other.count(QStringLiteral("runs")), 2);
        // One review from each stored pass. A leftover from the failed attempt would make it 3.
        QCOMPARE(history.memoryOf({}, {QStringLiteral("äpple")}).value(u"äpple"_s).reviews, 2);
    }

    // A pass is recognised by its id. Storing it again counts as success, without a reason for
    // failure, but must neither run the memory update nor touch the file; otherwise a repeated
    // call would count each word as reviewed once more.
    void passStoredTwiceIsKeptOnce()
    {
        LearnerHistory history(path, testBusyTimeoutMs);
        QVERIFY(history.open());
        int calls = 0;
        const auto update = [&calls](const std::optional<WordMemory> &before, const QDateTime &at,
                                     RecallGrade grade) {
            ++calls;
            return countingUpdate(before, at, grade);
        };
        const RunRecord run = testRun(QStringLiteral("samma"), {}, swedishWords);
        QVERIFY(history.recordRun(run, update));
        const QByteArray bytes = readAll(path);
        QVERIFY(history.recordRun(run, update));
        QVERIFY(history.failureReason().isEmpty());
        // Counted over both calls: 4 words give 4 updates, not 8.
        QCOMPARE(calls, swedishWords.size());
        QCOMPARE(readAll(path), bytes);
        OtherConnection other(path);
        QCOMPARE(other.count(QStringLiteral("runs")), 1);
        QCOMPARE(other.count(QStringLiteral("run_words")), swedishWords.size());
        QCOMPARE(history.memoryOf({}, {QStringLiteral("åra")}).value(u"åra"_s).reviews, 1);
    }

    // A word asked twice in a pass is reviewed twice, the second time from the memory the first
    // left; each update gets the pass's end and the word's own grade.
    void memoryIsUpdatedInTheOrderAsked()
    {
        LearnerHistory history(path, testBusyTimeoutMs);
        QVERIFY(history.open());
        RunRecord run = testRun(QStringLiteral("r1"), {},
                                {{u"katt"_s, {}, true},
                                 {u"hund"_s, {}, false},
                                 {u"katt"_s, {}, false},
                                 {u"häst"_s, {}, true}},
                                40);
        // A tip seen can affect the grade, so it is cleared on the first two words and their
        // grades follow from the answers alone.
        run.words[0].tipSeen = false;
        run.words[1].tipSeen = false;
        // A right answer that took two attempts is what should give the grade Hard.
        run.words[3].attemptsUsed = 2;
        // What one call of the update function was given, kept so that the calls can be compared
        // with the order of the words.
        struct Step
        {
            int reviewsBefore;
            RecallGrade grade;
            QDateTime at;
        };
        QList<Step> steps;
        const auto update = [&steps](const std::optional<WordMemory> &before, const QDateTime &at,
                                     RecallGrade grade) {
            // No earlier memory is noted as 0 reviews, which a stored memory would not have since
            // its first review makes it 1.
            steps.append({before ? before->reviews : 0, grade, at});
            return countingUpdate(before, at, grade);
        };
        QVERIFY(history.recordRun(run, update));
        QCOMPARE(steps.size(), 4);
        // In the order asked: "katt" right at once, "hund" wrong, "katt" wrong, "häst" right at
        // the second attempt.
        const QList<RecallGrade> grades = {RecallGrade::Good, RecallGrade::Again,
                                           RecallGrade::Again, RecallGrade::Hard};
        // Only the third call finds a memory, the one "katt" got two words earlier in the same
        // pass. Reading all memories once at the start, without keeping them up to date, would
        // give 0 there.
        const QList<int> reviewsBefore = {0, 0, 1, 0};
        for (int index = 0; index < 4; ++index) {
            QCOMPARE(steps[index].grade, grades[index]);
            QCOMPARE(steps[index].reviewsBefore, reviewsBefore[index]);
            QCOMPARE(steps[index].at, run.finishedAt);
        }
        const WordMemory cat = history.memoryOf({}, {u"katt"_s}).value(u"katt"_s);
        // The first review gives stability 1. The second doubles it to 2 and, being Again on an
        // existing memory, adds the one lapse.
        QCOMPARE(cat, (WordMemory{2, double(RecallGrade::Again), run.finishedAt, 2, 1}));

        // The next pass starts from what this one stored.
        steps.clear();
        // A new id is needed here, since a pass with a known id is not stored again.
        QVERIFY(history.recordRun(testRun(QStringLiteral("r2"), {}, {{u"katt"_s, {}, true}}, 50),
                                  update));
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps.first().reviewsBefore, 2);
        // The stability has gone from 1 to 2 to 4 over three reviews. A pass that ignored the
        // stored memory would give 1.
        QCOMPARE(history.memoryOf({}, {u"katt"_s}).value(u"katt"_s).stability, 4.0);
    }

    // Asks for 1000 words in one call, of which 666 have a memory: every third of the 999 numbered
    // words is left out of the pass, and one more was never in it.
    void memoryOfManyWords()
    {
        LearnerHistory history(path, testBusyTimeoutMs);
        QVERIFY(history.open());
        QList<TestWord> words;
        QStringList asked;
        for (int index = 0; index < 999; ++index) {
            const QString word = QStringLiteral("ord%1").arg(index);
            asked.append(word);
            // Leaves out 0, 3, 6 and so on, 333 words spread over the whole list, so that known
            // and unknown words are mixed throughout the question.
            if (index % 3 != 0)
                words.append({word, {}, index % 2 == 0});
        }
        const RunRecord run = testRun(QStringLiteral("r1"), {}, words);
        QVERIFY(history.recordRun(run, countingUpdate));
        asked.append(QStringLiteral("aldrig"));
        const QHash<QString, WordMemory> memory = history.memoryOf({}, asked);
        QCOMPARE(memory.size(), words.size());
        for (const WordOutcome &outcome : run.words) {
            QVERIFY(memory.contains(outcome.word));
            // The difficulty holds the grade, and right and wrong words are mixed, so this notices
            // a memory that ended up under the wrong word.
            QCOMPARE(memory[outcome.word].difficulty, double(recallGradeOf(outcome)));
        }
    }

    // The rows vary which half of the identity matches. The ids are listed by finish time, oldest
    // first: "kopia" ends at minute 5, "först" at 10 and "ändrad" at 20.
    void runsOfOneExercise_data()
    {
        QTest::addColumn<QString>("exercisePath");
        QTest::addColumn<QString>("fingerprint");
        QTest::addColumn<QStringList>("runIds");
        const QString path = QStringLiteral("/hem/Övningar/färger.mvx");
        const QString fingerprint = QStringLiteral("fp-färger");
        // "först" matches on both path and words but must still be listed once.
        QTest::addRow("same path or same words")
            << path << fingerprint << QStringList{u"kopia"_s, u"först"_s, u"ändrad"_s};
        QTest::addRow("same path")
            << path << QStringLiteral("annat") << QStringList{u"först"_s, u"ändrad"_s};
        QTest::addRow("same words in another file")
            << QStringLiteral("/annan.mvx") << fingerprint << QStringList{u"kopia"_s, u"först"_s};
        QTest::addRow("neither") << QStringLiteral("/annan.mvx") << QStringLiteral("annat")
                                 << QStringList();
    }

    void runsOfOneExercise()
    {
        QFETCH(QString, exercisePath);
        QFETCH(QString, fingerprint);
        QFETCH(QStringList, runIds);
        LearnerHistory history(path, testBusyTimeoutMs);
        QVERIFY(history.open());
        const QString learner = QStringLiteral("Örjan");
        // Each pass has one right and one wrong word, which gives the counts checked at the end.
        // Only learner, file, fingerprint and time differ.
        const auto store = [&](const QString &id, const QString &who, const QString &file,
                               const QString &words, int minute) {
            RunRecord run = testRun(id, who, {{u"röd"_s, {}, true}, {u"blå"_s, {}, false}}, minute);
            run.exercisePath = file;
            run.exerciseFingerprint = words;
            QVERIFY(history.recordRun(run, countingUpdate));
        };
        // Stored out of time order, so that the order must come from the query.
        store(u"först"_s, learner, u"/hem/Övningar/färger.mvx"_s, u"fp-färger"_s, 10);
        store(u"ändrad"_s, learner, u"/hem/Övningar/färger.mvx"_s, u"fp-ändrad"_s, 20);
        store(u"kopia"_s, learner, u"/usb/färger.mvx"_s, u"fp-färger"_s, 5);
        // This pass and the next end before all the others, at minutes 1 and 2, so either would
        // stand first in the list if it slipped through the selection.
        store(u"annan övning"_s, learner, u"/hem/djur.mvx"_s, u"fp-djur"_s, 1);
        // Path and fingerprint both match here; only the learner keeps this pass out.
        store(u"annan elev"_s, u"Åke"_s, u"/hem/Övningar/färger.mvx"_s, u"fp-färger"_s, 2);

        const QList<RunSummary> runs = history.runsOf(learner, {exercisePath, fingerprint});
        QStringList ids;
        for (const RunSummary &run : runs)
            ids.append(run.id);
        QCOMPARE(ids, runIds);
        // Strictly rising, which the distinct minutes allow, so two passes with the same time
        // would also fail.
        for (int index = 1; index < runs.size(); ++index)
            QVERIFY(runs[index - 1].finishedAt < runs[index].finishedAt);
        for (const RunSummary &run : runs) {
            QCOMPARE(run.wordsAsked, 2);
            QCOMPARE(run.rightCount, 1);
            QCOMPARE(run.wrongCount, 1);
        }
    }

    // Words are ranked by the number of misses, then by how few passes they were asked in, then
    // alphabetically. For Åsa, "kaka" has 2 misses in 3 passes and "hus" 1 in 3.
    void mostMissedWords_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("words");
        // åra, äpple and öra are each missed twice in two passes: Swedish order decides, which
        // byte order would not (ä before å). kaka is missed as often but in three passes.
        QTest::addRow("the first three") << 3 << QStringList{u"åra"_s, u"äpple"_s, u"öra"_s};
        // Ten are asked for but five come back: "bil" was never missed by this learner in this
        // exercise, and a word without misses is not filled in.
        QTest::addRow("all of them")
            << 10 << QStringList{u"åra"_s, u"äpple"_s, u"öra"_s, u"kaka"_s, u"hus"_s};
        QTest::addRow("none asked") << 0 << QStringList();
    }

    void mostMissedWords()
    {
        QFETCH(int, count);
        QFETCH(QStringList, words);
        LearnerHistory history(path, testBusyTimeoutMs);
        QVERIFY(history.open());
        const QString learner = QStringLiteral("Åsa");
        // The clue of "äpple" differs from the one in the later pass; the result must show the
        // later one.
        RunRecord first = testRun(u"1"_s, learner,
                                  {{u"äpple"_s, u"gammal ledtråd"_s, false},
                                   {u"åra"_s, u"ro"_s, false},
                                   {u"öra"_s, u"hör"_s, false},
                                   {u"kaka"_s, u"bakverk"_s, false},
                                   {u"hus"_s, u"bo"_s, false},
                                   {u"bil"_s, u"kör"_s, true}},
                                  10);
        RunRecord second = testRun(u"2"_s, learner,
                                   {{u"äpple"_s, u"frukt"_s, false},
                                    {u"åra"_s, u"ro"_s, false},
                                    {u"öra"_s, u"hör"_s, false},
                                    {u"kaka"_s, u"bakverk"_s, false},
                                    {u"hus"_s, u"bo"_s, true},
                                    {u"bil"_s, u"kör"_s, true}},
                                   20);
        // The same words in a copy of the file.
        RunRecord third = testRun(u"3"_s, learner,
                                  {{u"kaka"_s, u"bakverk"_s, true}, {u"hus"_s, u"bo"_s, true}}, 30);
        // Only the path changes. The fingerprint still matches, so this pass counts and raises
        // "kaka" and "hus" to three times asked.
        third.exercisePath = QStringLiteral("/usb/färger.mvx");
        // Misses that belong to another learner and to another exercise.
        RunRecord otherLearner = testRun(u"4"_s, u"Åke"_s, {{u"bil"_s, u"kör"_s, false}}, 40);
        RunRecord otherExercise = testRun(u"5"_s, learner, {{u"bil"_s, u"kör"_s, false}}, 50);
        // Both halves of the identity have to change, since a match on either would make this pass
        // part of the exercise.
        otherExercise.exercisePath = QStringLiteral("/hem/djur.mvx");
        otherExercise.exerciseFingerprint = QStringLiteral("fp-djur");
        // The second pass is stored before the first, so the latest clue must be chosen by the
        // time of the pass and not by the order of storing.
        for (const RunRecord &run : {second, first, third, otherLearner, otherExercise})
            QVERIFY(history.recordRun(run, countingUpdate));

        const QList<MissedWord> missed =
            history.mostMissed(learner, {first.exercisePath, first.exerciseFingerprint}, count);
        QStringList found;
        for (const MissedWord &word : missed)
            found.append(word.word);
        QCOMPARE(found, words);
        // Only the row that asks for ten has all five words; the indexes below would be out of
        // range in the others.
        if (count >= 5) {
            // Word, clue, misses and times asked. The clue is "frukt", from the pass at minute 20.
            QCOMPARE(missed[1], (MissedWord{u"äpple"_s, u"frukt"_s, 2, 2}));
            QCOMPARE(missed[3], (MissedWord{u"kaka"_s, u"bakverk"_s, 2, 3}));
            QCOMPARE(missed[4], (MissedWord{u"hus"_s, u"bo"_s, 1, 3}));
        }
    }

    void exercisesOfALearner_data()
    {
        QTest::addColumn<QString>("learner");
        QTest::addColumn<QStringList>("exercises");
        // djur.mvx was practised from a copy by another name (same words), färger.mvx changed at
        // home (same path): each is one exercise, named by its latest pass. The copy of färger.mvx
        // on the stick keeps the old words under another path, as runsOf() of the changed
        // exercise would not find it: an exercise of its own.
        QTest::addRow("copies and changes")
            << QStringLiteral("Åsa")
            << QStringList{u"/hem/djur.mvx | fp-djur"_s, u"/hem/färger.mvx | fp-ändrad"_s,
                           u"/usb/färger.mvx | fp-färger"_s};
        // This pass ends later than all of Åsa's, so it would stand first in her list if learners
        // were mixed up.
        QTest::addRow("another learner's exercises")
            << QStringLiteral("Åke") << QStringList{u"/hem/bilar.mvx | fp-bilar"_s};
        QTest::addRow("no passes") << QStringLiteral("Örjan") << QStringList();
    }

    void exercisesOfALearner()
    {
        QFETCH(QString, learner);
        QFETCH(QStringList, exercises);
        LearnerHistory history(path, testBusyTimeoutMs);
        QVERIFY(history.open());
        const auto store = [&](const QString &id, const QString &who, const QString &file,
                               const QString &words, int minute) {
            RunRecord run = testRun(id, who, {{u"röd"_s, {}, true}}, minute);
            run.exercisePath = file;
            run.exerciseFingerprint = words;
            QVERIFY(history.recordRun(run, countingUpdate));
        };
        // The list goes from the latest pass backwards. Pass 4 names djur.mvx and takes in pass 5,
        // which has the same words; pass 3 names färger.mvx at home; pass 2 shares neither path
        // nor words with pass 3 and stands alone. Pass 1 has the path of pass 3 and the words of
        // pass 2, and gives no entry of its own.
        store(u"1"_s, u"Åsa"_s, u"/hem/färger.mvx"_s, u"fp-färger"_s, 10);
        store(u"2"_s, u"Åsa"_s, u"/usb/färger.mvx"_s, u"fp-färger"_s, 20);
        store(u"3"_s, u"Åsa"_s, u"/hem/färger.mvx"_s, u"fp-ändrad"_s, 30);
        store(u"4"_s, u"Åsa"_s, u"/hem/djur.mvx"_s, u"fp-djur"_s, 40);
        // Stored after pass 4 but finished five minutes before it, so the copy's name must not
        // become the name of the exercise.
        store(u"5"_s, u"Åsa"_s, u"/usb/djurkopia.mvx"_s, u"fp-djur"_s, 35);
        store(u"6"_s, u"Åke"_s, u"/hem/bilar.mvx"_s, u"fp-bilar"_s, 50);

        QStringList found;
        // Path and fingerprint are joined because the path alone would not show whether the
        // identity came from the old or the changed version of färger.mvx.
        for (const ExerciseIdentity &exercise : history.exercisesOf(learner))
            found.append(exercise.path + u" | "_s + exercise.fingerprint);
        QCOMPARE(found, exercises);
    }

    // A word counts as practised whether the answer was right or wrong, and once however many
    // passes asked it.
    void wordsPractisedInAnExercise()
    {
        LearnerHistory history(path, testBusyTimeoutMs);
        QVERIFY(history.open());
        RunRecord first =
            testRun(u"1"_s, u"Åsa"_s,
                    {{u"öra"_s, {}, true}, {u"äpple"_s, {}, true}, {u"åra"_s, {}, true}}, 10);
        RunRecord second =
            testRun(u"2"_s, u"Åsa"_s, {{u"öra"_s, {}, true}, {u"bil"_s, {}, false}}, 20);
        // "häst" belongs to another exercise and "ko" below to another learner; neither may show
        // up in the result.
        RunRecord otherExercise = testRun(u"3"_s, u"Åsa"_s, {{u"häst"_s, {}, true}}, 30);
        otherExercise.exercisePath = QStringLiteral("/hem/djur.mvx");
        otherExercise.exerciseFingerprint = QStringLiteral("fp-djur");
        RunRecord otherLearner = testRun(u"4"_s, u"Åke"_s, {{u"ko"_s, {}, true}}, 40);
        for (const RunRecord &run : {first, second, otherExercise, otherLearner})
            QVERIFY(history.recordRun(run, countingUpdate));
        // "öra" was in both passes but stands once, and "bil" is included although it was missed.
        // The order is the Swedish alphabet, with å, ä and ö last.
        QCOMPARE(history.wordsPractised(u"Åsa"_s, {first.exercisePath, first.exerciseFingerprint}),
                 (QStringList{u"bil"_s, u"åra"_s, u"äpple"_s, u"öra"_s}));
    }

    // The same word is practised in the same exercise by the account itself and by a named
    // learner, so the learner is the only thing that separates the two memories and the two lists
    // of passes.
    void learnersAreKeptApart()
    {
        LearnerHistory history(path, testBusyTimeoutMs);
        QVERIFY(history.open());
        const QString named = QStringLiteral("Åsa");
        QVERIFY(
            history.recordRun(testRun(u"konto"_s, {}, {{u"älg"_s, {}, true}}, 10), countingUpdate));
        QVERIFY(history.recordRun(testRun(u"åsa"_s, named, {{u"älg"_s, {}, false}}, 20),
                                  countingUpdate));
        QVERIFY(history.recordRun(testRun(u"åsa2"_s, named, {{u"älg"_s, {}, false}}, 30),
                                  countingUpdate));
        const WordMemory account = history.memoryOf({}, {u"älg"_s}).value(u"älg"_s);
        const WordMemory learner = history.memoryOf(named, {u"älg"_s}).value(u"älg"_s);
        QCOMPARE(account.reviews, 1);
        QCOMPARE(account.difficulty, double(RecallGrade::Good));
        // Two wrong passes: both count as reviews, but only the second is a lapse.
        QCOMPARE(learner.reviews, 2);
        QCOMPARE(learner.lapses, 1);
        // Never stored; it only supplies the path and fingerprint that testRun() gives by default,
        // which the three passes above share.
        const RunRecord any = testRun({}, {}, {});
        const ExerciseIdentity exercise{any.exercisePath, any.exerciseFingerprint};
        QCOMPARE(history.runsOf({}, exercise).size(), 1);
        QCOMPARE(history.runsOf(named, exercise).size(), 2);
        QVERIFY(history.mostMissed({}, exercise, 10).isEmpty());
        // One entry for the word, although it was missed in two passes.
        QCOMPARE(history.mostMissed(named, exercise, 10).size(), 1);
        // Names are compared exactly: "åsa" with a small letter is another learner than "Åsa".
        QVERIFY(history.memoryOf(u"åsa"_s, {u"älg"_s}).isEmpty());
    }

    void damagedHistoryIsSetAside_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addRow("not a database") << QStringLiteral("text");
        QTest::addRow("its pages overwritten") << QStringLiteral("pages");
        QTest::addRow("another program's database") << QStringLiteral("foreign");
        QTest::addRow("earlier files set aside in this minute") << QStringLiteral("earlier");
    }

    // Puts an unusable file where the history should be and expects open() to succeed all the
    // same: the file is moved aside unchanged under a dated name, the notice names it, and a new
    // empty history takes its place.
    void damagedHistoryIsSetAside()
    {
        QFETCH(QString, damage);
        const QString folder = QFileInfo(path).absolutePath();
        // Names and contents of files set aside earlier; empty except in the row that needs them.
        QMap<QString, QByteArray> earlier;
        if (damage == u"pages") {
            {
                LearnerHistory history(path, testBusyTimeoutMs);
                QVERIFY(history.open());
                // Twenty passes make the file grow well past its first pages, so there are table
                // pages to destroy.
                for (int run = 0; run < 20; ++run)
                    QVERIFY(history.recordRun(testRun(QString::number(run), {}, swedishWords),
                                              countingUpdate));
            }
            QByteArray bytes = readAll(path);
            // Makes sure that there is something beyond the schema page to overwrite; the
            // arithmetic below counts in pages of 4096 bytes.
            QVERIFY(bytes.size() > 3 * 4096);
            // Page 1, the schema, stays readable; every table's pages are junk.
            bytes.replace(4096, bytes.size() - 4096, QByteArray(bytes.size() - 4096, 'Z'));
            // The junk is as long as what it replaces, so the file keeps its size and a check of
            // the length alone would find nothing wrong.
            writeAll(path, bytes);
        } else if (damage == u"foreign") {
            // A sound SQLite file whose user_version is 0, the same as in a newly made database.
            // The version number alone therefore does not tell it from a new history; its foreign
            // table does.
            OtherConnection other(path);
            QVERIFY(other.exec(QStringLiteral("CREATE TABLE anteckningar (text TEXT)")));
        } else {
            // Used both for the row "text" and for "earlier", where the file is equally unreadable
            // but the obvious new names are taken.
            writeAll(path, QByteArray("Inköpslista: mjölk, ägg\n").repeated(200));
        }
        if (damage == u"earlier") {
            // This minute and the next, should the minute turn while the test runs.
            const QDateTime now = QDateTime::currentDateTime();
            for (const QDateTime &time : {now, now.addSecs(60)}) {
                const QString name = QStringLiteral("historik.sqlite.skadad-")
                    + time.toString(QStringLiteral("yyyyMMdd-HHmm"));
                // Each file holds its own name, so a file that was overwritten or exchanged is
                // noticed when it is read back.
                earlier.insert(name, name.toUtf8());
                writeAll(folder + u'/' + name, name.toUtf8());
            }
        }
        const QByteArray damaged = readAll(path);

        LearnerHistory history(path, testBusyTimeoutMs);
        QVERIFY2(history.open(), qPrintable(history.failureReason()));
        QStringList aside = setAsideFiles(folder);
        // The earlier files must be untouched. Taking them out of the list leaves just the file
        // that this open() set aside.
        for (auto file = earlier.cbegin(); file != earlier.cend(); ++file) {
            QCOMPARE(readAll(folder + u'/' + file.key()), file.value());
            aside.removeOne(file.key());
        }
        QCOMPARE(aside.size(), 1);
        // Set aside means moved as it was, without any attempt at repair, so that its contents can
        // still be rescued by hand.
        QCOMPARE(readAll(folder + u'/' + aside.first()), damaged);
        QVERIFY2(history.setAsideNotice().contains(aside.first()),
                 qPrintable(history.setAsideNotice()));

        const RunRecord run = testRun(QStringLiteral("ny"), {}, swedishWords);
        QVERIFY2(history.recordRun(run, countingUpdate), qPrintable(history.failureReason()));
        // Exactly one pass: in the row with overwritten pages the old history had twenty at the
        // same path, and none of them may follow into the new file.
        QCOMPARE(history.runsOf({}, {run.exercisePath, {}}).size(), 1);
        OtherConnection other(path);
        QCOMPARE(other.value(QStringLiteral("PRAGMA user_version")).toInt(), 1);
    }

    // Each way the history cannot be used this time: the reason is given, nothing is set aside,
    // nothing of an existing history changes, and no exception or crash happens.
    void unusableHistoryIsReported_data()
    {
        // opens is what open() should return. Where it is true, the trouble shows only when a pass
        // is stored, and reason is then part of that message.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("reason");
        QTest::addRow("folder cannot be made")
            << QStringLiteral("no folder") << false << QStringLiteral("kan inte skapas");
        QTest::addRow("read-only folder without a history")
            << QStringLiteral("read-only new") << false << QStringLiteral("går inte att skriva i");
        QTest::addRow("read-only folder with a history")
            << QStringLiteral("read-only") << true << QStringLiteral("går inte att skriva i");
        QTest::addRow("full disk without a history")
            << QStringLiteral("full new") << false << QStringLiteral("disken är full");
        QTest::addRow("full disk with a history")
            << QStringLiteral("full") << true << QStringLiteral("disken är full");
        QTest::addRow("locked by another copy at opening")
            << QStringLiteral("locked at opening") << false
            << QStringLiteral("en annan kopia av Mirvalden använder den just nu");
        QTest::addRow("locked by another copy at writing")
            << QStringLiteral("locked at writing") << true
            << QStringLiteral("en annan kopia av Mirvalden använder den just nu");
        // Refused, not set aside: the file is sound and the newer program still needs it.
        QTest::addRow("written by a newer version")
            << QStringLiteral("newer") << false << QStringLiteral("nyare version");
    }

    // Works in a fixed order: choose the place, store an earlier pass if there should be one,
    // bring about the situation, then open and try to store a pass. Afterwards the file must be as
    // before, and on a full disk the same history must recover once there is room.
    void unusableHistoryIsReported()
    {
        QFETCH(QString, situation);
        QFETCH(bool, opens);
        QFETCH(QString, reason);
        // These situations are made on a small disk of their own, so that neither filling it nor
        // making it read-only touches the folder of the other tests.
        const bool onDisk = situation.startsWith(u"read-only") || situation.startsWith(u"full");
        // The space before "new" matters: "newer" does not end with it and therefore counts as a
        // situation with an existing history.
        const bool existing = !situation.endsWith(u" new") && situation != u"no folder";
        // Declared before the histories and connections, and so destroyed after them, when they no
        // longer use files on it.
        FullDisk disk(512 * 1024);
        if (onDisk) {
            if (!disk.mounted())
                QSKIP("mounting a tmpfs needs root");
            path = disk.path() + QStringLiteral("historik.sqlite");
        } else if (situation == u"no folder") {
            // A file stands where the folder should be.
            writeAll(dir.filePath(QStringLiteral("hinder")), "x");
            // One part of this path is an ordinary file, so the folder cannot be created below it,
            // not even by root, for whom missing permissions would be no obstacle.
            path = dir.filePath(QStringLiteral("hinder/mirvalden/historik.sqlite"));
        }
        const RunRecord stored = testRun(QStringLiteral("tidigare"), {}, swedishWords, 10);
        // The block ends this history before the disk is remounted or filled. Linux refuses to
        // remount a file system read-only while a file on it is open for writing.
        if (existing) {
            LearnerHistory history(path, testBusyTimeoutMs);
            QVERIFY(history.open());
            QVERIFY(history.recordRun(stored, countingUpdate));
        }
        // Declared outside the branches because a lock lasts only as long as its connection; a
        // local object in a branch would let go of it at once.
        std::unique_ptr<OtherConnection> other;
        if (situation == u"newer") {
            // One step above the version 1 that this program writes. The connection is temporary
            // and gone when the statement ends, so it holds no lock.
            OtherConnection(path).exec(QStringLiteral("PRAGMA user_version = 2"));
        } else if (situation.startsWith(u"read-only")) {
            if (!remountReadOnly(disk.path()))
                QSKIP("remounting read-only is not allowed here");
        } else if (situation.startsWith(u"full")) {
            QVERIFY(disk.fillLeaving(0));
        }
        // Read after the situation is set up, so that the raised version number is part of the
        // comparison, and before any lock is taken.
        const QByteArray bytesBefore = readAll(path);
        if (situation == u"locked at opening") {
            other = std::make_unique<OtherConnection>(path);
            // In rollback journal mode an exclusive lock keeps readers out as well, so open()
            // cannot even look at the file and gives up after the busy timeout.
            QVERIFY(other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }

        LearnerHistory history(path, testBusyTimeoutMs);
        QCOMPARE(history.open(), opens);
        if (!opens) {
            QVERIFY2(history.failureReason().startsWith(usePrefix),
                     qPrintable(history.failureReason()));
            QVERIFY2(history.failureReason().contains(reason), qPrintable(history.failureReason()));
        }
        // Taken only now, after open() has succeeded, so that storing the pass is what meets the
        // lock.
        if (situation == u"locked at writing") {
            other = std::make_unique<OtherConnection>(path);
            QVERIFY(other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }
        const RunRecord run = testRun(QStringLiteral("ny"), {}, swedishWords, 20);
        // Called also when open() failed. It must then return false with the same cause, now under
        // the prefix for saving.
        QVERIFY(!history.recordRun(run, countingUpdate));
        QVERIFY2(history.failureReason().startsWith(savePrefix),
                 qPrintable(history.failureReason()));
        QVERIFY2(history.failureReason().contains(reason), qPrintable(history.failureReason()));
        // None of these situations means that the file is damaged. Moving it aside would cost the
        // learner a history that works again as soon as the cause is gone.
        QVERIFY(history.setAsideNotice().isEmpty());
        // Closing the connection ends its transaction, which changed nothing, and frees the file
        // for the reading below.
        other.reset();

        QCOMPARE(readAll(path), bytesBefore);
        QVERIFY(setAsideFiles(QFileInfo(path).absolutePath()).isEmpty());
        // Holds for the rows where a history existed before the disk became read-only or full. The
        // one pass is the earlier one; the refused pass must not be counted.
        if (situation == u"read-only" || situation == u"full") {
            // What is stored can still be read.
            QCOMPARE(history.runsOf({}, {stored.exercisePath, {}}).size(), 1);
        }
        if (situation.startsWith(u"full")) {
            // Once there is room again, the same history takes the pass.
            disk.release();
            // No new open() is called. In the row "full new" the first one failed, so recordRun()
            // has to get the database open by itself.
            QVERIFY2(history.recordRun(run, countingUpdate), qPrintable(history.failureReason()));
            // The earlier pass and the new one make 2; on a disk that had no history there is only
            // the new one.
            QCOMPARE(history.runsOf({}, {stored.exercisePath, {}}).size(), existing ? 2 : 1);
        }
    }
};

// Runs the tests with a QCoreApplication, so neither a display nor a platform plugin is needed.
QTEST_GUILESS_MAIN(TestLearnerHistory)
#include "tst_learnerhistory.moc"
