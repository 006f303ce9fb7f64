// Guess-letter training without a window: hits, misses, letters used already, the end of a word
// and the choice of the balloon clip.
#include "guessletters.h"

#include <QTest>

namespace {

// One letter per guess: H hit, M miss, U used already, I ignored.
QChar outcomeCode(GuessBoard::Outcome outcome)
{
    // There is no default, so a compiler can warn when an outcome is added. Ignored leaves the
    // switch to reach the return below it.
    switch (outcome) {
    case GuessBoard::Outcome::Hit:
        return u'H';
    case GuessBoard::Outcome::Miss:
        return u'M';
    case GuessBoard::Outcome::AlreadyUsed:
        return u'U';
    case GuessBoard::Outcome::Ignored:
        break;
    }
    return u'I';
}

QString shownCaptions(const GuessBoard &board)
{
    // Joins the tiles from left to right, with "_" for a hidden one, so a whole word can be
    // compared as one string.
    QString shown;
    for (qsizetype i = 0; i < board.length(); ++i)
        shown += board.caption(i);
    return shown;
}

} // namespace

// Plays a string of guesses against a GuessBoard and compares the outcome of each guess with the
// state left at the end. Tiles count from 0, while the balloon frame starts at 1 and goes up by
// one with each miss. A word is finished when it is solved or when the tenth miss loses it;
// closeForJudging() can also close it earlier. startWord() has to come first and makes the same
// board ready for another word.
class TestGuessLetters : public QObject
{
    Q_OBJECT

private slots:
    void guesses_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("guesses");
        QTest::addColumn<QString>("outcomes");
        QTest::addColumn<QString>("captions");
        QTest::addColumn<QString>("missed");
        QTest::addColumn<int>("frame");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<bool>("solved");

