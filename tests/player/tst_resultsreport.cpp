// The printed report of a run: its date, the exercise's folder and file, the achieved share with
// halves to even, the missed words, the order of its lines and their places on the pages.
#include "resultsreport.h"

#include <QTest>

namespace {

// Gives the tests a filled-in run in which only the two counts vary. The word total is their sum,
// so the two always agree. The missed words stay empty, and a test that needs them sets them
// afterwards.
ResultsReportTexts runOf(int right, int wrong)
{
    ResultsReportTexts texts;
    // The full path has more folders than the report shows, so a test on the finished lines also
    // proves the shortening: it must come out as Övningar/djur.mvx.
    texts.exerciseLine =
        QStringLiteral("Övning: /home/anna/Dokument/Mirvalden filer/Övningar/djur.mvx");
    texts.mode = QStringLiteral("Vanlig träning");
    texts.words = QString::number(right + wrong);
    // A bare number; the report adds the percent sign, giving "70%".
    texts.goal = QStringLiteral("70");
    texts.attempts = QStringLiteral("3");
    texts.firstLetter = QStringLiteral("Nej");
    texts.clues = QStringLiteral("Ja");
    texts.wordLength = QStringLiteral("Ja");
    texts.capitals = QStringLiteral("Nej");
    texts.tips = QStringLiteral("2");
    texts.order = QStringLiteral("Slumpmässigt");
    texts.timePressure = QStringLiteral("Av");
    texts.time = QStringLiteral("03:25");
    texts.rightCount = right;
    texts.wrongCount = wrong;
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data first supplies
// the rows for the slot it is named after. No state is kept between tests: each builds its own
// texts and lines.
class TestResultsReport : public QObject
{
    Q_OBJECT

private slots:
    void reportDate()
    {
        // The leading :: is needed because this slot has the same name as the function under test
        // and would hide it. The date is written as two digits each for year, month and day, so
        // March becomes 03.
        QCOMPARE(::reportDate(QDate(2026, 3, 14)), QStringLiteral("260314"));
        QCOMPARE(::reportDate(QDate(2031, 12, 5)), QStringLiteral("311205"));
    }

    void exerciseFolderAndFile_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        QTest::addRow("whole path") << QStringLiteral("Övning: /home/anna/Övningar/djur.mvx")
                                    << QStringLiteral("Övningar/djur.mvx");
        QTest::addRow("shortened in the middle")
            << QStringLiteral("Övning: /home/.../Övningar/en mycket lång fil.mvx")
            << QStringLiteral("Övningar/en mycket lång fil.mvx");
        // With no folder above the file there is only the slash to show, and it stays in front of
        // the name.
        QTest::addRow("file at the root")
            << QStringLiteral("Övning: /djur.mvx") << QStringLiteral("/djur.mvx");
    }
    void exerciseFolderAndFile()
    {
        QFETCH(QString, line);
        QTEST(::exerciseFolderAndFile(line), "shown");
    }

    void achievedShare_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QString>("line");
        QTest::addRow("18 of 25") << 18 << 7 << QStringLiteral("Uppnådd procent: 72%");
        // 1 of 8 is 12.5 percent. A half goes to the even neighbour, 12, where ordinary rounding
        // up would give 13.
        QTest::addRow("1 of 8, a half to even") << 1 << 7 << QStringLiteral("Uppnådd procent: 12%");
        QTest::addRow("all right") << 5 << 0 << QStringLiteral("Uppnådd procent: 100%");
    }
    void achievedShare()
    {
        QFETCH(int, right);
        QFETCH(int, wrong);
        const QStringList lines =
            resultsReportLines(runOf(right, wrong), QStringLiteral("Åsa"), QDate(2026, 3, 14));
        // Lines are looked up by position, so a line added higher up in the report moves this
        // index and those in the tests below.
        QTEST(lines.at(8), "line");
    }

    void linesInTheirOrder()
    {
        const QStringList lines = resultsReportLines(runOf(18, 7), QString(), QDate(2026, 12, 16));
        // Indexes 0 to 22: the missed words at 18, three blank lines at 19 to 21 and the maker's
        // name at 22.
        QCOMPARE(lines.size(), 23);
        QCOMPARE(lines.at(0), QStringLiteral("Resultatrapport Mirvalden 261216"));
        // An empty name leaves the label standing with its trailing space; the line isn't dropped,
        // so the later indexes hold.
        QCOMPARE(lines.at(1), QStringLiteral("Övning genomförd av: "));
        QCOMPARE(lines.at(2), QStringLiteral("Övning: Övningar/djur.mvx"));
        QCOMPARE(lines.at(3), QStringLiteral("Träningsmodell: Vanlig träning"));
        QCOMPARE(lines.at(5), QStringLiteral("Antal rätt: 18"));
        QCOMPARE(lines.at(6), QStringLiteral("Antal fel: 7"));
        QCOMPARE(lines.at(7), QStringLiteral("Mål i procent: 70%"));
        QCOMPARE(lines.at(17), QStringLiteral("Tid för att genomföra övningen: 03:25"));
        // Seven words were wrong but none is listed, so nothing follows the label. The word "inga"
        // is kept for a run with no wrong words, as the rows of missedWordsLine show.
        QCOMPARE(lines.at(18), QStringLiteral("Missade ord: "));
        // A blank line is a single space, not an empty string.
        QCOMPARE(lines.mid(19, 3), QStringList(3, QStringLiteral(" ")));
        QCOMPARE(lines.last(), QStringLiteral("TORVANmedia"));
    }

