// Normal training through the interface the player window uses for every training mode: keys on
// the board, the verdict, the cues and pauses of the reveal, and the attempts of a word.
#include "listeninghost.h"
#include "normaltrainingview.h"
#include "runstate.h"

#include <QTest>
#include <QWidget>

namespace {

// Only the word and the number of attempts differ between the tests. The other settings are pinned
// here so that no default of RunState can change what the board shows.
RunState runOf(const QString &word, int attempts)
{
    RunState run;
    run.settings.attemptsPerWord = attempts;
    run.settings.showLength = true;
    run.settings.allCapitals = false;
    run.settings.showFirst = false;
    run.currentRecord.word = word;
    run.running = true;
    return run;
}

// Sends the text one key at a time. The host is local and thrown away, so whatever typing makes it
// record stays out of the cues the tests count during the reveal.
void type(NormalTrainingView &view, const QString &text)
{
    ListeningHost host;
    for (QChar c : text)
        view.handleCharacter(c, host);
}

} // namespace

class TestNormalTrainingView : public QObject
{
    Q_OBJECT

private slots:
    void judgesAndRevealsLetterByLetter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("solved");
        QTest::addColumn<QStringList>("cues");
        const QString pling = QStringLiteral("Pling.wav");
        const QString klick = QStringLiteral("Klick.wav");
        QTest::addRow("right word")
            << QStringLiteral("älg") << true << QStringList{pling, pling, pling};
        // g and l are in the word but in each other's place, so only the ä gets the Pling.
        QTest::addRow("letters elsewhere")
            << QStringLiteral("ägl") << false << QStringList{pling, klick, klick};
        // The backspace takes the x away and g lands in the second column, where the word has l: a
        // Klick. The third column stays empty and gets no cue, hence two.
        QTest::addRow("typed past a backspace")
            << QStringLiteral("äx\bg") << false << QStringList{pling, klick};
    }

    void judgesAndRevealsLetterByLetter()
    {
        QFETCH(QString, typed);
        QFETCH(bool, solved);
        QFETCH(QStringList, cues);
        QWidget window;
        const RunState run = runOf(QStringLiteral("älg"), 3);
        NormalTrainingView view(run, &window);
        view.startWord();
        view.showBoard();
        type(view, typed);

        const auto verdict = view.judge();
        QCOMPARE(verdict,
                 solved ? TrainingModeView::Verdict::Solved : TrainingModeView::Verdict::Missed);
        ListeningHost host;
        QVERIFY(view.showJudgement(host));
        QCOMPARE(host.cues, cues);
        // A pause belongs to each cue, so the backspace row waits twice and the others three
        // times.
        QCOMPARE(host.pauseLengths.size(), cues.size());
    }

    // A reveal whose wait is cut short (the run ended, the window closed) stops at once.
    void revealStopsWhenItsPauseIsCut()
    {
        QWidget window;
        const RunState run = runOf(QStringLiteral("katt"), 3);
        NormalTrainingView view(run, &window);
        view.startWord();
        type(view, QStringLiteral("kott"));
        view.judge();
        ListeningHost host;
        host.cutAt = 2;
        QVERIFY(!view.showJudgement(host));
        QCOMPARE(host.cues.size(), 2);
        // The cell is given as column, then row, both from 1: the second letter of the first
        // attempt.
        QCOMPARE(view.board().cell(2, 1).state,
                 PressedPlain); // "o" is not in the word: left pressed
    }

    void attemptsEndAtTheSetting()
    {
        QWidget window;
        const RunState run = runOf(QStringLiteral("katt"), 2);
        NormalTrainingView view(run, &window);
        view.startWord();
        type(view, QStringLiteral("kass"));
        QCOMPARE(view.judge(), TrainingModeView::Verdict::Missed);
        QVERIFY(view.startNextAttempt());
        QCOMPARE(view.attemptRow(), 2);
        type(view, QStringLiteral("kalt"));
        QCOMPARE(view.board().row(2), QStringLiteral("kalt"));
        QCOMPARE(view.judge(), TrainingModeView::Verdict::Missed);
        // Both attempts are spent: the call refuses and leaves the row at 2.
        QVERIFY(!view.startNextAttempt());
        QCOMPARE(view.attemptRow(), 2);
    }
};

// The tests make a QWidget, which needs a QApplication; QTEST_MAIN provides it.
QTEST_MAIN(TestNormalTrainingView)
#include "tst_normaltrainingview.moc"