        // The first m reveals tiles 0, 2 and 3 together. The second m and the capital M are both
        // used already, so they cost nothing and the frame stays at 1.
        QTest::addRow("double letter found once, again in either case does nothing")
            << "mamma"
            << "mmM"
            << "HUU"
            << "M_MM_"
            << "" << 1 << false << false;
        // Only the first x is a miss. It is listed once, as a capital, and the frame goes from 1
        // to 2.
        QTest::addRow("letter missed already does nothing") << "katt"
                                                            << "xxX"
                                                            << "MUU"
                                                            << "____"
                                                            << "X" << 2 << false << false;
        // Nine misses take the frame from 1 to 10, one step before the word is lost.
        QTest::addRow("ninth miss goes on") << "katt"
                                            << "bcdefghij"
                                            << "MMMMMMMMM"
                                            << "____"
                                            << "BCDEFGHIJ" << 10 << false << false;
        // The l is the tenth miss and brings frame 11. The k that follows is in "katt", but the
        // word is over, so it is ignored and its tile stays hidden. A lost word is finished but
        // not solved.
        QTest::addRow("tenth miss loses the word, later keys are ignored")
            << "katt"
            << "bcdefghijlk"
            << "MMMMMMMMMMI"
            << "____"
            << "BCDEFGHIJL" << 11 << true << false;
        // The o reveals both ends, so three guesses solve four tiles, and the x after them is
        // ignored and not counted as a miss.
        QTest::addRow("lower-case word shown in capitals and solved") << "Oslo"
                                                                      << "oSlx"
                                                                      << "HHHI"
                                                                      << "OSLO"
                                                                      << "" << 1 << true << true;
        // The space is a tile like the others: with all letters found, "glad hund" is still
        // unfinished until the space itself is guessed, as in the next row.
        QTest::addRow("space hidden until the space key") << "glad hund"
                                                          << "gladhun"
                                                          << "HHHHHHH"
                                                          << "GLAD_HUND"
                                                          << "" << 1 << false << false;
        QTest::addRow("space key reveals the space") << "glad hund"
                                                     << "gladhun "
                                                     << "HHHHHHHH"
                                                     << "GLAD HUND"
                                                     << "" << 1 << true << true;
        // Both are taken as guesses and cost a miss each, so the frame ends at 3. The space is
        // kept in the missed list as well.
        QTest::addRow("space and punctuation are misses where the word lacks them")
            << "katt"
            << " !"
            << "MM"
            << "____"
            << " !" << 3 << false << false;
        // Control characters are no guesses: they cost no miss and leave the frame at 1.
        QTest::addRow("backspace, tab and escape are ignored")
            << "katt" << QStringLiteral("\b\t\x1b") << "III"
            << "____"
            << "" << 1 << false << false;
        // A hidden tile already shows "_", so this key counts as used and not as a miss, although
        // the word has no underscore.
        QTest::addRow("underscore is shown already on a hidden tile") << "katt"
                                                                      << "_"
                                                                      << "U"
                                                                      << "____"
                                                                      << "" << 1 << false << false;
        // Here "_" is a real letter and counts as a hit. The captions look the same whether that
        // tile is hidden or revealed, so it is the outcomes that tell the difference. The last "_"
        // comes after b has solved the word.
        QTest::addRow("underscore of the word itself is guessed") << "a_b"
                                                                  << "_ab_"
                                                                  << "HHHI"
                                                                  << "A_B"
                                                                  << "" << 1 << true << true;
        // Case is folded for ö and Ö too, while Ä is a letter of its own and a miss, so it is
        // listed and the frame goes to 2.
        QTest::addRow("swedish letters upper-cased")
            << QStringLiteral("öga") << QStringLiteral("öGÄa") << "HHMH" << QStringLiteral("ÖGA")
            << QStringLiteral("Ä") << 2 << true << true;
        // Made into "SS", the ß would add a tile and shift the e. It stays one tile at index 4,
        // and guessing s reveals only the S at index 0.
        QTest::addRow("sharp s keeps its place")
            << QStringLiteral("Straße") << QStringLiteral("ßs") << "HH" << QStringLiteral("S___ß_")
            << "" << 1 << false << false;
    }

    void guesses()
    {
        QFETCH(QString, word);
        QFETCH(QString, guesses);
        QFETCH(QString, outcomes);
        QFETCH(QString, captions);
        QFETCH(QString, missed);
        QFETCH(int, frame);
        QFETCH(bool, finished);
        QFETCH(bool, solved);

        GuessBoard board;
        board.startWord(word);
        QString seen;
        // Guesses go on after the word is finished, so that the rows can show later keys being
        // ignored.
        for (QChar c : guesses)
            seen += outcomeCode(board.guess(c).outcome);
        QCOMPARE(seen, outcomes);
        QCOMPARE(shownCaptions(board), captions);
        QCOMPARE(board.missed(), missed);
        QCOMPARE(board.frame(), frame);
        QCOMPARE(board.finished(), finished);
        QCOMPARE(board.solved(), solved);
    }

    void hitRevealsEveryPlace_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QChar>("guess");
        QTest::addColumn<QList<int>>("revealed");
        // The places are listed in rising order, and the comparison with the result depends on
        // that order.
        QTest::addRow("m of mamma") << "mamma" << QChar(u'm') << QList<int>{0, 2, 3};
        QTest::addRow("capital A of mamma") << "mamma" << QChar(u'A') << QList<int>{1, 4};
        QTest::addRow("ö of öga") << QStringLiteral("öga") << QChar(u'ö') << QList<int>{0};
    }

    void hitRevealsEveryPlace()
    {
        QFETCH(QString, word);
        QFETCH(QChar, guess);
        QFETCH(QList<int>, revealed);
        GuessBoard board;
        board.startWord(word);
        const GuessBoard::GuessResult result = board.guess(guess);
        QCOMPARE(result.outcome, GuessBoard::Outcome::Hit);
        QCOMPARE(result.revealed, revealed);
        // Checks the board as well as the returned list, and checks every tile, so one revealed by
        // mistake is caught too.
        for (qsizetype i = 0; i < board.length(); ++i)
            QCOMPARE(board.isRevealed(i), revealed.contains(int(i)));
    }

    // Enter may close a word that is not finished; it is judged once, and lost.
    void judgedOnceAndClosedToGuesses()
    {
        GuessBoard board;
        board.startWord(QStringLiteral("katt"));
        board.guess(u'k');
        // The first call closes the word and returns true. A second call returns false, so a
        // caller that acts only on true judges the word once.
        QVERIFY(board.closeForJudging());
        QVERIFY(!board.closeForJudging());
        QVERIFY(!board.solved());
        // The a is in "katt" and would be a hit on an open word. After closing it is ignored, and
        // tile 1 stays hidden.
        QCOMPARE(board.guess(u'a').outcome, GuessBoard::Outcome::Ignored);
        QCOMPARE(board.caption(1), QStringLiteral("_"));

        // A new word opens the board again: nothing is judged or revealed, and closing works once
        // more.
        board.startWord(QStringLiteral("ko"));
        QVERIFY(!board.judged());
        QCOMPARE(board.caption(0), QStringLiteral("_"));
        QCOMPARE(board.missed(), QString());
        QVERIFY(board.closeForJudging());
    }

    void clipByPanelHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("clip");
        // The rows sit on both sides of each limit: below 230 the small clip, from 230 to 349 the
        // medium one, and from 350 the large one.
        QTest::addRow("229") << 229 << "Balloon-small.ani";
        QTest::addRow("230") << 230 << "Balloon-medium.ani";
        QTest::addRow("349") << 349 << "Balloon-medium.ani";
        QTest::addRow("350") << 350 << "Balloon-large.ani";
    }

    void clipByPanelHeight()
    {
        QFETCH(int, height);
        QFETCH(QString, clip);
        QCOMPARE(balloonClipFor(height), clip);
    }
};

// No GUI application is started, so neither the board nor the clip choice may depend on a window.
QTEST_GUILESS_MAIN(TestGuessLetters)
#include "tst_guessletters.moc"
