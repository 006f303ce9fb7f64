// "Min utveckling" offscreen: the chart's series, the counts of words and the words missed most
// often for a prepared history, the choice of exercise, the sentence shown before any practice,
// and the words handed on by "Öva på de här orden".
#include "exercisefile.h"
#include "historyfixture.h"
#include "learnerhistory.h"
#include "memorymodel.h"
#include "progresswindow.h"

#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shows the progress window over a history that is filled once and then only read by the tests.
// Two passes of one exercise and a later pass of another, whose file is never written, give the
// chart, the counts and the table of missed words their expected values. A test builds its own
// window on the shared history, calls showExercises and show, and then reads the widgets. Since
// the expected figures depend on the runs stored at the start, a change to those runs touches
// several tests.
QList<double> yValues(const QLineSeries *series)
{
    QList<double> values;
    for (const QPointF &point : series->points())
        values.append(point.y());
    return values;
}

// Reads one column from top to bottom. A cell without an item becomes a dash, so a gap shows up in
// the comparison and is not followed as a null pointer.
QStringList column(const QTableWidget *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, column) ? table->item(row, column)->text() : u"-"_s);
    return texts;
}

} // namespace

class TestProgressWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString animalsPath;
    QString coloursPath;
    // Owned here and lent to the windows as a plain pointer. It is declared after the temporary
    // folder and is therefore destroyed first, before the folder with its database is removed.
    std::unique_ptr<LearnerHistory> history;
    const QString learner = u"Åsa"_s;
    // Fixed once, so the runs keep exact distances from one another however long the tests take.
    const QDateTime now = QDateTime::currentDateTimeUtc();

    // The clues written here differ from those in the stored runs, which makes it visible whether
    // a clue on screen came from the file or from the history.
    void writeExercise(const QString &path, const QStringList &words)
    {
        ExerciseSettings settings = ExerciseSettings::editorDefaults(u"Mirv"_s);
        settings.wordsPerExercise = int(words.size());
        QList<WordRecord> records;
        for (const QString &word : words)
            records.append(WordRecord(word, u"ledtråd till "_s + word));
        QString error;
        QVERIFY2(writeExerciseFile(path, settings, records, &error), qPrintable(error));
    }

    // Records a first pass finished the given number of days ago; fractions are allowed, so 0.5
    // means 43200 seconds. Calls must go from the oldest run to the newest, as each update builds
    // on the memory before it.
    void store(const QString &id, const QString &path, const QList<TestWord> &words, double daysAgo,
               int goal = 80)
    {
        RunRecord run = testRun(id, learner, words);
        run.finishedAt = now.addSecs(qint64(-daysAgo * 24 * 3600));
        run.startedAt = run.finishedAt.addSecs(-300);
        run.exercisePath = path;
        // Made from the file name and not from the words: both runs of djur.mvx share fp-djur.mvx,
        // and the other exercise gets a different one.
        run.exerciseFingerprint = u"fp-"_s + QFileInfo(path).fileName();
        run.pass = 0;
        run.settings.goalPercent = goal;
        const MemoryModel model;
        QVERIFY(history->recordRun(
            run,
            [&model](const std::optional<WordMemory> &before, const QDateTime &at,
                     RecallGrade grade) { return model.afterReview(before, at, grade); }));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        animalsPath = dir.filePath(u"djur.mvx"_s);
        coloursPath = dir.filePath(u"färger.mvx"_s);
        // Only this exercise gets a file. The path of the other one exists in the history alone,
        // which chooserShowsAnotherExercise relies on.
        writeExercise(animalsPath, {u"katt"_s, u"hund"_s, u"åra"_s, u"öga"_s, u"äpple"_s});
        history = std::make_unique<LearnerHistory>(dir.filePath(u"historik.sqlite"_s));
        QVERIFY(history->open());
        // katt right both times: known a day later. åra missed both times and hund missed the
        // second time: both being learnt. öga and äpple never asked: new.
        store(u"1"_s, animalsPath,
              {{u"katt"_s, u"jamar"_s, true},
               {u"åra"_s, u"ror"_s, false},
               {u"hund"_s, u"skäller"_s, true}},
              5, 60);
        // The goal goes from 60 to 80 and the clue of åra changes, so the tests can tell the
        // latest value from the first.
        store(u"2"_s, animalsPath,
              {{u"katt"_s, u"jamar"_s, true},
               {u"åra"_s, u"man ror med den"_s, false},
               {u"hund"_s, u"skäller"_s, false}},
              1, 80);
        // Another exercise, practised last, whose file is gone.
        store(u"3"_s, coloursPath, {{u"röd"_s, u"som blod"_s, true}, {u"blå"_s, u"himmel"_s, true}},
              0.5, 70);
    }

    void showsTheExerciseOfTheRun()
    {
        ProgressWindow window(history.get(), learner, u"Arial"_s, nullptr);
        window.showExercises({animalsPath, {}});
        window.show();
        QCOMPARE(window.windowTitle(), u"Min utveckling"_s);
        QCOMPARE(window.pages->currentIndex(), 1);
        QCOMPARE(window.exerciseBox->count(), 2);
        // The list starts with the exercise practised last, yet the one asked for is selected, so
        // the selection is not simply the first entry.
        QCOMPARE(window.exerciseBox->itemText(0), u"färger.mvx"_s);
        QCOMPARE(window.exerciseBox->currentText(), u"djur.mvx"_s);

        QCOMPARE(window.scoreSeries->name(), u"Resultat"_s);
        QCOMPARE(window.goalSeries->name(), u"Mål"_s);
        const QList<double> scores = yValues(window.scoreSeries);
        QCOMPARE(scores.size(), 2);
        // 2 of 3 right and then 1 of 3. Thirds have no exact binary form, hence the tolerance.
        QVERIFY(qAbs(scores[0] - 200.0 / 3) < 1e-9);
        QVERIFY(qAbs(scores[1] - 100.0 / 3) < 1e-9);
        // The goal is a level line between two end points at the latest goal, 80; the earlier 60
        // does not show.
        QCOMPARE(yValues(window.goalSeries), (QList<double>{80, 80}));
        QCOMPARE(window.timeAxis->format(), u"d MMM"_s);
        // The time axis holds every pass, and the goal line spans it.
        const QList<QPointF> points = window.scoreSeries->points();
        // The chart's x values are milliseconds since the epoch, so they can be compared directly
        // with the ends of the axis.
        QVERIFY(window.timeAxis->min().toMSecsSinceEpoch() <= qint64(points.first().x()));
        QVERIFY(window.timeAxis->max().toMSecsSinceEpoch() >= qint64(points.last().x()));
        QCOMPARE(window.goalSeries->points().first().x(),
                 qreal(window.timeAxis->min().toMSecsSinceEpoch()));

        QCOMPARE(window.newWordsValue->text(), u"2"_s);
        QCOMPARE(window.learningWordsValue->text(), u"2"_s);
        QCOMPARE(window.knownWordsValue->text(), u"1"_s);

        // Most misses first: åra with 2, then hund with 1. katt was never missed and has no row.
        QCOMPARE(column(window.missedTable, 0), (QStringList{u"åra"_s, u"hund"_s}));
        // The clue is the one from the latest run: åra was first stored with "ror".
        QCOMPARE(column(window.missedTable, 1), (QStringList{u"man ror med den"_s, u"skäller"_s}));
        QCOMPARE(column(window.missedTable, 2), (QStringList{u"2 av 2"_s, u"1 av 2"_s}));
        QVERIFY(!(window.missedTable->item(0, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(window.practiseButton->isEnabled());
    }

    void chooserShowsAnotherExercise()
    {
        ProgressWindow window(history.get(), learner, u"Arial"_s, nullptr);
        // Neither the path nor the fingerprint matches a stored run.
        window.showExercises({u"/ingen/sådan.mvx"_s, u"ingen"_s});
        window.show();
        // Focus is only given in an active window, so the check of it further down has to wait for
        // this.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // An exercise without history: the one practised last is shown.
        QCOMPARE(window.exerciseBox->currentText(), u"färger.mvx"_s);
        QCOMPARE(window.exerciseBox->hasFocus(), true);
        // A single pass, 2 of 2 right.
        QCOMPARE(yValues(window.scoreSeries), (QList<double>{100}));
        // The file is gone: the words asked stand in for its words.
        QCOMPARE(window.newWordsValue->text(), u"0"_s);
        QCOMPARE(window.missedTable->rowCount(), 0);
        QVERIFY(!window.practiseButton->isEnabled());

        // Moves from the first entry to the second. The chart, the counts and the table must all
        // follow the new choice.
        QTest::keyClick(window.exerciseBox, Qt::Key_Down);
        QCOMPARE(window.exerciseBox->currentText(), u"djur.mvx"_s);
        QCOMPARE(yValues(window.scoreSeries).size(), 2);
        QCOMPARE(window.newWordsValue->text(), u"2"_s);
        QCOMPARE(window.missedTable->rowCount(), 2);
    }

    void practiseButtonHandsOnTheMissedWords()
    {
        ProgressWindow window(history.get(), learner, u"Arial"_s, nullptr);
        window.showExercises({animalsPath, {}});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.practiseButton->setFocus();
        QTest::keyClick(window.practiseButton, Qt::Key_Space);
        // The button accepts and hides the dialog, but the window object lives on: the path and
        // the words must still be readable from it afterwards.
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(window.isHidden());
        QCOMPARE(window.exerciseToPractise(), animalsPath);
        // In the order of the table, the most missed first.
        QCOMPARE(window.wordsToPractise(), (QStringList{u"åra"_s, u"hund"_s}));
    }

    void nothingPractisedYet_data()
    {
        QTest::addColumn<bool>("withHistory");
        QTest::addColumn<QString>("who");
        // The history is full, but holds nothing for this learner.
        QTest::addRow("a learner without passes") << true << u"Örjan"_s;
        // The learner does have stored runs; here it is the null history that leaves nothing to
        // show.
        QTest::addRow("no history to read") << false << u"Åsa"_s;
    }

    void nothingPractisedYet()
    {
        QFETCH(bool, withHistory);
        QFETCH(QString, who);
        // A null history is a valid argument, and showExercises must cope with it too.
        ProgressWindow window(withHistory ? history.get() : nullptr, who, u"Arial"_s, nullptr);
        window.showExercises({animalsPath, {}});
        window.show();
        QCOMPARE(window.pages->currentWidget(), window.nothingYetNotice);
        QVERIFY(window.nothingYetNotice->isVisible());
        QCOMPARE(
            window.nothingYetNotice->text(),
            u"Du har inte övat något ännu. När du har gjort en övning ser du här hur det går."_s);
        QVERIFY(!window.scoreChartView->isVisible());
        QVERIFY(!window.exerciseBox->isEnabled());
    }
};

QTEST_MAIN(TestProgressWindow)
#include "tst_progresswindow.moc"