    void missedWordsLine_data()
    {
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QStringList>("missed");
        QTest::addColumn<QString>("line");
        QTest::addRow("none missed") << 0 << QStringList() << QStringLiteral("Missade ord: inga");
        QTest::addRow("one missed")
            << 1 << QStringList{QStringLiteral("öga")} << QStringLiteral("Missade ord: öga");
        QTest::addRow("words of two parts")
            << 3
            << QStringList{QStringLiteral("glad hund"), QStringLiteral("ÄLG"), QStringLiteral("å")}
            << QStringLiteral("Missade ord: glad hund, ÄLG, å");
    }
    // Under the time, before the blank lines and the maker's name.
    void missedWordsLine()
    {
        QFETCH(int, wrong);
        QFETCH(QStringList, missed);
        ResultsReportTexts texts = runOf(5, wrong);
        texts.missedWords = missed;
        const QStringList lines = resultsReportLines(texts, QString(), QDate(2026, 12, 16));
        QTEST(lines.at(18), "line");
        QCOMPARE(lines.at(19), QStringLiteral(" "));
        QCOMPARE(lines.last(), QStringLiteral("TORVANmedia"));
    }

    void breakAtSeparators_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("maxWidth"); // in characters
        QTest::addColumn<QStringList>("pieces");
        QTest::addRow("fits as it is") << QStringLiteral("Missade ord: katt, öga") << 40
                                       << QStringList{QStringLiteral("Missade ord: katt, öga")};
        // The first piece, with its comma, is exactly 29 characters. The space after the comma
        // would be the thirtieth, so it must not count towards the width.
        QTest::addRow("broken after a separator, its space left out")
            << QStringLiteral("Missade ord: katt, glad hund, öga") << 29
            << QStringList{QStringLiteral("Missade ord: katt, glad hund,"), QStringLiteral("öga")};
        // The first piece is 23 characters against a limit of 15, yet it stays whole: only a comma
        // followed by a space is a place to break, not the space after the colon or the one inside
        // "glad hund".
        QTest::addRow("a word of two parts never split")
            << QStringLiteral("Missade ord: glad hund, katt") << 15
            << QStringList{QStringLiteral("Missade ord: glad hund,"), QStringLiteral("katt")};
        QTest::addRow("one piece per line when none fits")
            << QStringLiteral("aaaa, bbbb, cccc") << 3
            << QStringList{QStringLiteral("aaaa,"), QStringLiteral("bbbb,"),
                           QStringLiteral("cccc")};
        QTest::addRow("a blank line stays a blank line")
            << QStringLiteral(" ") << 10 << QStringList{QStringLiteral(" ")};
    }
    void breakAtSeparators()
    {
        QFETCH(QString, line);
        QFETCH(int, maxWidth);
        // Measuring by character count lets the rows give their widths in characters, independent
        // of any font.
        QTEST(::breakAtSeparators(line, maxWidth,
                                  [](const QString &text) { return int(text.size()); }),
              "pieces");
    }

    // A long list of missed words goes on over the next page, from the same top edge, each piece
    // once and in order, none below the bottom margin.
    void longReportGoesOnOverPages()
    {
        // The wrong count matches the 200 words added below. Each is padded to three digits,
        // ord000 to ord199, so all are equally long.
        ResultsReportTexts texts = runOf(5, 200);
        for (int i = 0; i < 200; ++i)
            texts.missedWords << QStringLiteral("ord%1").arg(i, 3, 10, QLatin1Char('0'));
        const QStringList lines =
            resultsReportLines(texts, QStringLiteral("Åsa"), QDate(2026, 12, 16));
        const PageGeometry page{9920, 14032, 1200};
        const TextWidth width = [](const QString &text, const PrintFont &font) {
            return int(text.size()) * font.pointSize * 10;
        };
        const QList<PrintPage> pages =
            layOutResultsReport(lines, QStringLiteral("Mirv"), page, width,
                                [](const PrintFont &font) { return font.pointSize * 16; });
        QVERIFY(pages.size() >= 2);
        QStringList shown;
        for (const PrintPage &placed : pages) {
            QCOMPARE(placed.first().at.y(), 300);
            for (const TextRun &run : placed) {
                QVERIFY2(run.at.y() + run.font.pointSize * 16 <= page.height - 300,
                         qPrintable(run.text));
                // Text without a comma has nowhere to break, so only runs containing one are held
                // to the width.
                QVERIFY2(width(run.text, run.font) <= page.width - 2 * 600
                             || !run.text.contains(u','),
                         qPrintable(run.text));
                shown << run.text;
            }
        }
        QCOMPARE(shown.first(), lines.first());
        QCOMPARE(shown.last(), QStringLiteral("TORVANmedia"));
        // Skips the 18 lines before the missed words, each of which must have stayed in one run,
        // and the last four runs: three blanks and the maker's name.
        const QStringList missedPieces = shown.mid(18, shown.size() - 18 - 4);
        QVERIFY(missedPieces.size() > 1);
        // Breaking removes only the space after a comma, so joining the pieces with spaces must
        // restore the line exactly. A lost, repeated or misplaced word would show here.
        QCOMPARE(missedPieces.join(u' '), lines.at(18));
    }

    void blankLinesGiveWayToTheLastLine_data()
    {
        QTest::addColumn<int>("linesAbove"); // text lines under the heading, before the blanks
        QTest::addColumn<int>("blanksKept");
        QTest::addColumn<int>("pageCount");
        // A page holds the heading and four lines more: 300 + 144 + 3 × 84 + 56 <= 1100 - 300.
        QTest::addRow("room for all") << 0 << 3 << 1;
        QTest::addRow("room for two") << 1 << 2 << 1;
        QTest::addRow("room for none") << 3 << 0 << 1;
        // The heading and four lines fill the page. A sixth line would start at 780 and end at
        // 836, past the limit of 800, so the name moves on and the blanks are dropped instead of
        // going with it.
        QTest::addRow("the last line on the next page all the same") << 4 << 0 << 2;
    }
    // The three blank lines before the maker's name shrink rather than leave that name alone on
    // a page of its own.
    void blankLinesGiveWayToTheLastLine()
    {
        QFETCH(int, linesAbove);
        QFETCH(int, blanksKept);
        QFETCH(int, pageCount);
        QStringList lines{QStringLiteral("Rubrik")};
        for (int i = 0; i < linesAbove; ++i)
            lines << QStringLiteral("rad %1").arg(i);
        lines << QStringList(3, QStringLiteral(" ")) << QStringLiteral("TORVANmedia");
        // Widths are tiny here, one unit per character, so no line is broken and only the height
        // decides what fits.
        const QList<PrintPage> pages = layOutResultsReport(
            lines, QStringLiteral("Mirv"), PageGeometry{2000, 1100, 1200},
            [](const QString &text, const PrintFont &) { return int(text.size()); },
            [](const PrintFont &font) { return font.pointSize * 4; });
        QCOMPARE(pages.size(), pageCount);
        int blanks = 0;
        for (const PrintPage &placed : pages) {
            for (const TextRun &run : placed) {
                // The comparison adds one for a blank run and nothing for others, counting blanks
                // over all pages.
                blanks += run.text == QStringLiteral(" ");
                QVERIFY(run.at.y() + run.font.pointSize * 4 <= 1100 - 300);
            }
        }
        QCOMPARE(blanks, blanksKept);
        QCOMPARE(pages.last().last().text, QStringLiteral("TORVANmedia"));
    }

    // Each line a line and a half below the one before, the heading's step in its own size.
    void placesDownThePage()
    {
        const QString face = QStringLiteral("Mirv");
        const QList<PrintPage> pages = layOutResultsReport(
            {QStringLiteral("Rubrik"), QStringLiteral("första"), QStringLiteral("andra")}, face,
            PageGeometry{9920, 14032, 1200},
            [](const QString &text, const PrintFont &) { return int(text.size()); },
            [](const PrintFont &font) { return font.pointSize * 4; });
        QCOMPARE(pages.size(), 1);
        const PrintPage &placed = pages.first();
        QCOMPARE(placed.size(), 3);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments. The comparison covers position, text, typeface and size together.
        QCOMPARE(placed.at(0), (TextRun{QPoint(600, 300), QStringLiteral("Rubrik"), {face, 24}}));
        // The heading's step is 24 × 4 × 1.5 = 144; for the 14-point lines it is 14 × 4 × 1.5 =
        // 84.
        QCOMPARE(placed.at(1),
                 (TextRun{QPoint(600, 300 + 144), QStringLiteral("första"), {face, 14}}));
        QCOMPARE(placed.at(2),
                 (TextRun{QPoint(600, 300 + 144 + 84), QStringLiteral("andra"), {face, 14}}));
    }
};

// No GUI application is needed, because the layout is handed its text width and line height as
// functions and the tests pass in simple arithmetic.
QTEST_GUILESS_MAIN(TestResultsReport)
#include "tst_resultsreport.moc"
